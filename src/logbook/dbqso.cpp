/*
 * Finds contacts in a project's logbook tables by call, date, time, a single field or record
 * number. A search starts from a logical key, which Schluessel2key turns into the table's key
 * number according to the logbook program, or it names a fixed key such as 5 for call, date and
 * time. The value is shaped for the back end, blank-padded for record files or text parts joined
 * by "||" for SQL, and then goes to Search or Finde. For another program's logbook the key lookup
 * can itself extend the project definition and the indexes of the open table. QSLviaVonCall stands
 * apart and looks up a QSL manager through table objects of its own.
 */
#include "logbook/dbqso.h"

#include "core/dates/hpdates.h"
#include "core/text/hpstrings.h"
#include "logbook/datqso.h"
#include "logbook/lbfeld.h"
#include "logbook/qsomatch.h"
#include "refdata/dbcall.h"
#include "refdata/dbcalldat.h"
#include "refdata/prefix.h"
#include "settings/project.h"
#include "settings/projecte.h"

namespace melvok {

namespace {

// Decides how key numbers are found: DqAlt has a fixed list, DqSuite asks the project, DqFremd
// goes by the field names in the project's definition.
enum DqFamilie { DqAlt, DqSuite, DqFremd };

// The comparison is exact and case-sensitive. A project without a logbook definition gives an
// empty program name and so counts as DqFremd.
DqFamilie dqFamilie(TdbProject* p)
{
    const TLLogbuch* l = p->getLLP();
    const QString prog = l ? l->Logbuchprogramm.str() : QString();
    if (prog == QLatin1String("ORVALIS"))
        return DqAlt;
    // Only the names ORVALIS3 to ORVALIS7 belong to the suite; any other number falls through to
    // DqFremd.
    for (int i = 3; i <= 7; ++i)
        if (prog == QStringLiteral("ORVALIS") + QString::number(i))
            return DqSuite;
    return DqFremd;
}

// Reduces the search mode to the flag Search takes; every mode other than these two becomes false,
// a greater-or-equal search.
bool dqGleich(enumDBSearch g) { return g == eDBSearchGleich || g == eDBSearchCheckedGleich; }

// "dd.mm.yyyy" → "yyyymmdd" by character positions.
QString dqYMD(const QString& d) { return d.mid(6, 4) + d.mid(3, 2) + d.left(2); }

// Accepts times with or without colons and seconds: "12:34:56" becomes "123456" and then "1234".
QString dqHHMM(const QString& t)
{
    QString r = t;
    r.remove(QLatin1Char(':'));
    return r.left(4);
}

// Shifts a time by m minutes, forward when vor is true. The minutes are split for the date
// helpers, so 90 becomes 1 hour 30; whole days drop out through the modulo 24. m must not be
// negative, as the parts are cast to unsigned bytes.
std::int32_t dqMinuten(std::int32_t t, int m, bool vor)
{
    const auto h = std::uint8_t((m / 60) % 24);
    const auto mi = std::uint8_t(m % 60);
    return vor ? ToDates::IncTime(t, h, mi, 0) : ToDates::DecTime(t, h, mi, 0);
}

} // namespace

// The caller names the table kind here, so the view eLbWas is derived from it. It matters later:
// the key lookup reads eLbWas to choose between the logbook and the QSO key list. Kinds not listed
// count as the plain logbook view.
TdbQSO::TdbQSO(TdbProject* project, enumQSO typ, enumDBFlushMode f, const QString& DName, enumTreiberTyp treiberTyp,
               bool keinTest)
    : TdbQSOBase(project, typ, DName, treiberTyp, keinTest), flush(f)
{
    switch (typ) {
    case eQSOQXV3: case eQSOQA2000: eLbWas = eLbQSO; break;
    case eQSOQXv3_2: eLbWas = eLbQSO2; break;
    case eQSOLDXAW: eLbWas = eLbDXAW; break;
    case eQSOLUndo: eLbWas = eLbUndo; break;
    default: eLbWas = eLbLog; break;
    }
}

// The reverse of the other constructor: the view is given, and the project's logbook program
// decides which table kind serves it.
TdbQSO::TdbQSO(TdbProject* project, enumLbWas was, enumDBFlushMode f, enumTreiberTyp treiberTyp)
    : TdbQSOBase(project, ToDatQSO::getEnumQSO(project, was), QString(), treiberTyp, false), flush(f), eLbWas(was)
{
}

// Guards the searches that depend on the contact record layout. The constructor also maps
// eQSOQA2000 to the QSO view, but that kind does not pass here.
bool TdbQSO::istQsoArt() const
{
    switch (Typ) {
    case eQSOLXV3: case eQSOQXV3: case eQSOLXv3_2: case eQSOLDXAW: case eQSOLUndo: case eQSOQXv3_2: return true;
    default: return false;
    }
}

// Record-file keys have fixed-width parts, so a short value is filled with blanks and a long one
// cut: "QX1ABC" at width 8 gets two blanks, at width 4 it becomes "QX1A". SQL values pass
// unchanged, whatever the width.
QString TdbQSO::padCut(const QString& s, int n) const
{
    if (!isam())
        return s;
    return s.size() >= n ? s.left(n) : s + QString(n - s.size(), QLatin1Char(' '));
}

// Without the prefix object the call is only put into upper case, so any additions to it stay in
// the search value.
QString TdbQSO::basisCall(const QString& s) const { return oPrefix ? oPrefix->CallAusCall(s) : s.toUpper(); }

// --- Keys --------------------------------------------------------------------------

std::uint8_t TdbQSO::Schluessel2key(enumSchluessel e)
{
    // Returns the key number for a logical key, 0 when the table has none; callers treat 0 as
    // "cannot search". Without a project even eKAll gives 0.
    if (!dbProjectFest)
        return 0;
    const DqFamilie fam = dqFamilie(dbProjectFest);
    if (e == eKAll)
        return 1;
    if (fam == DqAlt) {
        switch (e) {
        case eKDatum: return 1;
        case eKCall: return 2;
        case eKDOK: return 3;
        case eKDXCC: return 4;
        case eKWAE: return 6;
        case eKState: return 7;
        case eKLoc: return 8;
        case eKCounty: return 9;
        case eKCQZ: return 10;
        case eKCont: return 11;
        case eKIOTA: return 16;
        case eKDxccQSLrBCMCDatum: return 12;
        case eKDxccQSLrMCBCDatum: return 13;
        default: return 0;
        }
    }
    // The two combined QSL keys have fixed numbers. For the others g is a global field number,
    // which the project translates into the key number of its own table.
    if (fam == DqSuite) {
        int g = 0;
        switch (e) {
        case eKDxccQSLrBCMCDatum: return 2;
        case eKDxccQSLrMCBCDatum: return 3;
        case eKDatum: g = 1; break;
        case eKCall: g = 2; break;
        case eKDOK: g = 7; break;
        case eKDXCC: g = 3; break;
        case eKWAE: g = 11; break;
        case eKState: g = 8; break;
        case eKLoc: g = 6; break;
        case eKCounty: g = 9; break;
        case eKCQZ: g = 4; break;
        case eKCont: g = 5; break;
        case eKIOTA: g = 10; break;
        case eKSpecial: g = 38; break;
        case eKLDK: g = 69; break;
        case eKITU: g = 21; break;
        case eKDatumESC: g = 83; break;
        case eKSelQTH: g = 47; break;
        default:
            // Relies on the eKLog values being consecutive: the third of the first group gives 62,
            // and the second group starts again at 75, so eKLog8 gives 76.
            if (e >= eKLog1 && e <= eKLog6)
                g = 60 + (e - eKLog1);
            else if (e >= eKLog7 && e <= eKLog10)
                g = 75 + (e - eKLog7);
            break;
        }
        if (g == 0)
            return 0;
        const bool egb = eLbWas == eLbFiEingereicht || eLbWas == eLbFiBestaetigt || eLbWas == eLbFiGesperrt;
        const int k = dbProjectFest->GlobCNr2KeyNr_neu(g, egb);
        // A negative answer becomes 255 and not 0, so the callers' test for 0 does not stop the
        // search. Larger numbers are capped at 255 to fit the byte.
        return k < 0 ? 255 : std::uint8_t(k > 255 ? 255 : k);
    }
    // Logbooks of other programs are addressed by ADIF field name; only these eleven keys have
    // one.
    const char* name = nullptr;
    switch (e) {
    case eKDatum: name = "QSO_DATE"; break;
    case eKCall: name = "CALL"; break;
    case eKDOK: name = "DARC_DOK"; break;
    case eKDXCC: name = "DXCC_PFX"; break;
    case eKWAE: name = "WAE"; break;
    case eKState: name = "STATE"; break;
    case eKLoc: name = "GRIDSQUARE"; break;
    case eKCounty: name = "CNTY"; break;
    case eKCQZ: name = "CQZ"; break;
    case eKCont: name = "CONT"; break;
    case eKIOTA: name = "IOTA"; break;
    default: return 0;
    }
    return fremdSchluessel(QString::fromLatin1(name));
}

// Finds the key number of a field and, when the field has none yet, enters it in the definition
// and builds its index. A lookup can therefore write to the project. Returns 0 when the definition
// lacks the field or the list is full.
std::uint8_t TdbQSO::fremdSchluessel(const QString& adifName)
{
    // This is a working copy; changes to the key lists take effect only through setLL below.
    TLLogbuch ll = dbProjectFest->getLL_();
    int pos = 0;
    // Block positions count from 1, leaving 0 for "not found". There is no early exit, so with a
    // duplicate name the last block wins.
    for (int i = 1; i <= kMaxDBBlock; ++i)
        if (ll.DBBlock[i - 1].s.str() == adifName)
            pos = i;
    if (pos == 0)
        return 0;
    // Logbook views and QSO views keep separate key lists, so the same field can have different
    // key numbers in the two.
    const bool log = eLbWas == eLbLog || eLbWas == eLbExpLog || eLbWas == eLbLog2 || eLbWas == eLbQsoEing
                     || eLbWas == eLbLabelLog;
    std::uint8_t* liste = log ? ll._LBSchluessel : ll._QSOSchluessel;
    int q = 1;
    // The list holds field positions and ends at the first 0. Entry q stands for key q + 1,
    // because key 1 is the record number. With entries 5, 9, 0 the field at position 9 is key 3,
    // while a field at position 7 is stored as the third entry and becomes key 4.
    for (; q <= 52; ++q) {
        if (liste[q - 1] == 0)
            break;
        if (liste[q - 1] == pos)
            return std::uint8_t(q + 1);
    }
    // Every entry taken: the list cannot take another key.
    if (q > 52)
        return 0;
    liste[q - 1] = std::uint8_t(pos);
    (log ? ll.LBIndexe : ll.QSOIndexe) += 1;
    // The definition is put back before saving, and both happen before the index work, so the key
    // number stays valid in memory even if a later step fails.
    dbProjectFest->setLL(ll);
    if (!dbProjectFest->Change(eDBChangeFast, QStringLiteral("Schluessel2key"))) {
        // The definition keeps the key in memory; the table layer reported
        // the failed save.
    }
    // The new key gets its index on the open table. Closing and reopening
    // the table kind instead would pull it from under every other object
    // that has it open.
    TdbTreiber* db = getDB();
    // Only an open SQLite table gets an index here, and the field name must pass the name check
    // because it becomes part of SQL text.
    if (db && db->SqLiteTreiber && sqlNameGueltig(adifName)) {
        TSqLiteDriver& d = *db->SqLiteTreiber;
        if (d.Felder.indexOf(adifName) > 0) {
            // Kept so that the driver's key list can be put back if dropping the old index or
            // building the new one fails.
            const QStringList vorher = d.sortkeys;
            // sortkeys counts from 0, so key q + 1 sits at element q. Missing elements are filled
            // with the row number: for q = 3 and one existing entry two fillers are added, and the
            // new name then lands at element 3.
            while (d.sortkeys.size() < q)
                d.sortkeys << QStringLiteral("hrowID");
            bool frei = true;
            if (d.sortkeys.size() > q) {
                // The table had another key under that number: the definition
                // no longer names it, so its index goes.
                frei = d.connection()->exec(QStringLiteral("DROP INDEX IF EXISTS ") + d.TabelleName
                                            + QStringLiteral("_index") + QString::number(q))
                       >= 0;
                // The name is replaced only once the old index is gone; otherwise the list would
                // name a field the existing index does not cover.
                if (frei)
                    d.sortkeys[q] = adifName;
            } else {
                d.sortkeys << adifName;
            }
            if (!frei) {
                d.sortkeys = vorher;
                d.ZeigeDBFehler(d.connection()->lastError());
            } else if (!d.InitKeys() || !d.ErstelleIndexe()) {
                // Back to the previous keys, with the driver set up again from them, so that the
                // failed key does not cost the table its other indexes.
                d.sortkeys = vorher;
                if (!d.InitKeys() || !d.ErstelleIndexe()) {
                    // Reported by the driver; the table keeps the keys it can.
                }
            }
        }
    }
    return std::uint8_t(q + 1);
}

// --- Positioning ------------------------------------------------------------------------

bool TdbQSO::Erste(enumSchluessel e, enumDBLimitTyp dbLimit, const TSqlBedingung& SQLZusatz)
{
    // Key 0 ends the call before the table is touched; the other positioning methods keep the same
    // rule.
    const std::uint8_t k = Schluessel2key(e);
    return k != 0 && TdbBase::Erste(k, dbLimit, SQLZusatz);
}

bool TdbQSO::Letzte(enumSchluessel e, enumDBLimitTyp dbLimit)
{
    const std::uint8_t k = Schluessel2key(e);
    return k != 0 && TdbBase::Letzte(k, dbLimit);
}

bool TdbQSO::Search_(enumSchluessel e, const QString& Wert, enumDBLimitTyp dbLimit, enumDBSearch gleich,
                     const TSqlBedingung& sqlzusatz)
{
    const std::uint8_t k = Schluessel2key(e);
    if (k == 0)
        return false;
    // With an extra condition and no row limit, an SQL table is asked for exactly this value
    // through Finde, and gleich plays no part. Callers that need a range together with a condition
    // must use Search2_.
    if (!sqlzusatz.isEmpty() && dbLimit == eDBLimitAll && !isam())
        return Finde(Wert, k, true, dbLimit, sqlzusatz);
    return Search(Wert, k, dbLimit, dqGleich(gleich), sqlzusatz);
}

bool TdbQSO::Search2_(enumSchluessel e, const QString& Wert, enumDBLimitTyp dbLimit, enumDBSearch gleich,
                      const TSqlBedingung& sqlzusatz)
{
    const std::uint8_t k = Schluessel2key(e);
    return k != 0 && Search(Wert, k, dbLimit, dqGleich(gleich), sqlzusatz);
}

// breite is the width of the key part in a record file; 0 or less hands the value on as it is. On
// SQL tables the width has no effect.
bool TdbQSO::feldSuche(enumSchluessel e, const QString& s, int breite, enumDBLimitTyp dbLimit, enumDBSearch gleich,
                       const TSqlBedingung& sqlzusatz)
{
    return Search_(e, breite > 0 ? padCut(s, breite) : s, dbLimit, gleich, sqlzusatz);
}

bool TdbQSO::SearchCall_(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const TSqlBedingung& sqlzusatz)
{
    // This kind bypasses Schluessel2key and always uses key 2, with a call field 20 characters
    // wide in the record file.
    if (Typ == eQSOLB6) {
        if (isam())
            return Search(padCut(s.toUpper(), 20), 2, dbLimit, dqGleich(gleich));
        return Search(s, 2, dbLimit, dqGleich(gleich), TSqlBedingung(QStringLiteral("(Fe1=?)"), {s}));
    }
    const std::uint8_t typ = dbProjectFest && dbProjectFest->getLLP() ? dbProjectFest->getLLP()->DateiTyp : 0;
    const QString c = basisCall(s);
    // File types 9 and 6 have fixed call widths. Otherwise the width is the length of the call as
    // entered, not of its base call, held within 1 to 36. If an 8-character "QX1ABC/3" reduces to
    // "QX1ABC", a record-file key still gets two blanks; an empty call searches for one blank.
    int breite = typ == 9 ? 14 : typ == 6 ? 20 : int(s.size());
    breite = breite < 1 ? 1 : (breite > 36 ? 36 : breite);
    return Search_(eKCall, padCut(c, breite), dbLimit, gleich, sqlzusatz);
}

// Differs from SearchCall_ in going through Search2_, so the wanted search mode also holds when a
// condition is given without a row limit.
bool TdbQSO::SearchCall2(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const TSqlBedingung& sqlzusatz)
{
    if (Typ == eQSOLB6) {
        if (isam())
            return Search(padCut(s.toUpper(), 20), 2, dbLimit, dqGleich(gleich));
        return Search(s, 2, dbLimit, dqGleich(gleich));
    }
    const std::uint8_t typ = dbProjectFest && dbProjectFest->getLLP() ? dbProjectFest->getLLP()->DateiTyp : 0;
    int breite = typ == 9 ? 14 : typ == 6 ? 20 : int(s.size());
    breite = breite < 1 ? 1 : (breite > 36 ? 36 : breite);
    return Search2_(eKCall, padCut(basisCall(s), breite), dbLimit, gleich, sqlzusatz);
}

bool TdbQSO::SearchDXCC(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const TSqlBedingung& sqlzusatz)
{
    const std::uint8_t typ = dbProjectFest && dbProjectFest->getLLP() ? dbProjectFest->getLLP()->DateiTyp : 0;
    // The width of the DXCC part depends on the file type: 6 for type 9, 20 for type 6, otherwise
    // 4.
    return feldSuche(eKDXCC, s, typ == 9 ? 6 : typ == 6 ? 20 : 4, dbLimit, gleich, sqlzusatz);
}

bool TdbQSO::SearchDOK(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const TSqlBedingung& sqlzusatz)
{
    return feldSuche(eKDOK, s, 8, dbLimit, gleich, sqlzusatz);
}

bool TdbQSO::SearchLDK(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const TSqlBedingung& sqlzusatz)
{
    return feldSuche(eKLDK, s, 6, dbLimit, gleich, sqlzusatz);
}

bool TdbQSO::SearchIOTA(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const TSqlBedingung& sqlzusatz)
{
    return feldSuche(eKIOTA, s, 6, dbLimit, gleich, sqlzusatz);
}

bool TdbQSO::SearchLoc(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const TSqlBedingung& sqlzusatz)
{
    // Width 0 keeps the locator at the length entered, so four and six characters both work as
    // search values.
    return feldSuche(eKLoc, s, 0, dbLimit, gleich, sqlzusatz);
}

bool TdbQSO::SearchMLoc(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const TSqlBedingung& sqlzusatz)
{
    // In a record file the locator is cut to its first four characters, so "JO62QM" searches for
    // "JO62".
    return feldSuche(eKLoc, s, 4, dbLimit, gleich, sqlzusatz);
}

bool TdbQSO::SearchState(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const TSqlBedingung& sqlzusatz)
{
    return feldSuche(eKState, s, 2, dbLimit, gleich, sqlzusatz);
}

bool TdbQSO::SearchCounty(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich,
                          const TSqlBedingung& sqlzusatz)
{
    return feldSuche(eKCounty, s, 6, dbLimit, gleich, sqlzusatz);
}

bool TdbQSO::SearchDatum(std::int32_t von, std::int32_t bis, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    if (isam())
        return Search_(eKDatum, ToDates::DateToSortString(von, true), dbLimit, gleich);
    // The start date is the search value and the end date a condition. Search2_ is needed here:
    // Search_ could turn the call into an exact find and lose the days after the start date. An
    // end date of 0 or less leaves the range open.
    TSqlBedingung w;
    if (bis > 0 && oMatchQSO)
        w = oMatchQSO->ErstelleSQL(1, eMatchKleinerGleich, ToDates::DateToDateString(bis, QStringLiteral("yyyymmdd")),
                                   dbProjectFest, true);
    return Search2_(eKDatum, ToDates::DateToDateString(von, QStringLiteral("yyyymmdd")), dbLimit, gleich, w);
}

bool TdbQSO::FindeNr(std::int32_t i)
{
    // Key 1 carries the record number for these kinds only; for others the call fails at once.
    if (!istQsoArt() && Typ != eQSOLB6)
        return false;
    const QString k = oStrings ? oStrings->link2KeyStr(i, isam()) : QString::number(i);
    return Finde(k, 1, true, eDBLimit1);
}

bool TdbQSO::SearchAbNr(std::int32_t nr, enumDBLimitTyp dbLimit)
{
    // Because the number is a lower bound and not an exact value, a gap does no harm: with records
    // 5 and 9, a search from 6 lands on 9.
    return TdbBase::Erste(1, dbLimit, TSqlBedingung(QStringLiteral("hRowID >= ?"), {QString::number(nr)}));
}

// --- Call, date and time ------------------------------------------------------------------

bool TdbQSO::SearchCallDatumUTC(const QString& call, std::int32_t datum, std::int32_t utc, enumDBLimitTyp dbLimit,
                                enumDBSearch gleich)
{
    const QString c = basisCall(call);
    // Key 5 combines call, date and time. In a record file the call fills 14 characters, followed
    // by the sort forms of date and time; in SQL the parts are joined as call||yyyymmdd||hhmm. The
    // order and widths must match the key, or nothing is found.
    const QString wert = isam() ? padCut(c, 14) + ToDates::DateToSortString(datum, true)
                                      + ToDates::TimeToSortString(utc, true)
                                : c + QStringLiteral("||") + ToDates::DateToDateString(datum, QStringLiteral("yyyymmdd"))
                                      + QStringLiteral("||")
                                      + ToDates::TimeToTimeString(utc, QStringLiteral("hhmm"));
    return Search(wert, 5, dbLimit, dqGleich(gleich));
}

bool TdbQSO::SearchCallDatum(const QString& call, const QString& datum, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    const QString c = basisCall(call);
    // The same key 5 with the time left off, so the value covers a whole day of the call.
    const QString wert =
        isam() ? padCut(c, 14)
                     + ToDates::DateToSortString(ToDates::DateStringToDate(datum, QStringLiteral("dd.mm.yyyy")), true)
               : c + QStringLiteral("||") + dqYMD(datum);
    return Search(wert, 5, dbLimit, dqGleich(gleich));
}

bool TdbQSO::FindeCallDatumUTC(const QString& call, const QString& datum, const QString& utc)
{
    if (!istQsoArt())
        return false;
    const QString c = basisCall(call);
    if (isam()) {
        const std::int32_t d = ToDates::DateStringToDate(datum, QStringLiteral("dd.mm.yyyy"));
        // The length decides the format: five characters are read as hh:mm, anything else as
        // hh:mm:ss.
        const std::int32_t t =
            ToDates::TimeStringToTime(utc, utc.size() == 5 ? QStringLiteral("hh:mm") : QStringLiteral("hh:mm:ss"));
        return Finde(padCut(c, 14) + ToDates::DateToSortString(d, true) + ToDates::TimeToSortString(t, true), 5, true,
                     eDBLimit1);
    }
    const QString t4 = dqHHMM(utc);
    const QString basis = c + QStringLiteral("||") + dqYMD(datum) + QStringLiteral("||");
    if (Finde(basis + t4, 5, true, eDBLimit1))
        return true;
    // A QSO stored without a start time: the time part compares with the
    // empty text (the table layer reads a lone blank as empty).
    return t4 == QLatin1String("0000") && Finde(basis + QLatin1Char(' '), 5, true, eDBLimit1);
}

bool TdbQSO::FindeCallDatumUTC(const QString& call, std::int32_t datum, std::int32_t utc)
{
    // Passes through hh:mm text, so seconds are not carried into the search.
    return FindeCallDatumUTC(call, ToDates::DateToDateString(datum, QStringLiteral("dd.mm.yyyy")),
                             ToDates::TimeToTimeString(utc, QStringLiteral("hh:mm")));
}

bool TdbQSO::SearchCallDatumUTCminuteModeBand(const QString& call, const QString& datum, const QString& utc,
                                              const QString& mode, const QString& band, enumDBLimitTyp dbLimit,
                                              int mindiff)
{
    if (!istQsoArt())
        return false;
    // Record files cannot take the SQL conditions, so they use the stepping search, which knows no
    // tolerance.
    if (isam())
        return SearchCallDatumUTCminuteModeBand_alt(call, datum, utc, mode, band, dbLimit);
    // The exact minute is tried first so that a precise match wins over a neighbour inside the
    // tolerance. Only then is the window opened, and the sign of mindiff does not matter.
    if (minutenPass(call, datum, utc, mode, band, dbLimit, 0))
        return true;
    return mindiff != 0 && minutenPass(call, datum, utc, mode, band, dbLimit, mindiff < 0 ? -mindiff : mindiff);
}

// One pass for the exact minute (m = 0) or for a window of m minutes either side. The key value
// narrows by call and, where possible, by date and time; the condition W does the rest. Without
// the match object no conditions can be built and the pass fails.
bool TdbQSO::minutenPass(const QString& call, const QString& datum, const QString& utc, const QString& mode,
                         const QString& band, enumDBLimitTyp dbLimit, int m)
{
    if (!oMatchQSO)
        return false;
    const QString d8 = dqYMD(datum);
    const QString t4 = dqHHMM(utc);
    // T is the clock reading as a number, not a count of minutes: 23:50 gives 2350.
    const int T = t4.toInt();
    const QString hhmm = QStringLiteral("hhmm");
    const std::int32_t tSek = ToDates::TimeStringToTime(t4, hhmm);
    auto plus = [&](int mm) { return ToDates::TimeToTimeString(dqMinuten(tSek, mm, true), hhmm); };
    auto minus = [&](int mm) { return ToDates::TimeToTimeString(dqMinuten(tSek, mm, false), hhmm); };
    auto bed = [&](int feld, enumMatchOperator op, const QString& wert) {
        return oMatchQSO->ErstelleSQL(feld, op, wert, dbProjectFest, true, eStrNoTest);
    };
    // True when the window reaches into a neighbouring day. With m = 15, 23:50 qualifies since
    // 2350 is above 2344, and 00:10 since 10 is below 15; 12:00 does not.
    const bool mitternacht = m != 0 && (T > 2359 - m || T < m);
    const QString c = basisCall(call);
    QString schluessel;
    // A window cannot have one fixed time in the key, and across midnight not one fixed date
    // either; the parts left out return as conditions. For 0000 the time is also left out, so that
    // contacts stored without a start time can match.
    if (m != 0)
        schluessel = mitternacht ? c : c + QStringLiteral("||") + d8;
    else
        schluessel = t4 == QLatin1String("0000") ? c + QStringLiteral("||") + d8
                                                 : c + QStringLiteral("||") + d8 + QStringLiteral("||") + t4;
    TSqlBedingung W;
    // An empty mode leaves the mode open; the band is always part of the condition.
    if (!mode.isEmpty())
        W.append(bed(16, eMatchGleich, mode)).append(QStringLiteral(" AND "));
    W.append(bed(17, eMatchGleich, band)).append(QStringLiteral(" AND "));
    if (m == 0) {
        if (t4 == QLatin1String("0000")) {
            W.append(QStringLiteral("("))
                .append(bed(28, eMatchGroesserGleich, QStringLiteral("0000")))
                .append(QStringLiteral(" OR "))
                .append(bed(28, eMatchGroesserGleich, QString()))
                .append(QStringLiteral(")"));
        } else {
            W.append(bed(28, eMatchGroesserGleich, t4));
        }
        // 12:34 gives the range from 1234 to below 1235. At 23:59 the next minute would be 0000
        // and no time is below that, so the upper bound is omitted.
        if (T < 2359)
            W.append(QStringLiteral(" AND ")).append(bed(28, eMatchKleinerAls, plus(1)));
    } else if (!mitternacht) {
        // Both ends belong to the window: 12:00 with m = 5 covers 1155 to 1205.
        W.append(bed(28, eMatchGroesserGleich, minus(m)))
            .append(QStringLiteral(" AND "))
            .append(bed(28, eMatchKleinerGleich, plus(m)));
    } else {
        const std::int32_t tag = ToDates::DateStringToDate(datum, QStringLiteral("dd.mm.yyyy"));
        const QString ymd = QStringLiteral("yyyymmdd");
        // D1 is the day before midnight and D2 the day after. With m = 15, 23:50 takes the given
        // day from 2335 and the next day up to 0005; 00:10 takes the previous day from 2355 and
        // the given day up to 0025.
        const QString D1 = T > 2359 - m ? d8 : ToDates::DateToDateString(ToDates::IncDate(tag, -1, 0, 0), ymd);
        const QString D2 = T > 2359 - m ? ToDates::DateToDateString(ToDates::IncDate(tag, 1, 0, 0), ymd) : d8;
        W.append(QStringLiteral("(("))
            .append(bed(1, eMatchGleich, D1))
            .append(QStringLiteral(" AND "))
            .append(bed(28, eMatchGroesserGleich, minus(m)))
            .append(QStringLiteral(") or ("))
            .append(bed(1, eMatchGleich, D2))
            .append(QStringLiteral(" AND "))
            .append(bed(28, eMatchKleinerGleich, plus(m)))
            .append(QStringLiteral("))"));
    }
    // A key value without the time part compares call (and date) equal: a
    // greater-or-equal search would go on to the next call or the next day,
    // and report another station's QSO as the one searched for.
    auto suche = [&](const QString& wert) {
        const bool mitZeit = wert.count(QStringLiteral("||")) >= 2;
        return mitZeit ? Search(wert, 5, dbLimit, false, W) : Finde(wert, 5, true, dbLimit, W);
    };
    if (suche(schluessel))
        return true;
    // A call with an area digit ("QX1ABC/3") whose call part kept it: once
    // more without the "/" and its digit.
    const int n = int(call.size());
    // If the base call already lost the "/", the key holds none and a second search would only
    // repeat the first. Otherwise the slash and the character after it are cut out, leaving the
    // date and time parts as they were.
    const bool flaeche = n >= 2 && call[n - 2] == QLatin1Char('/') && call[n - 1].isDigit();
    const int p = int(schluessel.indexOf(QLatin1Char('/')));
    if (!flaeche || p < 0)
        return false;
    return suche(schluessel.left(p) + schluessel.mid(p + 2));
}

bool TdbQSO::SearchCallDatumUTCminuteModeBand_alt(const QString& call, const QString& datum, const QString& utc,
                                                  const QString& mode, const QString& band, enumDBLimitTyp dbLimit)
{
    if (!istQsoArt())
        return false;
    const QString c = basisCall(call);
    QString wert;
    TSqlBedingung W;
    // Both branches build a key 5 value to the minute. The SQL branch can also filter by mode and
    // band, while a record file leaves that to the comparison in the loop.
    if (isam()) {
        const std::int32_t d = ToDates::DateStringToDate(datum, QStringLiteral("dd.mm.yyyy"));
        const std::int32_t t = ToDates::TimeStringToTime(utc.left(5), QStringLiteral("hh:mm"));
        wert = padCut(c, 14) + ToDates::DateToSortString(d, true) + ToDates::TimeToSortString(t, true);
    } else {
        wert = c + QStringLiteral("||") + dqYMD(datum) + QStringLiteral("||") + dqHHMM(utc);
        if (oMatchQSO) {
            const TSqlBedingung m = oMatchQSO->ErstelleSQL(16, eMatchGleich, mode, dbProjectFest, true);
            const TSqlBedingung b = oMatchQSO->ErstelleSQL(17, eMatchGleich, band, dbProjectFest, true);
            W = m;
            // Either condition may come back empty, so the AND is added only between two real
            // ones.
            if (!W.isEmpty() && !b.isEmpty())
                W.append(QStringLiteral(" AND "));
            W.append(b);
        }
    }
    // Starts at the first entry at or after the value; the loop then steps through the neighbours
    // in key order.
    bool gefunden = Search(wert, 5, dbLimit, false, W);
    while (gefunden) {
        TLogbuchQy r = getRecXv3();
        auto g = [&](int col) { return GetQSOStrGlob(dbProjectFest, nullptr, col, &r, eLbWas); };
        const QString zeit = g(28).left(5);
        // Compares the full call as entered, not the base call, and ignores case only for mode and
        // band. The time is compared as hh:mm, so seconds do not matter.
        if (g(2) == call && g(1) == datum && g(16).toUpper() == mode.toUpper() && g(17).toUpper() == band.toUpper()
            && zeit == utc.left(5))
            return true;
        // Entries are sorted by call, date and time, so once one of these differs no later entry
        // can match. An entry with only another mode, band or call suffix is stepped over.
        if (basisCall(g(2)) != c || g(1) != datum || zeit != utc.left(5))
            return false;
        gefunden = Naechste(false, true);
    }
    return false;
}

// --- QSL manager --------------------------------------------------------------------------

QString QSLviaVonCall(const QString& call, std::int32_t datum, std::int32_t zeit, bool mitCallDB)
{
    // Asks the current project's QSL-via table for this exact contact first and, if allowed, the
    // call book second. The result is empty when neither has an entry.
    QString r;
    bool gefunden = false;
    TdbProject* p = oProjecte ? oProjecte->getAktProject() : nullptr;
    if (p) {
        TdbQSO q(p, eQSOQSLviaXv2, eDBFlushNein, QString(), eTreiberSQLite, false);
        // The QSL-via table keys on call, day number and seconds.
        const QString wert = call.trimmed() + QStringLiteral("||") + QString::number(datum) + QStringLiteral("||")
                             + QString::number(zeit);
        gefunden = q.Finde(wert, 1, true, eDBLimit1);
        if (gefunden)
            r = q.getRecQSLviaXv2().xvQSL_via.str();
    }
    // The decision rests on whether an entry was found, not on its text: an entry with an empty
    // manager still keeps the call book from being asked.
    if (!gefunden && mitCallDB && oDatCall && !call.trimmed().isEmpty()) {
        TdbCall cb(eCallCB, eTreiberSQLite, eDBFlushNein);
        // The call book is searched by base call, whereas the table above was searched by the call
        // as entered, without surrounding blanks.
        if (cb.FindeCall(oPrefix ? oPrefix->CallAusCall(call) : call))
            r = cb.QSLvia();
    }
    return r;
}

} // namespace melvok
