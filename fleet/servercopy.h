#pragma once

#include "serverlink.h"

#include <QByteArray>
#include <QString>

/// Keeps a record fetched from the server in folder (created when missing)
/// under its laptop's file name and the start of its key, all-or-nothing,
/// so that the window opens it as any record file; the path, or empty with
/// error set.
QString keepServerRecord(const QString &folder, const ServerRow &row, const QByteArray &bytes, QString *error);
