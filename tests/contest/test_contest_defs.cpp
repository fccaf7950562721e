// Contest definitions: the record, the code table and the frame's defaults,
// the Bayern-Ost and MVP definitions and points, the points dispatch and its
// shared tests, the exchange packing and the contest services.
#include "contest/definitions/contestcodes.h"
#include "gepackt.h"
#include "contest/definitions/contestfkt.h"
#include "contest/definitions/contestpunkte.h"
#include "contest/contestservices.h"
#include "contestdef_fixture.h"
#include "refdata/baender.h"

#include <QFile>
#include <QSet>

#include <cstring>
#include <memory>
#include <vector>

namespace melvok::contesttest {

namespace {

// Exercises the contest definitions, from the value types of the record up to deleting a whole
// log. ContestDefs installs a fixed station, recording dialogs, a small environment and a set
// clock, so results do not hang on the machine; fuelle then turns a code and a category into a
// record and leaves the header used in letzterKopf. ContestPunkte adds a log to this: legeLogAn
// has to run before neuesQSO, whose returned call leads punkteVon back to the stored QSO. Tests on
// stored headers read them through a second TdbContest, because the first one still holds its own
// edit record.
struct DefsEigeneStation : ContestDefStation {
    DefsEigeneStation() : ContestDefStation(QStringLiteral("JN68NU"), QStringLiteral("Hans"), QStringLiteral("DL1ABC")) {}
};

// Answers prefix questions from a short fixed list and records memo windows instead of opening
// them, so a test can check afterwards what would have been shown.
struct DefsUmfeld : ContestUmfeld {
    // Titles and file names are appended together, so the same index in both lists belongs to the
    // same call.
    QStringList memoTitel;
    QStringList memoDateien;
    // A default QRect is not valid, and the window then stays as it was passed in. A test sets
    // this to act as a user who moves the window.
    QRect rueckgabe;
    bool FindePrefixHeute(const QString& call, QString& dxcc, QString& kontinent) override
    {
        // Set before the call is looked at, so a call that is not found also comes back with EU
        // and an untouched dxcc. Only K replaces it, with NA.
        kontinent = QStringLiteral("EU");
        if (call.startsWith(QStringLiteral("DL"))) { dxcc = QStringLiteral("DL"); return true; }
        if (call.startsWith(QStringLiteral("HB9"))) { dxcc = QStringLiteral("HB9"); return true; }
        if (call.startsWith(QStringLiteral("OE"))) { dxcc = QStringLiteral("OE"); return true; }
        if (call.startsWith(QStringLiteral("K"))) { dxcc = QStringLiteral("K"); kontinent = QStringLiteral("NA"); return true; }
        return false;
    }
    // The window rectangle goes in and comes out: the caller sees rueckgabe as the place where the
    // user left the window.
    void EingabeMemo(const QString& titel, QRect& fenster, const QString& dateiname) override
    {
        memoTitel << titel;
        memoDateien << dateiname;
        if (rueckgabe.isValid())
            fenster = rueckgabe;
    }
};

class ContestDefs : public ContestDefTest {
protected:
    void SetUp() override
    {
        // The base has to be set up first. What is installed afterwards are pointers to members of
        // this fixture, which therefore have to live until TearDown.
        ContestDefTest::SetUp();
        installiereStation(station);
        installUserDialogs(&dialoge);
        installContestUmfeld(&umfeld);
        // 15 March 2025, 00:30 in Berlin: 23:30 UTC of the day before.
        stelleUhr(QDate(2025, 3, 15), QTime(0, 30));
    }
    void TearDown() override
    {
        // The environment is taken out before the fixture and its umfeld member go away, so no
        // pointer to a dead object stays installed.
        installContestUmfeld(nullptr);
        ContestDefTest::TearDown();
    }

    // Builds a header from category and DOK and fills the record by way of fuelleMitKopf. The
    // default wie of 1 is for a log that exists already, 0 for a new one.
    TContestRec fuelle(char16_t typ, int teilnahmeart, const QString& dok = {}, std::uint8_t wie = 1)
    {
        return fuelleMitKopf(typ, kopfMit(teilnahmeart, dok), wie);
    }
    // Code 0 has to become a blank text. A QString made from QChar(0) has length 1 and would not
    // equal the blank text expected for a missing band.
    static QString band(char16_t c) { return c ? QString(QChar(c)) : QString(); }

    DefsEigeneStation station;
    testsupport::AufzeichnendeDialoge dialoge;
    DefsUmfeld umfeld;
};

} // namespace

// --- Record ------------------------------------------------------------------

TEST_F(ContestDefs, RecordFieldsBehaveAsValues)
{
    TContestText a{}, b{}, c{};
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(a.str(), QString());
    a = QString::fromUtf8("Gäste");
    b = QString::fromUtf8("Gäste");
    c = "";
    // Equal texts share one reference, and the blank text is always reference 0. The memcmp checks
    // on whole records further down rely on this, as they compare references and not letters.
    EXPECT_EQ(a.ref, b.ref);
    EXPECT_EQ(c.ref, 0u);
    EXPECT_EQ(b.str(), QString::fromUtf8("Gäste"));

    // A damaged reference reads as the empty text.
    TContestText kaputt{0xFFFFFFF0u};
    EXPECT_EQ(kaputt.str(), QString());

    TByteSet s{};
    // Element n is bit n % 8 of byte n / 8: 1 is bit 1 of byte 0, 9 is bit 1 of byte 1, and 255 is
    // bit 7 of byte 31, hence 0x80.
    s.set({1, 9, 255});
    EXPECT_EQ(s.bits[0], 0x02);
    EXPECT_EQ(s.bits[1], 0x02);
    EXPECT_EQ(s.bits[31], 0x80);
    // The set covers 0 to 255. Other numbers are answered as absent instead of reaching past its
    // 32 bytes.
    EXPECT_FALSE(s.contains(256));
    EXPECT_FALSE(s.contains(-1));

    // 1-based lists; an index outside never touches a neighbour.
    TContestRec r;
    ContestRecLeeren(r);
    r.BandArray[1] = u'b';
    r.BandArray[0] = u'x';
    r.BandArray[101] = u'x';
    // Index 1 is stored in e[0] and index 100 in e[99], so an index taken from the record must not
    // be used on e without subtracting one.
    EXPECT_EQ(wert(r.BandArray.e[0]), u'b');
    EXPECT_EQ(r.MultiSet.bits[0], 0);
    EXPECT_EQ(wert(r.BandArray.e[99]), 0);
    // as_const picks the reading access, which answers 0 for an index behind the end.
    EXPECT_EQ(std::as_const(r).BandArray[101], 0);
}

// --- Code table and frame defaults ------------------------------------------------

TEST_F(ContestDefs, EveryCodeHasOneRowInByteOrder)
{
    const auto codes = contestCodes();
    // The counts are fixed on purpose: 82 codes against 81 points rows, the difference being '0'.
    // Adding a contest means raising both numbers.
    ASSERT_EQ(codes.size(), 82u);
    // Strictly rising neighbours prove the order and rule out duplicates at the same time.
    for (size_t i = 1; i < codes.size(); ++i)
        EXPECT_LT(codes[i - 1].code, codes[i].code) << i;
    for (const auto& z : codes) {
        // Compares addresses: the lookup has to return the row of the table itself, not an equal
        // copy.
        EXPECT_EQ(contestCodeZeile(z.code), &z);
        EXPECT_NE(QString::fromUtf8(z.name), QString());
    }
    EXPECT_EQ(contestCodeZeile(u'0')->block, nullptr);
    EXPECT_NE(contestCodeZeile(u'U')->block, nullptr);
    EXPECT_NE(contestCodeZeile(u'V')->block, nullptr);
    EXPECT_EQ(contestCodeZeile(u'x'), nullptr);
    EXPECT_EQ(contestCodeZeile(u'\x01'), nullptr);

    // Every contest but '0' has a row in the points dispatch.
    const auto regeln = punkteRegeln();
    EXPECT_EQ(regeln.size(), 81u);
    // Works in both directions, so a missing row fails as well as a row for '0'.
    for (const auto& z : codes)
        EXPECT_EQ(punkteRegelZeile(z.code) != nullptr, z.code != u'0') << int(z.code);
}

TEST_F(ContestDefs, CodesWithoutBlockGetTheFrameDefaults)
{
    // The expected record starts blank and gets only the frame's own values, so whatever else a
    // fill leaves behind shows up as a difference.
    TContestRec erwartet;
    ContestRecLeeren(erwartet);
    erwartet.UTCVersatz = -1; // Berlin in winter: UTC is one hour behind
    erwartet.Drucken.set({1, 2, 3, 4, 5, 6, 7});
    erwartet.MultiProAbweichendMulti4 = 4;

    std::vector<char16_t> codes;
    // Taken from the table rather than listed here, so a code that gains a block drops out of this
    // test by itself.
    for (const auto& z : contestCodes())
        if (!z.block)
            codes.push_back(z.code);
    // Unknown codes, a byte above the table and the character 0 as well.
    codes.insert(codes.end(), {u'x', u'\x01', char16_t(0), char16_t(200), char16_t(0x20AC)});

    for (char16_t code : codes) {
        // 255 is the highest value a one-byte category can hold. Without a block the category must
        // make no difference.
        for (int teilnahmeart : {0, 1, 255}) {
            const TContestRec r = fuelle(code, teilnahmeart);
            TContestRec soll = erwartet;
            if (code == u'0')
                soll.imgtitelcaption = "UKW-Contest";
            // Compares every byte, including fields this test does not name. That works because
            // texts are references and both records start from a cleared state.
            EXPECT_EQ(std::memcmp(&r, &soll, sizeof r), 0) << int(code) << " " << teilnahmeart;
            EXPECT_EQ(letzterKopf.NutzeZus, 0) << int(code);
        }
    }
}

TEST_F(ContestDefs, NewLogUsesTheSupplementAndRefillingGivesTheSameRecord)
{
    // The last argument 0 marks a new log. Even '0', which has no block to ask for the supplement,
    // then comes back with NutzeZus 255, against 0 in the test above.
    fuelle(u'0', 0, {}, 0);
    EXPECT_EQ(letzterKopf.NutzeZus, 255);

    const TContestRec a = fuelle(u'V', 3, QStringLiteral("V01"));
    const TContestRec b = fuelle(u'V', 3, QStringLiteral("V01"));
    // Byte equality also shows that the second fill reused the text references of the first.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);

    // A record filled before does not leak into the next contest.
    TContestKopf kopf{};
    // Starting from the filled MVP record instead of a blank one makes any leftover category or
    // band visible after the fill for '0'.
    TContestRec r = a;
    oContestFkt->InitContestRecKopf(r, kopf, u'0', 1);
    EXPECT_TRUE(r.Kategorien[1].s.isEmpty());
    EXPECT_EQ(r.BandArray[1], 0);
}

TEST_F(ContestDefs, EditionStartsOnBayernOst)
{
    char16_t typ = 0;
    QString caption, copyright;
    oContestFkt->InitTypCaptionTitelImg(typ, caption, copyright);
    EXPECT_EQ(typ, u'U');
    EXPECT_FALSE(caption.isEmpty());
    const TContestRec r = fuelle(u'U', 1);
    EXPECT_EQ(r.imgtitelcaption.str(), caption);
    EXPECT_EQ(r.copyrightcaption.str(), copyright);
}

// --- Bayern-Ost ('U') --------------------------------------------------------------

TEST_F(ContestDefs, BayernOstByCategory)
{
    // One expected row for each category. A band of 0 means that no band may be set.
    struct Fall {
        int art;
        char16_t band;
        const char* modi;
        bool swl;
        const char* cabMode;
        QList<int> multi;
        bool zeitBand;
    };
    const QList<int> dok{4}, dokLoc{4, 5};
    const Fall faelle[] = {
        {0, u'b', "CW", false, "CW", dok, true},     {1, u'b', "CW", false, "CW", dok, true},
        {2, u'c', "CW", false, "CW", dok, true},     {3, u'b', "SSB", false, "SSB", dok, true},
        {4, u'c', "SSB", false, "SSB", dok, true},   {5, u'k', "SSB,CW,FM", false, "MIXED", dokLoc, false},
        {6, u'l', "SSB,CW,FM", false, "MIXED", dokLoc, false}, {7, u'b', "CW", true, "CW", dok, true},
        {8, u'c', "CW", true, "CW", dok, true},      {9, u'b', "SSB", true, "SSB", dok, true},
        {10, u'c', "SSB", true, "SSB", dok, true},   {11, u'k', "SSB,CW,FM", true, "MIXED", dokLoc, false},
        {12, u'l', "SSB,CW,FM", true, "MIXED", dokLoc, false}, {13, 0, "", false, "MIXED", dok, true},
    };
    for (const Fall& f : faelle) {
        const TContestRec r = fuelle(u'U', f.art);
        SCOPED_TRACE(f.art);
        EXPECT_EQ(band(r.BandArray[1]), band(f.band));
        // The second entry has to be 0, so each category has one band at most.
        EXPECT_EQ(r.BandArray[2], 0);
        EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
        EXPECT_EQ(r.SWLMode, f.swl);
        EXPECT_EQ(r.CabrilloMode.str(), QString::fromLatin1(f.cabMode));
        EXPECT_EQ(elemente(r.MultiSet), f.multi);
        EXPECT_EQ(r.ZeitBandAuto, f.zeitBand);
        // Category 13 has no band, so the name for a blank code is expected rather than an empty
        // text written here.
        EXPECT_EQ(r.CabrilloBand.str(), oBaender->Code2CabName(f.band ? QChar(f.band) : QChar(u' '), false));
        // The multiplier list doubles as the mark for VHF and UHF: only categories 5, 6, 11 and 12
        // expect dokLoc, and the same four ask for a third part in the exchange.
        const bool ukw = f.multi == dokLoc;
        EXPECT_EQ(wert(r.DrittRSTr), ukw ? 5 : 0);
        EXPECT_EQ(r.cmulti2name.str(), ukw ? QStringLiteral("Loc") : QString());
        // What the block sets before its category switch stays.
        EXPECT_EQ(r.Callbegrenzung, CallBandModeNurMeldung);
        EXPECT_EQ(r.Kategorien[12].s.str(), QStringLiteral("D-SWL: UHF"));
        EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 4, 5, 6, 9}));
        EXPECT_EQ(letzterKopf.NutzeZus, 255);
    }
}

TEST_F(ContestDefs, BayernOstExchangeAndVHFCategory)
{
    TContestRec r = fuelle(u'U', 1);
    // The header has no DOK here, so NM is sent in its place. With U01 in the header, as in the
    // second fill below, that DOK is sent.
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("NM"));
    EXPECT_EQ(wert(r.ZweitRSTr), 4);
    EXPECT_EQ(r.RST2caption.str(), QStringLiteral("DOK"));
    EXPECT_EQ(r.Druckcaption.str(), QStringLiteral("Bayern-Ost-Contest"));
    EXPECT_EQ(r.CabrilloName.str(), QStringLiteral("Bayern-Ost-Contest"));
    EXPECT_EQ(wert(r.Hilfeindex), 500010401);
    EXPECT_EQ(r.DatumVon.str(), QStringLiteral("18.10.2025"));
    EXPECT_EQ(r.zeitbis.str(), QStringLiteral("10:00:00"));

    r = fuelle(u'U', 5, QStringLiteral("U01"));
    EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("U01"));
    EXPECT_EQ(wert(r.DrittRSTr), 5);
    EXPECT_EQ(wert(r.DrittRSTs), 5);
    // The third part takes the first four characters of the station's locator, JN68 out of JN68NU.
    EXPECT_EQ(r.sDrittRSTs.str(), QStringLiteral("JN68"));
    EXPECT_EQ(r.RST3caption.str(), QStringLiteral("LOC"));
    const TKategorie& k = r.Kategorien[5];
    EXPECT_EQ(k.s.str(), QStringLiteral("C 2m - VHF"));
    EXPECT_EQ(k.sdatei.str(), QStringLiteral("Klasse C"));
    // A category does not hold its times itself but the index of a time slot. The test stops here
    // if the index is wrong, since the checks below would describe another slot.
    ASSERT_EQ(k.BandBisZeitRef, 5);
    const TBandBisZeit& slot = r.BandBisZeit[5];
    EXPECT_EQ(slot.Datumvon.str(), QStringLiteral("19.10.2025"));
    // The slot lies within one day, so only the start date is filled: 07:00 to 08:30 on the 19th.
    EXPECT_TRUE(slot.Datumbis.isEmpty());
    EXPECT_EQ(slot.zeitvon.str(), QStringLiteral("07:00:00"));
    EXPECT_EQ(slot.zeitbis.str(), QStringLiteral("08:30:00"));
    EXPECT_EQ(band(slot.band[1]), QStringLiteral("k"));
    EXPECT_EQ(band(r.BandBisZeit[6].band[1]), QStringLiteral("l"));
    EXPECT_EQ(band(r.BandBisZeit[1].band[1]), QStringLiteral("b"));
    // There is no seventh slot, though the record has room for one. A blank start date marks it as
    // unused.
    EXPECT_TRUE(r.BandBisZeit[7].Datumvon.isEmpty());
}

// --- MVP ('V') ------------------------------------------------------------------------

TEST_F(ContestDefs, MVPByCategory)
{
    struct Fall {
        int art;
        const char* baender;
        const char* modi;
        // True where the DOK comes second and the locator third, false where a running number
        // comes second and the DOK third. Category 9 has neither and is checked on its own below.
        bool locatorMuster;
        QList<int> multi;
        bool swl;
    };
    const QList<int> dxccDok{2, 4}, dok{4};
    const Fall faelle[] = {
        {0, "ab", "CW", false, dxccDok, false},
        {1, "ab", "CW", false, dxccDok, false},
        {2, "ab", "SSB", false, dxccDok, false},
        {3, "ab", "SSB,CW,FM,DIGITAL", false, dxccDok, false},
        {4, "kl", "SSB,CW,FM,DIGITAL", true, dxccDok, false},
        {5, "abkl", "SSB,CW,FM,DIGITAL", false, dok, false},
        {6, "abkl", "SSB,CW,FM,DIGITAL", true, dok, false},
        {7, "abkl", "SSB,CW,FM,DIGITAL", false, dok, true},
        {8, "abkl", "SSB,CW,FM,DIGITAL", true, dok, true},
        {9, "", "", false, {}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        const TContestRec r = fuelle(u'V', f.art, QStringLiteral("V12"));
        EXPECT_EQ(baender(r), QString::fromLatin1(f.baender));
        EXPECT_EQ(modi(r), QString::fromLatin1(f.modi));
        EXPECT_EQ(elemente(r.MultiSet), f.multi);
        EXPECT_EQ(r.SWLMode, f.swl);
        if (f.art == 9) {
            EXPECT_EQ(wert(r.ZweitRSTr), 0);
            EXPECT_EQ(wert(r.DrittRSTr), 0);
        } else if (f.locatorMuster) {
            EXPECT_EQ(wert(r.ZweitRSTr), 4);
            EXPECT_EQ(r.sZweitRSTs.str(), QStringLiteral("V12"));
            EXPECT_EQ(wert(r.DrittRSTr), 6);
            // Here the full six characters of the locator are sent, not four as in the Bayern-Ost
            // contest.
            EXPECT_EQ(r.sDrittRSTs.str(), QStringLiteral("JN68NU"));
            EXPECT_EQ(r.RST3caption.str(), QStringLiteral("Loc"));
        } else {
            EXPECT_EQ(wert(r.ZweitRSTr), 7);
            EXPECT_EQ(r.RST2caption.str(), QStringLiteral("lfd.Nr"));
            EXPECT_EQ(wert(r.DrittRSTr), 4);
            EXPECT_EQ(r.sDrittRSTs.str(), QStringLiteral("V12"));
        }
        // The second multiplier has a name only where DXCC counts beside the DOK, in categories 0
        // to 4.
        EXPECT_EQ(r.cmulti2name.str(), f.multi == dxccDok ? QStringLiteral("DXCC") : QString());
        EXPECT_EQ(r.MultiPro, 1);
        // Category 0 counts as CW like 1. From 3 on the mode is MIXED, even for category 9, which
        // allows no mode at all.
        EXPECT_EQ(r.CabrilloMode.str(), f.art <= 1 ? QStringLiteral("CW") : f.art == 2 ? QStringLiteral("SSB") : QStringLiteral("MIXED"));
        // The station's call is part of the file name, so it changes with the station the fixture
        // installs.
        EXPECT_EQ(r.Kategorien[1].sdatei.str(), QStringLiteral("A_DL1ABC"));
        EXPECT_EQ(r.Kategorien[6].s.str(), QString::fromUtf8("G2:Gäste, UKW"));
        EXPECT_EQ(elemente(r.Drucken), (QList<int>{1, 2, 4, 5, 6, 7, 8, 9, 12}));
        // Unlike the Bayern-Ost definition, this one leaves the supplement unused when the log
        // exists already.
        EXPECT_EQ(letzterKopf.NutzeZus, 0);
    }
}

TEST_F(ContestDefs, MVPListsAndYear)
{
    TContestRec r = fuelle(u'V', 1);
    EXPECT_EQ(r.DOKPunkteArray[1].str(), QStringLiteral("MCM"));
    // Entry 2 is blank although entry 8 is filled, so a search through this list must not stop at
    // the first gap.
    EXPECT_TRUE(r.DOKPunkteArray[2].isEmpty());
    EXPECT_EQ(r.DOKPunkteArray[8].str(), QStringLiteral("VO"));
    EXPECT_EQ(r.DistriktPunkteArray[1], u'V');
    // The same DOKs give bonus points and count as multipliers. Comparing bytes is enough, since
    // equal texts have equal references.
    EXPECT_EQ(std::memcmp(&r.DOKMultiErlaubtArray, &r.DOKPunkteArray, sizeof r.DOKPunkteArray), 0);
    EXPECT_EQ(r.DistriktMultiErlaubtArray[1], u'V');
    // No start day: the year of today (UTC 14.03.2025, local 15.03.2025).
    EXPECT_EQ(r.Druckcaption.str(), QStringLiteral("MVP-Contest 2025"));
    EXPECT_EQ(r.CabrilloName.str(), QStringLiteral("MVP-Contest"));

    TContestKopf kopf{};
    // A start day in the header goes before the clock: the title says 2024 although the clock
    // stands in 2025.
    kopf.DatumVon = ToDates::DateStringToDate(QStringLiteral("01.03.2024"), QStringLiteral("dd.mm.yyyy"));
    oContestFkt->InitContestRecKopf(r, kopf, u'V', 1);
    EXPECT_EQ(r.Druckcaption.str(), QStringLiteral("MVP-Contest 2024"));
}

// --- Header write-back ------------------------------------------------------------------

TEST_F(ContestDefs, HeaderWriteBack)
{
    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    ASSERT_NE(kopf.getDB(), nullptr);
    kopf.Clear();
    kopf.neuRecContestKopf.typ = 'U';
    kopf.neuRecContestKopf.Teilnahmeart = 5;
    ASSERT_TRUE(kopf.Add(eDBAddStd));
    const int nummer = kopf.neuRecContestKopf.Nummer;

    // Reads the row through a handle of its own. The one used by the test would only show its edit
    // record, not what the table holds.
    auto gespeichertNutzeZus = [&] {
        TdbContest frisch(eContestKopf, 0, eTreiberSQLite);
        EXPECT_TRUE(frisch.FindeNr(nummer));
        return frisch.neuRecContestKopf.NutzeZus;
    };

    TContestRec r;
    // The fourth argument decides about writing back. With false the change stays in the edit
    // record and the stored row keeps 0.
    oContestFkt->InitContestRec(r, kopf, u'U', false, 1);
    EXPECT_EQ(band(r.BandArray[1]), QStringLiteral("k"));
    EXPECT_EQ(kopf.neuRecContestKopf.NutzeZus, 255);  // the edit record holds the change
    EXPECT_EQ(gespeichertNutzeZus(), 0);             // the table does not

    // The same call with true stores the header, so the fresh handle now sees 255.
    oContestFkt->InitContestRec(r, kopf, u'U', true, 1);
    EXPECT_EQ(gespeichertNutzeZus(), 255);

    // A header not stored yet (number 0) is never written.
    TdbContest neu(eContestKopf, 0, eTreiberSQLite);
    neu.Clear();
    oContestFkt->InitContestRec(r, neu, u'V', true, 0);
    EXPECT_EQ(neu.neuRecContestKopf.NutzeZus, 255);
    TdbContest zaehler(eContestKopf, 0, eTreiberSQLite);
    // An added header would have got the next number. Not finding it shows that no row was
    // created.
    EXPECT_FALSE(zaehler.FindeNr(nummer + 1));
}

// --- Points ------------------------------------------------------------------------------

class ContestPunkte : public ContestDefs {
protected:
    // Opens a log with the given own DOK and leaves its header and record to the points calls.
    // With fest the header's QSOStruktur is set to 0, so that the other kind of QSO table is used
    // too.
    void legeLogAn(char typ, const QString& eigenerDOK, bool fest = false)
    {
        legeLogKopfAn(typ, [&](TContestKopf& h) {
            h.DOK = eigenerDOK;
            if (fest)
                h.QSOStruktur = 0;
        });
        // A failed ASSERT only leaves the function it stands in, so the helper's failure has to be
        // asked for here before a table of a missing log is opened.
        if (HasFatalFailure())
            return;
        oeffneTempTabelle();
    }
    // Adds a QSO and answers its call, by which the tests find it again.
    QString neuesQSO(const QString& call, const QString& dok, bool doppelt = false)
    {
        speichereQSO([&](TdbContest& t) {
            t.setclCALL(call);
            t.setclDOK(dok, '\x01');
            // The repeat mark is set by hand. These tests check how a marked QSO scores, not how a
            // repeat is found.
            t.setclistdoppelt(doppelt);
        });
        return call;
    }
};

// The own DOK counts for one QSO only, the first that has it: DL1AA scores 1 and DL2BB 0. Other
// DOKs and a missing DOK are not limited that way.
TEST_F(ContestPunkte, BayernOstOwnDOKScoresOnce)
{
    // Looking for an earlier QSO with the same DOK has to work in both table structures, so every
    // case runs in each.
    for (bool fest : {false, true}) {
        SCOPED_TRACE(fest);
        legeLogAn('U', QStringLiteral("U01"), fest);
        const auto erstes = neuesQSO(QStringLiteral("DL1AA"), QStringLiteral("U01"));
        const auto zweites = neuesQSO(QStringLiteral("DL2BB"), QStringLiteral("U01"));
        const auto anderes = neuesQSO(QStringLiteral("DL3CC"), QStringLiteral("U02"));
        const auto ohneDOK = neuesQSO(QStringLiteral("DL4DD"), QString());
        const auto doppelt = neuesQSO(QStringLiteral("DL5EE"), QStringLiteral("U03"), true);
        // A call needs at least three characters to score: D1 gets 0 and D1A gets 1, with the same
        // DOK.
        const auto kurz = neuesQSO(QStringLiteral("D1"), QStringLiteral("U03"));
        const auto dreiZeichen = neuesQSO(QStringLiteral("D1A"), QStringLiteral("U03"));
        EXPECT_EQ(punkteVon(erstes), 1);
        EXPECT_EQ(punkteVon(zweites), 0);
        EXPECT_EQ(punkteVon(anderes), 1);
        EXPECT_EQ(punkteVon(ohneDOK), 1);
        EXPECT_EQ(punkteVon(doppelt), 0);
        EXPECT_EQ(punkteVon(kurz), 0);
        EXPECT_EQ(punkteVon(dreiZeichen), 1);
        // Once the first QSO with the DOK is gone, the next one is the first.
        const auto drittes = neuesQSO(QStringLiteral("DL6FF"), QStringLiteral("U01"));
        {
            // A handle of its own in a block of its own: it is gone before the points are worked
            // out again.
            TdbContest q(qso->GetTyp(), qso->GetLogNummer(), eTreiberSQLite);
            ASSERT_TRUE(q.FindeCall(erstes));
            ASSERT_TRUE(q.Loesche());
        }
        // The same QSO scored 0 a moment ago. Points follow from the log as it stands at the time
        // of the call, so deleting one QSO changes the points of another.
        EXPECT_EQ(punkteVon(zweites), 1);
        EXPECT_EQ(punkteVon(drittes), 0);
    }
}

TEST_F(ContestPunkte, BayernOstWithoutOwnDOKScoresEveryQSO)
{
    // Own DOK and worked DOK are both blank for the first two QSOs. Treating blank as equal to
    // blank would give DL2BB 0, so the rule of the first QSO must not apply without an own DOK.
    legeLogAn('U', QString());
    EXPECT_EQ(rec.sZweitRSTs.str(), QStringLiteral("NM"));
    const auto a = neuesQSO(QStringLiteral("DL1AA"), QString());
    const auto b = neuesQSO(QStringLiteral("DL2BB"), QString());
    const auto c = neuesQSO(QStringLiteral("DL3CC"), QStringLiteral("U01"));
    EXPECT_EQ(punkteVon(a), 1);
    EXPECT_EQ(punkteVon(b), 1);
    EXPECT_EQ(punkteVon(c), 1);
}

TEST_F(ContestPunkte, MVPBonusDOKs)
{
    legeLogAn('V', QStringLiteral("V01"));
    // Three points go to district V with exactly two digits and to listed DOKs such as MVP, VO and
    // MCM. V1, V1A, V123 and the lower-case v12 fit neither test and score 1. The own DOK V01 has
    // no limit here and scores 3.
    const struct {
        const char* dok;
        int punkte;
    } faelle[] = {{"V12", 3}, {"MVP", 3}, {"VO", 3}, {"MCM", 3}, {"A01", 1}, {"", 1}, {"V1", 1},
                  {"V1A", 1}, {"v12", 1}, {"V123", 1}, {"V01", 3}};
    int i = 0;
    for (const auto& f : faelle) {
        // The running number makes each call different, so that punkteVon finds the right QSO and
        // none is worked twice.
        const auto n = neuesQSO(QStringLiteral("DL%1AA").arg(++i), QString::fromLatin1(f.dok));
        EXPECT_EQ(punkteVon(n), f.punkte) << f.dok;
    }
    const auto doppelt = neuesQSO(QStringLiteral("DL0XX"), QStringLiteral("MVP"), true);
    // The repeat mark goes before the bonus: a listed DOK scores 0 as well.
    EXPECT_EQ(punkteVon(doppelt), 0);
}

TEST_F(ContestPunkte, DispatchByLogCode)
{
    legeLogAn('V', QString());
    const auto n = neuesQSO(QStringLiteral("DL1AA"), QStringLiteral("MVP"));
    EXPECT_EQ(punkteVon(n), 3);
    // The log window's code decides, not the header's.
    for (char16_t code : {u'0', u'x', u'W', char16_t(0)}) {
        // Log and QSO stay the same and only the answer of GetTyp changes, so the drop from 3 to 0
        // comes from the choice of rule alone.
        punkte.GetTyp = [code] { return code; };
        EXPECT_EQ(punkteVon(n), 0) << int(code);
    }
    punkte.GetTyp = [] { return u'V'; };
    // The dispatch wrapped as a function has to give the same 3. Its last four arguments may be
    // null here, as the MVP rule scores this QSO without them.
    TBerechnePunkteFunc f = punkte.alsFunktion();
    TdbContest q(qso->GetTyp(), qso->GetLogNummer(), eTreiberSQLite);
    ASSERT_TRUE(q.FindeCall(n));
    EXPECT_EQ(f(rec, *kopf, q, nullptr, nullptr, nullptr, nullptr), 3);
}

TEST_F(ContestPunkte, EmptyLogAndMissingTableScoreNothing)
{
    legeLogAn('U', QStringLiteral("U01"));
    // No current QSO: no call, no points.
    TdbContest q(qso->GetTyp(), qso->GetLogNummer(), eTreiberSQLite);
    EXPECT_EQ(punkte.BerechnePunkte(rec, *kopf, q), 0);
    // Without a current QSO the search for an earlier one answers false, which means nothing was
    // found.
    EXPECT_FALSE(DOKSchonMitAndererNummer(q, nullptr));
}

TEST(ContestPunkteTests, PunkteDLCall)
{
    // DL0ABC counts and DL1ABC does not, while DA, DQ and DR count with another digit too. DB0 is
    // left out in spite of its 0. Two characters are too few, as DR shows against DRA, and lower
    // case never matches.
    const struct {
        const char* call;
        bool dl;
    } faelle[] = {{"DL0ABC", true}, {"DQ1ABC", true}, {"DR", false}, {"DRA", true}, {"DA1A", true},
                  {"DR1A", true}, {"DS1A", false}, {"DL1ABC", false}, {"DK1AB", false}, {"DF0", true},
                  {"DB0", false}, {"dl0abc", false}, {"DL0A/P", true}, {"DK1A/P", false}, {"", false},
                  {"DM100DARC", true}};
    for (const auto& f : faelle)
        EXPECT_EQ(PunkteDLCall(QString::fromLatin1(f.call)), f.dl) << f.call;
}

TEST(ContestPunkteTests, DOKLists)
{
    TContestRec r;
    ContestRecLeeren(r);
    // The entries are put behind blank ones on purpose, so both searches have to pass over gaps.
    r.DistriktPunkteArray[3] = u'A';
    r.DOKPunkteArray[5] = "Z87";
    // A district needs its letter and two digits, so A12 fits but A1 and A1B do not. The list
    // compares whole DOKs: Z87 fits, Z8 does not. Each function looks at its own list only.
    const struct {
        const char* dok;
        bool distrikt;
        bool liste;
    } faelle[] = {{"A12", true, false}, {"A1", false, false}, {"A1B", false, false}, {"a12", false, false},
                  {"B12", false, false}, {"Z87", false, true}, {"Z8", false, false}, {"", false, false}};
    for (const auto& f : faelle) {
        EXPECT_EQ(DOKInPunkteDistriktText(r, QString::fromLatin1(f.dok)), f.distrikt) << f.dok;
        EXPECT_EQ(DOKInPunkteListeText(r, QString::fromLatin1(f.dok)), f.liste) << f.dok;
    }
}

// --- Exchange packing ------------------------------------------------------------------------

TEST_F(ContestDefs, ExchangePacking)
{
    // The sent exchange holds 20 characters and the received one 24; what is longer is cut. The
    // text of 25 loses five when sent and one when received, and the text of 24 just fits as
    // received.
    const struct {
        const char* text;
        const char* gesendet;
        const char* empfangen;
    } faelle[] = {
        {"", "", ""},
        {"59001", "59001", "59001"},
        {"599 001 AB 12", "599 001 AB 12", "599 001 AB 12"},
        {"1234567890123456789012345", "12345678901234567890", "123456789012345678901234"},
        {"123456789012345678901234", "12345678901234567890", "123456789012345678901234"},
        {"1234567890", "1234567890", "1234567890"},
    };
    for (const auto& f : faelle) {
        TContLog q{};
        oContestFkt->SetRSTs(QString::fromLatin1(f.text), q);
        oContestFkt->SetRSTr(QString::fromLatin1(f.text), q);
        EXPECT_EQ(oContestFkt->GetRSTs(q), QString::fromLatin1(f.gesendet)) << f.text;
        EXPECT_EQ(oContestFkt->GetRSTr(q), QString::fromLatin1(f.empfangen)) << f.text;
    }

    TContLog q{};
    oContestFkt->SetRSTs(QStringLiteral("59001"), q);
    EXPECT_EQ(q._wrsts.str(), QStringLiteral("59001"));
    // A short text fits into the first field, and the other fields have to stay blank so that
    // nothing is appended when it is read back.
    EXPECT_TRUE(q.wrstsZus.isEmpty() && q.wrstsZus2.isEmpty() && q.RSTs.isEmpty());
    oContestFkt->SetRSTr(QStringLiteral("123456789012345678901234"), q);
    // 24 characters are spread over fields of 9, 2, 2, 7 and 4, in this order. GetRSTr has to join
    // them in the same order to give the text back.
    EXPECT_EQ(q._wrstr.str(), QStringLiteral("123456789"));
    EXPECT_EQ(q.wrstrZus.str(), QStringLiteral("01"));
    EXPECT_EQ(q.wrstrZus2.str(), QStringLiteral("23"));
    EXPECT_EQ(q.RSTr.str(), QStringLiteral("4567890"));
    EXPECT_EQ(q.wrstrZus3.str(), QStringLiteral("1234"));
    // A blank text also has to clear the further fields. Otherwise the rest of a long exchange
    // would reappear behind the next short one.
    oContestFkt->SetRSTr(QString(), q);
    EXPECT_TRUE(q._wrstr.isEmpty() && q.wrstrZus.isEmpty() && q.wrstrZus3.isEmpty());
}

// --- Contest services ---------------------------------------------------------------------------

TEST_F(ContestDefs, ListCaptionsAndLogos)
{
    // The x in each variable shows that the call really clears its outputs and does not merely
    // leave them alone.
    QString caption = QStringLiteral("x"), img = QStringLiteral("x"), xv7 = QStringLiteral("x");
    oContestFkt->GetListeCaptionLinksImg(u'0', caption, img, xv7, true);
    EXPECT_TRUE(caption.isEmpty() && img.isEmpty() && xv7.isEmpty());
    oContestFkt->GetListeCaptionLinksImg(u'x', caption, img, xv7, true);
    EXPECT_TRUE(caption.isEmpty() && img.isEmpty());

    oContestFkt->GetListeCaptionLinksImg(u'U', caption, img, xv7, true);
    EXPECT_EQ(caption, QStringLiteral("\"Bayern-Ost-Contest\""));
    // With true as the last argument the image comes with its folder in front.
    EXPECT_EQ(img, view.ordner + QStringLiteral("boc.bmp"));
    EXPECT_TRUE(xv7.isEmpty());
    oContestFkt->GetListeCaptionLinksImg(u'7', caption, img, xv7, false);
    EXPECT_EQ(caption, QStringLiteral("\"DIG-QSO-Party\" und Kurzconteste"));
    oContestFkt->GetListeCaptionLinksImg(u't', caption, img, xv7, false);
    EXPECT_EQ(caption, QStringLiteral("DARC-Ostercontest"));
    EXPECT_TRUE(img.isEmpty());
    oContestFkt->GetListeCaptionLinksImg(u'j', caption, img, xv7, false);
    EXPECT_FALSE(img.isEmpty());
    // With false only the file name is returned, so there is no slash in it.
    EXPECT_FALSE(img.contains(QLatin1Char('/')));
    QString wag1, wag2;
    oContestFkt->GetListeCaptionLinksImg(u'W', caption, wag1, xv7, false);
    oContestFkt->GetListeCaptionLinksImg(u'u', caption, wag2, xv7, false);
    EXPECT_TRUE(wag1.endsWith(QStringLiteral("wag.bmp")));
    // Two contest codes share one logo, so the image name cannot be used to tell the contests
    // apart.
    EXPECT_EQ(wag1, wag2);
}

TEST_F(ContestDefs, ContestRules)
{
    const QString datei = view.ordner + QStringLiteral("ukwnordseer.rtf");
    // With true only the path is returned and no window opens. The file need not exist for that;
    // it is created further down.
    EXPECT_EQ(oContestFkt->ZeigeContestRegeln(u'g', 0, true), datei);
    EXPECT_EQ(oContestFkt->ZeigeContestRegeln(u'y', 0, true), view.ordner + QStringLiteral("WSA_2024.pdf"));
    EXPECT_EQ(oContestFkt->ZeigeContestRegeln(u'n', 0, true), view.ordner + QStringLiteral("MVPR.RTF"));

    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Regeln");
    f.close();
    // With false the file is shown in the memo editor and the answer is blank. The recorded title
    // and path show which file was opened.
    EXPECT_EQ(oContestFkt->ZeigeContestRegeln(u'g', 0, false), QString());
    ASSERT_EQ(umfeld.memoDateien.size(), 1);
    EXPECT_EQ(umfeld.memoDateien[0], datei);
    EXPECT_EQ(umfeld.memoTitel[0], QStringLiteral("Contestregeln"));

    // No rules file at all: a hint instead of an empty editor.
    EXPECT_EQ(oContestFkt->ZeigeContestRegeln(u'n', 0, false), QString());
    // The count is still 1 from the call before, so the missing file opened no further editor.
    EXPECT_EQ(umfeld.memoDateien.size(), 1);
    EXPECT_EQ(dialoge.hinweise.size(), 1);
}

TEST_F(ContestDefs, GermanParticipantAndDOKLabel)
{
    // DK and DR count by their prefix, DS does not. DI1AB needs a complete DOK besides: A12 is
    // enough, A1 is not. A DOK without a call does not help, and a call of one character is
    // answered false.
    const struct {
        const char* call;
        const char* dok;
        bool dl;
    } faelle[] = {{"DI1AB", "A1", false}, {"DI1AB", "A12", true}, {"DK1AB", "", true}, {"DS1AB", "", false},
                  {"DR1AB", "", true}, {"", "A12", false}, {"OE1AB", "1A2", false}, {"D", "", false}};
    for (const auto& f : faelle) {
        TContestKopf k{};
        k.Call = QString::fromLatin1(f.call);
        k.DOK = QString::fromLatin1(f.dok);
        EXPECT_EQ(ContestDLTeilnehmer(k), f.dl) << f.call << " " << f.dok;
    }

    // The label follows the DXCC that DefsUmfeld finds for the call. K is found but has no label
    // of its own and ZZ9ZZ is not found at all; both get the general word, as does a blank call.
    EXPECT_EQ(oContestFkt->getDOKBezeichnung(QStringLiteral("DL1ABC")), QStringLiteral("DOK"));
    EXPECT_EQ(oContestFkt->getDOKBezeichnung(QStringLiteral("HB9XYZ")), QStringLiteral("Kanton"));
    EXPECT_EQ(oContestFkt->getDOKBezeichnung(QStringLiteral("OE3ABC")), QStringLiteral("ADL"));
    EXPECT_EQ(oContestFkt->getDOKBezeichnung(QStringLiteral("K1ABC")), QStringLiteral("Gebiet"));
    EXPECT_EQ(oContestFkt->getDOKBezeichnung(QStringLiteral("ZZ9ZZ")), QStringLiteral("Gebiet"));
    EXPECT_EQ(oContestFkt->getDOKBezeichnung(QString()), QStringLiteral("Gebiet"));
}

TEST_F(ContestDefs, NoteFileStartsWithTheUTCDate)
{
    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    kopf.Clear();
    kopf.neuRecContestKopf.typ = 'U';
    ASSERT_TRUE(kopf.Add(eDBAddStd));
    TdbContest qso(kopf.GetQSOTyp(), kopf.neuRecContestKopf.Nummer, eTreiberSQLite);
    qso.Clear();
    // The QSO is never added to the table, so the note has to take the call from the edit record.
    qso.setclCALL(QStringLiteral("DL1AA"));

    umfeld.rueckgabe = QRect(10, 20, 300, 200);
    oContestFkt->ZeigeContestNotiz(QStringLiteral("notiz1.txt"), kopf, qso);
    // The path in front of the name has to be dropped. Both notes then land in the same file
    // inside the log folder, which the count of two lines below confirms.
    oContestFkt->ZeigeContestNotiz(QStringLiteral("../notiz1.txt"), kopf, qso);

    QFile f(view.ordner + QStringLiteral("notiz1.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList zeilen = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 2);
    // The clock stands at 00:30 on 15 March in Berlin. The note uses UTC and therefore bears the
    // day before.
    EXPECT_EQ(zeilen[0], QStringLiteral("14.03.2025 23:30 DL1AA      > "));
    EXPECT_EQ(umfeld.memoTitel.value(0), QStringLiteral("Notiz"));

    TdbContest frisch(eContestKopf, 0, eTreiberSQLite);
    ASSERT_TRUE(frisch.FindeNr(kopf.neuRecContestKopf.Nummer));
    // The window's last place is stored with the header: left, top, width and height come from
    // rueckgabe, read back through a fresh handle.
    EXPECT_EQ(frisch.neuRecContestKopf.notizleft, 10);
    EXPECT_EQ(frisch.neuRecContestKopf.notiztop, 20);
    EXPECT_EQ(frisch.neuRecContestKopf.notizwidth, 300);
    EXPECT_EQ(frisch.neuRecContestKopf.notizheight, 200);
}

TEST_F(ContestDefs, DeletingALogAsksTwiceAndRemovesEverything)
{
    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    TdbContest zus(eContestKopfZus, 0, eTreiberSQLite);
    kopf.Clear();
    kopf.neuRecContestKopf.typ = 'U';
    // Longer than the question shows: only the first 25 characters, up to "einem", appear there.
    kopf.neuRecContestKopf.Name = QStringLiteral("Bayern-Ost 2025 mit einem sehr langen Namen");
    ASSERT_TRUE(kopf.Add(eDBAddStd));
    // The number is given by Add, so it can only be read afterwards. It ties QSOs and supplement
    // to this header.
    const int nummer = kopf.neuRecContestKopf.Nummer;
    {
        TdbContest qso(kopf.GetQSOTyp(), nummer, eTreiberSQLite);
        qso.Clear();
        qso.setclCALL(QStringLiteral("DL1AA"));
        ASSERT_TRUE(qso.Add(eDBAddStd));
    }

    // TestKopfZus adds the missing supplement row once; a row that cannot
    // be added is answered false, and no row is there.
    {
        SqlDb* con = zus.getDB()->SqLiteTreiber->connection();
        const QString tabelle = zus.getDB()->SqLiteTreiber->TabelleName;
        // The trigger makes the database refuse each new row, which is a simple way to let Add
        // fail without touching the program's own code.
        ASSERT_GE(con->exec(QStringLiteral("CREATE TRIGGER zus_sperre BEFORE INSERT ON ") + tabelle
                            + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); END")),
                  0);
        EXPECT_FALSE(oContestFkt->TestKopfZus(nummer, kopf, zus));
        EXPECT_FALSE(zus.FindeNr(nummer));
        // The trigger has to go before the next call, which is expected to add the row
        // successfully.
        ASSERT_GE(con->exec(QStringLiteral("DROP TRIGGER zus_sperre")), 0);
    }
    EXPECT_TRUE(oContestFkt->TestKopfZus(nummer, kopf, zus));
    ASSERT_TRUE(zus.FindeNr(nummer));
    // The row is there by now, and finding it counts as success just like adding it.
    EXPECT_TRUE(oContestFkt->TestKopfZus(nummer, kopf, zus));
    EXPECT_FALSE(oContestFkt->TestKopfZus(9999, kopf, zus)) << "no header, no supplement";

    // Yes to the first question and no to the second: both are asked, but nothing may be deleted
    // yet.
    dialoge.jaNeinAntworten = {true, false};
    EXPECT_FALSE(oContestFkt->LoescheContest(kopf, zus, nummer));
    EXPECT_TRUE(kopf.FindeNr(nummer));
    ASSERT_EQ(dialoge.fragen.size(), 2);
    EXPECT_EQ(dialoge.fragen[0], QString::fromUtf8("Logbuch Bayern-Ost 2025 mit einem löschen?"));
    EXPECT_LE(dialoge.fragen[1].size(), 71);

    dialoge.jaNeinAntworten = {true, true};
    EXPECT_TRUE(oContestFkt->LoescheContest(kopf, zus, nummer));
    // Fresh handles look into each of the three tables, as the ones passed to LoescheContest may
    // still hold the old rows in their edit records.
    TdbContest k2(eContestKopf, 0, eTreiberSQLite);
    EXPECT_FALSE(k2.FindeNr(nummer));
    TdbContest z2(eContestKopfZus, 0, eTreiberSQLite);
    EXPECT_FALSE(z2.FindeNr(nummer));
    TdbContest q2(eContestQSOVar, nummer, eTreiberSQLite);
    EXPECT_FALSE(q2.FindeCall(QStringLiteral("DL1AA")));

    // A reference that does not exist deletes nothing and asks nothing.
    dialoge.fragen.clear();
    EXPECT_FALSE(oContestFkt->LoescheContest(kopf, zus, 9999));
    EXPECT_TRUE(dialoge.fragen.isEmpty());
}

TEST_F(ContestDefs, DeletingALogThatFailsOnItsLastWriteKeepsItWhole)
{
    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    TdbContest zus(eContestKopfZus, 0, eTreiberSQLite);
    kopf.Clear();
    kopf.neuRecContestKopf.typ = 'U';
    kopf.neuRecContestKopf.Name = QStringLiteral("Bleibt");
    ASSERT_TRUE(kopf.Add(eDBAddStd));
    const int nummer = kopf.neuRecContestKopf.Nummer;
    {
        TdbContest qso(kopf.GetQSOTyp(), nummer, eTreiberSQLite);
        qso.Clear();
        qso.setclCALL(QStringLiteral("DL1AA"));
        ASSERT_TRUE(qso.Add(eDBAddStd));
    }
    // The supplement has to exist beforehand, or finding it at the end would prove nothing.
    ASSERT_TRUE(oContestFkt->TestKopfZus(nummer, kopf, zus));
    ASSERT_TRUE(zus.FindeNr(nummer));

    // The header row refuses its deletion: QSOs and supplement went first.
    SqlDb* con = kopf.getDB()->SqLiteTreiber->connection();
    const QString tabelle = kopf.getDB()->SqLiteTreiber->TabelleName;
    // RAISE(ABORT) undoes only the statement that failed. The earlier deletions stay pending in
    // the open transaction until the program rolls them back itself.
    ASSERT_GE(con->exec(QStringLiteral("CREATE TRIGGER kopf_bleibt BEFORE DELETE ON ") + tabelle
                        + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); END")),
              0);
    // Both questions are answered with yes, so the deletion really reaches its writes.
    dialoge.jaNeinAntworten = {true, true};
    // Cleared so that a text found below can only come from the failed deletion.
    dialoge.texte.clear();
    EXPECT_FALSE(oContestFkt->LoescheContest(kopf, zus, nummer));
    // A transaction left open would hold the database and take later writes into itself, so the
    // failure path has to end it.
    EXPECT_FALSE(con->inTransaction());
    EXPECT_FALSE(dialoge.texte.isEmpty()) << "the user hears that the log was not deleted";
    ASSERT_GE(con->exec(QStringLiteral("DROP TRIGGER kopf_bleibt")), 0);

    // Header, supplement and QSO are all looked up again: the two that were deleted before the
    // failure have to be back.
    TdbContest k2(eContestKopf, 0, eTreiberSQLite);
    EXPECT_TRUE(k2.FindeNr(nummer));
    TdbContest z2(eContestKopfZus, 0, eTreiberSQLite);
    EXPECT_TRUE(z2.FindeNr(nummer));
    TdbContest q2(eContestQSOVar, nummer, eTreiberSQLite);
    EXPECT_TRUE(q2.FindeCall(QStringLiteral("DL1AA")));
}

TEST_F(ContestDefs, HintWindows)
{
    oContestFkt->HinweisLfdNrAuto();
    oContestFkt->HinweisWebAbfrage();
    oContestFkt->HinweisDirektAbfrage();
    // The test stops here if a hint is missing, because the checks below use the list by index.
    ASSERT_EQ(dialoge.hinweise.size(), 3);
    // The parts of a hint are separated by a bar: window title, heading, then the text.
    EXPECT_TRUE(dialoge.hinweise[0].startsWith(QStringLiteral("Contest|lfd.Nummer|Die hier")));
    EXPECT_TRUE(dialoge.hinweise[0].endsWith(QStringLiteral("\"RST sent mit 59(9) fest vorgeben\".")));
    EXPECT_TRUE(dialoge.hinweise[0].contains(QStringLiteral("\r\nWenn man")));
    EXPECT_TRUE(dialoge.hinweise[2].startsWith(QStringLiteral("Contest|QSOs sofort versenden|")));
}

} // namespace melvok::contesttest

namespace melvok::contesttest {
namespace {

TEST(ContestRecordLists, ElementsByValueAndIndexOutsideChangesNothing)
{
    auto r = std::make_unique<TContestRec>();
    // Clears the padding between the fields too, so that comparing raw bytes further down gives a
    // defined result.
    std::memset(static_cast<void*>(r.get()), 0, sizeof(TContestRec));
    r->BandArray[3] = u'c';
    // Changing an element in place has to work through the list's access as well: c plus 1 is d.
    r->BandArray[3] += 1;
    r->Kategorien[2].BandBisZeitRef = 4;
    // A plain char is accepted and read back as the wider character type.
    r->BandBisZeit[1].band[2] = 'e';
    const TContestRec& k = *r;
    EXPECT_EQ(k.BandArray[3], u'd');
    EXPECT_EQ(char16_t(r->BandBisZeit[1].band[2]), u'e');
    EXPECT_EQ(k.Kategorien[2].BandBisZeitRef, 4);
#ifdef NDEBUG
    // Outside 1..N: a zero answer, and a write that lands in no field.
    std::vector<unsigned char> vorher(sizeof(TContestRec));
    // The bytes before the outside writes are kept as a whole, so a write into any field of the
    // record would show, not just one next to the list.
    std::memcpy(vorher.data(), r.get(), vorher.size());
    r->BandArray[0] = u'x';
    r->BandArray[101] = u'y';
    // 21 is one past the last category entry. The write goes to a spare element and must not reach
    // the field that follows the list.
    r->Kategorien[21].BandBisZeitRef = 9;
    EXPECT_EQ(std::memcmp(vorher.data(), r.get(), vorher.size()), 0);
    EXPECT_EQ(char16_t(r->BandArray[101]), 0);
    EXPECT_EQ(k.Kategorien[0].BandBisZeitRef, 0);
#endif
}

} // namespace
} // namespace melvok::contesttest
