#include "recordsummary.h"

#include "logging.h"
#include "records/recordfile.h"
#include "records/xmlrecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QDateTime>
#endif

namespace {

const char kRootEnd[] = "</DaxoKelvorantum>";

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

// Whether end, the last bytes of a file, ends as every record this program
// writes ends: its root's end tag after the last byte that is not white
// space. A file cut short (a copy interrupted, a full disk under another
// program) does not; nor, rarely, a complete file from elsewhere with a
// comment after its root.
bool endsWithRootEnd(const QByteArray &end)
{
    int last = end.size();
    while (last > 0 && QChar::isSpace(uchar(end.at(last - 1))))
        --last;
    const int n = int(sizeof(kRootEnd) - 1);
    return last >= n && end.mid(last - n, n) == kRootEnd;
}

#ifdef Q_OS_UNIX
FileStamp stampOf(const struct stat &st)
{
    FileStamp stamp;
    if (!S_ISREG(st.st_mode))
        return stamp;
    stamp.size = qint64(st.st_size);
    stamp.modified = qint64(st.st_mtim.tv_sec) * 1000 + qint64(st.st_mtim.tv_nsec) / 1000000;
    stamp.changed = qint64(st.st_ctim.tv_sec) * 1000000000 + qint64(st.st_ctim.tv_nsec);
    return stamp;
}

// A record file open for reading, with as few system calls as a listing of
// thousands of files can afford: open, one look at the open file, the reads,
// close (QFile adds three looks at the file on each opening).
class RecordBytes
{
public:
    ~RecordBytes()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool open(const QString &path)
    {
        // Non-blocking: a pipe named like a record must not hang the listing.
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat st;
        if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
            return keepError();
        m_stamp = stampOf(st);
        return true;
    }
    const FileStamp &stamp() const { return m_stamp; }
    bool isFile() const { return m_stamp.isValid(); }
    qint64 size() const { return m_stamp.size; }
    // Up to n bytes from offset; fewer only at the end of the file.
    bool readAt(qint64 offset, qint64 n, QByteArray *out)
    {
        out->resize(int(n));
        qint64 done = 0;
        while (done < n) {
            const ssize_t got = ::pread(m_fd, out->data() + done, size_t(n - done), off_t(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return keepError();
            if (got == 0)
                break;
            done += got;
        }
        out->resize(int(done));
        return true;
    }
    QString errorString() const { return m_error; }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    bool keepError()
    {
        m_error = qt_error_string(errno);
        return false;
    }

    int m_fd = -1;
    FileStamp m_stamp;
    QString m_error;
};
#else
class RecordBytes
{
public:
    bool open(const QString &path)
    {
        m_file.setFileName(path);
        if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return false;
        m_stamp = fileStamp(path);
        return true;
    }
    const FileStamp &stamp() const { return m_stamp; }
    bool isFile() const { return m_stamp.isValid(); }
    qint64 size() const { return m_stamp.size; }
    bool readAt(qint64 offset, qint64 n, QByteArray *out)
    {
        if (!m_file.seek(offset))
            return false;
        *out = m_file.read(n);
        return m_file.error() == QFileDevice::NoError;
    }
    QString errorString() const { return m_file.errorString(); }
    void close() { m_file.close(); }

private:
    QFile m_file;
    FileStamp m_stamp;
};
#endif

QByteArray fileEnd(RecordBytes &file)
{
    // Our files end with the end tag and a line break; a longer blank tail
    // leads to the full read, which decides.
    const qint64 tail = qMin<qint64>(file.size(), 256);
    QByteArray end;
    return file.readAt(file.size() - tail, tail, &end) ? end : QByteArray();
}

// The head read from data: first from its bytes up to the end of the tag
// that opens the curves, where the reader stops anyway (a chunk holds
// kilobytes of points after it, which the reader would otherwise decode and
// scan); when that tag was only text inside a comment or the like, the
// prefix ends too early to tell, and all of data is read.
xmlrecord::Outcome readHead(const QByteArray &data, bool wholeFile, int graphAt, RecordData *summary, QString *error)
{
    const int tagEnd = graphAt < 0 ? -1 : data.indexOf('>', graphAt);
    if (tagEnd >= 0 && tagEnd + 1 < data.size()) {
        const xmlrecord::Outcome outcome
            = xmlrecord::read(data.left(tagEnd + 1), xmlrecord::Scope::Head, false, summary, error);
        if (outcome != xmlrecord::Outcome::NeedMore)
            return outcome;
        *summary = RecordData();
    }
    return xmlrecord::read(data, xmlrecord::Scope::Head, wholeFile, summary, error);
}

} // namespace

Q_LOGGING_CATEGORY(lcHistory, "kvx2.history", KVX2_LOG_LEVEL)

bool readRecordSummary(const QString &path, RecordData *rec, QString *error, FileStamp *stamp)
{
    RecordBytes file;
    if (!file.open(path)) {
        if (!fileStamp(path).isValid())
            return fail(error, QCoreApplication::translate("xmlreader", "fichier introuvable"));
        return fail(error, QCoreApplication::translate("xmlreader", "lecture impossible (%1)").arg(file.errorString()));
    }
    if (!file.isFile())
        return fail(error, QCoreApplication::translate("xmlreader", "fichier introuvable"));
    if (stamp)
        *stamp = file.stamp();
    if (file.size() > xmlrecord::kMaxFileSize)
        return fail(error,
            QCoreApplication::translate("xmlreader", "fichier trop volumineux (plus de %1 Mio)")
                .arg(xmlrecord::kMaxFileSize / (1024 * 1024)));

    // Read until the curves begin, a chunk at a time; the head of a record
    // written by this program is a few kilobytes.
    const qint64 size = file.size();
    QByteArray head;
    QByteArray chunk;
    int graphAt = -1;
    for (;;) {
        if (!file.readAt(head.size(), recordsummary::kChunkBytes, &chunk))
            return fail(
                error, QCoreApplication::translate("xmlreader", "lecture impossible (%1)").arg(file.errorString()));
        const int searchFrom = qMax(0, head.size() - 6);
        head += chunk;
        const bool wholeFile = chunk.size() < recordsummary::kChunkBytes || head.size() >= size;
        if (graphAt < 0)
            graphAt = head.indexOf("<graph", searchFrom);
        if (!wholeFile && graphAt < 0) {
            if (head.size() < recordsummary::kMaxHeadBytes)
                continue;
        }
        RecordData summary;
        switch (readHead(head, wholeFile, graphAt, &summary, error)) {
        case xmlrecord::Outcome::Done:
            // Only a complete file counts as a record: a file cut short in its
            // curves has a perfect head. Its end tells, without reading the
            // curves; a file that does not end as ours do is read whole.
            if (!endsWithRootEnd(wholeFile ? head : fileEnd(file))) {
                qCDebug(lcHistory) << "readRecordSummary(): no root end tag at the end, full read of" << path;
                break;
            }
            *rec = std::move(summary);
            return true;
        case xmlrecord::Outcome::Refused:
            return false;
        case xmlrecord::Outcome::NeedMore:
            if (head.size() < recordsummary::kMaxHeadBytes)
                continue;
            // Not laid out as this program writes records: the full reader
            // decides.
            qCDebug(lcHistory) << "readRecordSummary(): long head, full read of" << path;
            break;
        }
        file.close();
        RecordData full;
        if (!readRecordFile(path, &full, error))
            return false;
        for (auto &c : full.curves)
            c.clear();
        full.comment.clear();
        full.recup.clear();
        *rec = std::move(full);
        return true;
    }
}

#ifdef Q_OS_UNIX
FileStamp fileStampAt(int directory, const char *name)
{
    struct stat st;
    if (::fstatat(directory, name, &st, 0) != 0)
        return FileStamp();
    return stampOf(st);
}
#endif

FileStamp fileStamp(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return FileStamp();
    return stampOf(st);
#else
    const QFileInfo info(path);
    FileStamp stamp;
    if (info.isFile()) {
        stamp.size = info.size();
        stamp.modified = info.lastModified().toMSecsSinceEpoch();
        stamp.changed = info.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
    }
    return stamp;
#endif
}
