// Definitions and points of the district contests that give more for a QSO
// with a station of the organising district, its club and special stations
// or its listed special DOKs: the two Nordsee activity days ('I', 'l'),
// Brandenburg-Berlin ('C'), Schwaben ('Q'), SAAR ('d') and the Nord-Contest
// ('e', whose base points are a distance in locator squares). Also the
// locator-square distance that the Nord and the UKW Nordsee contests use.
#include "contest/definitions/clubstationen.h"
#include "core/text/zeichen.h"
#include "contest/definitions/contest_austausch.h"
#include "contest/definitions/contestblocks.h"

#include "contest/definitions/contestpunkte.h"
#include "contest/tables/dbcontest.h"
#include "core/hooks.h"
#include "refdata/locator.h"

#include <algorithm>
#include <cstdlib>

namespace melvok {

namespace {

// The short print set: E-Log cover sheet and QSO list, STF, ADIF, paper
// cover sheet and QSO list.
void bonusDruckKurz(TContestRec& r)
{
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueSTF, eDruckMenueADIF,
                   eDruckMenuePapierDeckblatt, eDruckMenuePapierListe});
}

// The file print set: E-Log cover sheet and QSO list, ADIF, paper cover
// sheet, QSO list, band list and multiplier check list, Cabrillo, E-Log band
// list.
void bonusDruckDatei(TContestRec& r)
{
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenuePapierBandliste, eDruckMenuePapierMultiListe,
                   eDruckMenueCabrillo, eDruckMenueEBandliste});
}

void bonusDOKListe(TContestRec& r, std::initializer_list<const char*> doks)
{
    int i = 1;
    for (const char* d : doks)
        r.DOKPunkteArray[i++] = d;
}

void bonusDistrikte(TContestRec& r, std::initializer_list<char16_t> distrikte)
{
    int i = 1;
    for (char16_t d : distrikte)
        r.DistriktPunkteArray[i++] = d;
}

// The DOK as second exchange part; a station without a DOK sends its serial
// number instead.
void bonusDOKOderNummer(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    r.ZweitRSTr = eRSTDOK;
    r.ZweitRSTs = eRSTDOK;
    r.RST2caption = "DOK";
    r.sZweitRSTs = k.kopf.DOK.str();
    if (k.kopf.DOK.str().isEmpty()) {
        r.ZweitRSTs = eRSTLfdNr;
        r.sZweitRSTs.clear();
    }
}


// A district DOK: a letter A..Z and two digits.
bool bonusIstDistriktForm(const QString& dok)
{
    return dok.size() == 3 && zeichen::istGross(dok[0]) && zeichen::istZiffer(dok[1])
        && zeichen::istZiffer(dok[2]);
}

// The upper-cased first four characters of a locator when they are a valid
// locator square, else an empty text.
QString bonusLocQuadrat(const QString& loc)
{
    if (loc.size() < 4)
        return {};
    const QString quadrat = loc.left(4).toUpper();
    return ToLocator::CheckLocPrim(quadrat) ? quadrat : QString();
}

} // namespace

// --- Shared by the square-counting rules ---------------------------------------

int LocQuadratAbstand(const QString& a, const QString& b)
{
    const QString qa = bonusLocQuadrat(a);
    const QString qb = bonusLocQuadrat(b);
    if (qa.isEmpty() || qb.isEmpty())
        return 0;
    const auto spalte = [](const QString& q) { return 10 * int(q[0].unicode()) + (q[2].unicode() - u'0'); };
    const auto zeile = [](const QString& q) { return 10 * int(q[1].unicode()) + (q[3].unicode() - u'0'); };
    const int dx = std::abs(spalte(qa) - spalte(qb));
    const int dy = std::abs(zeile(qa) - zeile(qb));
    return std::max(dx, dy) + 1;
}

bool DOKInPunkteListeOhneDistriktForm(const TContestRec& contestrec, const QString& dok)
{
    if (dok.size() < 2 || bonusIstDistriktForm(dok))
        return false;
    return DOKInPunkteListeText(contestrec, dok);
}

// The Schwaben-Contest's two bonus stations: the operator's list from this
// year's rules (clubstationen.h).
QStringList SchwabenBonusCalls() { return ClubStationen(ClubStationsListe::SchwabenBonus); }
void setSchwabenBonusCalls(const QStringList& calls) { setClubStationen(ClubStationsListe::SchwabenBonus, calls); }

// --- Kurzwellenaktivitätstag des Distriktes Nordsee ('I') ------------------------

void ContestBlockKWNordsee(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    r.Druckcaption = QString::fromUtf8("Kurzwellenaktivitätstag des Distriktes Nordsee");
    r.Hilfeindex = 500010401;
    r.cMultiName.clear();

    r.DatumVon = "03.10.2008";
    r.Datumbis = "03.10.2008";
    r.zeitvon = "08:00:00";
    r.zeitbis = "11:30:00";
    r.ZeitBandAuto = false;
    k.zeitSlot(1, "03.10.2008", "08:00:00", "10:00:00", {"80 m"});
    k.zeitSlot(2, "03.10.2008", "10:00:00", "11:30:00", {"40 m"});

    k.kategorienLeeren();
    k.kategorie(1, "A: 80 m", 0, "Klasse A");
    k.kategorie(2, "B: 40 m", 0, "Klasse B");

    dokAustausch(k);
    r.DrittRSTr = eRSTKeins;
    r.DrittRSTs = eRSTKeins;

    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiSet.set({eMultiDOK});
    r.MultiPro = 0;
    bonusDistrikte(r, {u'I'});
    r.DistriktMultiErlaubtArray = r.DistriktPunkteArray;

    bonusDruckKurz(r);
    r.SchalterAuswertungSichtbar = false;

    k.kopf.NutzeZus = 255;

    switch (k.kategorieZweig()) {
    case 1: k.baender({"80 m"}); k.modi({"SSB", "CW", "DIGITAL"}); break;
    case 2: k.baender({"40 m"}); k.modi({"SSB", "CW", "DIGITAL"}); break;
    default: break;
    }
}

// --- Aktivitätstag des Distriktes Nordsee ('l') -----------------------------------

void ContestBlockNordseeAktiv(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    r.Druckcaption = QString::fromUtf8("Aktivitätstag des Distriktes Nordsee");
    r.CabrilloName = r.Druckcaption;
    r.Hilfeindex = 500010401;
    r.cMultiName = "DOK";

    r.DatumVon = "03.10.2025";
    r.Datumbis = "03.10.2025";
    r.zeitvon = "08:00:00";
    r.zeitbis = "14:00:00";
    r.ZeitBandAuto = false;
    k.zeitSlot(1, "03.10.2025", "08:00:00", "10:00:00", {"80 m"});
    k.zeitSlot(2, "03.10.2025", "10:00:00", "11:00:00", {"10 m"});
    k.zeitSlot(3, "03.10.2025", "11:00:00", "13:00:00", {"2 m"});
    k.zeitSlot(4, "03.10.2025", "13:00:00", "14:00:00", {"70 cm"});

    k.kategorienLeeren();
    k.kategorie(1, "Sektion A: 80 m CW+SSB", 1, "Sektion A");
    k.kategorie(2, "Sektion B: 10 m ALL", 2, "Sektion B");
    k.kategorie(3, "Sektion C: 2 m CW+SSB", 3, "Sektion C");
    k.kategorie(4, "Sektion D: 70 cm CW+SSB", 4, "Sektion D");

    dokAustausch(k);
    r.DrittRSTr = eRSTKeins;
    r.DrittRSTs = eRSTKeins;
    // A preset third part (first name and town) that this contest does not
    // exchange; kept for the operator who adds it by hand.
    const QString eigName = k.eigName;
    const int nameLuecke = int(eigName.indexOf(QLatin1Char(' ')));
    const QString vorname = nameLuecke >= 0 ? eigName.left(nameLuecke) : k.kopf.Name.str();
    const QString ort = setupsView().eigOrt();
    const int ortLuecke = int(ort.indexOf(QLatin1Char(' ')));
    r.sDrittRSTs = vorname + QLatin1Char(' ') + (ortLuecke >= 0 ? ort.mid(ortLuecke + 1) : ort);

    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.set({eMultiDOK});
    r.MultiPro = 0;
    bonusDOKListe(r, {"Z02", "Z31", "Z36", "Z43", "Z53", "Z65", "ND", "DVI", "VO", "125BV2"});
    r.DOKMultiErlaubtArray = r.DOKPunkteArray;
    bonusDistrikte(r, {u'I'});
    r.DistriktMultiErlaubtArray = r.DistriktPunkteArray;

    bonusDruckKurz(r);
    r.SchalterAuswertungSichtbar = false;

    k.cabrilloEinzelbetrieb();
    r.CabrilloMode = "MIXED";

    k.kopf.NutzeZus = 255;

    switch (k.kategorieZweig()) {
    case 1: k.baender({"80 m"}); k.modi({"CW", "SSB"}); break;
    case 2: k.baender({"10 m"}); k.modi({"SSB", "CW"}); break;
    case 3: k.baender({"2 m"}); k.modi({"CW", "SSB"}); break;
    case 4: k.baender({"70 cm"}); k.modi({"CW", "SSB"}); break;
    default: break;
    }
    r.CabrilloBand = k.cabrilloBandErsterBand();
}

// --- Brandenburg-Berlin-Contest ('C') ------------------------------------------------

void ContestBlockBrandenburgBerlin(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    r.Druckcaption = QStringLiteral("Brandenburg-Berlin-Contest ") + k.jahr();
    r.CabrilloName = "Brandenburg-Berlin-Contest";
    r.Hilfeindex = 500010401;
    r.cMultiName = "DOK";

    r.DatumVon = "01.12.2024";
    r.Datumbis = "01.12.2024";
    r.zeitvon = "07:00:00";
    r.zeitbis = "15:00:00";
    k.zeitSlot(1, "01.12.2024", "07:00:00", "08:00:00", {"80 m"});
    k.zeitSlot(2, "01.12.2024", "08:00:00", "09:00:00", {"80 m"});
    k.zeitSlot(3, "01.12.2024", "09:00:00", "10:00:00", {"40 m"});
    k.zeitSlot(4, "01.12.2024", "10:00:00", "11:00:00", {"40 m"});
    k.zeitSlot(5, "01.12.2024", "13:00:00", "15:00:00", {"2 m", "70 cm"});

    k.kategorienLeeren();
    k.kategorie(1, "1: KW-Stationen", 0, "Klasse 1");
    k.kategorie(2, "2: UKW-Stationen", 0, "Klasse 2");
    k.kategorie(3, "3: KW-Stationen, nur Zeugnisklasse E", 0, "Klasse 3");
    k.kategorie(4, "4: SWL KW", 0, "Klasse 4");
    k.kategorie(5, "5: SWL UKW", 0, "Klasse 5");

    bonusDOKOderNummer(k);
    if (r.ZweitRSTs == eRSTLfdNr)
        r.RST2caption = "Nr";

    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiSet.set({eMultiDOK});
    r.MultiPro = 0;
    bonusDOKListe(r, {"Z20", "Z86", "Z94", "BLN", "BRA", "DVD", "DVY", "YLY", "NOTY", "NOTD", "YLD", "VO"});
    r.DOKMultiErlaubtArray = r.DOKPunkteArray;
    bonusDistrikte(r, {u'D', u'Y'});
    r.DistriktMultiErlaubtArray = r.DistriktPunkteArray;

    bonusDruckDatei(r);
    r.SchalterAuswertungSichtbar = false;

    k.cabrilloEinzelbetrieb();
    r.CabrilloMode = "MIXED";
    r.CabrilloBand = "ALL";

    k.kopf.NutzeZus = 255;

    const auto kw = [&k](bool zeitBand) {
        k.baender({"80 m", "40 m"});
        k.modi({"SSB", "CW"});
        k.r.ZeitBandAuto = zeitBand;
    };
    const auto ukw = [&k] {
        k.baender({"2 m", "70 cm"});
        k.modi({"SSB", "CW", "FM"});
        k.r.ZeitBandAuto = false;
    };
    // Listeners log the serial number they hear as third part.
    const auto swl = [&r] {
        r.SWLMode = true;
        r.DrittRSTs = eRSTLfdNr;
        r.RST3caption = "Nr";
    };
    switch (k.kategorieZweig()) {
    case 1: kw(true); break;
    case 2: ukw(); break;
    case 3: kw(false); break;
    case 4: kw(true); swl(); break;
    case 5: ukw(); swl(); break;
    default: break;
    }
}

// --- Schwaben-Contest ('Q') ---------------------------------------------------------

void ContestBlockSchwaben(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    r.Druckcaption = "Schwaben-Contest 2025";
    r.CabrilloName = "SCHWABEN-CONTEST";
    r.Hilfeindex = 500010401;

    r.DatumVon = "04.01.2025";
    r.Datumbis = "04.01.2025";
    r.zeitvon = "07:00:00";
    r.zeitbis = "16:00:00";
    r.ZeitBandAuto = false;
    k.zeitSlot(1, "06.01.2024", "07:00:00", "12:00:00", {"80 m", "40 m"});
    k.zeitSlot(2, "06.01.2024", "12:00:00", "16:00:00", {"2 m", "70 cm"});

    k.kategorienLeeren();
    // The short name of a category is its caption.
    k.kategorie(1, "A: KW SSB", 0, "A: KW SSB");
    k.kategorie(2, "B: KW CW", 0, "B: KW CW");
    k.kategorie(3, "C: KW Mixed (SSB/CW)", 0, "C: KW Mixed (SSB/CW)");
    k.kategorie(4, "D: UKW", 0, "D: UKW");

    // The caption stays "DOK" also when a station without one sends its
    // serial number.
    bonusDOKOderNummer(k);
    r.DrittRSTr = eRSTKeins;

    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiSet.clear();
    r.MultiPro = 1;
    bonusDOKListe(r, {"Z30", "DVT", "YLT", "SQ"});
    bonusDistrikte(r, {u'T'});

    bonusDruckDatei(r);
    r.SchalterAuswertungSichtbar = false;

    k.cabrilloEinzelbetrieb();
    r.CabrilloBand = "ALL";

    k.kopf.NutzeZus = 255;

    switch (k.kategorieZweig()) {
    case 1:
        k.baender({"80 m", "40 m"}); k.modi({"SSB"});
        r.CabrilloMode = r.ModeArray[1];
        break;
    case 2:
        k.baender({"80 m", "40 m"}); k.modi({"CW"});
        r.CabrilloMode = r.ModeArray[1];
        break;
    case 3:
        k.baender({"80 m", "40 m"}); k.modi({"SSB", "CW"});
        r.CabrilloMode = "MIXED";
        break;
    case 4:
        k.baender({"2 m", "70 cm"}); k.modi({"CW", "SSB", "FM"});
        r.CabrilloMode = "MIXED";
        locatorAustausch(k, 3);
        break;
    default:
        break;
    }
}

// --- SAAR-Contest ('d') ----------------------------------------------------------------

void ContestBlockSaar(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    r.Druckcaption = QStringLiteral("SAAR-Contest ") + k.jahr();
    r.Hilfeindex = 500010401;
    r.cMultiName = "DOK";
    r.cmulti2name.clear();
    r.cmulti3name.clear();

    r.DatumVon = "16.07.2016";
    r.Datumbis = "17.07.2016";
    r.zeitvon = "06:00";
    r.zeitbis = "10:00";
    r.ZeitBandAuto = false;

    k.kategorienLeeren();
    k.kategorie(1, "Klasse A: 80m SSB", 0, "Klasse A");
    k.kategorie(2, "Klasse B: 80m CW", 0, "Klasse B");
    k.kategorie(3, "Klasse C: 40m SSB", 0, "Klasse C");
    k.kategorie(4, "Klasse D: 40m CW", 0, "Klasse D");
    k.kategorie(5, "Klasse E: 10m  Phonie und CW", 0, "Klasse E");
    k.kategorie(6, "Klasse F: 2m SSB und CW", 0, "Klasse F");
    k.kategorie(7, "Klasse G: 80m DIGITAL", 0, "Klasse G");

    dokAustausch(k);

    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiSet.set({eMultiDOK});
    r.MultiPro = 0;
    r.DOKMultiErlaubtArray[1] = "Z19";
    r.DOKMultiErlaubtArray[2] = "YLQ";
    r.DistriktMultiErlaubtArray[1] = u'Q';
    bonusDOKListe(r, {"Z19"});
    bonusDistrikte(r, {u'Q'});

    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueSTF, eDruckMenueADIF,
                   eDruckMenuePapierDeckblatt, eDruckMenuePapierListe, eDruckMenuePapierBandliste,
                   eDruckMenueEBandliste});

    // No category chosen yet: no band.
    switch (k.kategorieZweig(false)) {
    case 1: k.baender({"80 m"}); k.modi({"SSB"}); break;
    case 2: k.baender({"80 m"}); k.modi({"CW"}); break;
    case 3: k.baender({"40 m"}); k.modi({"SSB"}); break;
    case 4: k.baender({"40 m"}); k.modi({"CW"}); break;
    case 5: k.baender({"10 m"}); k.modi({"SSB", "CW", "FM"}); break;
    case 6: k.baender({"2 m"}); k.modi({"SSB", "CW"}); break;
    case 7: k.baender({"80 m"}); k.modi({"DIGITAL"}); break;
    default: break;
    }
}

// --- Nord-Contest ('e') -------------------------------------------------------------------

void ContestBlockNord(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    r.Druckcaption = QStringLiteral("Nord-Contest ") + k.jahr();
    r.Hilfeindex = 500010401;
    r.cMultiName = "Loc";
    r.cmulti2name = "DOK";

    r.DatumVon = "26.04.2025";
    r.Datumbis = "26.04.2025";
    r.zeitvon = "12:00";
    r.zeitbis = "16:00";
    r.ZeitBandAuto = true;
    k.zeitSlot(1, r.DatumVon.str(), "12:00:00", "14:30:00", {"2 m"});
    k.zeitSlot(2, r.DatumVon.str(), "14:30:00", "16:00:00", {"70 cm"});

    k.kategorienLeeren();
    k.kategorie(1, "Sektion A - 144MHz", 0, "Sektion A");
    k.kategorie(2, "Sektion B - 432MHz", 0, "Sektion B");

    // Serial number, 6-character locator, DOK.
    austausch(k, eRSTLfdNr, eRSTLoc6, eRSTDOK);
    r.RST4caption = "DOK";
    r.sDrittRSTs = k.eigLoc.left(6);
    r.sViertRSTs = k.kopf.DOK.str();

    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiSet.set({eMultiDOK, eMultiLoc4});
    r.MultiPro = 0;
    int i = 1;
    for (char16_t d : {u'E', u'H', u'I', u'M', u'V'})
        r.DistriktMultiErlaubtArray[i++] = d;
    r.DistriktPunkteArray = r.DistriktMultiErlaubtArray;
    bonusDOKListe(r, {"Z01",   "Z02",   "Z07",    "Z08",   "Z10",  "Z24",   "Z27",  "Z28",    "Z31",   "Z35",
                      "Z36",   "Z43",   "Z47",    "Z50",   "Z53",  "Z65",   "Z70",  "Z71",    "Z72",   "Z78",
                      "Z79",   "Z84",   "Z87",    "Z89",   "AFM",  "AIS",   "CW",   "DCW",    "DI",    "DN",
                      "DOK",   "DSW",   "DVE",    "DVH",   "DVI",  "DVM",   "DVV",  "DVZ",    "EUDXF", "FIH",
                      "FTG",   "FUBZ",  "FZH",    "GDM",   "GDXF", "HFC",   "HHC",  "HMB",    "IBF",   "IPA",
                      "JR",    "JUH",   "MCM",    "MF",    "MFP",  "MVP",   "ND",   "NOTH",   "QCWA",  "QRP",
                      "RDP",   "SH",    "SKCC",   "SWL",   "U995", "VFDB",  "VFDBHQ", "VO",   "WFFDL", "WWFF",
                      "YL",    "YLE",   "YLH",    "YLI",   "YLM",  "YLV",   "YLZ",  "AJWM",   "DVN",   "YLN",
                      "150FWR", "15OPI", "50H41", "60H34", "65M21", "75H19", "70H02", "70BW", "CMO23", "AUEC25",
                      "DOK25", "VFDB75"});
    r.DOKMultiErlaubtArray = r.DOKPunkteArray;

    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenuePapierBandliste, eDruckMenueEBandliste, eDruckMenueEDI});

    // No category chosen yet: no band and no mode.
    switch (k.kategorieZweig(false)) {
    case 1: k.baender({"2 m"}); k.modi({"CW", "SSB"}); break;
    case 2: k.baender({"70 cm"}); k.modi({"CW", "SSB"}); break;
    default: break;
    }
}

// --- Points -------------------------------------------------------------------------------

// Nordsee ('I', 'l'): a club or special station of district I scores 2.
int PunkteNordsee(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    const QString dok = dbContestQSO.clDOK();
    if (!dok.isEmpty() && dok[0] == QLatin1Char('I') && PunkteDLCall(dbContestQSO.clCALL()))
        return 2;
    return 1;
}

// Brandenburg-Berlin ('C'): listeners 1; HF class 1 scores 3 for district D
// and Y stations and the listed DOKs, 1 otherwise; every other class 3.
// A log without a category is set up as class 1 by the definition block, so
// it is scored as class 1 here too (not with the flat 3 of the other classes).
int PunkteBrandenburgBerlin(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    if (contestrec.SWLMode)
        return 1;
    TContestKopf kopf{};
    dbContestKopf.getRecKopf(kopf);
    if (kopf.Teilnahmeart <= 1)
        return (DOKInPunkteListe(contestrec, dbContestQSO) || DOKInPunkteDistrikt(contestrec, dbContestQSO)) ? 3 : 1;
    return 3;
}

// Schwaben ('Q'): district T stations 5, their club, special and portable
// stations and the bonus stations 10, everything else 1.
int PunkteSchwaben(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)dbContestKopf;
    if (!DOKInPunkteListe(contestrec, dbContestQSO) && !DOKInPunkteDistrikt(contestrec, dbContestQSO))
        return 1;
    const QString call = dbContestQSO.clCALL();
    const qsizetype schraegT = call.indexOf(QLatin1String("/T"));
    const bool zehn = PunkteDLCall(call) || (call.size() >= 2 && call[1] == QLatin1Char('N'))
        || (schraegT >= 0 && schraegT == call.size() - 2) || dbContestQSO.clDOK() == QLatin1String("Z30")
        || IstClubStation(ClubStationsListe::SchwabenBonus, call);
    return zehn ? 10 : 5;
}

// SAAR ('d'): the own DOK 0; district Q and "Z19" 2, their club stations 3;
// everything else 1.
int PunkteSaar(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    if (IstEigenerDOK(dbContestKopf, dbContestQSO))
        return 0;
    if (DOKInPunkteListe(contestrec, dbContestQSO) || DOKInPunkteDistrikt(contestrec, dbContestQSO))
        return PunkteDLCall(dbContestQSO.clCALL()) ? 3 : 2;
    return 1;
}

// Nord ('e'): the distance in locator squares plus 10 for a listed special
// DOK.
int PunkteNord(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)dbContestKopf;
    int punkte = 0;
    const QString qsoLoc = dbContestQSO.clLOC();
    const QString eigLoc = setupsView().eigLoc();
    if (qsoLoc.size() >= 4 && eigLoc.size() >= 4)
        punkte = LocQuadratAbstand(qsoLoc, eigLoc);
    if (DOKInPunkteListeOhneDistriktForm(contestrec, dbContestQSO.clDOK()))
        punkte += 10;
    return punkte;
}

} // namespace melvok
