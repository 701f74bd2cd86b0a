#pragma once

#include <QLoggingCategory>

// The CSV export's debug lines; off in release builds, switched on with
// QT_LOGGING_RULES="kvx2.export.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcExport)
