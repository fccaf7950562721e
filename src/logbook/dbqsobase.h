#pragma once
// TdbQSOBase: the table object over one logbook table of a project. It is
// bound for life to the project and one table kind; it keeps a read copy
// (as last read or written) and an edit copy of the current record of the
// kind's family (native QSO, legacy QSO, QSL-via entry, log note). When the
// table is not open the object opens it and closes it again when it goes.

#include "logbook/logbuchrec.h"
#include "storage/table/dbbase.h"

#include <QChar>
#include <QString>

namespace melvok {

class TdbProject;

class TdbQSOBase : public TdbBase {
public:
    TdbQSOBase(TdbProject* dbProjectFest, enumQSO Typ, const QString& DName, enumTreiberTyp TreiberTyp,
               bool keinTest);
    ~TdbQSOBase() override;

    enumQSO Typ;
    TLogbuchQy iRecXv3{};
    TLogBuchA2000 iRecA2000{};
    TQSLvia iRecQSLviaXv2{};
    TLogNotiz iRecLognotiz{};
    TLogbuchQy neuRecXv3{};
    TLogBuchA2000 neuRecA2000{};
    TQSLvia neuRecQSLviaXv2{};
    TLogNotiz neuRecLognotiz{};
    bool mitopendb = false;
    bool ohnegetDBMeldung = false;
    bool keintest = false;
    TdbProject* dbProjectFest = nullptr;
    TdbTreiber* LockedDrv = nullptr;
    PLogbuchQy LockedRec = nullptr;

    TdbTreiber* getDB() override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    QString getHauptKeyStr() override;
    std::uint8_t getHauptKeyNr() override;
    // Writes the edit copy over the current record (re-found by its main
    // key first); on success the read copy becomes the edit copy. A native
    // record is written with its used length (LBLaenge + 23).
    [[nodiscard]] virtual bool Change(enumDBChangeTyp Fast);
    // Adds the edit copy as a new record; a logbook record then carries the
    // new row's number in autore, in both copies.
    [[nodiscard]] virtual bool Add(enumDBAddTyp Fast);
    virtual void Clear();

    enumQSO GetTyp() const { return Typ; }
    // Binds the ISAM driver's own record buffer (ISAM only; nothing on SQLite).
    void LockDB(bool lock);
    PLogbuchQy GetDBRec();
    TLogbuchQy getRecXv3();
    // The native record into the record in use, the edit and the read copy.
    void setRec(const TLogbuchQy& r);
    TLogBuchA2000 getRecA2000() const { return neuRecA2000; }
    void setRec(const TLogBuchA2000& r);
    TQSLvia getRecQSLviaXv2() const { return neuRecQSLviaXv2; }
    void setRec(const TQSLvia& r);
    TLogNotiz getRecLognotiz() const { return neuRecLognotiz; }
    void setRec(const TLogNotiz& r);
    QChar Abgleich() const;
    void setAbgleich(QChar c);
    std::int32_t getAutore();
    TdbProject* getdbProjectFest() const { return dbProjectFest; }
    // The note text of a log note (up to a byte 0 or 26, at most 282).
    QString getLogNotiz() const;

protected:
    bool istNativ() const;
    bool hatFamilie() const { return Typ != eQSOImportA98; }
    PLogbuchQy GetLockedRec();
    PLogbuchQy GetAktRecXv3();
    // The family's copies and their size; nullptr for kinds without one.
    char* neuRec();
    char* iRec();
    int recSize() const;
    int schreibLaenge() const;

private:
    // The new record copied into the driver's work buffer; false for the
    // kinds this class does not write and without a buffer.
    bool neuenSatzInPuffer();
    // Of one set of the four record kinds, the one of this table's kind.
    char* satzDesTyps(TLogbuchQy& xv3, TLogBuchA2000& a2000, TQSLvia& qslVia, TLogNotiz& notiz) const;
};

} // namespace melvok
