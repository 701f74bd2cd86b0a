/*
 * Serves the history window's server-side rows. Searches, downloads, approval decisions and
 * approval look-ups each run a blocking ServerLink on a server thread and hand the result back
 * through a callback. The helpers in the anonymous namespace do the blocking work and keep
 * decisions in the ApprovalCache index of the records folder; readApprovals falls back to that
 * index when the server cannot be reached. FleetRowSource keeps only copies of its settings and
 * folders, which every worker lambda captures by value. Sent states and refusal reasons come from
 * the local Outbox file instead.
 */
#include "fleetrowsource.h"

#include "fleet/outbox.h"
#include "fleet/servercopy.h"
#include "fleet/serverlink.h"
#include "fleet/serverthreads.h"
#include "history/approvalcache.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// How long the history waits for a connection and for one statement.
constexpr int kConnectTimeoutS = 5;
// Each helper opens its own ServerLink with these limits, on the thread it runs on.
constexpr int kStatementTimeoutMs = 15000;

struct Found
{
    // Set false when a newer search was asked before this one started; its callback then skips
    // found.
    bool asked = true; ///< false: a newer search came first
    QVector<ServerListRow> rows;
    QString problem;
};

struct KeptCopy
{
    QString path;
    QString problem;
};

// The rows found; their decisions kept in the index of recordsFolder.
Found searchServer(const ServerSettings &server, const QString &recordsFolder, const QString &text,
    const QVector<RecordData::Verdict> &verdicts, int limit)
{
    Found found;
    ServerLink link(server, kConnectTimeoutS, kStatementTimeoutMs);
    QVector<ServerRow> rows;
    if (!link.search(text, verdicts, limit, &rows)) {
        found.problem = link.problemText();
        return found;
    }
    found.rows.reserve(rows.size());
    // Only decided approvals go into the index; undecided rows are returned but not stored.
    QHash<QString, Approval> decided;
    for (ServerRow &r : rows) {
        if (r.approval.isDecided())
            decided.insert(r.sha256, r.approval);
        // The summary is moved out of the server row, which is not read again after this.
        found.rows.append({r.id, std::move(r.summary), r.verdict, r.date, r.laptop, r.sha256, r.approval});
    }
    // An empty records folder means no index is written, but the rows are still returned.
    if (!recordsFolder.isEmpty())
        ApprovalCache(recordsFolder).store(decided);
    return found;
}

struct ApprovalsRead
{
    QHash<QString, Approval> newest;
    bool fromCache = false;
};

// The newest decisions from the server, kept in the index of recordsFolder;
// what the index kept when the server cannot be reached.
ApprovalsRead readApprovals(const ServerSettings &server, const QString &recordsFolder, const QStringList &sha256s)
{
    ApprovalsRead read;
    ServerLink link(server, kConnectTimeoutS, kStatementTimeoutMs);
    // When the server read fails, the decisions come from the index and fromCache is set so the
    // caller can tell them apart.
    if (link.approvals(sha256s, &read.newest)) {
        if (!recordsFolder.isEmpty())
            ApprovalCache(recordsFolder).store(read.newest);
        return read;
    }
    read.fromCache = true;
    if (!recordsFolder.isEmpty())
        read.newest = ApprovalCache(recordsFolder).load(sha256s);
    return read;
}

// Records the decision; the problem in the operator's words, empty when done.
// The new state is read back into the index at once.
QString decideOnServer(const ServerSettings &server, const QString &recordsFolder, const QString &sha256,
    Approval::Decision decision, const QString &comment)
{
    ServerLink link(server, kConnectTimeoutS, kStatementTimeoutMs);
    if (!link.decide(sha256, decision, comment))
        return link.problemText();
    QHash<QString, Approval> newest;
    // A failed read-back after a recorded decision is not reported as a problem; the result is
    // still empty.
    if (!recordsFolder.isEmpty() && link.approvals({sha256}, &newest))
        ApprovalCache(recordsFolder).store(newest);
    return QString();
}

KeptCopy fetchRecord(const ServerSettings &server, const QString &keepFolder, qint64 id)
{
    KeptCopy fetched;
    ServerLink link(server, kConnectTimeoutS, kStatementTimeoutMs);
    QByteArray bytes;
    ServerRow row;
    if (!link.fetch(id, &bytes, &row)) {
        fetched.problem = link.problemText();
        return fetched;
    }
    QString error;
    // keepServerRecord writes the downloaded bytes into keepFolder. An empty path, with error
    // filled in, becomes the operator's message.
    fetched.path = keepServerRecord(keepFolder, row, bytes, &error);
    if (fetched.path.isEmpty())
        fetched.problem
            = QCoreApplication::translate("HistoryDialog", "Impossible d'enregistrer la copie du serveur : %1")
                  .arg(error);
    return fetched;
}

} // namespace

FleetRowSource::FleetRowSource(
    const ServerSettings &server, const QString &outboxPath, const QString &keepFolder, const QString &recordsFolder)
    : m_server(server)
    , m_outboxPath(outboxPath)
    , m_keepFolder(keepFolder)
    , m_recordsFolder(recordsFolder)
{ }

FleetRowSource::~FleetRowSource() = default;

namespace {

// NotQueued and any value outside the enum both map to NotQueued.
SentState toSentState(Outbox::State state)
{
    switch (state) {
    case Outbox::State::Sent:
        return SentState::Sent;
    case Outbox::State::Refused:
        return SentState::Refused;
    case Outbox::State::Waiting:
        return SentState::Waiting;
    case Outbox::State::NotQueued:
        break;
    }
    return SentState::NotQueued;
}

} // namespace

QHash<QString, SentState> FleetRowSource::sentStates()
{
    QHash<QString, SentState> states;
    const QHash<QString, Outbox::State> outbox = Outbox(m_outboxPath).states();
    for (auto it = outbox.cbegin(); it != outbox.cend(); ++it)
        states.insert(it.key(), toSentState(it.value()));
    return states;
}

QHash<QString, QString> FleetRowSource::refusalReasons()
{
    QHash<QString, QString> reasons;
    // states fills reasons through its out-parameter; the states it returns are dropped.
    Outbox(m_outboxPath).states(&reasons);
    return reasons;
}

void FleetRowSource::search(
    const QString &text, const QVector<RecordData::Verdict> &verdicts, int limit, const RowsFound &found)
{
    // The counter is shared with the worker lambdas, so a search that starts after a newer one was
    // asked skips the server. If searches 1, 2 and 3 are typed quickly and 1 and 2 have not
    // started when 3 is asked, only 3 reaches found.
    const int number = ++*m_newestSearch;
    runOnServerThread<Found>(
        &m_answers,
        [server = m_server, folder = m_recordsFolder, newest = m_newestSearch, number, text, verdicts, limit] {
            if (*newest != number) {
                Found skipped;
                skipped.asked = false;
                return skipped;
            }
            return searchServer(server, folder, text, verdicts, limit);
        },
        [found](const Found &f) {
            if (f.asked)
                found(f.rows, f.problem);
        });
}

void FleetRowSource::fetch(qint64 id, const ServerRowSource::Fetched &fetched)
{
    // Downloads carry no sequence number: every fetch asked for is answered.
    runOnServerThread<KeptCopy>(
        &m_answers, [server = m_server, folder = m_keepFolder, id] { return fetchRecord(server, folder, id); },
        [fetched](const KeptCopy &f) { fetched(f.path, f.problem); });
}

void FleetRowSource::canDecide(const CanDecide &answer)
{
    runOnServerThread<bool>(
        &m_answers,
        [server = m_server] {
            ServerLink link(server, kConnectTimeoutS, kStatementTimeoutMs);
            bool engineer = false;
            // Only a successful check that reports the engineer role gives true; a failed
            // connection reads as no right to decide.
            return link.canDecide(&engineer) && engineer;
        },
        [answer](const bool &engineer) { answer(engineer); });
}

void FleetRowSource::decide(
    const QString &sha256, Approval::Decision decision, const QString &comment, const Decided &done)
{
    // done gets an empty text when the decision was recorded, else the problem in the operator's
    // words.
    runOnServerThread<QString>(
        &m_answers,
        [server = m_server, folder = m_recordsFolder, sha256, decision, comment] {
            return decideOnServer(server, folder, sha256, decision, comment);
        },
        [done](const QString &problem) { done(problem); });
}

void FleetRowSource::approvals(const QStringList &sha256s, const ApprovalsFound &answer)
{
    runOnServerThread<ApprovalsRead>(
        &m_answers,
        [server = m_server, folder = m_recordsFolder, sha256s] { return readApprovals(server, folder, sha256s); },
        [answer](const ApprovalsRead &read) { answer(read.newest, read.fromCache); });
}

QObject *lookUpApproval(QObject *context, const ServerSettings &server, const QString &recordsFolder,
    const QString &recordFile, const ApprovalFound &answer)
{
    struct KeyedApprovals
    {
        QString sha256;
        ApprovalsRead read;
    };
    // Runs with the caller's context and returns the object that carries the answer, which
    // MainWindow names and deletes when it no longer wants that answer.
    return runOnServerThread<KeyedApprovals>(
        context,
        [server, recordsFolder, recordFile] {
            KeyedApprovals found;
            QFile file(recordFile);
            // A file that cannot be opened or read fully leaves sha256 empty and reads no
            // approvals, so the answer gets a default Approval.
            if (!file.open(QIODevice::ReadOnly))
                return found;
            const QByteArray bytes = file.readAll();
            if (file.error() != QFileDevice::NoError)
                return found;
            // The key comes from the file's bytes, so a saved file with other contents gets its
            // own approval.
            found.sha256 = recordKey(bytes);
            found.read = readApprovals(server, recordsFolder, {found.sha256});
            return found;
        },
        [answer](const KeyedApprovals &found) {
            // QHash::value gives a default-constructed Approval when the key has no entry.
            answer(found.sha256, found.read.newest.value(found.sha256), found.read.fromCache);
        });
}
