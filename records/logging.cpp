/*
 * Defines the record code's logging category, enabled from KVX2_LOG_LEVEL upward.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcRecords, "kvx2.records", KVX2_LOG_LEVEL)
