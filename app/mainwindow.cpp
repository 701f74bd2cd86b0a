#include "mainwindow.h"

#include "common/uiservices.h"
#include "common/version.h"
#include "config/configfile.h"
#include "config/xmlconfig.h"
#include "infoform.h"
#include "languages.h"
#include "logging.h"
#include "printing.h"
#include "records/recordfile.h"
#include "results/analysispanel.h"
#include "results/comparisonoverlay.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QIcon>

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
    Printing::showResultsAtFullContrast(ui->PrintWidget);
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
    m_comparison = std::make_unique<ComparisonOverlay>(ComparisonWidgets {ui->reponsePlot,
        {&m_results->curve(0), &m_results->curve(1), &m_results->curve(2), &m_results->curve(3),
            &m_results->curve(4), &m_results->curve(5)},
        {ui->EvolutionL1, ui->EvolutionL2, ui->EvolutionL3}, ui->LabelComparaison});

    m_currentPath = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    qCDebug(lcApp) << "m_currentPath :" << m_currentPath;
    m_configFile = m_currentPath + QStringLiteral("config.xml");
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
    }
    m_languages = std::make_unique<Languages>(ui->menuLangue,
        QList<QAction *> {ui->actionFrancais, ui->actionEnglish, ui->actionNorsk, ui->actionSvensk}, m_translator,
        m_translatorQt, QCoreApplication::applicationDirPath(), m_configFile, this);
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
    });
    // While an exchange or a replay waits, nested event processing lets the
    // operator reach the menus: keep the actions that would start another one
    // disabled meanwhile.
    connect(m_link.get(), &InstrumentLink::busyChanged, this, &MainWindow::updateActionsForConnection);
    connect(m_results.get(), &ResultsPanel::replayRunning, this, &MainWindow::updateActionsForConnection);
    connect(m_results.get(), &ResultsPanel::recordReceived, this, &MainWindow::recordReceived);
    // The analysis follows the ratios, the voltages and its own inputs.
    connect(m_analysis.get(), &AnalysisPanel::inputsChanged, this, &MainWindow::updateAnalysis);
    for (QLineEdit *ratio : {ui->EditRapportL1, ui->EditRapportL2, ui->EditRapportL3})
        connect(ratio, &QLineEdit::textChanged, this, &MainWindow::updateAnalysis);
    for (QComboBox *voltage : {ui->TensionHT1Combo, ui->TensionBtCombo})
        connect(voltage, &QComboBox::currentTextChanged, this, &MainWindow::updateAnalysis);

    setRecordShown(false);

    if (!QDir().mkpath(m_currentPath + QStringLiteral("Data/")))
        qCDebug(lcApp) << "Impossible de créer le répertoire de sauvegarde.";

    updateWindowTitle(QString());

    // The search runs with events flowing: show the not-connected state while
    // it looks, rather than an empty status and instrument actions that work.
    updateConnectionStatus();
    updateActionsForConnection();
    updateAnalysis();
    m_link->m_isSerialConnected();
}

MainWindow::~MainWindow()
{
    m_comparison.reset();
    m_analysis.reset();
    m_form.reset();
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
    m_results->retitleCurves();
    updateAnalysis();
    m_comparison->retranslate();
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

void MainWindow::recordReceived()
{
    m_unsavedReceivedRecord = true;
    m_recordFile.clear();
    setRecordShown(true);
}

void MainWindow::on_actionEnregistrer_triggered()
{
    bool writeFailed = false;
    const QString fileName = saveRecord(&writeFailed);
    // A failed write leaves the title naming the file the record came from.
    if (!writeFailed)
        updateWindowTitle(fileName);
}

QString MainWindow::save()
{
    bool writeFailed = false;
    return saveRecord(&writeFailed);
}

QString MainWindow::saveRecord(bool *writeFailed)
{
    if (!m_form->isFilled()) {
        m_services->critical(this, tr("Erreur"), tr("Veuillez remplir les champs avant d'enregistrer."));
        return QString();
    }
    const QString proposed = m_form->proposedFileName(m_currentPath + QStringLiteral("Data"));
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
    m_unsavedReceivedRecord = false;
    m_recordFile = fileName;
    return fileName;
}

bool MainWindow::writeRecord(const QString &fileName, QString *error)
{
    qCDebug(lcApp) << "writeRecord():" << fileName;
    const RecordData record = currentRecord();
    if (!writeRecordFile(fileName, record, error))
        return false;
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
    record.ratios = {ui->EditRapportL1->text(), ui->EditRapportL2->text(), ui->EditRapportL3->text(),
        ui->leratio->text()};
    m_analysis->show(analyseRatios(record, m_ratioBasis), record);
}

void MainWindow::on_actionOuvrir_triggered()
{
    if (!mayReplaceShownRecord())
        return;
    const QString fileName = m_services->getOpenFileName(
        this, tr("Ouvrir"), m_currentPath + QStringLiteral("Data/"), tr("Daxo Kelvorix2 (*.kv2)"));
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
    setRecordShown(true);
    updateWindowTitle(fileName);
    m_unsavedReceivedRecord = false;
    m_recordFile = fileName;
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
    const bool idle = !m_link->isBusy() && !m_results->isReplaying() && !m_maintenanceRunning;
    const bool connected = m_link->isConnected();
    ui->actionUSB_recherche_automatique->setEnabled(!connected && idle);
    for (QAction *a :
        {ui->actionTelecharger, ui->actionTemps_de_Coupure_du_KVX2, ui->actionChoix_de_la_gamme_au_d_marrage,
            ui->actionMise_jour_firmware, ui->actionChoix_du_type_de_batterie, ui->actionPatch_court_circuit})
        a->setEnabled(connected && idle);
    ui->actionOuvrir_fichier_debug->setEnabled(idle);
}

void MainWindow::setRecordActionsEnabled(bool enabled)
{
    // Whatever record comes or goes, an earlier comparison no longer applies.
    m_comparison->clear();
    for (QAction *a : {ui->actionImprimer, ui->actionExporter_rapport_PDF, ui->actionExporter_CSV, ui->actionComparer})
        a->setEnabled(enabled);
}

void MainWindow::setRecordShown(bool shown)
{
    setRecordActionsEnabled(shown);
    ui->actionEnregistrer->setEnabled(shown);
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
    // What is shown now comes from the capture file.
    m_unsavedReceivedRecord = false;
    m_recordFile.clear();
    setRecordShown(true);
}
