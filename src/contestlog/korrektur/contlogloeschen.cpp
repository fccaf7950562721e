// Deleting a stored QSO from a log list: asked first, then the delete, the
// renumbering and the recount as one transaction on the contest database,
// so that a failed step leaves the log as it was.
#include "contestlog/window/contlogstd.h"

#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "core/hooks.h"
#include "settings/setups.h"
#include "ui/browser/hpbrow.h"

namespace melvok {

namespace {

bool loeSerienArt(std::int32_t a) { return a == eRSTLfdNr || a == eRSTLfdNrBand || a == eRSTLfdNrMode; }

} // namespace

void TContestLogStd::btnLoeschenClick()
{
    LoeschenPrim(BrowLogbuch);
    preeingabe(0, static_cast<QObject*>(nullptr));
}

void TContestLogStd::LoeschenPrim(QWidget* browprim)
{
    auto* brow = dynamic_cast<ThpBrow*>(browprim);
    if (!brow || !dbcontestQSO || !brow->iAktueller())
        return;
    const qint64 ref = brow->GetCurrentDatRef();
    TdbContest& q = *dbcontestQSO;
    if (ref <= 0 || !q.reloadRef(ref))
        return;
    const QString call = q.clCALL();
    if (!userDialogs().hpJaNeinFrage(QStringLiteral("Löschen"), QStringLiteral("Sicherheitsabfrage"),
                                     QStringLiteral("Eintrag löschen") + QStringLiteral(": ") + call
                                         + QStringLiteral(" ?"),
                                     true))
        return;

    const TContestRec& R = AktContestRec();
    const std::uint16_t pkt = q.clPkt();
    const std::int32_t nummer = q.clNummer();
    const std::int32_t lfd = q.cllfdNummer();
    const std::int32_t nrBand = q.clNrAufBand();
    const std::int32_t nrMode = q.clNrAufMode();

    // Serial reuse: only the newest QSO's serial can be given again.
    if (loeSerienArt(R.ZweitRSTs) || loeSerienArt(R.DrittRSTs)) {
        TdbContest letzte(q.GetTyp(), q.GetLogNummer(), eTreiberSQLite);
        if (letzte.Letzte(4, eDBLimitCache) && letzte.clNummer() == nummer) {
            const bool beibehalten = userDialogs().hpJaNeinFrage(
                QStringLiteral("Contest"), QStringLiteral("lfd.Nummer beibehalten?"),
                QStringLiteral("Soll die lfd. Nummer dieses QSOs für das nächste QSO genutzt werden?"), false);
            if (!beibehalten && !R.SWLMode && oSetups) {
                ToSetupContest c = *oSetups->getContest();
                auto gesendet = [&](std::int32_t art) { return R.ZweitRSTs == art || R.DrittRSTs == art; };
                if (gesendet(eRSTLfdNr))
                    c.NaechsteLfdNr = lfd + 1;
                else if (gesendet(eRSTLfdNrBand))
                    c.NaechsteLfdNr = nrBand + 1;
                else if (gesendet(eRSTLfdNrMode))
                    c.NaechsteLfdNr = nrMode + 1;
                oSetups->setContest(c);
            }
        }
    }

    // The totals come down at once; the recount sets them from the table.
    if (pkt < wagPunkte)
        wagPunkte -= pkt;
    if (aktBand > 0 && pkt < arrPunkte[int(aktBand)])
        arrPunkte[int(aktBand)] -= pkt;

    bool gezaehlt = false;
    {
        TdbContest batchTab(q.GetTyp(), q.GetLogNummer(), eTreiberSQLite);
        TdbTransaktion batch(batchTab);
        bool ok = batch.gestartet() && q.reloadRef(ref) && q.Loesche();
        // The rebuild scores the QSOs it writes (or they are scored after
        // it, in the same batch): the header's totals below and the count
        // after the commit take those sums.
        ok = ok && neuNummerierungPrim(true, true, true);
        if (ok) {
            gezaehlt = punkteNachNeuaufbau();
            BerechneAlleMultiesUndAnzQSO();
            ok = batch.commit();
        } else {
            batch.rollback();
        }
        if (!ok) {
            userDialogs().hpFehler(QStringLiteral("Das QSO konnte nicht gelöscht werden; das Log bleibt, wie es war."));
            q.Clear();
            MultiesInitialisiert = false;
            ZaehleAktMulties();
            (void)brow->RefreshBrow(false);
            return;
        }
    }
    if (aktBand > 0 && !gezaehlt)
        arrQSO[int(aktBand)] -= 1;
    q.Clear();
    brow->SetAndUpdateBrowser(0, eBrowRefLetzte, false, QString());
    MultiesInitialisiert = false;
    m_punkteGezaehlt = gezaehlt;
    ZaehleAktMulties();
    AktualisiereMultiesUndPunkteImEditor(false);
}

} // namespace melvok
