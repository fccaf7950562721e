/*
 * Reads and writes single fields of logbook records as text. In the native layout (kind 9) the
 * values lie in a block of tagged entries, and reading, writing and length checks all rest on the
 * one walk in lbfSuche. GetQSOStrGlob builds on GetQSOStrPrim: it fetches the stored text, fills
 * an empty column from related fields and then applies the column's display form. Other kinds are
 * handed to the LBAlt functions. Writing alters a record in memory or the call database, and the
 * global helper objects are tested before use, with a fallback or an empty text when one is
 * absent.
 */
#include "logbook/lbfeld.h"

#include "core/dates/hpdates.h"
#include "core/text/cp1252.h"
#include "core/text/hpstrings.h"
#include "logbook/dbqsobase.h"
#include "logbook/lbfeldalt.h"
#include "refdata/baender.h"
#include "refdata/dbcall.h"
#include "refdata/dbcalldat.h"
#include "refdata/modi.h"
#include "refdata/prefix.h"
#include "settings/project.h"
#include "settings/setups.h"

#include <cstring>
#include <memory>

namespace melvok {

namespace {

const QString kLbfQSLManager = QStringLiteral("__QSLManager__");

// A stored length outside the block is pulled back into it, -5 to 0 and 9000 to kLBBlock, so the
// walk in lbfSuche needs no bounds checks beyond this value.
int lbfUsed(const TLogbuchQy& r)
{
    const std::int32_t l = r.LBLaenge; // packed field: read into an aligned copy
    return l < 0 ? 0 : (l > kLBBlock ? kLBBlock : l);
}

// One sound entry: 0-based start and length.
struct LbfEintrag {
    int pos = -1;
    // Counts the whole entry with its length byte and tag, so the value starts at pos + 2 and has
    // len - 2 bytes.
    int len = 0;
};

// Walks the sound entries from the start: an entry counts while its length
// byte is at least 2 and it ends within the used length (itself at most
// 8,000). Returns the entry with the tag (pos -1 when none) and, in ende,
// where the sound entries end.
LbfEintrag lbfSuche(const TLogbuchQy& r, std::uint8_t tag, int& ende)
{
    LbfEintrag e;
    const int used = lbfUsed(r);
    int p = 0;
    // The tag byte at p + 1 is read too, so it must still lie inside the used length.
    while (p + 1 < used) {
        const int L = r.LB[p];
        // A length of 0 would never move p on, and 1 would leave no room for the tag; either ends
        // the walk.
        if (L < 2 || p + L > used)
            break;
        // The first entry with the tag wins. The walk goes on after a match because ende must be
        // the end of all sound entries, not of the one found.
        if (e.pos < 0 && r.LB[p + 1] == tag) {
            e.pos = p;
            e.len = L;
        }
        p += L;
    }
    ende = p;
    return e;
}

// Codes up to 32 off both ends.
QString lbfTrim(const QString& s) { return ohneRandSteuerzeichen(s); }

bool lbfEGB(enumLbWas w) { return w == eLbFiEingereicht || w == eLbFiBestaetigt || w == eLbFiGesperrt; }

std::uint8_t lbfDateiTyp(TdbProject* p)
{
    // Without a project or layout the kind is 0, which callers treat as not native.
    const TLLogbuch* l = p ? p->getLLP() : nullptr;
    return l ? l->DateiTyp : 0;
}

// Whether a descriptor of the project carries the global column.
bool lbfIstLogbuchFeld(TdbProject* p, int index, bool egb)
{
    TLBFelderXV3_100* t = p->getLBFelderP(egb);
    if (!t)
        return false;
    // The descriptors are counted from 1 to 100, not from 0.
    for (int i = 1; i <= 100; ++i)
        if ((*t)[i].Wert == index)
            return true;
    return false;
}

QString lbfBasisCall(const QString& call) { return oPrefix ? oPrefix->CallAusCall(call) : call.toUpper(); }

// The call-database field of a derived column; eCFAnzahl for none.
enumCallFeld lbfCallFeld(int column)
{
    switch (column) {
    case 23: return eCFExCall;
    case 24: return eCFDIG;
    case 25: return eCFAGCW;
    case 26: return eCFMF;
    case 27: return eCFCallBem;
    case 51: return eCFM1;
    case 52: return eCFM2;
    case 53: return eCFM3;
    case 54: return eCFM4;
    case 55: return eCFM5;
    case 56: return eCFM6;
    case 79: return eCFM7;
    case 80: return eCFM8;
    case 81: return eCFM9;
    case 82: return eCFM10;
    default: return eCFAnzahl;
    }
}

// Declared ahead because GetQSOStrPrim uses it before its definition at the end of the source.
enumTreiberTyp lbfTreiberTyp(TdbQSOBase* db);

QString lbfCallNotiz(const QString& call, TdbCall* notizTab, enumTreiberTyp tt)
{
    // A table passed in is read at its current record without a search, so the caller must already
    // have placed it on the right call.
    if (notizTab)
        return notizTab->Notiz();
    if (!oDatCall || call.isEmpty())
        return QString();
    TdbCall t(eCallCBNotiz, tt, eDBFlushNein);
    return t.FindeCall(lbfBasisCall(call)) ? t.Notiz() : QString();
}

// The columns derived from the call database for the record's call.
QString lbfAbgeleitet(const TLogbuchQy& r, int column, TdbCall* callTab, TdbCall* notizTab, enumTreiberTyp tt)
{
    const enumCallFeld f = lbfCallFeld(column);
    // 57 and 58 belong to no call field: 57 is the note itself, 58 only the mark "C" when a note
    // exists.
    if (f == eCFAnzahl && column != 57 && column != 58)
        return QString();
    bool da = false;
    const QString call = lbfTrim(LBEintragLesen(r, 2, da));
    if (f != eCFAnzahl) {
        if (call.isEmpty())
            return QString();
        const QString basis = lbfBasisCall(call);
        if (callTab) {
            // The search is skipped when the table already stands on the call, which saves lookups
            // when several columns of one QSO are read in turn. Otherwise it moves the caller's
            // table.
            if (callTab->Call() != basis && !callTab->FindeCall(basis))
                return QString();
            // The call is compared again after the search, so a record found under a different
            // call yields nothing.
            return callTab->Call() == basis ? lbfTrim(callTab->Feld(f)) : QString();
        }
        if (!oDatCall)
            return QString();
        TdbCall t(eCallCB, tt, eDBFlushNein);
        return t.FindeCall(basis) ? lbfTrim(t.Feld(f)) : QString();
    }
    const QString notiz = lbfCallNotiz(call, notizTab, tt);
    if (column == 57)
        return notiz;
    return notiz.isEmpty() ? QString() : QStringLiteral("C");
}

// The native value of a field index, as GetQSOStrPrim reads it.
QString lbfPrim(TdbProject* p, TdbQSOBase* db, int index, const TLogbuchQy* rec, enumLbWas w)
{
    bool istDatum = false;
    std::int32_t datum = 0;
    return GetQSOStrPrim(p, db, index, rec, w, nullptr, nullptr, QString(), istDatum, datum);
}

} // namespace

// --- The block ------------------------------------------------------------------

QString LBEintragLesen(const TLogbuchQy& rec, std::uint8_t tag, bool& gefunden)
{
    int ende = 0;
    const LbfEintrag e = lbfSuche(rec, tag, ende);
    gefunden = e.pos >= 0;
    if (!gefunden)
        return QString();
    return fromCp1252(reinterpret_cast<const char*>(rec.LB) + e.pos + 2, e.len - 2);
}

int LBGesundeLaenge(const TLogbuchQy& rec)
{
    // Tag 0 is a dummy: the end of the walk does not depend on which tag is looked for.
    int ende = 0;
    lbfSuche(rec, 0, ende);
    return ende;
}

bool LBEintragSchreiben(TLogbuchQy& rec, std::uint8_t tag, const QString& value)
{
    QString v = value;
    v.replace(QLatin1Char(';'), QLatin1Char(','));
    // Cutting to 253 characters before the conversion keeps n + 2 within 255, the most a length
    // byte can hold.
    v.truncate(kLBWertMax);
    const QByteArray bytes = toCp1252(v);
    const int n = int(bytes.size());
    int ende = 0;
    const LbfEintrag e = lbfSuche(rec, tag, ende);
    // Removing an entry that is not there succeeds without touching the record, not even an
    // unreadable tail.
    if (e.pos < 0 && n == 0)
        return true;
    // An identical value is left alone only if the sound entries also fill LBLaenge exactly;
    // otherwise the rewrite goes ahead and drops the tail.
    if (e.pos >= 0 && e.len == n + 2
        && std::memcmp(rec.LB + e.pos + 2, bytes.constData(), std::size_t(n)) == 0 && ende == rec.LBLaenge)
        return true;
    const int alt = e.pos < 0 ? 0 : e.len;
    // The new total is the sound length less the old entry plus the new one: 40 sound bytes, an
    // old entry of 7 and a 3-byte value give 40 - 7 + 5 = 38.
    const int neu = ende - alt + (n > 0 ? n + 2 : 0);
    // A replacement that would not fit is dropped like an append that does
    // not fit: the caller keeps the old value rather than a cut one.
    if (neu > kLBBlock)
        return false;
    // The result is assembled beside the record, since a value of another length shifts the
    // entries behind it. Clearing it first supplies the zero bytes after the last entry.
    std::uint8_t block[kLBBlock];
    std::memset(block, 0, sizeof block);
    const int pos = e.pos < 0 ? ende : e.pos;
    std::memcpy(block, rec.LB, std::size_t(pos));
    int w = pos;
    if (n > 0) {
        block[w] = std::uint8_t(n + 2);
        block[w + 1] = tag;
        std::memcpy(block + w + 2, bytes.constData(), std::size_t(n));
        w += n + 2;
    }
    // Entries behind the replaced one move up or down to follow the new value directly, keeping
    // their order. A new tag has none behind it, as it goes to the end.
    if (e.pos >= 0) {
        const int rest = ende - (e.pos + e.len);
        std::memcpy(block + w, rec.LB + e.pos + e.len, std::size_t(rest));
        w += rest;
    }
    std::memcpy(rec.LB, block, sizeof block);
    rec.LBLaenge = w;
    return true;
}

// --- Field access -------------------------------------------------------------------

QString GetQSOStrPrim(TdbProject* project, TdbQSOBase* db, int index, const TLogbuchQy* rec, enumLbWas eLbWas,
                      TdbCall* callTab, TdbCall* notizTab, const QString& picture, bool& istDatum,
                      std::int32_t& datum)
{
    // Only istDatum is reset here; datum keeps the caller's value unless a date is read, so it may
    // be used only when istDatum is true.
    istDatum = false;
    if (!project)
        return QString();
    TLogbuchQy kopie;
    const TLogbuchQy* r = LBRecord(db, rec, kopie);
    if (!r || picture == kLbfQSLManager)
        return QString();
    // The other logbook kinds cut their fields out of the raw record.
    if (lbfDateiTyp(project) != 9)
        return LBAltFeldLesen(project, db, *r, index, istDatum, datum);
    // The index must fit the one-byte tag. An empty block also ends the derived columns, which
    // need the call stored in it.
    if (index <= 0 || index > 255 || r->LBLaenge == 0)
        return QString();
    // The project's descriptors decide, not the block: a tag present in the block but missing from
    // the chosen descriptor set is treated as a derived column.
    if (!lbfIstLogbuchFeld(project, index, lbfEGB(eLbWas)))
        return lbfAbgeleitet(*r, index, callTab, notizTab, lbfTreiberTyp(db));
    bool da = false;
    QString v = LBEintragLesen(*r, std::uint8_t(index), da);
    if (!da)
        return QString();
    // The day number is an extra result; the text returned is still the stored one.
    if (index == 1) {
        istDatum = true;
        datum = ToDates::DateStringToDate(lbfTrim(v), QStringLiteral("dd.mm.yyyy"));
    } else if (index == 44 && v.size() == 4 && !v.contains(QLatin1Char(':'))) {
        // A time stored without a separator gets one, "1234" becoming "12:34".
        v = v.left(2) + QLatin1Char(':') + v.mid(2);
    }
    // A single character is returned as it is, so a lone blank survives where longer texts lose
    // their blank ends.
    return v.size() > 1 ? lbfTrim(v) : v;
}

QString GetQSOStrGlob(TdbProject* project, TdbQSOBase* db, int column, const TLogbuchQy* rec, enumLbWas eLbWas,
                      TdbCall* callTab, TdbCall* notizTab)
{
    if (!project)
        return QString();
    TLogbuchQy kopie;
    const TLogbuchQy* r = LBRecord(db, rec, kopie);
    if (!r)
        return QString();
    const bool nativ = lbfDateiTyp(project) == 9;
    int index = column;
    // Mode code and short time have no entry of their own here: 14 is worked out from the mode
    // text in 16, and 28 is cut from the time in 44.
    if (nativ)
        index = column == 14 ? 16 : (column == 28 ? 44 : column);
    else
        index = project->GlobCNr2Feldindex(column);
    bool istDatum = false;
    std::int32_t datum = 0;
    QString v = GetQSOStrPrim(project, db, index, r, eLbWas, callTab, notizTab, QString(), istDatum, datum);
    if (!nativ)
        v = LBAltSpalte(project, db, column, *r, v);

    // Only an empty column is filled from its neighbours, so a stored value always wins over a
    // calculated one.
    if (lbfTrim(v).isEmpty()) {
        switch (column) {
        case 15: case 17: {
            // Column 15 needs the band name as well, because its code is made from that name at
            // the end.
            const QString f = lbfTrim(lbfPrim(project, db, nativ ? 18 : project->getLLP()->FreqNr, r, eLbWas));
            if (!f.isEmpty() && oBaender)
                v = oBaender->Freq2BandName(f, eBandnameMitFrageZeichen);
            break;
        }
        case 18: {
            const int bandNr = nativ ? 17 : project->getLLP()->BandNr;
            const QString b = lbfTrim(lbfPrim(project, db, bandNr, r, eLbWas));
            // The mode text goes along with the band, as both are arguments of the lookup.
            if (!b.isEmpty() && oBaender)
                v = oBaender->BandName2FreqS(b, lbfPrim(project, db, 16, r, eLbWas));
            break;
        }
        case 40:
            if (nativ) {
                const QString f = lbfTrim(lbfPrim(project, db, 41, r, eLbWas));
                if (!f.isEmpty() && oBaender)
                    v = oBaender->Freq2BandName(f, eBandnameMitFrageZeichen);
            }
            break;
        case 50:
            v = lbfPrim(project, db, nativ ? 9 : project->getLLP()->CountyNr, r, eLbWas);
            break;
        default: break;
        }
    }
    // Column 22 is spared so that a lone blank let through by GetQSOStrPrim is not lost.
    if (column != 22)
        v = lbfTrim(v);
    if (nativ) {
        switch (column) {
        case 28:
            // Seconds are cut off first, then a one-digit hour is filled, "9:05" becoming "09:05".
            // Midnight counts as no time in this column.
            v = v.left(5);
            if (v.size() > 1 && v[1] == QLatin1Char(':'))
                v.prepend(QLatin1Char('0'));
            if (v == QLatin1String("00:00"))
                v.clear();
            break;
        case 44:
            if (v == QLatin1String("00:00") || v == QLatin1String(":"))
                v.clear();
            break;
        case 37:
            if (v == QLatin1String("00:00") || v == QLatin1String(":"))
                v.clear();
            // The cut can produce a new midnight: "00:00:00" passes the test above, becomes
            // "00:00" here and is cleared by the second test.
            v = v.left(5);
            if (v == QLatin1String("00:00"))
                v.clear();
            break;
        case 68:
            if (v == QLatin1String("0"))
                v.clear();
            // An empty distance stays empty; a value is right-aligned.
            if (!v.isEmpty())
                v = oStrings ? oStrings->LeftPad(v, 6) : v.rightJustified(6, QLatin1Char(' '));
            break;
        case 59: {
            // The number comes from the record itself and replaces whatever the block gave, so it
            // appears even when the block is empty.
            const std::int32_t a = r->autore;
            v = oStrings ? oStrings->Str(a, 6) : QString::number(a).rightJustified(6, QLatin1Char(' '));
            break;
        }
        default: break;
        }
    }
    // The codes come last because they need the trimmed and, where necessary, derived name.
    // Without the lookup object the code is a blank, not an empty text.
    if (column == 14)
        v = QString(oModi ? oModi->GetModeCode(v) : QChar(QLatin1Char(' ')));
    else if (column == 15)
        v = QString(oBaender ? oBaender->BandName2Code(v) : QChar(QLatin1Char(' ')));
    return v;
}

QString GetQSOStrRec(TdbProject* project, int column, const TLogbuchQy* rec, enumLbWas eLbWas)
{
    if (!project || !rec)
        return QString();
    bool istDatum = false;
    std::int32_t datum = 0;
    // No table object is passed, so kind 5, whose fields are read through that object, gives an
    // empty text here.
    return GetQSOStrPrim(project, nullptr, project->GlobCNr2Feldindex(column), rec, eLbWas, nullptr, nullptr,
                         QString(), istDatum, datum);
}

namespace {
bool lbfSetzen(TdbProject* project, TdbQSOBase* db, TLogbuchQy& rec, int index, TdbCall* callTab,
               const QString& value)
{
    // Other kinds get the value uncut, since the limit of 253 characters belongs to the native
    // entry block.
    if (project && lbfDateiTyp(project) != 9)
        return LBAltFeldSchreiben(project, db, rec, index, value);
    if (!project || index <= 0 || index > 255)
        return false;
    QString v = value;
    // The same cleaning as in LBEintragSchreiben, needed here too because the value may go to the
    // call database instead of the block.
    v.replace(QLatin1Char(';'), QLatin1Char(','));
    v.truncate(kLBWertMax);
    if (project->GlobCNr2Internindex(std::uint8_t(index)) == 0) {
        const enumCallFeld f = lbfCallFeld(index);
        if (f == eCFAnzahl)
            return false;
        bool da = false;
        const QString call = lbfTrim(LBEintragLesen(rec, 2, da));
        if (call.isEmpty())
            return false;
        // Unlike reading, this does not compare or search the call: the table must already stand
        // on the record's call, or another call's field is set.
        if (callTab) {
            callTab->SetFeld(f, v);
            return false;
        }
        if (!oDatCall)
            return false;
        TdbCall t(eCallCB, eTreiberSQLite, eDBFlushNein);
        // Each step runs only if the one before succeeded, so a call the database does not know is
        // not added.
        if (t.FindeCall(lbfBasisCall(call)) && t.SetFeld(f, v) && !t.Change(eDBChangeFast)) {
            // The call table reports its own failure; the logbook record is
            // not touched either way.
        }
        return false;
    }
    if (!LBEintragSchreiben(rec, std::uint8_t(index), v)) {
        // Dropped: the block would not hold the entry.
    }
    return false;
}
} // namespace

bool SetQSOStrPrim(TdbProject* project, TLogbuchQy& rec, int index, TdbCall* callTab, enumLbWas eLbWas,
                   const QString& value)
{
    (void)eLbWas;
    // Without a table object a kind 5 record cannot be written, and the answer is False.
    return lbfSetzen(project, nullptr, rec, index, callTab, value);
}

QChar QSLStatus(TdbProject* project, TdbQSOBase* db, int column, const TLogbuchQy* rec, enumLbWas eLbWas, QChar C)
{
    const QString v = GetQSOStrGlob(project, db, column, rec, eLbWas);
    // A given character is looked up directly and needs no settings.
    if (!C.isNull())
        return v.contains(C) ? C : QChar();
    if (!oSetups)
        return QChar();
    const ToSetupQSL& q = *oSetups->getQSL();
    if (column == 12) {
        for (QChar c : v)
            if (q.BestaetigtZeichen.contains(c))
                return QLatin1Char('J');
    } else if (column == 13) {
        // An unset mark is a null character and must not take part in the search.
        if (!q.QSLversenden[0].isNull() && v.contains(q.QSLversenden[0]))
            return QLatin1Char('J');
        for (QChar g : q.QSLgesendet)
            if (!g.isNull() && v.contains(g))
                return QLatin1Char('J');
    }
    return QChar();
}

const TLogbuchQy* LBRecord(TdbQSOBase* db, const TLogbuchQy* rec, TLogbuchQy& copy)
{
    if (rec)
        return rec;
    if (!db)
        return nullptr;
    // The pointer returned refers to the caller's copy, which therefore has to live as long as the
    // pointer is used.
    copy = db->getRecXv3();
    return &copy;
}

bool SetQSOStrPrim(TdbProject* project, TdbQSOBase* db, int index, TdbCall* callTab, enumLbWas eLbWas,
                   const QString& value)
{
    if (!db)
        return false;
    TLogbuchQy r = db->getRecXv3();
    const TLogbuchQy vorher = r;
    (void)eLbWas;
    const bool ergebnis = lbfSetzen(project, db, r, index, callTab, value);
    // The comparison replaces the return value, which is False for native writes. For kind 5 the
    // record was already handed to db inside the call and r is unchanged, so nothing is set a
    // second time.
    if (std::memcmp(&vorher, &r, sizeof r) != 0)
        db->setRec(r);
    return ergebnis;
}

namespace {
enumTreiberTyp lbfTreiberTyp(TdbQSOBase* db) { return db ? db->TreiberTyp : eTreiberSQLite; }
} // namespace

} // namespace melvok
