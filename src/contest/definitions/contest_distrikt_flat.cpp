// German district activity contests in which every valid QSO scores one
// point: Aktivitätswettbewerbe H, S, W ('S'), Thüringen-Contest ('T'),
// Aktivitäts-Tage (Ruhrgebietscontest, 'L'), Nordrhein-Aktivität ('a') and
// Herbst-Contest Köln-Aachen ('K'), which scores a station of the own DOK
// only once.
#include "contest/definitions/contest_distrikt.h"
#include "contest/definitions/contestblocks.h"
#include "contest/definitions/contestpunkte.h"
#include "contest/tables/dbcontest.h"

namespace melvok {

namespace {

// Cabrillo mode of a category: its first mode.
QString distriktFlatErsterModus(const TContestRec& r) { return r.ModeArray[1].str(); }

} // namespace

// --- Aktivitätswettbewerbe H, S, W ('S') ------------------------------------------

void ContestBlockAktivitaetHSW(TContestBlockKontext& k)
{
    using namespace distrikt;
    // r refers to the context's own record, so what the k helpers write can be read back through r
    // at once; the Cabrillo mode further down depends on this.
    TContestRec& r = k.r;
    // Has to come before the kategorie() calls: it clears all 20 category rows and would wipe any
    // that were already filled.
    distriktGrundwerte(k);

    r.Druckcaption = "Aktivitätswettbewerbe H, S, W";
    r.CabrilloName = r.Druckcaption;
    r.cMultiName = "DOK";

    r.DatumVon = "30.08.2025";
    r.Datumbis = "30.08.2025";
    r.zeitvon = "06:00:00";
    r.zeitbis = "15:00:00";
    r.ZeitBandAuto = false;
    // Slots 1 and 2 overlap from 07:00 to 09:00 on the same bands. What separates them is the
    // class that points to them: the CW rows name slot 2 (07:00 to 10:00), the SSB rows slot 1
    // (06:00 to 09:00).
    k.zeitSlot(1, "30.08.2025", "06:00:00", "09:00:00", {"80 m", "10 m"});
    k.zeitSlot(2, "30.08.2025", "07:00:00", "10:00:00", {"80 m", "10 m"});
    k.zeitSlot(3, "30.08.2025", "12:00:00", "14:00:00", {"2 m"});
    k.zeitSlot(4, "30.08.2025", "14:00:00", "15:00:00", {"70 cm"});

    // The third argument matches the number of the time slot with the bands of the class, and the
    // row number matches a case in the switch below. Renumbering a slot or inserting a row
    // therefore means changing the other place too. Row 4 names slot 4 (70 cm, 14:00 to 15:00) and
    // is set up by case 4.
    k.kategorie(1, "A=80 m/10 m CW", 2, "Klasse A");
    k.kategorie(2, "B=80 m/10 m SSB", 1, "Klasse B");
    k.kategorie(3, "C=2 m CW, SSB, FM", 3, "Klasse C");
    k.kategorie(4, "D=70 cm CW, SSB, FM", 4, "Klasse D");
    k.kategorie(5, "A-SWL=80 m/10 m CW", 2, "Klasse A-SWL");
    k.kategorie(6, "B-SWL=80 m/10 m SSB", 1, "Klasse B-SWL");
    k.kategorie(7, "C-SWL=2 m CW, SSB, FM", 3, "Klasse C");
    k.kategorie(8, "D-SWL=70 cm CW, SSB, FM", 4, "Klasse D");

    // Exchange: serial number and DOK.
    austausch(k, eRSTLfdNr, eRSTDOK);
    r.RST2caption = "Nr";
    r.RST3caption = "DOK";
    r.sDrittRSTs = k.eigenerDOKoderNM();

    // Default for the transmitting classes; swl() in the switch below replaces it, so it must be
    // set before that.
    r.Callbegrenzung = CallBandNurMeldung;

    r.MultiSet.set({eMultiDOK});
    r.MultiPro = 0;
    // Fills entries 1 to 52. doksSetzen counts upwards without comparing with the size of the
    // list, so whatever is added here must still fit TDOKArray.
    doksSetzen(r.DOKPunkteArray,
               {"Z01",   "Z08",   "Z35",    "Z47",   "Z78",   "Z84",   "Z85",  "AWG",   "CW",    "DMC",  "DN",
                "DRF",   "DRK",   "DSA",    "DSW",   "DVH",   "DVS",   "DVW",  "FIH",   "FUBZ",  "GDM",  "IPA",
                "JR",    "JSZ19", "JUH",    "KIDS",  "LMM",   "MF",    "NOTH", "QRP",   "RTC",   "SAX",  "SWL",
                "VO",    "VFDB",  "VFDB70", "VFDBHQ", "WFFDL", "YL",   "YLH",  "YLS",   "YLW",   "MORSE", "75H19",
                "60H34", "50H41", "800KM",  "2025S", "2025W", "2025C", "2025B", "OC70"});
    distrikteSetzen(r.DistriktPunkteArray, {u'H', u'S', u'W'});
    // Copies both points lists as they stand now, so it must follow the two fills above; a DOK
    // added to the points list later would not reach the multiplier list.
    punktelistenAlsMultilisten(r);
    distriktDrucksatz(r);

    k.cabrilloEinzelbetrieb();

    k.kopf.NutzeZus = 255;

    // Short wave classes cover two bands, hence the fixed "ALL". k.modi() has to run before the
    // Cabrillo mode is taken, because that is read back from ModeArray[1]: kw("CW") gives 80 m and
    // 10 m, ALL and CW.
    const auto kw = [&r, &k](const char* mode) {
        k.baender({"80 m", "10 m"});
        k.modi({mode});
        r.CabrilloBand = "ALL";
        r.CabrilloMode = distriktFlatErsterModus(r);
    };
    // One band with three modes: the Cabrillo band is derived from the band set just before, while
    // the mode is the fixed MIXED, as the first mode alone would name only SSB.
    const auto ukw = [&r, &k](const char* band) {
        k.baender({band});
        k.modi({"SSB", "CW", "FM"});
        r.CabrilloBand = k.cabrilloBandErsterBand();
        r.CabrilloMode = "MIXED";
    };
    // A listener log has no duplicate check at all.
    const auto swl = [&r] {
        r.SWLMode = true;
        r.Callbegrenzung = CallBegrenzungKeine;
    };
    // Cases 5 to 8 repeat 1 to 4 and then add swl(): class 7 gets 2 m with SSB, CW and FM like
    // class 3, plus the listener settings. Any other value leaves bands, modes and the Cabrillo
    // fields as they were before the switch.
    switch (k.kategorieZweig()) {
    case 1: kw("CW"); break;
    case 2: kw("SSB"); break;
    case 3: ukw("2 m"); break;
    case 4: ukw("70 cm"); break;
    case 5: kw("CW"); swl(); break;
    case 6: kw("SSB"); swl(); break;
    case 7: ukw("2 m"); swl(); break;
    case 8: ukw("70 cm"); swl(); break;
    default: break;
    }
}

// --- Thüringen-Contest ('T') -------------------------------------------------------

void ContestBlockThueringen(TContestBlockKontext& k)
{
    using namespace distrikt;
    TContestRec& r = k.r;
    distriktGrundwerte(k);

    r.Druckcaption = "Thüringen-Contest";
    r.CabrilloName = r.Druckcaption;
    r.cMultiName = "DOK";

    r.DatumVon = "20.09.2025";
    r.Datumbis = "21.09.2025";
    r.zeitvon = "06:00:00";
    r.zeitbis = "15:00:00";
    r.ZeitBandAuto = false;
    // CW and SSB follow each other on 80 m, so each has a slot of its own (row 1 and row 2). On 2
    // m and 70 cm the FM classes share the slot of the CW/SSB classes.
    k.zeitSlot(1, "20.09.2025", "06:00:00", "07:00:00", {"80 m"});
    k.zeitSlot(2, "20.09.2025", "07:00:00", "08:00:00", {"80 m"});
    k.zeitSlot(3, "20.09.2025", "12:30:00", "14:00:00", {"2 m"});
    k.zeitSlot(4, "20.09.2025", "14:00:00", "15:00:00", {"70 cm"});
    k.zeitSlot(5, "20.09.2025", "14:00:00", "15:00:00", {"23 cm", "13 cm", "9 cm", "6 cm", "3 cm", "1.2cm"});
    // Slot numbers need not follow the clock: slot 6 begins an hour after slot 7. FT4 (row 9)
    // names slot 6, 09:00 to 10:00, and RTTY (row 8) names slot 7, 08:00 to 09:00, so swapping the
    // numbers would swap the two classes' times.
    k.zeitSlot(6, "21.09.2025", "09:00:00", "10:00:00", {"2 m"});
    k.zeitSlot(7, "21.09.2025", "08:00:00", "09:00:00", {"2 m"});

    k.kategorie(1, "A: 3,5 MHz CW", 1, "Klasse A");
    k.kategorie(2, "B: 3,5 MHz SSB", 2, "Klasse B");
    k.kategorie(3, "C: 144 MHz CW, SSB", 3, "Klasse C");
    k.kategorie(4, "D: 144 MHz FM", 3, "Klasse D");
    k.kategorie(5, "E: 432 MHz CW, SSB", 4, "Klasse E");
    k.kategorie(6, "F: 432 MHz FM", 4, "Klasse F");
    k.kategorie(7, "G: ab 1,2 GHz", 5, "Klasse G");
    k.kategorie(8, "H: 144 MHz RTTY", 7, "Klasse H");
    k.kategorie(9, "I: 144 MHz FT4", 6, "Klasse I");
    k.kategorie(10, "A-SWL: 3,5 MHz CW", 1, "Klasse A-SWL");
    k.kategorie(11, "B-SWL: 3,5 MHz SSB", 2, "Klasse B-SWL");
    k.kategorie(12, "C-SWL: 144 MHz CW, SSB", 3, "Klasse C-SWL");
    k.kategorie(13, "D-SWL: 144 MHz FM", 3, "Klasse D-SWL");
    k.kategorie(14, "E-SWL: 432 MHz CW, SSB", 4, "Klasse E-SWL");
    k.kategorie(15, "F-SWL: 432 MHz FM", 4, "Klasse F-SWL");

    // Applies to all classes at first. The FT4 case takes the second exchange part out again, so
    // this call must stay ahead of the switch.
    dokAustausch(k);
    r.Callbegrenzung = CallNichtDoppeltNurMeldung;

    r.MultiSet.set({eMultiDOK});
    r.MultiPro = 1;
    doksSetzen(r.DOKPunkteArray, {"Z83", "Z88", "Z90", "Z91", "THR", "DVX", "VO", "YLX"});
    distrikteSetzen(r.DistriktPunkteArray, {u'X'});
    punktelistenAlsMultilisten(r);
    distriktDrucksatz(r);

    k.cabrilloEinzelbetrieb();

    k.kopf.NutzeZus = 255;

    // One band; the Cabrillo mode is the first mode, or MIXED for CW and SSB.
    const auto klasse = [&r, &k](const char* band, std::initializer_list<const char*> modi, bool gemischt) {
        k.baender({band});
        k.modi(modi);
        r.CabrilloBand = k.cabrilloBandErsterBand();
        // The flag is given by the caller and not derived from the number of modes. Class C passes
        // true and gets MIXED; class D passes false and gets its first mode, FM.
        r.CabrilloMode = gemischt ? QStringLiteral("MIXED") : distriktFlatErsterModus(r);
    };
    // Kept in a variable because it is needed twice: for the switch and for the listener test
    // after it.
    const int zweig = k.kategorieZweig();
    switch (zweig) {
    case 1:
    case 10: klasse("80 m", {"CW"}, false); break;
    case 2:
    case 11: klasse("80 m", {"SSB"}, false); break;
    case 3:
    case 12: klasse("2 m", {"SSB", "CW"}, true); break;
    case 4:
    case 13: klasse("2 m", {"FM"}, false); break;
    case 5:
    case 14: klasse("70 cm", {"SSB", "CW"}, true); break;
    case 6:
    case 15: klasse("70 cm", {"FM"}, false); break;
    case 7:
        // Written out because klasse takes a single band. Six bands give the Cabrillo band ALL,
        // and the call limit set above is replaced for this class alone.
        k.baender({"23 cm", "13 cm", "9 cm", "6 cm", "3 cm", "1.2cm"});
        k.modi({"SSB", "CW", "FM"});
        r.CabrilloBand = "ALL";
        r.CabrilloMode = "MIXED";
        r.Callbegrenzung = CallBandNurMeldung;
        break;
    case 8: klasse("2 m", {"DIGITAL"}, false); break;
    case 9:
        // FT4: the report alone is exchanged and nothing counts as multiplier.
        klasse("2 m", {"DIGITAL"}, false);
        // Takes back what was set for all classes above: the DOK multiplier with its caption, and
        // the second exchange part on both the received and the sent side. The DOK and district
        // lists stay filled, but the multiplier set no longer contains eMultiDOK.
        r.MultiSet.clear();
        r.cMultiName.clear();
        r.ZweitRSTr = eRSTKeins;
        r.ZweitRSTs = eRSTKeins;
        r.RST2caption.clear();
        r.sZweitRSTs.clear();
        r.Digimode = "FT4";
        break;
    default: break;
    }
    // Rows 10 to 15 are exactly the listener classes; the range must move along if rows are added.
    // Unlike in the H, S, W block, the call limit stays in force for listeners.
    if (zweig >= 10 && zweig <= 15)
        r.SWLMode = true;
}

// --- Aktivitäts-Tage (Ruhrgebietscontest, 'L') ----------------------------------------

void ContestBlockRuhrgebiet(TContestBlockKontext& k)
{
    using namespace distrikt;
    TContestRec& r = k.r;
    distriktGrundwerte(k);

    r.Druckcaption = "Aktivitäts-Tage (Ruhrgebietscontest)";
    r.CabrilloName = r.Druckcaption;
    r.cMultiName = "DOK";

    r.DatumVon = "27.09.2024";
    r.Datumbis = "29.09.2024";
    r.zeitvon = "07:00:00";
    r.zeitbis = "11:00:00";
    r.ZeitBandAuto = false;
    // One slot per evening, so classes that differ only in mode share it: rows 1 to 3 name slot 1,
    // rows 4 to 6 slot 2 and rows 7 to 9 slot 3 with both of its bands.
    k.zeitSlot(1, "27.09.2024", "17:00:00", "20:00:00", {"80 m"});
    k.zeitSlot(2, "28.09.2024", "17:00:00", "20:00:00", {"10 m"});
    k.zeitSlot(3, "29.09.2024", "17:00:00", "20:00:00", {"2 m", "70 cm"});

    k.kategorie(1, "A: 80m CW", 1, "A");
    k.kategorie(2, "B: 80m SSB", 1, "B");
    k.kategorie(3, "C: 80m SSB,CW", 1, "C");
    k.kategorie(4, "D: 10m CW", 2, "D");
    k.kategorie(5, "E: 10m SSB", 2, "E");
    k.kategorie(6, "F: 10m SSB,CW", 2, "F");
    k.kategorie(7, "G: 2m SSB,CW", 3, "G");
    k.kategorie(8, "H: 70cm SSB,CW", 3, "H");
    k.kategorie(9, "I: 2m,70cm SSB,CW", 3, "I");

    // The log window shows its own label for the DOK field.
    dokAustausch(k, false);
    r.Callbegrenzung = CallBandModeNurMeldung;

    r.MultiSet.set({eMultiDOK});
    r.MultiPro = 3;
    doksSetzen(r.DOKPunkteArray, {"Z40", "Z45", "Z59", "Z63", "Z81", "DRG", "YLL", "DVL", "VO", "75DRG"});
    distrikteSetzen(r.DistriktPunkteArray, {u'L'});
    punktelistenAlsMultilisten(r);
    distriktDrucksatz(r);

    k.cabrilloEinzelbetrieb();
    r.CabrilloMode = "MIXED";
    r.CabrilloBand = "ALL";

    k.kopf.NutzeZus = 255;

    // A single-mode class names its mode; a mixed class stays MIXED.
    const auto klasse = [&r, &k](const char* band, std::initializer_list<const char*> modi) {
        k.baender({band});
        k.modi(modi);
        r.CabrilloBand = k.cabrilloBandErsterBand();
        if (modi.size() == 1)
            r.CabrilloMode = distriktFlatErsterModus(r);
    };
    switch (k.kategorieZweig()) {
    case 1: klasse("80 m", {"CW"}); break;
    case 2: klasse("80 m", {"SSB"}); break;
    case 3: klasse("80 m", {"SSB", "CW"}); break;
    case 4: klasse("10 m", {"CW"}); break;
    case 5: klasse("10 m", {"SSB"}); break;
    case 6: klasse("10 m", {"SSB", "CW"}); break;
    case 7: klasse("2 m", {"SSB", "CW"}); break;
    case 8: klasse("70 cm", {"SSB", "CW"}); break;
    case 9:
        // Does not go through klasse, which would replace the Cabrillo band ALL by the first band,
        // 2 m.
        k.baender({"2 m", "70 cm"});
        k.modi({"SSB", "CW"});
        break;
    default: break;
    }
}

// --- Nordrhein-Aktivität ('a') ---------------------------------------------------------

void ContestBlockNordrhein(TContestBlockKontext& k)
{
    using namespace distrikt;
    TContestRec& r = k.r;
    distriktGrundwerte(k);

    // The year is part of the fixed text here, so it has to be changed together with the dates
    // below.
    r.Druckcaption = "Nordrhein-Aktivität 2025";
    r.CabrilloName = "Nordrhein-Contest";
    r.cMultiName = "DOK";

    r.DatumVon = "11.01.2025";
    r.Datumbis = "11.01.2025";
    r.zeitvon = "08:00";
    r.zeitbis = "13:00";
    r.ZeitBandAuto = false;

    // Slot 0 in all rows: this block defines no time slots, and only the overall period above
    // limits the contest.
    k.kategorie(1, "Klasse A:80m  CW", 0, "Klasse A");
    k.kategorie(2, "Klasse B:80m  SSB", 0, "Klasse B");
    k.kategorie(3, "Klasse C:40m  CW", 0, "Klasse C");
    k.kategorie(4, "Klasse D:40m  SSB", 0, "Klasse D");
    k.kategorie(5, "Klasse E:2m   SSB/CW", 0, "Klasse E");
    k.kategorie(6, "Klasse F:70cm SSB/CW", 0, "Klasse F");
    k.kategorie(7, "Klasse G:23cm SSB/CW", 0, "Klasse G");
    k.kategorie(8, "Klasse H:10m SSB/CW", 0, "Klasse H");

    dokAustausch(k);
    r.Callbegrenzung = CallBandNurMeldung;

    r.MultiSet.set({eMultiDOK});
    r.MultiPro = 0;
    // Only the multiplier lists are filled, not the points lists. Calling
    // punktelistenAlsMultilisten here, as the blocks above do, would overwrite these entries with
    // the points lists.
    doksSetzen(r.DOKMultiErlaubtArray,
               {"BY", "DIG", "DVR", "XRAY", "XX", "YL", "YLR", "CM86", "RDP", "VO", "ARDFR"});
    distrikteSetzen(r.DistriktMultiErlaubtArray, {u'R'});
    // The six entries of distriktDrucksatz plus the two band lists, on paper and electronic.
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenuePapierBandliste, eDruckMenueCabrillo,
                   eDruckMenueEBandliste});

    k.cabrilloEinzelbetrieb();

    // The Cabrillo mode is passed as text, so it does not depend on ModeArray; the band is still
    // read back and needs k.baender() first.
    const auto klasse = [&r, &k](const char* band, std::initializer_list<const char*> modi, const char* cabMode) {
        k.baender({band});
        k.modi(modi);
        r.CabrilloMode = cabMode;
        r.CabrilloBand = k.cabrilloBandErsterBand();
    };
    // No chosen class: no band and no mode.
    switch (k.kategorieZweig(false)) {
    case 1: klasse("80 m", {"CW"}, "CW"); break;
    case 2: klasse("80 m", {"SSB"}, "SSB"); break;
    case 3: klasse("40 m", {"CW"}, "CW"); break;
    case 4: klasse("40 m", {"SSB"}, "SSB"); break;
    case 5: klasse("2 m", {"SSB", "CW"}, "MIXED"); break;
    case 6: klasse("70 cm", {"SSB", "CW"}, "MIXED"); break;
    case 7: klasse("23 cm", {"SSB", "CW"}, "MIXED"); break;
    case 8: klasse("10 m", {"SSB", "CW"}, "MIXED"); break;
    default: break;
    }
}

// --- Herbst-Contest Köln-Aachen ('K') ---------------------------------------------------

void ContestBlockKoelnAachen(TContestBlockKontext& k)
{
    using namespace distrikt;
    TContestRec& r = k.r;
    distriktGrundwerte(k);

    // The text holds an umlaut in UTF-8 and is joined with the year from the context; the Cabrillo
    // name below spells the umlaut out and stays plain ASCII.
    r.Druckcaption = QString::fromUtf8("Herbst-Contest Köln-Aachen ") + k.jahr();
    r.CabrilloName = "HERBSTCONTEST KOELN-AACHEN";
    r.cMultiName = "DOK";

    r.DatumVon = "16.11.2024";
    r.Datumbis = "17.11.2024";
    r.zeitvon = "08:30:00";
    r.zeitbis = "20:30:00";
    r.ZeitBandAuto = false;
    // Each band has two slots in a row, the first for the phone class and the second for CW.
    k.zeitSlot(1, "16.11.2024", "15:30:00", "17:00:00", {"2 m"});
    k.zeitSlot(2, "16.11.2024", "17:00:00", "18:00:00", {"2 m"});
    k.zeitSlot(3, "16.11.2024", "18:00:00", "19:30:00", {"70 cm"});
    k.zeitSlot(4, "16.11.2024", "19:30:00", "20:30:00", {"70 cm"});
    k.zeitSlot(5, "17.11.2024", "08:30:00", "10:00:00", {"10 m"});
    k.zeitSlot(6, "17.11.2024", "10:00:00", "11:00:00", {"10 m"});
    k.zeitSlot(7, "17.11.2024", "14:00:00", "15:00:00", {"80 m"});
    k.zeitSlot(8, "17.11.2024", "15:00:00", "16:30:00", {"80 m"});

    // Rows follow the class letters while slots follow the clock, so the numbers cross: class E
    // (80 m CW) is row 5 but names slot 8, 15:00 to 16:30 on the second day.
    k.kategorie(1, "A: 80m  SSB", 7, "Klasse A");
    k.kategorie(2, "B: 10m  SSB", 5, "Klasse B");
    k.kategorie(3, "C:  2m (Fonie)SSB/FM", 1, "Klasse C");
    k.kategorie(4, "D: 70cm (Fonie)SSB/FM", 3, "Klasse D");
    k.kategorie(5, "E: 80m  CW", 8, "Klasse E");
    k.kategorie(6, "F: 10m  CW", 6, "Klasse F");
    k.kategorie(7, "G:  2m  CW", 2, "Klasse G");
    k.kategorie(8, "H: 70cm CW", 4, "Klasse H");

    // Exchange: serial number counted per band, and the DOK.
    austausch(k, eRSTLfdNrBand, eRSTDOK);
    r.RST3caption = "DOK";
    // The second sent part is a running number, so no fixed text is kept for it; only the DOK
    // below is the same in each QSO.
    r.sZweitRSTs.clear();
    r.sDrittRSTs = k.eigenerDOKoderNM();

    r.Callbegrenzung = CallBandModeNurMeldung;

    r.MultiSet.set({eMultiDOK});
    r.MultiPro = 0;
    // As in the Nordrhein block, the multiplier lists are filled directly and the points lists are
    // left alone.
    doksSetzen(r.DOKMultiErlaubtArray, {"Z12", "Z32", "Z37", "KA", "DVG", "VO", "YLG", "HHC"});
    distrikteSetzen(r.DistriktMultiErlaubtArray, {u'G'});
    distriktDrucksatz(r);

    k.cabrilloEinzelbetrieb();

    k.kopf.NutzeZus = 255;

    const auto klasse = [&r, &k](const char* band, std::initializer_list<const char*> modi, const char* cabMode) {
        k.baender({band});
        k.modi(modi);
        r.CabrilloMode = cabMode;
        r.CabrilloBand = k.cabrilloBandErsterBand();
    };
    switch (k.kategorieZweig()) {
    case 1: klasse("80 m", {"SSB"}, "SSB"); break;
    case 2: klasse("10 m", {"SSB"}, "SSB"); break;
    case 3: klasse("2 m", {"SSB", "FM"}, "MIXED"); break;
    case 4: klasse("70 cm", {"SSB", "FM"}, "MIXED"); break;
    case 5: klasse("80 m", {"CW"}, "CW"); break;
    case 6: klasse("10 m", {"CW"}, "CW"); break;
    case 7: klasse("2 m", {"CW"}, "CW"); break;
    case 8: klasse("70 cm", {"CW"}, "CW"); break;
    default: break;
    }
}

// One point a QSO; of the QSOs with stations of the own DOK only the one with
// the lowest QSO number scores.
int PunkteKoelnAachen(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO,
                      TdbContest* dbContestTemp)
{
    (void)contestrec;
    // Tested first, so a duplicate gets 0 whatever its DOK is.
    if (dbContestQSO.clistdoppelt())
        return 0;
    // The result depends on other QSOs of the log: with own-DOK stations in QSOs 5, 9 and 12,
    // number 5 gets 1 point and the others 0. If QSO 5 is removed, 9 becomes the lowest and earns
    // the point, so the remaining QSOs need scoring again after such a change.
    if (IstEigenerDOK(dbContestKopf, dbContestQSO))
        return DOKSchonMitAndererNummer(dbContestQSO, dbContestTemp) ? 0 : 1;
    return 1;
}

} // namespace melvok
