#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QStringList>
#include <QVector>

#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

/// The report's page engine: pieces of content (blocks) that never split
/// flow down A4 pages; a heading never ends a page, a block may start a
/// fresh one. The pages are laid out before the first is drawn, so that
/// every page's foot can say "page X sur N".
class ReportLayout
{
    // The texts keep the context they were first translated in.
    Q_DECLARE_TR_FUNCTIONS(TestReport)

public:
    /// Draws a block (or a foot's own part) into its rectangle.
    using Paint = std::function<void(QPainter &, const QRectF &)>;

    struct Block
    {
        qreal height = 0;
        qreal spaceAfter = 0;
        bool newPage = false; ///< starts on a fresh page
        bool keepWithNext = false; ///< a heading: never last on its page
        Paint paint;
    };
    /// Where a block lies on its page.
    struct Placed
    {
        size_t block;
        qreal top;
    };

    /// Device units per inch: fine enough that nothing drawn is rounded visibly.
    static constexpr int kResolution = 720;

    /// Lays out for device, an A4 page at kResolution without margins.
    explicit ReportLayout(QPagedPaintDevice &device);

    qreal mm(qreal v) const { return v * kResolution / 25.4; }
    /// The interface's font at that size, with ligatures off.
    QFont font(qreal points, bool bold = false) const;
    /// The fixed-width font at that size, with ligatures off.
    QFont fixedFont(qreal points) const;
    /// The height of text wrapped at width, at least one line.
    qreal textHeight(const QFont &f, qreal width, const QString &text) const;
    QPagedPaintDevice &device() const { return m_device; }
    /// Where the blocks go on every page.
    const QRectF &textArea() const { return m_text; }

    void add(qreal height, Paint paint, qreal spaceAfter = 0);
    /// A heading: keeps with the block after it and leaves room above it.
    void addHeading(const QString &text);
    /// One block per wrapped line, so that a long text runs on over pages.
    void addParagraph(const QString &text, const QFont &f, const QColor &colour = Qt::black);
    /// One table row: cells at the given column widths (fractions of the
    /// text width), each wrapped; the row as tall as its tallest cell.
    void addRow(const QStringList &cells, const QVector<qreal> &columns, const QFont &f, bool header = false,
        const QVector<QColor> &colours = {});
    /// The block added last, to set its spacing or page breaks.
    Block &last() { return m_blocks.back(); }
    const std::vector<Block> &blocks() const { return m_blocks; }

    /// Which blocks go on which page, and where; always at least one page.
    std::vector<std::vector<Placed>> paginate() const;

    /// Draws every page, each with its foot: a rule, "page X sur N" on the
    /// right and, left of it, what footer draws. Returns the number of
    /// pages, or 0 with error set when nothing could be drawn.
    int draw(const Paint &footer, QString *error) const;

private:
    void drawFooter(QPainter &p, const Paint &footer, int page, int pages) const;

    QPagedPaintDevice &m_device;
    QRectF m_text;
    QRectF m_footer;
    QFont m_base;
    std::vector<Block> m_blocks;
};

class QPdfWriter;

/// Sets writer up as every report of the program is: PDF/A-1b, an A4 page
/// in orientation without margins (the layout keeps its own), the layout's
/// resolution, title as the document's title, the program as its creator.
void setUpReportWriter(QPdfWriter &writer, QPageLayout::Orientation orientation, const QString &title);
