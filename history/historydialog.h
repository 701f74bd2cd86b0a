#pragma once

#include "analysis/ratioanalysis.h"
#include "recordindex.h"
#include "serverrowsource.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QTimer>
#include <QVector>

#include <functional>

namespace Ui {
class HistoryDialog;
}
class HistoryModel;
class HistorySortModel;
class QModelIndex;
class UiServices;

/// The list of the saved records: substation, transformer, date, code, power
/// and overall verdict, sortable by each column and narrowed by one search
/// field over all of them. The operator picks one to open; the dialog only
/// hands back its file (selectedFile()).
class HistoryDialog : public QDialog
{
    Q_OBJECT

public:
    /// Sent: whether the record reached the fleet's server (this laptop's
    /// list) or which laptop sent it (the server's list); shown only when a
    /// server is set. Review: an engineer's decision on a server's record
    /// ("Approbation"), shown with the server's list only.
    enum Column { Poste, Transformer, Date, Code, Power, Verdict, Sent, Review, ColumnCount };
    enum class Scope { Laptop, Server };
    /// How many of the server's records one search lists, newest first.
    static constexpr int kServerRows = 500;

    /// records: as RecordIndex::refresh() returns them; the unreadable ones
    /// are counted, not listed. basis: for the overall verdict.
    HistoryDialog(const QVector<IndexedRecord> &records, RatioBasis basis, QWidget *parent = nullptr);
    ~HistoryDialog() override;

    /// Offers the server's records (from source, which outlives the dialog)
    /// beside this laptop's (the scope switch) and marks this laptop's as
    /// sent or waiting.
    void enableServerScope(ServerRowSource *source);
    Scope scope() const;
    /// Lets an engineer decide on the server's records ("Décider…", shown
    /// once the server says this account may): the decision dialog and the
    /// server's refusals go through services; showReport shows the report of
    /// a record file (a server's record is fetched first). Call after
    /// enableServerScope().
    void enableDecisions(UiServices *services, std::function<void(const QString &recordFile)> showReport);

    /// The file chosen when the dialog was accepted; empty otherwise.
    QString selectedFile() const { return m_selectedFile; }

    /// A transformer as its record names it.
    struct ChosenTransformer
    {
        QString poste;
        QString transfo;
    };
    /// The transformer whose file was asked for ("Suivi du transformateur…")
    /// when the dialog was accepted that way; empty otherwise.
    ChosenTransformer trendRequested() const { return m_trendRequested; }

private slots:
    void openCurrent();
    void askTrend();
    void openRow(const QModelIndex &index);
    void updateOpenButton();

private:
    void updateCount();
    void keepRowsWhole();
    void scopeChanged();
    void searchServer();
    void showServerRows(const QVector<ServerListRow> &found, const QString &problem);
    void fetchServerRow(qint64 id);
    void askApprovals(const QStringList &sha256s);
    void showApprovals(const QHash<QString, Approval> &newest, bool fromCache, const QStringList &asked);
    void decideOnCurrent();
    void sendDecision(const QString &sha256, Approval::Decision decision, const QString &comment);
    void showReportOf(qint64 id);
    void updateDeciderButton();

    Ui::HistoryDialog *ui;
    HistoryModel *m_model = nullptr;
    HistorySortModel *m_proxy = nullptr;
    int m_unreadable = 0;
    QString m_selectedFile;
    ChosenTransformer m_trendRequested;
    RatioBasis m_basis;
    // The server's side: where its rows come from, the search typed (asked
    // once typing pauses), what it said. Only the newest search's answer is
    // shown (m_searchNumber); one record is fetched at a time.
    ServerRowSource *m_source = nullptr;
    QTimer m_serverSearch;
    QString m_serverProblem;
    bool m_serverLimited = false;
    int m_searchNumber = 0;
    bool m_searching = false;
    bool m_fetching = false;
    // Deciding: who tells the operator, how a report is shown, whether this
    // account may decide, a decision on its way.
    UiServices *m_services = nullptr;
    std::function<void(const QString &)> m_showReport;
    bool m_engineer = false;
    bool m_deciding = false;
};
