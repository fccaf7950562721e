// The browser's column-layout record and its protocol line.
#include "ui/browser/browregarr.h"

#include "ui/browser/hpbrow.h"

#include <gtest/gtest.h>

namespace melvok {
namespace {

TRegArrQuelle details(int keyNr, std::vector<int> breiten)
{
    TRegArrQuelle q;
    q.keyNr = keyNr;
    q.ansicht = 0;
    q.spaltenErfassen = true;
    // The lambda holds its own copy of the widths because it is called after this function has
    // returned. Columns past the end report 0.
    q.spaltenBreite = [breiten](int i) { return i < int(breiten.size()) ? breiten[std::size_t(i)] : 0; };
    return q;
}

TEST(BrowRegArr, DetailsWidthsPerKeyAndTheirText)
{
    TRegArr r;
    TRegArrQuelle q = details(2, {80, 0, 45});
    q.fontSkal = 1.0;
    q.fScale = 2.0; // stored unzoomed: 40, 0, 22.5 -> 22 (halves to even)
    browRegArrFuellen(r, q);
    EXPECT_EQ(r.aktKey, 2);
    EXPECT_EQ(r.Spalten[2][0], 40);
    EXPECT_EQ(r.Spalten[2][2], 22);
    EXPECT_EQ(browRegArrBreite(47, 1.0, 2.0), 24); // 23.5 -> 24

    // Each key from 1 to 50 ends in ":-": key 1 is empty, key 2 keeps the 0 between its widths but
    // no trailing zeros, and the loop adds the other 48.
    QString erwartet = QStringLiteral("2-0-0-:-40-0-22-:-");
    for (int k = 3; k <= 50; ++k)
        erwartet += QStringLiteral(":-");
    EXPECT_EQ(browRegArrText(r, false), erwartet);
    EXPECT_EQ(browRegArrText(r, true), QStringLiteral("2-0-0-"));
    EXPECT_EQ(browRegArrZeile(48, 1.0, r, true), QStringLiteral("InReg Liste48:FS(1)2-0-0-"));
}

TEST(BrowRegArr, KeysWithoutARowAreSkipped)
{
    // Both values lie just outside the accepted keys 1 to 60. The key is still recorded, while the
    // nonzero widths would expose a stray write.
    for (int k : {0, 61}) {
        SCOPED_TRACE(k);
        TRegArr r;
        browRegArrFuellen(r, details(k, {80, 90}));
        EXPECT_EQ(r.aktKey, k);
        for (const auto& z : r.Spalten)
            for (int w : z)
                ASSERT_EQ(w, 0);
    }
    TRegArr r;
    browRegArrFuellen(r, details(60, {80}));
    EXPECT_EQ(r.Spalten[60][0], 80);
}

TEST(BrowRegArr, ShortViewKeepsItsColumnWidthOnly)
{
    TRegArr r;
    TRegArrQuelle q = details(1, {80});
    // Column capture stays on and a width of 80 is on offer, so only the view keeps row 1 empty.
    q.ansicht = 1;
    q.kurzMitSpalte = true;
    q.kurzBreite = 120;
    browRegArrFuellen(r, q);
    EXPECT_EQ(r.KurzBreite, 120);
    EXPECT_EQ(r.Spalten[1][0], 0);
    r = TRegArr();
    EXPECT_EQ(r.KurzBreite, 0);
    EXPECT_EQ(r.aktKey, 0);
}

} // namespace
} // namespace melvok
