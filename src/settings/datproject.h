#pragma once
// ToDatProject: the definitions of the eleven project tables (projects,
// evaluations, label layouts and notes): names, legacy files, groups, keys,
// SQLite columns, record sizes, key builders and column mapping. Opens and
// closes the tables of a set of record kinds and runs the upgrade passes of
// the label tables when they open.

#include "settings/projectrec.h"
#include "storage/table/datbase.h"

#include <QString>

namespace melvok {

class ToDatProject : public ToDatBase {
public:
    ToDatProject() = default;
    ~ToDatProject() override;
    ToDatProject(const ToDatProject&) = delete;
    ToDatProject& operator=(const ToDatProject&) = delete;

    bool inKorrektur = false;
    TdbTreiber* dbTreiberProject = nullptr;
    TdbTreiber* dbTreiberProjectXv2 = nullptr;
    TdbTreiber* dbTreiberAuswertung = nullptr;
    TdbTreiber* dbTreiberAuswertungNotiz = nullptr;
    TdbTreiber* dbTreiberLabel = nullptr;
    TdbTreiber* dbTreiberLabelTemp = nullptr;
    TdbTreiber* dbTreiberLabelBsp = nullptr;
    TdbTreiber* dbTreiberLabelVorlage = nullptr;
    TdbTreiber* dbTreiberLabelVorlage2 = nullptr;
    TdbTreiber* dbTreiberLabelNotiz = nullptr;
    TdbTreiber* dbTreiberVorlageNotiz = nullptr;

    // Opens the tables of the kinds in was, in the fixed order; stops at the
    // first that fails (False). Nr numbers the temporary label table.
    bool Open(enumsetProject was, TdbTreiber*& TreiberLocal, int Nr, enumTreiberTyp TreiberTyp);
    void Close(enumsetProject was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    TdbTreiber* GetDB(int was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal, bool TestTreiber = false);
    static QString GetDatName(int was);
    void Korrektur(enumDBKorrektur eK, enumsetProject was, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);

    // The ISAM key text of key KeyNr of a record of kind typ (empty for an
    // unknown key). Exposed for the legacy conversion and for tests.
    static QByteArray BuildKey(int typ, const char* rec, int KeyNr);

    // For tests: whether the first upgrade pass of the label table has run.
    static bool labelPass1Erledigt();
    static void resetLabelPass1FuerTest();

private:
    // The shared driver field of a kind (kinds 0 and 11 share one).
    TdbTreiber*& geteilterTreiber(int was);
    bool oeffneTabelle(int was, TdbTreiber*& TreiberLocal, int Nr, enumTreiberTyp TreiberTyp, bool temp);
};

extern ToDatProject* oDatProject;

} // namespace melvok
