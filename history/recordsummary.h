#pragma once

#include "records/recorddata.h"

#include <QString>

/// What the history compares to see that a file changed: its size, its
/// modification time (ms since the epoch, UTC) and its status change time
/// (ns since the epoch), which every write, replacement or restored
/// modification time moves and nobody can set back.
struct FileStamp
{
    qint64 size = -1; ///< -1: no regular file could be looked at
    qint64 modified = 0;
    qint64 changed = 0;

    bool isValid() const { return size >= 0; }
    bool operator==(const FileStamp &o) const
    {
        return size == o.size && modified == o.modified && changed == o.changed;
    }
    bool operator!=(const FileStamp &o) const { return !(*this == o); }
};

/// The stamp of the regular file at path (a symbolic link is followed);
/// invalid when there is none. One system call on Linux: going through
/// QFileInfo's local time would cost more than a listing of thousands of
/// files.
FileStamp fileStamp(const QString &path);

#ifdef Q_OS_UNIX
/// The same for the entry name of the folder open as directory: the folder's
/// path is not walked again for each of its files.
FileStamp fileStampAt(int directory, const char *name);
#endif

/// Reads what the history lists and the ratio analysis needs from a record
/// file: the identification (info), the nameplate values (analyse), the 19
/// verdicts (tests) and the four ratio texts (rapports), with the record
/// reader's head-only mode. It stops where the curves begin (graph), so a
/// record of hundreds of kilobytes costs the few kilobytes of its head;
/// curves, comment and debug text stay empty.
///
/// Every field read agrees with readRecordFile() on the same file. Files are
/// refused as the full reader refuses them as far as the head goes, and a
/// file that does not end with the root's end tag (a file cut short) is read
/// whole, so that it is refused too: a fault inside the curves of a complete
/// file shows only when the record is opened, and a section placed after the
/// curves (never so in a file this program writes) is not read. A head
/// without curves longer than kMaxHeadBytes (not written by this program) is
/// read by the full reader instead.
///
/// stamp, when given, gets the size and modification time of the file read,
/// taken from the open file (so they belong to the bytes read), or stays
/// invalid when path could not be opened or is not a regular file.
bool readRecordSummary(const QString &path, RecordData *rec, QString *error = nullptr, FileStamp *stamp = nullptr);

namespace recordsummary {
constexpr qint64 kChunkBytes = 8 * 1024;
constexpr qint64 kMaxHeadBytes = 1024 * 1024;
} // namespace recordsummary
