#pragma once

#include "analysis/ratioanalysis.h"
#include "recordindex.h"

#include <QDialog>
#include <QString>
#include <QVector>

namespace Ui {
class HistoryDialog;
}
class HistoryModel;
class HistorySortModel;
class QModelIndex;

/// The list of the saved records: substation, transformer, date, code, power
/// and overall verdict, sortable by each column and narrowed by one search
/// field over all of them. The operator picks one to open; the dialog only
/// hands back its file (selectedFile()).
class HistoryDialog : public QDialog
{
    Q_OBJECT

public:
    enum Column { Poste, Transformer, Date, Code, Power, Verdict, ColumnCount };

    /// records: as RecordIndex::refresh() returns them; the unreadable ones
    /// are counted, not listed. basis: for the overall verdict.
    HistoryDialog(const QVector<IndexedRecord> &records, RatioBasis basis, QWidget *parent = nullptr);
    ~HistoryDialog() override;

    /// The file chosen when the dialog was accepted; empty otherwise.
    QString selectedFile() const { return m_selectedFile; }

private slots:
    void openCurrent();
    void openRow(const QModelIndex &index);
    void updateOpenButton();

private:
    void updateCount();

    Ui::HistoryDialog *ui;
    HistoryModel *m_model = nullptr;
    HistorySortModel *m_proxy = nullptr;
    int m_unreadable = 0;
    QString m_selectedFile;
};
