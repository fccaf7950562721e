#pragma once
// The STF1 file of a contest log: header, QSO lines and the end line. The
// output engine upper-cases every line of this target.

#include "results/ergebnisziel.h"

#include <QString>

namespace melvok {

class TdbContest;
struct TContestRec;

// steilnahmeart replaces the category of the header when it is not empty.
void stfKopf(TErgebnisZeilen& ziel, const TErgebnisSummen& summen, const QString& steilnahmeart,
             const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbKopfZus);
QString stfZeile(const TErgebnisSummen& summen, const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbQSO);
void stfEnde(TErgebnisZeilen& ziel);

// The band column: the wavelength number in four characters ("2   ",
// "70  ", "5   " for 6 cm, "al  " for all bands).
QString stfBand(char bandcode);
// The QsoOrder line of the contest (its field names follow the keyword).
QString stfQsoOrder(char typ, std::uint8_t teilnahmeart);

} // namespace melvok
