#pragma once
// The kinds of logbook field that the string object's field validation
// (ToStrings::strTest) knows. The names are stored and shown as spelled.

#include <cstdint>

namespace melvok {

enum enumStrTest : std::uint8_t {
    eStrNoTest, eStrString, eStrDatenStreng, eStrZahl, eStrIntpositiv, eStrInt, eStrCall,
    eStrZeit, eStrITU, eStrCQ, eStrUSStaat, eStrUSCounty, eStrModeCodeAward, eStrRemarks,
    eStrDatumStd, eStrDatumYMD, eStrDatumDate, eStrDXCC, eStrDXCC3, eStrDXCC4, eStrDXCCalle,
    eStrBand, estrBandCode, eStrFreq, eStrSat, estrIOTAName, eStrMode, eStrModeCode,
    eStrPrefix, eStrDOK, eStrLDK, eStrWAE, eStrQSLS, eStrQSLR, eStrName, estrQTH, estrDIG,
    estrAGCW, eStrMF, estrM1, estrM2, estrM3, estrM4, estrM5, estrM6, estrM7, estrM8,
    estrM9, estrM10, eStrLoc4, eStrLoc6, eStrLoc, eStrLand, eStrIOTA, estrKontinent,
    eStrOrt, estrLighthouse, eStrTeil
};

inline constexpr int kStrTestAnzahl = 58;
static_assert(int(eStrTeil) + 1 == kStrTestAnzahl);

} // namespace melvok
