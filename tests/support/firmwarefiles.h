#pragma once

// Firmware images for the update tests, and what the boot loader's flash holds
// once one is written.

#include <QByteArray>

/// Bytes that look like firmware and differ from page to page.
inline QByteArray sampleImage(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 512 * 13 + 1) & 0xFF);
    return bytes;
}

/// The flash after an update with image: the image, then fill bytes up to the page end.
inline QByteArray flashed(const QByteArray &image)
{
    QByteArray bytes = image;
    for (int i = image.size() % 512; i < 512; ++i)
        bytes.append(char(i % 256));
    return bytes;
}
