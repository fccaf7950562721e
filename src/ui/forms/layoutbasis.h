#pragma once
// ToLayoutBasis: the layout and theming service of the windows, one global
// instance ToLayout. It keeps no window state; it reads the layout settings
// and applies them to a window's panels, labels, buttons, grids and menus.
//
// This program never activates a visual style: UseThemes is False for the
// whole run and every colour switch answers the colour it was given. The
// switch stays the one path for such colours, so every call site names its
// element the same way.

#include "settings/setups.h"
#include "ui/forms/bildressourcen.h"
#include "ui/forms/grafik.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

#include <QFont>

#include <functional>

class QLabel;
class QWidget;

namespace melvok {

class TBildListe;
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

    // Steps of the passes that the button pictures and the layout helpers
    // fill when they are built: every button gets its picture (container,
    // window), and speed buttons are corrected (window). Empty: skipped.
    std::function<void(QWidget*, ThpForm*)> AnpassungButtonsXv5;
    std::function<void(QWidget*)> KorrekturSpeedButtons;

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
    // Not owned: they go stale with their window.
    QPointer<QWidget> LastGradientPanel;
    QPointer<QLabel> LastGradientLabel;
    std::int32_t FarbSubSchema = 0;
};

// The one layout object of the run (its class adds nothing to the base).
extern ToLayoutBasis* ToLayout;

} // namespace melvok
