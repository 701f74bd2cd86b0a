#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

/// A firmware image cut into the boot loader's 512-byte pages, each held as
/// the text the fill command carries: 1024 upper-case hex digits and a
/// two-digit checksum (the byte sum modulo 256). The page in which the file
/// ends is completed with the bytes i mod 256, so an image whose length is a
/// multiple of 512 ends with a page of fill bytes only.
///
/// An image is checked as a whole before anything is sent: an empty file
/// would flash a page of fill bytes over page 0, and the boot loader's page
/// table ends at page 511.
class FirmwareImage
{
public:
    static constexpr int kPageSize = 512;
    static constexpr int kMaxPages = 512;
    /// The longest image that fits: its last page (the partial one) is page 511.
    static constexpr qint64 kMaxBytes = qint64(kPageSize) * kMaxPages - 1;
    /// Hex digits of a page with its checksum.
    static constexpr int kPageTextSize = 2 * kPageSize + 2;

    enum class Error { None, Unreadable, Empty, TooLarge };

    /// Reads and checks the file; on failure no page is held.
    static FirmwareImage load(const QString &path);
    static FirmwareImage fromBytes(const QByteArray &bytes);

    bool isValid() const { return m_error == Error::None; }
    Error error() const { return m_error; }
    /// The file's own error text when it could not be read.
    QString errorString() const { return m_errorString; }
    /// Length of the image in bytes (also when it was refused for its size).
    qint64 size() const { return m_size; }

    /// Number of complete pages, which is also the index of the last page sent.
    int lastPage() const { return m_lastPage; }
    int pageCount() const { return m_pages.size(); }
    /// Page text of page i, 0 <= i <= lastPage().
    const QByteArray &page(int i) const { return m_pages.at(i); }

    /// The text of one page from up to kPageSize bytes, completed with fill bytes.
    static QByteArray pageText(const char *data, int n);

private:
    QVector<QByteArray> m_pages;
    int m_lastPage = 0;
    qint64 m_size = 0;
    Error m_error = Error::Empty;
    QString m_errorString;
};
