#pragma once

#include "recordindex.h"
#include "records/recordcolumns.h"
#include "records/recorddata.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

/// One test of a transformer as the directory keeps it: the record's
/// identification and nameplate values (no verdicts, ratios or curves).
struct TransformerTest
{
    QString path;
    RecordData summary;
    qint64 modified = 0; ///< the file's modification time, ms since the epoch
    QDate date; ///< the record's test date; invalid when unreadable
};

/// The tests of the folder's records by transformer (TransformerKey), so
/// that a transformer's newest test is a hash find away. Built once from a
/// listing (RecordIndex::refresh(), on a worker thread: it costs a listing)
/// and told of each record saved since.
class TransformerDirectory
{
public:
    /// The readable records of a listing.
    static TransformerDirectory fromRecords(const QVector<IndexedRecord> &records);

    /// The record of path, saved or changed: it replaces whatever the
    /// directory knew of that file, under any transformer.
    void add(const QString &path, const RecordData &record, qint64 modified);

    /// The newest test of key's transformer; null when there is none.
    const TransformerTest *newest(const TransformerKey &key) const;
    /// How many tests it knows.
    int size() const { return m_keyOfPath.size(); }

private:
    using Key = QPair<QString, QString>;
    /// dates: the dates already read, by their text (reading one costs more
    /// than the rest of a record's entry).
    void add(const QString &path, const RecordData &record, qint64 modified, QHash<QString, QDate> *dates);

    QHash<Key, QVector<TransformerTest>> m_tests;
    QHash<QString, Key> m_keyOfPath;
};
