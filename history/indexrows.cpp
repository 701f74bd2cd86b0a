#include "indexrows.h"

#include "logging.h"
#include "records/recordcolumns.h"
#include "recordindex.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QtEndian>

namespace indexrows {

namespace {

// The table's columns. A record's summary (the listed texts of
// records/recordcolumns.h, the verdict letters and the ratio texts) is one
// value: loading 20,000 rows of forty columns cost more than listing the
// folder itself.
const char kColumns[] = "file, size, modified, changed, valid, error, summary";

// The summary's fields in the order they are kept.
QStringList summaryFields(const RecordData &r)
{
    QStringList fields;
    for (const RecordColumn &c : recordColumns())
        fields << c.value(r);
    fields << verdictLetters(r);
    for (const QString &ratio : r.ratios)
        fields << ratio;
    return fields;
}

int summaryFieldCount()
{
    return recordColumns().size() + 1 + RecordData::kRatios;
}

void appendWord(QByteArray *out, quint32 word)
{
    const quint32 le = qToLittleEndian(word);
    out->append(reinterpret_cast<const char *>(&le), sizeof le);
}

// Whether db holds an index of this schema version (*empty: a new, empty
// file, which has no table yet), or false when it is not a usable cache
// (corrupt, foreign, older or newer).
bool checkVersion(QSqlDatabase &db, bool *empty)
{
    *empty = false;
    QSqlQuery q(db);
    if (!exec(q, QStringLiteral("PRAGMA user_version")) || !q.next())
        return false;
    const int version = q.value(0).toInt();
    if (version == 0) {
        // A new, empty file; a file holding anything is not ours.
        QSqlQuery tables(db);
        if (!exec(tables, QStringLiteral("SELECT count(*) FROM sqlite_master")) || !tables.next()
            || tables.value(0).toInt() != 0)
            return false;
        *empty = true;
        return true;
    }
    if (version != RecordIndex::kSchemaVersion) {
        qCDebug(lcHistory) << "index: schema version" << version << "is not" << RecordIndex::kSchemaVersion;
        return false;
    }
    return true;
}

// The kept rows, or false when the file is not a usable cache.
bool loadCache(QSqlDatabase &db, Cache *cache, bool *empty)
{
    if (!checkVersion(db, empty))
        return false;
    if (*empty)
        return true;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!exec(q, QStringLiteral("SELECT %1 FROM records").arg(QLatin1String(kColumns))))
        return false;
    while (q.next()) {
        CachedRow row;
        row.file = q.value(0).toString();
        row.stamp.size = q.value(1).toLongLong();
        row.stamp.modified = q.value(2).toLongLong();
        row.stamp.changed = q.value(3).toLongLong();
        row.valid = q.value(4).toInt() != 0;
        row.error = q.value(5).toString();
        row.summary = q.value(6).toByteArray();
        cache->byFile.insert(row.file, cache->rows.size());
        cache->rows << std::move(row);
    }
    if (q.lastError().isValid()) {
        qCDebug(lcHistory) << "index: reading the rows failed:" << q.lastError().text();
        return false;
    }
    return true;
}

bool createSchema(QSqlDatabase &db)
{
    QSqlQuery q(db);
    return exec(q,
               QStringLiteral("CREATE TABLE records (file TEXT PRIMARY KEY NOT NULL, size INTEGER NOT NULL, "
                              "modified INTEGER NOT NULL, changed INTEGER NOT NULL, valid INTEGER NOT NULL, error TEXT, "
                              "summary BLOB)"))
        && exec(q, QStringLiteral("PRAGMA user_version = %1").arg(RecordIndex::kSchemaVersion));
}

bool writeChanges(QSqlDatabase &db, const QVector<IndexedRecord> &records, const QVector<int> &changed,
    const QStringList &removed, bool createTable)
{
    if (!db.transaction()) {
        qCDebug(lcHistory) << "index: no transaction:" << db.lastError().text();
        return false;
    }
    const auto rollback = [&db] {
        db.rollback();
        return false;
    };
    if (createTable && !createSchema(db))
        return rollback();
    QSqlQuery remove(db);
    if (!remove.prepare(QStringLiteral("DELETE FROM records WHERE file = ?")))
        return rollback();
    for (const QString &file : removed) {
        remove.addBindValue(file);
        if (!remove.exec())
            return rollback();
    }
    QSqlQuery insert(db);
    if (!insert.prepare(
            QStringLiteral("INSERT OR REPLACE INTO records (%1) VALUES (?, ?, ?, ?, ?, ?, ?)").arg(QLatin1String(kColumns))))
        return rollback();
    for (const int i : changed) {
        const IndexedRecord *r = &records.at(i);
        insert.addBindValue(r->fileName);
        insert.addBindValue(r->size);
        insert.addBindValue(r->modified);
        insert.addBindValue(r->changed);
        insert.addBindValue(r->valid ? 1 : 0);
        insert.addBindValue(r->error);
        insert.addBindValue(encodeSummary(r->summary));
        if (!insert.exec()) {
            qCDebug(lcHistory) << "index: insert failed:" << insert.lastError().text();
            return rollback();
        }
    }
    if (!db.commit()) {
        qCDebug(lcHistory) << "index: commit failed:" << db.lastError().text();
        return rollback();
    }
    return true;
}

} // namespace

bool exec(QSqlQuery &q, const QString &sql)
{
    if (q.exec(sql))
        return true;
    qCDebug(lcHistory) << "index:" << sql << "failed:" << q.lastError().text();
    return false;
}

// The fields as one value: their count, then each as its length in bytes
// and its UTF-8 bytes; the numbers little-endian.
QByteArray encodeSummary(const RecordData &r)
{
    const QStringList fields = summaryFields(r);
    QByteArray out;
    appendWord(&out, quint32(fields.size()));
    for (const QString &f : fields) {
        const QByteArray utf8 = f.toUtf8();
        appendWord(&out, quint32(utf8.size()));
        out.append(utf8);
    }
    return out;
}

// Reads what encodeSummary() wrote; false, with r untouched, for a value of
// another layout or cut short.
bool decodeSummary(const QByteArray &bytes, RecordData *r)
{
    const char *p = bytes.constData();
    const char *const end = p + bytes.size();
    const auto word = [&p, end](quint32 *w) {
        if (end - p < qptrdiff(sizeof *w))
            return false;
        *w = qFromLittleEndian<quint32>(p);
        p += sizeof *w;
        return true;
    };
    const auto next = [&p, end, &word](QString *text) {
        quint32 length = 0;
        if (!word(&length) || quint64(end - p) < length)
            return false;
        *text = QString::fromUtf8(p, int(length));
        p += length;
        return true;
    };
    quint32 count = 0;
    if (!word(&count) || count != quint32(summaryFieldCount()))
        return false;
    RecordData decoded;
    QString text;
    for (const RecordColumn &c : recordColumns()) {
        if (!next(&text))
            return false;
        c.set(&decoded, text);
    }
    if (!next(&text))
        return false;
    readVerdictLetters(text, &decoded);
    for (QString &ratio : decoded.ratios) {
        if (!next(&ratio))
            return false;
    }
    if (p != end)
        return false;
    *r = std::move(decoded);
    return true;
}

// Opens the index's file and loads its rows. A file that is not a cache
// this program can use is removed and started again (*createTable). False
// when there is no usable file at all (the listing then comes from the files).
bool openCache(QSqlDatabase &db, const QString &path, Cache *cache, bool *createTable)
{
    db.setDatabaseName(path);
    if (!db.open()) {
        qCDebug(lcHistory) << "index: cannot open" << path << db.lastError().text();
        return false;
    }
    if (loadCache(db, cache, createTable))
        return true;
    *cache = Cache();
    db.close();
    QFile::remove(path + QStringLiteral("-journal"));
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        qCDebug(lcHistory) << "index: cannot remove the unusable" << path;
        return false;
    }
    *createTable = true;
    return db.open();
}

// Writes the rows read and drops the removed ones; true when the file is up
// to date afterwards.
bool writeIfNeeded(QSqlDatabase &db, const QVector<IndexedRecord> &records, const QVector<int> &changed,
    const QStringList &removed, bool createTable)
{
    if (changed.isEmpty() && removed.isEmpty() && !createTable)
        return true;
    return writeChanges(db, records, changed, removed, createTable);
}

} // namespace indexrows
