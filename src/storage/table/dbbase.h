#pragma once
// TdbBase: the abstract table object every table class derives from. It
// holds the key of its last positioning and performs every read and write
// through the driver handle that getDB() answers.

#include "storage/table/dbtreiber.h"

#include <QString>

namespace melvok {

class TdbBase {
public:
    explicit TdbBase(enumTreiberTyp treiberTyp);
    virtual ~TdbBase();
    TdbBase(const TdbBase&) = delete;
    TdbBase& operator=(const TdbBase&) = delete;

    int laufindex = 1;
    enumTreiberTyp TreiberTyp;
    TdbTreiber* TreiberLocal = nullptr;
    bool groupby = false;
    bool cached = false;
    bool CopyVorbereitet = false;

    // --- Overridable operations ----------------------------------------------
    virtual bool Finde(const QString& was, int index, bool fill, enumDBLimitTyp dbLimit,
                       const TSqlBedingung& SQLZusatz = {});
    // The family's handle of its table (nullptr when the back end differs).
    virtual TdbTreiber* getDB() = 0;
    // Copies the driver's work record into the family's read copy (and with
    // updateNeuRec into its edited copy).
    virtual void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen);
    virtual bool Erste(int index, enumDBLimitTyp dbLimit, const TSqlBedingung& SQLZusatz = {});
    virtual bool Letzte(int index, enumDBLimitTyp dbLimit);
    [[nodiscard]] virtual bool Loesche();
    virtual bool Naechste(bool mitFindeIntern, bool mitFuelleRec);
    virtual int Zaehle(const TSqlBedingung& sqlzusatz, const QString& distinct);
    virtual QString getHauptKeyStr();
    virtual std::uint8_t getHauptKeyNr();
    [[nodiscard]] virtual bool StartCache(bool schluesselsicher, bool alles);
    // False when the batch could not be committed (it was then rolled back).
    [[nodiscard]] virtual bool EndCache(bool MitSpeichern);
    [[nodiscard]] virtual bool LeereTabelle(bool loeschen);

    // Undoes the open batch instead of storing it; false where the back end
    // cannot undo (ISAM). Whole-log work uses TdbTransaktion, which calls it.
    bool AbbruchCache();

    // --- Operations --------------------------------------------------------
    bool Search(const QString& was, int index, enumDBLimitTyp dbLimit, bool gleich, const TSqlBedingung& SQLZusatz = {});
    bool SearchPrim(const QString& was, int index, enumDBLimitTyp dbLimit, bool gleich,
                    const TSqlBedingung& SQLZusatz = {});
    bool FindWithHauptKeyStr(const QString& keystr);
    [[nodiscard]] bool FindeLoesche(const QString& s);
    bool Vorige();
    bool NaechstePrim(int key);
    bool VorigePrim(int key);
    [[nodiscard]] bool LoescheSQL(const TSqlBedingung& sqlzusatz);
    [[nodiscard]] bool ChangePrim(enumDBChangeTyp Fast, int worklen);
    [[nodiscard]] bool AddPrim(enumDBAddTyp Fast, int worklen);
    void ClearPrim();
    int UsedRecs();
    int RecordCount();
    bool FindByRef(qint64 ref);
    // The record of a row read by the caller from this table (see
    // TSqLiteDriver::zeileAnnehmen): as FindByRef of its row id, without
    // reading it again. False where the row cannot stand in for the read.
    bool ausZeile(const QStringList& spalten, const SqlZeile& zeile);
    bool reloadRef(qint64 ref);
    qint64 getWorkRefNr();
    QString getCurrentKeyStr(int key);
    char* getPRec(bool erzwingen);
    enumTreiberTyp getTreiberTyp() const { return TreiberTyp; }
    // Reads of this table object that failed since it was made (each one
    // reported). A walk with Erste and Naechste ends on false both at the
    // end of the rows and on an error: a count that rose tells the error.
    int Lesefehler();
    QString sqlTrenner() const;
    bool DoGroupBy(int index, const TSqlBedingung& SQLZusatz, const TSqlBedingung& GroupByZusatz);
    void ResetGroupBy(bool mitDSlesen);
    bool DoSQL(const TSqlBedingung& SQLZusatz);
    bool NaechsteSQL();
    void SetCacheLimit(int i);
    // Walks and finds read only the record (with the row id, the key's
    // columns and auchSpalten), for a caller that uses the record alone;
    // see TSqLiteDriver::setNurRecordLesen. Nothing on other back ends.
    void NurRecordLesen(bool an, const QStringList& auchSpalten = {});
    void UnterdrueckeSQLMonitor(bool b);
    [[nodiscard]] bool ResetDatenbank();
    // Whether a list's data set has a field of that name.
    bool FeldVorhanden(const TSqlDataSet* DataSet, const QString& Feldname);
    // Makes the object follow the data set's current row: its record is read
    // from that row (reload) until UnLinkTable. False without an SQLite
    // driver or data set.
    bool LinkTable(TSqlDataSet* DataSet);
    void UnLinkTable();
    std::uint8_t wurdeKonvertiert() const;
    // Keys of key keynr (0: the main key) from lowkey on; SQLite counts the
    // rows (highkey is not used).
    int ZaehleKeys(int keynr = 0, const QString& lowkey = {}, const QString& highkey = {});
    bool FindeAktuellen(bool fill);
    [[nodiscard]] bool VorbereitungCopyAddSQL(TdbBase& db2);
    [[nodiscard]] bool NachbereitungCopyAddSQL(TdbBase& db2);
    [[nodiscard]] bool CopyAddSQLPrim(TdbBase& db2, const QString& wer, const QString& zusatz);

    // --- Operations for ISAM tables (atreiber nullptr: getDB()) ------------
    // eDBFlushNein when the ISAM driver does not write through, else eDBFlushJa.
    enumDBFlushMode getFlushPrim(TdbTreiber* atreiber = nullptr);
    // True when the write-through mode changed.
    bool setFlushPrim(TdbTreiber* atreiber, enumDBFlushMode e);
    void LockFileBlock();
    void ReadLockFileBlock();
    void UnLockFileBlock();
    // Key-only walk: the first key of key keynr, then the key after UserKey,
    // each with its record reference. Without an ISAM driver ErsteKey
    // answers false and NaechsteKey true, and neither changes anything.
    bool ErsteKey(int keynr, qint64& UserDatRef, QString& UserKey);
    bool NaechsteKey(int keynr, qint64& UserDatRef, QString& UserKey);
};

// One batch of writes on a table's connection, for work that must be whole
// (a recount, the deletion of a log, an import): the constructor starts the
// batch, commit() stores it, and a batch not committed (an exception, an
// early return, a failed step) is undone when the guard goes out of scope.
// A guard inside a batch the table already had open is a nested level of it:
// on a SQLite table a savepoint, so its commit keeps its writes in the outer
// batch and undoing it (or leaving it uncommitted) undoes only its own writes;
// the outer batch stays open for its owner. On other tables the inner guard
// leaves everything to the owner: its commit answers true.
class TdbTransaktion {
public:
    explicit TdbTransaktion(TdbBase& tabelle, bool schluesselsicher = true, bool alles = true);
    ~TdbTransaktion();
    TdbTransaktion(const TdbTransaktion&) = delete;
    TdbTransaktion& operator=(const TdbTransaktion&) = delete;

    // False when the batch could not start (the database is busy, for
    // instance): the caller must not write as if it had.
    [[nodiscard]] bool gestartet() const { return m_gestartet; }
    // True when the batch is stored; false when it could not start or the
    // commit failed (then nothing of it is stored).
    [[nodiscard]] bool commit();
    // Undoes the batch now (the destructor does the same when it is open).
    void rollback();

private:
    TdbBase& m_tabelle;
    bool m_gestartet = false;
    bool m_eigene = false; // this guard opened the batch
    bool m_offen = false;
    bool m_sicherungspunkt = false; // this guard is a savepoint of an outer batch
};

// A walk of many look-ups on a table as one read transaction of its
// connection (see SqlDb::leseBeginn): the walk sees one state of the log
// and its look-ups skip the locking each would do alone. A write while it
// lives ends the read transaction and is stored at once. On tables of other
// drivers it does nothing.
class TdbLesen {
public:
    explicit TdbLesen(TdbBase& tabelle);
    ~TdbLesen();
    TdbLesen(const TdbLesen&) = delete;
    TdbLesen& operator=(const TdbLesen&) = delete;

private:
    SqlDb* m_db = nullptr;
};

} // namespace melvok
