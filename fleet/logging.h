#pragma once

#include <QLoggingCategory>

/// Debug lines of the fleet's record server: the connection, the
/// migrations, the outbox and the uploader.
Q_DECLARE_LOGGING_CATEGORY(lcFleet)
