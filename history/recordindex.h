#pragma once

#include "analysis/ratioanalysis.h"
#include "records/recorddata.h"
#include "recordsummary.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

/// One record file of the folder as the history knows it.
struct IndexedRecord
{
    QString path; ///< absolute path of the file
    QString fileName; ///< its name in the folder
    qint64 size = 0;
    qint64 modified = 0; ///< modification time, ms since the epoch (UTC)
    /// Status change time, ns since the epoch: moves with every write or
    /// replacement of the file, whatever its modification time says.
    qint64 changed = 0;
    /// size, modified and changed as one stamp, as the listing compares them.
    FileStamp stamp() const
    {
        FileStamp s;
        s.size = size;
        s.modified = modified;
        s.changed = changed;
        return s;
    }
    void setStamp(const FileStamp &s)
    {
        size = s.size;
        modified = s.modified;
        changed = s.changed;
    }
    /// False when the file could not be read as a record: it is not listed,
    /// error says why.
    bool valid = false;
    QString error;
    /// What readRecordSummary() read: identification, nameplate values,
    /// verdicts and ratio texts; no curves, comment or debug text.
    RecordData summary;

    /// The record's date ("dd/MM/yyyy" in the file); invalid when unreadable.
    QDate date() const;
};

/// The overall verdict the history shows for a record, the same as the
/// report's: Fail when any of the 19 tests or the ratio analysis on basis
/// fails; Pass when all 19 and the ratio analysis pass; otherwise None
/// ("Non évalué": a test without verdict, or ratios that cannot be judged).
RecordData::Verdict overallVerdict(const RecordData &summary, RatioBasis basis);

/// The list of the record files of one folder, kept fast by an SQLite cache
/// beside them (kFileName, never a ".kv2" name).
///
/// Each refresh() lists the folder (name, size, modification time), reads only
/// the files that are new or changed since the cache saw them and forgets the
/// removed ones, all in one transaction. The files are the truth and are only
/// ever read. The cache is rebuilt from scratch, without a word to the
/// operator, when it is missing, unreadable, corrupt or of another schema
/// version; when it cannot be written at all (a read-only folder) the listing
/// is made from the files in memory.
class RecordIndex
{
public:
    static constexpr int kSchemaVersion = 3;
    static const char *const kFileName;

    explicit RecordIndex(const QString &folder);

    /// Every ".kv2" file of the folder, in no particular order, readable or not.
    QVector<IndexedRecord> refresh();

    QString indexPath() const { return m_indexPath; }
    /// How many files the last refresh() read (new or changed ones).
    int filesRead() const { return m_filesRead; }
    /// Whether the last refresh() left the cache up to date on disk.
    bool cacheWritten() const { return m_cacheWritten; }

    /// The SHA-256 of each of records' files (lower-case hex of the whole
    /// file: the record's key on the fleet's server too), by path; a file
    /// that cannot be read has none. Kept in the index's file once computed
    /// (table record_hashes, by file name, size and modification time), so
    /// only a new or changed file is read; without a usable index (none
    /// refreshed yet, or not writable) every file is read.
    QHash<QString, QString> hashes(const QVector<IndexedRecord> &records);
    /// How many files the last hashes() read.
    int filesHashed() const { return m_filesHashed; }

private:
    QString m_folder;
    QString m_indexPath;
    int m_filesRead = 0;
    bool m_cacheWritten = false;
    int m_filesHashed = 0;
};

/// The record the shown one (current, opened from currentFile, which may be
/// empty) follows: among records, those of the same substation and
/// transformer (poste and num_transfo, trimmed, case-insensitive) dated
/// strictly before current's date, or on the same date with an earlier
/// modification time than currentFile's (any, when there is no file), never
/// currentFile itself; the latest of them by date, then modification time.
/// -1 when there is none or current's date is unreadable.
int findPreviousRecord(const QVector<IndexedRecord> &records, const RecordData &current, const QString &currentFile);

/// The earlier record of the shown one's transformer, read whole.
struct PreviousRecord
{
    enum Status {
        None, ///< there is none in the folder
        Found, ///< record holds it
        Unreadable, ///< it is listed but cannot be read now; error says why
    };
    Status status = None;
    QString path;
    RecordData record;
    QString error;
};

/// Brings the index of folder up to date and reads the record found by
/// findPreviousRecord().
PreviousRecord lookUpPreviousRecord(const QString &folder, const RecordData &current, const QString &currentFile);
