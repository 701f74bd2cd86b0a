#pragma once

#include "recorddata.h"

#include <QByteArray>
#include <QString>

#include <array>

/// A field of a record file's info section: its tag and the RecordData
/// member it fills.
struct RecordInfoField
{
    const char *tag;
    QString RecordData::*field;
};
/// The info section's fields, in file order.
extern const std::array<RecordInfoField, 11> kRecordInfoFields;

/// Writes rec to path all-or-nothing: an existing file is either kept whole or
/// fully replaced. A record beyond the bounds of RecordData is refused before
/// anything is written, so whatever is written opens again. On failure
/// returns false and sets error (when given) to a short reason for the
/// operator.
bool writeRecordFile(const QString &path, const RecordData &rec, QString *error);

/// Reads the record at path into rec. Refuses (false, error set, rec left as
/// it was) a file that cannot be read, is larger than xmlrecord::kMaxFileSize,
/// is not well-formed XML, or that xmlrecord's reader refuses (entities, a DTD
/// internal subset, no DaxoKelvorantum root, a curve or a coordinate it cannot
/// take).
bool readRecordFile(const QString &path, RecordData *rec, QString *error);

/// The bytes writeRecordFile() would write.
QByteArray recordToXml(const RecordData &rec);

/// readRecordFile() on bytes held in memory.
bool recordFromXml(const QByteArray &data, RecordData *rec, QString *error);
