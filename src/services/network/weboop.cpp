/*
 * Fetches files over HTTP and FTP, hands addresses and folders to the desktop, and prepares mails
 * with attachments. ReadFile tries a copy, then the files of earlier downloads, and only then the
 * network; the slots it keeps for this are members, so one call shapes the next. FTP transfers run
 * on a worker thread while a nested event loop keeps the windows alive. Opening addresses and
 * starting programs go through two replaceable callables set in the constructor. Mail takes one of
 * two routes, depending on whether the default mail command names Thunderbird.
 */
#include "services/network/weboop.h"
#include "core/services/files/textdatei.h"

#include "core/hooks.h"
#include "services/files/filebaseoop.h"
#include "core/services/programmfkt.h"
#include "core/services/statistikentype.h"
#include "core/text/hpstrings.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QRegularExpression>

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace melvok {

TWebSS* oWebSS = nullptr;

namespace {

// Lower-cases through the string service when it exists and through Qt otherwise, so comparisons
// also work before that global is set.
QString webKlein(const QString& s)
{
    return oStrings ? oStrings->AnsiLowerCase(s) : s.toLower();
}

// An address without its query and fragment, for protocol lines.
QString webOhneQuery(const QString& adresse)
{
    QString s = adresse;
    const qsizetype q = s.indexOf(QLatin1Char('?'));
    if (q >= 0)
        s.truncate(q);
    const qsizetype h = s.indexOf(QLatin1Char('#'));
    if (h >= 0)
        s.truncate(h);
    return s;
}

// The file service (stateless: a local one serves before the global exists).
const TFileBaseSS& webDateien()
{
    // Built once on first use and kept until the program ends, so the returned reference stays
    // valid. The global is checked anew on each call and takes over as soon as it is set.
    static const TFileBaseSS lokal;
    return oFileBaseSS ? *oFileBaseSS : lokal;
}

// What Go2Internet may hand to the desktop: web and mail addresses and
// existing folders. A bare host name is taken as an https address.
QUrl webOeffenbareAdresse(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Mail links are settled first because they contain no "://" and would otherwise fall into the
    // tests for bare host names below.
    if (t.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
        QUrl url(t, QUrl::TolerantMode);
        return url.isValid() ? url : QUrl();
    }
    // The folder test has to come before the rejection of texts starting with "/": an existing
    // "/home/x/logs" becomes a file address here, while a path that is no folder falls through and
    // is refused below.
    const QFileInfo ordner(t);
    if (!t.contains(QLatin1String("://")) && ordner.isAbsolute() && ordner.isDir())
        return QUrl::fromLocalFile(ordner.absoluteFilePath());
    // A file address passes only when it names an existing folder; one that points at a document
    // yields an empty URL, which the callers treat as not openable.
    if (t.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)) {
        const QUrl url(t);
        return QFileInfo(url.toLocalFile()).isDir() ? url : QUrl();
    }
    const bool hatSchema = t.contains(QLatin1String("://"));
    if (!hatSchema
        && (t.contains(QLatin1Char(' ')) || t.contains(QLatin1Char('\\'))
            || t.startsWith(QLatin1Char('/')) || t.startsWith(QLatin1Char('.'))
            || !t.contains(QLatin1Char('.'))))
        return {};
    return TInetSS::pruefeAdresse(t);
}

// The text Go2Internet hands on: slashed zeros as digits, and a bare mail
// address as a mail link.
QString webGo2Text(const QString& s)
{
    QString t = oStrings ? oStrings->EntferneStrichNull(s) : s;
    if (t.contains(QLatin1Char('@')) && !t.contains(QLatin1String("http://"))
        && !t.contains(QLatin1String("https://"))
        && !t.toUpper().contains(QLatin1String("MAILTO")))
        t.prepend(QStringLiteral("mailto:"));
    return t;
}

// What could not be opened, named so that the operator can open it by
// hand: the address no program took (url, as handed over), or the text t
// that is never handed over (a document, a program).
QString webNichtGeoeffnet(const QString& t, const QUrl& url)
{
    // A usable URL means the desktop was asked and refused, so the message depends on the kind of
    // address. An empty one means nothing was handed over, and the text itself has to explain why.
    if (url.isValid() && !url.isEmpty()) {
        if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8("Kein E-Mail-Programm hat die E-Mail an „%1“ übernommen. Schreiben Sie sie "
                                     "bitte von Hand.")
                .arg(url.path());
        if (url.isLocalFile())
            return QString::fromUtf8("Kein Programm hat den Ordner „%1“ geöffnet. Öffnen Sie ihn bitte von Hand.")
                .arg(QDir::toNativeSeparators(url.toLocalFile()));
        return QString::fromUtf8("Kein Programm hat die Adresse „%1“ geöffnet (ist ein Webbrowser eingerichtet?). "
                                 "Öffnen Sie sie bitte von Hand im Webbrowser.")
            .arg(url.toString());
    }
    // A file address is turned back into a plain path so that the absolute-path test below and the
    // message work on what the operator would type.
    const QString datei =
        t.trimmed().startsWith(QLatin1String("file://"), Qt::CaseInsensitive) ? QUrl(t.trimmed()).toLocalFile() : t.trimmed();
    if (QFileInfo(datei).isAbsolute())
        return QString::fromUtf8("Die Datei „%1“ wird von hier aus nicht geöffnet: nur Web- und Mail-Adressen und "
                                 "Ordner werden an andere Programme übergeben. Öffnen Sie sie bitte von Hand.")
            .arg(QDir::toNativeSeparators(datei));
    return QString::fromUtf8("„%1“ wird nicht geöffnet: es ist weder eine Web- oder Mail-Adresse noch ein Ordner.")
        .arg(t.trimmed());
}

// The Exec line of a desktop entry, without its field codes ("%u").
QString webExecZeile(const QString& desktopDatei)
{
    QFile f(desktopDatei);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // Only the main group counts: a desktop entry can hold further groups, such as actions, with
    // Exec lines of their own. Each heading therefore switches the flag on or off again.
    bool imEintrag = false;
    while (!f.atEnd()) {
        const QString zeile = QString::fromUtf8(f.readLine()).trimmed();
        if (zeile.startsWith(QLatin1Char('['))) {
            imEintrag = zeile == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (imEintrag && zeile.startsWith(QLatin1String("Exec="))) {
            // Skips the five characters of "Exec=". "Exec=/usr/bin/thunderbird %u" gives
            // "/usr/bin/thunderbird", because the pattern also takes the blanks before the field
            // code.
            QString exec = zeile.mid(5);
            static const QRegularExpression feldCode(QStringLiteral("\\s*%[a-zA-Z]"));
            exec.remove(feldCode);
            return exec.trimmed();
        }
    }
    return {};
}

// Thunderbird's compose fields are quoted with single quotes; a quote in a
// value would end the field early and could add fields of its own (an
// attachment, say), so values carry the typographic apostrophe instead.
QString webComposeWert(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('\''), QChar(0x2019));
    return r;
}

// Builds an absolute, fully encoded file address, so the receiving program does not depend on the
// current directory. A file "a,b.txt" ends in "a%2Cb.txt" and stays one attachment in the
// comma-separated list SendMail builds.
QString webDateiUrl(const QString& datei)
{
    // Commas separate attachments: they stay encoded inside a name.
    QString url = QUrl::fromLocalFile(QFileInfo(datei).absoluteFilePath())
                      .toString(QUrl::FullyEncoded);
    url.replace(QLatin1Char(','), QLatin1String("%2C"));
    return url;
}

// Runs libcurl's global set-up once per process, however many transfers are started. A second
// thread arriving meanwhile waits until the first has finished, so no handle is created before the
// set-up is complete.
void webCurlEinmal()
{
    static std::once_flag einmal;
    std::call_once(einmal, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State shared between one transfer and its curl callbacks. It does not own the target file. The
// abort flag is atomic because the waiting thread sets it while the worker reads it; the
// write-error flag is written by the worker and read only after the join.
struct FtpAuftrag {
    QSaveFile* ziel = nullptr;
    std::atomic<bool> abbrechen{false};
    bool schreibfehler = false;
};

// Called by curl on the worker thread for each block received. Any return value other than the
// block's size makes curl end the transfer with an error, so a full disk stops the download
// instead of leaving a gap in the file.
size_t webFtpSchreibe(char* daten, size_t groesse, size_t anzahl, void* benutzer)
{
    auto* a = static_cast<FtpAuftrag*>(benutzer);
    const size_t n = groesse * anzahl;
    if (a->ziel->write(daten, static_cast<qint64>(n)) != static_cast<qint64>(n)) {
        a->schreibfehler = true;
        return 0; // stops the transfer
    }
    return n;
}

// Called by curl at intervals during the transfer. A nonzero result makes curl abort, which is how
// the waiting thread stops a worker it cannot interrupt directly.
int webFtpFortschritt(void* benutzer, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<FtpAuftrag*>(benutzer)->abbrechen.load() ? 1 : 0;
}

// One FTP transfer into a temporary file beside LocalFile; the windows keep
// working while a worker thread runs it.
// ohneTls: set when the server offers no TLS (nothing was sent in the clear).
bool webFtpVersuch(const QString& url, const QString& benutzer, const QString& passwort,
                   const QString& LocalFile, std::int32_t zeitlimitMs, const QString& zertifikate,
                   QString& fehler, bool& ohneTls)
{
    // Reset on each attempt, since the caller decides from it whether another attempt makes sense;
    // the early returns below must not leave an old value behind.
    ohneTls = false;
    // The data goes into a temporary file, and an existing LocalFile is replaced only at the end.
    // On any early return the destructor discards the temporary file, so a failed transfer leaves
    // the old content in place.
    QSaveFile ziel(LocalFile);
    if (!ziel.open(QIODevice::WriteOnly)) {
        fehler = ziel.errorString();
        return false;
    }
    webCurlEinmal();
    CURL* curl = curl_easy_init();
    if (!curl) {
        fehler = QStringLiteral("curl_easy_init");
        return false;
    }
    FtpAuftrag auftrag;
    auftrag.ziel = &ziel;
    // Named byte arrays keep the pointers from constData() valid while the options are set; a
    // temporary would be gone after its own statement.
    const QByteArray urlBytes = url.toUtf8();
    const QByteArray userBytes = benutzer.toUtf8();
    const QByteArray passBytes = passwort.toUtf8();
    const QByteArray caBytes = QFile::encodeName(zertifikate);
    // The curl options that use this value count whole seconds, and zero would not mean a short
    // limit: it switches the low-speed check off. 2500 ms gives 2 seconds, and 500 ms, which
    // divides to 0, is raised to 1.
    const long sekunden = std::max<long>(1, zeitlimitMs / 1000);
    // Curl writes its message here during the transfer, so the buffer must outlive the handle. It
    // does, because the worker cleans the handle up and is joined before this function returns.
    char fehlerPuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_USERNAME, userBytes.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, passBytes.constData());
    // Explicit TLS for the sign-in and the data, or no transfer at all.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    // The two checks belong together: the first demands a certificate from a known authority, the
    // second that it was issued for the host being called.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // With an empty path curl keeps its built-in choice of certificate authorities; the option
    // replaces that choice and is therefore set only for a real file.
    if (!caBytes.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caBytes.constData());
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);  // image
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);  // passive
    // Keeps curl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(zeitlimitMs));
    // Together with the next option this ends a stalled transfer: less than one byte per second
    // over the whole time span counts as failure. A large file that keeps moving has no overall
    // limit.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, sekunden);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, sekunden);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &webFtpSchreibe);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &auftrag);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &webFtpFortschritt);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &auftrag);
    // Curl calls the progress function only when this is switched off. Without this line the abort
    // flag would never be looked at.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, fehlerPuffer);

    QEventLoop loop;
    std::atomic<bool> fertig{false};
    CURLcode code = CURLE_OK;
    // The worker captures the locals by reference, so the function must not return before the
    // join. It sets the flag before it posts the quit: if the transfer ends before the loop runs,
    // either the flag skips the loop or the queued quit ends it.
    std::thread arbeiter([&] {
        code = curl_easy_perform(curl);
        // The goodbye to the server happens here too, while the windows
        // keep working.
        curl_easy_cleanup(curl);
        fertig = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // The flag, not the return of exec(), decides that the transfer is over. If the loop is left
    // early, the abort is requested and the waiting goes on until the worker has really stopped
    // using the handle, the file and the locals.
    while (!fertig.load()) {
        loop.exec();
        // Left from outside (the program is quitting): stop the transfer.
        if (!fertig.load())
            auftrag.abbrechen = true;
    }
    // From here on the worker is gone, so its result code, the write-error flag and the file can
    // be read without further locking.
    arbeiter.join();

    if (code != CURLE_OK || auftrag.schreibfehler) {
        // The buffer holds the more exact message but can be empty, in which case curl's general
        // text for the code is used.
        fehler = QString::fromUtf8(fehlerPuffer[0] ? fehlerPuffer : curl_easy_strerror(code));
        // This code means that the demanded TLS could not be set up. It is kept apart from other
        // errors because DownloadFTP does not repeat the attempt then and words its own message.
        ohneTls = code == CURLE_USE_SSL_FAILED;
        ziel.cancelWriting();
        return false;
    }
    return saveFileAbschliessen(ziel);
}

} // namespace

// Fills the two callables with the real desktop actions. Both can be replaced or emptied: their
// users test them before the call and treat an empty one as a failure. A program started this way
// runs detached, so success means only that it was started.
TWebSS::TWebSS()
{
    programmStarter = [](const QString& programm, const QStringList& argumente) {
        return QProcess::startDetached(programm, argumente);
    };
    adresseOeffnen = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

// Puts the class's prefix before each protocol line and sends it through the filter for secrets
// before the base class gets it.
void TWebSS::ssProt(const QString& s, bool erzwingen)
{
    Tssobject::ssProt(traceOhneGeheimnisse(QStringLiteral("webss ") + s), erzwingen);
}

// Serves a request from the file of an earlier download. With the same name nothing is touched.
// With another name the file is renamed, not copied, so it is no longer found under the old name,
// and the slot passed by reference follows it. If the rename fails, the slot stays as it was and
// the caller goes on to the next source.
bool TWebSS::ReadFileAusSlot(QString& slotDatei, const QString& FileName, const QString& url,
                             const char* markeGleich, const char* markeUmbenannt)
{
    // File names keep their letter case: the file system tells them apart.
    if (FileName == slotDatei) {
        ssProt(QStringLiteral("readfile:") + webOhneQuery(url) + QLatin1String(markeGleich)
                   + FileName,
               false);
        return true;
    }
    if (webDateien().RenameDat(slotDatei, FileName)) {
        slotDatei = FileName;
        ssProt(QStringLiteral("readfile:") + webOhneQuery(url) + QLatin1String(markeUmbenannt)
                   + FileName,
               false);
        return true;
    }
    return false;
}

bool TWebSS::ReadFile(const QString& fileURL, const QString& FileName, bool nutzeCache,
                      const QString& caches, std::int32_t mittimeout,
                      const QString& FortschrittVorCaption, bool mitprocessmessages,
                      QLabel* lFortschritt, QProgressBar* FortschrittEinzeln,
                      QProgressBar* FortschrittGesamt, std::int32_t asize,
                      const FInternetStatusCallBack& FStatusCallback, bool Neulesenerzwingen)
{
    // Protocol lines carry the address without its query, whereas the trace gets the whole address
    // and relies on its own filter.
    programmTraceOhneGeheimnisse(QStringLiteral("TWebss.ReadFile in ") + fileURL, 1);
    const QString protUrl = webOhneQuery(fileURL);
    auto marke = [&](const char* m) {
        ssProt(QStringLiteral("readfile:") + protUrl + QLatin1String(m) + FileName, false);
    };
    ssProt(QStringLiteral("readfile:") + protUrl + QStringLiteral("-------->zu ") + FileName
               + QLatin1Char('(') + QString::number(mittimeout) + QLatin1Char(')'),
           false);
    const QString urlKlein = webKlein(fileURL);
    const bool qrz = urlKlein.contains(QLatin1String("qrz"));
    auto ende = [&](bool r) {
        programmTraceOhneGeheimnisse(QStringLiteral("TWebss.ReadFile out ") + fileURL, 2);
        return r;
    };

    // A copy instead of the download. A copy that fails is no success: the
    // download runs instead.
    const QString kopie = nutzeCache ? CacheVorReadFile(fileURL, FileName) : caches;
    if (!kopie.isEmpty() && webDateien().CopyFile(kopie, FileName)) {
        // A copy fills the general slot just as a download does, so the next request for the same
        // address can be served from this file.
        lastineturl = urlKlein;
        lastinetfile = FileName;
        marke("-------->cacheexit:");
        return ende(true);
    }

    // The file of the previous download of this URL.
    if (lastineturl == urlKlein && !Neulesenerzwingen && webDateien().fileexists(lastinetfile)
        && ReadFileAusSlot(lastinetfile, FileName, fileURL, "-------->cacheexit2:",
                           "-------->cacheexit3:"))
        return ende(true);
    // Call-data look-ups keep a slot of their own, which serves them even
    // when a fresh download is asked for.
    if (qrz && lastineturlqrz == urlKlein && webDateien().fileexists(lastinetfileqrz)
        && ReadFileAusSlot(lastinetfileqrz, FileName, fileURL, "-------->cacheexit4:",
                           "-------->cacheexit5:"))
        return ende(true);

    programmTraceOhneGeheimnisse(QStringLiteral("TWebss.ReadFile 1 ") + fileURL, 0);
    TInetSS lokal;
    // The shared service is preferred; without it a local one lives just long enough for this
    // call.
    TInetSS* inet = oInetSS ? oInetSS : &lokal;
    const bool ok = inet->_GetInetFile(fileURL, FileName, true, mittimeout, FortschrittVorCaption,
                                       lFortschritt, FortschrittEinzeln, FortschrittGesamt, asize,
                                       mitprocessmessages, FStatusCallback);
    if (ok) {
        // A slot points only at a complete download.
        marke("-------->ok: ");
        lastineturl = urlKlein;
        lastinetfile = FileName;
        if (qrz) {
            lastineturlqrz = urlKlein;
            lastinetfileqrz = FileName;
        }
        marke(webDateien().fileexists(FileName) ? "-------->exist ok: " : "-------->exist nicht ok: ");
    } else {
        marke("-------->not ok: ");
        // A failed download empties the general slot, so an older file cannot be taken for the
        // result of this address. The call-data slot keeps its last complete download.
        lastineturl.clear();
        lastinetfile.clear();
    }
    // Sent after each download attempt, with 1 for success and 0 for failure. Requests served from
    // a copy or a slot return earlier and send nothing.
    ssMeldunganAlle(ssMeldungDownloadFertig, ok ? 1 : 0, 0, QString());
    if (ok && nutzeCache)
        CacheNachReadFile(fileURL, FileName);
    return ende(ok);
}

// Returns true only when the desktop accepted the address. The text is cleaned, turned into a URL
// and handed over; an empty URL never reaches the desktop. Failures always go to the trace, but
// the dialog appears only if meldung asks for it and the text is not blank.
bool TWebSS::Go2Internet(const QString& s, Go2Meldung meldung)
{
    const QString t = webGo2Text(s);
    const QUrl url = webOeffenbareAdresse(t);
    const bool offenbar = url.isValid() && !url.isEmpty();
    const bool ok = offenbar && adresseOeffnen && adresseOeffnen(url);
    if (ok)
        return true;
    programmTraceOhneGeheimnisse(offenbar ? QStringLiteral("TWebSS.Go2Internet kein Programm: ") + t
                                          : QStringLiteral("TWebSS.Go2Internet nicht geoeffnet: ") + t,
                                 0);
    // A click that opens nothing must not look like a click that missed.
    if (meldung == Go2Meldung::Sagen && !t.trimmed().isEmpty())
        userDialogs().hpFehler(webNichtGeoeffnet(t, url));
    return false;
}

// Gives the message Go2Internet would show for the same text, without opening anything or showing
// a dialog. It repeats the same two steps, so both must stay in line if one of them changes.
QString TWebSS::nichtGeoeffnetText(const QString& s)
{
    const QString t = webGo2Text(s);
    return webNichtGeoeffnet(t, webOeffenbareAdresse(t));
}

// False means that no address is set, which the operator is told. True means that one was set and
// passed on; whether a program opened it is not part of the result.
bool TWebSS::Go2Adresse(WebAdresse a)
{
    const QString adresse = setupsView().webAdresse(a);
    if (adresse.isEmpty()) {
        userDialogs().hpHinweis(QStringLiteral("Contest"), QStringLiteral("Adresse nicht eingestellt"),
                                webAdresseFehltText(a), false);
        return false;
    }
    Go2Internet(adresse);
    return true;
}

QString TWebSS::mailUrl(const QString& ToAdress, const QString& Subject, const QString& Mailtext)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Taken as plain text, so a special character in the address is encoded by QUrl instead of
    // being read as the start of a query.
    url.setPath(ToAdress.trimmed(), QUrl::DecodedMode);
    // Each value is encoded before the parts are joined; otherwise an "&" in the text would start
    // a new field. The subject "A & B" becomes "subject=A%20%26%20B", and line breaks in the body
    // survive as codes too.
    QStringList teile;
    if (!Subject.isEmpty())
        teile << QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(Subject));
    if (!Mailtext.isEmpty())
        teile << QStringLiteral("Body=") + QString::fromLatin1(QUrl::toPercentEncoding(Mailtext));
    if (!teile.isEmpty())
        url.setQuery(teile.join(QLatin1Char('&')), QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

// Returns the command line of the default mail program, or an empty string when it cannot be found
// out. A callable that is set replaces the whole query. Otherwise xdg-mime names a desktop entry,
// which is located among the installed applications and read for its Exec line.
QString TWebSS::GetDefaultMailApplication()
{
    ssProt(QStringLiteral("GetDefaultMail in"), false);
    QString result;
    if (standardMailAbfrage) {
        result = standardMailAbfrage();
    } else {
        QProcess abfrage;
        abfrage.start(QStringLiteral("xdg-mime"),
                      {QStringLiteral("query"), QStringLiteral("default"),
                       QStringLiteral("x-scheme-handler/mailto")});
        QString name;
        // Blocks the caller for about five seconds at worst: two for the start and three for the
        // answer. After that the query is stopped and the name stays empty.
        if (abfrage.waitForStarted(2000) && abfrage.waitForFinished(3000))
            name = QString::fromUtf8(abfrage.readAllStandardOutput()).trimmed();
        else
            abfrage.kill();
        ssProt(QStringLiteral("GetDefaultMail 1 ") + name, false);
        if (!name.isEmpty()) {
            const QString datei =
                QStandardPaths::locate(QStandardPaths::ApplicationsLocation, name);
            const QString exec = datei.isEmpty() ? QString() : webExecZeile(datei);
            ssProt(QStringLiteral("GetDefaultMail 2 ") + exec, false);
            if (!exec.isEmpty())
                result = exec;
        }
    }
    ssProt(QStringLiteral("GetDefaultMail 3 ") + result, false);
    return result;
}

void TWebSS::DateienInZwischenablage(const QString& datei1, const QString& datei2)
{
    // The clipboard needs a GUI application; in a program without one the function does nothing.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    QList<QUrl> urls;
    for (const QString& d : {datei1, datei2}) {
        // The first empty name ends the list, so a second file counts only when a first one is
        // given.
        if (d.isEmpty())
            break;
        urls << QUrl::fromLocalFile(QFileInfo(d).absoluteFilePath());
    }
    auto* daten = new QMimeData;
    daten->setUrls(urls);
    // File managers of GNOME's family read their own list.
    QByteArray gnome("copy");
    for (const QUrl& u : urls)
        gnome += '\n' + u.toEncoded();
    daten->setData(QStringLiteral("x-special/gnome-copied-files"), gnome);
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(daten);
}

bool TWebSS::SendMail(const QString& Subject, const QString& Mailtext, const QString& FromName,
                      const QString& FromAdress, const QString& ToName, const QString& ToAdress,
                      const QString& AttachedFileName, const QString& DisplayFileName,
                      const QString& AttachedFileName2, const QString& DisplayFileName2,
                      bool ShowDialog, bool Ordneroffen, bool Textkopie)
{
    (void)FromName; (void)FromAdress; (void)ToName; (void)DisplayFileName;
    (void)DisplayFileName2; (void)ShowDialog; (void)Textkopie;

    // Checked before anything visible happens, so a missing attachment leaves the clipboard alone
    // and opens no mail window.
    if (!AttachedFileName.isEmpty() && !QFileInfo::exists(AttachedFileName)) {
        userDialogs().hpHinweis(QString(), QString(),
                                QStringLiteral("Datei nicht gefunden \"") + AttachedFileName
                                    + QLatin1Char('"'),
                                false);
        return false;
    }
    // This address carries recipient, subject and text but no attachment. That is why the route
    // without Thunderbird puts the files on the clipboard and explains how to paste them.
    const QString url = mailUrl(ToAdress, Subject, Mailtext);
    const QString standard = GetDefaultMailApplication();
    // Looks at the whole command, not just the program name, so a launcher that gets Thunderbird
    // as an argument is recognised too.
    const bool thunderbird = webKlein(standard).contains(QLatin1String("thunderbird"));

    if (!AttachedFileName.isEmpty()) {
        if (!thunderbird) {
            QStringList zeilen;
            zeilen << QStringLiteral("Im sich jetzt öffnenden EMail-Fenster fügen Sie die Datei "
                                     "mit den Tasten \"Strg+V\" oder mit rechter Maustaste und "
                                     "Auswahlmenü \"Einfügen\" ein.");
            if (Ordneroffen)
                zeilen << QStringLiteral("Gleichzeitig mit dem EMail-Fenster öffnet sich auch der "
                                         "Ordner mit den Dateien, die einfach mit der Maus in die "
                                         "EMail gezogen werden können.");
            zeilen << QStringLiteral("Evtl. funktioniert der automatische EMail-Aufruf nicht. "
                                     "Dann kann man das EMail-Fenster manuell öffnen und die "
                                     "Datei(en) einfügen.");
            userDialogs().hpWeiter(QStringLiteral("E-Mail"), QStringLiteral("Datei versenden"),
                                   zeilen.join(QStringLiteral("\r\n")), false);
        }
        DateienInZwischenablage(AttachedFileName, AttachedFileName2);
    }

    if (!thunderbird) {
        // The result says only that the helper was started, not that a mail was written or sent.
        const bool ok = programmStarter
                        && programmStarter(QStringLiteral("xdg-email"), QStringList{url});
        ssProt(QStringLiteral("Sendmail ") + webOhneQuery(url), false);
        return ok;
    }

    QString anhang;
    if (!AttachedFileName.isEmpty()) {
        anhang = webDateiUrl(AttachedFileName);
        if (!AttachedFileName2.isEmpty())
            anhang += QLatin1Char(',') + webDateiUrl(AttachedFileName2);
    }
    // Builds one argument in the form to='...',attachment='...',subject='...',body='...'. It goes
    // to the program as a single list element without a shell, so blanks and line breaks in the
    // text need no further quoting.
    const QString parameter = QStringLiteral("to='") + webComposeWert(ToAdress)
                              + QStringLiteral("',attachment='") + anhang
                              + QStringLiteral("',subject='") + webComposeWert(Subject)
                              + QStringLiteral("',body='") + webComposeWert(Mailtext)
                              + QLatin1Char('\'');
    // The program by the full path of the default command when it names
    // Thunderbird, else by its name.
    QString programm = QStringLiteral("thunderbird");
    // Splits the command with respect to quotes, so a quoted path with blanks stays whole.
    // "/usr/lib/thunderbird/thunderbird" is used as it stands. For "/usr/bin/flatpak run
    // org.mozilla.Thunderbird" the first part is only the launcher, so the plain name is kept.
    const QStringList teile = QProcess::splitCommand(standard);
    if (!teile.isEmpty() && webKlein(QFileInfo(teile.first()).fileName()).contains(
                                QLatin1String("thunderbird")))
        programm = teile.first();
    ssProt(QStringLiteral("Sendmail ") + programm + QStringLiteral(" --- -compose ###Defmail:")
               + standard,
           false);
    return programmStarter
           && programmStarter(programm, QStringList{QStringLiteral("-compose"), parameter});
}

// Encodes for form data, byte by byte over the UTF-8 text: a blank becomes "+", and a real plus
// sign becomes "%2B" so the two stay distinct. "a b/ü" gives "a+b%2F%C3%BC".
QString TWebSS::HTTPEncode(const QString& AStr)
{
    static const QByteArray bleiben("!$'()*-.@_");
    QString r;
    for (const char c : AStr.toUtf8()) {
        // Plain char may be signed; without the cast, bytes above 127 could be negative and would
        // give wrong hex digits.
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9')
            || bleiben.contains(c))
            r += QLatin1Char(c);
        else if (c == ' ')
            r += QLatin1Char('+');
        else
            r += QStringLiteral("%%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    }
    return r;
}

// Unlike HTTPEncode, this works on UTF-16 units, turns a blank into "%20" and leaves "&" and "?"
// standing, so the separators of a query survive. "a b?c=1" becomes "a%20b?c%3D1"; a tab is padded
// to two digits, "%09".
QString TWebSS::htmlstr(const QString& s)
{
    QString r;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
            || u == '&' || u == '-' || u == '?' || u == '_' || u == '~')
            r += c;
        else
            r += QLatin1Char('%') + QString::number(u, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
    return r;
}

// The strictest of the three encoders: apart from letters, digits and "-", ".", "_", "~"
// everything is encoded as UTF-8 bytes, including "&", "?" and "/".
QString TWebSS::urlstr(const QString& s)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(s));
}

// Returns 0 for success and 1 for failure, the reverse of the bool results elsewhere in the class.
// It goes straight to the network and neither uses nor updates the slots of ReadFile.
std::int32_t TWebSS::UrlDownloadFile(const QString& URL, const QString& Dateiname)
{
    ssProt(QStringLiteral("UDF:") + webOhneQuery(URL) + QStringLiteral("-------->") + Dateiname,
           false);
    TInetSS lokal;
    TInetSS* inet = oInetSS ? oInetSS : &lokal;
    const std::int32_t code =
        inet->_GetInetFile(URL, Dateiname, true, 0, QString(), nullptr, nullptr, nullptr, 0, false)
            ? 0
            : 1;
    ssProt(QStringLiteral("UDF:") + webOhneQuery(URL) + QStringLiteral("-------->") + Dateiname
               + QStringLiteral(" (") + QString::number(code) + QLatin1Char(')'),
           false);
    return code;
}

// Stricter than UrlDownloadFile: the transfer must succeed and the server must have answered with
// status 200. The callback picks the status out of the notifications; if none arrives, it stays 0
// and the result is false.
bool TWebSS::LadeDateiSynchron(const QString& FileOnNet, const QString& LocalFilename)
{
    int status = 0;
    const FInternetStatusCallBack merkeStatus = [&status](std::uint32_t s, std::int64_t info) {
        if (s == eInetStatusAntwort)
            status = static_cast<int>(info);
    };
    TInetSS lokal;
    TInetSS* inet = oInetSS ? oInetSS : &lokal;
    const bool geladen = inet->_GetInetFile(FileOnNet, LocalFilename, true, 0, QString(), nullptr,
                                            nullptr, nullptr, 0, false, merkeStatus);
    const bool ok = geladen && status == 200;
    ssProt(QStringLiteral("LadeDatei ") + (ok ? QStringLiteral("ja") : QStringLiteral("nein"))
               + (status ? QLatin1Char(' ') + QString::number(status) + QLatin1Char(' ')
                         : QStringLiteral(" iResponse=nil "))
               + LocalFilename,
           false);
    return ok;
}

// Fetches one file in at most two attempts. Each attempt opens and closes its own connection, so
// connect and disconnect have no effect. A missing server setting ends the call before any network
// access.
bool TWebSS::DownloadFTP(const QString& FileOnNet, const QString& LocalFile, bool connect,
                         bool disconnect)
{
    (void)connect; (void)disconnect;
    programmTraceOhneGeheimnisse(QStringLiteral("TWebSS.DownloadFTP in ") + FileOnNet, 1);
    const SetupsView& setups = setupsView();
    if (setups.ftpServer().isEmpty()) {
        // No server of anyone's choosing: the operator names one first.
        lasterrormessage = webAdresseFehltText(WebAdresse::FTPServer);
        ssProt(lasterrormessage, false);
        userDialogs().hpFehler(lasterrormessage);
        programmTraceOhneGeheimnisse(QStringLiteral("TWebSS.DownloadFTP out ") + FileOnNet, 2);
        return false;
    }
    // Each path segment is encoded on its own so that the slashes between them survive.
    // "/logs//mai 1.txt" becomes "logs/mai%201.txt": empty segments are dropped, including the one
    // before a leading slash.
    QStringList teile;
    for (const QString& teil : FileOnNet.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        teile << QString::fromLatin1(QUrl::toPercentEncoding(teil));
    const QString url = QStringLiteral("ftp://") + setups.ftpServer() + QLatin1Char('/')
                        + teile.join(QLatin1Char('/'));
    bool ok = false;
    bool ohneTls = false;
    // A second attempt follows only a failure that might pass; success or a server without TLS
    // ends the loop at once.
    for (int versuch = 1; versuch <= 2 && !ok && !ohneTls; ++versuch) {
        QString fehler;
        ok = webFtpVersuch(url, setups.ftpBenutzer(), setups.ftpPasswort(), LocalFile,
                           ftpZeitlimit, ftpZertifikate, fehler, ohneTls);
        ssProt(QStringLiteral("DownloadFTP ") + QString::number(versuch) + QLatin1Char(' ')
                   + (ok ? QStringLiteral("ok ") : QStringLiteral("nicht ok (") + fehler
                                                       + QStringLiteral(") "))
                   + FileOnNet,
               false);
    }
    if (ohneTls) {
        // Said once, plainly: a second attempt would meet the same server.
        lasterrormessage = SprachText(
            QString::fromUtf8("Der FTP-Server %1 (Einstellung \"FTPServer\") bietet keine verschlüsselte "
                              "Anmeldung (TLS) an; ohne sie wird das Passwort nicht gesendet.")
                .arg(setups.ftpServer()),
            QStringLiteral("The FTP server %1 (setting \"FTPServer\") offers no encrypted sign-in (TLS); "
                           "the password is not sent without it.")
                .arg(setups.ftpServer()));
        ssProt(lasterrormessage, false);
        userDialogs().hpFehler(lasterrormessage);
    }
    programmTraceOhneGeheimnisse(QStringLiteral("TWebSS.DownloadFTP out ") + FileOnNet, 2);
    return ok;
}

} // namespace melvok
