#pragma once
// A read of one table that fails in the driver, as a damaged page or a
// table that cannot be reached surfaces there: armed on a connection, the
// next statement that reads the table is refused by SQLite when it is
// prepared ("not authorized"), and the driver reports the failure as any
// failed read. It refuses once; the statements after it run. Arm it where
// the read to fail is the next one of the table (zuerstBei: at the write
// seam's first write into the table, so that the read after that write
// fails).

#include "storage/sqlite/sqlitedb.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <cstring>

namespace melvok::contestlogtest {

class LeseAusfall {
public:
    LeseAusfall(SqlDb& db, const QString& tabelle) : m_db(db.handle()), m_tabelle(tabelle.toUtf8()) {}
    ~LeseAusfall()
    {
        setzeSchreibNaht({});
        if (m_scharf)
            sqlite3_set_authorizer(m_db, nullptr, nullptr);
    }
    LeseAusfall(const LeseAusfall&) = delete;
    LeseAusfall& operator=(const LeseAusfall&) = delete;

    // Armed now: the next read of the table fails.
    void scharf()
    {
        m_scharf = true;
        // Setting it expires every prepared statement of the connection:
        // each is prepared anew, under the check, before it runs again.
        sqlite3_set_authorizer(m_db, &LeseAusfall::pruefe, this);
    }
    // Armed at the first write of the connection into the table (an
    // INSERT, UPDATE or DELETE naming it), just before that write runs.
    void scharfNachSchreiben()
    {
        setzeSchreibNaht([this](SqlDb& db, const char* sql) {
            if (m_scharf || db.handle() != m_db || !sql || !std::strstr(sql, m_tabelle.constData()))
                return;
            scharf();
        });
    }
    // The reads refused (0 or 1).
    int getroffen() const { return m_getroffen; }

private:
    static int pruefe(void* ctx, int aktion, const char* tabelle, const char*, const char*, const char*)
    {
        auto* self = static_cast<LeseAusfall*>(ctx);
        if (aktion != SQLITE_READ || self->m_getroffen > 0 || !tabelle || self->m_tabelle != tabelle)
            return SQLITE_OK;
        ++self->m_getroffen;
        return SQLITE_DENY;
    }

    sqlite3* m_db;
    QByteArray m_tabelle;
    bool m_scharf = false;
    int m_getroffen = 0;
};

} // namespace melvok::contestlogtest
