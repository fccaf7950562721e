// The splitter, the see-through grip panel and the split view.
#include "ui/controls/splitview.h"

#include "ui/forms/bildressourcen.h"
#include "ui/forms/formbauer.h"

#include <QCursor>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace melvok {

namespace {

// Implements a splitter with hover tracking and picture grips, the see-through panel those grips
// are made of, and a strip that opens and closes by height. A request to the strip, at once or
// after the start timer, ends in SetState, which either sets the final height directly or starts
// the animation timer, whose ticks step the height until they report the final state. Height
// changes go through one pair of helpers that also make the parent's dock layout realign the
// neighbours. Grips and the overlay spacer are children of other widgets, so they are held in
// QPointers and deleted explicitly.
void layoutNeu(QWidget* parent)
{
    if (!parent)
        return;
    // A parent with another kind of layout, or with none, is left alone.
    if (auto* l = dynamic_cast<VclDockLayout*>(parent->layout()))
        l->neuAusrichten();
}

} // namespace

// --- ThpTransPanel ------------------------------------------------------------------

ThpTransPanel::ThpTransPanel(QWidget* owner) : ThpPanel(owner)
{
    Caption.clear();
    BevelOuter = bvNone;
}

// Renders the parent's area under the panel into FBackground. Without a parent or with an empty
// size the old snapshot stays.
void ThpTransPanel::HoleHintergrund()
{
    QWidget* p = parentWidget();
    if (!p || width() <= 0 || height() <= 0)
        return;
    // The panel paints nothing of its own while the parent renders the
    // area beneath it.
    m_holt = true;
    // The parent's rendering includes its visible children, this panel among them. m_holt makes
    // paintEvent return early meanwhile, so the panel does not end up in its own picture.
    FBackground = p->grab(geometry()).toImage();
    m_holt = false;
}

// For a visible panel the order matters: the snapshot is dropped and the panel hidden before the
// move, the parent repaints the uncovered area, and only then does the show trigger showEvent,
// which fetches a new snapshot because FBackground is null.
void ThpTransPanel::SetBounds(int l, int t, int w, int h)
{
    if (isVisible()) {
        FBackground = QImage();
        hide();
        setGeometry(l, t, w, h);
        if (parentWidget())
            parentWidget()->repaint();
        show(); // the show takes the new snapshot
    } else {
        setGeometry(l, t, w, h);
    }
}

void ThpTransPanel::showEvent(QShowEvent* e)
{
    ThpPanel::showEvent(e);
    // A snapshot that still exists is reused, so hiding and showing again without a move costs no
    // new rendering.
    if (FBackground.isNull())
        HoleHintergrund();
}

void ThpTransPanel::paintEvent(QPaintEvent*)
{
    if (m_holt || FBackground.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, FBackground);
}

// --- ThpSplitter ------------------------------------------------------------------------

ThpSplitter::ThpSplitter(QWidget* parent) : TSplitter(parent), MausPosition([] { return QCursor::pos(); }) {}

// The grips are children of the neighbouring areas, not of the splitter, and would otherwise
// outlive it.
ThpSplitter::~ThpSplitter() { EntferneAnfasser(); }

void ThpSplitter::MitMuster(bool b)
{
    MitMuster_b = b;
    if (b) {
        setFrameShape(QFrame::Panel);
        setFrameShadow(QFrame::Raised);
    }
}

void ThpSplitter::enterEvent(QEnterEvent* e)
{
    TSplitter::enterEvent(e);
    if (MitMuster_b)
        DoOnMouseEnter();
}

void ThpSplitter::leaveEvent(QEvent* e)
{
    TSplitter::leaveEvent(e);
    if (MitMuster_b)
        DoOnMouseLeave();
}

// Starts polling the mouse position. Aktiv does not change here but at the first tick, one
// interval later.
void ThpSplitter::DoOnMouseEnter()
{
    // The timer is created on the first enter and takes HoverIntervall then; a later change of
    // that field has no effect on it.
    if (!Timer) {
        Timer = new QTimer(this);
        Timer->setInterval(HoverIntervall);
        QObject::connect(Timer, &QTimer::timeout, this, [this] { HoverTick(); });
    }
    Timer->start();
}

void ThpSplitter::DoOnMouseLeave()
{
    // The next tick notices that the mouse has gone.
    if (Timer)
        Timer->start();
}

// Compares the mouse with the splitter's rectangle in screen coordinates and repaints. The timer
// keeps running while the mouse is inside and stops itself on the first tick that finds it
// outside.
void ThpSplitter::HoverTick()
{
    const QPoint lo = mapToGlobal(QPoint(0, 0));
    const QPoint m = MausPosition();
    // Edges included on all four sides.
    Aktiv = m.x() >= lo.x() && m.x() <= lo.x() + width() && m.y() >= lo.y() && m.y() <= lo.y() + height();
    if (!Aktiv && Timer)
        Timer->stop();
    update();
}

void ThpSplitter::paintEvent(QPaintEvent* e) { TSplitter::paintEvent(e); }

// Builds one grip in the given area: a see-through panel just large enough for its picture label.
ThpTransPanel* ThpSplitter::macheAnfasser(QWidget* bereich, const QString& bild)
{
    auto* g = new ThpTransPanel(bereich);
    // An explicit hide keeps Qt from showing the grip together with its area; ZeigeAnfasser
    // decides when it appears.
    g->hide();
    auto* l = new QLabel(g);
    l->setCursor(Qt::PointingHandCursor);
    if (TFormBildressourcen* store = TBildressourcenFkt::Allg())
        l->setPixmap(store->Bild(bild, 32, 32));
    // The label must have its picture before it is measured, and the panel then takes the label's
    // size. Without a picture store the label stays empty.
    l->adjustSize();
    g->resize(l->size());
    return g;
}

// Creates the grips once; while either exists a further call does nothing. Missing areas are
// looked up among the splitter's siblings: panel1 is the client-aligned panel, panel2 the first
// one docked to the same side as the splitter. The grips are placed but stay hidden until
// ZeigeAnfasser.
void ThpSplitter::ErstelleAnfasser()
{
    if (p1 || p2)
        return;
    const TAlign a = align(this);
    if ((!panel1 || !panel2) && parentWidget()) {
        bool panel2gefunden = bool(panel2);
        for (QObject* o : parentWidget()->children()) {
            auto* p = dynamic_cast<TPanel*>(o);
            if (!p)
                continue;
            if (align(p) == alClient)
                panel1 = p; // the last one found
            else if (align(p) == a && !panel2gefunden) {
                panel2 = p;
                panel2gefunden = true;
            }
        }
    }
    // Each grip points away from the splitter.
    QString bild1, bild2;
    switch (a) {
    case alTop: bild1 = QStringLiteral("ANFASSERUNTEN32"); bild2 = QStringLiteral("ANFASSEROBEN32"); break;
    case alBottom: bild1 = QStringLiteral("ANFASSEROBEN32"); bild2 = QStringLiteral("ANFASSERUNTEN32"); break;
    case alLeft: bild1 = QStringLiteral("ANFASSERRECHTS32"); bild2 = QStringLiteral("ANFASSERLINKS32"); break;
    case alRight: bild1 = QStringLiteral("ANFASSERLINKS32"); bild2 = QStringLiteral("ANFASSERRECHTS32"); break;
    // A splitter that is not docked to one of the four sides gets no grips.
    default: return;
    }
    if (panel1)
        p1 = macheAnfasser(panel1, bild1);
    if (panel2)
        p2 = macheAnfasser(panel2, bild2);
    PositioniereAnfasser();
}

// Puts each grip against the edge its area shares with the splitter, at the right end of a
// horizontal splitter and the lower end of a vertical one. With alTop, a panel1 400 wide and a
// grip 32 wide, p1 goes to x = 368, y = 0, and p2 to the lower right corner of panel2.
void ThpSplitter::PositioniereAnfasser()
{
    const TAlign a = align(this);
    auto setze = [](ThpTransPanel* g, int l, int t) {
        // SetBounds hides, repaints and shows a visible grip, so an unchanged position is skipped
        // to avoid flicker.
        if (g->x() != l || g->y() != t)
            g->SetBounds(l, t, g->width(), g->height());
    };
    auto rechts = [](QWidget* b, QWidget* g) { return b->width() - g->width(); };
    auto unten = [](QWidget* b, QWidget* g) { return b->height() - g->height(); };
    if (panel1 && p1) {
        QWidget* b = panel1;
        switch (a) {
        case alTop: setze(p1, rechts(b, p1), 0); break;
        case alBottom: setze(p1, rechts(b, p1), unten(b, p1)); break;
        case alLeft: setze(p1, 0, unten(b, p1)); break;
        case alRight: setze(p1, rechts(b, p1), unten(b, p1)); break;
        default: break;
        }
    }
    if (panel2 && p2) {
        QWidget* b = panel2;
        switch (a) {
        case alTop: setze(p2, rechts(b, p2), unten(b, p2)); break;
        case alBottom: setze(p2, rechts(b, p2), 0); break;
        case alLeft: setze(p2, rechts(b, p2), unten(b, p2)); break;
        case alRight: setze(p2, 0, unten(b, p2)); break;
        default: break;
        }
    }
}

// Showing is refused while the splitter or a known area is explicitly hidden; hiding goes through
// regardless. Only the first existing grip is raised above its siblings.
void ThpSplitter::ZeigeAnfasser(bool b)
{
    if (b && (isHidden() || (panel1 && panel1->isHidden()) || (panel2 && panel2->isHidden())))
        return;
    bool erster = true;
    for (ThpTransPanel* g : {p1.data(), p2.data()}) {
        if (!g)
            continue;
        // isHidden reports the grip's own hidden flag, not that of its ancestors, so this switches
        // only grips whose flag differs from the wish.
        if (g->isHidden() == b)
            g->setVisible(b);
        if (erster)
            g->raise();
        erster = false;
        g->update();
    }
}

// Deleting clears the QPointers, so a second call is harmless and ErstelleAnfasser can build new
// grips. A grip that already went with its area is null here.
void ThpSplitter::EntferneAnfasser()
{
    delete p1.data();
    delete p2.data();
}

// --- TCustomHorizSplitView --------------------------------------------------------------

TCustomHorizSplitView::TCustomHorizSplitView(QWidget* owner) : TPanel(owner)
{
    setFrameShape(QFrame::NoFrame);
    setAlign(this, alTop);
    // The start height equals the default opened height, matching the initial state hsvsOpened.
    setGeometry(x(), y(), width(), 50);
    FAnimationTimer = new QTimer(this);
    FAnimationTimer->setInterval(FAnimationDelay);
    QObject::connect(FAnimationTimer, &QTimer::timeout, this, [this] { AnimationTick(); });
    FStartTimer = new QTimer(this);
    FStartTimer->setInterval(500);
    // The timer repeats, so StartTimerTick has to stop it to carry out a request only once.
    FStartTimer->setSingleShot(false);
    QObject::connect(FStartTimer, &QTimer::timeout, this, [this] { StartTimerTick(); });
}

// The spacer is a child of the parent widget and would stay behind in the layout without this.
TCustomHorizSplitView::~TCustomHorizSplitView() { delete FOverlayPadding.data(); }

void TCustomHorizSplitView::SetStartVerzoegerung(int ms) { FStartTimer->setInterval(std::max(ms, 0)); }

bool TCustomHorizSplitView::animationAn() const { return FUseAnimation; }

// A new request replaces a pending one, whichever direction that had. With sofort only the delay
// is dropped; the opening itself is still animated when animation is on.
void TCustomHorizSplitView::Open(bool sofort)
{
    m_startRichtung = 1;
    FStartTimer->stop();
    if (sofort)
        internOpen();
    else
        FStartTimer->start();
}

// Unlike Open, sofort also skips the animation: it is switched off around internClose, so SetState
// goes straight to the closed height, and the old setting is restored afterwards.
void TCustomHorizSplitView::Close(bool sofort)
{
    m_startRichtung = 0;
    FStartTimer->stop();
    if (sofort) {
        const bool alt = FUseAnimation;
        FUseAnimation = false;
        internClose();
        FUseAnimation = alt;
    } else {
        FStartTimer->start();
    }
}

void TCustomHorizSplitView::StartTimerTick()
{
    FStartTimer->stop();
    if (m_startRichtung == 1)
        internOpen();
    else
        internClose();
}

// A view that is open or opening is left alone, so its events do not fire again. A closing view
// turns round from its current height.
void TCustomHorizSplitView::internOpen()
{
    if (FState == hsvsClosed || FState == hsvsClosing)
        SetState(animationAn() ? hsvsOpening : hsvsOpened);
}

void TCustomHorizSplitView::internClose()
{
    if (FState == hsvsOpened || FState == hsvsOpening)
        SetState(animationAn() ? hsvsClosing : hsvsClosed);
}

// Bypasses the delay and the state check of internOpen and internClose: the state is set, and its
// event fires, even when the view already has it.
void TCustomHorizSplitView::SetOpened(bool b)
{
    if (!animationAn())
        SetState(b ? hsvsOpened : hsvsClosed);
    else
        SetState(b ? hsvsOpening : hsvsClosing);
}

void TCustomHorizSplitView::setzeTopHoehe(int top, int h)
{
    setGeometry(x(), top, width(), std::max(h, 0));
    layoutNeu(parentWidget());
}

void TCustomHorizSplitView::setzeHoehe(int h, bool untenHalten)
{
    // The top moves by the difference so that the bottom edge stays. At y 350 and height 50, a new
    // height of 20 gives top 380, and the bottom remains at 400.
    if (untenHalten)
        setzeTopHoehe(y() + height() - h, h);
    else
        setzeTopHoehe(y(), h);
}

// With animation on, this changes the state, the timer and the event but not the height; the ticks
// do that, so hsvsOpened or hsvsClosed passed directly leaves the height as it is. With animation
// off, the height is set first and the event follows, so a handler already sees the new size.
void TCustomHorizSplitView::SetState(THorizSplitViewState s)
{
    FState = s;
    if (animationAn()) {
        const bool laeuft = s == hsvsOpening || s == hsvsClosing;
        if (laeuft)
            FAnimationTimer->start();
        else
            FAnimationTimer->stop();
        switch (s) {
        case hsvsOpened: DoOpened(); break;
        case hsvsOpening: DoOpening(); break;
        case hsvsClosed: DoClosed(); break;
        case hsvsClosing: DoClosing(); break;
        }
        return;
    }
    const bool unten = FPlacement == hsvpBottom;
    if (s != hsvsOpened) {
        setzeHoehe(FCloseStyle == hsvcCompact ? FCompactHeight : 0, unten);
        DoClosed();
    } else {
        setzeHoehe(FOpenedHeight, unten);
        DoOpened();
    }
}

// Moves the height one step towards the target, clamped so that the last step lands exactly on it.
// With step 20 and opened height 50, opening from 0 runs 20, 40, 50; closing to a compact height
// of 20 runs 30, 20. Heights and close style are read afresh at each tick, so changes take effect
// mid-run.
void TCustomHorizSplitView::AnimationTick()
{
    // Close with sofort can end a running animation without stopping its timer; the next tick does
    // it here.
    if (FState == hsvsOpened || FState == hsvsClosed) {
        FAnimationTimer->stop();
        return;
    }
    const int ziel = FCloseStyle == hsvcCompact ? FCompactHeight : 0;
    int neu;
    if (FState == hsvsOpening)
        neu = std::min(height() + FAnimationStep, FOpenedHeight);
    else
        neu = std::max(std::min(height() - FAnimationStep, FOpenedHeight), ziel);
    setzeHoehe(neu, FPlacement == hsvpBottom);
    if (FState == hsvsOpening && neu == FOpenedHeight)
        SetState(hsvsOpened);
    else if (FState == hsvsClosing && neu == ziel)
        SetState(hsvsClosed);
}

// Clamps to the compact height below and to the maximum height above, if one is set. With a
// compact height of 20, a wish of 10 becomes 20. Only an open view is resized at once; otherwise
// the value serves the next opening or the one in progress.
void TCustomHorizSplitView::SetOpenedHeight(int h)
{
    if (h == FOpenedHeight)
        return;
    h = std::max(h, FCompactHeight);
    if (maximumHeight() < QWIDGETSIZE_MAX)
        h = std::min(h, maximumHeight());
    FOpenedHeight = h;
    if (FState == hsvsOpened)
        setzeHoehe(h, FPlacement == hsvpBottom);
}

void TCustomHorizSplitView::SetCompactHeight(int h)
{
    if (h == FCompactHeight)
        return;
    // The compact height stays between the widget's minimum and the opened height: with an opened
    // height of 50, a wish of 80 becomes 50.
    h = std::min(std::max(h, minimumHeight()), FOpenedHeight);
    FCompactHeight = h;
    if (FCloseStyle == hsvcCompact) {
        spacerHoehe(h);
        // A closing view jumps to the new compact height, and its next tick finds the target
        // reached and reports hsvsClosed.
        if (FState == hsvsClosed || FState == hsvsClosing)
            setzeHoehe(h, FPlacement == hsvpBottom);
    }
}

// The height becomes the new opened height in any state, but only an open view is resized now.
void TCustomHorizSplitView::SetHeight(int h)
{
    if (h != FOpenedHeight)
        FOpenedHeight = h;
    if (FState == hsvsOpened) {
        try {
            setzeHoehe(h, FPlacement == hsvpBottom);
        } catch (...) { // a failed resize leaves the view as it was
        }
    }
}

void TCustomHorizSplitView::SetAnimationDelay(int ms)
{
    // Zero or less switches the animation off; a positive delay switches it on, even after
    // SetUseAnimation(false).
    FAnimationDelay = std::uint16_t(std::max(ms, 0));
    if (ms <= 0) {
        FUseAnimation = false;
    } else {
        FUseAnimation = true;
        FAnimationTimer->setInterval(ms);
    }
}

void TCustomHorizSplitView::ConstrainedResize()
{
    const int minH = minimumHeight();
    const int maxH = maximumHeight() < QWIDGETSIZE_MAX ? maximumHeight() : INT_MAX;
    // std::clamp needs a lower bound no greater than the upper one, hence the inner max for a
    // maximum below the minimum. Only the stored heights change, not the widget's size.
    FOpenedHeight = std::clamp(FOpenedHeight, minH, std::max(minH, maxH));
    FCompactHeight = std::clamp(FCompactHeight, minH, std::max(minH, maxH));
}

void TCustomHorizSplitView::ChangeScale(int m, int d)
{
    if (d == 0)
        return;
    setGeometry(x() * m / d, y() * m / d, width() * m / d, height() * m / d);
    // The stored heights are rounded, while the geometry above truncates. By default nearbyint
    // takes halves to the even number: 50 * 5 / 4 = 62.5 becomes 62.
    FCompactHeight = int(std::nearbyint(double(FCompactHeight) * m / d));
    FOpenedHeight = int(std::nearbyint(double(FOpenedHeight) * m / d));
}

// The spacer exists only in overlay mode, where it reserves the closed height for the neighbours;
// when docked this does nothing.
void TCustomHorizSplitView::spacerHoehe(int h)
{
    if (!FOverlayPadding)
        return;
    FOverlayPadding->setGeometry(FOverlayPadding->x(), FOverlayPadding->y(), FOverlayPadding->width(), h);
    layoutNeu(FOverlayPadding->parentWidget());
}

void TCustomHorizSplitView::SetCloseStyle(THorizSplitViewCloseStyle s)
{
    if (s == FCloseStyle)
        return;
    FCloseStyle = s;
    const int h = s == hsvcCompact ? FCompactHeight : 0;
    if (FState == hsvsClosed) {
        spacerHoehe(h);
        // A closed view takes its new height at once. An open overlay changes only its spacer, and
        // a docked open view uses the new style at its next close.
        setzeHoehe(h, FPlacement == hsvpBottom);
    } else if (FState == hsvsOpened && FDisplayMode == hsvmOverlay) {
        spacerHoehe(h);
    }
}

// Docked, the view takes part in the parent's alignment. As an overlay it leaves it, is anchored
// left, right and to its edge, and lies above its siblings while the spacer docks in its place.
// The alignments must be set before the parent's layout runs.
void TCustomHorizSplitView::ausrichten()
{
    const TAlign a = FPlacement == hsvpBottom ? alBottom : alTop;
    if (FDisplayMode == hsvmDocked) {
        setAlign(this, a);
    } else {
        setAlign(this, alNone);
        setAnchors(this, akLeft | akRight | (FPlacement == hsvpBottom ? akBottom : akTop));
        raise();
    }
    if (FOverlayPadding)
        setAlign(FOverlayPadding, a);
    layoutNeu(parentWidget());
}

void TCustomHorizSplitView::SetDisplayMode(THorizSplitViewDisplayMode m)
{
    if (m == FDisplayMode)
        return;
    FDisplayMode = m;
    if (m == hsvmDocked) {
        // The spacer goes first; otherwise the layout would reserve room for both it and the
        // docked view.
        delete FOverlayPadding.data();
        ausrichten();
        return;
    }
    // The bounds are saved because the realignment can move the view; they are put back at the
    // end.
    const QRect bounds = geometry();
    if (parentWidget() && !FOverlayPadding) {
        auto* sp = new QWidget(parentWidget());
        sp->setObjectName(objectName() + QStringLiteral("_Abstand"));
        // The spacer gets the closed height even if the view is open, so the neighbours move in
        // beneath the open overlay.
        sp->setGeometry(bounds.x(), bounds.y(), bounds.width(), FCloseStyle == hsvcCompact ? FCompactHeight : 0);
        setAlign(sp, FPlacement == hsvpBottom ? alBottom : alTop);
        dockLayout(parentWidget())->addWidget(sp);
        sp->show();
        sp->lower();
        FOverlayPadding = sp;
    }
    ausrichten();
    QRect r = bounds;
    // A closed view at the bottom is put level with its spacer, whose position is known only after
    // the layout has run.
    if (FPlacement == hsvpBottom && FState == hsvsClosed && FOverlayPadding)
        r.moveTop(FOverlayPadding->y());
    setGeometry(r);
}

void TCustomHorizSplitView::SetPlacement(THorizSplitViewPlacement p)
{
    if (p == FPlacement)
        return;
    FPlacement = p;
    const QRect bounds = geometry();
    if (p == hsvpTop)
        move(0, y());
    ausrichten();
    // An overlay gets back the bounds it had before the realignment; at hsvpTop its left edge
    // moves to 0 while top and size stay.
    if (FDisplayMode == hsvmOverlay)
        setGeometry(p == hsvpTop ? bounds.translated(-bounds.x(), 0) : bounds);
}

void TCustomHorizSplitView::SetParent(QWidget* p)
{
    setParent(p);
    if (p)
        dockLayout(p)->addWidget(this);
    if (FOverlayPadding) {
        FOverlayPadding->setParent(p);
        if (p) {
            dockLayout(p)->addWidget(FOverlayPadding);
            // Qt hides a widget when its parent changes, so the spacer is shown again, and lowered
            // to stay beneath its new siblings.
            FOverlayPadding->show();
            FOverlayPadding->lower();
        }
    }
}

// Like the three methods below, calls its handler only if one is set, since an empty std::function
// throws when called. An override that skips this base version silences the handler.
void TCustomHorizSplitView::DoOpened()
{
    if (OnOpened)
        OnOpened(this);
}
void TCustomHorizSplitView::DoOpening()
{
    if (OnOpening)
        OnOpening(this);
}
void TCustomHorizSplitView::DoClosed()
{
    if (OnClosed)
        OnClosed(this);
}
void TCustomHorizSplitView::DoClosing()
{
    if (OnClosing)
        OnClosing(this);
}

} // namespace melvok
