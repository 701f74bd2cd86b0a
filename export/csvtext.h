#pragma once

#include "csvwriter.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

/// The rows of a CSV file in one of the formats: each field quoted as RFC
/// 4180 asks (when it holds the separator, a quote, CR or LF, its quotes
/// doubled), each row ended by CRLF. Every CSV the program writes is made
/// of these.
class CsvText
{
public:
    explicit CsvText(const CsvFormat &format)
        : m_f(format)
    { }

    void row(const QStringList &fields);
    /// A free text (typed by the operator, sent by the instrument), guarded
    /// against formulas where the format asks for it.
    QString guarded(const QString &value) const;
    /// Fixed notation, with that many decimals or (-1) as many digits as it
    /// takes to read the same double back, in the format's decimal mark:
    /// never an exponent, never a thousands separator, never "-0"; empty for
    /// a value that is not finite.
    QString number(double v, int decimals = -1) const;
    /// As ISO 8601 or as the format's locale writes dates (four-digit year);
    /// empty for an invalid date.
    QString date(const QDate &d) const;
    /// The file's bytes: UTF-8, after a byte order mark where the format
    /// asks for one.
    QByteArray bytes() const;

private:
    QString quoted(const QString &field) const;

    const CsvFormat &m_f;
    QString m_text;
};
