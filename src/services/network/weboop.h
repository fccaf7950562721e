#pragma once
// TWebSS: the service for everything that leaves the machine. It downloads
// a URL into a file (serving a repeated request for the same URL from the
// file of the previous download), opens web and mail addresses with the
// user's default programs, starts a new mail in the user's mail program,
// and fetches files from the maker's FTP server. One global instance,
// oWebSS.
//
// Opening an address allows http, https, mailto and existing folders,
// never a program or a document. Programs are started with argument lists,
// never through a shell, and mail links are percent-encoded.

#include "core/hooks.h"
#include "services/network/entpacken.h"
#include "services/network/getinetsys.h"
#include "core/services/ssobject.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QSaveFile;

namespace melvok {

// What came of the asynchronous download, for the caller's handlers.
struct TAsyncResponse {
    int StatusCode = 0;              // 0 while no answer came
    QString StatusText;
    std::int64_t ContentLength = -1; // as announced; -1 when not (yet) known
    std::int64_t Bytes = 0;          // received so far
    bool Gespeichert = false;        // the target now holds the whole body
    bool Abgebrochen = false;        // ended by a cancel request
};

class TWebSS : public Tssobject {
public:
    TWebSS();
    ~TWebSS() override;

    // Protocol lines get "webss " in front; URL queries and secrets are
    // taken out before they go on.
    void ssProt(const QString& s, bool erzwingen) override;

    // True when FileName holds the body of fileURL, downloaded now or kept
    // from the previous download of the same URL (see the reuse slots).
    // Posts ssMeldungDownloadFertig to every window after each download.
    bool ReadFile(const QString& fileURL, const QString& FileName, bool nutzeCache,
                  const QString& caches, std::int32_t mittimeout,
                  const QString& FortschrittVorCaption, bool mitprocessmessages,
                  QLabel* lFortschritt, QProgressBar* FortschrittEinzeln,
                  QProgressBar* FortschrittGesamt, std::int32_t asize,
                  const FInternetStatusCallBack& FStatusCallback, bool Neulesenerzwingen);
    // The next ReadFile of the last URL downloads again.
    void resetLastURL() { lastineturl.clear(); }
    // Hooks for a download cache; there is none.
    void CacheIntern(const QString& URL, const QString& filename) { (void)URL; (void)filename; }
    QString CacheVorReadFile(const QString& fileurl, const QString& filename)
    {
        (void)fileurl; (void)filename;
        return {};
    }
    void CacheNachReadFile(const QString& fileurl, const QString& filename)
    {
        (void)fileurl; (void)filename;
    }

    // Who says it when Go2Internet opens nothing: the service itself, or
    // the caller, in words of its own (the mail of a file names the file
    // to attach by hand).
    enum class Go2Meldung { Sagen, Aufrufer };
    // Opens a web address, a mail address or a folder with the user's
    // default program. A bare mail address gets "mailto:" in front, a bare
    // host name "https://". Anything else (files, programs, other schemes)
    // is not opened. The answer is false when no program took it; that is
    // then said once (unless the caller says it), in one message that names
    // the address, the folder or the file, so that the operator can open it
    // by hand. An empty text opens nothing and says nothing.
    bool Go2Internet(const QString& s, Go2Meldung meldung = Go2Meldung::Sagen);
    // The message Go2Internet says when it opens nothing of s.
    static QString nichtGeoeffnetText(const QString& s);
    // Opens the address of a setting of the web group as Go2Internet does.
    // An empty setting opens nothing: one notice names the setting to fill
    // in. False then.
    bool Go2Adresse(WebAdresse a);

    // Starts a new mail in the default mail program; True when it started.
    // The attachments go onto the clipboard for pasting (Thunderbird gets
    // them directly). Only Subject, Mailtext, ToAdress, the two attachments
    // and Ordneroffen have an effect.
    bool SendMail(const QString& Subject, const QString& Mailtext, const QString& FromName,
                  const QString& FromAdress, const QString& ToName, const QString& ToAdress,
                  const QString& AttachedFileName, const QString& DisplayFileName,
                  const QString& AttachedFileName2, const QString& DisplayFileName2,
                  bool ShowDialog, bool Ordneroffen, bool Textkopie);
    // The command line of the desktop's default mail program (the Exec line
    // of its desktop entry); empty when none is set.
    QString GetDefaultMailApplication();
    // The mail link: "mailto:" + address, then "subject=" and "Body=" with
    // percent-encoded values, each only when not empty.
    static QString mailUrl(const QString& ToAdress, const QString& Subject,
                           const QString& Mailtext);
    // Puts the files on the clipboard as a file list (an empty second name
    // ends the list after the first).
    void DateienInZwischenablage(const QString& datei1, const QString& datei2);

    static bool VarIsLeer(const QVariant& V) { return !V.isValid() || V.isNull(); }

    // Form encoding: letters, digits and ! $ ' ( ) * - . @ _ stay, a blank
    // becomes "+", every other byte of the UTF-8 form "%XX".
    static QString HTTPEncode(const QString& AStr);
    // Letters, digits and & - ? _ ~ stay; every other character becomes "%"
    // and its code in upper-case hexadecimal, at least two digits.
    static QString htmlstr(const QString& s);
    // Standard URL encoding (RFC 3986 unreserved characters stay).
    static QString urlstr(const QString& s);

    // Downloads URL into Dateiname; 0 on success, else 1.
    std::int32_t UrlDownloadFile(const QString& URL, const QString& Dateiname);
    // Downloads FileOnNet into LocalFilename; True only for status 200.
    bool LadeDateiSynchron(const QString& FileOnNet, const QString& LocalFilename);

    // Fetches FileOnNet (a path on the maker's FTP server of the settings,
    // binary, passive) into LocalFile, with one more attempt when the first
    // fails. Written like every download: the old file stays unless the
    // transfer is complete. True when the file was fetched. Each call uses
    // its own connection, so connect and disconnect change nothing.
    bool DownloadFTP(const QString& FileOnNet, const QString& LocalFile, bool connect,
                     bool disconnect);

    // Starts an HTTP GET of FileOnNet into LocalFileName and returns at
    // once; the windows keep working. timeout (ms, 0 or less: 60 s) is the
    // longest time without progress. ReceiveData runs on the user-interface
    // thread after each block that arrived (FAsync_AsyncResponse,
    // FAsync_LTime and FAsync_LSpeed tell the progress); setting
    // FAsync_LCancel there stops the transfer. Enddownload runs on the
    // user-interface thread once the transfer has ended, after the event
    // that ended it. As with every download, the target is replaced only by
    // a complete 2xx body; otherwise it stays as it was. False when the
    // request was not started (an address that is not http or https, a
    // target that cannot be written, or a download still running).
    bool Async_DownloadFile(const QString& FileOnNet, const QString& LocalFileName,
                            const std::function<void()>& ReceiveData,
                            const std::function<void()>& Enddownload, std::int32_t timeout);
    // Stops the running asynchronous download now (Enddownload still runs).
    void Async_Abbrechen();
    bool Async_Laeuft() const { return m_asyncReply != nullptr; }

    // The two-bar progress window of download-and-unpack: open it with the
    // caption was, total text "Gesamt" and total maximum gesamt; set its
    // total bar; close it.
    void LadeUndEntpackeInit(const QString& was, std::int64_t gesamt);
    void LadeUndEntpackeFortschritt(std::int64_t gesamt);
    void LadeUndEntpackeEnde();
    // Downloads FileOnNet into LocalFilename through ReadFile and unpacks
    // the ZIP archive into Zielordner (created when missing; a relative
    // folder lies below the suite's data folder), restoring folder names
    // and replacing files. The archive's entries are checked before
    // anything is written (see entpacken.h). Uses the open progress window,
    // else opens one for the call. True after unpacking.
    bool LadeUndEntpackeExecute(const QString& FileOnNet, const QString& LocalFilename,
                                const QString& Zielordner, const QString& was,
                                std::int64_t ladebytes);
    // The limits for unpacking downloaded archives.
    EntpackGrenzen entpackGrenzen;

    // Whether the machine has a network connection (not whether a given
    // server answers).
    bool IsOnline() const;
    // "https://" when the suite's web addresses use https, else "http://".
    static QString gethttps()
    {
        return setupsView().httpsAlle() ? QStringLiteral("https://") : QStringLiteral("http://");
    }
    // Starts the command line (program and arguments; double quotes around
    // a part with blanks; no shell runs it) as a new process; its process
    // id, 0 when it cannot start. The window size is not applied: on this
    // desktop the window manager places and sizes another program's window.
    std::int64_t Go2InternetWin(const QString& ACommandLine, std::int32_t AWidth,
                                std::int32_t AHeight);

    // The asynchronous download's state.
    std::uint32_t FAsync_GlobalStart = 0;
    std::unique_ptr<QSaveFile> FAsync_DownloadStream;
    std::function<void()> FAsync_Enddownload;
    std::function<void()> FAsync_ReceiveData;
    std::unique_ptr<ProgressWindow> FortschrittWinCtrl_LadeUndEntpacke;
    std::int64_t alttotalposition = 0;
    std::uint32_t FAsync_LTime = 0;
    std::int32_t FAsync_LSpeed = 0;
    bool FAsync_LCancel = false;
    TAsyncResponse FAsync_AsyncResponse;
    // Made on the first asynchronous download; keeps cookies between them.
    std::unique_ptr<QNetworkAccessManager> FAsync_Client;

    // The reuse slots: URL in lower case and the file that holds it.
    QString lastineturl;
    QString lastinetfile;
    QString lastineturlqrz;
    QString lastinetfileqrz;
    std::int32_t lastMyFileSize = 0;
    QString lasterrormessage;

    // The platform layer, replaceable for tests. programmStarter starts a
    // program detached with an argument list; adresseOeffnen hands a URL to
    // the desktop; standardMailAbfrage answers the default mail command
    // line (when empty, the desktop is asked); ftpZeitlimit is the longest
    // time without progress of an FTP transfer, in ms.
    std::function<bool(const QString& programm, const QStringList& argumente)> programmStarter;
    std::function<bool(const QUrl& url)> adresseOeffnen;
    std::function<QString()> standardMailAbfrage;
    std::int32_t ftpZeitlimit = 60000;
    // The FTP download signs in only over explicit TLS (FTPS) with the
    // server's certificate verified, so the password never goes in the
    // clear. ftpZertifikate: a PEM file of the certificates to trust in
    // place of the system's (empty: the system's).
    QString ftpZertifikate;

private:
    bool ReadFileAusSlot(QString& slotDatei, const QString& FileName, const QString& url,
                         const char* markeGleich, const char* markeUmbenannt);
    void asyncDaten(QNetworkReply* reply);
    void asyncEnde(QNetworkReply* reply);

    QNetworkReply* m_asyncReply = nullptr;
    bool m_asyncSchreibfehler = false;
};

extern TWebSS* oWebSS;

} // namespace melvok
