// The fleet's record server through the real window, on a private
// PostgreSQL cluster (tools/pgcluster.sh): a record saved while the server is
// down arrives once it is back; a refused password and an unreachable host
// are told in the status bar and never stop the save; another laptop (a copy
// of this program in a folder of its own) saves a test that "Comparer" and
// the server's history find here; a server held up never freezes the window.

#include "app/mainwindow.h"
#include "fleet/outbox.h"
#include "fleet/serverlink.h"
#include "fleet/uploader.h"
#include "history/historydialog.h"
#include "history/recordgenerator.h"
#include "history/recordindex.h"
#include "records/recordfile.h"
#include "support/pgbase.h"
#include "support/scriptedservices.h"
#include "support/simulator.h"
#include "support/testfiles.h"

#include <QtTest>
#include <QtWidgets>

namespace {

// Drives the real MainWindow against a private PostgreSQL cluster and checks how saved records
// reach the server's kvx2.records table. Each test rewrites config.xml through useServer and saves
// records through saveThrough with scripted file answers. It then polls the status bar labels, the
// uploader's state and the server's row count. init empties Data/ and the table; cleanup restarts
// a stopped cluster and puts back the right passwords and the default config. The same binary also
// plays the other laptop: main runs otherLaptop when its first argument is kOtherLaptop, while
// ServerGate stalls chosen server statements and GapMeter measures GUI-thread pauses meanwhile.
const char kOtherLaptop[] = "--other-laptop";
const QString kDatabase = QStringLiteral("kvx2_window");

/// A substation name that would break SQL built by pasting texts together.
QString etang()
{
    return QStringLiteral("Poste \"L'Étang\"'); DROP TABLE kvx2.records; --");
}

/// config.xml: the built-in one with a server section.
bool useServer(const QString &configFile, const PgCluster &cluster, const char *user, const char *laptop, int port = 0)
{
    // The built-in config comes from the resources; if it cannot be read, no config is written and
    // the caller's QVERIFY fails.
    QFile in(QStringLiteral(":/file/config/config.xml"));
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray xml = in.readAll();
    // The closing root tag is put back after the element, so the server section becomes the root's
    // last child. A port of 0 means the cluster's own port; a non-zero one lets the
    // unreachable-host row point at a closed port.
    const QByteArray section = QStringLiteral("<serveur hote=\"%1\" port=\"%2\" base=\"%3\" utilisateur=\"%4\" "
                                              "sslmode=\"disable\" portable=\"%5\"/>\n</KelvorantumConf>")
                                   .arg(cluster.host())
                                   .arg(port ? port : cluster.port())
                                   .arg(kDatabase, QLatin1String(user), QLatin1String(laptop))
                                   .toUtf8();
    // If the closing tag were not found, the file would be written without a server section and
    // the window would come up with no uploader.
    xml.replace("</KelvorantumConf>", section);
    QFile::remove(configFile);
    return writeBytes(configFile, xml);
}

/// Shows r as if opened, then saves it into Data/ as name; the path saved.
QString saveThrough(MainWindow &w, ScriptedUiServices &ui, const RecordData &r, const QString &name)
{
    // The temporary folder and its source.kv2 are removed when this returns, so only the copy
    // saved into Data/ remains.
    QTemporaryDir source;
    const QString opened = source.filePath(QStringLiteral("source.kv2"));
    if (!writeRecordFile(opened, r, nullptr))
        return QString();
    w.openRecord(opened);
    const QString path = dataDir() + QLatin1Char('/') + name;
    // save() asks for a file name through the scripted UI services; this queued answer is the
    // Data/ path it receives. An empty return means the save failed.
    ui.fileAnswers.enqueue(path);
    return w.save();
}

RecordData etangRecord(const char *date, const char *ratio)
{
    // Every call gives the same substation and transformer T1, so two calls make two tests of one
    // transformer that differ only in date and ratio. Comparer can then pair them.
    RecordData r = generatedRecord(3, 50);
    r.poste = etang();
    r.numTransfo = QStringLiteral("T1");
    r.date = QLatin1String(date);
    // All three ratios take the same text. With 48.70 first and 48.72 later, the later test's
    // evolution on L1 starts with '+'.
    for (int i = 0; i < 3; ++i)
        r.ratios[size_t(i)] = QLatin1String(ratio);
    return r;
}

QStringList statusTexts(MainWindow &w)
{
    QStringList texts;
    // findChildren also reaches labels nested below the status bar, so both the waiting count and
    // the server text are collected.
    for (const QLabel *l : w.statusBar()->findChildren<QLabel *>())
        texts << l->text();
    return texts;
}

// Matching is by substring, so "1 enregistrement(s)" also matches the full waiting message.
bool statusShows(MainWindow &w, const QString &text)
{
    for (const QString &t : statusTexts(w))
        if (t.contains(text))
            return true;
    return false;
}

/// Holds up the server's answers to the statements whose text (Qt's driver
/// writes the values into it: EXECUTE stmt ('%2024%', 500)) holds a pattern,
/// for as long as the test wants: a row-level policy on the records waits
/// for an advisory lock this test's own connection holds. Test-only: set on
/// the test base as the superuser, dropped at the end.
class ServerGate
{
public:
    // Keeps only a reference: the cluster must outlive the gate.
    explicit ServerGate(const PgCluster &cluster)
        : m_cluster(cluster)
    { }
    // Releases first so held statements finish, then removes the policy, turns row-level security
    // off and empties the pattern table, leaving kvx2.records as it was.
    ~ServerGate()
    {
        release();
        m_cluster.run(kDatabase,
            QStringLiteral("DROP POLICY IF EXISTS gate ON kvx2.records; "
                           "ALTER TABLE kvx2.records DISABLE ROW LEVEL SECURITY; DELETE FROM public.kvx2_gate"));
        {
            // The handle lives in its own block so it is gone before removeDatabase, which Qt
            // warns about while a connection is still in use.
            QSqlDatabase db = QSqlDatabase::database(name(), false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name());
    }
    bool set()
    {
        // The gate's own superuser connection is the session that later holds the exclusive
        // advisory lock in hold().
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name());
        db.setHostName(m_cluster.host());
        db.setPort(m_cluster.port());
        db.setDatabaseName(kDatabase);
        db.setUserName(m_cluster.superuser());
        db.setPassword(m_cluster.password());
        db.setConnectOptions(QStringLiteral("sslmode=disable"));
        // The function checks the statement's text against every stored pattern. On a match it
        // takes and drops a shared lock on 4242, which waits while the gate's session holds that
        // lock exclusively. The USING clause gates reads of records, and WITH CHECK (true) leaves
        // writes alone.
        return db.open()
            && m_cluster.run(kDatabase,
                QStringLiteral(
                    "CREATE TABLE IF NOT EXISTS public.kvx2_gate (pattern text NOT NULL); "
                    "GRANT SELECT ON public.kvx2_gate TO PUBLIC; DELETE FROM public.kvx2_gate; "
                    "CREATE OR REPLACE FUNCTION public.kvx2_gate() RETURNS boolean LANGUAGE plpgsql AS $$ BEGIN "
                    "IF EXISTS (SELECT FROM public.kvx2_gate WHERE strpos(current_query(), pattern) > 0) THEN "
                    "PERFORM pg_advisory_lock_shared(4242); PERFORM pg_advisory_unlock_shared(4242); END IF; "
                    "RETURN true; END $$; DROP POLICY IF EXISTS gate ON kvx2.records; "
                    "CREATE POLICY gate ON kvx2.records USING (public.kvx2_gate()) WITH CHECK (true); "
                    "ALTER TABLE kvx2.records ENABLE ROW LEVEL SECURITY"));
    }
    /// Holds up the statements holding pattern until release().
    bool hold(const QString &pattern)
    {
        // The pattern is stored before the lock is taken. The lock is session-level, so it stays
        // held after exec returns until release(). For example, "'%2024%'" matches the search with
        // that literal, and "(17)" matches a fetch of id 17.
        QSqlQuery q(QSqlDatabase::database(name(), false));
        q.prepare(QStringLiteral("INSERT INTO public.kvx2_gate VALUES (?)"));
        q.addBindValue(pattern);
        return q.exec() && q.exec(QStringLiteral("SELECT pg_advisory_lock(4242)"));
    }
    void release()
    {
        QSqlQuery q(QSqlDatabase::database(name(), false));
        // Unlocking lets every waiting statement go on; the patterns are then deleted so later
        // statements pass straight through.
        if (q.exec(QStringLiteral("SELECT pg_advisory_unlock_all()")))
            q.exec(QStringLiteral("DELETE FROM public.kvx2_gate"));
    }
    /// How many statements wait at the gate.
    int waiting() const
    {
        // Counts backends waiting on an advisory lock, read over a separate cluster connection so
        // it never waits itself.
        return m_cluster
            .exec(kDatabase, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'advisory'"))
            .toInt();
    }

private:
    static constexpr const char *kName = "gate";
    static QString name() { return QLatin1String(kName); }
    const PgCluster &m_cluster;
};

/// The longest pause of the GUI thread's event loop while it lives, ms.
class GapMeter
{
public:
    // A 10 ms timer on the GUI thread records, at each timeout, the time since the previous one. A
    // stall of 800 ms in the event loop therefore shows as a gap near 800 ms instead of the usual
    // 10 ms.
    GapMeter()
    {
        m_clock.start();
        m_tick.setInterval(10);
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_clock.elapsed() - m_last);
            m_last = m_clock.elapsed();
        });
        m_tick.start();
    }
    // The gap still open since the last tick also counts, so a stall that is still under way when
    // read is reported.
    qint64 longest() const { return std::max(m_longest, m_clock.elapsed() - m_last); }

private:
    QElapsedTimer m_clock;
    QTimer m_tick;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// Reads the display text of column col for every model row; gives an empty list when there are no
// rows.
QStringList column(QTableView *table, int col)
{
    QStringList texts;
    for (int r = 0; r < table->model()->rowCount(); ++r)
        texts << table->model()->index(r, col).data().toString();
    return texts;
}

/// The other laptop: saves the first test of the transformer and waits until
/// the server has it.
int otherLaptop()
{
    setExtraPorts({});
    ScriptedUiServices ui;
    // Runs from the copied folder, so the window reads that folder's config.xml and saves into its
    // Data/.
    MainWindow w(nullptr, &ui);
    if (!w.uploads()) {
        fprintf(stderr, "other laptop: no server in config.xml\n");
        return 1;
    }
    if (saveThrough(w, ui, etangRecord("01/03/2024", "48.70"), QStringLiteral("etang_a.kv2")).isEmpty()) {
        fprintf(stderr, "other laptop: not saved: %s\n", qPrintable(ui.shown.join(QLatin1Char('\n'))));
        return 1;
    }
    // The parent test takes exit code 0 as "saved and uploaded". It waits up to 30 s for nothing
    // to be left waiting.
    if (!QTest::qWaitFor([&w] { return w.uploads()->state().waiting == 0; }, 30000)) {
        fprintf(stderr, "other laptop: not sent: %s\n", qPrintable(w.uploads()->statusText()));
        return 1;
    }
    return 0;
}

} // namespace

class TestFleetWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void savedWhileServerDownArrivesOnce();
    void refusedShownInHistory();
    void serverProblemsTold_data();
    void serverProblemsTold();
    void otherLaptopsRecordComparedAndListed();
    void slowServerNeverFreezesTheWindow();

private:
    // where is pasted right after the table name, so it must be empty or start with WHERE.
    int serverCount(const QString &where = QString())
    {
        return m_cluster.exec(kDatabase, QStringLiteral("SELECT count(*) FROM kvx2.records ") + where).toInt();
    }

    PgCluster m_cluster;
    // Holds the pgpass file the cluster's passwords are written to.
    QTemporaryDir m_dir;
};

void TestFleetWindow::initTestCase()
{
    // Without a usable cluster, every test in the suite is skipped.
    if (!m_cluster.skipReason().isEmpty())
        QSKIP(qPrintable(m_cluster.skipReason()));
    // Windows are built and destroyed inside each test; without this, closing the last one would
    // end the application under the test runner.
    QApplication::setQuitOnLastWindowClosed(false);
    setExtraPorts({});
    QVERIFY(m_cluster.usePasswords(m_dir.filePath(QStringLiteral("pgpass")), m_cluster.rightPasswords()));
    QCOMPARE(readyDatabase(m_cluster, kDatabase), kDatabase);
}

void TestFleetWindow::init()
{
    // Each test starts with an empty Data/ and an empty server table, so the counts it checks
    // start at zero.
    QDir(dataDir()).removeRecursively();
    QVERIFY(QDir().mkpath(dataDir()));
    QVERIFY(m_cluster.run(kDatabase, QStringLiteral("DELETE FROM kvx2.records")));
}

void TestFleetWindow::cleanup()
{
    // A test that stopped the server and failed before starting it again would otherwise leave it
    // down for the next tests.
    if (!m_cluster.exec(QStringLiteral("postgres"), QStringLiteral("SELECT 1")).isValid())
        QVERIFY(m_cluster.start());
    // serverProblemsTold writes wrong or missing passwords; they are put back here.
    QVERIFY(m_cluster.usePasswords(m_dir.filePath(QStringLiteral("pgpass")), m_cluster.rightPasswords()));
    restoreDefaultConfig();
}

void TestFleetWindow::savedWhileServerDownArrivesOnce()
{
    QVERIFY(useServer(configPath(), m_cluster, "tech1", "portable-B"));
    // Stopped before the window is built, so the first contact already fails.
    QVERIFY(m_cluster.stop());
    QString path;
    {
        ScriptedUiServices ui;
        MainWindow w(nullptr, &ui);
        QVERIFY(w.uploads());
        RecordData r = generatedRecord(5, 200);
        r.poste = QStringLiteral("Poste Panne");
        QElapsedTimer saving;
        saving.start();
        path = saveThrough(w, ui, r, QStringLiteral("panne.kv2"));
        QVERIFY(!path.isEmpty());
        // The save never waits on the network.
        QVERIFY2(saving.elapsed() < 3000, qPrintable(QString::number(saving.elapsed())));
        RecordData back;
        QVERIFY(readRecordFile(path, &back, nullptr));
        QCOMPARE(back.poste, r.poste);
        // The record is queued at save time, before any network attempt.
        QVERIFY(statusShows(w, QStringLiteral("1 enregistrement(s) en attente d'envoi")));
        QTRY_VERIFY_WITH_TIMEOUT(statusShows(w, QStringLiteral("Serveur injoignable")), 20000);
        QVERIFY(statusShows(w, QStringLiteral("1 enregistrement(s) en attente d'envoi")));

        // The history marks it waiting.
        ui.dialogAnswers.enqueue([](QDialog *d) {
            QTableView *table = child<QTableView>(d, "recordTable");
            QVERIFY(!table->isColumnHidden(HistoryDialog::Sent));
            QCOMPARE(column(table, HistoryDialog::Sent), QStringList {QStringLiteral("En attente")});
        });
        child<QAction>(&w, "actionHistorique")->trigger();

        // The uploader must retry by itself once the server is back, within 40 s.
        QVERIFY(m_cluster.start());
        QTRY_COMPARE_WITH_TIMEOUT(w.uploads()->state().waiting, 0, 40000);
        // The test cluster has no TLS: only the unverified link is left to say.
        QTRY_VERIFY(!statusShows(w, QStringLiteral("attente"))
            && w.uploads()->statusText() == QStringLiteral("Serveur : liaison non vérifiée")
            && statusShows(w, QStringLiteral("Serveur : liaison non vérifiée")));
        ui.dialogAnswers.enqueue([](QDialog *d) {
            QCOMPARE(column(child<QTableView>(d, "recordTable"), HistoryDialog::Sent),
                QStringList {QStringLiteral("Envoyé")});
        });
        child<QAction>(&w, "actionHistorique")->trigger();
        for (const QString &s : qAsConst(ui.shown))
            QVERIFY2(!s.startsWith(QLatin1String("critical")), qPrintable(s));
    }
    // The server row must carry the key of the saved file's bytes, this laptop's name and the file
    // name.
    const QString key = recordKey(readAll(path));
    QCOMPARE(serverCount(), 1);
    QCOMPARE(serverCount(
                 QStringLiteral("WHERE sha256 = '%1' AND laptop = 'portable-B' AND file_name = 'panne.kv2'").arg(key)),
        1);
    // Started again: nothing is sent twice.
    {
        // A new window on the same Data/: once it has contacted the server, nothing is waiting, so
        // the outbox kept the sent mark.
        ScriptedUiServices ui;
        MainWindow w(nullptr, &ui);
        QTRY_VERIFY_WITH_TIMEOUT(w.uploads()->state().contacted, 20000);
        QCOMPARE(w.uploads()->state().waiting, 0);
    }
    QCOMPARE(serverCount(), 1);
}

void TestFleetWindow::refusedShownInHistory()
{
    QVERIFY(useServer(configPath(), m_cluster, "tech1", "portable-B"));
    // With the server down, the record stays waiting and nothing can send it before it is marked
    // refused below.
    QVERIFY(m_cluster.stop());
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    QVERIFY(w.uploads());
    const QString path = saveThrough(w, ui, generatedRecord(6, 20), QStringLiteral("refuse.kv2"));
    QVERIFY(!path.isEmpty());
    // The mark is written straight into the outbox file in Data/ while the window is open. The
    // history then shows the reason after "Refusé : ".
    QVERIFY(Outbox(Outbox::pathIn(dataDir())).markRefused(recordKey(readAll(path)), QStringLiteral("nom illisible")));
    ui.dialogAnswers.enqueue([](QDialog *d) {
        QCOMPARE(column(child<QTableView>(d, "recordTable"), HistoryDialog::Sent),
            QStringList {QStringLiteral("Refusé : nom illisible")});
    });
    child<QAction>(&w, "actionHistorique")->trigger();
}

void TestFleetWindow::serverProblemsTold_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("closedPort");
    QTest::addColumn<QString>("told");
    QTest::newRow("wrong password") << QStringLiteral("pas le bon") << false
                                    << QStringLiteral("Serveur : compte ou mot de passe refusé");
    // An empty password leaves tech1 out of pgpass altogether.
    QTest::newRow("no password") << QString() << false << QStringLiteral("Serveur : compte ou mot de passe refusé");
    // The right password, but aimed at a closed port, so the host cannot be reached.
    QTest::newRow("unreachable host") << QString::fromLatin1(PgCluster::kPassword) << true
                                      << QStringLiteral("Serveur injoignable");
}

void TestFleetWindow::serverProblemsTold()
{
    QFETCH(QString, password);
    QFETCH(bool, closedPort);
    QFETCH(QString, told);
    QHash<QString, QString> passwords;
    if (!password.isEmpty())
        passwords.insert(QStringLiteral("tech1"), password);
    QVERIFY(m_cluster.usePasswords(m_dir.filePath(QStringLiteral("pgpass")), passwords));
    QVERIFY(useServer(configPath(), m_cluster, "tech1", "portable-B", closedPort ? PgCluster::closedPort() : 0));
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    // Told from the first contact on, before anything is saved.
    QTRY_VERIFY_WITH_TIMEOUT(statusShows(w, told), 20000);
    const QString path = saveThrough(w, ui, generatedRecord(8, 20), QStringLiteral("refus.kv2"));
    QVERIFY(!path.isEmpty());
    QVERIFY(QFile::exists(path));
    QVERIFY(statusShows(w, QStringLiteral("1 enregistrement(s) en attente d'envoi")));
    // The save triggers another attempt; afterwards the problem text and the waiting count must
    // both still be shown.
    QTRY_VERIFY_WITH_TIMEOUT(statusShows(w, told) && statusShows(w, QStringLiteral("1 enregistrement(s)")), 20000);
    QCOMPARE(ui.shown.filter(QStringLiteral("critical")), QStringList());
    // The record stays queued and the server stays empty.
    QCOMPARE(Outbox(Outbox::pathIn(dataDir())).waitingCount(), 1);
    QCOMPARE(serverCount(), 0);
    // The password never reaches the screen.
    if (!password.isEmpty()) {
        for (const QString &t : statusTexts(w))
            QVERIFY2(!t.contains(password), qPrintable(t));
    }
}

void TestFleetWindow::otherLaptopsRecordComparedAndListed()
{
    // The other laptop: this program copied into a folder of its own, with
    // its own config.xml and Data/, run as a process of its own.
    QTemporaryDir other;
    const QString program = other.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    // The copy keeps the original's permissions so it can be started as a program.
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
    QVERIFY(QFile::setPermissions(program, QFile::permissions(QCoreApplication::applicationFilePath())));
    // The copy gets its own account and laptop name, tech2 and portable-A.
    QVERIFY(useServer(other.filePath(QStringLiteral("config.xml")), m_cluster, "tech2", "portable-A"));
    QProcess a;
    a.setProcessChannelMode(QProcess::ForwardedChannels);
    // With this argument, main runs otherLaptop instead of the tests.
    a.start(program, {QLatin1String(kOtherLaptop)});
    QVERIFY(a.waitForFinished(90000));
    QCOMPARE(a.exitStatus(), QProcess::NormalExit);
    QCOMPARE(a.exitCode(), 0);
    QVERIFY(QFile::exists(other.filePath(QStringLiteral("Data/etang_a.kv2"))));
    QCOMPARE(serverCount(QStringLiteral("WHERE laptop = 'portable-A'")), 1);

    QVERIFY(useServer(configPath(), m_cluster, "tech1", "portable-B"));
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    // This laptop's later test of the same transformer, with ratio 48.72 against the other's
    // 48.70.
    const QString path = saveThrough(w, ui, etangRecord("01/06/2024", "48.72"), QStringLiteral("etang_b.kv2"));
    QVERIFY(!path.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(w.uploads()->state().waiting, 0, 30000);

    // Nothing of that transformer on this laptop before: the server's. A
    // later row whose file is not a record (put there by hand) is passed
    // over and told.
    QVERIFY(m_cluster.run(kDatabase,
        QStringLiteral("INSERT INTO kvx2.records (sha256, laptop, file_name, releveur, date_text, test_date, poste, "
                       "code_gdo, num_transfo, puissance, fabricant, tension_ht1, fusible, tension_bt, gamme_mesure, "
                       "couplage, prise, pas, ucc, tests, verdict, poste_key, transfo_key, search_text, record_xml) "
                       "SELECT encode(sha256(x), 'hex'), laptop, 'abime.kv2', releveur, '01/05/2024', "
                       "date '2024-05-01', poste, code_gdo, num_transfo, puissance, fabricant, tension_ht1, fusible, "
                       "tension_bt, gamme_mesure, couplage, prise, pas, ucc, tests, verdict, poste_key, transfo_key, "
                       "search_text, x FROM kvx2.records, (SELECT convert_to('<DaxoKelvorantum>', 'UTF8') AS x) AS b "
                       "WHERE laptop = 'portable-A'")));
    QLabel *caption = child<QLabel>(&w, "LabelComparaison");
    // Cleared so the wait below sees only the text Comparer writes.
    caption->clear();
    child<QAction>(&w, "actionComparer")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(caption->text().contains(QLatin1String("etang_a.kv2")), 20000);
    // Skipping the damaged row shows no information box; it is told only in the status bar.
    QCOMPARE(ui.shown.filter(QStringLiteral("information")), QStringList());
    QVERIFY2(
        caption->text().contains(QLatin1String("portable-A")) && caption->text().contains(QLatin1String("01/03/2024")),
        qPrintable(caption->text()));
    QVERIFY(child<QLabel>(&w, "EvolutionL1")->text().startsWith(QLatin1Char('+')));
    QVERIFY2(statusShows(w,
                 QStringLiteral("Enregistrement du serveur ignoré : l'enregistrement abime.kv2 du serveur "
                                "est illisible")),
        qPrintable(statusTexts(w).join(QLatin1Char('|'))));
    // Removed so the server history lists exactly the two real tests.
    QVERIFY(m_cluster.run(kDatabase, QStringLiteral("DELETE FROM kvx2.records WHERE file_name = 'abime.kv2'")));

    // The server's history lists both laptops' tests, searched by the name
    // with its quotes, and opens the other laptop's.
    ui.dialogAnswers.enqueue([](QDialog *d) {
        QTableView *table = child<QTableView>(d, "recordTable");
        QComboBox *scope = child<QComboBox>(d, "scopeCombo");
        // Scope index 0 lists this laptop's records, where the one saved here shows "Envoyé".
        // Index 1 lists the server's, where the Sent column holds the laptop name.
        QVERIFY(scope->isVisibleTo(d));
        QCOMPARE(column(table, HistoryDialog::Sent), QStringList {QStringLiteral("Envoyé")});
        scope->setCurrentIndex(1);
        QTRY_COMPARE(table->model()->rowCount(), 2);
        // The search text carries both quote characters and must still find both rows.
        child<QLineEdit>(d, "searchEdit")->setText(QStringLiteral("l'étang\"'); drop"));
        QTRY_COMPARE(column(table, HistoryDialog::Sent).size(), 2);
        child<QLineEdit>(d, "searchEdit")->setText(QStringLiteral("01/03/2024"));
        QTRY_COMPARE(column(table, HistoryDialog::Sent), QStringList {QStringLiteral("portable-A")});
        QCOMPARE(column(table, HistoryDialog::Poste), QStringList {etang()});
        table->selectRow(0);
        QTest::mouseClick(child<QPushButton>(d, "openButton"), Qt::LeftButton);
        QTRY_COMPARE(d->result(), int(QDialog::Accepted));
    });
    child<QAction>(&w, "actionHistorique")->trigger();
    // A record opened from the server is stored under Data/serveur/ with a name starting etang_a_,
    // byte for byte the other laptop's file.
    QVERIFY2(w.recordFile().startsWith(dataDir() + QStringLiteral("/serveur/etang_a_")), qPrintable(w.recordFile()));
    QCOMPARE(readAll(w.recordFile()), readAll(other.filePath(QStringLiteral("Data/etang_a.kv2"))));
    QCOMPARE(w.currentRecord().poste, etang());
    QCOMPARE(w.currentRecord().date, QStringLiteral("01/03/2024"));
    QCOMPARE(ui.shown.filter(QStringLiteral("critical")), QStringList());
}

void TestFleetWindow::slowServerNeverFreezesTheWindow()
{
    {
        // Both links write directly, without windows, and close at the end of the block.
        ServerLink a(m_cluster.settings(QStringLiteral("tech2"), kDatabase, QStringLiteral("portable-A")));
        ServerLink b(m_cluster.settings(QStringLiteral("tech1"), kDatabase, QStringLiteral("portable-B")));
        QVERIFY2(a.insert({upload(etangRecord("01/03/2024", "48.70"))}), qPrintable(a.error()));
        QVERIFY2(b.insert({upload(etangRecord("01/06/2024", "48.72"))}), qPrintable(b.error()));
    }
    // The id is used below as the "(id)" pattern that matches the fetch of that record.
    const qint64 aId
        = m_cluster.exec(kDatabase, QStringLiteral("SELECT id FROM kvx2.records WHERE laptop = 'portable-A'"))
              .toLongLong();
    QVERIFY(useServer(configPath(), m_cluster, "tech1", "portable-B"));
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    ServerGate gate(m_cluster);
    QVERIFY(gate.set());
    // The lambda captures the gate by reference; the gate lives until the end of the test.
    ui.dialogAnswers.enqueue([&](QDialog *d) {
        QTableView *table = child<QTableView>(d, "recordTable");
        QLabel *count = child<QLabel>(d, "countLabel");
        QLineEdit *search = child<QLineEdit>(d, "searchEdit");
        QPushButton *open = child<QPushButton>(d, "openButton");
        child<QComboBox>(d, "scopeCombo")->setCurrentIndex(1);
        QTRY_COMPARE(table->model()->rowCount(), 2);

        // "2024" held up by the server: the window keeps turning and says it asks.
        QVERIFY(gate.hold(QStringLiteral("'%2024%'")));
        {
            // For 1.5 s with the search held up, the GUI loop must never pause 500 ms, so the
            // search runs off the GUI thread.
            GapMeter meter;
            search->setText(QStringLiteral("2024"));
            QTest::qWait(1500);
            qInfo("longest pause of the GUI thread during a held-up search: %lld ms", meter.longest());
            QVERIFY2(meter.longest() < 500, qPrintable(QString::number(meter.longest())));
        }
        QCOMPARE(count->text(), QStringLiteral("Recherche sur le serveur…"));
        QTRY_COMPARE(gate.waiting(), 1);
        // Typed on: "03/2024" answers first; "2024"'s answer, later, is dropped.
        search->setText(QStringLiteral("03/2024"));
        QTRY_COMPARE(column(table, HistoryDialog::Sent), QStringList {QStringLiteral("portable-A")});
        QCOMPARE(count->text(), QStringLiteral("1 enregistrement(s) du serveur"));
        // The late answer to "2024" must not replace the "03/2024" result.
        gate.release();
        QTRY_COMPARE(gate.waiting(), 0);
        QTest::qWait(500);
        QCOMPARE(column(table, HistoryDialog::Sent), QStringList {QStringLiteral("portable-A")});
        QCOMPARE(count->text(), QStringLiteral("1 enregistrement(s) du serveur"));

        // Opening it, held up: said, and no second fetch meanwhile.
        QVERIFY(gate.hold(QStringLiteral("(%1)").arg(aId)));
        table->selectRow(0);
        QTest::mouseClick(open, Qt::LeftButton);
        QTRY_COMPARE(gate.waiting(), 1);
        QCOMPARE(count->text(), QStringLiteral("Recherche sur le serveur…"));
        QVERIFY(!open->isEnabled());
        // The signal is emitted directly, as a double click would; it must not start a second
        // fetch, so only one statement keeps waiting.
        QMetaObject::invokeMethod(table, "doubleClicked", Q_ARG(QModelIndex, table->model()->index(0, 0)));
        QTest::qWait(300);
        QCOMPARE(gate.waiting(), 1);
        QCOMPARE(d->result(), int(QDialog::Rejected));
        gate.release();
        QTRY_COMPARE(d->result(), int(QDialog::Accepted));
    });
    child<QAction>(&w, "actionHistorique")->trigger();
    QVERIFY2(w.recordFile().startsWith(dataDir() + QStringLiteral("/serveur/")), qPrintable(w.recordFile()));
    QCOMPARE(w.currentRecord().date, QStringLiteral("01/03/2024"));
    QCOMPARE(ui.shown.filter(QStringLiteral("critical")), QStringList());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The copy started by otherLaptopsRecordComparedAndListed gets this flag and acts as the other
    // laptop instead of running the tests.
    if (argc > 1 && qstrcmp(argv[1], kOtherLaptop) == 0)
        return otherLaptop();
    TestFleetWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fleetwindow.moc"
