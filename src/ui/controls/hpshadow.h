#pragma once
// The drop shadow of a panel: two strips, one at the right and one at the
// bottom edge, each showing a darkened copy of what lay beneath it when it
// was placed. A strip is a child of the shadowed control's window laid
// over it (Qt has no desktop to copy from, so the window's own grab takes
// the desktop's place); a top-level control's strip is a frameless window
// of its own over a copy of the screen.
//
// Whether shadows are shown at all follows the system's drop-shadow
// setting, read through a provider so tests can switch it.

#include "ui/controls/hppanel.h"

#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace melvok {

// --- The fade, without a window ------------------------------------------------

// Luminance of a colour on the 0..240 scale of the hue/luminance/saturation
// model the shadow works on.
int SchattenLuminanz(QRgb farbe);

// The darkening factor of pixel (row i, column j) of a strip of w x h
// pixels on the given side: the mix with black, |a| / 150; nullopt for a
// pixel the fade leaves alone (the diagonal start of the right strip, the
// slanted ends of the bottom one).
std::optional<double> SchattenFaktor(TControlSide side, int i, int j, int w, int h);

// Darkens a captured strip in place by SchattenFaktor; pixels with a
// luminance below 58 stay as they are.
void SchattenAbdunkeln(QImage& bild, TControlSide side);

// --- The system setting ----------------------------------------------------------

// Answers whether the system shows drop shadows; nullopt when the setting
// cannot be read (the panel then keeps its own value).
using TSystemSchattenGeber = std::function<std::optional<bool>()>;
// Empty: back to the default, which answers True (desktops draw shadows
// under pop-ups).
void installSystemSchattenGeber(TSystemSchattenGeber geber);
std::optional<bool> systemSchatten();

// --- The strip ---------------------------------------------------------------------

class ThpShadowWindow : public QWidget {
public:
    // Create: side csRight, hidden, no control yet.
    ThpShadowWindow();
    // CreateShadow: Create, then the side.
    static ThpShadowWindow* CreateShadow(TControlSide side);
    ~ThpShadowWindow() override;

    QWidget* Control() const { return FControl; }
    // Attaches the strip to a control (nullptr detaches) and places it at
    // the control's right or bottom edge; a control 4 pixels high or less
    // gets no right strip, one 4 pixels wide or less no bottom strip.
    void SetControl(QWidget* c);
    TControlSide Side() const { return FSide; }
    void SetSide(TControlSide s) { FSide = s; }

    // Bounds in screen coordinates; while the strip is hidden it captures
    // what lies beneath the new bounds and darkens it.
    void SetBounds(int left, int top, int width, int height);
    // The darkened capture the strip shows.
    const QImage& Desktop() const { return FDesktop; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Erfasse();

    QPointer<QWidget> FControl;
    QMetaObject::Connection m_freigabe;
    QImage FDesktop;
    TControlSide FSide = csRight;
};

} // namespace melvok
