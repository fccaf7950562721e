#pragma once
// The printout and export jobs of the set-up window: which jobs a contest
// accepts (its output set Drucken), the captions of the print menu, and
// the dispatch of one job to the results service.
//
// The results service (cover sheet, lists, file formats, printer and file
// dialogs) belongs to a higher layer: it installs itself here through
// TDruckContestErgebnisse. Without one installed a job ends at once, as if
// the operator had cancelled the print or file dialog.

#include "contest/definitions/contesttype.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace melvok {

class TdbContest;

// The scoring period of a printout: up to four periods; all zero means no
// limit (the set-up window always passes it so).
struct TZeitraumVonBis {
    std::int32_t zv1 = 0, zv2 = 0, zv3 = 0, zv4 = 0;
    std::int32_t zb1 = 0, zb2 = 0, zb3 = 0, zb4 = 0;
    std::int32_t dv1 = 0, dv2 = 0, dv3 = 0, dv4 = 0;
    std::int32_t db1 = 0, db2 = 0, db3 = 0, db4 = 0;
};

// The results object and its four list drivers as the dispatch uses them.
class TDruckContestErgebnisse {
public:
    virtual ~TDruckContestErgebnisse() = default;
    // The results object: the target of the job (False: print dialog
    // cancelled), the output file (False: cancelled or not created), the
    // output language, the done message, a new printer page, and the end
    // of the printer document and of the file.
    virtual bool InitDrucker(enumDruckContest job) = 0;
    virtual bool InitDatei(enumDruckContest job, TdbContest& dbKopf, char16_t band, const TContestRec& rec) = 0;
    virtual void setEnglisch(bool englisch) = 0;
    virtual void FertigMeldung() = 0;
    virtual void NeueSeite() = 0;
    virtual void Entferne_Drucker() = 0;
    virtual void Entferne_Datei(const TContestRec& rec) = 0;
    // The list drivers. The QSO, band and multiplier lists answer False
    // when they wrote their list (a done message follows in a file job);
    // the cover sheet always writes.
    virtual void DruckeDeckblatt(const TContestRec& rec, const TZeitraumVonBis& zeitraum, TdbContest& dbKopf,
                                 TdbContest& dbKopfZus) = 0;
    virtual bool DruckeQSOListe(const TContestRec& rec, const TZeitraumVonBis& zeitraum, TdbContest& dbKopf,
                                char16_t band, bool alleBaender, bool flag, const QStringList& ukwTexte,
                                TdbContest& dbKopfZus) = 0;
    virtual bool DruckeBandListe(const TContestRec& rec, const TZeitraumVonBis& zeitraum, TdbContest& dbKopf,
                                 TdbContest& dbKopfZus) = 0;
    virtual bool DruckeMultiListe(const TContestRec& rec, TdbContest& dbKopf) = 0;
};

// The caller keeps ownership; nullptr removes it.
void installDruckContestErgebnisse(TDruckContestErgebnisse* ergebnisse);
TDruckContestErgebnisse* druckContestErgebnisse();

// One entry of the set-up window's print menu, in menu order.
struct TDruckMenueEintrag {
    const char* name;     // the menu item's component name
    const char* caption;  // its caption
    enumDruckContest job; // the job it runs
    bool trennerDavor;    // a separator comes before it
};
const std::vector<TDruckMenueEintrag>& druckMenueEintraege();

// Whether the contest's output set offers the job in the print menu.
bool druckJobErlaubt(const TContestRec& rec, enumDruckContest job);
// The caption of the job's menu entry: the "(empfohlen)" entries lose it
// while they are disabled.
QString druckMenueCaption(const TDruckMenueEintrag& e, bool erlaubt);

// Runs one job: target, file, the drivers of the job in their order, the
// done message after every file job, and the end step (which runs even
// after a driver failed). The output is English when the program's
// language is, and for a generic VHF/UHF log (type '0') of category 'A';
// such a log prints under "UKW-Contest: " and its name (and the band's
// frequency name when a band is given). The set-up window's print menu
// and its controller run every job through here.
void druckeContestJob(enumDruckContest job, char16_t ukwband, char16_t contesttyp, TdbContest& dbKopf,
                      TdbContest& dbKopfZus, const TContestRec& rec);

} // namespace melvok
