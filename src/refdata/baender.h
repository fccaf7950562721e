#pragma once
// ToBaender: the band table, the one authority on amateur bands.
//
// Every table, record, rule and export stores a band as a one-character code
// ('e' for 20 m, 'k' for 2 m, ' ' for no band, '0' for all bands where a
// routine says so). This object converts between that code and the other
// forms a band takes: display name, ADIF and Cabrillo names, the band value
// a user types (20, 0.7), the frequency name ("145 MHz"), the nominal
// frequency and the band-plan limits. One global instance, oBaender.

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace melvok {

// One band record.
struct TXv5Band {
    QChar cCode;          // band code; ' ' is never a table entry
    QString sName;        // display name ("20 m", "70 cm")
    QString Gruppe;       // "KW", "UKW", "SHF" or empty
    QString sNameADIF;    // ADIF band name ("20m")
    double dWert = 0;     // band value: wavelength in metres
    double dWertAlt1 = -1;
    double dWertAlt2 = -1;
    QString sFreqName;    // "145 MHz", "1,3 GHz"; empty for 630 m and 2190 m
    double dFreqWert = 0; // nominal frequency, MHz
    double dFreqMin = 0;  // active lower limit (exclusive), MHz
    double dFreqMax = 0;  // active upper limit (inclusive), MHz
    double dFreqMin1 = 0, dFreqMin2 = 0, dFreqMin3 = 0; // by IARU region
    double dFreqMax1 = 0, dFreqMax2 = 0, dFreqMax3 = 0;
    QString sNameCAB;     // Cabrillo band word
    QString sFreqCAB;     // Cabrillo frequency field
    std::array<QString, 20> sNameAlt; // alias names, upper case; rest empty
};

using TarrXv5Band = std::array<TXv5Band, 26>;

// The form of a band name produced from a frequency.
enum enumBandname {
    eBandnameADIF,
    eBandname5Zeichen,
    eBandName4Zeichen,
    eBandnameOhneLZ,
    eBandnameMitFrageZeichen,
    eBandnameNormal,
    eBandnameMin
};

// A calling frequency of a digital mode with the band that holds it.
struct TFTFreq {
    double freq = 0; // MHz; 0 for an empty slot
    QChar code;      // band code; QChar(0) for an empty slot
};

class ToBaender {
public:
    ToBaender();

    // --- Code and index ------------------------------------------------------
    int BandC2Index(QChar c) const;
    int BandCode2Index(QChar c) const { return BandC2Index(c); }
    QChar Index2BandCode(int i) const;
    QString Index2Bandname(int i, enumBandname e) const;
    // All 26 codes in index order: "tsqponmxlykujzihgfedcvbawr".
    QString alleBaender() const;
    int MinIndex() const { return 0; }
    int MaxIndex() const { return 25; }
    bool Mitband(QChar) const { return true; }
    const TXv5Band& band(int i) const { return arrBaender[std::size_t(i)]; }

    // --- Code to text and back ----------------------------------------------
    QString Code2BandName(QChar c, bool adif) const;   // '0' "all", unlisted "???"
    QString Code2CabName(QChar c, bool Freq) const;    // '0' "ALL", unlisted "-"
    QChar CabName2Code(const QString& s) const;        // "ALL" '0', none ' '
    QString BandCode2Freqname(QChar c) const;
    double Code2Freq(QChar c, QChar modecode) const;

    // --- Band value (the number a user types as a band) ---------------------
    double Band2Freq(double B, const QString& mode = QString()) const;
    double GetFreqWert(int index, const QString& mode = QString()) const;
    QChar Band2Code(double b) const;
    QString Band2Name(double B, bool adif) const;

    // --- Frequency (MHz) to band, by the active limits ----------------------
    QChar Freq2Code(double r) const;
    QChar FreqS2Code(const QString& s) const;
    double Freq2Band(double f) const;
    QString Freq2BandName(double d, enumBandname Mode) const;
    QString Freq2BandName(const QString& s, enumBandname Mode) const;

    // --- Names to codes and values ------------------------------------------
    QChar BandName2Code(const QString& s) const;
    double BandName2Freq(const QString& band, const QString& mode = QString()) const;
    QString BandName2FreqS(const QString& band, const QString& mode = QString()) const;
    QString BandName2Gruppe(const QString& s) const;
    QString FreqName2BandName(const QString& s) const;
    double FreqName2Freq(const QString& s) const;
    void getListeFreqnamen(QStringList& ts) const;

    // --- Frequency entry ------------------------------------------------------
    // What the user typed into a frequency field, as MHz: a band value
    // (20 gives 14.0) when f_kann_band_sein, kHz ranges divided by 1000.
    double FreqGrenzen(double f, bool f_kann_band_sein, bool zehn,
                       const QString& Mode = QString()) const;
    QString FreqGrenzenStr(const QString& fs, bool f_kann_band_sein, bool zehn,
                           const QString& Mode = QString()) const;

    // --- Region ----------------------------------------------------------------
    // 0 or 1: region 1, 2: region 2, 3: region 3; other values change nothing.
    void SetBandgrenzenIARU(std::uint8_t region);

    // --- Validator and list shortening ----------------------------------------
    // 0 not a band; 1 a band typed as digits only; 2 a band or a band group.
    // sresult receives the band codes.
    std::uint8_t strTest(const QString& s, QString& sresult) const;
    QString VerkuerzeBandliste(const QString& Baender, bool testkomplett) const;

    // --- FT8 and FT4 calling frequencies -------------------------------------
    bool TestFT8Freq(double KHz) const;
    bool TestFT4Freq(double KHz) const;
    double RoundFT8Freq(double KHz) const;
    double RoundFT4Freq(double KHz) const;
    // Slots numbered from 1 as stored; 0 and numbers beyond give an empty slot.
    TFTFreq FT8Freq(int i) const;
    TFTFreq FT4Freq(int i) const;

private:
    int freqIndex(double r) const; // index of the band holding r, -1 none

    TarrXv5Band arrBaender;
    std::array<TFTFreq, 30> FT8Freqs; // slots 1..30 at [0..29]
    std::array<TFTFreq, 20> FT4Freqs; // slots 1..20 at [0..19]
};

extern ToBaender* oBaender;

} // namespace melvok
