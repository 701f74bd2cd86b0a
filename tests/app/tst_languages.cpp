// The language menu through the real window: translations compiled by the
// build and copied beside this test program, config.xml in the same folder.

#include "app/languages.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "records/recordfile.h"
#include "support/recordbuilder.h"
#include "support/scriptedservices.h"
#include "support/simulator.h"
#include "support/testfiles.h"
#include "support/tmpfs.h"

#include <QtTest>
#include <QtWidgets>

namespace {

// The configuration a first start creates, with another stored language.
void writeConfig(const QString &language)
{
    // Starts from the configuration built into the program and swaps its stored language. The
    // first check fails at once if the built-in file no longer stores French in that form, instead
    // of writing an unchanged file.
    QByteArray xml = builtInConfig();
    QVERIFY(xml.contains("encours=\"fr\""));
    xml.replace("encours=\"fr\"", "encours=\"" + language.toUtf8() + '"');
    QVERIFY(writeBytes(configPath(), xml));
}

QString storedLanguage()
{
    const QByteArray xml = readAll(configPath());
    const QRegularExpressionMatch m
        = QRegularExpression(QStringLiteral("encours=\"([^\"]*)\"")).match(QString::fromUtf8(xml));
    return m.hasMatch() ? m.captured(1) : QStringLiteral("<none>");
}

// The retranslation runs when the posted language-change event arrives.
void deliverLanguageChange()
{
    // Several rounds are run, because handling a delivered event can post further ones before the
    // window is fully retranslated.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Object names of the four language actions in menu order. enabledActions drops their
// six-character 'action' prefix, giving names such as 'English'.
const char *const kLanguageActions[] = {"actionFrancais", "actionEnglish", "actionNorsk", "actionSvensk"};

QString enabledActions(MainWindow &w)
{
    // The current language's action is the disabled one, so after a switch three names remain.
    QStringList on;
    for (const char *name : kLanguageActions)
        if (child<QAction>(w, name)->isEnabled())
            on << QLatin1String(name).mid(6);
    return on.join(' ');
}

QStringList items(QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// The entries of the battery dialog, its title first; the dialog is closed
// unanswered, so nothing goes to the instrument.
QStringList batteryDialog(MainWindow &w, ScriptedUiServices &ui)
{
    QStringList shown;
    // The queued function receives the dialog when the window would show it. It records the title
    // followed by every entry of the dialog's one combo box.
    ui.dialogAnswers.enqueue(
        [&shown](QDialog *d) { shown = QStringList {d->windowTitle()} + items(d->findChild<QComboBox *>()); });
    child<QAction>(w, "actionChoix_du_type_de_batterie")->trigger();
    return shown;
}

// The buttons of a question box, as Qt's own catalogue words them.
QStringList questionButtons(QWidget *parent)
{
    // A temporary box under the window. Its standard button texts come from whichever Qt catalogue
    // is loaded, which shows whether the qt translator follows the program's language.
    QMessageBox box(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    return {box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
        box.button(QMessageBox::Cancel)->text()};
}

// The report's text as pdftotext lays it out.
QString pdfText(const QString &pdf)
{
    QProcess p;
    // The build-time macro gives the tool's path. '-layout' keeps columns, '-enc UTF-8' matches
    // fromUtf8, and '-' writes to standard output. A failure returns a marker that contains no
    // date, so the caller's check fails and prints it.
    p.start(QStringLiteral(KVX2_PDFTOTEXT), {"-layout", "-enc", "UTF-8", pdf, "-"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// What the operator reads in a language, in one comparable value.
QStringList shownTexts(MainWindow &w)
{
    // Menu titles, action texts, three test captions and the status text; any one of them left
    // untranslated changes the list.
    return {child<QMenu>(w, "menuFichier")->title(), child<QMenu>(w, "menuLangue")->title(),
        child<QAction>(w, "actionImprimer")->text(), child<QAction>(w, "actionUSB_recherche_automatique")->text(),
        child<QLineEdit>(w, "Test1Edit")->text(), child<QLineEdit>(w, "Test13Edit")->text(),
        child<QLineEdit>(w, "Test14Edit")->text(), w.statusText()};
}

// The language menu on its own: its four actions, the two translators and
// the settings of config.xml.
struct LanguagesRig
{
    // The menu owns the four actions. program and qt are the translators that Languages loads
    // catalogues into, from beside the test program. settings is declared before languages, so it
    // is built before languages receives it.
    QMenu menu;
    QList<QAction *> actions {new QAction(QStringLiteral("Français"), &menu),
        new QAction(QStringLiteral("English"), &menu), new QAction(QStringLiteral("Norsk"), &menu),
        new QAction(QStringLiteral("Svensk"), &menu)};
    QTranslator program;
    QTranslator qt;
    SettingsStore settings;
    Languages languages;

    explicit LanguagesRig(const QString &config)
        : settings(config)
        , languages(&menu, actions, program, qt, QCoreApplication::applicationDirPath(), settings)
    {
    }
    int enabledCount() const
    {
        return int(std::count_if(actions.begin(), actions.end(), [](QAction *a) { return a->isEnabled(); }));
    }
};

} // namespace

class TestLanguages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menuSwitchesAndNextStartFollows_data();
    void menuSwitchesAndNextStartFollows();
    void unknownStoredLanguageStartsInFrench();
    void startUpInStoredLanguageDoesNotRewriteConfig();
    void languageNotStoredOnFullDisk();
    void languageNotStoredIsTold();
    void systemLocaleChange_data();
    void systemLocaleChange();
    void systemLocaleChangeReachesTheWindow();
    void helpAndAboutFollowLanguage_data();
    void helpAndAboutFollowLanguage();
    void recordDateHasFourDigitYear_data();
    void recordDateHasFourDigitYear();
};

void TestLanguages::initTestCase()
{
    // Each test builds and destroys a MainWindow, and this setting keeps a closed window from
    // asking the application to quit while later tests run.
    QApplication::setQuitOnLastWindowClosed(false);
    setExtraPorts({});
    // Only the three foreign catalogues are required beside the test program, since the program's
    // source texts are French.
    for (const char *code : {"en", "ng", "sv"})
        QVERIFY2(
            QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/kelvorix2_%1.qm").arg(code)), code);
}

void TestLanguages::init()
{
    // Every test starts from the built-in configuration in French, whatever an earlier test
    // stored.
    writeConfig(QStringLiteral("fr"));
}

void TestLanguages::cleanup()
{
    // Language switches set the default locale; the system locale is put back for the next test.
    QLocale::setDefault(QLocale::system());
}

void TestLanguages::menuSwitchesAndNextStartFollows_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("shared"); // Autre, Oui, Non
    QTest::addColumn<QLocale::Language>("locale");
    QTest::addColumn<QStringList>("battery"); // the dialog's title and entries
    QTest::addColumn<QStringList>("qtButtons"); // Yes, No, Cancel of Qt's boxes

    // texts follows shownTexts' order. shared holds the translated other, yes and no words. The
    // battery thresholds after each colon stay untranslated, and qtButtons keep Qt's mnemonic
    // ampersands.
    QTest::newRow("English") << "actionEnglish"
                             << "en"
                             << QStringList {"File", "Language", "Print", "Connect",
                                    "Neutral (sec.) / HT.A (prim.) Open circuit",
                                    "Earth (chassis) / Neutral (sec.) Open circuit", "HT.A (prim.) Curve consistency",
                                    "Disconnected"}
                             << QStringList {"Other", "Yes", "No"} << QLocale::English
                             << QStringList {"Battery type", "9V dry battery:7700", "Rechargeable battery:7800"}
                             << QStringList {"&Yes", "&No", "Cancel"};
    QTest::newRow("Norwegian") << "actionNorsk"
                               << "ng"
                               << QStringList {"Fil", "Språk", "Skriv ut", "Koble til",
                                      "Nøytral (sek.) / HT.A (prim.) Åpen krets",
                                      "Jord (chassis) / Nøytral (sek.) Åpen krets", "HT.A (prim.) Kurvekonsistens",
                                      "Frakoblet"}
                               << QStringList {"Annet", "Ja", "Nei"} << QLocale::NorwegianBokmal
                               << QStringList {"Batteritype", "9V tørrbatteri:7700", "Oppladbart batteri:7800"}
                               << QStringList {"&Ja", "&Nei", "Avbryt"};
    QTest::newRow("Swedish") << "actionSvensk"
                             << "sv"
                             << QStringList {"Arkiv", "Språk", "Skriv ut", "Anslut",
                                    "Neutral (sek.) / HT.A (prim.) Öppen krets",
                                    "Jord (chassi) / Neutral (sek.) Öppen krets", "HT.A (prim.) Kurvkonsistens",
                                    "Frånkopplad"}
                             << QStringList {"Annat", "Ja", "Nej"} << QLocale::Swedish
                             << QStringList {"Batterityp", "9V torrbatteri:7700", "Laddningsbart batteri:7800"}
                             << QStringList {"&Ja", "&Nej", "Avbryt"};
}

void TestLanguages::menuSwitchesAndNextStartFollows()
{
    QFETCH(QString, action);
    QFETCH(QString, code);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, shared);
    QFETCH(QLocale::Language, locale);
    QFETCH(QStringList, battery);
    QFETCH(QStringList, qtButtons);

    const QStringList french {"Fichier", "Langue", "Imprimer", "Se connecter",
        "Neutre (sec.) / HT.A (prim.) Circuit ouvert", "Terre (chassis) / Neutre (sec.) Circuit ouvert",
        "HT.A (prim.) Coherence courbe", "Deconnecte"};
    // A date and a list index are set before the switch and must survive the retranslation
    // unchanged.
    const QDate date(2021, 7, 14);
    {
        ScriptedUiServices ui;
        // The window lives in this block, so it is gone before the second window below starts from
        // config.xml.
        MainWindow w(nullptr, &ui);
        deliverLanguageChange();
        QCOMPARE(shownTexts(w), french);
        // French is current at start, so its own action is the disabled one.
        QCOMPARE(enabledActions(w), QStringLiteral("English Norsk Svensk"));
        // The form's numbers are written as the language writes them.
        QCOMPARE(child<QDoubleSpinBox>(w, "PasSpin")->text(), QStringLiteral("2,50"));
        // Qt's own texts are French too: French needs Qt's catalogue loaded.
        QCOMPARE(questionButtons(&w), (QStringList {"&Oui", "&Non", "Annuler"}));
        // The caption is kept to check that returning to French restores the configured text.
        const QString caption = child<QLabel>(w, "CodeGDOLabel")->text();
        child<QDateEdit>(w, "DateEdit")->setDate(date);
        child<QComboBox>(w, "PuissanceCombo")->setCurrentIndex(2);

        child<QAction>(w, qPrintable(action))->trigger();
        deliverLanguageChange();
        QCOMPARE(shownTexts(w), texts);
        QCOMPARE(QLocale().language(), locale);
        // The step spin box is rewritten in the new locale: 2.5 shows two decimals with that
        // language's decimal sign.
        QCOMPARE(child<QDoubleSpinBox>(w, "PasSpin")->text(), QLocale(locale).toString(2.5, 'f', 2));
        QCOMPARE(child<QDateEdit>(w, "DateEdit")->date(), date);
        QCOMPARE(child<QComboBox>(w, "PuissanceCombo")->currentIndex(), 2);
        QVERIFY(items(child<QComboBox>(w, "PuissanceCombo")).contains(shared[0]));
        // The fuse list is rebuilt from the translated words, with No first and Yes second, in the
        // same order as French 'Non', 'Oui'.
        QCOMPARE(items(child<QComboBox>(w, "FuseCombo")), (QStringList {shared[2], shared[1]}));
        QVERIFY(!child<QAction>(w, qPrintable(action))->isEnabled());
        QCOMPARE(enabledActions(w).split(' ').size(), 3);
        // The switch is written to config.xml at once, not when the window closes.
        QCOMPARE(storedLanguage(), code);
        QCOMPARE(questionButtons(&w), qtButtons);
        // The battery captions follow, their thresholds stay as configured.
        QCOMPARE(batteryDialog(w, ui), battery);
        // So does the date's calendar.
        QCOMPARE(child<QDateEdit>(w, "DateEdit")->calendarWidget()->locale().language(), locale);

        // Back to French: the configured caption of the code field returns.
        child<QAction>(w, "actionFrancais")->trigger();
        deliverLanguageChange();
        QCOMPARE(shownTexts(w), french);
        QCOMPARE(child<QLabel>(w, "CodeGDOLabel")->text(), caption);
        QCOMPARE(items(child<QComboBox>(w, "FuseCombo")), (QStringList {"Non", "Oui"}));
        QCOMPARE(storedLanguage(), QStringLiteral("fr"));
        QCOMPARE(questionButtons(&w), (QStringList {"&Oui", "&Non", "Annuler"}));
        QCOMPARE(batteryDialog(w, ui),
            (QStringList {"Choix du type de batterie", "Pile seche 9V :7700", "Pile rechargeable :7800"}));

        // Switches again before the window goes, so the next start reads this language.
        child<QAction>(w, qPrintable(action))->trigger();
        deliverLanguageChange();
    }
    // The next start comes up in the chosen language without any menu action.
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    deliverLanguageChange();
    QCOMPARE(shownTexts(w), texts);
    QVERIFY(!child<QAction>(w, qPrintable(action))->isEnabled());
    QVERIFY(child<QAction>(w, "actionFrancais")->isEnabled());
}

void TestLanguages::unknownStoredLanguageStartsInFrench()
{
    // 'de' has no action. The window falls back to French with all four actions enabled, and
    // config.xml stays byte for byte the same.
    writeConfig(QStringLiteral("de"));
    const QByteArray before = readAll(configPath());
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    deliverLanguageChange();
    QCOMPARE(child<QMenu>(w, "menuFichier")->title(), QStringLiteral("Fichier"));
    QCOMPARE(w.statusText(), QStringLiteral("Deconnecte"));
    QCOMPARE(enabledActions(w), QStringLiteral("Francais English Norsk Svensk"));
    QCOMPARE(questionButtons(&w), (QStringList {"&Oui", "&Non", "Annuler"}));
    QCOMPARE(readAll(configPath()), before);
}

void TestLanguages::startUpInStoredLanguageDoesNotRewriteConfig()
{
    writeConfig(QStringLiteral("sv"));
    // The file is backdated three days. An unchanged time after start, compared to the second,
    // shows that nothing rewrote it.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(configPath());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    deliverLanguageChange();
    QCOMPARE(child<QMenu>(w, "menuFichier")->title(), QStringLiteral("Arkiv"));
    QCOMPARE(QFileInfo(configPath()).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
}

void TestLanguages::languageNotStoredOnFullDisk()
{
    // The language menu on its own, its config.xml on a full disk: English
    // applies all the same, and the failure to store it is told.
    SmallTmpfs disk(64 * 1024);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.whyNot()));
    const QString config = disk.filePath(QStringLiteral("config.xml"));
    QVERIFY(writeBytes(config, builtInConfig()));
    // fill uses up the remaining space, so writing config.xml fails while reading it still works.
    QVERIFY(disk.fill());
    LanguagesRig rig(config);
    Languages &languages = rig.languages;
    const QList<QAction *> &actions = rig.actions;
    QSignalSpy notStored(&languages, &Languages::languageNotStored);
    languages.createLanguageMenu();
    // Building the menu reads the stored French and writes nothing, so no failure is reported.
    QCOMPARE(notStored.count(), 0);

    // actions[1] is English. Its catalogue applies even though storing fails. The signal carries
    // the code and a non-empty reason, which is logged, and the file is left unchanged.
    actions[1]->trigger();
    QCOMPARE(languages.currentLanguage(), QStringLiteral("en"));
    QCOMPARE(QCoreApplication::translate("MainWindow", "Fichier"), QStringLiteral("File"));
    QCOMPARE(notStored.count(), 1);
    QCOMPARE(notStored.at(0).at(0).toString(), QStringLiteral("en"));
    qInfo("told: %s", qPrintable(notStored.at(0).at(1).toString()));
    QVERIFY(!notStored.at(0).at(1).toString().isEmpty());
    QCOMPARE(readAll(config), builtInConfig());

    actions[0]->trigger(); // French again: the language stored, nothing to write
    QCOMPARE(notStored.count(), 1);
    QCOMPARE(QCoreApplication::translate("MainWindow", "Fichier"), QStringLiteral("Fichier"));
}

void TestLanguages::languageNotStoredIsTold()
{
    // Through the window: a config.xml that cannot be read is left as it is;
    // a language chosen then applies for the session and the box says it was
    // not stored.
    const QByteArray broken("<KelvorantumConf><langages><langageencours encours=\"fr\"/>");
    // The root element is never closed, so the file cannot be parsed, yet the window starts
    // without showing a box.
    QVERIFY(writeBytes(configPath(), broken));
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    deliverLanguageChange();
    QVERIFY(ui.shown.isEmpty());
    child<QAction>(w, "actionEnglish")->trigger();
    deliverLanguageChange();
    QCOMPARE(child<QMenu>(w, "menuFichier")->title(), QStringLiteral("File"));
    QCOMPARE(ui.shown.size(), 1);
    // The one box is critical and names the config file's path.
    QVERIFY2(ui.shown.at(0).startsWith(QStringLiteral("critical|")) && ui.shown.at(0).contains(configPath()),
        qPrintable(ui.shown.at(0)));
    // The unreadable file is left byte for byte and is not replaced by a fresh configuration.
    QCOMPARE(readAll(configPath()), broken);
    // Back to French, because the translators are application-wide and later tests expect French.
    child<QAction>(w, "actionFrancais")->trigger();
    deliverLanguageChange();
}

void TestLanguages::systemLocaleChange_data()
{
    QTest::addColumn<QString>("systemLocale");
    QTest::addColumn<QString>("code"); // loaded and stored afterwards
    QTest::addColumn<QString>("fileMenu");

    // The stored language is English. A system locale outside the four languages leaves it in
    // place. Bokmål and Nynorsk both map to 'ng', Swedish in Finland to 'sv', and Canadian French
    // to 'fr', so the mapping goes by language, not by country.
    QTest::newRow("German ignored") << "de_DE"
                                    << "en"
                                    << "File";
    QTest::newRow("C ignored") << "C"
                               << "en"
                               << "File";
    QTest::newRow("Bokmål") << "nb_NO"
                            << "ng"
                            << "Fil";
    QTest::newRow("Nynorsk") << "nn_NO"
                             << "ng"
                             << "Fil";
    QTest::newRow("Swedish in Finland") << "sv_FI"
                                        << "sv"
                                        << "Arkiv";
    QTest::newRow("French") << "fr_CA"
                            << "fr"
                            << "Fichier";
}

void TestLanguages::systemLocaleChange()
{
    QFETCH(QString, systemLocale);
    QFETCH(QString, code);
    QFETCH(QString, fileMenu);

    writeConfig(QStringLiteral("en"));
    LanguagesRig rig(configPath());
    rig.languages.createLanguageMenu();
    // systemLocaleName is a replaceable function, so the test chooses the locale name without
    // touching the machine's setting.
    rig.languages.systemLocaleName = [systemLocale] { return systemLocale; };

    // The result is checked as the current code, a catalogue string, the file, the in-memory
    // settings, and the menu's three enabled actions.
    rig.languages.systemLocaleChanged();
    QCOMPARE(rig.languages.currentLanguage(), code);
    QCOMPARE(QCoreApplication::translate("MainWindow", "Fichier"), fileMenu);
    QCOMPARE(storedLanguage(), code);
    QCOMPARE(rig.settings.settings().language, code);
    QCOMPARE(rig.enabledCount(), 3);
}

void TestLanguages::systemLocaleChangeReachesTheWindow()
{
    writeConfig(QStringLiteral("en"));
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    deliverLanguageChange();
    // Languages is a child of the window with the object name 'languages', and its locale function
    // is replaced before the event is sent.
    auto *languages = w.findChild<Languages *>(QStringLiteral("languages"));
    QVERIFY(languages);
    languages->systemLocaleName = [] { return QStringLiteral("sv_FI"); };

    // A LocaleChange sent to the window must reach Languages, which then switches to Swedish and
    // stores it.
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(&w, &change);
    deliverLanguageChange();
    QCOMPARE(child<QMenu>(w, "menuFichier")->title(), QStringLiteral("Arkiv"));
    QCOMPARE(storedLanguage(), QStringLiteral("sv"));
    QCOMPARE(enabledActions(w).split(' ').size(), 3);
}

void TestLanguages::helpAndAboutFollowLanguage_data()
{
    // For Norwegian and Swedish the texts are not spelled out: the title must be non-empty and not
    // French, and the box must be critical and not in French.
    QTest::addColumn<QString>("action"); // empty: stays in French
    QTest::addColumn<QString>("manual");
    QTest::addColumn<QString>("aboutTitle"); // empty: anything but the French
    QTest::addColumn<QString>("notFoundBox"); // empty: a translated critical box
    QTest::newRow("French") << QString() << "GU_KELVORANTE2_V_501_fr.pdf"
                            << "A propos de DAXO-SA"
                            << "critical|Erreur|Aide introuvable.";
    QTest::newRow("English") << "actionEnglish"
                             << "gu_kelvorante2_v_501_en.pdf"
                             << "About DAXO-SA"
                             << "critical|Error|Help not found.";
    QTest::newRow("Norwegian reads English") << "actionNorsk"
                                             << "gu_kelvorante2_v_501_en.pdf" << QString() << QString();
    QTest::newRow("Swedish reads English") << "actionSvensk"
                                           << "gu_kelvorante2_v_501_en.pdf" << QString() << QString();
}

void TestLanguages::helpAndAboutFollowLanguage()
{
    QFETCH(QString, action);
    QFETCH(QString, manual);
    QFETCH(QString, aboutTitle);
    QFETCH(QString, notFoundBox);
    const QString doc = QCoreApplication::applicationDirPath() + QStringLiteral("/Doc/");
    // The Doc folder beside the test program is recreated, so no manual from an earlier row
    // remains.
    QDir(doc).removeRecursively();
    QVERIFY(QDir().mkpath(doc));
    // Names match whatever their case; of two manuals the newer one opens.
    for (const char *name :
        {"GU_KELVORANTE2_V_501_fr.pdf", "gu_kelvorante2_v_501_en.pdf", "GU_KELVORANTE2_V_500_en.pdf"}) {
        // Empty files are enough, since the desktop is scripted and only the names matter.
        QFile f(doc + QLatin1String(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    if (!action.isEmpty()) {
        child<QAction>(w, qPrintable(action))->trigger();
        deliverLanguageChange();
    }
    child<QAction>(w, "actionDocumentation")->trigger();
    QCOMPARE(ui.openedUrls.size(), 1);
    // English takes the lower-case 501 file over the 500 one, so case is ignored and the version
    // decides.
    QCOMPARE(ui.openedUrls.last(), QUrl::fromLocalFile(doc + manual));

    // No manual of that language: the operator is told.
    QDir(doc).removeRecursively();
    // Only the new box matters here. openedUrls staying at one shows that no URL was tried.
    ui.shown.clear();
    child<QAction>(w, "actionDocumentation")->trigger();
    QCOMPARE(ui.openedUrls.size(), 1);
    QCOMPARE(ui.shown.size(), 1);
    if (!notFoundBox.isEmpty())
        QCOMPARE(ui.shown.first(), notFoundBox);
    else
        QVERIFY2(ui.shown.first().startsWith(QLatin1String("critical|"))
                && !ui.shown.first().contains(QLatin1String("Aide introuvable")),
            qPrintable(ui.shown.first()));

    QString title;
    // The title is read when the window shows the dialog, which shown records as 'dialog|'
    // followed by its object name.
    ui.dialogAnswers.enqueue([&title](QDialog *d) { title = d->windowTitle(); });
    child<QAction>(w, "action_propos_de_DAXO_SA")->trigger();
    QVERIFY(ui.shown.last().startsWith(QLatin1String("dialog|aboutDialog")));
    if (!aboutTitle.isEmpty())
        QCOMPARE(title, aboutTitle);
    else
        QVERIFY2(title != QLatin1String("A propos de DAXO-SA") && !title.isEmpty(), qPrintable(title));
}

void TestLanguages::recordDateHasFourDigitYear_data()
{
    QTest::addColumn<QString>("action"); // empty: French
    QTest::addColumn<QString>("date"); // as the window and the report read it
    // A day above 12, so that the order shows too.
    QTest::newRow("French") << QString() << "13/12/2026";
    QTest::newRow("English") << "actionEnglish"
                             << "12/13/2026";
    QTest::newRow("Norwegian") << "actionNorsk"
                               << "13.12.2026";
    QTest::newRow("Swedish") << "actionSvensk"
                             << "2026-12-13";
}

void TestLanguages::recordDateHasFourDigitYear()
{
    QFETCH(QString, action);
    QFETCH(QString, date);
    // The record stores its date day first with slashes. The window and the exported report must
    // show it in the current locale's order with a four-digit year.
    const RecordData record = RecordBuilder().date("13/12/2026");
    QVERIFY(QDir().mkpath(dataDir()));
    const QString recordPath = dataDir() + QStringLiteral("/date.kv2");
    const QString pdf = dataDir() + QStringLiteral("/date.pdf");
    // An earlier PDF is removed, so a stale file cannot pass the text check.
    QFile::remove(pdf);
    QString error;
    QVERIFY2(writeRecordFile(recordPath, record, &error), qPrintable(error));

    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    deliverLanguageChange();
    if (!action.isEmpty()) {
        child<QAction>(w, qPrintable(action))->trigger();
        deliverLanguageChange();
    }
    w.openRecord(recordPath);
    QCOMPARE(child<QDateEdit>(w, "DateEdit")->text(), date);

    // The next file dialog is answered with the PDF path, so the export writes there without
    // asking.
    ui.fileAnswers.enqueue(pdf);
    child<QAction>(w, "actionExporter_rapport_PDF")->trigger();
    const QString text = pdfText(pdf);
    // A failure prints the first 800 characters of the extracted text.
    QVERIFY2(text.contains(date), qPrintable(text.left(800)));
}

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
