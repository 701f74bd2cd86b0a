#pragma once

#include <QLoggingCategory>

// The serial side's debug lines; off in release builds, switched on with
// QT_LOGGING_RULES="kvx2.serial.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcSerial)
