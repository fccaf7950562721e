// The picture store, the picture loader and the paint helper.
#include "core/globals.h"
#include "services/services_globals.h"
#include "core/services/programmfkt.h"
#include "globals_setzen.h"
#include "ui/forms/bildressourcen.h"
#include "ui/forms/forms_globals.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace melvok {
namespace {

// The objects of the start-up list with a visible trace monitor.
class BildFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::installiereGlobals({installCoreGlobals, installServicesGlobals, installFormsGlobals});
        monitor.anzeige = true;
        monitor.sichtbar = true;
        // Only the address of the fixture's own monitor is handed over, so TearDown() has to take
        // it back.
        oProgrammFkt->setSQLMonitorSchreiber(&monitor);
    }
    void TearDown() override
    {
        // Detached first, while oProgrammFkt can still be used; after freeGlobals() the pointer
        // must not be touched.
        oProgrammFkt->setSQLMonitorSchreiber(nullptr);
        freeGlobals();
    }
    // Counts the trace lines that contain s; a line with s in it twice still counts once.
    int zeilenMit(const QString& s) const
    {
        int n = 0;
        for (const QString& z : monitor.zeilen)
            n += z.contains(s) ? 1 : 0;
        return n;
    }
    TSQLMonitorSchreiber monitor;
};

TEST_F(BildFixture, AllgMakesTheStoreOnceWithOneTracePair)
{
    TFormBildressourcen* a = TBildressourcenFkt::Allg();
    TFormBildressourcen* b = TBildressourcenFkt::Allg();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    // Two calls but one line: only the call that makes the store writes the trace pair, the second
    // just returns the pointer.
    EXPECT_EQ(zeilenMit(QStringLiteral("TBildressourcenFkt.Allg in")), 1);
    EXPECT_EQ(zeilenMit(QStringLiteral("TBildressourcenFkt.Allg out")), 1);
}

TEST_F(BildFixture, LookUpIgnoresCaseRendersAtTheRatioAndCaches)
{
    TFormBildressourcen* s = TBildressourcenFkt::Allg();
    EXPECT_TRUE(s->HatBild(QStringLiteral("imgBtnClose32")));
    EXPECT_EQ(s->Groesse(QStringLiteral("imgbtnclose24g")), QSize(24, 24));
    EXPECT_EQ(s->Groesse(QStringLiteral("imgverlauf")), QSize(16, 64)); // the glyph's own size

    // The ratio multiplies the pixels, not the logical size: 32 at ratio 2.0 gives 64 x 64 pixels
    // that still report 32 x 32 device-independent units.
    const QPixmap p = s->Bild(QStringLiteral("IMGBTNCLOSE32"), 2.0);
    ASSERT_FALSE(p.isNull());
    EXPECT_EQ(p.size(), QSize(64, 64));
    EXPECT_EQ(p.deviceIndependentSize().toSize(), QSize(32, 32));
    const QImage bild = p.toImage();
    EXPECT_GT(bild.pixelColor(32, 32).alpha(), 0); // drawn, not empty
    EXPECT_EQ(bild.pixelColor(0, 0).alpha(), 0);   // transparent corner

    // The counter is read after the first rendering, so an unchanged value proves that the next
    // call rendered nothing. That call spells the name in lower case, which shows that the cache
    // ignores case too.
    const int vorher = s->GerenderteBilder();
    const QPixmap nochmal = s->Bild(QStringLiteral("imgbtnclose32"), 2.0);
    EXPECT_EQ(nochmal.cacheKey(), p.cacheKey());
    EXPECT_EQ(s->GerenderteBilder(), vorher);

    // An unknown name: no picture and a trace line.
    EXPECT_TRUE(s->Bild(QStringLiteral("imgbtngibtesnicht32")).isNull());
    EXPECT_EQ(zeilenMit(QStringLiteral("imgbtngibtesnicht32")), 1);
}

TEST_F(BildFixture, SizeSwapKeepsThePictureWhenNoNameMatches)
{
    TFormBildressourcen* s = TBildressourcenFkt::Allg();
    QPixmap bild = s->Bild(QStringLiteral("imgbtnok32"), 1.0);
    // QPixmap's cache key changes with its contents, so comparing keys shows whether the picture
    // was replaced without comparing pixels.
    const qint64 alt = bild.cacheKey();
    // The second text is swapped for the third within the name: 32 to 20 leads to no known
    // picture, so the answer is false and bild stays as it was. With 24 a picture is found and
    // bild, passed by reference, is overwritten.
    EXPECT_FALSE(s->GroesseTauschen(QStringLiteral("imgbtnok32"), QStringLiteral("32"), QStringLiteral("20"), bild, 1.0));
    EXPECT_EQ(bild.cacheKey(), alt);
    EXPECT_TRUE(s->GroesseTauschen(QStringLiteral("imgbtnok32"), QStringLiteral("32"), QStringLiteral("24"), bild, 1.0));
    EXPECT_EQ(bild.size(), QSize(24, 24));
}

TEST_F(BildFixture, EveryNameRendersAndTheGalleryIsSaved)
{
    TFormBildressourcen* s = TBildressourcenFkt::Allg();
    const QStringList namen = s->Namen();
    // Stops here on an empty list, which would give an image of height 0 and a loop that checks
    // nothing.
    ASSERT_FALSE(namen.isEmpty());
    // One row per picture: the name and the picture at its size.
    const int zeile = 40;
    QImage galerie(360, zeile * int(namen.size()), QImage::Format_RGB32);
    galerie.fill(Qt::white);
    // Declared after the image, so that on an early return from a failed ASSERT the painter is
    // destroyed before the image it paints on.
    QPainter p(&galerie);
    int y = 0;
    for (const QString& n : namen) {
        const QPixmap bild = s->Bild(n, 1.0);
        ASSERT_FALSE(bild.isNull()) << n.toStdString();
        // Heights above 64 are expected to come out as 64; smaller pictures keep their own height.
        EXPECT_EQ(bild.size().height(), std::min(s->Groesse(n).height(), 64)) << n.toStdString();
        p.drawText(QRect(4, y, 200, zeile), Qt::AlignVCenter, n);
        // Centres the picture in its row: a height of 24 starts (40 - 24) / 2 = 8 pixels down. One
        // of 16 x 64 is fitted into 16 x 40, becomes 10 x 40 and starts at the top of the row.
        p.drawPixmap(210, y + (zeile - std::min(bild.height(), zeile)) / 2,
                     bild.scaled(bild.width(), std::min(bild.height(), zeile), Qt::KeepAspectRatio));
        y += zeile;
    }
    // The painter has to let go of the image before it is saved.
    p.end();
    const QString ordner = QStringLiteral(MELVOK_BINARY_DIR) + QStringLiteral("/bilder");
    // QImage::save() does not create folders, so the path is made first.
    QDir().mkpath(ordner);
    EXPECT_TRUE(galerie.save(ordner + QStringLiteral("/galerie.png")));
}

TEST(PaintFkt, CornerRadiusAndFrame)
{
    ThpPaintFkt f;
    struct Fall { enumPaintPanelMuster muster; int rundung; int rahmen; };
    for (const Fall& fall : {Fall{ePaintPColorItemVoll, 4, 1}, Fall{ePaintPColorItemVollFett, 4, 2},
                             Fall{ePaintPNone, 4, 1}}) {
        // Both start at 0, a value no case expects, so an output that is not written fails the
        // test.
        int rundung = 0, rahmen = 0;
        f.BerechneRundungRahmen(rundung, rahmen, nullptr, fall.muster);
        EXPECT_EQ(rundung, fall.rundung);
        EXPECT_EQ(rahmen, fall.rahmen);
    }
    // Ties the count to this enumerator's value: a pattern inserted before it shifts the value,
    // and the test fails until the constant follows.
    EXPECT_EQ(int(ePaintPSeitenHellHellAbgerundet) + 1, kPaintPanelMusterAnzahl);
    // Patterns paint nothing here.
    QImage b(10, 10, QImage::Format_RGB32);
    b.fill(Qt::white);
    QPainter p(&b);
    EXPECT_FALSE(f.Paint(ePaintPSeiten, eThemaMusterIDNone, nullptr, &p, nullptr, 0, 0));
    p.end();
    EXPECT_EQ(b.pixelColor(5, 5), QColor(Qt::white));
}

} // namespace
} // namespace melvok
