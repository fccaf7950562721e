// Activity and award events: Nordic Activity ('N'), IPARC ('Z'),
// Kulturerbe (19), MountainDay (20), Weihnachtswettbewerb (16), STAYHOME ('.').
#include "contest/definitions/contestblocks.h"
#include "gepackt.h"
#include "core/hooks.h"
#include "core/text/cp1252.h"
#include "familien_fixture.h"

#include <QFile>

namespace melvok::contesttest {

using ContestAktivitaet = FamilienTest;

// Fills the record for categories 0 to 4. Category 4 has no branch of its own: bands and modes
// stay empty, while dates, exchange and sets are expected as for the others.
TEST_F(ContestAktivitaet, NordicActivityByCategory)
{
    // baender() strings the band codes together in slot order and modi() joins the modes with
    // commas, so a changed order in the record fails here too.
    const struct {
        int art;
        const char* baender;
        const char* modi;
    } faelle[] = {{0, "k", "SSB,CW,FM"}, {1, "k", "SSB,CW,FM"}, {2, "k", "FM"}, {3, "l", "SSB,CW,FM"}, {4, "", ""}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(u'N', f.art);
        EXPECT_EQ(baender(r), QString::fromLatin1(f.baender));
        EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
        // Built on 15 March 2025: the evening of that day.
        EXPECT_EQ(r.DatumVon.str(), QStringLiteral("15.03.2025"));
        EXPECT_EQ(r.Datumbis.str(), QStringLiteral("15.03.2025"));
        // The second part sent is the locator of FamilienStation, taken from the settings view and
        // not from the header.
        EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("JO40AB"));
        EXPECT_TRUE(r.nMultiMal);
        EXPECT_EQ(elemente(r.MultiSet), (QList<int>{5}));
        EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 3, 4, 5, 6, 13}));
        EXPECT_FALSE(r.ZeitBandAuto);
    }
}

// Categories 0 to 6 have a branch and 7 has none; the loop runs one past the end to pin down what
// an unknown category leaves empty.
TEST_F(ContestAktivitaet, IPARCByCategoryAndMemberFlag)
{
    for (int art = 0; art <= 7; ++art) {
        SCOPED_TRACE(art);
        const TContestRec r = fuelle(u'Z', art);
        const bool zweig = art <= 6;
        EXPECT_EQ(baender(r), zweig ? QStringLiteral("bcegi") : QString());
        // Odd categories are CW and even ones SSB, except 0, which is CW like 1: 0, 1, 3, 5 give
        // CW and 2, 4, 6 give SSB.
        const bool cw = art == 0 || art % 2 == 1;
        EXPECT_EQ(modi(r), !zweig ? QString() : cw ? QStringLiteral("CW") : QStringLiteral("SSB"));
        const bool multi = art <= 2;
        EXPECT_EQ(r.CabrilloOperator.str(),
                  !zweig ? QString() : multi ? QStringLiteral("MULTI-OP") : QStringLiteral("SINGLE-OP"));
        // Comparing with multi checks both directions: categories 0 to 2 carry the hint, 3 to 7
        // must not.
        EXPECT_EQ(r.CabrilloHinweis.str().startsWith(QStringLiteral("Operator eintragen\r\nCATEGORY-TRANSMITTER")),
                  multi);
        EXPECT_EQ(r.CabrilloBand.str(), QStringLiteral("ALL"));
        EXPECT_TRUE(r.sDrittRSTs.str().isEmpty());
    }
    // eigenbau reaches the header as stdeigenbau_ukwrstsnichtsperren = 1. The loop above left it 0
    // and expected an empty third part; with the flag set, "IPA" is sent.
    FamilienKopf mitglied(1);
    mitglied.eigenbau = true;
    const TContestRec r = fuelle(u'Z', mitglied);
    EXPECT_EQ(r.sDrittRSTs.str(), QStringLiteral("IPA"));
    EXPECT_EQ(r.CabrilloHinweis.str(), QStringLiteral("Operator eintragen\r\nCATEGORY-TRANSMITTER festlegen, falls "
                                                      "nicht ONE  >>  (ONE,TWO,UNLIMITED)"));
    // Kategorien counts from 1, and the trailing blank belongs to the expected text.
    EXPECT_EQ(r.Kategorien[1].s.str(), QStringLiteral("A-CW: Klub- und Sonderstationen "));
    EXPECT_EQ(wert(r.ViertRSTr), 12);
    EXPECT_EQ(elemente(r.MultiSet), (QList<int>{2, 3, 12}));
    EXPECT_TRUE(r.MultiMalPunkteProBand);
}

// The event code is numeric (19). First name and town are cut out of the station's full name and
// its town with postcode: "Hans Peter" gives "Hans", "34117 Kassel" gives "Kassel".
TEST_F(ContestAktivitaet, KulturerbeSendsFirstNameAndTown)
{
    TContestRec r = fuelle(char16_t(19));
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("Hans"));
    EXPECT_EQ(r.sDrittRSTs.str(), QStringLiteral("Kassel"));
    EXPECT_EQ(r.Druckcaption.str(), QStringLiteral("Kulturerbe-Contest 2025"));
    EXPECT_EQ(baender(r), QStringLiteral("bcdefghiw"));
    EXPECT_EQ(r.MultiPro, 1);
    EXPECT_EQ(r.Callbegrenzung, CallBandTag);

    // Edge cases of the cutting: only the first word of the name is kept, but a town of two words
    // stays whole. A postcode with nothing behind it is sent unchanged, and empty texts stay
    // empty.
    const struct {
        const char* name;
        const char* ort;
        const char* sendName;
        const char* sendOrt;
    } faelle[] = {{"Hans", "Kassel", "Hans", "Kassel"},
                  {"Anna Maria Weber", "34117 Bad Wilhelmshöhe", "Anna", "Bad Wilhelmshöhe"},
                  {"", "34117 ", "", "34117 "},
                  {"Eva", "", "Eva", ""}};
    for (const auto& f : faelle) {
        // The installed settings view points at station, so changing its members is enough; the
        // next fuelle reads the new values.
        station.name = QString::fromUtf8(f.name);
        station.ort = QString::fromUtf8(f.ort);
        r = fuelle(char16_t(19));
        EXPECT_EQ(r.sZweitRSTs.str(), QString::fromUtf8(f.sendName)) << f.name;
        EXPECT_EQ(r.sDrittRSTs.str(), QString::fromUtf8(f.sendOrt)) << f.ort;
    }
}

// The sent text comes from a file that belongs to the log number. Without that file the text is
// empty and the rest of the record is filled all the same.
TEST_F(ContestAktivitaet, MountainDayReadsTheLogsStationFile)
{
    // The path prefix is global and outlives the test, so the old value is kept for putting back
    // at the end.
    const QString vorher = isamPathPrefix();
    setIsamPathPrefix(view.ordner);

    FamilienKopf k;
    k.nummer = 7;
    TContestRec r = fuelle(char16_t(20), k);
    EXPECT_TRUE(r.sZweitRSTs.str().isEmpty());
    EXPECT_EQ(r.CabrilloPower.str(), QStringLiteral("HIGH"));
    EXPECT_EQ(r.zeitvon.str(), QStringLiteral("06:00"));
    EXPECT_TRUE(r.DatumVon.isEmpty());

    const QString datei = MountainDayStationsdatei(7);
    // The log number is padded with blanks to six places: five blanks and a 7 here, while 123456
    // fills the field.
    EXPECT_EQ(datei, view.ordner + QStringLiteral("mountainday     7.STN"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is written in code page 1252, so the umlaut tests the decoding. Of the line ends,
    // the inner one is kept and the last one dropped.
    f.write(toCp1252(QString::fromUtf8("Hütte am Berg\r\n2 Gipfel\r\n")));
    f.close();
    r = fuelle(char16_t(20), k);
    EXPECT_EQ(r.sZweitRSTs.str(), QString::fromUtf8("Hütte am Berg\r\n2 Gipfel"));

    // Another log has its own file; a long text is cut to 255 characters.
    k.nummer = 123456;
    // f is still the file of log 7, while k now names log 123456. The text must stay empty, which
    // shows that the other log's file is not picked up.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(300, 'x'));
    f.close();
    r = fuelle(char16_t(20), k);
    EXPECT_TRUE(r.sZweitRSTs.str().isEmpty());
    QFile lang(MountainDayStationsdatei(123456));
    ASSERT_TRUE(lang.open(QIODevice::WriteOnly));
    lang.write(QByteArray(300, 'x'));
    lang.close();
    k.teilnahmeart = 2;
    r = fuelle(char16_t(20), k);
    EXPECT_EQ(r.sZweitRSTs.str(), QString(255, QLatin1Char('x')));
    EXPECT_EQ(r.CabrilloPower.str(), QStringLiteral("LOW"));

    setIsamPathPrefix(vorher);
}

// Categories 0 and 1 fill the same values. Category 6 has no branch, so modes and Cabrillo fields
// are empty, but bands and caption do not depend on the category.
TEST_F(ContestAktivitaet, WeihnachtswettbewerbByCategoryAndResidence)
{
    const struct {
        int art;
        const char* modi;
        const char* cabMode;
        const char* power;
    } faelle[] = {{0, "SSB", "SSB", "HIGH"},     {1, "SSB", "SSB", "HIGH"}, {2, "CW", "CW", "HIGH"},
                  {3, "DIGITAL", "MIXED", "HIGH"}, {4, "SSB", "SSB", "QRP"},  {5, "CW", "CW", "QRP"},
                  {6, "", "", ""}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(char16_t(16), f.art);
        EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
        EXPECT_EQ(r.CabrilloMode.str(), QString::fromLatin1(f.cabMode));
        EXPECT_EQ(r.CabrilloPower.str(), QString::fromLatin1(f.power));
        EXPECT_EQ(baender(r), QStringLiteral("bc"));
        EXPECT_EQ(r.Druckcaption.str(), QStringLiteral("Weihnachtswettbewerb 2025"));
    }
    // ODX decides what is sent: with 1 the DOK is ignored and the text stays empty, with 0 the DOK
    // is sent, and an empty DOK becomes "-".
    FamilienKopf k;
    k.odx = 1;
    k.dok = QStringLiteral("ZH");
    TContestRec r = fuelle(char16_t(16), k);
    EXPECT_EQ(wert(r.ZweitRSTs), 7);
    EXPECT_TRUE(r.sZweitRSTs.str().isEmpty());
    k.odx = 0;
    r = fuelle(char16_t(16), k);
    EXPECT_EQ(wert(r.ZweitRSTs), 4);
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("ZH"));
    k.dok.clear();
    r = fuelle(char16_t(16), k);
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("-"));
    EXPECT_EQ(r.Kategorien[3].s.str(), QStringLiteral("Single operator, Digital, high power (SOAB-Digital-HP)"));
}

// Category 0 counts as 1, and 9 lies past the last branch. The ODX value is sent with two digits,
// so 7 becomes "07".
TEST_F(ContestAktivitaet, StayHomeByCategory)
{
    for (int art = 0; art <= 9; ++art) {
        SCOPED_TRACE(art);
        FamilienKopf k;
        k.teilnahmeart = art;
        k.odx = 7;
        const TContestRec r = fuelle(u'.', k);
        EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("07"));
        const int zweig = art == 0 ? 1 : art;
        const char* erwarteteModi[] = {"", "CW", "SSB", "DIGITAL", "CW,SSB,DIGITAL"};
        // Categories 1 to 4 and 5 to 8 run through the same four mode sets: 6 gives (6 - 1) % 4 +
        // 1 = 2, SSB. The second group differs by its multipliers.
        EXPECT_EQ(modi(r), zweig <= 8 ? QString::fromLatin1(erwarteteModi[(zweig - 1) % 4 + 1]) : QString());
        const bool andere = zweig >= 5 && zweig <= 8;
        EXPECT_EQ(elemente(r.MultiSet), andere ? (QList<int>{2, 3, 10}) : QList<int>{});
        EXPECT_EQ(r.cmulti3name.str(), andere ? QStringLiteral("Callmulti") : QString());
        EXPECT_EQ(r.MultiPro, andere ? 1 : 0);
        // letzterKopf is the header as the definition block left it, so this checks a side effect
        // on the header and not the record.
        EXPECT_EQ(letzterKopf.NutzeZus, 0);
    }
    EXPECT_EQ(fuelle(u'.', 4).CabrilloMode.str(), QStringLiteral("MIXED"));
    EXPECT_EQ(fuelle(u'.', 7).CabrilloMode.str(), QStringLiteral("DIGITAL"));
}

// Each legeLogAn starts a new log with a fresh record and rules engine, so calls may recur between
// sections. Within one log they must differ, because punkteVon reads the QSO back by its call.
TEST_F(ContestAktivitaet, Points)
{
    legeLogAn('N');
    EXPECT_EQ(punkteVon(QStringLiteral("SM1ABC")), 1);
    EXPECT_EQ(punkteVon(QStringLiteral("SM1ABD/P")), 2);
    EXPECT_EQ(punkteVon(QStringLiteral("SM1ABE/M")), 2);
    EXPECT_EQ(punkteVon(QStringLiteral("SM1ABF/MM")), 3);

    legeLogAn('Z');
    const auto rst = [](const char* s) { return [s](TdbContest& q) { q.setclRSTr(QString::fromLatin1(s)); }; };
    // The keyword behind the slash earns 5 points instead of 1, and lower case does not count as
    // the keyword.
    EXPECT_EQ(punkteVon(QStringLiteral("DL1AA"), rst("599001/IPA")), 5);
    EXPECT_EQ(punkteVon(QStringLiteral("DL1AB"), rst("599002")), 1);
    EXPECT_EQ(punkteVon(QStringLiteral("DL1AC"), rst("599003/ipa")), 1);
    // With the record's keyword emptied, the same form of report falls back to 1 point. The change
    // lasts until the next legeLogAn fills rec again.
    rec.KennwortInRSTrPunkte.clear();
    EXPECT_EQ(punkteVon(QStringLiteral("DL1AD"), rst("599004/IPA")), 1);

    legeLogAn('\x13');
    const auto tag = [](const char* d) {
        return [d](TdbContest& q) {
            q.setclDatum(ToDates::DateStringToDate(QString::fromLatin1(d), QStringLiteral("dd.mm.yyyy")));
        };
    };
    EXPECT_EQ(punkteVon(QStringLiteral("DL1AA"), tag("17.10.2025")), 2);
    EXPECT_EQ(punkteVon(QStringLiteral("DL1AB"), tag("16.10.2025")), 1);
    // Another year with the same day and month: the double points hang on 17 October, not on 2025.
    EXPECT_EQ(punkteVon(QStringLiteral("DL1AC"), tag("17.10.2031")), 2);

    legeLogAn('\x14');
    EXPECT_EQ(punkteVon(QStringLiteral("DL1AA"), rst("59912345678901234")), 1);   // 14 characters
    EXPECT_EQ(punkteVon(QStringLiteral("DL1AB"), rst("599123456789012345")), 4);  // 15 characters
    // The text has 20 characters in all, but the slash splits it into 13 and 6, and neither part
    // reaches 15.
    EXPECT_EQ(punkteVon(QStringLiteral("DL1AC"), rst("599Berghuette am/Gipfel")), 1);
    // Without the log window's rules engine the rule cannot split the text.
    // It keeps the points it has, and the miss is counted.
    punkte.regelwerk = nullptr;
    // legeLogAn has installed an engine, so it is taken away only after that call; the counter
    // starts at 0 to cover just the next two QSOs.
    punkte.OhneRegelwerk = 0;
    EXPECT_EQ(punkteVon(QStringLiteral("DL1AD"), rst("599123456789012345")), 0);
    // This QSO is stored with 6 points and keeps them, where the one before kept its 0.
    EXPECT_EQ(punkteVon(QStringLiteral("DL1AE"), [](TdbContest& q) {
                  q.setclRSTr(QStringLiteral("599123456789012345"));
                  q.setclPkt(6);
              }),
              6);
    EXPECT_EQ(punkte.OhneRegelwerk, 2);

    // Codes 16 and '.' share the plain rule of one point per QSO and none for a duplicate.
    // legeLogAn also puts a rules engine back in place.
    for (char typ : {'\x10', '.'}) {
        legeLogAn(typ);
        EXPECT_EQ(punkteVon(QStringLiteral("HB9AA")), 1) << int(typ);
        EXPECT_EQ(punkteVon(QStringLiteral("HB9AB"), [](TdbContest& q) { q.setclistdoppelt(true); }), 0);
    }
}

} // namespace melvok::contesttest
