// "Suivi du transformateur…" through the window, on a folder of generated
// records: from the record shown, from the history's selected row, and with
// no transformer named; a double-click opens the test in the window.

#include "app/mainwindow.h"
#include "common/dateformat.h"
#include "recordgenerator.h"
#include "records/recordfile.h"
#include "support/scriptedservices.h"
#include "support/simulator.h"
#include "support/testfiles.h"

#include <QtTest>
#include <QtWidgets>

namespace {

// Writing 240 records lets the trend dialog pick Poste 0 / T1's four out of a full folder of other
// records.
constexpr int kGenerated = 240;

// Zero-pads the index to four digits, so record 60 is written as gen_0060.kv2 in dataDir().
QString generatedPath(int i)
{
    return dataDir() + QStringLiteral("/gen_%1.kv2").arg(i, 4, 10, QLatin1Char('0'));
}

// The generated records of "Poste 0" / "T1", oldest first.
const QVector<int> kPoste0T1 {0, 120, 60, 180};

// Collects one column's text, top row first; every row must have an item in that column.
QStringList column(QTableWidget *table, int col)
{
    QStringList texts;
    for (int r = 0; r < table->rowCount(); ++r)
        texts << table->item(r, col)->text();
    return texts;
}

// Checks the file shown is Poste 0 / T1's, then double-clicks its row.
std::function<void(QDialog *)> checkAndOpen(int row)
{
    // The dialog's rows must be Poste 0 / T1's records, oldest first, all on this laptop, with one
    // verdict column per record; the double-clicked row picks the record opened, e.g. row 3 is
    // kPoste0T1[3], record 180.
    return [row](QDialog *d) {
        QCOMPARE(d->objectName(), QStringLiteral("suiviDialog"));
        auto *table = child<QTableWidget>(d, "suiviTable");
        QStringList dates;
        for (int i : kPoste0T1)
            dates << shownRecordDate(generatedRecord(i, 0).date);
        QCOMPARE(column(table, 0), dates);
        QCOMPARE(column(table, 1), QVector<QString>(kPoste0T1.size(), QStringLiteral("Ce portable")).toList());
        QCOMPARE(child<QTableWidget>(d, "suiviVerdicts")->columnCount(), kPoste0T1.size());
        emit table->cellDoubleClicked(row, 0);
    };
}

} // namespace

class TestTrendWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fromTheRecordShown();
    void fromTheHistory();
    void noTransformerNamed();
};

void TestTrendWindow::initTestCase()
{
    // Keeps the application from quitting when scripted dialogs close.
    QApplication::setQuitOnLastWindowClosed(false);
    setExtraPorts({});
    restoreDefaultConfig();
    // Clearing and recreating the folder leaves only the generated records for the trend to find.
    QDir(dataDir()).removeRecursively();
    QVERIFY(QDir().mkpath(dataDir()));
    for (int i = 0; i < kGenerated; ++i) {
        QString error;
        QVERIFY2(writeRecordFile(generatedPath(i), generatedRecord(i, 5), &error), qPrintable(error));
    }
}

void TestTrendWindow::cleanupTestCase()
{
    QDir(dataDir()).removeRecursively();
}

void TestTrendWindow::fromTheRecordShown()
{
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    w.openRecord(generatedPath(60));
    QCOMPARE(w.recordFile(), generatedPath(60));
    // The answer is queued before the trigger, since the dialog is run inside trigger().
    ui.dialogAnswers.enqueue(checkAndOpen(3));
    auto *action = child<QAction>(&w, "actionSuivi");
    QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
    action->trigger();
    // An empty queue shows the trend dialog was opened and answered.
    QVERIFY(ui.dialogAnswers.isEmpty());
    QVERIFY(ui.shown.contains(QStringLiteral("dialog|TrendDialog")));
    // Row 3's double-click replaced record 60 with record 180 in the window.
    QCOMPARE(w.recordFile(), generatedPath(180));
    QCOMPARE(w.currentRecord().date, generatedRecord(180, 0).date);
}

void TestTrendWindow::fromTheHistory()
{
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    ui.dialogAnswers.enqueue([](QDialog *d) {
        auto *table = child<QTableView>(d, "recordTable");
        // The button stays disabled until a history row is selected.
        QVERIFY(!child<QPushButton>(d, "suiviButton")->isEnabled());
        const QAbstractItemModel *m = table->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->index(r, 0).data().toString() == QLatin1String("Poste 0")
                && m->index(r, 1).data().toString() == QLatin1String("T1")) {
                table->selectRow(r);
                break;
            }
        }
        child<QPushButton>(d, "suiviButton")->click();
    });
    // Runs on the trend dialog opened by the history's button; row 1 is record 120.
    ui.dialogAnswers.enqueue(checkAndOpen(1));
    child<QAction>(&w, "actionHistorique")->trigger();
    QVERIFY(ui.dialogAnswers.isEmpty());
    // The trend dialog comes after the history dialog, and nothing else is shown.
    QCOMPARE(ui.shown, QStringList({"dialog|HistoryDialog", "dialog|TrendDialog"}));
    QCOMPARE(w.recordFile(), generatedPath(120));
}

void TestTrendWindow::noTransformerNamed()
{
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    // With no record open there is no transformer, so only an information message appears and no
    // dialog.
    child<QAction>(&w, "actionSuivi")->trigger();
    QCOMPARE(ui.shown.size(), 1);
    QVERIFY2(ui.shown.first().startsWith(QStringLiteral("information|Suivi du transformateur|Aucun transformateur")),
        qPrintable(ui.shown.first()));
}

// The window needs a QApplication, not the GUI-less main used for the merge test.
QTEST_MAIN(TestTrendWindow)
#include "tst_trendwindow.moc"
