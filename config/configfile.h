#pragma once

#include <QFileDevice>
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcConfig)

namespace kvx2config {

/// Built-in default configuration, copied out when the file is missing.
inline const char *const kDefaultConfigResource = ":/file/config/config.xml";

/// Makes sure the configuration file exists: copies the built-in default to
/// path when it is missing and leaves an existing file untouched, whatever it
/// holds. The copy is readable and writable by its owner and readable by
/// others (never world-writable). False when a missing file could not be
/// created.
bool ensureConfigFile(const QString &path);

/// The permissions the configuration file gets at every write: read and write
/// for its owner, at most read for anyone else. current holds the file's
/// present permissions (none for a new file, which is then readable by all).
QFileDevice::Permissions configPermissions(QFileDevice::Permissions current);

} // namespace kvx2config
