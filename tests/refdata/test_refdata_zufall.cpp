// Random input for the routines that see every keystroke of the call and
// locator fields: whatever is typed, they answer without failing and their
// answers keep the shape the callers rely on. Run under the address and
// undefined-behaviour sanitizers to catch out-of-range reads.
#include "refdata/locator.h"
#include "refdata/prefix.h"

#include "refdata_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace melvok {
namespace {

class ZufallTest : public RefdataGlobalsTest {
protected:
    std::mt19937 rng{20240611u}; // fixed seed: a failure repeats
    QString zufallsText(const QString& alphabet, int maxLaenge)
    {
        std::uniform_int_distribution<int> laenge(0, maxLaenge);
        std::uniform_int_distribution<int> zeichen(0, int(alphabet.size()) - 1);
        QString s;
        for (int n = laenge(rng); n > 0; --n) s += alphabet.at(zeichen(rng));
        return s;
    }
};

// The characters an operator can get into the call field: call characters in
// both cases, every separator, wildcards of the prefix tables, the slashed
// zero, letters whose upper case is longer or outside Latin-1, a lone
// surrogate.
const QString kRufzeichenAlphabet = QString::fromUtf8("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                                      "////  \\-#?~.,$\t\u00D8\u00F8\u00DF\u00E4\u0414\u03A9\uFB00")
                                    + QChar(0xD800);

bool istRufzeichenZeichen(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'#' || u == u'-' || u == u'/' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z');
}

TEST_F(ZufallTest, CallSplitOfRandomText)
{
    ToPrefix p;
    for (int i = 0; i < 20000; ++i) {
        const QString s = zufallsText(kRufzeichenAlphabet, 14);
        std::uint8_t d = 0;
        const QString call = p.ZerlegeCall(s, true, d);
        const QString pref = p.ZerlegeCall(s, false, d);
        EXPECT_TRUE(d == 0 || d == 255) << qPrintable(s);
        // The call part never ends in a separator and holds only call
        // characters and separators of the typed text.
        if (!call.isEmpty()) {
            EXPECT_TRUE(istRufzeichenZeichen(call.back())) << qPrintable(s);
        }
        for (const QString& teil : {call, pref})
            for (const QChar c : teil)
                EXPECT_TRUE(istRufzeichenZeichen(c) || s.contains(c) || s.toUpper().contains(c)) << qPrintable(s);
        (void)p.CallhatPrefix(s);
        (void)p.GetCallSuffixNoStat(s);
        (void)ToPrefix::GetCallA98(s, true);
        (void)ToPrefix::GetCallA98(s, false);
        (void)ToPrefix::HolePrefixAusCall(s, true);
        (void)ToPrefix::HolePrefixAusCall(s, false);
        (void)p.DXCC2ADIFNr(s);
        EXPECT_TRUE(p.ADIFNr2DXCC(s).isEmpty() || p.DXCC2ADIFNr(p.ADIFNr2DXCC(s)) != 0) << qPrintable(s);
        const QString t = zufallsText(kRufzeichenAlphabet, 4);
        std::uint8_t laenge = 0;
        if (ToPrefix::SpecialCall(s, t, laenge, i % 2 == 0)) {
            EXPECT_LE(int(laenge), std::max<int>(2, int(s.size()))) << qPrintable(s);
        } else {
            EXPECT_EQ(laenge, 0);
        }
        (void)ToPrefix::IstITUBlock(s.left(2), t.left(1));
    }
}

TEST_F(ZufallTest, LocatorOfRandomText)
{
    ToLocator l;
    const QString alphabet = QString::fromUtf8("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                               " /\u00D8\u00DF\u0131\u017F\u212A");
    for (int i = 0; i < 20000; ++i) {
        const QString a = zufallsText(alphabet, 8);
        const QString b = zufallsText(alphabet, 8);
        int lg, lm, ls, bg, bm, bs;
        double gl, gb, lmd, bmd;
        QChar lr, br;
        const bool ok = l.Loc2GradEx(a, lg, lm, ls, bg, bm, bs, gl, gb, lmd, bmd, lr, br, true);
        const QString voll = ToLocator::Vervollstaendige(a);
        if (ok) {
            EXPECT_GE(gl, 0.0);
            EXPECT_LT(gl, 360.0);
            EXPECT_GT(gb, -90.0);
            EXPECT_LT(gb, 90.0);
        }
        double e = -1, h = -1, la = -1;
        if (l.LocLoc2EntfEx(a, b, e, h, la)) {
            EXPECT_GE(e, 0.0);
            EXPECT_LE(e, 20100.0);
            EXPECT_GE(h, 0.0);
            EXPECT_LT(h, 360.0);
        } else {
            EXPECT_EQ(e, 0.0);
            EXPECT_EQ(h, 0.0);
        }
        std::uint16_t x = 1, y = 1;
        l.Loc2WeltCluster(a, x, y);
        if (voll.isEmpty()) {
            EXPECT_EQ(x, 1);
            EXPECT_EQ(y, 1);
        }
        (void)ToLocator::CheckLocPrim(a);
    }
}

// Every subsquare centre turns back into its own locator, west and south too.
TEST_F(ZufallTest, SubsquareCentreRoundTrip)
{
    ToLocator l;
    std::uniform_int_distribution<int> feld(0, 17), ziffer(0, 9), unter(0, 23);
    for (int i = 0; i < 20000; ++i) {
        QString loc;
        loc += QChar(u'A' + feld(rng));
        loc += QChar(u'A' + feld(rng));
        loc += QChar(u'0' + ziffer(rng));
        loc += QChar(u'0' + ziffer(rng));
        loc += QChar(u'A' + unter(rng));
        loc += QChar(u'A' + unter(rng));
        double lon = 0, lat = 0;
        ASSERT_TRUE(l.Loc2Grad(loc, lon, lat)) << qPrintable(loc);
        if (lon > 180) lon -= 360;
        EXPECT_EQ(l.Grad2Loc(lon, lat), loc) << lon << " " << lat;
    }
}

// Every position lies in the subsquare its locator names, also a hair from
// one of its borders: the subsquare's south-west corner, from its centre, is
// at or west and south of the position, and the next corner beyond it.
TEST_F(ZufallTest, PositionLiesInItsSubsquare)
{
    ToLocator l;
    std::uniform_int_distribution<int> spalte(0, 4319), zeile(0, 4319);
    std::uniform_real_distribution<double> innen(0.0, 1.0);
    const double haar[] = {0.0, 1e-7, -1e-7, 1e-5, -1e-5, 1e-3, -1e-3};
    std::uniform_int_distribution<int> welchesHaar(0, int(std::size(haar)) - 1);
    for (int i = 0; i < 20000; ++i) {
        // Half the positions a hair from a border, half anywhere.
        const bool amRand = i % 2 == 0;
        double lon = -180 + (spalte(rng) + (amRand ? 0.0 : innen(rng))) / 12.0 + (amRand ? haar[welchesHaar(rng)] : 0);
        double lat = -90 + (zeile(rng) + (amRand ? 0.0 : innen(rng))) / 24.0 + (amRand ? haar[welchesHaar(rng)] : 0);
        if (lon < -180) lon += 360;
        if (lon >= 180) lon -= 360;
        lat = std::clamp(lat, -90.0, 89.9999);
        const QString loc = l.Grad2Loc(lon, lat);
        ASSERT_EQ(loc.size(), 6) << lon << " " << lat;
        double mLon = 0, mLat = 0;
        ASSERT_TRUE(l.Loc2Grad(loc, mLon, mLat)) << qPrintable(loc);
        double westRand = mLon - 2.5 / 60;
        if (westRand >= 180) westRand -= 360;
        const double suedRand = mLat - 1.25 / 60;
        double dLon = lon - westRand;
        if (dLon < -180) dLon += 360;
        const double dLat = lat - suedRand;
        EXPECT_GE(dLon, -1e-9) << lon << " " << lat << " " << qPrintable(loc);
        EXPECT_LT(dLon, 5.0 / 60) << lon << " " << lat << " " << qPrintable(loc);
        EXPECT_GE(dLat, -1e-9) << lon << " " << lat << " " << qPrintable(loc);
        EXPECT_LT(dLat, 2.5 / 60) << lon << " " << lat << " " << qPrintable(loc);
    }
}

TEST_F(ZufallTest, DegreesOfAnyValue)
{
    ToLocator l;
    const double kaputt[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 1e300, -1e300, 1e9, -1e9,
                             std::numeric_limits<double>::denorm_min(), -0.0, 180, -180, 360, -360, 90, -90};
    std::uniform_real_distribution<double> breit(-400, 400);
    std::vector<double> werte(std::begin(kaputt), std::end(kaputt));
    for (int i = 0; i < 200; ++i) werte.push_back(breit(rng));
    for (std::size_t i = 0; i < werte.size(); ++i) {
        const double a = werte[i];
        for (double b : {kaputt[0], kaputt[4], 0.0, 45.5, -89.99, 90.0, werte[(i * 7 + 3) % werte.size()]}) {
            const QString loc = l.Grad2Loc(a, b);
            if (!loc.isEmpty()) {
                EXPECT_EQ(loc.size(), 6);
                EXPECT_TRUE(ToLocator::CheckLocPrim(loc)) << a << " " << b << " " << qPrintable(loc);
            }
            int lg, lm, bg, bm;
            QChar lr, br;
            l.Grad2GradMin(a, b, lg, lm, bg, bm, lr, br);
            double e = -1, h = -1;
            l.GradGrad2Entf(a, b, b, a, e, h);
            EXPECT_FALSE(std::isnan(e));
            EXPECT_FALSE(std::isnan(h));
            EXPECT_TRUE(l.LocGrad2Entf(QStringLiteral("JN48"), a, b, e, h) || (e == 0 && h == 0));
            EXPECT_FALSE(std::isnan(e));
        }
    }
}

} // namespace
} // namespace melvok
