#include "app/infoform.h"
#include "app/settings.h"
#include "support/recordbuilder.h"

#include <QCalendarWidget>
#include <QtTest>
#include <QtWidgets>

namespace {

// The form's widgets, made as Designer makes them, without the window.
struct Rig
{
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
    std::unique_ptr<InfoForm> form;

    Rig()
    {
        date->setCalendarPopup(true);
        form = std::make_unique<InfoForm>(InfoFormWidgets {name, poste, numTransfo, codeGdo, date, puissance,
            tensionHt1, tensionBt, fabricant, fusible, nameLabel, posteLabel, numTransfoLabel});
        form->fillLists(settings(QStringLiteral("Autre")));
    }

    static AppSettings settings(const QString &other)
    {
        AppSettings s;
        s.puissances = QStringList {QStringLiteral("100 kVA"), QStringLiteral("250 kVA"), other};
        s.tensionsHt1 = QStringList {QStringLiteral("15 kV"), QStringLiteral("20 kV"), other};
        s.tensionsBt = QStringList {QStringLiteral("410 V"), other};
        s.fabricants = QStringList {QStringLiteral("Areva(ARE)"), QStringLiteral("Cahors"), other};
        s.fusibles = QStringList {QStringLiteral("Non"), QStringLiteral("Oui")};
        return s;
    }

    static QStringList items(const QComboBox *box)
    {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    }
};

// The identification of two records as one comparable value.
QStringList identification(const RecordData &r)
{
    return {r.releveur, r.date, r.poste, r.codeGdo, r.numTransfo, r.puissance, r.fabricant, r.tensionHt1, r.fusible,
        r.tensionBt};
}

} // namespace

Q_DECLARE_METATYPE(RecordData)

// The information form given its widgets: to and from a record, the lists
// from the settings, the date across a language switch.
class TestInfoForm : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void roundTrip_data();
    void roundTrip();
    void listsKeepTheirPlaceAcrossLanguages();
    void dateFollowsLanguageKeepingTheForm();
    void missingFieldsNameTheirCaptions();
    void typedTextsStayWithinTheServersKeys();
};

void TestInfoForm::roundTrip_data()
{
    QTest::addColumn<RecordData>("record");
    QTest::addColumn<QStringList>("powers"); // the box's entries while it is shown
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

    rig.form->showRecord(record);
    RecordData back;
    rig.form->toRecord(back);
    QCOMPARE(identification(back), identification(record));
    QCOMPARE(Rig::items(rig.puissance), powers);
}

void TestInfoForm::listsKeepTheirPlaceAcrossLanguages()
{
    Rig rig;
    QCOMPARE(Rig::items(rig.fusible), (QStringList {"Non", "Oui"}));
    rig.form->showRecord(RecordBuilder().fabricant(QStringLiteral("Brought")));
    rig.puissance->setCurrentIndex(2); // "Autre"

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
    QCOMPARE(rig.form->missingFields(), (QStringList {"Releveur", "Poste", "N° transfo"}));
    rig.poste->setText(QStringLiteral("Nord"));
    QCOMPARE(rig.form->missingFields(), (QStringList {"Releveur", "N° transfo"}));
}

// Typing stops at the server's key length; a longer text an opened record
// brings is kept whole (the round trip above).
void TestInfoForm::typedTextsStayWithinTheServersKeys()
{
    Rig rig;
    for (QLineEdit *edit : {rig.name, rig.poste, rig.numTransfo, rig.codeGdo}) {
        edit->clear();
        QTest::keyClicks(edit, QString(InfoForm::kTypedChars + 20, QLatin1Char('p')));
        QCOMPARE(edit->text().size(), InfoForm::kTypedChars);
    }
}

QTEST_MAIN(TestInfoForm)
#include "tst_infoform.moc"
