// Deleting a stored QSO from a log list: asked first, then the delete, the
// renumbering and the recount as one transaction on the contest database,
// so that a failed step leaves the log as it was.
#include "contestlog/window/contlogstd.h"

#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "core/hooks.h"
#include "settings/setups.h"
#include "storage/sqlite/sqlitedriver.h"
#include "ui/browser/hpbrow.h"

#include <optional>

namespace melvok {

namespace {

bool loeSerienArt(std::int32_t a) { return a == eRSTLfdNr || a == eRSTLfdNrBand || a == eRSTLfdNrMode; }

} // namespace

void TContestLogStd::btnLoeschenClick() { LoeschenPrim(BrowLogbuch); }

void TContestLogStd::zahlenNachFehlschlag()
{
    // The points put back stand for the log as it is: the count takes the
    // multiplier lists from the log and scores nothing again.
    sitzung().zaehleMultisNeu(true);
    ZaehleAktMulties();
    AktualisiereMultiesUndPunkteImEditor(false);
}

void TContestLogStd::LoeschenPrim(QWidget* browprim)
{
    auto* brow = dynamic_cast<ThpBrow*>(browprim);
    if (!brow || !sitzung().dbcontestQSO() || !brow->iAktueller())
        return;
    const qint64 ref = brow->GetCurrentDatRef();
    TdbContest& q = *sitzung().dbcontestQSO();
    if (ref <= 0 || !q.reloadRef(ref))
        return;
    const QString call = q.clCALL();
    if (!userDialogs().hpJaNeinFrage(QStringLiteral("Löschen"), QStringLiteral("Sicherheitsabfrage"),
                                     QStringLiteral("Eintrag löschen") + QStringLiteral(": ") + call
                                         + QStringLiteral(" ?"),
                                     true))
        return;

    const TContestRec& R = AktContestRec();
    const std::int32_t nummer = q.clNummer();
    const std::int32_t lfd = q.cllfdNummer();
    const std::int32_t nrBand = q.clNrAufBand();
    const std::int32_t nrMode = q.clNrAufMode();

    // Serial reuse: only the newest QSO's serial can be given again. Asked
    // now, set only once the delete is stored.
    std::optional<std::int32_t> naechsteLfdNr;
    if (loeSerienArt(R.ZweitRSTs) || loeSerienArt(R.DrittRSTs)) {
        TdbContest letzte(q.GetTyp(), q.GetLogNummer(), eTreiberSQLite);
        if (letzte.Letzte(4, eDBLimitCache) && letzte.clNummer() == nummer) {
            const bool beibehalten = userDialogs().hpJaNeinFrage(
                QStringLiteral("Contest"), QStringLiteral("lfd.Nummer beibehalten?"),
                QStringLiteral("Soll die lfd. Nummer dieses QSOs für das nächste QSO genutzt werden?"), false);
            if (!beibehalten && !R.SWLMode && oSetups) {
                auto gesendet = [&](std::int32_t art) { return R.ZweitRSTs == art || R.DrittRSTs == art; };
                if (gesendet(eRSTLfdNr))
                    naechsteLfdNr = lfd + 1;
                else if (gesendet(eRSTLfdNrBand))
                    naechsteLfdNr = nrBand + 1;
                else if (gesendet(eRSTLfdNrMode))
                    naechsteLfdNr = nrMode + 1;
            }
        }
    }

    TSitzungAntwort antwort;
    try {
        antwort = sitzung().loescheQSO(ref);
    } catch (...) {
        // The session has put its figures back and the log is as it was;
        // the buffer that held the QSO becomes the next row again, and the
        // exception goes on to the guarded handler that reports it.
        q.Clear();
        preeingabe(0, nullptr);
        throw;
    }
    if (!antwort) {
        if (!antwort.grund.isEmpty())
            userDialogs().hpFehler(antwort.grund);
        q.Clear();
        zahlenNachFehlschlag();
        (void)brow->RefreshBrow(false);
        // The emptied buffer becomes the next row again (band, mode, date,
        // time), whichever list the delete came from.
        preeingabe(0, nullptr);
        return;
    }
    // Stored (the session's totals follow the log): the serial too.
    if (naechsteLfdNr && oSetups) {
        ToSetupContest c = *oSetups->getContest();
        c.NaechsteLfdNr = *naechsteLfdNr;
        oSetups->setContest(c);
    }
    q.Clear();
    brow->SetAndUpdateBrowser(0, eBrowRefLetzte, false, QString());
    ZaehleAktMulties();
    AktualisiereMultiesUndPunkteImEditor(false);
    preeingabe(0, nullptr);
}

} // namespace melvok
