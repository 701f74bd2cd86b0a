#pragma once

// The one way tests make a record: a realistic one (a 250 kVA, 20 kV / 410 V
// transformer that passed every test) with the values a test is about named
// at the call site, e.g.
//     const RecordData r = RecordBuilder().poste("Nord").verdict(1, Fail).curves(400);
// RecordBuilder::blank() starts from an empty record instead, for the tests
// about what an empty field does.

#include "records/recorddata.h"

#include <QPointF>
#include <QString>
#include <QVector>

#include <cmath>

class RecordBuilder
{
public:
    using Verdict = RecordData::Verdict;

    RecordBuilder()
    {
        m_r.releveur = QStringLiteral("Releveur A");
        m_r.date = QStringLiteral("14/05/2021");
        m_r.poste = QStringLiteral("Poste 14");
        m_r.codeGdo = QStringLiteral("451");
        m_r.numTransfo = QStringLiteral("T7");
        m_r.puissance = QStringLiteral("250 kVA");
        m_r.fabricant = QStringLiteral("Areva(ARE)");
        m_r.tensionHt1 = QStringLiteral("20 kV");
        m_r.fusible = QStringLiteral("Non");
        m_r.tensionBt = QStringLiteral("410 V");
        m_r.gamme = QStringLiteral("20kV");
        m_r.tests.fill(Verdict::Pass);
    }
    /// Starts from another record (a generated one, say).
    explicit RecordBuilder(const RecordData &from)
        : m_r(from)
    { }
    /// Every field empty, no verdict, no curve.
    static RecordBuilder blank()
    {
        return RecordBuilder(RecordData());
    }

    // Identification.
    RecordBuilder &releveur(const QString &v) { return set(&RecordData::releveur, v); }
    RecordBuilder &date(const QString &v) { return set(&RecordData::date, v); }
    RecordBuilder &poste(const QString &v) { return set(&RecordData::poste, v); }
    RecordBuilder &codeGdo(const QString &v) { return set(&RecordData::codeGdo, v); }
    RecordBuilder &numTransfo(const QString &v) { return set(&RecordData::numTransfo, v); }
    RecordBuilder &puissance(const QString &v) { return set(&RecordData::puissance, v); }
    RecordBuilder &fabricant(const QString &v) { return set(&RecordData::fabricant, v); }
    RecordBuilder &tensionHt1(const QString &v) { return set(&RecordData::tensionHt1, v); }
    RecordBuilder &fusible(const QString &v) { return set(&RecordData::fusible, v); }
    RecordBuilder &tensionBt(const QString &v) { return set(&RecordData::tensionBt, v); }
    /// The two nameplate voltages, "20 kV" and "410 V" style.
    RecordBuilder &voltages(const QString &hv, const QString &lv) { return tensionHt1(hv).tensionBt(lv); }

    // Nameplate values of the ratio analysis.
    RecordBuilder &nameplate(const QString &vectorGroup, const QString &tapPosition = QStringLiteral("0"),
        const QString &tapStep = QStringLiteral("2.5"), const QString &uk = QString())
    {
        m_r.nameplate = {vectorGroup, tapPosition, tapStep, uk};
        return *this;
    }
    RecordBuilder &vectorGroup(const QString &v)
    {
        m_r.nameplate.vectorGroup = v;
        return *this;
    }

    // Results.
    RecordBuilder &gamme(const QString &v) { return set(&RecordData::gamme, v); }
    /// Every test given the same verdict.
    RecordBuilder &verdicts(Verdict v)
    {
        m_r.tests.fill(v);
        return *this;
    }
    /// index: 0..18, as RecordData::tests (test 1..19 on the wire).
    RecordBuilder &verdict(int index, Verdict v)
    {
        m_r.tests[size_t(index)] = v;
        return *this;
    }
    /// L1, L2, L3 and mean, as the window shows them.
    RecordBuilder &ratios(const QString &l1, const QString &l2, const QString &l3, const QString &mean)
    {
        m_r.ratios = {l1, l2, l3, mean};
        return *this;
    }
    /// index: 0..2 for L1..L3, 3 for the mean.
    RecordBuilder &ratio(int index, const QString &v)
    {
        m_r.ratios[size_t(index)] = v;
        return *this;
    }
    RecordBuilder &curve(int index, const QVector<QPointF> &points)
    {
        m_r.curves[size_t(index)] = points;
        return *this;
    }
    /// Each of the six curves n whole-number points of a wave of its own, as
    /// the instrument's samples are; phase shifts every wave (radians).
    RecordBuilder &curves(int n, double phase = 0)
    {
        for (int c = 0; c < RecordData::kCurves; ++c) {
            QVector<QPointF> &curve = m_r.curves[size_t(c)];
            curve.clear();
            curve.reserve(n);
            for (int i = 0; i < n; ++i)
                curve << QPointF(i, std::round(2048 + 1500 * std::sin(i * 0.02 + c + phase)));
        }
        return *this;
    }
    RecordBuilder &comment(const QString &v) { return set(&RecordData::comment, v); }
    RecordBuilder &recup(const QString &v) { return set(&RecordData::recup, v); }

    RecordData build() const { return m_r; }
    operator RecordData() const { return m_r; }

private:
    RecordBuilder &set(QString RecordData::*field, const QString &v)
    {
        m_r.*field = v;
        return *this;
    }

    RecordData m_r;
};
