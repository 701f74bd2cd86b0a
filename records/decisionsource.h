#pragma once

#include "records/approval.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

/// Where the engineers' decisions on records come from and go to: the
/// fleet's server, or nothing (the defaults: no one may decide, no decision
/// is kept). The history's and the transformer file's sources both are one.
class DecisionSource
{
public:
    /// engineer: whether this account may decide on records (false when the
    /// server cannot be asked).
    using CanDecide = std::function<void(bool engineer)>;
    /// problem: why the decision was not recorded, in the operator's words;
    /// empty when it was.
    using Decided = std::function<void(const QString &problem)>;
    /// newest: the newest decision of each record asked that has one;
    /// fromCache: the server could not be reached, they are what this laptop
    /// read earlier (each with its Approval::readAt).
    using ApprovalsFound = std::function<void(const QHash<QString, Approval> &newest, bool fromCache)>;

    virtual ~DecisionSource() = default;

    /// Whether this account may decide; answer is called when known.
    virtual void canDecide(const CanDecide &answer) { answer(false); }
    /// Records an engineer's decision on the record sha256 (the server stamps
    /// the login and the time); done is called when it is, or when it cannot be.
    virtual void decide(const QString &sha256, Approval::Decision decision, const QString &comment, const Decided &done)
    {
        Q_UNUSED(sha256)
        Q_UNUSED(decision)
        Q_UNUSED(comment)
        done(QCoreApplication::translate("Approval", "Aucun serveur ne garde les décisions."));
    }
    /// The newest decision of each of sha256s; answer is called with them.
    virtual void approvals(const QStringList &sha256s, const ApprovalsFound &answer)
    {
        Q_UNUSED(sha256s)
        answer({}, false);
    }
};
