// The firmware update from the window's menu, offscreen, against the
// simulator: the window lets go of the port for exactly the update and takes
// it back afterwards; cancelling the chooser cancels the update.

#include "app/mainwindow.h"
#include "protocol/cmdparser.h"
#include "support/scriptedservices.h"
#include "support/simulator.h"
#include "support/testfiles.h"

#include <QAction>
#include <QtTest>

namespace {

QString writeImage(const QTemporaryDir &dir, int size)
{
    const QString path = dir.filePath(QStringLiteral("kvx2.bin"));
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 5 + 3);
    if (!writeBytes(path, bytes))
        qWarning("%s not written", qPrintable(path));
    return path;
}

} // namespace

class TestFirmwareWindow : public QObject
{
    Q_OBJECT

private slots:
    void updateFromMenu();
};

void TestFirmwareWindow::updateFromMenu()
{
    QTemporaryDir dir;
    const QString image = writeImage(dir, 3000);
    Simulator instrument({"--flash-file", dir.filePath(QStringLiteral("flash.bin"))});
    QVERIFY(instrument.started());
    setExtraPorts({instrument.device()});
    ScriptedUiServices ui;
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

    ui.fileAnswers.enqueue(image);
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
    QVERIFY(w.link().ls_envoi_attente_trame(
        QStringLiteral("TEST 05\r"), QStringLiteral("after update"), 500, REP_STACK_USED));

    // Cancelling the chooser cancels the update, even with the last image still there.
    const int sent = instrument.commands().size();
    ui.shown.clear();
    update->trigger();
    settle(300);
    QCOMPARE(ui.shown, QStringList {QStringLiteral("open|Ouvrir")});
    QCOMPARE(instrument.commands().size(), sent);
}

QTEST_MAIN(TestFirmwareWindow)
#include "tst_firmwarewindow.moc"
