#pragma once

#include "records/recorddata.h"

#include <QString>

/// Reads what the history lists and the ratio analysis needs from a record
/// file: the identification (info), the nameplate values (analyse), the 19
/// verdicts (tests) and the four ratio texts (rapports). It stops where the
/// curves begin (graph), so a record of hundreds of kilobytes costs the few
/// kilobytes of its head; curves, comment and debug text stay empty.
///
/// Every field read agrees with readRecordFile() on the same file. Files are
/// refused as the full reader refuses them (too large, not a record, a DTD
/// internal subset or entity declarations, an entity reference, too deep or
/// too many attributes on one element), as far as the head goes: a fault
/// after the start of the curves shows only when the record is opened, and a
/// section placed after the curves (never so in a file this program writes)
/// is not read. A head without curves longer than kMaxHeadBytes (not written
/// by this program) is read by the full reader instead.
bool readRecordSummary(const QString &path, RecordData *rec, QString *error = nullptr);

namespace recordsummary {
constexpr qint64 kChunkBytes = 8 * 1024;
constexpr qint64 kMaxHeadBytes = 1024 * 1024;
} // namespace recordsummary
