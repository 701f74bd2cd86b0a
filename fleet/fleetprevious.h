#pragma once

#include "config/serversettings.h"
#include "records/recorddata.h"

#include <QDate>
#include <QString>
#include <QStringList>

/// The record the shown one follows on the fleet's server.
struct ServerPreviousRecord
{
    bool found = false;
    RecordData record; ///< when found, read whole
    QDate date; ///< its date; invalid when the record's is not one
    QString name; ///< what the comparison names: the file and the laptop that sent it
    /// Why the server could not be asked; empty when it was.
    QString problem;
    /// The later records of the transformer on the server that could not be
    /// read, passed over (the operator's words, one each).
    QStringList skipped;

    /// Whether this record is later than this laptop's previous one
    /// (localFound, of localDate): this laptop's wins on the same date.
    bool isLaterThan(bool localFound, const QDate &localDate) const;
};

/// The server's previous record of current's transformer, whoever made it
/// (ServerLink::previousRecord()); currentFile, when not empty, keeps the
/// shown record from following itself. Waits for the server: never called
/// on the GUI thread (runOnServerThread()).
ServerPreviousRecord lookUpPreviousOnServer(
    const RecordData &current, const QString &currentFile, const ServerSettings &server);
