// Runs the fuzz target without libFuzzer: over the files named on the command
// line, and over mutations of them from a fixed seed, so that the build's own
// compiler and the test suite exercise it too.

#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <random>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int main(int argc, char **argv)
{
    std::mt19937 rng(20261213);
    int runs = 0;
    for (int i = 1; i < argc; ++i) {
        QFile f(QString::fromLocal8Bit(argv[i]));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        // Captures hold LF line ends; the instrument sends CR.
        QByteArray seed = f.readAll().replace('\n', '\r');
        for (int round = 0; round < 2000; ++round) {
            QByteArray input = seed;
            const int edits = int(rng() % 16);
            for (int e = 0; e < edits && !input.isEmpty(); ++e) {
                const int at = int(rng() % uint32_t(input.size()));
                switch (rng() % 4) {
                case 0:
                    input[at] = char(rng() % 256);
                    break; // any byte, NUL included
                case 1:
                    input.remove(at, int(rng() % 8) + 1);
                    break; // a torn line
                case 2:
                    input.insert(at, QByteArray(int(rng() % 4) + 1, ' '));
                    break;
                default:
                    input.insert(at, '\r');
                    break;
                }
            }
            const uint32_t chunkSeed = rng();
            input.prepend(reinterpret_cast<const char *>(&chunkSeed), 4);
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
            ++runs;
        }
    }
    std::printf("%d inputs, no divergence\n", runs);
    return 0;
}
