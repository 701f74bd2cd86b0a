#pragma once

#include <QString>

namespace kvx2config {

/// Built-in default configuration, copied out when the file is missing.
inline const char *const kDefaultConfigResource = ":/file/config/config.xml";

/// Makes sure the configuration file exists: copies the built-in default to
/// path when it is missing and leaves an existing file untouched, whatever it
/// holds. The copy is readable and writable by its owner and readable by
/// others (never world-writable). False when a missing file could not be
/// created.
bool ensureConfigFile(const QString &path);

} // namespace kvx2config
