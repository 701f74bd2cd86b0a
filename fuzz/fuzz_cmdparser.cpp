// Fuzz target for the line parser. The input is cut into chunks as readyRead
// delivers them (the chunk sizes come from the input's first bytes); the
// parser must end in exactly the state it reaches when given the same bytes at
// once: no line lost, none seen twice, the same values, flags and signals.

#include "protocol/cmdparser.h"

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
    return std::memcmp(a.m_reponse, b.m_reponse, sizeof a.m_reponse) == 0
        && std::memcmp(a.m_rapport, b.m_rapport, sizeof a.m_rapport) == 0
        && a.m_param_temps_coupure == b.m_param_temps_coupure && a.m_param_pile_seuil == b.m_param_pile_seuil
        && a.m_param_gamme == b.m_param_gamme && a.m_param_continuite_ecart == b.m_param_continuite_ecart
        && a.m_num_enreg == b.m_num_enreg && a.m_recup_en_cours == b.m_recup_en_cours
        && a.m_trame_recup == b.m_trame_recup && a.m_gamme == b.m_gamme && a.m_numero == b.m_numero;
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

    QByteArray all = input;
    whole.parse(all);

    std::mt19937 rng(seed);
    QByteArray buffer;
    for (int pos = 0; pos < input.size();) {
        const int n = std::min(int(rng() % 64) + 1, int(input.size()) - pos);
        buffer.append(input.constData() + pos, n);
        pos += n;
        chunked.parse(buffer);
        // What stays behind is one incomplete line, never a complete one.
        if (buffer.contains('\r'))
            std::abort();
    }
    if (buffer != all || !sameState(whole, chunked) || ow.count != oc.count || ow.last != oc.last)
        std::abort();
    return 0;
}
