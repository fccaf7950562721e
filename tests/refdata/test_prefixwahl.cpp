// The DXCC choice without a window: the count of candidates worth asking
// about, and the candidate table of a group resolved for a date.
#include "prefix_fixture.h"

#include "refdata/prefixwahl.h"

namespace melvok::prefixtest {
namespace {

PrefArrayEl el(int nr, const char* dxcc, const char* land = "Land", const char* bem = "")
{
    return {nr, QString::fromLatin1(dxcc), QString::fromLatin1(land), QStringLiteral("14"), QStringLiteral("28"),
            QString::fromLatin1(bem)};
}

TEST(PrefixWahl, CountsValidCandidatesThatDifferFromTheFirst)
{
    struct Fall {
        const char* name;
        std::vector<PrefArrayEl> zeilen;
        int i, k, erster;
    };
    const Fall faelle[] = {
        {"leer", {}, 0, 0, 0},
        {"alle geloescht", {el(1, "A", "L", "x  (deleted)"), el(2, "B", "L", "  (deleted)")}, 0, 2, 0},
        {"einer gueltig", {el(1, "A", "L", "  (deleted)"), el(2, "B")}, 1, 2, 2},
        {"gleich wie der erste", {el(1, "A"), el(2, "A")}, 1, 2, 1},
        {"anderer Name", {el(1, "A"), el(2, "A", "Anders")}, 2, 2, 1},
        // Each later row that differs from the first counts, even when it
        // equals another later one.
        {"zwei gleiche spaetere", {el(1, "A"), el(2, "B"), el(3, "B")}, 3, 3, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        PrefArray pa{};
        for (size_t j = 0; j < f.zeilen.size(); ++j)
            pa[j] = f.zeilen[j];
        int k = -1, erster = -1;
        EXPECT_EQ(ZaehleKandidaten(pa, k, erster), f.i);
        EXPECT_EQ(k, f.k);
        EXPECT_EQ(erster, f.erster);
    }
}

class PrefixWahlTabelle : public PrefixDbFixture {};

TEST_F(PrefixWahlTabelle, CandidateTableMarksRowsNotValidAtTheDate)
{
    schreibe(ePrefix, {
        {.prefix = "X", .dxcc = "X", .menue = "-"},
        {.prefix = "X", .dxcc = "X1E", .menue = "1"},
        {.prefix = "X", .dxcc = "X2E", .menue = "2", .bis = tag(31, 12, 2020)},
        {.prefix = "X", .dxcc = "X3E", .menue = "3", .seit = tag(1, 1, 2030)},
        {.prefix = "XA", .dxcc = "XA", .menue = "1"},
    });
    PrefArray pa;
    FuellePrefArray(pa, QStringLiteral("X"), tag(1, 6, 2024));
    QStringList zeilen;
    for (const PrefArrayEl& e : pa)
        if (!e.dxcc.isEmpty())
            zeilen << QString::number(e.Nr) + QLatin1Char(' ') + e.dxcc + QLatin1Char(' ') + e.Bemerk;
    EXPECT_EQ(zeilen, (QStringList{"1 X1E Bem X", "2 X2E Bem X  (deleted)", "3 X3E Bem X  (deleted)"}));

    // Without a date nothing counts as not yet valid.
    FuellePrefArray(pa, QStringLiteral("X"), 0);
    EXPECT_FALSE(pa[2].Bemerk.contains(QStringLiteral("(deleted)")));

    // The walk to one candidate resolves it; past the group's end it fails.
    TdbPrefix t(ePrefix);
    EXPECT_TRUE(NimmGruppenZeile(t, QStringLiteral("X"), 2, tag(1, 6, 2024)));
    EXPECT_EQ(t.DXCC(), QStringLiteral("X2E"));
    EXPECT_FALSE(NimmGruppenZeile(t, QStringLiteral("X"), 4, tag(1, 6, 2024)));
}

} // namespace
} // namespace melvok::prefixtest
