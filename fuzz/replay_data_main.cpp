// Runs a fuzz target that reads its input with FuzzedDataProvider without
// libFuzzer: over the files named on the command line, and over mutations of
// them from a fixed seed, so that the build's own compiler and the test suite
// exercise it too. The provider takes its choices (chunk sizes, counts) from
// the input's end and its data from the front, so the mutations touch both:
// stray bytes, line ends and NULs dropped in, stretches torn out or repeated
// (lines past any bound), random tails.
//   replay [--rounds N] file...    (see replayseeds.h)

#include "replayseeds.h"

#include <QByteArray>

#include <random>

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
    return replaySeeds(argc, argv, mutate);
}
