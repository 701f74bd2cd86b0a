#include "capturereplay.h"

namespace kvx2results {

QByteArray captureLineToWire(QString line)
{
    line.remove(QLatin1Char('"'));
    line.append(QLatin1Char('\r'));
    return line.toLatin1();
}

} // namespace kvx2results
