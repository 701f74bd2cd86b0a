// The date people read: the language's own order, the year in four digits.

#include "common/dateformat.h"

#include <QtTest>

class TestDateFormat : public QObject
{
    Q_OBJECT

private slots:
    void fullYear_data();
    void fullYear();
    void readableInEachLanguage_data();
    void readableInEachLanguage();
};

void TestDateFormat::fullYear_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("US short") << "M/d/yy"
                              << "M/d/yyyy";
    QTest::newRow("already four digits") << "dd/MM/yyyy"
                                         << "dd/MM/yyyy";
    QTest::newRow("year first") << "yy. M. d."
                                << "yyyy. M. d.";
    QTest::newRow("quoted text kept") << "d.MM.yy 'yy г'."
                                      << "d.MM.yyyy 'yy г'.";
    QTest::newRow("quoted quote") << "d 'o''yy' yy"
                                  << "d 'o''yy' yyyy";
    QTest::newRow("three letters are a short year") << "yyy-MM"
                                                    << "yyyy-MM";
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
    QTest::newRow("German, short year") << QLocale(QLocale::German, QLocale::Germany) << "13.12.2026";
}

void TestDateFormat::readableInEachLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    const QDate date(2026, 12, 13);
    QCOMPARE(readableDate(date, locale), expected);
    QCOMPARE(QDate::fromString(expected, readableDateFormat(locale)), date);
}

QTEST_APPLESS_MAIN(TestDateFormat)
#include "tst_dateformat.moc"
