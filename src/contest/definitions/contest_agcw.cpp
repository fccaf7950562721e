// Definitions of the AGCW and QRP contests: QRP/QRP-Party der AGCW ('s'),
// AGCW-DL QRP Contest ('w'), Original-QRP-Contest ('b') and Happy New
// Year-Contest ('f'). The power class or the AGCW member number is part of
// the exchange; the QRP contests score by the classes of both stations.
#include "contest/definitions/contestblocks.h"

#include "contest/definitions/contest_austausch.h"
#include "contest/definitions/contest_club.h"
#include "contest/definitions/contestpunkte.h"
#include "contest/contestservices.h"
#include "contest/tables/dbcontest.h"

namespace melvok {

using namespace clubcontest;

// --- QRP/QRP-Party der AGCW ('s') ------------------------------------------------------

void ContestBlockQRPParty(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    r.Druckcaption = "QRP/QRP-Party der AGCW";
    r.cMultiName = "DXCC";
    r.Hilfeindex = 500010401;

    r.DatumVon = "01.05.2025";
    r.Datumbis = "01.05.2025";
    r.zeitvon = "13:00";
    r.zeitbis = "19:00";
    r.ZeitBandAuto = false;

    // The list is emptied before the categories are entered. Their numbers have to agree with the
    // cases of the switch at the end of this block, which picks the class letter by them.
    k.kategorienLeeren();
    k.kategorie(1, "A: max 5 Watt Output", 0, "Klasse A 5W");
    k.kategorie(2, "B: max 20 Watt Output", 0, "Klasse B 20W");

    k.baender({"80 m", "40 m", "20 m", "15 m", "10 m"});
    k.modi({"CW"});
    // The exchange is the report with a serial number, then a free third part. That third part
    // carries the class letter, which PunkteQRPParty looks for in the received text.
    austausch(k, eRSTLfdNr, eRSTFrei);
    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.set({eMultiDXCC, eMultiDXCCDL});
    r.MultiPro = 0;
    r.MultiMalPunkteProBand = true;
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueSTF, eDruckMenueADIF,
                   eDruckMenuePapierDeckblatt, eDruckMenuePapierListe, eDruckMenuePapierBandliste,
                   eDruckMenueEBandliste});
    k.kopf.NutzeZus = 255;

    // Sets the letter sent as the third part. With no matching category the field keeps what it
    // held before.
    switch (k.kategorieZweig()) {
    case 1: r.sDrittRSTs = QStringLiteral("A"); break;
    case 2: r.sDrittRSTs = QStringLiteral("B"); break;
    default: break;
    }
}

// 2 for a QSO with a class A station (exactly "A"), else 1.
int PunkteQRPParty(const TContestRec& contestrec, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                   TdbContest& dbContestQSO)
{
    (void)contestrec;
    (void)dbContestKopf;
    // A duplicate or a call of fewer than three characters scores 0, before the exchange is looked
    // at.
    if (dbContestQSO.clistdoppelt() || dbContestQSO.clCALL().size() < 3)
        return 0;
    QString rst, zweit, dritt, viert;
    // A received "599012/A" splits into "599", "012", "A" and an empty fourth part, which gives 2
    // points. The comparison below is exact, so a lower-case "a" or a missing class gives 1.
    regelwerk.ZerlegeRST(dbContestQSO.clRSTr(), rst, zweit, dritt, viert);
    return dritt == u"A" ? 2 : 1;
}

// --- AGCW-DL QRP Contest ('w') -----------------------------------------------------------

void ContestBlockAGCWQRP(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    r.Druckcaption = "AGCW-DL QRP Contest 2025";
    r.CabrilloName = "AGCW-QRP";
    r.cMultiName = "AGCW";
    r.Hilfeindex = 500010401;

    r.DatumVon = "08.03.2025";
    r.Datumbis = "08.03.2025";
    r.zeitvon = "14:00";
    r.zeitbis = "20:00";
    r.ZeitBandAuto = false;

    k.kategorienLeeren();
    k.kategorie(1, "VLP  (1W out / 2W in)", 0, "VLP");
    k.kategorie(2, "QRP  (5W out / 10W in)", 0, "QRP");
    k.kategorie(3, "MP    (25W out / 50W in)", 0, "MP");
    k.kategorie(4, "QRO  (> 25W out / 50W in)", 0, "QRO");

    k.baender({"80 m", "40 m", "20 m", "15 m", "10 m"});
    k.modi({"CW"});
    // Four parts here: report, serial number, class and AGCW number. The class has to stay
    // directly behind the serial number, because AGCWQRPPunkte takes it from after the first "/".
    austausch(k, eRSTLfdNr, eRSTFrei, eRSTZahl4);
    r.RST3caption = "Klasse";
    r.RST4caption = "AGCW";
    r.sViertRSTs = clubODXoder(k, QStringLiteral("NM"));
    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.set({eMultiCall2Nr});
    r.MultiPro = 0;
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenuePapierBandliste, eDruckMenuePapierMultiListe,
                   eDruckMenueCabrillo, eDruckMenueEBandliste});

    // The order is that of categories 1 to 4 above and of the rows in AGCWQRPPunkte, and the
    // spellings are those compared there. A change to one of them has to be made in all three
    // places.
    static constexpr const char* klassen[] = {"VLP", "QRP", "MP", "QRO"};
    const int t = k.teilnahmeart();
    // The check keeps the index t - 1 inside the array: category 2 gives klassen[1], "QRP".
    // Without a chosen category neither the sent class nor the Cabrillo fields below are set.
    if (t >= 1 && t <= 4) {
        r.sDrittRSTs = QString::fromLatin1(klassen[t - 1]);
        r.CabrilloPower = klassen[t - 1];
        r.CabrilloAssi = "NON-ASSISTED";
        r.CabrilloOperator = "SINGLE-OP";
        r.CabrilloMode = "CW";
    }
}

// Works on plain values alone, with no database record; PunkteAGCWQRP fetches the own category and
// the received exchange and passes them in.
int AGCWQRPPunkte(int teilnahmeart, const QString& rstr)
{
    // The class is the first three characters after the exchange's first "/";
    // "MP" arrives with the character after it, so it counts on two.
    const qsizetype p = rstr.indexOf(QLatin1Char('/'));
    // From "599012/QRP/1234" this takes "QRP", from "599012/MP/1234" it takes "MP/". Without a "/"
    // the class is empty and falls into the last column, worth 1 point in every row.
    const QString klasse = p >= 0 ? rstr.mid(p + 1, 3) : QString();
    int spalte = 4; // anything else
    if (klasse == u"VLP")
        spalte = 0;
    else if (klasse == u"QRP")
        spalte = 1;
    else if (klasse.left(2) == u"MP")
        spalte = 2;
    else if (klasse == u"QRO")
        spalte = 3;
    // Rows: own VLP, QRP, MP, QRO; columns: received VLP, QRP, MP, QRO, other.
    static constexpr int tabelle[4][5] = {{3, 3, 2, 2, 1}, {3, 3, 2, 2, 1}, {2, 2, 2, 2, 1}, {2, 2, 2, 0, 1}};
    // Categories 1 to 4 become rows 0 to 3. Category 0, none chosen, is scored like VLP; any other
    // number leaves the table and gets the flat 1 point below.
    const int zeile = teilnahmeart == 0 ? 0 : teilnahmeart - 1;
    if (zeile < 0 || zeile > 3)
        return 1;
    // Own MP (3) with a received VLP reads row 2, column 0: 2 points. Own QRO (4) with a received
    // QRO reads row 3, column 3, the one pairing worth 0.
    return tabelle[zeile][spalte];
}

int PunkteAGCWQRP(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    (void)contestrec;
    // A call of fewer than two characters scores 0 whatever exchange was received.
    if (dbContestQSO.clCALL().size() < 2)
        return 0;
    return AGCWQRPPunkte(KopfTeilnahmeart(dbContestKopf), dbContestQSO.clRSTr());
}

// --- Original-QRP-Contest ('b') ----------------------------------------------------------

void ContestBlockOriginalQRP(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    r.Druckcaption = QStringLiteral("Original-QRP-Contest ") + k.jahr();
    r.cMultiName = "DXCC";
    r.Hilfeindex = 500010401;

    r.DatumVon = "05.07.2025";
    r.Datumbis = "06.07.2025";
    r.zeitvon = "15:00";
    r.zeitbis = "15:00";
    r.ZeitBandAuto = false;

    k.kategorienLeeren();
    k.kategorie(1, "V L P  (1W out / 2W in)", 0, "VLP");
    k.kategorie(2, "Q R P  (5W out / 10W in)", 0, "QRP");
    k.kategorie(3, "M P    (20W out / 40W in)", 0, "MP");
    k.kategorie(4, "Keine QRO-Klasse", 0, "keine QRO-Klasse");

    k.baender({"80 m", "40 m", "20 m"});
    k.modi({"CW", "SSB"});
    // The report with serial number is followed by the class as a free third part; there is no
    // member number as in the AGCW-DL QRP Contest.
    austausch(k, eRSTLfdNr, eRSTFrei);
    r.RST3caption = "Klasse";
    r.Callbegrenzung = CallBandModeNurMeldung;
    r.MultiSet.set({eMultiDXCC, eMultiDXCCDL});
    r.MultiPro = 0;
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueSTF, eDruckMenueADIF,
                   eDruckMenuePapierDeckblatt, eDruckMenuePapierListe, eDruckMenuePapierBandliste,
                   eDruckMenueEBandliste});

    switch (k.teilnahmeart()) {
    case 1: r.sDrittRSTs = QStringLiteral("VLP"); break;
    case 2: r.sDrittRSTs = QStringLiteral("QRP"); break;
    case 3: r.sDrittRSTs = QStringLiteral("MP"); break;
    // Category 4, the entry without a QRO class, ends here together with no choice at all. The
    // field is emptied explicitly, so no class from an earlier choice is sent on.
    default: r.sDrittRSTs = QString(); break;
    }
}

// --- Happy New Year-Contest ('f') --------------------------------------------------------

void ContestBlockHappyNewYear(TContestBlockKontext& k)
{
    TContestRec& r = k.r;
    k.editionsTitel();
    // Fetched once because both the printed title and the text built for the categories contain
    // the year.
    const QString jahr = k.jahr();
    r.Druckcaption = QStringLiteral("Happy New Year-Contest ") + jahr;
    r.CabrilloName = "AGCW HNY";
    r.cMultiName = "AGCW";
    r.Hilfeindex = 500010401;

    r.DatumVon = "01.01.2025";
    r.Datumbis = "01.01.2025";
    r.zeitvon = "09:00:00";
    r.zeitbis = "12:00:00";
    r.ZeitBandAuto = false;

    k.kategorienLeeren();
    // All three categories share this text: for the year 2025 it starts with "HNYC2025-", followed
    // by the own call in the form clubCallAlsDateiname returns.
    const QString datei = QStringLiteral("HNYC") + jahr + QLatin1Char('-') + clubCallAlsDateiname(k.eigCall);
    // The "ü" is the reason for the explicit UTF-8 conversion; the other two captions are plain
    // ASCII.
    k.kategorie(1, QString::fromUtf8("1: über 150W Output (300W Input)"), 0, datei);
    k.kategorie(2, "2: max. 150W Output (300W Input)", 0, datei);
    k.kategorie(3, "3: max. 5W Output (10W Input)", 0, datei);

    k.baender({"80 m", "40 m", "20 m"});
    k.modi({"CW"});
    // The number stands directly behind the serial number, as third part, since this contest sends
    // no class. It therefore goes into sDrittRSTs, not sViertRSTs as in the AGCW-DL QRP Contest.
    austausch(k, eRSTLfdNr, eRSTZahl4);
    r.sDrittRSTs = clubODXoder(k);
    r.Callbegrenzung = CallBandNurMeldung;
    r.MultiSet.set({eMultiCall2Nr});
    r.MultiPro = 0;
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenuePapierBandliste, eDruckMenueCabrillo});
    r.SchalterAuswertungSichtbar = false;

    r.CabrilloAssi = "NON-ASSISTED";
    r.CabrilloOperator = "SINGLE-OP";
    // The value for category 1 and for no choice. It has to be set before the switch below, which
    // overwrites it for the higher categories.
    r.CabrilloPower = "1";
    r.CabrilloMode = "CW";
    r.CabrilloBand = "ALL";
    k.kopf.NutzeZus = 255;

    switch (k.teilnahmeart()) {
    case 2: r.CabrilloPower = "2"; break;
    case 3: r.CabrilloPower = "3"; break;
    case 4: r.SWLMode = true; r.CabrilloPower = "4"; break;
    default: break;
    }
}

} // namespace melvok
