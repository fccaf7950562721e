#pragma once
// ToWinskal: how the windows follow the screen resolution and the screen
// size. One instance, oWinskal, in the start-up list.
//
// A design value is a length in pixels at 96 dpi or a font size in points;
// one design pixel is one Qt logical pixel, since Qt scales to the device.
// The scaling rules run over an injectable environment (mode, resolutions,
// screen and desktop sizes): production answers per-monitor mode with the
// screen's logical DPI (96 on an ordinary desktop, so every conversion is
// the identity); tests inject other modes and resolutions.

#include <QPointer>

#include <cstdint>
#include <memory>

class QObject;
class QWidget;

namespace melvok {

class ThpForm;
enum enumFontFaktor : std::uint8_t;

enum enumSkalMode : std::uint8_t { eSkalModeNone, eSkalModeWin7, eSkalModeWin10 };

// What the scaling object asks of the platform.
class TWinskalUmgebung {
public:
    virtual ~TWinskalUmgebung() = default;
    // The process's DPI awareness, asked once when the object is made.
    virtual enumSkalMode SkalMode() const = 0;
    // Logical pixels per inch of the screen.
    virtual int BildschirmDPI() const = 0;
    // Pixels per inch a window was scaled to (per-monitor mode).
    virtual int FensterPPI(const QWidget* f) const = 0;
    // Pixels per inch a font owner's font was made for (a canvas or a
    // control); 0 when it carries none, as Qt fonts do.
    virtual int SchriftPPI(const QObject* fontowner) const = 0;
    // Pixels per inch of the monitor nearest the window, and its number.
    virtual int MonitorPPI(const QWidget* f) const = 0;
    virtual int MonitorNummer(const QWidget* f) const = 0;
    // Usable size of the screen that shows the window.
    virtual int ScreenHeight(const QWidget* f) const = 0;
    virtual int ScreenWidth(const QWidget* f) const = 0;
    // The virtual desktop over all monitors.
    virtual int DesktopWidth() const = 0;
    virtual int DesktopHeight() const = 0;
};

// Production: per-monitor mode, the screens' logical DPI and the screen
// service's sizes.
class TWinskalQtUmgebung : public TWinskalUmgebung {
public:
    enumSkalMode SkalMode() const override { return eSkalModeWin10; }
    int BildschirmDPI() const override;
    int FensterPPI(const QWidget* f) const override;
    int SchriftPPI(const QObject* fontowner) const override;
    int MonitorPPI(const QWidget* f) const override;
    int MonitorNummer(const QWidget* f) const override;
    int ScreenHeight(const QWidget* f) const override;
    int ScreenWidth(const QWidget* f) const override;
    int DesktopWidth() const override;
    int DesktopHeight() const override;
};

class ToWinskal {
public:
    // Takes the environment (nullptr: the production one) and fixes the mode.
    explicit ToWinskal(std::shared_ptr<TWinskalUmgebung> umgebung = nullptr);

    void InitHighDPI();
    int getBildschirmAufloesungDC() const;
    int getBildschirmAufloesung(const QWidget* f = nullptr);
    bool vergroessert(const QWidget* f);

    // Design value to screen value for a window (no allocation).
    int Wert2ScreenX(int i, const ThpForm* f, bool schrift, enumFontFaktor eFontFaktor, const QObject* fontowner);
    int Screen2WertX(int i, const ThpForm* f, bool schrift, enumFontFaktor eFontFaktor, const QObject* fontowner);
    int Wert2Screenalt(bool FormIstSkaliert, int i, const QWidget* f);
    int Screen2Wertalt(bool FormIstSkaliert, int i, const QWidget* f);
    int Wert2Screenalt2(bool FormIstSkaliert, int i, const QWidget* f);
    int Screen2Wertalt2(bool FormIstSkaliert, int i, const QWidget* f);
    int Wert2ScreenFontdialog(int i, const QWidget* handle) const;
    int Screen2WertFontdialog(int i, const QWidget* handle) const;
    int Wert2Screenalt10(int i, const QWidget* f) const { (void)f; return i; }
    int Screen2Wertalt10(int i, const QWidget* f) const { (void)f; return i; }
    int Screen2Wertalt0(bool FormIstSkaliert, int i) const { (void)FormIstSkaliert; return i; }

    bool Skal10(ThpForm* f, bool ppianpassungwennaufhauptwin);
    bool ScaleForm(ThpForm* f, QWidget* testobject);
    void RescaleForm(ThpForm* f);
    void ReRescaleForm(ThpForm* f);
    void ScaleRichEditInForm(ThpForm* f);
    // The window, its fonts and its children times m/d.
    void FormChangeScale(ThpForm* f, int m, int d);
    void AfterMonitorDpiChanged(ThpForm* f, int OldDpi, int NewDpi);
    // These have nothing to do in this program.
    void RescaleBrowInForm(ThpForm* f) { (void)f; }
    void RescaleRTFTextInForm(ThpForm* f, int OldDpi, int NewDpi) { (void)f; (void)OldDpi; (void)NewDpi; }
    void RescaleTRadioButtonInForm(ThpForm* f, int OldDpi, int NewDpi) { (void)f; (void)OldDpi; (void)NewDpi; }
    void RescaleTCheckboxInForm(ThpForm* f, int OldDpi, int NewDpi) { (void)f; (void)OldDpi; (void)NewDpi; }
    void RescaleMonthCalenderInForm(ThpForm* f, int OldDpi, int NewDpi) { (void)f; (void)OldDpi; (void)NewDpi; }
    void RescaleTreeviewInForm(ThpForm* f, int OldDpi, int NewDpi) { (void)f; (void)OldDpi; (void)NewDpi; }
    void RescaleGroupboxInForm(ThpForm* f, int OldDpi, int NewDpi) { (void)f; (void)OldDpi; (void)NewDpi; }

    // Scaling helpers on a window: the window and its children, or only
    // the children, times m/d (fonts of controls with an own font too).
    static void ChangeScale(ThpForm* f, int m, int d, bool nurKinder);

    TWinskalUmgebung& umgebung() const { return *m_umgebung; }

    std::int32_t Bildschirmaufloesung = 0;
    enumSkalMode SkalMode = eSkalModeNone;
    std::uint8_t GlobFontScaleVonWindows = 1;

private:
    int kernWert2Screen(int i, const ThpForm* f, bool schrift, const QObject* fontowner);
    std::shared_ptr<TWinskalUmgebung> m_umgebung;
};

extern ToWinskal* oWinskal;

} // namespace melvok
