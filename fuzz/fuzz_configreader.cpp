// Fuzz target for the configuration reader: any bytes as config.xml. Reading
// must never crash, hang or blow up in memory; a document that was accepted
// must, once changed and written back, read back with every list exactly as
// the changed document held it, and writing that again gives the same bytes.

#include "config/xmlconfig.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

namespace {

void silence(QtMsgType, const QMessageLogContext &, const QString &)
{ }

struct Lists
{
    QStringList puissances, ht, bt, fabricants, fusibles, piles;
    QString gdo, langue;

    explicit Lists(const xmlconfig &c)
        : puissances(c.getPuissances())
        , ht(c.getTensionsHT(QStringLiteral("HT1")))
        , bt(c.getTensionsBt(QStringLiteral("bt")))
        , fabricants(c.getFabricants())
        , fusibles(c.getFusiblages())
        , piles(c.getPiles())
        , gdo(c.getChampGdo())
        , langue(c.getCurrentLanguage())
    { }
    bool operator==(const Lists &o) const
    {
        return puissances == o.puissances && ht == o.ht && bt == o.bt && fabricants == o.fabricants
            && fusibles == o.fusibles && piles == o.piles && gdo == o.gdo && langue == o.langue;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qInstallMessageHandler(silence);
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));

    xmlconfig c(input);
    c.addFabricant(QStringLiteral("Fabricant ajouté"));
    c.setCurrentLanguage(QStringLiteral("zz"));
    const Lists expected(c);
    const QByteArray written = c.toXml();
    if (written.isEmpty())
        return 0; // refused: there is no document to write back

    xmlconfig again(written);
    if (again.toXml() != written || !(Lists(again) == expected))
        std::abort();
    return 0;
}
