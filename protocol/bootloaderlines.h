#pragma once

// The instrument's boot loader: the page-selection command that starts every
// page of an update, and how its answer lines count. The firmware engine and
// the port search (which recognises an instrument left in its boot loader by
// this same exchange) share them.

#include <QByteArray>
#include <QString>

namespace kvx2boot {

/// How a boot-loader line counts, by its first field (case ignored).
enum class Answer {
    None, ///< not in the answer table: journal only
    Shown, ///< "TITRE", its banner: shown, but it comes unasked and ends no wait
    Answer, ///< ends the wait that follows a command
};

/// The class of one line (without its carriage return).
Answer classify(const QString &line);
/// An answer that refuses its command ("crc erreur ...", "WRITE 0003 erreur vide").
bool isRefusal(const QString &line);

/// "DAXOBOOTP hhhh": selects a page, its index as four upper-case hex digits.
QByteArray pageCommand(int page);
/// "DAXOBOOTF " and the page text (512 bytes in hex, then their sum).
QByteArray fillCommand(const QByteArray &pageText);

} // namespace kvx2boot
