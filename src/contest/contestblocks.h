#pragma once
// The definition blocks and points rules of the contests, by family. Each
// family's source file defines its functions; the code table names the
// blocks and the points dispatch names the rules.

#include "contest/contestcodes.h"

#include <QStringList>

namespace melvok {

class TdbContest;
class TContLogAlleDienste;
class TdbPrefix;

// Bayern-Ost-Contest ('U') and MVP-Contest ('V').
void ContestBlockBayernOst(TContestBlockKontext& k);
void ContestBlockMVP(TContestBlockKontext& k);
int PunkteBayernOst(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO,
                    TdbContest* dbContestTemp);
int PunkteMVP(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);

// International DX contests: WWDX (2), WPX (5), EUDX (4), IARU HF (7), ARRL 10m (15).
void ContestBlockWWDX(TContestBlockKontext& k);
void ContestBlockWPX(TContestBlockKontext& k);
void ContestBlockEUDX(TContestBlockKontext& k);
void ContestBlockIARUHF(TContestBlockKontext& k);
void ContestBlockARRL10(TContestBlockKontext& k);
int PunkteWWDX(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteWPX(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO, TdbPrefix* dPrefix,
              TdbPrefix* dbPrefixEig, TdbPrefix* dbPrefixSpezial, TdbPrefix* dbPrefixCty);
int PunkteEUDX(TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
               TdbContest& dbContestQSO);
int PunkteIARUHF(TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                 TdbContest& dbContestQSO);
int PunkteARRL10(TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                 TdbContest& dbContestQSO);

// Further international HF contests: WAEDC (3), RSGB IOTA (21), YOTA (11),
// Holyland ('H'), Helvetia ('z').
void ContestBlockWAEDC(TContestBlockKontext& k);
void ContestBlockIOTA(TContestBlockKontext& k);
void ContestBlockYOTA(TContestBlockKontext& k);
void ContestBlockHolyland(TContestBlockKontext& k);
void ContestBlockHelvetia(TContestBlockKontext& k);
int PunkteIOTA(TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
               TdbContest& dbContestQSO);
int PunkteYOTA(TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
               TdbContest& dbContestQSO);
int PunkteHolyland(TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                   TdbContest& dbContestQSO);
int PunkteHelvetia(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);

// German national HF contests: WAG ('W'), DARC 10-m ('1'), DARC RTTY (22), DLPX ('!').
void ContestBlockWAG(TContestBlockKontext& k);
void ContestBlockDARC10m(TContestBlockKontext& k);
void ContestBlockDARCRTTY(TContestBlockKontext& k);
void ContestBlockDLPX(TContestBlockKontext& k);
int PunkteWAG(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
// Every QSO scores 1 (WAEDC, DARC 10-m, DARC RTTY, DLPX).
int PunkteEinsProQSO(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
// The club and special-station calls that count as DLPX call multipliers
// (configuration: the organiser's current list).
QStringList DLPXClubCalls();
void setDLPXClubCalls(const QStringList& calls);

// The edition's own texts.
QString ContestEditionTitel();
QString ContestEditionProgname();
QString ContestEditionCopyright();

} // namespace melvok
