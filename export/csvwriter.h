#pragma once

#include "analysis/ratioanalysis.h"
#include "records/recorddata.h"

#include <QByteArray>
#include <QChar>
#include <QLocale>
#include <QString>

/// The two ways a record can be written as CSV.
enum class CsvPreset {
    /// For the spreadsheet of this computer: the interface locale's decimal
    /// mark and short dates, ";" between fields when the decimal mark is ",",
    /// UTF-8 with a byte order mark, texts guarded against formulas.
    LocalSpreadsheet,
    /// For scripts and other programs: RFC 4180 (",", CRLF), "." as decimal
    /// mark, ISO 8601 dates, UTF-8 without byte order mark, texts kept exactly.
    Data,
};

/// Everything that differs between the presets.
struct CsvFormat
{
    CsvPreset preset = CsvPreset::Data;
    QChar separator = QLatin1Char(',');
    QChar decimalMark = QLatin1Char('.');
    bool byteOrderMark = false;
    /// A free text starting with = + - @ (or a tab or CR) gets a leading
    /// apostrophe, so that a spreadsheet never takes it for a formula.
    bool guardFormulas = false;
    /// Dates as yyyy-MM-dd; otherwise as dateLocale writes them (short format,
    /// four-digit year).
    bool isoDates = true;
    QLocale dateLocale = QLocale::c();

    /// The format of preset; LocalSpreadsheet takes its marks from locale.
    static CsvFormat forPreset(CsvPreset preset, const QLocale &locale = QLocale());
};

/// The name of preset as the file's "export;preset" row writes it
/// ("tableur" or "donnees").
QString csvPresetName(CsvPreset preset);

/// The whole file: one header row, then one row per value of the record and
/// of its analysis, then one row per curve point (see export/README.md).
QByteArray recordToCsv(const RecordData &record, const RatioAnalysis &analysis, const CsvFormat &format);

/// Writes bytes to path all-or-nothing: an existing file is either kept whole
/// or fully replaced. On failure returns false and sets error (when given) to
/// a short reason for the operator.
bool writeCsvFile(const QString &path, const QByteArray &bytes, QString *error);
