#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// Dates written for people (the window, the report, the history, a CSV file
// for a spreadsheet) follow the interface's locale, with the year always in
// four digits: "12/13/26" on a test report could be any century. Files that
// programs read keep their own fixed formats.

/// format with every year field written in four digits ("M/d/yy" gives
/// "M/d/yyyy"); quoted literal text is left as it is.
QString withFullYear(const QString &format);

/// The locale's short date format with a four-digit year.
QString readableDateFormat(const QLocale &locale = QLocale());

/// date in readableDateFormat(locale).
QString readableDate(const QDate &date, const QLocale &locale = QLocale());

// A record holds its test date as "dd/MM/yyyy" (the instrument's and the
// record file's own form). These are the one reader and writer of it.

/// The date a record's text holds, surrounding blanks ignored; invalid when
/// the text is not a "dd/MM/yyyy" date.
QDate recordDate(const QString &text);

/// date as a record holds it ("dd/MM/yyyy").
QString recordDateText(const QDate &date);

/// A record's date as the window writes dates (readableDate); a text that is
/// not a date is shown as the record holds it.
QString shownRecordDate(const QString &text, const QLocale &locale = QLocale());
