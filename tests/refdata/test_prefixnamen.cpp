// Entity names in German, the country search and the call, prefix and DXCC
// kinds of the field validation.
#include "prefix_fixture.h"

#include "core/refdatahooks.h"
#include "refdata/refdatatests.h"

using namespace melvok;
using namespace melvok::prefixtest;

namespace {

// Puts a small prefix table under every test of this fixture, so the expected strings below depend
// on these rows and change with them.
class PrefixNamenTest : public PrefixDbFixture {
protected:
    void SetUp() override
    {
        PrefixDbFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before rows are written to a table that may not be ready.
        if (HasFatalFailure())
            return;
        // DA leads to DL through its dxcc, while DR has neither dxcc nor country and points to DA
        // through wiePref. QZ has "-" as its dxcc and a country starting with Germany, yet no
        // search result below contains it.
        schreibe(ePrefix, {
            {.prefix = "DL", .dxcc = "DL", .country = "Germany", .sel = 'H', .adif = 230},
            {.prefix = "DA", .dxcc = "DL", .country = "Germany"},
            {.prefix = "Y2", .dxcc = "Y2", .country = "GDR", .sel = 'D'},
            {.prefix = "QZ", .dxcc = "-", .country = "Germany test"},
            {.prefix = "K", .dxcc = "K", .country = "USA", .sel = 'H'},
            {.prefix = "KG4", .dxcc = "KG4", .country = "Guantanamo Bay", .sel = 'H'},
            {.prefix = "DR", .dxcc = "", .wiePref = "DA"},
        });
    }
};

TEST(PrefixDeutschTest, NamesInGerman)
{
    ToPrefix p;
    // Case is ignored, and unknown names come back unchanged. A known name is also replaced when a
    // blank and more text follow, so "Cook Is. South" changes but "Cook Is.x" does not.
    const QPair<const char*, const char*> faelle[] = {
        {"Cayman Is.", "Kaimaninseln"},
        {"GERMANY", "Deutschland"},
        {"Serbia", "Serbia"},
        {"Atlantis", "Atlantis"},
        {"Cook Is. South", "Cook Inseln South"},
        {"Cook Is.x", "Cook Is.x"},
        {"Antarctic", "Antarktis (S\u00fcdpolargebiet)"},
        {"Spec.Station Austria", "Spezialstation \u00d6sterreich"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(p.PrefixDeutsch(QString::fromUtf8(f.first)), QString::fromUtf8(f.second)) << f.first;
}

TEST_F(PrefixNamenTest, CountrySearch)
{
    // The search word is matched against the German names, as neither "Germany" nor "GDR" contains
    // it. With true, each entity appears once as dxcc;;sel.
    EXPECT_EQ(oPrefix->FindeSuchwortInCountrynamen(QStringLiteral("DEUTSCH"), true), "DL;;H Y2;;D");
    // With false, each matching row gives dxcc;prefix;sel, so DA is listed under DL with an empty
    // last part.
    EXPECT_EQ(oPrefix->FindeSuchwortInCountrynamen(QStringLiteral("DEUTSCH"), false), "DL;DA; DL;DL;H Y2;Y2;D");
    EXPECT_EQ(oPrefix->FindeSuchwortInCountrynamen(QStringLiteral("ATLANTIS"), false), "");

    QString dxccs, prefixe;
    oPrefix->FindeAlleDXCCAusSuchwort(QString(), dxccs, prefixe);
    EXPECT_EQ(dxccs, "");
    EXPECT_EQ(prefixe, "");
    oPrefix->FindeAlleDXCCAusSuchwort(QStringLiteral("ZZ"), dxccs, prefixe);
    EXPECT_EQ(dxccs, "");
    // Blanks separate the search words and their results are joined: "dl" brings DL, "guantanamo"
    // brings KG4 by its country. Each entry ends in a comma, the last one too.
    oPrefix->FindeAlleDXCCAusSuchwort(QStringLiteral("dl guantanamo"), dxccs, prefixe);
    EXPECT_EQ(dxccs, "DL,KG4,");
    EXPECT_EQ(prefixe, "DA,DL,DR,KG4,") << "DR counts as DA";
}

TEST_F(PrefixNamenTest, FieldTests)
{
    // A null sresult means the output text is not checked for that case.
    struct Fall {
        enumStrTest e;
        const char* s;
        bool mitSuche;
        int r;
        const char* sresult;
    };
    // Zero means rejected; accepted calls differ in their code: "QA1BC/P" gives 2 and loses its
    // suffix, "DL/QA1BC" gives 1 and stays whole.
    const Fall faelle[] = {
        {eStrCall, "maritim", false, 3, "MARITIM"},
        {eStrCall, "Q1", false, 0, nullptr},
        {eStrCall, "QA1BC", false, 2, "QA1BC"},
        {eStrCall, "Q12ABC", false, 1, "Q12ABC"},
        {eStrCall, "QABC1D", false, 0, nullptr},
        {eStrCall, "12ABC", false, 0, nullptr},
        {eStrCall, "Q1ABCDEFGHIJKLMNOPQR", false, 0, nullptr},
        {eStrCall, "DL/QA1BC", false, 1, "DL/QA1BC"},
        {eStrCall, "QA1BC/P", false, 2, "QA1BC"},
        {eStrCall, "QA-1BC", false, 0, nullptr},
        {eStrPrefix, "Q1", false, 1, "Q1"},
        {eStrPrefix, "11", false, 0, nullptr},
        {eStrPrefix, "QA1/", false, 1, "QA1/"},
        {eStrPrefix, "QAB12", false, 0, nullptr},
        {eStrPrefix, "QA1BCD", false, 0, nullptr},
        {eStrPrefix, "dl", true, 1, "DL"},
        {eStrDXCC, "QA", false, 1, "QA"},
        {eStrDXCC, "USA", false, 0, nullptr},
        {eStrDXCC3, "USA", false, 1, "K;;H"},
        {eStrDXCC, "", false, 0, nullptr},
        {eStrDXCC, "dl", true, 1, "DL"},
        {eStrDXCC4, "deutsch", false, 1, "DL;;H Y2;;D"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.s);
        // Refilled for each case, so a result left by the previous one cannot satisfy the
        // comparison.
        QString sresult = QStringLiteral("vorher");
        EXPECT_EQ(oPrefix->strTest(f.e, QString::fromLatin1(f.s), sresult, f.mitSuche), f.r);
        if (f.sresult) {
            EXPECT_EQ(sresult, QString::fromLatin1(f.sresult));
        }
    }
    QString unveraendert = QStringLiteral("bleibt");
    // A kind outside call, prefix and DXCC gives 0 and must not touch the output.
    EXPECT_EQ(oPrefix->strTest(eStrBand, QStringLiteral("20M"), unveraendert, false), 0);
    EXPECT_EQ(unveraendert, "bleibt");

    // The field validation reaches the same test through its hook.
    TRefdataFeldtests feldtests;
    QString r;
    // The hook takes the search flag before the output text, the reverse of strTest.
    EXPECT_EQ(feldtests.prefixStrTest(eStrCall, QStringLiteral("QA1BC"), false, r), 2);
    EXPECT_EQ(r, "QA1BC");
}

} // namespace
