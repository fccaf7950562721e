#pragma once
// The recording double of the message hooks (UserDialogs) for tests of
// every layer: it opens no window, records each request and answers as
// the test scripts it. Unscripted answers are those of the quiet hooks, so
// installing it changes nothing but what a test can see.

#include "core/hooks.h"

#include <QLatin1Char>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace melvok::testsupport {

// One request as the double saw it. art is the hook's name ("hpFehler",
// "showMessage", "hpFehlerInfo", "hpJaNeinFrage", "hpHinweis", "hpWeiter",
// "selectDirectory", "hpAchtung", "messageBeep"); schalter is the check box
// of a notice or the default answer of a question.
struct DialogAufruf {
    QString art;
    QString caption;
    QString ueberschrift;
    QString text;
    bool schalter = false;
};

class AufzeichnendeDialoge : public UserDialogs {
public:
    // --- What was asked ----------------------------------------------------
    // Every request in order.
    std::vector<DialogAufruf> aufrufe;
    // Errors and plain messages (hpFehler, showMessage) in order: what the
    // data layer shows the user.
    QStringList texte;
    // hpFehler alone.
    QStringList fehler;
    // The questions of hpJaNeinFrage.
    QStringList fragen;
    // Notices (hpHinweis) and continue notices (hpWeiter), each as
    // "caption|heading|text".
    QStringList hinweise;
    QStringList weiter;
    // hpAchtung's warnings.
    QStringList achtung;
    int beeps = 0;
    int ordnerDialoge = 0;

    // --- How it answers ----------------------------------------------------
    // Questions take these answers first, then jaNeinAntwort, else the
    // default the caller gives.
    std::deque<bool> jaNeinAntworten;
    std::optional<bool> jaNeinAntwort;
    bool hinweisAntwort = false;
    bool weiterAntwort = false;
    // The folder the folder choice returns; none: the choice is cancelled.
    std::optional<QString> ordnerWahl;
    // Runs at each request once it is recorded (a test that acts while a
    // dialog would be open).
    std::function<void(const DialogAufruf&)> beimAufruf;

    // The requests of the given kinds, and the texts of one kind.
    std::vector<DialogAufruf> aufrufeVon(const QStringList& arten) const
    {
        std::vector<DialogAufruf> v;
        for (const DialogAufruf& a : aufrufe)
            if (arten.contains(a.art))
                v.push_back(a);
        return v;
    }
    QStringList texteVon(const QString& art) const
    {
        QStringList l;
        for (const DialogAufruf& a : aufrufe)
            if (a.art == art)
                l << a.text;
        return l;
    }
    // Forgets what was asked; the answers stay.
    void leeren()
    {
        aufrufe.clear();
        texte.clear();
        fehler.clear();
        fragen.clear();
        hinweise.clear();
        weiter.clear();
        achtung.clear();
        beeps = 0;
        ordnerDialoge = 0;
    }

    // --- The hooks ------------------------------------------------------------
    void hpFehler(const QString& t) override
    {
        merke(QStringLiteral("hpFehler"), {}, {}, t);
        texte << t;
        fehler << t;
    }
    void showMessage(const QString& t) override
    {
        merke(QStringLiteral("showMessage"), {}, {}, t);
        texte << t;
    }
    void hpFehlerInfo(const QString& t, const QString& titelinfo, const QString& infoort) override
    {
        merke(QStringLiteral("hpFehlerInfo"), titelinfo, infoort, t);
    }
    bool hpJaNeinFrage(const QString& c, const QString& u, const QString& frage, bool vorgabe) override
    {
        merke(QStringLiteral("hpJaNeinFrage"), c, u, frage, vorgabe);
        fragen << frage;
        if (!jaNeinAntworten.empty()) {
            const bool a = jaNeinAntworten.front();
            jaNeinAntworten.pop_front();
            return a;
        }
        return jaNeinAntwort.value_or(vorgabe);
    }
    bool hpHinweis(const QString& c, const QString& u, const QString& h, bool check) override
    {
        merke(QStringLiteral("hpHinweis"), c, u, h, check);
        hinweise << verbunden(c, u, h);
        return hinweisAntwort;
    }
    bool hpWeiter(const QString& c, const QString& u, const QString& h, bool check) override
    {
        merke(QStringLiteral("hpWeiter"), c, u, h, check);
        weiter << verbunden(c, u, h);
        return weiterAntwort;
    }
    bool selectDirectory(const QString& c, QString& neudir) override
    {
        merke(QStringLiteral("selectDirectory"), c, {}, neudir);
        ++ordnerDialoge;
        if (!ordnerWahl)
            return false;
        neudir = *ordnerWahl;
        return true;
    }
    void hpAchtung(const QString& t) override
    {
        merke(QStringLiteral("hpAchtung"), {}, {}, t);
        achtung << t;
    }
    void messageBeep() override
    {
        merke(QStringLiteral("messageBeep"), {}, {}, {});
        ++beeps;
    }

private:
    void merke(const QString& art, const QString& c, const QString& u, const QString& t, bool schalter = false)
    {
        aufrufe.push_back({art, c, u, t, schalter});
        if (beimAufruf)
            beimAufruf(aufrufe.back());
    }
    static QString verbunden(const QString& c, const QString& u, const QString& t)
    {
        return c + QLatin1Char('|') + u + QLatin1Char('|') + t;
    }
};

} // namespace melvok::testsupport
