#pragma once

#include <QLoggingCategory>

/// Debug lines of the record history: its index, the summary reader, the
/// comparison lookup.
Q_DECLARE_LOGGING_CATEGORY(lcHistory)
