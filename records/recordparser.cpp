/*
 * Builds a RecordData in one streaming pass over a record file's XML tokens, without building a
 * document tree. parse() tracks element depth and hands each start and end to startElement and
 * endElement: depth 2 selects a section, depth 3 an item inside it, and depth 4 a curve point.
 * Member state carries what is open (the current section, info field and curve) and what was
 * already seen, so only the first section, field, test, ratio or curve of each name or number
 * counts. Any refusal stores its reason in error and stops the pass. In head scope the pass also
 * stops at the first graph section.
 */
#include "recordparser.h"

#include "logging.h"
#include "xmlreader.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace {

const char *const kRoot = kRecordRoot;
// Bounds the table scan in startInfoField; m_infoSeen has the same length.
constexpr int kInfoCount = int(kRecordInfoFields.size());

// Empty text counts as blank, so an empty chunk adds nothing.
bool isBlank(const QStringRef &text)
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

// A coordinate as the writer puts it: an optional sign and decimal digits,
// at most kMaxCoordinate in magnitude; a missing (empty) one reads as 0.
bool readCoordinate(QStringRef s, double *value)
{
    s = s.trimmed();
    if (s.isEmpty()) {
        *value = 0;
        return true;
    }
    int i = 0;
    const bool negative = s.at(0) == QLatin1Char('-');
    if (negative || s.at(0) == QLatin1Char('+'))
        i = 1;
    // A lone sign, such as "-" or "+", has no digits and is refused.
    if (i == s.size())
        return false;
    qint64 v = 0;
    for (; i < s.size(); ++i) {
        const ushort c = s.at(i).unicode();
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
        // Checked after each digit, so a long run of digits is refused as soon as it passes the
        // bound, not after it has been read whole. "-12" reads 1, then 12, and stores -12.
        if (v > RecordData::kMaxCoordinate)
            return false;
    }
    *value = double(negative ? -v : v);
    return true;
}

// A value as a message shows it: a few dozen characters at most.
QString quoted(const QStringRef &value)
{
    const int shown = 24;
    // A 30-character value shows as its first 24 characters followed by an ellipsis.
    return value.size() <= shown ? value.toString() : value.left(shown).toString() + QChar(0x2026);
}

} // namespace

// Always returns Refused, so callers can write return refuse(...). The debug text goes only to the
// log, and the reason goes to error.
xmlrecord::Outcome RecordParser::refuse(const char *debug, const QString &reason)
{
    qCDebug(lcRecords, "xmlrecord: %s", debug);
    error = reason;
    return xmlrecord::Outcome::Refused;
}

xmlrecord::Outcome RecordParser::parse(const QByteArray &data, bool complete)
{
    QXmlStreamReader xml(data);
    xml.setNamespaceProcessing(false);
    // depth is the depth of the element being opened or closed. It is raised before the refusal
    // check and startElement, and lowered only after endElement, so both see 1 for the root.
    int depth = 0;
    bool sawRoot = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement)
            ++depth;
        // Checked on every token before it is used, so a DTD, an entity reference or a too-deep
        // element stops the pass before anything is read from it.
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
            } else if (m_head && depth == 2 && xml.qualifiedName() == QLatin1String("graph")) {
                return xmlrecord::Outcome::Done; // the curves and what follows are not needed
            }
            // Also reached for the root, where startElement does nothing because the depth is 1.
            if (!startElement(xml, depth))
                return xmlrecord::Outcome::Refused;
            break;
        case QXmlStreamReader::EndElement:
            // Called before depth drops, so endElement sees the depth of the element that closes.
            endElement(depth);
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // As a document tree has it: text that is nothing but white space
            // (as QChar::isSpace() has it), CDATA included, is no text.
            if (m_infoField >= 0 && !isBlank(xml.text()))
                m_infoText += xml.text();
            break;
        default:
            break;
        }
    }
    if (xml.hasError()) {
        // With complete false, a premature end means the bytes so far are a valid start, and the
        // caller can retry with more data. Any other error, or a truncated complete input, refuses
        // the file with the reader's line and column.
        if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && !complete)
            return xmlrecord::Outcome::NeedMore;
        return refuse("can't set content from file",
            QCoreApplication::translate("xmlreader", "document XML mal formé (ligne %1, colonne %2 : %3)")
                .arg(xml.lineNumber())
                .arg(xml.columnNumber())
                .arg(xml.errorString()));
    }
    // Reached only when the stream ended without a reader error and without any start element.
    if (!sawRoot)
        return refuseNoRoot();
    // Head scope stops at the graph, so sections after it would wrongly look missing.
    if (!m_head)
        reportMissingSections();
    return xmlrecord::Outcome::Done;
}

xmlrecord::Outcome RecordParser::refuseNoRoot()
{
    // In whole scope the log shows the root and all six sections as missing. Head scope logs only
    // the refusal.
    if (!m_head) {
        qCDebug(lcRecords, "m_root isNull");
        for (const char *m : {"m_info isNull", "m_tests isNull", "m_rapports isNull", "m_graph isNull",
                 "m_comment isNull", "m_recup isNull"})
            qCDebug(lcRecords, "%s", m);
    }
    return refuse("no DaxoKelvorantum root",
        QCoreApplication::translate("xmlrecord", "ce n'est pas un enregistrement KELVORANTE 2 (pas d'élément %1)")
            .arg(QLatin1String(kRoot)));
}

void RecordParser::reportMissingSections() const
{
    // Each flag is set by startSection on the first section of that name. analyse is not reported.
    const std::pair<bool, const char *> sections[]
        = {{m_seenInfo, "m_info isNull"}, {m_seenTests, "m_tests isNull"}, {m_seenRapports, "m_rapports isNull"},
            {m_seenGraph, "m_graph isNull"}, {m_seenComment, "m_comment isNull"}, {m_seenRecup, "m_recup isNull"}};
    for (const auto &[seen, message] : sections) {
        if (!seen)
            qCDebug(lcRecords, "%s", message);
    }
    if (!m_seenComment)
        qCDebug(lcRecords, "getComData(): can't get comment data");
}

// Depth 1 (the root) and anything deeper than 4 are passed over. Only a bad curve or point returns
// false.
bool RecordParser::startElement(const QXmlStreamReader &xml, int depth)
{
    const QStringRef name = xml.qualifiedName();
    if (depth == 2) {
        startSection(name, xml.attributes());
        return true;
    }
    if (depth == 4) {
        // A point counts only directly inside a curve that startCurve accepted. Other depth-4
        // elements are skipped.
        if (m_inCurve && name == QLatin1String("point"))
            return addPoint(xml, xml.attributes());
        return true;
    }
    if (depth != 3)
        return true;
    // m_section is the section open at depth 2, so items are read only under the first section of
    // each name.
    switch (m_section) {
    case Section::Info:
        startInfoField(name);
        break;
    case Section::Tests:
        if (name == QLatin1String("test"))
            readTest(xml.attributes());
        break;
    case Section::Rapports:
        if (name == QLatin1String("rapport"))
            readRatio(xml.attributes());
        break;
    case Section::Graph:
        if (name == QLatin1String("curve"))
            return startCurve(xml, xml.attributes());
        break;
    case Section::None:
    case Section::Other:
        break;
    }
    return true;
}

void RecordParser::startSection(const QStringRef &name, const QXmlStreamAttributes &attributes)
{
    // Only the first section of each name counts.
    m_section = Section::Other;
    // A repeated or unknown section stays Other, so startElement ignores its children.
    if (name == QLatin1String("info") && !m_seenInfo) {
        m_seenInfo = true;
        m_section = Section::Info;
    } else if (name == QLatin1String("tests") && !m_seenTests) {
        m_seenTests = true;
        m_section = Section::Tests;
    } else if (name == QLatin1String("rapports") && !m_seenRapports) {
        m_seenRapports = true;
        m_section = Section::Rapports;
    } else if (name == QLatin1String("graph") && !m_seenGraph) {
        m_seenGraph = true;
        m_section = Section::Graph;
    } else if (name == QLatin1String("analyse") && !m_seenAnalyse) {
        // analyse, comment and recup carry their data as attributes and are read here in full.
        // m_section stays Other for them, so any children are skipped. A missing attribute gives
        // an empty string.
        m_seenAnalyse = true;
        RecordData::Nameplate &n = record.nameplate;
        n.vectorGroup = attributes.value(QLatin1String("couplage")).toString();
        n.tapPosition = attributes.value(QLatin1String("prise")).toString();
        n.tapStep = attributes.value(QLatin1String("pas")).toString();
        n.uk = attributes.value(QLatin1String("ucc")).toString();
    } else if (name == QLatin1String("comment") && !m_seenComment) {
        m_seenComment = true;
        record.comment = attributes.value(QLatin1String("text")).toString();
    } else if (name == QLatin1String("recup") && !m_seenRecup) {
        m_seenRecup = true;
        record.recup = attributes.value(QLatin1String("text")).toString();
    }
}

void RecordParser::startInfoField(const QStringRef &name)
{
    // A tag not in the table, or one already read, leaves m_infoField at -1, so its text is
    // dropped. endElement resets m_infoField to -1 after each field.
    for (int i = 0; i < kInfoCount; ++i) {
        if (name == QLatin1String(kRecordInfoFields[size_t(i)].tag)) {
            if (!m_infoSeen[size_t(i)]) {
                m_infoSeen[size_t(i)] = true;
                m_infoField = i;
                m_infoText.clear();
            }
            return;
        }
    }
}

void RecordParser::readTest(const QXmlStreamAttributes &attributes)
{
    qlonglong num = 0;
    // A missing or empty num reads as 0 through toInteger and fills test 0. An unparseable,
    // negative or too large num, or a number already read, is skipped without refusing the file.
    if (!xmlreader::toInteger(attributes.value(QLatin1String("num")).toString(), &num) || num < 0
        || num >= RecordData::kTests || m_testSeen[size_t(num)])
        return;
    m_testSeen[size_t(num)] = true;
    qlonglong res = 0;
    const bool pass = xmlreader::toInteger(attributes.value(QLatin1String("res")).toString(), &res) && res == 1;
    qlonglong none = 0;
    const bool noResult
        = xmlreader::toInteger(attributes.value(QLatin1String(xmlrecord::kNoResultAttribute)).toString(), &none)
        && none == 1;
    // res=1 wins. Otherwise the no-result attribute at 1 gives None, and anything else, including
    // a missing res, gives Fail. For example, res="0" with the no-result attribute at 1 gives
    // None.
    record.tests[size_t(num)] = pass ? RecordData::Verdict::Pass
        : noResult                   ? RecordData::Verdict::None
                                     : RecordData::Verdict::Fail;
}

void RecordParser::readRatio(const QXmlStreamAttributes &attributes)
{
    qulonglong num = 0;
    // Same skipping rules as readTest. val is kept as text, unparsed, and no verdict is derived.
    if (!xmlreader::toUnsigned(attributes.value(QLatin1String("num")).toString(), &num) || num >= RecordData::kRatios
        || m_rapportSeen[size_t(num)])
        return;
    m_rapportSeen[size_t(num)] = true;
    record.ratios[size_t(num)] = attributes.value(QLatin1String("val")).toString();
}

bool RecordParser::startCurve(const QXmlStreamReader &xml, const QXmlStreamAttributes &attributes)
{
    // A curve under another number would silently vanish from the plot.
    const QStringRef text = attributes.value(QLatin1String("num"));
    qlonglong num = 0;
    // Unlike tests and ratios, a bad curve number refuses the whole file. An empty num reads as 0
    // and opens curve 0.
    if (!xmlreader::toInteger(text.toString(), &num) || num < 0 || num >= RecordData::kCurves) {
        refuse("curve number refused",
            QCoreApplication::translate(
                "xmlrecord", "élément curve (ligne %1) : num=« %2 » n'est pas un numéro de courbe (0 à %3)")
                .arg(xml.lineNumber())
                .arg(quoted(text))
                .arg(RecordData::kCurves - 1));
        return false;
    }
    m_inCurve = true;
    m_curveNum = int(num);
    // The point limit applies to each curve element, including a repeated one.
    m_curvePoints = 0;
    // The first curve of a number counts; a later one is checked all the same.
    m_keepPoints = !m_curveSeen[size_t(num)];
    m_curveSeen[size_t(num)] = true;
    return true;
}

bool RecordParser::addPoint(const QXmlStreamReader &xml, const QXmlStreamAttributes &attributes)
{
    // Counted before the check, so with a limit of N the (N+1)th point refuses the file. Points of
    // a repeated curve count too, although they are not kept.
    if (++m_curvePoints > RecordData::kMaxCurvePoints) {
        refuse("too many points",
            QCoreApplication::translate("xmlrecord", "courbe %1 : plus de %2 points")
                .arg(m_curveNum)
                .arg(RecordData::kMaxCurvePoints));
        return false;
    }
    // A missing x or y reads as 0 through readCoordinate.
    double xy[2] = {0, 0};
    const char *const names[2] = {"x", "y"};
    for (int i = 0; i < 2; ++i) {
        const QStringRef text = attributes.value(QLatin1String(names[i]));
        if (!readCoordinate(text, &xy[i])) {
            refuse("coordinate refused",
                QCoreApplication::translate("xmlrecord",
                    "élément point (ligne %1, courbe %2) : %3=« %4 » n'est pas un nombre entier de -%5 à %5")
                    .arg(xml.lineNumber())
                    .arg(m_curveNum)
                    .arg(QLatin1String(names[i]), quoted(text))
                    .arg(RecordData::kMaxCoordinate));
            return false;
        }
    }
    if (m_keepPoints)
        record.curves[size_t(m_curveNum)].append(QPointF(xy[0], xy[1]));
    return true;
}

void RecordParser::endElement(int depth)
{
    if (depth == 3) {
        if (m_infoField >= 0) {
            // Assigned through the table's member pointer when the field closes. A field with no
            // text sets the member to an empty string.
            record.*kRecordInfoFields[size_t(m_infoField)].field = m_infoText;
            m_infoField = -1;
        }
        // Closing any depth-3 element ends the curve, so later depth-4 points are no longer taken.
        m_inCurve = false;
    } else if (depth == 2) {
        // Closing a section returns to None until the next depth-2 element.
        m_section = Section::None;
    }
}
