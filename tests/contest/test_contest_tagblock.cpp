// The tagged entry block of the variable QSO and the locator mending.
#include "contest/tables/dbcontestbase.h"
#include "gepackt.h"
#include "contest/tables/dbcontestdat.h"

#include <gtest/gtest.h>

#include <cstring>

namespace melvok {
namespace {

// A block with `used` bytes taken by entries of tag 40 (never a field tag).
TContLogVar tagBlockGefuellt(int used)
{
    TContLogVar r{};
    int pos = 0;
    while (used - pos > 0) {
        int L = used - pos > 255 ? 200 : used - pos;
        if (used - pos - L == 1) // never leave a single byte for the last entry
            L -= 2;
        r.clDaten[pos] = std::uint8_t(L);
        r.clDaten[pos + 1] = 40;
        std::memset(r.clDaten + pos + 2, 'x', size_t(L - 2));
        pos += L;
    }
    r.CLLaenge = used;
    return r;
}

TEST(ContestTagBlock, EmptyBlockReadsEmptyAndFirstWriteLaysOutTheEntry)
{
    TContLogVar r{};
    for (int t = 1; t <= kContLogTagMax; ++t)
        EXPECT_TRUE(ToDatContest::GetContLogVarFeld(std::uint8_t(t), r, true).isEmpty()) << t;
    ASSERT_TRUE(ToDatContest::SetContLogVarFeld(tagCALL, QStringLiteral("Q1ABC"), r, true));
    EXPECT_EQ(wert(r.CLLaenge), 7);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(r.clDaten), 7), QByteArray("\x07\x02Q1ABC"));
    EXPECT_EQ(r.clDaten[7], 0);
    EXPECT_EQ(ToDatContest::GetContLogVarFeld(tagCALL, r, true), QStringLiteral("Q1ABC"));
}

TEST(ContestTagBlock, ReplaceRemoveAndEmptyWritesKeepTheOtherEntriesInOrder)
{
    TContLogVar r{};
    ASSERT_TRUE(ToDatContest::SetContLogVarFeld(tagCALL, QStringLiteral("Q1ABC"), r, true));
    ASSERT_TRUE(ToDatContest::SetContLogVarFeld(tagLOC, QStringLiteral("JO40OA"), r, true));
    ASSERT_TRUE(ToDatContest::SetContLogVarFeld(tagMode, QStringLiteral("CW"), r, true));
    const TContLogVar vorher = r;

    // An empty value for a tag without an entry changes nothing.
    EXPECT_TRUE(ToDatContest::SetContLogVarFeld(tagDOK, QString(), r, true));
    EXPECT_EQ(std::memcmp(&r, &vorher, sizeof r), 0);

    // A longer value replaces the entry in place.
    ASSERT_TRUE(ToDatContest::SetContLogVarFeld(tagCALL, QStringLiteral("Q1ABCDE/P"), r, true));
    EXPECT_EQ(wert(r.CLLaenge), vorher.CLLaenge + 4);
    EXPECT_EQ(r.clDaten[1], tagCALL);
    EXPECT_EQ(r.clDaten[11 + 1], tagLOC);
    EXPECT_EQ(ToDatContest::GetContLogVarFeld(tagMode, r, true), QStringLiteral("CW"));

    // Removing an entry moves the later ones up and zeroes the tail.
    ASSERT_TRUE(ToDatContest::SetContLogVarFeld(tagCALL, QString(), r, true));
    EXPECT_EQ(wert(r.CLLaenge), 8 + 4);
    EXPECT_EQ(r.clDaten[1], tagLOC);
    EXPECT_EQ(ToDatContest::GetContLogVarFeld(tagLOC, r, true), QStringLiteral("JO40OA"));
    EXPECT_EQ(ToDatContest::GetContLogVarFeld(tagMode, r, true), QStringLiteral("CW"));
    for (int i = r.CLLaenge; i < kContLogVarBlock; ++i)
        ASSERT_EQ(r.clDaten[i], 0) << i;
}

TEST(ContestTagBlock, ValuesAreCleanedTrimmedAndCut)
{
    struct Fall { QString wert; bool trim; QString gelesenTrim; QString gelesenRoh; };
    const Fall faelle[] = {
        {QStringLiteral("a;b"), true, QStringLiteral("a,b"), QStringLiteral("a,b")},
        {QStringLiteral(" 599 001 "), false, QStringLiteral("599 001"), QStringLiteral(" 599 001 ")},
        {QStringLiteral(" Hans "), true, QStringLiteral("Hans"), QStringLiteral("Hans")},
        {QString(300, QLatin1Char('k')), true, QString(253, QLatin1Char('k')), QString(253, QLatin1Char('k'))},
        {QStringLiteral("M\u00fcller"), true, QStringLiteral("M\u00fcller"), QStringLiteral("M\u00fcller")},
    };
    for (const auto& f : faelle) {
        TContLogVar r{};
        ASSERT_TRUE(ToDatContest::SetContLogVarFeld(tagName, f.wert, r, f.trim)) << f.wert.toStdString();
        EXPECT_EQ(ToDatContest::GetContLogVarFeld(tagName, r, true), f.gelesenTrim);
        EXPECT_EQ(ToDatContest::GetContLogVarFeld(tagName, r, false), f.gelesenRoh);
        EXPECT_LE(wert(r.CLLaenge), 255);
    }
}

TEST(ContestTagBlock, BlockLimitsAreReportedAndLeaveTheRecordUnchanged)
{
    // 1,997 bytes used: a one-character value fits exactly and reads back.
    TContLogVar r = tagBlockGefuellt(1997);
    ASSERT_TRUE(ToDatContest::SetContLogVarFeld(tagBandcode, QStringLiteral("e"), r, true));
    EXPECT_EQ(wert(r.CLLaenge), 2000);
    EXPECT_EQ(ToDatContest::GetContLogVarFeld(tagBandcode, r, true), QStringLiteral("e"));

    // 1,998 bytes used: it does not fit; the caller learns it.
    TContLogVar voll = tagBlockGefuellt(1998);
    const TContLogVar vorher = voll;
    EXPECT_FALSE(ToDatContest::SetContLogVarFeld(tagBandcode, QStringLiteral("e"), voll, true));
    EXPECT_EQ(std::memcmp(&voll, &vorher, sizeof voll), 0);

    // Growing an entry past the block is refused just the same.
    TContLogVar g = tagBlockGefuellt(1990);
    ASSERT_TRUE(ToDatContest::SetContLogVarFeld(tagCALL, QStringLiteral("Q1A"), g, true));
    const TContLogVar g0 = g;
    EXPECT_FALSE(ToDatContest::SetContLogVarFeld(tagCALL, QStringLiteral("Q1ABCDEFGH"), g, true));
    EXPECT_EQ(std::memcmp(&g, &g0, sizeof g), 0);
    EXPECT_TRUE(ToDatContest::SetContLogVarFeld(tagCALL, QStringLiteral("Q1AB"), g, true));
    EXPECT_EQ(ToDatContest::GetContLogVarFeld(tagCALL, g, true), QStringLiteral("Q1AB"));
}

TEST(ContestTagBlock, DamagedBlockReadsEmptyAndRefusesWrites)
{
    TContLogVar r{};
    ASSERT_TRUE(ToDatContest::SetContLogVarFeld(tagCALL, QStringLiteral("Q1ABC"), r, true));
    ASSERT_TRUE(ToDatContest::SetContLogVarFeld(tagLOC, QStringLiteral("JO40OA"), r, true));
    r.clDaten[7] = 0; // the second entry's length byte
    EXPECT_EQ(ToDatContest::GetContLogVarFeld(tagCALL, r, true), QStringLiteral("Q1ABC"));
    EXPECT_TRUE(ToDatContest::GetContLogVarFeld(tagLOC, r, true).isEmpty());
    const TContLogVar vorher = r;
    EXPECT_FALSE(ToDatContest::SetContLogVarFeld(tagMode, QStringLiteral("CW"), r, true));
    EXPECT_EQ(std::memcmp(&r, &vorher, sizeof r), 0);

    TContLogVar lang{};
    lang.CLLaenge = 5000; // beyond the block: only the block is walked
    EXPECT_TRUE(ToDatContest::GetContLogVarFeld(tagCALL, lang, true).isEmpty());
}

TEST(ContestTagBlock, LocatorMending)
{
    const std::pair<QString, QString> faelle[] = {
        {QStringLiteral("J040OA"), QStringLiteral("JO40OA")}, {QStringLiteral("JOO0AA"), QStringLiteral("JO00AA")},
        {QStringLiteral("jo40oa"), QStringLiteral("jo40oa")}, {QStringLiteral("0O4O00"), QStringLiteral("OO40OO")},
        {QStringLiteral("J0"), QStringLiteral("JO")},         {QString(), QString()},
    };
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(TdbContestBase::mendeLocator(ein), aus) << ein.toStdString();
}

} // namespace
} // namespace melvok
