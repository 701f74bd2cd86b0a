// Downloading and erasing the instrument's stored records and changing its
// settings, end to end: the real window offscreen, its real serial port on a
// pseudo-terminal to the simulator, the operator played through the scripted
// dialogs. What the instrument received is read from the simulator's log.
// The maintenance's own rules (captions, refusals, time-outs, each setting's
// dialog and commands) are tested without the window in
// tst_instrumentmaintenance; here, what the window does around them.

#include "app/mainwindow.h"
#include "records/recorddata.h"
#include "results/recup_info.h"
#include "maintenancetexts.h"
#include "support/dialoganswers.h"
#include "support/scriptedservices.h"
#include "support/simulator.h"
#include "support/testfiles.h"

#include <QtTest>
#include <QtWidgets>

#include <qwt_plot_curve.h>

#include <functional>
#include <memory>

namespace {


// The actions that talk to the instrument or feed the parser.
const char *const kHeldActions[] = {"actionTelecharger", "actionTemps_de_Coupure_du_KVX2",
    "actionChoix_de_la_gamme_au_d_marrage", "actionChoix_du_type_de_batterie", "actionPatch_court_circuit",
    "actionMise_jour_firmware", "actionOuvrir_fichier_debug"};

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

    void downloadShowsStoredRecord_data();
    void downloadShowsStoredRecord();
    void cancelledDownloadChangesNothing();
    void downloadThatDidNotHappen_data();
    void downloadThatDidNotHappen();
    void unsavedRecordGuard();
    void downloadedRecordSavesAndOpens();
    void eraseAll_data();
    void eraseAll();

    void settingWrites_data();
    void settingWrites();
    void rangeLineDuringSettingWait();

private:
    QTemporaryDir m_dir;
};

void TestMaintenance::initTestCase()
{
    Q_INIT_RESOURCE(resources);
    QVERIFY(m_dir.isValid());
}

// ---- Stored records ----

void TestMaintenance::downloadShowsStoredRecord_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("liveTestRunning");
    QTest::addColumn<int>("stored"); // the record expected, as k of a simulator fresh from its start
    QTest::newRow("record 3") << 3 << QStringList() << false << 3;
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

    QCOMPARE(rig.sim.requests(), QStringList({"INFO 00 ", QStringLiteral("TEST1 06 %1 ").arg(k)}));
    QCOMPARE(rig.ui.shown, QStringList({"dialog|RecordChoiceDialog"}));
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

// Closing the selection without a choice: nothing asked of the instrument
// beyond its record number, nothing changed in the window.
void TestMaintenance::cancelledDownloadChangesNothing()
{
    Rig rig;
    QVERIFY(rig.w->isConnected());
    // A record shown, with its transformer's identification.
    rig.ui.fileAnswers << QStringLiteral(KVX2_CAPTURE_DIR "/kvx2_sequence_exemple.txt");
    rig.trigger("actionOuvrir_fichier_debug");
    rig.w->findChild<QLineEdit *>("NamePosteEdit")->setText(QStringLiteral("Nord"));
    const QStringList before = shown(*rig.w);
    const QString title = rig.w->windowTitle();
    rig.ui.shown.clear();

    rig.trigger("actionTelecharger");

    QCOMPARE(rig.sim.requests(), QStringList({"INFO 00 "}));
    QCOMPARE(rig.ui.shown, QStringList({"dialog|RecordChoiceDialog"}));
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

    QCOMPARE(rig.ui.shown, QStringList({"dialog|RecordChoiceDialog", kNoAnswer}));
    QVERIFY(!rig.action("actionEnregistrer")->isEnabled());
    QVERIFY(!rig.action("actionImprimer")->isEnabled());
    if (liveTestRunning) // the live test did end during the wait
        QVERIFY(!rig.w->findChild<QLineEdit *>("le_gamme")->text().isEmpty());
    // Nothing counts as received: the next download does not ask to save it.
    rig.ui.shown.clear();
    rig.trigger("actionTelecharger");
    QCOMPARE(rig.ui.shown, QStringList({"dialog|RecordChoiceDialog"}));
}

void TestMaintenance::unsavedRecordGuard()
{
    Rig rig;
    QVERIFY(rig.w->isConnected());
    rig.ui.dialogAnswers << click({"pushButton_1"});
    rig.trigger("actionTelecharger");
    QCOMPARE(rig.ui.shown, QStringList({"dialog|RecordChoiceDialog"}));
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
    QCOMPARE(rig.sim.requests(), QStringList({"INFO 00 ", "TEST1 06 1 "}));
    QCOMPARE(shown(*rig.w), first);

    // No: the download goes ahead.
    rig.ui.shown.clear();
    rig.ui.questionAnswers << QMessageBox::No;
    rig.ui.dialogAnswers << click({"pushButton_2"});
    rig.trigger("actionTelecharger");
    QCOMPARE(rig.ui.shown, QStringList({kUnsaved, "dialog|RecordChoiceDialog"}));
    QCOMPARE(rig.sim.requests().mid(2), QStringList({"INFO 00 ", "TEST1 06 2 "}));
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
    QCOMPARE(rig.ui.shown, QStringList({"dialog|RecordChoiceDialog"}));
    QVERIFY(everything() != downloaded);

    rig.ui.fileAnswers << file;
    rig.trigger("actionOuvrir");
    QCOMPARE(everything(), downloaded);
}

// The operator chose to erase; whether the record shown may then go unsaved
// depends on the instrument's confirmation.
void TestMaintenance::eraseAll_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("erased");
    QTest::newRow("erased") << QStringList() << true;
    QTest::newRow("the instrument did not answer") << QStringList {"--mute", "RESET 03"} << false;
}

void TestMaintenance::eraseAll()
{
    QFETCH(QStringList, args);
    QFETCH(bool, erased);
    Rig rig(args);
    QVERIFY(rig.w->isConnected());
    rig.ui.dialogAnswers << click({"pushButton_1"});
    rig.trigger("actionTelecharger");
    const int before = rig.sim.requests().size();

    // A record received and not saved; the operator chooses not to save it.
    rig.ui.shown.clear();
    rig.ui.questionAnswers << QMessageBox::No << QMessageBox::Yes;
    rig.ui.dialogAnswers << click({"pushButton_11"});
    rig.trigger("actionTelecharger");
    QStringList boxes {kUnsaved, "dialog|RecordChoiceDialog", kEraseAsked};
    if (!erased)
        boxes << kNoAnswer;
    QCOMPARE(rig.ui.shown, boxes);
    QCOMPARE(rig.sim.requests().mid(before), QStringList({"INFO 00 ", "RESET 03"}));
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

// Each setting from its menu entry: the entries that talk to the instrument
// are held while its dialog is up, the battery types come from the
// configuration, the confirmation is shown.
void TestMaintenance::settingWrites_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<DialogAnswer>("choice");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("boxes");

    QTest::newRow("power-off delay 600 s, 8 minutes chosen")
        << QStringList {"--param", "13", "600"} << QByteArray("actionTemps_de_Coupure_du_KVX2")
        << choose({"M_br_cutoff_4"}) << QStringList {"PARAM 00", "PARAM 13 480 FAlim_temps", "EEPROM 01"}
        << QStringList {"dialog|CutoffDialog", "information|Enregistrement|Temps de coupure 480 s"};
    QTest::newRow("battery, second entry of the configuration")
        << QStringList() << QByteArray("actionChoix_du_type_de_batterie") << DialogAnswer([](QDialog *d) {
               d->findChild<QComboBox *>()->setCurrentIndex(1);
               okButton()(d);
           })
        << QStringList {"PARAM 12 7800 pile_seuil", "EEPROM 01"}
        << QStringList {"dialog|BatteryDialog", "information|Enregistrement|seuil de pile : 7800"};
}

void TestMaintenance::settingWrites()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, action);
    QFETCH(DialogAnswer, choice);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, boxes);
    Rig rig(args);
    QVERIFY(rig.w->isConnected());
    QStringList heldDuringDialog {"not asked"};
    rig.ui.dialogAnswers << [&](QDialog *d) {
        heldDuringDialog = rig.enabledHeldActions();
        choice(d);
    };

    rig.trigger(action.constData());

    QCOMPARE(heldDuringDialog, QStringList());
    QCOMPARE(rig.sim.requests(), sent);
    QCOMPARE(rig.ui.shown, boxes);
    QCOMPARE(rig.enabledHeldActions(), QStringList(std::begin(kHeldActions), std::end(kHeldActions)));
}

// A live test's lines read during a setting's wait reach the window as any
// others; the setting that got no answer is told.
void TestMaintenance::rangeLineDuringSettingWait()
{
    Rig rig({"--mute", "PARAM 14"});
    QVERIFY(rig.w->isConnected());
    rig.ui.dialogAnswers << [&](QDialog *d) {
        choose({})(d);
        // The live test's lines are read during the write's wait, not before.
        rig.sim.startLiveTest();
    };

    rig.trigger("actionChoix_de_la_gamme_au_d_marrage");

    QCOMPARE(rig.sim.requests(), QStringList({"PARAM 00", "PARAM 14 1 type_demarrage_gamme"}));
    QCOMPARE(rig.ui.shown, QStringList({"dialog|StartRangeDialog", kNoAnswer}));
    QVERIFY(!rig.w->findChild<QLineEdit *>("le_gamme")->text().isEmpty());
    QCOMPARE(rig.enabledHeldActions(), QStringList(std::begin(kHeldActions), std::end(kHeldActions)));
}

QTEST_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
