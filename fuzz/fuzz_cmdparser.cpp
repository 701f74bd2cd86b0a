// Fuzz target for the line parser behind the live link's framing. The input
// is cut into chunks as readyRead delivers them (the chunk sizes come from the
// input's first bytes); the parser must end in exactly the state it reaches
// when given the same bytes at once: no line lost, none seen twice, the same
// values, flags and signals.

#include "protocol/cmdparser.h"
#include "protocol/lineframer.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

struct Observed
{
    int count = 0;
    QString last;
};

void watch(CmdParser &p, Observed &o)
{
    QObject::connect(&p, &CmdParser::CmdRawDataReceived, [&o](QString s) { ++o.count, o.last = s; });
    QObject::connect(&p, &CmdParser::CmdResultatReceived,
        [&o](uint n, bool ok, QString) { ++o.count, o.last = QString::number(n) + (ok ? "+" : "-"); });
    QObject::connect(&p, &CmdParser::CmdValuesReceived, [&o](uint n, QVector<QPointF> &d) {
        ++o.count, o.last = QString::number(n) + ":" + QString::number(d.size());
    });
    QObject::connect(&p, &CmdParser::CmdRapportReceived,
        [&o](uint n, QString r) { ++o.count, o.last = QString::number(n) + "=" + r; });
    QObject::connect(&p, &CmdParser::CmdEndReceived, [&o](QString c, QString, QString) { ++o.count, o.last = c; });
    QObject::connect(&p, &CmdParser::cmdDebReceived, [&o](QString) { ++o.count; });
}

bool sameState(const CmdParser &a, const CmdParser &b)
{
    for (int flag = 0; flag < REP_COUNT; ++flag) {
        if (a.answered(flag) != b.answered(flag))
            return false;
    }
    for (int slot = 0; slot < CmdParser::kRatioSlots; ++slot) {
        const double ra = a.ratio(slot);
        const double rb = b.ratio(slot);
        if (std::memcmp(&ra, &rb, sizeof ra) != 0 || a.ratioText(slot) != b.ratioText(slot))
            return false;
    }
    const CmdParser::Settings &sa = a.settings();
    const CmdParser::Settings &sb = b.settings();
    return sa.powerOffDelay == sb.powerOffDelay && sa.batteryThreshold == sb.batteryThreshold
        && sa.startRange == sb.startRange && sa.continuityPatch == sb.continuityPatch
        && a.recordNumber() == b.recordNumber() && a.isTransferring() == b.isTransferring()
        && a.recordText() == b.recordText() && a.range() == b.range() && a.endNumber() == b.endNumber();
}

void receive(LineFramer &framer, CmdParser &parser, const char *data, int size)
{
    for (const QByteArray &line : framer.feed(data, size))
        parser.parseLine(line);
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
    const QByteArray input(reinterpret_cast<const char *>(data + 4), int(size - 4));

    CmdParser whole;
    CmdParser chunked;
    Observed ow;
    Observed oc;
    watch(whole, ow);
    watch(chunked, oc);

    LineFramer wholeFramer;
    receive(wholeFramer, whole, input.constData(), input.size());

    std::mt19937 rng(seed);
    LineFramer framer;
    for (int pos = 0; pos < input.size();) {
        const int n = std::min(int(rng() % 64) + 1, int(input.size()) - pos);
        receive(framer, chunked, input.constData() + pos, n);
        pos += n;
        // What stays behind is one incomplete line, within the bound.
        if (framer.pendingBytes() > LineFramer::kMaxLine)
            std::abort();
    }
    if (framer.pendingBytes() != wholeFramer.pendingBytes() || framer.droppedLines() != wholeFramer.droppedLines()
        || !sameState(whole, chunked) || ow.count != oc.count || ow.last != oc.last)
        std::abort();
    return 0;
}
