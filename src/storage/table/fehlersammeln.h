#pragma once
// TabellenFehlerSammeln: while it lives, the SQLite drivers of the given
// tables keep their failures (the first one's text) instead of showing each
// in its own window, so an act that spans several writes (a save of the
// settings, a recount, a delete) reports once, with that text as its reason.
// Tables on another back end are passed over.

#include "storage/sqlite/sqlitedriver.h"
#include "storage/table/dbbase.h"

#include <QString>

#include <initializer_list>
#include <vector>

namespace melvok {

class TabellenFehlerSammeln {
public:
    explicit TabellenFehlerSammeln(std::initializer_list<TdbBase*> tabellen)
    {
        for (TdbBase* t : tabellen) {
            TdbTreiber* db = t ? t->getDB() : nullptr;
            TSqLiteDriver* d = db ? db->SqLiteTreiber : nullptr;
            if (!d)
                continue;
            m_treiber.push_back({d, d->FehlerSammeln, d->lesefehler()});
            d->FehlerSammeln = true;
            d->GesammelteFehler = 0;
            d->ErsterGesammelterFehler.clear();
        }
    }
    ~TabellenFehlerSammeln()
    {
        for (const Stand& s : m_treiber)
            s.treiber->FehlerSammeln = s.sammelteVorher;
    }
    TabellenFehlerSammeln(const TabellenFehlerSammeln&) = delete;
    TabellenFehlerSammeln& operator=(const TabellenFehlerSammeln&) = delete;

    // The first failure kept since the start; empty when none came.
    QString ersterFehler() const
    {
        for (const Stand& s : m_treiber)
            if (s.treiber->GesammelteFehler > 0)
                return s.treiber->ErsterGesammelterFehler;
        return {};
    }
    // The first failure kept since the start or the last call, which
    // starts the keeping anew: the reason of one refused write among many.
    QString nimmFehler()
    {
        const QString f = ersterFehler();
        for (const Stand& s : m_treiber) {
            s.treiber->GesammelteFehler = 0;
            s.treiber->ErsterGesammelterFehler.clear();
        }
        return f;
    }
    // A read failed since the start: a walk over the table may have ended
    // early.
    bool leseFehler() const
    {
        for (const Stand& s : m_treiber)
            if (s.treiber->lesefehler() != s.lesefehlerVorher)
                return true;
        return false;
    }

private:
    struct Stand {
        TSqLiteDriver* treiber;
        bool sammelteVorher;
        int lesefehlerVorher;
    };
    std::vector<Stand> m_treiber;
};

} // namespace melvok
