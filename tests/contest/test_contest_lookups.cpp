// Look-ups over a contest log: values bound (a call with a quote is found),
// prefix matches that take '%' and '_' literally, band searches, the day
// search, header helpers and copies between table objects.
#include "contest_fixture.h"
#include "gepackt.h"

namespace melvok::contesttest {
namespace {

// One contact of the log the look-ups run on, as plain data that SetUp copies field by field into
// the table's record. Texts are UTF-8 literals.
struct LookupQSO {
    const char* call;
    char band;
    const char* loc;
    const char* dok;
    const char* prefix;
    const char* dxcc;
    const char* mode;
    int datum;
};

// Order counts: SetUp derives time, band serial and Call2 from a row's place, 1 to 5. The odd
// values are there on purpose: a quote in the first call, SQL wildcards in the last call and its
// locator, a one-letter DOK "A", and two rows whose DOKs both begin with A01.
const LookupQSO kLookupLog[] = {
    {"O'X", 'e', "JO40OA", "A01", "O", "F", "CW", 154000},
    {"Q1ABC", 'e', "JO41AB", "A01B0012", "Q1", "DL", "SSB", 154000},
    {"Q2DEF", 'k', "JN58XX", "B22", "Q2", "DL", "CW", 154001},
    {"Q3GHI", 'k', "IO91AA", "A", "Q3", "G", "FM", 154001},
    {"Q4%_", 'c', "J_00AA", "C33", "Q4", "I", "CW", 154002},
};

class ContestLookups : public ContestTest {
protected:
    void SetUp() override
    {
        ContestTest::SetUp();
        log = std::make_unique<TdbContest>(eContestQSOVar, 7, eTreiberSQLite);
        // A fatal failure in SetUp makes gtest skip the test body, so no look-up runs on a table
        // that failed to open.
        ASSERT_NE(log->getDB(), nullptr);
        int i = 0;
        for (const auto& q : kLookupLog) {
            log->Clear();
            log->setclCALL(QString::fromUtf8(q.call));
            log->setclBandcode(q.band);
            log->setclLOC(QString::fromUtf8(q.loc));
            log->setclDOK(QString::fromUtf8(q.dok), '\x01');
            log->setclPrefix(QString::fromUtf8(q.prefix));
            log->setclDXCC(QString::fromUtf8(q.dxcc));
            log->setclMode(QString::fromUtf8(q.mode));
            log->setclDatum(q.datum);
            // The counter is raised here, so the first contact gets 1 and time 60, the fifth 300.
            // It runs over the whole log and not per band: Q3GHI gets band serial 4 although it is
            // only the second contact on band k.
            log->setclZeit(60 * ++i);
            log->setclNrAufBand(i);
            log->setclwagBandNrIntern_alt(i);
            // Odd rows get "NM" and even ones "X", so "X" belongs to Q1ABC and Q3GHI alone.
            log->setclCall2(i % 2 ? QStringLiteral("NM") : QStringLiteral("X"));
            ASSERT_TRUE(log->Add(eDBAddStd));
        }
    }
    void TearDown() override
    {
        // Released before the base fixture is torn down, the reverse of the order in SetUp.
        log.reset();
        ContestTest::TearDown();
    }
    std::unique_ptr<TdbContest> log;
};

TEST_F(ContestLookups, ValuesWithQuotesAndWildcardsAreMatchedLiterally)
{
    // A hit also positions the table, which is why the getters are read right after a search to
    // see which contact was found.
    EXPECT_TRUE(log->FindeCall(QStringLiteral("O'X")));
    EXPECT_EQ(log->clCALL(), QStringLiteral("O'X"));
    EXPECT_TRUE(log->SearchCall(QStringLiteral("O'X"), eDBLimit1, eDBSearchCheckedGleich));
    // letzteBedingung() gives the condition text and its values apart. The call must show up only
    // among the values, with a placeholder in the text.
    EXPECT_EQ(log->letzteBedingung().sql, QStringLiteral("(Call=?)"));
    EXPECT_EQ(log->letzteBedingung().werte, QVariantList{QStringLiteral("O'X")});
    // Pasted between quotes, this text would turn the condition into one that holds for each row.
    // As a bound value it is just a call that nobody has.
    EXPECT_FALSE(log->FindeCall(QStringLiteral("O' OR 1=1 --")));

    // Locator prefixes: "J_" is no pattern, "%" matches only a literal "%".
    EXPECT_TRUE(log->SearchLoc(QStringLiteral("JO4"), eDBLimit1, eDBSearchCheckedGleich));
    EXPECT_EQ(log->clLOC(), QStringLiteral("JO40OA"));
    EXPECT_EQ(log->letzteBedingung().sql, QStringLiteral("(Loc>=? AND Loc<?)"));
    // A beginning becomes a half-open range. The upper bound is the beginning in lower case with
    // its last character raised by one, so "JO4" ends before "jo5", and JO40OA and JO41AB both lie
    // inside.
    EXPECT_EQ(log->letzteBedingung().werte, (QVariantList{QStringLiteral("JO4"), QStringLiteral("jo5")}));
    // Read as a LIKE pattern, "J_" would also fit JO40OA in the first row. Taken literally it fits
    // J_00AA only.
    EXPECT_TRUE(log->SearchLoc(QStringLiteral("J_"), eDBLimit1, eDBSearchCheckedGleich));
    EXPECT_EQ(log->clCALL(), QStringLiteral("Q4%_"));
    EXPECT_FALSE(log->SearchLoc(QStringLiteral("JO4_"), eDBLimit1, eDBSearchCheckedGleich));
    // No locator on band e starts with a percent sign. As a pattern this would match both contacts
    // there.
    EXPECT_FALSE(log->SearchBCLoc('e', QStringLiteral("%"), eDBLimit1, eDBSearchCheckedGleich));
    EXPECT_TRUE(log->SearchBCLoc('e', QStringLiteral("JO41"), eDBLimit1, eDBSearchCheckedGleich));
    EXPECT_EQ(log->clCALL(), QStringLiteral("Q1ABC"));
    EXPECT_TRUE(log->FindeCall(QStringLiteral("Q4%_")));
}

TEST_F(ContestLookups, ConditionsByCase)
{
    // One search with what it must leave behind: the exact condition text, the bound values in
    // order, and the contact the table stands on. The search is a function object, so methods with
    // different parameters fit into one table.
    struct Fall {
        const char* name;
        std::function<bool(TdbContest&)> suche;
        QString sql;
        QVariantList werte;
        const char* gefunden; // call of the QSO found, nullptr for none
    };
    // The texts are compared character for character, including the missing blank before AND in
    // the day search. Some arguments do not show in the condition: the day search lists neither
    // the call nor, given 0 and an empty mode, band or mode, and the DXCC search on a band lists
    // only the country. "Call2 any" asks for everything except "NM" and does not bind the "X" it
    // was given. The date is bound as text.
    const Fall faelle[] = {
        {"Call2 any", [](TdbContest& t) { return t.SearchCall2(QStringLiteral("X"), eDBLimit1, eDBSearchAlle); },
         QStringLiteral("(Call2 <> ?)"), {QStringLiteral("NM")}, "Q1ABC"},
        {"Call2 exact", [](TdbContest& t) { return t.SearchCall2(QStringLiteral("X"), eDBLimit1, eDBSearchCheckedGleich); },
         QStringLiteral("(Call2=?)"), {QStringLiteral("X")}, "Q1ABC"},
        {"DOK one letter", [](TdbContest& t) { return t.SearchBCDOK('k', QStringLiteral("A"), eDBLimit1, eDBSearchCheckedGleich); },
         QStringLiteral("(DOK1>=? AND DOK1<?)"), {QStringLiteral("A"), QStringLiteral("b")}, "Q3GHI"},
        {"DOK whole", [](TdbContest& t) { return t.SearchBCDOK('e', QStringLiteral("A01"), eDBLimit1, eDBSearchCheckedGleich); },
         QStringLiteral("(DOK1=?) AND (DOK2=?)"), {QStringLiteral("A01"), QString()}, "O'X"},
        {"prefix DL exact", [](TdbContest& t) { return t.SearchPrefix(QStringLiteral("Q2"), eDBLimit1, eDBSearchCheckedGleich, true); },
         QStringLiteral("(Prefix=?) AND (DXCC=?)"), {QStringLiteral("Q2"), QStringLiteral("DL")}, "Q2DEF"},
        {"prefix DL any", [](TdbContest& t) { return t.SearchPrefix(QStringLiteral("Q"), eDBLimit1, eDBSearchAlle, true); },
         QStringLiteral("(DXCC=?)"), {QStringLiteral("DL")}, "Q1ABC"},
        {"band, empty call", [](TdbContest& t) { return t.SearchBCCall('k', QString(), eDBLimit1, eDBSearchCheckedGleich); },
         QStringLiteral("(Bandcode=?)"), {QStringLiteral("k")}, "Q2DEF"},
        {"band, DXCC", [](TdbContest& t) { return t.SearchBCDXCC('k', QStringLiteral("G"), eDBLimit1, eDBSearchCheckedGleich); },
         QStringLiteral("(DXCC=?)"), {QStringLiteral("G")}, "Q3GHI"},
        {"band, prefix empty, DL", [](TdbContest& t) { return t.SearchBCPrefix('k', QString(), eDBLimit1, eDBSearchAlle, true); },
         QStringLiteral("(Bandcode=?) AND (DXCC=?)"), {QStringLiteral("k"), QStringLiteral("DL")}, "Q2DEF"},
        {"day, any band", [](TdbContest& t) { return t.SearchCallTag(QStringLiteral("Q1ABC"), 154000, 0, QString()); },
         QStringLiteral("(Datum = ?)"), {QStringLiteral("154000")}, "Q1ABC"},
        {"day, band, mode", [](TdbContest& t) { return t.SearchCallTag(QStringLiteral("Q1ABC"), 154000, 'e', QStringLiteral("CW")); },
         QStringLiteral("(Datum = ?)AND (Bandcode=?)AND (Mode=?)"),
         {QStringLiteral("154000"), QStringLiteral("e"), QStringLiteral("CW")}, nullptr},
        {"day, other day", [](TdbContest& t) { return t.SearchCallTag(QStringLiteral("Q2DEF"), 154000, 0, QString()); },
         QStringLiteral("(Datum = ?)"), {QStringLiteral("154000")}, nullptr},
        {"DXCC exact", [](TdbContest& t) { return t.SearchDXCC(QStringLiteral("DL"), eDBLimitAll, eDBSearchCheckedGleich); },
         QStringLiteral("(DXCC=?)"), {QStringLiteral("DL")}, "Q1ABC"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const bool r = f.suche(*log);
        // Checked before the result, because the condition must be recorded for a search without a
        // hit as well.
        EXPECT_EQ(log->letzteBedingung().sql, f.sql);
        EXPECT_EQ(log->letzteBedingung().werte, f.werte);
        EXPECT_EQ(r, f.gefunden != nullptr);
        // The call is compared only if a hit was both expected and found; a mismatch of the two is
        // already reported by the line above.
        if (r && f.gefunden) {
            EXPECT_EQ(log->clCALL(), QString::fromUtf8(f.gefunden));
        }
    }
}

// The day search positions on the call's key: a later call worked that day
// (or the call on another band or in another mode) is no QSO of this call.
// A search by the beginning of a locator or DOK matches as LIKE does on
// the log's columns: ASCII letters in either case, everything else exactly,
// and only values that go on from the whole beginning (also at the
// characters around the ASCII letters, where a range of folded texts could
// overreach).
TEST_F(ContestLookups, BeginningSearchMatchesAsLikeDoes)
{
    // The locator as written to the log, the beginning searched for, and whether the one must be
    // found by the other.
    struct Fall {
        const char* gespeichert;
        const char* anfang;
        bool erwartet;
    };
    // The characters next to the letters are the hard cases. In character order '@' comes just
    // before 'A', '[' just after 'Z', '`' just before 'a' and '{' just after 'z'. For "JN6@" the
    // next character is 'A'; a range reaching up to its lower case "jn6a" would take in "JN6[AA"
    // and "JN6`AA" too, and both must be refused. Ä and ä differ, since only ASCII letters are
    // folded.
    const Fall faelle[] = {
        {"jn68ab", "JN68", true},  {"JN68AB", "jn6", true},   {"JN68", "JN68", true},   {"JN6", "JN68", false},
        {"JN69AA", "JN68", false}, {"JN67ZZ", "JN68", false}, {"JN6@AA", "JN6@", true}, {"JN6[AA", "JN6@", false},
        {"JN6`AA", "JN6@", false}, {"JN6AAA", "JN6@", false}, {"JN6_A", "JN6_", true},  {"JN6aA", "JN6_", false},
        {"JN6ZZ", "JN6z", true},   {"JN6{", "JN6z", false},   {"JNÄ8", "JNÄ", true},    {"JNä8", "JNÄ", false},
    };
    // Raised before use, so the cases get log numbers from 101 on, apart from the fixture's 7.
    // With one contact per log, a hit can only come from the locator under test.
    int nr = 100;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.gespeichert) + " / " + f.anfang);
        TdbContest t(eContestQSOVar, ++nr, eTreiberSQLite);
        ASSERT_NE(t.getDB(), nullptr);
        t.Clear();
        t.setclCALL(QStringLiteral("Q1ABC"));
        t.setclBandcode('e');
        t.setclLOC(QString::fromUtf8(f.gespeichert));
        ASSERT_TRUE(t.Add(eDBAddStd));
        // If storing changed the case of the letters, the rows about upper and lower case would no
        // longer test the search.
        ASSERT_EQ(t.clLOC(), QString::fromUtf8(f.gespeichert)) << "stored as written";
        // The search within a band and the one over the whole log must agree on what a beginning
        // matches.
        EXPECT_EQ(t.SearchBCLoc('e', QString::fromUtf8(f.anfang), eDBLimit1, eDBSearchCheckedGleich), f.erwartet);
        EXPECT_EQ(t.SearchLoc(QString::fromUtf8(f.anfang), eDBLimit1, eDBSearchCheckedGleich), f.erwartet);
    }
}

// Each row expected to fail has a tempting neighbour. P1ZZZ sorts just before Q1ABC, which was
// worked on the day asked for. O'X on band e in SSB is followed by Q1ABC with that day, band and
// mode. For Q1ABC on 154001 there is Q2DEF. Going on to the next match of the condition alone
// would wrongly answer true for all three.
TEST_F(ContestLookups, DaySearchAnswersOnlyForTheCallItself)
{
    struct Fall {
        const char* name;
        const char* call;
        int datum;
        // 0 leaves the band open, as an empty mode leaves the mode open.
        char band;
        const char* mode;
        bool erwartet;
    };
    const Fall faelle[] = {
        {"call worked that day", "Q1ABC", 154000, 0, "", true},
        {"call with band and mode", "Q1ABC", 154000, 'e', "SSB", true},
        {"call not in the log, a later call that day", "P1ZZZ", 154000, 0, "", false},
        {"call that day in another mode, a later call in it", "O'X", 154000, 'e', "SSB", false},
        {"call worked only on another day", "Q1ABC", 154001, 0, "", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const bool r = log->SearchCallTag(QString::fromUtf8(f.call), f.datum, f.band, QString::fromUtf8(f.mode));
        EXPECT_EQ(r, f.erwartet);
        if (r) {
            EXPECT_EQ(log->clCALL(), QString::fromUtf8(f.call));
        }
    }
}

TEST_F(ContestLookups, FindsByNumberBandAndDOK)
{
    EXPECT_FALSE(log->FindeNr(1)); // a QSO table has no header numbers
    // The number is the band serial given in SetUp, which for Q3GHI is its place in the whole log.
    ASSERT_TRUE(log->FindeBCNr('k', 4));
    EXPECT_EQ(log->clCALL(), QStringLiteral("Q3GHI"));
    ASSERT_TRUE(log->FindeBCCallMode('e', QStringLiteral("Q1ABC"), QStringLiteral("SSB")));
    EXPECT_FALSE(log->FindeBCCallMode('e', QStringLiteral("Q1ABC"), QStringLiteral("CW")));
    // The whole DOK has to count. O'X has A01, the beginning of this one, and must not be taken
    // for it.
    ASSERT_TRUE(log->FindeDOK(QStringLiteral("A01B0012")));
    EXPECT_EQ(log->clCALL(), QStringLiteral("Q1ABC"));
    // Here the number is an upper limit and the search runs downwards. Band e holds serials 1 and
    // 2, so 9 lands on 2 (Q1ABC), 1 on O'X, and 0 leaves nothing.
    ASSERT_TRUE(log->SearchBCNr_ESC('e', 9, eDBLimitAll, eDBSearchAlle));
    EXPECT_EQ(log->clCALL(), QStringLiteral("Q1ABC")); // highest band serial first
    ASSERT_TRUE(log->SearchBCNr_ESC('e', 1, eDBLimitAll, eDBSearchAlle));
    EXPECT_EQ(log->clCALL(), QStringLiteral("O'X"));
    EXPECT_FALSE(log->SearchBCNr_ESC('e', 0, eDBLimitAll, eDBSearchAlle));
    ASSERT_TRUE(log->SearchModeNr_ESC(QStringLiteral("CW"), 99, eDBLimitAll, eDBSearchAlle));
    EXPECT_EQ(log->clMode(), QStringLiteral("CW"));

    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    // The headers get their numbers when added, 1 for 'U', 2 for 'W' and 3 for the second 'U'; the
    // checks below rely on that order.
    for (const char* typ : {"U", "W", "U"}) {
        kopf.Clear();
        kopf.neuRecContestKopf.typ = typ[0];
        ASSERT_TRUE(kopf.Add(eDBAddStd));
    }
    ASSERT_TRUE(kopf.FindeNr(2));
    EXPECT_EQ(kopf.neuRecContestKopf.typ, 'W');
    ASSERT_TRUE(kopf.SearchContestTyp(QStringLiteral("U")));
    // Two headers have type U; the search must stop at the one with the lower number.
    EXPECT_EQ(wert(kopf.neuRecContestKopf.Nummer), 1);
    EXPECT_FALSE(kopf.SearchContestTyp(QStringLiteral("'")));
}

TEST_F(ContestLookups, HeaderBandText)
{
    // The stored text, then the text without and with a blank before the unit. In the
    // five-character texts the lost z is put back, while "2m" and "10GH" come out as they are.
    const struct { const char* bandS; const char* ohne; const char* mit; } faelle[] = {
        {"144MH", "144MHz", "144 MHz"}, {"2m", "2m", "2m"}, {"10GH", "10GH", "10GH"}, {"1,2GH", "1,2GHz", "1,2 GHz"},
    };
    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    for (const auto& f : faelle) {
        // Only the record in memory is set; no header is added, as the text is made from that
        // field.
        kopf.neuRecContestKopf.BandS = QString::fromUtf8(f.bandS);
        EXPECT_EQ(kopf.GetKopfBand(false), QString::fromUtf8(f.ohne)) << f.bandS;
        EXPECT_EQ(kopf.GetKopfBand(true), QString::fromUtf8(f.mit)) << f.bandS;
    }
    TContestKopf k{};
    // Setting drops the blank, and the field keeps six characters: "144MHz" just fits, "1296MHz"
    // loses its z.
    TdbContest::SetKopfBand(k, QStringLiteral("144 MHz"));
    EXPECT_EQ(k.BandS.str(), QStringLiteral("144MHz"));
    TdbContest::SetKopfBand(k, QStringLiteral("1296 MHz"));
    EXPECT_EQ(k.BandS.str(), QStringLiteral("1296MH"));
}

TEST_F(ContestLookups, CopiesOnlyBetweenTheSameShape)
{
    ASSERT_TRUE(log->FindeCall(QStringLiteral("Q2DEF")));
    // This table keeps its contacts in the fixed record TContLog, while the log uses TContLogVar.
    // A copy between the two must be refused, not converted.
    TdbContest fix(eContestQSOTemp, 0, eTreiberSQLite);
    fix.Clear();
    const TContLog vorher = fix.neuRecContestQSO;
    EXPECT_FALSE(fix.copyFrom(log.get(), eDBcopyAdd, eDBAddStd));
    EXPECT_FALSE(fix.copyFrom(nullptr, eDBcopyAdd, eDBAddStd));
    // A refused copy must leave the record byte for byte as it was and, by the next check, add no
    // key to the table.
    EXPECT_EQ(std::memcmp(&fix.neuRecContestQSO, &vorher, sizeof vorher), 0);
    EXPECT_EQ(fix.ZaehleKeys(), 0);

    TdbContest temp(eContestQSOVarTemp, 0, eTreiberSQLite);
    // With equal shapes eDBcopyAdd writes the contact into the target, so it can be read back as
    // the first record.
    ASSERT_TRUE(temp.copyFrom(log.get(), eDBcopyAdd, eDBAddStd));
    ASSERT_TRUE(temp.Erste(1, eDBLimitAll));
    EXPECT_EQ(temp.clCALL(), QStringLiteral("Q2DEF"));
    EXPECT_EQ(temp.clDOK(), QStringLiteral("B22"));
    ASSERT_TRUE(temp.copyFrom(log.get(), eDBcopyPrim, eDBAddStd));
    EXPECT_EQ(wert(temp.iRecContestQSOVar.CLLaenge), wert(log->neuRecContestQSOVar.CLLaenge));
}

// A contest table is recognised by its exact class; a class derived from it
// is tested the general way and copies the same, a table of another family
// is refused whatever it is handed over as.
TEST_F(ContestLookups, CopyTakesEveryContestTableAndRefusesOthers)
{
    // Adds nothing to its base, so that its type is the one thing that differs from a plain
    // contest table.
    struct Abgeleitet : TdbContest {
        using TdbContest::TdbContest;
    };
    // The least that makes a TdbBase. It has no database to offer, so copyFrom has to refuse it by
    // its type.
    struct Fremd : TdbBase {
        Fremd() : TdbBase(eTreiberSQLite) {}
        TdbTreiber* getDB() override { return nullptr; }
    };
    ASSERT_TRUE(log->FindeCall(QStringLiteral("Q2DEF")));
    // Filled from the log first, so the second round of the loop copies a copy and must still end
    // with the log's own bytes.
    Abgeleitet quelle(eContestQSOVarTemp, 0, eTreiberSQLite);
    ASSERT_TRUE(quelle.copyFrom(log.get(), eDBcopyPrim, eDBAddStd));
    // Both sources are passed as TdbBase pointers, so copyFrom has to find out the real class
    // itself.
    for (TdbBase* von : {static_cast<TdbBase*>(log.get()), static_cast<TdbBase*>(&quelle)}) {
        TdbContest ziel(eContestQSOVarTemp, 0, eTreiberSQLite);
        ziel.Clear();
        ASSERT_TRUE(ziel.copyFrom(von, eDBcopyPrim, eDBAddStd));
        EXPECT_EQ(ziel.clCALL(), QStringLiteral("Q2DEF"));
        EXPECT_EQ(ziel.clDOK(), QStringLiteral("B22"));
        // eDBcopyPrim must fill both records of the target, the new one and the one last read,
        // with the source's bytes.
        const TContLogVar neu = ziel.neuRecContestQSOVar, gelesen = ziel.iRecContestQSOVar,
                          erwartet = log->neuRecContestQSOVar;
        EXPECT_EQ(std::memcmp(&neu, &erwartet, sizeof neu), 0);
        EXPECT_EQ(std::memcmp(&gelesen, &erwartet, sizeof gelesen), 0);
    }
    Fremd fremd;
    TdbContest ziel(eContestQSOVarTemp, 0, eTreiberSQLite);
    ziel.Clear();
    const TContLogVar vorher = ziel.neuRecContestQSOVar;
    // The refusal is only complete if the target's record is unchanged too, hence the comparison
    // with the bytes saved before.
    EXPECT_FALSE(ziel.copyFrom(&fremd, eDBcopyPrim, eDBAddStd));
    const TContLogVar nachher = ziel.neuRecContestQSOVar;
    EXPECT_EQ(std::memcmp(&nachher, &vorher, sizeof vorher), 0);
}

} // namespace
} // namespace melvok::contesttest
