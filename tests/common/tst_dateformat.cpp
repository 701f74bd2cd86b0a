// The date people read: the language's own order, the year in four digits.

#include "common/dateformat.h"

#include <QtTest>

// Table-driven tests of the date helpers: widening the year field of a locale's date format,
// printing dates in each locale's order, and reading the fixed dd/MM/yyyy text stored in records.
class TestDateFormat : public QObject
{
    Q_OBJECT

private slots:
    void fullYear_data();
    void fullYear();
    void readableInEachLanguage_data();
    void readableInEachLanguage();
    void recordDates_data();
    void recordDates();
};

void TestDateFormat::fullYear_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // Any run of two or three y letters becomes yyyy, so "M/d/yy" turns into "M/d/yyyy".
    QTest::newRow("US short") << "M/d/yy"
                              << "M/d/yyyy";
    QTest::newRow("already four digits") << "dd/MM/yyyy"
                                         << "dd/MM/yyyy";
    QTest::newRow("year first") << "yy. M. d."
                                << "yyyy. M. d.";
    // Text in single quotes is literal in Qt date formats, so the quoted 'yy г' stays as it is
    // while the unquoted yy is widened.
    QTest::newRow("quoted text kept") << "d.MM.yy 'yy г'."
                                      << "d.MM.yyyy 'yy г'.";
    // A doubled quote inside a quoted section is an escaped quote and does not end the section, so
    // the yy in 'o''yy' is kept.
    QTest::newRow("quoted quote") << "d 'o''yy' yy"
                                  << "d 'o''yy' yyyy";
    QTest::newRow("three letters are a short year") << "yyy-MM"
                                                    << "yyyy-MM";
    // A single y is not a year field here and is left alone.
    QTest::newRow("a lone y is a letter") << "d y MM"
                                          << "d y MM";
}

void TestDateFormat::fullYear()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(withFullYear(format), expected);
}

void TestDateFormat::readableInEachLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    // A day above 12: the order shows.
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "13/12/2026";
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "12/13/2026";
    QTest::newRow("Norwegian") << QLocale(QLocale::NorwegianBokmal, QLocale::Norway) << "13.12.2026";
    QTest::newRow("Swedish") << QLocale(QLocale::Swedish, QLocale::Sweden) << "2026-12-13";
    // The German short format carries a two-digit year, and the expected four digits show that the
    // year was widened.
    QTest::newRow("German, short year") << QLocale(QLocale::German, QLocale::Germany) << "13.12.2026";
}

void TestDateFormat::readableInEachLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    const QDate date(2026, 12, 13);
    QCOMPARE(readableDate(date, locale), expected);
    // Parsing the printed text back with readableDateFormat must give the same date, so the format
    // and the printer agree.
    QCOMPARE(QDate::fromString(expected, readableDateFormat(locale)), date);
}

void TestDateFormat::recordDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("shown");
    // The shown column is the record date reprinted for US English; when reading fails, the text
    // comes back unchanged, e.g. "13/12/26".
    QTest::newRow("as written") << "13/12/2026" << QDate(2026, 12, 13) << "12/13/2026";
    // Surrounding blanks and the newline are trimmed before parsing, and the date is still
    // reprinted.
    QTest::newRow("blanks around") << " 13/12/2026\n" << QDate(2026, 12, 13) << "12/13/2026";
    // Read day first, this text would need month 13, so it is rejected: there is no month-first
    // fallback.
    QTest::newRow("month first is not read") << "12/13/2026" << QDate() << "12/13/2026";
    QTest::newRow("short year") << "13/12/26" << QDate() << "13/12/26";
    QTest::newRow("empty") << "" << QDate() << "";
    // 2024 is a leap year, so 29/02 is valid; the US format M/d/yyyy drops the leading zero,
    // giving "2/29/2024".
    QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29) << "2/29/2024";
    QTest::newRow("no leap day") << "29/02/2023" << QDate() << "29/02/2023";
    QTest::newRow("day zero") << "00/01/2020" << QDate() << "00/01/2020";
    QTest::newRow("month 13") << "01/13/2020" << QDate() << "01/13/2020";
    QTest::newRow("year zero") << "01/01/0000" << QDate() << "01/01/0000";
    // Only slashes separate the fields.
    QTest::newRow("dashes") << "14-05-2011" << QDate() << "14-05-2011";
}

void TestDateFormat::recordDates()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QFETCH(QString, shown);
    QCOMPARE(recordDate(text), date);
    // The same as Qt's own reader of the format.
    QCOMPARE(recordDate(text), QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(shownRecordDate(text, QLocale(QLocale::English, QLocale::UnitedStates)), shown);
    if (date.isValid())
        QCOMPARE(recordDate(recordDateText(date)), date);
}

QTEST_APPLESS_MAIN(TestDateFormat)
#include "tst_dateformat.moc"
