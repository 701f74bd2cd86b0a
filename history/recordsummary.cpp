#include "recordsummary.h"

#include "logging.h"
#include "records/recordfile.h"
#include "records/xmlreader.h"
#include "records/xmlrecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace {

constexpr int kInfoCount = int(kRecordInfoFields.size());
const char *const kRoot = "DaxoKelvorantum";

bool isBlank(const QStringRef &text)
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

enum class Outcome { Done, NeedMore, Refused };

// One pass over the head of a file held in memory.
class HeadParser
{
public:
    Outcome parse(const QByteArray &head, bool wholeFile);
    RecordData record;
    QString error;

private:
    Outcome refuse(const char *debug, const QString &reason)
    {
        qCDebug(lcHistory, "readRecordSummary(): %s", debug);
        error = reason;
        return Outcome::Refused;
    }
    Outcome refuseNoRoot()
    {
        return refuse("no DaxoKelvorantum root",
            QCoreApplication::translate("xmlrecord", "ce n'est pas un enregistrement KELVORANTE 2 (pas d'élément %1)")
                .arg(QLatin1String(kRoot)));
    }
    void startElement(const QXmlStreamReader &xml, int depth);
    void endElement(int depth);

    enum class Section { None, Info, Tests, Rapports, Other };
    Section m_section = Section::None;
    bool m_seenInfo = false, m_seenTests = false, m_seenRapports = false, m_seenAnalyse = false;
    std::array<bool, kInfoCount> m_infoSeen {};
    std::array<bool, RecordData::kTests> m_testSeen {};
    std::array<bool, RecordData::kRatios> m_rapportSeen {};
    int m_infoField = -1;
    QString m_infoText;
};

Outcome HeadParser::parse(const QByteArray &head, bool wholeFile)
{
    QXmlStreamReader xml(head);
    xml.setNamespaceProcessing(false);
    int depth = 0;
    bool sawRoot = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement)
            ++depth;
        // Refused as the full reader refuses them.
        const xmlreader::Refusal refused = xmlreader::refusal(xml, depth);
        if (refused.debug)
            return refuse(refused.debug, refused.reason);
        switch (token) {
        case QXmlStreamReader::StartElement:
            // The first element is the root or the file is refused: every
            // element after it is inside a record.
            if (depth == 1) {
                if (xml.qualifiedName() != QLatin1String(kRoot))
                    return refuseNoRoot();
                sawRoot = true;
            } else if (depth == 2 && xml.qualifiedName() == QLatin1String("graph")) {
                return Outcome::Done; // the curves and what follows are not needed
            }
            startElement(xml, depth);
            break;
        case QXmlStreamReader::EndElement:
            endElement(depth);
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // The DOM the full reader builds drops text that is nothing but
            // white space (as QChar::isSpace() has it), CDATA included.
            if (m_infoField >= 0 && !isBlank(xml.text()))
                m_infoText += xml.text();
            break;
        default:
            break;
        }
    }
    if (xml.hasError()) {
        if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && !wholeFile)
            return Outcome::NeedMore;
        return refuse("not well-formed",
            QCoreApplication::translate("xmlreader", "document XML mal formé (ligne %1, colonne %2 : %3)")
                .arg(xml.lineNumber())
                .arg(xml.columnNumber())
                .arg(xml.errorString()));
    }
    if (!sawRoot)
        return refuseNoRoot();
    return Outcome::Done;
}

void HeadParser::startElement(const QXmlStreamReader &xml, int depth)
{
    const QStringRef name = xml.qualifiedName();
    const QXmlStreamAttributes attributes = xml.attributes();
    if (depth == 2) {
        // Only the first section of each name counts, as for the full reader.
        m_section = Section::Other;
        if (name == QLatin1String("info") && !m_seenInfo) {
            m_seenInfo = true;
            m_section = Section::Info;
        } else if (name == QLatin1String("tests") && !m_seenTests) {
            m_seenTests = true;
            m_section = Section::Tests;
        } else if (name == QLatin1String("rapports") && !m_seenRapports) {
            m_seenRapports = true;
            m_section = Section::Rapports;
        } else if (name == QLatin1String("analyse") && !m_seenAnalyse) {
            m_seenAnalyse = true;
            RecordData::Nameplate &n = record.nameplate;
            n.vectorGroup = attributes.value(QLatin1String("couplage")).toString();
            n.tapPosition = attributes.value(QLatin1String("prise")).toString();
            n.tapStep = attributes.value(QLatin1String("pas")).toString();
            n.uk = attributes.value(QLatin1String("ucc")).toString();
        }
        return;
    }
    if (depth != 3)
        return;
    switch (m_section) {
    case Section::Info:
        for (int i = 0; i < kInfoCount; ++i) {
            if (name == QLatin1String(kRecordInfoFields[i].tag)) {
                if (!m_infoSeen[size_t(i)]) {
                    m_infoSeen[size_t(i)] = true;
                    m_infoField = i;
                    m_infoText.clear();
                }
                break;
            }
        }
        break;
    case Section::Tests: {
        if (name != QLatin1String("test"))
            break;
        qlonglong num = 0;
        if (!xmlreader::toInteger(attributes.value(QLatin1String("num")).toString(), &num) || num < 0
            || num >= RecordData::kTests || m_testSeen[size_t(num)])
            break;
        m_testSeen[size_t(num)] = true;
        qlonglong res = 0;
        const bool pass = xmlreader::toInteger(attributes.value(QLatin1String("res")).toString(), &res) && res == 1;
        qlonglong none = 0;
        const bool noResult
            = xmlreader::toInteger(attributes.value(QLatin1String(xmlrecord::kNoResultAttribute)).toString(), &none)
            && none == 1;
        record.tests[size_t(num)] = pass ? RecordData::Verdict::Pass
            : noResult                   ? RecordData::Verdict::None
                                         : RecordData::Verdict::Fail;
        break;
    }
    case Section::Rapports: {
        if (name != QLatin1String("rapport"))
            break;
        qulonglong num = 0;
        if (!xmlreader::toUnsigned(attributes.value(QLatin1String("num")).toString(), &num)
            || num >= RecordData::kRatios || m_rapportSeen[size_t(num)])
            break;
        m_rapportSeen[size_t(num)] = true;
        record.ratios[size_t(num)] = attributes.value(QLatin1String("val")).toString();
        break;
    }
    case Section::None:
    case Section::Other:
        break;
    }
}

void HeadParser::endElement(int depth)
{
    if (depth == 3 && m_infoField >= 0) {
        record.*kRecordInfoFields[m_infoField].field = m_infoText;
        m_infoField = -1;
    } else if (depth == 2) {
        m_section = Section::None;
    }
}

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

Q_LOGGING_CATEGORY(lcHistory, "kvx2.history", KVX2_LOG_LEVEL)

bool readRecordSummary(const QString &path, RecordData *rec, QString *error)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return fail(error, QCoreApplication::translate("xmlreader", "fichier introuvable"));
    if (info.size() > xmlreader::kMaxFileSize)
        return fail(error,
            QCoreApplication::translate("xmlreader", "fichier trop volumineux (plus de %1 Mio)")
                .arg(xmlreader::kMaxFileSize / (1024 * 1024)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QCoreApplication::translate("xmlreader", "lecture impossible (%1)").arg(file.errorString()));

    // Read until the curves begin, a chunk at a time; the head of a record
    // written by this program is a few kilobytes.
    QByteArray head;
    for (;;) {
        const QByteArray chunk = file.read(recordsummary::kChunkBytes);
        if (file.error() != QFileDevice::NoError)
            return fail(
                error, QCoreApplication::translate("xmlreader", "lecture impossible (%1)").arg(file.errorString()));
        const int searchFrom = qMax(0, head.size() - 6);
        head += chunk;
        const bool wholeFile = chunk.size() < recordsummary::kChunkBytes || file.atEnd();
        if (!wholeFile && head.indexOf("<graph", searchFrom) < 0) {
            if (head.size() < recordsummary::kMaxHeadBytes)
                continue;
        }
        if (!xmlreader::attributesBounded(head, xmlreader::kMaxAttributesPerElement)) {
            qCDebug(lcHistory, "readRecordSummary(): too many attributes");
            return fail(error,
                QCoreApplication::translate("xmlreader", "document refusé : plus de %1 attributs sur un élément")
                    .arg(xmlreader::kMaxAttributesPerElement));
        }
        HeadParser parser;
        switch (parser.parse(head, wholeFile)) {
        case Outcome::Done:
            *rec = std::move(parser.record);
            return true;
        case Outcome::Refused:
            return fail(error, parser.error);
        case Outcome::NeedMore:
            break;
        }
        if (head.size() >= recordsummary::kMaxHeadBytes) {
            // Not laid out as this program writes records: the full reader
            // decides.
            qCDebug(lcHistory) << "readRecordSummary(): long head, full read of" << path;
            file.close();
            RecordData full;
            if (!readRecordFile(path, &full, error))
                return false;
            for (auto &c : full.curves)
                c.clear();
            full.comment.clear();
            full.recup.clear();
            *rec = std::move(full);
            return true;
        }
    }
}
