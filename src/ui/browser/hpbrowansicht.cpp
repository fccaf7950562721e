// The record browser's sort list, view list, quick search and view
// switching, with the panel's resize and its navigation clicks. The
// decisions of a sort pick and a typed search are pure functions
// (browsortliste.h, browsuche.h); the footer's controls and their layout
// are ThpBrowLayout's (hpbrowlayout.h).
#include "ui/browser/hpbrow.h"

#include "core/services/programmfkt.h"
#include "services/screen/screenoop.h"
#include "core/services/statistikentype.h"
#include "core/text/hpstrings.h"
#include "settings/setups.h"
#include "storage/recordfile/driver/isamtabelle.h"
#include "storage/table/dbbase.h"
#include "storage/table/dbtreiber.h"
#include "ui/browser/browregarr.h"
#include "ui/browser/browsortliste.h"
#include "ui/browser/browsuche.h"
#include "ui/browser/hpbrowdbgrid.h"
#include "ui/browser/hpbrowdbliste.h"
#include "ui/browser/hpbrowstringgrid.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"
#include "ui/forms/bildressourcen.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/menuestil.h"
#include "ui/forms/spaltenmenue.h"
#include "ui/forms/vcldocklayout.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace melvok {

namespace {

// Puts a flag back when the scope ends, also on an exception.
class HbaFlagZurueck {
public:
    // Members are initialised in declaration order, so m_alt takes the flag's old value before the
    // body overwrites it. The destructor writes that old value back rather than the opposite of
    // wert, so nested uses of one flag unwind correctly. The flag is held by reference and must
    // outlive the guard.
    HbaFlagZurueck(bool& flag, bool wert) : m_flag(flag), m_alt(flag) { m_flag = wert; }
    ~HbaFlagZurueck() { m_flag = m_alt; }
    // A copy would put the flag back a second time, at a moment nobody expects.
    HbaFlagZurueck(const HbaFlagZurueck&) = delete;
    HbaFlagZurueck& operator=(const HbaFlagZurueck&) = delete;

private:
    bool& m_flag;
    bool m_alt;
};

// The view of a caption; -1 when no view has it.
int hbaAnsichtVon(const ThpBrow& b, const QString& text)
{
    // Runs over the enum as consecutive numbers and returns the first match, so of two views with
    // the same caption the lower one wins. An empty text can match a list view that has no name;
    // AnsichtChange guards against that.
    for (int v = ebrLayoutLang; v <= ebrLayoutListe3; ++v)
        if (browAnsichtName(v, b.brLayoutListe1Name, b.brLayoutListe2Name, b.brLayoutListe3Name) == text)
            return v;
    return -1;
}

void hbaMenueLeeren(QMenu* m)
{
    if (!m)
        return;
    // Works on a copy, because removeAction changes the menu's own list during the loop. Only
    // actions the menu owns are deleted; one with another parent is merely taken out.
    const QList<QAction*> items = m->actions();
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        m->removeAction(*it);
        if ((*it)->parent() == m)
            delete *it;
    }
}

// The key text of record ref under the list's current key (empty when the
// record cannot be read).
QString hbaKeyText(ThpBrow& b, qint64 ref)
{
    // The order of the tests matters: the pointers are checked before trFindByRef is called, and
    // the key below is built only after the driver has found the record. The key text is cut to 50
    // characters.
    if (ref <= 0 || !b.PBrowser || !b.PBrowser->UsedDriver || !b.PBrowser->UsedDriver->trFindByRef(ref))
        return QString();
    return b.PBrowser->UsedDriver->trBuildkeywithnumber(b.PBrowser->KeyNr).left(50);
}

// Because a menu that already has the style is left alone, the form and the date flag count only
// on the call that sets the style.
void hbaMenueZeichnung(QMenu* m, ThpForm* f, bool datum)
{
    // Drawn by the list's own item painting unless the layout uses the
    // system's theme; the style is set once per menu.
    if (!m || (ToLayout && ToLayout->UseThemes()) || dynamic_cast<TMenueStil*>(m->style()))
        return;
    setzeMenueZeichnung(m, f, true, datum);
}

} // namespace

// Lays out the panel for its list type, then the grid, and reports to OnResize last, when the
// sizes are settled. Without a driver the panels are still adjusted, but neither the grid nor
// OnResize is reached.
void ThpBrow::ResizePrim()
{
    if (keinresize || !PBrowser)
        return;
    Trace(resizeerzwingen ? QStringLiteral("ThpBrow.ResizePrim Direkt in (%1)").arg(objectName())
                          : QStringLiteral("ThpBrow.ResizePrim vonTimer in (%1)").arg(objectName()),
          1);
    if (getBrowTyp() != eBrowTypDBliste)
        AnpassungPanels();
    else if (BrowDBListeCtrl)
        BrowDBListeCtrl->ResizeBrow();
    if (!PBrowser->UsedDriver)
        return;
    if (auto* sg = StringGridAktiv())
        sg->ResizeBrow();
    // The string grid and the painted list size their rows themselves; this
    // program shows its lists in the data grid.
    if (OnResize)
        OnResize(this);
    Trace(QStringLiteral("ThpBrow.ResizePrim out (%1)").arg(objectName()), 2);
}

void ThpBrow::BrowResize()
{
    ResizePrim();
}

// Switches the view and, where needed, re-initialises the list on the same record. Editmodus 1
// turns the forced editor mode on, 2 turns it off, 0 is a plain change of view. The value aid
// names the record to select when only the second re-initialisation runs; if the first ran, the
// record it noted is used instead.
void ThpBrow::ChangebrLayout(enumbrLayoutInhalt neubrLayout, std::uint8_t Editmodus, qint64 aid, bool keinTestbrlayout)
{
    Trace(QStringLiteral("ThpBrow.ChangebrLayout in (%1)").arg(objectName()), 1);
    // Writes the closing trace line from its destructor, so that it also appears when an exception
    // leaves the method.
    struct Ende {
        ThpBrow* b;
        ~Ende() { b->Trace(QStringLiteral("ThpBrow.ChangebrLayout out (%1)").arg(b->objectName()), 2); }
    } ende{this};
    // 1.
    ShowHint(false);
    InvalidateBrowserScreen(true);
    // 2., 3.
    const enumbrLayoutInhalt alt = brLayout;
    // The first list view is shown as Details. Asking for it while Details is on and Editmodus is
    // 0 therefore counts as no change: neither re-initialisation runs, and only the header is
    // rebuilt in step 6.
    if (neubrLayout == ebrLayoutListe1)
        neubrLayout = ebrLayoutLang;
    SetbrLayout(neubrLayout);
    // 4. The view menu's check marks follow the view.
    const QString name = browAnsichtName(neubrLayout, brLayoutListe1Name, brLayoutListe2Name, brLayoutListe3Name);
    // With a menu the check marks carry the current view; without one it is tsansichtindex.
    // AnsichtItem reads them back in the same way. If no caption fits, the index keeps its old
    // value.
    if (AnsichtMenu) {
        for (QAction* a : AnsichtMenu->actions())
            a->setChecked(a->text() == name);
    } else {
        for (int i = 0; i < tsAnsicht.size(); ++i)
            if (hbaAnsichtVon(*this, tsAnsicht.at(i)) == neubrLayout) {
                tsansichtindex = i;
                break;
            }
    }
    // 5.
    bool aLief = false, bLief = false;
    qint64 ref = 0;
    // True only for a real change into one of the views from ebrLayoutKurz on; choosing the view
    // already shown does not count. The comparison needs alt, which is why the old view is read
    // before SetbrLayout is called.
    const bool inListe = neubrLayout != alt && neubrLayout >= ebrLayoutKurz;
    // Shared by both re-initialisations. It hands the present key number and key range back to
    // InitBrowser, so the list keeps its order and section. With Editmodus 1 the range is emptied
    // first, and lo and hi are read after that, so the list then starts without limits.
    const auto neuInit = [&] {
        if (PBrowser && dbFeld) {
            if (Editmodus == 1) {
                PBrowser->LowKey_ = TKeyStr();
                PBrowser->HighKey_ = TKeyStr();
            }
            const TKeyStr lo = PBrowser->LowKey_, hi = PBrowser->HighKey_;
            InitBrowser(BrowID, dbFeld, PBrowser->KeyNr, nullptr, false, lo, hi, MitSuche, SkalForm, false, MitMax,
                        true, keinTestbrlayout);
        }
    };
    // While inInitBrowser is set no further initialisation is started from here, and step 6 is
    // skipped as well; only the view, its marks and the panels are updated.
    if (!inInitBrowser) {
        if (inListe || Editmodus == 1) {
            aLief = true;
            if (dbFeld)
                dbFeld->Erste(1, eDBLimit1, {});
            if (neubrLayout < ebrLayoutListe1)
                iAktueller();
            // The record is noted before the list is rebuilt, since its reference is what
            // SetAndUpdateBrowser uses afterwards to select the same record again.
            ref = GetCurrentDatRef();
            // The string grid takes the list's place.
            if (BrowStringGridCtrl && BrowStringGridCtrl->DBControl)
                BrowStringGridCtrl->DBControl->show();
            if (BrowDBGridCtrl && BrowDBGridCtrl->DBControl)
                BrowDBGridCtrl->DBControl->hide();
            forceeditormodus = Editmodus == 1;
            neuInit();
            Reinit();
            SetAndUpdateBrowser(ref, eBrowRefExakt, true, QString());
        }
        // Runs on the way back to Details outside edit mode, or when editing ends. A change into a
        // list view with Editmodus 2 passes through both blocks, and this one then has the last
        // word on which grid is visible.
        if ((neubrLayout == ebrLayoutLang && alt != ebrLayoutLang && Editmodus == 0) || Editmodus == 2) {
            bLief = true;
            if (Editmodus == 2)
                forceeditormodus = false;
            // Just one of the two grids is shown: the string grid for the Isam driver, the data
            // grid for every other driver.
            if (BrowStringGridCtrl && BrowStringGridCtrl->DBControl)
                BrowStringGridCtrl->DBControl->setVisible(BrowTreiberTyp == eTreiberIsam);
            if (BrowDBGridCtrl && BrowDBGridCtrl->DBControl)
                BrowDBGridCtrl->DBControl->setVisible(BrowTreiberTyp != eTreiberIsam);
            neuInit();
            Reinit();
            if (dbFeld)
                dbFeld->Erste(1, eDBLimit1, {});
            // With aLief set the selection goes to the record noted in the first block, otherwise
            // to the caller's aid.
            SetAndUpdateBrowser(aLief ? ref : aid, eBrowRefExakt, true, QString());
        }
    }
    // 6. The header is rebuilt when neither re-initialisation ran.
    if (!aLief && !bLief && !inInitBrowser)
        Wechsle_Sortierung(true);
    // 7.
    AnpassungPanels();
}

// --- Column layout record ----------------------------------------------------------

void ThpBrow::speicher_in_registry()
{
    // A browser without an ID or without a parent has no layout to collect, so RegArr keeps what
    // it had.
    if (BrowID == 0 || !parent())
        return;
    TRegArrQuelle q;
    q.keyNr = GetCurrentKeyNr();
    q.ansicht = brLayout;
    // The width of the short view is taken only if a column exists beyond the fixed ones. Columns
    // count from 0, so with 1 fixed column and 2 columns in all, the one measured below is column
    // 1.
    q.kurzMitSpalte = brLayout == ebrLayoutKurz && GridColCount() > GridFixedCols();
    if (q.kurzMitSpalte)
        q.kurzBreite = GridColWidths(GridFixedCols(), true, true);
    // The owning window, found afresh: when the window is being destroyed
    // (the last collection runs from the panel's destructor), it no longer
    // counts as a form and the scaling form kept earlier must not be used.
    const auto* f = dynamic_cast<const ThpForm*>(window());
    // Column widths are not collected while the form still has a zoom adjustment pending, as they
    // would be measured at the wrong scale. When no form is found, they are collected.
    q.spaltenErfassen = !(f && f->Form_anpassungnachzoomvorgemerkt);
    // The callback holds this panel and is meant for use during browRegArrFuellen only; q is gone
    // when the method ends.
    q.spaltenBreite = [this](int i) { return GridColWidths(i, false, true); };
    q.fontSkal = oSetups ? oSetups->getFontSkalFaktor() : 1.0;
    q.fScale = FScale;
    browRegArrFuellen(RegArr, q);
    ProtokollZeile(browRegArrZeile(BrowID, FScale, RegArr, freeohnespalten));
}

// Puts the record in memory back to its default values; widths collected earlier by
// speicher_in_registry are dropped.
void ThpBrow::lese_aus_registry()
{
    RegArr = TRegArr();
}

// --- Navigation clicks ------------------------------------------------------------

// Every navigation click: nothing while a cell is being edited, the scroll
// event first, then the move itself.
void ThpBrow::NavigationsKlick(const std::function<void()>& schritt)
{
    // The test comes before the scroll event, so during cell editing the owner hears nothing and
    // the record being edited stays current.
    if (GetEditorModus())
        return;
    if (FOnBrowScroll)
        FOnBrowScroll();
    schritt();
}

void ThpBrow::DateianfangOnClick(QObject* Sender)
{
    (void)Sender;
    NavigationsKlick([this] { FirstPage(); });
}

void ThpBrow::DateiendeOnClick(QObject* Sender)
{
    (void)Sender;
    NavigationsKlick([this] { LastPage(); });
}

void ThpBrow::NaechsteSeiteOnClick(QObject* Sender)
{
    (void)Sender;
    NavigationsKlick([this] { PageDown(); });
}

void ThpBrow::VorigeSeiteOnClick(QObject* Sender)
{
    (void)Sender;
    NavigationsKlick([this] { PageUp(); });
}

// Moves by a line only in the data grid. For the other list types the click does nothing more than
// fire the scroll event in NavigationsKlick. NaechsterDatensatzOnClick behaves the same way.
void ThpBrow::VorigerDatensatzOnClick(QObject* Sender)
{
    (void)Sender;
    NavigationsKlick([this] {
        if (getBrowTyp() == eBrowTypDBGrid && BrowDBGridCtrl)
            BrowDBGridCtrl->LineUp();
    });
}

void ThpBrow::NaechsterDatensatzOnClick(QObject* Sender)
{
    (void)Sender;
    NavigationsKlick([this] {
        if (getBrowTyp() == eBrowTypDBGrid && BrowDBGridCtrl)
            BrowDBGridCtrl->LineDown();
    });
}

bool ThpBrow::BrowGridOnDragOver(QObject* Sender, QObject* Source, int X, int Y)
{
    (void)Sender;
    (void)X;
    (void)Y;
    // Accepts only a drag that began in this browser's own list. The null test is needed because
    // GetDBControl may itself answer null, and two nulls would count as equal.
    return Source != nullptr && Source == GetDBControl();
}

void ThpBrow::BrowGridOnEndDrag(QObject* Sender, QObject* Target, int X, int Y)
{
    (void)Sender;
    (void)Target;
    (void)X;
    (void)Y;
}

// --- Sort list -------------------------------------------------------------------

void ThpBrow::Sortlistitemsclear()
{
    tsSortList.clear();
    hbaMenueLeeren(SortlistMenu);
}

// One entry with a code makes the whole list grouped, and from then on entries are addressed by
// code instead of position. Without a menu the code must travel in the line itself: "Name" with
// code "3" is stored as "Name(3)". With a menu the line stays "Name" and the code goes to the menu
// item.
void ThpBrow::SortlistItemsadd(const QString& s, const QString& i)
{
    QString zeile = s;
    if (!i.isEmpty()) {
        SortListIstGruppiert = true;
        if (!SortlistMenu)
            zeile = s + QLatin1Char('(') + i + QLatin1Char(')');
    }
    tsSortList << zeile;
    SortlistItemsadd2(zeile, i);
}

void ThpBrow::SortlistItemsadd2(const QString& caption, const QString& code)
{
    if (!SortlistMenu)
        return;
    // Setting the menu's style and adding an action fail only when memory
    // runs out; that goes to the guard of the handler that fills the list,
    // not swallowed here, which would leave an entry without its item.
    hbaMenueZeichnung(SortlistMenu, GetSkalForm(), DatumZeichen);
    // The action passes itself on as the sender, because SortListChangePrim recognises the picked
    // entry by looking that action up in the menu.
    browSortMenueAdd(SortlistMenu, caption, code, [this](QAction* a) {
        geschuetzt([this, a] { SortListChange(a); });
    });
}

int ThpBrow::SortListItemsCount() const
{
    return int(tsSortList.size());
}

QString ThpBrow::SortListItems(int i) const
{
    return browSortListItem(tsSortList, i, SortListIstGruppiert, SortlistMenu);
}

// What i means depends on the list: a position when it is ungrouped, the code number when it is
// grouped. An i that fits no entry changes nothing.
void ThpBrow::SetSortlistItems(int i, const QString& s)
{
    if (!SortListIstGruppiert) {
        if (i >= 0 && i < tsSortList.size())
            tsSortList[i] = s;
        if (SortlistMenu && i >= 0 && i < SortlistMenu->actions().size())
            SortlistMenu->actions().at(i)->setText(s);
        return;
    }
    // A grouped line keeps its code, so that the entry is still found by it.
    for (QString& zeile : tsSortList) {
        QString caption, code;
        browSortZeileLesen(zeile, caption, code);
        if (browCodeNummer(code) == i) {
            // Without a menu the code is appended again: renaming entry 3 to "Kunde" turns
            // "Name(3)" into "Kunde(3)".
            zeile = SortlistMenu ? s : s + QLatin1Char('(') + code + QLatin1Char(')');
            break;
        }
    }
    if (SortlistMenu)
        for (QAction* a : SortlistMenu->actions())
            if (a->isEnabled() && browMenueTag(a) == i) {
                a->setText(s);
                break;
            }
}

// Renames the first entry with the caption sorig and returns its position, or its menu tag in a
// grouped list. The result 0 can mean the first entry as well as no match.
int ThpBrow::ChangeSortlistItems(const QString& sorig, const QString& sneu)
{
    if (!SortListIstGruppiert) {
        const int p = int(tsSortList.indexOf(sorig));
        if (p < 0)
            return 0;
        tsSortList[p] = sneu;
        if (SortlistMenu && p < SortlistMenu->actions().size())
            SortlistMenu->actions().at(p)->setText(sneu);
        return p;
    }
    if (!SortlistMenu)
        return 0;
    for (QAction* a : SortlistMenu->actions())
        if (a->text() == sorig) {
            a->setText(sneu);
            return browMenueTag(a);
        }
    return 0;
}

// A filled menu is asked first, as its marking shows the entry in use; the stored index answers
// only while there is no menu or it is empty.
int ThpBrow::SortlistItemIndex() const
{
    if (SortlistMenu && !SortlistMenu->actions().isEmpty())
        return browSortMenueIndex(SortlistMenu, SortListIstGruppiert);
    return tssortlistindex;
}

// Stores the index, marks the menu entry and tells the owner. With -1 and a filled menu it works
// the other way round and looks for the entry that belongs to the key now in use.
void ThpBrow::SetSortlistItemIndex(int Value)
{
    tssortlistindex = Value;
    int index = -1;
    AnpassungSortlistSchalter(index);
    if (index >= 0) {
        // The owner's handler learns of the new selection.
        QString lo, hi;
        // Called for its effect on the owner; the returned key and the range in lo and hi are
        // dropped here. A grouped list passes the menu tag, an ungrouped one the position.
        SortList2Key(SortListIstGruppiert ? browMenueTag(SortlistMenu->actions().at(index)) : index, lo, hi);
    }
    if (SortlistMenu && !SortlistMenu->actions().isEmpty() && tssortlistindex == -1) {
        // The entries are only being asked for their keys here, so the flag keeps SortList2Key
        // from acting on each one. It is put back at the end of this block.
        const HbaFlagZurueck ohne(SortList2KeyOhneAction, true);
        const int aktKey = GetCurrentKeyNr();
        for (int i = 0; i < SortListItemsCount(); ++i) {
            QString lo, hi;
            // The first entry with the current key wins. If the key is 4 and the entries answer 2,
            // 4 and 4, the index becomes 1. Without a match it stays at -1.
            if (SortList2Key(i, lo, hi) == aktKey) {
                tssortlistindex = i;
                break;
            }
        }
        AnpassungSortlistSchalter(index);
    }
}

bool ThpBrow::SortlistVisible() const
{
    // Asks isHidden and not isVisible: a Qt widget counts as invisible while its window is not yet
    // shown, though nobody has hidden it.
    if (btnFooterSortListNeuUG && btnFooterSortListNeu)
        return !btnFooterSortListNeuUG->isHidden();
    return tssortlistvisible;
}

// Before the footer button exists the wish is kept in tssortlistvisible, which SortlistVisible
// then reports. The old sort image is only ever hidden here, never shown again.
void ThpBrow::SetSortlistVisible(bool v)
{
    Trace(QStringLiteral("ThpBrow.SetSortlistVisible in"), 1);
    sortlabel_visible = v;
    if (btnFooterSortListNeu && btnFooterSortListNeuUG) {
        btnFooterSortListNeuUG->setVisible(v);
        if (!v && ImageFooterSortierung_alt)
            ImageFooterSortierung_alt->hide();
    } else {
        tssortlistvisible = v;
    }
    AnpassungPanels();
    Trace(QStringLiteral("ThpBrow.SetSortlistVisible out"), 2);
}

bool ThpBrow::SortlistEnabled() const
{
    auto* b = dynamic_cast<QWidget*>(btnFooterSortListNeu);
    return b && istEnabled(b);
}

void ThpBrow::SetSortlistEnabled(bool v)
{
    if (auto* b = dynamic_cast<QWidget*>(btnFooterSortListNeu))
        b->setEnabled(v);
}

// The parameter is purely a result: the menu position of the marked entry, negative when none
// fits. Only with a match does the sort button take the caption and a new width; otherwise it
// keeps its old text.
void ThpBrow::AnpassungSortlistSchalter(int& index)
{
    QString caption;
    index = browSortMenueMarkieren(SortlistMenu, tssortlistindex, SortListIstGruppiert, &caption);
    if (index >= 0) {
        if (auto* b = dynamic_cast<ThpBitBtn*>(btnFooterSortListNeu)) {
            b->setText(caption);
            b->SethpautoWidth(SkalWert2ScreenX(16, eFontFaktorWidth));
        }
    }
}

void ThpBrow::SortListChange(QObject* Sender)
{
    SortListChangePrim(Sender, true, true, true, 0);
}

// Takes over the picked entry, then changes key and range and refreshes the list only as far as
// the new order demands. With updatebrowser false only the key number is set. In both cases the
// search text is dropped at the end and editing is switched off.
void ThpBrow::SortListChangePrim(QObject* sender, bool updatebrowser, bool resetkeys, bool aktualisierebrowser,
                                 std::uint8_t KeyNr)
{
    (void)KeyNr;
    if (!PBrowser)
        return;
    Trace(QStringLiteral("ThpBrow.SortListChangePrim in"), 1);
    // 1., 2.
    auto* item = qobject_cast<QAction*>(sender);
    // Only an action that really is in the sort menu may change the index. With any other sender
    // the entry already selected is applied again.
    if (item && SortlistMenu && SortlistMenu->actions().contains(item)) {
        tssortlistindex =
            SortListIstGruppiert ? browMenueTag(item) : int(SortlistMenu->actions().indexOf(item));
        int index = 0;
        AnpassungSortlistSchalter(index);
    }
    if (item)
        sortlistitemindexmanuell = SortlistItemIndex();
    if (!updatebrowser) {
        // 3.
        QString lo, hi;
        SetKeyNr(std::uint16_t(SortList2Key(SortlistItemIndex(), lo, hi)), true);
    } else {
        // 4.
        TBrowSortWechselLage lage;
        // SortList2Key returns the key number and fills in the range of the entry. The present key
        // and range are read next to it, before SetKeyNr and SetLowHighKey replace them, since the
        // decision compares old and new.
        lage.keyNr = SortList2Key(SortlistItemIndex(), lage.low, lage.high);
        lage.aktKey = PBrowser->KeyNr;
        lage.aktLow = browKeyText(PBrowser->LowKey_);
        lage.aktHigh = browKeyText(PBrowser->HighKey_);
        // Without resetkeys the present range takes the place of the entry's own, so the list
        // keeps its limits under the new key.
        if (!resetkeys) {
            lage.low = lage.aktLow;
            lage.high = lage.aktHigh;
        }
        lage.sqlListe = getBrowTyp() != eBrowTypStringgrid;
        if (dbFeld && dbFeld->getDB() && dbFeld->getDB()->SqLiteTreiber)
            lage.sqlTabelle = dbFeld->getDB()->SqLiteTreiber->TabelleName;
        lage.isam = BrowTreiberTyp == eTreiberIsam;
        if (lage.isam && dbFeld && dbFeld->getDB())
            if (auto* isam = dynamic_cast<TIsamTreiber*>(dbFeld->getDB()->IsamTreiber.get()))
                lage.treiberName = isam->drv().getDriverName();
        // The decision is made before anything is changed. If it says that nothing is to be done,
        // the method leaves at once, and a waiting search and the editor mode stay as they are
        // too.
        const TBrowSortWechsel w = browSortWechsel(lage);
        // An entry answering key 0 changes nothing, the search text stays.
        if (w.nichts)
            return;
        SetKeyNr(std::uint16_t(lage.keyNr), true);
        SetLowHighKey(browKeyStr(lage.low), browKeyStr(lage.high));
        if (lage.sqlListe) {
            if (w.umsortieren) {
                // The rebuild of header and rows paints once, at its end.
                const QString wo = QStringLiteral("ThpBrow.SortListChangePrim (%1)").arg(objectName());
                // Locks only if the window is not locked already, and remembers whether that
                // worked. Frei then releases just this lock and not one held by a caller, also
                // when the rebuild throws. If an is true, oScreenSS was not null.
                const bool gesperrt = !BrowWindowLocked && oScreenSS && oScreenSS->Lockwindow(this, wo);
                struct Frei {
                    ThpBrow* b;
                    bool an;
                    QString wo;
                    ~Frei()
                    {
                        if (an)
                            oScreenSS->Unlockwindow(b, wo);
                    }
                } frei{this, gesperrt, wo};
                Wechsle_Sortierung(aktualisierebrowser);
            } else if (aktualisierebrowser && w.bereichNeu) {
                // The record reference is used only when GetCurrentRec answers 0; otherwise ref is
                // 0, and hbaKeyText returns an empty text for it.
                const qint64 ref = GetCurrentRec() == 0 ? GetCurrentDatRef() : 0;
                SetAndUpdateBrowserEx(hbaKeyText(*this, ref), ref, eBrowRefExakt, true);
            }
            AnpassungPanels();
        } else {
            // The key text is built after SetKeyNr, because hbaKeyText uses the key in force at
            // that moment and the record has to be found in the new order.
            const qint64 ref = GetCurrentRec() == 0 ? GetCurrentDatRef() : 0;
            SetAndUpdateBrowserEx(hbaKeyText(*this, ref), ref, eBrowRefExakt, true);
            Wechsle_Sortierung(true);
        }
    }
    // 7. The search text belonged to the old order: it goes, unsearched.
    // A search still waiting for its delay goes with it; it would narrow
    // the new order by a text the field no longer shows.
    if (eFooterSuchFeld) {
        // If clearing the field reaches SuchfeldOnChange, the flag makes it return before it
        // stores the empty text or starts the timer.
        const HbaFlagZurueck still(Suchfelddontchange, true);
        eFooterSuchFeld->clear();
    }
    if (suchfeldtimer)
        suchfeldtimer->stop();
    SetEditorModus(false);
    Trace(QStringLiteral("ThpBrow.SortListChangePrim out"), 2);
}

// Goes through the sort entries to learn which key belongs to the column. The flag is set for the
// whole call, because SortList2Key would otherwise act on every entry it is asked about.
int ThpBrow::GetCol2KeyVis(int acol)
{
    const HbaFlagZurueck ohne(SortList2KeyOhneAction, true);
    return browCol2KeyVis(brLayout == ebrLayoutLang, getBrowTyp() == eBrowTypStringgrid, acol, brCol2Key.data(),
                          SortListItemsCount(), [this](int i) {
                              QString lo, hi;
                              return SortList2Key(i, lo, hi);
                          });
}

bool ThpBrow::GetCol2CurKeyVis(int acol)
{
    // The column is checked against 0 to 49 before it is used as an index into brCol2Key. Outside
    // Details, or with an empty sort list, no column counts as the sorted one.
    return brLayout == ebrLayoutLang && !tsSortList.isEmpty() && acol >= 0 && acol < 50
           && brCol2Key[std::size_t(acol)] == GetCurrentKeyNr();
}

// Gets the plain name of the sort order from the button's text. The text "Sortierung" means that
// the button shows no entry yet; then, as with an empty result, the stored line at tssortlistindex
// is used.
QString ThpBrow::getSortListCaption()
{
    QString r;
    if (auto* b = dynamic_cast<ThpBitBtn*>(btnFooterSortListNeu); b && b->text() != QLatin1String("Sortierung")) {
        r = b->text();
        // Cuts the text at the filled triangle that marks a drop-down button, together with the
        // blanks before it.
        const int pfeil = int(r.indexOf(QChar(0x25BC)));
        if (pfeil >= 0)
            r = r.left(pfeil).trimmed();
        // "Sortieren nach:|Name" has its bar at position 15, so the text from 16 on, "Name",
        // remains. Without a bar indexOf gives -1, mid starts at 0 and the text stays whole.
        if (r.contains(QLatin1String("Sortieren nach:")))
            r = r.mid(r.indexOf(QLatin1Char('|')) + 1);
        // The hollow triangles show the direction of a date order: pointing up gives "Datum",
        // pointing down gives "Datum Esc".
        if (r.contains(QLatin1String("Datum")) && r.contains(QChar(0x25B3)))
            r = QStringLiteral("Datum");
        else if (r.contains(QLatin1String("Datum")) && r.contains(QChar(0x25BD)))
            r = QStringLiteral("Datum Esc");
    }
    if (r.isEmpty() && tssortlistindex >= 0 && tssortlistindex < tsSortList.size())
        r = tsSortList.at(tssortlistindex);
    return r;
}

void ThpBrow::SortListNeuOnClick()
{
    // The sort button opens the sort menu below itself.
    if (auto* b = dynamic_cast<ThpBitBtn*>(btnFooterSortListNeu); b && b->isEnabled())
        b->Click();
}

// --- Views ------------------------------------------------------------------------

void ThpBrow::Ansichtitemsclear()
{
    tsAnsicht.clear();
    hbaMenueLeeren(AnsichtMenu);
}

// A caption is entered once only, because views are later found by their caption. The menu is
// checked separately, since it may already hold an item that the list did not have.
void ThpBrow::AnsichtItemsadd(const QString& s)
{
    if (tsAnsicht.contains(s))
        return;
    tsAnsicht << s;
    if (!AnsichtMenu)
        return;
    hbaMenueZeichnung(AnsichtMenu, GetSkalForm(), DatumZeichen);
    for (const QAction* a : AnsichtMenu->actions())
        if (a->text() == s)
            return;
    const int schon = int(AnsichtMenu->actions().size());
    QAction* a = AnsichtMenu->addAction(s);
    a->setCheckable(true);
    // schon is the count before this item was added, so the break is set for the 1st, 11th and
    // 21st item, giving columns of ten.
    setzeBarBreak(a, schon % 10 == 0);
    QObject::connect(a, &QAction::triggered, this, [this, a] { geschuetzt([this, a] { AnsichtChange(a); }); });
}

int ThpBrow::AnsichtItemsCount() const
{
    return int(tsAnsicht.size());
}

QString ThpBrow::AnsichtItems(int i) const
{
    return i >= 0 && i < tsAnsicht.size() ? tsAnsicht.at(i) : QString();
}

// List and menu are checked against their own lengths, as they need not hold the same number of
// entries.
void ThpBrow::SetAnsichtItems(int i, const QString& s)
{
    if (i >= 0 && i < tsAnsicht.size())
        tsAnsicht[i] = s;
    if (AnsichtMenu && i >= 0 && i < AnsichtMenu->actions().size())
        AnsichtMenu->actions().at(i)->setText(s);
}

QString ThpBrow::AnsichtItem() const
{
    QString r = QStringLiteral("Details");
    if (tsansichtindex >= 0 && tsansichtindex < tsAnsicht.size())
        r = tsAnsicht.at(tsansichtindex);
    // With a menu the check marks decide and the index is ignored. If nothing is checked the
    // answer is "Details".
    if (AnsichtMenu) {
        r = QStringLiteral("Details");
        for (const QAction* a : AnsichtMenu->actions())
            if (a->isChecked())
                r = a->text();
    }
    return r;
}

// An empty value selects the first entry. An unknown caption leaves the index alone but clears
// every check mark in the menu, after which AnsichtItem answers "Details".
void ThpBrow::SetAnsichtItem(const QString& Value)
{
    if (Value.isEmpty()) {
        tsansichtindex = 0;
    } else {
        const int p = int(tsAnsicht.indexOf(Value));
        if (p >= 0)
            tsansichtindex = p;
    }
    if (AnsichtMenu) {
        const QList<QAction*> items = AnsichtMenu->actions();
        for (int i = 0; i < items.size(); ++i)
            items.at(i)->setChecked(Value.isEmpty() ? i == 0 : items.at(i)->text() == Value);
    }
}

bool ThpBrow::AnsichtVisible() const
{
    return btnFooterAnsichtNeu ? btnAnsichtneu_visible : false;
}

void ThpBrow::SetAnsichtVisible(bool v)
{
    (void)v;
    // This look never shows the view button.
    if (btnFooterAnsichtNeu)
        btnAnsichtneu_visible = false;
    AnpassungPanels();
}

bool ThpBrow::AnsichtEnabled() const
{
    auto* b = dynamic_cast<QWidget*>(btnFooterAnsichtNeu);
    return b && istEnabled(b);
}

void ThpBrow::SetAnsichtEnabled(bool v)
{
    if (auto* b = dynamic_cast<QWidget*>(btnFooterAnsichtNeu))
        b->setEnabled(v);
}

void ThpBrow::InitAnsichtDirekt(const enumsetbrLayoutInhalt& aset, enumbrLayoutInhalt t)
{
    (void)t; // the classic look always shows "Details"
    brLayoutSet = aset;
    Ansichtitemsclear();
    unsigned menge = 0;
    // Turns the set into a bit mask for browAnsichtListe: views with the values 0 and 2 give
    // binary 101, that is 5.
    for (enumbrLayoutInhalt v : aset)
        menge |= 1u << v;
    const bool blinde = oSetups && oSetups->Layout.Blinde;
    for (const QString& s : browAnsichtListe(menge, blinde, brLayoutListe1Name, brLayoutListe2Name,
                                             brLayoutListe3Name))
        AnsichtItemsadd(s);
    SetAnsichtItem(QStringLiteral("Details"));
    // Comes last, so that the menu is already filled when ChangebrLayout sets its check marks.
    if (brLayout != ebrLayoutLang)
        ChangebrLayout(ebrLayoutLang, 0, 0, false);
}

void ThpBrow::AnsichtChange(QAction* Sender)
{
    if (!PBrowser)
        return;
    QString text;
    if (Sender && AnsichtMenu && AnsichtMenu->actions().contains(Sender)) {
        // A checkable action toggles itself when clicked, so picking the view already in use would
        // remove its mark. Setting all marks afresh leaves just the picked one checked.
        for (QAction* a : AnsichtMenu->actions())
            a->setChecked(a == Sender);
        // The text comes from the menu item when the sender is in the view menu. The fixed menu
        // items below stand for set captions; their extra test of Sender keeps a null sender from
        // matching an item that was never made.
        text = Sender->text();
    } else if (Sender == menbrLayoutKurz && Sender) {
        text = QStringLiteral("Liste");
    } else if (Sender == menbrLayoutDetails && Sender) {
        text = QStringLiteral("Details");
    } else if (Sender == menbrLayoutIcons && Sender) {
        text = QStringLiteral("Miniaturansicht");
    } else if (Sender == menbrLayoutListe && Sender) {
        text = brLayoutListe1Name;
    }
    const int v = hbaAnsichtVon(*this, text);
    // An empty text could match a list view without a name; such a hit is refused, so an unknown
    // sender changes nothing.
    if (v >= 0 && !(text.isEmpty() && v >= ebrLayoutListe1))
        ChangebrLayout(enumbrLayoutInhalt(v), 0, 0, false);
}

// The owner fills the list first, as everything after it depends on the number of entries. The
// sort button is shown and enabled only from two entries on, since with one there is nothing to
// choose.
void ThpBrow::InitSortList()
{
    if (FOnInitSortList)
        FOnInitSortList();
    const bool mehrere = tsSortList.size() > 1;
    SetSortlistVisible(mehrere);
    SetSortlistEnabled(mehrere);
    // A single entry is the one in use; an index past the end of the new
    // list (a list cleared to none) selects nothing.
    if (tsSortList.size() == 1)
        tssortlistindex = 0;
    else if (tssortlistindex >= tsSortList.size())
        tssortlistindex = -1;
    int index = 0;
    AnpassungSortlistSchalter(index);
    AnpassungPanels();
}

void ThpBrow::InitAnsicht()
{
    if (FOnInitAnsicht)
        FOnInitAnsicht();
    SetAnsichtVisible(tsAnsicht.size() > 1);
    AnpassungPanels();
}

// --- Quick search -----------------------------------------------------------------

void ThpBrow::SuchfeldOnChange(QObject* Sender)
{
    (void)Sender;
    if (!PBrowser || Suchfelddontchange || !eFooterSuchFeld)
        return;
    const QString t = browKeyText(SuchFeld2KeyStr());
    suchfelds = t;
    if (!suchfeldtimer) {
        // Made at the first input and then kept; the panel is its parent and deletes it.
        suchfeldtimer = new QTimer(this);
        suchfeldtimer->setObjectName(QStringLiteral("suchfeldtimer"));
        suchfeldtimer->setInterval(SuchfeldIntervallLang);
        QObject::connect(suchfeldtimer, &QTimer::timeout, this, [this] {
            geschuetzt([this] { SuchfeldTimerOnTimer(suchfeldtimer); });
        });
    }
    suchfeldtimer->stop();
    // The delay is chosen anew for each text between the long and the short interval, so it has to
    // be set before every start.
    suchfeldtimer->setInterval(browSuchIntervall(t, {SuchfeldIntervallLang, SuchfeldIntervallKurz}));
    suchfeldtimer->start();
}

void ThpBrow::SuchfeldTimerOnTimer(QObject* Sender)
{
    (void)Sender;
    // A QTimer repeats by default; without the stop the same search would run again after every
    // interval.
    if (suchfeldtimer)
        suchfeldtimer->stop();
    SuchfeldChangePrim(suchfelds);
}

// Searches in one of two ways. With SQLite the list is narrowed to a key range and its first
// record selected; with the other drivers the range stays and the list moves to the record found.
void ThpBrow::SuchfeldChangePrim(const QString& ss)
{
    if (!PBrowser || !PBrowser->UsedDriver)
        return;
    Trace(QStringLiteral("ThpBrow.SuchfeldChangePrim in (%1)").arg(ss), 1);
    TdbTreiber* tr = PBrowser->UsedDriver;
    if (BrowTreiberTyp == eTreiberSQLite) {
        // The owner may carry out the search itself: if its handler answers true, range and
        // selection are left alone. It is asked only on the SQLite path.
        if (FonSuchfeldchange && FonSuchfeldchange(ss))
            return;
        const bool keyIstNr = tr->SqLiteTreiber && tr->SqLiteTreiber->KeyIstNr(std::uint8_t(GetCurrentKeyNr()));
        bool zahl = false;
        if (oStrings)
            zahl = oStrings->IstZahl(ss, false);
        else
            ss.toLongLong(&zahl);
        // Both facts are needed for the range: whether the current key is numeric and whether the
        // text is a number. Without oStrings the test is toLongLong, which accepts "12" and
        // refuses "12a" and an empty text.
        const TBrowSuchBereich b = browSuchBereich(ss, keyIstNr, zahl);
        SetLowHighKey(browKeyStr(b.low), browKeyStr(b.high));
        SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
        UpdateNachSuche();
        return;
    }
    QString key;
    qint64 ref = 0;
    // If no record is found the list stays where it is. With Isam the record is then looked up by
    // its key alone, with the others by key and reference together.
    if (browSuchfeldSatz(*tr, BrowTreiberTyp, GetCurrentKeyNr(), ss, key, ref)) {
        if (BrowTreiberTyp == eTreiberIsam)
            SetAndUpdateBrowserEx(key, 0, eBrowRefExakt, true);
        else
            SetAndUpdateBrowserEx(key, ref, eBrowRefExakt, false);
    }
    Trace(QStringLiteral("ThpBrow.SuchfeldChangePrim out"), 2);
}

bool ThpBrow::SuchtextGleich(const QString& a, const QString& b)
{
    return browSuchtextGleich(a, b, BrowTreiberTyp);
}

void ThpBrow::SuchfeldMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    (void)Sender;
    (void)Button;
    (void)Shift;
    (void)X;
    (void)Y;
    if (!eFooterSuchFeld)
        return;
    eFooterSuchFeld->selectAll();
    // The field's own press handling places the cursor afterwards: select
    // again once it is done, so that typing replaces the whole text.
    QPointer<ThpEdit> feld(eFooterSuchFeld);
    // A delay of 0 runs the call on the next pass of the event loop. The field is its context
    // object, so the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, eFooterSuchFeld, [feld] {
        if (feld)
            feld->selectAll();
    });
}

void ThpBrow::cSuchfeldJahrOnChange(QObject* Sender)
{
    (void)Sender;
    // The year box is never made in this program.
    if (!cSuchfeldJahrVisible || !comboboxFooterSuchfeldJahr)
        return;
    if (suchfeldtimer)
        suchfeldtimer->stop();
    SuchfeldChangePrim(suchfelds);
}

} // namespace melvok
