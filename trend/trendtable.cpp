/*
 * Turns merged trend records and their trend points into the table's captions and rows of display
 * texts, and answers two questions over the same oldest-first list: since when a check has been
 * failing, and which test is the newest dated one. rows() pairs records with points by index, so
 * both must follow the same order; the other functions read only the records.
 */
#include "trendtable.h"

#include "common/approvaltext.h"
#include "common/dateformat.h"

#include <QCoreApplication>
#include <QLocale>

namespace trendtable {

namespace {

QString checksText(const RecordData &r)
{
    // Only Pass verdicts count; Fail and None both count against, so 17 passes show as 17 over
    // RecordData::kTests.
    int passed = 0;
    for (RecordData::Verdict v : r.tests)
        passed += v == RecordData::Verdict::Pass ? 1 : 0;
    return QStringLiteral("%1/%2").arg(passed).arg(RecordData::kTests);
}

QString ratioVerdictText(const TrendPoint &point)
{
    switch (point.analysis.overall) {
    case RecordData::Verdict::Pass:
        return QCoreApplication::translate("TrendDialog", "Conforme");
    case RecordData::Verdict::Fail:
        return QCoreApplication::translate("TrendDialog", "Non conforme");
    case RecordData::Verdict::None:
        // None, like any value outside the cases, falls through to "Non évalué".
        break;
    }
    return QCoreApplication::translate("TrendDialog", "Non évalué");
}

} // namespace

QStringList headers()
{
    // The order must match the Column enum, because rows() appends its cells in that order; the ε
    // captions stay untranslated.
    return {QCoreApplication::translate("TrendDialog", "Date"), QCoreApplication::translate("TrendDialog", "Portable"),
        QCoreApplication::translate("TrendDialog", "Releveur"), QCoreApplication::translate("TrendDialog", "Rapport 1"),
        QCoreApplication::translate("TrendDialog", "Rapport 2"),
        QCoreApplication::translate("TrendDialog", "Rapport 3"), QStringLiteral("\u03b5 1"), QStringLiteral("\u03b5 2"),
        QStringLiteral("\u03b5 3"), QCoreApplication::translate("TrendDialog", "Écart entre phases"),
        QCoreApplication::translate("TrendDialog", "Verdict rapports"),
        QCoreApplication::translate("TrendDialog", "Contrôles"),
        QCoreApplication::translate("TrendDialog", "Approbation")};
}

QVector<Row> rows(const QVector<TrendRecord> &records, const QVector<TrendPoint> &points)
{
    QVector<Row> out;
    out.reserve(records.size());
    for (int i = 0; i < records.size(); ++i) {
        const TrendRecord &r = records.at(i);
        // A missing point gives a default TrendPoint, so a short points vector still yields one
        // row per record.
        const TrendPoint point = i < points.size() ? points.at(i) : TrendPoint();
        Row row;
        row.date = r.date;
        row.cells.reserve(ColumnCount);
        // An undated record shows its own date text unchanged.
        row.cells << (r.date.isValid() ? readableDate(r.date) : r.summary.date)
                  << (r.onThisLaptop ? QCoreApplication::translate("TrendDialog", "Ce portable") : r.laptop)
                  << r.summary.releveur;
        for (int p = 0; p < 3; ++p)
            row.cells << r.summary.ratios[size_t(p)];
        for (size_t p = 0; p < 3; ++p) {
            const RatioAnalysis::Phase &phase = point.analysis.phases[p];
            row.hasEpsilon[p] = phase.hasDeviation;
            row.epsilon[p] = phase.deviationPercent;
            row.cells << (phase.hasDeviation ? percentText(phase.deviationPercent) : QString());
        }
        row.hasSpread = point.analysis.hasSpread;
        row.spread = point.analysis.spreadPercent;
        row.cells << (row.hasSpread ? QLocale().toString(row.spread, 'f', 2) + QStringLiteral(" %") : QString());
        row.cells << ratioVerdictText(point) << checksText(r.summary)
                  << approvalText(r.approval, r.approvalFromCache);
        // The reference index is checked against records, so a point referring outside the list
        // leaves drift empty.
        if (point.drift && point.reference >= 0 && point.reference < records.size())
            row.drift = driftText(point.driftPercent, records.at(point.reference).date);
        out << row;
    }
    return out;
}

QDate failingSince(const QVector<TrendRecord> &records, int check, int index)
{
    const auto verdict = [&](int i) { return records.at(i).summary.tests[size_t(check)]; };
    if (index < 0 || index >= records.size() || verdict(index) != RecordData::Verdict::Fail)
        return QDate();
    int first = index;
    // Walks back from index: None is skipped, each Fail moves the run's start back, and the first
    // Pass ends the search. With Pass, Fail, None, Fail and index 3, it returns test 1's date.
    for (int i = index - 1; i >= 0; --i) {
        const RecordData::Verdict v = verdict(i);
        if (v == RecordData::Verdict::Pass)
            return records.at(first).date;
        if (v == RecordData::Verdict::Fail)
            first = i;
    }
    // Reaching the first test without a Pass means the check never passed before.
    return QDate();
}

int newestDated(const QVector<TrendRecord> &records)
{
    // Scanning from the end works because undated records sort after every dated one.
    for (int i = records.size() - 1; i >= 0; --i) {
        if (records.at(i).date.isValid())
            return i;
    }
    return -1;
}

} // namespace trendtable
