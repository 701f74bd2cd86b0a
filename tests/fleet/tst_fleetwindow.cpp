// The fleet's record server through the real window, on a private
// PostgreSQL cluster (tools/pgcluster.sh): a record saved while the server is
// down arrives once it is back; a refused password and an unreachable host
// are told in the status bar and never stop the save; another laptop (a copy
// of this program in a folder of its own) saves a test that "Comparer" and
// the server's history find here.

#include "app/mainwindow.h"
#include "fleet/outbox.h"
#include "fleet/serverlink.h"
#include "fleet/uploader.h"
#include "history/historydialog.h"
#include "history/recordgenerator.h"
#include "history/recordindex.h"
#include "records/recordfile.h"
#include "support/pgcluster.h"
#include "support/scriptedservices.h"
#include "support/simulator.h"
#include "support/testfiles.h"

#include <QtTest>
#include <QtWidgets>

namespace {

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
    QFile in(QStringLiteral(":/file/config/config.xml"));
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray xml = in.readAll();
    const QByteArray section = QStringLiteral("<serveur hote=\"%1\" port=\"%2\" base=\"%3\" utilisateur=\"%4\" "
                                              "sslmode=\"disable\" portable=\"%5\"/>\n</KelvorantumConf>")
                                   .arg(cluster.host())
                                   .arg(port ? port : cluster.port())
                                   .arg(kDatabase, QLatin1String(user), QLatin1String(laptop))
                                   .toUtf8();
    xml.replace("</KelvorantumConf>", section);
    QFile::remove(configFile);
    return writeBytes(configFile, xml);
}

/// Shows r as if opened, then saves it into Data/ as name; the path saved.
QString saveThrough(MainWindow &w, ScriptedUiServices &ui, const RecordData &r, const QString &name)
{
    QTemporaryDir source;
    const QString opened = source.filePath(QStringLiteral("source.kv2"));
    if (!writeRecordFile(opened, r, nullptr))
        return QString();
    w.openRecord(opened);
    const QString path = dataDir() + QLatin1Char('/') + name;
    ui.fileAnswers.enqueue(path);
    return w.save();
}

RecordData etangRecord(const char *date, const char *ratio)
{
    RecordData r = generatedRecord(3, 50);
    r.poste = etang();
    r.numTransfo = QStringLiteral("T1");
    r.date = QLatin1String(date);
    for (int i = 0; i < 3; ++i)
        r.ratios[size_t(i)] = QLatin1String(ratio);
    return r;
}

QStringList statusTexts(MainWindow &w)
{
    QStringList texts;
    for (const QLabel *l : w.statusBar()->findChildren<QLabel *>())
        texts << l->text();
    return texts;
}

bool statusShows(MainWindow &w, const QString &text)
{
    for (const QString &t : statusTexts(w))
        if (t.contains(text))
            return true;
    return false;
}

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
    MainWindow w(nullptr, &ui);
    if (!w.uploads()) {
        fprintf(stderr, "other laptop: no server in config.xml\n");
        return 1;
    }
    if (saveThrough(w, ui, etangRecord("01/03/2024", "48.70"), QStringLiteral("etang_a.kv2")).isEmpty()) {
        fprintf(stderr, "other laptop: not saved: %s\n", qPrintable(ui.shown.join(QLatin1Char('\n'))));
        return 1;
    }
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
    void serverProblemsTold_data();
    void serverProblemsTold();
    void otherLaptopsRecordComparedAndListed();

private:
    int serverCount(const QString &where = QString())
    {
        return m_cluster.exec(kDatabase, QStringLiteral("SELECT count(*) FROM kvx2.records ") + where).toInt();
    }

    PgCluster m_cluster;
    QTemporaryDir m_dir;
};

void TestFleetWindow::initTestCase()
{
    if (!m_cluster.skipReason().isEmpty())
        QSKIP(qPrintable(m_cluster.skipReason()));
    QApplication::setQuitOnLastWindowClosed(false);
    setExtraPorts({});
    QVERIFY(m_cluster.usePasswords(m_dir.filePath(QStringLiteral("pgpass")), m_cluster.rightPasswords()));
    QVERIFY(m_cluster.freshDatabase(kDatabase));
    QVERIFY(m_cluster.applyRoles(kDatabase));
    ServerLink admin(m_cluster.settings(QStringLiteral("admin1"), kDatabase));
    QVERIFY2(admin.open(), qPrintable(admin.error()));
}

void TestFleetWindow::init()
{
    QDir(dataDir()).removeRecursively();
    QVERIFY(QDir().mkpath(dataDir()));
    QVERIFY(m_cluster.run(kDatabase, QStringLiteral("DELETE FROM kvx2.records")));
}

void TestFleetWindow::cleanup()
{
    if (!m_cluster.exec(QStringLiteral("postgres"), QStringLiteral("SELECT 1")).isValid())
        QVERIFY(m_cluster.start());
    QVERIFY(m_cluster.usePasswords(m_dir.filePath(QStringLiteral("pgpass")), m_cluster.rightPasswords()));
    restoreDefaultConfig();
}

void TestFleetWindow::savedWhileServerDownArrivesOnce()
{
    QVERIFY(useServer(configPath(), m_cluster, "tech1", "portable-B"));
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

        QVERIFY(m_cluster.start());
        QTRY_COMPARE_WITH_TIMEOUT(w.uploads()->state().waiting, 0, 40000);
        QTRY_VERIFY(!statusShows(w, QStringLiteral("attente")) && !statusShows(w, QStringLiteral("Serveur")));
        ui.dialogAnswers.enqueue([](QDialog *d) {
            QCOMPARE(column(child<QTableView>(d, "recordTable"), HistoryDialog::Sent),
                QStringList {QStringLiteral("Envoyé")});
        });
        child<QAction>(&w, "actionHistorique")->trigger();
        for (const QString &s : qAsConst(ui.shown))
            QVERIFY2(!s.startsWith(QLatin1String("critical")), qPrintable(s));
    }
    const QString key = recordKey(readAll(path));
    QCOMPARE(serverCount(), 1);
    QCOMPARE(serverCount(
                 QStringLiteral("WHERE sha256 = '%1' AND laptop = 'portable-B' AND file_name = 'panne.kv2'").arg(key)),
        1);
    // Started again: nothing is sent twice.
    {
        ScriptedUiServices ui;
        MainWindow w(nullptr, &ui);
        QTRY_VERIFY_WITH_TIMEOUT(w.uploads()->state().contacted, 20000);
        QCOMPARE(w.uploads()->state().waiting, 0);
    }
    QCOMPARE(serverCount(), 1);
}

void TestFleetWindow::serverProblemsTold_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("closedPort");
    QTest::addColumn<QString>("told");
    QTest::newRow("wrong password") << QStringLiteral("pas le bon") << false
                                    << QStringLiteral("Serveur : compte ou mot de passe refusé");
    QTest::newRow("no password") << QString() << false << QStringLiteral("Serveur : compte ou mot de passe refusé");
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
    QTRY_VERIFY_WITH_TIMEOUT(statusShows(w, told) && statusShows(w, QStringLiteral("1 enregistrement(s)")), 20000);
    QCOMPARE(ui.shown.filter(QStringLiteral("critical")), QStringList());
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
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
    QVERIFY(QFile::setPermissions(program, QFile::permissions(QCoreApplication::applicationFilePath())));
    QVERIFY(useServer(other.filePath(QStringLiteral("config.xml")), m_cluster, "tech2", "portable-A"));
    QProcess a;
    a.setProcessChannelMode(QProcess::ForwardedChannels);
    a.start(program, {QLatin1String(kOtherLaptop)});
    QVERIFY(a.waitForFinished(90000));
    QCOMPARE(a.exitStatus(), QProcess::NormalExit);
    QCOMPARE(a.exitCode(), 0);
    QVERIFY(QFile::exists(other.filePath(QStringLiteral("Data/etang_a.kv2"))));
    QCOMPARE(serverCount(QStringLiteral("WHERE laptop = 'portable-A'")), 1);

    QVERIFY(useServer(configPath(), m_cluster, "tech1", "portable-B"));
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    const QString path = saveThrough(w, ui, etangRecord("01/06/2024", "48.72"), QStringLiteral("etang_b.kv2"));
    QVERIFY(!path.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(w.uploads()->state().waiting, 0, 30000);

    // Nothing of that transformer on this laptop before: the server's.
    child<QAction>(&w, "actionComparer")->trigger();
    QCOMPARE(ui.shown.filter(QStringLiteral("information")), QStringList());
    const QString caption = child<QLabel>(&w, "LabelComparaison")->text();
    QVERIFY2(caption.contains(QLatin1String("etang_a.kv2")) && caption.contains(QLatin1String("portable-A"))
            && caption.contains(QLatin1String("01/03/2024")),
        qPrintable(caption));
    QVERIFY(child<QLabel>(&w, "EvolutionL1")->text().startsWith(QLatin1Char('+')));

    // The server's history lists both laptops' tests, searched by the name
    // with its quotes, and opens the other laptop's.
    ui.dialogAnswers.enqueue([](QDialog *d) {
        QTableView *table = child<QTableView>(d, "recordTable");
        QComboBox *scope = child<QComboBox>(d, "scopeCombo");
        QVERIFY(scope->isVisibleTo(d));
        QCOMPARE(column(table, HistoryDialog::Sent), QStringList {QStringLiteral("Envoyé")});
        scope->setCurrentIndex(1);
        QCOMPARE(table->model()->rowCount(), 2);
        child<QLineEdit>(d, "searchEdit")->setText(QStringLiteral("l'étang\"'); drop"));
        QTRY_COMPARE(column(table, HistoryDialog::Sent).size(), 2);
        child<QLineEdit>(d, "searchEdit")->setText(QStringLiteral("01/03/2024"));
        QTRY_COMPARE(column(table, HistoryDialog::Sent), QStringList {QStringLiteral("portable-A")});
        QCOMPARE(column(table, HistoryDialog::Poste), QStringList {etang()});
        table->selectRow(0);
        QTest::mouseClick(child<QPushButton>(d, "openButton"), Qt::LeftButton);
        QCOMPARE(d->result(), int(QDialog::Accepted));
    });
    child<QAction>(&w, "actionHistorique")->trigger();
    QVERIFY2(w.recordFile().startsWith(dataDir() + QStringLiteral("/serveur/etang_a_")), qPrintable(w.recordFile()));
    QCOMPARE(readAll(w.recordFile()), readAll(other.filePath(QStringLiteral("Data/etang_a.kv2"))));
    QCOMPARE(w.currentRecord().poste, etang());
    QCOMPARE(w.currentRecord().date, QStringLiteral("01/03/2024"));
    QCOMPARE(ui.shown.filter(QStringLiteral("critical")), QStringList());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], kOtherLaptop) == 0)
        return otherLaptop();
    TestFleetWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fleetwindow.moc"
