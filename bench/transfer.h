#pragma once

#include <QByteArray>
#include <QString>

/// A complete test sequence as the instrument sends it (CR-ended lines):
/// 19 verdicts, six curves of pointsPerCurve points, three ratios, the range.
QByteArray makeTransfer(int pointsPerCurve);

/// The 115200-baud line rate, 10 bits a byte on the wire.
constexpr double kLineRateBytesPerSecond = 11520.0;
