#include "recordindex.h"

#include "common/dateformat.h"
#include "common/parallel.h"
#include "common/sqlconnection.h"
#include "logging.h"
#include "records/recordcolumns.h"
#include "records/recordfile.h"
#include "recordsummary.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <limits>
#include <thread>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

namespace {

// Below this many files to read per core, the listing reads on its own thread.
constexpr int kFilesPerThread = 16;

// The columns: file, size, modified, valid and error, then the record's
// listed texts (records/recordcolumns.h), the verdicts and the ratio texts.
QStringList columnNames()
{
    QStringList names {QStringLiteral("file"), QStringLiteral("size"), QStringLiteral("modified"),
        QStringLiteral("valid"), QStringLiteral("error")};
    for (const RecordColumn &c : recordColumns())
        names << QLatin1String(c.name);
    names << QStringLiteral("tests");
    for (int i = 0; i < RecordData::kRatios; ++i)
        names << QStringLiteral("rapport%1").arg(i);
    return names;
}

bool exec(QSqlQuery &q, const QString &sql)
{
    if (q.exec(sql))
        return true;
    qCDebug(lcHistory) << "index:" << sql << "failed:" << q.lastError().text();
    return false;
}

// A file's size and modification time (ms since the epoch), false when it
// cannot be looked at. On Linux one stat() call: QFileInfo's modification
// time goes through local time, which costs more than the listing itself
// once 20,000 files are known.
bool fileStamp(const QString &path, qint64 *size, qint64 *modified)
{
#ifdef Q_OS_LINUX
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    *size = qint64(st.st_size);
    *modified = qint64(st.st_mtim.tv_sec) * 1000 + qint64(st.st_mtim.tv_nsec) / 1000000;
    return true;
#else
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    *size = info.size();
    *modified = info.lastModified().toMSecsSinceEpoch();
    return true;
#endif
}

// The ".kv2" files of folder with their size and modification time; a file
// gone between the listing and its look is left out.
QVector<IndexedRecord> listFolder(const QString &folder)
{
    const QStringList files = QDir(folder).entryList(
        {QStringLiteral("*.kv2")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    QVector<IndexedRecord> records;
    records.reserve(files.size());
    for (const QString &name : files) {
        IndexedRecord r;
        r.fileName = name;
        r.path = prefix + name;
        if (fileStamp(r.path, &r.size, &r.modified))
            records << std::move(r);
    }
    return records;
}

struct Cached
{
    qint64 size = 0;
    qint64 modified = 0;
    bool valid = false;
    QString error;
    RecordData summary;
};

// The cached rows, or false when the file is not a usable cache of this
// schema version (corrupt, foreign, older or newer). *empty tells a new,
// empty file, which has no table yet.
bool loadCache(QSqlDatabase &db, QHash<QString, Cached> *rows, bool *empty)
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
    q.setForwardOnly(true);
    if (!exec(q, QStringLiteral("SELECT %1 FROM records").arg(columnNames().join(QLatin1Char(',')))))
        return false;
    while (q.next()) {
        Cached c;
        int col = 0;
        const QString file = q.value(col++).toString();
        c.size = q.value(col++).toLongLong();
        c.modified = q.value(col++).toLongLong();
        c.valid = q.value(col++).toInt() != 0;
        c.error = q.value(col++).toString();
        for (const RecordColumn &column : recordColumns())
            column.set(&c.summary, q.value(col++).toString());
        readVerdictLetters(q.value(col++).toString(), &c.summary);
        for (int i = 0; i < RecordData::kRatios; ++i)
            c.summary.ratios[size_t(i)] = q.value(col++).toString();
        rows->insert(file, std::move(c));
    }
    if (q.lastError().isValid()) {
        qCDebug(lcHistory) << "index: reading the rows failed:" << q.lastError().text();
        return false;
    }
    return true;
}

bool createSchema(QSqlDatabase &db)
{
    QStringList columns;
    const QStringList names = columnNames();
    for (const QString &n : names) {
        if (n == QLatin1String("file"))
            columns << QStringLiteral("file TEXT PRIMARY KEY NOT NULL");
        else if (n == QLatin1String("size") || n == QLatin1String("modified") || n == QLatin1String("valid"))
            columns << n + QStringLiteral(" INTEGER NOT NULL");
        else
            columns << n + QStringLiteral(" TEXT");
    }
    QSqlQuery q(db);
    return exec(q, QStringLiteral("CREATE TABLE records (%1)").arg(columns.join(QLatin1Char(','))))
        && exec(q, QStringLiteral("PRAGMA user_version = %1").arg(RecordIndex::kSchemaVersion));
}

bool writeChanges(
    QSqlDatabase &db, const QVector<const IndexedRecord *> &changed, const QStringList &removed, bool createTable)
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
    const QStringList names = columnNames();
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery insert(db);
    if (!insert.prepare(QStringLiteral("INSERT OR REPLACE INTO records (%1) VALUES (%2)")
                            .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))))
        return rollback();
    for (const IndexedRecord *r : changed) {
        insert.addBindValue(r->fileName);
        insert.addBindValue(r->size);
        insert.addBindValue(r->modified);
        insert.addBindValue(r->valid ? 1 : 0);
        insert.addBindValue(r->error);
        for (const RecordColumn &column : recordColumns())
            insert.addBindValue(column.value(r->summary));
        insert.addBindValue(verdictLetters(r->summary));
        for (int i = 0; i < RecordData::kRatios; ++i)
            insert.addBindValue(r->summary.ratios[size_t(i)]);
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

// The SHA-256 of a file's bytes, lower-case hex; empty when it cannot be read.
QString fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f) || f.error() != QFileDevice::NoError)
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

const char kHashTable[] = "CREATE TABLE IF NOT EXISTS record_hashes (file TEXT PRIMARY KEY NOT NULL, "
                          "size INTEGER NOT NULL, modified INTEGER NOT NULL, sha256 TEXT NOT NULL)";

// Whether db is an index of this schema version (refresh() made it), on
// which the hashes' table may live.
bool hashTableReady(QSqlDatabase &db)
{
    QSqlQuery q(db);
    return exec(q, QStringLiteral("PRAGMA user_version")) && q.next()
        && q.value(0).toInt() == RecordIndex::kSchemaVersion && exec(q, QLatin1String(kHashTable));
}

// Keeps the hashes computed, and drops those of files the index no longer
// lists, in one transaction.
bool writeHashes(QSqlDatabase &db, const QVector<std::pair<const IndexedRecord *, QString>> &computed)
{
    if (!db.transaction())
        return false;
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("INSERT OR REPLACE INTO record_hashes (file, size, modified, sha256) "
                                  "VALUES (?, ?, ?, ?)"))) {
        db.rollback();
        return false;
    }
    for (const auto &[r, sha] : computed) {
        for (const QVariant &v : {QVariant(r->fileName), QVariant(r->size), QVariant(r->modified), QVariant(sha)})
            q.addBindValue(v);
        if (!q.exec()) {
            qCDebug(lcHistory) << "index: keeping a hash failed:" << q.lastError().text();
            db.rollback();
            return false;
        }
    }
    QSqlQuery prune(db);
    if (!exec(prune, QStringLiteral("DELETE FROM record_hashes WHERE file NOT IN (SELECT file FROM records)"))
        || !db.commit()) {
        db.rollback();
        return false;
    }
    return true;
}

// Reads the summaries of the records at indexes, on every core: the reading
// and parsing of each file is independent of the others, and a first listing
// of a large folder is all reading.
void readSummaries(QVector<IndexedRecord> &records, const QVector<int> &indexes)
{
    IndexedRecord *const data = records.data(); // detached once, before any thread
    const auto readOne = [data](int i) {
        IndexedRecord &r = data[i];
        r.valid = readRecordSummary(r.path, &r.summary, &r.error);
        if (!r.valid)
            qCDebug(lcHistory) << "index: skipping" << r.path << r.error;
    };
    forEachInParallel(indexes.size(), kFilesPerThread, [&](int k) { readOne(indexes.at(k)); });
}

} // namespace

const char *const RecordIndex::kFileName = "historique.sqlite";

QDate IndexedRecord::date() const
{
    return recordDate(summary.date);
}

RecordData::Verdict overallVerdict(const RecordData &summary, RatioBasis basis)
{
    return overallVerdict(summary, analyseRatios(summary, basis));
}

RecordIndex::RecordIndex(const QString &folder)
    : m_folder(QDir(folder).absolutePath())
    , m_indexPath(QDir(folder).absoluteFilePath(QLatin1String(kFileName)))
{ }

QVector<IndexedRecord> RecordIndex::refresh()
{
    m_filesRead = 0;
    m_cacheWritten = false;

    // The folder is listed and its files looked at on a thread of their own
    // while the cache loads: with 20,000 files each takes about as long.
    QVector<IndexedRecord> records;
    std::thread lister([&records, folder = m_folder] { records = listFolder(folder); });

    SqlConnection connection(QStringLiteral("QSQLITE"), QStringLiteral("kvx2history"));
    QSqlDatabase db = connection.db();
    db.setDatabaseName(m_indexPath);
    QHash<QString, Cached> cache;
    bool usable = db.open();
    bool createTable = false;
    if (!usable) {
        qCDebug(lcHistory) << "index: cannot open" << m_indexPath << db.lastError().text();
    } else if (!loadCache(db, &cache, &createTable)) {
        // Not a cache this program can use: start again from the files.
        cache.clear();
        db.close();
        QFile::remove(m_indexPath + QStringLiteral("-journal"));
        if (QFileInfo::exists(m_indexPath) && !QFile::remove(m_indexPath)) {
            qCDebug(lcHistory) << "index: cannot remove the unusable" << m_indexPath;
            usable = false;
        } else {
            usable = db.open();
        }
        createTable = true;
    }

    lister.join();
    QVector<int> changed;
    for (int i = 0; i < records.size(); ++i) {
        IndexedRecord &r = records[i];
        // What stays in the cache after the loop is what the folder lost.
        const auto hit = cache.find(r.fileName);
        const bool unchanged = hit != cache.end() && hit->size == r.size && hit->modified == r.modified;
        if (unchanged) {
            r.valid = hit->valid;
            r.error = hit->error;
            r.summary = std::move(hit->summary);
        }
        if (hit != cache.end())
            cache.erase(hit);
        if (!unchanged)
            changed << i;
    }
    const QStringList removed = cache.keys();
    readSummaries(records, changed);
    m_filesRead = changed.size();

    if (usable) {
        if (changed.isEmpty() && removed.isEmpty() && !createTable) {
            m_cacheWritten = true;
        } else {
            QVector<const IndexedRecord *> rows;
            rows.reserve(changed.size());
            for (int i : changed)
                rows << &records[i];
            m_cacheWritten = writeChanges(db, rows, removed, createTable);
        }
    }
    if (!m_cacheWritten)
        qCDebug(lcHistory) << "index: not written, listing from the files:" << m_indexPath;
    return records;
}

QHash<QString, QString> RecordIndex::hashes(const QVector<IndexedRecord> &records)
{
    m_filesHashed = 0;
    QHash<QString, QString> found;
    SqlConnection connection(QStringLiteral("QSQLITE"), QStringLiteral("kvx2hashes"));
    QSqlDatabase db = connection.db();
    db.setDatabaseName(m_indexPath);
    const bool cached = QFileInfo::exists(m_indexPath) && db.open() && hashTableReady(db);
    QVector<std::pair<const IndexedRecord *, QString>> computed;
    {
        QSqlQuery lookUp(db);
        const bool canLookUp = cached
            && lookUp.prepare(QStringLiteral("SELECT sha256 FROM record_hashes WHERE file = ? AND size = ? AND "
                                             "modified = ?"));
        for (const IndexedRecord &r : records) {
            if (canLookUp) {
                lookUp.addBindValue(r.fileName);
                lookUp.addBindValue(r.size);
                lookUp.addBindValue(r.modified);
                if (lookUp.exec() && lookUp.next()) {
                    found.insert(r.path, lookUp.value(0).toString());
                    continue;
                }
            }
            const QString sha = fileHash(r.path);
            ++m_filesHashed;
            if (sha.isEmpty())
                continue;
            found.insert(r.path, sha);
            // Kept only when the file is still as the index saw it.
            qint64 size = 0;
            qint64 modified = 0;
            if (fileStamp(r.path, &size, &modified) && size == r.size && modified == r.modified)
                computed.append({&r, sha});
        }
    }
    if (cached && !computed.isEmpty() && !writeHashes(db, computed))
        qCDebug(lcHistory) << "index: the hashes were not kept:" << db.lastError().text();
    return found;
}

int findPreviousRecord(const QVector<IndexedRecord> &records, const RecordData &current, const QString &currentFile)
{
    const QDate date = recordDate(current.date);
    if (!date.isValid())
        return -1;
    const TransformerKey key = TransformerKey::of(current);
    QString ownPath;
    qint64 ownModified = std::numeric_limits<qint64>::max();
    if (!currentFile.isEmpty()) {
        ownPath = QFileInfo(currentFile).absoluteFilePath();
        qint64 size = 0;
        qint64 modified = 0;
        if (fileStamp(ownPath, &size, &modified))
            ownModified = modified;
    }
    int best = -1;
    QDate bestDate;
    for (int i = 0; i < records.size(); ++i) {
        const IndexedRecord &r = records.at(i);
        if (!r.valid || r.path == ownPath)
            continue;
        if (TransformerKey::of(r.summary) != key)
            continue;
        const QDate d = r.date();
        if (!d.isValid() || d > date || (d == date && r.modified >= ownModified))
            continue;
        if (best < 0 || d > bestDate || (d == bestDate && r.modified > records.at(best).modified)) {
            best = i;
            bestDate = d;
        }
    }
    return best;
}

PreviousRecord lookUpPreviousRecord(const QString &folder, const RecordData &current, const QString &currentFile)
{
    RecordIndex index(folder);
    const QVector<IndexedRecord> records = index.refresh();
    PreviousRecord previous;
    const int found = findPreviousRecord(records, current, currentFile);
    if (found < 0)
        return previous;
    previous.path = records.at(found).path;
    previous.status = readRecordFile(previous.path, &previous.record, &previous.error) ? PreviousRecord::Found
                                                                                       : PreviousRecord::Unreadable;
    return previous;
}
