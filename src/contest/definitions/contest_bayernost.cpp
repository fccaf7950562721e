// Definitions of the Bayern-Ost-Contest ('U'), the contest this edition
// starts on, and of the MVP-Contest ('V'), a district DOK contest of the same
// kind with HF and VHF categories, bonus DOK lists and time slots.
#include "contest/definitions/contest_austausch.h"
#include "contest/definitions/contestblocks.h"

#include "contest/definitions/contestpunkte.h"
#include "contest/tables/dbcontest.h"

namespace melvok {

// Sets up two contests by filling the record and header reached through the context, and gives the
// points for single QSOs. Each definition block first writes the values shared by its categories,
// then switches on the chosen category, where small lambdas replace or add bands, modes, exchange
// parts and multipliers. That order matters, because a shared value written after the switch would
// undo the category's own choice. The MVP points use the DOK lists its block stores in the record,
// while the Bayern-Ost points ignore the record and look at the log instead.
QString ContestEditionTitel() { return QStringLiteral("Bayern-Ost-Contest"); }
QString ContestEditionProgname() { return QStringLiteral("Melvok"); }
QString ContestEditionCopyright() { return QStringLiteral(" - Contest-Logbuch, (c) 2025 Melvok"); }

void ContestBlockBayernOst(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    // Names
    k.editionsTitel();
    r.Druckcaption = "Bayern-Ost-Contest";
    // Taken from the print caption, so a changed caption also changes the name in the Cabrillo
    // file.
    r.CabrilloName = r.Druckcaption;
    r.Hilfeindex = 500010401;
    r.cMultiName = "DOK";

    // Duplicates
    r.Callbegrenzung = CallBandModeNurMeldung;

    // Period and time slots
    r.DatumVon = "18.10.2025";
    r.zeitvon = "06:00:00";
    r.Datumbis = "19.10.2025";
    r.zeitbis = "10:00:00";
    r.ZeitBandAuto = true;
    // 80 m and 40 m have two one-hour slots each, 2 m and 70 cm one each. The slots do not fill
    // the whole period: nothing is listed between 10:00 on the first day and 07:00 on the second.
    k.zeitSlot(1, "18.10.2025", "06:00:00", "07:00:00", {"80 m"});
    k.zeitSlot(2, "18.10.2025", "07:00:00", "08:00:00", {"80 m"});
    k.zeitSlot(3, "18.10.2025", "08:00:00", "09:00:00", {"40 m"});
    k.zeitSlot(4, "18.10.2025", "09:00:00", "10:00:00", {"40 m"});
    k.zeitSlot(5, "19.10.2025", "07:00:00", "08:30:00", {"2 m"});
    k.zeitSlot(6, "19.10.2025", "09:00:00", "10:00:00", {"70 cm"});

    // Categories
    k.kategorienLeeren();
    // The first argument is the number the switch at the end of this block tests, so a renumbered
    // category needs its case moved as well.
    k.kategorie(1, "A 80m-KW (CW)", 0, "Klasse A80");
    k.kategorie(2, "A 40m-KW (CW)", 0, "Klasse A40");
    k.kategorie(3, "B 80m-KW (SSB)", 0, "Klasse B80");
    k.kategorie(4, "B 40m-KW (SSB)", 0, "Klasse B40");
    // The 5 equals the number of the 2 m slot above, as the 6 of the next category equals that of
    // the 70 cm slot. The HF categories pass 0; their bands have two slots each.
    k.kategorie(5, "C 2m - VHF", 5, "Klasse C");
    k.kategorie(6, "D 70cm - UHF", 6, "Klasse D");
    k.kategorie(7, "A-SWL: KW80 (CW)", 0, "Klasse A80-SWL");
    k.kategorie(8, "A-SWL: KW40 (CW)", 0, "Klasse A40-SWL");
    k.kategorie(9, "B-SWL: KW80 (SSB)", 0, "Klasse B80-SWL");
    k.kategorie(10, "B-SWL: KW40 (SSB)", 0, "Klasse B40-SWL");
    k.kategorie(11, "C-SWL: VHF", 5, "Klasse C-SWL");
    k.kategorie(12, "D-SWL: UHF", 6, "Klasse D-SWL");

    // Exchange: report and DOK
    austausch(k, eRSTDOK, eRSTKeins);
    r.sZweitRSTs = k.eigenerDOKoderNM();
    r.RST2caption = "DOK";

    // Multipliers and printouts
    r.SchalterAuswertungSichtbar = false;
    r.MultiPro = 0;
    r.MultiSet.set({eMultiDOK});
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenueCabrillo});

    // Header
    k.kopf.NutzeZus = 255;

    // Cabrillo
    k.cabrilloEinzelbetrieb();
    // Stays in force for the VHF and UHF categories, which allow several modes; the HF ones
    // overwrite it with their single mode.
    r.CabrilloMode = "MIXED";
    r.CabrilloBand = "ALL";

    // VHF and UHF categories add the 4-character locator as exchange and
    // multiplier and leave the band alone at any time.
    const auto ukw = [&r, &k] {
        r.cmulti2name = "Loc";
        r.ZeitBandAuto = false;
        r.DrittRSTr = eRSTLoc4;
        r.DrittRSTs = eRSTLoc4;
        // The first four characters are the locator square, so JN68AB is sent as JN68. A shorter
        // own locator goes out as it is.
        r.sDrittRSTs = k.eigLoc.left(4);
        r.RST3caption = "LOC";
        r.MultiSet.set({eMultiDOK, eMultiLoc4});
        k.modi({"SSB", "CW", "FM"});
    };
    // One HF category is one band and one mode; the mode serves both as the permitted mode and as
    // the Cabrillo mode. Listener categories differ from their transmitting twins just in the last
    // argument, as 1 and 7 do.
    const auto kw = [&r, &k](const char* bandName, const char* mode, bool swl) {
        k.baender({bandName});
        k.modi({mode});
        r.CabrilloMode = mode;
        r.SWLMode = swl;
    };

    switch (k.kategorieZweig()) {
    case 1: kw("80 m", "CW", false); break;
    case 2: kw("40 m", "CW", false); break;
    case 3: kw("80 m", "SSB", false); break;
    case 4: kw("40 m", "SSB", false); break;
    case 5: k.baender({"2 m"}); ukw(); break;
    case 6: k.baender({"70 cm"}); ukw(); break;
    case 7: kw("80 m", "CW", true); break;
    case 8: kw("40 m", "CW", true); break;
    case 9: kw("80 m", "SSB", true); break;
    case 10: kw("40 m", "SSB", true); break;
    case 11: k.baender({"2 m"}); ukw(); r.SWLMode = true; break;
    case 12: k.baender({"70 cm"}); ukw(); r.SWLMode = true; break;
    default: break;
    }

    // The Cabrillo band follows the category's band ("-" when none is set).
    r.CabrilloBand = k.cabrilloBandErsterBand();
}

void ContestBlockMVP(TContestBlockKontext& k)
{
    TContestRec& r = k.r;

    // Names
    k.editionsTitel();
    r.Druckcaption = QStringLiteral("MVP-Contest ") + k.jahr();
    r.CabrilloName = "MVP-Contest";
    r.Hilfeindex = 500010201;
    r.cMultiName = "DOK";

    // Duplicates
    r.Callbegrenzung = CallBandModeNurMeldung;

    // Period and time slots
    r.DatumVon = "15.03.2025";
    r.zeitvon = "13:00:00";
    r.Datumbis = "15.03.2025";
    r.zeitbis = "18:30:00";
    r.ZeitBandAuto = true;
    // The slots join without a gap: 2 + 1.5 + 1 + 1 hours fill the 5.5 hours from 13:00 to 18:30.
    k.zeitSlot(1, "15.03.2025", "13:00:00", "15:00:00", {"80 m"});
    k.zeitSlot(2, "15.03.2025", "15:00:00", "16:30:00", {"160 m"});
    k.zeitSlot(3, "15.03.2025", "16:30:00", "17:30:00", {"70 cm"});
    k.zeitSlot(4, "15.03.2025", "17:30:00", "18:30:00", {"2 m"});

    // Categories: the short name is the class letter and the own call.
    k.kategorienLeeren();
    const QString call = k.eigCall;
    // Short names are not unique: G1 and G2 both become "G_" plus the call, S1 and S2 both "S_"
    // plus the call. Only the number tells them apart.
    k.kategorie(1, "A:KW,QRO Stn aus MVP,CW", 0, "A_" + call);
    k.kategorie(2, "B:KW,QRO Stn aus MVP,SSB", 0, "B_" + call);
    k.kategorie(3, "C:KW,QRO Stn aus MVP,MIXED MODE", 0, "C_" + call);
    k.kategorie(4, "F:UKW,QRO Stn aus MVP,MIXED MODE", 0, "F_" + call);
    k.kategorie(5, QString::fromUtf8("G1:Gäste, KW"), 0, "G_" + call);
    k.kategorie(6, QString::fromUtf8("G2:Gäste, UKW"), 0, "G_" + call);
    k.kategorie(7, "S1:SWLs, KW", 0, "S_" + call);
    k.kategorie(8, "S2:SWLs, UKW", 0, "S_" + call);

    // Multipliers: DOKs of the bonus list and of district V only.
    r.MultiPro = 1;
    r.DOKPunkteArray[1] = "MCM";
    r.DOKPunkteArray[3] = "MVP";
    r.DOKPunkteArray[4] = "Z87";
    r.DOKPunkteArray[5] = "Z89";
    r.DOKPunkteArray[6] = "YLV";
    r.DOKPunkteArray[7] = "DVV";
    r.DOKPunkteArray[8] = "VO";
    r.DistriktPunkteArray[1] = u'V';
    // The DOKs that score 3 are also the ones allowed as multipliers. Both assignments must follow
    // the filling of the points lists, so a further bonus DOK belongs above them.
    r.DOKMultiErlaubtArray = r.DOKPunkteArray;
    r.DistriktMultiErlaubtArray = r.DistriktPunkteArray;

    // Printouts
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenuePapierBandliste, eDruckMenuePapierMultiListe,
                   eDruckMenueCabrillo, eDruckMenueEMultiliste});

    // Cabrillo
    k.cabrilloEinzelbetrieb();
    r.CabrilloMode = "MIXED";
    r.CabrilloBand = "ALL";

    // The two exchange patterns: serial number and DOK, or DOK and locator.
    const auto serienMuster = [&r, &k] {
        // Only the DOK gets a fixed text to send; the serial number has none because it changes
        // with each QSO.
        r.ZweitRSTr = eRSTLfdNr;
        r.ZweitRSTs = eRSTLfdNr;
        r.RST2caption = "lfd.Nr";
        r.DrittRSTr = eRSTDOK;
        r.DrittRSTs = eRSTDOK;
        r.RST3caption = "DOK";
        r.sDrittRSTs = k.eigenerDOKoderNM();
    };
    const auto locatorMuster = [&r, &k] {
        r.ZweitRSTr = eRSTDOK;
        r.ZweitRSTs = eRSTDOK;
        r.RST2caption = "DOK";
        r.sZweitRSTs = k.eigenerDOKoderNM();
        // Unlike the Bayern-Ost VHF categories, which send four characters, this sends the full
        // own locator.
        locatorAustausch(k, 3, "Loc");
    };
    // Used by categories 1 to 4; guests and listeners set the DOK alone as multiplier.
    const auto dxccUndDok = [&r] {
        r.cmulti2name = "DXCC";
        r.MultiSet.set({eMultiDXCC, eMultiDOK});
    };
    const auto alleModi = [&k] { k.modi({"SSB", "CW", "FM", "DIGITAL"}); };

    switch (k.kategorieZweig()) {
    case 1:
        k.baender({"160 m", "80 m"}); k.modi({"CW"}); serienMuster(); dxccUndDok();
        r.CabrilloMode = "CW";
        break;
    case 2:
        k.baender({"160 m", "80 m"}); k.modi({"SSB"}); serienMuster(); dxccUndDok();
        r.CabrilloMode = "SSB";
        break;
    case 3:
        k.baender({"160 m", "80 m"}); alleModi(); serienMuster(); dxccUndDok();
        break;
    case 4:
        k.baender({"2 m", "70 cm"}); alleModi(); locatorMuster(); dxccUndDok();
        break;
    case 5:
    case 7:
        k.baender({"160 m", "80 m", "2 m", "70 cm"}); alleModi(); serienMuster();
        r.MultiSet.set({eMultiDOK});
        // Categories 5 and 7 share everything but this flag, which is written for both, so a
        // change from listener to guest also clears it.
        r.SWLMode = k.kategorieZweig() == 7;
        break;
    case 6:
    case 8:
        // Same bands and modes as 5 and 7, but with DOK and locator exchanged instead of serial
        // number and DOK.
        k.baender({"160 m", "80 m", "2 m", "70 cm"}); alleModi(); locatorMuster();
        r.MultiSet.set({eMultiDOK});
        r.SWLMode = k.kategorieZweig() == 8;
        break;
    default:
        break;
    }
}

// Every QSO scores 1, except that of all QSOs with the log's own DOK only the
// one the DOK look-up finds first scores.
int PunkteBayernOst(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO,
                    TdbContest* dbContestTemp)
{
    (void)contestrec;
    int punkte = 1;
    if (IstEigenerDOK(dbContestKopf, dbContestQSO)) {
        punkte = 0;
        // The first own-DOK QSO finds no other number and gets its point back; a later one finds
        // the first and stays at 0. The look-up runs only for the own DOK, and the table pointer
        // is handed on without a null test here.
        if (!DOKSchonMitAndererNummer(dbContestQSO, dbContestTemp))
            punkte = 1;
    }
    return punkte;
}

// A listed bonus DOK or a district V DOK scores 3, every other QSO 1.
int PunkteMVP(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)dbContestKopf;
    // The two tests are alternatives, not a sum: a DOK that meets both scores 3, not 6. Listener
    // logs are scored by the same rule.
    if (DOKInPunkteListe(contestrec, dbContestQSO))
        return 3;
    if (DOKInPunkteDistrikt(contestrec, dbContestQSO))
        return 3;
    return 1;
}

} // namespace melvok
