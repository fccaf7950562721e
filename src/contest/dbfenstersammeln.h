#pragma once
// TDBFensterSammeln: while one lives, the error windows the data layer
// would open on this thread past a TDBFehlerSammlung go into that
// collection instead. A database file that cannot be opened (no database,
// damaged, unreadable) is said by the connection's open in a window of its
// own, whatever collects; an act that answers once for all its failures
// (a QSO's save, a call look-up that shows no window) takes that failure
// as one of its own. Without a collection on this thread the windows open
// as always; questions and notices always pass.

#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "storage/sqlite/sqlitedriver.h"

#include <QString>

namespace melvok {

class TDBFensterSammeln : public UserDialogs {
public:
    TDBFensterSammeln() : m_weiter(&userDialogs()) { installUserDialogs(this); }
    ~TDBFensterSammeln() override { installUserDialogs(m_weiter); }
    TDBFensterSammeln(const TDBFensterSammeln&) = delete;
    TDBFensterSammeln& operator=(const TDBFensterSammeln&) = delete;

    void hpFehler(const QString& t) override
    {
        if (!gesammelt(t))
            m_weiter->hpFehler(t);
    }
    void showMessage(const QString& t) override
    {
        if (!gesammelt(t))
            m_weiter->showMessage(t);
    }
    void hpFehlerInfo(const QString& t, const QString& titel, const QString& ort) override
    {
        if (!gesammelt(t))
            m_weiter->hpFehlerInfo(t, titel, ort);
    }
    bool hpJaNeinFrage(const QString& c, const QString& u, const QString& f, bool v) override
    {
        return m_weiter->hpJaNeinFrage(c, u, f, v);
    }
    bool hpHinweis(const QString& c, const QString& u, const QString& h, bool k) override
    {
        return m_weiter->hpHinweis(c, u, h, k);
    }
    bool hpWeiter(const QString& c, const QString& u, const QString& h, bool k) override
    {
        return m_weiter->hpWeiter(c, u, h, k);
    }
    bool selectDirectory(const QString& c, QString& d) override { return m_weiter->selectDirectory(c, d); }
    void hpAchtung(const QString& t) override { m_weiter->hpAchtung(t); }
    void messageBeep() override { m_weiter->messageBeep(); }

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

    UserDialogs* m_weiter;
};

} // namespace melvok
