// Changing a stored QSO from a log list: the change dialog collects the
// edits (holding no batch), then the session stores them and, when the
// change touches numbers, duplicates or multipliers, renumbers and counts
// the log again; the change and that work are one transaction.
#include "contestlog/window/contlogstd.h"

#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/helfer/contlogfenster.h"
#include "contestlog/korrektur/contesteingabestd2.h"
#include "contestlog/korrektur/korrekturstd.h"
#include "core/hooks.h"
#include "storage/sqlite/sqlitedriver.h"
#include "ui/browser/hpbrow.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"

namespace melvok {

void TContestLogStd::btnAendernClick() { browAendernClick(BrowLogbuch); }

void TContestLogStd::browAendernClick(QWidget* browWidget)
{
    auto* brow = dynamic_cast<ThpBrow*>(browWidget);
    if (!brow || !sitzung().dbcontestQSO() || !KopfTabelle() || !brow->iAktueller())
        return;
    TdbContest& q = *sitzung().dbcontestQSO();
    const qint64 ref = brow->GetCurrentDatRef();
    if (ref <= 0 || !q.reloadRef(ref))
        return;
    auto sichtbar = [](ThpEdit* e) { return e && !e->isHidden(); };
    TContestEingabeStd2Ctrl ctrl(nullptr, q, *KopfTabelle(), AktContestRec(), sichtbar(eRSTr2), sichtbar(eRSTr3),
                                 sichtbar(eRSTr4), contlogalle(), BerechnePunkteFunc());
    m_aenderungsCtrl = &ctrl;
    // Whatever ends the change, the entry row goes on as usual.
    auto ende = [this, &q] {
        m_aenderungsCtrl = nullptr;
        q.Clear();
        preeingabe(0, static_cast<QObject*>(nullptr));
    };
    // The dialog collects the edits into the buffer and writes nothing: no
    // batch is open while the operator edits. A cancelled dialog changes
    // nothing and says nothing.
    bool gesammelt = false;
    TSitzungAntwort antwort;
    try {
        gesammelt = ctrl.Execute();
        // Then the session stores them, with the renumbering and the
        // recount they need, in one transaction: a refused write, a failed
        // renumbering or recount or a failed batch comes back as its one
        // answer, said below once the transaction has ended.
        if (gesammelt)
            antwort = sitzung().aendereQSO(
                ctrl.dosetze, {qsoNichtGeaendert(QStringLiteral("Datenbank belegt")),
                               qsoNichtGeaendert(QStringLiteral("Ändern abgelehnt")),
                               qsoNichtGeaendert(QStringLiteral("Speichern abgelehnt"))});
    } catch (...) {
        // The session has put its figures back; the exception goes on to
        // the guarded handler that reports it.
        ende();
        throw;
    }
    if (!gesammelt) {
        ende();
        return;
    }
    if (antwort) {
        if (ctrl.dosetze) {
            ZaehleAktMulties();
            AktualisiereMultiesUndPunkteImEditor(false);
        }
    } else {
        if (!antwort.grund.isEmpty())
            userDialogs().hpFehler(antwort.grund);
        zahlenNachFehlschlag();
    }
    (void)brow->RefreshBrow(false);
    ende();
}

} // namespace melvok

namespace melvok {

void TContestLogStd::zeigeQSOListe(std::uint8_t was)
{
    TdbContest* kopf = KopfTabelle();
    TContLogAlle* regeln = contlogalle();
    if (!kopf || !regeln)
        return;
    {
        TKorrekturstd f(nullptr, was, was == 2 ? aktBand() : char(0));
        // At the place and size it had last in this log window.
        TContLogFenster::ShowKorrekturWindow(&f, *kopf, *regeln);
    }
    if (BrowLogbuch)
        (void)BrowLogbuch->RefreshBrow(false);
}

void TContestLogStd::verbindeKorrektur()
{
    auto knopf = [this](ThpBitBtn* b, void (TContestLogStd::*f)(QObject*)) {
        if (b)
            b->OnClick = [this, b, f] { guarded(this, [this, b, f] { (this->*f)(b); }); };
    };
    knopf(btnKorrektura, &TContestLogStd::btnKorrekturaClick);
    knopf(btnKorrekturb, &TContestLogStd::btnKorrekturaClick);
    knopf(btnCallsuchea1, &TContestLogStd::btnCallsuchea1Click);
    knopf(btnCallsucheb1, &TContestLogStd::btnCallsuchea1Click);
    knopf(btnBandliste, &TContestLogStd::btnBandlisteClick);
    if (btnAendern)
        btnAendern->OnClick = [this] { guarded(this, [this] { btnAendernClick(); }); };
    if (btnLoeschen)
        btnLoeschen->OnClick = [this] { guarded(this, [this] { btnLoeschenClick(); }); };
    if (BrowLogbuch) {
        // Enter or a double click opens the QSO under the cursor for change;
        // the list's delete command deletes it (the list deletes nothing itself).
        BrowLogbuch->FOnBrowDoppelKlick = [this] { guarded(this, [this] { BrowLogbuchBrowDoppelKlick(); }); };
        BrowLogbuch->FOnBrowEnter = [this] { guarded(this, [this] { BrowLogbuchBrowDoppelKlick(); }); };
        BrowLogbuch->FOnDatensatz_Loeschen = [this] {
            bool r = true;
            guarded(this, [&] { r = BrowLogbuchDatensatz_Loeschen(); });
            return r;
        };
    }
}

} // namespace melvok
