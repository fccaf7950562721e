// The live checks of the entry row: what a changed call brings (prefix,
// points and multiplier preview), what leaving a field does (the duplicate
// test of the call, the exchange values from the call tables, beam and
// distance, the band of a typed frequency) and the colours of the field
// captions that follow focus and mouse.
#include "contestlog/window/contlogstd.h"

#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/adifimport/adifimportregeln.h"
#include "contestlog/checks/schriftfarbemerk.h"
#include "contestlog/helfer/contlogfenster.h"
#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "core/services/statistikentype.h"
#include "core/text/hpstrings.h"
#include "refdata/baender.h"
#include "refdata/locator.h"
#include "refdata/modi.h"
#include "settings/setups.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/hppanel.h"
#include "ui/controls/meldungen.h"
#include "ui/forms/formbauer.h"

#include <array>
#include <optional>

#include <QAbstractButton>
#include <QCheckBox>
#include <QScrollArea>
#include <QApplication>
#include <QPointer>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

namespace melvok {

namespace {

constexpr TColor kPruefRot = 0x0000FF;

void pruefTrace(const QString& s, int level)
{
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(s, level);
}

// The exchange kind of received field 17: DOK or district as text.
constexpr std::int32_t kRSTArtDOKText = 17;

// The refusal text of a duplicate test: its short message with line breaks
// as ":".
QString pruefMeldung(const QString& meldungkurz)
{
    QString m = meldungkurz;
    m.replace(QStringLiteral("\r\n"), QStringLiteral(":"));
    m.replace(QLatin1Char('\n'), QLatin1Char(':'));
    m.replace(QLatin1Char('\r'), QLatin1Char(':'));
    return QStringLiteral("SCHON GEARBEITET: ") + m;
}

// The worked station's exchange fields of the row (in a listener log the
// sent row, with the received one beside it) and their kinds.
struct EmpfangsFelder {
    explicit EmpfangsFelder(TContestLogStd& f)
    {
        const TContestRec& rec = f.AktContestRec();
        const bool swl = rec.SWLMode;
        arten = {rec.ZweitRSTr, rec.DrittRSTr, rec.ViertRSTr};
        felder = {swl ? f.eRSTs2 : f.eRSTr2, swl ? f.eRSTs3 : f.eRSTr3, swl ? f.eRSTs4 : f.eRSTr4};
        gegenueber = {swl ? f.eRSTr2 : nullptr, swl ? f.eRSTr3 : nullptr, swl ? f.eRSTr4 : nullptr};
    }
    std::array<std::int32_t, 3> arten{};
    std::array<ThpEdit*, 3> felder{};
    std::array<ThpEdit*, 3> gegenueber{};
};

// The shown locator field of the worked station's exchange that holds 1 to 3
// characters, else nullptr (an empty field is left to the contest's checks).
ThpEdit* kurzerLocator(TContestLogStd& f)
{
    const EmpfangsFelder r(f);
    for (size_t i = 0; i < 3; ++i) {
        ThpEdit* e = r.felder[i];
        if ((r.arten[i] != eRSTLoc4 && r.arten[i] != eRSTLoc6) || !e || !e->isVisibleTo(&f) || !e->isEnabled())
            continue;
        const qsizetype n = e->text().trimmed().size();
        if (n >= 1 && n <= 3)
            return e;
    }
    return nullptr;
}

// The fault the row's check names for the text v of an exchange field of
// kind art, else empty.
QString feldFehler(TContestLogStd& f, std::int32_t art, const QString& v)
{
    const TdbContest* q = f.sitzung().dbcontestQSO();
    return empfangsWertFehler(art, v, q ? q->clCALL() : QString(), f.contlogalle(), f.KopfTabelle());
}

// The fault of the exchange field left (a wrong locator, the youth DOK
// form), named once the operator leaves the field, whichever way, or
// presses Enter on it; true when one was named.
bool meldeFeldFehler(TContestLogStd& f, QObject* field)
{
    if (!field || !oMessages)
        return false;
    const EmpfangsFelder r(f);
    for (size_t i = 0; i < 3; ++i) {
        if (field != r.felder[i] && (!r.gegenueber[i] || field != r.gegenueber[i]))
            continue;
        ThpEdit* e = field == r.felder[i] ? r.felder[i] : r.gegenueber[i];
        const QString text = feldFehler(f, r.arten[i], e->text().trimmed().toUpper());
        if (text.isEmpty())
            return false;
        oMessages->hpAchtung(QString::fromUtf8("Ungültige Daten!"), text);
        return true;
    }
    return false;
}

// The first shown exchange field whose value the row's check refuses, with
// the check's text; nullptr when none. A value typed while the check took
// it (a youth DOK before a German call) is caught here on the save.
ThpEdit* abgelehntesFeld(TContestLogStd& f, QString& text)
{
    const EmpfangsFelder r(f);
    for (size_t i = 0; i < 3; ++i) {
        ThpEdit* e = r.felder[i];
        if (!e || !e->isVisibleTo(&f) || !e->isEnabled())
            continue;
        text = feldFehler(f, r.arten[i], e->text().trimmed().toUpper());
        if (!text.isEmpty())
            return e;
    }
    return nullptr;
}

// The row's band is one the log scores (the contest's bands of the log's
// category); else the operator is told, naming the band.
bool bandImLog(const TContestRec& rec, char aktBand)
{
    // A contest without a band list takes every band.
    if (rec.anzahlBaender() == 0)
        return true;
    for (int i = 1; i <= rec.BandArray.size() && rec.BandArray[i] != 0; ++i)
        if (rec.BandArray[i] == char16_t(static_cast<unsigned char>(aktBand)))
            return true;
    const QString name = oBaender ? oBaender->Code2BandName(QChar::fromLatin1(aktBand), false).trimmed() : QString();
    const QString band = name.isEmpty() ? QString(QChar::fromLatin1(aktBand)) : name;
    if (oMessages)
        oMessages->hpAchtung(
            QString::fromUtf8("Ungültige Daten!"),
            SprachText(QString::fromUtf8("Das Band %1 wird in diesem Log nicht gewertet (nicht unter den Bändern "
                                         "des Contests und der Teilnahmeart): das QSO wird nicht gespeichert.")
                           .arg(band),
                       QStringLiteral("The band %1 is not scored in this log (not among the bands of the contest "
                                      "and the category): the QSO is not stored.")
                           .arg(band)));
    return false;
}

} // namespace

QString empfangsWertFehler(std::int32_t art, const QString& wert, const QString& call, TContLogAlle* regeln,
                           TdbContest* kopf)
{
    if (wert.isEmpty())
        return {};
    if (art == eRSTLoc4 || art == eRSTLoc6)
        return ToLocator::CheckLocPrim(wert) ? QString() : QStringLiteral("Fehler bei Locator-Angabe");
    if (art != eRSTDOK || !istJugendDOK(wert) || !regeln || !kopf
        || !regeln->IstDLCall(call.isEmpty() ? QStringLiteral("DL0") : call, *kopf) || !regeln->DOKok(wert, *kopf))
        return {};
    return QStringLiteral("Fehler bei DOK-Angabe");
}

// --- Wiring --------------------------------------------------------------------------

void TContestLogStd::verbindeLivePruefung()
{
    // The value the session's multiplier judgement announces is drawn in
    // the line under the entry.
    sitzung().dienste.multiAnsage = [this](const QString& text, bool neu) { zeigeEinMulti(text, neu); };
    eCall->OnChange = [this](QObject* s) { guarded(this, [&] { eCallChange(s); }); };
    for (ThpEdit* e : {eCall, eCall2, emode})
        e->OnKeyPress = [this](QObject* s, QChar& k) { guarded(this, [&] { ewagcallKeyPress(s, k); }); };
    connect(TimerCallChange, &QTimer::timeout, this, [this] { guarded(this, [this] { TimerCallChangeTimer(); }); });
    connect(TimerMultiInScrollboxsichtbar, &QTimer::timeout, this,
            [this] { guarded(this, [this] { TimerMultiInScrollboxsichtbarTimer(); }); });
    connect(checkboxmulti, &QCheckBox::clicked, this, [this] { guarded(this, [this] { checkboxmultiClick(); }); });
    connect(CheckBoxStatistik, &QCheckBox::clicked, this,
            [this] { guarded(this, [this] { CheckBoxStatistikClick(); }); });
    if (ScrollBoxMulties && ScrollBoxMulties->viewport())
        ScrollBoxMulties->viewport()->installEventFilter(this);
    for (QLabel* l : {leCall, leCall2, lersts, lerstr, leFreq, leName, leQTH, leMode1, leDatum, lezeit}) {
        l->setMouseTracking(true);
        l->installEventFilter(this);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{eCall, eRSTs1, eRSTs2, eRSTs3, eRSTs4, eRSTr1, eRSTr2, eRSTr3,
                                                      eRSTr4, eCall2, eFreq, eName, eQTH, ezeitT, eDatumT, emode})
        w->setMouseTracking(true);
}

bool TContestLogStd::ereignisLive(QObject* o, QEvent* e)
{
    if (ScrollBoxMulties && o == ScrollBoxMulties->viewport() && e->type() == QEvent::Wheel) {
        bool handled = false;
        ScrollBoxMultiesMouseWheel(o, static_cast<QWheelEvent*>(e)->angleDelta().y(), handled);
        return handled;
    }
    const bool istFeld = o == eCall || o == eCall2 || o == eRSTs1 || o == eRSTs2 || o == eRSTs3 || o == eRSTs4
                         || o == eRSTr1 || o == eRSTr2 || o == eRSTr3 || o == eRSTr4 || o == eFreq || o == eName
                         || o == eQTH || o == emode || o == ezeitT || o == eDatumT;
    switch (e->type()) {
    case QEvent::FocusIn:
        if (istFeld) {
            eCallEnter(o);
            // The field a check sent the operator back into, reached again
            // after a message window (the focus comes back with the window,
            // which selects nothing by itself).
            if (m_zurueckFeld && o != m_zurueckFeld)
                m_zurueckFeld = nullptr;
            markiereZurueckFeld();
        }
        break;
    case QEvent::FocusOut:
        // A focus that moves to a message window of this very check (or to
        // another application) is no leaving of the field.
        if (istFeld && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason
            && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason) {
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
            // The field the walk moves to: already the window's focus field
            // while the one left is told.
            const QPointer<QWidget> ziel = focusWidget();
            eCallExit(o);
            // A field entered by the walk shows what was filled into it
            // selected, so that the operator's typing replaces it. The field
            // selects itself when its focus arrives, but a message shown on
            // the way (a duplicate warning) takes that arrival away: the
            // focus comes back with the window, as no entering, and the DOK
            // typed would be appended to the one filled in.
            auto* feld = qobject_cast<QLineEdit*>(ziel.data());
            if (ThpEdit::MarkiertBeimEintritt(grund) && feld && feld != o
                && focusWidget() == feld && feld->inputMask().isEmpty() && !feld->hasSelectedText())
                feld->selectAll();
            // A check that sent the operator back into the field has given
            // it the focus again (and its text selected): the leaving is
            // over, and the field must not take it as left, which would
            // drop that selection.
            if (focusWidget() == o)
                return true;
        }
        break;
    case QEvent::MouseMove:
        if (istFeld)
            eCallMouseMove(o);
        else if (qobject_cast<QLabel*>(o))
            lerstsMouseMove(o);
        break;
    default:
        break;
    }
    return false;
}

// --- A changed call ------------------------------------------------------------------------

void TContestLogStd::eCallChange(QObject* Sender)
{
    if (callchangegesperrt)
        return;
    const bool importLaeuft = oModulContestFkt && !oModulContestFkt->ImportDateiname.isEmpty();
    if (!MitTimerCallchange || importLaeuft) {
        CallGeaendert(Sender);
        return;
    }
    TimerCallChangeSender = Sender;
    TimerCallChange->start(200);
}

void TContestLogStd::TimerCallChangeTimer()
{
    pruefTrace(QStringLiteral("TContestLogStd.TimerCallChangeTimer in"), 1);
    TimerCallChange->stop();
    QObject* feld = TimerCallChangeSender.data();
    CallGeaendert(feld);
    wagPost_Edit(feld);
    pruefTrace(QStringLiteral("TContestLogStd.TimerCallChangeTimer out"), 2);
}

void TContestLogStd::CallGeaendert(QObject* field)
{
    (void)field;
    if (CallChangeSperre || !sitzung().dbcontestQSO())
        return;
    EditorInQSO();
    TdbContest& q = *sitzung().dbcontestQSO();
    const QString call = q.clCALL();
    auto zurueck = [&] {
        NimmNeueMultiesZurueck();
        eRSTr2->show();
        QSOinEditor();
    };
    if (call.size() <= 1) {
        zurueck();
        return;
    }
    TContLogAlle* r = contlogalle();
    TdbContest* kopf = KopfTabelle();
    const TContestRec& rec = AktContestRec();
    if (!r || !kopf || !r->GetWerteStd(q, *kopf, rec, BerechnePunkteFunc())) {
        zurueck();
        return;
    }
    (void)q.setclistdoppelt(false);
    const QString dxcc = q.clDXCC();
    if (dxcc != altdxcc.str()) {
        altdxcc = dxcc.left(6);
        // The received DOK fields show for German calls (contest 'A': for
        // every call).
        const bool dl = r->IstDLCall(call, *kopf);
        const bool sichtbar = dl || GetTyp() == u'A';
        const std::array<std::int32_t, 3> arten{rec.ZweitRSTr, rec.DrittRSTr, rec.ViertRSTr};
        const std::array<ThpEdit*, 3> empf{eRSTr2, eRSTr3, eRSTr4};
        const std::array<ThpEdit*, 3> gesendet{eRSTs2, eRSTs3, eRSTs4};
        for (size_t i = 0; i < 3; ++i) {
            if (arten[i] != kRSTArtDOKText)
                continue;
            empf[i]->setVisible(sichtbar);
            if (rec.SWLMode && dl)
                gesendet[i]->setVisible(true);
        }
        CheckMulti();
        QSOinEditor();
    }
    if (GetTyp() == u'9') {
        QSOinEditor();
        return;
    }
    if (eCall->hasFocus() && !call.isEmpty() && call.endsWith(QLatin1Char('/')))
        QSOinEditor();
}

// --- Values the rules do not take as typed ------------------------------------------------

QStringList TContestLogStd::ZeilenWertHinweise()
{
    QStringList hinweise;
    TdbContest* q = sitzung().dbcontestQSO();
    if (!q)
        return hinweise;
    const TContestRec& rec = AktContestRec();
    const bool swl = rec.SWLMode;
    const std::array<std::int32_t, 3> arten{rec.ZweitRSTr, rec.DrittRSTr, rec.ViertRSTr};
    const std::array<ThpEdit*, 3> felder{swl ? eRSTs2 : eRSTr2, swl ? eRSTs3 : eRSTr3, swl ? eRSTs4 : eRSTr4};
    TContLogAlle* regeln = contlogalle();
    TdbContest* kopf = KopfTabelle();
    for (size_t i = 0; i < 3; ++i) {
        ThpEdit* e = felder[i];
        if (!e || !e->isVisibleTo(this))
            continue;
        QString v;
        e->GetValue(v);
        v = v.trimmed().toUpper();
        if (v.isEmpty())
            continue;
        QString h;
        if (arten[i] == eRSTLoc4 || arten[i] == eRSTLoc6) {
            // A locator of no locator's shape, or cut short, is named when
            // the field is left or the row saved (meldeFeldFehler, the
            // save's check); here only one of a broken length.
            if (adifLocatorGenommen(v))
                h = adifLocatorHinweis(v);
        } else if (arten[i] == eRSTUSStaat) {
            if (TContLogAlle::USStaatok(v).isEmpty())
                h = adifWertHinweis(QStringLiteral("US-Staat"), {v, v}, false);
        } else if (arten[i] == eRSTDOK) {
            // Only a German station's DOK is judged (one typed before the
            // call as one of a German station, as the row reads it).
            const QString call = q->clCALL().isEmpty() ? QStringLiteral("DL0") : q->clCALL();
            if (regeln && kopf && regeln->IstDLCall(call, *kopf) && !regeln->DOKok(v, *kopf))
                h = adifWertHinweis(QStringLiteral("DOK"), {v, v}, false);
        }
        if (!h.isEmpty())
            hinweise << h;
    }
    return hinweise;
}

bool TContestLogStd::partnerHinweisZeigen() const
{
    return !m_wertHinweis.isEmpty() || lqsopartner->text().contains(QStringLiteral("SCHON GEARBEITET"));
}

void TContestLogStd::vergissWertHinweis()
{
    lqsopartner->setToolTip(QString());
    m_wertHinweis.clear();
    m_wertHinweisGespeichert = false;
}

namespace {

// A hint longer than the room the partner label has before the next control
// on its line is cut there with "…", the whole text in its tooltip: drawn
// over that control, both would be unreadable.
void begrenzePartnerLabel(QLabel* l, const QStringList& ausser)
{
    l->setToolTip(QString());
    QWidget* eltern = l->parentWidget();
    if (!eltern)
        return;
    const QRect zeile = l->geometry();
    int rand = eltern->width();
    for (QObject* o : eltern->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w == l || ausser.contains(w->objectName()) || !w->isVisible() || w->x() <= zeile.x())
            continue;
        if (w->y() < zeile.bottom() && w->geometry().bottom() > zeile.y())
            rand = std::min(rand, w->x());
    }
    const int platz = rand - zeile.x() - l->fontMetrics().averageCharWidth();
    if (platz <= 0 || zeile.width() <= platz)
        return;
    const QString voll = l->text();
    l->setToolTip(voll);
    l->setText(l->fontMetrics().elidedText(voll, Qt::ElideRight, platz));
    l->adjustSize();
}

} // namespace

void TContestLogStd::zeigeWertHinweis(const QStringList& hinweise, const QString& call)
{
    // The label's whole text: its tooltip when a hint was cut to fit.
    QString basis = lqsopartner->text();
    if (const QString voll = lqsopartner->toolTip();
        !voll.isEmpty() && basis.endsWith(QChar(0x2026)) && voll.startsWith(basis.chopped(1)))
        basis = voll;
    if (!m_wertHinweis.isEmpty() && basis.endsWith(m_wertHinweis))
        basis.chop(m_wertHinweis.size());
    const bool schon = basis.contains(QStringLiteral("SCHON GEARBEITET"));
    if (!schon)
        basis = QStringLiteral("QSO-Partner");
    QString text = hinweise.join(QStringLiteral("; "));
    if (!text.isEmpty() && !call.isEmpty())
        text = call + QStringLiteral(": ") + text;
    m_wertHinweisGespeichert = !text.isEmpty() && !call.isEmpty();
    if (text.isEmpty()) {
        if (m_wertHinweis.isEmpty())
            return;
        m_wertHinweis.clear();
        lqsopartner->setText(basis);
        lqsopartner->setToolTip(QString());
        if (!schon)
            setzeSchriftfarbe(lqsopartner, schriftfarbe(leCall));
    } else {
        // After a duplicate's text the hint follows it; else it stands in
        // place of the caption.
        m_wertHinweis = schon ? QStringLiteral("  \u2013  ") + text : text;
        lqsopartner->setText(schon ? basis + m_wertHinweis : m_wertHinweis);
        setzeSchriftfarbe(lqsopartner, kPruefRot);
        lqsopartner->show();
        lcallname->hide();
    }
    lqsopartner->adjustSize();
    if (!m_wertHinweis.isEmpty())
        begrenzePartnerLabel(lqsopartner, {lcallname->objectName()});
}

// --- Leaving a field -------------------------------------------------------------------------

namespace {

// One level of the row's checks for its time (see m_pruefTiefe).
class PruefEbene {
public:
    explicit PruefEbene(int& tiefe) : m_tiefe(tiefe) { ++m_tiefe; }
    ~PruefEbene() { --m_tiefe; }
    PruefEbene(const PruefEbene&) = delete;
    PruefEbene& operator=(const PruefEbene&) = delete;

private:
    int& m_tiefe;
};

} // namespace

void TContestLogStd::eCallExit(QObject* Sender)
{
    std::optional<PruefEbene> ebene(std::in_place, m_pruefTiefe);
    if (Sender == eCall && !freqokhinweis && !FrequenzImContestBereich()) {
        // Once per opening: set before the notice, whose window takes the
        // focus and would leave the field again.
        freqokhinweis = true;
        if (oMessages)
            oMessages->hpHinweis(QStringLiteral("Contest"), QStringLiteral("Frequenzbereich verlassen"),
                                 QStringLiteral("Bitte beachten Sie die Bandplanempfehlungen in der "
                                                "Contest-Ausschreibung."),
                                 false);
    }
    TContLogFenster::Reseteffekte(this, this);
    // A button clicked: the focus is already its (the window's focus widget
    // while the field left is told), its mouse button down.
    const bool knopfGeklickt = QApplication::mouseButtons() != Qt::NoButton
                               && qobject_cast<QAbstractButton*>(focusWidget()) != nullptr;
    // The field's fault is named now that the typing in it is done; however
    // the field was left for another field or the list (Enter, Tab,
    // Shift+Tab, a click), the row is not stored and the caret goes back to
    // the field, so that a refused value never reaches a stored QSO (no
    // save passes one either, see abgelehntesFeld). A button clicked
    // ("Leer", "Mode", "Beenden") keeps the focus: none of them stores the
    // row, and "Leer" must still clear it.
    if (meldeFeldFehler(*this, Sender) && !knopfGeklickt)
        zurueckInsFeld(dynamic_cast<ThpEdit*>(Sender));
    wagPost_Edit(Sender);
    // The field left shows the start of its text. One the checks sent the
    // operator back into keeps the selection they gave it: moving the caret
    // would drop it, and what is typed next would join the old text.
    auto* e = dynamic_cast<ThpEdit*>(Sender);
    if (e && focusWidget() != e)
        e->setCursorPosition(0);
    ebene.reset();
    markiereZurueckFeld();
}

void TContestLogStd::zurueckInsFeld(ThpEdit* feld)
{
    GetLastCommand = 0;
    if (!feld || !feld->isVisibleTo(this) || !feld->isEnabled())
        return;
    m_zurueckFeld = feld;
    feld->setFocus(Qt::OtherFocusReason);
}

void TContestLogStd::markiereZurueckFeld()
{
    // (The window's focus field: with a message window just closed, the
    // window may not be active again yet.)
    ThpEdit* feld = m_zurueckFeld.data();
    if (!feld || focusWidget() != feld)
        return;
    feld->selectAll();
    // Done once the field holds the focus itself and the checks have ended
    // (showing the row writes the fields and drops a selection made
    // before); until then the focus's return selects it.
    if (feld->hasFocus() && m_pruefTiefe == 0)
        m_zurueckFeld = nullptr;
}

void TContestLogStd::wagPost_Edit(QObject* field)
{
    pruefTrace(QStringLiteral("TContestLogStd.wagPost_Edit in"), 1);
    if (!aktiv || !sitzung().dbcontestQSO())
        return;
    std::optional<PruefEbene> ebene(std::in_place, m_pruefTiefe);
    EditorInQSO();
    const TContestRec& rec = AktContestRec();
    const bool enter = GetLastCommand == 1;
    auto versteckt = [](QWidget* w) { return !w || w->isHidden(); };
    ThpEdit* zeit = GetZeitEdit();
    ThpEdit* datum = GetDatumEdit();
    // geprueft: the whole-QSO test passed; bereit: Enter on the row's last
    // shown field, so the operator asks for the save.
    bool geprueft = false;
    bool bereit = false;
    if (field == eCall) {
        PruefeCall();
        CheckMulti();
        BerechneEntfernung();
        geprueft = PruefeQSO();
        bereit = enter && versteckt(eQTH) && versteckt(eRSTr1) && versteckt(eRSTr2) && versteckt(eRSTr3)
                 && versteckt(eRSTr4) && !rec.SWLMode && versteckt(zeit);
    } else if (field == eRSTr2) {
        CheckMulti();
        geprueft = PruefeQSO();
        bereit = enter && versteckt(eQTH) && versteckt(eRSTr3) && versteckt(eRSTr4) && versteckt(zeit);
    } else if (field == eRSTr3) {
        CheckMulti();
        geprueft = PruefeQSO();
        bereit = enter && versteckt(eQTH) && versteckt(eRSTr4) && versteckt(zeit);
    } else if (field == eRSTr4) {
        CheckMulti();
        geprueft = PruefeQSO();
        bereit = enter && versteckt(eQTH) && versteckt(zeit);
    } else if (field == zeit || field == datum) {
        geprueft = PruefeQSO();
        bereit = enter;
    } else if (field == eQTH) {
        // As from the exchange's last field: with the time field shown
        // (automatic time cleared) Enter goes there first, so the QSO is
        // stored with the time the operator gives it, not the last one's.
        geprueft = PruefeQSO();
        bereit = enter && versteckt(zeit);
    } else if (field == eFreq) {
        TdbContest& q = *sitzung().dbcontestQSO();
        if (oBaender) {
            const double f = oBaender->FreqGrenzen(q.clfreq(), true, false, aktMode().str());
            const QChar band = oBaender->Freq2Code(f);
            if (!band.isNull() && band != QLatin1Char(' ')) {
                (void)q.setclfreq(f);
                if (band.toLatin1() != aktBand())
                    WechsleBand(band.toLatin1(), false);
            } else {
                double neu;
                const char16_t typ = GetTyp();
                if (typ == u'u' && aktBand() == 'b')
                    neu = 3.7;
                else if (typ == u'u' && aktBand() == 'c')
                    neu = 7.1;
                else
                    neu = oBaender->Code2Freq(QChar::fromLatin1(aktBand()),
                                              oModi ? oModi->GetModeCode(aktMode().str()) : QChar());
                (void)q.setclfreq(neu);
            }
        }
    }
    // What the rules do not take as typed is said in the row (after the
    // call's duplicate text, which the checks above have set), and stops
    // nothing; a run's notice names it for the file.
    if (!sitzung().adifImportLaeuft()) {
        const QStringList hinweise = ZeilenWertHinweise();
        if (!hinweise.isEmpty() || !m_wertHinweisGespeichert)
            zeigeWertHinweis(hinweise);
    }
    bool speichern = geprueft && bereit;
    // The operator asks for the save while the row holds no readable date
    // or time (an empty field, or the date before the clock's first tick
    // after a clear): the test refuses the row, and the operator is told
    // which field it is; the caret goes there when the field is shown.
    // A date missing where Return walks next (from the time field) is not
    // named: the caret is on its way there, and a message window would take
    // the keys the operator types into it; its own Return names what is
    // still missing.
    if (bereit && !geprueft) {
        const std::int32_t d = sitzung().dbcontestQSO()->clDatum(), z = sitzung().dbcontestQSO()->clZeit();
        const QWidget* naechstes = focusWidget();
        ThpEdit* fehlt = nullptr;
        QString text;
        if (d <= 0) {
            if (datum != naechstes) {
                fehlt = datum;
                text = SprachText(QString::fromUtf8("Datum fehlt oder ist ungültig (z. B. 13.12.2026)"),
                                  QStringLiteral("Date missing or invalid (e.g. 13.12.2026)"));
            }
        } else if (z < 0 || z >= 86400) {
            fehlt = zeit;
            text = SprachText(QString::fromUtf8("Zeit fehlt oder ist ungültig (z. B. 12:34)"),
                              QStringLiteral("Time missing or invalid (e.g. 12:34)"));
        }
        if (fehlt) {
            GetLastCommand = 0;
            if (oMessages)
                oMessages->hpAchtung(QString::fromUtf8("Ungültige Daten!"), text);
            zurueckInsFeld(fehlt);
        }
    }
    if (speichern) {
        if (ThpEdit* loc = kurzerLocator(*this)) {
            // The locator is a part of this contest's exchange: a QSO is not
            // stored with 1 to 3 of its characters (the record keeps no
            // locator shorter than 4, so it would be lost). The row stays as
            // typed; the operator comes back into the field with its text
            // selected, as after the date and time checks: the locator
            // typed again replaces the short one, End completes it.
            // The message window takes the focus: no field left meanwhile
            // may take this Enter for its own.
            speichern = false;
            GetLastCommand = 0;
            if (oMessages)
                oMessages->hpAchtung(QString::fromUtf8("Ungültige Daten!"),
                                     SprachText(QString::fromUtf8("Locator unvollständig: bitte mindestens 4 Zeichen "
                                                                  "eingeben (z. B. JN68)"),
                                                QStringLiteral("Locator incomplete: please enter at least 4 "
                                                               "characters (e.g. JN68)")));
            zurueckInsFeld(loc);
        }
    }
    if (speichern && !sitzung().adifImportLaeuft()) {
        // A refused value in another field of the row (typed while its check
        // still took it): the row is not stored with it either.
        QString text;
        if (ThpEdit* feld = abgelehntesFeld(*this, text)) {
            speichern = false;
            GetLastCommand = 0;
            if (oMessages)
                oMessages->hpAchtung(QString::fromUtf8("Ungültige Daten!"), text);
            zurueckInsFeld(feld);
        }
    }
    if (speichern && !bandImLog(AktContestRec(), aktBand())) {
        speichern = false;
        GetLastCommand = 0;
    }
    if (speichern)
        btnSpeichernaClick(field);
    QSOinEditor();
    ebene.reset();
    markiereZurueckFeld();
    GetLastCommand = 0;
    pruefTrace(QStringLiteral("TContestLogStd.wagPost_Edit out"), 2);
}

// --- The call test ------------------------------------------------------------------------------

void TContestLogStd::PruefeCall()
{
    TdbContest& q = *sitzung().dbcontestQSO();
    TContLogAlle* r = contlogalle();
    TdbContest* kopf = KopfTabelle();
    if (!r || !kopf)
        return;
    const TContestRec& rec = AktContestRec();
    const QString call = q.clCALL();
    if (call != AltCall.str()) {
        AltCall = call.left(14);
        if (!q.clDXCCfest()) {
            (void)q.setclDXCC(QString());
            (void)q.setclPrefix(QString());
        }
        if (!call.isEmpty()) {
            wagcallchecked = true;
            bool frueherGefunden = false;
            {
                // Name and QTH of an earlier QSO with the call (on the
                // window's counting handle, which no one else holds now).
                TdbContest& frueher = sitzung().zaehlTabelle();
                frueherGefunden = frueher.FindeCall(call);
                if (frueherGefunden) {
                    if (q.clName().isEmpty())
                        (void)q.setclName(frueher.clName());
                    if (q.clQTH().isEmpty())
                        (void)q.setclQTH(frueher.clQTH());
                }
            }
            // Nothing is written until the duplicate checks are done: a
            // call the log does not hold needs no look-up of its QSOs on
            // the band and in the mode.
            std::optional<TContLogAlle::TCallNichtImLog> nichtImLog;
            if (!frueherGefunden)
                nichtImLog.emplace(*r, call);
            // The partner label as the call field: kept for every window
            // of the process, as what it skips depends on the palette alone.
            static TSchriftfarbeMerk partnerFarbe;
            setzeSchriftfarbeGemerkt(partnerFarbe, lqsopartner, schriftfarbe(leCall));
            const QChar typ(GetTyp());
            QString abgelehntText;
            bool abgelehnt = false;
            // A coded answer: 1 refuses, 2 and 3 mark the QSO and go on.
            auto kodiert = [&](std::uint8_t antwort, const QString& m) {
                if (antwort == 1) {
                    abgelehnt = true;
                    abgelehntText = pruefMeldung(m);
                    lqsopartner->setText(abgelehntText);
                } else if (antwort == 2 || antwort == 3) {
                    setzeSchriftfarbe(lqsopartner, kPruefRot);
                    lqsopartner->setText(pruefMeldung(m));
                    (void)q.setclistdoppelt(true);
                }
            };
            auto boolesch = [&](bool frei, const QString& m) {
                if (!frei) {
                    abgelehnt = true;
                    abgelehntText = pruefMeldung(m);
                    lqsopartner->setText(abgelehntText);
                }
            };
            QString m;
            const std::uint8_t bandMode = r->_prim_Check_CallBandMode_nvorhanden(call, aktBand(), aktMode().str(), rec, q, m);
            kodiert(bandMode, m);
            // A run's record is tested whole before its save, with nothing
            // written between: a look-up that found no earlier QSO holds
            // for that test (see PruefeQSO).
            if (sitzung().adifImportLaeuft() && bandMode == 0)
                sitzung().merkeDoppelFrei({true, call, aktBand(), aktMode().str(), q.getWorkRefNr(), rec.Callbegrenzung});
            if (!abgelehnt) {
                m.clear();
                kodiert(r->_prim_Check_CallBand_nvorhanden(call, aktBand(), rec, q, typ, m), m);
            }
            if (!abgelehnt) {
                m.clear();
                kodiert(r->_prim_Check_CallTag_nvorhanden(call, q.clDatum(), rec, q, typ, m), m);
            }
            if (!abgelehnt) {
                m.clear();
                boolesch(r->_prim_Check_CallModeCWSSBDigi_nvorhanden(call, aktMode().str(), rec, q, m), m);
            }
            if (!abgelehnt && rec.Callbegrenzung == 4) {
                m.clear();
                boolesch(r->_prim_Check_CallSpecial_VFDBTage_nvorhanden(call, aktBand(), q.clDatum(), rec, q, typ, m),
                         m);
            }
            if (!abgelehnt) {
                m.clear();
                kodiert(r->_prim_Check_CallDoppelt_nvorhanden(call, rec, q, m), m);
            }
            nichtImLog.reset();
            lqsopartner->adjustSize();
            if (abgelehnt) {
                wagcallchecked = false;
                (void)q.setclCALL(QString());
                (void)q.setclRSTr(q.clRSTr().left(3).leftJustified(3, QLatin1Char(' ')));
                CheckMulti();
                wagCallname.clear();
                wagCallQTH.clear();
                btnCleara1Click(eCall);
                // The cleared row must not look like a saved QSO, also with
                // the duplicate messages suppressed: the refusal stays in
                // the partner label, with a beep.
                setzeSchriftfarbe(lqsopartner, kPruefRot);
                lqsopartner->setText(abgelehntText);
                lqsopartner->adjustSize();
                lqsopartner->show();
                lcallname->hide();
                userDialogs().messageBeep();
            } else {
                r->GetNameQTH(call, wagCallname, wagCallQTH);
                if (!wagCallname.isEmpty()) {
                    const bool hinweis = partnerHinweisZeigen();
                    lcallname->setVisible(!hinweis);
                    lqsopartner->setVisible(hinweis);
                }
            }
        }
    }
    if (!q.clDXCCfest() && !r->GetWerteStd(q, *kopf, rec, BerechnePunkteFunc())) {
        userDialogs().messageBeep();
        if (oMessages)
            oMessages->hpAchtung(QString(), SprachText(QStringLiteral("Präfix unbekannt"),
                                                       QStringLiteral("prefix not found")));
    }
}

// --- The multiplier check -------------------------------------------------------------------------

void TContestLogStd::CheckMulti() { sitzung().bewerteEingabe(); }

// --- Exchange values, beam and distance ----------------------------------------------------------------

QString TContestLogStd::TrageCallWerteEin()
{
    EditorInQSO();
    TdbContest& q = *sitzung().dbcontestQSO();
    QString L;
    if (TContLogAlle* r = contlogalle(); r && KopfTabelle())
        r->TrageDOKEin(&AktContestRec(), *KopfTabelle(), q, L, manuellloc, enamemanuell, eqthmanuell);
    if (!manuellloc.isEmpty())
        (void)q.setclLOC(manuellloc);
    return L;
}

void TContestLogStd::BerechneEntfernung()
{
    const QString L = TrageCallWerteEin();
    const TContestRec& rec = AktContestRec();
    const QString eigLoc = oSetups ? oSetups->getEigDaten()->EigLoc.str() : QString();
    CheckMulti();
    QSOinEditor();
    lbeam->clear();
    lqrb->clear();
    lDXCCLand->clear();
    auto beamUndEntfernung = [&] {
        if (L.size() <= 3 || !oLocator)
            return;
        double entf = 0, beam = 0;
        oLocator->LocLoc2Entf(eigLoc, contlogEntfernungsLocator(L), entf, beam, QStringLiteral("BerechneEntfernung"));
        if (beam > 0)
            lbeam->setText(QStringLiteral(" ") + QString::number(beam, 'f', 1) + QStringLiteral(" °"));
        if (entf > 0)
            lqrb->setText(QStringLiteral(" ") + QString::number(std::int64_t(std::llround(entf)))
                          + QStringLiteral(" km"));
        lebeam->setVisible(beam > 0);
        lbeam->setVisible(beam > 0);
        lbeam->adjustSize();
        // The distance shows only in the newer window look.
        leqrb->hide();
        lqrb->hide();
    };
    beamUndEntfernung();
    const bool locFeld = rec.ZweitRSTr == 5 || rec.ZweitRSTr == 6 || rec.DrittRSTr == 5 || rec.DrittRSTr == 6
                         || rec.ViertRSTr == 5 || rec.ViertRSTr == 6;
    if (locFeld) {
        lbeam->clear();
        lqrb->clear();
        beamUndEntfernung();
    }
}

// --- Small handlers -----------------------------------------------------------------------------------

void TContestLogStd::eCallEnter(QObject* Sender)
{
    vorliste = qobject_cast<QWidget*>(Sender);
    TContLogFenster::SetRedAktControl(this, this, Sender);
    TContLogFenster::EnableButtonsOben(true, panelButtonsa, panelButtonsb, nullptr, nullptr, nullptr, nullptr,
                                       QString(), nullptr);
}

void TContestLogStd::ewagcallKeyPress(QObject* Sender, QChar& Key)
{
    auto* e = dynamic_cast<ThpEdit*>(Sender);
    if (!e)
        return;
    // The slashed zero, and "#" completing the call as Enter does.
    TContLogFenster::CallKeyPress(e, Key, this);
}

void TContestLogStd::eCallMouseMove(QObject* Sender) { TContLogFenster::SetMaroonMouseControl(this, this, Sender); }

void TContestLogStd::lerstsMouseMove(QObject* Sender) { TContLogFenster::SetMaroonMouseLabel(this, this, Sender); }

} // namespace melvok
