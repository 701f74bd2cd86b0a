#pragma once

#include "analysis/ratioanalysis.h"
#include "common/paths.h"
#include "history/recordsummary.h"
#include "records/approval.h"
#include "records/recorddata.h"
#include "recordflow.h"
#include "results/resultspanel.h"
#include "serial/instrumentlink.h"
#include "settings.h"
#include "shownrecord.h"
#include "statusnote.h"

#include <QLabel>
#include <QMainWindow>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <functional>
#include <memory>

class QTemporaryDir;

namespace Ui {
class MainWindow;
}
class AnalysisPanel;
class CaptureReplay;
class ComparisonOverlay;
class InfoForm;
class InstrumentMaintenance;
class Languages;
class NameplateLookup;
class UiServices;
class UploadService;

/// The main window: composes the instrument link, the results panel and the
/// other parts, shows the link's state and keeps the menu actions enabled only
/// when they can run. Its by-name slots hand the work to those parts.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    /// services: the dialogs and desktop hand-offs; null means the real Qt dialogs.
    explicit MainWindow(QWidget *parent = nullptr, UiServices *services = nullptr);
    ~MainWindow() override;

    InstrumentLink &link() { return *m_link; }
    ResultsPanel &results() { return *m_results; }
    bool isConnected() const { return m_link->isConnected(); }
    QString statusText() const { return m_statusText.text(); }

    /// Saves the record shown, asking for the file name: the name written, or
    /// empty when nothing was (form incomplete, cancelled, or the file could
    /// not be written; the operator has been told).
    QString save();
    /// A record the instrument sent (live or downloaded) is shown and has not
    /// been saved since it arrived.
    bool hasUnsavedReceivedRecord() const { return shownRecord().hasUnsavedData(); }
    /// What is shown, where it came from, whether it is saved.
    const ShownRecord &shownRecord() const { return m_flow->shown(); }
    /// "Quitter" was chosen (possibly before the event loop ran).
    bool quitRequested() const { return m_quitRequested; }

    /// The record shown: the information form, the analysis inputs and the
    /// results, as a save would write it.
    RecordData currentRecord() const;
    /// The ratio analysis of the record shown, on the configured basis.
    RatioAnalysis currentAnalysis() const;
    RatioBasis ratioBasis() const { return m_settings->settings().ratioBasis; }
    /// The file the record shown was opened from or last saved to; empty for
    /// a record received or replayed since. The form may have changed since.
    QString recordFile() const { return shownRecord().file(); }
    /// Where config.xml, the records, firmware images and manuals are.
    const Paths &paths() const { return m_paths; }
    UiServices &services() { return *m_services; }
    AnalysisPanel &analysisPanel() { return *m_analysis; }
    /// The uploads to the fleet's server; null when config.xml names none.
    const UploadService *uploads() const { return m_upload.get(); }
    /// Shows a record read from a file as "Ouvrir" does.
    void openRecord(const QString &fileName);
    /// "Suivi du transformateur": the file of the transformer poste/transfo
    /// (as typed), or a message when neither is named.
    void openTrend(const QString &poste, const QString &transfo);
    /// An engineer's decision on the record file shown, as the fleet's server
    /// gave it (or this laptop kept it, approvalFromCache()); none until it
    /// has answered, without a server, or for a record without a file.
    const Approval &approval() const { return m_approval; }
    bool approvalFromCache() const { return m_approvalFromCache; }
    /// The report of a record file, written to a temporary PDF and opened as
    /// the desktop opens documents; the operator is told when it cannot be.
    void showReportOf(const QString &recordFile);

protected:
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

protected slots:
    void slotPingKV2();

private slots:
    void on_actionNouveau_triggered();
    void on_actionImprimer_triggered();
    void on_actionOuvrir_triggered();
    void on_actionEnregistrer_triggered();
    void on_actionQuitter_triggered();
    void on_actionTelecharger_triggered();
    void on_actionUSB_recherche_automatique_triggered();
    void on_actionTemps_de_Coupure_du_KVX2_triggered();
    void on_actionChoix_de_la_gamme_au_d_marrage_triggered();
    void on_actionChoix_du_type_de_batterie_triggered();
    void on_actionMise_jour_firmware_triggered();
    void on_actionDocumentation_triggered();
    void on_action_propos_de_DAXO_SA_triggered();
    void on_actionDebug_triggered();
    void on_actionOuvrir_fichier_debug_triggered();
    void on_actionPatch_court_circuit_triggered();
    void on_actionExporter_rapport_PDF_triggered();
    void on_actionExporter_CSV_triggered();
    void on_actionHistorique_triggered();
    void on_actionComparer_triggered();
    void on_actionSuivi_triggered();

private:
    class View;

    // The set-up steps of the constructor, in their order.
    void setUpForm();
    void setUpStatusBar();
    void setUpParts();
    void setUpSettings();
    void setUpLanguages();
    void setUpRecordFlow();
    void wireLinkAndAnalysis();
    void setUpUploads();
    /// The nameplate taken from the transformer's last test (nameplateactions.cpp).
    void setUpNameplate();

    /// What a save does besides writing the record: the status bar, the
    /// upload, the lists of config.xml.
    void recordSaved(const QString &fileName, const RecordData &record);
    /// Dates and numbers in the language just loaded.
    void followLanguage();
    void updateConnectionStatus();
    void retranslateUi();
    /// Runs the firmware update with the image at imagePath.
    void LanceTelech(const QString &imagePath);
    /// The title and the record actions follow the shown record.
    void shownRecordChanged();
    /// The title: what is shown, and its decision beside the file's name.
    void updateTitle();
    /// Asks the fleet's server for the decision on the record file shown,
    /// when it changed; off the window's thread, a late answer dropped.
    void lookUpShownApproval();
    /// The decision in the title and the Information group.
    void showApproval();
    /// The lower results as wide as their texts need, in the current language.
    void fitResultsWidth();
    /// Empties the identification's text fields and the analysis inputs.
    void clearIdentification();
    void setConnectionStatus(bool connected);
    /// A port the account may not open, or that another program holds: told
    /// once per session in a box, and in the status bar while disconnected.
    void tellRefusedPorts();
    QString refusedPortStatus(const RefusedPort &refused) const;
    void updateActionsForConnection();
    /// Recomputes the ratio analysis from the form, its inputs and the ratios.
    void updateAnalysis();
    /// Runs one download, erase or setting with every action that talks to the
    /// instrument or feeds the parser held off until it is over.
    void runMaintenance(const std::function<void(InstrumentMaintenance &)> &operation);

    Ui::MainWindow *ui;
    UiServices *m_services = nullptr;
    std::unique_ptr<UiServices> m_ownServices;
    std::unique_ptr<InstrumentLink> m_link;
    std::unique_ptr<ResultsPanel> m_results;
    /// Replays a capture file into the link's parser.
    std::unique_ptr<CaptureReplay> m_replay;
    std::unique_ptr<InfoForm> m_form;
    std::unique_ptr<AnalysisPanel> m_analysis;
    // The status bar's fields; app/README.md says who writes each.
    QLabel m_statusText;
    QLabel m_statusIcon;
    /// "Enregistré : <file>" for a few seconds after a save.
    StatusNote m_statusSaved;
    /// Why a comparison went without the server, for a few seconds.
    StatusNote m_statusCompare;
    Paths m_paths;
    /// config.xml, read once; its writes go through it.
    std::unique_ptr<SettingsStore> m_settings;
    QTranslator m_translator;
    QTranslator m_translatorQt;
    /// After the translators: goes first.
    std::unique_ptr<Languages> m_languages;
    bool m_quitRequested = false;
    /// The refused ports already told in a box ("<reason> <port>").
    QSet<QString> m_toldRefusals;
    bool m_maintenanceRunning = false;
    /// The earlier record of the same transformer drawn over the shown one.
    std::unique_ptr<ComparisonOverlay> m_comparison;
    /// The window's side of the record flow, and the flow: every change of
    /// what is shown.
    std::unique_ptr<View> m_view;
    std::unique_ptr<RecordFlow> m_flow;
    /// The uploads to the fleet's server (config.xml) and their count in the
    /// status bar.
    std::unique_ptr<UploadService> m_upload;
    QLabel m_statusUpload;
    /// Fills a new test's nameplate from the transformer's last one, and
    /// says so in its status field for a few seconds.
    std::unique_ptr<NameplateLookup> m_nameplate;
    StatusNote m_statusNameplate;
    /// The decision on the record file shown, the file it was asked for and
    /// its stamp then (empty: no file, or no server), and the SHA-256 of the
    /// file's bytes the answer is about (empty until it came).
    Approval m_approval;
    bool m_approvalFromCache = false;
    QString m_approvalFile;
    FileStamp m_approvalFileStamp;
    QString m_approvalSha256;
    /// Where the reports shown before a decision are written.
    std::unique_ptr<QTemporaryDir> m_shownReports;
};
