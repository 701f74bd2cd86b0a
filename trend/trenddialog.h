#pragma once

#include "analysis/ratioanalysis.h"
#include "analysis/trend.h"
#include "trendrecord.h"
#include "trendtable.h"

#include <QDialog>
#include <QString>
#include <QVector>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class QwtPlot;
class UiServices;

/// "Suivi du transformateur": every test of one transformer, from this
/// laptop at once and from the fleet's server when it answers, as a table,
/// a plot of each phase's deviation against the test date and a grid of
/// the 19 checks; exported as a PDF report or a CSV table. Double-clicking
/// a test hands its file back (selectedFile()) for the window to open.
class TrendDialog : public QDialog
{
    Q_OBJECT

public:
    struct Options
    {
        RatioBasis basis = RatioBasis::LineVoltages;
        double thresholdPercent = 0.5; ///< the drift threshold (config.xml)
        QString exportFolder; ///< where the exports are proposed
    };

    /// source and services outlive the dialog. poste and transfo: as typed,
    /// for the title when no test names them.
    TrendDialog(TrendSource &source, UiServices &services, const QString &poste, const QString &transfo,
        const Options &options, QWidget *parent = nullptr);
    ~TrendDialog() override;

    /// What an engineer chose for a test: Decision::None when nothing.
    struct DecisionChoice
    {
        Approval::Decision decision = Approval::Decision::None;
        QString comment;
    };
    /// Runs the decision dialog on test; record: what it is in the
    /// operator's words, current: its state as the table shows it.
    using AskDecision
        = std::function<DecisionChoice(const TrendRecord &test, const QString &record, const QString &current)>;

    /// Offers "Décider…" on the selected test to an engineer (the source
    /// says who is one); ask runs the decision dialog, the source records
    /// the decision and the row then shows the server's new state.
    void enableDecisions(AskDecision ask);

    /// Shows this laptop's tests and asks the server for its own.
    void start();

    /// The file of the test double-clicked, once the dialog was accepted.
    QString selectedFile() const { return m_selectedFile; }
    /// The tests shown, oldest first.
    const QVector<TrendRecord> &records() const { return m_records; }

    void exportPdf();
    void exportCsv();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setUpWidgets();
    void serverAnswered(const QVector<TrendRecord> &found, const QString &problem);
    void refresh();
    void showHeader();
    void fillTable();
    void fitColumns();
    void fillPlot();
    void fillVerdicts();
    void fitVerticalScale();
    void openRow(int row);
    int selectedRow() const;
    void selectRecord(const QString &sha256);
    void updateDeciderButton();
    void decideOnSelected();
    void sendDecision(const QString &sha256, const DecisionChoice &choice);
    void showDecision(const QString &sha256, const Approval &approval, bool fromCache);
    QString fileBaseName() const;

    TrendSource &m_source;
    UiServices &m_services;
    TransformerKey m_key;
    QString m_poste;
    QString m_transfo;
    Options m_options;
    QVector<TrendRecord> m_laptop;
    QVector<TrendRecord> m_server;
    QVector<TrendRecord> m_records;
    QVector<TrendPoint> m_points;
    QVector<trendtable::Row> m_rows;
    QString m_selectedFile;
    bool m_fetching = false;
    /// The server's answer: none asked, on its way, given, or its problem.
    enum class ServerState { None, Pending, Answered, Unreachable } m_serverState = ServerState::None;
    AskDecision m_askDecision;
    bool m_engineer = false;
    bool m_deciding = false;

    QLabel *m_header = nullptr;
    QLabel *m_status = nullptr;
    QTableWidget *m_table = nullptr;
    QwtPlot *m_plot = nullptr;
    QTableWidget *m_verdicts = nullptr;
    QPushButton *m_deciderButton = nullptr;
    QPushButton *m_pdfButton = nullptr;
    QPushButton *m_csvButton = nullptr;
};
