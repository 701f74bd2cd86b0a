#pragma once

#include "config/serversettings.h"
#include "history/serverrowsource.h"

#include <QObject>

#include <atomic>
#include <memory>

/// The history's list of the fleet's server: its rows asked on the server's
/// threads (fleet/serverthreads.h), each request on a connection of its own,
/// the sent marks from the outbox, a record opened kept as a copy in
/// keepFolder. The answers still on their way when this goes are dropped.
class FleetRowSource : public ServerRowSource
{
public:
    FleetRowSource(const ServerSettings &server, const QString &outboxPath, const QString &keepFolder);
    ~FleetRowSource() override;

    QHash<QString, SentState> sentStates() override;
    QHash<QString, QString> refusalReasons() override;
    void search(
        const QString &text, const QVector<RecordData::Verdict> &verdicts, int limit, const RowsFound &found) override;
    void fetch(qint64 id, const Fetched &fetched) override;

private:
    ServerSettings m_server;
    QString m_outboxPath;
    QString m_keepFolder;
    /// The number of the newest search: an older one not started yet is
    /// never sent.
    std::shared_ptr<std::atomic<int>> m_newestSearch = std::make_shared<std::atomic<int>>(0);
    /// The parent of the answers' watchers.
    QObject m_answers;
};
