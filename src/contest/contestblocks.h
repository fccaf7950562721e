#pragma once
// The definition blocks and points rules of the contests, by family. Each
// family's source file defines its functions; the code table names the
// blocks and the points dispatch names the rules.

#include "contest/contestcodes.h"

namespace melvok {

class TdbContest;

// Bayern-Ost-Contest ('U') and MVP-Contest ('V').
void ContestBlockBayernOst(TContestBlockKontext& k);
void ContestBlockMVP(TContestBlockKontext& k);
int PunkteBayernOst(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO,
                    TdbContest* dbContestTemp);
int PunkteMVP(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);

// The edition's own texts.
QString ContestEditionTitel();
QString ContestEditionProgname();
QString ContestEditionCopyright();

} // namespace melvok
