#include "protocol/cmdparser.h"
#include "protocol/lineframer.h"
#include "results/capturereplay.h"
#include "support/scriptedservices.h"
#include "support/testfiles.h"

#include <QtTest>
#include <QtWidgets>

namespace {

// A short record with every kind of line the results follow, and one the
// parser does not know.
const char kFixture[] = "Recup_courbe debut 01 7 \n"
                        "IDENT KVX2 V501 SN0001 \n"
                        "RESULT 01 T01 CORRECT 0 \n"
                        "RESULT 02 T02 DEFAUT 1 \n"
                        "RESULT 03 Test_clear CORRECT 0 \n"
                        "RESULT 19 T19 SUCCESS 0 \n"
                        "V. 0 P 0 Y 1 2 3 4 5 6 7 8 9 10 \n"
                        "V. 0 P 10 Y 11 12 13 14 15 16 17 18 19 20 \n"
                        "V. 6 P 100 Y 6 6 6 6 6 6 6 6 6 6 \n"
                        "NOT_A_KEYWORD x \n"
                        "RAPPORT 0 x 20.1 y \n"
                        "RAPPORT 1 x 20.2 y \n"
                        "RAPPORT 2 x 20.6 y \n"
                        "Gamme 20kV x \n"
                        "Recup_courbe fin 01 00 7 \n";
constexpr int kFixtureLines = 15;

// Everything the parser tells its listeners, in order.
class ParserLog : public QObject
{
public:
    explicit ParserLog(CmdParser &parser)
    {
        connect(&parser, &CmdParser::cmdDebReceived, this, [this](const QString &t) { lines << "deb|" + t; });
        connect(&parser, &CmdParser::CmdRawDataReceived, this, [this](const QString &t) { lines << "raw|" + t; });
        connect(&parser, &CmdParser::CmdResultatReceived, this, [this](uint n, bool ok, const QString &com) {
            lines << QStringLiteral("result|%1|%2|%3").arg(n).arg(ok).arg(com);
        });
        connect(&parser, &CmdParser::CmdValuesReceived, this, [this](uint n, QVector<QPointF> &pts) {
            QStringList s;
            for (const QPointF &p : qAsConst(pts))
                s << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
            lines << QStringLiteral("values|%1|%2").arg(n).arg(s.join(' '));
        });
        connect(
            &parser, &CmdParser::CmdEndReceived, this, [this](const QString &c, const QString &g, const QString &n) {
                lines << QStringLiteral("end|%1|%2|%3").arg(c, g, n);
            });
        connect(&parser, &CmdParser::CmdRapportReceived, this,
            [this](uint n, const QString &r) { lines << QStringLiteral("rapport|%1|%2").arg(n).arg(r); });
    }
    QStringList lines;
};

// What every replay test drives: a parser, what it made of the lines, the
// scripted operator and the replay itself.
struct ReplayRig
{
    CmdParser parser;
    ParserLog log {parser};
    ScriptedUiServices ui;
    QWidget window;
    CaptureReplay replay {&parser, &ui, &window};
};

// What the parser makes of the fixture when the instrument sends it.
QStringList fromInstrument()
{
    CmdParser parser;
    ParserLog log(parser);
    QByteArray wire(kFixture);
    wire.replace('\n', '\r');
    LineFramer framer;
    for (const QByteArray &line : framer.feed(wire))
        parser.parseLine(line);
    return log.lines;
}

// Fails once it has handed out failAt bytes, as a file on a medium pulled out.
class FailingDevice : public QBuffer
{
public:
    FailingDevice(const QByteArray &data, qint64 failAt)
        : m_failAt(failAt)
    {
        setData(data);
        open(QIODevice::ReadOnly);
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (pos() >= m_failAt) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        return QBuffer::readData(data, qMin(maxSize, m_failAt - pos()));
    }

private:
    qint64 m_failAt;
};

CaptureReplay::Pacing chunksOf(qint64 bytes)
{
    CaptureReplay::Pacing pacing;
    pacing.chunkBytes = bytes;
    return pacing;
}

QStringList ratiosOfPhase3(const QStringList &log)
{
    return log.filter(QStringLiteral("rapport|2|"));
}

} // namespace

class TestCaptureReplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void replaysAsTheInstrumentSends_data();
    void replaysAsTheInstrumentSends();
    void captureWithoutStartMarker();
    void longLines_data();
    void longLines();
    void progressAndCancel();
    void unreadableCapture_data();
    void unreadableCapture();
    void readFailurePartWay();

private:
    QTemporaryDir m_dir;
    QStringList m_fromInstrument;
};

void TestCaptureReplay::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_fromInstrument = fromInstrument();
    QVERIFY(m_fromInstrument.contains(QStringLiteral("result|2|0|")));
}

// However the capture was saved and however it is read, the parser gets the
// instrument's lines, each once.
void TestCaptureReplay::replaysAsTheInstrumentSends_data()
{
    QTest::addColumn<QByteArray>("capture");
    QTest::addColumn<qint64>("chunk");
    const QByteArray lf(kFixture);
    QByteArray cr = lf;
    cr.replace('\n', '\r'); // the instrument's own framing, as a raw serial log keeps it
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    // As the debug output prints strings: each line in double quotes.
    QByteArray quoted;
    for (const QByteArray &line : lf.split('\n')) {
        if (!line.isEmpty())
            quoted += '"' + line + "\"\r\n";
    }
    // Two instrument lines saved on one text line, the CR between them kept.
    QByteArray embedded = lf;
    embedded.replace("RESULT 01 T01 CORRECT 0 \nRESULT 02", "RESULT 01 T01 CORRECT 0 \rRESULT 02");
    QByteArray unterminated = crlf;
    unterminated.chop(2);
    const qint64 whole = CaptureReplay::Pacing().chunkBytes;

    QTest::newRow("LF") << lf << whole;
    QTest::newRow("CR") << cr << whole;
    QTest::newRow("CRLF") << crlf << whole;
    QTest::newRow("CRLF, a byte at a time") << crlf << qint64(1);
    QTest::newRow("quoted, CRLF") << quoted << whole;
    QTest::newRow("quoted, CRLF, in chunks of 7") << quoted << qint64(7);
    QTest::newRow("CR inside a line") << embedded << whole;
    QTest::newRow("no line end at the end") << unterminated << whole;
    QTest::newRow("no line end at the end, a byte at a time") << unterminated << qint64(1);
}

void TestCaptureReplay::replaysAsTheInstrumentSends()
{
    QFETCH(QByteArray, capture);
    QFETCH(qint64, chunk);
    ReplayRig r;
    r.replay.setPacing(chunksOf(chunk));
    QSignalSpy running(&r.replay, &CaptureReplay::replayRunning);
    const QString path = m_dir.filePath(QStringLiteral("%1.txt").arg(QTest::currentDataTag()));
    QVERIFY(writeBytes(path, capture));

    r.ui.fileAnswers.enqueue(path);
    QCOMPARE(r.replay.replayFromChooser(&r.window, m_dir.path()), path);
    QCOMPARE(r.log.lines, m_fromInstrument);
    QCOMPARE(r.replay.linesReplayed(), qint64(kFixtureLines));
    QCOMPARE(r.ui.shown, QStringList({"open|Ouvrir"}));
    QCOMPARE(running.size(), 2);
    QCOMPARE(running.at(0).at(0).toBool(), true);
    QCOMPARE(running.at(1).at(0).toBool(), false);
    QVERIFY(!r.replay.isRunning());
}

// Outside a transfer the parser shows no verdicts, no points and no range,
// but ratio and parameter lines still count. The replay clears the answer
// flags first, as the instrument's silence would.
void TestCaptureReplay::captureWithoutStartMarker()
{
    ReplayRig r;
    QByteArray noStart(kFixture);
    noStart.remove(0, noStart.indexOf('\n') + 1);
    noStart += "PARAM 13 45 FAlim_temps\n";
    const QString path = m_dir.filePath(QStringLiteral("nostart.txt"));
    QVERIFY(writeBytes(path, noStart));
    r.parser.parseLine("Inf: recu:EEPROM ok\r");
    QVERIFY(r.parser.answered(REP_EEPROM));

    r.ui.fileAnswers.enqueue(path);
    QCOMPARE(r.replay.replayFromChooser(&r.window, m_dir.path()), path);
    QCOMPARE(r.log.lines, QStringList({"rapport|0|20.10", "rapport|1|20.20", "rapport|2|20.60", "rapport|3|20.30"}));
    QCOMPARE(r.parser.settings().powerOffDelay, 45);
    QVERIFY(r.parser.answered(REP_FALIM_TEMPS));
    QVERIFY(!r.parser.answered(REP_EEPROM));
}

// A line of up to 4096 bytes is the instrument's; a longer one is noise and
// goes whole, and the next line is read as usual.
void TestCaptureReplay::longLines_data()
{
    QTest::addColumn<qint64>("chunk");
    QTest::newRow("read whole") << CaptureReplay::Pacing().chunkBytes;
    QTest::newRow("lines across chunks") << qint64(1000);
}

void TestCaptureReplay::longLines()
{
    QFETCH(qint64, chunk);
    const auto padded = [](QByteArray line, int size) { return line.leftJustified(size, ' ') + "\r\n"; };
    const QByteArray capture = padded("RAPPORT 2 x 11.11 y", LineFramer::kMaxLine)
        + padded("RAPPORT 2 x 22.22 y", LineFramer::kMaxLine + 1) + "RAPPORT 2 x 33.33 y \r\n";
    ReplayRig r;
    r.replay.setPacing(chunksOf(chunk));
    QBuffer source;
    source.setData(capture);
    QVERIFY(source.open(QIODevice::ReadOnly));

    QVERIFY(r.replay.replay(source));
    QCOMPARE(ratiosOfPhase3(r.log.lines), QStringList({"rapport|2|11.11", "rapport|2|33.33"}));
    QCOMPARE(r.replay.linesReplayed(), qint64(2));
}

// A long capture shows how far it got, lets the window run and stops when
// the operator cancels; a line cut short by the cancel never reaches the
// parser. A short one runs in one go.
void TestCaptureReplay::progressAndCancel()
{
    const QByteArray line = "RAPPORT 2 x 11.11 y \n";
    QByteArray capture;
    for (int i = 0; i < 2000; ++i)
        capture += line;
    ReplayRig r;
    CaptureReplay::Pacing pacing;
    pacing.chunkBytes = 1000; // not a whole number of lines
    pacing.progressFromBytes = capture.size() - 1;
    pacing.repaintMs = 0;
    r.replay.setPacing(pacing);

    // Under the bound: no progress window, no event handled until it is over.
    bool ranInside = false;
    QTimer::singleShot(0, this, [&] { ranInside = true; });
    QBuffer small;
    small.setData(capture.left(capture.size() - 1));
    QVERIFY(small.open(QIODevice::ReadOnly));
    QVERIFY(r.replay.replay(small));
    QVERIFY(!ranInside);
    QCOMPARE(r.replay.linesReplayed(), qint64(2000)); // the last without its line end
    QCoreApplication::processEvents();
    QVERIFY(ranInside);

    // Over it: the operator watches the progress and cancels near half-way.
    r.log.lines.clear();
    QList<int> values;
    QString label;
    QString cancelText;
    bool modal = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        auto *dialog = r.window.findChild<QProgressDialog *>();
        if (!dialog || dialog->wasCanceled())
            return;
        values << dialog->value();
        label = dialog->labelText();
        modal = dialog->windowModality() == Qt::WindowModal;
        auto *button = dialog->findChild<QPushButton *>();
        cancelText = button ? button->text() : QString();
        if (dialog->value() >= 450 && button)
            button->click();
    });
    watch.start(0);
    QBuffer large;
    large.setData(capture);
    QVERIFY(large.open(QIODevice::ReadOnly));
    QSignalSpy running(&r.replay, &CaptureReplay::replayRunning);
    QVERIFY(r.replay.replay(large));
    watch.stop();

    QCOMPARE(label, QStringLiteral("Lecture du fichier debug..."));
    QCOMPARE(cancelText, QStringLiteral("Annuler"));
    QVERIFY(modal);
    QVERIFY2(values.size() > 3, qPrintable(QString::number(values.size())));
    QVERIFY(std::is_sorted(values.begin(), values.end()));
    QVERIFY(values.last() >= 450 && values.last() < 1000);
    // Stopped there, in the middle of a line: about half the lines, every one whole.
    QVERIFY(r.replay.linesReplayed() >= 900 && r.replay.linesReplayed() < 1000);
    QCOMPARE(r.log.lines.size(), 4 * r.replay.linesReplayed());
    const QStringList phase3 = ratiosOfPhase3(r.log.lines);
    QCOMPARE(phase3.size(), int(r.replay.linesReplayed()));
    QCOMPARE(phase3.filter(QStringLiteral("rapport|2|11.11")).size(), phase3.size());
    QCOMPARE(running.size(), 2);
    QVERIFY(!r.window.findChild<QProgressDialog *>());
    QVERIFY(r.ui.shown.isEmpty());
}

// A file that cannot be read is told and changes nothing: the parser keeps
// its flags and no replay starts.
void TestCaptureReplay::unreadableCapture_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("told");
    const QString missing = m_dir.filePath(QStringLiteral("missing.txt"));
    QTest::newRow("chooser cancelled") << QString() << QString();
    QTest::newRow("missing") << missing
                             << QStringLiteral("critical|Erreur|Impossible de lire le fichier %1 :\n").arg(missing);
    QTest::newRow("a folder")
        << m_dir.path() << QStringLiteral("critical|Erreur|Impossible de lire le fichier %1 :\n").arg(m_dir.path());
}

void TestCaptureReplay::unreadableCapture()
{
    QFETCH(QString, path);
    QFETCH(QString, told);
    ReplayRig r;
    QSignalSpy running(&r.replay, &CaptureReplay::replayRunning);
    r.parser.parseLine("Recup_courbe fin 01 00 7 \r");

    r.ui.fileAnswers.enqueue(path);
    QCOMPARE(r.replay.replayFromChooser(&r.window, m_dir.path()), QString());
    QCOMPARE(r.ui.shown.value(0), QStringLiteral("open|Ouvrir"));
    if (told.isEmpty()) {
        QCOMPARE(r.ui.shown.size(), 1);
    } else {
        QCOMPARE(r.ui.shown.size(), 2);
        // With the system's reason after the file name.
        QVERIFY2(r.ui.shown.at(1).startsWith(told) && r.ui.shown.at(1).size() > told.size(), qPrintable(r.ui.shown.at(1)));
    }
    QCOMPARE(running.size(), 0);
    QVERIFY(r.parser.answered(REP_FIN_ENREG));
}

// A read that fails part-way ends the replay with the reason; what came
// before is replayed, the line the failure cut short is not.
void TestCaptureReplay::readFailurePartWay()
{
    ReplayRig r;
    const QByteArray capture = "RAPPORT 2 x 11.11 y \nRAPPORT 2 x 22.22 y \n";
    FailingDevice source(capture, capture.indexOf("22.22") + 2);
    QSignalSpy running(&r.replay, &CaptureReplay::replayRunning);
    QString error;

    QVERIFY(!r.replay.replay(source, &error));
    QCOMPARE(error, QStringLiteral("Input/output error"));
    QCOMPARE(ratiosOfPhase3(r.log.lines), QStringList({"rapport|2|11.11"}));
    QCOMPARE(r.replay.linesReplayed(), qint64(1));
    QCOMPARE(running.size(), 2);
    QVERIFY(!r.replay.isRunning());
}

QTEST_MAIN(TestCaptureReplay)
#include "tst_capturereplay.moc"
