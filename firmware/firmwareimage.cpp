/*
 * Reads a firmware file and cuts it into the boot loader's page texts, refusing empty or oversized
 * files before any page is built. load() opens the file, checks its size before reading, and hands
 * the bytes to fromBytes(), which slices them into pages and turns each one into text with
 * pageText(). The error, the size and the file's error text are all recorded on the returned
 * image.
 */
#include "firmwareimage.h"

#include <QFile>

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Writes v as two upper-case hex digits, high nibble first, into out[0] and out[1].
inline void putHex(char *out, unsigned char v)
{
    out[0] = kHex[v >> 4];
    out[1] = kHex[v & 0x0F];
}

} // namespace

// Always returns kPageTextSize characters, 1026 in all: 512 bytes as two digits each, then the
// checksum. The unsigned char sum wraps, so it is the byte sum modulo 256.
QByteArray FirmwareImage::pageText(const char *data, int n)
{
    QByteArray text(kPageTextSize, Qt::Uninitialized);
    char *out = text.data();
    unsigned char sum = 0;
    for (int i = 0; i < kPageSize; ++i) {
        // The boot loader expects a full page; the tail repeats the position.
        const auto byte = i < n ? static_cast<unsigned char>(data[i]) : static_cast<unsigned char>(i % 256);
        sum = static_cast<unsigned char>(sum + byte);
        putHex(out + 2 * i, byte);
    }
    putHex(out + 2 * kPageSize, sum);
    return text;
}

FirmwareImage FirmwareImage::fromBytes(const QByteArray &bytes)
{
    FirmwareImage image;
    image.m_size = bytes.size();
    if (bytes.isEmpty()) {
        image.m_error = Error::Empty;
        return image;
    }
    if (image.m_size > kMaxBytes) {
        image.m_error = Error::TooLarge;
        return image;
    }
    // Example: 1000 bytes gives lastPage 1, so page 1 holds bytes 512..999 and is padded from
    // position 488. 1024 bytes gives lastPage 2, and page 2 gets n = 0, so it is all fill. 262143
    // bytes (kMaxBytes) gives lastPage 511.
    image.m_lastPage = bytes.size() / kPageSize;
    image.m_pages.reserve(image.m_lastPage + 1);
    for (int p = 0; p <= image.m_lastPage; ++p) {
        const int offset = p * kPageSize;
        image.m_pages.append(pageText(bytes.constData() + offset, qMin(kPageSize, bytes.size() - offset)));
    }
    image.m_error = Error::None;
    return image;
}

FirmwareImage FirmwareImage::load(const QString &path)
{
    QFile file(path);
    FirmwareImage image;
    if (!file.open(QIODevice::ReadOnly)) {
        image.m_error = Error::Unreadable;
        image.m_errorString = file.errorString();
        return image;
    }
    // Judge the size before reading, so a wrong file of any size is refused at once.
    if (file.size() > kMaxBytes) {
        image.m_error = Error::TooLarge;
        image.m_size = file.size();
        return image;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        image.m_error = Error::Unreadable;
        image.m_errorString = file.errorString();
        return image;
    }
    return fromBytes(bytes);
}
