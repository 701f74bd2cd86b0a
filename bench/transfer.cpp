/*
 * Builds one synthetic transfer as the instrument sends it, in one byte array: a header, thirteen
 * verdicts, then six curves each followed by a verdict of its own, then the three ratios, the
 * range and the end marker.
 */
#include "transfer.h"

#include <cmath>

QByteArray makeTransfer(int pointsPerCurve)
{
    QByteArray t;
    t += "Recup_courbe debut 01 7 \rIDENT KVX2 V501 SN0001 \rTitre: Essai \rAlim 7.9 V \r";
    for (int n = 1; n <= 13; ++n)
        t += QStringLiteral("RESULT %1 T%1 CORRECT 0 \r").arg(n, 2, 10, QLatin1Char('0')).toLatin1();
    const int wire[6] = {0, 1, 2, 4, 5, 6};
    for (int c = 0; c < 6; ++c) {
        t += QStringLiteral("Voie %1 x \r").arg(c + 1).toLatin1();
        // Ten points a line, counted from x0: 25 points a curve gives lines at 0, 10 and 20, so
        // thirty values.
        for (int x0 = 0; x0 < pointsPerCurve; x0 += 10) {
            QByteArray line = "V. " + QByteArray::number(wire[c]) + " P " + QByteArray::number(x0) + " Y";
            for (int k = 0; k < 10; ++k)
                line += ' ' + QByteArray::number(int(2048 + 900 * std::sin((x0 + k) / 20.0 + c)));
            t += line + " \r";
        }
        t += QStringLiteral("RESULT %1 T%1 CORRECT 0 \r").arg(14 + c).toLatin1();
    }
    t += "RAPPORT 0 R 28.19 U \rRAPPORT 1 R 28.26 U \rRAPPORT 2 R 28.12 U \rGamme 20kV x \rTempsUse: 42 s \r";
    t += "Recup_courbe fin 01 00 7 \r";
    return t;
}
