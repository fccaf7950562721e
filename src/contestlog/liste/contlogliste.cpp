// The log window's list of its QSOs: the list controller's creation and
// end, and the window's side of the list's events.
#include "contestlog/window/contlogstd.h"

#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/helfer/contlogfenster.h"
#include "contestlog/liste/contlogbrowctrl.h"
#include "ui/browser/browdaten.h"
#include "ui/browser/hpbrow.h"
#include "ui/browser/kbrowser.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"
#include "core/hooks.h"

#include <QApplication>

namespace melvok {

void TContestLogStd::ErzeugeBrowCtrlLog()
{
    if (!sitzung().dbContestQSOBrow())
        return;
    BrowCtrlLog = new TContestLogBrowCtrl(BrowLogbuch, GetTyp(), this, aktBand(), sitzung().dbContestQSOBrow(), 0);
    if (!BrowLogbuch)
        return;
    // The list asks the controller for its layout, its calculated columns,
    // its sort lists and the stored widths of its columns.
    BrowLogbuch->FOnSetHeaderFooter = [this] { guarded(this, [this] { BrowLogbuchSetHeaderFooter(); }); };
    BrowLogbuch->FOnCalcFields = [this](TBrowDBDaten& d) {
        guarded(this, [&] {
            if (BrowCtrlLog)
                BrowCtrlLog->DoBrowCalcFieldsLog(d);
        });
    };
    BrowLogbuch->FOnInitSortList = [this] { BrowLogbuchInitSortList(); };
    BrowLogbuch->FOnSortList2Key = [this](int i, TKeyStr& l, TKeyStr& h) { return BrowLogbuchSortList2Key(i, l, h); };
    BrowLogbuch->FOnBuildRow = [this](RowRec& rr) { BrowLogbuchBuildRow(rr); };
    BrowLogbuch->FOnBrowColWidths = [this](int i) { return BrowLogbuchBrowColWidths(i); };
    TContLogFenster::InitBrowLayout(BrowLogbuch, 47, *sitzung().dbContestQSOBrow(), this);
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

void TContestLogStd::BrowLogbuchInitSortList()
{
    if (BrowCtrlLog)
        BrowCtrlLog->DoBrowInitSortList();
}

void TContestLogStd::BrowLogbuchSetHeaderFooter()
{
    if (BrowCtrlLog)
        BrowCtrlLog->DoBrowSetHeaderFooter();
}

void TContestLogStd::BrowLogbuchBuildRow(RowRec& RR)
{
    if (BrowCtrlLog)
        BrowCtrlLog->DoBrowBuildRow(RR);
}

int TContestLogStd::BrowLogbuchSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey)
{
    return BrowCtrlLog ? BrowCtrlLog->DoBrowSortList2Key(i, LKey, HKey) : 1;
}

int TContestLogStd::BrowLogbuchBrowColWidths(int i)
{
    TdbContest* kopf = KopfTabelle();
    return kopf ? TContLogFenster::GetLogSpalten(i, BrowLogbuch, 0, *kopf, formskaliert) : 100;
}

void TContestLogStd::BrowLogbuchBrowDoppelKlick()
{
    if (btnAendern)
        btnAendern->Click();
    else
        btnAendernClick();
}

bool TContestLogStd::BrowLogbuchDatensatz_Loeschen()
{
    btnLoeschenClick();
    return true;
}

namespace {

// The button rows: entry mode (eingabe) or list mode.
void schalteZeilen(TContestLogStd& f, bool eingabe)
{
    TContLogFenster::EnableButtonsOben(eingabe, f.panelButtonsa, f.panelButtonsb, f.PanelUnten,
                                       f.BrowLogbuch ? f.BrowLogbuch->CaptionPanel.data() : nullptr, nullptr,
                                       f.BrowLogbuch, QString(), f.BrowCtrlLog);
}

} // namespace

void TContestLogStd::BrowLogbuchEnter(QObject* Sender)
{
    // The classic layout has no search panel above the list to hide.
    if (!eCall || eCall->text().isEmpty()) {
        schalteZeilen(*this, false);
        return;
    }
    if (Sender == PanelUnten) {
        eCall->setFocus(Qt::OtherFocusReason);
        return;
    }
    // No is the default: a stray click does not drop the QSO being typed.
    if (userDialogs().hpJaNeinFrage(QStringLiteral("Contest"), QStringLiteral("Eingabe beenden?"),
                                    QStringLiteral("Eingabe verwerfen und in die QSO-Liste wechseln?"), false)) {
        btnCleara1Click(nullptr);
        schalteZeilen(*this, false);
    } else {
        eCall->setFocus(Qt::OtherFocusReason);
    }
}

void TContestLogStd::panelEingabeClick()
{
    // "Leer" is off in list mode: coming from the list the row starts afresh.
    const bool leerAn = btnCleara1 && btnCleara1->isEnabled();
    schalteZeilen(*this, true);
    if (!leerAn)
        preeingabe(0, static_cast<QObject*>(nullptr));
}

void TContestLogStd::panelEingabeEnter() { schalteZeilen(*this, true); }

void TContestLogStd::verbindeListenwechsel()
{
    // Entering an area means the focus moves into it from elsewhere in this
    // window; the window's own activation enters nothing.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* alt, QWidget* neu) {
        if (!alt || !neu || alt->window() != this || neu->window() != this || !isVisible())
            return;
        auto drin = [](QWidget* c, QWidget* w) { return c && (c == w || c->isAncestorOf(w)); };
        guarded(this, [&] {
            for (QWidget* c :
                 std::initializer_list<QWidget*>{BrowLogbuch, PanelUnten, radioDXAlarm, panelclustertext, eclustertext})
                if (drin(c, neu) && !drin(c, alt)) {
                    BrowLogbuchEnter(c);
                    return;
                }
            if (drin(panelEingabe, neu) && !drin(panelEingabe, alt))
                panelEingabeEnter();
        });
    });
    // The caption label's click is the station side's (lContestCaptionClick).
    if (panelEingabe)
        panelEingabe->installEventFilter(this);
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
