#pragma once
// VclDockLayout: children docked the way the classic toolkit docks them.
//
// All top-docked children first (by their Top, equal Tops in creation
// order), then all bottom, all left, all right, and the client child in
// what is left. Hidden children take no room. A docked child keeps the size
// it has across the dock (its height when docked top or bottom), so a child
// the program resizes keeps its new size. Undocked children stay where they
// are put; anchored right or bottom they keep their distance to that edge
// of the parent. A splitter is docked like any child and resizes the child
// docked before it, never below its MinSize.

#include <QFrame>
#include <QLayout>
#include <QPointer>

#include <functional>
#include <vector>

namespace melvok {

enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

enum TAnchor : std::uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

// The dock and anchors of a control (dynamic properties "Align", "Anchors").
void setAlign(QWidget* w, TAlign a);
TAlign align(const QWidget* w);
void setAnchors(QWidget* w, int anchors);
int anchors(const QWidget* w);
// A pass that sets a control's bounds (scaling, growing by the font
// factor) has the anchor distances noted afresh from the new bounds at the
// next layout, as the classic toolkit rescales them.
void ankerNeuMerken(QWidget* w);

class VclDockLayout : public QLayout {
public:
    explicit VclDockLayout(QWidget* parent);
    ~VclDockLayout() override;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return int(m_items.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& r) override;

    // Lays the children out again at once (after a size change).
    void neuAusrichten();

private:
    std::vector<QLayoutItem*> m_items;
};

// The classic splitter: docked top/bottom it drags heights, left/right
// widths, of the control docked just before it.
class TSplitter : public QFrame {
public:
    explicit TSplitter(QWidget* parent);
    int MinSize = 30;
    // The control it resizes: the visible child docked on its side just
    // before it (nullptr when there is none).
    QWidget* gesteuertesControl() const;
    // Moves the splitter by delta pixels (positive: down or right).
    void verschiebe(int delta);
    // Asked before a move with the size the controlled control would take
    // (it may change it); false keeps everything where it is.
    std::function<bool(int& neueGroesse)> OnCanResize;
    // After a move.
    std::function<void()> OnMoved;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QPoint m_start;
};

// Docks every child of parent that has no layout item yet into its
// VclDockLayout (making one when parent has none) in creation order.
VclDockLayout* dockLayout(QWidget* parent);

} // namespace melvok
