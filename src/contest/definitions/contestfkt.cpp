// The contest definitions frame: clearing, common defaults, the block of the
// code, the header write-back; and the exchange text packing.
#include "contest/definitions/contestfkt.h"

#include "contest/definitions/clubstationen.h"
#include "contest/definitions/contestblocks.h"
#include "contest/definitions/contestcodes.h"
#include "contest/tables/dbcontestbase.h"
#include "core/dates/hpdates.h"
#include "core/hooks.h"
#include "core/services/programmfkt.h"

namespace melvok {

TContestFkt* oContestFkt = nullptr;

namespace {

void contestFktTrace(const char* text, int level)
{
    if (oProgrammFkt && oProgrammFkt->SQLMonitorAktiv())
        oProgrammFkt->SQLMonitor(QString::fromLatin1(text), level);
}

} // namespace

void TContestFkt::InitContestRecKopf(TContestRec& contestrec, TContestKopf& kopf, char16_t contesttyp,
                                     std::uint8_t wie)
{
    // 1. Clear the whole record.
    ContestRecLeeren(contestrec);

    // 3. A new log keeps its per-band counters in the supplement.
    if (wie == 0)
        kopf.NutzeZus = 255;

    // 4. The own station, for the preset sent texts; the locator is the
    // log's own.
    const SetupsView& setups = setupsView();
    const QString eigLoc = ContestEigenerLocator(kopf);
    const QString eigName = setups.eigName();
    const QString eigCall = setups.globCall().trimmed();

    // 5. Common defaults.
    contestrec.UTCVersatz = oDates ? oDates->getZeitZoneVersatz() / 60 : 0;
    contestrec.DOKMultiNichtErlaubt.clear();
    contestrec.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueSTF, eDruckMenueADIF,
                            eDruckMenuePapierDeckblatt, eDruckMenuePapierListe, eDruckMenuePapierBandliste});
    contestrec.DruckEmpfohlen.clear();
    contestrec.MultiProAbweichendMulti4 = 4;
    contestrec.LfdNr000 = false;

    // 6. The generic VHF/UHF type has no block of its own.
    if (contesttyp == u'0') {
        contestrec.imgtitelcaption = "UKW-Contest";
        return;
    }

    // 7. The block of the code; an unknown code or one whose block is still
    // to come keeps the defaults.
    const TContestCodeZeile* zeile = contestCodeZeile(contesttyp);
    if (zeile && zeile->block) {
        TContestBlockKontext k(contestrec, kopf, eigLoc, eigName, eigCall);
        zeile->block(k);
        ClubStationenCallMultisPruefen(contestrec, contesttyp);
    }
}

void TContestFkt::InitContestRec(TContestRec& contestrec, TdbContestBase& dbContestKopf, char16_t contesttyp,
                                 bool mitchange, std::uint8_t wie)
{
    contestFktTrace("TContestFkt.InitContestRec in", 1);

    // 2. Work on a copy of the header table's current record.
    TContestKopf kopf{};
    dbContestKopf.getRecKopf(kopf);

    InitContestRecKopf(contestrec, kopf, contesttyp, wie);

    // 8. Write-back. The header is written only onto its own row: when the
    // row of its number cannot be found, writing would land on whatever row
    // the table stands on, so nothing is written then.
    bool aufEigenerZeile = false;
    if (mitchange)
        aufEigenerZeile = kopf.Nummer > 0 && dbContestKopf.FindByRef(kopf.Nummer);
    dbContestKopf.setRec(kopf);
    if (mitchange && aufEigenerZeile) {
        TContestKopf aktuell{};
        dbContestKopf.getRecKopf(aktuell);
        if (aktuell.Nummer > 0)
            (void)dbContestKopf.Change(eDBChangeStd); // a failed write is reported by the table layer; the record in memory holds
    }

    contestFktTrace("TContestFkt.InitContestRec out", 2);
}

void TContestFkt::InitTypCaptionTitelImg(char16_t& contesttyp, QString& caption, QString& lcopyrightcaption)
{
    contesttyp = u'U';
    caption = ContestEditionTitel();
    lcopyrightcaption = ContestEditionProgname() + ContestEditionCopyright();
}

// --- Exchange text packing ---------------------------------------------------

namespace {

// Characters from a 1-based start position, at most count; empty when the
// start lies beyond the end of the text.
QString contestRSTTeil(const QString& s, int start, int count)
{
    return start > s.size() ? QString() : s.mid(start - 1, count);
}

} // namespace

void TContestFkt::SetRSTs(const QString& s, TContLog& aQSO) const
{
    aQSO._wrsts = contestRSTTeil(s, 1, 9);
    aQSO.wrstsZus = contestRSTTeil(s, 10, 2);
    aQSO.wrstsZus2 = contestRSTTeil(s, 12, 2);
    aQSO.RSTs = contestRSTTeil(s, 14, 7);
}

void TContestFkt::SetRSTr(const QString& s, TContLog& aQSO) const
{
    aQSO._wrstr = contestRSTTeil(s, 1, 9);
    aQSO.wrstrZus = contestRSTTeil(s, 10, 2);
    aQSO.wrstrZus2 = contestRSTTeil(s, 12, 2);
    aQSO.RSTr = contestRSTTeil(s, 14, 7);
    aQSO.wrstrZus3 = contestRSTTeil(s, 21, 4);
}

QString TContestFkt::GetRSTs(const TContLog& aQSO) const
{
    QString s = aQSO._wrsts.str();
    s = (s + aQSO.wrstsZus.str()).left(11);
    s = (s + aQSO.wrstsZus2.str()).left(13);
    s = (s + aQSO.RSTs.str()).left(20);
    return s;
}

QString TContestFkt::GetRSTr(const TContLog& aQSO) const
{
    QString s = aQSO._wrstr.str();
    s = (s + aQSO.wrstrZus.str()).left(11);
    s = (s + aQSO.wrstrZus2.str()).left(13);
    s = (s + aQSO.RSTr.str()).left(20);
    s = (s + aQSO.wrstrZus3.str()).left(24);
    return s;
}

} // namespace melvok
