/*
 * Checks how the help lookup picks a manual PDF from a Doc folder by language and version, and how
 * openManual passes it to the desktop or reports failure through scripted UI services. It also
 * checks how the about box fills and translates its texts. Data-driven cases create real files in
 * a QTemporaryDir, call the lookup functions, and compare the file name, the URL opened and the
 * boxes that ScriptedUiServices records. The about-box tests build aboutDialog directly, once with
 * no translator and once under a translator that marks each of its texts.
 */
#include "app/aboutdialog.h"
#include "app/helpfinder.h"
#include "support/scriptedservices.h"
#include "support/testfiles.h"

#include <QtTest>
#include <QtWidgets>

namespace {

// A desktop that has no handler for PDF files.
class NoPdfViewer : public ScriptedUiServices
{
public:
    // Records the URL in openedUrls and then returns false, so openManual takes its path for a
    // viewer that refused the file. helpNotFound then expects one recorded URL and a critical box
    // that names the manual.
    bool openUrl(const QUrl &url) override
    {
        openedUrls << url;
        return false;
    }
};

// Stands for a translation file: prefixes every text of the about box's
// context, so any text left out of that context shows up untouched.
class MarkingTranslator : public QTranslator
{
public:
    // Only texts asked for in the aboutDialog context get the prefix, so 'Version V501' comes back
    // as 'EN Version V501'. Every other context gets a null string, which Qt treats as no
    // translation from this translator, so those texts stay as written.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return qstrcmp(context, "aboutDialog") == 0 ? QStringLiteral("EN ") + QString::fromUtf8(sourceText) : QString();
    }
    // This translator loads no file, and a QTranslator with nothing loaded reports itself empty by
    // default; the override makes it count as one that translates.
    bool isEmpty() const override { return false; }
};

// Writes a file that holds only a PDF header line, since the lookup only needs the file to exist.
// A write failure marks the current test failed and names the path.
void touch(const QString &path)
{
    QVERIFY2(writeBytes(path, "%PDF-1.4\n"), qPrintable(path));
}

// The French history the about box shows, one entry per line with trailing spaces kept. The lone
// single-space entry is the blank line between the two sections, and the translation test expects
// it unchanged.
const QStringList kHistoryFr = {
    "Version Binaire : ",
    "Version 200: version de base du DEREZUDEDIR2 ",
    "Version 300: gestion des 10 enregistrements et multilangue. ",
    "Version 301: commande pour passer la coupure de l'alim du KVX2 de 2 a 10 minutes. ",
    "Version 302: commande pour passer choix de la gamme au demarrage. ",
    "Version 303 rend le bon resultat meme si pas d'enregistrement suite a Test_clear ",
    "Version 304 mode UK sauvegarde de la gamme en cours ",
    "Version 305 rajout d'une 4eme gamme 1-5KV ",
    "Version 306 numerotation des courbes sauvees ",
    "Version 400-403 calcul et mise en forme du ratio ",
    " ",
    "Version PC : ",
    "Version 300: version de base du DEREZUDEDIR2 ",
    "Version 301: version francaise ",
    "Version 302: version internationale ",
    "Version 303: maj version internationale",
    "Version 401: affiche le ratio",
    "Version 500: ameliorations de l'interface graphique",
    "Version 501: patch pour circuit ouvert",
};

QStringList historyLines(const aboutDialog &d)
{
    // Splits on line breaks and drops the single empty piece left after the final break, so the
    // list lines up entry for entry with kHistoryFr.
    QStringList lines = d.findChild<QPlainTextEdit *>("text_info")->toPlainText().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the history ends with a line break
    return lines;
}

QString labelText(const aboutDialog &d, const char *name)
{
    // Finds the label by object name and returns its displayed text, which may be rich text.
    return d.findChild<QLabel *>(name)->text();
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void pick_data();
    void pick();
    void newestByNameWhateverTheListingOrder_data();
    void newestByNameWhateverTheListingOrder();
    void onlyManualFilesInDoc();
    void opensManualUnderAwkwardPath();
    void helpNotFound_data();
    void helpNotFound();
    void shippedManualsAreFound_data();
    void shippedManualsAreFound();
    void aboutBoxInFrench();
    void aboutBoxTextsAreTranslatable();
};

// Real files in a temporary Doc folder; the lookup must pick the expected one.
void TestHelp::pick_data()
{
    // Each row gives the files to create, the language code asked for, and the expected file name,
    // which is empty when nothing should be found. The rows spell out the rules: 'ng', 'sv' and
    // unknown codes such as 'de' read the English manual; names compare without regard to case;
    // and the highest version wins within the requested language only.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");

    const QStringList both = {"GU_KELVORANTE2_V_501_fr.pdf", "GU_KELVORANTE2_V_501_en.pdf"};
    QTest::newRow("French") << both << "fr"
                            << "GU_KELVORANTE2_V_501_fr.pdf";
    QTest::newRow("English") << both << "en"
                             << "GU_KELVORANTE2_V_501_en.pdf";
    QTest::newRow("Norwegian reads English") << both << "ng"
                                             << "GU_KELVORANTE2_V_501_en.pdf";
    QTest::newRow("Swedish reads English") << both << "sv"
                                           << "GU_KELVORANTE2_V_501_en.pdf";
    QTest::newRow("unknown code reads English") << both << "de"
                                                << "GU_KELVORANTE2_V_501_en.pdf";
    QTest::newRow("case ignored") << QStringList {"gu_kelvorante2_v_501_FR.PDF", "GU_KELVORANTE2_V_501_en.pdf"} << "fr"
                                  << "gu_kelvorante2_v_501_FR.PDF";
    // Version numbers compare as numbers, not text: 501 beats 402 and 99, although '99' sorts
    // after '501' as text. The English 600 file is ignored because its language differs.
    QTest::newRow("newest by number") << QStringList {"GU_KELVORANTE2_V_99_fr.pdf", "GU_KELVORANTE2_V_501_fr.pdf",
        "GU_KELVORANTE2_V_402_fr.pdf", "GU_KELVORANTE2_V_600_en.pdf"}
                                      << "fr"
                                      << "GU_KELVORANTE2_V_501_fr.pdf";
    // '_french.pdf' also begins with '_fr' but has no dot right after the code, so only the
    // '_fr.pdf' name counts.
    QTest::newRow("language text needs its dot")
        << QStringList {"GU_KELVORANTE2_V_501_french.pdf", "GU_KELVORANTE2_V_501_fr.pdf"} << "fr"
        << "GU_KELVORANTE2_V_501_fr.pdf";
    QTest::newRow("no manual of the language") << QStringList {"GU_KELVORANTE2_V_501_fr.pdf"} << "en" << QString();
    QTest::newRow("name without language") << QStringList {"GU_KELVORANTE2_V_501.pdf"} << "fr" << QString();
    // A wrong prefix, a wrong extension, and a prefix lacking the final 2 all fail the name match,
    // so no file is found.
    QTest::newRow("other names ignored") << QStringList {"Manuel_KVX2_fr.pdf", "GU_KELVORANTE2_V_501_fr.txt",
        "GU_KELVORANTE_V_501_fr.pdf"} << "fr"
                                         << QString();
}

void TestHelp::pick()
{
    QFETCH(QStringList, files);
    QFETCH(QString, language);
    QFETCH(QString, expected);

    // The manuals go into a Doc subfolder of a fresh temporary directory, which is removed when
    // tmp goes out of scope.
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString doc = tmp.filePath("Doc");
    QVERIFY(QDir().mkpath(doc));
    for (const QString &f : files)
        touch(doc + QLatin1Char('/') + f);

    // The folder is passed here with a trailing slash, and without one in onlyManualFilesInDoc, so
    // both forms are exercised. The file name of an empty result is empty, which matches the rows
    // that expect nothing.
    const QString found = kvx2help::findManual(doc + QLatin1Char('/'), language);
    QCOMPARE(QFileInfo(found).fileName(), expected);
    // Only a found manual is checked on disk, to confirm that the returned path points at the file
    // created above.
    if (!expected.isEmpty())
        QVERIFY(QFileInfo::exists(found));
}

// The directory's own order is not ours to choose, so the choice among
// several manuals of a language is checked on lists in every order.
void TestHelp::newestByNameWhateverTheListingOrder_data()
{
    // The names are sorted first because next_permutation steps through orders lexicographically
    // from the smallest and stops after the largest. Four distinct names therefore give 24 rows,
    // tagged 0 to 23. '0502' must win in every row, so the version is read as the number 502,
    // which beats 501 and 99 despite its leading zero.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("expected");
    QStringList names = {"GU_KELVORANTE2_V_501_fr.pdf", "GU_KELVORANTE2_V_0502_fr.pdf", "GU_KELVORANTE2_V_99_fr.pdf",
        "GU_KELVORANTE2_V_503_en.pdf"};
    std::sort(names.begin(), names.end());
    int n = 0;
    do {
        QTest::newRow(qPrintable(QString::number(n++))) << names << "GU_KELVORANTE2_V_0502_fr.pdf";
    } while (std::next_permutation(names.begin(), names.end()));
}

void TestHelp::newestByNameWhateverTheListingOrder()
{
    QFETCH(QStringList, names);
    QFETCH(QString, expected);
    // The function takes a list of names and a language fragment that includes the underscore and
    // the dot. It returns an index into the list, and a negative value means no match.
    const int i = kvx2help::cherche_aide_pdf(names, "_fr.");
    QVERIFY(i >= 0);
    QCOMPARE(names.at(i), expected);
}

void TestHelp::onlyManualFilesInDoc()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString doc = tmp.filePath("Doc");
    // A folder carrying a 900 manual name and a symbolic link carrying 800 both outrank 501. The
    // expected 501 result shows that only regular files in Doc are taken.
    QVERIFY(QDir().mkpath(doc + "/GU_KELVORANTE2_V_900_fr.pdf")); // a folder, not a manual
    touch(tmp.filePath("GU_KELVORANTE2_V_800_fr.pdf"));
    QVERIFY(QFile::link(tmp.filePath("GU_KELVORANTE2_V_800_fr.pdf"), doc + "/GU_KELVORANTE2_V_800_fr.pdf"));
    touch(doc + "/GU_KELVORANTE2_V_501_fr.pdf");
    QCOMPARE(QFileInfo(kvx2help::findManual(doc, "fr")).fileName(), QStringLiteral("GU_KELVORANTE2_V_501_fr.pdf"));
}

void TestHelp::opensManualUnderAwkwardPath()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
#ifdef Q_OS_WIN
    // The folder name holds a space, '#' and '%', which a URL must encode or they would start a
    // fragment or an escape. '?' would start a query; it is added only off Windows, whose paths
    // cannot contain it.
    const QString program = tmp.filePath("KVX2 #2 100%");
#else
    const QString program = tmp.filePath("KVX2 #2 100% ?");
#endif
    const QString doc = program + "/Doc/";
    QVERIFY(QDir().mkpath(doc));
    const QString manual = doc + "GU_KELVORANTE2_V_501_en.pdf";
    touch(manual);
    touch(doc + "GU_KELVORANTE2_V_501_fr.pdf");

    ScriptedUiServices ui;
    // Swedish reads the English manual. True means the scripted desktop accepted the URL, and no
    // box may have been shown.
    QVERIFY(kvx2help::openManual(ui, nullptr, doc, "sv"));
    QCOMPARE(ui.shown, QStringList());
    QCOMPARE(ui.openedUrls.size(), 1);
    const QUrl url = ui.openedUrls.first();
    // A fragment or a query would mean the path had been cut at '#' or '?'. Both the decoded URL
    // and its fully encoded string must give back the exact path.
    QVERIFY(url.isLocalFile());
    QVERIFY(!url.hasFragment());
    QVERIFY(!url.hasQuery());
    QCOMPARE(url.toLocalFile(), manual);
    // The desktop handler is given the encoded form; it must decode to the file.
    QCOMPARE(QUrl(url.toString(QUrl::FullyEncoded)).toLocalFile(), manual);
}

void TestHelp::helpNotFound_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("viewerRefuses");
    // With no files, the Doc folder is never created. A single empty name creates the folder but
    // no file. viewerRefuses swaps in NoPdfViewer while a French manual exists.
    QTest::newRow("no Doc folder") << QStringList() << false;
    QTest::newRow("empty Doc folder") << QStringList {QString()} << false;
    QTest::newRow("only the other language") << QStringList {"GU_KELVORANTE2_V_501_en.pdf"} << false;
    QTest::newRow("no PDF viewer") << QStringList {"GU_KELVORANTE2_V_501_fr.pdf"} << true;
}

void TestHelp::helpNotFound()
{
    QFETCH(QStringList, files);
    QFETCH(bool, viewerRefuses);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString doc = tmp.filePath("Doc/");
    if (!files.isEmpty())
        QVERIFY(QDir().mkpath(doc));
    for (const QString &f : files)
        if (!f.isEmpty())
            touch(doc + f);

    ScriptedUiServices scripted;
    NoPdfViewer refusing;
    // Both objects live for the whole test, and ui refers to one of them, which works because
    // NoPdfViewer derives from ScriptedUiServices.
    ScriptedUiServices &ui = viewerRefuses ? refusing : scripted;
    QVERIFY(!kvx2help::openManual(ui, nullptr, doc, "fr"));
    // A manual no viewer opens is named, so that the operator can open it.
    const QString told = viewerRefuses
        ? "critical|Erreur|Aucun lecteur PDF n'a pu ouvrir le manuel. Ouvrez-le avec un lecteur PDF :\n" + doc
            + "GU_KELVORANTE2_V_501_fr.pdf"
        : QStringLiteral("critical|Erreur|Aide introuvable.");
    // Each case shows exactly one box, recorded as kind, title and text joined by '|'.
    QCOMPARE(ui.shown, QStringList {told});
    // A URL is only attempted when a manual was found, which here is the refused case alone.
    QCOMPARE(ui.openedUrls.size(), viewerRefuses ? 1 : 0);
}

// The manuals the build writes beside the program are the ones the lookup finds.
void TestHelp::shippedManualsAreFound_data()
{
    // ng and sv expect the English manual, as in pick_data.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("fr") << "fr"
                        << "_fr.pdf";
    QTest::newRow("en") << "en"
                        << "_en.pdf";
    QTest::newRow("ng") << "ng"
                        << "_en.pdf";
    QTest::newRow("sv") << "sv"
                        << "_en.pdf";
}

void TestHelp::shippedManualsAreFound()
{
    QFETCH(QString, language);
    QFETCH(QString, suffix);
    // The build-time macro names the folder where the build writes the manuals. Each row must
    // resolve to a real PDF that starts with '%PDF-' and exceeds 10000 bytes, so an empty or
    // header-only placeholder fails.
    const QString found = kvx2help::findManual(QStringLiteral(KVX2_DOC_DIR), language);
    QVERIFY2(found.endsWith(suffix), qPrintable(found));
    QFile pdf(found);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QVERIFY(pdf.size() > 10000);
}

void TestHelp::aboutBoxInFrench()
{
    // With no translator installed, the dialog shows its French source texts.
    aboutDialog d;
    QCOMPARE(d.objectName(), QStringLiteral("aboutDialog"));
    QCOMPARE(d.windowTitle(), QStringLiteral("A propos de DAXO-SA"));
    QCOMPARE(labelText(d, "ProductLabel"), QStringLiteral("KELVORANTE2"));
    QCOMPARE(labelText(d, "VersionLabel"), QStringLiteral("Version V501"));
    QCOMPARE(historyLines(d), kHistoryFr);

    const QString address = labelText(d, "AdressLabel");
    // The address is checked by fragments only, so its line breaks and layout inside the label do
    // not matter.
    QVERIFY(address.contains("Kelvorante Instruments"));
    QVERIFY(address.contains("12 rue des Transformateurs"));
    QVERIFY(address.contains("38000 Grenoble"));

    const QLabel *email = d.findChild<QLabel *>("EmailLabel");
    const QLabel *site = d.findChild<QLabel *>("SiteLabel");
    QVERIFY(email->text().contains("href=\"mailto:support@kelvorante.example\""));
    QVERIFY(site->text().contains("href=\"https://www.kelvorante.example\""));
    // Both contact labels must open their links in the desktop's handler, and the mail label must
    // be rich text so its href is rendered as a link.
    QVERIFY(email->openExternalLinks() && site->openExternalLinks());
    QCOMPARE(email->textFormat(), Qt::RichText);

    const auto *info = d.findChild<QPlainTextEdit *>("text_info");
    // The history is display only; NoTextInteraction also rules out selecting or copying it.
    QCOMPARE(info->textInteractionFlags(), Qt::NoTextInteraction);
    QVERIFY(!d.findChild<QLabel *>("LogoLabel")->pixmap(Qt::ReturnByValue).isNull());

    // The size is read once the window is exposed and the layout has settled. The bound is 471 by
    // 212, and a failure reports the actual width and height.
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY2(d.width() <= 471 && d.height() <= 212, qPrintable(QStringLiteral("%1x%2").arg(d.width()).arg(d.height())));
}

void TestHelp::aboutBoxTextsAreTranslatable()
{
    // The translator is installed only while the dialog is constructed, so the marked texts show
    // that translation happens in the constructor. Removing it before english is destroyed at the
    // end of the scope leaves no dangling translator for later tests.
    MarkingTranslator english;
    QCoreApplication::installTranslator(&english);
    aboutDialog d;
    QCoreApplication::removeTranslator(&english);

    QCOMPARE(d.windowTitle(), QStringLiteral("EN A propos de DAXO-SA"));
    QCOMPARE(labelText(d, "VersionLabel"), QStringLiteral("EN Version V501"));
    QVERIFY(labelText(d, "AdressLabel").startsWith("EN "));
    const QStringList lines = historyLines(d);
    // Each history entry is checked on its own: the lone space stays as it is, and every other
    // line must read 'EN ' followed by its French entry.
    QCOMPARE(lines.size(), kHistoryFr.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QString expected = kHistoryFr.at(i) == " " ? QStringLiteral(" ") : "EN " + kHistoryFr.at(i);
        QCOMPARE(lines.at(i), expected);
    }
}

// QTEST_MAIN creates the QApplication that the widgets need and runs the private slots as tests.
QTEST_MAIN(TestHelp)
#include "tst_help.moc"
