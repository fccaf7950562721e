#pragma once
// Every method of the message hooks (UserDialogs) called through dialogs in
// front of a recording double, for the tests of the filters that pass
// requests on (WeitergebendeDialoge and the filters built on it).
//
// A test cannot add a method to UserDialogs, so the guard is built from two
// halves. The table below calls each method, and the count of UserDialogs'
// virtual functions must equal the table's length: a method added to
// UserDialogs fails that count until it is in the table (and recorded by
// AufzeichnendeDialoge), and from then on every filter's test calls it, so
// it fails wherever a filter does not pass it on. WeitergebendeDialoge
// forwards every method, and the filters override only what they keep
// back; such a method then reaches the windows through all of them once
// the base forwards it.

#include "aufzeichnendedialoge.h"
#include "core/hooks.h"

#include <QLatin1Char>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace melvok::testsupport {

// The virtual functions that K declares or inherits, its destructor not
// counted: where a virtual function declared after them lands in the table
// of virtual functions. Under the Itanium C++ ABI (g++, clang) a pointer to
// a virtual member holds the byte offset of its slot, plus one, or, in the
// ABI's ARM variant, with the flag in the adjustment; a virtual destructor
// takes two slots.
template <class K>
int virtuelleFunktionen()
{
    struct Danach : K {
        virtual void danach() {}
    };
    void (Danach::*zeiger)() = &Danach::danach;
    struct {
        std::uintptr_t ptr;
        std::ptrdiff_t adj;
    } roh;
    static_assert(sizeof zeiger == sizeof roh);
    std::memcpy(&roh, &zeiger, sizeof roh);
    const std::uintptr_t versatz = (roh.adj & 1) ? roh.ptr : roh.ptr - 1;
    return int(versatz / sizeof(void*)) - 2;
}

// One method of UserDialogs: what the recording dialogs behind see of the
// call below (its art is the method's name), and the call itself through
// the dialogs in front. The call is true when the answer that comes back
// is the one the dialogs behind gave (skripteAntworten() makes theirs
// differ from the quiet defaults).
struct DialogMethode {
    DialogAufruf erwartet;
    std::function<bool(UserDialogs& vorn)> rufe;
};

// The folder the recording dialogs behind choose.
inline QString gewaehlterOrdner() { return QStringLiteral("/gewaehlt/ordner"); }

inline std::vector<DialogMethode> alleDialogMethoden()
{
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    return {
        {{s("hpFehler"), {}, {}, s("Fehler 1"), false},
         [s](UserDialogs& d) { d.hpFehler(s("Fehler 1")); return true; }},
        {{s("showMessage"), {}, {}, s("Meldung 2"), false},
         [s](UserDialogs& d) { d.showMessage(s("Meldung 2")); return true; }},
        {{s("hpFehlerInfo"), s("Titel 3"), s("Ort 3"), s("Fehler 3"), false},
         [s](UserDialogs& d) { d.hpFehlerInfo(s("Fehler 3"), s("Titel 3"), s("Ort 3")); return true; }},
        {{s("hpJaNeinFrage"), s("Caption 4"), s("Kopf 4"), s("Frage 4"), false},
         [s](UserDialogs& d) { return d.hpJaNeinFrage(s("Caption 4"), s("Kopf 4"), s("Frage 4"), false); }},
        {{s("hpHinweis"), s("Caption 5"), s("Kopf 5"), s("Hinweis 5"), true},
         [s](UserDialogs& d) { return d.hpHinweis(s("Caption 5"), s("Kopf 5"), s("Hinweis 5"), true); }},
        {{s("hpWeiter"), s("Caption 6"), s("Kopf 6"), s("Weiter 6"), true},
         [s](UserDialogs& d) { return d.hpWeiter(s("Caption 6"), s("Kopf 6"), s("Weiter 6"), true); }},
        {{s("selectDirectory"), s("Ordner 7"), {}, s("/alter/ordner"), false},
         [s](UserDialogs& d) {
             QString ordner = s("/alter/ordner");
             return d.selectDirectory(s("Ordner 7"), ordner) && ordner == gewaehlterOrdner();
         }},
        {{s("hpAchtung"), {}, {}, s("Achtung 8"), false},
         [s](UserDialogs& d) { d.hpAchtung(s("Achtung 8")); return true; }},
        {{s("messageBeep"), {}, {}, {}, false},
         [](UserDialogs& d) { d.messageBeep(); return true; }},
    };
}

// The text a method of the table is called with.
inline QString dialogText(const QString& art)
{
    for (const DialogMethode& m : alleDialogMethoden())
        if (m.erwartet.art == art)
            return m.erwartet.text;
    return {};
}

// Recording dialogs whose answers all differ from the quiet defaults, so an
// answer that comes back shows where it came from.
inline void skripteAntworten(AufzeichnendeDialoge& hinten)
{
    hinten.jaNeinAntwort = true;
    hinten.hinweisAntwort = true;
    hinten.weiterAntwort = true;
    hinten.ordnerWahl = gewaehlterOrdner();
}

// Calls every method of UserDialogs through vorn, with hinten behind it,
// each on its own: the methods named in zurueck must not reach hinten,
// every other one must reach it once, with its arguments, and bring its
// answer back. Fails with a line for each method that did otherwise.
inline ::testing::AssertionResult gibtWeiter(UserDialogs& vorn, AufzeichnendeDialoge& hinten,
                                             const QStringList& zurueck = {})
{
    QStringList falsch;
    skripteAntworten(hinten);
    for (const DialogMethode& m : alleDialogMethoden()) {
        const DialogAufruf& e = m.erwartet;
        hinten.leeren();
        const bool antwort = m.rufe(vorn);
        if (zurueck.contains(e.art)) {
            if (!hinten.aufrufe.empty())
                falsch << e.art + QStringLiteral(": passed on although it is kept back");
            continue;
        }
        if (hinten.aufrufe.size() != 1) {
            falsch << e.art + QStringLiteral(": reached the dialogs behind %1 times").arg(hinten.aufrufe.size());
            continue;
        }
        const DialogAufruf& a = hinten.aufrufe.front();
        if (a.art != e.art || a.caption != e.caption || a.ueberschrift != e.ueberschrift || a.text != e.text
            || a.schalter != e.schalter)
            falsch << e.art + QStringLiteral(": arrived as %1(%2|%3|%4|%5)")
                                  .arg(a.art, a.caption, a.ueberschrift, a.text)
                                  .arg(a.schalter);
        if (!antwort)
            falsch << e.art + QStringLiteral(": the answer of the dialogs behind did not come back");
    }
    hinten.leeren();
    if (falsch.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << falsch.join(QLatin1Char('\n')).toStdString();
}

} // namespace melvok::testsupport
