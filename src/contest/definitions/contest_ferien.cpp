// Definitions and points of the DARC holiday contests (Christmas 'X',
// Easter 't'), the training contests ('u' on HF, 12 on 2 m) and the 10-m
// newcomer contest (23).
#include "contest/definitions/contest_austausch.h"
#include "contest/definitions/contestblocks.h"

#include "contest/definitions/contestpunkte.h"
#include "contest/tables/dbcontest.h"
#include "core/dates/hpdates.h"
#include "core/hooks.h"

namespace melvok {

namespace {

// A German call as the holiday contests see it: "D" and a letter A..H or J..R.
bool ferienDeutschesCall(const QString& call)
{
    if (call.size() < 2 || call[0] != QLatin1Char('D'))
        return false;
    const QChar c = call[1];
    return (c >= QLatin1Char('A') && c <= QLatin1Char('H')) || (c >= QLatin1Char('J') && c <= QLatin1Char('R'));
}

// E-Log cover sheet and list, ADIF, paper cover sheet and list, Cabrillo.
void ferienDruckFeiertag(TContestRec& r)
{
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenueCabrillo});
}

// The holiday set plus the paper band and multiplier lists and the E-Log band list.
void ferienDruckDX(TContestRec& r)
{
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenuePapierBandliste, eDruckMenuePapierMultiListe,
                   eDruckMenueCabrillo, eDruckMenueEBandliste});
}

// Christmas and Easter contests share everything but names, period and the
// order of their CW and SSB categories.
struct FeiertagDaten {
    const char* druckcaption;
    const char* cabrilloName;
    const char* datum;
    const char* von;
    const char* bis;
    bool cwVorSSB; // rows 3/4 are the CW rows (Christmas) or the SSB rows (Easter)
};

void ferienFeiertagBlock(TContestBlockKontext& k, const FeiertagDaten& d)
{
    TContestRec& r = k.r;

    // Names
    k.editionsTitel();
    r.Druckcaption = d.druckcaption;
    r.CabrilloName = d.cabrilloName;
    r.Hilfeindex = 500010401;
    r.cMultiName = "DOK";
    r.cmulti2name = "Prefix";

    // Period
    r.DatumVon = d.datum;
    r.Datumbis = d.datum;
    r.zeitvon = d.von;
    r.zeitbis = d.bis;
    r.ZeitBandAuto = false;

    // Categories
    const char* modus34 = d.cwVorSSB ? "CW" : "SSB";
    const char* modus56 = d.cwVorSSB ? "SSB" : "CW";
    const auto zeile = [](const char* modus, const char* power) {
        return QStringLiteral("Single operator, %1, %2 power").arg(QLatin1String(modus), QLatin1String(power));
    };
    const auto datei = [](const char* modus, const char* power) {
        return QStringLiteral("Single-%1-%2").arg(QLatin1String(modus), QLatin1String(power));
    };
    k.kategorienLeeren();
    k.kategorie(1, zeile("mixed", "low"), 0, datei("mixed", "low"));
    k.kategorie(2, zeile("mixed", "high"), 0, datei("mixed", "high"));
    k.kategorie(3, zeile(modus34, "low"), 0, datei(modus34, "low"));
    k.kategorie(4, zeile(modus34, "high"), 0, datei(modus34, "high"));
    k.kategorie(5, zeile(modus56, "low"), 0, datei(modus56, "low"));
    k.kategorie(6, zeile(modus56, "high"), 0, datei(modus56, "high"));

    // Bands
    k.baender({"80 m", "40 m"});

    // Exchange: DOK; a station outside Germany sends a serial number instead.
    r.ZweitRSTr = eRSTDOK;
    r.RST2caption = "DOK / lfd.Nr.";
    r.sZweitRSTs = k.eigenerDOKoderNM();
    const QString eigenerCall = k.kopf.Call.str();
    r.ZweitRSTs = (eigenerCall.size() >= 2 && !ferienDeutschesCall(eigenerCall)) ? eRSTLfdNr : eRSTDOK;

    // Duplicates and multipliers
    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.set({eMultiPrefix, eMultiDOK});
    r.MultiPro = 0;

    // Printouts
    ferienDruckFeiertag(r);
    r.SchalterAuswertungSichtbar = false;

    // Header
    k.kopf.NutzeZus = 255;

    // By category; no category chosen sets nothing.
    const auto kategorie = [&r, &k](const char* modus, const char* power) {
        if (QLatin1String(modus) == QLatin1String("MIXED")) {
            k.modi({"SSB", "CW"});
            r.MultiPro = 2;
            r.Callbegrenzung = CallBandModeNurMeldung;
        } else {
            k.modi({modus});
        }
        r.CabrilloMode = modus;
        r.CabrilloPower = power;
        r.CabrilloAssi = "NON-ASSISTED";
        r.CabrilloOperator = "SINGLE-OP";
    };
    switch (k.teilnahmeart()) {
    case 1: kategorie("MIXED", "LOW"); break;
    case 2: kategorie("MIXED", "HIGH"); break;
    case 3: kategorie(modus34, "LOW"); break;
    case 4: kategorie(modus34, "HIGH"); break;
    case 5: kategorie(modus56, "LOW"); break;
    case 6: kategorie(modus56, "HIGH"); break;
    default: break;
    }
}

// Today's "yyyymm" for the file names of the 2-m training contest.
QString ferienMonatHeute()
{
    return oDates ? oDates->TodayString(QStringLiteral("yyyymm")) : QString();
}

} // namespace

void ContestBlockWeihnachtscontest(TContestBlockKontext& k)
{
    ferienFeiertagBlock(k, {"DARC-Weihnachtscontest", "DARC-XMAS", "26.12.2024", "08:30:00", "10:59:00", true});
}

void ContestBlockOstercontest(TContestBlockKontext& k)
{
    ferienFeiertagBlock(k, {"DARC-Ostercontest", "EASTER", "21.04.2025", "15:00:00", "17:30:00", false});
}

void ContestBlockAusbildungscontest(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    // Names
    k.editionsTitel();
    r.Druckcaption = "DARC-Ausbildungscontest";
    r.CabrilloName = "AC";
    r.Hilfeindex = 500010401;
    r.cMultiName = "Distrikt";
    r.cmulti2name = "DXCC";

    // Period: no time slots, yet the automatic band switch is offered.
    r.DatumVon = "18.10.2025";
    r.Datumbis = "18.10.2025";
    r.zeitvon = "12:00:00";
    r.zeitbis = "14:30:00";
    r.ZeitBandAuto = true;

    // Categories
    k.kategorienLeeren();
    k.kategorie(1, "Einsteiger: Stationen mit DN- oder DO-Rufzeichen", 0, "Einsteiger");
    k.kategorie(2, "Fortgeschrittene: Alle anderen DL-Stationen", 0, "Fortgeschrittene");
    k.kategorie(3, "Stationen aus dem Ausland", 0, "Ausland");

    // Bands and modes
    k.baender({"80 m", "40 m"});
    k.modi({"SSB", "CW"});

    // Exchange
    r.ZweitRSTr = eRSTDOK;
    r.ZweitRSTs = eRSTDOK;
    r.RST2caption = "DOK / lfd.Nr.";
    r.sZweitRSTs = k.eigenerDOKoderNM();

    // Duplicates, multipliers, printouts
    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiSet.set({eMultiDXCC, eMultiDXCCDL, eMultiWAE, eMultiDistrikt});
    r.MultiPro = 0;
    ferienDruckFeiertag(r);
    r.SchalterAuswertungSichtbar = false;

    // Header
    k.kopf.NutzeZus = 255;

    // Stations abroad send a serial number.
    if (k.teilnahmeart() == 3) {
        r.ZweitRSTs = eRSTLfdNr;
        r.sZweitRSTs = QString();
    }
}

void ContestBlockAusbildungscontest2m(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    // Names
    k.editionsTitel();
    r.Druckcaption = "Ausbildungscontest SSB,FM/2m";
    r.Hilfeindex = 500010401;
    r.cMultiName.clear();
    r.cmulti2name.clear();
    r.cmulti3name.clear();

    // Period: the day only.
    r.DatumVon = "24.08.2025";
    r.Datumbis = "24.08.2025";
    r.ZeitBandAuto = false;

    // Categories: the short names carry the month the definition is built
    // in and the own call as it stands in file names.
    const QString mitte = ferienMonatHeute() + QLatin1Char('-') + setupsView().globCallDatei();
    k.kategorienLeeren();
    k.kategorie(1, "Educational (DN1-8, /Trainee)", 0, "Educational-" + mitte + "_VHF");
    k.kategorie(2, "Entry Level (DN9)", 0, "Entry-" + mitte + "_UHF");
    k.kategorie(3, "Novice Level (DO)", 0, "Novice-" + mitte + "_VHF");
    k.kategorie(4, "Rookie (Einsteiger < Jahr)", 0, "Rookie-" + mitte + "_UHF");
    k.kategorie(5, "Advanced (alle anderen)", 0, "Advanced-" + mitte + "_VHF");

    // Bands and modes
    k.baender({"2 m"});
    k.modi({"SSB", "FM"});

    // Exchange: serial number and locator
    r.ZweitRSTr = eRSTLfdNr;
    r.ZweitRSTs = eRSTLfdNr;
    locatorAustausch(k, 3);

    // Duplicates, multipliers, printouts
    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.clear();
    r.MultiPro = 0;
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenuePapierBandliste, eDruckMenueEBandliste, eDruckMenueEDI});
}

void ContestBlockEinsteiger10m(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    // Names
    k.editionsTitel();
    r.Druckcaption = QStringLiteral("10m-Einsteigercontest ") + k.jahr();
    r.CabrilloName = "10M";
    r.Hilfeindex = 500010401;
    r.cMultiName = "Callmulti";

    // Period
    r.DatumVon = "16.03.2025";
    r.Datumbis = "16.03.2025";
    r.zeitvon = "10:00:00";
    r.zeitbis = "12:00:00";
    r.ZeitBandAuto = false;

    // Categories
    k.kategorienLeeren();
    k.kategorie(1, "A) Klasse N Zulassung (DN9,DA8)", 0, "Klasse_A");
    k.kategorie(2, "B) Einsteiger DN1 bis DN8 und /T-Zusatz", 0, "Klasse_B");
    k.kategorie(3, "C) Alle anderen Teilnehmer", 0, "Klasse_C");

    // Bands and modes
    k.baender({"10 m"});
    k.modi({"SSB"});

    // Exchange: serial number and locator
    r.ZweitRSTr = eRSTLfdNr;
    r.ZweitRSTs = eRSTLfdNr;
    locatorAustausch(k, 3);

    // Duplicates, multipliers, printouts
    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.set({eMultiCall});
    r.MultiPro = 0;
    ferienDruckDX(r);
    r.SchalterAuswertungSichtbar = false;

    // Header
    k.kopf.NutzeZus = 255;
}

// --- Points ------------------------------------------------------------------

// The Christmas and Easter contests score every QSO 1 (PunkteEinsProQSO).

// Training contest: newcomers (DO and DN calls) score 2, everyone else 1.
int PunkteAusbildungscontest(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    const QString call = dbContestQSO.clCALL();
    return (call.startsWith(QLatin1String("DO")) || call.startsWith(QLatin1String("DN"))) ? 2 : 1;
}

// The 2-m training contest scores the distance (PunkteUKWEntfernung).

// 10-m newcomers: the distance (at least 1) times 3 for a DN call or a
// trainee call ending in "/T", times 5 for a DN9 or DA8 call. The factors
// replace each other, the last one that applies counts.
int PunkteEinsteiger10m(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    const QString call = dbContestQSO.clCALL();
    const int basis = dbContestQSO.clkm() == 0 ? 1 : dbContestQSO.clkm();
    int punkte = basis;
    if (call.startsWith(QLatin1String("DN")))
        punkte = 3 * basis;
    // Only the first "/T" counts, and only when it closes the call.
    const qsizetype t = call.indexOf(QLatin1String("/T"));
    if (t >= 0 && t == call.size() - 2)
        punkte = 3 * basis;
    if (call.startsWith(QLatin1String("DN9")))
        punkte = 5 * basis;
    if (call.startsWith(QLatin1String("DA8")))
        punkte = 5 * basis;
    return punkte;
}

} // namespace melvok
