#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QList>
#include <QString>

#include <initializer_list>

class QLoggingCategory;
class QXmlStreamReader;

/// One XML document read whole from a file (or from memory) and then
/// queried: config.xml. Record files have a streaming reader of their own
/// (xmlrecord), which shares the refusals below.
///
/// The input is treated as hostile: it is refused, leaving the document
/// empty, when it is larger than kMaxFileSize, not well-formed, declares a DTD
/// internal subset or entities, refers to an entity, or is absurdly large or
/// deep in nodes (bounds far above any configuration file, which keep time
/// and memory in check).
class xmlreader
{
public:
    static constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxAttributesPerElement = 64;
    static constexpr int kMaxNodes = 500000; ///< elements, attributes and texts

    /// An empty document; setData() fills it.
    xmlreader() = default;
    /// Reads and parses the whole file; the file is closed again at once.
    explicit xmlreader(const QString &fileName);

    xmlreader(const xmlreader &) = delete;
    xmlreader &operator=(const xmlreader &) = delete;

    /// Parses data, decoded by the encoding its declaration names. On failure
    /// the document is empty and errorString() says why.
    bool setData(const QByteArray &data);

    /// True when the last read or setData() succeeded.
    bool isValid() const { return m_valid; }
    /// Why reading failed, in a few words for the operator; empty after success.
    QString errorString() const { return m_error; }

    QDomDocument document() const { return m_doc; }

    /// True unless a tag of data holds more than max attributes: a cheap
    /// lexical pass that keeps the stream reader from quadratic work. Exact
    /// for well-formed input; anything else is refused by the parse anyway.
    static bool attributesBounded(const QByteArray &data, int max);
    /// Why a document is refused at the token xml has just read, depth being
    /// the number of elements open (this one included): a DTD internal subset
    /// or entity declarations, an entity reference, an element deeper than
    /// kMaxDepth. debug (for a debug line) is null when the token is fine.
    struct Refusal
    {
        const char *debug = nullptr;
        QString reason;
    };
    static Refusal refusal(const QXmlStreamReader &xml, int depth);
    /// A number attribute of a record or configuration file, in base 10: a
    /// missing (empty) attribute reads as 0; false for anything else that is
    /// not a number.
    static bool toInteger(const QString &s, qlonglong *value);
    static bool toUnsigned(const QString &s, qulonglong *value);

    /// The first direct child of parent (of the document when parent is null)
    /// that is an element named tag; null when there is none.
    QDomElement findElement(const QString &tag, const QDomNode &parent = QDomNode()) const;
    /// All such children, in document order.
    QList<QDomElement> findElements(const QString &tag, const QDomNode &parent = QDomNode()) const;
    /// The direct children of parent that are elements named tag, in document
    /// order; none under a null parent.
    static QList<QDomElement> childElements(const QDomNode &parent, const QString &tag);
    /// The text of findElement(tag, parent); empty when there is none.
    QString childText(const QString &tag, const QDomNode &parent = QDomNode()) const;

    /// A section of a file: where to keep it, its tag, and the debug line
    /// that tells it is missing (none for an optional section).
    struct Section
    {
        QDomElement *element;
        const char *tag;
        const char *missing = nullptr;
    };
    /// Sets *root to the document's element named rootTag and each section to
    /// root's first child element of its tag, every one null under a missing
    /// root. Each missing one writes its debug line to category, the root's
    /// ("m_root isNull") first.
    void findSections(const QString &rootTag, QDomElement *root, std::initializer_list<Section> sections,
        const QLoggingCategory &(*category)()) const;

private:
    bool readFile(const QString &fileName);
    bool fail(const char *debug, const QString &reason);

    QDomDocument m_doc;
    bool m_valid = false;
    QString m_error;
};
