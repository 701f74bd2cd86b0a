// "Exporter CSV": a record exported in both presets under a French and an
// American interface locale, each file read back with a CSV parser of the
// test's own; the writer alone on a record; the window's action once, for
// what it hands over.

#include "app/mainwindow.h"
#include "export/csvexport.h"
#include "export/csvwriter.h"
#include "records/recordfile.h"
#include "support/recordbuilder.h"
#include "support/scriptedservices.h"
#include "support/simulator.h"
#include "support/testfiles.h"

#include <QtTest>
#include <QtWidgets>

#include <cmath>

namespace {

// RFC 4180 read by a state machine: fields quoted or not, quotes doubled
// inside quotes, records ended by CRLF (a bare LF is taken and noted, a bare
// CR refused). Written apart from the program's writer on purpose.
struct Csv
{
    // Fields as decoded, with surrounding quotes removed and doubled quotes collapsed.
    QList<QStringList> rows;
    QStringList rowEnds; ///< what ended each row: "\r\n", "\n", or "" at the end of the text
    // Empty unless parsing stopped; rows read before the fault are kept.
    QString error;
};

// Reads text already decoded from UTF-8, with sep as the separator. For a,"b""c" followed by CRLF
// it gives one row [a, b"c] ended by CRLF. Text that ends mid-row closes that row with an empty
// ending, while text ending with a line end adds no extra empty row.
Csv parseCsv(const QString &text, QChar sep)
{
    enum State { FieldStart, Unquoted, Quoted, QuoteSeen };
    Csv csv;
    State state = FieldStart;
    QString field;
    QStringList row;
    // Every field ends through here, so the state returns to FieldStart for the next character.
    const auto endField = [&] {
        row << field;
        field.clear();
        state = FieldStart;
    };
    const auto endRow = [&](const QString &end) {
        endField();
        csv.rows << row;
        csv.rowEnds << end;
        row.clear();
    };
    // Returns the partly filled result with the reason and position.
    const auto fail = [&](int at, const char *why) {
        csv.error = QStringLiteral("%1 at character %2").arg(QLatin1String(why)).arg(at);
        return csv;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (state) {
        case FieldStart:
            if (c == QLatin1Char('"')) {
                state = Quoted;
                break;
            }
            // Any other first character starts an unquoted field and is handled below as that
            // field's first character.
            state = Unquoted;
            Q_FALLTHROUGH();
        case Unquoted:
        case QuoteSeen:
            if (c == sep) {
                endField();
            } else if (c == QLatin1Char('\r')) {
                // A CR must be followed by LF; the LF is consumed along with it.
                if (i + 1 >= text.size() || text.at(i + 1) != QLatin1Char('\n'))
                    return fail(i, "bare CR");
                ++i;
                endRow(QStringLiteral("\r\n"));
            } else if (c == QLatin1Char('\n')) {
                endRow(QStringLiteral("\n"));
            } else if (state == QuoteSeen && c == QLatin1Char('"')) {
                field += c;
                state = Quoted;
            } else if (state == QuoteSeen) {
                // After a closing quote only a separator or a line end may follow.
                return fail(i, "text after a closing quote");
            } else if (c == QLatin1Char('"')) {
                return fail(i, "quote inside an unquoted field");
            } else {
                field += c;
            }
            break;
        case Quoted:
            if (c == QLatin1Char('"'))
                state = QuoteSeen;
            else
                field += c;
            break;
        }
    }
    // The text ended inside quotes.
    if (state == Quoted)
        return fail(text.size(), "unterminated quoted field");
    // Closes a final row that had no line end; text ending just after a line end leaves nothing to
    // close.
    if (state != FieldStart || !row.isEmpty())
        endRow(QString());
    return csv;
}

// A number as the preset must write it: digits, the decimal mark at most
// once, a leading minus; no exponent, no group separator, no plus.
bool readNumber(const QString &text, QChar mark, double *value)
{
    // Anchored, with the mark escaped so that '.' is not a wildcard. With mark ',' the text
    // "-0,25" matches, while "1e3", "+4", "1 000" and "'-2" do not.
    const QRegularExpression plain(QStringLiteral("^-?\\d+(%1\\d+)?$").arg(QRegularExpression::escape(QString(mark))));
    if (!plain.match(text).hasMatch())
        return false;
    QString t = text;
    t.replace(mark, QLatin1Char('.'));
    bool ok = false;
    *value = t.toDouble(&ok);
    return ok;
}

QString verdictWord(RecordData::Verdict v)
{
    // Any verdict other than Pass or Fail maps to non_evalue.
    return v == RecordData::Verdict::Pass ? QStringLiteral("conforme")
        : v == RecordData::Verdict::Fail  ? QStringLiteral("non_conforme")
                                          : QStringLiteral("non_evalue");
}

// Everything an operator can type that a CSV file or a spreadsheet could
// trip on: separators, quotes, newlines, formula starts, non-ASCII letters.
RecordData trickyRecord()
{
    using V = RecordData::Verdict;
    // Samples are whole numbers, up to the largest a record holds.
    QVector<QPointF> first;
    // Ten points from (0, 100) to (1125, 73).
    for (int i = 0; i < 10; ++i)
        first << QPointF(i * 125, 100 - 3 * i);
    // Texts with quotes, separators, a leading =, -, + or @, a line break and non-ASCII letters.
    // The nameplate has a tap with a leading minus and a step with a decimal comma. Curves hold
    // large and negative values, so any exponent form would be caught. Curve 3 is not set.
    return RecordBuilder()
        .releveur("Jean \"Jo\" d'Arc-Øvrebø")
        .date("03/04/2015")
        .poste("=HYPERLINK(\"http://x\";\"clic\")")
        .codeGdo("-451")
        .numTransfo("+T7, bis")
        .puissance("100 kVA")
        .fabricant("@ABB; \"Zürich\"")
        .nameplate("Dyn11", "-2", "0,25", "4")
        .verdicts(V::None)
        .verdict(0, V::Pass)
        .verdict(1, V::Fail)
        .verdict(11, V::Fail)
        .verdict(18, V::Pass)
        .ratios("48.71", "48.69", "48.75", "48.72")
        .curve(0, first)
        .curve(1, {QPointF(0, 1234567), QPointF(1, -1000000000), QPointF(2, -3)})
        .curve(2, {QPointF(0, 2)})
        .curve(4, {QPointF(0, -4), QPointF(1, -40625)})
        .curve(5, {QPointF(100, 6), QPointF(101, 6)})
        .comment("- huile; \"à vérifier\", cuve\nrayée\n=1+1\n\n  fin");
}

struct Export
{
    Csv csv;
    QByteArray bytes;
    QMap<QString, QStringList> byKey; ///< "section/nom/indice" -> row, curve points apart
    QMap<QString, QList<QStringList>> curves; ///< curve name -> its rows in file order
    QString value(const QString &key) const { return byKey.value(key).value(5, QStringLiteral("<none>")); }
};

} // namespace

class TestCsvExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void exportReadsBack_data();
    void exportReadsBack();
    void exportThroughTheWindow();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void writeFailureIsTold_data();
    void writeFailureIsTold();
    void writerQuotesAndGuards_data();
    void writerQuotesAndGuards();

private:
    // The default locale at start, restored after each test because the rows change it.
    QLocale m_startLocale;
};

void TestCsvExport::initTestCase()
{
    // Keeps the application from quitting when a MainWindow created by a test closes.
    QApplication::setQuitOnLastWindowClosed(false);
    setExtraPorts({});
    // Record files are written to, and proposed names built in, this folder.
    QVERIFY(QDir().mkpath(dataDir()));
    m_startLocale = QLocale();
}

void TestCsvExport::init()
{
    // Each test starts from the default configuration.
    restoreDefaultConfig();
}

void TestCsvExport::cleanup()
{
    QLocale::setDefault(m_startLocale);
}

void TestCsvExport::exportReadsBack_data()
{
    QTest::addColumn<QString>("preset"); // as the file names it
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QChar>("sep");
    QTest::addColumn<QChar>("mark");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("guarded");
    const QLocale fr(QLocale::French, QLocale::France);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // The spreadsheet preset follows the interface locale. French uses ';' because ',' is its
    // decimal mark, and dates come in the locale's short form. The data preset is the same under
    // both locales: ',', '.', ISO dates, no BOM and no formula guard.
    QTest::newRow("tableur fr_FR") << QStringLiteral("tableur") << fr << QChar(';') << QChar(',') << true
                                   << QStringLiteral("03/04/2015") << true;
    QTest::newRow("tableur en_US") << QStringLiteral("tableur") << us << QChar(',') << QChar('.') << true
                                   << QStringLiteral("4/3/2015") << true;
    QTest::newRow("donnees fr_FR") << QStringLiteral("donnees") << fr << QChar(',') << QChar('.') << false
                                   << QStringLiteral("2015-04-03") << false;
    QTest::newRow("donnees en_US") << QStringLiteral("donnees") << us << QChar(',') << QChar('.') << false
                                   << QStringLiteral("2015-04-03") << false;
}

void TestCsvExport::exportReadsBack()
{
    QFETCH(QString, preset);
    QFETCH(QLocale, locale);
    QFETCH(QChar, sep);
    QFETCH(QChar, mark);
    QFETCH(bool, bom);
    QFETCH(QString, date);
    QFETCH(bool, guarded);

    // Set before the record and analysis are built, so the export sees this locale.
    QLocale::setDefault(locale);
    const RecordData fixture = trickyRecord();
    const RatioAnalysis analysis = analyseRatios(fixture, RatioBasis::LineVoltages);
    QTemporaryDir dir;
    const QString csvPath = dir.filePath(QStringLiteral("export.csv"));
    const QString proposed = dir.filePath(QStringLiteral("csv record.csv"));

    ScriptedUiServices ui;
    // Answers the preset dialog by choosing the row's preset and pressing OK; the file chooser
    // then gets csvPath.
    ui.dialogAnswers.enqueue([preset](QDialog *d) {
        d->findChild<QRadioButton *>(preset == "donnees" ? "dataRadio" : "spreadsheetRadio")->click();
        d->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    ui.fileAnswers.enqueue(csvPath);
    // run returns the path written, which must be the one chosen rather than the one proposed.
    QCOMPARE(CsvExport(ui, nullptr).run(fixture, analysis, proposed), csvPath);
    // Each entry records a dialog, save chooser or message, in the order they were shown.
    QCOMPARE(ui.shown,
        QStringList({"dialog|CsvExportDialog", "save|Exporter CSV " + proposed,
            "information|Exporter CSV|Le fichier CSV " + csvPath + " a été écrit."}));

    // Bytes: UTF-8, with a BOM only for the spreadsheet, no "sep=" line.
    Export e;
    e.bytes = readAll(csvPath);
    QCOMPARE(e.bytes.startsWith("\xEF\xBB\xBF"), bom);
    const QByteArray body = bom ? e.bytes.mid(3) : e.bytes;
    // Decoding through a converter state counts bytes that are not valid UTF-8.
    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(body.constData(), body.size(), &state);
    QCOMPARE(state.invalidChars, 0);
    QVERIFY(text.startsWith(QStringLiteral("section") + sep + QStringLiteral("nom") + sep));

    e.csv = parseCsv(text, sep);
    QVERIFY2(e.csv.error.isEmpty(), qPrintable(e.csv.error));
    QCOMPARE(e.csv.rows.first(), QStringList({"section", "nom", "indice", "x", "y", "valeur", "unite"}));
    // Every row ends in CRLF, the last one included, since a row without a line end would be
    // recorded with an empty ending.
    QCOMPARE(e.csv.rowEnds.count(QStringLiteral("\r\n")), e.csv.rowEnds.size());
    for (const QStringList &row : qAsConst(e.csv.rows)) {
        // Every row, header included, has the seven columns.
        QVERIFY2(row.size() == 7, qPrintable(row.join('|')));
        if (row[0] == QLatin1String("courbe")) {
            e.curves[row[1]] << row;
            continue;
        }
        const QString key = row[0] + '/' + row[1] + '/' + row[2];
        // Each key may appear once; curve rows are grouped by curve name instead.
        QVERIFY2(!e.byKey.contains(key), qPrintable(key));
        e.byKey.insert(key, row);
    }
    const auto number = [&](const QString &key) {
        // Returns NaN when the field is not a plain number, which makes the comparison fail after
        // the warning names the key.
        double v = NAN;
        if (!readNumber(e.value(key), mark, &v))
            qWarning("%s: not a plain number: %s", qPrintable(key), qPrintable(e.value(key)));
        return v;
    };
    // Spreadsheet preset only: a value starting with =, +, - or @ gets a leading apostrophe, so
    // "-451" is expected as "'-451". Empty values stay empty.
    const auto typedText = [guarded](const QString &v) {
        return guarded && !v.isEmpty() && QStringLiteral("=+-@").contains(v.at(0)) ? "'" + v : v;
    };

    // The identification as typed (the spreadsheet's formula guard aside).
    const QList<QPair<const char *, QString>> identification
        = {{"releveur", fixture.releveur}, {"poste", fixture.poste}, {"code_gdo", fixture.codeGdo},
            {"num_transfo", fixture.numTransfo}, {"puissance", fixture.puissance}, {"fabricant", fixture.fabricant},
            {"tension_ht", fixture.tensionHt1}, {"fusible", fixture.fusible}, {"tension_bt", fixture.tensionBt}};
    for (const auto &[name, value] : identification)
        QCOMPARE(e.value(QStringLiteral("identification/%1/").arg(QLatin1String(name))), typedText(value));
    // The date is expected in the row's format, not necessarily as the record holds it.
    QCOMPARE(e.value("identification/date/"), date);
    QCOMPARE(e.value("mesure/gamme/"), fixture.gamme);
    QCOMPARE(e.value("commentaire/commentaire/"), typedText(fixture.comment));
    QCOMPARE(e.value("export/preset/"), preset);

    // One row per test, numbered from 1.
    for (int t = 0; t < RecordData::kTests; ++t)
        QCOMPARE(e.value(QStringLiteral("essais/test/%1").arg(t + 1)), verdictWord(fixture.tests[size_t(t)]));

    // The ratios and the analysis, as numbers in the preset's decimal mark.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(number(QStringLiteral("rapports/rapport/%1").arg(i + 1)), fixture.ratios[size_t(i)].toDouble());
    // The ratio strings read back as numbers in the preset's decimal mark, which is ',' under the
    // French spreadsheet.
    QCOMPARE(number("rapports/rapport_moyen/"), fixture.ratios[3].toDouble());
    // The analysis inputs: numbers as numbers, a tap below the principal
    // one included (never taken for a formula).
    QCOMPARE(e.value("plaque/couplage/"), fixture.nameplate.vectorGroup);
    // The tap "-2" must come back as a plain number, never guarded with an apostrophe, or
    // readNumber would refuse it.
    QCOMPARE(number("plaque/prise_position/"), -2.0);
    QCOMPARE(number("plaque/prise_pas/"), 0.25);
    QCOMPARE(number("plaque/uk/"), 4.0);
    // Column 6 is the unit.
    QCOMPARE(e.byKey["plaque/uk/"][6], QStringLiteral("%"));

    // u_k 4 % sets the limit; L1 and L2 within it, L3 beyond.
    QVERIFY(analysis.limitFromUk);
    // The fixture makes the analysis fail overall, and the verdict rows below must echo it.
    QCOMPARE(analysis.overall, RecordData::Verdict::Fail);
    QVERIFY(analysis.nominal > 0);
    // Figures as the window shows them: two decimals, rounded.
    const auto asShown = [](double v) { return std::round(v * 100) / 100; };
    const QRegularExpression twoDecimals(QStringLiteral("^[-]?[0-9]+[.,][0-9]{2}$"));
    QCOMPARE(number("analyse/rapport_nominal/"), asShown(analysis.nominal));
    QVERIFY2(twoDecimals.match(e.value("analyse/rapport_nominal/")).hasMatch(),
        qPrintable(e.value("analyse/rapport_nominal/")));
    for (int i = 0; i < 3; ++i) {
        const RatioAnalysis::Phase &p = analysis.phases[size_t(i)];
        QVERIFY(p.hasDeviation);
        const QString key = QStringLiteral("analyse/ecart/%1").arg(i + 1);
        QCOMPARE(number(key), asShown(p.deviationPercent));
        QVERIFY2(twoDecimals.match(e.value(key)).hasMatch(), qPrintable(e.value(key)));
        QCOMPARE(e.byKey[key][6], QStringLiteral("%"));
        QCOMPARE(e.value(QStringLiteral("analyse/verdict/%1").arg(i + 1)), verdictWord(p.verdict));
    }
    // The limit is compared exactly, not rounded.
    QVERIFY(number("analyse/limite/") == analysis.limitPercent);
    // The source names u_k/10 when the limit comes from the nameplate's u_k.
    QCOMPARE(e.value("analyse/source_limite/"), analysis.limitFromUk ? "u_k/10" : "IEC 60076-1");
    QCOMPARE(number("analyse/dispersion/"), asShown(analysis.spreadPercent));
    QCOMPARE(e.value("analyse/verdict_dispersion/"), verdictWord(analysis.spreadVerdict));
    QCOMPARE(e.value("analyse/verdict_global/"), verdictWord(analysis.overall));

    // Every point of every curve, in order, in long form.
    const char *const names[] = {"HT.A", "HT.B", "HT.C", "bt.a", "bt.b", "bt.c"};
    // Curve names follow the index order of the names array; a curve with no points must have no
    // rows.
    for (int c = 0; c < RecordData::kCurves; ++c) {
        const QList<QStringList> rows = e.curves.value(QLatin1String(names[c]));
        QCOMPARE(rows.size(), fixture.curves[size_t(c)].size());
        for (int i = 0; i < rows.size(); ++i) {
            // The indice column counts each curve's points from 1.
            QCOMPARE(rows[i][2], QString::number(i + 1));
            double x = NAN, y = NAN;
            QVERIFY2(
                readNumber(rows[i][3], mark, &x) && readNumber(rows[i][4], mark, &y), qPrintable(rows[i].join('|')));
            // Exact equality: whole-number samples must come back unrounded and without an
            // exponent.
            QVERIFY2(QPointF(x, y) == fixture.curves[size_t(c)][i], qPrintable(rows[i].join('|')));
        }
    }
    // No curve row may sit under a name outside the six.
    for (const QString &name : e.curves.keys())
        QVERIFY2(std::find(std::begin(names), std::end(names), name) != std::end(names), qPrintable(name));
}

// The window hands the action the record it shows and its analysis, and
// proposes the record file's name.
void TestCsvExport::exportThroughTheWindow()
{
    const RecordData fixture = trickyRecord();
    // Saved under dataDir, so the window opens the record from a file and proposes a name from it.
    const QString recordPath = dataDir() + QStringLiteral("/csv record.kv2");
    QString error;
    QVERIFY2(writeRecordFile(recordPath, fixture, &error), qPrintable(error));
    QTemporaryDir dir;
    const QString csvPath = dir.filePath(QStringLiteral("export.csv"));

    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    w.openRecord(recordPath);
    // What the window shows after loading must match the fixture in the fields the export uses.
    const RecordData shown = w.currentRecord();
    QCOMPARE(shown.releveur, fixture.releveur);
    QCOMPARE(shown.poste, fixture.poste);
    QCOMPARE(shown.fabricant, fixture.fabricant);
    QCOMPARE(shown.nameplate.vectorGroup, fixture.nameplate.vectorGroup);
    QCOMPARE(shown.nameplate.tapPosition, fixture.nameplate.tapPosition);
    QCOMPARE(shown.nameplate.uk, fixture.nameplate.uk);
    QCOMPARE(shown.curves, fixture.curves);

    // Drops what opening the record recorded, so the list below holds the export alone.
    ui.shown.clear();
    ui.dialogAnswers.enqueue([](QDialog *d) {
        d->findChild<QRadioButton *>("dataRadio")->click();
        d->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    ui.fileAnswers.enqueue(csvPath);
    w.findChild<QAction *>("actionExporter_CSV")->trigger();
    // The proposed name is the record file's name with .csv in place of .kv2.
    QCOMPARE(ui.shown,
        QStringList({"dialog|CsvExportDialog", "save|Exporter CSV " + dataDir() + "/csv record.csv",
            "information|Exporter CSV|Le fichier CSV " + csvPath + " a été écrit."}));
    // The file equals the data preset's output for what the window shows and its analysis, so the
    // action passes both on unchanged.
    QCOMPARE(readAll(csvPath), recordToCsv(shown, w.currentAnalysis(), CsvFormat::forPreset(CsvPreset::Data)));
    QCOMPARE(w.currentAnalysis().overall, RecordData::Verdict::Fail);
}

void TestCsvExport::cancelWritesNothing_data()
{
    QTest::addColumn<bool>("choosePreset");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("preset dialog") << false << QStringList({"dialog|CsvExportDialog"});
    // A record from the instrument has no file: the name a save would propose.
    QTest::newRow("file chooser") << true
                                  << QStringList({"dialog|CsvExportDialog",
                                         "save|Exporter CSV " + dataDir() + "/Poste 14_7_451.csv"});
}

void TestCsvExport::cancelWritesNothing()
{
    QFETCH(bool, choosePreset);
    QFETCH(QStringList, shown);
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    // Identification fields typed as an operator would. The proposed name in the file-chooser row
    // joins poste, transformer number and GDO code with underscores.
    w.findChild<QLineEdit *>("NameEdit")->setText("Ola");
    w.findChild<QLineEdit *>("NamePosteEdit")->setText("Poste 14");
    w.findChild<QLineEdit *>("NumTranfoEdit")->setText("7");
    w.findChild<QLineEdit *>("CodeGDOEdit")->setText("451");
    // Instrument lines ending in CR, received as if from the link, so the record comes from the
    // instrument and has no file.
    QByteArray lines("Recup_courbe debut 01 7 \rRESULT 01 T01 CORRECT 0 \rV. 0 P 0 Y 1 2 3 4 5 6 7 8 9 10 \r"
                     "RAPPORT 0 x 48.71 y \rGamme 20kV x \rRecup_courbe fin 01 00 7 \r");
    w.link().receive(lines);
    QVERIFY(w.recordFile().isEmpty());
    const QStringList before = QDir(dataDir()).entryList(QDir::Files);

    ui.shown.clear();
    // Only in the file-chooser row is the preset dialog accepted; the row's list shows how far the
    // action gets.
    if (choosePreset)
        ui.dialogAnswers.enqueue([](QDialog *d) { d->accept(); });
    w.findChild<QAction *>("actionExporter_CSV")->trigger();
    QCOMPARE(ui.shown, shown);
    // Nothing is written to the data folder in either row.
    QCOMPARE(QDir(dataDir()).entryList(QDir::Files), before);
}

void TestCsvExport::writeFailureIsTold_data()
{
    QTest::addColumn<QString>("target"); // relative to a temporary folder
    QTest::newRow("folder missing") << QStringLiteral("missing/export.csv");
    QTest::newRow("a folder of that name") << QStringLiteral("taken.csv");
}

void TestCsvExport::writeFailureIsTold()
{
    QFETCH(QString, target);
    QTemporaryDir dir;
    // A folder named taken.csv exists in every row, so the second row's target is a folder.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.csv")));
    const QString path = dir.filePath(target);
    const RecordData record = trickyRecord();

    ScriptedUiServices ui;
    ui.dialogAnswers.enqueue([](QDialog *d) { d->accept(); });
    ui.fileAnswers.enqueue(path);
    // A failed export returns an empty path.
    QCOMPARE(CsvExport(ui, nullptr).run(record, analyseRatios(record, RatioBasis::LineVoltages), path), QString());

    // Preset dialog, file chooser, then the error message.
    QCOMPARE(ui.shown.size(), 3);
    const QString prefix = "critical|Erreur|Impossible d'exporter le fichier CSV " + path + " :\n";
    // The message carries a reason after the prefix.
    QVERIFY2(ui.shown[2].startsWith(prefix) && ui.shown[2].size() > prefix.size(), qPrintable(ui.shown[2]));
    QVERIFY(!QFileInfo(path).isFile());
    QStringList left;
    // Walks the whole temporary folder, hidden files included, to show no partial or temporary
    // file is left.
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        left << it.next();
    QCOMPARE(left, QStringList());
}

// The writer alone, on a record: a field is quoted when it holds the
// separator, a quote, a CR or a LF, even alone; the spreadsheet preset also
// keeps a typed formula from running.
void TestCsvExport::writerQuotesAndGuards_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("data"); // the field as the data preset writes it
    QTest::addColumn<QString>("spreadsheet"); // as the French spreadsheet preset writes it
    QTest::newRow("plain") << "Nord"
                           << "Nord"
                           << "Nord";
    QTest::newRow("separator") << "a,b;c"
                               << "\"a,b;c\""
                               << "\"a,b;c\"";
    QTest::newRow("quote") << "a\"b"
                           << "\"a\"\"b\""
                           << "\"a\"\"b\"";
    QTest::newRow("CR alone") << "\r"
                              << "\"\r\""
                              << "\"'\r\"";
    QTest::newRow("LF alone") << "\n"
                              << "\"\n\""
                              << "\"\n\"";
    QTest::newRow("formula") << "=1+1"
                             << "=1+1"
                             << "'=1+1";
}

void TestCsvExport::writerQuotesAndGuards()
{
    QFETCH(QString, typed);
    QFETCH(QString, data);
    QFETCH(QString, spreadsheet);
    // A record with only the poste set, so the identification row holds the typed text.
    const RecordData record = RecordBuilder().poste(typed);
    const RatioAnalysis analysis = analyseRatios(record, RatioBasis::LineVoltages);
    const QLocale fr(QLocale::French, QLocale::France);
    const QString dataFile
        = QString::fromUtf8(recordToCsv(record, analysis, CsvFormat::forPreset(CsvPreset::Data, fr)));
    // Seven columns: the value sits in column 5, with empty indice, x and y before it and an empty
    // unit after, and the row ends with CRLF.
    QVERIFY2(dataFile.contains("\r\nidentification,poste,,,," + data + ",\r\n"), qPrintable(dataFile.left(600)));
    const QString sheet
        = QString::fromUtf8(recordToCsv(record, analysis, CsvFormat::forPreset(CsvPreset::LocalSpreadsheet, fr)));
    QVERIFY2(sheet.contains("\r\nidentification;poste;;;;" + spreadsheet + ";\r\n"), qPrintable(sheet.left(600)));
}

QTEST_MAIN(TestCsvExport)
#include "tst_csvexport.moc"
