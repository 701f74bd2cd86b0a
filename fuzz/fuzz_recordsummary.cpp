// Fuzz target for the history's summary reader: any bytes as a ".kv2" file in
// Data/. It must never crash or hang, and on every file the full reader
// accepts it must accept too and read the same identification, nameplate
// values, verdicts and ratio texts. It never reads past the start of the
// curves: it may accept a file the full reader refuses for a fault there, and
// a section that only comes after them (never so in a file this program
// writes) is not compared.

#include "history/recordsummary.h"
#include "records/recordfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>

namespace {

void silence(QtMsgType, const QMessageLogContext &, const QString &)
{ }

// The section tag appears before the curves begin (or there are none).
bool beforeCurves(const QByteArray &input, const char *tag)
{
    const int section = input.indexOf(tag);
    const int curves = input.indexOf("<graph");
    return section >= 0 && (curves < 0 || section < curves);
}

bool sameHead(const RecordData &a, const RecordData &b, const QByteArray &input)
{
    if (beforeCurves(input, "<info")) {
        for (const RecordInfoField &f : kRecordInfoFields) {
            if (a.*f.field != b.*f.field)
                return false;
        }
    }
    if (beforeCurves(input, "<analyse")
        && (a.nameplate.vectorGroup != b.nameplate.vectorGroup || a.nameplate.tapPosition != b.nameplate.tapPosition
            || a.nameplate.tapStep != b.nameplate.tapStep || a.nameplate.uk != b.nameplate.uk))
        return false;
    if (beforeCurves(input, "<tests") && a.tests != b.tests)
        return false;
    return !beforeCurves(input, "<rapports") || a.ratios == b.ratios;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qInstallMessageHandler(silence);
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    static const QString path
        = QDir::temp().filePath(QStringLiteral("kvx2_fuzz_summary_%1.kv2").arg(QCoreApplication::applicationPid()));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(input) != input.size())
            std::abort();
    }

    RecordData summary;
    QString summaryError;
    const bool summaryRead = readRecordSummary(path, &summary, &summaryError);
    if (!summaryRead && summaryError.isEmpty())
        std::abort();

    RecordData full;
    QString fullError;
    if (recordFromXml(input, &full, &fullError) && (!summaryRead || !sameHead(summary, full, input)))
        std::abort();
    QFile::remove(path);
    return 0;
}
