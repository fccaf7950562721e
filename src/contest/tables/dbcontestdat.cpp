#include "contest/tables/dbcontestdat.h"

#include "core/dates/hpdates.h"
#include "core/hooks.h"
#include "core/text/hpstrings.h"
#include "refdata/modi.h"
#include "refdata/prefix.h"
#include "storage/sqlite/sqlitedriver.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace melvok {

ToDatContest* oDatContest = nullptr;

namespace {

const QString kcdDatumBild = QStringLiteral("dd.mm.yyyy");
const QString kcdZeitBild = QStringLiteral("hh:mm");

// The date and time texts of the columns, from numeric pictures only: the
// text of the last value is kept, since the QSOs of a log written one after
// another mostly share the day (and a recount writes every QSO).
QString kcdDatumText(std::int32_t datum)
{
    thread_local std::int32_t letztes = 0;
    thread_local QString text;
    if (text.isNull() || datum != letztes) {
        text = ToDates::DateToDateString(datum, kcdDatumBild);
        letztes = datum;
    }
    return text;
}

QString kcdZeitText(std::int32_t zeit)
{
    // The picture shows the hour and the minute only: the QSOs of one
    // minute share the text (a negative time has a text of its own).
    std::uint8_t h = 0, m = 0, sek = 0;
    ToDates::TimeToHMS(zeit, h, m, sek);
    const int minute = zeit < 0 ? -1 : h * 60 + m;
    thread_local int letzte = 0;
    thread_local QString text;
    if (text.isNull() || minute != letzte) {
        text = ToDates::TimeToTimeString(zeit, kcdZeitBild);
        letzte = minute;
    }
    return text;
}

// Blanks only, both ends: the entries' own trimming.
QString kcdOhneBlanks(const QString& s)
{
    int a = 0;
    int e = int(s.size());
    while (a < e && s[a] == QLatin1Char(' '))
        ++a;
    while (e > a && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.mid(a, e - a);
}

QStringView kcdOhneBlanks(QStringView s)
{
    qsizetype a = 0;
    qsizetype e = s.size();
    while (a < e && s[a] == QLatin1Char(' '))
        ++a;
    while (e > a && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.mid(a, e - a);
}

// The text of an entry's n bytes in puffer, trimmed of blanks when asked,
// as fromCp1252 and kcdOhneBlanks give it: null for no bytes, empty (not
// null) for blanks only.
QStringView kcdText(const std::uint8_t* d, int n, bool trim, char16_t* puffer)
{
    if (n <= 0)
        return QStringView();
    int a = 0;
    int e = n;
    if (trim) {
        while (a < e && d[a] == ' ')
            ++a;
        while (e > a && d[e - 1] == ' ')
            --e;
    }
    int k = a;
    char16_t* z = puffer;
#if defined(__SSE2__)
    // Plain ASCII (what nearly every entry holds) is its own character:
    // eight and then four bytes at a time are widened in one step while
    // none has its high bit set. Only the entry's own bytes are read.
    const __m128i null = _mm_setzero_si128();
    for (; e - k >= 8; k += 8, z += 8) {
        std::uint64_t w;
        std::memcpy(&w, d + k, 8);
        const __m128i b = _mm_cvtsi64_si128(static_cast<long long>(w));
        if (_mm_movemask_epi8(b) != 0)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(z), _mm_unpacklo_epi8(b, null));
    }
    if (e - k >= 4) {
        std::uint32_t w;
        std::memcpy(&w, d + k, 4);
        const __m128i b = _mm_cvtsi32_si128(static_cast<int>(w));
        if (_mm_movemask_epi8(b) == 0) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(z), _mm_unpacklo_epi8(b, null));
            k += 4;
            z += 4;
        }
    }
#endif
    for (; k < e; ++k, ++z)
        *z = d[k] < 0x80 ? char16_t(d[k]) : cp1252ToChar(d[k]).unicode();
    return QStringView(puffer, e - a);
}

QString kcdZeichen(char c) { return c == 0 ? QString() : QString(cp1252ToChar(static_cast<unsigned char>(c))); }

int kcdZahl(const QString& s)
{
    return oStrings ? oStrings->StrToInt_(s) : s.trimmed().toInt();
}

// The same for a text of plain digits (what the entries and number columns
// hold) without building a QString: both rules read such a text as its
// value, or as 0 beyond the 32-bit range. Anything else takes the rules above.
int kcdZahl(QStringView s)
{
    if (s.isEmpty())
        return 0;
    std::uint64_t v = 0;
    for (const QChar c : s) {
        const char16_t z = c.unicode();
        if (z < u'0' || z > u'9')
            return kcdZahl(s.toString());
        if (v <= 0x7FFFFFFFULL)
            v = v * 10 + (z - u'0');
    }
    return v > 0x7FFFFFFFULL ? 0 : int(v);
}

// The columns of the variable QSO record, by their place in kcdVarNamen.
enum KcdVarSpalte {
    kcdsDatum, kcdsZeit, kcdsNummer, kcdswagBandNrIntern, kcdswagBandNr, kcdswagNummer, kcdsModeNr, kcdsCall,
    kcdsLoc, kcdsDXCC, kcdsMode, kcdsDOK1, kcdsDOK2, kcdsCMulti, kcdsCall2, kcdsPrefix, kcdsWAZ_USStaat,
    kcdsBandcode, kcdsDistrict, kcdsSDOK, kcdssel, kcdsSD, kcdsDatumS, kcdsZeitS, kcdsRSTr, kcdsRSTs, kcdsDOK,
    kcdsRecSize, kcdVarSpalten
};

const QString* kcdVarNamen()
{
    static const QString namen[kcdVarSpalten] = {
        QStringLiteral("Datum"),    QStringLiteral("Zeit"),        QStringLiteral("Nummer"),
        QStringLiteral("wagBandNrIntern"), QStringLiteral("wagBandNr"), QStringLiteral("wagNummer"),
        QStringLiteral("ModeNr"),   QStringLiteral("Call"),        QStringLiteral("Loc"),
        QStringLiteral("DXCC"),     QStringLiteral("Mode"),        QStringLiteral("DOK1"),
        QStringLiteral("DOK2"),     QStringLiteral("CMulti"),      QStringLiteral("Call2"),
        QStringLiteral("Prefix"),   QStringLiteral("WAZ_USStaat"), QStringLiteral("Bandcode"),
        QStringLiteral("District"), QStringLiteral("SDOK"),        QStringLiteral("sel"),
        QStringLiteral("SD"),       QStringLiteral("DatumS"),      QStringLiteral("ZeitS"),
        QStringLiteral("RSTr"),     QStringLiteral("RSTs"),        QStringLiteral("DOK"),
        QStringLiteral("RecSize")};
    return namen;
}

// "SD": the district letter, else the special-DOK mark when it is neither
// empty nor a blank.
QString kcdSD(char district, char sdok)
{
    char c = district;
    if (c == 0 && sdok != 0 && sdok != ' ')
        c = sdok;
    return kcdZeichen(c);
}

// Validated end of the entries: the position after the last whole entry
// when the walk reaches CLLaenge cleanly, else -1. Entries must have a tag
// byte (length 2 or more) and lie inside the used length.
struct KcdEintrag {
    int pos = 0; // 0-based start of the entry with the tag, -1 when absent
    int len = 0;
    bool heil = true; // the walk reached the used length without damage
};

int kcdLaenge(const TContLogVar& rec)
{
    const std::int32_t laenge = rec.CLLaenge; // packed field: read into an aligned copy
    return laenge < 0 ? 0 : (laenge > kContLogVarBlock ? kContLogVarBlock : laenge);
}

// Inlined: every read and write of an entry walks the block, and the call
// cost as much as a short walk.
[[gnu::always_inline]] inline KcdEintrag kcdSuche(const TContLogVar& rec, std::uint8_t tag)
{
    KcdEintrag r;
    r.pos = -1;
    const std::ptrdiff_t used = kcdLaenge(rec);
    const std::uint8_t* const d = rec.clDaten;
    // An entry is looked at while its first two bytes lie inside the used
    // length, so its tag byte may be compared before its length is checked.
    // A length below 2 is damage at once; an entry reaching past the used
    // length is damage too, found here when it has the tag and otherwise
    // after the loop, as no entry can follow it.
    std::ptrdiff_t p = 0;
    while (p <= used - 2) {
        const std::ptrdiff_t L = d[p];
        if (d[p + 1] == tag) {
            if (L < 2 || p + L > used)
                break;
            r.pos = int(p);
            r.len = int(L);
            return r;
        }
        if (L < 2)
            break;
        p += L;
    }
    // Here the walk ended cleanly only on the used length itself (a single
    // byte left over cannot be an entry).
    r.heil = p == used;
    return r;
}

// Zeroes the block's bytes from position von on. Kept out of line so the
// compiler, knowing the count to be below 2,000, does not put a string
// instruction in its place: the library's vector loop does the same in
// about half the instructions (the tail is mostly 1,500 bytes or more and
// cleared on every write). clang has no noipa; noinline keeps it out of
// line there.
#if defined(__clang__)
[[gnu::noinline]]
#else
[[gnu::noipa]]
#endif
void kcdRestNullen(std::uint8_t* d, int von)
{
    std::memset(d + von, 0, size_t(kContLogVarBlock - von));
}

// The text of an entry's n value bytes, trimmed of blanks when asked.
QString kcdEintragText(const std::uint8_t* wert, int n, bool trim)
{
    const QString v = fromCp1252(reinterpret_cast<const char*>(wert), n);
    return trim ? kcdOhneBlanks(v) : v;
}

// A text last read from an entry and the value bytes it was built from.
struct KcdLeseText {
    int n = -1; // number of bytes; -1 while nothing was read
    std::uint8_t bytes[kContLogVarWertMax];
    QString text;
};

// By trimming (0 as read, 1 trimmed) and tag.
struct KcdLeseTexte {
    KcdLeseText t[2][kContLogTagMax + 1];
};

// The number of an entry as the number columns read it (0 for none).
int kcdEintragZahl(const TContLogVar& rec, std::uint8_t tag)
{
    char16_t puffer[kContLogVarWertMax + 2];
    return kcdZahl(ToDatContest::GetContLogVarFeld(tag, rec, true, puffer));
}

// The legacy key forms.
QString kcdNum(std::int32_t v) { return oStrings ? oStrings->int2link(v, true) : KeyBytesToText(LongIntToKey(v)); }

QString kcdPad(const QString& s, int n)
{
    return s.size() >= n ? s.left(n) : s + QString(n - int(s.size()), QLatin1Char(' '));
}

QString kcdCall14(const QString& call) { return kcdPad(oPrefix ? oPrefix->CallAusCall(call) : call, 14); }

QString kcdDate4(std::int32_t d) { return ToDates::DateToSortString(d, true); }
QString kcdTime4(std::int32_t t) { return ToDates::TimeToSortString(t, true); }

// The fields the QSO keys are built from, for both QSO shapes that have
// legacy files.
struct KcdQsoKey {
    QString call, loc, mode, dxcc, dok, cmulti, call2, prefix, waz;
    std::int32_t datum = 0, zeit = 0, nummer = 0, wagIntern = 0, nrAufBand = 0, lfd = 0, nrAufMode = 0;
    std::uint8_t sel = 0;
    char band = 0, district = 0, sdok = 0;
};

QByteArray kcdT(const QString& s) { return toCp1252(s); }
QByteArray kcdN(std::int32_t v) { return KeyTextToBytes(kcdNum(v)); }
QByteArray kcdC(char c) { return QByteArray(1, c); }

QByteArray kcdQsoKey(const KcdQsoKey& q, int KeyNr)
{
    const QByteArray B = kcdC(q.band);
    const QByteArray dz = KeyTextToBytes(kcdDate4(q.datum) + kcdTime4(q.zeit));
    switch (KeyNr) {
    case 1: return dz;
    case 2: return kcdT(kcdCall14(q.call)) + dz;
    case 3: return kcdT(kcdPad(q.loc, 6)) + dz;
    case 4: return kcdN(q.nummer);
    case 5: return kcdT(kcdPad(q.dxcc, 6));
    case 6: return kcdT(kcdCall14(q.call));
    case 7: return q.sel == 1 ? QByteArray("1") : QByteArray(" ");
    case 8: return B + kcdN(q.wagIntern);
    case 9: return B + kcdT(kcdCall14(q.call) + kcdPad(q.mode, 6));
    case 10: return B + kcdT(kcdPad(q.dxcc, 6));
    case 11: return B + kcdN(99999999 - q.nrAufBand);
    case 12: return B + kcdN(99999999 - q.wagIntern);
    case 13: return kcdN(q.lfd);
    case 14: return B + kcdC(q.district);
    case 15: return B + kcdC(q.sdok);
    case 16: return kcdC(q.district) + kcdC(q.sdok);
    case 17: return B + kcdC(q.district == 0 && q.sdok != 0 && q.sdok != ' ' ? q.sdok : q.district);
    case 18: return kcdT(kcdPad(q.dok, 8));
    case 19: return kcdT(kcdPad(q.cmulti, 6));
    case 20: return kcdT(kcdPad(q.call2, 6));
    case 21: return B + kcdT(kcdPad(q.dok, 8));
    case 22: return B + kcdT(kcdPad(q.prefix, 6));
    case 23: return B + kcdT(kcdPad(q.loc, 6));
    case 24: {
        const QChar mc = oModi ? oModi->GetModeCode(q.mode) : QChar(QLatin1Char(' '));
        return kcdT(QString(mc)) + kcdN(99999999 - q.nrAufMode);
    }
    case 25: return B + kcdT(kcdPad(q.waz, 2));
    case 26: return kcdT(kcdPad(q.waz, 2));
    case 27: return B + kcdT(kcdPad(q.call2, 6));
    case 28: return kcdT(kcdPad(q.prefix, 6));
    default: return QByteArray();
    }
}

} // namespace

// --- Definitions ------------------------------------------------------------

ToDatContest::ToDatContest()
{
    m_keysKopf.add(26, true, QStringLiteral("Typ,Name"));
    m_keysKopf.add(5, true, QStringLiteral("Typ,DatumVon"));
    m_keysKopf.add(5, false, QStringLiteral("Nummer AUTOKEY"));
    m_keysKopf.add(1, true, QStringLiteral("_InArbeit"));
    m_keysKopf.add(25, true, QStringLiteral("Name"));

    m_keysKopfZus.add(5, false, QStringLiteral("Nummer"));
    m_keysTemp.add(5, false, QStringLiteral("Nummer AUTOKEY"));

    struct K { std::uint8_t len; const char* sql; };
    static const K qsoKeys[28] = {
        {8, "Datum,Zeit"}, {22, "Call,Datum,Zeit"}, {14, "Loc,Datum,Zeit"}, {5, "Nummer AUTOKEY"}, {6, "DXCC"},
        {14, "Call"}, {1, "sel"}, {6, "Bandcode,wagBandNrIntern"}, {21, "Bandcode,Call,Mode"}, {7, "Bandcode,DXCC"},
        {6, "Bandcode,wagBandNr DESC"}, {6, "Bandcode,wagBandNrIntern DESC"}, {5, "wagNummer"},
        {2, "Bandcode,District"}, {2, "Bandcode,SDOK"}, {2, "District,SDOK"}, {2, "Bandcode,SD"}, {8, "DOK1,DOK2"},
        {6, "CMulti"}, {6, "Call2"}, {9, "Bandcode,DOK1,DOK2"}, {7, "Bandcode,Prefix"}, {7, "Bandcode,Loc"},
        {6, "Mode,ModeNr DESC"}, {3, "Bandcode,WAZ_USStaat"}, {2, "WAZ_USStaat"}, {7, "Bandcode,Call2"},
        {6, "Prefix"}};
    for (int i = 0; i < 28; ++i) {
        const bool dup = i != 3;
        m_keysQSO.add(qsoKeys[i].len, dup, QString::fromLatin1(qsoKeys[i].sql));
        if (i < 18)
            m_keys99.add(qsoKeys[i].len, dup, QString::fromLatin1(qsoKeys[i].sql));
    }

    m_spaltenKopf = {QStringLiteral("Typ:ansichar:KEY"), QStringLiteral("Name:string:KEY"),
                     QStringLiteral("DatumVon:longint:KEY"), QStringLiteral("Nummer:longint:KEY"),
                     QStringLiteral("_InArbeit:byte:KEY"), QStringLiteral("Rec:BLOB:")};
    m_spaltenKopfZus = {QStringLiteral("Nummer:longint:KEY"), QStringLiteral("Rec:BLOB:")};
    m_spaltenQSO = {
        QStringLiteral("Datum:longint:KEY"), QStringLiteral("Zeit:longint:KEY"), QStringLiteral("Call:string:KEY"),
        QStringLiteral("Loc:string:KEY"), QStringLiteral("Nummer:longint:KEY"), QStringLiteral("DXCC:string:KEY"),
        QStringLiteral("sel:ansichar:KEY"), QStringLiteral("Bandcode:ansichar:KEY"),
        QStringLiteral("wagBandNrIntern:longint:KEY"), QStringLiteral("Mode:string:KEY"),
        QStringLiteral("wagBandNr:longint:KEY"), QStringLiteral("wagNummer:longint:KEY"),
        QStringLiteral("District:ansichar:KEY"), QStringLiteral("SDOK:ansichar:KEY"), QStringLiteral("SD:ansichar:KEY"),
        QStringLiteral("DOK1:string:KEY"), QStringLiteral("DOK2:string:KEY"), QStringLiteral("CMulti:string:KEY"),
        QStringLiteral("Call2:string:KEY"), QStringLiteral("Prefix:string:KEY"), QStringLiteral("ModeNr:longint:KEY"),
        QStringLiteral("WAZ_USStaat:string:KEY"), QStringLiteral("DatumS:string[10]"), QStringLiteral("ZeitS:string[5]"),
        QStringLiteral("RSTr:string"), QStringLiteral("RSTs:string"), QStringLiteral("DOK:string"),
        QStringLiteral("Rec:BLOB:")};
    for (const QString& s : m_spaltenQSO) {
        const QString name = s.section(QLatin1Char(':'), 0, 0);
        if (s.endsWith(QLatin1String(":KEY")) && name != QLatin1String("ModeNr") && name != QLatin1String("CMulti"))
            m_spalten99 << s;
    }
    m_spalten99 << QStringLiteral("Rec:BLOB:");
}

ToDatContest::~ToDatContest()
{
    for (int k = 0; k < kContestArten; ++k) {
        TdbTreiber*& h = handle(k);
        delete h;
        h = nullptr;
    }
}

TdbTreiber*& ToDatContest::handle(int was)
{
    switch (was) {
    case eContestKopf: return dbTreiberContestKopf;
    case eContestKopfZus: return dbTreiberContestKopfZus;
    case eContestQSO: return dbTreiberContLog;
    case eContestQSOVar: return dbTreiberContLogVar;
    case eContestQSOTemp: return dbTreiberContLogTemp;
    case eContestQSOVarTemp: return dbTreiberContLogVarTemp;
    case eContestQSO99: return dbTreiberContLog99;
    default:
        m_keinHandle = nullptr;
        return m_keinHandle;
    }
}

QString ToDatContest::TabellenName(int was, int Nr)
{
    switch (was) {
    case eContestKopf: return QStringLiteral("XVKK");
    case eContestKopfZus: return QStringLiteral("XVKZ");
    case eContestQSOTemp: return QStringLiteral("XVLKTEMP");
    // Both temporary shapes live in the one in-memory database for the whole
    // run: under one name the shape opened first would make every write of
    // the other shape fail.
    case eContestQSOVarTemp: return QStringLiteral("XVLKTEMPV");
    case eContestQSO: case eContestQSOVar: case eContestQSO99:
        if (!LogNummerGueltig(Nr))
            return QString();
        return (was == eContestQSO99 ? QStringLiteral("OSMK") : QStringLiteral("XVLK"))
               + QString::number(Nr).rightJustified(4, QLatin1Char('0'));
    default: return QString();
    }
}

QString ToDatContest::GetDatName(int was) const
{
    if (was == eContestKopf)
        return QStringLiteral("XVKK");
    if (was == eContestKopfZus)
        return QStringLiteral("XVKZ");
    return QString();
}

bool ToDatContest::oeffneArt(enumContest was, int Nr, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    const QString name = TabellenName(was, Nr);
    if (name.isEmpty()) {
        zeigeDBFehlermeldung(QString::fromUtf8("Die Tabellen des Contest-Logs Nr. %1 konnten nicht geöffnet werden: "
                                               "ungültige Lognummer.")
                                 .arg(Nr),
                             QString());
        return false;
    }
    int size = 0, sizeVar = 0, ordner = DirContest;
    enumTreiberTabelleGruppe gruppe = eTreiberTabUserContest;
    enumDBKonvertTyp konv = eTreiberKonvertStd;
    FuncBuildKey keyFunc;
    FelderZuordnenProc proc;
    const ToKeys* keys = &m_keysQSO;
    const QStringList* spalten = &m_spaltenQSO;
    bool netz = false;
    int autoKey = 0;
    switch (was) {
    case eContestKopf:
        size = sizeVar = int(sizeof(TContestKopf));
        konv = eTreiberKonvertAutokey;
        keyFunc = &ContestKopfBuildKey;
        proc = &ContestKopfFelderZuordnen;
        keys = &m_keysKopf;
        spalten = &m_spaltenKopf;
        autoKey = 3;
        break;
    case eContestKopfZus:
        size = sizeVar = int(sizeof(TContestKopfZus));
        konv = eTreiberKonvertAutokey;
        keyFunc = &ContestKopfZusBuildKey;
        proc = &ContestKopfZusFelderZuordnen;
        keys = &m_keysKopfZus;
        spalten = &m_spaltenKopfZus;
        break;
    case eContestQSO:
        size = sizeVar = int(sizeof(TContLog));
        keyFunc = &ContLogBuildKey;
        proc = &ContLogFelderZuordnen;
        autoKey = 4;
        break;
    case eContestQSOVar:
        size = int(sizeof(TContLogVar));
        sizeVar = kContLogVarKopf;
        proc = &ContLogVarFelderZuordnen;
        netz = true;
        break;
    case eContestQSOTemp:
        size = sizeVar = int(sizeof(TContLog));
        gruppe = eTreiberTabUserTempMem;
        ordner = DirTemp;
        konv = eTreiberKonvertNo;
        keyFunc = &ContLogTempBuildKey;
        proc = &ContLogFelderZuordnen;
        keys = &m_keysTemp;
        autoKey = 1;
        break;
    case eContestQSOVarTemp:
        size = int(sizeof(TContLogVar));
        sizeVar = kContLogVarKopf;
        gruppe = eTreiberTabUserTempMem;
        ordner = DirTemp;
        konv = eTreiberKonvertNo;
        proc = &ContLogVarFelderZuordnen;
        keys = &m_keysTemp;
        netz = true;
        break;
    case eContestQSO99:
        size = sizeVar = int(sizeof(TContLog99));
        gruppe = eTreiberTabUserImport;
        ordner = DirImport;
        keyFunc = &ContLog99BuildKey;
        proc = &ContLog99FelderZuordnen;
        keys = &m_keys99;
        spalten = &m_spalten99;
        autoKey = 4;
        break;
    }
    TdbTreiber*& geteilt = handle(was);
    if (!geteilt)
        geteilt = new TdbTreiber;
    const QString datei = setupsView().getDirs()[std::size_t(ordner)] + name;
    const std::uint8_t r = initTreiber(TreiberTyp, geteilt, size, sizeVar, name, datei, keys->MaxIndex, keyFunc, netz,
                                       gruppe, konv, *spalten, proc, TreiberLocal, nullptr, keys, keys);
    if (r == eOeffnenFehler)
        return false;
    if (r == eOeffnenNeu && TreiberTyp == eTreiberIsam && size == sizeVar) {
        InitFlush(geteilt, true, TreiberTyp);
        // Every record with an auto number keeps it at offset 4 (Nummer).
        if (autoKey > 0 && geteilt->IsamRec)
            SetAutoKey_(geteilt, autoKey, qint64(offsetof(TContLog, Nummer)), TreiberTyp);
    }
    return true;
}

bool ToDatContest::Open(enumsetContest was, int Nr, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    static const enumContest reihe[kContestArten] = {eContestKopf,    eContestKopfZus,    eContestQSO,  eContestQSOVar,
                                                     eContestQSOTemp, eContestQSOVarTemp, eContestQSO99};
    for (enumContest k : reihe)
        if (contestSetHat(was, k) && !oeffneArt(k, Nr, TreiberLocal, TreiberTyp))
            return false;
    return true;
}

void ToDatContest::Close(enumsetContest was, bool closekomplett, TdbTreiber* TreiberLocal, enumTreiberTyp TreiberTyp)
{
    static const enumContest reihe[kContestArten] = {eContestKopf,    eContestKopfZus,    eContestQSO,  eContestQSOVar,
                                                     eContestQSOTemp, eContestQSOVarTemp, eContestQSO99};
    for (enumContest k : reihe)
        if (contestSetHat(was, k))
            SchliesseTreiber(TreiberTyp, handle(k), TreiberLocal, closekomplett);
}

TdbTreiber* ToDatContest::GetDB(int was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal)
{
    TdbTreiber* h = nullptr;
    if (TreiberTyp == eTreiberSQLite)
        h = TreiberLocal;
    else if (was >= 0 && was < kContestArten)
        h = handle(was);
    return h && h->trCheckTreiberTyp(TreiberTyp) ? h : nullptr;
}

// --- Tagged entry block ------------------------------------------------------

QString ToDatContest::GetContLogVarFeld(std::uint8_t tag, const TContLogVar& rec, bool trim)
{
    const KcdEintrag e = kcdSuche(rec, tag);
    if (e.pos < 0)
        return QString();
    const std::uint8_t* const wert = rec.clDaten + e.pos + 2;
    const int n = e.len - 2;
    if (n <= 0 || tag > kContLogTagMax)
        return kcdEintragText(wert, n, trim);
    // The same fields are read many times over while a QSO is edited: the
    // text last built for this tag and trimming is given again when the
    // entry still holds the very bytes it was built from. The bytes are
    // compared on every read, so a record changed by any means (a write, a
    // copy of a whole record, a row read from the table) gets a text of
    // its own bytes.
    thread_local std::unique_ptr<KcdLeseTexte> texte;
    if (!texte)
        texte = std::make_unique<KcdLeseTexte>();
    KcdLeseText& t = texte->t[trim ? 1 : 0][tag];
    if (t.n == n && std::memcmp(t.bytes, wert, size_t(n)) == 0)
        return t.text;
    t.n = -1;
    t.text = kcdEintragText(wert, n, trim);
    std::memcpy(t.bytes, wert, size_t(n));
    t.n = n;
    return t.text;
}

QStringView ToDatContest::GetContLogVarFeld(std::uint8_t tag, const TContLogVar& rec, bool trim, char16_t* puffer)
{
    const KcdEintrag e = kcdSuche(rec, tag);
    return e.pos < 0 ? QStringView() : kcdText(rec.clDaten + e.pos + 2, e.len - 2, trim, puffer);
}

QByteArrayView ToDatContest::GetContLogVarBytes(std::uint8_t tag, const TContLogVar& rec)
{
    const KcdEintrag e = kcdSuche(rec, tag);
    if (e.pos < 0 || e.len <= 2)
        return QByteArrayView();
    return QByteArrayView(rec.clDaten + e.pos + 2, e.len - 2);
}

bool ToDatContest::SetContLogVarFeld(std::uint8_t tag, QStringView value, TContLogVar& rec, bool trim)
{
    // The value trimmed when asked, ";" as ",", cut to the longest entry and
    // in Windows-1252; the block is rebuilt in place. Most writes put an
    // empty value where there is no entry: the entry is looked up before
    // any character is converted.
    const QStringView v = trim ? kcdOhneBlanks(value) : value;
    const int n = int(std::min<qsizetype>(v.size(), kContLogVarWertMax));
    const int used = kcdLaenge(rec);
    const KcdEintrag e = kcdSuche(rec, tag);
    if (!e.heil)
        return false; // entries past a damaged one cannot be read back
    if (e.pos < 0 && n == 0) {
        rec.CLLaenge = used;
        return true;
    }
    const int alt = e.pos < 0 ? 0 : e.len;
    const int eintrag = n > 0 ? n + 2 : 0;
    const int neu = used - alt + eintrag;
    if (neu > kContLogVarBlock)
        return false;
    std::uint8_t* d = rec.clDaten;
    const int pos = e.pos < 0 ? used : e.pos;
    if (e.pos >= 0 && eintrag != e.len)
        std::memmove(d + pos + eintrag, d + e.pos + e.len, size_t(used - e.pos - e.len));
    if (n > 0) {
        d[pos] = std::uint8_t(eintrag);
        d[pos + 1] = tag;
        // The characters go straight into the entry (the value is the
        // caller's text, never the record's bytes).
        std::uint8_t* const bytes = d + pos + 2;
        for (int k = 0; k < n; ++k) {
            const char16_t c = v[k].unicode();
            if (c < 0x80) // plain ASCII is its own byte
                bytes[k] = std::uint8_t(c == u';' ? u',' : c);
            else
                bytes[k] = std::uint8_t(cp1252FromChar(QChar(c)));
        }
    }
    // Nothing of an earlier, longer block stays behind the entries.
    kcdRestNullen(d, neu);
    rec.CLLaenge = neu;
    return true;
}

// --- Converters ----------------------------------------------------------------

void ToDatContest::ContestKopfFelderZuordnen(char* buf, TSqliteFelder& f, bool InBuffer, TSqLiteDriver&)
{
    auto* r = reinterpret_cast<TContestKopf*>(buf);
    if (InBuffer) {
        r->Nummer = kcdZahl(f.getWert(QStringLiteral("Nummer")));
        return;
    }
    f.SetWert(QStringLiteral("Nummer"), QString::number(r->Nummer));
    f.SetWert(QStringLiteral("DatumVon"), QString::number(r->DatumVon));
    f.SetWert(QStringLiteral("Typ"),
              r->typ == 0 && r->Nummer != 0 ? QStringLiteral("0") : kcdZeichen(r->typ));
    f.SetWert(QStringLiteral("_InArbeit"), QString::number(r->_InArbeit));
    f.SetWert(QStringLiteral("Name"), r->Name.str());
}

void ToDatContest::ContestKopfZusFelderZuordnen(char* buf, TSqliteFelder& f, bool InBuffer, TSqLiteDriver&)
{
    auto* r = reinterpret_cast<TContestKopfZus*>(buf);
    if (InBuffer)
        r->Nummer = kcdZahl(f.getWert(QStringLiteral("Nummer")));
    else
        f.SetWert(QStringLiteral("Nummer"), QString::number(r->Nummer));
}

void ToDatContest::ContLogFelderZuordnen(char* buf, TSqliteFelder& f, bool InBuffer, TSqLiteDriver&)
{
    auto* r = reinterpret_cast<TContLog*>(buf);
    if (InBuffer) {
        const QString ds = f.getWert(QStringLiteral("DatumS"));
        if (r->Datum == 0 && !ds.isEmpty()) {
            const std::int32_t d = ToDates::DateStringToDate(ds, kcdDatumBild);
            if (d > 0)
                r->Datum = d;
        }
        r->Nummer = kcdZahl(f.getWert(QStringLiteral("Nummer")));
        return;
    }
    f.SetWert(QStringLiteral("Datum"), QString::number(r->Datum));
    f.SetWert(QStringLiteral("Zeit"), QString::number(r->Zeit));
    f.SetWert(QStringLiteral("Nummer"), QString::number(r->Nummer));
    f.SetWert(QStringLiteral("wagBandNrIntern"), QString::number(r->wagBandNrIntern_alt));
    f.SetWert(QStringLiteral("wagBandNr"), QString::number(r->NrAufBand));
    f.SetWert(QStringLiteral("wagNummer"), QString::number(r->lfdNummer));
    f.SetWert(QStringLiteral("ModeNr"), QString::number(r->NrAufMode));
    f.SetWert(QStringLiteral("Call"), r->CALL.str());
    f.SetWert(QStringLiteral("Loc"), r->LOC_.str());
    f.SetWert(QStringLiteral("DXCC"), r->DXCC.str());
    f.SetWert(QStringLiteral("Mode"), r->Mode.str());
    f.SetWert(QStringLiteral("DOK1"), r->DOK1.str());
    f.SetWert(QStringLiteral("DOK2"), r->DOK2.str());
    f.SetWert(QStringLiteral("CMulti"), r->CMulti.str());
    f.SetWert(QStringLiteral("Call2"), r->Call2.str());
    f.SetWert(QStringLiteral("Prefix"), r->Prefix.str());
    f.SetWert(QStringLiteral("WAZ_USStaat"), r->WAZ_USStaat.str());
    f.SetWert(QStringLiteral("Bandcode"), kcdZeichen(r->Bandcode));
    f.SetWert(QStringLiteral("District"), kcdZeichen(r->District));
    f.SetWert(QStringLiteral("SDOK"), kcdZeichen(r->SDOK));
    f.SetWert(QStringLiteral("sel"), r->selektiert == 1 ? QStringLiteral("1") : QStringLiteral(" "));
    f.SetWert(QStringLiteral("SD"), kcdSD(r->District, r->SDOK));
    f.SetWert(QStringLiteral("DatumS"), kcdDatumText(r->Datum));
    f.SetWert(QStringLiteral("ZeitS"), kcdZeitText(r->Zeit));
    f.SetWert(QStringLiteral("RSTr"), r->RSTr.str());
    f.SetWert(QStringLiteral("RSTs"), r->RSTs.str());
    f.SetWert(QStringLiteral("DOK"), r->DOK1.str() + r->DOK2.str());
}

void ToDatContest::ContLogVarFelderZuordnen(char* buf, TSqliteFelder& f, bool InBuffer, TSqLiteDriver&)
{
    auto* r = reinterpret_cast<TContLogVar*>(buf);
    if (InBuffer) {
        const int* pos = f.positionen(kcdVarNamen(), kcdVarSpalten);
        const TSqLiteFeld* ds = f.get(pos[kcdsDatumS]);
        if (ds && !ds->Wert.isEmpty() && kcdEintragZahl(*r, tagDatum) == 0) {
            const std::int32_t d = ToDates::DateStringToDate(ds->Wert, kcdDatumBild);
            if (d > 0)
                SetContLogVarFeld(tagDatum, QString::number(d), *r, true);
        }
        const TSqLiteFeld* nummer = f.get(pos[kcdsNummer]);
        const int nr = nummer ? kcdZahl(QStringView(nummer->Wert)) : 0;
        // Every read of a row comes here: an entry that holds the number
        // already (in a record of sound length) is not written again. A
        // number not below 0 takes ten places, its digits filled with zeros
        // in front (what the zero-filled picture gives for it), and is
        // compared without building the text.
        const std::int32_t laenge = r->CLLaenge;
        char ziffern[10];
        if (nr >= 0) {
            unsigned u = unsigned(nr);
            for (int k = 9; k >= 0; --k, u /= 10)
                ziffern[k] = char('0' + u % 10);
            if (laenge == kcdLaenge(*r)) {
                const KcdEintrag e = kcdSuche(*r, tagNummer);
                if (e.pos >= 0 && e.len == 12 && std::memcmp(r->clDaten + e.pos + 2, ziffern, 10) == 0)
                    return;
            }
        }
        const QString nrText = nr >= 0 ? QString::fromLatin1(ziffern, 10)
                               : oStrings ? oStrings->NullStr(nr, 10)
                                          : QString::number(nr).rightJustified(10, QLatin1Char('0'));
        if (laenge != kcdLaenge(*r) || GetContLogVarFeld(tagNummer, *r, false) != kcdOhneBlanks(nrText)
            || nrText.contains(QLatin1Char(';')))
            SetContLogVarFeld(tagNummer, nrText, *r, true);
        return;
    }
    // Every write of a row comes here: the entries are located in one walk
    // of the block (the first entry of a tag, none past a damaged entry, as
    // the single look-up finds them) and each entry read once. The columns
    // are set by their positions, and a value the column holds already (the
    // loaded row's, in a whole-log pass) is left as it is.
    std::array<std::int16_t, 256> stelle;
    stelle.fill(-1);
    {
        const int used = kcdLaenge(*r);
        int p = 0;
        while (p < used) {
            const int L = r->clDaten[p];
            if (L < 2 || p + L > used)
                break;
            const std::uint8_t t = r->clDaten[p + 1];
            if (stelle[t] < 0)
                stelle[t] = std::int16_t(p);
            p += L;
        }
    }
    const int* pos = f.positionen(kcdVarNamen(), kcdVarSpalten);
    // An entry's text without blanks at either end, in a buffer: null for no
    // entry or one without characters, as fromCp1252 and the trimming give it.
    char16_t zeichenPuffer[kContLogVarWertMax + 2];
    auto eintrag = [r, &stelle, &zeichenPuffer](std::uint8_t t) -> QStringView {
        const int p = stelle[t];
        return p < 0 ? QStringView() : kcdText(r->clDaten + p + 2, r->clDaten[p] - 2, true, zeichenPuffer);
    };
    auto text = [&f, pos, &eintrag](int spalte, std::uint8_t t) { f.SetText(pos[spalte], eintrag(t)); };
    // The first character of an entry (0 for none).
    auto eintragZeichen = [r, &stelle](std::uint8_t t) -> char {
        const int p = stelle[t];
        if (p < 0)
            return 0;
        const int n = r->clDaten[p] - 2;
        for (int k = 0; k < n; ++k)
            if (r->clDaten[p + 2 + k] != ' ')
                return char(r->clDaten[p + 2 + k]);
        return 0;
    };
    auto zeichen = [&f, pos](int spalte, char c) {
        const char16_t z = cp1252ToChar(static_cast<unsigned char>(c)).unicode();
        f.SetText(pos[spalte], c == 0 ? QStringView() : QStringView(&z, 1));
    };
    // Number columns as the fixed record gives them: an absent entry is 0,
    // so both shapes of a QSO compare and sort alike.
    auto zahl = [&eintrag](std::uint8_t t) { return kcdZahl(eintrag(t)); };
    const int datum = zahl(tagDatum);
    const int zeit = zahl(tagZeit);
    const char distrikt = eintragZeichen(tagDistrict);
    const char sdok = eintragZeichen(tagSDOK);
    f.SetZahl(pos[kcdsDatum], datum);
    f.SetZahl(pos[kcdsZeit], zeit);
    f.SetZahl(pos[kcdsNummer], zahl(tagNummer));
    f.SetZahl(pos[kcdswagBandNrIntern], zahl(tagwagBandNrIntern_alt));
    f.SetZahl(pos[kcdswagBandNr], zahl(tagNrAufBand));
    f.SetZahl(pos[kcdswagNummer], zahl(taglfdNummer));
    f.SetZahl(pos[kcdsModeNr], zahl(tagNrAufMode));
    text(kcdsCall, tagCALL);
    text(kcdsLoc, tagLOC);
    text(kcdsDXCC, tagDXCC);
    text(kcdsMode, tagMode);
    text(kcdsDOK1, tagDOK);
    // The whole DOK is in DOK1; DOK2 stays empty rather than keep a value of
    // a row read earlier.
    f.SetText(pos[kcdsDOK2], QStringView());
    text(kcdsCMulti, tagCMulti);
    text(kcdsCall2, tagCall2);
    text(kcdsPrefix, tagPrefix);
    text(kcdsWAZ_USStaat, tagWAZ_USStaat);
    zeichen(kcdsBandcode, eintragZeichen(tagBandcode));
    zeichen(kcdsDistrict, distrikt);
    zeichen(kcdsSDOK, sdok);
    text(kcdssel, tagselektiert);
    zeichen(kcdsSD, distrikt == 0 && sdok != 0 && sdok != ' ' ? sdok : distrikt);
    f.SetText(pos[kcdsDatumS], kcdDatumText(datum));
    f.SetText(pos[kcdsZeitS], kcdZeitText(zeit));
    text(kcdsRSTr, tagRSTr);
    text(kcdsRSTs, tagRSTs);
    text(kcdsDOK, tagDOK);
    f.SetZahl(pos[kcdsRecSize], kContLogVarKopf + kcdLaenge(*r));
}

void ToDatContest::ContLog99FelderZuordnen(char* buf, TSqliteFelder& f, bool InBuffer, TSqLiteDriver&)
{
    auto* r = reinterpret_cast<TContLog99*>(buf);
    if (InBuffer) {
        r->Nummer = kcdZahl(f.getWert(QStringLiteral("Nummer")));
        return;
    }
    f.SetWert(QStringLiteral("Datum"), QString::number(r->Datum));
    f.SetWert(QStringLiteral("Zeit"), QString::number(r->Zeit));
    f.SetWert(QStringLiteral("Nummer"), QString::number(r->Nummer));
    f.SetWert(QStringLiteral("wagBandNrIntern"), QString::number(r->wagBandNrIntern));
    f.SetWert(QStringLiteral("wagBandNr"), QString::number(r->NrAufBand));
    f.SetWert(QStringLiteral("wagNummer"), QString::number(r->lfdNummer));
    f.SetWert(QStringLiteral("Call"), r->CALL.str());
    f.SetWert(QStringLiteral("Loc"), r->LOC.str());
    f.SetWert(QStringLiteral("DXCC"), r->DXCC.str());
    f.SetWert(QStringLiteral("Mode"), r->Mode.str());
    f.SetWert(QStringLiteral("DOK1"), r->DOK1.str());
    f.SetWert(QStringLiteral("DOK2"), r->DOK2.str());
    f.SetWert(QStringLiteral("Call2"), r->Call2.str());
    f.SetWert(QStringLiteral("Prefix"), r->Prefix.str());
    f.SetWert(QStringLiteral("WAZ_USStaat"), r->WAZ.str());
    f.SetWert(QStringLiteral("Bandcode"), kcdZeichen(r->Bandcode));
    f.SetWert(QStringLiteral("District"), kcdZeichen(r->District));
    f.SetWert(QStringLiteral("SDOK"), kcdZeichen(r->SDOK));
    f.SetWert(QStringLiteral("sel"), r->selektiert == 1 ? QStringLiteral("1") : QStringLiteral(" "));
    f.SetWert(QStringLiteral("SD"), kcdSD(r->District, r->SDOK));
}

// --- Legacy key builders ----------------------------------------------------------

QByteArray ToDatContest::ContestKopfBuildKey(const char* rec, std::uint16_t KeyNr)
{
    const auto* r = reinterpret_cast<const TContestKopf*>(rec);
    switch (KeyNr) {
    case 1: return toCp1252(kcdPad(r->Name.str(), 25)).prepend(r->typ);
    case 2: return KeyTextToBytes(kcdDate4(r->DatumVon)).prepend(r->typ);
    case 3: return KeyTextToBytes(kcdNum(r->Nummer));
    case 4: return QByteArray(1, char(r->_InArbeit));
    case 5: return toCp1252(kcdPad(r->Name.str(), 25));
    default: return QByteArray();
    }
}

QByteArray ToDatContest::ContestKopfZusBuildKey(const char* rec, std::uint16_t KeyNr)
{
    const auto* r = reinterpret_cast<const TContestKopfZus*>(rec);
    return KeyNr == 1 ? KeyTextToBytes(kcdNum(r->Nummer)) : QByteArray();
}

QByteArray ToDatContest::ContLogBuildKey(const char* rec, std::uint16_t KeyNr)
{
    const auto* r = reinterpret_cast<const TContLog*>(rec);
    KcdQsoKey q;
    q.call = r->CALL.str();
    q.loc = r->LOC_.str();
    q.mode = r->Mode.str();
    q.dxcc = r->DXCC.str();
    q.dok = r->DOK1.str() + r->DOK2.str();
    q.cmulti = r->CMulti.str();
    q.call2 = r->Call2.str();
    q.prefix = r->Prefix.str();
    q.waz = r->WAZ_USStaat.str();
    q.datum = r->Datum;
    q.zeit = r->Zeit;
    q.nummer = r->Nummer;
    q.wagIntern = r->wagBandNrIntern_alt;
    q.nrAufBand = r->NrAufBand;
    q.lfd = r->lfdNummer;
    q.nrAufMode = r->NrAufMode;
    q.sel = r->selektiert;
    q.band = r->Bandcode;
    q.district = r->District;
    q.sdok = r->SDOK;
    return kcdQsoKey(q, KeyNr);
}

QByteArray ToDatContest::ContLogTempBuildKey(const char* rec, std::uint16_t KeyNr)
{
    const auto* r = reinterpret_cast<const TContLog*>(rec);
    return KeyNr == 1 ? KeyTextToBytes(kcdNum(r->Nummer)) : QByteArray();
}

QByteArray ToDatContest::ContLog99BuildKey(const char* rec, std::uint16_t KeyNr)
{
    if (KeyNr > 18)
        return QByteArray();
    const auto* r = reinterpret_cast<const TContLog99*>(rec);
    KcdQsoKey q;
    q.call = r->CALL.str();
    q.loc = r->LOC.str();
    q.mode = r->Mode.str();
    q.dxcc = r->DXCC.str();
    q.dok = r->DOK1.str() + r->DOK2.str();
    q.call2 = r->Call2.str();
    q.prefix = r->Prefix.str();
    q.waz = r->WAZ.str();
    q.datum = r->Datum;
    q.zeit = r->Zeit;
    q.nummer = r->Nummer;
    q.wagIntern = r->wagBandNrIntern;
    q.nrAufBand = r->NrAufBand;
    q.lfd = r->lfdNummer;
    q.sel = r->selektiert;
    q.band = r->Bandcode;
    q.district = r->District;
    q.sdok = r->SDOK;
    return kcdQsoKey(q, KeyNr);
}

} // namespace melvok
