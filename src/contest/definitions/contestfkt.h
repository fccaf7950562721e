#pragma once
// TContestFkt: the contest definitions service. It fills the definition
// record TContestRec of a contest type code for the category chosen in a log
// header, splits and joins the exchange texts of a QSO record, and offers the
// small services around a contest (list caption and logo, rules, note file,
// deleting a log, the supplement row, hint windows).
//
// One global instance, oContestFkt, from the start-up list. It holds no
// state; everything works on its arguments and the global services.

#include "contest/tables/contestrec.h"
#include "contest/definitions/contesttype.h"

#include <QString>

namespace melvok {

class TdbContestBase;
class TdbContest;

class TContestFkt {
public:
    TContestFkt() = default;
    virtual ~TContestFkt() = default;
    TContestFkt(const TContestFkt&) = delete;
    TContestFkt& operator=(const TContestFkt&) = delete;

    // --- Contest definitions ------------------------------------------------

    // Fills contestrec for the code contesttyp and the category of the
    // current record of the header table, then puts the header back: always
    // into the table object's edit record, and with mitchange also into the
    // table when the header exists (number above 0). wie 0 prepares a new log.
    void InitContestRec(TContestRec& contestrec, TdbContestBase& dbContestKopf, char16_t contesttyp,
                        bool mitchange, std::uint8_t wie);
    // The same on a header record: fills contestrec and changes kopf as the
    // block does (the header's working copy); no table is involved.
    void InitContestRecKopf(TContestRec& contestrec, TContestKopf& kopf, char16_t contesttyp,
                            std::uint8_t wie);
    // This edition's contest type code 'U' with its title caption and
    // copyright line.
    void InitTypCaptionTitelImg(char16_t& contesttyp, QString& caption, QString& lcopyrightcaption);

    // --- Exchange text packing ----------------------------------------------

    // A sent exchange holds at most 20 characters, a received one at most 24;
    // characters beyond are dropped.
    void SetRSTs(const QString& s, TContLog& aQSO) const;
    void SetRSTr(const QString& s, TContLog& aQSO) const;
    QString GetRSTs(const TContLog& aQSO) const;
    QString GetRSTr(const TContLog& aQSO) const;

    // --- Contest services ---------------------------------------------------

    // The main list's caption and logo picture of a contest (imgxv7 stays
    // empty: the newer window look is off). All empty for an unknown code
    // and for the generic VHF/UHF code '0'.
    void GetListeCaptionLinksImg(char16_t contesttyp, QString& caption, QString& img, QString& imgxv7,
                                 bool mitbild);
    // Shows the contest's rules (web page, or the local rules file in the
    // notes editor); with nurdatei returns where they are instead.
    QString ZeigeContestRegeln(char16_t contesttyp, std::uint8_t teilnahmeart, bool nurdatei);
    // The note file of a log: a new first line with the UTC date and time and
    // the current QSO's call, then the notes editor at the header's stored
    // window rectangle, which is stored back into the header afterwards.
    void ZeigeContestNotiz(const QString& Dateiname, TdbContestBase& dbContestKopf,
                           TdbContestBase& dbContestQSO);
    // Deletes a whole contest log (QSOs, supplement, header) after two
    // questions. False when the operator declined or nothing was found.
    bool LoescheContest(TdbContest& dbContestKopf, TdbContest& dbContestKopfZus, qint64 Ref);
    // Makes sure the header (at Ref when above 0, else the current one) has
    // its supplement row. False when there is no header, or the missing row
    // could not be added (the table layer has shown why): the log then has
    // no supplement row, and its callers read the defaults.
    [[nodiscard]] bool TestKopfZus(qint64 Ref, TdbContest& dbContestKopf, TdbContest& dbContestKopfZus);
    // The own station of the log counts as a German station.
    bool DLTeilnehmer(TdbContestBase& dbContestKopf) const;
    // The label of the DOK field for a call: "DOK", "Kanton", "ADL" or "Gebiet".
    QString getDOKBezeichnung(const QString& call) const;

    void HinweisLfdNrAuto();
    void HinweisWebAbfrage();
    void HinweisDirektAbfrage();
    void InfoFensterProgramme();
    void AufrufInternet();
};

// The header owner's rule, shared with DLTeilnehmer: a German own station.
bool ContestDLTeilnehmer(const TContestKopf& kopf);

// The own locator of a log, as its QSOs send it and its files write it: the
// locator its header keeps (MLOC), in capitals; a header that keeps none
// (one stored by an older version) the station's locator of the settings.
// Each log keeps its own, so a log made at home and one made portable, or a
// 2 m and a 70 cm log made from different places, stay apart.
QString ContestEigenerLocator(const TContestKopf& kopf);
// The same for the files of a log whose definition (rec, filled from its
// header) is known: a header that keeps none stands for the station's only
// where the log's category sends a locator, or where it has no category
// yet; a log made without one in a category that sends none (an HF log, a
// listener's) names none, whatever locator the station has since.
QString ContestEigenerLocator(const TContestKopf& kopf, const TContestRec& rec);

// Whether a log of this definition sends its own locator with each QSO: its
// second or third exchange is the locator, and it is no listener's log
// (a listener sends nothing).
bool ContestSendetLocator(const TContestRec& rec);

// The message when a log (name) could not be deleted, for every place that
// deletes one.
QString LogNichtGeloeschtText(const QString& name);

extern TContestFkt* oContestFkt;

} // namespace melvok
