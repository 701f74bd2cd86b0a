/*
 * Provides the page engine the reports are drawn with: fonts and millimetre units at a fixed
 * device resolution, a list of unsplittable blocks that each carry their own paint function,
 * pagination, and the final drawing. Callers add blocks from top to bottom as headings, wrapped
 * paragraph lines, table rows or custom paint, and adjust the last block's spacing or break flags.
 * draw then paginates the whole list once and replays each block's paint into the rectangle it was
 * placed at. setUpReportWriter prepares the PDF writer that a layout is built on.
 */
#include "reportlayout.h"

#include "logging.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>

namespace {

// Any letter spacing turns ligatures off: "fi" or the "ff" of a fingerprint
// stay two letters that a search or a copy of the text finds. This one is
// far too small to see.
constexpr qreal kNoLigatures = 0.1;

// The lines of one paragraph (no line break in it) wrapped at width.
QStringList wrappedLines(const QString &paragraph, const QFont &f, QPaintDevice *device, qreal width)
{
    // Tabs become four spaces before layout, so the widths measured here match the text that is
    // stored and drawn. textStart indexes into this expanded string, not the original.
    QString expanded = paragraph;
    expanded.replace(QLatin1Char('\t'), QStringLiteral("    "));
    QTextLayout layout(expanded, f, device);
    QTextOption option;
    // Breaking anywhere as a fallback keeps a word wider than the line, such as a long path, from
    // running past the text width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    // Every line gets the full width. Only each line's text range is kept, because every line
    // becomes its own block.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << expanded.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    // This guarantees at least one line, so an empty paragraph (two newlines in a row) still takes
    // one line of height.
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

} // namespace

ReportLayout::ReportLayout(QPagedPaintDevice &device)
    : m_device(device)
    , m_base(QGuiApplication::font())
{
    // The page rectangle is in device units. At kResolution 720 a millimetre is about 28.35 units,
    // so a 20 mm margin is about 567 units.
    const QRectF page(0, 0, device.width(), device.height());
    // The text area has 20 mm margins left and right, 18 mm at the top and 28 mm at the bottom.
    // This leaves a 6 mm gap above the footer band, which starts 22 mm above the bottom edge and
    // is 12 mm tall.
    m_text = QRectF(mm(20), mm(18), page.width() - mm(40), page.height() - mm(18) - mm(28));
    m_footer = QRectF(mm(20), page.height() - mm(22), page.width() - mm(40), mm(12));
}

QFont ReportLayout::font(qreal points, bool bold) const
{
    QFont f = m_base;
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, kNoLigatures);
    return f;
}

QFont ReportLayout::fixedFont(qreal points) const
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSizeF(points);
    f.setLetterSpacing(QFont::AbsoluteSpacing, kNoLigatures);
    return f;
}

qreal ReportLayout::textHeight(const QFont &f, qreal width, const QString &text) const
{
    const QFontMetricsF fm(f, &m_device);
    // An empty text is measured as a space so it still counts as one line. The 1e9 height is
    // simply an unbounded box, because only the wrapped height at this width is wanted.
    const QString shown = text.isEmpty() ? QStringLiteral(" ") : text;
    return std::max(fm.height(), fm.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, shown).height());
}

void ReportLayout::add(qreal height, Paint paint, qreal spaceAfter)
{
    Block b;
    b.height = height;
    b.spaceAfter = spaceAfter;
    b.paint = std::move(paint);
    m_blocks.push_back(std::move(b));
}

void ReportLayout::addHeading(const QString &text)
{
    const QFont f = font(12, true);
    // The extra 1.5 mm below the text leaves room for the rule drawn along the block's bottom
    // edge.
    const qreal h = textHeight(f, m_text.width(), text) + mm(1.5);
    add(
        h,
        [f, text](QPainter &p, const QRectF &r) {
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
            // The rule's thickness scales with the heading block, at one fortieth of its height.
            p.setPen(QPen(Qt::black, r.height() / 40));
            p.drawLine(r.bottomLeft(), r.bottomRight());
        },
        mm(2));
    // keepWithNext makes paginate reserve room for the following block as well, so a heading that
    // does not fit with it moves to the next page.
    m_blocks.back().keepWithNext = true;
    // The block before the heading gets at least 5 mm after it, which becomes the room above the
    // heading. A larger spacing already set is kept.
    if (m_blocks.size() > 1)
        m_blocks[m_blocks.size() - 2].spaceAfter = std::max(m_blocks[m_blocks.size() - 2].spaceAfter, mm(5));
}

void ReportLayout::addParagraph(const QString &text, const QFont &f, const QColor &colour)
{
    const QFontMetricsF fm(f, &m_device);
    for (const QString &para : text.split(QLatin1Char('\n'))) {
        for (const QString &line : wrappedLines(para, f, &m_device, m_text.width())) {
            // Each block is one line spacing tall, so paginate can break between any two lines.
            // TextDontClip lets descenders reach past the block's rectangle.
            add(fm.lineSpacing(), [f, colour, line](QPainter &p, const QRectF &r) {
                p.setFont(f);
                p.setPen(colour);
                p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, line);
            });
        }
    }
}

void ReportLayout::addRow(const QStringList &cells, const QVector<qreal> &columns, const QFont &f, bool header,
    const QVector<QColor> &colours)
{
    const qreal pad = mm(1);
    qreal height = 0;
    for (int i = 0; i < cells.size(); ++i)
        height = std::max(height, textHeight(f, columns.value(i) * m_text.width() - 2 * pad, cells.at(i)));
    height += 2 * pad;
    const qreal rule = mm(header ? 0.3 : 0.15);
    // Capturing by value gives the lambda its own copies of cells, columns and colours, so it
    // still works at draw time after the caller's lists are gone.
    add(height, [=](QPainter &p, const QRectF &r) {
        p.setFont(f);
        qreal x = r.left();
        for (int i = 0; i < cells.size(); ++i) {
            const qreal w = columns.value(i) * r.width();
            // A cell without a colour of its own is drawn in black.
            p.setPen(colours.value(i, Qt::black));
            p.drawText(QRectF(x + pad, r.top() + pad, w - 2 * pad, r.height() - 2 * pad),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, cells.at(i));
            x += w;
        }
        p.setPen(QPen(header ? Qt::black : QColor(160, 160, 160), rule));
        p.drawLine(r.bottomLeft(), r.bottomRight());
    });
}

std::vector<std::vector<ReportLayout::Placed>> ReportLayout::paginate() const
{
    // Paginating starts with one empty page, so an empty layout still yields exactly one page.
    std::vector<std::vector<Placed>> pages(1);
    qreal y = m_text.top();
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        const Block &b = m_blocks[i];
        qreal needed = b.height;
        // A heading's needed height includes its spacing and the whole next block. The last block
        // has no next block, so nothing is added for it.
        if (b.keepWithNext && i + 1 < m_blocks.size())
            needed += b.spaceAfter + m_blocks[i + 1].height;
        // A block taller than a page starts on a fresh one and runs off it.
        const bool full = y + std::min(needed, m_text.height()) > m_text.bottom() + 0.5;
        // A page is never left empty. A newPage block, or an overflowing one, that is already
        // first on its page stays there, so a block taller than a page cannot make endless blank
        // pages.
        if (!pages.back().empty() && (b.newPage || full)) {
            pages.emplace_back();
            y = m_text.top();
        }
        pages.back().push_back({i, y});
        // spaceAfter is added even after a page's last block. It is dropped when y is reset at the
        // next page.
        y += b.height + b.spaceAfter;
    }
    return pages;
}

void ReportLayout::drawFooter(QPainter &p, const Paint &footer, int page, int pages) const
{
    const QFont small = font(8);
    const QFontMetricsF fm(small, &m_device);
    p.setPen(QPen(Qt::black, mm(0.2)));
    p.drawLine(m_footer.topLeft(), m_footer.topRight());
    p.setFont(small);
    // Both page numbers are written in the current locale's digits.
    const QString pageText = tr("page %1 sur %2").arg(QLocale().toString(page), QLocale().toString(pages));
    const qreal pageWidth = fm.horizontalAdvance(pageText);
    // The page text is right-aligned by starting it at the right edge minus its advance. Its
    // baseline sits 1.5 mm under the rule, plus the font's ascent.
    p.drawText(QPointF(m_footer.right() - pageWidth, m_footer.top() + mm(1.5) + fm.ascent()), pageText);
    // The caller's footer part gets the band to the left of the page text, stopping 5 mm short of
    // it.
    if (footer)
        footer(p, QRectF(m_footer.left(), m_footer.top(), m_footer.width() - pageWidth - mm(5), m_footer.height()));
}

int ReportLayout::draw(const Paint &footer, QString *error) const
{
    const std::vector<std::vector<Placed>> pages = paginate();
    QPainter p;
    // If the painter cannot begin, nothing is drawn. The method returns 0 with a reason, which the
    // export treats as a failed report.
    if (!p.begin(&m_device)) {
        if (error)
            *error = tr("le document PDF n'a pas pu être commencé");
        return 0;
    }
    p.setRenderHint(QPainter::Antialiasing);
    const int count = int(pages.size());
    for (int n = 0; n < count; ++n) {
        // The writer already stands on its first page, so newPage is called only before the blocks
        // of each later page.
        if (n > 0)
            m_device.newPage();
        for (const Placed &placed : pages[size_t(n)]) {
            const Block &b = m_blocks[placed.block];
            // Saving and restoring the painter around each block keeps one block's pen, brush or
            // font from leaking into the next block or into the footer.
            p.save();
            b.paint(p, QRectF(m_text.left(), placed.top, m_text.width(), b.height));
            p.restore();
        }
        drawFooter(p, footer, n + 1, count);
    }
    // end finishes the PDF document, so a failure here leaves no usable output even though every
    // page was drawn.
    if (!p.end()) {
        if (error)
            *error = tr("le document PDF n'a pas pu être terminé");
        return 0;
    }
    qCDebug(lcReport) << "report drawn:" << count << "pages," << m_blocks.size() << "blocks";
    return count;
}

void setUpReportWriter(QPdfWriter &writer, QPageLayout::Orientation orientation, const QString &title)
{
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    // Setting the resolution to kResolution makes the device units match ReportLayout::mm.
    writer.setResolution(ReportLayout::kResolution);
    // With zero margins, the width and height the layout reads are those of the full A4 sheet.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0)));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("KELVORANTE 2"));
}
