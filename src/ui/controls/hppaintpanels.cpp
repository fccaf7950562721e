// ThpPaintBtnPanel, TFlowPanel and ThpPaintFlowPanel.
#include "ui/controls/hppaintpanels.h"

#include "ui/controls/hpbitbtn.h"
#include "ui/forms/formbauer.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <set>

namespace melvok {

// --- Margins of a control --------------------------------------------------------------

void setzeAlignWithMargins(QWidget* w, bool an) { w->setProperty("AlignWithMargins", an); }
bool alignWithMargins(const QWidget* w) { return w->property("AlignWithMargins").toBool(); }
void setzeMargins(QWidget* w, const QMargins& m) { w->setProperty("Margins", QVariant::fromValue(m)); }
// An unset property gives an invalid QVariant, which keeps "never set" apart from stored margins
// of 0. The AlignWithMargins flag is not looked at here; the callers test it first.
QMargins controlMargins(const QWidget* w)
{
    const QVariant v = w->property("Margins");
    return v.isValid() ? v.value<QMargins>() : QMargins(3, 3, 3, 3);
}

// --- ThpPaintBtnPanel ------------------------------------------------------------------

ThpPaintBtnPanel::ThpPaintBtnPanel(QWidget* owner) : ThpPaintPanel(owner)
{
    BevelOuter = bvNone;
    BevelInner = bvNone;
    OnMouseEnter = [this](QObject*) { PanelMouseEnter(); };
    OnMouseLeave = [this](QObject*) { PanelMouseLeave(); };
}

void ThpPaintBtnPanel::SetBtnMuster(enumPaintBtnPanelMuster m)
{
    fBtnMuster = m;
    // Double buffering is Qt's own painting.
    update();
}

void ThpPaintBtnPanel::ChangeZustand(enumPaintBtnPanelZustand z, bool nurchange, bool SperreAutoChange)
{
    // The requested state is not taken over: the panel shows the normal
    // state, or the disabled one while disabled.
    (void)z;
    (void)nurchange;
    (void)SperreAutoChange;
}

void ThpPaintBtnPanel::PanelMouseEnter()
{
    if (!sperreautochange)
        ChangeZustand(ePaintBtnHot, false, false);
}

void ThpPaintBtnPanel::PanelMouseLeave()
{
    if (!sperreautochange)
        ChangeZustand(ePaintBtnNormal, false, false);
}

void ThpPaintBtnPanel::PanelMouseDown() { ChangeZustand(ePaintBtnPressed, false, false); }

void ThpPaintBtnPanel::PanelMouseUp(const QPoint& global)
{
    // Edges included: the screen rectangle one pixel larger at the right
    // and the bottom.
    const QRect r(mapToGlobal(QPoint(0, 0)), QSize(width() + 1, height() + 1));
    // QRect counts its last pixel as inside. A panel 100 wide at screen x 50 ends at pixel 149,
    // the enlarged rectangle at 150, so a release at 150 still asks for the hot state.
    ChangeZustand(r.contains(global) ? ePaintBtnHot : ePaintBtnNormal, false, false);
}

void ThpPaintBtnPanel::mousePressEvent(QMouseEvent* e)
{
    ThpPaintPanel::mousePressEvent(e);
    PanelMouseDown();
}

void ThpPaintBtnPanel::mouseReleaseEvent(QMouseEvent* e)
{
    ThpPaintPanel::mouseReleaseEvent(e);
    PanelMouseUp(e->globalPosition().toPoint());
}

// Reaches only the direct children that exist at the time of the call; a panel or label added
// later needs another call. Repeating it is harmless, since Qt does not install the same filter
// twice on an object.
void ThpPaintBtnPanel::SetElementMouseFktGleichMouseFkt()
{
    for (QObject* o : children())
        if (dynamic_cast<TPanel*>(o) || qobject_cast<QLabel*>(o))
            o->installEventFilter(this);
}

bool ThpPaintBtnPanel::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress)
        PanelMouseDown();
    else if (e->type() == QEvent::MouseButtonRelease)
        PanelMouseUp(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
    // The press or release is not consumed on account of the state request: the base class
    // decides, so the child normally still gets its own event. The screen position is used above
    // because the event's local one is relative to the child.
    return ThpPaintPanel::eventFilter(o, e);
}

// Copies the settings of one state into the special values the painted panel works with, then
// picks the background colour. The order is the state's own colour, then the fill of a painted
// parent, then the parent's plain colour; without a parent the current colour stays.
void ThpPaintBtnPanel::waehleFarbe(enumPaintBtnPanelZustand z)
{
    const int i = int(z);
    const TColor fuell = FuellFarbeZ[i];
    SpezialRahmenfarbeNutzen = fuell != 0 || RahmenFarbeZ[i] != 0 || RahmenbreiteZ[i] != 0;
    // A state without a frame writes -1, which stays distinct from a frame whose width is set to
    // 0.
    SpezialRahmenBreite = RahmenZ[i] ? RahmenbreiteZ[i] : -1;
    SpezialRahmenfarbe = RahmenFarbeZ[i];
    SpezialUntergrundfarbe = SelfFarbeZ[i];
    SpezialFuellfarbe = FuellungZ[i] ? fuell : kKeineFuellung;
    // Only the normal state and the two hot chapter patterns set this value; the other cases paint
    // with what the panel already had. paintEvent puts the old value back afterwards.
    if (z == ePaintBtnNormal)
        RundungOhneRahmen = !Rundung;
    else if (z == ePaintBtnHot
             && (fBtnMuster == ePaintBtnKapitelRechtsZu || fBtnMuster == ePaintBtnKapitelRechtsAuf))
        RundungOhneRahmen = false;
    if (StyleZ[i])
        return; // the style paints the client area: the colour stays
    TColor c = farbe(this);
    QWidget* p = parentWidget();
    if (SelfFarbeZ[i] > 0) {
        c = SelfFarbeZ[i];
    } else if (auto* pp = dynamic_cast<ThpPaintPanel*>(p); pp && pp->SpezialFuellfarbe > 0) {
        c = pp->SpezialFuellfarbe;
        const enumPaintPanelMuster m = MusterZ[i];
        // The third pattern counts as rounded only in the normal state. For a rounded pattern the
        // parent's fill is not entered as the special background, although it still becomes the
        // panel colour.
        const bool abgerundet = m == ePaintPSeitenAbgerundet || m == ePaintPSeitenHellHellAbgerundet
                                || (z == ePaintBtnNormal && m == ePaintPSeitenAbgerundetHellHell);
        if (SpezialUntergrundfarbe == 0 && !abgerundet)
            SpezialUntergrundfarbe = pp->SpezialFuellfarbe;
    } else if (p) {
        c = farbe(p);
    }
    // This runs during painting, where a colour change can request the next paint, so an unchanged
    // colour is not set again.
    if (c != farbe(this))
        setzeFarbe(this, c);
}

void ThpPaintBtnPanel::paintEvent(QPaintEvent* e)
{
    if (fBtnMuster == ePaintBtnNone) {
        m_gemalt = fZustand;
        ThpPaintPanel::paintEvent(e);
        return;
    }
    const enumPaintBtnPanelZustand z = istEnabled(this) ? fZustand : ePaintBtnDisabled;
    // waehleFarbe may overwrite this flag for the state being painted. The saved value returns
    // after the base painting, so one state's rounding does not carry over into the next paint.
    const bool altRundung = RundungOhneRahmen;
    waehleFarbe(z);
    m_gemalt = z;
    OhneFontcolor = true;
    // The range test relies on the order of the enum: the four patterns between the two bounds are
    // adjacent, while ePaintBtnVirtZeileRechts stands behind two others and is tested by itself.
    if (fBtnMuster == ePaintBtnVirtZeileRechts
        || (fBtnMuster >= ePaintBtnVirtGruppe0Rechts && fBtnMuster <= ePaintBtnVirtKapitelRechtsAuf)) {
        QFont f = font();
        f.setBold(true);
        f.setItalic(false);
        f.setUnderline(false);
        f.setStrikeOut(false);
        if (f != font())
            setzeEigeneSchrift(this, f);
    }
    ThpPaintPanel::paintEvent(e);
    RundungOhneRahmen = altRundung;
}

// --- TFlowPanel --------------------------------------------------------------------------

TFlowPanel::TFlowPanel(QWidget* owner) : QFrame(owner)
{
    setAutoFillBackground(true);
    setFrameStyle(QFrame::NoFrame);
}

void TFlowPanel::SetFlowStyle(TFlowStyle s)
{
    m_flow = s;
    AlignControls();
}

void TFlowPanel::SetAutoWrap(bool b)
{
    m_wrap = b;
    AlignControls();
}

void TFlowPanel::SetAutoSize(bool b)
{
    m_autoSize = b;
    AlignControls();
}

// isHidden reports an explicit hide, not actual visibility, so children are counted even while the
// panel itself is not on screen yet. The order is that of children(), in which Qt moves a widget
// that is raised or lowered.
std::vector<QWidget*> TFlowPanel::sichtbareKinder() const
{
    std::vector<QWidget*> liste;
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->isHidden())
            liste.push_back(w);
    return liste;
}

void TFlowPanel::AlignControls()
{
    // Resizing the panel at the end can call resizeEvent, which comes back here; the flag ends
    // that inner pass at once.
    if (m_inAlign)
        return;
    m_inAlign = true;
    const QRect innen = contentsRect();
    int x = 0, y = 0, zeilenHoehe = 0, unten = 0;
    bool zeileLeer = true;
    for (QWidget* w : sichtbareKinder()) {
        const QMargins m = alignWithMargins(w) ? controlMargins(w) : QMargins();
        const int b = w->width() + m.left() + m.right();
        const int h = w->height() + m.top() + m.bottom();
        // With 100 pixels inside and children 40, 50 and 30 wide, the first two take x 0 and 40;
        // 90 + 30 exceeds 100, so the third starts a new row below the tallest child so far.
        if (m_wrap && !zeileLeer && x + b > innen.width()) {
            y += zeilenHoehe;
            x = 0;
            zeilenHoehe = 0;
        }
        // QRect::right() is the last pixel inside, hence the + 1. From the right, a child 30 wide
        // in 100 pixels lands at 70. The left margin is added in both directions because b already
        // contains both margins.
        const int links = m_flow == fsLeftRightTopBottom ? innen.left() + x + m.left()
                                                         : innen.right() + 1 - x - b + m.left();
        w->move(links, innen.top() + y + m.top());
        x += b;
        zeilenHoehe = std::max(zeilenHoehe, h);
        unten = std::max(unten, y + zeilenHoehe);
        zeileLeer = false;
    }
    if (m_autoSize) {
        const QMargins cm = contentsMargins();
        // Without visible children the height becomes 0, contents margins included.
        const int hoehe = unten > 0 ? unten + cm.top() + cm.bottom() : 0;
        if (hoehe != height())
            resize(width(), hoehe);
    }
    m_inAlign = false;
}

bool TFlowPanel::event(QEvent* e)
{
    const bool r = QFrame::event(e);
    switch (e->type()) {
    // Also receives the request posted below. Qt keeps one pending LayoutRequest per widget, so
    // several children added in a row cost a single pass.
    case QEvent::LayoutRequest:
        AlignControls();
        break;
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
        // A child arriving is not built yet: place it once it is.
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        break;
    default:
        break;
    }
    return r;
}

void TFlowPanel::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    // Placed before OnResize fires, so a handler that measures rows or positions sees the new
    // arrangement.
    AlignControls();
    if (OnResize)
        OnResize(this);
}

// --- ThpPaintFlowPanel --------------------------------------------------------------------

ThpPaintFlowPanel::ThpPaintFlowPanel(QWidget* owner) : TFlowPanel(owner)
{
    OnResize = [this](QObject*) { AnpassungBtns(); };
}

void ThpPaintFlowPanel::SetMuster(enumPaintPanelMuster m)
{
    fMuster = m;
    update();
}

void ThpPaintFlowPanel::paintEvent(QPaintEvent* e)
{
    TFlowPanel::paintEvent(e);
    if (OnPaint)
        OnPaint();
}

void ThpPaintFlowPanel::ZeichneNeu()
{
    repaint();
    if (OnZeichneNeu)
        OnZeichneNeu(this);
}

void ThpPaintFlowPanel::SetAutoHeight()
{
    // Only AutoSize gives the height back; without it the panel stays at 0. The direct call that
    // follows is needed because a panel not yet shown gets its resize event later.
    resize(width(), 0);
    AlignControls();
}

int ThpPaintFlowPanel::gezaehlteBreite(const QWidget* w)
{
    int b = w->width();
    // Stricter than AlignControls, which counts the margins on the flag alone: here the child must
    // also have an alignment.
    if (alignWithMargins(w) && align(w) != alNone) {
        const QMargins m = controlMargins(w);
        b += m.left() + m.right();
    }
    return b;
}

int ThpPaintFlowPanel::getMaxWidth() const
{
    int summe = 0;
    for (const QWidget* w : sichtbareKinder())
        summe += gezaehlteBreite(w);
    return summe > 0 ? summe + sicherheitsabstand : 0;
}

int ThpPaintFlowPanel::AnzahlZeilen() const
{
    std::set<int> oben;
    for (const QWidget* w : sichtbareKinder()) {
        // Rows are told apart by the children's top positions, so the result is valid only after a
        // placement, and differing top margins within one row count separately. The answer 3 means
        // three or more.
        oben.insert(w->y());
        if (oben.size() >= 3)
            return 3;
    }
    return int(oben.size());
}

int ThpPaintFlowPanel::getHalbeBreite() const
{
    const std::vector<QWidget*> kinder = sichtbareKinder();
    const int n = int(kinder.size());
    if (n <= 1)
        return getMaxWidth();
    // The first half (index below half the count) and the rest each make a
    // row; the group needs the wider of the two, with the safety margin.
    int erste = 0, zweite = 0;
    // With an odd count the extra child goes to the first row: of five children, indexes 0 to 2
    // sum up in erste, 3 and 4 in zweite.
    for (int i = 0; i < n; ++i)
        (2 * i < n ? erste : zweite) += gezaehlteBreite(kinder[size_t(i)]);
    const int breiter = std::max(erste, zweite);
    return breiter > 0 ? breiter + sicherheitsabstand : 0;
}

void ThpPaintFlowPanel::SetWidthOrMargins(int w, int position)
{
    resize(w, height());
    if (position == 2) {
        int s = 0;
        for (const QWidget* k : sichtbareKinder()) {
            s += k->width();
            if (dynamic_cast<const ThpBitBtn*>(k) && alignWithMargins(k)) {
                const QMargins m = controlMargins(k);
                s += m.left() + m.right();
            }
        }
        // Only ever narrows. At x 200 and width 300, three plain children of 50 give 160, so the
        // panel moves to x 340 and its right edge stays at 500.
        if (s + 10 < width()) {
            const int rechts = x() + width();
            setGeometry(rechts - (s + 10), y(), s + 10, height());
        }
    }
    AlignControls();
}

} // namespace melvok
