#pragma once
// What a navigation key does in the record browser's data grid, decided
// without the window: the move, the marks, the owner event or command it
// passes on, the result and whether the quick-search field is emptied.
// The grid back end carries the answer out.

namespace melvok {

enum class eBrowTasteShift { Keine, Shift, Ctrl, Andere };
enum class eBrowTaste { Enter, PgUp, PgDn, Up, Down, Left, Right, Home, End, Delete, Andere };

struct TBrowTastenLage {
    bool gridFokus = false;        // the grid has the focus
    bool suchfeldFokus = false;    // the quick-search field has it
    bool onBrowEnter = false;      // the owner handles Enter on the list
    bool onSuchfeldEnter = false;  // the owner handles Enter in the search field
};

struct TBrowTastenAktion {
    enum class Bewegung { Keine, PageUp, PageDown, LineUp, LineDown, Erste, Letzte, SpalteLinks, SpalteRechts };
    enum class Markierung { Keine, Zeile, Bereich }; // mark the row / the range from the anchor
    enum class Aufruf { Keiner, BrowEnter, SuchfeldEnter, ProcessPostCommand, Loeschen };

    bool markerLoeschen = false; // clear all marks before the move
    Bewegung bewegung = Bewegung::Keine;
    Markierung markierung = Markierung::Keine;
    Aufruf aufruf = Aufruf::Keiner;
    // The key's result; with ergebnisVomAufruf the passed-on command's instead.
    bool ergebnis = false;
    bool ergebnisVomAufruf = false;
    // When the result is True, the quick-search field is emptied (without
    // starting a search).
    bool suchfeldLeeren = false;
    int brLastComm = 0; // 3 for a plain Enter, else 0
};

TBrowTastenAktion browTastenAktion(eBrowTasteShift bs, eBrowTaste taste, const TBrowTastenLage& lage);

} // namespace melvok
