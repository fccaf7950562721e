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

#include "core/services/network/getinetsys.h"
#include "core/services/ssobject.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <cstdint>
#include <functional>

class QLabel;
class QProgressBar;

namespace melvok {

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

    // Opens a web address, a mail address or a folder with the user's
    // default program. A bare mail address gets "mailto:" in front, a bare
    // host name "https://". Anything else (files, programs, other schemes)
    // is not opened. Failures are silent.
    void Go2Internet(const QString& s);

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
};

extern TWebSS* oWebSS;

} // namespace melvok
