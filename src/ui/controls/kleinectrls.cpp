// The check box, the partner line and the reporting scroll box.
#include "ui/controls/kleinectrls.h"

#include "ui/forms/formbauer.h"
#include "ui/forms/grafik.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace melvok {

namespace {
const TColor farbeLinieHellgrau = RGBColor(239, 239, 239);
const TColor farbeLinieSilber = RGBColor(192, 192, 192);
} // namespace

// --- ThpCheckBox ----------------------------------------------------------------

ThpCheckBox::ThpCheckBox(QWidget* owner) : QCheckBox(owner) {}

int ThpCheckBox::GetCurrentPPI() const { return logicalDpiY(); }

// The box keeps its x and takes its y from the label; the label then keeps its y and only moves
// sideways. With a label at y 40 and 21 high, the box lands at 40 + (21 - 15) / 2 = 43.
void ThpCheckBox::PositioniereZuLabel(QLabel* label)
{
    if (!label)
        return;
    const int h = CheckHeight();
    setGeometry(x(), label->y() + (label->height() - h) / 2, width(), h);
    // Halves go to the even neighbour (22 for the box height of 15).
    const int abstand = int(std::nearbyint(h * 1.5));
    label->move(x() + abstand, label->y());
}

// --- TSAPLinie --------------------------------------------------------------------

TSAPLinie::TSAPLinie(QWidget* owner) : QFrame(owner), m_penColor(farbeLinieHellgrau)
{
    setFrameShape(QFrame::NoFrame);
    resize(width(), 1);
}

// Either partner may be null. The pointers are QPointers, so a destroyed partner reads as null and
// the next Update() falls into a one-partner case.
void TSAPLinie::SetOwnerLeft(QWidget* w)
{
    FOwnerLeft = w;
    Update();
}

void TSAPLinie::SetOwnerRight(QWidget* w)
{
    FOwnerRight = w;
    Update();
}

// Partner coordinates are used as they stand, so line and partners must share one parent. Nothing
// in this class follows a partner that moves later; Update() has to be called again.
void TSAPLinie::Update()
{
    m_penColor = farbeLinieHellgrau;
    QWidget* p = parentWidget();
    if (p && (dynamic_cast<TPanel*>(p) || qobject_cast<QGroupBox*>(p))
        && ColorToRGB(farbe(p)) == clWhite)
        m_penColor = farbeLinieSilber;

    QRect r(x(), y(), width(), 1);
    QWidget* l = FOwnerLeft;
    QWidget* re = FOwnerRight;
    if (l && re) {
        const int top = re->y() + (re->height() - l->height()) / 2;
        if (l->y() != top)
            l->move(l->x(), top);
        // With l at x 10 and re at x 100, y 40, height 21, the line starts at (10, 60) and is 84
        // wide, ending 6 pixels short of re.
        r = QRect(l->x(), re->y() + re->height() - 1, re->x() - l->x() - 6, 1);
    } else if (l) {
        // A left partner alone sets no row, so the line keeps its own y.
        r = QRect(l->x(), y(), l->width() + 10, 1);
    } else if (re) {
        r = QRect(re->x() - 10, re->y() + re->height() - 1, re->width() + 10, 1);
    }
    if (geometry() != r)
        setGeometry(r);
    // Needed even when the geometry is unchanged, because the pen colour may have switched.
    update();
}

void TSAPLinie::paintEvent(QPaintEvent*)
{
    // A rectangle with a clear brush: at one pixel high, one line.
    QPainter p(this);
    p.setPen(TColorToQColor(m_penColor));
    p.drawLine(0, 0, width() - 1, 0);
}

// --- ThpPaintScrollBox --------------------------------------------------------------

ThpPaintScrollBox::ThpPaintScrollBox(QWidget* owner) : QScrollArea(owner) {}

void ThpPaintScrollBox::SetMuster(enumPaintPanelMuster m)
{
    fMuster = m;
    viewport()->update();
}

void ThpPaintScrollBox::wheelEvent(QWheelEvent* e)
{
    // The whole box is painted again, so nothing of the old position stays.
    viewport()->update();
    QScrollArea::wheelEvent(e);
}

void ThpPaintScrollBox::scrollContentsBy(int dx, int dy)
{
    // The base class scrolls first, so the handlers already find the content at its new position.
    QScrollArea::scrollContentsBy(dx, dy);
    if (dx != 0 && OnScrollHorz)
        OnScrollHorz(this);
    if (dy != 0 && OnScrollVert)
        OnScrollVert(this);
}

} // namespace melvok
