#pragma once
// TdbCall: the call-table cursor every part of the program creates. It
// finds a call in the background data, the callbook or the notes, writes
// records with its own flush mode, learns what a saved QSO tells about a
// station, and holds the clean-up that runs when the call tables close
// completely.

#include "refdata/dbcallbase.h"

namespace melvok {

// Look-ups never answer from a process-wide cache: nothing turns it on.
inline constexpr bool CallCacheAn = false;

// What a saved QSO teaches the callbook about the worked station. Empty
// texts leave the stored values alone.
struct TCallLernen {
    QString DOK;
    bool DOKalsLDK = false; // the district goes into the LDK field instead
    QString DIG;
    QString AGCW;
    QString MF;
    QString Name;
    QString QTH;
};

class TdbCall : public TdbCallBase {
public:
    // Version is not used.
    TdbCall(enumCall aTyp, enumTreiberTyp TreiberTyp, enumDBFlushMode aflush, const QString& Version = QString());

    enumDBFlushMode flush;

    // Positions on the record whose call equals s (without regard to case
    // on SQLite) and loads both copies. An empty s clears the work record
    // and answers False without a query. CacheErlaubt has no effect.
    bool FindeCall(const QString& s, bool CacheErlaubt = false);
    // The first record at or after s in the call key.
    bool SearchCall(const QString& s, enumDBSearch gleich);
    // Background data only: a search in the birthday key (DDMM).
    bool SearchGebDatum(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool FindeAutore(int i) { (void)i; return false; }

    // The writes of the cursor, refused (False) for a cursor without a
    // table and for an edit copy without a call.
    [[nodiscard]] bool Add(enumDBAddTyp Fast) override;
    [[nodiscard]] bool Change(enumDBChangeTyp Fast) override;

    // Copies a background-data record from another call cursor (both of
    // kind eCallHG or eCallHGUpd) and adds or changes it.
    bool copyFrom(TdbBase* d, enumDBcopyWie wie, bool schnell);

    // Learns what a saved QSO told about the station with the base call
    // basisCall: the record is added when missing, then the non-empty
    // values are set and written. False when the call is empty, a write
    // failed or a value did not fit into the record (the values that fit
    // are stored all the same).
    bool LerneCall(const QString& basisCall, const TCallLernen& werte);

    // The close-time clean-up of the cursor's kind (background data and
    // callbook). False when a write of the clean-up failed.
    bool Korrektur();

private:
    // Whether the edit copy carries a call (the writes need one).
    bool hatEditCall() const;
    bool bereinigePass(const QString& spalte, const QString& wert, enumCallFeld feld, enumCallFeld anderesFeld,
                       const QString& anderWert);
};

} // namespace melvok
