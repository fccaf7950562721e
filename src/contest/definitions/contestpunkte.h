#pragma once
// The points of one QSO: the dispatch that screens out duplicates and short
// calls and hands the QSO to the points rule of the log's contest type code,
// the table of the rules by code, and the five tests the rules share.
//
// The log window holds one TContestPunkteFkt: it tells it the log's contest
// type code, its spare QSO table and its rules engine, and hands
// BerechnePunkte on as a TBerechnePunkteFunc to the rules engine and the
// QSO-change dialog.

#include "contest/contestservices.h"
#include "contest/definitions/contesttype.h"

#include <QString>

#include <functional>
#include <span>

namespace melvok {

class TdbContest;
class TdbPrefix;

// The four forms of a points rule (arguments after the record copy).
using TPunkteRegelEinfach = int (*)(const TContestRec&, TdbContest& dbContestKopf, TdbContest& dbContestQSO);
using TPunkteRegelMitRegelwerk = int (*)(const TContestRec&, TContLogAlleDienste& regelwerk, TdbContest& dbContestKopf,
                                         TdbContest& dbContestQSO);
using TPunkteRegelMitTemp = int (*)(const TContestRec&, TdbContest& dbContestKopf, TdbContest& dbContestQSO,
                                    TdbContest* dbContestTemp);
using TPunkteRegelMitPrefix = int (*)(const TContestRec&, TdbContest& dbContestKopf, TdbContest& dbContestQSO,
                                      TdbPrefix* dPrefix, TdbPrefix* dbPrefixEig, TdbPrefix* dbPrefixSpezial,
                                      TdbPrefix* dbPrefixCty);

enum class enumPunkteForm : std::uint8_t { Einfach, MitRegelwerk, MitTemp, MitPrefix };

// One row of the rules table. The rule pointer of the row's form is set once
// the contest's rule is written; until then the code scores 0.
struct TPunkteRegelZeile {
    char16_t code;
    enumPunkteForm form;
    TPunkteRegelEinfach einfach;
    TPunkteRegelMitRegelwerk mitRegelwerk;
    TPunkteRegelMitTemp mitTemp;
    TPunkteRegelMitPrefix mitPrefix;

    bool hatRegel() const { return einfach || mitRegelwerk || mitTemp || mitPrefix; }
};

// The rules of the 81 contests, in the order of their codes ('0' has none).
std::span<const TPunkteRegelZeile> punkteRegeln();
const TPunkteRegelZeile* punkteRegelZeile(char16_t code);

class TContestPunkteFkt {
public:
    // The contest type code of the log the module object holds open. Without
    // one, the code is the typ of the header table's current record.
    std::function<char16_t()> GetTyp;
    // The log window's spare QSO table of the same log (may stay nullptr).
    TdbContest* dbContestTempIntern = nullptr;
    // The log window's rules engine. Without it a rule that needs it cannot
    // score: the QSO keeps its stored points (a recount then changes
    // nothing), the trace says so and OhneRegelwerk counts it.
    TContLogAlleDienste* regelwerk = nullptr;
    // QSOs that could not be scored for want of the rules engine.
    int OhneRegelwerk = 0;
    // The prefix table its owner keeps open for the log (may stay nullptr):
    // a rule of the prefix form takes it where the caller hands none, so a
    // save or a change opens no table for its QSO (the table opens its own
    // and special tables once, inside it).
    TdbPrefix* prefixTabelle = nullptr;

    // The points of the current QSO of dbContestQSO; 0 for a duplicate, a
    // call shorter than 3 characters and a code without a rule.
    int BerechnePunkte(const TContestRec& contestrec, TdbContest& dbContestKopf, TdbContest& dbContestQSO,
                       TdbPrefix* dPrefix = nullptr, TdbPrefix* dbPrefixEig = nullptr,
                       TdbPrefix* dbPrefixSpezial = nullptr, TdbPrefix* dbPrefixCty = nullptr);
    // BerechnePunkte bound to this object.
    TBerechnePunkteFunc alsFunktion();
};

// --- The shared tests of the points rules --------------------------------------

// A German club or special call as the rules score it: the special-event call
// below, D + one of A C F K L N O + "0" ..., D + Q or R ..., or a four-character
// D + A..R call. Exact comparison; the length counts a "/" suffix too.
bool PunkteDLCall(const QString& call);
// The one special-event call PunkteDLCall accepts (configuration).
QString PunkteSonderCall();
void setPunkteSonderCall(const QString& call);

// Whether the first QSO of the log with the current QSO's DOK (the one with
// the lowest QSO number) is another QSO. The spare table is accepted and not
// used.
bool DOKSchonMitAndererNummer(TdbContest& dbContestQSO, TdbContest* dbContestTemp);
// Whether the QSO's DOK is one of the non-empty entries of DOKPunkteArray.
bool DOKInPunkteListe(const TContestRec& contestrec, TdbContest& dbContestQSO);
// Whether the QSO's DOK is a listed district letter followed by two digits.
bool DOKInPunkteDistrikt(const TContestRec& contestrec, TdbContest& dbContestQSO);
// The category (Teilnahmeart) of the log header the QSO belongs to.
int KopfTeilnahmeart(TdbContest& dbContestKopf);
// Whether the QSO's DOK is the log's own (non-empty) DOK.
bool IstEigenerDOK(TdbContest& dbContestKopf, TdbContest& dbContestQSO);

// The same tests on plain values, for callers that hold the texts.
bool DOKInPunkteListeText(const TContestRec& contestrec, const QString& dok);
bool DOKInPunkteDistriktText(const TContestRec& contestrec, const QString& dok);

} // namespace melvok
