#pragma once

#include "recorddata.h"

#include <QChar>
#include <QString>

#include <array>

/// One text of a record that the history's index and the fleet's server
/// keep in a column of their own: an identification field (named by its tag
/// in the record file) or a nameplate value.
struct RecordColumn
{
    const char *name = nullptr;
    QString RecordData::*field = nullptr; ///< an identification field, or
    QString RecordData::Nameplate::*nameplateField = nullptr; ///< a nameplate value

    const QString &value(const RecordData &r) const;
    void set(RecordData *r, const QString &text) const;
};

/// The record's listed texts, in this order: the 11 identification fields
/// in file order (releveur ... gamme_mesure), then the nameplate values
/// couplage, prise, pas, ucc.
const std::array<RecordColumn, 15> &recordColumns();

/// A verdict as one letter: P passed, F failed, - no verdict.
QChar verdictLetter(RecordData::Verdict verdict);
/// The verdict of a letter; anything but P or F is no verdict.
RecordData::Verdict verdictFromLetter(QChar letter);
/// The 19 verdicts of r as 19 letters.
QString verdictLetters(const RecordData &r);
/// Sets r's 19 verdicts from letters; a missing letter is no verdict.
void readVerdictLetters(const QString &letters, RecordData *r);

/// What tells one transformer from another across records: its substation
/// and its number, trimmed and case-folded ("Poste A " and "poste a" are one).
/// The history's comparison and the server's keys (poste_key, transfo_key)
/// both use it.
struct TransformerKey
{
    QString poste;
    QString transfo;

    static TransformerKey of(const RecordData &r);
    /// The longest key part, in characters (the server's bound).
    static constexpr int kMaxChars = 256;

    /// One part of the key: text trimmed, case-folded and cut at kMaxChars.
    static QString fold(const QString &text);

    bool operator==(const TransformerKey &o) const { return poste == o.poste && transfo == o.transfo; }
    bool operator!=(const TransformerKey &o) const { return !(*this == o); }
};
