#include "protocol/lineframer.h"

#include <QtTest>

Q_DECLARE_METATYPE(LineFramer::LineEnd)

namespace {

using Ends = LineFramer::LineEnd;

QByteArray xs(int n)
{
    return QByteArray(n, 'x');
}

struct Outcome
{
    QByteArrayList lines;
    QByteArrayList finished;
    qint64 dropped = 0;
    int maxPending = 0;
};

Outcome run(Ends ends, const QByteArrayList &chunks)
{
    LineFramer framer(ends);
    Outcome out;
    for (const QByteArray &chunk : chunks) {
        out.lines += framer.feed(chunk);
        out.maxPending = qMax(out.maxPending, framer.pendingBytes());
    }
    out.dropped = framer.droppedLines();
    out.finished = framer.finish();
    return out;
}

} // namespace

class TestLineFramer : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void clearForgetsThePartialLine();
    void nextStreamStartsAfresh_data();
    void nextStreamStartsAfresh();
};

void TestLineFramer::lines_data()
{
    QTest::addColumn<Ends>("ends");
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QByteArrayList>("finished"); ///< what finish() hands out at the end
    QTest::addColumn<int>("dropped");

    const Ends cr = Ends::CarriageReturn;
    const Ends text = Ends::AnyTextLineEnd;
    auto row
        = [](const char *name, Ends ends, QByteArrayList chunks, QByteArrayList lines, QByteArrayList finished = {},
              int dropped = 0) { QTest::newRow(name) << ends << chunks << lines << finished << dropped; };

    row("CR", cr, {"RESULT 05\rV. 1\r"}, {"RESULT 05\r", "V. 1\r"});
    row("line split over chunks", cr, {"RES", "ULT 0", "5\rV.", " 1\r"}, {"RESULT 05\r", "V. 1\r"});
    row("empty line", cr, {"\r\r"}, {"\r", "\r"});
    // The instrument ends its lines with CR alone: a LF is part of a line.
    row("instrument: LF is no line end", cr, {"a\nb\r"}, {"a\nb\r"});
    row("instrument: CRLF leaves the LF to the next line", cr, {"a\r\nb\r"}, {"a\r", "\nb\r"});
    row("text: LF", text, {"a\nb\n"}, {"a\r", "b\r"});
    row("text: CR", text, {"a\rb\r"}, {"a\r", "b\r"});
    row("text: CRLF is one line end", text, {"a\r\nb\r\n"}, {"a\r", "b\r"});
    row("text: CRLF split over chunks", text, {"a\r", "\nb\r", "\n", "c\r\n"}, {"a\r", "b\r", "c\r"});
    row("text: CR CR is an empty line", text, {"a\r", "\rb\r"}, {"a\r", "\r", "b\r"});
    row("text: LF CR is two line ends", text, {"a\n\rb\n"}, {"a\r", "\r", "b\r"});
    row("text: blank lines", text, {"\n\r\n\n"}, {"\r", "\r", "\r"});
    row("a line of exactly the bound", cr, {xs(LineFramer::kMaxLine) + "\rok\r"},
        {xs(LineFramer::kMaxLine) + "\r", "ok\r"});
    row("the bound reached in pieces", cr, {xs(4000), xs(96), "\r"}, {xs(LineFramer::kMaxLine) + "\r"});
    row("a line one byte over is dropped whole", cr, {xs(LineFramer::kMaxLine + 1) + "\rok\r"}, {"ok\r"}, {}, 1);
    // Its tail never passes for a line of its own.
    row("over the bound in pieces", cr, {xs(LineFramer::kMaxLine), "x", "RESULT 05\rok\r"}, {"ok\r"}, {}, 1);
    row("text: over the bound, then CRLF", text, {xs(LineFramer::kMaxLine + 1) + "\r", "\nok\n"}, {"ok\r"}, {}, 1);
    row("long noise, never ended", cr, {xs(3000), xs(3000), xs(3000)}, {}, {}, 1);
    // A NUL ends the line's text; the line itself ends at its line end.
    row("NUL cuts the line", cr, {QByteArray("ab\0cd\rok\r", 9)}, {"ab", "ok\r"});
    row("NUL first", cr, {QByteArray("\0x\r", 3)}, {""});
    row("NUL in another chunk", text, {"RESULT 05", QByteArray("\0", 1), "junk\n"}, {"RESULT 05"});
    row("NUL bytes count against the bound", cr, {QByteArray(LineFramer::kMaxLine + 1, '\0') + "\r"}, {}, {}, 1);
    row("unended last line", text, {"a\nb"}, {"a\r"}, {"b\r"});
    row("unended last line, instrument", cr, {"a\rb\n"}, {"a\r"}, {"b\n\r"});
    row("unended last line over the bound", text, {xs(LineFramer::kMaxLine + 1)}, {}, {}, 1);
    row("nothing", text, {}, {});
}

void TestLineFramer::lines()
{
    QFETCH(Ends, ends);
    QFETCH(QByteArrayList, chunks);
    QFETCH(QByteArrayList, lines);
    QFETCH(QByteArrayList, finished);
    QFETCH(int, dropped);

    // The same bytes give the same lines however they are cut: as in the
    // row, at once, and one byte at a time.
    QByteArrayList bytes;
    const QByteArray whole = chunks.join();
    for (char c : whole)
        bytes << QByteArray(1, c);
    for (const QByteArrayList &cut : {chunks, QByteArrayList {whole}, bytes}) {
        const Outcome out = run(ends, cut);
        QCOMPARE(out.lines, lines);
        QCOMPARE(out.finished, finished);
        QCOMPARE(out.dropped, qint64(dropped));
        QVERIFY2(out.maxPending <= LineFramer::kMaxLine, qPrintable(QString::number(out.maxPending)));
    }
}

void TestLineFramer::clearForgetsThePartialLine()
{
    // A partial line from before a lost link must not join the next port's
    // first line, nor an over-long one swallow it.
    LineFramer framer;
    QVERIFY(framer.feed(xs(LineFramer::kMaxLine + 1)).isEmpty());
    framer.clear();
    QCOMPARE(framer.feed("ok\r"), QByteArrayList({"ok\r"}));
    framer.feed("RESU");
    QCOMPARE(framer.pendingBytes(), 4);
    framer.clear();
    QCOMPARE(framer.pendingBytes(), 0);
    QCOMPARE(framer.feed("LT 05\r"), QByteArrayList({"LT 05\r"}));
}

void TestLineFramer::nextStreamStartsAfresh_data()
{
    QTest::addColumn<bool>("byFinish"); ///< the stream ends with finish(), else clear()
    QTest::newRow("finish") << true;
    QTest::newRow("clear") << false;
}

void TestLineFramer::nextStreamStartsAfresh()
{
    // A capture ending in CR leaves the framer waiting for the LF of a CRLF.
    // The next stream is another file: its first LF ends a line of its own
    // (an empty one) and is not swallowed as the tail of the last CR.
    QFETCH(bool, byFinish);
    LineFramer framer(Ends::AnyTextLineEnd);
    QCOMPARE(framer.feed("a\r"), QByteArrayList({"a\r"}));
    if (byFinish)
        QCOMPARE(framer.finish(), QByteArrayList());
    else
        framer.clear();
    QCOMPARE(framer.feed("\nb\n"), QByteArrayList({"\r", "b\r"}));
}

QTEST_APPLESS_MAIN(TestLineFramer)
#include "tst_lineframer.moc"
