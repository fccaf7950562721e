// Definitions and points of the activity evenings, award events and club
// contests: Nordic Activity Contest ('N'), IPARC-Contest ('Z'),
// Kulturerbe-Contest (19), MountainDay (20), Weihnachtswettbewerb (16) and
// the STAYHOME Contest ('.').
#include "contest/definitions/contest_austausch.h"
#include "contest/definitions/contestblocks.h"

#include "contest/definitions/contestpunkte.h"
#include "contest/tables/dbcontest.h"
#include "core/dates/hpdates.h"
#include "core/hooks.h"
#include "core/text/cp1252.h"
#include "core/text/hpstrings.h"

#include <QFile>
#include <QRegularExpression>

namespace melvok {

namespace {

// E-Log cover sheet and list, ADIF, paper cover sheet, list, band and
// multiplier lists, Cabrillo, E-Log band list.
void aktivDruckDX(TContestRec& r)
{
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenuePapierBandliste, eDruckMenuePapierMultiListe,
                   eDruckMenueCabrillo, eDruckMenueEBandliste});
}

// What every block of this family sets alike.
void aktivGemeinsam(TContestBlockKontext& k)
{
    k.editionsTitel();
    k.r.Hilfeindex = 500010401;
    k.r.ZeitBandAuto = false;
    k.kategorienLeeren();
}

} // namespace

// The station file the set-up window saves the MountainDay's preset text
// into: "mountainday", the log number right-aligned in six places, ".STN",
// in the working folder.
QString MountainDayStationsdatei(std::int32_t lognummer)
{
    const QString nummer = oStrings ? oStrings->Str(lognummer, 6) : QString::number(lognummer).rightJustified(6);
    return isamPathPrefix() + QStringLiteral("mountainday") + nummer + QStringLiteral(".STN");
}

// The whole text of the station file (Windows-1252), its lines joined with
// CR LF and cut to the 255 characters a sent text holds; empty when the file
// does not exist or cannot be read.
QString MountainDayVorgabetext(std::int32_t lognummer)
{
    if (isamPathPrefix().isEmpty())
        return {};
    QFile datei(MountainDayStationsdatei(lognummer));
    if (!datei.exists() || !datei.open(QIODevice::ReadOnly))
        return {};
    const QString text = fromCp1252(datei.readAll());
    QStringList zeilen = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // A line break at the end closes the last line; it opens no new one.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen.join(QStringLiteral("\r\n")).left(255);
}

void ContestBlockNordicActivity(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    // Names
    aktivGemeinsam(k);
    r.Druckcaption = "Nordic Activity Contest";
    r.cMultiName = "Loc";

    // Period: the evening of the day the definition is built.
    r.DatumVon = k.heute();
    r.Datumbis = k.heute();
    r.zeitvon = "17:00:00";
    r.zeitbis = "21:00:00";

    // Categories
    k.kategorie(1, "2 m / Mixed", 0, "2m");
    k.kategorie(2, "2 m / FM", 0, "2m");
    k.kategorie(3, "70 cm / Mixed", 0, "70cm");

    // Exchange: the six-character locator
    locatorAustausch(k, 2);

    // Duplicates, multipliers, printouts
    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.set({eMultiLoc4});
    r.MultiPro = 0;
    r.nMultiMal = true;
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueSTF, eDruckMenueADIF,
                   eDruckMenuePapierDeckblatt, eDruckMenuePapierListe, eDruckMenueEDI});
    r.SchalterAuswertungSichtbar = false;

    // Header
    k.kopf.NutzeZus = 255;

    switch (k.kategorieZweig()) {
    case 1: k.baender({"2 m"}); k.modi({"SSB", "CW", "FM"}); break;
    case 2: k.baender({"2 m"}); k.modi({"FM"}); break;
    case 3: k.baender({"70 cm"}); k.modi({"SSB", "CW", "FM"}); break;
    default: break;
    }
}

void ContestBlockIPARC(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    // Names
    aktivGemeinsam(k);
    r.Druckcaption = "IPARC-Contest";
    r.CabrilloName = "IPARC-Contest";
    r.cMultiName = "DXCC";
    r.cmulti2name = "US-State";

    // Period
    r.DatumVon = "02.11.2024";
    r.Datumbis = "03.11.2024";
    r.zeitvon = "06:00:00";
    r.zeitbis = "18:00:00";

    // Categories (club captions end with a blank)
    k.kategorie(1, "A-CW: Klub- und Sonderstationen ", 0, "Klasse A-CW");
    k.kategorie(2, "A-SSB: Klub- und Sonderstationen ", 0, "Klasse A-SSB");
    k.kategorie(3, "B-CW: Individualstationen", 0, "Klasse B-CW");
    k.kategorie(4, "B-SSB: Individualstationen", 0, "Klasse B-SSB");
    k.kategorie(5, "C-CW: SWL", 0, "Klasse C-CW");
    k.kategorie(6, "C-SSB: SWL", 0, "Klasse C-SSB");

    // Exchange: serial number, the member keyword, the US state
    austausch(k, eRSTLfdNr, eRSTFrei);
    r.sDrittRSTs = k.kopf.stdeigenbau_ukwrstsnichtsperren ? QStringLiteral("IPA") : QString();
    r.ViertRSTr = eRSTUSStaat;
    r.RST4caption = "US-State";

    // Duplicates, multipliers, printouts
    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiSet.set({eMultiDXCC, eMultiDXCCDL, eMultiUSStaat});
    r.MultiPro = 0;
    r.MultiMalPunkteProBand = true;
    r.KennwortInRSTrMulti = "IPA";
    r.KennwortInRSTrPunkte = "IPA";
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenueCabrillo});
    r.SchalterAuswertungSichtbar = false;

    // Cabrillo
    r.CabrilloAssi = "NON-ASSISTED";
    r.CabrilloBand = "ALL";

    // Header
    k.kopf.NutzeZus = 255;

    const QString hinweisMulti = QStringLiteral("Operator eintragen") + QStringLiteral("\r\n")
                                 + QStringLiteral("CATEGORY-TRANSMITTER festlegen, falls nicht ONE  >> ")
                                 + QStringLiteral(" (ONE,TWO,UNLIMITED)");
    const auto kategorie = [&](const char* modus, bool multi) {
        k.baender({"80 m", "40 m", "20 m", "15 m", "10 m"});
        k.modi({modus});
        r.CabrilloMode = modus;
        r.CabrilloOperator = multi ? "MULTI-OP" : "SINGLE-OP";
        if (multi)
            r.CabrilloHinweis = hinweisMulti;
    };
    switch (k.kategorieZweig()) {
    case 1: kategorie("CW", true); break;
    case 2: kategorie("SSB", true); break;
    case 3: kategorie("CW", false); break;
    case 4: kategorie("SSB", false); break;
    case 5: kategorie("CW", false); break;
    case 6: kategorie("SSB", false); break;
    default: break;
    }
}

void ContestBlockKulturerbe(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    // Names
    aktivGemeinsam(k);
    r.Druckcaption = QStringLiteral("Kulturerbe-Contest ") + k.jahr();

    // Period
    r.DatumVon = "12.10.2025";
    r.Datumbis = "18.10.2025";
    r.zeitvon = "00:00:00";
    r.zeitbis = "23:59:00";

    // Categories
    k.kategorie(1, "LP (max.100W)", 0, "Klasse LP");
    k.kategorie(2, "QRP (max.5W)", 0, "Klasse QRP");

    // Bands and modes
    k.baender({"80 m", "40 m", "30 m", "20 m", "17 m", "15 m", "12 m", "10 m", "630 m"});
    k.modi({"CW"});

    // Exchange: first name and QTH. The name is sent up to its first blank;
    // the place line usually starts with the postcode, so the QTH is what
    // follows its first blank (the whole line when nothing does).
    r.ZweitRSTr = eRSTName;
    r.ZweitRSTs = eRSTName;
    r.RST2caption = "Name";
    r.DrittRSTr = eRSTQTH;
    r.DrittRSTs = eRSTQTH;
    r.RST3caption = "QTH";
    const QString name = k.eigName;
    const qsizetype nameBlank = name.indexOf(QLatin1Char(' '));
    r.sZweitRSTs = nameBlank < 0 ? name : name.left(nameBlank);
    const QString ort = setupsView().eigOrt();
    const qsizetype ortBlank = ort.indexOf(QLatin1Char(' '));
    const QString nachBlank = ortBlank < 0 ? QString() : ort.mid(ortBlank + 1);
    r.sDrittRSTs = nachBlank.isEmpty() ? ort : nachBlank;

    // Duplicates, multipliers, printouts
    r.Callbegrenzung = CallBandTag;
    r.MultiSet.clear();
    r.MultiPro = 1;
    r.Drucken.set({eDruckMenueADIF, eDruckMenuePapierDeckblatt, eDruckMenuePapierListe});
    r.SchalterAuswertungSichtbar = false;

    // Header
    k.kopf.NutzeZus = 255;
}

void ContestBlockMountainDay(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    // Names
    aktivGemeinsam(k);
    r.Druckcaption = QStringLiteral("MountainDay ") + k.jahr();
    r.CabrilloName = "MOUNTAINDAY";

    // Period: times only, hours and minutes.
    r.zeitvon = "06:00";
    r.zeitbis = "09:59";

    // Categories
    k.kategorie(1, "Single operator, MIXED, high power  (SOAB-CW+SSB-HP)", 0, QString());
    k.kategorie(2, "Single operator, MIXED, low power  (SOAB-CW+SSB-LP)", 0, QString());

    // Bands and modes
    k.baender({"80 m"});
    k.modi({"CW", "SSB"});

    // Exchange: free text, preset from the log's station file
    r.ZweitRSTr = eRSTFrei;
    r.ZweitRSTs = eRSTFrei;
    r.RST2caption = "Text";
    r.sZweitRSTs = MountainDayVorgabetext(k.kopf.Nummer);

    // Duplicates, multipliers, printouts
    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiSet.clear();
    r.MultiPro = 1;
    aktivDruckDX(r);
    r.SchalterAuswertungSichtbar = false;

    // Cabrillo
    r.CabrilloMode = "MIXED";
    r.CabrilloOperator = "SINGLE-OP";
    r.CabrilloAssi = "NON-ASSISTED";

    // Header
    k.kopf.NutzeZus = 255;

    switch (k.kategorieZweig()) {
    case 1: r.CabrilloPower = "HIGH"; break;
    case 2: r.CabrilloPower = "LOW"; break;
    default: break;
    }
}

void ContestBlockWeihnachtswettbewerb(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    // Names
    aktivGemeinsam(k);
    r.Druckcaption = QStringLiteral("Weihnachtswettbewerb ") + k.jahr();
    r.CabrilloName = "WEIHNACHTSWETTBEWERB";
    r.cMultiName = "Kanton";

    // Categories (no dates: the organiser announces them each year)
    k.kategorie(1, "Single operator, SSB, high power  (SOAB-SSB-HP)", 0, QString());
    k.kategorie(2, "Single operator, CW, high power  (SOAB-CW-HP)", 0, QString());
    k.kategorie(3, "Single operator, Digital, high power (SOAB-Digital-HP)", 0, QString());
    k.kategorie(4, "Single operator, SSB, QRP max.10W  (SOAB-SSB-QRP)", 0, QString());
    k.kategorie(5, "Single operator, CW, QRP max.5 W  (SOAB-CW-QRP)", 0, QString());

    // Bands
    k.baender({"80 m", "40 m"});

    // Exchange: the canton; a participant abroad (ODX above 0) sends a serial number.
    r.ZweitRSTr = eRSTDOK;
    r.RST2caption = "Kanton";
    if (k.kopf.ODX > 0) {
        r.ZweitRSTs = eRSTLfdNr;
        r.sZweitRSTs = QString();
    } else {
        r.ZweitRSTs = eRSTDOK;
        const QString kanton = k.kopf.DOK.str();
        r.sZweitRSTs = kanton.isEmpty() ? QStringLiteral("-") : kanton;
    }

    // Duplicates, multipliers, printouts
    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiSet.set({eMultiDOK});
    r.MultiPro = 0;
    aktivDruckDX(r);
    r.SchalterAuswertungSichtbar = false;

    // Header
    k.kopf.NutzeZus = 255;

    const auto kategorie = [&r, &k](const char* modus, const char* cabMode, const char* power) {
        k.modi({modus});
        r.CabrilloMode = cabMode;
        r.CabrilloPower = power;
        r.CabrilloAssi = "NON-ASSISTED";
        r.CabrilloOperator = "SINGLE-OP";
    };
    switch (k.kategorieZweig()) {
    case 1: kategorie("SSB", "SSB", "HIGH"); break;
    case 2: kategorie("CW", "CW", "HIGH"); break;
    case 3: kategorie("DIGITAL", "MIXED", "HIGH"); break;
    case 4: kategorie("SSB", "SSB", "QRP"); break;
    case 5: kategorie("CW", "CW", "QRP"); break;
    default: break;
    }
}

void ContestBlockStayHome(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    // Names
    aktivGemeinsam(k);
    r.Druckcaption = "STAYHOME Contest (COVID-19 RC-EVENT)";
    r.CabrilloName = "COVID-19 RADIO COMMUNICATION EVENT";

    // Period
    r.DatumVon = "06.06.2020";
    r.Datumbis = "07.06.2020";
    r.zeitvon = "10:00:00";
    r.zeitbis = "09:59:00";

    // Categories
    k.kategorie(1, "STAYHOME-Station CW", 0, QString());
    k.kategorie(2, "STAYHOME-Station SSB", 0, QString());
    k.kategorie(3, "STAYHOME-Station Digital", 0, QString());
    k.kategorie(4, "STAYHOME-Station Mixed", 0, QString());
    k.kategorie(5, "andere Station CW", 0, QString());
    k.kategorie(6, "andere Station SSB", 0, QString());
    k.kategorie(7, "andere Station Digital", 0, QString());
    k.kategorie(8, "andere Station Mixed", 0, QString());

    // Bands
    k.baender({"80 m", "40 m", "20 m", "15 m", "10 m"});

    // Exchange: the operator's age, two digits
    r.ZweitRSTr = eRSTFrei;
    r.ZweitRSTs = eRSTFrei;
    r.RST2caption = "Alter";
    r.sZweitRSTs = k.odxNull2();

    // Duplicates and printouts
    r.Callbegrenzung = CallBandModeNurMeldung;
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenuePapierBandliste, eDruckMenuePapierMultiListe,
                   eDruckMenueCabrillo, eDruckMenueEMultiliste});

    // Cabrillo
    k.cabrilloEinzelbetrieb();
    r.CabrilloMode = "MIXED";
    r.CabrilloBand = "ALL";

    const int zweig = k.kategorieZweig();
    switch (zweig) {
    case 1: case 5: k.modi({"CW"}); r.CabrilloMode = "CW"; break;
    case 2: case 6: k.modi({"SSB"}); r.CabrilloMode = "SSB"; break;
    case 3: case 7: k.modi({"DIGITAL"}); r.CabrilloMode = "DIGITAL"; break;
    case 4: case 8: k.modi({"CW", "SSB", "DIGITAL"}); r.CabrilloMode = "MIXED"; break;
    default: break;
    }
    // Only the other stations (not staying at home) count multipliers.
    if (zweig >= 5 && zweig <= 8) {
        r.MultiSet.set({eMultiDXCC, eMultiDXCCDL, eMultiCall});
        r.MultiPro = 1;
        r.cmulti2name = "DXCC";
        r.cmulti3name = "Callmulti";
    }
}

// --- Points ------------------------------------------------------------------

// Nordic Activity: 1; portable and mobile 2; maritime mobile 3.
int PunkteNordicActivity(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    const QString call = dbContestQSO.clCALL();
    int punkte = 1;
    if (call.contains(QLatin1String("/P")) || call.contains(QLatin1String("/M")))
        punkte = 2;
    if (call.contains(QLatin1String("/MM")))
        punkte = 3;
    return punkte;
}

// IPARC: 5 when the received exchange holds the member keyword, else 1.
int PunkteIPARC(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)dbContestKopf;
    const QString kennwort = contestrec.KennwortInRSTrPunkte.str();
    if (!kennwort.isEmpty() && dbContestQSO.clRSTr().contains(kennwort))
        return 5;
    return 1;
}

// Kulturerbe: 17 October, the day of the heritage sites, counts double.
int PunkteKulturerbe(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                     TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)regelwerk;
    (void)dbContestKopf;
    return ToDates::DateToDateString(dbContestQSO.clDatum(), QStringLiteral("dd.mm.")) == QLatin1String("17.10.")
               ? 2
               : 1;
}

// MountainDay: a received text of at least 15 characters scores 4, else 1.
int PunkteMountainDay(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                      TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    QString rst, zweit, dritt, viert;
    regelwerk.ZerlegeRST(dbContestQSO.clRSTr(), rst, zweit, dritt, viert);
    return zweit.size() >= 15 ? 4 : 1;
}

} // namespace melvok
