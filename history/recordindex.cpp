#include "recordindex.h"

#include "common/dateformat.h"
#include "logging.h"
#include "records/recordfile.h"
#include "recordsummary.h"

#include <QAtomicInt>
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

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

namespace {

// The columns after file, size, modified, valid and error: the info fields
// (named by their tags in the record file), the nameplate values, the
// verdicts and the ratio texts.
struct NameplateColumn
{
    const char *name;
    QString RecordData::Nameplate::*field;
};
const NameplateColumn kNameplateColumns[] = {
    {"couplage", &RecordData::Nameplate::vectorGroup},
    {"prise", &RecordData::Nameplate::tapPosition},
    {"pas", &RecordData::Nameplate::tapStep},
    {"ucc", &RecordData::Nameplate::uk},
};

QStringList columnNames()
{
    QStringList names {QStringLiteral("file"), QStringLiteral("size"), QStringLiteral("modified"),
        QStringLiteral("valid"), QStringLiteral("error")};
    for (const RecordInfoField &c : kRecordInfoFields)
        names << QLatin1String(c.tag);
    for (const NameplateColumn &c : kNameplateColumns)
        names << QLatin1String(c.name);
    names << QStringLiteral("tests");
    for (int i = 0; i < RecordData::kRatios; ++i)
        names << QStringLiteral("rapport%1").arg(i);
    return names;
}

// The 19 verdicts as one text: P passed, F failed, - no verdict.
QString verdictsText(const RecordData &r)
{
    QString s(RecordData::kTests, QLatin1Char('-'));
    for (int i = 0; i < RecordData::kTests; ++i) {
        const RecordData::Verdict v = r.tests[size_t(i)];
        s[i] = v == RecordData::Verdict::Pass ? QLatin1Char('P')
            : v == RecordData::Verdict::Fail  ? QLatin1Char('F')
                                              : QLatin1Char('-');
    }
    return s;
}

void readVerdicts(const QString &s, RecordData *r)
{
    for (int i = 0; i < RecordData::kTests; ++i) {
        const QChar c = i < s.size() ? s.at(i) : QLatin1Char('-');
        r->tests[size_t(i)] = c == QLatin1Char('P') ? RecordData::Verdict::Pass
            : c == QLatin1Char('F')                 ? RecordData::Verdict::Fail
                                                    : RecordData::Verdict::None;
    }
}

// Owns one connection for one refresh: the driver wants every query gone
// before the connection is removed.
class Connection
{
public:
    explicit Connection(const QString &path)
    {
        static QAtomicInt counter;
        m_name = QStringLiteral("kvx2history-%1").arg(counter.fetchAndAddRelaxed(1));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
    }
    ~Connection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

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
        // A new, empty file (or one holding the upload outbox alone); a file
        // holding anything else is not ours.
        QSqlQuery tables(db);
        if (!exec(tables, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE tbl_name <> 'outbox'"))
            || !tables.next()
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
        for (const RecordInfoField &t : kRecordInfoFields)
            c.summary.*t.field = q.value(col++).toString();
        for (const NameplateColumn &n : kNameplateColumns)
            c.summary.nameplate.*n.field = q.value(col++).toString();
        readVerdicts(q.value(col++).toString(), &c.summary);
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

// Empties a readable cache of everything but the upload outbox, which holds
// what no record file says (what is still to be sent); false when the file
// is not a database that can be changed, which is then removed whole.
bool clearKeepingOutbox(QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!exec(q, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'outbox' AND type = 'table'"))
        || !q.next() || q.value(0).toInt() == 0)
        return false;
    QStringList drop;
    if (!exec(q, QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name <> 'outbox' "
                                "AND name NOT LIKE 'sqlite_%'")))
        return false;
    while (q.next())
        drop << q.value(0).toString();
    for (const QString &name : qAsConst(drop)) {
        QString quoted = name;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        if (!exec(q, QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(quoted))
            && !exec(q, QStringLiteral("DROP VIEW IF EXISTS \"%1\"").arg(quoted)))
            return false;
    }
    return exec(q, QStringLiteral("PRAGMA user_version = 0"));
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
        for (const RecordInfoField &t : kRecordInfoFields)
            insert.addBindValue(r->summary.*t.field);
        for (const NameplateColumn &n : kNameplateColumns)
            insert.addBindValue(r->summary.nameplate.*n.field);
        insert.addBindValue(verdictsText(r->summary));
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

    const QDir dir(m_folder);
    const QStringList files
        = dir.entryList({QStringLiteral("*.kv2")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);

    Connection connection(m_indexPath);
    QSqlDatabase db = connection.db();
    QHash<QString, Cached> cache;
    bool usable = db.open();
    bool createTable = false;
    if (!usable) {
        qCDebug(lcHistory) << "index: cannot open" << m_indexPath << db.lastError().text();
    } else if (!loadCache(db, &cache, &createTable)) {
        // Not a cache this program can use: start again from the files.
        cache.clear();
        if (!clearKeepingOutbox(db)) {
            db.close();
            QFile::remove(m_indexPath + QStringLiteral("-journal"));
            if (QFileInfo::exists(m_indexPath) && !QFile::remove(m_indexPath)) {
                qCDebug(lcHistory) << "index: cannot remove the unusable" << m_indexPath;
                usable = false;
            } else {
                usable = db.open();
            }
        }
        createTable = true;
    }

    QVector<IndexedRecord> records;
    records.reserve(files.size());
    QVector<int> changed;
    const QString folderPrefix = m_folder.endsWith(QLatin1Char('/')) ? m_folder : m_folder + QLatin1Char('/');
    for (const QString &name : files) {
        IndexedRecord r;
        r.fileName = name;
        r.path = folderPrefix + name;
        if (!fileStamp(r.path, &r.size, &r.modified))
            continue; // gone since the folder was listed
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
        if (!unchanged) {
            r.valid = readRecordSummary(r.path, &r.summary, &r.error);
            if (!r.valid)
                qCDebug(lcHistory) << "index: skipping" << r.path << r.error;
            ++m_filesRead;
            changed << records.size();
        }
        records << std::move(r);
    }
    const QStringList removed = cache.keys();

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

int findPreviousRecord(const QVector<IndexedRecord> &records, const RecordData &current, const QString &currentFile)
{
    const QDate date = recordDate(current.date);
    if (!date.isValid())
        return -1;
    const QString poste = current.poste.trimmed();
    const QString transfo = current.numTransfo.trimmed();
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
        if (r.summary.poste.trimmed().compare(poste, Qt::CaseInsensitive) != 0
            || r.summary.numTransfo.trimmed().compare(transfo, Qt::CaseInsensitive) != 0)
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
