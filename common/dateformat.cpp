#include "dateformat.h"

QString withFullYear(const QString &format)
{
    QString out;
    out.reserve(format.size() + 2);
    bool quoted = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            out += c;
            ++i;
            continue;
        }
        if (quoted || c != QLatin1Char('y')) {
            out += c;
            ++i;
            continue;
        }
        int run = 0;
        while (i < format.size() && format.at(i) == QLatin1Char('y')) {
            ++run;
            ++i;
        }
        // "yy" (and "yyy", read as "yy" and a letter) is the two-digit year; a
        // lone "y" is a letter, not a field.
        out += QString(run == 2 || run == 3 ? 4 : run, QLatin1Char('y'));
    }
    return out;
}

QString readableDateFormat(const QLocale &locale)
{
    return withFullYear(locale.dateFormat(QLocale::ShortFormat));
}

QString readableDate(const QDate &date, const QLocale &locale)
{
    return locale.toString(date, readableDateFormat(locale));
}

namespace {
const QString kRecordDateFormat = QStringLiteral("dd/MM/yyyy");
}

QDate recordDate(const QString &text)
{
    return QDate::fromString(text.trimmed(), kRecordDateFormat);
}

QString recordDateText(const QDate &date)
{
    return date.toString(kRecordDateFormat);
}

QString shownRecordDate(const QString &text, const QLocale &locale)
{
    const QDate date = recordDate(text);
    return date.isValid() ? readableDate(date, locale) : text;
}
