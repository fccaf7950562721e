// Resolving a call or a prefix text at a date to the row of the prefix
// tables that gives its entity: own and special rows first, then the
// longest matching prefix of the table (wildcards, character ranges, choice
// groups), the entity history and the treat-as aliases.
//
// Every condition reaches SQLite as bound values; "begins with" is a range
// over the column, so no typed character can act as a pattern.
#include "refdata/dbprefix.h"
#include "core/text/zeichen.h"

#include "core/dates/hpdates.h"
#include "core/text/hpstrings.h"
#include "refdata/prefix.h"
#include "storage/sqlite/sqlitedb.h"
#include "storage/sqlite/sqlitedriver.h"

#include <QSet>
#include <cstring>

namespace melvok {

namespace {

// A row may carry one of these at a position that stands for a character of the call. In byte
// order '?' follows the digits but precedes the capital letters, and '~' follows both, which
// decides on which row an "at or after" search lands.
bool psWildcard(QChar c) { return c == QLatin1Char('#') || c == QLatin1Char('?') || c == QLatin1Char('~'); }
// Exclusive upper end of a "begins with" range: U+FFFF sorts behind any character a prefix holds,
// so "EA" gives the range from "EA" up to, not including, "EA" followed by U+FFFF, and EA8 falls
// inside it.
QString psBereichsEnde(const QString& anfang) { return anfang + QChar(0xFFFF); }

// An own or special row keeps its prefix in two columns: the first six
// characters in Prefix1, the rest (up to eight) in PrefixZus. A value longer
// than six characters is matched on both, so whole calls like DA0BHV/LH are
// found; shorter values need Prefix1 alone.
constexpr int kPsPrefix1Breite = 6;

// DA0BHV/LH is bound as Prefix1 = DA0BHV and PrefixZus = /LH. A text of up to six characters
// leaves PrefixZus open, so DA0BHV also finds the row of DA0BHV/LH; a caller that needs equality
// must compare the whole prefix itself, as eigeneSuche does.
TSqlBedingung psEigGleich(const QString& pref)
{
    if (pref.size() <= kPsPrefix1Breite)
        return TSqlBedingung(QStringLiteral("(Prefix1 = ?)"), {pref});
    return TSqlBedingung(QStringLiteral("(Prefix1 = ?) AND (PrefixZus = ?)"),
                         {pref.left(kPsPrefix1Breite), pref.mid(kPsPrefix1Breite)});
}

TSqlBedingung psEigBeginntMit(const QString& pref)
{
    if (pref.size() <= kPsPrefix1Breite)
        return TSqlBedingung(QStringLiteral("(Prefix1 >= ?) AND (Prefix1 < ?)"), {pref, pref + QChar(0xFFFF)});
    // Only the part after the sixth character is a range here, because Prefix1 is already
    // complete: DA0BHV/L asks for Prefix1 = DA0BHV and a PrefixZus beginning with /L.
    const QString rest = pref.mid(kPsPrefix1Breite);
    return TSqlBedingung(QStringLiteral("(Prefix1 = ?) AND (PrefixZus >= ?) AND (PrefixZus < ?)"),
                         {pref.left(kPsPrefix1Breite), rest, rest + QChar(0xFFFF)});
}

// At or after the value in the order of Prefix1, PrefixZus.
TSqlBedingung psEigAbWert(const QString& pref)
{
    if (pref.size() <= kPsPrefix1Breite)
        return TSqlBedingung(QStringLiteral("(Prefix1 >= ?)"), {pref});
    const QString vorn = pref.left(kPsPrefix1Breite);
    // Rows with a greater Prefix1 qualify whatever their PrefixZus is; only within an equal
    // Prefix1 does the rest decide. The first part is therefore bound twice, in the order of the
    // placeholders.
    return TSqlBedingung(QStringLiteral("((Prefix1 > ?) OR ((Prefix1 = ?) AND (PrefixZus >= ?)))"),
                         {vorn, vorn, pref.mid(kPsPrefix1Breite)});
}

// Whether SQLite's case-blind order and QString's order agree on the text
// (printable ASCII without small letters): only then may a text be placed
// between two others by comparing QStrings.
bool psOrdnungGleich(const QString& s)
{
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u > 0x7E || (u >= u'a' && u <= u'z'))
            return false;
    }
    return true;
}

// Where c first stands in s, or -1, as QString::indexOf answers: every
// probe of a look-up asks this of a text of a few characters, for which the
// library's search costs more in its set-up than in its loop.
qsizetype psStelle(const QString& s, char16_t c)
{
    const QChar* z = s.constData();
    for (qsizetype i = 0, n = s.size(); i < n; ++i)
        if (z[i].unicode() == c)
            return i;
    return -1;
}

// Without the date object the answer is 0, which the validity check in PruefeDXCCHistorie takes as
// "no date" and lets pass.
std::int32_t psHeuteUTC() { return oDates ? oDates->TodayUTC() : 0; }

// The part of a call with '/' that names the entity it is worked from, when
// that part stands after the call (Q1ABC/KH6 is worked from KH6). Every other
// form answers the call unchanged: a prefix in front is found by shortening
// the call from the right anyway, and a suffix that stays with the call
// (/P, /M, /QRP, a number) leaves the call's own prefix.
QString psGastPrefix(const QString& call)
{
    if (!oPrefix)
        return call;
    const QString pref = oPrefix->PrefAusCall(call);
    // The startsWith test recognises a prefix in front: for KH6/Q1ABC with KH6 as the answer the
    // call stays whole, and SuchePrefix reaches KH6 by shortening it.
    if (pref.isEmpty() || pref == call || call.startsWith(pref + QLatin1Char('/')))
        return call;
    return pref;
}

// Switches the choice dialog off for a scope and restores what it was.
class PsMenueAus {
public:
    // Does nothing when the dialog may stay on or when there is no oPrefix; m_aktiv remembers
    // this, so the destructor restores only a value that was really saved.
    explicit PsMenueAus(bool aus) : m_aktiv(aus && oPrefix)
    {
        if (m_aktiv) {
            m_vorher = oPrefix->GlobPrefixMenue;
            oPrefix->GlobPrefixMenue = false;
        }
    }
    ~PsMenueAus()
    {
        if (m_aktiv && oPrefix)
            oPrefix->GlobPrefixMenue = m_vorher;
    }
    // A copy would restore the old value a second time, possibly after another scope has changed
    // it.
    PsMenueAus(const PsMenueAus&) = delete;
    PsMenueAus& operator=(const PsMenueAus&) = delete;

private:
    bool m_aktiv;
    bool m_vorher = true;
};

// How deep look-ups may nest through the choice and the entity moves
// (a look-up that resolves a candidate runs a look-up of its own).
thread_local int psSchachtelung = 0;
constexpr int kPsMaxSchachtelung = 6;

// Counts in the constructor and destructor, so that every way out of FindePrefix, an exception
// included, takes the level back. The counter is per thread, so look-ups on other threads do not
// use up the depth.
struct PsSchachtel {
    PsSchachtel() { ++psSchachtelung; }
    ~PsSchachtel() { --psSchachtelung; }
};

} // namespace

// This name is joined into the SQL text, which is acceptable because it is one of two fixed words;
// values from callers go through placeholders.
QString TdbPrefix::prefixSpalte() const { return istE() ? QStringLiteral("Prefix1") : QStringLiteral("Prefix"); }

// Common way of the look-ups below to a row: index names the table index to walk, the condition
// limits the rows, and Erste moves to the first one. Without a database it answers false and
// leaves the records untouched.
bool TdbPrefix::positioniere(int index, const TSqlBedingung& bedingung, enumDBLimitTyp dbLimit)
{
    if (!getDB())
        return false;
    return Erste(index, dbLimit, bedingung);
}

TdbPrefix* TdbPrefix::internesObjekt(enumPrefix art)
{
    // Kept for the object's life: the log window resolves on every keystroke,
    // and opening a table per look-up would cost more than the look-up.
    std::unique_ptr<TdbPrefix>& p = art == ePrefixEig ? dbInternEig : art == ePrefixSpecial ? dbInternSpecial : dbInternCty;
    if (!p)
        p = std::make_unique<TdbPrefix>(art, TreiberTyp);
    // A table without a database is answered as null, so callers need one test for both "not
    // there" and "not open". The object stays owned by this TdbPrefix.
    return p->getDB() ? p.get() : nullptr;
}

// --- One-entry cache ----------------------------------------------------------------

void TdbPrefix::LeereCache() { m_cache = Cache(); }

// Switched on, FindePrefix keeps every answer by its arguments instead of the last one only.
// Switching on again keeps what is stored; switching off frees it. LeereCache does not touch this
// store.
void TdbPrefix::MerkeAlleAufloesungen(bool an)
{
    if (!an)
        m_aufloesungen.reset();
    else if (!m_aufloesungen)
        m_aufloesungen = std::make_unique<QHash<QString, Cache>>();
}

// Call this last, after LeereCache and after the key and result fields are set: it copies the
// records as they stand now, including changes made by SetPrefix. The tag fkt keeps an entry of
// one look-up from answering another that shares the same fields.
void TdbPrefix::merkeCache(const QString& fkt)
{
    m_cache.fkt = fkt;
    const int n = recGroesse();
    m_cache.iRec = QByteArray(iRecBytes(), n);
    m_cache.neuRec = QByteArray(neuRecBytes(), n);
}

void TdbPrefix::nimmCacheZeile()
{
    const int n = recGroesse();
    // The sizes differ when nothing was stored, as after LeereCache; the records then stay as they
    // are instead of being read past the end of an empty array.
    if (m_cache.iRec.size() == n && m_cache.neuRec.size() == n) {
        std::memcpy(iRecBytes(), m_cache.iRec.constData(), size_t(n));
        std::memcpy(neuRecBytes(), m_cache.neuRec.constData(), size_t(n));
    }
}

// --- Primitive look-ups -------------------------------------------------------------

bool TdbPrefix::FindePrefixPrim(const QString& pref)
{
    if (pref.isEmpty())
        return false;
    // The stored row already there answers without a query.
    const QString gelesen = istM() ? iRecPrefix.Prefix.str()
                            : istE() ? iRecPrefixEig.Prefix1.str() + iRecPrefixEig.PrefixZus.str()
                            : Typ == ePrefixCty ? iRecPrefixCty.Prefix.str() : QString();
    if (TreiberTyp == eTreiberSQLite && !gelesen.isEmpty() && gelesen.compare(pref, Qt::CaseInsensitive) == 0) {
        // The working record is reset to the stored row, as a fresh read would do. Otherwise a
        // prefix or zone set by an earlier look-up would remain in the answer.
        std::memcpy(neuRecBytes(), iRecBytes(), size_t(recGroesse()));
        return true;
    }
    if (istE())
        return positioniere(13, psEigGleich(pref), eDBLimit1);
    return positioniere(1, TSqlBedingung(QStringLiteral("(") + prefixSpalte() + QStringLiteral(" = ?)"), {pref}),
                        eDBLimit1);
}

// The main and merged tables are searched without an upper end even when auchnachfolgende is
// false; the caller has to compare the row found with its text. For the other tables false
// confines the answer to rows that begin with pref.
bool TdbPrefix::SearchPrefixPrim(const QString& pref, enumDBLimitTyp dbLimit, bool auchnachfolgende, enumDBSearch gleich)
{
    (void)gleich;
    if (istE())
        return positioniere(13, auchnachfolgende ? psEigAbWert(pref) : psEigBeginntMit(pref), dbLimit);
    const QString sp = prefixSpalte();
    if (istM() || auchnachfolgende)
        return positioniere(1, TSqlBedingung(QStringLiteral("(") + sp + QStringLiteral(" >= ?)"), {pref}), dbLimit);
    return positioniere(1,
                        TSqlBedingung(QStringLiteral("(") + sp + QStringLiteral(" >= ?) AND (") + sp + QStringLiteral(" < ?)"),
                                      {pref, psBereichsEnde(pref)}),
                        dbLimit);
}

// An empty menue accepts any group of the prefix. Misses are kept in the cache as well, so asking
// again for an unknown group runs no query. The country-file table has no Menue column and answers
// false.
bool TdbPrefix::FindePrefixMenue(const QString& prefix, const QString& menue)
{
    if (m_cache.fkt == QLatin1String("FDM") && m_cache.prefix == prefix && m_cache.menue == menue) {
        nimmCacheZeile();
        return m_cache.resultB;
    }
    TSqlBedingung b(QStringLiteral("(") + prefixSpalte() + QStringLiteral(" = ?)"), {prefix});
    if (!menue.isEmpty())
        b.append(QStringLiteral(" AND (Menue = ?)"), {menue});
    const bool r = Typ <= ePrefixSpecial && positioniere(3, b, eDBLimit1);
    LeereCache();
    m_cache.prefix = prefix;
    m_cache.menue = menue;
    m_cache.resultB = r;
    merkeCache(QStringLiteral("FDM"));
    return r;
}

bool TdbPrefix::SearchPrefixMenue(const QString& prefix, const QString& menue, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    (void)gleich;
    if (Typ > ePrefixSpecial)
        return false;
    const QString sp = prefixSpalte();
    if (menue.isEmpty())
        return positioniere(3, TSqlBedingung(QStringLiteral("(") + sp + QStringLiteral(" >= ?)"), {prefix}), dbLimit);
    // With a group given the walk stays within one prefix and goes on through its groups; without
    // one it goes on through the following prefixes.
    return positioniere(3,
                        TSqlBedingung(QStringLiteral("(") + sp + QStringLiteral(" = ?) AND (Menue >= ?)"), {prefix, menue}),
                        dbLimit);
}

bool TdbPrefix::FindeDXCCPrefix(const QString& dxcc, const QString& prefix)
{
    if (dxcc.isEmpty() && prefix.isEmpty()) {
        // With both keys empty the record is cleared, so that the caller does not go on with the
        // row of an earlier look-up.
        ClearPrim();
        return false;
    }
    if (m_cache.fkt == QLatin1String("FDP") && m_cache.dxcc == dxcc && m_cache.prefix == prefix) {
        nimmCacheZeile();
        return m_cache.resultB;
    }
    const bool r = Typ <= ePrefixSpecial
                   && positioniere(2,
                                   TSqlBedingung(QStringLiteral("(DXCC = ?) AND (") + prefixSpalte() + QStringLiteral(" = ?)"),
                                                 {dxcc, prefix}),
                                   eDBLimit1);
    LeereCache();
    m_cache.dxcc = dxcc;
    m_cache.prefix = prefix;
    m_cache.resultB = r;
    merkeCache(QStringLiteral("FDP"));
    return r;
}

bool TdbPrefix::SearchDXCC(const QString& dxcc, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    if (Typ > ePrefixSpecial)
        return false;
    // Stays within one entity and starts at the row whose prefix is the entity's own name or the
    // next one after it. For EA a row with the prefix EA comes first, and a row of the same entity
    // with the prefix AM is passed over.
    if (gleich == eDBSearchCheckedGleich)
        return positioniere(2,
                            TSqlBedingung(QStringLiteral("(DXCC = ?) AND (") + prefixSpalte() + QStringLiteral(" >= ?)"),
                                          {dxcc, dxcc}),
                            dbLimit);
    return positioniere(2, TSqlBedingung(QStringLiteral("(DXCC >= ?)"), {dxcc}), dbLimit);
}

// The rows with sel = H are the head rows of their entities. Only the main table is asked for
// them.
bool TdbPrefix::FindeHauptDXCC(const QString& dxcc)
{
    return Typ == ePrefix
           && positioniere(14, TSqlBedingung(QStringLiteral("(sel = ?) AND (DXCC = ?)"), {QStringLiteral("H"), dxcc}),
                           eDBLimit1);
}

bool TdbPrefix::SearchHauptDXCC(const QString& dxcc, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    (void)gleich;
    return Typ == ePrefix
           && positioniere(14, TSqlBedingung(QStringLiteral("(sel = ?) AND (DXCC >= ?)"), {QStringLiteral("H"), dxcc}),
                           dbLimit);
}

bool TdbPrefix::SearchWiePref(const QString& wiepref, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    (void)gleich;
    if (Typ > ePrefixSpecial)
        return false;
    // The merged table numbers its indexes differently from the other tables, hence the choice
    // here and in SearchUPrefixPrim.
    return positioniere(Typ == ePrefixAll ? 5 : 11, TSqlBedingung(QStringLiteral("(wiePref >= ?)"), {wiepref}), dbLimit);
}

bool TdbPrefix::FindeWAEPrim(const QString& wae)
{
    if (Typ == ePrefixAll || Typ > ePrefixSpecial)
        return false;
    return positioniere(9, TSqlBedingung(QStringLiteral("(WAE = ?)"), {wae}), eDBLimit1);
}

bool TdbPrefix::SearchWAEPrim(const QString& wae, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    (void)gleich;
    if (Typ == ePrefixAll || Typ > ePrefixSpecial)
        return false;
    return positioniere(9, TSqlBedingung(QStringLiteral("(WAE >= ?)"), {wae}), dbLimit);
}

bool TdbPrefix::SearchUPrefixPrim(const QString& pref, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    (void)gleich;
    if (Typ > ePrefixSpecial)
        return false;
    // The value is the class u, the separator and a prefix.
    const int p = pref.indexOf(QLatin1String("||"));
    // For X||EA this gives u = X and, after skipping the two separator characters, prefixes from
    // EA on. Without a separator the whole text is the class and the walk runs on into later
    // classes.
    const QString u = p >= 0 ? pref.left(p) : pref;
    TSqlBedingung b;
    if (p >= 0)
        b = TSqlBedingung(QStringLiteral("(u = ?) AND (") + prefixSpalte() + QStringLiteral(" >= ?)"), {u, pref.mid(p + 2)});
    else
        b = TSqlBedingung(QStringLiteral("(u >= ?)"), {u});
    return positioniere(Typ == ePrefixAll ? 4 : 10, b, dbLimit);
}

bool TdbPrefix::FindeCountry(const QString& country, bool genau)
{
    if (Typ != ePrefix)
        return false;
    // Without genau the first country at or after the text is taken, so an unfinished name lands
    // on the next one in the order; the caller must check what it got.
    return positioniere(7, TSqlBedingung(genau ? QStringLiteral("(Country = ?)") : QStringLiteral("(Country >= ?)"), {country}),
                        eDBLimit1);
}

bool TdbPrefix::SearchCountry(const QString& country)
{
    if (Typ != ePrefix)
        return false;
    return positioniere(7, TSqlBedingung(QStringLiteral("(Country >= ?)"), {country}), eDBLimitCache);
}

bool TdbPrefix::FindeNr(const QString& s)
{
    return positioniere(1, TSqlBedingung(QStringLiteral("(") + prefixSpalte() + QStringLiteral(" = ?)"), {s}), eDBLimit1);
}

bool TdbPrefix::FindeAutore(std::int32_t i)
{
    return getDB() && Finde(QString::number(i), getHauptKeyNr(), true, eDBLimit1);
}

bool TdbPrefix::FindeADIF(int i)
{
    if (Typ != ePrefix)
        return false;
    // Several rows can carry the same ADIF number, so the head row is asked for first, and any row
    // with that number serves only when there is none.
    if (positioniere(13, TSqlBedingung(QStringLiteral("(sel = ?) AND (ADIFNr = ?)"), {QStringLiteral("H"), i}), eDBLimit1))
        return true;
    return positioniere(13, TSqlBedingung(QStringLiteral("(ADIFNr = ?)"), {i}), eDBLimit1);
}

bool TdbPrefix::SearchADIF(int i)
{
    if (Typ != ePrefix)
        return false;
    return positioniere(13, TSqlBedingung(QStringLiteral("(ADIFNr = ?)"), {i}), eDBLimitCache);
}

// --- Own and special tables ------------------------------------------------------------

bool TdbPrefix::probe(char art, const QString& pref)
{
    // The kinds of probe are F for the exact prefix, S for the first row at or after the text, and
    // B for a row that begins with it. Each kind has a map of its own in m_proben, since the same
    // text can have different answers.
    auto suche = [&] {
        if (art == 'F')
            return FindePrefixPrim(pref);
        return SearchPrefixPrim(pref, eDBLimit1, art == 'S');
    };
    TdbTreiber* t = getDB();
    SqlDb* db = t && t->SqLiteTreiber ? t->SqLiteTreiber->connection() : nullptr;
    // The kept answers rely on the change counters of an SQLite connection; without one every
    // probe goes to the table.
    if (!db)
        return suche();
    // Any write on the database (or another connection) drops what was kept.
    const quint64 zustand = db->zustand();
    const qint64 aenderungen = db->totalChanges();
    QHash<QString, Probe>& proben = m_proben[art == 'F' ? 0 : art == 'S' ? 1 : 2];
    if (m_probenDb != db || m_probenZustand != zustand || m_probenAenderungen != aenderungen
        || proben.size() > 4096) {
        // All the maps go together, the ranges in m_probenAb too, because they hold copies of rows
        // from the same state of the database. The same path keeps a map from growing without
        // limit, once it passes 4096 texts.
        for (QHash<QString, Probe>& p : m_proben)
            p.clear();
        m_probenAb.clear();
        m_probenDb = db;
        m_probenZustand = zustand;
        m_probenAenderungen = aenderungen;
    }
    const int n = recGroesse();
    // A hit restores both records as the query left them, so callers can read Prefix(), DXCC() and
    // the rest as after a real search. Misses are kept as well; they are frequent, since a call is
    // shortened one character at a time.
    if (const auto it = proben.constFind(pref); it != proben.constEnd()) {
        if (it->iRec.size() == n && it->neuRec.size() == n) {
            std::memcpy(iRecBytes(), it->iRec.constData(), size_t(n));
            std::memcpy(neuRecBytes(), it->neuRec.constData(), size_t(n));
            return it->gefunden;
        }
    }
    // An "at or after" probe of a main table: another text answered before
    // may cover this one.
    const bool abProbe = art == 'S' && (Typ == ePrefix || Typ == ePrefixAll || Typ == ePrefixCty)
                         && psOrdnungGleich(pref);
    if (bool ausBereich = false; abProbe && probeAusBereich(pref, ausBereich))
        return ausBereich;
    // A failed read also looks like "nothing found". Comparing the error count before and after
    // keeps such a failure from being remembered as a miss.
    const int fehlerVorher = t->SqLiteTreiber ? t->SqLiteTreiber->lesefehler() : 0;
    const bool gefunden = suche();
    // A look-up that wrote (it never should) or failed keeps nothing.
    if (db->zustand() == zustand && db->totalChanges() == aenderungen
        && (!t->SqLiteTreiber || t->SqLiteTreiber->lesefehler() == fehlerVorher)) {
        Probe p{gefunden, QByteArray(iRecBytes(), n), QByteArray(neuRecBytes(), n)};
        if (abProbe) {
            // The row found answers every text from pref up to its own prefix: if EA5 finds EA6,
            // then EA5X, which lies between them, has EA6 as its next row too. When nothing was
            // found, bis stays empty and the entry holds for every later text.
            const QString bis = gefunden ? Prefix() : QString();
            if (!gefunden || (psOrdnungGleich(bis) && bis >= pref))
                m_probenAb.insert_or_assign(pref, ProbeAb{bis, p});
        }
        proben.insert(pref, std::move(p));
    }
    return gefunden;
}

bool TdbPrefix::probeAusBereich(const QString& pref, bool& gefunden)
{
    // The probed text at or before pref that is nearest to it.
    auto it = m_probenAb.upper_bound(pref);
    // upper_bound gives the first text behind pref, so the one before it is the nearest at or
    // before it; at begin() there is none. Looking at the nearest is enough: if an earlier text's
    // range reached pref, it would also cover the nearest one, which then has the same row.
    if (it == m_probenAb.begin())
        return false;
    --it;
    const ProbeAb& b = it->second;
    // Nothing at or after the text before: nothing after this one either.
    // Else the row found then is this text's row too while pref does not
    // pass its prefix.
    if (b.probe.gefunden && pref > b.bis)
        return false;
    const int n = recGroesse();
    if (b.probe.iRec.size() != n || b.probe.neuRec.size() != n)
        return false;
    std::memcpy(iRecBytes(), b.probe.iRec.constData(), size_t(n));
    std::memcpy(neuRecBytes(), b.probe.neuRec.constData(), size_t(n));
    // Entered under pref itself too, so that the same text is answered by the direct look-up next
    // time.
    m_proben[1].insert(pref, b.probe);
    gefunden = b.probe.gefunden;
    return true;
}

// Lengthens the text from two characters until no row begins with it, then goes back to the
// longest shorter prefix that has a row marked J. With a row DL0, DL0ABC passes DL and DL0, fails
// at DL0A, and is settled by the exact probe for DL0. A row equal to the whole text counts without
// the mark.
bool TdbPrefix::eigeneSuche(TdbPrefix& T, const QString& C)
{
    for (int n = 2; n <= C.size(); ++n) {
        if (!T.probe('B', C.left(n))) {
            for (int m = n - 1; m >= 2; --m)
                if (T.probe('F', C.left(m)) && T.IstPref() == QLatin1Char('J'))
                    return true;
            return false;
        }
        if (T.Prefix() == C)
            return true;
    }
    return false;
}

// Own rows come before special ones, and a table handed in comes before the internal one. The
// answer is E or S for the table that hit, or 0. The date plays no part, so a hit here is not
// checked against the validity dates.
char TdbPrefix::FindePrefixEigSpec(const QString& Call, std::int32_t Datum, TdbPrefix* dbPrefixEig,
                                   TdbPrefix* dbPrefixSpec, TdbPrefix* dbPrefixCty, std::uint8_t MitEigSpec)
{
    (void)Datum; (void)dbPrefixCty; (void)MitEigSpec;
    struct Stufe { TdbPrefix* gegeben; enumPrefix art; char antwort; };
    const Stufe stufen[] = {{dbPrefixEig, ePrefixEig, 'E'}, {dbPrefixSpec, ePrefixSpecial, 'S'}};
    for (const auto& s : stufen) {
        TdbPrefix* T = s.gegeben ? s.gegeben : internesObjekt(s.art);
        if (!T || !eigeneSuche(*T, Call))
            continue;
        // The number is set on the source row first, so that CopyFromEig works from the completed
        // row.
        T->SetADIFNr(oPrefix ? oPrefix->DXCC2ADIFNr(T->DXCC()) : 0);
        CopyFromEig(*T);
        return s.antwort;
    }
    return 0;
}

// --- Resolving a call ------------------------------------------------------------------

std::uint8_t TdbPrefix::FindePrefixHeute(const QString& Call, bool Menue, TdbPrefix* dbPrefixEig,
                                         TdbPrefix* dbPrefixSpec, TdbPrefix* dbPrefixCty, std::uint8_t MitEigSpec)
{
    if (Call.isEmpty())
        return 1;
    // Must stand before the call: FindePrefix reads GlobPrefixMenue on entry and makes it part of
    // its cache key.
    PsMenueAus aus(!Menue);
    bool mm = false;
    return FindePrefix(Call, oDates ? oDates->Today() : 0, nullptr, mm, dbPrefixEig, dbPrefixSpec, dbPrefixCty,
                       MitEigSpec);
}

// Answers 0 with the row in the records, 1 when no row fits, and 2 when the row found is not valid
// at the date. The order is cache, own and special rows, then SuchePrefix. On 0 the prefix is
// finally filled up with characters of the call, so it need not equal the stored one.
std::uint8_t TdbPrefix::FindePrefix(const QString& CallIn, std::int32_t Datum, TdbQSO* qso, bool& MMenue,
                                    TdbPrefix* dbPrefixEig, TdbPrefix* dbPrefixSpec, TdbPrefix* dbPrefixCty,
                                    std::uint8_t MitEigSpec)
{
    // Done before the cache is asked, so that dl1abc and DL1ABC share one answer and the
    // comparisons with the table's capital letters work.
    QString Call = oStrings ? oStrings->AnsiUpperCase(CallIn) : CallIn.toUpper();
    const bool pMenue = oPrefix ? oPrefix->GlobPrefixMenue : false;
    if (m_cache.fkt == QLatin1String("FP") && m_cache.call == Call && m_cache.datum == Datum
        && m_cache.eigSpec == MitEigSpec && m_cache.pMenue == pMenue) {
        nimmCacheZeile();
        MMenue = m_cache.mMenue;
        return std::uint8_t(m_cache.resultI);
    }
    QString passSchluessel;
    if (m_aufloesungen) {
        // Built before Call and Datum are changed further down, since a repeat arrives with the
        // original values. The control character keeps the fields apart, so that digits at the end
        // of a call cannot run into the date.
        passSchluessel = Call + QLatin1Char('\x1f') + QString::number(Datum) + QLatin1Char('\x1f')
                         + QString::number(MitEigSpec) + (pMenue ? QLatin1Char('M') : QLatin1Char('-'));
        const auto it = m_aufloesungen->constFind(passSchluessel);
        if (it != m_aufloesungen->constEnd()) {
            // nimmCacheZeile reads m_cache, so the stored entry has to be put there before the
            // records can be restored.
            m_cache = it.value();
            nimmCacheZeile();
            MMenue = m_cache.mMenue;
            return std::uint8_t(m_cache.resultI);
        }
    }
    // Stands behind both caches, so a known answer is still given at the greatest depth. The
    // refusal itself is not cached, as the same call may well succeed at a lower depth.
    if (psSchachtelung >= kPsMaxSchachtelung)
        return 1;
    PsSchachtel schachtel;

    MMenue = false;
    Zaehler z;
    std::uint8_t result = 1;
    bool auswahl = false;
    bool ohneDatum = false;
    bool eigSpec = false;
    try {
        // The merged table already contains the own and special rows, so it is not asked this way.
        if (MitEigSpec != 0 && Typ != ePrefixAll
            && FindePrefixEigSpec(Call, Datum, dbPrefixEig, dbPrefixSpec, dbPrefixCty, 1) != 0) {
            result = 0;
            eigSpec = true;
        }
        if (!eigSpec) {
            if (Datum <= 0) {
                Datum = psHeuteUTC();
                ohneDatum = true;
            }
            // The text the entity is found from: the call itself, or the
            // designator of a station that operates from elsewhere.
            QString such = Call;
            const int strich = int(psStelle(Call, u'/'));
            if (strich >= 0) {
                const QString nach = Call.mid(strich + 1);
                std::uint8_t n = 0;
                // SpecialCall reports in n how many characters of the call to keep: with n = 3,
                // DL1ABC/XY becomes DL1/XY. Call is changed along with such, so the second attempt
                // below is not made for this case.
                if (ToPrefix::SpecialCall(Call, nach, n, false))
                    such = Call = Call.left(n) + QLatin1Char('/') + nach;
                else
                    such = psGastPrefix(Call);
            }
            std::uint8_t r = SuchePrefix(such, Datum, z, qso, auswahl, ohneDatum);
            if (r == 1 && such != Call) {
                // A designator the table does not know: the call as typed,
                // shortened from the right, as for every other call.
                such = Call;
                // The counters limit one search with all its aliases; without fresh ones the
                // second attempt would start with the first one's calls already used up.
                z = Zaehler{};
                auswahl = false;
                r = SuchePrefix(such, Datum, z, qso, auswahl, ohneDatum);
            }
            if (r == 0) {
                QString p = Prefix();
                if (p.endsWith(QLatin1Char('-')))
                    p.chop(1);
                int k = int(psStelle(p, u'?'));
                if (k < 0)
                    k = int(psStelle(p, u'#'));
                if (k < 0)
                    k = int(psStelle(p, u'~'));
                // Puts the call's character in place of the wildcard: with p = VK# and VK9ABC, k
                // is 2 and the prefix becomes VK9. The bound matters because the text searched can
                // be shorter than the row's prefix.
                if (k >= 0 && k < such.size())
                    p[k] = such.at(k);
                const bool zwei = p.size() == 2 && zeichen::istGross(p.at(0)) && zeichen::istGross(p.at(1));
                const bool eins = p.size() == 1 && zeichen::istGross(p.at(0));
                // A prefix of one or two capital letters is completed with the call's digit: DL
                // with DL1ABC becomes DL1, and G with G3XYZ becomes G3. Prefixes that already
                // contain a digit stay as they are.
                if ((zwei || eins) && such.size() > 2) {
                    const QChar a = such.at(0), b = such.at(1), c = such.at(2);
                    if (zeichen::istGross(a) && zeichen::istGross(b) && zeichen::istZiffer(c))
                        p += c;
                    else if (zeichen::istGross(a) && zeichen::istZiffer(b))
                        p += b;
                    else if (zeichen::istZiffer(a) && zeichen::istGross(b) && zeichen::istZiffer(c))
                        p += c;
                }
                SetPrefix(p);
                result = 0;
                MMenue = auswahl;
            } else if (r == 2) {
                result = 2;
            }
        }
    } catch (...) {
        // The entry names the failed look-up, so a repeat reads the table again.
        LeereCache();
        throw;
    }
    // Emptied first, so that no group or entity key of an earlier look-up remains in the new
    // entry.
    LeereCache();
    m_cache.call = Call;
    m_cache.datum = Datum;
    m_cache.eigSpec = MitEigSpec;
    m_cache.pMenue = pMenue;
    m_cache.resultI = result;
    m_cache.mMenue = MMenue;
    merkeCache(QStringLiteral("FP"));
    if (m_aufloesungen)
        m_aufloesungen->insert(passSchluessel, m_cache);
    return result;
}

// Shortens the text from the right until PruefePrefix accepts it, so the longest fitting prefix
// wins: DL1ABC is tried as DL1ABC, DL1AB and so on down to DL. The count in z is shared with the
// aliases that come back here, so aliases pointing at each other end after five searches.
std::uint8_t TdbPrefix::SuchePrefix(const QString& text, std::int32_t Datum, Zaehler& z, TdbQSO* qso, bool& auswahl,
                                    bool ohneDatum)
{
    if (++z.suche > 5)
        return 1;
    QString ebene = text;
    QString s = text;
    QSet<QString> versucht; // wildcard rewrites already tried
    int runden = 0;
    while (!s.isEmpty()) {
        if (++runden > kMaxSuchRunden)
            return 1;
        const bool mitFrage = psStelle(s, u'?') >= 0;
        QChar w;
        const bool gefunden = PruefePrefix(s, w);
        // No wildcard reported means that the row itself fits. The full text goes along, because
        // the aliases need the characters behind the prefix.
        if (gefunden && w.isNull())
            return PruefeDXCCHistorie(text, ebene, Datum, z, qso, auswahl, false, ohneDatum);
        if (gefunden) {
            const int k = int(s.size());
            QString neu = text;
            // With a row R?A, the text R1ABC is cut down to R1, where PruefePrefix reports '?'.
            // The text becomes R?ABC, and shortening that reaches R?A, which fits exactly.
            if (k >= 1 && k <= neu.size())
                neu[k - 1] = w;
            // neu is made from the original text and so lacks the '?' already set in s; only the
            // characters before the new wildcard are tried further.
            if (mitFrage)
                neu = neu.left(k - 1);
            // A rewrite that comes round again would loop: take it as a miss.
            if (!neu.isEmpty() && !versucht.contains(neu)) {
                versucht.insert(neu);
                s = neu;
                continue;
            }
        }
        s.chop(1);
        // A slash left at the end is not part of a prefix: KH6/Q shortened to KH6/ goes on as KH6.
        if (s.endsWith(QLatin1Char('/')))
            s.chop(1);
    }
    return 1;
}

// Looks at the first row at or after the text and judges whether it covers it. True with an empty
// w means that the row fits; true with w set means that the row has this wildcard at the text's
// last position and the caller has to search again with it in place. The records hold the probed
// row even when the answer is false.
bool TdbPrefix::PruefePrefix(const QString& srcIn, QChar& w)
{
    w = QChar();
    QString src = srcIn;
    if (src.isEmpty())
        return false;
    LeereCache();
    bool positioniert = false;
    const int strich = int(psStelle(src, u'-'));
    if (strich >= 0) {
        // A digit behind the dash names a choice group: XX-2 looks for prefix XX with group 2. Any
        // other dash belongs to the prefix itself and is searched along with it.
        const QString t = src.mid(strich + 1);
        if (t.isEmpty() || !zeichen::istZiffer(t.at(0))) {
            positioniert = probe('S', src);
        } else {
            src = src.left(strich);
            positioniert = FindePrefixMenue(src, t);
            if (positioniert)
                SetMenue(QString()); // the group was named: the row counts as chosen
        }
    } else {
        positioniert = probe('S', src);
    }
    if (!positioniert)
        return false;
    const QString P = Prefix();
    if (P == src)
        return true;
    const int L = int(src.size());
    if (P.size() == L) {
        if (P.left(L - 1) != src.left(L - 1) || P.at(L - 1) < src.at(L - 1))
            return false;
        // VonChar is the lower end of a range and the row's last character its upper end. A row
        // EA9 with VonChar 6 covers EA6 to EA9: EA7 lands on it and fits, EA5 lands on it too but
        // lies below the range.
        const QChar v = VonChar();
        if (zeichen::istZiffer(v) || zeichen::istGross(v)) {
            if (src.at(L - 1) < v)
                return false;
            // The row carries the upper end of the range; the prefix actually asked for replaces
            // it.
            SetPrefix(src);
            return true;
        }
        if (psWildcard(P.at(L - 1))) {
            w = P.at(L - 1);
            return true;
        }
        return false;
    }
    if (L < P.size()) {
        // A longer row counts only through a wildcard at this position, as R?A does for R1. A row
        // that merely continues the text, such as EA8 for EA, does not cover it.
        if (!psWildcard(P.at(L - 1)) || P.left(L - 1) != src.left(L - 1))
            return false;
        w = P.at(L - 1);
        return true;
    }
    return false;
}

// Turns an entity name into the pair of entity and prefix that identifies its row. A single dash
// at the end is dropped from the entity but kept in the prefix, except for PJ; FT5X is looked up
// under prefix FT?X, and RA2 under RA2F.
bool TdbPrefix::PruefePrefixDXCC(const QString& src)
{
    QString d = src;
    if (d.endsWith(QLatin1Char('-')) && d.indexOf(QLatin1Char('-')) == d.size() - 1
        && !d.startsWith(QLatin1String("PJ")))
        d.chop(1);
    QString p = src;
    if (p.startsWith(QLatin1String("FT5")))
        p = QStringLiteral("FT?") + p.mid(3);
    if (p == QLatin1String("RA2"))
        p = QStringLiteral("RA2F");
    return FindeDXCCPrefix(d, p);
}

bool TdbPrefix::WaehleDXCC(std::int32_t D, TdbQSO* qso, bool ohneDatum)
{
    QString call, name, qth, dxcc;
    if (qso) {
        call = qsoFeldText(*qso, 2);
        name = qsoFeldText(*qso, 19);
        qth = qsoFeldText(*qso, 20);
        dxcc = qsoFeldText(*qso, 3);
    }
    return AuswahlDXCC(*this, call, name, qth, dxcc, D, ohneDatum);
}

// Decides what the row just found means at date D: choice group, earlier entity, validity, then
// the treat-as alias. It replaces the records on the way, so whatever is needed later is saved
// first. F is true for a row reached through an entity move; its own history and dates are then
// skipped. Answers are those of FindePrefix.
std::uint8_t TdbPrefix::PruefeDXCCHistorie(const QString& T, QString& ebenenText, std::int32_t D, Zaehler& z,
                                           TdbQSO* qso, bool& auswahl, bool F, bool ohneDatum)
{
    // Shares z with SuchePrefix, as the two call each other; this bounds a chain of aliases and
    // entity moves that would otherwise go round.
    if (++z.historie > 5)
        return 1;
    if (!Menue().isEmpty())
        auswahl = WaehleDXCC(D, qso, ohneDatum);
    QChar w;
    if (!F) {
        QString W;
        // DXCC3 must be asked first, as it holds for the older period. With DXCC3bis = 100 and
        // DXCC2bis = 200, D = 50 gives DXCC3, D = 150 gives DXCC2, and D = 250 keeps the row's own
        // entity. The other way round, D = 50 would end at DXCC2.
        if (DXCC3bis() >= D && !DXCC3().isEmpty()) {
            W = DXCC3();
        } else if (DXCC2bis() >= D && !DXCC2().isEmpty()) {
            W = DXCC2();
            // RA alone does not settle the district, so the third character of the text is added
            // when it is a digit: UA9XYZ leads to RA9.
            if (W == QLatin1String("RA") && ebenenText.size() > 2 && zeichen::istZiffer(ebenenText.at(2)))
                W += ebenenText.at(2);
        }
        if (!W.isEmpty()) {
            const QString behalten = Prefix();
            const bool dxccModus = !W.contains(QLatin1String("RA")) || W == QLatin1String("RA2");
            if (!(dxccModus ? PruefePrefixDXCC(W) : PruefePrefix(W, w)))
                return 1;
            if (PruefeDXCCHistorie(W, ebenenText, D, z, qso, auswahl, true, ohneDatum) != 0)
                return 1;
            // The data now come from the earlier entity, but the prefix remains that of the row
            // first found.
            SetPrefix(behalten);
            return 0;
        }
        // A bound of 0 or less is open. A date of 0 or less passes both tests.
        if (!((seit() <= D || D <= 0) && (bis() >= D || bis() <= 0)))
            return 2;
    }
    QString A = wiePref();
    if (A.isEmpty())
        return 0;
    const QString P = Prefix();
    if (A.size() == P.size() && !A.contains(QLatin1Char('#'))) {
        // Saved now, because the search for the alias overwrites the records.
        const QString kITU = ITU(), kWAZ = WAZ(), kCont = Continent(), kCountry = Country(), kLoc = Loc();
        const std::int32_t kBis = bis();
        // The alias takes the place of the prefix and the rest of the text stays: P = XA, A = EA
        // and T = XA5BC search for EA5BC. If that gives EA5, the alias part is exchanged back and
        // the prefix becomes XA5.
        if (SuchePrefix(A + T.mid(P.size()), D, z, qso, auswahl, ohneDatum) != 0)
            return 1;
        const QString gefunden = Prefix();
        if (gefunden.startsWith(A)) {
            SetPrefix(P + gefunden.mid(A.size()));
            // A row without an end date keeps its own zones, continent, locator and country over
            // those of the alias, as far as they are filled in.
            if (kBis <= 0) {
                if (!kITU.isEmpty()) SetITU(kITU);
                if (!kWAZ.isEmpty()) SetWAZ(kWAZ);
                if (!kCont.isEmpty()) SetContinent(kCont);
                if (!kLoc.isEmpty()) SetLoc(kLoc);
                if (!kCountry.isEmpty()) SetCountry(kCountry);
            }
        }
        return 0;
    }
    if (A.endsWith(QLatin1Char('#'))) {
        // Here the alias may differ in length from the prefix. With P = R?, A = UA# and T = R9XYZ,
        // the wildcard stands at 1, so UA and 9XYZ are searched as UA9XYZ; a result of UA9 is
        // turned back into R9.
        const QString basis = A.left(A.indexOf(QLatin1Char('#')));
        int k = P.indexOf(QLatin1Char('?'));
        if (k < 0)
            k = P.indexOf(QLatin1Char('#'));
        if (k < 0)
            k = P.indexOf(QLatin1Char('~'));
        const QString rest = k >= 0 ? T.mid(k) : T.mid(P.size());
        const QString vorn = k >= 0 ? P.left(k) : P;
        if (SuchePrefix(basis + rest, D, z, qso, auswahl, ohneDatum) != 0)
            return 1;
        const QString gefunden = Prefix();
        if (gefunden.startsWith(basis))
            SetPrefix(vorn + gefunden.mid(basis.size()));
        return 0;
    }
    const QString kITU = ITU(), kWAZ = WAZ(), kCont = Continent();
    const std::int32_t kBis = bis();
    const int nt = A.indexOf(QLatin1String("-NT"));
    if (nt >= 0)
        A = A.left(nt);
    // A fixed alias names one row, so it is looked up directly and not shortened; no such row
    // means no answer.
    if (!PruefePrefix(A, w))
        return 1;
    // With -NT, or after a move to an earlier entity, the alias is judged as of today rather than
    // at D. F is passed as false, so the history and validity of the alias row are checked again.
    const std::uint8_t r = PruefeDXCCHistorie(A, ebenenText, (nt >= 0 || F) ? psHeuteUTC() : D, z, qso, auswahl,
                                              false, ohneDatum);
    SetPrefix(P);
    if (kBis <= 0) {
        if (!kITU.isEmpty()) SetITU(kITU);
        if (!kWAZ.isEmpty()) SetWAZ(kWAZ);
        if (!kCont.isEmpty()) SetContinent(kCont);
    }
    return r;
}

} // namespace melvok
