// ToLayoutBasis: the frame pass, the font and size pass and the walks over a
// window's components.
#include "ui/forms/layoutbasis.h"

#include "core/services/programmfkt.h"
#include "services/screen/screenoop.h"
#include "ui/forms/controls.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/hpform.h"
#include "ui/forms/vcldocklayout.h"
#include "ui/forms/winskal.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>

namespace melvok {

namespace {

const ToSetupLayout& layoutWerte()
{
    static const ToSetupLayout leer;
    return oSetups ? *oSetups->getLayout() : leer;
}

// The fall-back is the same "Arial" that FormLayout and FormXv4 look for when they swap families,
// so without a setup the swap leaves the family as it is.
QString layoutSchriftName() { return oSetups ? oSetups->GetFontName() : QStringLiteral("Arial"); }

ToGrafik& grafik()
{
    static ToGrafik ersatz;
    return oGrafik ? *oGrafik : ersatz;
}

TPanel* alsPanel(QObject* o) { return dynamic_cast<TPanel*>(o); }

// The string grid's default row height: the text height of "X" times this.
constexpr double kZeilenhoeheFaktor = 1.2;
// The limit is strict: a width factor of exactly 1.2 leaves the margin alone.
constexpr double kButtonMarginSchwelle = 1.2;
// Taken off the desktop width and height to get the largest size FormXv4 leaves a sizeable window:
// a desktop of 1920 x 1080 allows 1870 x 1030.
constexpr int kDesktopRand = 50;

// Controls whose own font the pass scales.
bool hatSkalierbareSchrift(QWidget* w)
{
    // A QTableWidget is a table view, not a QListView, so this test does not pick up grids. Their
    // row height follows from their font in stringGridZeilen.
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w)
           || qobject_cast<QGroupBox*>(w) || qobject_cast<QListView*>(w) || qobject_cast<QComboBox*>(w)
           || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) || alsPanel(w)
           || dynamic_cast<ICheckListBox*>(w);
}

// Controls whose "Arial" takes the user-interface font.
bool nimmtUISchrift(QWidget* w)
{
    // Combo boxes and the two text editors are in hatSkalierbareSchrift but not here: FormXv4
    // scales their size, yet its swap of "Arial" and of the bold face passes them by.
    return qobject_cast<QLabel*>(w) || qobject_cast<QRadioButton*>(w) || qobject_cast<QLineEdit*>(w)
           || qobject_cast<QGroupBox*>(w) || qobject_cast<QListView*>(w) || dynamic_cast<ICheckListBox*>(w)
           || alsPanel(w) || qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)
           || qobject_cast<QCheckBox*>(w);
}

// Position and size are scaled separately, so the gaps between controls grow with the controls.
// With b = 1.5 and h = 1.25, left 10, top 20, width 100 and height 24 become 15, 25, 150 and 30.
QRect mal(const QRect& g, double b, double h)
{
    return QRect(RoundGerade(g.left() * b), RoundGerade(g.top() * h), RoundGerade(g.width() * b),
                 RoundGerade(g.height() * h));
}

// Column widths are multiplied, so a repeated call with spalten set widens them again. The row
// height is worked out afresh from the font and can be set as often as needed.
void stringGridZeilen(QTableWidget* grid, double b, bool spalten)
{
    if (spalten)
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->setColumnWidth(c, RoundGerade(grid->columnWidth(c) * b));
    const QFontMetrics fm(grid->font());
    // A font height of 15 gives rows of 18 pixels. The grid must have its final font before this
    // is called.
    grid->verticalHeader()->setDefaultSectionSize(RoundGerade(fm.height() * kZeilenhoeheFaktor));
}

// The margin is replaced, not multiplied: a 12 point font gives (12 - 9) * 3 = 9. It depends on
// the font size, so callers scale fonts first. A margin of 0 or less is left as it is.
void buttonMargin(QWidget* w, double b)
{
    if (auto* btn = dynamic_cast<IhpBitBtn*>(w))
        if (btn->Margin() > 0 && b > kButtonMarginSchwelle)
            btn->SetMargin((w->font().pointSize() - 9) * 3);
}

} // namespace

// --- styleweg ------------------------------------------------------------------------

void ToLayoutBasis::styleweg(QObject* t)
{
    if (!t)
        return;
    if (TPanel* p = alsPanel(t))
        p->ParentBackground = false;
    // Menus: Qt has no automatic accelerators, and with no style owning
    // the colours they stay owner-drawn; nothing to change.
    if (auto* f = qobject_cast<ThpForm*>(t)) {
        // A null entry returns at the check above. A window among the components would get the
        // whole treatment of its own, since the call recurses through the same function.
        for (const auto& c : f->components())
            styleweg(c.data());
        AnpassungPixelsPerInch(f, true);
        // Goes through the child widgets rather than the component list, so it also reaches speed
        // buttons nested in panels.
        KorrekturSpeedButtons(f);
    }
}

// The font comes back unchanged. Callers hand in a copy of a control's font, so a change made here
// would show only where the caller writes that copy back, as SetColorHintPanel does.
void ToLayoutBasis::CheckStyleKontrast(QFont& font, bool Listen) const
{
    (void)font; (void)Listen;
}

// --- DPI walk ---------------------------------------------------------------------------

void ToLayoutBasis::changefontdpi(QWidget* c, QFont& font, int neufontsize, int neufontheight) const
{
    // The font's PPI is the PPI of the screen its control paints on: they
    // agree, so the font keeps its state.
    (void)c; (void)font; (void)neufontsize; (void)neufontheight;
}

// Recursive walk over the child widgets. The trace lines are written for the outermost call alone,
// because the recursion passes einstieg as false.
void ToLayoutBasis::AnpassungPixelsPerInch(QWidget* w, bool einstieg) const
{
    if (!w)
        return;
    if (einstieg)
        programmTrace(QStringLiteral("ToLayoutBasis.AnpassungPixelsPerInch in ") + w->objectName(), 1);
    // Children that are windows themselves are left out, which keeps the walk inside one window.
    for (QObject* o : w->children())
        if (auto* kind = qobject_cast<QWidget*>(o); kind && !kind->isWindow())
            AnpassungPixelsPerInch(kind, false);
    if (einstieg)
        programmTrace(QStringLiteral("ToLayoutBasis.AnpassungPixelsPerInch out ") + w->objectName(), 2);
}

// --- Frame pass -----------------------------------------------------------------------------

bool ToLayoutBasis::FormLayout(ThpForm* f, bool mitscaleall, bool mitpanelbuttonsxv4)
{
    (void)mitpanelbuttonsxv4; // the taller bar belongs to a style no window here carries
    programmTrace(QStringLiteral("ToLayoutBasis.FormLayout in"), 1);
    // Runs before the colours are set, so a panel has its ParentBackground flag cleared by the
    // time it gets its colour below.
    styleweg(f);

    const ToSetupLayout& lay = layoutWerte();
    const QString schrift = layoutSchriftName();
    setzeFarbe(f, lay.HGColorEingFenster_gc);
    setzeSchriftName(f, schrift);
    QFont fFont = f->font();
    CheckStyleKontrast(fFont, false);
    if (UseThemes())
        setzeFarbe(f, ColorSwitch_gc(farbe(f), QStringLiteral("Panel"), QStringLiteral("Hintergrund")));
    setzeSchriftfarbe(f, grafik().GetColorSchwarzWeiss_gc(lay.HGColorEingFenster_gc, 0));

    // Only the literal family "Arial" counts as "take the layout font". A control with another
    // family keeps it, and an empty layout font name changes nothing.
    auto arialErsetzen = [&](QWidget* w) {
        if (w->font().family() == QLatin1String("Arial") && !schrift.isEmpty())
            setzeSchriftName(w, schrift);
        QFont fnt = w->font();
        CheckStyleKontrast(fnt, false);
    };

    for (const auto& c : f->components()) {
        QWidget* w = c.data();
        if (!w)
            continue;
        const QString name = w->objectName();
        // The name tests that follow are independent, not a chain. A panel with tag 10010 that is
        // also named panelCaption2 first takes the panel colour and then the one set for
        // panelCaption2.
        if (TPanel* p = alsPanel(w)) {
            arialErsetzen(p);
            if (name == QLatin1String("panelAllgemein") || tag(p) == 10010) {
                setzeFarbe(p, lay.EingPanelColor_gc);
                if (!UseThemes()) {
                    setzeSchriftfarbe(p, lay.EingSchriftColor_gc);
                    setzeEigeneSchrift(p, p->font());
                }
                // The window remembers the last panel that matches in component order. The caption
                // and bottom elements below are recorded the same way.
                f->Form_ClientElement = p;
                p->update();
            }
            if (name == QLatin1String("panelCaption2")) {
                const TColor neu = grafik().GetColorProzent_gc(lay.EingPanelColor_gc, -10);
                setzeFarbe(p, neu);
                // The text colour is derived from the new caption colour, not from
                // EingPanelColor_gc, so that it suits the surface it stands on.
                setzeSchriftfarbe(p, grafik().GetColorSchwarzWeiss_gc(neu, 0));
                p->update();
            }
            if (name == QLatin1String("panelCaptions"))
                setzeFarbe(p, lay.EingPanelColor_gc);
            if (name == QLatin1String("panelCaption1")) {
                setzeFarbe(p, lay.EingCaptionPanelColor_gc);
                f->Form_CaptionElement = p;
            }
            // The two button bars are matched without regard to case, while the panel names above
            // must match exactly.
            const QString klein = name.toLower();
            if (klein == QLatin1String("panelbuttonsxv3"))
                p->setVisible(false);
            if (klein == QLatin1String("panelbuttonsxv4")) {
                setAlign(p, alBottom);
                p->setVisible(true);
                setzeEigeneSchrift(p, p->font());
                f->Form_BottomElement = p;
            }
        }
        if (auto* l = qobject_cast<QLabel*>(w)) {
            arialErsetzen(l);
            // The contrast is taken against EingCaptionPanelColor_gc, the colour that
            // panelCaption1 receives above.
            if (name == QLatin1String("lCaption1"))
                setzeSchriftfarbe(l, grafik().GetColorSchwarzWeiss_gc(lay.EingCaptionPanelColor_gc, 0));
        }
        if (auto* sap = dynamic_cast<ISAPBtn*>(w))
            sap->setSapcolor(lay.SchalterColor_gc);
        // The default button goes to tab position 0, ahead of the other controls.
        if (auto* b = qobject_cast<QPushButton*>(w); b && b->isDefault())
            setzeTabOrder(b, 0);
    }

    // Comes last because it measures and grows what was set up above. Its result, the answer of
    // ScaleForm or false, is also the result of this pass.
    const bool ergebnis = FormXv4(f, true, mitscaleall, nullptr);
    programmTrace(QStringLiteral("ToLayoutBasis.FormLayout out"), 2);
    return ergebnis;
}

// --- Font and size pass ------------------------------------------------------------------

bool ToLayoutBasis::FormXv4(ThpForm* f, bool autosize, bool mitscaleall, QWidget* testobject)
{
    programmTrace(QStringLiteral("ToLayoutBasis.FormXv4 in (") + f->objectName() + QLatin1Char(')'), 1);

    // The size is set before BerechneFontFaktor runs, and the three factors are read after it.
    // Changing this order would work with factors from an earlier state.
    setzeSchriftGroesse(f, oSetups ? oSetups->GetFontsize() : 9);
    const bool geaendert = f->BerechneFontFaktor(false);
    const double F = f->Form_SkalFaktorFontFont;
    const double H = f->Form_SkalFaktorFontHeight;
    const double W = f->Form_SkalFaktorFontWidth;
    const QString schrift = layoutSchriftName();
    setzeSchriftName(f, schrift);

    // The font factor stays on the window once computed, so a second run
    // would grow the window again: growth applies once per window.
    const bool wachsen = geaendert && !f->Form_xv4gewachsen;

    // Fonts are scaled in a loop of their own before the geometry loop, because button margins and
    // grid row heights there are computed from the finished fonts.
    if (autosize && wachsen)
        for (const auto& c : f->components()) {
            QWidget* w = c.data();
            if (!w)
                continue;
            // Controls that use their parent's font already follow the size set on the window, so
            // scaling them too would count the factor twice. With F = 1.5 an own font of 8 points
            // becomes 12.
            if (hatSkalierbareSchrift(w) && !parentFont(w))
                setzeSchriftGroesse(w, RoundGerade(w->font().pointSize() * F));
            if (auto* clb = dynamic_cast<ICheckListBox*>(w))
                clb->SetItemHeight(RoundGerade(clb->ItemHeight() * H));
        }

    if (autosize) {
        if (wachsen)
            f->resize(RoundGerade(f->width() * W), RoundGerade(f->height() * H));
        // The swap of "Arial" and the change from bold to semibold take place only if oScreenSS
        // recognises the layout font as a user-interface font.
        const bool uiSchrift = oScreenSS && oScreenSS->IstFontUI(schrift);
        for (const auto& c : f->components()) {
            QWidget* w = c.data();
            if (!w)
                continue;
            if (uiSchrift && nimmtUISchrift(w)) {
                if (w->font().family() == QLatin1String("Arial"))
                    setzeSchriftName(w, schrift);
                QFont fnt = w->font();
                // Bold combined with italic, underline or strike-out keeps its look. Qt reports a
                // semibold font as bold too, so a later run comes through here again and sets the
                // same result.
                if (fnt.bold() && !fnt.italic() && !fnt.underline() && !fnt.strikeOut()) {
                    // Bold becomes the semibold face: its name, at semibold weight.
                    fnt.setBold(false);
                    fnt.setWeight(QFont::DemiBold);
                    const QString halbfett = oSetups ? oSetups->GetFontNameSemiBold() : QString();
                    // Without a semibold family name the control keeps its family and changes its
                    // weight alone.
                    if (!halbfett.isEmpty())
                        fnt.setFamilies({halbfett});
                    setzeEigeneSchrift(w, fnt);
                }
            }
            if (wachsen) {
                w->setGeometry(mal(w->geometry(), W, H));
                // Called after setGeometry so that it sees the scaled geometry, not the old one.
                ankerNeuMerken(w);
            }
            // Runs even when the window does not grow. That is harmless to repeat, as the margin
            // is computed from the font and not from its previous value.
            buttonMargin(w, W);
            // Separator lines stay one pixel high. The scaling above would otherwise turn a height
            // of 1 into 2 at H = 2.
            if (dynamic_cast<ISAPLinie*>(w))
                w->resize(w->width(), 1);
            if (auto* grid = qobject_cast<QTableWidget*>(w))
                stringGridZeilen(grid, W, wachsen);
        }
        // Set after the loop, so the next run finds wachsen false and leaves window size, control
        // geometry, fonts and column widths as they are.
        if (wachsen)
            f->Form_xv4gewachsen = true;

        const bool sizeable = f->BorderStyle == bsSizeable;
        // A fixed-size or maximised window is not cut down. Width and height are limited
        // separately, so a window that is only too wide keeps its height.
        if (oWinskal && sizeable && !f->isMaximized()) {
            const int dw = oWinskal->umgebung().DesktopWidth() - kDesktopRand;
            const int dh = oWinskal->umgebung().DesktopHeight() - kDesktopRand;
            if (f->width() > dw)
                f->resize(dw, f->height());
            if (f->height() > dh)
                f->resize(f->width(), dh);
        }
    } else {
        // Without autosize neither geometry nor control fonts are scaled; the buttons just get the
        // width 16 converted with the window's width factor.
        for (const auto& c : f->components())
            if (auto* btn = dynamic_cast<IhpBitBtn*>(c.data()))
                btn->SethpautoWidth(f->Wert2ScreenX(16, false, eFontFaktorWidth));
    }

    AnpassungButtonsXv5(f, f);
    styleweg(f);

    // False can mean that ScaleForm answered false or that it was not called, because mitscaleall
    // was off or oWinskal is missing.
    const bool ergebnis = mitscaleall && oWinskal ? oWinskal->ScaleForm(f, testobject) : false;
    programmTrace(QStringLiteral("ToLayoutBasis.FormXv4 out"), 2);
    return ergebnis;
}

// Multiplies the current values and keeps no record of it, unlike FormXv4 with Form_xv4gewachsen.
// Calling it twice with factor 1.5 scales by 2.25, so the caller must see to it that it runs once
// per change.
void ToLayoutBasis::SkaliereElementeAufPanel(QWidget* tw, double faktorb, double faktorh, double faktorf)
{
    if (!tw)
        return;
    // The direct children are collected once, so that the font pass and the geometry pass work on
    // the same controls. Child windows stay out.
    std::vector<QWidget*> kinder;
    for (QObject* o : tw->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            kinder.push_back(w);
    for (QWidget* w : kinder) {
        // A faktorf of 0 or less leaves the fonts alone and scales geometry only.
        if (hatSkalierbareSchrift(w) && !parentFont(w) && faktorf > 0)
            setzeSchriftGroesse(w, RoundGerade(w->font().pointSize() * faktorf));
        if (auto* clb = dynamic_cast<ICheckListBox*>(w))
            clb->SetItemHeight(RoundGerade(clb->ItemHeight() * faktorh));
    }
    for (QWidget* w : kinder) {
        w->setGeometry(mal(w->geometry(), faktorb, faktorh));
        ankerNeuMerken(w);
        buttonMargin(w, faktorb);
        if (dynamic_cast<ISAPLinie*>(w))
            w->resize(w->width(), 1);
        if (auto* grid = qobject_cast<QTableWidget*>(w)) {
            stringGridZeilen(grid, faktorb, true);
            // The grid's children are its viewport, headers and scroll bars, which Qt lays out
            // itself. Walking into them would scale parts the grid places on its own.
            continue;
        }
        // Containers are walked with the same factors; plain controls have
        // no controls of their own.
        if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLabel*>(w))
            SkaliereElementeAufPanel(w, faktorb, faktorh, faktorf);
    }
}

} // namespace melvok
