/*
 * Turns a typed search condition into an SQL fragment with bound values, or tests it directly
 * against a field text in memory. Both ways split a list of values, handle each value alone and
 * combine the results according to the operator. On the SQL side ErstelleSQLPrim finds the column
 * and joins what ErstelleSQLEinzel returns; in memory ExecuteVergleich does the same with
 * VergleichEinzel. Text fragments call the SQL function UCASE, so RegistriereUCASE must have run
 * on a connection before they are executed there. A separate part scores how alike two texts are
 * by the short character groups they share.
 */
#include "logbook/qsomatch.h"

#include "core/dates/hpdates.h"
#include "core/text/cp1252.h"
#include "core/text/hpstrings.h"
#include "refdata/baender.h"
#include "settings/project.h"

#include <sqlite3.h>

#include <cmath>

namespace melvok {

// Null at the start, and no function below sets it, so test it before use.
ToMatchQSO* oMatchQSO = nullptr;

namespace {

// The third list separator beside "," and ";". Normalising, detecting and splitting must agree on
// all three.
const QChar kQmTrenn8(8);

// Changes only the ASCII letters a to z and leaves the bytes of multi-byte UTF-8 characters alone.
// qmAsciiUpper does the same to the search value; if the two differed, equal texts would no longer
// match.
void qmUcase(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The text must be fetched before its byte count, because fetching may convert the value to
    // UTF-8 and so change the count.
    const unsigned char* t = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    if (!t) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string s(reinterpret_cast<const char*>(t), std::size_t(n));
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
    // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because s ends with this
    // function.
    sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

// The counterpart of qmUcase for bound values. QString::toUpper would also change umlauts, which
// the SQL side leaves as they are.
QString qmAsciiUpper(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

QString qmTrim(const QString& s) { return oStrings ? oStrings->trim(s) : s.trimmed(); }

// A typed text inside a LIKE pattern: its "%" and "_" (and the escape
// character) stand for themselves, so "5%" finds "5%" and not "50".
const QString kQmLike = QStringLiteral(" like ? ESCAPE '\\'");
const QString kQmNotLike = QStringLiteral(" NOT like ? ESCAPE '\\'");

// "5%_a" becomes "5\%\_a". Callers add their own "%" only after this step, or it would be escaped
// as well.
QString qmLikeText(const QString& s)
{
    QString r;
    r.reserve(s.size() + 4);
    for (const QChar c : s) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

// Tells how several values are joined. "Not equal A,B" has to differ from both, so AND is needed;
// with OR nearly every text would pass, since it differs from at least one of them.
bool qmUndVerknuepft(enumMatchOperator op)
{
    switch (op) {
    case eMatchUngleich: case eMatchGroesserAls: case eMatchKleinerAls: case eMatchNichtLeer:
    case eMatchBeginntNichtMit: case eMatchEndetNichtMit: case eMatchEnthaeltNicht: case eMatchNichtInDatei:
        return true;
    default: return false;
    }
}

bool qmIstDatum(int f) { return f == 1 || f == 70 || f == 71 || f == 72; }
bool qmIstZeit(int f) { return f == 28 || f == 37 || f == 44; }
bool qmIstZahlSpalte(int f) { return f == 18 || f == 41 || f == 68; }

// Takes the list apart from the left: at every ',', then the rest at every
// ';', then at every character 8. Each value is trimmed.
QStringList qmZerlege(const QString& liste, QString& rest)
{
    QStringList stuecke;
    rest = liste;
    // "A,B;C" gives the pieces "A" and "B" and leaves "C" as the rest: the comma is used up first,
    // then the semicolon is searched in what remains. The last value is always in rest and never
    // in the returned list, so callers must handle it separately.
    for (QChar t : {QChar(QLatin1Char(',')), QChar(QLatin1Char(';')), kQmTrenn8}) {
        int p;
        while ((p = int(rest.indexOf(t))) >= 0) {
            stuecke << qmTrim(rest.left(p));
            rest = qmTrim(rest.mid(p + 1));
        }
    }
    return stuecke;
}

bool qmHatTrenner(const QString& s)
{
    return s.contains(QLatin1Char(',')) || s.contains(QLatin1Char(';')) || s.contains(kQmTrenn8);
}

// Native dates are compared in the form yyyymmdd, the reverse of the typed dd.mm.yyyy. What was
// typed as the beginning is therefore found at the end, and the other way round.
void qmTausche(enumMatchOperator& op)
{
    switch (op) {
    case eMatchBeginntMit: op = eMatchEndetMit; break;
    case eMatchEndetMit: op = eMatchBeginntMit; break;
    case eMatchBeginntNichtMit: op = eMatchEndetNichtMit; break;
    case eMatchEndetNichtMit: op = eMatchBeginntNichtMit; break;
    default: break;
    }
}

// Relies on the order of the enum: every operator up to eMatchKleinerGleich counts as a comparison
// of whole values.
bool qmVergleichOp(enumMatchOperator op)
{
    return op <= eMatchKleinerGleich || op == eMatchInDatei || op == eMatchNichtInDatei;
}

template <typename T>
bool qmOrdnung(enumMatchOperator op, T v, T k, bool& entschieden)
{
    // A false result can mean "does not match" or "not an operator for this function"; entschieden
    // tells the two apart, so callers must look at it first.
    entschieden = true;
    switch (op) {
    case eMatchGleich: case eMatchInDatei: case eMatchLeer: return v == k;
    case eMatchUngleich: case eMatchNichtInDatei: case eMatchNichtLeer: return v != k;
    case eMatchGroesserAls: return v > k;
    case eMatchKleinerAls: return v < k;
    case eMatchGroesserGleich: return v >= k;
    case eMatchKleinerGleich: return v <= k;
    default: entschieden = false; return false;
    }
}

QString qmBandCode(const QString& s)
{
    // A single character that is no digit is taken as a finished band code. "2" or "20m" is a band
    // name and is looked up.
    if (s.size() == 1 && !s[0].isDigit())
        return s.toUpper();
    return oBaender ? QString(oBaender->BandName2Code(s)).toUpper() : s;
}

double qmBandFreq(const QString& code)
{
    // Gives 0 for an empty code or without the band list.
    return (oBaender && !code.isEmpty()) ? oBaender->Code2Freq(code[0].toLower(), QChar()) : 0;
}

// Power: "1,5 KW" → "1500", "100 W" → "100", each cut at its first blank.
QString qmLeistung(QString s)
{
    // Expects capitals, as VergleichEinzel supplies them. "KW" must be handled before "W":
    // otherwise "1 KW" would be cut to "1 K", then to "1", and the factor 1000 would be lost.
    const int kw = int(s.indexOf(QLatin1String("KW")));
    if (kw >= 0) {
        s = qmTrim(s.left(kw));
        const int b = int(s.indexOf(QLatin1Char(' ')));
        if (b >= 0)
            s = s.left(b);
        if (oStrings && oStrings->IstZahl(s, false))
            s = QString::number(std::llround(oStrings->StrToFloat(s) * 1000.0));
    }
    const int w = int(s.indexOf(QLatin1Char('W')));
    if (w >= 0)
        s = qmTrim(s.left(w));
    const int b = int(s.indexOf(QLatin1Char(' ')));
    return b >= 0 ? s.left(b) : s;
}

} // namespace

bool RegistriereUCASE(sqlite3* db)
{
    // The function belongs to one connection, so each connection that runs these fragments needs
    // its own call. Registering can fail, hence the result.
    if (!db)
        return false;
    return sqlite3_create_function_v2(db, "UCASE", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &qmUcase, nullptr,
                                      nullptr, nullptr)
           == SQLITE_OK;
}

// --- Normalising ---------------------------------------------------------------

QString ToMatchQSO::NormBedingungen(const QString& s, int FeldNr)
{
    QString r = s;
    // Marks for field 12 may be typed without separators. "YJj" becomes "Y,J,j", so that each
    // letter is a value of its own.
    if (FeldNr == 12 && r.size() > 2 && !r.contains(QLatin1Char(',')) && r.contains(QLatin1Char('j'))
        && r.contains(QLatin1Char('J')) && r.contains(QLatin1Char('Y'))) {
        QStringList z;
        for (QChar c : r)
            z << QString(c);
        r = z.join(QLatin1Char(','));
    }
    // A Windows line end turns into two commas here, which is why doubled separators are removed
    // only afterwards.
    r.replace(QLatin1Char('\n'), QLatin1Char(','));
    r.replace(QLatin1Char('\r'), QLatin1Char(','));
    // A slashed O counts as the digit zero.
    r.replace(QChar(0x00D8), QLatin1Char('0'));
    const QString doppelt[3] = {QStringLiteral(",,"), QStringLiteral(";;"), QString(2, kQmTrenn8)};
    for (const QString& d : doppelt) {
        int p;
        while ((p = int(r.indexOf(d))) >= 0)
            r.remove(p, 1);
    }
    // One cut is enough for a repeated separator, since runs of it have already shrunk to one:
    // "A,B" with a line end passes through "A,B,," and "A,B," to "A,B".
    if (!r.isEmpty()) {
        const QChar l = r.back();
        if (l == QLatin1Char(',') || l == QLatin1Char(';') || l == kQmTrenn8)
            r.chop(1);
    }
    // In these fields the comma is a decimal sign. It has to become a point before the list is
    // split, or "7,1" would be read as the two values 7 and 1.
    if (FeldNr == 18 || FeldNr == 32 || FeldNr == 41 || FeldNr == 68)
        r.replace(QLatin1Char(','), QLatin1Char('.'));
    return r;
}

QString ToMatchQSO::NormFeldwert(const QString& s, int FeldNr)
{
    if (FeldNr != 18 && FeldNr != 32 && FeldNr != 41 && FeldNr != 68)
        return s;
    QString r = s;
    // Only zeros behind the last decimal sign are blanked: "7,100" becomes "7.1" with two blanks,
    // which VergleichEinzel trims, while "100" stays as it is.
    const int sep = int(std::max(r.lastIndexOf(QLatin1Char('.')), r.lastIndexOf(QLatin1Char(','))));
    if (sep >= 0)
        for (int i = int(r.size()) - 1; i > sep && r[i] == QLatin1Char('0'); --i)
            r[i] = QLatin1Char(' ');
    r.replace(QLatin1Char(','), QLatin1Char('.'));
    return r;
}

// An empty text also counts as zero, as do "0" and "0,00".
bool ToMatchQSO::IstNullWert(const QString& s)
{
    for (QChar c : s)
        if (c != QLatin1Char('0') && c != QLatin1Char(',') && c != QLatin1Char('.'))
            return false;
    return true;
}

QString ToMatchQSO::NormVergleichstext(const QString& s)
{
    static const QChar c142 = cp1252ToChar(142);
    static const QChar c132 = cp1252ToChar(132);
    QString r = s;
    for (QChar& c : r) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
        // Characters below "0" include the blank, the hyphen, the point and the slash, so "dl-1x"
        // ends up as "DL 1X". Each character is replaced by exactly one, and the length stays the
        // same.
        if (c < QLatin1Char('0') || QStringLiteral(":;<=>[]").contains(c))
            c = QLatin1Char(' ');
        else if (c == c142)
            c = c132;
        else if (c == QChar(0xC4))
            c = QChar(0xE4);
        else if (c == QChar(0xD6))
            c = QChar(0xF6);
        else if (c == QChar(0xDC))
            c = QChar(0xFC);
    }
    return r;
}

int ToMatchQSO::NGrammTreffer(const QString& H, const QString& S, int L, int n, int& weight)
{
    int hits = 0;
    weight = 0;
    // With L = 5 and n = 3, p takes the values 1 and 2, and weight becomes 6. If H contains both
    // groups, the result is 6 as well. A text of n characters or fewer has no group and weight 0.
    for (int p = 1; p < L - n + 1; ++p) {
        const QString G = S.mid(p - 1, n);
        // Skips groups in which a word ends just before the last character. For n = 5 and "ABC D",
        // p grows by 2 and the loop adds 1, so the next group starts at the blank. Skipped groups
        // do not count in weight. For n = 2 the two tests exclude each other.
        if (G.size() >= n - 1 && n >= 2 && G[n - 2] == QLatin1Char(' ') && G[0] != QLatin1Char(' ')) {
            p += n - 3;
            continue;
        }
        weight += n;
        if (H.contains(G))
            ++hits;
    }
    return hits * n;
}

bool ToMatchQSO::Aehnlichkeit(const QString& A, const QString& B, std::uint8_t& score, QString& scoreText)
{
    score = 0;
    scoreText.clear();
    const QString a = NormVergleichstext(A);
    const int L = int(a.size());
    // Longer texts are also compared in groups of five, short ones in pairs, next to the groups of
    // three used for both.
    const int N = L >= 7 ? 5 : 2;
    const QString nb = NormVergleichstext(B);
    if (nb.size() + 1 >= 253)
        return false;
    // The leading blank lets a group that starts with a blank match the first word of B too.
    const QString b = QLatin1Char(' ') + nb;
    int U = 0, W = 0;
    const int P = NGrammTreffer(b, a, L, 3, U);
    const int Q = NGrammTreffer(b, a, L, N, W);
    // For "MUELLER" against itself there are four groups of three and two groups of five, so 12 +
    // 10 of 22 points give 100. The groups come from A only, so swapping A and B can change the
    // score. With no groups at all the score is 0 and the texts do not count as similar.
    const double s = (U + W) > 0 ? double(P + Q) * 100.0 / double(U + W) : 0.0;
    if (s < 14.0)
        return false;
    score = std::uint8_t(s > 255 ? 255 : int(s));
    scoreText = oStrings ? oStrings->Str(std::int32_t(score), 3) : QString::number(score).rightJustified(3);
    return true;
}

bool ToMatchQSO::IstAehnlich(const QString& A, const QString& B)
{
    std::uint8_t s = 0;
    QString t;
    return Aehnlichkeit(A, B, s, t);
}

// --- Conditions -------------------------------------------------------------------

TSqlBedingung ToMatchQSO::ErstelleSQL(int FeldNr, enumMatchOperator Op, const QString& Bedingungen,
                                      TdbProject* dbProjectFest, bool querytable, enumStrTest test) const
{
    (void)test;
    // With a project, the column name comes from its field catalogue by field number.
    return ErstelleSQLPrim(FeldNr, QString(), dbProjectFest, Op, Bedingungen, querytable);
}

TSqlBedingung ToMatchQSO::ErstelleSQL(int FeldNr, const QString& Feldname, enumMatchOperator Op,
                                      const QString& Bedingungen, bool querytable, enumStrTest test) const
{
    (void)test;
    // Without a project, the given name is used and the list is split as typed, without
    // NormBedingungen.
    return ErstelleSQLPrim(FeldNr, Feldname, nullptr, Op, Bedingungen, querytable);
}

TSqlBedingung ToMatchQSO::ErstelleSQLPrim(int FeldNr, const QString& Feldname, TdbProject* p, enumMatchOperator Op,
                                          const QString& Bedingungen, bool querytable) const
{
    // The result stays empty if there is no usable column or no value yields a condition, so the
    // caller must check sql before putting it into a statement.
    TSqlBedingung r;
    // ExecuteVergleich makes the same replacement; both must stay alike for the SQL and the
    // in-memory test to agree.
    if (FeldNr == 20)
        FeldNr = 47;
    bool nativ = false;
    QString C;
    QString liste = Bedingungen;
    if (p) {
        const TLLogbuch* l = p->getLLP();
        nativ = l && l->DateiTyp == 9;
        C = p->SQLSpalte(FeldNr, true, true);
        liste = NormBedingungen(liste, FeldNr);
        // In layout 9 a search on field 17 runs on column 15, so number and column name change
        // together.
        if (FeldNr == 17 && nativ) {
            FeldNr = 15;
            C = p->SQLSpalte(FeldNr, true, true);
        }
    } else {
        // A column name cannot be bound as a value and goes straight into the SQL text. Only a
        // valid plain name is let through.
        C = sqlNameGueltig(Feldname) ? Feldname : QString();
    }
    if (FeldNr == 59)
        C = QStringLiteral("hrowID");
    if (C.isEmpty())
        return r;
    const QString verbinder = qmUndVerknuepft(Op) ? QStringLiteral(" AND ") : QStringLiteral(" OR  ");
    // An empty fragment is dropped before a connector is written, so none is left dangling. Values
    // are added along with their text, which keeps them in the order of the "?" marks.
    auto dazu = [&](const QString& x) {
        const TSqlBedingung f = ErstelleSQLEinzel(FeldNr, C, x, Op, nativ, querytable);
        if (f.sql.isEmpty())
            return;
        if (!r.sql.isEmpty())
            r.sql += verbinder;
        r.append(f);
    };
    if (qmHatTrenner(liste)) {
        QString rest;
        for (const QString& s : qmZerlege(liste, rest))
            dazu(s);
        // An empty last value is no condition of its own, except in the tests for empty, which
        // need no value.
        if (!rest.isEmpty() || Op == eMatchLeer || Op == eMatchNichtLeer)
            dazu(rest);
    } else {
        dazu(qmTrim(liste));
    }
    if (r.sql.isEmpty())
        return r;
    // The outer brackets let the fragment stand beside other conditions. For "A,B" and
    // eMatchGleich the result is "((UCASE(x) = ?) OR  (UCASE(x) = ?))", with x for the column.
    r.sql = QLatin1Char('(') + r.sql + QLatin1Char(')');
    // An empty column contains none of the texts and is accepted explicitly. Its value is added
    // last because its "?" comes last.
    if (Op == eMatchEnthaeltNicht) {
        r.sql = QLatin1Char('(') + r.sql + QStringLiteral(" OR (") + C + QStringLiteral(" = ?))");
        r.werte << QString(QLatin1String(""));
    }
    return r;
}

TSqlBedingung ToMatchQSO::ErstelleSQLEinzel(int FeldNr, const QString& C, QString X, enumMatchOperator Op, bool nativ,
                                            bool querytable) const
{
    TSqlBedingung f;
    // Empty but not null: a null QString can be bound as SQL NULL, and nothing equals NULL.
    const QString leer = QString(QLatin1String(""));
    auto set = [&](const QString& text, const QVariantList& werte) { f = TSqlBedingung(text, werte); };

    // "20" is completed to "20m" so that it can be found as a band name. "70cm" already has its
    // "m", and a single letter is a band code.
    if ((FeldNr == 15 || FeldNr == 17 || FeldNr == 40) && nativ && !X.isEmpty()) {
        const bool code = X.size() == 1 && !X[0].isDigit();
        if (!X.toUpper().contains(QLatin1Char('M')) && !code)
            X += QLatin1Char('m');
    }
    // From here on field 15 works with the band code instead of the name.
    if (FeldNr == 15 && (X.size() > 1 || (oStrings && oStrings->IstZahl(X, true)))) {
        if (oBaender)
            X = QString(oBaender->BandName2Code(X));
    }

    if (qmIstZahlSpalte(FeldNr)) {
        switch (Op) {
        case eMatchGleich: {
            const double x = oStrings ? oStrings->StrToFloat(X) : X.toDouble();
            auto form = [](double v) {
                return oStrings ? qmTrim(oStrings->Str(v, 10, 10, QLatin1Char(',')))
                                : QString::number(v, 'f', 10).replace(QLatin1Char('.'), QLatin1Char(','));
            };
            // Equality allows one millionth either way: 7.1 is searched between 7.099999 and
            // 7.100001. The upper bound is bound first, matching the order of the "?" marks.
            const double hi = (x * 1000000.0 + 1.0) / 1000000.0;
            const double lo = (x * 1000000.0 - 1.0) / 1000000.0;
            set(C + QStringLiteral(" <= ? AND ") + C + QStringLiteral(" >= ?"), {form(hi), form(lo)});
            break;
        }
        case eMatchUngleich: set(C + QStringLiteral(" <> ?"), {X}); break;
        case eMatchGroesserAls: set(C + QStringLiteral(" > ?"), {X}); break;
        case eMatchKleinerAls: set(C + QStringLiteral(" < ?"), {X}); break;
        case eMatchGroesserGleich: set(C + QStringLiteral(" >= ?"), {X}); break;
        case eMatchKleinerGleich: set(C + QStringLiteral(" <= ?"), {X}); break;
        // In number columns "empty" means the value 0.
        case eMatchLeer: set(C + QStringLiteral(" = ?"), {QStringLiteral("0")}); break;
        case eMatchNichtLeer: set(C + QStringLiteral(" <> ?"), {QStringLiteral("0")}); break;
        case eMatchBeginntMit: set(C + kQmLike, {qmLikeText(X) + QLatin1Char('%')}); break;
        case eMatchEndetMit: set(C + kQmLike, {QLatin1Char('%') + qmLikeText(X)}); break;
        case eMatchBeginntNichtMit: set(C + kQmNotLike, {qmLikeText(X) + QLatin1Char('%')}); break;
        case eMatchEndetNichtMit: set(C + kQmNotLike, {QLatin1Char('%') + qmLikeText(X)}); break;
        case eMatchEnthaelt: set(QStringLiteral("instr(") + C + QStringLiteral(",?)<>0"), {X}); break;
        case eMatchEnthaeltNicht: set(QStringLiteral("instr(") + C + QStringLiteral(",?)=0"), {X}); break;
        default: break;
        }
        if (!f.sql.isEmpty())
            f.sql = QLatin1Char('(') + f.sql + QLatin1Char(')');
        return f;
    }

    if (qmIstDatum(FeldNr) && nativ) {
        // "15.03.2024" becomes "20240315", a form whose text order is also the date order.
        auto ymd = [](const QString& s) {
            return ToDates::DateToDateString(ToDates::DateStringToDate(s, QStringLiteral("dd.mm.yyyy")),
                                             QStringLiteral("yyyymmdd"));
        };
        // Whole values are converted only if they contain a point or hyphen. For the other
        // operators the length tells which part of a date was typed.
        if (qmVergleichOp(Op)) {
            if (X.contains(QLatin1Char('.')) || X.contains(QLatin1Char('-')))
                X = ymd(X);
        } else if (X.size() == 10) {
            X = ymd(X);
        } else if (X.size() == 6) {
            X = X.mid(3, 2) + X.left(2); // "dd.mm." is stored ending in "mmdd"
        } else if (X.size() == 3) {
            // "15." is a day alone. Without its point it can match the last two digits of the
            // stored date.
            X = X.left(2);
        }
        // "Begins with 15." now searches for dates ending in "15", and "ends with 2024" for dates
        // beginning with "2024".
        qmTausche(Op);
    } else if (qmIstZeit(FeldNr) && nativ) {
        // "14:30" becomes "1430".
        auto hhmm = [](const QString& s) {
            return ToDates::TimeToTimeString(ToDates::TimeStringToTime(s, QStringLiteral("hh:mm")),
                                             QStringLiteral("hhmm"));
        };
        if (qmVergleichOp(Op)) {
            if (X.contains(QLatin1Char(':')))
                X = hhmm(X);
        } else if (X.size() == 5) {
            X = hhmm(X);
        }
        qmTausche(Op);
    } else if (FeldNr == 15 && nativ) {
        // Band codes have no useful order of their own, so the bands that qualify are collected
        // into a list and the column is looked up in it. The comparison follows the wavelength:
        // "greater than 40m" takes the bands with a lower frequency, such as 80m.
        if (Op >= eMatchGroesserAls && Op <= eMatchKleinerGleich && !X.isEmpty()) {
            const double ref = qmBandFreq(X.left(1));
            QString L;
            for (int i = oBaender ? oBaender->MinIndex() : 0; oBaender && i <= oBaender->MaxIndex(); ++i) {
                const QChar code = oBaender->Index2BandCode(i);
                const double fq = oBaender->Code2Freq(code, QChar());
                const bool rein = (Op == eMatchGroesserAls && fq < ref) || (Op == eMatchKleinerAls && fq > ref)
                                  || (Op == eMatchGroesserGleich && fq <= ref) || (Op == eMatchKleinerGleich && fq >= ref);
                if (rein && code != QLatin1Char(' ') && !code.isNull())
                    L += code;
            }
            if (!L.isEmpty())
                f = TSqlBedingung(QStringLiteral("(instr(?,") + C + QStringLiteral(")>0)"), {L});
            return f;
        }
        // A single blank counts as no band, just like an empty text. This pair has no outer
        // brackets; that works because ErstelleSQLPrim joins several eMatchLeer conditions with OR
        // as well.
        if (Op == eMatchLeer)
            return TSqlBedingung(QLatin1Char('(') + C + QStringLiteral("=?) OR (") + C + QStringLiteral("=?)"),
                                 {leer, QStringLiteral(" ")});
        if (Op == eMatchNichtLeer)
            return TSqlBedingung(QLatin1Char('(') + C + QStringLiteral("<>?) AND (") + C + QStringLiteral("<>?)"),
                                 {leer, QStringLiteral(" ")});
    }

    // Column and value are put in capitals by the same ASCII rule, which makes the search ignore
    // the case of plain letters.
    const QString E = QStringLiteral("UCASE(") + C + QLatin1Char(')');
    X = qmAsciiUpper(X);
    switch (Op) {
    case eMatchGleich: case eMatchInDatei: set(E + QStringLiteral(" = ?"), {X}); break;
    case eMatchUngleich: case eMatchNichtInDatei: set(E + QStringLiteral(" <> ?"), {X}); break;
    case eMatchGroesserAls: set(E + QStringLiteral(" > ?"), {X}); break;
    case eMatchKleinerAls: set(E + QStringLiteral(" < ?"), {X}); break;
    case eMatchGroesserGleich: set(E + QStringLiteral(" >= ?"), {X}); break;
    case eMatchKleinerGleich: set(E + QStringLiteral(" <= ?"), {X}); break;
    // UCASE returns NULL for NULL, so ifnull is needed to count such rows as empty. The opposite
    // test needs no such step: NULL <> '' is not true, and the row drops out.
    case eMatchLeer: set(QStringLiteral("ifnull (") + E + QStringLiteral(",?) = ?"), {leer, leer}); break;
    case eMatchNichtLeer: set(E + QStringLiteral(" <> ?"), {leer}); break;
    case eMatchBeginntMit:
        // The range for "DL1" runs from "DL1" to "DL1zzzz". The column is in capitals, so "DL1ABC"
        // lies inside. Numbers, texts with "%" and calls with querytable set use LIKE instead.
        if (!querytable && !(oStrings && oStrings->IstZahl(X, true)) && !X.contains(QLatin1Char('%')))
            set(QStringLiteral("(") + E + QStringLiteral(" >= ?) and (") + E + QStringLiteral(" <= ?)"),
                {X, X + QStringLiteral("zzzz")});
        else
            set(E + kQmLike, {qmLikeText(X) + QLatin1Char('%')});
        break;
    case eMatchEndetMit: set(E + kQmLike, {QLatin1Char('%') + qmLikeText(X)}); break;
    case eMatchBeginntNichtMit: set(E + kQmNotLike, {qmLikeText(X) + QLatin1Char('%')}); break;
    case eMatchEndetNichtMit: set(E + kQmNotLike, {QLatin1Char('%') + qmLikeText(X)}); break;
    case eMatchEnthaelt: set(QStringLiteral("instr(") + E + QStringLiteral(",?)>0"), {X}); break;
    case eMatchEnthaeltNicht:
        // A typed "%" is a character like any other: the text is not in it.
        set(QStringLiteral("instr(") + E + QStringLiteral(",?)=0"), {X});
        break;
    default: break;
    }
    if (!f.sql.isEmpty())
        f.sql = QLatin1Char('(') + f.sql + QLatin1Char(')');
    return f;
}

// --- In memory ----------------------------------------------------------------------

bool ToMatchQSO::ExecuteVergleich(const QString& Feldwert, const QString& Bedingungen, int FeldNr,
                                  enumMatchOperator Op, TdbProjectBase* dbProjectFest) const
{
    // The list is normalised before it is split, because a decimal comma would otherwise separate
    // values.
    const QString liste = NormBedingungen(Bedingungen, FeldNr);
    const QString V = NormFeldwert(Feldwert, FeldNr);
    if (FeldNr == 20)
        FeldNr = 47;
    const TLLogbuch* l = dbProjectFest ? dbProjectFest->getLLP() : nullptr;
    const bool nativ = l && l->DateiTyp == 9;
    // These operators hold only if every listed value passes. "Not equal A,B" with the field "B"
    // passes A, goes on and fails at B; "equal A,B" would fail at A and succeed at B.
    const bool alleMuessen = Op == eMatchUngleich || Op == eMatchBeginntNichtMit || Op == eMatchEndetNichtMit
                             || Op == eMatchEnthaeltNicht || Op == eMatchNichtInDatei;
    const bool fehlerEndet = alleMuessen || Op == eMatchGroesserAls || Op == eMatchKleinerAls;
    QString rest;
    for (const QString& k : qmZerlege(liste, rest)) {
        const bool ok = VergleichEinzel(V, k, FeldNr, Op, nativ);
        if (!ok && fehlerEndet)
            return false;
        if (ok && !alleMuessen)
            return true;
    }
    // An empty condition asks for nothing and therefore matches, except in the tests for empty,
    // which still have to look at the field.
    if (!rest.isEmpty() || Op == eMatchLeer || Op == eMatchNichtLeer)
        return VergleichEinzel(V, rest, FeldNr, Op, nativ);
    return true;
}

bool ToMatchQSO::VergleichEinzel(QString V, QString K, int FeldNr, enumMatchOperator Op, bool nativ) const
{
    (void)nativ;
    // Without an operator nothing is filtered out.
    if (Op == eMatchUndef)
        return true;
    auto gross = [](const QString& s) { return oStrings ? oStrings->AnsiUpperCase(qmTrim(s)) : s.trimmed().toUpper(); };
    V = gross(V);
    K = gross(K);
    // In field 59 a zero means "no entry", so it is emptied for these two tests only.
    if (FeldNr == 59 && (Op == eMatchLeer || Op == eMatchNichtLeer) && IstNullWert(V))
        V.clear();
    // Must follow the change to capitals, since qmLeistung searches for "KW" and "W".
    if (FeldNr == 32) {
        V = qmLeistung(V);
        K = qmLeistung(K);
    }
    // These three fields all hold bands and share the rules for field 15.
    if (FeldNr == 17 || FeldNr == 40)
        FeldNr = 15;
    if (FeldNr == 15) {
        V = V == QLatin1String(" ") || V.isEmpty() ? QString() : qmBandCode(V);
        K = K.isEmpty() ? QString() : qmBandCode(K);
    }
    bool entschieden = false;
    // Relies on the enum order again: the operators before eMatchBeginntMit compare values. The
    // remaining ones work on the text and skip the conversions.
    if (Op < eMatchBeginntMit || Op == eMatchInDatei || Op == eMatchNichtInDatei) {
        if (FeldNr == 1) {
            // Compared as day numbers, 02.10.2024 is later than 15.03.2024; as text it would come
            // first.
            const std::int32_t v = ToDates::DateStringToDate(V, QStringLiteral("dd.mm.yyyy"));
            const std::int32_t k = ToDates::DateStringToDate(K, QStringLiteral("dd.mm.yyyy"));
            const bool r = qmOrdnung(Op, v, k, entschieden);
            if (entschieden)
                return r;
        } else if (qmIstZahlSpalte(FeldNr)) {
            long double v = 0, k = 0;
            // A text that cannot be read as a number counts as 0, so an empty field passes the
            // test for empty below.
            if (!oStrings || !oStrings->vals1000000e(V, v))
                v = 0;
            if (!oStrings || !oStrings->vals1000000e(K, k))
                k = 0;
            // Tested on v alone, so that a typed value has no influence on the result.
            if (Op == eMatchLeer)
                return v == 0;
            if (Op == eMatchNichtLeer)
                return v != 0;
            const bool r = qmOrdnung(Op, v, k, entschieden);
            if (entschieden)
                return r;
        } else if (qmIstZeit(FeldNr)) {
            // The format has no seconds, so times are compared as hours and minutes.
            const std::int32_t v = ToDates::TimeStringToTime(V, QStringLiteral("hh:mm"));
            const std::int32_t k = ToDates::TimeStringToTime(K, QStringLiteral("hh:mm"));
            const bool r = qmOrdnung(Op, v, k, entschieden);
            if (entschieden)
                return r;
        } else if (FeldNr == 32 && Op <= eMatchKleinerGleich && oStrings && oStrings->IstZahl(V, false)
                   && oStrings->IstZahl(K, false)) {
            // Reached only if both sides are numbers: 100 is then greater than 90, while as text
            // "100" would sort before "90". Anything else falls through to the text comparison.
            const bool r = qmOrdnung(Op, oStrings->StrToFloat(V), oStrings->StrToFloat(K), entschieden);
            if (entschieden)
                return r;
        }
    }
    switch (Op) {
    case eMatchGleich: case eMatchInDatei: return V == K;
    case eMatchUngleich: case eMatchNichtInDatei: return V != K;
    case eMatchGroesserAls: case eMatchKleinerAls: case eMatchGroesserGleich: case eMatchKleinerGleich:
        // Bands are ordered by wavelength, as in ErstelleSQLEinzel, which turns the frequencies
        // round: 80m is greater than 40m because the frequency of 40m is the higher one.
        if (FeldNr == 15) {
            const double fv = qmBandFreq(V), fk = qmBandFreq(K);
            return Op == eMatchGroesserAls ? fk > fv : Op == eMatchKleinerAls ? fk < fv
                   : Op == eMatchGroesserGleich ? fk >= fv : fk <= fv;
        }
        return Op == eMatchGroesserAls ? V > K : Op == eMatchKleinerAls ? V < K
               : Op == eMatchGroesserGleich ? V >= K : V <= K;
    case eMatchLeer: return V.isEmpty();
    case eMatchNichtLeer: return !V.isEmpty();
    case eMatchBeginntMit: return V.startsWith(K);
    case eMatchEndetMit: return V.endsWith(K);
    case eMatchBeginntNichtMit: return !V.startsWith(K);
    case eMatchEndetNichtMit: return !V.endsWith(K);
    case eMatchEnthaelt: return V.contains(K);
    case eMatchEnthaeltNicht: return !V.contains(K);
    // The condition comes first, so its groups are searched in the field. A short condition can
    // thus match a long field text.
    case eMatchAehnlich: return IstAehnlich(K, V.toUpper());
    // An operator not listed here accepts the value, as eMatchUndef does.
    default: return true;
    }
}

} // namespace melvok
