#pragma once

#include "recordsummary.h"

#include <QByteArray>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

struct IndexedRecord;
class QSqlQuery;

/// The rows of the history's index file (RecordIndex's table `records`): how
/// they are kept, loaded and written. Used by RecordIndex only.
namespace indexrows {

/// A row of the index as it was kept: the file's stamp, what reading it gave
/// and the summary still encoded (decoded only when the file is unchanged).
struct CachedRow
{
    QString file;
    FileStamp stamp;
    bool valid = false;
    QString error;
    QByteArray summary;
};

/// The rows, and where each file's row is.
struct Cache
{
    QVector<CachedRow> rows;
    QHash<QString, int> byFile;
};

/// Runs sql on q; false, with a debug line, when it fails.
bool exec(QSqlQuery &q, const QString &sql);

/// A record's summary as the one value a row keeps, and back: false, with r
/// untouched, for a value of another layout or cut short.
QByteArray encodeSummary(const RecordData &r);
bool decodeSummary(const QByteArray &bytes, RecordData *r);

/// Opens the index's file at path and loads its rows. A file that is not a
/// cache this program can use is removed and started again (*createTable).
/// False when there is no usable file at all (the listing then comes from
/// the files).
bool openCache(QSqlDatabase &db, const QString &path, Cache *cache, bool *createTable);

/// Writes the rows of records at changed and drops the removed files' rows,
/// in one transaction; true when the file is up to date afterwards.
bool writeIfNeeded(QSqlDatabase &db, const QVector<IndexedRecord> &records, const QVector<int> &changed,
    const QStringList &removed, bool createTable);

} // namespace indexrows
