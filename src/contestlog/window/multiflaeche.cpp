#include "contestlog/window/multiflaeche.h"

#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <utility>

namespace melvok {

TMultiFlaeche::TMultiFlaeche(QWidget* parent, std::vector<QLabel*> zellen)
    : QWidget(parent), m_zellen(std::move(zellen))
{
    setObjectName(QStringLiteral("MultiFlaeche"));
    setGeometry(parent->rect());
    parent->installEventFilter(this);
    raise();
}

void TMultiFlaeche::zelleGeaendert(const QLabel* zelle)
{
    if (zelle)
        update(zelle->geometry());
}

bool TMultiFlaeche::eventFilter(QObject* o, QEvent* e)
{
    if (o == parentWidget() && e->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

void TMultiFlaeche::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const QRegion& bereich = e->region();
    // The colour group of the window the cells stand in (a hidden label
    // would answer the active one).
    const QPalette::ColorGroup gruppe = palette().currentColorGroup();
    for (const QLabel* l : m_zellen) {
        const QRect g = l->geometry();
        if (!bereich.intersects(g))
            continue;
        QPalette pal = l->palette();
        pal.setCurrentColorGroup(l->isEnabled() ? gruppe : QPalette::Disabled);
        p.setClipRect(g);
        if (l->autoFillBackground())
            p.fillRect(g, pal.brush(l->backgroundRole()));
        QRect text = l->contentsRect().translated(g.topLeft());
        const int rand = l->margin();
        text.adjust(rand, rand, -rand, -rand);
        // As a label of plain text aligns it: by the direction of its text.
        const bool rtl = l->text().isRightToLeft();
        const int ausrichtung = int(QStyle::visualAlignment(rtl ? Qt::RightToLeft : Qt::LeftToRight, l->alignment()))
                                | (rtl ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
        p.setFont(l->font());
        l->style()->drawItemText(&p, text, ausrichtung, pal, l->isEnabled(), l->text(), l->foregroundRole());
    }
}

} // namespace melvok
