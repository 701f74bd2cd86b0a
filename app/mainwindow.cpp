#include "mainwindow.h"

#include "common/version.h"
#include "config/configfile.h"
#include "mainwindowform.h"
#include "results/curverefresher.h"
#include "results/recup_info.h"
#include "common/uiservices.h"

#include <QApplication>
#include <QDate>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QLocale>

#include <qwt_plot.h>

// The resources live in a static library; nothing would pull them into the
// executable without this reference.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

MainWindow::MainWindow(QWidget *parent, UiServices *services)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow())
    , m_services(services)
{
    initResources();
    if (!m_services) {
        m_ownServices = std::make_unique<QtUiServices>();
        m_services = m_ownServices.get();
    }
    for (bool &ok : m_testOk)
        ok = false;
    qDebug() << "MainWindow()";

    ui->setupUi(this);
    showMaximized();
    for (int i = 0; i < NB_TEST; ++i)
        m_iconTest[i] = ui->iconRow[i];
    ui->DateEdit->setDate(QDate::currentDate());

    ui->StatusBar->addWidget(&m_statusIcon, 0);
    m_statusIcon.setMaximumSize(20, 20);
    m_statusIcon.setScaledContents(true);
    ui->StatusBar->addWidget(&m_statusText, 0);

    setupPlot();

    m_currentPath = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    qDebug() << "m_currentPath :" << m_currentPath;
    m_configFile = m_currentPath + QStringLiteral("config.xml");
    kvx2config::ensureConfigFile(m_configFile);

    m_portConfig = PortConfig();
    m_portConfig.baudRate = SerialChannel::baudRateFromName(QStringLiteral("115200"));

    m_recup_info = new recup_info(this);
    m_recup_info->hide();

    connect(&m_parser, &CmdParser::cmdDebReceived, this, &MainWindow::cmd_deb_received);
    connect(&m_parser, &CmdParser::CmdRawDataReceived, this, &MainWindow::cmd_raw_data_received);
    connect(&m_parser, &CmdParser::CmdResultatReceived, this, &MainWindow::cmd_result_received);
    connect(&m_parser, &CmdParser::CmdValuesReceived, this, &MainWindow::cmd_values_received);
    connect(&m_parser, &CmdParser::CmdEndReceived, this, &MainWindow::cmd_end_received);
    connect(&m_parser, &CmdParser::CmdRapportReceived, this, &MainWindow::cmd_rapport_received);

    // A vanished adapter shows up as an error on the port: treat it as the end
    // of the link rather than keep pretending to be connected.
    connect(m_serial.port(), &QSerialPort::errorOccurred, this,
        [this](QSerialPort::SerialPortError error) { onPortError(int(error)); });
    connect(m_serial.port(), &QSerialPort::readyRead, this, &MainWindow::onDataAvailable);

    ui->actionImprimer->setEnabled(false);
    ui->actionEnregistrer->setEnabled(false);

    if (!QDir().mkpath(m_currentPath + QStringLiteral("Data/")))
        qDebug() << "Impossible de créer le répertoire de sauvegarde.";

    m_firmwareFile.clear();
    updateWindowTitle(QString());

    connect(&m_pingTimer, &QTimer::timeout, this, &MainWindow::slotPingKV2);
    m_pingTimer.start(10000);

    // The search runs with events flowing: show the not-connected state while
    // it looks, rather than an empty status and instrument actions that work.
    updateConnectionStatus();
    updateActionsForConnection();
    m_isSerialConnected();
}

MainWindow::~MainWindow()
{
    if (m_isConnected)
        closePort();
    delete m_curveRefresher;
    delete ui;
}

void MainWindow::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LocaleChange) {
        QString locale = QLocale::system().name();
        const int cut = locale.lastIndexOf(QLatin1Char('_'));
        locale = cut >= 0 ? locale.left(cut) : QString();
        qDebug() << "changeEvent(): locale" << locale;
    } else if (e->type() == QEvent::LanguageChange) {
        if (ui->MainWidget) {
            ui->retranslateUi(this);
            retitleCurves();
            updateConnectionStatus();
        }
    }
    QMainWindow::changeEvent(e);
}

void MainWindow::on_actionQuitter_triggered()
{
    m_quitRequested = true;
    QCoreApplication::exit(0);
}

void MainWindow::updateWindowTitle(const QString &fileName)
{
    const QString app = QStringLiteral(KVX2_PRODUCT_NAME);
    const QString version = QStringLiteral(KVX2_VERSION_TEXT);
    if (fileName.isEmpty())
        setWindowTitle(QStringLiteral("%1 %2").arg(app, version));
    else
        setWindowTitle(QStringLiteral("%1 %2 - %3").arg(app, version, fileName));
}

// Form slots whose fields need no reaction.
void MainWindow::on_NameEdit_textChanged(QString)
{ }
void MainWindow::on_NamePosteEdit_textChanged(QString)
{ }
void MainWindow::on_NumTranfoEdit_textChanged(QString)
{ }
void MainWindow::on_CodeGDOEdit_textChanged(QString)
{ }
