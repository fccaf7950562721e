#pragma once
// The Cabrillo 3.0 file of a contest log: its header, the line of one QSO
// and its end line. The lines go to the output engine, which upper-cases
// them for this target.

#include "results/ergebnisziel.h"

#include <QString>

namespace melvok {

class TdbContest;
struct TContestRec;

// The header lines, START-OF-LOG to the two SOAPBOX lines. For the IARU
// 50/70 MHz contest in its locator categories summen.multges becomes the
// log's locator count (the score multiplies by it).
void cabrilloKopf(TErgebnisZeilen& ziel, TErgebnisSummen& summen, const TContestRec& rec, TdbContest& dbKopf,
                  TdbContest& dbKopfZus, TdbContest& dbQSO);
// The QSO line of the current QSO of dbQSO.
QString cabrilloZeile(const TErgebnisSummen& summen, const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbQSO);
void cabrilloEnde(TErgebnisZeilen& ziel);

// The Cabrillo mode of a stored mode text: CW, PH, FM, RY for RTTY, DG for
// the other digital modes; empty for a mode of no group.
QString cabrilloMode(const QString& mode);
// The frequency column of a QSO: the band's Cabrillo name, or the QSO's
// frequency in kHz on the bands whose table name lies outside the band.
QString cabrilloFrequenz(char bandcode, double freqMHz);

} // namespace melvok
