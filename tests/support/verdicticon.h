/*
 * Tells which verdict picture a label shows by comparing its pixmap with each known resource
 * image, converted to the pixmap's own format so that a format difference alone does not break
 * equality; any other picture gives "?".
 */
#pragma once

#include <QImage>
#include <QLabel>
#include <QString>

/// Which verdict picture a test row shows: "none", "ok", "nok", or "?".
inline QString verdictShown(const QLabel *icon)
{
    const QImage shown = icon->pixmap(Qt::ReturnByValue).toImage();
    const auto is = [&shown](const char *resource) {
        return shown == QImage(QLatin1String(resource)).convertToFormat(shown.format());
    };
    if (is(":/img/image/fond_check.png"))
        return QStringLiteral("none");
    if (is(":/img/image/fond_check_ok.png"))
        return QStringLiteral("ok");
    if (is(":/img/image/fond_check_nok.png"))
        return QStringLiteral("nok");
    return QStringLiteral("?");
}
