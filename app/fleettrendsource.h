#pragma once

#include "config/serversettings.h"
#include "fleetrowsource.h"
#include "trend/trendrecord.h"

#include <QObject>

/// The transformer's file's tests: this laptop's from the records folder's
/// index (with the SHA-256 it keeps), the server's asked on the server's
/// threads (fleet/serverthreads.h), each request on a connection of its own,
/// a record only the server has kept as a copy in keepFolder. The engineers'
/// decisions go through the history's server source, whose copy of them in
/// the records folder's index (history/approvalcache.h) gives this laptop's
/// tests their state while the server cannot be reached. The answers still
/// on their way when this goes are dropped.
class FleetTrendSource : public TrendSource
{
public:
    /// The most tests of one transformer asked of the server.
    static constexpr int kServerLimit = 1000;

    FleetTrendSource(const QString &recordsFolder, const ServerSettings &server, const QString &keepFolder);
    ~FleetTrendSource() override;

    QVector<TrendRecord> laptopRecords(const TransformerKey &key) override;
    bool hasServer() const override;
    void serverRecords(const TransformerKey &key, const Found &found) override;
    void fetch(qint64 serverId, const Fetched &fetched) override;
    void canDecide(const CanDecide &answer) override;
    void decide(
        const QString &sha256, Approval::Decision decision, const QString &comment, const Decided &done) override;
    void approvals(const QStringList &sha256s, const ApprovalsFound &answer) override;

private:
    QString m_recordsFolder;
    ServerSettings m_server;
    /// Fetches a server's record as the history's list does.
    FleetRowSource m_rows;
    /// The parent of the answers' watchers.
    QObject m_answers;
};
