/*
 * Fills a new test's nameplate from the newest earlier test of the same substation and transformer
 * pair: first from a directory of this laptop's records, then from the fleet server. loadFolder
 * builds the directory on a worker thread, and records saved before it arrives are added again on
 * top of it. reset and lookUp each bump a generation counter. A late server answer is checked
 * against that counter and against the pair on the form. take() lets a later test replace the one
 * already taken.
 */
#include "nameplatelookup.h"

#include "common/background.h"
#include "fleet/serverlink.h"
#include "fleet/serverthreads.h"
#include "history/recordindex.h"
#include "infoform.h"
#include "logging.h"

#include <QDateTime>
#include <QThreadPool>

ServerNameplate askServerForNameplate(const ServerSettings &server, const TransformerKey &key)
{
    ServerNameplate answer;
    ServerLink link(server, 5, 15000);
    QVector<ServerRow> rows;
    if (!link.transformerHistory(key.poste, key.transfo, 1, &rows)) {
        answer.problem = link.problemText();
        return answer;
    }
    // A successful call with no rows leaves found false and problem empty, so askServer neither
    // fills nor logs.
    if (!rows.isEmpty()) {
        answer.found = true;
        answer.summary = rows.first().summary;
        answer.date = rows.first().date;
    }
    return answer;
}

NameplateLookup::NameplateLookup(InfoForm &form, QObject *parent)
    : QObject(parent)
    , m_form(form)
{ }

void NameplateLookup::loadFolder(const QString &folder)
{
    // A listing costs a few hundred milliseconds on 20,000 records, far more
    // when the index must be made: never on the window's thread.
    runInBackground<TransformerDirectory>(
        QThreadPool::globalInstance(), this,
        [folder] { return TransformerDirectory::fromRecords(RecordIndex(folder).refresh()); },
        [this](const TransformerDirectory &directory) {
            m_directory = directory;
            // The listing replaces m_directory wholesale, dropping what recordSaved added before
            // it came; those saves are added back here on top.
            for (const TransformerTest &saved : qAsConst(m_savedMeanwhile))
                m_directory.add(saved.path, saved.summary, saved.modified);
            m_savedMeanwhile.clear();
            m_ready = true;
            qCDebug(lcApp) << "nameplates: tests of" << m_directory.size() << "records known";
            emit ready();
            // A pair looked up before the listing came has its answer now.
            if (m_looked)
                takeLocal();
        });
}

void NameplateLookup::recordSaved(const QString &path, const RecordData &record)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    m_directory.add(path, record, now);
    // After the listing the directory alone holds the save; before it, the copy kept here survives
    // the replacement.
    if (!m_ready)
        m_savedMeanwhile.append(TransformerTest {path, record, now, QDate()});
}

void NameplateLookup::reset()
{
    m_form.resetEdits();
    ++m_generation;
    m_key = m_form.transformer();
    m_taken = false;
    m_takenDate = QDate();
    m_looked = false;
}

void NameplateLookup::lookUp()
{
    const TransformerKey key = m_form.transformer();
    // Leaving the field with the same pair as the last lookup or reset does nothing: no refill, no
    // second server question.
    if (key == m_key)
        return;
    m_key = key;
    ++m_generation;
    m_taken = false;
    m_takenDate = QDate();
    // Both parts are needed; a half-typed pair clears m_looked, so a listing arriving later takes
    // nothing for it.
    m_looked = !key.poste.isEmpty() && !key.transfo.isEmpty();
    if (!m_looked)
        return;
    takeLocal();
    askServer();
}

void NameplateLookup::takeLocal()
{
    if (const TransformerTest *test = m_directory.newest(m_key))
        take(test->summary, test->date);
}

void NameplateLookup::askServer()
{
    if (!m_server)
        return;
    // Generation and key are copied now and compared when the answer returns on this object's
    // thread.
    const quint64 generation = m_generation;
    const TransformerKey key = m_key;
    const ServerAsk ask = m_server;
    runOnServerThread<ServerNameplate>(
        this, [ask, key] { return ask(key); },
        [this, generation, key](const ServerNameplate &answer) {
            // Another pair typed, or another record shown: it was about the former.
            if (generation != m_generation || m_form.transformer() != key)
                return;
            if (!answer.problem.isEmpty())
                qCDebug(lcApp) << "nameplates: the server was not asked:" << answer.problem;
            else if (answer.found)
                take(answer.summary, answer.date);
        });
}

void NameplateLookup::take(const RecordData &test, const QDate &date)
{
    // The later test wins; on the same date what was taken stays.
    if (m_taken && !(date.isValid() && (!m_takenDate.isValid() || date > m_takenDate)))
        return;
    m_taken = true;
    m_takenDate = date;
    // filled is emitted only when at least one field changed, so fully edited nameplates leave the
    // status bar silent.
    if (m_form.fillNameplate(test) > 0)
        emit filled(test.date);
}
