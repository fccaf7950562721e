// German district contests whose points weigh a QSO by its mode:
// Rheinland-Pfalz - Aktivitätsabende ('R') and - Aktivitätswoche ('h'),
// Westfalen Nord ('c') and Westfalen Süd ('y') Aktivitätstag. Mode names are
// compared as whole texts, exactly as the QSO stores them.
#include "contest/definitions/contest_distrikt.h"
#include "contest/definitions/clubstationen.h"
#include "contest/definitions/contestblocks.h"
#include "contest/definitions/contestpunkte.h"
#include "contest/tables/dbcontest.h"

namespace melvok {

namespace {

// The club and special stations of district K that count as call
// multipliers: the operator's list from this year's rules (clubstationen.h).
// The list has room for 100 calls; more are left out.
void distriktModeCallsSetzen(TDOKArray& liste, ClubStationsListe calls)
{
    for (int i = 1; i <= liste.size(); ++i)
        liste[i].clear();
    ClubStationenEintragen(liste, calls);
}

ClubStationsListe rlpCallListe(bool aktivitaetswoche)
{
    return aktivitaetswoche ? ClubStationsListe::RheinlandPfalzWoche : ClubStationsListe::RheinlandPfalzAbende;
}

// Westfalen: FM 2, SSB 4, CW 6, any other mode 1.
int distriktModeWestfalen(const QString& mode)
{
    if (mode == u"FM")
        return 2;
    if (mode == u"SSB")
        return 4;
    if (mode == u"CW")
        return 6;
    return 1;
}

} // namespace

QStringList RheinlandPfalzCallMultis(bool aktivitaetswoche)
{
    return ClubStationen(rlpCallListe(aktivitaetswoche));
}

void setRheinlandPfalzCallMultis(bool aktivitaetswoche, const QStringList& calls)
{
    setClubStationen(rlpCallListe(aktivitaetswoche), calls);
}

// --- Rheinland-Pfalz - Aktivitätsabende ('R') ---------------------------------------

void ContestBlockRLPAbende(TContestBlockKontext& k)
{
    using namespace distrikt;
    TContestRec& r = k.r;
    distriktGrundwerte(k);

    r.Druckcaption = "Rheinland-Pfalz - Aktivitätsabende";
    r.CabrilloName = r.Druckcaption;
    r.cMultiName = "DOK";
    r.cmulti2name = "Callmulti";

    r.DatumVon = "03.10.2025";
    r.Datumbis = "03.10.2025";
    r.zeitvon = "16:00:00";
    r.zeitbis = "18:00:00";
    r.ZeitBandAuto = false;
    k.zeitSlot(1, "10.05.2025", "16:00:00", "18:00:00", {"2 m"});
    k.zeitSlot(2, "31.05.2025", "16:00:00", "18:00:00", {"70 cm"});
    k.zeitSlot(3, "23.08.2025", "16:00:00", "18:00:00", {"10 m"});
    k.zeitSlot(4, "03.10.2025", "16:00:00", "18:00:00", {"80 m"});

    k.kategorie(1, "2 m", 1, "2m");
    k.kategorie(2, "70cm", 2, "70cm");
    k.kategorie(3, "10m", 3, "10m");
    k.kategorie(4, "80m", 4, "80m");

    dokAustausch(k);
    r.Callbegrenzung = CallBandNurMeldung;

    r.MultiSet.set({eMultiDOK, eMultiCall});
    r.MultiPro = 0;
    doksSetzen(r.DOKPunkteArray, {"Z11", "Z22", "Z74", "Z77", "DVK", "CPU", "EPG", "VO", "NOTK", "IPA", "RTA",
                                  "165NT", "AJWK", "EMVK", "RP", "YLK", "JSZ21", "25GEO", "DOG", "OMRT", "CW"});
    distrikteSetzen(r.DistriktPunkteArray, {u'K'});
    punktelistenAlsMultilisten(r);
    distriktModeCallsSetzen(r.CallMultiErlaubtArray, ClubStationsListe::RheinlandPfalzAbende);
    distriktDrucksatz(r);

    k.cabrilloEinzelbetrieb();
    r.CabrilloMode = "MIXED";
    r.CabrilloBand = "ALL";

    k.kopf.NutzeZus = 255;

    // No chosen category: no band and no mode, so the log cannot start
    // before its evening is chosen.
    const int zweig = k.kategorieZweig(false);
    const auto band = [&r, &k](const char* name) {
        k.baender({name});
        k.modi({"SSB", "CW", "FM"});
        r.CabrilloBand = k.cabrilloBandErsterBand();
    };
    const auto ukw = [&r, &k] {
        locatorAustausch(k, 3, "Loc");
        r.MultiSet.set({eMultiDOK, eMultiLoc4, eMultiCall});
        r.cmulti3name = "Loc";
    };
    switch (zweig) {
    case 1: band("2 m"); ukw(); break;
    case 2: band("70 cm"); ukw(); r.Callbegrenzung = CallBegrenzungKeine; break;
    case 3: band("10 m"); break;
    case 4: band("80 m"); break;
    default: break;
    }
}

// SSB and FM 2, CW 3; a QSO with a station of the own DOK scores nothing.
int PunkteRLPAbende(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    int punkte = 2;
    if (dbContestQSO.clMode() == u"CW")
        punkte = 3;
    if (IstEigenerDOK(dbContestKopf, dbContestQSO))
        punkte = 0;
    return punkte;
}

// --- Rheinland-Pfalz - Aktivitätswoche ('h') ---------------------------------------

void ContestBlockRLPWoche(TContestBlockKontext& k)
{
    using namespace distrikt;
    TContestRec& r = k.r;
    distriktGrundwerte(k);

    r.Druckcaption = "Rheinland-Pfalz - Aktivitätswoche";
    r.CabrilloName = "Aktivitätswoche Rheinland-Pfalz";
    r.cMultiName = "DOK";
    r.cmulti2name = "Callmulti";

    r.DatumVon = "01.01.2025";
    r.Datumbis = "07.01.2025";
    r.zeitvon = "00:00:00";
    r.zeitbis = "23:59:59";
    r.ZeitBandAuto = false;

    // The file name of the log is the own call and the own DOK.
    k.kategorie(1, "alle Klassen", 0, k.eigCall + QLatin1Char('-') + k.kopf.DOK.str());

    dokAustausch(k);
    r.Callbegrenzung = CallBandModeTagNurMeldung;

    r.MultiSet.set({eMultiDOK, eMultiCall});
    r.MultiPro = 1;
    doksSetzen(r.DOKPunkteArray, {"Z11", "Z22", "Z74", "Z77", "Z82", "DVK", "YLK", "AJWK", "EMVK", "RP"});
    distrikteSetzen(r.DistriktPunkteArray, {u'K'});
    punktelistenAlsMultilisten(r);
    distriktModeCallsSetzen(r.CallMultiErlaubtArray, ClubStationsListe::RheinlandPfalzWoche);
    distriktDrucksatz(r);

    k.cabrilloEinzelbetrieb();
    r.CabrilloMode = "MIXED";
    r.CabrilloBand = "ALL";

    k.kopf.NutzeZus = 255;

    switch (k.kategorieZweig()) {
    case 1:
        k.baender({"160 m", "80 m", "60 m", "40 m", "20 m", "15 m", "10 m", "6 m", "4 m", "2 m", "70 cm", "23 cm"});
        k.modi({"SSB", "CW", "FM", "AM"});
        break;
    case 2:
        k.baender({"80 m"});
        k.modi({"CW"});
        r.CabrilloBand = k.cabrilloBandErsterBand();
        r.CabrilloMode = "CW";
        break;
    case 3:
        k.baender({"10 m"});
        k.modi({"SSB", "CW", "FM"});
        r.CabrilloBand = k.cabrilloBandErsterBand();
        break;
    case 4:
        k.baender({"2 m"});
        k.modi({"SSB", "CW", "FM"});
        r.CabrilloBand = k.cabrilloBandErsterBand();
        break;
    case 5:
        k.baender({"70 cm", "23 cm", "13 cm", "9 cm", "6 cm", "3 cm", "1.2cm", "0.6cm"});
        k.modi({"SSB", "CW", "FM"});
        break;
    case 6: {
        // Every band code from 'a' to 'w', in that order.
        for (int i = 1; i <= r.BandArray.size(); ++i)
            r.BandArray[i] = 0;
        int i = 1;
        for (char16_t c = u'a'; c <= u'w'; ++c)
            r.BandArray[i++] = c;
        k.modi({"SSB", "CW"});
        break;
    }
    default: break;
    }
}

// Phone 2, CW 3, anything else 1; doubled on 23 cm. A listener scores 1 per
// QSO, and a QSO with a station of the own DOK nothing.
int PunkteRLPWoche(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    int punkte = 1;
    const QString mode = dbContestQSO.clMode();
    if (mode == u"FM" || mode == u"AM" || mode == u"SSB")
        punkte = 2;
    else if (mode == u"CW")
        punkte = 3;
    if (dbContestQSO.clBandcode() == 'm')
        punkte *= 2;
    if (contestrec.SWLMode)
        punkte = 1;
    if (IstEigenerDOK(dbContestKopf, dbContestQSO))
        punkte = 0;
    return punkte;
}

// --- Westfalen Nord Aktivitätstag ('c') ----------------------------------------------

void ContestBlockWestfalenNord(TContestBlockKontext& k)
{
    using namespace distrikt;
    TContestRec& r = k.r;
    distriktGrundwerte(k);

    r.Druckcaption = "Westfalen Nord Aktivitätstag";
    r.cMultiName = "DOK";

    // The activity day is held monthly: no fixed day.
    r.zeitvon = "19:00";
    r.zeitbis = "21:00";
    r.ZeitBandAuto = false;

    k.kategorie(1, "alle", 0, QString());
    k.baender({"2 m", "70 cm"});
    k.modi({"SSB", "CW", "FM"});

    dokAustausch(k);
    r.Callbegrenzung = CallNichtDoppelt;

    r.MultiSet.set({eMultiDOK});
    r.MultiPro = 0;
    doksSetzen(r.DOKMultiErlaubtArray, {"WN", "Z14", "Z34", "Z41", "Z60", "Z80", "DVN", "YLN"});
    distrikteSetzen(r.DistriktMultiErlaubtArray, {u'N'});
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueSTF, eDruckMenueADIF,
                   eDruckMenuePapierDeckblatt, eDruckMenuePapierListe});

    k.kopf.NutzeZus = 255;
}

int PunkteWestfalenNord(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    return distriktModeWestfalen(dbContestQSO.clMode());
}

// --- Westfalen Süd Aktivitätstag ('y') -----------------------------------------------

void ContestBlockWestfalenSued(TContestBlockKontext& k)
{
    using namespace distrikt;
    TContestRec& r = k.r;
    distriktGrundwerte(k);

    r.Druckcaption = "Westfalen Süd Aktivitätstag";
    r.CabrilloName = r.Druckcaption;
    r.cMultiName = "DOK";

    r.zeitvon = "19:00";
    r.zeitbis = "21:00";
    r.ZeitBandAuto = false;

    k.kategorie(1, "Einmann-Station (Single-OP)", 0, "single-op");
    k.kategorie(2, "Mehrmann-Station (Multi-OP)", 0, "multi-op");
    k.baender({"2 m", "70 cm"});
    k.modi({"SSB", "CW", "FM"});

    dokAustausch(k);
    r.Callbegrenzung = CallBandNurMeldung;

    r.MultiSet.set({eMultiDOK});
    r.MultiPro = 0;
    doksSetzen(r.DOKMultiErlaubtArray, {"DWS", "Z03", "Z38", "Z92", "Z93", "DVO", "YLO", "NOTO"});
    distrikteSetzen(r.DistriktMultiErlaubtArray, {u'O'});
    r.Drucken.set({eDruckMenueADIF, eDruckMenuePapierDeckblatt, eDruckMenuePapierListe, eDruckMenueCabrillo});

    r.CabrilloAssi = "NON-ASSISTED";
    r.CabrilloPower = "HIGH";
    r.CabrilloMode = "MIXED";
    r.CabrilloBand = "ALL";

    k.kopf.NutzeZus = 255;

    // Without a chosen category the Cabrillo data carry no operator category.
    switch (k.kategorieZweig(false)) {
    case 1: r.CabrilloOperator = "SINGLE-OP"; break;
    case 2:
        r.CabrilloOperator = "MULTI-OP";
        r.CabrilloHinweis = "Operator eintragen";
        break;
    default: break;
    }
}

int PunkteWestfalenSued(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    return distriktModeWestfalen(dbContestQSO.clMode());
}

} // namespace melvok
