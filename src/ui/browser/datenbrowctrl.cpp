/*
 * Connects one record browser with the operations on its records. The constructor hooks the
 * browser's quick search and the destructor unhooks it. Around a change or a delete, the Vor
 * methods fetch the references to work on and the Nach methods move the list afterwards, doing
 * nothing when the operation failed. The browser is held through a QPointer, which turns null when
 * the browser is destroyed, hence the test before each use.
 */
#include "ui/browser/datenbrowctrl.h"

#include "core/services/programmfkt.h"
#include "core/text/hpstrings.h"
#include "settings/setups.h"
#include "storage/table/dbbase.h"
#include "storage/table/dbtreiber.h"
#include "ui/browser/browselect.h"
#include "ui/browser/hpbrow.h"
#include "ui/browser/hpbrowdbgrid.h"
#include "ui/controls/hpedit.h"

#include <QFontMetrics>

namespace melvok {

TDatenBrowCtrl::TDatenBrowCtrl(ThpBrow* Brow, bool aUebernahme, TdbBase* dbFeld, ThpForm* aSkalForm,
                               enumbrLayoutInhalt ebrLayout)
    : browdbFeld(dbFeld), brow(Brow), SkalForm(aSkalForm), Uebernahme(aUebernahme)
{
    (void)ebrLayout;
    // Without a browser the object still exists; its methods then do nothing or answer with
    // defaults.
    if (!brow)
        return;
    brow->GridSetDefaultdrawing(false);
    // Through the virtual operation, so that a controller's own takes it.
    brow->FonSuchfeldchange = [this](const QString& s) { return DoOnSuchfeldchange(s); };
}

TDatenBrowCtrl::~TDatenBrowCtrl()
{
    // The callback captured this, so it must go before the object does.
    if (brow)
        brow->FonSuchfeldchange = nullptr;
}

void TDatenBrowCtrl::Trace(const QString& s, int level) const
{
    programmTrace(s, level);
}

bool TDatenBrowCtrl::DoOnSuchfeldchange(const QString& ss)
{
    Trace(QStringLiteral("TDatenBrowCtrl.DoOnSuchfeldchange in (%1)").arg(ss), 1);
    if (brow) {
        brow->suchfeldtimerintervallgross = false;
        brow->UpdateNachSuche();
    }
    Trace(QStringLiteral("TDatenBrowCtrl.DoOnSuchfeldchange out"), 2);
    return false;
}

int TDatenBrowCtrl::DoBrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey)
{
    (void)i;
    (void)LKey;
    (void)HKey;
    return 1;
}

TKeyStr TDatenBrowCtrl::DoBrowSuchFeld2KeyStr()
{
    if (!brow || !brow->eFooterSuchFeld)
        return TKeyStr();
    return browKeyStr(ansiGross(brow->eFooterSuchFeld->text()));
}

bool TDatenBrowCtrl::GetRef(qint64& aref)
{
    // Cleared first, so a caller gets 0 and false when there is no browser.
    aref = 0;
    return brow && brow->GetRef(aref);
}

bool TDatenBrowCtrl::VorLoeschen(QStringList& TS)
{
    if (!brow || !brow->iAktueller())
        return false;
    // Marked rows: each marked record that still loads, the marks then
    // removed; without marks the current row.
    if (brow->Browinternselect) {
        // LoeschRefs decides alone once marks are in use: an empty result gives false and does not
        // fall back to the current row.
        for (const int ref : brow->Browinternselect->LoeschRefs())
            TS << QString::number(ref);
        return !TS.isEmpty();
    }
    const qint64 ref = brow->GetCurrentDatRef();
    if (ref > 0)
        TS << QString::number(ref);
    return !TS.isEmpty();
}

void TDatenBrowCtrl::NachLoeschen(bool ok)
{
    if (!ok || !brow)
        return;
    if (brow->getBrowTyp() != eBrowTypStringgrid) {
        // A browser that is not a string grid takes this way out; just the database grid restores
        // its position itself.
        if (brow->BrowDBGridCtrl && brow->getBrowTyp() == eBrowTypDBGrid)
            brow->BrowDBGridCtrl->refresh_Position2();
        return;
    }
    // Moves on before GetCurrentDatRef is read below, so the reference handed over is that of the
    // row reached.
    brow->lwLineDown();
    // Also on a record-file table: the flag belongs to the SQLite driver
    // and is simply not there.
    if (browdbFeld && browdbFeld->getDB() && browdbFeld->getDB()->SqLiteTreiber)
        browdbFeld->getDB()->SqLiteTreiber->Locatestattselect = false;
    brow->SetAndUpdateBrowser(brow->GetCurrentDatRef(), eBrowRefNaechste, true, QString());
}

bool TDatenBrowCtrl::VorAendern(qint64& aref)
{
    return GetRef(aref);
}

void TDatenBrowCtrl::NachAendern(bool ok, qint64 aref)
{
    if (ok && brow)
        brow->SetAndUpdateBrowser(aref, eBrowRefExakt, true, QString());
}

void TDatenBrowCtrl::SchreibeSpalten()
{
    if (brow)
        brow->speicher_in_registry();
}

void TDatenBrowCtrl::UpdateBrow()
{
    Trace(QStringLiteral("TDatenBrowCtrl.UpdateBrow in"), 1);
    if (brow) {
        // Read before InitSortList rebuilds the entries and set back before the sort is applied,
        // otherwise the selection would be lost.
        const int index = brow->SortlistItemIndex();
        brow->InitSortList();
        brow->SetSortlistItemIndex(index);
        brow->Wechsle_Sortierung(true);
    }
    Trace(QStringLiteral("TDatenBrowCtrl.UpdateBrow out"), 2);
}

void TDatenBrowCtrl::AktualisiereListenVonRechts(bool MitSpalten, bool Log, bool LE, bool Update)
{
    (void)Log;
    (void)LE;
    if (!brow)
        return;
    // The height of "X" at the configured font size.
    QFont f = brow->font();
    if (oSetups && oSetups->GetFontsize() > 0)
        f.setPointSize(oSetups->GetFontsize());
    const int hoehe = QFontMetrics(f).height();
    const double skal = oSetups ? oSetups->getFontSkalFaktor() : 1.0;
    // The inverse factor is passed: a font scale of 1.25 goes in as 0.8, and a factor of 0 as 1,
    // which avoids the division by zero.
    brow->GridSetDefaultRowHeightalt(hoehe, skal != 0.0 ? 1.0 / skal : 1.0);
    if (brow->brLayout != ebrLayoutLang)
        brow->BrowResize();
    // Re-sorting takes precedence; Update counts only when MitSpalten is false.
    if (MitSpalten)
        brow->Wechsle_Sortierung(true);
    else if (Update)
        brow->SetAndUpdateBrowser(0, eBrowRefExakt, true, QString());
}

} // namespace melvok
