#pragma once
// A write of the log's database that throws, as a driver error or a full
// disk surfaces in the middle of an act: armed, the n-th statement from now
// that changes the database (on one connection, or on any) throws an
// EDBError before it runs. It throws once; the writes after it run. Armed
// around any act, an import run included: construct it before the act,
// read getroffen() after it.
//
// What counts as a write: the rows' writes (INSERT, UPDATE, DELETE,
// REPLACE), or with Art::Alle every statement that changes the database,
// the schema statements included that each new table object runs on
// opening (CREATE ... IF NOT EXISTS, which change nothing there, some
// thirty per QSO table).

#include "storage/recordfile/driver/isamerror.h"
#include "storage/sqlite/sqlitedb.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <string>

namespace melvok::contestlogtest {

class SchreibAusnahme {
public:
    enum class Art { Zeilen, Alle };
    // nte: 1 = the next write. nurAuf: only the writes of this connection
    // count (nullptr: every connection's).
    explicit SchreibAusnahme(int nte, const SqlDb* nurAuf = nullptr, Art art = Art::Zeilen)
        : m_rest(nte), m_nurAuf(nurAuf), m_art(art)
    {
        setzeSchreibNaht([this](SqlDb& db, const char* sql) {
            if (m_nurAuf && &db != m_nurAuf)
                return;
            if (m_art == Art::Zeilen && !zeilenSchreibung(sql))
                return;
            ++m_schreibungen;
            if (m_getroffen > 0 || --m_rest > 0)
                return;
            ++m_getroffen;
            m_imStapel = db.inTransaction();
            m_sql = sql ? sql : "";
            throw EDBError(28, QStringLiteral("Platte voll"), db.path());
        });
    }
    ~SchreibAusnahme() { setzeSchreibNaht({}); }
    SchreibAusnahme(const SchreibAusnahme&) = delete;
    SchreibAusnahme& operator=(const SchreibAusnahme&) = delete;

    // 1 once the write threw.
    int getroffen() const { return m_getroffen; }
    // The writes counted so far (the one that threw included).
    int schreibungen() const { return m_schreibungen; }
    // The statement that threw.
    const std::string& sql() const { return m_sql; }
    // Whether it threw inside a batch (not a lone write after an act).
    bool imStapel() const { return m_imStapel; }

private:
    static bool zeilenSchreibung(const char* sql)
    {
        if (!sql)
            return false;
        const QByteArray t = QByteArray(sql).trimmed().left(8).toUpper();
        return t.startsWith("INSERT") || t.startsWith("UPDATE") || t.startsWith("DELETE") || t.startsWith("REPLACE");
    }

    int m_rest;
    const SqlDb* m_nurAuf;
    Art m_art;
    int m_getroffen = 0;
    bool m_imStapel = false;
    int m_schreibungen = 0;
    std::string m_sql;
};

} // namespace melvok::contestlogtest
