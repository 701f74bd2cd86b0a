#include "bootloaderlines.h"

#include <QVector>

namespace kvx2boot {

namespace {

// First fields of the boot loader's lines that answer a command.
const char *const kAnswerKeywords[] = {"FILL", "PAGE", "WRITE", "BOOT", "crc", "-------------START--------------"};
const char kBanner[] = "TITRE";
// A field of an answer by which the boot loader refuses the command (a fill
// whose checksum does not add up, a write with nothing filled).
const char kRefusal[] = "erreur";

} // namespace

Answer classify(const QString &line)
{
    const int blank = line.indexOf(QLatin1Char(' '));
    const QStringRef first = blank < 0 ? QStringRef(&line) : line.leftRef(blank);
    if (first.compare(QLatin1String(kBanner), Qt::CaseInsensitive) == 0)
        return Answer::Shown;
    for (const char *keyword : kAnswerKeywords) {
        if (first.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0)
            return Answer::Answer;
    }
    return Answer::None;
}

bool isRefusal(const QString &line)
{
    const QVector<QStringRef> fields = line.splitRef(QLatin1Char(' '));
    for (const QStringRef &field : fields) {
        if (field.compare(QLatin1String(kRefusal), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QByteArray pageCommand(int page)
{
    return QByteArrayLiteral("DAXOBOOTP ") + QByteArray::number(page, 16).toUpper().rightJustified(4, '0');
}

QByteArray fillCommand(const QByteArray &pageText)
{
    return QByteArrayLiteral("DAXOBOOTF ") + pageText;
}

} // namespace kvx2boot
