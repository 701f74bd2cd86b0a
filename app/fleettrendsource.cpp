/*
 * Gathers one transformer's tests from two places. laptopRecords reads this laptop's records index
 * on the calling thread. serverRecords asks the server on a server thread through askServer, which
 * also stores the decisions it reads in the records folder's approval cache. That cache gives
 * laptop tests their decision when the server cannot be reached. Fetching, deciding and approval
 * lookups are handed to the FleetRowSource member, built on the same records folder.
 */
#include "fleettrendsource.h"

#include "fleet/outbox.h"
#include "fleet/serverlink.h"
#include "fleet/serverthreads.h"
#include "history/approvalcache.h"
#include "history/recordindex.h"

namespace {

// How long the transformer's file waits for a connection and for one
// statement, as the history's list.
constexpr int kConnectTimeoutS = 5;
// 15000 ms is fifteen seconds for each statement, against five seconds to connect.
constexpr int kStatementTimeoutMs = 15000;

// On failure, records stays empty and problem holds the link's text; on success, problem stays
// empty.
struct ServerTests
{
    QVector<TrendRecord> records;
    QString problem;
};

// The server's tests of key; their decisions kept in the index of
// recordsFolder, for when the server cannot be reached.
ServerTests askServer(const ServerSettings &server, const QString &recordsFolder, const TransformerKey &key)
{
    ServerTests found;
    // A new link on each call, made on the server thread, so requests never share a connection.
    ServerLink link(server, kConnectTimeoutS, kStatementTimeoutMs);
    QVector<ServerRow> rows;
    if (!link.transformerHistory(key.poste, key.transfo, FleetTrendSource::kServerLimit, &rows)) {
        found.problem = link.problemText();
        // The cache is not touched when the server fails, so the decisions kept earlier stay there
        // for laptopRecords.
        return found;
    }
    found.records.reserve(rows.size());
    QHash<QString, Approval> decided;
    for (ServerRow &row : rows) {
        // Only decided rows are passed to the cache.
        if (row.approval.isDecided())
            decided.insert(row.sha256, row.approval);
        TrendRecord r;
        r.sha256 = row.sha256;
        r.serverId = row.id;
        r.laptop = row.laptop;
        r.summary = std::move(row.summary);
        r.date = row.date;
        r.stamp = row.uploadedAt;
        r.approval = row.approval;
        found.records.append(std::move(r));
    }
    ApprovalCache(recordsFolder).store(decided);
    return found;
}

} // namespace

FleetTrendSource::FleetTrendSource(
    const QString &recordsFolder, const ServerSettings &server, const QString &keepFolder)
    : m_recordsFolder(recordsFolder)
    , m_server(server)
    , m_rows(server, Outbox::pathIn(recordsFolder), keepFolder, recordsFolder)
{ }

FleetTrendSource::~FleetTrendSource() = default;

QVector<TrendRecord> FleetTrendSource::laptopRecords(const TransformerKey &key)
{
    RecordIndex index(m_recordsFolder);
    QVector<IndexedRecord> ofKey;
    // Only valid entries whose summary gives this transformer's key are kept.
    for (IndexedRecord &r : index.refresh()) {
        if (r.valid && TransformerKey::of(r.summary) == key)
            ofKey.append(std::move(r));
    }
    const QHash<QString, QString> hashes = index.hashes(ofKey);
    // The decisions this laptop read earlier: shown while the server cannot
    // be reached.
    const QHash<QString, Approval> kept = ApprovalCache(m_recordsFolder).load(hashes.values());
    QVector<TrendRecord> records;
    records.reserve(ofKey.size());
    for (IndexedRecord &i : ofKey) {
        TrendRecord r;
        r.sha256 = hashes.value(i.path); // empty when the file cannot be read now
        r.path = i.path;
        r.onThisLaptop = true;
        r.date = i.date();
        r.stamp = QDateTime::fromMSecsSinceEpoch(i.modified, Qt::UTC);
        r.summary = std::move(i.summary);
        r.approval = kept.value(r.sha256);
        // Set only when the cache held a decision for this SHA-256; a test with an empty hash gets
        // no kept decision.
        r.approvalFromCache = r.approval.isDecided();
        records.append(std::move(r));
    }
    return records;
}

bool FleetTrendSource::hasServer() const
{
    return m_server.isEnabled();
}

void FleetTrendSource::serverRecords(const TransformerKey &key, const Found &found)
{
    runOnServerThread<ServerTests>(
        &m_answers, [server = m_server, folder = m_recordsFolder, key] { return askServer(server, folder, key); },
        [found](const ServerTests &t) { found(t.records, t.problem); });
}

void FleetTrendSource::fetch(qint64 serverId, const Fetched &fetched)
{
    // Delegated so that a server-only record is fetched and kept as the history list does it.
    m_rows.fetch(serverId, fetched);
}

void FleetTrendSource::canDecide(const CanDecide &answer)
{
    m_rows.canDecide(answer);
}

void FleetTrendSource::decide(
    const QString &sha256, Approval::Decision decision, const QString &comment, const Decided &done)
{
    m_rows.decide(sha256, decision, comment, done);
}

void FleetTrendSource::approvals(const QStringList &sha256s, const ApprovalsFound &answer)
{
    m_rows.approvals(sha256s, answer);
}
