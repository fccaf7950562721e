#pragma once
// The kinds of award statistics (DXCC entities, DOK codes, counties, ...,
// the ten numbered statistic lists and calls), their 32-bit set, and the
// statistics object oStatistiken: one code character per kind, one kind
// out of a set by a fixed priority, the names of the statistic periods as
// an index and back, and the caches of the previous statistics run.

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <memory>

namespace melvok {

enum enumStatTyp : std::uint8_t {
    stDXCC, stDOK, stCounty, stState, stIOTA, stLoc2, stLoc4, stLoc6, stCQ, stWAE, stCont, stSpecial, stLDK, stITU,
    stLog1, stLog2, stLog3, stLog4, stLog5, stLog6, stListLang, stListKurz, stUebersicht, stEuropa, stLog7, stLog8,
    stLog9, stLog10, stCall, stNone
};
inline constexpr int kStatTypAnzahl = 30;
static_assert(int(stNone) + 1 == kStatTypAnzahl);

// A set of kinds stored in 32 bits: bit n stands for kind n (bits 30 and
// 31 are never used).
class enumsetStatTyp {
public:
    constexpr enumsetStatTyp() = default;
    constexpr enumsetStatTyp(std::initializer_list<enumStatTyp> arten)
    {
        for (const enumStatTyp a : arten)
            nimmAuf(a);
    }
    // The set as it is stored; the unused bits are dropped.
    static constexpr enumsetStatTyp ausBits(std::uint32_t bits)
    {
        enumsetStatTyp s;
        s.m_bits = bits & kGueltig;
        return s;
    }
    constexpr std::uint32_t bits() const { return m_bits; }
    constexpr bool enthaelt(enumStatTyp a) const { return a < kStatTypAnzahl && ((m_bits >> a) & 1u) != 0; }
    constexpr void nimmAuf(enumStatTyp a)
    {
        if (a < kStatTypAnzahl)
            m_bits |= 1u << a;
    }
    constexpr void nimmRaus(enumStatTyp a)
    {
        if (a < kStatTypAnzahl)
            m_bits &= ~(1u << a);
    }
    constexpr bool leer() const { return m_bits == 0; }
    friend constexpr bool operator==(enumsetStatTyp a, enumsetStatTyp b) = default;

private:
    static constexpr std::uint32_t kGueltig = (1u << kStatTypAnzahl) - 1;
    std::uint32_t m_bits = 0;
};
static_assert(sizeof(enumsetStatTyp) == 4);

class ToStatistiken {
public:
    ToStatistiken();
    ~ToStatistiken();
    ToStatistiken(const ToStatistiken&) = delete;
    ToStatistiken& operator=(const ToStatistiken&) = delete;

    // --- Fields (the caches of the previous run; nothing here fills them) ---
    std::unique_ptr<QStringList> tsaltwert_conf; // absent until a run keeps values
    std::unique_ptr<QStringList> tsaltwert_wkd;
    std::int32_t Datumalt_wkd = 0;
    std::int32_t Datumalt_conf = 0;
    std::unique_ptr<QStringList> tsergebnisreportstat;
    enumsetStatTyp altwas;
    QString altstatdxcc;
    QString altsuchbaender;
    QString altsuchmodi;
    QString altstatbestaetigtzeichen;
    std::int32_t altprojectnr = 0;
    bool altreporteinzelmodi = false;
    QString altseinzelmodi;
    bool altaufkarte = false;
    std::int32_t altDatumvon = 0;
    std::int32_t altDatumbis = 0;
    bool altnurneuechecked = false;
    bool altmitdeleted = false;
    bool altnurbestaetigtIOTADOK = false;
    bool GlobReportStop = false;
    QStringList tsDatumFeldQSL;

    // --- Operations ---------------------------------------------------------
    // The first kind of the set in the fixed priority order; stDXCC when
    // none of the tested kinds is in it (the lists, the overview, Europe
    // and stNone are never tested).
    enumStatTyp GetStatTypFromSet(enumsetStatTyp was) const;
    // The kind's code character; the character with code 0 for the kinds
    // without one.
    QChar GetStatChar(enumStatTyp was) const;
    QChar GetStatChar(enumsetStatTyp was) const;
    // Always empty.
    QString GetStatString(enumsetStatTyp was, std::uint8_t typ) const;
    // Period name to index 0-5: exact, case-sensitive comparison; every
    // other text gives 5.
    int Zeitraum2i(const QString& s) const;
    // Index to period name; index 1 gives "Wochentage" with ZR, else
    // "Tage"; any index outside 0-4 gives "Jahre".
    QString i2Zeitraum(std::int32_t i, bool ZR) const;
    // Frees both value caches and clears their day numbers.
    void LoescheKummulativ();
    // Frees the result lines of the previous report statistics.
    void ResetReportStat();
};

// The one instance, made by the start-up list (slot Statistik).
extern ToStatistiken* oStatistiken;

} // namespace melvok
