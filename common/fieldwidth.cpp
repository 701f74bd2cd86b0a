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
    const QSize contents(fm.horizontalAdvance(text) + 2 * 2, fm.height());
    return field->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, contents, field).width();
}
