#pragma once

class QLineEdit;
class QString;

/// Width field needs to show text whole, without scrolling it: the text, the
/// style's frame and padding, QLineEdit's own two-pixel margins and the
/// cursor's pixel.
int lineEditWidthFor(const QLineEdit *field, const QString &text);
