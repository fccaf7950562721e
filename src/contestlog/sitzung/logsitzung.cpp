// The open log's state: its tables, the counting handle and the figures an
// act keeps to put back when it fails.
#include "contestlog/sitzung/logsitzung.h"

#include "contest/tables/dbcontest.h"
#include "contestlog/checks/multisuchgedaechtnis.h"
#include "refdata/dbprefix.h"

namespace melvok {

TLogSitzung::TLogSitzung() = default;

TLogSitzung::~TLogSitzung() = default;

TdbContest& TLogSitzung::zaehlTabelle()
{
    // The counts walk a handle of their own: the QSO buffer stays where the
    // editor has it.
    // Everything read through it comes from the QSO's record: its walks
    // read the record alone (with the number and the text date an old
    // record may lack), not every column beside it. It writes nothing.
    if (!dbContestTempinternMultiPlus) {
        dbContestTempinternMultiPlus = std::make_unique<TdbContest>(dbcontestQSO->GetTyp(),
                                                                    dbcontestQSO->GetLogNummer(), eTreiberSQLite);
        dbContestTempinternMultiPlus->NurRecordLesen(true, {QStringLiteral("Nummer"), QStringLiteral("DatumS")});
    }
    return *dbContestTempinternMultiPlus;
}

TLogSitzung::ZahlenStand TLogSitzung::sichereZahlen()
{
    ZahlenStand s;
    s.wagPunkte = wagPunkte;
    s.wagMulti = wagMulti;
    s.wagQSO = wagQSO;
    s.wagQSOBand = wagQSOBand;
    s.wagstartband = wagstartband;
    s.arrPunkte = arrPunkte;
    s.arrQSO = arrQSO;
    s.arrMulties = arrMulties;
    if (TdbContest* k = kopfTabelle()) {
        s.mitKopf = true;
        k->getRecKopf(s.kopf);
    }
    if (TdbContest* z = kopfZusTabelle()) {
        s.mitZus = true;
        z->getRecKopfZus(s.zus);
    }
    return s;
}

void TLogSitzung::setzeZahlenZurueck(const ZahlenStand& s)
{
    wagPunkte = s.wagPunkte;
    wagMulti = s.wagMulti;
    wagQSO = s.wagQSO;
    wagQSOBand = s.wagQSOBand;
    wagstartband = s.wagstartband;
    arrPunkte = s.arrPunkte;
    arrQSO = s.arrQSO;
    arrMulties = s.arrMulties;
    // The header's records as read before the act: the rolled back batch
    // took their new totals off the disk, not out of the tables' records.
    if (TdbContest* k = kopfTabelle(); k && s.mitKopf)
        k->setRec(s.kopf);
    if (TdbContest* z = kopfZusTabelle(); z && s.mitZus)
        z->setRec(s.zus);
    m_passPunkte.da = false;
}

} // namespace melvok
