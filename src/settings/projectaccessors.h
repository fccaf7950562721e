/*
 * Maps accessor names to byte positions in three kinds of record, without holding any code that
 * reads or writes one. The offset macros turn a field name into a position, the two list macros
 * combine such positions with names, kinds, widths and flags, and ProjaccDef is the shape a row
 * takes once it becomes a table entry. An includer passes in a macro of its own as X or Y, and
 * each row then becomes one use of it. Until then the rows are mere tokens: a misspelt field is
 * noticed only by an expansion that really uses the offset columns.
 */
#pragma once
// The plain accessors of the project records as one compile-time list.
// Each row gives the getter's and the setter's name, the stored kind, the
// C++ type the accessor hands out, the width of a text, and the field in a
// project record (kinds 0 and 11), an evaluation and a label layout, or
// MELVOK_PA_NO where the kind has none. The fields are named as members of
// the packed records, so a row whose field does not exist does not build.
// TdbProjectBase declares one getter and one setter per row from this list
// and the accessor table (projectaccess.cpp) is made from the same list,
// so the named accessors and the look-up by name cannot disagree.
//
// X(getter, setter, kind, C++ type, text width, project, evaluation, label, flags)
// Y(getter, kind, C++ type, text width, project, evaluation, label, flags): read only

#include "settings/projectrec.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace melvok {

// Tells how a value is stored, which the C++ type alone does not: Bool and NegBool both hand out
// bool. The rows carry the bare word, for example Bool, and since this is a scoped enum an
// expansion has to put ProjaccTyp:: in front of it. Kind and C++ type stand side by side in a row
// and are matched by hand: Byte goes with std::uint8_t, Int32 with std::int32_t, Str with QString
// and Char with QChar. A row that mixes two of these pairs can still compile, so change both
// columns together.
enum class ProjaccTyp : std::uint8_t { Bool, NegBool, Byte, Int32, Int16, UInt16, Int8, Double, Str, Char };

// These are single bits, so a row can join several with |. Being an unscoped enum, the names can
// be used in a row without a prefix, but the expansion must stand where the names of melvok are
// visible. Joining two of them gives an int, which fits the flags member as long as the sum stays
// below 256. The values 1 to 16 are taken, so a further flag would be 32, then 64, then 128; a
// larger one no longer fits the underlying type and is refused by the compiler.
enum ProjaccFlag : std::uint8_t {
    // Zero, so testing it with & never matches; a row without special treatment is recognised by
    // its whole flags value being 0. The rows name it rather than leave the column empty, because
    // the list macros hand over a fixed number of arguments and a table entry needs a value there.
    kProjaccKeine = 0,
    // Rows with this bit have a field in the project record only; their evaluation and label
    // columns are MELVOK_PA_NO. For an evaluation the offset therefore says "none", and this bit
    // is what separates an answer taken from elsewhere from a value that does not exist there.
    // Compare stabn3c with stabcln3c: both have the same pattern of offsets, but only the first
    // has the bit. It describes reading alone, since the evaluation has no place of its own in
    // which a setter could store the value.
    kProjaccDeleg = 1,   // an evaluation answers the getter with the current logbook project's value
    // Needed because the project offset serves kinds 0 and 11 alike, so a valid offP cannot say
    // that a value belongs to one of them only. QSOFelderFavoritenTexthint is the one row that
    // carries it, and also the one row whose field lies in the LogVorgabe block. Code that looks
    // only at the offset would accept the temporary kind as well, so the kind has to be compared
    // in addition.
    kProjaccNurArt0 = 2, // project kind 0 only (not the temporary kind 11)
    // One label offset stands for all label kinds, so a narrower rule needs a bit of its own. The
    // five rows whose fields lie in the nested LL block carry it: LogbuchAnzahl, QSOAnzahl,
    // LogbuchProgramm, DateiTyp and ImportDatei. Label fields outside that block, such as
    // lfdNummer, DSAnzahl or Gruppe, do not. A new row built with MELVOK_PA_LLL should follow the
    // same pattern unless its value is meant for the other label kinds too.
    kProjaccLabel3 = 4,  // of the label kinds only kind 3
    // Set on stabn33c, stabcln33c and statalle33c, the three switches of this band. The bit
    // concerns the getter, so what is read can differ from the byte in the record, and a value
    // read this way and written back is not sure to be the one that was stored. On stabn33c it is
    // joined with kProjaccDeleg, giving 1 + 8 = 9, so a test for either flag has to mask its bit
    // and not compare the whole value.
    kProjaccBand33 = 8,  // the getter reads True while the band table does not use 33 cm (band code 'x')
    // The counterpart for the other optional band, set on stabn1p25m, stabcln1p25m and
    // statalle1p25m. It is a bit of its own because the two bands are looked up under different
    // codes and either may be in use without the other. Here too only the stabn row adds
    // kProjaccDeleg, which makes its flags 1 + 16 = 17, while the other two have plain 16.
    kProjaccBand125 = 16, // ... 1.25 m (band code 'y')
};

// One row of the accessor table.
struct ProjaccDef {
    // The rows give the name as a bare token, so one expansion can declare a method with it while
    // another turns it into text with the # operator. A string_view keeps only a pointer and a
    // length, so the characters must outlive the entry; the literals made by # do. Comparison
    // respects upper and lower case, and the spellings are uneven: Prefposx stands next to
    // PrefPosy. Take the name from the row and not from the record field, as the two often differ:
    // BestaetigungJeder reads the field druckeinzel.
    std::string_view getter;
    // Stored separately because it cannot be worked out from the getter. Most setters put set
    // before the name, but the letter case after it varies: letop has setLETop, checkQSOLE_voll
    // has setcheckQSOLE_voll, and VersatzH has SetVersatzH with a capital S. Rows of the second
    // list have no setter column at all, so the expansion making table entries from them has to
    // supply the empty text itself. A search by setter name should not be run with an empty name,
    // since that would equal the entry of a read-only row.
    std::string_view setter; // empty: read only
    // The only member that tells how the bytes at the offset are to be understood; the C++ type
    // column of the list has no counterpart in this struct. It matters most for the five NegBool
    // rows, which hand out bool just as Bool rows do, but over fields named with a leading n, such
    // as LEScaleFelder over nLEScaleFelder. The letter n is no sure sign, though: nEMailSpeichern
    // is a Byte row handed out under its stored name, and LEScaleSpeichern, right beside the
    // NegBool rows, is an ordinary Bool.
    ProjaccTyp typ;
    // Set for Str rows only and 0 in all others, including Char, which holds a single character.
    // The number is typed by hand and nothing in the row ties it to the record, so a text field
    // whose length changes there needs the same change here. The widths run from 2 for
    // exportqslsszuN to 255 for exportdatei. Where a row covers two or three record kinds, as
    // exportdatei does, this one number serves all of them, so the fields must be equally long in
    // each.
    int width; // characters of a text field
    // An int and not a size_t, so that -1 can stand beside real offsets. Test for it with a
    // comparison such as offP >= 0, never by truth value, because 0 is the valid offset of a
    // record's first field. As the records are packed, an Int32 or Double may begin at an uneven
    // address; code that has only a base pointer and this offset should copy the bytes and not
    // read through a cast pointer.
    int offP;  // offset in a project record (kinds 0 and 11), -1 none
    // Kept apart from offP because the two records place the same value at different positions and
    // sometimes spell the field differently: exportstationcallsign is ExportStationCallsign in the
    // project record and exportstationcallsign in the evaluation. If this is -1, look at
    // kProjaccDeleg before treating the value as absent. Rows such as DName or RefFilterOrig have
    // this offset as their only one, so the same accessor finds no field in a project or a label.
    int offE;  // ... in an evaluation
    // The last of three neighbouring ints, and the compiler cannot tell them apart: an expansion
    // that swaps two of them still builds and then reaches into the wrong place of a record. Keep
    // the order project, evaluation, label, as in the list columns. A member left out when an
    // entry is initialised becomes 0, which means the first byte of the record and not "none", so
    // all three have to be given each time. For a non-negative value here, kProjaccLabel3 still
    // has to be checked.
    int offL;  // ... in a label layout
    // Holds the joined ProjaccFlag bits as a plain byte, since two flags combined with | no longer
    // have the enum's type. It comes last in the struct as it does in the list, so an entry can be
    // filled from a row in column order once the C++ type column is dropped. An offset says where
    // a value lies, while this byte says whether and how that offset applies, so both have to be
    // consulted before a value is read.
    std::uint8_t flags;
};

} // namespace melvok

// Offset of a field that lies directly in the project record. The names are fully qualified with
// ::melvok::, so the macro works from any namespace. The argument is the record's own spelling,
// which is not always the accessor's: stabnLog1 to stabnLog6 use fields of the same name, but
// stabnLog7 to stabnLog10 use stabLog7 to stabLog10. A wrong name stops the build, whereas the
// name of another existing field does not, so check the argument when a row is copied as a
// pattern.
#define MELVOK_PA_P(m) int(offsetof(::melvok::TRecProject, m))
// The same for the evaluation record. The struct is part of the macro, so a field name belonging
// only to TRecProject fails here instead of yielding an offset from the wrong record. A row
// present in both records therefore names its field twice, for example nexportft4varasubmode for
// the project and nExportFT4varaSubmode for the evaluation.
#define MELVOK_PA_E(m) int(offsetof(::melvok::TAuswertung, m))
// The same for the label layout. Some accessors are named differently from the label field they
// reach: VersatzH uses VersatzH_neu, and BestaetigungErster uses druckeinzel1. Searching the code
// for the field name thus does not find the callers of the accessor; the row is the link between
// the two.
#define MELVOK_PA_L(m) int(offsetof(::melvok::TRecLabel, m))
// For a field inside the block LL of the project record, adding the start of the block to the
// position within it. If LL began at byte 40 and QSOAnzahl at byte 6 of TLLogbuch, the result
// would be 46, counted from the start of the project record. The second part is taken from the
// type TLLogbuch and not from the member, so the sum is right only while LL has exactly that type;
// giving LL another type would not be reported here.
#define MELVOK_PA_PLL(m) int(offsetof(::melvok::TRecProject, LL) + offsetof(::melvok::TLLogbuch, m))
// The same sum for the block LL of an evaluation. The position inside the block is equal for all
// three records, as it comes from TLLogbuch each time, and only the start of LL differs. A field
// moved within TLLogbuch therefore shifts all three offsets by the same amount.
#define MELVOK_PA_ELL(m) int(offsetof(::melvok::TAuswertung, LL) + offsetof(::melvok::TLLogbuch, m))
// The same sum for a label layout. The five rows that use it also use the project and evaluation
// forms, and they are the only rows with an offset in all three columns. Using MELVOK_PA_L with
// such a field name would look for it in TRecLabel itself and not inside LL.
#define MELVOK_PA_LLL(m) int(offsetof(::melvok::TRecLabel, LL) + offsetof(::melvok::TLLogbuch, m))
// The sum for the block LogVorgabe, written with the type TLogVorgabe, so that member has to keep
// this type for the result to hold. One row uses it, QSOFelderFavoritenTexthint, and there is no
// matching form for evaluations and labels, whose columns in that row are MELVOK_PA_NO.
#define MELVOK_PA_PLV(m) int(offsetof(::melvok::TRecProject, LogVorgabe) + offsetof(::melvok::TLogVorgabe, m))
// Marks a record kind without a field for the value. An offset from offsetof is never negative, so
// -1 cannot be mistaken for a real position, while 0 could. The patterns found in the rows are
// project alone, as stabn3c; project and evaluation, as Exportart; project and label, as
// lfdNummer; evaluation and label, as RefNotiz; evaluation alone, as Mark; label alone, as Gruppe;
// and all three, as QSOAnzahl. No row has the marker in all three columns, as such an accessor
// would reach nothing.
#define MELVOK_PA_NO (-1)

// clang-format off
#define MELVOK_PROJACC_LISTE(X) \
    X(stabn3c, setStabn3c, Bool, bool, 0, MELVOK_PA_P(stabn3c), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabn6c, setStabn6c, Bool, bool, 0, MELVOK_PA_P(stabn6c), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabn9c, setStabn9c, Bool, bool, 0, MELVOK_PA_P(stabn9c), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabn13c, setStabn13c, Bool, bool, 0, MELVOK_PA_P(stabn13c), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabn23c, setStabn23c, Bool, bool, 0, MELVOK_PA_P(stabn23c), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabn70c_, setStabn70c_, Bool, bool, 0, MELVOK_PA_P(stabn70c_), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabn2m, setStabn2m, Bool, bool, 0, MELVOK_PA_P(stabn2m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabn6m, setStabn6m, Bool, bool, 0, MELVOK_PA_P(stabn6m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabn10m, setStabn10m, Bool, bool, 0, MELVOK_PA_P(stabn10m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabn12m, setStabn12m, Bool, bool, 0, MELVOK_PA_P(stabn12m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabn15m, setStabn15m, Bool, bool, 0, MELVOK_PA_P(stabn15m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabn17m, setStabn17m, Bool, bool, 0, MELVOK_PA_P(stabn17m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabn20m, setStabn20m, Bool, bool, 0, MELVOK_PA_P(stabn20m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabn30m, setStabn30m, Bool, bool, 0, MELVOK_PA_P(stabn30m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabn40m, setStabn40m, Bool, bool, 0, MELVOK_PA_P(stabn40m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabn80m, setStabn80m, Bool, bool, 0, MELVOK_PA_P(stabn80m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabn160m, setStabn160m, Bool, bool, 0, MELVOK_PA_P(stabn160m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabn2189m, setStabn2189m, Bool, bool, 0, MELVOK_PA_P(stabn2189m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabncw, setStabncw, Bool, bool, 0, MELVOK_PA_P(stabncw), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnssb, setStabnssb, Bool, bool, 0, MELVOK_PA_P(stabnssb), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnam, setStabnam, Bool, bool, 0, MELVOK_PA_P(stabnam), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnfm, setStabnfm, Bool, bool, 0, MELVOK_PA_P(stabnfm), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnrtty, setStabnrtty, Bool, bool, 0, MELVOK_PA_P(stabnrtty), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnamtor, setStabnamtor, Bool, bool, 0, MELVOK_PA_P(stabnamtor), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnpactor, setStabnpactor, Bool, bool, 0, MELVOK_PA_P(stabnpactor), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnfax, setStabnfax, Bool, bool, 0, MELVOK_PA_P(stabnfax), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnatv, setStabnatv, Bool, bool, 0, MELVOK_PA_P(stabnatv), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnsstv, setStabnsstv, Bool, bool, 0, MELVOK_PA_P(stabnsstv), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnsonstige, setStabnsonstige, Bool, bool, 0, MELVOK_PA_P(stabnsonstige), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnpsk, setStabnpsk, Bool, bool, 0, MELVOK_PA_P(stabnpsk), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnpacket, setStabnpacket, Bool, bool, 0, MELVOK_PA_P(stabnpacket), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabndxcc, setStabndxcc, Bool, bool, 0, MELVOK_PA_P(stabndxcc), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnwae, setStabnwae, Bool, bool, 0, MELVOK_PA_P(stabnwae), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnDOK, setStabnDOK, Bool, bool, 0, MELVOK_PA_P(stabnDOK), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabniota, setStabniota, Bool, bool, 0, MELVOK_PA_P(stabniota), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabncq, setStabncq, Bool, bool, 0, MELVOK_PA_P(stabncq), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnstate, setStabnstate, Bool, bool, 0, MELVOK_PA_P(stabnstate), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnloc, setStabnloc, Bool, bool, 0, MELVOK_PA_P(stabnloc), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnspecial, setStabnspecial, Bool, bool, 0, MELVOK_PA_P(stabnspecial), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(_stab1p2c, set_stab1p2c, Bool, bool, 0, MELVOK_PA_P(_stab1p2c), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnLDK, setStabnLDK, Bool, bool, 0, MELVOK_PA_P(stabnLDK), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnITU, setStabnITU, Bool, bool, 0, MELVOK_PA_P(stabnITU), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnCounty, setStabnCounty, Bool, bool, 0, MELVOK_PA_P(stabnCounty), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnLog1, setStabnLog1, Bool, bool, 0, MELVOK_PA_P(stabnLog1), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnLog2, setStabnLog2, Bool, bool, 0, MELVOK_PA_P(stabnLog2), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnLog3, setStabnLog3, Bool, bool, 0, MELVOK_PA_P(stabnLog3), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnLog4, setStabnLog4, Bool, bool, 0, MELVOK_PA_P(stabnLog4), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnLog5, setStabnLog5, Bool, bool, 0, MELVOK_PA_P(stabnLog5), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnLog6, setStabnLog6, Bool, bool, 0, MELVOK_PA_P(stabnLog6), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabeinzelmodizeigen, setStabeinzelmodizeigen, Bool, bool, 0, MELVOK_PA_P(stabeinzelmodizeigen), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stab0p6c, setStab0p6c, Bool, bool, 0, MELVOK_PA_P(stab0p6c), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnLog7, setStabnLog7, Bool, bool, 0, MELVOK_PA_P(stabLog7), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnLog8, setStabnLog8, Bool, bool, 0, MELVOK_PA_P(stabLog8), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnLog9, setStabnLog9, Bool, bool, 0, MELVOK_PA_P(stabLog9), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabnLog10, setStabnLog10, Bool, bool, 0, MELVOK_PA_P(stabLog10), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabncall, setStabncall, Bool, bool, 0, MELVOK_PA_P(stabncall), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabn4m, setStabn4m, Bool, bool, 0, MELVOK_PA_P(stabn4m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabn60m, setStabn60m, Bool, bool, 0, MELVOK_PA_P(stabn60m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabn630m, setStabn630m, Bool, bool, 0, MELVOK_PA_P(stabn630m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabn33c, setStabn33c, Bool, bool, 0, MELVOK_PA_P(stabn33c), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg | kProjaccBand33) \
    X(stabn1p25m, setStabn1p25m, Bool, bool, 0, MELVOK_PA_P(stabn1p25m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg | kProjaccBand125) \
    X(stab8m, setStab8m, Bool, bool, 0, MELVOK_PA_P(stab8m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabcln3c, setStabcln3c, Bool, bool, 0, MELVOK_PA_P(stabcln3c), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabcln6c, setStabcln6c, Bool, bool, 0, MELVOK_PA_P(stabcln6c), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabcln9c, setStabcln9c, Bool, bool, 0, MELVOK_PA_P(stabcln9c), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabcln13c, setStabcln13c, Bool, bool, 0, MELVOK_PA_P(stabcln13c), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabcln23c, setStabcln23c, Bool, bool, 0, MELVOK_PA_P(stabcln23c), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabcln70c_, setStabcln70c_, Bool, bool, 0, MELVOK_PA_P(stabcln70c_), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabcln2m, setStabcln2m, Bool, bool, 0, MELVOK_PA_P(stabcln2m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabcln6m, setStabcln6m, Bool, bool, 0, MELVOK_PA_P(stabcln6m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabcln10m, setStabcln10m, Bool, bool, 0, MELVOK_PA_P(stabcln10m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabcln12m, setStabcln12m, Bool, bool, 0, MELVOK_PA_P(stabcln12m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabcln15m, setStabcln15m, Bool, bool, 0, MELVOK_PA_P(stabcln15m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabcln17m, setStabcln17m, Bool, bool, 0, MELVOK_PA_P(stabcln17m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabcln20m, setStabcln20m, Bool, bool, 0, MELVOK_PA_P(stabcln20m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabcln30m, setStabcln30m, Bool, bool, 0, MELVOK_PA_P(stabcln30m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabcln40m, setStabcln40m, Bool, bool, 0, MELVOK_PA_P(stabcln40m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabcln80m, setStabcln80m, Bool, bool, 0, MELVOK_PA_P(stabcln80m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabcln160m, setStabcln160m, Bool, bool, 0, MELVOK_PA_P(stabcln160m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabcln2189m, setStabcln2189m, Bool, bool, 0, MELVOK_PA_P(stabcln2189m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabclncw, setStabclncw, Bool, bool, 0, MELVOK_PA_P(stabclncw), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabclnssb, setStabclnssb, Bool, bool, 0, MELVOK_PA_P(stabclnssb), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabclnam, setStabclnam, Bool, bool, 0, MELVOK_PA_P(stabclnam), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabclnfm, setStabclnfm, Bool, bool, 0, MELVOK_PA_P(stabclnfm), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabclnrtty, setStabclnrtty, Bool, bool, 0, MELVOK_PA_P(stabclnrtty), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabclnamtor, setStabclnamtor, Bool, bool, 0, MELVOK_PA_P(stabclnamtor), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabclnpactor, setStabclnpactor, Bool, bool, 0, MELVOK_PA_P(stabclnpactor), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabclnfax, setStabclnfax, Bool, bool, 0, MELVOK_PA_P(stabclnfax), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabclnatv, setStabclnatv, Bool, bool, 0, MELVOK_PA_P(stabclnatv), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabclnsstv, setStabclnsstv, Bool, bool, 0, MELVOK_PA_P(stabclnsstv), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabclnsonstige, setStabclnsonstige, Bool, bool, 0, MELVOK_PA_P(stabclnsonstige), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabclnpsk, setStabclnpsk, Bool, bool, 0, MELVOK_PA_P(stabclnpsk), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabclnpacket, setStabclnpacket, Bool, bool, 0, MELVOK_PA_P(stabclnpacket), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabclndxcc, setStabclndxcc, Bool, bool, 0, MELVOK_PA_P(stabclndxcc), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabclnwae, setStabclnwae, Bool, bool, 0, MELVOK_PA_P(stabclnwae), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabclnDOK, setStabclnDOK, Bool, bool, 0, MELVOK_PA_P(stabclnDOK), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabclniota, setStabclniota, Bool, bool, 0, MELVOK_PA_P(stabclniota), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabclncq, setStabclncq, Bool, bool, 0, MELVOK_PA_P(stabclncq), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabclnstate, setStabclnstate, Bool, bool, 0, MELVOK_PA_P(stabclnstate), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabclnloc, setStabclnloc, Bool, bool, 0, MELVOK_PA_P(stabclnloc), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabcl1p2c, setStabcl1p2c, Bool, bool, 0, MELVOK_PA_P(stabcl1p2c), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabclncall, setStabclncall, Bool, bool, 0, MELVOK_PA_P(stabclncall), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabcln4m, setStabcln4m, Bool, bool, 0, MELVOK_PA_P(stabcln4m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabcln60m, setStabcln60m, Bool, bool, 0, MELVOK_PA_P(stabcln60m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabcln630m, setStabcln630m, Bool, bool, 0, MELVOK_PA_P(stabcln630m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabcln33c, setStabcln33c, Bool, bool, 0, MELVOK_PA_P(stabcln33c), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccBand33) \
    X(stabcln1p25m, setStabcln1p25m, Bool, bool, 0, MELVOK_PA_P(stabcln1p25m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccBand125) \
    X(stabcl8m, setStabcl8m, Bool, bool, 0, MELVOK_PA_P(stabcl8m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(_statalle1_2c, set_Statalle1_2c, Bool, bool, 0, MELVOK_PA_P(_statalle1_2c), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalle3c, setStatalle3c, Bool, bool, 0, MELVOK_PA_P(statalle3c), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalle6c, setStatalle6c, Bool, bool, 0, MELVOK_PA_P(statalle6c), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalle9c, setStatalle9c, Bool, bool, 0, MELVOK_PA_P(statalle9c), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalle13c, setStatalle13c, Bool, bool, 0, MELVOK_PA_P(statalle13c), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalle23c, setStatalle23c, Bool, bool, 0, MELVOK_PA_P(statalle23c), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalle70c_, setStatalle70c_, Bool, bool, 0, MELVOK_PA_P(statalle70c_), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalle2m, setStatalle2m, Bool, bool, 0, MELVOK_PA_P(statalle2m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalle6m, setStatalle6m, Bool, bool, 0, MELVOK_PA_P(statalle6m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalle10m, setStatalle10m, Bool, bool, 0, MELVOK_PA_P(statalle10m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalle12m, setStatalle12m, Bool, bool, 0, MELVOK_PA_P(statalle12m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalle15m, setStatalle15m, Bool, bool, 0, MELVOK_PA_P(statalle15m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalle17m, setStatalle17m, Bool, bool, 0, MELVOK_PA_P(statalle17m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalle20m, setStatalle20m, Bool, bool, 0, MELVOK_PA_P(statalle20m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalle30m, setStatalle30m, Bool, bool, 0, MELVOK_PA_P(statalle30m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalle40m, setStatalle40m, Bool, bool, 0, MELVOK_PA_P(statalle40m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalle80m, setStatalle80m, Bool, bool, 0, MELVOK_PA_P(statalle80m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalle160m, setStatalle160m, Bool, bool, 0, MELVOK_PA_P(statalle160m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalle2189m, setStatalle2189m, Bool, bool, 0, MELVOK_PA_P(statalle2189m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statallebaender, setStatalleBaender, Bool, bool, 0, MELVOK_PA_P(statallebaender), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statallecw, setStatallecw, Bool, bool, 0, MELVOK_PA_P(statallecw), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statallessb, setStatallessb, Bool, bool, 0, MELVOK_PA_P(statallessb), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalleam, setStatalleam, Bool, bool, 0, MELVOK_PA_P(statalleam), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statallefm, setStatallefm, Bool, bool, 0, MELVOK_PA_P(statallefm), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statallertty, setStatallertty, Bool, bool, 0, MELVOK_PA_P(statallertty), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalleamtor, setStatalleamtor, Bool, bool, 0, MELVOK_PA_P(statalleamtor), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statallepactor, setStatallepactor, Bool, bool, 0, MELVOK_PA_P(statallepactor), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statallefax, setStatallefax, Bool, bool, 0, MELVOK_PA_P(statallefax), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalleatv, setStatalleatv, Bool, bool, 0, MELVOK_PA_P(statalleatv), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statallesstv, setStatallesstv, Bool, bool, 0, MELVOK_PA_P(statallesstv), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statallesonstige, setStatallesonstige, Bool, bool, 0, MELVOK_PA_P(statallesonstige), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statallepsk, setStatallepsk, Bool, bool, 0, MELVOK_PA_P(statallepsk), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statallepacket, setStatallepacket, Bool, bool, 0, MELVOK_PA_P(statallepacket), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalledxcc, setStatalledxcc, Bool, bool, 0, MELVOK_PA_P(statalleDXCC), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statallemodi, setStatallemodi, Bool, bool, 0, MELVOK_PA_P(statallemodi), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalleDOK, setStatalleDOK, Bool, bool, 0, MELVOK_PA_P(statalleDOK), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statallecq, setStatallecq, Bool, bool, 0, MELVOK_PA_P(statalleCQ), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalleiota, setStatalleiota, Bool, bool, 0, MELVOK_PA_P(statalleIOTA), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statallecont, setStatallecont, Bool, bool, 0, MELVOK_PA_P(statalleCont), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalleLDK, setStatalleLDK, Bool, bool, 0, MELVOK_PA_P(statalleLDK), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalleITU, setStatalleITU, Bool, bool, 0, MELVOK_PA_P(statalleITU), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statallespecial, setStatallespecial, Bool, bool, 0, MELVOK_PA_P(statalleSpecial), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalleloc, setStatalleloc, Bool, bool, 0, MELVOK_PA_P(statalleLoc), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statallewae, setStatallewae, Bool, bool, 0, MELVOK_PA_P(statalleWAE), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statallestate, setStatallestate, Bool, bool, 0, MELVOK_PA_P(statalleState), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalleCounty, setStatalleCounty, Bool, bool, 0, MELVOK_PA_P(statalleCounty), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalleLog1, setStatalleLog1, Bool, bool, 0, MELVOK_PA_P(statalleLog1), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalleLog2, setStatalleLog2, Bool, bool, 0, MELVOK_PA_P(statalleLog2), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalleLog3, setStatalleLog3, Bool, bool, 0, MELVOK_PA_P(statalleLog3), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalleLog4, setStatalleLog4, Bool, bool, 0, MELVOK_PA_P(statalleLog4), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalleLog5, setStatalleLog5, Bool, bool, 0, MELVOK_PA_P(statalleLog5), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalleLog6, setStatalleLog6, Bool, bool, 0, MELVOK_PA_P(statalleLog6), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalleeinzelmodizeigen, setStatalleeinzelmodizeigen, Bool, bool, 0, MELVOK_PA_P(statalleeinzelmodizeigen), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalle0_6c, setStatalle0_6c, Bool, bool, 0, MELVOK_PA_P(statalle0_6c), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalleLog7, setStatalleLog7, Bool, bool, 0, MELVOK_PA_P(statalleLog7), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalleLog8, setStatalleLog8, Bool, bool, 0, MELVOK_PA_P(statalleLog8), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalleLog9, setStatalleLog9, Bool, bool, 0, MELVOK_PA_P(statalleLog9), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalleLog10, setStatalleLog10, Bool, bool, 0, MELVOK_PA_P(statalleLog10), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalle4m, setStatalle4m, Bool, bool, 0, MELVOK_PA_P(statalle4m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalle60m, setStatalle60m, Bool, bool, 0, MELVOK_PA_P(statalle60m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalle630m, setStatalle630m, Bool, bool, 0, MELVOK_PA_P(statalle630m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statalle33c, setStatalle33c, Bool, bool, 0, MELVOK_PA_P(statalle33c), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccBand33) \
    X(statalle1p25m, setStatalle1p25m, Bool, bool, 0, MELVOK_PA_P(statalle1p25m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccBand125) \
    X(statalle8m, setStatalle8m, Bool, bool, 0, MELVOK_PA_P(statalle8m), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(DXCCSetupBand1, setDXCCSetupBand1, Byte, std::uint8_t, 0, MELVOK_PA_P(DXCCSetupBand1), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(DXCCSetupBand2, setDXCCSetupBand2, Byte, std::uint8_t, 0, MELVOK_PA_P(DXCCSetupBand2), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(DXCCSetupMode, setDXCCSetupMode, Byte, std::uint8_t, 0, MELVOK_PA_P(DXCCSetupMode), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(DXCCSetupDip1, setDXCCSetupDip1, Byte, std::uint8_t, 0, MELVOK_PA_P(DXCCSetupDip1), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(DXCCSetupDip2, setDXCCSetupDip2, Byte, std::uint8_t, 0, MELVOK_PA_P(DXCCSetupDip2), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(DXCCSetupSonst, setDXCCSetupSonst, Byte, std::uint8_t, 0, MELVOK_PA_P(DXCCSetupSonst), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(DXCCSetupDruck, setDXCCSetupDruck, Byte, std::uint8_t, 0, MELVOK_PA_P(DXCCSetupDruck), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(DXCCSetupQSLr, setDXCCSetupQSLr, Str, QString, 10, MELVOK_PA_P(DXCCSetupQSLr), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(Prefposx, setPrefposx, Int32, std::int32_t, 0, MELVOK_PA_P(prefposx), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(PrefPosy, setPrefPosy, Int32, std::int32_t, 0, MELVOK_PA_P(prefPosy), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(stabposx, setStabposx, Int32, std::int32_t, 0, MELVOK_PA_P(stabposx), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stabposy, setStabposy, Int32, std::int32_t, 0, MELVOK_PA_P(stabposy), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stab2posx, setStab2posx, Int32, std::int32_t, 0, MELVOK_PA_P(stab2posx), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stab2posy, setStab2posy, Int32, std::int32_t, 0, MELVOK_PA_P(stab2posy), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stab2page, setStab2page, Byte, std::uint8_t, 0, MELVOK_PA_P(stab2page), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stab3posx, setStab3posx, Int32, std::int32_t, 0, MELVOK_PA_P(stab3posx), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(stab3posy, setStab3posy, Int32, std::int32_t, 0, MELVOK_PA_P(stab3posy), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(letop, setLETop, Int32, std::int32_t, 0, MELVOK_PA_P(letop), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(leleft, setLELeft, Int32, std::int32_t, 0, MELVOK_PA_P(leleft), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(lewidth, setLEWidth, Int32, std::int32_t, 0, MELVOK_PA_P(lewidth), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(weitDatenleft, setWeitDatenleft, Int32, std::int32_t, 0, MELVOK_PA_P(weitDatenleft), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(weitDatentop, setWeitDatentop, Int32, std::int32_t, 0, MELVOK_PA_P(weitDatentop), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(leletztelfdnr, setleLetztelfdnr, Int32, std::int32_t, 0, MELVOK_PA_P(_leletztelfdnr), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(letzteletempremarks, setLetzteletempremarks, Str, QString, 20, MELVOK_PA_P(letzteletempremarks), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(LEbtnKlein, setLEbtnKlein, Byte, std::uint8_t, 0, MELVOK_PA_P(LEbtnKlein), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(splittervh_rechts, setSplittervh_rechts, Bool, bool, 0, MELVOK_PA_P(splittervh_rechts), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(LEScaleFelder, setLEScaleFelder, NegBool, bool, 0, MELVOK_PA_P(nLEScaleFelder), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(LEScaleListe, setLEScaleListe, NegBool, bool, 0, MELVOK_PA_P(nLEScaleListe), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(LEScaleAndere, setLEScaleAndere, NegBool, bool, 0, MELVOK_PA_P(nLEScaleAndere), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(LEScaleSpeichern, setLEScaleSpeichern, Bool, bool, 0, MELVOK_PA_P(LEScaleSpeichern), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(Logcheckart, setLogcheckart, Byte, std::uint8_t, 0, MELVOK_PA_P(Logcheckart), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(abgleichnachimport, setAbgleichnachimport, Bool, bool, 0, MELVOK_PA_P(abgleichnachimport), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(andereLogVorgabe, setAndereLogVorgabe, Str, QString, 30, MELVOK_PA_P(andereLOgVorgabe), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(statversion, setStatversion, Str, QString, 20, MELVOK_PA_P(statversion), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(QSLLabelPapier, setQSLLabelPapier, Str, QString, 30, MELVOK_PA_P(qsllabelpapier), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(QSLLabelEMail, setQSLLabelEMail, Str, QString, 30, MELVOK_PA_P(qsllabelemail), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(qsllabeltypEMailPapier, setqsllabeltypEMailPapier, Bool, bool, 0, MELVOK_PA_P(qsllabeltypEMailPapier), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(ExternADIFLogSperren, setExternADIFLogSperren, Bool, bool, 0, MELVOK_PA_P(ExternADIFLogSperren), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(QSOFelderFavoritenTexthint, setQSOFelderFavoritenTexthint, Bool, bool, 0, MELVOK_PA_PLV(qsofelderfavoritenTexthint), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccNurArt0) \
    X(Exportart, setExportart, Byte, std::uint8_t, 0, MELVOK_PA_P(Exportart), MELVOK_PA_E(Exportart), MELVOK_PA_NO, kProjaccKeine) \
    X(exportnach, setExportnach, Byte, std::uint8_t, 0, MELVOK_PA_P(exportnach), MELVOK_PA_E(exportnach), MELVOK_PA_NO, kProjaccKeine) \
    X(exportdatei, setExportdatei, Str, QString, 255, MELVOK_PA_P(exportdatei), MELVOK_PA_E(exportdatei), MELVOK_PA_NO, kProjaccKeine) \
    X(exportletztvon, setExportletztvon, Int32, std::int32_t, 0, MELVOK_PA_P(exportletztvon), MELVOK_PA_E(exportletztvon), MELVOK_PA_NO, kProjaccKeine) \
    X(exportletztbis, setExportletztbis, Int32, std::int32_t, 0, MELVOK_PA_P(exportletztbis), MELVOK_PA_E(exportletztbis), MELVOK_PA_NO, kProjaccKeine) \
    X(exportqslsr, setExportqslsr, Str, QString, 10, MELVOK_PA_P(exportqslsr), MELVOK_PA_E(exportqslsr), MELVOK_PA_NO, kProjaccKeine) \
    X(exportqslsszuY, setExportqslsszuY, Str, QString, 10, MELVOK_PA_P(exportqslsszuY), MELVOK_PA_E(exportqslsszuY), MELVOK_PA_NO, kProjaccKeine) \
    X(exportqslsszuN, setExportqslsszuN, Str, QString, 2, MELVOK_PA_P(exportqslsszuN), MELVOK_PA_E(exportqslsszuN), MELVOK_PA_NO, kProjaccKeine) \
    X(sexportqslnicht, setSexportqslnicht, Str, QString, 4, MELVOK_PA_P(sexportqslnicht), MELVOK_PA_E(sexportqslnicht), MELVOK_PA_NO, kProjaccKeine) \
    X(exportstationcallsignzusatz, setExportStationcallsignZusatz, Str, QString, 3, MELVOK_PA_P(ExportStationCallsignZusatz), MELVOK_PA_E(exportstationcallsignZusatz), MELVOK_PA_NO, kProjaccKeine) \
    X(exportqsls_std, setExportqsls_std, Bool, bool, 0, MELVOK_PA_P(exportqsls_std), MELVOK_PA_E(exportqsls_std), MELVOK_PA_NO, kProjaccKeine) \
    X(exportqslcomment, setExportqslcomment, Bool, bool, 0, MELVOK_PA_P(exportqslcomment), MELVOK_PA_E(exportqslcomment), MELVOK_PA_NO, kProjaccKeine) \
    X(exportqslcomment2, setExportqslcomment2, Bool, bool, 0, MELVOK_PA_P(exportqslcomment2), MELVOK_PA_E(exportqslcomment2), MELVOK_PA_NO, kProjaccKeine) \
    X(exportqslcomment3, setExportqslcomment3, Bool, bool, 0, MELVOK_PA_P(exportqslcomment3), MELVOK_PA_E(exportqslcomment3), MELVOK_PA_NO, kProjaccKeine) \
    X(exportqslcomment4, setExportqslcomment4, Bool, bool, 0, MELVOK_PA_P(exportqslcomment4), MELVOK_PA_E(exportqslcomment4), MELVOK_PA_NO, kProjaccKeine) \
    X(exportfskrtty, setExportfskrtty, Bool, bool, 0, MELVOK_PA_P(exportfskrtty), MELVOK_PA_E(exportfskrtty), MELVOK_PA_NO, kProjaccKeine) \
    X(exportendzeit, setExportendzeit, Bool, bool, 0, MELVOK_PA_P(exportendzeit), MELVOK_PA_E(exportendzeit), MELVOK_PA_NO, kProjaccKeine) \
    X(bexportqslnicht, setBexportqslnicht, Bool, bool, 0, MELVOK_PA_P(bexportqslnicht), MELVOK_PA_E(bexportqslnicht), MELVOK_PA_NO, kProjaccKeine) \
    X(exportstationcallsign, setExportStationcallsign, Bool, bool, 0, MELVOK_PA_P(ExportStationCallsign), MELVOK_PA_E(exportstationcallsign), MELVOK_PA_NO, kProjaccKeine) \
    X(exportft4varasubmode, setExportft4varasubmode, NegBool, bool, 0, MELVOK_PA_P(nexportft4varasubmode), MELVOK_PA_E(nExportFT4varaSubmode), MELVOK_PA_NO, kProjaccKeine) \
    X(_exportqslnicht, set_exportqslnicht, Char, QChar, 0, MELVOK_PA_P(_exportqslnicht), MELVOK_PA_E(_exportqslnicht), MELVOK_PA_NO, kProjaccKeine) \
    X(cexportnormalsent, setcexportnormalsent, Char, QChar, 0, MELVOK_PA_P(cexportnormalsent), MELVOK_PA_E(cexportnormalsent), MELVOK_PA_NO, kProjaccKeine) \
    X(eqslnurneu, setEqslnurneu, Bool, bool, 0, MELVOK_PA_P(eqslnurneu), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(opfotosnurneu, setopfotosnurneu, Bool, bool, 0, MELVOK_PA_P(opfotosnurneu), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(qslfotosnurneu, setqslfotosnurneu, Bool, bool, 0, MELVOK_PA_P(qslfotosnurneu), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(eqslhintergrundbilder, setEqslhintergrundbilder, Bool, bool, 0, MELVOK_PA_P(eqslhintergrundbilder), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(eqslhintergrundimport, setEqslhintergrundimport, Bool, bool, 0, MELVOK_PA_P(eqslhintergrundimport), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(OnlineLogbearbeiten, setOnlineLogbearbeiten, Bool, bool, 0, MELVOK_PA_P(OnlineLogbearbeiten), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(OnlineLognichtanzeigen, setOnlineLognichtanzeigen, Bool, bool, 0, MELVOK_PA_P(OnlineLognichtanzeigen), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(OnlineLognurletzte, setOnlineLognurletzte, NegBool, bool, 0, MELVOK_PA_P(nOnlineLognurletzte), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(lotwwebbrow, setlotwwebbrow, Bool, bool, 0, MELVOK_PA_P(lotwwebbrow), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(lotwtqsllocation, setlotwtqsllocation, Str, QString, 20, MELVOK_PA_P(lotwtqsllocation), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(lotwtqslpw, setlotwtqslpw, Str, QString, 14, MELVOK_PA_P(lotwtqslpw), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccKeine) \
    X(eqslordner, seteqslordner, Str, QString, 10, MELVOK_PA_P(eqslordner), MELVOK_PA_NO, MELVOK_PA_NO, kProjaccDeleg) \
    X(LogbuchAnzahl, setLogbuchAnzahl, Int32, std::int32_t, 0, MELVOK_PA_PLL(LogbuchAnzahl), MELVOK_PA_ELL(LogbuchAnzahl), MELVOK_PA_LLL(LogbuchAnzahl), kProjaccLabel3) \
    X(QSOAnzahl, setQSOAnzahl, Int32, std::int32_t, 0, MELVOK_PA_PLL(QSOAnzahl), MELVOK_PA_ELL(QSOAnzahl), MELVOK_PA_LLL(QSOAnzahl), kProjaccLabel3) \
    X(lfdNummer, setlfdNummer, Int32, std::int32_t, 0, MELVOK_PA_P(_lfdNummer), MELVOK_PA_NO, MELVOK_PA_L(lfdNummer), kProjaccKeine) \
    X(DSAnzahl, setDSAnzahl, Int32, std::int32_t, 0, MELVOK_PA_P(DSAnzahl), MELVOK_PA_NO, MELVOK_PA_L(DSAnzahl), kProjaccKeine) \
    X(Gruppe, setGruppe, Str, QString, 10, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(Gruppe), kProjaccKeine) \
    X(_Etikette, set_Etikette, Str, QString, 30, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(_Etikette), kProjaccKeine) \
    X(_Karte, set_Karte, Str, QString, 30, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(_Karte), kProjaccKeine) \
    X(EMailBetreff, setEMailBetreff, Str, QString, 30, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(EMailBetreff), kProjaccKeine) \
    X(ausricht, setausricht, Byte, std::uint8_t, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(ausricht), kProjaccKeine) \
    X(EMailTyp, setEMailTyp, Byte, std::uint8_t, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(EMailTyp), kProjaccKeine) \
    X(EMailBildgroesse, setEMailBildgroesse, Byte, std::uint8_t, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(EMailBildgroesse), kProjaccKeine) \
    X(EMailBildtyp, setEMailBildtyp, Byte, std::uint8_t, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(EMailBildtyp), kProjaccKeine) \
    X(EMailBildqualitaet, setEMailBildqualitaet, Byte, std::uint8_t, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(EMailBildqualitaet), kProjaccKeine) \
    X(EMailFeld, setEMailFeld, Byte, std::uint8_t, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(EMailFeld), kProjaccKeine) \
    X(nEMailSpeichern, setnEMailSpeichern, Byte, std::uint8_t, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(nEMailSpeichern), kProjaccKeine) \
    X(nEMailAbfrage, setnEMailAbfrage, Byte, std::uint8_t, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(nEMailAbfrage), kProjaccKeine) \
    X(nEMailDialog, setnEMailDialog, Byte, std::uint8_t, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(nEMailDialog), kProjaccKeine) \
    X(EMailspeichernkeineMail, setEMailspeichernkeineMail, Byte, std::uint8_t, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(emailspeichernkeineMail), kProjaccKeine) \
    X(EMailgroesse, setEMailGroesse, Byte, std::uint8_t, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(emailgroesse), kProjaccKeine) \
    X(EMailOrdner, setEMailOrdner, Byte, std::uint8_t, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(EMailOrdner), kProjaccKeine) \
    X(EMailTextkopie, setEMailTextKopie, Byte, std::uint8_t, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(EMailTextkopie), kProjaccKeine) \
    X(BestaetigungJeder, setBestaetigungJeder, Bool, bool, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(druckeinzel), kProjaccKeine) \
    X(BestaetigungErster, setBestaetigungErster, Bool, bool, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(druckeinzel1), kProjaccKeine) \
    X(druckorient, setdruckorient, Bool, bool, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(druckorient), kProjaccKeine) \
    X(benutzerformat, setbenutzerformat, Bool, bool, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(benutzerformat), kProjaccKeine) \
    X(nichtanzeigen, setnichtanzeigen, Bool, bool, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(nichtanzeigen), kProjaccKeine) \
    X(einedruckdatei, seteinedruckdatei, Bool, bool, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(einedruckdatei), kProjaccKeine) \
    X(nqy3kompatibel, setnqy3kompatibel, Bool, bool, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(nqy3kompatibel), kProjaccKeine) \
    X(druckqualitaet, setdruckqualitaet, Int16, std::int16_t, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(druckqualitaet), kProjaccKeine) \
    X(papiergroesse, setpapiergroesse, Int16, std::int16_t, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(papiergroesse), kProjaccKeine) \
    X(schacht, setschacht, Int16, std::int16_t, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(schacht), kProjaccKeine) \
    X(yresolution, setyresolution, Int16, std::int16_t, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(yresolution), kProjaccKeine) \
    X(vhoehe, setvhoehe, Double, double, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(vhoehe), kProjaccKeine) \
    X(vbreite, setvbreite, Double, double, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(vbreite), kProjaccKeine) \
    X(VersatzH, SetVersatzH, Int8, std::int8_t, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(VersatzH_neu), kProjaccKeine) \
    X(VersatzV, SetVersatzV, Int8, std::int8_t, 0, MELVOK_PA_NO, MELVOK_PA_NO, MELVOK_PA_L(VersatzV_neu), kProjaccKeine) \
    X(RefNotiz, setRefNotiz, Int32, std::int32_t, 0, MELVOK_PA_NO, MELVOK_PA_E(RefNotiz), MELVOK_PA_L(RefNotiz), kProjaccKeine) \
    X(DName, setDName, Str, QString, 100, MELVOK_PA_NO, MELVOK_PA_E(DName), MELVOK_PA_NO, kProjaccKeine) \
    X(DMName, setDMName, Str, QString, 100, MELVOK_PA_NO, MELVOK_PA_E(DMName), MELVOK_PA_NO, kProjaccKeine) \
    X(DMStrasse, setDMStrasse, Str, QString, 100, MELVOK_PA_NO, MELVOK_PA_E(DMStrasse), MELVOK_PA_NO, kProjaccKeine) \
    X(DMOrt, setDMOrt, Str, QString, 100, MELVOK_PA_NO, MELVOK_PA_E(DMOrt), MELVOK_PA_NO, kProjaccKeine) \
    X(DLinien, setDLinien, Bool, bool, 0, MELVOK_PA_NO, MELVOK_PA_E(DLinien), MELVOK_PA_NO, kProjaccKeine) \
    X(DSchriftart, setDSchriftart, Bool, bool, 0, MELVOK_PA_NO, MELVOK_PA_E(DSchriftart), MELVOK_PA_NO, kProjaccKeine) \
    X(DGCR, setDGCR, Bool, bool, 0, MELVOK_PA_NO, MELVOK_PA_E(DGCR), MELVOK_PA_NO, kProjaccKeine) \
    X(DBereich, setDBereich, Byte, std::uint8_t, 0, MELVOK_PA_NO, MELVOK_PA_E(DBereich), MELVOK_PA_NO, kProjaccKeine) \
    X(DBereichVon, setDBereichVon, Int32, std::int32_t, 0, MELVOK_PA_NO, MELVOK_PA_E(DBereichVon), MELVOK_PA_NO, kProjaccKeine) \
    X(DBereichBis, setDBereichBis, Int32, std::int32_t, 0, MELVOK_PA_NO, MELVOK_PA_E(DBereichBis), MELVOK_PA_NO, kProjaccKeine) \
    X(RefFilterOrig, setRefFilterOrig, Int32, std::int32_t, 0, MELVOK_PA_NO, MELVOK_PA_E(RefFilterOrig), MELVOK_PA_NO, kProjaccKeine) \
    X(RefLBProject, setRefLBProject, Int32, std::int32_t, 0, MELVOK_PA_NO, MELVOK_PA_E(RefLBProject), MELVOK_PA_NO, kProjaccKeine) \
    X(Mark, setMark, Char, QChar, 0, MELVOK_PA_NO, MELVOK_PA_E(Mark), MELVOK_PA_NO, kProjaccKeine) \
    X(Kennz, setKennz, Char, QChar, 0, MELVOK_PA_NO, MELVOK_PA_E(Kennz), MELVOK_PA_NO, kProjaccKeine) \
    X(FilterEig, setFilterEig, Char, QChar, 0, MELVOK_PA_NO, MELVOK_PA_E(FilterEig), MELVOK_PA_NO, kProjaccKeine) \
    X(checkQSOLE_schnell, setcheckQSOLE_schnell, Bool, bool, 0, MELVOK_PA_NO, MELVOK_PA_E(checkQSOLE_schnell), MELVOK_PA_NO, kProjaccKeine) \
    X(checkQSOLE_voll, setcheckQSOLE_voll, Bool, bool, 0, MELVOK_PA_NO, MELVOK_PA_E(checkQSOLE_voll), MELVOK_PA_NO, kProjaccKeine) \
    X(Ergebnis, setErgebnis, Byte, std::uint8_t, 0, MELVOK_PA_NO, MELVOK_PA_E(ergebnis), MELVOK_PA_NO, kProjaccKeine) \
    X(VorauswahlAnzahl, setVorauswahlAnzahl, Int32, std::int32_t, 0, MELVOK_PA_NO, MELVOK_PA_E(VorauswahlAnzahl), MELVOK_PA_NO, kProjaccKeine) \
    X(VorauswahlAktSchluessel, setVorauswahlAktSchluessel, Byte, std::uint8_t, 0, MELVOK_PA_NO, MELVOK_PA_E(VorauswahlAktSchluessel), MELVOK_PA_NO, kProjaccKeine) \
    X(AuswahlAnzahl, setAuswahlAnzahl, Int32, std::int32_t, 0, MELVOK_PA_NO, MELVOK_PA_E(AuswahlAnzahl), MELVOK_PA_NO, kProjaccKeine) \
    X(AuswahlAktSchluessel, setAuswahlAktSchluessel, Byte, std::uint8_t, 0, MELVOK_PA_NO, MELVOK_PA_E(AuswahlAktSchluessel), MELVOK_PA_NO, kProjaccKeine) \
    X(EingereichtAnzahl, setEingereichtAnzahl, Int32, std::int32_t, 0, MELVOK_PA_NO, MELVOK_PA_E(EingereichtAnzahl), MELVOK_PA_NO, kProjaccKeine) \
    X(EingereichtAktSchluessel, setEingereichtAktSchluessel, Byte, std::uint8_t, 0, MELVOK_PA_NO, MELVOK_PA_E(EingereichtAktSchluessel), MELVOK_PA_NO, kProjaccKeine) \
    X(BestaetigtAnzahl, setBestaetigtAnzahl, Int32, std::int32_t, 0, MELVOK_PA_NO, MELVOK_PA_E(BestaetigtAnzahl), MELVOK_PA_NO, kProjaccKeine) \
    X(BestaetigtAktSchluessel, setBestaetigtAktSchluessel, Byte, std::uint8_t, 0, MELVOK_PA_NO, MELVOK_PA_E(BestaetigtAktSchluessel), MELVOK_PA_NO, kProjaccKeine) \
    X(GesperrtAnzahl, setGesperrtAnzahl, Int32, std::int32_t, 0, MELVOK_PA_NO, MELVOK_PA_E(GesperrtAnzahl), MELVOK_PA_NO, kProjaccKeine) \
    X(GesperrtAktSchluessel, setGesperrtAktSchluessel, Byte, std::uint8_t, 0, MELVOK_PA_NO, MELVOK_PA_E(GesperrtAktSchluessel), MELVOK_PA_NO, kProjaccKeine)

// Values with a getter but no setter, kept in a list of their own because Y takes eight arguments
// where X takes nine. Code that wants the full set has to expand both lists; using only the longer
// one silently drops these four. LBlockgroesse differs from the others: its field lies directly in
// the project and label records, it has no evaluation field and it needs no kind restriction. Each
// line but the last ends in a backslash, and a // remark between rows would swallow the rows after
// it, because lines are joined before comments are removed.
#define MELVOK_PROJACC_NURLESEN(Y) \
    Y(LogbuchProgramm, Str, QString, 20, MELVOK_PA_PLL(Logbuchprogramm), MELVOK_PA_ELL(Logbuchprogramm), MELVOK_PA_LLL(Logbuchprogramm), kProjaccLabel3) \
    Y(DateiTyp, Byte, std::uint8_t, 0, MELVOK_PA_PLL(DateiTyp), MELVOK_PA_ELL(DateiTyp), MELVOK_PA_LLL(DateiTyp), kProjaccLabel3) \
    Y(ImportDatei, Str, QString, 255, MELVOK_PA_PLL(ImportDatei), MELVOK_PA_ELL(ImportDatei), MELVOK_PA_LLL(ImportDatei), kProjaccLabel3) \
    Y(LBlockgroesse, Int32, std::int32_t, 0, MELVOK_PA_P(LBlockGroesse), MELVOK_PA_NO, MELVOK_PA_L(LBlockGroesse), kProjaccKeine)
// clang-format on
