// The settings load and save against the stored records: defaults from an
// empty database, bytes of the other programs kept exactly, secrets left
// as stored, damaged records, UTC offset, captions and colours.
#include "settings_fixture.h"

#include "core/dates/dateclock.h"
#include "core/text/cp1252.h"

#include <QTimeZone>
#include <random>

using namespace melvok;
using namespace melvok::settingstest;

namespace {

// A stretch of bytes in a stored record, from off up to but not including off + len.
struct SetupSpanne {
    int off;
    int len;
};

// The stretches of the suite record that belong to the other programs.
const SetupSpanne kXvFremd[] = {{8, 437},    {701, 2},   {791, 984},  {1784, 11}, {1799, 289},
                                {2318, 7},   {2753, 418}, {3196, 204}, {3415, 36}, {3476, 8},
                                {3485, 1},   {3500, 1},  {3504, 1},   {3509, 5},  {3519, 11}};

// The same for the additional record, plus the callbook account fields
// (user, the two password parts, names, order, switches) and the field
// list widths, which the save leaves as the other programs stored them.
const SetupSpanne kZusFremd[] = {
    {2046, 55},   {2179, 481},  {2662, 4},    {2678, 256},  {4222, 15},   {4241, 5},    {4282, 10},
    {4528, 1},    {5843, 189},  {6033, 1},    {6035, 116},  {6152, 742},  {34012, 1},   {34019, 1},
    {34347, 79},  {34427, 2},   {34440, 1},   {34508, 2},   {34511, 42},  {34599, 5},   {34605, 207},
    {34813, 303}, {35291, 35},  {35335, 5},   {35361, 6},   {35375, 1},   {35392, 7},   {35420, 72},
    {35496, 218}, {35734, 2911}, {38651, 172}, {38834, 1570}, {40405, 10003},
    // callbook and account fields
    {33964, 44},  {34008, 4},   {34013, 6},   {34077, 4},   {34562, 36},  {34598, 1},   {35123, 21},
    {35144, 21},  {35387, 1},   {38823, 11}};

// Compares just the given stretches and ignores the bytes between them, which a save may change.
// The ASSERTs leave this helper only; the calling test goes on after a failure.
void erwarteSpannenGleich(const Bytes& vorher, const Bytes& nachher, const SetupSpanne* s, size_t n, const char* satz)
{
    ASSERT_EQ(vorher.size(), nachher.size()) << satz;
    for (size_t i = 0; i < n; ++i)
        for (int k = 0; k < s[i].len; ++k) {
            const size_t p = size_t(s[i].off + k);
            ASSERT_EQ(int(vorher[p]), int(nachher[p])) << satz << " byte " << p << " of the stretch at " << s[i].off;
        }
}

// Makes a record image in which an unwanted write shows up. A negative seed fills it with one
// fixed byte, any other seed gives random bytes that are the same in each run.
Bytes musterBild(size_t n, int saat)
{
    Bytes b(n);
    if (saat < 0) {
        std::fill(b.begin(), b.end(), 0xA5);
    } else {
        std::mt19937 rng{static_cast<unsigned>(saat)};
        for (auto& c : b)
            c = std::uint8_t(rng());
    }
    // The first 8 bytes are dele and autore, which belong to the table's handling and must not
    // hold random values.
    std::memset(b.data(), 0, 8);
    return b;
}

} // namespace

TEST_F(SettingsFixture, EmptyDatabaseLoadsTheDefaultsAndStoresZeroRecords)
{
    LadeSetupsAusDB();
    EXPECT_EQ(zeilen(eSetupXv), 1);
    EXPECT_EQ(zeilen(eSetupXvZus), 1);
    const Bytes xv = liesSatz(eSetupXv);
    ASSERT_EQ(xv.size(), sizeof(TSetupXv));
    // The comparison starts after dele and autore, because the row has been given its number
    // there.
    EXPECT_TRUE(std::all_of(xv.begin() + 8, xv.end(), [](unsigned char c) { return c == 0; }));

    const ToSetups& s = *oSetups;
    // The stored record is all zeros, yet these values are not: for such fields a stored zero
    // means that nothing was chosen, and the program's default stays.
    EXPECT_EQ(s.Weitere.AnzNachkomma, 4);
    EXPECT_EQ(s.Layout.ContScalei, 100);
    EXPECT_EQ(s.Layout.Hintergrund_gc, 0x02CF9F7F);
    EXPECT_EQ(s.QSL.LastQSLsentExport, QLatin1Char('S'));
    EXPECT_EQ(s.QSL.QSLsentAutoQSL, QLatin1Char('A'));
    EXPECT_EQ(s.QSL.LastQSLsentDruck, QLatin1Char('S'));
    // These switches are stored negated, so a zero record turns them on.
    EXPECT_TRUE(s.Layout.ZeigeDictora);
    EXPECT_TRUE(s.Weitere.FrageEnde);
    EXPECT_TRUE(s.Weitere.ZahlRechts);
    EXPECT_EQ(s.Layout.FontName_, "Arial") << "an empty stored font name keeps the font";
    EXPECT_EQ(s.Layout.FontSize, 9);
    EXPECT_EQ(GlobFontScaleVonWindows, 1);
    for (int i = 0; i < 10; ++i) {
        // Six of the ten extra fields of each kind are visible by default, indices 0 to 5.
        EXPECT_EQ(s.Zusatzfelder.M[size_t(i)].vis, i < 6) << i;
        EXPECT_EQ(s.Zusatzfelder.L[size_t(i)].vis, i < 6) << i;
        EXPECT_EQ(s.Zusatzfelder.M[size_t(i)].Name, QStringLiteral("M%1").arg(i + 1));
        EXPECT_EQ(s.Zusatzfelder.L[size_t(i)].Name, QStringLiteral("L%1").arg(i + 1));
    }
    EXPECT_EQ(s.Weitere.DOK, "DOK") << "an unknown own call keeps the German captions";
    EXPECT_TRUE(meldungen.texte.isEmpty()) << meldungen.texte.join('\n').toStdString();

    // A second load finds the records and adds none.
    LadeSetupsAusDB();
    EXPECT_EQ(zeilen(eSetupXv), 1);
}

TEST_F(SettingsFixture, SaveAfterLoadKeepsEveryByteOfTheOtherPrograms)
{
    for (int saat : {-1, 1, 2}) {
        SCOPED_TRACE(saat);
        // The connection is closed before its file is removed, so that each round starts with a
        // new database.
        oSQLiteDriverListe->SchliesseConnection(eTreiberTabUserEinstellungen);
        QFile::remove(ordner + QStringLiteral("usereinstellungen.db"));
        const Bytes xv = musterBild(sizeof(TSetupXv), saat);
        // The offset gives the second record other bytes than the first. For saat -1 it becomes
        // seed 99, so the fixed byte fills just the first record.
        const Bytes zus = musterBild(sizeof(TSetupXvZus), saat + 100);
        speichereSatz(eSetupXv, xv);
        speichereSatz(eSetupXvZus, zus);
        LadeSetupsAusDB();
        ASSERT_TRUE(SpeichereSetupsInDB());
        const Bytes xv2 = liesSatz(eSetupXv);
        const Bytes zus2 = liesSatz(eSetupXvZus);
        // Random images contain impossible lengths and odd flags, so the save may well alter the
        // settings' own fields. Only the foreign stretches have to be equal at this point.
        erwarteSpannenGleich(xv, xv2, kXvFremd, std::size(kXvFremd), "XVSETUP");
        erwarteSpannenGleich(zus, zus2, kZusFremd, std::size(kZusFremd), "XVSETUP2");

        // Loading what was saved and saving again changes nothing at all.
        LadeSetupsAusDB();
        ASSERT_TRUE(SpeichereSetupsInDB());
        EXPECT_TRUE(liesSatz(eSetupXv) == xv2);
        EXPECT_TRUE(liesSatz(eSetupXvZus) == zus2);
    }
}

TEST_F(SettingsFixture, FieldTableStaysInsideItsRecordsWithoutOverlaps)
{
    const int groesse[2] = {int(sizeof(TSetupXv)), int(sizeof(TSetupXvZus))};
    std::vector<Bytes> belegt = {Bytes(sizeof(TSetupXv), 0), Bytes(sizeof(TSetupXvZus), 0)};
    for (const SetupFeldLage& f : SetupFeldLagen()) {
        ASSERT_TRUE(f.satz == 0 || f.satz == 1) << f.name.toStdString();
        // Offsets below 8 are dele and autore, which no setting may overwrite.
        ASSERT_GE(f.off, 8) << f.name.toStdString();
        ASSERT_LE(f.off + f.bytes, groesse[f.satz]) << f.name.toStdString();
        // The old count must be 0, so two settings that share a byte fail here.
        for (int k = 0; k < f.bytes; ++k)
            ASSERT_EQ(belegt[size_t(f.satz)][size_t(f.off + k)]++, 0) << f.name.toStdString() << " overlaps";
    }
    // No field of the table lies in a stretch of the other programs.
    for (const auto& s : kXvFremd)
        for (int k = 0; k < s.len; ++k)
            ASSERT_EQ(belegt[0][size_t(s.off + k)], 0) << s.off;
    for (const auto& s : kZusFremd)
        for (int k = 0; k < s.len; ++k)
            ASSERT_EQ(belegt[1][size_t(s.off + k)], 0) << s.off;
}

TEST_F(SettingsFixture, StoredValuesReachTheGroupsAndComeBack)
{
    Bytes xv = leeresXv();
    Bytes zus = leeresZus();
    // setzeKurz gets the offset of the length byte; the text starts one byte later.
    setzeKurz(xv, 3400, "Q1ABC/P");          // EigCallContestfreeware
    setzeKurz(xv, 1776, "JN58TD");           // eiglocator
    setzeKurz(xv, 2103, "Hans M\xfc" "ller"); // VNName
    // Stored negated: 0xFF means that the display is off.
    xv[3486] = 0xFF;                          // nZeigeDictora
    // The same two bytes are read in two ways: the window's top is signed, giving -10, and its
    // width is unsigned, giving 65536 - 10 = 65526.
    setupSchreibU16(xv.data() + 3487, 0xFFF6); // HauptWinTopNormal -10
    setupSchreibU16(xv.data() + 3493, 0xFFF6); // HauptWinWidth 65526
    xv[2752] = 2;                             // AnzNachkomma
    zus[4529] = 0;                            // nMitNull -> MitNull True
    setzeKurz(zus, 34081, "Verdana");         // AllFontName
    zus[34182] = 11;                          // AllFontSize
    setzeKurz(zus, 1668, "Sonder");           // M1_1
    zus[35255] = 1;                           // L7vis
    setupSchreibU16(zus.data() + 38649, 125); // ContScaleI
    zus[40404] = 1;                           // Contest_MeldungenUnterdruecken
    setzeKurz(zus, 4530, "FT8");              // ModiZus 1
    setzeKurz(zus, 6894, "JT65");             // EinzelModi 1
    setzeKurz(zus, 34429, "RTTY45");          // Modertty
    // A suffix slot has its length at 723, three characters after it and a separate value at 723 +
    // 4 = 727.
    setzeKurz(xv, 723, "MM");                 // CallSuffixe 1
    xv[727] = 0;
    speichereSatz(eSetupXv, xv);
    speichereSatz(eSetupXvZus, zus);

    ToSetupContest c;
    // Just one flag of the contest group is stored. The 77 shows whether a load replaces the whole
    // group by mistake.
    c.NaechsteLfdNr = 77;
    oSetups->setContest(c);
    LadeSetupsAusDB();
    const ToSetups& s = *oSetups;
    // The second argument asks for a form in which the slash of the call becomes an underscore.
    EXPECT_EQ(s.GetGlobCall(false, true), "Q1ABC_P");
    EXPECT_EQ(s.EigDaten.EigLoc.str(), "JN58TD");
    EXPECT_EQ(s.EigDaten.Name_, QString::fromUtf8("Hans M\u00fcller"));
    EXPECT_FALSE(s.Layout.ZeigeDictora);
    EXPECT_EQ(s.Layout.HauptWinTopNormal, -10);
    EXPECT_EQ(s.Layout.HauptWinWidth, 65526);
    EXPECT_EQ(s.Weitere.AnzNachkomma, 2);
    EXPECT_TRUE(s.Weitere.MitNull);
    EXPECT_TRUE(setupsView().mitNull());
    EXPECT_EQ(s.Layout.FontName_, "Verdana");
    EXPECT_EQ(s.Layout.FontSize, 11);
    EXPECT_EQ(s.Zusatzfelder.M[0].Name, "Sonder");
    EXPECT_EQ(s.Zusatzfelder.M[1].Name, "M2") << "an empty stored name keeps the default";
    EXPECT_TRUE(s.Zusatzfelder.L[6].vis);
    EXPECT_EQ(s.Layout.ContScalei, 125);
    EXPECT_TRUE(s.Contest.MeldungenUnterdruecken);
    EXPECT_EQ(s.Contest.NaechsteLfdNr, 77) << "the rest of the contest group keeps its values";
    // ModiZus is counted from 0 while the call suffixes below are counted from 1.
    EXPECT_EQ(setupsAustausch().GetModiZus(0), "FT8");
    EXPECT_EQ(setupsAustausch().AnzEinzelModiAlt(), 1);
    EXPECT_EQ(setupsAustausch().getModeName(eSetupModeRTTY), "RTTY45");
    QString suffix;
    // Starts at 9 so that the 0 expected below must have been written by the call.
    std::uint8_t d = 9;
    setupsAustausch().getCallSuffix(1, suffix, d);
    EXPECT_EQ(suffix, "MM");
    EXPECT_EQ(d, 0);

    // Changed in memory, saved, found in the record.
    ToSetupWeitere w = *s.getWeitere();
    // The groups are read-only through s, so a change goes into a copy that is then set back as a
    // whole.
    w.ProjectNr = 42;
    w.MitNull = false;
    oSetups->setWeitere(w);
    ToSetupZusatzfelder zf = s.getZusatzfelder();
    zf.M[1].Name = QStringLiteral("ZuLangerName");
    oSetups->setZusatzfelder(zf);
    ASSERT_TRUE(SpeichereSetupsInDB());
    const Bytes xv2 = liesSatz(eSetupXv);
    const Bytes zus2 = liesSatz(eSetupXvZus);
    TSetupXv r;
    std::memcpy(&r, xv2.data(), sizeof r);
    EXPECT_EQ(r.ProjectNr(), 42);
    EXPECT_EQ(zus2[4529], 0xFF) << "MitNull False is stored as the negated flag True";
    // Each name takes 11 bytes, a length and 10 characters. The second name therefore has its
    // length at 1668 + 11 = 1679 and its text from 1680, and of the 12 characters of ZuLangerName
    // 10 remain.
    EXPECT_EQ(zus2[1668 + 11], 10) << "a name is cut to its field";
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(zus2.data() + 1680), 10), "ZuLangerNa");
    EXPECT_EQ(zus2[6151], 0xFF) << "DiagrammColors";
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(xv2.data() + 724), 2), "MM");
}

TEST_F(SettingsFixture, ColoursLoadOnlyWhenStored)
{
    struct Fall {
        TColor desktop;
        TColor erwartet;
    };
    // The first two stored values both lead to the default background: 0x02CD9E87 is replaced by
    // it, and 0 counts as not stored. Any other colour is taken as it is.
    for (const Fall& f : {Fall{0x02CD9E87, 0x02CF9F7F}, Fall{0, 0x02CF9F7F}, Fall{0x123456, 0x123456}}) {
        oSQLiteDriverListe->SchliesseConnection(eTreiberTabUserEinstellungen);
        QFile::remove(ordner + QStringLiteral("usereinstellungen.db"));
        Bytes xv = leeresXv();
        setzeI32(xv, 703, 0x00C0C0C0); // HGColor
        setzeI32(xv, 715, 0x00EEEEEE); // ListenColor2
        setzeI32(xv, 2741, std::uint32_t(f.desktop));
        setzeI32(xv, 2745, 0x00333333); // MenueColor
        setzeI32(xv, 3468, 0x00112233); // FStatBestaetigt
        speichereSatz(eSetupXv, xv);
        speichereSatz(eSetupXvZus, leeresZus());
        // Brings back the default colours, so that a colour loaded by the previous case cannot
        // pass for this one's result.
        oSetups->ResetLayout();
        LadeSetupsAusDB();
        EXPECT_EQ(oSetups->Layout.Hintergrund_gc, f.erwartet);
        EXPECT_EQ(oSetups->Layout.MenueColor_gc, 0x00333333);
        EXPECT_EQ(oSetups->Layout.HGColorEingFenster_gc, 0x00C0C0C0);
        EXPECT_EQ(GlobListColor2, 0x00EEEEEE);
        EXPECT_EQ(GlobListColor1, 0x00EEEEEE) << "an empty first list colour follows the second";
        EXPECT_EQ(oSetups->FarbeStatBestaetigt_gc, 0x00112233);
        // This colour was left at 0 in the record and keeps its default, unlike the stored one
        // checked before it.
        EXPECT_EQ(oSetups->FarbeStatEmpfang_gc, 0x0220BCFF);
        // Not stored but derived from the loaded background, so it has to be recomputed with each
        // load.
        EXPECT_EQ(GlobEingFensterHell, SetupFarbeProzent(0x00C0C0C0, 30));
    }
}

TEST(SetupFarben, PercentTowardsWhiteAndBlack)
{
    struct Fall {
        TColor farbe;
        double prozent;
        TColor erwartet;
    };
    // 30 percent of 255 is cut to 76. For the first row 0xC0 = 192 gives 192 + 63 * 76 / 255 =
    // 210.8, rounded to 211 = 0xD3. Towards black, 0xA6 = 166 gives 166 * 179 / 255 = 116.5,
    // rounded to 117 = 0x75. The top byte 02 of the input does not appear in the result.
    const Fall faelle[] = {
        {0x02F7D2C0, 30, 0xF9DFD3},  // each channel 76/255 of its way to white
        {0x02A66C50, -30, 0x754C38}, // and to black
        {0x000000, 100, 0xFFFFFF},
        {0xFFFFFF, -100, 0x000000},
        {0x123456, 0, 0x123456},
        {0x7F7F7F, 200, 0xFFFFFF}, // clamped
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(SetupFarbeProzent(f.farbe, f.prozent), f.erwartet) << std::hex << f.farbe << " " << f.prozent;
}

TEST_F(SettingsFixture, QslKindsAndConfirmationCharacters)
{
    Bytes zus = leeresZus();
    setzeKurz(zus, 34183, "Papier");
    // Each kind takes 21 bytes, a length and 20 characters, so the second starts at + 21 and the
    // third at + 42.
    setzeKurz(zus, 34183 + 21, "LotW");
    setzeKurz(zus, 34183 + 42, "EMail");
    zus[34288] = 'J';
    zus[34289] = 'L';
    zus[34290] = 'E';
    // The single-character lists run parallel to the kinds: + 2 is the third kind, the EMail set
    // above, and its M is what QSLversendenEMail must return.
    zus[34293 + 2] = 'M';
    setzeI32(zus, 34303 + 4, 0x00ABCDEF);
    speichereSatz(eSetupXv, leeresXv());
    speichereSatz(eSetupXvZus, zus);
    LadeSetupsAusDB();
    const ToSetupQSL& q = *oSetups->getQSL();
    // J is among the characters accepted in any case and is not added twice; L and E are appended
    // in the order of the kinds.
    EXPECT_EQ(q.BestaetigtZeichen, "JjYyVLE");
    EXPECT_EQ(q.QSLart[2].str(), "EMail");
    EXPECT_EQ(q.QSLfarbe_gc[0], 0x0220BCFF) << "a stored colour 0 keeps the default";
    EXPECT_EQ(q.QSLfarbe_gc[1], 0x00ABCDEF);
    EXPECT_EQ(oSetups->QSLversendenEMail(), QLatin1Char('M'));
}

TEST_F(SettingsFixture, UtcOffsetFollowsTheZoneWhenItIsNeeded)
{
    struct Fall {
        int zoneSekunden;
        int erwartet;
    };
    // The offset is the time to add to local time, so its sign is opposite to the zone's. Half
    // hours are cut towards zero: 5400 seconds are 1.5 hours and give -1, and -12600 seconds give
    // 3.
    for (const Fall& f : {Fall{3600, -1}, Fall{5400, -1}, Fall{-12600, 3}, Fall{0, 0}}) {
        FixedDateClock uhr(QDate(2024, 1, 15), QTime(12, 0), QTimeZone(f.zoneSekunden));
        oDates->setClock(&uhr);
        oSQLiteDriverListe->SchliesseConnection(eTreiberTabUserEinstellungen);
        QFile::remove(ordner + QStringLiteral("usereinstellungen.db"));
        Bytes xv = leeresXv();
        xv[3514] = 0xFF; // utcauto
        // The stored 7 must not survive in any case, because the automatic switch is on.
        setzeI32(xv, 1795, 7);
        speichereSatz(eSetupXv, xv);
        speichereSatz(eSetupXvZus, leeresZus());
        LadeSetupsAusDB();
        EXPECT_EQ(UTCVersatzStunden, f.erwartet) << f.zoneSekunden;
        EXPECT_TRUE(GlobUTCAuto);
        // The clock lives inside the loop body, so oDates must let go of it before the round ends.
        oDates->setClock(nullptr);
    }

    // The zone changes while the program runs (daylight saving starts):
    // the offset in force now is what captions and the save get.
    FixedDateClock uhr(QDate(2024, 3, 31), QTime(1, 30), QTimeZone("Europe/Berlin"));
    oDates->setClock(&uhr);
    LadeSetupsAusDB();
    EXPECT_EQ(UTCVersatzStundenJetzt(), -1);
    // 01:30 in Berlin is still winter time. One hour later the zone has jumped from 02:00 to
    // 03:00, and the offset goes from -1 to -2 without another load.
    uhr.advanceMs(3600 * 1000);
    EXPECT_EQ(UTCVersatzStundenJetzt(), -2);
    ASSERT_TRUE(SpeichereSetupsInDB());
    // The save asks for the offset anew, so the record gets -2 and not the -1 found when loading.
    EXPECT_EQ(std::int32_t(setupLiesU32(liesSatz(eSetupXv).data() + 1795)), -2);

    // Without the switch the stored hours stand.
    GlobUTCAuto = false;
    UTCVersatzStunden = 3;
    EXPECT_EQ(UTCVersatzStundenJetzt(), 3);
}

namespace {

// Stands in for the country lookup: it answers with the preset country and notes the call it was
// asked for. An empty answer means not found, and dxcc is then left unset.
struct SetupLaenderAustausch : SetupsAustausch {
    QString antwort;
    QString gefragt;
    bool FindeDXCC(const QString& call, QString& dxcc) override
    {
        gefragt = call;
        if (antwort.isEmpty())
            return false;
        dxcc = antwort;
        return true;
    }
};

} // namespace

TEST_F(SettingsFixture, AreaCaptionsByTheCountryOfTheOwnCall)
{
    struct Fall {
        const char* dxcc;
        const char* dok;
        const char* dokLang;
        const char* ldk;
        const char* ldkLang;
    };
    // The order of the rows matters, because the last one relies on the country that the row
    // before it has left behind.
    const Fall faelle[] = {
        {"OE", "ADL", "ADL/Gebiet1", "Gebiet2", "Gebiet2"},
        {"HB9", "Kanton", "Kanton/Gebiet1", "Gebiet2", "Gebiet2"},
        {"DL", "DOK", "DOK/Gebiet1", "LDK", "LDK/Gebiet2"},
        {"G", "Gebiet1", "Gebiet1", "Gebiet2", "Gebiet2"},
        {"", "Gebiet1", "Gebiet1", "Gebiet2", "Gebiet2"}, // not found: the previous country (G) stays
    };
    SetupLaenderAustausch a;
    installSetupsAustausch(&a);
    Bytes xv = leeresXv();
    // The blanks around the call must be gone when the lookup is asked, as the check of gefragt
    // shows.
    setzeKurz(xv, 3400, " OE1XYZ ");
    speichereSatz(eSetupXv, xv);
    speichereSatz(eSetupXvZus, leeresZus());
    for (const Fall& f : faelle) {
        // The stored records are the same for each row; just the country answered changes, and
        // each load must build the four captions again.
        a.antwort = QString::fromLatin1(f.dxcc);
        LadeSetupsAusDB();
        EXPECT_EQ(a.gefragt, "OE1XYZ");
        const ToSetupWeitere& w = *oSetups->getWeitere();
        EXPECT_EQ(w.DOK, f.dok) << f.dxcc;
        EXPECT_EQ(w.DOKLang, f.dokLang) << f.dxcc;
        EXPECT_EQ(w.LDK, f.ldk) << f.dxcc;
        EXPECT_EQ(w.LDKLang, f.ldkLang) << f.dxcc;
    }
}

TEST_F(SettingsFixture, DamagedLengthsGiveDefaultsAndOneMessageWithoutContents)
{
    Bytes xv = leeresXv();
    Bytes zus = leeresZus();
    setzeKurz(xv, 3400, "DL1ABC");
    // A length byte larger than its field must not be used for copying. The four damaged fields
    // here cover both records as well as single fields and array elements.
    xv[1776] = 200;                // eiglocator claims 200 of 6 characters
    xv[3515] = 9;                  // vldk claims 9 of 3
    // This field is sound but secret. It serves to show that the message leaves contents out and
    // that the save does not touch it.
    setzeKurz(zus, 35144, "geheim-1234"); // a password part of the callbook account
    zus[4530 + 101] = 150;         // ModiZus 2 claims 150 of 100
    zus[34183] = 40;               // QSLart 1 claims 40 of 20
    speichereSatz(eSetupXv, xv);
    speichereSatz(eSetupXvZus, zus);
    LadeSetupsAusDB();
    // Four damaged fields in two records still give one message, which lists them by name; array
    // elements carry their number.
    ASSERT_EQ(meldungen.texte.size(), 1);
    const QString m = meldungen.texte.first();
    for (const char* name : {"eiglocator", "vldk", "ModiZus2", "QSLart1"})
        EXPECT_TRUE(m.contains(QLatin1String(name))) << name << ": " << m.toStdString();
    EXPECT_FALSE(m.contains(QLatin1String("geheim")));
    EXPECT_EQ(oSetups->EigDaten.EigLoc.str(), kDefaultEigLoc);
    EXPECT_EQ(oSetups->GetGlobCall(false, false), "DL1ABC") << "the sound fields still load";
    EXPECT_EQ(oSetups->QSL.QSLart[0].str(), "Papier");

    // The save repairs the damaged fields and keeps the secret as stored.
    ASSERT_TRUE(SpeichereSetupsInDB());
    const Bytes xv2 = liesSatz(eSetupXv);
    const Bytes zus2 = liesSatz(eSetupXvZus);
    // The impossible 200 has become the length of the default locator, which fills the field's 6
    // characters.
    EXPECT_EQ(xv2[1776], 6);
    EXPECT_LE(int(xv2[3515]), 3);
    // The text starts one byte after its length at 35144.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(zus2.data() + 35145), 11), "geheim-1234");
}

TEST_F(SettingsFixture, ShortRecordImageGivesDefaultsAndAMessage)
{
    speichereSatz(eSetupXv, leeresXv());
    speichereSatz(eSetupXvZus, leeresZus());
    // Another program left a cut-off image: 3 bytes past dele and autore.
    SqlDb* db = oSQLiteDriverListe->connection(eTreiberTabUserEinstellungen);
    ASSERT_TRUE(db);
    // Written past the table's own code, because that would store a full record. The explicit
    // length of 11 is needed since the literal begins with zero bytes, where a plain C string
    // would end.
    ASSERT_EQ(db->exec(QStringLiteral("UPDATE XVSETUP2 SET Rec = ?"), {QByteArray("\0\0\0\0\0\0\0\0\x01\x02\x03", 11)}), 1);
    LadeSetupsAusDB();
    ASSERT_EQ(meldungen.texte.size(), 1);
    EXPECT_TRUE(meldungen.texte.first().contains(QLatin1String("XVSETUP2")));
    EXPECT_EQ(oSetups->Layout.ContScalei, 100);
    ASSERT_TRUE(SpeichereSetupsInDB());
    const Bytes zus2 = liesSatz(eSetupXvZus);
    ASSERT_EQ(zus2.size(), sizeof(TSetupXvZus)) << "the save writes a whole record";
    // The three bytes that were there after dele and autore are kept, so a short image is filled
    // up and not thrown away.
    EXPECT_EQ(zus2[8], 1);
    EXPECT_EQ(zus2[10], 3);
    EXPECT_EQ(zus2[40404 + 1], 0) << "the missing tail was filled with zeros";
}

TEST_F(SettingsFixture, SaveThatCannotWriteSaysSo)
{
    LadeSetupsAusDB();
    // Succeeds once before the trigger exists, so that the later failure can come from the trigger
    // alone.
    ASSERT_TRUE(SpeichereSetupsInDB());
    SqlDb* db = oSQLiteDriverListe->connection(eTreiberTabUserEinstellungen);
    ASSERT_TRUE(db);
    // The trigger stops updates of the second record's table and lets the first one through, which
    // is the case where half of the save could remain.
    ASSERT_GE(db->exec(QStringLiteral("CREATE TRIGGER nur_lesen BEFORE UPDATE ON XVSETUP2 "
                                      "BEGIN SELECT RAISE(ABORT, 'read only'); END")),
              0);
    meldungen.leeren();
    // A change that goes into the first record: it is not stored either,
    // the two records are saved together or not at all.
    const Bytes xvVorher = liesSatz(eSetupXv);
    // The automatic offset has to be off, otherwise the save would compute the hours itself and
    // not write this 5.
    GlobUTCAuto = false;
    UTCVersatzStunden = 5;
    EXPECT_FALSE(SpeichereSetupsInDB());
    // One message, not the table's own beside the save's: it names the
    // record and carries the database's reason.
    ASSERT_EQ(meldungen.aufrufe.size(), 1U) << meldungen.texte.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(meldungen.fehler.size(), 1);
    EXPECT_TRUE(meldungen.fehler.last().contains(QStringLiteral("XVSETUP2"))) << meldungen.fehler.last().toStdString();
    // The comma tells the two names apart, since XVSETUP is also the beginning of XVSETUP2.
    EXPECT_FALSE(meldungen.fehler.last().contains(QStringLiteral("XVSETUP,")));
    EXPECT_TRUE(meldungen.fehler.last().contains(QStringLiteral("read only")));
    EXPECT_TRUE(liesSatz(eSetupXv) == xvVorher) << "the first record keeps what was saved before";
    // A transaction left open would block or swallow the next save.
    EXPECT_FALSE(db->inTransaction());
    ASSERT_GE(db->exec(QStringLiteral("DROP TRIGGER nur_lesen")), 0);
    ASSERT_TRUE(SpeichereSetupsInDB());
    // The failed save has not lost the change in memory, so the repeated one stores the 5.
    EXPECT_EQ(std::int32_t(setupLiesU32(liesSatz(eSetupXv).data() + 1795)), 5);
}

namespace {

// The save's hand-written part as it was written with literal offsets,
// kept here as the reference for the named-field version: it must write
// exactly the same bytes.
void referenzSchreibKurz(unsigned char* p, int cap, const QByteArray& b)
{
    // Text beyond the field's capacity is cut. The bytes behind a shorter text are left alone, and
    // the comparison depends on that because the records start with random bytes there.
    const int n = int(qMin<qsizetype>(b.size(), cap));
    p[0] = std::uint8_t(n);
    if (n > 0)
        std::memcpy(p + 1, b.constData(), size_t(n));
}

// True is stored with all bits set, not as 1.
std::uint8_t referenzFlag(bool b) { return b ? 0xFF : 0; }

// Writes nine slots of 7 bytes: the length, three characters and the value at + 4. The last two
// bytes of a slot are not written. erste is the number of the first suffix, so record one takes 1
// to 9 and the second record 10 to 18.
void referenzCallSuffixe(unsigned char* basis, int erste)
{
    for (int i = 0; i < 9; ++i) {
        unsigned char* p = basis + i * 7;
        QString c;
        std::uint8_t d = 0;
        setupsAustausch().getCallSuffix(erste + i, c, d);
        referenzSchreibKurz(p, 3, toCp1252(c.left(3)));
        p[4] = d;
    }
}

// Writes the current settings into X, the first record, and Z, the second one. It reads the global
// state, so it has to run while the values to be compared are still set.
void referenzHandteil(unsigned char* X, unsigned char* Z)
{
    const ToSetups& s = *oSetups;
    const ToSetupLayout& lay = s.Layout;
    setupSchreibU32(X + 1795, std::uint32_t(UTCVersatzStundenJetzt()));
    X[3514] = referenzFlag(UTCAutomatisch);
    setupSchreibU32(X + 3192, std::uint32_t(LokalVersatzStunden));
    setupSchreibU32(X + 3472, std::uint32_t(s.FarbeStatEmpfang_gc));
    setupSchreibU32(X + 3468, std::uint32_t(s.FarbeStatBestaetigt_gc));
    setupSchreibU32(X + 2745, std::uint32_t(lay.MenueColor_gc));
    setupSchreibU32(X + 703, std::uint32_t(lay.HGColorEingFenster_gc));
    setupSchreibU32(X + 707, std::uint32_t(lay.SchriftColor));
    setupSchreibU32(X + 711, std::uint32_t(lay.UeberschriftColorKlassisch_gc));
    setupSchreibU32(X + 3505, std::uint32_t(GlobListColor1));
    setupSchreibU32(X + 715, std::uint32_t(GlobListColor2));
    setupSchreibU32(X + 719, std::uint32_t(GlobListSchriftColor));
    setupSchreibU32(Z + 2666, std::uint32_t(lay.EingCaptionPanelColor_gc));
    setupSchreibU32(Z + 2670, std::uint32_t(lay.EingPanelColor_gc));
    setupSchreibU32(Z + 2674, std::uint32_t(lay.EingSchriftColor_gc));
    // With Blinde set the byte keeps what the record had before, because the flag list's state is
    // then not the user's choice to store.
    if (!lay.Blinde)
        X[1775] = referenzFlag(!s.Animation.Flaggenlist);
    const ToSetupQSL& q = s.QSL;
    for (int i = 0; i < 5; ++i) {
        referenzSchreibKurz(Z + 34183 + i * 21, 20, q.QSLart[size_t(i)].bytes());
        Z[34288 + i] = std::uint8_t(q.QSLbestaetigt[size_t(i)].unicode() & 0xFF);
        Z[34293 + i] = std::uint8_t(q.QSLversenden[size_t(i)].unicode() & 0xFF);
        Z[34298 + i] = std::uint8_t(q.QSLgesendet[size_t(i)].unicode() & 0xFF);
        setupSchreibU32(Z + 34303 + i * 4, std::uint32_t(q.QSLfarbe_gc[size_t(i)]));
    }
    referenzCallSuffixe(X + 723, 1);
    referenzCallSuffixe(Z + 34441, 10);
    const SetupsAustausch& a = setupsAustausch();
    for (int i = 0; i < 13; ++i)
        referenzSchreibKurz(Z + 4530 + i * 101, 100, toCp1252(a.GetModiZus(i).left(100)));
    // The lengths of all 30 slots are cleared first, so a list that has become shorter leaves no
    // old names readable. Their text bytes stay.
    for (int i = 0; i < 30; ++i)
        Z[6894 + i * 13] = 0;
    // More than 30 names would run into the bytes after the list, so the rest is not written.
    for (int i = 0; i < qMin(a.AnzEinzelModiAlt(), 30); ++i)
        referenzSchreibKurz(Z + 6894 + i * 13, 12, toCp1252(a.GetEinzelModiAlt(i).left(12)));
    const std::pair<enumSetupModeName, int> modi[] = {{eSetupModeRTTY, 34429}, {eSetupModeAMTOR, 34020},
                                                      {eSetupModePactor, 34031}, {eSetupModeFAX, 34042},
                                                      {eSetupModeSSTV, 34053}, {eSetupModeATV, 34064}};
    for (const auto& [e, off] : modi)
        referenzSchreibKurz(Z + off, 10, toCp1252(a.getModeName(e).left(10)));
    Z[6151] = 0xFF;
}

// Distinctive values for every field the hand-written part writes, a
// second set for v = 1; the table's fields come from a loaded random
// record image and stay as they are.
void setzeHandteilWerte(bool blinde, int v)
{
    ToSetups& s = *oSetups;
    // With the automatic offset off, the hours set next are written as they are and do not depend
    // on the machine's zone.
    UTCAutomatisch = false;
    UTCVersatzStunden = -7 + v;
    LokalVersatzStunden = 0x01020304 + v;
    GlobListColor1 = TColor(0x00A1B2C3 + v);
    GlobListColor2 = TColor(0x00D4E5F6 + v);
    GlobListSchriftColor = TColor(0x00171819 + v);
    s.FarbeStatEmpfang_gc = TColor(0x00112233 + v);
    s.FarbeStatBestaetigt_gc = TColor(0x00445566 + v);
    ToSetupLayout lay = s.Layout;
    lay.MenueColor_gc = TColor(0x00778899 + v);
    lay.HGColorEingFenster_gc = TColor(0x00AABBCC + v);
    lay.SchriftColor = TColor(0x00DDEEF0 + v);
    lay.UeberschriftColorKlassisch_gc = TColor(0x00123456 + v);
    lay.EingCaptionPanelColor_gc = TColor(0x00234567 + v);
    lay.EingPanelColor_gc = TColor(0x00345678 + v);
    lay.EingSchriftColor_gc = TColor(0x00456789 + v);
    lay.Blinde = blinde;
    s.setLayout(lay);
    ToSetupAnimation ani = s.getAnimation();
    ani.Flaggenlist = v != 0; // stored negated
    s.setAnimation(ani);
    ToSetupQSL q = *s.getQSL();
    for (int i = 0; i < 5; ++i) {
        // The letter outside ASCII makes the stored encoding part of the comparison.
        q.QSLart[size_t(i)] = QStringLiteral("Art%1\u00e4%2").arg(i).arg(v);
        q.QSLbestaetigt[size_t(i)] = QChar(char16_t(u'K' + i + v));
        q.QSLversenden[size_t(i)] = QChar(char16_t(u'a' + i + v));
        // Codes from 0xE0 upwards have the top bit set, so an error in narrowing the character to
        // one byte shows.
        q.QSLgesendet[size_t(i)] = QChar(char16_t(0xE0 + i + v));
        q.QSLfarbe_gc[size_t(i)] = TColor(0x00F0E0D0 + i + 16 * v);
    }
    s.setQSL(q);
    SetupsAustausch& a = setupsAustausch();
    // Covers both groups of nine suffixes. Number and value differ for each, so a swapped slot or
    // record is noticed.
    for (int i = 1; i <= 18; ++i)
        a.setCallSuffix(i, QStringLiteral("S%1").arg(i + v), std::uint8_t(i * 3 + v));
    for (int i = 0; i < 13; ++i)
        a.AddModiZus(QStringLiteral("Zus%1").arg(i + v), i);
    // AddEinzelModiAlt appends, so without clearing, the second set of values would be added to
    // the first. The set for v = 1 has eight names and the one for v = 0 seven.
    a.ClearEinzelModiAlt();
    for (int i = 0; i < 7 + v; ++i)
        a.AddEinzelModiAlt(QStringLiteral("EM%1").arg(i + v));
    int n = 0;
    for (enumSetupModeName e : {eSetupModeRTTY, eSetupModeAMTOR, eSetupModePactor, eSetupModeFAX, eSetupModeSSTV,
                                eSetupModeATV})
        a.setModeName(e, QStringLiteral("Mode%1").arg(++n + v));
}

} // namespace

TEST_F(SettingsFixture, SaveWritesTheSameBytesAsTheOffsetCode)
{
    for (const bool blinde : {false, true})
        for (const int saat : {3, 4}) {
            SCOPED_TRACE(testing::Message() << "blinde " << blinde << " saat " << saat);
            oSQLiteDriverListe->SchliesseConnection(eTreiberTabUserEinstellungen);
            QFile::remove(ordner + QStringLiteral("usereinstellungen.db"));
            speichereSatz(eSetupXv, musterBild(sizeof(TSetupXv), saat));
            speichereSatz(eSetupXvZus, musterBild(sizeof(TSetupXvZus), saat + 100));
            // Fills the fields of the mapping table with values from the random records. The
            // hand-written ones are replaced afterwards by setzeHandteilWerte.
            LadeSetupsAusDB();

            // The records the save starts from: other random bytes, so
            // every byte it writes shows.
            const Bytes xv0 = musterBild(sizeof(TSetupXv), saat + 200);
            const Bytes zus0 = musterBild(sizeof(TSetupXvZus), saat + 300);
            // Both saves start from the same bytes, so a difference between them comes from the
            // settings and not from the records.
            const auto speichere = [&](Bytes& x, Bytes& z) {
                auto xv = std::make_unique<TSetupXv>();
                auto zus = std::make_unique<TSetupXvZus>();
                std::memcpy(xv.get(), xv0.data(), sizeof(TSetupXv));
                std::memcpy(zus.get(), zus0.data(), sizeof(TSetupXvZus));
                SetupsZuRecords(*xv, *zus);
                x.resize(sizeof(TSetupXv));
                z.resize(sizeof(TSetupXvZus));
                std::memcpy(x.data(), xv.get(), x.size());
                std::memcpy(z.data(), zus.get(), z.size());
            };
            // Saved once with the second set of values: its table fields
            // are the reference's, so a hand-written value that landed in
            // a table field shows too.
            Bytes xvB, zusB, xv1, zus1;
            // The second set goes first. The settings must end with v = 0, because
            // referenzHandteil reads them below and is compared with the save made from those
            // values.
            setzeHandteilWerte(blinde, 1);
            speichere(xvB, zusB);
            setzeHandteilWerte(blinde, 0);
            speichere(xv1, zus1);

            // The reference: the start bytes, the table's fields as the
            // save wrote them, then the hand-written part at its literal
            // offsets.
            Bytes xvRef = xv0;
            Bytes zusRef = zus0;
            Bytes* ref[2] = {&xvRef, &zusRef};
            const Bytes* tabelle[2] = {&xvB, &zusB};
            // Takes the mapped fields from the save with v = 1. If a hand-written value strays
            // into one of them, it differs between the two saves and the comparison fails.
            for (const SetupFeldLage& f : SetupFeldLagen())
                std::memcpy(ref[f.satz]->data() + f.off, tabelle[f.satz]->data() + f.off, size_t(f.bytes));
            referenzHandteil(xvRef.data(), zusRef.data());

            for (size_t p = 0; p < xv1.size(); ++p)
                ASSERT_EQ(int(xv1[p]), int(xvRef[p])) << "XVSETUP byte " << p;
            for (size_t p = 0; p < zus1.size(); ++p)
                ASSERT_EQ(int(zus1[p]), int(zusRef[p])) << "XVSETUP2 byte " << p;
            // The values really were written (not both left as they were).
            EXPECT_EQ(setupLiesU32(xv1.data() + 703), 0x00AABBCCu);
            // The seventh single mode is EM6; its slot starts at 6894 + 6 * 13, and one byte
            // further is its first letter.
            EXPECT_EQ(zus1[6894 + 6 * 13 + 1], 'E');
            // Flaggenlist is false for v = 0 and stored negated, hence 0xFF. With blinde the byte
            // of the starting record must still be there.
            EXPECT_EQ(int(xv1[1775]), blinde ? int(xv0[1775]) : 0xFF);
        }
}
