// Definitions of the YL contests and QSO parties: YL-Party ('r'),
// YL-Aktivität (6), Funkertag-QSO-Party ('5') and Februar-QSO-Party ('P').
#include "contest/definitions/contestblocks.h"

#include "contest/definitions/contest_austausch.h"
#include "contest/definitions/contest_club.h"
#include "contest/definitions/contestpunkte.h"
#include "contest/contestservices.h"
#include "contest/tables/dbcontest.h"

#include <limits>

namespace melvok {

using namespace clubcontest;

namespace {

// STF, ADIF, paper cover sheet and QSO list.
void ylParteiDruck(TContestRec& r)
{
    r.Drucken.set({eDruckMenueSTF, eDruckMenueADIF, eDruckMenuePapierDeckblatt, eDruckMenuePapierListe});
}

// The categories of both QSO parties: all bands, VHF/UHF only, digital only
// or listening.
void ylParteiKategorie(TContestBlockKontext& k, std::initializer_list<const char*> alleBaender, bool mitCheckLog)
{
    // Clears the array before filling it, so that no band of an earlier, longer list remains
    // behind the new ones. Entries start at index 1. The captured list only refers to the caller's
    // values, which is enough as the lambda runs before this function returns; it must not be
    // stored.
    const auto allband = [&k, alleBaender] {
        k.r.BandArray = TBandArray{};
        int i = 1;
        for (const char* n : alleBaender)
            k.r.BandArray[i++] = TContestBlockKontext::band(QString::fromUtf8(n));
    };
    // Runs after the caller has set its modes. Categories 1, 2 and 4 keep those modes and choose
    // the bands; category 3 replaces them with DIGITAL, which would be lost if the caller set its
    // modes afterwards.
    switch (k.kategorieZweig()) {
    case 1: allband(); break;
    case 2: k.baender({"2 m", "70 cm"}); break;
    case 3: k.modi({"DIGITAL"}); allband(); break;
    // The listening category is the only one that touches SWLMode; the others leave it as they
    // find it.
    case 4: k.r.SWLMode = true; allband(); break;
    case 5:
        // Category 5 is the checklog of the Funkertag party. The Februar party has four categories
        // and passes false, so the number sets no bands there.
        if (mitCheckLog)
            allband();
        break;
    default: break;
    }
}

} // namespace

// --- YL-Party ('r') ----------------------------------------------------------------------

void ContestBlockYLParty(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    const QString jahr = k.jahr();
    r.Druckcaption = QStringLiteral("YL-Party ") + jahr;
    r.cMultiName = "DXCC";
    r.cmulti2name = "DOK";
    r.Hilfeindex = 500010401;

    // Day and month are fixed and only the year follows the edition. The slots below repeat the
    // same two days and must be moved together with these lines.
    r.DatumVon = QStringLiteral("14.03.") + jahr;
    r.Datumbis = QStringLiteral("15.03.") + jahr;
    r.zeitvon = "19:00:00";
    r.zeitbis = "21:00:00";
    r.ZeitBandAuto = false;
    k.zeitSlot(1, QStringLiteral("14.03.") + jahr, "19:00:00", "20:59:00", {"80 m"});
    k.zeitSlot(2, QStringLiteral("15.03.") + jahr, "19:30:00", "20:29:00", {"2 m"});

    k.kategorienLeeren();
    // The third argument equals the number of the time slot for that band, 1 for 80 m and 2 for 2
    // m. The categories of the other contests in this file have no slots and pass 0.
    k.kategorie(1, "14.3. - 80m (SSB)", 1, "80m");
    k.kategorie(2, "15.3. - 2m (SSB,FM)", 2, "2m");

    austausch(k, eRSTName, eRSTLfdNr, eRSTDOK);
    r.RST2caption = "Name";
    r.RST3caption = "Nr";
    r.RST4caption = "DOK";
    // Name and DOK stay the same for the whole log and are filled in once. The serial number
    // between them changes with each QSO, so no text is set for it here.
    r.sZweitRSTs = clubVorname(k.eigName);
    r.sViertRSTs = k.kopf.DOK.str();
    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.set({eMultiDXCC, eMultiDXCCDL, eMultiDOK});
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenuePapierBandliste});

    switch (k.kategorieZweig()) {
    case 1: k.baender({"80 m"}); k.modi({"SSB"}); break;
    case 2: k.baender({"2 m"}); k.modi({"SSB", "FM"}); break;
    default: break;
    }
}

int PunkteYLParty(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    // A duplicate is worth nothing, whatever its call.
    if (dbContestQSO.clistdoppelt())
        return 0;
    // A record whose call is empty or a single character scores 0; every other QSO that is not a
    // duplicate counts 1.
    return dbContestQSO.clCALL().size() > 1 ? 1 : 0;
}

// --- YL-Aktivität (6) ------------------------------------------------------------------------

void ContestBlockYLAktivitaet(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    const QString jahr = k.jahr();
    r.Druckcaption = QString::fromUtf8("YL-Aktivität ") + jahr;
    r.CabrilloName = QString::fromUtf8("Women’s Day");
    r.Hilfeindex = 500010401;

    r.DatumVon = QStringLiteral("08.03.") + jahr;
    r.Datumbis = QStringLiteral("08.03.") + jahr;
    r.zeitvon = "18:00:00";
    r.zeitbis = "21:00:00";
    r.ZeitBandAuto = false;

    k.kategorienLeeren();
    k.kategorie(1, "YL", 0, "YL");
    k.kategorie(2, "OM", 0, "OM");

    k.baender({"80 m", "40 m"});
    k.modi({"SSB", "CW"});
    // The free text in part three carries YL or OM. PunkteYLAktivitaet takes the partner's class
    // from that part of the received report, so the order of the two parts must not change.
    austausch(k, eRSTName, eRSTFrei);
    r.RST2caption = "Name";
    r.RST3caption = "YL / OM";
    r.sZweitRSTs = clubVorname(k.eigName);
    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.clear();
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenuePapierBandliste, eDruckMenueCabrillo});

    k.cabrilloEinzelbetrieb();
    // Mode and band are set after the single operator defaults, so these values stand whatever
    // that call enters.
    r.CabrilloMode = "MIXED";
    r.CabrilloBand = "ALL";
    k.kopf.NutzeZus = 255;
}

// A YL scores 3 with a YL, 1 with anyone else; an OM 1 with a YL, 0 with an OM.
int PunkteYLAktivitaet(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                       TdbContest& dbContestQSO)
{
    (void)contestrec;
    QString rst, zweit, dritt, viert;
    regelwerk.ZerlegeRST(dbContestQSO.clRSTr(), rst, zweit, dritt, viert);
    // Compared exactly with what ZerlegeRST returns. Any other text, and an empty part too, is
    // treated as not a YL.
    const bool yl = dritt == u"YL";
    switch (KopfTeilnahmeart(dbContestKopf)) {
    // With no category chosen yet the log is scored like a YL's, so partners bring 3 or 1.
    case 0:
    case 1: return yl ? 3 : 1;
    case 2: return yl ? 1 : 0;
    default: return 0;
    }
}

// --- Funkertag-QSO-Party ('5') ------------------------------------------------------------------

void ContestBlockFunkertag(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    r.Druckcaption = QStringLiteral("Funkertag-QSO-Party ") + k.jahr();
    r.cMultiName = "PLZ";
    r.Hilfeindex = 500010401;

    r.DatumVon = "12.06.2021";
    r.Datumbis = "12.06.2021";
    r.zeitvon = "06:00:00";
    r.zeitbis = "16:00:00";
    r.ZeitBandAuto = false;

    k.kategorienLeeren();
    k.kategorie(1, "Kategorie A: Sendeamateure Allband (3,5 MHz bis 440 MHz)", 0, "Klasse A");
    k.kategorie(2, "Kategorie B: Sendeamateure UKW (144 u. 440 MHz)", 0, "Klasse B");
    k.kategorie(3, "Kategorie C: Sendeamateure Digital (3,5 MHz bis 440 MHz)", 0, "Klasse C");
    k.kategorie(4, "Kategorie D: SWL (3,5 MHz bis 440 MHz)", 0, "Klasse D");
    k.kategorie(5, "Checklog", 0, "Checklog");

    k.modi({"SSB", "CW", "FM", "DIGITAL"});
    r.ZweitRSTr = eRSTZahl2;
    r.ZweitRSTs = eRSTZahl2;
    // The first two digits of the postal code are sent: 28195 goes out as 28.
    r.sZweitRSTs = k.kopf.stdPLZ_ukwmodevorgabe.str().left(2);
    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiSet.set({eMultiZone});
    r.MultiPro = 1;
    r.nMultiMal = true;
    ylParteiDruck(r);

    // Must come after modi() above, because the digital category narrows the modes. Compared with
    // the Februar party this list also has 6 m, and the checklog gets all bands.
    ylParteiKategorie(k, {"80 m", "40 m", "20 m", "15 m", "10 m", "6 m", "2 m", "70 cm"}, true);
}

// 5 for a DN call (training stations), else 3.
int PunkteFunkertag(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    // Looks at the very start of the call and at capital letters only, so a DN call behind another
    // prefix and a stroke scores 3.
    return dbContestQSO.clCALL().startsWith(QStringLiteral("DN")) ? 5 : 3;
}

// --- Februar-QSO-Party ('P') ----------------------------------------------------------------------

void ContestBlockFebruarParty(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    r.Druckcaption = ContestEditionTitel() + QStringLiteral(" Februar-QSO-Party 2021");
    r.Hilfeindex = 500010401;

    r.DatumVon = "07.02.2022";
    r.Datumbis = "07.02.2022";
    r.zeitvon = "07:00:00";
    r.zeitbis = "16:00:00";

    k.kategorienLeeren();
    k.kategorie(1, "Kategorie A:  Sendeamateure Allband  ( 3,5 MHz bis 440 MHz )", 0, "Klasse A");
    k.kategorie(2, "Kategorie B:  Sendeamateure UKW  ( 144 MHz bis 440 MHz )", 0, "Klasse B");
    k.kategorie(3, "Kategorie C:  Sendeamateure nur Digital ( 3,5 MHz bis 440 MHz )", 0, "Klasse C");
    k.kategorie(4, "Kategorie D:  SWL ( 3,5 MHz bis 440 MHz )", 0, "Klasse D");

    k.modi({"SSB", "CW", "FM", "DIGITAL"});
    r.ZweitRSTr = eRSTFrei;
    r.ZweitRSTs = eRSTFrei;
    // The own counterpart to the text that FebruarPartyPunkte reads from the partner's report.
    r.sZweitRSTs = clubJahreOderXX(k);
    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiSet.clear();
    r.MultiPro = 1;
    r.nMultiMal = true;
    ylParteiDruck(r);
    r.SchalterAuswertungSichtbar = false;

    ylParteiKategorie(k, {"80 m", "40 m", "20 m", "15 m", "10 m", "2 m", "70 cm"}, false);
}

// The rules run from weak to strong and a later one overrides an earlier one: number of years, XX,
// 00, DN call, call ending in /T. So a DN station sending 12 brings 100, not 12.
int FebruarPartyPunkte(const QString& call, const QString& rstr)
{
    // The number of years after the report, trimmed of blanks and control
    // characters: its leading digits.
    QString text = rstr.mid(3);
    // Everything up to and including the blank in the character table is dropped, which covers
    // tabs and other control characters. From 599 35 the first three characters go, then the
    // blank, and 35 remains.
    while (!text.isEmpty() && text.front() <= QLatin1Char(' '))
        text.remove(0, 1);
    while (!text.isEmpty() && text.back() <= QLatin1Char(' '))
        text.chop(1);
    // Reads digits up to the first other character: 12a gives 12, an empty text 0. The sum is held
    // in 64 bits so that one more digit cannot overflow before the check, and it stops at the
    // largest int, which keeps the later conversion exact.
    std::int64_t zahl = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        zahl = zahl * 10 + (c.unicode() - u'0');
        if (zahl > std::numeric_limits<int>::max()) {
            zahl = std::numeric_limits<int>::max();
            break;
        }
    }
    int punkte = int(zahl);
    // The digit loop has given 0 for these letters; the fixed 20 takes its place.
    if (text == u"XX" || text == u"xx")
        punkte = 20;
    // Only exactly two zeros earn the 100. A single 0 stays at 0 points.
    if (text == u"00")
        punkte = 100;
    if (call.size() >= 2 && call[0] == QLatin1Char('D') && call[1] == QLatin1Char('N'))
        punkte = 100;
    // The first /T must be the last two characters: in DK0XX/T it is at 5, and 7 - 2 = 5. The
    // length check is needed because for a call of one character both sides would be -1 and the
    // rule would wrongly apply.
    if (call.size() >= 2 && call.indexOf(QStringLiteral("/T")) == call.size() - 2)
        punkte = 100;
    return punkte;
}

// Passes on the received report, since the points depend on the partner's years and not on the own
// ones.
int PunkteFebruarParty(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    return FebruarPartyPunkte(dbContestQSO.clCALL(), dbContestQSO.clRSTr());
}

} // namespace melvok
