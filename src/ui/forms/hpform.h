#pragma once
// ThpForm: the base of every window of the program, with the few semantics
// of the classic desktop toolkit the windows depend on:
//
// - components() is the explicit list of the window's components in
//   creation order; the layout passes walk it. objectName is the
//   component's name, Tag a dynamic property.
// - The window's scaling state, read and written by ToWinskal, and the
//   conversions of design values through it.
// - Keys and results: Esc presses the first visible, enabled button marked
//   Cancel, else nothing; Enter presses the focused or the default button;
//   the close box (and the window manager's close) gives modal result 2;
//   a button with a ModalResult ends the modal run with it. A button's
//   underlined letter presses it with Alt, and without Alt while the
//   focused control takes no text (a button, check box, radio button).
// - ShowTransparentModal is the one modal entry; it runs the window through
//   a replaceable modal runner (tests drive windows with it).
// - Every handler runs inside guarded(): an EDBError is shown through the
//   error dialog and ends a modal run with 0; nothing crosses the event loop.

#include "ui/forms/bildressourcen.h"
#include "ui/forms/grafik.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QKeyEvent;

namespace melvok {

enum enumFontFaktor : std::uint8_t {
    eFontFaktorNo, eFontFaktorUndef, eFontFaktorFont, eFontfaktorSchrift, eFontFaktorHeight, eFontFaktorWidth
};

enum TFormBorderStyle : std::uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

// The modal results of the classic toolkit.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

// The platform caption's height where a size adds it.
inline constexpr int captionHeight = 23;

class ThpForm : public QDialog {
    Q_OBJECT
public:
    explicit ThpForm(QWidget* owner = nullptr, bool scaledAusRessource = true);
    ~ThpForm() override;

    // --- Components ------------------------------------------------------
    const std::vector<QPointer<QWidget>>& components() const { return m_components; }
    void addComponent(QWidget* w);

    // --- Properties of the classic window --------------------------------
    bool Scaled = true;
    TFormBorderStyle BorderStyle = bsSizeable;
    bool AutoSize = false;

    // --- Scaling state ------------------------------------------------------
    std::int32_t aktold = 0, aktnew = 0, aktoldafter = 0, aktnewafter = 0;
    std::int32_t MonitorNum = 0;
    bool Form_warscaled = false;
    bool Form_neuscaled = false;
    bool Form_windowlockeddpichange = false;
    bool Form_norescale = false;
    double Form_SkalFaktorFontFont = 0;
    double Form_SkalFaktorFontHeight = 0;
    double Form_SkalFaktorFontWidth = 0;
    std::int32_t Form_SkalFaktorRescale = 0;
    bool Form_origscaled = false;
    bool Form_scale_wie_nosizeable = false;
    bool Form_HatScrollbox = false;
    QPointer<QWidget> Form_scrollboxInhalt;
    QPointer<QWidget> Form_scrollboxMenue;
    bool Form_dpiwurdegesetzt = false;
    std::int32_t origWidth = 0, origHeight = 0;
    bool PreloadUngueltig = false;
    std::int32_t SetupID = 0;
    bool ForceTaskIcon = false;
    // Set once the font and size pass has grown this window (it grows a
    // window once, however often the pass runs).
    bool Form_xv4gewachsen = false;

    // Page background bitmaps (nothing in this program fills them).
    QImage tbuntergrundseiten, tbuntergrundseitenhell, tbuntergrundseitenhellhell;
    enumPaintPanelMuster altHWintbuntergrundseitenMuster = ePaintPNone;
    enumThemaMusterID altHWintbuntergrundseitenMusterID = eThemaMusterIDNone;
    TColor altHWintbuntergrundseitenColor = 0;
    bool altHWintbuntergrundseitenKontrast = false;
    enumPaintPanelMuster altHWintbuntergrundseitenhellMuster = ePaintPNone;
    enumThemaMusterID altHWintbuntergrundseitenhellMusterID = eThemaMusterIDNone;
    TColor altHWintbuntergrundseitenhellColor = 0;
    bool altHWintbuntergrundseitenhellKontrast = false;
    enumPaintPanelMuster altHWintbuntergrundseitenhellhellMuster = ePaintPNone;
    enumThemaMusterID altHWintbuntergrundseitenhellhellMusterID = eThemaMusterIDNone;
    TColor altHWintbuntergrundseitenhellhellColor = 0;
    bool altHWintbuntergrundseitenhellhellKontrast = false;
    bool Form_showausgeloest = false;
    bool Form_anpassungnachzoomvorgemerkt = false;
    bool Form_inAnpassungNachZoomVorab = false;
    QPointer<QWidget> Form_BottomElement;
    QPointer<QWidget> Form_ClientElement;
    QPointer<QWidget> Form_CaptionElement;
    bool Form_Test = false;

    // --- Operations ----------------------------------------------------------
    virtual void DoFormAfterMonitorDpiChanged(QObject* Sender, int OldDPI, int NewDPI);
    virtual void DoFormBeforeMonitorDpiChanged(QObject* Sender, int OldDPI, int NewDPI);
    int Wert2ScreenX(int i, enumFontFaktor eFontFaktor);
    virtual int Wert2ScreenX(int i, bool schrift, enumFontFaktor eFontFaktor);
    int Screen2WertX(int i, enumFontFaktor eFontFaktor);
    int Screen2WertX(int i, bool schrift, enumFontFaktor eFontFaktor);
    int RemFontX(double d, const QObject* t);
    int RemFontXReverse(double d, const QObject* t);
    virtual ThpForm* GetSkalForm() { return this; }
    // Font-factor re-fit after a zoom: only the newer look zooms.
    virtual void AnpassungNachZoom(bool erzwingen) { (void)erzwingen; }
    bool BerechneFontFaktor(bool erzwingen);
    int MultFontFaktor(int i, enumFontFaktor e);
    int DivFontFaktor(int i, enumFontFaktor e);
    int ShowTransparentModal(QWidget* AParent);
    // The anti-flicker show needs the settings' keinflackern, never set:
    // both only write their trace lines.
    void UnterdrueckeFlackern(bool hauptwin);
    void KeinFlackern(bool FensterZeigen, bool hauptwin);
    void RescaleZweiterMonitor();
    // Scaling to a given DPI belongs to the newer look: nothing here.
    void ChangeDPI(int NewDpi) { (void)NewDpi; }
    QWidget* FindeNextControl(QWidget* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent);
    void SetRechtsCtrlAktiv() {}
    void AktualisiereRechtsCtrl() {}
    void SchliesseRechtsCtrl() {}
    // Monitor DPI change: the screen the window is on changed.
    void FormAfterMonitorDpiChanged(QObject* Sender, int OldDPI, int NewDPI);
    void FormBeforeMonitorDpiChanged(QObject* Sender, int OldDPI, int NewDPI);

    // The close query of the window: set CanClose False to keep it open.
    std::function<void(bool& CanClose)> OnCloseQuery;

    // Ends a modal run with mr (VCL values pass unchanged).
    void setModalResult(int mr) { done(mr); }
    // True while the window runs modally through ShowTransparentModal.
    bool imModalLauf() const { return m_modalLauf; }

    // The button Esc presses, the button Enter presses.
    QAbstractButton* cancelButton() const;
    QAbstractButton* defaultButton() const;
    // The first visible, enabled button of this window whose underlined
    // letter is the key's; none when no caption underlines it.
    QAbstractButton* zugriffstastenKnopf(const QKeyEvent* e) const;

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool m_bildschirmVerbunden = false;
    int m_dpi = 96;
    std::vector<QPointer<QWidget>> m_components;
    bool m_modalLauf = false;
};

// --- The modal runner -------------------------------------------------------------

// Every modal window passes through it; the default shows the window with
// exec(). A test installs one that drives the window and closes it.
using ModalRunner = std::function<int(ThpForm&)>;
void installModalRunner(ModalRunner runner); // empty: back to exec()
int runModal(ThpForm& f);
// Whether a runner other than exec() is installed (a test drives the windows).
[[nodiscard]] bool modalRunnerInstalliert();

// The program runs on a platform without a screen (offscreen, minimal) or
// without windows at all: a window it opens is one nobody can see or answer.
[[nodiscard]] bool ohneBildschirm();

// --- The answer provider --------------------------------------------------------

// What a message dialog asks: its kind ("hpJaNeinFrage", "hpFehler", ...),
// caption, heading and text.
struct TDialogAnfrage {
    QString art;
    QString caption;
    QString ueberschrift;
    QString text;
};
// With one installed the message dialogs open no window: they record the
// call and return the scripted answer (a modal result).
class TAntwortGeber {
public:
    virtual ~TAntwortGeber() = default;
    virtual std::optional<int> Antwort(const TDialogAnfrage& anfrage) = 0;
};
TAntwortGeber* antwortGeber();
void installAntwortGeber(TAntwortGeber* geber); // the caller keeps ownership

// --- Handlers -----------------------------------------------------------------------

// Runs a handler body: an EDBError is shown once through the error dialog
// and ends the window's modal run with 0; any other exception likewise,
// with its text. Nothing crosses the event loop.
void guarded(ThpForm* f, const std::function<void()>& handler);

} // namespace melvok
