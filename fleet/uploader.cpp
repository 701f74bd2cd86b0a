#include "uploader.h"

#include "logging.h"
#include "outbox.h"
#include "serverlink.h"

#include <QFileInfo>
#include <QTimer>

#include <algorithm>

Uploader::Uploader(const ServerSettings &settings, const QString &outboxPath, RatioBasis basis, const Timing &timing)
    : m_settings(settings)
    , m_outboxPath(outboxPath)
    , m_basis(basis)
    , m_timing(timing)
    , m_delay(timing.firstRetryMs)
{ }

Uploader::~Uploader() = default;

void Uploader::start()
{
    // Made here, on the uploader's thread, which its connections belong to.
    m_retry = new QTimer(this);
    m_retry->setSingleShot(true);
    connect(m_retry, &QTimer::timeout, this, &Uploader::attempt);
    m_link = std::make_unique<ServerLink>(m_settings, m_timing.connectTimeoutS, m_timing.statementTimeoutMs);
    attempt();
}

void Uploader::nudge()
{
    if (m_link && !m_stopping)
        attempt();
}

void Uploader::shutdown()
{
    m_stopping = true;
    if (m_retry)
        m_retry->stop();
    m_link.reset();
}

void Uploader::failed(int waiting)
{
    UploadState state;
    state.waiting = waiting;
    state.problem = m_link->problem();
    state.error = m_link->error();
    state.contacted = m_contacted;
    // A connection that failed in any way is made anew next time.
    m_link->close();
    emit stateChanged(state);
    m_retry->start(m_delay);
    qCDebug(lcFleet) << "upload: next try in" << m_delay << "ms";
    m_delay = std::min(m_delay * 2, m_timing.maxRetryMs);
}

void Uploader::queueFailed(const QString &error)
{
    qCDebug(lcFleet) << "upload: outbox unusable:" << error;
    UploadState state;
    state.waiting = -1;
    state.problem = ServerProblem::Queue;
    state.error = error;
    state.contacted = m_contacted;
    emit stateChanged(state);
    m_retry->start(m_delay);
    m_delay = std::min(m_delay * 2, m_timing.maxRetryMs);
}

void Uploader::attempt()
{
    if (m_stopping)
        return;
    m_retry->stop();
    // One connection to the outbox per try.
    Outbox outbox(m_outboxPath);
    int waiting = outbox.waitingCount();
    if (waiting < 0)
        return queueFailed(outbox.lastError());
    if (!m_link->open())
        return failed(waiting);
    m_contacted = true;
    const QVector<OutboxEntry> entries = outbox.waiting(m_timing.batch);
    QVector<ServerUpload> uploads;
    QStringList keys;
    for (const OutboxEntry &e : entries) {
        ServerUpload u;
        QString error;
        if (recordKey(e.bytes) != e.sha256) {
            // Changed since it was queued (a damaged disk): never sent under
            // a key it does not have; kept, counted, put behind the others.
            qCDebug(lcFleet) << "upload: queued bytes do not match their key" << e.file;
            outbox.noteFailure({e.sha256}, tr("le contenu en attente ne correspond plus à sa clé"));
            continue;
        }
        if (!ServerUpload::fromBytes(QFileInfo(e.file).fileName(), e.bytes, m_basis, &u, &error, true)) {
            // Cannot happen to a record this program saved; kept, counted,
            // and put behind the others by its attempts.
            qCDebug(lcFleet) << "upload: unreadable queued record" << e.file << error;
            outbox.noteFailure({e.sha256}, error);
            continue;
        }
        keys << u.sha256;
        uploads << std::move(u);
    }
    if (!uploads.isEmpty()) {
        int added = 0;
        if (!m_link->insert(uploads, &added)) {
            outbox.noteFailure(keys, m_link->error());
            return failed(waiting);
        }
        // Sent but not marked: they go again, harmlessly, after a pause.
        if (!outbox.markSent(keys))
            return queueFailed(outbox.lastError());
        qCDebug(lcFleet) << "upload:" << uploads.size() << "sent," << added << "new on the server";
    }
    const int before = waiting;
    waiting = outbox.waitingCount();
    UploadState state;
    state.waiting = waiting;
    state.contacted = true;
    if (!entries.isEmpty() && waiting >= before) {
        // A record in the queue cannot be sent as it is: say so, and look
        // again later, each time later, rather than at once for ever.
        state.problem = ServerProblem::Other;
        state.error = tr("un enregistrement en attente est illisible");
        emit stateChanged(state);
        m_retry->start(m_delay);
        m_delay = std::min(m_delay * 2, m_timing.maxRetryMs);
        return;
    }
    m_delay = m_timing.firstRetryMs;
    emit stateChanged(state);
    // The rest in another turn of the event loop, where shutdown() can come in.
    if (!uploads.isEmpty() && waiting > 0)
        QTimer::singleShot(0, this, &Uploader::attempt);
}

UploadService::UploadService(const ServerSettings &settings, const QString &outboxPath, RatioBasis basis,
    const Uploader::Timing &timing, QObject *parent)
    : QObject(parent)
    , m_outboxPath(outboxPath)
    , m_unverifiedLink(settings.isUsable() && !settings.verifiesServer())
{
    qRegisterMetaType<UploadState>();
    {
        Outbox outbox(outboxPath);
        m_state.waiting = outbox.waitingCount();
        if (m_state.waiting < 0)
            m_queueError = outbox.lastError();
    }
    if (!settings.problem.isEmpty()) {
        // Nothing to try with: told once, the records stay queued.
        m_state.problem = ServerProblem::Settings;
        m_state.error = settings.problem;
        return;
    }
    m_worker = new Uploader(settings, outboxPath, basis, timing);
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &Uploader::stateChanged, this, &UploadService::setState);
    m_thread.setObjectName(QStringLiteral("kvx2upload"));
    m_thread.start();
    QMetaObject::invokeMethod(m_worker, &Uploader::start, Qt::QueuedConnection);
}

UploadService::~UploadService()
{
    if (!m_worker)
        return;
    // Between two batches at most: each statement is bounded by its timeout.
    QMetaObject::invokeMethod(m_worker, &Uploader::shutdown, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

bool UploadService::add(const QString &file, QString *error)
{
    Outbox outbox(m_outboxPath);
    const bool added = outbox.add(file, error);
    const int waiting = outbox.waitingCount();
    m_queueError = added ? QString() : (error ? *error : outbox.lastError());
    UploadState state = m_state;
    if (waiting >= 0)
        state.waiting = waiting;
    setState(state);
    if (m_worker)
        QMetaObject::invokeMethod(m_worker, &Uploader::nudge, Qt::QueuedConnection);
    return added;
}

void UploadService::setState(const UploadState &state)
{
    m_state = state;
    emit stateChanged();
}

void UploadService::setNotice(const QString &notice)
{
    m_notice = notice;
    emit stateChanged();
}

QString UploadService::statusText() const
{
    QStringList parts;
    if (!m_notice.isEmpty())
        parts << m_notice;
    if (!m_queueError.isEmpty())
        parts << tr("Enregistrement non mis en attente d'envoi : %1").arg(m_queueError);
    if (m_state.waiting > 0)
        parts << tr("%1 enregistrement(s) en attente d'envoi").arg(m_state.waiting);
    const QString problem = ServerLink::problemText(m_state.problem, m_state.error);
    if (!problem.isEmpty())
        parts << problem;
    if (m_unverifiedLink)
        parts << tr("Serveur : liaison non vérifiée");
    return parts.join(QStringLiteral(" – "));
}
