// German district contests whose VHF and UHF QSOs score their distance in
// kilometres: Aktivitätswettbewerb Franken ('F'), Hamburg Contest ('J'),
// Hessencontest ('G') and Aktivitätswochenende SH ('O'). Every other QSO
// scores one point. The distance is the one the QSO table stores for the
// QSO; a QSO without a received locator has none and scores 0.
#include "contest/definitions/contest_distrikt.h"
#include "contest/definitions/contestblocks.h"
#include "contest/definitions/contestpunkte.h"
#include "contest/tables/dbcontest.h"
#include "core/text/hpstrings.h"

#include <algorithm>

namespace melvok {

namespace {

// Each of the four contests pairs a block function, which fills the contest record, with a points
// function that later scores one QSO. A block runs distriktGrundwerte first, then sets titles,
// dates, categories, exchange and multiplier lists, and ends in a switch that narrows bands, modes
// and Cabrillo values to the chosen category. Franken and Hessen score by the category number in
// the log head, Hamburg and SH by the band code of the QSO, which this helper tests. Category
// numbers therefore have to agree between the kategorie calls, the switch and, for Franken and
// Hessen, the points function.
bool distriktVhfAufUKW(TdbContest& dbContestQSO)
{
    // A band above 70 cm answers false: a 23 cm QSO (band code 'm') would count as one point, not
    // as its distance. Hamburg and SH offer no band above 70 cm, so the two codes cover their VHF
    // and UHF classes.
    const char bc = dbContestQSO.clBandcode();
    return bc == 'k' || bc == 'l';
}

} // namespace

// --- Aktivitätswettbewerb Franken ('F') -------------------------------------------

void ContestBlockFranken(TContestBlockKontext& k)
{
    using namespace distrikt;
    TContestRec& r = k.r;
    distriktGrundwerte(k);

    r.Druckcaption = "Aktivitätswettbewerb Franken";
    r.CabrilloName = "Frankencontest";
    r.cMultiName = "DOK";

    r.DatumVon = "10.05.2025";
    r.Datumbis = "11.05.2025";
    r.zeitvon = "15:00:00";
    r.zeitbis = "10:00:00";
    r.ZeitBandAuto = false;
    // Slots 1 and 2 share the same three hours and differ in their bands: classes A and B refer to
    // slot 1 with 40 m and 80 m, classes C and D to slot 2 with 80 m alone.
    k.zeitSlot(1, "11.05.2025", "07:00:00", "10:00:00", {"40 m", "80 m"});
    k.zeitSlot(2, "11.05.2025", "07:00:00", "10:00:00", {"80 m"});
    k.zeitSlot(3, "10.05.2025", "15:00:00", "16:00:00", {"10 m"});
    k.zeitSlot(4, "10.05.2025", "16:00:00", "18:00:00", {"2 m"});
    k.zeitSlot(5, "10.05.2025", "18:00:00", "19:00:00", {"70 cm"});

    // The first number is what the switch below and PunkteFranken test (7 and 8 score distance),
    // the third argument is the slot number. Renumbering a class means changing all of these
    // places.
    k.kategorie(1, "A- KW 80/40m CW", 1, "Klasse A");
    k.kategorie(2, "B- KW 80/40m SSB", 1, "Klasse B");
    k.kategorie(3, "C- KW 80m CW - 100 W", 2, "Klasse C");
    k.kategorie(4, "D- KW 80m SSB - 100 W", 2, "Klasse D");
    k.kategorie(5, "E- 10m CW", 3, "Klasse E");
    k.kategorie(6, "F- 10m SSB", 3, "Klasse F");
    k.kategorie(7, "K- 2m CW/SSB/FM", 4, "Klasse K");
    k.kategorie(8, "L- 70cm CW/SSB/FM", 5, "Klasse L");
    k.kategorie(9, "S- SWL, Mix, CW/SSB/FM", 1, "Klasse S");

    dokAustausch(k);
    r.Callbegrenzung = CallBandNurMeldung;

    r.MultiSet.set({eMultiDOK});
    r.MultiPro = 0;
    r.AlleSDOKalsMulti = true;
    doksSetzen(r.DOKPunkteArray, {"Z15", "Z42", "Z51", "Z52", "Z61", "DC", "DVB", "YLB", "VO"});
    distrikteSetzen(r.DistriktPunkteArray, {u'B'});
    // Works from the record alone, so both points lists have to be filled before this call; an
    // entry added after it would not be taken into account.
    punktelistenAlsMultilisten(r);
    distriktDrucksatz(r);

    k.cabrilloEinzelbetrieb();
    r.CabrilloMode = "MIXED";
    // Starting value for classes with several bands; the single-band classes replace it further
    // down.
    r.CabrilloBand = "ALL";

    k.kopf.NutzeZus = 255;

    // The one mode text serves both as the permitted mode and as the Cabrillo mode. With einBand
    // the band replaces "ALL": class C ends with CW and the 80 m band, class A with CW and "ALL".
    // The Cabrillo band is read after baender has set the list it depends on.
    const auto kw = [&r, &k](std::initializer_list<const char*> baender, const char* mode, bool einBand) {
        k.baender(baender);
        k.modi({mode});
        r.CabrilloMode = mode;
        if (einBand)
            r.CabrilloBand = k.cabrilloBandErsterBand();
    };
    // CabrilloMode stays "MIXED" from above, since three modes are allowed here. The locator takes
    // the third exchange place, behind the DOK.
    const auto ukw = [&r, &k](const char* band) {
        k.baender({band});
        k.modi({"SSB", "CW", "FM"});
        r.CabrilloBand = k.cabrilloBandErsterBand();
        locatorAustausch(k, 3, nullptr);
        r.cmulti2name = "Loc";
    };
    switch (k.kategorieZweig()) {
    case 1: kw({"80 m", "40 m"}, "CW", false); break;
    case 2: kw({"80 m", "40 m"}, "SSB", false); break;
    case 3: kw({"80 m"}, "CW", true); break;
    case 4: kw({"80 m"}, "SSB", true); break;
    case 5: kw({"10 m"}, "CW", true); break;
    case 6: kw({"10 m"}, "SSB", true); break;
    case 7: ukw("2 m"); break;
    case 8: ukw("70 cm"); break;
    // Listeners keep "MIXED" and "ALL", which suits five bands and three modes, and have no
    // locator exchange set here.
    case 9:
        k.baender({"80 m", "40 m", "10 m", "2 m", "70 cm"});
        k.modi({"SSB", "CW", "FM"});
        r.SWLMode = true;
        break;
    default: break;
    }
}

// A QSO with a station of the own DOK scores nothing; in the 2 m and 70 cm
// classes a QSO scores its distance, in every other class (listeners and a
// log without a chosen class included) one point, whatever its band.
int PunkteFranken(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    // Tested before the distance, so that a QSO over 120 km with the own DOK in class K gives 0
    // and not 120.
    if (IstEigenerDOK(dbContestKopf, dbContestQSO))
        return 0;
    // The class of the log decides, not the band of the QSO: 85 km on 2 m gives 85 in class K (7),
    // but 1 in class S (9).
    const int art = KopfTeilnahmeart(dbContestKopf);
    if (art == 7 || art == 8)
        return dbContestQSO.clkm();
    return 1;
}

// --- Hamburg Contest ('J') ---------------------------------------------------------

void ContestBlockHamburg(TContestBlockKontext& k)
{
    using namespace distrikt;
    TContestRec& r = k.r;
    distriktGrundwerte(k);

    r.Druckcaption = "Hamburg Contest";
    r.CabrilloName = "HAMBURG-CONTEST";
    r.cMultiName = "DOK";
    r.cmulti2name = "DXCC";

    r.DatumVon = "25.05.2025";
    r.Datumbis = "25.05.2025";
    r.zeitvon = "10:00:00";
    r.zeitbis = "18:00:00";
    // The four slots neither overlap nor share a band, so a time inside one of them points to
    // exactly one band. The other blocks of this file set this flag to false.
    r.ZeitBandAuto = true;
    k.zeitSlot(1, "25.05.2025", "10:00:00", "12:00:00", {"40 m"});
    // The pauses from 14:00 to 14:30 and from 15:30 to 16:00 belong to no slot, although the
    // overall span of 10:00 to 18:00 covers them.
    k.zeitSlot(2, "25.05.2025", "12:00:00", "14:00:00", {"2 m"});
    k.zeitSlot(3, "25.05.2025", "14:30:00", "15:30:00", {"70 cm"});
    k.zeitSlot(4, "25.05.2025", "16:00:00", "18:00:00", {"80 m"});

    k.kategorie(1, "40 m", 1, "40m");
    k.kategorie(2, "2 m", 2, "2m");
    k.kategorie(3, "70 cm", 3, "70cm");
    k.kategorie(4, "80 m", 4, "80m");
    // Slot 0 matches none of the four slots above; a listener log spans all their bands.
    k.kategorie(5, "SWL", 0, "SWL");

    dokAustausch(k);
    r.Callbegrenzung = CallBandNurMeldung;

    // MultiSet is left to the branches below, because locators count in the VHF, UHF and listener
    // categories but not on 40 m and 80 m.
    r.MultiPro = 0;
    r.AlleSDOKalsMulti = true;
    doksSetzen(r.DOKPunkteArray,
               {"Z07", "Z27", "Z28", "Z50", "Z70", "Z72", "Z87", "Z89", "HMB", "FTG", "DVE", "60E05", "50E12",
                "DCW", "CW", "MF", "QCWA", "YLE", "VO", "DARC", "40E27", "25E38", "40E2840", "50E13", "AIS", "AFM"});
    distrikteSetzen(r.DistriktPunkteArray, {u'E'});
    punktelistenAlsMultilisten(r);
    distriktDrucksatz(r);

    k.cabrilloEinzelbetrieb();
    r.CabrilloMode = "MIXED";
    r.CabrilloBand = "ALL";

    k.kopf.NutzeZus = 255;

    const auto kw = [&r, &k](const char* band) {
        k.baender({band});
        r.CabrilloBand = k.cabrilloBandErsterBand();
        r.MultiSet.set({eMultiDXCC, eMultiDXCCDL, eMultiDOK});
    };
    // Adds the locator to the HF multipliers and puts it in the third exchange place; its name is
    // the third one, after DOK and DXCC.
    const auto ukw = [&r, &k](const char* band) {
        k.baender({band});
        r.CabrilloBand = k.cabrilloBandErsterBand();
        r.MultiSet.set({eMultiDXCC, eMultiDXCCDL, eMultiDOK, eMultiLoc4});
        locatorAustausch(k, 3);
        r.cmulti3name = "Loc";
    };
    // Kept in a variable because it is used twice: categories 1 to 5 share their modes, then the
    // switch sets what differs. Any other value gets neither modes nor bands here.
    const int zweig = k.kategorieZweig();
    if (zweig >= 1 && zweig <= 5)
        k.modi({"SSB", "CW"});
    switch (zweig) {
    case 1: kw("40 m"); break;
    case 2: ukw("2 m"); break;
    case 3: ukw("70 cm"); break;
    case 4: kw("80 m"); break;
    // The listener log mixes HF with 2 m and 70 cm, so it takes the larger multiplier set of the
    // VHF categories and keeps "ALL" as its Cabrillo band.
    case 5:
        k.baender({"80 m", "40 m", "2 m", "70 cm"});
        r.MultiSet.set({eMultiDXCC, eMultiDXCCDL, eMultiDOK, eMultiLoc4});
        r.SWLMode = true;
        break;
    default: break;
    }
}

// 2 m and 70 cm QSOs score their distance, every other QSO one point; the
// band of the QSO decides, so a listener log scores distances too.
int PunkteHamburg(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    // A 2 m QSO over 230 km gives 230, a 40 m QSO over the same distance gives 1.
    return distriktVhfAufUKW(dbContestQSO) ? dbContestQSO.clkm() : 1;
}

// --- Hessencontest ('G') -------------------------------------------------------------

void ContestBlockHessen(TContestBlockKontext& k)
{
    using namespace distrikt;
    TContestRec& r = k.r;
    distriktGrundwerte(k);

    // The year is fixed text, so it has to be changed together with the two dates below.
    r.Druckcaption = "Hessencontest 2025";
    r.CabrilloName = "HESSENCONTEST";
    r.cMultiName = "DOK";

    r.DatumVon = "17.05.2025";
    r.Datumbis = "18.05.2025";
    r.zeitvon = "06:00:00";
    r.zeitbis = "17:00:00";
    r.ZeitBandAuto = false;

    // All categories carry slot 0, as this block defines no time slots; the span above holds for
    // each of them.
    k.kategorie(1, "80m/40m CW", 0, "80m_40m_CW");
    k.kategorie(2, "80m/40m SSB", 0, "80m_40m_SSB");
    k.kategorie(3, "80m/40m MIXED", 0, "80m_40m_MIXED");
    k.kategorie(4, "80m SSB max.100W", 0, "80m_SSB_LP");
    k.kategorie(5, "2m CW/SSB", 0, "2m_CW_SSB");
    k.kategorie(6, ">70cm CW/SSB", 0, "70cm_CW_SSB");

    dokAustausch(k);
    r.Callbegrenzung = CallBandModeNurMeldung;

    r.MultiSet.set({eMultiDOK});
    r.MultiPro = 0;
    r.AlleSDOKalsMulti = true;
    doksSetzen(r.DOKPunkteArray,
               {"Z05", "Z21", "Z25", "Z33", "Z54", "Z62", "CW", "DARC", "DVF", "ATV", "JK", "JR", "HSC", "FIH",
                "HES", "YL", "YLCW", "YLF", "YLUKW", "SWL", "MPK", "NOTF", "MAR", "VO", "IPA", "AFZ", "RDP", "MF",
                "LIMES3", "850GKB", "LIMES0", "ROD1K", "60F31", "50F47", "50F46"});
    distrikteSetzen(r.DistriktPunkteArray, {u'F'});
    punktelistenAlsMultilisten(r);
    distriktDrucksatz(r);

    k.cabrilloEinzelbetrieb();

    k.kopf.NutzeZus = 255;

    // Modes and Cabrillo mode are passed separately, since category 3 allows four modes but
    // reports the single word "MIXED".
    const auto kw = [&r, &k](std::initializer_list<const char*> modi, const char* cabMode) {
        k.baender({"80 m", "40 m"});
        k.modi(modi);
        r.CabrilloMode = cabMode;
        r.CabrilloBand = "ALL";
    };
    switch (k.kategorieZweig()) {
    case 1: kw({"CW"}, "CW"); break;
    case 2: kw({"SSB"}, "SSB"); break;
    case 3: kw({"CW", "SSB", "FM", "DIGITAL"}, "MIXED"); break;
    case 4:
        k.baender({"80 m"});
        k.modi({"SSB"});
        r.CabrilloMode = "SSB";
        r.CabrilloBand = k.cabrilloBandErsterBand();
        // The 100 W limit of this category shows up here. The line follows cabrilloEinzelbetrieb,
        // so this value is the one that remains.
        r.CabrilloPower = "LOW";
        break;
    case 5:
        k.baender({"2 m"});
        k.modi({"CW", "SSB"});
        r.CabrilloMode = "MIXED";
        r.CabrilloBand = k.cabrilloBandErsterBand();
        locatorAustausch(k, 3);
        break;
    // Eight bands from 70 cm upwards. distriktVhfAufUKW would recognise just the first of them,
    // which is why scoring must go by category here.
    case 6:
        k.baender({"70 cm", "23 cm", "13 cm", "9 cm", "6 cm", "3 cm", "1.2cm", "0.6cm"});
        k.modi({"CW", "SSB"});
        r.CabrilloMode = "MIXED";
        r.CabrilloBand = "ALL";
        locatorAustausch(k, 3);
        break;
    default: break;
    }
}

// In the 2 m class and the class of 70 cm and up a QSO scores its distance,
// in the HF classes one point.
int PunkteHessen(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    // A 23 cm QSO over 140 km in category 6 gives 140; tested by band code as in PunkteHamburg it
    // would give 1.
    const int art = KopfTeilnahmeart(dbContestKopf);
    if (art == 5 || art == 6)
        return dbContestQSO.clkm();
    return 1;
}

// --- Aktivitätswochenende SH ('O') -----------------------------------------------------

void ContestBlockAktivitaetswochenendeSH(TContestBlockKontext& k)
{
    using namespace distrikt;
    TContestRec& r = k.r;
    distriktGrundwerte(k);

    r.Druckcaption = "Aktivitätswochenende SH";
    r.cMultiName = "DOK";
    r.cmulti2name = "DXCC";

    r.DatumVon = "09.11.2024";
    r.Datumbis = "10.11.2024";
    r.zeitvon = "07:00:00";
    r.zeitbis = "19:00:00";
    r.ZeitBandAuto = false;

    // Saturday classes are 1 to 7 and Sunday classes 8 to 14 in the same order, so a Sunday number
    // is the Saturday number plus 7: class C is 3 and 10. The switch and ukwKlasse build on this
    // pairing.
    k.kategorie(1, "Sa A: KW CW", 0, "Sa_A");
    k.kategorie(2, "Sa B: KW SSB", 0, "Sa_B");
    k.kategorie(3, "Sa C: UKW (CW/SSB/FM)", 0, "Sa_C");
    k.kategorie(4, "Sa D: KW (Lizenzklasse E)", 0, "Sa_D");
    k.kategorie(5, "Sa E: UKW (Lizenzklasse E)", 0, "Sa_E");
    k.kategorie(6, "Sa F: SWL KW", 0, "Sa_F");
    k.kategorie(7, "Sa G: SWL UKW", 0, "Sa_G");
    k.kategorie(8, "So A: KW CW", 0, "So_A");
    k.kategorie(9, "So B: KW SSB", 0, "So_B");
    k.kategorie(10, "So C: UKW (CW/SSB/FM)", 0, "So_C");
    k.kategorie(11, "So D: KW (Lizenzklasse E)", 0, "So_D");
    k.kategorie(12, "So E: UKW (Lizenzklasse E)", 0, "So_E");
    k.kategorie(13, "So F: SWL KW", 0, "So_F");
    k.kategorie(14, "So G: SWL UKW", 0, "So_G");

    // Exchange: name and DOK, on VHF and UHF also the locator. The sent name
    // is the first word of the own name, cut so that name and DOK (and the
    // locator) fit the 16 characters the organiser's log format has for them.
    austausch(k, eRSTName, eRSTDOK);
    r.RST2caption = "Name";
    r.RST3caption = "DOK";
    // Without the oStrings helper the text before the first blank is taken directly: "Anna Maria"
    // gives "Anna".
    QString name = oStrings ? oStrings->strBis(k.eigName, QStringLiteral(" "), false)
                            : k.eigName.section(QLatin1Char(' '), 0, 0);
    // A name that begins with a blank can yield an empty first word; the whole name is used then.
    if (name.isEmpty())
        name = k.eigName;
    const QString dok = k.eigenerDOKoderNM();
    const int n = int(dok.size());
    // With a DOK of 3 characters the name may have 13. max keeps the count from going negative,
    // because QString::left returns the whole string for a negative count.
    name = name.left(std::max(0, 16 - n));
    const int art = k.teilnahmeart();
    // Has to list the same categories that call ukw() in the switch below, otherwise the name is
    // cut to the wrong length for its exchange.
    const bool ukwKlasse = art == 3 || art == 5 || art == 7 || art == 10 || art == 12 || art == 14;
    // Seven more characters are kept free for the locator: with a 3-character DOK 6 remain, so
    // "Christian" becomes "Christ".
    if (ukwKlasse)
        name = name.left(std::max(0, 16 - n - 7));
    r.sZweitRSTs = name;
    r.sDrittRSTs = dok;

    r.Callbegrenzung = CallBandNurMeldung;

    r.MultiSet.set({eMultiDXCC, eMultiDXCCDL, eMultiDOK, eMultiWAE});
    r.MultiPro = 1;
    // The multiplier lists are filled directly, without points lists, as the points function looks
    // at neither DOK nor district.
    doksSetzen(r.DOKMultiErlaubtArray, {"Z10", "Z71", "Z79", "DVM", "ITU", "MF", "SH", "SHF", "YLM", "DSW", "IPA",
                                        "VO", "OSTSEE", "40YLM", "60M12", "MFS"});
    distrikteSetzen(r.DistriktMultiErlaubtArray, {u'M'});
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe});

    k.kopf.NutzeZus = 255;

    const auto kw = [&k](std::initializer_list<const char*> modi) {
        k.baender({"40 m", "80 m"});
        k.modi(modi);
    };
    // The locator goes to place 4 here, not 3 as in the other contests of this file, because name
    // and DOK already hold places 2 and 3.
    const auto ukw = [&k] {
        k.baender({"2 m", "70 cm"});
        k.modi({"SSB", "CW", "FM"});
        locatorAustausch(k, 4);
    };
    switch (k.kategorieZweig()) {
    case 1:
    case 8: kw({"CW"}); break;
    case 2:
    case 9: kw({"SSB"}); break;
    case 3:
    case 5:
    case 10:
    case 12: ukw(); break;
    case 4:
    case 11: kw({"SSB", "CW", "FM"}); break;
    case 6:
    case 13: kw({"SSB", "CW", "FM"}); r.SWLMode = true; break;
    case 7:
    case 14: ukw(); r.SWLMode = true; break;
    default: break;
    }
}

// 2 m and 70 cm QSOs score their distance, every other QSO one point.
int PunkteAktivitaetswochenendeSH(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    // The VHF classes of this contest offer just 2 m and 70 cm, so the band test covers them
    // fully, listeners included: 60 km on 70 cm gives 60.
    return distriktVhfAufUKW(dbContestQSO) ? dbContestQSO.clkm() : 1;
}

} // namespace melvok
