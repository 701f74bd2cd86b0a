/*
 * Builds the two trend exports from the trend table's rows: a CSV file and a landscape PDF report.
 * trendToCsv writes one header row and then one line per row. writeTrendReport stacks a heading,
 * the header lines, the optional plot, the table and a fingerprint list into a ReportLayout, then
 * draws them. Rows and records are paired by index, so both must be in the same order.
 */
#include "trendexport.h"

#include "export/csvtext.h"
#include "report/reportlayout.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <qwt_plot.h>
#include <qwt_plot_renderer.h>

QByteArray trendToCsv(const QVector<trendtable::Row> &rows, const CsvFormat &format)
{
    using namespace trendtable;
    CsvText table(format);
    // A deviation not measured is an empty cell.
    const auto number = [&table](bool has, double v) { return has ? table.number(v, 2) : QString(); };
    table.row(headers() << QCoreApplication::translate("TrendDialog", "Dérive"));
    for (const Row &r : rows) {
        QStringList fields;
        // A row without a valid date keeps its Date cell's text, guarded, instead of a formatted
        // date.
        fields << (r.date.isValid() ? table.date(r.date) : table.guarded(r.cells.at(Date)));
        // This relies on the columns from Laptop to Ratio3 being contiguous in trendtable's
        // numbering.
        for (int c = Laptop; c <= Ratio3; ++c)
            fields << table.guarded(r.cells.at(c));
        for (size_t p = 0; p < 3; ++p)
            fields << number(r.hasEpsilon[p], r.epsilon[p]);
        // The RatioVerdict and Checks cells go out as they are, without guarding.
        fields << number(r.hasSpread, r.spread) << r.cells.at(RatioVerdict) << r.cells.at(Checks)
               << table.guarded(r.cells.at(Review)) << table.guarded(r.drift);
        table.row(fields);
    }
    return table.bytes();
}

namespace {

void addTable(ReportLayout &layout, const TrendReportContent &c)
{
    using namespace trendtable;
    // Thirteen fractions of the page width that sum to 1.0, one for each cell of a row.
    const QVector<qreal> columns {0.08, 0.08, 0.07, 0.055, 0.055, 0.055, 0.055, 0.055, 0.055, 0.08, 0.16, 0.05, 0.15};
    const QFont small = layout.font(7.5);
    layout.addRow(headers(), columns, layout.font(7.5, true), true);
    for (const Row &r : c.rows) {
        QStringList cells = r.cells;
        QVector<QColor> colours(cells.size(), Qt::black);
        // A drift goes on a second line under the ratio verdict, with that cell in orange-brown.
        if (!r.drift.isEmpty()) {
            cells[RatioVerdict] += QLatin1Char('\n') + r.drift;
            colours[RatioVerdict] = QColor(0xb0, 0x50, 0x00);
        }
        layout.addRow(cells, columns, small, false, colours);
    }
}

void addFingerprints(ReportLayout &layout, const TrendReportContent &c)
{
    layout.addHeading(QCoreApplication::translate("TrendDialog", "Empreintes SHA-256 des enregistrements"));
    const QVector<qreal> columns {0.15, 0.85};
    const QFont fixed = layout.fixedFont(7);
    // The loop stops at the shorter of records and rows.
    for (int i = 0; i < c.records.size() && i < c.rows.size(); ++i)
        layout.addRow({c.rows.at(i).cells.at(trendtable::Date), c.records.at(i).sha256}, columns, fixed);
}

} // namespace

int writeTrendReport(QIODevice *device, const TrendReportContent &content, QString *error)
{
    QPdfWriter writer(device);
    setUpReportWriter(
        writer, QPageLayout::Landscape, QCoreApplication::translate("TrendDialog", "Suivi du transformateur"));

    ReportLayout layout(writer);
    layout.addHeading(QCoreApplication::translate("TrendDialog", "Suivi du transformateur %1").arg(content.title));
    layout.addParagraph(content.header.join(QLatin1Char('\n')), layout.font(8));
    layout.last().spaceAfter = layout.mm(3);
    if (content.plot) {
        QwtPlot *plot = content.plot;
        // An 80 mm band with 3 mm after it; discarding the backgrounds draws the plot straight
        // onto the page.
        layout.add(
            layout.mm(80),
            [plot](QPainter &p, const QRectF &r) {
                QwtPlotRenderer renderer;
                renderer.setDiscardFlags(QwtPlotRenderer::DiscardBackground | QwtPlotRenderer::DiscardCanvasBackground);
                renderer.render(plot, &p, r);
            },
            layout.mm(3));
    }
    addTable(layout, content);
    addFingerprints(layout, content);
    const QString title = content.title;
    // The page count from draw is returned as is; the callback writes the title into the rectangle
    // it is given.
    return layout.draw(
        [title](QPainter &p, const QRectF &r) {
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                QCoreApplication::translate("TrendDialog", "Suivi du transformateur %1").arg(title));
        },
        error);
}
