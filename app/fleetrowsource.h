#pragma once

#include "config/serversettings.h"
#include "history/serverrowsource.h"
#include "records/approval.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

/// The history's list of the fleet's server: its rows asked on the server's
/// threads (fleet/serverthreads.h), each request on a connection of its own,
/// the sent marks from the outbox, a record opened kept as a copy in
/// keepFolder. The decisions read from the server are kept in the history's
/// index of recordsFolder (history/approvalcache.h; none kept when it is
/// empty) and given back from there when the server cannot be reached. The
/// answers still on their way when this goes are dropped.
class FleetRowSource : public ServerRowSource
{
public:
    FleetRowSource(const ServerSettings &server, const QString &outboxPath, const QString &keepFolder,
        const QString &recordsFolder = QString());
    ~FleetRowSource() override;

    QHash<QString, SentState> sentStates() override;
    QHash<QString, QString> refusalReasons() override;
    void search(
        const QString &text, const QVector<RecordData::Verdict> &verdicts, int limit, const RowsFound &found) override;
    void fetch(qint64 id, const Fetched &fetched) override;
    void canDecide(const CanDecide &answer) override;
    void decide(
        const QString &sha256, Approval::Decision decision, const QString &comment, const Decided &done) override;
    void approvals(const QStringList &sha256s, const ApprovalsFound &answer) override;

private:
    ServerSettings m_server;
    QString m_outboxPath;
    QString m_keepFolder;
    QString m_recordsFolder;
    /// The number of the newest search: an older one not started yet is
    /// never sent.
    std::shared_ptr<std::atomic<int>> m_newestSearch = std::make_shared<std::atomic<int>>(0);
    /// The parent of the answers' watchers.
    QObject m_answers;
};

/// The newest decision on the record file recordFile: its key (sha256,
/// fleet/serverlink.h's recordKey() of the file's bytes; empty when the file
/// cannot be read, and then no decision) and the decision, both found on the
/// server's threads; answer is called on context's thread, unless context
/// is gone by then. fromCache: the server could not be reached and approval
/// is what the index of recordsFolder kept (Decision::None when nothing).
/// Returns the answer's watcher, a child of context: deleting it drops the
/// answer.
using ApprovalFound = std::function<void(const QString &sha256, const Approval &approval, bool fromCache)>;
QObject *lookUpApproval(QObject *context, const ServerSettings &server, const QString &recordsFolder,
    const QString &recordFile, const ApprovalFound &answer);
