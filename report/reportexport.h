#pragma once

#include "analysis/ratioanalysis.h"
#include "records/approval.h"
#include "records/recorddata.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

class QWidget;
class UiServices;

/// "Exporter rapport PDF": makes sure the record shown is the one its file
/// holds (offering to save it first), asks where the report goes and writes
/// it all-or-nothing, telling the operator how it went.
class ReportExport
{
    Q_DECLARE_TR_FUNCTIONS(ReportExport)

public:
    struct Request
    {
        RecordData record; ///< the record shown, as a save would write it
        RatioBasis basis = RatioBasis::LineVoltages;
        QString recordFile; ///< the file it was opened from or saved to; may be empty
        QString dataFolder; ///< where the report is proposed
        /// Saves the record shown (asking for the file name): the file
        /// written, or empty when nothing was (the operator has been told).
        std::function<QString()> save;
        /// An engineer's decision on the record file whose bytes'
        /// SHA-256 is approvalSha256Hex: printed only when the report is
        /// of that very file.
        Approval approval;
        QString approvalSha256Hex;
    };

    ReportExport(UiServices &services, QWidget *parent);

    /// The report's file name, or empty when none was written: cancelled,
    /// or failed and the operator has been told why.
    QString run(const Request &request);

private:
    UiServices &m_services;
    QWidget *m_parent;
};
