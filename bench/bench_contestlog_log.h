#pragma once
// The generated contest log of the log window's benchmarks: n QSOs on five
// bands in CW, the serials sent and received, about 300 entities, written
// in one batch into the log's QSO table.
#include "bench_pruefe.h"

#include "contest/definitions/contestfkt.h"
#include "contest/tables/dbcontest.h"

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

// A new log of contest 's' (header "Bench") for the log window, filled
// with anzahl generated QSOs: its number, QSO table and contest record.
struct BenchFensterLog {
    std::int32_t nr = 0;
    enumContest typ = eContestQSO;
    TContestRec rec{};
};

inline void benchNeuerLog(BenchFensterLog& l, int anzahl)
{
    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    kopf.Clear();
    kopf.neuRecContestKopf.typ = 's';
    kopf.neuRecContestKopf.Name = QStringLiteral("Bench");
    benchPruefe(kopf.Add(eDBAddStd), "Add header");
    l.nr = kopf.neuRecContestKopf.Nummer;
    l.typ = kopf.GetQSOTyp();
    std::memset(static_cast<void*>(&l.rec), 0, sizeof l.rec);
    oContestFkt->InitContestRec(l.rec, kopf, u's', false, 1);
    TdbContest q(l.typ, l.nr, eTreiberSQLite);
    benchFuelleLog(q, anzahl);
}

} // namespace melvok
