#pragma once
// While the main window is made: once the data layer has said that the
// disk of a database is full (the data layer says that once), the start
// ends, and what the window's parts go on to say of the same failure (a
// list without its table, a prefix table that seems empty) is held back,
// their questions answered with the default. Until then everything goes on
// to the program's dialogs; the alert sound goes on always.

#include "core/hooks.h"
#include "storage/sqlite/sqlitedriverliste.h"

#include <QString>

#include <utility>

namespace melvok {

class TStartOhnePlatz : public VorgeschalteteDialoge {
public:
    // Whether the data layer has said so; its own message is the one that
    // passes.
    bool platzFehlt()
    {
        if (!m_fehlt && oSQLiteDriverListe && oSQLiteDriverListe->nimmPlatzFehlte())
            m_fehlt = true;
        return m_fehlt;
    }

    void hpFehler(const QString& t) override
    {
        if (durch())
            weiter().hpFehler(t);
    }
    void showMessage(const QString& t) override
    {
        if (durch())
            weiter().showMessage(t);
    }
    void hpFehlerInfo(const QString& t, const QString& ti, const QString& io) override
    {
        if (durch())
            weiter().hpFehlerInfo(t, ti, io);
    }
    bool hpJaNeinFrage(const QString& c, const QString& u, const QString& f, bool v) override
    {
        return platzFehlt() ? v : weiter().hpJaNeinFrage(c, u, f, v);
    }
    bool hpHinweis(const QString& c, const QString& u, const QString& h, bool k) override
    {
        return platzFehlt() ? false : weiter().hpHinweis(c, u, h, k);
    }
    bool hpWeiter(const QString& c, const QString& u, const QString& h, bool k) override
    {
        return platzFehlt() ? false : weiter().hpWeiter(c, u, h, k);
    }
    bool selectDirectory(const QString& c, QString& d) override
    {
        return platzFehlt() ? false : weiter().selectDirectory(c, d);
    }
    void hpAchtung(const QString& t) override
    {
        if (durch())
            weiter().hpAchtung(t);
    }

private:
    // A message passes until the data layer's full-disk message has passed:
    // the data layer marks the failure just before it says it.
    bool durch()
    {
        if (!platzFehlt())
            return true;
        return !std::exchange(m_gesagt, true);
    }

    bool m_fehlt = false;
    bool m_gesagt = false;
};

} // namespace melvok
