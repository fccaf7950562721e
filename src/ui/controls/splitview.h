#pragma once
// The program's splitter with its optional hover tracking and grips, the
// panel that shows what lies beneath it, and the split view: a strip docked
// at the top or bottom of its parent that opens to its full height and
// closes to nothing or to a compact strip, with an optional animation and
// a delayed open or close.

#include "ui/controls/hppanel.h"
#include "ui/forms/vcldocklayout.h"

#include <QImage>
#include <QPointer>

#include <functional>

class QLabel;
class QTimer;

namespace melvok {

// A panel that looks transparent: it shows a snapshot of what its parent
// draws beneath it, taken once per placement from the window's own
// rendering (the screen itself is not read).
class ThpTransPanel : public ThpPanel {
public:
    explicit ThpTransPanel(QWidget* owner);
    // Takes the snapshot of the parent beneath the panel.
    void HoleHintergrund();
    // Drops the snapshot and applies the bounds; a shown panel takes a new one.
    void SetBounds(int l, int t, int w, int h);
    const QImage& Hintergrund() const { return FBackground; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QImage FBackground;
    bool m_holt = false;
};

class ThpSplitter : public TSplitter {
public:
    explicit ThpSplitter(QWidget* parent);
    ~ThpSplitter() override;

    // Hover tracking: True hooks mouse enter and leave and shows the bevel.
    void MitMuster(bool b);
    bool HatMuster() const { return MitMuster_b; }
    void DoOnMouseEnter();
    void DoOnMouseLeave();
    // One tick of the hover timer (the mouse over the splitter or not).
    void HoverTick();

    // The grips on the neighbouring areas.
    void ErstelleAnfasser();
    void PositioniereAnfasser();
    void ZeigeAnfasser(bool b);
    void EntferneAnfasser();

    QPointer<ThpTransPanel> p1, p2;
    QPointer<QWidget> panel1, panel2;
    QTimer* Timer = nullptr;
    bool MitMuster_b = false;
    bool Aktiv = false;
    // Where the mouse is on the screen (tests set it) and the hover
    // timer's interval.
    std::function<QPoint()> MausPosition;
    int HoverIntervall = 50;

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    ThpTransPanel* macheAnfasser(QWidget* bereich, const QString& bild);
};

enum THorizSplitViewCloseStyle : std::uint8_t { hsvcCollapse, hsvcCompact };
enum THorizSplitViewDisplayMode : std::uint8_t { hsvmDocked, hsvmOverlay };
enum THorizSplitViewPlacement : std::uint8_t { hsvpTop, hsvpBottom };
enum THorizSplitViewState : std::uint8_t { hsvsOpened, hsvsOpening, hsvsClosed, hsvsClosing };

class TCustomHorizSplitView : public TPanel {
public:
    explicit TCustomHorizSplitView(QWidget* owner);
    ~TCustomHorizSplitView() override;

    void Open(bool sofort);
    void Close(bool sofort);
    bool InAction() const { return FState == hsvsOpening || FState == hsvsClosing; }

    bool Opened() const { return FState == hsvsOpened; }
    void SetOpened(bool b);
    THorizSplitViewState State() const { return FState; }
    virtual void SetState(THorizSplitViewState s);

    int OpenedHeight() const { return FOpenedHeight; }
    void SetOpenedHeight(int h);
    int CompactHeight() const { return FCompactHeight; }
    void SetCompactHeight(int h);
    THorizSplitViewCloseStyle CloseStyle() const { return FCloseStyle; }
    void SetCloseStyle(THorizSplitViewCloseStyle s);
    THorizSplitViewDisplayMode DisplayMode() const { return FDisplayMode; }
    void SetDisplayMode(THorizSplitViewDisplayMode m);
    THorizSplitViewPlacement Placement() const { return FPlacement; }
    void SetPlacement(THorizSplitViewPlacement p);
    int AnimationDelay() const { return FAnimationDelay; }
    void SetAnimationDelay(int ms);
    int AnimationStep() const { return FAnimationStep; }
    void SetAnimationStep(int s) { FAnimationStep = std::uint16_t(s); }
    bool UseAnimation() const { return FUseAnimation; }
    void SetUseAnimation(bool b) { FUseAnimation = b; }
    int Height() const { return height(); }
    void SetHeight(int h);

    // Pulls the opened and compact heights into the height constraints.
    void ConstrainedResize();
    // Scales both heights by m / d after the standard scaling.
    void ChangeScale(int m, int d);
    // Moves the view (and its spacer) to another parent.
    void SetParent(QWidget* p);

    // The delayed request's interval (500 ms; tests shorten it) and the
    // timers themselves.
    void SetStartVerzoegerung(int ms);
    QTimer* StartTimer() const { return FStartTimer; }
    QTimer* AnimationTimer() const { return FAnimationTimer; }
    // The pending direction of the delayed request (1 open, 0 close).
    int StartRichtung() const { return m_startRichtung; }
    // One animation tick.
    void AnimationTick();
    QWidget* OverlayPadding() const { return FOverlayPadding; }

    std::function<void(QObject*)> OnOpening, OnOpened, OnClosing, OnClosed;

protected:
    virtual void DoOpened();
    virtual void DoOpening();
    virtual void DoClosed();
    virtual void DoClosing();

private:
    void internOpen();
    void internClose();
    void StartTimerTick();
    bool animationAn() const;
    // Sets the height, keeping the top or (placement bottom) the bottom edge.
    void setzeHoehe(int h, bool untenHalten);
    void setzeTopHoehe(int top, int h);
    void spacerHoehe(int h);
    void ausrichten();

    THorizSplitViewCloseStyle FCloseStyle = hsvcCollapse;
    int FCompactHeight = 20;
    THorizSplitViewDisplayMode FDisplayMode = hsvmDocked;
    int FOpenedHeight = 50;
    THorizSplitViewPlacement FPlacement = hsvpTop;
    QPointer<QWidget> FOverlayPadding;
    THorizSplitViewState FState = hsvsOpened;
    std::uint16_t FAnimationStep = 20;
    std::uint16_t FAnimationDelay = 15;
    bool FUseAnimation = true;
    QTimer* FAnimationTimer = nullptr;
    QTimer* FStartTimer = nullptr;
    int m_startRichtung = 0;
};

class ThpHorizSplitView : public TCustomHorizSplitView {
public:
    using TCustomHorizSplitView::TCustomHorizSplitView;
};

} // namespace melvok
