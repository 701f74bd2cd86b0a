#include "historymodel.h"

#include "common/dateformat.h"
#include "common/parallel.h"

#include <QHash>
#include <QPair>

namespace {

// The overall verdict of each record (None for an unreadable one), on every
// core: judging the ratios reads several numbers from texts, the most a row
// costs.
QVector<RecordData::Verdict> overallVerdicts(const QVector<IndexedRecord> &records, RatioBasis basis)
{
    QVector<RecordData::Verdict> verdicts(records.size(), RecordData::Verdict::None);
    RecordData::Verdict *const out = verdicts.data(); // detached once, before any thread
    // A few hundred rows are not worth a thread.
    forEachInParallel(records.size(), 256, [&](int i) {
        if (records.at(i).valid)
            out[i] = overallVerdict(records.at(i).summary, basis);
    });
    return verdicts;
}

} // namespace

// The rows of this laptop's records; the unreadable ones only counted. A
// folder holds thousands of records on far fewer dates: each date text is
// read and written once, not once a record (reading a date by its format
// costs more than the rest of a row), and the three verdict texts once.
QVector<HistoryModel::Row> laptopRows(
    const QVector<IndexedRecord> &records, RatioBasis basis, int *unreadable)
{
    QHash<QString, QPair<QDate, QString>> dates; // the file's date text: read, shown
    const std::array<QString, 3> verdicts {verdictText(RecordData::Verdict::None),
        verdictText(RecordData::Verdict::Pass), verdictText(RecordData::Verdict::Fail)};
    static_assert(int(RecordData::Verdict::None) == 0 && int(RecordData::Verdict::Pass) == 1
            && int(RecordData::Verdict::Fail) == 2,
        "verdicts index their texts");
    const QVector<RecordData::Verdict> overall = overallVerdicts(records, basis);
    QVector<HistoryModel::Row> rows;
    rows.reserve(records.size());
    for (int i = 0; i < records.size(); ++i) {
        const IndexedRecord &r = records.at(i);
        if (!r.valid) {
            ++*unreadable;
            continue;
        }
        HistoryModel::Row row;
        const RecordData &s = r.summary;
        row.verdict = overall.at(i);
        auto date = dates.find(s.date);
        if (date == dates.end()) {
            const QDate read = r.date();
            // Read as the window and the report write it; a date the file
            // holds in another form is shown as it is.
            date = dates.insert(s.date, qMakePair(read, read.isValid() ? readableDate(read) : s.date));
        }
        row.date = date->first;
        row.text = {s.poste, s.numTransfo, date->second, s.codeGdo, s.puissance, verdicts[size_t(row.verdict)],
            QString()};
        row.path = r.path;
        rows << std::move(row);
    }
    return rows;
}

