#pragma once

#include <QLoggingCategory>

/// Debug lines of the record files and of the XML classes they share with the
/// configuration file.
Q_DECLARE_LOGGING_CATEGORY(lcRecords)
