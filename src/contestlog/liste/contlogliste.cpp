// The log window's list of its QSOs: the list controller's creation and
// end, and the window's side of the list's events.
#include "contestlog/window/contlogstd.h"

#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/helfer/contlogfenster.h"
#include "contestlog/liste/contlogbrowctrl.h"
#include "ui/browser/browdaten.h"
#include "ui/browser/hpbrow.h"

namespace melvok {

void TContestLogStd::ErzeugeBrowCtrlLog()
{
    if (!dbContestQSOBrow)
        return;
    BrowCtrlLog = new TContestLogBrowCtrl(BrowLogbuch, GetTyp(), this, aktBand, dbContestQSOBrow.get(), 0);
    if (!BrowLogbuch)
        return;
    // The list asks the controller for its layout, its calculated columns,
    // its sort lists and the stored widths of its columns.
    BrowLogbuch->FOnSetHeaderFooter = [this] {
        guarded(this, [this] {
            if (BrowCtrlLog)
                BrowCtrlLog->DoBrowSetHeaderFooter();
        });
    };
    BrowLogbuch->FOnCalcFields = [this](TBrowDBDaten& d) {
        guarded(this, [&] {
            if (BrowCtrlLog)
                BrowCtrlLog->DoBrowCalcFieldsLog(d);
        });
    };
    BrowLogbuch->FOnInitSortList = [this] {
        if (BrowCtrlLog)
            BrowCtrlLog->DoBrowInitSortList();
    };
    BrowLogbuch->FOnSortList2Key = [this](int i, TKeyStr& l, TKeyStr& h) {
        return BrowCtrlLog ? BrowCtrlLog->DoBrowSortList2Key(i, l, h) : 1;
    };
    BrowLogbuch->FOnBuildRow = [this](RowRec& rr) {
        if (BrowCtrlLog)
            BrowCtrlLog->DoBrowBuildRow(rr);
    };
    BrowLogbuch->FOnBrowColWidths = [this](int i) {
        TdbContest* kopf = KopfTabelle();
        return kopf ? TContLogFenster::GetLogSpalten(i, BrowLogbuch, 0, *kopf, formskaliert) : 100;
    };
    TContLogFenster::InitBrowLayout(BrowLogbuch, 47, *dbContestQSOBrow, this);
    BrowLogbuch->SetAndUpdateBrowser(0, eBrowRefLetzte, true, QString());
}

void TContestLogStd::FreigebenBrowCtrlLog()
{
    if (BrowLogbuch) {
        BrowLogbuch->FOnSetHeaderFooter = nullptr;
        BrowLogbuch->FOnCalcFields = nullptr;
        BrowLogbuch->FOnInitSortList = nullptr;
        BrowLogbuch->FOnSortList2Key = nullptr;
        BrowLogbuch->FOnBuildRow = nullptr;
        BrowLogbuch->FOnBrowColWidths = nullptr;
    }
    delete BrowCtrlLog;
    BrowCtrlLog = nullptr;
}

TContLogAlle* TContestLogStd::contlogalle()
{
    if (BrowCtrlLog && BrowCtrlLog->contlogalle)
        return BrowCtrlLog->contlogalle.get();
    return m_contlogalleOhneListe.get();
}

// The data grid hands its rows to the controller directly (FOnCalcFields
// above); a data set of another kind has no calculated columns here.
void TContestLogStd::BrowLogbuchCalcFields(QObject* DataSet)
{
    (void)DataSet;
}

void TContestLogStd::UpdateBrowLogbuch()
{
    if (BrowLogbuch)
        BrowLogbuch->SetAndUpdateBrowser(0, eBrowRefLetzte, true, QString());
}

} // namespace melvok
