/*
 * A flat table model showing one row per record, with a proxy that sorts and searches it. Rows
 * come either from this laptop (laptopRows) or from the server. showServerRows sets the laptop
 * rows aside and showLaptopRows brings them back. setApprovals updates the review cell of rows
 * that carry a record key. HistorySortModel reads each source Row directly, so dates sort as dates
 * rather than by their shown text.
 */
#pragma once

#include "analysis/ratioanalysis.h"
#include "common/approvaltext.h"
#include "common/naturalcompare.h"
#include "historydialog.h"
#include "recordindex.h"
#include "records/approval.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QDate>
#include <QSortFilterProxyModel>
#include <QString>
#include <QVector>

#include <array>

/// The listed records, one row each.
class HistoryModel : public QAbstractTableModel
{
public:
    struct Row
    {
        // One display text per column, indexed by HistoryDialog's column numbers; the fields below
        // drive sorting, colours and tooltips.
        std::array<QString, HistoryDialog::ColumnCount> text;
        QDate date;
        RecordData::Verdict verdict = RecordData::Verdict::None;
        QString path;
        qint64 serverId = 0; ///< a row of the server's list
        QString sha256; ///< of a server's row: the record's key
        Approval approval; ///< of a server's row: its newest decision
    };

    HistoryModel(QVector<Row> rows, QObject *parent)
        : QAbstractTableModel(parent)
        , m_rows(std::move(rows))
    { }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // Rows have no children: only the invisible root reports rows and columns.
        return parent.isValid() ? 0 : m_rows.size();
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : HistoryDialog::ColumnCount;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Guards against a stale index that points past the rows after a reset.
        if (!index.isValid() || index.row() >= m_rows.size())
            return QVariant();
        const Row &r = m_rows.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
            return r.text[size_t(index.column())];
        case Qt::ToolTipRole:
            if (index.column() == HistoryDialog::Review && !r.approval.comment.isEmpty())
                return r.approval.comment;
            // A server row has no local path, so its tooltip falls back to the Sent column's text.
            return r.path.isEmpty() ? r.text[size_t(HistoryDialog::Sent)] : r.path;
        case Qt::ForegroundRole:
            // Only Pass is green and only Fail is red; a None verdict keeps the view's default
            // colour.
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
        case HistoryDialog::Sent:
            // The same column means the sending laptop for server rows and the upload state for
            // laptop rows.
            return m_serverRows ? HistoryDialog::tr("Portable") : HistoryDialog::tr("Envoi serveur");
        case HistoryDialog::Review:
            return HistoryDialog::tr("Approbation");
        default:
            return QVariant();
        }
    }
    const Row &row(int i) const { return m_rows.at(i); }
    const QVector<Row> &rows() const { return m_rows; }
    void setRows(QVector<Row> rows, bool serverRows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        m_serverRows = serverRows;
        endResetModel();
        // A model reset does not announce header changes, so the Sent header, whose text depends
        // on m_serverRows, is refreshed explicitly.
        emit headerDataChanged(Qt::Horizontal, HistoryDialog::Sent, HistoryDialog::Sent);
    }

    /// Shows rows from the server, this laptop's kept aside.
    void showServerRows(QVector<Row> rows)
    {
        // Saved only when leaving laptop rows, so switching from server rows to newer server rows
        // never overwrites the kept laptop copy.
        if (!m_serverRows)
            m_laptopRows = m_rows;
        setRows(std::move(rows), true);
    }
    /// The newest decisions of the records asked: one a server does not
    /// name has none, unless they come from this laptop's copy (which may
    /// just not know it).
    void setApprovals(const QHash<QString, Approval> &newest, bool fromCache, const QStringList &asked)
    {
        for (int i = 0; i < m_rows.size(); ++i) {
            Row &r = m_rows[i];
            // Rows without a key (laptop rows) and rows not asked about are left as they are. A
            // cached answer that lacks a key also leaves that row unchanged. A server answer that
            // lacks it resets the row to a default Approval through value().
            if (r.sha256.isEmpty() || !asked.contains(r.sha256) || (fromCache && !newest.contains(r.sha256)))
                continue;
            r.approval = newest.value(r.sha256);
            r.text[size_t(HistoryDialog::Review)] = approvalText(r.approval, fromCache);
            const QModelIndex cell = index(i, HistoryDialog::Review);
            emit dataChanged(cell, cell);
        }
    }
    void showLaptopRows()
    {
        // The kept rows are moved back only while server rows are shown; the kept copy is emptied
        // in either case.
        if (m_serverRows)
            setRows(std::move(m_laptopRows), false);
        m_laptopRows.clear();
    }

private:
    QVector<Row> m_rows;
    QVector<Row> m_laptopRows;
    bool m_serverRows = false;
};

// Unreadable dates come first.
inline bool dateBefore(const QDate &a, const QDate &b)
{
    // With an invalid a the result is true; with a valid a and an invalid b it is false. Two
    // invalid dates compare false both ways, so they count as equal and the ordering stays strict
    // and weak.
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
        // A column of -1 makes the filter match against every column.
        setFilterKeyColumn(-1);
        setFilterCaseSensitivity(Qt::CaseInsensitive);
    }

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        // lessThan receives source indices, so the rows are read straight from the source model.
        const HistoryModel::Row &a = m_source->row(left.row());
        const HistoryModel::Row &b = m_source->row(right.row());
        const int column = left.column();
        // Within the Date column, equal dates fall through to the text and the tie-breaks below.
        if (column == HistoryDialog::Date && a.date != b.date)
            return dateBefore(a.date, b.date);
        const int c = naturalCompare(a.text[size_t(column)], b.text[size_t(column)]);
        if (c != 0)
            return c < 0;
        // Equal keys: newest last, then by file, so that the order is stable.
        if (a.date != b.date)
            return dateBefore(a.date, b.date);
        if (a.path != b.path)
            return a.path < b.path;
        // Server rows have empty paths, so their server id makes the final tie-break.
        return a.serverId < b.serverId;
    }

private:
    HistoryModel *m_source;
};

/// The rows of this laptop's records; the unreadable ones only counted in
/// unreadable.
QVector<HistoryModel::Row> laptopRows(const QVector<IndexedRecord> &records, RatioBasis basis, int *unreadable);
