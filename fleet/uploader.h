#pragma once

#include "analysis/ratioanalysis.h"
#include "config/serversettings.h"
#include "serverlink.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QThread>

#include <memory>

class Outbox;
struct OutboxEntry;
class QTimer;

/// Where the records on their way to the server stand.
struct UploadState
{
    int waiting = 0; ///< records not on the server yet; -1 when the queue cannot be read
    ServerProblem problem = ServerProblem::None; ///< why the last try failed
    QString error; ///< its details
    bool contacted = false; ///< the server has answered since the program started
    int refused = 0; ///< records the server refused for what they hold, never sent again
    QString refusedReason; ///< the latest refusal's reason
};
Q_DECLARE_METATYPE(UploadState)

/// The delay after delayMs before the next try: twice as long, never past maxMs.
int nextRetryDelay(int delayMs, int maxMs);

/// Sends the outbox to the server, on its own thread with its own
/// connections (one to the index, one to the server). Each try sends the
/// waiting records in small batches, one transaction each, and marks them
/// sent once the server has committed them; a record the server refuses for
/// what it holds is set aside with its reason and the others go on. A failed
/// try is retried after a delay that doubles up to a cap, and at once when a
/// record is added. At start, the records saved beside the outbox since it
/// was made that it does not know are queued (a queueing that failed at
/// save time, a damaged outbox set aside).
class Uploader : public QObject
{
    Q_OBJECT

public:
    struct Timing
    {
        int firstRetryMs = 2000;
        int maxRetryMs = 5 * 60 * 1000;
        int batch = 20;
        int connectTimeoutS = 10;
        int statementTimeoutMs = 60000;
    };

    /// outboxPath: the Outbox's file.
    Uploader(const ServerSettings &settings, const QString &outboxPath, RatioBasis basis, const Timing &timing);
    ~Uploader() override;

public slots:
    /// The first contact: connects (applying the migrations) and sends
    /// what waits.
    void start();
    /// Something was added: try now.
    void nudge();
    /// Closes the connections; nothing more is tried.
    void shutdown();

signals:
    void stateChanged(const UploadState &state);

private:
    void attempt();
    /// Sends one batch: the refused set aside, the others marked sent. False
    /// when the server or the outbox failed (already told).
    bool sendBatch(Outbox &outbox, const QVector<OutboxEntry> &entries, int waiting, bool *sent);
    void queueMissed();
    void retryLater();
    void failed(int waiting);
    /// The outbox itself failed: told, tried again after the next delay.
    void queueFailed(const QString &error);

    ServerSettings m_settings;
    QString m_outboxPath;
    RatioBasis m_basis;
    Timing m_timing;
    std::unique_ptr<ServerLink> m_link;
    QTimer *m_retry = nullptr;
    int m_delay = 0;
    bool m_stopping = false;
    bool m_contacted = false;
};

/// The window's side of the uploads: queues each saved record in the outbox
/// (quickly, on the calling thread, never waiting on the network) and runs
/// the Uploader on a thread of its own.
class UploadService : public QObject
{
    Q_OBJECT

public:
    /// outboxPath: the Outbox's file (Outbox::prepare() done).
    UploadService(const ServerSettings &settings, const QString &outboxPath, RatioBasis basis,
        const Uploader::Timing &timing = Uploader::Timing(), QObject *parent = nullptr);
    ~UploadService() override;

    /// Queues the record just saved to file and wakes the uploader. False,
    /// error set, when it could not be queued (the file itself is saved),
    /// or when it is larger than the server takes (kServerRecordLimit): then
    /// it is never sent, and the status text says so.
    bool add(const QString &file, QString *error);
    UploadState state() const { return m_state; }
    /// What Outbox::prepare() had to say at start, shown until the program ends.
    void setNotice(const QString &notice);
    /// For the status bar: how many records wait and what stops them
    /// ("3 enregistrement(s) en attente d'envoi – Serveur injoignable"),
    /// and that the link is not verified while a TLS mode that does not
    /// check the server is written; empty when all are sent and the
    /// server answers over a verified link.
    QString statusText() const;

signals:
    void stateChanged();

private:
    void setState(const UploadState &state);
    void refresh(Outbox &outbox);

    QString m_outboxPath;
    QThread m_thread;
    Uploader *m_worker = nullptr;
    UploadState m_state;
    QString m_queueError;
    QString m_tooLarge;
    QString m_notice;
    /// The written TLS mode does not check the server.
    bool m_unverifiedLink = false;
};
