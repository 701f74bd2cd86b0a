#pragma once

#include <QDomDocument>
#include <QFileDevice>
#include <QString>

#include <optional>

/// One XML document bound to one file name, written in one piece.
///
/// The target file is not touched until write(): the text goes to a temporary
/// file beside it which then replaces the target in one rename, so a crash, a
/// full disk or an error leaves the previous file whole.
class xmlwriter
{
public:
    /// A new, empty document whose document type is named docTypeName, headed
    /// by the XML declaration.
    xmlwriter(const QString &fileName, const QString &docTypeName);
    /// Shares doc (changes through either handle are seen by both); the
    /// declaration is written whatever doc holds.
    xmlwriter(const QString &fileName, const QDomDocument &doc);

    xmlwriter(const xmlwriter &) = delete;
    xmlwriter &operator=(const xmlwriter &) = delete;

    QDomDocument document() const { return m_doc; }
    QString fileName() const { return m_fileName; }

    /// Appends an element named tag under parent (under the document when
    /// parent is null) and returns it.
    QDomElement addElement(const QString &tag, const QDomNode &parent = QDomNode());
    /// The same, holding text as its only child.
    QDomElement addTextElement(const QString &tag, const QString &text, const QDomNode &parent = QDomNode());

    /// Permissions given to the file at the next write; by default an existing
    /// file keeps its own and a new one gets the process defaults.
    void setFilePermissions(QFileDevice::Permissions permissions) { m_permissions = permissions; }

    /// Replaces the file by the whole document. On failure the file is as it
    /// was, false is returned and error (when given) holds a short reason for
    /// the operator.
    bool write(QString *error = nullptr);

    /// The exact bytes write() puts in the file: UTF-8, the declaration
    /// version='1.0' encoding='UTF-8', the document type, then one element per
    /// line indented by one space per level, attributes sorted by name.
    /// Characters that XML 1.0 cannot carry are left out; CR, LF and TAB in
    /// attribute values (and CR in text) become character references.
    static QByteArray serialize(const QDomDocument &doc);
    /// Appends s to out as serialize() writes a text (attribute false) or an
    /// attribute value: escaped, without what XML 1.0 cannot carry.
    static void appendEscaped(QString &out, const QString &s, bool attribute);

private:
    QString m_fileName;
    QDomDocument m_doc;
    std::optional<QFileDevice::Permissions> m_permissions;
};
