#pragma once
// TDBFensterSammeln: while one lives, the error windows the data layer
// would open on this thread past a TDBFehlerSammlung go into that
// collection instead. A database file that cannot be opened (no database,
// damaged, unreadable) is said by the connection's open in a window of its
// own, whatever collects; an act that answers once for all its failures
// (a QSO's save, a call look-up that shows no window) takes that failure
// as one of its own. Without a collection on this thread the windows open
// as always; questions, notices and every other request always pass.

#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "storage/sqlite/sqlitedriver.h"

#include <QString>

namespace melvok {

class TDBFensterSammeln : public VorgeschalteteDialoge {
public:
    void hpFehler(const QString& t) override
    {
        if (!gesammelt(t))
            weiter().hpFehler(t);
    }
    void showMessage(const QString& t) override
    {
        if (!gesammelt(t))
            weiter().showMessage(t);
    }
    void hpFehlerInfo(const QString& t, const QString& titel, const QString& ort) override
    {
        if (!gesammelt(t))
            weiter().hpFehlerInfo(t, titel, ort);
    }

private:
    static bool gesammelt(const QString& t)
    {
        TDBFehlerSammlung* s = TDBFehlerSammlung::aktiv();
        if (!s)
            return false;
        s->nimm(t);
        programmTrace(QStringLiteral("data layer window collected: ") + t, 0);
        return true;
    }
};

} // namespace melvok
