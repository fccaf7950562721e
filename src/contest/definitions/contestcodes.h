#pragma once
// The table of contest type codes and what a contest's definition block
// works with.
//
// Every code the program knows has one row: its name, the family its
// definitions belong to, its definition block, its list caption and logo,
// and where its rules are published. A row whose block is nullptr keeps the
// common defaults of the frame; a family adds a contest by writing its block
// function (in its own source file, declared in contestblocks.h) and naming
// it in the row. The frame itself never changes for that.

#include "contest/tables/contestrec.h"
#include "contest/definitions/contesttype.h"

#include <QString>

#include <initializer_list>
#include <span>

namespace melvok {

// What a definition block reads and writes: the record being filled, the
// working copy of the log header, and the own station of the settings.
class TContestBlockKontext {
public:
    TContestBlockKontext(TContestRec& rec, TContestKopf& kopf, const QString& eigLoc,
                         const QString& eigName, const QString& eigCall)
        : r(rec), kopf(kopf), eigLoc(eigLoc), eigName(eigName), eigCall(eigCall) {}

    TContestRec& r;
    TContestKopf& kopf;
    const QString eigLoc;
    const QString eigName;
    const QString eigCall;

    // The chosen category (the header's Teilnahmeart, 0 when none).
    int teilnahmeart() const { return kopf.Teilnahmeart; }
    // The category branch to run: 0 runs branch 1 when nullWieEins is set.
    int kategorieZweig(bool nullWieEins = true) const
    {
        const int k = teilnahmeart();
        return (k == 0 && nullWieEins) ? 1 : k;
    }

    // The year ("yyyy") of the header's start day, of today when it has none.
    QString jahr() const;
    // The header's ODX number: zero-padded to 2 or 5 digits, or plain.
    QString odxNull2() const;
    QString odxNull5() const;
    QString odxText() const;
    // Today's local date "dd.mm.yyyy".
    QString heute() const;
    // The band code of a band name ("80 m", "2 m", "70 cm"); 0 when unknown.
    static char16_t band(const QString& name);
    // The own DOK of the header, "NM" when it is empty.
    QString eigenerDOKoderNM() const;

    // The edition's title texts (imgtitelcaption, Progname, copyrightcaption).
    void editionsTitel();
    // Clears all categories, then fills rows from 1.
    void kategorienLeeren();
    void kategorie(int zeile, const QString& s, int bandBisZeitRef, const QString& sdatei);
    // Fills BandArray from entry 1 (band names) and clears the rest.
    void baender(std::initializer_list<const char*> namen);
    // Fills ModeArray from entry 1 and clears the rest.
    void modi(std::initializer_list<const char*> modi);
    // A time slot: day, from, to (UTC), allowed bands (first = default band).
    void zeitSlot(int slot, const QString& datum, const QString& von, const QString& bis,
                  std::initializer_list<const char*> baender, const QString& datumBis = {});
    // The Cabrillo band name of BandArray entry 1.
    QString cabrilloBandErsterBand() const;
    // The Cabrillo category of one operator without assistance at high
    // power, where the contest's classes do not make it another.
    void cabrilloEinzelbetrieb();
};

using TContestBlock = void (*)(TContestBlockKontext&);

struct TContestCodeZeile {
    char16_t code;
    const char* name;           // the contest's name
    const char* familie;        // the family whose definitions hold the block
    TContestBlock block;        // nullptr: the frame's defaults only (block to come)
    const char* listeCaption;   // caption of the main list
    const char* logo;           // logo file in the contest data folder, "" for none
    const char* regelAdresse;   // the organiser's published rules, "" for none
    const char* regelDatei;     // local rules file in the contest data folder, "" for none
};

// All 82 codes, in the order of their byte values.
std::span<const TContestCodeZeile> contestCodes();
// The row of a code; nullptr for a code the program does not know.
const TContestCodeZeile* contestCodeZeile(char16_t code);

} // namespace melvok
