// "QSO ändern": load, show and verify one stored QSO, and take the edits
// into the QSO buffer (the log session stores them).
#include "contestlog/korrektur/contesteingabestd2.h"

#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/logfkt/eingcont2alle.h"
#include "contestlog/prefixliste/datenprefix.h"
#include "contestlog/window/contlogstdfkt.h"
#include "core/dates/hpdates.h"
#include "core/hooks.h"
#include "core/services/statistikentype.h"
#include "refdata/baender.h"
#include "refdata/locator.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/meldungen.h"
#include "ui/forms/formbauer.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>

namespace melvok {

namespace {

// Pads a serial number to three digits: "7" and " 7 " become "007", "59" becomes "059". A number
// that already has three or more characters, an empty text and anything that is not a number come
// back exactly as given, blanks included.
QString qaePad3(const QString& s)
{
    const QString t = s.trimmed();
    bool zahl = false;
    (void)t.toInt(&zahl);
    return zahl && t.size() < 3 ? t.rightJustified(3, QLatin1Char('0')) : s;
}

QString qaeText(ThpEdit* e)
{
    QString s;
    e->GetValue(s);
    return s;
}

// The date and the time as the dialog shows them; below 0 (the date: 0 or
// below) when they do not read.
std::int32_t qaeDatum(const QString& s) { return ToDates::DateStringToDate(s.trimmed(), QStringLiteral("dd.mm.yyyy")); }
std::int32_t qaeZeit(const QString& s)
{
    // Hours and minutes (seconds where typed), each in its range: the time
    // reader itself takes an empty or a cut text as 00:00 and a 60th minute
    // as the next hour (12:60 as 13:00), which a stored QSO must not get.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    // The hour may have one digit, the minutes need two: "7:05" passes, "7:5" does not.
    const QRegularExpressionMatch m = form.match(s.trimmed());
    if (!m.hasMatch() || m.captured(1).toInt() > 23 || m.captured(2).toInt() > 59
        || (m.hasCaptured(3) && m.captured(3).toInt() > 59))
        return -1;
    // The result counts seconds since midnight, so "12:34" gives 45240 and "00:00" gives 0. Zero
    // is therefore a valid time, and callers must test for below 0, unlike the date, where 0
    // already means unreadable.
    const std::int32_t z = ToDates::TimeStringToTime(s.trimmed(), QStringLiteral("hh:mm"));
    return z >= 0 && z < 86400 ? z : -1;
}

} // namespace

// --- Form ---------------------------------------------------------------------

TContestEingabeStd2Form::TContestEingabeStd2Form(QWidget* owner, TContestEingabeStd2Ctrl* ctrl)
    : ThpForm(owner, false), Ctrl(ctrl)
{
    // The constructor only builds the controls and wires their handlers. The QSO's values come
    // later through DatenInForm, which Execute calls before it shows the window.
    setObjectName(QStringLiteral("ContestEingabeStd2Form"));
    setWindowTitle(QStringLiteral("QSO ändern"));
    BorderStyle = bsDialog;
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto label = [&](const char* name, const QString& text, int x, int y, int w) {
        auto* l = erzeugeKomponente<QLabel>(this, nullptr, QString::fromLatin1(name), QRect(x, y, w, 16));
        l->setText(text);
        return l;
    };
    // max limits the characters the operator can type. gross turns the input to capitals;
    // frequency, name and QTH pass false and keep their case.
    auto edit = [&](const char* name, int x, int y, int w, int max, bool gross = true) {
        auto* e = erzeugeKomponente<ThpEdit>(this, nullptr, QString::fromLatin1(name), QRect(x, y, w, 21));
        e->setMaxLength(max);
        if (gross)
            e->SetCharCase(ecUpperCase);
        return e;
    };
    // Row 1: call, second call, number.
    label("lcall", QStringLiteral("Call"), 8, 8, 60);
    eCall = edit("eCall", 8, 24, 120, 14);
    lcall2 = label("lcall2", QStringLiteral("Call2"), 136, 8, 60);
    eCall2 = edit("eCall2", 136, 24, 100, 14);
    lnummer = label("lnummer", QString(), 250, 27, 180);
    // Rows 2-3: the exchange.
    lersts = label("lersts", QStringLiteral("RSTs"), 8, 54, 40);
    eRSTs1 = edit("eRSTs1", 52, 52, 44, 3);
    eRSTs2 = edit("eRSTs2", 100, 52, 110, 21);
    eRSTs3 = edit("eRSTs3", 214, 52, 110, 21);
    eRSTs4 = edit("eRSTs4", 328, 52, 110, 21);
    lerstr = label("lerstr", QStringLiteral("RSTr"), 8, 80, 40);
    eRSTr1 = edit("eRSTr1", 52, 78, 44, 12);
    eRSTr2 = edit("eRSTr2", 100, 78, 110, 21);
    eRSTr3 = edit("eRSTr3", 214, 78, 110, 21);
    eRSTr4 = edit("eRSTr4", 328, 78, 110, 21);
    // Row 4: mode, band, frequency.
    label("lmode", QStringLiteral("Mode"), 8, 108, 60);
    combomode = erzeugeKomponente<QComboBox>(this, nullptr, QStringLiteral("combomode"), QRect(8, 124, 100, 22));
    // emode lies on exactly the same rectangle as combomode. DatenInForm shows one of the two,
    // depending on mitdigital, and DatenAusForm asks which one it was.
    emode = edit("emode", 8, 124, 100, 10);
    emode->hide();
    label("lband", QStringLiteral("Band"), 116, 108, 60);
    comboband = erzeugeKomponente<QComboBox>(this, nullptr, QStringLiteral("comboband"), QRect(116, 124, 100, 22));
    label("lfreq", QStringLiteral("Freq"), 224, 108, 60);
    eFreq = edit("eFreq", 224, 124, 100, 12, false);
    // A number field in MHz to the 100 Hz: it shows the QSO's frequency, which a text field
    // would leave empty, and the change would then store 0.
    eFreq->SetDataType(dtSingle);
    eFreq->SetPictureMask(QStringLiteral("#####.####"));
    // Row 5: date, time, QSL.
    label("ldatum", QStringLiteral("Datum"), 8, 152, 60);
    eDatum = edit("eDatum", 8, 168, 100, 10);
    label("lutc", QStringLiteral("UTC"), 116, 152, 60);
    ezeit = edit("ezeit", 116, 168, 80, 14);
    QLabel* lqslw = label("lqslw", QStringLiteral("&QSL s"), 204, 152, 44);
    eQSLw = edit("eQSLw", 204, 168, 36, 1);
    // Alt+Q reaches the field; the label shows its letter underlined.
    lqslw->setBuddy(eQSLw);
    label("lqslr", QStringLiteral("QSL r"), 252, 152, 44);
    eqslr = edit("eqslr", 252, 168, 36, 1);
    // Row 6: multiplier, name, QTH.
    lemulti = label("lemulti", QStringLiteral("DXCC"), 8, 196, 60);
    eMulti = edit("eMulti", 8, 212, 76, 6);
    btnHoleDXCC = erzeugeKomponente<ThpBitBtn>(this, nullptr, QStringLiteral("btnHoleDXCC"), QRect(88, 212, 24, 21));
    btnHoleDXCC->setText(QStringLiteral("…"));
    btnHoleDXCC->setToolTip(QStringLiteral("DXCC aus der DXCC-Liste wählen"));
    btnHoleDXCC->SetModalResult(mrNone);
    Label4 = label("Label4", QStringLiteral("Name"), 120, 196, 60);
    eName = edit("eName", 120, 212, 150, 25, false);
    Label5 = label("Label5", QStringLiteral("QTH"), 278, 196, 60);
    eQTH = edit("eQTH", 278, 212, 160, 25, false);
    BitBtn1 = erzeugeKomponente<ThpBitBtn>(this, nullptr, QStringLiteral("BitBtn1"), QRect(318, 248, 120, 28));
    BitBtn1->setText(QStringLiteral("Beenden [ESC]"));
    // The button carries no modal result of its own, so closing goes through schliessen and its
    // question to darfSchliessen instead of ending the dialog directly.
    BitBtn1->SetModalResult(mrNone);
    setzeClientGroesse(this, 446, 284);
    verketteTabOrder(this);

    // Each edit offers its keys to the shared entry code first. True means the key was handled
    // there, and setting it to 0 consumes it. The lambda copies the pointer e because the loop
    // variable is gone by the time a key arrives.
    for (ThpEdit* e : {eCall, eCall2, eRSTs1, eRSTs2, eRSTs3, eRSTs4, eRSTr1, eRSTr2, eRSTr3, eRSTr4, emode, eDatum,
                       ezeit, eQSLw, eqslr, eMulti, eName, eQTH, eFreq})
        e->OnKeyDown = [this, e](QObject*, int& key, Qt::KeyboardModifiers) {
            if (eingcont2alle().keydown(this, e, key))
                key = 0;
        };
    eCall->OnChange = [this](QObject*) { guarded(this, [this] { eCallChange(); }); };
    eQSLw->OnClick = [this](QObject*) { eingcont2alle().autosel(eQSLw); };
    eqslr->OnChange = [this](QObject*) { eingcont2alle().autosel(eqslr); };
    eFreq->OnExit = [this](QObject*) { guarded(this, [this] { eFreqExit(); }); };
    QObject::connect(comboband, &QComboBox::currentIndexChanged, this,
                     [this](int) { guarded(this, [this] { combobandChange(); }); });
    QObject::connect(combomode, &QComboBox::currentIndexChanged, this,
                     [this](int) { guarded(this, [this] { combomodeChange(); }); });
    btnHoleDXCC->OnClick = [this] { guarded(this, [this] { btnHoleDXCCClick(); }); };
    BitBtn1->OnClick = [this] { guarded(this, [this] { schliessen(); }); };
    // Every way of closing stores the change.
    OnCloseQuery = [this](bool& CanClose) {
        // Execute takes the edits over only when the dialog ends with mrOk, so the result is set
        // here as well and does not depend on which way the window is closed.
        CanClose = true;
        setResult(mrOk);
    };
    erzeugungsMuster(this, false, true);
    passeGroesseAn();
    eCall->setFocus();
}

// The common exit for the button, Esc and reject. When darfSchliessen refuses, the window stays
// open with what was typed; otherwise done ends the modal loop and Execute reads the fields.
void TContestEingabeStd2Form::schliessen()
{
    if (darfSchliessen())
        done(mrOk);
}

// Overridden because the dialog class would otherwise end with a rejected result, and Execute
// would then drop the edits.
void TContestEingabeStd2Form::reject()
{
    // Esc and the close box store as well.
    schliessen();
}

void TContestEingabeStd2Form::closeEvent(QCloseEvent* e)
{
    // The same question as in schliessen, but a close event must also be answered: ignored, the
    // window stays open; accepted, it closes with mrOk.
    if (!darfSchliessen()) {
        e->ignore();
        return;
    }
    e->accept();
    done(mrOk);
}

// True when both fields read. The date is checked first and the time only when the date is good,
// so the operator gets one message at a time and the focus goes to the field that message names.
bool TContestEingabeStd2Form::datumZeitLesbar()
{
    // The operator's short forms completed first, as the change reads them.
    eDatum->KorrekturDatumEingabe();
    ezeit->KorrekturZeitEingabe();
    // The field named with what it holds, and what the change waits for.
    auto meldung = [](const char* feldDe, const char* feldEn, const QString& wert, const char* beispiel) {
        const QString b = QString::fromLatin1(beispiel);
        // The arguments go in with one call to arg, which replaces all places at once. With
        // chained calls a "%2" typed into the field would itself be taken for a place to fill.
        const QString de = wert.isEmpty()
                               ? QString::fromUtf8("%1 fehlt (z. B. %2).").arg(QString::fromUtf8(feldDe), b)
                               : QString::fromUtf8("%1 „%2“ ist ungültig (z. B. %3).")
                                     .arg(QString::fromUtf8(feldDe), wert, b);
        const QString en = wert.isEmpty() ? QStringLiteral("%1 missing (e.g. %2).").arg(QString::fromLatin1(feldEn), b)
                                          : QStringLiteral("%1 \"%2\" is invalid (e.g. %3).")
                                                .arg(QString::fromLatin1(feldEn), wert, b);
        return SprachText(de + QString::fromUtf8(" Das QSO bleibt, wie es war, bis Datum und Zeit lesbar sind."),
                          en + QStringLiteral(" The QSO stays as it was until date and time read."));
    };
    ThpEdit* feld = nullptr;
    QString text;
    // A date of 0 counts as unreadable, while a time of 0 is midnight and passes; hence "<= 0"
    // here and "< 0" for the time.
    if (const QString d = qaeText(eDatum).trimmed(); qaeDatum(d) <= 0) {
        feld = eDatum;
        text = meldung("Datum", "Date", d, "13.12.2026");
    } else if (const QString z = qaeText(ezeit).trimmed(); qaeZeit(z) < 0) {
        feld = ezeit;
        text = meldung("Zeit (UTC)", "Time (UTC)", z, "12:34");
    }
    if (!feld)
        return true;
    if (oMessages)
        oMessages->hpAchtung(QString::fromUtf8("Ungültige Daten!"), text);
    // Back into the field, its text selected: what is typed replaces it.
    // The message window had the focus; the field takes it back when this
    // window is active again, and keeps the selection.
    feld->setFocus(Qt::OtherFocusReason);
    feld->selectAll();
    return false;
}

bool TContestEingabeStd2Form::empfangGenommen()
{
    // Checks the second to fourth part of the received exchange, each against the kind the contest
    // gives it, and stops at the first bad one. In SWL mode the received exchange stands in the
    // eRSTs row, because Laden swaps the two rows there, so the fields are chosen to match.
    const TContestRec& R = Ctrl->R;
    const std::int32_t arten[3] = {R.ZweitRSTr, R.DrittRSTr, R.ViertRSTr};
    ThpEdit* const felder[3] = {R.SWLMode ? eRSTs2 : eRSTr2, R.SWLMode ? eRSTs3 : eRSTr3,
                                R.SWLMode ? eRSTs4 : eRSTr4};
    for (int i = 0; i < 3; ++i) {
        // A field the operator cannot change keeps what the QSO holds.
        ThpEdit* feld = felder[i];
        if (!feld->isEnabled())
            continue;
        const QString wert = qaeText(feld).trimmed().toUpper();
        const QString fehler = Ctrl->empfangFehler(arten[i], wert, qaeText(eCall).trimmed().toUpper());
        if (fehler.isEmpty())
            continue;
        // Without a message service the value is still refused; only the text is not shown.
        if (oMessages)
            oMessages->hpAchtung(
                QString::fromUtf8("Ungültige Daten!"),
                SprachText(fehler + QString::fromUtf8(": „%1“. Das QSO bleibt, wie es war, bis der Wert gültig ist.")
                                        .arg(wert),
                           fehler + QStringLiteral(": \"%1\". The QSO stays as it was until the value is valid.")
                                        .arg(wert)));
        // As after a date that does not read: back into the field, its text
        // selected.
        feld->setFocus(Qt::OtherFocusReason);
        feld->selectAll();
        return false;
    }
    return true;
}

void TContestEingabeStd2Form::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // Esc does not move the focus, so the exit handler of eFreq would not have run yet. It is
        // called by hand before closing, so a frequency just typed gets the same treatment as one
        // left with Tab.
        guarded(this, [this] {
            if (eFreq->hasFocus())
                eFreqExit();
            schliessen();
        });
        e->accept();
        return;
    }
    ThpForm::keyPressEvent(e);
}

void TContestEingabeStd2Form::DatenInForm(const TContestEingabeStd2CtrlRec& r)
{
    // Filling the fields fires their change handlers. This flag keeps eCallChange, combobandChange
    // and combomodeChange quiet meanwhile; without it the first SetValue on eCall would read a
    // half-filled form, and selecting the mode would touch the reports just loaded.
    inDateninform = true;
    eCall->SetValue(r.eCall_s);
    eCall2->SetValue(r.eCall2_s);
    eDatum->SetValue(r.eDatum_s);
    ezeit->SetValue(r.ezeit_s);
    eRSTs1->SetValue(r.eRSTs1_s);
    eRSTs2->SetValue(r.eRSTs2_s);
    eRSTs3->SetValue(r.eRSTs3_s);
    eRSTs4->SetValue(r.eRSTs4_s);
    eRSTr1->SetValue(r.eRSTr1_s);
    eRSTr2->SetValue(r.eRSTr2_s);
    eRSTr3->SetValue(r.eRSTr3_s);
    eRSTr4->SetValue(r.eRSTr4_s);
    eMulti->SetValue(r.eMulti_s);
    eName->SetValue(r.eName_s);
    eQTH->SetValue(r.eQTH_s);
    emode->SetValue(r.emode_s);
    eQSLw->SetValue(r.eQSLw_c);
    eqslr->SetValue(r.eqslr_c);
    eFreq->SetValue(r.eFreq_si);
    // Exactly one of the two mode controls is shown: the free text field when the contest lists
    // "DIGITAL", the list box otherwise.
    emode->setVisible(r.mitdigital);
    combomode->setVisible(!r.mitdigital);
    const bool v[3] = {r.eRSTr2_v, r.eRSTr3_v, r.eRSTr4_v};
    ThpEdit* rr[3] = {eRSTr2, eRSTr3, eRSTr4};
    for (int i = 0; i < 3; ++i) {
        rr[i]->setEnabled(v[i]);
        // A part the operator may not edit gets the button-face background but keeps the text
        // colour of eCall, so its value stays readable.
        if (!v[i]) {
            setzeFarbe(rr[i], clBtnFace);
            setzeSchriftfarbe(rr[i], schriftfarbe(eCall));
        }
    }
    lnummer->setText(r.lnummer_s);
    lerstr->setText(r.lerstr_s);
    // Hidden outside SWL mode, yet filled all the same: DatenAusForm reads the field whether it
    // shows or not, and InPufferUebernehmen writes it back. Left empty it would wipe the stored
    // second call.
    eCall2->setVisible(r.eCall2_v);
    lcall2->setVisible(r.lcall2_v);
    // Clearing a box, adding entries to it and setting its index each make Qt report an index
    // change; adding to an empty box alone selects the first entry. The flag stays up until the
    // final indexes are set.
    combobandinchange = true;
    if (!r.mode_ts.isEmpty()) {
        combomode->clear();
        combomode->addItems(r.mode_ts);
    }
    if (!r.band_ts.isEmpty()) {
        comboband->clear();
        comboband->addItems(r.band_ts);
    }
    // An index of -1 leaves the box without a selection. DatenAusForm hands the -1 on, and
    // InPufferUebernehmen then leaves mode or band as the buffer has it.
    combomode->setCurrentIndex(r.mode_i);
    comboband->setCurrentIndex(r.band_i);
    combobandinchange = false;
    lemulti->setText(r.lemulti_s);
    // The button picks from the DXCC list, so it has no use while the field holds a prefix.
    btnHoleDXCC->setVisible(r.lemulti_s == QStringLiteral("DXCC"));
    const TContestRec& R = Ctrl->R;
    // Where the name or QTH is itself part of the exchange, its separate field is hidden so that
    // the operator cannot enter two different values. DatenAusForm then copies the exchange part
    // into the name or QTH.
    const bool nameImTausch = R.ZweitRSTr == eRSTName || R.DrittRSTr == eRSTName;
    eName->setVisible(!nameImTausch);
    Label4->setVisible(!nameImTausch);
    eQTH->setVisible(R.DrittRSTr != eRSTQTH);
    Label5->setVisible(R.DrittRSTr != eRSTQTH);
    inDateninform = false;
    passeGroesseAn();
}

void TContestEingabeStd2Form::passeGroesseAn()
{
    // Auto size: the window fits its controls at every font size.
    QRect r;
    // isHidden is asked, not isVisible: the constructor calls this before the window is shown,
    // when no child counts as visible yet.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isHidden())
            r = r.united(w->geometry());
    // The button follows the right edge outwards but is not moved left. At the design positions
    // the right edge is 437 and the bottom 275: the button stays at x 318, since 437 - 120 is only
    // 317, and the window becomes 437 + 9 = 446 wide and 275 + 9 = 284 high, the size set in the
    // constructor.
    BitBtn1->move(std::max(BitBtn1->x(), r.right() - BitBtn1->width()), BitBtn1->y());
    r = r.united(BitBtn1->geometry());
    setFixedSize(r.right() + 9, r.bottom() + 9);
}

void TContestEingabeStd2Form::DatenAusForm(TContestEingabeStd2CtrlRec& r)
{
    // Completes the operator's short forms in the fields themselves, so reading the form can
    // change what it shows. eCallChange reads it too, which means this also happens while the call
    // is being typed.
    eDatum->KorrekturDatumEingabe();
    ezeit->KorrekturZeitEingabe();
    r.eCall_s = qaeText(eCall);
    r.eCall2_s = qaeText(eCall2);
    r.eDatum_s = qaeText(eDatum);
    r.ezeit_s = qaeText(ezeit);
    r.eRSTs1_s = qaeText(eRSTs1);
    r.eRSTs2_s = qaeText(eRSTs2);
    r.eRSTs3_s = qaeText(eRSTs3);
    r.eRSTs4_s = qaeText(eRSTs4);
    r.eRSTr1_s = qaeText(eRSTr1);
    r.eRSTr2_s = qaeText(eRSTr2);
    r.eRSTr3_s = qaeText(eRSTr3);
    r.eRSTr4_s = qaeText(eRSTr4);
    r.eMulti_s = qaeText(eMulti);
    r.eName_s = qaeText(eName);
    r.eQTH_s = qaeText(eQTH);
    // isVisibleTo asks whether the field would show within the form. Execute reads the form after
    // the dialog has closed, when isVisible would be false for each control. An empty text tells
    // InPufferUebernehmen to use the list box instead.
    r.emode_s = emode->isVisibleTo(this) ? qaeText(emode) : QString();
    char c = 0;
    eQSLw->GetValue(c);
    r.eQSLw_c = c;
    c = 0;
    eqslr->GetValue(c);
    r.eqslr_c = c;
    // toFloat accepts only a point as the decimal sign, so "14,025" is turned into "14.025" first.
    // A text that does not read gives 0.
    QString f = qaeText(eFreq).trimmed();
    f.replace(QLatin1Char(','), QLatin1Char('.'));
    r.eFreq_si = f.toFloat();
    r.mode_i = combomode->currentIndex();
    r.mode_tss = combomode->currentText();
    r.band_i = comboband->currentIndex();
    r.band_tss = comboband->currentText();
    const TContestRec& R = Ctrl->R;
    // The hidden name and QTH fields still hold the loaded values; the exchange part replaces them
    // so that an edit there reaches the record. If both parts were of the name kind, the third
    // would win.
    if (R.ZweitRSTr == eRSTName)
        r.eName_s = r.eRSTr2_s;
    if (R.DrittRSTr == eRSTName)
        r.eName_s = r.eRSTr3_s;
    if (R.DrittRSTr == eRSTQTH)
        r.eQTH_s = r.eRSTr3_s;
}

void TContestEingabeStd2Form::eCallChange()
{
    if (inDateninform)
        return;
    // Runs on each change of the call. CallChange puts the new call into the QSO buffer at once,
    // not only on closing, and of the record it hands back only the multiplier and its label are
    // shown again.
    TContestEingabeStd2CtrlRec r;
    DatenAusForm(r);
    Ctrl->CallChange(r);
    eMulti->SetValue(r.eMulti_s);
    lemulti->setText(r.lemulti_s);
    btnHoleDXCC->setVisible(r.lemulti_s == QStringLiteral("DXCC"));
}

void TContestEingabeStd2Form::eFreqExit() { eingcont2alle().eFreq2Combobox(comboband, eFreq, combobandinchange); }

void TContestEingabeStd2Form::combobandChange()
{
    if (combobandinchange || inDateninform || !oBaender)
        return;
    const QChar b = oBaender->BandName2Code(comboband->currentText());
    QString f = qaeText(eFreq).trimmed();
    f.replace(QLatin1Char(','), QLatin1Char('.'));
    // The frequency is replaced only when it lies outside the chosen band: with 14.025 in the
    // field, choosing 20 m leaves it alone, while choosing 40 m puts in the frequency that
    // Code2Freq gives for that band.
    if (oBaender->Freq2Code(f.toDouble()) != b)
        eFreq->SetValue(float(oBaender->Code2Freq(b, QChar())));
}

void TContestEingabeStd2Form::combomodeChange()
{
    if (inDateninform)
        return;
    const QString m = combomode->currentText();
    // CW passes true and the three phone modes pass false. With any other mode the reports stay as
    // they are.
    if (m == QStringLiteral("CW"))
        eingcont2alle().setRST(true, eRSTs1, eRSTr1);
    else if (m == QStringLiteral("SSB") || m == QStringLiteral("FM") || m == QStringLiteral("AM"))
        eingcont2alle().setRST(false, eRSTs1, eRSTr1);
}

void TContestEingabeStd2Form::btnHoleDXCCClick()
{
    TDatenPrefixFkt& fkt = datenPrefixFkt();
    fkt.HolePrefixPrefix(QString(), nullptr, nullptr, {}, false);
    QString dxcc;
    (void)fkt.HolePrefixPrefixErgebnis(dxcc);
    // An empty result means that no entry was taken; the field then keeps its value.
    if (!dxcc.isEmpty())
        eMulti->SetValue(dxcc);
}

// --- Controller -----------------------------------------------------------------

TContestEingabeStd2Ctrl::TContestEingabeStd2Ctrl(QWidget* owner, TdbContest& qso, TdbContest& kopf,
                                                 const TContestRec& rec, bool r2, bool r3, bool r4,
                                                 TContLogAlle* contlogalle, TBerechnePunkteFunc berechnePunkte)
    : aowner(owner), dbQSO(qso), dbKopf(kopf), R(rec), eRSTr2(r2), eRSTr3(r3), eRSTr4(r4),
      ContLogAlle(contlogalle), fBerechnePunkte(std::move(berechnePunkte))
{
}

// Decides whether eMulti stands for the prefix or the DXCC. Laden, CallChange and
// InPufferUebernehmen all have to ask here, because the record carries only the text; a different
// answer in one of them would store a prefix as a DXCC or the reverse.
bool TContestEingabeStd2Ctrl::mitPrefix() const { return R.MultiSet.contains(1) || R.MultiSet.contains(22); }

void TContestEingabeStd2Ctrl::Laden(TContestEingabeStd2CtrlRec& r)
{
    TdbContest& q = dbQSO;
    // The temp_ values are a snapshot from before any edit. CallChange alters the buffer while the
    // dialog is open, so InPufferUebernehmen can tell what changed only by comparing with these. A
    // field added to that comparison must be loaded here too.
    temp_call = q.clCALL();
    temp_call2 = q.clCall2();
    temp_loc = q.clLOC();
    temp_mode = q.clMode();
    temp_name = q.clName();
    temp_qth = q.clQTH();
    temp_prefix = q.clPrefix();
    temp_dxcc = q.clDXCC();
    temp_dok = q.clDOK();
    temp_rsts = q.clRSTs();
    temp_rstr = q.clRSTr();
    temp_usstaat = q.clUSStaat();
    // A district of 0 becomes an empty text. InPufferUebernehmen converts the same way before
    // comparing; otherwise an unset district would look changed.
    temp_district = q.clDistrikt() ? QString(QChar::fromLatin1(q.clDistrikt())) : QString();
    temp_datum = q.clDatum();
    temp_zeit = q.clZeit();
    temp_lfdnummer = q.cllfdNummer();
    temp_freq = q.clfreq();
    temp_bandcode = q.clBandcode();
    temp_qsls = q.clqsls();
    temp_qslr = q.clQSLr();

    r = TContestEingabeStd2CtrlRec();
    // The contest's mode and band arrays are read from index 1 to 100; empty entries are skipped
    // when the lists are built below. A single "DIGITAL" is enough to switch to the free mode
    // field.
    for (int i = 1; i <= 100; ++i)
        if (R.ModeArray[i].str() == QStringLiteral("DIGITAL"))
            r.mitdigital = true;
    if (r.mitdigital)
        r.emode_s = temp_mode;
    r.eRSTr2_v = eRSTr2;
    r.eRSTr3_v = eRSTr3;
    r.eRSTr4_v = eRSTr4;
    r.lnummer_s = QStringLiteral("Nummer") + QStringLiteral(":   ") + QString::number(temp_lfdnummer);
    r.eCall_s = temp_call;
    r.eCall2_s = temp_call2;
    r.eCall2_v = r.lcall2_v = R.SWLMode;
    QString p1, p2, p3, p4;
    if (ContLogAlle)
        ContLogAlle->ZerlegeRST(temp_rsts, p1, p2, p3, p4);
    // In SWL mode the rows change places: the stored sent exchange goes into the eRSTr row,
    // labelled "RST2", and the received one into the eRSTs row. InPufferUebernehmen swaps them
    // back, so both places must change together.
    if (!R.SWLMode) {
        r.eRSTs1_s = p1, r.eRSTs2_s = p2, r.eRSTs3_s = p3, r.eRSTs4_s = p4;
        r.lerstr_s = QStringLiteral("RSTr");
    } else {
        r.eRSTr1_s = p1, r.eRSTr2_s = p2, r.eRSTr3_s = p3, r.eRSTr4_s = p4;
        r.lerstr_s = QStringLiteral("RST2");
    }
    p1.clear(), p2.clear(), p3.clear(), p4.clear();
    if (ContLogAlle)
        ContLogAlle->ZerlegeRST(temp_rstr, p1, p2, p3, p4);
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    const char typ = kopf.typ;
    if (R.SWLMode) {
        r.eRSTs1_s = p1, r.eRSTs2_s = p2, r.eRSTs3_s = p3, r.eRSTs4_s = p4;
    } else {
        r.eRSTr1_s = p1;
        // For some header types one received part is kept in the second call instead of the
        // exchange text: part 2 for the types 7, p, i, k and v, part 3 for f, part 4 for w. With
        // type n a second call of "IBFD" means that part 2 shows the call itself.
        r.eRSTr2_s = QByteArrayView("7pikv").contains(typ) ? temp_call2 : p2;
        if (typ == 'n' && temp_call2 == QStringLiteral("IBFD"))
            r.eRSTr2_s = temp_call;
        r.eRSTr3_s = typ == 'f' ? temp_call2 : p3;
        r.eRSTr4_s = typ == 'w' ? temp_call2 : p4;
    }
    r.eFreq_si = float(temp_freq);
    for (int i = 1; i <= 100; ++i) {
        const QString m = R.ModeArray[i].str();
        if (!m.isEmpty())
            r.mode_ts << m;
    }
    for (int i = 1; i <= 100; ++i) {
        const char16_t b = R.BandArray[i];
        if (b != 0 && oBaender)
            r.band_ts << oBaender->Code2BandName(QChar(b), false);
    }
    // lastIndexOf gives -1 when the list does not hold the stored value; the two steps below then
    // append that value and select it.
    r.mode_i = int(r.mode_ts.lastIndexOf(temp_mode));
    const QString bandName = oBaender ? oBaender->Code2BandName(QChar::fromLatin1(temp_bandcode), false) : QString();
    r.band_i = int(r.band_ts.lastIndexOf(bandName));
    // A stored mode or band that the contest's lists do not hold is shown
    // as it is and stays so, instead of turning into the first entry.
    if (r.mode_i < 0 && !temp_mode.isEmpty()) {
        r.mode_ts << temp_mode;
        r.mode_i = int(r.mode_ts.size()) - 1;
    }
    if (r.band_i < 0 && temp_bandcode != 0) {
        r.band_ts << bandName;
        r.band_i = int(r.band_ts.size()) - 1;
    }
    r.eDatum_s = ToDates::DateToDateString(temp_datum, QStringLiteral("dd.mm.yyyy"));
    r.ezeit_s = ToDates::TimeToTimeString(temp_zeit, QStringLiteral("hh:mm"));
    r.eQSLw_c = temp_qsls;
    r.eqslr_c = temp_qslr;
    if (mitPrefix()) {
        r.eMulti_s = temp_prefix;
        r.lemulti_s = QStringLiteral("Präfix");
    } else {
        r.eMulti_s = temp_dxcc;
        r.lemulti_s = QStringLiteral("DXCC");
    }
    r.eName_s = temp_name.left(255);
    r.eQTH_s = temp_qth.left(255);
}

void TContestEingabeStd2Ctrl::CallChange(TContestEingabeStd2CtrlRec& r)
{
    (void)dbQSO.setclCALL(r.eCall_s);
    // Works on the buffer, so the new call has to be in it first. Prefix and DXCC are read back
    // only afterwards.
    if (ContLogAlle)
        (void)ContLogAlle->GetWerteStd(dbQSO, dbKopf, R, fBerechnePunkte);
    if (mitPrefix()) {
        r.eMulti_s = dbQSO.clPrefix();
        r.lemulti_s = QStringLiteral("Präfix");
    } else {
        r.eMulti_s = dbQSO.clDXCC();
        r.lemulti_s = QStringLiteral("DXCC");
    }
}

void TContestEingabeStd2Ctrl::InPufferUebernehmen(const TContestEingabeStd2CtrlRec& r)
{
    // The order of the steps matters: call and exchange go in first, GetWerteStd then works on
    // them, and what the operator set by hand follows, so that it has the last word. The
    // comparisons with the temp_ values come after that, when the buffer holds the new call,
    // exchange, date, band and multiplier.
    TdbContest& q = dbQSO;
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    const char typ = kopf.typ;
    // 1.
    (void)q.setclCALL(r.eCall_s);
    (void)q.setclCall2(r.eCall2_s);
    // 2-3.
    const std::int32_t arten[3] = {R.ZweitRSTr, R.DrittRSTr, R.ViertRSTr};
    // Builds one exchange text from four parts, for the sent and the received row alike. Outside
    // SWL mode the serial parts are padded: with a serial as second part, "7" goes in as "007".
    // The parts are copies, so the record keeps what was typed.
    auto reihe = [&](QString p1, QString p2, QString p3, QString p4) {
        if (!R.SWLMode) {
            QString* t[3] = {&p2, &p3, &p4};
            for (int i = 0; i < 3; ++i)
                if (serie(arten[i]))
                    *t[i] = qaePad3(*t[i]);
        }
        return TContLogAlle::ErstelleRST(p1, p2, p3, p4);
    };
    // Undoes the row swap of Laden: in SWL mode the sent exchange is read from the eRSTr fields
    // and the received one from the eRSTs fields.
    const QString gesendet = R.SWLMode ? reihe(r.eRSTr1_s, r.eRSTr2_s, r.eRSTr3_s, r.eRSTr4_s)
                                       : reihe(r.eRSTs1_s, r.eRSTs2_s, r.eRSTs3_s, r.eRSTs4_s);
    const QString empfangen = R.SWLMode ? reihe(r.eRSTs1_s, r.eRSTs2_s, r.eRSTs3_s, r.eRSTs4_s)
                                        : reihe(r.eRSTr1_s, r.eRSTr2_s, r.eRSTr3_s, r.eRSTr4_s);
    (void)q.setclRSTs(gesendet);
    (void)q.setclRSTr(empfangen);
    // 4.
    if (ContLogAlle)
        (void)ContLogAlle->GetWerteStd(q, dbKopf, R, fBerechnePunkte);
    // 5.
    QString e1, e2, e3, e4;
    // The parts are taken from the finished received text, not from the fields, so serials are
    // already padded and the SWL swap is already settled. The first part, the report, has no
    // further use here.
    if (ContLogAlle)
        ContLogAlle->ZerlegeRST(empfangen, e1, e2, e3, e4);
    const QString teile[3] = {e2, e3, e4};
    for (int i = 0; i < 3; ++i) {
        const QString& t = teile[i];
        switch (arten[i]) {
        case eRSTDOK:
            // A DOK is taken only from a call that IstDLCall accepts; for other calls the DOK in
            // the buffer is left alone. A text that DOKok refuses clears DOK and district, while a
            // youth DOK only brings the message and changes neither.
            if (ContLogAlle && ContLogAlle->IstDLCall(q.clCALL(), dbKopf)) {
                if (ContLogAlle->DOKok(t, dbKopf)) {
                    const QString d = t.trimmed();
                    if (istJugendDOK(d)) {
                        userDialogs().hpAchtung(QStringLiteral("Ungültige Daten!\nFehler bei DOK-Angabe"));
                    } else {
                        const QString b = TContLogAlle::GetDistriktBuchstabe(d, R);
                        (void)q.setclDOK(d, b.isEmpty() ? ' ' : b.at(0).toLatin1());
                    }
                } else {
                    (void)q.setclDOK(QString(), ' ');
                    (void)q.setclDistrikt(' ');
                }
            }
            break;
        case eRSTLoc4:
        case eRSTLoc6:
            // Shorter texts, the empty one included, leave locator and distance untouched. A valid
            // locator sets both; an invalid one leaves the locator and sets the distance to 0.
            if (t.trimmed().size() >= 4) {
                if (ToLocator::CheckLocPrim(t.trimmed())) {
                    (void)q.setclLOC(t.trimmed());
                    (void)q.setclkm(ContLogAlle ? ContLogAlle->GetContEntf(t.trimmed(), dbKopf) : 0);
                } else {
                    userDialogs().hpAchtung(QStringLiteral("Ungültige Daten!\nFehler bei Locator-Angabe"));
                    (void)q.setclkm(0);
                }
            }
            break;
        // Both kinds are kept in the DOK column. The district is passed back as it is, because the
        // setter takes the two together.
        case eRSTArea:
        case eRSTLDK:
            (void)q.setclDOK(t, q.clDistrikt());
            break;
        // Unlike the number and code kinds below, this one writes the result of USStaatok even for
        // an empty part.
        case eRSTUSStaat:
            (void)q.setclUSStaat(TContLogAlle::USStaatok(t));
            break;
        case eRSTZahl2:
            if (!t.left(2).trimmed().isEmpty())
                (void)q.setclWAZ(t.left(2));
            break;
        // This kind and eRSTCode6 are stored in the second call, cut to 4 and 6 characters. They
        // overwrite what step 1 put there from eCall2; a blank part leaves that value in place.
        case eRSTZahl4:
            if (!t.left(4).trimmed().isEmpty())
                (void)q.setclCall2(t.left(4));
            break;
        case eRSTCode6:
            if (!t.left(6).trimmed().isEmpty())
                (void)q.setclCall2(t.left(6));
            break;
        default:
            break;
        }
    }
    // 6.
    if (!r.emode_s.isEmpty())
        (void)q.setclMode(r.emode_s);
    else if (r.mode_i >= 0)
        (void)q.setclMode(r.mode_tss);
    // 7. The stored seconds stay while hh:mm is unchanged. The dialog does
    // not close on a date or time that does not read; should one come here
    // all the same, the stored value stays.
    const std::int32_t datum = qaeDatum(r.eDatum_s);
    (void)q.setclDatum(datum > 0 ? datum : temp_datum);
    // Example: a stored 12:34:56 is 45296 and shows as 12:34, which reads as 45240. As 45296 - 56
    // is also 45240, the stored value stays. Typing 12:35 gives 45300 and replaces it.
    const std::int32_t zeit = qaeZeit(r.ezeit_s);
    (void)q.setclZeit(zeit < 0 ? temp_zeit : zeit == temp_zeit - temp_zeit % 60 ? temp_zeit : zeit);
    // 8-9.
    (void)q.setclqsls(r.eQSLw_c);
    (void)q.setclQSLr(r.eqslr_c);
    // Set after GetWerteStd, so a prefix or DXCC the operator typed or picked replaces the one the
    // rules worked out from the call.
    if (mitPrefix())
        (void)q.setclPrefix(r.eMulti_s);
    else
        (void)q.setclDXCC(r.eMulti_s);
    // 10.
    if (r.band_i >= 0 && oBaender) {
        // A name without a band code gives a null or blank character; the stored band then stays.
        const QChar b = oBaender->BandName2Code(r.band_tss);
        if (!b.isNull() && b != QLatin1Char(' '))
            (void)q.setclBandcode(char(b.toLatin1()));
    }
    // 11. The recount flag and the points.
    dosetze = false;
    // Compared with the loaded call, not with the buffer before step 1, which CallChange may
    // already have altered.
    const bool callGeaendert = q.clCALL() != temp_call;
    // The duplicate mark was given to the old call. It is dropped here, and the recount decides
    // afresh whether the new call is a repeat.
    if (callGeaendert && q.clistdoppelt()) {
        (void)q.setclistdoppelt(false);
        dosetze = true;
    }
    // The points depend on the values set above, so they are worked out only now. A QSO still
    // marked as a duplicate keeps the points it has.
    if (fBerechnePunkte && !q.clistdoppelt())
        (void)q.setclPkt(std::uint16_t(fBerechnePunkte(R, dbKopf, q, nullptr, nullptr, nullptr, nullptr)));
    const TByteSet& M = R.MultiSet;
    // What the duplicate rule compares (the call, the day) and the QSO's
    // place in the log (its date and time) decide which QSO of a kind is the
    // first and which are repeats: the log is judged again.
    if (callGeaendert || q.clDatum() != temp_datum || q.clZeit() != temp_zeit)
        dosetze = true;
    // These changes ask for a recount only when the contest's MultiSet holds a number that goes
    // with the value: a new DXCC matters with 2 or 14, a new locator with 5 or 6.
    if ((callGeaendert && (M.contains(10) || M.contains(1)))
        || (q.clDXCC() != temp_dxcc && (M.contains(2) || M.contains(14)))
        || (q.clUSStaat() != temp_usstaat && (M.contains(12) || M.contains(15)))
        || (q.clCall2() != temp_call2 && (M.contains(16) || M.contains(19)))
        || (q.clLOC() != temp_loc && (M.contains(5) || M.contains(6))))
        dosetze = true;
    if (!dosetze && (M.contains(4) || M.contains(8) || M.contains(17)) && q.clDOK() != temp_dok)
        dosetze = true;
    if (!dosetze && (M.contains(1) || M.contains(22)) && q.clPrefix() != temp_prefix)
        dosetze = true;
    // Each exchange against its own loaded value (a change of either can
    // move serials, duplicates or multipliers).
    if (!dosetze && (q.clRSTs() != temp_rsts || q.clRSTr() != temp_rstr))
        dosetze = true;
    // Band, mode and district ask for the recount in any contest, whatever its MultiSet holds.
    if (!dosetze) {
        const QString distrikt = q.clDistrikt() ? QString(QChar::fromLatin1(q.clDistrikt())) : QString();
        dosetze = q.clBandcode() != temp_bandcode || q.clMode() != temp_mode || distrikt != temp_district;
    }
    // For these header types the log is judged again even when nothing in the QSO was changed.
    if (QByteArrayView("7npfkE").contains(typ) || typ == 19)
        dosetze = true;
    // 12-13.
    (void)q.setclName(r.eName_s);
    (void)q.setclQTH(r.eQTH_s);
    (void)q.setclfreq(double(r.eFreq_si));
}

QString TContestEingabeStd2Ctrl::empfangFehler(std::int32_t art, const QString& wert, const QString& call) const
{
    // A locator part of 1 to 3 characters is passed over (the QSO keeps its
    // locator), as the write-back does.
    if ((art == eRSTLoc4 || art == eRSTLoc6) && wert.size() < 4)
        return {};
    // An empty answer means the value is accepted. Any other text becomes the start of the
    // message, to which empfangGenommen adds the value.
    return empfangsWertFehler(art, wert, call, ContLogAlle, &dbKopf);
}

bool TContestEingabeStd2Ctrl::Execute()
{
    TContestEingabeStd2Form f(aowner, this);
    // The form lives on the stack, so m_form may point to it only during this call. The guard
    // below is created after the form and therefore runs before it is destroyed, on each return
    // and on an exception alike.
    m_form = &f;
    // An exception goes on to the caller's guarded handler, which shows it.
    const auto formEnde = qScopeGuard([this] { m_form = nullptr; });
    TContestEingabeStd2CtrlRec r;
    Laden(r);
    f.DatenInForm(r);
    const int mr = f.ShowTransparentModal(aowner);
    if (mr != mrOk)
        return false; // cancelled: nothing to say
    // The fields can still be read here because the dialog has only been closed; the form itself
    // lives until Execute returns.
    f.DatenAusForm(r);
    InPufferUebernehmen(r);
    return true;
}

} // namespace melvok
