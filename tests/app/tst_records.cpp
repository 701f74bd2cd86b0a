/*
 * Drives the whole main window through its record handling: receiving tests from the instrument,
 * saving, opening, quitting, languages and the config lists. Records arrive either as instrument
 * lines fed straight into link().receive, from a Simulator on a port briefly offered with
 * setExtraPorts, or as .kv2 files written into dataDir() with writeRecordFile. ScriptedUiServices
 * stands for every box and chooser: it records each as a "kind|title|text" string in ui.shown and
 * takes answers from the queues a test fills before acting. shownRecord flattens the visible
 * record into one list, so a whole record compares in one step. init restores the default config
 * and the data folder before each test, since several tests change or replace them.
 */
#include "app/mainwindow.h"
#include "common/dateformat.h"
#include "records/recordfile.h"
#include "results/recup_info.h"
#include "support/recordbuilder.h"
#include "support/scriptedservices.h"
#include "support/pgcluster.h"
#include "support/simulator.h"
#include "support/testfiles.h"
#include "support/tmpfs.h"
#include "support/verdicticon.h"

#include <QtTest>
#include <QtWidgets>

#include <qwt_plot_curve.h>

namespace {

// The title's fixed part; tests expect it alone for a new record, or followed by " - " and the
// opened or saved file or a description of where the test came from.
const QString kTitle = QStringLiteral("KELVORANTE2 V501");

// Pass, fail, a cleared test and the untouched rest; six curves, one of them
// with a negative level; ratios as the instrument prints them.
const char kFixture[] = "Recup_courbe debut 01 7 \n"
                        "RESULT 01 T01 CORRECT 0 \n"
                        "RESULT 02 T02 DEFAUT 1 \n"
                        "RESULT 03 Test_clear CORRECT 0 \n"
                        "RESULT 12 T12 FAILED 0 \n"
                        "RESULT 19 T19 SUCCESS 0 \n"
                        "V. 0 P 0 Y 1 2 3 4 5 6 7 8 9 10 \n"
                        "V. 0 P 10 Y 11 12 13 14 15 16 17 18 19 20 \n"
                        "V. 1 P 0 Y 1 1 1 1 1 1 1 1 1 1 \n"
                        "V. 2 P 0 Y 2 2 2 2 2 2 2 2 2 2 \n"
                        "V. 4 P 0 Y -4 -4 -4 -4 -4 -4 -4 -4 -4 -4 \n"
                        "V. 5 P 0 Y 5 5 5 5 5 5 5 5 5 5 \n"
                        "V. 6 P 100 Y 6 6 6 6 6 6 6 6 6 6 \n"
                        "RAPPORT 0 x 48.71 y \n"
                        "RAPPORT 1 x 48.69 y \n"
                        "RAPPORT 2 x 48.75 y \n"
                        "Gamme 20kV x \n"
                        "Recup_courbe fin 01 00 7 \n";

// Another transformer: other verdicts, one curve, one ratio.
const char kOtherRecord[] = "Recup_courbe debut 02 8 \r"
                            "RESULT 05 T05 CORRECT 0 \r"
                            "V. 0 P 0 Y 9 9 9 9 9 9 9 9 9 9 \r"
                            "RAPPORT 2 x 51.02 y \r"
                            "Recup_courbe fin 02 00 8 \r";

QAction *action(MainWindow &w, const char *name)
{
    return child<QAction>(w, name);
}

// The instrument's lines as the port would deliver them, each ended by a CR.
void receive(MainWindow &w, const QByteArray &lines)
{
    QByteArray buffer = lines;
    // The fixtures are written with LF for reading; the instrument ends each line with a CR, so
    // every LF becomes CR before the whole buffer goes in with one receive call.
    buffer.replace('\n', '\r');
    w.link().receive(buffer);
}

// Read in this order by shownRecord, and by newRecordAndWhatTheTitleNames to check that "Nouveau"
// empties them.
const char *const kLineEdits[] = {"NameEdit", "NamePosteEdit", "NumTranfoEdit", "CodeGDOEdit", "le_gamme",
    "EditRapportL1", "EditRapportL2", "EditRapportL3", "leratio"};
const char *const kCombos[] = {"PuissanceCombo", "VendorCombo", "TensionHT1Combo", "FuseCombo", "TensionBtCombo"};

// Everything a record shows, read from the widgets, in one comparable value.
QStringList shownRecord(MainWindow &w)
{
    // Curves are flushed before they are read, so the samples compared below are the ones the plot
    // holds after the last receive.
    w.results().flushCurves();
    QStringList s;
    for (const char *name : kLineEdits)
        s << QStringLiteral("%1=%2").arg(QLatin1String(name), child<QLineEdit>(w, name)->text());
    s << "date=" + child<QDateEdit>(w, "DateEdit")->date().toString(Qt::ISODate);
    for (const char *name : kCombos) {
        auto *c = child<QComboBox>(w, name);
        // Both index and text are kept, so an item added to a list with the same text at another
        // place still shows as a difference.
        s << QStringLiteral("%1=%2:%3").arg(QLatin1String(name)).arg(c->currentIndex()).arg(c->currentText());
    }
    for (int n = 1; n <= 19; ++n)
        s << QStringLiteral("T%1=%2").arg(n).arg(verdictShown(w.findChild<QLabel *>(QStringLiteral("IconT%1").arg(n))));
    for (int c = 0; c < NB_CURVE; ++c) {
        const QwtPlotCurve &curve = w.results().curve(c);
        QStringList pts;
        // With 17 significant digits, distinct doubles print as distinct text, so a reopened curve
        // compares exactly with the received one.
        for (size_t i = 0; i < curve.dataSize(); ++i)
            pts << QStringLiteral("%1,%2")
                       .arg(curve.sample(int(i)).x(), 0, 'g', 17)
                       .arg(curve.sample(int(i)).y(), 0, 'g', 17);
        s << QStringLiteral("C%1=%2").arg(c).arg(pts.join(' '));
    }
    s << "comment=" + child<QPlainTextEdit>(w, "CommentText")->toPlainText();
    // The instrument's raw lines count as part of the record: a reopened file must bring them back
    // as well.
    s << "debug=" + w.results().debugWindow()->recupText();
    return s;
}

// The defaults hold letters outside ASCII, so the names go through file names and XML in every
// test that uses them.
void fillIdentification(MainWindow &w, const QString &name = QStringLiteral("Hélène Øvrebø"),
    const QString &poste = QStringLiteral("Poste Saint-Rémi"), const QString &num = QStringLiteral("T7"),
    const QString &code = QStringLiteral("451"))
{
    child<QLineEdit>(w, "NameEdit")->setText(name);
    child<QLineEdit>(w, "NamePosteEdit")->setText(poste);
    child<QLineEdit>(w, "NumTranfoEdit")->setText(num);
    child<QLineEdit>(w, "CodeGDOEdit")->setText(code);
}

// True whenever a file is at the path afterwards, which includes an older file left there by a
// failed save; saveFailureIsTold allows that case.
bool saveAs(MainWindow &w, ScriptedUiServices &ui, const QString &path)
{
    ui.fileAnswers.enqueue(path);
    action(w, "actionEnregistrer")->trigger();
    return QFile::exists(path);
}

// Only the chooser's answer is queued; callers that expect the unsaved question queue its answer
// themselves.
void openFile(MainWindow &w, ScriptedUiServices &ui, const QString &path)
{
    ui.fileAnswers.enqueue(path);
    action(w, "actionOuvrir")->trigger();
}

// Written into dataDir() so the window's choosers and history are pointed at the same folder as
// its own saves; edit, when given, changes the base record before it is written.
QString recordFile(const QString &name, void (*edit)(RecordData &))
{
    RecordData r = RecordBuilder()
                       .releveur("Ola")
                       .poste("Nord")
                       .numTransfo("3")
                       .date("03/04/2015")
                       .puissance("100 kVA")
                       .fabricant("ABB(ABB)");
    if (edit)
        edit(r);
    const QString path = dataDir() + QLatin1Char('/') + name;
    QString error;
    // No test can go on without its file, so a write failure ends the whole run.
    if (!writeRecordFile(path, r, &error))
        qFatal("cannot write %s: %s", qPrintable(path), qPrintable(error));
    return path;
}

// Translates the two texts the information form shows in another language.
class OtherLanguage : public QTranslator
{
public:
    // A QTranslator with no file loaded reports itself empty; this one loads none but must still
    // be consulted.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "QObject") == 0 && qstrcmp(source, "Autre") == 0)
            return QStringLiteral("Other");
        if (qstrcmp(context, "MainWindow") == 0 && qstrcmp(source, "Code GDO :") == 0)
            return QStringLiteral("GDO code:");
        // An empty result counts as no translation, so the source text stays.
        return QString();
    }
};

} // namespace

class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void roundTripThroughTheWindow();
    void startUpListsAndCaption();
    void saveAsks_data();
    void saveAsks();
    void saveFailureIsTold_data();
    void saveFailureIsTold();
    void saveOnFullDiskIsTold();
    void liveRecordAtTheBoundOpensAgain();
    void openFailureChangesNothing_data();
    void openFailureChangesNothing();
    void valuesMissingFromTheLists();
    void unreadableConfigIsNeverWritten();
    void languageChangeKeepsTheForm();
    void quitGuardsReceivedRecord_data();
    void quitGuardsReceivedRecord();
    void openingGuardsReceivedRecord_data();
    void openingGuardsReceivedRecord();
    void valueFieldsShowWholeValues();
    void newRecordAndWhatTheTitleNames();
    void statusFieldsKeepTheirOwnTexts();
    void nameplateFromTheLastTest();
};

void TestRecords::initTestCase()
{
    // Closing a window here must not post a quit for the rest of the run.
    QApplication::setQuitOnLastWindowClosed(false);
    // No instrument port is offered, so a window built here opens disconnected unless a test adds
    // one.
    setExtraPorts({});
    QVERIFY(QDir().mkpath(dataDir()));
}

void TestRecords::init()
{
    // Tests overwrite config.xml or learn values into it; each starts again from the default.
    restoreDefaultConfig();
    // saveFailureIsTold puts a file where the data folder belongs; it is removed and the folder
    // made again.
    if (!QFileInfo(dataDir()).isDir()) {
        QFile::remove(dataDir());
        QVERIFY(QDir().mkpath(dataDir()));
    }
}

void TestRecords::roundTripThroughTheWindow()
{
    QTemporaryDir dir;
    const QString fixture = dir.filePath("fixture.txt");
    QVERIFY(writeBytes(fixture, kFixture));
    // The simulator serves the fixture as its stored record, so the live test started below sends
    // exactly these lines.
    Simulator instrument({"--record-file", fixture});
    setExtraPorts({instrument.device()});
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    // Offered only while the window searches at start, so windows built later find no instrument.
    setExtraPorts({});
    QVERIFY(w.isConnected());

    // Every identification field carries characters outside Latin-1, and the poste an apostrophe,
    // all of which must survive the file name, the XML and the reopening.
    fillIdentification(w, QStringLiteral("Émile Brûlé-Åkesson"), QStringLiteral("Poste de l'Église"),
        QStringLiteral("Nº 12 ß"), QStringLiteral("GDO-ç"));
    child<QDateEdit>(w, "DateEdit")->setDate(QDate(2019, 3, 14));
    child<QComboBox>(w, "PuissanceCombo")->setCurrentText(QStringLiteral("630 kVA"));
    child<QComboBox>(w, "VendorCombo")->setCurrentIndex(4);
    child<QComboBox>(w, "TensionHT1Combo")->setCurrentText(QStringLiteral("15 kV"));
    child<QComboBox>(w, "TensionBtCombo")->setCurrentText(QStringLiteral("237 V"));
    child<QComboBox>(w, "FuseCombo")->setCurrentText(QStringLiteral("Oui"));
    child<QPlainTextEdit>(w, "CommentText")->setPlainText(QStringLiteral("Huile à vérifier\n\n  cuve rayée\t ok"));

    QVERIFY(!w.hasUnsavedReceivedRecord());
    instrument.startLiveTest();
    // The live test runs asynchronously; once "fin de fichier" is in the debug text the whole
    // record has been received.
    QTRY_VERIFY(w.results().debugWindow()->recupText().contains(QLatin1String("fin de fichier")));
    QVERIFY(w.hasUnsavedReceivedRecord());
    QVERIFY(action(w, "actionEnregistrer")->isEnabled());
    const QStringList before = shownRecord(w);
    QVERIFY(before.contains(QStringLiteral("EditRapportL1=48.71")));
    // T2 comes from a DEFAUT verdict, and T3, named Test_clear, shows no verdict at all.
    QVERIFY(before.contains(QStringLiteral("T2=nok")) && before.contains(QStringLiteral("T3=none")));

    const QString path = dataDir() + QStringLiteral("/roundtrip.kv2");
    QFile::remove(path);
    ui.shown.clear();
    QVERIFY(saveAs(w, ui, path));
    // The proposed name is poste, number and code joined by underscores in dataDir(); this shows
    // the chooser got it before the saveAs path was answered.
    QCOMPARE(ui.shown, QStringList({"save|Enregistrer " + dataDir() + "/Poste de l'Église_Nº 12 ß_GDO-ç.kv2"}));
    QCOMPARE(w.windowTitle(), kTitle + " - " + path);
    QVERIFY(!w.hasUnsavedReceivedRecord());

    // Another record, another transformer: nothing of the first may stay.
    receive(w, kOtherRecord);
    // An empty code is allowed and still must differ from "GDO-ç".
    fillIdentification(w, "x", "y", "z", "");
    child<QDateEdit>(w, "DateEdit")->setDate(QDate(2012, 1, 2));
    for (const char *name : kCombos)
        child<QComboBox>(w, name)->setCurrentIndex(0);
    child<QPlainTextEdit>(w, "CommentText")->setPlainText("autre");
    const QStringList other = shownRecord(w);
    // These verdicts show no icon in either record, so they are the only entries allowed to stay
    // equal.
    const QStringList neutralInBoth
        = {"T3", "T4", "T6", "T7", "T8", "T9", "T10", "T11", "T13", "T14", "T15", "T16", "T17", "T18"};
    // shownRecord lists entries in a fixed order, so the same index is the same field; section
    // takes the name before the first '='.
    for (int i = 0; i < before.size(); ++i) {
        if (!neutralInBoth.contains(before.at(i).section('=', 0, 0)))
            QVERIFY2(other.at(i) != before.at(i), qPrintable(other.at(i)));
    }

    // The received record is not saved: opening asks first (No: let it go).
    ui.shown.clear();
    openFile(w, ui, path);
    QCOMPARE(ui.shown,
        QStringList({"question|Attention|Les donnees n'ont pas ete enregistrees. Voulez-vous les enregistrer ?",
            "open|Ouvrir"}));
    // The reopened file restores every entry, curves and debug text included, not only the typed
    // fields.
    QCOMPARE(shownRecord(w), before);
    QCOMPARE(w.windowTitle(), kTitle + " - " + path);
    QVERIFY(!w.hasUnsavedReceivedRecord());
}

void TestRecords::startUpListsAndCaption()
{
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    auto *power = child<QComboBox>(w, "PuissanceCombo");
    // The default config offers 12 powers with "Autre" last; opening a record with an unlisted
    // power adds a 13th, as valuesMissingFromTheLists shows.
    QCOMPARE(power->count(), 12);
    QCOMPARE(power->currentText(), QStringLiteral("50 kVA"));
    QCOMPARE(power->itemText(11), QStringLiteral("Autre"));
    QCOMPARE(child<QComboBox>(w, "TensionHT1Combo")->itemText(0), QStringLiteral("20 kV"));
    QCOMPARE(child<QComboBox>(w, "TensionBtCombo")->count(), 7);
    QCOMPARE(child<QComboBox>(w, "VendorCombo")->itemText(3), QStringLiteral("Areva(ARE)"));
    QCOMPARE(child<QComboBox>(w, "FuseCombo")->itemText(1), QStringLiteral("Oui"));
    // The caption comes from the configured text, not the form's own "Code GDO :".
    QCOMPARE(child<QLabel>(w, "CodeGDOLabel")->text(), QStringLiteral("Commentaire:"));
    QVERIFY(!w.findChild<QLabel *>(QStringLiteral("configStatus"))); // a good config.xml goes unmentioned
}

void TestRecords::saveAsks_data()
{
    QTest::addColumn<QStringList>("fields"); // name, substation, transformer, code
    QTest::addColumn<QString>("shown");
    // Empty required fields are listed in one fixed order, surveyor, substation, transformer,
    // whatever order they are in on the form.
    const QString refused = QStringLiteral("critical|Erreur|Veuillez remplir les champs avant d'enregistrer : ");
    QTest::newRow("substation empty") << QStringList({"Ola", "", "7", "451"}) << refused + "Nom du poste";
    QTest::newRow("surveyor empty") << QStringList({"", "Poste 14", "7", "451"}) << refused + "Nom du releveur";
    QTest::newRow("transformer empty") << QStringList({"Ola", "Poste 14", "", "451"})
                                       << refused + "N du transformateur";
    QTest::newRow("all three empty") << QStringList({"", "", "", "451"})
                                     << refused + "Nom du releveur, Nom du poste, N du transformateur";
    QTest::newRow("code may be empty") << QStringList({"Ola", "Poste 14", "7", ""})
                                       << "save|Enregistrer " + dataDir() + "/Poste 14_7_.kv2";
    // Slashes, backslashes and each of : * ? " < > | become '_', dots stay: "Poste 14/B" gives
    // "Poste 14_B", "..\7:*" gives ".._7__", and the code "?\"<>|" five underscores.
    QTest::newRow("no folder or reserved character")
        << QStringList({"Ola", "Poste 14/B", "..\\7:*", "?\"<>|"})
        << "save|Enregistrer " + dataDir() + "/Poste 14_B" + "_" + ".._7__" + "_" + "_____" + ".kv2";
}

void TestRecords::saveAsks()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, shown);
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    fillIdentification(w, fields[0], fields[1], fields[2], fields[3]);
    const QStringList before = QDir(dataDir()).entryList(QDir::Files);
    // Nothing has been received, so the action starts disabled; enabling it reaches the check of
    // the fields.
    action(w, "actionEnregistrer")->setEnabled(true);
    // No file answer is queued, so when the fields are complete the chooser is shown and
    // cancelled.
    action(w, "actionEnregistrer")->trigger(); // the chooser is cancelled
    QCOMPARE(ui.shown, QStringList({shown}));
    QCOMPARE(QDir(dataDir()).entryList(QDir::Files), before);
    // A direct save with no chooser answer left also writes nothing and returns an empty name.
    QCOMPARE(w.save(), QString());
}

void TestRecords::saveFailureIsTold_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("dataIsAFile");
    QTest::addColumn<bool>("oldFile");
    // "Nord_3_.kv2" is the name proposed for the opened record, poste Nord and number 3 with no
    // code; here a file stands in the data folder's place.
    QTest::newRow("folder missing") << dataDir() + "/missing/a.kv2" << false << false;
    QTest::newRow("Data is a file") << dataDir() + "/Nord_3_.kv2" << true << false;
    // The temporary copy of a 250-character name cannot be named: the write
    // fails even for root, after the old file was there.
    QTest::newRow("old file kept") << dataDir() + "/" + QString(246, 'o') + ".kv2" << false << true;
}

void TestRecords::saveFailureIsTold()
{
    QFETCH(QString, target);
    QFETCH(bool, dataIsAFile);
    QFETCH(bool, oldFile);
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    // A record from a file, with a manufacturer the lists lack, then one from the instrument.
    const QString opened = recordFile("opened.kv2", [](RecordData &r) { r.fabricant = QStringLiteral("Zeta(ZET)"); });
    openFile(w, ui, opened);
    receive(w, kFixture);
    QVERIFY(w.hasUnsavedReceivedRecord());
    // The title names what is shown now, not the file opened before it.
    const QString title = w.windowTitle();
    QCOMPARE(title, kTitle + QStringLiteral(" - essai reçu de l'appareil"));
    const QByteArray config = readAll(configPath());
    const QByteArray old("an earlier record");
    if (oldFile)
        QVERIFY(writeBytes(target, old));
    if (dataIsAFile) {
        QVERIFY(QDir(dataDir()).removeRecursively());
        QVERIFY(writeBytes(dataDir(), old));
    }

    ui.shown.clear();
    // With an old file at the target, the path still exists after the failure.
    QVERIFY(!saveAs(w, ui, target) || oldFile);
    QCOMPARE(ui.shown.size(), 2);
    QVERIFY2(ui.shown.at(1).startsWith("critical|Erreur|Impossible d'enregistrer le fichier " + target + " :\n"),
        qPrintable(ui.shown.at(1)));
    // Something must follow ":\n": the reason the system gave.
    QVERIFY(ui.shown.at(1).size() > ui.shown.at(1).indexOf(":\n") + 2); // and why
    QVERIFY(w.hasUnsavedReceivedRecord());
    QCOMPARE(w.windowTitle(), title);
    QCOMPARE(readAll(configPath()), config);
    if (oldFile)
        QCOMPARE(readAll(target), old);
    if (dataIsAFile)
        QCOMPARE(readAll(dataDir()), old);

    // The same save where it can be written: told nothing, the list learns the value.
    init();
    QFile::remove(target);
    ui.shown.clear();
    QVERIFY(saveAs(w, ui, dataDir() + "/written.kv2"));
    QCOMPARE(ui.shown.size(), 1);
    QVERIFY(!w.hasUnsavedReceivedRecord());
    // Learning the manufacturer happens only once the record is written.
    QVERIFY(readAll(configPath()).contains("Zeta(ZET)"));
}

void TestRecords::saveOnFullDiskIsTold()
{
    // A small record over an earlier one on a full disk: told, the earlier
    // file whole, the title and the unsaved state as they were.
    SmallTmpfs disk(256 * 1024);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.whyNot()));
    const QString target = disk.filePath(QStringLiteral("Nord_3_.kv2"));
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    fillIdentification(w);
    receive(w, kFixture);
    QVERIFY(saveAs(w, ui, target));
    // The other record makes the second save differ from the file already on the disk.
    receive(w, kOtherRecord);
    const QByteArray before = readAll(target);
    const QString title = w.windowTitle();
    QVERIFY(disk.fill());

    ui.shown.clear();
    // The result is not checked: the earlier file stays at the path whether the save works or not.
    saveAs(w, ui, target);
    QCOMPARE(ui.shown.size(), 2);
    QVERIFY2(ui.shown.at(1).startsWith("critical|Erreur|Impossible d'enregistrer le fichier " + target + " :\n"),
        qPrintable(ui.shown.at(1)));
    QCOMPARE(readAll(target), before);
    QCOMPARE(w.windowTitle(), title);
    QVERIFY(w.hasUnsavedReceivedRecord());
}

void TestRecords::liveRecordAtTheBoundOpensAgain()
{
    // A live test longer than a record holds: the record keeps the newest
    // points, and what was saved opens again.
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    fillIdentification(w);
    // Each line carries 10 points, so the live test sends about 20000 more points than a record
    // holds.
    const int lines = RecordData::kMaxCurvePoints / 10 + 2000;
    QByteArray live = "Recup_courbe debut 01 7 \r";
    live.reserve(lines * 60);
    for (int i = 0; i < lines; ++i) {
        // Line i starts at x = 10·i, and its point k has x = 10·i + k and y = (i + k) % 4096 −
        // 2048; for example x = 25 comes from i = 2, k = 5 and has y = 7 − 2048 = −2041.
        live += "V. 1 P " + QByteArray::number(i * 10) + " Y";
        for (int k = 0; k < 10; ++k)
            live += ' ' + QByteArray::number((i + k) % 4096 - 2048);
        live += " \r";
    }
    // Curve 6 ends at the edge of the instrument's range, with x = 999999999 and y = −1000000000.
    live += "V. 6 P 999999990 Y 1 2 3 4 5 6 7 8 9 -1000000000 \r";
    live += "V. 6 P 999999992 Y 1 2 3 4 5 6 7 8 9 10 \r"; // past the instrument's range: dropped
    live += "Recup_courbe fin 01 00 7 \r";
    w.link().receive(live);
    QVERIFY(w.hasUnsavedReceivedRecord());
    // And a debug text past its bound: the newest lines are kept.
    recup_info *debug = w.results().debugWindow();
    // Each call adds 99999 characters and a line break, so the debug text grows past its bound
    // before the last line goes in.
    const QString filler(99999, QLatin1Char('d'));
    for (int i = 0; i < RecordData::kMaxRecupChars / 100000; ++i)
        debug->appendRecupText(filler);
    debug->appendRecupText(QStringLiteral("newest line"));
    const QString debugText = debug->recupText();
    QVERIFY(debugText.size() > RecordData::kMaxRecupChars);

    const QString path = dataDir() + QStringLiteral("/live_bound.kv2");
    QFile::remove(path);
    ui.shown.clear();
    QVERIFY(saveAs(w, ui, path));
    // Saving at both bounds shows only the chooser, no error.
    QCOMPARE(ui.shown.size(), 1); // the chooser, no error
    // Another record is shown first, so everything checked below comes from the file.
    receive(w, kOtherRecord);
    openFile(w, ui, path);
    QCOMPARE(ui.shown.filter("critical").size(), 0);
    const QwtPlotCurve &curve = w.results().curve(1);
    QCOMPARE(int(curve.dataSize()), RecordData::kMaxCurvePoints);
    const int dropped = lines * 10 - RecordData::kMaxCurvePoints;
    // After the oldest `dropped` points go, the first one left has x = dropped, from line dropped
    // / 10 at point dropped % 10, with y from the formula above.
    QCOMPARE(curve.sample(0), QPointF(dropped, (dropped / 10 + dropped % 10) % 4096 - 2048));
    QCOMPARE(curve.sample(int(curve.dataSize()) - 1).x(), double(lines * 10 - 1));
    const QwtPlotCurve &last = w.results().curve(5);
    // The point past the range was dropped, leaving the ten points of the first V. 6 line.
    QCOMPARE(int(last.dataSize()), 10);
    QCOMPARE(last.sample(9), QPointF(999999999, -1000000000));
    const QString kept = debug->recupText();
    // Within the bound and no more than 4096 characters under it: the text is shortened by whole
    // lines near the bound, not emptied.
    QVERIFY(kept.size() <= RecordData::kMaxRecupChars && kept.size() > RecordData::kMaxRecupChars - 4096);
    // What is kept is the end of what was shown, so the oldest text goes first.
    QVERIFY(debugText.endsWith(kept));
    QVERIFY(kept.endsWith(QLatin1String("\nnewest line")));
}

void TestRecords::openFailureChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    // An empty content leaves the file absent.
    QTest::newRow("missing file") << QByteArray();
    QTest::newRow("not XML") << QByteArray("RESULT 01 T01 CORRECT 0\n\x01\x02 binary");
    QTest::newRow("cut short") << recordToXml(RecordData()).left(200);
    QTest::newRow("other root") << QByteArray("<?xml version='1.0'?><KelvorantumConf><info/></KelvorantumConf>");
    QByteArray bomb = "<?xml version='1.0'?><!DOCTYPE DaxoKelvorantum [<!ENTITY a \"aaaaaaaaaaaaaaaa\">";
    // Entity a holds 16 characters and each entity from b to j refers 16 times to the one before,
    // so &j; expands to 16^10 characters, about 1.1·10^12.
    for (char e = 'b'; e <= 'j'; ++e)
        bomb += QByteArray("<!ENTITY ") + e + " \"" + QByteArray("&").append(char(e - 1)).append(';').repeated(16)
            + "\">";
    bomb += "]><DaxoKelvorantum><info><releveur>&j;</releveur></info></DaxoKelvorantum>";
    QTest::newRow("entity bomb") << bomb;
    // A value that would flatten the real curves on the plot.
    QByteArray huge = recordToXml(RecordData());
    // Relies on recordToXml writing an empty curve 2 as this exact element; if nothing matched,
    // the file would open and the row would fail.
    huge.replace("<curve num=\"2\"/>", "<curve num=\"2\"><point x=\"0\" y=\"1e308\"/></curve>");
    QTest::newRow("hostile curve value") << huge;
}

void TestRecords::openFailureChangesNothing()
{
    QFETCH(QByteArray, content);
    const QString path = dataDir() + QStringLiteral("/bad.kv2");
    QFile::remove(path);
    if (!content.isEmpty())
        QVERIFY(writeBytes(path, content));
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    fillIdentification(w);
    receive(w, kFixture);
    // A saved file first, so the title names a path that a failed open must not change.
    QVERIFY(saveAs(w, ui, dataDir() + "/good.kv2"));
    // The newer record is unsaved, so opening asks before the chooser.
    receive(w, kOtherRecord);
    const QStringList before = shownRecord(w);
    const QString title = w.windowTitle();

    ui.shown.clear();
    openFile(w, ui, path);
    QCOMPARE(ui.shown.size(), 3); // the unsaved-record question, the chooser, the error
    QVERIFY2(ui.shown.at(2).startsWith("critical|Erreur|Impossible d'ouvrir le fichier " + path + " :\n"),
        qPrintable(ui.shown.at(2)));
    if (content.contains("1e308"))
        QVERIFY2(ui.shown.at(2).endsWith(QStringLiteral("élément point (ligne 47, courbe 2) : y=« 1e308 » n'est pas "
                                                        "un nombre entier de -1000000000 à 1000000000")),
            qPrintable(ui.shown.at(2)));
    QCOMPARE(shownRecord(w), before);
    QCOMPARE(w.windowTitle(), title);
    // The received record is still unsaved, so a later action asks again.
    QVERIFY(w.hasUnsavedReceivedRecord());
}

void TestRecords::valuesMissingFromTheLists()
{
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    const QByteArray config = readAll(configPath());
    openFile(w, ui, recordFile("foreign.kv2", [](RecordData &r) {
        r.puissance = QStringLiteral("75 kVA");
        r.fabricant = QStringLiteral("Zeta(ZET)");
        // The lists match values with case, so "20 KV" is shown as typed rather than matched to
        // "20 kV".
        r.tensionHt1 = QStringLiteral("20 KV"); // listed as "20 kV": the case counts
        r.tensionBt.clear();
    }));
    auto *power = child<QComboBox>(w, "PuissanceCombo");
    QCOMPARE(power->currentText(), QStringLiteral("75 kVA"));
    // The unlisted power is added to this record's list, making 13 items.
    QCOMPARE(power->count(), 13);
    QCOMPARE(child<QComboBox>(w, "VendorCombo")->currentText(), QStringLiteral("Zeta(ZET)"));
    QCOMPARE(child<QComboBox>(w, "TensionHT1Combo")->currentText(), QStringLiteral("20 KV"));
    // With the low-voltage value empty the list selects nothing rather than its first item.
    QCOMPARE(child<QComboBox>(w, "TensionBtCombo")->currentIndex(), -1); // nothing to offer
    QCOMPARE(child<QComboBox>(w, "TensionBtCombo")->count(), 7);
    QCOMPARE(child<QComboBox>(w, "FuseCombo")->currentText(), QStringLiteral("Non"));
    // Only saving changes the lists in config.xml; opening leaves the file as it was.
    QCOMPARE(readAll(configPath()), config); // opening teaches the lists nothing

    const QString again = dataDir() + QStringLiteral("/again.kv2");
    QVERIFY(saveAs(w, ui, again));
    RecordData saved;
    QVERIFY(readRecordFile(again, &saved, nullptr));
    QCOMPARE(saved.puissance, QStringLiteral("75 kVA"));
    QCOMPARE(saved.fabricant, QStringLiteral("Zeta(ZET)"));
    QCOMPARE(saved.tensionBt, QString());
    const QByteArray learnt = readAll(configPath());
    // The values the record brought are learnt into config.xml by the save.
    QVERIFY(learnt.contains("val=\"75 kVA\"") && learnt.contains("nom=\"Zeta(ZET)\""));
    // The empty low-voltage value adds no entry.
    QCOMPARE(learnt.count("<tension_bt "), config.count("<tension_bt ")); // no empty entry

    // The next record takes its own values; what the first brought goes.
    openFile(w, ui, recordFile("listed.kv2", nullptr));
    QCOMPARE(power->currentText(), QStringLiteral("100 kVA"));
    // The item the earlier record added is gone again: back to 12.
    QCOMPARE(power->count(), 12);
}

void TestRecords::unreadableConfigIsNeverWritten()
{
    // Cut off after its first entry, so the config cannot be read.
    const QByteArray broken("<?xml version='1.0'?><KelvorantumConf><puissances><puissance val=\"50 kVA\"/>");
    QVERIFY(writeBytes(configPath(), broken));
    {
        ScriptedUiServices ui;
        MainWindow w(nullptr, &ui);
        // The window falls back to its built-in lists, which give the same 12 powers and caption
        // as the default config.
        QCOMPARE(child<QComboBox>(w, "PuissanceCombo")->count(), 12); // the built-in lists stand in
        QCOMPARE(child<QLabel>(w, "CodeGDOLabel")->text(), QStringLiteral("Commentaire:"));
        // Told for the session, in the status bar.
        QCOMPARE(child<QLabel>(w, "configStatus")->text(), QStringLiteral("config.xml illisible : valeurs par défaut"));
        QVERIFY(child<QLabel>(w, "configStatus")->isVisibleTo(&w));
        // The unlisted manufacturer gives the save something it cannot learn into the broken
        // config.
        openFile(w, ui, recordFile("newvalues.kv2", [](RecordData &r) { r.fabricant = QStringLiteral("Zeta(ZET)"); }));
        // The record is saved; the list that cannot learn its new value says so.
        ui.shown.clear();
        QVERIFY(saveAs(w, ui, dataDir() + "/withbroken.kv2"));
        QCOMPARE(ui.shown.size(), 2);
        // The record is written; the error names both the saved file and the config that could not
        // be completed.
        QCOMPARE(ui.shown.at(1),
            "critical|Erreur|L'enregistrement est sauvegardé dans " + dataDir() + "/withbroken.kv2, mais les listes de "
                + configPath()
                + " n'ont pas pu être complétées :\nfichier de configuration illisible, laissé tel quel");
        QCOMPARE(w.windowTitle(), kTitle + " - " + dataDir() + "/withbroken.kv2");
        QVERIFY(!w.hasUnsavedReceivedRecord());
        // Nothing new to learn: nothing to tell.
        child<QComboBox>(w, "VendorCombo")->setCurrentIndex(0);
        ui.shown.clear();
        QVERIFY(saveAs(w, ui, dataDir() + "/withbroken2.kv2"));
        QCOMPARE(ui.shown.size(), 1);
        QEvent languageChange(QEvent::LanguageChange);
        // Sent directly rather than posted, so the lists are read again before the window is
        // destroyed.
        QCoreApplication::sendEvent(&w, &languageChange); // reads the lists again
    }
    ScriptedUiServices ui;
    // A second window also reads the broken file at start; the bytes must match what was written,
    // so neither saving, the language change, closing nor starting again wrote it.
    MainWindow restarted(nullptr, &ui);
    QCOMPARE(readAll(configPath()), broken);
}

void TestRecords::languageChangeKeepsTheForm()
{
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    openFile(w, ui, recordFile("kv25.kv2", [](RecordData &r) { r.tensionHt1 = QStringLiteral("25 kV"); }));
    auto *vendor = child<QComboBox>(w, "VendorCombo");
    auto *power = child<QComboBox>(w, "PuissanceCombo");
    vendor->setCurrentIndex(4);
    // The last item is "Autre", the one translated entry.
    power->setCurrentIndex(power->count() - 1);
    QCOMPARE(power->currentText(), QStringLiteral("Autre"));
    QDateEdit *const formDate = child<QDateEdit>(w, "DateEdit");
    formDate->setDate(QDate(2020, 2, 29));

    OtherLanguage english;
    // Installing a translator posts a LanguageChange rather than sending it, hence the waits.
    QVERIFY(QCoreApplication::installTranslator(&english));
    QTRY_COMPARE(power->currentText(), QStringLiteral("Other"));
    // The form's own field, not a copy made anew.
    const QList<QDateEdit *> dates = w.findChildren<QDateEdit *>();
    QCOMPARE(dates.size(), 1);
    QDateEdit *date = dates.first();
    QCOMPARE(date, formDate);
    QCOMPARE(date->objectName(), QStringLiteral("DateEdit"));
    QCOMPARE(date->date(), QDate(2020, 2, 29));
    QCOMPARE(date->minimumDate(), QDate(2011, 1, 1));
    QVERIFY(date->calendarPopup());
    // The same widget, still at row 3, column 1 of the identification grid.
    QCOMPARE(child<QGridLayout>(w, "gridLayout_2")->itemAtPosition(3, 1)->widget(), date);
    QCOMPARE(vendor->currentIndex(), 4);
    QCOMPARE(power->currentIndex(), power->count() - 1);
    QCOMPARE(power->currentText(), QStringLiteral("Other"));
    QCOMPARE(child<QComboBox>(w, "TensionHT1Combo")->currentText(), QStringLiteral("25 kV"));
    // The configured caption is French: it stays while French is loaded, and
    // gives way to the form's own caption in another language.
    QCOMPARE(child<QLabel>(w, "CodeGDOLabel")->text(), QStringLiteral("Commentaire:"));
    action(w, "actionEnglish")->trigger();
    QEvent languageChange(QEvent::LanguageChange);
    // Sent at once so the caption is read again before the checks below, not after a posted event.
    QCoreApplication::sendEvent(&w, &languageChange);
    QCOMPARE(child<QLabel>(w, "CodeGDOLabel")->text(), QStringLiteral("GDO code:"));
    QCOMPARE(power->currentText(), QStringLiteral("Other"));
    date = child<QDateEdit>(w, "DateEdit");
    QCOMPARE(date->date(), QDate(2020, 2, 29));

    // Saving and opening go through the new field.
    date->setDate(QDate(2021, 6, 1));
    const QString path = dataDir() + QStringLiteral("/english.kv2");
    QVERIFY(saveAs(w, ui, path));
    RecordData saved;
    QVERIFY(readRecordFile(path, &saved, nullptr));
    QCOMPARE(saved.date, QStringLiteral("01/06/2021"));
    // The translated text shown is what the file keeps.
    QCOMPARE(saved.puissance, QStringLiteral("Other"));
    QVERIFY(!readAll(configPath()).contains("Other")); // "Autre" in another language is no new entry
    // A different date first, so opening the file must set the same widget back to the saved date.
    date->setDate(QDate(2013, 1, 1));
    openFile(w, ui, path);
    QCOMPARE(date->date(), QDate(2021, 6, 1));

    QCoreApplication::removeTranslator(&english);
    // Removing the translator posts another LanguageChange, and the French text returns.
    QTRY_COMPARE(power->currentText(), QStringLiteral("Autre"));
}

void TestRecords::quitGuardsReceivedRecord_data()
{
    QTest::addColumn<QString>("state"); // none, opened, received, saved
    QTest::addColumn<int>("answer"); // to the question, when asked
    QTest::addColumn<QString>("file"); // the save chooser's answer
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("quits");

    // No answer means no question is expected; an empty file means the chooser is cancelled if it
    // comes.
    const int none = QMessageBox::NoButton;
    const QString good = dataDir() + QStringLiteral("/atquit.kv2");
    QTest::newRow("nothing received") << "none" << none << "" << false << true;
    QTest::newRow("record from a file") << "opened" << none << "" << false << true;
    QTest::newRow("received and saved") << "saved" << none << "" << false << true;
    QTest::newRow("Cancel stays") << "received" << int(QMessageBox::Cancel) << "" << true << false;
    QTest::newRow("No quits") << "received" << int(QMessageBox::No) << "" << true << true;
    QTest::newRow("Yes saves, then quits") << "received" << int(QMessageBox::Yes) << good << true << true;
    QTest::newRow("Yes, chooser cancelled") << "received" << int(QMessageBox::Yes) << "" << true << false;
    // The folder does not exist, so the save Yes starts fails and the window stays.
    QTest::newRow("Yes, save fails") << "received" << int(QMessageBox::Yes) << dataDir() + "/no/such/a.kv2" << true
                                     << false;
}

void TestRecords::quitGuardsReceivedRecord()
{
    QFETCH(QString, state);
    QFETCH(int, answer);
    QFETCH(QString, file);
    QFETCH(bool, asked);
    QFETCH(bool, quits);
    const QString question
        = QStringLiteral("question|Attention|Les donnees n'ont pas ete enregistrees. Voulez-vous les enregistrer ?");

    // Both paths must behave alike: the quit action, read back through quitRequested, and close(),
    // which returns whether the window closed.
    for (const bool viaClose : {false, true}) {
        // Removed before each pass so the file's existence afterwards tells what this pass saved.
        if (!file.isEmpty())
            QFile::remove(file);
        ScriptedUiServices ui;
        MainWindow w(nullptr, &ui);
        fillIdentification(w);
        if (state == QLatin1String("opened"))
            openFile(w, ui, recordFile("quit.kv2", nullptr));
        if (state != QLatin1String("none") && state != QLatin1String("opened"))
            receive(w, kFixture);
        if (state == QLatin1String("saved"))
            QVERIFY(saveAs(w, ui, dataDir() + "/quitsaved.kv2"));
        ui.shown.clear();
        if (answer != QMessageBox::NoButton)
            ui.questionAnswers.enqueue(QMessageBox::StandardButton(answer));
        if (!file.isEmpty())
            ui.fileAnswers.enqueue(file);

        bool quit = false;
        if (viaClose) {
            quit = w.close();
            // A refused close leaves the window visible.
            QCOMPARE(w.isVisible(), !quit);
        } else {
            action(w, "actionQuitter")->trigger();
            quit = w.quitRequested();
        }
        QCOMPARE(quit, quits);
        // Asked exactly when the first thing shown is the unsaved question.
        QCOMPARE(!ui.shown.isEmpty() && ui.shown.first() == question, asked);
        if (answer == QMessageBox::Yes)
            QCOMPARE(QFile::exists(file), quits);
    }
}

// Opening a file, through "Ouvrir" or from the history, replaces what is
// shown: a received record that was never saved is not dropped unasked.
void TestRecords::openingGuardsReceivedRecord_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opens");
    // Both actions with Cancel and No give four rows.
    for (const char *a : {"actionOuvrir", "actionHistorique"}) {
        QTest::addRow("%s, Cancel keeps the record", a) << a << int(QMessageBox::Cancel) << false;
        QTest::addRow("%s, No opens", a) << a << int(QMessageBox::No) << true;
    }
}

void TestRecords::openingGuardsReceivedRecord()
{
    QFETCH(QString, actionName);
    QFETCH(int, answer);
    QFETCH(bool, opens);
    const QString path = recordFile("guarded.kv2", [](RecordData &r) { r.poste = QStringLiteral("Poste gardé"); });
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    fillIdentification(w);
    receive(w, kFixture);
    const QStringList received = shownRecord(w);
    ui.questionAnswers.enqueue(QMessageBox::StandardButton(answer));
    // Answers for both ways of opening are queued; the path for "Ouvrir" and the dialog answer for
    // the history, and each action takes only the one it uses.
    ui.fileAnswers.enqueue(path);
    // The history dialog must list the file written above; the row whose first column shows its
    // poste is selected, then opened.
    ui.dialogAnswers.enqueue([](QDialog *d) {
        auto *table = d->findChild<QTableView *>(QStringLiteral("recordTable"));
        QVERIFY(table);
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            const QModelIndex index = table->model()->index(row, 0);
            if (table->model()->data(index).toString() == QStringLiteral("Poste gardé"))
                table->setCurrentIndex(index);
        }
        d->findChild<QPushButton *>(QStringLiteral("openButton"))->click();
    });
    action(w, qPrintable(actionName))->trigger();
    // One question whichever way the file is opened, not one per dialog.
    QVERIFY2(ui.shown.filter(QStringLiteral("question|Attention|Les donnees n'ont pas ete enregistrees")).size() == 1,
        qPrintable(ui.shown.join('\n')));
    QCOMPARE(w.windowTitle() == kTitle + " - " + path, opens);
    QCOMPARE(shownRecord(w) == received, !opens);
    // Cancel keeps the received record and its unsaved state; No lets it go.
    QCOMPARE(w.hasUnsavedReceivedRecord(), !opens);
}

void TestRecords::valueFieldsShowWholeValues()
{
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    w.showNormal();
    // Qt keeps a window at least as large as its layout's minimum, so this leaves the window at
    // its smallest.
    w.resize(1, 1); // the smallest the layout allows
    QTest::qWait(50);
    receive(w,
        "Recup_courbe debut 01 7 \rRAPPORT 0 x 8888.88 y \rRAPPORT 1 x 1234.56 y \r"
        "RAPPORT 2 x 48.71 y \rGamme 888kV x \rRecup_courbe fin 01 00 7 \r");
    for (const char *name : {"EditRapportL1", "EditRapportL2", "EditRapportL3", "leratio", "le_gamme"}) {
        auto *e = child<QLineEdit>(w, name);
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.rect = e->rect();
        opt.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e);
        // The line edit's contents rectangle less 2 pixels on each side, the margin QLineEdit
        // keeps around its text.
        const int room = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).width() - 2 * 2;
        QVERIFY2(room >= e->fontMetrics().horizontalAdvance(e->text()),
            qPrintable(QStringLiteral("%1 \"%2\": %3 px").arg(QLatin1String(name), e->text()).arg(room)));
    }
}

// The title always names what is shown; "Nouveau" asks before it drops a
// received test; the ratios are judged only once the vector group is chosen.
void TestRecords::newRecordAndWhatTheTitleNames()
{
    const QString question
        = QStringLiteral("question|Attention|Les donnees n'ont pas ete enregistrees. Voulez-vous les enregistrer ?");
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    const QString path = recordFile("titled.kv2", nullptr);
    openFile(w, ui, path);
    QCOMPARE(w.windowTitle(), kTitle + " - " + path);

    // A live test replaces the opened record: the title no longer names it.
    receive(w, kFixture);
    QCOMPARE(w.windowTitle(), kTitle + QStringLiteral(" - essai reçu de l'appareil"));
    // The opened file is no longer named once the live test replaced it.
    QVERIFY(w.recordFile().isEmpty());

    // 20 kV / 410 V from the lists: the deviations are shown, not judged.
    auto *limit = child<QLabel>(w, "LabelLimite");
    // The default lists give 20 kV and 410 V; without a vector group the deviations are shown but
    // not judged.
    QVERIFY2(limit->text().contains(QStringLiteral("Choisir le couplage pour juger")), qPrintable(limit->text()));
    QVERIFY(!limit->text().contains(QStringLiteral("Conforme")));
    QVERIFY(child<QLabel>(w, "EcartL1")->text().startsWith(QStringLiteral("\u03b5 = ")));
    QVERIFY(!child<QLabel>(w, "EcartL1")->text().contains(QStringLiteral("onforme")));
    // Choosing the group judges the received ratios against the nameplate voltages.
    child<QComboBox>(w, "CouplageCombo")->setEditText(QStringLiteral("Dyn11"));
    QVERIFY2(limit->text().endsWith(QStringLiteral("Rapports : Conforme")), qPrintable(limit->text()));

    // "Nouveau" asks first; Cancel keeps everything.
    fillIdentification(w);
    child<QLineEdit>(w, "UkEdit")->setText(QStringLiteral("4"));
    child<QDateEdit>(w, "DateEdit")->setDate(QDate(2019, 3, 14));
    const QStringList received = shownRecord(w);
    ui.shown.clear();
    // Cancel leaves everything, typed fields and received results alike.
    ui.questionAnswers.enqueue(QMessageBox::Cancel);
    action(w, "actionNouveau")->trigger();
    QCOMPARE(ui.shown, QStringList {question});
    QCOMPARE(shownRecord(w), received);

    // No: what was typed and received goes, today's date comes.
    ui.shown.clear();
    ui.questionAnswers.enqueue(QMessageBox::No);
    action(w, "actionNouveau")->trigger();
    QCOMPARE(ui.shown, QStringList {question});
    for (const char *name : kLineEdits)
        QVERIFY2(child<QLineEdit>(w, name)->text().isEmpty(), name);
    QCOMPARE(child<QLineEdit>(w, "UkEdit")->text(), QString());
    QCOMPARE(child<QComboBox>(w, "CouplageCombo")->currentText(), QString());
    // A new record starts on today's date, not the one typed before.
    QCOMPARE(child<QDateEdit>(w, "DateEdit")->date(), QDate::currentDate());
    for (int n = 1; n <= 19; ++n)
        QCOMPARE(verdictShown(w.findChild<QLabel *>(QStringLiteral("IconT%1").arg(n))), QStringLiteral("none"));
    QCOMPARE(w.windowTitle(), kTitle);
    // Nothing is received, so saving, printing and exporting are all disabled.
    for (const char *name : {"actionEnregistrer", "actionImprimer", "actionExporter_CSV"})
        QVERIFY2(!action(w, name)->isEnabled(), name);
    // Nothing left to lose: a second "Nouveau" does not ask.
    ui.shown.clear();
    // With nothing received and unsaved, "Nouveau" asks nothing.
    action(w, "actionNouveau")->trigger();
    QCOMPARE(ui.shown, QStringList());

    // A replay names its capture.
    ui.fileAnswers.enqueue(QStringLiteral(KVX2_CAPTURE_DIR "/kvx2_sequence_exemple.txt"));
    action(w, "actionOuvrir_fichier_debug")->trigger();
    // A replay is named by its capture's file name, and it can be printed like a received test.
    QCOMPARE(w.windowTitle(), kTitle + QStringLiteral(" - relecture de kvx2_sequence_exemple.txt"));
    QVERIFY(action(w, "actionImprimer")->isEnabled());
}

// The name of the file just saved and why a comparison went without the
// server are told side by side: neither writes over the other.
void TestRecords::statusFieldsKeepTheirOwnTexts()
{
    QByteArray xml = builtInConfig();
    xml.replace("</KelvorantumConf>",
        QStringLiteral("<serveur hote=\"127.0.0.1\" port=\"%1\" base=\"kvx2\" utilisateur=\"tech\" "
                       "sslmode=\"disable\"/>\n</KelvorantumConf>")
            .arg(PgCluster::closedPort())
            .toUtf8());
    QVERIFY(writeBytes(configPath(), xml));
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    openFile(w, ui, recordFile("status.kv2", nullptr));
    const QString path = dataDir() + QStringLiteral("/status_saved.kv2");
    QVERIFY(saveAs(w, ui, path));
    // The status shows the path with the platform's separators.
    const QString saved = QStringLiteral("Enregistré : %1").arg(QDir::toNativeSeparators(path));
    QCOMPARE(child<QLabel>(w, "savedStatus")->text(), saved);

    // The server is asked on its own threads: the answer comes later.
    action(w, "actionComparer")->trigger();
    // Up to 15 seconds for the failed connection to be reported.
    QTRY_VERIFY2_WITH_TIMEOUT(
        child<QLabel>(w, "compareStatus")->text().startsWith(QStringLiteral("Comparaison sans le serveur : ")),
        qPrintable(child<QLabel>(w, "compareStatus")->text()), 15000);
    // The saved file's name stays beside the comparison's reason.
    QCOMPARE(child<QLabel>(w, "savedStatus")->text(), saved);
}

// A new test of a transformer tested before: leaving its number fills the
// nameplate from its last test and says so; typing another transformer's
// number over a record opened does the same.
void TestRecords::nameplateFromTheLastTest()
{
    recordFile("nameplate_earlier.kv2", [](RecordData &r) {
        r.poste = QStringLiteral("Poste des Essarts");
        r.numTransfo = QStringLiteral("TR 12");
        r.date = QStringLiteral("17/09/2019");
        r.fabricant = QStringLiteral("Cahors");
        r.puissance = QStringLiteral("250 kVA");
        r.nameplate = {QStringLiteral("Yzn11"), QStringLiteral("-2"), QStringLiteral("1.75"), QStringLiteral("4.5")};
    });
    // Same substation, another transformer, another nameplate: opened first, so the fill must
    // replace its values.
    const QString neighbour = recordFile("nameplate_neighbour.kv2", [](RecordData &r) {
        r.poste = QStringLiteral("Poste des Essarts");
        r.numTransfo = QStringLiteral("TR 13");
        r.nameplate = {QStringLiteral("Dyn11"), QStringLiteral("3"), QStringLiteral("2.25"), QStringLiteral("6")};
    });
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto *poste = child<QLineEdit>(w, "NamePosteEdit");
    auto *number = child<QLineEdit>(w, "NumTranfoEdit");
    auto *status = child<QLabel>(w, "nameplateStatus");
    // Selecting all makes the typed text replace the field, and moving focus to the code field
    // counts as leaving it.
    const auto typeAndLeave = [&](QLineEdit *field, const QString &text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        child<QLineEdit>(w, "CodeGDOEdit")->setFocus();
    };
    const auto filledFromTheEarlierTest = [&] {
        QTRY_COMPARE(child<QComboBox>(w, "VendorCombo")->currentText(), QStringLiteral("Cahors"));
        QCOMPARE(child<QComboBox>(w, "PuissanceCombo")->currentText(), QStringLiteral("250 kVA"));
        QCOMPARE(child<QComboBox>(w, "CouplageCombo")->currentText(), QStringLiteral("Yzn11"));
        QCOMPARE(child<QSpinBox>(w, "PriseSpin")->value(), -2);
        QCOMPARE(child<QDoubleSpinBox>(w, "PasSpin")->value(), 1.75);
        QCOMPARE(child<QLineEdit>(w, "UkEdit")->text(), QStringLiteral("4.5"));
        // The record the window hands on carries the filled uk too, not only the field.
        QCOMPARE(w.currentRecord().nameplate.uk, QStringLiteral("4.5"));
        QCOMPARE(status->text(),
            QStringLiteral("Plaque reprise de l'essai du %1").arg(shownRecordDate(QStringLiteral("17/09/2019"))));
    };

    openFile(w, ui, neighbour);
    QCOMPARE(child<QSpinBox>(w, "PriseSpin")->value(), 3);
    // Typed in lower case yet matched to "TR 12": the transformer's number is matched without
    // regard to case.
    typeAndLeave(number, QStringLiteral("tr 12"));
    filledFromTheEarlierTest();
    // A failed compare inside the lambda returns only from the lambda; the test stops here so the
    // second half does not run on a broken form.
    if (QTest::currentTestFailed())
        return;

    // Cleared so the second check sees a message given again, not the first one left over.
    status->clear();
    // Nothing received is unsaved, so "Nouveau" clears the form without a question.
    action(w, "actionNouveau")->trigger();
    QCOMPARE(child<QSpinBox>(w, "PriseSpin")->value(), 0);
    // The substation alone fills nothing; only leaving the number, with the substation set, looks
    // up the earlier test.
    typeAndLeave(poste, QStringLiteral("poste des essarts"));
    typeAndLeave(number, QStringLiteral("TR 12"));
    filledFromTheEarlierTest();
}

QTEST_MAIN(TestRecords)
#include "tst_records.moc"
