/*
 * Cuts incoming bytes into lines. feed() looks for each line end, take() gathers the bytes into
 * m_line up to kMaxLine, and endLine() hands the line out with one CR added, or cut at its first
 * NUL. m_afterCr carries a CR over to the next chunk, so a CRLF split between two feed() calls
 * ends only one line.
 */
#include "lineframer.h"

#include <cstring>

LineFramer::LineFramer(LineEnd ends)
    : m_ends(ends)
{ }

QByteArrayList LineFramer::feed(const char *data, int size)
{
    QByteArrayList lines;
    const char *p = data;
    const char *const end = data + size;
    while (p < end) {
        // The LF of a CRLF whose CR came before.
        if (m_afterCr) {
            m_afterCr = false;
            if (*p == '\n') {
                ++p;
                continue;
            }
        }
        const char *stop = end;
        if (m_ends == LineEnd::CarriageReturn) {
            if (const void *cr = std::memchr(p, '\r', size_t(end - p)))
                stop = static_cast<const char *>(cr);
        } else {
            for (stop = p; stop < end && *stop != '\r' && *stop != '\n'; ++stop) { }
        }
        take(p, int(stop - p));
        // With no line end left in the chunk, the bytes stay in m_line until a later feed() or
        // finish().
        if (stop == end)
            break;
        m_afterCr = m_ends == LineEnd::AnyTextLineEnd && *stop == '\r';
        endLine(lines);
        p = stop + 1;
    }
    return lines;
}

QByteArrayList LineFramer::finish()
{
    QByteArrayList lines;
    if (!m_line.isEmpty() || m_tooLong)
        endLine(lines);
    m_afterCr = false;
    return lines;
}

void LineFramer::clear()
{
    m_line.clear();
    m_tooLong = false;
    m_afterCr = false;
}

void LineFramer::take(const char *data, int size)
{
    if (m_tooLong)
        return;
    // Once the bound is passed, take() ignores everything up to the line end, so m_dropped counts
    // each long line once.
    if (m_line.size() + size > kMaxLine) {
        m_tooLong = true;
        ++m_dropped;
        m_line.clear();
        return;
    }
    m_line.append(data, size);
}

void LineFramer::endLine(QByteArrayList &lines)
{
    if (m_tooLong) {
        m_tooLong = false;
        return;
    }
    const int nul = m_line.indexOf('\0');
    if (nul >= 0)
        m_line.truncate(nul);
    else
        m_line.append('\r');
    lines.append(m_line);
    m_line.clear();
}
