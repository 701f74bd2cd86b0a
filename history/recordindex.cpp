#include "recordindex.h"

#include "common/dateformat.h"
#include "common/parallel.h"
#include "common/sqlconnection.h"
#include "indexrows.h"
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
#include <memory>
#include <thread>

#include <cstring>

#ifdef Q_OS_UNIX
#include <dirent.h>
#endif

namespace {

using indexrows::Cache;
using indexrows::CachedRow;
using indexrows::exec;

// Below this many files to look at per core, the listing stays on one thread.
constexpr int kFilesPerThread = 16;

bool isRecordName(const char *name)
{
    const size_t n = std::strlen(name);
    return n >= 4 && qstrnicmp(name + n - 4, ".kv2", 4) == 0;
}

// The folder's ".kv2" entries (any case, hidden ones too), directories
// left out; what each is, and whether it is still there, the listing sees
// when it looks at the file. On Linux the folder stays open, and a file is
// looked at by its name in it: walking the folder's path again for each of
// 20,000 files cost a third of the look.
class ListedFolder
{
public:
    explicit ListedFolder(const QString &folder)
    {
#ifdef Q_OS_UNIX
        m_dir = ::opendir(QFile::encodeName(folder).constData());
        if (!m_dir)
            return;
        while (const struct dirent *e = ::readdir(m_dir)) {
            if (e->d_type != DT_DIR && isRecordName(e->d_name)) {
                m_bytes << QByteArray(e->d_name);
                m_names << QFile::decodeName(e->d_name);
            }
        }
#else
        m_names = QDir(folder).entryList(
            {QStringLiteral("*.kv2")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
#endif
    }
    ~ListedFolder()
    {
#ifdef Q_OS_UNIX
        if (m_dir)
            ::closedir(m_dir);
#endif
    }
    ListedFolder(const ListedFolder &) = delete;
    ListedFolder &operator=(const ListedFolder &) = delete;

    int size() const { return m_names.size(); }
    const QString &name(int i) const { return m_names.at(i); }
    /// Entry i's stamp now; path is its whole path.
    FileStamp stamp(int i, const QString &path) const
    {
#ifdef Q_OS_UNIX
        Q_UNUSED(path)
        return fileStampAt(::dirfd(m_dir), m_bytes.at(i).constData());
#else
        Q_UNUSED(i)
        return fileStamp(path);
#endif
    }

private:
    QStringList m_names;
#ifdef Q_OS_UNIX
    DIR *m_dir = nullptr;
    QVector<QByteArray> m_bytes;
#endif
};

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
                          "size INTEGER NOT NULL, modified INTEGER NOT NULL, changed INTEGER NOT NULL, "
                          "sha256 TEXT NOT NULL)";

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
    if (!q.prepare(QStringLiteral("INSERT OR REPLACE INTO record_hashes (file, size, modified, changed, sha256) "
                                  "VALUES (?, ?, ?, ?, ?)"))) {
        db.rollback();
        return false;
    }
    for (const auto &[r, sha] : computed) {
        for (const QVariant &v :
            {QVariant(r->fileName), QVariant(r->size), QVariant(r->modified), QVariant(r->changed), QVariant(sha)})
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

// What the listing made of one name of the folder.
enum class Seen : char {
    Gone, ///< not there any more, or not a file
    Kept, ///< unchanged since the cache saw it: taken from the cache
    Read, ///< new or changed: read now
};

// Brings r (its name and path set) up to date: from the cache's row when the
// file is unchanged since it was kept (now: its stamp now), else read. A file
// that cannot be opened is still listed, unreadable, when it is a file.
Seen lookAt(IndexedRecord &r, const CachedRow *row, const FileStamp &now)
{
    if (row) {
        if (!now.isValid())
            return Seen::Gone;
        if (now == row->stamp && indexrows::decodeSummary(row->summary, &r.summary)) {
            r.setStamp(now);
            r.valid = row->valid;
            r.error = row->error;
            return Seen::Kept;
        }
    }
    FileStamp stamp;
    r.valid = readRecordSummary(r.path, &r.summary, &r.error, &stamp);
    if (!stamp.isValid())
        stamp = fileStamp(r.path);
    if (!stamp.isValid())
        return Seen::Gone;
    if (!r.valid)
        qCDebug(lcHistory) << "index: skipping" << r.path << r.error;
    r.setStamp(stamp);
    return Seen::Read;
}

// The same for the folder's entry i, with the cache's row of its file if it
// has one, marked as still listed in rowSeen.
Seen lookAt(IndexedRecord &r, const ListedFolder &folder, int i, const Cache &cache, std::vector<char> *rowSeen)
{
    const auto hit = cache.byFile.constFind(r.fileName);
    if (hit == cache.byFile.constEnd())
        return lookAt(r, nullptr, FileStamp());
    const Seen seen = lookAt(r, &cache.rows.at(*hit), folder.stamp(i, r.path));
    // Each name has its own row: no two calls write the same mark.
    if (seen != Seen::Gone)
        (*rowSeen)[size_t(*hit)] = 1;
    return seen;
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

    // The folder is listed on a thread of its own while the cache loads.
    std::unique_ptr<ListedFolder> folder;
    std::thread lister([&folder, path = m_folder] { folder = std::make_unique<ListedFolder>(path); });

    SqlConnection connection(QStringLiteral("QSQLITE"), QStringLiteral("kvx2history"));
    QSqlDatabase db = connection.db();
    bool createTable = false;
    Cache cache;
    const bool usable = indexrows::openCache(db, m_indexPath, &cache, &createTable);
    lister.join();

    // Each file is looked at (and read when new or changed) on every core:
    // with thousands of files, the looks alone take as long as the cache's
    // load, and reading is all parsing.
    const QString prefix = m_folder.endsWith(QLatin1Char('/')) ? m_folder : m_folder + QLatin1Char('/');
    QVector<IndexedRecord> records(folder->size());
    std::vector<Seen> seen(size_t(folder->size()), Seen::Gone);
    std::vector<char> rowSeen(size_t(cache.rows.size()), 0);
    IndexedRecord *const data = records.data(); // detached once, before any thread
    forEachInParallel(folder->size(), kFilesPerThread, [&](int i) {
        data[i].fileName = folder->name(i);
        data[i].path = prefix + folder->name(i);
        seen[size_t(i)] = lookAt(data[i], *folder, i, cache, &rowSeen);
    });

    // The files gone are dropped in place: moving 20,000 records to a new
    // vector costs more than the rest of a listing that reads nothing.
    QVector<int> changed;
    int kept = 0;
    for (int i = 0; i < records.size(); ++i) {
        if (seen[size_t(i)] == Seen::Gone)
            continue;
        if (seen[size_t(i)] == Seen::Read)
            changed << kept;
        if (kept != i)
            records[kept] = std::move(records[i]);
        ++kept;
    }
    records.resize(kept);
    // The rows of files no longer there go.
    QStringList removed;
    for (int k = 0; k < cache.rows.size(); ++k) {
        if (!rowSeen[size_t(k)])
            removed << cache.rows.at(k).file;
    }
    m_filesRead = changed.size();
    m_cacheWritten = usable && indexrows::writeIfNeeded(db, records, changed, removed, createTable);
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
                                             "modified = ? AND changed = ?"));
        for (const IndexedRecord &r : records) {
            if (canLookUp) {
                lookUp.addBindValue(r.fileName);
                lookUp.addBindValue(r.size);
                lookUp.addBindValue(r.modified);
                lookUp.addBindValue(r.changed);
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
            if (fileStamp(r.path) == r.stamp())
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
        const FileStamp own = fileStamp(ownPath);
        if (own.isValid())
            ownModified = own.modified;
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
