#pragma once
// The DXCC choice of a choice group without a window: the candidate table
// of a group resolved for a date, the count of candidates that would make
// asking worthwhile, the group walk to one candidate, the settle by the
// QSO's own DXCC, the unsettled place of a group while the choice switch is
// off, and the own-prefix row a chosen call keeps. The dialog (in the
// controls) builds on these; they run in tests without windows.

#include "refdata/dbprefix.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace melvok {

// One candidate row of the choice; a row with an empty dxcc is empty.
struct PrefArrayEl {
    int Nr = 0;      // place in the group, 1..30
    QString dxcc;    // DXCC key valid at the date (at most 50 characters)
    QString Country; // entity name
    QString waz;     // CQ zone
    QString itu;     // ITU zone
    QString Bemerk;  // remark, "  (deleted)" appended when not valid at the date
};
inline constexpr int kPrefArrayMax = 30;
// Element i - 1 holds row Nr i.
using PrefArray = std::array<PrefArrayEl, kPrefArrayMax>;

// The group of prefix pref from its row "1" on, at most 30 rows, each
// resolved for datum; a row not valid then gets "  (deleted)".
void FuellePrefArray(PrefArray& PA, const QString& pref, std::int32_t datum,
                     enumTreiberTyp treiber = eTreiberSQLite);

// k := filled rows; the answer is the number of valid candidates that
// differ in DXCC, name or zones from the first valid one (that one counted
// once); erster gets its place in PA (from 1), 0 when none.
int ZaehleKandidaten(const PrefArray& PA, int& k, int& erster);

// Walks walker over the group of pref (from row "1", prefix equal, at most
// 30 rows) to its t-th row and leaves that row in walker resolved for
// datum. False when the walk no longer reaches row t.
bool NimmGruppenZeile(TdbPrefix& walker, const QString& pref, int t, std::int32_t datum);

// The QSO's DXCC is one of the group's candidates, directly or as the
// entity a candidate is valid for at aDatum: dbPrefix is left on it.
bool AuswahlDXCCDirekt(TdbPrefix& dbPrefix, const QString& pref, const QString& aDXCC, std::int32_t aDatum);

// With the choice switch off: the group's row "-", else "1", else the first
// row at or after the prefix.
void AuswahlDXCCOhneMenue(TdbPrefix& dbPrefix, const QString& pref);

// What settles the choice before anyone is asked: the QSO's DXCC (true), or
// with the choice switch off the group's unsettled place (false). Empty
// when the choice is left to a menu.
std::optional<bool> AuswahlDXCCOhneFrage(TdbPrefix& dbPrefix, const QString& pref, const QString& aDXCC,
                                         std::int32_t aDatum);

// Keeps the chosen row as an own prefix of the call, when the trimmed call
// has more than 3 characters and the own table has no row for it yet.
// True when a row was added.
bool SpeichereEigenPrefix(const TdbPrefix& gewaehlt, const QString& aCall);

} // namespace melvok
