#pragma once
// TSqlDataSet: the rows of one read-only SELECT on a connection, with a
// current row, named fields and calculated fields. It is what a data-aware
// list shows; a table object linked to it (TSqLiteDriver::LinkTable) reads
// its record from the data set's current row.
//
// The statement must be read-only; every value is a bound parameter. All
// rows are loaded when the data set opens (lists of this program are read
// whole). Field names compare without regard to case, as SQLite's do.

#include "storage/sqlite/sqlitedb.h"

#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

namespace melvok {

class TSqLiteDriver;

class TSqlDataSet {
public:
    explicit TSqlDataSet(std::shared_ptr<SqlDb> connection = {});
    ~TSqlDataSet();
    TSqlDataSet(const TSqlDataSet&) = delete;
    TSqlDataSet& operator=(const TSqlDataSet&) = delete;

    void setConnection(std::shared_ptr<SqlDb> connection);
    SqlDb* connection() const { return m_db.get(); }
    // Closes the data set when the text changes.
    void setSQL(const TSqlBedingung& sql);
    const TSqlBedingung& sql() const { return m_sql; }

    // Runs the SELECT and stands on the first row. False (closed, lastError
    // set) when there is no connection, the statement does not prepare or
    // is not read-only, or a value does not bind.
    bool open();
    void close();
    // Runs the SELECT again and returns to the row of the same "hrowID"
    // when the result still has it, else to the first row.
    bool refresh();
    bool isOpen() const { return m_open; }
    const QString& lastError() const { return m_lastError; }

    // --- Fields: the result's columns, then the calculated fields ---------
    // A calculated field holds one value per row, set by the caller or by
    // OnCalcFields; empty in every row until set. False when the name is
    // empty or already a field.
    bool addCalcField(const QString& name);
    int fieldCount() const { return int(m_namen.size()); }
    // Columns of the result alone.
    int storedFieldCount() const { return m_gespeichert; }
    QStringList fieldNames() const { return m_namen; }
    // Position (0-based) of the field of that name, -1 when none.
    int findField(const QString& name) const;
    bool hasField(const QString& name) const { return findField(name) >= 0; }
    bool isCalcField(const QString& name) const;
    // The field's value in the current row; an invalid QVariant when there
    // is no such field or no current row. NULL is a null QVariant.
    QVariant fieldValue(const QString& name) const;
    QVariant fieldValue(int pos) const;
    // Sets a calculated field of the current row; false for a stored column
    // (the data set does not write to the table), an unknown name or no row.
    bool setCalcValue(const QString& name, const QVariant& value);
    // Called for every row as the data set opens, standing on that row.
    std::function<void(TSqlDataSet&)> OnCalcFields;

    // --- Rows ------------------------------------------------------------
    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // 1-based number of the current row; 0 when there is none.
    int recNo() const { return m_pos + 1; }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void last();
    // False, setting eof (bof), when already on the last (first) row.
    bool next();
    bool prior();
    // Moves by n rows within the result; the rows actually moved.
    int moveBy(int n);
    // Stands on the first row whose field equals value (compared as text,
    // case kept); false and no move when there is none.
    bool locate(const QString& field, const QVariant& value);

private:
    friend class TSqLiteDriver;
    void standAuf(int pos);
    void linksLoesen();

    std::shared_ptr<SqlDb> m_db;
    TSqlBedingung m_sql;
    QStringList m_namen;
    QStringList m_berechnet;
    int m_gespeichert = 0;
    QVector<SqlZeile> m_rows;
    int m_pos = -1;
    bool m_open = false;
    bool m_eof = true;
    bool m_bof = true;
    QString m_lastError;
    // Drivers linked to this data set; unlinked when it goes.
    QVector<TSqLiteDriver*> m_links;
};

} // namespace melvok
