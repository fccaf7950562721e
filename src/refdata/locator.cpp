// Maidenhead locator arithmetic: checks, degrees, distance and heading.
#include "refdata/locator.h"

#include "settings/setups.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace melvok {

ToLocator* oLocator = nullptr;

namespace {

constexpr double kGradZuRad = std::numbers::pi / 180.0;
constexpr double kRadZuGrad = 180.0 / std::numbers::pi;
// 111.12 km per degree of great-circle angle, and the earth radius that
// matches it (111.12 * 180 / pi).
constexpr double kKmProGrad = 111.12;
constexpr double kErdradiusKm = 6366.70701949370749561651905424;
// Up to this distance a heading is computed.
constexpr double kBeamGrenzeKm = 20000.0;

// Whole part toward zero. The values cut here are whole numbers of minutes
// or seconds computed through binary fractions (0.958333... * 3600); the
// small nudge keeps 3449.9999999 from becoming 3449.
int locGanz(double x)
{
    return int(std::trunc(x + (x >= 0 ? 1e-9 : -1e-9)));
}

double locBegrenze(double x)
{
    if (x > 1) return 1;
    if (x < -1) return -1;
    return x;
}

struct WeltZeile { int a, x0, b, y0; };
const WeltZeile kWeltKarte[18] = {
    {22, 604, 0, 397}, {38, 10, 29, 395}, {37, 48, 31, 366}, {36, 85, 33, 335},
    {36, 121, 24, 302}, {36, 157, 18, 278}, {35, 193, 18, 260}, {34, 228, 18, 242},
    {36, 262, 18, 224}, {36, 298, 18, 206}, {36, 334, 18, 188}, {36, 370, 18, 170},
    {35, 406, 23, 152}, {36, 441, 22, 129}, {35, 477, 24, 107}, {34, 512, 30, 83},
    {34, 546, 37, 53}, {34, 580, 0, 14}};

} // namespace

bool ToLocator::CheckLocPrim(const QString& Loc)
{
    const qsizetype n = Loc.size();
    for (qsizetype i = 0; i < n && i < 6; ++i) {
        const char16_t c = Loc.at(i).unicode();
        bool ok;
        if (i < 2) ok = c >= u'A' && c <= u'R';
        else if (i < 4) ok = c >= u'0' && c <= u'9';
        else ok = c >= u'A' && c <= u'X';
        if (!ok) return false;
    }
    return true;
}

namespace {

// The locator of 2..6 characters upper-cased (ASCII only: a letter whose
// upper case is two letters must not turn a bad locator into a good one)
// and completed to the centre of its area; false when it cannot be read.
// Works on a small buffer: it runs for every distance the log window shows.
bool locLies(const QString& Loc, bool strichNull, char (&z)[6])
{
    const qsizetype n = Loc.size();
    if (n < 2 || n > 6) return false;
    // What completes a locator of 2, 3, 4, 5 characters.
    static const char* const kRest[] = {"44XX", "4MX", "MM", "M"};
    for (qsizetype i = 0; i < 6; ++i) {
        if (i >= n) {
            z[i] = kRest[n - 2][i - n];
            continue;
        }
        char16_t c = Loc.at(i).unicode();
        if (strichNull && c == 0x00D8) c = u'0';
        if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
        if (c > 0x7F) return false;
        z[i] = char(c);
    }
    for (int i = 0; i < 6; ++i) {
        const char c = z[i];
        const bool ok = i < 2 ? (c >= 'A' && c <= 'R') : i < 4 ? (c >= '0' && c <= '9') : (c >= 'A' && c <= 'X');
        if (!ok) return false;
    }
    return true;
}

} // namespace

QString ToLocator::Vervollstaendige(const QString& Loc)
{
    char z[6];
    if (!locLies(Loc, false, z)) return QString();
    return QString::fromLatin1(z, 6);
}

bool ToLocator::Loc2GradEx(const QString& Loc, int& Lg, int& Lm, int& Ls, int& Bg, int& Bm, int& Bs,
                           double& gl, double& gb, double& Lmd, double& Bmd,
                           QChar& LRicht, QChar& BRicht, bool Entf) const
{
    Lg = Lm = Ls = Bg = Bm = Bs = 0;
    gl = gb = Lmd = Bmd = 0;
    LRicht = BRicht = QLatin1Char(' ');
    char z[6];
    if (!locLies(Loc, true, z)) return false;
    auto ch = [&z](int i) { return int(z[i]); };

    Lg = (ch(0) - 'A') * 20 + 180;
    if (Lg >= 360) Lg -= 360;
    Lg += (ch(2) - '0') * 2;
    Lm = (ch(4) - 'A') * 5 + 2;
    Ls = 30;
    if (Lm > 60) {
        Lm -= 60;
        Lg += 1;
    }

    Bmd = (ch(5) - 'A') * 2.5 + 1.25;
    Bm = locGanz(Bmd);
    Bs = locGanz((Bmd - Bm) * 60);
    Bg = (ch(1) - 'A') * 10 - 90 + (ch(3) - '0');

    gl = Lg + Lm / 60.0 + Ls / 3600.0;
    gb = Bg + Bm / 60.0 + Bs / 3600.0;

    if (gb < 0) {
        Bg = int(std::trunc(gb));
        Bmd = std::fabs(gb - Bg);
        Bm = locGanz(Bmd * 60);
        Bs = locGanz((Bmd - Bm / 60.0) * 3600);
        Bmd = Bmd * 60;
    }

    if (gl > 180) {
        const double d = 360 - gl;
        Lg = locGanz(d);
        Lm = std::abs(locGanz((d - Lg) * 60));
        Ls = std::abs(locGanz((d - Lg) * 3600) - Lm * 60);
        if (!Entf) gl = Lg + Lm / 60.0 + Ls / 3600.0;
        LRicht = QLatin1Char('W');
    } else {
        LRicht = QLatin1Char('E');
    }
    BRicht = gb < 0 ? QLatin1Char('S') : QLatin1Char('N');
    Lmd = Lm + Ls / 60.0;
    return true;
}

namespace {

// The initial great-circle heading, degrees 0 <= h < 360, for a longitude
// difference dl from latitude b1 to latitude b2 (radians). This is the
// arc cosine of (sin b2 - sin b1 cos d) / (cos b1 sin d), mirrored for a
// westward dl, written with atan2: the arc cosine loses six digits near due
// north and due south, where a heading of 0 must read 0.
double locKurs(double dl, double b1, double b2)
{
    const double y = std::sin(dl) * std::cos(b2);
    const double x = std::cos(b1) * std::sin(b2) - std::sin(b1) * std::cos(b2) * std::cos(dl);
    double h = std::atan2(y, x) * kRadZuGrad;
    if (h < 0) h += 360;
    if (h >= 360) h -= 360;
    return h + 0.0; // never -0

}

// Distance and heading from (gl1, gb1) to (gl2, gb2), all in radians.
// False only when the heading cannot be computed.
bool locEntfernung(double gl1, double gb1, double gl2, double gb2, double& Entf, double& Beam)
{
    double f = std::sin(gb1) * std::sin(gb2) + std::cos(gb1) * std::cos(gb2) * std::cos(gl2 - gl1);
    // The same point must give exactly 0 km, not a rounding residue with a
    // heading that points anywhere.
    if (gl1 == gl2 && gb1 == gb2) f = 1;
    f = locBegrenze(f);
    const double d = std::acos(f);
    Entf = d * kKmProGrad * kRadZuGrad;
    Beam = 0;
    if (Entf > 0 && Entf < kBeamGrenzeKm) {
        const double nenner = std::cos(gb1) * std::sin(d);
        if (nenner == 0) return false;
        Beam = locKurs(gl2 - gl1, gb1, gb2);
    }
    return true;
}

} // namespace

bool ToLocator::LocLoc2EntfEx(const QString& EigLoc, const QString& GegLoc,
                              double& Entf, double& Beam, double& Laenge) const
{
    Entf = Beam = Laenge = 0;
    int a, b, c, d, e, f;
    double gl1, gb1, gl2, gb2, x, y;
    QChar r1, r2;
    if (!Loc2GradEx(EigLoc, a, b, c, d, e, f, gl1, gb1, x, y, r1, r2, true)) return false;
    if (!Loc2GradEx(GegLoc, a, b, c, d, e, f, gl2, gb2, x, y, r1, r2, true)) return false;
    gl1 *= kGradZuRad;
    gb1 *= kGradZuRad;
    gl2 *= kGradZuRad;
    gb2 *= kGradZuRad;
    Laenge = gl2;
    return locEntfernung(gl1, gb1, gl2, gb2, Entf, Beam);
}

bool ToLocator::LocLoc2Entf(const QString& EigLoc, const QString& GegLoc,
                            double& Entf, double& Beam, const QString&) const
{
    double laenge;
    return LocLoc2EntfEx(EigLoc, GegLoc, Entf, Beam, laenge);
}

bool ToLocator::LocGrad2EntfEx(const QString& EigLoc, double lon, double lat,
                               double& Entf, double& Beam, double& Laenge) const
{
    Entf = Beam = Laenge = 0;
    if (!std::isfinite(lon) || !std::isfinite(lat)) return false;
    int a, b, c, d, e, f;
    double gl1, gb1, x, y;
    QChar r1, r2;
    if (!Loc2GradEx(EigLoc, a, b, c, d, e, f, gl1, gb1, x, y, r1, r2, true)) return false;
    const double gl2 = lon * kGradZuRad;
    const double gb2 = lat * kGradZuRad;
    Laenge = gl2;
    return locEntfernung(gl1 * kGradZuRad, gb1 * kGradZuRad, gl2, gb2, Entf, Beam);
}

bool ToLocator::LocGrad2Entf(const QString& EigLoc, double lon, double lat,
                             double& Entf, double& Beam) const
{
    double laenge;
    return LocGrad2EntfEx(EigLoc, lon, lat, Entf, Beam, laenge);
}

void ToLocator::GradGrad2Entf(double eigLaenge, double eigBreite, double lon, double lat,
                              double& Entf, double& Beam)
{
    Entf = Beam = 0;
    if (!std::isfinite(eigLaenge) || !std::isfinite(eigBreite) || !std::isfinite(lon)
        || !std::isfinite(lat))
        return;
    const double el = eigLaenge * kGradZuRad;
    const double eb = eigBreite * kGradZuRad;
    const double l = lon * kGradZuRad;
    const double b = lat * kGradZuRad;
    if (eb != m_cacheBreite) {
        m_cacheBreite = eb;
        m_cacheCos = std::cos(eb);
        m_cacheSin = std::sin(eb);
    }
    const double m = locBegrenze(std::cos(b) * m_cacheCos * std::cos(l - el) + m_cacheSin * std::sin(b));
    const double d = std::acos(m);
    Entf = d * kErdradiusKm;
    if (Entf > 0 && Entf < kBeamGrenzeKm) {
        const double nenner = m_cacheCos * std::sin(d);
        if (nenner == 0) return;
        Beam = locKurs(l - el, eb, b);
    }
}

void ToLocator::GradEx2Loc(int Lg, int Lm, int Ls, int Bg, int Bm, int Bs,
                           QChar& LRicht, QChar& BRicht, QString& Loc) const
{
    if (Bg == 90 || Bg == -90) {
        Bg = Bg > 0 ? 89 : -89;
        Bm = 59;
        Bs = 59;
    }
    if (LRicht == u'E' || Lg >= 180) LRicht = QLatin1Char('O');
    if (LRicht != u'O' && LRicht != u'W') LRicht = QLatin1Char('O');
    if (BRicht != u'N' && BRicht != u'S') BRicht = QLatin1Char('N');

    if (LRicht == u'W' && Lg < 180) {
        const long long rest = 360LL * 3600 - (static_cast<long long>(Lg) * 3600 + Lm * 60LL + Ls);
        Lg = int(rest / 3600);
        Lm = int((rest % 3600) / 60);
        Ls = int(rest % 60);
    }
    if (BRicht == u'S' && Bg > 0) Bg = -Bg;
    const bool sued = Bg < 0 || (Bg == 0 && BRicht == u'S');

    int c[6];
    c[0] = Lg >= 180 ? 'A' + (Lg - 180) / 20 : 'J' + Lg / 20;
    c[1] = sued ? 'I' + Bg / 10 : 'J' + Bg / 10;
    c[2] = '0' + (Lg % 20) / 2;
    c[3] = sued ? '0' + (Bg + 89) % 10 : '0' + Bg % 10;
    const int m = (Lg % 2 != 0) ? Lm + 60 : Lm;
    c[4] = 'A' + m / 5;
    double x = Bm + Bs / 60.0;
    if (sued) x = 60 - x;
    c[5] = 'A' + int(std::trunc(x / 2.5));

    if (c[5] > 'X') { c[5] -= 24; c[3] += 1; }
    if (c[4] > 'X') { c[4] -= 24; c[2] += 1; }
    if (c[3] > '9') { c[3] -= 10; c[1] += 1; }
    if (c[2] > '9') { c[2] -= 10; c[0] += 1; }

    Loc.clear();
    for (int v : c) Loc += QChar(char16_t(v & 0xFFFF));
}

QString ToLocator::Grad2Loc(double lon, double lat) const
{
    // Beyond a full turn the text would not be a locator at all.
    if (!std::isfinite(lon) || !std::isfinite(lat) || std::fabs(lon) > 360 || std::fabs(lat) > 90)
        return QString();
    // Each character is the field, square or subsquare the position lies in,
    // counted from 180 degrees west and from the south pole. Flooring (never
    // cutting the magnitude) keeps a position just west or south of a border
    // in its own square; a position on a border belongs to the square to its
    // north-east. The tolerance of a few micrometres only absorbs the rounding
    // of a position computed from a locator (a border or a centre given back
    // as degrees), so such a value lands in the square it came from.
    constexpr double kToleranz = 1e-9; // in subsquares
    constexpr long long kUnterLaenge = 12; // subsquares per degree of longitude (5')
    constexpr long long kUnterBreite = 24; // subsquares per degree of latitude (2.5')
    constexpr long long kRundum = 360 * kUnterLaenge;
    long long x = static_cast<long long>(std::floor((lon + 180) * kUnterLaenge + kToleranz));
    x = ((x % kRundum) + kRundum) % kRundum; // 180 degrees east is 180 degrees west
    long long y = static_cast<long long>(std::floor((lat + 90) * kUnterBreite + kToleranz));
    y = std::clamp(y, 0LL, 180 * kUnterBreite - 1); // the poles stay inside the grid
    const char16_t c[6] = {
        char16_t(u'A' + x / (20 * kUnterLaenge)),      char16_t(u'A' + y / (10 * kUnterBreite)),
        char16_t(u'0' + x % (20 * kUnterLaenge) / (2 * kUnterLaenge)),
        char16_t(u'0' + y % (10 * kUnterBreite) / kUnterBreite),
        char16_t(u'A' + x % (2 * kUnterLaenge)),       char16_t(u'A' + y % kUnterBreite)};
    return QString(reinterpret_cast<const QChar*>(c), 6);
}

void ToLocator::Grad2GradMin(double lon, double lat, int& lg2, int& lm2, int& bg2, int& bm2,
                             QChar& lr2, QChar& br2) const
{
    lg2 = lm2 = bg2 = bm2 = 0;
    lr2 = br2 = QLatin1Char(' ');
    if (!std::isfinite(lon) || !std::isfinite(lat) || std::fabs(lat) > 1e6) return;
    double l = std::fmod(lon, 360.0);
    if (l > 180) l -= 360;
    if (l < -180) l += 360;
    double b = lat;
    lr2 = l < 0 ? QLatin1Char('W') : QLatin1Char('O');
    br2 = b < 0 ? QLatin1Char('S') : QLatin1Char('N');
    l = std::fabs(l);
    b = std::fabs(b);
    lg2 = int(std::trunc(l));
    bg2 = int(std::trunc(b));
    lm2 = int(std::trunc((l - lg2) * 60));
    bm2 = int(std::trunc((b - bg2) * 60));
}

bool ToLocator::Loc2Grad(const QString& Loc, double& Long, double& Lat) const
{
    Long = Lat = 0;
    int a, b, c, d, e, f;
    double gl, gb, x, y;
    QChar r1, r2;
    if (!Loc2GradEx(Loc, a, b, c, d, e, f, gl, gb, x, y, r1, r2, true)) return false;
    Long = gl;
    Lat = gb;
    return true;
}

bool ToLocator::SetLaengeBreiteSetup(const QString& Loc) const
{
    // An unreadable locator would otherwise put the own station at 0/0 and
    // every distance and heading computed from it would be wrong.
    double lon = 0, lat = 0;
    if (!oSetups || !Loc2Grad(Loc, lon, lat))
        return false;
    ToSetupEigDaten eig = *oSetups->getEigDaten();
    eig.eigBreite = lat;
    eig.eigLaenge = lon;
    oSetups->setEigDaten(eig);
    return true;
}

void ToLocator::Loc2WeltCluster(const QString& Loc, std::uint16_t& xw, std::uint16_t& yw) const
{
    const QString s = Vervollstaendige(Loc);
    if (s.isEmpty()) return;
    const WeltZeile& lz = kWeltKarte[s.at(0).unicode() - u'A'];
    const WeltZeile& bz = kWeltKarte[s.at(1).unicode() - u'A'];
    const int dz = s.at(2).unicode() - u'0';
    const int ez = s.at(3).unicode() - u'0';
    xw = std::uint16_t((lz.x0 * 10 + lz.a * dz) / 10);
    yw = std::uint16_t((bz.y0 * 10 - bz.b * ez) / 10);
}

} // namespace melvok
