// ThpPanel, ThpMousePanel and ThpPaintPanel.
#include "ui/controls/hppanel.h"

#include "ui/forms/formbauer.h"
#include "ui/forms/vcldocklayout.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace melvok {

namespace {

// A 3-D frame of the given width into r, which shrinks by it.
void frame3D(QPainter& p, QRect& r, const QColor& obenLinks, const QColor& untenRechts, int breite)
{
    for (int i = 0; i < breite && r.width() > 0 && r.height() > 0; ++i) {
        p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), obenLinks);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), obenLinks);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), untenRechts);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), untenRechts);
        r.adjust(1, 1, -1, -1);
    }
}

} // namespace

ThpPanel::ThpPanel(QWidget* owner) : TPanel(owner)
{
    ParentBackground = false;
    setFrameStyle(QFrame::NoFrame);
}

void ThpPanel::SetBorderColor(TColor c)
{
    if (c == FBorderColor)
        return;
    // A border replaces the bevels: a single line in the colour.
    FBorderColor = c;
    BevelOuter = bvNone;
    BevelInner = bvNone;
    const int rand = c != 0 ? 1 : 0;
    setContentsMargins(rand, rand, rand, rand);
    update();
}

void ThpPanel::SetLightColor(TColor c)
{
    if (c == FLightColor)
        return;
    FLightColor = c;
    repaint();
}

void ThpPanel::SetShadowColor(TColor c)
{
    if (c == FShadowColor)
        return;
    FShadowColor = c;
    repaint();
}

void ThpPanel::SetMinHoeheBreite(int hoehe, int breite)
{
    MinHoehe = hoehe;
    MinBreite = breite;
}

void ThpPanel::ChangeScale_(int m, int d)
{
    if (m == d || d == 0)
        return;
    auto mal = [m, d](int v) { return int((qint64(v) * m + (v >= 0 ? d / 2 : -d / 2)) / d); };
    const QRect g = geometry();
    setGeometry(mal(g.left()), mal(g.top()), mal(g.width()), mal(g.height()));
    ankerNeuMerken(this);
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) {
            const QRect k = w->geometry();
            w->setGeometry(mal(k.left()), mal(k.top()), mal(k.width()), mal(k.height()));
            ankerNeuMerken(w);
        }
    if (testAttribute(Qt::WA_SetFont) && font().pointSize() > 0)
        setzeSchriftGroesse(this, mal(font().pointSize()));
}

void ThpPanel::ZeichnePanel(QPainter& p, TColor licht, TColor schatten)
{
    QRect r = contentsRect();
    const QColor hell = TColorToQColor(licht), dunkel = TColorToQColor(schatten);
    const int bw = BevelWidth > 0 ? BevelWidth : 1;
    const QColor fuellung = palette().color(QPalette::Window);
    if (BevelOuter != bvNone) {
        if (BevelOuter == bvLowered)
            frame3D(p, r, dunkel, hell, bw);
        else
            frame3D(p, r, hell, dunkel, bw);
    }
    frame3D(p, r, fuellung, fuellung, BorderWidth);
    if (BevelInner != bvNone) {
        if (BevelInner == bvLowered)
            frame3D(p, r, dunkel, hell, bw);
        else
            frame3D(p, r, hell, dunkel, bw);
    }
    p.fillRect(r, fuellung);
    if (Caption.isEmpty())
        return;
    // The caption sits on the height of "W", centred.
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const int h = QFontMetrics(font()).height();
    QRect t = r;
    t.setTop((r.top() + r.bottom() + 1 - h) / 2);
    t.setHeight(h);
    Qt::Alignment a = Alignment & Qt::AlignHorizontal_Mask;
    if (!a)
        a = Qt::AlignHCenter;
    p.drawText(t, int(a | Qt::AlignVCenter | Qt::TextExpandTabs), Caption);
}

void ThpPanel::paintEvent(QPaintEvent* e)
{
    (void)e;
    QPainter p(this);
    // At the default colours the plain panel's painting runs, which draws
    // its bevels in the system's highlight and shadow colours: the same
    // routine with those two colours.
    ZeichnePanel(p, FLightColor, FShadowColor);
    if (FBorderColor != 0) {
        p.setPen(QPen(TColorToQColor(FBorderColor), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(0, 0, width() - 1, height() - 1));
    }
}

void ThpPanel::resizeEvent(QResizeEvent* e)
{
    TPanel::resizeEvent(e);
    if (OnResize)
        OnResize(this);
}

// --- ThpMousePanel ---------------------------------------------------------------

void ThpMousePanel::enterEvent(QEnterEvent* e)
{
    ThpPanel::enterEvent(e);
    if (istEnabled(this) && OnMouseEnter)
        OnMouseEnter(this);
}

void ThpMousePanel::leaveEvent(QEvent* e)
{
    ThpPanel::leaveEvent(e);
    if (istEnabled(this) && OnMouseLeave)
        OnMouseLeave(this);
}

// --- ThpPaintPanel ----------------------------------------------------------------

QPaintDevice* ThpPaintPanel::getCanvas() { return this; }
QPaintDevice* ThpPaintPanel::getCanvasHandle() { return this; }

void ThpPaintPanel::ZeichneNeu()
{
    repaint();
    if (OnZeichneNeu)
        OnZeichneNeu(this);
}

int ThpPaintPanel::RundungGezeichnet() const
{
    int rundung = 0, rahmen = 0;
    (oPaintFkt ? *oPaintFkt : ThpPaintFkt()).BerechneRundungRahmen(rundung, rahmen, this, Muster);
    return rundung;
}

int ThpPaintPanel::RahmenGezeichnet() const
{
    int rundung = 0, rahmen = 0;
    (oPaintFkt ? *oPaintFkt : ThpPaintFkt()).BerechneRundungRahmen(rundung, rahmen, this, Muster);
    return rahmen;
}

void ThpPaintPanel::ForceOnResize()
{
    if (OnResize)
        OnResize(this);
}

void ThpPaintPanel::paintEvent(QPaintEvent* e)
{
    // The pattern painting draws nothing in this program.
    ThpPanel::paintEvent(e);
}

} // namespace melvok
