#include "fleetrowsource.h"

#include "fleet/outbox.h"
#include "fleet/servercopy.h"
#include "fleet/serverlink.h"

#include <QCoreApplication>

FleetRowSource::FleetRowSource(const ServerSettings &server, const QString &outboxPath, const QString &keepFolder)
    : m_server(server)
    , m_outboxPath(outboxPath)
    , m_keepFolder(keepFolder)
{ }

FleetRowSource::~FleetRowSource() = default;

ServerLink &FleetRowSource::link()
{
    if (!m_link)
        m_link = std::make_unique<ServerLink>(m_server, 5, 15000);
    return *m_link;
}

QHash<QString, SentState> FleetRowSource::sentStates()
{
    QHash<QString, SentState> states;
    const QHash<QString, Outbox::State> outbox = Outbox(m_outboxPath).states();
    for (auto it = outbox.cbegin(); it != outbox.cend(); ++it)
        states.insert(it.key(), it.value() == Outbox::State::Sent ? SentState::Sent : SentState::Waiting);
    return states;
}

void FleetRowSource::search(
    const QString &text, const QVector<RecordData::Verdict> &verdicts, int limit, const RowsFound &found)
{
    QVector<ServerRow> rows;
    const bool ok = link().search(text, verdicts, limit, &rows);
    QVector<ServerListRow> listed;
    listed.reserve(rows.size());
    for (ServerRow &r : rows)
        listed.append({r.id, std::move(r.summary), r.verdict, r.date, r.laptop});
    found(listed, ok ? QString() : link().problemText());
}

QString FleetRowSource::fetch(qint64 id, QString *problem)
{
    QByteArray bytes;
    ServerRow row;
    if (!link().fetch(id, &bytes, &row)) {
        *problem = link().problemText();
        return QString();
    }
    QString error;
    const QString path = keepServerRecord(m_keepFolder, row, bytes, &error);
    if (path.isEmpty())
        *problem = QCoreApplication::translate("HistoryDialog", "Impossible d'enregistrer la copie du serveur : %1")
                       .arg(error);
    return path;
}
