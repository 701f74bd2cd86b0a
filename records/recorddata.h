#pragma once

#include <QPointF>
#include <QString>
#include <QVector>

#include <array>

/// One complete test of one transformer, as the window shows it and as a
/// record file stores it. A plain value: the window fills it for a save, a
/// record file or a download fills it for display.
struct RecordData
{
    static constexpr int kTests = 19;
    static constexpr int kRatios = 4;
    static constexpr int kCurves = 6;

    // What one record may hold. The live view keeps no more (past a bound the
    // oldest points and lines go), a save refuses more, and the reader takes
    // every file within them: whatever the program writes opens again.
    /// Points per curve; real records hold a few thousand.
    static constexpr int kMaxCurvePoints = 1000000;
    /// Curve coordinates are whole numbers of at most this magnitude: the
    /// instrument sends integers, far smaller than this.
    static constexpr qint64 kMaxCoordinate = 1000000000;
    /// Characters of the debug window's traffic text (the newest are kept).
    static constexpr int kMaxRecupChars = 16 * 1024 * 1024;
    /// Characters of the operator's comment.
    static constexpr int kMaxCommentChars = 1024 * 1024;
    /// Characters of every other text: identification, nameplate values and
    /// ratios (a line edit's own limit).
    static constexpr int kMaxTextChars = 32767;

    /// A go/no-go test: not run (neutral icon), passed or failed.
    enum class Verdict { None, Pass, Fail };

    // Identification, as typed in the information form.
    QString releveur;
    QString date; ///< "dd/MM/yyyy"
    QString poste;
    QString codeGdo;
    QString numTransfo;
    QString puissance;
    QString fabricant;
    QString tensionHt1;
    QString fusible;
    QString tensionBt;

    /// Nameplate values for the ratio analysis, as typed (a record file
    /// without them reads back empty: principal tap, no u_k).
    struct Nameplate
    {
        QString vectorGroup; ///< "Dyn11", "Yyn0", ...
        QString tapPosition; ///< steps from the principal tap, "0" or empty = principal
        QString tapStep; ///< percent of the HV voltage per step
        QString uk; ///< impedance voltage, percent; empty when unknown
        bool isEmpty() const
        {
            return vectorGroup.isEmpty() && tapPosition.isEmpty() && tapStep.isEmpty() && uk.isEmpty();
        }
    };
    Nameplate nameplate;

    // Results.
    QString gamme; ///< measuring range text
    std::array<Verdict, kTests> tests {}; ///< index 0..18 = test 1..19 on the wire
    std::array<QString, kRatios> ratios; ///< L1, L2, L3, mean: texts as shown
    std::array<QVector<QPointF>, kCurves> curves; ///< HT.A, HT.B, HT.C, bt.a, bt.b, bt.c
    QString comment;
    QString recup; ///< the debug window's traffic text
};
