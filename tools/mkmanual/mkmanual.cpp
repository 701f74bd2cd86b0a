// Turns a user manual written in Markdown into an A4 PDF with real text (so
// it can be searched and copied), embedded pictures and page numbers. Run by
// the build; needs no display (QT_QPA_PLATFORM=offscreen).
//
//   mkmanual [--images DIR]... [--title TEXT] [--footer TEXT] input.md output.pdf
//
// Pictures are written ![Caption](name.png) and looked for in the --images
// folders in order; ![Caption|40](name.png) draws one at 40 % of the text
// width. A picture that is not found is left out with a warning, so the
// manual still builds without its screenshots.

#include <QAbstractTextDocumentLayout>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextStream>
#include <QTextTable>

#include <cmath>
#include <functional>

namespace {

constexpr int kResolution = 300;
// The document is laid out on the PDF device: lengths in its formats are
// device pixels. Margins and borders below are given in points.
constexpr qreal kPt = kResolution / 72.0;
const QColor kHeadingColour(0x1f, 0x3b, 0x63);
const char *const kFontFamily = "DejaVu Sans";

struct Picture
{
    QImage image;
    int widthPercent = 0; // 0: natural size, shrunk to the text width if wider
};

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

// Finds the pictures the text names, registers them with the document and
// removes the ones that are missing, so that no broken-image box is drawn.
QString takePictures(QString markdown, const QStringList &dirs, QHash<QString, Picture> &pictures)
{
    static const QRegularExpression image(QStringLiteral(R"(!\[([^\]|]*)(?:\|(\d+))?\]\(([^)\s]+)\))"));
    QString out;
    int last = 0;
    auto it = image.globalMatch(markdown);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += markdown.midRef(last, m.capturedStart() - last);
        last = m.capturedEnd();
        const QString name = m.captured(3);
        QImage picture;
        for (const QString &dir : dirs) {
            if (picture.load(QDir(dir).filePath(name)))
                break;
        }
        if (picture.isNull()) {
            err() << "mkmanual: warning: picture " << name << " not found, left out\n";
            err().flush();
            continue;
        }
        pictures.insert(name, Picture {picture, m.captured(2).toInt()});
        out += QStringLiteral("![%1](%2)").arg(m.captured(1), name);
    }
    out += markdown.midRef(last);
    return out;
}

// Changes the character format of every fragment of block. The fragments are
// listed first: changing a format can merge or split them.
void applyCharFormat(const QTextBlock &block, const std::function<void(QTextCharFormat &)> &change)
{
    QVector<QTextFragment> fragments;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        fragments << it.fragment();
    for (const QTextFragment &fragment : fragments) {
        QTextCursor c(block);
        c.setPosition(fragment.position());
        c.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        QTextCharFormat f = fragment.charFormat();
        change(f);
        c.setCharFormat(f);
    }
}

// The Markdown reader gives headings relative sizes and no colour; a printed
// manual wants fixed sizes and some air around them.
void styleDocument(QTextDocument &doc, qreal textWidth96, const QHash<QString, Picture> &pictures)
{
    static const qreal headingSize[] = {0, 20, 14, 11.5, 10.5, 10, 10};
    static const qreal headingAbove[] = {0, 0, 14, 8, 6, 6, 6};

    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // Ligatures would come out of the PDF as single characters (U+FB01
        // for "fi"), and a search for "fichier" would miss them. Code spans
        // and table cells carry fonts of their own, so this goes on every
        // fragment rather than on the default font.
        applyCharFormat(block, [](QTextCharFormat &f) { f.setFontStyleStrategy(QFont::PreferNoShaping); });
        QTextCursor c(block);
        QTextBlockFormat bf = block.blockFormat();
        const int level = bf.headingLevel();
        if (level > 0 && level <= 6) {
            bf.setTopMargin(headingAbove[level] * kPt);
            bf.setBottomMargin((level == 1 ? 8 : 4) * kPt);
            c.setBlockFormat(bf);
            applyCharFormat(block, [level](QTextCharFormat &f) {
                f.clearProperty(QTextFormat::FontSizeAdjustment);
                f.setFontPointSize(headingSize[level]);
                f.setFontWeight(QFont::Bold);
                f.setForeground(kHeadingColour);
            });
            continue;
        }
        if (c.currentList()) {
            bf.setTopMargin(1 * kPt);
            bf.setBottomMargin(1 * kPt);
            c.setBlockFormat(bf);
        } else if (!c.currentTable()) {
            bf.setTopMargin(3 * kPt);
            bf.setBottomMargin(3 * kPt);
            c.setBlockFormat(bf);
        }
        applyCharFormat(block, [&](QTextCharFormat &f) {
            if (f.isAnchor())
                f.setForeground(QColor(0x1a, 0x4f, 0x9c));
            if (!f.isImageFormat())
                return;
            QTextImageFormat image = f.toImageFormat();
            const Picture picture = pictures.value(image.name());
            if (picture.image.isNull())
                return;
            const QSizeF natural = picture.image.size();
            qreal width = picture.widthPercent > 0 ? textWidth96 * picture.widthPercent / 100.0 : natural.width();
            width = std::min(width, textWidth96);
            image.setWidth(width);
            image.setHeight(natural.height() * width / natural.width());
            f = image;
        });
    }

    for (QTextFrame *frame : doc.rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        QTextTableFormat tf = table->format();
        tf.setBorder(0.5 * kPt);
        tf.setBorderBrush(QColor(0x88, 0x88, 0x88));
        tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        tf.setBorderCollapse(true);
        tf.setCellSpacing(0);
        tf.setCellPadding(1.5 * kPt);
        tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        tf.setTopMargin(3 * kPt);
        tf.setBottomMargin(6 * kPt);
        table->setFormat(tf);
        // Header row in bold on a light background.
        for (int col = 0; col < table->columns(); ++col) {
            QTextTableCell cell = table->cellAt(0, col);
            QTextCharFormat cf = cell.format();
            cf.setBackground(QColor(0xe8, 0xee, 0xf5));
            cell.setFormat(cf);
        }
    }
}

QPageLayout a4()
{
    return QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 18, 20, 12), QPageLayout::Millimeter);
}

int pageOf(qreal y, qreal pageHeight)
{
    return int(std::floor(y / pageHeight));
}

// QTextDocument has no "keep with next": a heading may end a page while its
// text starts the next one. Push such headings to the next page, one at a
// time, since each push moves everything after it.
void keepHeadingsWithText(QTextDocument &doc)
{
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    const qreal pageHeight = doc.pageSize().height();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() <= 0 || !block.next().isValid())
            continue;
        const QRectF heading = layout->blockBoundingRect(block);
        const QTextBlock next = block.next();
        const QRectF body = layout->blockBoundingRect(next);
        const qreal firstLine
            = next.layout() && next.layout()->lineCount() > 0 ? next.layout()->lineAt(0).height() : body.height();
        if (pageOf(heading.top(), pageHeight) == pageOf(body.top() + firstLine, pageHeight))
            continue;
        if (heading.top() - pageOf(heading.top(), pageHeight) * pageHeight < pageHeight / 20)
            continue; // already at the top of a page: moving it would only leave a blank one
        QTextCursor c(block);
        QTextBlockFormat bf = block.blockFormat();
        bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.setBlockFormat(bf);
        // The layout only redoes what the change touched and leaves later
        // blocks unplaced; lay the whole document out again before going on.
        doc.markContentsDirty(0, doc.characterCount());
        doc.pageCount();
    }
}

bool render(QTextDocument &doc, const QString &output, const QString &title, const QString &footer)
{
    QPdfWriter writer(output);
    writer.setResolution(kResolution);
    writer.setPageLayout(a4());
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("mkmanual"));

    const QRect paint = writer.pageLayout().paintRectPixels(kResolution);
    const qreal mm = kResolution / 25.4;
    const QRectF body(0, 0, paint.width(), paint.height() - 10 * mm);

    doc.documentLayout()->setPaintDevice(&writer);
    doc.setDocumentMargin(0);
    doc.setPageSize(body.size());
    keepHeadingsWithText(doc);

    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const int pages = doc.pageCount();
    QFont footerFont(QString::fromLatin1(kFontFamily));
    footerFont.setPointSizeF(8);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.save();
        painter.setClipRect(body);
        painter.translate(0, -page * body.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, page * body.height(), body.width(), body.height());
        context.palette.setColor(QPalette::Text, Qt::black);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();

        const qreal lineY = paint.height() - 7 * mm;
        painter.setPen(QPen(QColor(0x99, 0x99, 0x99), 0.3 * mm));
        painter.drawLine(QPointF(0, lineY), QPointF(paint.width(), lineY));
        painter.setFont(footerFont);
        painter.setPen(QColor(0x55, 0x55, 0x55));
        const QRectF footerRect(0, lineY + 1.5 * mm, paint.width(), 5 * mm);
        painter.drawText(footerRect, Qt::AlignLeft | Qt::AlignVCenter, footer);
        painter.drawText(
            footerRect, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 / %2").arg(page + 1).arg(pages));
    }
    return painter.end();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Markdown user manual to PDF"));
    cli.addHelpOption();
    const QCommandLineOption imagesOpt(QStringLiteral("images"), QStringLiteral("Folder of pictures."), "dir");
    const QCommandLineOption titleOpt(QStringLiteral("title"), QStringLiteral("PDF title."), "text");
    const QCommandLineOption footerOpt(QStringLiteral("footer"), QStringLiteral("Footer text."), "text");
    cli.addOptions({imagesOpt, titleOpt, footerOpt});
    cli.addPositionalArgument(QStringLiteral("input"), QStringLiteral("Markdown source"));
    cli.addPositionalArgument(QStringLiteral("output"), QStringLiteral("PDF to write"));
    cli.process(app);
    const QStringList args = cli.positionalArguments();
    if (args.size() != 2)
        cli.showHelp(2);

    QFile source(args.at(0));
    if (!source.open(QIODevice::ReadOnly)) {
        err() << "mkmanual: cannot read " << args.at(0) << ": " << source.errorString() << "\n";
        return 1;
    }
    QHash<QString, Picture> pictures;
    const QString markdown = takePictures(QString::fromUtf8(source.readAll()), cli.values(imagesOpt), pictures);

    QTextDocument doc;
    QFont font(QString::fromLatin1(kFontFamily));
    font.setPointSizeF(10);
    font.setStyleStrategy(QFont::PreferNoShaping);
    doc.setDefaultFont(font);
    doc.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it)
        doc.addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value().image);

    // The text width in the 96 dpi units that picture sizes are given in.
    const qreal textWidth96 = a4().paintRect(QPageLayout::Inch).width() * 96;
    styleDocument(doc, textWidth96, pictures);

    QDir().mkpath(QFileInfo(args.at(1)).absolutePath());
    const QString title = cli.isSet(titleOpt) ? cli.value(titleOpt) : QFileInfo(args.at(0)).baseName();
    if (!render(doc, args.at(1), title, cli.value(footerOpt))) {
        err() << "mkmanual: cannot write " << args.at(1) << "\n";
        return 1;
    }
    return 0;
}
