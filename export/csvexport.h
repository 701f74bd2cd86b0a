#pragma once

#include "analysis/ratioanalysis.h"
#include "records/recorddata.h"

#include <QCoreApplication>
#include <QString>

class QWidget;
class UiServices;

/// "Exporter CSV": asks for the preset, then for the file name, writes the
/// record and its analysis all-or-nothing and tells the operator how it went.
class CsvExport
{
    Q_DECLARE_TR_FUNCTIONS(CsvExport)

public:
    /// parent: the window the dialogs and boxes belong to.
    CsvExport(UiServices &services, QWidget *parent);

    /// proposedPath: the file name the chooser offers first. Returns the file
    /// written, or empty when nothing was (cancelled, or the write failed and
    /// the operator has been told).
    QString run(const RecordData &record, const RatioAnalysis &analysis, const QString &proposedPath);

private:
    UiServices &m_services;
    QWidget *m_parent;
};
