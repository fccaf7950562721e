/*
 * Maps a shift state, a key and the focus to one filled action record, without touching a window.
 * The outer switch takes the shift state, the inner one the key. Two lambdas fill the shared
 * record a: weiter for keys passed on as a command, bewege for moves that count as handled. Both
 * also return a copy, so a branch can return it at once or go on changing a.
 */
#include "ui/browser/browtasten.h"

namespace melvok {

TBrowTastenAktion browTastenAktion(eBrowTasteShift bs, eBrowTaste taste, const TBrowTastenLage& lage)
{
    using A = TBrowTastenAktion;
    A a;
    // Set ahead of the switch, so it holds for each Enter branch; Shift+Enter gives 0.
    a.brLastComm = bs == eBrowTasteShift::Keine && taste == eBrowTaste::Enter ? 3 : 0;
    auto weiter = [&]() {
        a.aufruf = A::Aufruf::ProcessPostCommand;
        // ergebnis stays false here because the command's own answer replaces it; the search field
        // is emptied only if that answer is true.
        a.ergebnisVomAufruf = true;
        a.suchfeldLeeren = true;
        return a;
    };
    auto bewege = [&](A::Bewegung b, bool loeschen, A::Markierung m) {
        a.markerLoeschen = loeschen;
        a.bewegung = b;
        a.markierung = m;
        a.ergebnis = true;
        a.suchfeldLeeren = true;
        return a;
    };
    switch (bs) {
    case eBrowTasteShift::Keine:
        switch (taste) {
        case eBrowTaste::Enter:
            // The grid's focus is tested before the search field's. Without a matching owner
            // handler, Enter falls through to weiter().
            if (lage.gridFokus && lage.onBrowEnter) {
                a.aufruf = A::Aufruf::BrowEnter;
                a.ergebnis = true;
                a.suchfeldLeeren = true;
                return a;
            }
            if (lage.suchfeldFokus) {
                // The owner's search-field handler keeps the field's text.
                if (lage.onSuchfeldEnter) {
                    a.aufruf = A::Aufruf::SuchfeldEnter;
                    a.ergebnis = true;
                    return a;
                }
                if (lage.onBrowEnter) {
                    a.aufruf = A::Aufruf::BrowEnter;
                    a.ergebnis = true;
                    a.suchfeldLeeren = true;
                    return a;
                }
            }
            return weiter();
        case eBrowTaste::PgUp: return bewege(A::Bewegung::PageUp, true, A::Markierung::Zeile);
        case eBrowTaste::PgDn: return bewege(A::Bewegung::PageDown, true, A::Markierung::Zeile);
        case eBrowTaste::Up: return bewege(A::Bewegung::LineUp, true, A::Markierung::Zeile);
        case eBrowTaste::Down: return bewege(A::Bewegung::LineDown, true, A::Markierung::Zeile);
        case eBrowTaste::Left:
        case eBrowTaste::Right:
            if (!lage.gridFokus)
                return a; // nothing, and not handled
            return bewege(taste == eBrowTaste::Left ? A::Bewegung::SpalteLinks : A::Bewegung::SpalteRechts, false,
                          A::Markierung::Keine);
        case eBrowTaste::Delete:
            if (lage.gridFokus || lage.suchfeldFokus) {
                a.aufruf = A::Aufruf::Loeschen;
                a.ergebnis = true;
                a.suchfeldLeeren = true;
                return a;
            }
            // The returned copy is ignored: the call is made for what it writes into a.
            weiter();
            a.suchfeldLeeren = false; // passed on: the field keeps its text
            return a;
        default: return weiter();
        }
    case eBrowTasteShift::Shift:
        switch (taste) {
        case eBrowTaste::PgUp: return bewege(A::Bewegung::PageUp, false, A::Markierung::Bereich);
        case eBrowTaste::PgDn: return bewege(A::Bewegung::PageDown, false, A::Markierung::Bereich);
        case eBrowTaste::End: return bewege(A::Bewegung::Letzte, false, A::Markierung::Bereich);
        case eBrowTaste::Home: return bewege(A::Bewegung::Erste, false, A::Markierung::Bereich);
        // Single steps mark row by row without clearing, so marks add up, while the page and end
        // keys above mark the range from the anchor.
        case eBrowTaste::Up: return bewege(A::Bewegung::LineUp, false, A::Markierung::Zeile);
        case eBrowTaste::Down: return bewege(A::Bewegung::LineDown, false, A::Markierung::Zeile);
        default:
            // Passed on, but the key counts as not handled whatever the command says.
            a.aufruf = A::Aufruf::ProcessPostCommand;
            // ergebnisVomAufruf also stays false, so this false stands.
            a.ergebnis = false;
            return a;
        }
    case eBrowTasteShift::Ctrl:
        switch (taste) {
        case eBrowTaste::PgUp:
        case eBrowTaste::Home: return bewege(A::Bewegung::Erste, true, A::Markierung::Keine);
        case eBrowTaste::PgDn:
        case eBrowTaste::End: return bewege(A::Bewegung::Letzte, true, A::Markierung::Keine);
        default: return weiter();
        }
    // Leaves the switch and is passed on by the last return.
    case eBrowTasteShift::Andere: break;
    }
    return weiter();
}

} // namespace melvok
