/*
 * Turns an approval into the one line the program shows for it: who decided and on which local
 * calendar day, with the day it was read added when it comes from a cache.
 */
#include "approvaltext.h"

#include "common/dateformat.h"

#include <QCoreApplication>

QString approvalText(const Approval &approval, bool fromCache, const QLocale &locale)
{
    // The laptop's calendar day: a decision late in the evening is not told
    // as the next day's.
    const QString decided = readableDate(approval.decidedAt.toLocalTime().date(), locale);
    QString text;
    switch (approval.decision) {
    case Approval::Decision::Approved:
        text = QCoreApplication::translate("Approval", "Approuvé par %1 le %2").arg(approval.decidedBy, decided);
        break;
    case Approval::Decision::ToRework:
        text = QCoreApplication::translate("Approval", "À reprendre (%1, %2)").arg(approval.decidedBy, decided);
        break;
    // Undecided or withdrawn approvals give an empty text, with no cache date either, which is why
    // this returns instead of breaking.
    case Approval::Decision::None:
    case Approval::Decision::Withdrawn:
        return QString();
    }
    // An invalid readAt adds nothing, even from the cache.
    if (fromCache && approval.readAt.isValid())
        text += QCoreApplication::translate("Approval", " (état au %1)")
                    .arg(readableDate(approval.readAt.toLocalTime().date(), locale));
    return text;
}
