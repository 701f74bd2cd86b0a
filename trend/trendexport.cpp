#include "trendexport.h"

#include "report/reportlayout.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <qwt_plot.h>
#include <qwt_plot_renderer.h>

#include <cmath>

namespace {

class CsvTable
{
public:
    explicit CsvTable(const CsvFormat &format)
        : m_f(format)
    { }

    void row(const QStringList &fields)
    {
        for (int i = 0; i < fields.size(); ++i) {
            if (i > 0)
                m_text += m_f.separator;
            m_text += quoted(fields.at(i));
        }
        m_text += QLatin1String("\r\n");
    }
    // A spreadsheet takes a cell starting with one of these for a formula.
    QString guarded(const QString &value) const
    {
        static const QString formulaStarts = QStringLiteral("=+-@\t\r");
        if (m_f.guardFormulas && !value.isEmpty() && formulaStarts.contains(value.at(0)))
            return QLatin1Char('\'') + value;
        return value;
    }
    QString number(bool has, double v) const
    {
        if (!has || !std::isfinite(v))
            return QString();
        v = std::round(v * 100.0) / 100.0;
        if (v == 0)
            v = 0; // no "-0"
        QString s = QString::number(v, 'f', 2);
        if (m_f.decimalMark != QLatin1Char('.'))
            s.replace(QLatin1Char('.'), m_f.decimalMark);
        return s;
    }
    QString date(const QDate &d) const
    {
        if (!d.isValid())
            return QString();
        return m_f.isoDates ? d.toString(Qt::ISODate) : m_f.dateLocale.toString(d, QLocale::ShortFormat);
    }
    QByteArray bytes() const
    {
        QByteArray out = m_f.byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        return out + m_text.toUtf8();
    }

private:
    // RFC 4180: a field holding the separator, a quote, CR or LF is quoted,
    // its quotes doubled.
    QString quoted(const QString &field) const
    {
        if (!field.contains(m_f.separator) && !field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\r'))
            && !field.contains(QLatin1Char('\n')))
            return field;
        QString q = field;
        q.replace(QLatin1String("\""), QLatin1String("\"\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    }

    const CsvFormat &m_f;
    QString m_text;
};

} // namespace

QByteArray trendToCsv(const QVector<trendtable::Row> &rows, const CsvFormat &format)
{
    using namespace trendtable;
    CsvTable table(format);
    table.row(headers() << QCoreApplication::translate("TrendDialog", "Dérive"));
    for (const Row &r : rows) {
        QStringList fields;
        fields << (r.date.isValid() ? table.date(r.date) : table.guarded(r.cells.at(Date)));
        for (int c = Laptop; c <= Ratio3; ++c)
            fields << table.guarded(r.cells.at(c));
        for (size_t p = 0; p < 3; ++p)
            fields << table.number(r.hasEpsilon[p], r.epsilon[p]);
        fields << table.number(r.hasSpread, r.spread) << r.cells.at(RatioVerdict) << r.cells.at(Checks)
               << table.guarded(r.cells.at(Review)) << table.guarded(r.drift);
        table.row(fields);
    }
    return table.bytes();
}

namespace {

void addTable(ReportLayout &layout, const TrendReportContent &c)
{
    using namespace trendtable;
    const QVector<qreal> columns {0.08, 0.08, 0.07, 0.055, 0.055, 0.055, 0.055, 0.055, 0.055, 0.08, 0.16, 0.05, 0.15};
    const QFont small = layout.font(7.5);
    layout.addRow(headers(), columns, layout.font(7.5, true), true);
    for (const Row &r : c.rows) {
        QStringList cells = r.cells;
        QVector<QColor> colours(cells.size(), Qt::black);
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
    for (int i = 0; i < c.records.size() && i < c.rows.size(); ++i)
        layout.addRow({c.rows.at(i).cells.at(trendtable::Date), c.records.at(i).sha256}, columns, fixed);
}

} // namespace

int writeTrendReport(QIODevice *device, const TrendReportContent &content, QString *error)
{
    QPdfWriter writer(device);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setResolution(ReportLayout::kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    writer.setTitle(QCoreApplication::translate("TrendDialog", "Suivi du transformateur"));
    writer.setCreator(QStringLiteral("KELVORANTE 2"));

    ReportLayout layout(writer);
    layout.addHeading(QCoreApplication::translate("TrendDialog", "Suivi du transformateur %1").arg(content.title));
    layout.addParagraph(content.header.join(QLatin1Char('\n')), layout.font(8));
    layout.last().spaceAfter = layout.mm(3);
    if (content.plot) {
        QwtPlot *plot = content.plot;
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
    return layout.draw(
        [title](QPainter &p, const QRectF &r) {
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                QCoreApplication::translate("TrendDialog", "Suivi du transformateur %1").arg(title));
        },
        error);
}
