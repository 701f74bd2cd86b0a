#pragma once

#include <QLoggingCategory>

// The results panel's debug lines; off in release builds, switched on with
// QT_LOGGING_RULES="kvx2.results.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcResults)
