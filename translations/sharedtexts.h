#pragma once

// Texts that the configuration lists translate in the QObject context through
// a helper lupdate cannot follow. Listed here so that they reach the .ts
// files; nothing includes this header.

#include <QtGlobal>

inline const char *const kvx2SharedTexts[] = {
    QT_TRANSLATE_NOOP("QObject", "Autre"),
    QT_TRANSLATE_NOOP("QObject", "Oui"),
    QT_TRANSLATE_NOOP("QObject", "Non"),
    QT_TRANSLATE_NOOP("QObject", "Pile seche 9V :"),
    QT_TRANSLATE_NOOP("QObject", "Pile rechargeable :"),
};
