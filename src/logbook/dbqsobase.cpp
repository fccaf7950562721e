/*
 * Serves one table of a project through a pair of record copies for each layout, an edit copy
 * (neuRec) and a copy of the record as last read or written (iRec). The table kind in Typ picks
 * the layout, and the copying, sizing and key building follow from it. reload_ fills the copies
 * from the driver's buffer; Change and Add go the other way, from the edit copy into the buffer
 * and on to the table. Once LockDB has stored a driver, Change, Add and Clear bypass the copies
 * and work on the driver's own record.
 */
#include "logbook/dbqsobase.h"

#include "core/dates/hpdates.h"
#include "core/text/cp1252.h"
#include "core/text/hpstrings.h"
#include "logbook/datqso.h"
#include "refdata/prefix.h"
#include "settings/project.h"

#include <cstring>

namespace melvok {

namespace {

// Bytes to write: the head plus the used part of the block. Clamping keeps the result between
// kLogbuchQyKopf and kLogbuchQyKopf + kLBBlock whatever LBLaenge says; an LBLaenge of -5 gives the
// head alone.
int dqbLaenge(const TLogbuchQy& r)
{
    const std::int32_t l = r.LBLaenge;
    return (l < 0 ? 0 : (l > kLBBlock ? kLBBlock : l)) + kLogbuchQyKopf;
}

// Exactly 14 characters: a six-character call gets eight blanks, a longer text is cut. Only ISAM
// keys use this; the others take the call at its own length.
QString dqbPad14(const QString& s) { return s.size() >= 14 ? s.left(14) : s + QString(14 - s.size(), QLatin1Char(' ')); }

QString dqbLink(std::int32_t i, bool isam)
{
    return oStrings ? oStrings->link2KeyStr(i, isam) : QString::number(i);
}

} // namespace

TdbQSOBase::TdbQSOBase(TdbProject* project, enumQSO typ, const QString& DName, enumTreiberTyp treiberTyp,
                       bool keinTest)
    : TdbBase(treiberTyp), Typ(typ), keintest(keinTest), dbProjectFest(project)
{
    // Finding the table closed is a normal case here, so getDB is asked without its message.
    ohnegetDBMeldung = true;
    // The table is opened only when it is not open yet. mitopendb records that, so the destructor
    // closes just what this object opened and leaves a table that was already open alone.
    if (!getDB() && oDatQSO)
        mitopendb = oDatQSO->Open(dbProjectFest, qsoSet(Typ), TreiberLocal, DName, TreiberTyp, !keintest);
    ohnegetDBMeldung = false;
}

TdbQSOBase::~TdbQSOBase()
{
    if (mitopendb && oDatQSO)
        oDatQSO->Close(dbProjectFest, qsoSet(Typ), false, TreiberLocal, TreiberTyp, !keintest);
}

bool TdbQSOBase::istNativ() const
{
    switch (Typ) {
    case eQSOLXV3: case eQSOQXV3: case eQSOLXv3_2: case eQSOLDXAW: case eQSOLUndo: case eQSOQXv3_2: return true;
    default: return false;
    }
}

TdbTreiber* TdbQSOBase::getDB()
{
    if (Typ == eQSOLXV3 && LockedDrv)
        return LockedDrv;
    return oDatQSO ? oDatQSO->getDB(dbProjectFest, Typ, TreiberTyp, TreiberLocal, !keintest, !ohnegetDBMeldung)
                   : nullptr;
}

// One switch serves both sets of copies. It must choose the same layout as recSize, because the
// memcpy and memset calls take the pointer from here and the length from there.
char* TdbQSOBase::satzDesTyps(TLogbuchQy& xv3, TLogBuchA2000& a2000, TQSLvia& qslVia, TLogNotiz& notiz) const
{
    switch (Typ) {
    case eQSOLA2000: case eQSOQA2000: return reinterpret_cast<char*>(&a2000);
    case eQSOQSLviaXv2: return reinterpret_cast<char*>(&qslVia);
    case eQSOLogNotiz: return reinterpret_cast<char*>(&notiz);
    case eQSOImportA98: return nullptr;
    default: return reinterpret_cast<char*>(&xv3);
    }
}

char* TdbQSOBase::neuRec() { return satzDesTyps(neuRecXv3, neuRecA2000, neuRecQSLviaXv2, neuRecLognotiz); }

char* TdbQSOBase::iRec() { return satzDesTyps(iRecXv3, iRecA2000, iRecQSLviaXv2, iRecLognotiz); }

int TdbQSOBase::recSize() const
{
    switch (Typ) {
    case eQSOLA2000: case eQSOQA2000: return int(sizeof(TLogBuchA2000));
    case eQSOQSLviaXv2: return int(sizeof(TQSLvia));
    case eQSOLogNotiz: return int(sizeof(TLogNotiz));
    case eQSOImportA98: return 0;
    default: return int(sizeof(TLogbuchQy));
    }
}

int TdbQSOBase::schreibLaenge() const
{
    // Only the TLogbuchQy kinds pass a shortened length; the fixed layouts pass 0.
    return istNativ() ? dqbLaenge(neuRecXv3) : 0;
}

void TdbQSOBase::reload_(bool updateNeuRec, bool updateIRec, bool erzwingen)
{
    if ((!updateNeuRec && !updateIRec) || Typ == eQSOLB6 || !hatFamilie())
        return;
    const char* p = getPRec(erzwingen);
    if (!p)
        return;
    // The full recSize is copied, not the used length, so the driver's buffer must hold at least
    // that many bytes.
    const int n = recSize();
    if (updateIRec)
        std::memcpy(iRec(), p, std::size_t(n));
    if (updateNeuRec)
        std::memcpy(neuRec(), p, std::size_t(n));
}

// Built from iRec, not from the edit copy: after the user changes call, date or time in neuRec,
// the key still names the row as it was stored.
QString TdbQSOBase::getHauptKeyStr()
{
    const bool isam = TreiberTyp == eTreiberIsam;
    const QString sep = sqlTrenner();
    switch (Typ) {
    case eQSOLA2000: case eQSOQA2000: {
        const QString call = oPrefix ? oPrefix->CallAusCall(iRecA2000.amCall.str()) : iRecA2000.amCall.str();
        return (isam ? dqbPad14(call) : call) + sep + ToDates::DateToSortString(iRecA2000.amDatum, isam) + sep
               + ToDates::TimeToSortString(iRecA2000.amUTCf, isam);
    }
    case eQSOQSLviaXv2: {
        const QString call = iRecQSLviaXv2.xvCall.str();
        return (isam ? dqbPad14(call) : call) + sep + ToDates::DateToSortString(iRecQSLviaXv2.xvDatum, isam) + sep
               + ToDates::TimeToSortString(iRecQSLviaXv2.xvZeit, isam);
    }
    case eQSOLogNotiz: {
        const QString call = iRecLognotiz.lnCall.str();
        return dqbLink(iRecLognotiz.lnLogB, isam) + sep + (isam ? dqbPad14(call) : call) + sep
               + ToDates::DateToSortString(iRecLognotiz.lnDate, isam) + sep
               + ToDates::TimeToSortString(iRecLognotiz.lnTime, isam);
    }
    case eQSOImportA98: return QString();
    default: return dqbLink(iRecXv3.autore, isam);
    }
}

std::uint8_t TdbQSOBase::getHauptKeyNr()
{
    return (Typ == eQSOLA2000 || Typ == eQSOQA2000) ? 2 : 1;
}

bool TdbQSOBase::neuenSatzInPuffer()
{
    if (Typ == eQSOImportA98 || Typ == eQSOLB6)
        return false;
    char* w = getPRec(false);
    if (!w)
        return false;
    std::memcpy(w, neuRec(), std::size_t(recSize()));
    return true;
}

bool TdbQSOBase::Change(enumDBChangeTyp Fast)
{
    // With a locked driver the caller has edited LockedRec in place, so neuRec is not consulted.
    if (LockedDrv)
        return LockedRec && LockedDrv->trChange(Fast, dqbLaenge(*LockedRec));
    // Positioning comes before the buffer is filled, since a row read afterwards could replace the
    // edited record there.
    if (!FindeAktuellen(false))
        return false;
    if (!neuenSatzInPuffer())
        return false;
    const bool r = ChangePrim(Fast, schreibLaenge());
    // iRec follows only a successful write; after a failure the main key still belongs to the old
    // row.
    if (r)
        std::memcpy(iRec(), neuRec(), std::size_t(recSize()));
    return r;
}

bool TdbQSOBase::Add(enumDBAddTyp Fast)
{
    if (LockedDrv)
        return LockedRec && LockedDrv->trAdd(Fast, dqbLaenge(*LockedRec));
    // ClearPrim must leave neuRec intact, because the new record is copied from it below.
    ClearPrim();
    if (!getDB())
        return false;
    if (!neuenSatzInPuffer())
        return false;
    const bool r = AddPrim(Fast, schreibLaenge());
    if (r) {
        // Only the logbook numbers its records itself; the work, award and
        // undo tables keep the number their records were given (taking the
        // row number there would renumber the QSO on its next change).
        if (Typ == eQSOLXV3 || Typ == eQSOLXv3_2) {
            if (TreiberTyp == eTreiberSQLite) {
                const qint64 ref = getWorkRefNr();
                // The row reference can be negative; the record takes its absolute value, so -57
                // becomes 57.
                neuRecXv3.autore = std::int32_t(ref < 0 ? -ref : ref);
            } else if (const char* wr = getPRec(false)) {
                // Other drivers leave the number in their buffer, so it is read back from there
                // after the write.
                neuRecXv3.autore = reinterpret_cast<const TLogbuchQy*>(wr)->autore;
            }
        }
        std::memcpy(iRec(), neuRec(), std::size_t(recSize()));
    }
    return r;
}

void TdbQSOBase::Clear()
{
    if (LockedDrv) {
        LockedDrv->trClear();
        return;
    }
    ClearPrim();
    if (!hatFamilie())
        return;
    std::memset(neuRec(), 0, std::size_t(recSize()));
    std::memset(iRec(), 0, std::size_t(recSize()));
}

void TdbQSOBase::LockDB(bool lock)
{
    (void)lock;
    if (TreiberTyp != eTreiberIsam || !oDatQSO)
        return;
    LockedDrv = getDB();
    LockedRec = oDatQSO->getRecLogbuchQy(dbProjectFest, eLbLog, TreiberTyp, TreiberLocal);
}

// Under SQLite the edit copy stands in for the locked record, so callers can edit through one
// pointer with either driver. Otherwise the result is whatever LockDB stored, which may be null.
PLogbuchQy TdbQSOBase::GetLockedRec() { return TreiberTyp == eTreiberSQLite ? &neuRecXv3 : LockedRec; }

PLogbuchQy TdbQSOBase::GetAktRecXv3()
{
    PLogbuchQy r = GetLockedRec();
    // The fallback keeps the result non-null; getRecXv3, getAutore and setRec dereference it
    // unchecked.
    return r ? r : &neuRecXv3;
}

PLogbuchQy TdbQSOBase::GetDBRec()
{
    if (PLogbuchQy r = GetLockedRec())
        return r;
    if (Typ == eQSOLXV3)
        return reinterpret_cast<PLogbuchQy>(getPRec(false));
    return nullptr;
}

TLogbuchQy TdbQSOBase::getRecXv3() { return *GetAktRecXv3(); }

void TdbQSOBase::setRec(const TLogbuchQy& r)
{
    PLogbuchQy akt = GetAktRecXv3();
    // r may be the active record itself, for instance when it was obtained through GetAktRecXv3.
    if (akt != &r)
        std::memmove(akt, &r, sizeof r);
    neuRecXv3 = *akt;
    // Setting iRec as well moves the main key to r, so a later Change looks for the row of r and
    // not for the one read before.
    iRecXv3 = *akt;
}

void TdbQSOBase::setRec(const TLogBuchA2000& r)
{
    neuRecA2000 = r;
    iRecA2000 = r;
}

void TdbQSOBase::setRec(const TQSLvia& r)
{
    neuRecQSLviaXv2 = r;
    iRecQSLviaXv2 = r;
}

void TdbQSOBase::setRec(const TLogNotiz& r)
{
    neuRecLognotiz = r;
    iRecLognotiz = r;
}

QChar TdbQSOBase::Abgleich() const
{
    if (!istNativ())
        return QChar();
    const unsigned char b = static_cast<unsigned char>(neuRecXv3.abgleich);
    return b == 0 ? QChar() : cp1252ToChar(b);
}

void TdbQSOBase::setAbgleich(QChar c)
{
    if (istNativ())
        neuRecXv3.abgleich = char(c.unicode() & 0xFF);
}

std::int32_t TdbQSOBase::getAutore() { return GetAktRecXv3()->autore; }

QString TdbQSOBase::getLogNotiz() const
{
    if (Typ != eQSOLogNotiz)
        return QString();
    int n = 0;
    // The text ends at a zero byte, at byte 26 or at the full field length, so a completely filled
    // note needs no terminator.
    while (n < kLogNotizText && neuRecLognotiz.lnNote[n] != 0 && neuRecLognotiz.lnNote[n] != 26)
        ++n;
    return fromCp1252(neuRecLognotiz.lnNote, n);
}

} // namespace melvok
