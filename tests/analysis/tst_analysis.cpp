/*
 * Tests the transformer ratio analysis at two levels. A data table feeds analyseRatios with
 * nameplate voltages, vector group, tap and u_k; each row's rounded deviations, spread and overall
 * verdicts and the AnalysisPanel's French texts are checked, and a second show() must restyle
 * nothing. Two window tests drive MainWindow through ScriptedUiServices: one saves and reopens a
 * record to follow the analysis inputs through the file, the other changes inputs and feeds an
 * instrument reply to see the verdict redrawn. initTestCase must run first: the French default
 * locale gives the decimal commas the texts are matched against.
 */
#include "app/mainwindow.h"
#include "records/recordfile.h"
#include "results/analysispanel.h"
#include "support/eventcounter.h"
#include "support/recordbuilder.h"
#include "support/scriptedservices.h"
#include "support/testfiles.h"

#include <QtTest>
#include <QtWidgets>

#include <cmath>

namespace {

// The configuration a first start creates, with the ratio basis given.
void writeConfig(const QString &basis)
{
    QByteArray xml = builtInConfig();
    // Guards the replace below: if the built-in configuration no longer held this exact attribute,
    // replace() would change nothing and every test would silently run with the default basis.
    QVERIFY(xml.contains("rapport=\"U1/U2\""));
    xml.replace("rapport=\"U1/U2\"", "rapport=\"" + basis.toUtf8() + "\"");
    QVERIFY(writeBytes(configPath(), xml));
}

// Opens rec through "Ouvrir" in w, as a technician would.
void openThroughWindow(MainWindow &w, ScriptedUiServices &services, const RecordData &rec, const QString &name)
{
    const QString path = programDir() + QStringLiteral("/Data/") + name;
    QString error;
    QVERIFY2(writeRecordFile(path, rec, &error), qPrintable(error));
    // The scripted services hand this path to the next file question, so triggering "Ouvrir" loads
    // it without a dialog.
    services.fileAnswers << path;
    child<QAction>(w, "actionOuvrir")->trigger();
    // Any shown message mentioning "critical" means the open failed; the joined messages become
    // the failure text.
    QVERIFY2(!services.shown.join('\n').contains(QStringLiteral("critical")), qPrintable(services.shown.join('\n')));
}

QString verdictName(RecordData::Verdict v)
{
    // Everything that is neither Pass nor Fail prints "none", the word the expected column uses.
    return v == RecordData::Verdict::Pass ? QStringLiteral("pass")
        : v == RecordData::Verdict::Fail  ? QStringLiteral("fail")
                                          : QStringLiteral("none");
}

} // namespace

class TestAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void deviations_data();
    void deviations();
    void nameplateRoundTrip();
    void inputsUpdateAnalysis();
};

void TestAnalysis::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QDir().mkpath(programDir() + QStringLiteral("/Data"));
}

void TestAnalysis::deviations_data()
{
    QTest::addColumn<QString>("basis");
    QTest::addColumn<QString>("ht");
    QTest::addColumn<QString>("bt");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("tap"); // "position/step"
    QTest::addColumn<QString>("uk");
    QTest::addColumn<QStringList>("ratios");
    // Compared only as present or absent, then to 1e-9 when present.
    QTest::addColumn<double>("nominal"); // 0: none
    QTest::addColumn<double>("limit");
    // Per phase "signed deviation to two decimals, verdict" or "none" when it has no deviation;
    // then spread verdict, overall verdict and, in one row, a sixth entry for the spread percent.
    QTest::addColumn<QStringList>("expected"); // per phase "eps verdict", then spread verdict, overall

    // Worked example: 48.71 / 48.7805 - 1 = -0.1445 %, shown -0.14; 48.69 gives -0.1855 %, which
    // rounds to -0.19 as the expected list says.
    const double r = 20000.0 / 410.0; // 48.780...
    const QStringList good {"48.71", "48.69", "48.75"};
    // 48.71 -> -0.14 %, 48.69 -> -0.18 %, 48.75 -> -0.06 %; spread 0.12 %
    QTest::newRow("Dyn11, line voltages, no u_k")
        << "U1/U2" << "20 kV" << "410 V" << "Dyn11" << "" << "" << good << r << 0.5
        << QStringList {"-0.14 pass", "-0.19 pass", "-0.06 pass", "pass", "pass"};
    // u_k 4 % lowers the limit to 0.4 %: -0.45 % fails, and only with it.
    QTest::newRow("u_k/10 is the lower limit")
        << "U1/U2" << "20 kV" << "410 V" << "Dyn11" << "" << "4" << QStringList {"48.56", "48.69", "48.75"} << r
        << 0.4 << QStringList {"-0.45 fail", "-0.19 pass", "-0.06 pass", "pass", "fail"};
    // 48.56 is -0.452 %, shown -0.45: inside the 0.5 % limit when no u_k lowers it.
    QTest::newRow("missing u_k keeps 0.5 %")
        << "U1/U2" << "20 kV" << "410 V" << "Dyn11" << "" << "" << QStringList {"48.56", "48.69", "48.75"} << r
        << 0.5 << QStringList {"-0.45 pass", "-0.19 pass", "-0.06 pass", "pass", "pass"};
    // The limit is capped at 0.5 %: u_k/10 = 0.6 % is not used. 49.05 is +0.5525 %, and the spread
    // (49.05 - 48.69) / mean 48.83 = 0.74 % fails too.
    QTest::newRow("u_k of 6 % does not widen the limit")
        << "U1/U2" << "20 kV" << "410 V" << "Dyn11" << "" << "6" << QStringList {"49.05", "48.69", "48.75"} << r
        << 0.5 << QStringList {"+0.55 fail", "-0.19 pass", "-0.06 pass", "fail", "fail"};
    // Tap +2 at 2.5 %: HV 21 kV, ratio 51.22.
    QTest::newRow("tap +2 x 2.5 %")
        << "U1/U2" << "20 kV" << "410 V" << "Dyn11" << "2/2.5" << "" << QStringList {"51.20", "51.25", "51.22"}
        << 21000.0 / 410.0 << 0.5 << QStringList {"-0.04 pass", "+0.06 pass", "0.00 pass", "pass", "pass"};
    // Every phase is within ±0.43 %, but (48.99 - 48.57) / 48.78 = 0.86 % makes the spread, and so
    // the overall verdict, fail.
    QTest::newRow("spread over 0.5 % fails alone")
        << "U1/U2" << "20 kV" << "410 V" << "Dyn11" << "" << "" << QStringList {"48.57", "48.78", "48.99"} << r
        << 0.5 << QStringList {"-0.43 pass", "0.00 pass", "+0.43 pass", "fail", "fail"};
    // Only the first figure of a "400-237 V" range is read, giving a nominal of 20000 / 400 = 50.
    QTest::newRow("400-237 V reads 400 V")
        << "U1/U2" << "20 kV" << "400-237 V" << "Dyn11" << "" << "" << QStringList {"50.00", "50.10", "49.90"}
        << 50.0 << 0.5 << QStringList {"0.00 pass", "+0.20 pass", "-0.20 pass", "pass", "pass"};
    // Turns ratio: the LV star winding sees U2/sqrt(3).
    const double dyn = 20000.0 / (410.0 / std::sqrt(3.0)); // 84.49
    // 20000 / 236.71 = 84.49: the delta HV winding sees the full 20 kV, the LV star 410 / sqrt(3).
    QTest::newRow("Dyn11, turns ratio")
        << "spires" << "20 kV" << "410 V" << "Dyn11" << "" << "" << QStringList {"84.40", "84.49", "84.60"} << dyn
        << 0.5 << QStringList {"-0.11 pass", "0.00 pass", "+0.13 pass", "pass", "pass"};
    // For Yzn11 on the turns basis the expected nominal is the same 48.78 as the line-voltage
    // ratio.
    QTest::newRow("Yzn11, turns ratio")
        << "spires" << "20 kV" << "410 V" << "Yzn11" << "" << "" << good << r << 0.5
        << QStringList {"-0.14 pass", "-0.19 pass", "-0.06 pass", "pass", "pass"};
    // Delta on both sides: the turns ratio is the line ratio, 15000 / 410 = 36.585.
    QTest::newRow("Dd0, turns ratio")
        << "spires" << "15 kV" << "410 V" << "Dd0" << "" << "" << QStringList {"36.60", "36.58", "36.50"}
        << 15000.0 / 410.0 << 0.5 << QStringList {"+0.04 pass", "-0.01 pass", "-0.23 pass", "pass", "pass"};
    // 20000 / sqrt(3) / 410 = 28.164; 28.00 is -0.58 %, so one phase fails, and the overall with
    // it.
    QTest::newRow("Yd11, turns ratio")
        << "spires" << "20 kV" << "410 V" << "Yd11" << "" << "" << QStringList {"28.20", "28.16", "28.00"}
        << 20000.0 / std::sqrt(3.0) / 410.0 << 0.5
        << QStringList {"+0.13 pass", "-0.01 pass", "-0.58 fail", "fail", "fail"};
    // On the turns basis no nominal exists without a vector group, so no phase has a deviation at
    // all.
    QTest::newRow("turns ratio without vector group")
        << "spires" << "20 kV" << "410 V" << "" << "" << "" << good << 0.0 << 0.5
        << QStringList {"none", "none", "none", "none", "none"};
    // No vector group chosen: the deviations are shown, nothing is judged,
    // not even a spread over the limit.
    QTest::newRow("line voltages without vector group")
        << "U1/U2" << "20 kV" << "410 V" << "" << "" << "" << QStringList {"48.57", "48.78", "48.99"} << r << 0.5
        << QStringList {"-0.43 none", "0.00 none", "+0.43 none", "none", "none"};
    // An unreadable voltage leaves no nominal, yet the spread, which needs only the three ratios,
    // is still judged.
    QTest::newRow("unreadable HT voltage")
        << "U1/U2" << "vingt kV" << "410 V" << "Dyn11" << "" << "" << good << 0.0 << 0.5
        << QStringList {"none", "none", "none", "pass", "pass"};
    QTest::newRow("LV voltage Autre")
        << "U1/U2" << "20 kV" << "Autre" << "Dyn11" << "" << "" << good << 0.0 << 0.5
        << QStringList {"none", "none", "none", "pass", "pass"};
    // Judged as shown: +0.503 % is shown "+0.50 %" and passes, +0.505 % is
    // "+0.51 %" and fails; "20 KV" and "410 v" are volts as well.
    QTest::newRow("within rounding of the limit")
        << "U1/U2" << "20 KV" << "410 v" << "Dyn11" << "" << "" << QStringList {"49.026", "49.027", "48.78"} << r
        << 0.5 << QStringList {"+0.50 pass", "+0.51 fail", "0.00 pass", "pass", "fail"};
    // (max - min) / mean = 0.5049 % is shown 0.50 % and passes; divided by the
    // smallest ratio it would be 0.51 %.
    QTest::newRow("spread within rounding of its limit")
        << "U1/U2" << "20 kV" << "410 V" << "Dyn11" << "" << "" << QStringList {"48.600", "48.723", "48.846"} << r
        << 0.5 << QStringList {"-0.37 pass", "-0.12 pass", "+0.13 pass", "pass", "pass", "0.50"};
    // One missing ratio leaves that phase without deviation and the spread and overall unjudged.
    QTest::newRow("a phase without a number")
        << "U1/U2" << "20 kV" << "410 V" << "Dyn11" << "" << "" << QStringList {"48.71", "---", "48.75"} << r << 0.5
        << QStringList {"-0.14 pass", "none", "-0.06 pass", "none", "none"};
}

// The analysis as plain calls, and the panel's texts for it.
void TestAnalysis::deviations()
{
    QFETCH(QString, basis);
    QFETCH(QString, ht);
    QFETCH(QString, bt);
    QFETCH(QString, group);
    QFETCH(QString, tap);
    QFETCH(QString, uk);
    QFETCH(QStringList, ratios);
    QFETCH(double, nominal);
    QFETCH(double, limit);
    QFETCH(QStringList, expected);

    // tap: "position/step", or empty for the principal tap.
    const RecordData rec = RecordBuilder()
                               .voltages(ht, bt)
                               .nameplate(group, tap.section('/', 0, 0), tap.section('/', 1, 1), uk)
                               .ratios(ratios[0], ratios[1], ratios[2], QString());
    // Only the literal "spires" selects the turns basis; any other string means line voltages.
    const RatioAnalysis a
        = analyseRatios(rec, basis == QLatin1String("spires") ? RatioBasis::Turns : RatioBasis::LineVoltages);

    // The panel given its own widgets shows it.
    QComboBox group_;
    QSpinBox tapPosition;
    QDoubleSpinBox tapStep;
    QLineEdit ukEdit;
    QLabel deviation[3];
    QLabel limitLabel;
    AnalysisPanel panel({&group_, &tapPosition, &tapStep, &ukEdit, {&deviation[0], &deviation[1], &deviation[2]},
        &limitLabel});
    // The panel takes the analysis and the record; the labels are read back through deviationText
    // and limitText below.
    panel.show(a, rec);

    QCOMPARE(a.nominal > 0, nominal > 0);
    if (nominal > 0)
        QVERIFY2(std::fabs(a.nominal - nominal) < 1e-9, qPrintable(QString::number(a.nominal, 'f', 6)));
    QCOMPARE(a.limitPercent, limit);

    const QLocale fr;
    for (int i = 0; i < 3; ++i) {
        const RatioAnalysis::Phase &p = a.phases[size_t(i)];
        // Sign is taken after rounding, so a deviation of -0.001 % rounds to -0.0, fails both
        // comparisons and prints "0.00" without sign, as the panel shows it.
        const double shownValue = std::round(p.deviationPercent * 100) / 100;
        const QString got = p.hasDeviation
            ? QStringLiteral("%1%2 %3")
                  .arg(shownValue > 0 ? "+" : shownValue < 0 ? "-" : "")
                  .arg(std::fabs(shownValue), 0, 'f', 2)
                  .arg(verdictName(p.verdict))
            : QStringLiteral("none");
        QCOMPARE(got, expected[i]);
        // The label beside the ratio shows the same figure, in the
        // interface's language and decimal mark.
        const QString label = panel.deviationText(i);
        if (p.hasDeviation) {
            // The label carries the unsigned magnitude in French form, e.g. "0,45 %"; its sign is
            // not checked here.
            QVERIFY2(label.contains(fr.toString(std::fabs(p.deviationPercent), 'f', 2) + " %"), qPrintable(label));
            // "onforme" matches both "Conforme" and "Non conforme", so an unjudged phase shows
            // neither.
            if (p.verdict == RecordData::Verdict::None)
                QVERIFY2(!label.contains("onforme"), qPrintable(label));
            else
                QVERIFY2(label.contains(p.verdict == RecordData::Verdict::Pass ? "Conforme" : "Non conforme"),
                    qPrintable(label));
        } else {
            QVERIFY(label.isEmpty());
        }
    }
    // The same analysis again restyles no label: a style set anew lays the
    // label and its group out again.
    EventCounter restyled(QEvent::StyleChange);
    for (QLabel *l : {&deviation[0], &deviation[1], &deviation[2], &limitLabel}) {
        // Polishing first keeps the initial style application out of the count, so only a restyle
        // by the second show() is counted.
        l->ensurePolished();
        restyled.watch(l);
    }
    panel.show(a, rec);
    QCOMPARE(restyled.count, 0);
    // A row expecting a "pass" spread is read as "none" when the analysis computed no spread.
    QCOMPARE(verdictName(a.spreadVerdict), expected[3] == "pass" && !a.hasSpread ? "none" : expected[3]);
    if (expected.size() > 5)
        QCOMPARE(QString::number(a.spreadPercent, 'f', 2), expected[5]);
    // Without a nominal ratio nothing is judged but the spread.
    QCOMPARE(verdictName(a.overall), nominal > 0 ? expected[4] : expected[3] == "pass" ? "none" : expected[4]);

    const QString shown = panel.limitText();
    // The limit text has three forms: nominal plus a call to choose a vector group, nominal with
    // limit and standard, or a note that there is no nominal.
    if (a.problem == RatioAnalysis::Problem::NoVectorGroup) {
        QVERIFY2(shown.contains(QStringLiteral("Rapport nominal ") + fr.toString(nominal, 'f', 2)), qPrintable(shown));
        QVERIFY2(shown.contains("Choisir le couplage pour juger"), qPrintable(shown));
    } else if (nominal > 0) {
        QVERIFY2(shown.contains(QStringLiteral("Rapport nominal ") + fr.toString(nominal, 'f', 2)), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("\u00b1") + fr.toString(limit, 'f', 2) + " %"), qPrintable(shown));
        QVERIFY2(shown.contains("IEC 60076-1"), qPrintable(shown));
        // The u_k/10 rule is cited exactly when it lowered the limit below 0.5 %.
        QCOMPARE(shown.contains("u_k/10"), limit < 0.5);
    } else {
        QVERIFY2(shown.contains("pas de rapport nominal"), qPrintable(shown));
    }
}

// The analysis inputs travel with the record: saved right after the
// identification, read back into the group, and absent from a record that
// has none, whose file keeps the layout it always had.
void TestAnalysis::nameplateRoundTrip()
{
    writeConfig(QStringLiteral("U1/U2"));
    ScriptedUiServices services;
    MainWindow w(nullptr, &services);
    const RecordData rec = RecordBuilder().voltages("20 kV", "410 V").ratios("48.71", "48.69", "48.75", "48.72");
    openThroughWindow(w, services, rec, QStringLiteral("plain.kv2"));

    child<QComboBox>(w, "CouplageCombo")->setEditText(QStringLiteral("Yzn11"));
    child<QSpinBox>(w, "PriseSpin")->setValue(-1);
    child<QDoubleSpinBox>(w, "PasSpin")->setValue(2.5);
    child<QLineEdit>(w, "UkEdit")->setText(QStringLiteral("4,5"));

    const QString saved = programDir() + QStringLiteral("/Data/with_nameplate.kv2");
    services.fileAnswers << saved;
    child<QAction>(w, "actionEnregistrer")->trigger();
    const QByteArray xml = readAll(saved);
    // The exact bytes fix the element's place, right between </info> and <tests>, the step written
    // as "2.50" with a dot, and u_k kept as typed, "4,5".
    QVERIFY2(xml.contains(" </info>\n <analyse couplage=\"Yzn11\" pas=\"2.50\" prise=\"-1\" ucc=\"4,5\"/>\n <tests>"),
        xml.left(1200).constData());

    // Another record without nameplate values empties the group.
    openThroughWindow(w, services, rec, QStringLiteral("plain.kv2"));
    QCOMPARE(child<QComboBox>(w, "CouplageCombo")->currentText(), QString());
    QCOMPARE(child<QSpinBox>(w, "PriseSpin")->value(), 0);
    QCOMPARE(child<QLineEdit>(w, "UkEdit")->text(), QString());
    // openThroughWindow rewrote plain.kv2 from a record with no nameplate values, and that file
    // must carry no analyse element.
    QVERIFY(!readAll(programDir() + QStringLiteral("/Data/plain.kv2")).contains("<analyse"));

    services.fileAnswers << saved;
    child<QAction>(w, "actionOuvrir")->trigger();
    QCOMPARE(child<QComboBox>(w, "CouplageCombo")->currentText(), QStringLiteral("Yzn11"));
    QCOMPARE(child<QSpinBox>(w, "PriseSpin")->value(), -1);
    QCOMPARE(child<QLineEdit>(w, "UkEdit")->text(), QStringLiteral("4,5"));
    const RatioAnalysis a = w.currentAnalysis();
    QVERIFY(a.limitFromUk);
    // limitFromUk: 4.5 / 10 = 0.45 %; tap -1 at 2.5 % makes the HV 19.5 kV, hence a nominal of
    // 19500 / 410.
    QCOMPARE(a.limitPercent, 0.45);
    QVERIFY(std::fabs(a.nominal - 19500.0 / 410.0) < 1e-9);
}

// Typing a value, picking a voltage or receiving a ratio redraws the verdict.
void TestAnalysis::inputsUpdateAnalysis()
{
    writeConfig(QStringLiteral("U1/U2"));
    ScriptedUiServices services;
    MainWindow w(nullptr, &services);
    const RecordData rec
        = RecordBuilder().voltages("20 kV", "410 V").vectorGroup("Dyn11").ratios("48.56", "48.69", "48.75", QString());
    openThroughWindow(w, services, rec, QStringLiteral("typing.kv2"));
    // Phase 1 (48.56, -0.45 %) passes while no u_k is set; "Non conforme" also contains "onforme",
    // hence the second check.
    QVERIFY(w.analysisPanel().deviationText(0).contains("Conforme"));
    QVERIFY(!w.analysisPanel().deviationText(0).contains("Non conforme"));

    // u_k 4 lowers the limit to 0.4 %, so the same -0.45 % must now fail without any other action.
    child<QLineEdit>(w, "UkEdit")->setText(QStringLiteral("4"));
    QVERIFY2(w.analysisPanel().deviationText(0).contains("Non conforme"), qPrintable(w.analysisPanel().deviationText(0)));

    auto *bt = child<QComboBox>(w, "TensionBtCombo");
    // Picking 380 V must change the nominal shown to 20000 / 380 = 52.63 in the interface's number
    // format.
    bt->setCurrentIndex(bt->findText(QStringLiteral("380 V")));
    QVERIFY2(w.analysisPanel().limitText().contains(QLocale().toString(20000.0 / 380.0, 'f', 2)),
        qPrintable(w.analysisPanel().limitText()));

    bt->setCurrentIndex(bt->findText(QStringLiteral("410 V")));
    // A reply of \r-terminated lines carrying one RAPPORT value per phase index between a start
    // line and an end line; phase 1's 48.78 is -0.001 % from 48.7805 and so shows "0,00 %".
    QByteArray line("Recup_courbe debut 01 7 \rRAPPORT 0 x 48.78 y \rRAPPORT 1 x 48.80 y \r"
                    "RAPPORT 2 x 48.76 y \rRecup_courbe fin 01 00 7 \r");
    w.link().receive(line);
    // On failure the ratio field, deviation text and limit text are printed together to show which
    // step did not update.
    QVERIFY2(w.analysisPanel().deviationText(0).contains("0,00 %"),
        qPrintable(child<QLineEdit>(w, "EditRapportL1")->text() + "|" + w.analysisPanel().deviationText(0) + "|" + w.analysisPanel().limitText()));
}

// QTEST_MAIN builds a full application object, which the widgets created in these tests require.
QTEST_MAIN(TestAnalysis)
#include "tst_analysis.moc"
