/*
 * Loads a record file into a DOM tree only after bounding what the tree could cost, and offers
 * lookups of direct children on that tree. setData is the single path in. It checks the byte size,
 * then bounds attributes per tag with a lexical pass. It next runs a streaming scan that refuses
 * DTD subsets, entity references, deep nesting and too many nodes. Only then does it build the DOM
 * with a second strict reader. refusal(), toInteger() and toUnsigned() are shared with
 * RecordParser. Every failure goes through fail(), which clears the tree.
 */
#include "xmlreader.h"

#include "logging.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <cstring>

namespace {

// Every reason here shares the "xmlreader" translation context.
QString tr(const char *text)
{
    return QCoreApplication::translate("xmlreader", text);
}

} // namespace

// The stream reader compares each attribute of a tag with all the earlier
// ones of that tag: one tag holding a hundred thousand attributes keeps it
// busy for minutes. A cheap lexical pass bounds them before the real parse.
// It only has to be exact for well-formed input; anything else is refused
// later anyway.
bool xmlreader::attributesBounded(const QByteArray &data, int max)
{
    int pos = 0;
    const int size = data.size();
    while (pos < size) {
        pos = data.indexOf('<', pos);
        if (pos < 0)
            return true;
        const auto opensWith = [&](const char *s) {
            const int n = int(qstrlen(s));
            return size - pos >= n && std::memcmp(data.constData() + pos, s, size_t(n)) == 0;
        };
        // Comments, CDATA and processing instructions are skipped whole, so an '=' or '>' inside
        // them is neither counted nor taken as a tag's end.
        const char *skipTo = nullptr;
        if (opensWith("<!--"))
            skipTo = "-->";
        else if (opensWith("<![CDATA["))
            skipTo = "]]>";
        else if (opensWith("<?"))
            skipTo = "?>";
        if (skipTo) {
            pos = data.indexOf(skipTo, pos + 2);
            // An unclosed construct ends the pass as bounded, leaving it to the real parse to
            // refuse.
            if (pos < 0)
                return true;
            pos += int(qstrlen(skipTo));
            continue;
        }
        // Counts each '=' outside quotes up to the tag's '>', one per attribute: <a x="1=2" y='3'>
        // counts 2.
        int count = 0;
        char quote = 0;
        for (++pos; pos < size; ++pos) {
            const char c = data.at(pos);
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '=') {
                if (++count > max)
                    return false;
            } else if (c == '>') {
                ++pos;
                break;
            }
        }
    }
    return true;
}

xmlreader::Refusal xmlreader::refusal(const QXmlStreamReader &xml, int depth)
{
    // Returns an empty Refusal, with a null debug, when the token is acceptable; callers test
    // debug.
    switch (xml.tokenType()) {
    case QXmlStreamReader::DTD:
        // Entities are what a billion-laughs file is made of; a record has no
        // use for a DTD beyond its name.
        if (!xml.entityDeclarations().isEmpty() || !xml.notationDeclarations().isEmpty()
            || xml.text().contains(QLatin1Char('[')))
            return {"DTD internal subset refused", tr("document refusé : il déclare une DTD interne ou des entités")};
        break;
    case QXmlStreamReader::EntityReference:
        return {
            "entity reference refused", tr("document refusé : il fait référence à l'entité « %1 »").arg(xml.name())};
    // depth is counted by the caller and already includes this element.
    case QXmlStreamReader::StartElement:
        // The DOM frees its nodes recursively: depth must stay small.
        if (depth > kMaxDepth)
            return {"too deep", tr("document refusé : plus de %1 niveaux d'éléments").arg(kMaxDepth)};
        break;
    default:
        break;
    }
    return {};
}

bool xmlreader::toInteger(const QString &s, qlonglong *value)
{
    // An empty string, as from a missing attribute, reads as 0 and succeeds.
    if (s.isEmpty()) {
        *value = 0;
        return true;
    }
    bool ok = false;
    *value = s.toLongLong(&ok, 10);
    return ok;
}

bool xmlreader::toUnsigned(const QString &s, qulonglong *value)
{
    if (s.isEmpty()) {
        *value = 0;
        return true;
    }
    bool ok = false;
    *value = s.toULongLong(&ok, 10);
    return ok;
}

xmlreader::xmlreader(const QString &fileName)
{
    // The result is not returned; it is left in m_valid and m_error.
    readFile(fileName);
}

bool xmlreader::readFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return fail("can't open file ReadOnly", tr("fichier introuvable"));
    if (!info.isFile())
        return fail("can't open file ReadOnly", tr("ce n'est pas un fichier"));
    if (info.size() > kMaxFileSize)
        return fail("file too large", tr("fichier trop volumineux (plus de %1 Mio)").arg(kMaxFileSize / (1024 * 1024)));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail("can't open file ReadOnly", tr("lecture impossible (%1)").arg(file.errorString()));
    // One byte more than allowed tells a file that grew since it was measured.
    const QByteArray data = file.read(qMin(file.size(), kMaxFileSize) + 1);
    if (file.error() != QFileDevice::NoError)
        return fail("can't open file ReadOnly", tr("lecture impossible (%1)").arg(file.errorString()));
    file.close();
    // The bytes may be one over the limit; setData refuses anything over kMaxFileSize.
    return setData(data);
}

bool xmlreader::fail(const char *debug, const QString &reason)
{
    qCDebug(lcRecords, "xmlreader(): %s", debug);
    // Clears the tree, so a failed load never leaves a partial or earlier document behind.
    m_doc = QDomDocument();
    m_valid = false;
    m_error = reason;
    return false;
}

bool xmlreader::setData(const QByteArray &data)
{
    // Reset first, so neither a later success nor a later failure shows the state of an earlier
    // load.
    m_doc = QDomDocument();
    m_valid = false;
    m_error.clear();
    if (data.size() > kMaxFileSize)
        return fail("file too large", tr("fichier trop volumineux (plus de %1 Mio)").arg(kMaxFileSize / (1024 * 1024)));
    // Runs before either stream reader touches the data, because the stream reader is what slows
    // down on many attributes.
    if (!attributesBounded(data, kMaxAttributesPerElement))
        return fail("too many attributes",
            tr("document refusé : plus de %1 attributs sur un élément").arg(kMaxAttributesPerElement));

    // A first pass checks everything before any node is built. The DOM is
    // then built by the same strict parser (the DOM's own default parser
    // accepts duplicate attributes and references to control characters).
    QXmlStreamReader scan(data);
    scan.setNamespaceProcessing(false);
    int depth = 0;
    qint64 nodes = 0;
    while (!scan.atEnd()) {
        const QXmlStreamReader::TokenType token = scan.readNext();
        if (token == QXmlStreamReader::StartElement)
            ++depth;
        const Refusal refused = refusal(scan, depth);
        if (refused.debug)
            return fail(refused.debug, refused.reason);
        switch (token) {
        case QXmlStreamReader::StartElement:
            // An element counts once, plus once per attribute, so <a x="1" y="2">hi</a> counts 4
            // with its text.
            nodes += 1 + scan.attributes().size();
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (!scan.isWhitespace())
                ++nodes;
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            ++nodes;
            break;
        default:
            break;
        }
        // Checked after each token, so the scan stops as soon as the bound is passed.
        if (nodes > kMaxNodes)
            return fail("too many nodes", tr("document refusé : plus de %1 nœuds").arg(kMaxNodes));
    }
    if (scan.hasError())
        return fail("can't set content from file",
            tr("document XML mal formé (ligne %1, colonne %2 : %3)")
                .arg(scan.lineNumber())
                .arg(scan.columnNumber())
                .arg(scan.errorString()));

    // A fresh reader, as the scan consumed the first one; setContent builds from it with namespace
    // processing off.
    QXmlStreamReader parser(data);
    parser.setNamespaceProcessing(false);
    QString message;
    if (!m_doc.setContent(&parser, false, &message))
        return fail("can't set content from file", tr("document XML mal formé (%1)").arg(message));
    m_valid = true;
    return true;
}

QDomElement xmlreader::findElement(const QString &tag, const QDomNode &parent) const
{
    // A null parent means the document itself, whose element child is the root.
    const QDomNode base = parent.isNull() ? QDomNode(m_doc) : parent;
    // Only direct children are searched, and the first match wins. A null element is returned when
    // none matches.
    for (QDomNode n = base.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement() && n.nodeName() == tag)
            return n.toElement();
    }
    return QDomElement();
}

QList<QDomElement> xmlreader::findElements(const QString &tag, const QDomNode &parent) const
{
    return childElements(parent.isNull() ? QDomNode(m_doc) : parent, tag);
}

QList<QDomElement> xmlreader::childElements(const QDomNode &parent, const QString &tag)
{
    // Keeps document order, and stays empty when no direct child matches.
    QList<QDomElement> found;
    for (QDomNode n = parent.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement() && n.nodeName() == tag)
            found << n.toElement();
    }
    return found;
}

QString xmlreader::childText(const QString &tag, const QDomNode &parent) const
{
    // Gives empty text when the element is missing.
    return findElement(tag, parent).text();
}

void xmlreader::findSections(const QString &rootTag, QDomElement *root, std::initializer_list<Section> sections,
    const QLoggingCategory &(*category)()) const
{
    *root = findElement(rootTag);
    // With no root, every section below gets a null element and its missing message.
    if (root->isNull())
        qCDebug(category, "m_root isNull");
    for (const Section &s : sections) {
        *s.element = root->isNull() ? QDomElement() : findElement(QLatin1String(s.tag), *root);
        // A section given no message is missing silently.
        if (s.element->isNull() && s.missing)
            qCDebug(category, "%s", s.missing);
    }
}
