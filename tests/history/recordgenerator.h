#pragma once

#include "records/recorddata.h"

#include <QDate>
#include <QString>

#include <cmath>

/// Records as a busy team would leave them: 60 substations of up to four
/// transformers each, tested on dates spread over ten years, most passing,
/// some failing a test or out of ratio, some with tests that gave no verdict.
/// The same i always gives the same record.
inline RecordData generatedRecord(int i, int pointsPerCurve)
{
    RecordData r;
    r.releveur = QStringLiteral("Releveur %1").arg(i % 7);
    r.poste = QStringLiteral("Poste %1").arg((i * 7) % 60);
    r.numTransfo = QStringLiteral("T%1").arg(i % 4 + 1);
    r.codeGdo = QString::number(100000 + (i * 7919) % 900000);
    r.date = QDate(2015, 1, 1).addDays((i * 37) % 3650).toString(QStringLiteral("dd/MM/yyyy"));
    static const char *const kPowers[] = {"100 kVA", "160 kVA", "250 kVA", "400 kVA", "630 kVA", "1000 kVA"};
    r.puissance = QLatin1String(kPowers[i % 6]);
    r.fabricant = QStringLiteral("France Transfo");
    r.tensionHt1 = QStringLiteral("20 kV");
    r.fusible = QStringLiteral("Non");
    r.tensionBt = QStringLiteral("410 V");
    r.gamme = QStringLiteral("20kV");
    if (i % 3 == 0) {
        r.nameplate.vectorGroup = QStringLiteral("Dyn11");
        r.nameplate.tapPosition = QStringLiteral("0");
        r.nameplate.tapStep = QStringLiteral("2.5");
        r.nameplate.uk = QStringLiteral("4");
    }
    for (auto &t : r.tests)
        t = RecordData::Verdict::Pass;
    if (i % 11 == 0)
        r.tests[size_t(i % 19)] = RecordData::Verdict::Fail;
    if (i % 13 == 0)
        r.tests[size_t((i + 5) % 19)] = RecordData::Verdict::None;
    // 20 kV / 410 V = 48.78; one record in 17 is 2 % off on L2.
    const double nominal = 20000.0 / 410.0;
    const double drift = 1.0 + 0.0005 * ((i % 5) - 2) / 2.0;
    r.ratios[0] = QString::number(nominal * drift, 'f', 2);
    r.ratios[1] = QString::number(nominal * (i % 17 == 0 ? 1.02 : drift), 'f', 2);
    r.ratios[2] = QString::number(nominal * drift, 'f', 2);
    r.ratios[3] = QString::number(nominal * drift, 'f', 2);
    for (int c = 0; c < RecordData::kCurves; ++c) {
        QVector<QPointF> &curve = r.curves[size_t(c)];
        curve.reserve(pointsPerCurve);
        for (int p = 0; p < pointsPerCurve; ++p)
            curve << QPointF(p, std::round(2048 + 1500 * std::sin(p * 0.02 + c + i % 10)));
    }
    r.comment = QStringLiteral("Essai n° %1").arg(i);
    return r;
}
