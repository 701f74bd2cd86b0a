#pragma once

#include <QByteArray>
#include <QByteArrayList>

/// Cuts a stream of bytes into the lines CmdParser reads, whatever pieces the
/// bytes come in: a line is handed out once its end has arrived, and the same
/// bytes give the same lines however they are cut.
///
/// - The instrument ends its lines with CR and nothing else: a LF it sent
///   would start the next line. A saved capture is a text file and may end
///   its lines with CR, LF or CRLF; a CRLF is one line end even when its two
///   bytes arrive apart.
/// - A line is handed out as the parser reads it, in Latin-1 with one CR at
///   its end whatever ended it. A NUL ends the line's text: the bytes from it
///   to the line end go, CR included (the instrument's C strings stop there).
/// - A line longer than kMaxLine bytes (noise, a wrong baud rate) is dropped
///   whole, up to its line end: no fragment of it passes for a line, and
///   nothing held grows past kMaxLine bytes.
class LineFramer
{
public:
    enum class LineEnd {
        CarriageReturn, ///< the instrument's lines
        AnyTextLineEnd, ///< CR, LF or CRLF: a capture saved as text
    };

    /// Longest line taken, in bytes before its line end: instrument lines are
    /// well under 2 KiB, a firmware fill line is 1037 bytes.
    static constexpr int kMaxLine = 4096;

    explicit LineFramer(LineEnd ends = LineEnd::CarriageReturn);

    /// Takes the next bytes; returns the lines they complete, in order.
    QByteArrayList feed(const char *data, int size);
    QByteArrayList feed(const QByteArray &bytes) { return feed(bytes.constData(), bytes.size()); }
    /// At the end of a file, whose last line may lack its line end: that line
    /// (none when nothing is pending). The framer then starts afresh.
    QByteArrayList finish();
    /// Forgets the unfinished line (another port, a lost link).
    void clear();

    /// Bytes held of the unfinished line; never more than kMaxLine.
    int pendingBytes() const { return m_line.size(); }
    /// Lines dropped for their length so far, counted as soon as one passes
    /// the bound.
    qint64 droppedLines() const { return m_dropped; }

private:
    void take(const char *data, int size);
    void endLine(QByteArrayList &lines);

    LineEnd m_ends;
    QByteArray m_line;
    bool m_tooLong = false;
    bool m_afterCr = false;
    qint64 m_dropped = 0;
};
