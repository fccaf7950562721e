#pragma once
// The definition blocks and points rules of the contests, by family. Each
// family's source file defines its functions; the code table names the
// blocks and the points dispatch names the rules.

#include "contest/definitions/contestcodes.h"

#include <QStringList>

namespace melvok {

class TdbContest;
class TdbPrefix;
class TContLogAlleDienste;

// Bayern-Ost-Contest ('U') and MVP-Contest ('V').
void ContestBlockBayernOst(TContestBlockKontext& k);
void ContestBlockMVP(TContestBlockKontext& k);
int PunkteBayernOst(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO,
                    TdbContest* dbContestTemp);
int PunkteMVP(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);

// International DX contests: WWDX (2), WPX (5), EUDX (4), IARU HF (7), ARRL 10m (15).
void ContestBlockWWDX(TContestBlockKontext& k);
void ContestBlockWPX(TContestBlockKontext& k);
void ContestBlockEUDX(TContestBlockKontext& k);
void ContestBlockIARUHF(TContestBlockKontext& k);
void ContestBlockARRL10(TContestBlockKontext& k);
int PunkteWWDX(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteWPX(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO, TdbPrefix* dPrefix,
              TdbPrefix* dbPrefixEig, TdbPrefix* dbPrefixSpezial, TdbPrefix* dbPrefixCty);
int PunkteEUDX(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
               TdbContest& dbContestQSO);
int PunkteIARUHF(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                 TdbContest& dbContestQSO);
int PunkteARRL10(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                 TdbContest& dbContestQSO);

// Further international HF contests: WAEDC (3), RSGB IOTA (21), YOTA (11),
// Holyland ('H'), Helvetia ('z').
void ContestBlockWAEDC(TContestBlockKontext& k);
void ContestBlockIOTA(TContestBlockKontext& k);
void ContestBlockYOTA(TContestBlockKontext& k);
void ContestBlockHolyland(TContestBlockKontext& k);
void ContestBlockHelvetia(TContestBlockKontext& k);
int PunkteIOTA(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
               TdbContest& dbContestQSO);
int PunkteYOTA(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
               TdbContest& dbContestQSO);
int PunkteHolyland(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                   TdbContest& dbContestQSO);
int PunkteHelvetia(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);

// German national HF contests: WAG ('W'), DARC 10-m ('1'), DARC RTTY (22), DLPX ('!').
void ContestBlockWAG(TContestBlockKontext& k);
void ContestBlockDARC10m(TContestBlockKontext& k);
void ContestBlockDARCRTTY(TContestBlockKontext& k);
void ContestBlockDLPX(TContestBlockKontext& k);
int PunkteWAG(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
// Every QSO scores 1 (WAEDC, DARC 10-m, DARC RTTY, DLPX, Ruhrgebiet,
// Nordrhein, IBFD, Original-QRP, Happy New Year and more: see the dispatch).
int PunkteEinsProQSO(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
// Every QSO scores 1, a duplicate 0 (Aktivitätswettbewerbe H, S, W and Thüringen).
int PunkteEinsOhneDoppelte(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
// The club and special-station calls that count as DLPX call multipliers:
// the operator's list (ClubStationsListe::DLPX in clubstationen.h), empty
// until this year's calls are entered.
QStringList DLPXClubCalls();
void setDLPXClubCalls(const QStringList& calls);

// VHF and UHF contests: UKW Sommer Fieldday (14), IARU 50/70 MHz (17),
// IARU 2 m (18), AGCW VHF/UHF ('8'), IARU Region 1 Fieldday ('9'), UKW
// Nordsee ('g').
void ContestBlockUKWSommerFieldday(TContestBlockKontext& k);
void ContestBlockIARU5070(TContestBlockKontext& k);
void ContestBlockIARU2m(TContestBlockKontext& k);
void ContestBlockAGCWUKW(TContestBlockKontext& k);
void ContestBlockIARUFieldday(TContestBlockKontext& k);
void ContestBlockUKWNordsee(TContestBlockKontext& k);
// The stored distance of the QSO in kilometres (14, 18, '8').
int PunkteUKWEntfernung(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteIARU5070(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                   TdbContest& dbContestQSO);
int PunkteIARUFieldday(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteUKWNordsee(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
// The Fieldday's category of fixed stations: they score nothing with a
// partner that is not portable.
inline constexpr int kFielddayKategorieFest = 7;

// District contests with bonus points for district stations: Nordsee ('I',
// 'l'), Brandenburg-Berlin ('C'), Schwaben ('Q'), SAAR ('d'), Nord ('e').
void ContestBlockKWNordsee(TContestBlockKontext& k);
void ContestBlockNordseeAktiv(TContestBlockKontext& k);
void ContestBlockBrandenburgBerlin(TContestBlockKontext& k);
void ContestBlockSchwaben(TContestBlockKontext& k);
void ContestBlockSaar(TContestBlockKontext& k);
void ContestBlockNord(TContestBlockKontext& k);
int PunkteNordsee(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteBrandenburgBerlin(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteSchwaben(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteSaar(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteNord(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
// The Schwaben-Contest's bonus stations: the operator's list
// (ClubStationsListe::SchwabenBonus in clubstationen.h), empty until this
// year's calls are entered.
QStringList SchwabenBonusCalls();
void setSchwabenBonusCalls(const QStringList& calls);

// The distance of two locators in locator squares: 1 in the same square, one
// more for each ring of squares around it. Letter case does not matter; 0
// when either locator does not begin with a valid square (two field letters
// A..R and two digits).
int LocQuadratAbstand(const QString& a, const QString& b);
// The bonus DOK test of the square-counting rules: a DOK of DOKPunkteArray
// that is not of the district form (a letter A..Z and two digits) and has at
// least two characters.
bool DOKInPunkteListeOhneDistriktForm(const TContestRec& contestrec, const QString& dok);

// DARC holiday, training and newcomer contests: Christmas ('X'), Easter
// ('t'), training ('u', 12 on 2 m), 10-m newcomers (23).
void ContestBlockWeihnachtscontest(TContestBlockKontext& k);
void ContestBlockOstercontest(TContestBlockKontext& k);
void ContestBlockAusbildungscontest(TContestBlockKontext& k);
void ContestBlockAusbildungscontest2m(TContestBlockKontext& k);
void ContestBlockEinsteiger10m(TContestBlockKontext& k);
int PunkteAusbildungscontest(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteEinsteiger10m(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);

// Activity and award events: Nordic Activity ('N'), IPARC ('Z'), Kulturerbe
// (19), MountainDay (20), Weihnachtswettbewerb (16), STAYHOME ('.').
void ContestBlockNordicActivity(TContestBlockKontext& k);
void ContestBlockIPARC(TContestBlockKontext& k);
void ContestBlockKulturerbe(TContestBlockKontext& k);
void ContestBlockMountainDay(TContestBlockKontext& k);
void ContestBlockWeihnachtswettbewerb(TContestBlockKontext& k);
void ContestBlockStayHome(TContestBlockKontext& k);
int PunkteNordicActivity(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteIPARC(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteKulturerbe(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                     TdbContest& dbContestQSO);
int PunkteMountainDay(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                      TdbContest& dbContestQSO);
// The MountainDay's station file of a log and its preset text (empty
// without the file or the working folder).
QString MountainDayStationsdatei(std::int32_t lognummer);
QString MountainDayVorgabetext(std::int32_t lognummer);

// Special events and activity days: Europatag ('E'), FUNK.TAG Kassel (8),
// Großraum-Mobilwettbewerb ('m'), MSSprint ('j').
void ContestBlockEuropatag(TContestBlockKontext& k);
void ContestBlockFunkTag(TContestBlockKontext& k);
void ContestBlockMobilwettbewerb(TContestBlockKontext& k);
void ContestBlockMSSprint(TContestBlockKontext& k);
int PunkteEuropatag(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteFunkTag(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO, TdbPrefix* dPrefix,
                  TdbPrefix* dbPrefixEig, TdbPrefix* dbPrefixSpezial, TdbPrefix* dbPrefixCty);
// 'X', 't', 16 and '.' score PunkteEinsProQSO; 'm', 'j' and 12 PunkteUKWEntfernung.

// Telegraphy club parties: Deutscher Telegraphie-Contest ('A'), DTC-Contest
// ('D'), Handtastenparty ('q'), Schlackertastenabend (10), RTC-Party ('4'),
// HSC-CW-Contest ('6').
void ContestBlockDTC(TContestBlockKontext& k);
void ContestBlockDTCContest(TContestBlockKontext& k);
void ContestBlockHandtastenparty(TContestBlockKontext& k);
void ContestBlockSchlackertasten(TContestBlockKontext& k);
void ContestBlockRTCParty(TContestBlockKontext& k);
void ContestBlockHSC(TContestBlockKontext& k);
int PunkteDTC(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteDTCContest(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteHandtastenparty(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                          TdbContest& dbContestQSO);
int PunkteSchlackertasten(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                          TdbContest& dbContestQSO);
int PunkteRTCParty(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteHSC(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
// The Handtastenparty's points by own category (Teilnahmeart) and received class.
int HandtastenpartyPunkte(int teilnahmeart, const QString& klasse);

// AGCW and QRP contests: QRP/QRP-Party ('s'), AGCW-DL QRP Contest ('w'),
// Original-QRP-Contest ('b'), Happy New Year-Contest ('f').
void ContestBlockQRPParty(TContestBlockKontext& k);
void ContestBlockAGCWQRP(TContestBlockKontext& k);
void ContestBlockOriginalQRP(TContestBlockKontext& k);
void ContestBlockHappyNewYear(TContestBlockKontext& k);
int PunkteQRPParty(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                   TdbContest& dbContestQSO);
int PunkteAGCWQRP(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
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
int PunkteQCWA(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteNaval(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteMRR(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteDSW(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteDIG(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
// The MRR log's preset file in the working folder ("mrr" + number + ".STN").
QString MRRStationsdatei(std::int32_t lognummer);

// DOK club contests: VFDB-Contest ('Y'), VFDB-Aktivitätstage ('o'), WNQAC
// ('2'), WNC ('3'), BWA-Contest ('B').
void ContestBlockVFDB(TContestBlockKontext& k);
void ContestBlockVFDBAktivitaet(TContestBlockKontext& k);
void ContestBlockWNQAC(TContestBlockKontext& k);
void ContestBlockWNC(TContestBlockKontext& k);
void ContestBlockBWA(TContestBlockKontext& k);
int PunkteVFDB(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteVFDBAktivitaet(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteWNQAC(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteWNC(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteBWA(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);

// YL contests and QSO parties: YL-Party ('r'), YL-Aktivität (6),
// Funkertag-QSO-Party ('5'), Februar-QSO-Party ('P').
void ContestBlockYLParty(TContestBlockKontext& k);
void ContestBlockYLAktivitaet(TContestBlockKontext& k);
void ContestBlockFunkertag(TContestBlockKontext& k);
void ContestBlockFebruarParty(TContestBlockKontext& k);
int PunkteYLParty(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteYLAktivitaet(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                       TdbContest& dbContestQSO);
int PunkteFunkertag(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteFebruarParty(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
// The Februar-QSO-Party's points of a call and a received exchange.
int FebruarPartyPunkte(const QString& call, const QString& rstr);

// District contests with distance points on VHF: Franken ('F'), Hamburg
// ('J'), Hessen ('G'), Aktivitätswochenende SH ('O').
void ContestBlockFranken(TContestBlockKontext& k);
void ContestBlockHamburg(TContestBlockKontext& k);
void ContestBlockHessen(TContestBlockKontext& k);
void ContestBlockAktivitaetswochenendeSH(TContestBlockKontext& k);
int PunkteFranken(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteHamburg(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteHessen(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteAktivitaetswochenendeSH(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);

// District contests with points by mode: Rheinland-Pfalz evenings ('R') and
// week ('h'), Westfalen Nord ('c') and Süd ('y').
void ContestBlockRLPAbende(TContestBlockKontext& k);
void ContestBlockRLPWoche(TContestBlockKontext& k);
void ContestBlockWestfalenNord(TContestBlockKontext& k);
void ContestBlockWestfalenSued(TContestBlockKontext& k);
int PunkteRLPAbende(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteRLPWoche(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteWestfalenNord(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
int PunkteWestfalenSued(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO);

// District activity contests with flat points: H, S, W ('S'), Thüringen
// ('T'), Ruhrgebiet ('L'), Nordrhein ('a'), Köln-Aachen ('K').
void ContestBlockAktivitaetHSW(TContestBlockKontext& k);
void ContestBlockThueringen(TContestBlockKontext& k);
void ContestBlockRuhrgebiet(TContestBlockKontext& k);
void ContestBlockNordrhein(TContestBlockKontext& k);
void ContestBlockKoelnAachen(TContestBlockKontext& k);
int PunkteKoelnAachen(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO,
                      TdbContest* dbContestTemp);

// The edition's own texts.
QString ContestEditionTitel();
QString ContestEditionProgname();
QString ContestEditionCopyright();

} // namespace melvok
