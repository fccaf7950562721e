#pragma once
// TScreenSS: what the windows ask of the screen.
//
// The desktop over all monitors and the primary screen, the screen's pixels
// per inch, the installed fonts and which of them the program's look uses,
// repaint locks of a control and of one window, saving and applying control
// bounds, pulling saved window bounds back onto the desktop. One global
// instance, oScreenSS; user-interface thread only.

#include "core/services/ssobject.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace melvok {

// Saved bounds of a control or window, in pixels.
struct TCBounds {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};
static_assert(sizeof(TCBounds) == 16);

// Maps the font names the program's looks and printouts ask for (Arial,
// Courier New, Times New Roman, Segoe UI, Consolas, Tahoma, Verdana, ...)
// to installed fonts: metric-compatible ones where they exist, so measured
// columns keep their widths. Fonts that are installed under their own name
// are used as they are. Safe to call more than once.
void installiereSchriftErsatz();

class TScreenSS : public Tssobject {
public:
    // Chooses the fonts from the installed ones; hauptwinlocked starts False.
    TScreenSS();

    // The font choice, against a test of whether a font is installed. The
    // constructor calls it with fontexists().
    void waehleFonts(const std::function<bool(const QString&)>& installiert);

    // Exactly FontUI_6 or FontUI_7 (letter case counts).
    bool IstFontUI(const QString& fname) const;

    // The virtual desktop over all monitors.
    std::int32_t alldesktopleft() const;
    std::int32_t alldesktoptop() const;
    std::int32_t alldesktopwidth() const;
    std::int32_t alldesktopheight() const;
    // The primary screen's size; with the zoom feature of the newer look,
    // the size of the screen that shows win.
    std::int32_t currentwidth(const QWidget* win) const;
    std::int32_t currentheight(const QWidget* win) const;
    std::int32_t pixelsperinch() const;
    // The installed font families hold s (letter case ignored).
    bool fontexists(const QString& s) const;

    // Stops a shown control's repainting; False for a missing, not yet
    // created or hidden control. wo names the caller for the trace.
    bool Lockwindow(QWidget* tw, const QString& wo);
    // Resumes the control's repainting and redraws it with its children.
    void Unlockwindow(QWidget* tw, const QString& wo);
    // Locks the painting of one window (one such lock at a time, as the
    // system keeps it); nullptr releases whatever window is locked. False,
    // without a trace, when the main window is already locked here.
    bool LockForm(QWidget* handle, const QString& wo);
    bool LockHauptWin(const QString& wo);
    void UnlockHauptwin(const QString& wo);

    void InitCBounds(const QWidget* Control, TCBounds& Bounds) const;
    // Sets only what differs: one property alone when just one differs,
    // else all four at once. schnell has no effect.
    void SetCBounds(QWidget* Control, const TCBounds& Bounds, bool schnell) const;
    // Saved bounds pulled onto the desktop; all zeros take f's own bounds.
    void KorrekturFensterKoordinaten(const QWidget* f, TCBounds& abounds) const;
    // The same against a given desktop rectangle.
    static void KorrekturAufDesktop(TCBounds& b, const QRect& desktop);

    bool abWin11() const;
    static bool istWin11Version(int major, int minor, int build);

    // Brings the window to the front (restoring it when minimised);
    // answers whether it is the active window now.
    bool ForceForegroundWindow(QWidget* hwnd);
    // The mouse pointer to the middle of the control.
    void SetMouseToControl(const QWidget* Control);

    bool hauptwinlocked = false;
    QString FontLight;
    QString FontSemibold;
    QString FontUI_6;
    QString FontUI_7;
    QString FontFixed;

private:
    void sperreFensterUpdate(QWidget* fenster);
    QPointer<QWidget> m_gesperrt;
};

extern TScreenSS* oScreenSS;

} // namespace melvok
