/*
 * Puts the call-specific steps on top of the base cursor: look-ups, guarded writes, copying,
 * learning from a QSO and the clean-up of mass values. A successful FindeCall fills the edit copy,
 * the setters alter that copy, and Add or Change stores it, so finding or clearing must come
 * before setting. LerneCall and Korrektur both run through this chain and collect failures in a
 * flag instead of stopping at the first value that does not fit.
 */
#include "refdata/dbcall.h"

#include "core/hooks.h"
#include "refdata/dbcalldat.h"

namespace melvok {

namespace {

// Above this many records of a value the clean-up pass runs.
constexpr int kCallLkSchwelle = 30;
// A pass changes at most this many records; the rest waits for the next close.
constexpr int kCallLkMaxAenderungen = 5000;

const QString kCallLkDOK = QStringLiteral("P56");
const QString kCallLkDIG = QStringLiteral("EPC");

} // namespace

TdbCall::TdbCall(enumCall aTyp, enumTreiberTyp treiberTyp, enumDBFlushMode aflush, const QString& Version)
    : TdbCallBase(aTyp, treiberTyp), flush(aflush)
{
    (void)Version;
}

bool TdbCall::FindeCall(const QString& s, bool CacheErlaubt)
{
    (void)CacheErlaubt;
    // A call of blanks names no record; on SQLite it would match any.
    if (s.trimmed().isEmpty()) {
        ClearPrim();
        return false;
    }
    // The record-file key is ten characters wide, upper case and filled with blanks, so a
    // six-character call gets four of them. SQLite receives the text as it stands.
    const QString was = TreiberTyp == eTreiberIsam ? s.left(10).leftJustified(10, QLatin1Char(' ')).toUpper() : s;
    return Finde(was, 1, true, eDBLimit1);
}

bool TdbCall::SearchCall(const QString& s, enumDBSearch gleich)
{
    const QString was = TreiberTyp == eTreiberIsam ? s.left(10).leftJustified(10, QLatin1Char(' ')) : s;
    return Search(was, 1, eDBLimit1, gleich == eDBSearchGleich || gleich == eDBSearchCheckedGleich);
}

bool TdbCall::SearchGebDatum(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    if (Typ != eCallHG)
        return false;
    return Search(s, 15, dbLimit, gleich == eDBSearchGleich || gleich == eDBSearchCheckedGleich);
}

bool TdbCall::hatEditCall() const
{
    // Call() answers with an empty text for eCallContLoc, so that kind is read straight from its
    // record; otherwise all its writes would be refused.
    QString c;
    switch (Typ) {
    case eCallContLoc: c = neuRecContLoc.Call.str(); break;
    default: c = Call(); break;
    }
    return !c.trimmed().isEmpty();
}

// The flush mode only concerns the record-file back end, which buffers
// writes on its own; on SQLite every write is part of the connection's
// transaction and the mode has nothing to switch.
bool TdbCall::Add(enumDBAddTyp Fast)
{
    if (!getDB() || !hatEditCall())
        return false;
    return TdbCallBase::Add(Fast);
}

bool TdbCall::Change(enumDBChangeTyp Fast)
{
    if (!getDB() || !hatEditCall())
        return false;
    return TdbCallBase::Change(Fast);
}

bool TdbCall::copyFrom(TdbBase* d, enumDBcopyWie wie, bool schnell)
{
    auto* quelle = dynamic_cast<TdbCallBase*>(d);
    if (!quelle)
        return false;
    auto istHGArt = [](enumCall t) { return t == eCallHG || t == eCallHGUpd; };
    if (!istHGArt(Typ) || !istHGArt(quelle->getTyp()))
        return false;
    if (wie == eDBcopyAdd)
        Clear();
    // The source's edit copy is taken, so its unsaved edits come along. The parameter schnell
    // matters only for adding; a change is written fast either way.
    neuRecHG = quelle->neuRecHG;
    if (wie == eDBcopyAdd)
        return Add(schnell ? eDBAddFast : eDBAddStd);
    if (wie == eDBcopyChange)
        return Change(eDBChangeFast);
    return true;
}

bool TdbCall::LerneCall(const QString& basisCall, const TCallLernen& werte)
{
    const QString call = basisCall.trimmed();
    if (call.isEmpty() || !getDB())
        return false;
    const bool gefunden = FindeCall(call);
    if (!gefunden) {
        // Both copies are emptied first, so that no field of a record loaded earlier ends up under
        // the new call.
        Clear();
        SetCall(call);
    }
    bool ok = true;
    bool etwas = false;
    auto setze = [&](enumCallFeld f, const QString& v) {
        if (v.trimmed().isEmpty())
            return;
        etwas = true;
        if (!SetFeld(f, v))
            ok = false;
    };
    setze(werte.DOKalsLDK ? eCFLDK : eCFDOK, werte.DOK);
    setze(eCFDIG, werte.DIG);
    setze(eCFAGCW, werte.AGCW);
    setze(eCFMF, werte.MF);
    setze(eCFName, werte.Name);
    setze(eCFQTH, werte.QTH);
    // The write stands before ok, so the values that did fit are stored even if another one did
    // not. A missing station is added even when no value came with it.
    if (!gefunden)
        return Add(eDBAddStd) && ok;
    if (etwas && !Change(eDBChangeStd))
        return false;
    return ok;
}

bool TdbCall::bereinigePass(const QString& spalte, const QString& wert, enumCallFeld feld,
                            enumCallFeld anderesFeld, const QString& anderWert)
{
    // Exactly 30 records still count as normal and stay untouched; the pass starts at 31.
    const int n = Zaehle(TSqlBedingung(spalte + QStringLiteral("=?"), {wert}), QStringLiteral("*"));
    if (n <= kCallLkSchwelle)
        return true;
    bool ok = StartCache(true, true);
    int geaendert = 0;
    bool steht = Search(QString(), 1, eDBLimitAllErzwingen, false,
                        TSqlBedingung(QStringLiteral("(") + spalte + QStringLiteral("=?)"), {wert}));
    while (steht) {
        if (Feld(feld) == wert) {
            SetFeld(feld, QString());
            // Both values go in one write: a record with P56 and EPC loses both in the first pass
            // and no longer counts in the second. A different partner value stays.
            if (Feld(anderesFeld) == anderWert)
                SetFeld(anderesFeld, QString());
            ++geaendert;
            if (!Change(eDBChangeFast))
                ok = false;
            if (geaendert >= kCallLkMaxAenderungen)
                break;
        }
        steht = Naechste(true, true);
    }
    // EndCache is called before ok is looked at, so the cache is ended even after a failed write.
    return EndCache(true) && ok;
}

bool TdbCall::Korrektur()
{
    if (setupsView().datenbankenSchnellSchliessen() || !getDB())
        return true;
    bool ok = true;
    if (Typ == eCallHG) {
        const QStringList calls = oDatCall ? oDatCall->KorrekturBlacklistCalls : QStringList();
        for (const QString& c : calls) {
            // The record itself stays; only a name that is exactly BLACKLIST is emptied.
            if (FindeCall(c) && Name() == QLatin1String("BLACKLIST")) {
                SetName(QString());
                ok = Change(eDBChangeFast) && ok;
            }
        }
        // The pass stands to the left of ok, so it runs even if an earlier step failed.
        ok = bereinigePass(QStringLiteral("CD_DOK"), kCallLkDOK, eCFDOK, eCFDIG, kCallLkDIG) && ok;
        ok = bereinigePass(QStringLiteral("CD_DIG"), kCallLkDIG, eCFDIG, eCFDOK, kCallLkDOK) && ok;
    } else if (Typ == eCallCB) {
        ok = bereinigePass(QStringLiteral("CB_DOK"), kCallLkDOK, eCFDOK, eCFDIG, kCallLkDIG) && ok;
        ok = bereinigePass(QStringLiteral("CB_DIG"), kCallLkDIG, eCFDIG, eCFDOK, kCallLkDOK) && ok;
    }
    return ok;
}

} // namespace melvok
