// The help window over the bundled help pages.
#include "shell/hilfe.h"

#include "services/network/weboop.h"
#include "shell/contestbrow.h"
#include "shell/shell_globals.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/forms/formbauer.h"

#include <QTextBrowser>

namespace melvok {

namespace {

// LinkGeklickt tests a link's path against this same folder, so the two must change together; the
// closing slash is needed because page names are appended as they are.
const char* const kHilfeOrdner = "qrc:/shell/hilfe/";

} // namespace

QUrl HilfeSeite(int kontext)
{
    registriereShellRessourcen();
    const char* seite = "start.html";
    if (kontext == kHilfeKontextHauptfenster)
        seite = "hauptfenster.html";
    return QUrl(QString::fromLatin1(kHilfeOrdner) + QString::fromLatin1(seite));
}

THilfeFenster::THilfeFenster(QWidget* owner, int kontext) : ThpForm(owner, true)
{
    setObjectName(QStringLiteral("HilfeFenster"));
    setWindowTitle(QStringLiteral("Hilfe"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setzeEigeneSchrift(this, QFont(QStringLiteral("Arial"), 9));
    // The 560 pixels of height are the browser's 516 plus the button panel's 44, so a new size has
    // to be carried into both rectangles below.
    setzeClientGroesse(this, 640, 560);

    auto* unten = erzeugeKomponente<TPanel>(this, nullptr, QStringLiteral("PanelUnten"), QRect(0, 516, 640, 44),
                                            alBottom);
    unten->setFrameShape(QFrame::NoFrame);
    btnStartseite = erzeugeKomponente<ThpBitBtn>(this, unten, QStringLiteral("btnStartseite"),
                                                 QRect(8, 6, 120, 32), alLeft);
    btnStartseite->SethpKind(bkHome);
    btnStartseite->setText(QStringLiteral("&Startseite"));
    // With mrNone a click only changes the page and the modal run goes on, while the close button
    // ends it with mrCancel.
    btnStartseite->SetModalResult(mrNone);
    btnStartseite->OnClick = [this] { Browser->setSource(HilfeSeite(kHilfeKontextStart)); };
    btnendeXv4 = erzeugeKomponente<ThpBitBtn>(this, unten, QStringLiteral("btnendeXv4"), QRect(512, 6, 120, 32),
                                              alRight);
    btnendeXv4->SethpKind(bkClose);
    btnendeXv4->setText(QString::fromUtf8("Schl&ießen"));
    btnendeXv4->SetCancel(true);
    btnendeXv4->SetModalResult(mrCancel);

    Browser = erzeugeKomponente<QTextBrowser>(this, nullptr, QStringLiteral("Browser"), QRect(0, 0, 640, 516),
                                              alClient);
    // Links are followed by LinkGeklickt only: QTextBrowser would otherwise
    // hand unknown schemes to the desktop.
    Browser->setOpenLinks(false);
    Browser->setOpenExternalLinks(false);
    QObject::connect(Browser, &QTextBrowser::anchorClicked, this,
                     [this](const QUrl& u) { guarded(this, [&] { LinkGeklickt(u); }); });
    // setSource emits no anchorClicked, so this first page and the start button's page do not pass
    // through LinkGeklickt.
    Browser->setSource(HilfeSeite(kontext));
    setzeTabOrder(Browser, 0);
    verketteTabOrder(this);
    erzeugungsMuster(this, false, true);
}

void THilfeFenster::LinkGeklickt(const QUrl& ziel)
{
    const QString schema = ziel.scheme().toLower();
    if (schema == QLatin1String("http") || schema == QLatin1String("https") || schema == QLatin1String("mailto")) {
        // Without a web service object a web or mail link does nothing; the return keeps it out of
        // the page test below either way.
        if (oWebSS)
            oWebSS->Go2Internet(ziel.toString());
        return;
    }
    // A page of the help itself (a relative link resolves against the page
    // shown); anything else stays closed.
    const QUrl seite = Browser->source().resolved(ziel);
    // From qrc:/shell/hilfe/start.html the link "hauptfenster.html" resolves to a path in the help
    // folder and is shown, while "../x.html" becomes /shell/x.html and is dropped. An absolute
    // target passes through resolved() unchanged, so a file: link fails on its scheme.
    if (seite.scheme() == QLatin1String("qrc") && seite.path().startsWith(QLatin1String("/shell/hilfe/")))
        Browser->setSource(seite);
}

void ZeigeHilfe(int kontext, QWidget* owner)
{
    // The window lives on the stack for the length of the modal run and is destroyed on return, so
    // no pointer to it may be kept.
    THilfeFenster f(owner, kontext);
    f.ShowTransparentModal(nullptr);
}

} // namespace melvok
