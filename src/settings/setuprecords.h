#pragma once
// The stored settings records of the suite, byte for byte as the suite's
// other programs read and write them: TSetupXv ("XVSETUP", 3,530 bytes) and
// TSetupXvZus ("XVSETUP2", 50,408 bytes), plus the label and atlas
// programs' records, which this program only defines.
//
// Apart from the table layer's dele and autore, a record is kept as its
// bytes: the fields this program maps are reached through the one field
// table of the settings load (setuplade.cpp) by offset, and every other
// byte belongs to the other programs and is never changed.

#include <cstdint>
#include <cstring>

namespace melvok {

#pragma pack(push, 1)

struct TSetupXv {
    std::int32_t dele;
    std::int32_t autore;
    unsigned char daten[3522];

    static constexpr int kOffsetProjectNr = 786;
    std::int32_t ProjectNr() const;
    void setProjectNr(std::int32_t nr);
};

struct TSetupXvZus {
    std::int32_t dele;
    std::int32_t autore;
    unsigned char daten[50400];
};

struct TSetupQy {
    std::int32_t dele;
    std::int32_t autore;
    unsigned char daten[2288];
};

struct TSetupQe {
    std::int32_t dele;
    std::int32_t autore;
    unsigned char daten[5257];
};

#pragma pack(pop)

static_assert(sizeof(TSetupXv) == 3530);
static_assert(sizeof(TSetupXvZus) == 50408);
static_assert(sizeof(TSetupQy) == 2296);
static_assert(sizeof(TSetupQe) == 5265);

// Little-endian integers at a byte position of a record image.
inline std::uint32_t setupLiesU32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
inline void setupSchreibU32(unsigned char* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}
inline std::uint16_t setupLiesU16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }
inline void setupSchreibU16(unsigned char* p, std::uint16_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}

inline std::int32_t TSetupXv::ProjectNr() const
{
    return std::int32_t(setupLiesU32(reinterpret_cast<const unsigned char*>(this) + kOffsetProjectNr));
}

inline void TSetupXv::setProjectNr(std::int32_t nr)
{
    setupSchreibU32(reinterpret_cast<unsigned char*>(this) + kOffsetProjectNr, std::uint32_t(nr));
}

} // namespace melvok
