#pragma once
// The field tables of the stored records: for every field of a record its
// name, offset, size, kind and element count, in the order of the record.
// Reserved bytes and the stretches that belong to the suite's other
// programs are rows of their own of kind Luecke, so a table accounts for
// every byte of its record. The tables are compile-time constants: a field
// name that a table does not know fails the build where it is looked up
// with recFeld, and static_asserts (next to the table, or in the one
// source that reads it where the header is widely included) check that its
// rows follow one another without gap or overlap and end at the record's
// size.

#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>

namespace melvok {

enum class RecFeldArt : unsigned char {
    Int,    // integer of the field's width (little-endian)
    Bool,   // one byte, 0 False, anything else True
    Char,   // one 8-bit character
    Text,   // short string: length byte and characters
    Double, // IEEE 754 binary64
    Block,  // array, nested record or opaque block
    Luecke, // bytes this program never interprets (reserved or another program's)
};

struct RecFeld {
    std::string_view name;
    int off = 0;
    int bytes = 0;
    RecFeldArt art = RecFeldArt::Block;
    int anzahl = 1; // elements of an array field
    // For a stretch that belongs to the suite's other programs: the names
    // of the fields it holds, in order (their meaning is theirs).
    std::string_view felder{};
};

// A row for member m of the packed record R.
#define MELVOK_RECFELD(R, m, a)                                                                                        \
    ::melvok::RecFeld                                                                                                  \
    {                                                                                                                  \
        #m, int(offsetof(R, m)), int(sizeof(R::m)), ::melvok::RecFeldArt::a,                                           \
            int(std::extent_v<decltype(R::m)> ? std::extent_v<decltype(R::m)> : 1)                                     \
    }

// True when the rows follow one another from byte 0 to groesse without gap
// or overlap, every row has a size and an element count dividing it, and
// no two rows share a name.
constexpr bool recFelderLueckenlos(std::span<const RecFeld> t, int groesse)
{
    int pos = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].off != pos || t[i].bytes <= 0 || t[i].anzahl <= 0 || t[i].bytes % t[i].anzahl != 0)
            return false;
        pos += t[i].bytes;
        for (std::size_t k = 0; k < i; ++k)
            if (t[k].name == t[i].name)
                return false;
    }
    return pos == groesse;
}

// The row of a field, looked up while compiling: an unknown name is not a
// constant expression and stops the build.
consteval RecFeld recFeld(std::span<const RecFeld> t, std::string_view name)
{
    for (const RecFeld& f : t)
        if (f.name == name && f.art != RecFeldArt::Luecke)
            return f;
    throw "unknown record field";
}

// The row of a field at run time; nullptr for a name the table lacks.
constexpr const RecFeld* recFeldFinde(std::span<const RecFeld> t, std::string_view name)
{
    for (const RecFeld& f : t)
        if (f.name == name)
            return &f;
    return nullptr;
}

} // namespace melvok
