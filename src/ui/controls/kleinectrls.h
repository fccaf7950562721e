#pragma once
// The small controls the windows place in their designs: the check box
// with its fixed box height, the one-pixel line under a label and its edit
// field, and the scroll box that reports its scrolling.

#include "ui/forms/bildressourcen.h"
#include "ui/forms/controls.h"

#include <QCheckBox>
#include <QFrame>
#include <QPointer>
#include <QScrollArea>

#include <functional>

class QLabel;

namespace melvok {

class ThpCheckBox : public QCheckBox {
public:
    explicit ThpCheckBox(QWidget* owner);
    // The control's pixel density (the classic look leaves it as it is).
    int GetCurrentPPI() const;
    // The height of the box in the classic look.
    int CheckHeight() const { return 15; }
    // Centres the box on the label's height and puts the label right of it.
    void PositioniereZuLabel(QLabel* label);
};

// The line under a pair of controls: from the left partner's left edge to
// just before the right partner, on the right partner's bottom row. It
// re-places itself (and lines the left partner up with the right one)
// whenever Update() runs.
class TSAPLinie : public QFrame, public ISAPLinie {
public:
    explicit TSAPLinie(QWidget* owner);

    QWidget* OwnerLeft() const { return FOwnerLeft; }
    void SetOwnerLeft(QWidget* w);
    QWidget* OwnerRight() const { return FOwnerRight; }
    void SetOwnerRight(QWidget* w);
    void Update();
    // The pen colour the line draws with.
    TColor PenColor() const { return m_penColor; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPointer<QWidget> FOwnerLeft;
    QPointer<QWidget> FOwnerRight;
    TColor m_penColor;
};

class ThpPaintScrollBox : public QScrollArea {
public:
    explicit ThpPaintScrollBox(QWidget* owner);

    std::function<void(QObject* Sender)> OnScrollVert;
    std::function<void(QObject* Sender)> OnScrollHorz;

    // The pattern is stored only: this program paints no patterns.
    void SetMuster(enumPaintPanelMuster m);
    enumPaintPanelMuster Muster() const { return fMuster; }
    void SetThemaMusterID(enumThemaMusterID id) { ThemaMusterID = id; }
    enumThemaMusterID GetThemaMusterID() const { return ThemaMusterID; }

    int althpos = 0;
    int altvpos = 0;

protected:
    void wheelEvent(QWheelEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enumPaintPanelMuster fMuster = ePaintPNone;
    enumThemaMusterID ThemaMusterID = eThemaMusterIDNone;
};

} // namespace melvok
