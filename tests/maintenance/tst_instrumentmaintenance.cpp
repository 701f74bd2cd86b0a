// The instrument's maintenance on its own: the link on a pseudo-terminal to
// the simulator, the operator played through the scripted dialogs, no window.
// Downloading and erasing stored records, the four settings, and every way
// the instrument can fail to answer. What the instrument received is read
// from the simulator's log.

#include "maintenance/instrumentmaintenance.h"
#include "maintenance/cutoffdialog.h"
#include "maintenance/recordchoicedialog.h"
#include "maintenance/batterydialog.h"
#include "serial/instrumentlink.h"
#include "maintenancetexts.h"
#include "support/dialoganswers.h"
#include "support/scriptedservices.h"
#include "support/simulator.h"
#include "support/testfiles.h"

#include <QSignalSpy>
#include <QtTest>
#include <QtWidgets>

#include <functional>

using Operation = std::function<void(InstrumentMaintenance &)>;
// Registering the callable type lets data rows carry the operation to run in a column of its own,
// which QTest::addColumn<Operation> and QFETCH require.
Q_DECLARE_METATYPE(Operation)

namespace {


// The battery entries of the program's configuration.
const QStringList kPiles {QStringLiteral("Pile seche 9V :7700"), QStringLiteral("Pile rechargeable :7800")};

// Each setting's entry point is wrapped so one data-driven slot can run any of them; the battery
// one is handed kPiles, so its dialog offers exactly those two entries, index 1 meaning the 7800
// threshold.
const Operation kCutoff = [](InstrumentMaintenance &m) { m.changePowerOffDelay(); };
const Operation kRange = [](InstrumentMaintenance &m) { m.changeStartRange(); };
const Operation kBattery = [](InstrumentMaintenance &m) { m.changeBatteryType(kPiles); };
const Operation kPatch = [](InstrumentMaintenance &m) { m.patchShortCircuit(); };

// The lines of the last transfer the parser read between its start and end
// lines, and the range each end line carried.
struct TransferWatch
{
    // Every connection uses the context member as receiver, so all three are dropped when the
    // watch is destroyed and the lambdas never run on a dead this.
    explicit TransferWatch(CmdParser &parser)
    {
        // A start line opens a new transfer and discards whatever the previous one left in
        // current.
        QObject::connect(&parser, &CmdParser::cmdDebReceived, &context, [this] {
            current.clear();
            open = true;
        });
        // Only lines inside an open transfer count; start and end lines are left out and the rest
        // trimmed, the same filter recordBody applies, so closed can be compared with a simulator
        // record directly.
        QObject::connect(&parser, &CmdParser::CmdRawDataReceived, &context, [this](const QString &line) {
            if (open && !line.startsWith(QLatin1String("Recup_courbe")))
                current << line.trimmed();
        });
        // closed is replaced only when a start line was seen, while every end line adds its range,
        // so ranges counts all end lines: a live test ending and then a record gives 2.
        QObject::connect(&parser, &CmdParser::CmdEndReceived, &context, [this](const QString &, const QString &gamme) {
            if (open)
                closed = current;
            open = false;
            ranges << gamme;
        });
    }
    QObject context;
    // Lines gathered for the transfer in progress.
    QStringList current;
    // The body of the last transfer that had both a start and an end line.
    QStringList closed;
    QStringList ranges; ///< the range each end line carried
    // True between a start and an end line; tests poll it with QTRY_VERIFY to know a live test's
    // start line has been parsed.
    bool open = false;
};

// The link connected to the simulator, the maintenance on it, its scripted operator.
struct Rig
{
    // Members are built in declaration order, so the maintenance, the watch and both spies already
    // exist when findInstrument runs in the body; the simulator's device is added to the searched
    // ports before that search, and every test checks connected before anything else.
    explicit Rig(const QStringList &args = {})
        : sim(args)
    {
        setExtraPorts({sim.device()});
        connected = link.findInstrument();
    }

    Simulator sim;
    ScriptedUiServices ui;
    InstrumentLink link;
    // The maintenance shows its dialogs and boxes through ui, whose scripted answers the tests
    // queue and whose recorded list they compare.
    InstrumentMaintenance m {link, &ui, nullptr};
    bool connected = false;
    TransferWatch transfers {link.parser()};
    // The spies keep each emission's arguments; requested is compared with {k, slot} after a
    // download.
    QSignalSpy requested {&m, &InstrumentMaintenance::recordRequested};
    QSignalSpy erased {&m, &InstrumentMaintenance::recordsErased};
};

// A stored record's lines as the parser keeps them: the recognised ones
// between its start and end lines.
QStringList recordBody(const QStringList &dump)
{
    QStringList body;
    for (const QString &line : dump) {
        const QString t = line.trimmed();
        // Start and end lines both begin with "Recup_courbe", so dropping them leaves the body
        // that TransferWatch collects for the same record.
        if (!t.startsWith(QLatin1String("Recup_courbe")))
            body << t;
    }
    return body;
}

} // namespace

// Each slot with a _data twin runs once per row added there; every test that needs the instrument
// builds its own Rig, so no simulator state carries over between rows.
class TestInstrumentMaintenance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void downloadRequestsChosenRecord_data();
    void downloadRequestsChosenRecord();
    void recordButtonCaptions_data();
    void recordButtonCaptions();
    void downloadThatDidNotHappen_data();
    void downloadThatDidNotHappen();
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
};

// The dialogs' pictures.
void TestInstrumentMaintenance::initTestCase()
{
    Q_INIT_RESOURCE(resources);
}

// ---- Stored records ----

void TestInstrumentMaintenance::downloadRequestsChosenRecord_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("liveTestRunning");
    QTest::addColumn<int>("stored"); // the record expected, as k of a simulator fresh from its start
    // With a fresh simulator the record that button k asks for is stored record k, so stored
    // equals k in these rows.
    for (int k : {1, 3, 5, 10})
        QTest::addRow("record %d", k) << k << QStringList() << false << k;
    // The live test's end line comes first and is not the record's; the record
    // follows it (the live test made it the second newest).
    QTest::newRow("record 2 behind a live test") << 2 << QStringList {"--pace"} << true << 1;
}

// The scripted answer reads the slot from the chosen button's caption before clicking it, so the
// emitted signal can be checked against what the operator saw.
void TestInstrumentMaintenance::downloadRequestsChosenRecord()
{
    QFETCH(int, k);
    QFETCH(QStringList, args);
    QFETCH(bool, liveTestRunning);
    QFETCH(int, stored);
    Rig rig(args);
    QVERIFY(rig.connected);
    int slot = 0;
    rig.ui.dialogAnswers << [&](QDialog *d) {
        // The slot the chosen button names, "(s/10)".
        const QString caption = d->findChild<QPushButton *>(QStringLiteral("pushButton_%1").arg(k))->text();
        // The text after the caption's last '(' is cut at '/': "Enregistrement\nn-2\r\n(9/10)"
        // gives "9/10)", then "9", then 9.
        slot = caption.section(QLatin1Char('('), -1).section(QLatin1Char('/'), 0, 0).toInt();
        if (liveTestRunning) {
            rig.sim.startLiveTest();
            // Waits, processing events, until the live test's start line has been parsed, so the
            // record request leaves while that transfer is open.
            QTRY_VERIFY(rig.transfers.open);
        }
        click({QStringLiteral("pushButton_%1").arg(k)})(d);
    };

    // downloadRecord returns true here because the requested record's transfer completed; the
    // failure slot below shows false for each way it can go wrong.
    QVERIFY(rig.m.downloadRecord());

    // The information query goes out first, then the request carrying the button number k, not the
    // slot.
    QCOMPARE(rig.sim.requests(), QStringList({"INFO 00 ", QStringLiteral("TEST1 06 %1 ").arg(k)}));
    QCOMPARE(rig.ui.shown, QStringList({"dialog|RecordChoiceDialog"}));
    QCOMPARE(rig.requested.count(), 1);
    QCOMPARE(rig.requested.at(0), QVariantList({k, slot}));
    QVERIFY(slot >= 1 && slot <= 10);
    // The transfer that counted is the stored record's, not the live test's.
    QCOMPARE(rig.transfers.closed, recordBody(Simulator::storedRecord(stored)));
    // With a live test two end lines arrive, its own and the record's, yet closed holds the
    // record's body because the record's start line reopened the watch.
    QCOMPARE(rig.transfers.ranges.size(), liveTestRunning ? 2 : 1);
}

// ring lists the slot each button names, newest first: the count n folded into 1..10 leads and the
// rest count down and wrap, so 3 and 23 both give 3,2,1,10..4, while 0 and 10 both start at 10.
void TestInstrumentMaintenance::recordButtonCaptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QList<int>>("ring");
    QTest::newRow("n = 0") << QStringList {"--record", "0"} << QList<int> {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    QTest::newRow("n = 3") << QStringList {"--record", "3"} << QList<int> {3, 2, 1, 10, 9, 8, 7, 6, 5, 4};
    QTest::newRow("n = 10") << QStringList {"--record", "10"} << QList<int> {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    QTest::newRow("n = 23") << QStringList {"--record", "23"} << QList<int> {3, 2, 1, 10, 9, 8, 7, 6, 5, 4};
    // Below zero, not expected from the instrument: folded into the ring.
    QTest::newRow("n = -3") << QStringList {"--record", "-3"} << QList<int> {7, 6, 5, 4, 3, 2, 1, 10, 9, 8};
    // With the information query muted no count arrives, and the ring is the one given for 0.
    QTest::newRow("no record number") << QStringList {"--record", "23", "--mute", "INFO 00"}
                                      << QList<int> {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
}

// The answer only reads captions and returns without pressing a button, so no record is chosen and
// downloadRecord returns false.
void TestInstrumentMaintenance::recordButtonCaptions()
{
    QFETCH(QStringList, args);
    QFETCH(QList<int>, ring);
    Rig rig(args);
    QVERIFY(rig.connected);
    QStringList captions;
    QString eraseCaption;
    // Read the buttons, then close the dialog without a choice.
    rig.ui.dialogAnswers << [&](QDialog *d) {
        for (int i = 1; i <= 10; ++i)
            captions << d->findChild<QPushButton *>(QStringLiteral("pushButton_%1").arg(i))->text();
        eraseCaption = d->findChild<QPushButton *>(QStringLiteral("pushButton_11"))->text();
    };

    QVERIFY(!rig.m.downloadRecord());

    QStringList expected;
    // Button 1 reads "Dernier\nenregistrement", button i+1 "Enregistrement\nn-i", each followed by
    // its slot: with n = 3, button 4 reads "Enregistrement\nn-3\r\n(10/10)".
    for (int i = 0; i < 10; ++i) {
        const QString before
            = i == 0 ? QStringLiteral("Dernier\nenregistrement") : QStringLiteral("Enregistrement\nn-%1").arg(i);
        expected << before + QStringLiteral("\r\n(%1/10)").arg(ring.at(i));
    }
    QCOMPARE(captions, expected);
    QCOMPARE(eraseCaption, QStringLiteral("EFFACEMENT DES ENREGISTREMENTS DANS KELVORANTE2"));
    // Closed without a choice: nothing asked of the instrument, nothing told.
    QCOMPARE(rig.sim.requests(), QStringList({"INFO 00 "}));
    QCOMPARE(rig.ui.shown, QStringList({"dialog|RecordChoiceDialog"}));
    QCOMPARE(rig.requested.count(), 0);
    QCOMPARE(rig.erased.count(), 0);
}

// Three ways a chosen download fails: the request goes unanswered, a live test's end line arrives
// during the wait, or the simulator serves from a file the record whose start line the row calls
// garbled.
void TestInstrumentMaintenance::downloadThatDidNotHappen_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("liveTestRunning");

    QTest::newRow("no answer") << QStringList {"--mute", "TEST1 06"} << false;
    // A live test already under way when the request leaves ends during the
    // wait: its end line is not the record's.
    QTest::newRow("live test ends during the wait") << QStringList {"--pace", "--mute", "TEST1 06"} << true;

    // In the test's own folder, for the simulator to read.
    const QString garbled = programDir() + QStringLiteral("/garbled.txt");
    // The file is written while rows are built, before any Rig starts, and the simulator serves it
    // as its record through --record-file.
    QVERIFY(writeBytes(garbled,
        "Recup_courbe debu 01 7 \nRESULT 01 T01 CORRECT 0 \nV. 0 P 0 Y 1 2 3 4 5 6 7 8 9 10 \n"
        "Gamme 20kV x \nRecup_courbe fin 01 00 7 \n"));
    QTest::newRow("garbled start line") << QStringList {"--record-file", garbled} << false;
}

// Whatever the cause, the operator sees the choice dialog and then the no-answer box, and
// downloadRecord returns false.
void TestInstrumentMaintenance::downloadThatDidNotHappen()
{
    QFETCH(QStringList, args);
    QFETCH(bool, liveTestRunning);
    Rig rig(args);
    QVERIFY(rig.connected);
    rig.ui.dialogAnswers << [&](QDialog *d) {
        if (liveTestRunning) {
            // Its start line must be in before the request leaves.
            rig.sim.startLiveTest();
            QTRY_VERIFY(rig.transfers.open);
        }
        // Button 1 in every row, so the request is "TEST1 06 1 ".
        click({QStringLiteral("pushButton_1")})(d);
    };

    QVERIFY(!rig.m.downloadRecord());

    QCOMPARE(rig.ui.shown, QStringList({"dialog|RecordChoiceDialog", kNoAnswer}));
    QCOMPARE(rig.sim.requests(), QStringList({"INFO 00 ", "TEST1 06 1 "}));
    // recordRequested is still emitted once although no record arrived, so it follows the
    // operator's choice, not the arrival of a record.
    QCOMPARE(rig.requested.count(), 1);
    if (liveTestRunning) { // the live test did end during the wait
        // Exactly one end line, carrying a range, was parsed during the wait, and it was not taken
        // for the record.
        QCOMPARE(rig.transfers.ranges.size(), 1);
        QVERIFY(!rig.transfers.ranges.first().isEmpty());
    }
}

// The erase path starts from the record dialog's eleventh button; the answer to the confirmation
// question and the simulator's muting decide whether anything is erased.
void TestInstrumentMaintenance::eraseAll_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("answer"); // QMessageBox::StandardButton
    QTest::addColumn<bool>("erased");
    QTest::addColumn<QStringList>("boxes");

    QTest::newRow("yes") << QStringList() << int(QMessageBox::Yes) << true << QStringList {kEraseAsked};
    QTest::newRow("no") << QStringList() << int(QMessageBox::No) << false << QStringList {kEraseAsked};
    // Muting RESET 03 leaves the erase unconfirmed: the no-answer box follows and recordsErased is
    // never emitted.
    QTest::newRow("yes, no answer") << QStringList {"--mute", "RESET 03"} << int(QMessageBox::Yes) << false
                                    << QStringList {kEraseAsked, kNoAnswer};
}

void TestInstrumentMaintenance::eraseAll()
{
    QFETCH(QStringList, args);
    QFETCH(int, answer);
    QFETCH(bool, erased);
    QFETCH(QStringList, boxes);
    Rig rig(args);
    QVERIFY(rig.connected);
    // The button is stored as an int in the row and cast back here for the scripted question.
    rig.ui.questionAnswers << QMessageBox::StandardButton(answer);
    rig.ui.dialogAnswers << click({"pushButton_11"});

    // An erase never downloads anything, so downloadRecord returns false whichever way the
    // question is answered.
    QVERIFY(!rig.m.downloadRecord());

    QCOMPARE(rig.ui.shown, QStringList({"dialog|RecordChoiceDialog"}) + boxes);
    QStringList sent {"INFO 00 "};
    // Only a Yes sends the erase command; a No sends nothing after the information query.
    if (answer == QMessageBox::Yes)
        sent << QStringLiteral("RESET 03");
    QCOMPARE(rig.sim.requests(), sent);
    // The simulator's log mentions "erased" only when it carried out the erase.
    QCOMPARE(rig.sim.log().contains(QLatin1String("erased")), erased);
    // The signal only when the instrument confirmed.
    QCOMPARE(rig.erased.count(), erased ? 1 : 0);
    QCOMPARE(rig.requested.count(), 0);
}

// ---- Instrument settings ----

void TestInstrumentMaintenance::settingWrites_data()
{
    // The rows cover each of the four settings: most read the current value with PARAM 00, write a
    // PARAM line naming the parameter, then save with EEPROM 01; the battery skips the read and
    // the start-up range skips the save.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("dialog"); // its class and title
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("preselected"); // the radio button checked when the dialog opens
    QTest::addColumn<DialogAnswer>("choice");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("confirmation");

    // The held 600 s is beyond every choice, so " 4 minutes" is preselected; the radio button
    // named M_br_cutoff_4 writes 480 s.
    QTest::newRow("power-off delay 600 s, 8 minutes chosen")
        << QStringList {"--param", "13", "600"} << kCutoff << "CutoffDialog" << "Temps de coupure" << " 4 minutes"
        << choose({"M_br_cutoff_4"}) << QStringList {"PARAM 00", "PARAM 13 480 FAlim_temps", "EEPROM 01"}
        << "Temps de coupure 480 s";
    // 100 s is covered by the 2 minutes choice; M_br_cutoff_2 writes 180.
    QTest::newRow("power-off delay 100 s, 3 minutes chosen")
        << QStringList {"--param", "13", "100"} << kCutoff << "CutoffDialog" << "Temps de coupure" << "2 minutes"
        << choose({"M_br_cutoff_2"}) << QStringList {"PARAM 00", "PARAM 13 180 FAlim_temps", "EEPROM 01"}
        << "Temps de coupure 180 s";
    // Code 7 preselects the last-used-range choice; M_br_gamme_2 writes 1, and no EEPROM line
    // follows.
    QTest::newRow("start-up range code 7, 10-19 kV chosen, no save")
        << QStringList {"--param", "14", "7"} << kRange << "StartRangeDialog" << "Choix de la gamme au demarrage"
        << "  Derniere Gamme utilisee" << choose({"M_br_gamme_2"})
        << QStringList {"PARAM 00", "PARAM 14 1 type_demarrage_gamme"}
        << "Choix de la gamme au demarrage : Gamme 10-19 kV";
    // An empty choice accepts the preselected button, so the held code 2 is written back
    // unchanged.
    QTest::newRow("start-up range 2 kept")
        << QStringList {"--param", "14", "2"} << kRange << "StartRangeDialog" << "Choix de la gamme au demarrage"
        << " Gamme-5-9 kV" << choose({}) << QStringList {"PARAM 00", "PARAM 14 2 type_demarrage_gamme"}
        << "Choix de la gamme au demarrage :  Gamme-5-9 kV";
    // The dialog has a combo box rather than a preselection to check, and index 1 picks the second
    // kPiles entry, whose threshold 7800 is written.
    QTest::newRow("battery, second entry")
        << QStringList() << kBattery << "BatteryDialog" << "Choix du type de batterie" << QString()
        << DialogAnswer([](QDialog *d) {
               d->findChild<QComboBox *>()->setCurrentIndex(1);
               okButton()(d);
           })
        << QStringList {"PARAM 12 7800 pile_seuil", "EEPROM 01"} << "seuil de pile : 7800";
    // The simulator holds 55, yet 200 is written.
    QTest::newRow("patch writes 200 whatever was read")
        << QStringList {"--param", "3", "55"} << kPatch << "PatchDialog" << "Patch court-circuit" << QString()
        << okButton() << QStringList {"PARAM 00", "PARAM 3 200 Fval_continuite_ecart", "EEPROM 01"}
        << "Patch Court-circuit (PARAM 3 : 200) ok";
    // Cancel after changing the radio button: only the read went out and no confirmation box
    // follows.
    QTest::newRow("dialog cancelled")
        << QStringList() << kCutoff << "CutoffDialog" << "Temps de coupure" << "2 minutes"
        << DialogAnswer([](QDialog *d) {
               d->findChild<QRadioButton *>("M_br_cutoff_4")->click();
               d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
           })
        << QStringList {"PARAM 00"} << QString();
}

// The answer inspects the dialog before applying the row's choice: exactly one button box, exactly
// two push buttons, the checked radio button's text and the label_2 text if present.
void TestInstrumentMaintenance::settingWrites()
{
    QFETCH(QStringList, args);
    QFETCH(Operation, operation);
    QFETCH(QString, dialog);
    QFETCH(QString, title);
    QFETCH(QString, preselected);
    QFETCH(DialogAnswer, choice);
    QFETCH(QStringList, sent);
    QFETCH(QString, confirmation);
    Rig rig(args);
    QVERIFY(rig.connected);
    QString checked;
    QString patchName;
    QString shownTitle;
    QDialogButtonBox::StandardButtons buttons;
    rig.ui.dialogAnswers << [&](QDialog *d) {
        shownTitle = d->windowTitle();
        const QList<QDialogButtonBox *> boxes = d->findChildren<QDialogButtonBox *>();
        QCOMPARE(boxes.size(), 1);
        buttons = boxes.first()->standardButtons();
        QCOMPARE(d->findChildren<QPushButton *>().size(), 2); // OK and Cancel, nothing else
        const QList<QRadioButton *> radios = d->findChildren<QRadioButton *>();
        for (QRadioButton *r : radios) {
            if (r->isChecked())
                checked = r->text();
        }
        // findChild returns null when a dialog has no label_2, leaving patchName empty; only the
        // patch row checks it.
        if (QLabel *name = d->findChild<QLabel *>(QStringLiteral("label_2")))
            patchName = name->text();
        choice(d);
    };

    operation(rig.m);

    // An empty preselected skips the check, as in the battery and patch rows.
    if (!preselected.isEmpty())
        QCOMPARE(checked, preselected);
    if (dialog == QLatin1String("PatchDialog"))
        QCOMPARE(patchName, QStringLiteral("Court-circuit"));
    QCOMPARE(rig.sim.requests(), sent);
    // Each dialog is titled with its setting's name and answered alike.
    QCOMPARE(shownTitle, title);
    QCOMPARE(buttons, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QStringList boxes {QStringLiteral("dialog|") + dialog};
    // A cancelled dialog shows no confirmation, so the expected list is the dialog alone.
    if (!confirmation.isEmpty())
        boxes << QStringLiteral("information|Enregistrement|") + confirmation;
    QCOMPARE(rig.ui.shown, boxes);
}

// Failures at each step: with PARAM 00 muted the read fails and only an information box titled
// with the setting says so, no dialog opens; muting the write or the EEPROM save instead lets the
// dialog run and ends in the no-answer box.
void TestInstrumentMaintenance::settingUnanswered_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<bool>("liveTest"); // a test's range line arrives during the wait
    QTest::addColumn<DialogAnswer>("choice");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("boxes");

    const QStringList noRead {"--mute", "PARAM 00"};
    auto unreadable = [](const char *title) {
        return QStringList {QStringLiteral("information|%1|interrogation impossible").arg(QLatin1String(title))};
    };
    // An empty answer: read failures open no dialog, and the test uses its emptiness to decide
    // when to start the live test.
    const DialogAnswer none;
    QTest::newRow("power-off delay, read")
        << noRead << kCutoff << false << none << QStringList {"PARAM 00"} << unreadable("Temps de coupure");
    QTest::newRow("start-up range, read") << noRead << kRange << false << none << QStringList {"PARAM 00"}
                                          << unreadable("Choix de la gamme au demarrage");
    QTest::newRow("start-up range, read, range line meanwhile")
        << noRead << kRange << true << none << QStringList {"PARAM 00"}
        << unreadable("Choix de la gamme au demarrage");
    QTest::newRow("patch, read") << noRead << kPatch << false << none << QStringList {"PARAM 00"}
                                 << unreadable("Patch court-circuit");

    // choose({}) accepts the preselection of a fresh simulator, which writes 120 s for the delay
    // and 1 for the start-up range.
    QTest::newRow("power-off delay, write")
        << QStringList {"--mute", "PARAM 13"} << kCutoff << false << choose({})
        << QStringList {"PARAM 00", "PARAM 13 120 FAlim_temps"} << QStringList {"dialog|CutoffDialog", kNoAnswer};
    QTest::newRow("start-up range, write")
        << QStringList {"--mute", "PARAM 14"} << kRange << false << choose({})
        << QStringList {"PARAM 00", "PARAM 14 1 type_demarrage_gamme"}
        << QStringList {"dialog|StartRangeDialog", kNoAnswer};
    QTest::newRow("start-up range, write, range line meanwhile")
        << QStringList {"--mute", "PARAM 14"} << kRange << true << choose({})
        << QStringList {"PARAM 00", "PARAM 14 1 type_demarrage_gamme"}
        << QStringList {"dialog|StartRangeDialog", kNoAnswer};
    // okButton() accepts the combo box as it opened, and 7700 is written.
    QTest::newRow("battery, write") << QStringList {"--mute", "PARAM 12"} << kBattery << false << okButton()
                                    << QStringList {"PARAM 12 7700 pile_seuil"}
                                    << QStringList {"dialog|BatteryDialog", kNoAnswer};
    QTest::newRow("patch, write") << QStringList {"--mute", "PARAM 3 "} << kPatch << false << okButton()
                                  << QStringList {"PARAM 00", "PARAM 3 200 Fval_continuite_ecart"}
                                  << QStringList {"dialog|PatchDialog", kNoAnswer};
    // With EEPROM muted the write is answered and only the save goes unanswered, still ending in
    // the no-answer box.
    QTest::newRow("power-off delay, save")
        << QStringList {"--mute", "EEPROM"} << kCutoff << false << choose({})
        << QStringList {"PARAM 00", "PARAM 13 120 FAlim_temps", "EEPROM 01"}
        << QStringList {"dialog|CutoffDialog", kNoAnswer};
    QTest::newRow("battery, save") << QStringList {"--mute", "EEPROM"} << kBattery << false << okButton()
                                   << QStringList {"PARAM 12 7700 pile_seuil", "EEPROM 01"}
                                   << QStringList {"dialog|BatteryDialog", kNoAnswer};
    QTest::newRow("patch, save") << QStringList {"--mute", "EEPROM"} << kPatch << false << okButton()
                                 << QStringList {"PARAM 00", "PARAM 3 200 Fval_continuite_ecart", "EEPROM 01"}
                                 << QStringList {"dialog|PatchDialog", kNoAnswer};
}

// The live test is started where the wait under test happens: after the dialog's choice for write
// and save failures, or before the operation when no dialog opens and the read is what waits.
void TestInstrumentMaintenance::settingUnanswered()
{
    QFETCH(QStringList, args);
    QFETCH(Operation, operation);
    QFETCH(bool, liveTest);
    QFETCH(DialogAnswer, choice);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, boxes);
    Rig rig(args);
    QVERIFY(rig.connected);
    rig.ui.dialogAnswers << [&](QDialog *d) {
        if (choice)
            choice(d);
        // The live test's lines are read during the write's wait, not before.
        if (liveTest)
            rig.sim.startLiveTest();
    };
    if (liveTest && !choice) // during the read's wait instead
        rig.sim.startLiveTest();

    operation(rig.m);

    QCOMPARE(rig.sim.requests(), sent);
    QCOMPARE(rig.ui.shown, boxes);
    if (liveTest) { // the range line did come during the wait
        // One end line with a range was parsed, and the operation still reported no answer, so a
        // range line is not taken for the awaited reply.
        QCOMPARE(rig.transfers.ranges.size(), 1);
        QVERIFY(!rig.transfers.ranges.first().isEmpty());
    }
}

// An unreadable threshold is caught after the dialog is accepted, an empty list before any dialog
// opens; in both rows only an error box follows and nothing is sent.
void TestInstrumentMaintenance::batteryWithoutThreshold_data()
{
    QTest::addColumn<QStringList>("piles");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("unreadable entry") << QStringList {"Pile seche 9V :7700", "Pile seche 9V :abc"}
                                      << QStringList {"dialog|BatteryDialog",
                                             "critical|Erreur|Seuil de pile illisible dans \"Pile seche 9V :abc\" : "
                                             "rien n'a ete envoye."};
    QTest::newRow("no entry") << QStringList()
                              << QStringList {"critical|Erreur|Aucun type de pile dans la configuration : rien n'a "
                                              "ete envoye."};
}

void TestInstrumentMaintenance::batteryWithoutThreshold()
{
    QFETCH(QStringList, piles);
    QFETCH(QStringList, boxes);
    Rig rig;
    QVERIFY(rig.connected);
    // The same answer serves both rows; in the empty-list row no dialog opens and it goes unused.
    rig.ui.dialogAnswers << [](QDialog *d) {
        d->findChild<QComboBox *>()->setCurrentIndex(1);
        okButton()(d);
    };

    rig.m.changeBatteryType(piles);

    QCOMPARE(rig.ui.shown, boxes);
    // The pause before the log is read lets a write that left late still show up.
    settle(100);
    QCOMPARE(rig.sim.requests(), QStringList());
}

void TestInstrumentMaintenance::batteryThreshold_data()
{
    // thresholdOf takes the text after the last colon, or the whole entry without one, ignoring
    // blanks around it; letters, nothing, zero and negative values all give 0.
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

void TestInstrumentMaintenance::batteryThreshold()
{
    QFETCH(QString, entry);
    QFETCH(int, threshold);
    // A check of the parsing alone, with no link or simulator.
    QCOMPARE(BatteryDialog::thresholdOf(entry), threshold);
}

// The dialog alone: the delay the instrument holds preselects the shortest
// choice that covers it, a delay equal to a choice that very choice, and one
// beyond every choice the usual 4 minutes.
void TestInstrumentMaintenance::cutoffPreselection_data()
{
    // Read from the rows: M_br_cutoff_1 covers up to 120 s, _2 up to 180, _3 up to 240, _4 up to
    // 480; 241 s thus gets _4, and 481 s, beyond all, falls back to _3.
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("checked");
    const QList<QPair<int, const char *>> rows {{60, "M_br_cutoff_1"}, {120, "M_br_cutoff_1"},
        {121, "M_br_cutoff_2"}, {180, "M_br_cutoff_2"}, {240, "M_br_cutoff_3"}, {241, "M_br_cutoff_4"},
        {480, "M_br_cutoff_4"}, {481, "M_br_cutoff_3"}};
    for (const auto &row : rows)
        QTest::addRow("%d s", row.first) << row.first << QString::fromLatin1(row.second);
}

void TestInstrumentMaintenance::cutoffPreselection()
{
    QFETCH(int, seconds);
    QFETCH(QString, checked);
    // Built and set without being shown, so no scripted answer is needed.
    CutoffDialog dialog;
    dialog.setDelay(seconds);
    auto *radio = dialog.findChild<QRadioButton *>(checked);
    QVERIFY(radio);
    QVERIFY(radio->isChecked());
}

// QTEST_MAIN creates the application object the widgets need and runs every private slot, each
// _data slot before its test.
QTEST_MAIN(TestInstrumentMaintenance)
#include "tst_instrumentmaintenance.moc"
