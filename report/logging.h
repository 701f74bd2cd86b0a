#pragma once

#include <QLoggingCategory>

/// Debug lines of the test report; off in release builds, switched on with
/// QT_LOGGING_RULES="kvx2.report.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcReport)
