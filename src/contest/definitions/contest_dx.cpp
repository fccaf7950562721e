// The international DX contests: WWDX (2), WPX (5), EUDX (4), IARU HF (7)
// and ARRL 10m (15). Their points compare a QSO with the own station that
// the set-up window keeps in the log header: own continent (ODXLoc), own
// DXCC prefix (ANT) and own exchange (DOK: the zone for IARU).
#include "contest/definitions/contest_kw.h"
#include "contest/definitions/contestblocks.h"
#include "contest/definitions/contestpunkte.h"
#include "contest/contestservices.h"
#include "contest/tables/dbcontest.h"
#include "core/text/hpstrings.h"
#include "core/text/zeichen.h"
#include "refdata/dbprefix.h"
#include "refdata/prefix.h"

#include <memory>

namespace melvok {

namespace {

using namespace kwcontest;

// Builds the definition record for five DX contests and scores single QSOs against the own
// station. A block function takes base values first, then sets period, categories, bands, exchange
// and multipliers, and finally lets the chosen category override the defaults set before it, so
// the order of assignments matters. Three blocks look the category up in a table whose row order
// mirrors the category numbers. The scoring functions work on the QSO that the QSO table currently
// stands on; all but the ARRL 10m one draw on own station data read from the header at each call,
// so nothing is cached between QSOs.
enum class DxHinweis { Keiner, PowerQRP, PowerQRPBand, OperatorPower, Operator };

// The category tables hold only an enum value, and the text is put together here for the one row
// that was chosen. PowerQRPBand is the power hint with the band list appended, for rows whose band
// is still open.
QString dxHinweisText(DxHinweis h)
{
    switch (h) {
    case DxHinweis::Keiner: return QString();
    case DxHinweis::PowerQRP: return hinweisPower();
    case DxHinweis::PowerQRPBand: return hinweisPower() + hinweisBandListe();
    case DxHinweis::OperatorPower: return hinweisOperatorPower();
    case DxHinweis::Operator: return hinweisOperator();
    }
    // The switch has no default, so a compiler that checks enum switches can report an enumerator
    // without a case. This return catches values outside the enumerators.
    return QString();
}

// One category branch of WWDX and WPX: one mode, single or multi operator.
struct DxZweig {
    // Used twice: as the permitted QSO mode in k.modi and as the Cabrillo mode. The text must
    // therefore be valid for both.
    const char* mode;
    bool multiOp;
    const char* transmitter;
    const char* band;
    DxHinweis hinweis;
};

// Overwrites the modes and the five Cabrillo fields below without condition, so it has to run
// after the block's defaults such as CabrilloBand = "ALL". CabrilloAssi is not touched; the caller
// sets it.
void dxSetzeZweig(TContestBlockKontext& k, const DxZweig& z)
{
    TContestRec& r = k.r;
    k.modi({z.mode});
    r.CabrilloMode = z.mode;
    r.CabrilloOperator = z.multiOp ? "MULTI-OP" : "SINGLE-OP";
    r.CabrilloTransmitter = z.transmitter;
    r.CabrilloBand = z.band;
    r.CabrilloHinweis = dxHinweisText(z.hinweis);
}

// Shared by WWDX, WPX, EUDX and IARU, so a change here reaches all four. ARRL 10m sets its single
// band itself.
void dxSechsBaender(TContestBlockKontext& k) { k.baender({"160 m", "80 m", "40 m", "20 m", "15 m", "10 m"}); }

struct DxEigen {
    QString dxcc;       // own DXCC prefix
    QString kontinent;  // own continent
    QString zone;       // own exchange text
};

// Reads the header record afresh on every call, so a changed own station counts from the next QSO
// scored. The record starts zero-initialised, so a field that getRecKopf leaves alone does not
// hold a random value.
DxEigen dxEigeneStation(TdbContest& dbContestKopf)
{
    TContestKopf kopf{};
    dbContestKopf.getRecKopf(kopf);
    // The order must match the fields of DxEigen: ANT becomes dxcc, ODXLoc kontinent and DOK zone.
    // All three are QString, so the compiler would not notice a swap.
    return {kopf.ANT.str(), kopf.ODXLoc.str(), kopf.DOK.str()};
}

// Every other code, an unknown one included, counts as a low band. In PunkteWPX that doubles the
// points of a QSO outside the own country.
bool dxIstHoherBand(char band) { return band == 'e' || band == 'g' || band == 'i'; }

// A received ITU zone against the own one: as numbers when both read as
// whole numbers, so "05" and "5" are the same zone.
bool dxGleicheZone(const QString& empfangen, const QString& eigen)
{
    const QString a = empfangen.trimmed();
    const QString b = eigen.trimmed();
    // Both texts must pass the digit check before toInt is used, because toInt returns 0 for text
    // that is no number and two different texts would then look equal.
    if (zeichen::nurZiffern(a) && zeichen::nurZiffern(b))
        return a.toInt() == b.toInt();
    // As soon as one side is not purely digits, the trimmed texts must be identical, upper and
    // lower case included.
    return a == b;
}

} // namespace

// --- WWDX-Contest (2) ------------------------------------------------------------

void ContestBlockWWDX(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    kwGrundwerte(k, QStringLiteral("WWDX-Contest ") + k.jahr(), "CQ-WWDX");
    r.cMultiName = "CQ-Zone";
    r.cmulti2name = "DXCC";

    // The period is literal text and does not follow the k.jahr() that goes into the title above.
    r.DatumVon = "25.10.2025";
    r.Datumbis = "26.10.2025";
    r.zeitvon = "00:00:00";
    r.zeitbis = "23:59:59";

    // The numbers 1 to 14 select the rows of zeilen further down, where category n is row n - 1.
    // Inserting, removing or moving a category means making the same change in that table.
    k.kategorie(1, "SingleOP, All band, SSB", 0, "SingleOP_All_band_SSB");
    k.kategorie(2, "SingleOP, Single band, SSB", 0, "SingleOP_Single_band_SSB");
    k.kategorie(3, "SingleOP Assisted, All band, SSB", 0, "SingleOP_Assisted_All_band_SSB");
    k.kategorie(4, "SingleOP Assisted, Single band, SSB", 0, "SingleOP_Assisted_Single_band_SSB");
    k.kategorie(5, "MultiOP Single TX, SSB", 0, "MultiOP_Single_TX_SSB");
    k.kategorie(6, "MultiOP Two TX, SSB", 0, "MultiOP_Two_TX_SSB");
    k.kategorie(7, "MultiOP Multi TX, SSB", 0, "MultiOP_Multi_TX_SSB");
    k.kategorie(8, "SingleOP, All band, CW", 0, "SingleOP_All_band_CW");
    k.kategorie(9, "SingleOP, Single band, CW", 0, "SingleOP_Single_band_CW");
    k.kategorie(10, "SingleOP Assisted, All band, CW", 0, "SingleOP_Assisted_All_band_CW");
    k.kategorie(11, "SingleOP Assisted, Single band, CW", 0, "SingleOP_Assisted_Single_band_CW");
    k.kategorie(12, "MultiOP Single TX, CW", 0, "MultiOP_Single_TX_CW");
    k.kategorie(13, "MultiOP Two TX, CW", 0, "MultiOP_Two_TX_CW");
    k.kategorie(14, "MultiOP Multi TX, CW", 0, "MultiOP_Multi_TX_CW");

    dxSechsBaender(k);

    r.ZweitRSTr = eRSTZahl4;
    r.ZweitRSTs = eRSTFrei;
    r.RST2caption = "CQ-Zone";
    r.sZweitRSTs = eigenerTextOderStrich(k);

    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.set({eMultiDXCC, eMultiDXCCDL, eMultiWAE, eMultiCall2Nr});
    r.MultiPro = 0;
    druckDX(r);
    k.kopf.NutzeZus = 255;
    // Stays in force when no category is chosen. A chosen row replaces it with its own band.
    r.CabrilloBand = "ALL";

    // Per mode the same seven categories; "assisted" is the only further switch.
    struct Zeile {
        DxZweig zweig;
        bool assisted;
    };
    static const Zeile zeilen[] = {
        {{"SSB", false, "", "ALL", DxHinweis::PowerQRP}, false},
        {{"SSB", false, "", "???", DxHinweis::PowerQRPBand}, false},
        {{"SSB", false, "", "ALL", DxHinweis::PowerQRP}, true},
        {{"SSB", false, "", "???", DxHinweis::PowerQRPBand}, true},
        {{"SSB", true, "", "ALL", DxHinweis::OperatorPower}, false},
        {{"SSB", true, "TWO", "ALL", DxHinweis::Operator}, false},
        {{"SSB", true, "UNLIMITED", "ALL", DxHinweis::Operator}, false},
        {{"CW", false, "", "ALL", DxHinweis::PowerQRP}, false},
        {{"CW", false, "", "???", DxHinweis::PowerQRPBand}, false},
        {{"CW", false, "", "ALL", DxHinweis::PowerQRP}, true},
        {{"CW", false, "", "???", DxHinweis::PowerQRPBand}, true},
        {{"CW", true, "", "ALL", DxHinweis::OperatorPower}, false},
        {{"CW", true, "TWO", "ALL", DxHinweis::Operator}, false},
        {{"CW", true, "UNLIMITED", "ALL", DxHinweis::Operator}, false},
    };
    const int zweig = k.kategorieZweig();
    // A number outside the table, such as 0 or 15, changes nothing and leaves the defaults from
    // above. The check also keeps the index zweig - 1 within the array.
    if (zweig >= 1 && zweig <= int(std::size(zeilen))) {
        const Zeile& z = zeilen[zweig - 1];
        dxSetzeZweig(k, z.zweig);
        // DxZweig has no assisted flag because WPX uses one value for all its categories. WWDX
        // sets the field itself, after the shared part.
        r.CabrilloAssi = z.assisted ? "ASSISTED" : "NON-ASSISTED";
    }
}

// Own country 0, another continent 3, the own continent 1.
int PunkteWWDX(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    const DxEigen eigen = dxEigeneStation(dbContestKopf);
    // The country has to be tested before the continent, since a station in the own country is
    // also on the own continent and would otherwise score 1 instead of 0. With own prefix K,
    // another K gives 0, VE gives 1 and a European station 3.
    if (dbContestQSO.clDXCC() == eigen.dxcc)
        return 0;
    if (dbContestQSO.clCont() != eigen.kontinent)
        return 3;
    return 1;
}

// --- WPX-Contest (5) ---------------------------------------------------------------

void ContestBlockWPX(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    kwGrundwerte(k, QStringLiteral("WPX-Contest ") + k.jahr(), "CQ-WPX");
    r.cMultiName = "Prefix";

    r.DatumVon = "24.05.2025";
    r.Datumbis = "25.05.2025";
    r.zeitvon = "00:00:00";
    r.zeitbis = "23:59:59";

    // As in WWDX, the numbers are positions in the table below. They are also compared directly
    // further down: up to 5 means SSB, and 9 and 10 change the numbering.
    k.kategorie(1, "SingleOP, All band, SSB", 0, "SingleOP_All_band_SSB");
    k.kategorie(2, "SingleOP, Single band, SSB", 0, "SingleOP_Single_band_SSB");
    k.kategorie(3, "MultiOP Single TX, SSB", 0, "MultiOP_Single_TX_SSB");
    k.kategorie(4, "MultiOP Two TX, SSB", 0, "MultiOP_Two_TX_SSB");
    k.kategorie(5, "MultiOP Multi TX, SSB", 0, "MultiOP_Multi_TX_SSB");
    k.kategorie(6, "SingleOP, All band, CW", 0, "SingleOP_All_band_CW");
    k.kategorie(7, "SingleOP, Single band, CW", 0, "SingleOP_Single_band_CW");
    k.kategorie(8, "MultiOP Single TX, CW", 0, "MultiOP_Single_TX_CW");
    k.kategorie(9, "MultiOP Two TX, CW", 0, "MultiOP_Two_TX_CW");
    k.kategorie(10, "MultiOP Multi TX, CW", 0, "MultiOP_Multi_TX_CW");

    dxSechsBaender(k);

    r.ZweitRSTr = eRSTLfdNr;
    r.ZweitRSTs = eRSTLfdNr;
    r.RST2caption = "Nr";
    r.sZweitRSTs = eigenerTextOderStrich(k);

    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.set({eMultiPrefix});
    r.MultiPro = 1;
    druckDX(r);
    k.kopf.NutzeZus = 255;
    // Defaults for the case without a chosen category. The band is replaced by the chosen row,
    // while NON-ASSISTED holds for all ten categories.
    r.CabrilloBand = "ALL";
    r.CabrilloAssi = "NON-ASSISTED";

    static const DxZweig zeilen[] = {
        {"SSB", false, "", "ALL", DxHinweis::PowerQRP},
        {"SSB", false, "", "???", DxHinweis::PowerQRPBand},
        {"SSB", true, "", "ALL", DxHinweis::OperatorPower},
        {"SSB", true, "TWO", "ALL", DxHinweis::Operator},
        {"SSB", true, "UNLIMITED", "ALL", DxHinweis::Operator},
        {"CW", false, "", "ALL", DxHinweis::PowerQRP},
        {"CW", false, "", "???", DxHinweis::PowerQRPBand},
        {"CW", true, "", "ALL", DxHinweis::OperatorPower},
        {"CW", true, "TWO", "ALL", DxHinweis::Operator},
        {"CW", true, "UNLIMITED", "ALL", DxHinweis::Operator},
    };
    const int zweig = k.kategorieZweig();
    if (zweig >= 1 && zweig <= int(std::size(zeilen))) {
        const DxZweig& z = zeilen[zweig - 1];
        dxSetzeZweig(k, z);
        // Relies on the first five rows being the SSB ones. If a category is added or moved, this
        // limit and the 9 and 10 below have to move with it.
        r.CabrilloName = zweig <= 5 ? "CQ-WPX SSB" : "CQ-WPX CW";
        // The CW multi-transmitter categories number their QSOs per band.
        if (zweig == 9 || zweig == 10) {
            r.ZweitRSTr = eRSTLfdNrBand;
            r.ZweitRSTs = eRSTLfdNrBand;
        }
    }
}

// Another continent 3 (high band) or 6 (low band). On the own continent the
// call is resolved afresh: own country 1; otherwise 1 or 2, and between the
// USA and Canada 2 or 4.
int PunkteWPX(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO, TdbPrefix* dPrefix,
              TdbPrefix* dbPrefixEig, TdbPrefix* dbPrefixSpezial, TdbPrefix* dbPrefixCty)
{
    (void)contestrec;
    const DxEigen eigen = dxEigeneStation(dbContestKopf);
    const bool hoch = dxIstHoherBand(dbContestQSO.clBandcode());
    // Decided from the continent stored with the QSO, before any prefix lookup. Only QSOs on the
    // own continent go on to the lookup below.
    if (dbContestQSO.clCont() != eigen.kontinent)
        return hoch ? 3 : 6;

    // Declared outside the inner block because the result must outlive the prefix table that may
    // be created there.
    QString dxcc;
    {
        std::unique_ptr<TdbPrefix> eigenerPrefix;
        TdbPrefix* p = dPrefix;
        // The caller may pass no prefix table. One is then created for this single call and
        // released by the unique_ptr at the end of the block, whereas a table passed in stays the
        // caller's. When scoring a whole log, passing one avoids creating a table for each QSO on
        // the own continent.
        if (!p) {
            eigenerPrefix = std::make_unique<TdbPrefix>(ePrefix, eTreiberSQLite);
            p = eigenerPrefix.get();
        }
        // A scope object that has to exist during the lookup. It needs its name: an unnamed
        // temporary would be destroyed before FindePrefixHeute runs.
        const PrefixMenueSchalter menueAus;
        // A return value of 0 means the call was resolved, and only then is the table's DXCC
        // prefix used.
        if (p->FindePrefixHeute(dbContestQSO.clCALL(), false, dbPrefixEig, dbPrefixSpezial, dbPrefixCty, 1) == 0)
            dxcc = p->DXCC();
        else
            // A call today's tables do not resolve keeps the entity it was
            // logged with rather than counting as a country of its own.
            dxcc = dbContestQSO.clDXCC();
    }

    // The own country gives 1 on high and low bands alike, and is tested first so that K with K
    // does not fall under the North American rule below.
    if (dxcc == eigen.dxcc)
        return 1;
    const auto nordamerika = [](const QString& d) { return d == QLatin1String("K") || d == QLatin1String("VE"); };
    // Equal prefixes have already returned, so what remains here is K with VE or the reverse. A K
    // station working VE on band 'g' gets 2 points, on a low band 4. Any other country of the
    // continent gets 1 or 2 from the last line.
    if (nordamerika(eigen.dxcc) && nordamerika(dxcc))
        return hoch ? 2 : 4;
    return hoch ? 1 : 2;
}

// --- EUDX-Contest (4) --------------------------------------------------------------

void ContestBlockEUDX(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    kwGrundwerte(k, QStringLiteral("EUDX-Contest ") + k.jahr(), "EUDX");
    r.cMultiName = "EUR";
    r.cmulti2name = "DXCC";

    r.DatumVon = "01.02.2025";
    r.Datumbis = "02.02.2025";
    r.zeitvon = "18:00:00";
    r.zeitbis = "18:00:00";

    // The number selects row n - 1 of zeilen below, and category 8 is also tested by number for
    // its band hint.
    k.kategorie(1, "SingleOP, All band, Mixed, HP", 0, "SingleOP_All_band_Mixed_HP");
    k.kategorie(2, "SingleOP, All band, Mixed, LP", 0, "SingleOP_All_band_Mixed_LP");
    k.kategorie(3, "SingleOP, All band, Mixed, QRP", 0, "SingleOP_All_band_Mixed_QRP");
    k.kategorie(4, "SingleOP, All band, CW", 0, "SingleOP_All_band_CW");
    k.kategorie(5, "SingleOP, All band, CW, LP", 0, "SingleOP_All_band_CW_LP");
    k.kategorie(6, "SingleOP, All band, SSB", 0, "SingleOP_All_band_SSB");
    k.kategorie(7, "SingleOP, All band, SSB, LP", 0, "SingleOP_All_band_SSB_LP");
    k.kategorie(8, "SingleOP, Single band, Mixed", 0, "SingleOP_Single_band_Mixed");
    k.kategorie(9, "MOST - MultiOP", 0, "MOST_MultiOP");
    k.kategorie(10, "M/M - MultiOP", 0, "M_M_MultiOP");

    dxSechsBaender(k);

    r.ZweitRSTr = eRSTCode6;
    r.ZweitRSTs = eRSTFrei;
    r.RST2caption = "EUR";
    r.sZweitRSTs = eigenerTextOderStrich(k);

    // Some categories here allow several modes, so the rule that includes the mode is used. WWDX
    // and WPX, where every category has a single mode, use CallBandNurMeldung.
    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiSet.set({eMultiDXCC, eMultiDXCCDL, eMultiCall2Code});
    r.MultiPro = 0;
    druckDX(r);
    k.kopf.NutzeZus = 255;
    r.CabrilloBand = "ALL";
    r.CabrilloAssi = "NON-ASSISTED";

    // Has its own row type instead of DxZweig because here the category fixes the power and may
    // allow three modes at once. The power goes straight into CabrilloPower, so no power hint is
    // needed.
    struct Zeile {
        int modi;               // 0 mixed (CW, SSB, FM), 1 CW, 2 SSB
        bool multiOp;
        const char* power;
        const char* transmitter;
        const char* band;
    };
    static const Zeile zeilen[] = {
        {0, false, "HIGH", "", "ALL"}, {0, false, "LOW", "", "ALL"},  {0, false, "QRP", "", "ALL"},
        {1, false, "HIGH", "", "ALL"}, {1, false, "LOW", "", "ALL"},  {2, false, "HIGH", "", "ALL"},
        {2, false, "LOW", "", "ALL"},  {0, false, "HIGH", "", "???"}, {0, true, "HIGH", "", "ALL"},
        {0, true, "HIGH", "UNLIMITED", "ALL"},
    };
    const int zweig = k.kategorieZweig();
    if (zweig >= 1 && zweig <= int(std::size(zeilen))) {
        const Zeile& z = zeilen[zweig - 1];
        if (z.modi == 0) {
            k.modi({"CW", "SSB", "FM"});
            r.CabrilloMode = "MIXED";
        } else {
            // Any value other than 0 and 1 ends up as SSB, so a further mode needs its own branch
            // here.
            const char* m = z.modi == 1 ? "CW" : "SSB";
            k.modi({m});
            r.CabrilloMode = m;
        }
        r.CabrilloOperator = z.multiOp ? "MULTI-OP" : "SINGLE-OP";
        r.CabrilloPower = z.power;
        r.CabrilloTransmitter = z.transmitter;
        r.CabrilloBand = z.band;
        if (zweig == 8)
            r.CabrilloHinweis = "CATEGORY-BAND festlegen (160M, 80M, 40M, 20M)";
        else if (z.multiOp)
            r.CabrilloHinweis = hinweisOperator();
    }
}

// Own country 1, a country of the European Union (overseas parts included)
// 10, otherwise the own continent 3 and another one 5.
int PunkteEUDX(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
               TdbContest& dbContestQSO)
{
    (void)contestrec;
    const DxEigen eigen = dxEigeneStation(dbContestKopf);
    const QString dxcc = dbContestQSO.clDXCC();
    // Must come before the Union test. For an own station inside the Union, its own country would
    // otherwise match there and score 10 instead of 1.
    if (dxcc == eigen.dxcc)
        return 1;
    // Tested before the continent, because a member country may lie on the own continent, which
    // would give 3, or have parts on another one, which would give 5. For a German station, France
    // counts 10, Switzerland 3 and Japan 5.
    if (regelwerk.IstEuropaeischeUnion(dxcc, true))
        return 10;
    return dbContestQSO.clCont() == eigen.kontinent ? 3 : 5;
}

// --- IARU-Contest HF (7) -------------------------------------------------------------

void ContestBlockIARUHF(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    kwGrundwerte(k, QStringLiteral("IARU-Contest ") + k.jahr(), "IARU-HF");
    r.cMultiName = "ITU/HQ";

    r.DatumVon = "12.07.2025";
    r.Datumbis = "13.07.2025";
    r.zeitvon = "12:00:00";
    r.zeitbis = "11:59:00";

    k.kategorie(1, "Single operator, Phone", 0, "SingleOP_Phone");
    k.kategorie(2, "Single operator, CW", 0, "SingleOP_CW");
    k.kategorie(3, "Single operator, Mixed", 0, "SingleOP_Mixed");
    k.kategorie(4, "Single OP unlimeted, Phone", 0, "SingleOP_unlimeted_Phone");
    k.kategorie(5, "Single OP unlimeted, CW", 0, "SingleOP_unlimeted_CW");
    k.kategorie(6, "Single OP unlimeted, Mixed", 0, "SingleOP_unlimeted_Mixed");
    k.kategorie(7, "Multi Operator", 0, "Multi Operator");
    k.kategorie(8, "IARU Member Society HQ Station", 0, "IARU Member Society HQ Station");

    dxSechsBaender(k);

    r.ZweitRSTr = eRSTCode6;
    r.ZweitRSTs = eRSTFrei;
    r.RST2caption = "ITU/HQ";
    r.sZweitRSTs = eigenerTextOderStrich(k);

    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiSet.set({eMultiCall2Code});
    r.MultiPro = 0;
    druckDX(r);
    k.kopf.NutzeZus = 255;
    r.CabrilloBand = "ALL";

    const int zweig = k.kategorieZweig();
    // Without a valid category the block ends here, and the mode, operator, assisted and hint
    // fields keep what they held before.
    if (zweig < 1 || zweig > 8)
        return;
    r.CabrilloAssi = "NON-ASSISTED";
    // Categories 1 to 6 run phone, CW, mixed twice over, so the remainder finds the mode: category
    // 5 gives (5 - 1) % 3 + 1 = 2, CW. Categories 7 and 8 are set to 3 beforehand, since the
    // formula would give them 1 and 2.
    const int modus = zweig >= 7 ? 3 : (zweig - 1) % 3 + 1;   // 1 phone, 2 CW, 3 both
    if (modus == 1) {
        k.modi({"SSB"});
        r.CabrilloMode = "SSB";
    } else if (modus == 2) {
        k.modi({"CW"});
        r.CabrilloMode = "CW";
    } else {
        k.modi({"CW", "SSB"});
        r.CabrilloMode = "MIXED";
    }
    r.CabrilloOperator = zweig == 7 ? "MULTI-OP" : "SINGLE-OP";
    // Category 8 matches neither branch and keeps the hint it had before.
    if (zweig <= 6)
        r.CabrilloHinweis = hinweisPower();
    else if (zweig == 7)
        r.CabrilloHinweis = hinweisOperator();
}

// A received zone (one or two characters that read as a number) or a
// society/headquarters abbreviation: an abbreviation and the own zone 1,
// otherwise the own continent 3 and another one 5. No exchange part: 0.
int PunkteIARUHF(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                 TdbContest& dbContestQSO)
{
    (void)contestrec;
    QString rst, zweit, dritt, viert;
    // Splits the received report into its parts. Only the second part is used for the points; the
    // others are merely required by the call.
    regelwerk.ZerlegeRST(dbContestQSO.clRSTr(), rst, zweit, dritt, viert);
    if (zweit.isEmpty())
        return 0;
    // The length is checked first, so a text of three or more characters counts as an abbreviation
    // even if it consists of digits. "28" is a zone, while a two-letter text is not.
    const bool istZone = zweit.size() <= 2 && oStrings && oStrings->IstZahl(zweit, false);
    if (!istZone)
        return 1;
    const DxEigen eigen = dxEigeneStation(dbContestKopf);
    // The own zone goes before the continent and gives 1 even when the station is on another
    // continent. With own zone 28, a received 28 gives 1, and 29 gives 3 on the own continent and
    // 5 elsewhere.
    if (dxGleicheZone(zweit, eigen.zone))
        return 1;
    return dbContestQSO.clCont() == eigen.kontinent ? 3 : 5;
}

// --- ARRL 10m (15) --------------------------------------------------------------------

void ContestBlockARRL10(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    kwGrundwerte(k, QStringLiteral("ARRL 10m ") + k.jahr(), "ARRL-10");
    r.cMultiName = "State-Multi";

    r.DatumVon = "14.12.2024";
    r.Datumbis = "15.12.2024";
    r.zeitvon = "00:00:00";
    r.zeitbis = "23:59:00";

    k.kategorie(1, "Mixed", 0, QString());
    k.kategorie(2, "Fone", 0, QString());
    k.kategorie(3, "CW", 0, QString());

    k.baender({"10 m"});

    r.ZweitRSTr = eRSTZahl4;
    r.RST2caption = "State,ITU,Nr";
    // Takes the header text unchanged, without eigenerTextOderStrich as in the other four blocks.
    // The line after it tests the same text for being empty.
    r.sZweitRSTs = k.kopf.DOK.str();
    // Without an own exchange text the sent field is a serial number.
    r.ZweitRSTs = k.kopf.DOK.str().isEmpty() ? eRSTLfdNr : eRSTFrei;

    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiSet.set({eMultiDXCC, eMultiDXCCDL, eMultiCall2Nr});
    r.MultiPro = 2;
    // Sets its own list of printouts instead of calling druckDX like the other blocks.
    r.Drucken.set({eDruckMenueADIF, eDruckMenuePapierDeckblatt, eDruckMenuePapierListe, eDruckMenueCabrillo});
    k.kopf.NutzeZus = 255;

    r.CabrilloBand = k.cabrilloBandErsterBand();
    k.cabrilloEinzelbetrieb();
    // The three categories distinguish only the mode. Operator, transmitter and power cannot be
    // derived from them, so the hint asks the user to complete all three.
    r.CabrilloHinweis = QStringLiteral("Operator eintragen, falls Multi-OP") + kwCrlf()
                        + QStringLiteral("CATEGORY-TRANSMITTER festlegen, falls nicht ONE  >> ")
                        + QStringLiteral(" (ONE,TWO,UNLIMITED)") + kwCrlf() + hinweisPower();

    // Without a chosen category, the modes and the Cabrillo mode stay as they were.
    switch (k.kategorieZweig()) {
    case 1: k.modi({"SSB", "CW"}); r.CabrilloMode = "MIXED"; break;
    case 2: k.modi({"SSB"}); r.CabrilloMode = "SSB"; break;
    case 3: k.modi({"CW"}); r.CabrilloMode = "CW"; break;
    default: break;
    }
}

// SSB 2, CW 4, any other mode 0.
int PunkteARRL10(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                 TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)regelwerk;
    (void)dbContestKopf;
    // Only the mode of the QSO counts. The comparison is exact, so a mode stored as "FM" or in
    // lower case scores 0.
    const QString mode = dbContestQSO.clMode();
    if (mode == QLatin1String("SSB"))
        return 2;
    if (mode == QLatin1String("CW"))
        return 4;
    return 0;
}

} // namespace melvok
