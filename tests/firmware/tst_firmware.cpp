// The firmware update: the image's pages, the boot loader's answers, and whole
// updates through a real QSerialPort against the simulator's boot loader (or,
// where the simulator has no such fault, a scripted boot loader on a pty).

#include "firmware/bootloaderengine.h"
#include "firmware/firmwaredialog.h"
#include "firmware/firmwareimage.h"
#include "support/firmwarerig.h"
#include "support/pty.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QtTest>

namespace {

/// The fill command's text of one page, built byte by byte.
QByteArray expectedPageText(const QByteArray &page512)
{
    // Each byte becomes two upper-case hex digits, followed by the low byte of the byte sum. For
    // example, bytes 01 FF give "01FF" and then "00", because 0x100 & 0xFF is 0. A full 512-byte
    // page therefore gives 1026 characters.
    QByteArray text;
    int sum = 0;
    for (char c : page512) {
        // The quint8 casts make bytes above 0x7F print as 80..FF instead of negative numbers.
        // rightJustified pads a one-digit value such as "A" to "0A".
        text += QByteArray::number(quint8(c), 16).rightJustified(2, '0').toUpper();
        sum += quint8(c);
    }
    // The int sum cannot overflow: at most 512 × 255 = 130560. Only the low byte is kept, and only
    // here.
    return text + QByteArray::number(sum & 0xFF, 16).rightJustified(2, '0').toUpper();
}

// Returns the first top-level QProgressDialog, or null. This lets the tests inspect the dialog's
// progress window without reaching into the dialog.
QProgressDialog *progressWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (auto *p = qobject_cast<QProgressDialog *>(w))
            return p;
    }
    return nullptr;
}

/// A boot loader played by the test on the master side of a raw pty, for the
/// faults the simulator does not make. answer() gives the lines for each
/// command; they go out after delayMs. A command that arrives while an answer
/// is still to come is counted in overtaken.
class ScriptedBootLoader : public QObject
{
public:
    // Called once per complete command, with its CR removed. An empty list, or no function at all,
    // means that command gets no reply.
    std::function<QList<QByteArray>(const QByteArray &command)> answer;
    int delayMs = 2;
    QList<QByteArray> commands;
    // Counts commands that arrive while an earlier answer is still scheduled, meaning the engine
    // did not wait for that answer.
    int overtaken = 0;
    // Stays empty when the pty could not be opened, which the tests check before going on.
    QString device;

    ScriptedBootLoader()
    {
        if (m_pty.device.isEmpty())
            return;
        device = m_pty.device;
        m_notifier = new QSocketNotifier(m_pty.master, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { onReadable(); });
    }
    ~ScriptedBootLoader() override { delete m_notifier; }

    void send(const QByteArray &bytes) { m_pty.send(bytes); }

private:
    // Bytes gather in m_line until a CR ends a command. Only CR splits commands, so an LF would be
    // kept in the next command. A failed read returns -1 and the loop does not run.
    void onReadable()
    {
        char buf[2048];
        const ssize_t n = ::read(m_pty.master, buf, sizeof buf);
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] != '\r') {
                m_line += buf[i];
                continue;
            }
            // Recorded before the answer is looked up, so commands that get no reply are still
            // listed.
            commands << m_line;
            if (m_pending > 0)
                ++overtaken;
            const QList<QByteArray> lines = answer ? answer(m_line) : QList<QByteArray>();
            m_line.clear();
            if (lines.isEmpty())
                continue;
            // m_pending rises when an answer is scheduled and falls only after its lines are sent.
            // The overtaken check above relies on this window.
            ++m_pending;
            // lines is captured by value, so clearing m_line afterwards does not touch the reply.
            QTimer::singleShot(delayMs, this, [this, lines] {
                for (const QByteArray &l : lines)
                    send(l);
                --m_pending;
            });
        }
    }

    Pty m_pty;
    QSocketNotifier *m_notifier = nullptr;
    QByteArray m_line;
    int m_pending = 0;
};

/// The answers of a boot loader that takes everything.
QList<QByteArray> willingAnswer(const QByteArray &command)
{
    // RESET gets two lines, a shown-only TITRE line and then BOOT. The page reply echoes
    // command.mid(10): "DAXOBOOTP 000A" gives "PAGE 000A ok ". The fill reply echoes the command's
    // last two characters, its checksum.
    if (command == "RESET 00")
        return {"TITRE DAXO bootloader \r", "BOOT pret \r"};
    if (command.startsWith("DAXOBOOTP"))
        return {"PAGE " + command.mid(10) + " ok \r"};
    if (command.startsWith("DAXOBOOTF"))
        return {"FILL ok " + command.right(2) + " \r"};
    if (command == "DAXOBOOTW")
        return {"WRITE ok \r"};
    if (command == "DAXOBOOTQ 00")
        return {"-------------START-------------- \r"};
    // Any other command, for example DAXOBOOTB, gets no answer.
    return {};
}

// Filled by collectFirmwareDebug only while that handler is installed. Cleared by each test that
// reads it.
QStringList firmwareDebugLines;

void collectFirmwareDebug(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    // Only the category is checked, not the message type. Messages of other categories are dropped
    // while the handler is installed.
    if (context.category && QLatin1String(context.category) == QLatin1String("kvx2.firmware"))
        firmwareDebugLines << text;
}

} // namespace

class TestFirmware : public QObject
{
    Q_OBJECT

private slots:
    void imagePages_data();
    void imagePages();
    void imageRefusals_data();
    void imageRefusals();
    void answerTable_data();
    void answerTable();
    void lineAssembly_data();
    void lineAssembly();

    void updateFlashesImage_data();
    void updateFlashesImage();
    void droppedAnswerIsRetried_data();
    void droppedAnswerIsRetried();
    void silentBootLoaderStopsBeforeStart();
    void failureNamesTheFailedPage_data();
    void failureNamesTheFailedPage();
    void unansweredResetIsReported();
    void refusedImageSendsNothing_data();
    void refusedImageSendsNothing();
    void staleAnswerDoesNotEndNextWait();
    void refusedFillIsSentAgain();
    void manualControls();
};

// lastPage is size / 512 and pageCount is one more. For example, 512 gives pages 0 and 1, where
// page 1 is fill only, and 1537 gives four pages.
void TestFirmware::imagePages_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("100 bytes: one page") << 100;
    QTest::newRow("one full page and a page of fill") << 512;
    QTest::newRow("1024 bytes") << 1024;
    QTest::newRow("odd size") << 1537;
    QTest::newRow("largest that fits: last page is 511") << int(FirmwareImage::kMaxBytes);
}

void TestFirmware::imagePages()
{
    QFETCH(int, size);
    const QByteArray bytes = sampleImage(size);
    const FirmwareImage image = FirmwareImage::fromBytes(bytes);
    QVERIFY(image.isValid());
    // An exact multiple of 512 still gets an extra page after the data.
    QCOMPARE(image.lastPage(), size / 512);
    QCOMPARE(image.pageCount(), size / 512 + 1);
    QVERIFY(image.pageCount() <= FirmwareImage::kMaxPages);
    // flashed() gives the expected flash contents with fill, so each page's fill command text can
    // be built here independently of FirmwareImage.
    const QByteArray all = flashed(bytes);
    for (int p = 0; p < image.pageCount(); ++p)
        QCOMPARE(image.page(p), expectedPageText(all.mid(p * 512, 512)));
}

// 512 × 512 bytes is refused as TooLarge. The size -1 row is the missing-file case and expects
// Unreadable.
void TestFirmware::imageRefusals_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("error");
    QTest::newRow("empty") << qint64(0) << int(FirmwareImage::Error::Empty);
    QTest::newRow("512 full pages") << qint64(512 * 512) << int(FirmwareImage::Error::TooLarge);
    QTest::newRow("missing file") << qint64(-1) << int(FirmwareImage::Error::Unreadable);
}

void TestFirmware::imageRefusals()
{
    QFETCH(qint64, size);
    QFETCH(int, error);
    QTemporaryDir dir;
    const QString path = writeImage(dir, int(size));
    // writeImage must give a path even for the missing-file row, so that load() sees a path it
    // cannot read.
    QVERIFY(!path.isEmpty());
    const FirmwareImage image = FirmwareImage::load(path);
    QVERIFY(!image.isValid());
    QCOMPARE(int(image.error()), error);
    // A refused image reports no pages at all.
    QCOMPARE(image.pageCount(), 0);
    // Only the unreadable case is required to carry an error string.
    if (size < 0)
        QVERIFY(!image.errorString().isEmpty());
}

// By this table, a keyword must start the line as a whole word and in any case. "BOOTING", a
// leading blank and a leading LF all give None. TITRE is Shown but is not an answer. The crc and
// Write rows containing "erreur" are refusals, while "CRC 12" is not.
void TestFirmware::answerTable_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("refusal");
    const int none = int(BootloaderEngine::Answer::None);
    const int shown = int(BootloaderEngine::Answer::Shown);
    const int answer = int(BootloaderEngine::Answer::Answer);
    QTest::newRow("FILL") << "FILL ok 7F " << answer << false;
    QTest::newRow("PAGE") << "PAGE 000A ok " << answer << false;
    QTest::newRow("WRITE") << "WRITE 000A ok " << answer << false;
    QTest::newRow("BOOT alone") << "BOOT" << answer << false;
    QTest::newRow("crc") << "crc erreur 12 34 " << answer << true;
    QTest::newRow("CRC upper case") << "CRC 12" << answer << false;
    QTest::newRow("Write mixed case") << "Write 0003 erreur vide " << answer << true;
    QTest::newRow("start banner") << "-------------START-------------- " << answer << false;
    QTest::newRow("TITRE is shown only") << "TITRE DAXO bootloader KVX2 V1.2 " << shown << false;
    QTest::newRow("titre lower case") << "titre x" << shown << false;
    QTest::newRow("line feed before the keyword") << "\nPAGE 0001 ok " << none << false;
    QTest::newRow("leading blank") << " BOOT pret " << none << false;
    QTest::newRow("keyword as a prefix") << "BOOTING" << none << false;
    QTest::newRow("firmware line") << "Conf: Stack_Used 412 " << none << false;
    QTest::newRow("empty") << "" << none << false;
}

void TestFirmware::answerTable()
{
    QFETCH(QString, line);
    QFETCH(int, kind);
    QFETCH(bool, refusal);
    QCOMPARE(int(BootloaderEngine::classify(line)), kind);
    // isRefusal is only checked on lines that classify as answers.
    if (kind == int(BootloaderEngine::Answer::Answer))
        QCOMPARE(BootloaderEngine::isRefusal(line), refusal);
}

void TestFirmware::lineAssembly_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<bool>("answered");
    // The explicit lengths 14 and 9 keep the embedded NUL bytes in the chunks. The expected
    // journal shows them dropped, and the BOOT line is joined across both chunks.
    QTest::newRow("NUL before the BOOT line")
        << QList<QByteArray> {QByteArray("\0\0TITRE x \r\0BO", 14), QByteArray("OT pret \r", 9)}
        << QStringList {"TITRE x ", "BOOT pret "} << true;
    QTest::newRow("TITRE alone does not answer")
        << QList<QByteArray> {"TITRE DAXO \r"} << QStringList {"TITRE DAXO "} << false;
    QTest::newRow("answer without its CR yet") << QList<QByteArray> {"PAGE 0000 ok "} << QStringList {} << false;
    // The LF after a CR stays at the start of the next line. That line is then classified None, so
    // no answer is seen.
    QTest::newRow("CR LF: the LF starts the next line")
        << QList<QByteArray> {"junk\r\n", "PAGE 0000 ok \r"} << QStringList {"junk", "\nPAGE 0000 ok "} << false;
}

void TestFirmware::lineAssembly()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QStringList, journal);
    QFETCH(bool, answered);
    // The port is never opened. feed() is exercised directly, and only the parsing is tested.
    QSerialPort port;
    BootloaderEngine engine(&port);
    QStringList heard;
    connect(&engine, &BootloaderEngine::journal, [&heard](const QString &l) { heard << l; });
    for (const QByteArray &c : chunks)
        engine.feed(c);
    QCOMPARE(heard, journal);
    QCOMPARE(engine.answerReceived(), answered);
}

void TestFirmware::updateFlashesImage_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("100 bytes") << 100;
    QTest::newRow("1024 bytes") << 1024;
    QTest::newRow("odd size") << 1537;
    QTest::newRow("32 KiB") << 32768;
}

void TestFirmware::updateFlashesImage()
{
    QFETCH(int, size);
    FirmwareRig rig(size);
    QVERIFY(rig.ready());
    firmwareDebugLines.clear();
    // Turns on kvx2.firmware debug output so that the RTS/DTR messages reach collectFirmwareDebug.
    QLoggingCategory::setFilterRules(QStringLiteral("kvx2.firmware.debug=true"));
    qInstallMessageHandler(collectFirmwareDebug);

    FirmwareDialog dialog(&rig.port, &rig.ui);
    QList<bool> updating;
    // True only if the progress window was already visible when the dialog took the port, before
    // the instrument logged the RESET command.
    bool progressUpBeforeReset = false;
    connect(&dialog, &FirmwareDialog::updatingChanged, [&](bool on) {
        updating << on;
        if (on)
            progressUpBeforeReset = progressWindow() && progressWindow()->isVisible()
                && !rig.instrument.log().contains(QLatin1String("< RESET 00"));
    });
    // The progress window counts written pages: its end is reached with the
    // last one, not before. (Queued like the dialog's own update, so seen after it.)
    QStringList progressSeen;
    // The dialog is the context and the connection is queued. Each call therefore runs after the
    // dialog has updated its progress for that page. A mismatch is recorded: maximum must be last
    // + 1, value must not pass page + 1, and value may equal maximum only on the last page.
    connect(
        &dialog.engine(), &BootloaderEngine::pageWritten, &dialog,
        [&](int page, int last) {
            const QProgressDialog *p = progressWindow();
            if (!p || p->maximum() != last + 1 || p->value() > page + 1
                || (p->value() == p->maximum()) != (page == last))
                progressSeen << QStringLiteral("page %1: %2 of %3")
                                    .arg(page)
                                    .arg(p ? p->value() : -1)
                                    .arg(p ? p->maximum() : -1);
        },
        Qt::QueuedConnection);

    const BootloaderEngine::Result result = dialog.run(rig.imagePath);
    // The handler and filter rules are reset before any QCOMPARE. A failing compare returns from
    // the test and would otherwise leave them active for later tests.
    qInstallMessageHandler(nullptr);
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(int(result.outcome), int(BootloaderEngine::Outcome::Done));
    QCOMPARE(rig.flash(), flashed(rig.image));

    // The owner of the port is told exactly around the sequence.
    QCOMPARE(updating, (QList<bool> {true, false}));
    QVERIFY(progressUpBeforeReset);
    QCOMPARE(progressSeen, QStringList());
    QVERIFY(!progressWindow());
    // rig.ui records each message box as "kind|..." text. A successful update shows exactly one,
    // of kind information.
    QCOMPARE(rig.ui.shown.size(), 1);
    QVERIFY2(rig.ui.shown.first().startsWith(QLatin1String("information|")), qPrintable(rig.ui.shown.first()));

    // A pseudo-terminal has no modem lines: said once per level change, and the update went on.
    QVERIFY(firmwareDebugLines.filter(QStringLiteral("RTS/DTR")).size() >= 2);

    const QStringList commands = rig.instrument.commands();
    QCOMPARE(commands.first(), QStringLiteral("RESET 00"));
    QCOMPARE(commands.last(), QStringLiteral("DAXOBOOTQ 00"));
    // One RESET, three commands per page, and the final DAXOBOOTQ. For example, 1537 bytes gives 4
    // pages and 2 + 12 = 14 commands.
    QCOMPARE(commands.size(), 2 + 3 * (size / 512 + 1));
    const QByteArray all = flashed(rig.image);
    const int last = size / 512;
    // Page p's commands sit at indices 1 + 3p, 2 + 3p and 3 + 3p. For 1024 bytes, last is 2, so
    // indices 7 to 9 are P 0002, F and W, and index 10 is DAXOBOOTQ.
    QCOMPARE(commands.at(1 + 3 * last), QString::asprintf("DAXOBOOTP %04X", last));
    QCOMPARE(commands.at(2 + 3 * last), QString::fromLatin1("DAXOBOOTF " + expectedPageText(all.mid(last * 512))));
    QCOMPARE(commands.at(3 + 3 * last), QStringLiteral("DAXOBOOTW"));
    // Page numbers are sent as four upper-case hex digits, so page 10 is 000A.
    if (size == 32768)
        QCOMPARE(commands.at(1 + 3 * 10), QStringLiteral("DAXOBOOTP 000A"));
    if (size % 512 == 0) {
        // A page of fill bytes only: 00 01 ... FF twice, whose sum is 00.
        QByteArray fill;
        // Twice the sum 0..255 is 65280, which is 0xFF00, so the checksum byte is 00.
        for (int i = 0; i < 512; ++i)
            fill += QByteArray::number(i % 256, 16).rightJustified(2, '0').toUpper();
        QCOMPARE(commands.at(2 + 3 * last), QString::fromLatin1("DAXOBOOTF " + fill + "00"));
    }
}

void TestFirmware::droppedAnswerIsRetried_data()
{
    // Page 1 is selected by command 5, filled by 6, written by 7. page1: what
    // it took: P(age), F(ill) and W(rite) commands for page 1, in order.
    QTest::addColumn<int>("dropped");
    // The image is 1500 bytes, so pages 0 to 2. Commands are counted from 1 here: RESET is command
    // 1, page 0 takes 2 to 4, and page 1 takes 5 to 7.
    QTest::addColumn<QString>("page1");
    QTest::newRow("fill: sent again") << 6 << "PFFW";
    // The write went through and emptied the page buffer: a second write
    // alone would be refused, so the page is selected and filled anew.
    QTest::newRow("write: the page again") << 7 << "PFWPFW";
}

void TestFirmware::droppedAnswerIsRetried()
{
    QFETCH(int, dropped);
    QFETCH(QString, page1);
    // The dropped column goes to the simulator as --drop-answer.
    FirmwareRig rig(1500, {"--drop-answer", QString::number(dropped)});
    QVERIFY(rig.ready());
    FirmwareDialog dialog(&rig.port, &rig.ui);

    QCOMPARE(int(dialog.run(rig.imagePath).outcome), int(BootloaderEngine::Outcome::Done));
    QCOMPARE(rig.flash(), flashed(rig.image));
    QStringList expected;
    // Each letter of page1 becomes the command expected at that step, using the engine's own fill
    // text for page 1.
    for (QChar step : page1)
        expected << (step == 'P' ? QStringLiteral("DAXOBOOTP 0001")
                : step == 'F'    ? QString::fromLatin1(BootloaderEngine::fillCommand(dialog.image().page(1)))
                                 : QStringLiteral("DAXOBOOTW"));
    const QStringList commands = rig.instrument.commands();
    // Page 1's commands start at index 4, after RESET and page 0's three. In total there are two
    // fixed commands, three each for pages 0 and 2, and whatever page 1 took.
    QCOMPARE(commands.mid(4, page1.size()), expected);
    QCOMPARE(commands.size(), 2 + 3 * 2 + page1.size());
    QCOMPARE(commands.last(), QStringLiteral("DAXOBOOTQ 00"));
}

void TestFirmware::silentBootLoaderStopsBeforeStart()
{
    // 5 × 512 + 10 bytes gives pages 0 to 5. The boot loader stops answering from page 3.
    FirmwareRig rig(5 * 512 + 10, {"--boot-silent-from", "3"});
    QVERIFY(rig.ready());
    FirmwareDialog dialog(&rig.port, &rig.ui);
    QList<bool> updating;
    connect(&dialog, &FirmwareDialog::updatingChanged, [&](bool on) { updating << on; });

    const BootloaderEngine::Result result = dialog.run(rig.imagePath);
    QCOMPARE(int(result.outcome), int(BootloaderEngine::Outcome::PageFailed));
    QCOMPARE(result.page, 3);
    const QStringList commands = rig.instrument.commands();
    // Page 3's selection is sent once and then kRetries more times before the engine gives up. No
    // later page and no start command follow.
    QCOMPARE(commands.filter(QStringLiteral("DAXOBOOTP 0003")).size(), 1 + BootloaderEngine::kRetries);
    QVERIFY(!commands.contains(QStringLiteral("DAXOBOOTQ 00")));
    QVERIFY(!commands.contains(QStringLiteral("DAXOBOOTP 0004")));
    // Only pages 0 to 2, 1536 bytes, reach the flash.
    QCOMPARE(rig.flash(), flashed(rig.image).left(3 * 512));
    QCOMPARE(updating, (QList<bool> {true, false}));
    QCOMPARE(rig.ui.shown.size(), 1);
    QVERIFY(rig.ui.shown.first().startsWith(QLatin1String("critical|")));
    // The critical message names the failed page.
    QVERIFY2(rig.ui.shown.first().contains(QLatin1String("page 3"))
            && rig.ui.shown.first().contains(QLatin1String("boot loader")),
        qPrintable(rig.ui.shown.first()));

    // It can be run again: "RESET 00" restarts the boot loader.
    Simulator healthy({"--flash-file", rig.flashPath});
    QSerialPort port2;
    QVERIFY(openBootPort(port2, healthy.device()));
    FirmwareDialog again(&port2, &rig.ui);
    QCOMPARE(int(again.run(rig.imagePath).outcome), int(BootloaderEngine::Outcome::Done));
    QCOMPARE(rig.flash(), flashed(rig.image));
}

void TestFirmware::failureNamesTheFailedPage_data()
{
    // The image has pages 0 to 5. cut: the port closes when that page starts,
    // or ("exit") while the new firmware's start is awaited.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("cut");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("says");
    QTest::addColumn<int>("pagesInFlash");
    const int failed = int(BootloaderEngine::Outcome::PageFailed);
    const int lost = int(BootloaderEngine::Outcome::LinkLost);
    QTest::newRow("silent from page 3") << QStringList {"--boot-silent-from", "3"} << QString() << failed
                                        << "echoue a la page 3 (pages 0 a 5)" << 3;
    QTest::newRow("silent from page 0") << QStringList {"--boot-silent-from", "0"} << QString() << failed
                                        << "echoue a la page 0 (pages 0 a 5)" << 0;
    QTest::newRow("silent at the last page")
        << QStringList {"--boot-silent-from", "5"} << QString() << failed << "echoue a la page 5 (pages 0 a 5)" << 5;
    QTest::newRow("link lost at page 2") << QStringList() << "2" << lost << "perdue a la page 2 (pages 0 a 5)" << 2;
    QTest::newRow("link lost after the last page")
        << QStringList() << "exit" << lost << "Toutes les pages ont ete ecrites, mais la liaison" << 6;
}

void TestFirmware::failureNamesTheFailedPage()
{
    QFETCH(QStringList, args);
    QFETCH(QString, cut);
    QFETCH(int, outcome);
    QFETCH(QString, says);
    QFETCH(int, pagesInFlash);
    FirmwareRig rig(5 * 512 + 10, args);
    QVERIFY(rig.ready());
    FirmwareDialog dialog(&rig.port, &rig.ui);
    // Closing the port from inside the engine's own pageStarted signal cuts the link exactly at
    // that page.
    connect(&dialog.engine(), &BootloaderEngine::pageStarted, [&](int page) {
        if (QString::number(page) == cut)
            rig.port.close();
    });
    // The "starting..." step is where the "exit" rows cut the link, after the last page was
    // written.
    connect(&dialog.engine(), &BootloaderEngine::stepShown, [&](const QString &step) {
        if (step == QLatin1String("starting...") && cut == QLatin1String("exit"))
            rig.port.close();
    });

    const BootloaderEngine::Result result = dialog.run(rig.imagePath);
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(result.written, pagesInFlash);
    QCOMPARE(rig.ui.shown.size(), 1);
    QVERIFY2(rig.ui.shown.first().startsWith(QLatin1String("critical|")) && rig.ui.shown.first().contains(says),
        qPrintable(rig.ui.shown.first()));
    // Polled, because flash contents may still be settling after run() returns. When no page was
    // written, the rig's "<missing>" marker is expected instead.
    QTRY_COMPARE(rig.flash(), pagesInFlash ? flashed(rig.image).left(pagesInFlash * 512) : QByteArray("<missing>"));
}

void TestFirmware::unansweredResetIsReported()
{
    // The answer to command 1, RESET, is dropped. Nothing else may then be sent.
    FirmwareRig rig(600, {"--drop-answer", "1"});
    QVERIFY(rig.ready());
    FirmwareDialog dialog(&rig.port, &rig.ui);

    QCOMPARE(int(dialog.run(rig.imagePath).outcome), int(BootloaderEngine::Outcome::BootUnanswered));
    QCOMPARE(rig.instrument.commands(), QStringList {QStringLiteral("RESET 00")});
    QCOMPARE(rig.ui.shown.size(), 1);
    QVERIFY2(rig.ui.shown.first().startsWith(QLatin1String("critical|")), qPrintable(rig.ui.shown.first()));
}

void TestFirmware::refusedImageSendsNothing_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("says");
    QTest::newRow("empty") << qint64(0) << "vide";
    QTest::newRow("512 full pages") << qint64(512 * 512) << "trop grand";
    QTest::newRow("missing") << qint64(-1) << "Impossible de lire";
}

void TestFirmware::refusedImageSendsNothing()
{
    QFETCH(qint64, size);
    QFETCH(QString, says);
    // Size -1 here means no image file, as in imageRefusals.
    FirmwareRig rig {int(size)};
    QVERIFY(rig.ready());
    FirmwareDialog dialog(&rig.port, &rig.ui);
    QSignalSpy updating(&dialog, &FirmwareDialog::updatingChanged);

    QCOMPARE(int(dialog.run(rig.imagePath).outcome), int(BootloaderEngine::Outcome::ImageRefused));
    // Waits so that any command sent by mistake would have reached the instrument before the
    // check.
    settle(200);
    QVERIFY(rig.instrument.commands().isEmpty());
    // A refused image never takes the port, so updatingChanged is not emitted.
    QCOMPARE(updating.count(), 0);
    QCOMPARE(rig.ui.shown.size(), 1);
    QVERIFY(rig.ui.shown.first().startsWith(QLatin1String("warning|ATmega File - Attention|")));
    QVERIFY2(rig.ui.shown.first().contains(says), qPrintable(rig.ui.shown.first()));
}

// A leftover "WRITE ok" line is already on the port when the update starts. It must not be taken
// as the answer to any later command.
void TestFirmware::staleAnswerDoesNotEndNextWait()
{
    ScriptedBootLoader loader;
    QVERIFY(!loader.device.isEmpty());
    loader.answer = willingAnswer;
    // The 30 ms delay widens the time in which a wait ended early would let the engine send its
    // next command too soon.
    loader.delayMs = 30;
    QSerialPort port;
    QVERIFY(openBootPort(port, loader.device));
    BootloaderEngine engine(&port);

    // An answer that came after its wait had given up is still on the port.
    loader.send("WRITE ok \r");
    // Waits until the stale line has actually reached the port before the update starts.
    QTRY_VERIFY(port.bytesAvailable() > 0);
    const FirmwareImage image = FirmwareImage::fromBytes(sampleImage(700));
    QCOMPARE(int(engine.runUpdate(image).outcome), int(BootloaderEngine::Outcome::Done));
    // 700 bytes gives 2 pages: 2 + 6 commands. overtaken being 0 shows that every command waited
    // for its own reply.
    QCOMPARE(loader.commands.size(), 2 + 3 * 2);
    QCOMPARE(loader.overtaken, 0);
}

void TestFirmware::refusedFillIsSentAgain()
{
    ScriptedBootLoader loader;
    QVERIFY(!loader.device.isEmpty());
    int fills = 0;
    // Only the first fill is refused, with a crc refusal line. Every later command gets the
    // willing answers.
    loader.answer = [&fills](const QByteArray &command) -> QList<QByteArray> {
        if (command.startsWith("DAXOBOOTF") && ++fills == 1)
            return {"crc erreur 12 34 \r"};
        return willingAnswer(command);
    };
    QSerialPort port;
    QVERIFY(openBootPort(port, loader.device));
    BootloaderEngine engine(&port);

    const FirmwareImage image = FirmwareImage::fromBytes(sampleImage(100));
    QCOMPARE(int(engine.runUpdate(image).outcome), int(BootloaderEngine::Outcome::Done));
    // After the refusal only the fill is sent again. The page is not selected again before the
    // write.
    const QList<QByteArray> expected {"RESET 00", "DAXOBOOTP 0000", BootloaderEngine::fillCommand(image.page(0)),
        BootloaderEngine::fillCommand(image.page(0)), "DAXOBOOTW", "DAXOBOOTQ 00"};
    QCOMPARE(loader.commands, expected);
}

void TestFirmware::manualControls()
{
    // 6000 bytes gives last page 6000 / 512 = 11, which is what lbPage shows after the file is
    // chosen.
    FirmwareRig rig(6000);
    QVERIFY(rig.ready());
    FirmwareDialog dialog(&rig.port, &rig.ui);
    QSignalSpy updating(&dialog, &FirmwareDialog::updatingChanged);
    auto click = [&dialog](const char *name) {
        auto *button = dialog.findChild<QAbstractButton *>(QLatin1String(name));
        QVERIFY2(button, name);
        button->click();
    };
    auto journal = [&dialog] { return dialog.findChild<QPlainTextEdit *>(QStringLiteral("m_pteJdb"))->toPlainText(); };

    // On screen, the dialog owns the port.
    dialog.show();
    // Showing the dialog emits updatingChanged(true), and hiding it emits false.
    QCOMPARE(updating.count(), 1);
    QCOMPARE(updating.last().first().toBool(), true);

    // The rig's file dialog answers from this queue, so pbFile picks the image without any user
    // input.
    rig.ui.fileAnswers.enqueue(rig.imagePath);
    click("pbFile");
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lbPage"))->text(), QStringLiteral("11"));
    click("pbReset");
    QTRY_VERIFY(journal().contains(QLatin1String("BOOT pret")));
    dialog.findChild<QLineEdit *>(QStringLiteral("lePage"))->setText(QStringLiteral("10"));
    click("pbPage");
    QTRY_VERIFY(journal().contains(QLatin1String("PAGE 000A ok")));
    click("pbFill");
    QTRY_VERIFY(journal().contains(QLatin1String("FILL ok")));
    click("pbWrite");
    QTRY_VERIFY(journal().contains(QLatin1String("WRITE 000A ok")));
    // pbRam is the manual button that sends DAXOBOOTB. The simulator answers it with a "BOOT ram
    // ok" line.
    click("pbRam");
    QTRY_VERIFY(journal().contains(QLatin1String("BOOT ram ok")));
    dialog.findChild<QLineEdit *>(QStringLiteral("lePage"))->setText(QStringLiteral("512"));
    // 512 is past the highest page, 511, so the expected command list has no page 0200.
    click("pbPage"); // outside the page table: not sent
    click("pbReset_2");
    QTRY_VERIFY(journal().contains(QLatin1String("-------------START--------------")));
    // The manual fill sends page 10 of the flashed image, including its fill bytes.
    QCOMPARE(rig.instrument.commands(),
        (QStringList {"RESET 00", "DAXOBOOTP 000A",
            QString::fromLatin1("DAXOBOOTF " + expectedPageText(flashed(rig.image).mid(10 * 512, 512))), "DAXOBOOTW",
            "DAXOBOOTB", "DAXOBOOTQ 00"}));

    dialog.hide();
    QCOMPARE(updating.count(), 2);
    QCOMPARE(updating.last().first().toBool(), false);
}

QTEST_MAIN(TestFirmware)
#include "tst_firmware.moc"
