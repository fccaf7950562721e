/*
 * Gives table objects one set of calls for searching, stepping, changing and grouping records,
 * whichever back end lies below. A typical call fetches the handle with getDB, gives up with
 * false, 0 or an empty value if there is none, passes the work to the driver and lets reload_
 * carry the record into the family's fields. laufindex holds the key of the last search, and
 * Naechste, Vorige and Loesche depend on it. TdbTransaktion and TdbLesen tie a batch or a read
 * phase to a C++ scope.
 */
#include "storage/table/dbbase.h"

#include "core/services/programmfkt.h"
#include "storage/recordfile/driver/isamerror.h"
#include "storage/sqlite/sqlitedb.h"
#include "storage/sqlite/sqlitedriver.h"

namespace melvok {

namespace {
// Runs the family's reload keeping the engine's error class of the read
// before it, so that a caller testing the class sees the read's outcome and
// not that of what the reload did.
void dbbReloadKlasseHalten(TdbBase& b, bool updateNeuRec, bool updateIRec)
{
    // MaxErrorClass is global, and a reload that reads other tables overwrites it. If the read
    // ended with class 1 and the reload with 0, the caller still sees 1.
    const std::int32_t klasse = MaxErrorClass;
    b.reload_(updateNeuRec, updateIRec, false);
    MaxErrorClass = klasse;
}
} // namespace

TdbBase::TdbBase(enumTreiberTyp treiberTyp) : TreiberTyp(treiberTyp) {}

// Only the table's own handle is deleted; a handle that getDB takes from elsewhere is left alone.
TdbBase::~TdbBase() { delete TreiberLocal; }

void TdbBase::reload_(bool updateNeuRec, bool updateIRec, bool erzwingen)
{
    (void)updateNeuRec; (void)updateIRec; (void)erzwingen;
}

QString TdbBase::getHauptKeyStr() { return QString(); }

// FindeAktuellen searches for getHauptKeyStr under this number, so a family that changes one of
// the two has to keep the other in step.
std::uint8_t TdbBase::getHauptKeyNr() { return 1; }

bool TdbBase::Finde(const QString& was, int index, bool fill, enumDBLimitTyp dbLimit, const TSqlBedingung& SQLZusatz)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    // Set before the search and kept even if it fails, so a following Naechste or Vorige walks
    // along the key that was asked for.
    laufindex = index;
    const bool r = db->trFinde(index, was, dbLimit, SQLZusatz);
    // Runs after a failed search as well. fill decides only about the first of the two targets of
    // the reload; the second is always updated.
    dbbReloadKlasseHalten(*this, fill, true);
    return r;
}

bool TdbBase::Search(const QString& was, int index, enumDBLimitTyp dbLimit, bool gleich, const TSqlBedingung& SQLZusatz)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    laufindex = index;
    const bool r = db->trSearch(index, was, dbLimit, gleich, SQLZusatz);
    dbbReloadKlasseHalten(*this, true, true);
    return r;
}

bool TdbBase::SearchPrim(const QString& was, int index, enumDBLimitTyp dbLimit, bool gleich,
                         const TSqlBedingung& SQLZusatz)
{
    return Search(was, index, dbLimit, gleich, SQLZusatz);
}

bool TdbBase::FindWithHauptKeyStr(const QString& keystr)
{
    return Finde(keystr, getHauptKeyNr(), true, eDBLimit1);
}

bool TdbBase::FindeLoesche(const QString& s)
{
    if (!Finde(s, 1, true, eDBLimit1))
        return false;
    // On ISAM, Loesche looks the record up again by its main key, so the fields must already have
    // been reloaded by the Finde above, which is called with fill set.
    return Loesche();
}

bool TdbBase::Erste(int index, enumDBLimitTyp dbLimit, const TSqlBedingung& SQLZusatz)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    // Key numbers start at 1, so 0 is taken as the first key. Letzte makes no such replacement.
    if (index == 0)
        index = 1;
    laufindex = index;
    const bool r = db->trErste(index, dbLimit, SQLZusatz);
    // Unlike in Finde, the error class is not preserved here: afterwards it may stem from the
    // reload.
    reload_(true, true, false);
    return r;
}

bool TdbBase::Letzte(int index, enumDBLimitTyp dbLimit)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    laufindex = index;
    const bool r = db->trLetzte(index, dbLimit);
    reload_(true, true, false);
    return r;
}

bool TdbBase::Naechste(bool mitFindeIntern, bool mitFuelleRec)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    // An ISAM driver can be shared by several handles and may stand on another record by now, so
    // the table's own record is found again before the step. Callers that pass false must know
    // that the driver has not moved since.
    if (mitFindeIntern && !FindeAktuellen(true))
        return false;
    const bool r = db->trNaechste(laufindex);
    dbbReloadKlasseHalten(*this, mitFuelleRec, mitFuelleRec);
    return r;
}

bool TdbBase::Vorige()
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    if (!FindeAktuellen(true))
        return false;
    const bool r = db->trVorige(laufindex);
    // Only on ISAM is the error class of the step carried past the reload.
    if (db->IsamTreiber)
        dbbReloadKlasseHalten(*this, true, true);
    else
        reload_(true, true, false);
    return r;
}

int TdbBase::Lesefehler()
{
    TdbTreiber* db = getDB();
    // Zero is also the answer on ISAM or without a handle, so it speaks only for SQLite reads.
    return db && db->SqLiteTreiber ? db->SqLiteTreiber->lesefehler() : 0;
}

// The bare step: it neither finds the current record again nor reloads the fields, and it leaves
// laufindex alone, which is why the caller names the key.
bool TdbBase::NaechstePrim(int key)
{
    TdbTreiber* db = getDB();
    return db && db->trNaechste(key);
}

bool TdbBase::VorigePrim(int key)
{
    TdbTreiber* db = getDB();
    return db && db->trVorige(key);
}

bool TdbBase::Loesche()
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    // Makes sure the driver stands on this table's record; if that record can no longer be found,
    // nothing is deleted.
    if (!FindeAktuellen(true))
        return false;
    const bool r = db->trLoesche(false, laufindex, {});
    dbbReloadKlasseHalten(*this, true, true);
    return r;
}

bool TdbBase::LoescheSQL(const TSqlBedingung& sqlzusatz)
{
    TdbTreiber* db = getDB();
    // An empty condition is refused before the driver is asked, so a condition left out by mistake
    // deletes nothing.
    return db && !sqlzusatz.isEmpty() && db->trLoesche(false, 0, sqlzusatz);
}

bool TdbBase::ChangePrim(enumDBChangeTyp Fast, int worklen)
{
    TdbTreiber* db = getDB();
    return db && db->trChange(Fast, worklen);
}

bool TdbBase::AddPrim(enumDBAddTyp Fast, int worklen)
{
    TdbTreiber* db = getDB();
    return db && db->trAdd(Fast, worklen);
}

void TdbBase::ClearPrim()
{
    if (TdbTreiber* db = getDB())
        db->trClear();
}

int TdbBase::Zaehle(const TSqlBedingung& sqlzusatz, const QString& distinct)
{
    TdbTreiber* db = getDB();
    return db ? db->trZaehle(getHauptKeyNr(), sqlzusatz, distinct) : 0;
}

int TdbBase::UsedRecs()
{
    TdbTreiber* db = getDB();
    return db ? db->trUsedRecs() : 0;
}

int TdbBase::RecordCount()
{
    TdbTreiber* db = getDB();
    return db ? db->trRecordCount() : 0;
}

// Leaves laufindex unchanged, so a walk after this goes on along the key of the last search,
// starting from the record found here.
bool TdbBase::FindByRef(qint64 ref)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    const bool r = db->trFindByRef(ref);
    reload_(true, true, false);
    return r;
}

// Takes over a row that another query has already read, without a read of its own. If the driver
// refuses the row, the fields are not reloaded.
bool TdbBase::ausZeile(const QStringList& spalten, const SqlZeile& zeile)
{
    TdbTreiber* db = getDB();
    if (!db || !db->trZeileAnnehmen(spalten, zeile))
        return false;
    reload_(true, true, false);
    return true;
}

bool TdbBase::reloadRef(qint64 ref)
{
    // Fills the fields from the record the driver holds now. If that record is number 7, a ref of
    // 7 or -1 ends here with true, while 9 leads to a search and a second reload.
    reload_(true, true, false);
    if (ref < 0 || ref == getWorkRefNr())
        return true;
    return FindByRef(ref);
}

qint64 TdbBase::getWorkRefNr()
{
    TdbTreiber* db = getDB();
    return db ? db->trGetWorkRefNr() : 0;
}

QString TdbBase::getCurrentKeyStr(int key)
{
    TdbTreiber* db = getDB();
    return db ? db->trBuildkeywithnumber(key) : QString();
}

char* TdbBase::getPRec(bool erzwingen)
{
    TdbTreiber* db = getDB();
    return db ? db->trGetPRec(erzwingen) : nullptr;
}

// "||" joins strings in SQL. ISAM evaluates no SQL, so text built with this separator gets nothing
// inserted there.
QString TdbBase::sqlTrenner() const
{
    return TreiberTyp == eTreiberIsam ? QString() : QStringLiteral("||");
}

bool TdbBase::StartCache(bool schluesselsicher, bool alles)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    const bool r = db->trStartCache(schluesselsicher, alles);
    cached = true;
    return r;
}

bool TdbBase::EndCache(bool MitSpeichern)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    const bool r = db->trEndcache(MitSpeichern);
    // The flag drops even when the driver reports a failure, so the table then counts as having no
    // open batch.
    cached = false;
    return r;
}

bool TdbBase::AbbruchCache()
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    const bool r = db->trAbbruchCache();
    cached = false;
    return r;
}

bool TdbBase::LeereTabelle(bool loeschen)
{
    TdbTreiber* db = getDB();
    return db && db->trLeereTabelle(loeschen);
}

bool TdbBase::DoGroupBy(int index, const TSqlBedingung& SQLZusatz, const TSqlBedingung& GroupByZusatz)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    laufindex = index;
    // Stays set until ResetGroupBy is called.
    groupby = true;
    const bool r = db->trGroupBy(index, SQLZusatz, GroupByZusatz);
    reload_(true, true, false);
    return r;
}

void TdbBase::ResetGroupBy(bool mitDSlesen)
{
    groupby = false;
    TdbTreiber* db = getDB();
    if (db && db->SqLiteTreiber) {
        // The driver keeps grouping state of its own, which has to be cleared along with the
        // table's flag and before the record is read again below.
        db->SqLiteTreiber->istgroupby = false;
        db->SqLiteTreiber->groupbyZusatz = TSqlBedingung();
    }
    if (mitDSlesen && db)
        FindByRef(getWorkRefNr());
}

bool TdbBase::DoSQL(const TSqlBedingung& SQLZusatz)
{
    TdbTreiber* db = getDB();
    // Free SQL exists only on SQLite; on ISAM the call returns false and the record stays as it
    // is.
    if (!db || !db->SqLiteTreiber)
        return false;
    const bool r = db->SqLiteTreiber->DoSQL(SQLZusatz);
    reload_(true, true, false);
    return r;
}

bool TdbBase::NaechsteSQL()
{
    TdbTreiber* db = getDB();
    if (!db || !db->SqLiteTreiber)
        return false;
    const bool r = db->SqLiteTreiber->NaechsteSQL();
    reload_(true, true, false);
    return r;
}

void TdbBase::SetCacheLimit(int i)
{
    if (TdbTreiber* db = getDB())
        db->trSetCacheLimit(i);
}

void TdbBase::NurRecordLesen(bool an, const QStringList& auchSpalten)
{
    TdbTreiber* db = getDB();
    if (db && db->SqLiteTreiber)
        db->SqLiteTreiber->setNurRecordLesen(an, auchSpalten);
}

void TdbBase::UnterdrueckeSQLMonitor(bool b)
{
    if (TdbTreiber* db = getDB())
        db->trUnterdrueckeSQLMonitor(b);
}

bool TdbBase::ResetDatenbank()
{
    TdbTreiber* db = getDB();
    return db && db->trResetDatenbank();
}

// 1 stands for a complete copy of a legacy file and 2 for no such file found. 0 means that neither
// was recorded, which includes a copy that failed.
std::uint8_t TdbBase::wurdeKonvertiert() const { return TreiberLocal ? TreiberLocal->wurdekonvertiert : 0; }

int TdbBase::ZaehleKeys(int keynr, const QString& lowkey, const QString& highkey)
{
    (void)highkey; // the count runs from lowkey to the last key
    TdbTreiber* db = getDB();
    // A keynr of 0 or less selects the main key. On SQLite the key number and both bounds are
    // ignored and the whole table is counted.
    if (db && db->IsamTreiber)
        return db->IsamTreiber->ZaehleKeys(keynr > 0 ? keynr : getHauptKeyNr(), lowkey);
    return Zaehle({}, QStringLiteral("*"));
}

// Puts the ISAM driver back on the record whose main key the table's fields hold.
bool TdbBase::FindeAktuellen(bool fill)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    if (!db->IsamTreiber)
        return true; // each SQLite table object has its own current row
    // Finde overwrites laufindex with the main key. In a walk along key 3 with main key 1 it would
    // be left at 1, and the next step would follow the wrong key; restoring it keeps the walk on
    // 3.
    const int merke = laufindex;
    const bool r = Finde(getHauptKeyStr(), getHauptKeyNr(), fill, eDBLimit1);
    laufindex = merke;
    return r;
}

// Commits whatever batch is open on either table and starts a new one on both. Further calls do
// nothing until NachbereitungCopyAddSQL has run, so a loop over many records can call it each
// time.
bool TdbBase::VorbereitungCopyAddSQL(TdbBase& db2)
{
    programmTrace(QStringLiteral("TdbBase.VorbereitungCopyAddSQL in"), 1);
    bool ok = true;
    if (!CopyVorbereitet && db2.getDB()) {
        ok = EndCache(true) && db2.EndCache(true);
        // Set only for SQLite, so on ISAM the preparation is repeated with each call and
        // NachbereitungCopyAddSQL ends nothing.
        if (getTreiberTyp() == eTreiberSQLite)
            CopyVorbereitet = true;
        // ok stands last so that the new batches are started even when ending the old ones failed;
        // the failure still reaches the caller.
        ok = StartCache(true, true) && db2.StartCache(true, true) && ok;
    }
    programmTrace(QStringLiteral("TdbBase.VorbereitungCopyAddSQL out"), 2);
    return ok;
}

bool TdbBase::NachbereitungCopyAddSQL(TdbBase& db2)
{
    programmTrace(QStringLiteral("TdbBase.NachbereitungCopyAddSQL in"), 1);
    bool ok = true;
    if (CopyVorbereitet) {
        ok = EndCache(true);
        // The call stands before ok, so the second table's batch is ended even if the first could
        // not be.
        ok = db2.EndCache(true) && ok;
        CopyVorbereitet = false;
    }
    programmTrace(QStringLiteral("TdbBase.NachbereitungCopyAddSQL out"), 2);
    return ok;
}

bool TdbBase::CopyAddSQLPrim(TdbBase& db2, const QString& wer, const QString& zusatz)
{
    TdbTreiber* a = getDB();
    TdbTreiber* b = db2.getDB();
    // The copy runs inside the SQLite driver, so both tables must be on SQLite.
    if (!a || !b || !a->SqLiteTreiber || !b->SqLiteTreiber)
        return false;
    return a->SqLiteTreiber->Copy(*b->SqLiteTreiber, wer, zusatz);
}

// A handle passed in takes precedence over the table's own. The answer is eDBFlushJa unless an
// ISAM driver reports that flushing is off, so SQLite and a missing handle also give eDBFlushJa.
enumDBFlushMode TdbBase::getFlushPrim(TdbTreiber* atreiber)
{
    TdbTreiber* db = atreiber ? atreiber : getDB();
    if (db && db->IsamTreiber && !db->IsamTreiber->getFlush())
        return eDBFlushNein;
    return eDBFlushJa;
}

bool TdbBase::setFlushPrim(TdbTreiber* atreiber, enumDBFlushMode e)
{
    TdbTreiber* db = atreiber ? atreiber : getDB();
    return db && db->IsamTreiber && db->IsamTreiber->setFlush(e == eDBFlushJa);
}

// The three lock calls act on ISAM only and pass silently over a SQLite table.
void TdbBase::LockFileBlock()
{
    TdbTreiber* db = getDB();
    if (db && db->IsamTreiber)
        db->IsamTreiber->LockFileBlock();
}

void TdbBase::ReadLockFileBlock()
{
    TdbTreiber* db = getDB();
    if (db && db->IsamTreiber)
        db->IsamTreiber->ReadLockFileBlock();
}

void TdbBase::UnLockFileBlock()
{
    TdbTreiber* db = getDB();
    if (db && db->IsamTreiber)
        db->IsamTreiber->UnLockFileBlock();
}

bool TdbBase::ErsteKey(int keynr, qint64& UserDatRef, QString& UserKey)
{
    TdbTreiber* db = getDB();
    return db && db->IsamTreiber && db->IsamTreiber->ErsteKey(keynr, UserDatRef, UserKey);
}

bool TdbBase::NaechsteKey(int keynr, qint64& UserDatRef, QString& UserKey)
{
    TdbTreiber* db = getDB();
    if (!db || !db->IsamTreiber)
        return true;
    // The driver works on copies, so the caller's reference and key keep their values when no
    // further key is found. The key text is cut to 50 characters, the greatest key length of the
    // ISAM back end.
    qint64 ref = UserDatRef;
    QString key = UserKey.left(50);
    if (!db->IsamTreiber->NextKey(keynr, ref, key))
        return false;
    UserDatRef = ref;
    UserKey = key;
    return true;
}

// --- TdbTransaktion -------------------------------------------------------------

TdbTransaktion::TdbTransaktion(TdbBase& tabelle, bool schluesselsicher, bool alles) : m_tabelle(tabelle)
{
    // The driver knows whether its batch is open (a batch can end below the
    // table object, when the table is emptied); the flag serves ISAM.
    TdbTreiber* db = tabelle.getDB();
    // Three outcomes follow: a savepoint inside an open SQLite batch, silent membership in an open
    // ISAM batch, or a batch of its own. m_sicherungspunkt and m_eigene record which one it is,
    // and m_offen tells whether there is something left to undo.
    const bool schonOffen = db && db->SqLiteTreiber ? db->SqLiteTreiber->inTransaction : tabelle.cached;
    if (schonOffen) {
        // Part of a batch someone else opened on this table: a level of its
        // own where the driver can set one.
        if (db && db->SqLiteTreiber) {
            m_gestartet = db->SqLiteTreiber->StartSicherungspunkt();
            m_sicherungspunkt = m_gestartet;
            // If the savepoint could not be set, m_offen stays false and the destructor leaves the
            // outer batch alone.
            m_offen = m_gestartet;
            return;
        }
        // ISAM has no inner level: commit will report true without ending anything, rollback does
        // nothing, and the outer batch decides.
        m_gestartet = true;
        return;
    }
    m_gestartet = tabelle.StartCache(schluesselsicher, alles);
    if (!m_gestartet) {
        // StartCache sets this flag even when the driver refuses. Left standing, it would make the
        // next guard on an ISAM table believe that a batch is open.
        tabelle.cached = false;
        return;
    }
    m_eigene = true;
    m_offen = true;
}

// Leaving the scope without commit, by an early return or an exception, undoes the work. After
// commit or rollback m_offen is false and nothing happens here.
TdbTransaktion::~TdbTransaktion()
{
    if (m_offen) {
        if (oProgrammFkt)
            oProgrammFkt->SQLMonitor(QStringLiteral("TdbTransaktion: batch not committed, rolled back"), 0);
        rollback();
    }
}

bool TdbTransaktion::commit()
{
    if (!m_gestartet)
        return false;
    // A second commit on an own batch or a savepoint is refused as well, since the first one
    // clears m_offen.
    if (!m_offen && (m_eigene || m_sicherungspunkt))
        return false; // rolled back before
    if (m_sicherungspunkt) {
        // Cleared before the savepoint is ended, so the destructor does not try to undo it again,
        // whatever the result.
        m_offen = false;
        TdbTreiber* db = m_tabelle.getDB();
        return db && db->SqLiteTreiber && db->SqLiteTreiber->EndSicherungspunkt();
    }
    // A member of someone else's batch has nothing to end; its changes become final with the outer
    // commit.
    if (!m_eigene)
        return true;
    m_offen = false;
    return m_tabelle.EndCache(true);
}

void TdbTransaktion::rollback()
{
    // Makes a repeated rollback harmless, and also one after commit or after a start that failed.
    if (!m_offen)
        return;
    m_offen = false;
    if (m_sicherungspunkt) {
        if (TdbTreiber* db = m_tabelle.getDB(); db && db->SqLiteTreiber)
            db->SqLiteTreiber->AbbruchSicherungspunkt();
        return;
    }
    m_tabelle.AbbruchCache();
}

TdbLesen::TdbLesen(TdbBase& tabelle)
{
    TdbTreiber* db = tabelle.getDB();
    // The connection is remembered here, so the end of the read phase reaches the same connection
    // as its beginning even if the table's handle changes in between. On ISAM it stays null and
    // the guard does nothing.
    m_db = db && db->SqLiteTreiber ? db->SqLiteTreiber->connection() : nullptr;
    if (m_db)
        m_db->leseBeginn();
}

TdbLesen::~TdbLesen()
{
    if (m_db)
        m_db->leseEnde();
}

} // namespace melvok
