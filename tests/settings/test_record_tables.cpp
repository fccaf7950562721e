// The field tables of the stored records: each accounts for every byte of
// its record, and every field that the settings mapping reads and writes
// lies on a named field of the same name.
#include "settings_fixture.h"

#include "settings/projectfelder.h"
#include "settings/setuprecords.h"

#include <QString>

using namespace melvok;

namespace {

// Ties a field table to the real size of its record, so that the checks below can compare one with
// the other.
struct RecordTabelle {
    const char* record;
    std::span<const RecFeld> felder;
    int groesse;
};

// The byte and width checks cover just the records listed here, so a new field table needs a row.
// The size comes from sizeof and follows the struct by itself.
const RecordTabelle kTabellen[] = {
    {"TSetupXv", kSetupXvFelder, int(sizeof(TSetupXv))},
    {"TSetupXvZus", kSetupXvZusFelder, int(sizeof(TSetupXvZus))},
    {"TRecProject", kRecProjectFelder, int(sizeof(TRecProject))},
    {"TLogVorgabe", kLogVorgabeFelder, int(sizeof(TLogVorgabe))},
    {"TLLogbuch", kLLogbuchFelder, int(sizeof(TLLogbuch))},
    {"DBFeld", kDBFeldFelder, int(sizeof(DBFeld))},
    {"TLBFeld", kLBFeldFelder, int(sizeof(TLBFeld))},
    {"TAuswertung", kAuswertungFelder, int(sizeof(TAuswertung))},
    {"TRecLabel", kRecLabelFelder, int(sizeof(TRecLabel))},
    {"TRecLabelNotiz", kRecLabelNotizFelder, int(sizeof(TRecLabelNotiz))},
};

std::string feldName(const RecFeld& f) { return std::string(f.name); }

} // namespace

TEST(RecordTables, EveryByteBelongsToOneFieldOrDeclaredGap)
{
    for (const RecordTabelle& t : kTabellen) {
        SCOPED_TRACE(t.record);
        // One counter per byte of the record, raised by each field that claims the byte.
        std::vector<int> belegt(size_t(t.groesse), 0);
        for (const RecFeld& f : t.felder) {
            // The range is checked before the loop that uses it as an index. These are ASSERTs
            // because going on with a bad offset would write outside belegt.
            ASSERT_GE(f.off, 0) << feldName(f);
            ASSERT_GT(f.bytes, 0) << feldName(f);
            ASSERT_LE(f.off + f.bytes, t.groesse) << feldName(f) << " lies outside its record";
            ASSERT_EQ(f.bytes % f.anzahl, 0) << feldName(f);
            ASSERT_FALSE(f.name.empty());
            // The increment returns the old count, so the first claim sees 0 and a second one
            // fails with the name of the field that came later.
            for (int k = 0; k < f.bytes; ++k)
                ASSERT_EQ(belegt[size_t(f.off + k)]++, 0) << feldName(f) << " overlaps at byte " << f.off + k;
        }
        for (int k = 0; k < t.groesse; ++k)
            ASSERT_EQ(belegt[size_t(k)], 1) << "byte " << k << " is neither a field nor a declared gap";
    }
}

TEST(RecordTables, KindsMatchTheFieldWidths)
{
    for (const RecordTabelle& t : kTabellen) {
        SCOPED_TRACE(t.record);
        for (const RecFeld& f : t.felder) {
            // Width of one element: an array of 13 texts of 101 bytes takes 1,313 bytes and gives
            // 101. A text needs at least 2 bytes, its length byte and one character, and at most
            // 256.
            const int el = f.bytes / f.anzahl;
            switch (f.art) {
            case RecFeldArt::Bool:
            case RecFeldArt::Char: EXPECT_EQ(el, 1) << feldName(f); break;
            case RecFeldArt::Int: EXPECT_TRUE(el == 1 || el == 2 || el == 4) << feldName(f); break;
            case RecFeldArt::Double: EXPECT_EQ(el, 8) << feldName(f); break;
            case RecFeldArt::Text: EXPECT_TRUE(el >= 2 && el <= 256) << feldName(f); break;
            default: break;
            }
        }
    }
}

TEST(RecordTables, TheSettingsMappingUsesOnlyNamedFieldsOfTheSameName)
{
    // The order must match the record number in the mapping: 0 is TSetupXv and 1 is TSetupXvZus.
    const std::span<const RecFeld> satz[2] = {kSetupXvFelder, kSetupXvZusFelder};
    for (const SetupFeldLage& m : SetupFeldLagen()) {
        SCOPED_TRACE(m.name.toStdString());
        // Stays null unless one field contains the mapped range completely, so a range across two
        // fields counts as not found.
        const RecFeld* treffer = nullptr;
        for (const RecFeld& f : satz[m.satz])
            if (m.off >= f.off && m.off + m.bytes <= f.off + f.bytes)
                treffer = &f;
        ASSERT_NE(treffer, nullptr) << "crosses a field boundary";
        EXPECT_NE(treffer->art, RecFeldArt::Luecke) << "lies in a stretch of the other programs";
        // The mapping names an array's elements by the array's name and a number.
        EXPECT_TRUE(m.name.startsWith(QLatin1String(treffer->name.data(), qsizetype(treffer->name.size())),
                                      Qt::CaseInsensitive))
            << "lies on " << feldName(*treffer);
        // Being inside an array is not enough: the mapped part must have the size of one element.
        EXPECT_EQ(m.bytes, treffer->bytes / treffer->anzahl) << "is not one element of " << feldName(*treffer);
    }
}

TEST(RecordTables, TheOtherProgramsStretchesListTheirFields)
{
    const std::span<const RecFeld> saetze[] = {kSetupXvFelder, kSetupXvZusFelder};
    for (std::span<const RecFeld> t : saetze)
        for (const RecFeld& f : t) {
            if (f.art != RecFeldArt::Luecke)
                continue;
            SCOPED_TRACE(feldName(f));
            // Cuts a gap's name at the two dots to get the first field in it. Without dots the
            // whole name is used, and the gap's field list must begin with it.
            const std::string_view erstes = f.name.substr(0, f.name.find(".."));
            EXPECT_EQ(f.felder.substr(0, erstes.size()), erstes);
            // Compares addresses, so a second entry of the same name earlier in the table would
            // fail.
            EXPECT_EQ(recFeldFinde(t, f.name), &f);
        }
}

TEST(RecordTables, LookUpByName)
{
    // These offsets are checked while compiling, so a shifted field breaks the build and not just
    // a test run.
    constexpr RecFeld utc = recFeld(kSetupXvFelder, "UTCDiff");
    static_assert(utc.off == 1795 && utc.bytes == 4 && utc.art == RecFeldArt::Int);
    constexpr RecFeld modi = recFeld(kSetupXvZusFelder, "ModiZus");
    static_assert(modi.off == 4530 && modi.anzahl == 13);
    static_assert(recFeld(kRecProjectFelder, "stabn3c").off == 3115);
    static_assert(recFeld(kRecProjectFelder, "cexportOnlineLogsent_").off == 14698);
    static_assert(recFeld(kLogVorgabeFelder, "fontcnameName").off == 1189);
    static_assert(recFeld(kAuswertungFelder, "GesperrtSpalten").off == 9999);
    static_assert(recFeld(kRecLabelFelder, "EMailTextkopie").off == 3301);
    // An unknown name gives a null pointer here.
    EXPECT_EQ(recFeldFinde(kRecProjectFelder, "keinFeld"), nullptr);
    ASSERT_NE(recFeldFinde(kSetupXvZusFelder, "Contest_MeldungenUnterdruecken"), nullptr);
    EXPECT_EQ(recFeldFinde(kSetupXvZusFelder, "Contest_MeldungenUnterdruecken")->off, 40404);
}
