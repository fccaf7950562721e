// Definitions and points of the special events and activity days: the
// Europatag der Schulstationen ('E'), the FUNK.TAG Kassel Contest (8), the
// Großraum-Mobilwettbewerb 80m ('m') and the MSSprint meteor-scatter sprint
// ('j').
#include "contest/definitions/contest_austausch.h"
#include "contest/definitions/contestblocks.h"

#include "contest/definitions/contestfkt.h"
#include "contest/definitions/contestpunkte.h"
#include "contest/contestservices.h"
#include "contest/tables/dbcontest.h"
#include "refdata/dbprefix.h"

namespace melvok {

namespace {

// The own first name as the school stations send it: the name up to its
// first blank, the whole name when nothing stands before the blank.
QString sonderVorname(const QString& name)
{
    const QString vorn = name.section(QLatin1Char(' '), 0, 0);
    return vorn.isEmpty() ? name : vorn;
}

// The DXCC entity of a call today: through the prefix tables the caller
// hands on, else through the installed prefix service. The look-up never
// asks the operator to choose an entity. False when nothing is found.
bool sonderDXCCHeute(const QString& call, TdbPrefix* dPrefix, TdbPrefix* dbPrefixEig, TdbPrefix* dbPrefixSpezial,
                     TdbPrefix* dbPrefixCty, QString& dxcc)
{
    if (dPrefix) {
        if (dPrefix->FindePrefixHeute(call, false, dbPrefixEig, dbPrefixSpezial, dbPrefixCty, 1) != 0)
            return false;
        dxcc = dPrefix->DXCC();
        return true;
    }
    QString kontinent;
    return contestUmfeld().FindePrefixHeute(call, dxcc, kontinent);
}

} // namespace

void ContestBlockEuropatag(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    // Names
    k.editionsTitel();
    r.Druckcaption = "Europatag der Schulstationen";
    r.cMultiName = "WAE";
    r.cmulti2name = "Loc";
    r.Hilfeindex = 500010401;

    // Period
    r.DatumVon = "05.05.2025";
    r.Datumbis = "05.05.2025";
    r.zeitvon = "07:00:00";
    r.zeitbis = "17:00:00";
    r.ZeitBandAuto = false;

    // Categories
    k.kategorienLeeren();
    k.kategorie(1, "A nur HF", 0, "HF");
    k.kategorie(2, "B nur VHF/UHF", 0, "VHF-UHF");
    k.kategorie(3, "C QO-100 oder anderer Sat", 0, "SAT");

    // Modes
    k.modi({"SSB", "CW", "FM", "DIGITAL"});

    // Exchange: locator and first name
    austausch(k, eRSTLoc6, eRSTName);
    r.RST2caption = "LOC";
    r.RST3caption = "Name";
    r.sZweitRSTs = k.eigLoc;
    r.sDrittRSTs = sonderVorname(k.eigName);

    // Duplicates, multipliers, printouts
    r.Callbegrenzung = CallModeCWSSBDigi;
    r.MultiPro = 1;
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe});
    r.DruckEmpfohlen.set({eDruckMenuePapierDeckblatt, eDruckMenuePapierListe});
    r.SchalterAuswertungSichtbar = false;

    // By category: the bands; the multipliers come with a known category.
    const auto multis = [&r] { r.MultiSet.set({eMultiDXCC, eMultiDXCCDL, eMultiDXCCnurEU, eMultiWAE}); };
    switch (k.kategorieZweig()) {
    case 1: k.baender({"160 m", "80 m", "40 m", "20 m", "15 m", "10 m"}); multis(); break;
    case 2: k.baender({"2 m", "70 cm"}); multis(); break;
    case 3: k.baender({"13 cm", "70 cm", "2 m"}); multis(); break;
    default: break;
    }
}

void ContestBlockFunkTag(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    const bool dl = ContestDLTeilnehmer(k.kopf);

    // Names
    k.editionsTitel();
    r.Druckcaption = "FUNK.TAG Kassel Contest";
    r.CabrilloName = "FUNK.TAG";
    r.cMultiName = "Distrikt";
    r.cmulti2name = "Prefix";
    r.Hilfeindex = 500010401;

    // Period
    r.DatumVon = "28.08.2022";
    r.Datumbis = "28.08.2022";
    r.zeitvon = "13:00:00";
    r.zeitbis = "18:00:00";
    r.ZeitBandAuto = false;

    // Categories
    k.kategorienLeeren();
    k.kategorie(1, "SOP AB SSB LP", 0, "SOP_AB_SSB_LP");
    k.kategorie(2, "SOP AB CW LP", 0, "SOP_AB_CW_LP");
    k.kategorie(3, "SOP AB Mixed LP", 0, "SOP_AB_Mixed_LP");
    k.kategorie(4, "SWL KW", 0, "SWL_KW");
    k.kategorie(5, "SOP 2m Mixed, LP", 0, "SOP_2m_Mixed_LP");

    // Exchange: the DOK; without one a German station sends "NM" and any
    // other station a serial number.
    r.ZweitRSTr = eRSTDOK;
    r.ZweitRSTs = eRSTDOK;
    r.RST2caption = "DOK / lfd.Nr";
    r.sZweitRSTs = k.kopf.DOK.str();
    if (k.kopf.DOK.str().isEmpty()) {
        if (dl) {
            r.sZweitRSTs = QStringLiteral("NM");
        } else {
            r.sZweitRSTs = QString();
            r.ZweitRSTs = eRSTLfdNr;
        }
    }
    r.LfdNr000 = true;

    // Duplicates, multipliers, printouts
    r.Callbegrenzung = CallBandModeNurMeldung;
    if (dl)
        r.MultiSet.set({eMultiPrefix, eMultiDistrikt, eMultiDistriktErlaubt});
    else
        r.MultiSet.set({eMultiDistrikt, eMultiDistriktErlaubt, eMultiPrefixOhneDL});
    r.MultiPro = 0;
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenueCabrillo});

    // Header
    k.kopf.NutzeZus = 255;

    const auto kw = [&r, &k](std::initializer_list<const char*> modi, const char* cabMode) {
        k.baender({"80 m", "40 m"});
        k.modi(modi);
        r.CabrilloMode = cabMode;
        r.CabrilloAssi = "NON-ASSISTED";
        r.CabrilloPower = "LOW";
        r.CabrilloOperator = "SINGLE-OP";
        r.CabrilloBand = "ALL";
    };
    switch (k.teilnahmeart()) {
    case 0:
        k.baender({"80 m", "40 m"});
        k.modi({"SSB"});
        break;
    case 1: kw({"SSB"}, "SSB"); break;
    case 2: kw({"CW"}, "CW"); break;
    case 3: kw({"CW", "SSB"}, "MIXED"); break;
    case 4:
        kw({"CW", "SSB"}, "MIXED");
        r.SWLMode = true;
        break;
    case 5:
        // 2 m: serial number and locator, scored by distance, no multipliers.
        k.baender({"2 m"});
        k.modi({"CW", "SSB", "FM"});
        r.Callbegrenzung = CallBandNurMeldung;
        r.ZweitRSTr = eRSTLfdNr;
        r.ZweitRSTs = eRSTLfdNr;
        r.sZweitRSTs = QString();
        r.RST2caption = "lfd.Nr.";
        r.DrittRSTr = eRSTLoc6;
        r.DrittRSTs = eRSTLoc6;
        r.sDrittRSTs = k.kopf.MLOC.str();
        r.RST3caption = "LOC";
        r.cMultiName.clear();
        r.cmulti2name.clear();
        r.MultiSet.clear();
        r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF,
                       eDruckMenuePapierDeckblatt, eDruckMenuePapierListe, eDruckMenueEDI});
        break;
    default: break;
    }
}

void ContestBlockMobilwettbewerb(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    // Names
    k.editionsTitel();
    r.Druckcaption = QStringLiteral("Großraum-Mobilwettbewerb 80m ") + k.jahr();
    r.cMultiName.clear();
    r.cmulti2name.clear();
    r.cmulti3name.clear();
    r.Hilfeindex = 500010401;

    // Period: times only, without seconds.
    r.zeitvon = "05:30";
    r.zeitbis = "07:30";
    r.ZeitBandAuto = false;

    // Categories
    k.kategorienLeeren();
    k.kategorie(1, "alle", 0, QString());

    // Bands and modes
    k.baender({"80 m", "2 m", "70 cm"});
    k.modi({"CW", "SSB", "FM"});

    // Exchange: participant number (five digits) and locator
    austausch(k, eRSTFrei, eRSTLoc6);
    r.RST2caption = "Teiln.Nr.";
    r.RST3caption = "LOC";
    // At least five digits: a longer number is sent whole, never as a
    // picture overflow.
    r.sZweitRSTs = k.kopf.ODX > 0 ? k.odxText().rightJustified(5, QLatin1Char('0')) : QString();
    r.sDrittRSTs = k.eigLoc;

    // Duplicates, multipliers, printouts
    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.clear();
    r.MultiPro = 0;
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenuePapierBandliste, eDruckMenueEBandliste});
}

void ContestBlockMSSprint(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    // Names
    k.editionsTitel();
    r.Druckcaption = "MSSprint-Contest";
    r.cMultiName.clear();
    r.KennwortInRSTrMulti.clear();
    r.Hilfeindex = 500010401;

    // Period
    r.DatumVon = "12.08.2012";
    r.Datumbis = "13.08.2012";
    r.zeitvon = "12:00:00";
    r.zeitbis = "12:00:00";
    r.ZeitBandAuto = false;

    // Categories
    k.kategorienLeeren();
    k.kategorie(1, "QRP (max. 1,5 KW ERP/2.5KW EIRP)", 0, QString());
    k.kategorie(2, "QRO (> 1,5 KW ERP/12KW EIRP)", 0, QString());
    k.kategorie(3, "TEAM (no power limitation)", 0, QString());

    // Bands and modes
    k.baender({"2 m"});
    k.modi({"CW", "SSB", "FSK441"});

    // Exchange: the locator
    locatorAustausch(k, 2);

    // Duplicates, multipliers, printouts
    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.clear();
    r.MultiPro = 1;
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenueEBandliste});
    r.SchalterAuswertungSichtbar = false;

    // Header
    k.kopf.NutzeZus = 255;

    // Teams work without the meteor-scatter mode.
    if (k.teilnahmeart() == 3)
        r.ModeArray[3].clear();
}

// --- Points ------------------------------------------------------------------
// The Mobilwettbewerb and the MSSprint score the distance (PunkteUKWEntfernung).

// Europatag: the distance for a European station outside FT8 and FT4.
int PunkteEuropatag(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    const QString mode = dbContestQSO.clMode();
    if (dbContestQSO.clCont() != QLatin1String("EU") || mode == QLatin1String("FT8") || mode == QLatin1String("FT4"))
        return 0;
    return dbContestQSO.clkm();
}

// FUNK.TAG: 1 a QSO; the 2-m category scores the distance, the listeners
// 3 for CW. A station from outside Germany scores only QSOs with German
// stations; a call whose entity cannot be found counts as not German.
int PunkteFunkTag(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO, TdbPrefix* dPrefix,
                  TdbPrefix* dbPrefixEig, TdbPrefix* dbPrefixSpezial, TdbPrefix* dbPrefixCty)
{
    (void)contestrec;
    TContestKopf kopf{};
    dbContestKopf.getRecKopf(kopf);
    int punkte = 1;
    if (kopf.Teilnahmeart == 5)
        punkte = dbContestQSO.clkm();
    if (kopf.Teilnahmeart == 4 && dbContestQSO.clMode() == QLatin1String("CW"))
        punkte = 3;
    if (!ContestDLTeilnehmer(kopf)) {
        QString dxcc;
        if (!sonderDXCCHeute(dbContestQSO.clCALL(), dPrefix, dbPrefixEig, dbPrefixSpezial, dbPrefixCty, dxcc)
            || dxcc != QLatin1String("DL"))
            punkte = 0;
    }
    return punkte;
}

} // namespace melvok
