#pragma once

#include <QColor>
#include <QString>

/// The six curves of a test as every view draws them: the plot and its
/// legend, the PDF report, the CSV export. Index 0..5: HT.A, HT.B, HT.C,
/// bt.a, bt.b, bt.c, the order of RecordData::curves.
namespace curvestyle {

constexpr int kCount = 6;

/// The curve's name as files write it, the same in every language.
const char *name(int index);
/// The curve's name in the interface's language, as the legend shows it.
QString title(int index);
QColor colour(int index);

} // namespace curvestyle
