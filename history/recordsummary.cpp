#include "recordsummary.h"

#include "logging.h"
#include "records/recordfile.h"
#include "records/xmlrecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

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

QByteArray fileEnd(QFile &file, qint64 size)
{
    // Our files end with the end tag and a line break; a longer blank tail
    // leads to the full read, which decides.
    const qint64 tail = qMin<qint64>(size, 256);
    return file.seek(size - tail) ? file.read(tail) : QByteArray();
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

bool readRecordSummary(const QString &path, RecordData *rec, QString *error)
{
    QFile file(path);
    // Unbuffered: the head and the end are read once each, straight into
    // their arrays. Opened first and measured on the open file: one look at
    // the path instead of three, which counts over thousands of files.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (!QFileInfo(path).isFile())
            return fail(error, QCoreApplication::translate("xmlreader", "fichier introuvable"));
        return fail(error, QCoreApplication::translate("xmlreader", "lecture impossible (%1)").arg(file.errorString()));
    }
    if (file.size() > xmlrecord::kMaxFileSize)
        return fail(error,
            QCoreApplication::translate("xmlreader", "fichier trop volumineux (plus de %1 Mio)")
                .arg(xmlrecord::kMaxFileSize / (1024 * 1024)));

    // Read until the curves begin, a chunk at a time; the head of a record
    // written by this program is a few kilobytes.
    const qint64 size = file.size();
    QByteArray head;
    int graphAt = -1;
    for (;;) {
        const QByteArray chunk = file.read(recordsummary::kChunkBytes);
        if (file.error() != QFileDevice::NoError)
            return fail(
                error, QCoreApplication::translate("xmlreader", "lecture impossible (%1)").arg(file.errorString()));
        const int searchFrom = qMax(0, head.size() - 6);
        head += chunk;
        const bool wholeFile = chunk.size() < recordsummary::kChunkBytes || file.pos() >= size;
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
            if (!endsWithRootEnd(wholeFile ? head : fileEnd(file, size))) {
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
