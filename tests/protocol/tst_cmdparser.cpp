/*
 * Tests CmdParser by cutting bytes into lines with a LineFramer and passing each line to
 * parseLine. A Recorder logs every signal as one text, so a row can check both which signals fired
 * and in what order, and raisedFlags checks the answer flags. Rows marked as in a transfer first
 * send the start marker and then clear the log, so only the row's own signals are compared.
 * Further tests cover the record text kept through a transfer, the values stored from answers, the
 * kvx2proto number readers and the command texts kvx2cmd formats.
 */
#include "protocol/cmdparser.h"
#include "protocol/commands.h"
#include "protocol/lineframer.h"

#include <QtTest>

namespace {

// Start marker of a record transfer. It is sent before every row marked inTransfer, and it is also
// mixed into rows that need a new record to begin.
const QByteArray kStart = QByteArrayLiteral("Recup_courbe debut 01 7 \r");

// Records every signal of the parser as one readable line, in emission order.
class Recorder : public QObject
{
public:
    // Each lambda appends one line with a short prefix to log, so a row's expected list fixes both
    // the signals emitted and their order. The connections use this Recorder as context, so they
    // go away when it does.
    explicit Recorder(CmdParser &p)
    {
        // The start signal's text is logged with its CR made visible; the start marker always
        // gives "---\r".
        connect(&p, &CmdParser::cmdDebReceived, this, [this](QString t) { log << "deb:" + esc(t); });
        // Raw echoes carry the whole line as received, so the expected text shows where the line
        // ended, CR included or not.
        connect(&p, &CmdParser::CmdRawDataReceived, this, [this](QString t) { log << "raw:" + esc(t); });
        // Logged as the test number, then 1 for a pass or 0 for anything else, then the third
        // argument as sent; it is "clear" only for a line holding exactly Test_clear.
        connect(&p, &CmdParser::CmdResultatReceived, this, [this](uint n, bool ok, QString com) {
            log << QStringLiteral("res:%1,%2,%3").arg(n).arg(ok ? 1 : 0).arg(com);
        });
        // Points are printed as x/y with no decimals, so "val:3:100/1 101/2" reads as curve index
        // 3 with x running up from 100.
        connect(&p, &CmdParser::CmdValuesReceived, this, [this](uint n, QVector<QPointF> &d) {
            QStringList pts;
            for (const QPointF &pt : d)
                pts << QStringLiteral("%1/%2").arg(pt.x(), 0, 'f', 0).arg(pt.y(), 0, 'f', 0);
            log << QStringLiteral("val:%1:%2").arg(n).arg(pts.join(' '));
        });
        // The first argument, the record text, is not logged here; recordTextFollowsTransfer
        // checks it.
        connect(&p, &CmdParser::CmdEndReceived, this, [this](QString, QString gamme, QString numero) {
            log << QStringLiteral("end:%1|%2").arg(esc(gamme), esc(numero));
        });
        connect(&p, &CmdParser::CmdRapportReceived, this,
                [this](uint n, QString r) { log << QStringLiteral("rap:%1=%2").arg(n).arg(r); });
    }
    // s is taken by value, so replace changes only the copy. Each CR becomes the two characters
    // backslash and r, which keeps the expected strings on one line.
    static QString esc(QString s) { return s.replace('\r', QLatin1String("\\r")); }
    QStringList log;
};

// Whole lines, as the port delivers them.
void receive(CmdParser &parser, const QByteArray &bytes)
{
    // A fresh framer per call. The closing check fails the caller when the bytes did not end with
    // a line end, so every fixture passed here must close its last line.
    LineFramer framer;
    for (const QByteArray &line : framer.feed(bytes))
        parser.parseLine(line);
    QCOMPARE(framer.pendingBytes(), 0);
}

// Walks every index from 0 to REP_COUNT - 1, so the list comes out in index order and expected
// flag lists must be written in that order.
QList<int> raisedFlags(const CmdParser &p)
{
    QList<int> flags;
    for (int i = 0; i < REP_COUNT; ++i) {
        if (p.answered(i))
            flags << i;
    }
    return flags;
}

} // namespace

class TestCmdParser : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void recordTextFollowsTransfer();
    void storedValues();
    void numbers_data();
    void numbers();
    void commandTexts();
};

// Columns: whether a transfer is started first, the chunks as the port delivers them, the expected
// signal log and the expected answer flags.
void TestCmdParser::lines_data()
{
    QTest::addColumn<bool>("inTransfer");
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<QStringList>("signalLog");
    QTest::addColumn<QList<int>>("flags");

    const QList<int> none;
    auto row = [](const char *name, bool transfer, QByteArrayList chunks, QStringList log, QList<int> flags) {
        QTest::newRow(name) << transfer << chunks << log << flags;
    };

    // In a transfer, a RESULT line gives its res signal first and the raw echo of the whole line
    // after it; CORRECT counts as a pass.
    row("result pass", true, {"RESULT 05 x CORRECT y\r"}, {"res:5,1,", "raw:RESULT 05 x CORRECT y\\r"}, none);
    // The third line is cut inside its verdict. The framer joins the two pieces, so SUCCESS is
    // read whole and passes, while FAILED fails.
    row("two results in one chunk, third split", true,
        {"RESULT 05 x CORRECT y\rRESULT 06 x FAILED y\rRESULT 07 x SUC", "CESS y\r"},
        {"res:5,1,", "raw:RESULT 05 x CORRECT y\\r", "res:6,0,", "raw:RESULT 06 x FAILED y\\r", "res:7,1,",
         "raw:RESULT 07 x SUCCESS y\\r"},
        none);
    // Outside a transfer, a RESULT line gives neither res nor raw.
    row("result while idle emits nothing", false, {"RESULT 05 x CORRECT y\r"}, {}, none);
    // The keyword and the verdict are matched regardless of case.
    row("lower case keyword, exact Test_clear", true, {"result 07 Test_clear correct y\r"},
        {"res:7,1,clear", "raw:result 07 Test_clear correct y\\r"}, none);
    row("test_clear in lower case is no clear", true, {"RESULT 07 test_clear CORRECT y\r"},
        {"res:7,1,", "raw:RESULT 07 test_clear CORRECT y\\r"}, none);
    // PASS is not one of the pass words, so the test is a fail.
    row("unknown verdict fails", true, {"RESULT 03 x PASS y\r"}, {"res:3,0,", "raw:RESULT 03 x PASS y\\r"}, none);
    // RESULTAT is read like RESULT, and DEFAUT is a fail.
    row("RESULTAT DEFAUT", true, {"RESULTAT 19 x DEFAUT y\r"}, {"res:19,0,", "raw:RESULTAT 19 x DEFAUT y\\r"},
        none);
    // When the verdict is the last token it carries the CR, so "CORRECT\r" matches no pass word
    // and the test fails.
    row("verdict as last token keeps its CR", true, {"RESULT 04 x CORRECT\r"},
        {"res:4,0,", "raw:RESULT 04 x CORRECT\\r"}, none);
    // "ab" is not a number and reads as 0, yet the verdict is still taken.
    row("unreadable test number", true, {"RESULT ab x CORRECT y\r"}, {"res:0,1,", "raw:RESULT ab x CORRECT y\\r"},
        none);
    // Worked example: wire curve 4 is emitted as index 3, and the ten values after the fifth token
    // are paired with x = 100, 101, … 109, that is the start position plus each value's place.
    row("curve points, wire 4 is curve 3", true, {"V. 4 a 100 b 1 2 3 4 5 6 7 8 9 10\r"},
        {"val:3:100/1 101/2 102/3 103/4 104/5 105/6 106/7 107/8 108/9 109/10",
         "raw:V. 4 a 100 b 1 2 3 4 5 6 7 8 9 10\\r"},
        none);
    // Wire 7 gives index 6; with start position 0, x runs from 0 to 9.
    row("wire curve 7 gives index 6", true, {"V. 7 a 0 b 1 1 1 1 1 1 1 1 1 1\r"},
        {"val:6:0/1 1/1 2/1 3/1 4/1 5/1 6/1 7/1 8/1 9/1", "raw:V. 7 a 0 b 1 1 1 1 1 1 1 1 1 1\\r"}, none);
    // Points beyond anything the instrument sends are noise: the line goes.
    row("curve points at the range's ends", true, {"V. 0 a 999999990 b -1000000000 0 0 0 0 0 0 0 0 1000000000\r"},
        {"val:0:999999990/-1000000000 999999991/0 999999992/0 999999993/0 999999994/0 999999995/0 999999996/0 "
         "999999997/0 999999998/0 999999999/1000000000",
            "raw:V. 0 a 999999990 b -1000000000 0 0 0 0 0 0 0 0 1000000000\\r"},
        none);
    // Every blank splits, two in a row leaving an empty token between them.
    row("a doubled blank shifts the tokens", true, {"V.  4 a 100 b 1 2 3 4 5 6 7 8 9 10\r"},
        {"val:0:0/0 1/1 2/2 3/3 4/4 5/5 6/6 7/7 8/8 9/9", "raw:V.  4 a 100 b 1 2 3 4 5 6 7 8 9 10\\r"}, none);
    // A value of 1000000001 lies past the bound, so the whole line goes: no val and no raw echo.
    row("a value beyond the range", true, {"V. 0 a 0 b 1 2 3 1000000001 5 6 7 8 9 10\r"}, {}, none);
    // A start of 999999992 puts the tenth x at 999999992 + 9 = 1000000001, past the bound, so the
    // line is dropped.
    row("a position beyond the range", true, {"V. 0 a 999999992 b 1 2 3 4 5 6 7 8 9 10\r"}, {}, none);
    // Channels 0 and 1 are echoed at once. Channel 2 sets off all four rap signals before its own
    // echo: channels 0 to 2 with two decimals, then channel 3 as their mean, (20.1 + 20.2 + 20.3)
    // / 3 = 20.20. The value "20.3\r" is read despite its CR.
    row("ratios emit on channel 2", true, {"RAPPORT 0 x 20.1 y\rRAPPORT 1 x 20.2 y\r", "RAPPORT 2 x 20.3\r"},
        {"raw:RAPPORT 0 x 20.1 y\\r", "raw:RAPPORT 1 x 20.2 y\\r", "rap:0=20.10", "rap:1=20.20", "rap:2=20.30",
         "rap:3=20.20", "raw:RAPPORT 2 x 20.3\\r"},
        none);
    // While idle, no line is echoed, but the rap signals still fire. 19.996 rounds to 20.00, and
    // the mean is 20.00.
    row("ratios emit while idle too", false, {"RAPPORT 0 x 19.996 y\rRAPPORT 1 x 20 y\rRAPPORT 2 x 20 y\r"},
        {"rap:0=20.00", "rap:1=20.00", "rap:2=20.00", "rap:3=20.00"}, none);
    // A ratio the instrument could not measure is no number: shown as sent,
    // and no mean is made with it.
    row("ratio not a number", true, {"RAPPORT 0 x ERR y\rRAPPORT 1 x nan y\rRAPPORT 2 x 20.3\r"},
        {"raw:RAPPORT 0 x ERR y\\r", "raw:RAPPORT 1 x nan y\\r", "rap:0=ERR", "rap:1=nan", "rap:2=20.30", "rap:3=",
         "raw:RAPPORT 2 x 20.3\\r"},
        none);
    // "inf" is shown as sent, and the mean stays empty because one of the three ratios is not a
    // finite number.
    row("last ratio not a number", true, {"RAPPORT 0 x 20.1 y\rRAPPORT 1 x 20.2 y\rRAPPORT 2 x inf y\r"},
        {"raw:RAPPORT 0 x 20.1 y\\r", "raw:RAPPORT 1 x 20.2 y\\r", "rap:0=20.10", "rap:1=20.20", "rap:2=inf",
         "rap:3=", "raw:RAPPORT 2 x inf y\\r"},
        none);
    // A new record forgets the last one's ratios and range: its mean is made
    // of its own ratios only, and its end shows its own range (here none).
    row("next transfer starts without old ratios or range", true,
        {"RAPPORT 0 x 20.1 y\rRAPPORT 1 x 20.2 y\rGamme 20kV x\r", kStart,
         "RAPPORT 2 x 20.3 y\rRecup_courbe fin 01 00 7 \r"},
        {"raw:RAPPORT 0 x 20.1 y\\r", "raw:RAPPORT 1 x 20.2 y\\r", "raw:Gamme 20kV x\\r", "deb:---\\r",
         "raw:Recup_courbe debut 01 7 \\r", "rap:0=", "rap:1=", "rap:2=20.30", "rap:3=", "raw:RAPPORT 2 x 20.3 y\\r",
         "end:|Recup_courbe fin 01 00 7 \\r7\\rfin de fichier\\r"},
        {REP_FIN_ENREG});
    // Channels 9 and -1 are outside the ratio channels: the lines are only echoed, and no rap
    // fires.
    row("ratio channel out of range", true, {"RAPPORT 9 x 5.0 y\rRAPPORT -1 x 5.0 y\r"},
        {"raw:RAPPORT 9 x 5.0 y\\r", "raw:RAPPORT -1 x 5.0 y\\r"}, none);
    // A Stack_Used answer raises its flag without emitting anything, even during a transfer.
    row("probe answer", true, {"Conf: Stack_Used 12\r"}, {}, {REP_STACK_USED});
    // The framer joins the two halves, so the keyword is matched whole.
    row("probe answer split over chunks", false, {"Conf: Stack", "_Used 12\r"}, {}, {REP_STACK_USED});
    // A test's range is no answer to a start-up range read or write: only the
    // position-14 PARAM line is.
    row("range answers no setting", false, {"Gamme 3\r"}, {}, none);
    // In a transfer, RANGE is echoed like Gamme and raises no flag.
    row("RANGE in transfer", true, {"RANGE 20kV x\r"}, {"raw:RANGE 20kV x\\r"}, none);
    // Only the PARAM 14 line raises the start-up range flag.
    row("range line, then start-up range", false, {"Gamme 10kV x\rPARAM 14 2 type_demarrage_gamme\r"}, {},
        {REP_TYPE_DEMARRAGE_GAMME});
    // The record number answer is flagged and, as storedValues shows, stored.
    row("record number", false, {"Enreg_en_cours 7\r"}, {}, {REP_ENREG_EN_COURS});
    // A PARAM line is matched by its position, 13 here.
    row("param 13", false, {"PARAM 13 30 FAlim_temps\r"}, {}, {REP_FALIM_TEMPS});
    // The three flags are listed in index order, which is the order raisedFlags returns. "03" is
    // read as position 3.
    row("params 12, 14 and 3", false, {"PARAM 12 7700 x\rPARAM 14 2 x\rPARAM 03 200 x\r"}, {},
        {REP_TYPE_DEMARRAGE_GAMME, REP_PILE_SEUIL, REP_FVAL_CONTINUITE_ECART});
    // A PARAM at a position the parser does not answer is only echoed.
    row("other param position", true, {"PARAM 05 9 x\r"}, {"raw:PARAM 05 9 x\\r"}, none);
    // The EEPROM flag needs "recu:EEPROM" as a token followed by another one.
    row("eeprom saved", false, {"Inf: recu:EEPROM ok\r"}, {}, {REP_EEPROM});
    // As the last token it is "recu:EEPROM\r", which does not match, so no flag is raised.
    row("eeprom word as last token", false, {"Inf: recu:EEPROM\r"}, {}, none);
    // Any other Inf: line is only echoed during a transfer.
    row("other Inf: is recognised", true, {"Inf: autre x\r"}, {"raw:Inf: autre x\\r"}, none);
    row("records cleared", false, {"Clear_enreg ok\r"}, {}, {REP_CLEAR_ENREG});
    // The bare keyword is read as "Clear_enreg\r" and matches nothing.
    row("keyword alone keeps its CR", false, {"Clear_enreg\r"}, {}, none);
    // Each of these leading words is recognised and only echoed as raw during a transfer.
    row("plain keywords forwarded", true,
        {"FFT a\rV_ecart a\rR_ecart a\rTransformer a\rTransformateur a\rVoie a\rTitre: a\rContinuite a\r"
         "TempsUse: a\rAlim a\rIDENT a\r"},
        {"raw:FFT a\\r", "raw:V_ecart a\\r", "raw:R_ecart a\\r", "raw:Transformer a\\r", "raw:Transformateur a\\r",
         "raw:Voie a\\r", "raw:Titre: a\\r", "raw:Continuite a\\r", "raw:TempsUse: a\\r", "raw:Alim a\\r",
         "raw:IDENT a\\r"},
        none);
    // An unknown keyword and an empty line give neither a signal nor a flag, even during a
    // transfer.
    row("unknown line and empty line", true, {"HELLO world\r\r"}, {}, none);
    // "debut\r" with its CR is not the start word, so nothing starts.
    row("start word as last token is no start", false, {"Recup_courbe debut\r"}, {}, none);
    // Recup_courbe followed by a word that is neither start nor end is not echoed.
    row("other Recup_courbe word", true, {"Recup_courbe milieu x\r"}, {}, none);
    // Even from idle, the start marker emits deb with "---\r" and then its own raw echo.
    row("start marker", false, {kStart}, {"deb:---\\r", "raw:Recup_courbe debut 01 7 \\r"}, none);
    // The end signal carries the last range seen, 20kV from the Gamme line, and a text made of the
    // end line, its number "7" and "fin de fichier", each ending in CR. It also raises
    // REP_FIN_ENREG.
    row("end marker in transfer", true, {"Gamme 20kV x\rRecup_courbe fin 01 00 7 \r"},
        {"raw:Gamme 20kV x\\r", "end:20kV|Recup_courbe fin 01 00 7 \\r7\\rfin de fichier\\r"}, {REP_FIN_ENREG});
    // While idle, the end line raises its flag but emits nothing.
    row("end marker while idle", false, {"Recup_courbe fin 01 00 7 \r"}, {}, {REP_FIN_ENREG});
    // Without a number token the number part is empty, which leaves two CRs in a row, and the
    // transfer still ends.
    row("end marker without its number still ends", true, {"Recup_courbe fin x\r"},
        {"end:|Recup_courbe fin x\\r\\rfin de fichier\\r"}, {REP_FIN_ENREG});
    // The bytes from the NUL on are cut before parsing, so the echo stops at "y" with no CR.
    row("NUL ends the line's text", true, {QByteArray("RESULT 05 x CORRECT y\0junk\r", 27)},
        {"res:5,1,", "raw:RESULT 05 x CORRECT y"}, none);
    // Cut at the NUL, the line is the bare keyword with no CR, so it matches and raises its flag.
    row("NUL leaves a keyword alone", false, {QByteArray("Enreg_en_cours\0 3\r", 18)}, {}, {REP_ENREG_EN_COURS});
    // Each line has fewer tokens than its keyword needs, so none emits anything or raises a flag.
    row("short lines have no effect", true,
        {"RESULT 05 x\rV. 1 a 0 b 1 2 3\rRAPPORT 2 x\rPARAM 13\r"}, {}, none);
}

// The transfer is started through receive, so the start marker must frame cleanly, and the log is
// then cleared. A single framer serves all chunks, so lines split between chunks are joined. A
// non-zero pendingBytes at the end means the row left a line unended.
void TestCmdParser::lines()
{
    QFETCH(bool, inTransfer);
    QFETCH(QByteArrayList, chunks);
    QFETCH(QStringList, signalLog);
    QFETCH(QList<int>, flags);

    CmdParser parser;
    Recorder rec(parser);
    if (inTransfer) {
        receive(parser, kStart);
        rec.log.clear();
    }
    LineFramer framer;
    for (const QByteArray &chunk : chunks) {
        for (const QByteArray &line : framer.feed(chunk))
            parser.parseLine(line);
    }
    QCOMPARE(rec.log, signalLog);
    QCOMPARE(raisedFlags(parser), flags);
    QCOMPARE(framer.pendingBytes(), 0);
}

void TestCmdParser::recordTextFollowsTransfer()
{
    CmdParser parser;
    Recorder rec(parser);
    QString comment;
    // Keeps the record text that the end signal carries as its first argument.
    connect(&parser, &CmdParser::CmdEndReceived, this, [&comment](QString c, QString, QString) { comment = c; });
    receive(parser,
        "Alim 7 V\rRecup_courbe debut 01 7 \rConf: Stack_Used 3\rFFT a\rNOPE x\r"
        "Recup_courbe debut 02 8 \rFFT b\rRecup_courbe fin 02 00 8 \r");

    // A second start marker restarts the record text; unrecognised lines never enter it.
    const QString end = QStringLiteral("Recup_courbe fin 02 00 8 \r8\rfin de fichier\r");
    // Only three pieces reach the delivered text: the second start line, FFT b and the end text.
    // Alim, the first start, the Conf answer and FFT a are dropped by the second start, and NOPE
    // is never added.
    QCOMPARE(comment, QStringLiteral("Recup_courbe debut 02 8 \rFFT b\r") + end);
    // The end line is appended again once the record text has been delivered.
    QCOMPARE(parser.recordText(), comment + end);
    // The end line's number token, without its CR.
    QCOMPARE(parser.endNumber(), QStringLiteral("8"));
    // The end line closes the transfer.
    QVERIFY(!parser.isTransferring());
    // Each of the two start markers emitted its own deb.
    QCOMPARE(rec.log.count(QStringLiteral("deb:---\\r")), 2);

    // Lines after the end are no longer forwarded, but still recorded.
    rec.log.clear();
    receive(parser, "FFT c\r");
    QVERIFY(rec.log.isEmpty());
    // FFT c goes after the end text that was appended a second time.
    QVERIFY(parser.recordText().endsWith(QLatin1String("FFT c\r")));
}

// Answer lines are stored as well as flagged; here they are read back through settings(),
// recordNumber(), range() and ratio(), all without a transfer.
void TestCmdParser::storedValues()
{
    CmdParser parser;
    receive(parser,
        "PARAM 13 45 FAlim_temps\rPARAM 12 7800 x\rPARAM 14 3 x\rPARAM 3 200 x\r"
        "Enreg_en_cours 23 \rGamme 3\rRAPPORT 1 x 4.5 y\r");
    // PARAM 13 is the power-off delay, 12 the battery threshold, 14 the start range and 3 the
    // continuity patch.
    QCOMPARE(parser.settings().powerOffDelay, 45);
    QCOMPARE(parser.settings().batteryThreshold, 7800);
    QCOMPARE(parser.settings().startRange, 3);
    QCOMPARE(parser.settings().continuityPatch, 200);
    // The trailing blank after 23 does not stop the number being read.
    QCOMPARE(parser.recordNumber(), 23);
    // range() keeps the value token as it was sent. "3" is the last token of "Gamme 3", so it
    // keeps its CR.
    QCOMPARE(parser.range(), QStringLiteral("3\r"));
    // The ratio is stored even though no transfer is running.
    QCOMPARE(parser.ratio(1), 4.5);

    // clearAnswers lowers every flag but keeps the stored values.
    parser.clearAnswers();
    QCOMPARE(raisedFlags(parser), QList<int>());
    QCOMPARE(parser.recordNumber(), 23);
}

void TestCmdParser::numbers_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("integer");
    QTest::addColumn<double>("decimal");
    // Only the returned value is compared, so a refusal and a true 0 cannot be told apart here.
    QTest::newRow("plain") << "42" << 42 << 42.0;
    // A trailing CR, as on a line's last token, is accepted.
    QTest::newRow("sign and CR") << "-7\r" << -7 << -7.0;
    QTest::newRow("plus") << "+5" << 5 << 5.0;
    // Record and test numbers come zero-padded: never read as octal or hex.
    QTest::newRow("leading zero 08") << "08" << 8 << 8.0;
    QTest::newRow("leading zero 09") << "09\r" << 9 << 9.0;
    // "0x10" reads as 0 under both readers: no base prefix is honoured.
    QTest::newRow("hex is no number") << "0x10" << 0 << 0.0;
    QTest::newRow("decimal") << "20.25" << 0 << 20.25;
    QTest::newRow("comma is no separator") << "20,5" << 0 << 0.0;
    QTest::newRow("too large") << "2147483648" << 0 << 2147483648.0;
    QTest::newRow("text") << "abc" << 0 << 0.0;
    QTest::newRow("empty") << "" << 0 << 0.0;
    QTest::newRow("not finite") << "inf" << 0 << 0.0;
    QTest::newRow("past 64 bits") << "18446744073709551617" << 0 << 18446744073709551617.0;
    QTest::newRow("sign alone") << "-" << 0 << 0.0;
    // More than one sign, or a sign after the digits, is refused by both readers.
    QTest::newRow("two signs") << "+-5" << 0 << 0.0;
    QTest::newRow("sign after") << "5-" << 0 << 0.0;
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    QTest::newRow("smallest") << "-2147483648" << -2147483647 - 1 << -2147483648.0;
    // Trailing whitespace, a tab or a no-break space, is accepted like the CR.
    QTest::newRow("tab after") << "12\t" << 12 << 12.0;
    QTest::newRow("no-break space after") << "12\u00a0" << 12 << 12.0;
}

void TestCmdParser::numbers()
{
    QFETCH(QString, token);
    QFETCH(int, integer);
    QFETCH(double, decimal);
    QCOMPARE(kvx2proto::toInt(token), integer);
    QCOMPARE(kvx2proto::toDouble(token), decimal);

    // A curve points line reads its position and values the same way.
    CmdParser parser;
    // The transfer is started before the Recorder connects, so neither the start's deb nor its
    // echo is logged.
    parser.parseLine(kStart);
    Recorder recorder(parser);
    // The token serves as the start position and as every one of the ten values, so the expected x
    // runs from integer to integer + 9 with y = integer throughout.
    QByteArray line = "V. 0 a " + token.toLatin1() + " b";
    QStringList points;
    for (int k = 0; k < 10; ++k) {
        line += ' ' + token.toLatin1();
        // Widened to qint64 so that adding k cannot overflow int at the ends of its range.
        points << QStringLiteral("%1/%2").arg(qint64(integer) + k).arg(integer);
    }
    parser.parseLine(line + '\r');
    // Nothing may be logged when |integer| + 9 passes kMaxSample; for "-2147483648" that is far
    // past the bound. Otherwise the first log line must be the curve, a run of zeros for tokens
    // read as 0.
    if (std::abs(qint64(integer)) + 9 > CmdParser::kMaxSample)
        QVERIFY(recorder.log.isEmpty());
    else
        QCOMPARE(recorder.log.value(0), QStringLiteral("val:0:") + points.join(' '));
}

// Each format call fills its arguments into the command text as plain decimal, and the result ends
// in CR.
void TestCmdParser::commandTexts()
{
    // Values go in as decimal text, never as a field width or padding.
    QCOMPARE(kvx2cmd::kParamPowerOff.format(13, 120), QStringLiteral("PARAM 13 120 FAlim_temps\r"));
    // A zero value stays as "0" rather than disappearing.
    QCOMPARE(kvx2cmd::kParamStartRange.format(14, 0), QStringLiteral("PARAM 14 0 type_demarrage_gamme\r"));
    QCOMPARE(kvx2cmd::kParamPatch.format(3), QStringLiteral("PARAM 3 200 Fval_continuite_ecart\r"));
    // The record number is put in without zero padding, between a fixed "TEST1 06" and a blank
    // before the CR.
    QCOMPARE(kvx2cmd::kRecordDownload.format(3), QStringLiteral("TEST1 06 3 \r"));
    // kParamBattery takes its position and value as texts and puts them in as given.
    QCOMPARE(kvx2cmd::kParamBattery.format(QStringLiteral("5"), QStringLiteral("7700")),
        QStringLiteral("PARAM 5 7700 pile_seuil\r"));
}

// Creates a QCoreApplication, not a GUI one, which is enough for the queued-free signal
// connections used here.
QTEST_GUILESS_MAIN(TestCmdParser)
#include "tst_cmdparser.moc"
