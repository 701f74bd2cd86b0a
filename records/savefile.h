#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

/// Replaces the file at path with data all-or-nothing: the bytes go to a
/// temporary file beside it, which takes the file's name only once complete.
/// An existing file is either kept whole or fully replaced. On failure
/// returns false and sets error (when given) to a short reason for the
/// operator; permissions, when given, are set on the new file.
bool saveFileAtomically(const QString &path, const QByteArray &data, QString *error,
    std::optional<QFileDevice::Permissions> permissions = std::nullopt);

/// The call that takes an open file's data to the disk itself (fsync, or
/// _commit on Windows): 0 on success, else -1 with errno set.
using SyncToDisk = int (*)(int fd);

/// Makes every later save sync through sync instead of the system's call,
/// and returns the one it replaces. For tests: a real disk cannot be made
/// to fail its sync on demand.
SyncToDisk setSyncToDisk(SyncToDisk sync);
