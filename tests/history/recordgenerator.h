#pragma once

#include "records/recorddata.h"
#include "support/recordbuilder.h"

#include <QDate>
#include <QString>

/// Records as a busy team would leave them: 60 substations of up to four
/// transformers each, tested on dates spread over ten years, most passing,
/// some failing a test or out of ratio, some with tests that gave no verdict.
/// The same i always gives the same record.
inline RecordData generatedRecord(int i, int pointsPerCurve)
{
    static const char *const kPowers[] = {"100 kVA", "160 kVA", "250 kVA", "400 kVA", "630 kVA", "1000 kVA"};
    RecordBuilder r;
    r.releveur(QStringLiteral("Releveur %1").arg(i % 7))
        .poste(QStringLiteral("Poste %1").arg((i * 7) % 60))
        .numTransfo(QStringLiteral("T%1").arg(i % 4 + 1))
        .codeGdo(QString::number(100000 + (i * 7919) % 900000))
        .date(QDate(2015, 1, 1).addDays((i * 37) % 3650).toString(QStringLiteral("dd/MM/yyyy")))
        .puissance(QLatin1String(kPowers[i % 6]))
        .fabricant(QStringLiteral("France Transfo"))
        .voltages(QStringLiteral("20 kV"), QStringLiteral("410 V"))
        .verdicts(RecordData::Verdict::Pass)
        .curves(pointsPerCurve, i % 10)
        .comment(QStringLiteral("Essai n° %1").arg(i));
    if (i % 3 == 0)
        r.nameplate(QStringLiteral("Dyn11"), QStringLiteral("0"), QStringLiteral("2.5"), QStringLiteral("4"));
    if (i % 11 == 0)
        r.verdict(i % 19, RecordData::Verdict::Fail);
    if (i % 13 == 0)
        r.verdict((i + 5) % 19, RecordData::Verdict::None);
    // 20 kV / 410 V = 48.78; one record in 17 is 2 % off on L2.
    const double nominal = 20000.0 / 410.0;
    const double drift = 1.0 + 0.0005 * ((i % 5) - 2) / 2.0;
    const QString usual = QString::number(nominal * drift, 'f', 2);
    r.ratios(usual, QString::number(nominal * (i % 17 == 0 ? 1.02 : drift), 'f', 2), usual, usual);
    return r;
}
