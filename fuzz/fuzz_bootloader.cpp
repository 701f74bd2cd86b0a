// Fuzz target for the boot-loader answer handling. The input (after a 4-byte
// seed for the chunk sizes) is what the boot loader might send; it is fed to
// the engine's line assembler in chunks as readyRead delivers them, and the
// engine must hear exactly the lines a plain reference cut gives: NUL bytes
// dropped, lines ended by CR, overlong ones cut at the same places, the answer
// flag raised by exactly the lines of the answer table, a refusal seen in
// exactly the answers that carry "erreur", nothing left behind longer than a
// line may be.

#include "firmware/bootloaderengine.h"

#include <QSerialPort>
#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct Heard
{
    QStringList journal;
    QStringList answerLines;
};

void listen(BootloaderEngine &engine, Heard &heard)
{
    QObject::connect(&engine, &BootloaderEngine::journal, [&heard](const QString &l) { heard.journal << l; });
    QObject::connect(&engine, &BootloaderEngine::answerLine, [&heard](const QString &l) { heard.answerLines << l; });
}

// The expected cut, written independently of the engine.
struct Reference
{
    QStringList journal;
    QStringList answerLines;
    bool answered = false;
    bool refused = false;
    std::string pending;
};

std::string upperCase(const std::string &s)
{
    std::string upper;
    for (char c : s)
        upper += char(c >= 'a' && c <= 'z' ? c - 32 : c);
    return upper;
}

bool hasRefusal(const std::string &line)
{
    const std::string upper = ' ' + upperCase(line) + ' ';
    return upper.find(" ERREUR ") != std::string::npos;
}

bool isAnswer(const std::string &line, bool *banner)
{
    const std::string upper = upperCase(line.substr(0, line.find(' ')));
    *banner = upper == "TITRE";
    return upper == "FILL" || upper == "PAGE" || upper == "WRITE" || upper == "BOOT" || upper == "CRC"
        || upper == "-------------START--------------";
}

Reference cut(const uint8_t *data, size_t size)
{
    Reference r;
    for (size_t i = 0; i < size; ++i) {
        const char c = char(data[i]);
        if (c == '\0')
            continue;
        if (c == '\r') {
            bool banner = false;
            const bool answer = isAnswer(r.pending, &banner);
            const QString line = QString::fromLatin1(r.pending.data(), int(r.pending.size()));
            if (answer || banner)
                r.answerLines << line;
            r.answered = r.answered || answer;
            r.refused = r.refused || (answer && hasRefusal(r.pending));
            r.journal << line;
            r.pending.clear();
            continue;
        }
        r.pending += c;
        if (r.pending.size() > size_t(BootloaderEngine::kMaxLine)) {
            r.journal << QString::fromLatin1(r.pending.data(), BootloaderEngine::kMaxLine);
            r.pending.erase(0, BootloaderEngine::kMaxLine);
        }
    }
    return r;
}

void silence(QtMsgType, const QMessageLogContext &, const QString &)
{ }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    qInstallMessageHandler(silence);
    uint32_t seed;
    std::memcpy(&seed, data, 4);
    data += 4;
    size -= 4;

    QSerialPort port; // never opened: the bytes come from the input
    BootloaderEngine engine(&port);
    Heard heard;
    listen(engine, heard);

    std::mt19937 rng(seed);
    for (size_t pos = 0; pos < size;) {
        const size_t n = std::min(size_t(rng() % 64) + 1, size - pos);
        engine.feed(QByteArray(reinterpret_cast<const char *>(data + pos), int(n)));
        pos += n;
        if (engine.pendingLine().size() > BootloaderEngine::kMaxLine
            || engine.pendingLine().contains(QLatin1Char('\r')))
            std::abort();
    }

    const Reference expected = cut(data, size);
    if (heard.journal != expected.journal || heard.answerLines != expected.answerLines
        || engine.answerReceived() != expected.answered || engine.refused() != expected.refused
        || engine.pendingLine() != QString::fromLatin1(expected.pending.data(), int(expected.pending.size())))
        std::abort();
    for (const QString &line : heard.journal) {
        if (line.contains(QChar(0)) || line.contains(QLatin1Char('\r')))
            std::abort();
    }
    return 0;
}
