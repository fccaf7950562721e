// ToLayoutBasis: the title band of the main window and the bottom button bar
// of the list windows.
#include "ui/forms/layoutbasis.h"

#include "ui/forms/formbauer.h"
#include "ui/forms/hpform.h"
#include "ui/forms/verlauf.h"
#include "ui/forms/vcldocklayout.h"
#include "ui/forms/winskal.h"

#include <QLabel>

namespace melvok {

namespace {

// Hands out the shared oGrafik, or a function-local stand-by when none is set, so the colour
// calculations below need no null check.
ToGrafik& titelGrafik()
{
    static ToGrafik ersatz;
    return oGrafik ? *oGrafik : ersatz;
}

// Without a form there is no scale to apply and n comes back unchanged: 120 stays 120.
int titelSkaliert(ThpForm* f, int n, enumFontFaktor e) { return f ? f->Wert2ScreenX(n, e) : n; }

// What a title band hides of earlier content: labels, panels, gradients.
bool istTitelInhalt(QObject* o)
{
    return qobject_cast<QLabel*>(o) || dynamic_cast<TPanel*>(o) || dynamic_cast<IPaintPanel*>(o)
           || dynamic_cast<TVerlauf*>(o);
}

bool istPanel(QObject* o) { return dynamic_cast<TPanel*>(o) || dynamic_cast<IPaintPanel*>(o); }

// Direct children only, without those that are windows of their own. The result is a separate
// list, so a caller may add or remove children while walking it.
std::vector<QWidget*> kinderVon(QWidget* w)
{
    std::vector<QWidget*> liste;
    for (QObject* o : w->children())
        if (auto* k = qobject_cast<QWidget*>(o); k && !k->isWindow())
            liste.push_back(k);
    return liste;
}

void setzeHoehe(QWidget* w, int h) { w->setGeometry(w->x(), w->y(), w->width(), h); }

// Does nothing for a null widget or one whose layout is not a VclDockLayout, so callers pass their
// panel or form unchecked.
void dockNeu(QWidget* w)
{
    if (!w)
        return;
    if (auto* l = dynamic_cast<VclDockLayout*>(w->layout()))
        l->neuAusrichten();
}

// Builds the gradient as a component of f where possible. With no form, or when that yields
// nothing, it is made by hand and added to the parent's dock layout, with the alignment set
// beforehand. Both ways end in the same drawing settings; the colours are left to the caller.
TVerlauf* neuerVerlauf(ThpForm* f, QWidget* parent, TAlign a, int hoehe, TGradStyle stil)
{
    auto* v = f ? erzeugeKomponente<TVerlauf>(f, parent, QString(), QRect(0, 0, parent->width(), hoehe), a)
                : nullptr;
    if (!v) {
        v = new TVerlauf(parent);
        v->setGeometry(0, 0, parent->width(), hoehe);
        v->setProperty("Align", int(a));
        dockLayout(parent)->addWidget(v);
    }
    v->SetBuffered(true);
    v->SetDirection(gdDownRight);
    v->SetStepWidth(1);
    v->SetStyle(stil);
    return v;
}

} // namespace

// --- Title band -----------------------------------------------------------------------

void ToLayoutBasis::ErstelleTitelGradientenXv5(ThpForm* f, QWidget* p, bool bigpages, bool vollseite,
                                               bool mitXv5Logo, bool titelwechselbar, bool hlkopf)
{
    // The page-sized variant (bigpages, vollseite) and its logo are not
    // part of this program; hlkopf is not used.
    (void)bigpages; (void)vollseite; (void)mitXv5Logo; (void)hlkopf;
    if (!f)
        return;
    // Remembered here because panel is non-null from now on, whether given or created; the title's
    // left indent depends on it (16 for a given panel, 20 for a new one).
    const bool gegeben = p != nullptr;
    QWidget* panel = p;
    if (!panel) {
        auto* neu = erzeugeKomponente<TPanel>(f, nullptr, QString(), QRect(0, 0, f->width(), 40), alTop);
        neu->ParentBackground = false;
        panel = neu;
    }
    LastGradientPanel = panel;
    f->Form_CaptionElement = panel;

    // Has to run before the new gradients and label exist, or it would hide them too. The old
    // content is hidden rather than deleted, as the title search further down still reads labels
    // inside the sub-panels.
    for (QWidget* k : kinderVon(panel))
        if (istTitelInhalt(k))
            k->hide();

    setAlign(panel, alTop);
    setzeHoehe(panel, titelSkaliert(f, 40, eFontFaktorHeight));
    if (auto* rahmen = qobject_cast<QFrame*>(panel))
        rahmen->setFrameShape(QFrame::NoFrame);

    const TColor c = ColorSwitch_gc(oSetups ? oSetups->getLayout()->EingCaptionPanelColor_gc : 0,
                                    QStringLiteral("Menu"), QStringLiteral("ItemHighlight"));
    ToGrafik& g = titelGrafik();

    TVerlauf* oben = neuerVerlauf(f, panel, alTop, titelSkaliert(f, 13, eFontFaktorHeight), gsVertical);
    oben->SetEndColor(g.GetColorProzent_gc(c, 25));
    oben->SetStartColor(g.GetColorProzent_gc(c, 80));
    oben->move(0, titelSkaliert(f, 10, eFontFaktorHeight));

    TVerlauf* unten = neuerVerlauf(f, panel, alClient, titelSkaliert(f, 26, eFontFaktorHeight), gsVertical);
    unten->SetEndColor(g.GetColorProzent_gc(c, 40));
    unten->SetStartColor(g.GetColorProzent_gc(g.GetColorProzent_gc(c, -0.1f), 40));

    // Created with alNone, since its place comes from the move below and not from docking.
    auto* label = erzeugeKomponente<QLabel>(f, panel, QString(), QRect(0, 0, 10, 10), alNone);
    LastGradientLabel = label;
    label->setAutoFillBackground(false);
    label->setAttribute(Qt::WA_TranslucentBackground);

    // The title: the window's "lCaption1", then the first label of a
    // sub-panel, then the window caption.
    QString titel;
    for (const auto& k : f->components())
        if (auto* l = qobject_cast<QLabel*>(k.data()); l && l->objectName() == QLatin1String("lCaption1")) {
            titel = l->text();
            break;
        }
    // Only the first child of each sub-panel is tried. The check for a found title comes after
    // that look, so a label at the front of the first sub-panel replaces a text taken from
    // lCaption1.
    for (QWidget* k : kinderVon(panel)) {
        if (!istPanel(k))
            continue;
        const std::vector<QWidget*> inhalt = kinderVon(k);
        if (!inhalt.empty())
            if (auto* l = qobject_cast<QLabel*>(inhalt.front()))
                titel = l->text();
        if (!titel.isEmpty())
            break;
    }
    if (titel.isEmpty())
        titel = f->windowTitle();
    // Cleared only now, because the fallback above may have needed the caption.
    f->setWindowTitle(QString());

    QFont schrift = label->font();
    const int groesse = oSetups ? oSetups->GetFontsize() : 9;
    const double skal = oSetups ? oSetups->getFontSkalFaktor() : 1.0;
    // One and a half times the UI font size, scaled for the form, then divided by the font scale
    // factor: with groesse 10 and skal 1.25, 15.0 goes into the inner rounding and the scaled
    // result is divided by 1.25. The lower bound of 1 below is there because Qt wants a point size
    // above zero.
    const int punkte = RoundGerade(titelSkaliert(f, RoundGerade(groesse * 1.5), eFontfaktorSchrift) / skal);
    schrift.setPointSize(std::max(punkte, 1));
    schrift.setWeight(QFont::Normal);
    schrift.setItalic(false);
    schrift.setFamilies({oSetups ? oSetups->GetFontNameUI() : QStringLiteral("Arial")});
    setzeEigeneSchrift(label, schrift);
    label->setText(titel);
    // Needs the final font and text, since both determine the label's size.
    label->adjustSize();
    label->move(titelSkaliert(f, gegeben ? 16 : 20, eFontFaktorWidth), titelSkaliert(f, 8, eFontFaktorHeight));

    // The longer name does not equal "lCaption1", so a later search for the title source passes
    // over this label.
    if (titelwechselbar)
        label->setObjectName(QStringLiteral("lCaption1l") + panel->objectName());

    // The text colour follows from the panel's own background. A result of 0, plain black, is
    // exchanged for a tint computed from it.
    TColor schriftFarbe = g.GetColorSchwarzWeiss_gc(farbe(panel), 0);
    if (schriftFarbe == 0)
        schriftFarbe = g.GetColorProzent_gc(0, 10);
    setzeSchriftfarbe(label, schriftFarbe);
    // The gradients are siblings of the label and would cover it if they lay above.
    label->raise();
    dockNeu(panel);
    dockNeu(f);
}

// --- Bottom button bar ----------------------------------------------------------------

namespace {

// The window's view of its screen: scaled display, small screen, tight.
struct UntenLage {
    bool skaliertAnzeige = false;
    // Set for a small screen as well as for any scaled display; it selects the reduced heights.
    bool eng = false;
};

UntenLage untenLage(ThpForm* f)
{
    UntenLage l;
    l.skaliertAnzeige = titelSkaliert(f, 100, eFontFaktorWidth) != 100;
    const int hoehe = oWinskal ? oWinskal->umgebung().ScreenHeight(f) : 0;
    // Small means that 900 scaled units do not fit the screen height: at a factor of 1.25 they
    // need 1125, so a height of 1080 is small. Without oWinskal this stays false.
    const bool klein = oWinskal && titelSkaliert(f, 900, eFontFaktorHeight) > hoehe;
    l.eng = klein || l.skaliertAnzeige;
    return l;
}

} // namespace

void ToLayoutBasis::FormLayoutXv5(QWidget* bevelunten, QWidget* bevelunten2, QWidget* panelunten,
                                  QWidget* panelbuttonsxv4, int paneluntenheight, QWidget* pForm,
                                  QWidget* panelCalllIstoben, ThpForm* f, bool mitXv5Logo, bool mitMuster,
                                  bool HLKopf)
{
    const auto S = [f](int n) { return titelSkaliert(f, n, eFontFaktorHeight); };
    // 0 asks for the default height. Any other value is used as passed, without scaling.
    if (paneluntenheight == 0)
        paneluntenheight = S(120);
    if (f)
        styleweg(f);
    if (auto* pp = dynamic_cast<IPaintPanel*>(pForm); pp && mitMuster)
        pp->SetMuster(ePaintPSeiten);
    if (bevelunten)
        bevelunten->hide();
    if (bevelunten2)
        bevelunten2->hide();
    if (panelunten) {
        bool hatStreifen = false;
        // A gradient child shows that strip and spacer were already added, so a repeated call does
        // not add them twice.
        for (QWidget* k : kinderVon(panelunten))
            hatStreifen = hatStreifen || dynamic_cast<TVerlauf*>(k);
        if (!hatStreifen) {
            // The strip belongs to the bottom panel itself.
            auto* streifen = new TVerlauf(panelunten);
            streifen->setGeometry(0, 0, panelunten->width(), S(2));
            setAlign(streifen, alTop);
            dockLayout(panelunten)->addWidget(streifen);
            streifen->SetBuffered(true);
            streifen->SetDirection(gdDownRight);
            streifen->SetStepWidth(1);
            streifen->SetStyle(gsHorizontal);
            streifen->SetStartColor(clWhite);
            streifen->SetEndColor(f ? farbe(f) : clBtnFace);

            QWidget* abstand = ErzeugePaintPanel ? ErzeugePaintPanel(panelunten) : new TMusterPanel(panelunten);
            abstand->setGeometry(0, 0, panelunten->width(), S(untenLage(f).eng ? 8 : 30));
            if (auto* pp = dynamic_cast<IPaintPanel*>(abstand); pp && mitMuster)
                pp->SetMuster(ePaintPSeiten);
            if (auto* rahmen = qobject_cast<QFrame*>(abstand))
                rahmen->setFrameShape(QFrame::NoFrame);
            setAlign(abstand, alTop);
            dockLayout(panelunten)->addWidget(abstand);
            if (f)
                f->addComponent(abstand);
            // The spacer sits above the strip.
            abstand->move(0, 0);
            // Both positions are provisional and must be set before the dockNeu at the end of this
            // branch.
            streifen->move(0, 1000);
        }
        AnpassungPanelUnten(f, paneluntenheight, panelunten, panelbuttonsxv4);
        if (mitMuster && !HLKopf) {
            if (auto* pp = dynamic_cast<IPaintPanel*>(panelunten))
                pp->SetMuster(ePaintPSeitenHell);
            // The cast yields null for a null panelbuttonsxv4 too, so this needs no separate
            // check.
            if (auto* pp = dynamic_cast<IPaintPanel*>(panelbuttonsxv4))
                pp->SetMuster(ePaintPSeitenHell);
        }
        changebtn(f, panelbuttonsxv4, 32, mitMuster, 0);
        dockNeu(panelunten);
    }
    // The title band is the same band whatever variant is asked for; the
    // title of this band is not renamed for later changes.
    ErstelleTitelGradientenXv5(f, panelCalllIstoben, false, true, mitXv5Logo, false, HLKopf);
}

// Sets the bottom panel's height, reduced when space is tight, then fits the button panel into it.
// The second part works with the reduced height, so the order of the steps matters.
void ToLayoutBasis::AnpassungPanelUnten(ThpForm* f, int paneluntenheight, QWidget* panelunten,
                                        QWidget* panelbuttonsxv4)
{
    const auto S = [f](int n) { return titelSkaliert(f, n, eFontFaktorHeight); };
    const auto U = [f](int n) { return f ? f->Screen2WertX(n, eFontFaktorHeight) : n; };
    const UntenLage lage = untenLage(f);
    int h = paneluntenheight;
    // The first matching row of the height table.
    int neu = h;
    // Stays true only when a row matched. On a small unscaled screen 120 becomes 80, 170 becomes
    // 140 and 180 becomes 150.
    bool reduziert = true;
    if (lage.eng && h == S(120))
        neu = S(80);
    else if (lage.eng && (h == 170 || h == S(170)))
        neu = S(140);
    else if (lage.eng && (h == 180 || h == S(180)))
        neu = S(150);
    else
        reduziert = false;
    if (panelunten)
        setzeHoehe(panelunten, neu);
    if (reduziert)
        h = neu;

    if (!panelbuttonsxv4)
        return;
    // The regular placement: 32 from the top and 45 less than the panel, so an unscaled height of
    // 140 gives 95.
    int top = S(32);
    int merk = S(32);
    int hoehe = h - S(45);
    // Tests h after the reduction, which is why 80 and 150 are listed. On a small unscaled screen
    // 120 has become 80 and counts as compact, while 170 has become 140 and does not.
    const bool kompakt = h == 160 || h == 130 || h == U(130) || h == 121 || h == U(121)
                         || (lage.eng && (h == 120 || h == S(120) || h == 170 || h == S(170) || h == 150
                                          || h == S(150) || h == 80 || h == S(80)));
    if (kompakt) {
        top = merk = S(10);
        if (!lage.skaliertAnzeige && (h == 121 || h == S(121)))
            top = merk = S(32);
        // These heights were not reduced, but setting the flag makes the button panel reach to the
        // lower edge: unscaled, 130 gives top 10 and height 120, and 121 gives top 32 and height
        // 89.
        if (h == 130 || h == S(130) || h == 121 || h == S(121))
            reduziert = true;
    }
    // Only the top offset is taken off here, so no margin remains below: 80 with top 10 leaves 70.
    if (reduziert)
        hoehe = h - merk;
    panelbuttonsxv4->setGeometry(panelbuttonsxv4->x(), top, panelbuttonsxv4->width(), hoehe);
    dockNeu(panelunten);
}

} // namespace melvok
