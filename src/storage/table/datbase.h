#pragma once
// Table definitions: the key list of a table kind (ToKeys) and the base of
// every family's definition object (ToDatBase), whose initTreiber opens a
// table on its back end and hands back the driver handle.

#include "storage/recordfile/driver/ifdtypes.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/table/dbtreiber.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace melvok {

// One key of a table.
struct TRecKey {
    std::uint8_t len = 0; // key length for the ISAM back end (1..50)
    bool dup = false;     // duplicates allowed (ISAM back end)
    QString sql;          // column text for SQLite: "Call,Datum,Zeit", "Nummer AUTOKEY", "Ergebnis DESC"
};

class ToKeys {
public:
    ToKeys() { arr.reserve(20); }
    void add(std::uint8_t len, bool dup, const QString& sql);
    // Key k (from 1); r is left untouched when k is beyond the keys.
    void get(std::uint8_t k, TRecKey& r) const;
    std::uint8_t getLen() const { return std::uint8_t(MaxIndex); }

    QVector<TRecKey> arr;
    int MaxIndex = 0;
};


// The SQLite column type for a declared field type of a column string.
QString sqlSpaltenTyp(const QString& feldtyp);
// Splits "name:type[:flag]"; false when the text has no colon.
bool zerlegeSpaltenText(const QString& s, QString& name, QString& typ, QString& flag);

// Everything initTreiber was given, as the legacy conversion receives it.
struct TTreiberOeffnung {
    enumTreiberTyp TreiberTyp = eTreiberSQLite;
    int SizeRec = 0;
    int SizeVarRec = 0;
    QString DatName;
    QString DateiName;
    int AnzKey = 0;
    FuncBuildKey KeyFunc;
    bool Netz = false;
    enumTreiberTabelleGruppe TreiberTab = eTreiberTabUserTemp;
    enumDBKonvertTyp Konverttyp = eTreiberKonvertNo;
    QStringList sarray;
    FelderZuordnenProc PZuordnen;
    void* Zusatzobject = nullptr;
    const ToKeys* arrKey = nullptr;
    const ToKeys* arrKeyIsam = nullptr;
};

class ToDatBase {
public:
    virtual ~ToDatBase() = default;

    bool nichtkonvertieren = false;

    // Opens a table: 0 opened by this call, 1 the handle already had a
    // driver (or is the do-nothing handle), 2 failed.
    std::uint8_t initTreiber(enumTreiberTyp TreiberTyp, TdbTreiber*& Tr, int SizeRec, int SizeVarRec,
                             const QString& DatName, const QString& DateiName, int AnzKey, FuncBuildKey KeyFunc,
                             bool Netz, enumTreiberTabelleGruppe TreiberTab, enumDBKonvertTyp Konverttyp,
                             const QStringList& sarray, FelderZuordnenProc PZuordnen, TdbTreiber*& TrLocal,
                             void* Zusatzobject, const ToKeys* arrKey, const ToKeys* arrKeyIsam);
    virtual std::uint8_t initTreiberIsam(TdbTreiber*& Tr, const TTreiberOeffnung& o);
    std::uint8_t initTreiberSQLite(TdbTreiber*& Tr, enumTreiberTabelleGruppe TreiberTab, const QString& DatName,
                                   const QString& DateiPfad, int sizerec, const QStringList& sarray,
                                   FelderZuordnenProc PZuordnen, const ToKeys* arrKey, bool varrec,
                                   void* Zusatzobject);
    // The ISAM set-up after a fresh open; nothing for SQLite. Wert: the
    // byte offset of the auto-number field in the handle's ISAM work record
    // (the field of a packed record is named by place, never by reference).
    void SetAutoKey_(TdbTreiber* Treiber, int KeyNr, qint64 Wert, enumTreiberTyp TreiberTyp);
    void InitFlush(TdbTreiber* Treiber, bool an, enumTreiberTyp TreiberTyp);
    bool DBIstInitialisiert(enumTreiberTyp TreiberTyp) const;
    void SchliesseTreiber(enumTreiberTyp TreiberTyp, TdbTreiber*& Tr, TdbTreiber* TrLocal, bool closekomplett);

    // The legacy conversion of a freshly opened, empty SQLite table: finds
    // the table's legacy record file (whatever the letter case of its name),
    // copies it into TrLocal through an ISAM driver on Tr and, only after a
    // complete and committed copy, moves the legacy files into "XVOLD".
    // A file that cannot be opened or a copy that fails is rolled back and
    // reported; the legacy files then stay where they are.
    void KonvertiereAltdatei(const TTreiberOeffnung& o, TdbTreiber*& Tr, TdbTreiber* TrLocal);
    // Copies every record of source (ISAM) into target (SQLite) in one
    // transaction; true when the copy was complete and committed, false
    // after a rollback.
    virtual bool Konvertiere(TdbTreiber* source, TdbTreiber* target, enumDBKonvertTyp Konverttyp, int SizeRec);
    // One release of the handle's ISAM driver (the last one destroys it).
    static void GibIsamTreiberFrei(TdbTreiber* Tr);
};

} // namespace melvok
