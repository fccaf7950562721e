#pragma once
// ToLocator: Maidenhead locator arithmetic.
//
// Checks a locator, converts it to geographic degrees and back, and gives the
// distance (km) and beam heading (degrees clockwise from north) between two
// locators or a locator and a point. Locators of 2 to 6 characters are
// completed to the centre of their area ("JN48" is read as "JN48MM") before
// any computation. An unreadable locator gives False and zero results; no
// operation throws or shows anything. One global instance, oLocator.

#include <QChar>
#include <QString>
#include <cstdint>

namespace melvok {

class ToLocator {
public:
    ToLocator() = default;

    // True unless a present character is out of range: 1-2 'A'..'R',
    // 3-4 '0'..'9', 5-6 'A'..'X'. The length is not tested (callers do).
    static bool CheckLocPrim(const QString& Loc);

    // The centre of the locator's subsquare. With Entf True gl stays the
    // longitude east 0..360 (for the distance formulas); with Entf False a
    // western longitude is given as its western magnitude with LRicht 'W'.
    bool Loc2GradEx(const QString& Loc, int& Lg, int& Lm, int& Ls, int& Bg, int& Bm, int& Bs,
                    double& gl, double& gb, double& Lmd, double& Bmd,
                    QChar& LRicht, QChar& BRicht, bool Entf) const;

    // Distance and heading from EigLoc to GegLoc; Laenge receives GegLoc's
    // longitude east in radians (0..2 pi).
    bool LocLoc2EntfEx(const QString& EigLoc, const QString& GegLoc,
                       double& Entf, double& Beam, double& Laenge) const;
    // The distance operation of the program; woher names the caller.
    bool LocLoc2Entf(const QString& EigLoc, const QString& GegLoc,
                     double& Entf, double& Beam, const QString& woher = QString()) const;

    // The 6-character locator of a point in degrees, minutes and seconds.
    // LRicht 'O', 'E' or 'W'; BRicht 'N' or 'S' (both normalised in place).
    void GradEx2Loc(int Lg, int Lm, int Ls, int Bg, int Bm, int Bs,
                    QChar& LRicht, QChar& BRicht, QString& Loc) const;
    // The locator of a point in decimal degrees (east and north positive);
    // empty for a value that is not a finite angle.
    QString Grad2Loc(double lon, double lat) const;
    void Grad2GradMin(double lon, double lat, int& lg2, int& lm2, int& bg2, int& bm2,
                      QChar& lr2, QChar& br2) const;
    // Subsquare centre in decimal degrees, longitude east 0..360.
    bool Loc2Grad(const QString& Loc, double& Long, double& Lat) const;
    // Stores the centre of Loc (Loc2Grad: longitude east 0..360, latitude)
    // as the own station's position in the settings (eigLaenge, eigBreite).
    // A locator that cannot be read leaves the stored position as it was
    // and answers False, as does a missing settings object.
    bool SetLaengeBreiteSetup(const QString& Loc) const;

    bool LocGrad2EntfEx(const QString& EigLoc, double lon, double lat,
                        double& Entf, double& Beam, double& Laenge) const;
    bool LocGrad2Entf(const QString& EigLoc, double lon, double lat,
                      double& Entf, double& Beam) const;
    void GradGrad2Entf(double eigLaenge, double eigBreite, double lon, double lat,
                       double& Entf, double& Beam);

    // Pixel of the locator's square on the world-map picture; outputs stay
    // unchanged for an unreadable locator.
    void Loc2WeltCluster(const QString& Loc, std::uint16_t& xw, std::uint16_t& yw) const;

    // A locator of 2..6 characters, upper-cased and completed to 6; empty
    // when the length is outside 2..6 or a character is out of range.
    static QString Vervollstaendige(const QString& Loc);

private:
    // GradGrad2Entf keeps the cosine and sine of the last own latitude.
    double m_cacheBreite = 0, m_cacheCos = 1, m_cacheSin = 0;
};

extern ToLocator* oLocator;

} // namespace melvok
