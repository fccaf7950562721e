// ToLayoutBasis: finishing a list control when its window is made, and the
// bracket around a sub-dialog.
#include "ui/forms/layoutbasis.h"

#include "core/services/programmfkt.h"
#include "core/services/statistikentype.h"
#include "core/text/hpstrings.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/hpform.h"
#include "ui/forms/spaltenmenue.h"

#include <QActionGroup>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace melvok {

namespace {

bool lenientZahl(const QString& s)
{
    if (oStrings)
        return oStrings->IstZahl(s, false);
    bool ok = false;
    s.trimmed().toInt(&ok);
    return ok;
}

// A sort entry as menu caption and group code. Grouped entries carry their
// code in parentheses: "Rufzeichen (A01)" (a letter and a number) or
// "Datum (12)" (the last five characters: a blank and two digits).
void sortEintrag(const QString& eintrag, bool gruppiert, QString& caption, QString& code)
{
    code.clear();
    caption = eintrag;
    const int auf = eintrag.indexOf(QLatin1Char('('));
    if (auf < 0 || !gruppiert)
        return;
    const int zu = eintrag.indexOf(QLatin1Char(')'), auf + 1);
    code = eintrag.mid(auf + 1, zu < 0 ? -1 : zu - auf - 1);
    const QChar erster = code.isEmpty() ? QChar() : code.at(0);
    if (code.size() == 3 && erster >= QLatin1Char('A') && erster <= QLatin1Char('Z') && lenientZahl(code.mid(1))) {
        caption = eintrag.left(auf).trimmed();
        return;
    }
    caption = eintrag.left(std::max<qsizetype>(0, eintrag.size() - 5));
    const QString ende = eintrag.right(5);
    const int a = ende.indexOf(QLatin1Char('(')), z = ende.indexOf(QLatin1Char(')'), a + 1);
    code = a < 0 ? QString() : ende.mid(a + 1, z < 0 ? -1 : z - a - 1);
}

// A click on the sort label opens the sort choice.
class SortLabelKlick : public QObject {
public:
    SortLabelKlick(QLabel* label, IhpBrow* brow) : QObject(label), m_brow(brow)
    {
        setObjectName(QStringLiteral("SortLabelKlick"));
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            m_brow->SortListNeuOnClick();
        return QObject::eventFilter(o, e);
    }

private:
    IhpBrow* m_brow;
};

TSpaltenMenue* neuesMenue(QWidget* besitzer)
{
    auto* m = new TSpaltenMenue(besitzer);
    // Drawn by the list's own item painting (owner-drawn); Qt menus give
    // no automatic access keys, as with manual hot keys.
    m->setProperty("OwnerDraw", true);
    return m;
}

// The buttons a sub-dialog greys out: the direct buttons of a panel and of
// its direct sub-panels, or every button a window owns. A window's buttons
// are walked in its component list, in creation order; any other widget
// gives the components of its window that it holds.
std::vector<IhpBitBtn*> bracketButtons(QWidget* p)
{
    std::vector<IhpBitBtn*> liste;
    auto direkte = [&liste](QWidget* w) {
        for (QObject* o : w->children())
            if (auto* b = dynamic_cast<IhpBitBtn*>(o))
                liste.push_back(b);
    };
    if (dynamic_cast<TPanel*>(p)) {
        direkte(p);
        for (QObject* o : p->children())
            if (auto* sub = dynamic_cast<TPanel*>(o))
                direkte(sub);
    } else if (auto* f = qobject_cast<ThpForm*>(p)) {
        for (const auto& c : f->components())
            if (auto* b = dynamic_cast<IhpBitBtn*>(c.data()))
                liste.push_back(b);
    } else if (auto* fenster = qobject_cast<ThpForm*>(p->window())) {
        for (const auto& c : fenster->components())
            if (auto* b = dynamic_cast<IhpBitBtn*>(c.data()); b && p->isAncestorOf(c.data()))
                liste.push_back(b);
    }
    return liste;
}

} // namespace

void ToLayoutBasis::BrowserXv4(IhpBrow* brow)
{
    programmTrace(QStringLiteral("ToLayoutBasis.BrowserXv4 in"), 1);
    BrowserXv4Prim(brow, true);
    programmTrace(QStringLiteral("ToLayoutBasis.BrowserXv4 out"), 2);
}

void ToLayoutBasis::BrowserXv4ohneKey(IhpBrow* brow)
{
    BrowserXv4Prim(brow, false);
    if (brow)
        brow->GridSetFontSettingsX(QString(), 0, QFont::Normal, false);
}

void ToLayoutBasis::BrowserXv4Prim(IhpBrow* brow, bool mitKey)
{
    auto* browWidget = dynamic_cast<QWidget*>(brow);
    if (!brow || !browWidget)
        return;
    ThpForm* skal = brow->GetSkalForm();
    auto skaliert = [skal](int n) { return skal ? skal->Wert2ScreenX(n, false, eFontFaktorHeight) : n; };

    brow->xv5layout = layoutXv5();
    if (brow->CaptionPanel)
        brow->CaptionPanel->setFrameStyle(QFrame::NoFrame);
    brow->GridSetDefaultdrawing(false);
    brow->GridSetFontSettingsX(QString(), 0, QFont::Normal, false);
    for (QWidget* c : {brow->StringGridControl(), brow->DBControl(), brow->DBListeControl()})
        if (c)
            setzeEigeneSchrift(c, c->font());
    // The list's own buttons, named by the list, and the buttons its window
    // placed in it, in the window's component order (a walk of the list's
    // children would meet them in another order).
    for (IhpBitBtn* b : {brow->btnFooterSortListNeu, brow->btnFooterAnsichtNeu})
        if (auto* w = dynamic_cast<QWidget*>(b))
            setzeParentFont(w);
    if (auto* fenster = qobject_cast<ThpForm*>(browWidget->window()))
        for (const auto& c : fenster->components())
            if (dynamic_cast<IhpBitBtn*>(c.data()) && browWidget->isAncestorOf(c.data()))
                setzeParentFont(c.data());

    if (QLabel* l = brow->SortLabel) {
        QFont fnt = l->font();
        if (oSetups)
            fnt.setFamilies({oSetups->GetFontName()});
        if (skal)
            fnt.setPointSize(std::max(1, skal->RemFontX(1.0, l)));
        setzeEigeneSchrift(l, fnt);
        l->setText(UebersetzeText(QStringLiteral("S&ortierung:")));
    }

    if (!brow->SortlistMenu) {
        programmTrace(QStringLiteral("ToLayoutBasis.BrowserXv4Prim Aufbau Sortlistmenu createmenu in"), 1);
        brow->SortlistMenu = neuesMenue(browWidget);
        for (const QString& eintrag : brow->tsSortList) {
            QString caption, code;
            sortEintrag(eintrag, brow->SortListIstGruppiert, caption, code);
            brow->SortlistItemsadd2(caption, code);
        }
        programmTrace(QStringLiteral("ToLayoutBasis.BrowserXv4Prim Aufbau Sortlistmenu out (%1)")
                          .arg(brow->SortlistMenu->actions().size()),
                      2);
    }
    if (!brow->btnFooterSortListNeu)
        brow->InitFooterElemente(false);
    if (brow->btnFooterSortListNeu)
        brow->btnFooterSortListNeu->SethpMenue(brow->SortlistMenu);

    if (mitKey) {
        // Only the first 101 entries are tried.
        for (int i = 0; i <= 100; ++i) {
            QString lo, hi;
            brow->SortList2KeyOhneAction = true;
            const int key = brow->SortList2Key(i, lo, hi);
            brow->SortList2KeyOhneAction = false;
            if (key == brow->GetCurrentKeyNr()) {
                brow->SetSortlistItemIndex(i);
                break;
            }
        }
    }

    if (!brow->AnsichtMenu) {
        brow->AnsichtMenu = neuesMenue(browWidget);
        auto* gruppe = new QActionGroup(brow->AnsichtMenu);
        for (int i = 0; i < brow->tsAnsicht.size(); ++i) {
            const int schon = int(brow->AnsichtMenu->actions().size());
            QAction* a = brow->AnsichtMenu->addAction(brow->tsAnsicht.at(i));
            a->setCheckable(true);
            a->setActionGroup(gruppe);
            a->setChecked(i == brow->tsansichtindex);
            // Columns of ten: every tenth item starts a new one.
            setzeBarBreak(a, schon > 0 && schon % 10 == 0);
            QObject::connect(a, &QAction::triggered, browWidget, [brow, a] { brow->AnsichtChange(a); });
        }
    }
    if (brow->btnFooterAnsichtNeu)
        brow->btnFooterAnsichtNeu->SethpMenue(brow->AnsichtMenu);
    brow->SetAnsichtVisible(brow->AnsichtItemsCount() > 1);

    brow->GridSetBorderstyle(false);
    if (brow->GridUntergrund)
        brow->GridUntergrund->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    brow->footerpanelheight = skaliert(38);
    brow->SetSortlistVisible(true);
    if (QLabel* l = brow->SortLabel)
        if (!l->findChild<QObject*>(QStringLiteral("SortLabelKlick"), Qt::FindDirectChildrenOnly))
            l->installEventFilter(new SortLabelKlick(l, brow));
    brow->footerpanelobrand = skaliert(6);
    // Qt paints every widget double-buffered: nothing to switch on.
    brow->BrowResize();
    if (brow->getBrowTyp() == eBrowTypStringgrid)
        brow->Wechsle_Sortierung(true);
}

void ToLayoutBasis::AusForm(QWidget* p, IhpBrow* b)
{
    if (b)
        b->SetEditorModus(false);
    if (p)
        for (IhpBitBtn* btn : bracketButtons(p))
            btn->SethpDeaktiviert(true);
}

void ToLayoutBasis::InForm(QWidget* p, QWidget* akt)
{
    if (p)
        for (IhpBitBtn* btn : bracketButtons(p))
            btn->SethpDeaktiviert(false);
    // Only a control that can take the focus: shown and enabled up to its
    // window, and focusable.
    if (akt && akt->isEnabled() && akt->isVisibleTo(akt->window()) && akt->focusPolicy() != Qt::NoFocus)
        akt->setFocus(Qt::OtherFocusReason);
}

} // namespace melvok
