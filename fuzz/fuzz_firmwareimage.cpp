// Fuzz target for the firmware image reader: any file chosen as an image.
// The input's last bytes may say that the rest repeats up to the size bound,
// so that short inputs also reach it. The image is read from memory: load()
// adds only the file's own reading (tst_firmware has its failures), and a
// file written for every input made the target wait on the disk. An image
// is refused exactly when it is empty or past the bound; otherwise its
// pages, decoded back from their text, are the image's bytes followed by the
// fill bytes, each with the right checksum.

#include "firmware/firmwareimage.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1; // lower case, or anything else, is not what the boot loader reads
}

// The bytes a page text stands for, and whether its checksum matches them.
bool decode(const QByteArray &text, QByteArray *bytes)
{
    if (text.size() != FirmwareImage::kPageTextSize)
        return false;
    bytes->clear();
    unsigned sum = 0;
    for (int i = 0; i < text.size(); i += 2) {
        const int hi = hexDigit(text[i]);
        const int lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        const int v = hi * 16 + lo;
        if (i < 2 * FirmwareImage::kPageSize) {
            bytes->append(char(v));
            sum += unsigned(v);
        } else if (unsigned(v) != sum % 256) {
            return false;
        }
    }
    return true;
}

void check(const FirmwareImage &image, const QByteArray &bytes)
{
    const qint64 size = bytes.size();
    if (image.size() != size)
        std::abort();
    if (size == 0 || size > FirmwareImage::kMaxBytes) {
        const auto expected = size == 0 ? FirmwareImage::Error::Empty : FirmwareImage::Error::TooLarge;
        if (image.isValid() || image.error() != expected || image.pageCount() != 0)
            std::abort();
        return;
    }
    if (!image.isValid() || image.lastPage() != int(size / FirmwareImage::kPageSize)
        || image.pageCount() != image.lastPage() + 1 || image.pageCount() > FirmwareImage::kMaxPages)
        std::abort();
    QByteArray whole;
    QByteArray page;
    for (int p = 0; p < image.pageCount(); ++p) {
        if (!decode(image.page(p), &page))
            std::abort();
        whole += page;
    }
    for (int i = 0; i < whole.size(); ++i) {
        const char expected = i < size ? bytes[i] : char(i % FirmwareImage::kPageSize % 256);
        if (whole[i] != expected)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // As it is, unless the last byte is 0xFF: then repeated to one byte
    // short of the size bound, to the bound or one byte past it, as the byte
    // before says (larger images only take longer).
    const bool nearBound = input.ConsumeIntegral<uint8_t>() == 0xFF;
    const int past = nearBound ? input.ConsumeIntegralInRange(-1, 1) : 0;
    const std::string part = input.ConsumeRemainingBytesAsString();
    QByteArray bytes(part.data(), int(part.size()));
    if (nearBound && !bytes.isEmpty()) {
        const int length = int(FirmwareImage::kMaxBytes) + past;
        bytes = bytes.repeated(length / bytes.size() + 1).left(length);
    }
    check(FirmwareImage::fromBytes(bytes), bytes);
    return 0;
}
