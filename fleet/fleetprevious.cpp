/*
 * Looks up, on the fleet's server, the record that the shown one follows, and decides whether it
 * is later than this laptop's own previous record. The lookup hands the shown file's key to
 * ServerLink so that the record cannot be matched with itself.
 */
#include "fleetprevious.h"

#include "serverlink.h"

#include <QCoreApplication>
#include <QFile>

// Only a found record can win. It wins when there is no local record or the local date is invalid;
// otherwise it must have a valid date strictly after the local one, so on equal dates the local
// record wins.
bool ServerPreviousRecord::isLaterThan(bool localFound, const QDate &localDate) const
{
    return found && (!localFound || !localDate.isValid() || (date.isValid() && date > localDate));
}

ServerPreviousRecord lookUpPreviousOnServer(
    const RecordData &current, const QString &currentFile, const ServerSettings &server)
{
    ServerPreviousRecord result;
    // The shown record's own key keeps it from following itself when it is
    // on the server too.
    QString ownKey;
    // When the file cannot be opened, ownKey stays empty and is passed as it is.
    if (!currentFile.isEmpty()) {
        QFile f(currentFile);
        if (f.open(QIODevice::ReadOnly))
            ownKey = recordKey(f.readAll());
    }
    ServerLink link(server, 5, 15000);
    ServerPrevious remote;
    // found stays false in both early returns: problem is set only when the server could not be
    // asked, and it stays empty when the server simply had nothing.
    if (!link.previousRecord(current, ownKey, &remote, &result.skipped)) {
        result.problem = link.problemText();
        return result;
    }
    if (!remote.found)
        return result;
    result.found = true;
    result.record = std::move(remote.record);
    result.date = remote.row.date;
    result.name
        = QCoreApplication::translate("ServerLink", "%1 (%2, serveur)").arg(remote.row.fileName, remote.row.laptop);
    return result;
}
