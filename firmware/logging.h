#pragma once

#include <QLoggingCategory>

// The firmware update's debug lines; off in release builds, switched on with
// QT_LOGGING_RULES="kvx2.firmware.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcFirmware)
