/*
 * Ties each call record type to its two storage forms: a mapping between record and SQLite
 * columns, and a builder that answers the ISAM key bytes for a key number. The ToDatCall
 * constructor fills the matching key and column lists, and oeffneTabelle picks mapping, builder,
 * lists, directory and table group for one kind and hands them to initTreiber. Open and Close walk
 * the requested kinds; a complete close first runs Korrektur on the background data and the
 * callbook. ISAM handles are shared per kind inside ToDatCall, while on SQLite the caller passes
 * in its own. Key numbers, key widths and column order are repeated in builders and lists, so they
 * have to change together.
 */
#include "refdata/dbcalldat.h"

#include "core/hooks.h"
#include "core/text/cp1252.h"
#include "refdata/dbcall.h"
#include "refdata/dbcallbaseproc.h"
#include "storage/sqlite/sqlitedriver.h"

#include <algorithm>
#include <iterator>

namespace melvok {

ToDatCall* oDatCall = nullptr;

namespace {

const QString kCallSpalteCall = QStringLiteral("Call");
const QString kCallSpalteCbCall = QStringLiteral("cbCall");
const QString kCallSpalteCnCall = QStringLiteral("cnCall");
const QString kCallSpalteRecSize = QStringLiteral("RecSize");

// Background-data columns and the tags they carry ("CD_GebDatum" apart).
struct CallSpaltenTag {
    const char* spalte;
    std::uint8_t tag;
};
// The row order fixes where each column sits in callDatNamen and in the position array of the
// mapping. Both take the count from this table, so a new row needs no other index changed. Tags do
// not run on with the names: M6 is 20, LDK 21 and M7 22.
constexpr CallSpaltenTag kCallHGSpalten[] = {
    {"CD_DIG", 1},   {"CD_AGCW", 2}, {"CD_EXCALL", 3}, {"CD_Kennung", 4}, {"CD_MF", 6}, {"CD_DOK", 7},
    {"CD_LDK", 21},  {"CD_M1", 15},  {"CD_M2", 16},    {"CD_M3", 17},     {"CD_M4", 18}, {"CD_M5", 19},
    {"CD_M6", 20},   {"CD_M7", 22},  {"CD_M8", 23},    {"CD_M9", 24},     {"CD_M10", 25}};
// The callbook numbers its tags differently from the background data: tag 4 is the name here but
// CD_Kennung there, and MF is 5 instead of 6. M7 to M10 sit apart at 32 to 35. A tag is therefore
// only meaningful together with its record type.
constexpr CallSpaltenTag kCallCBSpalten[] = {
    {"CB_DIG", 1},  {"CB_AGCW", 2}, {"CB_EXCALL", 3}, {"CB_NAME", 4}, {"CB_MF", 5},  {"CB_DOK", 6},
    {"CB_LDK", 14}, {"CB_M1", 8},   {"CB_M2", 9},     {"CB_M3", 10},  {"CB_M4", 11}, {"CB_M5", 12},
    {"CB_M6", 13},  {"CB_M7", 32},  {"CB_M8", 33},    {"CB_M9", 34},  {"CB_M10", 35}};

// The column names each mapping sets, in one table per mapping: the column
// list looks the table up once (TSqliteFelder::positionen) instead of
// searching every name for every record. First the call, then the tagged
// columns in their table's order, then what follows them.
template <std::size_t N>
struct CallSpaltenNamen {
    // One slot for the call in front and one behind the N columns. The callbook has 17 tagged
    // columns and so 19 names; the background data passes N = 18 to make room for the birthday and
    // gets 20.
    static constexpr int kAnzahl = int(N) + 2;
    QString namen[N + 2];
};

const CallSpaltenNamen<std::size(kCallCBSpalten)>& callbuchNamen()
{
    // Built once, on the first call, and then kept for the life of the program, so the returned
    // reference stays valid.
    static const auto t = [] {
        CallSpaltenNamen<std::size(kCallCBSpalten)> n;
        n.namen[0] = kCallSpalteCbCall;
        // Tagged column k lands in slot k + 1, because slot 0 holds the call.
        // CallbuchFelderZuordnen relies on the same shift when it uses the positions.
        for (std::size_t k = 0; k < std::size(kCallCBSpalten); ++k)
            n.namen[k + 1] = QString::fromLatin1(kCallCBSpalten[k].spalte);
        n.namen[std::size(kCallCBSpalten) + 1] = kCallSpalteRecSize;
        return n;
    }();
    return t;
}

// The background-data columns, then "CD_GebDatum" and "RecSize" (the
// table's last two entries).
const CallSpaltenNamen<std::size(kCallHGSpalten) + 1>& callDatNamen()
{
    static const auto t = [] {
        CallSpaltenNamen<std::size(kCallHGSpalten) + 1> n;
        n.namen[0] = kCallSpalteCall;
        for (std::size_t k = 0; k < std::size(kCallHGSpalten); ++k)
            n.namen[k + 1] = QString::fromLatin1(kCallHGSpalten[k].spalte);
        // With 17 tagged columns these are slots 18 and 19, which the mapping addresses as n + 1
        // and n + 2.
        n.namen[std::size(kCallHGSpalten) + 1] = QStringLiteral("CD_GebDatum");
        n.namen[std::size(kCallHGSpalten) + 2] = kCallSpalteRecSize;
        return n;
    }();
    return t;
}

// The stored length of a record with a tagged block.
int callSpeicherLaenge(std::int32_t used) { return kCallKopfGroesse + std::clamp<std::int32_t>(used, 0, kCallDatenGroesse); }

// A key part: the text's bytes padded with blanks or cut to len.
QByteArray callKeyTeil(const QString& s, int len)
{
    // The width counts bytes, so the text is converted to Windows-1252 before it is cut and
    // padded. A missing field gives a key part made of blanks only, never a shorter one.
    QByteArray b = toCp1252(s).left(len);
    if (b.size() < len)
        b.append(QByteArray(len - b.size(), ' '));
    return b;
}

// Right-aligned in len (blanks in front), cut to len when longer.
QByteArray callKeyRechts(const QString& s, int len)
{
    // Blanks in front make numbers sort by value when they are compared as text: in width 4, "9"
    // becomes "   9" and comes before "  12". A longer text keeps its first len bytes, not its
    // last.
    QByteArray b = toCp1252(s).left(len);
    if (b.size() < len)
        b.prepend(QByteArray(len - b.size(), ' '));
    return b;
}

template <int N>
QByteArray callKeyFeld(const hpstring<N>& f, int len)
{
    // Takes the stored bytes of a fixed field as they are, without a conversion through QString.
    // Otherwise the result has the form of callKeyTeil: exactly len bytes, with blanks at the end.
    QByteArray b = f.bytes().left(len);
    if (b.size() < len)
        b.append(QByteArray(len - b.size(), ' '));
    return b;
}

} // namespace

// --- Converters ----------------------------------------------------------------

void CallDatFelderZuordnen(char* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver&)
{
    auto* r = reinterpret_cast<CallDat*>(WorkBuffer);
    // From the columns into the record only the call is taken over. The other columns are derived
    // from the entry block, so this direction leaves that block untouched.
    if (InBuffer) {
        r->CALL.assign(Felder.getWert(kCallSpalteCall));
        return;
    }
    const auto& t = callDatNamen();
    // The positions come back in the order of the names, so pos[0] is the call, pos[1] to pos[17]
    // are the tagged columns, pos[18] the birthday and pos[19] the record size.
    const int* pos = Felder.positionen(t.namen, t.kAnzahl);
    constexpr int n = int(std::size(kCallHGSpalten));
    Felder.SetWert(pos[0], r->CALL.str());
    for (int k = 0; k < n; ++k)
        Felder.SetWert(pos[k + 1], GetCallDatFeld(kCallHGSpalten[k].tag, *r));
    // The column holds day and month only: "24.12.1960" is cut to "24.12." and stored as "2412".
    // The false asks for the SQLite form, so a record without a birthday gets an empty column
    // instead of four blanks.
    Felder.SetWert(pos[n + 1], CallGebDatumKey(GetCallDatFeld(tagHG::GebDatum, *r), false));
    // The head plus the used part of the block, not sizeof(CallDat). The used length is clamped,
    // so a damaged value of -5 counts as 0 and one beyond the block counts as the full block.
    Felder.SetWert(pos[n + 2], QString::number(callSpeicherLaenge(r->CDLaenge)));
}

void CallbuchFelderZuordnen(char* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver&)
{
    auto* r = reinterpret_cast<TCallbuch*>(WorkBuffer);
    // As with the background data, only the call goes back into the record; the entry block stays
    // as it is.
    if (InBuffer) {
        r->cbCALL.assign(Felder.getWert(kCallSpalteCbCall));
        return;
    }
    const auto& t = callbuchNamen();
    const int* pos = Felder.positionen(t.namen, t.kAnzahl);
    constexpr int n = int(std::size(kCallCBSpalten));
    Felder.SetWert(pos[0], r->cbCALL.str());
    for (int k = 0; k < n; ++k)
        Felder.SetWert(pos[k + 1], GetCallbuchFeld(kCallCBSpalten[k].tag, *r));
    // Follows directly after the tagged columns, since the callbook has no birthday column.
    Felder.SetWert(pos[n + 1], QString::number(callSpeicherLaenge(r->CBLaenge)));
}

void CallNotizFelderZuordnen(char* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver&)
{
    // The note record has no tagged block, so the call is the only column mapped here, in either
    // direction.
    auto* r = reinterpret_cast<TCallNotiz*>(WorkBuffer);
    if (InBuffer)
        r->cnCall.assign(Felder.getWert(kCallSpalteCnCall));
    else
        Felder.SetWert(kCallSpalteCnCall, r->cnCall.str());
}

void ContCallLocFelderZuordnen(char* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver&)
{
    auto* r = reinterpret_cast<TContCallLoc*>(WorkBuffer);
    if (InBuffer)
        r->Call.assign(Felder.getWert(kCallSpalteCall));
    else
        Felder.SetWert(kCallSpalteCall, r->Call.str());
}

void CallBuchA2000FelderZuordnen(char* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver&)
{
    auto* r = reinterpret_cast<TCallBuchA2000*>(WorkBuffer);
    if (InBuffer)
        r->cbCall.assign(Felder.getWert(kCallSpalteCbCall));
    else
        Felder.SetWert(kCallSpalteCbCall, r->cbCall.str());
}

void CallXv2DatFelderZuordnen(char* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver&)
{
    // The old record keeps its fields at fixed places, but only the call is mapped to a column.
    // This fits m_spaltenHGXv2, which lists just the call and Rec.
    auto* r = reinterpret_cast<CallXv2Dat*>(WorkBuffer);
    if (InBuffer)
        r->CALL.assign(Felder.getWert(kCallSpalteCall));
    else
        Felder.SetWert(kCallSpalteCall, r->CALL.str());
}

// --- ISAM key builders -------------------------------------------------------------

QByteArray CallDatKey(const char* rec, std::uint16_t KeyNr)
{
    // The pointer has to lead to a whole CallDat, because the fields are looked up in its entry
    // block. KeyNr counts from 1 in the order in which the constructor adds the keys to m_keysHG,
    // and each width below equals the length given there.
    const auto& r = *reinterpret_cast<const CallDat*>(rec);
    auto tag = [&r](std::uint8_t t, int len) { return callKeyTeil(GetCallDatFeld(t, r), len); };
    switch (KeyNr) {
    case 1: return callKeyFeld(r.CALL, 10);
    case 2: return tag(1, 5);
    case 3: return tag(2, 5);
    case 4: return tag(3, 10);
    case 5: return tag(4, 1);
    case 6: return callKeyRechts(GetCallDatFeld(6, r), 5);
    case 7: return tag(7, 3);
    case 14: return tag(21, 10);
    // The ISAM form is padded to 4 characters, so a record without a birthday gives four blanks
    // here, while its SQLite column is empty.
    case 15: return CallGebDatumKey(GetCallDatFeld(tagHG::GebDatum, r), true).toLatin1();
    default:
        // M1 to M6: key 8 reads tag 15 and key 13 reads tag 20. Keys 14 and 15 are LDK and the
        // birthday, so M7 to M10 need a range of their own below.
        if (KeyNr >= 8 && KeyNr <= 13)
            return tag(std::uint8_t(15 + KeyNr - 8), 10);
        // M7 to M10: key 16 reads tag 22 and key 19 reads tag 25.
        if (KeyNr >= 16 && KeyNr <= 19)
            return tag(std::uint8_t(22 + KeyNr - 16), 10);
        // A key number outside 1 to 19 gives an empty array, which differs from the blanks of a
        // field without a value.
        return QByteArray();
    }
}

QByteArray CallbuchKey(const char* rec, std::uint16_t KeyNr)
{
    // Same scheme as CallDatKey, but with the callbook's own tags and widths: DIG takes 6 bytes
    // here and 5 there. The numbers follow the order of m_keysCB.
    const auto& r = *reinterpret_cast<const TCallbuch*>(rec);
    auto tag = [&r](std::uint8_t t, int len) { return callKeyTeil(GetCallbuchFeld(t, r), len); };
    switch (KeyNr) {
    case 1: return callKeyFeld(r.cbCALL, 10);
    case 2: return tag(1, 6);
    case 3: return tag(2, 6);
    case 4: return tag(3, 10);
    case 5: return tag(4, 20);
    case 6: return callKeyRechts(GetCallbuchFeld(5, r), 4);
    // A compound key of 8 bytes DOK and 10 bytes call, 18 in all as registered in the constructor.
    // The padding of the first part keeps the call at a fixed offset, so records with the same DOK
    // sort by call.
    case 7: return tag(6, 8) + callKeyFeld(r.cbCALL, 10);
    case 14: return tag(14, 6);
    default:
        // For M1 to M6 key number and tag happen to be equal, 8 to 13, so no shift is needed.
        if (KeyNr >= 8 && KeyNr <= 13)
            return tag(std::uint8_t(KeyNr), 6);
        // M7 to M10: key 15 reads tag 32 and key 18 reads tag 35.
        if (KeyNr >= 15 && KeyNr <= 18)
            return tag(std::uint8_t(32 + KeyNr - 15), 6);
        return QByteArray();
    }
}

QByteArray CallNotizKey(const char* rec, std::uint16_t KeyNr)
{
    const auto& r = *reinterpret_cast<const TCallNotiz*>(rec);
    return KeyNr == 1 ? callKeyFeld(r.cnCall, 10) : QByteArray();
}

QByteArray ContCallLocKey(const char* rec, std::uint16_t KeyNr)
{
    const auto& r = *reinterpret_cast<const TContCallLoc*>(rec);
    // The call takes 14 bytes in this key, against 10 in the other call keys; m_keysContLoc
    // registers the same width.
    return KeyNr == 1 ? callKeyFeld(r.Call, 14) : QByteArray();
}

// The old callbook record has no tagged block: its keys come from the
// fixed fields in the order of the callbook's keys.
QByteArray CallBuchA2000Key(const char* rec, std::uint16_t KeyNr)
{
    const auto& r = *reinterpret_cast<const TCallBuchA2000*>(rec);
    switch (KeyNr) {
    case 1: return callKeyFeld(r.cbCall, 10);
    case 2: return callKeyFeld(r.cbDIG, 6);
    case 3: return callKeyFeld(r.cbAGCW, 6);
    case 4: return callKeyFeld(r.cbExCALL, 10);
    case 5: return callKeyFeld(r.cbName, 20);
    // Right-aligned like the callbook's key 6, so that shorter numbers sort before longer ones.
    case 6: return callKeyRechts(r.cbMFno.str(), 4);
    case 7: return callKeyFeld(r.cbDOK8, 8) + callKeyFeld(r.cbCall, 10);
    case 8: return callKeyFeld(r.cbM1, 6);
    case 9: return callKeyFeld(r.cbM2, 6);
    case 10: return callKeyFeld(r.cbM3, 6);
    case 11: return callKeyFeld(r.cbM4, 6);
    case 12: return callKeyFeld(r.cbM5, 6);
    case 13: return callKeyFeld(r.cbM6, 6);
    default: return QByteArray();
    }
}

QByteArray CallXv2DatKey(const char* rec, std::uint16_t KeyNr)
{
    const auto& r = *reinterpret_cast<const CallXv2Dat*>(rec);
    switch (KeyNr) {
    case 1: return callKeyFeld(r.CALL, 10);
    case 2: return callKeyFeld(r.DIGNr, 5);
    case 3: return callKeyFeld(r.AGCWNr, 5);
    case 4: return callKeyFeld(r.EXCALL, 10);
    // The field is a single character. A zero byte, as in a cleared record, becomes a blank, which
    // is also what an empty text field gives.
    case 5: return QByteArray(1, r.Kennung ? r.Kennung : ' ');
    case 6: return callKeyRechts(r.MFNr.str(), 5);
    case 7: return callKeyFeld(r.DOK, 3);
    default: return QByteArray();
    }
}

// --- ToDatCall -------------------------------------------------------------------------

ToDatCall::ToDatCall()
{
    // The order of these calls gives the key numbers that CallDatKey switches on: Call is 1, M1 to
    // M6 are 8 to 13, LDK is 14, the birthday 15 and M7 to M10 are 16 to 19. Inserting a key in
    // the middle would shift all later ones against the builder.
    m_keysHG.add(10, true, QStringLiteral("Call"));
    m_keysHG.add(5, true, QStringLiteral("CD_DIG"));
    m_keysHG.add(5, true, QStringLiteral("CD_AGCW"));
    m_keysHG.add(10, true, QStringLiteral("CD_EXCALL"));
    m_keysHG.add(1, true, QStringLiteral("CD_Kennung"));
    m_keysHG.add(5, true, QStringLiteral("CD_MF"));
    m_keysHG.add(3, true, QStringLiteral("CD_DOK"));
    for (int i = 1; i <= 6; ++i)
        m_keysHG.add(10, true, QStringLiteral("CD_M%1").arg(i));
    m_keysHG.add(10, true, QStringLiteral("CD_LDK"));
    m_keysHG.add(4, true, QStringLiteral("CD_GebDatum"));
    for (int i = 7; i <= 10; ++i)
        m_keysHG.add(10, true, QStringLiteral("CD_M%1").arg(i));

    // Same rule as above, with CallbuchKey as the counterpart. There is no birthday key, so M7 to
    // M10 follow LDK directly as keys 15 to 18.
    m_keysCB.add(10, true, QStringLiteral("cbCall"));
    m_keysCB.add(6, true, QStringLiteral("CB_DIG"));
    m_keysCB.add(6, true, QStringLiteral("CB_AGCW"));
    m_keysCB.add(10, true, QStringLiteral("CB_EXCALL"));
    m_keysCB.add(20, true, QStringLiteral("CB_NAME"));
    m_keysCB.add(4, true, QStringLiteral("CB_MF"));
    // The only key here over two columns; its length is the sum of both parts, 8 + 10.
    m_keysCB.add(18, true, QStringLiteral("CB_DOK,cbCall"));
    for (int i = 1; i <= 6; ++i)
        m_keysCB.add(6, true, QStringLiteral("CB_M%1").arg(i));
    m_keysCB.add(6, true, QStringLiteral("CB_LDK"));
    for (int i = 7; i <= 10; ++i)
        m_keysCB.add(6, true, QStringLiteral("CB_M%1").arg(i));

    m_keysNotiz.add(10, true, QStringLiteral("cnCall"));
    m_keysContLoc.add(14, true, QStringLiteral("Call"));

    // The lengths repeat the widths in CallBuchA2000Key and CallXv2DatKey, 13 and 7 keys in all.
    // The keys after the first carry no column name, because the column lists of the old records
    // hold only the call and Rec.
    m_keysCBXv2.add(10, false, QStringLiteral("cbCall"));
    for (int len : {6, 6, 10, 20, 4, 18, 6, 6, 6, 6, 6, 6})
        m_keysCBXv2.add(std::uint8_t(len), true, QString());
    m_keysHGXv2.add(10, false, QStringLiteral("Call"));
    for (int len : {5, 5, 10, 1, 5, 3})
        m_keysHGXv2.add(std::uint8_t(len), true, QString());

    // Columns as the stored tables have them: district and club columns,
    // LDK, M1..M10, the birthday key last.
    m_spaltenHG << QStringLiteral("Call:string:KEY");
    // The column order is not the key order: LDK stands before M1 here but is key 14, behind M6.
    // Keys refer to their columns by name, so the two orders are independent.
    for (const char* c : {"CD_DIG", "CD_AGCW", "CD_EXCALL", "CD_Kennung", "CD_MF", "CD_DOK", "CD_LDK"})
        m_spaltenHG << QString::fromLatin1(c) + QStringLiteral(":string:KEY");
    for (int i = 1; i <= 10; ++i)
        m_spaltenHG << QStringLiteral("CD_M%1:string:KEY").arg(i);
    m_spaltenHG << QStringLiteral("CD_GebDatum:string:KEY") << QStringLiteral("Rec:BLOB:");

    m_spaltenCB << QStringLiteral("cbCall:string:KEY");
    for (const char* c : {"CB_DIG", "CB_AGCW", "CB_EXCALL", "CB_NAME", "CB_MF", "CB_DOK", "CB_LDK"})
        m_spaltenCB << QString::fromLatin1(c) + QStringLiteral(":string:KEY");
    for (int i = 1; i <= 10; ++i)
        m_spaltenCB << QStringLiteral("CB_M%1:string:KEY").arg(i);
    m_spaltenCB << QStringLiteral("Rec:BLOB:");

    m_spaltenNotiz << QStringLiteral("cnCall:string:KEY") << QStringLiteral("Rec:BLOB:");
    m_spaltenContLoc << QStringLiteral("Call:string") << QStringLiteral("Rec:BLOB:");
    m_spaltenCBXv2 << QStringLiteral("cbCall:string:KEY") << QStringLiteral("Rec:BLOB:");
    m_spaltenHGXv2 << QStringLiteral("Call:string:KEY") << QStringLiteral("Rec:BLOB:");
}

ToDatCall::~ToDatCall()
{
    // Frees the shared handles only; a handle that a caller passed in as TreiberLocal is not
    // touched here. Deleting a kind that was never opened is harmless, since its pointer is null.
    for (TdbTreiber** t : {&dbTreiberCall, &dbTreiberCall2, &dbTreiberCallBuch, &dbTreiberCallBuch2,
                           &dbTreiberCallNotiz, &dbTreiberCallBuchXv2, &dbTreiberCallXv2, &dbTreiberContCallLoc}) {
        delete *t;
        *t = nullptr;
    }
}

QString ToDatCall::GetDatName(enumCall was)
{
    switch (was) {
    case eCallHG: return QStringLiteral("XV6CALL");
    case eCallCB: return QStringLiteral("XV6CBUCH");
    case eCallHG2: return QStringLiteral("XV5CALL2");
    case eCallCB2: return QStringLiteral("XV5CBUCH2");
    case eCallCBNotiz: return QStringLiteral("XVCNOTE");
    case eCallCBXv2: return QStringLiteral("XVCBUCH");
    case eCallHGXv2: return QStringLiteral("XVCALL");
    case eCallContLoc: return QStringLiteral("XVCCL");
    // This kind shares the record layout of the background data but has no table name of its own,
    // so it falls through to the empty string.
    case eCallHGUpd: break;
    }
    return QString();
}

int ToDatCall::GetRecSize(enumCall was)
{
    // The full size in memory, including the whole entry block whatever part of it is used.
    switch (was) {
    case eCallHG: case eCallHG2: case eCallHGUpd: return int(sizeof(CallDat));
    case eCallCB: case eCallCB2: return int(sizeof(TCallbuch));
    case eCallCBNotiz: return int(sizeof(TCallNotiz));
    case eCallCBXv2: return int(sizeof(TCallBuchA2000));
    case eCallHGXv2: return int(sizeof(CallXv2Dat));
    case eCallContLoc: return int(sizeof(TContCallLoc));
    }
    return 0;
}

int ToDatCall::GetFixSize(enumCall was)
{
    switch (was) {
    // For records with an entry block only the head in front of it is fixed; the rest varies with
    // the used length. All other kinds are fixed over their whole size.
    case eCallHG: case eCallHG2: case eCallHGUpd: case eCallCB: case eCallCB2: return kCallKopfGroesse;
    default: return GetRecSize(was);
    }
}

TdbTreiber*& ToDatCall::geteilterTreiber(enumCall was)
{
    static TdbTreiber* keiner = nullptr;
    switch (was) {
    case eCallHG: return dbTreiberCall;
    case eCallCB: return dbTreiberCallBuch;
    case eCallHG2: return dbTreiberCall2;
    case eCallCB2: return dbTreiberCallBuch2;
    case eCallCBNotiz: return dbTreiberCallNotiz;
    case eCallCBXv2: return dbTreiberCallBuchXv2;
    case eCallHGXv2: return dbTreiberCallXv2;
    case eCallContLoc: return dbTreiberContCallLoc;
    case eCallHGUpd: break;
    }
    keiner = nullptr;
    return keiner;
}

TdbTreiber* ToDatCall::GetDB(enumCall was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal) const
{
    TdbTreiber* t = nullptr;
    // On SQLite the caller's own handle counts, whatever the kind; otherwise it is the shared one
    // of the kind. The const_cast is needed because geteilterTreiber hands out a writable
    // reference, which is only read here.
    if (TreiberTyp == eTreiberSQLite)
        t = TreiberLocal;
    else if (was != eCallHGUpd)
        t = const_cast<ToDatCall*>(this)->geteilterTreiber(was);
    // A handle that does not pass the check for the requested back end is treated like none, so
    // callers have to expect null even after a table was opened with another type.
    return t && t->trCheckTreiberTyp(TreiberTyp) ? t : nullptr;
}

std::uint8_t ToDatCall::oeffneTabelle(enumCall was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    const QString name = GetDatName(was);
    // These defaults suit the background data; the other kinds override what differs.
    SetupDirIndex dir = DirDaten;
    enumTreiberTabelleGruppe gruppe = eTreiberTabDaten;
    enumDBKonvertTyp konv = eTreiberKonvertNo;
    bool netz = true;
    // Mapping, builder, keys and columns have no usable default. Each case that goes on to
    // initTreiber has to set all four, because keys and spalten are dereferenced there.
    FelderZuordnenProc zuordnen;
    FuncBuildKey key;
    const ToKeys* keys = nullptr;
    const QStringList* spalten = nullptr;
    switch (was) {
    case eCallHG: case eCallHG2:
        zuordnen = CallDatFelderZuordnen; key = CallDatKey; keys = &m_keysHG; spalten = &m_spaltenHG;
        break;
    case eCallCB: case eCallCB2:
        dir = DirLogbuch; gruppe = eTreiberTabUserCalls;
        zuordnen = CallbuchFelderZuordnen; key = CallbuchKey; keys = &m_keysCB; spalten = &m_spaltenCB;
        break;
    case eCallCBNotiz:
        dir = DirLogbuch; gruppe = eTreiberTabUserCalls; netz = false;
        zuordnen = CallNotizFelderZuordnen; key = CallNotizKey; keys = &m_keysNotiz; spalten = &m_spaltenNotiz;
        break;
    case eCallCBXv2:
        dir = DirImport; gruppe = eTreiberTabUserImport; konv = eTreiberKonvertStd; netz = false;
        zuordnen = CallBuchA2000FelderZuordnen; key = CallBuchA2000Key; keys = &m_keysCBXv2; spalten = &m_spaltenCBXv2;
        break;
    case eCallHGXv2:
        dir = DirImport; gruppe = eTreiberTabUserImport; konv = eTreiberKonvertStd; netz = false;
        zuordnen = CallXv2DatFelderZuordnen; key = CallXv2DatKey; keys = &m_keysHGXv2; spalten = &m_spaltenHGXv2;
        break;
    case eCallContLoc:
        dir = DirContest; gruppe = eTreiberTabContest; konv = eTreiberKonvertStd; netz = false;
        zuordnen = ContCallLocFelderZuordnen; key = ContCallLocKey; keys = &m_keysContLoc; spalten = &m_spaltenContLoc;
        break;
    case eCallHGUpd:
        // Leaves before the lists are used, as keys and spalten are still null for this kind.
        return eOeffnenFehler;
    }
    // A reference to the member, so the handle created below is kept in ToDatCall and found again
    // by later opens of the same kind. Only ISAM gets one here.
    TdbTreiber*& geteilt = geteilterTreiber(was);
    if (TreiberTyp == eTreiberIsam && !geteilt)
        geteilt = new TdbTreiber;
    // The name is appended directly, so the directory entry has to end with its separator.
    const QString datei = setupsView().getDirs()[dir] + name;
    return initTreiber(TreiberTyp, geteilt, GetRecSize(was), GetFixSize(was), name, datei, keys->getLen(), key,
                       netz, gruppe, konv, *spalten, zuordnen, TreiberLocal, nullptr, keys, keys);
}

bool ToDatCall::Open(enumsetCall was, TdbTreiber*& TreiberLocal, void* dbProjectA99A2000, enumTreiberTyp TreiberTyp)
{
    (void)dbProjectA99A2000;
    // Stops at the first table that fails; those opened before it stay open, and closing them is
    // left to the caller. Kinds not in this list are passed over without an error.
    for (enumCall k : {eCallHG, eCallHG2, eCallCB, eCallCB2, eCallCBXv2, eCallHGXv2, eCallContLoc, eCallCBNotiz}) {
        if (!(was & callSet(k)))
            continue;
        if (oeffneTabelle(k, TreiberLocal, TreiberTyp) == eOeffnenFehler)
            return false;
    }
    return true;
}

bool ToDatCall::Close(enumsetCall was, bool closekomplett, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal)
{
    bool ok = true;
    for (enumCall k : {eCallHG, eCallHG2, eCallCB, eCallCB2, eCallCBXv2, eCallHGXv2, eCallContLoc, eCallCBNotiz}) {
        if (!(was & callSet(k)))
            continue;
        // Has to come before the handle is closed, as the correction works on the table. The call
        // stands in front of "&& ok" so that it also runs when an earlier kind has failed. The
        // answer of Close reflects these corrections only.
        if (closekomplett && (k == eCallHG || k == eCallCB))
            ok = Korrektur(eDBKorrekturClose, callSet(k), TreiberTyp, TreiberLocal) && ok;
        TdbTreiber*& geteilt = geteilterTreiber(k);
        if (geteilt) {
            SchliesseTreiber(TreiberTyp, geteilt, TreiberLocal, closekomplett);
        } else if (TreiberLocal) {
            // No shared handle (SQLite): the cursor's own handle stands in
            // for it; the handle object itself stays with its cursor.
            TdbTreiber* lokal = TreiberLocal;
            SchliesseTreiber(TreiberTyp, lokal, TreiberLocal, closekomplett);
        }
    }
    return ok;
}

bool ToDatCall::Korrektur(enumDBKorrektur eK, enumsetCall was, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal)
{
    (void)TreiberLocal;
    // True also stands for "skipped": a correction is already running, fast closing is switched
    // on, or the requested stage has nothing to do here.
    if (inKorrektur || setupsView().datenbankenSchnellSchliessen() || eK == eDBKorrekturStartPrim)
        return true;
    // Clears the flag on every way out, an exception included. If it stayed set, each later
    // Korrektur would return true without doing anything.
    struct Sperre {
        bool& b;
        explicit Sperre(bool& x) : b(x) { b = true; }
        ~Sperre() { b = false; }
    } sperre(inKorrektur);
    bool ok = true;
    for (enumCall k : {eCallHG, eCallCB}) {
        if (!(was & callSet(k)))
            continue;
        // Works through a cursor of its own instead of the handle passed in. The flag is already
        // set at this point, so if opening or closing this cursor leads back to Korrektur, that
        // call returns at once instead of recursing.
        TdbCall c(k, TreiberTyp, eDBFlushNein, QString());
        ok = c.Korrektur() && ok;
    }
    return ok;
}

} // namespace melvok
