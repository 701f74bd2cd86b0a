#pragma once

#include "history/transformerdirectory.h"
#include "records/recordcolumns.h"
#include "records/recorddata.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>

class InfoForm;
struct ServerSettings;

/// The newest test of a transformer on the fleet's server, as its row lists
/// it (identification and nameplate values).
struct ServerNameplate
{
    bool found = false;
    RecordData summary;
    QDate date; ///< invalid when the record's date is not one
    /// Why the server could not be asked; empty when it was.
    QString problem;
};

/// Asks the server for key's newest test; waits for it, so it runs on
/// serverThreads().
ServerNameplate askServerForNameplate(const ServerSettings &server, const TransformerKey &key);

/// A new test's nameplate taken from the transformer's last one. When the
/// technician leaves the transformer number, the newest test of the
/// substation and number typed (this laptop's records, then the fleet's
/// server) fills the nameplate fields the technician has not edited since
/// the form was last reset (InfoForm::fillNameplate()).
///
/// This laptop's tests are a TransformerDirectory: built from a listing of
/// the records folder on a worker thread, told of each record saved since;
/// a lookup is then a hash find. The server is asked on its own threads:
/// its answer is taken when its test is later than the laptop's, and
/// dropped when the pair typed changed or the form was reset meanwhile. A
/// server that cannot be reached leaves the laptop's answer, with a debug
/// line.
class NameplateLookup : public QObject
{
    Q_OBJECT

public:
    using ServerAsk = std::function<ServerNameplate(const TransformerKey &)>;

    explicit NameplateLookup(InfoForm &form, QObject *parent = nullptr);

    /// How the server is asked (on serverThreads()); none: this laptop only.
    void setServer(ServerAsk ask) { m_server = std::move(ask); }
    /// Lists folder's records on a worker thread into the directory; ready()
    /// when they are in.
    void loadFolder(const QString &folder);
    bool isReady() const { return m_ready; }
    const TransformerDirectory &directory() const { return m_directory; }

    /// A record was written to path.
    void recordSaved(const QString &path, const RecordData &record);
    /// The form was emptied or shows a record: no field is edited any more,
    /// the answers to earlier lookups are dropped, and the pair shown is not
    /// looked up until it changes.
    void reset();
    /// The technician left the transformer number: looks the pair up when it
    /// changed since the last lookup.
    void lookUp();

signals:
    /// The nameplate fields were filled from the test of recordDate (as the
    /// record holds it).
    void filled(const QString &recordDate);
    /// The folder's records are in the directory.
    void ready();

private:
    /// Fills the form from test when it is later than what was taken.
    void take(const RecordData &test, const QDate &date);
    void takeLocal();
    void askServer();

    InfoForm &m_form;
    ServerAsk m_server;
    TransformerDirectory m_directory;
    bool m_ready = false;
    /// The records saved before the listing came: newer than it.
    QVector<TransformerTest> m_savedMeanwhile;
    /// Counts the resets and lookups: an answer to an earlier one is dropped.
    quint64 m_generation = 0;
    /// The pair last looked up, or shown at the last reset.
    TransformerKey m_key;
    /// The date of the test the fields were last taken from; whether any was.
    QDate m_takenDate;
    bool m_taken = false;
    /// The technician's pair was looked up since the last reset.
    bool m_looked = false;
};
