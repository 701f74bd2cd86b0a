#pragma once

#include <QDateTime>
#include <QString>

/// An engineer's decision on a record, as the fleet's server keeps it: the
/// newest of the record's decisions is its state.
struct Approval
{
    enum class Decision {
        None, ///< never decided
        Approved, ///< approuve
        ToRework, ///< a_reprendre
        Withdrawn, ///< retire: an approval taken back
    };

    qint64 id = 0; ///< the server's decision number
    Decision decision = Decision::None;
    QString decidedBy; ///< the engineer's login, stamped by the server
    QDateTime decidedAt; ///< stamped by the server
    QString comment;
    /// When this laptop read it from the server; shown with the state while
    /// the server cannot be reached.
    QDateTime readAt;

    bool isDecided() const { return decision != Decision::None; }
};
