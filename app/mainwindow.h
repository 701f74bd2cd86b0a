#pragma once

#include "protocol/cmdparser.h"
#include "serial/portconfig.h"
#include "serial/serialchannel.h"

#include <QByteArray>
#include <QLabel>
#include <QMainWindow>
#include <QPointF>
#include <QStringList>
#include <QTimer>
#include <QTranslator>
#include <QVector>

#include <memory>

#include <qwt_legend.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>

namespace Ui {
class MainWindow;
}
class CurveRefresher;
class UiServices;
class recup_info;

/// Number of go/no-go tests the instrument runs.
constexpr int NB_TEST = 19;
/// Number of curves of a test sequence.
constexpr int NB_CURVE = 6;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    /// services: the dialogs and desktop hand-offs; null means the real Qt dialogs.
    explicit MainWindow(QWidget *parent = nullptr, UiServices *services = nullptr);
    ~MainWindow() override;

    // The exchange with the instrument (serial/).
    void envoi_cmd(QString cmd);
    bool ls_envoi_attente_trame(QString cmd, QString label, int count, int flag);
    bool waitAnswer(int count, int flag);

    // Port search and link supervision (serial/).
    bool m_isSerialConnected();
    bool openPort(QString name, SerialChannel::BaudRateType rate);
    void closePort();
    void updateConnectionStatus();
    void setConnectionStatus(bool connected);
    void updateActionsForConnection();
    bool isConnected() const { return m_isConnected; }
    /// The firmware engine owns the port while this is set: the window neither
    /// reads it nor pings.
    void setUpdating(bool updating) { m_isUpdating = updating; }
    const PortConfig &portConfig() const { return m_portConfig; }
    SerialChannel &serial() { return m_serial; }
    CmdParser &parser() { return m_parser; }
    /// Bytes received and not yet parsed (an incomplete line).
    int pendingReceiveBytes() const { return m_buffer_recv.size(); }
    QString statusText() const { return m_statusText.text(); }

    // Test state and results panel (results/).
    void clearResults();
    void setTestResult(uint index, bool isOk);
    void retitleCurves();
    /// Hands every pending point to its curve and redraws now; otherwise that
    /// happens on the next coalesced redraw.
    void flushCurves();
    bool testOk(int index) const { return m_testOk[index]; }
    const QwtPlotCurve &curve(int index) const { return m_curve[index]; }
    const QVector<QPointF> &curveData(int index) const { return m_curveData[index]; }
    recup_info *debugWindow() const { return m_recup_info; }

    void updateWindowTitle(const QString &fileName);
    /// "Quitter" was chosen (possibly before the event loop ran).
    bool quitRequested() const { return m_quitRequested; }

protected:
    void changeEvent(QEvent *e) override;

protected slots:
    void slotLanguageChanged(QAction *action);
    void slotPingKV2();

private slots:
    void on_actionImprimer_triggered();
    void on_actionOuvrir_triggered();
    void on_actionEnregistrer_triggered();
    void on_actionQuitter_triggered();
    void on_actionTelecharger_triggered();
    void cmd_deb_received(QString trame);
    void cmd_raw_data_received(QString data);
    void cmd_result_received(uint n_test, bool isOk, QString com);
    void cmd_values_received(uint n_curve, QVector<QPointF> &data);
    void cmd_end_received(QString comment, QString gamme, QString ratio);
    void cmd_rapport_received(uint n_rapport, QString rapport);
    void LanceTelech();
    void on_actionUSB_recherche_automatique_triggered();
    void on_actionTemps_de_Coupure_du_KVX2_triggered();
    void on_actionChoix_de_la_gamme_au_d_marrage_triggered();
    void on_actionChoix_du_type_de_batterie_triggered();
    void onDataAvailable();
    void on_actionMise_jour_firmware_triggered();
    void on_actionDocumentation_triggered();
    void on_action_propos_de_DAXO_SA_triggered();
    void on_NameEdit_textChanged(QString arg1);
    void on_NamePosteEdit_textChanged(QString arg1);
    void on_NumTranfoEdit_textChanged(QString arg1);
    void on_CodeGDOEdit_textChanged(QString arg1);
    void on_actionDebug_triggered();
    void on_actionOuvrir_fichier_debug_triggered();
    void on_actionPatch_court_circuit_triggered();

private:
    void setupPlot();
    void onPortError(int error);
    void linkLost(const QString &why);

    Ui::MainWindow *ui;
    PortConfig m_portConfig;
    SerialChannel m_serial;
    QLabel m_statusText;
    QLabel m_statusIcon;
    QByteArray m_buffer_recv;
    CmdParser m_parser;
    QLabel *m_iconTest[NB_TEST];
    bool m_testOk[NB_TEST];
    QwtPlotCurve m_curve[NB_CURVE];
    QwtLegend m_legend;
    QwtPlotGrid m_grid;
    QVector<QPointF> m_curveData[NB_CURVE];
    QString m_firmwareFile;
    QString m_configLanguage;
    QString m_configFile;
    QString m_currentPath;
    QStringList m_listePiles;
    QString m_code_gdo;
    QTimer m_pingTimer;
    recup_info *m_recup_info = nullptr;
    QTranslator m_translator;
    QTranslator m_translatorQt;
    QString m_currLang;
    bool m_donnees_sauvees = false;
    bool m_isUpdating = false;
    bool m_isConnected = false;
    bool m_donnees_chargees = false;

    UiServices *m_services = nullptr;
    std::unique_ptr<UiServices> m_ownServices;
    CurveRefresher *m_curveRefresher = nullptr;
    bool m_exchangeWaiting = false;
    bool m_searching = false;
    bool m_quitRequested = false;
};
