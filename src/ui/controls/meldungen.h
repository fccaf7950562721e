#pragma once
// ToMessages: the one way the program tells the user of errors, warnings
// and notices and asks yes/no questions. Every operation blocks: it makes
// a controller, the controller makes the window, fills it from a plain
// record, runs it through the modal entry, reads back what the caller
// needs and frees the window.
//
// With an answer provider installed (TAntwortGeber) no window opens: the
// call is recorded and the scripted modal result answers. A question
// counts as Yes for 6; the notices count their check box as ticked for 6
// (mrYes) when they show one. The error with information passes its
// button caption as the request's caption and its target as the heading.
// Without a QApplication every call answers its default as the lower
// layers' hook does.

#include "ui/controls/meldungsdaten.h"
#include "ui/forms/hpform.h"

#include <QPoint>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace melvok {

class TJaNeinFrageWinCtrl {
public:
    // InitDirekt.
    TJaNeinFrageWinCtrl(const QString& caption, const QString& ueberschrift, const QString& frage, bool vorgabe,
                        bool MitCancel);
    virtual ~TJaNeinFrageWinCtrl();
    void InitMitDaten(const QString& caption, const QString& ueberschrift, const QString& frage, bool vorgabe,
                      bool MitCancel);
    // The window's modal result (0 after a failed run).
    int Execute();
    void DatenInRec(TJaNeinFrageWinRec& r) const;

    QString Ueberschrift, Frage, Caption;
    bool vorgabe = false;
    QPointer<ThpForm> Form;
    bool mitcancel = false;
    // Where the window opens; centred on the screen when unset.
    std::optional<QPoint> Position;
};

class THinweisWinCtrl {
public:
    // InitDirekt.
    THinweisWinCtrl(const QString& caption, const QString& ueberschrift, const QString& hinweis, bool weiter,
                    bool check);
    virtual ~THinweisWinCtrl();
    void InitMitDaten(const QString& caption, const QString& ueberschrift, const QString& hinweis, bool weiter,
                      bool check);
    // Modal: the check box's state when the window closed. Not modal: the
    // window shows and stays until shown again or the controller goes;
    // the answer is True.
    bool Execute(bool modal, bool nichtontop);
    void DatenInRec(THinweisWinRec& r) const;

    QString caption, ueberschrift, hinweis;
    bool weiter = false;
    bool check = false;
    std::unique_ptr<ThpForm> FormNonModal;
    QPointer<ThpForm> FormModal;
};

class TFehlerWinCtrl {
public:
    explicit TFehlerWinCtrl(const QString& Fehler); // Init
    bool Execute();
    void DatenInRec(TFehlerWinRec& r) const;
    QString Fehler;
};

class TFehlerInfoWinCtrl {
public:
    TFehlerInfoWinCtrl(const QString& Fehler, const QString& Infobtn, const QString& Infoziel); // Init
    bool Execute();
    void DatenInRec(TFehlerInfoWinRec& r) const;
    QString Fehler, Infobtn, Infoziel;
};

class TAchtungWinCtrl {
public:
    TAchtungWinCtrl(const QString& Ueberschrift, const QString& Hinweis); // Init
    bool Execute();
    void DatenInRec(TAchtungWinRec& r) const;
    QString Ueberschrift, Hinweis;
};

class ToMessages {
public:
    ToMessages();

    QString caEingabe;
    QString caUngueltig;

    bool hpJaNeinFrage(const QString& caption, const QString& ueberschrift, const QString& frage, bool vorgabe);
    int hpJaNeinAbbruchFrage(const QString& caption, const QString& ueberschrift, const QString& frage, bool vorgabe);
    // Our question window at screen position x, y, Yes the default.
    bool hpJaNeinFragePos(const QString& S, int x, int y);
    bool hpHinweis(const QString& caption, const QString& ueberschrift, const QString& hinweis, bool check);
    bool hpWeiter(const QString& caption, const QString& ueberschrift, const QString& hinweis, bool check);
    void hpFertig(const QString& ueberschrift, const QString& hinweis);
    void hpAchtung(const QString& ueberschrift, const QString& hinweis);
    void hpFehler(const QString& fehler);
    void hpFehlerInfo(const QString& fehler, const QString& titelinfo, const QString& infoort);
    // Nothing to free: no window is kept preloaded.
    void EntfernePreloads() {}
};

extern ToMessages* oMessages;

// Whether the screen-reader layout is on (read at each call).
bool meldungenBlinde();

} // namespace melvok
