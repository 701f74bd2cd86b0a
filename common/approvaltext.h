#pragma once

#include "records/approval.h"

#include <QLocale>
#include <QString>

/// A record's state as the program writes it: "Approuvé par dupont le
/// 14/12/2026", "À reprendre (dupont, 14/12/2026)", empty when it is not
/// decided or its approval was withdrawn; the date as the window writes
/// dates, on this laptop's calendar day. fromCache (read earlier, the
/// server now out of reach) adds " (état au" the day it was read ")".
QString approvalText(const Approval &approval, bool fromCache = false, const QLocale &locale = QLocale());
