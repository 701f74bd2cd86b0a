#include "app/mainwindow.h"
#include "support/scriptedservices.h"
#include "support/simulator.h"

#include <QAction>
#include <QApplication>
#include <QLoggingCategory>
#include <QtTest>

namespace {

QAction *action(MainWindow &w, const char *name)
{
    return w.findChild<QAction *>(QLatin1String(name));
}

const char *const kInstrumentActions[] = {"actionTelecharger",
                                          "actionTemps_de_Coupure_du_KVX2",
                                          "actionChoix_de_la_gamme_au_d_marrage",
                                          "actionMise_jour_firmware",
                                          "actionChoix_du_type_de_batterie",
                                          "actionPatch_court_circuit"};

void verifyActions(MainWindow &w, bool connected)
{
    QCOMPARE(action(w, "actionUSB_recherche_automatique")->isEnabled(), !connected);
    for (const char *name : kInstrumentActions)
        QVERIFY2(action(w, name)->isEnabled() == connected, name);
}

} // namespace

class TestLink : public QObject
{
    Q_OBJECT

private slots:
    // Some cases check the debug lines, which are off by default outside debug builds.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("kvx2.*.debug=true")); }
    void findsInstrumentOnSecondPort();
    void noAnswerAnywhere();
    void splitAnswerIsRecognised();
    void pingAndUpdatingMode();
    void vanishingInstrumentShowsDisconnected();
    void linkLostDuringExchangeFailsIt();
    void garbageDoesNotGrowBuffer();
    void exchangeRules();
};

void TestLink::findsInstrumentOnSecondPort()
{
    Simulator silent({"--silent"});
    Simulator instrument;
    QVERIFY(silent.started() && instrument.started());
    setExtraPorts({silent.device(), instrument.device()});
    ScriptedUiServices ui;
    QElapsedTimer t;
    t.start();
    MainWindow w(nullptr, &ui);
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
    QTRY_VERIFY(instrument.log().contains(QLatin1String("< INFO 04")));

    // While the firmware engine owns the port, the window neither reads nor pings.
    w.link().setUpdating(true);
    const int pings = instrument.log().count(QLatin1String("< INFO 04"));
    instrument.startLiveTest();
    QTRY_VERIFY(w.link().serial().port()->bytesAvailable() > 1000);
    QVERIFY(QMetaObject::invokeMethod(&w, "slotPingKV2"));
    settle(200);
    QCOMPARE(instrument.log().count(QLatin1String("< INFO 04")), pings);
    QVERIFY(w.results().curveData(0).isEmpty());
    QVERIFY(w.link().parser().m_trame_recup.isEmpty());

    // Back in charge, the window reads again from the next arrival on.
    w.link().setUpdating(false);
    instrument.startLiveTest();
    QTRY_VERIFY(w.link().parser().m_trame_recup.contains(QLatin1String("Recup_courbe fin")));
    QVERIFY(!w.results().curveData(0).isEmpty());
}

void TestLink::vanishingInstrumentShowsDisconnected()
{
    ScriptedUiServices ui;
    auto first = std::make_unique<Simulator>();
    setExtraPorts({first->device()});
    MainWindow w(nullptr, &ui);
    QVERIFY(w.isConnected());

    first->vanish();
    QTRY_COMPARE(w.statusText(), QStringLiteral("Deconnecte"));
    QVERIFY(!w.isConnected());
    QVERIFY(!w.link().serial().port()->isOpen());
    verifyActions(w, false);

    // The operator plugs it back and connects again from the menu.
    Simulator second;
    setExtraPorts({second.device()});
    action(w, "actionUSB_recherche_automatique")->trigger();
    QVERIFY(w.isConnected());
    QCOMPARE(w.statusText(), QStringLiteral("Connecte (%1)").arg(second.device()));
}

void TestLink::linkLostDuringExchangeFailsIt()
{
    Simulator instrument({"--pace", "--vanish-after", "5"});
    setExtraPorts({instrument.device()});
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    QVERIFY(w.isConnected());
    QElapsedTimer t;
    t.start();
    QVERIFY(!w.link().ls_envoi_attente_trame(QStringLiteral("TEST1 06 1 \r"), QStringLiteral("record"), 2500,
                                      REP_FIN_ENREG));
    QVERIFY2(t.elapsed() < 2000, "the wait must end with the link");
    QCOMPARE(w.statusText(), QStringLiteral("Deconnecte"));
}

void TestLink::garbageDoesNotGrowBuffer()
{
    Simulator noisy({"--garbage", "20000"});
    setExtraPorts({noisy.device()});
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    QVERIFY(!w.isConnected());
    QVERIFY(w.link().pendingReceiveBytes() <= 4096);
}

void TestLink::exchangeRules()
{
    Simulator instrument;
    setExtraPorts({instrument.device()});
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    QVERIFY(w.isConnected());

    // An answer that came before the call does not count: flags clear before sending.
    w.link().parser().m_reponse[REP_STACK_USED] = 1;
    QVERIFY(!w.link().ls_envoi_attente_trame(QString(), QStringLiteral("wait only"), 20, REP_STACK_USED));

    // A second exchange started from inside the wait is refused; the first one
    // still gets its answer.
    bool nestedResult = true;
    QTimer::singleShot(0, &w, [&] {
        nestedResult = w.link().ls_envoi_attente_trame(QStringLiteral("EEPROM 01\r"), QStringLiteral("nested"), 500,
                                                 REP_EEPROM);
    });
    QVERIFY(w.link().ls_envoi_attente_trame(QStringLiteral("INFO 00 \r"), QStringLiteral("outer"), 500,
                                     REP_ENREG_EN_COURS));
    QVERIFY(!nestedResult);
    QVERIFY(!instrument.log().contains(QLatin1String("< EEPROM 01")));
    QCOMPARE(w.link().parser().m_num_enreg, 42);
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    // With the port closed nothing is sent and the wait runs its whole count.
    w.link().closePort();
    QElapsedTimer t;
    t.start();
    QTest::ignoreMessage(QtDebugMsg, " envoi_cmd Can't send  \"TEST 05\\r\"");
    QVERIFY(!w.link().ls_envoi_attente_trame(QStringLiteral("TEST 05\r"), QStringLiteral("closed"), 200, REP_STACK_USED));
    QVERIFY(t.elapsed() >= 202);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

QTEST_MAIN(TestLink)
#include "tst_link.moc"
