// Runs a fuzz target that reads its input with FuzzedDataProvider without
// libFuzzer: over the files named on the command line, and over mutations of
// them from a fixed seed, so that the build's own compiler and the test suite
// exercise it too. The provider takes its choices (chunk sizes, counts) from
// the input's end and its data from the front, so the mutations touch both:
// stray bytes, line ends and NULs dropped in, stretches torn out or repeated
// (lines past any bound), random tails.
//   replay [--rounds N] file...    (N mutations of each file, 2000 by default)

#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <random>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

const char *const kTokens[] = {"\r", "\n", "\r\n", "\n\r", "\"", "\0"};

QByteArray mutate(QByteArray input, std::mt19937 &rng)
{
    const int edits = int(rng() % 8) + 1;
    for (int e = 0; e < edits; ++e) {
        const int at = input.isEmpty() ? 0 : int(rng() % uint32_t(input.size()));
        switch (rng() % 6) {
        case 0:
            if (!input.isEmpty())
                input[at] = char(rng() % 256);
            break;
        case 1: {
            const int token = int(rng() % (sizeof kTokens / sizeof *kTokens));
            input.insert(at, token == 5 ? QByteArray(1, '\0') : QByteArray(kTokens[token]));
            break;
        }
        case 2:
            input.remove(at, int(rng() % 64) + 1);
            break;
        case 3: { // a stretch repeated: a line past any bound
            const QByteArray stretch = input.mid(at, int(rng() % 64) + 1);
            input.insert(at, stretch.repeated(int(rng() % 256) + 1));
            break;
        }
        case 4:
            input.truncate(at);
            break;
        default:
            for (int n = int(rng() % 16) + 1; n > 0; --n)
                input.append(char(rng() % 256));
            break;
        }
    }
    return input;
}

} // namespace

int main(int argc, char **argv)
{
    std::mt19937 rng(20261213);
    int runs = 0;
    int rounds = 2000;
    int first = 1;
    if (argc > 2 && QByteArray(argv[1]) == "--rounds") {
        rounds = QByteArray(argv[2]).toInt();
        first = 3;
    }
    for (int i = first; i < argc; ++i) {
        QFile f(QString::fromLocal8Bit(argv[i]));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        const QByteArray seed = f.readAll();
        for (int round = 0; round < rounds; ++round) {
            const QByteArray input = round == 0 ? seed : mutate(seed, rng);
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
            ++runs;
        }
    }
    std::printf("%d inputs, no finding\n", runs);
    return 0;
}
