/*
 * Checks RecordFlow, which decides what record is shown, where it came from and whether the
 * operator is asked about unsaved data first. FakeView stands in for the window and counts the
 * calls the flow makes on it, while ScriptedUiServices records every box and chooser as text and
 * answers them from queues filled beforehand. Rig wires a flow to both, and apply() turns step
 * names into the calls the window itself would make. The tests build a state with a few steps,
 * clear what was recorded, then apply one step and compare.
 */
#include "app/recordflow.h"
#include "records/recordfile.h"
#include "support/recordbuilder.h"
#include "support/scriptedservices.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The question as ScriptedUiServices records it, kind, title and text joined by bars; rows compare
// whole entries against it, so a change of wording in the flow must be made here too.
const QString kUnsaved
    = QStringLiteral("question|Attention|Les donnees n'ont pas ete enregistrees. Voulez-vous les enregistrer ?");

// The window's side, as calls made on it.
class FakeView : public RecordView
{
public:
    // What record() hands the flow when it saves; saveTellsListenersOnlyWhenWritten compares the
    // saved record's poste with this one.
    RecordData shownRecord = RecordBuilder();
    // A non-empty list makes the flow refuse to save, as the first save in
    // saveTellsListenersOnlyWhenWritten expects.
    QStringList missing;
    int clears = 0;
    // Reset by transitions after the state is built, so a count above zero shows that the step
    // itself dropped the comparison.
    int comparisonClears = 0;
    // Only the poste of the last record shown is kept; for an opened file it must read "Opened",
    // the poste recordFile writes.
    QString shownPoste;

    RecordData record() const override { return shownRecord; }
    QStringList missingFields() const override { return missing; }
    QString proposedFileName() const override { return QStringLiteral("/proposed.kv2"); }
    void clear(bool) override { ++clears; }
    void show(const RecordData &record) override { shownPoste = record.poste; }
    void clearComparison() override { ++comparisonClears; }
};

// The members are built in declaration order, so flow, declared after dir, view and ui, is
// constructed after them and destroyed before them; moving it up would give the flow references to
// objects not yet built.
struct Rig
{
    QTemporaryDir dir;
    FakeView view;
    ScriptedUiServices ui;
    RecordFlow flow {view, ui, dir.path(), nullptr};
    // Set only inside the download callback, so answers can tell whether the flow went on after
    // the question or stopped there.
    bool downloadRan = false;

    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }
    // Written on first use and reused afterwards, so a state and a step that both open read the
    // same file.
    QString recordFile()
    {
        const QString file = path("opened.kv2");
        if (!QFile::exists(file))
            writeRecordFile(file, RecordBuilder().poste("Opened"), nullptr);
        return file;
    }
    // Each source the window knows, by the calls the window makes.
    void apply(const QString &step)
    {
        // Names not listed here do nothing; the "new" state is the Rig as built, with no step at
        // all.
        if (step == QLatin1String("new"))
            flow.newRecord();
        else if (step == QLatin1String("live"))
            flow.transferStarted();
        else if (step == QLatin1String("open"))
            flow.replaceWith(recordFile());
        else if (step == QLatin1String("download"))
            flow.download([this] {
                downloadRan = true;
                // Slot 4 is what transitions reads back through shown().slot() when the origin is
                // Download.
                flow.recordRequested(4);
                // The stored record's own transfer is no live test.
                flow.transferStarted();
                flow.recordReceived();
                return true;
            });
        else if (step == QLatin1String("replay"))
            flow.replay([this] {
                flow.transferStarted();
                flow.recordReceived();
                // Only the path is returned; nothing is written there, the flow is only told where
                // the replay came from.
                return path("capture.txt");
            });
        else if (step == QLatin1String("saved")) {
            // Queued before save() so the chooser answers with this path; the "saved" states
            // depend on this write to leave no unsaved data behind.
            ui.fileAnswers << path("saved.kv2");
            flow.save();
        }
    }
};

using Origin = ShownRecord::Origin;

} // namespace

// Needed so QTest::addColumn<Origin> and QFETCH can carry the enum through QVariant.
Q_DECLARE_METATYPE(ShownRecord::Origin)

// Every change of what is shown, from every state: whether the unsaved
// question comes, where the record then comes from, and that the comparison
// goes with the record it was drawn over.
class TestRecordFlow : public QObject
{
    Q_OBJECT

private slots:
    void transitions_data();
    void transitions();
    void answers_data();
    void answers();
    void saveTellsListenersOnlyWhenWritten();
};

void TestRecordFlow::transitions_data()
{
    QTest::addColumn<QStringList>("before"); // steps that make the state
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<Origin>("origin");

    // Seven states by five steps give 35 rows; a state followed by "saved" holds the same record
    // as without it, but nothing unsaved.
    const QList<std::pair<const char *, QStringList>> states {{"new", {}}, {"live", {"live"}},
        {"live saved", {"live", "saved"}}, {"file", {"open"}}, {"download", {"download"}},
        {"download saved", {"download", "saved"}}, {"replay", {"replay"}}};
    const QList<std::pair<const char *, Origin>> steps {{"new", Origin::New}, {"live", Origin::LiveTest},
        {"open", Origin::File}, {"download", Origin::Download}, {"replay", Origin::Replay}};
    for (const auto &[state, before] : states) {
        // Matched on the whole name, so "live saved" and "download saved" count as saved.
        const bool unsaved
            = QLatin1String(state) == QLatin1String("live") || QLatin1String(state) == QLatin1String("download");
        for (const auto &[step, origin] : steps) {
            // A live test asks nothing: the instrument sends it whatever is shown.
            const bool asks = unsaved && QLatin1String(step) != QLatin1String("live");
            // Rows read as, for example, "download, then open".
            QTest::addRow("%s, then %s", state, step) << before << QString::fromLatin1(step) << asks << origin;
        }
    }
}

void TestRecordFlow::transitions()
{
    QFETCH(QStringList, before);
    QFETCH(QString, step);
    QFETCH(bool, asks);
    QFETCH(Origin, origin);

    Rig rig;
    for (const QString &s : before)
        rig.apply(s);
    // What the state's own steps showed or cleared is forgotten, so only the step under test is
    // compared.
    rig.ui.shown.clear();
    rig.view.comparisonClears = 0;
    // When the question comes it is answered No: the flow goes on without saving, and origin shows
    // where the record came from.
    rig.ui.questionAnswers << QMessageBox::No;

    rig.apply(step);

    QCOMPARE(rig.ui.shown, asks ? QStringList {kUnsaved} : QStringList());
    QCOMPARE(rig.flow.shown().origin(), origin);
    QVERIFY(rig.view.comparisonClears > 0);
    QCOMPARE(rig.flow.shown().hasUnsavedData(), origin == Origin::LiveTest || origin == Origin::Download);
    if (origin == Origin::Download)
        QCOMPARE(rig.flow.shown().slot(), 4);
    if (origin == Origin::File)
        QCOMPARE(rig.view.shownPoste, QStringLiteral("Opened"));
}

void TestRecordFlow::answers_data()
{
    QTest::addColumn<int>("answer"); // QMessageBox::StandardButton
    QTest::addColumn<bool>("fileChosen"); // for the save that Yes starts
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saved");
    // Each row starts from an unsaved live test and then downloads; "save abandoned" queues no
    // file, so the chooser that Yes opens is cancelled and the flow stays.
    QTest::newRow("No: goes on unsaved") << int(QMessageBox::No) << false << true << false;
    QTest::newRow("Yes: saves, goes on") << int(QMessageBox::Yes) << true << true << true;
    QTest::newRow("Yes, save abandoned: stays") << int(QMessageBox::Yes) << false << false << false;
    QTest::newRow("Cancel: stays") << int(QMessageBox::Cancel) << false << false << false;
}

// One question everywhere, with one set of buttons and Cancel the default;
// the download is asked like the others.
void TestRecordFlow::answers()
{
    QFETCH(int, answer);
    QFETCH(bool, fileChosen);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);

    Rig rig;
    rig.apply(QStringLiteral("live"));
    rig.ui.shown.clear();
    rig.ui.questionAnswers << QMessageBox::StandardButton(answer);
    if (fileChosen)
        rig.ui.fileAnswers << rig.path("kept.kv2");

    rig.apply(QStringLiteral("download"));

    // value(0) yields an empty string when nothing was shown, so a missing question fails the
    // compare instead of reading past the list.
    QCOMPARE(rig.ui.shown.value(0), kUnsaved);
    QCOMPARE(rig.downloadRan, goesOn);
    // Going no further leaves the live test shown.
    QCOMPARE(rig.flow.shown().origin(), goesOn ? Origin::Download : Origin::LiveTest);
    QCOMPARE(QFile::exists(rig.path("kept.kv2")), saved);
}

void TestRecordFlow::saveTellsListenersOnlyWhenWritten()
{
    Rig rig;
    rig.apply(QStringLiteral("live"));
    QList<std::pair<QString, RecordData>> saved;
    QObject::connect(&rig.flow, &RecordFlow::saved, [&saved](const QString &file, const RecordData &record) {
        saved.append({file, record});
    });

    // A form that lacks a field, a cancelled chooser, a file that cannot be
    // written: nothing saved, nobody told but the operator.
    rig.view.missing = QStringList {QStringLiteral("Releveur")};
    // Refused for the missing field before any chooser is shown.
    QVERIFY(rig.flow.save().isEmpty());
    rig.view.missing.clear();
    // No file answer is queued, so the chooser is cancelled.
    QVERIFY(rig.flow.save().isEmpty());
    // The folder does not exist, so the write fails after the chooser.
    rig.ui.fileAnswers << rig.path("missing/folder/x.kv2");
    QVERIFY(rig.flow.save().isEmpty());
    QCOMPARE(saved.size(), 0);
    QVERIFY(rig.flow.shown().hasUnsavedData());
    QCOMPARE(rig.ui.shown.size(), 4); // the missing field, the chooser twice, the failure
    QVERIFY(rig.ui.shown.last().startsWith(QLatin1String("critical|")));

    const QString file = rig.path("written.kv2");
    rig.ui.fileAnswers << file;
    QCOMPARE(rig.flow.save(), file);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.at(0).first, file);
    QCOMPARE(saved.at(0).second.poste, rig.view.shownRecord.poste);
    QCOMPARE(rig.flow.shown().file(), file);
    QVERIFY(!rig.flow.shown().hasUnsavedData());
}

QTEST_GUILESS_MAIN(TestRecordFlow)
#include "tst_recordflow.moc"
