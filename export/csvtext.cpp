/*
 * Builds a CSV file in memory, one row() call at a time, and turns it into bytes at the end.
 * Values are formatted first with number(), date() or guarded(), then row() joins them and quotes
 * the ones that need it. The CsvFormat is held by reference, so it must outlive the object.
 */
#include "csvtext.h"

#include "common/dateformat.h"

#include <cmath>

void CsvText::row(const QStringList &fields)
{
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            m_text += m_f.separator;
        m_text += quoted(fields.at(i));
    }
    m_text += QLatin1String("\r\n");
}

QString CsvText::quoted(const QString &field) const
{
    // With separator ';', a;b becomes "a;b" and say "hi" becomes "say ""hi""".
    if (!field.contains(m_f.separator) && !field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\r'))
        && !field.contains(QLatin1Char('\n')))
        return field;
    QString q = field;
    q.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString CsvText::guarded(const QString &value) const
{
    // A spreadsheet takes a cell starting with one of these for a formula.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (m_f.guardFormulas && !value.isEmpty() && formulaStarts.contains(value.at(0)))
        return QLatin1Char('\'') + value;
    return value;
}

QString CsvText::number(double v, int decimals) const
{
    if (!std::isfinite(v))
        return QString();
    if (decimals >= 0)
        v = std::round(v * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    // Because rounding comes first, this test sees -0.004 at two decimals as -0, and the result is
    // written 0.00.
    if (v == 0)
        v = 0; // no "-0"
    QString s = QString::number(v, 'f', decimals >= 0 ? decimals : int(QLocale::FloatingPointShortest));
    // QString::number always writes '.', so only that one dot is swapped.
    if (m_f.decimalMark != QLatin1Char('.'))
        s.replace(QLatin1Char('.'), m_f.decimalMark);
    return s;
}

QString CsvText::date(const QDate &d) const
{
    if (!d.isValid())
        return QString();
    return m_f.isoDates ? d.toString(Qt::ISODate) : readableDate(d, m_f.dateLocale);
}

QByteArray CsvText::bytes() const
{
    QByteArray out = m_f.byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    return out + m_text.toUtf8();
}
