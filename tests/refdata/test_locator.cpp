/*
 * Checks the conversion between Maidenhead locators, degrees and map pixels, and the distance and
 * heading between two positions. Locators are decoded to the centre of their subsquare, and these
 * centres then serve as known positions for distances and for the way back to a locator. Rejected
 * input is covered along with valid input: the degree and distance calls clear their results,
 * while the map call leaves them alone. The fixture holds one converter, so calls within a test
 * share its state.
 */
#include "refdata/locator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace melvok {
namespace {

// GoogleTest builds a new fixture object for each test, so nothing the converter remembers passes
// from one test to the next.
class LocatorTest : public ::testing::Test {
protected:
    ToLocator loc;

    struct Grad {
        bool ok;
        int Lg, Lm, Ls, Bg, Bm, Bs;
        double gl, gb, Lmd, Bmd;
        QChar LR, BR;
    };
    // Collects the many output arguments in one value. The direction letters start as null
    // characters, so a blank found in them was written by the call.
    Grad lies(const QString& l, bool entf)
    {
        Grad g{};
        g.ok = loc.Loc2GradEx(l, g.Lg, g.Lm, g.Ls, g.Bg, g.Bm, g.Bs, g.gl, g.gb, g.Lmd, g.Bmd, g.LR, g.BR, entf);
        return g;
    }
};

TEST_F(LocatorTest, CheckLocPrim)
{
    // Field letters run from A to R, subsquare letters from A to X, and lower case is refused.
    // Characters after the sixth are ignored, which is why "JN48QMXYZ" passes.
    for (const char* gut : {"JN48QM", "JN48", "JN", "", "AA00AA", "RR99XX", "JN48QMXYZ"})
        EXPECT_TRUE(ToLocator::CheckLocPrim(QString::fromLatin1(gut))) << gut;
    for (const char* schlecht : {"JN48QZ", "SN48", "jn48", "JNA8", "1N48", "JN48Q1", "JN48qm"})
        EXPECT_FALSE(ToLocator::CheckLocPrim(QString::fromLatin1(schlecht))) << schlecht;
    // Only the characters present are tested; callers test the length.
    EXPECT_TRUE(ToLocator::CheckLocPrim(QStringLiteral("J")));
    EXPECT_TRUE(ToLocator::CheckLocPrim(QStringLiteral("JN4")));
}

TEST_F(LocatorTest, Loc2GradExCentres)
{
    // The subsquare starts at 0 degrees and measures 5 by 2.5 minutes, so its centre lies at 2'30"
    // and 1'15".
    Grad g = lies(QStringLiteral("JJ00AA"), false);
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.Lg, 0);
    EXPECT_EQ(g.Lm, 2);
    EXPECT_EQ(g.Ls, 30);
    EXPECT_EQ(g.Bg, 0);
    EXPECT_EQ(g.Bm, 1);
    EXPECT_EQ(g.Bs, 15);
    EXPECT_EQ(g.LR, QLatin1Char('E'));
    EXPECT_EQ(g.BR, QLatin1Char('N'));

    g = lies(QStringLiteral("AA00AA"), false);
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.LR, QLatin1Char('W'));
    EXPECT_EQ(g.Lg, 179);
    EXPECT_EQ(g.Lm, 57);
    EXPECT_EQ(g.Ls, 30);
    EXPECT_NEAR(g.gl, 179.958333, 1e-5); // western magnitude
    EXPECT_EQ(g.BR, QLatin1Char('S'));
    // South is shown by a negative degree value beside positive minutes, whereas the longitude
    // above is a plain magnitude with the side given by its letter.
    EXPECT_EQ(g.Bg, -89);
    EXPECT_EQ(g.Bm, 58);
    EXPECT_EQ(g.Bs, 45);

    g = lies(QStringLiteral("AA00AA"), true);
    // The same meridian counted eastwards: 360 - 179.958333 = 180.041667.
    EXPECT_NEAR(g.gl, 180.041667, 1e-5); // east, for the distance formulas

    // J starts at 0 and O at 50 degrees. Digit 4 adds 8 and 4 degrees, and X adds 1°55' and
    // 57'30". With half a subsquare on top this gives 9°57'30" and 54°58'45".
    g = lies(QStringLiteral("jo"), false); // completed to JO44XX, case folded
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.Lg, 9);
    EXPECT_EQ(g.Lm, 57);
    EXPECT_EQ(g.Ls, 30);
    EXPECT_EQ(g.Bg, 54);
    EXPECT_EQ(g.Bm, 58);
    EXPECT_EQ(g.Bs, 45);
    EXPECT_EQ(g.LR, QLatin1Char('E'));

    g = lies(QStringLiteral("JN48"), false);
    EXPECT_EQ(g.Lg, 9);
    EXPECT_EQ(g.Lm, 2);
    EXPECT_EQ(g.Ls, 30);
    EXPECT_EQ(g.Bg, 48);
    EXPECT_EQ(g.Bm, 31);
    EXPECT_EQ(g.Bs, 15);

    // Shorter locators are read as the centre of their area.
    const struct { const char* kurz; const char* voll; } vervollstaendigt[] = {
        {"JN", "JN44XX"}, {"JN4", "JN44MX"}, {"JN48", "JN48MM"}, {"JN48Q", "JN48QM"}};
    // Exact equality is meant here, because a short locator and its completed form should go
    // through the same arithmetic. The lower-case call also covers folding in Vervollstaendige.
    for (const auto& v : vervollstaendigt) {
        const Grad k = lies(QString::fromLatin1(v.kurz), true);
        const Grad w = lies(QString::fromLatin1(v.voll), true);
        EXPECT_TRUE(k.ok) << v.kurz;
        EXPECT_EQ(k.gl, w.gl) << v.kurz;
        EXPECT_EQ(k.gb, w.gb) << v.kurz;
        EXPECT_EQ(ToLocator::Vervollstaendige(QString::fromLatin1(v.kurz).toLower()),
                  QString::fromLatin1(v.voll));
    }

    g = lies(QStringLiteral("JN4\u00D8"), false); // a slashed zero reads as 0
    EXPECT_TRUE(g.ok);
    EXPECT_EQ(g.Bg, 40);
}

TEST_F(LocatorTest, UnreadableLocatorsGiveZeros)
{
    // Seven characters are refused here although CheckLocPrim accepts them, so the length is
    // tested separately from the characters.
    for (const char* schlecht : {"", "J", "JN48QMA", "JN48QZ", "SN48", "12", "JN 48", "JN48ß"}) {
        Grad g = lies(QString::fromUtf8(schlecht), true);
        EXPECT_FALSE(g.ok) << schlecht;
        EXPECT_EQ(g.Lg, 0);
        EXPECT_EQ(g.Bs, 0);
        EXPECT_EQ(g.gl, 0.0);
        EXPECT_EQ(g.LR, QLatin1Char(' '));
        EXPECT_EQ(g.BR, QLatin1Char(' '));
    }
}

TEST_F(LocatorTest, DistanceAndHeading)
{
    // The start value -1 ensures that the zeros expected later were written by a call.
    double e = -1, b = -1;
    EXPECT_TRUE(loc.LocLoc2Entf(QStringLiteral("JJ00"), QStringLiteral("JK00"), e, b));
    // The centres are 10 degrees of latitude apart, and a degree counts as 111.12 km.
    EXPECT_NEAR(e, 1111.2, 1e-6);
    EXPECT_NEAR(b, 0.0, 1e-6);

    EXPECT_TRUE(loc.LocLoc2Entf(QStringLiteral("JK00"), QStringLiteral("JJ00"), e, b));
    EXPECT_NEAR(e, 1111.2, 1e-6);
    EXPECT_NEAR(b, 180.0, 1e-6);

    for (const char* l : {"JN48QM", "AA00AA", "RR99XX", "JJ00"}) {
        EXPECT_TRUE(loc.LocLoc2Entf(QString::fromLatin1(l), QString::fromLatin1(l), e, b)) << l;
        EXPECT_EQ(e, 0.0) << l;
        EXPECT_EQ(b, 0.0) << l;
    }

    // East along the equator: a quarter of the way round.
    EXPECT_TRUE(loc.LocLoc2Entf(QStringLiteral("JJ00"), QStringLiteral("NJ00"), e, b));
    // J to N is four fields of 20 degrees. Both centres lie about half a degree north of the
    // equator, so the first heading is slightly below 90, hence the wide tolerance.
    EXPECT_NEAR(e, 80 * 111.12, 1.0);
    EXPECT_NEAR(b, 90.0, 1.0);
    EXPECT_TRUE(loc.LocLoc2Entf(QStringLiteral("NJ00"), QStringLiteral("JJ00"), e, b));
    EXPECT_NEAR(b, 270.0, 1.0);

    double laenge = -1;
    EXPECT_TRUE(loc.LocLoc2EntfEx(QStringLiteral("JN48"), QStringLiteral("AA00AA"), e, b, laenge));
    // The last output is the second locator's longitude, counted eastwards and in radians.
    EXPECT_NEAR(laenge, 180.041667 * 3.14159265358979 / 180, 1e-6);
    EXPECT_GT(b, 0.0);
    EXPECT_LT(b, 360.0);

    // Antipodes: no heading beyond 20000 km.
    EXPECT_TRUE(loc.LocLoc2Entf(QStringLiteral("JJ00MM"), QStringLiteral("AI09ML"), e, b));
    // The centres are 1°2'30" E, 0°31'15" N and 178°57'30" W, 0°31'15" S, exactly opposite. Any
    // direction would lead there, so 0 is the fixed answer.
    EXPECT_NEAR(e, 180 * 111.12, 1e-3);
    EXPECT_EQ(b, 0.0);
}

TEST_F(LocatorTest, UnreadableLocatorGivesNoDistance)
{
    double e = 5, b = 5, l = 5;
    EXPECT_FALSE(loc.LocLoc2Entf(QStringLiteral("JN48"), QStringLiteral("XX99"), e, b));
    EXPECT_EQ(e, 0.0);
    EXPECT_EQ(b, 0.0);
    e = b = 5;
    EXPECT_FALSE(loc.LocLoc2EntfEx(QString(), QStringLiteral("JN48"), e, b, l));
    EXPECT_EQ(e, 0.0);
    EXPECT_EQ(b, 0.0);
    EXPECT_EQ(l, 0.0);
}

TEST_F(LocatorTest, DegreesToLocator)
{
    QChar lr = QLatin1Char('E'), br = QLatin1Char('N');
    QString l;
    loc.GradEx2Loc(9, 2, 30, 48, 31, 15, lr, br, l);
    EXPECT_EQ(l, QStringLiteral("JN48MM"));
    // The letters are both input and output: "E" is understood but comes back as "O".
    EXPECT_EQ(lr, QLatin1Char('O'));
    EXPECT_EQ(loc.Grad2Loc(9.0416, 48.5208), QStringLiteral("JN48MM"));

    // Round trip over the grid: the centre of each subsquare gives it back.
    for (const char* z : {"JJ00AA", "AA00AA", "RR99XX", "IO91WM", "FN31PR", "QF56OD", "GG66RS",
                          "IJ99XX", "JI00AX", "KI09AA"}) {
        const QString ziel = QString::fromLatin1(z);
        double lon, lat;
        ASSERT_TRUE(loc.Loc2Grad(ziel, lon, lat)) << z;
        // Brings a longitude counted eastwards into the range around zero; 180.041667 for AA00AA
        // becomes -179.958333.
        if (lon > 180) lon -= 360;
        EXPECT_EQ(loc.Grad2Loc(lon, lat), ziel) << z;
    }

    lr = QLatin1Char('W');
    br = QLatin1Char('S');
    loc.GradEx2Loc(0, 30, 0, 0, 30, 0, lr, br, l);
    // Half a degree west is 1.5 degrees into square 9, or 18 steps of 5 minutes, which is S. Half
    // a degree south is 12 steps of 2.5 minutes, which is M.
    EXPECT_EQ(l, QStringLiteral("II99SM"));
    // Unknown letters are taken as east and north, and are replaced by the letters used.
    lr = QLatin1Char('?');
    br = QLatin1Char('?');
    loc.GradEx2Loc(0, 0, 0, 90, 0, 0, lr, br, l); // the pole is kept inside the grid
    EXPECT_EQ(lr, QLatin1Char('O'));
    EXPECT_EQ(br, QLatin1Char('N'));
    EXPECT_EQ(l, QStringLiteral("JR09AX"));

    // A position that is not a number, or is absurdly large, gives an empty locator.
    EXPECT_EQ(loc.Grad2Loc(std::nan(""), 0), QString());
    EXPECT_EQ(loc.Grad2Loc(1e300, 0), QString());

    int lg, lm, bg, bm;
    loc.Grad2GradMin(-0.5, -10.25, lg, lm, bg, bm, lr, br);
    // The sign moves into the direction letter, since a degree value of 0 could not carry it.
    EXPECT_EQ(lg, 0);
    EXPECT_EQ(lm, 30);
    EXPECT_EQ(bg, 10);
    EXPECT_EQ(bm, 15);
    EXPECT_EQ(lr, QLatin1Char('W'));
    EXPECT_EQ(br, QLatin1Char('S'));
    loc.Grad2GradMin(359.5, 1.0, lg, lm, bg, bm, lr, br);
    EXPECT_EQ(lr, QLatin1Char('W'));
    EXPECT_EQ(lm, 30);
}

// Every position gets the square it lies in: a hair west or south of a field,
// square or subsquare border stays on its own side, also where the degrees are
// negative; a position on a border belongs to the square to its north-east.
TEST_F(LocatorTest, PositionsAtBordersGetTheirOwnSquare)
{
    // Far above the rounding error of a double at these sizes, yet tiny beside a subsquare.
    constexpr double h = 1e-6;            // about ten centimetres
    constexpr double u5 = 5.0 / 60;       // width of a subsquare
    constexpr double u25 = 2.5 / 60;      // height of a subsquare
    struct Fall {
        double lon, lat;
        const char* loc;
    };
    // The cases just west or south of a border catch rounding towards zero: -0.000001 must fall
    // into field I, square 9, subsquare X, not into J. At the limits, longitude 180 wraps round to
    // field A, while latitude 90 is held in the topmost row.
    const Fall faelle[] = {
        // Zero meridian and equator: four fields meet.
        {0, 0, "JJ00AA"},
        {-h, 0, "IJ90XA"},
        {h, 0, "JJ00AA"},
        {0, -h, "JI09AX"},
        {0, h, "JJ00AA"},
        {-h, -h, "II99XX"},
        {-0.0001, 0.5, "IJ90XM"},
        {-10.0001, 45.0, "IN45XA"},
        {-10.0, 45.0, "IN55AA"},
        {-9.9999, 45.0, "IN55AA"},
        // Square borders west and south of zero, and east and north of it.
        {-2, -1, "II99AA"},
        {-2 - h, -1, "II89XA"},
        {-2, -1 - h, "II98AX"},
        {-2 + h, -1 + h, "II99AA"},
        {2, 1, "JJ11AA"},
        {2 - h, 1 - h, "JJ00XX"},
        {2 + h, 1 + h, "JJ11AA"},
        // Subsquare borders on both sides.
        {u5, u25, "JJ00BB"},
        {u5 - h, u25 - h, "JJ00AA"},
        {-u5, -u25, "II99XX"},
        {-u5 - h, -u25 - h, "II99WW"},
        {-u5 + h, -u25 + h, "II99XX"},
        {-120 - u5, -30 - u25, "CF99XX"},
        {-120 - u5 - h, -30 - u25 - h, "CF99WW"},
        // Field borders away from zero.
        {20, 10, "KK00AA"},
        {20 - h, 10 - h, "JJ99XX"},
        {-20, -10, "II00AA"},
        {-20 - h, -10 - h, "HH99XX"},
        // A border given back from locator arithmetic stays on its border.
        {8 + 12 * u5, 48 + 13 * u25, "JN48MN"},
        // The date line and the poles stay inside the grid.
        {180, 90, "AR09AX"},
        {-180, -90, "AA00AA"},
        {180 - h, 0, "RJ90XA"},
        {-180 + h, 90 - h, "AR09AX"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(loc.Grad2Loc(f.lon, f.lat), QString::fromLatin1(f.loc)) << f.lon << " " << f.lat;
}

TEST_F(LocatorTest, PointDistances)
{
    double e, b, lon, lat;
    ASSERT_TRUE(loc.Loc2Grad(QStringLiteral("JK00"), lon, lat));
    EXPECT_TRUE(loc.LocGrad2Entf(QStringLiteral("JJ00"), lon, lat, e, b));
    EXPECT_NEAR(e, 1111.2, 1e-6);
    EXPECT_NEAR(b, 0, 1e-6);
    EXPECT_FALSE(loc.LocGrad2Entf(QStringLiteral("J"), lon, lat, e, b));
    EXPECT_FALSE(loc.LocGrad2Entf(QStringLiteral("JJ00"), std::nan(""), lat, e, b));

    // Longitude comes before latitude in both positions, so this goes due north and the next call
    // due west.
    loc.GradGrad2Entf(0, 0, 0, 10, e, b);
    EXPECT_NEAR(e, 1111.2, 1e-6);
    EXPECT_NEAR(b, 0, 1e-6);
    // Must follow the call above with the same own position, so that the remembered latitude is
    // used; the call after it changes the position.
    loc.GradGrad2Entf(0, 0, -10, 0, e, b); // cached own latitude
    EXPECT_NEAR(e, 1111.2, 1e-6);
    EXPECT_NEAR(b, 270, 1e-6);
    loc.GradGrad2Entf(10, 50, 10, 50, e, b);
    EXPECT_EQ(e, 0.0);
    EXPECT_EQ(b, 0.0);

    EXPECT_FALSE(loc.Loc2Grad(QStringLiteral("ZZ"), lon, lat));
    EXPECT_EQ(lon, 0.0);
    EXPECT_EQ(lat, 0.0);
}

TEST_F(LocatorTest, WorldMapPixel)
{
    std::uint16_t x = 1, y = 2;
    loc.Loc2WeltCluster(QStringLiteral("JN48"), x, y);
    EXPECT_EQ(x, 312);
    EXPECT_EQ(y, 111);
    loc.Loc2WeltCluster(QStringLiteral("aa"), x, y);
    // The westernmost field lies far to the right of JN48, so x does not simply grow with
    // longitude. Integer division makes the second term 8, giving 612.
    EXPECT_EQ(x, 604 + 22 * 4 / 10);
    EXPECT_EQ(y, 397);
    // Unlike the degree functions, this one leaves x and y untouched when the locator cannot be
    // read, so a caller keeps its earlier pixel.
    x = 7;
    y = 8;
    loc.Loc2WeltCluster(QStringLiteral("ZZ00"), x, y);
    loc.Loc2WeltCluster(QStringLiteral("JN48QMX"), x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
}

} // namespace
} // namespace melvok
