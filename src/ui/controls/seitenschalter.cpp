// ThpSeitenschalterPanel, the page-switch bar.
#include "ui/controls/seitenschalter.h"

#include "services/screen/screenoop.h"
#include "core/services/statistikentype.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/hpform.h"
#include "ui/forms/layoutbasis.h"
#include "ui/forms/menuestil.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace melvok {

namespace {

// Lockwindow and Unlockwindow in Update get this same text, so the two calls stay a matching pair.
const QString kUpdateText = QStringLiteral("ThpSeitenschalterPanel.update");

// The layout of a container again at once, when it has the dock layout.
void neuAusrichten(QWidget* w)
{
    if (!w)
        return;
    if (auto* l = dynamic_cast<VclDockLayout*>(w->layout()))
        l->neuAusrichten();
}

} // namespace

ThpSeitenschalterPanel::ThpSeitenschalterPanel(QWidget* owner) : ThpPaintPanel(owner) {}

// Design pixels go through the form's scaling. Before Init has set ownerform, or once the form is
// gone, the value comes back unscaled.
int ThpSeitenschalterPanel::W(int v) const { return ownerform ? ownerform->Wert2ScreenX(v, eFontFaktorWidth) : v; }
int ThpSeitenschalterPanel::H(int v) const { return ownerform ? ownerform->Wert2ScreenX(v, eFontFaktorHeight) : v; }

// Call this once the bar has its parent: the colour, the dock layout and later the available width
// are all taken from there. The indexOf test keeps a second call from adding the bar to the layout
// twice.
void ThpSeitenschalterPanel::Init(ThpForm* f, int stufe, bool anpassen, QWidget* b1, QWidget* b2)
{
    OnResize = [this](QObject*) { Update(); };
    ownerform = f;
    ShowWeitereStufe = stufe;
    parentanpassen = anpassen;
    bevel1 = b1;
    bevel2 = b2;
    SetBorderColor(0);
    BevelOuter = bvNone;
    BevelInner = bvNone;
    if (QWidget* p = parentWidget())
        setzeFarbe(this, farbe(p));
    setAlign(this, alTop);
    if (QWidget* p = parentWidget(); p && dockLayout(p)->indexOf(this) < 0)
        dockLayout(p)->addWidget(this);
    // Automatic size: the height rule of Update sets it from the rows.
}

// Looks at direct children only, so a flow panel nested deeper takes no part in the layout.
std::vector<ThpPaintFlowPanel*> ThpSeitenschalterPanel::flowPanels() const
{
    std::vector<ThpPaintFlowPanel*> liste;
    for (QObject* o : children())
        if (auto* fp = dynamic_cast<ThpPaintFlowPanel*>(o))
            liste.push_back(fp);
    return liste;
}

// Not a pure query: each flow panel is first set to its own automatic height, then the tallest
// counts. Without flow panels the result is 0.
int ThpSeitenschalterPanel::getAutoheight()
{
    int h = 0;
    for (ThpPaintFlowPanel* fp : flowPanels()) {
        fp->SetAutoHeight();
        h = std::max(h, fp->height());
    }
    return h;
}

// The menu is made once, so eigner matters only on the first call; later calls just empty it. Both
// rules start here, which keeps entries of an earlier pass from piling up.
void ThpSeitenschalterPanel::leereMenue(QObject* eigner)
{
    if (!menueweitere) {
        auto* w = qobject_cast<QWidget*>(eigner);
        menueweitere = new QMenu(w ? w : this);
        menueweitere->setObjectName(QStringLiteral("menueweitere"));
        setzeMenueZeichnung(menueweitere, ownerform, true);
    }
    menueweitere->clear();
}

void ThpSeitenschalterPanel::inMenue(ThpBitBtn* b)
{
    // The accelerator mark and the bar character are taken out, so a caption such as "&Log|buch"
    // appears as "Logbuch" in the menu.
    QString caption = b->text();
    caption.remove(QLatin1Char('&'));
    caption.remove(QLatin1Char('|'));
    QAction* a = menueweitere->addAction(caption);
    // The guarded pointer lets an entry outlive its button: it then does nothing. OnClick is read
    // at the moment of the click, so a handler set later still works.
    QPointer<ThpBitBtn> ziel(b);
    QObject::connect(a, &QAction::triggered, menueweitere, [this, ziel] {
        if (ziel && ziel->OnClick)
            guarded(ownerform, ziel->OnClick);
    });
}

std::vector<ThpBitBtn*> ThpSeitenschalterPanel::rechteButtons() const
{
    std::vector<ThpBitBtn*> liste;
    if (!fpuntenrechts)
        return liste;
    // A hidden button is listed only if its unsichtbar flag is set, which means a rule here moved
    // it to the menu. One hidden elsewhere, without the flag, is left out, so the rules don't
    // bring it back.
    for (QObject* o : fpuntenrechts->children())
        if (auto* b = dynamic_cast<ThpBitBtn*>(o); b && b != btnWeitere && (!b->isHidden() || b->unsichtbar))
            liste.push_back(b);
    return liste;
}

void ThpSeitenschalterPanel::zeigeBtnWeitere()
{
    if (!btnWeitere)
        return;
    // Depends on the finished menu, so call it after the buttons have been sorted. With no entries
    // the button goes away and takes unsichtbar along.
    const bool sichtbar = menueweitere && !menueweitere->actions().isEmpty();
    btnWeitere->setVisible(sichtbar);
    btnWeitere->unsichtbar = !sichtbar;
}

// The pass before measuring: it brings back what an earlier pass hid, so a widened window regains
// its buttons, and at stage 1 moves the unwichtig ones to the menu. It needs fpuntenrechts to be
// set; Update calls it only then.
void ThpSeitenschalterPanel::RegelA()
{
    leereMenue(ownerform ? static_cast<QObject*>(ownerform.data()) : this);
    ThpBitBtn* letzter = nullptr;
    for (ThpBitBtn* b : rechteButtons()) {
        b->unsichtbar = false;
        b->setVisible(true);
        if (ShowWeitereStufe == 1 && b->unwichtig) {
            b->unsichtbar = true;
            b->setVisible(false);
            inMenue(b);
        }
        // Also set for a button just hidden, so the "mehr" button has a model even when every
        // button went into the menu.
        letzter = b;
    }
    if (letzter)
        ErstelleBtnWeitere(letzter, fpuntenrechts);
    if (btnWeitere)
        btnWeitere->SethpMenue(menueweitere);
    zeigeBtnWeitere();
    fpuntenrechts->AlignControls();
}

// The pass for a bar that is too narrow, run after Update has given the right group its final
// width.
void ThpSeitenschalterPanel::RegelB()
{
    fpuntenrechts->AlignControls();
    // Counted before the loop shows and hides buttons, so all of them are judged by the same row
    // count. At stage 3, three rows send every button not marked wichtig to the menu, while two
    // rows move none.
    const int n = fpuntenrechts->AnzahlZeilen();
    leereMenue(this);
    for (ThpBitBtn* b : rechteButtons()) {
        b->unsichtbar = false;
        b->setVisible(true);
        if ((ShowWeitereStufe == 1 && b->unwichtig) || (n >= ShowWeitereStufe && !b->wichtig)) {
            b->unsichtbar = true;
            b->setVisible(false);
            inMenue(b);
        }
    }
    if (btnWeitere)
        btnWeitere->SethpMenue(menueweitere);
    zeigeBtnWeitere();
    fpuntenrechts->SetWidthOrMargins(fpuntenrechts->width(), 2);
    HoehenRegel();
}

// Gives the bar, its flow panels and the parent one common height, that of the tallest group. The
// grandparent follows with 32 scaled units on top, but only if parentanpassen is set and it isn't
// a window.
void ThpSeitenschalterPanel::HoehenRegel()
{
    const int h = getAutoheight();
    resize(width(), h);
    for (ThpPaintFlowPanel* fp : flowPanels())
        fp->resize(fp->width(), h);
    if (QWidget* p = parentWidget()) {
        p->resize(p->width(), h);
        if (parentanpassen)
            if (QWidget* pp = p->parentWidget(); pp && !pp->isWindow())
                pp->resize(pp->width(), h + H(32));
    }
}

void ThpSeitenschalterPanel::Update()
{
    // The layout below resizes the bar itself, and OnResize leads back here; the flag stops that
    // recursion. It must stay set until the last realignment is done.
    if (inflowpanelresize)
        return;
    inflowpanelresize = true;
    const bool gesperrt = oScreenSS && oScreenSS->Lockwindow(this, kUpdateText);

    // The groups by tag; a group without children counts as absent.
    fpuntenlinks = fpuntenmitte = fpuntenrechts = nullptr;
    for (ThpPaintFlowPanel* fp : flowPanels()) {
        bool hatKinder = false;
        for (QObject* o : fp->children())
            hatKinder = hatKinder || (qobject_cast<QWidget*>(o) && !qobject_cast<QWidget*>(o)->isWindow());
        if (!hatKinder)
            continue;
        switch (tag(fp)) {
        case 1: fpuntenlinks = fp; break;
        case 2: fpuntenmitte = fp; break;
        case 3: fpuntenrechts = fp; break;
        default: break;
        }
    }
    // Qt hides a widget when its parent changes; zeigeBtnWeitere later decides whether it shows
    // again.
    if (btnWeitere && fpuntenrechts && btnWeitere->parentWidget() != fpuntenrechts)
        btnWeitere->setParent(fpuntenrechts);

    // The number of rows the groups may fill before a neighbour is narrowed: stage 3 gives 2,
    // stages 0, 1 and 2 give 1.
    const int R = ShowWeitereStufe > 1 ? ShowWeitereStufe - 1 : 1;
    auto breite = [this](ThpPaintFlowPanel* fp, bool rechts) {
        if (!fp)
            return 0;
        fp->sicherheitsabstand = W(20);
        fp->AnpassungBtns();
        // Must come before the width is read, so that buttons moved to the menu don't count
        // towards wR.
        if (rechts && ShowWeitereStufe > 0)
            RegelA();
        fp->AlignControls();
        return fp->getMaxWidth();
    };
    const int wL = breite(fpuntenlinks, false);
    const int wM = breite(fpuntenmitte, false);
    const int wR = breite(fpuntenrechts, true);

    QWidget* p = parentWidget();
    // The parent's inner width counts, not the bar's own, which may still be the old one.
    const int C = p ? p->contentsRect().width() : width();
    auto setze = [](ThpPaintFlowPanel* fp, int links, int w) {
        if (!fp)
            return;
        fp->setGeometry(links, 0, std::max(w, 0), fp->height());
        fp->AlignControls();
    };
    auto zeilen = [](ThpPaintFlowPanel* fp) {
        fp->AlignControls();
        return fp->AnzahlZeilen();
    };

    if (!fpuntenlinks && !fpuntenmitte && !fpuntenrechts) {
        // No buttons in any group: nothing to lay out.
    } else if (C >= wL + wM + wR) {
        // Everything fits at full width. With C = 1000 and widths 200, 300 and 400, the right
        // group starts at 600 and the gap lies before it.
        setze(fpuntenlinks, 0, wL);
        setze(fpuntenmitte, wL + 1, wM);
        if (fpuntenrechts) {
            setze(fpuntenrechts, C - wR, wR);
            fpuntenrechts->SetWidthOrMargins(wR, 2);
        }
        HoehenRegel();
    } else if (fpuntenrechts) {
        // The right group gets what the others leave, and they give way in turn, the middle first.
        // With C = 800, wL = 200 and wM = 300 it has 300; if that takes more than R rows and the
        // middle halves to 150, it has 450. The left group is narrowed only if the rows are still
        // too many. A negative remainder becomes width 0 in setze.
        int links = wL, mitte = wM;
        int rechts = C - links - mitte;
        setze(fpuntenrechts, C - rechts, rechts);
        if (zeilen(fpuntenrechts) > R && fpuntenmitte) {
            mitte = fpuntenmitte->getHalbeBreite();
            rechts = C - links - mitte;
            setze(fpuntenrechts, C - rechts, rechts);
        }
        if (zeilen(fpuntenrechts) > R && fpuntenlinks) {
            links = fpuntenlinks->getHalbeBreite();
            rechts = C - links - mitte;
            setze(fpuntenrechts, C - rechts, rechts);
        }
        setze(fpuntenlinks, 0, links);
        setze(fpuntenmitte, links + 1, mitte);
        setze(fpuntenrechts, C - rechts, rechts);
        if (ShowWeitereStufe < 1)
            HoehenRegel();
        else
            RegelB();
    } else if (fpuntenmitte) {
        // Same idea without a right group: the middle takes the rest, and only the left group can
        // give way. No menu is involved here.
        int links = wL, mitte = C - wL;
        setze(fpuntenmitte, links + 1, mitte);
        if (zeilen(fpuntenmitte) > R && fpuntenlinks) {
            links = fpuntenlinks->getHalbeBreite();
            mitte = C - links;
        }
        setze(fpuntenlinks, 0, links);
        setze(fpuntenmitte, links + 1, mitte);
        HoehenRegel();
    } else if (fpuntenlinks) {
        setze(fpuntenlinks, 0, C);
        HoehenRegel();
    }

    if (fpuntenrechts)
        fpuntenrechts->AlignControls();
    neuAusrichten(this);
    if (bevel1 && istVisible(bevel1))
        bevel1->move(bevel1->x(), 0);
    if (bevel2 && istVisible(bevel2)) {
        const int b1 = bevel1 ? bevel1->height() : 0;
        bevel2->move(bevel2->x(), height() + b1);
        QWidget* behaelter = bevel2->parentWidget();
        const bool imParent = p && (behaelter == p || behaelter == p->parentWidget());
        // Moved only when its lower edge misses the container's; a bevel already at the bottom
        // stays where it is.
        if (imParent && bevel2->geometry().bottom() + 1 != behaelter->contentsRect().bottom() + 1) {
            // Far down, so that the container's layout puts it last.
            bevel2->move(bevel2->x(), 1000);
            neuAusrichten(behaelter);
        }
    }
    neuAusrichten(p);
    // Unlocks only if this call obtained the lock.
    if (gesperrt)
        oScreenSS->Unlockwindow(this, kUpdateText);
    inflowpanelresize = false;
}

void ThpSeitenschalterPanel::ErstelleBtnWeitere(ThpBitBtn* model, ThpPaintFlowPanel* fp)
{
    // Made once and then kept; later calls return here, so the look stays that of the first model.
    if (btnWeitere || !model || !fp)
        return;
    auto* b = new ThpBitBtn(fp);
    b->setObjectName(QStringLiteral("btnWeitere"));
    b->SethpKind(bkZusatz);
    b->SethpKindXv5(bkGMehr);
    b->setText(UebersetzeText(QStringLiteral("mehr")));
    b->SetLayout(model->Layout());
    b->resize(b->width(), model->height());
    b->Setzeigehauptuntergrund_startseiten(model->zeigehauptuntergrund_startseiten());
    // The model's font is copied only if it has its own; otherwise both inherit from the parent.
    if (!parentFont(model))
        setzeEigeneSchrift(b, model->font());
    b->SetMargin(model->Margin());
    b->SetSpacing(model->Spacing());
    setzeAlignWithMargins(b, alignWithMargins(model));
    setzeMargins(b, controlMargins(model));
    b->wichtig = true;
    b->SethpautoWidth(W(16));
    if (ToLayout)
        ToLayout->AnpassungEinButtonXv5(b, false, ownerform);
    btnWeitere = b;
}

} // namespace melvok
