#pragma once
// TBrowDBDaten: the rows the data grid of a record browser shows, read
// page by page along the sort key's index. It never reads a whole result:
// it holds a window of a screen plus a margin around the current row and
// fetches the next window from the key values of its first or last row
// (the row id ends every order, so each row has one place). How many rows
// the result has and where the current one stands (the proportional bar)
// are asked separately and only when needed, never on the paging path.
// Positions come from the paging (known after a jump to a place or to
// either end and kept through page moves); where a key jump left the row
// number unknown, kept rows along the key's index (every kStuetzAbstand-th
// row, walked from the nearer end of the result and kept until the result
// changes) give it, so neither a row's number nor a jump to a place of the
// bar walks more than one step of the index past what is kept.
//
// A result with a row limit or a grouping is bounded or not pageable by
// key; it is read whole.

#include "storage/sqlite/sqlitedb.h"

#include <QStringList>
#include <QVector>

#include <functional>
#include <set>
#include <vector>

namespace melvok {

class TBrowDBDaten {
public:
    struct OrderSpalte {
        QString name;
        bool desc = false;
    };

    TBrowDBDaten() = default;
    TBrowDBDaten(const TBrowDBDaten&) = delete;
    TBrowDBDaten& operator=(const TBrowDBDaten&) = delete;

    // The statement: table, order (the row id is added as its last column
    // when missing), condition, group-by and row limit (0 none, n the first
    // n rows, -n the last n, newest first). Closes the data set.
    void setQuelle(SqlDb* db, const QString& tabelle, const QVector<OrderSpalte>& order, const TSqlBedingung& where,
                   const QString& groupBy, int limit);
    SqlDb* connection() const { return m_db; }
    const QString& tabelle() const { return m_tabelle; }
    // The order columns as the statement runs them.
    const QVector<OrderSpalte>& order() const { return m_order; }

    // Reads the result's columns and, with ersteSeite, stands on the first
    // row. False (and lastError) when a name is not a plain SQL name or the
    // statement fails.
    bool open(bool ersteSeite = true);
    void close();
    bool isOpen() const { return m_open; }
    const QString& lastError() const { return m_fehler; }

    // Rows fetched at a time: the grid's screen plus its margin.
    void setFensterGroesse(int n);
    int fensterGroesse() const { return m_fenster; }
    // Rows of the screen; the top screen row follows the current one.
    void setSichtbar(int n);
    int sichtbar() const { return m_sichtbar; }
    // The screen has n rows now: when it grew, reads the rows after the
    // window's last row, so the screen is full from its top row down; at
    // the result's end the last row stays at the bottom and rows above come
    // on. Reads a window's size at a time and never the whole result; the
    // current row stays (on the screen when it shrank). True when the
    // window's rows changed.
    bool fuelleSichtbar(int n);

    // --- Moving -------------------------------------------------------------------
    bool isEmpty() const { return m_rows.isEmpty(); }
    void first();
    void last();
    // Moves by n rows; answers the rows actually moved.
    int moveBy(int n);
    bool next() { return moveBy(1) == 1; }
    bool prior() { return moveBy(-1) == -1; }
    bool bof() const { return m_rows.isEmpty() || (m_pos == 0 && m_anfang); }
    bool eof() const { return m_rows.isEmpty() || (m_pos == m_rows.size() - 1 && m_ende); }
    // Stands on the row of that row id, with screenRow rows above it on the
    // screen when the result has them; false (and no move) when the result
    // has no such row.
    bool locate(qint64 hrowID, int screenRow = -1);
    // Stands on the first row whose leading order columns are at or after
    // the values (as many values as columns given); the last row when none.
    bool findNearest(const QVariantList& werte);
    // Stands on row pos (0-based) of the result (the bar's jumps).
    void gotoPosition(qint64 pos);
    // Reads the window again, standing on the same row id when the result
    // still has it (on the same screen row), else on the nearest row by key.
    // False when the statement failed.
    bool refresh();

    // The row ids from one record to another in the result's order, both
    // included, walking down or up as they lie; empty when either is not
    // in the result.
    std::vector<int> refsVonBis(qint64 von, qint64 bis);
    // The given row ids in the result's order (those the result has).
    std::vector<int> inOrdnung(const std::set<int>& refs);

    // --- Where it stands (counted only when asked) ---------------------------------------
    // Rows of the result.
    qint64 recordCount();
    // 1-based number of the current row in the result; 0 for none.
    qint64 recNo();
    // Whether recNo() needs no counting now.
    bool recNoBekannt() const { return m_rows.isEmpty() || m_start >= 0; }
    // Rows between two kept rows along the key (the walk's step); set
    // before the data set opens.
    static constexpr int kStuetzAbstand = 4096;
    void setStuetzAbstand(int n) { m_stuetzAbstand = qMax(2, n); }

    // --- The window -----------------------------------------------------------------
    const QVector<SqlZeile>& zeilen() const { return m_rows; }
    // The rows kept may be stale (the result changed): the next move to the
    // first or the last row reads them afresh instead of using the window,
    // and reads one screen of rows (the rest follows when the operator
    // scrolls). False for a result read whole (no paging): that one is read
    // again by refresh().
    bool fensterVeraltet();
    // Moves on whenever the window's rows change (not when only the
    // current row moves within it).
    quint64 fensterStand() const { return m_stand; }
    int aktIndex() const { return m_pos; }
    int obenIndex() const { return m_oben; }
    // Moves the current row within the window (a click on a grid row).
    void setAktIndex(int i);

    // --- Fields -----------------------------------------------------------------------
    QStringList fieldNames() const { return m_namen + m_calcNamen; }
    int storedFieldCount() const { return int(m_namen.size()); }
    int findField(const QString& name) const;
    bool hasField(const QString& name) const { return findField(name) >= 0; }
    bool isCalcField(const QString& name) const;
    bool addCalcField(const QString& name);
    void clearCalcFields();
    QVariant fieldValue(const QString& name) const;
    // Row i of the window, field f (stored columns, then calculated ones).
    QVariant wert(int zeile, int feld) const;
    bool setCalcValue(const QString& name, const QVariant& value);
    // The calculated fields alone, and one of them set by its place among
    // them (no look-up by name for every cell of a row).
    const QStringList& calcFieldNames() const { return m_calcNamen; }
    // The result's stored columns, and the row whose fields are read now
    // (the one the calculated fields are filled for, else the current
    // one) as the statement read it: each row a whole row of the table.
    // nullptr for none, or for grouped rows, which stand for many.
    const QStringList& spaltenNamen() const { return m_namen; }
    const SqlZeile* feldZeile() const;
    bool setCalcValueAt(int calcIndex, const QVariant& value);
    // Fills the calculated fields, standing on each newly fetched row.
    std::function<void(TBrowDBDaten&)> OnCalcFields;
    // Every statement this data set runs, with its values.
    std::function<void(const QString& sql, const QVariantList& werte)> OnSql;
    // Statements run so far.
    quint64 anzahlAbfragen() const { return m_abfragen; }

private:
    bool pageable() const { return m_limit == 0 && m_groupBy.isEmpty(); }
    // Rows after (rueckwaerts: before) the boundary row, at most n, in the
    // direction of the walk. Without a boundary from the start (end).
    bool lade(const SqlZeile* grenze, bool rueckwaerts, bool einschliesslich, int n, QVector<SqlZeile>& out,
              qint64 offset = 0);
    bool ladeGanz();
    // Reads up to n rows after the window's last (before its first) row
    // into the window; the rows read, -1 when the statement failed.
    int anhaengen(int n);
    int voranstellen(int n);
    bool zeileVon(qint64 hrowID, SqlZeile& z);
    // The order values (at their result columns) of the row `ab` rows after
    // the boundary row in the walk's direction (counted from the boundary
    // itself with einschliesslich; from the result's first, rueckwaerts its
    // last, row without one); gefunden false past the end.
    bool schluesselNach(const SqlZeile* grenze, bool rueckwaerts, bool einschliesslich, qint64 ab, SqlZeile& z,
                        bool& gefunden);
    // One walk of the key's index: the positions kept and the row count.
    // One more kept row from the start (rueckwaerts: from the end).
    bool stuetzeAnhaengen(bool rueckwaerts);
    // Whether the row of that row id stands at or after the kept row s in
    // the walk's direction.
    bool abStuetze(const QVariant& id, const SqlZeile& s, bool rueckwaerts, bool& ja);
    void stuetzenVerwerfen();
    // 0-based position of a row of the result; -1 when it fails.
    qint64 positionVon(const SqlZeile& z);
    qint64 zaehle(const TSqlBedingung& g);
    TSqlBedingung mitWhere(const TSqlBedingung& g) const;
    TSqlBedingung nach(const SqlZeile& z, bool rueckwaerts, bool einschliesslich) const;
    bool ausfuehren(const QString& sql, const QVariantList& werte, QVector<SqlZeile>* out, QVariant* skalar);
    void berechne(int von, int bis);
    void setzeFenster(QVector<SqlZeile> rows, int pos, bool anfang, bool ende, qint64 start, int screenRow);
    void obenNachziehen();
    void kuerzen();
    QString selectText() const;

    SqlDb* m_db = nullptr;
    QString m_tabelle;
    QVector<OrderSpalte> m_order;
    TSqlBedingung m_where;
    QString m_groupBy;
    int m_limit = 0;
    bool m_open = false;
    QString m_fehler;
    QStringList m_namen;
    QVector<int> m_orderIdx; // result column of each order column
    QStringList m_calcNamen;
    // Set by fensterVeraltet: the next first() or last() reads one screen.
    bool m_nurSchirm = false;
    QVector<QVector<QVariant>> m_calc;
    int m_calcZeile = -1;

    QVector<SqlZeile> m_rows;
    int m_pos = -1;
    int m_oben = 0;
    bool m_anfang = true; // the window starts at the result's first row
    bool m_ende = true;   // and ends at its last
    qint64 m_start = -1;  // result position of the window's first row; -1 unknown
    qint64 m_anzahl = -1; // rows of the result; -1 not counted
    // The order values of the rows 0, kStuetzAbstand, 2 * kStuetzAbstand, ...
    // counted from the result's start (m_vorne) and from its end (m_hinten);
    // dropped whenever the count is.
    struct TStuetzen {
        QVector<SqlZeile> zeilen;
        bool ganz = false; // the walk reached the other end
    };
    TStuetzen m_vorne, m_hinten;
    int m_stuetzAbstand = kStuetzAbstand;
    int m_fenster = 60;
    int m_sichtbar = 20;
    quint64 m_abfragen = 0;
    quint64 m_stand = 0;
    bool m_geladen = false; // a window was read since the data set opened
};

} // namespace melvok
