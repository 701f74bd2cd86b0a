#pragma once

#include "export/csvwriter.h"
#include "trendrecord.h"
#include "trendtable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class QIODevice;
class QwtPlot;

/// The transformer's file as a CSV table: the table's header and rows, the
/// dates and numbers in the preset's way (ε and the spread as plain numbers
/// in percent, two decimals), the drift as a last column.
QByteArray trendToCsv(const QVector<trendtable::Row> &rows, const CsvFormat &format);

/// What the trend report prints.
struct TrendReportContent
{
    QString title; ///< the substation and transformer
    QStringList header; ///< the identification and nameplate lines
    QVector<trendtable::Row> rows;
    QVector<TrendRecord> records; ///< the same order as rows: their SHA-256
    QwtPlot *plot = nullptr; ///< drawn as it is shown; none when null
};

/// Draws the trend report as an A4 landscape PDF/A-1b document into device (open for
/// writing): the header, the plot, the table and the SHA-256 of each
/// record, every page ending with "page X sur N". Returns the number of
/// pages, or 0 with error set when nothing could be drawn.
int writeTrendReport(QIODevice *device, const TrendReportContent &content, QString *error);
