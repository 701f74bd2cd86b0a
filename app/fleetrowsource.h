#pragma once

#include "config/serversettings.h"
#include "history/serverrowsource.h"

#include <memory>

class ServerLink;

/// The history's list of the fleet's server: its rows from a ServerLink
/// made at the first search, the sent marks from the outbox, a record
/// opened kept as a copy in keepFolder.
class FleetRowSource : public ServerRowSource
{
public:
    FleetRowSource(const ServerSettings &server, const QString &outboxPath, const QString &keepFolder);
    ~FleetRowSource() override;

    QHash<QString, SentState> sentStates() override;
    void search(
        const QString &text, const QVector<RecordData::Verdict> &verdicts, int limit, const RowsFound &found) override;
    QString fetch(qint64 id, QString *problem) override;

private:
    ServerLink &link();

    ServerSettings m_server;
    QString m_outboxPath;
    QString m_keepFolder;
    std::unique_ptr<ServerLink> m_link;
};
