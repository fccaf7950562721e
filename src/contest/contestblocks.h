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

// Telegraphy club parties: Deutscher Telegraphie-Contest ('A'), DTC-Contest
// ('D'), Handtastenparty ('q'), Schlackertastenabend (10), RTC-Party ('4'),
// HSC-CW-Contest ('6').
void ContestBlockDTC(TContestBlockKontext& k);
void ContestBlockDTCContest(TContestBlockKontext& k);
void ContestBlockHandtastenparty(TContestBlockKontext& k);
void ContestBlockSchlackertasten(TContestBlockKontext& k);
void ContestBlockRTCParty(TContestBlockKontext& k);
void ContestBlockHSC(TContestBlockKontext& k);
int PunkteDTC(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteDTCContest(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteHandtastenparty(TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                          TdbContest& dbContestQSO);
int PunkteSchlackertasten(TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                          TdbContest& dbContestQSO);
int PunkteRTCParty(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteHSC(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
// The Handtastenparty's points by own category (Teilnahmeart) and received class.
int HandtastenpartyPunkte(int teilnahmeart, const QString& klasse);

// AGCW and QRP contests: QRP/QRP-Party ('s'), AGCW-DL QRP Contest ('w'),
// Original-QRP-Contest ('b'), Happy New Year-Contest ('f').
void ContestBlockQRPParty(TContestBlockKontext& k);
void ContestBlockAGCWQRP(TContestBlockKontext& k);
void ContestBlockOriginalQRP(TContestBlockKontext& k);
void ContestBlockHappyNewYear(TContestBlockKontext& k);
int PunkteQRPParty(TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                   TdbContest& dbContestQSO);
int PunkteAGCWQRP(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteOriginalQRP(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteHappyNewYear(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
// The AGCW-DL QRP Contest's points by own category and received exchange.
int AGCWQRPPunkte(int teilnahmeart, const QString& rstr);

// Member-number club contests: QCWA-Party ('k'), Naval-Contest ('i'),
// IBFD-Aktivitätstag ('n'), MRR ('v'), DSW-Kurzcontest ('p'), DIG-QSO-Party ('7').
void ContestBlockQCWA(TContestBlockKontext& k);
void ContestBlockNaval(TContestBlockKontext& k);
void ContestBlockIBFD(TContestBlockKontext& k);
void ContestBlockMRR(TContestBlockKontext& k);
void ContestBlockDSW(TContestBlockKontext& k);
void ContestBlockDIG(TContestBlockKontext& k);
int PunkteQCWA(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteNaval(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteIBFD(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteMRR(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteDSW(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteDIG(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
// The MRR log's preset file in the working folder ("mrr" + number + ".STN").
QString MRRStationsdatei(std::int32_t lognummer);

// DOK club contests: VFDB-Contest ('Y'), VFDB-Aktivitätstage ('o'), WNQAC
// ('2'), WNC ('3'), BWA-Contest ('B').
void ContestBlockVFDB(TContestBlockKontext& k);
void ContestBlockVFDBAktivitaet(TContestBlockKontext& k);
void ContestBlockWNQAC(TContestBlockKontext& k);
void ContestBlockWNC(TContestBlockKontext& k);
void ContestBlockBWA(TContestBlockKontext& k);
int PunkteVFDB(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteVFDBAktivitaet(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteWNQAC(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteWNC(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteBWA(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);

// YL contests and QSO parties: YL-Party ('r'), YL-Aktivität (6),
// Funkertag-QSO-Party ('5'), Februar-QSO-Party ('P').
void ContestBlockYLParty(TContestBlockKontext& k);
void ContestBlockYLAktivitaet(TContestBlockKontext& k);
void ContestBlockFunkertag(TContestBlockKontext& k);
void ContestBlockFebruarParty(TContestBlockKontext& k);
int PunkteYLParty(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteYLAktivitaet(TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                       TdbContest& dbContestQSO);
int PunkteFunkertag(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteFebruarParty(TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
// The Februar-QSO-Party's points of a call and a received exchange.
int FebruarPartyPunkte(const QString& call, const QString& rstr);

// The edition's own texts.
QString ContestEditionTitel();
QString ContestEditionProgname();
QString ContestEditionCopyright();

} // namespace melvok
