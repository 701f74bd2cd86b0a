// The firmware update from the window's menu, offscreen, against the
// simulator: the window lets go of the port for exactly the update and takes
// it back afterwards; cancelling the chooser cancels the update; an update cut
// half-way is finished from the boot loader the instrument stays in.

#include "app/mainwindow.h"
#include "firmware/firmwaredialog.h"
#include "protocol/cmdparser.h"
#include "support/firmwarerig.h"

#include <QAction>
#include <QtTest>

namespace {

const char *const kInstrumentActions[] = {"actionTelecharger", "actionTemps_de_Coupure_du_KVX2",
    "actionChoix_de_la_gamme_au_d_marrage", "actionChoix_du_type_de_batterie", "actionPatch_court_circuit"};

/// The instrument actions other than the update that are enabled.
QStringList enabledInstrumentActions(MainWindow &w)
{
    QStringList enabled;
    for (const char *name : kInstrumentActions) {
        if (child<QAction>(w, name)->isEnabled())
            enabled << QLatin1String(name);
    }
    return enabled;
}

} // namespace

class TestFirmwareWindow : public QObject
{
    Q_OBJECT

private slots:
    void updateFromMenu();
    void cutUpdateFinishedFromBootLoader();
};

void TestFirmwareWindow::updateFromMenu()
{
    FirmwareRig rig(3000, {}, FirmwareRig::Port::LeftToWindow);
    QVERIFY(rig.ready());
    Simulator &instrument = rig.instrument;
    ScriptedUiServices &ui = rig.ui;
    setExtraPorts({instrument.device()});
    MainWindow w(nullptr, &ui);
    QVERIFY(w.isConnected());
    QAction *update = child<QAction>(w, "actionMise_jour_firmware");
    QVERIFY(update && update->isEnabled());

    // While the update runs, the window pings (its timer would) and must
    // neither send it nor take any boot-loader line for its parser.
    int parsedDuringUpdate = 0;
    int pingsTried = 0;
    connect(&w.link().parser(), &CmdParser::CmdRawDataReceived, [&](const QString &) {
        if (w.link().isUpdating())
            ++parsedDuringUpdate;
    });
    QTimer pinger;
    connect(&pinger, &QTimer::timeout, [&] {
        if (w.link().isUpdating()) {
            ++pingsTried;
            QVERIFY(QMetaObject::invokeMethod(&w, "slotPingKV2"));
        }
    });
    pinger.start(20);

    ui.fileAnswers.enqueue(rig.imagePath);
    update->trigger();
    pinger.stop();

    QVERIFY(!w.link().isUpdating());
    QVERIFY(pingsTried > 0);
    QCOMPARE(parsedDuringUpdate, 0);
    const QStringList commands = instrument.commands();
    const int reset = commands.indexOf(QStringLiteral("RESET 00"));
    const int start = commands.indexOf(QStringLiteral("DAXOBOOTQ 00"));
    QVERIFY(reset >= 0 && start > reset);
    QCOMPARE(commands.mid(reset, start - reset + 1).filter(QStringLiteral("INFO 04")), QStringList());
    QCOMPARE(ui.shown.first(), QStringLiteral("open|Ouvrir"));
    QVERIFY2(ui.shown.last().startsWith(QLatin1String("information|")), qPrintable(ui.shown.join('\n')));

    // The window has the port again: an exchange is answered.
    QVERIFY(w.isConnected());
    QVERIFY(w.link().exchange(kvx2cmd::kProbe.within(500), kvx2cmd::kProbe.format(), QStringLiteral("after update")));

    // Cancelling the chooser cancels the update, even with the last image still there.
    const int sent = instrument.commands().size();
    ui.shown.clear();
    update->trigger();
    settle(300);
    QCOMPARE(ui.shown, QStringList {QStringLiteral("open|Ouvrir")});
    QCOMPARE(instrument.commands().size(), sent);
}

void TestFirmwareWindow::cutUpdateFinishedFromBootLoader()
{
    FirmwareRig rig(60 * 512 + 100, {}, FirmwareRig::Port::LeftToWindow);
    QVERIFY(rig.ready());
    Simulator &instrument = rig.instrument;
    ScriptedUiServices &ui = rig.ui;
    setExtraPorts({instrument.device()});
    const QString inBootLoader = QStringLiteral("Boot loader (%1)").arg(instrument.device());

    {
        MainWindow w(nullptr, &ui);
        QVERIFY(w.isConnected());
        // The cable goes at page 50, as the port sees it.
        QTimer::singleShot(0, &w, [&w] {
            auto *dialog = w.findChild<FirmwareDialog *>();
            QVERIFY(dialog);
            connect(&dialog->engine(), &BootloaderEngine::pageStarted, &w, [&w](int page) {
                if (page == 50)
                    w.link().onPortError(QSerialPort::ResourceError);
            });
        });
        ui.fileAnswers.enqueue(rig.imagePath);
        child<QAction>(w, "actionMise_jour_firmware")->trigger();
        QVERIFY2(ui.shown.last().startsWith(QLatin1String("critical|"))
                && ui.shown.last().contains(QLatin1String("perdue a la page 50 (pages 0 a 60)")),
            qPrintable(ui.shown.join('\n')));
        QCOMPARE(rig.flash(), rig.image.left(50 * 512));
        // Once the box is closed, the window looks again and finds the boot loader.
        QCOMPARE(w.statusText(), inBootLoader);
    }

    // The program is started again: the probe goes unanswered, the boot loader answers.
    ui.shown.clear();
    const int before = instrument.commands().size();
    MainWindow w(nullptr, &ui);
    QVERIFY(!w.isConnected());
    QCOMPARE(w.statusText(), inBootLoader);
    QAction *update = child<QAction>(w, "actionMise_jour_firmware");
    QVERIFY(update->isEnabled());
    QCOMPARE(enabledInstrumentActions(w), QStringList());
    QVERIFY(QMetaObject::invokeMethod(&w, "slotPingKV2"));
    settle(100);
    QCOMPARE(instrument.commands().mid(before), (QStringList {"TEST 05", "DAXOBOOTP 0000"}));

    // The update runs from the boot loader, without the reset, to its end; the
    // restarted instrument is found again.
    ui.fileAnswers.enqueue(rig.imagePath);
    update->trigger();
    QVERIFY2(ui.shown.last().startsWith(QLatin1String("information|")), qPrintable(ui.shown.join('\n')));
    QCOMPARE(rig.flash(), flashed(rig.image));
    const QStringList commands = instrument.commands().mid(before + 2);
    QCOMPARE(commands.first(), QStringLiteral("DAXOBOOTP 0000"));
    QVERIFY(!commands.contains(QStringLiteral("RESET 00")));
    QVERIFY(w.isConnected());
    QCOMPARE(w.statusText(), QStringLiteral("Connecte (%1)").arg(instrument.device()));
    QCOMPARE(enabledInstrumentActions(w).size(), int(std::size(kInstrumentActions)));
}

QTEST_MAIN(TestFirmwareWindow)
#include "tst_firmwarewindow.moc"
