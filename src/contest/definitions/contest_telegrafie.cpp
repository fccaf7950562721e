// Definitions of the telegraphy club parties: Deutscher Telegraphie-Contest
// ('A'), DTC-Contest ('D'), Handtastenparty ('q'), Schlackertastenabend (10),
// RTC-Party ('4') and HSC-CW-Contest ('6'). All of them are CW only on 80 and
// 40 m (the HSC on all five classic bands).
#include "contest/definitions/contestblocks.h"

#include "contest/definitions/contest_austausch.h"
#include "contest/definitions/contest_club.h"
#include "contest/definitions/contestpunkte.h"
#include "contest/contestservices.h"
#include "contest/tables/dbcontest.h"

namespace melvok {

using namespace clubcontest;

namespace {

// E-Log cover sheet and QSO list, ADIF, paper cover sheet, QSO list and band
// list, Cabrillo.
void telegrafieDruckMitBandliste(TContestRec& r)
{
    // HSC does not use this helper: its own list lacks the paper band list. A change here reaches
    // the Telegraphie-Contest, the Schlackertastenabend and the RTC-Party.
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenuePapierBandliste, eDruckMenueCabrillo});
}

} // namespace

// --- Deutscher Telegraphie-Contest ('A') -------------------------------------------

void ContestBlockDTC(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    r.Druckcaption = QStringLiteral("Deutscher Telegraphie-Contest ") + k.jahr();
    r.CabrilloName = "DTC";
    r.Hilfeindex = 500010401;

    r.DatumVon = "03.10.2025";
    r.Datumbis = "03.10.2025";
    r.zeitvon = "07:00:00";
    r.zeitbis = "10:00:00";
    r.ZeitBandAuto = false;

    k.kategorienLeeren();
    // The three power classes share one result file name, so it is fetched once; the DTC-Contest
    // below names a separate one for each class.
    const QString datei = clubErgebnisDatei(k, "DTC");
    k.kategorie(1, "1. QRP = bis 5 W Output", 0, datei);
    k.kategorie(2, "2. LP = 5 bis 100 W Output (low Power)", 0, datei);
    k.kategorie(3, "3. HP = mehr als 100 W Output (high Power)", 0, datei);

    // satzA sets the same value again. This earlier line covers the case in which no category
    // branch is taken.
    r.Callbegrenzung = CallBandNurMeldung;
    telegrafieDruckMitBandliste(r);

    // The Cabrillo power is absent from this group because it depends on the category and is set
    // in the switch below.
    r.CabrilloAssi = "NON-ASSISTED";
    r.CabrilloOperator = "SINGLE-OP";
    r.CabrilloMode = "CW";
    r.CabrilloBand = "ALL";

    // Set A: CW on 80 and 40 m, the own district code (LDK) as exchange.
    const auto satzA = [&r, &k] {
        // The lambda holds references to r and k, so it writes straight into the record being
        // built. It is called only inside this block, while both are alive.
        k.modi({"CW"});
        k.baender({"80 m", "40 m"});
        r.ZweitRSTr = eRSTLDK;
        r.ZweitRSTs = eRSTKeins;
        r.sZweitRSTs = k.kopf.LDK.str();
        r.RST2caption = "LDK";
        r.Callbegrenzung = CallBandNurMeldung;
    };
    // Modes, bands and exchange are set only through satzA. A value outside the listed branches
    // leaves them, and the Cabrillo power, as they were.
    switch (k.kategorieZweig()) {
    case 1: r.CabrilloPower = "QRP"; satzA(); break;
    case 2: r.CabrilloPower = "LOW"; satzA(); break;
    case 3: r.CabrilloPower = "HIGH"; satzA(); break;
    case 4: r.SWLMode = true; satzA(); break;
    default: break;
    }
}

// 2 for a QSO with one of the organising clubs' stations, else 1.
int PunkteDTC(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    // The lists DTC and DTCContest are separate. This one earns points per QSO, while the other
    // supplies the call multipliers of the DTC-Contest; mixing up the keys would change both
    // scores.
    return IstClubStation(ClubStationsListe::DTC, dbContestQSO.clCALL()) ? 2 : 1;
}

// --- DTC-Contest ('D') --------------------------------------------------------------

void ContestBlockDTCContest(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    r.Druckcaption = QStringLiteral("DTC-Contest ") + k.jahr();
    r.Hilfeindex = 500010401;

    r.DatumVon = "21.04.2025";
    r.Datumbis = "21.04.2025";
    r.zeitvon = "06:00:00";
    r.zeitbis = "09:00:00";
    r.ZeitBandAuto = false;

    k.kategorienLeeren();
    // The classes run from high to low power, the reverse of ContestBlockDTC, where category 1 is
    // QRP. Code cannot be carried over between the two by category number.
    k.kategorie(1, "Klasse 1: mehr als 25 W Output", 0, "Klasse 1");
    k.kategorie(2, "Klasse 2: 5 - 25 W Output", 0, "Klasse 2");
    k.kategorie(3, "Klasse 3: max. 5 W Output (QRP)", 0, "Klasse 3");
    k.kategorie(4, "Klasse 4: SWLs", 0, "Klasse 4");

    r.Callbegrenzung = CallBandNurMeldung;
    // The organiser's club stations (the operator's list) count as call
    // multipliers, from the list's first entry on.
    ClubStationenEintragen(r.CallMultiErlaubtArray, ClubStationsListe::DTCContest);
    k.kopf.NutzeZus = 255;

    // The flag tells transmitting classes from listeners. A listener sends nothing, so with false
    // the texts to send are left untouched, while exchange types, captions and multipliers are the
    // same for both.
    const auto satz = [&r, &k](bool vorgaben) {
        k.modi({"CW"});
        k.baender({"80 m", "40 m"});
        r.cMultiName = "DOK";
        r.cmulti2name = "DXCC";
        r.cmulti3name = "Callmulti";
        austausch(k, eRSTLfdNr, eRSTDOK);
        r.RST2caption = "Nr";
        r.RST3caption = "DOK";
        if (vorgaben) {
            r.sZweitRSTs = QString();
            r.sDrittRSTs = k.eigenerDOKoderNM();
        }
        r.MultiSet.set({eMultiDXCC, eMultiDXCCDL, eMultiDOK, eMultiCall});
        r.Callbegrenzung = CallBandNurMeldung;
    };
    switch (k.kategorieZweig()) {
    case 1:
    case 2:
    case 3: satz(true); break;
    case 4: r.SWLMode = true; satz(false); break;
    default: break;
    }
}

int PunkteDTCContest(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    (void)dbContestQSO;
    // Flat value: neither the category nor the received exchange is looked at, so a QSO with an
    // incomplete exchange also counts 2.
    return 2;
}

// --- Handtastenparty ('q') ----------------------------------------------------------

void ContestBlockHandtastenparty(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    r.Druckcaption = QStringLiteral("Handtastenparty ") + k.jahr();
    r.Hilfeindex = 500010401;
    // This block sets no dates or times, unlike the other contests here, so the period stays as
    // the record already has it.
    r.ZeitBandAuto = false;

    k.kategorienLeeren();
    // Two groups of four, 80 m and then 40 m, each in the order A, B, C, D. The table zweige below
    // and the switch in HandtastenpartyPunkte both rely on this order.
    k.kategorie(1, "HTP80 A: 5 W out (10 W in)", 0, "HTP80 Klasse A");
    k.kategorie(2, "HTP80 B: 50 W out (100 W in)", 0, "HTP80 Klasse B");
    k.kategorie(3, "HTP80 C: 150 W out (300 W in)", 0, "HTP80 Klasse C");
    k.kategorie(4, "HTP80 D: SWL", 0, "HTP80 Klasse D");
    k.kategorie(5, "HTP40 A: 5 W out (10 W in)", 0, "HTP40 Klasse A");
    k.kategorie(6, "HTP40 B: 50 W out (100 W in)", 0, "HTP40 Klasse B");
    k.kategorie(7, "HTP40 C: 150 W out (300 W in)", 0, "HTP40 Klasse C");
    k.kategorie(8, "HTP40 D: SWL", 0, "HTP40 Klasse D");

    k.modi({"CW"});
    // The order of the parts matters beyond the display: PunkteHandtastenparty takes the class
    // from the third part of the received report.
    austausch(k, eRSTLfdNr, eRSTFrei, eRSTFrei);
    r.RST2caption = "Nr";
    r.RST3caption = "Klasse";
    r.RST4caption = "Name, Alter";
    r.sZweitRSTs = QString();
    // Name and age: "Anna/67", or the name alone without an age.
    QString nameAlter = clubVorname(k.eigName);
    // ODX carries the age in this contest. Zero or less means no age was given, and then the slash
    // is left out as well.
    if (k.kopf.ODX > 0)
        nameAlter += QLatin1Char('/') + k.odxText();
    r.sViertRSTs = nameAlter;
    r.Callbegrenzung = CallBandNurMeldung;

    struct Zweig {
        const char* klasse;
        const char* band;
        bool swl;
    };
    static constexpr Zweig zweige[] = {
        {"A", "80 m", false}, {"B", "80 m", false}, {"C", "80 m", false}, {"D", "80 m", true},
        {"A", "40 m", false}, {"B", "40 m", false}, {"C", "40 m", false}, {"D", "40 m", true},
    };
    const int z = k.kategorieZweig();
    // The test keeps the index within the eight rows. Category 6 reads zweige[5] and so sends
    // class "B" on 40 m; outside the range, class and band stay unset here.
    if (z >= 1 && z <= 8) {
        const Zweig& w = zweige[z - 1];
        r.sDrittRSTs = QString::fromLatin1(w.klasse);
        k.baender({w.band});
        if (w.swl)
            r.SWLMode = true;
    }
}

// Points depend on both classes. Own category 6 is class B, row 1; a received "C" is column 2, so
// tabelle[1][2] gives 3. The table is symmetric, so both partners of a QSO earn the same.
int HandtastenpartyPunkte(int teilnahmeart, const QString& klasse)
{
    // Left without a value on purpose of the chain below: each branch either assigns it or
    // returns. The match is exact, so "D", an empty class or a lower-case "a" scores 0.
    int empfangen;
    if (klasse == u"A")
        empfangen = 0;
    else if (klasse == u"B")
        empfangen = 1;
    else if (klasse == u"C")
        empfangen = 2;
    else
        return 0;
    // Rows: own class A, B, C; columns: received A, B, C.
    static constexpr int tabelle[3][3] = {{9, 7, 5}, {7, 4, 3}, {5, 3, 2}};
    // The 40 m categories 5 to 7 map to the same classes as 1 to 3. A header without a category,
    // 0, is scored as class A instead of getting nothing.
    int eigen;
    switch (teilnahmeart) {
    case 0: case 1: case 5: eigen = 0; break;
    case 2: case 6: eigen = 1; break;
    case 3: case 7: eigen = 2; break;
    default: return 0; // listeners and unknown categories
    }
    return tabelle[eigen][empfangen];
}

int PunkteHandtastenparty(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                          TdbContest& dbContestQSO)
{
    (void)contestrec;
    // ZerlegeRST fills these four with the parts of the received report; only the third, the
    // class, is used for the points.
    QString rst, zweit, dritt, viert;
    regelwerk.ZerlegeRST(dbContestQSO.clRSTr(), rst, zweit, dritt, viert);
    return HandtastenpartyPunkte(KopfTeilnahmeart(dbContestKopf), dritt);
}

// --- Schlackertastenabend (10) -------------------------------------------------------

void ContestBlockSchlackertasten(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    r.Druckcaption = QStringLiteral("Schlackertastenabend ") + k.jahr();
    r.CabrilloName = "BUG";
    r.Hilfeindex = 500010401;

    r.DatumVon = "15.10.2025";
    r.Datumbis = "15.10.2025";
    r.zeitvon = "19:00:00";
    r.zeitbis = "20:30:00";
    r.ZeitBandAuto = false;

    k.kategorienLeeren();
    // With a single category there is nothing to branch on, so bands, modes and exchange are set
    // directly.
    k.kategorie(1, "alle", 0, clubErgebnisDatei(k, "BUG"));

    k.baender({"80 m", "40 m"});
    k.modi({"CW"});
    austausch(k, eRSTLfdNr, eRSTFrei);
    r.RST2caption = "lfd.Nr";
    r.RST3caption = "Jahr";
    r.sDrittRSTs = clubJahreOderXX(k);
    r.Callbegrenzung = CallBandNurMeldung;
    telegrafieDruckMitBandliste(r);

    r.CabrilloAssi = "NON-ASSISTED";
    r.CabrilloOperator = "SINGLE-OP";
    r.CabrilloMode = "CW";
    r.CabrilloBand = "ALL";
}

int PunkteSchlackertasten(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                          TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)regelwerk;
    (void)dbContestKopf;
    (void)dbContestQSO;
    // Each QSO counts 1, whatever was received.
    return 1;
}

// --- RTC-Party ('4') -------------------------------------------------------------------

void ContestBlockRTCParty(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    r.Druckcaption = QStringLiteral("RTC-Party ") + k.jahr();
    r.CabrilloName = "RTC-PARTY";
    r.cMultiName = "Nr";
    r.cmulti2name = "Loc";
    r.Hilfeindex = 500010401;

    r.DatumVon = "20.12.2015";
    r.Datumbis = "20.12.2015";
    r.zeitvon = "08:00:00";
    r.zeitbis = "10:00:00";
    r.ZeitBandAuto = true;
    // The two slots split the period above into one hour on each band, 80 m first. Date and times
    // are written out again here, so a new date has to be entered in the period and in both slots.
    k.zeitSlot(1, "20.12.2015", "08:00:00", "09:00:00", {"80 m"});
    k.zeitSlot(2, "20.12.2015", "09:00:00", "10:00:00", {"40 m"});

    k.kategorienLeeren();
    k.kategorie(1, "alle", 0, QString());

    k.baender({"80 m", "40 m"});
    k.modi({"CW"});
    austausch(k, eRSTFrei, eRSTLoc4);
    r.RST2caption = "RTC-Nr";
    r.RST3caption = "Loc";
    r.sZweitRSTs = clubODXoder(k);
    // Only the four-character square is exchanged: "JO31AB" becomes "JO31". A shorter locator is
    // passed on whole, an empty one stays empty. This fits the eRSTLoc4 exchange and the
    // eMultiLoc4 multiplier.
    r.sDrittRSTs = k.eigLoc.left(4);
    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.set({eMultiLoc4});
    r.MultiPro = 1;
    telegrafieDruckMitBandliste(r);
}

// 2 when a third part (the locator) was received after a "/", else 1.
int PunkteRTCParty(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    // An entry with fewer than two characters in the call is not treated as a QSO.
    if (dbContestQSO.clCALL().size() < 2)
        return 0;
    const QString rstr = dbContestQSO.clRSTr();
    const qsizetype p = rstr.indexOf(QLatin1Char('/'));
    // Something must follow the first slash: "599123/JO31" gives 2, while "599123/" and "599123"
    // give 1. What follows is not checked for being a locator.
    return (p >= 0 && p + 1 < rstr.size()) ? 2 : 1;
}

// --- HSC-CW-Contest ('6') -------------------------------------------------------------

void ContestBlockHSC(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    r.Druckcaption = "HSC-CW-Contest";
    r.CabrilloName = "HSC-CONTEST";
    r.cMultiName = QString();
    r.Hilfeindex = 500010401;

    r.DatumVon = "23.02.2025";
    r.Datumbis = "23.02.2025";
    r.zeitvon = "14:00:00";
    r.zeitbis = "17:00:00";
    r.ZeitBandAuto = false;
    // The slots list 15 m before 20 m, as the organiser does.
    k.zeitSlot(1, "23.02.2025", "14:00:00", "17:00:00", {"80 m", "40 m", "15 m", "20 m", "10 m"});
    // The second slot is the November round; the period fields above hold the February date alone.
    k.zeitSlot(2, "02.11.2025", "14:00:00", "17:00:00", {"80 m", "40 m", "15 m", "20 m", "10 m"});

    k.kategorienLeeren();
    // The third argument, 1 for February and 2 for November, matches the numbers of the two slots
    // above. Keep the two in step when a round is added or moved.
    k.kategorie(1, "Febr. 1- HSC-Mitglieder (max. 100W Output)", 1, QString());
    k.kategorie(2, "Febr. 2- Nichtmitglieder (max. 100W Output)", 1, QString());
    k.kategorie(3, "Febr. 3- QRP Stationen (max. 5W Output)", 1, QString());
    k.kategorie(4, "Nov. 1- HSC-Mitglieder (max. 100W Output)", 2, QString());
    k.kategorie(5, "Nov. 2- Nichtmitglieder (max. 100W Output)", 2, QString());
    k.kategorie(6, "Nov. 3- QRP Stationen (max. 5W Output)", 2, QString());

    k.baender({"80 m", "40 m", "20 m", "15 m", "10 m"});
    k.modi({"CW"});
    // The member number or "NM"; the log window keeps received numbers in
    // "hsc.csv" and the rules engine presets them from there.
    r.ZweitRSTr = eRSTFrei;
    r.ZweitRSTs = eRSTFrei;
    r.RST2caption = "HSC-Nr";
    // "NM" is also the text PunkteHSC looks for in a received report, so the two spellings have to
    // agree.
    r.sZweitRSTs = clubODXoder(k, QStringLiteral("NM"));
    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.set({eMultiDXCC, eMultiDXCCDL});
    r.MultiPro = 0;
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenueCabrillo});
    r.SchalterAuswertungSichtbar = false;

    r.CabrilloAssi = "NON-ASSISTED";
    r.CabrilloOperator = "SINGLE-OP";
    r.CabrilloMode = "CW";
    r.CabrilloPower = "LOW";
    k.kopf.NutzeZus = 255;

    switch (k.teilnahmeart()) {
    case 1: case 2: case 4: case 5: r.CabrilloPower = "HIGH"; break;
    // The QRP class has one number in each round, 3 in February and 6 in November.
    case 3: case 6: r.CabrilloPower = "QRP"; break;
    default: break;
    }
}

// 5 for a member; 2 for "NM" after the report or nothing after it.
int PunkteHSC(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    const QString rstr = dbContestQSO.clRSTr();
    // The length test catches a bare "599", which has nothing after the report. "599NM" also gives
    // 2. Anything else, such as "5991234", counts as a member number and gives 5 without being
    // looked up.
    if (rstr.size() <= 3 || clubNachRST(rstr, 2) == u"NM")
        return 2;
    return 5;
}

} // namespace melvok
