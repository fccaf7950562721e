#pragma once
// ToDatCall: the table definitions of the call database (names, record
// sizes, keys, SQLite columns, record/column converters and ISAM key
// builders), opening and closing the call tables by a set of kinds, and
// the clean-up dispatcher that runs when they close completely.

#include "refdata/callrec.h"
#include "storage/table/datbase.h"

#include <QStringList>
#include <array>

namespace melvok {

class ToDatCall : public ToDatBase {
public:
    ToDatCall();
    ~ToDatCall() override;
    ToDatCall(const ToDatCall&) = delete;
    ToDatCall& operator=(const ToDatCall&) = delete;

    // Set while a close-time clean-up runs, so that the cursors it opens
    // and closes do not start it again.
    bool inKorrektur = false;

    // Call signs whose background-data name "BLACKLIST" the clean-up
    // empties. Empty unless the program configures it.
    QStringList KorrekturBlacklistCalls;

    // The shared ISAM driver handles, one per table.
    TdbTreiber* dbTreiberCall = nullptr;
    TdbTreiber* dbTreiberCall2 = nullptr;
    TdbTreiber* dbTreiberCallBuch = nullptr;
    TdbTreiber* dbTreiberCallBuch2 = nullptr;
    TdbTreiber* dbTreiberCallNotiz = nullptr;
    TdbTreiber* dbTreiberCallBuchXv2 = nullptr;
    TdbTreiber* dbTreiberCallXv2 = nullptr;
    TdbTreiber* dbTreiberContCallLoc = nullptr;

    // Opens the tables of the kinds in was, in a fixed order; the first
    // failure ends it. True when every requested table opened (or was open).
    bool Open(enumsetCall was, TdbTreiber*& TreiberLocal, void* dbProjectA99A2000, enumTreiberTyp TreiberTyp);
    // Closes them; with closekomplett the clean-up of background data and
    // callbook runs first. False when a clean-up write failed (the tables
    // are closed all the same).
    bool Close(enumsetCall was, bool closekomplett, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);
    // The table name of a kind; empty for eCallHGUpd.
    static QString GetDatName(enumCall was);
    // On SQLite the given local handle, otherwise the kind's shared handle;
    // nullptr when that handle serves no table of the back end.
    TdbTreiber* GetDB(enumCall was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal) const;
    // The close-time clean-up dispatcher. False when a clean-up write failed.
    bool Korrektur(enumDBKorrektur eK, enumsetCall was, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);

    // Record size and the size of its fixed part (smaller for the two
    // records with a tagged block); 0 for a kind without a table.
    static int GetRecSize(enumCall was);
    static int GetFixSize(enumCall was);

private:
    TdbTreiber*& geteilterTreiber(enumCall was);
    std::uint8_t oeffneTabelle(enumCall was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);

    ToKeys m_keysHG, m_keysCB, m_keysNotiz, m_keysContLoc, m_keysCBXv2, m_keysHGXv2;
    QStringList m_spaltenHG, m_spaltenCB, m_spaltenNotiz, m_spaltenContLoc, m_spaltenCBXv2, m_spaltenHGXv2;
};

extern ToDatCall* oDatCall;

// --- Record/column converters -------------------------------------------------
void CallDatFelderZuordnen(char* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver& SQLTreiber);
void CallbuchFelderZuordnen(char* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver& SQLTreiber);
void CallNotizFelderZuordnen(char* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver& SQLTreiber);
void ContCallLocFelderZuordnen(char* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver& SQLTreiber);
void CallBuchA2000FelderZuordnen(char* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver& SQLTreiber);
void CallXv2DatFelderZuordnen(char* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver& SQLTreiber);

// --- ISAM key builders: the key text of key KeyNr, padded or cut to its length
QByteArray CallDatKey(const char* rec, std::uint16_t KeyNr);
QByteArray CallbuchKey(const char* rec, std::uint16_t KeyNr);
QByteArray CallNotizKey(const char* rec, std::uint16_t KeyNr);
QByteArray ContCallLocKey(const char* rec, std::uint16_t KeyNr);
QByteArray CallBuchA2000Key(const char* rec, std::uint16_t KeyNr);
QByteArray CallXv2DatKey(const char* rec, std::uint16_t KeyNr);

} // namespace melvok
