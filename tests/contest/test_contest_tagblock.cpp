// The tagged entry block of the variable QSO and the locator mending.
#include "contest/tables/dbcontestbase.h"
#include "gepackt.h"
#include "contest/tables/dbcontestdat.h"

#include <gtest/gtest.h>

#include "core/text/cp1252.h"

#include <algorithm>
#include <cstring>
#include <vector>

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

// A block laid out entry by entry: each entry's bytes are its length byte,
// its tag and its value, taken as they are (damaged lengths included).
struct RohEintrag {
    int L;
    int tag;
    QByteArray wert;
};

TContLogVar tagBlock(const std::vector<RohEintrag>& eintraege, int laenge = -1)
{
    TContLogVar r{};
    int pos = 0;
    for (const auto& e : eintraege) {
        r.clDaten[pos] = std::uint8_t(e.L);
        r.clDaten[pos + 1] = std::uint8_t(e.tag);
        std::memcpy(r.clDaten + pos + 2, e.wert.constData(), size_t(e.wert.size()));
        pos += 2 + int(e.wert.size());
    }
    r.CLLaenge = laenge >= 0 ? laenge : pos;
    return r;
}

RohEintrag eintrag(int tag, const QByteArray& wert) { return {int(wert.size()) + 2, tag, wert}; }

// The plain reading: walk from the start to the first entry with the tag;
// nothing past a damaged entry (length below 2 or past the used length).
struct PlainFund {
    int pos = -1;
    int len = 0;
    bool heil = true;
};

PlainFund plainSuche(const TContLogVar& r, std::uint8_t tag)
{
    const int used = std::clamp(int(wert(r.CLLaenge)), 0, kContLogVarBlock);
    for (int p = 0; p < used;) {
        const int L = r.clDaten[p];
        if (L < 2 || p + L > used)
            return {-1, 0, false};
        if (r.clDaten[p + 1] == tag)
            return {p, L, true};
        p += L;
    }
    return {};
}

QString plainText(const TContLogVar& r, std::uint8_t tag, bool trim)
{
    const PlainFund f = plainSuche(r, tag);
    if (f.pos < 0)
        return QString();
    const QString v = fromCp1252(reinterpret_cast<const char*>(r.clDaten) + f.pos + 2, f.len - 2);
    if (!trim)
        return v;
    qsizetype a = 0, e = v.size();
    while (a < e && v[a] == QLatin1Char(' '))
        ++a;
    while (e > a && v[e - 1] == QLatin1Char(' '))
        --e;
    return v.mid(a, e - a);
}

// Every reading of the block against the plain reading: the text (null
// or not), the in-place text and whether a write is refused.
void pruefeWiePlain(const TContLogVar& r, const char* name)
{
    std::vector<int> tags{0, 40, 200, 255};
    for (int t = 1; t <= kContLogTagMax; ++t)
        tags.push_back(t);
    for (const int t : tags) {
        const auto tag = std::uint8_t(t);
        for (const bool trim : {false, true}) {
            SCOPED_TRACE(testing::Message() << name << " tag " << t << " trim " << trim);
            const QString soll = plainText(r, tag, trim);
            for (int mal = 0; mal < 2; ++mal) { // the second read may be answered from what the first built
                const QString ist = ToDatContest::GetContLogVarFeld(tag, r, trim);
                EXPECT_EQ(ist, soll);
                EXPECT_EQ(ist.isNull(), soll.isNull());
            }
            char16_t puffer[kContLogVarWertMax + 2];
            const QStringView sicht = ToDatContest::GetContLogVarFeld(tag, r, trim, puffer);
            EXPECT_EQ(sicht, QStringView(soll));
            EXPECT_EQ(sicht.isNull(), soll.isNull());
        }
        TContLogVar w = r;
        EXPECT_EQ(ToDatContest::SetContLogVarFeld(tag, QString(), w, true), plainSuche(r, tag).heil)
            << name << " tag " << t;
    }
}

TEST(ContestTagBlock, ReadsMatchThePlainWalkOverATableOfBlocks)
{
    TContLogVar voll = tagBlockGefuellt(1990); // ends with an entry that fills the block
    voll.clDaten[1990] = 10;
    voll.clDaten[1991] = tagName;
    std::memcpy(voll.clDaten + 1992, " M\xfcller ", 8);
    voll.CLLaenge = 2000;
    TContLogVar zuLang = voll;
    zuLang.CLLaenge = 5000;
    TContLogVar negativ = voll;
    negativ.CLLaenge = -3;

    const std::pair<const char*, TContLogVar> bloecke[] = {
        {"empty", TContLogVar{}},
        {"some entries", tagBlock({eintrag(tagCALL, "Q1ABC"), eintrag(tagLOC, "JO40OA"), eintrag(tagRSTr, " 599 ")})},
        {"damaged length 1", tagBlock({eintrag(tagCALL, "Q1ABC"), {1, tagLOC, "JO40OA"}, eintrag(tagName, "Hans")})},
        {"damaged length 0", tagBlock({eintrag(tagCALL, "Q1ABC"), {0, tagLOC, ""}})},
        {"last entry past the used length", tagBlock({eintrag(tagCALL, "Q1ABC"), {9, tagLOC, "JO40OA"}})},
        {"one byte left over", tagBlock({eintrag(tagCALL, "Q1ABC"), {3, tagLOC, ""}}, 8)},
        {"same tag twice", tagBlock({eintrag(tagCALL, "Q1ABC"), eintrag(tagName, "Anna"), eintrag(tagCALL, "Q2X")})},
        {"empty and blank values",
         tagBlock({eintrag(tagName, ""), eintrag(tagQTH, "   "), eintrag(tagDOK, " A 1 "), eintrag(0, "null")})},
        {"high bytes", tagBlock({eintrag(tagName, "\x80 \x81\x9f\xa0\xff"), eintrag(tagQTH, " \xe4 ")})},
        {"entry at the end of a full block", voll},
        {"used length beyond the block", zuLang},
        {"negative used length", negativ},
    };
    for (const auto& [name, r] : bloecke)
        pruefeWiePlain(r, name);
}

TEST(ContestTagBlock, ReadsOfEveryLengthMatchThePlainWalk)
{
    // Plain ASCII is converted several bytes at a time: every value length
    // up to past two such steps, with a high byte or a blank at each place
    // (first, middle, last and every other) and an entry right at the end
    // of the block, whose bytes must be the last ones read.
    const QByteArray stoerer[] = {QByteArray("\x80"), QByteArray("\xff"), QByteArray("\x81"), QByteArray(" ")};
    for (int n = 0; n <= 21; ++n) {
        for (int stelle = -1; stelle < n; ++stelle) {
            for (const QByteArray& s : stoerer) {
                QByteArray w(n, 'A');
                for (int i = 0; i < n; ++i)
                    w[i] = char('0' + i % 10);
                if (stelle >= 0)
                    w[stelle] = s[0];
                const std::string name = "length " + std::to_string(n) + " at " + std::to_string(stelle);
                pruefeWiePlain(tagBlock({eintrag(tagCALL, "Q1ABC"), eintrag(tagName, w)}), name.c_str());
                TContLogVar amEnde = tagBlockGefuellt(kContLogVarBlock - n - 2);
                amEnde.clDaten[kContLogVarBlock - n - 2] = std::uint8_t(n + 2);
                amEnde.clDaten[kContLogVarBlock - n - 1] = tagName;
                std::memcpy(amEnde.clDaten + kContLogVarBlock - n, w.constData(), size_t(n));
                amEnde.CLLaenge = kContLogVarBlock;
                pruefeWiePlain(amEnde, (name + " at the end of the block").c_str());
            }
        }
    }
}

TEST(ContestTagBlock, RepeatedReadsFollowEveryChangeOfTheBytes)
{
    // Each step changes the record by some means; every read after it must
    // give the text of the bytes as they are then.
    TContLogVar r = tagBlock({eintrag(tagCALL, "Q1ABC"), eintrag(tagName, " Hans ")});
    TContLogVar andere = tagBlock({eintrag(tagCALL, "Q1ABD"), eintrag(tagName, " Hans ")});
    pruefeWiePlain(r, "start");
    pruefeWiePlain(andere, "another record, one byte apart");
    pruefeWiePlain(r, "the first record again");

    r.clDaten[6] = 'X'; // in place, value of the same length
    pruefeWiePlain(r, "byte changed in place");
    std::memcpy(&r, &andere, sizeof r); // a whole record copied over it
    pruefeWiePlain(r, "record copied over");
    ASSERT_TRUE(ToDatContest::SetContLogVarFeld(tagName, QStringLiteral("Hans"), r, false));
    pruefeWiePlain(r, "same name without blanks");
    ASSERT_TRUE(ToDatContest::SetContLogVarFeld(tagName, QStringLiteral("Hanz"), r, false));
    pruefeWiePlain(r, "same length, other name");
    ASSERT_TRUE(ToDatContest::SetContLogVarFeld(tagName, QString(), r, false));
    pruefeWiePlain(r, "name removed");
    ASSERT_TRUE(ToDatContest::SetContLogVarFeld(tagName, QStringLiteral("Hanz"), r, false));
    r.clDaten[0] = 1; // damaged ahead of the name
    pruefeWiePlain(r, "damaged before the entry");
    r.clDaten[0] = 7;
    r.CLLaenge = 7; // the name past the used length
    pruefeWiePlain(r, "entry cut off by the used length");
}

TEST(ContestTagBlock, WritesLayOutTheExpectedBytes)
{
    // Replacing with a value of the same length, a longer and a shorter one,
    // and the character conversion of every kind of character.
    const TContLogVar start =
        tagBlock({eintrag(tagCALL, "Q1ABC"), eintrag(tagName, "Hans"), eintrag(tagQTH, "Berlin")});
    struct Fall {
        std::uint8_t tag;
        QString wert;
        TContLogVar soll;
    };
    const Fall faelle[] = {
        {tagName, QStringLiteral("Hanz"),
         tagBlock({eintrag(tagCALL, "Q1ABC"), eintrag(tagName, "Hanz"), eintrag(tagQTH, "Berlin")})},
        {tagName, QStringLiteral("Hans"), start},
        {tagName, QStringLiteral("a;b\u20ac\u00fc\u0141"),
         tagBlock({eintrag(tagCALL, "Q1ABC"), eintrag(tagName, "a,b\x80\xfc?"), eintrag(tagQTH, "Berlin")})},
        {tagName, QStringLiteral("Jo"),
         tagBlock({eintrag(tagCALL, "Q1ABC"), eintrag(tagName, "Jo"), eintrag(tagQTH, "Berlin")})},
        {tagQTH, QStringLiteral("Bonn"),
         tagBlock({eintrag(tagCALL, "Q1ABC"), eintrag(tagName, "Hans"), eintrag(tagQTH, "Bonn")})},
        {tagCALL, QString(), tagBlock({eintrag(tagName, "Hans"), eintrag(tagQTH, "Berlin")})},
        {tagDOK, QStringLiteral("A01"),
         tagBlock({eintrag(tagCALL, "Q1ABC"), eintrag(tagName, "Hans"), eintrag(tagQTH, "Berlin"),
                   eintrag(tagDOK, "A01")})},
    };
    for (const auto& f : faelle) {
        TContLogVar r = start;
        ASSERT_TRUE(ToDatContest::SetContLogVarFeld(f.tag, f.wert, r, true)) << f.wert.toStdString();
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&r), sizeof r),
                  QByteArray(reinterpret_cast<const char*>(&f.soll), sizeof f.soll))
            << f.wert.toStdString();
    }
}

// The plain write: the value as the block keeps it, then the block laid
// anew from the bytes before the entry, the new entry and the bytes after
// it, every byte after that zero. An empty value where there is no entry
// only settles the used length; a damaged block or one too full is left
// as it is.
bool plainSchreib(TContLogVar& r, std::uint8_t tag, const QString& wertText, bool trim)
{
    QString v = wertText;
    if (trim) {
        qsizetype a = 0, e = v.size();
        while (a < e && v[a] == QLatin1Char(' '))
            ++a;
        while (e > a && v[e - 1] == QLatin1Char(' '))
            --e;
        v = v.mid(a, e - a);
    }
    v = v.left(kContLogVarWertMax);
    QByteArray bytes;
    for (const QChar c : v)
        bytes.append(c == QLatin1Char(';') ? ',' : cp1252FromChar(c));
    const int used = std::clamp(int(wert(r.CLLaenge)), 0, kContLogVarBlock);
    const PlainFund f = plainSuche(r, tag);
    if (!f.heil)
        return false;
    if (f.pos < 0 && bytes.isEmpty()) {
        r.CLLaenge = used;
        return true;
    }
    const char* d = reinterpret_cast<const char*>(r.clDaten);
    QByteArray block = f.pos < 0 ? QByteArray(d, used) : QByteArray(d, f.pos);
    if (!bytes.isEmpty())
        block += char(bytes.size() + 2) + QByteArray(1, char(tag)) + bytes;
    if (f.pos >= 0)
        block += QByteArray(d + f.pos + f.len, used - f.pos - f.len);
    if (block.size() > kContLogVarBlock)
        return false;
    std::memset(r.clDaten, 0, sizeof r.clDaten);
    std::memcpy(r.clDaten, block.constData(), size_t(block.size()));
    r.CLLaenge = std::int32_t(block.size());
    return true;
}

TEST(ContestTagBlock, WritesMatchThePlainWriteOverATableOfBlocks)
{
    const TContLogVar einige =
        tagBlock({eintrag(tagCALL, "Q1ABC"), eintrag(tagName, "Hans"), eintrag(tagQTH, "Berlin")});
    // The same entries in a buffer filled from elsewhere: bytes of an earlier,
    // longer row behind them, right after the used length and at the very end.
    TContLogVar schmutzig = einige;
    std::memset(schmutzig.clDaten + wert(einige.CLLaenge), 'z', 40);
    TContLogVar schmutzEnde = einige;
    schmutzEnde.clDaten[kContLogVarBlock - 1] = 1;
    TContLogVar voll = tagBlockGefuellt(1990); // a full block with a name at its end
    voll.clDaten[1990] = 10;
    voll.clDaten[1991] = tagName;
    std::memcpy(voll.clDaten + 1992, " M\xfcller ", 8);
    voll.CLLaenge = 2000;
    TContLogVar fastVoll = tagBlockGefuellt(1990);
    TContLogVar zuLang = schmutzig;
    zuLang.CLLaenge = 5000;
    TContLogVar negativ = schmutzig;
    negativ.CLLaenge = -3;
    // A damaged entry after the name: the name is found and may be written.
    TContLogVar schadenDahinter =
        tagBlock({eintrag(tagCALL, "Q1ABC"), eintrag(tagName, "Hans"), {1, tagQTH, "Berlin"}});
    schadenDahinter.clDaten[60] = 9;

    const std::pair<const char*, TContLogVar> bloecke[] = {
        {"empty", TContLogVar{}},
        {"some entries", einige},
        {"dirty tail", schmutzig},
        {"dirty last byte", schmutzEnde},
        {"full block", voll},
        {"nearly full block", fastVoll},
        {"used length beyond the block", zuLang},
        {"negative used length over dirty bytes", negativ},
        {"damaged before the name", tagBlock({eintrag(tagCALL, "Q1ABC"), {0, tagName, ""}})},
        {"damaged after the name", schadenDahinter},
        {"same tag twice", tagBlock({eintrag(tagName, "Anna"), eintrag(tagCALL, "Q2X"), eintrag(tagName, "Hans")})},
    };
    const QString werte[] = {
        QString(), QStringLiteral("   "), QStringLiteral("Hans"), QStringLiteral(" Hans "), QStringLiteral("Hanz"),
        QStringLiteral("Jo"), QStringLiteral("Hans-Joachim"), QStringLiteral("a;b\u20ac\u00fc\u0141"),
        QStringLiteral(" M\u00fcller "), QStringLiteral("Q1ABC"), QString(300, QLatin1Char('k')),
    };
    for (const auto& [name, start] : bloecke) {
        for (const int t : {int(tagName), int(tagCALL), int(tagQTH), int(tagDOK), 40}) {
            const auto tag = std::uint8_t(t);
            for (const auto& w : werte) {
                for (const bool trim : {false, true}) {
                    SCOPED_TRACE(testing::Message() << name << " tag " << int(tag) << " value '" << w.toStdString()
                                                    << "' trim " << trim);
                    TContLogVar soll = start;
                    const bool sollOk = plainSchreib(soll, tag, w, trim);
                    TContLogVar ist = start;
                    EXPECT_EQ(ToDatContest::SetContLogVarFeld(tag, w, ist, trim), sollOk);
                    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&ist), sizeof ist),
                              QByteArray(reinterpret_cast<const char*>(&soll), sizeof soll));
                    // A second write of the same value finds the entry just
                    // written and changes nothing more (an empty value may
                    // remove a further entry of the tag instead).
                    const bool leer = w.isEmpty() || (trim && w.count(QLatin1Char(' ')) == w.size());
                    if (sollOk && !leer) {
                        const TContLogVar einmal = ist;
                        EXPECT_TRUE(ToDatContest::SetContLogVarFeld(tag, w, ist, trim));
                        EXPECT_EQ(std::memcmp(&ist, &einmal, sizeof ist), 0);
                    }
                }
            }
        }
    }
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
