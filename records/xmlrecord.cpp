#include "xmlrecord.h"

#include "logging.h"
#include "recordfile.h"
#include "xmlreader.h"
#include "xmlwriter.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

#include <cmath>
#include <iterator>

namespace {

const char *const kRoot = "DaxoKelvorantum";
constexpr int kInfoCount = int(kRecordInfoFields.size());

// ---------------------------------------------------------------- writing

bool isCoordinate(double v)
{
    return std::isfinite(v) && v == std::trunc(v) && std::fabs(v) <= double(RecordData::kMaxCoordinate);
}

// The texts a record holds besides its curves, with the name the operator
// knows them by (the file's tag) and their bound.
struct TextField
{
    const char *name;
    const QString *text;
    int max;
};

QString tooLong(const char *name, int size, int max)
{
    return QCoreApplication::translate(
        "xmlrecord", "le champ %1 a %2 caractères, plus que les %3 qu'un enregistrement peut contenir")
        .arg(QLatin1String(name))
        .arg(size)
        .arg(max);
}

void addAttribute(QString &out, const char *name, const QString &value)
{
    out += QLatin1Char(' ') + QLatin1String(name) + QLatin1String("=\"");
    xmlwriter::appendEscaped(out, value, true);
    out += QLatin1Char('"');
}

void addTextElement(QString &out, const char *tag, const QString &text)
{
    out += QLatin1String("  <") + QLatin1String(tag) + QLatin1Char('>');
    xmlwriter::appendEscaped(out, text, false);
    out += QLatin1String("</") + QLatin1String(tag) + QLatin1String(">\n");
}

// ---------------------------------------------------------------- reading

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
    if (i == s.size())
        return false;
    qint64 v = 0;
    for (; i < s.size(); ++i) {
        const ushort c = s.at(i).unicode();
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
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
    return value.size() <= shown ? value.toString() : value.left(shown).toString() + QChar(0x2026);
}

class RecordParser
{
public:
    explicit RecordParser(xmlrecord::Scope scope)
        : m_head(scope == xmlrecord::Scope::Head)
    { }
    xmlrecord::Outcome parse(const QByteArray &data, bool complete);

    RecordData record;
    QString error;

private:
    xmlrecord::Outcome refuse(const char *debug, const QString &reason)
    {
        qCDebug(lcRecords, "xmlrecord: %s", debug);
        error = reason;
        return xmlrecord::Outcome::Refused;
    }
    xmlrecord::Outcome refuseNoRoot();
    // False when the element makes the file refused (error is then set).
    bool startElement(const QXmlStreamReader &xml, int depth);
    void startSection(const QStringRef &name, const QXmlStreamAttributes &attributes);
    void startInfoField(const QStringRef &name);
    void readTest(const QXmlStreamAttributes &attributes);
    void readRatio(const QXmlStreamAttributes &attributes);
    bool startCurve(const QXmlStreamReader &xml, const QXmlStreamAttributes &attributes);
    bool addPoint(const QXmlStreamReader &xml, const QXmlStreamAttributes &attributes);
    void endElement(int depth);
    void reportMissingSections() const;

    enum class Section { None, Info, Tests, Rapports, Graph, Other };
    const bool m_head;
    Section m_section = Section::None;
    bool m_seenInfo = false, m_seenTests = false, m_seenRapports = false, m_seenAnalyse = false, m_seenGraph = false,
         m_seenComment = false, m_seenRecup = false;
    std::array<bool, kInfoCount> m_infoSeen {};
    std::array<bool, RecordData::kTests> m_testSeen {};
    std::array<bool, RecordData::kRatios> m_rapportSeen {};
    std::array<bool, RecordData::kCurves> m_curveSeen {};
    int m_infoField = -1;
    QString m_infoText;
    bool m_inCurve = false;
    int m_curveNum = 0;
    bool m_keepPoints = false; ///< false in a later curve of a number already read
    int m_curvePoints = 0;
};

xmlrecord::Outcome RecordParser::parse(const QByteArray &data, bool complete)
{
    QXmlStreamReader xml(data);
    xml.setNamespaceProcessing(false);
    int depth = 0;
    bool sawRoot = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement)
            ++depth;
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
            if (!startElement(xml, depth))
                return xmlrecord::Outcome::Refused;
            break;
        case QXmlStreamReader::EndElement:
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
        if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && !complete)
            return xmlrecord::Outcome::NeedMore;
        return refuse("can't set content from file",
            QCoreApplication::translate("xmlreader", "document XML mal formé (ligne %1, colonne %2 : %3)")
                .arg(xml.lineNumber())
                .arg(xml.columnNumber())
                .arg(xml.errorString()));
    }
    if (!sawRoot)
        return refuseNoRoot();
    if (!m_head)
        reportMissingSections();
    return xmlrecord::Outcome::Done;
}

xmlrecord::Outcome RecordParser::refuseNoRoot()
{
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

bool RecordParser::startElement(const QXmlStreamReader &xml, int depth)
{
    const QStringRef name = xml.qualifiedName();
    if (depth == 2) {
        startSection(name, xml.attributes());
        return true;
    }
    if (depth == 4) {
        if (m_inCurve && name == QLatin1String("point"))
            return addPoint(xml, xml.attributes());
        return true;
    }
    if (depth != 3)
        return true;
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
    record.tests[size_t(num)] = pass ? RecordData::Verdict::Pass
        : noResult                   ? RecordData::Verdict::None
                                     : RecordData::Verdict::Fail;
}

void RecordParser::readRatio(const QXmlStreamAttributes &attributes)
{
    qulonglong num = 0;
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
    m_curvePoints = 0;
    // The first curve of a number counts; a later one is checked all the same.
    m_keepPoints = !m_curveSeen[size_t(num)];
    m_curveSeen[size_t(num)] = true;
    return true;
}

bool RecordParser::addPoint(const QXmlStreamReader &xml, const QXmlStreamAttributes &attributes)
{
    if (++m_curvePoints > RecordData::kMaxCurvePoints) {
        refuse("too many points",
            QCoreApplication::translate("xmlrecord", "courbe %1 : plus de %2 points")
                .arg(m_curveNum)
                .arg(RecordData::kMaxCurvePoints));
        return false;
    }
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
            record.*kRecordInfoFields[size_t(m_infoField)].field = m_infoText;
            m_infoField = -1;
        }
        m_inCurve = false;
    } else if (depth == 2) {
        m_section = Section::None;
    }
}

} // namespace

QString xmlrecord::boundsError(const RecordData &rec)
{
    const TextField texts[] = {
        {"releveur", &rec.releveur, RecordData::kMaxTextChars},
        {"date", &rec.date, RecordData::kMaxTextChars},
        {"poste", &rec.poste, RecordData::kMaxTextChars},
        {"code_gdo", &rec.codeGdo, RecordData::kMaxTextChars},
        {"num_transfo", &rec.numTransfo, RecordData::kMaxTextChars},
        {"puissance", &rec.puissance, RecordData::kMaxTextChars},
        {"fabricant", &rec.fabricant, RecordData::kMaxTextChars},
        {"tension_ht1", &rec.tensionHt1, RecordData::kMaxTextChars},
        {"fusible", &rec.fusible, RecordData::kMaxTextChars},
        {"tension_bt", &rec.tensionBt, RecordData::kMaxTextChars},
        {"gamme_mesure", &rec.gamme, RecordData::kMaxTextChars},
        {"couplage", &rec.nameplate.vectorGroup, RecordData::kMaxTextChars},
        {"prise", &rec.nameplate.tapPosition, RecordData::kMaxTextChars},
        {"pas", &rec.nameplate.tapStep, RecordData::kMaxTextChars},
        {"ucc", &rec.nameplate.uk, RecordData::kMaxTextChars},
        {"rapport 0", &rec.ratios[0], RecordData::kMaxTextChars},
        {"rapport 1", &rec.ratios[1], RecordData::kMaxTextChars},
        {"rapport 2", &rec.ratios[2], RecordData::kMaxTextChars},
        {"rapport 3", &rec.ratios[3], RecordData::kMaxTextChars},
        {"comment", &rec.comment, RecordData::kMaxCommentChars},
        {"recup", &rec.recup, RecordData::kMaxRecupChars},
    };
    static_assert(std::size(texts) == kTextFields + 2, "every text counts in the file's bound");
    for (const TextField &f : texts) {
        if (f.text->size() > f.max)
            return tooLong(f.name, f.text->size(), f.max);
    }
    for (int c = 0; c < RecordData::kCurves; ++c) {
        const QVector<QPointF> &curve = rec.curves[size_t(c)];
        if (curve.size() > RecordData::kMaxCurvePoints)
            return QCoreApplication::translate(
                "xmlrecord", "la courbe %1 a %2 points, plus que les %3 qu'un enregistrement peut contenir")
                .arg(c)
                .arg(curve.size())
                .arg(RecordData::kMaxCurvePoints);
        for (int i = 0; i < curve.size(); ++i) {
            const QPointF &p = curve[i];
            if (!isCoordinate(p.x()) || !isCoordinate(p.y()))
                return QCoreApplication::translate(
                    "xmlrecord", "le point %1 de la courbe %2 (%3 ; %4) n'est pas fait de nombres entiers de -%5 à %5")
                    .arg(i)
                    .arg(c)
                    .arg(p.x(), 0, 'g', 17)
                    .arg(p.y(), 0, 'g', 17)
                    .arg(RecordData::kMaxCoordinate);
        }
    }
    return QString();
}

QByteArray xmlrecord::toXml(const RecordData &rec)
{
    // The layout xmlwriter::serialize() gives a document, written directly:
    // a tree of six million points would not fit in memory.
    QString head = QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>\n<!DOCTYPE DaxoXML>\n<%1>\n <info>\n")
                       .arg(QLatin1String(kRoot));
    for (const RecordInfoField &f : kRecordInfoFields)
        addTextElement(head, f.tag, rec.*f.field);
    head += QLatin1String(" </info>\n");
    // The nameplate values come right after the identification, ahead of the
    // curves, so that a look at a file's head finds them.
    const RecordData::Nameplate &n = rec.nameplate;
    if (!n.isEmpty()) {
        head += QLatin1String(" <analyse");
        addAttribute(head, "couplage", n.vectorGroup);
        addAttribute(head, "pas", n.tapStep);
        addAttribute(head, "prise", n.tapPosition);
        addAttribute(head, "ucc", n.uk);
        head += QLatin1String("/>\n");
    }
    head += QLatin1String(" <tests>\n");
    for (int i = 0; i < RecordData::kTests; ++i) {
        const RecordData::Verdict v = rec.tests[size_t(i)];
        head += QLatin1String("  <test");
        addAttribute(head, "num", QString::number(i));
        addAttribute(head, "res", v == RecordData::Verdict::Pass ? QStringLiteral("1") : QStringLiteral("0"));
        if (v == RecordData::Verdict::None)
            addAttribute(head, kNoResultAttribute, QStringLiteral("1"));
        addAttribute(head, "text", QStringLiteral("Resultat test %1").arg(i));
        head += QLatin1String("/>\n");
    }
    head += QLatin1String(" </tests>\n <rapports>\n");
    for (int i = 0; i < RecordData::kRatios; ++i) {
        head += QLatin1String("  <rapport");
        addAttribute(head, "num", QString::number(i));
        addAttribute(head, "val", rec.ratios[size_t(i)]);
        head += QLatin1String("/>\n");
    }
    head += QLatin1String(" </rapports>\n");

    QString tail = QStringLiteral(" <comment");
    addAttribute(tail, "text", rec.comment);
    tail += QLatin1String("/>\n <recup");
    addAttribute(tail, "text", rec.recup);
    tail += QLatin1String("/>\n</") + QLatin1String(kRoot) + QLatin1String(">\n");

    qint64 points = 0;
    for (const QVector<QPointF> &curve : rec.curves)
        points += curve.size();
    QByteArray out = head.toUtf8();
    const QByteArray end = tail.toUtf8();
    out.reserve(int(qMin<qint64>(out.size() + 200 + points * kMaxPointBytes + end.size(), kMaxFileSize)));
    out += " <graph>\n";
    for (int c = 0; c < RecordData::kCurves; ++c) {
        const QVector<QPointF> &curve = rec.curves[size_t(c)];
        out += "  <curve num=\"" + QByteArray::number(c);
        if (curve.isEmpty()) {
            out += "\"/>\n";
            continue;
        }
        out += "\">\n";
        for (const QPointF &p : curve) {
            out += "   <point x=\"";
            out += QByteArray::number(qint64(p.x()));
            out += "\" y=\"";
            out += QByteArray::number(qint64(p.y()));
            out += "\"/>\n";
        }
        out += "  </curve>\n";
    }
    out += " </graph>\n";
    out += end;
    return out;
}

xmlrecord::Outcome xmlrecord::read(const QByteArray &data, Scope scope, bool complete, RecordData *rec, QString *error)
{
    const auto refuse = [&](const char *debug, const QString &reason) {
        qCDebug(lcRecords, "xmlrecord: %s", debug);
        if (error)
            *error = reason;
        return Outcome::Refused;
    };
    if (data.size() > kMaxFileSize)
        return refuse("file too large",
            QCoreApplication::translate("xmlreader", "fichier trop volumineux (plus de %1 Mio)")
                .arg(kMaxFileSize / (1024 * 1024)));
    // The stream reader compares each attribute of a tag with all the earlier
    // ones: bound them before it runs.
    if (!xmlreader::attributesBounded(data, xmlreader::kMaxAttributesPerElement))
        return refuse("too many attributes",
            QCoreApplication::translate("xmlreader", "document refusé : plus de %1 attributs sur un élément")
                .arg(xmlreader::kMaxAttributesPerElement));
    RecordParser parser(scope);
    const Outcome outcome = parser.parse(data, complete);
    if (outcome == Outcome::Refused && error)
        *error = parser.error;
    if (outcome != Outcome::Done)
        return outcome;
    // What opens can be saved again: a text longer than a record holds (never
    // written by this program) is refused as the writer would refuse it.
    if (scope == Scope::Whole) {
        const QString beyond = boundsError(parser.record);
        if (!beyond.isEmpty())
            return refuse("beyond a record's bounds", beyond);
    }
    *rec = std::move(parser.record);
    return outcome;
}
