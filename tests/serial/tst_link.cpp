/*
 * Checks the main window's handling of the instrument link against simulated instruments: the port
 * search run when the window is built, the status text, and which menu actions are enabled while
 * connected or not. Each case points the search at its own simulator devices with setExtraPorts
 * before building the window, so the order of that list is the order ports are probed.
 * ScriptedUiServices stands in for dialogs: its shown list must stay empty when no box or chooser
 * may appear, and fileAnswers feeds a chooser its answer. Later cases drive the link through ping,
 * updating mode, loss and a nested operation during an exchange.
 */
#include "app/mainwindow.h"
#include "results/recup_info.h"
#include "support/scriptedservices.h"
#include "support/simulator.h"
#include "support/testfiles.h"

#include <QAction>
#include <QApplication>
#include <QtTest>

namespace {

// Actions that need an instrument; verifyActions expects each enabled exactly when connected.
const char *const kInstrumentActions[] = {"actionTelecharger",
                                          "actionTemps_de_Coupure_du_KVX2",
                                          "actionChoix_de_la_gamme_au_d_marrage",
                                          "actionMise_jour_firmware",
                                          "actionChoix_du_type_de_batterie",
                                          "actionPatch_court_circuit"};

// The search action follows the opposite rule, enabled only while disconnected; the action's name
// is the failure message, so a wrong one is named in the output.
void verifyActions(MainWindow &w, bool connected)
{
    QCOMPARE(child<QAction>(w, "actionUSB_recherche_automatique")->isEnabled(), !connected);
    for (const char *name : kInstrumentActions)
        QVERIFY2(child<QAction>(w, name)->isEnabled() == connected, name);
}

} // namespace

class TestLink : public QObject
{
    Q_OBJECT

private slots:
    void findsInstrumentOnSecondPort();
    void noAnswerAnywhere();
    void splitAnswerIsRecognised();
    void pingAndUpdatingMode();
    void vanishingInstrumentShowsDisconnected();
    void noReplayOrSecondOperationDuringExchange();
};

void TestLink::findsInstrumentOnSecondPort()
{
    Simulator silent({"--silent"});
    Simulator instrument;
    QVERIFY(silent.started() && instrument.started());
    // The silent port is listed first, so its full wait comes before the working port and shows up
    // in the elapsed time.
    setExtraPorts({silent.device(), instrument.device()});
    ScriptedUiServices ui;
    QElapsedTimer t;
    t.start();
    MainWindow w(nullptr, &ui);
    // The window is connected as soon as its constructor returns, so the search runs while it is
    // being built.
    QVERIFY(w.isConnected());
    // The silent port was probed for its full 202 polls before the second answered.
    QVERIFY(t.elapsed() >= 202);
    QVERIFY(silent.log().contains(QLatin1String("< TEST 05")));
    QCOMPARE(w.statusText(), QStringLiteral("Connecte (%1)").arg(instrument.device()));
    QCOMPARE(w.link().portConfig().name, instrument.device());
    verifyActions(w, true);
    QVERIFY(w.link().serial().port()->isOpen());
    QVERIFY(ui.shown.isEmpty());
}

void TestLink::noAnswerAnywhere()
{
    Simulator silent({"--silent"});
    // A path with no device behind it and a port that never answers: neither may connect, and
    // neither counts as an error.
    setExtraPorts({QStringLiteral("/dev/kvx2-missing"), silent.device()});
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    QVERIFY(!w.isConnected());
    QCOMPARE(w.statusText(), QStringLiteral("Deconnecte"));
    verifyActions(w, false);
    QVERIFY(!w.link().serial().port()->isOpen());
    QVERIFY(ui.shown.isEmpty()); // not an error: no box
}

void TestLink::splitAnswerIsRecognised()
{
    // The simulator is started with its answer split in time; the search must still recognise the
    // pieces as one answer.
    Simulator instrument({"--split-ms", "60"});
    setExtraPorts({instrument.device()});
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    QVERIFY(w.isConnected());
}

void TestLink::pingAndUpdatingMode()
{
    Simulator instrument;
    setExtraPorts({instrument.device()});
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    QVERIFY(w.isConnected());

    QVERIFY(QMetaObject::invokeMethod(&w, "slotPingKV2"));
    QTRY_VERIFY(instrument.log().contains(QLatin1String("< INFO 04\n")));

    // While the firmware engine owns the port, the window neither reads nor pings.
    w.link().setUpdating(true);
    // Counted here so the later comparison isolates the ping asked for while updating.
    const int pings = instrument.log().count(QLatin1String("< INFO 04"));
    instrument.startLiveTest();
    // Unread bytes piling up in the port prove the window is not reading while updating.
    QTRY_VERIFY(w.link().serial().port()->bytesAvailable() > 1000);
    QVERIFY(QMetaObject::invokeMethod(&w, "slotPingKV2"));
    settle(200);
    QCOMPARE(instrument.log().count(QLatin1String("< INFO 04")), pings);
    QVERIFY(w.results().curveData(0).isEmpty());
    QVERIFY(w.link().parser().recordText().isEmpty());

    // Back in charge, the window reads again from the next arrival on.
    w.link().setUpdating(false);
    // The first record was left unread, so a fresh one supplies the text that must now reach the
    // parser and the curve.
    instrument.startLiveTest();
    QTRY_VERIFY(w.link().parser().recordText().contains(QLatin1String("Recup_courbe fin")));
    QVERIFY(!w.results().curveData(0).isEmpty());
}

void TestLink::vanishingInstrumentShowsDisconnected()
{
    ScriptedUiServices ui;
    auto first = std::make_unique<Simulator>();
    setExtraPorts({first->device()});
    MainWindow w(nullptr, &ui);
    QVERIFY(w.isConnected());

    // Nothing in the test tells the window of the loss; it must notice by itself, hence the
    // polling comparison.
    first->vanish();
    QTRY_COMPARE(w.statusText(), QStringLiteral("Deconnecte"));
    QVERIFY(!w.isConnected());
    QVERIFY(!w.link().serial().port()->isOpen());
    verifyActions(w, false);

    // The operator plugs it back and connects again from the menu.
    Simulator second;
    setExtraPorts({second.device()});
    // Possible only because the loss re-enabled the search action.
    child<QAction>(w, "actionUSB_recherche_automatique")->trigger();
    QVERIFY(w.isConnected());
    QCOMPARE(w.statusText(), QStringLiteral("Connecte (%1)").arg(second.device()));
}

void TestLink::noReplayOrSecondOperationDuringExchange()
{
    Simulator instrument;
    setExtraPorts({instrument.device()});
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    QVERIFY(w.isConnected());

    // While an exchange waits, the replay would reset and raise the very flags
    // it watches: the actions that start one are disabled, and refused anyway.
    QStringList enabledInside;
    // A zero timer fires inside the exchange below, because the exchange runs events while it
    // waits for its answer.
    QTimer::singleShot(0, &w, [&] {
        for (const char *name : {"actionOuvrir_fichier_debug", "actionTelecharger", "actionPatch_court_circuit"}) {
            if (child<QAction>(w, name)->isEnabled())
                enabledInside << QLatin1String(name);
        }
        // If the action were not refused, the chooser would get this capture file and load it; the
        // empty debug text below shows it was not loaded.
        ui.fileAnswers.enqueue(QStringLiteral(KVX2_CAPTURE_DIR "/kvx2_sequence_exemple.txt"));
        QMetaObject::invokeMethod(&w, "on_actionOuvrir_fichier_debug_triggered");
    });
    QVERIFY(w.link().exchange(kvx2cmd::kRecordNumber, kvx2cmd::kRecordNumber.format(), QStringLiteral("outer")));
    QCOMPARE(enabledInside, QStringList());
    QVERIFY(ui.shown.isEmpty()); // no file chooser
    QVERIFY(w.results().debugWindow()->recupText().isEmpty());
    verifyActions(w, true);
    // Once the exchange ends, the debug file action is enabled again.
    QVERIFY(child<QAction>(w, "actionOuvrir_fichier_debug")->isEnabled());
}

QTEST_MAIN(TestLink)
#include "tst_link.moc"
