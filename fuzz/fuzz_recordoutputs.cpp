// Fuzz target for what is made from an opened record: any bytes as a ".kv2"
// file; every record the full reader accepts goes through the ratio analysis
// (both ratio bases), the CSV export (both presets, under a French and the C
// locale) and the PDF report, all in memory. None of them may crash or meet
// undefined behaviour; the report must be drawn, and the CSV must hold its
// header row.

#include "analysis/ratioanalysis.h"
#include "export/csvwriter.h"
#include "records/recordfile.h"
#include "report/testreport.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

namespace {

void silence(QtMsgType, const QMessageLogContext &, const QString &)
{ }

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The report lays out text: it needs fonts, so a GUI application (on the
    // offscreen platform unless another one is set).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit, after Qt's own globals are gone, that crashes.
    new QGuiApplication(*argc, *argv);
    qInstallMessageHandler(silence);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    RecordData record;
    QString error;
    if (!recordFromXml(input, &record, &error))
        return 0;

    for (const RatioBasis basis : {RatioBasis::LineVoltages, RatioBasis::Turns}) {
        const RatioAnalysis analysis = analyseRatios(record, basis);
        (void)overallVerdict(record, analysis);
        (void)limitText(analysis);
        (void)problemText(analysis.problem);
        for (const RatioAnalysis::Phase &phase : analysis.phases)
            (void)percentText(phase.deviationPercent);
        for (const QLocale &locale : {QLocale(QLocale::French, QLocale::France), QLocale::c()}) {
            for (const CsvPreset preset : {CsvPreset::LocalSpreadsheet, CsvPreset::Data}) {
                const QByteArray csv = recordToCsv(record, analysis, CsvFormat::forPreset(preset, locale));
                if (!csv.contains('\n'))
                    std::abort();
            }
        }
    }

    ReportContent content;
    content.record = record;
    content.analysis = analyseRatios(record, RatioBasis::LineVoltages);
    content.recordFileName = QStringLiteral("fuzz.kv2");
    content.sha256Hex = QString::fromLatin1(QCryptographicHash::hash(input, QCryptographicHash::Sha256).toHex());
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    const int pages = writeTestReport(&pdf, content, &error);
    if (pages < 1 || !pdf.data().startsWith("%PDF-"))
        std::abort();
    return 0;
}
