// ToLayoutBasis: popup menus drawn by the program, and the proxy style that
// hands a menu's items to them.
#include "ui/forms/layoutbasis.h"

#include "core/services/statistikentype.h"
#include "ui/forms/hpform.h"
#include "ui/forms/menuestil.h"

#include <QAction>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

#include <array>

namespace melvok {

namespace {

// Supplies the menu colours and shapes even if oGrafik is not set.
ToGrafik& menueGrafik()
{
    static ToGrafik ersatz;
    return oGrafik ? *oGrafik : ersatz;
}

// Converts a measure at factor 1 into screen pixels with the window's width or height factor.
// Without a window the number is used as it is, so 20 stays 20.
int mW(ThpForm* f, int n) { return f ? f->Wert2ScreenX(n, eFontFaktorWidth) : n; }
int mH(ThpForm* f, int n) { return f ? f->Wert2ScreenX(n, eFontFaktorHeight) : n; }

TColor hellMenue(TColor c, float n) { return menueGrafik().GetColorProzent_gc(c, n); }
TColor kontrastMenue(TColor c) { return menueGrafik().GetColorSchwarzWeiss_gc(c, 0); }
TColor captionFarbe() { return oSetups ? oSetups->getLayout()->EingCaptionPanelColor_gc : 0; }

// The menu font: the layout font at the window's size. The symbol font
// behind it shows the arrows the layout font may lack.
void menueSchrift(TGrafikCanvas& c, ThpForm* f)
{
    const QString name = oSetups ? oSetups->GetFontName() : QStringLiteral("Arial");
    c.font.setFamilies({name, QStringLiteral("DejaVu Sans")});
    // The size follows the window, or the setup without a window, and is kept at 1 or more because
    // QFont rejects smaller point sizes.
    c.font.setPointSize(std::max(f ? f->RemFontX(1.0, nullptr) : (oSetups ? oSetups->GetFontsize() : 9), 1));
    // The canvas may carry a bold font from earlier drawing, which would make the measured width
    // differ from the drawn one.
    c.font.setWeight(QFont::Normal);
}

// Measures against the painter's device, so that its resolution enters into the text width.
QFontMetrics metrik(TGrafikCanvas& c) { return QFontMetrics(c.font, c.painter().device()); }
int textBreite(TGrafikCanvas& c, const QString& s) { return metrik(c).horizontalAdvance(s); }
int textHoehe(TGrafikCanvas& c, const QString& s)
{
    (void)s; // the line height of the font, as the canvas measures text
    return metrik(c).height();
}

// "Datum" with its upward arrow, "Datum Esc" with its downward one.
QString datumPfeile(const QString& text)
{
    // The whole caption has to match in the current language. "Datum Esc" loses its "Esc" and
    // becomes the word with the downward arrow; other text is returned unchanged.
    if (text == UebersetzeText(QStringLiteral("Datum")))
        return UebersetzeText(QStringLiteral("Datum")) + QLatin1Char(' ') + QChar(0x25B3);
    if (text == UebersetzeText(QStringLiteral("Datum Esc")))
        return UebersetzeText(QStringLiteral("Datum")) + QLatin1Char(' ') + QChar(0x25BD);
    return text;
}

// True only if the first ">" is also the last character: "Export>" qualifies, while "a>b>" and an
// empty caption do not.
bool endetMitUntermenue(const QString& caption)
{
    const int i = caption.indexOf(QLatin1Char('>'));
    return i >= 0 && i == caption.size() - 1;
}

// The caption forms of the QSL status entries: QSLr = " X ".
QString qslForm(QChar art, QChar zeichen)
{
    return QStringLiteral("QSL") + art + QStringLiteral(" = \" ") + zeichen + QStringLiteral(" \"");
}

} // namespace

// A separator is reported as "-", which the measuring and drawing routines test for. An entry
// whose text is "-" is therefore treated like a separator.
QString menueCaption(const QAction* a)
{
    if (!a)
        return {};
    return a->isSeparator() ? QStringLiteral("-") : a->text();
}

// --- Picture table --------------------------------------------------------------------

int ToLayoutBasis::MenueBildNummer(const QString& caption)
{
    struct Zeile {
        int nummer;
        // Room for seven captions, which row 12 uses up. Unused places are null pointers, hence
        // the check in the loop. A row with more captions needs a larger array here.
        std::array<const char*, 7> texte;
    };
    // The number is the index of the picture in ImageListMenuek, as ZeichneMenueBild uses it. The
    // array size must follow when rows are added.
    static const std::array<Zeile, 46> kTabelle{{
        {0, {"Neu", "Neu erstellen"}},
        {1, {"Ändern", "Ändern / Bearbeiten", "Keplerdaten"}},
        {2, {"Löschen", "Abmelden"}},
        {3, {"erweiterte Suche"}},
        {4, {"Drucken"}},
        {5, {"Übernehmen"}},
        {6, {"DXCC-Statistik", "DXCC-Award"}},
        {7, {"Hilfe"}},
        {8, {"Abbrechen"}},
        {9, {"Tabelle", "Statistik"}},
        {10, {"HTML"}},
        {11, {"Export", "Bild exportieren"}},
        {12, {"Liste", "Zoom", "Eklipsen", "Überflüge", "Bahninfos", "nur Logbuch", "Eintrag aus Liste holen"}},
        {13, {"Einstellungen", "Fenster \"Optionen\" öffnen", "Spalten"}},
        {14, {"Auswertung starten"}},
        {15, {"Schließen"}},
        {16, {"Zurück", "zurück"}},
        {17, {"Import", "Import Keplerdaten"}},
        {18, {"Auswahl", "Eingang"}},
        {19, {"Sat.Karte", "SAT"}},
        {20, {"Label"}},
        {21, {"Karte"}},
        {22, {"Aktion für alle Einträge"}},
        {23, {"Runde"}},
        {24, {"DXCluster"}},
        {25, {"Ausschneiden"}},
        {26, {"Kopieren"}},
        {27, {"Einfügen"}},
        {28, {"Eingabefeld deaktivieren"}},
        {29, {"Eintrag für nächste QSO behalten"}},
        {30, {"Tabulatorreihenfolge"}},
        {31, {"Feld tauschen"}},
        {32, {"Rückgängig"}},
        {33, {"QSO-Zusatzfenster"}},
        {34, {"QuickCheck"}},
        {35, {"Kalender"}},
        {36, {"Webbrowser", "Webbrowser 1", "Webbrowser 2"}},
        {37, {"WM-Webbrowser"}},
        {38, {"1.Zusatzfenster rechts"}},
        {39, {"2.Zusatzfenster rechts"}},
        {40, {"1.Zusatzfenster unten"}},
        {41, {"2.Zusatzfenster unten"}},
        {42, {"3.Zusatzfenster unten"}},
        {43, {"DN-Log drucken"}},
        {44, {"Kopieren für Email", "Email senden", "E-Mail senden"}},
        {45, {"Suche"}},
    }};
    // Stays -1 when no caption matches, which ZeichneMenueBild takes as the sign to try the QSL
    // entries.
    int nummer = -1;
    for (const Zeile& z : kTabelle) {
        // Each text is translated at the moment of comparison, so the match follows the language
        // in use. The search does not stop at a hit: should two rows translate to the same word,
        // the later row wins.
        for (const char* t : z.texte)
            if (t && caption == UebersetzeText(QString::fromUtf8(t)))
                nummer = z.nummer;
        // "EM2008" is compared as it stands.
        if (z.nummer == 37 && caption == QLatin1String("EM2008"))
            nummer = 37;
    }
    return nummer;
}

// --- Measuring ------------------------------------------------------------------------

void ToLayoutBasis::GlobPopupMeasureItem(const QAction* sender, TGrafikCanvas& acanvas, std::int32_t& Width,
                                         std::int32_t& Height, ThpForm* f)
{
    // Must come first, since the text width and height below are measured with the canvas font.
    menueSchrift(acanvas, f);
    const QString caption = menueCaption(sender);
    // At factor 1 a text of 90 pixels gives 20 + 90 + 40 = 150. A text of 50 gives 110, which the
    // minimum below raises to 120.
    Width = mW(f, 20) + textBreite(acanvas, caption) + mW(f, 40);
    // The height comes from the font's line height and not from the caption, so entries have equal
    // rows: a line height of 20 gives 26. Separators get their own small height next.
    Height = RoundGerade(1.3 * textHoehe(acanvas, QStringLiteral("X")));
    if (caption == QLatin1String("-"))
        Height = mH(f, 5);
    if (Width < mW(f, 120))
        Width = mW(f, 120);
}

// The plain variant has neither a minimum width nor a special height for separators. Its items
// carry no picture column, so 20 on top of the text width is enough.
void ToLayoutBasis::GlobPopupMeasureItemallg(const QAction* sender, TGrafikCanvas& acanvas, std::int32_t& Width,
                                             std::int32_t& Height, ThpForm* f)
{
    menueSchrift(acanvas, f);
    Width = mW(f, 20) + textBreite(acanvas, menueCaption(sender));
    Height = RoundGerade(1.3 * textHoehe(acanvas, QStringLiteral("X")));
}

// --- Drawing --------------------------------------------------------------------------

void ToLayoutBasis::GlobPopupDrawItem(const QAction* sender, TGrafikCanvas& acanvas, const QRect& arect,
                                      bool Selected, ThpForm* f)
{
    if (!sender)
        return;
    ToGrafik& g = menueGrafik();
    // The raw caption is kept beside the cleaned text, because the separator and arrow tests
    // further down need it unchanged.
    const QString roh = menueCaption(sender);
    QString text = roh;
    bool ueberschrift = false;
    // The mark may stand anywhere in the caption; it and what precedes it are dropped. "<h>Titel"
    // is drawn as "Titel" and treated as a heading.
    if (const int i = roh.indexOf(QLatin1String("<h>")); i >= 0) {
        text = roh.mid(i + 3);
        ueberschrift = true;
    }
    // The trailing ">" is a marker and not part of the text. It is removed before the date
    // comparison, which needs the whole caption to match.
    if (endetMitUntermenue(text))
        text.chop(1);
    text = datumPfeile(text);

    const TColor normal = ColorSwitch_gc(hellMenue(ListeMarkierfarbe, 70), QStringLiteral("Menu"),
                                         QStringLiteral("ItemNormal"));
    acanvas.brushClear = false;
    acanvas.brushColor = normal;
    // Selection takes precedence over a check mark. A heading does not get the selection fill and
    // falls through to the check test.
    if (Selected && !ueberschrift)
        acanvas.brushColor = ColorSwitch_gc(hellMenue(captionFarbe(), 30), QStringLiteral("Menu"),
                                            QStringLiteral("ItemHighlight"));
    else if (sender->isChecked())
        acanvas.brushColor = ColorSwitch_gc(hellMenue(captionFarbe(), 50), QStringLiteral("Menu"),
                                            QStringLiteral("ItemHighlight"));
    // Derived from the fill just chosen, so it has to follow the colour choice above.
    acanvas.fontColor = kontrastMenue(acanvas.brushColor);
    // Comes after the other states and overrides them: a disabled entry goes back to the normal
    // fill even when selected, though it still gets the selection frame below.
    if (!sender->isEnabled()) {
        acanvas.fontColor = ueberschrift ? ColorSwitch_gc(clHighlight, QStringLiteral("All"), QStringLiteral("clHighlight"))
                                         : ColorSwitch_gc(0x808080, QStringLiteral("Menu"),
                                                          QStringLiteral("ItemDisabledText"));
        acanvas.brushColor = normal;
    }
    // The right and bottom values lie one past the last pixel. QRect built from two points
    // includes both, hence the - 1: x = 0 and width 120 give r = 120 and a last column of 119.
    const int l = arect.x(), t = arect.y(), r = arect.x() + arect.width(), b = arect.y() + arect.height();
    acanvas.FillRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
    if (Selected) {
        acanvas.penClear = false;
        acanvas.penColor = ColorSwitch_gc(hellMenue(captionFarbe(), -20), QStringLiteral("Menu"),
                                          QStringLiteral("ItemHighlight"));
        acanvas.Rectangle(l, t, r, b);
    }
    if (!UseThemes()) {
        // Plain rows get a strip from 3 to 15 in another shade. Selected and checked rows keep one
        // continuous fill. The brush colour is put back afterwards for the drawing that follows.
        if (!Selected && !sender->isChecked()) {
            const TColor pinsel = acanvas.brushColor;
            acanvas.brushColor = hellMenue(ListeMarkierfarbe, 20);
            acanvas.FillRect(QRect(QPoint(l + mW(f, 3), t), QPoint(l + mW(f, 15) - 1, b - 1)));
            acanvas.brushColor = pinsel;
        }
        ZeichneMenueBild(sender, arect, f, &acanvas);
    }
    // The inner area begins 42 to the right of the edge at factor 1, clear of the picture drawn at
    // 20.
    const int il = l + mW(f, 2) + mW(f, 40), ib = b - mH(f, 1), ir = r - mW(f, 1), it = t + mH(f, 1);
    // A separator ends here with its line. In a row 5 high at t = 0 the inner area runs from 1 to
    // 4, so the line lies at 1 + 3 / 2 = 2.
    if (roh == QLatin1String("-")) {
        const int y = it + (ib - it) / 2;
        g.Line_gc(acanvas, il, y, ir, y, 0xC0C0C0);
        return;
    }
    menueSchrift(acanvas, f);
    const QRect innen(QPoint(il, it), QPoint(ir - 1, ib - 1));
    // Centres the line height of the font and not the single caption, so texts sit alike in each
    // row. In a row 26 high with a line height of 20, y is 1 + (24 - 20) / 2 = 3.
    const int y = it + ((ib - it) - textHoehe(acanvas, QStringLiteral("X"))) / 2;
    acanvas.TextRect(innen, il + mW(f, 3), y, text);
    // Tests the raw caption, as the marker was cut from the text. In a caption beginning with
    // "<h>" the first ">" belongs to that mark, so a heading gets no arrow.
    if (endetMitUntermenue(roh)) {
        const QFont alt = acanvas.font;
        acanvas.font.setFamilies({QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
        const bool klar = acanvas.brushClear;
        // A clear brush keeps the arrow from painting a background box. Brush state and font are
        // both restored afterwards.
        acanvas.brushClear = true;
        acanvas.TextOut(ir - mW(f, 20), y, QString(QChar(0x25BA)));
        acanvas.brushClear = klar;
        acanvas.font = alt;
    }
}

void ToLayoutBasis::GlobPopupDrawItemallg(const QAction* sender, TGrafikCanvas& acanvas, const QRect& arect,
                                          bool Selected, ThpForm* f, bool DatumZeichen)
{
    if (!sender)
        return;
    acanvas.brushClear = false;
    acanvas.brushColor = ColorSwitch_gc(clWhite, QStringLiteral("Menu"), QStringLiteral("ItemNormal"));
    acanvas.fontColor = ColorSwitch_gc(clBlack, QStringLiteral("Menu"), QStringLiteral("ItemNormalText"));
    // The states form a chain here: disabled goes before selected and selected before checked. A
    // disabled entry keeps the normal fill set above.
    if (!sender->isEnabled()) {
        acanvas.fontColor = ColorSwitch_gc(0x808080, QStringLiteral("Menu"), QStringLiteral("ItemDisabledText"));
    } else if (Selected) {
        acanvas.fontColor = ColorSwitch_gc(kontrastMenue(captionFarbe()), QStringLiteral("Menu"),
                                           QStringLiteral("ItemHighlightText"));
        acanvas.brushColor = ColorSwitch_gc(hellMenue(captionFarbe(), 30), QStringLiteral("Menu"),
                                            QStringLiteral("ItemHighlight"));
    } else if (sender->isChecked()) {
        acanvas.brushColor = ColorSwitch_gc(hellMenue(captionFarbe(), 50), QStringLiteral("Menu"),
                                            QStringLiteral("ItemHighlight"));
        acanvas.fontColor = ColorSwitch_gc(kontrastMenue(acanvas.brushColor), QStringLiteral("Menu"),
                                           QStringLiteral("ItemHighlightText"));
    }
    int l = arect.x(), t = arect.y(), r = arect.x() + arect.width(), b = arect.y() + arect.height();
    acanvas.FillRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
    if (Selected) {
        acanvas.penClear = false;
        acanvas.penColor = ColorSwitch_gc(hellMenue(captionFarbe(), -20), QStringLiteral("Menu"),
                                          QStringLiteral("ItemHighlight"));
        acanvas.Rectangle(l, t, r, b);
    }
    // Here the strip is white, while GlobPopupDrawItem takes it from ListeMarkierfarbe.
    if (!UseThemes() && !Selected && !sender->isChecked()) {
        const TColor pinsel = acanvas.brushColor;
        acanvas.brushColor = clWhite;
        acanvas.FillRect(QRect(QPoint(l + mW(f, 3), t), QPoint(l + mW(f, 15) - 1, b - 1)));
        acanvas.brushColor = pinsel;
    }
    // The bounds are narrowed only after fill and frame are drawn, since those cover the full row
    // and the text must stay inside the frame.
    b -= mH(f, 1);
    r -= mW(f, 1);
    t += mH(f, 1);
    QString text = menueCaption(sender);
    // The arrows replace the date captions on request only. Heading marks and a trailing ">" are
    // not interpreted in this variant.
    if (DatumZeichen)
        text = datumPfeile(text);
    menueSchrift(acanvas, f);
    acanvas.TextRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)), l + mW(f, 3), t + mH(f, 3), text);
}

void ToLayoutBasis::ZeichneMenueBild(const QAction* item, const QRect& rect, ThpForm* f, TGrafikCanvas* canvas)
{
    TFormBildressourcen* store = TBildressourcenFkt::Allg();
    if (!store || !item || !canvas)
        return; // without a canvas (only a styled look asks so) nothing is drawn
    const QString caption = menueCaption(item);
    const int l = rect.x(), t = rect.y();
    const int nummer = MenueBildNummer(caption);
    // The table goes first: a caption found there is finished here, even if its picture is
    // missing, and does not reach the QSL boxes.
    if (nummer >= 0) {
        QPixmap bild = store->ImageListMenuek.Bild(nummer);
        if (bild.isNull())
            return;
        QPainter& p = canvas->painter();
        // Saving and restoring the painter confines the reduced opacity of a disabled entry to its
        // picture; the text drawn later is not faded.
        p.save();
        if (!item->isEnabled())
            p.setOpacity(0.4);
        p.drawPixmap(QPoint(l + mW(f, 20), t + mH(f, 2)), bild);
        p.restore();
        return;
    }
    if (!caption.startsWith(QLatin1String("QSL")) || !oSetups)
        return;
    ToGrafik& g = menueGrafik();
    const ToSetupQSL& qsl = *oSetups->getQSL();
    TColor stift, pinsel, schrift;
    // The three canvas colours are read here and put back at the end, because GlobPopupDrawItem
    // goes on to draw the text with them.
    g.GetColors_gc(*canvas, stift, pinsel, schrift);
    // At factor 1 the outer box runs from 20 to 35 and from 2 to 17, so it is 15 on a side. The
    // inner one is 7 on a side and lies 4 inside each edge.
    const int x1 = l + mW(f, 20), y1 = t + mH(f, 2), x2 = l + mW(f, 35), y2 = t + mH(f, 17);
    const int ix1 = l + mW(f, 24), iy1 = t + mH(f, 6), ix2 = l + mW(f, 31), iy2 = t + mH(f, 13);
    const QChar N(QLatin1Char('N'));
    // The five status places are compared in turn, each with its own colour. The loop does not
    // stop at a match, so if two places share a letter, the later one is drawn over the earlier.
    for (size_t i = 0; i < 5; ++i) {
        const TColor farbe = qsl.QSLfarbe_gc[i];
        if (caption == qslForm(QLatin1Char('r'), qsl.QSLbestaetigt[i]))
            g.Rectangle_gc(*canvas, x1, y1, x2, y2, clBlack, farbe, true, true);
        if (caption == qslForm(QLatin1Char('r'), N))
            g.Rectangle_gc(*canvas, x1, y1, x2, y2, clBlack, 0, true, false);
        if (caption == qslForm(QLatin1Char('s'), qsl.QSLversenden[i]))
            g.Rectangle_gc(*canvas, x1, y1, x2, y2, farbe, 0, true, false);
        // This form uses two boxes: an outer one in black and a core in the status colour. The
        // form with N below does the same with a grey core.
        if (caption == qslForm(QLatin1Char('s'), qsl.QSLgesendet[i])) {
            g.Rectangle_gc(*canvas, x1, y1, x2, y2, clBlack, 0, true, false);
            g.Rectangle_gc(*canvas, ix1, iy1, ix2, iy2, farbe, farbe, true, true);
        }
        if (caption == qslForm(QLatin1Char('s'), N)) {
            g.Rectangle_gc(*canvas, x1, y1, x2, y2, clBlack, 0, true, false);
            g.Rectangle_gc(*canvas, ix1, iy1, ix2, iy2, 0x808080, 0x808080, true, true);
        }
    }
    g.SetColors_gc(*canvas, stift, pinsel, schrift);
}

// --- The proxy style --------------------------------------------------------------------

namespace {

// The menu item an option stands for: by its place when drawn, by its
// text when measured (equal texts measure alike).
const QAction* eintragZu(const QStyleOptionMenuItem* mo, const QWidget* w, bool nachOrt)
{
    // For a widget that is not a QMenu the result is null, and the callers then fall back to other
    // ways of measuring or drawing.
    const auto* menu = qobject_cast<const QMenu*>(w);
    if (!menu)
        return nullptr;
    for (QAction* a : menu->actions()) {
        // Hidden entries take up no place in the menu and must not be matched, not even by an
        // equal text.
        if (!a->isVisible())
            continue;
        if (nachOrt) {
            if (menu->actionGeometry(a) == mo->rect)
                return a;
        } else if (mo->menuItemType == QStyleOptionMenuItem::Separator ? a->isSeparator()
                                                                     : (!a->isSeparator() && a->text() == mo->text)) {
            return a;
        }
    }
    return nullptr;
}

} // namespace

// Fusion is the base for what the two overrides below do not handle. QProxyStyle takes ownership
// of the style passed to it.
TMenueStil::TMenueStil(ThpForm* f, bool allg, bool DatumZeichen)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_form(f), m_allg(allg), m_datum(DatumZeichen)
{
}

int TMenueStil::pixelMetric(PixelMetric m, const QStyleOption* opt, const QWidget* w) const
{
    // The items reach the menu's frame: the routines draw all of them.
    if (m == PM_MenuHMargin || m == PM_MenuVMargin)
        return 0;
    return QProxyStyle::pixelMetric(m, opt, w);
}

QSize TMenueStil::sizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& size,
                                   const QWidget* w) const
{
    const auto* mo = qstyleoption_cast<const QStyleOptionMenuItem*>(opt);
    // Other contents, and menu items while ToLayout is not set, are left to the base style.
    if (ct != CT_MenuItem || !mo || !ToLayout)
        return QProxyStyle::sizeFromContents(ct, opt, size, w);
    const QAction* a = eintragZu(mo, w, false);
    // Used when no entry of the menu fits the option. It carries the option's text and separator
    // state, so the measuring routines still get the right caption.
    QAction ersatz(mo->text);
    ersatz.setSeparator(mo->menuItemType == QStyleOptionMenuItem::Separator);
    // The canvas needs a painter and the painter a device. One pixel is enough, as nothing is
    // drawn. The image is declared first so that it outlives the painter.
    QImage bild(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&bild);
    TGrafikCanvas canvas(p);
    std::int32_t breite = 0, hoehe = 0;
    // The choice by m_allg must agree with the one in drawControl; otherwise rows would be
    // measured for one layout and drawn in the other.
    if (m_allg)
        ToLayout->GlobPopupMeasureItemallg(a ? a : &ersatz, canvas, breite, hoehe, m_form);
    else
        ToLayout->GlobPopupMeasureItem(a ? a : &ersatz, canvas, breite, hoehe, m_form);
    return QSize(breite, hoehe);
}

void TMenueStil::drawControl(ControlElement el, const QStyleOption* opt, QPainter* p, const QWidget* w) const
{
    const auto* mo = qstyleoption_cast<const QStyleOptionMenuItem*>(opt);
    const QAction* a = (el == CE_MenuItem && mo && ToLayout) ? eintragZu(mo, w, true) : nullptr;
    // Elements other than a found menu item, such as the menu's empty area, go to the base style.
    if (!a) {
        QProxyStyle::drawControl(el, opt, p, w);
        return;
    }
    // The drawing routines change pen, brush and font, so the caller's painter is put back to its
    // state afterwards.
    p->save();
    TGrafikCanvas canvas(*p);
    const bool selected = opt->state & State_Selected;
    if (m_allg)
        ToLayout->GlobPopupDrawItemallg(a, canvas, mo->rect, selected, m_form, m_datum);
    else
        ToLayout->GlobPopupDrawItem(a, canvas, mo->rect, selected, m_form);
    p->restore();
}

void setzeMenueZeichnung(QMenu* m, ThpForm* f, bool allg, bool DatumZeichen)
{
    if (!m)
        return;
    auto* stil = new TMenueStil(f, allg, DatumZeichen);
    // setStyle does not take ownership. As a child of the menu the style is deleted together with
    // it.
    stil->setParent(m);
    m->setStyle(stil);
    // Submenus are reached through their entries as they exist at this moment. A submenu added
    // later needs a call of its own.
    for (QAction* a : m->actions())
        if (a->menu())
            setzeMenueZeichnung(a->menu(), f, allg, DatumZeichen);
}

} // namespace melvok
