#pragma once
// The sort list and the view list of the record browser without the panel:
// the group headings of a grouped sort list, the sort menu's items with
// their headings and column breaks, the check marks of the selected entry,
// the caption of an entry, and the views a set offers with their captions.
// The panel keeps the lists and menus; these functions do the work on them.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QAction;
class QMenu;

namespace melvok {

class ThpForm;

// The heading of a group code's letter ("A" "Hauptfelder" .. "F"
// "Bemerkungen"); empty for any other letter.
QString browGruppenUeberschrift(QChar buchstabe);
// Whether a menu caption is one of the six headings (the first three also
// in capitals).
bool browIstGruppenUeberschrift(const QString& caption);

// The tag of a menu item (0 for a heading and an ungrouped entry).
int browMenueTag(const QAction* a);

// Adds the menu items of one sort entry: with a group code a heading first
// where the group changes, then the entry as a radio item (its tag is the
// code's number). Columns of ten: a heading starts a column when the items
// already there, or one more, make a multiple of ten; an ungrouped entry
// when more than one item is there, their number is a multiple of ten and
// the last one does not start a column already. klick is bound to the
// entry's and the heading's click. Nothing for a null menu.
void browSortMenueAdd(QMenu* menu, const QString& caption, const QString& code,
                      const std::function<void(QAction*)>& klick);

// Check marks of the sort menu for the selected entry index (grouped: a tag,
// ungrouped: a position). Answers the position of the last marked item, -1
// when none; caption gets that item's caption.
int browSortMenueMarkieren(QMenu* menu, int index, bool gruppiert, QString* caption = nullptr);

// The selected entry as the menu shows it: the first checked item's
// position (grouped: its tag); 0 when none is checked.
int browSortMenueIndex(const QMenu* menu, bool gruppiert);

// A line of a grouped list built without a menu: caption "(" code ")".
// The code is the text between the first "(" and the next ")" when it is a
// capital letter and a number, three characters long; otherwise the line is
// read from its end (the last five characters hold "(" code ")").
void browSortZeileLesen(const QString& zeile, QString& caption, QString& code);
// The number of a group code ("A07" 7); -1 when it has none.
int browCodeNummer(const QString& code);

// Caption of entry i (SortListItems): line i of the list; in a grouped list
// the first enabled menu item with tag i, or without a menu the first line
// whose code number is i.
QString browSortListItem(const QStringList& ts, int i, bool gruppiert, const QMenu* menu);

// The views: bit v of a set stands for view v (0 "Details" .. 5 the third
// named list view). Captions of the six views.
QString browAnsichtName(int ansicht, const QString& liste1, const QString& liste2, const QString& liste3);
// The views a set offers, in menu order: "Liste", "Details",
// "Miniaturansicht" (the first and the third not for the screen-reader
// layout), then the three named list views.
QStringList browAnsichtListe(unsigned menge, bool blinde, const QString& liste1, const QString& liste2,
                             const QString& liste3);

} // namespace melvok

namespace melvok {

// What picking a sort entry does to the list, decided before the panel acts.
struct TBrowSortWechselLage {
    bool sqlListe = true;  // data grid or painted list (else the string grid)
    int aktKey = 0;        // the page engine's key number
    QString aktLow, aktHigh;
    int keyNr = 0;         // the entry's key number
    QString low, high;     // its key range (or the current one, when kept)
    QString sqlTabelle;    // the table's SQLite name
    bool isam = false;     // the table runs on the record-file driver
    QString treiberName;   // the record-file driver's name
};
struct TBrowSortWechsel {
    bool nichts = false;       // stop at once: no re-sort, the search text stays
    bool umsortieren = false;  // key changed (or forced): rebuild header and rows
    bool bereichNeu = false;   // only the range changed: reposition
};
// Key 0 changes nothing. On the data grid "XVCI" with key 9 is re-sorted on
// every pick; on the string grid its record-file table is.
TBrowSortWechsel browSortWechsel(const TBrowSortWechselLage& l);

// The sort entry that sorts by grid column acol (the string grid counts its
// fixed column): the first entry whose key number (keyVon) is the column's
// key; -1 outside "Details", for a column without a key, or when none.
int browCol2KeyVis(bool details, bool stringGrid, int acol, const std::uint8_t* col2key, int eintraege,
                   const std::function<int(int)>& keyVon);

} // namespace melvok
