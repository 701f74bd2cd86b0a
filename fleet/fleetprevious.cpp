#include "fleetprevious.h"

#include "common/dateformat.h"
#include "serverlink.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

FleetPrevious lookUpPreviousInFleet(
    const QString &folder, const RecordData &current, const QString &currentFile, const ServerSettings &server)
{
    const PreviousRecord local = lookUpPreviousRecord(folder, current, currentFile);
    FleetPrevious result;
    result.status = local.status;
    result.record = local.record;
    result.path = local.path;
    result.name = QFileInfo(local.path).fileName();
    result.error = local.error;
    if (!server.isEnabled())
        return result;

    // The shown record's own key keeps it from following itself when it is
    // on the server too.
    QString ownKey;
    if (!currentFile.isEmpty()) {
        QFile f(currentFile);
        if (f.open(QIODevice::ReadOnly))
            ownKey = recordKey(f.readAll());
    }
    ServerLink link(server, 5, 15000);
    ServerPrevious remote;
    if (!link.previousRecord(current, ownKey, &remote)) {
        result.serverProblem = link.problemText();
        return result;
    }
    if (!remote.found)
        return result;
    const QDate localDate = recordDate(local.record.date);
    const bool remoteIsLater = local.status != PreviousRecord::Found || !localDate.isValid()
        || (remote.row.date.isValid() && remote.row.date > localDate);
    if (!remoteIsLater)
        return result;
    result.status = PreviousRecord::Found;
    result.record = std::move(remote.record);
    result.path.clear();
    result.error.clear();
    result.fromServer = true;
    result.name
        = QCoreApplication::translate("ServerLink", "%1 (%2, serveur)").arg(remote.row.fileName, remote.row.laptop);
    return result;
}
