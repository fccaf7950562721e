// ThpForm, the modal runner, the answer provider and guarded().
#include "ui/forms/hpform.h"

#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "core/services/files/protoop.h"
#include "settings/setups.h"
#include "storage/recordfile/driver/isamerror.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/winskal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <exception>

namespace melvok {

namespace {

// The text the user sees for a caught exception.
QString hpformFehlerText(std::exception_ptr fehler)
{
    // Rethrowing is the only way to look at the type behind an exception_ptr. EDBError is tried
    // first so that its own Meldung wins, with what() as the fallback when Meldung is empty;
    // anything not derived from std::exception ends at the fixed text.
    try {
        std::rethrow_exception(fehler);
    } catch (const EDBError& e) {
        return e.Meldung.isEmpty() ? QString::fromLocal8Bit(e.what()) : e.Meldung;
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    return QStringLiteral("Unbekannter Fehler");
}

// The underlined letter of a caption ("&Ja" underlines J; "&&" is a plain
// ampersand), upper-cased; none without one.
QChar hpformZugriffszeichen(const QString& caption)
{
    // The bound i + 1 keeps a lone "&" at the end of the caption from reading past it. In "A&&B&C"
    // the pair at 1 and 2 is skipped as a whole, and the "&" at 4 yields C.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption.at(i + 1).toUpper();
    }
    return {};
}

// A control that takes no typed text: a button, check box or radio button,
// or no control at all.
bool hpformNimmtKeinenText(const QWidget* fokus, const QWidget* fenster)
{
    return !fokus || fokus == fenster || qobject_cast<const QAbstractButton*>(fokus);
}

// A function-local static is built on first use, so a runner can be installed even before main.
// The reference lets the same function serve for reading and replacing.
ModalRunner& modalRunnerSlot()
{
    static ModalRunner runner;
    return runner;
}

TAntwortGeber* g_antwortGeber = nullptr;

// isVisibleTo asks whether w would show if fenster were shown, so the answer also holds before the
// window is on screen, and a control on a hidden page fails. The attribute is also set on children
// of a disabled parent.
bool istSichtbarUndAktiv(const QWidget* w, const QWidget* fenster)
{
    return w && w->isVisibleTo(const_cast<QWidget*>(fenster)) && !w->testAttribute(Qt::WA_Disabled);
}

} // namespace

ThpForm::ThpForm(QWidget* owner, bool scaledAusRessource) : QDialog(owner)
{
    Scaled = scaledAusRessource;
    Form_warscaled = Scaled;
    // MonitorNum is the baseline that RescaleZweiterMonitor compares with later; without the
    // service it stays 0, as SetupID does without oSetups.
    if (oWinskal)
        MonitorNum = oWinskal->umgebung().MonitorNummer(this);
    if (oSetups)
        SetupID = oSetups->getSetupAllg().setupid;
}

void ThpForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window carried to another screen: the monitor DPI change events.
    if (!m_bildschirmVerbunden && windowHandle()) {
        m_bildschirmVerbunden = true;
        m_dpi = windowHandle()->screen() ? int(std::lround(windowHandle()->screen()->logicalDotsPerInchX())) : 96;
        // Passing this as context drops the connection when the form is destroyed. A null screen
        // counts as unchanged DPI, and a move between two screens of equal DPI reports nothing.
        // From 96 to 144, the before call runs while m_dpi is still 96 and the after call once it
        // is 144.
        connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* s) {
            const int neu = s ? int(std::lround(s->logicalDotsPerInchX())) : m_dpi;
            if (neu == m_dpi)
                return;
            FormBeforeMonitorDpiChanged(this, m_dpi, neu);
            const int alt = m_dpi;
            m_dpi = neu;
            FormAfterMonitorDpiChanged(this, alt, neu);
        });
    }
}

ThpForm::~ThpForm() = default;

// The entries are guarded pointers: a destroyed widget leaves a null entry in the list and is not
// removed, so every walk must cope with null. The order of the calls decides which button
// cancelButton() and defaultButton() find first.
void ThpForm::addComponent(QWidget* w) { m_components.emplace_back(w); }

void ThpForm::DoFormAfterMonitorDpiChanged(QObject* Sender, int OldDPI, int NewDPI)
{
    (void)Sender; (void)OldDPI; (void)NewDPI;
    programmTrace(QStringLiteral("ThpForm.DoFormAfterMonitorDpiChanged in"), 1);
    programmTrace(QStringLiteral("ThpForm.DoFormAfterMonitorDpiChanged out"), 2);
}

void ThpForm::DoFormBeforeMonitorDpiChanged(QObject* Sender, int OldDPI, int NewDPI)
{
    (void)Sender; (void)OldDPI; (void)NewDPI;
    programmTrace(QStringLiteral("ThpForm.DoFormBeforeMonitorDpiChanged leer"), 0);
}

// A non-virtual frame around the virtual DoFormAfterMonitorDpiChanged: a derived window overrides
// the Do method, and the trace lines surround whichever override runs.
void ThpForm::FormAfterMonitorDpiChanged(QObject* Sender, int OldDPI, int NewDPI)
{
    programmTrace(QStringLiteral("ThpForm.FormAfterMonitorDpiChanged in"), 1);
    DoFormAfterMonitorDpiChanged(Sender, OldDPI, NewDPI);
    programmTrace(QStringLiteral("ThpForm.FormAfterMonitorDpiChanged out"), 2);
}

void ThpForm::FormBeforeMonitorDpiChanged(QObject* Sender, int OldDPI, int NewDPI)
{
    programmTrace(QStringLiteral("ThpForm.FormBeforeMonitorDpiChanged in"), 1);
    DoFormBeforeMonitorDpiChanged(Sender, OldDPI, NewDPI);
    programmTrace(QStringLiteral("ThpForm.FormBeforeMonitorDpiChanged out"), 2);
}

// --- Conversions --------------------------------------------------------------------

int ThpForm::Wert2ScreenX(int i, enumFontFaktor eFontFaktor)
{
    // Only eFontfaktorSchrift survives, as the flag schrift. The call goes on to the virtual
    // overload, so a derived window that overrides that one changes both.
    const bool schrift = eFontFaktor == eFontfaktorSchrift;
    // With the newer look off every selector becomes "undefined".
    return Wert2ScreenX(i, schrift, eFontFaktorUndef);
}

int ThpForm::Wert2ScreenX(int i, bool schrift, enumFontFaktor eFontFaktor)
{
    try {
        ThpForm* f = GetSkalForm();
        if (!oWinskal)
            return i;
        // GetSkalForm() is virtual and may name another window whose scaling applies; a null
        // answer falls back to this window.
        return oWinskal->Wert2ScreenX(i, f ? f : this, schrift, eFontFaktor, nullptr);
    } catch (...) {
        return i; // a failed conversion leaves the design value
    }
}

int ThpForm::Screen2WertX(int i, enumFontFaktor eFontFaktor)
{
    const bool schrift = eFontFaktor == eFontfaktorSchrift;
    return Screen2WertX(i, schrift, eFontFaktorUndef);
}

int ThpForm::Screen2WertX(int i, bool schrift, enumFontFaktor eFontFaktor)
{
    // There is no catch here, unlike in Wert2ScreenX: an exception from the conversion reaches the
    // caller.
    ThpForm* f = GetSkalForm();
    if (!oWinskal)
        return i;
    return oWinskal->Screen2WertX(i, f ? f : this, schrift, eFontFaktor, nullptr);
}

int ThpForm::RemFontX(double d, const QObject* t)
{
    try {
        ThpForm* f = GetSkalForm();
        const int groesse = oSetups ? oSetups->GetFontsize() : 9;
        // d counts in font sizes: with the fallback size 9, d = 2 gives the design value 18, which
        // is then scaled for the screen. The catch branch returns the same product unscaled.
        const int v = RoundGerade(groesse * d);
        if (!oWinskal)
            return v;
        return oWinskal->Wert2ScreenX(v, f ? f : this, true, eFontFaktorNo, t);
    } catch (...) {
        return RoundGerade((oSetups ? oSetups->GetFontsize() : 9) * d);
    }
}

int ThpForm::RemFontXReverse(double d, const QObject* t)
{
    ThpForm* f = GetSkalForm();
    // Starts from the same product as RemFontX but sends it through the opposite conversion, from
    // screen to design value.
    const int v = RoundGerade((oSetups ? oSetups->GetFontsize() : 9) * d);
    return oWinskal ? oWinskal->Screen2WertX(v, f ? f : this, true, eFontFaktorNo, t) : v;
}

bool ThpForm::BerechneFontFaktor(bool erzwingen)
{
    // Factors 0 (never computed) and 1 both count as not yet fitted and are computed again; any
    // other factor is kept unless erzwingen is set.
    const bool ergebnis = Form_SkalFaktorFontFont != 1 && Form_SkalFaktorFontFont != 0;
    if (ergebnis && !erzwingen)
        return true;
    Form_SkalFaktorFontFont = Form_SkalFaktorFontHeight = Form_SkalFaktorFontWidth = 1;
    // pointSizeF() is -1 for a font sized in pixels, so such a font counts as the base size 9. A
    // 12 point font gives 12 / 9, about 1.33, for all three factors, and the method returns true.
    const double groesse = font().pointSizeF() > 0 ? font().pointSizeF() : 9;
    const bool geaendert = groesse != 9;
    Form_SkalFaktorFontFont = groesse / 9;
    Form_SkalFaktorFontHeight = Form_SkalFaktorFontFont;
    Form_SkalFaktorFontWidth = Form_SkalFaktorFontFont;
    return geaendert;
}

// The factors act only in the newer look; the classic one multiplies by 1.
int ThpForm::MultFontFaktor(int i, enumFontFaktor e)
{
    (void)e;
    return i;
}

int ThpForm::DivFontFaktor(int i, enumFontFaktor e)
{
    (void)e;
    return i;
}

// --- Modal run ------------------------------------------------------------------------

int ThpForm::ShowTransparentModal(QWidget* AParent)
{
    (void)AParent; // the overlay over the parent belongs to the newer look
    int ergebnis = mrNone;
    try {
        if (oProtSS)
            oProtSS->ProtFile(QStringLiteral("showmodal in nein"), false);
        // guarded() reads this flag through imModalLauf() to decide whether a failing handler must
        // end the run, so it has to be set before runModal and cleared on both ways out.
        m_modalLauf = true;
        ergebnis = runModal(*this);
        m_modalLauf = false;
        if (oProtSS)
            oProtSS->ProtFile(QStringLiteral("showmodal out ") + QString::number(ergebnis), false);
    } catch (...) {
        m_modalLauf = false;
        ergebnis = mrNone;
        setResult(mrNone);
        // The run failed: the user learns why, once. The error window is a
        // modal window itself; should its own run fail too, that failure
        // answers 0 without a further window.
        static bool meldetLaufFehler = false;
        if (!meldetLaufFehler) {
            meldetLaufFehler = true;
            const QString text = hpformFehlerText(std::current_exception());
            try {
                userDialogs().hpFehler(text);
            } catch (...) {
                // nothing more can be shown
            }
            // Cleared again so that a later, separate failure is reported too. The flag is static
            // and therefore shared by all windows, which is how the error window's own failed run
            // finds it set.
            meldetLaufFehler = false;
        }
    }
    return ergebnis;
}

void ThpForm::UnterdrueckeFlackern(bool hauptwin)
{
    programmTrace(QStringLiteral("ThpForm.UnterdrueckeFlackern in"), 1);
    KeinFlackern(false, hauptwin);
    programmTrace(QStringLiteral("ThpForm.UnterdrueckeFlackern out"), 2);
}

void ThpForm::KeinFlackern(bool FensterZeigen, bool hauptwin)
{
    (void)hauptwin;
    programmTrace(QStringLiteral("hpForm ") + objectName() + QStringLiteral(" KeinFlackern in (")
                      + (FensterZeigen ? QStringLiteral("ja") : QStringLiteral("nein")) + QLatin1Char(')'),
                  0);
    programmTrace(QStringLiteral("hpForm ") + objectName() + QStringLiteral(" KeinFlackern out"), 0);
}

void ThpForm::RescaleZweiterMonitor()
{
    if (!oWinskal)
        return;
    const int nummer = oWinskal->umgebung().MonitorNummer(this);
    // Only bsDialog windows follow a monitor change. For the others MonitorNum keeps its old
    // value.
    if (nummer == MonitorNum || BorderStyle != bsDialog)
        return;
    programmTrace(QStringLiteral("ThpForm.RescaleZweiterMonitor in"), 1);
    // Stored before the rescale, so a nested call on the same monitor during RescaleForm returns
    // at once.
    MonitorNum = nummer;
    oWinskal->RescaleForm(this);
    programmTrace(QStringLiteral("ThpForm.RescaleZweiterMonitor out"), 2);
}

QWidget* ThpForm::FindeNextControl(QWidget* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent)
{
    (void)CheckParent;
    QWidget* w = CurControl ? CurControl : this;
    // The focus chain is a ring, so coming back to CurControl means no other control fits. Without
    // CurControl that test cannot end the walk, and the limit of 1000 steps does.
    for (int n = 0; n < 1000; ++n) {
        w = GoForward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == CurControl)
            return nullptr;
        if (w != this && isAncestorOf(w) && (!CheckTabStop || (w->focusPolicy() & Qt::TabFocus))
            && istSichtbarUndAktiv(w, this))
            return w;
    }
    return nullptr;
}

// --- Keys and closing ----------------------------------------------------------------

QAbstractButton* ThpForm::cancelButton() const
{
    // An unset "Cancel" property converts to false, and the cast of a null entry gives null, so
    // neither needs a test of its own.
    for (const auto& c : m_components)
        if (auto* b = qobject_cast<QAbstractButton*>(c.data()))
            if (b->property("Cancel").toBool() && istSichtbarUndAktiv(b, this))
                return b;
    return nullptr;
}

QAbstractButton* ThpForm::defaultButton() const
{
    for (const auto& c : m_components)
        if (auto* b = qobject_cast<QPushButton*>(c.data()))
            if (b->isDefault() && istSichtbarUndAktiv(b, this))
                return b;
    return nullptr;
}

void ThpForm::keyPressEvent(QKeyEvent* e)
{
    // Enter on the numeric keypad arrives with KeypadModifier and must count as a plain key.
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        if (e->key() == Qt::Key_Escape) {
            // Only a cancel button answers Esc; without one nothing happens.
            if (QAbstractButton* b = cancelButton())
                b->click();
            e->accept();
            return;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // A focused button takes Enter ahead of the default button; a text field, or a button
            // that is hidden or disabled, leaves it to the default one.
            QAbstractButton* b = qobject_cast<QAbstractButton*>(focusWidget());
            if (!b || !istSichtbarUndAktiv(b, this))
                b = defaultButton();
            if (b)
                b->click();
            e->accept();
            return;
        }
    }
    // With Alt the toolkit's own mnemonics press the button anywhere; without
    // it only while the focused control takes no text, as in classic dialogs.
    if (e->modifiers() == Qt::NoModifier && hpformNimmtKeinenText(focusWidget(), this)) {
        if (QAbstractButton* b = zugriffstastenKnopf(e)) {
            // Moving the focus first lets the control that had it handle its focus loss before the
            // click handler runs.
            if (b->focusPolicy() != Qt::NoFocus)
                b->setFocus(Qt::ShortcutFocusReason);
            b->click();
            e->accept();
            return;
        }
    }
    QWidget::keyPressEvent(e); // not QDialog's: its Esc would reject
}

QAbstractButton* ThpForm::zugriffstastenKnopf(const QKeyEvent* e) const
{
    const QString text = e->text();
    QChar taste = text.size() == 1 ? text.at(0) : QChar();
    // Some key events carry no text; for printable ASCII the key code is the upper-case character
    // itself. Control characters and blanks are rejected below.
    if (taste.isNull() && e->key() >= Qt::Key_Space && e->key() <= Qt::Key_AsciiTilde)
        taste = QChar(e->key());
    if (taste.isNull() || !taste.isPrint() || taste.isSpace())
        return nullptr;
    taste = taste.toUpper();
    // The search covers all child buttons, not just the registered components. findChildren also
    // returns buttons of dialogs owned by this window, which the window() test leaves out.
    const QList<QAbstractButton*> knoepfe = findChildren<QAbstractButton*>();
    for (QAbstractButton* b : knoepfe)
        if (b->window() == this && b->isVisible() && b->isEnabled() && hpformZugriffszeichen(b->text()) == taste)
            return b;
    return nullptr;
}

void ThpForm::closeEvent(QCloseEvent* e)
{
    // If OnCloseQuery throws before changing darf, it stays true and the close goes on.
    bool darf = true;
    if (OnCloseQuery)
        guarded(this, [&] { OnCloseQuery(darf); });
    if (!darf) {
        e->ignore();
        return;
    }
    // For a visible dialog QDialog::closeEvent calls reject(), which is how the close box arrives
    // at mrCancel.
    QDialog::closeEvent(e);
}

// QDialog's own reject would end with 0, which equals mrNone here and could not be told from a
// failed run.
void ThpForm::reject() { done(mrCancel); }

bool ThpForm::focusNextPrevChild(bool next)
{
    // Without this mark the window keeps Qt's own tab order.
    if (!property("TabKetteGebaut").toBool())
        return QDialog::focusNextPrevChild(next);
    const std::vector<QWidget*> kette = tabKette(this);
    if (kette.empty())
        return false;
    const auto jetzt = std::find(kette.begin(), kette.end(), focusWidget());
    const int n = int(kette.size());
    // A focus outside the chain starts just beyond one end: forward from -1 reaches 0, backward
    // from n reaches n - 1.
    int i = jetzt == kette.end() ? (next ? -1 : n) : int(jetzt - kette.begin());
    for (int schritt = 0; schritt < n; ++schritt) {
        // Adding n keeps the remainder from going negative: with three controls, backward from 0
        // gives (0 - 1 + 3) % 3 = 2. After n steps the walk is back at its start, so a sole usable
        // control gets the focus again.
        i = (i + (next ? 1 : -1) + n) % n;
        QWidget* w = kette[size_t(i)];
        if (w->isVisible() && w->isEnabled()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

// --- Runner and answers ------------------------------------------------------------

void installModalRunner(ModalRunner runner) { modalRunnerSlot() = std::move(runner); }

bool modalRunnerInstalliert() { return bool(modalRunnerSlot()); }

bool ohneBildschirm()
{
    // No application object, or one without a GUI, counts as having no screen; platformName() is
    // asked only once a GUI application exists.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return true;
    const QString plattform = QGuiApplication::platformName();
    return plattform == QLatin1String("offscreen") || plattform == QLatin1String("minimal");
}

int runModal(ThpForm& f)
{
    // The runner is called in place, not as a copy, so it must not install another runner while it
    // is running. Its return value is passed on as the modal result.
    if (modalRunnerSlot())
        return modalRunnerSlot()(f);
    return f.exec();
}

TAntwortGeber* antwortGeber() { return g_antwortGeber; }
// Only the pointer is stored, so the object must live until another one or nullptr is installed.
void installAntwortGeber(TAntwortGeber* geber) { g_antwortGeber = geber; }

void guarded(ThpForm* f, const std::function<void()>& handler)
{
    // The text is taken out of the catch block, so the error window opens after the exception has
    // been dealt with.
    QString fehler;
    try {
        handler();
        return;
    } catch (...) {
        fehler = hpformFehlerText(std::current_exception());
    }
    userDialogs().hpFehler(fehler);
    // done() comes after the message and only in a modal run; a window shown without one stays
    // open, and f may be null.
    if (f && f->imModalLauf())
        f->done(mrNone);
}

} // namespace melvok
