#pragma once
// The cover sheet of a contest log: the address, title, numbers and category
// lines, contest-specific header lines, the band table, the final score, the
// extra lines and the declaration. The same routines print it on paper and
// write it into the E-Log summary file; the results object calls them in the
// driver's order and keeps the totals between them.

#include "contest/definitions/contesttype.h"
#include "contest/tables/contestrec.h"
#include "results/ergebnisziel.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace melvok {

class TdbContest;

// Best QSO (the first whose points exceed all earlier ones), the distinct
// four-character locators and DXCC texts of the log (an empty text counts as
// one value), and the best QSO as call;locator;points.
struct TDeckblattODX {
    std::int32_t bestPunkte = 0;
    std::int32_t locAnz = 0;
    std::int32_t dxccAnz = 0;
    QString odxText;
};
// beiJedem, when given, is called at every QSO of the walk (its record read).
TDeckblattODX deckblattODXLocDXCC(TdbContest& dbQSO, const std::function<void()>& beiJedem = {});
// Contest 'o': every non-empty multiplier text in the order of key 19,
// each followed by a blank; empty for other contests.
QString deckblattZDOK(TdbContest& dbKopf, TdbContest& dbQSO);
// Contest 'i': QSOs, points and QSOs with a multiplier text per band code.
void deckblattNaval(TArrLongint255& qsos, TArrLongint255& multis, TArrLongint255& punkte, TdbContest& dbKopf,
                    TdbContest& dbQSO);

void deckblattAdresse(TErgebnisZeilen& ziel, bool englisch);
void deckblattTitel(TErgebnisZeilen& ziel, const TContestRec& rec);
void deckblattNummern(TErgebnisZeilen& ziel, bool englisch, const TContestRec& rec, TdbContest& dbKopf);
// kategorie (when not nullptr) replaces the category of the header.
void deckblattTeilnahmeart(TErgebnisZeilen& ziel, bool englisch, const QString* kategorie, const TContestRec& rec,
                           TdbContest& dbKopf);
void deckblattKopfWeitere(TErgebnisZeilen& ziel, const TContestRec& rec, TdbContest& dbKopf);
void deckblattTitelzeile(TErgebnisZeilen& ziel, bool englisch, const TContestRec& rec);
void deckblattBandzeile(TErgebnisZeilen& ziel, int pos, const TContestRec& rec, const TArrLongint255& qsos,
                        const TArrLongint255& punkte, const TArrLongint255& multis, TdbContest& dbKopf,
                        TdbContest& dbKopfZus);
void deckblattLinie(TErgebnisZeilen& ziel, const TContestRec& rec);
void deckblattSummenzeile(TErgebnisZeilen& ziel, const TErgebnisSummen& summen, const TContestRec& rec);
// The final score; summen.multges may become 1 (points without a
// multiplier) or the locator count (IARU 50/70 MHz locator categories).
void deckblattEndergebnis(TErgebnisZeilen& ziel, TErgebnisSummen& summen, const TContestRec& rec,
                          TdbContest& dbKopf, TdbContest& dbKopfZus, TdbContest& dbQSO);
// The score text alone (label and numbers), as the final-score line shows it.
QString deckblattEndergebnisText(TErgebnisSummen& summen, const TContestRec& rec, const TContestKopf& kopf,
                                 const TContestKopfZus& zus, TdbContest* dbQSO);
void deckblattZusatz(TErgebnisZeilen& ziel, const TContestRec& rec, std::int32_t anzDXCC, std::int32_t anzLoc,
                     const QString& odxText, const QString& zdok, TdbContest& dbKopf);
void deckblattErklaerung(TErgebnisZeilen& ziel, bool englisch, const TContestRec& rec, TdbContest& dbKopf);

// The station text file of contests 'b', 'j' and 'E' for log nummer in the
// working folder (empty name for other contests).
QString deckblattStationsdatei(char typ, std::int32_t nummer);

} // namespace melvok
