// The data grid's keys: move, marks, owner event or passed-on command,
// result and the quick-search field.
#include "ui/browser/browtasten.h"

#include <gtest/gtest.h>

namespace melvok {
namespace {

using A = TBrowTastenAktion;
using B = A::Bewegung;
using M = A::Markierung;
using R = A::Aufruf;
using S = eBrowTasteShift;
using T = eBrowTaste;

// Checks the list's key handling as a pure table: modifier, key and situation go into
// browTastenAktion, and the action that comes back is compared field by field with the expected
// row. No window or list is built, so the rows cover the decision alone and not its execution. The
// last pressed command sits outside the table and is checked by three direct calls at the end.
TEST(BrowTasten, KeyTable)
{
    // The situations are filled by position, so the order of the four flags matters. The two
    // search field situations differ in both the third and the fourth flag; Enter yields
    // SuchfeldEnter for the first and BrowEnter for the second. The empty braces make all four
    // flags false.
    const TBrowTastenLage grid{true, false, true, true};
    const TBrowTastenLage suche{false, true, false, true};
    const TBrowTastenLage sucheOhne{false, true, true, false};
    const TBrowTastenLage nichts{};
    struct Fall {
        const char* name;
        S bs;
        T taste;
        TBrowTastenLage lage;
        bool loeschen;
        B bewegung;
        M markierung;
        R aufruf;
        // Where vomAufruf is true the handled result comes from the called command, so ergebnis
        // itself stays false in those rows. Shift with another key passes the command on too, but
        // has both false.
        bool ergebnis, vomAufruf, leeren;
    };
    const Fall faelle[] = {
        {"Enter on the grid", S::Keine, T::Enter, grid, false, B::Keine, M::Keine, R::BrowEnter, true, false, true},
        {"Enter in the search field keeps its text", S::Keine, T::Enter, suche, false, B::Keine, M::Keine,
         R::SuchfeldEnter, true, false, false},
        {"Enter in the search field, list handler", S::Keine, T::Enter, sucheOhne, false, B::Keine, M::Keine,
         R::BrowEnter, true, false, true},
        {"Enter elsewhere", S::Keine, T::Enter, nichts, false, B::Keine, M::Keine, R::ProcessPostCommand, false,
         true, true},
        {"PgDn", S::Keine, T::PgDn, nichts, true, B::PageDown, M::Zeile, R::Keiner, true, false, true},
        {"Up", S::Keine, T::Up, nichts, true, B::LineUp, M::Zeile, R::Keiner, true, false, true},
        {"Left on the grid", S::Keine, T::Left, grid, false, B::SpalteLinks, M::Keine, R::Keiner, true, false, true},
        {"Right elsewhere: not handled", S::Keine, T::Right, nichts, false, B::Keine, M::Keine, R::Keiner, false,
         false, false},
        {"Delete on the grid", S::Keine, T::Delete, grid, false, B::Keine, M::Keine, R::Loeschen, true, false, true},
        {"Delete elsewhere passed on, field kept", S::Keine, T::Delete, nichts, false, B::Keine, M::Keine,
         R::ProcessPostCommand, false, true, false},
        {"Shift End marks the range", S::Shift, T::End, grid, false, B::Letzte, M::Bereich, R::Keiner, true, false,
         true},
        {"Shift Home", S::Shift, T::Home, grid, false, B::Erste, M::Bereich, R::Keiner, true, false, true},
        {"Shift Down marks the row", S::Shift, T::Down, grid, false, B::LineDown, M::Zeile, R::Keiner, true, false,
         true},
        {"Shift other: passed on, not handled", S::Shift, T::Enter, grid, false, B::Keine, M::Keine,
         R::ProcessPostCommand, false, false, false},
        {"Ctrl PgUp", S::Ctrl, T::PgUp, grid, true, B::Erste, M::Keine, R::Keiner, true, false, true},
        {"Ctrl End", S::Ctrl, T::End, grid, true, B::Letzte, M::Keine, R::Keiner, true, false, true},
        {"Ctrl other", S::Ctrl, T::Delete, grid, false, B::Keine, M::Keine, R::ProcessPostCommand, false, true,
         true},
        {"Alt", S::Andere, T::PgDn, grid, false, B::Keine, M::Keine, R::ProcessPostCommand, false, true, true},
    };
    for (const auto& f : faelle) {
        // Names the row in a failure message. The checks below are EXPECT, so one wrong row
        // reports all its differing fields and the loop goes on.
        SCOPED_TRACE(f.name);
        const A a = browTastenAktion(f.bs, f.taste, f.lage);
        EXPECT_EQ(a.markerLoeschen, f.loeschen);
        EXPECT_EQ(a.bewegung, f.bewegung);
        EXPECT_EQ(a.markierung, f.markierung);
        EXPECT_EQ(a.aufruf, f.aufruf);
        EXPECT_EQ(a.ergebnis, f.ergebnis);
        EXPECT_EQ(a.ergebnisVomAufruf, f.vomAufruf);
        EXPECT_EQ(a.suchfeldLeeren, f.leeren);
    }
    // Enter gives 3 only without a modifier: Ctrl with Enter gives 0, and so does a plain Down.
    EXPECT_EQ(browTastenAktion(S::Keine, T::Enter, nichts).brLastComm, 3);
    EXPECT_EQ(browTastenAktion(S::Ctrl, T::Enter, nichts).brLastComm, 0);
    EXPECT_EQ(browTastenAktion(S::Keine, T::Down, nichts).brLastComm, 0);
}

} // namespace
} // namespace melvok
