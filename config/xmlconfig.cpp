/*
 * Reads and edits config.xml through xmlreader and xmlwriter. The constructor's mode decides
 * whether a skeleton is built, the file is read, or it is read with a writer attached;
 * findSections() then binds each section member to its element. Getters read those elements and
 * fall back to fixed values for missing entries, while setters change the elements in place and
 * raise m_changed. write() stores the document only when m_changed is set and a writer exists,
 * after checking that the bytes parse again.
 */
#include "xmlconfig.h"

#include "configfile.h"
#include "records/xmlreader.h"
#include "records/xmlwriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// Root element every usable file must have; without it open() turns to the built-in defaults.
const QString kRoot = QStringLiteral("KelvorantumConf");

// Looks text up in the QObject context, where the fixed words Autre, Oui and Non and the battery
// captions are translated.
QString trShared(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

// Direct children of section named tag, in file order.
QList<QDomElement> entries(const QDomElement &section, const char *tag)
{
    return xmlreader::childElements(section, QLatin1String(tag));
}

// Reads attribute from each tag child of section, in file order. When type is given, a child whose
// type attribute differs is skipped, so getTensionsHT("HT1") keeps type="HT1" entries and drops
// type="HT2" ones.
QStringList values(const QDomElement &section, const char *tag, const char *attribute, const QString *type = nullptr)
{
    QStringList list;
    for (const QDomElement &e : entries(section, tag)) {
        if (type && e.attribute(QStringLiteral("type")) != *type)
            continue;
        const QString v = e.attribute(QLatin1String(attribute));
        // Only the exact stored word Autre is translated; any other value comes back as written.
        list << (v == QLatin1String("Autre") ? trShared("Autre") : v);
    }
    return list;
}

} // namespace

xmlconfig::xmlconfig(const QString &fileName, int mode)
    : m_fileName(fileName)
{
    switch (mode) {
    case Create:
        create();
        break;
    case Read:
        open(false);
        break;
    case Update:
        open(true);
        break;
    default:
        break;
    }
}

// Unlike open(), nothing replaces data that does not parse.
xmlconfig::xmlconfig(const QByteArray &data)
    : m_reader(std::make_unique<xmlreader>())
{
    m_reader->setData(data);
    findSections(false);
}

xmlconfig::~xmlconfig() = default;

void xmlconfig::create()
{
    // Builds the root and every section empty in a new document; no existing file is read.
    m_writer = std::make_unique<xmlwriter>(m_fileName, QStringLiteral("DaxoXML"));
    m_root = m_writer->addElement(kRoot);
    m_file = m_writer->addElement(QStringLiteral("fichier"), m_root);
    m_puis = m_writer->addElement(QStringLiteral("puissances"), m_root);
    m_tens_ht = m_writer->addElement(QStringLiteral("tensions_HT"), m_root);
    m_tens_bt = m_writer->addElement(QStringLiteral("tensions_bt"), m_root);
    m_fab = m_writer->addElement(QStringLiteral("fabricants"), m_root);
    m_fuse = m_writer->addElement(QStringLiteral("fusiblages"), m_root);
    m_langage = m_writer->addElement(QStringLiteral("langages"), m_root);
    m_gdo = m_writer->addElement(QStringLiteral("codegdo"), m_root);
    m_pile = m_writer->addElement(QStringLiteral("FAlim_seuil"), m_root);
    // Set so the first write() stores the skeleton even when nothing is added.
    m_changed = true;
}

void xmlconfig::open(bool writeBack)
{
    // Taken before the reader opens the path. Below, it tells a missing file, which may be
    // created, from an unusable one, which must stay.
    const bool exists = QFileInfo::exists(m_fileName);
    m_reader = std::make_unique<xmlreader>(m_fileName);
    if (!m_reader->isValid() || m_reader->findElement(kRoot).isNull()) {
        // Whatever the operator or a crash left there may still be worth
        // repairing by hand: never write over it.
        const QString why = !exists ? QStringLiteral("missing")
            : !m_reader->isValid()  ? m_reader->errorString()
                                    : QStringLiteral("no %1 root").arg(kRoot);
        qCDebug(lcConfig, "config.xml unusable (%s): built-in defaults in use%s", qUtf8Printable(why),
            exists ? ", file left untouched" : "");
        // The defaults replace the file's content in memory only; m_usesDefaults then keeps
        // write() from touching the path.
        m_reader = std::make_unique<xmlreader>(QString::fromLatin1(kvx2config::kDefaultConfigResource));
        m_usesDefaults = true;
    }
    // A missing file may be created from the defaults; an unusable one stays.
    if (writeBack && (!m_usesDefaults || !exists))
        m_writer = std::make_unique<xmlwriter>(m_fileName, m_reader->document());
    findSections(writeBack);
}

// Each entry binds a member to the root's child of that tag. Only analyse carries no third string,
// and in write-back mode the two voltage sections pass their own.
void xmlconfig::findSections(bool writeBack)
{
    // "analyse" is optional: older files have none.
    m_reader->findSections(kRoot, &m_root,
        {{&m_file, "fichier", "m_file isNull"}, {&m_puis, "puissances", "m_puis isNull"},
            {&m_tens_ht, "tensions_HT", writeBack ? "m_tens_ht read isNull" : "m_tens_ht isNull"},
            {&m_tens_bt, "tensions_bt", writeBack ? "m_tens_bt read isNull" : "m_tens_bt isNull"},
            {&m_fab, "fabricants", "m_fab isNull"}, {&m_fuse, "fusiblages", "m_fuse isNull"},
            {&m_langage, "langages", "m_langage isNull"}, {&m_gdo, "codegdo", "m_gdo isNull"},
            {&m_pile, "FAlim_seuil", "m_pile isNull"}, {&m_analyse, "analyse"}},
        lcConfig);
}

QStringList xmlconfig::getPuissances() const
{
    return values(m_puis, "puissance", "val");
}

QStringList xmlconfig::getTensionsHT(const QString &type) const
{
    return values(m_tens_ht, "tension_HT", "val", &type);
}

QStringList xmlconfig::getTensionsBt(const QString &type) const
{
    return values(m_tens_bt, "tension_bt", "val", &type);
}

QStringList xmlconfig::getFabricants() const
{
    return values(m_fab, "fabricant", "nom");
}

QStringList xmlconfig::getFusiblages() const
{
    QStringList list;
    // Any val but Oui, a missing one included, reads as the translated Non.
    for (const QDomElement &e : entries(m_fuse, "etat"))
        list << (e.attribute(QStringLiteral("val")) == QLatin1String("Oui") ? trShared("Oui") : trShared("Non"));
    return list;
}

QStringList xmlconfig::getPiles() const
{
    QStringList list;
    for (const QDomElement &e : entries(m_pile, "pile")) {
        // Type seche gives the dry-cell caption and any other type the rechargeable one. The
        // caption is followed directly by valeur, or by 7200 or 7700 when valeur is missing.
        if (e.attribute(QStringLiteral("type")) == QLatin1String("seche"))
            list << trShared("Pile seche 9V :") + e.attribute(QStringLiteral("valeur"), QStringLiteral("7200"));
        else
            list << trShared("Pile rechargeable :") + e.attribute(QStringLiteral("valeur"), QStringLiteral("7700"));
    }
    return list;
}

QString xmlconfig::getChampGdo() const
{
    const QDomElement el = m_gdo.firstChildElement(QStringLiteral("Champ_gdo"));
    // A missing element and a missing titre both give CODE GDO.
    if (el.isNull()) {
        qCDebug(lcConfig, "el isNull");
        return QStringLiteral("CODE GDO");
    }
    return el.attribute(QStringLiteral("titre"), QStringLiteral("CODE GDO"));
}

QString xmlconfig::getCurrentLanguage() const
{
    const QDomElement el = m_langage.firstChildElement(QStringLiteral("langageencours"));
    if (el.isNull())
        qCDebug(lcConfig, "el isNull");
    // A missing element gives an empty code, since a null element's attribute() returns its empty
    // default.
    const QString code = el.attribute(QStringLiteral("encours"));
    qCDebug(lcConfig, "langue en cours %s", qUtf8Printable(code));
    return code;
}

QString xmlconfig::getRatioBasis() const
{
    // Trimmed and case-blind: " SPIRES " gives spires, and anything else, a missing analyse
    // section included, gives U1/U2.
    const QString basis = m_analyse.attribute(QStringLiteral("rapport")).trimmed();
    return basis.compare(QLatin1String("spires"), Qt::CaseInsensitive) == 0 ? QStringLiteral("spires")
                                                                             : QStringLiteral("U1/U2");
}

double xmlconfig::getCompareThreshold() const
{
    bool ok = false;
    const double v = m_analyse.attribute(QStringLiteral("seuil_comparaison")).trimmed().toDouble(&ok);
    // For example, "2" gives 2, while "0", "abc" or "1500" all give 0.5.
    return ok && v > 0 && v < 1000 ? v : 0.5;
}

ServerSettings xmlconfig::getServer() const
{
    // Looked up here only: the other readings never see this optional section.
    const QDomElement e = m_root.firstChildElement(QStringLiteral("serveur"));
    // With no serveur section the default settings have an empty host, so isEnabled() is false.
    if (e.isNull())
        return ServerSettings();
    const auto a = [&e](const char *name) { return e.attribute(QLatin1String(name)); };
    return ServerSettings::fromAttributes(
        a("hote"), a("port"), a("base"), a("utilisateur"), a("sslmode"), a("sslrootcert"), a("portable"));
}

void xmlconfig::setCurrentLanguage(const QString &code)
{
    QDomElement el = m_langage.firstChildElement(QStringLiteral("langageencours"));
    // A file without langageencours keeps no choice. Repeating the current code leaves m_changed
    // alone, so write() does not rewrite the file.
    if (!el.isNull() && el.attribute(QStringLiteral("encours")) != code) {
        el.setAttribute(QStringLiteral("encours"), code);
        m_changed = true;
    }
    getCurrentLanguage();
}

void xmlconfig::addEntry(
    QDomElement &section, const char *tag, const char *attribute, const QString &value, const char *type)
{
    // A section missing from the file cannot take entries.
    if (section.isNull() || value.trimmed().isEmpty())
        return;
    // "Autre" is already an entry of every list, shown in the interface's
    // language; saving with it chosen must not add it again in another one.
    if (value.compare(QLatin1String("Autre"), Qt::CaseInsensitive) == 0
        || value.compare(trShared("Autre"), Qt::CaseInsensitive) == 0)
        return;
    // The comparison ignores case and the type attribute, so an existing tension_HT val="20kV" of
    // any type blocks addTensionHT("20KV").
    for (const QDomElement &e : entries(section, tag)) {
        if (e.attribute(QLatin1String(attribute)).compare(value, Qt::CaseInsensitive) == 0)
            return;
    }
    QDomElement e = section.ownerDocument().createElement(QLatin1String(tag));
    if (type)
        e.setAttribute(QStringLiteral("type"), QLatin1String(type));
    e.setAttribute(QLatin1String(attribute), value);
    section.appendChild(e);
    m_changed = true;
}

void xmlconfig::addPuissance(const QString &value)
{
    addEntry(m_puis, "puissance", "val", value);
}

void xmlconfig::addFabricant(const QString &value)
{
    addEntry(m_fab, "fabricant", "nom", value);
}

void xmlconfig::addTensionHT(const QString &value)
{
    // New HT entries always get type HT1 and bt entries type bt, so getTensionsHT("HT1") and
    // getTensionsBt("bt") list them.
    addEntry(m_tens_ht, "tension_HT", "val", value, "HT1");
}

void xmlconfig::addTensionBt(const QString &value)
{
    addEntry(m_tens_bt, "tension_bt", "val", value, "bt");
}

// Writes only when m_changed is set and a writer exists. Without a writer, the error tells
// defaults standing in for an unusable file apart from a document opened without write-back.
bool xmlconfig::write(QString *error)
{
    // Nothing to store is no failure, not even for a file left as it is.
    if (!m_changed && (m_writer || m_usesDefaults))
        return true;
    if (!m_writer) {
        qCDebug(lcConfig, "config.xml not written: %s",
            m_usesDefaults ? "the file on disk is unusable and is kept as it is" : "not opened for writing");
        if (error)
            *error = m_usesDefaults
                ? QCoreApplication::translate("xmlconfig", "fichier de configuration illisible, laissé tel quel")
                : QCoreApplication::translate("xmlconfig", "configuration ouverte en lecture seule");
        return false;
    }
    // What is written must read back: a file the reader refused would stand
    // replaced by the defaults at the next start.
    const QByteArray bytes = xmlwriter::serialize(m_writer->document());
    // A fresh reader parses the exact bytes that would be written.
    xmlreader check;
    if (!check.setData(bytes)) {
        qCDebug(lcConfig) << "config.xml not written, it would not read back:" << check.errorString();
        if (error)
            *error = check.errorString();
        return false;
    }
    // Permissions follow the file as it stands: a group-read bit is kept, a write bit for others
    // is dropped, and a new file gets read for all.
    m_writer->setFilePermissions(kvx2config::configPermissions(
        QFileInfo::exists(m_fileName) ? QFile::permissions(m_fileName) : QFileDevice::Permissions()));
    if (!m_writer->write(error))
        return false;
    // Cleared only after a good write, so a failed one leaves the changes to retry.
    m_changed = false;
    return true;
}

QByteArray xmlconfig::toXml() const
{
    if (m_reader && !m_reader->isValid())
        return QByteArray();
    // The reader's document wins when both exist; Create mode has only the writer's.
    return m_reader ? xmlwriter::serialize(m_reader->document())
        : m_writer  ? xmlwriter::serialize(m_writer->document())
                    : QByteArray();
}
