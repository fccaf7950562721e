#pragma once
// ThpBitBtn, the program's push button: a drawn button with a picture and
// a caption. Its kind presets caption, default and cancel role, modal
// result and built-in picture; up to four pictures give the normal,
// pressed, hot and disabled look (the disabled one derived from the
// normal); a menu drops down from the whole button or from a split part at
// its right edge; "|" breaks the caption; the width can follow the
// caption; flat, round, opaque and framed looks.
//
// The classic look only: no style hook draws it under a visual style.

#include "ui/controls/bitbtndaten.h"
#include "ui/forms/controls.h"
#include "ui/forms/grafik.h"

#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include <functional>


namespace melvok {

enum TButtonState : std::uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };
enum TButtonStyle : std::uint8_t { bsAutoDetect, bsWin31, bsNew };

// The button's glyph: a bitmap of 1 to 4 cells side by side (up, disabled,
// down, exclusive) and the drawing of picture and caption.
class TButtonGlyph {
public:
    // Sets the bitmap; a width that is a whole multiple (below 5) of the
    // height gives that many cells.
    void SetGlyph(const QPixmap& bild);
    const QPixmap& Glyph() const { return FOriginal; }
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int n) { FNumGlyphs = std::clamp(n, 1, 4); }
    // One cell's logical size; empty without a bitmap.
    QSize ZellGroesse() const;
    // The cell of a state: down without its own cell uses up; disabled
    // without its own cell is the up cell greyed as the toolkit greys.
    QPixmap Zelle(TButtonState state) const;

private:
    QPixmap FOriginal;
    int FNumGlyphs = 1;
};

class ThpBitBtn : public QPushButton, public IhpBitBtn {
public:
    explicit ThpBitBtn(QWidget* owner);
    ~ThpBitBtn() override;

    // --- Kind -------------------------------------------------------------
    // Presets the button from its kind. ausRessource: the button is built
    // from a window's design and keeps a caption it already has.
    void SethpKind(ThpBitBtnKind k, bool ausRessource = false);
    ThpBitBtnKind hpKind() const override { return FModifiedGlyph ? bkCustom : FhpKind; }
    ThpBitBtnKind hpKindXv5() const override { return FhpKindXv5; }
    void SethpKindXv5(ThpBitBtnKind k) { FhpKindXv5 = k; }

    // --- Roles ---------------------------------------------------------------
    void SetDefault(bool d);
    bool Default() const { return isDefault(); }
    void SetCancel(bool c);
    bool Cancel() const;
    void SetModalResult(int mr);
    int ModalResult() const;
    // The click handler (run inside guarded()).
    std::function<void()> OnClick;
    std::function<void(QObject*)> OnMouseEnter;
    std::function<void(QObject*)> OnMouseLeave;

    // --- Pictures -----------------------------------------------------------
    void SetImageNormal(const QPixmap& bild) override;
    void SetImageDown(const QPixmap& bild);
    void SetImageOver(const QPixmap& bild);
    const QPixmap& ImageNormal() const { return fImageNormal; }
    const QPixmap& ImageDown() const { return FImageDown; }
    const QPixmap& ImageOver() const { return fImageOver; }
    const QPixmap& ImageDisabled() const { return fImageDisabled; }
    // A bitmap glyph set by hand: the kind then reads bkCustom.
    void SetGlyph(const QPixmap& bild);
    const TButtonGlyph& Glyph() const { return FGlyph; }
    void SetNumGlyphs(int n);
    // A palette picture (8 bits with a colour table, as bitmaps of the
    // classic look come) given as an image: the button remembers that it
    // was one, for the disabled picture keeps such a picture's look.
    void SetImageNormal(const QImage& bild);
    // The disabled picture: a palette picture unchanged, any other at a
    // third of its opacity. A QPixmap holds no palette, so whether the
    // picture was one is passed along.
    static QPixmap AbgeleitetesDisabled(const QPixmap& normal, bool palettenBild = false);

    // --- Look ----------------------------------------------------------------
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout l);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int s);
    int Margin() const override { return FMargin; }
    void SetMargin(int m) override;
    TButtonStyle Style() const { return FStyle; }
    void SetStyle(TButtonStyle s);
    bool hpDeaktiviert() const override { return FhpDeaktiviert; }
    void SethpDeaktiviert(bool d) override;
    bool hpnichtTransparent() const { return FhpnTransparent; }
    void SethpnichtTransparent(bool b);
    TColor hpnichtTransparentColor() const { return FhpnTransparentColor; }
    void SethpnichtTransparentColor(TColor c);
    TColor hpnichtTransparentRahmenColor() const { return FhpnTransparentRahmenColor; }
    void SethpnichtTransparentRahmenColor(TColor c);
    bool hpnichtFlat() const { return FhpnFlat; }
    void SethpnichtFlat(bool b);
    bool hpFlatround() const { return FhpFlatround; }
    void SethpFlatround(bool b);
    bool hpVirtSchrift() const override { return FhpVirtSchrift; }
    void SethpVirtSchrift(bool b);
    enumButtonUntergrund zeigehauptuntergrund_startseiten() const override { return Fzeigehauptuntergrund; }
    void Setzeigehauptuntergrund_startseiten(enumButtonUntergrund u) override;

    // --- Menu -----------------------------------------------------------------
    QMenu* hpMenue() const override { return FhpMenue; }
    void SethpMenue(QMenu* m) override;
    // A button with a menu and a click handler: the menu drops from its
    // right part only.
    bool istSplitButton() const { return FhpMenue && OnClick; }

    // --- Width -----------------------------------------------------------------
    // Sets the width from the caption plus p extra pixels (with the picture
    // left, plus Spacing and 24); errors leave the width alone.
    void SethpautoWidth(int p) override;
    int hpautoWidth() const override { return FhpautoWidth; }
    // No effect: the measured caption width stays.
    void resethptextwidth() {}

    // The state's button press, as the classic toolkit clicks: a menu part
    // opens the menu, bkClose closes the window, else the modal result and
    // the click handler.
    void Click();

    bool IsMouseOver() const { return fMouseOverControl; }
    // The button shows itself as the window's default button.
    bool IsFocused() const;
    QSize sizeHint() const override;

    // --- Fields -------------------------------------------------------------------
    bool MMouse = false;
    bool hpMouseDownInMenue = false;
    bool hpwardown = false;
    int hpTextWidth = 0;
    QString hpTextwidthFontName;
    int hpTextwidthFontHeight = 0;
    int hpTextwidthFontPPI = 0;
    TColor sapcolor = 0xAADFFF;
    TColor sapcolorRahmen = 0xC0C0C0;
    bool wichtig = false, unwichtig = false, unsichtbar = false;
    bool OhnePfeil = false;
    bool hpKeinWordbreak = false;
    bool hpFlatBeiMouseover = false;
    bool Pfeilzentriert = false;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void zeichneRahmenUndPfeil(QPainter& p, const QRect& R, bool gedrueckt, bool zweiterGang);
    void zeichnePfeil(QPainter& p, const QRect& R, bool gedrueckt);
    TButtonState malZustand() const;

    TButtonGlyph FGlyph;
    TButtonStyle FStyle = bsAutoDetect;
    TButtonState FButtonState = bsUp;
    ThpBitBtnKind FhpKind = bkCustom;
    ThpBitBtnKind FhpKindXv5 = bkCustom;
    TButtonLayout FLayout = blGlyphLeft;
    int FSpacing = 4;
    int FMargin = -1;
    bool FModifiedGlyph = false;
    QPointer<QMenu> FhpMenue;
    int FhpautoWidth = 0;
    bool FhpDeaktiviert = false;
    bool FhpnTransparent = false;
    TColor FhpnTransparentRahmenColor = 0;
    TColor FhpnTransparentColor = 0;
    bool FhpnFlat = false;
    bool FhpFlatround = false;
    QPixmap FImageDown, fImageNormal, fImageDisabled, fImageOver;
    bool fImageNormalPalette = false; // the normal picture came as a palette picture
    bool fMouseOverControl = false;
    bool inclick = false;
    bool FMouseInControl = false;
    bool FhpVirtSchrift = false;
    enumButtonUntergrund Fzeigehauptuntergrund = eButtonUntergrund__None;
};

// A button of a form made in one step: its kind's picture, its text, and
// the answer the window closes with when it is pressed (mrNone: its
// handler decides).
ThpBitBtn* erzeugeKnopf(ThpForm* f, QWidget* parent, const QString& name, const QRect& r, ThpBitBtnKind art,
                        const QString& text, int modalResult);

} // namespace melvok
