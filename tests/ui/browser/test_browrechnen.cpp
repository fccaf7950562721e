// The browser's proportional scroll bar, row height factor and font name.
#include "ui/browser/browrechnen.h"

#include <gtest/gtest.h>

namespace melvok {
namespace {

TEST(BrowRechnen, BarPositionOfARow)
{
    // Rows count from 1, so the position is (row - 1) * max / count, rounded: row 3 of 7 gives 200
    // / 7 = 28.57, hence 29. A list without rows gives -1, which is no bar position.
    EXPECT_EQ(browScrollPosition(1, 100, 1000), 0);
    EXPECT_EQ(browScrollPosition(501, 100, 1000), 50);
    EXPECT_EQ(browScrollPosition(1000, 100, 1000), 100); // 99.9 rounds up
    EXPECT_EQ(browScrollPosition(3, 100, 7), 29);
    EXPECT_EQ(browScrollPosition(1, 100, 0), -1);
}

TEST(BrowRechnen, MovedBarSendsTheList)
{
    struct Fall {
        const char* name;
        int pos, recNo, max, anzahl;
        eBrowScrollZiel ziel;
        // Signed number of rows, positive downwards; 0 when the target is an end of the list or
        // nothing.
        int schritt;
    };
    // The bar position is compared with the one the row itself maps to. Row 401 stands at 40, so
    // 60 means 20 of 100 bar units, or 200 of 1000 rows. Rows 51 and 951 stand at 5 and 95, so 3
    // and 97 move them by 20 rows instead of jumping; yet 100 jumps even from row 995, which maps
    // to 99.
    const Fall faelle[] = {
        // Row 201 of 1000 maps to 20 on a bar of 100.
        {"near the bottom while above", 97, 201, 100, 1000, eBrowScrollZiel::Letzte, 0},
        {"bottom end", 100, 995, 100, 1000, eBrowScrollZiel::Letzte, 0},
        {"near the top while below", 2, 401, 100, 1000, eBrowScrollZiel::Erste, 0},
        {"top end", 0, 401, 100, 1000, eBrowScrollZiel::Erste, 0},
        {"in between: by the rows moved over", 60, 401, 100, 1000, eBrowScrollZiel::Schritt, 200},
        {"up", 30, 401, 100, 1000, eBrowScrollZiel::Schritt, -100},
        {"near the top while near it too", 3, 51, 100, 1000, eBrowScrollZiel::Schritt, -20},
        {"near the bottom while near it too", 97, 951, 100, 1000, eBrowScrollZiel::Schritt, 20},
        {"where it stands", 40, 401, 100, 1000, eBrowScrollZiel::Keins, 0},
        {"no rows", 50, 1, 100, 0, eBrowScrollZiel::Keins, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto z = browScrollZiel(f.pos, f.recNo, f.max, f.anzahl);
        EXPECT_EQ(z.ziel, f.ziel);
        EXPECT_EQ(z.schritt, f.schritt);
    }
}

TEST(BrowRechnen, RowHeightAndFont)
{
    EXPECT_DOUBLE_EQ(browRowHeightFaktor(0), 1.25);
    EXPECT_DOUBLE_EQ(browRowHeightFaktor(2), 1.7);
    EXPECT_DOUBLE_EQ(browRowHeightFaktor(3), 2.2);
    // Values outside the table, above or below, fall back to the neutral factor.
    EXPECT_DOUBLE_EQ(browRowHeightFaktor(7), 1.0);
    EXPECT_DOUBLE_EQ(browRowHeightFaktor(-1), 1.0);
    // An empty name selects the second argument and "-" the third.
    EXPECT_EQ(browFontName(QStringLiteral("courier"), QStringLiteral("Arial"), QStringLiteral("Tahoma")),
              QStringLiteral("Courier New"));
    EXPECT_EQ(browFontName(QString(), QStringLiteral("Arial"), QStringLiteral("Tahoma")), QStringLiteral("Arial"));
    EXPECT_EQ(browFontName(QStringLiteral("-"), QStringLiteral("Arial"), QStringLiteral("Tahoma")),
              QStringLiteral("Tahoma"));
    EXPECT_EQ(browFontName(QStringLiteral("Courier New"), QStringLiteral("Arial"), QStringLiteral("Tahoma")),
              QStringLiteral("Courier New"));
}

} // namespace
} // namespace melvok
