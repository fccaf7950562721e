// The other-programs windows.
#include "shell/programme.h"

#include "core/hooks.h"
#include "services/network/weboop.h"
#include "shell/shell_globals.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/forms/formbauer.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace melvok {

// Builds two fixed-size dialogs from shared helpers: progFenster sets up the frame, progLabel,
// progLink and progSchliessen place the controls, and the constructors fix the size last. Captions
// and the address line are read from the settings while a window is built, link targets only at
// the click. ZeigeWeitereProgramme runs the first dialog modally, and its timer opens the second
// over it if the first is still visible.
int Twagprogramme::timerIntervallMs = 1000;

namespace {

// Draws the SVG into a pixmap of exactly groesse; a picture that cannot be loaded leaves a plain
// white area.
QPixmap progBild(const QString& datei, const QSize& groesse)
{
    // The ":/shell/" paths resolve only once the resources are registered, so this comes before
    // the renderer opens datei.
    registriereShellRessourcen();
    QPixmap p(groesse);
    // A new pixmap has undefined content; the fill also gives transparent parts of the picture a
    // white ground.
    p.fill(Qt::white);
    QSvgRenderer r(datei);
    QPainter g(&p);
    r.render(&g);
    return p;
}

// The address is read at the click, so a setting filled in meanwhile
// counts; an empty one is named in a notice instead of opening anything.
ThpBitBtn* progLink(ThpForm* f, const QString& name, const QRect& r, const QString& text, WebAdresse ziel)
{
    auto* b = erzeugeKomponente<ThpBitBtn>(f, nullptr, name, r);
    b->SethpKind(bkKWeblink);
    b->setText(text);
    b->SetModalResult(mrNone);
    // Only the enum value is captured, no address text. Without the web service object a click
    // does nothing.
    b->OnClick = [ziel] {
        if (oWebSS)
            oWebSS->Go2Adresse(ziel);
    };
    return b;
}

// The mail button shows the address when one is set.
QString progMailText()
{
    // Read once per window: an address set while the window is open changes the click's target but
    // not this caption.
    const QString mail = ProgrammeMailadresse();
    return mail.isEmpty() ? QStringLiteral("E-Mail …") : mail;
}

QLabel* progLabel(ThpForm* f, const QString& name, const QRect& r, const QString& text)
{
    auto* l = erzeugeKomponente<QLabel>(f, nullptr, name, r);
    // QLabel would otherwise guess the format, and text from the settings that looks like markup
    // would be rendered as such.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setText(text);
    return l;
}

ThpBitBtn* progSchliessen(ThpForm* f, const QRect& r)
{
    auto* b = erzeugeKomponente<ThpBitBtn>(f, nullptr, QStringLiteral("btnendeXv4"), r);
    b->SethpKind(bkClose);
    // The ampersand makes "i" the shortcut letter.
    b->setText(QString::fromUtf8("Schl&ießen"));
    b->SetCancel(true);
    b->SetModalResult(mrCancel);
    return b;
}

void progFenster(ThpForm* f, const QString& name, const QString& titel, int breite, int hoehe)
{
    f->setObjectName(name);
    f->setWindowTitle(titel);
    f->BorderStyle = bsDialog;
    // This replaces the whole flag set, so Qt::Dialog has to be named again; minimise and maximise
    // buttons are not requested.
    f->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setzeEigeneSchrift(f, QFont(QStringLiteral("Arial"), 9));
    setzeClientGroesse(f, breite, hoehe);
}

} // namespace

QString ProgrammeWebseite() { return setupsView().webAdresse(WebAdresse::Webportal); }
QString ProgrammeSuiteWebseite() { return setupsView().webAdresse(WebAdresse::Programmseite); }
QString ProgrammeMailadresse() { return setupsView().webAdresse(WebAdresse::Mailadresse); }
QString ProgrammeAdresszeile()
{
    QStringList teile{QStringLiteral("Orvalis Software")};
    // The web page comes before the mail address. With only the mail address set the line has two
    // parts and one separator; with neither, it is the maker's name alone.
    for (const QString& a : {ProgrammeWebseite(), ProgrammeMailadresse()})
        if (!a.isEmpty())
            teile << a;
    return teile.join(QString::fromUtf8(" · "));
}

Twagprogramme::Twagprogramme(QWidget* owner) : ThpForm(owner, true)
{
    progFenster(this, QStringLiteral("wagprogramme"), QStringLiteral("Weitere Programme für Funkamateure"), 640,
                470);
    Image1 = progLabel(this, QStringLiteral("Image1"), QRect(20, 16, 600, 300), QString());
    Image1->setPixmap(progBild(QStringLiteral(":/shell/bilder/programme.svg"), QSize(600, 300)));
    Image1->setScaledContents(true);
    lText = progLabel(this, QStringLiteral("lText"), QRect(20, 322, 600, 36),
                      QString::fromUtf8("Neben diesem Contest-Programm gibt es ein Logbuch für alle QSOs mit "
                                        "QSL-Verwaltung und Diplomen sowie Karten für Locator und Richtung."));
    // Three buttons of 190 with gaps of 15 fill the picture's width: 20 to 210, 225 to 415, 430 to
    // 620.
    btnLogbuch = progLink(this, QStringLiteral("btnLogbuch"), QRect(20, 366, 190, 30),
                          QString::fromUtf8("Logbuch und Karten …"), WebAdresse::Programmseite);
    btnContest = progLink(this, QStringLiteral("btnContest"), QRect(225, 366, 190, 30),
                          QString::fromUtf8("Neue Versionen …"), WebAdresse::Webportal);
    btnMail = progLink(this, QStringLiteral("btnMail"), QRect(430, 366, 190, 30), progMailText(),
                       WebAdresse::Mailadresse);
    lAdresse = progLabel(this, QStringLiteral("lAdresse"), QRect(20, 430, 480, 20), ProgrammeAdresszeile());
    btnendeXv4 = progSchliessen(this, QRect(520, 426, 100, 32));
    verketteTabOrder(this);
    erzeugungsMuster(this, false, true);
    // Freezes the size reached by now, so anything that resizes the form must run earlier.
    setFixedSize(size());

    // The second window shows once per opening of this one: the timer is
    // armed once, at creation, and is not armed again when the window
    // becomes active again (as it does when the second window closes).
    Timer1.setSingleShot(true);
    Timer1.setInterval(timerIntervallMs);
    // Even with an interval of 0 the slot waits for the event loop, so it cannot run inside this
    // constructor.
    QObject::connect(&Timer1, &QTimer::timeout, this, [this] { guarded(this, [this] { Timer1Timer(); }); });
    Timer1.start();
}

void Twagprogramme::Timer1Timer()
{
    // Matters when this method is called directly: the pending timeout would otherwise open the
    // second window again.
    Timer1.stop();
    // A window closed before the delay ran out gets no second window, and the single-shot timer
    // does not try again.
    if (!isVisible())
        return;
    // Counted before the modal call, so the value is already 1 while the second window is open.
    ++zweitesGezeigt;
    Twagprogramme2 f(this);
    f.ShowTransparentModal(this);
}

Twagprogramme2::Twagprogramme2(QWidget* owner) : ThpForm(owner, true)
{
    progFenster(this, QStringLiteral("wagprogramme2"), QStringLiteral("Die Programmfamilie"), 460, 330);
    Image1 = progLabel(this, QStringLiteral("Image1"), QRect(20, 16, 420, 220), QString());
    Image1->setPixmap(progBild(QStringLiteral(":/shell/bilder/programme2.svg"), QSize(420, 220)));
    Image1->setScaledContents(true);
    btnSuite = progLink(this, QStringLiteral("btnSuite"), QRect(20, 246, 200, 30),
                        QString::fromUtf8("Zur Programmfamilie …"), WebAdresse::Programmseite);
    btnMail = progLink(this, QStringLiteral("btnMail"), QRect(240, 246, 200, 30), progMailText(),
                       WebAdresse::Mailadresse);
    lAdresse = progLabel(this, QStringLiteral("lAdresse"), QRect(20, 292, 300, 20), ProgrammeAdresszeile());
    btnendeXv4 = progSchliessen(this, QRect(340, 286, 100, 32));
    verketteTabOrder(this);
    erzeugungsMuster(this, false, true);
    setFixedSize(size());
}

void ZeigeWeitereProgramme()
{
    // A fresh object for each call: texts are read anew and the timer is armed again, so the
    // second window can appear at every opening.
    Twagprogramme f(nullptr);
    f.ShowTransparentModal(nullptr);
}

} // namespace melvok
