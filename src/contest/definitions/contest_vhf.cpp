// Definitions and points of the VHF and UHF contests scored by distance: the
// UKW Sommer Fieldday (14), the IARU contests on 50/70 MHz (17) and on 2 m
// (18), the AGCW VHF/UHF contest ('8') and the UKW Nordsee contest ('g',
// locator squares plus a DOK bonus); and the IARU Region 1 Fieldday ('9'),
// an HF contest of the same organiser family.
#include "contest/definitions/contest_austausch.h"
#include "contest/definitions/contestblocks.h"

#include "contest/definitions/contestpunkte.h"
#include "contest/tables/dbcontest.h"
#include "core/dates/hpdates.h"
#include "core/hooks.h"

namespace melvok {

namespace {

// The printouts of the distance contests: E-Log cover sheet and QSO list,
// ADIF, paper cover sheet, QSO list and band list, E-Log band list, EDI.
void ukwDruckEDI(TContestRec& r)
{
    // Shared by the Sommer Fieldday, 2 m and AGCW blocks. The 50/70 MHz and Nordsee blocks keep
    // lists of their own, the first with the multiplier list added and the second without EDI, so
    // a change here does not reach them.
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenuePapierBandliste, eDruckMenueEBandliste, eDruckMenueEDI});
}

// Serial number as second and the own 6-character locator as third part.
void ukwSerieUndLocator(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    r.ZweitRSTr = eRSTLfdNr;
    r.ZweitRSTs = eRSTLfdNr;
    locatorAustausch(k, 3);
}

// The numbers are category numbers of ContestBlockIARU5070: 4 to 6 are the digital ones on 50 MHz,
// 9 and 10 those on 70 MHz. PunkteIARU5070 relies on them for its fixed score, so renumbering the
// categories there means changing this line too, or the 50 points go to the wrong entrants.
bool ukwIstMGMKategorie(int art) { return art == 4 || art == 5 || art == 6 || art == 9 || art == 10; }

} // namespace

// --- UKW Sommer Fieldday (14) ------------------------------------------------

void ContestBlockUKWSommerFieldday(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    r.Druckcaption = QStringLiteral("UKW Sommer Fieldday ") + k.jahr();
    r.Hilfeindex = 500010401;

    r.DatumVon = "03.08.2024";
    r.Datumbis = "04.08.2024";
    r.ZeitBandAuto = false;

    k.kategorienLeeren();
    k.kategorie(1, "UKW Sommer: Single OP, /p, max. 15W", 0, "UKW");

    k.baender({"2 m", "70 cm", "23 cm", "13 cm", "9 cm", "6 cm"});
    k.modi({"SSB", "CW", "FM"});

    ukwSerieUndLocator(k);

    r.Callbegrenzung = CallBandNurMeldung;
    // No multiplier kinds are set, so the result rests on the QSO points alone.
    r.MultiSet.clear();
    r.MultiPro = 0;
    ukwDruckEDI(r);
}

// --- IARU-Contest 50/70 MHz (17) -----------------------------------------------

void ContestBlockIARU5070(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    r.Druckcaption = QStringLiteral("IARU-Contest ") + k.jahr();
    r.Hilfeindex = 500010401;
    r.cMultiName.clear();

    r.DatumVon = "19.07.2025";
    r.zeitvon = "14:00:00";
    r.Datumbis = "20.07.2025";
    r.zeitbis = "14:00:00";
    r.ZeitBandAuto = false;

    k.kategorienLeeren();
    k.kategorie(1, "50MHz SO CW/SSB", 0, "SO_CWSSB");
    k.kategorie(2, "50MHz MO CW/SSB", 0, "MO_CWSSB");
    k.kategorie(3, "50MHz 6H CW/SSB", 0, "6H_CWSSB");
    k.kategorie(4, "50MHz SO-MGM", 0, "SO_MGM");
    k.kategorie(5, "50MHz MO-MGM", 0, "MO_MGM");
    k.kategorie(6, "50MHz 6H-MGM", 0, "6H_MGM");
    k.kategorie(7, "70MHz SO CW/SSB", 0, "SO_CWSSB");
    k.kategorie(8, "70MHz MO CW/SSB", 0, "MO_CWSSB");
    k.kategorie(9, "70MHz SO-MGM", 0, "SO_MGM");
    k.kategorie(10, "70MHz MO-MGM", 0, "MO_MGM");

    ukwSerieUndLocator(k);
    // Set after the common exchange and before the category switch, because mgm() clears it again
    // when the second part becomes a locator square instead of a serial number.
    r.RST2caption = "lfd.Nr";

    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.clear();
    // The default for the CW/SSB categories. It is the list of ukwDruckEDI plus the paper
    // multiplier list; the digital categories call set() once more further down and end with ADIF
    // only.
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenuePapierBandliste, eDruckMenuePapierMultiListe,
                   eDruckMenueEBandliste, eDruckMenueEDI});
    r.SchalterAuswertungSichtbar = false;

    // These three values are the same in all ten categories. Contest name, operator class, time
    // and band depend on the category and are filled in below.
    r.CabrilloPower = "LOW";
    r.CabrilloAssi = "NON-ASSISTED";
    r.CabrilloMode = "MIXED";

    k.kopf.NutzeZus = 255;

    // The digital categories exchange only the 4-character locator square
    // and are sent in by ADIF alone.
    const auto mgm = [&r, &k] {
        // Has to run after kategorie(), as the switch does: both call modi(), and MGM must be the
        // one set last. It also undoes the serial number and locator that ukwSerieUndLocator put
        // into parts two and three.
        r.ZweitRSTr = eRSTLoc4;
        r.ZweitRSTs = eRSTLoc4;
        // Only the square is sent, so an own locator JO43AB goes out as JO43. A locator shorter
        // than four characters is passed on as it is, an empty one stays empty.
        r.sZweitRSTs = k.eigLoc.left(4);
        r.RST2caption.clear();
        // The locator has moved up to the second part, so the third part is switched off and its
        // sent text emptied; otherwise the full locator would still stand behind the square.
        r.DrittRSTr = eRSTKeins;
        r.DrittRSTs = eRSTKeins;
        r.sDrittRSTs.clear();
        r.Drucken.set({eDruckMenueADIF});
        k.modi({"MGM"});
    };
    const auto kategorie = [&r, &k](const char* bandName, const char* cabName, const char* op) {
        // Each category covers exactly one band, and the Cabrillo band further down is taken from
        // this list.
        k.baender({bandName});
        k.modi({"CW", "SSB"});
        r.CabrilloName = cabName;
        r.CabrilloOperator = op;
    };
    const char* const sechs = "IARU-Region-1 50 MHz";
    const char* const vier = "IARU-Region-1 70 MHz";

    // The case numbers must follow the kategorie() calls above. Category 5, for example, takes 6 m
    // and MULTI-OP from kategorie() and then has its modes, exchange and printouts replaced by
    // mgm().
    switch (k.kategorieZweig()) {
    case 1: kategorie("6 m", sechs, "SINGLE-OP"); break;
    case 2: kategorie("6 m", sechs, "MULTI-OP"); break;
    // The six-hour categories, 3 and 6, differ from the normal single operator entry by
    // CabrilloTime. No other branch writes that field.
    case 3: kategorie("6 m", sechs, "SINGLE-OP"); r.CabrilloTime = "6-HOURS"; break;
    case 4: kategorie("6 m", sechs, "SINGLE-OP"); mgm(); break;
    case 5: kategorie("6 m", sechs, "MULTI-OP"); mgm(); break;
    case 6: kategorie("6 m", sechs, "SINGLE-OP"); r.CabrilloTime = "6-HOURS"; mgm(); break;
    case 7: kategorie("4 m", vier, "SINGLE-OP"); break;
    case 8: kategorie("4 m", vier, "MULTI-OP"); break;
    case 9: kategorie("4 m", vier, "SINGLE-OP"); mgm(); break;
    case 10: kategorie("4 m", vier, "MULTI-OP"); mgm(); break;
    default: break;
    }

    // Must stay behind the switch, since the bands are chosen there. If no case matched, this
    // block has set no band at all.
    r.CabrilloBand = k.cabrilloBandErsterBand();
}

// --- IARU-Contest 2 m (18) -------------------------------------------------------

void ContestBlockIARU2m(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    r.Druckcaption = QStringLiteral("IARU-Contest ") + k.jahr();
    r.Hilfeindex = 500010401;
    r.cMultiName.clear();
    r.cmulti2name.clear();
    r.cmulti3name.clear();

    r.DatumVon = "07.09.2025";
    r.zeitvon = "14:00";
    r.Datumbis = "08.09.2025";
    r.zeitbis = "14:00";
    r.ZeitBandAuto = false;

    k.kategorienLeeren();
    k.kategorie(1, "Single Operator", 0, "SO");
    k.kategorie(2, "Multi Operator", 0, "MO");
    k.kategorie(3, "Trainee (Auszubildende)", 0, "Trainee");
    k.kategorie(4, "Checklog", 0, "Checklog");

    k.baender({"2 m"});
    k.modi({"SSB", "CW", "FM"});

    ukwSerieUndLocator(k);

    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.clear();
    ukwDruckEDI(r);
}

// --- AGCW - VHF/UHF-Contest ('8') --------------------------------------------------

void ContestBlockAGCWUKW(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    r.Druckcaption = "AGCW - VHF/UHF-Contest 2025";
    r.Hilfeindex = 500010401;
    r.cMultiName.clear();
    r.cmulti2name.clear();
    r.cmulti3name.clear();

    r.DatumVon = "14.06.2025";
    r.zeitvon = "14:00";
    r.Datumbis = "14.06.2025";
    r.zeitbis = "18:00";
    r.ZeitBandAuto = false;

    // The file name of a category: the contest, this month, the own call as
    // file names carry it, and the band.
    const QString monat = oDates ? oDates->TodayString(QStringLiteral("yyyymm")) : QString();
    // In June 2025 this gives VHFUHF202506- followed by the own call, and the band is added below.
    // Without the date service the month is simply left out and the name starts with VHFUHF-.
    const QString datei = QStringLiteral("VHFUHF") + monat + QLatin1Char('-') + setupsView().globCallDatei();
    const QString vhf = datei + QStringLiteral("_VHF");
    const QString uhf = datei + QStringLiteral("_UHF");
    k.kategorienLeeren();
    // Each power class takes two neighbouring numbers, the odd one for 2 m and the even one for 70
    // cm; the switch below depends on that pairing. The classes share a file name per band, so
    // categories 1, 3 and 5 all use the VHF one.
    k.kategorie(1, "A: bis 5 Watt Output VHF 2m", 0, vhf);
    k.kategorie(2, "A: bis 5 Watt Output UHF 70cm", 0, uhf);
    k.kategorie(3, "B: 5-50W Output VHF 2m", 0, vhf);
    k.kategorie(4, "B: 5-50W Output UHF 70cm", 0, uhf);
    k.kategorie(5, "C: mehr als 50W Output VHF 2m", 0, vhf);
    k.kategorie(6, "C: mehr als 50W Output UHF 70cm", 0, uhf);

    k.modi({"CW"});

    // Serial number, the class letter as free text, the 6-character locator.
    austausch(k, eRSTLfdNr, eRSTFrei);
    // Part four here, because the serial number and the class letter already take parts two and
    // three. The contests without a class letter pass 3 through ukwSerieUndLocator.
    locatorAustausch(k, 4);

    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.clear();
    r.MultiPro = 0;

    const auto klasse = [&r, &k](const char* buchstabe, const char* bandName) {
        // The letter sent to the partner follows from the chosen category and need not be typed
        // in: category 4 sends B and allows 70 cm only. With no matching category neither the
        // letter nor the bands are set here.
        r.sDrittRSTs = buchstabe;
        k.baender({bandName});
    };
    switch (k.kategorieZweig()) {
    case 1: klasse("A", "2 m"); break;
    case 2: klasse("A", "70 cm"); break;
    case 3: klasse("B", "2 m"); break;
    case 4: klasse("B", "70 cm"); break;
    case 5: klasse("C", "2 m"); break;
    case 6: klasse("C", "70 cm"); break;
    default: break;
    }

    ukwDruckEDI(r);
}

// --- IARU-Region-1-Fieldday ('9') ----------------------------------------------------

void ContestBlockIARUFieldday(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    r.Druckcaption = QStringLiteral("IARU-Region-1-Fieldday ") + k.jahr();
    r.CabrilloName = "IARU-FD-R1-DARC";
    r.Hilfeindex = 500010401;
    r.cMultiName = "DXCC";
    r.cmulti2name.clear();
    r.cmulti3name.clear();

    r.DatumVon = "06.09.2025";
    r.zeitvon = "13:00";
    r.Datumbis = "07.09.2025";
    r.zeitbis = "12:59";
    r.ZeitBandAuto = false;

    k.kategorienLeeren();
    k.kategorie(1, "Portable, single op, QRP, assisted", 0, "Portable-single operator-QRP-assisted");
    k.kategorie(2, "Portable, single op, low power, non-assisted", 0,
                "Portable-single operator-low power-non-assisted");
    k.kategorie(3, "Portable, multi op, low power, non-assisted", 0, "Portable-multi operator-low power-non-assisted");
    k.kategorie(4, "Portable, multi op, low power, assisted", 0, "Portable-multi operator-low power-assisted");
    k.kategorie(5, "Portable, multi op, QRP, assisted", 0, "Portable-multi operator-QRP-assisted");
    k.kategorie(6, "Portable, multi op, high power, assisted", 0, "Portable-multi operator-high power-assisted");
    // Uses the constant because PunkteIARUFieldday compares the entrant's category with the same
    // one to refuse points between fixed stations. Its value must stay clear of 1 to 6, which are
    // case labels in the switch below.
    k.kategorie(kFielddayKategorieFest, "Fixed", 0, "Fixed");

    k.baender({"160 m", "80 m", "40 m", "20 m", "15 m", "10 m"});
    k.modi({"CW", "SSB"});

    r.ZweitRSTr = eRSTLfdNr;
    r.ZweitRSTs = eRSTLfdNr;

    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.set({eMultiDXCC, eMultiDXCCDL, eMultiWAE});
    r.MultiPro = 0;
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenuePapierBandliste, eDruckMenueCabrillo,
                   eDruckMenueEBandliste});

    // Fills the Cabrillo header from the chosen category. The flag goes with MULTI-OP: only then
    // is the hint set that the operators and the transmitter class still have to be entered by
    // hand. Single operator entries leave the hint untouched.
    const auto cabrillo = [&r](const char* assi, const char* power, const char* op, bool mehrere) {
        r.CabrilloAssi = assi;
        r.CabrilloPower = power;
        r.CabrilloOperator = op;
        if (mehrere)
            r.CabrilloHinweis = QStringLiteral("Operator eintragen\r\n"
                                               "CATEGORY-TRANSMITTER festlegen, falls nicht ONE  >>  (ONE,TWO,UNLIMITED)");
    };
    // No category chosen yet: no Cabrillo category either.
    switch (k.kategorieZweig(false)) {
    case 1: cabrillo("ASSISTED", "QRP", "SINGLE-OP", false); break;
    case 2: cabrillo("NON-ASSISTED", "LOW", "SINGLE-OP", false); break;
    case 3: cabrillo("NON-ASSISTED", "LOW", "MULTI-OP", true); break;
    case 4: cabrillo("ASSISTED", "LOW", "MULTI-OP", true); break;
    case 5: cabrillo("ASSISTED", "QRP", "MULTI-OP", true); break;
    case 6: cabrillo("ASSISTED", "HIGH", "MULTI-OP", true); break;
    // The category text says just Fixed and names no power, operator or assistance class, so the
    // values for the Cabrillo header are settled here.
    case kFielddayKategorieFest: cabrillo("NON-ASSISTED", "HIGH", "SINGLE-OP", false); break;
    default: break;
    }
}

// --- UKW Nordsee-Contest ('g') ----------------------------------------------------------

void ContestBlockUKWNordsee(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    r.Druckcaption = QStringLiteral("UKW Nordsee-Contest ") + k.jahr();
    r.Hilfeindex = 500010401;
    r.cMultiName = "Loc";
    r.cmulti2name = "DOK";

    r.DatumVon = "15.11.2008";
    r.zeitvon = "08:30";
    r.Datumbis = "16.11.2008";
    r.zeitbis = "17:00";
    r.ZeitBandAuto = true;
    // The slots hold the real operating windows, one band each. The times above only bound them
    // across both days: 08:30 is the start of the second slot, 17:00 the end of the first.
    k.zeitSlot(1, "15.11.2008", "14:00:00", "17:00:00", {"2 m"});
    k.zeitSlot(2, "16.11.2008", "08:30:00", "10:30:00", {"70 cm"});
    k.zeitSlot(3, "16.11.2008", "11:00:00", "12:00:00", {"23 cm"});

    k.kategorienLeeren();
    k.kategorie(1, "Sektion A - Stationen aus dem DARC-Distrikt I", 0, "Sektion A");
    k.kategorie(2, QString::fromUtf8("Sektion B - Stationen außerhalb DARC-Distrikt I"), 0, "Sektion B");

    k.baender({"2 m", "70 cm", "23 cm"});
    k.modi({"CW", "SSB"});

    // Serial number, 4-character locator square, DOK.
    austausch(k, eRSTLfdNr, eRSTLoc4);
    r.RST3caption = "LOC";
    // Square only, in step with the eRSTLoc4 type of this part: JO43AB is sent as JO43.
    r.sDrittRSTs = k.eigLoc.left(4);
    r.ViertRSTr = eRSTDOK;
    r.ViertRSTs = eRSTDOK;
    r.RST4caption = "DOK";
    // The own DOK comes from the log header, so it must be entered there before the block runs for
    // the exchange to be complete.
    r.sViertRSTs = k.kopf.DOK.str();

    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiSet.set({eMultiDOK, eMultiLoc4});
    r.MultiPro = 0;

    // District I and the listed special DOKs earn the bonus and count as
    // multipliers.
    r.DistriktMultiErlaubtArray[1] = u'I';
    // Comes after the district is entered, so that the points and the multipliers work from the
    // same districts.
    r.DistriktPunkteArray = r.DistriktMultiErlaubtArray;
    const char* const bonus[] = {"Z02",   "Z31",   "Z36",  "Z43",        "Z53",   "Z65",    "40I23",
                                 "DVI",   "IPAHB", "DOK",  "33I28",      "DKTOS", "OL900",  "60I15",
                                 "60VEGESACK", "75I04", "QCWA08", "30I37", "60I08", "50I19", "60BHVI05",
                                 "QCWA",  "YLI",   "AWG",  "YL",         "RDP",   "ND",     "JR",
                                 "HFC",   "FZH",   "DSW",  "CW",         "VO"};
    // The entries start at index 1, as in the district list above. The 33 DOKs fill 1 (Z02) to 33
    // (VO), so DOKPunkteArray needs an index 33, and one more for every DOK added.
    int i = 1;
    for (const char* dok : bonus)
        r.DOKPunkteArray[i++] = dok;
    // Has to follow the loop: a special DOK that earns the bonus is to count as a multiplier as
    // well, so both lists carry the same entries.
    r.DOKMultiErlaubtArray = r.DOKPunkteArray;

    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenuePapierBandliste, eDruckMenueEBandliste});
}

// --- Points ----------------------------------------------------------------------------

int PunkteUKWEntfernung(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    // One point per kilometre: a QSO with 312 km scores 312. The distance is taken from the QSO
    // record and not worked out from the locators here.
    return dbContestQSO.clkm();
}

// The kilometres; in the digital categories a QSO inside the own locator
// square scores a fixed 50, since its distance would be next to nothing.
int PunkteIARU5070(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                   TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)regelwerk;
    // The distance is the score unless the digital rule below replaces it. LocQuadratAbstand gives
    // 1 for two locators in the same square, so JO43 working JO43 in category 4 scores 50, while
    // the same QSO in category 1 keeps its kilometres.
    int punkte = dbContestQSO.clkm();
    TContestKopf kopf{};
    dbContestKopf.getRecKopf(kopf);
    // Both squares must be valid locators: a QSO without a locator, or a log
    // whose own locator is not set, is not "in the own square".
    if (ukwIstMGMKategorie(kopf.Teilnahmeart) && LocQuadratAbstand(dbContestQSO.clLOC(), setupsView().eigLoc()) == 1)
        punkte = 50;
    return punkte;
}

// Portable partners score double; a fixed station scores only with portable
// partners.
int PunkteIARUFieldday(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    // Upper and lower case are both listed because the search is case sensitive.
    static const char* const portabel[] = {"/p", "/P", "/m", "/M", "/mm", "/MM", "/am", "/AM"};
    const QString call = dbContestQSO.clCALL();
    bool istPortabel = false;
    for (const char* s : portabel) {
        if (call.contains(QLatin1String(s))) {
            istPortabel = true;
            break;
        }
    }
    // Whatever is not marked EU, an empty continent included, is scored as outside Europe.
    const bool europa = dbContestQSO.clCont() == QLatin1String("EU");
    if (istPortabel)
        return europa ? 4 : 6;

    // The header is read only now, since a portable partner brings 4 or 6 points whatever the own
    // category is.
    TContestKopf kopf{};
    dbContestKopf.getRecKopf(kopf);
    // Fixed with fixed brings nothing. A portable entrant goes on to the next line and gets 2
    // points for a fixed partner in Europe, 3 for one elsewhere.
    if (kopf.Teilnahmeart == kFielddayKategorieFest)
        return 0;
    return europa ? 2 : 3;
}

// The square distance plus 10 for a bonus DOK. A partner in the own square who gives DOK Z31
// brings 1 + 10 = 11.
int PunkteUKWNordsee(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    // Checked first, so a QSO with the own DOK gets neither distance points nor the bonus.
    if (IstEigenerDOK(dbContestKopf, dbContestQSO))
        return 0;
    int punkte = 0;
    const QString qsoLoc = dbContestQSO.clLOC();
    const QString eigLoc = setupsView().eigLoc();
    // Both locators need at least a full square. If one is missing the distance part stays 0, but
    // the bonus below can still be earned, which then makes 10.
    if (qsoLoc.size() >= 4 && eigLoc.size() >= 4)
        punkte = LocQuadratAbstand(eigLoc, qsoLoc);
    if (DOKInPunkteListeOhneDistriktForm(contestrec, dbContestQSO.clDOK()))
        punkte += 10;
    return punkte;
}

} // namespace melvok
