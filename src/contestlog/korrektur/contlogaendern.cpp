// Changing a stored QSO from a log list: the change dialog, then, when the
// change touches numbers, duplicates or multipliers, the renumbering and
// the recount; the change and that work are one transaction.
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
    if (!brow || !sitzung().dbcontestQSO || !KopfTabelle() || !brow->iAktueller())
        return;
    TdbContest& q = *sitzung().dbcontestQSO;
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
    const ZahlenStand vorher = sitzung().sichereZahlen();
    bool ok = false;
    bool gezaehlt = false;
    bool dosetze = false;
    // The tables' own failure windows are held back: the change reports
    // once, with the first failure's text below its own.
    const TDBFehlerSammlung sammlung;
    try {
        TdbContest batchTab(q.GetTyp(), q.GetLogNummer(), eTreiberSQLite);
        TdbTransaktion batch(batchTab);
        if (!batch.gestartet()) {
            userDialogs().hpFehler(sammlung.meldung(aenderungNichtGespeichert(QStringLiteral("Datenbank belegt"))));
            ende();
            return;
        }
        // A refused write is reported by the dialog, a failed renumbering
        // by the renumbering; a cancelled dialog says nothing.
        ok = ctrl.Execute();
        dosetze = ctrl.dosetze;
        if (ok && dosetze) {
            sitzung().MultiesInitialisiert = false;
            // The rebuild scores the QSOs it writes (or they are scored
            // after it, in the same batch): the header's totals and the
            // count after the commit take those sums.
            ok = neuNummerierungPrim(true, true, true);
            if (ok) {
                gezaehlt = punkteNachNeuaufbau();
                BerechneAlleMultiesUndAnzQSO();
            }
        }
        if (ok) {
            ok = batch.commit();
            if (!ok)
                userDialogs().hpFehler(sammlung.meldung(aenderungNichtGespeichert(QStringLiteral("Speichern abgelehnt"))));
        } else {
            batch.rollback();
        }
    } catch (...) {
        // The batch guard has undone the writes; the figures go back too,
        // and the exception goes on to the guarded handler that reports it.
        sitzung().setzeZahlenZurueck(vorher);
        sitzung().MultiesInitialisiert = false;
        ende();
        throw;
    }
    if (ok) {
        // Stored: the new multipliers of the entry row are the log's now.
        for (int i = 1; i <= 100; ++i)
            sitzung().NeuMulties[i].clear();
        sitzung().m_punkteGezaehlt = gezaehlt;
        if (dosetze) {
            ZaehleAktMulties();
            AktualisiereMultiesUndPunkteImEditor(false);
        }
    } else {
        zahlenNachFehlschlag(vorher);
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
        TKorrekturstd f(nullptr, was, was == 2 ? aktBand : char(0));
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
