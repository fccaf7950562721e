// Writes the seed corpus of the exchange split's fuzz target: one input for
// each record of the split's tables of cases (their layout, contest code,
// dialog assignment and record, in the target's input layout).
// make_austausch_seeds OUTDIR TABLE... ; a table whose file name holds
// "eigener_export" stands under the program's own export header.
// A kind or caption the target's lists lack is an error: the lists must hold
// every layout the cases cover.

#include "austausch_eingabe.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace melvok::fuzzaustausch;

namespace {

// Turns rows of tab-separated tables into binary inputs, one file per row. main splits a row at
// tabs and its kind and caption columns once more, replaces each kind and caption by its position
// in the target's lists, and puts these bytes, the contest code and the flags into a fixed header.
// An optional dialog line and the record follow it. The first row that does not fit ends the
// program with status 1, while seeds already written stay in the folder.
std::vector<std::string> teile(const std::string& s, char trenner)
{
    std::vector<std::string> r;
    std::string t;
    std::istringstream in(s);
    while (std::getline(in, t, trenner))
        r.push_back(t);
    // getline reports no empty field after a final separator, so "a,b," would give two parts
    // instead of three. Rows with empty last columns need this to reach their count of ten.
    if (!s.empty() && s.back() == trenner)
        r.emplace_back();
    return r;
}

std::string gross(std::string s)
{
    // True for white space, which is cut at both ends. The casts matter because isspace and
    // toupper are undefined for negative char values, such as bytes of UTF-8 letters.
    const auto kein = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!s.empty() && kein(static_cast<unsigned char>(s.back())))
        s.pop_back();
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), [&](char c) { return kein(static_cast<unsigned char>(c)); }));
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

template <class Liste, class Wert> int indexIn(const Liste& l, const Wert& w)
{
    // The position found becomes a byte of the seed, so reordering a list changes the meaning of
    // seeds already written.
    const auto it = std::find(l.begin(), l.end(), w);
    return it == l.end() ? -1 : int(it - l.begin());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: make_austausch_seeds OUTDIR TABLE...\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    int geschrieben = 0;
    for (int a = 2; a < argc; ++a) {
        const std::filesystem::path tabelle = argv[a];
        std::ifstream in(tabelle);
        if (!in) {
            std::cerr << tabelle << ": cannot be read\n";
            return 1;
        }
        const bool eigenerExport = tabelle.filename().string().find("eigener_export") != std::string::npos;
        std::string zeile;
        int nr = 0;
        while (std::getline(in, zeile)) {
            // Comments and empty lines count too, so the number in messages and seed names is the
            // line in the table.
            ++nr;
            if (zeile.empty() || zeile[0] == '#')
                continue;
            const std::vector<std::string> s = teile(zeile, '\t');
            // Columns 2 and 3 exist only in a row of at least four; a shorter one gets empty lists
            // and is refused below.
            const std::vector<std::string> arten = s.size() > 3 ? teile(s[2], ',') : std::vector<std::string>{};
            const std::vector<std::string> captions = s.size() > 3 ? teile(s[3], '|') : std::vector<std::string>{};
            if (s.size() != 10 || arten.size() != 3 || captions.size() != 3) {
                std::cerr << tabelle << ":" << nr << ": not a row of ten columns\n";
                return 1;
            }
            // Byte 0 takes the flags, 1 to 3 the kinds, 4 to 6 the captions and 7 the contest
            // code, so kKopf must be at least 8.
            std::string eingabe(kKopf, '\0');
            std::uint8_t flags = eigenerExport ? kEigenerExport : 0;
            for (std::size_t i = 0; i < 3; ++i) {
                const int art = indexIn(kArten, std::stoi(arten[i]));
                const int caption = indexIn(kCaptions, gross(captions[i]));
                if (art < 0 || caption < 0) {
                    std::cerr << tabelle << ":" << nr << ": kind " << arten[i] << " or caption \"" << captions[i]
                              << "\" is missing from fuzz/austausch_eingabe.h\n";
                    return 1;
                }
                eingabe[1 + i] = char(art);
                eingabe[4 + i] = char(caption);
            }
            const int code = s[4].empty() ? 0 : std::stoi(s[4]);
            if (code < 0 || code > 255) {
                std::cerr << tabelle << ":" << nr << ": contest code " << code << " is no byte\n";
                return 1;
            }
            eingabe[7] = char(code);
            // The line break separates the dialog assignment from the record; without the flag the
            // record follows the header directly.
            if (!s[5].empty()) {
                flags |= kMitDialog;
                eingabe += s[5] + '\n';
            }
            // Stored only now, because the dialog column may still have added its flag.
            eingabe[0] = char(flags);
            // (A tab inside a record is written as the two characters \ and t.)
            std::string satz = s[6];
            // Two characters shrink to one tab at p, so the search goes on at p + 1, the first
            // character after it.
            for (std::size_t p = 0; (p = satz.find("\\t", p)) != std::string::npos; ++p)
                satz.replace(p, 2, "\t");
            eingabe += satz;
            const std::string name = tabelle.stem().string() + "-" + std::to_string(nr);
            // Binary mode keeps the header bytes and line breaks unchanged on platforms that
            // translate text files.
            std::ofstream out(dir / name, std::ios::binary);
            out << eingabe;
            if (!out) {
                std::cerr << (dir / name) << ": cannot be written\n";
                return 1;
            }
            ++geschrieben;
        }
    }
    std::cout << geschrieben << " seeds of the exchange split in " << dir.string() << "\n";
    return 0;
}
