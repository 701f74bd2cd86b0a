#pragma once

// Every command the program sends the instrument, with the answer it waits for
// and how long. Commands are ASCII and end with a carriage return, never a line
// feed; some carry a blank before it, which the instrument expects.

#include "cmdparser.h"

#include <QString>

namespace kvx2cmd {

/// One exchange: the command text (a QString::arg() pattern for the ones that
/// carry values), the answer flag it waits for (-1: no answer awaited) and the
/// poll count of the wait (one poll: a 1 ms sleep and one pass of events).
struct Command
{
    const char *text;
    int flag;
    int polls;

    /// The command with its %1, %2 ... filled in, numbers in decimal.
    QString format() const { return QString::fromLatin1(text); }
    template<typename... Args> QString format(const Args &...args) const
    {
        // Every value goes in as text: QString::arg(int, int) would take the
        // second number for a field width.
        return QString::fromLatin1(text).arg(asText(args)...);
    }

    /// The same exchange waiting for another flag (a parameter read ends on
    /// the line of the position asked for).
    constexpr Command awaiting(int answerFlag) const { return Command {text, answerFlag, polls}; }
    /// The same exchange with another bound on its wait.
    constexpr Command within(int pollCount) const { return Command {text, flag, pollCount}; }

    static QString asText(const QString &value) { return value; }
    static QString asText(int value) { return QString::number(value); }
};

// Link supervision.
inline constexpr Command kProbe {"TEST 05\r", REP_STACK_USED, 200};
inline constexpr Command kPing {"INFO 04\r", -1, 0};

// Stored records.
inline constexpr Command kRecordNumber {"INFO 00 \r", REP_ENREG_EN_COURS, 500};
inline constexpr Command kRecordDownload {"TEST1 06 %1 \r", REP_FIN_ENREG, 2500};
inline constexpr Command kRecordErase {"RESET 03\r", REP_CLEAR_ENREG, 500};

// Instrument settings.
inline constexpr Command kParamRead {"PARAM 00\r", -1, 500}; // waits for the setting's own flag
inline constexpr Command kParamPowerOff {"PARAM %1 %2 FAlim_temps\r", REP_FALIM_TEMPS, 500};
inline constexpr Command kParamStartRange {"PARAM %1 %2 type_demarrage_gamme\r", REP_TYPE_DEMARRAGE_GAMME, 500};
inline constexpr Command kParamBattery {"PARAM %1 %2 pile_seuil\r", REP_PILE_SEUIL, 500};
inline constexpr Command kParamPatch {"PARAM %1 200 Fval_continuite_ecart\r", REP_FVAL_CONTINUITE_ECART, 500};
inline constexpr Command kEepromSave {"EEPROM 01\r", REP_EEPROM, 500};

// Parameter positions in the instrument's table.
inline constexpr int kPosPowerOff = 13;
inline constexpr int kPosStartRange = 14;
inline constexpr int kPosBattery = 12;
inline constexpr int kPosPatch = 3;

// The boot loader's commands and answer lines are in bootloaderlines.h: the
// firmware engine sends them, and the port search sends one of them to a port
// that does not answer the probe.

} // namespace kvx2cmd
