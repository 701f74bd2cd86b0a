// An engineer's review through the real windows, on a private PostgreSQL
// cluster (tools/pgcluster.sh): an engineer approves a technician's record
// in the server's history; the technician's window then shows the approval
// beside the record's name and in its Information group, and its PDF report
// prints it.

#include "app/mainwindow.h"
#include "common/dateformat.h"
#include "fleet/serverlink.h"
#include "history/historydialog.h"
#include "records/recordfile.h"
#include "support/dialoganswers.h"
#include "support/pgbase.h"
#include "support/recordbuilder.h"
#include "support/scriptedservices.h"
#include "support/simulator.h"
#include "support/testfiles.h"

#include <QtTest>
#include <QtWidgets>

namespace {

const QString kDatabase = QStringLiteral("kvx2_review");

/// config.xml: the built-in one, the server reached as user.
bool useServer(const PgCluster &cluster, const char *user)
{
    // The built-in config is read from the Qt resource. If the open fails, the function returns
    // false, so the caller's QVERIFY stops the test before any window starts.
    QFile in(QStringLiteral(":/file/config/config.xml"));
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray xml = in.readAll();
    // A serveur element is placed just before the closing root tag, so the built-in config is kept
    // and only the server is added. Its laptop name, portable-A, matches the one the technician's
    // link sends under, and the history dialog's Sent column is compared against that name.
    // sslmode=disable lets the link open on a cluster without TLS.
    xml.replace("</KelvorantumConf>",
        QStringLiteral("<serveur hote=\"%1\" port=\"%2\" base=\"%3\" utilisateur=\"%4\" sslmode=\"disable\" "
                       "portable=\"portable-A\"/>\n</KelvorantumConf>")
            .arg(cluster.host())
            .arg(cluster.port())
            .arg(kDatabase, QLatin1String(user))
            .toUtf8());
    // Both sessions write to the same configPath(), so the previous user's file is removed before
    // this one is written.
    QFile::remove(configPath());
    return writeBytes(configPath(), xml);
}

QString pdfText(const QString &pdf)
{
    QProcess p;
    // Only page 1 is converted (-l 1), in layout mode and UTF-8, so the accented approval line
    // compares as printed. The "-" argument sends the text to standard output.
    p.start(QStringLiteral(KVX2_PDFTOTEXT), {"-layout", "-enc", "UTF-8", "-l", "1", pdf, "-"});
    // A timeout or a nonzero exit gives an empty string. The caller's contains() check then fails
    // and prints that empty text.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Runs the whole review through two MainWindow sessions on one database. The engineer's session
// writes the approval, and the technician's session reads it back and prints it.
class TestReviewWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void engineerApprovesTechnicianSeesAndPrints();

private:
    PgCluster m_cluster;
    // Holds the pgpass file for the life of the test object.
    QTemporaryDir m_dir;
};

void TestReviewWindow::initTestCase()
{
    if (!m_cluster.skipReason().isEmpty())
        QSKIP(qPrintable(m_cluster.skipReason()));
    // Windows are created and destroyed inside the test. Without this, closing the first
    // MainWindow could quit the application.
    QApplication::setQuitOnLastWindowClosed(false);
    setExtraPorts({});
    QVERIFY(m_cluster.usePasswords(m_dir.filePath(QStringLiteral("pgpass")), m_cluster.rightPasswords()));
    // readyDatabase returns the database's name on success, so a mismatch means the database was
    // not made ready.
    QCOMPARE(readyDatabase(m_cluster, kDatabase), kDatabase);
    // The data folder is emptied so the record and the PDF start from nothing.
    QDir(dataDir()).removeRecursively();
    QVERIFY(QDir().mkpath(dataDir()));
}

void TestReviewWindow::engineerApprovesTechnicianSeesAndPrints()
{
    // The technician's record, on this laptop and on the server.
    const QString path = dataDir() + QStringLiteral("/les_aulnes_T4.kv2");
    QVERIFY(writeRecordFile(path, RecordBuilder().poste(QStringLiteral("Les Aulnes")).numTransfo(QStringLiteral("T4")),
        nullptr));
    ServerUpload upload;
    // The upload is built from the bytes of the file just written, so the server's row and the
    // laptop's file hold the same record.
    QVERIFY(ServerUpload::fromBytes(
        QStringLiteral("les_aulnes_T4.kv2"), readAll(path), RatioBasis::LineVoltages, &upload, nullptr));
    {
        // Scoped so that the technician's connection is closed before the windows open.
        ServerLink tech(m_cluster.settings(QStringLiteral("tech1"), kDatabase, QStringLiteral("portable-A")));
        QVERIFY2(tech.insert({upload}), qPrintable(tech.error()));
    }

    // The engineer approves it in the server's history.
    QVERIFY(useServer(m_cluster, "ingenieur1"));
    {
        ScriptedUiServices ui;
        MainWindow w(nullptr, &ui);
        // This answer runs when the history dialog opens. It queues the decision dialog's answer
        // only after it has selected the row, so the answers come in the order the dialogs ask for
        // them.
        ui.dialogAnswers.enqueue([&ui](QDialog *d) {
            QTableView *table = child<QTableView>(d, "recordTable");
            // Switches the scope to index 1, the one whose rows the next lines expect to carry the
            // server's laptop name.
            child<QComboBox>(d, "scopeCombo")->setCurrentIndex(1);
            // The server's row, not this laptop's copy listed until it answers.
            QTRY_COMPARE_WITH_TIMEOUT(
                table->model()->index(0, HistoryDialog::Sent).data().toString(), QStringLiteral("portable-A"), 20000);
            QPushButton *decider = child<QPushButton>(d, "deciderButton");
            // The decide button is waited for until it is visible. Clicking before the server has
            // answered would find no decision to take.
            QTRY_VERIFY_WITH_TIMEOUT(decider->isVisibleTo(d), 20000);
            table->selectRow(0);
            QVERIFY(decider->isEnabled());
            // Queued before the click, so the answer is waiting when the decision dialog asks for
            // it.
            ui.dialogAnswers.enqueue(choose({"approvedButton"}));
            decider->click();
            QTRY_COMPARE_WITH_TIMEOUT(table->model()->index(0, HistoryDialog::Review).data().toString(),
                QStringLiteral("Approuvé par ingenieur1 le ") + readableDate(QDate::currentDate()), 20000);
        });
        child<QAction>(&w, "actionHistorique")->trigger();
        // An empty queue shows that both dialogs appeared and each took its answer.
        QVERIFY(ui.dialogAnswers.isEmpty());
        QCOMPARE(ui.shown.filter(QStringLiteral("critical")), QStringList());
    }
    // The newest approval's id is the decision number the PDF must print beside the approval.
    const qint64 id = m_cluster.exec(kDatabase, QStringLiteral("SELECT max(id) FROM kvx2.approvals")).toLongLong();
    QVERIFY(id > 0);

    // The technician's window shows it and prints it.
    QVERIFY(useServer(m_cluster, "tech1"));
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    w.openRecord(path);
    const QString today = readableDate(QDate::currentDate()); // in the window's language
    const QString state = QStringLiteral("Approuvé par ingenieur1 le ") + today;
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(&w, "LabelApprobation")->text(), state, 20000);
    // The title is expected to end with the file name, an em dash, then the same approval text as
    // the label.
    QVERIFY2(w.windowTitle().endsWith(QStringLiteral("les_aulnes_T4.kv2 \u2014 ") + state), qPrintable(w.windowTitle()));
    const QString pdf = dataDir() + QStringLiteral("/rapport.pdf");
    // The file dialog's answer gives the PDF's path.
    ui.fileAnswers.enqueue(pdf);
    child<QAction>(&w, "actionExporter_rapport_PDF")->trigger();
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Approuvé par ingenieur1 le %1 (décision n° %2)").arg(today).arg(id)),
        qPrintable(text));
}

QTEST_MAIN(TestReviewWindow)
#include "tst_reviewwindow.moc"
