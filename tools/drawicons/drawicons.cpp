// Draws the program's built-in pictures: the three verdict boxes, the maker's
// logo and the application icon. Run it by hand when a picture changes and
// commit what it writes into resources/image/; the build never runs it.
//
//   drawicons <output folder>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

enum class Mark { None, Tick, Cross };

QImage verdictBox(Mark mark, int size)
{
    // Every coordinate below is on a 128-unit grid that this scale maps onto the requested size.
    // At 20 px the factor is 0.15625, so the 10-unit frame pen becomes about 1.6 px and the
    // 20-unit marks about 3 px.
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 128.0, size / 128.0);
    // A thick frame stays legible when the label shrinks it to 20 px.
    p.setPen(QPen(QColor(0x55, 0x5b, 0x63), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xf2, 0xf3, 0xf5));
    // The 110-unit square starts 9 units in, which leaves room for half the 10-unit pen (5 units)
    // inside the 128-unit image, so no edge is clipped.
    p.drawRoundedRect(QRectF(9, 9, 110, 110), 18, 18);
    if (mark == Mark::Tick) {
        p.setPen(QPen(QColor(0x1e, 0x9e, 0x3a), 20, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath path;
        path.moveTo(30, 66);
        path.lineTo(54, 92);
        path.lineTo(100, 36);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    } else if (mark == Mark::Cross) {
        p.setPen(QPen(QColor(0xd0, 0x21, 0x21), 20, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(36, 36), QPointF(92, 92));
        p.drawLine(QPointF(92, 36), QPointF(36, 92));
    }
    return img;
}

// Three-phase emblem: three sine waves over a transformer core outline.
void drawEmblem(QPainter &p, const QRectF &r)
{
    // The painter state is saved and restored so the caller's pen, brush and hints come back
    // unchanged after the emblem is drawn.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x12, 0x3c, 0x69));
    p.drawRoundedRect(r, r.width() * 0.18, r.width() * 0.18);
    const QColor phases[3] = {QColor(0x4c, 0xd9, 0x64), QColor(0x5a, 0xc8, 0xfa), QColor(0xff, 0x6b, 0x5b)};
    for (int ph = 0; ph < 3; ++ph) {
        QPainterPath wave;
        const int steps = 64;
        for (int i = 0; i <= steps; ++i) {
            const double t = double(i) / steps;
            // The waves span 12 % to 88 % of the width, and t running from 0 to 1 covers exactly
            // one period.
            const double x = r.left() + r.width() * (0.12 + 0.76 * t);
            // The phases are offset by 120 degrees. The sine is subtracted because Qt's y axis
            // grows downward, so a positive sine draws above the centre.
            const double y = r.center().y() - r.height() * 0.27 * std::sin(2 * M_PI * t + ph * 2 * M_PI / 3);
            if (i == 0)
                wave.moveTo(x, y);
            else
                wave.lineTo(x, y);
        }
        // The pen is 7 % of the width with a floor of 1.5 px. At 16 px, 0.07 × 16 = 1.12, so 1.5
        // is used.
        p.setPen(QPen(phases[ph], std::max(1.5, r.width() * 0.07), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
    }
    p.restore();
}

QImage logo()
{
    QImage img(300, 183, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The emblem's centre at 95 + 55 = 150 puts it in the middle of the 300 px width, with the two
    // text rows below it.
    drawEmblem(p, QRectF(95, 8, 110, 110));
    QFont f("DejaVu Sans", 30, QFont::Bold);
    p.setFont(f);
    p.setPen(QColor(0x12, 0x3c, 0x69));
    p.drawText(QRectF(0, 118, 300, 42), Qt::AlignCenter, "DAXO");
    QFont s("DejaVu Sans", 11);
    p.setFont(s);
    p.setPen(QColor(0x55, 0x5b, 0x63));
    p.drawText(QRectF(0, 156, 300, 24), Qt::AlignCenter, "KELVORANTE 2");
    return img;
}

QImage appIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    drawEmblem(p, QRectF(0, 0, size, size));
    return img;
}

// Each PNG is encoded into memory first so that writeIco knows every entry's byte size before it
// writes the directory offsets.
QByteArray png(const QImage &img)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// Windows icon file with PNG-compressed entries (accepted since Vista and by
// Qt's own reader); Qt's writer only stores a single size.
bool writeIco(const QString &path, const QList<QImage> &images)
{
    QByteArray out;
    // ICO fields are little-endian, so the low byte is appended first.
    auto put16 = [&out](quint16 v) { out.append(char(v & 0xff)).append(char(v >> 8)); };
    auto put32 = [&](quint32 v) { put16(quint16(v & 0xffff)); put16(quint16(v >> 16)); };
    QList<QByteArray> blobs;
    for (const QImage &img : images)
        blobs << png(img);
    // The header is a reserved 0, the type 1 (icon) and the image count.
    put16(0);
    put16(1);
    put16(quint16(images.size()));
    // Image data begins after the 6-byte header and one 16-byte entry per image. For three images
    // that is 6 + 48 = 54.
    quint32 offset = 6 + 16 * quint32(images.size());
    for (int i = 0; i < images.size(); ++i) {
        const int w = images[i].width();
        // The width byte is used for both width and height because every image here is square. A
        // size of 256 or more is stored as 0.
        out.append(char(w >= 256 ? 0 : w)).append(char(w >= 256 ? 0 : w));
        // The colour count and the reserved byte are both 0.
        out.append(char(0)).append(char(0));
        put16(1);
        put16(32);
        put32(quint32(blobs[i].size()));
        put32(offset);
        offset += quint32(blobs[i].size());
    }
    for (const QByteArray &b : blobs)
        out.append(b);
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
}

} // namespace

int main(int argc, char **argv)
{
    // A QGuiApplication must exist before QPainter can use fonts for the logo text.
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // Each step is folded into ok with &=, so every file is still attempted after one fails, and
    // the exit code then reports 1.
    bool ok = verdictBox(Mark::None, 128).save(dir.filePath("fond_check.png"));
    ok &= verdictBox(Mark::Tick, 128).save(dir.filePath("fond_check_ok.png"));
    ok &= verdictBox(Mark::Cross, 128).save(dir.filePath("fond_check_nok.png"));
    ok &= logo().save(dir.filePath("logo.png"));
    ok &= writeIco(dir.filePath("logo.ico"), {appIcon(16), appIcon(32), appIcon(48)});
    QList<QImage> sizes;
    for (int s : {16, 24, 32, 48, 128, 256}) {
        sizes << appIcon(s);
        ok &= sizes.last().save(dir.filePath(QStringLiteral("app_%1.png").arg(s)));
    }
    ok &= writeIco(dir.filePath("kelvorix2.ico"), sizes);
    return ok ? 0 : 1;
}
