/*
 * Checks the table of one-letter mode codes: how typed words become codes, how codes become
 * display, Cabrillo and award values, and how reports and frequencies relate to a mode. Most tests
 * change the table through its setters or added names and then ask GetModeCode again, so the order
 * of statements within a test matters. Many run a local list of cases and print the input on a
 * mismatch. Calls written with ToModi:: are static and need no table, while the frequency test
 * uses the global oModi.
 */
#include "refdata/baender.h"
#include "refdata/modi.h"

#include "refdata_fixture.h"

#include <gtest/gtest.h>

namespace melvok {
namespace {

class ModiTest : public RefdataGlobalsTest {
protected:
    // GoogleTest builds the fixture anew for each test, so texts and names set on this object do
    // not carry over into the next one.
    ToModi m;
};

TEST_F(ModiTest, TableAndGroups)
{
    EXPECT_EQ(m.alleModi(), QStringLiteral("abcdefghijklm"));
    EXPECT_EQ(m.alleModiDigital(), QStringLiteral("efghilm"));
    // Indices run from 1 for 'a' to 13 for 'm'. Both 0 and 14 lie outside and give a blank, and an
    // unknown letter gives index 0 in return.
    EXPECT_EQ(m.Index2ModeCode(0), QLatin1Char(' '));
    EXPECT_EQ(m.Index2ModeCode(14), QLatin1Char(' '));
    EXPECT_EQ(m.ModeCode2Index(QLatin1Char('m')), 13);
    EXPECT_EQ(m.ModeCode2Index(QLatin1Char('z')), 0);
    EXPECT_EQ(m.GetMaxModeCode(), QLatin1Char('m'));
    EXPECT_EQ(m.GetModeGruppe(QLatin1Char('j')), eModeGruppePhone);
    EXPECT_EQ(m.GetModeGruppe(QLatin1Char(' ')), eModeGruppeNotDef);
    // The list follows letter order, not the order of assignment: 'k' appears between 'i' and 'l'.
    m.SetModeGruppe(QLatin1Char('k'), eModeGruppeDigi);
    EXPECT_EQ(m.alleModiDigital(), QStringLiteral("efghiklm"));
}

TEST_F(ModiTest, GetModeCodeWords)
{
    struct Fall { const char* wort; char code; };
    // A blank code means the word is unknown. Outer blanks and case are ignored, and a leading
    // "2x" is skipped, so "2xcw" gives 'a' while "2x" alone leaves nothing to look up. FT8 has no
    // code until a name is added for it.
    const Fall faelle[] = {
        {" usb ", 'b'}, {"2xcw", 'a'}, {"", ' '}, {"   ", ' '}, {"2x", ' '}, {"FT8", ' '},
        {"AMTOR", 'f'},  // the alias text wins over the fixed list's 'l'
        {"JT65", 'l'}, {"SAT", 'k'}, {"sonstige", 'k'}, {"SONSTIGE", 'k'}, {"cw", 'a'},
        {"a1a", 'a'}, {"Phone", 'b'}, {"j3e", 'b'}, {"AM", 'c'}, {"F3E", 'd'}, {"RTTY", 'e'},
        {"ry", 'e'}, {"wspr", 'e'}, {"TOR", 'g'}, {"PACTOR", 'g'}, {"FAX", 'h'}, {"ATV", 'i'},
        {"SSTV", 'j'}, {"psk31", 'l'}, {"packet", 'm'}, {"PKT", 'm'}, {"HELL", ' '},
        {"OLIVIA", ' '}, {"MFSK", ' '}};
    for (const Fall& f : faelle)
        EXPECT_EQ(m.GetModeCode(QString::fromUtf8(f.wort)), QLatin1Char(f.code)) << f.wort;
}

TEST_F(ModiTest, AdditionalNamesMatchBySeparator)
{
    // Slots here count from 0, unlike ModeCode2Index: slot 4 belongs to 'e', which has index 5
    // there.
    m.AddModiZus(QStringLiteral("FT8;FT4"), 4);
    EXPECT_EQ(m.GetModeCode(QStringLiteral("FT8")), QLatin1Char('e'));
    EXPECT_EQ(m.GetModeCode(QStringLiteral("ft4")), QLatin1Char('e'));

    // A blank after the comma must not hide the second name. "FT" is only the beginning of a
    // stored name and stays unknown.
    m.AddModiZus(QStringLiteral("FT8, FT4"), 4);
    EXPECT_EQ(m.GetModeCode(QStringLiteral("FT4")), QLatin1Char('e'));
    EXPECT_EQ(m.GetModeCode(QStringLiteral("FT8")), QLatin1Char('e'));
    EXPECT_EQ(m.GetModeCode(QStringLiteral("FT")), QLatin1Char(' '));

    m.AddModiZus(QStringLiteral("XFT8"), 4);
    EXPECT_EQ(m.GetModeCode(QStringLiteral("FT8")), QLatin1Char('e')); // FT8 ends the slot

    m.AddModiZus(QStringLiteral("MSK144,FSK441"), 11);
    EXPECT_EQ(m.GetModeCode(QStringLiteral("MSK144")), QLatin1Char('l'));
    // An additional name beats the built-in words.
    m.AddModiZus(QStringLiteral("USB"), 12);
    EXPECT_EQ(m.GetModeCode(QStringLiteral("USB")), QLatin1Char('m'));

    m.ClearModiZus();
    EXPECT_EQ(m.GetModeCode(QStringLiteral("FT8")), QLatin1Char(' '));
    EXPECT_EQ(m.GetModiZus(4), QString());
    // The last slot is 12, for 'm'; slot 13 is one past it and reads as empty.
    EXPECT_EQ(m.GetModiZus(13), QString());
    m.AddModiZus(QStringLiteral("X"), 40); // outside the table: ignored
}

TEST_F(ModiTest, ModeCodeFollowsEveryChangeOfTheAliasTexts)
{
    // The same word asked again after each change, and of a second table
    // whose texts differ: each answer is the one of the table as it stands.
    EXPECT_EQ(m.GetModeCode(QStringLiteral("DIGI")), QLatin1Char(' '));
    m.setModeFAX(QStringLiteral("DIGI"));
    EXPECT_EQ(m.GetModeCode(QStringLiteral("DIGI")), QLatin1Char('h'));
    // The second table still has its original texts. Asking it between two questions to the first
    // would expose an answer remembered across objects.
    ToModi zweite;
    EXPECT_EQ(zweite.GetModeCode(QStringLiteral("DIGI")), QLatin1Char(' '));
    EXPECT_EQ(m.GetModeCode(QStringLiteral("DIGI")), QLatin1Char('h'));
    // Now the FAX and ATV texts both read DIGI, and ATV's 'i' wins over FAX's 'h'.
    m.setModeATV(QStringLiteral("DIGI"));
    EXPECT_EQ(m.GetModeCode(QStringLiteral("DIGI")), QLatin1Char('i'));
    // An added name goes before both alias texts, so slot 0 answers 'a' until the added names are
    // cleared.
    m.AddModiZus(QStringLiteral("DIGI"), 0);
    EXPECT_EQ(m.GetModeCode(QStringLiteral("DIGI")), QLatin1Char('a'));
    m.ClearModiZus();
    EXPECT_EQ(m.GetModeCode(QStringLiteral("DIGI")), QLatin1Char('i'));
    // The copy keeps its own texts. After ATV is reset, the original falls back to FAX's 'h',
    // while the copy still answers 'i'.
    const ToModi kopie = m;
    m.setModeATV(QStringLiteral("ATV"));
    EXPECT_EQ(m.GetModeCode(QStringLiteral("DIGI")), QLatin1Char('h'));
    EXPECT_EQ(kopie.GetModeCode(QStringLiteral("DIGI")), QLatin1Char('i'));
}

TEST_F(ModiTest, ModeCodesAskedInTurnFollowAChangeOfTheTable)
{
    // Words asked in turn are each answered as the table stands, also after
    // a change that touches one of them and not the others.
    const char* woerter[] = {"DIGI", "CW", "SSB", "DIGI", "RTTY", "CW"};
    // The answers are dropped on purpose: this round only makes sure each word has been asked
    // before the table changes, some of them twice.
    for (const char* w : woerter)
        (void)m.GetModeCode(QString::fromLatin1(w));
    m.setModeFAX(QStringLiteral("DIGI"));
    EXPECT_EQ(m.GetModeCode(QStringLiteral("CW")), QLatin1Char('a'));
    EXPECT_EQ(m.GetModeCode(QStringLiteral("DIGI")), QLatin1Char('h'));
    EXPECT_EQ(m.GetModeCode(QStringLiteral("SSB")), QLatin1Char('b'));
    // With FAX back to its own text no entry holds DIGI, so the earlier 'h' must turn into a blank
    // again.
    m.setModeFAX(QStringLiteral("FAX"));
    EXPECT_EQ(m.GetModeCode(QStringLiteral("SSB")), QLatin1Char('b'));
    EXPECT_EQ(m.GetModeCode(QStringLiteral("DIGI")), QLatin1Char(' '));
    EXPECT_EQ(m.GetModeCode(QStringLiteral("RTTY")), QLatin1Char('e'));
}

TEST_F(ModiTest, DisplayAndCabrilloWords)
{
    EXPECT_EQ(m.GetModeCode2string(QLatin1Char('e')), QStringLiteral("RTTY"));
    // One setter changes both directions: the text shown for 'e' and the word that is recognised
    // as 'e'.
    m.setModeRTTY(QStringLiteral("FSK"));
    EXPECT_EQ(m.GetModeCode2string(QLatin1Char('e')), QStringLiteral("FSK"));
    EXPECT_EQ(m.GetModeCode(QStringLiteral("fsk")), QLatin1Char('e'));
    EXPECT_EQ(m.GetModeCode2string(QLatin1Char('k')), QStringLiteral("sonstige"));
    EXPECT_EQ(m.GetModeCode2string(QLatin1Char('m')), QStringLiteral("PKT"));
    EXPECT_EQ(m.GetModeCode2string(QLatin1Char(' ')), QString());

    // SSTV counts as phone and therefore gives PH. An empty result covers both 'k', which has no
    // Cabrillo word, and 'x', which is not in the table.
    EXPECT_EQ(m.GetModeCode2Cab(QLatin1Char('j')), QStringLiteral("PH"));
    EXPECT_EQ(m.GetModeCode2Cab(QLatin1Char('k')), QString());
    EXPECT_EQ(m.GetModeCode2Cab(QLatin1Char('l')), QStringLiteral("RY"));
    EXPECT_EQ(m.GetModeCode2Cab(QLatin1Char('a')), QStringLiteral("CW"));
    EXPECT_EQ(m.GetModeCode2Cab(QLatin1Char('d')), QStringLiteral("FM"));
    EXPECT_EQ(m.GetModeCode2Cab(QLatin1Char('x')), QString());

    EXPECT_EQ(m.GetModeCodeA98(QStringLiteral(" LSB ")), QLatin1Char('b'));
    EXPECT_EQ(m.GetModeCodeA98(QStringLiteral("lsb")), QLatin1Char(' ')); // case counts
    EXPECT_EQ(m.GetModeCodeA98(QStringLiteral("SAT")), QLatin1Char('k'));
}

TEST_F(ModiTest, AwardClasses)
{
    // The flag decides about FM and FT8: without it both fall under eDXAWModeAndere, with it they
    // count as phone and digital.
    EXPECT_EQ(m.GetModeCodeAward(QStringLiteral("FM"), false), eDXAWModeAndere);
    EXPECT_EQ(m.GetModeCodeAward(QStringLiteral("FM"), true), eDXAWModePhone);
    EXPECT_EQ(m.GetModeCodeAward(QStringLiteral("FT8"), false), eDXAWModeAndere);
    EXPECT_EQ(m.GetModeCodeAward(QStringLiteral("FT8"), true), eDXawModeDigital);
    EXPECT_EQ(m.GetModeCodeAward(QStringLiteral("CW"), false), eDXAWModeCW);
    EXPECT_EQ(m.GetModeCodeAward(QStringLiteral("SSTV"), false), eDXAWModePhone);
    EXPECT_EQ(m.GetModeCodeAward(QStringLiteral("ft8"), true), eDXAWModeAndere); // case counts

    EXPECT_EQ(ToModi::DXAwMode2Char(eDXAWModeCW), QLatin1Char('2'));
    EXPECT_EQ(ToModi::DXAwMode2Char(eDXAWModeMixed), QLatin1Char('0'));
    EXPECT_EQ(ToModi::DXAwMode2Char(eDXAWModeAndere), QLatin1Char('9'));
    // The two directions are not inverse: eDXAWModeAndere is written as '9' but read from '4', and
    // '0' is written for mixed but read as eDXAwModeKeiner.
    EXPECT_EQ(ToModi::Char2DXAwMode(QLatin1Char('4')), eDXAWModeAndere);
    EXPECT_EQ(ToModi::Char2DXAwMode(QLatin1Char('3')), eDXawModeDigital);
    EXPECT_EQ(ToModi::Char2DXAwMode(QLatin1Char('0')), eDXAwModeKeiner);
}

TEST_F(ModiTest, Mode59AdaptsTheReport)
{
    struct Fall { const char* ein; const char* mode; bool contest; const char* aus; };
    // Only the standard reports are exchanged, so 579 stays, and the lower-case "ssb" changes
    // nothing. With the contest flag the part before the blank is adapted and the number kept:
    // "599 012" becomes "59 012" for SSB. Without the flag that same text is left alone.
    const Fall faelle[] = {
        {"599", "SSB", false, "59"}, {"59", "CW", false, "599"}, {"599", "FT8", false, "-01"},
        {"-01", "USB", false, "59"}, {"579", "SSB", false, "579"}, {"599", "ssb", false, "599"},
        {"-1", "RTTY", false, "599"}, {"59", "FT4", false, "-01"}, {"-01", "FT8", false, "-01"},
        {"", "CW", false, ""},
        {"599 012", "SSB", true, "59 012"}, {"59 012", "CW", true, "599 012"},
        {"599 012", "FT8", true, "-01 012"}, {"599 012", "SSB", false, "599 012"},
        {"5990 012", "SSB", true, "5990 012"}};
    for (const Fall& f : faelle) {
        // Mode59 rewrites its argument in place, so each case needs its own string.
        QString t = QString::fromLatin1(f.ein);
        ToModi::Mode59(t, QString::fromLatin1(f.mode), f.contest);
        EXPECT_EQ(t, QString::fromLatin1(f.aus)) << f.ein << " " << f.mode;
    }
}

TEST_F(ModiTest, InModeAndReplacement)
{
    // Different words match when they share a code: SSB and usb are both 'b'. An empty second word
    // matches, while FT8, which has no code here, does not match RTTY.
    EXPECT_TRUE(m.InMode(QStringLiteral("SSB"), QStringLiteral("usb")));
    EXPECT_TRUE(m.InMode(QStringLiteral("USB/P"), QStringLiteral("LSB")));
    EXPECT_FALSE(m.InMode(QStringLiteral("CW"), QStringLiteral("SSB")));
    EXPECT_TRUE(m.InMode(QStringLiteral("RTTY"), QString()));
    EXPECT_FALSE(m.InMode(QStringLiteral("RTTY"), QStringLiteral("FT8")));
    m.AddModiZus(QStringLiteral("qrs"), 0);
    EXPECT_TRUE(m.InMode(QStringLiteral("cw"), QStringLiteral("QRS")));

    struct Fall { const char* ein; const char* haupt; const char* sub; };
    // The main mode is returned and the submode comes back through the reference. Spellings are
    // unified, as in "PACTOR II" to PAC with PAC2. A shared beginning is not enough: PSK63 goes
    // under PSK, but PSK2K stays a mode of its own.
    const Fall faelle[] = {
        {"USB", "SSB", "USB"}, {"PSK63", "PSK", "PSK63"}, {"FT8", "FT8", "FT8"},
        {"phone", "SSB", "SSB"}, {"Hellschreiber", "HELL", "HELL"}, {"JT44", "JT44", "JT44"},
        {"JT4G", "JT4", "JT4G"}, {"PACTOR II", "PAC", "PAC2"}, {"PAC3", "PAC", "PAC3"},
        {"BPSK63", "PSK", "PSK63"}, {"AMTOR", "TOR", "TOR"}, {"ROS-16", "ROS", "ROS-16"},
        {"PSK-31", "PSK", "PSK-31"}, {"PSK2K", "PSK2K", "PSK2K"}, {"FSK", "FSK31", "FSK"},
        {"QRA64", "QRA", "QRA64"}, {"ascii", "RTTY", "ASCI"}, {"LSB", "SSB", "LSB"},
        {"FT4", "MFSK", "FT4"}, {"ft4", "MFSK", "FT4"}};
    for (const Fall& f : faelle) {
        QString sub;
        EXPECT_EQ(ToModi::ModeErsetzung(QString::fromLatin1(f.ein), sub), QString::fromLatin1(f.haupt)) << f.ein;
        EXPECT_EQ(sub, QString::fromLatin1(f.sub)) << f.ein;
    }
}

TEST_F(ModiTest, StrTest)
{
    struct Fall { bool mitBC; const char* ein; int res; const char* aus; };
    // Result 4 means the text now holds mode letters, 2 a mode name in its standard spelling, 0
    // nothing recognised. The flag allows the letter form: "ssb" gives "b" with it and "SSB"
    // without.
    const Fall faelle[] = {
        {true, "Digital", 4, "efghilm"}, {true, "Morse", 4, "a"}, {true, "ssb", 4, "b"},
        {true, "usb", 2, "USB"}, {true, "quatsch", 0, ""}, {true, "Morse-Telegrafie", 0, ""},
        {true, "alle phone", 4, "bcj"}, {true, "FM", 4, "d"}, {true, "rtty", 4, "e"},
        {true, "PSK 31", 2, "PSK31"}, {false, "ssb", 2, "SSB"}, {false, "Digital", 0, ""},
        {false, "", 0, ""}, {true, "", 0, ""}};
    for (const Fall& f : faelle) {
        // The starting value proves that the result is overwritten, and emptied when nothing is
        // recognised.
        QString r = QStringLiteral("vorher");
        EXPECT_EQ(m.strTest(f.mitBC, QString::fromUtf8(f.ein), r), f.res) << f.ein;
        EXPECT_EQ(r, QString::fromLatin1(f.aus)) << f.ein;
    }
}

TEST_F(ModiTest, ModeHinzufuegenAndTables)
{
    // The new name is stored twice: in the slot of RTTY's code 'e', and in the name table at index
    // 13, behind the entries 0 to 12.
    m.ModeHinzufuegen(QStringLiteral("FT8"), QStringLiteral("RTTY"));
    EXPECT_EQ(m.GetModiZus(4), QStringLiteral("FT8"));
    EXPECT_EQ(m.GetModeCode(QStringLiteral("FT8")), QLatin1Char('e'));
    EXPECT_EQ(m.GetModiZusTab(0), QStringLiteral("CW"));
    EXPECT_EQ(m.GetModiZusTab(13), QStringLiteral("FT8"));
    m.ModeHinzufuegen(QStringLiteral("FT4"), QStringLiteral("RTTY"));
    m.ModeHinzufuegen(QStringLiteral("FT4"), QStringLiteral("RTTY")); // already there
    EXPECT_EQ(m.GetModiZus(4), QStringLiteral("FT8,FT4"));
    EXPECT_EQ(m.GetModiZusTab(14), QStringLiteral("FT4"));
    EXPECT_EQ(m.GetModiZusTab(15), QString());
    // An empty name must leave the slot of CW empty.
    m.ModeHinzufuegen(QString(), QStringLiteral("CW"));
    EXPECT_EQ(m.GetModiZus(0), QString());

    m.ClearModiZusTab();
    // The name table takes 20 entries, M0 to M19. The one added after them must not displace the
    // last.
    for (int i = 0; i < 20; ++i) m.AddModiZusTab(QStringLiteral("M%1").arg(i));
    m.AddModiZusTab(QStringLiteral("zuviel"));
    EXPECT_EQ(m.GetModiZusTab(19), QStringLiteral("M19"));
    m.ClearModiZusTab();
    m.AddModiZusTab(QStringLiteral("A"));
    m.AddModiZusTab(QStringLiteral("A"));
    EXPECT_EQ(m.GetModiZusTab(1), QString());

    m.AddEinzelModiAlt(QStringLiteral("X"));
    m.AddEinzelModiAlt(QStringLiteral("X"));
    // Repeats are dropped but case counts, so "X" and "x" make two entries.
    m.AddEinzelModiAlt(QStringLiteral("x"));
    EXPECT_EQ(m.AnzEinzelModiAlt(), 2);
    EXPECT_EQ(m.GetEinzelModiAlt(5), QString());
}

TEST_F(ModiTest, ModeAusFreqFollowsTheBandPlanOfTheGlobalBandTable)
{
    // A null pointer has to stop the test here, because the calls below go through it.
    ASSERT_NE(oModi, nullptr);
    struct Fall { const char* f; const char* mode; };
    // These frequencies are in MHz with a decimal point. 144.3, empty text and text that is no
    // number all give an empty mode.
    const Fall faelle[] = {
        {"14.07", "RTTY"}, {"14.2", "SSB"}, {"14.02", "CW"}, {"10.145", "RTTY"}, {"10.12", "CW"},
        {"144.3", ""}, {"14.112", "RTTY"}, {"3.6", "RTTY"}, {"3.8", "SSB"}, {"3.85", "CW"},
        {"21.1", "RTTY"}, {"21.13", "CW"}, {"21.2", "SSB"}, {"29.25", "RTTY"}, {"28.5", "SSB"},
        {"28.2", "SSB"}, {"29.4", "CW"}, {"29.6", "SSB"}, {"28.05", "CW"}, {"", ""}, {"abc", ""}};
    for (const Fall& f : faelle)
        EXPECT_EQ(oModi->ModeAusFreq(QString::fromLatin1(f.f)), QString::fromLatin1(f.mode)) << f.f;

    // This call takes kHz instead. A decimal comma is accepted, and the match allows some
    // distance, as 14080,2 still gives FT4.
    EXPECT_EQ(oModi->SpecialFreq2Modestring(QStringLiteral("14074")), QStringLiteral("FT8"));
    EXPECT_EQ(oModi->SpecialFreq2Modestring(QStringLiteral("14080,2")), QStringLiteral("FT4"));
    EXPECT_EQ(oModi->SpecialFreq2Modestring(QStringLiteral("14100")), QString());
    EXPECT_EQ(oModi->SpecialFreq2Modestring(QString()), QString());
}

} // namespace
} // namespace melvok
