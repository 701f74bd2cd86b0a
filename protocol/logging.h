#pragma once

#include <QLoggingCategory>

// The parser's debug lines; off in release builds, switched on with
// QT_LOGGING_RULES="kvx2.protocol.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcProtocol)
