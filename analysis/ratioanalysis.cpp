/*
 * Turns a record's typed nameplate values and measured phase ratios into a nominal ratio,
 * per-phase deviations and pass/fail verdicts, and gives the operator's texts for them.
 * readDecimalNumber underlies every numeric read; parseVoltage and parseVectorGroup feed
 * nominalRatio, which analyseRatios calls once per record after reading the three measured ratios
 * and the u_k limit. analyseRatios keeps the first problem it meets, and only a record with no
 * problem gets per-phase verdicts, while the spread verdict needs only a chosen vector group.
 * overallVerdict then folds the analysis into the record's other test verdicts.
 */
#include "ratioanalysis.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

bool readDecimalNumber(const QString &text, double *value)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // One optional sign, then digits with an optional fraction, or a bare fraction: "3.", ".5" and
    // "-2" match, while "1e3", "1 000" and an empty text do not.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!number.match(t).hasMatch())
        return false;
    bool ok = false;
    *value = t.toDouble(&ok);
    // Checking ok and isfinite together keeps out any value that a double cannot hold, even though
    // the text matched the pattern.
    return ok && std::isfinite(*value);
}

double parseVoltage(const QString &text)
{
    // "20 kV", "5.5kV", "410 V", "400-237 V", "15000", "20,5 kV"; the first
    // number is the line-to-line voltage, its unit the one after the last.
    static const QRegularExpression voltage(
        QStringLiteral("^\\s*(\\d+(?:[.,]\\d+)?)\\s*(?:[-/]\\s*\\d+(?:[.,]\\d+)?\\s*)?(kV|V|)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    // The whole text must match. A second value after "-" or "/" is skipped, and an empty unit
    // means volts: "400-237 V" captures 400 and "V" and gives 400.
    const QRegularExpressionMatch m = voltage.match(text);
    if (!m.hasMatch())
        return -1;
    double v = 0;
    // The !(v > 0) test refuses "0 kV" as well as NaN, so callers can test the result with <= 0.
    if (!readDecimalNumber(m.captured(1), &v) || !(v > 0))
        return -1;
    // The pattern is case-insensitive, so the unit is compared the same way: "20 KV" gives 20000.
    if (m.captured(2).compare(QLatin1String("kV"), Qt::CaseInsensitive) == 0)
        v *= 1000.0;
    return v;
}

VectorGroup parseVectorGroup(const QString &text)
{
    // The strict pattern wants an upper-case HV letter, an optional upper-case N, a lower-case LV
    // letter, an optional lower-case n and one or two digits.
    static const QRegularExpression group(QStringLiteral("^([DYZ])N?([dyz])n?(\\d{1,2})$"));
    QString t = text.trimmed();
    t.remove(QLatin1Char(' '));
    // Accept "DYN11" or "dyn11": the first letter is the HV winding, the
    // next letter other than N the LV one.
    if (t.size() >= 3) {
        // Rebuilds the text in the case the pattern wants, one position at a time: "DYN11" and
        // "dyn11" both become "Dyn11", and "YNd1" stays as it is. An N right after the first
        // letter is taken as the neutral, so the LV letter is the one after it.
        QString norm;
        norm += t.at(0).toUpper();
        int i = 1;
        if (i < t.size() && t.at(i).toUpper() == QLatin1Char('N'))
            norm += QLatin1Char('N'), ++i;
        if (i < t.size())
            norm += t.at(i).toLower(), ++i;
        if (i < t.size() && t.at(i).toLower() == QLatin1Char('n'))
            norm += QLatin1Char('n'), ++i;
        norm += t.mid(i);
        t = norm;
    }
    const QRegularExpressionMatch m = group.match(t);
    VectorGroup g;
    if (!m.hasMatch())
        return g;
    // The pattern lets two digits through, so 12 to 99 are refused here. Any refusal returns the
    // default group with hv 0, which isValid reports as invalid.
    const int clock = m.captured(3).toInt();
    if (clock < 0 || clock > 11)
        return g;
    g.hv = m.captured(1).at(0).toLatin1();
    g.lv = m.captured(2).at(0).toLatin1();
    g.clock = clock;
    return g;
}

double nominalRatio(const RecordData &rec, RatioBasis basis, RatioAnalysis::Problem *problem)
{
    // Every failure goes through fail, which stores the reason only when the caller passed a
    // problem pointer and returns -1, the negative value callers test for.
    const auto fail = [problem](RatioAnalysis::Problem p) {
        if (problem)
            *problem = p;
        return -1.0;
    };
    double u1 = parseVoltage(rec.tensionHt1);
    if (u1 <= 0)
        return fail(RatioAnalysis::Problem::NoHvVoltage);
    const double u2 = parseVoltage(rec.tensionBt);
    if (u2 <= 0)
        return fail(RatioAnalysis::Problem::NoLvVoltage);

    // The tap changes the HV voltage by position x step percent.
    const RecordData::Nameplate &n = rec.nameplate;
    // An empty tap position means the principal tap (0), which needs no step. A typed position
    // that does not read as a number is an error.
    double position = 0;
    if (!n.tapPosition.trimmed().isEmpty() && !readDecimalNumber(n.tapPosition, &position))
        return fail(RatioAnalysis::Problem::BadTap);
    // At a non-zero tap the step must be a non-negative number, and it scales the HV voltage: 20
    // kV at position -2 with a 2.5 % step gives 20000 x 0.95 = 19000 V.
    if (position != 0) {
        double step = 0;
        if (!readDecimalNumber(n.tapStep, &step) || step < 0)
            return fail(RatioAnalysis::Problem::BadTap);
        u1 *= 1.0 + position * step / 100.0;
        // A large negative position can bring the factor to zero or below: position -40 at 2.5 %
        // gives 1 - 1 = 0, which is refused.
        if (!(u1 > 0))
            return fail(RatioAnalysis::Problem::BadTap);
    }

    // On the line-voltage basis the ratio is U1/U2: 20000 / 410 = 48.78.
    double ratio = u1 / u2;
    if (basis == RatioBasis::Turns) {
        // Winding voltages: the line voltage across a delta winding, the
        // phase-to-neutral voltage across a star or zigzag one.
        const VectorGroup g = parseVectorGroup(n.vectorGroup);
        if (!g.isValid())
            return fail(RatioAnalysis::Problem::BadVectorGroup);
        // A star or zigzag side is divided by sqrt(3) and a delta side is not. For Dyn at
        // 20000/410 V this gives 20000 / (410 / 1.732) = 84.49, sqrt(3) times the line ratio.
        const double sqrt3 = std::sqrt(3.0);
        const double hvWinding = g.hv == 'D' ? u1 : u1 / sqrt3;
        const double lvWinding = g.lv == 'd' ? u2 : u2 / sqrt3;
        ratio = hvWinding / lvWinding;
    }
    if (problem)
        *problem = RatioAnalysis::Problem::None;
    return ratio;
}

RatioAnalysis analyseRatios(const RecordData &rec, RatioBasis basis)
{
    using V = RecordData::Verdict;
    RatioAnalysis a;
    a.basis = basis;

    // A phase counts as measured only when its text is a plain decimal above zero. ratio can still
    // hold a value such as -2 when measured is false.
    for (int i = 0; i < 3; ++i) {
        RatioAnalysis::Phase &p = a.phases[size_t(i)];
        p.measured = readDecimalNumber(rec.ratios[size_t(i)], &p.ratio) && p.ratio > 0;
    }

    // A typed u_k can only lower the limit. u_k 4 % gives 0.4 %, while u_k 6 % leaves the 0.5 %
    // default. A value of 100 or more, or one not above zero, is BadUk.
    double uk = 0;
    const QString ukText = rec.nameplate.uk.trimmed();
    if (!ukText.isEmpty()) {
        if (!readDecimalNumber(ukText, &uk) || !(uk > 0) || uk >= 100) {
            a.problem = RatioAnalysis::Problem::BadUk;
        } else if (uk / 10.0 < RatioAnalysis::kDefaultLimitPercent) {
            a.limitPercent = uk / 10.0;
            a.limitFromUk = true;
        }
    }

    // The nominal ratio is computed even after a u_k problem, so deviations can still be shown,
    // but BadUk keeps precedence over the nominal's own problem.
    RatioAnalysis::Problem nominalProblem = RatioAnalysis::Problem::None;
    const double nominal = nominalRatio(rec, basis, &nominalProblem);
    if (a.problem == RatioAnalysis::Problem::None)
        a.problem = nominalProblem;
    // Nothing is judged against a nameplate nobody has described: the
    // vector group is chosen per record, and its absence means the other
    // values may be the lists' defaults rather than this transformer's.
    const bool judged = !rec.nameplate.vectorGroup.trimmed().isEmpty();
    if (!judged && a.problem == RatioAnalysis::Problem::None)
        a.problem = RatioAnalysis::Problem::NoVectorGroup;
    // Deviations are filled in whenever a nominal exists, as information, even when there is a
    // problem. For example, nominal 48.78 and measured 49.02 give +0.49 %, which passes a 0.5 %
    // limit.
    if (nominal > 0) {
        a.nominal = nominal;
        for (RatioAnalysis::Phase &p : a.phases) {
            if (!p.measured)
                continue;
            p.hasDeviation = true;
            p.deviationPercent = (p.ratio - nominal) / nominal * 100.0;
            // Judged as shown: a deviation shown as +0.50 % passes a 0.5 %
            // limit. An unreadable u_k leaves the limit unknown.
            const double shown = std::round(std::fabs(p.deviationPercent) * 100.0) / 100.0;
            // The 1e-9 margin stops a rounded value that equals the limit from failing on
            // floating-point error. A verdict is set only when no problem was recorded.
            if (a.problem == RatioAnalysis::Problem::None)
                p.verdict = shown <= a.limitPercent + 1e-9 ? V::Pass : V::Fail;
        }
    }

    // The spread needs all three phases but no nominal, so it is computed even when the nameplate
    // is unreadable. It is judged only when a vector group is chosen.
    if (std::all_of(a.phases.begin(), a.phases.end(), [](const RatioAnalysis::Phase &p) { return p.measured; })) {
        const auto [lo, hi] = std::minmax({a.phases[0].ratio, a.phases[1].ratio, a.phases[2].ratio});
        // For example, 48.7, 48.9 and 49.0 give a mean of 48.87 and a spread of 0.3 / 48.87 = 0.61
        // %, which fails.
        const double mean = a.phases[0].ratio / 3 + a.phases[1].ratio / 3 + a.phases[2].ratio / 3;
        a.hasSpread = true;
        a.spreadPercent = (hi - lo) / mean * 100.0;
        const double shown = std::round(a.spreadPercent * 100.0) / 100.0;
        if (judged)
            a.spreadVerdict = shown <= RatioAnalysis::kSpreadLimitPercent + 1e-9 ? V::Pass : V::Fail;
    }

    // Any Fail wins. Pass needs the spread and all three phases to pass, so a missing phase or an
    // unjudged spread gives None.
    bool anyFail = a.spreadVerdict == V::Fail;
    bool allPass = a.spreadVerdict == V::Pass;
    for (const RatioAnalysis::Phase &p : a.phases) {
        anyFail = anyFail || p.verdict == V::Fail;
        allPass = allPass && p.verdict == V::Pass;
    }
    a.overall = anyFail ? V::Fail : allPass ? V::Pass : V::None;
    return a;
}

RecordData::Verdict overallVerdict(const RecordData &record, const RatioAnalysis &analysis)
{
    using V = RecordData::Verdict;
    // The record's tests are folded in the same way. An analysis that is None leaves allPass
    // false, so such a record is never Pass. With no tests, the analysis's verdict decides alone.
    bool anyFail = analysis.overall == V::Fail;
    bool allPass = analysis.overall == V::Pass;
    for (V v : record.tests) {
        anyFail = anyFail || v == V::Fail;
        allPass = allPass && v == V::Pass;
    }
    return anyFail ? V::Fail : allPass ? V::Pass : V::None;
}

QString standardText()
{
    return QStringLiteral("IEC 60076-1");
}

QString percentText(double value, bool useLocale)
{
    // The sign of the figure shown: -0.001 is shown as 0.00, unsigned.
    const double shown = std::round(value * 100.0) / 100.0;
    const QString sign = shown > 0 ? QStringLiteral("+") : shown < 0 ? QStringLiteral("\u2212") : QString();
    const double magnitude = std::fabs(shown);
    // With useLocale false, QString::number always uses a point as the decimal mark.
    const QString number
        = useLocale ? QLocale().toString(magnitude, 'f', 2) : QString::number(magnitude, 'f', 2);
    return sign + number + QStringLiteral(" %");
}

QString limitText(const RatioAnalysis &a)
{
    // The limit always takes the locale's decimal mark, and both texts name the standard through
    // standardText.
    const QString limit = QStringLiteral("\u00b1") + QLocale().toString(a.limitPercent, 'f', 2) + QStringLiteral(" %");
    if (a.limitFromUk)
        return QCoreApplication::translate("RatioAnalysis", "limite %1 (u_k/10, %2)").arg(limit, standardText());
    return QCoreApplication::translate("RatioAnalysis", "limite %1 (%2)").arg(limit, standardText());
}

QString problemText(RatioAnalysis::Problem p)
{
    switch (p) {
    case RatioAnalysis::Problem::None:
        return QString();
    case RatioAnalysis::Problem::NoHvVoltage:
        return QCoreApplication::translate("RatioAnalysis", "Tension HT inconnue : pas de rapport nominal");
    case RatioAnalysis::Problem::NoLvVoltage:
        return QCoreApplication::translate("RatioAnalysis", "Tension bt inconnue : pas de rapport nominal");
    case RatioAnalysis::Problem::BadVectorGroup:
        return QCoreApplication::translate("RatioAnalysis", "Couplage manquant ou illisible : pas de rapport nominal");
    case RatioAnalysis::Problem::BadTap:
        return QCoreApplication::translate("RatioAnalysis", "Prise ou pas illisible : pas de rapport nominal");
    case RatioAnalysis::Problem::BadUk:
        return QCoreApplication::translate("RatioAnalysis", "u_k illisible : pas de verdict");
    case RatioAnalysis::Problem::NoVectorGroup:
        return QCoreApplication::translate("RatioAnalysis", "Choisir le couplage pour juger");
    }
    // Reached only for a value outside the enum's named cases.
    return QString();
}

QString verdictText(RecordData::Verdict v)
{
    switch (v) {
    case RecordData::Verdict::Pass:
        return QCoreApplication::translate("RatioAnalysis", "Conforme");
    case RecordData::Verdict::Fail:
        return QCoreApplication::translate("RatioAnalysis", "Non conforme");
    case RecordData::Verdict::None:
        break;
    }
    // None and any value outside the enum fall through to the same "not assessed" text.
    return QCoreApplication::translate("RatioAnalysis", "Non évalué");
}
