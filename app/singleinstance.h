#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

class UiServices;

/// Marker that one copy of the program runs. A lock file records the holder's
/// process, so the marker of a copy that crashed or was killed is recognised
/// as stale and taken over, while a running copy's marker is never removed.
class SingleInstance
{
public:
    /// The marker's fixed key; the lock lives in the user's runtime folder.
    static QString lockPath();

    /// The marker at path (lockPath() in the program).
    explicit SingleInstance(const QString &path = lockPath());
    /// True when this process now holds the marker (until it ends).
    bool acquire();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

/// The start-up check: true when another copy holds the marker, after telling
/// the operator. guard keeps the marker for this copy otherwise.
bool isAlreadyRunning(SingleInstance &guard, UiServices &services);
