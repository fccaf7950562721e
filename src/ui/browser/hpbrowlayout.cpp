// The record browser's footer layout, sort list, view list and quick
// search. What stands here so far is the plain behaviour the panel's own
// paths rely on: the lists hold their entries, the navigation clicks move
// the list, a sort pick re-sorts the data grid; the footer is not laid out
// beyond its construction and typing in the quick-search field searches
// nothing yet.
#include "ui/browser/hpbrow.h"

#include "ui/browser/hpbrowdbgrid.h"
#include "ui/controls/hpedit.h"

#include <QAction>
#include <QMenu>

namespace melvok {

// --- Footer layout -------------------------------------------------------------

void ThpBrow::InitFooterElemente(bool increate)
{
    (void)increate;
}

void ThpBrow::AnpassungPanels() {}

void ThpBrow::ResizePrim() {}

void ThpBrow::BrowResize()
{
    ResizePrim();
}

void ThpBrow::ChangebrLayout(enumbrLayoutInhalt neubrLayout, std::uint8_t Editmodus, qint64 aid, bool keinTestbrlayout)
{
    (void)aid;
    (void)keinTestbrlayout;
    SetbrLayout(neubrLayout == ebrLayoutListe1 ? ebrLayoutLang : neubrLayout);
    if (Editmodus == 1)
        forceeditormodus = true;
    else if (Editmodus == 2)
        forceeditormodus = false;
}

void ThpBrow::speicher_in_registry() {}

void ThpBrow::lese_aus_registry()
{
    RegArr = TRegArr();
}

void ThpBrow::DateianfangOnClick(QObject* Sender)
{
    (void)Sender;
    if (FOnBrowScroll)
        FOnBrowScroll();
    FirstPage();
}

void ThpBrow::DateiendeOnClick(QObject* Sender)
{
    (void)Sender;
    if (FOnBrowScroll)
        FOnBrowScroll();
    LastPage();
}

void ThpBrow::NaechsteSeiteOnClick(QObject* Sender)
{
    (void)Sender;
    if (FOnBrowScroll)
        FOnBrowScroll();
    PageDown();
}

void ThpBrow::VorigeSeiteOnClick(QObject* Sender)
{
    (void)Sender;
    if (FOnBrowScroll)
        FOnBrowScroll();
    PageUp();
}

void ThpBrow::VorigerDatensatzOnClick(QObject* Sender)
{
    (void)Sender;
    if (FOnBrowScroll)
        FOnBrowScroll();
    if (BrowDBGridCtrl)
        BrowDBGridCtrl->LineUp();
}

void ThpBrow::NaechsterDatensatzOnClick(QObject* Sender)
{
    (void)Sender;
    if (FOnBrowScroll)
        FOnBrowScroll();
    if (BrowDBGridCtrl)
        BrowDBGridCtrl->LineDown();
}

bool ThpBrow::BrowGridOnDragOver(QObject* Sender, QObject* Source, int X, int Y)
{
    (void)Sender;
    (void)X;
    (void)Y;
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
}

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
    (void)caption;
    (void)code;
}

int ThpBrow::SortListItemsCount() const
{
    return int(tsSortList.size());
}

QString ThpBrow::SortListItems(int i) const
{
    return i >= 0 && i < tsSortList.size() ? tsSortList.at(i) : QString();
}

void ThpBrow::SetSortlistItems(int i, const QString& s)
{
    if (i >= 0 && i < tsSortList.size())
        tsSortList[i] = s;
}

int ThpBrow::ChangeSortlistItems(const QString& sorig, const QString& sneu)
{
    const int p = int(tsSortList.indexOf(sorig));
    if (p < 0)
        return 0;
    tsSortList[p] = sneu;
    return p;
}

int ThpBrow::SortlistItemIndex() const
{
    return tssortlistindex;
}

void ThpBrow::SetSortlistItemIndex(int Value)
{
    tssortlistindex = Value;
    int index = 0;
    AnpassungSortlistSchalter(index);
}

bool ThpBrow::SortlistVisible() const
{
    return tssortlistvisible;
}

void ThpBrow::SetSortlistVisible(bool v)
{
    sortlabel_visible = v;
    tssortlistvisible = v;
}

bool ThpBrow::SortlistEnabled() const
{
    return false;
}

void ThpBrow::SetSortlistEnabled(bool v)
{
    (void)v;
}

void ThpBrow::AnpassungSortlistSchalter(int& index)
{
    index = -1;
}

void ThpBrow::SortListChange(QObject* Sender)
{
    SortListChangePrim(Sender, true, true, true, 0);
}

void ThpBrow::SortListChangePrim(QObject* sender, bool updatebrowser, bool resetkeys, bool aktualisierebrowser,
                                 std::uint8_t KeyNr)
{
    (void)sender;
    (void)KeyNr;
    if (!PBrowser)
        return;
    QString low, high;
    const int keynr = SortList2Key(SortlistItemIndex(), low, high);
    if (!updatebrowser) {
        SetKeyNr(std::uint16_t(keynr), true);
    } else if (keynr != 0) {
        if (!resetkeys) {
            low = browKeyText(PBrowser->LowKey_);
            high = browKeyText(PBrowser->HighKey_);
        }
        const bool changed = PBrowser->KeyNr != keynr;
        const bool rangechanged = browKeyText(PBrowser->LowKey_) != low || browKeyText(PBrowser->HighKey_) != high;
        SetKeyNr(std::uint16_t(keynr), true);
        SetLowHighKey(browKeyStr(low), browKeyStr(high));
        if (changed)
            Wechsle_Sortierung(aktualisierebrowser);
        else if (aktualisierebrowser && rangechanged)
            SetAndUpdateBrowserEx(QString(), GetCurrentDatRef(), eBrowRefExakt, true);
    } else {
        return;
    }
    if (eFooterSuchFeld) {
        Suchfelddontchange = true;
        eFooterSuchFeld->clear();
        Suchfelddontchange = false;
    }
}

int ThpBrow::GetCol2KeyVis(int acol)
{
    if (brLayout != ebrLayoutLang)
        return -1;
    const int p = getBrowTyp() == eBrowTypStringgrid ? acol + 1 : acol;
    if (p < 1 || p > 50 || brCol2Key[std::size_t(p - 1)] == 0)
        return -1;
    const bool alt = SortList2KeyOhneAction;
    SortList2KeyOhneAction = true;
    int r = -1;
    for (int i = 0; i < tsSortList.size(); ++i) {
        QString lo, hi;
        if (SortList2Key(i, lo, hi) == brCol2Key[std::size_t(p - 1)]) {
            r = i;
            break;
        }
    }
    SortList2KeyOhneAction = alt;
    return r;
}

bool ThpBrow::GetCol2CurKeyVis(int acol)
{
    return brLayout == ebrLayoutLang && !tsSortList.isEmpty() && acol >= 0 && acol < 50
           && brCol2Key[std::size_t(acol)] == GetCurrentKeyNr();
}

QString ThpBrow::getSortListCaption()
{
    return SortListItems(tssortlistindex);
}

void ThpBrow::SortListNeuOnClick() {}

// --- Views ------------------------------------------------------------------------

void ThpBrow::Ansichtitemsclear()
{
    tsAnsicht.clear();
}

void ThpBrow::AnsichtItemsadd(const QString& s)
{
    if (!tsAnsicht.contains(s))
        tsAnsicht << s;
}

int ThpBrow::AnsichtItemsCount() const
{
    return int(tsAnsicht.size());
}

QString ThpBrow::AnsichtItems(int i) const
{
    return i >= 0 && i < tsAnsicht.size() ? tsAnsicht.at(i) : QString();
}

void ThpBrow::SetAnsichtItems(int i, const QString& s)
{
    if (i >= 0 && i < tsAnsicht.size())
        tsAnsicht[i] = s;
}

QString ThpBrow::AnsichtItem() const
{
    if (tsansichtindex >= 0 && tsansichtindex < tsAnsicht.size())
        return tsAnsicht.at(tsansichtindex);
    return QStringLiteral("Details");
}

void ThpBrow::SetAnsichtItem(const QString& Value)
{
    if (Value.isEmpty()) {
        tsansichtindex = 0;
        return;
    }
    const int p = int(tsAnsicht.indexOf(Value));
    if (p >= 0)
        tsansichtindex = p;
}

bool ThpBrow::AnsichtVisible() const
{
    return false;
}

void ThpBrow::SetAnsichtVisible(bool v)
{
    (void)v;
}

bool ThpBrow::AnsichtEnabled() const
{
    return false;
}

void ThpBrow::SetAnsichtEnabled(bool v)
{
    (void)v;
}

void ThpBrow::InitAnsichtDirekt(const enumsetbrLayoutInhalt& aset, enumbrLayoutInhalt t)
{
    (void)t;
    brLayoutSet = aset;
    Ansichtitemsclear();
    if (aset.count(ebrLayoutKurz))
        AnsichtItemsadd(QStringLiteral("Liste"));
    if (aset.count(ebrLayoutLang))
        AnsichtItemsadd(QStringLiteral("Details"));
    if (aset.count(ebrLayoutIcons))
        AnsichtItemsadd(QStringLiteral("Miniaturansicht"));
    SetAnsichtItem(QStringLiteral("Details"));
    if (brLayout != ebrLayoutLang)
        ChangebrLayout(ebrLayoutLang, 0, 0, false);
}

void ThpBrow::AnsichtChange(QAction* Sender)
{
    (void)Sender;
}

void ThpBrow::InitSortList()
{
    if (FOnInitSortList)
        FOnInitSortList();
    const bool mehrere = tsSortList.size() > 1;
    SetSortlistVisible(mehrere);
    SetSortlistEnabled(mehrere);
    if (tsSortList.size() == 1)
        tssortlistindex = 0;
}

void ThpBrow::InitAnsicht()
{
    if (FOnInitAnsicht)
        FOnInitAnsicht();
    SetAnsichtVisible(tsAnsicht.size() > 1);
}

// --- Quick search -----------------------------------------------------------------

void ThpBrow::SuchfeldOnChange(QObject* Sender)
{
    (void)Sender;
}

void ThpBrow::SuchfeldTimerOnTimer(QObject* Sender)
{
    (void)Sender;
}

void ThpBrow::SuchfeldChangePrim(const QString& ss)
{
    (void)ss;
}

bool ThpBrow::SuchtextGleich(const QString& a, const QString& b)
{
    if (BrowTreiberTyp == eTreiberIsam)
        return a == b;
    QString x = a, y = b;
    x.remove(QLatin1Char(' '));
    y.remove(QLatin1Char(' '));
    return x.toUpper() == y.toUpper();
}

void ThpBrow::SuchfeldMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    (void)Sender;
    (void)Button;
    (void)Shift;
    (void)X;
    (void)Y;
    if (eFooterSuchFeld)
        eFooterSuchFeld->selectAll();
}

void ThpBrow::cSuchfeldJahrOnChange(QObject* Sender)
{
    (void)Sender;
}

} // namespace melvok
