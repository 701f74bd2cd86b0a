#include "mainwindow.h"

#include "common/uiservices.h"
#include "common/version.h"
#include "config/configfile.h"
#include "config/xmlconfig.h"
#include "fleet/outbox.h"
#include "fleet/uploader.h"
#include "history/recordindex.h"
#include "infoform.h"
#include "languages.h"
#include "logging.h"
#include "printing.h"
#include "records/recordfile.h"
#include "results/analysispanel.h"
#include "results/capturereplay.h"
#include "results/comparisonoverlay.h"
#include "shownrecord.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QScreen>
#include <QStyle>

Q_LOGGING_CATEGORY(lcApp, "kvx2.app", KVX2_LOG_LEVEL)

namespace {
/// How long the status bar names the file just saved.
constexpr int kSavedMessageMs = 6000;
} // namespace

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
    , m_paths(Paths::forProgram())
    , m_shown(std::make_unique<ShownRecord>())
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
    // The lower results scroll up and down, never sideways: their area is as
    // wide as they need, whenever that changes (texts, language, style).
    ui->ResultsScrollContent->installEventFilter(this);
    fitResultsWidth();
    // Where no window manager maximizes it, the window still fits the screen
    // it opens on.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(size().expandedTo(minimumSizeHint()).boundedTo(screen->availableGeometry().size()));
    showMaximized();
    Printing::showResultsAtFullContrast(ui->PrintWidget);
    ui->DateEdit->setDate(QDate::currentDate());

    ui->StatusBar->addWidget(&m_statusIcon, 0);
    m_statusIcon.setMaximumSize(20, 20);
    m_statusIcon.setScaledContents(true);
    ui->StatusBar->addWidget(&m_statusText, 0);
    // Beside the connection state, never over it (a status message would hide it).
    ui->StatusBar->addPermanentWidget(&m_statusSaved, 0);
    m_statusSavedTimer.setSingleShot(true);
    m_statusSavedTimer.setInterval(kSavedMessageMs);
    connect(&m_statusSavedTimer, &QTimer::timeout, &m_statusSaved, &QLabel::clear);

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
    m_results = std::make_unique<ResultsPanel>(widgets, &m_link->parser());
    m_replay = std::make_unique<CaptureReplay>(&m_link->parser(), m_services, this);
    m_comparison = std::make_unique<ComparisonOverlay>(ComparisonWidgets {ui->reponsePlot,
        {&m_results->curve(0), &m_results->curve(1), &m_results->curve(2), &m_results->curve(3),
            &m_results->curve(4), &m_results->curve(5)},
        {ui->EvolutionL1, ui->EvolutionL2, ui->EvolutionL3}, ui->LabelComparaison});

    qCDebug(lcApp) << "program folder:" << m_paths.programDir() << (m_paths.isInstalled() ? "installed" : "portable");
    m_configFile = m_paths.configFile();
    // Installed, the first start makes the user's configuration folder.
    QDir().mkpath(QFileInfo(m_configFile).path());
    kvx2config::ensureConfigFile(m_configFile);

    InfoFormWidgets form;
    form.name = ui->NameEdit;
    form.poste = ui->NamePosteEdit;
    form.numTransfo = ui->NumTranfoEdit;
    form.codeGdo = ui->CodeGDOEdit;
    form.date = ui->DateEdit;
    form.puissance = ui->PuissanceCombo;
    form.tensionHt1 = ui->TensionHT1Combo;
    form.tensionBt = ui->TensionBtCombo;
    form.fabricant = ui->VendorCombo;
    form.fusible = ui->FuseCombo;
    form.grid = ui->gridLayout_2;
    form.nameLabel = ui->NameLabel;
    form.posteLabel = ui->NamePosteLabel;
    form.numTransfoLabel = ui->NumTranfoLabel;
    m_form = std::make_unique<InfoForm>(form);

    AnalysisWidgets analysis;
    analysis.vectorGroup = ui->CouplageCombo;
    analysis.tapPosition = ui->PriseSpin;
    analysis.tapStep = ui->PasSpin;
    analysis.uk = ui->UkEdit;
    analysis.deviations = {ui->EcartL1, ui->EcartL2, ui->EcartL3};
    analysis.limit = ui->LabelLimite;
    m_analysis = std::make_unique<AnalysisPanel>(analysis);
    bool configUnusable = false;
    {
        const xmlconfig config(m_configFile, xmlconfig::Read);
        configUnusable = config.usesDefaults();
        m_configLanguage = config.getCurrentLanguage();
        m_form->fillLists(config);
        m_code_gdo = config.getChampGdo();
        ui->CodeGDOLabel->setText(m_code_gdo);
        qCDebug(lcApp) << "m_code_gdo " << m_code_gdo;
        m_listePiles << config.getPiles();
        m_ratioBasis = config.getRatioBasis() == QLatin1String("spires") ? RatioBasis::Turns : RatioBasis::LineVoltages;
        m_server = config.getServer();
    }
    m_languages = std::make_unique<Languages>(ui->menuLangue,
        QList<QAction *> {ui->actionFrancais, ui->actionEnglish, ui->actionNorsk, ui->actionSvensk}, m_translator,
        m_translatorQt, m_paths.translationsFolder(), m_configFile, this);
    connect(m_languages.get(), &Languages::languageLoaded, this, [this](const QString &code) {
        m_configLanguage = code;
        if (code == QLatin1String("fr"))
            ui->CodeGDOLabel->setText(m_code_gdo);
    });
    connect(m_languages.get(), &Languages::languageNotStored, this, [this](const QString &, const QString &why) {
        m_services->critical(this, tr("Erreur"),
            tr("La langue choisie s'applique jusqu'à la fermeture du programme, mais n'a pas pu être enregistrée "
               "dans %1 :\n%2")
                .arg(m_configFile, why));
    });
    m_languages->createLanguageMenu(m_configLanguage);
    if (configUnusable) {
        // Told for the whole session; the debug output says why.
        auto *note = new QLabel(ui->StatusBar);
        note->setObjectName(QStringLiteral("configStatus"));
        ui->StatusBar->addPermanentWidget(note);
        const auto tell = [note] { note->setText(tr("config.xml illisible : valeurs par défaut")); };
        tell();
        connect(m_languages.get(), &Languages::languageLoaded, note, tell);
    }

    connect(m_link.get(), &InstrumentLink::connectionChanged, this, [this] {
        updateConnectionStatus();
        updateActionsForConnection();
        tellRefusedPorts();
    });
    // While an exchange or a replay waits, nested event processing lets the
    // operator reach the menus: keep the actions that would start another one
    // disabled meanwhile.
    connect(m_link.get(), &InstrumentLink::busyChanged, this, &MainWindow::updateActionsForConnection);
    connect(m_replay.get(), &CaptureReplay::replayRunning, this, &MainWindow::updateActionsForConnection);
    // A transfer the instrument starts on its own is a live test; a download
    // and a replay say what they show themselves.
    connect(m_results.get(), &ResultsPanel::transferStarted, this, [this] {
        if (m_downloading || m_replay->isRunning())
            return;
        m_comparison->clear();
        m_shown->setLiveTest();
    });
    connect(m_results.get(), &ResultsPanel::recordReceived, this, [this] {
        if (!m_downloading && !m_replay->isRunning() && m_shown->origin() != ShownRecord::Origin::LiveTest)
            m_shown->setLiveTest();
    });
    // The analysis follows the ratios, the voltages and its own inputs.
    connect(m_analysis.get(), &AnalysisPanel::inputsChanged, this, &MainWindow::updateAnalysis);
    connect(m_results.get(), &ResultsPanel::ratiosChanged, this, &MainWindow::updateAnalysis);
    for (QComboBox *voltage : {ui->TensionHT1Combo, ui->TensionBtCombo})
        connect(voltage, &QComboBox::currentTextChanged, this, &MainWindow::updateAnalysis);

    connect(m_shown.get(), &ShownRecord::changed, this, &MainWindow::shownRecordChanged);
    shownRecordChanged();

    if (!QDir().mkpath(m_paths.recordsFolder()))
        qCDebug(lcApp) << "Impossible de créer le répertoire de sauvegarde." << m_paths.recordsFolder();
    // The outbox first: an older program kept it in the history's index.
    const QString outboxPath = Outbox::pathIn(m_paths.recordsFolder());
    QString outboxNotice;
    Outbox::prepare(outboxPath, RecordIndex(m_paths.recordsFolder()).indexPath(), &outboxNotice);
    if (m_server.isEnabled()) {
        m_upload = std::make_unique<UploadService>(m_server, outboxPath, m_ratioBasis);
        m_upload->setNotice(outboxNotice);
        ui->StatusBar->addPermanentWidget(&m_statusUpload, 0);
        connect(m_upload.get(), &UploadService::stateChanged, this,
            [this] { m_statusUpload.setText(m_upload->statusText()); });
        m_statusUpload.setText(m_upload->statusText());
    }

    // The search runs with events flowing: show the not-connected state while
    // it looks, rather than an empty status and instrument actions that work.
    updateConnectionStatus();
    updateActionsForConnection();
    updateAnalysis();
    m_link->m_isSerialConnected();
}

MainWindow::~MainWindow()
{
    m_upload.reset();
    m_comparison.reset();
    m_analysis.reset();
    m_form.reset();
    m_replay.reset();
    m_results.reset();
    m_link.reset();
    delete ui;
}

void MainWindow::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LocaleChange) {
        if (m_languages)
            m_languages->systemLocaleChanged();
    } else if (e->type() == QEvent::LanguageChange) {
        // Qt may announce a language before the constructor has built what
        // retranslateUi() refills.
        if (ui->MainWidget && m_form && m_link && m_results)
            retranslateUi();
    }
    QMainWindow::changeEvent(e);
}

void MainWindow::retranslateUi()
{
    qCDebug(lcApp) << "retranslateUi()";
    ui->retranslateUi(this);
    // The configured caption is written in French.
    if (m_languages && m_languages->currentLanguage() == QLatin1String("fr"))
        ui->CodeGDOLabel->setText(m_code_gdo);
    updateConnectionStatus();
    m_form->refill(m_configFile);
    ui->DateEdit = m_form->dateEdit();
    // The battery entries' captions are in the language too (their values not).
    m_listePiles = xmlconfig(m_configFile, xmlconfig::Read).getPiles();
    m_results->retranslate();
    updateAnalysis();
    m_comparison->retranslate();
    if (m_upload)
        m_statusUpload.setText(m_upload->statusText());
}

void MainWindow::on_actionQuitter_triggered()
{
    if (!mayQuit())
        return;
    m_quitRequested = true;
    QCoreApplication::exit(0);
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    if (!mayQuit()) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

bool MainWindow::mayQuit()
{
    return mayReplaceShownRecord();
}

bool MainWindow::mayReplaceShownRecord()
{
    if (!hasUnsavedReceivedRecord())
        return true;
    // A test is never lost by one click: Cancel is the default.
    const QMessageBox::StandardButton answer = m_services->question(this, tr("Attention"),
        tr("Les donnees n'ont pas ete enregistrees. Voulez-vous les enregistrer ?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::No)
        return true;
    if (answer == QMessageBox::Yes)
        return !save().isEmpty();
    return false;
}

void MainWindow::on_actionNouveau_triggered()
{
    if (!mayReplaceShownRecord())
        return;
    clearIdentification();
    m_results->clearResults();
    m_form->dateEdit()->setDate(QDate::currentDate());
    m_comparison->clear();
    m_shown->setNew();
}

void MainWindow::clearIdentification()
{
    for (QLineEdit *field : {ui->NameEdit, ui->NamePosteEdit, ui->NumTranfoEdit, ui->CodeGDOEdit})
        field->clear();
    m_analysis->setNameplate(RecordData::Nameplate());
}

void MainWindow::on_actionEnregistrer_triggered()
{
    save();
}

QString MainWindow::save()
{
    bool writeFailed = false;
    return saveRecord(&writeFailed);
}

QString MainWindow::saveRecord(bool *writeFailed)
{
    const QStringList missing = m_form->missingFields();
    if (!missing.isEmpty()) {
        m_services->critical(this, tr("Erreur"),
            tr("Veuillez remplir les champs avant d'enregistrer : %1").arg(missing.join(QStringLiteral(", "))));
        return QString();
    }
    const QString proposed = m_form->proposedFileName(m_paths.recordsFolder());
    const QString fileName
        = m_services->getSaveFileName(this, tr("Enregistrer %1").arg(proposed), proposed, tr("Daxo Kelvorix2 (*.kv2)"));
    if (fileName.isEmpty()) {
        qCDebug(lcApp) << "save(): bad filename.";
        return QString();
    }
    QString error;
    if (!writeRecord(fileName, &error)) {
        m_services->critical(
            this, tr("Erreur"), tr("Impossible d'enregistrer le fichier %1 :\n%2").arg(fileName, error));
        *writeFailed = true;
        return QString();
    }
    m_shown->setSaved(fileName);
    m_statusSaved.setText(tr("Enregistré : %1").arg(QDir::toNativeSeparators(fileName)));
    m_statusSavedTimer.start();
    return fileName;
}

bool MainWindow::writeRecord(const QString &fileName, QString *error)
{
    qCDebug(lcApp) << "writeRecord():" << fileName;
    const RecordData record = currentRecord();
    if (!writeRecordFile(fileName, record, error))
        return false;
    // On its way to the fleet's server; the status bar tells if it cannot be.
    if (m_upload)
        m_upload->add(fileName, nullptr);
    // Only a record that was written teaches the lists its values. An
    // unusable config.xml refuses the write and stays as it is.
    xmlconfig config(m_configFile, xmlconfig::Update);
    config.addFabricant(record.fabricant);
    config.addTensionHT(record.tensionHt1);
    config.addTensionBt(record.tensionBt);
    config.addPuissance(record.puissance);
    QString configError;
    if (!config.write(&configError)) {
        qCDebug(lcApp) << "writeRecord(): config.xml not updated:" << configError;
        m_services->critical(this, tr("Erreur"),
            tr("L'enregistrement est sauvegardé dans %1, mais les listes de %2 n'ont pas pu être complétées :\n%3")
                .arg(fileName, m_configFile, configError));
    }
    return true;
}

RecordData MainWindow::currentRecord() const
{
    RecordData record;
    m_form->toRecord(record);
    record.nameplate = m_analysis->nameplate();
    m_results->toRecord(record);
    return record;
}

RatioAnalysis MainWindow::currentAnalysis() const
{
    return analyseRatios(currentRecord(), m_ratioBasis);
}

void MainWindow::updateAnalysis()
{
    // Curves are not needed here: build only what the analysis reads.
    if (!m_analysis || !m_form)
        return;
    RecordData record;
    m_form->toRecord(record);
    record.nameplate = m_analysis->nameplate();
    record.ratios = m_results->ratios();
    m_analysis->show(analyseRatios(record, m_ratioBasis), record);
}

void MainWindow::on_actionOuvrir_triggered()
{
    if (!mayReplaceShownRecord())
        return;
    const QString fileName
        = m_services->getOpenFileName(this, tr("Ouvrir"), m_paths.recordsFolder(), tr("Daxo Kelvorix2 (*.kv2)"));
    if (!fileName.isEmpty())
        openRecord(fileName);
}

void MainWindow::openRecord(const QString &fileName)
{
    qCDebug(lcApp) << "openRecord():" << fileName;
    RecordData record;
    QString error;
    if (!readRecordFile(fileName, &record, &error)) {
        m_services->critical(this, tr("Erreur"), tr("Impossible d'ouvrir le fichier %1 :\n%2").arg(fileName, error));
        return;
    }
    m_form->showRecord(record);
    m_analysis->setNameplate(record.nameplate);
    m_results->showRecord(record);
    m_comparison->clear();
    m_shown->setOpened(fileName);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->ResultsScrollContent && event->type() == QEvent::LayoutRequest)
        fitResultsWidth();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::fitResultsWidth()
{
    // The lower results scroll up and down on a small screen, never sideways:
    // as wide as they need, with room for the scroll bar.
    const int scrollBar = ui->ResultsScrollArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    ui->ResultsScrollArea->setMinimumWidth(ui->ResultsScrollContent->minimumSizeHint().width() + scrollBar);
}

void MainWindow::shownRecordChanged()
{
    const QString program = QStringLiteral("%1 %2").arg(QStringLiteral(KVX2_PRODUCT_NAME), QStringLiteral(KVX2_VERSION_TEXT));
    setWindowTitle(m_shown->title(program));
    const bool shown = m_shown->hasResults();
    for (QAction *a : {ui->actionImprimer, ui->actionExporter_rapport_PDF, ui->actionExporter_CSV, ui->actionComparer,
             ui->actionEnregistrer})
        a->setEnabled(shown);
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
    const QString port = m_link->portConfig().name;
    const QString text = connected          ? tr("Connecte (%1)").arg(port)
        : m_link->isInBootLoader()          ? tr("Boot loader (%1)").arg(port)
        : !m_link->refusedPorts().isEmpty() ? refusedPortStatus(m_link->refusedPorts().first())
                                            : tr("Deconnecte");
    const QString pixmap = connected ? QStringLiteral(":/img/image/fond_check_ok.png")
                                     : QStringLiteral(":/img/image/fond_check_nok.png");
    m_statusIcon.setPixmap(QPixmap(pixmap));
    m_statusText.setText(text);
}

void MainWindow::updateActionsForConnection()
{
    const bool idle = !m_link->isBusy() && !m_replay->isRunning() && !m_maintenanceRunning;
    const bool connected = m_link->isConnected();
    ui->actionUSB_recherche_automatique->setEnabled(!connected && idle);
    for (QAction *a :
        {ui->actionTelecharger, ui->actionTemps_de_Coupure_du_KVX2, ui->actionChoix_de_la_gamme_au_d_marrage,
            ui->actionMise_jour_firmware, ui->actionChoix_du_type_de_batterie, ui->actionPatch_court_circuit})
        a->setEnabled(connected && idle);
    // An instrument left in its boot loader takes nothing but a new firmware.
    ui->actionMise_jour_firmware->setEnabled((connected || m_link->isInBootLoader()) && idle);
    ui->actionOuvrir_fichier_debug->setEnabled(idle);
}

void MainWindow::on_actionDebug_triggered()
{
    m_results->showDebugWindow();
}

void MainWindow::on_actionOuvrir_fichier_debug_triggered()
{
    // The replay feeds the parser whose flags a running exchange watches.
    if (m_link->isBusy() || m_replay->isRunning())
        return;
    // The capture's test replaces what is shown.
    if (!mayReplaceShownRecord())
        return;
    const QString capture = m_replay->replayFromChooser(this, m_paths.recordsFolder());
    if (capture.isEmpty())
        return;
    // What is shown now comes from the capture file.
    m_comparison->clear();
    m_shown->setReplayed(capture);
}
