/*
 * Defines the report's logging category, kvx2.report, at KVX2_LOG_LEVEL.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcReport, "kvx2.report", KVX2_LOG_LEVEL)
