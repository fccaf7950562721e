/*
 * Moves call records between the table and two memory copies and gives the differing record
 * layouts one set of field accessors. Reading fills iRec, the record as stored, and on request
 * neuRec, the edit copy; getters and setters work on neuRec, and Add or Change sends it to the
 * table and then brings iRec level. Typ selects the record, and kCallFeldOrte tells where a field
 * lives in it. An edit therefore reaches the table only through Add or Change, while the key of
 * the current record still comes from iRec.
 */
#include "refdata/dbcallbase.h"

#include "core/text/cp1252.h"
#include "refdata/dbcallbaseproc.h"
#include "refdata/dbcalldat.h"

#include <algorithm>
#include <cstring>

namespace melvok {

namespace {

// Which kinds of background data serve a field.
enum : std::uint8_t {
    kCBHGAlle = 0,       // eCallHG, eCallHG2, eCallHGUpd
    kCBHGNur12 = 1,      // eCallHG, eCallHG2
    kCBHGNur1 = 2        // eCallHG
};

// Where a field lives in each record type: a tag (0 none) or a fixed
// short string (offset, capacity; capacity 0 none, -1 one character).
struct CallFeldOrt {
    // A tag is handed to the tagged-block routines of the background data or the callbook. The
    // same field usually has different tags in the two, Loc for instance 10 and 7.
    std::uint8_t hgTag;
    std::uint8_t hgLesen;     // kinds of background data for the getter
    std::uint8_t hgSchreiben; // ... and for the setter
    std::uint8_t cbTag;
    // Whether a field exists is decided by the capacity, not the offset, because offset 0 is also
    // what a missing field carries.
    int a2000Off, a2000Cap;   // TCallBuchA2000
    int xv2Off, xv2Cap;       // CallXv2Dat
    int locOff, locCap;       // TContCallLoc
};

// Offset and capacity both come from the record type itself, so a changed string length there
// carries over into the table.
#define CB_A(f) int(offsetof(TCallBuchA2000, f)), int(decltype(TCallBuchA2000::f)::capacity)
#define CB_X(f) int(offsetof(CallXv2Dat, f)), int(decltype(CallXv2Dat::f)::capacity)
#define CB_KEIN 0, 0

// The rows are indexed directly by enumCallFeld and must keep its order; a row added or moved on
// one side only would send the fields behind it to wrong places. The names in the row comments are
// not checked by anything.
const CallFeldOrt kCallFeldOrte[eCFAnzahl] = {
    /* Loc */ {10, kCBHGAlle, kCBHGAlle, 7, CB_A(cbLOC), CB_KEIN, int(offsetof(TContCallLoc, Loc)), 6},
    /* DIG */ {1, kCBHGAlle, kCBHGAlle, 1, CB_A(cbDIG), CB_X(DIGNr), CB_KEIN},
    /* AGCW */ {2, kCBHGAlle, kCBHGAlle, 2, CB_A(cbAGCW), CB_X(AGCWNr), CB_KEIN},
    /* ExCall */ {3, kCBHGAlle, kCBHGAlle, 3, CB_A(cbExCALL), CB_X(EXCALL), CB_KEIN},
    /* Kennung */ {4, kCBHGAlle, kCBHGAlle, 0, CB_KEIN, int(offsetof(CallXv2Dat, Kennung)), -1, CB_KEIN},
    /* Name */ {5, kCBHGAlle, kCBHGAlle, 4, CB_A(cbName), CB_X(Name), CB_KEIN},
    /* MF */ {6, kCBHGAlle, kCBHGAlle, 5, CB_A(cbMFno), CB_X(MFNr), CB_KEIN},
    /* DOK */ {7, kCBHGAlle, kCBHGAlle, 6, CB_A(cbDOK8), CB_X(DOK), CB_KEIN},
    /* ExCall2 */ {8, kCBHGAlle, kCBHGAlle, 0, CB_KEIN, CB_KEIN, CB_KEIN},
    /* ExCall3 */ {9, kCBHGAlle, kCBHGAlle, 0, CB_KEIN, CB_KEIN, CB_KEIN},
    /* GebDatum */ {11, kCBHGAlle, kCBHGAlle, 18, CB_KEIN, CB_KEIN, CB_KEIN},
    /* EMailwww */ {12, kCBHGAlle, kCBHGAlle, 19, CB_KEIN, CB_KEIN, CB_KEIN},
    /* Mitglied */ {13, kCBHGAlle, kCBHGAlle, 20, CB_KEIN, CB_KEIN, CB_KEIN},
    /* GebJahr */ {14, kCBHGAlle, kCBHGAlle, 21, CB_KEIN, CB_KEIN, CB_KEIN},
    /* M1 */ {15, kCBHGAlle, kCBHGAlle, 8, CB_A(cbM1), CB_KEIN, CB_KEIN},
    /* M2 */ {16, kCBHGAlle, kCBHGAlle, 9, CB_A(cbM2), CB_KEIN, CB_KEIN},
    /* M3 */ {17, kCBHGAlle, kCBHGAlle, 10, CB_A(cbM3), CB_KEIN, CB_KEIN},
    /* M4 */ {18, kCBHGAlle, kCBHGAlle, 11, CB_A(cbM4), CB_KEIN, CB_KEIN},
    /* M5 */ {19, kCBHGAlle, kCBHGAlle, 12, CB_A(cbM5), CB_KEIN, CB_KEIN},
    /* M6 */ {20, kCBHGAlle, kCBHGAlle, 13, CB_A(cbM6), CB_KEIN, CB_KEIN},
    /* LDK */ {21, kCBHGAlle, kCBHGAlle, 14, CB_KEIN, CB_KEIN, CB_KEIN},
    /* M7 */ {22, kCBHGAlle, kCBHGAlle, 32, CB_KEIN, CB_KEIN, CB_KEIN},
    /* M8 */ {23, kCBHGAlle, kCBHGAlle, 33, CB_KEIN, CB_KEIN, CB_KEIN},
    /* M9 */ {24, kCBHGAlle, kCBHGAlle, 34, CB_KEIN, CB_KEIN, CB_KEIN},
    /* M10 */ {25, kCBHGAlle, kCBHGAlle, 35, CB_KEIN, CB_KEIN, CB_KEIN},
    // The update records carry no QTH, state, county or time zone.
    /* QTH */ {26, kCBHGNur12, kCBHGNur12, 15, CB_A(cbQTH), CB_KEIN, CB_KEIN},
    /* QSLvia */ {0, kCBHGAlle, kCBHGAlle, 16, CB_A(_cbQSL_via), CB_KEIN, CB_KEIN},
    /* CallBem */ {0, kCBHGAlle, kCBHGAlle, 17, CB_A(cbCallBem), CB_KEIN, CB_KEIN},
    /* Op1 */ {0, kCBHGAlle, kCBHGAlle, 22, CB_KEIN, CB_KEIN, CB_KEIN},
    /* Op2 */ {0, kCBHGAlle, kCBHGAlle, 23, CB_KEIN, CB_KEIN, CB_KEIN},
    /* Op3 */ {0, kCBHGAlle, kCBHGAlle, 24, CB_KEIN, CB_KEIN, CB_KEIN},
    /* Op4 */ {0, kCBHGAlle, kCBHGAlle, 25, CB_KEIN, CB_KEIN, CB_KEIN},
    /* Op5 */ {0, kCBHGAlle, kCBHGAlle, 26, CB_KEIN, CB_KEIN, CB_KEIN},
    /* Op6 */ {0, kCBHGAlle, kCBHGAlle, 27, CB_KEIN, CB_KEIN, CB_KEIN},
    /* Op7 */ {0, kCBHGAlle, kCBHGAlle, 28, CB_KEIN, CB_KEIN, CB_KEIN},
    /* Op8 */ {0, kCBHGAlle, kCBHGAlle, 29, CB_KEIN, CB_KEIN, CB_KEIN},
    /* Op9 */ {0, kCBHGAlle, kCBHGAlle, 30, CB_KEIN, CB_KEIN, CB_KEIN},
    /* Op10 */ {0, kCBHGAlle, kCBHGAlle, 31, CB_KEIN, CB_KEIN, CB_KEIN},
    // State, county and time zone are written to the current background data only.
    /* USStaat */ {27, kCBHGNur12, kCBHGNur1, 36, CB_KEIN, CB_KEIN, CB_KEIN},
    /* USCounty */ {28, kCBHGNur12, kCBHGNur1, 37, CB_KEIN, CB_KEIN, CB_KEIN},
    /* Zeitzone */ {29, kCBHGNur12, kCBHGNur1, 0, CB_KEIN, CB_KEIN, CB_KEIN},
    /* IOTA */ {0, kCBHGAlle, kCBHGAlle, 38, CB_KEIN, CB_KEIN, CB_KEIN},
    /* ITU */ {0, kCBHGAlle, kCBHGAlle, 39, CB_KEIN, CB_KEIN, CB_KEIN},
    /* CQ */ {0, kCBHGAlle, kCBHGAlle, 40, CB_KEIN, CB_KEIN, CB_KEIN},
    /* DatenDatum */ {0, kCBHGAlle, kCBHGAlle, 41, CB_KEIN, CB_KEIN, CB_KEIN},
    /* EMail */ {0, kCBHGAlle, kCBHGAlle, 42, CB_KEIN, CB_KEIN, CB_KEIN},
};

#undef CB_A
#undef CB_X
#undef CB_KEIN

// Applies the kCBHG value of a table row to one kind. It is asked only for kinds of background
// data, so kCBHGAlle can simply answer True.
bool callHgErlaubt(enumCall typ, std::uint8_t welche)
{
    switch (welche) {
    case kCBHGNur12: return typ == eCallHG || typ == eCallHG2;
    case kCBHGNur1: return typ == eCallHG;
    default: return true;
    }
}

// A short string at offset off of capacity cap inside a record.
QString callFixLesen(const char* rec, int off, int cap)
{
    // A single character has no length byte; a zero byte stands for an empty text.
    if (cap < 0) {
        const char c = rec[off];
        return c ? fromCp1252(&c, 1) : QString();
    }
    // The length byte comes from stored data and is limited to the capacity: with capacity 6 and a
    // length byte of 200, six characters are read and not the fields behind.
    const int n = std::min<int>(static_cast<unsigned char>(rec[off]), cap);
    return fromCp1252(rec + off + 1, n);
}

// Counterpart of callFixLesen. Text beyond the capacity is cut without notice, and the unused rest
// is zeroed: "JO31" in a field of capacity 6 gives the length byte 4, four characters and two zero
// bytes.
void callFixSchreiben(char* rec, int off, int cap, const QString& value)
{
    const QByteArray b = toCp1252(value);
    if (cap < 0) {
        rec[off] = b.isEmpty() ? '\0' : b.at(0);
        return;
    }
    const int n = std::min<int>(int(b.size()), cap);
    rec[off] = char(n);
    std::memcpy(rec + off + 1, b.constData(), size_t(n));
    std::memset(rec + off + 1 + n, 0, size_t(cap - n));
}

// Zeroes the bytes behind the used length of a tagged block (the table
// layer leaves the bytes of a longer earlier record there).
void callBlockAufraeumen(char* block, std::int32_t used)
{
    // The limit keeps a damaged length from reaching outside the block: a negative one clears the
    // whole block, one that is too large clears nothing.
    const int U = std::clamp<std::int32_t>(used, 0, kCallDatenGroesse);
    std::memset(block + U, 0, size_t(kCallDatenGroesse - U));
}

constexpr char kCallNotizEnde = 26;

} // namespace

TdbCallBase::TdbCallBase(enumCall aTyp, enumTreiberTyp treiberTyp) : TdbBase(treiberTyp), Typ(aTyp)
{
    // With mitopendb already True, the destructor has to exclude this kind by itself, or it would
    // close a set that was not opened here.
    if (Typ == eCallHGUpd) {
        mitopendb = true; // no table of its own: nothing to open
        return;
    }
    // Opens only when no table is available yet, and mitopendb remembers the result, so that the
    // destructor closes just what this cursor opened.
    if (!getDB() && oDatCall)
        mitopendb = oDatCall->Open(callSet(Typ), TreiberLocal, nullptr, TreiberTyp);
}

TdbCallBase::~TdbCallBase()
{
    // oDatCall is tested again because the global instance may be gone before the last cursor is.
    if (mitopendb && Typ != eCallHGUpd && oDatCall)
        oDatCall->Close(callSet(Typ), false, TreiberTyp, TreiberLocal);
}

TdbTreiber* TdbCallBase::getDB() { return oDatCall ? oDatCall->GetDB(Typ, TreiberTyp, TreiberLocal) : nullptr; }

// Kinds with the same layout share one member, so the caller must pair this pointer with recSize()
// of the same Typ. The same holds for iRec().
char* TdbCallBase::neuRec()
{
    switch (Typ) {
    case eCallHG: case eCallHG2: case eCallHGUpd: return reinterpret_cast<char*>(&neuRecHG);
    case eCallCB: case eCallCB2: return reinterpret_cast<char*>(&neuRecCB);
    case eCallCBNotiz: return reinterpret_cast<char*>(&neuRecCBNotiz);
    case eCallCBXv2: return reinterpret_cast<char*>(&neuRecCBXv2);
    case eCallHGXv2: return reinterpret_cast<char*>(&neuRecHGXv2);
    case eCallContLoc: return reinterpret_cast<char*>(&neuRecContLoc);
    }
    return nullptr;
}

char* TdbCallBase::iRec()
{
    switch (Typ) {
    case eCallHG: case eCallHG2: case eCallHGUpd: return reinterpret_cast<char*>(&iRecHG);
    case eCallCB: case eCallCB2: return reinterpret_cast<char*>(&iRecCB);
    case eCallCBNotiz: return reinterpret_cast<char*>(&iRecCBNotiz);
    case eCallCBXv2: return reinterpret_cast<char*>(&iRecCBXv2);
    case eCallHGXv2: return reinterpret_cast<char*>(&iRecHGXv2);
    case eCallContLoc: return reinterpret_cast<char*>(&iRecContLoc);
    }
    return nullptr;
}

int TdbCallBase::recSize() const { return ToDatCall::GetRecSize(Typ); }

// Background data and callbook are written only up to the used part of their data block: a
// CDLaenge of 40 gives kCallKopfGroesse + 40 bytes. The length is limited to the block, and the
// other kinds give 0.
int TdbCallBase::schreibLaenge() const
{
    if (istHG())
        return kCallKopfGroesse + std::clamp<std::int32_t>(std::int32_t(neuRecHG.CDLaenge), 0, kCallDatenGroesse);
    if (istCB())
        return kCallKopfGroesse + std::clamp<std::int32_t>(std::int32_t(neuRecCB.CBLaenge), 0, kCallDatenGroesse);
    return 0;
}

void TdbCallBase::reload_(bool updateNeuRec, bool updateIRec, bool erzwingen)
{
    (void)updateIRec;
    const char* p = getPRec(erzwingen);
    // Without a record both copies keep their former content.
    if (!p)
        return;
    // iRec is refreshed in any case, whatever updateIRec says. The tail is cleaned before the copy
    // to neuRec, so both copies start out without remains of a longer record.
    std::memcpy(iRec(), p, size_t(recSize()));
    if (istHG())
        callBlockAufraeumen(iRecHG.cDaten, iRecHG.CDLaenge);
    else if (istCB())
        callBlockAufraeumen(iRecCB.cbDaten, iRecCB.CBLaenge);
    if (updateNeuRec)
        std::memcpy(neuRec(), iRec(), size_t(recSize()));
}

// Builds the key from iRec, not from the edit copy, so a call changed in neuRec but not yet
// written does not alter the key of the current record. For the record files it is filled with
// blanks to the full key width, 14 characters for eCallContLoc and 10 otherwise.
QString TdbCallBase::getHauptKeyStr()
{
    QString c;
    switch (Typ) {
    case eCallHG: case eCallHG2: case eCallHGUpd: c = iRecHG.CALL.str(); break;
    case eCallCB: case eCallCB2: c = iRecCB.cbCALL.str(); break;
    case eCallCBNotiz: c = iRecCBNotiz.cnCall.str(); break;
    case eCallCBXv2: c = iRecCBXv2.cbCall.str(); break;
    case eCallHGXv2: c = iRecHGXv2.CALL.str(); break;
    case eCallContLoc: c = iRecContLoc.Call.str(); break;
    }
    if (TreiberTyp == eTreiberIsam)
        return c.left(Typ == eCallContLoc ? 14 : 10).leftJustified(Typ == eCallContLoc ? 14 : 10, QLatin1Char(' '));
    return c;
}

bool TdbCallBase::Change(enumDBChangeTyp Fast)
{
    if (!getDB() || recSize() == 0 || Typ == eCallHGUpd)
        return false;
    // Finding the record again must not overwrite the edit copy.
    if (!FindeAktuellen(false))
        return false;
    char* p = getPRec(false);
    if (!p)
        return false;
    // The whole edit copy goes into the work buffer, while schreibLaenge() limits what is written
    // for the kinds with a data block.
    std::memcpy(p, neuRec(), size_t(recSize()));
    if (!ChangePrim(Fast, schreibLaenge()))
        return false;
    // iRec follows only after a successful write. After a failure it does not take over the edits,
    // which remain in neuRec for another attempt.
    std::memcpy(iRec(), neuRec(), size_t(recSize()));
    return true;
}

// Stores the edit copy as a new record. Unlike Change it looks for no existing record, and
// afterwards iRec holds the new one, so getHauptKeyStr() gives its key.
bool TdbCallBase::Add(enumDBAddTyp Fast)
{
    ClearPrim();
    if (!getDB() || recSize() == 0 || Typ == eCallHGUpd)
        return false;
    char* p = getPRec(false);
    if (!p)
        return false;
    std::memcpy(p, neuRec(), size_t(recSize()));
    if (!AddPrim(Fast, schreibLaenge()))
        return false;
    std::memcpy(iRec(), neuRec(), size_t(recSize()));
    return true;
}

void TdbCallBase::Clear()
{
    ClearPrim();
    // A size of 0 or less must not reach memset, where a negative number would turn into a huge
    // one.
    if (const int n = recSize(); n > 0) {
        std::memset(iRec(), 0, size_t(n));
        std::memset(neuRec(), 0, size_t(n));
    }
}

bool TdbCallBase::HatFeld(enumCallFeld f, bool schreiben) const
{
    // Also protects the table access below, since f is used as an index.
    if (f >= eCFAnzahl)
        return false;
    const CallFeldOrt& o = kCallFeldOrte[f];
    // Reading and writing can differ: USStaat can be read with eCallHG2 but set only with eCallHG,
    // and eCallHGUpd has neither.
    if (istHG())
        return o.hgTag != 0 && callHgErlaubt(Typ, schreiben ? o.hgSchreiben : o.hgLesen);
    if (istCB())
        return o.cbTag != 0;
    switch (Typ) {
    // The test is for unequal 0, because a single character has capacity -1 and counts as present.
    case eCallCBXv2: return o.a2000Cap != 0;
    case eCallHGXv2: return o.xv2Cap != 0;
    case eCallContLoc: return o.locCap != 0;
    default: return false;
    }
}

// Reads the edit copy, so values set but not yet written are already visible. A field the kind
// does not have gives an empty text, which the caller can tell from an empty value only through
// HatFeld.
QString TdbCallBase::Feld(enumCallFeld f) const
{
    if (!HatFeld(f, false))
        return QString();
    const CallFeldOrt& o = kCallFeldOrte[f];
    if (istHG())
        return GetCallDatFeld(o.hgTag, neuRecHG);
    if (istCB())
        return GetCallbuchFeld(o.cbTag, neuRecCB);
    switch (Typ) {
    case eCallCBXv2: return callFixLesen(reinterpret_cast<const char*>(&neuRecCBXv2), o.a2000Off, o.a2000Cap);
    case eCallHGXv2: return callFixLesen(reinterpret_cast<const char*>(&neuRecHGXv2), o.xv2Off, o.xv2Cap);
    case eCallContLoc: return callFixLesen(reinterpret_cast<const char*>(&neuRecContLoc), o.locOff, o.locCap);
    default: return QString();
    }
}

// Changes the edit copy only; Add or Change must follow to store it. For the tagged blocks the
// result is that of the block routine, whereas a fixed string answers True even when the text was
// cut to its capacity.
bool TdbCallBase::SetFeld(enumCallFeld f, const QString& value)
{
    if (!HatFeld(f, true))
        return false;
    const CallFeldOrt& o = kCallFeldOrte[f];
    if (istHG())
        return SetCallDatFeld(o.hgTag, value, neuRecHG);
    if (istCB())
        return SetCallbuchFeld(o.cbTag, value, neuRecCB);
    switch (Typ) {
    case eCallCBXv2: callFixSchreiben(reinterpret_cast<char*>(&neuRecCBXv2), o.a2000Off, o.a2000Cap, value); break;
    case eCallHGXv2: callFixSchreiben(reinterpret_cast<char*>(&neuRecHGXv2), o.xv2Off, o.xv2Cap, value); break;
    case eCallContLoc: callFixSchreiben(reinterpret_cast<char*>(&neuRecContLoc), o.locOff, o.locCap, value); break;
    default: return false;
    }
    return true;
}

QString TdbCallBase::GebDatum() const
{
    const QString g = Feld(eCFGebDatum);
    // These three stored texts count as no birthday. Feld(eCFGebDatum) still returns them
    // unchanged, so display code should come through here.
    if (g == QLatin1String("01.01.1600") || g == QLatin1String("00.01.1600") || g == QLatin1String("2000"))
        return QString();
    return g;
}

QString TdbCallBase::Call() const
{
    switch (Typ) {
    case eCallHG: case eCallHG2: case eCallHGUpd: return neuRecHG.CALL.str();
    case eCallCB: case eCallCB2: return neuRecCB.cbCALL.str();
    case eCallCBNotiz: return neuRecCBNotiz.cnCall.str();
    case eCallCBXv2: return neuRecCBXv2.cbCall.str();
    case eCallHGXv2: return neuRecHGXv2.CALL.str();
    // The call of eCallContLoc is not offered here, and SetCall refuses that kind as well; it has
    // to be read and set in neuRecContLoc itself.
    case eCallContLoc: break;
    }
    return QString();
}

bool TdbCallBase::SetCall(const QString& value)
{
    // Calls are kept in upper case, which matches the upper-case key FindeCall builds for the
    // record files.
    const QString c = value.toUpper();
    switch (Typ) {
    case eCallHG: case eCallHG2: case eCallHGUpd: neuRecHG.CALL.assign(c); return true;
    case eCallCB: case eCallCB2: neuRecCB.cbCALL.assign(c); return true;
    case eCallCBNotiz: neuRecCBNotiz.cnCall.assign(c); return true;
    case eCallCBXv2: neuRecCBXv2.cbCall.assign(c); return true;
    case eCallHGXv2: neuRecHGXv2.CALL.assign(c); return true;
    case eCallContLoc: break;
    }
    return false;
}

QString TdbCallBase::Notiz() const
{
    if (Typ != eCallCBNotiz)
        return QString();
    // The note runs on into cnAdresse, where a note of full length has its end mark.
    const char* p = reinterpret_cast<const char*>(&neuRecCBNotiz) + offsetof(TCallNotiz, cnNote);
    // One more byte than cnNote holds, so that the end mark behind a full note is reached: with N
    // bytes in cnNote, the loop finds the mark at position N and returns N characters. This relies
    // on cnAdresse lying directly behind cnNote.
    constexpr int kMax = int(sizeof(neuRecCBNotiz.cnNote)) + 1;
    int n = 0;
    while (n < kMax && p[n] != 0 && p[n] != kCallNotizEnde)
        ++n;
    return fromCp1252(p, n);
}

bool TdbCallBase::SetNotiz(const QString& value)
{
    if (Typ != eCallCBNotiz)
        return false;
    constexpr int kNote = int(sizeof(neuRecCBNotiz.cnNote));
    // A longer note is cut to the size of cnNote. A zero or the end mark inside the text is
    // stored, but Notiz stops reading there.
    const QByteArray b = toCp1252(value.left(kNote));
    char* p = neuRecCBNotiz.cnNote;
    // Zeroing first removes the rest of a longer earlier note.
    std::memset(p, 0, size_t(kNote));
    std::memcpy(p, b.constData(), size_t(b.size()));
    // A shorter note has its mark right behind the text and leaves cnAdresse alone; only a full
    // one needs that byte.
    if (b.size() < kNote)
        p[b.size()] = kCallNotizEnde;
    else
        neuRecCBNotiz.cnAdresse = kCallNotizEnde;
    return true;
}

} // namespace melvok
