#pragma once
// The SQL of the record browser's grid back end, as pure functions: the
// SELECT over the browser's table from its order, key range, filter,
// group-by and row limit; the column binding of a header list; the header
// of the short view. Every value reaches SQLite bound; only the program's
// own table and column names (checked) enter the statement text.

#include "storage/sqlite/sqlitedb.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace melvok {

// The inputs of one SELECT of the grid back end.
struct TBrowAbfrage {
    QString tabelle;      // SQL name of the browser's table
    QString order;        // ORDER BY columns, "," separated, each optionally " DESC"
    TSqlBedingung where;  // key range and filter, already joined (browWhereBauen)
    QString groupBy;      // GROUP BY columns, "," separated; "" for none
    int limit = 0;        // 0: all rows; n > 0: the first n; n < 0: the last -n, newest first
    bool orderStandard = true; // the order is the key's own (the logbook tie rule applies)

    bool operator==(const TBrowAbfrage& o) const
    {
        return tabelle == o.tabelle && order == o.order && where == o.where && groupBy == o.groupBy
               && limit == o.limit && orderStandard == o.orderStandard;
    }
    bool operator!=(const TBrowAbfrage& o) const { return !(*this == o); }
};

// The WHERE condition from the key range of the current key and the
// browser's filter. A range over the call column also finds the rows whose
// worked call lies in the same range: bereichWkd, the same range built on
// WKD (empty when the range does not bound the call on both sides), is
// OR-ed with it. A filter is joined as "(range) and (filter)".
TSqlBedingung browWhereBauen(const TSqlBedingung& bereich, const TSqlBedingung& bereichWkd,
                             const TSqlBedingung& filter);
// A range without a worked-call half.
inline TSqlBedingung browWhereBauen(const TSqlBedingung& bereich, const TSqlBedingung& filter)
{
    return browWhereBauen(bereich, TSqlBedingung(), filter);
}

// The ORDER BY columns after the row limit and the logbook tie rule:
// a negative limit turns every column round (the last rows of the order,
// newest first); a positive one makes every column ascending. The logbook
// tables' date/time order gets "hrowID DESC" for ties.
QString browOrderMitLimit(const QString& tabelle, const QString& order, int limit, bool orderStandard);

// The whole statement: "select * from " table [" WHERE " where]
// [" GROUP BY " group-by] [" ORDER BY " order] [" Limit " n]. False (and a
// message in fehler) when the table, a group-by or an order column is not
// a plain SQL name; nothing is built then.
bool browSelectBauen(const TBrowAbfrage& a, TSqlBedingung& sql, QString* fehler = nullptr);

// The short view's header: every bracketed part ("[" to the next "]") is
// removed, "Call[x]Name[y]" gives "CallName". A "[" without a closing "]"
// cuts the rest of the header off.
QString browKurzHeader(const QString& header);

// One grid column of a header list, bound to a table column or to a
// calculated (owner-filled) text column.
struct TBrowSpalte {
    QString titel;       // the trimmed header item
    QString feldname;    // the column it shows
    bool berechnet = false; // no table column of that name: the owner fills it
};

// The name of the invisible calculated field every grid data set carries.
inline const QString kBrowCalcFeldUnsichtbar = QStringLiteral("calcfieldunsichtbar");

// The columns of a ";"-separated header list. felder maps header items to
// field names ("Call:CALL;Name:NAME", blanks ignored); an item without a
// mapping names its field itself. tabellenSpalten are the query's columns
// (case ignored). An item that names no column becomes a calculated field;
// an empty one is named "_", then "__", ... (the first name still free).
// calcFelder gets the calculated fields' names in order, ending with
// kBrowCalcFeldUnsichtbar.
QVector<TBrowSpalte> browSpaltenAusHeader(const QString& header, const QString& felder,
                                          const QStringList& tabellenSpalten, QStringList* calcFelder = nullptr);

// A field's object name: every character other than 0-9, A-Z, a-z becomes
// "_" (the at sign "a"); "_" in front when it starts with a digit.
QString browKomponentenName(const QString& feldname);

} // namespace melvok
