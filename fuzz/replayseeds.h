#pragma once

// The seed reader the replay mains share: a fuzz target run without libFuzzer
// over the files named on the command line and over mutations of them, from
// a fixed seed so that every run tries the same inputs.
//   replay [--rounds N] file...    (each file, then N mutations of it; 2000 by default)

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <random>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
// Defined by the targets that need a set-up (an application object).
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

/// Runs the target as described above, each mutation made by mutate; main's
/// exit status.
inline int replaySeeds(int argc, char **argv, QByteArray (*mutate)(QByteArray input, std::mt19937 &rng))
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::mt19937 rng(20261213);
    int runs = 0;
    int rounds = 2000;
    int first = 1;
    if (argc > 2 && QByteArray(argv[1]) == "--rounds") {
        rounds = QByteArray(argv[2]).toInt();
        first = 3;
    }
    const auto run = [&runs](const QByteArray &input) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
        ++runs;
    };
    for (int i = first; i < argc; ++i) {
        QFile f(QString::fromLocal8Bit(argv[i]));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        const QByteArray seed = f.readAll();
        run(seed);
        for (int round = 0; round < rounds; ++round)
            run(mutate(seed, rng));
    }
    std::printf("%d inputs, no finding\n", runs);
    return 0;
}
