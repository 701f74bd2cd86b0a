#include "mainwindow.h"

#include "common/uiservices.h"
#include "common/version.h"
#include "config/configfile.h"
#include "logging.h"
#include "results/recup_info.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QIcon>
#include <QLocale>

Q_LOGGING_CATEGORY(lcApp, "kvx2.app", KVX2_LOG_LEVEL)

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
    qCDebug(lcApp) << "MainWindow()";

    ui->setupUi(this);
    // The form names a window icon that is not among the built-in pictures;
    // where it is missing, the application's own icon stays.
    const QIcon formIcon(QStringLiteral(":/img/image/prisme.ico"));
    if (!formIcon.availableSizes().isEmpty())
        setWindowIcon(formIcon);
    showMaximized();
    ui->DateEdit->setDate(QDate::currentDate());

    ui->StatusBar->addWidget(&m_statusIcon, 0);
    m_statusIcon.setMaximumSize(20, 20);
    m_statusIcon.setScaledContents(true);
    ui->StatusBar->addWidget(&m_statusText, 0);

    m_link = std::make_unique<InstrumentLink>();

    ResultsWidgets widgets;
    widgets.icons = {ui->IconT1, ui->IconT2, ui->IconT3, ui->IconT4, ui->IconT5, ui->IconT6, ui->IconT7, ui->IconT8,
        ui->IconT9, ui->IconT10, ui->IconT11, ui->IconT12, ui->IconT13, ui->IconT14, ui->IconT15, ui->IconT16,
        ui->IconT17, ui->IconT18, ui->IconT19};
    widgets.plot = ui->reponsePlot;
    widgets.ratios = {ui->EditRapportL1, ui->EditRapportL2, ui->EditRapportL3, ui->leratio};
    widgets.range = ui->le_gamme;
    widgets.comment = ui->CommentText;
    widgets.window = this;
    m_results = std::make_unique<ResultsPanel>(widgets, &m_link->parser(), m_services);

    m_currentPath = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    qCDebug(lcApp) << "m_currentPath :" << m_currentPath;
    m_configFile = m_currentPath + QStringLiteral("config.xml");
    kvx2config::ensureConfigFile(m_configFile);

    connect(m_link.get(), &InstrumentLink::connectionChanged, this, [this] {
        updateConnectionStatus();
        updateActionsForConnection();
    });
    // While an exchange or a replay waits, nested event processing lets the
    // operator reach the menus: keep the actions that would start another one
    // disabled meanwhile.
    connect(m_link.get(), &InstrumentLink::busyChanged, this, &MainWindow::updateActionsForConnection);
    connect(m_results.get(), &ResultsPanel::replayRunning, this, &MainWindow::updateActionsForConnection);

    ui->actionImprimer->setEnabled(false);
    ui->actionEnregistrer->setEnabled(false);

    if (!QDir().mkpath(m_currentPath + QStringLiteral("Data/")))
        qCDebug(lcApp) << "Impossible de créer le répertoire de sauvegarde.";

    m_firmwareFile.clear();
    updateWindowTitle(QString());

    // The search runs with events flowing: show the not-connected state while
    // it looks, rather than an empty status and instrument actions that work.
    updateConnectionStatus();
    updateActionsForConnection();
    m_link->m_isSerialConnected();
}

MainWindow::~MainWindow()
{
    m_results.reset();
    m_link.reset();
    delete ui;
}

void MainWindow::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LocaleChange) {
        QString locale = QLocale::system().name();
        const int cut = locale.lastIndexOf(QLatin1Char('_'));
        locale = cut >= 0 ? locale.left(cut) : QString();
        qCDebug(lcApp) << "changeEvent(): locale" << locale;
    } else if (e->type() == QEvent::LanguageChange) {
        if (ui->MainWidget) {
            ui->retranslateUi(this);
            if (m_results)
                m_results->retitleCurves();
            if (m_link)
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

void MainWindow::on_actionUSB_recherche_automatique_triggered()
{
    m_link->m_isSerialConnected();
}

void MainWindow::slotPingKV2()
{
    m_link->slotPingKV2();
}

void MainWindow::updateConnectionStatus()
{
    setConnectionStatus(m_link->isConnected());
}

void MainWindow::setConnectionStatus(bool connected)
{
    const QString text = connected ? tr("Connecte (%1)").arg(m_link->portConfig().name) : tr("Deconnecte");
    const QString pixmap = connected ? QStringLiteral(":/img/image/fond_check_ok.png")
                                     : QStringLiteral(":/img/image/fond_check_nok.png");
    m_statusIcon.setPixmap(QPixmap(pixmap));
    m_statusText.setText(text);
}

void MainWindow::updateActionsForConnection()
{
    const bool idle = !m_link->isBusy() && !m_results->isReplaying();
    const bool connected = m_link->isConnected();
    ui->actionUSB_recherche_automatique->setEnabled(!connected);
    for (QAction *a :
        {ui->actionTelecharger, ui->actionTemps_de_Coupure_du_KVX2, ui->actionChoix_de_la_gamme_au_d_marrage,
            ui->actionMise_jour_firmware, ui->actionChoix_du_type_de_batterie, ui->actionPatch_court_circuit})
        a->setEnabled(connected && idle);
    ui->actionOuvrir_fichier_debug->setEnabled(idle);
}

void MainWindow::on_actionDebug_triggered()
{
    m_results->showDebugWindow();
}

void MainWindow::on_actionOuvrir_fichier_debug_triggered()
{
    // The replay feeds the parser whose flags a running exchange watches.
    if (m_link->isBusy() || m_results->isReplaying())
        return;
    if (!m_results->replayFromChooser(this, m_currentPath + QStringLiteral("Data/")))
        return;
    ui->actionImprimer->setEnabled(true);
    ui->actionEnregistrer->setEnabled(true);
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
