// The engineers' decisions. In the history's server list, through a scripted
// server: the "Approbation" column, "Décider…" for an engineer only, the
// decision dialog, a decision recorded or refused. In the window: the shown
// record's state in its title and Information group, from what this laptop
// kept while the server cannot be reached.

#include "app/mainwindow.h"
#include "fleet/serverlink.h"
#include "history/approvalcache.h"
#include "history/decisiondialog.h"
#include "history/historydialog.h"
#include "records/recordfile.h"
#include "support/recordbuilder.h"
#include "support/dialoganswers.h"
#include "support/scriptedservices.h"
#include "support/simulator.h"
#include "support/testfiles.h"

#include <QtTest>
#include <QtWidgets>

namespace {

using Decision = Approval::Decision;

// Sixty-four characters, as a SHA-256 is written in hex; it is the one row's key and the key under
// which decisions are held and asked.
const QString kSha = QString(64, QLatin1Char('a'));

// The readAt date is set only when readOn is valid; the rows that expect an "(état au …)" suffix
// pass a date, all others leave it unset.
Approval decided(Decision decision, const QDate &readOn = QDate())
{
    Approval a;
    a.id = 7;
    a.decision = decision;
    a.decidedBy = QStringLiteral("bureau");
    // A local time, which the French default locale writes as 02/03/2027 in every expected text.
    a.decidedAt = QDateTime(QDate(2027, 3, 2), QTime(12, 0));
    a.comment = QStringLiteral("vu");
    if (readOn.isValid())
        a.readAt = QDateTime(readOn, QTime(8, 0));
    return a;
}

/// A server that answers at once: one record, the decisions it holds (or
/// this laptop kept, fromCache), whether the account is an engineer's.
class ScriptedServer : public ServerRowSource
{
public:
    ServerListRow row;
    // Decisions by sha256 that approvals() answers with; decide() adds to it only when the
    // decision is not refused.
    QHash<QString, Approval> newest;
    // Passed with every answer of approvals(), as if the decisions came from what this laptop kept
    // rather than from the server.
    bool fromCache = false;
    // The answer canDecide() gives at once; it decides whether "Décider…" shows.
    bool engineer = false;
    QString refusal; ///< why a decision is refused; empty: recorded
    QString keptCopy; ///< the file a fetch gives
    QStringList decisions; ///< "sha256|decision|comment", as asked

    ScriptedServer()
    {
        row.id = 12;
        row.summary.poste = QStringLiteral("Poste Saint-Rémi");
        row.summary.numTransfo = QStringLiteral("T7");
        row.date = QDate(2026, 6, 2);
        row.laptop = QStringLiteral("portable-A");
        row.sha256 = kSha;
    }
    // No record of this laptop is marked as sent.
    QHash<QString, SentState> sentStates() override { return {}; }
    // The search text, verdicts and number are ignored; the answer is always the one row with an
    // empty error text.
    void search(const QString &, const QVector<RecordData::Verdict> &, int, const RowsFound &found) override
    {
        found({row}, QString());
    }
    void fetch(qint64 id, const Fetched &fetched) override
    {
        // Only the row's id gets the kept copy; any other id gets an empty path, and the second
        // argument is the same text in both cases.
        fetched(id == row.id ? keptCopy : QString(), QStringLiteral("introuvable"));
    }
    void canDecide(const CanDecide &answer) override { answer(engineer); }
    void decide(const QString &sha256, Decision decision, const QString &comment, const Decided &done) override
    {
        // Logged before the refusal is looked at, so a refused decision still shows in decisions
        // with the comment as it arrived.
        decisions << QStringLiteral("%1|%2|%3").arg(sha256).arg(int(decision)).arg(comment);
        if (refusal.isEmpty())
            newest.insert(sha256, decided(decision));
        done(refusal);
    }
    void approvals(const QStringList &sha256s, const ApprovalsFound &answer) override
    {
        QHash<QString, Approval> found;
        for (const QString &s : sha256s)
            if (newest.contains(s))
                found.insert(s, newest.value(s));
        // Only the keys asked for and held come back; a key with no decision is absent, not given
        // as None.
        answer(found, fromCache);
    }
};

QString reviewText(HistoryDialog &d)
{
    const QAbstractItemModel *m = child<QTableView>(&d, "recordTable")->model();
    // Any count other than one row gives "<no row>", which matches no expected text, so a missing
    // or extra row fails the compare instead of reading a row that is not there.
    return m->rowCount() == 1 ? m->index(0, HistoryDialog::Review).data().toString() : QStringLiteral("<no row>");
}

/// config.xml: the built-in one, with a server that cannot be reached when
/// withServer.
bool configure(bool withServer)
{
    // The config.xml built into the program's resources, so every run starts from the same text.
    QFile in(QStringLiteral(":/file/config/config.xml"));
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray xml = in.readAll();
    // The server element goes just before the root's closing tag; if that tag is not in the text,
    // replace changes nothing and the config has no server.
    if (withServer) {
        // Port 1: nobody listens there, the connection is refused at once.
        xml.replace("</KelvorantumConf>",
            "<serveur hote=\"127.0.0.1\" port=\"1\" base=\"kvx2\" utilisateur=\"tech1\" sslmode=\"disable\" "
            "portable=\"portable-A\"/>\n</KelvorantumConf>");
    }
    // The whole file is written afresh on each call, so the two blocks of
    // windowShowsTheShownRecordsState each start from their own config.
    QFile::remove(configPath());
    return writeBytes(configPath(), xml);
}

/// A record file in Data/ whose state this laptop read on 05/03/2027.
QString keptRecord(const QString &name, Decision decision)
{
    const QString path = dataDir() + QLatin1Char('/') + name;
    // Each record takes its file name as its poste, so no two of the three files hold the same
    // bytes.
    const RecordData r = RecordBuilder().poste(name.toUtf8().constData());
    if (!writeRecordFile(path, r, nullptr))
        qFatal("cannot write %s", qPrintable(path));
    // Nothing is kept for None, so the undecided record has no state for the window to show.
    if (decision != Decision::None
        && !ApprovalCache(dataDir()).store({{recordKey(readAll(path)), decided(decision, QDate(2027, 3, 5))}}))
        qFatal("cannot keep the state of %s", qPrintable(path));
    return path;
}

void showServer(HistoryDialog &d)
{
    // Index 1 is the server's records; index 0, set back in reviewColumn, is this laptop's.
    child<QComboBox>(&d, "scopeCombo")->setCurrentIndex(1);
}

} // namespace

// Needed so that Decision can be a column type of the data tables below.
Q_DECLARE_METATYPE(Approval::Decision)

class TestDecisions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reviewColumn_data();
    void reviewColumn();
    void deciderOnlyForEngineers_data();
    void deciderOnlyForEngineers();
    void decisionRecordedOrRefused_data();
    void decisionRecordedOrRefused();
    void windowShowsTheShownRecordsState();
};

// Only QLocale objects made after this call take the French default, so it runs before any dialog
// or window is built.
void TestDecisions::initTestCase()
{
    // Dates as the French window writes them.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

// listed is the row's own approval, held what approvals() answers. A fresh server answer replaces
// the row's state even with nothing ("withdrawn" and "never decided" list Approved but show
// nothing), while an empty answer from what this laptop kept leaves the row's state ("nothing
// kept" still shows À reprendre).
void TestDecisions::reviewColumn_data()
{
    QTest::addColumn<Decision>("listed"); ///< the state the search's row carries
    QTest::addColumn<Decision>("held"); ///< what the decisions asked after say; None: nothing
    QTest::addColumn<bool>("fromCache");
    QTest::addColumn<QString>("expected");
    QTest::newRow("approved") << Decision::None << Decision::Approved << false
                              << QStringLiteral("Approuvé par bureau le 02/03/2027");
    QTest::newRow("sent back") << Decision::None << Decision::ToRework << false
                               << QStringLiteral("À reprendre (bureau, 02/03/2027)");
    QTest::newRow("withdrawn") << Decision::Approved << Decision::Withdrawn << false << QString();
    QTest::newRow("never decided") << Decision::Approved << Decision::None << false << QString();
    QTest::newRow("kept on the laptop") << Decision::None << Decision::Approved << true
                                        << QStringLiteral("Approuvé par bureau le 02/03/2027 (état au 05/03/2027)");
    QTest::newRow("nothing kept") << Decision::ToRework << Decision::None << true
                                  << QStringLiteral("À reprendre (bureau, 02/03/2027)");
}

void TestDecisions::reviewColumn()
{
    QFETCH(Decision, listed);
    QFETCH(Decision, held);
    QFETCH(bool, fromCache);
    QFETCH(QString, expected);
    ScriptedServer server;
    // Built with no read date, so the row's own state never carries a date suffix.
    server.row.approval = decided(listed);
    // For None nothing is inserted, so approvals() answers with an empty hash.
    if (held != Decision::None)
        server.newest.insert(kSha, decided(held, fromCache ? QDate(2027, 3, 5) : QDate()));
    server.fromCache = fromCache;
    HistoryDialog d({}, RatioBasis::LineVoltages);
    d.enableServerScope(&server);
    QTableView *table = child<QTableView>(&d, "recordTable");
    // The column is hidden while the list shows this laptop's records and appears only with the
    // server's.
    QVERIFY(table->isColumnHidden(HistoryDialog::Review));
    showServer(d);
    QVERIFY(!table->isColumnHidden(HistoryDialog::Review));
    QCOMPARE(table->model()->headerData(HistoryDialog::Review, Qt::Horizontal).toString(), QStringLiteral("Approbation"));
    QCOMPARE(reviewText(d), expected);
    child<QComboBox>(&d, "scopeCombo")->setCurrentIndex(0);
    QVERIFY(table->isColumnHidden(HistoryDialog::Review));
}

void TestDecisions::deciderOnlyForEngineers_data()
{
    QTest::addColumn<bool>("engineer");
    QTest::newRow("engineer") << true;
    QTest::newRow("technician") << false;
}

void TestDecisions::deciderOnlyForEngineers()
{
    QFETCH(bool, engineer);
    ScriptedServer server;
    server.engineer = engineer;
    ScriptedUiServices ui;
    HistoryDialog d({}, RatioBasis::LineVoltages);
    d.enableServerScope(&server);
    // The report opener does nothing here; this test looks only at the button.
    d.enableDecisions(&ui, [](const QString &) {});
    QPushButton *decider = child<QPushButton>(&d, "deciderButton");
    // This laptop's records are not the server's: nothing to decide on.
    QVERIFY(!decider->isVisibleTo(&d));
    showServer(d);
    QCOMPARE(decider->isVisibleTo(&d), engineer);
    // Shown but disabled until a row is selected.
    QVERIFY(!decider->isEnabled());
    child<QTableView>(&d, "recordTable")->selectRow(0);
    QCOMPARE(decider->isEnabled(), true);
}

void TestDecisions::decisionRecordedOrRefused_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("told");
    // Once recorded, the row shows the new decision by "bureau" and no critical message is shown.
    QTest::newRow("recorded") << QString() << QStringLiteral("À reprendre (bureau, 02/03/2027)") << QStringList();
    // On a refusal the server's text is shown in a critical box under its title and prefix, and
    // the row keeps its empty state.
    QTest::newRow("refused") << QStringLiteral("Seul un ingénieur peut décider.") << QString()
                             << QStringList {QStringLiteral("critical|Décision de l'ingénieur|Le serveur n'a pas "
                                                            "enregistré la décision :\nSeul un ingénieur peut décider.")};
}

void TestDecisions::decisionRecordedOrRefused()
{
    QFETCH(QString, refusal);
    QFETCH(QString, expected);
    QFETCH(QStringList, told);
    ScriptedServer server;
    server.engineer = true;
    server.refusal = refusal;
    // The path fetch() hands to the report opener for the row's id 12.
    server.keptCopy = QStringLiteral("/copies/T7.kv2");
    ScriptedUiServices ui;
    QStringList reports;
    HistoryDialog d({}, RatioBasis::LineVoltages);
    d.enableServerScope(&server);
    // Each file the decision dialog asks to open is collected, so the test can check it was the
    // fetched copy.
    d.enableDecisions(&ui, [&reports](const QString &file) { reports << file; });
    showServer(d);
    child<QTableView>(&d, "recordTable")->selectRow(0);
    // The scripted services run this answer when the decision dialog is shown, playing the
    // engineer on it.
    ui.dialogAnswers.enqueue([&](QDialog *dialog) {
        QPushButton *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        QVERIFY(child<QLabel>(dialog, "recordLabel")->text().contains(QStringLiteral("Poste Saint-Rémi")));
        // The record's own report first, fetched from the server.
        click({"reportButton"})(dialog);
        QCOMPARE(reports, QStringList {QStringLiteral("/copies/T7.kv2")});
        // OK stays disabled while no decision is chosen, even after the report was looked at.
        QVERIFY(!ok->isEnabled());
        click({"reworkButton"})(dialog);
        // No longer than the server keeps.
        child<QPlainTextEdit>(dialog, "commentEdit")->setPlainText(QString(DecisionDialog::kCommentChars + 50, 'x'));
        // The edit cuts the text at kCommentChars, so 50 extra characters are dropped before
        // sending.
        QCOMPARE(child<QPlainTextEdit>(dialog, "commentEdit")->toPlainText().size(), DecisionDialog::kCommentChars);
        ok->click();
    });
    QTest::mouseClick(child<QPushButton>(&d, "deciderButton"), Qt::LeftButton);
    // The queued answer was used, so the decision dialog was shown.
    QVERIFY(ui.dialogAnswers.isEmpty());
    // One call only, with the key, the decision's number and the comment cut to kCommentChars.
    QCOMPARE(server.decisions,
        QStringList {kSha + QStringLiteral("|%1|").arg(int(Decision::ToRework)) + QString(DecisionDialog::kCommentChars, 'x')});
    // Only the critical messages are compared: none when recorded, the refusal's one when refused.
    QCOMPARE(ui.shown.filter(QStringLiteral("critical")), told);
    QCOMPARE(reviewText(d), expected);
    // The button is usable again once the server has answered, whatever the answer.
    QVERIFY(child<QPushButton>(&d, "deciderButton")->isEnabled());
}

void TestDecisions::windowShowsTheShownRecordsState()
{
    // Closing one window must not end the application before the next block opens its own.
    QApplication::setQuitOnLastWindowClosed(false);
    setExtraPorts({});
    // Data/ is emptied so that only the three records below and their kept states are in it.
    QDir(dataDir()).removeRecursively();
    QVERIFY(QDir().mkpath(dataDir()));
    const QString approved = keptRecord(QStringLiteral("approuve.kv2"), Decision::Approved);
    const QString sentBack = keptRecord(QStringLiteral("a_reprendre.kv2"), Decision::ToRework);
    const QString undecided = keptRecord(QStringLiteral("jamais.kv2"), Decision::None);
    // A state is shown when the label holds it, the title ends with it and the label is visible;
    // an empty state means a hidden label and a title ending with the file's ".kv2".
    const auto shows = [](MainWindow &w, const QString &state) {
        const QString label = child<QLabel>(&w, "LabelApprobation")->text();
        return label == state && w.windowTitle().endsWith(state.isEmpty() ? QStringLiteral(".kv2") : state)
            && child<QLabel>(&w, "LabelApprobation")->isVisibleTo(&w) == !state.isEmpty();
    };
    // The decision's date and then the date this laptop read it, as kept by keptRecord.
    const QString approvedState = QStringLiteral("Approuvé par bureau le 02/03/2027 (état au 05/03/2027)");
    {
        // The server cannot be reached, so the state shown can only come from what this laptop
        // kept.
        QVERIFY(configure(true));
        ScriptedUiServices ui;
        MainWindow w(nullptr, &ui);
        w.openRecord(approved);
        // The state comes only after the connection fails, so the check is retried for up to ten
        // seconds.
        QTRY_VERIFY2_WITH_TIMEOUT(shows(w, approvedState), qPrintable(w.windowTitle()), 10000);
        QVERIFY(w.windowTitle().contains(QStringLiteral("approuve.kv2 \u2014 ") + approvedState));
        // A state kept on this laptop may have changed since: never printed.
        const QString pdf = dataDir() + QStringLiteral("/approuve.pdf");
        ui.fileAnswers.enqueue(pdf);
        child<QAction>(&w, "actionExporter_rapport_PDF")->trigger();
        QCOMPARE(ui.shown.size(), 2); // the chooser and the report written
        ui.shown.clear();
        QProcess text;
        // The first page only, read as UTF-8 text to standard output.
        text.start(QStringLiteral(KVX2_PDFTOTEXT), {"-enc", "UTF-8", "-l", "1", pdf, "-"});
        QVERIFY(text.waitForFinished(60000));
        const QString page = QString::fromUtf8(text.readAllStandardOutput());
        // The approval heading is in the report but not the decider's name, so the kept state is
        // left out of the print.
        QVERIFY2(page.contains(QStringLiteral("Approuvé par")) && !page.contains(QStringLiteral("bureau")),
            qPrintable(page));
        w.openRecord(sentBack);
        QTRY_VERIFY_WITH_TIMEOUT(
            shows(w, QStringLiteral("À reprendre (bureau, 02/03/2027) (état au 05/03/2027)")), 10000);
        // Another record: the former state goes at once.
        w.openRecord(undecided);
        // Checked at once, before any answer for the new record could arrive.
        QVERIFY(shows(w, QString()));
        // After a short wait no late answer about the former record may have put its state back.
        QTest::qWait(300);
        QVERIFY2(shows(w, QString()), qPrintable(w.windowTitle()));
        // Neither opening nor the failed connection showed any message.
        QCOMPARE(ui.shown, QStringList());
    }
    // Without a server nothing is asked, not even this laptop's copy.
    QVERIFY(configure(false));
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    w.openRecord(approved);
    // Time for a lookup that should not be made; the label must still be hidden.
    QTest::qWait(300);
    QVERIFY2(shows(w, QString()), qPrintable(w.windowTitle()));
}

QTEST_MAIN(TestDecisions)
#include "tst_decisions.moc"
