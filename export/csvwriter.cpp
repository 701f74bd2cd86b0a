/*
 * Turns a record and its ratio analysis into CSV bytes in one long seven-column layout: section,
 * name, index, x, y, value, unit. recordToCsv passes each field through an anonymous Table. The
 * Table decides how a value is written (guarded text, fixed code, a figure rounded as the window
 * shows it, or a number parsed from typed text) and hands the row to CsvText. CsvFormat::forPreset
 * sets the separator, decimal mark and dates for the chosen preset, and writeCsvFile stores the
 * finished bytes.
 */
#include "csvwriter.h"

#include "csvtext.h"

#include "common/curvestyle.h"
#include "common/dateformat.h"
#include "common/version.h"
#include "logging.h"
#include "records/savefile.h"

#include <QCoreApplication>
#include <QDate>
#include <QStringList>


// Defines the lcExport category that CsvExport's debug messages use.
Q_LOGGING_CATEGORY(lcExport, "kvx2.export", KVX2_LOG_LEVEL)

namespace {

using Verdict = RecordData::Verdict;


// The date a record holds, as the information form writes it.

QString verdictCode(Verdict v)
{
    // Fail writes non_conforme; None, and any value the switch does not name, falls through to
    // non_evalue.
    switch (v) {
    case Verdict::Pass:
        return QStringLiteral("conforme");
    case Verdict::Fail:
        return QStringLiteral("non_conforme");
    case Verdict::None:
        break;
    }
    return QStringLiteral("non_evalue");
}

// None maps to an empty string, so an analysis with no problem leaves the probleme value blank.
QString problemCode(RatioAnalysis::Problem p)
{
    switch (p) {
    case RatioAnalysis::Problem::None:
        return QString();
    case RatioAnalysis::Problem::NoHvVoltage:
        return QStringLiteral("tension_ht_inconnue");
    case RatioAnalysis::Problem::NoLvVoltage:
        return QStringLiteral("tension_bt_inconnue");
    case RatioAnalysis::Problem::BadVectorGroup:
        return QStringLiteral("couplage_illisible");
    case RatioAnalysis::Problem::BadTap:
        return QStringLiteral("prise_illisible");
    case RatioAnalysis::Problem::BadUk:
        return QStringLiteral("uk_illisible");
    case RatioAnalysis::Problem::NoVectorGroup:
        return QStringLiteral("couplage_absent");
    }
    return QString();
}

// The window shows ratios, deviations and limits with two decimals; the
// verdicts are judged on those figures.
constexpr int kShownDecimals = 2;

// The rows of the file, each with the same seven columns.
class Table
{
public:
    // The header row is written at construction, so it always comes first, even in a file with no
    // other rows. m_csv keeps a reference to format, which must outlive the Table.
    explicit Table(const CsvFormat &format)
        : m_csv(format)
    {
        m_csv.row({QStringLiteral("section"), QStringLiteral("nom"), QStringLiteral("indice"), QStringLiteral("x"),
            QStringLiteral("y"), QStringLiteral("valeur"), QStringLiteral("unite")});
    }

    /// Something the operator typed or the instrument sent: written as is,
    /// guarded against formulas where the preset asks for it.
    void text(const char *section, const char *name, const QString &value, int index = 0)
    {
        value_(section, name, index, m_csv.guarded(value), QString());
    }
    /// A word of the file's own vocabulary (verdicts, codes): never guarded.
    void code(const char *section, const char *name, const QString &value, int index = 0)
    {
        // Skips guarded(), so a value passed here is written as is, even if it starts with = + -
        // or @.
        value_(section, name, index, value, QString());
    }
    /// A figure as the window shows it: kShownDecimals decimals.
    void shown(const char *section, const char *name, double value, const QString &unit = QString(), int index = 0)
    {
        // Rounds to kShownDecimals, so 1.234 is written 1.23, or 1,23 with a comma mark. A value
        // that is not finite gives an empty cell but keeps the unit.
        value_(section, name, index, m_csv.number(value, kShownDecimals), unit);
    }
    /// A number when it reads as one (so that the spreadsheet computes with
    /// it), the text as typed otherwise. decimals: as many as the window
    /// shows, or -1 for the number as typed.
    void typed(const char *section, const char *name, const QString &value, const QString &unit = QString(),
        int index = 0, int decimals = -1)
    {
        double v = 0;
        // Only the parsed value reaches number(): with decimals 2, a ratio parsed as 12.3 is
        // written 12.30, and with -1 it gets the shortest digits that read back as the same
        // double. Text that does not parse is guarded, and it keeps its unit only when it is not
        // empty.
        if (readDecimalNumber(value, &v))
            value_(section, name, index, m_csv.number(v, decimals), unit);
        else
            value_(section, name, index, m_csv.guarded(value), value.isEmpty() ? QString() : unit);
    }
    void date(const QDate &date)
    {
        // The date has already been formatted by CsvText::date(), so it skips the formula guard.
        // An invalid date never reaches this point, because recordToCsv writes the raw text
        // instead.
        code("identification", "date", m_csv.date(date));
    }
    void point(const char *curve, int index, const QPointF &p)
    {
        // Curve points fill the x and y columns at full precision (decimals -1) and leave value
        // and unit empty. The index column always holds the point's number.
        m_csv.row({QStringLiteral("courbe"), QLatin1String(curve), QString::number(index), m_csv.number(p.x()),
            m_csv.number(p.y()), QString(), QString()});
    }

    QByteArray bytes() const { return m_csv.bytes(); }

private:
    void value_(const char *section, const char *name, int index, const QString &value, const QString &unit)
    {
        // An index of 0 or below leaves the index cell empty, which is how single values differ
        // from numbered ones. x and y stay empty on every value row.
        m_csv.row({QLatin1String(section), QLatin1String(name), index > 0 ? QString::number(index) : QString(),
            QString(), QString(), value, unit});
    }

    CsvText m_csv;
};

} // namespace

// Starts from CsvFormat's default member values and changes them only for LocalSpreadsheet. There
// the separator follows the decimal mark: a locale whose decimal point is ',' gets ';', and any
// other locale gets ','. The decimal mark therefore never equals the separator.
CsvFormat CsvFormat::forPreset(CsvPreset preset, const QLocale &locale)
{
    CsvFormat f;
    f.preset = preset;
    if (preset == CsvPreset::LocalSpreadsheet) {
        f.decimalMark = locale.decimalPoint();
        f.separator = f.decimalMark == QLatin1Char(',') ? QLatin1Char(';') : QLatin1Char(',');
        f.byteOrderMark = true;
        f.guardFormulas = true;
        f.isoDates = false;
        f.dateLocale = locale;
    }
    return f;
}

// Any preset other than LocalSpreadsheet is named donnees. The name goes into the export preset
// row and the debug log.
QString csvPresetName(CsvPreset preset)
{
    return preset == CsvPreset::LocalSpreadsheet ? QStringLiteral("tableur") : QStringLiteral("donnees");
}

// Rows come out in a fixed order: export metadata, identification, nameplate, measurement, tests,
// ratios, analysis, comment, then curve points. Every named row is written even when its value is
// empty, so only the number of curve rows differs from one record to the next.
QByteArray recordToCsv(const RecordData &rec, const RatioAnalysis &a, const CsvFormat &format)
{
    const QString percent = QStringLiteral("%");
    Table t(format);

    t.code("export", "format", QStringLiteral("kvx2-csv-1"));
    t.code("export", "preset", csvPresetName(format.preset));
    t.code("export", "logiciel", QStringLiteral(KVX2_PRODUCT_NAME " " KVX2_VERSION_DOTTED));

    t.text("identification", "releveur", rec.releveur);
    // If recordDate() cannot read the stored text as a date, that text is kept as typed (and
    // guarded) under the same date name, so the row is still written.
    const QDate date = recordDate(rec.date);
    if (!date.isValid())
        t.text("identification", "date", rec.date);
    else
        t.date(date);
    t.text("identification", "poste", rec.poste);
    t.text("identification", "code_gdo", rec.codeGdo);
    t.text("identification", "num_transfo", rec.numTransfo);
    t.text("identification", "puissance", rec.puissance);
    t.text("identification", "fabricant", rec.fabricant);
    t.text("identification", "tension_ht", rec.tensionHt1);
    t.text("identification", "fusible", rec.fusible);
    t.text("identification", "tension_bt", rec.tensionBt);

    t.text("plaque", "couplage", rec.nameplate.vectorGroup);
    t.typed("plaque", "prise_position", rec.nameplate.tapPosition);
    t.typed("plaque", "prise_pas", rec.nameplate.tapStep, percent);
    t.typed("plaque", "uk", rec.nameplate.uk, percent);

    t.text("mesure", "gamme", rec.gamme);
    for (int i = 0; i < RecordData::kTests; ++i)
        t.code("essais", "test", verdictCode(rec.tests[size_t(i)]), i + 1);
    for (int i = 0; i < 3; ++i)
        t.typed("rapports", "rapport", rec.ratios[size_t(i)], QString(), i + 1, kShownDecimals);
    // The fourth ratio entry becomes rapport_moyen with index 0, so its index cell is blank.
    t.typed("rapports", "rapport_moyen", rec.ratios[3], QString(), 0, kShownDecimals);

    t.code("analyse", "base",
        a.basis == RatioBasis::Turns ? QStringLiteral("spires") : QStringLiteral("tensions_composees"));
    t.code("analyse", "probleme", problemCode(a.problem));
    // A nominal ratio of zero or below is written as an empty cell with no unit, not as 0.00.
    if (a.nominal > 0)
        t.shown("analyse", "rapport_nominal", a.nominal);
    else
        t.code("analyse", "rapport_nominal", QString());
    t.shown("analyse", "limite", a.limitPercent, percent);
    // When the limit comes from u_k, the source reads u_k/10; otherwise this row and norme both
    // carry standardText().
    t.code("analyse", "source_limite", a.limitFromUk ? QStringLiteral("u_k/10") : standardText());
    t.code("analyse", "norme", standardText());
    for (int i = 0; i < 3; ++i) {
        const RatioAnalysis::Phase &p = a.phases[size_t(i)];
        // A phase without a deviation still gets its indexed ecart row, with an empty value.
        if (p.hasDeviation)
            t.shown("analyse", "ecart", p.deviationPercent, percent, i + 1);
        else
            t.code("analyse", "ecart", QString(), i + 1);
        t.code("analyse", "verdict", verdictCode(p.verdict), i + 1);
    }
    if (a.hasSpread)
        t.shown("analyse", "dispersion", a.spreadPercent, percent);
    else
        t.code("analyse", "dispersion", QString());
    // The spread limit is the class constant, and it is written even when no spread was computed.
    t.shown("analyse", "limite_dispersion", RatioAnalysis::kSpreadLimitPercent, percent);
    t.code("analyse", "verdict_dispersion", verdictCode(a.spreadVerdict));
    t.code("analyse", "verdict_global", verdictCode(a.overall));

    t.text("commentaire", "commentaire", rec.comment);

    // Points are numbered from 1 within each curve, and curvestyle::name(c) fills the name column.
    for (int c = 0; c < RecordData::kCurves; ++c) {
        const QVector<QPointF> &points = rec.curves[size_t(c)];
        for (int i = 0; i < points.size(); ++i)
            t.point(curvestyle::name(c), i + 1, points.at(i));
    }
    return t.bytes();
}

bool writeCsvFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // The bytes go to saveFileAtomically unchanged, and the caller sees its result and error text.
    return saveFileAtomically(path, bytes, error);
}
