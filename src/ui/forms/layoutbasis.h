#pragma once
// ToLayoutBasis: the layout and theming service of the windows, one global
// instance ToLayout. It keeps no window state; it reads the layout settings
// and applies them to a window's panels, labels, buttons, grids and menus.
//
// This program never activates a visual style: UseThemes is False for the
// whole run and every colour switch answers the colour it was given. The
// switch stays the one path for such colours, so every call site names its
// element the same way.

#include "settings/setuplade.h"
#include "settings/setups.h"
#include "ui/forms/bildressourcen.h"
#include "ui/forms/controls.h"
#include "ui/forms/grafik.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

#include <QFont>

#include <functional>

class QAction;
class QImage;
class QPoint;
class QLabel;
class QRect;
class QWidget;

namespace melvok {

// The four list colours are the settings' globals under the names the
// painters use: one value under two names, read, never copied.
inline TColor& ListeHintergrund = GlobListColor2;
inline TColor& ListeWechselfarbe = GlobListColor1;
inline TColor& ListeSchriftfarbe = GlobListSchriftColor;
inline TColor& ListeMarkierfarbe = GlobEingFensterHell;

// Draw state of a grid cell.
enum TGridDrawStateFlag : unsigned {
    gdSelected = 1, gdFocused = 2, gdFixed = 4, gdRowSelected = 8, gdHotTrack = 16, gdPressed = 32
};
using TGridDrawState = unsigned;

class TBildListe;
class TLayoutStylesHook;
class ThpForm;

enum enumFarbschema : std::uint8_t {
    eFarbschemaNo, eFarbschemaXV2, eFarbschemaBuntXV5, eFarbschemaBuntXV7, eFarbschemaNachtXV5,
    eFarbschemaNachtXV7, eFarbschemaKontrastXV5, eFarbschemaKontrastXV7
};

// Colour kinds of a visual style that the callers ask for.
enum TStyleColor : std::uint8_t {
    scBorder, scButtonDisabled, scButtonFocused, scButtonHot, scButtonNormal, scButtonPressed,
    scCategoryButtons, scCategoryButtonsGradientBase, scCategoryButtonsGradientEnd, scCategoryPanelGroup,
    scComboBox, scComboBoxDisabled, scEdit, scEditDisabled, scGrid, scGenericBackground,
    scGenericGradientBase, scGenericGradientEnd, scHintGradientBase, scHintGradientEnd, scListBox,
    scListBoxDisabled, scListView, scPanel, scPanelDisabled, scSplitter, scToolBarGradientBase,
    scToolBarGradientEnd, scTreeView, scWindow
};
enum TStyleFont : std::uint8_t {
    sfButtonTextDisabled, sfButtonTextFocused, sfButtonTextHot, sfButtonTextNormal, sfButtonTextPressed,
    sfCaptionTextInactive, sfCaptionTextNormal, sfCategoryPanelGroupHeaderHot,
    sfCategoryPanelGroupHeaderNormal, sfCatgeoryButtonsCategoryNormal, sfCatgeoryButtonsCategorySelected,
    sfCatgeoryButtonsHot, sfCatgeoryButtonsNormal, sfCatgeoryButtonsSelected, sfCheckBoxTextDisabled,
    sfCheckBoxTextFocused, sfCheckBoxTextHot, sfCheckBoxTextNormal, sfCheckBoxTextPressed,
    sfComboBoxItemDisabled, sfComboBoxItemFocused, sfComboBoxItemHot, sfComboBoxItemNormal,
    sfComboBoxItemSelected, sfEditBoxTextDisabled, sfEditBoxTextFocused, sfEditBoxTextHot,
    sfEditBoxTextNormal, sfEditBoxTextSelected, sfGridItemFixedHot, sfGridItemFixedNormal,
    sfGridItemFixedPressed, sfGridItemNormal, sfGridItemSelected, sfGroupBoxTextDisabled,
    sfGroupBoxTextNormal, sfHeaderSectionTextDisabled, sfHeaderSectionTextHot, sfHeaderSectionTextNormal,
    sfHeaderSectionTextPressed, sfListItemTextDisabled, sfListItemTextFocused, sfListItemTextHot,
    sfListItemTextNormal, sfListItemTextSelected, sfMenuItemTextDisabled, sfMenuItemTextHot,
    sfMenuItemTextNormal, sfMenuItemTextSelected, sfPanelTextDisabled, sfPanelTextNormal,
    sfPopupMenuItemTextDisabled, sfPopupMenuItemTextHot, sfPopupMenuItemTextNormal,
    sfPopupMenuItemTextSelected, sfRadioButtonTextDisabled, sfRadioButtonTextFocused,
    sfRadioButtonTextHot, sfRadioButtonTextNormal, sfRadioButtonTextPressed, sfSmCaptionTextInactive,
    sfSmCaptionTextNormal, sfStatusPanelTextDisabled, sfStatusPanelTextNormal, sfTabTextActiveDisabled,
    sfTabTextActiveHot, sfTabTextActiveNormal, sfTabTextInactiveDisabled, sfTabTextInactiveHot,
    sfTabTextInactiveNormal, sfTextLabelDisabled, sfTextLabelFocused, sfTextLabelHot, sfTextLabelNormal,
    sfToolItemTextDisabled, sfToolItemTextHot, sfToolItemTextNormal, sfToolItemTextSelected,
    sfTreeItemTextDisabled, sfTreeItemTextFocused, sfTreeItemTextHot, sfTreeItemTextNormal,
    sfTreeItemTextSelected, sfWindowTextDisabled, sfWindowTextNormal
};

// Topic groups of the layout colours and their three shades.
enum enumFarbNr : std::uint8_t { eFarbNrAllg, eFarbNrQSO, eFarbNrKarten, eFarbNrQSL, eFarbNrWeitere, eFarbNrKeine };
enum enumFarbNrBereich : std::uint8_t { eFarbNrBereichDunkel, eFarbNrBereichMittel, eFarbNrBereichHell };

class ToLayoutBasis {
public:
    ToLayoutBasis();
    virtual ~ToLayoutBasis();
    ToLayoutBasis(const ToLayoutBasis&) = delete;
    ToLayoutBasis& operator=(const ToLayoutBasis&) = delete;

    // --- Layout switches -------------------------------------------------
    // The settings byte Layoutxv5_intern is cleared by the settings reset
    // and set nowhere, so this answers False in every run.
    bool layoutXv5() const;
    // Always False (the older layout variant is not part of this program).
    bool layoutQY5() const { return false; }

    // --- Window passes ---------------------------------------------------
    // Prepares a component tree for the passes: panels paint their own
    // background; a window is then walked for its DPI and speed buttons.
    void styleweg(QObject* t);
    // The frame pass of the framed windows; ends with FormXv4.
    bool FormLayout(ThpForm* f, bool mitscaleall, bool mitpanelbuttonsxv4);
    // The font and size pass of every window; True when ScaleForm counted
    // the window as scaled. A window grows by its font factor once, however
    // often the pass runs on it.
    bool FormXv4(ThpForm* f, bool autosize, bool mitscaleall, QWidget* testobject);
    void SkaliereElementeAufPanel(QWidget* tw, double faktorb, double faktorh, double faktorf);
    // The contrast fonts belong to the newer look: the font is left alone.
    void CheckStyleKontrast(QFont& font, bool Listen) const;
    // The DPI repair walk. Qt fonts carry no PPI of their own and every
    // control of a window shares the window's screen, so the PPI values
    // always agree: the walk visits the tree and writes its trace lines,
    // and changes nothing.
    void changefontdpi(QWidget* c, QFont& font, int neufontsize, int neufontheight) const;
    void AnpassungPixelsPerInch(QWidget* w, bool einstieg) const;


    // --- Title band and bottom button bar -----------------------------------
    // The window's title on a band of two gradients at the top of p (a new
    // panel when nullptr); the caption bar is left empty. Earlier bands on
    // the panel are hidden. bigpages, vollseite and the logo select a
    // page-sized variant this program does not have: the band is the same.
    void ErstelleTitelGradientenXv5(ThpForm* f, QWidget* p, bool bigpages, bool vollseite, bool mitXv5Logo,
                                    bool titelwechselbar, bool hlkopf);
    // The look of a list window's bottom area: bevels hidden, a gradient
    // strip and a spacer on the bottom panel (once), the heights for the
    // screen, the paint patterns, the bar's buttons, then the title band on
    // panelCalllIstoben. paneluntenheight 0 means 120 design pixels.
    void FormLayoutXv5(QWidget* bevelunten, QWidget* bevelunten2, QWidget* panelunten, QWidget* panelbuttonsxv4,
                       int paneluntenheight, QWidget* pForm, QWidget* panelCalllIstoben, ThpForm* f,
                       bool mitXv5Logo, bool mitMuster, bool HLKopf);
    // Heights of the bottom panel and its button bar for tight screens
    // (small or scaled) and the compact placement of the bar.
    void AnpassungPanelUnten(ThpForm* f, int paneluntenheight, QWidget* panelunten, QWidget* panelbuttonsxv4);
    // Makes the painted panels the layout object needs itself; the controls
    // layer may put its own painted panel here. Default: a TMusterPanel.
    std::function<QWidget*(QWidget* parent)> ErzeugePaintPanel;

    // --- Popup menus drawn by the program ---------------------------------------
    // Size and painting of one item of a popup menu. The raw caption is the
    // action's text ("-" for a separator); f is the window whose scaling
    // applies (nullptr: design values as they are).
    void GlobPopupMeasureItem(const QAction* sender, TGrafikCanvas& acanvas, std::int32_t& Width,
                              std::int32_t& Height, ThpForm* f);
    void GlobPopupMeasureItemallg(const QAction* sender, TGrafikCanvas& acanvas, std::int32_t& Width,
                                  std::int32_t& Height, ThpForm* f);
    void GlobPopupDrawItem(const QAction* sender, TGrafikCanvas& acanvas, const QRect& arect, bool Selected,
                           ThpForm* f);
    void GlobPopupDrawItemallg(const QAction* sender, TGrafikCanvas& acanvas, const QRect& arect, bool Selected,
                               ThpForm* f, bool DatumZeichen);
    // The item's picture (by its caption) or its QSL status square into
    // rect. Without a canvas nothing is drawn (only a styled look asks so).
    void ZeichneMenueBild(const QAction* item, const QRect& rect, ThpForm* f, TGrafikCanvas* canvas);
    // The picture number of a caption in the menu glyph list; -1: none.
    static int MenueBildNummer(const QString& caption);

    // --- Layout helpers -----------------------------------------------------------
    // Gives a button (push or speed button) the picture list of its window
    // for pictures of size groesse and the five picture names. Nothing
    // happens for a button whose window is no ThpForm.
    void SetBtnImagesUndName(QWidget* Btn, const QString& imgname, int groesse, const QString& hotimgname,
                             const QString& pressedimgname, const QString& selectedimgname,
                             const QString& disabledimgname, bool titelleiste);
    // Clears the glass-paint state of the speed buttons under w, depth first.
    void KorrekturSpeedButtons(QWidget* w);
    // Wheel handler of a scroll box: one increment per event, whatever the
    // delta; Handled is set. Throws std::bad_cast for any other sender.
    void ScrollBoxMouseWheel(QObject* sender, Qt::KeyboardModifiers Shift, int WheelDelta, const QPoint& MousePos,
                             bool& Handled);
    // "-": the layout font's name; empty: unchanged; else that name.
    void SetFontKontrast(QFont& f, const QString& fname) const;
    // The semibold look belongs to the newer look: the font is left alone.
    void SetFontSemibold(QFont& f) const;
    // Styling of system dialogs around a system dialog; the newer look is
    // off, so nothing is switched (also installed as the core hook).
    bool SysStylesAus(bool alle);
    void SysStylesEin(bool ein);
    // The page-switch bars among the panel's direct children.
    void UpdateSeitenschalterXV7(QWidget* panelbuttonsxv4all);
    int GetHeightSeitenschalterXV7(QWidget* panelbuttonsxv4all);
    // Whether aparent lies on the way from c's parent up to (not
    // including) its window.
    static bool EnthaeltControl(const QWidget* aparent, const QWidget* c);
    // Colours a hint panel and sizes and colours its labels.
    void SetColorHintPanel(ThpForm* f, QWidget* p, double fontfaktor, bool grid);

    // --- Button pictures ----------------------------------------------------
    // The picture of the button's effective kind (hpKindXv5, or hpKind when
    // that is bkCustom) from the kind table; a kind without a row, or a
    // picture the store lacks, leaves the button as it is. blau would ask
    // for the blue twin, which only the contrast schemes show.
    void AnpassungEinButtonXv5(IhpBitBtn* t, bool blau, ThpForm* hpForm);
    // Every button of a window (its components) or of a container (its
    // direct children), with the small buttons of the edit controls.
    void AnpassungButtonsXv5(QWidget* f, ThpForm* ff);
    // Restyles the buttons of tp at any depth: background kind (mitmuster),
    // font size (fontsize > 0) and a font colour that reads on the panel.
    void changebtn(ThpForm* f, QWidget* tp, int imageheight, bool mitmuster, int fontsize);
    // The name under which a picture of the collection shows from the list
    // (empty when it cannot); a virtual list takes the picture on demand.
    static QString CheckImagenameRechts(const TBildListe* imagecollectionrechts, TBildListe* images,
                                        bool imagesVirtuell, const QString& name);

    // --- Grid cells -------------------------------------------------------------
    // The colours of one row. Writes rectbrushcolor and fontcolor always,
    // the two line colours when ListeWechselfarbe is not 0, and never
    // rectpencolor or linepenstyle.
    void GetColorsGridRowDB(bool current, bool mouseover, bool istmarkiert, int RowNr, TColor& rectbrushcolor,
                            TColor& rectpencolor, TColor& slinepencolor, TColor& wlinepencolor, TColor& fontcolor,
                            Qt::PenStyle& linepenstyle, bool LE, bool LEGridmuster, TColor LEColor, TColor LEColor2,
                            TColor LEGridColor, bool MitStyles) const;
    // A header cell of the string grid (row 0); down: the sort column.
    void ZeichneStringGridHeader(TGrafikCanvas& canvas, const IhpStringGrid& grid, const QRect& Rect, int acol,
                                 double FScale, bool down, const QImage* FBitmap, const QImage* VBitmap,
                                 bool HoeheAuto) const;
    // A data cell of the string grid, text included.
    void ZeichneStringGridRow(TGrafikCanvas& canvas, const IhpStringGrid& grid, const QRect& Rect, int arow,
                              int acol, const QImage* FBitmap, const QImage* VBitmap, bool current, bool mouseover,
                              bool mitrechtsbuendig) const;
    // The background of a data-grid cell; leaves the canvas font colour and
    // style set for the grid's own text drawing.
    void ZeichneDBGridRow(TGrafikCanvas& canvas, const IhpDBGrid& sender, const QRect& Rect, const QImage* FBitmap,
                          const QImage* VBitmap, bool current, bool mouseover, TGridDrawState State,
                          bool mitrechtsbuendig, bool fett, bool LE, bool LEGridmuster, TColor LEColor,
                          TColor LEColor2, TColor LEGridColor, const QString& Suchmarkierung) const;

    // --- List control and sub-dialogs ----------------------------------------------
    // Finishes a list control when its window is made: fonts, the sort and
    // view menus, footer sizes, borders; selects the current key's entry.
    void BrowserXv4(IhpBrow* brow);
    // The same without selecting the sort entry, then the grid font reset.
    void BrowserXv4ohneKey(IhpBrow* brow);
    // Before a sub-dialog: the list leaves its edit mode and the buttons of
    // p (a panel and its direct sub-panels, or a window) are greyed out.
    void AusForm(QWidget* p, IhpBrow* b);
    // After it: the buttons come back and akt gets the focus when it can.
    void InForm(QWidget* p, QWidget* akt);

    // --- Colour switch ---------------------------------------------------
    // No visual style is ever active: False.
    bool UseThemes() const { return false; }
    // True with a style, or when the body panel colour is exactly white.
    bool UseEditThemes() const;
    TColor ColorSwitch_gc(TColor Color, TStyleColor styleColor) const;
    TColor ColorSwitch_gc(TColor Color, TStyleFont styleFont) const;
    TColor ColorSwitch_gc(TColor Color, const QString& Element, const QString& Elementteil) const;
    // The row (1 to 26) of the element vocabulary a pair names, compared
    // exactly; 0 when it names none. A styled look would answer by it.
    static int ColorSwitchElementZeile(const QString& Element, const QString& Elementteil);
    // The colour scheme: always the classic one.
    enumFarbschema Farbschema() const { return eFarbschemaNo; }

    TColor XV7GridFooterpanelColor(bool MitStyles) const;
    enumPaintPanelMuster XV7GridFooterpanelMuster() const { return ePaintPNone; }
    TColor XV7GridCaptionpanelColor(bool MitStyles) const;

    // The colour of a topic group in one shade; 0 for any other group.
    TColor eFarbNrFarbe(enumFarbNr eFarbNr, enumFarbNrBereich eFarbNrBereich) const;

    // Restyling for the high-contrast scheme only, which this program never
    // has: both return at once.
    void Win10Schalterleiste(QWidget* p, int margin, bool align) const;
    void Win10Schalter_(QWidget* p, QWidget* hpForm) const;
    // A custom title bar exists only under the newer look (off): nothing.
    void SetTitleBarColors(QWidget* f, bool haupt) const;
    // The selection-grid colour rule sets values only for the other schemes.
    void AuswahlGridGetColors(QWidget* f, TColor& fuell, TColor& rahmen, TColor& schrift, int& rahmenbreite,
                              bool mouseover, bool markiert, bool aktuell) const;
    // These do nothing in this program.
    void LayoutSchalterleiste(QWidget* f, QWidget* tp, bool eng) const;
    void SetEditColor(QWidget* tw, bool grau, bool standard) const;
    void InitThemes(bool colorreset) const;
    void ResetThemes() const;

    // --- Fields ----------------------------------------------------------
    // Button picture lists, made on first use by the button pictures.
    std::unique_ptr<TBildListe> btnimagelist15;
    std::unique_ptr<TBildListe> btnimagelistStrich;
    std::unique_ptr<TBildListe> btnimagelist18;
    std::unique_ptr<TBildListe> btnimagelist24;
    std::unique_ptr<TBildListe> btnimagelist32;
    std::unique_ptr<TBildListe> btnimagelist15grau;
    std::unique_ptr<TBildListe> btnimagelist18grau;
    std::unique_ptr<TBildListe> btnimagelist24grau;
    std::unique_ptr<TBildListe> btnimagelist32grau;
    std::unique_ptr<TBildListe> btnimagelist15blau;
    std::unique_ptr<TBildListe> btnimagelist18blau;
    std::unique_ptr<TBildListe> btnimagelist24blau;
    std::unique_ptr<TBildListe> btnimagelist32blau;
private:
    void BrowserXv4Prim(IhpBrow* brow, bool mitKey);

    std::unique_ptr<TLayoutStylesHook> m_stylesHook;

public:
    // The latest title band and its label. Guarded pointers: they become
    // nullptr when their window is freed (they never point at a freed
    // control).
    QPointer<QWidget> LastGradientPanel;
    QPointer<QLabel> LastGradientLabel;
    std::int32_t FarbSubSchema = 0;
};

// The one layout object of the run (its class adds nothing to the base).
extern ToLayoutBasis* ToLayout;

} // namespace melvok
