/*
 * Keeps one contest record in two copies, an edit copy and a read copy, and moves them between the
 * database driver's work buffer and typed accessors. Typ picks the layout: header, header
 * supplement, fixed QSO, variable QSO with tagged text entries, or old-format QSO. Reading a row
 * fills the read copy and, on request, the edit copy; the accessors then work on the edit copy
 * alone. Writing copies the edit copy into the work buffer, lets the driver store it and brings
 * the read copy level. A refused entry of a variable QSO is noted in m_verworfen, and Add,
 * AddInReihe and Change fail while one is noted.
 */
#include "contest/tables/dbcontestbase.h"

#include "core/hooks.h"
#include "core/text/hpstrings.h"
#include "storage/sqlite/sqlitedriver.h"
#include "storage/table/dbtreiber.h"
#include "refdata/baender.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <bit>
#include <cstdint>
#include <cstring>

namespace melvok {

namespace {

// Byte 0 stands for no character and becomes an empty text, not a text holding a NUL.
// liesTagZeichen mirrors this by giving 0 for an empty entry.
QString kcbZeichenText(char c) { return c == 0 ? QString() : QString(cp1252ToChar(static_cast<unsigned char>(c))); }

// True is stored as 255, but the flag getters test for "not 0", so a 1 in a fixed record reads as
// true as well.
std::uint8_t kcbBool(bool b) { return b ? 255 : 0; }

// Whether an entry is read trimmed: the received exchange is read as
// written, blanks included.
bool kcbGetrimmt(std::uint8_t tag) { return tag != tagRSTr; }

// An entry's value bytes as the readers see them: trimmed of blanks at
// both ends where the tag is read trimmed.
QByteArrayView kcbBytes(std::uint8_t tag, const TContLogVar& rec)
{
    // Nothing is copied: b is narrowed as a view on the record's own bytes, so it must not be used
    // after rec has changed or gone. An entry of blanks alone ends up empty.
    QByteArrayView b = ToDatContest::GetContLogVarBytes(tag, rec);
    if (kcbGetrimmt(tag)) {
        while (!b.isEmpty() && b.front() == ' ')
            b = b.sliced(1);
        while (!b.isEmpty() && b.back() == ' ')
            b.chop(1);
    }
    return b;
}

// A value for a fixed record's text field: ";" would split name and QTH
// and the tagged entries never hold it either.
QString kcbOhneSemikolon(const QString& s)
{
    QString r = s;
    // One character replaces one, so the length stays the same and the cuts by position in the RST
    // and DOK setters still fall where they should.
    r.replace(QLatin1Char(';'), QLatin1Char(','));
    return r;
}

} // namespace

TdbContestBase::TdbContestBase(enumContest typ, int Nr, enumTreiberTyp treiberTyp)
    : TdbBase(treiberTyp), Typ(typ), LogNummer(Nr)
{
    // The table is opened only when it is not open yet, and mitopendb remembers whether this
    // object did it. When the open fails, getDB stays null and the write methods return false.
    if (!getDB() && oDatContest)
        mitopendb = oDatContest->Open(contestSet(Typ), Nr, TreiberLocal, TreiberTyp);
}

TdbContestBase::~TdbContestBase()
{
    // Only a table set that this object opened itself is closed here; one that was open before the
    // constructor ran stays open for its other users.
    if (mitopendb && oDatContest)
        oDatContest->Close(contestSet(Typ), false, TreiberLocal, TreiberTyp);
}

TdbTreiber* TdbContestBase::getDB()
{
    // Asked anew on each call and not kept, so a table closed or reopened in between is noticed.
    // Null is a normal answer, also when oDatContest is missing, and callers have to test for it.
    return oDatContest ? oDatContest->GetDB(Typ, TreiberTyp, TreiberLocal) : nullptr;
}

int TdbContestBase::recSize() const
{
    // The size of the whole structure in memory. For a variable QSO that is the largest possible
    // record; how much of it gets written is decided by schreibLaenge. An unknown type gives 0.
    switch (Typ) {
    case eContestKopf: return int(sizeof(TContestKopf));
    case eContestKopfZus: return int(sizeof(TContestKopfZus));
    case eContestQSO: case eContestQSOTemp: return int(sizeof(TContLog));
    case eContestQSOVar: case eContestQSOVarTemp: return int(sizeof(TContLogVar));
    case eContestQSO99: return int(sizeof(TContLog99));
    }
    return 0;
}

const void* TdbContestBase::neuRec() const
{
    // The edit copy that belongs to Typ. The cases here, in iRec() and in recSize() must stay in
    // step: the copies between the two records use recSize() bytes, so a type paired with a
    // smaller record would be overrun.
    switch (Typ) {
    case eContestKopf: return &neuRecContestKopf;
    case eContestKopfZus: return &neuRecContestKopfZus;
    case eContestQSO: case eContestQSOTemp: return &neuRecContestQSO;
    case eContestQSOVar: case eContestQSOVarTemp: return &neuRecContestQSOVar;
    case eContestQSO99: return &neuRecContestQSO99;
    }
    return nullptr;
}

// Casting const away is allowed here because this overload runs only on a non-const object, whose
// records are not const either.
void* TdbContestBase::neuRec() { return const_cast<void*>(static_cast<const TdbContestBase*>(this)->neuRec()); }

void* TdbContestBase::iRec()
{
    switch (Typ) {
    case eContestKopf: return &iRecContestKopf;
    case eContestKopfZus: return &iRecContestKopfZus;
    case eContestQSO: case eContestQSOTemp: return &iRecContestQSO;
    case eContestQSOVar: case eContestQSOVarTemp: return &iRecContestQSOVar;
    case eContestQSO99: return &iRecContestQSO99;
    }
    return nullptr;
}

// Fetches the current row through getPRec into the read copy, and into the edit copy only when
// updateNeuRec is set. Without a row both copies stay as they were, so callers cannot take
// unchanged contents as proof of a successful read.
void TdbContestBase::reload_(bool updateNeuRec, bool, bool erzwingen)
{
    char* p = getPRec(erzwingen);
    void* ziel = iRec();
    if (!p || !ziel)
        return;
    std::memcpy(ziel, p, size_t(recSize()));
    if (istVar()) {
        // A row shorter than the last one leaves that row's bytes behind.
        TContLogVar& v = iRecContestQSOVar;
        const std::int32_t laenge = v.CLLaenge; // packed field: read into an aligned copy
        // The length comes from stored data, so it is held between 0 and kContLogVarBlock before
        // it serves as an offset. With a length of 120 the bytes from 120 to the end of the block
        // are zeroed; with -1 the whole block is.
        const int used = laenge < 0 ? 0 : (laenge > kContLogVarBlock ? kContLogVarBlock : laenge);
        std::memset(v.clDaten + used, 0, size_t(kContLogVarBlock - used));
    }
    // Refused entries belong to the edit copy, so they are forgotten only when that copy is
    // replaced. A read into the read copy alone keeps the pending edits together with their
    // refusals.
    if (updateNeuRec) {
        std::memcpy(neuRec(), ziel, size_t(recSize()));
        m_verworfen.reset();
    }
}

// The number is taken from the read copy, so the key names the row that was read even when the
// number in the edit copy has been changed since.
QString TdbContestBase::getHauptKeyStr()
{
    std::int32_t n = 0;
    switch (Typ) {
    case eContestKopf: n = iRecContestKopf.Nummer; break;
    case eContestKopfZus: n = iRecContestKopfZus.Nummer; break;
    case eContestQSO: case eContestQSOTemp: n = iRecContestQSO.Nummer; break;
    case eContestQSOVar: case eContestQSOVarTemp:
        // A variable QSO has no number field of its own; the number is text under tagNummer and
        // has to be converted. Without oStrings it counts as 0.
        n = oStrings ? oStrings->StrToInt_(ToDatContest::GetContLogVarFeld(tagNummer, iRecContestQSOVar, true)) : 0;
        break;
    case eContestQSO99: n = iRecContestQSO99.Nummer; break;
    }
    const bool isam = TreiberTyp == eTreiberIsam;
    return oStrings ? oStrings->link2KeyStr(n, isam) : QString::number(n);
}

// The default case covers the header supplement and the two temporary QSO tables, which use key 1
// for their main number.
std::uint8_t TdbContestBase::getHauptKeyNr()
{
    switch (Typ) {
    case eContestKopf: return 3;
    case eContestQSO: case eContestQSO99: case eContestQSOVar: return 4;
    default: return 1;
    }
}

// The byte count handed to the driver for a write: the record head plus the used part of the data
// block. A CLLaenge of 120 gives kContLogVarKopf + 120, a negative one the head alone. Fixed
// layouts have no varying length and give 0.
int TdbContestBase::schreibLaenge(const char* work) const
{
    if (!istVar())
        return 0;
    const auto* v = reinterpret_cast<const TContLogVar*>(work);
    const std::int32_t laenge = v->CLLaenge;
    const int used = laenge < 0 ? 0 : (laenge > kContLogVarBlock ? kContLogVarBlock : laenge);
    return kContLogVarKopf + used;
}

// A snapshot of the edit copy that setzeQsoBild can put back later. For a variable QSO it ends
// with the used data, so images differ in length; types other than the fixed and variable QSO give
// an empty array.
QByteArray TdbContestBase::qsoBild() const
{
    if (!istFix() && !istVar())
        return {};
    const char* rec = static_cast<const char*>(neuRec());
    const int laenge = istVar() ? schreibLaenge(rec) : recSize();
    return QByteArray(rec, laenge);
}

void TdbContestBase::setzeQsoBild(const QByteArray& bild)
{
    if (!istFix() && !istVar())
        return;
    char* rec = static_cast<char*>(neuRec());
    // A short image, the usual case for variable QSOs, leaves room at the end, which is zeroed so
    // that nothing of the previous QSO remains behind it. A longer image is cut at the record
    // size, so the copy cannot run past the record.
    const int n = std::min(int(bild.size()), recSize());
    std::memcpy(rec, bild.constData(), size_t(n));
    std::memset(rec + n, 0, size_t(recSize() - n));
}

// Stores the edit copy over the row it was read from. The steps depend on their order: the row is
// found first, then getPRec hands out the work buffer, and only then is the buffer overwritten
// with the edit copy, since a later read could replace the new contents with the stored ones.
bool TdbContestBase::Change(enumDBChangeTyp Fast)
{
    if (!getDB() || !FindeAktuellen(false))
        return false;
    // After a refused setter the edit copy lacks the value the caller meant to store, so writing
    // it would silently save a different QSO. Setting the same tag again successfully, or clearing
    // or reloading the record, lifts the block.
    if (Typ >= kContestArten || m_verworfen.any())
        return false;
    char* work = getPRec(false);
    if (!work)
        return false;
    std::memcpy(work, neuRec(), size_t(recSize()));
    const bool ok = ChangePrim(Fast, schreibLaenge(work));
    // The read copy follows only after a successful write, so after a failure it still shows what
    // was read while the edit copy keeps the attempted values.
    if (ok)
        std::memcpy(iRec(), neuRec(), size_t(recSize()));
    return ok;
}

// Changes a just inserted row without reading it first. It has three results: geaendert when
// stored, abgelehnt when the driver refused the change, and nichtDirekt when this short way does
// not apply and no change was tried, so that the caller has to go another way.
TdbContestBase::Eingefuegt TdbContestBase::AendereEingefuegte(qint64 ref, enumDBChangeTyp Fast)
{
    TdbTreiber* db = getDB();
    // The short way needs the SQLite driver and a QSO type. Headers are left out, as are tables on
    // the ISAM driver.
    if (!db || db->IsamTreiber || !db->SqLiteTreiber || Typ >= kContestArten || (!istFix() && !istVar() && !ist99()))
        return Eingefuegt::nichtDirekt;
    // The work record is filled whole from the edit copy, so the row need
    // not be loaded into it first; a QSO's columns all come from the record
    // (but the row id, which the driver sets as the read would).
    TSqLiteDriver* sql = db->SqLiteTreiber;
    char* work = sql->schreibPuffer();
    if (!work || !sql->stelleAufEingefuegte(ref))
        return Eingefuegt::nichtDirekt;
    // The read and the edit copy put back forget refused entries.
    m_verworfen.reset();
    std::memcpy(work, neuRec(), size_t(recSize()));
    if (ChangePrim(Fast, schreibLaenge(work))) {
        std::memcpy(iRec(), neuRec(), size_t(recSize()));
        return Eingefuegt::geaendert;
    }
    // Refused: the read copy as the read of the row gave it, the work
    // record as the refused change left it.
    reload_(false, true, false);
    std::memcpy(work, neuRec(), size_t(recSize()));
    // The buffer now holds the refused record and not the row's contents, so it must not pass for
    // a buffer that was read.
    sql->WorkBufferGelesen = false;
    return Eingefuegt::abgelehnt;
}

// Inserts the edit copy as a new row and brings the number it was given back into both copies.
// When it returns false before or at the write, neither copy has been changed by it.
bool TdbContestBase::Add(enumDBAddTyp Fast)
{
    ClearPrim();
    if (!getDB() || Typ >= kContestArten || m_verworfen.any())
        return false;
    // The buffer is filled with the new record whole: the row current
    // before is not loaded into it first.
    TSqLiteDriver* sql = getDB()->SqLiteTreiber;
    char* work = sql ? sql->schreibPuffer() : nullptr;
    // Without an SQLite driver, or when that gives no buffer, the ordinary work record is used. It
    // may hold the row that was current before, which does no harm because recSize() bytes of it
    // are overwritten next.
    if (!work)
        work = getPRec(false);
    if (!work)
        return false;
    std::memcpy(work, neuRec(), size_t(recSize()));
    const bool ok = AddPrim(Fast, schreibLaenge(work));
    if (!ok)
        return false;
    // A QSO's number is its row's number in SQLite, which the write just
    // gave: no need to read the row back for it (a refill writes a whole
    // log row by row).
    // (A variable QSO's reading puts that number under its tag, so the
    // edit copy gets it there.)
    if ((Typ == eContestQSO || Typ == eContestQSOTemp || Typ == eContestQSO99 || Typ == eContestQSOVar
         || Typ == eContestQSOVarTemp)
        && getDB()->SqLiteTreiber) {
        nimmNeueNummer();
        return true;
    }
    // The stored row, read back, carries the new auto number.
    const char* neu = getPRec(false);
    // This part is reached by the header types and by tables without the SQLite driver. If the row
    // cannot be read back, Add still returns true, because the row is stored, but the number in
    // the edit copy stays as it was.
    if (neu) {
        switch (Typ) {
        case eContestKopf:
            neuRecContestKopf.Nummer = reinterpret_cast<const TContestKopf*>(neu)->Nummer;
            break;
        case eContestKopfZus:
            neuRecContestKopfZus.Nummer = reinterpret_cast<const TContestKopfZus*>(neu)->Nummer;
            break;
        case eContestQSO: case eContestQSOTemp:
            neuRecContestQSO.Nummer = reinterpret_cast<const TContLog*>(neu)->Nummer;
            break;
        case eContestQSO99:
            neuRecContestQSO99.Nummer = reinterpret_cast<const TContLog99*>(neu)->Nummer;
            break;
        case eContestQSOVar: case eContestQSOVarTemp: {
            // A variable QSO's number is under its tag in the stored row:
            // the edit copy takes it too, so rules that tell this QSO from
            // the others by its number (the first QSO with the own DOK)
            // see the number it was stored under.
            const QString nr =
                ToDatContest::GetContLogVarFeld(tagNummer, *reinterpret_cast<const TContLogVar*>(neu), true);
            // A stored row without a number entry leaves the number in the edit copy alone, where
            // converting the empty text would have set it to 0.
            if (!nr.isEmpty())
                (void)setclNummer(nr.toInt());
            break;
        }
        default:
            break;
        }
    }
    std::memcpy(iRec(), neuRec(), size_t(recSize()));
    return true;
}

// Tells whether AddInReihe can be used: the type must be a QSO type, and the driver must be SQLite
// and able to insert in series at this moment. A true result also proves that getDB() and its
// SqLiteTreiber are not null, which AddInReihe relies on.
bool TdbContestBase::kannReihe()
{
    const bool qso = Typ == eContestQSO || Typ == eContestQSOTemp || Typ == eContestQSO99 || Typ == eContestQSOVar
                     || Typ == eContestQSOVarTemp;
    TdbTreiber* db = getDB();
    return qso && db && db->SqLiteTreiber && db->SqLiteTreiber->AddReiheMoeglich();
}

bool TdbContestBase::AddInReihe(std::int32_t nummer)
{
    ClearPrim();
    if (!kannReihe() || m_verworfen.any())
        return false;
    TSqLiteDriver* sql = getDB()->SqLiteTreiber;
    char* work = sql->schreibPuffer();
    if (!work)
        work = getPRec(false);
    if (!work)
        return false;
    std::memcpy(work, neuRec(), size_t(recSize()));
    // Only a positive number is handed on as the caller's choice; 0 and negative values both
    // arrive at the driver as 0. Whichever number the row then has is fetched by nimmNeueNummer.
    if (!sql->AddReihe(schreibLaenge(work), nummer > 0 ? nummer : 0))
        return false;
    // The number is the row id the write gave (as after Add).
    nimmNeueNummer();
    return true;
}

// Takes the row id of the last write as the QSO's number. It may be called only for QSO types,
// right after a successful write: the last branch does not test Typ, so with a header type it
// would put the number into the fixed QSO record.
void TdbContestBase::nimmNeueNummer()
{
    const auto nr = std::int32_t(getWorkRefNr());
    if (Typ == eContestQSO99)
        neuRecContestQSO99.Nummer = nr;
    else if (Typ == eContestQSOVar || Typ == eContestQSOVarTemp)
        (void)setclNummer(nr);
    else
        neuRecContestQSO.Nummer = nr;
    std::memcpy(iRec(), neuRec(), size_t(recSize()));
}

void TdbContestBase::Clear()
{
    // The driver's state is cleared first, then both copies, and the noted refusals last, since
    // they refer to contents that are gone now.
    ClearPrim();
    if (void* n = neuRec()) {
        std::memset(n, 0, size_t(recSize()));
        std::memset(iRec(), 0, size_t(recSize()));
    }
    if (Typ == eContestKopf)
        neuRecContestKopf.QSOStruktur = 1; // new logs store variable QSO records
    m_verworfen.reset();
}

// This getter and the four after it copy the edit copy only when Typ has the matching layout.
// Otherwise r is left untouched, so a caller that may hold another type should initialise it
// first.
void TdbContestBase::getRecKopf(TContestKopf& r) const
{
    if (Typ == eContestKopf)
        r = neuRecContestKopf;
}

void TdbContestBase::getRecKopfZus(TContestKopfZus& r) const
{
    if (Typ == eContestKopfZus)
        r = neuRecContestKopfZus;
}

void TdbContestBase::getRecQSO__(TContLog& r) const
{
    if (istFix())
        r = neuRecContestQSO;
}

void TdbContestBase::getRecQSOVar__(TContLogVar& r) const
{
    if (istVar())
        r = neuRecContestQSOVar;
}

void TdbContestBase::getRecQSO99_(TContLog99& r) const
{
    if (ist99())
        r = neuRecContestQSO99;
}

// The setRec functions replace both copies, so the record counts as read and unedited. With a Typ
// of another layout they do nothing and give no sign of it.
void TdbContestBase::setRec(const TContestKopf& T)
{
    if (Typ == eContestKopf)
        neuRecContestKopf = iRecContestKopf = T;
}

void TdbContestBase::setRec(const TContestKopfZus& T)
{
    if (Typ == eContestKopfZus)
        neuRecContestKopfZus = iRecContestKopfZus = T;
}

void TdbContestBase::setRec__(const TContLog& T)
{
    if (istFix())
        neuRecContestQSO = iRecContestQSO = T;
}

void TdbContestBase::setRec__(const TContLogVar& T)
{
    if (istVar()) {
        neuRecContestQSOVar = iRecContestQSOVar = T;
        // Refusals are noted only by schreibTag, which serves the variable layout, so the other
        // setRec functions have none to forget.
        m_verworfen.reset();
    }
}

void TdbContestBase::setRec_(const TContLog99& T)
{
    if (ist99())
        neuRecContestQSO99 = iRecContestQSO99 = T;
}

// Lists the refused tags in ascending order, for instance to tell the user which entries kept Add
// or Change from storing the QSO.
std::vector<int> TdbContestBase::verworfeneFelder() const
{
    std::vector<int> r;
    for (int t = 1; t <= kContLogTagMax; ++t)
        if (m_verworfen.test(size_t(t)))
            r.push_back(t);
    return r;
}

// --- Tag helpers ---------------------------------------------------------------

QString TdbContestBase::liesTag(std::uint8_t tag) const
{
    return ToDatContest::GetContLogVarFeld(tag, neuRecContestQSOVar, kcbGetrimmt(tag));
}

bool TdbContestBase::schreibTag(std::uint8_t tag, QStringView v, bool trim)
{
    const bool ok = ToDatContest::SetContLogVarFeld(tag, v, neuRecContestQSOVar, trim);
    // The bit follows the latest attempt for this tag: a refusal sets it, and a later accepted
    // value clears it. One corrected entry is thus enough to make the record storable again if no
    // other tag was refused.
    m_verworfen.set(tag, !ok);
    return ok;
}

std::int32_t TdbContestBase::liesTagZahl(std::uint8_t tag) const
{
    // Read in place; plain digits (what the number setters write) need no
    // text of their own. A byte with its high bit set is never a digit as
    // a character either, so the bytes decide alike.
    std::uint64_t v = 0;
    bool ziffern = true;
    // The value stops growing once it passes 2147483647, so 64 bits are enough, but the loop goes
    // on to check that the rest are digits too. "0000000042" gives 42. "99999999999" stands at
    // 9999999999 after ten digits, ignores the eleventh and gives 0.
    for (const char c : kcbBytes(tag, neuRecContestQSOVar)) {
        if (c < '0' || c > '9') {
            ziffern = false;
            break;
        }
        // Plain digits: both rules read their value, or 0 beyond 32 bits.
        if (v <= 0x7FFFFFFFULL)
            v = v * 10 + std::uint64_t(c - '0');
    }
    if (ziffern)
        return v > 0x7FFFFFFFULL ? 0 : std::int32_t(v); // also 0 for no entry
    // Signs, decimals and other text end up here, such as the "-7" that schreibTagZahl writes for
    // a negative number. The conversion is then left to the text rules of StrToInt_.
    char16_t puffer[kContLogVarWertMax + 2];
    const QString t = ToDatContest::GetContLogVarFeld(tag, neuRecContestQSOVar, kcbGetrimmt(tag), puffer).toString();
    return oStrings ? oStrings->StrToInt_(t) : t.toInt();
}

bool TdbContestBase::schreibTagZahl(std::uint8_t tag, std::int64_t v, int breite)
{
    // Zero-padded to the field's width; a value that does not fit (or is
    // negative) keeps all its digits, so it reads back as itself.
    if (breite > 20) {
        // The buffer further down has 24 places, so widths above 20 are padded as a QString. The
        // limit leaves room for the longest 64-bit number with its sign.
        QString s = QString::number(v);
        if (v >= 0 && s.size() < breite)
            s = s.rightJustified(breite, QLatin1Char('0'));
        return schreibTag(tag, s);
    }
    char16_t ziffern[24];
    int n = 0;
    // The amount is formed in unsigned arithmetic because the smallest 64-bit number has no
    // positive counterpart: negating it as a signed value would overflow, while here it gives
    // 9223372036854775808.
    std::uint64_t u = v < 0 ? 0ULL - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    do {
        ziffern[23 - n++] = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (v < 0)
        ziffern[23 - n++] = u'-';
    // The digits are laid down from the end of the buffer, and zeros go in front only for values
    // that are not negative. With width 5, 42 becomes "00042", 123456 stays "123456" and -7 stays
    // "-7".
    const int breit = breite > 0 && v >= 0 && n < breite ? breite : n;
    while (n < breit)
        ziffern[23 - n++] = u'0';
    // The n characters fill the places 24 - n to 23: for "00042" that is 19 to 23. The view points
    // at the local buffer, so the tag writer has to use it within this call.
    return schreibTag(tag, QStringView(ziffern + 24 - n, n));
}

char TdbContestBase::liesTagZeichen(std::uint8_t tag) const
{
    // The first character only, from its byte.
    const QByteArrayView b = kcbBytes(tag, neuRecContestQSOVar);
    if (b.isEmpty())
        return char(0);
    const auto c = static_cast<unsigned char>(b.front());
    return cp1252FromChar(c < 0x80 ? QChar(c) : cp1252ToChar(c));
}

bool TdbContestBase::schreibTagZeichen(std::uint8_t tag, char c)
{
    return schreibTag(tag, kcbZeichenText(c));
}

// After trimming, only "1" counts as set. A missing entry, "0" and "01" all read as false, which
// is why schreibTagFlag can write false as an empty text.
bool TdbContestBase::liesTagFlag(std::uint8_t tag) const
{
    // The text liesTag gives is "1" only for the single byte "1".
    return kcbBytes(tag, neuRecContestQSOVar) == QByteArrayView("1");
}

bool TdbContestBase::schreibTagFlag(std::uint8_t tag, bool b)
{
    return schreibTag(tag, b ? QStringLiteral("1") : QString());
}

// Corrects the letter O and the digit 0 by their place in a Maidenhead locator, where places 3 and
// 4 are digits and the other four letters. "J0O2OK" becomes "JO02OK": the second place turns into
// a letter, the third into a digit. A small "o" and characters after the sixth are left alone.
QString TdbContestBase::mendeLocator(const QString& s)
{
    QString r = s;
    for (int i = 0; i < r.size() && i < 6; ++i) {
        if ((i == 2 || i == 3) && r[i] == QLatin1Char('O'))
            r[i] = QLatin1Char('0');
        else if (i != 2 && i != 3 && r[i] == QLatin1Char('0'))
            r[i] = QLatin1Char('O');
    }
    return r;
}

// --- Accessors -----------------------------------------------------------------

#define KCB_ZAHL(getter, setter, fixFeld, altFeld, tag, breite)                                                        \
    std::int32_t TdbContestBase::getter() const                                                                        \
    {                                                                                                                  \
        if (istFix()) return neuRecContestQSO.fixFeld;                                                                 \
        if (ist99()) return neuRecContestQSO99.altFeld;                                                                \
        if (istVar()) return liesTagZahl(tag);                                                                         \
        return 0;                                                                                                      \
    }                                                                                                                  \
    bool TdbContestBase::setter(std::int32_t v)                                                                        \
    {                                                                                                                  \
        if (istFix()) neuRecContestQSO.fixFeld = v;                                                                    \
        else if (ist99()) neuRecContestQSO99.altFeld = v;                                                              \
        else if (istVar()) return schreibTagZahl(tag, v, breite);                                                      \
        return true;                                                                                                   \
    }

// The last argument is the width that numbers are padded to in a variable record; 0 stores date
// and time without padding. The fixed layouts ignore it. Each setter returns false only when a
// variable record refuses the value, and on a type without QSO fields it stores nothing and
// returns true.
KCB_ZAHL(clNummer, setclNummer, Nummer, Nummer, tagNummer, 10)
KCB_ZAHL(clDatum, setclDatum, Datum, Datum, tagDatum, 0)
KCB_ZAHL(clZeit, setclZeit, Zeit, Zeit, tagZeit, 0)
KCB_ZAHL(clkm, setclkm, km, km, tagkm, 10)
KCB_ZAHL(clNrAufBand, setclNrAufBand, NrAufBand, NrAufBand, tagNrAufBand, 5)
KCB_ZAHL(clwagBandNrIntern_alt, setclwagBandNrIntern_alt, wagBandNrIntern_alt, wagBandNrIntern,
         tagwagBandNrIntern_alt, 5)
KCB_ZAHL(cllfdNummer, setcllfdNummer, lfdNummer, lfdNummer, taglfdNummer, 10)
#undef KCB_ZAHL

// Text fields. altLesen/altSchreiben: whether the old-format record has the
// field and whether its setter writes it.
#define KCB_TEXT(getter, setter, fixFeld, altFeld, altLesen, altSchreiben, tag)                                        \
    QString TdbContestBase::getter() const                                                                             \
    {                                                                                                                  \
        if (istFix()) return neuRecContestQSO.fixFeld.str();                                                           \
        if constexpr (altLesen) { if (ist99()) return neuRecContestQSO99.altFeld.str(); }                               \
        if (istVar()) return liesTag(tag);                                                                             \
        return QString();                                                                                              \
    }                                                                                                                  \
    bool TdbContestBase::setter(const QString& s)                                                                      \
    {                                                                                                                  \
        if (istFix()) neuRecContestQSO.fixFeld = kcbOhneSemikolon(s);                                                  \
        else if (ist99()) { if constexpr (altSchreiben) neuRecContestQSO99.altFeld = kcbOhneSemikolon(s); }            \
        else if (istVar()) return schreibTag(tag, s);                                                                  \
        return true;                                                                                                   \
    }

KCB_TEXT(clCALL, setclCALL, CALL, CALL, true, true, tagCALL)
KCB_TEXT(clMode, setclMode, Mode, Mode, true, true, tagMode)
KCB_TEXT(clmulti2, setclmulti2, cmulti2, CALL, false, false, tagcmulti2)
KCB_TEXT(clPrefix, setclPrefix, Prefix, Prefix, true, true, tagPrefix)
KCB_TEXT(clDXCC, setclDXCC, DXCC, DXCC, true, true, tagDXCC)
KCB_TEXT(clWAZ, setclWAZ, WAZ_USStaat, WAZ, true, true, tagWAZ_USStaat)
KCB_TEXT(clUSStaat, setclUSStaat, WAZ_USStaat, WAZ, false, false, tagWAZ_USStaat)
KCB_TEXT(clITU, setclITU, ITU, ITU, true, true, tagITU)
KCB_TEXT(clCont, setclCont, Cont, Cont, true, true, tagCont)
KCB_TEXT(clMulti3, setclMulti3, Call2, Call2, true, false, tagCall2)
KCB_TEXT(clCall2, setclCall2, Call2, Call2, true, false, tagCall2)
KCB_TEXT(clMulti, setclMulti, CMulti, CALL, false, false, tagCMulti)
#undef KCB_TEXT

// Character fields.
#define KCB_ZEICHEN(getter, setter, fixFeld, altFeld, altSchreiben, tag)                                               \
    char TdbContestBase::getter() const                                                                                \
    {                                                                                                                  \
        if (istFix()) return neuRecContestQSO.fixFeld;                                                                 \
        if (ist99()) return neuRecContestQSO99.altFeld;                                                                \
        if (istVar()) return liesTagZeichen(tag);                                                                      \
        return 0;                                                                                                      \
    }                                                                                                                  \
    bool TdbContestBase::setter(char c)                                                                                \
    {                                                                                                                  \
        if (istFix()) neuRecContestQSO.fixFeld = c;                                                                    \
        else if (ist99()) { if constexpr (altSchreiben) neuRecContestQSO99.altFeld = c; }                              \
        else if (istVar()) return schreibTagZeichen(tag, c);                                                           \
        return true;                                                                                                   \
    }

KCB_ZEICHEN(clBandcode, setclBandcode, Bandcode, Bandcode, true, tagBandcode)
KCB_ZEICHEN(clQSLr, setclQSLr, QSLr, QSLr, false, tagQSLr)
KCB_ZEICHEN(clZuBand_alt, setclZuBand_alt, ZuBand_alt, ZuBand_alt, false, tagZuBand_alt)
KCB_ZEICHEN(clDistrikt, setclDistrikt, District, District, true, tagDistrict)
KCB_ZEICHEN(clSDOK, setclSDOK, SDOK, SDOK, true, tagSDOK)
KCB_ZEICHEN(clqsls, setclqsls, qsls, qsls, true, tagqsls)
#undef KCB_ZEICHEN

// Flags. The old-format record's flags are read only.
#define KCB_FLAG(getter, setter, fixFeld, altFeld, altLesen, tag)                                                               \
    bool TdbContestBase::getter() const                                                                                \
    {                                                                                                                  \
        if (istFix()) return neuRecContestQSO.fixFeld != 0;                                                            \
        if constexpr (altLesen) { if (ist99()) return neuRecContestQSO99.altFeld != 0; }                                \
        if (istVar()) return liesTagFlag(tag);                                                                         \
        return false;                                                                                                  \
    }                                                                                                                  \
    bool TdbContestBase::setter(bool b)                                                                                \
    {                                                                                                                  \
        if (istFix()) neuRecContestQSO.fixFeld = kcbBool(b);                                                           \
        else if (istVar()) return schreibTagFlag(tag, b);                                                              \
        return true;                                                                                                   \
    }

KCB_FLAG(clDXCCfest, setclDXCCfest, DXCCfest, DXCCfest, true, tagDXCCfest)
KCB_FLAG(clWAE, setclWAE, WAE, WAE, true, tagWAE)
KCB_FLAG(clistdoppelt, setclistdoppelt, istdoppelt, WAE, false, tagistdoppelt)
#undef KCB_FLAG

QString TdbContestBase::clLOC() const
{
    if (istFix()) return neuRecContestQSO.LOC_.str();
    if (ist99()) return neuRecContestQSO99.LOC.str();
    if (istVar()) return liesTag(tagLOC);
    return QString();
}

bool TdbContestBase::setclLOC(const QString& s)
{
    // Mended before the layouts part, so the same input gives the same locator in a fixed, an
    // old-format and a variable log.
    const QString loc = mendeLocator(s);
    if (istFix()) neuRecContestQSO.LOC_ = kcbOhneSemikolon(loc);
    else if (ist99()) neuRecContestQSO99.LOC = kcbOhneSemikolon(loc);
    else if (istVar()) return schreibTag(tagLOC, loc);
    return true;
}

QString TdbContestBase::clRSTs() const
{
    const TContLog& r = neuRecContestQSO;
    // The sent report is spread over several fields in the fixed layouts. They are joined in the
    // order in which setclRSTs cuts them, so reader and writer must be changed together.
    if (istFix()) return r._wrsts.str() + r.wrstsZus.str() + r.wrstsZus2.str() + r.RSTs.str();
    if (ist99()) return neuRecContestQSO99.wrsts.str() + neuRecContestQSO99.RSTs.str();
    if (istVar()) {
        // Read trimmed, but an empty report keeps its three places in front
        // of the exchange ("   U12"), as the received text does: read
        // without them, the exchange would be taken for the report.
        const QString s = ToDatContest::GetContLogVarFeld(tagRSTs, neuRecContestQSOVar, false);
        // Text whose first three places are blank counts as an empty report with an exchange
        // behind it. "  59" is not such a case, since its third place holds a digit, so it is
        // trimmed to "59".
        if (s.size() >= 3 && QStringView(s).left(3).trimmed().isEmpty())
            return QStringLiteral("   ") + QStringView(s).mid(3).trimmed().toString();
        return s.trimmed();
    }
    return QString();
}

bool TdbContestBase::setclRSTs(const QString& s)
{
    const QString t = kcbOhneSemikolon(s);
    if (istFix()) {
        TContLog& r = neuRecContestQSO;
        // The pieces take 9, 2, 2 and 7 characters, so the fixed record keeps 20 and drops what
        // follows. The old-format record takes 9 and 7 and ends after 16.
        r._wrsts = t.mid(0, 9);
        r.wrstsZus = t.mid(9, 2);
        r.wrstsZus2 = t.mid(11, 2);
        r.RSTs = t.mid(13, 7);
    } else if (ist99()) {
        neuRecContestQSO99.wrsts = t.mid(0, 9);
        neuRecContestQSO99.RSTs = t.mid(9, 7);
    } else if (istVar()) {
        // Written untrimmed, because clRSTs recognises an empty report by the blanks in front, and
        // trimming would remove them.
        return schreibTag(tagRSTs, s, false);
    }
    return true;
}

QString TdbContestBase::clRSTr() const
{
    const TContLog& r = neuRecContestQSO;
    if (istFix())
        return r._wrstr.str() + r.wrstrZus.str() + r.wrstrZus2.str() + r.RSTr.str() + r.wrstrZus3.str();
    if (ist99()) return neuRecContestQSO99.wrstr.str() + neuRecContestQSO99.RSTr.str();
    // liesTag leaves tagRSTr untrimmed, so this entry needs no handling of leading blanks such as
    // clRSTs has.
    if (istVar()) return liesTag(tagRSTr);
    return QString();
}

bool TdbContestBase::setclRSTr(const QString& s)
{
    const QString t = kcbOhneSemikolon(s);
    if (istFix()) {
        TContLog& r = neuRecContestQSO;
        r._wrstr = t.mid(0, 9);
        r.wrstrZus = t.mid(9, 2);
        r.wrstrZus2 = t.mid(11, 2);
        r.RSTr = t.mid(13, 7);
        r.wrstrZus3 = t.mid(20, 4);
    } else if (ist99()) {
        neuRecContestQSO99.wrstr = t.mid(0, 9);
        neuRecContestQSO99.RSTr = t.mid(9, 7);
    } else if (istVar()) {
        return schreibTag(tagRSTr, s, false);
    }
    return true;
}

QString TdbContestBase::clName() const
{
    if (istFix()) {
        // The fixed record holds name and QTH in one field, divided by the first ";". Without a
        // ";" the whole field is the name and there is no QTH.
        const QString nq = neuRecContestQSO.NameQTH.str();
        const int p = int(nq.indexOf(QLatin1Char(';')));
        return p < 0 ? nq : nq.left(p);
    }
    if (istVar()) return liesTag(tagName);
    return QString();
}

bool TdbContestBase::setclName(const QString& s)
{
    if (istFix()) {
        const QString nq = neuRecContestQSO.NameQTH.str();
        const int p = int(nq.indexOf(QLatin1Char(';')));
        const QString name = kcbOhneSemikolon(s);
        // Everything from the ";" on is put back behind the new name, so the QTH survives. With
        // "OP1;ULM" stored, setting "OP2" finds the ";" at 3 and gives "OP2;ULM".
        neuRecContestQSO.NameQTH = p < 0 ? name : name + nq.mid(p);
    } else if (istVar()) {
        return schreibTag(tagName, s);
    }
    // An old-format QSO has no place for the name: the setter drops it and still reports success,
    // and clName reads back empty. setclQTH behaves the same way.
    return true;
}

QString TdbContestBase::clQTH() const
{
    if (istFix()) {
        const QString nq = neuRecContestQSO.NameQTH.str();
        const int p = int(nq.indexOf(QLatin1Char(';')));
        return p < 0 ? QString() : nq.mid(p + 1);
    }
    if (istVar()) return liesTag(tagQTH);
    return QString();
}

bool TdbContestBase::setclQTH(const QString& s)
{
    if (istFix()) {
        const QString nq = neuRecContestQSO.NameQTH.str();
        const int p = int(nq.indexOf(QLatin1Char(';')));
        const QString qth = kcbOhneSemikolon(s);
        // The ";" is written even when there is no name yet, giving ";ULM". Without it the QTH
        // would be read back as the name.
        neuRecContestQSO.NameQTH = (p < 0 ? nq : nq.left(p)) + QLatin1Char(';') + qth;
    } else if (istVar()) {
        return schreibTag(tagQTH, s);
    }
    return true;
}

std::uint8_t TdbContestBase::clselektiert() const
{
    if (istFix()) return neuRecContestQSO.selektiert;
    if (ist99()) return neuRecContestQSO99.selektiert;
    if (istVar()) return std::uint8_t(liesTagZahl(tagselektiert));
    return 0;
}

bool TdbContestBase::setclselektiert(std::uint8_t v)
{
    if (istFix()) neuRecContestQSO.selektiert = v;
    else if (ist99()) neuRecContestQSO99.selektiert = v;
    else if (istVar()) return schreibTag(tagselektiert, QString::number(v));
    return true;
}

QString TdbContestBase::clDOK() const
{
    // The fixed layouts split the DOK over two fields of 6 and 2 characters, and setclLDK cuts a
    // longer text after the eighth. A variable record keeps the DOK in one entry.
    if (istFix()) return neuRecContestQSO.DOK1.str() + neuRecContestQSO.DOK2.str();
    if (ist99()) return neuRecContestQSO99.DOK1.str() + neuRecContestQSO99.DOK2.str();
    if (istVar()) return liesTag(tagDOK);
    return QString();
}

bool TdbContestBase::setclLDK(const QString& s)
{
    const QString t = kcbOhneSemikolon(s);
    if (istFix()) {
        neuRecContestQSO.DOK1 = t.left(6);
        neuRecContestQSO.DOK2 = t.mid(6, 2);
    } else if (ist99()) {
        neuRecContestQSO99.DOK1 = t.left(6);
        neuRecContestQSO99.DOK2 = t.mid(6, 2);
    } else if (istVar()) {
        return schreibTag(tagDOK, s);
    }
    return true;
}

bool TdbContestBase::setclDOK(const QString& s, char distrikt)
{
    bool ok = setclLDK(s);
    // The character 1 means that the district is to stay as it is. Character 0 does change it: it
    // empties the district.
    if (distrikt != '\x01')
        ok = setclDistrikt(distrikt) && ok;
    return ok;
}

QString TdbContestBase::clLDK() const { return clDOK(); }

std::uint16_t TdbContestBase::clPkt() const
{
    if (istFix()) return neuRecContestQSO.Pkt;
    if (ist99()) return neuRecContestQSO99.Pkt;
    // The entry is read as a 32-bit number and cut to 16 bits, so a stored 65536 would read as 0.
    // The setter cannot write such a value, because its parameter is 16 bits wide already.
    if (istVar()) return std::uint16_t(liesTagZahl(tagPkt));
    return 0;
}

bool TdbContestBase::setclPkt(std::uint16_t v)
{
    if (istFix()) neuRecContestQSO.Pkt = v;
    else if (ist99()) neuRecContestQSO99.Pkt = v;
    else if (istVar()) return schreibTagZahl(tagPkt, v, 0);
    return true;
}

std::uint16_t TdbContestBase::clNrAufMode() const
{
    if (istFix()) return neuRecContestQSO.NrAufMode;
    if (istVar()) return std::uint16_t(liesTagZahl(tagNrAufMode));
    return 0;
}

bool TdbContestBase::setclNrAufMode(std::uint16_t v)
{
    // Five places hold the largest 16-bit value, 65535. An old-format QSO has no such field: the
    // value is dropped, true is returned and the getter gives 0.
    if (istFix()) neuRecContestQSO.NrAufMode = v;
    else if (istVar()) return schreibTagZahl(tagNrAufMode, v, 5);
    return true;
}

double TdbContestBase::clfreq() const
{
    // The fixed record holds single precision, so the double returned is the widened float and may
    // differ from the double once passed to setclfreq.
    if (istFix()) return double(neuRecContestQSO.freq);
    if (istVar()) {
        const QString s = liesTag(tagfreq);
        return oStrings ? oStrings->StrToFloat(s) : s.toDouble();
    }
    return 0.0;
}

bool TdbContestBase::setclfreq(double d)
{
    if (istFix()) {
        neuRecContestQSO.freq = float(d);
        return true;
    }
    // Types without a frequency field ignore the call and report success. A variable QSO without
    // oStrings gives false, but nothing is noted in m_verworfen, so only the return value shows
    // that the frequency was not stored.
    if (!istVar() || !oStrings)
        return !istVar();
    const int stellen = setupsView().anzNachkomma();
    // The entry row writes the same frequency into the buffer several times
    // for one QSO: the text of the last number written is kept. It depends
    // on the value's bits and the number of decimals alone.
    struct LetzteFreq {
        bool gueltig = false;
        std::uint64_t bits = 0;
        int stellen = 0;
        QString text;
    };
    // One kept text per thread, shared by all objects of the class on that thread, so no lock is
    // needed. Whatever else comes to influence the text has to be added to the comparison, or an
    // outdated text would be written.
    thread_local LetzteFreq letzte;
    // Comparing bits keeps 0.0 and -0.0 apart and lets a NaN match itself, which a comparison with
    // == would not do.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
    if (letzte.gueltig && letzte.bits == bits && letzte.stellen == stellen)
        return schreibTag(tagfreq, letzte.text);
    QString s;
    const float einfach = static_cast<float>(d);
    char ziffern[64];
    // The short form is used only when d survives the way to float and back unchanged. 7.0255f
    // widened to double does; the double 7.0255 does not, and neither do infinity and NaN, so they
    // carry an error code and take the Double2Str path.
    const std::to_chars_result r = std::isfinite(d) && static_cast<double>(einfach) == d
                                       ? std::to_chars(ziffern, ziffern + sizeof ziffern, einfach, std::chars_format::fixed)
                                       : std::to_chars_result{nullptr, std::errc::value_too_large};
    // A single-precision value (what the entry row and the fixed record
    // hold) is written as its own shortest digits, in the form of the
    // general text (seven decimals, ','): the double it widens to carries
    // digits the value never had (7.0255f is 7.02549982...), and cutting
    // those would store 7.0254.
    const std::string_view kurz =
        r.ec == std::errc() ? std::string_view(ziffern, std::size_t(r.ptr - ziffern)) : std::string_view();
    // For 7.0255f the digits are "7.0255", so the point is at 1 and there are 4 decimals. The
    // parts "7", ",", "0255" and three zeros make "7,0255000". A whole number such as 14 has no
    // point and becomes "14,0000000".
    const std::size_t punkt = kurz.find('.');
    const std::size_t dezimalen = punkt == std::string_view::npos ? 0 : kurz.size() - punkt - 1;
    if (!kurz.empty() && dezimalen <= 7) {
        s = QString::fromLatin1(kurz.data(), qsizetype(punkt == std::string_view::npos ? kurz.size() : punkt))
            + QLatin1Char(',') + QString::fromLatin1(kurz.data() + kurz.size() - dezimalen, qsizetype(dezimalen))
            + QString(qsizetype(7 - dezimalen), QLatin1Char('0'));
    } else {
        s = oStrings->Double2Str(d);
    }
    // With 3 decimals in the setup "7,0255000" is cut to "7,025", with 4 to "7,0255". A setting of
    // 0 cuts nothing, and a negative one leaves "7,".
    const int komma = int(s.indexOf(QLatin1Char(',')));
    // More decimals than the setup shows are cut off (not rounded); a
    // negative number of decimals keeps the comma alone.
    if (komma >= 0 && stellen != 0 && s.size() - komma - 1 > stellen)
        s.truncate(komma + 1 + std::max(stellen, 0));
    // Comes after the cut, which looks for a comma only: a text that still has a point here was
    // not shortened, but it is stored with a comma all the same.
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    const bool zahl = s.isEmpty() || oStrings->IstZahl(s, false);
    if (!zahl && oBaender) {
        // A text that is not a number is tried as a band name, and a positive frequency found for
        // it replaces the text. Otherwise the text goes to the tag writer as it is.
        const double f = oBaender->FreqName2Freq(s);
        if (f > 0)
            s = oStrings->Double2Str(f);
    }
    // Only a text that needed no band table is kept.
    if (zahl)
        letzte = {true, bits, stellen, s};
    // The tag writer has the last word: if it refuses the text, the frequency is noted as refused
    // and Add and Change fail until it is set again.
    return schreibTag(tagfreq, s);
}

} // namespace melvok
