#pragma once

#include <QString>

/// Orders names the way a person reads them: runs of digits compare by value
/// (leading zeros aside), the rest without regard to case. Plain string
/// order would rank "V_99" above "V_501", or "T10" before "T2". Names that
/// differ only in case or leading zeros still come in one fixed order.
/// Negative, zero or positive, as QString::compare().
int naturalCompare(const QString &a, const QString &b);
