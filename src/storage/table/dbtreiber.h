#pragma once
// TdbTreiber: the driver handle of a table. It carries up to two back ends,
// the SQLite table driver and the ISAM record driver, and forwards every
// table operation to the ones present; when both answer, SQLite counts.

#include "storage/sqlite/sqlitedriver.h"
#include "storage/table/dbenums.h"

#include <QString>
#include <memory>

namespace melvok {

// The ISAM back end as the handle sees it. The record-file driver derives
// from it; until one is attached a handle has no ISAM back end. Every
// operation answers "nothing done" by default.
class TIsamTabelle {
public:
    virtual ~TIsamTabelle() = default;
    // Set when the table could not be read after it was opened: whether it
    // holds records, and so which number the next one gets, is unknown.
    // Every handle on it then refuses to write, so no record number is
    // handed out twice.
    bool schreibGesperrt = false;
    virtual bool Erste(int index, enumDBLimitTyp dbLimit) { (void)index; (void)dbLimit; return false; }
    virtual bool Letzte(int index, enumDBLimitTyp dbLimit) { (void)index; (void)dbLimit; return false; }
    virtual bool Finde(int index, const QString& was) { (void)index; (void)was; return false; }
    virtual bool Search(int index, const QString& was, bool gleich) { (void)index; (void)was; (void)gleich; return false; }
    virtual bool Naechste(int index) { (void)index; return false; }
    virtual bool Vorige(int index) { (void)index; return false; }
    virtual bool Change(int worklen) { (void)worklen; return false; }
    virtual bool Add(int worklen) { (void)worklen; return false; }
    virtual void Clear() {}
    // Deletes the current record; with naechste it then stands on the next one.
    virtual bool Loesche(bool naechste, int index) { (void)naechste; (void)index; return false; }
    // Counts the keys of key keynr by walking them.
    virtual int Zaehle(int keynr) { (void)keynr; return 0; }
    // Read lock of the file block for a batch, and its release.
    virtual bool StartCache() { return true; }
    virtual bool EndCache() { return true; }
    virtual char* getPRec() { return nullptr; }
    virtual void LeereTabelle(bool loeschen) { (void)loeschen; }
    virtual int UsedRecs() { return 0; }
    virtual bool FindByRef(qint64 ref) { (void)ref; return false; }
    virtual qint64 GetWorkRefNr() { return 0; }
    virtual bool NextKey(int keynr, qint64& ref, QString& ks) { (void)keynr; (void)ref; (void)ks; return false; }
    virtual bool PrevKey(int keynr, qint64& ref, QString& ks) { (void)keynr; (void)ref; (void)ks; return false; }
    virtual bool FindKeyAndRef(int keynr, qint64& ref, QString& ks, bool nfsd)
    { (void)keynr; (void)ref; (void)ks; (void)nfsd; return false; }
    virtual int UsedKeys(int keynr) { (void)keynr; return 0; }
    virtual QString BuildKeyWithNumber(int keynr) { (void)keynr; return QString(); }
    // Write-through after every write: its state, and switching it (true
    // when the mode changed).
    virtual bool getFlush() { return true; }
    virtual bool setFlush(bool an) { (void)an; return false; }
    // The file-block lock, read lock and unlock of a network table.
    virtual void LockFileBlock() {}
    virtual void ReadLockFileBlock() {}
    virtual void UnLockFileBlock() {}
    // Number of keys in key keynr from lowkey on, under the file-block lock.
    virtual int ZaehleKeys(int keynr, const QString& lowkey) { (void)keynr; (void)lowkey; return 0; }
    // The first key of key keynr with its record reference; false when the
    // key holds none.
    virtual bool ErsteKey(int keynr, qint64& ref, QString& ks) { (void)keynr; (void)ref; (void)ks; return false; }
};

class TdbTreiber {
public:
    TdbTreiber() = default;
    ~TdbTreiber();
    TdbTreiber(const TdbTreiber&) = delete;
    TdbTreiber& operator=(const TdbTreiber&) = delete;

    bool istDummy = false;
    // The shared ISAM driver (several handles may hold the same one).
    std::shared_ptr<TIsamTabelle> IsamTreiber;
    // Set when this handle opened the ISAM driver.
    bool IsamDrv = false;
    char* IsamRec = nullptr;
    int IsamSize = 0;
    TSqLiteDriver* SqLiteTreiber = nullptr;
    std::unique_ptr<TSqLiteDriver> SqLiteDrv;
    std::uint8_t wurdekonvertiert = 0;

    // True when the ISAM back end refuses writes (see schreibGesperrt).
    bool istSchreibGesperrt() const { return IsamTreiber && IsamTreiber->schreibGesperrt; }

    bool trErste(int index, enumDBLimitTyp dbLimit, const TSqlBedingung& SQLZusatz);
    bool trLetzte(int index, enumDBLimitTyp dbLimit);
    bool trFinde(int index, const QString& was, enumDBLimitTyp dbLimit, const TSqlBedingung& SQLZusatz);
    bool trSearch(int index, const QString& was, enumDBLimitTyp dbLimit, bool gleich, const TSqlBedingung& SQLZusatz);
    bool trGroupBy(int index, const TSqlBedingung& SQLZusatz, const TSqlBedingung& GroupByZusatz);
    bool trNaechste(int index);
    bool trVorige(int index);
    [[nodiscard]] bool trChange(enumDBChangeTyp Fast, int worklen);
    [[nodiscard]] bool trAdd(enumDBAddTyp Fast, int worklen);
    void trClear();
    [[nodiscard]] bool trLoesche(bool naechste, int index, const TSqlBedingung& SQLZusatz);
    char* trGetPRec(bool erzwingen);
    [[nodiscard]] bool trLeereTabelle(bool loeschen);
    int trZaehle(int KeyNr, const TSqlBedingung& sqlzusatz, const QString& distinct);
    int trUsedRecs();
    int trRecordCount();
    bool trFindByRef(qint64 Ref);
    bool trZeileAnnehmen(const QStringList& spalten, const SqlZeile& zeile);
    bool trCheckTreiberTyp(enumTreiberTyp TreiberTyp) const;
    bool trNextKey(int Keynr, qint64& Ref, QString& KS);
    bool trPrevKey(int Keynr, qint64& Ref, QString& KS);
    bool trFindKeyAndRef(int Keynr, qint64& Ref, QString& KS, bool NFSD);
    qint64 trGetWorkRefNr();
    int trUsedKeys(int keynr);
    QString trBuildkeywithnumber(int KeyNr);
    [[nodiscard]] bool trStartCache(bool schluesselsicher, bool alles);
    [[nodiscard]] bool trEndcache(bool mitSpeichern);
    // Undoes the open batch (SQLite). The ISAM back end cannot undo: its
    // lock is released and the answer is false.
    bool trAbbruchCache();
    void trSetCacheLimit(int i);
    void trUnterdrueckeSQLMonitor(bool b);
    // A list's data set (SQLite only; the ISAM back end has none).
    bool trFeldVorhanden(const TSqlDataSet* DataSet, const QString& Feldname);
    bool trLinkTable(TSqlDataSet* DataSet);
    void trUnLinkTable();
    [[nodiscard]] bool trResetDatenbank();
    [[nodiscard]] bool trErstelleIndexe();
    [[nodiscard]] bool trLoescheIndexe();
};

} // namespace melvok
