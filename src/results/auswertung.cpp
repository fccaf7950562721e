// The two evaluation charts of a contest log.
#include "results/auswertung.h"

#include "contest/tables/dbcontest.h"
#include "core/dates/hpdates.h"
#include "shell/modulcontest.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hppanel.h"
#include "ui/controls/meldungen.h"
#include "ui/forms/formbauer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

namespace melvok {

namespace {

// Draws two bar charts from a contest log: QSOs per membership age, and QSOs and multipliers per
// hour. A common base form provides the button bar, the white drawing panel and the helpers for
// axes, labels and bars, all of them child widgets of that panel. Each derived form adds its
// controls, calls finish() to create the panel and then draws through FormCreate(). Drawing puts
// up the axes first, then reads the log into counters, derives a scale from the largest counter
// and places the bars. The two functions at the end check the start date and show the form
// modally.
constexpr TColor kAuswBlau = 0xFF0000; // blue in the classic colour layout (blue in the top byte of three)
constexpr TColor kAuswRot = 0x0000FF;

// The kept window bounds: applied before the showing when some were kept,
// stored back after it.
void zeigeMitFensterplatz(ThpForm& f, QWidget* owner)
{
    TXVModulContestFkt* m = oModulContestFkt;
    // A width of 0 means that no bounds have been kept yet, and the form keeps its own size. Both
    // charts come through here and share this one set of bounds.
    if (m && m->posauswwidth > 0)
        f.setGeometry(QRect(m->posauswx, m->posauswy, m->posauswwidth, m->posauswheight));
    (void)f.ShowTransparentModal(owner);
    if (m) {
        // Read after the modal call has returned, so it holds the place and size the user left the
        // window with.
        const QRect g = f.geometry();
        m->posauswx = g.left();
        m->posauswy = g.top();
        m->posauswwidth = g.width();
        m->posauswheight = g.height();
    }
}

// Returns true when the chart must not be opened, after telling the user why. Without a message
// object it returns true silently.
bool startDatumFehlt(std::int32_t datumVon)
{
    if (datumVon > 0)
        return false;
    if (oMessages)
        oMessages->hpAchtung(oMessages->caEingabe, QStringLiteral("Der Beginn des Contestes wurde nicht angegeben."));
    return true;
}

} // namespace

// --- Arithmetic ----------------------------------------------------------------------------

int auswertungSkala(int groessterZaehler)
{
    if (groessterZaehler <= 0)
        return 0;
    const int m = std::max(groessterZaehler, 10);
    return (m + 9) / 10 * 10;
}

// The upper edge of a bar on a scale 200 pixels high. With m = 30, a count of 30 gives kAuswB +
// 30, 15 gives kAuswB + 130 and 0 gives the base line at kAuswB + 230. m must not be 0.
int auswertungBalkenOben(int c, int m) { return (m - c) * 200 / m + kAuswB + 30; }

// Returns the lowest value of the bar that v belongs to, which is also its counter index: 37 gives
// 35 in steps of five and 30 in steps of ten. Values from 90 up share bar 90, and negative ones
// give -1 for "don't count".
int partyFach(int v, int schritt)
{
    if (v < 0)
        return -1;
    if (v >= 90)
        return 90;
    // Each bar holds the values its label names: "5-9" holds 5 to 9.
    return schritt > 1 ? v / schritt * schritt : v;
}

// Takes the two characters behind the three-character report: "59907" gives 7. Text that is no
// number gives 0, so such a QSO is counted in the first bar and not dropped.
int partyWert(const QString& rstr)
{
    const QString s = rstr.mid(3, 2);
    if (s == QLatin1String("XX"))
        return 1;
    // Blanks around the digits are taken as the operator typed them ("59 7").
    bool ok = false;
    const int v = s.trimmed().toInt(&ok, 10);
    return ok ? v : 0;
}

// --- The common frame ---------------------------------------------------------------------

TAuswertungForm::TAuswertungForm(QWidget* owner) : ThpForm(owner, false)
{
    BorderStyle = bsSizeable;
    setzeFarbe(this, clWhite);
    Panel1 = erzeugeKomponente<ThpPanel>(this, nullptr, QStringLiteral("Panel1"), QRect(0, 313, 615, 29), alBottom);
    // The window is white; the button bar keeps the button face colour.
    setzeFarbe(Panel1, clBtnFace);
    // Panel1Resize is supplied by the derived forms, which place the button differently: one at
    // the right edge, one in the middle.
    Panel1->OnResize = [this](QObject*) { guarded(this, [this] { Panel1Resize(); }); };
    btnOK = erzeugeKomponente<ThpBitBtn>(this, Panel1, QStringLiteral("btnOK"), QRect(527, 2, 88, 25));
    btnOK->SethpKind(bkOK); // the OK picture; the caption and the result follow
    btnOK->setText(QStringLiteral("OK"));
    QFont fett(QStringLiteral("Arial"), 9);
    fett.setBold(true);
    setzeEigeneSchrift(btnOK, fett);
    // The OK button and the Escape key end the dialog with the same result; the charts have
    // nothing to confirm.
    btnOK->SetModalResult(mrCancel);
    btnOK->SetDefault(true);
}

// Second half of the construction, called by the derived constructors after they have made their
// own controls. The drawing helpers put their widgets into panelausw, so nothing may be drawn
// before this call.
void TAuswertungForm::finish()
{
    panelausw = erzeugeKomponente<ThpPanel>(this, nullptr, QStringLiteral("panelausw"), QRect(0, 0, 615, 313),
                                            alClient);
    panelausw->BevelOuter = bvNone;
    setzeFarbe(panelausw, clWhite);
    setzeClientGroesse(this, 615, 342);
    verketteTabOrder(this);
    erzeugungsMuster(this, false, true);
    btnOK->setFocus(Qt::OtherFocusReason);
}

// Escape is handled and accepted here and doesn't reach the base class; other keys are passed on.
void TAuswertungForm::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        const int key = e->key();
        guarded(this, [this, key] { FormKeyDown(key); });
        e->accept();
        return;
    }
    ThpForm::keyPressEvent(e);
}

void TAuswertungForm::FormKeyDown(int key)
{
    if (key == Qt::Key_Escape)
        setModalResult(mrCancel);
}

QWidget* TAuswertungForm::ZeichneRechteck(int left, int top, int right, TColor farbe, int bottom)
{
    auto* r = new QWidget(panelausw);
    // A QRect made from two points includes both corners, so left 40 and right 42 give a bar three
    // pixels wide.
    r->setGeometry(QRect(QPoint(left, top), QPoint(right, bottom)));
    setzeFarbe(r, farbe);
    r->show();
    return r;
}

// The chart consists of the direct children of panelausw, so deleting them clears it. findChildren
// returns a list of its own, which stays valid while the children go; deeper children are deleted
// with their parents. Pointers to chart widgets must not be kept across this call.
void TAuswertungForm::leereZeichnung()
{
    const auto kinder = panelausw->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : kinder)
        delete w;
}

QLabel* TAuswertungForm::beschriftung(int x, int y, const QString& text, bool fett, TColor farbe)
{
    auto* l = new QLabel(panelausw);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    if (fett) {
        QFont f = panelausw->font();
        f.setBold(true);
        setzeEigeneSchrift(l, f);
    }
    setzeSchriftfarbe(l, farbe);
    l->adjustSize();
    l->move(x, y);
    // A child added to a parent that is already visible stays hidden until it is shown itself,
    // which matters when the chart is redrawn in the open window.
    l->show();
    return l;
}

// Ten marks, 20 pixels apart, divide the same 200 pixels that auswertungBalkenOben uses. A change
// to one of them needs the other changed too.
void TAuswertungForm::zeichneAchsen(int xEnde)
{
    ZeichneRechteck(40, kAuswB + 30, 42, clBlack, kAuswB + 240);
    for (int i = 1; i <= 10; ++i)
        ZeichneRechteck(30, kAuswB - 20 * i + 230, 40, clBlack, kAuswB - 20 * i + 233);
    ZeichneRechteck(40, kAuswB + 230, xEnde, clBlack, kAuswB + 232);
}

QWidget* TAuswertungForm::balken(const QString& name, int left, int breite, int c, int m, TColor farbe)
{
    const int oben = auswertungBalkenOben(c, m);
    auto* p = new ThpPanel(panelausw);
    p->setObjectName(name);
    p->BevelOuter = bvNone;
    setzeFarbe(p, farbe);
    // The bar reaches from its computed top down to the base line. As the division rounds down, a
    // count of at least 1 keeps a height of at least one pixel, even on a large scale.
    p->setGeometry(left, oben, breite, kAuswB + 230 - oben);
    p->show();
    return p;
}

// Labels the marks from the top down and writes a value when it is smaller than the last one
// written. With m = 30 the labels run 30, 27 and so on down to 3.
void TAuswertungForm::zeichneYWerte(int m)
{
    int letzter = 10000;
    for (int i = 10; i >= 1; --i) {
        const int wert = RoundGerade(double(m) * i / 10);
        if (wert < letzter) {
            beschriftung(0, kAuswB - 20 * i + 225, QStringLiteral("%1").arg(wert, 3), false, clBlack)
                ->setObjectName(QStringLiteral("y%1").arg(i));
            letzter = wert;
        }
    }
}

void TAuswertungForm::zeichnenLassen()
{
    // Only painting and other non-input events: a click waiting in the
    // queue must not start a second drawing inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// --- "Übersicht" ---------------------------------------------------------------------------

Tpartyauswertungform::Tpartyauswertungform(TdbContest& qso, QWidget* owner)
    : TAuswertungForm(owner), dbContestQSO(qso)
{
    setObjectName(QStringLiteral("partyauswertungform"));
    setWindowTitle(QString::fromUtf8("Übersicht"));
    r1 = erzeugeKomponente<QRadioButton>(this, Panel1, QStringLiteral("r1"), QRect(8, 6, 150, 17));
    r1->setText(QStringLiteral("Ein-Jahres-Schritte"));
    // Checked before the signals are connected; otherwise it would start a drawing before finish()
    // has created the panel.
    r1->setChecked(true);
    r5 = erzeugeKomponente<QRadioButton>(this, Panel1, QStringLiteral("r5"), QRect(168, 6, 150, 17));
    r5->setText(QStringLiteral("5-Jahres-Schritte"));
    r10 = erzeugeKomponente<QRadioButton>(this, Panel1, QStringLiteral("r10"), QRect(328, 6, 150, 17));
    r10->setText(QStringLiteral("10-Jahres-Schritte"));
    // A step is chosen by click or by the arrow keys: both check the button.
    for (QRadioButton* r : {r1, r5, r10})
        QObject::connect(r, &QRadioButton::toggled, this, [this](bool an) {
            // A change of step sends toggled twice, once from the button that goes off and once
            // from the one that goes on. Reacting to the second alone gives a single redraw.
            if (an)
                guarded(this, [this] { r1Click(); });
        });
    finish();
    guarded(this, [this] { FormCreate(); });
}

int Tpartyauswertungform::schritt() const
{
    if (r10->isChecked())
        return 10;
    if (r5->isChecked())
        return 5;
    return 1;
}

void Tpartyauswertungform::FormCreate() { ZeichneAuswertung(); }

void Tpartyauswertungform::r1Click() { ZeichneAuswertung(); }

void Tpartyauswertungform::Panel1Resize() { btnOK->move(Panel1->width() - btnOK->width(), btnOK->y()); }

// Rebuilds the whole chart for the chosen step, including a fresh pass through the log. It runs at
// creation and after each change of step.
void Tpartyauswertungform::ZeichneAuswertung()
{
    const int st = schritt();
    leereZeichnung();

    QString titel = QStringLiteral("Anzahl QSO pro Alter der DARC-Mitgliedschaft");
    if (st == 5)
        titel += QStringLiteral(" (5-Jahres-Schritte)");
    else if (st == 10)
        titel += QStringLiteral(" (10-Jahresschritte)");
    beschriftung(0, 0, titel, true, kAuswBlau)->setObjectName(QStringLiteral("titel"));
    beschriftung(300, kAuswB + 270, QStringLiteral("Lizenzalter"), true, clBlack);

    zeichneAchsen(600);
    for (int p = 0; p <= 90; ++p) {
        // 0 stands for "no mark here". One-year steps mark each year, with longer marks at fives
        // and tens; five-year steps mark the multiples of five, ten-year steps the tens.
        int unten = 0;
        if (p % 10 == 0)
            unten = kAuswB + 243;
        else if (p % 5 == 0 && st != 10)
            unten = kAuswB + 240;
        else if (st == 1)
            unten = kAuswB + 237;
        // One year takes five pixels, so the mark for 90 begins at x = 492.
        if (unten)
            ZeichneRechteck(5 * p + 42, kAuswB + 230, 5 * p + 44, clBlack, unten);

        const bool beschriftet = st == 10 ? p % 10 == 0 : p % 5 == 0;
        if (!beschriftet)
            continue;
        QString text;
        if (p == 90)
            text = QStringLiteral("90 und mehr");
        else if (st == 1)
            text = QString::number(p);
        else
            text = QStringLiteral("%1-%2").arg(p).arg(p + st - 1);
        // Every second label of the 1- and 5-year steps sits lower, so
        // neighbours do not run into each other.
        const int y = kAuswB + 245 + (st != 10 && p % 10 == 0 ? 10 : 0);
        beschriftung(5 * p + 35, y, text, false, clBlack)->setObjectName(QStringLiteral("x%1").arg(p));
    }

    zeichnenLassen();

    // The counters belong to the form and still hold the previous step's values on a redraw.
    zaehler.fill(0);
    // A handle of its own: the opener's table keeps its current record.
    TdbContest qso(dbContestQSO.GetTyp(), dbContestQSO.GetLogNummer(), dbContestQSO.getTreiberTyp());
    for (bool da = qso.Erste(1, eDBLimitCache); da; da = qso.Naechste(false, true)) {
        // A QSO that scored no points is left out of the chart.
        if (qso.clPkt() == 0)
            continue;
        const int fach = partyFach(partyWert(qso.clRSTr()), st);
        if (fach >= 0)
            ++zaehler[size_t(fach)];
    }

    const int m = auswertungSkala(*std::max_element(zaehler.begin(), zaehler.end()));
    if (m == 0) {
        beschriftung(200, kAuswB + 150, QStringLiteral("keine gültigen QSO im Log"), true, clBlack)
            ->setObjectName(QStringLiteral("leer"));
        // The axes and their labels stay, with the message in place of the bars.
        return;
    }
    // Empty counters would give bars of no height: none is made for them.
    for (int p = 0; p <= 90; ++p)
        if (zaehler[size_t(p)] > 0)
            balken(QStringLiteral("balken%1").arg(p), 5 * p + 42, st == 1 ? 3 : st * 3, zaehler[size_t(p)], m,
                   kAuswBlau);
    zeichneYWerte(m);
}

// --- "Auswertung / Contest-Strategie" ----------------------------------------------------------

std::unique_ptr<Twagauswertungform> Twagauswertungform::Init(TdbContest& kopf, TdbContest& kopfZus, QWidget* owner)
{
    return std::make_unique<Twagauswertungform>(kopf, kopfZus, owner);
}

Twagauswertungform::Twagauswertungform(TdbContest& kopf, TdbContest& kopfZus, QWidget* owner)
    : TAuswertungForm(owner), dbContestKopf(kopf), dbContestKopfZus(kopfZus)
{
    setObjectName(QStringLiteral("wagauswertungform"));
    setWindowTitle(QStringLiteral("Auswertung / Contest-Strategie"));
    finish();
    guarded(this, [this] { FormCreate(); });
}

void Twagauswertungform::Panel1Resize() { btnOK->move((Panel1->width() - btnOK->width()) / 2, btnOK->y()); }

// Draws the 24 hours from 15:00 UTC on the start day to 15:00 on the next. Slot s of the two
// counter arrays stands for one hour, with slot 1 beginning at 15:00.
void Twagauswertungform::FormCreate()
{
    TContestKopf k{};
    dbContestKopf.getRecKopf(k);
    const std::int32_t von = k.DatumVon;

    beschriftung(0, 0, QStringLiteral("QSO pro Stunde"), true, kAuswBlau)->setObjectName(QStringLiteral("titel"));
    beschriftung(0, 20, QStringLiteral("Multi pro Stunde"), true, kAuswRot)->setObjectName(QStringLiteral("titelmulti"));
    beschriftung(300, kAuswB + 270, QStringLiteral("UTC"), true, clBlack);
    const auto datum = [](std::int32_t d) {
        int tag = 0, monat = 0, jahr = 0;
        ToDates::DateToDMY(d, tag, monat, jahr);
        return QStringLiteral("%1.%2.%3").arg(tag, 2, 10, QLatin1Char('0')).arg(monat, 2, 10, QLatin1Char('0'))
            .arg(jahr, 4, 10, QLatin1Char('0'));
    };
    beschriftung(40, kAuswB + 265, datum(von), true, clBlack)->setObjectName(QStringLiteral("tag1"));
    beschriftung(495, kAuswB + 265, datum(von + 1), true, clBlack)->setObjectName(QStringLiteral("tag2"));

    zeichneAchsen(570);
    for (int s = 1; s <= 24; ++s) {
        ZeichneRechteck(22 * s + 40, kAuswB + 230, 22 * s + 42, clBlack, kAuswB + 240);
        // Turns the slot into the hour of the day: 1 gives 15, 9 gives 23, 10 gives 0 and 24 gives
        // 14.
        const int stunde = s <= 9 ? s + 14 : s - 10;
        beschriftung(22 * s + 35, kAuswB + 245, QStringLiteral("%1").arg(stunde, 2), false, clBlack)
            ->setObjectName(QStringLiteral("x%1").arg(s));
    }

    zeichnenLassen();

    qsoZaehler.fill(0);
    multiZaehler.fill(0);
    frueh = 0;
    spaet = false;
    {
        // The inner block ends the life of this table handle before the message boxes below wait
        // for the user.
        TdbContest qso(dbContestKopf.GetQSOTyp(), k.Nummer, eTreiberSQLite);
        int h = 15, s = 1;
        bool da = qso.Erste(1, eDBLimitCache);
        // QSOs before 15:00 UTC of the start day.
        for (; da; da = qso.Naechste(false, true)) {
            const std::int32_t d = qso.clDatum();
            // Leaves without moving on, so the next loop starts with this very record. Both loops
            // depend on the QSOs arriving in order of time.
            if (d > von || (d == von && qso.clZeit() / 3600 > 14))
                break;
            ++frueh;
        }
        for (; da; da = qso.Naechste(false, true)) {
            if (qso.clDatum() > von + 1) {
                spaet = true;
                break;
            }
            const int H = int(qso.clZeit() / 3600);
            if (H != h) {
                // Moves the slot on by the hours passed since the last QSO. From 15:00 in slot 1
                // to 17:00 gives 1 + 2 = 3; over midnight, from 23:00 in slot 9 to 0:00, gives 9 -
                // 23 + 24 + 0 = 10.
                s = h < H ? s + (H - h) : s - h + 24 + H;
                h = H;
            }
            // Slot 25 would be 15:00 on the second day, and the test also keeps the index within
            // the hours that are drawn.
            if (s > 24) {
                spaet = true;
                break;
            }
            ++qsoZaehler[size_t(s)];
            // A multiplier counts when the first multiplier field is filled; the second and third
            // fields aren't looked at.
            if (!qso.clMulti().isEmpty())
                ++multiZaehler[size_t(s)];
        }
    }
    if (frueh > 0 && oMessages)
        oMessages->hpAchtung(QString(), QString::number(frueh) + QStringLiteral(" ")
                                            + QStringLiteral("QSO wurden vor Beginn des Contestes geführt und werden "
                                                             "deshalb nicht angezeigt!"));
    if (spaet && oMessages)
        oMessages->hpAchtung(QString(), QStringLiteral("Ein oder mehrere QSO wurden nach Ende des Contestes geführt "
                                                       "und werden deshalb nicht angezeigt!"));

    // The QSO counters alone give the scale for both colours. A multiplier is counted together
    // with its QSO, so its counter can't be larger than the QSO counter of the same hour.
    const int m = auswertungSkala(*std::max_element(qsoZaehler.begin(), qsoZaehler.end()));
    if (m == 0) {
        beschriftung(200, kAuswB + 150, QStringLiteral("keine QSO im Contestzeitraum"), true, clBlack)
            ->setObjectName(QStringLiteral("leer"));
        return;
    }
    for (int s = 1; s <= 24; ++s) {
        // The two bars of an hour are six pixels wide and stand side by side: in slot 1 the QSO
        // bar starts at x = 56 and the multiplier bar at x = 62, where the hour mark is.
        if (qsoZaehler[size_t(s)] > 0)
            balken(QStringLiteral("qso%1").arg(s), 22 * s + 34, 6, qsoZaehler[size_t(s)], m, kAuswBlau);
        if (multiZaehler[size_t(s)] > 0)
            balken(QStringLiteral("multi%1").arg(s), 22 * s + 40, 6, multiZaehler[size_t(s)], m, kAuswRot);
    }
    zeichneYWerte(m);
}

// --- Opening ---------------------------------------------------------------------------------

void ZeigePartyAuswertung(std::int32_t datumVon, TdbContest& dbContestQSO, QWidget* owner)
{
    if (startDatumFehlt(datumVon))
        return;
    // The constructor already draws the complete chart, so the log has been read before the window
    // appears. Without an owner the active window becomes the parent.
    Tpartyauswertungform f(dbContestQSO, owner ? owner : QApplication::activeWindow());
    zeigeMitFensterplatz(f, owner);
}

void ZeigeWAGAuswertung(TdbContest& dbContestKopf, TdbContest& dbContestKopfZus, QWidget* owner)
{
    TContestKopf k{};
    dbContestKopf.getRecKopf(k);
    // The start date comes from the log's header record here, while the other opener gets it from
    // its caller.
    if (startDatumFehlt(k.DatumVon))
        return;
    const auto f = Twagauswertungform::Init(dbContestKopf, dbContestKopfZus,
                                            owner ? owner : QApplication::activeWindow());
    zeigeMitFensterplatz(*f, owner);
}

} // namespace melvok
