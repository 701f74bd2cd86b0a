/*
 * Queues saved record files in an outbox and sends them to the fleet's server from a worker
 * thread. UploadService lives on the window's thread: it adds each saved file to the outbox, wakes
 * the Uploader with queued calls and keeps the last UploadState the Uploader emits, for
 * statusText(). The Uploader owns the ServerLink and the retry timer on its own thread. Each
 * attempt() reads one batch from a fresh Outbox connection, inserts it through ServerLink, marks
 * the rows sent or refused, then either goes on with the next batch in a later event-loop turn or
 * waits a doubling delay.
 */
#include "uploader.h"

#include "logging.h"
#include "outbox.h"
#include "serverlink.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

#include <algorithm>

// Doubles until the next doubling would pass maxMs, then stays at maxMs; testing against half also
// keeps the doubling from overflowing. With 2000 and 300000: 2000, 4000, …, 128000, 256000, then
// 300000 from there on.
int nextRetryDelay(int delayMs, int maxMs)
{
    return delayMs >= maxMs / 2 ? maxMs : delayMs * 2;
}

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
    // Single-shot, so each failure arms at most one pending try; starting it again replaces the
    // pending one.
    m_retry->setSingleShot(true);
    connect(m_retry, &QTimer::timeout, this, &Uploader::attempt);
    // The link is made here, not in the constructor, so that its database connection belongs to
    // the thread start() runs on; QSqlDatabase may only be used by the thread that made it.
    m_link = std::make_unique<ServerLink>(m_settings, m_timing.connectTimeoutS, m_timing.statementTimeoutMs);
    // Run before the first attempt() so that the files picked up here go out in that same try.
    queueMissed();
    attempt();
}

void Uploader::queueMissed()
{
    Outbox outbox(m_outboxPath);
    const qint64 since = outbox.createdAt();
    if (since < 0)
        return; // told by the first try
    // Only what was saved since the outbox exists, that is with a server
    // set: the records from before were never meant for it.
    const QSet<QString> known = outbox.knownKeys();
    const QDir folder = QFileInfo(m_outboxPath).absoluteDir();
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("*.kv2")}, QDir::Files, QDir::Unsorted);
    int queued = 0;
    for (const QFileInfo &info : files) {
        // Whatever the server would refuse for its size is never queued. Here since is compared
        // with the file's time in milliseconds since the epoch.
        if (info.lastModified().toMSecsSinceEpoch() < since || info.size() > kServerRecordLimit)
            continue;
        QFile f(info.absoluteFilePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = f.readAll();
        // A file the outbox already knows, by its content key, is not queued a second time, even
        // under another name.
        if (f.error() != QFileDevice::NoError || known.contains(recordKey(bytes)))
            continue;
        QString error;
        if (outbox.add(info.absoluteFilePath(), bytes, &error))
            ++queued;
        else
            qCDebug(lcFleet) << "upload: missed record still not queued" << info.fileName() << error;
    }
    qCDebug(lcFleet) << "upload:" << queued << "record(s) saved but not queued, queued now";
}

void Uploader::nudge()
{
    // m_link is null before start() and after shutdown(), so a nudge arriving outside that window
    // does nothing.
    if (m_link && !m_stopping)
        attempt();
}

void Uploader::shutdown()
{
    m_stopping = true;
    if (m_retry)
        m_retry->stop();
    // Drops the server connection on this thread, the one that made it.
    m_link.reset();
}

void Uploader::retryLater()
{
    // The current delay is used now and the doubled one is kept for the next failure, so the first
    // retry waits firstRetryMs.
    m_retry->start(m_delay);
    qCDebug(lcFleet) << "upload: next try in" << m_delay << "ms";
    m_delay = nextRetryDelay(m_delay, m_timing.maxRetryMs);
}

void Uploader::failed(int waiting)
{
    UploadState state;
    state.waiting = waiting;
    state.problem = m_link->problem();
    state.error = m_link->error();
    state.contacted = m_contacted;
    // Uses a fresh Outbox because failed() can be reached without one open. The refused count
    // stays current even when the server is unreachable.
    state.refused = Outbox(m_outboxPath).refusedCount(&state.refusedReason);
    // A connection that failed in any way is made anew next time.
    m_link->close();
    emit stateChanged(state);
    retryLater();
}

void Uploader::queueFailed(const QString &error)
{
    qCDebug(lcFleet) << "upload: outbox unusable:" << error;
    UploadState state;
    // -1 is UploadState's mark for an outbox that cannot be read.
    state.waiting = -1;
    state.problem = ServerProblem::Queue;
    state.error = error;
    state.contacted = m_contacted;
    emit stateChanged(state);
    retryLater();
}

bool Uploader::sendBatch(Outbox &outbox, const QVector<OutboxEntry> &entries, int waiting, bool *sent)
{
    QVector<ServerUpload> uploads;
    QStringList keys;
    for (const OutboxEntry &e : entries) {
        ServerUpload u;
        QString error;
        if (recordKey(e.bytes) != e.sha256) {
            // Changed since it was queued (a damaged disk): never sent under
            // a key it does not have; kept, counted, put behind the others.
            qCDebug(lcFleet) << "upload: queued bytes do not match their key" << e.file;
            // Left out of keys, so insert() never sees it and markSent() never marks it.
            outbox.noteFailure({e.sha256}, tr("le contenu en attente ne correspond plus à sa clé"));
            continue;
        }
        if (!ServerUpload::fromBytes(QFileInfo(e.file).fileName(), e.bytes, m_basis, &u, &error, true)) {
            // Not a record: the server would refuse it as well.
            qCDebug(lcFleet) << "upload: unreadable queued record" << e.file << error;
            // Marked refused so that it no longer takes a place in every later batch.
            if (!outbox.markRefused(e.sha256, error)) {
                queueFailed(outbox.lastError());
                return false;
            }
            continue;
        }
        keys << u.sha256;
        uploads << std::move(u);
    }
    *sent = !uploads.isEmpty();
    if (uploads.isEmpty())
        return true;
    int added = 0;
    QHash<QString, QString> refused;
    // With refused passed in, a record the server refuses for its content does not fail the batch;
    // a false here means nothing was committed, so every key in the batch is noted as failed.
    if (!m_link->insert(uploads, &added, &refused)) {
        outbox.noteFailure(keys, m_link->error());
        failed(waiting);
        return false;
    }
    for (auto it = refused.cbegin(); it != refused.cend(); ++it) {
        // Only the keys the server kept are marked sent below.
        keys.removeAll(it.key());
        if (!outbox.markRefused(it.key(), it.value())) {
            queueFailed(outbox.lastError());
            return false;
        }
    }
    // Sent but not marked: they go again, harmlessly, after a pause.
    if (!outbox.markSent(keys)) {
        // The server has already committed these rows. They stay waiting and are sent again later,
        // where insert() leaves existing keys as they are.
        queueFailed(outbox.lastError());
        return false;
    }
    qCDebug(lcFleet) << "upload:" << keys.size() << "sent," << added << "new on the server," << refused.size()
                     << "refused";
    return true;
}

void Uploader::attempt()
{
    if (m_stopping)
        return;
    // A nudge or a chained batch cancels any pending retry, so two tries never follow each other
    // on one failure.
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
    bool sent = false;
    if (!sendBatch(outbox, entries, waiting, &sent))
        return;
    const int before = waiting;
    waiting = outbox.waitingCount();
    UploadState state;
    state.waiting = waiting;
    state.contacted = true;
    state.refused = outbox.refusedCount(&state.refusedReason);
    // The batch changed nothing: for example, every entry had bytes that no longer match their
    // key. Going on at once would loop on the same rows, so the delay grows instead.
    if (!entries.isEmpty() && waiting >= before) {
        // A record in the queue cannot be sent as it is: say so, and look
        // again later, each time later, rather than at once for ever.
        state.problem = ServerProblem::Other;
        state.error = tr("un enregistrement en attente est illisible");
        emit stateChanged(state);
        return retryLater();
    }
    // A try that moved the queue resets the backoff.
    m_delay = m_timing.firstRetryMs;
    emit stateChanged(state);
    // The rest in another turn of the event loop, where shutdown() can come in.
    if (sent && waiting > 0)
        QTimer::singleShot(0, this, &Uploader::attempt);
}

UploadService::UploadService(const ServerSettings &settings, const QString &outboxPath, RatioBasis basis,
    const Uploader::Timing &timing, QObject *parent)
    : QObject(parent)
    , m_outboxPath(outboxPath)
    , m_unverifiedLink(settings.isUsable() && !settings.verifiesServer())
{
    // UploadState crosses threads through a queued signal, so it must be registered.
    qRegisterMetaType<UploadState>();
    {
        Outbox outbox(outboxPath);
        m_state.waiting = outbox.waitingCount();
        if (m_state.waiting < 0)
            m_queueError = outbox.lastError();
        // Clamped to 0 because a failed count reads below zero.
        m_state.refused = std::max(0, outbox.refusedCount(&m_state.refusedReason));
    }
    if (!settings.problem.isEmpty()) {
        // Nothing to try with: told once, the records stay queued.
        m_state.problem = ServerProblem::Settings;
        m_state.error = settings.problem;
        // No worker is made. add() still queues records, and the destructor has nothing to stop.
        return;
    }
    m_worker = new Uploader(settings, outboxPath, basis, timing);
    m_worker->moveToThread(&m_thread);
    // The worker is deleted through its own thread's event loop as that thread finishes.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &Uploader::stateChanged, this, &UploadService::setState);
    m_thread.setObjectName(QStringLiteral("kvx2upload"));
    m_thread.start();
    // Queued so that start() runs on m_thread, after moveToThread().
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
    const qint64 size = QFileInfo(file).size();
    // Only the latest add() can leave the size notice in the status text.
    m_tooLarge.clear();
    bool added = false;
    if (size > kServerRecordLimit) {
        // The server would refuse it: never queued, and said so.
        m_tooLarge = tr("Enregistrement trop gros pour le serveur (%1 Mo, 8 Mo au plus) : il n'est pas envoyé")
                         .arg(QLocale().toString(double(size) / (1024 * 1024), 'f', 1));
        m_queueError.clear();
        if (error)
            *error = m_tooLarge;
    } else {
        added = outbox.add(file, error);
        // The caller's error text is preferred; without an error pointer, the outbox's own message
        // is used.
        m_queueError = added ? QString() : (error ? *error : outbox.lastError());
    }
    refresh(outbox);
    if (m_worker && added)
        QMetaObject::invokeMethod(m_worker, &Uploader::nudge, Qt::QueuedConnection);
    return added;
}

void UploadService::refresh(Outbox &outbox)
{
    UploadState state = m_state;
    const int waiting = outbox.waitingCount();
    // When the count fails, the last known number is kept rather than shown as -1.
    if (waiting >= 0)
        state.waiting = waiting;
    setState(state);
}

void UploadService::setState(const UploadState &state)
{
    // Called both by refresh() on this thread and by the worker's queued signal; whichever comes
    // last wins.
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
    if (!m_tooLarge.isEmpty())
        parts << m_tooLarge;
    if (m_state.waiting > 0)
        parts << tr("%1 enregistrement(s) en attente d'envoi").arg(m_state.waiting);
    if (m_state.refused > 0)
        parts << tr("%1 enregistrement(s) refusé(s) par le serveur, non renvoyé(s) (%2)")
                     .arg(m_state.refused)
                     .arg(m_state.refusedReason);
    const QString problem = ServerLink::problemText(m_state.problem, m_state.error);
    if (!problem.isEmpty())
        parts << problem;
    if (m_unverifiedLink)
        parts << tr("Serveur : liaison non vérifiée");
    // Parts come in a fixed order: notice, queue error, size notice, waiting count, refused count,
    // server problem, unverified link. With none of them, the text is empty.
    return parts.join(QStringLiteral(" – "));
}
