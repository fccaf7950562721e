// ToLayoutBasis: the object, its switches, and the colour switch with the
// derived layout colours.
#include "ui/forms/layoutbasis.h"

#include <array>

namespace melvok {

// Null until something assigns it, so code that can run earlier has to test it first.
ToLayoutBasis* ToLayout = nullptr;

namespace {

// Gives the layout settings to the methods below. Without oSetups it hands out a
// default-constructed set, which is static so that the returned pointer stays valid after the
// call.
const ToSetupLayout* layoutEinstellungen()
{
    static const ToSetupLayout leer;
    return oSetups ? oSetups->getLayout() : &leer;
}

// Without oSetups the background counts as 0, which is black, and the colours derived from it
// start there.
TColor layoutHintergrund() { return oSetups ? oSetups->HintergrundColor_gc(false) : 0; }

} // namespace


bool ToLayoutBasis::layoutXv5() const { return layoutEinstellungen()->Layoutxv5_intern != 0; }

bool ToLayoutBasis::UseEditThemes() const
{
    // A white input panel (0xFFFFFF) gives true even while UseThemes() is false.
    return UseThemes() || layoutEinstellungen()->EingPanelColor_gc == 0xFFFFFF;
}

// All three overloads return the colour they were given, so XV7GridFooterpanelColor and
// XV7GridCaptionpanelColor get back the value they computed.
TColor ToLayoutBasis::ColorSwitch_gc(TColor Color, TStyleColor styleColor) const
{
    (void)styleColor; // a style would answer its colour of this kind
    return Color;
}

TColor ToLayoutBasis::ColorSwitch_gc(TColor Color, TStyleFont styleFont) const
{
    (void)styleFont;
    return Color;
}

// Searches the table from the top and returns the row counted from 1, leaving 0 for a pair that is
// not listed. "Grid" with "Header" stands seventh and gives 7. Both names must match exactly,
// including case.
int ToLayoutBasis::ColorSwitchElementZeile(const QString& Element, const QString& Elementteil)
{
    struct Zeile {
        const char* element;
        const char* teil;
    };
    // The position is the result: a row inserted in the middle renumbers those after it. The array
    // size has to grow with the rows.
    static constexpr std::array<Zeile, 26> kZeilen{{
        {"Grid", "Zelle"}, {"Grid", "ZelleHighlight"}, {"Edit", "TextDisabled"}, {"Grid", "Hintergrund"},
        {"Grid", "ZelleText"}, {"Grid", "ZelleTextHighlight"}, {"Grid", "Header"}, {"Grid", "HeaderText"},
        {"Menu", "ItemNormal"}, {"Menu", "ItemHighlight"}, {"Menu", "ItemDisabled"}, {"Menu", "ItemNormalText"},
        {"Menu", "ItemHighlightText"}, {"Menu", "ItemDisabledText"}, {"Panel", "Hintergrund"}, {"Panel", "Text"},
        {"Panel", "TextDisabled"}, {"MemoRTF", "Text"}, {"MemoRTF", "Hintergrund"}, {"Shape", "Frame"},
        {"Button", "Hintergrund"}, {"Edit", "Hintergrund"}, {"Dialog", "Menu"}, {"Seite", "Top"},
        {"Tabs", "ItemHighlightText"}, {"All", "clHighlight"},
    }};
    for (size_t i = 0; i < kZeilen.size(); ++i)
        if (Element == QLatin1String(kZeilen[i].element) && Elementteil == QLatin1String(kZeilen[i].teil))
            return int(i) + 1;
    return 0;
}

TColor ToLayoutBasis::ColorSwitch_gc(TColor Color, const QString& Element, const QString& Elementteil) const
{
    if (!UseThemes())
        return Color;
    // With a style the row would choose the style's colour; there is no
    // style system in this program, so the colour passed in stands.
    (void)ColorSwitchElementZeile(Element, Elementteil);
    return Color;
}

TColor ToLayoutBasis::XV7GridFooterpanelColor(bool MitStyles) const
{
    // Without styles the footer is a fixed grey that ignores the configured background.
    if (!MitStyles)
        return 0x808080;
    const TColor hell = oGrafik ? oGrafik->GetColorProzent_gc(layoutHintergrund(), 20)
                                : ToGrafik().GetColorProzent_gc(layoutHintergrund(), 20);
    return ColorSwitch_gc(hell, QStringLiteral("Panel"), QStringLiteral("Hintergrund"));
}

TColor ToLayoutBasis::XV7GridCaptionpanelColor(bool MitStyles) const
{
    // Declared outside the condition so that the reference g stays valid until the method returns,
    // whichever object it refers to.
    ToGrafik ersatz;
    ToGrafik& g = oGrafik ? *oGrafik : ersatz;
    TColor basis = g.GetSchattenHSL(layoutHintergrund(), 0.8f);
    // With themes off the shadow colour just computed is dropped, and the button face colour is
    // the base for everything that follows.
    if (!UseThemes())
        basis = clBtnFace;
    const TColor ergebnis = MitStyles ? ColorSwitch_gc(basis, QStringLiteral("Panel"), QStringLiteral("Hintergrund"))
                                      : basis;
    // The test looks at basis, not at ergebnis. When it answers 0, the adjusted base is returned
    // whatever MitStyles says, and the result of ColorSwitch_gc is not used.
    if (g.GetColorSchwarzWeiss_gc(basis, 2) == 0)
        return g.GetColorProzent_tc(basis, -15);
    return ergebnis;
}

// eFarbNrBereich indexes the arrays without a range check, so callers must pass a valid range
// value.
TColor ToLayoutBasis::eFarbNrFarbe(enumFarbNr eFarbNr, enumFarbNrBereich eFarbNrBereich) const
{
    const ToSetupLayout& lay = *layoutEinstellungen();
    const size_t i = size_t(eFarbNrBereich);
    switch (eFarbNr) {
    case eFarbNrQSO: return lay.ColorQSO[i];
    case eFarbNrKarten: return lay.ColorKarten[i];
    case eFarbNrQSL: return lay.ColorQSL[i];
    case eFarbNrWeitere: return lay.ColorWeitere[i];
    case eFarbNrAllg: {
        static constexpr float kFaktor[3] = {0.9f, 1.0f, 1.2f};
        // The middle range returns the stored colour untouched. The others go through
        // GetSchattenHSL with the factor at their index: 0.9 for index 0, 1.2 for index 2.
        if (eFarbNrBereich == eFarbNrBereichMittel)
            return lay.HintergrundStd_gc;
        ToGrafik ersatz;
        return (oGrafik ? *oGrafik : ersatz).GetSchattenHSL(lay.HintergrundStd_gc, kFaktor[i]);
    }
    default:
        return 0;
    }
}

// Farbschema() is never eFarbschemaKontrastXV5 here, so both return at once.
void ToLayoutBasis::Win10Schalterleiste(QWidget* p, int margin, bool align) const { (void)p; (void)margin; (void)align; }
void ToLayoutBasis::Win10Schalter_(QWidget* p, QWidget* hpForm) const { (void)p; (void)hpForm; }

void ToLayoutBasis::SetTitleBarColors(QWidget* f, bool haupt) const { (void)f; (void)haupt; }

// The four reference parameters are not written, so the caller must fill them before the call.
void ToLayoutBasis::AuswahlGridGetColors(QWidget* f, TColor& fuell, TColor& rahmen, TColor& schrift,
                                         int& rahmenbreite, bool mouseover, bool markiert, bool aktuell) const
{
    // Under the classic scheme the caller's values stand.
    (void)f; (void)fuell; (void)rahmen; (void)schrift; (void)rahmenbreite; (void)mouseover; (void)markiert;
    (void)aktuell;
}

// This method and the three after it have empty bodies, so a null widget is accepted and repeated
// calls change nothing.
void ToLayoutBasis::LayoutSchalterleiste(QWidget* f, QWidget* tp, bool eng) const { (void)f; (void)tp; (void)eng; }
void ToLayoutBasis::SetEditColor(QWidget* tw, bool grau, bool standard) const { (void)tw; (void)grau; (void)standard; }
void ToLayoutBasis::InitThemes(bool colorreset) const { (void)colorreset; }
void ToLayoutBasis::ResetThemes() const {}

} // namespace melvok
