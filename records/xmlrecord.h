#pragma once

#include "recorddata.h"

#include <QByteArray>
#include <QString>

/// The record file format (".kv2", root DaxoKelvorantum): its one writer and
/// its one reader, with a head-only mode for the history. Both stream: a
/// record at its bounds (six curves of a million points and the longest debug
/// text) goes to bytes and back without a document tree, whose nodes would
/// take gigabytes.
///
/// The reader treats its input as hostile (records arrive by e-mail): it
/// refuses a DTD internal subset, entities, an element deeper than
/// xmlreader::kMaxDepth, more than xmlreader::kMaxAttributesPerElement
/// attributes on one element, a curve number other than 0 to 5, more than
/// kMaxCurvePoints points in a curve, a coordinate that is not a whole number
/// within kMaxCoordinate, and a text longer than a record holds: whatever
/// opens can be saved again. Lookups go by number, never by position: the
/// first section of each name, the first test, ratio and curve of each number
/// count; elements and attributes it does not know are ignored.
class xmlrecord
{
public:
    /// Marks a test that gave no verdict; other readers ignore it and see res 0.
    static constexpr const char *kNoResultAttribute = "sans_resultat";

    /// The longest line a point can take, and so the bound on the file: the
    /// longest texts with every character escaped, the six curves full, and
    /// the tags around them.
    static constexpr qint64 kMaxPointBytes
        = qint64(sizeof("   <point x=\"\" y=\"\"/>\n") - 1) + 2 * qint64(sizeof("-1000000000") - 1);
    static constexpr qint64 kMaxBytesPerChar = qint64(sizeof("&quot;") - 1);
    static constexpr qint64 kTextFields = 11 + RecordData::kRatios + 4; // identification, ratios, nameplate
    static constexpr qint64 kMaxTagBytes = 16 * 1024;
    static constexpr qint64 kMaxFileSize = kMaxTagBytes
        + qint64(RecordData::kCurves) * RecordData::kMaxCurvePoints * kMaxPointBytes
        + kMaxBytesPerChar
            * (qint64(RecordData::kMaxRecupChars) + RecordData::kMaxCommentChars
                + kTextFields * RecordData::kMaxTextChars);

    /// Why rec cannot be written so that it reads back: a text longer than
    /// its bound, a curve with too many points, a coordinate that is not a
    /// whole number within kMaxCoordinate. Empty when it can.
    static QString boundsError(const RecordData &rec);

    /// The file's bytes (rec within bounds): UTF-8, the declaration, the
    /// document type DaxoXML, then one element per line indented by one space
    /// per level, attributes sorted by name, coordinates as plain integers.
    static QByteArray toXml(const RecordData &rec);

    enum class Scope {
        Whole,
        /// Identification, nameplate values, verdicts and ratio texts: stops
        /// where the curves begin; a section after them is not read.
        Head
    };
    enum class Outcome { Done, NeedMore, Refused };
    /// Reads data into *rec. complete false: data is only the start of a file,
    /// and a document cut short gives NeedMore. Refused leaves *rec as it was
    /// and sets error (when given) to a short reason for the operator.
    static Outcome read(const QByteArray &data, Scope scope, bool complete, RecordData *rec, QString *error);
};
