#pragma once

#include "config/serversettings.h"
#include "history/recordindex.h"

#include <QString>

/// The record the shown one follows, on this laptop or on the fleet's
/// server, whichever is later (this laptop's on the same date).
struct FleetPrevious
{
    PreviousRecord::Status status = PreviousRecord::None;
    RecordData record; ///< when Found
    QString name; ///< what the comparison names: the file, and the laptop for the server's
    QString path; ///< this laptop's file, empty for the server's
    bool fromServer = false;
    QString error; ///< why this laptop's file could not be read (Unreadable)
    /// Why the server could not be asked (the comparison is then with this
    /// laptop's records only); empty when it was, or none is set.
    QString serverProblem;
};

/// lookUpPreviousRecord() in folder, then, when server is enabled, the
/// server's previous record of the same transformer, whoever made it.
FleetPrevious lookUpPreviousInFleet(
    const QString &folder, const RecordData &current, const QString &currentFile, const ServerSettings &server);
