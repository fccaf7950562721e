// The rules that need no table: field checks, the duplicate rule table,
// exchange split and join, band slots, multiplier permissions and weights.
#include "contest/rules/contlogregeln.h"
#include "rules_fixture.h"

#include <gtest/gtest.h>

namespace melvok {
namespace {

// Pins the contest log's rule functions to literal inputs and expected results, so a changed rule
// shows up as one failing row or line. Tests that need contest settings fill a local rules object
// and a local set of contact values, tie the rules to a contest code through rulesKontext, and
// pass all of it to the function under test. Many of them then alter the rules, the contact or the
// code between two calls, so each expectation depends on the statements above it and their order
// matters. Callbacks placed in the context stand in for lookups, which fixes their answers inside
// the test.
class RulesRegelnTest : public RulesGlobalsTest {};

// Keeps only the address of r, so the rules must outlive the returned context and must not be a
// temporary. The tests rely on this: they change r after the call and expect the existing context
// to see the new settings.
TContLogMultiKontext rulesKontext(const TContLogRegeln& r, QChar code)
{
    TContLogMultiKontext k;
    k.regeln = &r;
    k.code = code;
    return k;
}

// Result 0 goes to usable calls, 1 to input that is blank or too short such as D1, and 2 to longer
// text of the wrong shape such as 12ABC or QQQ1. DLASTAYHOME must give 0 although it has no digit.
TEST_F(RulesRegelnTest, CallokTable)
{
    const struct { const char* call; int erwartet; } faelle[] = {
        {"", 1}, {"D1", 1}, {"  ", 1}, {"Q1ABC", 0}, {"12ABC", 2}, {"QQQ1", 2},
        {"DL1ABC", 0}, {"DLASTAYHOME", 0}, {"DL1ABC/P", 0},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(contlogCallok(QString::fromLatin1(f.call)), f.erwartet) << f.call;
}

// For code U the second letter decides: DL and DR pass, DI and DS do not. The lone D makes sure
// that a call without a second letter is answered with false.
TEST_F(RulesRegelnTest, IstDLCallByLetterAndContest)
{
    EXPECT_TRUE(contlogIstDLCall("DL1ABC", u'U'));
    EXPECT_TRUE(contlogIstDLCall("DR1A", u'U'));
    EXPECT_FALSE(contlogIstDLCall("DI1ABC", u'U'));
    EXPECT_FALSE(contlogIstDLCall("DS1ABC", u'U'));
    EXPECT_FALSE(contlogIstDLCall("D", u'U'));
    // For these four codes even G4ABC passes, so the contest overrides the prefix test. QChar(16)
    // is the character with code 16, not the digits 1 and 6.
    for (QChar code : {QChar(u'K'), QChar(u'B'), QChar(u'z'), QChar(16)}) {
        EXPECT_TRUE(contlogIstDLCall("DS1ABC", code));
        EXPECT_TRUE(contlogIstDLCall("G4ABC", code));
    }
}

// The same text can change its result with the contest code: NM fails for U but passes for 1, and
// A01 passes for U but fails for z, where ZH is accepted. M26 and M29 are refused for U although
// they have the same shape as A01.
TEST_F(RulesRegelnTest, DOKokalleTable)
{
    const struct { const char* dok; QChar code; bool ok; } faelle[] = {
        {"A01", u'U', true},  {"12", u'U', false},  {"DL", u'U', true},  {"NM", u'U', false},
        {"NM", u'1', true},   {"AB", u'U', false},  {"M29", u'U', false}, {"M26", u'U', false},
        {"ZH", u'z', true},   {"A01", u'z', false}, {"ZH", QChar(16), true}, {"A", u'U', false},
        {"9N", u'U', true},   {"123", u'U', false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(contlogDOKokalle(QString::fromLatin1(f.dok), f.code), f.ok) << f.dok;
}

TEST_F(RulesRegelnTest, DistrictLetterAndHolyland)
{
    EXPECT_EQ(contlogDistriktBuchstabe("A01", false), "A");
    EXPECT_EQ(contlogDistriktBuchstabe("1A", false), "");
    // With the flag set, a letter after a digit is found too and returned in upper case, so 1a
    // gives A. NM still gives an empty result because it has no digit.
    EXPECT_EQ(contlogDistriktBuchstabe("1a", true), "A");
    EXPECT_EQ(contlogDistriktBuchstabe("NM", true), "");
    EXPECT_EQ(contlogDistriktBuchstabe("", true), "");
    // The accepted form is one letter, two digits and a known area: A12HF passes, while an unknown
    // area, a single digit or a leading digit fails.
    EXPECT_TRUE(contlogDokokHolyland("A12HF"));
    EXPECT_FALSE(contlogDokokHolyland("A12QQ"));
    EXPECT_FALSE(contlogDokokHolyland("A1HF"));
    EXPECT_FALSE(contlogDokokHolyland("112HF"));
}

TEST_F(RulesRegelnTest, FixedListsHaveTheirSizes)
{
    // The flag adds nine entries, 36 against 27. FO/F below is one of them, accepted with true and
    // refused with false.
    EXPECT_EQ(contlogEUListe(true).size(), 36);
    EXPECT_EQ(contlogEUListe(false).size(), 27);
    EXPECT_EQ(contlogEUMitgliedCodes().size(), 30);
    EXPECT_EQ(contlogUSStaaten().size(), 51);
    EXPECT_EQ(contlogKanadaProvinzen().size(), 14);
    EXPECT_EQ(contlogMexikoStaaten().size(), 32);
    EXPECT_EQ(contlogKantone().size(), 26);
    EXPECT_EQ(contlogSonderDOKs().size(), 49);
    EXPECT_EQ(contlogHolylandGebiete().size(), 23);
    EXPECT_TRUE(contlogIstEuropaeischeUnion("FO/F", true));
    EXPECT_FALSE(contlogIstEuropaeischeUnion("FO/F", false));
    EXPECT_FALSE(contlogIstEuropaeischeUnion("dl", true));
    EXPECT_TRUE(contlogIstKanton("ZH"));
    // The lookup is case-sensitive, so callers have to pass upper case.
    EXPECT_FALSE(contlogIstKanton("zh"));
}

TEST_F(RulesRegelnTest, DuplicateRuleTable)
{
    using P = TContLogDoppelPruefung;
    // Columns are rule number, kind of check, result, message flag and message-only flag.
    // Message-only appears only together with result 3 and a message; rule 15 shows that result 3
    // can also come with neither.
    const struct { int regel; P p; int erg; bool meldung; bool nur; } faelle[] = {
        {0, P::Keine, 0, false, false},    {1, P::BandMode, 1, true, false},
        {2, P::Band, 1, true, false},      {3, P::ModeGruppe, 1, true, false},
        {4, P::Special, 1, true, false},   {5, P::Ueberall, 1, true, false},
        {6, P::Tag, 1, true, false},       {7, P::BandMode, 2, false, false},
        {8, P::BandMode, 3, true, true},   {9, P::Band, 3, true, true},
        {10, P::Ueberall, 3, true, true},  {11, P::Tag, 1, true, false},
        {12, P::Tag, 2, false, false},     {13, P::Tag, 3, true, true},
        {14, P::Tag, 3, true, true},       {15, P::Band, 3, false, false},
        {16, P::Tag, 3, true, true},       {17, P::Keine, 0, false, false},
    };
    for (const auto& f : faelle) {
        // The table keeps the rule number as int so that a failure prints it as a number; a
        // std::uint8_t would be streamed as a character.
        const TContLogDoppelRegel r = contlogDoppelRegel(std::uint8_t(f.regel));
        EXPECT_EQ(r.pruefung, f.p) << f.regel;
        EXPECT_EQ(r.ergebnis, f.erg) << f.regel;
        EXPECT_EQ(r.meldung, f.meldung) << f.regel;
        EXPECT_EQ(r.nurMeldung, f.nur) << f.regel;
    }
    // Rules 6, 14 and 16 all use the day check and differ in what else must match: band for 6,
    // mode for 14, both for 16. The table above does not show this difference.
    EXPECT_TRUE(contlogDoppelRegel(6).mitBand);
    EXPECT_FALSE(contlogDoppelRegel(6).mitMode);
    EXPECT_TRUE(contlogDoppelRegel(14).mitMode);
    EXPECT_FALSE(contlogDoppelRegel(14).mitBand);
    EXPECT_TRUE(contlogDoppelRegel(16).mitMode && contlogDoppelRegel(16).mitBand);
    EXPECT_TRUE(contlogDoppelRegel(15).kurzOhneBandMode);
}

// Groups are compared with each other, not with literals, so their numeric values may change as
// long as the grouping holds.
TEST_F(RulesRegelnTest, ModeGroups)
{
    EXPECT_EQ(contlogModeGruppe("USB"), contlogModeGruppe("SSB"));
    EXPECT_EQ(contlogModeGruppe("AM"), contlogModeGruppe("FM"));
    EXPECT_NE(contlogModeGruppe("CW"), contlogModeGruppe("FT8"));
    EXPECT_EQ(contlogModeGruppe("FT8"), contlogModeGruppe("RTTY"));
    EXPECT_NE(contlogModeGruppe("SSB"), contlogModeGruppe("RTTY"));
}

TEST_F(RulesRegelnTest, ExchangeSplitAndJoin)
{
    QString a, b, c, d;
    // The first three characters are the report and the digits after them the number: 599123
    // becomes 599 and 123.
    contlogZerlegeRST("599123", a, b, c, d);
    EXPECT_EQ(QStringList({a, b, c, d}), QStringList({"599", "123", "", ""}));
    contlogZerlegeRST("59912/A/B", a, b, c, d);
    EXPECT_EQ(QStringList({a, b, c, d}), QStringList({"599", "12", "A", "B"}));
    // The variables still hold A and B from the previous call, so this also checks that the split
    // clears parts that are absent.
    contlogZerlegeRST("59", a, b, c, d);
    EXPECT_EQ(QStringList({a, b, c, d}), QStringList({"59", "", "", ""}));
    // The last part takes all remaining text, including further slashes, so nothing of the input
    // is lost.
    contlogZerlegeRST("59912/A/B/C", a, b, c, d);
    EXPECT_EQ(d, "B/C");

    // The report is brought to exactly three characters, padded with blanks or cut: 5 becomes 5
    // plus two blanks, and 5999 becomes 599. The number therefore starts at a fixed position.
    EXPECT_EQ(contlogErstelleRST("5", "12", "", ""), "5  12");
    // An empty third part keeps its slash; without it, B would be read back as the third part.
    EXPECT_EQ(contlogErstelleRST("599", "12", "", "B"), "59912//B");
    EXPECT_EQ(contlogErstelleRST("5999", "12", "A", ""), "59912/A");
    // Splitting and joining must be inverse for these forms, including the empty part between two
    // slashes.
    for (const char* t : {"599123", "59912/A/B", "59912//B", "599"}) {
        contlogZerlegeRST(t, a, b, c, d);
        EXPECT_EQ(contlogErstelleRST(a, b, c, d), QString::fromLatin1(t));
    }
}

// Bands e and k share slot 1 only when the second argument is 1 and the flag is true. Otherwise
// the slot is the character code of the band, 101 for e.
TEST_F(RulesRegelnTest, BandSlot)
{
    EXPECT_EQ(contlogBandSlot(u'e', 1, u'U', true), 1);
    EXPECT_EQ(contlogBandSlot(u'k', 1, u'U', true), 1);
    EXPECT_EQ(contlogBandSlot(u'e', 0, u'U', true), std::uint8_t('e'));
    EXPECT_EQ(contlogBandSlot(u'e', 2, u'U', true), std::uint8_t('e'));
    EXPECT_EQ(contlogBandSlot(u'e', 1, u'U', false), std::uint8_t('e'));
}

TEST_F(RulesRegelnTest, KeywordRule)
{
    // For Naval the word itself is not searched for: letters followed by a number pass, while
    // letters alone, digits alone or a bare report fail. QCWA, in contrast, is expected to appear
    // as text.
    EXPECT_TRUE(contlogTestKennwortInRSTr("Naval", "599MF123"));
    EXPECT_FALSE(contlogTestKennwortInRSTr("Naval", "599NM"));
    EXPECT_FALSE(contlogTestKennwortInRSTr("Naval", "599123"));
    EXPECT_FALSE(contlogTestKennwortInRSTr("Naval", "599"));
    EXPECT_TRUE(contlogTestKennwortInRSTr("QCWA", "599QCWA"));
    // An empty keyword counts as fulfilled, so the opposite question in the next line must be
    // false.
    EXPECT_TRUE(contlogKennwortLeerOderErfuellt("", "599"));
    EXPECT_FALSE(contlogKennwortDaUndNichtErfuellt("", "599"));
    EXPECT_TRUE(contlogKennwortDaUndNichtErfuellt("QCWA", "599"));
}

TEST_F(RulesRegelnTest, DxccMultiplierByElementsAndContinent)
{
    TContLogRegeln r;
    r.MultiSet.set(multielement::DXCC);
    TContLogQSOWerte q;
    q.cont = "EU";
    auto k = rulesKontext(r, u'U');
    // DL does not count as a country until DLalsDXCC is set further down.
    EXPECT_FALSE(contlogTestMulti(2, "DL", "", "", false, q, k));
    EXPECT_TRUE(contlogTestMulti(2, "F", "", "", false, q, k));
    EXPECT_TRUE(contlogTestMulti(2, "F", "F", "", false, q, k)) << "need not differ";
    EXPECT_FALSE(contlogTestMulti(2, "", "", "", false, q, k));
    r.MultiSet.set(multielement::DLalsDXCC);
    EXPECT_TRUE(contlogTestMulti(2, "DL", "", "", false, q, k));

    r.MultiSet.set(multielement::NurEU);
    // The continent comes from the contact, not from the country value, so q.cont has to change
    // along with the value passed.
    q.cont = "NA";
    EXPECT_FALSE(contlogTestMulti(2, "K", "", "", false, q, k));
    q.cont = "EU";
    EXPECT_TRUE(contlogTestMulti(2, "F", "", "", false, q, k));
    // NurEU is still set here. With both elements present NichtEU wins: F in EU is refused and K
    // in NA counts.
    r.MultiSet.set(multielement::NichtEU);
    EXPECT_FALSE(contlogTestMulti(2, "F", "", "", false, q, k));
    q.cont = "NA";
    EXPECT_TRUE(contlogTestMulti(2, "K", "", "", false, q, k));
}

TEST_F(RulesRegelnTest, DokMultiplierPermissions)
{
    TContLogRegeln r;
    r.MultiSet.set(multielement::DOK);
    auto k = rulesKontext(r, u'U');
    TContLogQSOWerte q;
    EXPECT_TRUE(contlogTestMulti(4, "A01", "", "", false, q, k));
    EXPECT_FALSE(contlogTestMulti(4, "NM", "", "", false, q, k));
    // Unlike a country, a DOK equal to the one already counted is refused.
    EXPECT_FALSE(contlogTestMulti(4, "A01", "A01", "", false, q, k));
    r.MultiSet.set(multielement::AlleDOK);
    EXPECT_TRUE(contlogTestMulti(4, "NM", "", "", false, q, k)) << "element 8 lets NM count";
    // Each of the two elements must admit NM on its own, so the first is cleared before the second
    // is set.
    r.MultiSet.reset(multielement::AlleDOK);
    r.MultiSet.set(multielement::AlleDOK17);
    EXPECT_TRUE(contlogTestMulti(4, "NM", "", "", false, q, k));
    r.MultiSet.reset(multielement::AlleDOK17);

    // District list: M29 never counts through it.
    r.DistriktMultiErlaubtArray[0] = u'M';
    EXPECT_TRUE(contlogDOKMultiErlaubt("M01", k));
    EXPECT_FALSE(contlogDOKMultiErlaubt("M29", k));
    EXPECT_FALSE(contlogDOKMultiErlaubt("A01", k));
    // The DOK list decides first; the district list is a second chance.
    r.DOKMultiErlaubtArray = QStringList{"A01", ""};
    EXPECT_TRUE(contlogDOKMultiErlaubt("A01", k));
    // M02 is not in the DOK list and passes through district M, while B01 matches neither list.
    EXPECT_TRUE(contlogDOKMultiErlaubt("M02", k));
    EXPECT_FALSE(contlogDOKMultiErlaubt("B01", k));
    // The exclusion beats the permission: A01 is still in the allowed list and is refused all the
    // same.
    r.DOKMultiNichtErlaubt = "A01";
    EXPECT_FALSE(contlogDOKMultiErlaubt("A01", k));

    // Per band and mode: the same DOK again in a mode not yet counted.
    TContLogRegeln r2;
    r2.MultiSet.set(multielement::DOK);
    r2.MultiPro = 2;
    auto k2 = rulesKontext(r2, u'U');
    q.modeCode = u'a';
    // The fourth argument holds the modes already counted. Mode a is missing from b, so A01 counts
    // again; in ab it is present, so it does not.
    EXPECT_TRUE(contlogTestMulti(4, "A01", "A01", "b", false, q, k2));
    EXPECT_FALSE(contlogTestMulti(4, "A01", "A01", "ab", false, q, k2));
}

TEST_F(RulesRegelnTest, AllSpecialDoksAsMultiplier)
{
    TContLogRegeln r;
    r.DOKMultiErlaubtArray = QStringList{"B01"};
    r.AlleSDOKalsMulti = true;
    auto k = rulesKontext(r, u'U');
    // 50DARC passes although the allowed list names only B01, because the flag admits special DOKs
    // in addition to the list.
    EXPECT_TRUE(contlogDOKMultiErlaubt("50DARC", k));
    EXPECT_FALSE(contlogDOKMultiErlaubt("A01", k)) << "a regular DOK is not special";
}

TEST_F(RulesRegelnTest, CallMultiplierListOverridesContestRules)
{
    TContLogRegeln r;
    auto k = rulesKontext(r, QChar(23));
    EXPECT_TRUE(contlogCallMultiErlaubt("DN9ABC", k));
    EXPECT_FALSE(contlogCallMultiErlaubt("DL1ABC", k));
    // Once a list is set it replaces the contest's own rule: DN9ABC, accepted above, is now
    // refused. The entry also matches the call with /P appended.
    r.CallMultiErlaubtArray = QStringList{"DL1ABC"};
    EXPECT_TRUE(contlogCallMultiErlaubt("DL1ABC/P", k));
    EXPECT_FALSE(contlogCallMultiErlaubt("DN9ABC", k));
    TContLogRegeln r2;
    auto k2 = rulesKontext(r2, u'.');
    EXPECT_TRUE(contlogCallMultiErlaubt("DL0HOME", k2));
    EXPECT_FALSE(contlogCallMultiErlaubt("DL0ABC", k2));
    k2.sonderCallsPunkt = QStringList{"DL0ABC", "DL0XYZ"};
    EXPECT_TRUE(contlogCallMultiErlaubt("DL0XYZ", k2));
}

TEST_F(RulesRegelnTest, DistrictMultiplier)
{
    TContLogRegeln r;
    r.DistriktMultiErlaubtArray[0] = u'A';
    r.DistriktMultiErlaubtArray[1] = u'Z';
    auto k = rulesKontext(r, u'U');
    EXPECT_TRUE(contlogDistriktMultiErlaubt("A01", k));
    EXPECT_FALSE(contlogDistriktMultiErlaubt("B01", k));
    EXPECT_FALSE(contlogDistriktMultiErlaubt("A012", k));
    EXPECT_FALSE(contlogDistriktMultiErlaubt("NM", k));
    // Z is in the district list, yet code o refuses Z01, so the contest code can overrule the
    // list.
    k.code = u'o';
    EXPECT_FALSE(contlogDistriktMultiErlaubt("Z01", k));
    // With code u the list does not decide: B01 passes although only A and Z are listed, and J01
    // fails.
    k.code = u'u';
    EXPECT_TRUE(contlogDistriktMultiErlaubt("B01", k));
    EXPECT_FALSE(contlogDistriktMultiErlaubt("J01", k));
}

TEST_F(RulesRegelnTest, ExtraMultiplierWeight)
{
    TContLogRegeln r;
    TContLogQSOWerte q;
    auto k = rulesKontext(r, u'1');
    q.dok = "NM";
    // The weight is signed and can be negative, so callers need a signed type for it.
    EXPECT_EQ(contlogZusatzMultiPunkte(4, q, k), -1);
    k.code = u'2';
    q.dok = "WN";
    EXPECT_EQ(contlogZusatzMultiPunkte(4, q, k), 5);
    q.dok = "3N";
    EXPECT_EQ(contlogZusatzMultiPunkte(4, q, k), 2);
    EXPECT_EQ(contlogZusatzMultiPunkte(5, q, k), 2);
    k.code = u'U';
    q.dok = "U01";
    EXPECT_EQ(contlogZusatzMultiPunkte(4, q, k), 1);
    // The flag takes the weight only from U01, which drops from 1 to 0; A01 keeps 1.
    k.kopfEigenbau = true;
    EXPECT_EQ(contlogZusatzMultiPunkte(4, q, k), 0);
    q.dok = "A01";
    EXPECT_EQ(contlogZusatzMultiPunkte(4, q, k), 1);
    k.code = u'p';
    k.clubCallsDSW = QStringList{"DL0DSW"};
    // Replaces the member lookup, so only 123 counts as listed.
    k.inDSWListe = [](const QString& w) { return w == u"123"; };
    q.call = "DL0DSW";
    // A club call gives 9. For other calls the second call field decides: 4 when it is listed, 0
    // when not.
    EXPECT_EQ(contlogZusatzMultiPunkte(19, q, k), 9);
    q.call = "DL1ABC";
    q.call2 = "123";
    EXPECT_EQ(contlogZusatzMultiPunkte(19, q, k), 4);
    q.call2 = "124";
    EXPECT_EQ(contlogZusatzMultiPunkte(19, q, k), 0);
}

TEST_F(RulesRegelnTest, CheckMultiNamen)
{
    TContLogRegeln r;
    EXPECT_FALSE(contlogCheckMultiNamen(4, 1, r)) << "empty caption";
    r.cMultiName = "DOK";
    r.cmulti2name = "Distrikt";
    r.cmulti3name = "Loc";
    EXPECT_TRUE(contlogCheckMultiNamen(4, 1, r));
    // The first column accepts both kind 4 and kind 18 under the caption DOK, whereas the second
    // column with Distrikt takes 18 but not 4.
    EXPECT_TRUE(contlogCheckMultiNamen(18, 1, r));
    EXPECT_TRUE(contlogCheckMultiNamen(18, 2, r));
    EXPECT_FALSE(contlogCheckMultiNamen(4, 2, r));
    EXPECT_TRUE(contlogCheckMultiNamen(6, 3, r));
    EXPECT_FALSE(contlogCheckMultiNamen(2, 3, r));
}

TEST_F(RulesRegelnTest, ClubNumberMultipliers)
{
    TContLogRegeln r;
    TContLogQSOWerte q;
    auto k = rulesKontext(r, QChar(4));
    EXPECT_TRUE(contlogTestMulti(19, "DE12", "", "", false, q, k));
    EXPECT_FALSE(contlogTestMulti(19, "US12", "", "", false, q, k));
    k.code = QChar(2);
    EXPECT_TRUE(contlogTestMulti(19, "28", "", "", false, q, k));
    EXPECT_FALSE(contlogTestMulti(19, "41", "", "", false, q, k));
    // The number must be written without a leading zero: 28 counts, 028 does not.
    EXPECT_FALSE(contlogTestMulti(19, "028", "", "", false, q, k));
    k.code = u'U';
    EXPECT_FALSE(contlogTestMulti(16, "NM", "", "", false, q, k));
    q.multi = "1234";
    // With the fifth argument true, the value must equal the multiplier stored in the contact.
    EXPECT_TRUE(contlogTestMulti(16, "1234", "", "", true, q, k));
    EXPECT_FALSE(contlogTestMulti(16, "1235", "", "", true, q, k));
    // Code #15: states by the fresh DXCC of the call.
    k.code = QChar(15);
    // The lookup returns its answer through the reference and reports success with true. Calls
    // starting with K give K and all others VE, which decides whether TX or ON is valid.
    k.dxccHeute = [](const QString& call, QString& dxcc) {
        dxcc = call.startsWith(u'K') ? QStringLiteral("K") : QStringLiteral("VE");
        return true;
    };
    q.call = "K1ABC";
    EXPECT_TRUE(contlogTestMulti(16, "TX", "", "", false, q, k));
    EXPECT_FALSE(contlogTestMulti(16, "ON", "", "", false, q, k));
    q.call = "VE3ABC";
    EXPECT_TRUE(contlogTestMulti(16, "ON", "", "", false, q, k));
    q.call = "VE3ABC/MM";
    // The /MM suffix takes precedence over the country: the lookup still gives VE, but numbers are
    // expected now, with 75 accepted and 76 refused.
    EXPECT_TRUE(contlogTestMulti(16, "75", "", "", false, q, k));
    EXPECT_FALSE(contlogTestMulti(16, "76", "", "", false, q, k));
}

TEST_F(RulesRegelnTest, GermanParticipantRuleOfContest8)
{
    TContLogRegeln r;
    TContLogQSOWerte q;
    q.call = "F5ABC";
    auto k = rulesKontext(r, QChar(8));
    // A participant who is not German may count only German stations: F5ABC is refused and DL1ABC
    // accepted. Once the callback returns true, F5ABC counts as well.
    k.dlTeilnehmer = [] { return false; };
    k.dxccHeute = [](const QString& call, QString& dxcc) {
        dxcc = call.startsWith(u'D') ? QStringLiteral("DL") : QStringLiteral("F");
        return true;
    };
    EXPECT_FALSE(contlogTestMulti(1, "F5", "", "", false, q, k));
    q.call = "DL1ABC";
    EXPECT_TRUE(contlogTestMulti(1, "DL1", "", "", false, q, k));
    k.dlTeilnehmer = [] { return true; };
    q.call = "F5ABC";
    EXPECT_TRUE(contlogTestMulti(1, "F5", "", "", false, q, k));
}

TEST_F(RulesRegelnTest, MemberListFields)
{
    // Fields are numbered from 1 and lose the blanks around them.
    EXPECT_EQ(contlogMitgliedFeld("DL1ABC ; Hans ; 1234", 1), "DL1ABC");
    EXPECT_EQ(contlogMitgliedFeld("DL1ABC;Hans;1234", 2), "Hans");
    EXPECT_EQ(contlogMitgliedFeld("DL1ABC;Hans;1234", 3), "1234");
    EXPECT_EQ(contlogMitgliedFeld("DL1ABC;Hans", 3), "Hans") << "fewer fields: the last";
    EXPECT_EQ(contlogMitgliedFeld("DL1ABC", 1), "") << "no separator: no field 1";
    EXPECT_EQ(contlogMitgliedFeld("DL1ABC", 2), "DL1ABC");
}

TEST_F(RulesRegelnTest, CounterAcceptanceFillsModesPerBandAndMode)
{
    TContLogRegeln r;
    r.MultiSet.set(multielement::DOK);
    r.MultiPro = 2;
    auto k = rulesKontext(r, u'U');
    TContLogQSOWerte q;
    q.dok = "A01";
    q.modeCode = u'a';
    EXPECT_TRUE(contlogZaehlerAkzeptiert(4, "A01", "", "", 2, true, q, k));
    EXPECT_FALSE(contlogZaehlerAkzeptiert(4, "A01", "A01", "a", 2, true, q, k));
    q.modeCode = u'b';
    EXPECT_TRUE(contlogZaehlerAkzeptiert(4, "A01", "A01", "a", 2, true, q, k));
    // The mode limit comes from the argument, not from r.MultiPro, which is still 2. With 0, mode
    // b no longer helps and the repeated A01 is refused.
    EXPECT_FALSE(contlogZaehlerAkzeptiert(4, "A01", "A01", "a", 0, true, q, k));
}

TEST_F(RulesRegelnTest, MultiplierValueOfKind)
{
    TContLogRegeln r;
    TContLogQSOWerte q;
    q.loc = "JO40HD";
    q.dok = "1a";
    q.dxcc = "F";
    q.prefix = "F5";
    EXPECT_EQ(contlogMultiWert(5, q, r), "JO40");
    EXPECT_EQ(contlogMultiWert(6, q, r), "JO40HD");
    EXPECT_EQ(contlogMultiWert(18, q, r), "");
    // DistriktFrei permits the letter after a digit, so 1a yields A, where the line before gave an
    // empty value.
    r.MultiSet.set(multielement::DistriktFrei);
    EXPECT_EQ(contlogMultiWert(18, q, r), "A");
    // Kind 22 returns the prefix only for contacts whose country is DL; for F the result stays
    // empty although a prefix is present.
    EXPECT_EQ(contlogMultiWert(22, q, r), "");
    q.dxcc = "DL";
    EXPECT_EQ(contlogMultiWert(22, q, r), "F5");
    EXPECT_FALSE(contlogMultiArtInfo(14).hatWert);
    EXPECT_EQ(contlogMultiArtInfo(10).schluesselBreite, 14);
}

} // namespace
} // namespace melvok
