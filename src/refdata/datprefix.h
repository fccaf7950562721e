#pragma once
// ToDatPrefix: the table definitions of the prefix family (names, database
// groups, keys, SQLite columns and their mapping, legacy key strings), the
// opening and closing of its tables by set, and the data corrections that
// run on the legacy back end. One global instance, oDatPrefix.

#include "refdata/prefixrec.h"
#include "storage/table/datbase.h"

#include <QStringList>

namespace melvok {

class ToDatPrefix : public ToDatBase {
public:
    ToDatPrefix();
    ~ToDatPrefix() override;

    bool inKorrektur = false;
    // Shared handles of the legacy back end, one per kind (the last two stay empty).
    TdbTreiber* dbTreiberPrefix = nullptr;
    TdbTreiber* dbTreiberPrefixAll = nullptr;
    TdbTreiber* dbTreiberPrefixEig = nullptr;
    TdbTreiber* dbTreiberPrefixSpecial = nullptr;
    TdbTreiber* dbTreiberPrefixCty = nullptr;
    TdbTreiber* dbTreiberPrefixPos = nullptr;
    TdbTreiber* dbTreiberADIF = nullptr;

    // Opens the tables of the set in the order main, merged, own, special,
    // country file; False at the first that fails.
    bool Open(enumsetPrefix was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    void Close(enumsetPrefix was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    TdbTreiber* GetDB(enumPrefix was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal);
    static QString GetDatName(enumPrefix was);
    // The database a kind's table lives in.
    static enumTreiberTabelleGruppe Gruppe(enumPrefix was);
    void Korrektur(enumDBKorrektur eK, enumsetPrefix was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal);

    // The table definition of one kind, part by part (also for tests and tools).
    static ToKeys keys(enumPrefix was);
    static const QStringList& spalten(enumPrefix was);
    static void felderZuordnen(enumPrefix was, char* rec, TSqliteFelder& f, bool InBuffer);
    // The legacy key string of key KeyNr (from 1) for a record of the kind.
    static QByteArray keyString(enumPrefix was, const char* rec, int KeyNr);

private:
    TdbTreiber*& geteilt(enumPrefix was);
    bool oeffneEine(enumPrefix was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
};

extern ToDatPrefix* oDatPrefix;

// The u class of a selection character: 2 for '*', 1 for 'J' and above, else 0.
std::uint8_t prefixUKlasse(char sel);

} // namespace melvok
