#pragma once

#include <QLoggingCategory>

// The debug lines of downloads, erases and instrument settings; off in release
// builds, switched on with QT_LOGGING_RULES="kvx2.maintenance.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcMaintenance)
