// "Historique" and "Comparer" through the window, on record files in the
// program folder's Data/.

#include "app/mainwindow.h"
#include "history/historydialog.h"
#include "history/recordindex.h"
#include "recordgenerator.h"
#include "records/recordfile.h"
#include "results/comparisonoverlay.h"
#include "support/scriptedservices.h"
#include "support/simulator.h"
#include "support/testfiles.h"

#include <QtTest>
#include <QtWidgets>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

namespace {

// Written once in initTestCase and kept through every test of this file.
constexpr int kGenerated = 2000;

QString generatedPath(int i)
{
    // Four digits with zeros in front: record 42 is gen_0042.kv2.
    return dataDir() + QStringLiteral("/gen_%1.kv2").arg(i, 4, 10, QLatin1Char('0'));
}

// Replaces the default threshold of 0.5; restoreDefaultConfig in init puts it back before the next
// test.
void setCompareThreshold(const char *value)
{
    QFile f(configPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray xml = f.readAll();
    f.close();
    // If the default text is not there the replace would do nothing, so the helper stops here
    // instead.
    QVERIFY(xml.contains("seuil_comparaison=\"0.5\""));
    xml.replace("seuil_comparaison=\"0.5\"", "seuil_comparaison=\"" + QByteArray(value) + '"');
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(xml), qint64(xml.size()));
}

// What the list shows, row by row, in the order shown.
QStringList column(QTableView *table, int col)
{
    QStringList texts;
    const QAbstractItemModel *m = table->model();
    // Read through the table's model, so the rows come in the order sorted and filtered.
    for (int r = 0; r < m->rowCount(); ++r)
        texts << m->index(r, col).data().toString();
    return texts;
}

// Runs "Historique", plays the operator with answer on the dialog.
void history(MainWindow &w, ScriptedUiServices &ui, const std::function<void(QDialog *)> &answer)
{
    // Queued before the action runs, because the dialog is shown while trigger() has not yet
    // returned.
    ui.dialogAnswers.enqueue(answer);
    child<QAction>(&w, "actionHistorique")->trigger();
    QVERIFY(ui.dialogAnswers.isEmpty());
    // The last thing shown must be the history dialog, not a message.
    QCOMPARE(ui.shown.last(), QStringLiteral("dialog|HistoryDialog"));
}

void search(QDialog *d, const QString &text)
{
    // Typed as the operator would, or set at once where QTest cannot type it.
    QLineEdit *edit = child<QLineEdit>(d, "searchEdit");
    edit->clear();
    // QTest::keyClicks types only plain ASCII reliably here; a text with any character at or above
    // 0x80 is set in one go.
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        QTest::keyClicks(edit, text);
    else
        edit->setText(text);
}

// The earlier record's curves are told from the shown ones by their dashed pen.
QVector<const QwtPlotCurve *> dashedCurves(MainWindow &w)
{
    QVector<const QwtPlotCurve *> dashed;
    for (const QwtPlotItem *item : child<QwtPlot>(&w, "reponsePlot")->itemList(QwtPlotItem::Rtti_PlotCurve)) {
        const auto *c = static_cast<const QwtPlotCurve *>(item);
        if (c->pen().style() == Qt::DashLine)
            dashed << c;
    }
    return dashed;
}

QVector<QPointF> samples(const QwtPlotCurve *c)
{
    QVector<QPointF> points;
    for (size_t i = 0; i < c->dataSize(); ++i)
        points << c->sample(int(i));
    return points;
}

QString labelText(MainWindow &w, const char *name)
{
    return child<QLabel>(&w, name)->text();
}

bool marked(MainWindow &w, const char *name)
{
    QLabel *l = child<QLabel>(&w, name);
    // Marked means both the warning sign U+26A0 in the text and a colour in the style sheet;
    // either alone does not count.
    return l->text().contains(QChar(0x26a0)) && l->styleSheet().contains(QLatin1String("color"));
}

// One transformer tested twice, with others beside it.
RecordBuilder comparisonRecord(
    const char *poste, const char *transfo, const char *date, std::array<const char *, 3> ratios)
{
    // Record 7 with zero points per curve, so only curves set afterwards have points; the three
    // ratios given replace the generated ones.
    return RecordBuilder(generatedRecord(7, 0))
        .poste(poste)
        .numTransfo(transfo)
        .date(date)
        .ratio(0, ratios[0])
        .ratio(1, ratios[1])
        .ratio(2, ratios[2]);
}

} // namespace

// Every test runs on the 2000 generated files, plus the few files a test writes and init removes.
class TestHistory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void listSortsSearchesAndOpens();
    void datesReadInTheLanguage_data();
    void datesReadInTheLanguage();
    void listFollowsTheFolder();
    void corruptIndexIsRebuiltSilently();
    void comparesWithPreviousRecord();
    void noPreviousRecordIsTold();

private:
    // Files a test added to Data/; init removes them so the next test finds exactly kGenerated
    // records again.
    QStringList m_comparisonFiles;
};

void TestHistory::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    setExtraPorts({});
    QDir(dataDir()).removeRecursively();
    QVERIFY(QDir().mkpath(dataDir()));
    for (int i = 0; i < kGenerated; ++i) {
        QString error;
        // Five points per curve; a failed write stops the whole test case, since later tests count
        // on all 2000 files.
        QVERIFY2(writeRecordFile(generatedPath(i), generatedRecord(i, 5), &error), qPrintable(error));
    }
}

void TestHistory::init()
{
    // Undoes setCompareThreshold and any other change to config.xml.
    restoreDefaultConfig();
    for (const QString &f : qAsConst(m_comparisonFiles))
        QFile::remove(f);
    m_comparisonFiles.clear();
}

void TestHistory::cleanupTestCase()
{
    QDir(dataDir()).removeRecursively();
}

void TestHistory::listSortsSearchesAndOpens()
{
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);

    history(w, ui, [](QDialog *d) {
        QTableView *table = child<QTableView>(d, "recordTable");
        // Exactly the generated files: the comparison files are removed by init.
        QCOMPARE(table->model()->rowCount(), kGenerated);
        QVERIFY(child<QLabel>(d, "countLabel")->text().contains(QString::number(kGenerated)));
        QVERIFY(!child<QPushButton>(d, "openButton")->isEnabled());

        // By date, as dates: the newest first at the start, then oldest first.
        QDate newest;
        QDate oldest;
        // The generator spreads dates over (i * 37) % 3650 days from 01/01/2015, so the extremes
        // are worked out from it rather than written here.
        for (int i = 0; i < kGenerated; ++i) {
            const QDate date = QDate::fromString(generatedRecord(i, 0).date, QStringLiteral("dd/MM/yyyy"));
            newest = !newest.isValid() || date > newest ? date : newest;
            oldest = !oldest.isValid() || date < oldest ? date : oldest;
        }
        QCOMPARE(column(table, HistoryDialog::Date).first(), newest.toString(QStringLiteral("dd/MM/yyyy")));
        table->sortByColumn(HistoryDialog::Date, Qt::AscendingOrder);
        const QStringList dates = column(table, HistoryDialog::Date);
        QCOMPARE(dates.first(), oldest.toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(dates.last(), newest.toString(QStringLiteral("dd/MM/yyyy")));
        // Each pair in order as dates; as text, 01/02/2016 would come before 02/01/2015.
        for (int r = 1; r < dates.size(); ++r)
            QVERIFY2(QDate::fromString(dates[r - 1], QStringLiteral("dd/MM/yyyy"))
                    <= QDate::fromString(dates[r], QStringLiteral("dd/MM/yyyy")),
                qPrintable(dates[r - 1] + QLatin1String(" > ") + dates[r]));
        // Powers by value, not as text.
        table->sortByColumn(HistoryDialog::Power, Qt::AscendingOrder);
        // As text, "1000 kVA" would come before "160 kVA" and "630 kVA" would be last.
        QCOMPARE(column(table, HistoryDialog::Power).first(), QStringLiteral("100 kVA"));
        QCOMPARE(column(table, HistoryDialog::Power).last(), QStringLiteral("1000 kVA"));

        // One search field over every column, case-insensitive.
        search(d, QStringLiteral("pOSTE 7"));
        int expected = 0;
        for (int i = 0; i < kGenerated; ++i)
            expected += generatedRecord(i, 0).poste == QLatin1String("Poste 7");
        QCOMPARE(table->model()->rowCount(), expected);
        for (const QString &p : column(table, HistoryDialog::Poste))
            QCOMPARE(p, QStringLiteral("Poste 7"));
        // Power is kPowers[i % 6], so this counts the records with i % 6 == 5.
        search(d, QStringLiteral("1000 KVA"));
        expected = 0;
        for (int i = 0; i < kGenerated; ++i)
            expected += generatedRecord(i, 0).puissance == QLatin1String("1000 kVA");
        QCOMPARE(table->model()->rowCount(), expected);
        // The verdicts: passed, a failed test, a ratio out of tolerance, a
        // test without a verdict, and every test passed but no vector group
        // to judge the ratios by; each found by its record's unique code.
        const std::pair<int, const char *> verdicts[] = {
            {3, "Conforme"}, {22, "Non conforme"}, {51, "Non conforme"}, {26, "Non évalué"}, {1, "Non évalué"}};
        for (const auto &[i, verdict] : verdicts) {
            // Code 100000 + (i * 7919) % 900000; for 42 that is 100000 + 332598 = 432598.
            search(d, generatedRecord(i, 0).codeGdo);
            QCOMPARE(table->model()->rowCount(), 1);
            QCOMPARE(column(table, HistoryDialog::Verdict).first(), QString::fromUtf8(verdict));
        }
        // The code followed by a word that no record holds lists nothing.
        search(d, generatedRecord(42, 0).codeGdo + QStringLiteral(" nothing"));
        QCOMPARE(table->model()->rowCount(), 0);

        // Opening the one found.
        search(d, generatedRecord(42, 0).codeGdo);
        QCOMPARE(table->model()->rowCount(), 1);
        table->selectRow(0);
        QVERIFY(child<QPushButton>(d, "openButton")->isEnabled());
        QTest::mouseClick(child<QPushButton>(d, "openButton"), Qt::LeftButton);
        // Open accepts the dialog, and the window then opens the record selected.
        QCOMPARE(d->result(), int(QDialog::Accepted));
    });
    QCOMPARE(w.recordFile(), generatedPath(42));
    RecordData expected;
    QVERIFY(readRecordFile(generatedPath(42), &expected, nullptr));
    const RecordData shown = w.currentRecord();
    QCOMPARE(shown.poste, expected.poste);
    QCOMPARE(shown.numTransfo, expected.numTransfo);
    QCOMPARE(shown.codeGdo, expected.codeGdo);
    QCOMPARE(shown.date, expected.date);
    QCOMPARE(shown.ratios, expected.ratios);
    // The curves too, so the whole file was read and not just the list's summary.
    QCOMPARE(shown.curves, expected.curves);
    QVERIFY(w.windowTitle().endsWith(generatedPath(42)));

    // A double click opens too; closing opens nothing.
    history(w, ui, [](QDialog *d) {
        search(d, generatedRecord(43, 0).codeGdo);
        QTableView *table = child<QTableView>(d, "recordTable");
        // The signal is sent directly; any cell of the row opens it.
        emit table->doubleClicked(table->model()->index(0, HistoryDialog::Poste));
    });
    QCOMPARE(w.recordFile(), generatedPath(43));
    // A selection followed by Close leaves the window on record 43.
    history(w, ui, [](QDialog *d) {
        child<QTableView>(d, "recordTable")->selectRow(0);
        QTest::mouseClick(child<QPushButton>(d, "closeButton"), Qt::LeftButton);
    });
    QCOMPARE(w.recordFile(), generatedPath(43));
    // None of the three openings showed a critical or warning message.
    for (const QString &s : qAsConst(ui.shown))
        QVERIFY2(!s.startsWith(QLatin1String("critical")) && !s.startsWith(QLatin1String("warning")), qPrintable(s));
}

void TestHistory::datesReadInTheLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    // In the window's language; "le 3 mars" cannot be read as a date and is shown as the file
    // holds it, after the dated ones.
    QTest::addColumn<QStringList>("dates"); // newest first
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France)
                            << QStringList {"13/12/2026", "05/01/2009", "le 3 mars"};
    // The United States writes a short month and day with no zeros but still the four-digit year.
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                             << QStringList {"12/13/2026", "1/5/2009", "le 3 mars"};
    QTest::newRow("Norwegian") << QLocale(QLocale::NorwegianBokmal, QLocale::Norway)
                               << QStringList {"13.12.2026", "05.01.2009", "le 3 mars"};
    QTest::newRow("Swedish") << QLocale(QLocale::Swedish, QLocale::Sweden)
                             << QStringList {"2026-12-13", "2009-01-05", "le 3 mars"};
}

void TestHistory::datesReadInTheLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, dates);
    // The list as the window shows it: the dates in the language, with the
    // year in four digits; one the file holds in another form, as it is.
    QVector<IndexedRecord> records(3);
    // Held oldest first, so the expected newest-first order comes from sorting, not from the file
    // order.
    const char *const held[] = {"05/01/2009", "13/12/2026", "le 3 mars"};
    for (int i = 0; i < records.size(); ++i) {
        records[i].valid = true;
        records[i].summary = generatedRecord(i, 0);
        records[i].summary.date = QLatin1String(held[i]);
    }
    const QLocale before;
    // The dialog reads the default locale when built; the former default is restored right after
    // so other tests keep theirs.
    QLocale::setDefault(locale);
    HistoryDialog d(records, RatioBasis::LineVoltages);
    QLocale::setDefault(before);
    QCOMPARE(column(child<QTableView>(&d, "recordTable"), HistoryDialog::Date), dates);
}

void TestHistory::listFollowsTheFolder()
{
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    const QString added = dataDir() + QStringLiteral("/ajout.kv2");
    m_comparisonFiles << added;
    const RecordData r = RecordBuilder(generatedRecord(1, 2)).poste("Poste Ajouté");
    QVERIFY(writeRecordFile(added, r, nullptr));
    const QString moved = generatedPath(5) + QStringLiteral(".moved");
    // Renamed away so the file no longer ends in .kv2, while the count stays 2000: one added, one
    // gone.
    QVERIFY(QFile::rename(generatedPath(5), moved));
    history(w, ui, [](QDialog *d) {
        QTableView *table = child<QTableView>(d, "recordTable");
        QCOMPARE(table->model()->rowCount(), kGenerated);
        // Not ASCII, so set at once; it matches "Poste Ajouté" without regard to case.
        search(d, QStringLiteral("ajouté"));
        QCOMPARE(table->model()->rowCount(), 1);
        search(d, generatedRecord(5, 0).codeGdo);
        QCOMPARE(table->model()->rowCount(), 0);
    });
    QVERIFY(QFile::rename(moved, generatedPath(5)));
    QVERIFY(QFile::remove(added));
    // With the files put back, the list drops the added one and finds record 5 again.
    history(w, ui, [](QDialog *d) {
        QCOMPARE(child<QTableView>(d, "recordTable")->model()->rowCount(), kGenerated);
        search(d, generatedRecord(5, 0).codeGdo);
        QCOMPARE(child<QTableView>(d, "recordTable")->model()->rowCount(), 1);
    });
}

void TestHistory::corruptIndexIsRebuiltSilently()
{
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    const QString index = dataDir() + QLatin1Char('/') + QLatin1String(RecordIndex::kFileName);
    // The first opening writes the index, which must not be empty.
    history(w, ui, [](QDialog *) {});
    QVERIFY(QFileInfo(index).size() > 0);
    {
        QFile f(index);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 4096 bytes that are not an index take its place.
        f.write(QByteArray(4096, '\x5a'));
    }
    history(w, ui, [](QDialog *d) { QCOMPARE(child<QTableView>(d, "recordTable")->model()->rowCount(), kGenerated); });
    // The index is rebuilt with no message: only the two dialogs were shown.
    QCOMPARE(ui.shown, QStringList({QStringLiteral("dialog|HistoryDialog"), QStringLiteral("dialog|HistoryDialog")}));
    RecordIndex again(dataDir());
    QCOMPARE(again.refresh().size(), kGenerated);
    // The second opening wrote a current index again, so a fresh one reads no record file at all.
    QCOMPARE(again.filesRead(), 0);
}

void TestHistory::comparesWithPreviousRecord()
{
    struct File
    {
        const char *name;
        RecordData record;
    };
    // Only this record and current have curve points: curves 0 and 4 here, curve 0 there.
    const RecordData previous = comparisonRecord("Poste Comparé", "TR 2", "10/01/2020", {"48.70", "48.70", "48.70"})
                                    .curve(0, {{0, 100}, {1, 200}, {2, 150}})
                                    .curve(4, {{0, -5}, {10, 7}});
    const RecordData older = comparisonRecord("Poste Comparé", "TR 2", "10/01/2018", {"40", "40", "40"});
    const RecordData otherTransfo = comparisonRecord("Poste Comparé", "TR 3", "01/02/2021", {"1", "1", "1"});
    const RecordData otherPoste = comparisonRecord("Poste Voisin", "TR 2", "01/02/2021", {"2", "2", "2"});
    // Same transformer as current despite case and spaces, but tested after it, so current is not
    // compared with it.
    const RecordData later = comparisonRecord("poste comparé ", " tr 2", "01/01/2023", {"3", "3", "3"});
    // The L3 ratio "---" holds no number.
    const RecordData current = comparisonRecord(" POSTE COMPARÉ", "tr 2", "01/06/2021", {"48.72", "48.20", "---"})
                                   .curve(0, {{0, 110}, {1, 210}});
    const File files[]
        = {{"cmp_previous.kv2", previous}, {"cmp_older.kv2", older}, {"cmp_other_transfo.kv2", otherTransfo},
            {"cmp_other_poste.kv2", otherPoste}, {"cmp_later.kv2", later}, {"cmp_current.kv2", current}};
    for (const File &f : files) {
        const QString path = dataDir() + QLatin1Char('/') + QLatin1String(f.name);
        QVERIFY(writeRecordFile(path, f.record, nullptr));
        m_comparisonFiles << path;
    }

    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    QVERIFY(!child<QAction>(&w, "actionComparer")->isEnabled());
    w.openRecord(dataDir() + QStringLiteral("/cmp_current.kv2"));
    QVERIFY(child<QAction>(&w, "actionComparer")->isEnabled());
    child<QAction>(&w, "actionComparer")->trigger();
    // Comparing showed no message.
    QCOMPARE(ui.shown.join(QLatin1Char('\n')), QString());

    // (48.72 - 48.70) / 48.70 = +0.04 %; (48.20 - 48.70) / 48.70 = -1.03 %.
    QCOMPARE(labelText(w, "EvolutionL1"), ComparisonOverlay::changeText(0.0410677));
    // The change is written with its sign, "+" when higher.
    QVERIFY(labelText(w, "EvolutionL1").startsWith(QLatin1Char('+')));
    QVERIFY(!marked(w, "EvolutionL1"));
    QVERIFY(labelText(w, "EvolutionL2").endsWith(ComparisonOverlay::changeText(-1.026694)));
    QVERIFY(labelText(w, "EvolutionL2").contains(QLatin1Char('-')));
    // Only L2 passes the threshold of 0.5 %: |-1.03| > 0.5 while 0.04 < 0.5.
    QVERIFY(marked(w, "EvolutionL2"));
    // An em dash where the current ratio has no number, and no mark.
    QCOMPARE(labelText(w, "EvolutionL3"), QString(QChar(0x2014)));
    QVERIFY(!marked(w, "EvolutionL3"));
    const QString caption = labelText(w, "LabelComparaison");
    // The caption names the file compared with, its date, and the threshold in the locale's
    // digits.
    QVERIFY2(caption.contains(QLatin1String("cmp_previous.kv2")) && caption.contains(QLatin1String("10/01/2020"))
            && caption.contains(QLocale().toString(0.5)),
        qPrintable(caption));

    // The earlier curves, dashed, in the colours of the shown ones.
    const QVector<const QwtPlotCurve *> dashed = dashedCurves(w);
    // Two, because previous holds points only in curves 0 and 4; its other curves are empty.
    QCOMPARE(dashed.size(), 2);
    for (const QwtPlotCurve *c : dashed) {
        // Each dashed curve is matched to previous's curve by its points; -1 means it is neither.
        const int n = samples(c) == previous.curves[0] ? 0 : samples(c) == previous.curves[4] ? 4 : -1;
        QVERIFY2(n >= 0, qPrintable(c->title().text()));
        QCOMPARE(c->pen().color(), w.results().curve(n).pen().color());
        QVERIFY(c->title().text().contains(QLatin1String("10/01/2020")));
        QVERIFY(c->title().text().startsWith(w.results().curve(n).title().text()));
    }
    // The shown curves stay as they were.
    QCOMPARE(w.results().curveData(0), current.curves[0]);
    // A change of language keeps the comparison.
    const QStringList shownBefore = {labelText(w, "EvolutionL1"), labelText(w, "EvolutionL2"),
        labelText(w, "EvolutionL3"), labelText(w, "LabelComparaison")};
    QEvent languageChange(QEvent::LanguageChange);
    // Retranslating rebuilds the texts, and the comparison must come through with the same texts
    // and marks.
    QCoreApplication::sendEvent(&w, &languageChange);
    QCOMPARE(QStringList({labelText(w, "EvolutionL1"), labelText(w, "EvolutionL2"), labelText(w, "EvolutionL3"),
                 labelText(w, "LabelComparaison")}),
        shownBefore);
    QVERIFY(marked(w, "EvolutionL2"));
    QCOMPARE(dashedCurves(w).size(), 2);

    // Another threshold from config.xml (read at start): -1.03 % is within 2 %.
    setCompareThreshold("2");
    {
        // A new window reads the threshold at start; w keeps 0.5.
        MainWindow next(nullptr, &ui);
        next.openRecord(dataDir() + QStringLiteral("/cmp_current.kv2"));
        child<QAction>(&next, "actionComparer")->trigger();
        // -1.03 % is no longer marked with a threshold of 2 %.
        QVERIFY(!marked(next, "EvolutionL2"));
        QVERIFY(labelText(next, "LabelComparaison").contains(QLocale().toString(2.0)));
        QCOMPARE(dashedCurves(next).size(), 2);
    }

    // Showing another record takes the comparison away.
    w.openRecord(dataDir() + QStringLiteral("/cmp_other_transfo.kv2"));
    QVERIFY(dashedCurves(w).isEmpty());
    for (const char *label : {"EvolutionL1", "EvolutionL2", "EvolutionL3", "LabelComparaison"})
        QVERIFY2(labelText(w, label).isEmpty(), label);
    // The L2 mark's colour is cleared along with its text.
    QVERIFY(child<QLabel>(&w, "EvolutionL2")->styleSheet().isEmpty());

    // The earliest one of the transformer, and the latest compared with the
    // record it follows.
    w.openRecord(dataDir() + QStringLiteral("/cmp_later.kv2"));
    child<QAction>(&w, "actionComparer")->trigger();
    // 01/01/2023 is compared with 01/06/2021, the latest test before it, and not with 10/01/2020.
    QVERIFY(labelText(w, "LabelComparaison").contains(QLatin1String("cmp_current.kv2")));
    QCOMPARE(ui.shown, QStringList());
}

void TestHistory::noPreviousRecordIsTold()
{
    const QString path = dataDir() + QStringLiteral("/cmp_alone.kv2");
    m_comparisonFiles << path;
    // No other record has this poste and transformer.
    QVERIFY(writeRecordFile(path, comparisonRecord("Poste Isolé", "T9", "05/05/2020", {"48", "48", "48"}), nullptr));
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    w.openRecord(path);
    child<QAction>(&w, "actionComparer")->trigger();
    // One information message naming the poste, and the window stays without a comparison.
    QCOMPARE(ui.shown.size(), 1);
    QVERIFY2(ui.shown.first().startsWith(QLatin1String("information|")), qPrintable(ui.shown.first()));
    QVERIFY(ui.shown.first().contains(QStringLiteral("Poste Isolé")));
    QVERIFY(dashedCurves(w).isEmpty());
    QVERIFY(labelText(w, "LabelComparaison").isEmpty());
    QVERIFY(labelText(w, "EvolutionL1").isEmpty());
}

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
