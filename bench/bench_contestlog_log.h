#pragma once
// The generated contest log of the log window's benchmarks: n QSOs on five
// bands in CW, the serials sent and received, about 300 entities, written
// in one batch into the log's QSO table.
#include "bench_boc_werte.h"
#include "bench_pruefe.h"

#include "contest/definitions/contestfkt.h"
#include "contest/tables/dbcontest.h"
#include "core/dates/hpdates.h"

#include <QChar>
#include <QString>

#include <cstdint>
#include <cstring>

namespace melvok {

inline void benchFuelleLog(TdbContest& q, int anzahl)
{
    static const char baender[] = {'b', 'c', 'e', 'g', 'i'};
    benchPruefe(q.StartCache(true, true), "StartCache");
    for (int i = 0; i < anzahl; ++i) {
        q.Clear();
        q.setclCALL(QStringLiteral("Q%1X%2").arg(i % 9).arg(i / 9, 4, 36, QChar('A')).toUpper());
        q.setclBandcode(baender[i % 5]);
        q.setclMode(QStringLiteral("CW"));
        q.setclDatum(154000 + i / 5000);
        q.setclZeit(i % 86400);
        q.setclRSTs(QStringLiteral("599%1").arg(i + 1, 3, 10, QChar('0')));
        q.setclRSTr(QStringLiteral("599001"));
        q.setcllfdNummer(i + 1);
        q.setclNrAufBand(i / 5 + 1);
        // About 300 entities, as a contest log has them.
        q.setclDXCC(QStringLiteral("E%1").arg(i % 300));
        benchPruefe(q.Add(eDBAddStd), "Add");
    }
    benchPruefe(q.EndCache(true), "EndCache");
}

// The edition's own contest: n heard QSOs of a "C-SWL: VHF" log of the
// Bayern-Ost-Contest on 2 m in its time slot, each with its DOK (a
// foreign station none) and its square, as the log window stores them.
inline void benchFuelleBocLog(TdbContest& q, int anzahl)
{
    const std::int32_t tag = ToDates::DMYtoDate(19, 10, 2025);
    benchPruefe(q.StartCache(true, true), "StartCache");
    for (int i = 0; i < anzahl; ++i) {
        q.Clear();
        q.setclCALL(benchBocCall(i));
        q.setclCall2(benchBocCall(i + 7));
        q.setclBandcode('k');
        q.setclMode(QStringLiteral("CW"));
        q.setclDatum(tag);
        q.setclZeit(7 * 3600 + i % 5400);
        q.setclRSTr(QStringLiteral("599"));
        if (i % 25 != 24) {
            const QString dok = benchBocDok(i);
            q.setclDOK(dok, dok.at(0).toLatin1());
        }
        q.setclLOC(benchBocLoc(i).left(4));
        q.setcllfdNummer(i + 1);
        q.setclNrAufBand(i + 1);
        benchPruefe(q.Add(eDBAddStd), "Add");
    }
    benchPruefe(q.EndCache(true), "EndCache");
}

// A new log for the log window, filled with anzahl generated QSOs: its
// number, QSO table and contest record. Contest 's' (header "Bench"), or
// with boc the edition's "C-SWL: VHF" log.
struct BenchFensterLog {
    std::int32_t nr = 0;
    enumContest typ = eContestQSO;
    TContestRec rec{};
};

inline void benchNeuerLog(BenchFensterLog& l, int anzahl, bool boc = false)
{
    const char16_t typ = boc ? u'U' : u's';
    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    kopf.Clear();
    kopf.neuRecContestKopf.typ = char(typ);
    kopf.neuRecContestKopf.Name = QStringLiteral("Bench");
    if (boc) {
        kopf.neuRecContestKopf.Call = "DE1ABC";
        kopf.neuRecContestKopf.Teilnahmeart = 11; // "C-SWL: VHF"
    }
    benchPruefe(kopf.Add(eDBAddStd), "Add header");
    l.nr = kopf.neuRecContestKopf.Nummer;
    l.typ = kopf.GetQSOTyp();
    std::memset(static_cast<void*>(&l.rec), 0, sizeof l.rec);
    oContestFkt->InitContestRec(l.rec, kopf, typ, false, 1);
    TdbContest q(l.typ, l.nr, eTreiberSQLite);
    if (boc)
        benchFuelleBocLog(q, anzahl);
    else
        benchFuelleLog(q, anzahl);
}

} // namespace melvok
