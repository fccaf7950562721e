#pragma once
// What the cover sheet and the contest-robot formats (Cabrillo, STF1, EDI)
// need of the output engine: a place to write lines to, the bold switch of
// the paper target, and the totals and column widths one job shares.
//
// The routines build their lines from the log's tables and the settings and
// hand every line to TErgebnisZeilen; the results object is that target in a
// job (it upper-cases, converts and ends the lines as its target wants), and
// a test may collect the lines instead.

#include <QString>

#include <cstdint>

namespace melvok {

class TErgebnisZeilen {
public:
    virtual ~TErgebnisZeilen() = default;
    // One line, from the left margin, then a line feed.
    virtual void zeile(const QString& text) = 0;
    // Paper only: bold on or back to plain; files ignore it.
    virtual void fett(bool an) = 0;
    // The target is the printer (paper differs from a file in a few lines).
    virtual bool papier() const = 0;
};

// The totals of a log and the call column's width, shared by the routines
// of one job (the results object keeps them between its routines).
struct TErgebnisSummen {
    std::int32_t qsoges = 0;
    std::int32_t pktges = 0;
    std::int32_t multges = 0;
    std::int32_t zcmultiges = 0;
    std::int32_t zcmulti2ges = 0;
    std::int32_t zcmulti3ges = 0;
    std::int32_t MaxCall = 8;
    // English labels on the cover sheet.
    bool englisch = false;
};

} // namespace melvok
