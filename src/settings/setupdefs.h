#pragma once
// The suite's single-record settings tables: their definitions
// (ToDatSetup, one global object oDatSetup) and the table object through
// which one settings record is read and written (TdbSetupBase, used as
// TdbSetup).
//
// Each table has the columns "autore" (the key, the record number) and
// "Rec" (the whole record image). They live in "usereinstellungen.db" in
// the settings folder; the program creates that file readable by its
// owner only, since the records hold service passwords.

#include "settings/setuprecords.h"
#include "settings/setups.h"
#include "storage/table/datbase.h"
#include "storage/table/dbbase.h"

#include <QString>

namespace melvok {

class ToDatSetup : public ToDatBase {
public:
    ToDatSetup();
    ~ToDatSetup() override;

    // Shared drivers of the ISAM back end; SQLite objects bring their own.
    TdbTreiber* dbTreiberSetupXv = nullptr;
    TdbTreiber* dbTreiberSetupXvZus = nullptr;
    TdbTreiber* dbTreiberSetupQE = nullptr;
    TdbTreiber* dbTreiberSetupQY = nullptr;

    // Opens the tables of was in the order Xv, Qe, Qy, XvZus; stops at the
    // first that fails (False). An empty set gives True.
    bool Open__(enumsetSetup was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    void Close__(enumsetSetup was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    TdbTreiber* GetDB(enumSetup was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal, bool TestTreiber);
    static QString GetDatName(enumSetup was);
    static int RecSize(enumSetup was);
    // Opens the tables of was on SQLite with the database starter's dummy
    // driver and closes them again.
    bool TestOpen(enumsetSetup was);

    // The folder of the settings database: the settings folder, created
    // when missing. The database file is created with mode 0600; angelegt,
    // when given, gets its path when this call made it.
    static bool bereiteDateiVor(const QString& ordner, QString* angelegt = nullptr);

protected:
    // Seam for tests: the opening of one table (the table layer's result).
    virtual std::uint8_t oeffneTabelle(enumSetup was, TdbTreiber*& Tr, TdbTreiber*& TreiberLocal,
                                       enumTreiberTyp TreiberTyp);

private:
    TdbTreiber*& geteilterTreiber(enumSetup was);
};

extern ToDatSetup* oDatSetup;

class TdbSetupBase : public TdbBase {
public:
    TdbSetupBase(enumSetup Typ, enumTreiberTyp TreiberTyp);
    ~TdbSetupBase() override;

    enumSetup Typ;
    TSetupXv iRecSetupXv{}, neuRecSetupXv{};
    TSetupXvZus iRecSetupXVZus{}, neuRecSetupXVZus{};
    TSetupQe iRecSetupQE{}, neuRecSetupQE{};
    TSetupQy iRecSetupQY{}, neuRecSetupQY{};
    bool mitopendb = false;
    // Set by reload_ when the stored record image was shorter than the
    // record: the copies then hold the stored bytes followed by zeros.
    bool recordBeschaedigt = false;

    TdbTreiber* getDB() override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    QString getHauptKeyStr() override;
    std::uint8_t getHauptKeyNr() override { return 1; }

    [[nodiscard]] bool Change(enumDBChangeTyp Fast);
    [[nodiscard]] bool Add();
    void Clear();
    enumSetup GetTyp() const { return Typ; }

    TSetupXv getRecXV() const { return neuRecSetupXv; }
    TSetupXvZus getRecXVZus() const { return neuRecSetupXVZus; }
    TSetupQe getRecQE() const { return neuRecSetupQE; }
    TSetupQy getRecQY() const { return neuRecSetupQY; }
    void setRec(const TSetupXv& r);
    void setRec(const TSetupXvZus& r);
    void setRec(const TSetupQe& r);
    void setRec(const TSetupQy& r);

private:
    unsigned char* iRec();
    unsigned char* neuRec();
};

class TdbSetup : public TdbSetupBase {
public:
    using TdbSetupBase::TdbSetupBase;
};

} // namespace melvok
