#pragma once

#include "analysis/ratioanalysis.h"
#include "records/approval.h"
#include "records/recorddata.h"

#include <QString>

class QIODevice;

/// What a test report shows: the record as its file holds it, the ratio
/// analysis of that record, and the file it comes from with the SHA-256 of
/// the file's bytes, which every page carries.
struct ReportContent
{
    RecordData record;
    RatioAnalysis analysis;
    QString recordFileName; ///< the record file's name, without its folder
    QString sha256Hex; ///< of the record file's bytes, lower-case hex
    /// An engineer's decision on that file, printed in the sign-off block
    /// when it approves or sends the record back; none (or withdrawn): the
    /// block is left to be signed by hand.
    Approval approval;
};

/// Draws the report as an A4 PDF/A-1b document (text and vectors, no
/// pictures) into device, which must be open for writing: the first page
/// holds the identification, the overall verdict and the signatures, the
/// next ones the tests, the ratios, the curves, the range and the comment;
/// every page ends with "page X sur N" and the record file's fingerprint.
/// Returns the number of pages, or 0 with error set when nothing could be
/// drawn. Texts are in the interface's language, numbers in its locale.
int writeTestReport(QIODevice *device, const ReportContent &content, QString *error);

/// The name the form gives check index (0..18), in the interface's language.
QString testName(int index);
