/*
 * Measures and paints the caption with the same mnemonic flag, so the size asked for fits the text
 * as drawn, without its "&".
 */
#include "contestlog/window/kuerzellabel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace melvok {

QSize TKuerzelLabel::sizeHint() const
{
    const QSize t = fontMetrics().size(Qt::TextShowMnemonic, text());
    const QMargins m = contentsMargins();
    // The margin stands on both sides: a margin of 2 adds 4 to width and height.
    const int rand = 2 * margin();
    return QSize(t.width() + m.left() + m.right() + rand, t.height() + m.top() + m.bottom() + rand);
}

void TKuerzelLabel::paintEvent(QPaintEvent* e)
{
    (void)e;
    QPainter p(this);
    QStyleOption opt;
    opt.initFrom(this);
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&p, r, int(alignment()) | Qt::TextShowMnemonic, opt.palette, isEnabled(), text(),
                          foregroundRole());
}

} // namespace melvok
