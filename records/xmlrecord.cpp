/*
 * Converts a record to its file bytes and reads those bytes back, with both directions held to the
 * same bounds. boundsError() holds the limits for each text and curve. toXml() expects a record
 * that passes it. read() applies it after a whole parse, so whatever it accepts can be written
 * again. toXml() builds the sections before and after the curves as text, escaped as serialize()
 * escapes them, then appends the curves directly as bytes. read() refuses oversized data and tags
 * with too many attributes before RecordParser sees the bytes, and it fills *rec only on Done.
 */
#include "xmlrecord.h"

#include "logging.h"
#include "recordfile.h"
#include "recordparser.h"
#include "xmlreader.h"
#include "xmlwriter.h"

#include <QCoreApplication>

#include <cmath>
#include <iterator>

namespace {

const char *const kRoot = kRecordRoot;

// True for a finite whole number no further from zero than kMaxCoordinate, such as 42 or -7, but
// not 2.5, NaN or infinity. These are the values toXml() writes as plain integers.
bool isCoordinate(double v)
{
    return std::isfinite(v) && v == std::trunc(v) && std::fabs(v) <= double(RecordData::kMaxCoordinate);
}

// The texts a record holds besides its curves, with the name the operator
// knows them by (the file's tag) and their bound.
struct TextField
{
    const char *name;
    // Points into the record, so the table copies no text; the record must outlive the table.
    const QString *text;
    // A bound in QString units (UTF-16 code units), compared with size().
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

// Appends name="value" with the value escaped in attribute mode: a quote becomes &quot;, and CR,
// LF and TAB become character references, so reading gives them back unchanged.
void addAttribute(QString &out, const char *name, const QString &value)
{
    out += QLatin1Char(' ') + QLatin1String(name) + QLatin1String("=\"");
    xmlwriter::appendEscaped(out, value, true);
    out += QLatin1Char('"');
}

// Writes one element on its own line, indented two spaces (its depth under info). Text mode keeps
// LF and TAB raw and escapes only CR.
void addTextElement(QString &out, const char *tag, const QString &text)
{
    out += QLatin1String("  <") + QLatin1String(tag) + QLatin1Char('>');
    xmlwriter::appendEscaped(out, text, false);
    out += QLatin1String("</") + QLatin1String(tag) + QLatin1String(">\n");
}

} // namespace

QString xmlrecord::boundsError(const RecordData &rec)
{
    // Checked in table order, so the first field over its bound is the one reported. The names are
    // the file's tags, and the four ratios are told apart by number.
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
    // Ties this table to kTextFields, from which kMaxFileSize is computed: a text added here but
    // not counted there stops the build. The two extra fields are comment and recup, which have
    // bounds of their own.
    static_assert(std::size(texts) == kTextFields + 2, "every text counts in the file's bound");
    for (const TextField &f : texts) {
        if (f.text->size() > f.max)
            return tooLong(f.name, f.text->size(), f.max);
    }
    // Within a curve, the point count is checked before the points, so an over-long curve is
    // reported without scanning them.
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
            // The 17-digit 'g' format below shows the offending value as it is held, not rounded.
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
    // Empty means every check passed; read() tests isEmpty().
    return QString();
}

// Coordinates are cast to qint64 with no check here, so rec must already pass boundsError().
QByteArray xmlrecord::toXml(const RecordData &rec)
{
    // The layout xmlwriter::serialize() gives a document, written directly:
    // a tree of six million points would not fit in memory.
    QString head = QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>\n<!DOCTYPE DaxoXML>\n<%1>\n <info>\n")
                       .arg(QLatin1String(kRoot));
    // rec.*f.field reads the member each kRecordInfoFields entry points to, so the info children
    // follow that table's order.
    for (const RecordInfoField &f : kRecordInfoFields)
        addTextElement(head, f.tag, rec.*f.field);
    head += QLatin1String(" </info>\n");
    // The nameplate values come right after the identification, ahead of the
    // curves, so that a look at a file's head finds them.
    const RecordData::Nameplate &n = rec.nameplate;
    // An all-empty nameplate writes no analyse element. Its four attributes come in name order, as
    // serialize() would sort them.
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
        // Only Pass writes res 1. Any other verdict writes 0, and None also adds the no-result
        // attribute so that a missing verdict reads back apart from a failure. The attributes num,
        // res, sans_resultat and text stay in alphabetical order.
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

    // The tail is built before the curves so that its UTF-8 size is known for the reservation,
    // although it comes after the graph in the file.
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
    // About 200 bytes cover the graph and curve tags, plus the longest line for every point,
    // capped at kMaxFileSize. For example, a 2000-byte head, 1000 points and a 300-byte tail
    // reserve 2500 + 1000 × kMaxPointBytes bytes.
    out.reserve(int(qMin<qint64>(out.size() + 200 + points * kMaxPointBytes + end.size(), kMaxFileSize)));
    out += " <graph>\n";
    for (int c = 0; c < RecordData::kCurves; ++c) {
        const QVector<QPointF> &curve = rec.curves[size_t(c)];
        out += "  <curve num=\"" + QByteArray::number(c);
        // An empty curve is still written, self-closed, so every curve number appears in the file.
        if (curve.isEmpty()) {
            out += "\"/>\n";
            continue;
        }
        out += "\">\n";
        for (const QPointF &p : curve) {
            out += "   <point x=\"";
            // Within bounds the cast drops nothing: the point (12, -3) gives x="12" y="-3".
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

// rec must not be null, but error may be. Both checks on the raw bytes log a debug line when they
// refuse, while a refusal from the parser only copies its error.
xmlrecord::Outcome xmlrecord::read(const QByteArray &data, Scope scope, bool complete, RecordData *rec, QString *error)
{
    const auto refuse = [&](const char *debug, const QString &reason) {
        qCDebug(lcRecords, "xmlrecord: %s", debug);
        if (error)
            *error = reason;
        return Outcome::Refused;
    };
    // kMaxFileSize here is this class's own, sized for a record at its bounds. The MiB figure in
    // the message is rounded down by integer division.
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
    // The parser fills a record of its own, so NeedMore and Refused return below and leave *rec as
    // it was.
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
    // Always Done here, since every other outcome has returned above.
    return outcome;
}
