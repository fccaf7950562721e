/*
 * Lays out four stored settings records as packed byte images and, for the two suite records, ties
 * every byte position to a field name through constexpr tables. Offsets in those tables count from
 * the first byte of the whole record, so the eight bytes of dele and autore are included and daten
 * starts at offset 8. Compile-time checks bind the struct sizes to the stored sizes, and the one
 * fixed offset in the code to its table row. The small integer helpers at the end assemble values
 * byte by byte, and the ProjectNr accessors of TSetupXv go through them, which is why those are
 * defined after the helpers.
 */
#pragma once
// The stored settings records of the suite, byte for byte as the suite's
// other programs read and write them: TSetupXv ("XVSETUP", 3,530 bytes) and
// TSetupXvZus ("XVSETUP2", 50,408 bytes), plus the label and atlas
// programs' records, which this program only defines.
//
// Apart from the table layer's dele and autore, a record is kept as its
// bytes: the fields this program maps are reached through the one field
// table of the settings load (setuplade.cpp) by offset, and every other
// byte belongs to the other programs and is never changed. The field
// tables below (recordfelder.h) name every field of both suite records;
// the stretches of the other programs are rows of kind Luecke named by
// their first and last field, with all the fields they hold listed.

#include "settings/recordfelder.h"

#include <cstdint>
#include <cstring>

namespace melvok {

#pragma pack(push, 1)

// An image of 3,530 bytes: 4 + 4 + 3522. Nothing may be added that takes up storage, neither a
// data member nor a virtual method, because the image would no longer match the stored one; the
// static constant and the plain methods below cost no bytes. There are no initialisers, so a local
// object declared without braces holds indeterminate bytes, while TSetupXv r{} starts all zero.
// Either way it lacks what the other programs stored, so a record meant for writing back has to
// start from the bytes that were read.
struct TSetupXv {
    // Stands at offset 0, as the first row of kSetupXvFelder says. As a typed member it is read in
    // the machine's own byte order, while the helpers further down assemble little-endian values
    // on any machine; the two views agree on a little-endian platform.
    std::int32_t dele;
    // Stands at offset 4 and ends at byte 7. The table layer owns this value together with dele,
    // so the accessors below leave both alone and touch only bytes inside daten.
    std::int32_t autore;
    // Holds everything from offset 8 to offset 3529. An index into this array is therefore the
    // table offset minus 8: HGName, at offset 445 in the table, begins at daten[437]. Mixing up
    // the two ways of counting shifts a read or write by eight bytes into a different field, with
    // no error to show for it. The bytes are raw, so numbers in them need the little-endian
    // helpers below rather than a cast to an integer pointer.
    unsigned char daten[3522];

    // Counts from the start of the record, not from daten. The value is written out here because
    // the field table comes only after the struct; the assertion behind the table compares the
    // two. Being static, it adds nothing to the size of the record.
    static constexpr int kOffsetProjectNr = 786; // checked against the field table below
    // Only declared here, since the body needs setupLiesU32, which comes later in the header. It
    // reads the stored bytes on each call and keeps no copy, so it reflects whatever was last
    // written into this image, including a change made by offset through the field table.
    std::int32_t ProjectNr() const;
    // Changes this image in memory and nothing else; the stored record stays as it is until the
    // image is written by other code. Any 32-bit value is accepted, including zero and negative
    // numbers, so a caller that has limits must check them first.
    void setProjectNr(std::int32_t nr);
};

// An image of 50,408 bytes: 8 bytes of table-layer members and 50,400 of data. It has no accessors
// of its own, so its fields are reached by the offsets in kSetupXvZusFelder. More than half of the
// bytes lie in Luecke rows, among them the last one with 10,003 bytes, so building this record
// from zeros instead of from the stored bytes would wipe settings of the other programs. At about
// 50 KB a copy is also worth passing by reference.
struct TSetupXvZus {
    // Offset 0 in kSetupXvZusFelder, the same place as in TSetupXv. The four records share this
    // start of two 32-bit integers, so code that handles only these two members finds them at
    // equal offsets in each.
    std::int32_t dele;
    // Offset 4, followed directly by the data at offset 8. It is an ordinary integer member, so
    // code can use it without the byte helpers.
    std::int32_t autore;
    // Covers offsets 8 to 50407, so the table offset minus 8 is the index here too:
    // ClusterKleinSpalten_ at offset 8 begins at daten[0], and ImportPfad at offset 2934 begins at
    // daten[2926]. The language checks no bounds on the way, so the highest offset at which a
    // four-byte value still fits into the record is 50404.
    unsigned char daten[50400];
};

// An image of 2,296 bytes, 8 + 2288. This header has no field table for it, so its size is the
// only thing about its layout that gets checked, and the meaning of the bytes in daten cannot be
// read off here. Code that handles such a record should pass the data through whole.
struct TSetupQy {
    std::int32_t dele;
    std::int32_t autore;
    // Uninterpreted data from offset 8 to offset 2295. The length is part of the stored format:
    // changing it alters the size of the record and stops the build at the size check below.
    unsigned char daten[2288];
};

// An image of 5,265 bytes, 8 + 5257. Like TSetupQy it has no field table here and is described by
// its size alone. The odd total makes it depend on the one-byte packing: with normal alignment for
// the two integers the compiler would add three bytes at the end and reach 5,268.
struct TSetupQe {
    std::int32_t dele;
    std::int32_t autore;
    // Uninterpreted data from offset 8 to offset 5264. Its odd length is intended to stay odd;
    // rounding it up to a neat multiple of four would change the stored size.
    unsigned char daten[5257];
};

#pragma pack(pop)

static_assert(sizeof(TSetupXv) == 3530);
static_assert(sizeof(TSetupXvZus) == 50408);
// Also a multiple of four, so it guards the length of daten and the absence of further members
// rather than the packing.
static_assert(sizeof(TSetupQy) == 2296);
// Fails with 5268 if the struct ever ends up outside the pack(push, 1) region, for instance after
// being moved below the pop.
static_assert(sizeof(TSetupQe) == 5265);

// The fields of TSetupXv ("XVSETUP").
inline constexpr RecFeld kSetupXvFelder[] = {
    {"dele", 0, 4, RecFeldArt::Int, 1},
    {"autore", 4, 4, RecFeldArt::Int, 1},
    {"LogbuchDateiN..druckername", 8, 437, RecFeldArt::Luecke, 1,
     "LogbuchDateiN, spr, meMaximized, meLeft, meTop, meHeight, meWidth, meGitter, meLineal, "
     "meFadenkreuz, meSZeile, meGitterW, meEFenster, meGitterA, (reserved), meAusrLinks, "
     "meAusrHZentriert, meAusrRechts, meAusrOben, meAusrVZentriert, meAusrUnten, druckername"},
    {"HGName", 445, 256, RecFeldArt::Text, 1},
    {"HGNoStretch..HGBenutzer", 701, 2, RecFeldArt::Luecke, 1,
     "HGNoStretch, HGBenutzer"},
    {"HGColor", 703, 4, RecFeldArt::Int, 1},
    {"SchriftColor", 707, 4, RecFeldArt::Int, 1},
    {"UeberschriftColor", 711, 4, RecFeldArt::Int, 1},
    {"ListenColor2", 715, 4, RecFeldArt::Int, 1},
    {"ListenSchriftColor", 719, 4, RecFeldArt::Int, 1},
    {"CallSuffixe", 723, 63, RecFeldArt::Block, 9},
    {"ProjectNr", 786, 4, RecFeldArt::Int, 1},
    {"GrossKlein", 790, 1, RecFeldArt::Int, 1},
    {"farbenpol1..hcpdgroesse", 791, 984, RecFeldArt::Luecke, 1,
     "farbenpol1, farbenphysBasis1, farbenindexpolbunt, farbenindexphysbunt, farbenindexdlbunt, "
     "farbendl1, hcpgroesse, hcppgroesse, hcpdgroesse"},
    {"nflaggenindxccliste", 1775, 1, RecFeldArt::Bool, 1},
    {"eiglocator", 1776, 7, RecFeldArt::Text, 1},
    {"nMitSchatten", 1783, 1, RecFeldArt::Bool, 1},
    {"startdl..startstart", 1784, 11, RecFeldArt::Luecke, 1,
     "startdl, startprefix, startorte, startgrad, startloc, startitu, startcq, startlh, startphys, "
     "startpol, startstart"},
    {"UTCDiff", 1795, 4, RecFeldArt::Int, 1},
    {"startklflaggen..Uebersichtimmer", 1799, 289, RecFeldArt::Luecke, 1,
     "startklflaggen, callbookpfad, LabelName, Uebersichtimmer"},
    {"VRufzeichen", 2088, 15, RecFeldArt::Text, 1},
    {"VNName", 2103, 51, RecFeldArt::Text, 1},
    {"VStrasse", 2154, 51, RecFeldArt::Text, 1},
    {"VOrt", 2205, 51, RecFeldArt::Text, 1},
    {"VLand", 2256, 51, RecFeldArt::Text, 1},
    {"VDOK", 2307, 11, RecFeldArt::Text, 1},
    {"VLocator_alt", 2318, 7, RecFeldArt::Luecke, 1,
     "VLocator_alt"},
    {"VWAZ", 2325, 3, RecFeldArt::Text, 1},
    {"VITU", 2328, 3, RecFeldArt::Text, 1},
    {"VEMail", 2331, 51, RecFeldArt::Text, 1},
    {"Vwww", 2382, 101, RecFeldArt::Text, 1},
    {"VQSLManager", 2483, 15, RecFeldArt::Text, 1},
    {"VExCall1", 2498, 15, RecFeldArt::Text, 1},
    {"VExCall2", 2513, 15, RecFeldArt::Text, 1},
    {"VExCall3", 2528, 15, RecFeldArt::Text, 1},
    {"VExCall4", 2543, 15, RecFeldArt::Text, 1},
    {"VMitglied1", 2558, 21, RecFeldArt::Text, 1},
    {"VMitglied2", 2579, 21, RecFeldArt::Text, 1},
    {"VMitglied3", 2600, 21, RecFeldArt::Text, 1},
    {"VMitglied4", 2621, 21, RecFeldArt::Text, 1},
    {"VMitglied5", 2642, 21, RecFeldArt::Text, 1},
    {"VStation1", 2663, 26, RecFeldArt::Text, 1},
    {"VStation2", 2689, 26, RecFeldArt::Text, 1},
    {"VStation3", 2715, 26, RecFeldArt::Text, 1},
    {"DesktopColor_", 2741, 4, RecFeldArt::Int, 1},
    {"MenueColor", 2745, 4, RecFeldArt::Int, 1},
    {"nAnimFlagge", 2749, 1, RecFeldArt::Bool, 1},
    {"nAnimPos", 2750, 1, RecFeldArt::Bool, 1},
    {"cwton", 2751, 1, RecFeldArt::Bool, 1},
    {"AnzNachkomma", 2752, 1, RecFeldArt::Int, 1},
    {"TagwellPfad.._NMenueAnimation", 2753, 418, RecFeldArt::Luecke, 1,
     "TagwellPfad, AutobackupPfad, autobackup_alt, nutzetagwell, startprefixunten, startgradunten, "
     "startlocunten, startlhunten, startphysunten, startpolunten, startstartunten, startphysmitte, "
     "startpolmitte, startstartmitte, startgraylinemitte, _merken, _fragemerken, _NMenueAnimation"},
    {"SWLNr", 3171, 21, RecFeldArt::Text, 1},
    {"LocalDiff", 3192, 4, RecFeldArt::Int, 1},
    {"nFrageAutobackup..nutzecartova", 3196, 204, RecFeldArt::Luecke, 1,
     "nFrageAutobackup, nstartortealle, CartovaPfad, nutzecartova"},
    {"EigCallContestfreeware", 3400, 15, RecFeldArt::Text, 1},
    {"StartBildnralt..LastSat", 3415, 36, RecFeldArt::Luecke, 1,
     "StartBildnralt, StartBilddatum, LastSat"},
    {"lexleft", 3451, 4, RecFeldArt::Int, 1},
    {"lextop", 3455, 4, RecFeldArt::Int, 1},
    {"lexheight", 3459, 4, RecFeldArt::Int, 1},
    {"lexwidth", 3463, 4, RecFeldArt::Int, 1},
    {"lexstate", 3467, 1, RecFeldArt::Int, 1},
    {"FStatBestaetigt", 3468, 4, RecFeldArt::Int, 1},
    {"FStatgearbeitet", 3472, 4, RecFeldArt::Int, 1},
    {"startrectangularunten..FarbeHintergrundGlobusDa", 3476, 8, RecFeldArt::Luecke, 1,
     "startrectangularunten, startglobusunten, startazimutalunten, FarbeHintergrundGlobus, "
     "FarbeHintergrundGlobusDa"},
    {"ZeigeLBName", 3484, 1, RecFeldArt::Bool, 1},
    {"nAnpassungMonitor", 3485, 1, RecFeldArt::Luecke, 1,
     "nAnpassungMonitor"},
    {"nZeigeDictora", 3486, 1, RecFeldArt::Bool, 1},
    {"HauptWinTopNormal", 3487, 2, RecFeldArt::Int, 1},
    {"HauptWinLeftNormal", 3489, 2, RecFeldArt::Int, 1},
    {"HauptWinState", 3491, 2, RecFeldArt::Int, 1},
    {"HauptWinWidth", 3493, 2, RecFeldArt::Int, 1},
    {"HauptWinHeight", 3495, 2, RecFeldArt::Int, 1},
    {"GlobusAnimieren", 3497, 1, RecFeldArt::Bool, 1},
    {"LastQSLsentExport", 3498, 1, RecFeldArt::Char, 1},
    {"StartMitEditor", 3499, 1, RecFeldArt::Bool, 1},
    {"EigBild", 3500, 1, RecFeldArt::Luecke, 1,
     "EigBild"},
    {"LastQSLsentDruck", 3501, 1, RecFeldArt::Char, 1},
    {"QSLsentAutoQSL", 3502, 1, RecFeldArt::Char, 1},
    {"CallInQSO", 3503, 1, RecFeldArt::Bool, 1},
    {"gespeichert", 3504, 1, RecFeldArt::Luecke, 1,
     "gespeichert"},
    {"Listencolor1", 3505, 4, RecFeldArt::Int, 1},
    {"meHGFarbe..meDruckrand", 3509, 5, RecFeldArt::Luecke, 1,
     "meHGFarbe, meDruckrand"},
    {"utcauto", 3514, 1, RecFeldArt::Bool, 1},
    {"vldk", 3515, 4, RecFeldArt::Text, 1},
    {"DesktopColorXV5..dummy", 3519, 11, RecFeldArt::Luecke, 1,
     "DesktopColorXV5, LayoutXv5_, startgrayline, LastQSLsentEMail, dummy"},
};
// Stops the build when the row and the constant drift apart, so a corrected offset has to be
// entered in both places. It must stand after the table, which is also why it is not next to the
// constant. Only the offset is compared: the accessors take it for granted that the field is four
// bytes long, as its row says (786 + 4 = 790, where GrossKlein starts). If the length or the kind
// in the row ever changes, the two accessors have to be changed by hand.
static_assert(recFeld(kSetupXvFelder, "ProjectNr").off == TSetupXv::kOffsetProjectNr);

// The fields of TSetupXvZus ("XVSETUP2").
inline constexpr RecFeld kSetupXvZusFelder[] = {
    {"dele", 0, 4, RecFeldArt::Int, 1},
    {"autore", 4, 4, RecFeldArt::Int, 1},
    {"ClusterKleinSpalten_", 8, 200, RecFeldArt::Int, 100},
    {"ClusterGrossSpaltenVollbild", 208, 200, RecFeldArt::Int, 100},
    {"WAGSpalten_", 408, 400, RecFeldArt::Int, 200},
    {"WAGKorrSpalten_", 808, 260, RecFeldArt::Int, 130},
    {"ClusterWAGSpalten_", 1068, 200, RecFeldArt::Int, 100},
    {"XMASSpalten_", 1268, 400, RecFeldArt::Int, 200},
    {"M1_1", 1668, 11, RecFeldArt::Text, 1},
    {"M2_1", 1679, 11, RecFeldArt::Text, 1},
    {"M3_1", 1690, 11, RecFeldArt::Text, 1},
    {"M4_1", 1701, 11, RecFeldArt::Text, 1},
    {"M5_1", 1712, 11, RecFeldArt::Text, 1},
    {"M6_1", 1723, 11, RecFeldArt::Text, 1},
    {"LabelLinksSpalten_", 1734, 104, RecFeldArt::Int, 52},
    {"LabelRechtsSpalten_", 1838, 104, RecFeldArt::Int, 52},
    {"LabelLinksSpaltenIndexe", 1942, 52, RecFeldArt::Int, 52},
    {"LabelRechtsSpaltenIndexe", 1994, 52, RecFeldArt::Int, 52},
    {"aktal_Name..aktal_ldok", 2046, 55, RecFeldArt::Luecke, 1,
     "aktal_Name, aktal_qth, aktal_loc, aktal_dok, aktal_dxcc, aktal_waz, aktal_itu, aktal_wae, "
     "aktal_prefixloc, aktal_abfrage, aktal_menue, DF_animiert, DF_Typ, DF_Farbe, DF_RandFarbe, "
     "DF_Schriftfarbe, DF_Schriftname, DF_Schriftgroesse, DF_breite, DF_hoehe, DF_anpassen, "
     "DF_schattiert, aktal_ldok"},
    {"M1nvis", 2101, 1, RecFeldArt::Bool, 1},
    {"M2nvis", 2102, 1, RecFeldArt::Bool, 1},
    {"M3nvis", 2103, 1, RecFeldArt::Bool, 1},
    {"M4nvis", 2104, 1, RecFeldArt::Bool, 1},
    {"M5nvis", 2105, 1, RecFeldArt::Bool, 1},
    {"M6nvis", 2106, 1, RecFeldArt::Bool, 1},
    {"L1__1", 2107, 11, RecFeldArt::Text, 1},
    {"L2_1", 2118, 11, RecFeldArt::Text, 1},
    {"L3_1", 2129, 11, RecFeldArt::Text, 1},
    {"L4_1", 2140, 11, RecFeldArt::Text, 1},
    {"L5_1", 2151, 11, RecFeldArt::Text, 1},
    {"L6_1", 2162, 11, RecFeldArt::Text, 1},
    {"L1nvis", 2173, 1, RecFeldArt::Bool, 1},
    {"L2nvis", 2174, 1, RecFeldArt::Bool, 1},
    {"L3nvis", 2175, 1, RecFeldArt::Bool, 1},
    {"L4nvis", 2176, 1, RecFeldArt::Bool, 1},
    {"L5nvis", 2177, 1, RecFeldArt::Bool, 1},
    {"L6nvis", 2178, 1, RecFeldArt::Bool, 1},
    {"nLayoutXv3..farbenphysBasis2", 2179, 481, RecFeldArt::Luecke, 1,
     "nLayoutXv3, farbenphysBasis2"},
    {"startmusik", 2660, 1, RecFeldArt::Bool, 1},
    {"startcw", 2661, 1, RecFeldArt::Bool, 1},
    {"Stat_EineDiagramm..LayoutNr_veraltet", 2662, 4, RecFeldArt::Luecke, 1,
     "Stat_EineDiagramm, Stat_EineKarte, Stat_EineListe, LayoutNr_veraltet"},
    {"EingCaptionPanelColor", 2666, 4, RecFeldArt::Int, 1},
    {"EingPanelColor", 2670, 4, RecFeldArt::Int, 1},
    {"EingSchriftColor", 2674, 4, RecFeldArt::Int, 1},
    {"Backupdir", 2678, 256, RecFeldArt::Luecke, 1,
     "Backupdir"},
    {"ImportPfad", 2934, 256, RecFeldArt::Text, 1},
    {"ImportArt", 3190, 1, RecFeldArt::Int, 1},
    {"ImportDatei", 3191, 256, RecFeldArt::Text, 1},
    {"lbwahlSortierung", 3447, 1, RecFeldArt::Int, 1},
    {"hgdatenimportdatei", 3448, 256, RecFeldArt::Text, 1},
    {"hgdatenimportart", 3704, 1, RecFeldArt::Int, 1},
    {"hgdatenimportfeld", 3705, 1, RecFeldArt::Int, 1},
    {"dokimportdatei", 3706, 256, RecFeldArt::Text, 1},
    {"dokimportart", 3962, 1, RecFeldArt::Int, 1},
    {"dokimportfeld", 3963, 1, RecFeldArt::Int, 1},
    {"ldkimportdatei", 3964, 256, RecFeldArt::Text, 1},
    {"ldkimportart", 4220, 1, RecFeldArt::Int, 1},
    {"ldkimportfeld", 4221, 1, RecFeldArt::Int, 1},
    {"CAT_Hersteller1..CAT_Adr1", 4222, 15, RecFeldArt::Luecke, 1,
     "CAT_Hersteller1, CAT_Typ1, CAT_Baud1, CAT_Port1, CAT_Adr1"},
    {"SucheIOTAFuzzy", 4237, 1, RecFeldArt::Bool, 1},
    {"SucheCallEditFuzzy", 4238, 1, RecFeldArt::Bool, 1},
    {"SucheLDKFuzzy", 4239, 1, RecFeldArt::Bool, 1},
    {"SuchePrefixFuzzy", 4240, 1, RecFeldArt::Bool, 1},
    {"CAT_Timer..nFarbMenue", 4241, 5, RecFeldArt::Luecke, 1,
     "CAT_Timer, CAT_Intervall, CAT_auto, nFarbMenue"},
    {"UpdLetztUpd_", 4246, 4, RecFeldArt::Int, 1},
    {"UpdLetztCall", 4250, 4, RecFeldArt::Int, 1},
    {"UpdLetztPrefix", 4254, 4, RecFeldArt::Int, 1},
    {"UpdLetztIOTA", 4258, 4, RecFeldArt::Int, 1},
    {"UpdLetztDOK", 4262, 4, RecFeldArt::Int, 1},
    {"UpdLetztLDK", 4266, 4, RecFeldArt::Int, 1},
    {"UpdLetztSAT", 4270, 4, RecFeldArt::Int, 1},
    {"UpdLetztQSLM", 4274, 4, RecFeldArt::Int, 1},
    {"UpdLetztHilfe", 4278, 4, RecFeldArt::Int, 1},
    {"UpdDownloadUpd..UpdMonat", 4282, 10, RecFeldArt::Luecke, 1,
     "UpdDownloadUpd, UpdDownloadCall, UpdDownloadPrefix, UpdDownloadIOTA, UpdDownloadDOK, "
     "UpdDownloadLDK, UpdDownloadSAT, UpdDownloadQSLM, UpdDownloadHilfe, UpdMonat"},
    {"autoqslQSOEing", 4292, 1, RecFeldArt::Bool, 1},
    {"autoqslImport", 4293, 1, RecFeldArt::Bool, 1},
    {"autoqslFrage", 4294, 1, RecFeldArt::Bool, 1},
    {"autoqslNeuCall", 4295, 1, RecFeldArt::Bool, 1},
    {"AutoQSLnichtgearbeitet", 4296, 1, RecFeldArt::Bool, 1},
    {"AutoQSLnichtbandg", 4297, 1, RecFeldArt::Bool, 1},
    {"AutoQSLnichtbandb", 4298, 1, RecFeldArt::Bool, 1},
    {"AutoQSLnichtbandmodeg", 4299, 1, RecFeldArt::Bool, 1},
    {"AutoQSLnichtbandmodeb", 4300, 1, RecFeldArt::Bool, 1},
    {"AutoqslFelder", 4301, 19, RecFeldArt::Bool, 19},
    {"AutoqslModi", 4320, 6, RecFeldArt::Bool, 6},
    {"AutoqslBaender", 4326, 17, RecFeldArt::Bool, 17},
    {"auswFeldnur1", 4343, 1, RecFeldArt::Int, 1},
    {"auswFeldnur2", 4344, 1, RecFeldArt::Int, 1},
    {"auswFeldnur3", 4345, 1, RecFeldArt::Int, 1},
    {"auswFeldnur4", 4346, 1, RecFeldArt::Int, 1},
    {"auswOpnur1", 4347, 1, RecFeldArt::Int, 1},
    {"auswOpnur2", 4348, 1, RecFeldArt::Int, 1},
    {"auswOpnur3", 4349, 1, RecFeldArt::Int, 1},
    {"auswOpnur4", 4350, 1, RecFeldArt::Int, 1},
    {"auswWertnur1", 4351, 21, RecFeldArt::Text, 1},
    {"auswWertnur2", 4372, 21, RecFeldArt::Text, 1},
    {"auswWertnur3", 4393, 21, RecFeldArt::Text, 1},
    {"auswWertnur4", 4414, 21, RecFeldArt::Text, 1},
    {"auswFeldnicht1", 4435, 1, RecFeldArt::Int, 1},
    {"auswFeldnicht2", 4436, 1, RecFeldArt::Int, 1},
    {"auswFeldnicht3", 4437, 1, RecFeldArt::Int, 1},
    {"auswFeldnicht4", 4438, 1, RecFeldArt::Int, 1},
    {"auswOpnicht1", 4439, 1, RecFeldArt::Int, 1},
    {"auswOpnicht2", 4440, 1, RecFeldArt::Int, 1},
    {"auswOpnicht3", 4441, 1, RecFeldArt::Int, 1},
    {"auswOpnicht4", 4442, 1, RecFeldArt::Int, 1},
    {"auswWertnicht1", 4443, 21, RecFeldArt::Text, 1},
    {"auswWertnicht2", 4464, 21, RecFeldArt::Text, 1},
    {"auswWertnicht3", 4485, 21, RecFeldArt::Text, 1},
    {"auswWertnicht4", 4506, 21, RecFeldArt::Text, 1},
    {"nzahlrechts", 4527, 1, RecFeldArt::Bool, 1},
    {"nCAT_VCC1", 4528, 1, RecFeldArt::Luecke, 1,
     "nCAT_VCC1"},
    {"nMitNull", 4529, 1, RecFeldArt::Bool, 1},
    {"ModiZus", 4530, 1313, RecFeldArt::Text, 13},
    {"ModiZusTab1..VersatzV", 5843, 189, RecFeldArt::Luecke, 1,
     "ModiZusTab1, aktal_autoqsl, VersatzH, VersatzV"},
    {"NullZeit", 6032, 1, RecFeldArt::Bool, 1},
    {"_nDoppelPuffer", 6033, 1, RecFeldArt::Luecke, 1,
     "_nDoppelPuffer"},
    {"autoqslmodialle", 6034, 1, RecFeldArt::Bool, 1},
    {"backupZeitsteuerung..DiagrammSchriftColor", 6035, 116, RecFeldArt::Luecke, 1,
     "backupZeitsteuerung, backupPacken, backupautonuraktLog, backupZeitsteuerungLDate, "
     "backupUnterverzeichnis_, backupVerzeichnisseloeschen, backupautolastpfad, DiagrammHGColor, "
     "DiagrammDHGColor, DiagrammRahmenColor, DiagrammHorizColor, DiagrammAchsenColor, "
     "DiagrammSchriftColor"},
    {"DiagrammColors", 6151, 1, RecFeldArt::Bool, 1},
    {"DiagrammValues", 6152, 742, RecFeldArt::Luecke, 1,
     "DiagrammValues"},
    {"EinzelModi", 6894, 390, RecFeldArt::Text, 30},
    {"Druckdialogeinstellung", 7284, 6250, RecFeldArt::Block, 1},
    {"HTMLdialogeinstellung", 13534, 20400, RecFeldArt::Block, 1},
    {"Exportdialogeinstellungcsv", 33934, 30, RecFeldArt::Block, 1},
    {"CallbookName2", 33964, 11, RecFeldArt::Text, 1},
    {"CallbookName3", 33975, 11, RecFeldArt::Text, 1},
    {"CallbookName4", 33986, 11, RecFeldArt::Text, 1},
    {"CallbookName5", 33997, 11, RecFeldArt::Text, 1},
    {"CallbookParse2", 34008, 1, RecFeldArt::Bool, 1},
    {"CallbookParse3", 34009, 1, RecFeldArt::Bool, 1},
    {"CallbookParse4", 34010, 1, RecFeldArt::Bool, 1},
    {"CallbookParse5", 34011, 1, RecFeldArt::Bool, 1},
    {"CallbookAF8", 34012, 1, RecFeldArt::Luecke, 1,
     "CallbookAF8"},
    {"CallbookReihenfolge", 34013, 6, RecFeldArt::Text, 1},
    {"nMitHauptmenue", 34019, 1, RecFeldArt::Luecke, 1,
     "nMitHauptmenue"},
    {"ModeAmtor", 34020, 11, RecFeldArt::Text, 1},
    {"ModePactor", 34031, 11, RecFeldArt::Text, 1},
    {"Modefax", 34042, 11, RecFeldArt::Text, 1},
    {"Modesstv", 34053, 11, RecFeldArt::Text, 1},
    {"Modeatv", 34064, 11, RecFeldArt::Text, 1},
    {"ZeigeKalender", 34075, 1, RecFeldArt::Bool, 1},
    {"nMonthKalender", 34076, 1, RecFeldArt::Bool, 1},
    {"CallbookWeb2", 34077, 1, RecFeldArt::Bool, 1},
    {"CallbookWeb3", 34078, 1, RecFeldArt::Bool, 1},
    {"CallbookWeb4", 34079, 1, RecFeldArt::Bool, 1},
    {"CallbookWeb5", 34080, 1, RecFeldArt::Bool, 1},
    {"AllFontName", 34081, 101, RecFeldArt::Text, 1},
    {"AllFontSize", 34182, 1, RecFeldArt::Int, 1},
    {"QSLart", 34183, 105, RecFeldArt::Text, 5},
    {"QSLb", 34288, 5, RecFeldArt::Char, 5},
    {"QSLv", 34293, 5, RecFeldArt::Char, 5},
    {"QSLs", 34298, 5, RecFeldArt::Char, 5},
    {"QSLfarbe", 34303, 20, RecFeldArt::Int, 5},
    {"L1doc", 34323, 1, RecFeldArt::Bool, 1},
    {"L2doc", 34324, 1, RecFeldArt::Bool, 1},
    {"L3doc", 34325, 1, RecFeldArt::Bool, 1},
    {"L4doc", 34326, 1, RecFeldArt::Bool, 1},
    {"L5doc", 34327, 1, RecFeldArt::Bool, 1},
    {"L6doc", 34328, 1, RecFeldArt::Bool, 1},
    {"M1doc", 34329, 1, RecFeldArt::Bool, 1},
    {"M2doc", 34330, 1, RecFeldArt::Bool, 1},
    {"M3doc", 34331, 1, RecFeldArt::Bool, 1},
    {"M4doc", 34332, 1, RecFeldArt::Bool, 1},
    {"M5doc", 34333, 1, RecFeldArt::Bool, 1},
    {"M6doc", 34334, 1, RecFeldArt::Bool, 1},
    {"L1link", 34335, 1, RecFeldArt::Bool, 1},
    {"L2link", 34336, 1, RecFeldArt::Bool, 1},
    {"L3link", 34337, 1, RecFeldArt::Bool, 1},
    {"L4link", 34338, 1, RecFeldArt::Bool, 1},
    {"L5link", 34339, 1, RecFeldArt::Bool, 1},
    {"L6link", 34340, 1, RecFeldArt::Bool, 1},
    {"M1link", 34341, 1, RecFeldArt::Bool, 1},
    {"M2link", 34342, 1, RecFeldArt::Bool, 1},
    {"M3link", 34343, 1, RecFeldArt::Bool, 1},
    {"M4link", 34344, 1, RecFeldArt::Bool, 1},
    {"M5link", 34345, 1, RecFeldArt::Bool, 1},
    {"M6link", 34346, 1, RecFeldArt::Bool, 1},
    {"_cebaud..cat_typname1", 34347, 79, RecFeldArt::Luecke, 1,
     "_cebaud, _ceepuffer, _ceapuffer, _cestopbits, _cebytesize, _ceparitaet, _ceflags, _cegueltig, "
     "cat_typname1"},
    {"nfrageende", 34426, 1, RecFeldArt::Bool, 1},
    {"CAT_1SB1..stat_reiterimmer", 34427, 2, RecFeldArt::Luecke, 1,
     "CAT_1SB1, stat_reiterimmer"},
    {"Modertty", 34429, 11, RecFeldArt::Text, 1},
    {"nem2008", 34440, 1, RecFeldArt::Luecke, 1,
     "nem2008"},
    {"CallSuffixe2", 34441, 63, RecFeldArt::Block, 9},
    {"UpdLetztBildertausch", 34504, 4, RecFeldArt::Int, 1},
    {"UpdDownloadBildertausch.._clusterdxdesenden", 34508, 2, RecFeldArt::Luecke, 1,
     "UpdDownloadBildertausch, _clusterdxdesenden"},
    {"blinde", 34510, 1, RecFeldArt::Bool, 1},
    {"aktal_ldk..dummy3", 34511, 42, RecFeldArt::Luecke, 1,
     "aktal_ldk, aktal_qslvia, GPS_Baud, GPS_Port, GPS_Timer, GPS_Intervall, GPS_auto, GPS_VCC, "
     "GPS_1SB, Kalenderwoechentlichaktualisieren, KalenderLetztdatum, dummy2, dummy3"},
    {"eqslimporteqslssetzen", 34553, 1, RecFeldArt::Bool, 1},
    {"eqslimportneqslrsetzen", 34554, 1, RecFeldArt::Bool, 1},
    {"eqslimporteqslutcsetzen", 34555, 1, RecFeldArt::Bool, 1},
    {"eqslimporteqslaendern", 34556, 1, RecFeldArt::Bool, 1},
    {"eqslimporteqslsc", 34557, 1, RecFeldArt::Char, 1},
    {"eqslimporteqslrc", 34558, 1, RecFeldArt::Char, 1},
    {"eqslimportneqslrsttausch", 34559, 1, RecFeldArt::Bool, 1},
    {"kalenderseitebeistart", 34560, 1, RecFeldArt::Int, 1},
    {"clustertabbeistart", 34561, 1, RecFeldArt::Int, 1},
    {"FeldListeWidth", 34562, 36, RecFeldArt::Int, 9},
    {"CallbookImmerueberschreiben", 34598, 1, RecFeldArt::Bool, 1},
    {"mitcatcomm21_..CAT_RTS11", 34599, 5, RecFeldArt::Luecke, 1,
     "mitcatcomm21_, qslsqy4__, qsls2qy4_alt__, ncatzurueck1, CAT_RTS11"},
    {"AutoQSLNfuerkeine", 34604, 1, RecFeldArt::Bool, 1},
    {"CAT_RTS21..CAT_autohide", 34605, 207, RecFeldArt::Luecke, 1,
     "CAT_RTS21, CAT_DTR21, catmodetrx11 to catmodetrx61, catmodeprog11 to catmodeprog61, "
     "catoffsetvon11 to catoffsetvon31, catoffsetbis11 to catoffsetbis31, catoffset11 to catoffset31, "
     "CAT_autohide"},
    {"keineflaggendatenedit", 34812, 1, RecFeldArt::Bool, 1},
    {"ncatmode1..gstatbestaetigtzeichen", 34813, 303, RecFeldArt::Luecke, 1,
     "ncatmode1, ncatmoder1, CAT_Hersteller2, CAT_Typ2, CAT_Baud2, CAT_Port2, CAT_Adr2, CAT_Nr, "
     "nCAT_VCC2, CAT_1SB2, CAT_RTS12, CAT_RTS22, CAT_DTR22, cat_typname2, ncatmode2, ncatmoder2, "
     "ncatzurueck2, mitcatcomm22_, wm2010, catmodetrx12 to catmodetrx62, "
     "catmodeprog12 to catmodeprog62, catoffsetvon12 to catoffsetvon32, "
     "catoffsetbis12 to catoffsetbis32, catoffset12 to catoffset32, gstatbestaetigtzeichen"},
    {"lotwimporteqslssetzen", 35116, 1, RecFeldArt::Bool, 1},
    {"lotwimportneqslrsetzen", 35117, 1, RecFeldArt::Bool, 1},
    {"lotwimporteqslutcsetzen", 35118, 1, RecFeldArt::Bool, 1},
    {"lotwimporteqslaendern", 35119, 1, RecFeldArt::Bool, 1},
    {"lotwimporteqslsc", 35120, 1, RecFeldArt::Char, 1},
    {"lotwimporteqslrc", 35121, 1, RecFeldArt::Char, 1},
    {"lotwimportneqslrsttausch", 35122, 1, RecFeldArt::Bool, 1},
    {"qrzcom_user", 35123, 21, RecFeldArt::Text, 1},
    {"qrzcom_pw1", 35144, 21, RecFeldArt::Text, 1},
    {"nHauptfensterwegbeiLE", 35165, 1, RecFeldArt::Bool, 1},
    {"fontscalevonwindows", 35166, 1, RecFeldArt::Int, 1},
    {"L7_1", 35167, 11, RecFeldArt::Text, 1},
    {"L8_1", 35178, 11, RecFeldArt::Text, 1},
    {"L9_1", 35189, 11, RecFeldArt::Text, 1},
    {"L10_1", 35200, 11, RecFeldArt::Text, 1},
    {"M7_1", 35211, 11, RecFeldArt::Text, 1},
    {"M8_1", 35222, 11, RecFeldArt::Text, 1},
    {"M9_1", 35233, 11, RecFeldArt::Text, 1},
    {"M10_1", 35244, 11, RecFeldArt::Text, 1},
    {"L7vis", 35255, 1, RecFeldArt::Bool, 1},
    {"L8vis", 35256, 1, RecFeldArt::Bool, 1},
    {"L9vis", 35257, 1, RecFeldArt::Bool, 1},
    {"L10vis", 35258, 1, RecFeldArt::Bool, 1},
    {"M7vis", 35259, 1, RecFeldArt::Bool, 1},
    {"M8vis", 35260, 1, RecFeldArt::Bool, 1},
    {"M9vis", 35261, 1, RecFeldArt::Bool, 1},
    {"M10vis", 35262, 1, RecFeldArt::Bool, 1},
    {"L7doc", 35263, 1, RecFeldArt::Bool, 1},
    {"L8doc", 35264, 1, RecFeldArt::Bool, 1},
    {"L9doc", 35265, 1, RecFeldArt::Bool, 1},
    {"L10doc", 35266, 1, RecFeldArt::Bool, 1},
    {"M7doc", 35267, 1, RecFeldArt::Bool, 1},
    {"M8doc", 35268, 1, RecFeldArt::Bool, 1},
    {"M9doc", 35269, 1, RecFeldArt::Bool, 1},
    {"M10doc", 35270, 1, RecFeldArt::Bool, 1},
    {"L7link", 35271, 1, RecFeldArt::Bool, 1},
    {"L8link", 35272, 1, RecFeldArt::Bool, 1},
    {"L9link", 35273, 1, RecFeldArt::Bool, 1},
    {"L10link", 35274, 1, RecFeldArt::Bool, 1},
    {"M7link", 35275, 1, RecFeldArt::Bool, 1},
    {"M8link", 35276, 1, RecFeldArt::Bool, 1},
    {"M9link", 35277, 1, RecFeldArt::Bool, 1},
    {"M10link", 35278, 1, RecFeldArt::Bool, 1},
    {"L1auto", 35279, 1, RecFeldArt::Bool, 1},
    {"L2auto", 35280, 1, RecFeldArt::Bool, 1},
    {"L3auto", 35281, 1, RecFeldArt::Bool, 1},
    {"L4auto", 35282, 1, RecFeldArt::Bool, 1},
    {"L5auto", 35283, 1, RecFeldArt::Bool, 1},
    {"L6auto", 35284, 1, RecFeldArt::Bool, 1},
    {"L7auto", 35285, 1, RecFeldArt::Bool, 1},
    {"L8auto", 35286, 1, RecFeldArt::Bool, 1},
    {"L9auto", 35287, 1, RecFeldArt::Bool, 1},
    {"L10auto", 35288, 1, RecFeldArt::Bool, 1},
    {"schnellstartleiste", 35289, 1, RecFeldArt::Int, 1},
    {"nGlobusZeigen", 35290, 1, RecFeldArt::Bool, 1},
    {"Rotor_Baud1..Rotor_Typ1", 35291, 35, RecFeldArt::Luecke, 1,
     "Rotor_Baud1, Rotor_Port1, Rotor_Timer, Rotor_Intervall, Rotor_auto, Rotor_VCC1, Rotor_1SB1, "
     "Rotor_Typ1"},
    {"DatumESC", 35326, 1, RecFeldArt::Bool, 1},
    {"clustersplitterKarteStatHochkant", 35327, 4, RecFeldArt::Int, 1},
    {"clustersplitterobenuntenHochkant", 35331, 4, RecFeldArt::Int, 1},
    {"nschnellstartunterseiten..eqslergebniswidth", 35335, 5, RecFeldArt::Luecke, 1,
     "nschnellstartunterseiten, eqslinboxwidth, eqslergebniswidth"},
    {"nLEListesofortaktualisieren", 35340, 1, RecFeldArt::Bool, 1},
    {"L1schreibw", 35341, 1, RecFeldArt::Int, 1},
    {"L2schreibw", 35342, 1, RecFeldArt::Int, 1},
    {"L3schreibw", 35343, 1, RecFeldArt::Int, 1},
    {"L4schreibw", 35344, 1, RecFeldArt::Int, 1},
    {"L5schreibw", 35345, 1, RecFeldArt::Int, 1},
    {"L6schreibw", 35346, 1, RecFeldArt::Int, 1},
    {"L7schreibw", 35347, 1, RecFeldArt::Int, 1},
    {"L8schreibw", 35348, 1, RecFeldArt::Int, 1},
    {"L9schreibw", 35349, 1, RecFeldArt::Int, 1},
    {"L10schreibw", 35350, 1, RecFeldArt::Int, 1},
    {"M1schreibw", 35351, 1, RecFeldArt::Int, 1},
    {"M2schreibw", 35352, 1, RecFeldArt::Int, 1},
    {"M3schreibw", 35353, 1, RecFeldArt::Int, 1},
    {"M4schreibw", 35354, 1, RecFeldArt::Int, 1},
    {"M5schreibw", 35355, 1, RecFeldArt::Int, 1},
    {"M6schreibw", 35356, 1, RecFeldArt::Int, 1},
    {"M7schreibw", 35357, 1, RecFeldArt::Int, 1},
    {"M8schreibw", 35358, 1, RecFeldArt::Int, 1},
    {"M9schreibw", 35359, 1, RecFeldArt::Int, 1},
    {"M10schreibw", 35360, 1, RecFeldArt::Int, 1},
    {"nLockwindow_alt..callprefix", 35361, 6, RecFeldArt::Luecke, 1,
     "nLockwindow_alt, callprefix"},
    {"nSatGrayline", 35367, 1, RecFeldArt::Bool, 1},
    {"OnlineLogimporteqslssetzen", 35368, 1, RecFeldArt::Bool, 1},
    {"OnlineLogimportneqslrsetzen", 35369, 1, RecFeldArt::Bool, 1},
    {"OnlineLogimporteqslutcsetzen", 35370, 1, RecFeldArt::Bool, 1},
    {"OnlineLogimporteqslaendern", 35371, 1, RecFeldArt::Bool, 1},
    {"OnlineLogimporteqslsc", 35372, 1, RecFeldArt::Char, 1},
    {"OnlineLogimporteqslrc", 35373, 1, RecFeldArt::Char, 1},
    {"OnlineLogimportneqslrsttausch", 35374, 1, RecFeldArt::Bool, 1},
    {"Rotor_cluster", 35375, 1, RecFeldArt::Luecke, 1,
     "Rotor_cluster"},
    {"nLEVerzoegerung", 35376, 1, RecFeldArt::Bool, 1},
    {"nStartInfo", 35377, 1, RecFeldArt::Bool, 1},
    {"StartInfoDatum", 35378, 9, RecFeldArt::Text, 1},
    {"nQRZscroll", 35387, 1, RecFeldArt::Bool, 1},
    {"UpdLetztDXCCFotos", 35388, 4, RecFeldArt::Int, 1},
    {"UpdDownloadDXCCFotos..FotosEQSL", 35392, 7, RecFeldArt::Luecke, 1,
     "UpdDownloadDXCCFotos, CAT_verzoegert, FotosCartova, FotosScan, FotosOP, FotosQSL, FotosEQSL"},
    {"sQSLversendenDruck", 35399, 21, RecFeldArt::Text, 1},
    {"MEAbfrageBeiStart..Projektsortierung", 35420, 72, RecFeldArt::Luecke, 1,
     "MEAbfrageBeiStart, backupkeinefotos, nMitAutoDSNummer, CATautotrennen1, CATautotrennen2, "
     "LastLotwMember, LasteqslMember, chat_immer, chat_nurfriends_unbenutzt, chat_nurfreunde, "
     "chat_position, chat_LEChatZeile, Farbschema, VVName, VYLOM, Projektsortierung"},
    {"UpdLetztUpdBeta", 35492, 4, RecFeldArt::Int, 1},
    {"LEPositionFavoriten..nFensteranfasser_alt", 35496, 218, RecFeldArt::Luecke, 1,
     "LEPositionFavoriten, LEMerkeFavoriten, LEPosxyFavoriten, Chrome_veraltet, nSATauto, "
     "Satautoldatum, HintergrundNacht, HintergrundWin10, nLEListeleer, (reserved), ModiZusTab2, "
     "ExportOptionenImmer, AllFontNameEig, nbackupUnterverzeichnis_auto, nautobackup_neu, "
     "nLCschnellsuche, nLCschnellsuchefrei, zeilenabstand, nSuchfeldSQL, SortDatumVierteljahr_alt, "
     "letztCallDatenPruefung, nCloudOnlineLog, nFensteranfasser_alt"},
    {"UpdLetztCallHGAendDatum", 35714, 20, RecFeldArt::Text, 1},
    {"Sound_Geraet1..chat_LEChatAuto", 35734, 2911, RecFeldArt::Luecke, 1,
     "Sound_Geraet1, Sound_Volume1, Sound_Freq1, Sound_WPMSpeed1, Sound_Zeichenabstand1, Sound_Geraet2, "
     "Sound_Volume2, Sound_Freq2, Sound_WPMSpeed2, Sound_Zeichenabstand2, KeyerTyp, WinKey_Baud, "
     "WinKey_Port, WinKey_VCC, Keyer_CAT_Hersteller, Keyer_CAT_Typ, Keyer_CAT_typname, Keyer_CAT_Baud, "
     "Keyer_CAT_Port, Keyer_CAT_Adr, Keyer_CAT_1SB, Keyer_CAT_nVCC, Keyer_CAT_RTS1, Keyer_CAT_RTS2, "
     "Keyer_CAT_DTR, Keyer_PTT_Hersteller, Keyer_PTT_Typ, Keyer_PTT_Baud, Keyer_PTT_Port, "
     "Keyer_PTT_1SB, Keyer_PTT_VCC, WinKey_1SB, Keyer_PTT_WPMSpeed, Keyer_PTT_Line, Keyer_CAT_TRXNr, "
     "Keyer_CAT_BPMSpeed, Keyer_PTT_BPMSpeed, Sound_BPMSpeed1, Sound_BPMSpeed2, WinKey_BPMSpeed, "
     "Keyer_Texte1_1 to Keyer_Texte2_2, Keyer_Kuerzel1, Keyer_Frei1, Keyer_Kuerzel2, Keyer_Frei2, "
     "Keyer_Merken1, Keyer_Merken2, Keyer_MonitorSound, Keyer_NullNeun, Keyer_Betriebszeichen, "
     "Keyer_Schema_, Keyer_autoATaste1, Keyer_autoATaste2, Keyer_Antwortauto, Keyer_NullNeun2, "
     "Keyer_autoATaste3, Keyer_Texte3_1, Keyer_Texte3_2, Keyer_Kuerzel3, Keyer_Frei3, Keyer_Merken3, "
     "Keyer_Slash, Keyer_Endeauto, Keyer_autoETaste1 to Keyer_autoETaste3, Keyer_Slash2, "
     "Keyer_Sofortsenden, AutoqslBaender4, Keyer_StopESC, AutoqslBaender60, M1_2 to M10_2, "
     "L1_2 to L10_2, FotoKomplettEinlesen, appClusterDXAlarmWWV, appcluster160, "
     "appCluster80 to appCluster2, appCluster70c to appCluster3c, apphoehenanpassung, "
     "appLocatorSensorMode, appAudioCluster, appAudioLex, appAudioQSO, appAudioClusterVoice, "
     "appClusterHintergrund, appClusterHintergrundAudio, appCluster6c, appinitialisiert, "
     "appSchriftgroesse, appnQSODatumAuto, appnQSOZeitauto, appQSOSWL, appnQSOModeAnpassung, "
     "appnQSOLocPref, appnQSORSTAnpassung, appQSOQSLs, appQSLZeile1 to appQSLZeile4, appQSLLayout, "
     "appName, appStrasse, appOrt, appLand, nstart3d, appQSOHistoryFixieren, napplog, AppXVLog, "
     "AppLadenStatistik, AppLadenCallListe, AppUpdLetztCallDaten, AppUpdLetztCallLoc, "
     "AppUpdLetztDOKDaten, AppDatum, AppVersionMO, AppVersionPK, AppGlobCall, AppQSLCallColor, "
     "AppEingabenOhneUppercase, nAppListBoxVollBtn_alt, appQSLSuffix, externadifanzeigen, "
     "wsjtxanzeigen, wsjtxadresse, wsjtxport, topalarmwidth, topalarmheight, topalarmleft, topalarmtop, "
     "topalarmrechts, topalarmlinks, topalarmlog, topalarmstat, topalarmhochkant, LastWSJTXProject, "
     "AppBluetooth, ModeGruppeRTTY, ModeGruppeAmtor, ModeGruppePactor, ModeGruppefax, ModeGruppesstv, "
     "ModeGruppeatv, chat_LEChatAuto"},
    {"nContScaleFelder", 38645, 1, RecFeldArt::Bool, 1},
    {"nContScaleListe", 38646, 1, RecFeldArt::Bool, 1},
    {"nContScaleAndere", 38647, 1, RecFeldArt::Bool, 1},
    {"nContScaleSpeichern", 38648, 1, RecFeldArt::Bool, 1},
    {"ContScaleI", 38649, 2, RecFeldArt::Int, 1},
    {"nhttps_alle..ClusterkarteKontrast_alt", 38651, 172, RecFeldArt::Luecke, 1,
     "nhttps_alle, nCloudAnonym, updatebereitinfo, StartInfo_neu, Datenschutz_autoexport, "
     "DatenschutzNr, CloudOnlineLog_neu, Calldatenfrage, fleissigeUnterstuetzer, NutzeApp, dxalarmleft, "
     "dxalarmtop, dxalarmheight, dxalarmwidth, dxalarmstate, BandgrenzenIARU, LexEinstellungen, "
     "nCallbookOptimierung, nKauffrei2018, Kauffreimeldung2018, nAppListBoxVollBtn_neu, "
     "externadifanzeigenListe, webseitefest, nNavigationskarte, nCat_Standardtimer1, externadifhrdfast, "
     "nspaltenrelativ, eqslimportausinbox, ExportmitQSL, ExportmitQSLnicht, eqslimportinboxhaken, "
     "wedbProgEndeLetzteKW, wedbProgEndeLetzterMonat, webdbnaktiv, lotwexportweb, contestwebabfrageLoc, "
     "CBauto_alteversion, externadifvorgaben, externadif1auto to externadif3auto, appqrcodeaufloesung, "
     "nLabelRSTrErsetzung, StartBildnrNeu, RXonAir_Aktiv, RXonAir_CatImmer, RXonAir_offAnzeigen, "
     "ExternADIFimmer, RXonAir_merken, RXonAir_lastmode, RXonAir_lastfreq, https_onlinelog, napphttps, "
     "contestwebabfrageName, eqslimportfotobox, Keyer_Schnellspeichern, neqslfotobox_autospeichern, "
     "webabfragen, RXonAir_infotext_nurwennonair, MaxBildgroesse, nWebAsynchron, nPreloads, "
     "Clusterkarteanzeige, Clusterkarteschriftschwarz_alt, nCat_Standardtimer2, nQSLVorschlag, Edge, "
     "appPC_IP, ClusterkarteKontrast_alt"},
    {"qrzcom_pw2", 38823, 11, RecFeldArt::Text, 1},
    {"KarteColorStat..PageSkal", 38834, 1570, RecFeldArt::Luecke, 1,
     "KarteColorStat, KarteLocColorStat, Stat_DiagrammDashboard, Stat_DiagrammDashboardZeitablaufZR, "
     "Stat_DiagrammDashboardZeitraumZR, Stat_KarteDashboard, nStat_AnzeigeGearbeitetImDiagramm, "
     "nStat_AnzeigeBestaetigtImDiagramm, Stat_MitDeleted, Stat_MitSDOK, nKarteDXCCListe, "
     "nKarteOrteListe, SatKarteFestland_bunt, satnurhoerbar, satnuraktiv, satnurfavoriten, "
     "SatKartePhysis, nDLKarteAuto, nKartePrefixInteraktiv, AuswahlQSOKeynr, GlobAktSat, "
     "ClusterKarteFestlandFarbe_bunt, ClusterKarteWasserFarbe_bunt, ClusterKarteLocFarbe_bunt, "
     "ClusterKarteLocFett, nClusterKarteWassertransparent_bunt, SatKarteWasser_bunt, "
     "nSatKarteWassertransparent_bunt, SatKartePhysisBunt, SatKarteKontrast, Hauptfoto_geaendert, "
     "nletzteSuchbegriffe_anzeigen, nletzteSuchbegriffe_speichern, nzeilenabstandGrossAllg, "
     "spaltencolor, nSpaltenHervorhebenAllg, ClusterBrowSpalten, nClusterspaltenauto, "
     "nClusterbandplangross, nClusterspaltenlinien, ClusterGrossSpaltenVerkleinert, "
     "nStat_TabelleSchriftAnpassen, ClusterKarteShapesgross, ClusterBrowMax, ClusterDXCCname, "
     "ClusterDXCCflagge, SpaltenHervorhebenLog, Update_GleichUebersicht, Update_ReleaseInfoGross, "
     "Update_KeineCalldaten, Update_KeineDXCCFotos, Contest_DXAlarm, Contest_Statistik, Contest_Karte, "
     "nEdge_nochnicht, nClusterbandplanmodi, DXCCAwardSplitterBrowLeft, DXCCAwardSplitterZFTop, "
     "DXCCAwardZFMitDXCCListe, Contest_alt, Contest_KarteFestlandFarbe_bunt, "
     "Contest_KarteWasserFarbe_bunt, Contest_KarteLocFarbe_bunt, Contest_KarteLocFett, "
     "nContest_KarteWassertransparent_bunt, HauptWinTopMax, HauptWinLeftMax, Contest_Multiinvers, "
     "Stat_DiagrammLinien, WebQSO_FensterKlein, Contest_StatWidth, Contest_KarteWidth, "
     "Contest_LogWidth, callfett, Contest_RechtsWidthUKW, Contest_RechtsWidthStd, EMailFeld, "
     "WebQSO_FensterVerbergen, toolbarArr, LC_DuplikatModeIgnorieren, LC_DuplikatUTCIgnorieren, "
     "LC_DuplikatBandStattFreq, nLC_mitUebersicht, nWebQSO_mitUebersicht, "
     "nUebersichtsfensterAnimationen, LE_EditAbstandGross, aktal_endzeit, aktal_station, "
     "LE_hideminimiert, Rechts_Expertenmodus, Contest_QSOdirektsenden, nichtbenutzt1 to nichtbenutzt13, "
     "(one switch of the chat window), CAT_Hersteller3, CAT_Typ3, CAT_Baud3, CAT_Port3, CAT_Adr3, "
     "nCAT_VCC3, CAT_1SB3, CAT_RTS13, CAT_RTS23, CAT_DTR23, cat_typname3, ncatmode3, ncatmoder3, "
     "ncatzurueck3, mitcatcomm23_, catoffsetvon13 to catoffsetvon33, catoffsetbis13 to catoffsetbis33, "
     "catoffset13 to catoffset33, CAT_Hersteller4, CAT_Typ4, CAT_Baud4, CAT_Port4, CAT_Adr4, nCAT_VCC4, "
     "CAT_1SB4, CAT_RTS14, CAT_RTS24, CAT_DTR24, cat_typname4, ncatmode4, ncatmoder4, ncatzurueck4, "
     "mitcatcomm24_, catoffsetvon14 to catoffsetvon34, catoffsetbis14 to catoffsetbis34, "
     "catoffset14 to catoffset34, CATautotrennen3, CATautotrennen4, Rotor_Baud2, Rotor_Port2, "
     "Rotor_VCC2, Rotor_1SB2, Rotor_Typ2, Rotor_Nr, Update_KeinNeustart, "
     "externadif4auto to externadif6auto, zeilenhervorhebenCluster, dummy__, "
     "lotwimportDataUmbenennen_FT4, lotwimportDataUmbenennen_Vara, Karte_FarbenNeutral_Festland_, "
     "Karte_FarbenNeutral_Wassertransparent, Karte_FarbenNeutral_Wasser_, Karte_FarbenNeutral_Orte_, "
     "Karte_FarbenNeutral_Ortsnamen_, Karte_FarbenNeutral_Umrisse, "
     "Karte_FarbenPhysis_Wassertransparent, Karte_FarbenPolitisch_Wassertransparent, "
     "Karte_FarbenDL_Wassertransparent, Karte_Locatorfett, Karte_Schriftgroesse, "
     "Autobackhinweis_Wochentage, nContest_AuswahlZuerst, Cluster_BeimLetztenAufrufGenutzt, "
     "nContest_KarteSpots15min, Stat_MatrixBaenderDXCC, Stat_MatrixBaenderDOK, Stat_MatrixModiDXCC, "
     "Stat_MatrixModiDOK, farbenindexpolNacht, farbenindexphysNacht, farbenindexdlNacht, "
     "farbenindexpolKontrast, farbenindexphysKontrast, farbenindexdlKontrast, farbenpol2, farbendl2, "
     "FarbeNeutralFestland_bunt, FarbeNeutralFestland_Nacht, FarbeNeutralFestland_Kontrast, "
     "FarbeNeutralWasser_bunt, FarbeNeutralWasser_Nacht, FarbeNeutralWasser_Kontrast, "
     "FarbeNeutralStadt_bunt, FarbeNeutralStadt_Nacht, FarbeNeutralStadt_Kontrast, "
     "FarbeNeutralOrtsnamen_bunt, FarbeNeutralOrtsnamen_Nacht, FarbeNeutralOrtsnamen_Kontrast, "
     "FarbeNeutralLoc_bunt, FarbeNeutralLoc_Nacht, FarbeNeutralLoc_Kontrast, Karte_KleineKreise, "
     "nichtbenutzt14, nKarte_ZoomSchalterAnzeigen, nKarte_DetailSchalterAnzeigen, "
     "nKarte_KoordinatenAnzeigen, Karte_StatKreiseVoll, Karte_StatKreiseGroesse, BrowUebernahmeMax, "
     "Rechts_MinMax, Update_Exeneugroesse, sQSLversendenEMail, Label_AnsichtListe, externadifloc, "
     "Statistik_nurbestaetigtIOTA, Statistik_nurbestaetigtDOK, Statistik_nurbestaetigtLDK, "
     "M1_3 to M10_3, L1_3 to L10_3, Label_DruckInBloecken, nLabel_PlatzhalterBlau, PageSkal"},
    {"Contest_MeldungenUnterdruecken", 40404, 1, RecFeldArt::Bool, 1},
    {"import_nurqslr..dummy", 40405, 10003, RecFeldArt::Luecke, 1,
     "import_nurqslr, Export_DCLQTH, iSucheSenden_alt, nKarte_LEAutoZoom, Kontrast, "
     "UpdLetztPrefixCtyAendDatum, Update_LastCheckprefixCtyDaten, nDBListe_HintLabel, XVCallCloudBatch, "
     "CallbookParse1, Nacht_KontrastSchwaecher, AllFontBold, LE_AnzeigeQSOsMitCallBeiEdit, "
     "SatKarteFestland_nacht, SatKarteWasser_nacht, nSatKarteWassertransparent_nacht, "
     "ClusterKarteFestlandFarbe_nacht, ClusterKarteWasserFarbe_nacht, ClusterKarteLocFarbe_nacht, "
     "Contest_KarteFestlandFarbe_nacht, Contest_KarteWasserFarbe_nacht, Contest_KarteLocFarbe_nacht, "
     "nClusterKarteWassertransparent_nacht, nContest_KarteWassertransparent_nacht, "
     "SatKarteFestland_kontrast, SatKarteWasser_kontrast, nSatKarteWassertransparent_kontrast, "
     "ClusterKarteFestlandFarbe_kontrast, ClusterKarteWasserFarbe_kontrast, "
     "ClusterKarteLocFarbe_kontrast, Contest_KarteFestlandFarbe_kontrast, "
     "Contest_KarteWasserFarbe_kontrast, Contest_KarteLocFarbe_kontrast, "
     "nClusterKarteWassertransparent_kontrast, nContest_KarteWassertransparent_kontrast, "
     "farbenphysZusatz, nKarte_Schriftunterlegung, eqslimportSWL, Label_EMailHGbildname, LastXV6Layout, "
     "nLE_FontskalSchalter_alt, KalenderStartMitMo, Contest_KarteSpotsImmer, nKarte_AngabenTransparent, "
     "Karte_SucheAn, nLE_QSLviaAuto, import_statcheckQSOEing, nimport_statcheckImport, "
     "import_statcheckFrage, import_statcheckNeuCall, import_statchecknichtgearbeitet, "
     "import_statchecknichtbandg, import_statchecknichtbandb, import_statchecknichtbandmodeg, "
     "import_statchecknichtbandmodeb, import_statcheckFelder, import_statcheckModi, "
     "import_statcheckBaender, import_statcheckmodialle, import_statcheckBaender4, "
     "import_statcheckBaender60, nWasserzeichen, SortDatumVierteljahr_XV7, Fensteranfasser_XV7, "
     "iSucheSenden_XV7, xv7info, EMailProg6, LE_FontskalSchalterXV7, Listen_fett, "
     "Label_AnsichtListeKlein, Liste_SeiteHochrunter, xv7xv6info, Stat_DXCluster_Baender_AlarmWieDX, "
     "Stat_DXCluster_Modi_AlarmWieDX, Stat_DXCluster_Baender_StatTabWieDX, "
     "Stat_DXCluster_Modi_StatTabWieDX, Stat_Uebersicht_DiagrammCallQSO, webqso_nurwennaktiv, "
     "LC_DuplikatModeGruppen, Contest_ListeMitFreq, nContest_ListeMitNameQTH, dummy"},
};

// Little-endian integers at a byte position of a record image.
inline std::uint32_t setupLiesU32(const unsigned char* p)
{
    // Each byte is widened to 32 unsigned bits before it is shifted. Without that it would be
    // promoted to a signed int, and a top byte of 0x80 or more shifted by 24 would run into the
    // sign bit. The bytes 78 56 34 12 give 0x12345678. Reading single bytes also means that p
    // needs no alignment, which matters because many fields start at offsets that are not
    // multiples of four, 786 being one. The caller must make sure that four bytes can be read at
    // p.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
// The counterpart of setupLiesU32: what it writes, that function reads back unchanged. It always
// writes four bytes and cannot know how long the field is, so the caller has to choose it by the
// length in the field table. Used on the two-byte field HauptWinTopNormal at 3487, it would also
// overwrite HauptWinLeftNormal at 3489. Signed values are passed as their unsigned bit pattern, so
// -1 is stored as FF FF FF FF.
inline void setupSchreibU32(unsigned char* p, std::uint32_t v)
{
    // The conversion to eight bits keeps the lowest byte and drops the rest, so no mask is needed:
    // 0x12345678 leaves 0x78 here. The lowest byte goes first whatever the byte order of the
    // machine, because the stored format is little-endian.
    p[0] = std::uint8_t(v);
    // Shifting by 8 turns 0x12345678 into 0x123456, of which 0x56 is kept.
    p[1] = std::uint8_t(v >> 8);
    // Shifting by 16 leaves 0x1234, of which 0x34 is kept.
    p[2] = std::uint8_t(v >> 16);
    // Only the top byte remains after a shift by 24, here 0x12. Since v is unsigned the shift
    // fills with zeros, so a value with its highest bit set is handled like any other.
    p[3] = std::uint8_t(v >> 24);
}
// Reads two bytes, lowest first, for the fields that are two bytes long, such as the window
// position at offsets 3487 and 3489 of XVSETUP. The sum is formed as an int and is at most 65535,
// so the cast loses nothing. The result is unsigned: the bytes F8 FF give 65528, and a caller that
// wants a signed number has to convert it to a 16-bit signed type first, which gives -8.
// Converting straight to 32 bits would keep 65528.
inline std::uint16_t setupLiesU16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }
// Writes exactly two bytes and leaves the ones after them alone, which the neighbouring two-byte
// fields and arrays of two-byte values rely on. A wider argument is cut to 16 bits on the way in,
// without a message: 70000 arrives as 4464. Callers holding 32-bit values should limit them before
// the call.
inline void setupSchreibU16(unsigned char* p, std::uint16_t v)
{
    // The low byte goes first, matching setupLiesU16: 0x0102 is stored as 02 01.
    p[0] = std::uint8_t(v);
    // After the shift only the high byte is left, so the conversion to eight bits drops nothing.
    p[1] = std::uint8_t(v >> 8);
}

// Marked inline because the body stands in a header that several source files may include; without
// it each of them would define the method and linking would fail. The same holds for the setter.
inline std::int32_t TSetupXv::ProjectNr() const
{
    // The offset is added to the start of the object, seen as bytes, since it counts from the
    // start of the record. Added to daten instead it would read at 794, in the middle of the
    // stretch farbenpol1..hcpdgroesse. Looking at an object through unsigned char is allowed by
    // the language, whereas an int32 pointer to this place would be misaligned, as 786 leaves a
    // remainder of 2 when divided by 4. The final conversion restores the sign: FF FF FF FF is
    // read as 0xFFFFFFFF and returned as -1.
    return std::int32_t(setupLiesU32(reinterpret_cast<const unsigned char*>(this) + kOffsetProjectNr));
}

// Overwrites offsets 786 to 789 and no other byte. CallSuffixe ends right before them at 785 and
// GrossKlein follows at 790, so both neighbours keep their values, as does everything that belongs
// to the other programs.
inline void TSetupXv::setProjectNr(std::int32_t nr)
{
    // Uses the same base and the same constant as the getter, so both always meet at the same four
    // bytes. The conversion to unsigned keeps the bit pattern of a negative number, and the getter
    // turns it back: -2 is stored as FE FF FF FF and comes back as -2.
    setupSchreibU32(reinterpret_cast<unsigned char*>(this) + kOffsetProjectNr, std::uint32_t(nr));
}

} // namespace melvok
