#pragma once
// What the foundation and storage layers need of higher layers, as hooks.
//
// The lower layers may not link to the settings object, the dialogs or the
// program start. Each of those installs its own implementation here when it
// starts; until then the defaults below answer quietly (no window, the
// default answer, the settings' default values), so every library works and
// tests alone.

#include <QList>
#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>

class QLabel;
class QObject;
class QProgressBar;
class QWidget;

namespace melvok {

// --- Settings (the settings object installs its own view) ------------------

// The settings' twenty folder texts, by position. A non-empty text ends with
// a path separator; callers join folder and file name directly.
enum SetupDirIndex {
    DirDaten = 0, DirEinstellungen = 1, DirLogbuch = 2, DirStatistik = 3,
    DirBackup = 4, DirHilfe = 5, DirContest = 6, DirExport = 7, DirDiplom = 8,
    DirWAV = 9, DirTemp = 10, DirEMailQSL = 11, DirUpdate = 12, DirImport = 13,
    DirBildertauschQSL = 14, DirEQSLKarten = 15, DirBildertauschOP = 16,
    DirEtc = 17, DirLotW = 18, AutobackupPfad = 19
};
using SetupDirsView = std::array<QString, 20>;

// Feature switches of the newer window look; every one answers False here.
enum enumXV7Fkt {
    eXV7FktPreload, eXV7FktWebQSO, eXV7FktRechts, eXV7FktStartschalter,
    eXV7FktSuchpanelTop, eXV7FktStartfenster, eXV7FktNurNeuLayout,
    eXV7FktSpeed, eXV7FktZoom, eXV7FktLayout, eXV7FktChat, eXV7FktAllg
};

// Every address of a server, page or mailbox outside the program is a
// setting of the settings' web group, read from the group "Adressen" of
// the user's registry file. None has a default: a command or link whose
// address is empty says which setting to fill in and does nothing else.
enum class WebAdresse {
    UpdateServer,  // base of the update service's downloads (https only)
    FTPServer,     // host of the FTP downloads (with ":port" when not 21)
    FTPBenutzer,   // account on that server
    Webportal,     // the suite's web portal (main window, contest page)
    Downloadseite, // the download page of new versions (version notice)
    Programmseite, // the page of the other programs
    Mailadresse,   // the maker's mail address
    LDKDiplom      // the page of the LDK award (the DOK list)
};
inline constexpr WebAdresse kAlleWebAdressen[] = {
    WebAdresse::UpdateServer, WebAdresse::FTPServer,     WebAdresse::FTPBenutzer,
    WebAdresse::Webportal,    WebAdresse::Downloadseite, WebAdresse::Programmseite,
    WebAdresse::Mailadresse,  WebAdresse::LDKDiplom};
// The registry group and the setting's name in it ("UpdateServer", ...).
QString webAdressenGruppe();
QString webAdresseName(WebAdresse a);
// The one message for an empty address setting: what it is for, and the
// file, group and name to fill in.
QString webAdresseFehltText(WebAdresse a);

class SetupsView {
public:
    virtual ~SetupsView() = default;
    // True once the real settings object exists (the file trace waits for it).
    virtual bool exists() const { return false; }
    virtual bool XV7Fkt(enumXV7Fkt) const { return false; }
    virtual SetupDirsView getDirs() const { return {}; }
    // Extern.Programme.OrvalisPfadDaten: the suite's data folder, ending in a
    // separator, empty while unknown.
    virtual QString orvalisPfadDaten() const { return m_orvalisPfadDaten; }
    virtual void setOrvalisPfadDaten(const QString& path) { m_orvalisPfadDaten = path; }
    // Extern.Web.https_alle: the suite's web addresses use https.
    virtual bool httpsAlle() const { return true; }
    // The FTP server for files that are not offered over the web: host
    // (with ":port" when not 21), account and password. Empty until the
    // settings name them; an empty server means no FTP download.
    virtual QString ftpServer() const { return webAdresse(WebAdresse::FTPServer); }
    virtual QString ftpBenutzer() const { return webAdresse(WebAdresse::FTPBenutzer); }
    virtual QString ftpPasswort() const { return {}; }
    // An address setting of the web group, trimmed; empty when not set.
    virtual QString webAdresse(WebAdresse a) const { (void)a; return {}; }
    // Weitere.MitNull: zeros are shown slashed.
    virtual bool mitNull() const { return false; }
    // Weitere.AnzNachkomma: the decimals of a frequency that are kept and
    // shown (the settings' default 4).
    virtual int anzNachkomma() const { return 4; }
    // Weitere.Upd.Datenbankenschnellschliessen: tables close quickly, without
    // the clean-up passes that a complete close runs otherwise.
    virtual bool datenbankenSchnellSchliessen() const { return false; }
    // The own station of the settings: locator (EigLoc), name (Name_) and
    // call (GlobCall, without leading and trailing blanks); empty while unknown.
    virtual QString eigLoc() const { return {}; }
    virtual QString eigName() const { return {}; }
    virtual QString globCall() const { return {}; }
    // The own call as file names carry it (GlobCall with "/", "\\" and ":"
    // turned into "_") and the own place line (VOrt); empty while unknown.
    virtual QString globCallDatei() const { return {}; }
    virtual QString eigOrt() const { return {}; }

private:
    QString m_orvalisPfadDaten;
};

// The installed view (a default one when none is installed). The caller
// keeps ownership of what it installs; pass nullptr to go back to defaults.
SetupsView& setupsView();
void installSetupsView(SetupsView* view);

// --- Dialogs (the controls layer installs the real windows) ----------------

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    // Modal error window, caption "Fehler".
    virtual void hpFehler(const QString& fehler) { (void)fehler; }
    // Plain message box (no caption, one OK button), as the data layer
    // shows its database errors.
    virtual void showMessage(const QString& text) { (void)text; }
    virtual void hpFehlerInfo(const QString& fehler, const QString& titelinfo,
                              const QString& infoort)
    { (void)fehler; (void)titelinfo; (void)infoort; }
    // Yes/no question; without a window the default answer stands.
    virtual bool hpJaNeinFrage(const QString& caption, const QString& ueberschrift,
                               const QString& frage, bool vorgabe)
    { (void)caption; (void)ueberschrift; (void)frage; return vorgabe; }
    // Notice with a close button; answers the "do not show again" box.
    virtual bool hpHinweis(const QString& caption, const QString& ueberschrift,
                           const QString& hinweis, bool check)
    { (void)caption; (void)ueberschrift; (void)hinweis; (void)check; return false; }
    // Notice with a continue button; answers the window's result.
    virtual bool hpWeiter(const QString& caption, const QString& ueberschrift,
                          const QString& hinweis, bool check)
    { (void)caption; (void)ueberschrift; (void)hinweis; (void)check; return false; }
    // Folder choice; False (cancelled) without a window.
    virtual bool selectDirectory(const QString& caption, QString& neudir)
    { (void)caption; (void)neudir; return false; }
    // Modal warning without a caption of its own.
    virtual void hpAchtung(const QString& text) { (void)text; }
    // The system's alert sound (a duplicate found, a prefix unknown).
    virtual void messageBeep() {}
};

UserDialogs& userDialogs();
void installUserDialogs(UserDialogs* dialogs);

// Dialogs in front of other dialogs (weiter()): every request goes on to
// them with its arguments, and their answer comes back. A filter derives
// from this and overrides only what it keeps back or answers itself; any
// other request, a method UserDialogs gains later included, reaches the
// windows through the filter with no code in it. This is the one place
// that forwards: a test calls every method of UserDialogs through each
// filter and fails once UserDialogs has a virtual function it does not
// call, so a method added there is added here as well.
class WeitergebendeDialoge : public UserDialogs {
public:
    // Forwards to weiter; without one, to the quiet defaults.
    explicit WeitergebendeDialoge(UserDialogs* weiter = nullptr) : m_weiter(weiter) {}
    WeitergebendeDialoge(const WeitergebendeDialoge&) = delete;
    WeitergebendeDialoge& operator=(const WeitergebendeDialoge&) = delete;

    void hpFehler(const QString& fehler) override { weiter().hpFehler(fehler); }
    void showMessage(const QString& text) override { weiter().showMessage(text); }
    void hpFehlerInfo(const QString& fehler, const QString& titelinfo, const QString& infoort) override
    {
        weiter().hpFehlerInfo(fehler, titelinfo, infoort);
    }
    bool hpJaNeinFrage(const QString& caption, const QString& ueberschrift, const QString& frage,
                       bool vorgabe) override
    {
        return weiter().hpJaNeinFrage(caption, ueberschrift, frage, vorgabe);
    }
    bool hpHinweis(const QString& caption, const QString& ueberschrift, const QString& hinweis,
                   bool check) override
    {
        return weiter().hpHinweis(caption, ueberschrift, hinweis, check);
    }
    bool hpWeiter(const QString& caption, const QString& ueberschrift, const QString& hinweis,
                  bool check) override
    {
        return weiter().hpWeiter(caption, ueberschrift, hinweis, check);
    }
    bool selectDirectory(const QString& caption, QString& neudir) override
    {
        return weiter().selectDirectory(caption, neudir);
    }
    void hpAchtung(const QString& text) override { weiter().hpAchtung(text); }
    void messageBeep() override { weiter().messageBeep(); }

    // The dialogs behind these.
    UserDialogs& weiter() const;
    void setWeiter(UserDialogs* weiter) { m_weiter = weiter; }

private:
    UserDialogs* m_weiter;
};

// A filter installed in front of the installed dialogs for as long as it
// lives (an act that holds back some of what is said during it); at its
// end those dialogs are installed again.
class VorgeschalteteDialoge : public WeitergebendeDialoge {
protected:
    VorgeschalteteDialoge() : WeitergebendeDialoge(&userDialogs()) { installUserDialogs(this); }
    ~VorgeschalteteDialoge() override { installUserDialogs(&weiter()); }
};

// --- The program's live databases (the data layer installs its answer) ------

// Whether pfad names, under any name, a database the program holds open or
// a journal beside it (-wal, -shm, -journal, also one not yet made). Such
// a file is written only through SQLite: any other write destroys it, and
// even a plain open and close of it frees SQLite's locks, so another
// process may take the write-ahead log away under the running program. The
// answer comes from the file's device and inode (stat), never from opening
// it. Without an installed answer no file is a live database.
using OffeneDatenbankPruefung = std::function<bool(const QString& pfad)>;
// Pass an empty function to go back to the default.
void installOffeneDatenbankPruefung(OffeneDatenbankPruefung pruefung);
bool istOffeneDatenbank(const QString& pfad);
// The one message that refuses such a file, naming it.
QString offeneDatenbankText(const QString& pfad);
// The check at every place that writes a file the operator named (a
// printout's file, an export, a saved text) and at every file choice:
// True when pfad is a live database; the operator is then told why
// (hpFehler) and the caller neither writes nor reads it.
bool verweigereOffeneDatenbank(const QString& pfad);

// --- Program start ----------------------------------------------------------

// The working folder the program start set (current folder at start, with a
// trailing separator). Relative legacy file names and the company database
// groups resolve against it; empty until the start sets it.
const QString& isamPathPrefix();
void setIsamPathPrefix(const QString& folder);

// The program's main window, the scaling reference of every other window.
// The program start sets it when the main window exists; nullptr before
// that and after the window is gone.
QWidget* hauptSkalForm();
// `guard` is the same window seen as a QObject: a main window that is
// destroyed reads as nullptr at once. This library knows no widgets, so the
// caller's side makes that conversion (setHauptSkalForm below).
void setHauptSkalFormObjekt(QObject* guard, QWidget* form);
template <class W>
void setHauptSkalForm(W* form)
{
    setHauptSkalFormObjekt(form, form);
}
inline void setHauptSkalForm(std::nullptr_t) { setHauptSkalFormObjekt(nullptr, nullptr); }

// --- The program's windows (the services install the walk) -----------------

// The program's top-level windows that already have a native window, as
// objects an event can be sent to. This library knows no widgets: the
// services install the walk over the application's windows
// (installServicesGlobals()); until then, and without a widget
// application, there are none.
using FensterListe = std::function<QList<QObject*>()>;
QList<QObject*> offeneFenster();
// Pass an empty function to go back to the quiet default.
void installFensterListe(FensterListe liste);

// --- Layout (the layout object installs its own) ----------------------------

// Styling of the system's own dialogs by the newer window look. That look is
// off in this program, so the defaults change nothing.
class LayoutStyles {
public:
    virtual ~LayoutStyles() = default;
    // Switches the styling of system dialogs off; returns whether it was on.
    virtual bool SysStylesAus(bool alle) { (void)alle; return false; }
    // Restores the state SysStylesAus() returned.
    virtual void SysStylesEin(bool ein) { (void)ein; }
};

LayoutStyles& layoutStyles();
void installLayoutStyles(LayoutStyles* styles);

// --- Progress window (the controls layer makes the real one) ---------------

// A progress window with an item bar and optionally a total bar. Creating
// one shows nothing; Execute() shows it; destroying it closes it. Without
// an installed factory the quiet default shows nothing and never reports a
// cancel request.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    virtual void Init(QWidget* aowner, const QString& caption, const QString& lwaseinzeln,
                      qint64 progressmaxEinzeln, bool mitAbbruch, bool modal, bool mitgrafik)
    {
        (void)aowner; (void)caption; (void)lwaseinzeln; (void)progressmaxEinzeln;
        (void)mitAbbruch; (void)modal; (void)mitgrafik;
    }
    virtual void InitMitGesamt(QWidget* aowner, const QString& caption,
                               const QString& lwaseinzeln, const QString& lanzeinzeln,
                               const QString& lwasgesamt, const QString& lanzgesamt,
                               qint64 progressmaxEinzeln, qint64 progressmaxGesamt,
                               bool mitAbbruch, bool modal)
    {
        (void)aowner; (void)caption; (void)lwaseinzeln; (void)lanzeinzeln; (void)lwasgesamt;
        (void)lanzgesamt; (void)progressmaxEinzeln; (void)progressmaxGesamt;
        (void)mitAbbruch; (void)modal;
    }
    virtual bool Execute() { return true; }
    // abbruch is set True when the user asked to cancel; left alone otherwise.
    virtual void UpdateAnzeige(const QString& lwaseinzeln, qint64 progressposEinzeln,
                               bool& abbruch, qint64 neuprogressmaxEinzeln)
    {
        (void)lwaseinzeln; (void)progressposEinzeln; (void)abbruch; (void)neuprogressmaxEinzeln;
    }
    virtual void UpdateAnzeigeMitGesamt(const QString& lwaseinzeln, const QString& lanzeinzeln,
                                        const QString& lwasgesamt, const QString& lanzgesamt,
                                        qint64 progressposEinzeln, qint64 progressposGesamt,
                                        bool& abbruch, qint32 neuprogressmaxEinzeln,
                                        qint32 neuprogressmaxGesamt)
    {
        (void)lwaseinzeln; (void)lanzeinzeln; (void)lwasgesamt; (void)lanzgesamt;
        (void)progressposEinzeln; (void)progressposGesamt; (void)abbruch;
        (void)neuprogressmaxEinzeln; (void)neuprogressmaxGesamt;
    }
    // The bars and the item-count label of the shown window; none while no
    // window is shown.
    virtual QProgressBar* getProgressEinzeln() const { return nullptr; }
    virtual QProgressBar* getProgressGesamt() const { return nullptr; }
    virtual QLabel* GetLabelAnzEinzeln() const { return nullptr; }
};

using ProgressWindowFactory = std::function<std::unique_ptr<ProgressWindow>()>;
// A new progress window from the installed factory, else the quiet default.
std::unique_ptr<ProgressWindow> createProgressWindow();
// Pass an empty function to go back to the quiet default.
void installProgressWindowFactory(ProgressWindowFactory factory);

} // namespace melvok
