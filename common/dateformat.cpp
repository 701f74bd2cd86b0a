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
    // "dd/MM/yyyy" read by hand: QDate::fromString() costs tens of
    // microseconds, which lists of thousands of records feel. Anything else
    // goes to it.
    const QString t = text.trimmed();
    const auto digit = [&t](int i) {
        const ushort c = t.at(i).unicode();
        return c >= '0' && c <= '9' ? int(c - '0') : -1;
    };
    if (t.size() == 10 && t.at(2) == QLatin1Char('/') && t.at(5) == QLatin1Char('/')) {
        int v[8];
        const int at[8] = {0, 1, 3, 4, 6, 7, 8, 9};
        bool digits = true;
        for (int i = 0; i < 8 && digits; ++i)
            digits = (v[i] = digit(at[i])) >= 0;
        if (digits) {
            const int year = v[4] * 1000 + v[5] * 100 + v[6] * 10 + v[7];
            return year == 0 ? QDate() : QDate(year, v[2] * 10 + v[3], v[0] * 10 + v[1]);
        }
    }
    return QDate::fromString(t, kRecordDateFormat);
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
