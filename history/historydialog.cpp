/*
 * Lists this laptop's records through HistoryModel behind HistorySortModel and, once
 * enableServerScope gives it a ServerRowSource, the server's records too, switched by the scope
 * combo. In laptop scope the search field filters the proxy; in server scope it restarts a 300 ms
 * single-shot timer whose timeout sends the search to the source. Each answer from the source
 * comes back to a lambda holding a QPointer, so it is dropped once the dialog is gone; search and
 * approval answers also carry the m_searchNumber they were asked under, and only the newest
 * search's are shown. Accepting leaves either a file or a chosen transformer for the caller; a
 * server row is fetched into a file first. m_searching, m_fetching and m_deciding drive the count
 * label and the buttons.
 */
#include "historydialog.h"

#include "common/approvaltext.h"
#include "common/dateformat.h"
#include "common/fieldwidth.h"
#include "common/uiservices.h"
#include "decisiondialog.h"
#include "historymodel.h"
#include "ui_historydialog.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>

HistoryDialog::HistoryDialog(const QVector<IndexedRecord> &records, RatioBasis basis, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::HistoryDialog)
    , m_basis(basis)
{
    ui->setupUi(this);
    // Hidden until enableServerScope shows it; until then the dialog only lists this laptop's
    // records.
    ui->scopeCombo->hide();
    // The search field says what it searches: never cut, even beside the
    // scope switch.
    ui->searchEdit->setMinimumWidth(lineEditWidthFor(ui->searchEdit, ui->searchEdit->placeholderText()));
    // Run again in enableServerScope, once the scope combo takes its place beside the search
    // field.
    keepRowsWhole();
    m_model = new HistoryModel(laptopRows(records, basis, &m_unreadable), this);
    m_proxy = new HistorySortModel(m_model, this);
    ui->recordTable->setModel(m_proxy);
    // Newest first.
    ui->recordTable->sortByColumn(Date, Qt::DescendingOrder);
    // Sent stays hidden until a server is set; Review is shown only in server scope, by
    // scopeChanged.
    ui->recordTable->setColumnHidden(Sent, true);
    ui->recordTable->setColumnHidden(Review, true);
    ui->deciderButton->hide();
    // Widths from the first rows: measuring 20,000 would take longer than
    // listing them.
    ui->recordTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    ui->recordTable->horizontalHeader()->setResizeContentsPrecision(200);
    ui->recordTable->resizeColumnsToContents();

    connect(ui->searchEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Each keystroke in server scope restarts the timer: "abc" typed quickly sends one search,
        // after the last key.
        if (scope() == Scope::Server) {
            // The server searches; asked once the typing pauses.
            m_serverSearch.start();
            return;
        }
        m_proxy->setFilterFixedString(text);
        updateCount();
        updateOpenButton();
    });
    m_serverSearch.setSingleShot(true);
    m_serverSearch.setInterval(300);
    connect(&m_serverSearch, &QTimer::timeout, this, &HistoryDialog::searchServer);
    connect(ui->scopeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &HistoryDialog::scopeChanged);
    connect(ui->openButton, &QPushButton::clicked, this, &HistoryDialog::openCurrent);
    connect(ui->suiviButton, &QPushButton::clicked, this, &HistoryDialog::askTrend);
    connect(ui->deciderButton, &QPushButton::clicked, this, &HistoryDialog::decideOnCurrent);
    connect(ui->recordTable, &QTableView::doubleClicked, this, &HistoryDialog::openRow);
    connect(ui->recordTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &HistoryDialog::updateOpenButton);
    updateCount();
    updateOpenButton();
}

HistoryDialog::~HistoryDialog()
{
    delete ui;
}

void HistoryDialog::enableServerScope(ServerRowSource *source)
{
    m_source = source;
    const QHash<QString, SentState> sent = source->sentStates();
    const QHash<QString, QString> reasons = source->refusalReasons();
    QVector<HistoryModel::Row> rows = m_model->rows();
    for (HistoryModel::Row &row : rows) {
        // A record the source does not know counts as NotQueued and gets an empty cell.
        const SentState state = sent.value(row.path, SentState::NotQueued);
        row.text[size_t(Sent)] = state == SentState::Sent ? tr("Envoyé")
            : state == SentState::Waiting                 ? tr("En attente")
            : state == SentState::Refused                 ? tr("Refusé : %1").arg(reasons.value(row.path))
                                                          : QString();
    }
    m_model->setRows(std::move(rows), false);
    ui->recordTable->setColumnHidden(Sent, false);
    // The verdict no longer takes the stretched last place: measured again,
    // and the dialog made wider by the new column.
    ui->recordTable->resizeColumnsToContents();
    // The dialog grows by exactly the new column's width.
    resize(width() + ui->recordTable->columnWidth(Sent), height());
    ui->scopeCombo->show();
    keepRowsWhole();
}

void HistoryDialog::keepRowsWhole()
{
    // The form's minimum size is set by hand, which the layout never raises:
    // raised here so that the search row is never squeezed below what it needs.
    layout()->activate();
    setMinimumWidth(std::max(minimumWidth(), layout()->minimumSize().width()));
}

HistoryDialog::Scope HistoryDialog::scope() const
{
    // Index 1 is the server entry; every other index counts as this laptop.
    return ui->scopeCombo->currentIndex() == 1 ? Scope::Server : Scope::Laptop;
}

void HistoryDialog::scopeChanged()
{
    // A pending timed search would otherwise fire after the switch.
    m_serverSearch.stop();
    ui->recordTable->setColumnHidden(Review, scope() != Scope::Server);
    if (scope() == Scope::Server) {
        // The server does the searching, so its rows must not be filtered again by the typed text;
        // the search is sent at once instead of after the timer.
        m_proxy->setFilterFixedString(QString());
        searchServer();
        return;
    }
    // A search still on its way is no longer wanted.
    ++m_searchNumber;
    m_searching = false;
    m_serverProblem.clear();
    m_model->showLaptopRows();
    m_proxy->setFilterFixedString(ui->searchEdit->text());
    updateCount();
    updateOpenButton();
}

void HistoryDialog::searchServer()
{
    // Nothing to ask without a source.
    if (scope() != Scope::Server || !m_source)
        return;
    const QString text = ui->searchEdit->text().trimmed();
    // The overall verdict is listed as a text: a search for one of its
    // words finds the records with that verdict.
    QVector<RecordData::Verdict> verdicts;
    // An empty search sends no verdicts; a text naming no verdict sends the text alone.
    if (!text.isEmpty()) {
        for (const RecordData::Verdict v :
            {RecordData::Verdict::Pass, RecordData::Verdict::Fail, RecordData::Verdict::None}) {
            if (verdictText(v).contains(text, Qt::CaseInsensitive))
                verdicts << v;
        }
    }
    // Typed "ab" then "abc": the answer about "ab", should it come last, is dropped.
    const int number = ++m_searchNumber;
    m_searching = true;
    updateCount();
    m_source->search(text, verdicts, kServerRows,
        [dialog = QPointer<HistoryDialog>(this), number](const QVector<ServerListRow> &found, const QString &problem) {
            // Answers to a search that a newer one, or a return to laptop scope, has replaced
            // carry an older number and are dropped.
            if (!dialog || number != dialog->m_searchNumber)
                return;
            dialog->m_searching = false;
            dialog->showServerRows(found, problem);
        });
}

void HistoryDialog::showServerRows(const QVector<ServerListRow> &found, const QString &problem)
{
    if (scope() != Scope::Server)
        return;
    m_serverProblem = problem;
    // A full page of kServerRows means more may exist; the count then speaks of the most recent
    // ones.
    m_serverLimited = found.size() >= kServerRows;
    QVector<HistoryModel::Row> rows;
    rows.reserve(found.size());
    QStringList sha256s;
    for (const ServerListRow &r : found) {
        HistoryModel::Row row;
        const RecordData &s = r.summary;
        row.verdict = r.verdict;
        row.date = r.date;
        // The server's date when it is valid, else the summary's date as written.
        const QString date = row.date.isValid() ? readableDate(row.date) : s.date;
        row.text = {s.poste, s.numTransfo, date, s.codeGdo, s.puissance, verdictText(row.verdict), r.laptop,
            approvalText(r.approval)};
        row.serverId = r.id;
        row.sha256 = r.sha256;
        row.approval = r.approval;
        // Rows without a hash are listed but neither asked about nor decidable
        // (updateDeciderButton).
        if (!r.sha256.isEmpty())
            sha256s << r.sha256;
        rows << std::move(row);
    }
    m_model->showServerRows(std::move(rows));
    updateCount();
    updateOpenButton();
    if (!sha256s.isEmpty())
        askApprovals(sha256s);
}

void HistoryDialog::askApprovals(const QStringList &sha256s)
{
    // The states as they are now, or as this laptop last read them when the
    // server has gone out of reach meanwhile. Dropped once another search
    // has replaced the rows.
    const int number = m_searchNumber;
    m_source->approvals(sha256s,
        [dialog = QPointer<HistoryDialog>(this), number, sha256s](
            const QHash<QString, Approval> &newest, bool fromCache) {
            if (dialog && number == dialog->m_searchNumber)
                dialog->showApprovals(newest, fromCache, sha256s);
        });
}

void HistoryDialog::showApprovals(const QHash<QString, Approval> &newest, bool fromCache, const QStringList &asked)
{
    // Dropped once the operator is back on this laptop's list.
    if (scope() == Scope::Server)
        m_model->setApprovals(newest, fromCache, asked);
}

void HistoryDialog::updateCount()
{
    // A search or fetch on its way takes the label over any count.
    if (m_searching || m_fetching) {
        ui->countLabel->setText(tr("Recherche sur le serveur…"));
        return;
    }
    if (scope() == Scope::Server) {
        QString text = m_serverLimited
            ? tr("les %1 enregistrements les plus récents du serveur").arg(m_proxy->rowCount())
            : tr("%1 enregistrement(s) du serveur").arg(m_proxy->rowCount());
        // A problem from the server replaces the count.
        if (!m_serverProblem.isEmpty())
            text = m_serverProblem;
        ui->countLabel->setText(text);
        return;
    }
    // With 12 of 340 records kept by the filter: 12 enregistrement(s) sur 340.
    QString text = tr("%1 enregistrement(s) sur %2").arg(m_proxy->rowCount()).arg(m_model->rowCount());
    if (m_unreadable > 0)
        text += tr(" ; %1 fichier(s) illisible(s) non listé(s)").arg(m_unreadable);
    ui->countLabel->setText(text);
}

void HistoryDialog::updateOpenButton()
{
    // Both buttons stay off while a fetch is on its way, so no second one starts.
    ui->openButton->setEnabled(!m_fetching && ui->recordTable->selectionModel()->hasSelection());
    ui->suiviButton->setEnabled(!m_fetching && ui->recordTable->selectionModel()->hasSelection());
    updateDeciderButton();
}

void HistoryDialog::askTrend()
{
    const QModelIndexList selected = ui->recordTable->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    // Selected indexes are the proxy's; mapToSource gives the model's row. Only the first selected
    // row counts.
    const HistoryModel::Row &row = m_model->row(m_proxy->mapToSource(selected.first()).row());
    m_trendRequested = {row.text[size_t(Poste)], row.text[size_t(Transformer)]};
    // Cleared so the caller finds a trend request and no file.
    m_selectedFile.clear();
    accept();
}

void HistoryDialog::openCurrent()
{
    const QModelIndexList selected = ui->recordTable->selectionModel()->selectedRows();
    if (!selected.isEmpty())
        openRow(selected.first());
}

void HistoryDialog::openRow(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const HistoryModel::Row &row = m_model->row(m_proxy->mapToSource(index).row());
    // A serverId of 0 marks this laptop's row, whose file is handed back as it is.
    if (row.serverId == 0) {
        m_selectedFile = row.path;
        accept();
        return;
    }
    fetchServerRow(row.serverId);
}

void HistoryDialog::fetchServerRow(qint64 id)
{
    // Fetched from the server and kept in a file: the window opens files.
    if (!m_source || m_fetching)
        return;
    m_fetching = true;
    updateCount();
    updateOpenButton();
    m_source->fetch(id, [dialog = QPointer<HistoryDialog>(this)](const QString &path, const QString &problem) {
        if (!dialog)
            return;
        dialog->m_fetching = false;
        // On failure the buttons come back and the label shows the problem in place of the count.
        if (path.isEmpty()) {
            dialog->updateCount();
            dialog->updateOpenButton();
            dialog->ui->countLabel->setText(problem);
            return;
        }
        dialog->m_selectedFile = path;
        dialog->accept();
    });
}

void HistoryDialog::enableDecisions(UiServices *services, std::function<void(const QString &recordFile)> showReport)
{
    // Without a source there is nobody to ask; enableServerScope must come first.
    if (!m_source)
        return;
    m_services = services;
    m_showReport = std::move(showReport);
    // Only an engineer sees the button; the server says who is one.
    m_source->canDecide([dialog = QPointer<HistoryDialog>(this)](bool engineer) {
        if (!dialog)
            return;
        dialog->m_engineer = engineer;
        dialog->updateDeciderButton();
    });
}

void HistoryDialog::updateDeciderButton()
{
    // Shown only when the server said engineer, services are set and the scope is the server's;
    // called from updateOpenButton, so each selection change and scope change refreshes it.
    ui->deciderButton->setVisible(m_engineer && m_services && scope() == Scope::Server);
    const QModelIndexList selected = ui->recordTable->selectionModel()->selectedRows();
    const bool decidable = !selected.isEmpty()
        && !m_model->row(m_proxy->mapToSource(selected.first()).row()).sha256.isEmpty();
    ui->deciderButton->setEnabled(!m_deciding && decidable);
}

void HistoryDialog::decideOnCurrent()
{
    const QModelIndexList selected = ui->recordTable->selectionModel()->selectedRows();
    if (selected.isEmpty() || !m_services || m_deciding)
        return;
    // A copy: the decision dialog runs while answers can still change the model's rows.
    const HistoryModel::Row row = m_model->row(m_proxy->mapToSource(selected.first()).row());
    if (row.sha256.isEmpty())
        return;
    const QString record = QStringLiteral("%1 \u2014 %2 \u2014 %3")
                               .arg(row.text[size_t(Poste)], row.text[size_t(Transformer)], row.text[size_t(Date)]);
    // The Review column's text is the current state; empty makes the dialog say no decision.
    DecisionDialog dialog(record, row.text[size_t(Review)], [this, id = row.serverId] { showReportOf(id); }, this);
    // Cancel or no decision sends nothing.
    if (m_services->runDialog(&dialog) != QDialog::Accepted || dialog.decision() == Approval::Decision::None)
        return;
    sendDecision(row.sha256, dialog.decision(), dialog.comment());
}

void HistoryDialog::sendDecision(const QString &sha256, Approval::Decision decision, const QString &comment)
{
    // Disables the button until the server answers: one decision at a time.
    m_deciding = true;
    updateDeciderButton();
    m_source->decide(sha256, decision, comment, [dialog = QPointer<HistoryDialog>(this), sha256](const QString &problem) {
        if (!dialog)
            return;
        dialog->m_deciding = false;
        dialog->updateDeciderButton();
        if (!problem.isEmpty()) {
            dialog->m_services->critical(dialog, tr("Décision de l'ingénieur"),
                tr("Le serveur n'a pas enregistré la décision :\n%1").arg(problem));
            return;
        }
        // The row shows the state the server now holds.
        dialog->m_source->approvals({sha256}, [dialog, sha256](const QHash<QString, Approval> &newest, bool fromCache) {
            if (dialog)
                dialog->showApprovals(newest, fromCache, {sha256});
        });
    });
}

void HistoryDialog::showReportOf(qint64 id)
{
    // The server's record, kept in a file on this laptop, then its report.
    m_source->fetch(id, [dialog = QPointer<HistoryDialog>(this)](const QString &path, const QString &problem) {
        if (!dialog)
            return;
        if (path.isEmpty()) {
            // m_services is set by enableDecisions, the only path that makes a decision dialog
            // offering the report.
            dialog->m_services->critical(dialog, tr("Voir le rapport"), problem);
            return;
        }
        if (dialog->m_showReport)
            dialog->m_showReport(path);
    });
}
