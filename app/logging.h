#pragma once

#include <QLoggingCategory>

// The window's debug lines; off in release builds, switched on with
// QT_LOGGING_RULES="kvx2.app.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcApp)
