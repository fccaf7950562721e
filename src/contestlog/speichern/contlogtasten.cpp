// The log window's keys: Enter in the entry fields, the window's function
// keys, clearing the row, the band and mode change with their pick lists,
// the exchange fields' change handler and the buttons of the entry area.
#include "contestlog/window/contlogstd.h"

#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/helfer/contlogfenster.h"
#include "core/services/programmfkt.h"
#include "core/services/statistikentype.h"
#include "refdata/baender.h"
#include "refdata/modi.h"
#include "settings/setups.h"
#include "shell/hilfe.h"
#include "ui/browser/hpbrow.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpdatum.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/meldungen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

namespace melvok {

namespace {

void tastenTrace(const QString& s, int level)
{
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(s, level);
}

// The help page of the log window.
constexpr int kHilfeContestLog = 310110029;

// Tests visibility relative to the window, so a control counts as visible even while the window
// itself is not yet shown, provided neither it nor a parent below the window is hidden. A null
// pointer counts as not visible, which lets callers pass optional controls.
bool sichtbar(const QWidget* w) { return w && w->isVisibleTo(w->window()); }

// The default report of a mode: "599" for CW and digital sub-modes, "59 "
// otherwise; "-01" for FT4 and FT8.
QString standardRST(const QString& bufferMode, const ThpEdit* emode)
{
    // A visible emode decides the report on its own, whatever bufferMode says. Each result is
    // exactly three characters long ("59 " carries a blank), because the callers split report and
    // exchange at position 3.
    QString r = (bufferMode == QLatin1String("CW") || sichtbar(emode)) ? QStringLiteral("599") : QStringLiteral("59 ");
    if (sichtbar(emode)) {
        const QString m = emode->text().trimmed().toUpper();
        if (m == QLatin1String("FT4") || m == QLatin1String("FT8"))
            r = QStringLiteral("-01");
    }
    return r;
}

// Pads or cuts to exactly three characters: "59" becomes "59 ", "5999" becomes "599". The exchange
// is appended directly behind it and found again with mid(3), so any other length would shift it.
QString auf3(const QString& s) { return s.leftJustified(3, QLatin1Char(' '), true); }

// The sent exchange's serial of kind art (per band or per mode) set to nr
// after a band or mode change; x gets the exchange after the report. False
// when the contest sends no serial of that kind.
bool tastenSerieGesendet(TContestRec& rec, std::int32_t art, int nr, QString& x)
{
    // x stays untouched on this path, so a caller may pass in the present exchange and go on using
    // it after a false answer.
    if (rec.ZweitRSTs != art && rec.DrittRSTs != art)
        return false;
    // Pads to at least three digits and does not cut: 7 gives "007", 1234 stays "1234".
    const QString s = QString::number(nr).rightJustified(3, QLatin1Char('0'));
    if (rec.ZweitRSTs == art)
        rec.sZweitRSTs = s;
    else
        rec.sDrittRSTs = s;
    // Joins the sent fields with slashes and leaves out an empty third or fourth one: "007" and
    // "B12" give "007/B12", "007" alone stays "007".
    x = rec.sZweitRSTs.str();
    if (!rec.sDrittRSTs.str().isEmpty())
        x += QLatin1Char('/') + rec.sDrittRSTs.str();
    if (!rec.sViertRSTs.str().isEmpty())
        x += QLatin1Char('/') + rec.sViertRSTs.str();
    return true;
}

// The operator is told that mode is too long to be stored.
void modeZuLang(const QString& mode)
{
    // Only tells the operator; refusing the mode is left to the callers, which do so even when
    // there is no message service.
    if (oMessages)
        oMessages->hpAchtung(
            QString::fromUtf8("Ungültige Daten!"),
            SprachText(QString::fromUtf8("Die Betriebsart „%1“ ist länger als %2 Zeichen und kann so nicht "
                                         "gespeichert werden: bitte die Sendeart eingeben (z. B. FT8, RTTY).")
                           .arg(mode)
                           .arg(kModeLaenge),
                       QStringLiteral("The mode \"%1\" is longer than %2 characters and cannot be stored: please "
                                      "enter the mode (e.g. FT8, RTTY).")
                           .arg(mode)
                           .arg(kModeLaenge)));
}

} // namespace

// --- Joining the window ---------------------------------------------------------------

void TContestLogStd::verbindeSpeicherWeg()
{
    // The window sees every key first (the classic key preview): its own and
    // those of every control that can take the focus.
    installEventFilter(this);
    // Reaches the child controls that exist at this moment, nested ones included. A control
    // created later needs its own installEventFilter call, or its keys bypass FormKeyDown.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus)
            w->installEventFilter(this);
    // Installed whatever its focus policy, because ereignisTasten waits for its mouse release. If
    // the loop above has already covered it, Qt keeps a single registration, so the event still
    // arrives once.
    MenueBeenden->installEventFilter(this);

    for (ThpEdit* e : {eCall, eRSTs1, eRSTs2, eRSTs3, eRSTs4, eRSTr1, eRSTr2, eRSTr3, eRSTr4, eCall2, eFreq, eName,
                       eQTH, ezeitT, eDatumT, emode})
        e->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { eCallKeyDown(s, k, m); };
    // These two fields may be absent, hence the null check; the fields of the loop above must all
    // exist by now.
    for (ThpEdit* e : std::initializer_list<ThpEdit*>{eDatumD, eZeitD})
        if (e)
            e->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { eCallKeyDown(s, k, m); };
    // Chains to the handler already set on the field, which runs first; it is captured by value
    // because OnChange is overwritten. Calling this method twice would nest the wrappers and run
    // eRSTr2Change twice for each change.
    for (ThpEdit* e : {eRSTr2, eRSTr3, eRSTr4, eRSTs2, eRSTs3, eRSTs4}) {
        TEditEvent vorher = e->OnChange;
        e->OnChange = [this, vorher](QObject* s) {
            if (vorher)
                vorher(s);
            eRSTr2Change(s);
        };
    }
    // Skips buttons that do not exist and hands the button itself to the handler as Sender. The
    // function keys call several of the same handlers with nullptr, so a handler wired here must
    // not rely on Sender.
    auto klick = [this](ThpBitBtn* b, void (TContestLogStd::*f)(QObject*)) {
        if (b)
            b->OnClick = [this, b, f] { (this->*f)(b); };
    };
    klick(btnCleara1, &TContestLogStd::btnCleara1Click);
    klick(btnClearb1, &TContestLogStd::btnCleara1Click);
    for (ThpBitBtn* b : {btnBanda1, btnBanda2, btnBandb1, btnBandb2})
        klick(b, &TContestLogStd::btnBanda1Click);
    klick(btnModea1, &TContestLogStd::btnModea1Click);
    klick(btnModeb1, &TContestLogStd::btnModea1Click);
    klick(btnCallsuchea1, &TContestLogStd::btnCallsuchea1Click);
    klick(btnCallsucheb1, &TContestLogStd::btnCallsuchea1Click);
    klick(btnKorrektura, &TContestLogStd::btnKorrekturaClick);
    klick(btnKorrekturb, &TContestLogStd::btnKorrekturaClick);
    klick(btnNotiza1, &TContestLogStd::btnNotiza1Click);
    klick(btnNotizb1, &TContestLogStd::btnNotiza1Click);
    klick(btnNameqtha, &TContestLogStd::btnNameqthaClick);
    klick(btnNameqthb, &TContestLogStd::btnNameqthaClick);
    for (ThpBitBtn* b : {btnListea1, btnListea2, btnListeb1, btnListeb2})
        klick(b, &TContestLogStd::btnListea1Click);
    klick(btnBandliste, &TContestLogStd::btnBandlisteClick);
    klick(btnbeendena, &TContestLogStd::btnendeClick);
    for (ThpBitBtn* b : {btnHilfea, btnHilfeb})
        if (b)
            b->OnClick = [this] { TContLogFenster::btnHilfeClick(0, this); };
    connect(listband, &QListWidget::itemDoubleClicked, this,
            [this] { guarded(this, [this] { listbandDblClick(listband); }); });
    connect(listmode, &QListWidget::itemDoubleClicked, this,
            [this] { guarded(this, [this] { listmodeDblClick(listmode); }); });
}

// Returning true swallows the event, false lets it go on to the control it was meant for. A key
// passes FormKeyDown first, then the handler of the open pick list, and only then the focused
// control.
bool TContestLogStd::ereignisTasten(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease && o == MenueBeenden) {
        btnendeClick(MenueBeenden);
        return true;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* w = qobject_cast<QWidget*>(o);
    // Without a focused widget the window itself is accepted as the receiver, so the function keys
    // still work then.
    QWidget* fokus = QApplication::focusWidget();
    // A key once, where it is typed: a key the focused control did not take
    // travels on to its parents, which see it again.
    if (!w || !(w == fokus || (!fokus && w == this)) || !(w == this || isAncestorOf(w)))
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // A working copy: the handlers take it by reference and set it to 0 to say the key is used up.
    // The event itself is not changed.
    int key = k->key();
    FormKeyDown(o, key, k->modifiers());
    if (key == 0)
        return true;
    if (o == listband) {
        listbandKeyDown(o, key, k->modifiers());
        return key == 0;
    }
    if (o == listmode) {
        listmodeKeyDown(o, key, k->modifiers());
        return key == 0;
    }
    return false;
}

// --- Keys ------------------------------------------------------------------------

void TContestLogStd::eCallKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    (void)Shift;
    // Reset on every key and set to 1 below only for Enter, so it tells whether the last key in an
    // entry field was Enter.
    GetLastCommand = 0;
    const TContestRec& rec = AktContestRec();
    // The name can sit in its own field or in received field 2 or 3, depending on the contest's
    // exchange. Any key that reaches this handler there sets the flag, Enter included, since the
    // test comes before the Enter check.
    if (Sender == eName || (Sender == eRSTr2 && rec.ZweitRSTr == eRSTName)
        || (Sender == eRSTr3 && rec.DrittRSTr == eRSTName))
        enamemanuell = true;
    if (Sender == eQTH || (Sender == eRSTr2 && rec.ZweitRSTr == eRSTQTH)
        || (Sender == eRSTr3 && rec.DrittRSTr == eRSTQTH))
        eqthmanuell = true;
    if (Key != Qt::Key_Return && Key != Qt::Key_Enter)
        return;
    GetLastCommand = 1;
    // Cleared before the work starts, so Enter is used up on both paths below.
    Key = 0;
    // A true answer ends the Enter here; only after false does eCallKeyDownPrim handle it for the
    // row as a whole.
    if (TContLogFenster::NaechstesEingabeFeld(qobject_cast<QWidget*>(Sender), eRSTr4, eRSTr3, eRSTr2, eRSTr1,
                                              rec.SWLMode, eQTH, GetZeitEdit(), GetDatumEdit()))
        return;
    TContLogFenster::eCallKeyDownPrim(Sender, this, panelEingabe, panelMittePunkteStattMulti, emode);
}

void TContestLogStd::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    // The keypad flag is masked out so that it does not count as a modifier. Keys with Shift, Ctrl
    // or a combination of modifiers leave here untouched; only plain keys and Alt alone reach the
    // switch.
    const Qt::KeyboardModifiers m = Shift & ~Qt::KeypadModifier;
    const bool alt = m == Qt::AltModifier;
    if (m != Qt::NoModifier && !alt)
        return;
    switch (Key) {
    case Qt::Key_Escape:
        // The DX-spot text field takes its own Esc.
        if (alt || Sender == eclustertext)
            return;
        Key = 0;
        // An open band list takes Esc for itself and the row stays as typed. Otherwise Esc clears
        // the row, which also hides an open mode list.
        if (sichtbar(listband)) {
            listband->hide();
            // Back where the list was opened from, so typing goes on there.
            if (vorband)
                vorband->setFocus(Qt::OtherFocusReason);
        } else
            btnCleara1Click(nullptr);
        return;
    case Qt::Key_F1:
        if (alt)
            return;
        Key = 0;
        ZeigeHilfe(kHilfeContestLog, this);
        return;
    case Qt::Key_F3:
        // Taken without any action, so the focused control does not get F3.
        Key = 0;
        return;
    case Qt::Key_F4:
        // With Alt as well: when the window manager passes Alt+F4 on, it
        // opens the search and does not close the log window.
        Key = 0;
        btnCallsuchea1Click(nullptr);
        return;
    case Qt::Key_F5:
        Key = 0;
        btnListea1Click(nullptr);
        return;
    case Qt::Key_F6:
        Key = 0;
        btnNotiza1Click(nullptr);
        return;
    case Qt::Key_F7:
        Key = 0;
        btnModea1Click(nullptr);
        return;
    case Qt::Key_F8:
        Key = 0;
        btnBanda1Click(nullptr);
        return;
    case Qt::Key_F9:
        Key = 0;
        // The key is used up in any case, but the fields switch only where the layout shows this
        // button.
        if (sichtbar(btnNameqtha))
            btnNameqthaClick(btnNameqtha);
        return;
    case Qt::Key_F11:
        // The party chart; the key goes on to the focused control.
        if (!alt && (GetTyp() == u'P' || GetTyp() == u'5'))
            btnauswertungaClick(nullptr);
        return;
    case Qt::Key_F12:
        Key = 0;
        if (btnKorrektura)
            btnKorrektura->Click();
        return;
    case Qt::Key_Q:
        // Consumed: the focused field would take the letter otherwise (on
        // Linux a line edit types Alt+letter as text).
        if (alt) {
            Key = 0;
            QString caption;
            TContLogAlle::lQSLsClick(aktqsls, caption);
            lQSLs->setText(caption);
        }
        return;
    case Qt::Key_W:
        if (alt) {
            Key = 0;
            if (btnKorrektura)
                btnKorrektura->Click();
        }
        return;
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
        if (alt && (Shift & Qt::KeypadModifier)) {
            Key = 0;
            ThpEdit* ziel = Key == Qt::Key_1 ? eRSTr2 : Key == Qt::Key_2 ? eRSTr3 : eRSTr4;
            if (sichtbar(ziel))
                ziel->setFocus(Qt::ShortcutFocusReason);
        }
        return;
    default:
        return;
    }
}

// --- Clearing, band and mode --------------------------------------------------------

void TContestLogStd::btnCleara1Click(QObject* Sender)
{
    (void)Sender;
    listband->hide();
    listmode->hide();
    // The row's judged new multipliers go back before the preparation
    // counts the band: taken back after it, they would come off the count
    // a second time (and the band's counters would keep them when the call
    // field's change comes too late to take them back).
    NimmNeueMultiesZurueck();
    preeingabe(0, nullptr);
}

// Works on the record, not on the entry fields: the caller runs EditorInQSO before and QSOinEditor
// after it, as listbandDblClick does. The row is copied, numbers and multipliers are worked out
// for the new band, and the copy is written back.
void TContestLogStd::WechsleBand(char was, bool VonBrow)
{
    (void)VonBrow;
    tastenTrace(QStringLiteral("TContestLogStd.WechsleBand ") + QChar(was), 3);
    // Runs before the session gets the new band, so the row's multipliers are taken back while the
    // band they were judged on is still the current one.
    NimmNeueMultiesZurueck();
    sitzung().setzeBandUndMode(was, aktMode());
    sitzung().setzeBandName(oBaender ? oBaender->Code2BandName(QChar(was), false) : QString());
    if (sitzung().dbcontestQSO()) {
        TdbContest& q = *sitzung().dbcontestQSO();
        TdbContest kopie(q.GetTyp(), q.GetLogNummer(), eTreiberSQLite);
        // Without a database behind the copy the row is left alone; the session's band and the
        // labels below change all the same.
        if (kopie.getDB()) {
            (void)kopie.copyFrom(&q, eDBcopyPrim, eDBAddStd);
            if (TContLogAlle* r = contlogalle()) {
                int maxnr = 0, band = 1, mode = 1;
                r->_prim_get_Maxnummern(false, aktBand(), aktMode().str(), maxnr, band, mode, q);
                // Only the number on the band is taken from the query; the running serial and the
                // number in the mode keep their values.
                sitzung().setzeNummern(sitzung().aktlfdnummer(), band, sitzung().aktnraufmode());
            }
            if (BrowLogbuch)
                BrowLogbuch->SetAndUpdateBrowser(0, eBrowRefLetzte, true, QString());
            // Recounted for the new band before BewerteMulti judges the copy, so that the
            // judgement rests on that band's counts.
            ZaehleAktMulties();
            (void)kopie.setclBandcode(aktBand());
            sitzung().vergissNeueMulties();
            (void)BewerteMulti(kopie, false, nullptr);
            // The save leaves the stored QSO's frequency here; it belongs to the band just left.
            lastfreq = 0;
            // The row takes over the copy with its new band and judgement. The band number has to
            // be set after copyFrom, which would otherwise bring the copy's old number back.
            q.Clear();
            (void)q.copyFrom(&kopie, eDBcopyPrim, eDBAddStd);
            (void)q.setclNrAufBand(sitzung().aktnraufband());
            // A serial counted per band follows the band into the sent
            // exchange, as the next row's preparation puts it there.
            TContestRec& rec = AktContestRec();
            QString x;
            // Keeps the report and replaces everything after it: "59 007/B12" with band number 12
            // becomes "59 012/B12". When no sent field counts per band, or in SWL mode, the sent
            // exchange stays as it is.
            if (!rec.SWLMode && tastenSerieGesendet(rec, eRSTLfdNrBand, sitzung().aktnraufband(), x))
                (void)q.setclRSTs(auf3(q.clRSTs().left(3)) + x);
        }
    }
    const QString band = sitzung().wagBand().str();
    const char16_t typ = GetTyp();
    lePunkte_->setText(SprachText(QStringLiteral("Punkte "), QStringLiteral("Score ")) + band);
    QString multi = (typ == u'5' || typ == u'P') ? QString::fromUtf8("Präfixe ") : QStringLiteral("Multi ");
    // For these two values the multiplier label names the band, for others it stays general.
    if (AktContestRec().MultiPro == 0 || AktContestRec().MultiPro == 2)
        multi += band;
    lemulti_->setText(multi);
    leqso_->setText(QStringLiteral("QSO ") + band);
    ZeigePunktestand();
    // Paints at once instead of waiting for the event loop, so the new labels do not lag behind
    // the change.
    repaint();
}

// The counterpart of WechsleBand for the mode, with the same duty for the caller to move the
// fields into the record before and back after. It also sets new default reports and the
// frequency.
void TContestLogStd::WechsleMode(const QString& mode)
{
    // Tested before anything is changed, so a refused mode leaves session and row as they were.
    if (mode.size() > kModeLaenge) {
        modeZuLang(mode);
        return;
    }
    sitzung().setzeBandUndMode(aktBand(), hpstring6(mode));
    NimmNeueMultiesZurueck();
    if (!sitzung().dbcontestQSO())
        return;
    TdbContest& q = *sitzung().dbcontestQSO();
    TdbContest kopie(q.GetTyp(), q.GetLogNummer(), eTreiberSQLite);
    if (!kopie.getDB())
        return;
    (void)kopie.copyFrom(&q, eDBcopyPrim, eDBAddStd);
    if (TContLogAlle* r = contlogalle()) {
        int maxnr = 0, band = 1, modeNr = 1;
        r->_prim_get_Maxnummern(false, aktBand(), aktMode().str(), maxnr, band, modeNr, q);
        // Here only the number in the mode is new; the running serial and the number on the band
        // stay.
        sitzung().setzeNummern(sitzung().aktlfdnummer(), sitzung().aktnraufband(), modeNr);
    }
    ZaehleAktMulties();
    (void)kopie.setclMode(aktMode().str());
    sitzung().vergissNeueMulties();
    (void)BewerteMulti(kopie, false, nullptr);
    lastfreq = 0;
    q.Clear();
    (void)q.copyFrom(&kopie, eDBcopyPrim, eDBAddStd);
    (void)q.setclNrAufMode(std::uint16_t(sitzung().aktnraufmode()));

    TContestRec& rec = AktContestRec();
    const char16_t typ = GetTyp();
    if (!rec.SWLMode) {
        const QString rsts = q.clRSTs();
        // Splits the sent text into report and exchange. From CW to SSB, "599007" becomes "59 "
        // and "007"; the second part changes only when a sent field counts per mode. Type 'j'
        // keeps its report.
        QString r = rsts.left(3);
        QString x = rsts.mid(3);
        if (typ != u'j')
            r = standardRST(q.clMode(), emode);
        (void)tastenSerieGesendet(rec, eRSTLfdNrMode, sitzung().aktnraufmode(), x);
        (void)q.setclRSTs(auf3(r) + x);
        if (typ != u'j')
            (void)q.setclRSTr(auf3(standardRST(q.clMode(), emode)));
    }
    // Type 'u' has fixed frequencies on bands 'b' and 'c'. Otherwise the band and mode tables give
    // the value, and it stays 0 when either table is not loaded.
    double f = 0;
    if (typ == u'u' && aktBand() == 'b')
        f = 3.7;
    else if (typ == u'u' && aktBand() == 'c')
        f = 7.1;
    else if (oBaender && oModi)
        f = oBaender->Code2Freq(QChar(aktBand()), oModi->GetModeCode(aktMode().str()));
    (void)q.setclfreq(f);
    eFreq->SetValue(f);
}

// --- Pick lists ---------------------------------------------------------------------

void TContestLogStd::btnBanda1Click(QObject* Sender)
{
    (void)Sender;
    if (sichtbar(listband)) {
        listband->hide();
        return;
    }
    listmode->hide();
    listband->move(lband->x(), lband->y());
    for (int i = 0; i < listband->count(); ++i)
        if (oBaender && oBaender->BandName2Code(listband->item(i)->text()) == QChar(aktBand()))
            listband->setCurrentRow(i);
    // Remembered before the list takes the focus; Esc and a finished choice return there. Both
    // pick lists share this one field.
    vorband = QApplication::focusWidget();
    // With two bands there is nothing to pick: the other one is taken at once and the list is not
    // shown. Row 1 goes to row 0, anything else, no selection included, goes to row 1.
    if (listband->count() == 2) {
        listband->setCurrentRow(listband->currentRow() == 1 ? 0 : 1);
        listbandDblClick(listband);
        return;
    }
    // Qt answers -1 for a row that does not exist, so an empty list falls back to a scaled height
    // of 16.
    const int zeile = listband->sizeHintForRow(0) > 0 ? listband->sizeHintForRow(0) : Wert2ScreenX(16, eFontFaktorHeight);
    // As tall as its rows plus a small margin, but not past the lower edge of the entry panel: six
    // rows of 20 need 120 plus the margin.
    listband->resize(listband->width(), std::min(panelEingabe->height() - listband->y(),
                                                 Wert2ScreenX(5, eFontFaktorHeight) + listband->count() * zeile));
    listband->show();
    listband->raise();
    listband->setFocus(Qt::OtherFocusReason);
}

void TContestLogStd::btnModea1Click(QObject* Sender)
{
    (void)Sender;
    if (sichtbar(listmode)) {
        listmode->hide();
        return;
    }
    listband->hide();
    // One or two modes open at the mode label; a longer list starts at the band label.
    listmode->move(lMode->x(), listmode->count() < 3 ? lMode->y() : lband->y());
    // A digital mode such as FT8 matches no entry named "DIGI"; the row of the last choice then
    // stays current, and the switch between two entries below starts from it.
    for (int i = 0; i < listmode->count(); ++i)
        if (listmode->item(i)->text() == aktMode().str())
            listmode->setCurrentRow(i);
    vorband = QApplication::focusWidget();
    if (listmode->count() == 2) {
        listmode->setCurrentRow(listmode->currentRow() == 1 ? 0 : 1);
        listmodeDblClick(listmode);
        return;
    }
    const int zeile = listmode->sizeHintForRow(0) > 0 ? listmode->sizeHintForRow(0) : Wert2ScreenX(16, eFontFaktorHeight);
    listmode->resize(listmode->width(), std::min(panelEingabe->height() - listmode->y(),
                                                 Wert2ScreenX(5, eFontFaktorHeight) + listmode->count() * zeile));
    listmode->show();
    listmode->raise();
    listmode->setFocus(Qt::OtherFocusReason);
}

// Only Enter is used up; other keys keep their value, so the list handles arrows and letters
// itself.
void TContestLogStd::listbandKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    (void)Shift;
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        Key = 0;
        listbandDblClick(Sender);
    }
}

void TContestLogStd::listmodeKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    (void)Shift;
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        Key = 0;
        listmodeDblClick(Sender);
    }
}

void TContestLogStd::listbandDblClick(QObject* Sender)
{
    (void)Sender;
    if (QListWidgetItem* it = listband->currentItem()) {
        // The typed fields must be in the record first: WechsleBand copies the record, and
        // QSOinEditor below writes it back over the fields.
        EditorInQSO();
        const QChar code = oBaender ? oBaender->BandName2Code(it->text()) : QChar();
        // An unknown band name gives code 0 and is ignored, and choosing the current band again
        // does not recount anything.
        if (code.unicode() != 0 && char(code.unicode()) != aktBand())
            WechsleBand(char(code.unicode()), false);
        QSOinEditor();
        // The focus moves before the list is hidden, because Qt would pass it to some other
        // control when the focused widget disappears.
        if (vorband)
            vorband->setFocus(Qt::OtherFocusReason);
    }
    listband->hide();
}

void TContestLogStd::listmodeDblClick(QObject* Sender)
{
    (void)Sender;
    if (QListWidgetItem* it = listmode->currentItem()) {
        EditorInQSO();
        QString m = it->text();
        // Hidden first because its visibility counts as "digital" when standardRST picks the
        // report; it comes back below only for a digital entry.
        emode->hide();
        if (m == QLatin1String("DIGITAL") || m == QLatin1String("DIGI") || m == QLatin1String("MGM")) {
            const QString vorgabe = m == QLatin1String("MGM") ? m : QStringLiteral("DIGI");
            m = emode->text().trimmed();
            if (m == QLatin1String("SSB") || m == QLatin1String("CW") || m == QLatin1String("FM") || m.isEmpty()) {
                // The contest's digital entry as the window opens on it:
                // its digital mode, else "DIGI" ("DIGITAL" does not fit
                // the QSO's mode and would be stored cut).
                const QString digimode = AktContestRec().Digimode.str().trimmed();
                // A contest with digital mode "RTTY" gives "RTTY"; an empty or overlong one gives
                // "MGM" for that entry and "DIGI" for the other two. A digital mode already in
                // emode does not get here and is kept.
                m = !digimode.isEmpty() && digimode.size() <= kModeLaenge ? digimode : vorgabe;
                emode->setText(m);
            }
            emode->move(lMode->x(), lMode->y() - Wert2ScreenX(4, eFontFaktorHeight));
            emode->show();
        }
        if (m.size() > kModeLaenge) {
            modeZuLang(m);
        } else if (m != aktMode().str()) {
            WechsleMode(m);
            if (GetTyp() != u'j') {
                TdbContest& q = *sitzung().dbcontestQSO();
                QString r = QStringLiteral("59 ");
                if (q.clMode() == QLatin1String("CW") || sichtbar(emode))
                    r[2] = QLatin1Char('9');
                if (!RSTsVorgeben())
                    (void)q.setclRSTs(r + q.clRSTs().mid(3));
                if (!RSTrVorgeben())
                    (void)q.setclRSTr(r + q.clRSTr().mid(3));
            }
        }
        QSOinEditor();
        if (vorband)
            vorband->setFocus(Qt::OtherFocusReason);
    }
    listmode->hide();
}

// --- The exchange fields ---------------------------------------------------------------

void TContestLogStd::eRSTr2Change(QObject* Sender)
{
    // The save raises this lock while it rewrites the received fields, so its own changes do not
    // run through here.
    if (RSTChangeSperre || !sitzung().dbcontestQSO())
        return;
    TdbContest& q = *sitzung().dbcontestQSO();
    const TContestRec& rec = AktContestRec();
    EditorInQSO();
    // 2. A DOK or locator typed before the call already shows its state.
    if (q.clCALL().isEmpty()) {
        leercall = true;
        (void)q.setclCALL(QStringLiteral("DL0"));
        // CheckMulti needs a call to judge the field, so the record carries one for just this step
        // and is emptied again right after.
        CheckMulti();
        (void)q.setclCALL(QString());
    }
    // 3. A locator typed by hand.
    auto* e = dynamic_cast<ThpEdit*>(Sender);
    auto istLoc = [](std::int32_t art) { return art == eRSTLoc4 || art == eRSTLoc6; };
    // Starts with the fourth character, the shortest complete locator: "JO3" does nothing, "JO31"
    // computes. The field must also be the one that holds a locator in this contest.
    if (e && e->text().size() > 3
        && ((e == eRSTr2 && istLoc(rec.ZweitRSTr)) || (e == eRSTr3 && istLoc(rec.DrittRSTr))
            || (e == eRSTr4 && istLoc(rec.ViertRSTr)))) {
        // Emptied before the calculation, so that no bearing or distance of an earlier locator
        // remains if the new one gives none.
        lbeam->clear();
        lqrb->clear();
        // Only text in the focused field counts as typed by hand; a change made by the program
        // leaves manuellloc alone.
        if (e->hasFocus())
            manuellloc = e->text();
        BerechneEntfernung();
    }
    const bool fix = q.GetTyp() == eContestQSO;
    // 4. Received field 2 is the name.
    if (rec.ZweitRSTr == eRSTName) {
        // Leaves the whole handler, so QSOinEditor is skipped too. The branch for field 3 skips
        // only its own part.
        if (inNameChange)
            return;
        wagCallname = eRSTr2->text();
        const int l3 = int(eRSTr3->text().size()), l4 = int(eRSTr4->text().size());
        if (fix) {
            // The name gives way to the other received fields: with a three-character DOK it keeps
            // 16 - 3 = 13 characters. The lower bound 0 matters, because QString::left returns the
            // whole text for a negative length.
            if (rec.DrittRSTr == eRSTDOK)
                wagCallname = wagCallname.left(std::max(0, 16 - l3));
            if (rec.DrittRSTr == eRSTDOK && (rec.ViertRSTr == eRSTLoc4 || rec.ViertRSTr == eRSTLoc6))
                wagCallname = wagCallname.left(std::max(0, 15 - l3 - l4));
            // Serial "012" and DOK "B12" leave 15 - 3 - 3 = 9 characters, so "Christopher" is
            // stored as "Christoph".
            if (rec.DrittRSTr == eRSTLfdNr && rec.ViertRSTr == eRSTDOK)
                wagCallname = wagCallname.left(std::max(0, 15 - l3 - l4));
            if (rec.DrittRSTr == eRSTFrei)
                wagCallname = wagCallname.left(std::max(0, 15 - l3));
            if (rec.DrittRSTr == eRSTQTH)
                wagCallname = wagCallname.left(std::max(0, 15 - l3));
        }
        if (rec.DrittRSTr == eRSTQTH)
            wagCallQTH = eRSTr3->text();
        (void)q.setclName(wagCallname);
        if (rec.DrittRSTr == eRSTQTH)
            (void)q.setclQTH(wagCallQTH);
    }
    // 5. Received field 3 is the name.
    if (rec.DrittRSTr == eRSTName) {
        if (!inNameChange) {
            wagCallname = eRSTr3->text();
            // A six-character locator in field 2 leaves 15 - 6 = 9 characters for the name.
            if (fix && rec.ZweitRSTr == eRSTLoc6)
                wagCallname = wagCallname.left(std::max(0, 15 - int(eRSTr2->text().size())));
            (void)q.setclName(wagCallname);
        }
    }
    QSOinEditor();
}

// --- Buttons of the entry area --------------------------------------------------------

// The QSO list window in its three kinds: the band log of the current band,
// the call search and the correction list over all bands.
void TContestLogStd::btnBandlisteClick(QObject* Sender)
{
    (void)Sender;
    zeigeQSOListe(2);
    btnCleara1Click(nullptr);
}

void TContestLogStd::btnCallsuchea1Click(QObject* Sender)
{
    (void)Sender;
    // Unlike the band log and the correction list, this handler does not prepare the row anew
    // afterwards.
    zeigeQSOListe(1);
}

void TContestLogStd::btnKorrekturaClick(QObject* Sender)
{
    (void)Sender;
    zeigeQSOListe(0);
    // The log list follows the QSO last handled in the list window.
    if (BrowLogbuch && sitzung().dbcontestQSO())
        BrowLogbuch->SetAndUpdateBrowser(sitzung().dbcontestQSO()->getWorkRefNr(), eBrowRefLetzte, true, QString());
    btnCleara1Click(nullptr);
}

void TContestLogStd::btnNotiza1Click(QObject* Sender)
{
    (void)Sender;
    TdbContest* kopf = KopfTabelle();
    // The row is cleared only when the note dialog answers true; otherwise the typed entry stays.
    if (kopf && sitzung().dbcontestQSO() && TContLogFenster::btnNotizClick(*kopf, *sitzung().dbcontestQSO()))
        btnCleara1Click(nullptr);
}

void TContestLogStd::btnNameqthaClick(QObject* Sender)
{
    (void)Sender;
    listband->hide();
    listmode->hide();
    TContLogFenster::NameqthChangeVis(leFreq, leName, leQTH, eFreq, eName, eQTH, lcallname);
}

void TContestLogStd::btnendeClick(QObject* Sender)
{
    (void)Sender;
    if (BrowLogbuch)
        BrowLogbuch->ShowHint(false);
    if (isModal())
        setModalResult(0);
    close();
}

void TContestLogStd::btnNeuClick(QObject* Sender)
{
    (void)Sender;
    if (BrowLogbuch && BrowLogbuch->GetCurrentKeyNr() != 8) {
        const QString b = QString(QChar(aktBand()));
        BrowLogbuch->ResetBrow(0, 8, b, b, true, true, eBrowRefLetzte);
    }
    if (lastBand != 0 && lastBand != aktBand()) {
        // Current and last band change places, so the next press leads back: with 'c' current and
        // 'b' last, 'b' becomes current and 'c' last. The copy is needed because lastBand is
        // overwritten first. WechsleBand is not used, since preeingabe prepares the row anyway.
        const char band = lastBand;
        lastBand = aktBand();
        sitzung().setzeBandUndMode(band, aktMode());
    }
    preeingabe(0, nullptr);
}

void TContestLogStd::btnListea1Click(QObject* Sender)
{
    (void)Sender;
    if (!BrowLogbuch)
        return;
    TContLogFenster::EnableButtonsOben(false, panelButtonsa, panelButtonsb, PanelUnten,
                                       BrowLogbuch->CaptionPanel.data(), nullptr, BrowLogbuch, QString(),
                                       BrowCtrlLog);
    // The focus goes to the list's inner data control where there is one, so that the keys work in
    // the list at once.
    if (QWidget* g = BrowLogbuch->DBControl())
        g->setFocus(Qt::OtherFocusReason);
    else
        BrowLogbuch->setFocus(Qt::OtherFocusReason);
}

} // namespace melvok
