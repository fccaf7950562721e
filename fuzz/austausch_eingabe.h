#pragma once
// The input layout of the exchange split's fuzz target, shared by the target
// and by the program that writes its seeds from the split's table of cases.
//
// Byte 0 flags (bit 0: the record stands under the program's own export
// header; bit 1: the record's text begins with a line of the import
// dialog's assignment, "CAPTION (TAG)"; bit 2: the sent side is read
// without the received captions), bytes 1..3 the kinds of exchange fields
// 2 to 4 and bytes 4..6 their captions (each an index into the lists below,
// taken modulo their length), byte 7 the header's contest code the DOK check
// judges by (0: none, else the character of that number), the rest the
// record's text (UTF-8).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace melvok::fuzzaustausch {

inline constexpr std::size_t kKopf = 8;

inline constexpr std::uint8_t kEigenerExport = 1;
inline constexpr std::uint8_t kMitDialog = 2;
inline constexpr std::uint8_t kSendeOhneCaptions = 4;

// The exchange kinds the contests' layouts use, 0 (no field) first.
inline constexpr std::array<std::int32_t, 18> kArten = {0,  1,  4,  5,  6,  7,  8,  11, 12,
                                                        13, 15, 16, 17, 19, 20, 22, 24, 99};

// The captions the contests' layouts use (upper case, as the log window
// hands them over), the empty one first.
inline constexpr std::array<std::string_view, 35> kCaptions = {
    "",           "DOK",        "LOC",         "NR",           "LFD.NR",        "LFD.NR.",        "NAME",
    "QTH",        "KLASSE",     "IOTA",        "JAHR",         "US-STATE",      "AGCW",           "NAME, ALTER",
    "ALTER",      "CQ-ZONE",    "EUR",         "HSC-NR",       "ITU/HQ",        "STATE,ITU,NR",   "TEXT",
    "RTC-NR",     "TEILN.NR.",  "AREA",        "KANTON",       "DOK / LFD.NR.", "DOK / LFD.NR",   "LFD.NR. / DOK",
    "LDK",        "DSW/PADDEL", "MRR",         "RIG",          "YL / OM",       "ITU",            "STATE",
};

} // namespace melvok::fuzzaustausch
