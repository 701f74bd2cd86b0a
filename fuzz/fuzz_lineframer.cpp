// Fuzz target for the line framing of the live link and of the capture
// replay. The input's first byte picks the line ends (the instrument's CR, or
// a text file's CR, LF and CRLF); the rest is cut into chunks, as readyRead or
// the replay's file reads deliver them, with the chunk sizes taken from the
// input's end. The framer must hand out exactly the lines a plain reference
// cut of the whole stream gives (none lost, none twice, none made of a
// dropped line's tail), never hold more than its bound, and end with the same
// unfinished line.

#include "protocol/lineframer.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Expected
{
    QByteArrayList lines;
    QByteArrayList finished;
    qint64 dropped = 0;
    int pending = 0;
};

// The rules, written independently of the framer: split the whole stream at
// its line ends, then judge each line on its own.
Expected reference(const std::string &stream, bool text)
{
    std::vector<std::string> raw;
    std::string rest;
    for (size_t i = 0; i < stream.size(); ++i) {
        const char c = stream[i];
        if (c != '\r' && !(text && c == '\n')) {
            rest += c;
            continue;
        }
        raw.push_back(rest);
        rest.clear();
        if (text && c == '\r' && i + 1 < stream.size() && stream[i + 1] == '\n')
            ++i;
    }
    Expected e;
    auto judge = [&e](const std::string &line, QByteArrayList &out) {
        if (line.size() > size_t(LineFramer::kMaxLine)) {
            ++e.dropped;
            return;
        }
        const size_t nul = line.find('\0');
        if (nul != std::string::npos)
            out << QByteArray(line.data(), int(nul));
        else
            out << QByteArray(line.data(), int(line.size())) + '\r';
    };
    for (const std::string &line : raw)
        judge(line, e.lines);
    e.pending = rest.size() > size_t(LineFramer::kMaxLine) ? 0 : int(rest.size());
    if (!rest.empty())
        judge(rest, e.finished);
    return e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const bool text = input.ConsumeBool();
    LineFramer framer(text ? LineFramer::LineEnd::AnyTextLineEnd : LineFramer::LineEnd::CarriageReturn);

    std::string stream;
    QByteArrayList lines;
    while (input.remaining_bytes() > 0) {
        // Up to a little more than a line's bound, so that one chunk can hold
        // a whole over-long line or end one.
        const size_t n = input.ConsumeIntegralInRange<size_t>(0, LineFramer::kMaxLine + 8);
        const std::string chunk = input.ConsumeBytesAsString(n);
        stream += chunk;
        lines += framer.feed(chunk.data(), int(chunk.size()));
        if (framer.pendingBytes() > LineFramer::kMaxLine)
            std::abort();
    }

    const Expected expected = reference(stream, text);
    if (lines != expected.lines || framer.pendingBytes() != expected.pending)
        std::abort();
    const QByteArrayList finished = framer.finish();
    if (finished != expected.finished || framer.droppedLines() != expected.dropped || framer.pendingBytes() != 0)
        std::abort();
    return 0;
}
