#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

/// The answer flags of CmdParser: which awaited line has arrived.
enum ReponseFlag {
    REP_FALIM_TEMPS = 0,
    REP_TYPE_DEMARRAGE_GAMME = 1,
    REP_ENREG_EN_COURS = 2,
    REP_EEPROM = 3,
    REP_STACK_USED = 4,
    REP_FIN_ENREG = 5,
    REP_CLEAR_ENREG = 6,
    REP_PILE_SEUIL = 7,
    REP_FVAL_CONTINUITE_ECART = 8,
    REP_COUNT = 9
};

/// Turns the instrument's CR-terminated lines into stored values, answer flags
/// and signals. No I/O: callers cut the received bytes into lines with a
/// LineFramer and hand each line to parseLine().
///
/// Lines shorter than their keyword needs: "RESULT"/"RESULTAT" (4 tokens),
/// "V." (15), "RAPPORT" (4) and "PARAM" (3) would otherwise invent a verdict,
/// points, a ratio or a parameter out of nothing, so such a line is not
/// recognised and has no effect. Every other keyword reads a missing token as
/// an empty one (an end marker without its number still ends the transfer).
/// A "RAPPORT" channel outside 0..8 stores nothing and emits nothing.
///
/// A record transfer starts afresh: its start marker forgets the ratios and
/// the range of the previous one, so a record that sends fewer of them never
/// shows (or averages in) another transformer's values.
class CmdParser : public QObject
{
    Q_OBJECT

public:
    static constexpr int kRatioSlots = 9;
    /// Bound on the record text kept (recordText()) (characters), far above
    /// any real record.
    static constexpr int kMaxRecordText = 64 << 20;
    /// Largest magnitude of a curve point the instrument can send (its samples
    /// and positions are far smaller): a "V." line with a point beyond it is
    /// noise, not recognised, and never reaches a record.
    static constexpr int kMaxSample = 1000000000;

    /// The instrument's settings, as its last "PARAM" lines gave them.
    struct Settings
    {
        int powerOffDelay = 0; ///< position 13, seconds
        int batteryThreshold = 0; ///< position 12
        int startRange = 0; ///< position 14, the range code
        int continuityPatch = 0; ///< position 3
    };

    CmdParser();

    /// Clears the nine answer flags; values and transfer state stay. The one
    /// place they are cleared: before an exchange, and before a replay.
    void clearAnswers();
    /// One line as LineFramer hands it out (Latin-1, ending in its CR unless a
    /// NUL cut it short).
    void parseLine(const QByteArray &line);

    /// Whether the awaited line of flag (a ReponseFlag) has arrived since the
    /// last clearAnswers(); false for a flag out of range.
    bool answered(int flag) const { return flag >= 0 && flag < REP_COUNT && m_answers[flag]; }
    const Settings &settings() const { return m_settings; }
    /// The newest record's number, as "Enreg_en_cours" last gave it.
    int recordNumber() const { return m_recordNumber; }
    /// A record transfer is open: its start marker came, its end not yet.
    bool isTransferring() const { return m_transferring; }
    /// Ratio value of a slot; 0 where the channel sent something else than a number.
    double ratio(int slot) const { return m_ratios[slot]; }
    /// Ratio text as shown: a number with two decimals, anything else as the
    /// instrument sent it, empty when not received in this transfer. Slot 3
    /// is the mean, empty unless channels 0 to 2 are all numbers.
    const QString &ratioText(int slot) const { return m_ratioTexts[slot]; }
    /// The text of the record lines received, bounded by kMaxRecordText.
    const QString &recordText() const { return m_recordText; }
    /// The range of the test, as its "Gamme" line gave it.
    const QString &range() const { return m_range; }
    /// The number the last end marker carried.
    const QString &endNumber() const { return m_endNumber; }

signals:
    void CmdReceived(uint cmd);
    void cmdDebReceived(QString trame);
    void CmdRawDataReceived(QString trame);
    void CmdResultatReceived(uint n_test, bool isOk, QString com);
    void CmdValuesReceived(uint n_curve, QVector<QPointF> &data);
    void CmdEndReceived(QString comment, QString gamme, QString numero);
    void CmdRapportReceived(uint n_rapport, QString rapport);

private:
    void handleLine(QString line);
    /// A "V." line of printable ASCII, read without splitting it into strings.
    void handlePlainValuesLine(const QByteArray &line);
    /// What every line ends with: recognised, its text goes to the record.
    void finishLine(bool recognised, const QString &line);
    bool handleResult(const QStringList &tok);
    bool handleValues(const QStringList &tok);
    bool emitValues(int wireCurve, int x0, const std::array<int, 10> &values);
    bool handleRatio(const QStringList &tok);
    bool handleParam(const QStringList &tok, const QString &line);
    bool handleTransferMarker(const QStringList &tok, QString &line);
    void appendRecordText(const QString &line);
    void forgetRecordValues();

    Settings m_settings;
    int m_recordNumber = 0;
    bool m_answers[REP_COUNT] = {};
    bool m_transferring = false;
    double m_ratios[kRatioSlots] = {};
    QString m_ratioTexts[kRatioSlots];
    bool m_ratioMeasured[kRatioSlots] = {};
    QString m_recordText;
    bool m_recordTextTrimmed = false;
    QString m_range;
    QString m_endNumber;
};

namespace kvx2proto {
/// Integer token: base 10, optional sign, surrounding white space (the CR too)
/// ignored; anything else, or a value outside 32 bits, reads as 0.
int toInt(const QString &token);
/// Decimal token with '.' as separator, same rules; non-finite values read as 0.
double toDouble(const QString &token);
/// The same reading, telling whether the token is a finite number at all.
bool toDecimal(const QString &token, double *value);
} // namespace kvx2proto
