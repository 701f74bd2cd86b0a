#include "mainwindow.h"

#include "common/uiservices.h"
#include "common/version.h"
#include "fleet/outbox.h"
#include "fleet/uploader.h"
#include "history/recordindex.h"
#include "infoform.h"
#include "languages.h"
#include "logging.h"
#include "nameplatelookup.h"
#include "printing.h"
#include "records/recordfile.h"
#include "results/analysispanel.h"
#include "results/capturereplay.h"
#include "results/comparisonoverlay.h"
#include "ui_mainwindow.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>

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

/// The window's side of the record flow: its form, analysis inputs, results
/// and comparison.
class MainWindow::View : public RecordView
{
public:
    explicit View(MainWindow &w)
        : m_w(w)
    { }
    RecordData record() const override { return m_w.currentRecord(); }
    QStringList missingFields() const override { return m_w.m_form->missingFields(); }
    QString proposedFileName() const override { return m_w.m_form->proposedFileName(m_w.m_paths.recordsFolder()); }
    void clear(bool today) override
    {
        m_w.clearIdentification();
        m_w.m_results->clearResults();
        if (today)
            m_w.m_form->setToday();
        m_w.m_nameplate->reset();
    }
    void show(const RecordData &record) override
    {
        m_w.m_form->showRecord(record);
        m_w.m_analysis->setNameplate(record.nameplate);
        m_w.m_results->showRecord(record);
        m_w.m_nameplate->reset();
    }
    void clearComparison() override { m_w.m_comparison->clear(); }

private:
    MainWindow &m_w;
};

MainWindow::MainWindow(QWidget *parent, UiServices *services)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow())
    , m_services(services)
    , m_statusSaved(kSavedMessageMs)
    , m_statusCompare(kSavedMessageMs)
    , m_paths(Paths::forProgram())
    , m_statusNameplate(kSavedMessageMs)
{
    initResources();
    if (!m_services) {
        m_ownServices = std::make_unique<QtUiServices>();
        m_services = m_ownServices.get();
    }
    qCDebug(lcApp) << "MainWindow()";
    setUpForm();
    setUpStatusBar();
    setUpParts();
    setUpSettings();
    setUpLanguages();
    setUpRecordFlow();
    wireLinkAndAnalysis();
    setUpUploads();
    setUpNameplate();

    // The search runs with events flowing: show the not-connected state while
    // it looks, rather than an empty status and instrument actions that work.
    updateConnectionStatus();
    updateActionsForConnection();
    updateAnalysis();
    m_link->findInstrument();
}

void MainWindow::setUpForm()
{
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
    // Shown only for a record an engineer decided on.
    ui->LabelApprobation->hide();
}

void MainWindow::setUpStatusBar()
{
    ui->StatusBar->addWidget(&m_statusIcon, 0);
    m_statusIcon.setMaximumSize(20, 20);
    m_statusIcon.setScaledContents(true);
    ui->StatusBar->addWidget(&m_statusText, 0);
    // Beside the connection state, never over it (a status message would hide it).
    m_statusSaved.setObjectName(QStringLiteral("savedStatus"));
    ui->StatusBar->addPermanentWidget(&m_statusSaved, 0);
    m_statusCompare.setObjectName(QStringLiteral("compareStatus"));
    ui->StatusBar->addPermanentWidget(&m_statusCompare, 0);
}

void MainWindow::setUpParts()
{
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
        {&m_results->curve(0), &m_results->curve(1), &m_results->curve(2), &m_results->curve(3), &m_results->curve(4),
            &m_results->curve(5)},
        {ui->EvolutionL1, ui->EvolutionL2, ui->EvolutionL3}, ui->LabelComparaison});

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
    form.nameLabel = ui->NameLabel;
    form.posteLabel = ui->NamePosteLabel;
    form.numTransfoLabel = ui->NumTranfoLabel;
    form.vectorGroup = ui->CouplageCombo;
    form.tapPosition = ui->PriseSpin;
    form.tapStep = ui->PasSpin;
    form.uk = ui->UkEdit;
    m_form = std::make_unique<InfoForm>(form);

    AnalysisWidgets analysis;
    analysis.vectorGroup = ui->CouplageCombo;
    analysis.tapPosition = ui->PriseSpin;
    analysis.tapStep = ui->PasSpin;
    analysis.uk = ui->UkEdit;
    analysis.deviations = {ui->EcartL1, ui->EcartL2, ui->EcartL3};
    analysis.limit = ui->LabelLimite;
    m_analysis = std::make_unique<AnalysisPanel>(analysis);
}

void MainWindow::setUpSettings()
{
    qCDebug(lcApp) << "program folder:" << m_paths.programDir() << (m_paths.isInstalled() ? "installed" : "portable");
    m_settings = std::make_unique<SettingsStore>(m_paths.configFile());
    const AppSettings &settings = m_settings->settings();
    m_form->fillLists(settings);
    ui->CodeGDOLabel->setText(settings.codeGdoCaption);
    if (!settings.usesDefaults)
        return;
    // Told for the whole session; the debug output says why.
    auto *note = new QLabel(ui->StatusBar);
    note->setObjectName(QStringLiteral("configStatus"));
    ui->StatusBar->addPermanentWidget(note);
    note->setText(tr("config.xml illisible : valeurs par défaut"));
}

void MainWindow::setUpLanguages()
{
    m_languages = std::make_unique<Languages>(ui->menuLangue,
        QList<QAction *> {ui->actionFrancais, ui->actionEnglish, ui->actionNorsk, ui->actionSvensk}, m_translator,
        m_translatorQt, m_paths.translationsFolder(), *m_settings, this);
    connect(m_languages.get(), &Languages::languageLoaded, this, &MainWindow::followLanguage);
    connect(m_languages.get(), &Languages::languageNotStored, this, [this](const QString &, const QString &why) {
        m_services->critical(this, tr("Erreur"),
            tr("La langue choisie s'applique jusqu'à la fermeture du programme, mais n'a pas pu être enregistrée "
               "dans %1 :\n%2")
                .arg(m_settings->file(), why));
    });
    m_languages->createLanguageMenu();
}

void MainWindow::followLanguage()
{
    // The values the operator types or reads in the form, dates and numbers,
    // in the language's locale (made default by the language just loaded).
    const QLocale locale;
    for (QAbstractSpinBox *box : ui->MainWidget->findChildren<QAbstractSpinBox *>())
        box->setLocale(locale);
    m_form->followDefaultLocale();
    if (QLabel *note = ui->StatusBar->findChild<QLabel *>(QStringLiteral("configStatus")))
        note->setText(tr("config.xml illisible : valeurs par défaut"));
}

void MainWindow::setUpRecordFlow()
{
    m_view = std::make_unique<View>(*this);
    m_flow = std::make_unique<RecordFlow>(*m_view, *m_services, m_paths.recordsFolder(), this);
    connect(m_flow.get(), &RecordFlow::saved, this, &MainWindow::recordSaved);
    connect(&m_flow->shown(), &ShownRecord::changed, this, &MainWindow::shownRecordChanged);
    shownRecordChanged();
    connect(m_results.get(), &ResultsPanel::transferStarted, m_flow.get(), &RecordFlow::transferStarted);
    connect(m_results.get(), &ResultsPanel::recordReceived, m_flow.get(), &RecordFlow::recordReceived);
}

void MainWindow::wireLinkAndAnalysis()
{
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
    // The analysis follows the ratios, the voltages and its own inputs.
    connect(m_analysis.get(), &AnalysisPanel::inputsChanged, this, &MainWindow::updateAnalysis);
    connect(m_results.get(), &ResultsPanel::ratiosChanged, this, &MainWindow::updateAnalysis);
    for (QComboBox *voltage : {ui->TensionHT1Combo, ui->TensionBtCombo})
        connect(voltage, &QComboBox::currentTextChanged, this, &MainWindow::updateAnalysis);
}

void MainWindow::setUpUploads()
{
    if (!QDir().mkpath(m_paths.recordsFolder()))
        qCDebug(lcApp) << "Impossible de créer le répertoire de sauvegarde." << m_paths.recordsFolder();
    // The outbox first: an older program kept it in the history's index.
    const QString outboxPath = Outbox::pathIn(m_paths.recordsFolder());
    QString outboxNotice;
    Outbox::prepare(outboxPath, RecordIndex(m_paths.recordsFolder()).indexPath(), &outboxNotice);
    const AppSettings &settings = m_settings->settings();
    if (!settings.server.isEnabled())
        return;
    m_upload = std::make_unique<UploadService>(settings.server, outboxPath, settings.ratioBasis);
    m_upload->setNotice(outboxNotice);
    ui->StatusBar->addPermanentWidget(&m_statusUpload, 0);
    connect(
        m_upload.get(), &UploadService::stateChanged, this, [this] { m_statusUpload.setText(m_upload->statusText()); });
    m_statusUpload.setText(m_upload->statusText());
}

MainWindow::~MainWindow()
{
    m_nameplate.reset();
    m_upload.reset();
    m_flow.reset();
    m_view.reset();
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
        ui->CodeGDOLabel->setText(m_settings->settings().codeGdoCaption);
    updateConnectionStatus();
    // The lists' "Autre", "Oui" and "Non" are translated as they are read.
    m_settings->reload();
    m_form->refill(m_settings->settings());
    m_results->retranslate();
    updateAnalysis();
    m_comparison->retranslate();
    showApproval();
    if (m_upload)
        m_statusUpload.setText(m_upload->statusText());
}

void MainWindow::on_actionQuitter_triggered()
{
    if (!m_flow->mayReplace())
        return;
    m_quitRequested = true;
    QCoreApplication::exit(0);
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    if (!m_flow->mayReplace()) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

void MainWindow::on_actionNouveau_triggered()
{
    m_flow->newRecord();
}

void MainWindow::clearIdentification()
{
    for (QLineEdit *field : {ui->NameEdit, ui->NamePosteEdit, ui->NumTranfoEdit, ui->CodeGDOEdit})
        field->clear();
    m_analysis->setNameplate(RecordData::Nameplate());
}

void MainWindow::on_actionEnregistrer_triggered()
{
    m_flow->save();
}

QString MainWindow::save()
{
    return m_flow->save();
}

void MainWindow::recordSaved(const QString &fileName, const RecordData &record)
{
    m_statusSaved.showFor(tr("Enregistré : %1").arg(QDir::toNativeSeparators(fileName)));
    // On its way to the fleet's server; the status bar tells if it cannot be.
    if (m_upload)
        m_upload->add(fileName, nullptr);
    // Only a record that was written teaches the lists its values.
    QString configError;
    if (!m_settings->addToLists(record, &configError))
        m_services->critical(this, tr("Erreur"),
            tr("L'enregistrement est sauvegardé dans %1, mais les listes de %2 n'ont pas pu être complétées :\n%3")
                .arg(fileName, m_settings->file(), configError));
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
    return analyseRatios(currentRecord(), ratioBasis());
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
    m_analysis->show(analyseRatios(record, ratioBasis()), record);
}

void MainWindow::on_actionOuvrir_triggered()
{
    m_flow->openChosen();
}

void MainWindow::openRecord(const QString &fileName)
{
    m_flow->open(fileName);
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
    lookUpShownApproval();
    updateTitle();
    const bool shown = shownRecord().hasResults();
    for (QAction *a : {ui->actionImprimer, ui->actionExporter_rapport_PDF, ui->actionExporter_CSV, ui->actionComparer,
             ui->actionEnregistrer})
        a->setEnabled(shown);
}
