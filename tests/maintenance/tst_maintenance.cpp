// Downloading and erasing the instrument's stored records and changing its
// settings, end to end: the real window offscreen, its real serial port on a
// pseudo-terminal to the simulator, the operator played through the scripted
// dialogs. What the instrument received is read from the simulator's log.

#include "app/mainwindow.h"
#include "maintenance/recup_cutoff.h"
#include "maintenance/recup_pile.h"
#include "records/recorddata.h"
#include "results/recup_info.h"
#include "support/scriptedservices.h"
#include "support/simulator.h"
#include "support/testfiles.h"

#include <QtTest>
#include <QtWidgets>

#include <qwt_plot_curve.h>

#include <functional>
#include <memory>

using DialogAnswer = std::function<void(QDialog *)>;
Q_DECLARE_METATYPE(DialogAnswer)

namespace {

const QString kNoAnswer = QStringLiteral("critical|Erreur|L'appareil ne reponds pas. Verifier la liaison.");
const QString kUnsaved
    = QStringLiteral("question|Attention|Les donnees n'ont pas ete enregistrees. Voulez-vous les enregistrer ?");
const QString kEraseAsked = QStringLiteral(
    "warning|Effacement des enregistrements|Etes vous sur de supprimer tous les enregistrements du KELVORANTE2 ?");

// The actions that talk to the instrument or feed the parser.
const char *const kHeldActions[] = {"actionTelecharger", "actionTemps_de_Coupure_du_KVX2",
    "actionChoix_de_la_gamme_au_d_marrage", "actionChoix_du_type_de_batterie", "actionPatch_court_circuit",
    "actionMise_jour_firmware", "actionOuvrir_fichier_debug"};

// Plays the operator: clicks these buttons of the dialog, in order.
DialogAnswer click(const QStringList &buttons)
{
    return [buttons](QDialog *d) {
        for (const QString &name : buttons) {
            auto *b = d->findChild<QAbstractButton *>(name);
            QVERIFY2(b, qPrintable(name));
            b->click();
        }
    };
}

DialogAnswer okButton()
{
    return [](QDialog *d) { d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click(); };
}

// Checks these choices of a settings dialog, then presses its OK.
DialogAnswer choose(const QStringList &buttons)
{
    return [buttons](QDialog *d) {
        click(buttons)(d);
        okButton()(d);
    };
}

// The window, its scripted operator and the simulator it is connected to.
struct Rig
{
    explicit Rig(const QStringList &args = {})
        : sim(args)
    {
        setExtraPorts({sim.device()});
        w = std::make_unique<MainWindow>(nullptr, &ui);
    }

    QAction *action(const char *name) const { return child<QAction>(*w, name); }
    void trigger(const char *name) const { action(name)->trigger(); }

    /// Every command the instrument received since start, as it logged it:
    /// the bytes before the carriage return that ended it. The probe and the
    /// keep-alive are left out.
    QStringList commands()
    {
        QStringList out = sim.commands();
        out.removeAll(QStringLiteral("TEST 05"));
        out.removeAll(QStringLiteral("INFO 04"));
        return out;
    }

    QStringList enabledHeldActions() const
    {
        QStringList on;
        for (const char *name : kHeldActions) {
            if (action(name)->isEnabled())
                on << QLatin1String(name);
        }
        return on;
    }

    Simulator sim;
    ScriptedUiServices ui;
    std::unique_ptr<MainWindow> w;
};

// What the window must show for a record's lines, worked out from the
// instrument's line formats alone: verdicts as "P", "F" or "-", each curve's
// points, the four ratio texts, the range.
QStringList expectedShown(const QStringList &lines)
{
    QString verdicts(RecordData::kTests, QLatin1Char('-'));
    QStringList curves[RecordData::kCurves];
    double ratio[3] = {};
    bool ratios = false;
    QString range;
    for (const QString &line : lines) {
        const QStringList f = line.split(QLatin1Char(' '));
        if (f[0] == QLatin1String("RESULT")) {
            const int i = f[1].toInt() - 1;
            verdicts[i] = f[2] == QLatin1String("Test_clear") ? '-' : f[3] == QLatin1String("CORRECT") ? 'P' : 'F';
        } else if (f[0] == QLatin1String("V.")) {
            const int wire = f[1].toInt();
            const int c = wire > 2 ? wire - 1 : wire;
            for (int k = 0; k < 10; ++k)
                curves[c] << QStringLiteral("%1,%2").arg(f[3].toInt() + k).arg(f[5 + k].toInt());
        } else if (f[0] == QLatin1String("RAPPORT")) {
            ratio[f[1].toInt()] = f[3].toDouble();
            ratios = true;
        } else if (f[0] == QLatin1String("Gamme")) {
            range = f[1];
        }
    }
    QStringList s {verdicts};
    for (const QStringList &c : curves)
        s << c.join(QLatin1Char(' '));
    for (int i = 0; i < 3; ++i)
        s << (ratios ? QString::number(ratio[i], 'f', 2) : QString());
    s << (ratios ? QString::number(ratio[0] / 3 + ratio[1] / 3 + ratio[2] / 3, 'f', 2) : QString());
    s << range;
    return s;
}

// The same, read from the window: the panel's record and the plot's samples.
QStringList shown(MainWindow &w)
{
    RecordData r;
    w.results().toRecord(r);
    QString verdicts;
    for (RecordData::Verdict v : r.tests)
        verdicts += v == RecordData::Verdict::Pass ? 'P' : v == RecordData::Verdict::Fail ? 'F' : '-';
    QStringList s {verdicts};
    for (int c = 0; c < RecordData::kCurves; ++c) {
        const QwtPlotCurve &curve = w.results().curve(c);
        QStringList pts;
        for (size_t i = 0; i < curve.dataSize(); ++i)
            pts << QStringLiteral("%1,%2").arg(curve.sample(int(i)).x()).arg(curve.sample(int(i)).y());
        s << pts.join(QLatin1Char(' '));
    }
    for (const QString &ratio : r.ratios)
        s << ratio;
    s << r.gamme;
    return s;
}

} // namespace

class TestMaintenance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void downloadShowsStoredRecord_data();
    void downloadShowsStoredRecord();
    void recordButtonCaptions_data();
    void recordButtonCaptions();
    void downloadThatDidNotHappen_data();
    void downloadThatDidNotHappen();
    void unsavedRecordGuard();
    void downloadedRecordSavesAndOpens();
    void eraseAll_data();
    void eraseAll();

    void settingWrites_data();
    void settingWrites();
    void settingUnanswered_data();
    void settingUnanswered();
    void batteryWithoutThreshold_data();
    void batteryWithoutThreshold();
    void batteryThreshold_data();
    void batteryThreshold();
    void cutoffPreselection_data();
    void cutoffPreselection();

private:
    QTemporaryDir m_dir;
};

void TestMaintenance::initTestCase()
{
    Q_INIT_RESOURCE(resources);
    QVERIFY(m_dir.isValid());
}

void TestMaintenance::cleanup()
{
    // A test that wrote its own configuration leaves the default for the next.
    QFile::remove(configPath());
}

// ---- Stored records ----

void TestMaintenance::downloadShowsStoredRecord_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("liveTestRunning");
    QTest::addColumn<int>("stored"); // the record expected, as k of a simulator fresh from its start
    for (int k : {1, 3, 5, 10})
        QTest::addRow("record %d", k) << k << QStringList() << false << k;
    // The live test's end line comes first and is not the record's; the record
    // follows it (the live test made it the second newest).
    QTest::newRow("record 2 behind a live test") << 2 << QStringList {"--pace"} << true << 1;
}

void TestMaintenance::downloadShowsStoredRecord()
{
    QFETCH(int, k);
    QFETCH(QStringList, args);
    QFETCH(bool, liveTestRunning);
    QFETCH(int, stored);
    Rig rig(args);
    QVERIFY(rig.w->isConnected());
    // Another transformer's identification and nameplate: the instrument
    // stores neither, so none of it may stay with the downloaded record.
    for (const char *field : {"NameEdit", "NamePosteEdit", "NumTranfoEdit", "CodeGDOEdit", "UkEdit"})
        rig.w->findChild<QLineEdit *>(field)->setText(QStringLiteral("autre"));
    rig.w->findChild<QComboBox *>("CouplageCombo")->setEditText(QStringLiteral("Yyn0"));
    rig.w->findChild<QSpinBox *>("PriseSpin")->setValue(2);
    QStringList heldDuringDialog;
    QString slot;
    rig.ui.dialogAnswers << [&](QDialog *d) {
        heldDuringDialog = rig.enabledHeldActions();
        // The slot the chosen button names, "(s/10)".
        const QString caption = d->findChild<QPushButton *>(QStringLiteral("pushButton_%1").arg(k))->text();
        slot = caption.section(QLatin1Char('('), -1).section(QLatin1Char('/'), 0, 0);
        if (liveTestRunning) {
            rig.sim.startLiveTest();
            QTRY_VERIFY(!rig.w->results().curveData(0).isEmpty());
        }
        click({QStringLiteral("pushButton_%1").arg(k)})(d);
    };

    rig.trigger("actionTelecharger");

    QCOMPARE(rig.commands(), QStringList({"INFO 00 ", QStringLiteral("TEST1 06 %1 ").arg(k)}));
    QCOMPARE(rig.ui.shown, QStringList({"dialog|recup_enreg"}));
    QCOMPARE(shown(*rig.w), expectedShown(Simulator::storedRecord(stored)));
    QCOMPARE(rig.w->windowTitle(), QStringLiteral("KELVORANTE2 V501 - enregistrement %1 de l'appareil").arg(slot));
    for (const char *field : {"NameEdit", "NamePosteEdit", "NumTranfoEdit", "CodeGDOEdit", "UkEdit"})
        QVERIFY2(rig.w->findChild<QLineEdit *>(field)->text().isEmpty(), field);
    QCOMPARE(rig.w->findChild<QComboBox *>("CouplageCombo")->currentText(), QString());
    QCOMPARE(rig.w->findChild<QSpinBox *>("PriseSpin")->value(), 0);
    QVERIFY(rig.w->hasUnsavedReceivedRecord());
    QVERIFY(rig.action("actionImprimer")->isEnabled());
    QVERIFY(rig.action("actionEnregistrer")->isEnabled());
    // Nothing that talks to the instrument while the operation's dialog is
    // up; all of it again once the operation is over.
    QCOMPARE(heldDuringDialog, QStringList());
    QCOMPARE(rig.enabledHeldActions(), QStringList(std::begin(kHeldActions), std::end(kHeldActions)));
}

void TestMaintenance::recordButtonCaptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QList<int>>("ring");
    QTest::newRow("n = 0") << QStringList {"--record", "0"} << QList<int> {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    QTest::newRow("n = 3") << QStringList {"--record", "3"} << QList<int> {3, 2, 1, 10, 9, 8, 7, 6, 5, 4};
    QTest::newRow("n = 10") << QStringList {"--record", "10"} << QList<int> {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    QTest::newRow("n = 23") << QStringList {"--record", "23"} << QList<int> {3, 2, 1, 10, 9, 8, 7, 6, 5, 4};
    // Below zero, not expected from the instrument: folded into the ring.
    QTest::newRow("n = -3") << QStringList {"--record", "-3"} << QList<int> {7, 6, 5, 4, 3, 2, 1, 10, 9, 8};
    QTest::newRow("no record number") << QStringList {"--record", "23", "--mute", "INFO 00"}
                                      << QList<int> {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
}

void TestMaintenance::recordButtonCaptions()
{
    QFETCH(QStringList, args);
    QFETCH(QList<int>, ring);
    Rig rig(args);
    QVERIFY(rig.w->isConnected());
    // A record shown, with its transformer's identification.
    rig.ui.fileAnswers << QStringLiteral(KVX2_CAPTURE_DIR "/kvx2_sequence_exemple.txt");
    rig.trigger("actionOuvrir_fichier_debug");
    rig.w->findChild<QLineEdit *>("NamePosteEdit")->setText(QStringLiteral("Nord"));
    const QStringList before = shown(*rig.w);
    const QString title = rig.w->windowTitle();
    rig.ui.shown.clear();
    QStringList captions;
    QString eraseCaption;
    // Read the buttons, then close the dialog without a choice.
    rig.ui.dialogAnswers << [&](QDialog *d) {
        for (int i = 1; i <= 10; ++i)
            captions << d->findChild<QPushButton *>(QStringLiteral("pushButton_%1").arg(i))->text();
        eraseCaption = d->findChild<QPushButton *>(QStringLiteral("pushButton_11"))->text();
    };

    rig.trigger("actionTelecharger");

    QStringList expected;
    for (int i = 0; i < 10; ++i) {
        const QString before
            = i == 0 ? QStringLiteral("Dernier\nenregistrement") : QStringLiteral("Enregistrement\nn-%1").arg(i);
        expected << before + QStringLiteral("\r\n(%1/10)").arg(ring.at(i));
    }
    QCOMPARE(captions, expected);
    QCOMPARE(eraseCaption, QStringLiteral("EFFACEMENT DES ENREGISTREMENTS DANS KELVORANTE2"));
    // Closed without a choice: nothing asked of the instrument, nothing
    // changed in the window.
    QCOMPARE(rig.commands(), QStringList({"INFO 00 "}));
    QCOMPARE(rig.ui.shown, QStringList({"dialog|recup_enreg"}));
    QCOMPARE(shown(*rig.w), before);
    QCOMPARE(rig.w->findChild<QLineEdit *>("NamePosteEdit")->text(), QStringLiteral("Nord"));
    QCOMPARE(rig.w->windowTitle(), title);
    for (const char *name : {"actionImprimer", "actionExporter_rapport_PDF", "actionExporter_CSV", "actionComparer",
             "actionEnregistrer"})
        QVERIFY2(rig.action(name)->isEnabled(), name);
}

void TestMaintenance::downloadThatDidNotHappen_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("liveTestRunning");

    QTest::newRow("no answer") << QStringList {"--mute", "TEST1 06"} << false;
    // A live test already under way when the request leaves ends during the
    // wait: its end line is not the record's.
    QTest::newRow("live test ends during the wait") << QStringList {"--pace", "--mute", "TEST1 06"} << true;

    const QString garbled = m_dir.filePath(QStringLiteral("garbled.txt"));
    QVERIFY(writeBytes(garbled,
        "Recup_courbe debu 01 7 \nRESULT 01 T01 CORRECT 0 \nV. 0 P 0 Y 1 2 3 4 5 6 7 8 9 10 \n"
        "Gamme 20kV x \nRecup_courbe fin 01 00 7 \n"));
    QTest::newRow("garbled start line") << QStringList {"--record-file", garbled} << false;
}

void TestMaintenance::downloadThatDidNotHappen()
{
    QFETCH(QStringList, args);
    QFETCH(bool, liveTestRunning);
    Rig rig(args);
    QVERIFY(rig.w->isConnected());
    // Something shown that could be saved and printed.
    rig.ui.fileAnswers << QStringLiteral(KVX2_CAPTURE_DIR "/kvx2_sequence_exemple.txt");
    rig.trigger("actionOuvrir_fichier_debug");
    QVERIFY(rig.action("actionEnregistrer")->isEnabled());
    rig.ui.shown.clear();

    rig.ui.dialogAnswers << [&](QDialog *d) {
        if (liveTestRunning) {
            // Its start line must be in before the request leaves.
            auto *comment = rig.w->findChild<QPlainTextEdit *>(QStringLiteral("CommentText"));
            const int starts = comment->toPlainText().count(QLatin1String("---"));
            rig.sim.startLiveTest();
            QTRY_VERIFY(comment->toPlainText().count(QLatin1String("---")) > starts);
        }
        click({QStringLiteral("pushButton_1")})(d);
    };
    rig.trigger("actionTelecharger");

    QCOMPARE(rig.ui.shown, QStringList({"dialog|recup_enreg", kNoAnswer}));
    QVERIFY(!rig.action("actionEnregistrer")->isEnabled());
    QVERIFY(!rig.action("actionImprimer")->isEnabled());
    if (liveTestRunning) // the live test did end during the wait
        QVERIFY(!rig.w->findChild<QLineEdit *>("le_gamme")->text().isEmpty());
    // Nothing counts as received: the next download does not ask to save it.
    rig.ui.shown.clear();
    rig.trigger("actionTelecharger");
    QCOMPARE(rig.ui.shown, QStringList({"dialog|recup_enreg"}));
}

void TestMaintenance::unsavedRecordGuard()
{
    Rig rig;
    QVERIFY(rig.w->isConnected());
    rig.ui.dialogAnswers << click({"pushButton_1"});
    rig.trigger("actionTelecharger");
    QCOMPARE(rig.ui.shown, QStringList({"dialog|recup_enreg"}));
    const QStringList first = shown(*rig.w);

    // Yes, then a save that is abandoned: no download.
    for (const char *field : {"NameEdit", "NamePosteEdit", "NumTranfoEdit"})
        rig.w->findChild<QLineEdit *>(field)->setText(QStringLiteral("x"));
    rig.ui.shown.clear();
    rig.ui.questionAnswers << QMessageBox::Yes;
    rig.trigger("actionTelecharger");
    QCOMPARE(rig.ui.shown.size(), 2);
    QCOMPARE(rig.ui.shown.at(0), kUnsaved);
    QVERIFY(rig.ui.shown.at(1).startsWith(QLatin1String("save|")));
    QCOMPARE(rig.commands(), QStringList({"INFO 00 ", "TEST1 06 1 "}));
    QCOMPARE(shown(*rig.w), first);

    // No: the download goes ahead.
    rig.ui.shown.clear();
    rig.ui.questionAnswers << QMessageBox::No;
    rig.ui.dialogAnswers << click({"pushButton_2"});
    rig.trigger("actionTelecharger");
    QCOMPARE(rig.ui.shown, QStringList({kUnsaved, "dialog|recup_enreg"}));
    QCOMPARE(rig.commands().mid(2), QStringList({"INFO 00 ", "TEST1 06 2 "}));
    QCOMPARE(shown(*rig.w), expectedShown(Simulator::storedRecord(2)));
}

void TestMaintenance::downloadedRecordSavesAndOpens()
{
    Rig rig;
    QVERIFY(rig.w->isConnected());
    rig.ui.dialogAnswers << click({"pushButton_1"});
    rig.trigger("actionTelecharger");
    for (const char *field : {"NameEdit", "NamePosteEdit", "NumTranfoEdit", "CodeGDOEdit"})
        rig.w->findChild<QLineEdit *>(field)->setText(QLatin1String(field));
    auto everything = [&rig] {
        QStringList s = shown(*rig.w);
        for (QLineEdit *e : rig.w->findChildren<QLineEdit *>())
            s << e->objectName() + QLatin1Char('=') + e->text();
        s << rig.w->findChild<QPlainTextEdit *>(QStringLiteral("CommentText"))->toPlainText();
        s << rig.w->results().debugWindow()->recupText();
        return s;
    };
    const QStringList downloaded = everything();
    QCOMPARE(downloaded.mid(0, 12), expectedShown(Simulator::storedRecord(1)));

    const QString file = m_dir.filePath(QStringLiteral("record1.kv2"));
    rig.ui.fileAnswers << file;
    rig.trigger("actionEnregistrer");
    QVERIFY(QFile::exists(file));
    // Saved: the next download replaces it without asking.
    rig.ui.shown.clear();
    rig.ui.dialogAnswers << click({"pushButton_2"});
    rig.trigger("actionTelecharger");
    QCOMPARE(rig.ui.shown, QStringList({"dialog|recup_enreg"}));
    QVERIFY(everything() != downloaded);

    rig.ui.fileAnswers << file;
    rig.trigger("actionOuvrir");
    QCOMPARE(everything(), downloaded);
}

void TestMaintenance::eraseAll_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("answer"); // QMessageBox::StandardButton
    QTest::addColumn<bool>("erased");
    QTest::addColumn<QStringList>("boxes");

    QTest::newRow("yes") << QStringList() << int(QMessageBox::Yes) << true << QStringList {kEraseAsked};
    QTest::newRow("no") << QStringList() << int(QMessageBox::No) << false << QStringList {kEraseAsked};
    QTest::newRow("yes, no answer") << QStringList {"--mute", "RESET 03"} << int(QMessageBox::Yes) << false
                                    << QStringList {kEraseAsked, kNoAnswer};
}

void TestMaintenance::eraseAll()
{
    QFETCH(QStringList, args);
    QFETCH(int, answer);
    QFETCH(bool, erased);
    QFETCH(QStringList, boxes);
    Rig rig(args);
    QVERIFY(rig.w->isConnected());
    rig.ui.dialogAnswers << click({"pushButton_1"});
    rig.trigger("actionTelecharger");
    const int before = rig.commands().size();

    // A record received and not saved; the operator chooses not to save it.
    rig.ui.shown.clear();
    rig.ui.questionAnswers << QMessageBox::No << QMessageBox::StandardButton(answer);
    rig.ui.dialogAnswers << click({"pushButton_11"});
    rig.trigger("actionTelecharger");
    QCOMPARE(rig.ui.shown, QStringList({kUnsaved, "dialog|recup_enreg"}) + boxes);
    QStringList sent {"INFO 00 "};
    if (answer == QMessageBox::Yes)
        sent << QStringLiteral("RESET 03");
    QCOMPARE(rig.commands().mid(before), sent);
    QCOMPARE(rig.sim.log().contains(QLatin1String("erased")), erased);

    // The record shown stays unsaved unless the instrument's records are
    // really gone; after that the next download does not ask.
    rig.ui.shown.clear();
    rig.ui.dialogAnswers << click({"pushButton_1"});
    rig.trigger("actionTelecharger");
    QCOMPARE(rig.ui.shown.contains(kUnsaved), !erased);
    if (erased) // the newest slot now replays as an empty frame
        QCOMPARE(shown(*rig.w), QStringList({QString(19, '-'), "", "", "", "", "", "", "", "", "", "", ""}));
    else
        QCOMPARE(shown(*rig.w), expectedShown(Simulator::storedRecord(1)));
}

// ---- Instrument settings ----

void TestMaintenance::settingWrites_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QString>("preselected"); // the radio button checked when the dialog opens
    QTest::addColumn<DialogAnswer>("choice");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("confirmation");

    QTest::newRow("power-off delay 600 s, 8 minutes chosen")
        << QStringList {"--param", "13", "600"} << QByteArray("actionTemps_de_Coupure_du_KVX2") << " 4 minutes"
        << choose({"M_br_cutoff_4"}) << QStringList {"PARAM 00", "PARAM 13 480 FAlim_temps", "EEPROM 01"}
        << "Temps de coupure 480 s";
    QTest::newRow("power-off delay 100 s, 3 minutes chosen")
        << QStringList {"--param", "13", "100"} << QByteArray("actionTemps_de_Coupure_du_KVX2") << "2 minutes"
        << choose({"M_br_cutoff_2"}) << QStringList {"PARAM 00", "PARAM 13 180 FAlim_temps", "EEPROM 01"}
        << "Temps de coupure 180 s";
    QTest::newRow("start-up range code 7, 10-19 kV chosen, no save")
        << QStringList {"--param", "14", "7"} << QByteArray("actionChoix_de_la_gamme_au_d_marrage")
        << "  Derniere Gamme utilisee" << choose({"M_br_gamme_2"})
        << QStringList {"PARAM 00", "PARAM 14 1 type_demarrage_gamme"}
        << "Choix de la gamme au demarrage : Gamme 10-19 kV";
    QTest::newRow("start-up range 2 kept")
        << QStringList {"--param", "14", "2"} << QByteArray("actionChoix_de_la_gamme_au_d_marrage") << " Gamme-5-9 kV"
        << choose({}) << QStringList {"PARAM 00", "PARAM 14 2 type_demarrage_gamme"}
        << "Choix de la gamme au demarrage :  Gamme-5-9 kV";
    QTest::newRow("battery, second entry")
        << QStringList() << QByteArray("actionChoix_du_type_de_batterie") << QString() << DialogAnswer([](QDialog *d) {
               d->findChild<QComboBox *>()->setCurrentIndex(1);
               okButton()(d);
           })
        << QStringList {"PARAM 12 7800 pile_seuil", "EEPROM 01"} << "seuil de pile : 7800";
    QTest::newRow("patch writes 200 whatever was read")
        << QStringList {"--param", "3", "55"} << QByteArray("actionPatch_court_circuit") << QString() << okButton()
        << QStringList {"PARAM 00", "PARAM 3 200 Fval_continuite_ecart", "EEPROM 01"}
        << "Patch Court-circuit (PARAM 3 : 200) ok";
    QTest::newRow("dialog cancelled")
        << QStringList() << QByteArray("actionTemps_de_Coupure_du_KVX2") << "2 minutes" << DialogAnswer([](QDialog *d) {
               d->findChild<QRadioButton *>("M_br_cutoff_4")->click();
               d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
           })
        << QStringList {"PARAM 00"} << QString();
}

void TestMaintenance::settingWrites()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, action);
    QFETCH(QString, preselected);
    QFETCH(DialogAnswer, choice);
    QFETCH(QStringList, sent);
    QFETCH(QString, confirmation);
    Rig rig(args);
    QVERIFY(rig.w->isConnected());
    QString checked;
    QStringList heldDuringDialog;
    QString patchName;
    QString title;
    QDialogButtonBox::StandardButtons buttons;
    rig.ui.dialogAnswers << [&](QDialog *d) {
        heldDuringDialog = rig.enabledHeldActions();
        title = d->windowTitle();
        const QList<QDialogButtonBox *> boxes = d->findChildren<QDialogButtonBox *>();
        QCOMPARE(boxes.size(), 1);
        buttons = boxes.first()->standardButtons();
        QCOMPARE(d->findChildren<QPushButton *>().size(), 2); // OK and Cancel, nothing else
        const QList<QRadioButton *> radios = d->findChildren<QRadioButton *>();
        for (QRadioButton *r : radios) {
            if (r->isChecked())
                checked = r->text();
        }
        if (QLabel *name = d->findChild<QLabel *>(QStringLiteral("label_2")))
            patchName = name->text();
        choice(d);
    };

    rig.trigger(action.constData());

    if (!preselected.isEmpty())
        QCOMPARE(checked, preselected);
    if (action == "actionPatch_court_circuit")
        QCOMPARE(patchName, QStringLiteral("Court-circuit"));
    QCOMPARE(heldDuringDialog, QStringList());
    QCOMPARE(rig.commands(), sent);
    // Each dialog is titled with its setting's name and answered alike.
    const QMap<QByteArray, QStringList> dialogs {{"actionTemps_de_Coupure_du_KVX2", {"recup_cutoff", "Temps de coupure"}},
        {"actionChoix_de_la_gamme_au_d_marrage", {"recup_gamme", "Choix de la gamme au demarrage"}},
        {"actionChoix_du_type_de_batterie", {"recup_pile", "Choix du type de batterie"}},
        {"actionPatch_court_circuit", {"maj_param", "Patch court-circuit"}}};
    QCOMPARE(title, dialogs.value(action).value(1));
    QCOMPARE(buttons, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QStringList boxes {QStringLiteral("dialog|") + dialogs.value(action).value(0)};
    if (!confirmation.isEmpty())
        boxes << QStringLiteral("information|Enregistrement|") + confirmation;
    QCOMPARE(rig.ui.shown, boxes);
    QCOMPARE(rig.enabledHeldActions(), QStringList(std::begin(kHeldActions), std::end(kHeldActions)));
}

void TestMaintenance::settingUnanswered_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<bool>("liveTest"); // a test's range line arrives during the wait
    QTest::addColumn<DialogAnswer>("choice");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("boxes");

    const QStringList noRead {"--mute", "PARAM 00"};
    auto unreadable = [](const char *title) {
        return QStringList {QStringLiteral("information|%1|interrogation impossible").arg(QLatin1String(title))};
    };
    const DialogAnswer none;
    QTest::newRow("power-off delay, read") << noRead << QByteArray("actionTemps_de_Coupure_du_KVX2") << false << none
                                           << QStringList {"PARAM 00"} << unreadable("Temps de coupure");
    QTest::newRow("start-up range, read")
        << noRead << QByteArray("actionChoix_de_la_gamme_au_d_marrage") << false << none << QStringList {"PARAM 00"}
        << unreadable("Choix de la gamme au demarrage");
    QTest::newRow("start-up range, read, range line meanwhile")
        << noRead << QByteArray("actionChoix_de_la_gamme_au_d_marrage") << true << none << QStringList {"PARAM 00"}
        << unreadable("Choix de la gamme au demarrage");
    QTest::newRow("patch, read") << noRead << QByteArray("actionPatch_court_circuit") << false << none
                                 << QStringList {"PARAM 00"} << unreadable("Patch court-circuit");

    QTest::newRow("power-off delay, write")
        << QStringList {"--mute", "PARAM 13"} << QByteArray("actionTemps_de_Coupure_du_KVX2") << false
        << choose({}) << QStringList {"PARAM 00", "PARAM 13 120 FAlim_temps"}
        << QStringList {"dialog|recup_cutoff", kNoAnswer};
    QTest::newRow("start-up range, write")
        << QStringList {"--mute", "PARAM 14"} << QByteArray("actionChoix_de_la_gamme_au_d_marrage") << false
        << choose({}) << QStringList {"PARAM 00", "PARAM 14 1 type_demarrage_gamme"}
        << QStringList {"dialog|recup_gamme", kNoAnswer};
    QTest::newRow("start-up range, write, range line meanwhile")
        << QStringList {"--mute", "PARAM 14"} << QByteArray("actionChoix_de_la_gamme_au_d_marrage") << true
        << choose({}) << QStringList {"PARAM 00", "PARAM 14 1 type_demarrage_gamme"}
        << QStringList {"dialog|recup_gamme", kNoAnswer};
    QTest::newRow("battery, write") << QStringList {"--mute", "PARAM 12"}
                                    << QByteArray("actionChoix_du_type_de_batterie") << false << okButton()
                                    << QStringList {"PARAM 12 7700 pile_seuil"}
                                    << QStringList {"dialog|recup_pile", kNoAnswer};
    QTest::newRow("patch, write") << QStringList {"--mute", "PARAM 3 "} << QByteArray("actionPatch_court_circuit")
                                  << false << okButton()
                                  << QStringList {"PARAM 00", "PARAM 3 200 Fval_continuite_ecart"}
                                  << QStringList {"dialog|maj_param", kNoAnswer};
    QTest::newRow("power-off delay, save")
        << QStringList {"--mute", "EEPROM"} << QByteArray("actionTemps_de_Coupure_du_KVX2") << false
        << choose({}) << QStringList {"PARAM 00", "PARAM 13 120 FAlim_temps", "EEPROM 01"}
        << QStringList {"dialog|recup_cutoff", kNoAnswer};
    QTest::newRow("battery, save") << QStringList {"--mute", "EEPROM"} << QByteArray("actionChoix_du_type_de_batterie")
                                   << false << okButton() << QStringList {"PARAM 12 7700 pile_seuil", "EEPROM 01"}
                                   << QStringList {"dialog|recup_pile", kNoAnswer};
    QTest::newRow("patch, save") << QStringList {"--mute", "EEPROM"} << QByteArray("actionPatch_court_circuit") << false
                                 << okButton()
                                 << QStringList {"PARAM 00", "PARAM 3 200 Fval_continuite_ecart", "EEPROM 01"}
                                 << QStringList {"dialog|maj_param", kNoAnswer};
}

void TestMaintenance::settingUnanswered()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, action);
    QFETCH(bool, liveTest);
    QFETCH(DialogAnswer, choice);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, boxes);
    Rig rig(args);
    QVERIFY(rig.w->isConnected());
    rig.ui.dialogAnswers << [&](QDialog *d) {
        if (choice)
            choice(d);
        // The live test's lines are read during the write's wait, not before.
        if (liveTest)
            rig.sim.startLiveTest();
    };
    if (liveTest && !choice) // during the read's wait instead
        rig.sim.startLiveTest();

    rig.trigger(action.constData());

    QCOMPARE(rig.commands(), sent);
    QCOMPARE(rig.ui.shown, boxes);
    if (liveTest) // the range line did come during the wait
        QVERIFY(!rig.w->findChild<QLineEdit *>("le_gamme")->text().isEmpty());
}

void TestMaintenance::batteryWithoutThreshold_data()
{
    QTest::addColumn<QByteArray>("piles");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("unreadable entry") << QByteArray(
        "<pile valeur=\"7700\" type=\"seche\"/><pile valeur=\"abc\" type=\"seche\"/>")
                                      << QStringList {"dialog|recup_pile",
                                             "critical|Erreur|Seuil de pile illisible dans \"Pile seche 9V :abc\" : "
                                             "rien n'a ete envoye."};
    QTest::newRow("no entry") << QByteArray()
                              << QStringList {"critical|Erreur|Aucun type de pile dans la configuration : rien n'a "
                                              "ete envoye."};
}

void TestMaintenance::batteryWithoutThreshold()
{
    QFETCH(QByteArray, piles);
    QFETCH(QStringList, boxes);
    // The program's configuration with only these battery entries.
    QByteArray config = builtInConfig();
    QVERIFY(config.contains("</FAlim_seuil>"));
    const int from = config.indexOf("<FAlim_seuil>") + int(qstrlen("<FAlim_seuil>"));
    config.replace(from, config.indexOf("</FAlim_seuil>") - from, piles);
    QVERIFY(writeBytes(configPath(), config));
    Rig rig;
    QVERIFY(rig.w->isConnected());

    rig.ui.dialogAnswers << [](QDialog *d) {
        d->findChild<QComboBox *>()->setCurrentIndex(1);
        okButton()(d);
    };
    rig.trigger("actionChoix_du_type_de_batterie");

    QCOMPARE(rig.ui.shown, boxes);
    settle(100);
    QCOMPARE(rig.commands(), QStringList());
}

void TestMaintenance::batteryThreshold_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("threshold");
    QTest::newRow("dry cell") << "Pile seche 9V :7200" << 7200;
    QTest::newRow("label with a colon of its own") << "Batterie : rechargeable :7800" << 7800;
    QTest::newRow("blanks around the number") << "Pile rechargeable : 7700 " << 7700;
    QTest::newRow("no colon") << "7300" << 7300;
    QTest::newRow("not a number") << "Pile seche 9V :abc" << 0;
    QTest::newRow("nothing after the colon") << "Pile seche 9V :" << 0;
    QTest::newRow("zero") << "Pile seche 9V :0" << 0;
    QTest::newRow("negative") << "Pile seche 9V :-7200" << 0;
}

void TestMaintenance::batteryThreshold()
{
    QFETCH(QString, entry);
    QFETCH(int, threshold);
    QCOMPARE(recup_pile::seuil(entry), threshold);
}

// The dialog alone: the delay the instrument holds preselects the shortest
// choice that covers it, a delay equal to a choice that very choice, and one
// beyond every choice the usual 4 minutes.
void TestMaintenance::cutoffPreselection_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("checked");
    const QList<QPair<int, const char *>> rows {{60, "M_br_cutoff_1"}, {120, "M_br_cutoff_1"},
        {121, "M_br_cutoff_2"}, {180, "M_br_cutoff_2"}, {240, "M_br_cutoff_3"}, {241, "M_br_cutoff_4"},
        {480, "M_br_cutoff_4"}, {481, "M_br_cutoff_3"}};
    for (const auto &row : rows)
        QTest::addRow("%d s", row.first) << row.first << QString::fromLatin1(row.second);
}

void TestMaintenance::cutoffPreselection()
{
    QFETCH(int, seconds);
    QFETCH(QString, checked);
    recup_cutoff dialog;
    dialog.setTempsCoupure(seconds);
    auto *radio = dialog.findChild<QRadioButton *>(checked);
    QVERIFY(radio);
    QVERIFY(radio->isChecked());
}

QTEST_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
