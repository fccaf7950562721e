/*
 * Holds the places where other parts of the program plug in their own services, so that this code
 * can call them without knowing them. Each getter returns the installed object or function result
 * and falls back to a plain default or an empty answer, so callers work before anything is
 * installed. The installed pointers and functions are shared, unlocked state. The last functions
 * supply the setting names of the web addresses and the message shown when one is missing.
 */
#include "core/hooks.h"

#include "core/text/hpstrings.h"

#include <QDir>
#include <QObject>
#include <QPointer>

namespace melvok {
namespace {
SetupsView* g_setupsView = nullptr;
UserDialogs* g_userDialogs = nullptr;

// Function-local statics: made on first use, never at load.
SetupsView& defaultSetupsView()
{
    static SetupsView view;
    return view;
}
UserDialogs& defaultUserDialogs()
{
    static UserDialogs dialogs;
    return dialogs;
}
QString& isamPathPrefixStorage()
{
    static QString prefix;
    return prefix;
}
// The guard (a QPointer on the same object) turns nullptr as soon as the
// main window is destroyed; the window pointer is handed out only while it
// stands.
struct HauptSkalForm {
    QPointer<QObject> guard;
    QWidget* form = nullptr;
};
HauptSkalForm& hauptSkalFormStorage()
{
    static HauptSkalForm haupt;
    return haupt;
}
LayoutStyles* g_layoutStyles = nullptr;
LayoutStyles& defaultLayoutStyles()
{
    static LayoutStyles styles;
    return styles;
}
ProgressWindowFactory& progressWindowFactoryStorage()
{
    static ProgressWindowFactory factory;
    return factory;
}
} // namespace

// The installed object is neither owned nor deleted here; it must outlive its use, or be taken out
// with nullptr, which brings the default back. The same holds for userDialogs() and
// layoutStyles().
SetupsView& setupsView() { return g_setupsView ? *g_setupsView : defaultSetupsView(); }
void installSetupsView(SetupsView* view) { g_setupsView = view; }

UserDialogs& userDialogs() { return g_userDialogs ? *g_userDialogs : defaultUserDialogs(); }
void installUserDialogs(UserDialogs* dialogs) { g_userDialogs = dialogs; }
// Falls back to the default dialogs directly. Going through userDialogs() could lead back to this
// same object if it is the installed one.
UserDialogs& WeitergebendeDialoge::weiter() const { return m_weiter ? *m_weiter : defaultUserDialogs(); }

OffeneDatenbankPruefung& offeneDatenbankPruefungStorage()
{
    static OffeneDatenbankPruefung pruefung;
    return pruefung;
}

void installOffeneDatenbankPruefung(OffeneDatenbankPruefung pruefung)
{
    offeneDatenbankPruefungStorage() = std::move(pruefung);
}

bool istOffeneDatenbank(const QString& pfad)
{
    const OffeneDatenbankPruefung& pruefung = offeneDatenbankPruefungStorage();
    // An empty path, or no installed check, counts as not open, so nothing is refused then.
    return !pfad.isEmpty() && pruefung && pruefung(pfad);
}

QString offeneDatenbankText(const QString& pfad)
{
    return QString::fromUtf8("Die Datei \"%1\" ist eine Datenbank, die das Programm gerade benutzt. "
                             "Sie kann hier nicht gewählt werden.")
        .arg(QDir::toNativeSeparators(pfad));
}

// True means the file was refused and the user has already been told, so the caller only has to
// stop.
bool verweigereOffeneDatenbank(const QString& pfad)
{
    if (!istOffeneDatenbank(pfad))
        return false;
    userDialogs().hpFehler(offeneDatenbankText(pfad));
    return true;
}

const QString& isamPathPrefix() { return isamPathPrefixStorage(); }
void setIsamPathPrefix(const QString& folder) { isamPathPrefixStorage() = folder; }

QWidget* hauptSkalForm()
{
    const HauptSkalForm& h = hauptSkalFormStorage();
    return h.guard ? h.form : nullptr;
}
// guard and form must belong to the same window, since the guard alone decides whether form is
// still handed out. A null guard clears both.
void setHauptSkalFormObjekt(QObject* guard, QWidget* form)
{
    HauptSkalForm& h = hauptSkalFormStorage();
    h.guard = guard;
    h.form = guard ? form : nullptr;
}

LayoutStyles& layoutStyles() { return g_layoutStyles ? *g_layoutStyles : defaultLayoutStyles(); }
void installLayoutStyles(LayoutStyles* styles) { g_layoutStyles = styles; }

std::unique_ptr<ProgressWindow> createProgressWindow()
{
    // Without a factory, or when it returns no window, the base class stands in, so the caller
    // always gets an object and need not test for null.
    if (const auto& factory = progressWindowFactoryStorage()) {
        if (auto window = factory())
            return window;
    }
    return std::make_unique<ProgressWindow>();
}
void installProgressWindowFactory(ProgressWindowFactory factory)
{
    progressWindowFactoryStorage() = std::move(factory);
}

namespace {
FensterListe& fensterListeStorage()
{
    static FensterListe liste;
    return liste;
}
} // namespace

// Without an installed list the answer is empty, which looks the same as no open windows.
QList<QObject*> offeneFenster()
{
    const FensterListe& liste = fensterListeStorage();
    return liste ? liste() : QList<QObject*>{};
}

void installFensterListe(FensterListe liste) { fensterListeStorage() = std::move(liste); }

QString webAdressenGruppe() { return QStringLiteral("Adressen"); }

QString webAdresseName(WebAdresse a)
{
    switch (a) {
    case WebAdresse::UpdateServer: return QStringLiteral("UpdateServer");
    case WebAdresse::FTPServer: return QStringLiteral("FTPServer");
    case WebAdresse::FTPBenutzer: return QStringLiteral("FTPBenutzer");
    case WebAdresse::Webportal: return QStringLiteral("Webportal");
    case WebAdresse::Downloadseite: return QStringLiteral("Downloadseite");
    case WebAdresse::Programmseite: return QStringLiteral("Programmseite");
    case WebAdresse::Mailadresse: return QStringLiteral("Mailadresse");
    case WebAdresse::LDKDiplom: return QStringLiteral("LDKDiplom");
    }
    // Reached only for a value outside the enum. A new address needs a case here and in
    // webAdresseFehltText.
    return {};
}

QString webAdresseFehltText(WebAdresse a)
{
    QString wofuer;
    switch (a) {
    case WebAdresse::UpdateServer: wofuer = QStringLiteral("den Update-Server"); break;
    case WebAdresse::FTPServer: wofuer = QStringLiteral("den FTP-Server"); break;
    case WebAdresse::FTPBenutzer: wofuer = QStringLiteral("das Konto auf dem FTP-Server"); break;
    case WebAdresse::Webportal: wofuer = QStringLiteral("das Internetportal"); break;
    case WebAdresse::Downloadseite: wofuer = QStringLiteral("den Downloadbereich"); break;
    case WebAdresse::Programmseite: wofuer = QStringLiteral("die Seite der weiteren Programme"); break;
    case WebAdresse::Mailadresse: wofuer = QStringLiteral("Mails"); break;
    case WebAdresse::LDKDiplom: wofuer = QStringLiteral("die Seite des LDK-Diploms"); break;
    }
    // Before the string object exists, or after it is freed, the plain file name has to do.
    const QString datei = oStrings ? oStrings->registryDateiBenutzer() : QStringLiteral("registry.ini");
    // One arg() call with all four texts replaces the markers in a single pass, so a % sign in the
    // file name is not taken for a marker. Section and setting names come from the functions
    // above, so the message names the same keys as they return.
    return QString::fromUtf8("Für %1 ist keine Adresse eingestellt. Tragen Sie sie in der Datei %2 im Abschnitt "
                             "[%3] als Einstellung \"%4\" ein.")
        .arg(wofuer, datei, webAdressenGruppe(), webAdresseName(a));
}

} // namespace melvok
