#pragma once
// ToMatchQSO: one criterion on one logbook field (global column, match
// operator, list of values) as a condition for the WHERE clause of a query
// over a logbook table, and the same test in memory.
//
// The condition is SQL text with "?" in place of every value plus the
// values to bind: no typed value ever becomes SQL text. Column names come
// only from the project's checked catalogue (or, without a project, a
// caller's name that passes as a plain SQL name). Text columns compare
// through UCASE, a function registered on every logbook connection that
// folds the ASCII letters, as the values are folded.

#include "core/text/strtestkind.h"
#include "storage/sqlite/sqlitedb.h"

#include <QString>

struct sqlite3;

namespace melvok {

class TdbProject;
class TdbProjectBase;

enum enumMatchOperator : std::uint8_t {
    eMatchGleich, eMatchUngleich, eMatchGroesserAls, eMatchKleinerAls, eMatchGroesserGleich,
    eMatchKleinerGleich, eMatchLeer, eMatchNichtLeer, eMatchBeginntMit, eMatchEndetMit, eMatchBeginntNichtMit,
    eMatchEndetNichtMit, eMatchEnthaelt, eMatchEnthaeltNicht, eMatchAehnlich, eMatchInDatei,
    eMatchNichtInDatei, eMatchUndef
};

// Registers UCASE (deterministic, ASCII letters upper-cased, NULL stays
// NULL) on a connection; false when SQLite refused.
bool RegistriereUCASE(sqlite3* db);

class ToMatchQSO {
public:
    // The condition on the column's SQL column in the project's table; an
    // empty condition when the column has no name or no value gives one.
    TSqlBedingung ErstelleSQL(int FeldNr, enumMatchOperator Op, const QString& Bedingungen, TdbProject* dbProjectFest,
                              bool querytable, enumStrTest test = eStrNoTest) const;
    // The same on a column given by name, without project: the logbook
    // counts as not native and the list is taken as it stands.
    TSqlBedingung ErstelleSQL(int FeldNr, const QString& Feldname, enumMatchOperator Op, const QString& Bedingungen,
                              bool querytable, enumStrTest test = eStrNoTest) const;
    // Whether a field value meets the criterion.
    bool ExecuteVergleich(const QString& Feldwert, const QString& Bedingungen, int FeldNr, enumMatchOperator Op,
                          TdbProjectBase* dbProjectFest) const;

    // The steps on their own, for tests and other callers.
    static QString NormBedingungen(const QString& s, int FeldNr);
    static QString NormFeldwert(const QString& s, int FeldNr);
    static bool IstNullWert(const QString& s);
    static QString NormVergleichstext(const QString& s);
    // Weighted hits of the n-grams of S (first L characters) in H; weight
    // receives the weight tried.
    static int NGrammTreffer(const QString& H, const QString& S, int L, int n, int& weight);
    // Whether B is similar to the criterion A; the score as byte and text.
    static bool Aehnlichkeit(const QString& A, const QString& B, std::uint8_t& score, QString& scoreText);
    static bool IstAehnlich(const QString& A, const QString& B);

private:
    TSqlBedingung ErstelleSQLPrim(int FeldNr, const QString& Feldname, TdbProject* p, enumMatchOperator Op,
                                  const QString& Bedingungen, bool querytable) const;
    TSqlBedingung ErstelleSQLEinzel(int FeldNr, const QString& C, QString X, enumMatchOperator Op, bool nativ,
                                    bool querytable) const;
    bool VergleichEinzel(QString V, QString K, int FeldNr, enumMatchOperator Op, bool nativ) const;
};

extern ToMatchQSO* oMatchQSO;

} // namespace melvok
