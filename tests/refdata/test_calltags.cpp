// The tagged entry block of the call records: layout of the entries,
// replace and remove, the 2,000-byte limit, damaged blocks, birthday keys.
#include "refdata/dbcallbaseproc.h"
#include "gepackt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace melvok;

namespace {

// The block's used bytes as a vector, for comparing layouts.
std::vector<unsigned char> callTagBytes(const CallDat& r)
{
    const int n = std::max(0, std::min<int>(wert(r.CDLaenge), kCallDatenGroesse));
    return std::vector<unsigned char>(r.cDaten, r.cDaten + n);
}

bool callTagRestNull(const CallDat& r)
{
    for (int i = r.CDLaenge; i < kCallDatenGroesse; ++i)
        if (r.cDaten[i] != 0)
            return false;
    return true;
}

// A record whose block uses exactly `used` bytes, in entries of tags 100 up.
CallDat callTagGefuellt(int used)
{
    CallDat r{};
    std::uint8_t tag = 100;
    while (r.CDLaenge < used) {
        const int rest = used - r.CDLaenge;
        const int n = rest >= 255 + 2 ? 253 : rest - 2; // leave no remainder below 2
        EXPECT_TRUE(SetCallDatFeld(tag++, QString(n, QLatin1Char('x')), r));
    }
    EXPECT_EQ(wert(r.CDLaenge), used);
    return r;
}

} // namespace

TEST(CallTags, EntryLayoutReplaceAndRemove)
{
    CallDat r{};
    for (std::uint8_t t = 1; t <= 29; ++t)
        EXPECT_EQ(GetCallDatFeld(t, r), "") << "tag " << int(t);

    ASSERT_TRUE(SetCallDatFeld(5, QStringLiteral("Alexandros"), r));
    EXPECT_EQ(wert(r.CDLaenge), 12);
    const std::vector<unsigned char> erwartet = {12, 5, 'A', 'l', 'e', 'x', 'a', 'n', 'd', 'r', 'o', 's'};
    EXPECT_EQ(callTagBytes(r), erwartet);

    ASSERT_TRUE(SetCallDatFeld(7, QStringLiteral("P56"), r));
    ASSERT_TRUE(SetCallDatFeld(26, QStringLiteral("  M\u00fcnchen  "), r));
    EXPECT_EQ(GetCallDatFeld(26, r), QStringLiteral("M\u00fcnchen")) << "stored trimmed, in Windows-1252";
    EXPECT_EQ(static_cast<unsigned char>(r.cDaten[12 + 5 + 2 + 1]), 0xFC);

    // Writing nothing for a tag without an entry changes nothing.
    const auto vorher = callTagBytes(r);
    ASSERT_TRUE(SetCallDatFeld(9, QString(), r));
    EXPECT_EQ(callTagBytes(r), vorher);

    // A longer value replaces the entry in place; the others keep their order.
    ASSERT_TRUE(SetCallDatFeld(7, QStringLiteral("A01;B"), r));
    EXPECT_EQ(GetCallDatFeld(7, r), "A01,B") << "';' is stored as ','";
    EXPECT_EQ(r.cDaten[12 + 1], 7) << "the DOK entry stays second";
    EXPECT_EQ(r.cDaten[12 + 7 + 1], 26);
    EXPECT_EQ(wert(r.CDLaenge), 12 + 7 + 9);

    // Removing an entry moves the later ones up and zeroes what is left.
    ASSERT_TRUE(SetCallDatFeld(5, QString(), r));
    EXPECT_EQ(wert(r.CDLaenge), 7 + 9);
    EXPECT_EQ(r.cDaten[1], 7);
    EXPECT_EQ(GetCallDatFeld(5, r), "");
    EXPECT_EQ(GetCallDatFeld(26, r), QStringLiteral("M\u00fcnchen"));
    EXPECT_TRUE(callTagRestNull(r));

    // 300 characters are cut to 253, the longest entry (length byte 255).
    ASSERT_TRUE(SetCallDatFeld(12, QString(300, QLatin1Char('w')), r));
    EXPECT_EQ(GetCallDatFeld(12, r), QString(253, QLatin1Char('w')));
    EXPECT_EQ(static_cast<unsigned char>(r.cDaten[16]), 255);
}

TEST(CallTags, TheBlockLimitRefusesAndReports)
{
    struct Fall {
        int belegt;
        int zeichen;
        bool passt;
    };
    // 1,995 used: 4 more characters need 6 bytes (2,001), 3 need 5 (2,000).
    const Fall faelle[] = {{1995, 4, false}, {1995, 3, true}, {1998, 1, false}, {1997, 1, true}, {2000, 1, false}};
    for (const Fall& f : faelle) {
        CallDat r = callTagGefuellt(f.belegt);
        const CallDat vorher = r;
        EXPECT_EQ(SetCallDatFeld(5, QString(f.zeichen, QLatin1Char('N')), r), f.passt)
            << f.belegt << " + " << f.zeichen;
        if (f.passt) {
            EXPECT_EQ(wert(r.CDLaenge), f.belegt + f.zeichen + 2);
            EXPECT_EQ(GetCallDatFeld(5, r), QString(f.zeichen, QLatin1Char('N')));
        } else {
            EXPECT_EQ(std::memcmp(&r, &vorher, sizeof r), 0) << "a refused write leaves the record as it was";
        }
    }

    // Replacing a value by a longer one in a full block: refused, nothing
    // shifted past the block's end.
    CallDat voll = callTagGefuellt(1990);
    ASSERT_TRUE(SetCallDatFeld(5, QStringLiteral("Ann"), voll));
    ASSERT_EQ(wert(voll.CDLaenge), 1995);
    const CallDat vorher = voll;
    EXPECT_FALSE(SetCallDatFeld(5, QStringLiteral("Annemarie"), voll));
    EXPECT_EQ(std::memcmp(&voll, &vorher, sizeof voll), 0);
    EXPECT_TRUE(SetCallDatFeld(5, QStringLiteral("Annelies"), voll)) << "five more bytes still fit";
    EXPECT_EQ(wert(voll.CDLaenge), 2000);
    EXPECT_EQ(GetCallDatFeld(5, voll), "Annelies");
    EXPECT_EQ(GetCallDatFeld(100, voll), QString(253, QLatin1Char('x'))) << "the entries before are intact";
    EXPECT_TRUE(SetCallDatFeld(5, QStringLiteral("Al"), voll)) << "a shorter value always fits";
    EXPECT_EQ(wert(voll.CDLaenge), 1994);
}

TEST(CallTags, DamagedBlocksReadAsFarAsSound)
{
    CallDat r{};
    ASSERT_TRUE(SetCallDatFeld(5, QStringLiteral("Name"), r));
    ASSERT_TRUE(SetCallDatFeld(7, QStringLiteral("B01"), r));
    const int gesund = r.CDLaenge; // 6 + 5

    // A used length beyond the block.
    r.CDLaenge = 5000;
    EXPECT_EQ(GetCallDatFeld(7, r), "B01");
    EXPECT_EQ(GetCallDatFeld(26, r), "");
    EXPECT_EQ(TagBlockGesundeLaenge(r.cDaten, kCallDatenGroesse, r.CDLaenge), gesund);
    // A negative one reads as an empty block.
    r.CDLaenge = -3;
    EXPECT_EQ(GetCallDatFeld(5, r), "");

    // An entry whose length byte runs past the used length is not read;
    // the entries before it are.
    r.CDLaenge = gesund + 4;
    r.cDaten[gesund] = char(200);
    r.cDaten[gesund + 1] = 26;
    EXPECT_EQ(GetCallDatFeld(26, r), "");
    EXPECT_EQ(GetCallDatFeld(5, r), "Name");

    // The last bytes of a full block: a length byte at position 2,000 with
    // its entry beyond the block is never followed.
    CallDat rand = callTagGefuellt(1998);
    rand.CDLaenge = 2000;
    rand.cDaten[1998] = char(255);
    rand.cDaten[1999] = 42;
    EXPECT_EQ(GetCallDatFeld(42, rand), "");

    // Length bytes 0 and 1 stop the walk.
    for (char l : {char(0), char(1)}) {
        CallDat k{};
        k.CDLaenge = 10;
        k.cDaten[0] = l;
        k.cDaten[1] = 5;
        EXPECT_EQ(GetCallDatFeld(5, k), "");
        EXPECT_EQ(TagBlockGesundeLaenge(k.cDaten, kCallDatenGroesse, k.CDLaenge), 0);
    }

    // A write keeps the sound entries and drops the unreadable tail.
    ASSERT_TRUE(SetCallDatFeld(26, QStringLiteral("Berlin"), r));
    EXPECT_EQ(wert(r.CDLaenge), gesund + 8);
    EXPECT_EQ(GetCallDatFeld(5, r), "Name");
    EXPECT_EQ(GetCallDatFeld(7, r), "B01");
    EXPECT_EQ(GetCallDatFeld(26, r), "Berlin");
    EXPECT_TRUE(callTagRestNull(r));
}

TEST(CallTags, CallbookUsesItsOwnBlock)
{
    TCallbuch b{};
    ASSERT_TRUE(SetCallbuchFeld(4, QStringLiteral("Eva"), b));
    EXPECT_EQ(wert(b.CBLaenge), 5);
    EXPECT_EQ(GetCallbuchFeld(4, b), "Eva");
    EXPECT_EQ(b.cbDaten[1], 4);
}

TEST(CallTags, BirthdayKeys)
{
    struct Fall {
        const char* geb;
        const char* sqlite;
        const char* isam;
    };
    const Fall faelle[] = {
        {"24.12.1960", "2412", "2412"}, {"4.12.", "0412", "0412"}, {"24.1.", "2401", "2401"},
        {"01.01.1600", "", "    "},      {"2000", "", "    "},      {"", "", "    "},
        {"07.03.1971", "0703", "0703"}, {" 24.12.", "2412", "2412"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(CallGebDatumKey(QString::fromUtf8(f.geb), false), QString::fromUtf8(f.sqlite)) << f.geb;
        EXPECT_EQ(CallGebDatumKey(QString::fromUtf8(f.geb), true), QString::fromUtf8(f.isam)) << f.geb;
    }
}
