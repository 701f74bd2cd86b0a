/*
 * Indexes records by substation and transformer so that a transformer's newest test is one hash
 * lookup away. fromRecords passes each valid listed record to the private add with one date cache
 * shared by the whole listing, so each distinct date text is parsed once; the public add uses a
 * fresh cache per call. m_keyOfPath remembers each file's key, so a path added again first leaves
 * its old transformer's list, which is dropped once empty. newest then scans only one key's list.
 */
#include "transformerdirectory.h"

#include "common/dateformat.h"

#include <algorithm>

namespace {

// What the directory keeps of a record: the key's texts, the date and the
// values a new test of the transformer starts from.
RecordData kept(const RecordData &r)
{
    RecordData k;
    k.date = r.date;
    k.poste = r.poste;
    k.numTransfo = r.numTransfo;
    k.puissance = r.puissance;
    k.fabricant = r.fabricant;
    k.tensionHt1 = r.tensionHt1;
    k.fusible = r.fusible;
    k.tensionBt = r.tensionBt;
    k.nameplate = r.nameplate;
    return k;
}

} // namespace

TransformerDirectory TransformerDirectory::fromRecords(const QVector<IndexedRecord> &records)
{
    TransformerDirectory d;
    d.m_keyOfPath.reserve(records.size());
    QHash<QString, QDate> dates;
    for (const IndexedRecord &r : records) {
        if (r.valid)
            d.add(r.path, r.summary, r.modified, &dates);
    }
    return d;
}

void TransformerDirectory::add(const QString &path, const RecordData &record, qint64 modified)
{
    QHash<QString, QDate> dates;
    add(path, record, modified, &dates);
}

void TransformerDirectory::add(
    const QString &path, const RecordData &record, qint64 modified, QHash<QString, QDate> *dates)
{
    const auto known = m_keyOfPath.constFind(path);
    if (known != m_keyOfPath.constEnd()) {
        auto tests = m_tests.find(known.value());
        if (tests != m_tests.end()) {
            tests->erase(std::remove_if(tests->begin(), tests->end(),
                             [&path](const TransformerTest &t) { return t.path == path; }),
                tests->end());
            if (tests->isEmpty())
                m_tests.erase(tests);
        }
        m_keyOfPath.remove(path);
    }
    const TransformerKey key = TransformerKey::of(record);
    // The file's old entry is already gone by now, so a record saved without substation or
    // transformer leaves the directory entirely rather than keeping its former place.
    if (key.poste.isEmpty() || key.transfo.isEmpty())
        return;
    auto date = dates->constFind(record.date);
    if (date == dates->constEnd())
        date = dates->insert(record.date, recordDate(record.date));
    const Key k(key.poste, key.transfo);
    m_keyOfPath.insert(path, k);
    m_tests[k].append(TransformerTest {path, kept(record), modified, date.value()});
}

const TransformerTest *TransformerDirectory::newest(const TransformerKey &key) const
{
    const auto tests = m_tests.constFind(Key(key.poste, key.transfo));
    if (tests == m_tests.constEnd())
        return nullptr;
    // The latest by test date, then by modification time; an unreadable date
    // is older than any.
    const TransformerTest *best = nullptr;
    for (const TransformerTest &t : tests.value()) {
        // A valid date beats an invalid one; two valid but different dates compare as dates; equal
        // dates, or two invalid ones, fall to the modification time (1000 vs 2000 ms: 2000 wins).
        // A full tie keeps the one listed first.
        const bool newer = !best
            || (t.date.isValid() != best->date.isValid() ? t.date.isValid()
                    : t.date != best->date               ? t.date > best->date
                                                         : t.modified > best->modified);
        if (newer)
            best = &t;
    }
    return best;
}
