// TdbPrefixBase: opening, the read and edit copies, writing rows and the
// field accessors of every prefix table kind.
#include "refdata/dbprefix.h"

#include "core/dates/hpdates.h"
#include "core/text/hpstrings.h"

#include <cstring>

namespace melvok {

namespace {

// Each object serves one table kind, picked by Typ, and holds two copies of a row: iRec as last
// read and neuRec as edited. reload_ copies the driver's row into iRec and, on request, on into
// neuRec. The field getters and setters work on neuRec alone, so a getter also shows edits not yet
// saved. Change and Add copy neuRec into the driver's row buffer, have it written and only then
// bring iRec level. The row's key is taken from iRec, so Change needs a row that was read or added
// before.
QChar pbZeichen(char c) { return c == 0 ? QChar() : cp1252ToChar(static_cast<unsigned char>(c)); }
// Byte 0 and the null QChar stand for each other, so an unset one-character field stays unset when
// read and written back.
char pbByte(QChar c) { return c.isNull() ? char(0) : cp1252FromChar(c); }

// A day number of 0 or less means no date and gives an empty text.
QString pbDatumText(std::int32_t d) { return d > 0 ? ToDates::DateToDateString(d, QStringLiteral("yyyy-mm-dd")) : QString(); }
// The reverse of pbDatumText: an empty text gives 0, and a negative result of the conversion is
// also turned into 0, so callers have one value for no date.
std::int32_t pbTextDatum(const hpstring10& s)
{
    if (s.isEmpty())
        return 0;
    const std::int32_t d = ToDates::DateStringToDate(s.str(), QStringLiteral("yyyy-mm-dd"));
    return d < 0 ? 0 : d;
}

} // namespace

TdbPrefixBase::TdbPrefixBase(enumPrefix typ, enumTreiberTyp treiberTyp) : TdbBase(treiberTyp), Typ(typ)
{
    // The table is opened only when getDB finds no driver for this kind. mitopendb keeps the
    // result so that the destructor closes only what this object opened itself.
    if (!getDB() && oDatPrefix)
        mitopendb = oDatPrefix->Open(prefixSet(Typ), TreiberLocal, TreiberTyp);
}

TdbPrefixBase::~TdbPrefixBase()
{
    // oDatPrefix is tested again because it is a global that may have been cleared during the life
    // of this object.
    if (mitopendb && oDatPrefix)
        oDatPrefix->Close(prefixSet(Typ), false, TreiberLocal, TreiberTyp);
}

// The driver is looked up on each call and not kept, so no pointer is held here that could outlast
// a closed table. The result is null without oDatPrefix.
TdbTreiber* TdbPrefixBase::getDB()
{
    return oDatPrefix ? oDatPrefix->GetDB(Typ, TreiberTyp, TreiberLocal) : nullptr;
}

// Gives the edit copy as raw bytes so that Change, Add, Clear and reload_ can move whole rows
// without knowing the kind. This switch, iRecBytes and recGroesse must agree on the record behind
// each kind, or a copy would run with the wrong length.
char* TdbPrefixBase::neuRecBytes()
{
    switch (Typ) {
    case ePrefix:
    case ePrefixAll: return reinterpret_cast<char*>(&neuRecPrefix);
    case ePrefixEig:
    case ePrefixSpecial: return reinterpret_cast<char*>(&neuRecPrefixEig);
    case ePrefixCty: return reinterpret_cast<char*>(&neuRecPrefixCty);
    case ePrefixPos: return reinterpret_cast<char*>(&neuRecPrefixPos);
    case ePrefixADIFFarbe: return reinterpret_cast<char*>(&neuRecADIF);
    }
    // A Typ with no record of its own ends here; callers must test for null or rule out such a Typ
    // first.
    return nullptr;
}

char* TdbPrefixBase::iRecBytes()
{
    switch (Typ) {
    case ePrefix:
    case ePrefixAll: return reinterpret_cast<char*>(&iRecPrefix);
    case ePrefixEig:
    case ePrefixSpecial: return reinterpret_cast<char*>(&iRecPrefixEig);
    case ePrefixCty: return reinterpret_cast<char*>(&iRecPrefixCty);
    case ePrefixPos: return reinterpret_cast<char*>(&iRecPrefixPos);
    case ePrefixADIFFarbe: return reinterpret_cast<char*>(&iRecADIF);
    }
    return nullptr;
}

// The length used for every whole-row copy and clear. The own and special kinds also use
// sizeof(TPrefix), which relies on their record having the same size.
int TdbPrefixBase::recGroesse() const
{
    switch (Typ) {
    case ePrefix:
    case ePrefixAll:
    case ePrefixEig:
    case ePrefixSpecial: return int(sizeof(TPrefix));
    case ePrefixCty: return int(sizeof(TPrefixCty));
    case ePrefixPos: return int(sizeof(TPrefixPos));
    case ePrefixADIFFarbe: return int(sizeof(TADIF));
    }
    return 0;
}

// The read copy is refreshed whatever updateIRec says; updateNeuRec decides whether pending edits
// are overwritten too. Without a current row both copies keep their old contents.
void TdbPrefixBase::reload_(bool updateNeuRec, bool updateIRec, bool erzwingen)
{
    (void)updateIRec;
    char* ziel = iRecBytes();
    if (!ziel)
        return;
    const char* p = getPRec(erzwingen);
    if (!p)
        return;
    std::memcpy(ziel, p, size_t(recGroesse()));
    if (updateNeuRec)
        std::memcpy(neuRecBytes(), ziel, size_t(recGroesse()));
}

bool TdbPrefixBase::Erste(int index, enumDBLimitTyp dbLimit, const TSqlBedingung& SQLZusatz)
{
    // Index 0 stands for the main key of the kind: for ePrefix the walk then runs on index 15.
    // Other numbers are passed on unchanged.
    if (index == 0) {
        // The comparison relies on the order of the enum: ePrefixADIFFarbe has to stay the last
        // kind that owns a record. Change and Add use the same bound to keep null pointers out of
        // their copies.
        if (Typ > ePrefixADIFFarbe)
            return false;
        index = getHauptKeyNr();
    }
    return TdbBase::Erste(index, dbLimit, SQLZusatz);
}

// Number of the index that matches the key from getHauptKeyStr; Change passes both to Finde, so
// they must be altered together. The default covers ePrefixPos and ePrefixADIFFarbe.
std::uint8_t TdbPrefixBase::getHauptKeyNr()
{
    switch (Typ) {
    case ePrefix: return 15;
    case ePrefixAll: return 7;
    case ePrefixEig:
    case ePrefixSpecial: return 14;
    case ePrefixCty: return 3;
    default: return 1;
    }
}

// The number comes from the read copy, not the edit copy. If a colour row was read with Nr 5 and
// SetADIFNr(6) was called, Change still looks for 5 and then writes 6 into that row.
QString TdbPrefixBase::getHauptKeyStr()
{
    std::int32_t n = 0;
    switch (Typ) {
    case ePrefix:
    case ePrefixAll: n = iRecPrefix.autore; break;
    case ePrefixEig:
    case ePrefixSpecial: n = iRecPrefixEig.autore; break;
    case ePrefixCty: n = iRecPrefixCty.autore; break;
    case ePrefixPos: n = iRecPrefixPos.autore; break;
    case ePrefixADIFFarbe: n = iRecADIF.Nr; break;
    }
    // The ISAM driver needs the number in the key form built by link2KeyStr; for other drivers, or
    // without oStrings, plain decimal digits are used.
    if (TreiberTyp != eTreiberIsam || !oStrings)
        return QString::number(n);
    return oStrings->link2KeyStr(n, true);
}

// Finds the row again by its stored key, overwrites the driver's buffer with the edit copy and
// writes it. False means that the row was not found or not written.
bool TdbPrefixBase::Change(enumDBChangeTyp Fast)
{
    if (Typ > ePrefixADIFFarbe || !getDB())
        return false;
    // Back on the row by its auto number on either back end: a look-up
    // answered from its cache may have left the driver elsewhere.
    const int merke = laufindex;
    const bool gefunden = Finde(getHauptKeyStr(), getHauptKeyNr(), false, eDBLimit1);
    // Restored before the result is tested, so the caller's index is back in place whether or not
    // the row was found.
    laufindex = merke;
    if (!gefunden)
        return false;
    char* w = getPRec(false);
    if (!w)
        return false;
    std::memcpy(w, neuRecBytes(), size_t(recGroesse()));
    if (!ChangePrim(Fast, 0))
        return false;
    // Done only after a successful write: iRec holds the key for the next look-up and must go on
    // describing the row as stored.
    std::memcpy(iRecBytes(), neuRecBytes(), size_t(recGroesse()));
    return true;
}

bool TdbPrefixBase::Add(enumDBAddTyp Fast)
{
    ClearPrim();
    TdbTreiber* db = getDB();
    if (!db || Typ > ePrefixADIFFarbe)
        return false;
    char* w = getPRec(false);
    if (!w)
        return false;
    std::memcpy(w, neuRecBytes(), size_t(recGroesse()));
    if (!AddPrim(Fast, 0))
        return false;
    // Colour rows are keyed by the Nr the caller has set, so there is no assigned number to fetch
    // for them.
    if (Typ != ePrefixADIFFarbe) {
        // The row is fetched again after the write to pick up its auto number. It goes into the
        // edit copy first, and the copy at the end carries it into iRec, so that a Change right
        // after Add finds the new row.
        if (const char* nach = getPRec(false)) {
            std::int32_t a = 0;
            // The four bytes are copied out by offset, which works at any alignment of the
            // driver's buffer. ePrefixPos is set directly because setAutore has no branch for it.
            switch (Typ) {
            case ePrefixCty: std::memcpy(&a, nach + offsetof(TPrefixCty, autore), 4); setAutore(a); break;
            case ePrefixPos: std::memcpy(&a, nach + offsetof(TPrefixPos, autore), 4); neuRecPrefixPos.autore = a; break;
            default: std::memcpy(&a, nach + offsetof(TPrefix, autore), 4); setAutore(a); break;
            }
        }
    }
    std::memcpy(iRecBytes(), neuRecBytes(), size_t(recGroesse()));
    return true;
}

// Zeroes both copies, so the key number is 0 as well until a row is read or added.
void TdbPrefixBase::Clear()
{
    ClearPrim();
    if (char* p = iRecBytes())
        std::memset(p, 0, size_t(recGroesse()));
    if (char* p = neuRecBytes())
        std::memset(p, 0, size_t(recGroesse()));
}

// --- Field accessors ------------------------------------------------------------------
// Main and merged rows and own and special rows share one layout apart from
// the prefix, so the common fields are written once for both.

#define PB_BEIDE(ausdruck)                                        \
    do {                                                          \
        if (istM()) { auto& r = neuRecPrefix; ausdruck; }         \
        else if (istE()) { auto& r = neuRecPrefixEig; ausdruck; } \
    } while (0)

// Expands to several return statements and leaves the last semicolon to the caller, so it must be
// the end of a function body. Kinds that are neither istM() nor istE() get leer.
#define PB_BEIDE_WERT(ausdruck, leer)                                   \
    if (istM()) { const auto& r = neuRecPrefix; return ausdruck; }      \
    if (istE()) { const auto& r = neuRecPrefixEig; return ausdruck; }   \
    return leer

QString TdbPrefixBase::Prefix() const
{
    switch (Typ) {
    case ePrefix:
    case ePrefixAll: return neuRecPrefix.Prefix.str();
    case ePrefixEig:
    // The own and special kinds keep the prefix in two fields, joined here in the order in which
    // SetPrefix splits them.
    case ePrefixSpecial: return neuRecPrefixEig.Prefix1.str() + neuRecPrefixEig.PrefixZus.str();
    case ePrefixCty: return neuRecPrefixCty.Prefix.str();
    case ePrefixPos: return neuRecPrefixPos.prefix.str();
    default: return QString();
    }
}

void TdbPrefixBase::SetPrefix(const QString& s)
{
    switch (Typ) {
    case ePrefix:
    case ePrefixAll: neuRecPrefix.Prefix = s; break;
    case ePrefixEig:
    case ePrefixSpecial:
        // The first 6 characters go to Prefix1 and up to 8 more to PrefixZus: ABCDEFGHIJ becomes
        // ABCDEF and GHIJ. A text of 6 or fewer empties PrefixZus, so no old tail remains, and
        // anything past 14 is dropped.
        neuRecPrefixEig.Prefix1 = s.left(6);
        neuRecPrefixEig.PrefixZus = s.mid(6, 8);
        break;
    case ePrefixCty: neuRecPrefixCty.Prefix = s; break;
    case ePrefixPos: neuRecPrefixPos.prefix = s; break;
    default: break;
    }
}

QString TdbPrefixBase::DXCC() const
{
    if (Typ == ePrefixCty) return neuRecPrefixCty.DXCC.str();
    if (Typ == ePrefixPos) return neuRecPrefixPos.DXCC.str();
    PB_BEIDE_WERT(r.DXCC.str(), QString());
}
void TdbPrefixBase::SetDXCC(const QString& s)
{
    // PB_BEIDE is a single do-while statement, which is what lets it stand as the last else branch
    // here and in the setters below.
    if (Typ == ePrefixCty) neuRecPrefixCty.DXCC = s;
    else if (Typ == ePrefixPos) neuRecPrefixPos.DXCC = s;
    else PB_BEIDE(r.DXCC = s);
}

// For this field and those down to Menue, the country, position and colour kinds have no branch:
// reading gives an empty text and setting does nothing.
QString TdbPrefixBase::DXCC2() const { PB_BEIDE_WERT(r.DXCC2.str(), QString()); }
void TdbPrefixBase::SetDXCC2(const QString& s) { PB_BEIDE(r.DXCC2 = s); }
QString TdbPrefixBase::DXCC3() const { PB_BEIDE_WERT(r.DXCC3.str(), QString()); }
void TdbPrefixBase::SetDXCC3(const QString& s) { PB_BEIDE(r.DXCC3 = s); }
QString TdbPrefixBase::wiePref() const { PB_BEIDE_WERT(r.wiePref.str(), QString()); }
void TdbPrefixBase::SetwiePref(const QString& s) { PB_BEIDE(r.wiePref = s); }
QString TdbPrefixBase::WAE() const { PB_BEIDE_WERT(r.WAE.str(), QString()); }
void TdbPrefixBase::SetWAE(const QString& s) { PB_BEIDE(r.WAE = s); }
QString TdbPrefixBase::Menue() const { PB_BEIDE_WERT(r.Menue.str(), QString()); }
void TdbPrefixBase::SetMenue(const QString& s) { PB_BEIDE(r.Menue = s); }

QString TdbPrefixBase::WAZ() const
{
    if (Typ == ePrefixCty) return neuRecPrefixCty.WAZ.str();
    PB_BEIDE_WERT(r.WAZ.str(), QString());
}
void TdbPrefixBase::SetWAZ(const QString& s)
{
    if (Typ == ePrefixCty) neuRecPrefixCty.WAZ = s;
    else PB_BEIDE(r.WAZ = s);
}
QString TdbPrefixBase::ITU() const
{
    if (Typ == ePrefixCty) return neuRecPrefixCty.ITU.str();
    PB_BEIDE_WERT(r.ITU.str(), QString());
}
void TdbPrefixBase::SetITU(const QString& s)
{
    if (Typ == ePrefixCty) neuRecPrefixCty.ITU = s;
    else PB_BEIDE(r.ITU = s);
}
QString TdbPrefixBase::Continent() const
{
    if (Typ == ePrefixCty) return neuRecPrefixCty.Continent.str();
    PB_BEIDE_WERT(r.Continent.str(), QString());
}
void TdbPrefixBase::SetContinent(const QString& s)
{
    if (Typ == ePrefixCty) neuRecPrefixCty.Continent = s;
    else PB_BEIDE(r.Continent = s);
}

QString TdbPrefixBase::Country() const
{
    if (Typ == ePrefixCty) return neuRecPrefixCty.Country.str();
    PB_BEIDE_WERT(r.Country1.str() + r.Country2.str(), QString());
}
void TdbPrefixBase::SetCountry(const QString& s)
{
    // Outside the country table the name is split at 30 characters and cut at 41: a name of 35
    // puts 30 into Country1 and 5 into Country2. Country() joins them again.
    if (Typ == ePrefixCty) neuRecPrefixCty.Country = s;
    else PB_BEIDE({ r.Country1 = s.left(30); r.Country2 = s.mid(30, 11); });
}

QString TdbPrefixBase::Loc() const
{
    if (Typ == ePrefixCty) return neuRecPrefixCty.LOC.str();
    PB_BEIDE_WERT(r.LOC.str(), QString());
}
void TdbPrefixBase::SetLoc(const QString& s)
{
    if (Typ == ePrefixCty) neuRecPrefixCty.LOC = s;
    else PB_BEIDE(r.LOC = s);
}

// Only istM() rows carry this field; for every other kind it reads as empty and the setter has no
// effect.
QString TdbPrefixBase::QSLBureau() const { return istM() ? neuRecPrefix.QSLBureau.str() : QString(); }
void TdbPrefixBase::SetQSLBureau(const QString& s)
{
    if (istM()) neuRecPrefix.QSLBureau = s;
}
QString TdbPrefixBase::Bemerk() const { PB_BEIDE_WERT(r.Bemerk.str(), QString()); }
void TdbPrefixBase::SetBemerk(const QString& s) { PB_BEIDE(r.Bemerk = s); }

QChar TdbPrefixBase::VonChar() const { PB_BEIDE_WERT(pbZeichen(r.VonChar), QChar()); }
void TdbPrefixBase::SetVonChar(QChar c) { PB_BEIDE(r.VonChar = pbByte(c)); }
QChar TdbPrefixBase::Sel() const { PB_BEIDE_WERT(pbZeichen(r.sel), QChar()); }
void TdbPrefixBase::SetSel(QChar c) { PB_BEIDE(r.sel = pbByte(c)); }
QChar TdbPrefixBase::IstPref() const
{
    if (Typ == ePrefixCty) return pbZeichen(neuRecPrefixCty.istPref);
    PB_BEIDE_WERT(pbZeichen(r.istPref), QChar());
}
void TdbPrefixBase::SetIstPref(QChar c)
{
    if (Typ == ePrefixCty) neuRecPrefixCty.istPref = pbByte(c);
    else PB_BEIDE(r.istPref = pbByte(c));
}
// Any byte other than 0 counts as true, while the setter writes 255.
bool TdbPrefixBase::InOff() const { PB_BEIDE_WERT(r.inoff != 0, false); }
void TdbPrefixBase::SetInOff(bool b) { PB_BEIDE(r.inoff = b ? 255 : 0); }

std::int32_t TdbPrefixBase::seit() const
{
    // The country table holds its dates as yyyy-mm-dd text and the other rows as numbers.
    // Converting here lets callers work with day numbers for both.
    if (Typ == ePrefixCty) return pbTextDatum(neuRecPrefixCty.seit);
    PB_BEIDE_WERT(r.seit, 0);
}
void TdbPrefixBase::SetSeit(std::int32_t d)
{
    // A value of 0 or less empties the text field, which seit() then reads as 0. The other rows
    // store the number as given.
    if (Typ == ePrefixCty) neuRecPrefixCty.seit = pbDatumText(d);
    else PB_BEIDE(r.seit = d);
}
std::int32_t TdbPrefixBase::bis() const
{
    if (Typ == ePrefixCty) return pbTextDatum(neuRecPrefixCty.bis);
    PB_BEIDE_WERT(r.bis, 0);
}
void TdbPrefixBase::SetBis(std::int32_t d)
{
    if (Typ == ePrefixCty) neuRecPrefixCty.bis = pbDatumText(d);
    else PB_BEIDE(r.bis = d);
}
std::int32_t TdbPrefixBase::DXCC2bis() const { PB_BEIDE_WERT(r.DXCC2bis, 0); }
void TdbPrefixBase::SetDXCC2Bis(std::int32_t d) { PB_BEIDE(r.DXCC2bis = d); }
std::int32_t TdbPrefixBase::DXCC3bis() const { PB_BEIDE_WERT(r.DXCC3bis, 0); }
void TdbPrefixBase::SetDXCC3Bis(std::int32_t d) { PB_BEIDE(r.DXCC3bis = d); }

int TdbPrefixBase::ADIFNr() const
{
    switch (Typ) {
    case ePrefixCty: return neuRecPrefixCty.ADIFNr;
    case ePrefixPos: return neuRecPrefixPos.adif;
    case ePrefixADIFFarbe: return neuRecADIF.Nr;
    default: break;
    }
    PB_BEIDE_WERT(int(r.ADIFNr), 0);
}
// Country, main and own rows keep 16 bits, so the value must lie between -32768 and 32767 to read
// back unchanged. Position and colour rows take it without that cast, and for colour rows it is
// also the key.
void TdbPrefixBase::SetADIFNr(int i)
{
    switch (Typ) {
    case ePrefixCty: neuRecPrefixCty.ADIFNr = std::int16_t(i); break;
    case ePrefixPos: neuRecPrefixPos.adif = i; break;
    case ePrefixADIFFarbe: neuRecADIF.Nr = i; break;
    default: PB_BEIDE(r.ADIFNr = std::int16_t(i)); break;
    }
}

// Position rows answer 0 here; their number is read through Nummer(), which in turn gives 0 for
// every other kind.
std::int32_t TdbPrefixBase::autore() const
{
    if (Typ == ePrefixCty) return neuRecPrefixCty.autore;
    PB_BEIDE_WERT(r.autore, 0);
}
void TdbPrefixBase::setAutore(std::int32_t i)
{
    if (Typ == ePrefixCty) neuRecPrefixCty.autore = i;
    else PB_BEIDE(r.autore = i);
}
std::int32_t TdbPrefixBase::Nummer() const { return Typ == ePrefixPos ? neuRecPrefixPos.autore : 0; }
std::uint8_t TdbPrefixBase::Farbe() const { return Typ == ePrefixADIFFarbe ? neuRecADIF.Farbe : 0; }
void TdbPrefixBase::SetFarbe(std::uint8_t b)
{
    if (Typ == ePrefixADIFFarbe) neuRecADIF.Farbe = b;
}
// This and the remaining position fields exist only for ePrefixPos; other kinds read 0 and ignore
// the setters.
std::int32_t TdbPrefixBase::PosOffsetX() const { return Typ == ePrefixPos ? neuRecPrefixPos.posoffsetx : 0; }
void TdbPrefixBase::SetPosOffsetX(std::int32_t i)
{
    if (Typ == ePrefixPos) neuRecPrefixPos.posoffsetx = i;
}
std::int32_t TdbPrefixBase::PosOffsetY() const { return Typ == ePrefixPos ? neuRecPrefixPos.posoffsety : 0; }
void TdbPrefixBase::SetPosOffsetY(std::int32_t i)
{
    if (Typ == ePrefixPos) neuRecPrefixPos.posoffsety = i;
}
std::int32_t TdbPrefixBase::Groesse() const { return Typ == ePrefixPos ? neuRecPrefixPos.groesse : 0; }
void TdbPrefixBase::SetGroesse(std::int32_t i)
{
    if (Typ == ePrefixPos) neuRecPrefixPos.groesse = i;
}
double TdbPrefixBase::Long() const { return Typ == ePrefixPos ? double(neuRecPrefixPos.long_) : 0.0; }
void TdbPrefixBase::SetLong(double d)
{
    // Stored in single precision, so the value read back can differ slightly: 13.4 returns as
    // about 13.3999996. Comparisons with the value that was set need a tolerance, and the same
    // goes for SetLat.
    if (Typ == ePrefixPos) neuRecPrefixPos.long_ = float(d);
}
double TdbPrefixBase::Lat() const { return Typ == ePrefixPos ? double(neuRecPrefixPos.lat) : 0.0; }
void TdbPrefixBase::SetLat(double d)
{
    if (Typ == ePrefixPos) neuRecPrefixPos.lat = float(d);
}

#undef PB_BEIDE
#undef PB_BEIDE_WERT

} // namespace melvok
