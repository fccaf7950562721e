// The tagged entry block of a native QSO and the field access by column.

#include "logbook_fixture.h"

#include "refdata/dbcall.h"

#include <random>

namespace melvok::logbooktest {
namespace {

// Each test works on one in-memory record, so what a write did can be checked as exact bytes in
// `LB` as well as through the readers. An entry is a length byte that counts itself, a byte with
// the column number, then one byte per character: a text of n characters takes n + 2 bytes.
class LbFeldTest : public LogbookFixture {
protected:
    void SetUp() override
    {
        LogbookFixture::SetUp();
        p = projekt();
        rec = leererQSO();
    }
    // The result of `SetQSOStrPrim` is not passed on, so a test that expects a refused write has
    // to compare the record before and after.
    void setze(int col, const QString& v) { SetQSOStrPrim(p.get(), rec, col, nullptr, eLbLog, v); }
    // Reads through `GetQSOStrGlob`, which applies the column rules. To see the stored text
    // itself, use `LBEintragLesen`.
    QString glob(int col) { return GetQSOStrGlob(p.get(), nullptr, col, &rec, eLbLog); }
    int used() const { return rec.LBLaenge; }
    // Every byte of the block after the used length is zero.
    bool restNull() const
    {
        // Needs a used length of zero or more, since the loop starts at that index.
        for (int i = used(); i < kLBBlock; ++i)
            if (rec.LB[i] != 0)
                return false;
        return true;
    }

    std::unique_ptr<TdbProject> p;
    TLogbuchQy rec;
};

TEST_F(LbFeldTest, WritingAppendsReplacesInPlaceAndRemoves)
{
    setze(2, QStringLiteral("DL1ABC"));
    // 6 characters plus the length byte and the column byte.
    EXPECT_EQ(used(), 8);
    EXPECT_EQ(rec.LB[0], 8);
    EXPECT_EQ(rec.LB[1], 2);
    setze(19, QStringLiteral("Hans"));
    setze(20, QStringLiteral("Berlin"));
    ASSERT_EQ(used(), 8 + 6 + 8);

    // Longer: rewritten at its place, the others move behind it.
    setze(2, QStringLiteral("DL1ABCDEF"));
    // The first entry grows from 8 to 11 bytes: 11 + 6 + 8 = 25. The entry of column 19 therefore
    // starts at offset 11, and its column byte is at 12.
    EXPECT_EQ(used(), 25);
    EXPECT_EQ(rec.LB[0], 11);
    EXPECT_EQ(rec.LB[1], 2);
    EXPECT_EQ(rec.LB[11 + 1], 19);
    EXPECT_EQ(glob(19), QStringLiteral("Hans"));
    EXPECT_EQ(glob(20), QStringLiteral("Berlin"));
    EXPECT_TRUE(restNull());

    // Shorter: nothing stale stays behind the new end.
    setze(2, QStringLiteral("K1A"));
    // 5 + 6 + 8 = 19. The six bytes that were in use up to 25 must be zeroed, which `restNull`
    // confirms.
    EXPECT_EQ(used(), 19);
    EXPECT_TRUE(restNull());
    EXPECT_EQ(glob(2), QStringLiteral("K1A"));

    // Empty removes; empty for a field without an entry changes nothing.
    setze(19, QString());
    // Removing "Hans" takes its 6 bytes out of the middle: 19 - 6 = 13, and "Berlin" moves up.
    EXPECT_EQ(used(), 13);
    EXPECT_TRUE(glob(19).isEmpty());
    EXPECT_EQ(glob(20), QStringLiteral("Berlin"));
    EXPECT_TRUE(restNull());
    // A copy of the whole record, so the comparison also covers the used length and the bytes
    // behind it.
    const TLogbuchQy vorher = rec;
    setze(29, QString());
    EXPECT_EQ(std::memcmp(&vorher, &rec, sizeof rec), 0);
}

TEST_F(LbFeldTest, ValuesAreCutAndCleaned)
{
    // The length has to fit one byte, and two of its 255 are the length byte and the column byte.
    // That leaves 253 of the 300 characters.
    setze(29, QString(300, QLatin1Char('x')));
    EXPECT_EQ(rec.LB[0], 255);
    EXPECT_EQ(used(), 255);
    EXPECT_EQ(glob(29), QString(253, QLatin1Char('x')));

    // A semicolon is stored as a comma.
    setze(19, QStringLiteral("a;b"));
    EXPECT_EQ(glob(19), QStringLiteral("a,b"));

    // Windows-1252 bytes, one per character.
    setze(20, QStringLiteral("M\u00fcnchen \u20ac"));
    bool da = false;
    EXPECT_EQ(LBEintragLesen(rec, 20, da), QStringLiteral("M\u00fcnchen \u20ac"));
    // The entries stand in the order written: column 29 fills 0 to 254, "a,b" takes 255 to 259, so
    // column 20 starts at 260. Its nine characters plus two give 11; in UTF-8 the umlaut and the
    // euro sign would have made it longer.
    EXPECT_EQ(rec.LB[260], 11);
}

TEST_F(LbFeldTest, FullBlockTakesAnEntryUpTo8000BytesAndDropsTheRest)
{
    // 31 entries of 255 bytes and one of 85: 7,990 bytes.
    for (int t = 0; t < 31; ++t)
        ASSERT_TRUE(LBEintragSchreiben(rec, std::uint8_t(100 + t), QString(253, QLatin1Char('a'))));
    ASSERT_TRUE(LBEintragSchreiben(rec, 140, QString(83, QLatin1Char('b'))));
    ASSERT_EQ(used(), 7990);

    TLogbuchQy voll = rec;
    // Nine characters need 11 bytes and 7,990 + 11 = 8,001, one too many. Eight characters need 10
    // and fill the block exactly. A value that doesn't fit is dropped whole, not shortened to the
    // room left.
    setze(29, QStringLiteral("123456789"));
    EXPECT_EQ(std::memcmp(&voll, &rec, sizeof rec), 0) << "a 9-character value is dropped";
    setze(29, QStringLiteral("12345678"));
    EXPECT_EQ(used(), 8000);
    EXPECT_EQ(glob(29), QStringLiteral("12345678"));

    // A replacement that would take the block past 8,000 bytes is dropped too.
    voll = rec;
    // What counts is the size after the replacement: 8,000 - 10 + 11 = 8,001. The old value has to
    // survive, so the check must come before the old entry is taken out.
    setze(29, QStringLiteral("123456789"));
    EXPECT_EQ(std::memcmp(&voll, &rec, sizeof rec), 0);
    // The same limit for an entry further forward: 84 characters make 86 bytes in place of 85.
    EXPECT_FALSE(LBEintragSchreiben(rec, 140, QString(84, QLatin1Char('b'))));
    // A shorter replacement still fits.
    setze(29, QStringLiteral("1234"));
    // The entry shrinks from 10 to 6 bytes, and the four bytes it gives up at the end are zeroed.
    EXPECT_EQ(used(), 7996);
    EXPECT_TRUE(restNull());
}

TEST_F(LbFeldTest, ColumnRulesOfTheReaders)
{
    // One case: the entries put into an empty record, the column read and the text expected. The
    // column read often has no entry of its own and is worked out from another, such as 28 from 44
    // or 15 and 17 from 18.
    struct Fall {
        const char* name;
        std::vector<std::pair<int, QString>> eintraege;
        int spalte;
        QString erwartet;
    };
    const QChar code20m = oBaender->BandName2Code(QStringLiteral("20m"));
    // A blank is what column 15 gives for an unknown frequency, so a blank code here would let the
    // "15 from frequency" case pass without a band being found.
    ASSERT_NE(code20m, QLatin1Char(' '));
    // The cases pair up around the edges. A time of zero reads as empty in 28, 37 and 44, while
    // "9:05" gets its leading zero. Code columns 14 and 15 give one blank when nothing is known,
    // other columns an empty text. A value of one blank is kept although longer texts are trimmed.
    const std::vector<Fall> faelle = {
        {"44 bare four digits", {{44, QStringLiteral("1230")}}, 44, QStringLiteral("12:30")},
        {"44 zero time", {{44, QStringLiteral("0000")}}, 44, QString()},
        {"28 one-digit hour", {{44, QStringLiteral("9:05")}}, 28, QStringLiteral("09:05")},
        {"28 with seconds", {{44, QStringLiteral("12:30:45")}}, 28, QStringLiteral("12:30")},
        {"28 from four digits", {{44, QStringLiteral("0000")}}, 28, QString()},
        {"15 from frequency", {{18, QStringLiteral("14.074")}}, 15, QString(code20m)},
        {"17 band name from frequency", {{18, QStringLiteral("14.074")}}, 17,
         oBaender->Freq2BandName(14.074, eBandnameMitFrageZeichen)},
        {"15 unknown frequency", {{18, QStringLiteral("99999")}}, 15, QStringLiteral(" ")},
        {"68 zero", {{68, QStringLiteral("0")}}, 68, QString()},
        {"68 distance", {{68, QStringLiteral("523")}}, 68, QStringLiteral("   523")},
        {"22 single blank kept", {{22, QStringLiteral(" ")}}, 22, QStringLiteral(" ")},
        {"19 trimmed", {{19, QStringLiteral("  Hans ")}}, 19, QStringLiteral("Hans")},
        {"37 cut to five", {{37, QStringLiteral("12:31:59")}}, 37, QStringLiteral("12:31")},
        {"37 zero", {{37, QStringLiteral("00:00:00")}}, 37, QString()},
        {"14 mode code", {{16, QStringLiteral("CW")}}, 14, QString(oModi->GetModeCode(QStringLiteral("CW")))},
        {"14 without mode", {}, 14, QStringLiteral(" ")},
        {"50 county from 9", {{9, QStringLiteral("Kent")}}, 50, QStringLiteral("Kent")},
        {"23 without call", {}, 23, QString()},
        {"12 no entry", {{2, QStringLiteral("DL1ABC")}}, 12, QString()},
    };
    for (const Fall& f : faelle) {
        // A fresh record for each case, since an entry left from the case before could supply a
        // derived column.
        rec = leererQSO();
        for (const auto& e : f.eintraege)
            ASSERT_TRUE(LBEintragSchreiben(rec, std::uint8_t(e.first), e.second)) << f.name;
        EXPECT_EQ(glob(f.spalte), f.erwartet) << f.name;
    }
    rec = leererQSO();
    // Column 59 comes from the record number, not from the block, and is padded on the left to six
    // places, as the distance in column 68 is.
    rec.autore = 4711;
    EXPECT_EQ(glob(59), QStringLiteral("  4711"));
}

TEST_F(LbFeldTest, DateAndPictureOfThePrimaryReader)
{
    setze(1, QStringLiteral("01.02.2024"));
    setze(2, QStringLiteral("DL1ABC"));
    bool istDatum = false;
    std::int32_t datum = 0;
    // The primary reader gives the date twice: as text, and as a day number in `datum` that is
    // meant only when `istDatum` is true.
    EXPECT_EQ(GetQSOStrPrim(p.get(), nullptr, 1, &rec, eLbLog, nullptr, nullptr, QString(), istDatum, datum),
              QStringLiteral("01.02.2024"));
    EXPECT_TRUE(istDatum);
    EXPECT_EQ(datum, ToDates::DateStringToDate(QStringLiteral("01.02.2024"), QStringLiteral("dd.mm.yyyy")));
    // `istDatum` is still true from the read before, so the first pass also shows that the call
    // clears it. With this field name even columns 1 and 2, which have entries, read as empty.
    for (int col : {1, 2, 23, 58}) {
        EXPECT_TRUE(GetQSOStrPrim(p.get(), nullptr, col, &rec, eLbLog, nullptr, nullptr,
                                  QStringLiteral("__QSLManager__"), istDatum, datum)
                        .isEmpty());
        EXPECT_FALSE(istDatum);
    }
    // The record-by-column form reads without the column rules.
    ASSERT_TRUE(LBEintragSchreiben(rec, 44, QStringLiteral("0000")));
    // `GetQSOStrGlob` gives an empty text for the same stored "0000"; here midnight stays visible.
    EXPECT_EQ(GetQSOStrRec(p.get(), 44, &rec, eLbLog), QStringLiteral("00:00"));
}

TEST_F(LbFeldTest, OtherLayoutsReadEmptyAndAreNeverWritten)
{
    auto alt = projekt(5, QStringLiteral("ORVALIS"));
    // The record does hold a proper entry for column 2, so the empty read below is due to the
    // project's kind and not to an empty block.
    ASSERT_TRUE(LBEintragSchreiben(rec, 2, QStringLiteral("DL1ABC")));
    EXPECT_TRUE(GetQSOStrGlob(alt.get(), nullptr, 2, &rec, eLbLog).isEmpty());
    const TLogbuchQy vorher = rec;
    EXPECT_FALSE(SetQSOStrPrim(alt.get(), rec, 2, nullptr, eLbLog, QStringLiteral("K1A")));
    EXPECT_EQ(std::memcmp(&vorher, &rec, sizeof rec), 0);
}

TEST_F(LbFeldTest, DerivedColumnsComeFromTheCallDatabase)
{
    {
        // The inner scope ends both table objects before any column is read, so the values below
        // come from what `Add` stored.
        TdbCall cb(eCallCB, eTreiberSQLite, eDBFlushNein);
        cb.Clear();
        ASSERT_TRUE(cb.SetCall(QStringLiteral("DL1ABC")));
        ASSERT_TRUE(cb.SetDIG(QStringLiteral("1234")));
        ASSERT_TRUE(cb.SetM7(QStringLiteral("m7")));
        ASSERT_TRUE(cb.Add(eDBAddStd));
        TdbCall notiz(eCallCBNotiz, eTreiberSQLite, eDBFlushNein);
        notiz.Clear();
        ASSERT_TRUE(notiz.SetCall(QStringLiteral("DL1ABC")));
        ASSERT_TRUE(notiz.SetNotiz(QStringLiteral("kennt mich")));
        ASSERT_TRUE(notiz.Add(eDBAddStd));
    }
    // The entry is filed under "DL1ABC"; the look-up has to find it without the "/P".
    setze(2, QStringLiteral("DL1ABC/P"));
    EXPECT_EQ(glob(24), QStringLiteral("1234"));
    EXPECT_EQ(glob(79), QStringLiteral("m7"));
    EXPECT_EQ(glob(57), QStringLiteral("kennt mich"));
    // Column 58 shows "C" for a call that has an entry in the call database and is empty for one
    // that has none, as K1XYZ shows below.
    EXPECT_EQ(glob(58), QStringLiteral("C"));
    EXPECT_TRUE(glob(25).isEmpty());

    // A given call table is moved to the record's call.
    TdbCall cb(eCallCB, eTreiberSQLite, eDBFlushNein);
    EXPECT_EQ(GetQSOStrGlob(p.get(), nullptr, 24, &rec, eLbLog, &cb, nullptr), QStringLiteral("1234"));
    EXPECT_EQ(cb.Call(), QStringLiteral("DL1ABC"));

    // Writing a call-database column goes to the call database, not the block.
    const int vorher = used();
    setze(25, QStringLiteral("A-99"));
    EXPECT_EQ(used(), vorher);
    EXPECT_EQ(glob(25), QStringLiteral("A-99"));

    // A call without an entry there gives nothing and writes nothing.
    rec = leererQSO();
    setze(2, QStringLiteral("K1XYZ"));
    EXPECT_TRUE(glob(58).isEmpty());
    setze(24, QStringLiteral("9"));
    EXPECT_TRUE(glob(24).isEmpty());
}

TEST_F(LbFeldTest, QSLStatusOfTheFlags)
{
    // Works on a copy of the setup, which takes effect only with `setQSL`.
    ToSetupQSL q = *oSetups->getQSL();
    q.BestaetigtZeichen = QStringLiteral("JY");
    q.QSLversenden = {QLatin1Char('S'), QChar(), QChar(), QChar(), QChar()};
    q.QSLgesendet = {QChar(), QLatin1Char('G'), QChar(), QChar(), QChar()};
    oSetups->setQSL(q);
    setze(12, QStringLiteral("EY"));
    setze(13, QStringLiteral("xG"));
    // "EY" holds 'Y', one of the confirmation characters, and "xG" holds 'G', one of the sent
    // characters. Both answer 'J', not the letter found.
    EXPECT_EQ(QSLStatus(p.get(), nullptr, 12, &rec, eLbLog, QChar()), QLatin1Char('J'));
    EXPECT_EQ(QSLStatus(p.get(), nullptr, 13, &rec, eLbLog, QChar()), QLatin1Char('J'));
    // With a character given, the flags are searched for just that one: 'E' is in "EY" and comes
    // back, 'Q' is not and gives a null character.
    EXPECT_EQ(QSLStatus(p.get(), nullptr, 12, &rec, eLbLog, QLatin1Char('E')), QLatin1Char('E'));
    EXPECT_TRUE(QSLStatus(p.get(), nullptr, 12, &rec, eLbLog, QLatin1Char('Q')).isNull());
    setze(12, QStringLiteral("N"));
    setze(13, QStringLiteral("x"));
    EXPECT_TRUE(QSLStatus(p.get(), nullptr, 12, &rec, eLbLog, QChar()).isNull());
    EXPECT_TRUE(QSLStatus(p.get(), nullptr, 13, &rec, eLbLog, QChar()).isNull());
}

TEST_F(LbFeldTest, DamagedBlocksAreReadUpToTheLastSoundEntry)
{
    ASSERT_TRUE(LBEintragSchreiben(rec, 19, QStringLiteral("Hans")));
    ASSERT_TRUE(LBEintragSchreiben(rec, 20, QStringLiteral("Berlin")));
    // The second entry claims to run past the used length.
    rec.LB[6] = 40;
    EXPECT_EQ(glob(19), QStringLiteral("Hans"));
    EXPECT_TRUE(glob(20).isEmpty());
    EXPECT_EQ(LBGesundeLaenge(rec), 6);
    // A write keeps the sound entries and drops the unreadable tail.
    setze(29, QStringLiteral("ok"));
    // 6 sound bytes plus 4 for "ok". The old tail reached to 14, so `restNull` also shows that its
    // last bytes were cleared.
    EXPECT_EQ(used(), 10);
    EXPECT_EQ(glob(19), QStringLiteral("Hans"));
    EXPECT_EQ(glob(29), QStringLiteral("ok"));
    EXPECT_TRUE(restNull());

    // A zero length byte ends the entries; a used length past 8,000 is
    // taken as 8,000.
    rec = leererQSO();
    ASSERT_TRUE(LBEintragSchreiben(rec, 19, QStringLiteral("Hans")));
    // The used length claims 100, but the byte at offset 6 is zero. Without a stop there, a reader
    // stepping by the length byte would not move on.
    rec.LBLaenge = 100;
    EXPECT_EQ(LBGesundeLaenge(rec), 6);
    rec.LBLaenge = 9000;
    EXPECT_EQ(glob(19), QStringLiteral("Hans"));
    // A negative used length counts as an empty block, even though the entry's bytes are still
    // there.
    rec.LBLaenge = -5;
    EXPECT_TRUE(glob(19).isEmpty());
}

TEST_F(LbFeldTest, RandomBlocksNeverReachOutsideTheRecord)
{
    // Padding with a known pattern on both sides of the record: a write that leaves it on either
    // side changes a byte that the loops below compare.
    struct Gepolstert {
        std::uint8_t vor[64];
        TLogbuchQy rec;
        std::uint8_t nach[64];
    } g;
    // A fixed seed, so a failing round can be repeated.
    std::mt19937 zufall(4711);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int runde = 0; runde < 300; ++runde) {
        std::memset(g.vor, 0xA5, sizeof g.vor);
        std::memset(g.nach, 0x5A, sizeof g.nach);
        // Every third round uses bytes below 12, which form chains of short entries that a reader
        // can follow for a while. Full-range bytes mostly give long entries.
        for (int i = 0; i < kLBBlock; ++i)
            g.rec.LB[i] = std::uint8_t(runde % 3 == 0 ? byte(zufall) % 12 : byte(zufall));
        // From -100 to 9,099, so the used length is also tried below zero and past the block.
        g.rec.LBLaenge = std::int32_t(zufall() % 9200) - 100;
        g.rec.autore = runde;
        for (int t = 0; t < 40; ++t) {
            const int col = byte(zufall) % 90;
            (void)GetQSOStrGlob(p.get(), nullptr, col, &g.rec, eLbLog);
            // A third of the values are empty, so removals run on damaged blocks too; the others
            // go up to 254 characters, one more than an entry can hold.
            const int n = byte(zufall);
            SetQSOStrPrim(p.get(), g.rec, col, nullptr, eLbLog, QString(n % 3 == 0 ? 0 : n, QLatin1Char('z')));
        }
        for (std::uint8_t b : g.vor)
            ASSERT_EQ(b, 0xA5);
        for (std::uint8_t b : g.nach)
            ASSERT_EQ(b, 0x5A);
        // The record number is part of the record itself, so the padding would not show damage to
        // it.
        ASSERT_EQ(g.rec.autore, runde);
        ASSERT_GE(g.rec.LBLaenge, -100);
        // A write that is stored leaves a sound block ending in zeros.
        if (LBEintragSchreiben(g.rec, 250, QStringLiteral("marke"))) {
            ASSERT_EQ(LBGesundeLaenge(g.rec), g.rec.LBLaenge);
            for (int i = g.rec.LBLaenge; i < kLBBlock; ++i)
                ASSERT_EQ(g.rec.LB[i], 0);
            bool da = false;
            ASSERT_EQ(LBEintragLesen(g.rec, 250, da), QStringLiteral("marke"));
        } else {
            // Being refused is allowed only for lack of room: "marke" needs 5 + 2 = 7 bytes behind
            // the sound entries.
            ASSERT_GT(LBGesundeLaenge(g.rec) + 7, kLBBlock);
        }
    }
}

} // namespace
} // namespace melvok::logbooktest
