// The main window's side of the serial link: sending a command and waiting for
// its answer, finding the instrument, the receive path, the ping and the
// connection status.

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "commandwait.h"
#include "portenumerator.h"

#include <QApplication>
#include <QDebug>

namespace {
// Largest unfinished line the receive buffer keeps while waiting for its
// carriage return; instrument lines are well under 2 KiB, a firmware fill
// line is 1037 bytes.
constexpr int kMaxPendingLine = 4096;
} // namespace

void MainWindow::envoi_cmd(QString cmd)
{
    const QByteArray bytes = cmd.toLatin1();
    if (m_serial.write(bytes) > 0)
        qDebug() << "envoi_cmd: Send " << cmd;
    else
        qDebug() << " envoi_cmd Can't send " << cmd;
}

bool MainWindow::ls_envoi_attente_trame(QString cmd, QString label, int count, int flag)
{
    if (flag < 0 || flag >= REP_COUNT) {
        qDebug() << "ls_envoi_attente_trame(): bad flag" << flag;
        return false;
    }
    // One exchange at a time: a second one started from inside the wait (a menu
    // action, say) would clear the first one's flags and mix their answers.
    if (m_exchangeWaiting) {
        qDebug() << "ls_envoi_attente_trame(): refused, an exchange is already waiting:" << label;
        return false;
    }
    m_exchangeWaiting = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_parser.reset();
    qDebug() << "ls_envoi_attente_trame  " << label << " cmd " << cmd << " pour " << flag << "attente " << count;
    if (!cmd.isEmpty())
        envoi_cmd(cmd);
    const bool ok = waitAnswer(count, flag);
    qDebug() << "ls_envoi_attente_trame  " << ok;
    QApplication::restoreOverrideCursor();
    m_exchangeWaiting = false;
    return ok;
}

bool MainWindow::waitAnswer(int count, int flag)
{
    // A link that drops during the wait ends it at once; a port that was never
    // open just lets the wait run out, as no answer can come.
    const bool wasOpen = m_serial.port()->isOpen();
    return kvx2serial::pollUntil(
        count, [this, flag] { return m_parser.m_reponse[flag] == 1; },
        [this, wasOpen] { return wasOpen && !m_serial.port()->isOpen(); });
}

bool MainWindow::openPort(QString name, SerialChannel::BaudRateType rate)
{
    m_portConfig.name = name;
    m_portConfig.baudRate = rate;
    return m_serial.open(m_portConfig);
}

void MainWindow::closePort()
{
    m_serial.close();
}

bool MainWindow::m_isSerialConnected()
{
    // The search waits with events running: a second search started meanwhile
    // (the menu action during the start-up search) would close the port under
    // the first one.
    if (m_searching || m_exchangeWaiting) {
        qDebug() << "m_isSerialConnected: search refused, the link is busy";
        return m_isConnected;
    }
    m_searching = true;
    if (m_isConnected) {
        closePort();
        m_isConnected = false;
        qDebug() << "m_isSerialConnected: " << false;
    }
    m_buffer_recv.clear();

    const QList<PortInfo> ports = availablePorts();
    for (const PortInfo &info : ports) {
        qDebug() << "-----------------";
        qDebug() << "enumName: " << info.enumName;
        qDebug() << "friendName: " << info.friendName;
        qDebug() << "physName: " << info.physName;
        qDebug() << "portName: " << info.portName;
        const QString friendly = QString::fromLocal8Bit(info.friendName.toLocal8Bit());
        qDebug() << "info manufacturer =" << friendly;
        if (friendly.isEmpty())
            continue;
        const QString name = QString::fromLocal8Bit(info.portName.toLocal8Bit());
        if (!openPort(name, m_portConfig.baudRate))
            continue;
        if (ls_envoi_attente_trame(QStringLiteral("TEST 05\r"), QStringLiteral("recherhe port"), 200, REP_STACK_USED)) {
            m_isConnected = true;
            qDebug() << "m_isSerialConnected: --------- " << true;
            break;
        }
        closePort();
        m_buffer_recv.clear();
    }
    updateConnectionStatus();
    updateActionsForConnection();
    m_searching = false;
    return m_isConnected;
}

void MainWindow::on_actionUSB_recherche_automatique_triggered()
{
    m_isSerialConnected();
}

void MainWindow::onDataAvailable()
{
    if (m_isUpdating)
        return;
    QByteArray chunk;
    if (m_serial.read(chunk) <= 0)
        return;
    m_buffer_recv.append(chunk);
    m_parser.parse(m_buffer_recv);
    // A device that never ends its line (wrong baud rate, noise) must not grow
    // the buffer without limit: what is left after parsing is one partial line.
    if (m_buffer_recv.size() > kMaxPendingLine) {
        qDebug() << "onDataAvailable(): no carriage return in" << m_buffer_recv.size() << "bytes, dropped";
        m_buffer_recv.clear();
    }
}

void MainWindow::slotPingKV2()
{
    if (m_isUpdating)
        return;
    if (!m_serial.port()->isOpen())
        return;
    if (m_serial.write(QByteArrayLiteral("INFO 04\r")) > 0)
        qDebug() << m_portConfig.name << " PING";
    else
        qDebug() << m_portConfig.name << "PING KO";
}

void MainWindow::updateConnectionStatus()
{
    setConnectionStatus(m_isConnected);
}

void MainWindow::setConnectionStatus(bool connected)
{
    const QString text = connected ? tr("Connecte (%1)").arg(m_portConfig.name) : tr("Deconnecte");
    const QString pixmap = connected ? QStringLiteral(":/img/image/fond_check_ok.png")
                                     : QStringLiteral(":/img/image/fond_check_nok.png");
    m_statusIcon.setPixmap(QPixmap(pixmap));
    m_statusText.setText(text);
}

void MainWindow::updateActionsForConnection()
{
    ui->actionUSB_recherche_automatique->setEnabled(!m_isConnected);
    for (QAction *a :
        {ui->actionTelecharger, ui->actionTemps_de_Coupure_du_KVX2, ui->actionChoix_de_la_gamme_au_d_marrage,
            ui->actionMise_jour_firmware, ui->actionChoix_du_type_de_batterie, ui->actionPatch_court_circuit})
        a->setEnabled(m_isConnected);
}

void MainWindow::onPortError(int error)
{
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        // Qt reports an unplugged adapter as a flood of read errors; closing
        // the port at the first one stops the flood.
        if (m_serial.port()->isOpen())
            linkLost(m_serial.port()->errorString());
        break;
    case QSerialPort::NoError:
        break;
    default:
        // Open failures, and the modem-line ioctls that pseudo-terminals
        // refuse: nothing is lost, the caller judges by its own result.
        qDebug() << "serial port error" << error << m_serial.port()->errorString();
        break;
    }
}

void MainWindow::linkLost(const QString &why)
{
    qDebug() << "linkLost():" << m_portConfig.name << why;
    closePort();
    m_buffer_recv.clear();
    if (m_isConnected) {
        m_isConnected = false;
        updateConnectionStatus();
        updateActionsForConnection();
    }
}
