// German national HF contests: Worked All Germany (87, 'W'), the DARC
// 10-m contest (49, '1'), the DARC RTTY short contest (22) and the DLPX
// contest (33, '!').
#include "contest/definitions/clubstationen.h"
#include "core/text/zeichen.h"
#include "contest/definitions/contest_austausch.h"
#include "contest/definitions/contest_kw.h"
#include "contest/definitions/contestblocks.h"
#include "contest/definitions/contestfkt.h"
#include "contest/tables/dbcontest.h"

#include <QStringList>

namespace melvok {

namespace {

using namespace kwcontest;

// The points rule's own-station test. Unlike the German-participant test of
// the definition block it does not give up on an empty header call: a
// district DOK alone makes the station German.
bool wagEigeneStationDeutsch(const TContestKopf& kopf)
{
    // The call is tried first and the DOK is the second chance. "DL1ABC" passes because L lies in
    // J to R, "DU1ABC" does not, and a lower-case call fails as well because the letters are
    // compared as capitals. The size test keeps call[1] inside the string.
    const QString call = kopf.Call.str();
    if (call.size() >= 2 && call[0] == QLatin1Char('D')) {
        const QChar c = call[1];
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('H')) || (c >= QLatin1Char('J') && c <= QLatin1Char('R')))
            return true;
    }
    // Exactly three characters count, a capital letter and two digits: "F12" passes, "F1" and
    // "12F" do not. A longer DOK proves nothing here, so such a station needs a German call in the
    // header. The size test must stay in front of the three index accesses.
    const QString dok = kopf.DOK.str();
    return dok.size() == 3 && zeichen::istGross(dok[0]) && zeichen::istZiffer(dok[1]) && zeichen::istZiffer(dok[2]);
}

} // namespace

// The organiser's club and special stations (up to nine) are the call
// multipliers; the operator enters this year's calls (clubstationen.h).
QStringList DLPXClubCalls() { return ClubStationen(ClubStationsListe::DLPX); }
// Getter, setter and ContestBlockDLPX use the same list key, so the calls stored here are the ones
// the block enters as permitted call multipliers when it runs.
void setDLPXClubCalls(const QStringList& calls) { setClubStationen(ClubStationsListe::DLPX, calls); }

// --- Worked All Germany ('W') -------------------------------------------------------

void ContestBlockWAG(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    // The base values come first so that the assignments below can replace them. Called later, it
    // could undo settings made for this contest.
    kwGrundwerte(k, QStringLiteral("Worked All Germany (WAG) Contest"), "WAG");
    r.SchalterAuswertungSichtbar = true;

    r.DatumVon = "18.10.2025";
    r.Datumbis = "19.10.2025";
    // The end lies one second before the starting time on the following day, which makes 24 hours
    // when the last second is counted in.
    r.zeitvon = "15:00:00";
    r.zeitbis = "14:59:59";

    // The number is more than a label: it selects the Cabrillo row as zeilen[art - 1], steers the
    // mode switch at the end of the block, and 9 marks the listener in PunkteWAG. Inserting or
    // renumbering a category means changing all of these together.
    k.kategorie(1, "Single operator, CW, low power", 0, "Single-CW-low");
    k.kategorie(2, "Single operator, CW, high power", 0, "Single-CW-high");
    k.kategorie(3, "Single operator, SSB, low power", 0, "Single-SSB-low");
    k.kategorie(4, "Single operator, SSB, high power", 0, "Single-SSB-high");
    k.kategorie(5, "Single operator, mixed, low power", 0, "Single-mixed-low");
    k.kategorie(6, "Single operator, mixed, high power", 0, "Single-mixed-high");
    k.kategorie(7, "Single operator, mixed, QRP", 0, "Single-mixed-qrp");
    k.kategorie(8, "Multi operator", 0, "multiOp");
    k.kategorie(9, "SWL, single operator", 0, "SWL");

    k.baender({"80 m", "40 m", "20 m", "15 m", "10 m"});
    k.modi({"SSB", "CW"});

    // German stations send a serial number and their DOK and work the world;
    // all others work German stations for their DOK districts.
    const bool deutsch = ContestDLTeilnehmer(k.kopf);
    if (deutsch) {
        r.ZweitRSTr = eRSTLfdNr;
        r.RST2caption = "lfd.Nr. / DOK";
        r.sZweitRSTs = k.eigenerDOKoderNM();
        r.MultiSet.set({eMultiDXCC, eMultiDXCCDL, eMultiWAE});
        r.cMultiName = "DXCC";
    } else {
        r.ZweitRSTr = eRSTDOK;
        r.ZweitRSTs = eRSTLfdNr;
        r.RST2caption = "DOK";
        r.MultiSet.set({eMultiDistrikt, eMultiDistriktErlaubt});
        r.cMultiName = "Distrikt";
    }

    r.Callbegrenzung = CallBandModeNurMeldung;
    const int art = k.teilnahmeart();
    r.MultiPro = (art >= 6 && art <= 9) ? 2 : 0;
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenueCabrillo});
    k.kopf.NutzeZus = 255;

    // Cabrillo categories (none while no category is chosen).
    struct Zeile {
        const char* power;
        const char* op;
        const char* mode;
    };
    // Row order is category order, so category 7 reads zeilen[6] and gets QRP, SINGLE-OP, MIXED.
    // The last row belongs to the listener, category 9.
    static const Zeile zeilen[] = {
        {"LOW", "SINGLE-OP", "CW"},     {"HIGH", "SINGLE-OP", "CW"},     {"LOW", "SINGLE-OP", "SSB"},
        {"HIGH", "SINGLE-OP", "SSB"},   {"LOW", "SINGLE-OP", "MIXED"},   {"HIGH", "SINGLE-OP", "MIXED"},
        {"QRP", "SINGLE-OP", "MIXED"},  {"HIGH", "MULTI-OP", "MIXED"},   {"LOW", "SINGLE-OP", "MIXED"},
    };
    // The range test protects the table access: 0 would read before the first row and 10 past the
    // last.
    if (art >= 1 && art <= 9) {
        const Zeile& z = zeilen[art - 1];
        r.CabrilloAssi = "NON-ASSISTED";
        r.CabrilloPower = z.power;
        r.CabrilloOperator = z.op;
        r.CabrilloMode = z.mode;
        if (art >= 8)
            r.CabrilloHinweis = hinweisTransmitter();
    }

    // Modes and exchange; nothing chosen counts as a CW category here.
    switch (art) {
    case 0:
    case 1:
    case 2: k.modi({"CW"}); r.ZweitRSTs = eRSTDOK; break;
    case 3:
    case 4: k.modi({"SSB"}); r.ZweitRSTs = eRSTDOK; break;
    case 9:
        // A listener logs German stations for their DOK districts.
        r.SWLMode = true;
        // This runs after the German/foreign split and overwrites four of its fields, so a German
        // listener also receives DOKs and gets the district as multiplier name.
        r.ZweitRSTr = eRSTDOK;
        r.ZweitRSTs = eRSTLfdNr;
        r.RST2caption = "DOK";
        r.cMultiName = "Distrikt";
        r.MultiSet.set({eMultiDistrikt});
        break;
    // Categories 5 to 8 are mixed and keep both modes from the earlier k.modi call.
    default: break;
    }
}

// A listener: a German station 3 in CW, 1 in other modes. A German
// participant: Germany 1, a WAE entity 3, any other country 5. A foreign
// participant: 3 for German stations only.
int PunkteWAG(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    TContestKopf kopf{};
    dbContestKopf.getRecKopf(kopf);
    // A DXCC stored padded with blanks is the same entity.
    const QString dxcc = dbContestQSO.clDXCC().trimmed();
    const bool dl = dxcc == QLatin1String("DL");
    // Listeners are settled before the own-station test, so their points do not depend on whether
    // their own call or DOK is German.
    if (kopf.Teilnahmeart == 9) {
        if (!dl)
            return 0;
        return dbContestQSO.clMode() == QLatin1String("CW") ? 3 : 1;
    }
    if (wagEigeneStationDeutsch(kopf)) {
        // Germany itself is on the WAE list, so this test has to precede the WAE test; otherwise a
        // German QSO could score 3 instead of 1.
        if (dl)
            return 1;
        if (dbContestQSO.clWAE())
            return 3;
        // An empty entity means the country is unknown and earns nothing rather than the 5 points
        // of a distant country. With "K" stored, a German participant gets 5.
        return dxcc.isEmpty() ? 0 : 5;
    }
    // An unknown entity is not equal to "DL" and therefore scores 0 here too.
    return dl ? 3 : 0;
}

// --- DARC 10-m-Contest ('1') ----------------------------------------------------------

void ContestBlockDARC10m(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    kwGrundwerte(k, QStringLiteral("DARC 10-m-Contest ") + k.jahr(), "10M");
    r.cMultiName = "DOK";
    r.cmulti2name = "DXCC";

    r.DatumVon = "12.01.2025";
    r.Datumbis = "12.01.2025";
    r.zeitvon = "09:00:00";
    r.zeitbis = "11:00:00";

    k.kategorie(1, "Single operator, mixed, low power", 0, "DL_mixed_low");
    k.kategorie(2, "Single operator, mixed, high power", 0, "DL_mixed_high");
    k.kategorie(3, "Single operator, CW, low power", 0, "DL_CW_low");
    k.kategorie(4, "Single operator, CW, high power", 0, "DL_CW_high");
    k.kategorie(5, "Single operator, SSB, low power", 0, "DL_SSB_low");
    k.kategorie(6, "Single operator, SSB, high power", 0, "DL_SSB_high");
    k.kategorie(7, "Ausland Single operator, mixed", 0, "Ausland_mixed");
    k.kategorie(8, "Ausland Single operator, CW", 0, "Ausland_CW");
    k.kategorie(9, "Ausland Single operator, SSB", 0, "Ausland_SSB");
    k.kategorie(10, QString::fromUtf8("Trainee: DN1\u2013DN8, /T-Stationen"), 0, "DL_Trainee");

    k.baender({"10 m"});

    // Both sides exchange a serial number as second part and the DOK as third, which is why the
    // DOK settings sit in the Dritt fields, not in the Zweit fields as in the RTTY contest.
    r.ZweitRSTr = eRSTLfdNr;
    r.ZweitRSTs = eRSTLfdNr;
    r.DrittRSTr = eRSTDOK;
    r.RST3caption = "DOK";
    // Stations without a DOK send only the serial number.
    const QString dok = k.kopf.DOK.str();
    r.DrittRSTs = dok.isEmpty() ? eRSTKeins : eRSTDOK;
    r.sDrittRSTs = dok;

    // This holds for the single-mode categories; the mixed ones replace it, together with
    // MultiPro, further down.
    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.set({eMultiDXCC, eMultiDXCCDL, eMultiDOK, eMultiWAE});
    r.MultiPro = 0;
    druckDX(r);
    k.kopf.NutzeZus = 255;

    struct Zeile {
        int modi;       // 1 CW, 2 SSB, 3 both
        const char* power;
    };
    // One row for each category, in the order of the numbers above: category 4 reads zeilen[3], CW
    // with HIGH, and the trainees in category 10 read the last row, SSB with LOW.
    static const Zeile zeilen[] = {
        {3, "LOW"},  {3, "HIGH"}, {1, "LOW"},  {1, "HIGH"}, {2, "LOW"},
        {2, "HIGH"}, {3, "HIGH"}, {1, "HIGH"}, {2, "HIGH"}, {2, "LOW"},
    };
    const int art = k.teilnahmeart();
    // The upper limit follows the table, so a new category without a row ends here. The exit also
    // skips the modes, which this block sets only after a row is found. The cast keeps the
    // comparison signed.
    if (art < 1 || art > int(std::size(zeilen)))
        return;
    const Zeile& z = zeilen[art - 1];
    r.CabrilloAssi = "NON-ASSISTED";
    r.CabrilloOperator = "SINGLE-OP";
    r.CabrilloPower = z.power;
    if (z.modi == 3) {
        // Mixed categories count a station once per mode.
        k.modi({"SSB", "CW"});
        r.CabrilloMode = "MIXED";
        r.Callbegrenzung = CallBandModeNurMeldung;
        r.MultiPro = 2;
    } else {
        // One string serves as mode name and as Cabrillo mode. That works for CW and SSB, but
        // "MIXED" is no operating mode, hence the separate branch above.
        const char* m = z.modi == 1 ? "CW" : "SSB";
        k.modi({m});
        r.CabrilloMode = m;
    }
}

// --- DARC RTTY-Kurzcontest (22) ---------------------------------------------------------

void ContestBlockDARCRTTY(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    kwGrundwerte(k, QStringLiteral("DARC RTTY-Kurzcontest ") + k.jahr(), "DARC-RTTY");
    r.cMultiName = "DOK";
    r.cmulti2name = "Prefix";

    r.DatumVon = "14.10.2025";
    r.Datumbis = "14.10.2025";
    r.zeitvon = "18:00:00";
    r.zeitbis = "19:30:00";

    k.kategorie(1, "Single operator, mixed, low power", 0, "DL_mixed_low");
    k.kategorie(2, "Single operator, mixed, QRP", 0, "DL_mixed_QRP");
    k.kategorie(3, QString::fromUtf8("Trainee: Präfixe DN1 \u2013 DN8 und /T Stationen"), 0, "DL_Trainee");

    k.baender({"80 m", "40 m"});
    k.modi({"RTTY"});

    // The DOK goes both ways and there is no serial number, so the own DOK is preset as the text
    // to send.
    r.ZweitRSTr = eRSTDOK;
    r.ZweitRSTs = eRSTDOK;
    r.RST2caption = "DOK";
    r.sZweitRSTs = k.kopf.DOK.str();

    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.set({eMultiPrefix, eMultiDOK});
    r.MultiPro = 0;
    druckDX(r);
    k.kopf.NutzeZus = 255;

    r.CabrilloAssi = "NON-ASSISTED";
    r.CabrilloOperator = "SINGLE-OP";
    r.CabrilloMode = "RTTY";
    r.CabrilloBand = "ALL";
    // Trainees share LOW with category 1. Without a category the power keeps its earlier value.
    switch (k.teilnahmeart()) {
    case 1:
    case 3: r.CabrilloPower = "LOW"; break;
    case 2: r.CabrilloPower = "QRP"; break;
    default: break;
    }
}

// --- DLPX-Contest ('!') -------------------------------------------------------------------

void ContestBlockDLPX(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    kwGrundwerte(k, QStringLiteral("DLPX-Contest"), "");
    r.cMultiName = "Prefix";
    r.cmulti2name = "Callmulti";

    r.DatumVon = "16.03.2025";
    r.Datumbis = "16.03.2025";
    r.zeitvon = "15:00:00";
    r.zeitbis = "17:00:00";

    k.kategorie(1, "VFDB SSB", 0, "VFDB SSB");
    k.kategorie(2, "VFDB CW", 0, "VFDB CW");
    k.kategorie(3, QString::fromUtf8("Gäste SSB"), 0, "Gaeste SSB");
    k.kategorie(4, QString::fromUtf8("Gäste CW"), 0, "Gaeste CW");

    k.baender({"80 m"});

    lfdNrUndDokAustausch(k, "lfd.Nr");

    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiSet.set({eMultiCall, eMultiPrefixOhneDL});
    r.MultiPro = 1;
    ClubStationenEintragen(r.CallMultiErlaubtArray, ClubStationsListe::DLPX);
    // Unlike the WAG list this one has no Cabrillo entry, and the block fills no Cabrillo category
    // fields either.
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe});
    k.kopf.NutzeZus = 255;

    // Odd categories are SSB and even ones CW. With no category chosen SSB applies, whereas the
    // WAG block falls back to CW.
    switch (k.teilnahmeart()) {
    case 0:
    case 1:
    case 3: k.modi({"SSB"}); break;
    case 2:
    case 4: k.modi({"CW"}); break;
    default: break;
    }
}

} // namespace melvok
