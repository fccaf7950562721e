#pragma once
// The ISAM back end of a driver handle: a record driver shared by every
// table object of one table name (counted in the driver's ifdAnzahl).
// Results are true when the operation left MaxErrorClass at 0; severe
// errors raise EDBError from the driver.

#include "storage/recordfile/driver/ifdriver.h"
#include "storage/table/dbtreiber.h"

#include <memory>

namespace melvok {

class TIsamTreiber : public TIsamTabelle {
public:
    TIsamTreiber();
    ~TIsamTreiber() override;

    IFDriver& drv() { return *m_drv; }
    const IFDriver& drvKonst() const { return *m_drv; }
    // The back end that holds the driver d (nullptr when none).
    static std::shared_ptr<TIsamTreiber> zuDriver(IFDriverPtr d);
    // Registers the object so that zuDriver finds it.
    static void anmelden(const std::shared_ptr<TIsamTreiber>& t);

    bool Erste(int index, enumDBLimitTyp dbLimit) override;
    bool Letzte(int index, enumDBLimitTyp dbLimit) override;
    bool Finde(int index, const QString& was) override;
    bool Search(int index, const QString& was, bool gleich) override;
    bool Naechste(int index) override;
    bool Vorige(int index) override;
    bool Change(int worklen) override;
    bool Add(int worklen) override;
    void Clear() override;
    bool Loesche(bool naechste, int index) override;
    char* getPRec() override;
    void LeereTabelle(bool loeschen) override;
    int Zaehle(int keynr) override;
    int UsedRecs() override;
    bool FindByRef(qint64 ref) override;
    qint64 GetWorkRefNr() override;
    bool NextKey(int keynr, qint64& ref, QString& ks) override;
    bool PrevKey(int keynr, qint64& ref, QString& ks) override;
    bool FindKeyAndRef(int keynr, qint64& ref, QString& ks, bool nfsd) override;
    int UsedKeys(int keynr) override;
    QString BuildKeyWithNumber(int keynr) override;
    bool StartCache() override;
    bool EndCache() override;
    bool getFlush() override;
    bool setFlush(bool an) override;
    void LockFileBlock() override;
    void ReadLockFileBlock() override;
    void UnLockFileBlock() override;
    int ZaehleKeys(int keynr, const QString& lowkey) override;
    bool ErsteKey(int keynr, qint64& ref, QString& ks) override;

private:
    std::unique_ptr<IFDriver> m_drv;
};

} // namespace melvok
