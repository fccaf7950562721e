// ToMessages and the message controllers.
#include "ui/controls/meldungen.h"

#include "core/services/programmfkt.h"
#include "settings/setups.h"
#include "ui/controls/meldungsfenster.h"

#include <QApplication>
#include <QPointer>

#include <cstdio>

namespace melvok {

// Null until something assigns it, so code that can run early must test the pointer before calling
// through it.
ToMessages* oMessages = nullptr;

namespace {

// A window can open only in a widget application.
bool mitFenstern() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// Whether the message opens its window. On a platform without a screen a
// window is one nobody sees or answers (unless a test drives the windows):
// the message goes to the error output instead and its default answer
// stands, so a headless start that fails ends instead of waiting.
bool fensterZeigen(const QString& ueberschrift, const QString& text)
{
    // With a plain QCoreApplication, or with no application object at all, the cast gives null and
    // the message is dropped without a line on the error output; the caller then returns its
    // default.
    if (!mitFenstern())
        return false;
    // An installed modal runner counts as somebody who can answer, so windows open even on a
    // platform without a screen.
    if (!ohneBildschirm() || modalRunnerInstalliert())
        return true;
    // Both parts are trimmed and joined with a colon only when a heading is left: heading " Fehler
    // " with text "Datei fehlt\r\n" prints "Melvok: Fehler: Datei fehlt", while an empty heading
    // prints "Melvok: Datei fehlt".
    QString zeile = ueberschrift.trimmed();
    if (!zeile.isEmpty())
        zeile += QStringLiteral(": ");
    zeile += text.trimmed();
    // Line breaks inside the text stay, but as plain newlines; trimming has removed only those at
    // the ends.
    zeile.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    std::fprintf(stderr, "Melvok: %s\n", zeile.toLocal8Bit().constData());
    std::fflush(stderr);
    return false;
}

// An empty optional means that no provider is installed. Callers must test the optional and not
// the number in it, because a scripted result of 0 is an answer too and must keep the window
// closed.
std::optional<int> skriptAntwort(const char* art, const QString& caption, const QString& ueberschrift,
                                 const QString& text)
{
    TAntwortGeber* geber = antwortGeber();
    if (!geber)
        return std::nullopt;
    return geber->Antwort({QString::fromLatin1(art), caption, ueberschrift, text});
}

// The modal run of a message window. The window that had the keyboard
// when the message opened gets it back when the message closes: a message
// opens without a parent, and where nothing hands the activation back (no
// window manager, or one that passes it elsewhere) no window of the
// program would be active, and the keys typed next (into the field a
// check has just focused) would reach nothing. Only messages do this: a
// window that opens the next window as it closes (the set-up opening the
// log window) must not have an older window take the keyboard back from
// that one.
int meldungModal(ThpForm& f)
{
    // Guarded by a QPointer because the modal run handles events, and the window that was active
    // may be destroyed before the message closes.
    const QPointer<QWidget> vorher = QApplication::activeWindow();
    const int ergebnis = f.ShowTransparentModal(nullptr);
    QWidget* aktiv = QApplication::activeWindow();
    // The keyboard goes back only if no window is active or the closing message still counts as
    // the active one. If another window has taken over meanwhile, it keeps the activation.
    // Comparing with &f is valid because the caller still owns the form here.
    if (vorher && vorher != &f && vorher->isVisible() && (!aktiv || aktiv == &f))
        vorher->activateWindow();
    return ergebnis;
}

// The modal run of a window: filled, shown without a parent, freed also
// when anything throws (the unique_ptr).
template <class Form, class Rec>
int modalerLauf(std::unique_ptr<Form> f, const Rec& rec, const std::optional<QPoint>& position = std::nullopt)
{
    // The form is owned by this call and gone once the caller's Execute returns. Nothing can be
    // read back from it afterwards; a caller that needs more than the modal result has to run the
    // form itself, as THinweisWinCtrl::Execute does.
    f->DatenInForm(rec);
    if (position)
        f->move(*position);
    return meldungModal(*f);
}

} // namespace

// While oSetups is still null the answer is false, so messages raised before the settings exist
// use the ordinary windows.
bool meldungenBlinde() { return oSetups && oSetups->getLayout()->Blinde; }

// --- Question --------------------------------------------------------------------------

TJaNeinFrageWinCtrl::TJaNeinFrageWinCtrl(const QString& caption, const QString& ueberschrift, const QString& frage,
                                         bool vorgabe_, bool MitCancel)
{
    InitMitDaten(caption, ueberschrift, frage, vorgabe_, MitCancel);
}

// After a finished Execute the form is already freed and the QPointer has gone null, which makes
// this delete do nothing.
TJaNeinFrageWinCtrl::~TJaNeinFrageWinCtrl() { delete Form.data(); }

// Only stores the values; they reach a window when Execute builds its record. Position is left as
// it was.
void TJaNeinFrageWinCtrl::InitMitDaten(const QString& caption, const QString& ueberschrift, const QString& frage,
                                       bool vorgabe_, bool MitCancel)
{
    Caption = caption;
    Ueberschrift = ueberschrift;
    Frage = frage;
    vorgabe = vorgabe_;
    mitcancel = MitCancel;
}

void TJaNeinFrageWinCtrl::DatenInRec(TJaNeinFrageWinRec& r) const
{
    // Resetting the whole record first gives every field not set below its default, whatever the
    // caller passed in. mitcancel is not part of what is copied; the form gets the controller
    // itself through its constructor.
    r = {};
    r.caption_text = Caption;
    r.ueberschrift_text = Ueberschrift;
    r.frage_text = Frage;
    r.vorgabe = vorgabe;
}

int TJaNeinFrageWinCtrl::Execute()
{
    const TraceKlammer trace("TJaNeinFrageWinCtrl.Execute");
    TJaNeinFrageWinRec rec;
    DatenInRec(rec);
    std::unique_ptr<TJaNeinFrageForm> f;
    if (meldungenBlinde())
        f = std::make_unique<TJaNeinFrageFormBlinde>(nullptr, this);
    else
        f = std::make_unique<TJaNeinFrageForm>(nullptr, this);
    // Has to come before the move in the next line, which leaves f empty.
    Form = f.get();
    return modalerLauf(std::move(f), rec, Position);
}

// --- Notice ------------------------------------------------------------------------------------

THinweisWinCtrl::THinweisWinCtrl(const QString& caption_, const QString& ueberschrift_, const QString& hinweis_,
                                 bool weiter_, bool check_)
{
    InitMitDaten(caption_, ueberschrift_, hinweis_, weiter_, check_);
}

THinweisWinCtrl::~THinweisWinCtrl() { delete FormModal.data(); }

void THinweisWinCtrl::InitMitDaten(const QString& caption_, const QString& ueberschrift_, const QString& hinweis_,
                                   bool weiter_, bool check_)
{
    caption = caption_;
    ueberschrift = ueberschrift_;
    hinweis = hinweis_;
    weiter = weiter_;
    check = check_;
}

void THinweisWinCtrl::DatenInRec(THinweisWinRec& r) const
{
    r = {};
    r.caption_text = caption;
    r.ueberschrift_text = ueberschrift;
    r.hinweis_text = hinweis;
    r.weiter = weiter;
    r.check_visible = check;
    r.check_checked = false;
}

bool THinweisWinCtrl::Execute(bool modal, bool nichtontop)
{
    // A window kept from an earlier non-modal call is shown again as it is: no new record is built
    // and the form is not filled a second time.
    if (!modal && FormNonModal) {
        FormNonModal->show();
        if (nichtontop)
            FormNonModal->raise();
        return true;
    }
    THinweisWinRec rec;
    DatenInRec(rec);
    std::unique_ptr<THinweisForm> f;
    // nichtontop is tested first, so it decides the window class even when the screen-reader
    // layout is on.
    if (nichtontop)
        f = std::make_unique<THinweisFormNichtOnTop>(nullptr, this);
    else if (meldungenBlinde())
        f = std::make_unique<THinweisFormBlinde>(nullptr, this);
    else
        f = std::make_unique<THinweisForm>(nullptr, this);
    f->DatenInForm(rec);
    // A non-modal window outlives this call, so ownership moves to FormNonModal; the return value
    // then says nothing about the check box.
    if (!modal) {
        f->show();
        FormNonModal = std::move(f);
        return true;
    }
    // Runs through meldungModal and not modalerLauf, because the form must still exist after
    // closing for DatenAusForm to read the check box. f frees it on return, which also clears
    // FormModal.
    FormModal = f.get();
    (void)meldungModal(*f);
    f->DatenAusForm(rec);
    return rec.check_checked;
}

// --- Error, error with information, warning -----------------------------------------------------

TFehlerWinCtrl::TFehlerWinCtrl(const QString& Fehler_) : Fehler(Fehler_) {}

void TFehlerWinCtrl::DatenInRec(TFehlerWinRec& r) const
{
    r = {};
    r.hinweis_text = Fehler;
}

// The modal result is discarded, as an error offers no choice; the return value is true however
// the window was closed.
bool TFehlerWinCtrl::Execute()
{
    TFehlerWinRec rec;
    DatenInRec(rec);
    if (meldungenBlinde())
        (void)modalerLauf(std::make_unique<TFehlerFormBlinde>(nullptr, this), rec);
    else
        (void)modalerLauf(std::make_unique<TFehlerForm>(nullptr, this), rec);
    return true;
}

TFehlerInfoWinCtrl::TFehlerInfoWinCtrl(const QString& Fehler_, const QString& Infobtn_, const QString& Infoziel_)
    : Fehler(Fehler_), Infobtn(Infobtn_), Infoziel(Infoziel_)
{
}

void TFehlerInfoWinCtrl::DatenInRec(TFehlerInfoWinRec& r) const
{
    r = {};
    r.hinweis_text = Fehler;
    r.btnInfo_text = Infobtn;
    r.Infoziel_text = Infoziel;
}

// The same form class is used whether or not the screen-reader layout is on.
bool TFehlerInfoWinCtrl::Execute()
{
    TFehlerInfoWinRec rec;
    DatenInRec(rec);
    (void)modalerLauf(std::make_unique<TFehlerInfoForm>(nullptr, this), rec);
    return true;
}

TAchtungWinCtrl::TAchtungWinCtrl(const QString& Ueberschrift_, const QString& Hinweis_)
    : Ueberschrift(Ueberschrift_), Hinweis(Hinweis_)
{
}

void TAchtungWinCtrl::DatenInRec(TAchtungWinRec& r) const
{
    r = {};
    r.ueberschrift_text = Ueberschrift;
    r.hinweis_text = Hinweis;
}

bool TAchtungWinCtrl::Execute()
{
    TAchtungWinRec rec;
    DatenInRec(rec);
    if (meldungenBlinde())
        (void)modalerLauf(std::make_unique<TAchtungFormBlinde>(nullptr, this), rec);
    else
        (void)modalerLauf(std::make_unique<TAchtungForm>(nullptr, this), rec);
    return true;
}

// --- ToMessages -------------------------------------------------------------------------------------

ToMessages::ToMessages()
    : caEingabe(QStringLiteral("Eingabedaten unvollständig!")), caUngueltig(QStringLiteral("Ungültige Daten!"))
{
}

// The questions and notices share one order: a scripted answer first, then the test whether a
// window may open, then the window. A scripted call therefore neither opens a window nor writes to
// the error output.
bool ToMessages::hpJaNeinFrage(const QString& caption, const QString& ueberschrift, const QString& frage,
                               bool vorgabe)
{
    const TraceKlammer trace("ToMessages.hpJaNeinFrage");
    if (const auto a = skriptAntwort("hpJaNeinFrage", caption, ueberschrift, frage))
        return *a == mrYes;
    if (!fensterZeigen(ueberschrift, frage))
        return vorgabe;
    TJaNeinFrageWinCtrl ctrl(caption, ueberschrift, frage, vorgabe, false);
    // Any result other than mrYes counts as No, including the 0 of a failed run; vorgabe plays no
    // part once the window has opened.
    return ctrl.Execute() == mrYes;
}

int ToMessages::hpJaNeinAbbruchFrage(const QString& caption, const QString& ueberschrift, const QString& frage,
                                     bool vorgabe)
{
    const TraceKlammer trace("ToMessages.hpJaNeinAbbruchFrage");
    // The scripted number is passed on unchanged, so the caller can tell No from Cancel, which
    // hpJaNeinFrage folds into false.
    if (const auto a = skriptAntwort("hpJaNeinAbbruchFrage", caption, ueberschrift, frage))
        return *a;
    if (!fensterZeigen(ueberschrift, frage))
        return vorgabe ? mrYes : mrNo; // what Enter would answer
    TJaNeinFrageWinCtrl ctrl(caption, ueberschrift, frage, vorgabe, true);
    return ctrl.Execute();
}

bool ToMessages::hpJaNeinFragePos(const QString& S, int x, int y)
{
    const TraceKlammer trace("ToMessages.hpJaNeinFragePos");
    if (const auto a = skriptAntwort("hpJaNeinFragePos", QString(), QString(), S))
        return *a == mrYes;
    // Matches the default of true handed to the controller below, so both ways agree on Yes.
    if (!fensterZeigen(QString(), S))
        return true;
    TJaNeinFrageWinCtrl ctrl(QString(), QString(), S, true, false);
    ctrl.Position = QPoint(x, y);
    return ctrl.Execute() == mrYes;
}

bool ToMessages::hpHinweis(const QString& caption, const QString& ueberschrift, const QString& hinweis, bool check)
{
    const TraceKlammer trace("ToMessages.hpHinweis");
    // Without a check box the result is false even for a scripted 6; with check set, 6 gives true
    // and anything else false.
    if (const auto a = skriptAntwort("hpHinweis", caption, ueberschrift, hinweis))
        return check && *a == mrYes;
    if (!fensterZeigen(ueberschrift, hinweis))
        return false;
    THinweisWinCtrl ctrl(caption, ueberschrift, hinweis, false, check);
    return ctrl.Execute(true, false);
}

// Differs from hpHinweis in the weiter flag given to the controller and in the name under which
// the provider sees the call.
bool ToMessages::hpWeiter(const QString& caption, const QString& ueberschrift, const QString& hinweis, bool check)
{
    const TraceKlammer trace("ToMessages.hpWeiter");
    if (const auto a = skriptAntwort("hpWeiter", caption, ueberschrift, hinweis))
        return check && *a == mrYes;
    if (!fensterZeigen(ueberschrift, hinweis))
        return false;
    THinweisWinCtrl ctrl(caption, ueberschrift, hinweis, true, check);
    return ctrl.Execute(true, false);
}

void ToMessages::hpFertig(const QString& ueberschrift, const QString& hinweis)
{
    const TraceKlammer trace("ToMessages.hpFertig");
    // The optional itself is tested, so any scripted answer ends the call. The short circuit also
    // matters: fensterZeigen may write to the error output and must not run after a scripted
    // answer.
    if (skriptAntwort("hpFertig", QString(), ueberschrift, hinweis) || !fensterZeigen(ueberschrift, hinweis))
        return;
    THinweisWinCtrl ctrl(QString(), ueberschrift, hinweis, false, false);
    (void)ctrl.Execute(true, false);
}

void ToMessages::hpAchtung(const QString& ueberschrift, const QString& hinweis)
{
    const TraceKlammer trace("ToMessages.hpAchtung");
    if (skriptAntwort("hpAchtung", QString(), ueberschrift, hinweis) || !fensterZeigen(ueberschrift, hinweis))
        return;
    TAchtungWinCtrl ctrl(ueberschrift, hinweis);
    (void)ctrl.Execute();
}

void ToMessages::hpFehler(const QString& fehler)
{
    const TraceKlammer trace("ToMessages.hpFehler");
    // The heading "Fehler" serves only the error output line; the provider gets an empty heading
    // and the window just the text.
    if (skriptAntwort("hpFehler", QString(), QString(), fehler) || !fensterZeigen(QStringLiteral("Fehler"), fehler))
        return;
    TFehlerWinCtrl ctrl(fehler);
    (void)ctrl.Execute();
}

void ToMessages::hpFehlerInfo(const QString& fehler, const QString& titelinfo, const QString& infoort)
{
    const TraceKlammer trace("ToMessages.hpFehlerInfo");
    // On the error output only the error text appears; the button caption and the target go to the
    // provider or the window alone.
    if (skriptAntwort("hpFehlerInfo", titelinfo, infoort, fehler) || !fensterZeigen(QStringLiteral("Fehler"), fehler))
        return;
    TFehlerInfoWinCtrl ctrl(fehler, titelinfo, infoort);
    (void)ctrl.Execute();
}

} // namespace melvok
