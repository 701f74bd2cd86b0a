/*
 * Reads and writes whole record files as XML, wrapping the xmlrecord serializer and reader with
 * file-level checks. Writing checks the record's bounds and then the serialized size, then hands
 * the bytes to saveFileAtomically. Reading checks existence, kind and size before opening the
 * file. It then passes the bytes to recordFromXml, which also serves as the entry point for data
 * already in memory.
 */
#include "recordfile.h"

#include "logging.h"
#include "savefile.h"
#include "xmlrecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

// Order is file order. The parser finds a tag's member by scanning this table, and the table's
// size sets how many info fields it tracks.
const std::array<RecordInfoField, 11> kRecordInfoFields = {{
    {"releveur", &RecordData::releveur},
    {"date", &RecordData::date},
    {"poste", &RecordData::poste},
    {"code_gdo", &RecordData::codeGdo},
    {"num_transfo", &RecordData::numTransfo},
    {"puissance", &RecordData::puissance},
    {"fabricant", &RecordData::fabricant},
    {"tension_ht1", &RecordData::tensionHt1},
    {"fusible", &RecordData::fusible},
    {"tension_bt", &RecordData::tensionBt},
    {"gamme_mesure", &RecordData::gamme},
}};

namespace {

// Always returns false so callers can return its result. A null error just skips the message.
bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool writeRecordFile(const QString &path, const RecordData &rec, QString *error)
{
    // Nothing is written that the reader would refuse.
    const QString refused = xmlrecord::boundsError(rec);
    if (!refused.isEmpty()) {
        qCDebug(lcRecords) << "writeRecordFile(): refused:" << refused;
        return fail(error, refused);
    }
    const QByteArray bytes = xmlrecord::toXml(rec);
    // The reader refuses any input over kMaxFileSize, so a record that fits RecordData but
    // serializes larger is refused here as well.
    if (bytes.size() > xmlrecord::kMaxFileSize) {
        qCWarning(lcRecords) << "writeRecordFile():" << bytes.size() << "bytes, over the reader's bound";
        return fail(error,
            QCoreApplication::translate("xmlrecord", "enregistrement trop volumineux (plus de %1 Mio)")
                .arg(xmlrecord::kMaxFileSize / (1024 * 1024)));
    }
    return saveFileAtomically(path, bytes, error);
}

QByteArray recordToXml(const RecordData &rec)
{
    return xmlrecord::toXml(rec);
}

bool readRecordFile(const QString &path, RecordData *rec, QString *error)
{
    const QFileInfo info(path);
    if (!info.exists())
        return fail(error, QCoreApplication::translate("xmlreader", "fichier introuvable"));
    if (!info.isFile())
        return fail(error, QCoreApplication::translate("xmlreader", "ce n'est pas un fichier"));
    if (info.size() > xmlrecord::kMaxFileSize)
        return fail(error,
            QCoreApplication::translate("xmlreader", "fichier trop volumineux (plus de %1 Mio)")
                .arg(xmlrecord::kMaxFileSize / (1024 * 1024)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QCoreApplication::translate("xmlreader", "lecture impossible (%1)").arg(file.errorString()));
    // One byte more than allowed tells a file that grew since it was measured.
    const QByteArray data = file.read(qMin(file.size(), xmlrecord::kMaxFileSize) + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(error, QCoreApplication::translate("xmlreader", "lecture impossible (%1)").arg(file.errorString()));
    file.close();
    return recordFromXml(data, rec, error);
}

bool recordFromXml(const QByteArray &data, RecordData *rec, QString *error)
{
    // Only Done counts as success. Passing true marks the bytes as complete, so a cut-off document
    // is refused instead of waiting for more.
    return xmlrecord::read(data, xmlrecord::Scope::Whole, true, rec, error) == xmlrecord::Outcome::Done;
}
