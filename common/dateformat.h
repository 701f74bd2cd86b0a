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
