/*
 * Passes each table operation on to an ISAM driver, an SQLite driver or both, whichever pointers
 * of the handle are set. Reads, moves and writes start from a neutral answer (false, 0, nullptr or
 * an empty string), which stands when neither driver is present. Changing, adding, deleting and
 * emptying first ask the write lock and stop before either driver is reached. The batch calls
 * differ: they pick one driver, SQLite before ISAM, so start and end must meet the same set of
 * drivers. Callers' enumerations are turned into the flags of the SQLite driver here.
 */
#include "storage/table/dbtreiber.h"

namespace melvok {

TdbTreiber::~TdbTreiber() = default;

// Each operation: the ISAM back end first when present, then SQLite, whose
// answer replaces the ISAM one.

bool TdbTreiber::trErste(int index, enumDBLimitTyp dbLimit, const TSqlBedingung& SQLZusatz)
{
    bool r = false;
    if (IsamTreiber)
        r = IsamTreiber->Erste(index, dbLimit);
    // The limit becomes two flags: eDBLimit1 gives true/false, eDBLimitCache gives false/true, and
    // both eDBLimitAll and eDBLimitAllErzwingen give false/false. The extra condition goes to
    // SQLite only; ISAM walks by its index alone.
    if (SqLiteTreiber)
        r = SqLiteTreiber->Erste(index, dbLimit == eDBLimit1, dbLimit == eDBLimitCache, SQLZusatz);
    return r;
}

bool TdbTreiber::trLetzte(int index, enumDBLimitTyp dbLimit)
{
    bool r = false;
    if (IsamTreiber)
        r = IsamTreiber->Letzte(index, dbLimit);
    if (SqLiteTreiber)
        r = SqLiteTreiber->Letzte(index, dbLimit == eDBLimit1, dbLimit == eDBLimitCache);
    return r;
}

bool TdbTreiber::trFinde(int index, const QString& was, enumDBLimitTyp dbLimit, const TSqlBedingung& SQLZusatz)
{
    bool r = false;
    if (IsamTreiber)
        r = IsamTreiber->Finde(index, was);
    // The second flag stands for eDBLimitAll here, not for eDBLimitCache as in trErste. A find
    // with eDBLimitCache therefore arrives as false/false, the same as eDBLimitAllErzwingen.
    if (SqLiteTreiber)
        r = SqLiteTreiber->Finde(index, was, dbLimit == eDBLimit1, dbLimit == eDBLimitAll, SQLZusatz);
    return r;
}

bool TdbTreiber::trSearch(int index, const QString& was, enumDBLimitTyp dbLimit, bool gleich,
                          const TSqlBedingung& SQLZusatz)
{
    bool r = false;
    if (IsamTreiber)
        r = IsamTreiber->Search(index, was, gleich);
    // Here the second flag is set by eDBLimitAllErzwingen alone, so eDBLimitAll and eDBLimitCache
    // look alike to the driver. The exact-match wish gleich is passed to ISAM only.
    if (SqLiteTreiber)
        r = SqLiteTreiber->Search(index, was, dbLimit == eDBLimit1, dbLimit == eDBLimitAllErzwingen, SQLZusatz);
    return r;
}

bool TdbTreiber::trGroupBy(int index, const TSqlBedingung& SQLZusatz, const TSqlBedingung& GroupByZusatz)
{
    bool r = false;
    // ISAM gets neither condition nor grouping: it is simply placed on the first record of the
    // index.
    if (IsamTreiber)
        r = IsamTreiber->Erste(index, eDBLimitAll);
    if (SqLiteTreiber) {
        // Both grouping fields must be set before Erste, because its arguments carry only the row
        // condition. They stay set on return, so they outlive this call until something else
        // resets them.
        SqLiteTreiber->istgroupby = true;
        SqLiteTreiber->groupbyZusatz = GroupByZusatz;
        r = SqLiteTreiber->Erste(index, false, false, SQLZusatz);
    }
    return r;
}

bool TdbTreiber::trNaechste(int index)
{
    bool r = false;
    if (IsamTreiber)
        r = IsamTreiber->Naechste(index);
    if (SqLiteTreiber)
        r = SqLiteTreiber->Naechste(index);
    return r;
}

bool TdbTreiber::trVorige(int index)
{
    bool r = false;
    if (IsamTreiber)
        r = IsamTreiber->Vorige(index);
    if (SqLiteTreiber)
        r = SqLiteTreiber->Vorige(index);
    return r;
}

bool TdbTreiber::trChange(enumDBChangeTyp Fast, int worklen)
{
    // Asked before either driver is called, so a refused write leaves both back ends untouched and
    // looks to the caller like a failed one.
    if (istSchreibGesperrt())
        return false;
    bool r = false;
    if (IsamTreiber)
        r = IsamTreiber->Change(worklen);
    // Only eDBChangeFastChecked turns the flag on; eDBChangeFast is handled exactly like
    // eDBChangeStd.
    if (SqLiteTreiber)
        r = SqLiteTreiber->Change(worklen, Fast == eDBChangeFastChecked);
    return r;
}

bool TdbTreiber::trAdd(enumDBAddTyp Fast, int worklen)
{
    if (istSchreibGesperrt())
        return false;
    (void)Fast; // every add kind writes the same on SQLite
    bool r = false;
    if (IsamTreiber)
        r = IsamTreiber->Add(worklen);
    if (SqLiteTreiber)
        r = SqLiteTreiber->Add(worklen, false);
    return r;
}

void TdbTreiber::trClear()
{
    if (IsamTreiber)
        IsamTreiber->Clear();
    if (SqLiteTreiber)
        SqLiteTreiber->Clear();
}

bool TdbTreiber::trLoesche(bool naechste, int index, const TSqlBedingung& SQLZusatz)
{
    if (istSchreibGesperrt())
        return false;
    bool r = false;
    if (IsamTreiber)
        r = IsamTreiber->Loesche(naechste, index);
    // An empty condition deletes through the driver's position, with naechste and index. With a
    // condition, the rows are chosen by it alone and those two arguments play no part on SQLite.
    if (SqLiteTreiber)
        r = SQLZusatz.isEmpty() ? SqLiteTreiber->Loesche(naechste, index) : SqLiteTreiber->LoescheSQL(SQLZusatz);
    return r;
}

char* TdbTreiber::trGetPRec(bool erzwingen)
{
    char* r = nullptr;
    if (IsamTreiber)
        r = IsamTreiber->getPRec();
    if (SqLiteTreiber)
        r = SqLiteTreiber->getPRec(erzwingen);
    return r;
}

bool TdbTreiber::trLeereTabelle(bool loeschen)
{
    if (istSchreibGesperrt())
        return false;
    bool r = false;
    if (IsamTreiber) {
        IsamTreiber->LeereTabelle(loeschen);
        r = true;
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->Leeretabelle(loeschen);
    return r;
}

int TdbTreiber::trZaehle(int KeyNr, const TSqlBedingung& sqlzusatz, const QString& distinct)
{
    // A result of 0 can mean an empty table or a handle without drivers; the caller cannot tell
    // them apart.
    int r = 0;
    if (IsamTreiber)
        r = IsamTreiber->Zaehle(KeyNr);
    // KeyNr matters to ISAM only, while the condition and distinct matter to SQLite only.
    if (SqLiteTreiber)
        r = SqLiteTreiber->zaehle(sqlzusatz, distinct);
    return r;
}

int TdbTreiber::trUsedRecs()
{
    int r = 0;
    if (IsamTreiber)
        r = IsamTreiber->UsedRecs();
    if (SqLiteTreiber)
        r = SqLiteTreiber->zaehle({}, QStringLiteral("*"));
    return r;
}

int TdbTreiber::trRecordCount()
{
    int r = 0;
    // ISAM gives the same figure as in trUsedRecs; only SQLite has a separate call for each.
    if (IsamTreiber)
        r = IsamTreiber->UsedRecs();
    if (SqLiteTreiber)
        r = SqLiteTreiber->RecordCount();
    return r;
}

bool TdbTreiber::trFindByRef(qint64 Ref)
{
    bool r = false;
    if (IsamTreiber)
        r = IsamTreiber->FindByRef(Ref);
    if (SqLiteTreiber)
        r = SqLiteTreiber->getrecbyrefnr(Ref);
    return r;
}

bool TdbTreiber::trZeileAnnehmen(const QStringList& spalten, const SqlZeile& zeile)
{
    // Refused when an ISAM driver is present too: the row would position SQLite alone and leave
    // ISAM on its old record. The caller then has to read by reference instead.
    return SqLiteTreiber && !IsamTreiber && SqLiteTreiber->zeileAnnehmen(spalten, zeile);
}

bool TdbTreiber::trCheckTreiberTyp(enumTreiberTyp TreiberTyp) const
{
    switch (TreiberTyp) {
    case eTreiberSQLite: return SqLiteTreiber != nullptr;
    case eTreiberIsam: return IsamTreiber != nullptr;
    // eTreiberStr ends here, since the handle has no driver to test for it.
    default: return false;
    }
}

bool TdbTreiber::trNextKey(int Keynr, qint64& Ref, QString& KS)
{
    bool r = false;
    if (IsamTreiber)
        r = IsamTreiber->NextKey(Keynr, Ref, KS);
    // Ref and KS are the same variables in both calls, so with two drivers SQLite starts from
    // whatever the ISAM call left in them.
    if (SqLiteTreiber)
        r = SqLiteTreiber->NextKey(Keynr, Ref, KS);
    return r;
}

bool TdbTreiber::trPrevKey(int Keynr, qint64& Ref, QString& KS)
{
    bool r = false;
    if (IsamTreiber)
        r = IsamTreiber->PrevKey(Keynr, Ref, KS);
    if (SqLiteTreiber)
        r = SqLiteTreiber->PrevKey(Keynr, Ref, KS);
    return r;
}

bool TdbTreiber::trFindKeyAndRef(int Keynr, qint64& Ref, QString& KS, bool NFSD)
{
    bool r = false;
    if (IsamTreiber)
        r = IsamTreiber->FindKeyAndRef(Keynr, Ref, KS, NFSD);
    if (SqLiteTreiber)
        r = SqLiteTreiber->FindKeyAndRef(Keynr, Ref, KS, NFSD);
    return r;
}

qint64 TdbTreiber::trGetWorkRefNr()
{
    qint64 r = 0;
    if (IsamTreiber)
        r = IsamTreiber->GetWorkRefNr();
    if (SqLiteTreiber)
        r = SqLiteTreiber->GetWorkRefNr();
    return r;
}

int TdbTreiber::trUsedKeys(int keynr)
{
    int r = 0;
    if (IsamTreiber)
        r = IsamTreiber->UsedKeys(keynr);
    if (SqLiteTreiber)
        r = SqLiteTreiber->UsedKeys(keynr);
    return r;
}

QString TdbTreiber::trBuildkeywithnumber(int KeyNr)
{
    QString r;
    if (IsamTreiber)
        r = IsamTreiber->BuildKeyWithNumber(KeyNr);
    if (SqLiteTreiber)
        r = SqLiteTreiber->BuildKeyWithNumber(KeyNr);
    return r;
}

bool TdbTreiber::trStartCache(bool schluesselsicher, bool alles)
{
    // SQLite's answer is returned at once, so an ISAM driver beside it takes no part in the batch
    // and ignores both arguments.
    if (SqLiteTreiber)
        return SqLiteTreiber->StartCache(schluesselsicher, alles);
    return IsamTreiber && IsamTreiber->StartCache();
}

bool TdbTreiber::trEndcache(bool mitSpeichern)
{
    (void)mitSpeichern;
    // Ends the batch the same way for either value of mitSpeichern; a caller who wants the writes
    // undone must use trAbbruchCache.
    if (SqLiteTreiber)
        return SqLiteTreiber->EndCache();
    return IsamTreiber && IsamTreiber->EndCache();
}

bool TdbTreiber::trAbbruchCache()
{
    if (SqLiteTreiber)
        return SqLiteTreiber->AbbruchCache();
    if (IsamTreiber) {
        // Written records of a record file stay written; only the lock goes.
        (void)IsamTreiber->EndCache();
    }
    // Reached for ISAM and for a handle without drivers: false tells the caller that nothing was
    // undone, even though the ISAM batch has ended.
    return false;
}

void TdbTreiber::trSetCacheLimit(int i)
{
    if (SqLiteTreiber)
        SqLiteTreiber->setCacheLimit(i, 0);
}

void TdbTreiber::trUnterdrueckeSQLMonitor(bool b)
{
    if (SqLiteTreiber)
        SqLiteTreiber->keinSQLMonitor = b;
}

// This and the two index operations below exist for SQLite only; without that driver they answer
// false and do nothing.
bool TdbTreiber::trResetDatenbank() { return SqLiteTreiber && SqLiteTreiber->ResetDatenbank(); }

bool TdbTreiber::trErstelleIndexe() { return SqLiteTreiber && SqLiteTreiber->ResetIndexeFuerTabelle(); }

bool TdbTreiber::trLoescheIndexe() { return SqLiteTreiber && SqLiteTreiber->LoescheIndexeVonTabelle(); }

} // namespace melvok
