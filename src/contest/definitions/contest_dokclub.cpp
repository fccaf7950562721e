// Definitions of the DOK club contests: VFDB-Contest ('Y'), VFDB-Aktivitätstage
// ('o'), WNQAC ('2'), WNC ('3') and BWA-Contest ('B'). The exchange is the
// DOK; the clubs' special DOKs count as multipliers and, in the VFDB-Contest,
// score extra.
#include "contest/definitions/contest_austausch.h"
#include "contest/definitions/contestblocks.h"

#include "contest/definitions/contest_club.h"
#include "contest/definitions/contestpunkte.h"
#include "contest/tables/dbcontest.h"

namespace melvok {

using namespace clubcontest;

namespace {

// Each of the five contests has a block function that fills the contest record and a points
// function that scores one QSO against it or the log head. The blocks set title, dates,
// categories, exchange and multipliers, and those whose bands or modes depend on the category
// finish with a switch. The DOK tables are copied into the record as permitted multipliers;
// PunkteVFDB also reads that list back for its points, so there a table entry affects both. The
// other points functions work from club station lists, the call, the shape of the DOK, or category
// and distance.
constexpr const char* kDokClubVFDBSonderDOKs[] = {"VFDB", "CPU", "VO", "MORSE", "YLZ", "0POLIO", "VFDBHV",
                                                  "FUBZ", "WWFF", "VFDBHQ", "GDM", "VHV21", "EM24", "50DMS",
                                                  "75Z21", "JSZ24", "290LGC", "VFDB75", "25ILLW", "140WR", "30Z91"};
// Decides multipliers only. PunkteWNQAC tests the shape of a DOK and not this table, so a new
// entry here does not change the points.
constexpr const char* kDokClubWNQACDOKs[] = {"1N", "2N", "3N", "4N", "5N", "6N", "7N",
                                             "8N", "9N", "10N", "11N", "12N", "13N", "WN"};
// The fourteen entries of the WNQAC table plus four Z DOKs. The two tables are independent, so a
// change to a shared entry has to be made in both.
constexpr const char* kDokClubWNCDOKs[] = {"1N", "2N", "3N", "4N", "5N", "6N", "7N", "8N", "9N",
                                           "10N", "11N", "12N", "13N", "WN", "Z14", "Z41", "Z60", "Z80"};
constexpr const char* kDokClubBWADOKs[] = {"Z06", "Z09", "Z26", "Z29", "Z17", "Z18", "Z46", "Z48", "Z49",
                                           "Z55", "Z58", "Z66", "Z68", "AFP", "AJW", "AND", "AWG", "BWA",
                                           "DVA", "DVP", "DW", "FIH", "FUBP", "IM", "IPA", "UKW", "VO",
                                           "YLA", "YLP", "40A50", "UKW70", "HAM25", "HE", "RDP", "YL"};

// E-Log cover sheet and QSO list, STF, ADIF, paper cover sheet and QSO list.
void dokClubDruckMitSTF(TContestRec& r)
{
    // Shared by the VFDB-Aktivitätstage, WNQAC and WNC, so a change here reaches all three; the
    // VFDB-Contest and BWA blocks set their own selection.
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueSTF, eDruckMenueADIF,
                   eDruckMenuePapierDeckblatt, eDruckMenuePapierListe});
}

// Whether a non-empty DOK is one of the list's entries.
bool dokClubInListe(const TDOKArray& liste, const QString& dok)
{
    // A QSO without a DOK must not match, whatever the list holds.
    if (dok.isEmpty())
        return false;
    // The list counts from 1 up to and including size(). Empty entries are skipped and do not end
    // the search, so gaps do no harm. The comparison is exact: "vfdb" does not match "VFDB".
    for (int i = 1; i <= liste.size(); ++i) {
        const TContestText e = liste[i];
        if (!e.isEmpty() && e.str() == dok)
            return true;
    }
    return false;
}

} // namespace

// --- VFDB-Contest ('Y') --------------------------------------------------------------------

void ContestBlockVFDB(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    r.Druckcaption = "VFDB-Contest";
    r.cMultiName = "DOK";
    r.Hilfeindex = 500010401;

    r.DatumVon = "11.10.2025";
    r.Datumbis = "11.10.2025";
    r.zeitvon = "12:00:00";
    r.zeitbis = "15:00:00";
    r.ZeitBandAuto = false;
    // Slot n belongs to category n, and the category text repeats date, time and band of its slot.
    // A new date therefore has to be entered in both places.
    k.zeitSlot(1, "08.02.2025", "07:00:00", "08:59:00", {"80 m"});
    k.zeitSlot(2, "08.02.2025", "10:00:00", "11:59:00", {"40 m"});
    k.zeitSlot(3, "14.06.2025", "12:00:00", "13:59:00", {"2 m"});
    k.zeitSlot(4, "14.06.2025", "14:00:00", "14:59:00", {"70 cm"});
    k.zeitSlot(5, "11.10.2025", "06:00:00", "07:59:00", {"80 m"});
    k.zeitSlot(6, "11.10.2025", "09:00:00", "10:59:00", {"40 m"});

    k.kategorienLeeren();
    k.kategorie(1, "1: 08.02. 07.00-08.59 80 m SSB", 1, "Klasse 1");
    k.kategorie(2, "2: 08.02. 10.00-11.59 40 m SSB", 2, "Klasse 2");
    k.kategorie(3, "3: 14.06. 12.00-13.59 2 m SSB/CW", 3, "Klasse 3");
    k.kategorie(4, "4: 14.06. 14.00-14.59 70 cm SSB/CW", 4, "Klasse 4");
    k.kategorie(5, "5: 11.10. 06.00-07.59 80 m CW", 5, "Klasse 5");
    k.kategorie(6, "6: 11.10. 09.00-10.59 40 m CW", 6, "Klasse 6");

    // The set-up window keeps the kind of participant in ODX: 0 member,
    // 1 guest, 2 listener.
    r.SWLMode = k.kopf.ODX == 2;
    dokAustausch(k);
    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiPro = 0;
    // This list is what gives a Z district DOK its 5 points in PunkteVFDB; the next line admits
    // the same district as a multiplier.
    r.DistriktPunkteArray[1] = u'Z';
    r.DistriktMultiErlaubtArray[1] = u'Z';
    // PunkteVFDB searches this same list, so each special DOK added to the table becomes a
    // multiplier and is also worth 5 points.
    clubTexteSetzen(r.DOKMultiErlaubtArray, kDokClubVFDBSonderDOKs);
    r.Drucken.set({eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt, eDruckMenuePapierListe});
    r.SchalterAuswertungSichtbar = false;
    k.kopf.NutzeZus = 255;

    const auto kw = [&r, &k](const char* band, const char* mode) {
        k.baender({band});
        k.modi({mode});
        r.MultiSet.set({eMultiDOK});
    };
    // Adds the four-character locator as third exchange element and as second multiplier: from an
    // own locator "JO31AB" the text sent is "JO31".
    const auto ukw = [&r, &k](const char* band) {
        k.baender({band});
        k.modi({"SSB", "CW"});
        r.MultiSet.set({eMultiDOK, eMultiLoc4});
        r.DrittRSTr = eRSTLoc4;
        r.DrittRSTs = eRSTLoc4;
        r.RST3caption = "LOC";
        r.sDrittRSTs = k.eigLoc.left(4);
        r.cmulti2name = "Loc";
    };
    // 80 m and 40 m each occur twice, once with SSB for the February date and once with CW for the
    // October date.
    switch (k.kategorieZweig()) {
    case 1: kw("80 m", "SSB"); break;
    case 2: kw("40 m", "SSB"); break;
    case 3: ukw("2 m"); break;
    case 4: ukw("70 cm"); break;
    case 5: kw("80 m", "CW"); break;
    case 6: kw("40 m", "CW"); break;
    default: break;
    }
}

// The first rule that applies: first-list club station 10, second-list 5,
// own DOK 0, a Z district DOK 5, a special DOK 5, anything else 1.
int PunkteVFDB(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    // The club station lists come before the DOK tests, so a listed station that shares the own
    // DOK still brings 10 or 5 and not 0.
    const QString call = dbContestQSO.clCALL();
    if (IstClubStation(ClubStationsListe::VFDB1, call))
        return 10;
    if (IstClubStation(ClubStationsListe::VFDB2, call))
        return 5;
    // Has to stay ahead of the two DOK rules below: for an operator in a Z DOK, a QSO with that
    // same DOK gives 0 and not 5.
    if (IstEigenerDOK(dbContestKopf, dbContestQSO))
        return 0;
    if (DOKInPunkteDistrikt(contestrec, dbContestQSO))
        return 5;
    if (dokClubInListe(contestrec.DOKMultiErlaubtArray, dbContestQSO.clDOK()))
        return 5;
    return 1;
}

// --- VFDB-Aktivitätstage ('o') ----------------------------------------------------------------

void ContestBlockVFDBAktivitaet(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    r.Druckcaption = QString::fromUtf8("VFDB-Aktivitätstage");
    r.cMultiName = "DOK";
    r.Hilfeindex = 500010401;

    r.DatumVon = "06.11.2023";
    r.Datumbis = "12.11.2023";
    r.zeitvon = "00:00:00";
    r.zeitbis = "23:59:59";
    r.ZeitBandAuto = false;

    k.kategorienLeeren();
    k.kategorie(1, "---", 0, "UKW");
    k.kategorie(2, "KW \"Lizensierte\"", 0, "KW");
    k.kategorie(3, "--", 0, "UKW SWL");
    k.kategorie(4, "KW SWL", 0, "KW SWL");

    k.modi({"SSB", "CW", "FM", "DIGITAL"});
    dokAustausch(k);
    // The rules engine tests this contest's duplicates as: same call, band and date.
    r.Callbegrenzung = CallSpecial;
    r.MultiSet.set({eMultiDOK, eMultiDistrikt});
    r.MultiPro = 1;
    r.DistriktPunkteArray[1] = u'Z';
    int i = 1;
    for (char16_t d = u'A'; d <= u'Z'; ++d)
        if (d != u'J')
            r.DistriktMultiErlaubtArray[i++] = d;
    clubTexteSetzen(r.DOKMultiErlaubtArray, kDokClubVFDBSonderDOKs);
    dokClubDruckMitSTF(r);
    r.SchalterAuswertungSichtbar = false;
    k.kopf.NutzeZus = 255;

    // Categories 1 and 3 share the VHF and higher bands, 2 and 4 the HF bands; within each pair
    // just the listener flag differs. The modes were set above for all four.
    const auto ukw = [&k] { k.baender({"2 m", "70 cm", "23 cm", "13 cm", "9 cm", "6 cm", "3 cm"}); };
    const auto kw = [&k] { k.baender({"80 m", "40 m"}); };
    switch (k.kategorieZweig()) {
    case 1: ukw(); r.SWLMode = false; break;
    case 2: kw(); r.SWLMode = false; break;
    case 3: ukw(); r.SWLMode = true; break;
    case 4: kw(); r.SWLMode = true; break;
    default: break;
    }
}

// 2 for a club station of the first list but its first entry, else 1.
int PunkteVFDBAktivitaet(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    const QString call = dbContestQSO.clCALL();
    // The search starts at index 1, the second entry of a list that counts from 0, so a call found
    // only in the first entry gives -1 and thus 1 point. The test for an empty call keeps a QSO
    // without a call from matching an empty entry.
    return !call.isEmpty() && ClubStationen(ClubStationsListe::VFDB1).indexOf(call, 1) >= 1 ? 2 : 1;
}

// --- WNQAC ('2') ------------------------------------------------------------------------------------

void ContestBlockWNQAC(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    r.Druckcaption = "WNQAC";
    r.cMultiName = "DOK";
    r.cmulti2name = "Loc";
    r.Hilfeindex = 500010401;

    // This block sets the hours but no date.
    r.zeitvon = "19:00:00";
    r.zeitbis = "21:00:00";
    r.ZeitBandAuto = false;

    k.kategorienLeeren();
    k.kategorie(1, "alle", 0, QString());

    // With a single category there is nothing to branch on, so band and modes are set directly.
    k.baender({"2 m"});
    k.modi({"SSB", "CW", "FM"});
    dokAustausch(k);
    // Follows dokAustausch, so the locator is what finally stands in the third place, behind the
    // DOK.
    r.DrittRSTr = eRSTLoc4;
    r.DrittRSTs = eRSTLoc4;
    r.RST3caption = "LOC";
    r.sDrittRSTs = k.eigLoc.left(4);
    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.set({eMultiDOK, eMultiLoc4});
    r.MultiPro = 0;
    clubTexteSetzen(r.DOKMultiErlaubtArray, kDokClubWNQACDOKs);
    dokClubDruckMitSTF(r);
    r.SchalterAuswertungSichtbar = false;
    k.kopf.NutzeZus = 255;
}

// German club call 2 (else 1); an N DOK ("1N" ... "13N", "WN") 3; the club
// station 6. The last rule that applies wins.
int PunkteWNQAC(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    const QString call = dbContestQSO.clCALL();
    // The values replace each other and are not added up: a German club call starts with 2, a DOK
    // of "12N" turns that into 3, and the club station ends at 6 whatever its DOK.
    int punkte = PunkteDLCall(call) ? 2 : 1;
    const QString dok = dbContestQSO.clDOK();
    // "7N", "13N" and "WN" pass; "N07" has the right length but ends in a digit and does not.
    if ((dok.size() == 2 || dok.size() == 3) && dok.endsWith(QLatin1Char('N')))
        punkte = 3;
    if (IstClubStation(ClubStationsListe::WN, call))
        punkte = 6;
    return punkte;
}

// --- WNC ('3') ----------------------------------------------------------------------------------------

void ContestBlockWNC(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    r.Druckcaption = "WNC";
    r.cMultiName = "DOK";
    r.Hilfeindex = 500010401;
    // Neither dates nor hours are set in this block.
    r.ZeitBandAuto = false;

    k.kategorienLeeren();
    k.kategorie(1, "SSB/CW", 0, QString());
    k.kategorie(2, "SWL", 0, QString());

    k.baender({"80 m", "40 m", "10 m"});
    k.modi({"SSB", "CW"});
    dokAustausch(k);
    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.set({eMultiDOK});
    r.MultiPro = 0;
    // Multipliers come from two sources: the single DOKs of the table and, with the next line, the
    // DOKs of district N.
    clubTexteSetzen(r.DOKMultiErlaubtArray, kDokClubWNCDOKs);
    r.DistriktMultiErlaubtArray[1] = u'N';
    dokClubDruckMitSTF(r);
    r.SchalterAuswertungSichtbar = false;
    k.kopf.NutzeZus = 255;

    // The two categories share bands, modes and exchange, so this flag is their only difference.
    // PunkteWNC does not look at it and scores listeners like everyone else.
    if (k.teilnahmeart() == 2)
        r.SWLMode = true;
}

// 1; a German club call 5; the club station 10.
int PunkteWNC(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    const QString call = dbContestQSO.clCALL();
    int punkte = 1;
    // The later rule replaces the earlier one: a club station whose call also passes this test
    // ends at 10, not 15.
    if (PunkteDLCall(call))
        punkte = 5;
    if (IstClubStation(ClubStationsListe::WN, call))
        punkte = 10;
    return punkte;
}

// --- BWA-Contest ('B') ----------------------------------------------------------------------------------

void ContestBlockBWA(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    // The title takes its year from the context, while the dates below are fixed text and have to
    // be updated by hand.
    r.Druckcaption = QStringLiteral("BWA-Contest ") + k.jahr();
    r.CabrilloName = "BWA-Contest";
    r.Hilfeindex = 500010301;

    r.DatumVon = "19.04.2025";
    r.Datumbis = "19.04.2025";
    r.zeitvon = "07:00:00";
    r.zeitbis = "12:00:00";
    r.ZeitBandAuto = false;
    // The three slots follow each other without a gap from 07:00 to 12:00. Categories 1 and 2
    // share slot 1, so the numbers shift from there on: category 3 has slot 2 and category 4 slot
    // 3. Listeners have slot 0, which is none of them.
    k.zeitSlot(1, "19.04.2025", "07:00:00", "09:00:00", {"80 m", "40 m"});
    k.zeitSlot(2, "19.04.2025", "09:00:00", "11:00:00", {"2 m"});
    k.zeitSlot(3, "19.04.2025", "11:00:00", "12:00:00", {"70 cm"});

    k.kategorienLeeren();
    k.kategorie(1, "1. 3.5 und 7.0 MHz (CW)", 1, "Klasse 1");
    k.kategorie(2, "2. 3.5 und 7.0 MHz (SSB)", 1, "Klasse 2");
    k.kategorie(3, "3. 144 MHz", 2, "Klasse 3");
    k.kategorie(4, "4. 432 MHz", 3, "Klasse 4");
    k.kategorie(5, "5. SWL (Sektionen 1 - 4)", 0, "Klasse 5");

    r.Callbegrenzung = CallBandModeNurMeldung;
    clubTexteSetzen(r.DOKMultiErlaubtArray, kDokClubBWADOKs);
    // Goes with PunkteBWA, where a QSO with the own DOK is marked down to 0, or to 1 for a
    // listener.
    r.DOKMultiNichtErlaubt = k.kopf.DOK.str();
    r.DistriktMultiErlaubtArray[1] = u'A';
    r.DistriktMultiErlaubtArray[2] = u'P';
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenuePapierBandliste, eDruckMenueCabrillo});

    k.cabrilloEinzelbetrieb();
    r.CabrilloMode = "MIXED";
    r.CabrilloBand = "ALL";

    // Every category: DOK exchange, DOK and DXCC multipliers.
    const auto grund = [&r] {
        // Runs inside the branches, so a log that matches none of the five categories gets neither
        // the DOK exchange nor the multipliers from this block.
        r.cMultiName = "DOK";
        r.cmulti2name = "DXCC";
        r.ZweitRSTr = eRSTDOK;
        r.ZweitRSTs = eRSTDOK;
        r.RST2caption = "DOK";
        r.MultiSet.set({eMultiDXCC, eMultiDXCCDL, eMultiDOK});
    };
    // The mode text is both the one permitted mode and the Cabrillo mode. The Cabrillo band stays
    // "ALL" because two bands are in play.
    const auto kw = [&r, &k, &grund](const char* mode) {
        grund();
        r.sZweitRSTs = k.eigenerDOKoderNM();
        k.modi({mode});
        r.CabrilloMode = mode;
        k.baender({"80 m", "40 m"});
        // Clears the third exchange element, so that nothing the record held there stays in the HF
        // exchange of report and DOK.
        r.DrittRSTr = eRSTKeins;
        r.DrittRSTs = eRSTKeins;
        r.sDrittRSTs = QString();
    };
    const auto ukw = [&r, &k, &grund](const char* band) {
        grund();
        r.sZweitRSTs = k.eigenerDOKoderNM();
        k.modi({"SSB", "CW"});
        k.baender({band});
        // Read after baender has set the single band; CabrilloMode stays "MIXED" for the two
        // modes.
        r.CabrilloBand = k.cabrilloBandErsterBand();
        locatorAustausch(k, 3);
    };
    switch (k.kategorieZweig()) {
    case 1: kw("CW"); break;
    case 2: kw("SSB"); break;
    case 3: ukw("2 m"); break;
    case 4: ukw("70 cm"); break;
    case 5:
        // Listeners get the same DOK and multiplier setup plus a locator field, but no own DOK as
        // text to send, which kw and ukw do fill in.
        grund();
        r.SWLMode = true;
        k.modi({"SSB", "CW"});
        k.baender({"80 m", "40 m", "2 m", "70 cm"});
        r.DrittRSTr = eRSTLoc6;
        r.DrittRSTs = eRSTLoc6;
        r.RST3caption = "LOC";
        break;
    default: break;
    }
}

// HF 1, VHF/UHF the distance in km, listeners 2; a QSO with the own DOK
// scores 0 (a listener's 1).
int PunkteBWA(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    // The category of the log decides, not the band: 95 km on 2 m gives 95 in category 3 but 2 in
    // the listener category 5. A log without one of the five categories scores 1, like HF.
    const int t = KopfTeilnahmeart(dbContestKopf);
    int punkte = 1;
    if (t == 3 || t == 4)
        punkte = dbContestQSO.clkm();
    else if (t == 5)
        punkte = 2;
    // Has to come last, since it replaces the value found so far: those 95 points become 0, and a
    // listener's 2 become 1.
    if (IstEigenerDOK(dbContestKopf, dbContestQSO))
        punkte = t == 5 ? 1 : 0;
    return punkte;
}

} // namespace melvok
