// Further international HF contests: WAEDC (3), RSGB IOTA (21), Youngsters
// On The Air (11), Holyland (72, 'H') and Helvetia (122, 'z').
#include "contest/definitions/contest_kw.h"
#include "contest/definitions/contestblocks.h"
#include "contest/contestservices.h"
#include "contest/tables/dbcontest.h"
#include "core/text/zeichen.h"

namespace melvok {

namespace {

using namespace kwcontest;

// Fills the rule record for five HF contests and scores QSOs for four of them. Each ContestBlock
// function writes through the references in its context: shared basic values first, then period,
// categories, bands, exchange, multipliers and print menus, and towards the end the values that
// depend on the chosen category. The Punkte functions judge one QSO at a time from its stored
// fields and, where the rule needs it, from the log header. Category numbers and header fields tie
// the two halves together, so a renumbered category has to be changed in both.
void hfFuenfBaender(TContestBlockKontext& k) { k.baender({"80 m", "40 m", "20 m", "15 m", "10 m"}); }
void hfSechsBaender(TContestBlockKontext& k) { k.baender({"160 m", "80 m", "40 m", "20 m", "15 m", "10 m"}); }

QString hfBandHinweis() { return QStringLiteral("Band eintragen"); }

// An IOTA reference as the organiser writes it: continent, optional "-",
// three digits ("EU-123" or "EU123"); answered without the "-", empty when
// the text is no reference.
QString hfIotaReferenz(const QString& text)
{
    // The comparison is case-sensitive and nothing is trimmed first, so "eu123" or " EU123"
    // already fails here and counts as no reference.
    static const char* const kontinente[] = {"EU", "AF", "AS", "NA", "SA", "OC"};
    bool kontinentOk = false;
    for (const char* c : kontinente)
        if (text.startsWith(QLatin1String(c)))
            kontinentOk = true;
    if (!kontinentOk)
        return QString();
    const qsizetype strich = text.indexOf(QLatin1Char('-'));
    // indexOf gives -1 when there is no "-", which is allowed. A first "-" has to stand right
    // after the continent: in "EU-123" it is at index 2, while "EU1-23" has it at 3 and is
    // refused.
    if (strich >= 0 && strich != 2)
        return QString();
    QString s = text;
    // Dropping the "-" gives both spellings one form, "EU123", so that references can be compared
    // as plain text by the points rule.
    s.remove(QLatin1Char('-'));
    // The length is tested first, so mid(2) holds exactly three characters when the digits are
    // checked. "EU-12" shrinks to four characters and yields the empty string.
    if (s.size() != 5 || !zeichen::nurZiffern(s.mid(2)))
        return QString();
    return s;
}

} // namespace

// --- WAEDC-Contest (3) ------------------------------------------------------------

void ContestBlockWAEDC(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    // Has to come before the kategorie calls, because kwGrundwerte empties the category list;
    // categories entered earlier would be lost.
    kwGrundwerte(k, QStringLiteral("WAEDC-Contest ") + k.jahr(), "WAEDC");

    r.DatumVon = "13.09.2025";
    r.Datumbis = "14.09.2025";
    r.zeitvon = "00:00:00";
    r.zeitbis = "23:59:59";

    // The order of these nine entries carries meaning: three modes in blocks of three, each block
    // low power, high power, multi-operator. The arithmetic at the end of the function derives
    // mode and class from the number alone, so an entry inserted or moved here breaks it.
    k.kategorie(1, "Single-OP LOW, CW", 0, "SingleOP_Low_CW");
    k.kategorie(2, "Single-OP HIGH, CW", 0, "SingleOP_High_CW");
    k.kategorie(3, "Multi-OP, CW", 0, "MultiOP_CW");
    k.kategorie(4, "Single-OP LOW, SSB", 0, "SingleOP_Low_SSB");
    k.kategorie(5, "Single-OP HIGH, SSB", 0, "SingleOP_High_SSB");
    k.kategorie(6, "Multi-OP, SSB", 0, "MultiOP_SSB");
    k.kategorie(7, "Single-OP LOW, RTTY", 0, "SingleOP_Low_RTTY");
    k.kategorie(8, "Single-OP HIGH, RTTY", 0, "SingleOP_High_RTTY");
    k.kategorie(9, "Multi-OP, RTTY", 0, "MultiOP_RTTY");

    hfFuenfBaender(k);

    r.ZweitRSTr = eRSTLfdNr;
    r.ZweitRSTs = eRSTLfdNr;
    r.RST2caption = "Nr";

    r.Callbegrenzung = CallBandNurMeldung;
    // European stations work the rest of the world, all others work Europe
    // by its WAE entities.
    if (k.kopf.ODXLoc.str() == QLatin1String("EU")) {
        r.MultiSet.set({eMultiDXCC, eMultiDXCCnichtEU});
        r.cMultiName = "DXCC";
    } else {
        // Reached for every header continent other than exactly "EU", an empty one included: such
        // a station is treated as lying outside Europe.
        r.MultiSet.set({eMultiDXCC, eMultiDXCCDL, eMultiDXCCnurEU, eMultiWAE});
        r.cMultiName = "WAE";
    }
    r.MultiPro = 0;
    druckDX(r);
    k.kopf.NutzeZus = 255;
    r.CabrilloBand = "ALL";
    r.CabrilloAssi = "NON-ASSISTED";

    const int zweig = k.kategorieZweig();
    // Without a valid category the function stops here. The general values above stay set, but
    // modes, Cabrillo mode, operator and power are not derived; the check also keeps the array
    // indexes below in range.
    if (zweig < 1 || zweig > 9)
        return;
    // Category 6 gives (6 - 1) / 3 = 1 and (6 - 1) % 3 = 2, which is SSB and multi-operator;
    // category 8 gives 2 and 1, RTTY with high power.
    const int mode = (zweig - 1) / 3;     // 0 CW, 1 SSB, 2 RTTY
    const int art = (zweig - 1) % 3;      // 0 low, 1 high, 2 multi
    static const char* const modi[] = {"CW", "SSB", "DIGITAL"};
    // Runs parallel to modi and uses the same index. The two differ in the third entry, where the
    // program's mode is called DIGITAL but the Cabrillo header needs RTTY.
    static const char* const cabModi[] = {"CW", "SSB", "RTTY"};
    k.modi({modi[mode]});
    r.CabrilloMode = cabModi[mode];
    if (art == 2) {
        // The power category is not written for multi-operator entries; the hint asks for the
        // operators and the transmitter category instead.
        r.CabrilloOperator = "MULTI-OP";
        r.CabrilloHinweis = hinweisTransmitter();
    } else {
        r.CabrilloOperator = "SINGLE-OP";
        r.CabrilloPower = art == 0 ? "LOW" : "HIGH";
    }
}

// --- RSGB IOTA (21) -----------------------------------------------------------------

// The own IOTA reference is what the operator enters in the header's exchange
// field, which the set-up window captions "IOTA" for this contest: island
// stations send it, and a QSO with the own island scores like one without a
// reference.
void ContestBlockIOTA(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    kwGrundwerte(k, QStringLiteral("RSGB IOTA ") + k.jahr(), "RSGB IOTA");

    r.DatumVon = "26.07.2025";
    r.Datumbis = "27.07.2025";
    // Start and end show the same time because the period runs over two days, noon to noon, 24
    // hours in all.
    r.zeitvon = "12:00";
    r.zeitbis = "12:00";

    k.kategorie(1, "Island Station - Fixed", 0, QString());
    k.kategorie(2, "Island Station - DXpedition", 0, QString());
    k.kategorie(3, "Welt", 0, QString());

    hfFuenfBaender(k);
    k.modi({"CW", "SSB"});

    // The exchange has three parts: report, serial number and, as free text, the island reference.
    // PunkteIOTA reads the received reference from that third part.
    r.ZweitRSTr = eRSTLfdNr;
    r.ZweitRSTs = eRSTLfdNr;
    r.RST2caption = "lfd.Nr";
    r.DrittRSTr = eRSTFrei;
    r.DrittRSTs = eRSTFrei;
    r.RST3caption = "IOTA";
    // Every value up to 2 counts as an island station, even one below 1. PunkteIOTA draws the same
    // line with its test for 3 and above, so both places must change together.
    if (k.teilnahmeart() <= 2)
        r.sDrittRSTs = k.kopf.DOK.str();

    r.Callbegrenzung = CallBandModeNurMeldung;
    // Unlike the other contests here, IOTA leaves the multiplier set empty.
    r.MultiSet.clear();
    r.MultiPro = 1;
    druckDX(r);
    k.kopf.NutzeZus = 255;

    r.CabrilloMode = "MIXED";
    r.CabrilloOperator = "SINGLE-OP";
    r.CabrilloAssi = "NON-ASSISTED";
    r.CabrilloHinweis = hinweisPower() + kwCrlf() + QStringLiteral("CATEGORY-MODE festlegen, falls nur ein Mode (CW,PH)")
                        + kwCrlf() + QStringLiteral("CATEGORY-OPERATOR eintragen(bei Multi-OP)");

    // Category 3 matches no case and keeps whatever power the record holds; the hint set above
    // tells the operator to settle it.
    switch (k.kategorieZweig()) {
    case 1: r.CabrilloPower = "HIGH"; break;
    case 2: r.CabrilloPower = "LOW"; break;
    default: break;
    }
}

// A valid received reference 15; without one 2 for the world and 5 for an
// island station, which also scores 5 for its own island. Stations of the
// excluded entities score 0.
int PunkteIOTA(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
               TdbContest& dbContestQSO)
{
    (void)contestrec;
    TContestKopf kopf{};
    dbContestKopf.getRecKopf(kopf);

    const QString dxcc = dbContestQSO.clDXCC();
    // Tested before the exchange is looked at, so even a valid reference from one of these
    // entities brings nothing.
    if (dxcc == QLatin1String("RA2") || dxcc == QLatin1String("RA-AS") || dxcc == QLatin1String("RA-EU")
        || dxcc == QLatin1String("EU"))
        return 0;

    QString rst, zweit, dritt, viert;
    regelwerk.ZerlegeRST(dbContestQSO.clRSTr(), rst, zweit, dritt, viert);
    // A third part that is not a well-formed reference becomes empty here and is scored from now
    // on as if none had been sent.
    const QString referenz = hfIotaReferenz(dritt);

    // World stations are finished at this point; their header field is not compared, since the
    // own-island rule concerns island stations only.
    if (kopf.Teilnahmeart >= 3)
        return referenz.isEmpty() ? 2 : 15;
    // Both sides pass through the same normalising function, so "EU-005" in the header equals a
    // received "EU005". An unusable own reference becomes empty and equals no valid one, so every
    // received island then scores 15.
    if (referenz.isEmpty() || referenz == hfIotaReferenz(kopf.DOK.str()))
        return 5;
    return 15;
}

// --- Youngsters On The Air (11) ---------------------------------------------------------

void ContestBlockYOTA(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    kwGrundwerte(k, QStringLiteral("Youngsters On The Air ") + k.jahr(), "YOTA");
    r.cMultiName = "Alter";

    r.DatumVon = "19.07.2025";
    r.Datumbis = "19.07.2025";
    r.zeitvon = "10:00:00";
    r.zeitbis = "22:00:00";

    k.kategorie(1, " a.Single OP 3 Bands (open)", 0, "Klasse A");
    k.kategorie(2, "b.Single OP 3 Bands (YOTA)", 0, "Klasse B");
    k.kategorie(3, "c.Single OP All Bands (open)", 0, "Klasse C");
    k.kategorie(4, "d.Single OP All Bands (YOTA)", 0, "Klasse D");
    k.kategorie(5, "e.Single OP All Bands 6 hours", 0, "Klasse E");
    k.kategorie(6, "f.Multi OP Single Transmitter", 0, "Klasse F");
    k.kategorie(7, "g.Station sponsors", 0, "Klasse G");

    hfFuenfBaender(k);
    k.modi({"SSB", "CW"});

    // The operator's age; -1 is the set-up window's "not given".
    r.ZweitRSTr = eRSTZahl2;
    r.ZweitRSTs = eRSTZahl2;
    r.RST2caption = "Alter";
    // A received "99" lies above the last age limit in PunkteYOTA, so it scores by continent like
    // an adult's age.
    r.sZweitRSTs = k.kopf.ODX == -1 ? QStringLiteral("99") : k.odxText();

    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiSet.set({eMultiZone});
    r.MultiPro = 0;
    druckKurz(r);

    k.cabrilloEinzelbetrieb();
    r.CabrilloMode = "MIXED";
    r.CabrilloBand = "ALL";

    // Runs after the general Cabrillo values, so that what a category sets here is what remains.
    switch (k.kategorieZweig()) {
    case 5: r.CabrilloTime = "6-HOURS"; break;
    case 6: r.CabrilloOperator = "MULTI-OP"; break;
    default: break;
    }
}

// Own continent 1, another one 3; a young operator scores by age instead:
// up to 11 years 13, up to 16 12, up to 21 11, up to 25 10. An age is whole
// years in digits; any other text ("4.5", "XX") keeps the continent value.
int PunkteYOTA(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
               TdbContest& dbContestQSO)
{
    (void)contestrec;
    TContestKopf kopf{};
    dbContestKopf.getRecKopf(kopf);
    // Worked out first because it is the fallback of two later exits: age text that is unusable
    // and an age above 25. ODXLoc must hold the own continent code.
    const int basis = dbContestQSO.clCont() == kopf.ODXLoc.str() ? 1 : 3;

    QString rst, alterText, dritt, viert;
    regelwerk.ZerlegeRST(dbContestQSO.clRSTr(), rst, alterText, dritt, viert);
    alterText = alterText.trimmed();
    // The limit of three characters keeps toInt far from overflow, so a long digit string scores
    // by continent and not as a failed conversion to 0.
    if (!zeichen::nurZiffern(alterText) || alterText.size() > 3)
        return basis;
    const int alter = alterText.toInt();
    // The limits are tested in rising order and each test relies on the ones before it. Age 17
    // fails 11 and 16 and passes 21, giving 11 points; age 26 passes none.
    if (alter <= 11)
        return 13;
    if (alter <= 16)
        return 12;
    if (alter <= 21)
        return 11;
    if (alter <= 25)
        return 10;
    return basis;
}

// --- Holyland-Contest ('H') --------------------------------------------------------------

void ContestBlockHolyland(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    kwGrundwerte(k, QStringLiteral("Holyland-Contest ") + k.jahr(), "HOLYLAND");
    r.cMultiName = "Area";
    r.cmulti2name = "DXCC";

    // The contest has no fixed dates here: only its start and end time.
    r.zeitvon = "21:00:01";
    // The end lies one second before the start time of day, so the period wraps past midnight and
    // covers a full day.
    r.zeitbis = "21:00:00";

    k.kategorie(1, "Single Op, All Band, Mix", 0, "Klasse SOP All Band Mix");
    k.kategorie(2, "Single Op, All Band, SSB", 0, "Klasse SOP All Band SSB");
    k.kategorie(3, "Single Op, All Band, CW", 0, "Klasse SOP All Band CW");
    k.kategorie(4, "Single Op, Single Band, CW", 0, "Klasse SOP Single Band CW");
    k.kategorie(5, "Single Op, Single Band, SSB", 0, "Klasse SOP Single Band SSB");
    k.kategorie(6, "Multi Op, All Band, Mix", 0, "Klasse MOP");
    k.kategorie(7, "YN", 0, "Klasse YN");
    k.kategorie(8, "SWL", 0, "Klasse SWL");

    hfSechsBaender(k);

    // The exchange is not symmetrical: an area is expected from the other station, while the own
    // station sends a serial number.
    r.ZweitRSTr = eRSTArea;
    r.ZweitRSTs = eRSTLfdNr;
    r.RST2caption = "Area";

    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiSet.set({eMultiDXCC, eMultiDXCCDL, eMultiArea});
    r.MultiPro = 0;
    // The set of druckDX without the paper multiplier check list, written out because no shared
    // helper has this combination.
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenuePapierBandliste, eDruckMenueCabrillo, eDruckMenueEBandliste});

    k.cabrilloEinzelbetrieb();
    r.CabrilloMode = "MIXED";
    r.CabrilloBand = "ALL";

    switch (k.kategorieZweig()) {
    case 1: k.modi({"SSB", "CW"}); r.CabrilloHinweis = hinweisPower(); break;
    case 2: k.modi({"SSB"}); r.CabrilloMode = "SSB"; r.CabrilloHinweis = hinweisPower(); break;
    case 3: k.modi({"CW"}); r.CabrilloMode = "CW"; r.CabrilloHinweis = hinweisPower(); break;
    case 4: k.modi({"CW"}); r.CabrilloHinweis = hfBandHinweis(); break;
    case 5: k.modi({"SSB"}); r.CabrilloHinweis = hfBandHinweis(); break;
    case 6:
        k.modi({"SSB", "CW"});
        r.CabrilloOperator = "MULTI-OP";
        r.CabrilloHinweis = hinweisTransmitter();
        break;
    case 7:
    case 8: k.modi({"SSB", "CW"}); break;
    default: break;
    }
}

// Israel 8; otherwise another continent 3, another country 2, the own one 1.
int PunkteHolyland(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                   TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)regelwerk;
    const QString dxcc = dbContestQSO.clDXCC();
    // Comes before any look at the header, so an Israeli QSO scores 8 wherever the own station is,
    // even from Israel itself.
    if (dxcc == QLatin1String("4X"))
        return 8;
    TContestKopf kopf{};
    dbContestKopf.getRecKopf(kopf);
    // Continent goes before country. With "EU" and "DL" in the header, a station on another
    // continent scores 3, a French one 2 and a German one 1.
    if (dbContestQSO.clCont() != kopf.ODXLoc.str())
        return 3;
    return dxcc != kopf.ANT.str() ? 2 : 1;
}

// --- Helvetia-Contest ('z') -----------------------------------------------------------------

void ContestBlockHelvetia(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    kwGrundwerte(k, QStringLiteral("Helvetia-Contest ") + k.jahr(), "HELVETIA");
    r.cMultiName = "Kanton";
    r.cmulti2name = "DXCC";

    r.DatumVon = "26.04.2025";
    r.Datumbis = "27.04.2025";
    r.zeitvon = "13:00:00";
    r.zeitbis = "12:59:00";

    k.kategorie(1, "Single operator, CW, high power  (SOAB-CW-HP)", 0, QString());
    k.kategorie(2, "Single operator, SSB, high power  (SOAB-SSB-HP)", 0, QString());
    k.kategorie(3, "Single operator, mixed, QRP  (SOAB-CW + SSB + Digital-QRP)", 0, QString());
    k.kategorie(4, "Single operator, mixed, high power  (SOAB-CW + SSB + Digital-HP)", 0, QString());
    k.kategorie(5, "Multi operator, CW, high power  (MOAB-CW-HP)", 0, QString());
    k.kategorie(6, "Multi operator, SSB, high power  (MOAB-SSB-HP)", 0, QString());
    k.kategorie(7, "Multi operator, mixed, high power  (MOAB-CW + SSB + Digital-HP)", 0, QString());
    k.kategorie(8, "Single operator, CW, low power  (SOAB-CW-LP)", 0, QString());
    k.kategorie(9, "Single operator, SSB, low power  (SOAB-SSB-LP)", 0, QString());

    hfSechsBaender(k);

    // The received side is the same for all: canton in the second part, serial number in the
    // third. Only the sent side below depends on where the own station is.
    r.ZweitRSTr = eRSTDOK;
    r.RST2caption = "Kanton";
    r.DrittRSTr = eRSTLfdNr;
    r.RST3caption = "lfd.Nr";
    // Swiss stations send their canton, stations abroad a serial number.
    if (k.kopf.ODX > 0) {
        // The preset text is cleared because a serial number changes with each QSO; a canton left
        // over would be a fixed text in its place.
        r.ZweitRSTs = eRSTLfdNr;
        r.sZweitRSTs.clear();
    } else {
        r.ZweitRSTs = eRSTDOK;
        r.sZweitRSTs = eigenerTextOderStrich(k);
    }

    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiSet.set({eMultiDXCC, eMultiDXCCDL, eMultiDOK});
    r.MultiPro = 0;
    druckDX(r);
    k.kopf.NutzeZus = 255;

    struct Zeile {
        int modi;           // 1 CW, 2 SSB, 3 mixed
        bool multiOp;
        const char* power;
    };
    // Row n - 1 describes category n, so the rows must stay in the order of the kategorie calls
    // above. Category 8 reads row 7: CW, single operator, LOW.
    static const Zeile zeilen[] = {
        {1, false, "HIGH"}, {2, false, "HIGH"}, {3, false, "QRP"}, {3, false, "HIGH"}, {1, true, "HIGH"},
        {2, true, "HIGH"},  {3, true, "HIGH"},  {1, false, "LOW"}, {2, false, "LOW"},
    };
    const int zweig = k.teilnahmeart();     // nothing chosen: no category values
    // The upper bound follows the table's size, so a category without a row ends here and does not
    // read past the array.
    if (zweig < 1 || zweig > int(std::size(zeilen)))
        return;
    const Zeile& z = zeilen[zweig - 1];
    if (z.modi == 1) {
        k.modi({"CW"});
        r.CabrilloMode = "CW";
    } else if (z.modi == 2) {
        k.modi({"SSB"});
        r.CabrilloMode = "SSB";
    } else {
        k.modi({"CW", "SSB", "DIGITAL"});
        r.CabrilloMode = "MIXED";
    }
    r.CabrilloAssi = "NON-ASSISTED";
    r.CabrilloOperator = z.multiOp ? "MULTI-OP" : "SINGLE-OP";
    r.CabrilloPower = z.power;
    if (z.multiOp)
        r.CabrilloHinweis = hinweisTransmitter();
}

// A Swiss station 10; otherwise Europe 1 and the rest of the world 3.
int PunkteHelvetia(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    // Tested before the continent, since a Swiss station is also in Europe and would otherwise
    // score 1.
    if (dbContestQSO.clDXCC().trimmed() == QLatin1String("HB9"))
        return 10;
    // Anything that is not exactly "EU" after trimming scores 3, a QSO with no continent entered
    // included.
    return dbContestQSO.clCont().trimmed() == QLatin1String("EU") ? 1 : 3;
}

} // namespace melvok
