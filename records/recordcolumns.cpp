/*
 * Builds the table of the record texts kept in their own columns. It also maps verdicts to letters
 * and back, and folds identification texts into transformer keys. Each column reaches its text
 * through one of two member pointers, so value() and set() work for any column without a case per
 * field.
 */
#include "recordcolumns.h"

#include "recordfile.h"

const std::array<RecordColumn, 15> &recordColumns()
{
    // The table is built once, on the first call. The identification fields come first, in
    // kRecordInfoFields order, then the four nameplate values.
    static const std::array<RecordColumn, 15> columns = [] {
        std::array<RecordColumn, 15> c {};
        size_t i = 0;
        for (const RecordInfoField &f : kRecordInfoFields)
            c[i++] = {f.tag, f.field, nullptr};
        c[i++] = {"couplage", nullptr, &RecordData::Nameplate::vectorGroup};
        c[i++] = {"prise", nullptr, &RecordData::Nameplate::tapPosition};
        c[i++] = {"pas", nullptr, &RecordData::Nameplate::tapStep};
        c[i++] = {"ucc", nullptr, &RecordData::Nameplate::uk};
        return c;
    }();
    return columns;
}

const QString &RecordColumn::value(const RecordData &r) const
{
    return field ? r.*field : r.nameplate.*nameplateField;
}

void RecordColumn::set(RecordData *r, const QString &text) const
{
    if (field)
        r->*field = text;
    else
        r->nameplate.*nameplateField = text;
}

QChar verdictLetter(RecordData::Verdict verdict)
{
    return verdict == RecordData::Verdict::Pass ? QLatin1Char('P')
        : verdict == RecordData::Verdict::Fail  ? QLatin1Char('F')
                                                : QLatin1Char('-');
}

RecordData::Verdict verdictFromLetter(QChar letter)
{
    return letter == QLatin1Char('P') ? RecordData::Verdict::Pass
        : letter == QLatin1Char('F')  ? RecordData::Verdict::Fail
                                      : RecordData::Verdict::None;
}

QString verdictLetters(const RecordData &r)
{
    QString letters(RecordData::kTests, QLatin1Char('-'));
    for (int i = 0; i < RecordData::kTests; ++i)
        letters[i] = verdictLetter(r.tests[size_t(i)]);
    return letters;
}

void readVerdictLetters(const QString &letters, RecordData *r)
{
    // Letters past the string's end read as '-'. For example, "PF" gives tests 1 and 2 a verdict
    // and leaves the other 17 with none. Letters beyond the 19th are ignored.
    for (int i = 0; i < RecordData::kTests; ++i)
        r->tests[size_t(i)] = verdictFromLetter(i < letters.size() ? letters.at(i) : QLatin1Char('-'));
}

TransformerKey TransformerKey::of(const RecordData &r)
{
    return {fold(r.poste), fold(r.numTransfo)};
}

QString TransformerKey::fold(const QString &text)
{
    // The server cuts its keys at kMaxChars characters: the transformer
    // index's rows must stay under PostgreSQL's limit.
    const QString key = text.trimmed().toCaseFolded();
    const QVector<uint> chars = key.toUcs4();
    // The cut counts UCS-4 code points, not UTF-16 units, so a surrogate pair is never split. A
    // 300-character key keeps its first 256.
    return chars.size() <= kMaxChars ? key : QString::fromUcs4(chars.constData(), kMaxChars);
}
