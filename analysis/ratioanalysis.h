#pragma once

#include "records/recorddata.h"

#include <QString>

#include <array>

/// Which ratio the instrument reports for each phase: the ratio of the line
/// voltages U1/U2 as on the nameplate, or the turns ratio of the windings,
/// which differs from it by the vector group (sqrt(3) for Dyn, Yd, ...).
enum class RatioBasis { LineVoltages, Turns };

/// A decimal number as typed ("48.71", "-2", "2,5", ".5"): "." or "," as its
/// mark, nothing around it but blanks; false for anything else (exponents,
/// thousands separators, units).
bool readDecimalNumber(const QString &text, double *value);

/// Reads a voltage as typed on a nameplate or in the voltage lists: "20 kV",
/// "5.5kV", "410 V", "15000", "20,5 kV", "400-237 V" (the first, line-to-line
/// value). Returns volts, or a negative value when the text holds no usable
/// voltage ("Autre", empty, garbage, zero).
double parseVoltage(const QString &text);

/// A vector group as IEC 60076-1 writes it: HV winding letter (D, Y, Z),
/// optional N, LV letter (d, y, z), optional n, clock number 0..11. Also
/// taken case-insensitively when the letters are unambiguous ("DYN11").
struct VectorGroup
{
    char hv = 0; ///< 'D', 'Y' or 'Z'; 0 when the text is not a vector group
    char lv = 0; ///< 'd', 'y' or 'z'
    int clock = -1;
    bool isValid() const { return hv != 0; }
};
VectorGroup parseVectorGroup(const QString &text);

/// The deviation of the measured ratios from the nameplate ratio and the
/// verdict against IEC 60076-1 (lower of +-0.5 % and u_k/10, and a spread
/// between the phases of at most 0.5 %).
struct RatioAnalysis
{
    enum class Problem {
        None,
        NoHvVoltage, ///< "Tension HT" empty, "Autre" or unreadable
        NoLvVoltage, ///< the same for "Tension bt"
        BadVectorGroup, ///< needed (turns basis) but missing or unreadable
        BadTap, ///< tap position or step not a number, or a ratio <= 0
        BadUk, ///< u_k typed but not a positive number
        NoVectorGroup, ///< none chosen: deviations for information, no verdict
    };

    struct Phase
    {
        bool measured = false; ///< the phase's ratio text is a number
        double ratio = 0;
        bool hasDeviation = false; ///< measured and a nominal ratio is known
        double deviationPercent = 0; ///< (measured - nominal) / nominal * 100
        RecordData::Verdict verdict = RecordData::Verdict::None;
    };

    Problem problem = Problem::None;
    RatioBasis basis = RatioBasis::LineVoltages;
    double nominal = 0; ///< > 0 when known
    double limitPercent = 0.5; ///< the tolerance on each phase, percent
    bool limitFromUk = false; ///< true when u_k/10 is the lower bound
    std::array<Phase, 3> phases;
    bool hasSpread = false; ///< all three phases measured
    double spreadPercent = 0; ///< (max - min) / mean of the three, percent
    RecordData::Verdict spreadVerdict = RecordData::Verdict::None;
    /// Pass when every phase and the spread pass; Fail when any of them
    /// fails; None when something is missing and nothing failed.
    RecordData::Verdict overall = RecordData::Verdict::None;

    static constexpr double kDefaultLimitPercent = 0.5;
    /// The step offered for a tap changer, and the one in effect when a
    /// record at its principal tap stores none.
    static constexpr double kDefaultTapStepPercent = 2.5;
    static constexpr double kSpreadLimitPercent = 0.5;
};

/// The nominal ratio for these nameplate values, or a negative value (with
/// problem set when given) when it cannot be computed.
double nominalRatio(const RecordData &rec, RatioBasis basis, RatioAnalysis::Problem *problem = nullptr);

RatioAnalysis analyseRatios(const RecordData &rec, RatioBasis basis);

/// The verdict of a whole record, the same in the window's history, the
/// report and the exports: Fail as soon as one of the 19 tests or the ratio
/// analysis fails, Pass when all of them pass, None (not assessed) otherwise.
RecordData::Verdict overallVerdict(const RecordData &record, const RatioAnalysis &analysis);

/// Texts for the operator, in the interface's language (context
/// "RatioAnalysis"): the limit and where it comes from, a problem, a verdict.
QString limitText(const RatioAnalysis &a);
QString problemText(RatioAnalysis::Problem p);
QString verdictText(RecordData::Verdict v);
/// "+0.12 %" with the locale's decimal mark when useLocale is true.
QString percentText(double value, bool useLocale = true);
/// "IEC 60076-1"
QString standardText();
