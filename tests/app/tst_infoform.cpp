/*
 * Tests InfoForm, which binds identification and nameplate widgets to a RecordData, and
 * NameplateLookup, which fills the nameplate fields from the latest test of the same substation
 * and transformer number. The lookup uses records known locally first and then a server answer.
 * Rig builds the widgets as a form file would and hands them to InfoForm. FakeServer stands in for
 * the server ask function and holds its answers behind a semaphore, so each test decides when they
 * arrive. The lookup tests keep an order: set the server, register a saved laptop test, reset,
 * edit, look up, then release the server and compare the fields.
 */
#include "app/infoform.h"
#include "app/nameplatelookup.h"
#include "app/settings.h"
#include "fleet/serverthreads.h"
#include "records/recordfile.h"
#include "support/recordbuilder.h"

#include <QCalendarWidget>
#include <QtTest>
#include <QtWidgets>

namespace {

// The form's widgets, made as Designer makes them, without the window.
struct Rig
{
    // parent owns every widget through Qt's parent-child links, and it is declared first, so the
    // raw pointers below are valid. form is declared last, so it is destroyed first, before parent
    // deletes the widgets it refers to.
    QWidget parent;
    QLineEdit *name = new QLineEdit(&parent);
    QLineEdit *poste = new QLineEdit(&parent);
    QLineEdit *numTransfo = new QLineEdit(&parent);
    QLineEdit *codeGdo = new QLineEdit(&parent);
    QDateEdit *date = new QDateEdit(&parent);
    QComboBox *puissance = new QComboBox(&parent);
    QComboBox *tensionHt1 = new QComboBox(&parent);
    QComboBox *tensionBt = new QComboBox(&parent);
    QComboBox *fabricant = new QComboBox(&parent);
    QComboBox *fusible = new QComboBox(&parent);
    QLabel *nameLabel = new QLabel(QStringLiteral("Releveur :"), &parent);
    QLabel *posteLabel = new QLabel(QStringLiteral("Poste :"), &parent);
    QLabel *numTransfoLabel = new QLabel(QStringLiteral("N° transfo :"), &parent);
    QComboBox *vectorGroup = new QComboBox(&parent);
    QSpinBox *tapPosition = new QSpinBox(&parent);
    QDoubleSpinBox *tapStep = new QDoubleSpinBox(&parent);
    QLineEdit *uk = new QLineEdit(&parent);
    std::unique_ptr<InfoForm> form;

    Rig()
    {
        // These are properties a form file would set. The date popup is later checked to survive a
        // language refill, and tapStep's 2.5 with its 0.25 step appears as '2.50' in kInitial.
        date->setCalendarPopup(true);
        vectorGroup->setEditable(true);
        tapPosition->setRange(-20, 20);
        tapStep->setRange(0, 10);
        tapStep->setSingleStep(0.25);
        tapStep->setValue(2.5);
        form = std::make_unique<InfoForm>(InfoFormWidgets {name, poste, numTransfo, codeGdo, date, puissance,
            tensionHt1, tensionBt, fabricant, fusible, nameLabel, posteLabel, numTransfoLabel, vectorGroup,
            tapPosition, tapStep, uk});
        // The lists are filled once, with 'Autre' as the other entry; refill is called later with
        // another word to stand for a language change.
        form->fillLists(settings(QStringLiteral("Autre")));
    }

    static AppSettings settings(const QString &other)
    {
        // Every list except fusibles ends with the given other word; fusibles keeps two fixed
        // entries in any case.
        AppSettings s;
        s.puissances = QStringList {QStringLiteral("100 kVA"), QStringLiteral("250 kVA"), other};
        s.tensionsHt1 = QStringList {QStringLiteral("15 kV"), QStringLiteral("20 kV"), other};
        s.tensionsBt = QStringList {QStringLiteral("410 V"), other};
        s.fabricants = QStringList {QStringLiteral("Areva(ARE)"), QStringLiteral("Cahors"), other};
        s.fusibles = QStringList {QStringLiteral("Non"), QStringLiteral("Oui")};
        return s;
    }

    /// The nameplate fields' texts, in InfoForm::Nameplate's order.
    QStringList nameplate() const
    {
        // The tap step is written with two decimals, so 2.5 reads '2.50' and 1.25 reads '1.25'.
        // The tap position is an integer.
        return {fabricant->currentText(), puissance->currentText(), tensionHt1->currentText(),
            tensionBt->currentText(), fusible->currentText(), vectorGroup->currentText(),
            QString::number(tapPosition->value()), QString::number(tapStep->value(), 'f', 2), uk->text()};
    }

    static QStringList items(const QComboBox *box)
    {
        // Lists every entry in order, so a comparison also shows entries that a record appended.
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    }
};

// The identification of two records as one comparable value.
QStringList identification(const RecordData &r)
{
    // Gathers the record's identification fields in a fixed order, so one QCOMPARE shows any field
    // lost in a round trip. The nameplate is compared separately through Rig::nameplate.
    return {r.releveur, r.date, r.poste, r.codeGdo, r.numTransfo, r.puissance, r.fabricant, r.tensionHt1, r.fusible,
        r.tensionBt};
}

// One transformer's tests: on this laptop, and later on the server. Each
// value differs from the form's first entries and from what the technician
// chooses below.
RecordData laptopTest()
{
    // Substation 'Nord' and number 'T3' must match the lookup's later 'nord ' and 'T3', so the
    // lookup's match has to ignore case and surrounding spaces.
    return RecordBuilder()
        .poste("Nord")
        .numTransfo("T3")
        .date("01/02/2020")
        .fabricant("ABB(ABB)")
        .puissance("160 kVA")
        .voltages("30 kV", "400 V")
        .fusible("63 A")
        .nameplate("Dyn11", "2", "1.25", "4");
}

// Nameplate texts in Rig::nameplate's order. kInitial is a fresh form: first list entries, empty
// vector group and u_k, tap 0, step 2.50. kLaptop and kServer hold the values of the two tests.
const QStringList kInitial {"Areva(ARE)", "100 kVA", "15 kV", "410 V", "Non", "", "0", "2.50", ""};
const QStringList kLaptop {"ABB(ABB)", "160 kVA", "30 kV", "400 V", "63 A", "Dyn11", "2", "1.25", "4"};
const QStringList kServer {"Siemens", "400 kVA", "33 kV", "420 V", "80 A", "Yyn0", "-1", "0.75", "6"};
/// What the technician's edit below leaves in each field.
const QStringList kEdited {"Cahors", "250 kVA", "20 kV", "Autre", "Oui", "Dyn5", "1", "2.75", "5"};

RecordData serverTest(const QString &date)
{
    // This is the same transformer written as 'NORD' and 't3', with every nameplate value taken
    // from kServer, so a fill from it is told apart from the laptop's.
    return RecordBuilder()
        .poste("NORD")
        .numTransfo("t3")
        .date(date)
        .fabricant(kServer[0])
        .puissance(kServer[1])
        .voltages(kServer[2], kServer[3])
        .fusible(kServer[4])
        .nameplate(kServer[5], kServer[6], kServer[7], kServer[8]);
}

// Row kinds for the nameplate test: a field left alone, a field changed, or a field changed and
// then put back to its first value.
enum Touch { Untouched, Edited, EditedThenRestored };

// The technician changes field with the keyboard, and back when restore.
void editField(Rig &rig, int field, bool restore)
{
    // Fields 0 to 4 are combo boxes in nameplate order. Down moves to the second entry and Up
    // moves back, so field 0 goes to 'Cahors' and field 3 to 'Autre', as in kEdited.
    QComboBox *const boxes[] = {rig.fabricant, rig.puissance, rig.tensionHt1, rig.tensionBt, rig.fusible};
    if (field < 5) {
        QTest::keyClick(boxes[field], Qt::Key_Down);
        if (restore)
            QTest::keyClick(boxes[field], Qt::Key_Up);
        return;
    }
    // Both pointers are computed for every field past the combo boxes, but only the one that
    // matches the field is used.
    QLineEdit *const text = field == InfoForm::VectorGroup ? rig.vectorGroup->lineEdit() : rig.uk;
    QAbstractSpinBox *const spin = field == InfoForm::TapPosition ? static_cast<QAbstractSpinBox *>(rig.tapPosition)
                                                                   : rig.tapStep;
    if (field == InfoForm::VectorGroup || field == InfoForm::Uk) {
        // Types 'Dyn5' or '5' into an empty field. Restoring removes it with one Backspace per
        // character, which leaves the field empty as in kInitial.
        const QString typed = kEdited[field];
        QTest::keyClicks(text, typed);
        for (int i = 0; restore && i < typed.size(); ++i)
            QTest::keyClick(text, Qt::Key_Backspace);
    } else {
        // One step up takes the tap position from 0 to 1, or the step from 2.50 to 2.75 given its
        // 0.25 step.
        QTest::keyClick(spin, Qt::Key_Up);
        if (restore)
            QTest::keyClick(spin, Qt::Key_Down);
    }
}

// The fleet's server as the lookup asks it: each answer waits for go, then
// gives the test of its transformer number (none for the others).
struct FakeServer
{
    // go starts at zero, so every answer blocks until permits are released. asked counts the
    // calls, so a test can wait until the lookup has reached the server.
    QSemaphore go;
    QHash<QString, ServerNameplate> answers; ///< by folded transformer number
    QAtomicInt asked;

    ~FakeServer()
    {
        // A test that failed half-way leaves no answer waiting on this.
        go.release(16);
        // waitForDone then joins the server threads, so no lambda still runs on this object after
        // it is gone.
        serverThreads()->waitForDone();
    }

    NameplateLookup::ServerAsk ask()
    {
        // Runs on a server thread. It waits at most 10 seconds for a permit, then answers by the
        // folded transformer number; an unknown number gets a default ServerNameplate from
        // QHash::value.
        return [this](const TransformerKey &key) {
            asked.ref();
            go.tryAcquire(1, 10000);
            return answers.value(key.transfo);
        };
    }
    void answer(const QString &transfo, const QString &date)
    {
        // The key is folded the same way the lookup's key is, so 'T3' and 't3' share one answer.
        // 'unreachable' sets only the problem text. Any other value is parsed day first and
        // carries serverTest for that date.
        ServerNameplate &a = answers[TransformerKey::fold(transfo)];
        if (date == QLatin1String("unreachable")) {
            a.problem = QStringLiteral("Serveur injoignable");
            return;
        }
        a.found = true;
        a.summary = serverTest(date);
        a.date = QDate::fromString(date, QStringLiteral("dd/MM/yyyy"));
    }
    /// Every answer given and handed to the window's thread.
    void finish()
    {
        // Sixteen permits free any waiting answer. Once no server thread is active, the results
        // have been posted to the window's thread, and sendPostedEvents delivers them before the
        // test compares fields.
        go.release(16);
        QTRY_COMPARE(serverThreads()->activeThreadCount(), 0);
        QCoreApplication::sendPostedEvents();
    }
};

} // namespace

// Lets RecordData be a QTest data column that QFETCH can read.
Q_DECLARE_METATYPE(RecordData)

// The information form given its widgets: to and from a record, the lists
// from the settings, the date across a language switch.
class TestInfoForm : public QObject
{
    Q_OBJECT

private slots:
    // dateFollowsLanguageKeepingTheForm changes the default locale; resetting it to C after each
    // test keeps dates and numbers in later tests formatted the same way.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void roundTrip_data();
    void roundTrip();
    void listsKeepTheirPlaceAcrossLanguages();
    void dateFollowsLanguageKeepingTheForm();
    void missingFieldsNameTheirCaptions();
    void typedTextsStayWithinTheServersKeys();
    void nameplateFillsUntouchedFields_data();
    void nameplateFillsUntouchedFields();
    void lookupTakesOnlyItsOwnAnswer_data();
    void lookupTakesOnlyItsOwnAnswer();
    void lookupKnowsTheFolderAndWhatWasSaved();
};

void TestInfoForm::roundTrip_data()
{
    // powers lists the puissance box's expected entries after the record is shown. A value absent
    // from the list is appended at its end, and the '800 kVA' brought by the earlier record must
    // be gone by then.
    QTest::addColumn<RecordData>("record");
    QTest::addColumn<QStringList>("powers"); // the box's entries while it is shown
    // kMaxTextChars is as much as a record holds, more than typing allows, so this row shows that
    // a shown record bypasses the typing limit.
    const QString longest(RecordData::kMaxTextChars, QLatin1Char('x'));
    QTest::newRow("values of the lists") << RecordData(RecordBuilder()) << QStringList {"100 kVA", "250 kVA", "Autre"};
    QTest::newRow("values the lists lack") << RecordData(RecordBuilder().puissance(QStringLiteral("630 kVA")))
                                           << QStringList {"100 kVA", "250 kVA", "Autre", "630 kVA"};
    QTest::newRow("texts as long as a record holds") << RecordData(
        RecordBuilder().releveur(longest).poste(longest).numTransfo(longest).codeGdo(longest).puissance(longest))
                                                     << QStringList {"100 kVA", "250 kVA", "Autre", longest};
}

void TestInfoForm::roundTrip()
{
    QFETCH(RecordData, record);
    QFETCH(QStringList, powers);
    Rig rig;
    // What an earlier record brought goes with it.
    rig.form->showRecord(RecordBuilder().puissance(QStringLiteral("800 kVA")));

    // The tested record must replace everything the first one brought. toRecord then reads the
    // widgets back into a fresh RecordData.
    rig.form->showRecord(record);
    RecordData back;
    rig.form->toRecord(back);
    QCOMPARE(identification(back), identification(record));
    QCOMPARE(Rig::items(rig.puissance), powers);
}

void TestInfoForm::listsKeepTheirPlaceAcrossLanguages()
{
    Rig rig;
    // fusibles has no other entry, so its list stays at two entries.
    QCOMPARE(Rig::items(rig.fusible), (QStringList {"Non", "Oui"}));
    rig.form->showRecord(RecordBuilder().fabricant(QStringLiteral("Brought")));
    rig.puissance->setCurrentIndex(2); // "Autre"

    // refill stands for a language change, where the other word becomes 'Other'. A list entry is
    // kept by position, so index 2 stays on the other entry. An entry a record brought is kept by
    // its text and appended again after the new list. tensionHt1 keeps what the shown record put
    // there.
    rig.form->refill(Rig::settings(QStringLiteral("Other")));

    QCOMPARE(Rig::items(rig.puissance), (QStringList {"100 kVA", "250 kVA", "Other"}));
    QCOMPARE(rig.puissance->currentText(), QStringLiteral("Other"));
    // A value a record brought stays, found by its text.
    QCOMPARE(Rig::items(rig.fabricant), (QStringList {"Areva(ARE)", "Cahors", "Other", "Brought"}));
    QCOMPARE(rig.fabricant->currentText(), QStringLiteral("Brought"));
    QCOMPARE(rig.tensionHt1->currentText(), QStringLiteral("20 kV"));
}

void TestInfoForm::dateFollowsLanguageKeepingTheForm()
{
    Rig rig;
    // Properties set in the form stay whatever the language.
    rig.date->setMinimumDate(QDate(2011, 1, 1));
    rig.date->setAlignment(Qt::AlignCenter);
    rig.date->setToolTip(QStringLiteral("set in the form"));
    rig.date->setDate(QDate(2026, 12, 13));
    QDateEdit *const field = rig.date;

    // Each locale is paired with the way it writes the same day: Swedish puts the year first with
    // dashes, Norwegian puts the day first with dots, French puts the day first with slashes. The
    // record keeps the day-first slash form in every case.
    const struct
    {
        QLocale locale;
        const char *text;
    } languages[] = {{QLocale(QLocale::Swedish, QLocale::Sweden), "2026-12-13"},
        {QLocale(QLocale::NorwegianBokmal, QLocale::Norway), "13.12.2026"},
        {QLocale(QLocale::French, QLocale::France), "13/12/2026"}};
    for (const auto &language : languages) {
        QLocale::setDefault(language.locale);
        rig.form->refill(Rig::settings(QStringLiteral("Autre")));
        // findChildren shows that the one original QDateEdit is still the only one, so refill
        // updates it in place, and the minimum, alignment, tool tip and popup set above all stay.
        QCOMPARE(rig.parent.findChildren<QDateEdit *>(), QList<QDateEdit *>({field}));
        QCOMPARE(field->text(), QLatin1String(language.text));
        QCOMPARE(field->calendarWidget()->locale().language(), language.locale.language());
        QCOMPARE(field->minimumDate(), QDate(2011, 1, 1));
        QCOMPARE(field->alignment(), Qt::AlignCenter);
        QCOMPARE(field->toolTip(), QStringLiteral("set in the form"));
        QVERIFY(field->calendarPopup());
        RecordData back;
        rig.form->toRecord(back);
        QCOMPARE(back.date, QStringLiteral("13/12/2026"));
    }
}

void TestInfoForm::missingFieldsNameTheirCaptions()
{
    Rig rig;
    // Missing fields are named by their label captions without the trailing ' :', in form order,
    // and filling poste drops it from the list.
    QCOMPARE(rig.form->missingFields(), (QStringList {"Releveur", "Poste", "N° transfo"}));
    rig.poste->setText(QStringLiteral("Nord"));
    QCOMPARE(rig.form->missingFields(), (QStringList {"Releveur", "N° transfo"}));
}

// Typing stops at the server's key length; a longer text an opened record
// brings is kept whole (the round trip above).
void TestInfoForm::typedTextsStayWithinTheServersKeys()
{
    Rig rig;
    // Each text field is cleared and then typed 20 characters past kTypedChars; it must keep
    // exactly kTypedChars.
    for (QLineEdit *edit : {rig.name, rig.poste, rig.numTransfo, rig.codeGdo}) {
        edit->clear();
        QTest::keyClicks(edit, QString(InfoForm::kTypedChars + 20, QLatin1Char('p')));
        QCOMPARE(edit->text().size(), InfoForm::kTypedChars);
    }
}

void TestInfoForm::nameplateFillsUntouchedFields_data()
{
    // Three rows per nameplate field. Untouched: both the laptop's and the server's values arrive.
    // Edited: the field keeps its kEdited text through both fills while the others are filled.
    // Edited then restored: the field is back at kInitial but still counts as touched, so neither
    // fill writes it.
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("touch");
    QTest::addColumn<QStringList>("afterLaptop");
    QTest::addColumn<QStringList>("afterServer");
    const char *const names[] = {"fabricant", "puissance", "HV", "LV", "fuse", "vector group", "tap", "step", "u_k"};
    for (int field = 0; field < InfoForm::NameplateCount; ++field) {
        QStringList laptop = kLaptop, server = kServer;
        // Filled by the lookup, then again by the server's later test.
        QTest::addRow("%s untouched", names[field]) << field << int(Untouched) << laptop << server;
        // laptop and server are copied once per field and changed in place for each following row.
        laptop[field] = server[field] = kEdited[field];
        QTest::addRow("%s edited", names[field]) << field << int(Edited) << laptop << server;
        laptop[field] = server[field] = kInitial[field];
        QTest::addRow("%s edited then restored", names[field]) << field << int(EditedThenRestored) << laptop << server;
    }
}

// The laptop's test fills the fields the technician has not edited since the
// form was reset; the server's later test fills them again, never an edited one.
void TestInfoForm::nameplateFillsUntouchedFields()
{
    QFETCH(int, field);
    QFETCH(int, touch);
    QFETCH(QStringList, afterLaptop);
    QFETCH(QStringList, afterServer);
    Rig rig;
    QCOMPARE(rig.nameplate(), kInitial);
    NameplateLookup lookup(*rig.form);
    FakeServer server;
    server.answer(QStringLiteral("T3"), QStringLiteral("01/02/2024"));
    lookup.setServer(server.ask());
    // The saved laptop test becomes the local source for its substation and number.
    lookup.recordSaved(QStringLiteral("/records/nord_t3.kv2"), laptopTest());
    // reset starts the tracking of edits, and only an edit made after it keeps a field from being
    // filled.
    lookup.reset();
    if (touch != Untouched)
        editField(rig, field, touch == EditedThenRestored);
    // A language loaded meanwhile refills the lists: the program's doing.
    rig.form->refill(Rig::settings(QStringLiteral("Autre")));
    // Each emission of filled carries the date of the test that was used.
    QSignalSpy filled(&lookup, &NameplateLookup::filled);

    // 'nord ' with a trailing space must match the laptop's 'Nord'.
    rig.poste->setText(QStringLiteral("nord "));
    rig.numTransfo->setText(QStringLiteral("T3"));
    // The local fill happens at once inside lookUp while the semaphore still holds the server's
    // answer, so the first comparison sees only the laptop's values.
    lookup.lookUp();
    QCOMPARE(rig.nameplate(), afterLaptop);
    QCOMPARE(filled.count(), 1);
    QCOMPARE(filled.at(0).at(0).toString(), QStringLiteral("01/02/2020"));
    // Releasing the server brings its newer test, which fills the untouched fields a second time
    // and emits filled with the server's date.
    server.finish();
    QCOMPARE(rig.nameplate(), afterServer);
    QCOMPARE(filled.count(), 2);
    QCOMPARE(filled.at(1).at(0).toString(), QStringLiteral("01/02/2024"));
}

void TestInfoForm::lookupTakesOnlyItsOwnAnswer_data()
{
    // number is looked up with substation 'Nord'. The T4 rows have no local test, so any fill
    // could come only from a server answer that must be dropped. The T3 rows show that the
    // laptop's test stands when the server cannot be reached, or when its test is older or from
    // the same day.
    QTest::addColumn<QString>("number"); // looked up
    QTest::addColumn<QString>("serverAnswer"); // the server's test date for that number, or why none
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QStringList>("expected");
    QTest::addRow("unknown pair") << "T4"
                                  << "" << "" << kInitial;
    QTest::addRow("number changed before the answer") << "T4"
                                                      << "01/02/2024" << "number typed" << kInitial;
    QTest::addRow("another number looked up") << "T4"
                                              << "01/02/2024" << "number looked up" << kInitial;
    QTest::addRow("another record shown") << "T4"
                                          << "01/02/2024" << "reset" << kInitial;
    QTest::addRow("server unreachable") << "T3"
                                        << "unreachable" << "" << kLaptop;
    QTest::addRow("older test on the server") << "T3"
                                              << "01/02/2019" << "" << kLaptop;
    QTest::addRow("same day on the server") << "T3"
                                            << "01/02/2020" << "" << kLaptop;
}

// An unknown pair changes nothing; the server's answer is dropped once the
// pair or the record shown changed; the laptop's test stands when the server
// has none later or cannot be reached.
void TestInfoForm::lookupTakesOnlyItsOwnAnswer()
{
    QFETCH(QString, number);
    QFETCH(QString, serverAnswer);
    QFETCH(QString, meanwhile);
    QFETCH(QStringList, expected);
    Rig rig;
    NameplateLookup lookup(*rig.form);
    FakeServer server;
    if (!serverAnswer.isEmpty())
        server.answer(number, serverAnswer);
    lookup.setServer(server.ask());
    lookup.recordSaved(QStringLiteral("/records/nord_t3.kv2"), laptopTest());
    lookup.reset();
    QSignalSpy filled(&lookup, &NameplateLookup::filled);

    rig.poste->setText(QStringLiteral("Nord"));
    rig.numTransfo->setText(number);
    lookup.lookUp();
    // QTRY waits until a server thread has actually asked, so the changes below happen while the
    // answer is pending.
    QTRY_COMPARE(int(server.asked), 1);
    // Typing T5 changes the pair without a new lookup. Looking it up as well asks again for T5,
    // which neither the laptop nor the server knows.
    if (meanwhile == QLatin1String("number typed") || meanwhile == QLatin1String("number looked up"))
        rig.numTransfo->setText(QStringLiteral("T5"));
    if (meanwhile == QLatin1String("number looked up"))
        lookup.lookUp();
    if (meanwhile == QLatin1String("reset"))
        lookup.reset();
    server.finish();
    QCOMPARE(rig.nameplate(), expected);
    // filled fires once, for the laptop's own test, in the T3 rows and never in the others, so a
    // dropped or unusable server answer emits nothing.
    QCOMPARE(filled.count(), expected == kLaptop ? 1 : 0);
}

// The folder's records are listed in the background; a record saved before
// the listing came is found too.
void TestInfoForm::lookupKnowsTheFolderAndWhatWasSaved()
{
    QTemporaryDir folder;
    // The folder holds one T4 record with the server test's values. loadFolder reads it in the
    // background while recordSaved adds T3 at once, before ready fires. Both must be found
    // afterwards.
    QVERIFY(writeRecordFile(folder.filePath(QStringLiteral("nord_t4.kv2")),
        RecordBuilder(serverTest(QStringLiteral("01/02/2024"))).numTransfo("T4"), nullptr));
    Rig rig;
    NameplateLookup lookup(*rig.form);
    QSignalSpy ready(&lookup, &NameplateLookup::ready);
    lookup.loadFolder(folder.path());
    lookup.recordSaved(folder.filePath(QStringLiteral("nord_t3.kv2")), laptopTest());
    // Allows up to 20 seconds for the background listing.
    QVERIFY(ready.wait(20000));
    lookup.reset();
    rig.poste->setText(QStringLiteral("Nord"));
    rig.numTransfo->setText(QStringLiteral("T4"));
    lookup.lookUp();
    QCOMPARE(rig.nameplate(), kServer);
    rig.numTransfo->setText(QStringLiteral("T3"));
    lookup.lookUp();
    QCOMPARE(rig.nameplate(), kLaptop);
}

QTEST_MAIN(TestInfoForm)
#include "tst_infoform.moc"
