// ThpPanel, ThpMousePanel and ThpPaintPanel.
#include "ui/controls/hppanel.h"

#include "services/screen/screenoop.h"
#include "ui/controls/hpshadow.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/hpform.h"
#include "ui/forms/vcldocklayout.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPropertyAnimation>
#include <QResizeEvent>

#include <algorithm>

namespace melvok {

namespace {

// A 3-D frame of the given width into r, which shrinks by it.
void frame3D(QPainter& p, QRect& r, const QColor& obenLinks, const QColor& untenRechts, int breite)
{
    // Each pass draws one ring and moves inward, stopping early when nothing is left. The top and
    // left lines end one pixel short, so the top right and bottom left corners take the lower
    // right colour.
    for (int i = 0; i < breite && r.width() > 0 && r.height() > 0; ++i) {
        p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), obenLinks);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), obenLinks);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), untenRechts);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), untenRechts);
        r.adjust(1, 1, -1, -1);
    }
}

// The panel's bounds collapsed onto the edge it slides out of: the edge
// next to the dock control.
QRect eingeklappt(const QRect& r, enumAnimRichtung d)
{
    switch (d) {
    // Zero width at the right edge: bounds from x 100 with width 50 have right() 149, so the slide
    // starts at 150, where the panel touches the dock control.
    case eAnimRichtungNachLinks: return QRect(r.right() + 1, r.top(), 0, r.height());
    case eAnimRichtungNachOben: return QRect(r.left(), r.bottom() + 1, r.width(), 0);
    case eAnimRichtungNachRechts: return QRect(r.left(), r.top(), 0, r.height());
    case eAnimRichtungNachUnten: return QRect(r.left(), r.top(), r.width(), 0);
    }
    return r;
}

} // namespace

// Chooses a direction first and computes the bounds for it afterwards. Dock and result are in the
// parent's coordinates. The check looks only at the free strip between the dock control and the
// parent's edge in that direction, not at the room across it.
TAnimPlatz AnimPlatz(enumAnimRichtung gewuenscht, const QRect& dock, QSize panel, QSize parent, int minW, int minH)
{
    const int DL = dock.x(), DT = dock.y(), DW = dock.width(), DH = dock.height();
    const int PW = panel.width(), PH = panel.height();
    const int QW = parent.width(), QH = parent.height();
    auto platz = [&](enumAnimRichtung d) {
        switch (d) {
        case eAnimRichtungNachLinks: return DL >= minW;
        case eAnimRichtungNachOben: return DT >= minH;
        case eAnimRichtungNachRechts: return QW - (DL + DW) >= minW;
        case eAnimRichtungNachUnten: return QH - (DT + DH) >= minH;
        }
        return false;
    };
    // The two alternatives tried in turn and the last one, untested.
    static constexpr enumAnimRichtung ausweich[4][3] = {
        {eAnimRichtungNachRechts, eAnimRichtungNachUnten, eAnimRichtungNachOben},  // left
        {eAnimRichtungNachUnten, eAnimRichtungNachRechts, eAnimRichtungNachLinks}, // up
        {eAnimRichtungNachLinks, eAnimRichtungNachUnten, eAnimRichtungNachOben},   // right
        {eAnimRichtungNachOben, eAnimRichtungNachRechts, eAnimRichtungNachLinks},  // down
    };
    enumAnimRichtung d = gewuenscht;
    if (!platz(d)) {
        // The wished direction is the row index, so the table must stay in the numeric order of
        // the enum. Wishing left with 50 pixels free and a minimum of 100 tries right, then down,
        // and otherwise takes up without a check.
        const auto& a = ausweich[gewuenscht];
        d = platz(a[0]) ? a[0] : platz(a[1]) ? a[1] : a[2];
    }
    int W = 0, H = 0, L = 0, T = 0;
    auto seitlichHoehe = [&] {
        // Centres the panel on the dock control, then pushes it into the parent. With a parent 400
        // high, a panel 300 high and a dock at 350 with height 20, T goes from 210 to 100. The
        // lower limit is applied last, so a panel taller than the parent ends at its bottom edge.
        H = std::max(minH, std::min(PH, QH));
        T = DT + DH / 2 - H / 2;
        T = std::max(T, 0);
        T = std::min(T, QH - H);
    };
    auto senkrechtBreite = [&](int W0) {
        // Extends to the side with more room. In a parent 500 wide, a dock at 350 with width 100
        // has 50 free on the right and 350 on the left, so a panel 200 wide starts at 250 and
        // shares the dock's right edge.
        if (QW - (DL + DW) < DL) { // right edges aligned
            W = std::min(W0, DL + DW);
            L = DL + DW - W;
        } else { // left edges aligned
            W = std::min(W0, QW - DL);
            L = DL;
        }
    };
    switch (d) {
    case eAnimRichtungNachLinks:
        // Sideways the minimum wins over the free strip: with 150 pixels free, a wish of 200 and a
        // minimum of 100 the width is 150, but with only 60 free it would be 100.
        W = std::max(minW, std::min(PW, DL));
        L = std::max(0, DL - W);
        seitlichHoehe();
        break;
    case eAnimRichtungNachRechts:
        W = std::max(minW, std::min(PW, QW - (DL + DW)));
        L = DL + DW;
        seitlichHoehe();
        break;
    case eAnimRichtungNachOben:
        senkrechtBreite(std::max(minW, std::min(PW, QW)));
        // Above and below the dock the free height wins instead, so the panel may become lower
        // than minH rather than cover the dock control.
        H = std::min(std::max(minH, PH), DT);
        T = DT - H;
        break;
    case eAnimRichtungNachUnten:
        senkrechtBreite(std::min(std::max(minW, PW), QW));
        H = std::min(std::max(minH, PH), QH - (DT + DH));
        T = DT + DH;
        break;
    }
    return {d, QRect(L, T, W, H)};
}

ThpPanel::ThpPanel(QWidget* owner) : TPanel(owner)
{
    ParentBackground = false;
    setFrameStyle(QFrame::NoFrame);
}

ThpPanel::~ThpPanel()
{
    // The strips lie on the window, not on the panel: they go with it.
    delete FRShadow.data();
    delete FBShadow.data();
}

void ThpPanel::SetBorderColor(TColor c)
{
    if (c == FBorderColor)
        return;
    // A border replaces the bevels: a single line in the colour.
    FBorderColor = c;
    BevelOuter = bvNone;
    BevelInner = bvNone;
    // Colour 0 means no border, here and in paintEvent. The margin of 1 keeps the bevel and fill
    // painting off the pixel the line is drawn on. Going back to 0 removes the margin but does not
    // bring the bevels back.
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
    // Rounds to the nearest value, halves away from zero: 75 scaled by 5/4 is (375 + 2) / 4 = 94,
    // and -75 gives -94. The product is formed in 64 bits so that it cannot overflow an int.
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
    // Only a font set on the panel itself is scaled; an inherited one is left to its source. A
    // font sized in pixels reports -1 points and is skipped.
    if (testAttribute(Qt::WA_SetFont) && font().pointSize() > 0)
        setzeSchriftGroesse(this, mal(font().pointSize()));
}

// --- Slide-in ---------------------------------------------------------------------

void ThpPanel::AnimOpen(enumAnimRichtung richtung, QWidget* dock)
{
    QWidget* eltern = parentWidget();
    if (!dock || !eltern)
        return;
    // Stopping a slide midway emits no finished signal, so the old callback does not run and
    // cannot complete the interrupted action later.
    if (m_anim)
        m_anim->stop();
    // The dock control's bounds in the panel's parent's coordinates.
    const QRect D(eltern->mapFromGlobal(dock->mapToGlobal(QPoint(0, 0))), dock->size());
    int minW = MinBreite, minH = MinHoehe;
    if (auto* f = qobject_cast<ThpForm*>(eltern->window())) {
        minW = f->Wert2ScreenX(MinBreite, eFontFaktorWidth);
        minH = f->Wert2ScreenX(MinHoehe, eFontFaktorHeight);
    }
    const TAnimPlatz platz = AnimPlatz(richtung, D, size(), eltern->size(), minW, minH);
    // Keeps the direction really taken, which may differ from the wished one, because AnimClose
    // folds the panel back into the same edge.
    animRichtung = platz.richtung;
    const TCBounds b{platz.bounds.x(), platz.bounds.y(), platz.bounds.width(), platz.bounds.height()};
    if (oScreenSS)
        oScreenSS->SetCBounds(this, b, false);
    else
        setGeometry(platz.bounds);
    raise();
    // Must be read before the slide shows the panel; afterwards AnimOpenFertig could not tell a
    // fresh opening from one that was already visible.
    const bool warSichtbar = !isHidden();
    if (AnimOpenDauer <= 0) {
        AnimOpenFertig(warSichtbar);
        return;
    }
    // The slide: the panel grows out of the edge next to the dock control.
    m_animLaeuft = true;
    auto* anim = new QPropertyAnimation(this, "geometry", this);
    m_anim = anim;
    anim->setDuration(AnimOpenDauer);
    anim->setStartValue(eingeklappt(platz.bounds, animRichtung));
    anim->setEndValue(platz.bounds);
    QObject::connect(anim, &QPropertyAnimation::finished, this, [this, warSichtbar] {
        m_animLaeuft = false;
        AnimOpenFertig(warSichtbar);
    });
    // The base class is called directly to show the panel without the shadow handling. The strips
    // wait until the panel has reached its final bounds.
    TPanel::setVisible(true);
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void ThpPanel::AnimOpenFertig(bool warSichtbar)
{
    m_animLaeuft = false;
    // The shadow flag has to be on before setVisible, which checks it. After a slide the panel is
    // already shown, so setVisible would see no change and the strips are requested directly
    // instead.
    SetShadow(true);
    if (warSichtbar || isHidden())
        setVisible(true);
    else if (FShadow)
        ShowShadow(); // shown for the slide: the strips come now
}

void ThpPanel::AnimClose()
{
    if (m_anim)
        m_anim->stop();
    // The stopped slide's callback does not clear this flag, and while it is set setVisible leaves
    // the strips alone.
    m_animLaeuft = false;
    if (AnimCloseDauer <= 0 || isHidden()) {
        setVisible(false);
        return;
    }
    // Slides back into the edge it came out of; the bounds stay as they
    // were once the panel is hidden.
    HideShadow();
    const QRect voll = geometry();
    m_animLaeuft = true;
    auto* anim = new QPropertyAnimation(this, "geometry", this);
    m_anim = anim;
    anim->setDuration(AnimCloseDauer);
    anim->setStartValue(voll);
    anim->setEndValue(eingeklappt(voll, animRichtung));
    // The flag is cleared first so that setVisible handles the strips again. The full bounds
    // return only after hiding, so they do not flash up, and the next AnimOpen, which takes size()
    // as the wished size, does not start from a collapsed panel.
    QObject::connect(anim, &QPropertyAnimation::finished, this, [this, voll] {
        m_animLaeuft = false;
        setVisible(false);
        setGeometry(voll);
    });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

// --- Drop shadow -------------------------------------------------------------------

bool ThpPanel::SystemShadow()
{
    // A value from systemSchatten overrides the panel's own flag; without one the flag stands. It
    // is written directly, because SetShadow could call ShowShadow, which calls this method again.
    if (const auto an = systemSchatten())
        FShadow = *an;
    return FShadow;
}

void ThpPanel::ShowShadow()
{
    if (!SystemShadow())
        return;
    // The strips are created as a pair on first use and kept when hidden, so testing one is enough
    // here.
    if (!FRShadow) {
        FRShadow = ThpShadowWindow::CreateShadow(csRight);
        FBShadow = ThpShadowWindow::CreateShadow(csBottom);
    }
    FRShadow->SetControl(this);
    FBShadow->SetControl(this);
}

ThpShadowWindow* ThpPanel::RShadow() const { return FRShadow; }
ThpShadowWindow* ThpPanel::BShadow() const { return FBShadow; }

void ThpPanel::HideShadow()
{
    if (FRShadow)
        FRShadow->hide();
    if (FBShadow)
        FBShadow->hide();
}

void ThpPanel::SetShadow(bool an)
{
    if (an == FShadow)
        return;
    FShadow = an;
    // Without strips yet they come with the next show.
    if (FRShadow || FBShadow) {
        if (an)
            ShowShadow();
        else
            HideShadow();
    }
}

void ThpPanel::setVisible(bool visible)
{
    // The transparent fade-in under a non-system style belongs to the new
    // look, which this program never switches on.
    const bool vorher = !isHidden();
    // The earlier state is read before this call, since isHidden answers with the new one
    // afterwards. Showing a shown panel or hiding a hidden one then leaves the strips untouched.
    TPanel::setVisible(visible);
    if (!FShadow || m_animLaeuft || vorher == visible)
        return;
    if (visible)
        ShowShadow();
    else
        HideShadow();
}

void ThpPanel::ZeichnePanel(QPainter& p, TColor licht, TColor schatten)
{
    // Works from the outside in: outer bevel, a ring of BorderWidth in the fill colour, inner
    // bevel, each shrinking r, then the fill takes the rest. A panel of 100 by 40 with both bevels
    // 1 wide and BorderWidth 2 leaves 92 by 32.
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
    // For an area from 0 to 39 and a text height of 16 the top is 12. setTop keeps the bottom edge
    // and so changes the height, which is why the height is set after it.
    t.setTop((r.top() + r.bottom() + 1 - h) / 2);
    t.setHeight(h);
    // A vertical part of Alignment is dropped; without a horizontal part the caption is centred.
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
        // Drawn last, over the panel painting. An outline with a pen 1 wide reaches one pixel
        // beyond the rectangle's size, so width() - 1 puts the right line on the last visible
        // column.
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
    // A panel disabled while the mouse is over it reports no leave, so a handler cannot count on
    // each enter being followed by one.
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
    // Both values are computed afresh from the current pattern at each call, and the one not asked
    // for is discarded. Without a shared oPaintFkt a temporary object does the calculation.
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
    // Runs the handler alone, with no change of size and no resize event.
    if (OnResize)
        OnResize(this);
}

void ThpPaintPanel::paintEvent(QPaintEvent* e)
{
    // The pattern painting draws nothing in this program.
    ThpPanel::paintEvent(e);
}

} // namespace melvok
