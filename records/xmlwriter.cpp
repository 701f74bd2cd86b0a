#include "xmlwriter.h"

#include "logging.h"
#include "savefile.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QString kDeclaration = QStringLiteral("version='1.0' encoding='UTF-8'");

bool isXml10Char(uint c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// Keeps only the characters XML 1.0 can carry. The debug window's text and
// the range come straight from the serial line: stray control bytes, NULs and
// broken UTF-16 would make a file that no XML 1.0 reader accepts, not even as
// character references.
QString xml10(const QString &s)
{
    QString out;
    out.reserve(s.size());
    const int n = s.size();
    for (int i = 0; i < n; ++i) {
        const QChar ch = s.at(i);
        if (ch.isHighSurrogate() && i + 1 < n && s.at(i + 1).isLowSurrogate()) {
            out += ch;
            out += s.at(++i);
        } else if (isXml10Char(ch.unicode())) { // lone surrogates fail here
            out += ch;
        }
    }
    return out;
}

} // namespace

void xmlwriter::appendEscaped(QString &out, const QString &s, bool attribute)
{
    for (const QChar ch : xml10(s)) {
        switch (ch.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        // A reader turns a raw CR into LF, and a raw LF or TAB in an attribute
        // into a space: references keep multi-line texts as they were.
        case '\r':
            out += QLatin1String("&#xd;");
            break;
        case '\n':
            out += attribute ? QLatin1String("&#xa;") : QLatin1String("\n");
            break;
        case '\t':
            out += attribute ? QLatin1String("&#x9;") : QLatin1String("\t");
            break;
        default:
            out += ch;
        }
    }
}

namespace {

bool isTextLike(const QDomNode &n)
{
    return n.isText() || n.isCDATASection();
}

bool isDeclaration(const QDomNode &n)
{
    return n.isProcessingInstruction() && n.nodeName().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0;
}

void indent(QString &out, int depth)
{
    out += QString(depth, QLatin1Char(' '));
}

void writeNode(QString &out, const QDomNode &node, int depth);

void writeElement(QString &out, const QDomElement &e, int depth)
{
    indent(out, depth);
    out += QLatin1Char('<') + e.tagName();

    // The attributes' order means nothing to a reader; sorting them makes the
    // same record give the same bytes on every run.
    const QDomNamedNodeMap attrs = e.attributes();
    std::vector<std::pair<QString, QString>> sorted;
    sorted.reserve(size_t(attrs.count()));
    for (int i = 0; i < attrs.count(); ++i) {
        const QDomAttr a = attrs.item(i).toAttr();
        sorted.emplace_back(a.name(), a.value());
    }
    std::sort(sorted.begin(), sorted.end());
    for (const auto &[name, value] : sorted) {
        out += QLatin1Char(' ') + name + QLatin1String("=\"");
        xmlwriter::appendEscaped(out, value, true);
        out += QLatin1Char('"');
    }

    // Siblings are walked directly: a node list re-indexes the children.
    const QDomNode first = e.firstChild();
    if (first.isNull()) {
        out += QLatin1String("/>\n");
        return;
    }
    bool textOnly = true;
    for (QDomNode n = first; !n.isNull() && textOnly; n = n.nextSibling())
        textOnly = isTextLike(n);
    out += QLatin1Char('>');
    if (textOnly) {
        for (QDomNode n = first; !n.isNull(); n = n.nextSibling())
            xmlwriter::appendEscaped(out, n.nodeValue(), false);
    } else {
        out += QLatin1Char('\n');
        for (QDomNode n = first; !n.isNull(); n = n.nextSibling())
            writeNode(out, n, depth + 1);
        indent(out, depth);
    }
    out += QLatin1String("</") + e.tagName() + QLatin1String(">\n");
}

void writeNode(QString &out, const QDomNode &node, int depth)
{
    if (node.isElement()) {
        writeElement(out, node.toElement(), depth);
    } else if (isTextLike(node)) {
        // Only in mixed content, which neither file format uses: the text goes
        // on a line of its own, trimmed so that rewriting is stable.
        const QString t = node.nodeValue().trimmed();
        if (!t.isEmpty()) {
            indent(out, depth);
            xmlwriter::appendEscaped(out, t, false);
            out += QLatin1Char('\n');
        }
    } else if (node.isComment()) {
        const QString body = xml10(node.nodeValue());
        if (body.contains(QLatin1String("--")) || body.endsWith(QLatin1Char('-')))
            return; // not writable as a comment; comments carry no data
        indent(out, depth);
        out += QLatin1String("<!--") + body + QLatin1String("-->\n");
    } else if (node.isProcessingInstruction() && !isDeclaration(node)) {
        const QDomProcessingInstruction pi = node.toProcessingInstruction();
        const QString data = xml10(pi.data());
        if (data.contains(QLatin1String("?>")))
            return;
        indent(out, depth);
        out += QLatin1String("<?") + pi.target();
        if (!data.isEmpty())
            out += QLatin1Char(' ') + data;
        out += QLatin1String("?>\n");
    }
    // Entity references never get this far (the reader refuses them); the
    // document type is written by serialize().
}

} // namespace

xmlwriter::xmlwriter(const QString &fileName, const QString &docTypeName)
    : m_fileName(fileName)
    , m_doc(docTypeName)
{
    m_doc.appendChild(m_doc.createProcessingInstruction(QStringLiteral("xml"), kDeclaration));
}

xmlwriter::xmlwriter(const QString &fileName, const QDomDocument &doc)
    : m_fileName(fileName)
    , m_doc(doc)
{ }

QDomElement xmlwriter::addElement(const QString &tag, const QDomNode &parent)
{
    QDomElement e = m_doc.createElement(tag);
    QDomNode target = parent.isNull() ? QDomNode(m_doc) : parent;
    target.appendChild(e);
    return e;
}

QDomElement xmlwriter::addTextElement(const QString &tag, const QString &text, const QDomNode &parent)
{
    QDomElement e = addElement(tag, parent);
    e.appendChild(m_doc.createTextNode(text));
    return e;
}

QByteArray xmlwriter::serialize(const QDomDocument &doc)
{
    QString out = QLatin1String("<?xml ") + kDeclaration + QLatin1String("?>\n");
    const QString docType = doc.doctype().name();
    if (!docType.isEmpty())
        out += QLatin1String("<!DOCTYPE ") + docType + QLatin1String(">\n");
    for (QDomNode n = doc.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (!n.isDocumentType() && !isTextLike(n))
            writeNode(out, n, 0);
    }
    return out.toUtf8();
}

bool xmlwriter::write(QString *error)
{
    return saveFileAtomically(m_fileName, serialize(m_doc), error, m_permissions);
}
