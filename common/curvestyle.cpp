/*
 * Looks up each curve's fixed name, translated title and colour in one table indexed 0..5. An
 * index out of range gives an empty name, an empty title or an invalid colour.
 */
#include "curvestyle.h"

#include <QCoreApplication>

namespace curvestyle {

namespace {

struct Style
{
    const char *name;
    Qt::GlobalColor colour;
};

// The names are also the legend's texts, translated in the window's context.
const Style kStyles[kCount] = {
    {QT_TRANSLATE_NOOP("MainWindow", "HT.A"), Qt::darkGreen},
    {QT_TRANSLATE_NOOP("MainWindow", "HT.B"), Qt::darkBlue},
    {QT_TRANSLATE_NOOP("MainWindow", "HT.C"), Qt::darkRed},
    {QT_TRANSLATE_NOOP("MainWindow", "bt.a"), Qt::green},
    {QT_TRANSLATE_NOOP("MainWindow", "bt.b"), Qt::blue},
    {QT_TRANSLATE_NOOP("MainWindow", "bt.c"), Qt::red},
};

bool valid(int index)
{
    return index >= 0 && index < kCount;
}

} // namespace

const char *name(int index)
{
    return valid(index) ? kStyles[index].name : "";
}

QString title(int index)
{
    // Translates at call time from the marked name, so the legend follows the interface's language
    // while name() stays the same.
    return valid(index) ? QCoreApplication::translate("MainWindow", kStyles[index].name) : QString();
}

QColor colour(int index)
{
    return valid(index) ? QColor(kStyles[index].colour) : QColor();
}

} // namespace curvestyle
