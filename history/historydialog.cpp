#include "historydialog.h"

#include "common/dateformat.h"
#include "common/naturalcompare.h"
#include "ui_historydialog.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>

#include <array>

/// The listed records, one row each.
class HistoryModel : public QAbstractTableModel
{
public:
    struct Row
    {
        std::array<QString, HistoryDialog::ColumnCount> text;
        QDate date;
        RecordData::Verdict verdict = RecordData::Verdict::None;
        QString path;
    };

    HistoryModel(QVector<Row> rows, QObject *parent)
        : QAbstractTableModel(parent)
        , m_rows(std::move(rows))
    { }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows.size();
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : HistoryDialog::ColumnCount;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size())
            return QVariant();
        const Row &r = m_rows.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
            return r.text[size_t(index.column())];
        case Qt::ToolTipRole:
            return r.path;
        case Qt::ForegroundRole:
            if (index.column() == HistoryDialog::Verdict && r.verdict != RecordData::Verdict::None)
                return QBrush(r.verdict == RecordData::Verdict::Pass ? Qt::darkGreen : Qt::red);
            return QVariant();
        default:
            return QVariant();
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        switch (section) {
        case HistoryDialog::Poste:
            return HistoryDialog::tr("Poste");
        case HistoryDialog::Transformer:
            return HistoryDialog::tr("Transformateur");
        case HistoryDialog::Date:
            return HistoryDialog::tr("Date");
        case HistoryDialog::Code:
            return HistoryDialog::tr("Code GDO");
        case HistoryDialog::Power:
            return HistoryDialog::tr("Puissance");
        case HistoryDialog::Verdict:
            return HistoryDialog::tr("Verdict");
        default:
            return QVariant();
        }
    }
    const Row &row(int i) const { return m_rows.at(i); }

private:
    QVector<Row> m_rows;
};

// Unreadable dates come first.
static bool dateBefore(const QDate &a, const QDate &b)
{
    return !a.isValid() || (b.isValid() && a < b);
}

/// Dates sort as dates (unreadable ones first), texts naturally; the search
/// runs over every column.
class HistorySortModel : public QSortFilterProxyModel
{
public:
    HistorySortModel(HistoryModel *source, QObject *parent)
        : QSortFilterProxyModel(parent)
        , m_source(source)
    {
        setSourceModel(source);
        setFilterKeyColumn(-1);
        setFilterCaseSensitivity(Qt::CaseInsensitive);
    }

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        const HistoryModel::Row &a = m_source->row(left.row());
        const HistoryModel::Row &b = m_source->row(right.row());
        const int column = left.column();
        if (column == HistoryDialog::Date && a.date != b.date)
            return dateBefore(a.date, b.date);
        const int c = naturalCompare(a.text[size_t(column)], b.text[size_t(column)]);
        if (c != 0)
            return c < 0;
        // Equal keys: newest last, then by file, so that the order is stable.
        if (a.date != b.date)
            return dateBefore(a.date, b.date);
        return a.path < b.path;
    }

private:
    HistoryModel *m_source;
};

HistoryDialog::HistoryDialog(const QVector<IndexedRecord> &records, RatioBasis basis, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::HistoryDialog)
{
    ui->setupUi(this);
    QVector<HistoryModel::Row> rows;
    rows.reserve(records.size());
    for (const IndexedRecord &r : records) {
        if (!r.valid) {
            ++m_unreadable;
            continue;
        }
        HistoryModel::Row row;
        const RecordData &s = r.summary;
        row.verdict = overallVerdict(s, basis);
        row.date = r.date();
        // Read as the window and the report write it; a date the file holds in
        // another form is shown as it is.
        const QString date = row.date.isValid() ? readableDate(row.date) : s.date;
        row.text = {s.poste, s.numTransfo, date, s.codeGdo, s.puissance, verdictText(row.verdict)};
        row.path = r.path;
        rows << std::move(row);
    }
    m_model = new HistoryModel(std::move(rows), this);
    m_proxy = new HistorySortModel(m_model, this);
    ui->recordTable->setModel(m_proxy);
    ui->recordTable->sortByColumn(Date, Qt::DescendingOrder);
    // Widths from the first rows: measuring 20,000 would take longer than
    // listing them.
    ui->recordTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    ui->recordTable->horizontalHeader()->setResizeContentsPrecision(200);
    ui->recordTable->resizeColumnsToContents();

    connect(ui->searchEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_proxy->setFilterFixedString(text);
        updateCount();
        updateOpenButton();
    });
    connect(ui->openButton, &QPushButton::clicked, this, &HistoryDialog::openCurrent);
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

void HistoryDialog::updateCount()
{
    QString text = tr("%1 enregistrement(s) sur %2").arg(m_proxy->rowCount()).arg(m_model->rowCount());
    if (m_unreadable > 0)
        text += tr(" ; %1 fichier(s) illisible(s) non listé(s)").arg(m_unreadable);
    ui->countLabel->setText(text);
}

void HistoryDialog::updateOpenButton()
{
    ui->openButton->setEnabled(ui->recordTable->selectionModel()->hasSelection());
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
    m_selectedFile = m_model->row(m_proxy->mapToSource(index).row()).path;
    accept();
}
