// VclDockLayout, the splitter and the plain panel.
#include "ui/forms/vcldocklayout.h"

#include "ui/forms/controls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace melvok {

// Lays out a parent's children along its edges, keeps anchored free children at a fixed distance
// from the right or bottom, and lets a splitter resize a docked neighbour. Dock and anchors live
// as dynamic properties on each child, so every layout pass reads them afresh. A changed dock, a
// splitter move and Qt's own resizing end in VclDockLayout::setGeometry, which hands out strips of
// a shrinking rest rectangle. The splitter resizes its neighbour first and then asks for a pass,
// because the pass takes a docked child's thickness from its current size.
void setAlign(QWidget* w, TAlign a)
{
    w->setProperty("Align", int(a));
    if (auto* l = dynamic_cast<VclDockLayout*>(w->parentWidget() ? w->parentWidget()->layout() : nullptr))
        l->neuAusrichten();
}

// A widget without the property yields an invalid QVariant, whose toInt is 0, so it counts as
// alNone.
TAlign align(const QWidget* w) { return TAlign(w->property("Align").toInt()); }

void setAnchors(QWidget* w, int a)
{
    w->setProperty("Anchors", a);
    // The noted distances belong to the old anchors; dropping them makes the next layout measure
    // from the current bounds.
    ankerNeuMerken(w);
}

void ankerNeuMerken(QWidget* w)
{
    // Setting an invalid QVariant removes a dynamic property, so the isValid tests in setGeometry
    // fail and the distance is taken again.
    w->setProperty("AnkerAbstandR", QVariant());
    w->setProperty("AnkerAbstandU", QVariant());
}

int anchors(const QWidget* w)
{
    const QVariant v = w->property("Anchors");
    // An unset property means left and top, while an explicit 0 stays 0.
    return v.isValid() ? v.toInt() : (akLeft | akTop);
}

// --- Layout ---------------------------------------------------------------------------

VclDockLayout::VclDockLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    setSizeConstraint(QLayout::SetNoConstraint);
}

// The layout owns its items, not the widgets behind them; those belong to their parent widget.
VclDockLayout::~VclDockLayout()
{
    for (QLayoutItem* i : m_items)
        delete i;
}

void VclDockLayout::addItem(QLayoutItem* item) { m_items.push_back(item); }

QLayoutItem* VclDockLayout::itemAt(int index) const
{
    // Qt walks a layout's items until it gets nullptr, so an index past the end must not fail.
    return index >= 0 && index < count() ? m_items[size_t(index)] : nullptr;
}

// Ownership of the item passes to the caller, and the indices behind it move down by one.
QLayoutItem* VclDockLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* i = m_items[size_t(index)];
    m_items.erase(m_items.begin() + index);
    return i;
}

QSize VclDockLayout::sizeHint() const
{
    // The hint is the size the parent already has, so the children never ask for another one.
    return parentWidget() ? parentWidget()->size() : QSize();
}

QSize VclDockLayout::minimumSize() const { return QSize(0, 0); }

void VclDockLayout::neuAusrichten()
{
    if (QWidget* p = parentWidget())
        setGeometry(p->contentsRect());
}

void VclDockLayout::setGeometry(const QRect& r)
{
    QLayout::setGeometry(r);
    struct Kind {
        QWidget* w;
        int index;
    };
    std::vector<Kind> oben, unten, links, rechts, client, frei;
    for (size_t i = 0; i < m_items.size(); ++i) {
        QWidget* w = m_items[i]->widget();
        // isHidden is also false for a child whose parent is merely not shown yet, so a window can
        // be laid out before it opens.
        if (!w || w->isHidden())
            continue; // hidden children take no room
        switch (melvok::align(w)) {
        case alTop: oben.push_back({w, int(i)}); break;
        case alBottom: unten.push_back({w, int(i)}); break;
        case alLeft: links.push_back({w, int(i)}); break;
        case alRight: rechts.push_back({w, int(i)}); break;
        case alClient: client.push_back({w, int(i)}); break;
        default: frei.push_back({w, int(i)}); break;
        }
    }
    // Builds a comparison by the given key; equal keys fall back to the item index, that is,
    // creation order. The keys read live geometry, so all sorting must be done before the first
    // child is moved.
    auto nach = [](auto schluessel) {
        return [schluessel](const Kind& a, const Kind& b) {
            const int ka = schluessel(a.w), kb = schluessel(b.w);
            return ka != kb ? ka < kb : a.index < b.index;
        };
    };
    std::stable_sort(oben.begin(), oben.end(), nach([](QWidget* w) { return w->y(); }));
    // The key is negated so that the lowest edge comes first and lies outermost: edges 300 and 260
    // give -300 and -260.
    std::stable_sort(unten.begin(), unten.end(), nach([](QWidget* w) { return -(w->y() + w->height()); }));
    std::stable_sort(links.begin(), links.end(), nach([](QWidget* w) { return w->x(); }));
    std::stable_sort(rechts.begin(), rechts.end(), nach([](QWidget* w) { return -(w->x() + w->width()); }));

    // QRect's right and bottom are inclusive. With rest rows 0 to 99 and a bottom child 20 high,
    // the child starts at 99 + 1 - 20 = 80 and the rest ends at 79.
    QRect rest = r;
    for (const Kind& k : oben) {
        const int h = k.w->height();
        k.w->setGeometry(rest.left(), rest.top(), rest.width(), h);
        rest.setTop(rest.top() + h);
    }
    for (const Kind& k : unten) {
        const int h = k.w->height();
        k.w->setGeometry(rest.left(), rest.bottom() + 1 - h, rest.width(), h);
        rest.setBottom(rest.bottom() - h);
    }
    for (const Kind& k : links) {
        const int b = k.w->width();
        // Top and bottom strips taller than the parent leave a negative height, which is cut to 0.
        k.w->setGeometry(rest.left(), rest.top(), b, std::max(rest.height(), 0));
        rest.setLeft(rest.left() + b);
    }
    for (const Kind& k : rechts) {
        const int b = k.w->width();
        k.w->setGeometry(rest.right() + 1 - b, rest.top(), b, std::max(rest.height(), 0));
        rest.setRight(rest.right() - b);
    }
    // Several client children all get the same rectangle and lie on top of each other.
    for (const Kind& k : client)
        k.w->setGeometry(rest.left(), rest.top(), std::max(rest.width(), 0), std::max(rest.height(), 0));

    // Anchored right or bottom: the distance to that edge is noted on the
    // first layout and kept from then on.
    for (const Kind& k : frei) {
        const int a = anchors(k.w);
        if (!(a & (akRight | akBottom)))
            continue;
        QRect g = k.w->geometry();
        if (a & akRight) {
            // Measured once: with the parent's right at 399 and the child's at 389 the distance is
            // 10, so a parent grown to 499 puts the child's right edge at 489.
            if (!k.w->property("AnkerAbstandR").isValid())
                k.w->setProperty("AnkerAbstandR", r.right() - g.right());
            const int abstand = k.w->property("AnkerAbstandR").toInt();
            // Anchored on both sides the child stretches; anchored right only, it moves and keeps
            // its width.
            if (a & akLeft)
                g.setRight(r.right() - abstand);
            else
                g.moveRight(r.right() - abstand);
        }
        if (a & akBottom) {
            if (!k.w->property("AnkerAbstandU").isValid())
                k.w->setProperty("AnkerAbstandU", r.bottom() - g.bottom());
            const int abstand = k.w->property("AnkerAbstandU").toInt();
            if (a & akTop)
                g.setBottom(r.bottom() - abstand);
            else
                g.moveBottom(r.bottom() - abstand);
        }
        k.w->setGeometry(g);
    }
}

VclDockLayout* dockLayout(QWidget* parent)
{
    if (auto* l = dynamic_cast<VclDockLayout*>(parent->layout()))
        return l;
    return new VclDockLayout(parent);
}

// --- Splitter ---------------------------------------------------------------------------

TSplitter::TSplitter(QWidget* parent) : QFrame(parent) { setProperty("Align", int(alLeft)); }

// No link to the neighbour is stored; it is found by touching edges, so the children must have
// been laid out. For alLeft, a control ending at 99 matches a splitter starting at 100.
QWidget* TSplitter::gesteuertesControl() const
{
    QWidget* p = parentWidget();
    if (!p)
        return nullptr;
    const TAlign a = align(this);
    for (QObject* o : p->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w == this || w->isHidden() || align(w) != a)
            continue;
        const QRect g = w->geometry();
        const QRect s = geometry();
        if ((a == alTop && g.bottom() + 1 == s.top()) || (a == alBottom && g.top() == s.bottom() + 1)
            || (a == alLeft && g.right() + 1 == s.left()) || (a == alRight && g.left() == s.right() + 1))
            return w;
    }
    return nullptr;
}

void TSplitter::verschiebe(int delta)
{
    QWidget* w = gesteuertesControl();
    if (!w || delta == 0)
        return;
    const TAlign a = align(this);
    int neu = 0;
    switch (a) {
    case alTop: neu = std::max(MinSize, w->height() + delta); break;
    // Docked bottom or right, the control lies beyond the splitter, so a positive delta shrinks
    // it: height 200 and delta 15 give 185.
    case alBottom: neu = std::max(MinSize, w->height() - delta); break;
    case alLeft: neu = std::max(MinSize, w->width() + delta); break;
    case alRight: neu = std::max(MinSize, w->width() - delta); break;
    default: return;
    }
    // neu is passed by reference, so the callback can replace the size that is applied below.
    if (OnCanResize && !OnCanResize(neu))
        return;
    if (a == alTop || a == alBottom)
        w->resize(w->width(), neu);
    else
        w->resize(neu, w->height());
    // Only this pass moves the splitter itself, to the new edge of the resized control.
    if (auto* l = dynamic_cast<VclDockLayout*>(parentWidget()->layout()))
        l->neuAusrichten();
    if (OnMoved)
        OnMoved();
}

// Global coordinates are used because the splitter moves under the mouse, which would shift local
// ones.
void TSplitter::mousePressEvent(QMouseEvent* e) { m_start = e->globalPosition().toPoint(); }

void TSplitter::mouseMoveEvent(QMouseEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton))
        return;
    const QPoint jetzt = e->globalPosition().toPoint();
    const TAlign a = align(this);
    const int delta = (a == alTop || a == alBottom) ? jetzt.y() - m_start.y() : jetzt.x() - m_start.x();
    verschiebe(delta);
    // Each delta counts from the previous mouse event, since verschiebe adds it to the size
    // already changed.
    m_start = jetzt;
}

// --- Panel -------------------------------------------------------------------------------

TPanel::TPanel(QWidget* parent) : QFrame(parent)
{
    setAutoFillBackground(true);
    dockLayout(this);
}

void TPanel::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    if (Caption.isEmpty())
        return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), Qt::AlignCenter, Caption);
}

} // namespace melvok
