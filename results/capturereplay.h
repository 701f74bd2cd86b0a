#pragma once

#include <QByteArray>
#include <QString>

namespace kvx2results {

/// One line of a capture file as the instrument would have sent it: the
/// double quotes that the debug output puts around strings removed, one
/// carriage return appended, Latin-1 bytes.
QByteArray captureLineToWire(QString line);

} // namespace kvx2results
