#pragma once
// ToModi: the mode table, the one authority on operating modes.
//
// Every QSO record, contest rule, statistic and export stores a mode as a
// one-character code 'a'..'m' (' ' for none or unlisted). This object turns
// the words that users and import files write ("USB", "A1A", "PSK31") into
// that code and back, gives the Cabrillo word, the award mode class, the
// report that suits a mode, and a mode guessed from a frequency. The user
// extends the vocabulary with additional names per mode and six alias texts,
// which the settings load pushes in. One global instance, oModi.

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace melvok {

enum enumModeGruppe {
    eModeGruppeCW,
    eModeGruppeFM,
    eModeGruppePhone,
    eModeGruppeDigi,
    eModeGruppeFT8FT4,
    eModeGruppeSonst,
    eModeGruppeNotDef
};

// Award mode class.
enum enumDXAwMode {
    eDXAWModeCW,
    eDXAWModePhone,
    eDXAWModeMixed,
    eDXAWModeAndere,
    eDXAwModeKeiner,
    eDXawModeDigital
};

// One mode record.
struct XV3Mode {
    QChar code;                     // 'a'..'m'
    QString Name;                   // mode name
    enumModeGruppe Gruppe = eModeGruppeNotDef;
    std::array<QString, 30> wNamen; // alias words; the rest empty
    std::uint8_t Gruppe_ = 0;       // a second group number, 0..5
};

// Rows 1..13 are stored at [0..12].
using TarrXV3Mode = std::array<XV3Mode, 13>;

class ToModi {
public:
    ToModi();

    // --- Table and groups -------------------------------------------------------
    int MinIndex() const { return 1; }
    int MaxIndex() const { return 13; }
    QChar Index2ModeCode(int i) const;     // ' ' outside 1..13
    int ModeCode2Index(QChar mc) const;    // 0 when none
    QChar GetMaxModeCode() const;          // 'm'
    QString alleModi() const;              // "abcdefghijklm"
    QString alleModiDigital() const;       // codes of the digital group
    enumModeGruppe GetModeGruppe(QChar c) const;
    void SetModeGruppe(QChar c, enumModeGruppe e);
    const XV3Mode& row(int i) const { return arrModi[std::size_t(i - 1)]; } // 1..13

    // --- Configured alias texts ---------------------------------------------------
    void setModeRTTY(const QString& s) { sModeRTTY = s; neuerStand(); }
    void setModeAMTOR(const QString& s) { sModeAMTOR = s; neuerStand(); }
    void setModePactor(const QString& s) { sModePactor = s; neuerStand(); }
    void setModeSSTV(const QString& s) { sModeSSTV = s; neuerStand(); }
    void setModeATV(const QString& s) { sModeATV = s; neuerStand(); }
    void setModeFAX(const QString& s) { sModeFAX = s; neuerStand(); }
    const QString& getModeRTTY() const { return sModeRTTY; }
    const QString& getModeAMTOR() const { return sModeAMTOR; }
    const QString& getModePactor() const { return sModePactor; }
    const QString& getModeSSTV() const { return sModeSSTV; }
    const QString& getModeATV() const { return sModeATV; }
    const QString& getModeFAX() const { return sModeFAX; }

    // --- Additional names per mode (slot i belongs to code 'a'+i) ---------------
    int AnzModiZus() const { return 13; }
    QString GetModiZus(int i) const;               // empty outside 0..12
    void AddModiZus(const QString& s, int i);      // replaces slot i; ignored outside 0..12
    void ClearModiZus();

    // --- Additional mode table ------------------------------------------------------
    int AnzModiZusTab() const { return 20; }
    QString GetModiZusTab(int i) const;            // empty outside 0..19
    void AddModiZusTab(const QString& s);
    void ClearModiZusTab();

    // --- Single old modes (kept for the settings only) ------------------------------
    int AnzEinzelModiAlt() const { return int(tsEinzelModi.size()); }
    QString GetEinzelModiAlt(int i) const;
    void AddEinzelModiAlt(const QString& s);
    void ClearEinzelModiAlt() { tsEinzelModi.clear(); }

    // --- Conversions ------------------------------------------------------------------
    QChar GetModeCode(const QString& Mode) const;
    QString GetModeCode2string(QChar mode, const QString& sfreq = QString()) const;
    QString GetModeCode2Cab(QChar c) const;
    QChar GetModeCodeA98(const QString& mode) const;
    enumDXAwMode GetModeCodeAward(const QString& mode, bool DXCC_DLD) const;
    static QChar DXAwMode2Char(enumDXAwMode e);
    static enumDXAwMode Char2DXAwMode(QChar c);
    bool InMode(const QString& m1, const QString& m2) const;
    static QString ModeErsetzung(const QString& wert, QString& submode);
    static void Mode59(QString& ersttext, const QString& mode, bool contest);
    QString ModeAusFreq(const QString& Freq) const;
    QString SpecialFreq2Modestring(const QString& sfreq) const;
    void ModeHinzufuegen(const QString& NeuerMode, const QString& Gruppe);

    // The mode part of the field validator: 0 not valid; 2 a mode word
    // (sresult the normalised word); 4 with mitBC, a set of codes (sresult).
    std::uint8_t strTest(bool mitBC, const QString& s, QString& sresult) const;

private:
    // What GetModeCode reads changed: its last answer per thread is kept
    // for one state of these texts (a count reads the code of every QSO it
    // visits, nearly always of the same few modes).
    void neuerStand();
    QChar modeCodeBerechnen(const QString& Mode) const;
    std::uint64_t m_stand = 0;
    QString sModeRTTY, sModeAMTOR, sModePactor, sModeSSTV, sModeATV, sModeFAX;
    QStringList tsEinzelModi;
    std::array<QString, 13> arrModiZus;
    std::array<QString, 13> arrModiZusUpper; // the slots upper-cased, for GetModeCode
    TarrXV3Mode arrModi;
    std::array<QString, 20> arrModiZusTab;
};

extern ToModi* oModi;

} // namespace melvok
