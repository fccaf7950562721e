/*
 * Builds a browser over the QSOs of the open log and hands what the user does in it to the contest
 * module. The constructor makes the browser and then runs FormCreate, which opens a QSO table of
 * its own, sets the callbacks, creates the controller and starts the browser on the key range of
 * the mode. Enter, double click and delete go through guarded handlers into the module, after
 * which the list is refreshed. The callbacks hold a pointer to the window, so the destructor takes
 * them back before the controller goes.
 */
#include "contestlog/korrektur/korrekturstd.h"

#include "contest/tables/dbcontest.h"
#include "contestlog/helfer/contlogfenster.h"
#include "contestlog/liste/contlogbrowctrl.h"
#include "contestlog/logfkt/logfkt.h"
#include "contestlog/logfkt/stdband.h"
#include "refdata/baender.h"
#include "shell/modulcontest.h"
#include "ui/browser/browdaten.h"
#include "ui/browser/hpbrow.h"
#include "ui/forms/formbauer.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QToolBar>
#include "ui/controls/hpedit.h"

namespace melvok {

TKorrekturstd::TKorrekturstd(QWidget* owner, std::uint8_t was, char aktband)
    : ThpForm(owner, false), _was(was), _aktband(aktband)
{
    setObjectName(QStringLiteral("Korrekturstd"));
    setWindowTitle(QStringLiteral("QSO - Liste (ändern mit Eingabetaste oder Doppelklick)"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setzeClientGroesse(this, 545, 184);
    Brow = erzeugeKomponente<ThpBrow>(this, nullptr, QStringLiteral("Brow"), QRect(0, 0, 545, 184), alClient);
    erzeugungsMuster(this, false, true);
    FormCreate();
}

// The callbacks are cleared first because the browser, a child widget, outlives this body and must
// not call into a half destroyed window. The controller is dropped here, while the browser and the
// table it was given still exist.
TKorrekturstd::~TKorrekturstd()
{
    if (Brow) {
        Brow->FOnSetHeaderFooter = nullptr;
        Brow->FOnCalcFields = nullptr;
        Brow->FOnBuildRow = nullptr;
        Brow->FOnBrowColWidths = nullptr;
        Brow->FOnBrowDoppelKlick = nullptr;
        Brow->FOnBrowEnter = nullptr;
        Brow->FOnDatensatz_Loeschen = nullptr;
    }
    // The controller stores the column widths into the log header.
    BrowCtrlLog.reset();
}

// Fills the picker from the contest's band slots. codes runs parallel to the list rows: empty
// slots are skipped, so filled slots 1 and 4 become rows 0 and 1, and the row finds the code.
// oModulContestFkt is used unchecked; FormCreate has tested it before the call.
char TKorrekturstd::waehleBand()
{
    const TContestRec& R = oModulContestFkt->AktContestRec;
    Tstdband picker(this);
    std::vector<char> codes;
    bool gefunden = false;
    for (int i = 1; i <= 100; ++i) {
        const char16_t b = R.BandArray[i];
        if (b == 0 || !oBaender)
            continue;
        picker.listband->addItem(oBaender->Code2BandName(QChar(b), false));
        codes.push_back(char(b));
        if (char(b) == _aktband) {
            picker.listband->setCurrentRow(int(codes.size()) - 1);
            gefunden = true;
        }
    }
    picker.passeAn();
    // OK or Esc: the selected band is listed either way. When the window's
    // band is not in the list and the picker is left with Esc, nothing was
    // chosen (the list marks its first row on its own when it takes the
    // focus): the window's band stays.
    const int mr = picker.ShowTransparentModal(this);
    const int i = picker.listband->currentRow();
    if (!gefunden && mr != mrOk)
        return _aktband;
    // A row outside codes, such as -1 when the list is empty, also falls back to the window's
    // band.
    return i >= 0 && i < int(codes.size()) ? codes[std::size_t(i)] : _aktband;
}

// Without an open log header the method stops at once and leaves an empty browser: no table, no
// controller and no callbacks.
void TKorrekturstd::FormCreate()
{
    TdbContest* kopf = oModulContestFkt ? oModulContestFkt->aktdbContestKopf.get() : nullptr;
    if (!kopf)
        return;
    TContestKopf k{};
    kopf->getRecKopf(k);
    dbContestQSO = std::make_unique<TdbContest>(kopf->GetQSOTyp(), k.Nummer, eTreiberSQLite);
    Brow->FOnCalcFields = [this](TBrowDBDaten& d) {
        guarded(this, [&] {
            if (BrowCtrlLog)
                BrowCtrlLog->DoBrowCalcFieldsLog(d);
        });
    };
    BrowCtrlLog = std::make_unique<TContestLogBrowCtrl>(Brow, 0, this, _aktband, dbContestQSO.get(),
                                                        std::uint8_t(_was + 1));
    Brow->FOnSetHeaderFooter = [this] {
        if (BrowCtrlLog)
            BrowCtrlLog->DoBrowSetHeaderFooter();
    };
    Brow->FOnBuildRow = [this](RowRec& rr) {
        if (BrowCtrlLog)
            BrowCtrlLog->DoBrowBuildRow(rr);
    };
    Brow->FOnBrowColWidths = [this](int i) { return BrowBrowColWidths(i); };
    Brow->FOnBrowDoppelKlick = [this] { guarded(this, [this] { BrowBrowEnter(); }); };
    Brow->FOnBrowEnter = [this] { guarded(this, [this] { BrowBrowEnter(); }); };
    Brow->FOnDatensatz_Loeschen = [this] {
        bool r = false;
        guarded(this, [&] { r = BrowDatensatz_Loeschen(); });
        return r;
    };

    // lo and hi bound the key: the correction list runs from 1 to 999999999, the call search
    // starts at A with an empty upper bound, and the band log sets both ends to the picked band.
    int key = 13;
    QString lo = QStringLiteral("1"), hi = QStringLiteral("999999999");
    if (_was == 1) {
        key = 2;
        lo = QStringLiteral("A");
        hi.clear();
    } else if (_was == 2) {
        const char band = waehleBand();
        key = 8;
        lo = hi = QString(QChar::fromLatin1(band));
        setWindowTitle(QStringLiteral("Band - Log (Ändern mit Eingabetaste oder Doppelklick)"));
    }
    // Started only now, so that the callbacks and the controller are in place for the first rows.
    Brow->InitBrowser(46, dbContestQSO.get(), std::uint16_t(key), nullptr, false, browKeyStr(lo), browKeyStr(hi), true,
                      this, false, true, true, false);
    for (QWidget* w : {static_cast<QWidget*>(Brow->eFooterSuchFeld), static_cast<QWidget*>(Brow->checkboxFooterSuchfeldSQL),
                       static_cast<QWidget*>(Brow->ImageFooterSchnellsuche_alt),
                       static_cast<QWidget*>(Brow->ToolbarFooterHR)})
        if (w)
            w->hide();
    Brow->SetSortlistVisible(false);
    Brow->SetAndUpdateBrowser(0, eBrowRefLetzte, true, QString());
    if (QWidget* g = Brow->GetDBControl())
        g->setFocus();
    if (_was == 1)
        logFkt().ZeigeSucheKlein(Brow, nullptr, true);
    else
        Brow->SetAndUpdateBrowser(0, eBrowRefLetzte, true, QString());
    Brow->OhneDrag = true;
    // Up to here BrowBrowColWidths passes false to GetLogSpalten, from now on true.
    formskaliert = true;
}

void TKorrekturstd::BrowBrowEnter()
{
    if (oModulContestFkt)
        oModulContestFkt->ContestLogStd_browAendernClick(Brow);
    (void)Brow->RefreshBrow(false);
}

bool TKorrekturstd::BrowDatensatz_Loeschen()
{
    // The delete reports its own failure; an exception goes on to the
    // guarded handler.
    if (oModulContestFkt)
        oModulContestFkt->ContestLogStd_LoeschenPrim(Brow);
    (void)Brow->RefreshBrow(false);
    // True whether or not a QSO was deleted; the refresh before it shows what the log holds.
    return true;
}

int TKorrekturstd::BrowBrowColWidths(int i)
{
    TdbContest* kopf = oModulContestFkt ? oModulContestFkt->aktdbContestKopf.get() : nullptr;
    return kopf ? TContLogFenster::GetLogSpalten(i, Brow, 0, *kopf, formskaliert) : 100;
}

void TKorrekturstd::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        done(mrCancel);
        return;
    }
    ThpForm::keyPressEvent(e);
}

} // namespace melvok
