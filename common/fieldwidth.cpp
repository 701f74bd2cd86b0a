#include "fieldwidth.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

int lineEditWidthFor(const QLineEdit *field, const QString &text)
{
    QStyleOptionFrame opt;
    opt.initFrom(field);
    opt.rect = field->rect();
    opt.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, field) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QFontMetrics fm(field->font());
    // QLineEdit keeps two pixels free on each side of its text and one more
    // for the cursor; a pixel short, a placeholder is elided.
    const QSize contents(fm.horizontalAdvance(text) + 2 * 2 + 1, fm.height());
    return field->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, contents, field).width();
}
