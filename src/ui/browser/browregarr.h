#pragma once
// The column-layout record of a record browser: the current key and view,
// the short view's column width and the remembered column widths of the
// "Details" view per key number. It lives in memory only; its text form
// goes to the protocol trace when the list collects it.

#include <QString>

#include <cstdint>
#include <functional>

namespace melvok {

// The record itself (TRegArr) is declared with the panel (hpbrow.h): rows
// 1 .. 60 for the key numbers (row 0 unused), columns 0 .. 50.
struct TRegArr;
constexpr int kRegArrKeys = 60;


// What the list hands over when it collects its layout.
struct TRegArrQuelle {
    int keyNr = 0;          // the current key number
    int ansicht = 0;        // the view (0 "Details", 1 "Liste", ...)
    bool kurzMitSpalte = false; // short view with a non-fixed column
    int kurzBreite = 0;     // its stored width
    bool spaltenErfassen = false; // "Details" without a pending zoom adjustment
    // Screen width of grid column i (0 .. 49); 0 beyond the last column.
    std::function<int(int)> spaltenBreite;
    double fontSkal = 1.0;  // font scale factor of the settings
    double fScale = 1.0;    // the list's zoom
};

// Fills the record. A key number of 0 or above 60 has no row: its widths
// are not recorded (key and view are).
void browRegArrFuellen(TRegArr& r, const TRegArrQuelle& q);

// The stored value of a screen width: unscaled by font factor and zoom,
// rounded to the nearest integer, halves to even.
int browRegArrBreite(int breite, double fontSkal, double fScale);

// The text form: aktKey "-" aktAnsicht "-" KurzBreite "-", then per row
// 1 .. 50 the widths up to the last one not 0, each with "-", and ":-";
// without the rows when ohneSpalten.
QString browRegArrText(const TRegArr& r, bool ohneSpalten);

// The protocol line: "InReg Liste" id ":FS(" zoom ")" text.
QString browRegArrZeile(int browID, double fScale, const TRegArr& r, bool ohneSpalten);

} // namespace melvok
