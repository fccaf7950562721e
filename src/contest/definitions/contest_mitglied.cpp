// Definitions of the club contests whose exchange carries the member number:
// QCWA-Party ('k'), Naval-Contest ('i'), IBFD-Aktivitätstag ('n'), Military on
// the Air der MRR ('v'), DSW-Kurzcontest ('p') and DIG-QSO-Party ('7'). The
// rules engine presets received numbers of known calls from the clubs'
// member lists ("qcwa.csv", "naval.csv", "mrr.csv", "dsw.csv", ...); the
// points rules only look at what the QSO holds.
#include "contest/definitions/contest_austausch.h"
#include "core/text/zeichen.h"
#include "contest/definitions/contestblocks.h"

#include "contest/definitions/contest_club.h"
#include "contest/definitions/contestpunkte.h"
#include "contest/tables/dbcontest.h"
#include "core/hooks.h"
#include "core/text/cp1252.h"
#include "core/text/hpstrings.h"

#include <QFile>

namespace melvok {

using namespace clubcontest;

namespace {


// The first line of a preset file, empty when the file is missing, empty or
// unreadable.
QString mitgliedErsteZeile(const QString& pfad)
{
    QFile f(pfad);
    // An empty path is a normal case: MRRStationsdatei returns one when it cannot build a name.
    // The caller gets an empty string either way and cannot tell a missing file from an empty one.
    if (pfad.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    // A preset line is short; a damaged file must not be read whole.
    const QByteArray zeile = f.readLine(4096);
    // The preset files are in code page 1252, so the bytes are converted explicitly; read as
    // UTF-8, umlauts would be damaged.
    QString s = fromCp1252(zeile);
    // readLine keeps the line end. The loop takes off "\n" and "\r" in any number, so files with
    // Windows and with Unix line ends give the same text.
    while (s.endsWith(QLatin1Char('\n')) || s.endsWith(QLatin1Char('\r')))
        s.chop(1);
    return s;
}

} // namespace

// --- QCWA-Party ('k') -------------------------------------------------------------------

void ContestBlockQCWA(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    r.Druckcaption = "QCWA-Party";
    r.cMultiName = "DXCC";
    r.cmulti2name = "QCWA";
    r.cmulti3name = "Callmulti";
    r.Hilfeindex = 500010401;

    r.DatumVon = "01.09.2025";
    r.Datumbis = "01.09.2025";
    r.zeitvon = "15:00:00";
    r.zeitbis = "16:00:00";
    r.ZeitBandAuto = false;

    k.kategorienLeeren();
    // There is a single category, so nothing below depends on the choice and the function ends
    // without a switch.
    k.kategorie(1, "alle", 0, QString());

    k.baender({"80 m"});
    k.modi({"SSB"});
    r.ZweitRSTr = eRSTCode6;
    r.ZweitRSTs = eRSTCode6;
    r.sZweitRSTs = clubODXoder(k);
    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiSet.set({eMultiDXCC, eMultiDXCCDL, eMultiCall, eMultiWAE, eMultiCall2Code});
    r.MultiPro = 1;
    // The club's stations (the operator's list) count as call multipliers,
    // from the list's first entry on.
    ClubStationenEintragen(r.CallMultiErlaubtArray, ClubStationsListe::QCWA);
    r.SchalterAuswertungSichtbar = false;
    k.kopf.NutzeZus = 255;
}

// 10 for a member number of five characters or a club station, else 1.
int PunkteQCWA(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    const QString call = dbContestQSO.clCALL();
    // A call of fewer than two characters is treated as no usable entry and scores nothing,
    // whatever number was received.
    if (call.size() < 2)
        return 0;
    // Either condition is enough. The station list is consulted only when the received text does
    // not give five characters, so a listed club station scores 10 even if its number was not
    // logged.
    if (clubNachRST(dbContestQSO.clRSTr(), 5).size() == 5 || IstClubStation(ClubStationsListe::QCWA, call))
        return 10;
    return 1;
}

// --- Naval-Contest ('i') -----------------------------------------------------------------

void ContestBlockNaval(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    r.Druckcaption = "Naval-Contest";
    r.CabrilloName = "International Naval Contest";
    r.cMultiName = "Naval";
    r.Hilfeindex = 500010401;

    r.DatumVon = "14.12.2024";
    r.Datumbis = "15.12.2024";
    r.zeitvon = "16:00:00";
    r.zeitbis = "15:59:00";
    r.ZeitBandAuto = false;

    // The list is emptied before the entries are added; called later, it would remove them again.
    k.kategorienLeeren();
    k.kategorie(1, "A = Naval Station All Band mixed mode (Single OP)", 0, "Klasse A");
    k.kategorie(2, "B = Naval Station All Band CW (Single OP)", 0, "Klasse B");
    k.kategorie(3, "C = Naval Station All Band SSB (Single OP)", 0, "Klasse C");
    k.kategorie(4, "E =  Naval Clubstation (Multi OP)", 0, "Klasse E");
    k.kategorie(5, "F = Non Naval Station", 0, "Klasse F");

    k.baender({"80 m", "40 m", "15 m", "20 m", "10 m"});
    k.modi({"CW", "SSB"});
    r.ZweitRSTr = eRSTCode6;
    r.ZweitRSTs = eRSTCode6;
    // The own number comes from the header field ODXLoc. Other contests use the same field for the
    // own continent, so its meaning depends on the contest that is set.
    r.sZweitRSTs = k.kopf.ODXLoc.str();
    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.set({eMultiCall2Code});
    r.MultiPro = 1;
    r.KennwortInRSTrMulti = "Naval";
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenueCabrillo, eDruckMenueEBandliste});
    r.SchalterAuswertungSichtbar = false;

    k.cabrilloEinzelbetrieb();
    // Starting values for a mixed single-operator entry. They have to stand before the switch
    // below, which overwrites them for some categories.
    r.CabrilloMode = "MIXED";
    r.CabrilloBand = "ALL";
    k.kopf.NutzeZus = 255;

    // Categories 1 and 5 fall to the default and keep both modes and the values set above. The
    // club station in category 4 changes only the operator entry.
    switch (k.teilnahmeart()) {
    case 2: k.modi({"CW"}); r.CabrilloMode = "CW"; break;
    case 3: k.modi({"SSB"}); r.CabrilloMode = "SSB"; break;
    case 4: r.CabrilloOperator = "MULTI-OP"; break;
    default: break;
    }
}

// 10 for a naval member number (it begins with a letter); 1 for "NM", no
// number or a number that begins with a digit.
int PunkteNaval(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    const QString rstr = dbContestQSO.clRSTr();
    // The order of the tests matters: the length check guarantees that index 3 exists before it is
    // read. That index is the first character after a three-character report, so "599IT12" scores
    // 10, while "599123" and a bare "599" score 1.
    if (rstr.size() <= 3 || clubNachRST(rstr, 2) == u"NM" || zeichen::istZiffer(rstr[3]))
        return 1;
    return 10;
}

// --- IBFD-Aktivitätstag ('n') ----------------------------------------------------------------

void ContestBlockIBFD(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    r.Druckcaption = QString::fromUtf8("IBFD-Aktivitätstag");
    r.cMultiName = "IBFD";
    r.Hilfeindex = 500010401;

    r.DatumVon = "15.10.2010";
    r.Datumbis = "15.10.2010";
    r.zeitvon = "15:00";
    r.zeitbis = "19:00";
    r.ZeitBandAuto = false;
    // Repeats the day and hours of the record as a slot, this time with seconds; a change to the
    // period has to be made in both places.
    k.zeitSlot(1, "15.10.2010", "15:00:00", "19:00:00", {"20 m", "15 m", "10 m"});

    k.kategorienLeeren();
    k.kategorie(1, "1. Kurzwelle", 0, "Kurzwelle");
    k.kategorie(2, "2.Kurzwelle SWL", 0, "Kurzwelle SWL");
    k.kategorie(3, "3. UHF/VHF 2m", 0, "UHFVHF 2m");
    k.kategorie(4, "3. UHF/VHF 70cm", 0, "UHFVHF 70cm");
    k.kategorie(5, "4. UHF/VHF SWL 2m", 0, "UHFVHF SWL 2m");
    k.kategorie(6, "4. UHF/VHF SWL 70m", 0, "UHFVHF SWL 70m");

    k.modi({"SSB", "CW", "FM"});
    r.ZweitRSTr = eRSTZahl4;
    r.ZweitRSTs = eRSTZahl4;
    r.sZweitRSTs = clubODXoder(k);
    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.set({eMultiCall2Code});
    r.MultiPro = 0;
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe});
    r.SchalterAuswertungSichtbar = false;
    k.kopf.NutzeZus = 255;

    // Each category names its band and also writes SWLMode, false as well as true, so a value from
    // an earlier choice cannot remain. Categories 2, 5 and 6 are the listener ones.
    switch (k.kategorieZweig()) {
    case 1: k.baender({"80 m"}); r.SWLMode = false; break;
    case 2: k.baender({"80 m"}); r.SWLMode = true; break;
    case 3: k.baender({"2 m"}); r.SWLMode = false; break;
    case 4: k.baender({"70 cm"}); r.SWLMode = false; break;
    case 5: k.baender({"2 m"}); r.SWLMode = true; break;
    case 6: k.baender({"70 cm"}); r.SWLMode = true; break;
    default: break;
    }
}

// --- Military on the Air der MRR ('v') --------------------------------------------------------

QString MRRStationsdatei(std::int32_t lognummer)
{
    const QString ordner = isamPathPrefix();
    // The folder prefix and the string helper are both needed to build the name. If either is
    // missing the result is empty, which mitgliedErsteZeile answers with an empty text.
    if (ordner.isEmpty() || !oStrings)
        return {};
    // The prefix is joined without a separator, so it has to bring its own. The log number makes
    // the name unique per log, and code that stores the rig must go through the same name for it
    // to be found here.
    return ordner + QStringLiteral("mrr") + oStrings->Str(lognummer, 6) + QStringLiteral(".STN");
}

// Sets up the contest with the same bands, modes and exchange for both categories, which differ
// only in their caption. The sent exchange is the own number from the header followed by the rig,
// which is read from a small file belonging to this log.
void ContestBlockMRR(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    r.Druckcaption = QString::fromUtf8("Military on the Air Aktivität der MRR");
    r.CabrilloName = "MRR";
    r.cMultiName = "MRR";
    r.Hilfeindex = 500010401;

    r.DatumVon = "01.03.2025";
    r.Datumbis = "01.03.2025";
    r.zeitvon = "17:00:00";
    r.zeitbis = "20:00:00";
    r.ZeitBandAuto = false;

    k.kategorienLeeren();
    k.kategorie(1, QString::fromUtf8("01.März (1956: Gründung der NVA)"), 0, QString());
    k.kategorie(2, QString::fromUtf8("12.November (1955: Gründung der Bundeswehr)"), 0, QString());

    k.baender({"10 m", "80 m", "160 m"});
    k.modi({"SSB", "CW", "FM"});
    austausch(k, eRSTCode6, eRSTFrei);
    r.RST2caption = "MRR";
    r.RST3caption = "RIG";
    // As in the Naval contest, ODXLoc supplies the own number here. An empty field gives an empty
    // second part; no placeholder is put in.
    r.sZweitRSTs = k.kopf.ODXLoc.str();
    // The rig that the set-up window keeps for the log, first 12 characters.
    r.sDrittRSTs = mitgliedErsteZeile(MRRStationsdatei(k.kopf.Nummer)).left(12);
    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiSet.set({eMultiCall2Code});
    r.MultiPro = 1;
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenueCabrillo});
    r.SchalterAuswertungSichtbar = false;
    r.CabrilloBand = "ALL";
    r.CabrilloMode = "MIXED";
    k.kopf.NutzeZus = 255;
}

// CW 2, FM 5, every other mode 1.
int PunkteMRR(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    const QString mode = dbContestQSO.clMode();
    // The comparison is exact. A mode in small letters or an empty one matches neither test and
    // ends at 1 point, as SSB does.
    if (mode == u"CW")
        return 2;
    if (mode == u"FM")
        return 5;
    return 1;
}

// --- DSW-Kurzcontest ('p') -----------------------------------------------------------------------

void ContestBlockDSW(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    r.Druckcaption = "DSW-Kurzcontest";
    r.cMultiName = "DSW";
    r.Hilfeindex = 500010401;

    r.DatumVon = "30.12.2024";
    r.Datumbis = "30.12.2024";
    r.zeitvon = "13:00:00";
    r.zeitbis = "18:00:00";
    r.ZeitBandAuto = false;
    // The slots leave a gap of an hour after the 2 m part, although the record's own period above
    // runs through from the first start to the last end.
    k.zeitSlot(1, "30.12.2024", "13:00:00", "14:00:00", {"2 m"});
    k.zeitSlot(2, "30.12.2024", "15:00:00", "17:00:00", {"80 m"});
    k.zeitSlot(3, "30.12.2024", "17:00:00", "18:00:00", {"80 m"});

    k.kategorienLeeren();
    // The third argument matches the slot numbers above: SSB on 80 m goes with slot 2, CW on 80 m
    // with slot 3 and the 2 m category with slot 1. Renumbering the slots means changing these
    // too.
    k.kategorie(1, "A - 80m (SSB)", 2, "80m SSB");
    k.kategorie(2, "B - 80m (CW)", 3, "80m CW");
    k.kategorie(3, "C - 2 m (SSB/CW/FM)", 1, "2m");

    // Without an own number the sent exchange has no second part.
    const QString eigeneNummer = k.kopf.ODXLoc.str();
    r.ZweitRSTr = eRSTCode6;
    // Only the sent side is dropped. The received number stays part of the exchange, since it is
    // still wanted from members when the own station has none.
    r.ZweitRSTs = eigeneNummer.isEmpty() ? eRSTKeins : eRSTCode6;
    r.RST2caption = "DSW/Paddel";
    r.sZweitRSTs = eigeneNummer;
    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiSet.set({eMultiCall2Code});
    r.MultiPro = 1;
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueSTF, eDruckMenueADIF,
                   eDruckMenuePapierDeckblatt, eDruckMenuePapierListe});
    r.SchalterAuswertungSichtbar = false;
    k.kopf.NutzeZus = 255;

    // Placed after the general values because the 2 m branch replaces some of them.
    switch (k.kategorieZweig()) {
    case 1: k.baender({"80 m"}); k.modi({"SSB"}); break;
    case 2: k.baender({"80 m"}); k.modi({"CW"}); break;
    case 3:
        k.baender({"2 m"});
        k.modi({"SSB", "CW", "FM"});
        r.cmulti2name = "Loc";
        // The locator becomes the third part of the exchange. PunkteDSW scores this category by
        // distance, which is why the locator is needed here and not on 80 m.
        locatorAustausch(k, 3, " Loc");
        // Replaces the set chosen above, so that locator squares count besides the member numbers.
        r.MultiSet.set({eMultiLoc4, eMultiCall2Code});
        break;
    case 4:
        k.baender({"80 m", "2 m"});
        k.modi({"SSB", "CW", "FM"});
        r.ZweitRSTs = eRSTCode6;
        r.SWLMode = true;
        break;
    default: break;
    }
}

// 1; the distance in km in the 2 m category.
int PunkteDSW(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    // The 3 is the number of the 2 m category in ContestBlockDSW and has to follow it. A 2 m QSO
    // over 87 km scores 87, while on 80 m the distance plays no part.
    return KopfTeilnahmeart(dbContestKopf) == 3 ? dbContestQSO.clkm() : 1;
}

// --- DIG-QSO-Party ('7') ---------------------------------------------------------------------------

void ContestBlockDIG(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    r.Druckcaption = "DIG-QSO-Party";
    r.CabrilloName = "DIG QSO-PARTY";
    r.Hilfeindex = 500010401;

    // The only contest in this group that turns this on. Its parts lie on several days with their
    // own bands, so the periods are given as slots and not as one start and end.
    r.ZeitBandAuto = true;
    k.zeitSlot(1, "08.03.2025", "12:00:00", "17:00:00", {"20 m", "15 m", "10 m"});
    k.zeitSlot(2, "09.03.2025", "07:00:00", "09:00:00", {"80 m"});
    k.zeitSlot(3, "09.03.2025", "09:00:00", "11:00:00", {"40 m"});
    k.zeitSlot(4, "12.04.2025", "12:00:00", "17:00:00", {"20 m", "15 m", "10 m"});
    k.zeitSlot(5, "13.04.2025", "07:00:00", "09:00:00", {"80 m"});
    k.zeitSlot(6, "13.04.2025", "09:00:00", "11:00:00", {"40 m"});
    // These two slots have the same day and hours and differ only in the band, one for each of the
    // VHF and UHF categories.
    k.zeitSlot(7, "10.05.2025", "13:00:00", "16:00:00", {"2 m"});
    k.zeitSlot(8, "10.05.2025", "13:00:00", "16:00:00", {"70 cm"});

    k.kategorienLeeren();
    k.kategorie(1, "KW Sendeamateure SSB", 0, "KW-SSB");
    k.kategorie(2, "KW Sendeamateure CW", 0, "KW-CW");
    k.kategorie(3, "VHF Sendeamateure", 0, "VHF");
    k.kategorie(4, "UHF Sendeamateure ", 0, "UHF");
    // The umlaut is the reason for fromUtf8; the next caption is plain ASCII and can be passed as
    // it is.
    k.kategorie(5, QString::fromUtf8("FRÜHJAHRS-CONTEST"), 0, QString());
    k.kategorie(6, "GEBURTSTAGS-CONTEST", 0, QString());

    r.ZweitRSTr = eRSTZahl4;
    r.ZweitRSTs = eRSTZahl4;
    r.sZweitRSTs = clubODXoder(k);
    r.Callbegrenzung = CallBandModeNurMeldung;
    // This set and the print set below are the defaults for the short-wave categories. The VHF and
    // UHF branch replaces both, so they have to be assigned before the switch runs.
    r.MultiSet.set({eMultiDXCC, eMultiDXCCDL, eMultiWAE, eMultiCall2Nr});
    r.MultiPro = 0;
    r.MultiProAbweichendMulti4 = 1;
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenueCabrillo});
    r.SchalterAuswertungSichtbar = false;

    k.cabrilloEinzelbetrieb();
    r.CabrilloMode = "MIXED";
    k.kopf.NutzeZus = 255;

    // One string serves as the permitted mode and as the Cabrillo mode, so it must be spelled in a
    // way that suits both, as "SSB" and "CW" do.
    const auto kw = [&r, &k](const char* mode) {
        k.modi({mode});
        k.baender({"80 m", "40 m", "20 m", "15 m", "10 m"});
        r.cMultiName = "DXCC";
        r.cmulti2name = "DIG";
        r.CabrilloMode = mode;
        r.CabrilloBand = "ALL";
    };
    // VHF and UHF: the locator as third part, points by distance. Both
    // categories label the locator field.
    const auto ukw = [&r, &k](const char* band) {
        k.baender({band});
        k.modi({"SSB", "CW", "FM"});
        r.MultiSet.set({eMultiCall2Nr});
        r.cMultiName = "DIG";
        locatorAustausch(k, 3);
        // Compared with the default set, ADIF is dropped and EDI added.
        r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenuePapierDeckblatt,
                       eDruckMenuePapierListe, eDruckMenueCabrillo, eDruckMenueEDI});
    };
    const auto kurzcontest = [&r, &k](const char* name) {
        k.modi({"CW", "SSB"});
        k.baender({"80 m"});
        r.cMultiName = "DXCC";
        r.cmulti2name = "DIG";
        // Overwrites the name set at the top, because each short contest is submitted under its
        // own name. CabrilloMode is left at MIXED.
        r.CabrilloName = QString::fromUtf8(name);
        // Has to follow the baender call, as the Cabrillo band is taken from the band list just
        // set.
        r.CabrilloBand = k.cabrilloBandErsterBand();
    };
    switch (k.kategorieZweig()) {
    case 1: kw("SSB"); break;
    case 2: kw("CW"); break;
    case 3: ukw("2 m"); break;
    case 4: ukw("70 cm"); break;
    case 5: kurzcontest("FRÜHJAHRS-CONTEST"); break;
    case 6: kurzcontest("GEBURTSTAGS-CONTEST"); break;
    default: break;
    }
}

// 10 for a member, 1 without a number ("", "0" or "NM"); the distance in km
// in the VHF and UHF categories.
int PunkteDIG(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    const int t = KopfTeilnahmeart(dbContestKopf);
    // 3 and 4 are the VHF and UHF categories of ContestBlockDIG. They return here, so the member
    // number has no influence on their points, though it still counts as a multiplier.
    if (t == 3 || t == 4)
        return dbContestQSO.clkm();
    const QString rstr = dbContestQSO.clRSTr();
    const QString nummer = clubNachRST(rstr, 4);
    // The number is compared as text, not by value, so only exactly "0" stands for no number. Any
    // other entry scores 10; it is not checked against a member list.
    if (nummer.isEmpty() || nummer == u"0" || clubNachRST(rstr, 2) == u"NM")
        return 1;
    return 10;
}

} // namespace melvok
