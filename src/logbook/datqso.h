#pragma once
// ToDatQSO: the table definition object of the logbook tables of every
// project (the kinds of enumQSO). It opens and closes the tables of a set
// of kinds for a project and finds the driver of a kind. Each per-project
// kind has 100 slots; a project holds one slot per kind from its first open
// on (its number stored in the project object's logitemindex and sisters),
// and a slot becomes free only when a complete close frees its holder. The
// program-wide kinds have one holder each. Table objects open their own
// SQLite driver; a slot's holder serves the legacy conversion.

#include "logbook/logbuchrec.h"
#include "storage/table/datbase.h"

#include <QString>
#include <array>
#include <functional>

namespace melvok {

class TdbProject;

// One slot of a per-project kind.
struct LogDriverItem {
    std::int32_t ProjectNr = -1; // -1 free, -2 a label project, else the project number
    QString ProjectName;         // a label project's group (10) and name (20)
    TdbTreiber* Treiber = nullptr;
};

class ToDatQSO : public ToDatBase {
public:
    static constexpr int kSlots = 100;

    ToDatQSO();
    ~ToDatQSO() override;
    ToDatQSO(const ToDatQSO&) = delete;
    ToDatQSO& operator=(const ToDatQSO&) = delete;

    bool inKorrektur = false;
    // Slots 1..100 in elements 1..100 (element 0 unused).
    std::array<LogDriverItem, kSlots + 1> arrTreiberLogbuchQy, arrTreiberQSOQy, arrTreiberQSO2Qy,
        arrTreiberLogbuchQy_2;
    TdbTreiber* dbTreiberLogbuchQydxaw = nullptr;
    TdbTreiber* dbTreiberLogbuchQyUndo = nullptr;
    TdbTreiber* dbTreiberLogbuchA2000Xv = nullptr;
    TdbTreiber* dbTreiberQSOA2000Xv = nullptr;
    TdbTreiber* dbTreiberQSLviaXv2 = nullptr;
    TdbTreiber* dbTreiberLogNotiz = nullptr;

    // The correction pass of a current-layout logbook. The logbook table
    // object installs it; without one Korrektur runs nothing.
    std::function<void(TdbProject* project, enumTreiberTyp TreiberTyp)> KorrekturPass;

    // Opens every kind in was, in the fixed order; stops at the first that
    // fails (False). True for an empty set. DName and TestTreiber are not used.
    bool Open(TdbProject* dbProjectFest, enumsetQSO was, TdbTreiber*& TreiberLocal, const QString& DName,
              enumTreiberTyp TreiberTyp, bool TestTreiber);
    bool Open(TdbProject* dbProjectFest, enumLbWas eLbWas, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp,
              bool TestTreiber);
    void Close(TdbProject* dbProjectFest, enumsetQSO was, bool closekomplett, TdbTreiber*& TreiberLocal,
               enumTreiberTyp TreiberTyp, bool TestTreiber);
    void Close(TdbProject* dbProjectFest, enumLbWas eLbWas, bool closekomplett, TdbTreiber*& TreiberLocal,
               enumTreiberTyp TreiberTyp, bool TestTreiber);
    TdbTreiber* getDat(TdbProject* dbProjectFest, enumQSO was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal,
                       bool MitMeldung);
    TdbTreiber* getDat(TdbProject* dbProjectFest, enumLbWas eLbWas, enumTreiberTyp TreiberTyp,
                       TdbTreiber* TreiberLocal, bool MitMeldung);
    TdbTreiber* getDB(TdbProject* dbProjectFest, enumQSO was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal,
                      bool TestTreiber, bool MitMeldung);
    PLogbuchQy getRecLogbuchQy(TdbProject* dbProjectFest, enumLbWas eLbWas, enumTreiberTyp TreiberTyp,
                               TdbTreiber* TreiberLocal);
    void Korrektur(enumDBKorrektur eK, enumsetQSO was, TdbProject* dbProjectFest, enumTreiberTyp TreiberTyp,
                   TdbTreiber*& TreiberLocal);

    // The slot (1..100) a project holds for a per-project kind, -1 none.
    int FindeSlot(TdbProject* dbProjectFest, enumQSO was);
    // The first free slot of the kind, -1 none.
    int FreierSlot(enumQSO was) const;

    // The kind of a project's table for a view: the logbook program
    // "ORVALIS" (exactly, case-sensitive) selects the legacy kinds.
    static enumQSO getEnumQSO(TdbProject* dbProjectFest, enumLbWas eLbWas);
    // The fixed name part of a kind (no project number); empty for
    // eQSOLXv3_2, eQSOImportA98 and eQSOLB6.
    static QString GetDatName(enumQSO was);

    // The record-file engine's set-up of a freshly opened table (the file
    // datei): the auto-numbered key 1 and the first record (autore 0 when
    // empty). A table that cannot be read is said once and locked against
    // writes, its auto key left as it was. Public so that tests can hand it
    // a back end that fails.
    void isamNachOeffnen(TdbTreiber* Tr, enumQSO was, std::uint8_t typ, const QString& datei);

    // The project whose current-layout logbook was corrected last.
    static const QString& letzteKorrektur();
    static void setLetzteKorrektur(const QString& name);

private:
    std::array<LogDriverItem, kSlots + 1>* slotArray(enumQSO was);
    TdbTreiber** holder(enumQSO was);
    std::int32_t* slotIndex(TdbProject* p, enumQSO was);
    // Takes the project's slot of a per-project kind (found or free),
    // stores it in the project; -1 when there is none.
    int belegeSlot(TdbProject* p, enumQSO was, const char* vonwo);
    bool oeffneArt(TdbProject* p, enumQSO was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    void schliesseArt(TdbProject* p, enumQSO was, bool closekomplett, TdbTreiber*& TreiberLocal,
                      enumTreiberTyp TreiberTyp);
};

extern ToDatQSO* oDatQSO;

} // namespace melvok
