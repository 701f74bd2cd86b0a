/*
 * Exercises xmlconfig, the reader and writer of the XML configuration, together with
 * ensureConfigFile, which installs the built-in default file. Each test builds a file in a
 * temporary folder, opens it in Read, Update or Create mode, and checks the lists it yields, what
 * write() puts on disk, and when the file is left byte for byte as it was. A write that adds
 * nothing leaves the file untouched, as does a write that would produce a file the reader refuses.
 * An unusable file falls back to the built-in defaults without being overwritten. The server
 * section is read from bytes built from builtInConfig() rather than from a file.
 */
#include "config/configfile.h"
#include "config/xmlconfig.h"
#include "records/xmlreader.h"
#include "tests/support/testfiles.h"
#include "tests/support/tmpfs.h"

#include <QtTest>

namespace {

// The lists the shipped default file yields, in its order, each ending with the "Autre" entry that
// later additions are appended after.
const QStringList kPuissances = {"50 kVA", "100 kVA", "160 kVA", "250 kVA", "400 kVA", "630 kVA", "800 kVA", "1000 kVA",
    "1250 kVA", "1600 kVA", "2000 kVA", "Autre"};
// The high-voltage list as read for the type "HT1"; entries of other types are left out of this
// reading (see entryRules).
const QStringList kTensionsHT = {"20 kV", "5 kV", "5.5kV", "3 kV", "8 kV", "10 kV", "15 kV", "30 kV", "Autre"};
const QStringList kTensionsBt = {"410 V", "380 V", "237 V", "220 V", "400-237 V", "110 V", "Autre"};
const QStringList kFabricants = {"ABB(ABB)", "Alstom(ALS)", "GEC Alsthom", "Areva(ARE)", "France Transfo(FTR)",
    "Matelec(MAT)", "Merlin Gerin(MGE)", "France Transfo Minera", "Ormazabal(ORM)", "Pauwels(PWS)", "Schneider(SCH)",
    "Siemens(SIE)", "Transfix(TFX)", "Autre"};

// Owner read and write. The User flags are included because QFile::permissions reports the current
// user's rights alongside the owner's, and the test process owns the files it creates, so both
// sets appear together.
const QFileDevice::Permissions kOwnerRw
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

// What an English interface shows for the shared texts.
class English : public QTranslator
{
public:
    // Overridden to false because the base class reports empty when no file is loaded, and this
    // translator loads none.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *text, const char *, int) const override
    {
        // Built once on first call; the keys are the exact source texts, so a text differing only
        // in case is not translated.
        static const QHash<QString, QString> table = {{"Autre", "Other"}, {"Oui", "Yes"}, {"Non", "No"},
            {"Pile seche 9V :", "Dry battery 9V :"}, {"Pile rechargeable :", "Rechargeable :"}};
        // Only texts from the "QObject" context are answered. Any other text or context gets a
        // null QString, which Qt treats as no translation, so the source text is shown.
        return qstrcmp(context, "QObject") == 0 ? table.value(QString::fromUtf8(text)) : QString();
    }
};

// Checks every reading against the shipped defaults. It is used both on the installed default file
// and on the fallback that an unreadable or missing file gets, so the two must agree.
void checkDefaults(const xmlconfig &c)
{
    QCOMPARE(c.getPuissances(), kPuissances);
    QCOMPARE(c.getTensionsHT("HT1"), kTensionsHT);
    QCOMPARE(c.getTensionsBt("bt"), kTensionsBt);
    QCOMPARE(c.getFabricants(), kFabricants);
    QCOMPARE(c.getFusiblages(), QStringList({"Non", "Oui"}));
    QCOMPARE(c.getPiles(), QStringList({"Pile seche 9V :7700", "Pile rechargeable :7800"}));
    QCOMPARE(c.getChampGdo(), QStringLiteral("Commentaire:"));
    // The shipped file selects French as the current language.
    QCOMPARE(c.getCurrentLanguage(), QStringLiteral("fr"));
}

} // namespace

class TestXmlConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaultFile();
    void entryRules();
    void translatedEntries();
    void additions_data();
    void additions();
    void rewrittenOnlyWhenChanged();
    void unusableFileIsKept_data();
    void unusableFileIsKept();
    void permissionsAtEveryWrite_data();
    void permissionsAtEveryWrite();
    void missingFile();
    void createMode();
    void missingSections();
    void fullDiskKeepsTheFile();
    void writtenFileReadsBack();
    void serverSection_data();
    void serverSection();
};

void TestXmlConfig::initTestCase()
{
    // Registers the compiled-in resource holding the default file, which ensureConfigFile copies
    // and defaultFile compares against.
    Q_INIT_RESOURCE(resources);
    // Some checks read the debug lines, off outside debug builds.
    QLoggingCategory::setFilterRules(QStringLiteral("kvx2.*.debug=true"));
}

void TestXmlConfig::defaultFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.xml");
    // Installs the default file where none exists; it must match the built-in resource byte for
    // byte.
    QVERIFY(kvx2config::ensureConfigFile(path));
    QCOMPARE(readAll(path), readAll(QString::fromLatin1(kvx2config::kDefaultConfigResource)));
    // The User flags are masked out since they mirror the owner's on the test's own file; what
    // remains is owner read-write, with group and others read-only.
    QCOMPARE(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);

    xmlconfig c(path, xmlconfig::Read);
    // A file read from disk reports no fallback, unlike the cases in unusableFileIsKept and
    // missingFile.
    QVERIFY(!c.usesDefaults());
    checkDefaults(c);
}

void TestXmlConfig::entryRules()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.xml");
    // Hand-written entries covering the reading rules: an unknown child, entries of another type,
    // a value repeated in another case, attributes missing or empty, and no puissances section at
    // all.
    QVERIFY(writeBytes(path,
        "<?xml version='1.0' encoding='UTF-8'?>\n"
        "<KelvorantumConf>\n"
        "  <tensions_HT><tension_HT val=\"20 kV\" type=\"HT1\"/><tension_HT val=\"63 kV\" type=\"HT2\"/>"
        "<note/><tension_HT val=\"Autre\" type=\"HT1\"/><tension_HT val=\"autre\" type=\"HT1\"/></tensions_HT>\n"
        "  <tensions_bt><tension_bt val=\"410 V\"/><tension_bt val=\"237 V\" type=\"bt\"/></tensions_bt>\n"
        "  <fusiblages><etat val=\"oui\"/><etat val=\"Oui\"/><etat/></fusiblages>\n"
        "  <FAlim_seuil><pile type=\"Recha\"/><pile type=\"seche\"/><pile valeur=\"\" type=\"seche\"/>"
        "<pile valeur=\"9000\"/></FAlim_seuil>\n"
        "  <codegdo><Champ_gdo/></codegdo>\n"
        "  <langages><langage fichier=\"en\"/></langages>\n"
        "</KelvorantumConf>\n"));
    xmlconfig c(path, xmlconfig::Read);
    // Only entries typed "HT1" are listed, in file order. The <note/> is skipped, and "Autre" and
    // "autre" are both kept, so reading does not fold case.
    QCOMPARE(c.getTensionsHT("HT1"), QStringList({"20 kV", "Autre", "autre"}));
    QCOMPARE(c.getTensionsHT("HT2"), QStringList({"63 kV"}));
    // A tension_bt without a type attribute is not counted as "bt".
    QCOMPARE(c.getTensionsBt("bt"), QStringList({"237 V"}));
    // Only the exact text "Oui" reads as "Oui"; "oui" and an etat with no val both read as "Non".
    QCOMPARE(c.getFusiblages(), QStringList({"Non", "Oui", "Non"}));
    // Each pile entry gets a label chosen by its type, followed by its valeur. Per the expected
    // list, the rechargeable entry without valeur takes 7700 and the dry one 7200. An empty valeur
    // stays empty, and an entry with no type is labelled rechargeable.
    QCOMPARE(c.getPiles(),
        QStringList({"Pile rechargeable :7700", "Pile seche 9V :7200", "Pile seche 9V :", "Pile rechargeable :9000"}));
    // A Champ_gdo without a titre falls back to "CODE GDO", not to the shipped "Commentaire:".
    QCOMPARE(c.getChampGdo(), QStringLiteral("CODE GDO"));
    // With no langageencours element the getter logs this debug line and returns an empty string.
    // The expectation must be set before the call that logs it.
    QTest::ignoreMessage(QtDebugMsg, "el isNull");
    QCOMPARE(c.getCurrentLanguage(), QString());
    // No puissances section gives an empty list, not the defaults, because the file itself parsed.
    QVERIFY(c.getPuissances().isEmpty());

    // A codegdo section without any Champ_gdo child takes the same fallback and logs the same
    // line.
    QVERIFY(writeBytes(path, "<KelvorantumConf><codegdo/></KelvorantumConf>"));
    xmlconfig noField(path, xmlconfig::Read);
    QTest::ignoreMessage(QtDebugMsg, "el isNull");
    QCOMPARE(noField.getChampGdo(), QStringLiteral("CODE GDO"));
}

void TestXmlConfig::translatedEntries()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.xml");
    QVERIFY(kvx2config::ensureConfigFile(path));
    // Taken before any write, so the final comparison proves nothing was rewritten.
    const QByteArray before = readAll(path);

    English english;
    // Installed on the application, so every translation in the "QObject" context made while it is
    // in place goes through it.
    QVERIFY(QCoreApplication::installTranslator(&english));
    {
        xmlconfig c(path, xmlconfig::Update);
        // Entries come back translated for display.
        QCOMPARE(c.getPuissances().last(), QStringLiteral("Other"));
        QCOMPARE(c.getFabricants().last(), QStringLiteral("Other"));
        QCOMPARE(c.getFusiblages(), QStringList({"No", "Yes"}));
        QCOMPARE(c.getPiles(), QStringList({"Dry battery 9V :7700", "Rechargeable :7800"}));
        // Saving in English with "Other" chosen adds nothing, in any case.
        c.addFabricant(QStringLiteral("Other"));
        // Together with the line above and below, this covers English in its own case, English in
        // upper case and French in lower case, all naming the same entry.
        c.addPuissance(QStringLiteral("OTHER"));
        c.addTensionHT(QStringLiteral("autre"));
        // write() succeeds even though there is nothing to save.
        QVERIFY(c.write());
    }
    // Removed before the object leaves scope, since the application holds only a pointer to it.
    QCoreApplication::removeTranslator(&english);
    // Byte-identical: the translated labels never reached the file.
    QCOMPARE(readAll(path), before);
}

void TestXmlConfig::additions_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("added");

    // Each row names the list, the typed value and whether it must be stored. Duplicates are
    // caught ignoring case, and blank values and the Autre entry are refused. Markup and accents
    // must survive the round trip.
    QTest::newRow("new manufacturer") << "fabricant"
                                      << "Hitachi(HIT)" << true;
    QTest::newRow("manufacturer in another case") << "fabricant"
                                                  << "abb(abb)" << false;
    QTest::newRow("new high voltage") << "HT"
                                      << "25 kV" << true;
    QTest::newRow("listed high voltage") << "HT"
                                         << "20 KV" << false;
    QTest::newRow("new low voltage") << "bt"
                                     << "12 V" << true;
    QTest::newRow("new power") << "puissance"
                               << "3150 kVA" << true;
    QTest::newRow("empty power") << "puissance"
                                 << "" << false;
    QTest::newRow("blank power") << "puissance"
                                 << " \t " << false;
    QTest::newRow("Autre") << "fabricant"
                           << "AUTRE" << false;
    QTest::newRow("markup and accents") << "fabricant"
                                        << "Société <A&B> \"x\"" << true;
}

void TestXmlConfig::additions()
{
    QFETCH(QString, list);
    QFETCH(QString, value);
    QFETCH(bool, added);
    QTemporaryDir dir;
    const QString path = dir.filePath("config.xml");
    QVERIFY(kvx2config::ensureConfigFile(path));
    const QByteArray before = readAll(path);

    // Maps the row's list name to its getter; any name other than the three listed falls to the
    // puissances list.
    const auto read = [&](const xmlconfig &c) {
        return list == "fabricant" ? c.getFabricants()
            : list == "HT"         ? c.getTensionsHT("HT1")
            : list == "bt"         ? c.getTensionsBt("bt")
                                   : c.getPuissances();
    };
    QStringList expected;
    {
        xmlconfig c(path, xmlconfig::Update);
        // The list before the addition; a stored value must appear once, after these entries.
        expected = read(c);
        if (list == "fabricant")
            c.addFabricant(value);
        else if (list == "HT")
            c.addTensionHT(value);
        else if (list == "bt")
            c.addTensionBt(value);
        else
            c.addPuissance(value);
        QString error;
        // The write succeeds for every row, including those that add nothing.
        QVERIFY2(c.write(&error), qPrintable(error));
    }
    if (!added) {
        // A refused value leaves the file byte-identical, so no rewrite happened.
        QCOMPARE(readAll(path), before);
        return;
    }
    expected << value; // after "Autre"
    // Read back by a fresh object, so the addition must have reached the disk, not just memory.
    xmlconfig c(path, xmlconfig::Read);
    QCOMPARE(read(c), expected);
    // The rest is still there.
    QCOMPARE(c.getTensionsHT("HT1").first(), QStringLiteral("20 kV"));
    QCOMPARE(c.getCurrentLanguage(), QStringLiteral("fr"));
    // The new high-voltage entry is given type HT1 and written at two-space depth as the last
    // child of its list, with type before val.
    if (list == "HT")
        QVERIFY(readAll(path).contains("  <tension_HT type=\"HT1\" val=\"25 kV\"/>\n </tensions_HT>"));
}

void TestXmlConfig::rewrittenOnlyWhenChanged()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.xml");
    QVERIFY(kvx2config::ensureConfigFile(path));
    const QByteArray shipped = readAll(path);
    {
        // What every start and every save do with nothing new.
        xmlconfig c(path, xmlconfig::Update);
        // The language already set and two entries already listed: none of them is a change.
        c.setCurrentLanguage(QStringLiteral("fr"));
        c.addFabricant(QStringLiteral("Areva(ARE)"));
        c.addPuissance(QStringLiteral("250 kVA"));
        QVERIFY(c.write());
    }
    // So the file is left exactly as shipped.
    QCOMPARE(readAll(path), shipped);
    {
        xmlconfig c(path, xmlconfig::Update);
        // A real change forces the whole file to be rewritten in the writer's own layout.
        c.setCurrentLanguage(QStringLiteral("en"));
        QVERIFY(c.write());
    }
    const QByteArray rewritten = readAll(path);
    // The rewritten file starts with the XML declaration and a DOCTYPE, indents one space per
    // level, and writes attributes in the order shown here. It therefore differs from the shipped
    // bytes even where the content is the same.
    QVERIFY(rewritten.startsWith("<?xml version='1.0' encoding='UTF-8'?>\n<!DOCTYPE DaxoXML>\n<KelvorantumConf>\n"
                                 " <port nom=\"COM37\" vitesse=\"115200\"/>\n <fichier chemin=\"\"/>\n"
                                 " <tensions_HT>\n  <tension_HT type=\"HT1\" val=\"20 kV\"/>\n"));
    QVERIFY(rewritten.contains("\n <FAlim_seuil>\n  <pile type=\"seche\" valeur=\"7700\"/>\n"));
    QVERIFY(rewritten.endsWith(
        " </FAlim_seuil>\n <analyse rapport=\"U1/U2\" seuil_comparaison=\"0.5\"/>\n</KelvorantumConf>\n"));
    xmlconfig c(path, xmlconfig::Read);
    QCOMPARE(c.getCurrentLanguage(), QStringLiteral("en"));
    // Only the language changed: the manufacturers still equal the shipped list.
    QCOMPARE(c.getFabricants(), kFabricants);
}

void TestXmlConfig::unusableFileIsKept_data()
{
    QTest::addColumn<QByteArray>("content");
    // The first 900 bytes of the shipped file, so the XML is cut mid-document.
    QTest::newRow("cut short") << readAll(QString::fromLatin1(kvx2config::kDefaultConfigResource)).left(900);
    // Twelve bytes including the embedded NUL, hence the explicit length.
    QTest::newRow("not XML") << QByteArray("\x00\x01\xff garbage", 12);
    QTest::newRow("empty") << QByteArray();
    // Well-formed XML with the wrong root element.
    QTest::newRow("a record") << QByteArray("<DaxoKelvorantum><info/></DaxoKelvorantum>");
    // A DTD declaring entities that expand other entities; a file using them is treated as
    // unusable.
    QTest::newRow("entities") << QByteArray("<!DOCTYPE DaxoXML [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                                            "<KelvorantumConf><codegdo><Champ_gdo titre=\"&b;\"/></codegdo>"
                                            "</KelvorantumConf>");
}

void TestXmlConfig::unusableFileIsKept()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath("config.xml");
    QVERIFY(writeBytes(path, content));

    // Every row must fall back to the built-in defaults in both modes.
    xmlconfig reader(path, xmlconfig::Read);
    QVERIFY(reader.usesDefaults());
    checkDefaults(reader);

    xmlconfig c(path, xmlconfig::Update);
    QVERIFY(c.usesDefaults());
    // Both a new entry and a new language, so write() has something to save.
    c.addFabricant(QStringLiteral("Nouveau"));
    c.setCurrentLanguage(QStringLiteral("sv"));
    QString error;
    // Saving over an unusable file is refused with a reason, and its bytes are kept, so a broken
    // file is never replaced by the defaults.
    QVERIFY(!c.write(&error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readAll(path), content);
}

void TestXmlConfig::permissionsAtEveryWrite_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // Modes are stored as ints so they fit table columns; the test casts them back.
    const int ownerRw = int(kOwnerRw);
    const int all = ownerRw | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // Each row gives the mode before a write and the mode it must have after. Write bits for group
    // and others and any exec bit are dropped, a private file stays private, and a file read-only
    // for its owner regains owner write.
    QTest::newRow("owner rw, others read") << all << all;
    QTest::newRow("writable by everyone")
        << (all | QFileDevice::WriteGroup | QFileDevice::WriteOther | QFileDevice::ExeOther) << all;
    QTest::newRow("private") << ownerRw << ownerRw;
    QTest::newRow("read-only for its owner") << int(QFileDevice::ReadOwner | QFileDevice::ReadUser) << ownerRw;
}

void TestXmlConfig::permissionsAtEveryWrite()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QTemporaryDir dir;
    const QString path = dir.filePath("config.xml");
    QVERIFY(kvx2config::ensureConfigFile(path));
    // Set after installation, so the write below starts from the row's mode.
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(before)));
    {
        xmlconfig c(path, xmlconfig::Update);
        c.addPuissance(QStringLiteral("3150 kVA"));
        QString error;
        QVERIFY2(c.write(&error), qPrintable(error));
    }
    // Compared in full, User flags included, as reported for the test's own file.
    QCOMPARE(int(QFile::permissions(path)), after);
    // The write went through even when the file started read-only for its owner.
    QVERIFY(xmlconfig(path, xmlconfig::Read).getPuissances().contains("3150 kVA"));
}

void TestXmlConfig::missingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.xml");
    {
        // An absent file reads as the defaults and is flagged as such.
        xmlconfig c(path, xmlconfig::Read);
        QVERIFY(c.usesDefaults());
        checkDefaults(c);
    }
    {
        // Nothing new: the file is not created.
        xmlconfig c(path, xmlconfig::Update);
        c.addFabricant(QStringLiteral("ABB(ABB)"));
        QVERIFY(c.write());
    }
    // The write reported success yet created nothing, since the entry was already among the
    // defaults.
    QVERIFY(!QFileInfo::exists(path));
    {
        // Something new: the defaults with it, not a near-empty file.
        xmlconfig c(path, xmlconfig::Update);
        c.addFabricant(QStringLiteral("Hitachi(HIT)"));
        QVERIFY(c.write());
    }
    xmlconfig c(path, xmlconfig::Read);
    QVERIFY(!c.usesDefaults());
    // The created file holds the full default list plus the addition at its end.
    QCOMPARE(c.getFabricants(), kFabricants + QStringList {"Hitachi(HIT)"});
    QCOMPARE(c.getCurrentLanguage(), QStringLiteral("fr"));
}

void TestXmlConfig::createMode()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.xml");
    {
        // Create starts from a skeleton of empty sections rather than from any file on disk.
        xmlconfig c(path, xmlconfig::Create);
        c.addPuissance(QStringLiteral("50 kVA"));
        c.setCurrentLanguage(QStringLiteral("en")); // no langageencours: nothing
        QVERIFY(c.write());
    }
    // Only the puissances section gains a child. Every other section is written empty, and fichier
    // has no attribute.
    QCOMPARE(readAll(path),
        QByteArray("<?xml version='1.0' encoding='UTF-8'?>\n<!DOCTYPE DaxoXML>\n<KelvorantumConf>\n <fichier/>\n"
                   " <puissances>\n  <puissance val=\"50 kVA\"/>\n </puissances>\n <tensions_HT/>\n"
                   " <tensions_bt/>\n <fabricants/>\n <fusiblages/>\n <langages/>\n <codegdo/>\n"
                   " <FAlim_seuil/>\n</KelvorantumConf>\n"));
}

void TestXmlConfig::missingSections()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.xml");
    // A file holding only a puissances section.
    QVERIFY(writeBytes(path, "<KelvorantumConf><puissances><puissance val=\"1 kVA\"/></puissances></KelvorantumConf>"));
    // Read mode logs one debug line per missing section; each must be expected before the
    // constructor runs.
    for (const char *m : {"m_file isNull", "m_tens_ht isNull", "m_tens_bt isNull", "m_fab isNull", "m_fuse isNull",
             "m_langage isNull", "m_gdo isNull", "m_pile isNull"})
        QTest::ignoreMessage(QtDebugMsg, m);
    {
        xmlconfig c(path, xmlconfig::Read);
        QCOMPARE(c.getPuissances(), QStringList({"1 kVA"}));
        QVERIFY(c.getFabricants().isEmpty());
    }
    // Update mode logs the same set, except that the two tension sections report a "read" variant.
    for (const char *m : {"m_file isNull", "m_tens_ht read isNull", "m_tens_bt read isNull", "m_fab isNull",
             "m_fuse isNull", "m_langage isNull", "m_gdo isNull", "m_pile isNull"})
        QTest::ignoreMessage(QtDebugMsg, m);
    {
        // Writes to a missing section are skipped, the rest goes through.
        xmlconfig c(path, xmlconfig::Update);
        c.addFabricant(QStringLiteral("Hitachi(HIT)"));
        c.addPuissance(QStringLiteral("2 kVA"));
        QVERIFY(c.write());
    }
    // Only the existing section is written, with the new entry appended, and the manufacturer
    // addition leaves no trace. Unlike the Create output, there is no DOCTYPE line.
    QCOMPARE(readAll(path),
        QByteArray("<?xml version='1.0' encoding='UTF-8'?>\n<KelvorantumConf>\n <puissances>\n"
                   "  <puissance val=\"1 kVA\"/>\n  <puissance val=\"2 kVA\"/>\n </puissances>\n"
                   "</KelvorantumConf>\n"));
}

void TestXmlConfig::fullDiskKeepsTheFile()
{
    // A 64 KiB file system the test can fill; the test is skipped, with the reason given, where it
    // cannot be mounted.
    SmallTmpfs disk(64 * 1024);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.whyNot()));
    const QString path = disk.filePath("config.xml");
    QVERIFY(kvx2config::ensureConfigFile(path));
    const QByteArray before = readAll(path);
    // Filled after the default file is installed, so there is a file to protect.
    QVERIFY(disk.fill());

    // A change that cannot reach the disk is told; the file stays whole.
    {
        xmlconfig c(path, xmlconfig::Update);
        c.addFabricant(QStringLiteral("Nouveau(NOU)"));
        c.setCurrentLanguage(QStringLiteral("en"));
        QString error;
        QVERIFY(!c.write(&error));
        // The reason is printed so a run shows what the writer reported.
        qInfo("told: %s", qPrintable(error));
        QVERIFY(!error.isEmpty());
    }
    QCOMPARE(readAll(path), before);
    // No temporary or partial file is left next to the original.
    QCOMPARE(disk.files(), QStringList({"config.xml"}));

    // Nor does a first start leave an empty file behind.
    const QString fresh = disk.filePath("fresh/config.xml");
    QVERIFY(QDir(disk.path()).mkdir("fresh"));
    QTest::ignoreMessage(QtDebugMsg, "Can't create default config.xml");
    // Installing the default on the full disk fails, logs this line, and leaves no file at the
    // path.
    QVERIFY(!kvx2config::ensureConfigFile(fresh));
    QVERIFY(!QFileInfo::exists(fresh));
}

void TestXmlConfig::writtenFileReadsBack()
{
    // A list grown to the reader's node bound: one entry more would make a
    // file the next start refuses, so it is not written.
    QTemporaryDir dir;
    const QString path = dir.filePath("config.xml");
    // The two spared nodes hold the root and the list element. With a bound of 10, 4 entries make
    // 8 nodes, and the total reaches exactly 10.
    const int entries = (xmlreader::kMaxNodes - 2) / 2; // each an element and its attribute
    QByteArray xml = "<KelvorantumConf><puissances>";
    for (int i = 0; i < entries; ++i)
        xml += "<puissance val=\"" + QByteArray::number(i) + "\"/>";
    xml += "</puissances></KelvorantumConf>";
    QVERIFY(writeBytes(path, xml));
    xmlconfig c(path, xmlconfig::Update);
    QVERIFY(!c.usesDefaults());
    // A file exactly at the bound is still accepted on reading.
    QCOMPARE(c.getPuissances().size(), entries);
    c.addPuissance(QStringLiteral("one more"));
    QString error;
    QVERIFY(!c.write(&error));
    // The error text names the node bound, and the file keeps the bytes written above.
    QVERIFY2(error.contains(QStringLiteral("nœuds")), qPrintable(error));
    QCOMPARE(readAll(path), xml);
}

void TestXmlConfig::serverSection_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("verified");
    // The fixed tail that connectOptions(5, 1000) appends; its two arguments become
    // connect_timeout and the statement timeout.
    const QString timeouts
        = QStringLiteral("connect_timeout=5;application_name=kelvorix2;options='-c statement_timeout=1000'");
    const QString verifyFull = QStringLiteral("sslmode=verify-full;");
    // No server section at all: disabled, no problem, and the options default to verify-full.
    QTest::newRow("none") << QByteArray() << false << QString() << verifyFull + timeouts << true;
    // Without hote the section is present but not enabled.
    QTest::newRow("no host") << QByteArray("<serveur base=\"kvx2\"/>") << false << QString() << verifyFull + timeouts
                             << true;
    // Every attribute is set. The mode is lower-cased, and the certificate path is single-quoted
    // with its own quote escaped by a backslash.
    QTest::newRow("full") << QByteArray("<serveur hote=\"db.reseau\" port=\"6543\" base=\"kvx2\" "
                                        "utilisateur=\"dupont\" sslmode=\"Verify-Full\" sslrootcert=\"/etc/kvx2/o'racine.crt\"/>")
                          << true << QString()
                          << QStringLiteral("sslmode=verify-full;sslrootcert='/etc/kvx2/o\\'racine.crt';") + timeouts
                          << true;
    // Without a mode the server's certificate is checked, never libpq's
    // "prefer", which falls back to clear text without a word.
    QTest::newRow("no TLS mode") << QByteArray("<serveur hote=\"h\"/>") << true << QString() << verifyFull + timeouts
                                 << true;
    QTest::newRow("verify-ca") << QByteArray("<serveur hote=\"h\" sslmode=\"verify-ca\" sslrootcert=\"/r.crt\"/>")
                               << true << QString()
                               << QStringLiteral("sslmode=verify-ca;sslrootcert='/r.crt';") + timeouts << true;
    // Modes that do not check the server's certificate are written as given but reported as not
    // verifying.
    QTest::newRow("require, written") << QByteArray("<serveur hote=\"h\" sslmode=\"require\"/>") << true << QString()
                                      << QStringLiteral("sslmode=require;") + timeouts << false;
    QTest::newRow("disable, written") << QByteArray("<serveur hote=\"h\" sslmode=\"disable\"/>") << true << QString()
                                      << QStringLiteral("sslmode=disable;") + timeouts << false;
    // A certificate needs a verifying mode; with any other mode a problem is reported and no
    // options are compared.
    QTest::newRow("certificate with a mode that does not verify")
        << QByteArray("<serveur hote=\"h\" sslmode=\"prefer\" sslrootcert=\"/r.crt\"/>") << true
        << QStringLiteral("certificat « /r.crt » ignoré en mode TLS « prefer », qui ne vérifie pas le serveur "
                          "(verify-ca ou verify-full)")
        << QString() << false;
    // Values that would add options of their own to libpq's connection string.
    QTest::newRow("TLS mode with an option") << QByteArray("<serveur hote=\"h\" sslmode=\"disable host=ailleurs\"/>")
                                             << true << QStringLiteral("mode TLS « disable host=ailleurs » inconnu")
                                             << QString() << false;
    // A separator in the path is refused. The mode, still verify-full by default, keeps verified
    // true.
    QTest::newRow("certificate with a separator")
        << QByteArray("<serveur hote=\"h\" sslrootcert=\"/a;sslmode=disable\"/>") << true
        << QStringLiteral("chemin du certificat « /a;sslmode=disable » invalide") << QString() << true;
    // Ports must be whole numbers from 1 to 65535, as the boundary rows on either side show.
    QTest::newRow("port") << QByteArray("<serveur hote=\"h\" port=\"5432 x\"/>") << true
                          << QStringLiteral("port « 5432 x » invalide") << QString() << true;
    QTest::newRow("port 0") << QByteArray("<serveur hote=\"h\" port=\"0\"/>") << true
                            << QStringLiteral("port « 0 » invalide") << QString() << true;
    QTest::newRow("port 65536") << QByteArray("<serveur hote=\"h\" port=\"65536\"/>") << true
                                << QStringLiteral("port « 65536 » invalide") << QString() << true;
    QTest::newRow("port 1") << QByteArray("<serveur hote=\"h\" port=\"1\"/>") << true << QString()
                                       << verifyFull + timeouts << true;
    QTest::newRow("port 65535") << QByteArray("<serveur hote=\"h\" port=\"65535\"/>") << true << QString()
                                << verifyFull + timeouts << true;
}

void TestXmlConfig::serverSection()
{
    QFETCH(QByteArray, section);
    QFETCH(bool, enabled);
    QFETCH(QString, problem);
    QFETCH(QString, options);
    QFETCH(bool, verified);
    QByteArray xml = builtInConfig();
    // The section goes just before the closing root tag of the built-in configuration.
    xml.replace("</KelvorantumConf>", section + "</KelvorantumConf>");
    // Built from bytes, not from a file.
    const ServerSettings s = xmlconfig(xml).getServer();
    QCOMPARE(s.isEnabled(), enabled);
    QCOMPARE(s.problem, problem);
    QCOMPARE(s.verifiesServer(), verified);
    // Rows with a problem leave options empty, so the connection string is not compared for them.
    if (!options.isEmpty())
        QCOMPARE(s.connectOptions(5, 1000), options);
    // Field-by-field checks only for the fully specified row.
    if (section.contains("dupont")) {
        QCOMPARE(s.host, QStringLiteral("db.reseau"));
        QCOMPARE(s.port, 6543);
        QCOMPARE(s.database, QStringLiteral("kvx2"));
        QCOMPARE(s.user, QStringLiteral("dupont"));
    }
    // The other readings never see it.
    QCOMPARE(xmlconfig(xml).getPuissances(), xmlconfig(builtInConfig()).getPuissances());
}

QTEST_GUILESS_MAIN(TestXmlConfig)
#include "tst_xmlconfig.moc"
