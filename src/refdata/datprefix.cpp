/*
 * Opens, closes and describes the prefix tables (main, merged, own, special and Cty), each of
 * which stores fixed records. For each kind it supplies a file name, a storage group, a column
 * list, a key list and two callbacks: keyString builds the key bytes from a record, felderZuordnen
 * moves values between a record and its SQLite columns. oeffneEine gathers these and hands them to
 * initTreiber; Open and Close walk a set of kinds through the same path. The drivers made here are
 * shared by kind and live until the destructor, while under SQLite the caller's own driver is
 * used. Key numbers are positions in the list from keys(), so keys(), keyString and oeffneEine
 * must change together.
 */
#include "refdata/datprefix.h"

#include "core/hooks.h"
#include "core/text/hpstrings.h"
#include "core/text/keystr.h"
#include "refdata/dbprefix.h"

#include <cstring>
#include <memory>

namespace melvok {

ToDatPrefix* oDatPrefix = nullptr;

namespace {

// Each entry reads name:type, with KEY behind it for a key column. The names must match those that
// felderZuordnen writes and those that keys() lists; Rec has no SetWert there because it takes the
// whole record.
const QStringList& dpSpaltenHaupt()
{
    static const QStringList s{
        QStringLiteral("Prefix:string:KEY"),  QStringLiteral("Menue:string:KEY"),
        QStringLiteral("DXCC:string:KEY"),    QStringLiteral("WAZ:string:KEY"),
        QStringLiteral("ITU:string:KEY"),     QStringLiteral("Continent:string:KEY"),
        QStringLiteral("Country:string:KEY"), QStringLiteral("QSLBureau:string:KEY"),
        QStringLiteral("WAE:string:KEY"),     QStringLiteral("wiePref:string:KEY"),
        QStringLiteral("DXCC2:string:KEY"),   QStringLiteral("ADIFNr:smallint:KEY"),
        QStringLiteral("autore:longint:KEY"), QStringLiteral("sel:ansichar:KEY"),
        QStringLiteral("u:ansichar:KEY"),     QStringLiteral("Rec:BLOB:")};
    return s;
}

// The own and special tables split the prefix into Prefix1 and PrefixZus, and they hold no sel
// column: sel reaches them as its class in u.
const QStringList& dpSpaltenEig()
{
    static const QStringList s{
        QStringLiteral("Menue:string:KEY"),     QStringLiteral("DXCC:string:KEY"),
        QStringLiteral("WAZ:string:KEY"),       QStringLiteral("ITU:string:KEY"),
        QStringLiteral("Continent:string:KEY"), QStringLiteral("Country:string:KEY"),
        QStringLiteral("WAE:string:KEY"),       QStringLiteral("wiePref:string:KEY"),
        QStringLiteral("DXCC2:string:KEY"),     QStringLiteral("ADIFNr:smallint:KEY"),
        QStringLiteral("autore:longint:KEY"),   QStringLiteral("Prefix1:string:KEY"),
        QStringLiteral("PrefixZus:string:KEY"), QStringLiteral("u:ansichar:KEY"),
        QStringLiteral("Loc:string"),           QStringLiteral("Rec:BLOB:")};
    return s;
}

// Prefix, seit, bis and autore are marked KEY because the three keys of this table are built from
// them. The zone column is called CQ here, though the record field is WAZ.
const QStringList& dpSpaltenCty()
{
    static const QStringList s{
        QStringLiteral("Prefix:string:KEY"), QStringLiteral("DXCC:string"),     QStringLiteral("CQ:string"),
        QStringLiteral("ITU:string"),        QStringLiteral("Continent:string"), QStringLiteral("Country:string"),
        QStringLiteral("istPref:string"),    QStringLiteral("ADIFNr:smallint"),  QStringLiteral("autore:longint:KEY"),
        QStringLiteral("Loc:string"),        QStringLiteral("seit:string:KEY"),  QStringLiteral("bis:string:KEY"),
        QStringLiteral("Rec:BLOB:")};
    return s;
}

// A reduced set of the main table's columns: zones, country and bureau are left out, so
// felderZuordnen must not write them for this kind.
const QStringList& dpSpaltenAll()
{
    static const QStringList s{
        QStringLiteral("Prefix:string:KEY"), QStringLiteral("Menue:string:KEY"),  QStringLiteral("DXCC:string:KEY"),
        QStringLiteral("wiePref:string:KEY"), QStringLiteral("DXCC2:string:KEY"), QStringLiteral("autore:longint:KEY"),
        QStringLiteral("sel:ansichar:KEY"),  QStringLiteral("u:ansichar:KEY"),   QStringLiteral("Rec:BLOB:")};
    return s;
}

// Column lists of the two record kinds without a table, kept for completeness.
const QStringList& dpSpaltenPos()
{
    static const QStringList s{QStringLiteral("autore:longint:KEY"), QStringLiteral("Prefix:string:KEY"),
                               QStringLiteral("Menue:string:KEY"), QStringLiteral("ADIF:longint:KEY"),
                               QStringLiteral("Rec:BLOB:")};
    return s;
}

const QStringList& dpSpaltenAdif()
{
    static const QStringList s{QStringLiteral("Nr:longint:KEY"), QStringLiteral("Rec:BLOB:")};
    return s;
}

// A zero byte stands for no character and gives an empty text. The cast to unsigned char keeps
// bytes from 128 up from turning negative before the code page lookup.
QString dpZeichen(char c) { return c == 0 ? QString() : QString(cp1252ToChar(static_cast<unsigned char>(c))); }

// Main, merged, own and special rows write the same columns where they
// have them; the record's shared layout is handed in as a template.
template <class R>
void dpSchreibeGemeinsam(const R& r, TSqliteFelder& f)
{
    f.SetWert(QStringLiteral("Menue"), r.Menue.str());
    f.SetWert(QStringLiteral("DXCC"), r.DXCC.str());
    f.SetWert(QStringLiteral("wiePref"), r.wiePref.str());
    f.SetWert(QStringLiteral("DXCC2"), r.DXCC2.str());
    f.SetWert(QStringLiteral("autore"), QString::number(r.autore));
}

template <class R>
void dpSchreibeZonen(const R& r, TSqliteFelder& f)
{
    f.SetWert(QStringLiteral("WAZ"), r.WAZ.str());
    f.SetWert(QStringLiteral("ITU"), r.ITU.str());
    f.SetWert(QStringLiteral("Continent"), r.Continent.str());
    f.SetWert(QStringLiteral("WAE"), r.WAE.str());
    // The two country fields are joined and the result is cut to 41 characters. The legacy country
    // key differs: it takes Country1 alone, in capitals.
    f.SetWert(QStringLiteral("Country"), (r.Country1.str() + r.Country2.str()).left(41));
    f.SetWert(QStringLiteral("ADIFNr"), QString::number(r.ADIFNr));
}

// A key part of the legacy form: the text cut or blank-padded to w bytes.
QByteArray dpTeil(const QString& s, int w)
{
    // The cut comes after the conversion, so w counts cp1252 bytes. The fixed width keeps the
    // parts of a joined key aligned: "Q1" with w = 6 becomes Q1 and four blanks, and the next part
    // begins at byte 6.
    QByteArray b = toCp1252(s).left(w);
    if (b.size() < w)
        b.append(QByteArray(w - b.size(), ' '));
    return b;
}

QByteArray dpNummer(std::int32_t i)
{
    // Without oStrings the number becomes plain decimal digits, whose length varies with the
    // value; otherwise int2link supplies the link text.
    if (!oStrings)
        return QByteArray::number(i);
    return KeyTextToBytes(oStrings->int2link(i, true));
}

// Falls back to Qt's upper casing as long as oStrings is not set, so keys can be built without it.
QString dpGross(const QString& s) { return oStrings ? oStrings->AnsiUpperCase(s) : s.toUpper(); }

// Builds the keys that TPrefix and TPrefixEig have in common; pref is passed in because the field
// is Prefix in one and Prefix1 in the other. Number 8 is missing since it uses QSLBureau in one
// and PrefixZus in the other. erledigt tells the caller whether the number was handled here, so an
// empty result need not be interpreted.
template <class R>
QByteArray dpKeyGemeinsam(const R& r, const QString& pref, int KeyNr, bool& erledigt)
{
    erledigt = true;
    switch (KeyNr) {
    case 1: return dpTeil(pref, 6);
    case 2: return dpTeil(r.DXCC.str(), 6) + dpTeil(pref, 6);
    case 3: return dpTeil(pref, 6) + dpTeil(r.Menue.str(), 3);
    case 4: return dpTeil(r.WAZ.str(), 2) + dpTeil(pref, 6);
    case 5: return dpTeil(r.ITU.str(), 2) + dpTeil(pref, 6);
    case 6: return dpTeil(r.Continent.str(), 2) + dpTeil(pref, 6);
    // 30 bytes of country plus 6 of prefix give the 36 that keys() declares. A change of either
    // width must be made in both places.
    case 7: return dpTeil(dpGross(r.Country1.str()), 30) + dpTeil(pref, 6);
    case 9: return dpTeil(r.WAE.str(), 6);
    // The class goes in as a raw byte of value 0, 1 or 2, not as a digit. For sel '*' and prefix
    // Q1 the key is byte 2, then Q1 and four blanks, 7 bytes in all.
    case 10: return QByteArray(1, char(prefixUKlasse(r.sel))) + dpTeil(pref, 6);
    case 11: return dpTeil(r.wiePref.str(), 6);
    case 12: return dpTeil(r.DXCC2.str(), 6);
    default: erledigt = false; return {};
    }
}

} // namespace

// Sorts sel into three classes: '*' gives 2, 'J' and every higher code give 1, the rest 0; so 'A'
// gives 0 and 'K' gives 1. The star needs its own test first, because its code lies below 'J' and
// would give 0. Comparing unsigned puts codes from 128 up into class 1.
std::uint8_t prefixUKlasse(char sel)
{
    const auto c = static_cast<unsigned char>(sel);
    if (c == '*')
        return 2;
    return c >= 'J' ? 1 : 0;
}

ToDatPrefix::ToDatPrefix() = default;

ToDatPrefix::~ToDatPrefix()
{
    // The list holds the addresses of the pointers, so that each member can be set to null after
    // its driver is deleted. A kind that was never opened holds null, which delete ignores.
    for (TdbTreiber** t : {&dbTreiberPrefix, &dbTreiberPrefixAll, &dbTreiberPrefixEig, &dbTreiberPrefixSpecial,
                           &dbTreiberPrefixCty, &dbTreiberPrefixPos, &dbTreiberADIF}) {
        delete *t;
        *t = nullptr;
    }
}

// Returns the pointer itself by reference, so oeffneEine can store a new driver in it. A kind
// without a case of its own ends at dbTreiberADIF.
TdbTreiber*& ToDatPrefix::geteilt(enumPrefix was)
{
    switch (was) {
    case ePrefix: return dbTreiberPrefix;
    case ePrefixAll: return dbTreiberPrefixAll;
    case ePrefixEig: return dbTreiberPrefixEig;
    case ePrefixSpecial: return dbTreiberPrefixSpecial;
    case ePrefixCty: return dbTreiberPrefixCty;
    case ePrefixPos: return dbTreiberPrefixPos;
    case ePrefixADIFFarbe: break;
    }
    return dbTreiberADIF;
}

// The name serves both as the table name and as the last part of the file path. Kinds without a
// table of their own get an empty text.
QString ToDatPrefix::GetDatName(enumPrefix was)
{
    switch (was) {
    case ePrefix: return QStringLiteral("XVPREFIX");
    case ePrefixAll: return QStringLiteral("XVPREFIXall");
    case ePrefixEig: return QStringLiteral("XVPREFEE");
    case ePrefixSpecial: return QStringLiteral("XVPREFES");
    case ePrefixCty: return QStringLiteral("XVPREFEC");
    default: return QString();
    }
}

// The merged and the own table go to user groups; the special table stays with the general data,
// although it shares its record layout and columns with the own one.
enumTreiberTabelleGruppe ToDatPrefix::Gruppe(enumPrefix was)
{
    switch (was) {
    case ePrefixAll: return eTreiberTabUserTempMem;
    case ePrefixEig: return eTreiberTabUserDaten;
    default: return eTreiberTabDaten;
    }
}

// The order of the add calls fixes the key numbers, counted from 1, and the first argument is the
// key length. A key put in the middle would shift those behind it and break the cases in
// keyString, its mapping for the merged table and the autoKey values in oeffneEine.
ToKeys ToDatPrefix::keys(enumPrefix was)
{
    ToKeys k;
    switch (was) {
    case ePrefix:
        k.add(6, true, QStringLiteral("Prefix"));
        k.add(12, true, QStringLiteral("DXCC,Prefix"));
        k.add(9, true, QStringLiteral("Prefix,Menue"));
        k.add(8, true, QStringLiteral("WAZ,Prefix"));
        k.add(8, true, QStringLiteral("ITU,Prefix"));
        k.add(8, true, QStringLiteral("Continent,Prefix"));
        k.add(36, true, QStringLiteral("Country,Prefix"));
        k.add(14, true, QStringLiteral("QSLBureau,Prefix"));
        k.add(13, true, QStringLiteral("WAE"));
        k.add(7, true, QStringLiteral("u,Prefix"));
        k.add(6, true, QStringLiteral("wiePref"));
        k.add(6, true, QStringLiteral("DXCC2"));
        k.add(5, true, QStringLiteral("ADIFNr"));
        k.add(7, true, QStringLiteral("sel,DXCC"));
        k.add(5, true, QStringLiteral("autore AUTOKEY"));
        break;
    case ePrefixEig:
    case ePrefixSpecial:
        k.add(6, true, QStringLiteral("Prefix1"));
        k.add(12, true, QStringLiteral("DXCC,Prefix1"));
        k.add(9, true, QStringLiteral("Prefix1,Menue"));
        k.add(8, true, QStringLiteral("WAZ,Prefix1"));
        k.add(8, true, QStringLiteral("ITU,Prefix1"));
        k.add(8, true, QStringLiteral("Continent,Prefix1"));
        k.add(36, true, QStringLiteral("Country,Prefix1"));
        k.add(14, true, QStringLiteral("PrefixZus,Prefix1"));
        k.add(13, true, QStringLiteral("WAE"));
        k.add(7, true, QStringLiteral("u,Prefix1"));
        k.add(6, true, QStringLiteral("wiePref"));
        k.add(6, true, QStringLiteral("DXCC2"));
        k.add(14, false, QStringLiteral("Prefix1,PrefixZus"));
        // The last key is number 14 for both kinds; they differ just in the flag passed with it.
        k.add(5, was == ePrefixEig, QStringLiteral("autore AUTOKEY"));
        break;
    case ePrefixCty:
        k.add(14, true, QStringLiteral("Prefix"));
        k.add(34, true, QStringLiteral("Prefix,seit,bis"));
        k.add(5, false, QStringLiteral("autore AUTOKEY"));
        break;
    case ePrefixAll:
        k.add(6, true, QStringLiteral("Prefix"));
        k.add(12, true, QStringLiteral("DXCC,Prefix"));
        k.add(9, true, QStringLiteral("Prefix,Menue"));
        k.add(7, true, QStringLiteral("u,Prefix"));
        k.add(6, true, QStringLiteral("wiePref"));
        k.add(6, true, QStringLiteral("DXCC2"));
        k.add(5, true, QStringLiteral("autore AUTOKEY"));
        break;
    default:
        break;
    }
    return k;
}

const QStringList& ToDatPrefix::spalten(enumPrefix was)
{
    switch (was) {
    case ePrefix: return dpSpaltenHaupt();
    case ePrefixAll: return dpSpaltenAll();
    case ePrefixEig:
    case ePrefixSpecial: return dpSpaltenEig();
    case ePrefixCty: return dpSpaltenCty();
    case ePrefixPos: return dpSpaltenPos();
    default: return dpSpaltenAdif();
    }
}

// Works in two directions: with InBuffer the row's auto number is put into the record, otherwise
// the record's fields are written to the columns. rec must point to the struct that belongs to
// was, since the casts check nothing.
void ToDatPrefix::felderZuordnen(enumPrefix was, char* rec, TSqliteFelder& f, bool InBuffer)
{
    if (InBuffer) {
        // Only the auto number comes from its column; the rest is the record image.
        const std::int32_t a = f.getWert(QStringLiteral("autore")).toInt();
        // The Cty record has another layout, so autore needs its own cast. The comparison in the
        // other branch relies on the order of enumPrefix: a kind placed before ePrefixSpecial must
        // keep autore at the offset it has in TPrefix.
        if (was == ePrefixCty)
            reinterpret_cast<TPrefixCty*>(rec)->autore = a;
        else if (was <= ePrefixSpecial)
            reinterpret_cast<TPrefix*>(rec)->autore = a; // same offset in TPrefixEig
        return;
    }
    switch (was) {
    case ePrefix:
    case ePrefixAll: {
        const auto& r = *reinterpret_cast<const TPrefix*>(rec);
        f.SetWert(QStringLiteral("Prefix"), r.Prefix.str());
        dpSchreibeGemeinsam(r, f);
        f.SetWert(QStringLiteral("sel"), dpZeichen(r.sel));
        // The class is written as a digit here, so '*' gives the text "2"; the own and special
        // tables store the character with that code instead. A query on u has to respect the
        // difference.
        f.SetWert(QStringLiteral("u"), QString::number(prefixUKlasse(r.sel)));
        // The merged table shares the record type but lacks these columns.
        if (was == ePrefix) {
            dpSchreibeZonen(r, f);
            f.SetWert(QStringLiteral("QSLBureau"), r.QSLBureau.str());
        }
        break;
    }
    case ePrefixEig:
    case ePrefixSpecial: {
        const auto& r = *reinterpret_cast<const TPrefixEig*>(rec);
        f.SetWert(QStringLiteral("Prefix1"), r.Prefix1.str());
        f.SetWert(QStringLiteral("PrefixZus"), r.PrefixZus.str());
        dpSchreibeGemeinsam(r, f);
        dpSchreibeZonen(r, f);
        f.SetWert(QStringLiteral("Loc"), r.LOC.str());
        // One character of code 0, 1 or 2, as the own tables have always stored it.
        f.SetWert(QStringLiteral("u"), QString(QChar(prefixUKlasse(r.sel))));
        break;
    }
    case ePrefixCty: {
        const auto& r = *reinterpret_cast<const TPrefixCty*>(rec);
        f.SetWert(QStringLiteral("Prefix"), r.Prefix.str());
        f.SetWert(QStringLiteral("DXCC"), r.DXCC.str());
        f.SetWert(QStringLiteral("CQ"), r.WAZ.str());
        f.SetWert(QStringLiteral("ITU"), r.ITU.str());
        f.SetWert(QStringLiteral("Continent"), r.Continent.str());
        f.SetWert(QStringLiteral("Country"), r.Country.str());
        f.SetWert(QStringLiteral("Loc"), r.LOC.str());
        f.SetWert(QStringLiteral("istPref"), dpZeichen(r.istPref));
        f.SetWert(QStringLiteral("ADIFNr"), QString::number(r.ADIFNr));
        f.SetWert(QStringLiteral("autore"), QString::number(r.autore));
        f.SetWert(QStringLiteral("seit"), r.seit.str());
        f.SetWert(QStringLiteral("bis"), r.bis.str());
        break;
    }
    default:
        break;
    }
}

// Gives the key bytes of a record for drivers that keep their own indexes, numbered as in keys().
// An unknown kind or number gives an empty key.
QByteArray ToDatPrefix::keyString(enumPrefix was, const char* rec, int KeyNr)
{
    bool erledigt = false;
    switch (was) {
    case ePrefix:
    case ePrefixAll: {
        const auto& r = *reinterpret_cast<const TPrefix*>(rec);
        const QString p = r.Prefix.str();
        if (was == ePrefixAll) {
            // The merged table's seven keys, mapped onto the main table's.
            static const int abbildung[8] = {0, 1, 2, 3, 10, 11, 12, 15};
            // For example key 4 of the merged table, "u,Prefix", becomes 10 and key 7, the auto
            // number, becomes 15. A number outside 1 to 7 becomes 0, which matches no case below
            // and so ends in an empty key.
            KeyNr = KeyNr >= 1 && KeyNr <= 7 ? abbildung[KeyNr] : 0;
        }
        QByteArray k = dpKeyGemeinsam(r, p, KeyNr, erledigt);
        if (erledigt)
            return k;
        switch (KeyNr) {
        case 8: return dpTeil(r.QSLBureau.str(), 8) + dpTeil(p, 6);
        case 13: return dpNummer(r.ADIFNr);
        case 14: return QByteArray(1, r.sel) + dpTeil(r.DXCC.str(), 6);
        case 15: return dpNummer(r.autore);
        default: return {};
        }
    }
    case ePrefixEig:
    case ePrefixSpecial: {
        const auto& r = *reinterpret_cast<const TPrefixEig*>(rec);
        const QString p = r.Prefix1.str();
        QByteArray k = dpKeyGemeinsam(r, p, KeyNr, erledigt);
        if (erledigt)
            return k;
        switch (KeyNr) {
        case 8: return dpTeil(r.PrefixZus.str(), 8) + dpTeil(p, 6);
        // Both prefix parts at full width, 6 + 8 = 14 bytes. Key 8 holds the same two parts in the
        // opposite order.
        case 13: return dpTeil(p, 6) + dpTeil(r.PrefixZus.str(), 8);
        case 14: return dpNummer(r.autore);
        default: return {};
        }
    }
    case ePrefixCty: {
        const auto& r = *reinterpret_cast<const TPrefixCty*>(rec);
        switch (KeyNr) {
        case 1: return dpTeil(r.Prefix.str(), 14);
        // 14 + 10 + 10 = 34 bytes, so entries with one prefix stand together, ordered by seit and
        // then by bis.
        case 2: return dpTeil(r.Prefix.str(), 14) + dpTeil(r.seit.str(), 10) + dpTeil(r.bis.str(), 10);
        case 3: return dpNummer(r.autore);
        default: return {};
        }
    }
    default:
        return {};
    }
}

// Opens one table, creating the shared driver object on first use; later calls find it again
// through geteilt. Returns false just for eOeffnenFehler, so a newly opened table counts as
// success.
bool ToDatPrefix::oeffneEine(enumPrefix was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    const ToKeys k = keys(was);
    TdbTreiber*& shared = geteilt(was);
    if (!shared)
        shared = new TdbTreiber;
    // This size also serves the own and special kinds, whose records are read as TPrefixEig, so
    // both structs must keep the same size. autoKey is the position of the autore key in keys():
    // 15 in the main table, 14 in the own and special ones, 3 in Cty.
    int groesse = int(sizeof(TPrefix));
    int autoKey = 15;
    const enumTreiberTabelleGruppe gruppe = Gruppe(was);
    enumDBKonvertTyp konv = eTreiberKonvertStd;
    switch (was) {
    case ePrefixAll: konv = eTreiberKonvertNo; autoKey = 7; break;
    case ePrefixEig: autoKey = 14; break;
    case ePrefixSpecial: autoKey = 14; break;
    case ePrefixCty: groesse = int(sizeof(TPrefixCty)); autoKey = 3; break;
    default: break;
    }
    const QString name = GetDatName(was);
    // The name is appended directly, so the directory entry has to end with a separator.
    const QString datei = setupsView().getDirs()[DirDaten] + name;
    // was is captured by value, so the callback stays usable after this method has returned.
    FuncBuildKey keyFunc = [was](const char* rec, std::uint16_t nr) { return keyString(was, rec, nr); };
    FelderZuordnenProc zuordnen = [was](char* buf, TSqliteFelder& f, bool inBuffer, TSqLiteDriver&) {
        felderZuordnen(was, buf, f, inBuffer);
    };
    const std::uint8_t r = initTreiber(TreiberTyp, shared, groesse, groesse, name, datei, k.getLen(), keyFunc, false,
                                       gruppe, konv, spalten(was), zuordnen, TreiberLocal, nullptr, &k, &k);
    // First-time work on a newly opened table: the correction runs, then an Isam table is told
    // where its auto number lies. The merged table is left out of both.
    if (r == eOeffnenNeu && was != ePrefixAll) {
        Korrektur(eDBKorrekturStartImmer, prefixSet(was), TreiberTyp, TreiberLocal);
        if (TreiberTyp == eTreiberIsam && shared->IsamRec) {
            // The position of autore depends on the record type; the TPrefix offset holds for the
            // own and special records too.
            const std::size_t ort = was == ePrefixCty ? offsetof(TPrefixCty, autore) : offsetof(TPrefix, autore);
            SetAutoKey_(shared, autoKey, qint64(ort), TreiberTyp);
        }
    }
    return r != eOeffnenFehler;
}

// Opens the requested kinds in this fixed order and stops at the first failure; tables opened
// before it stay open, so the caller must still close them. An empty set succeeds. Other kinds in
// the set are passed over.
bool ToDatPrefix::Open(enumsetPrefix was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    for (enumPrefix p : {ePrefix, ePrefixAll, ePrefixEig, ePrefixSpecial, ePrefixCty}) {
        if ((was & prefixSet(p)) && !oeffneEine(p, TreiberLocal, TreiberTyp))
            return false;
    }
    return true;
}

void ToDatPrefix::Close(enumsetPrefix was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    // The correction has to come before the loop, while the drivers are still open. It covers
    // these three kinds whatever was contains, and for SQLite it returns at once.
    if (closekomplett)
        Korrektur(eDBKorrekturClose, prefixSet(ePrefixEig) | prefixSet(ePrefixSpecial) | prefixSet(ePrefixPos),
                  TreiberTyp, TreiberLocal);
    for (enumPrefix p : {ePrefix, ePrefixAll, ePrefixEig, ePrefixSpecial, ePrefixCty}) {
        if (!(was & prefixSet(p)))
            continue;
        TdbTreiber*& shared = geteilt(p);
        if (TreiberTyp == eTreiberSQLite) {
            // Each table object has its own driver on the shared connection.
            if (TreiberLocal && TreiberLocal->SqLiteTreiber) {
                // Once this is null, the test above skips the remaining kinds of the set, so the
                // caller's one driver is released a single time.
                TreiberLocal->SqLiteTreiber = nullptr;
                TreiberLocal->SqLiteDrv.reset();
            }
        } else {
            SchliesseTreiber(TreiberTyp, shared, TreiberLocal, closekomplett);
        }
    }
}

// Picks the caller's driver for SQLite and the shared one otherwise. The result is null when there
// is no driver or when it is not of the requested type, so callers must test it.
TdbTreiber* ToDatPrefix::GetDB(enumPrefix was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal)
{
    TdbTreiber* t = nullptr;
    if (TreiberTyp == eTreiberSQLite)
        t = TreiberLocal;
    else if (was <= ePrefixCty)
        t = geteilt(was);
    return t && t->trCheckTreiberTyp(TreiberTyp) ? t : nullptr;
}

void ToDatPrefix::Korrektur(enumDBKorrektur eK, enumsetPrefix was, enumTreiberTyp TreiberTyp,
                            TdbTreiber* TreiberLocal)
{
    (void)TreiberLocal;
    // SQLite tables get no correction. inKorrektur stops a nested call, for instance when opening
    // a table during a correction leads back here through oeffneEine.
    if (TreiberTyp == eTreiberSQLite || inKorrektur || setupsView().datenbankenSchnellSchliessen())
        return;
    struct Schritt { enumPrefix art; std::initializer_list<enumDBKorrektur> regel; };
    // Each row names a kind and the occasions on which it is corrected, and the rows run from top
    // to bottom. ePrefixPos has no start rule, so eDBKorrekturStartImmer does nothing for it.
    const Schritt schritte[] = {
        {ePrefix, {eDBKorrekturStartImmer, eDBKorrekturClose, eDBKorrekturUpdate}},
        {ePrefixEig, {eDBKorrekturStartImmer, eDBKorrekturClose}},
        {ePrefixEig, {eDBKorrekturClose, eDBKorrekturUpdate}},
        {ePrefixSpecial, {eDBKorrekturStartImmer, eDBKorrekturClose}},
        {ePrefixCty, {eDBKorrekturStartImmer, eDBKorrekturClose}},
        {ePrefixSpecial, {eDBKorrekturClose, eDBKorrekturUpdate}},
        {ePrefixCty, {eDBKorrekturClose, eDBKorrekturUpdate}},
        {ePrefixPos, {eDBKorrekturClose, eDBKorrekturUpdate}},
    };
    inKorrektur = true;
    // Resets the flag whenever the method is left, also by an exception; a flag left set would
    // block every later correction of this object.
    struct Zuruecksetzen {
        bool& b;
        ~Zuruecksetzen() { b = false; }
    } zurueck{inKorrektur};
    for (const auto& s : schritte) {
        if (!(was & prefixSet(s.art)))
            continue;
        bool zulaessig = false;
        for (auto r : s.regel)
            zulaessig = zulaessig || r == eK;
        if (!zulaessig)
            continue;
        // Each step gets its own table object, which is destroyed at the end of the pass, before
        // the next row begins.
        auto db = std::make_unique<TdbPrefix>(s.art, TreiberTyp);
        db->Korrektur();
    }
}

} // namespace melvok
