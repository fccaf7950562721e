// TWebSS: the asynchronous download, download-and-unpack, the connection
// state and starting a program by its command line.
#include "services/network/weboop.h"

#include "core/services/files/textdatei.h"
#include "core/services/programmfkt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QProcess>
#include <QProgressBar>
#include <QSaveFile>

#include <algorithm>
#include <chrono>
#include <climits>
#include <utility>

namespace melvok {

namespace {

constexpr std::int32_t kLadeStandardZeitlimit = 60000;
// Progress of the unpack is shown at most once per this many bytes.
constexpr std::int64_t kLadeEntpackSchritt = 64 * 1024;

// Milliseconds of a clock that never runs backwards, cut to 32 bits, so the value wraps after
// about 49.7 days. A difference taken in uint32_t stays right across one wrap: from 4294967290 to
// 10 is 16 ms.
std::uint32_t ladeTick()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The answer's status and announced length; the headers of a redirect are
// not the answer.
void ladeAntwortKopf(const QNetworkReply* reply, TAsyncResponse& antwort)
{
    // Runs for each block and once more at the end. Repeating it is harmless, since it only
    // overwrites status and length and leaves the byte count alone. A length of -1 means that none
    // was announced or that it was no usable number.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid())
        return;
    antwort.StatusCode = status.toInt();
    antwort.StatusText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    antwort.ContentLength = -1;
    if (reply->hasRawHeader("Content-Length")) {
        bool ok = false;
        const qint64 n = reply->rawHeader("Content-Length").trimmed().toLongLong(&ok);
        if (ok && n >= 0)
            antwort.ContentLength = n;
    }
}

int ladeBarWert(std::int64_t n)
{
    // Progress bars take int: 3000000000 becomes INT_MAX instead of a negative number, and
    // negative input becomes 0.
    return static_cast<int>(std::clamp<std::int64_t>(n, 0, INT_MAX));
}

} // namespace

TWebSS::~TWebSS()
{
    // The handlers see no running download any more and do nothing.
    if (QNetworkReply* reply = std::exchange(m_asyncReply, nullptr)) {
        // abort() emits finished at once, still inside this destructor. Because m_asyncReply was
        // cleared before, asyncEnde returns at its first test and the caller's end handler is not
        // run on a dying object.
        reply->abort();
        delete reply;
    }
    FAsync_DownloadStream.reset(); // drops the temporary file
}

// Starts one download and returns at once; asyncDaten and asyncEnde do the rest from the event
// loop. After true, Enddownload is called once the transfer has ended, whether it was saved,
// failed or was cancelled. After false, neither handler is called.
bool TWebSS::Async_DownloadFile(const QString& FileOnNet, const QString& LocalFileName,
                                const std::function<void()>& ReceiveData,
                                const std::function<void()>& Enddownload, std::int32_t timeout)
{
    const QUrl url = TInetSS::pruefeAdresse(FileOnNet);
    // Query, fragment and user data are removed, so they do not reach the protocol.
    const QString protUrl =
        url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    // The members hold the state of a single transfer, so a second start is refused while one is
    // running.
    if (m_asyncReply || !url.isValid() || LocalFileName.isEmpty()) {
        ssProt(QStringLiteral("Async nicht gestartet: ") + (url.isValid() ? protUrl : QString())
                   + QStringLiteral(" -> ") + LocalFileName,
               false);
        return false;
    }
    // Kept in a local variable until it is open, so a failure here leaves the state of the
    // previous download readable.
    auto datei = std::make_unique<QSaveFile>(LocalFileName);
    if (!datei->open(QIODevice::WriteOnly)) {
        ssProt(QStringLiteral("Async nicht gestartet: ") + datei->errorString()
                   + QStringLiteral(" -> ") + LocalFileName,
               false);
        return false;
    }
    // Made once and kept for later downloads. It also serves as the receiver of the queued end
    // call in asyncEnde.
    if (!FAsync_Client) {
        FAsync_Client = std::make_unique<QNetworkAccessManager>();
        TInetSS::richteClientEin(*FAsync_Client);
    }
    // All state is reset before the request goes out, because the handlers add to Bytes and test
    // the two flags. A cancel left over from an earlier download would otherwise stop this one at
    // its first block.
    FAsync_AsyncResponse = TAsyncResponse();
    FAsync_LCancel = false;
    FAsync_LTime = 0;
    FAsync_LSpeed = 0;
    m_asyncSchreibfehler = false;
    FAsync_GlobalStart = ladeTick();
    FAsync_DownloadStream = std::move(datei);
    FAsync_ReceiveData = ReceiveData;
    FAsync_Enddownload = Enddownload;

    QNetworkReply* reply = FAsync_Client->get(
        TInetSS::anfrage(url, timeout > 0 ? timeout : kLadeStandardZeitlimit));
    m_asyncReply = reply;
    // The reply is the context object, so both connections end with it. The captured pointer lets
    // the handlers recognise a reply that is no longer the current one.
    QObject::connect(reply, &QIODevice::readyRead, reply, [this, reply] { asyncDaten(reply); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] { asyncEnde(reply); });
    ssProt(QStringLiteral("Async gestartet: ") + protUrl + QStringLiteral(" -> ") + LocalFileName,
           false);
    return true;
}

void TWebSS::Async_Abbrechen()
{
    // Must be set before the abort: asyncEnde runs inside abort() and reads it to tell a cancel
    // from a network error. With no download running the flag has no effect, as the next start
    // clears it.
    FAsync_LCancel = true;
    if (m_asyncReply)
        m_asyncReply->abort(); // ends it at once: finished runs asyncEnde
}

void TWebSS::asyncDaten(QNetworkReply* reply)
{
    // As long as reply is the current one, FAsync_DownloadStream exists; asyncEnde drops both
    // together. After a write error nothing more is taken.
    if (reply != m_asyncReply || m_asyncSchreibfehler)
        return;
    if (FAsync_LCancel) { // set since the last block, outside the handler
        reply->abort();
        return;
    }
    ladeAntwortKopf(reply, FAsync_AsyncResponse);
    const QByteArray daten = reply->readAll();
    if (FAsync_DownloadStream->write(daten) != daten.size()) {
        m_asyncSchreibfehler = true;
        reply->abort();
        return;
    }
    FAsync_AsyncResponse.Bytes += daten.size();
    FAsync_LTime = ladeTick() - FAsync_GlobalStart;
    // The average since the start in bytes per second: 500000 bytes in 250 ms give 2000000. The
    // lower bound of 1 ms avoids a division by zero for a block arriving within the first
    // millisecond, and the upper bound keeps the result within 32 bits.
    FAsync_LSpeed = static_cast<std::int32_t>(std::min<std::int64_t>(
        FAsync_AsyncResponse.Bytes * 1000 / std::max<std::uint32_t>(FAsync_LTime, 1), INT_MAX));
    // The network events already arrive on the user-interface thread, so
    // the caller's handler runs here; what it sets in FAsync_LCancel counts
    // at once.
    const std::function<void()> handler = FAsync_ReceiveData;
    // Called through a copy, so the function stays alive even if the handler cancels and a new
    // start replaces FAsync_ReceiveData.
    if (handler)
        handler();
    // If the handler called Async_Abbrechen, asyncEnde has already run and m_asyncReply no longer
    // matches. Only a cancel made by setting the flag alone is left to carry out here.
    if (FAsync_LCancel && reply == m_asyncReply)
        reply->abort();
}

// The one place where a transfer ends, reached through finished after success, error, time-out and
// abort alike. It settles the file, then the state, then tells the caller.
void TWebSS::asyncEnde(QNetworkReply* reply)
{
    if (reply != m_asyncReply)
        return;
    TAsyncResponse& antwort = FAsync_AsyncResponse;
    const bool abgebrochen = FAsync_LCancel;
    // Bytes may have arrived after the last readyRead; without them a complete body would look too
    // short.
    if (!abgebrochen && !m_asyncSchreibfehler && reply->error() == QNetworkReply::NoError) {
        const QByteArray rest = reply->readAll();
        if (FAsync_DownloadStream->write(rest) != rest.size())
            m_asyncSchreibfehler = true;
        antwort.Bytes += rest.size();
    }
    // An answer without a body may never have passed through asyncDaten, so status and length are
    // read here in any case.
    ladeAntwortKopf(reply, antwort);
    const QString schema = reply->url().scheme();
    // The same rule as for the blocking transfer: with status 200 and 1000 bytes announced, 1000
    // received bytes are saved and 999 are discarded. A complete error page is discarded too.
    const bool vollstaendig =
        !abgebrochen && !m_asyncSchreibfehler && reply->error() == QNetworkReply::NoError
        && antwort.StatusCode >= 200 && antwort.StatusCode < 300
        && (antwort.ContentLength < 0 || antwort.ContentLength == antwort.Bytes)
        && (schema == QLatin1String("https") || schema == QLatin1String("http"));
    if (vollstaendig)
        antwort.Gespeichert = saveFileAbschliessen(*FAsync_DownloadStream);
    else
        FAsync_DownloadStream->cancelWriting();
    // Read before the reset, since the protocol line below still needs the name.
    const QString datei = FAsync_DownloadStream->fileName();
    FAsync_DownloadStream.reset();
    antwort.Abgebrochen = abgebrochen;
    FAsync_LTime = ladeTick() - FAsync_GlobalStart;
    // Cleared before the caller's end handler runs, otherwise a new start from there would be
    // refused. The reply is deleted later because this code runs inside its own signal.
    m_asyncReply = nullptr;
    reply->deleteLater();
    ssProt(QStringLiteral("Async ") + (antwort.Gespeichert ? QStringLiteral("ja ") : QStringLiteral("nein "))
               + QString::number(antwort.StatusCode) + QLatin1Char(' ')
               + QString::number(antwort.Bytes) + QStringLiteral(" Byte")
               + (abgebrochen ? QStringLiteral(" abgebrochen ") : QStringLiteral(" ")) + datei,
           false);
    // After the event that ended the transfer, so the handler may start
    // the next download.
    const std::function<void()> ende = FAsync_Enddownload;
    // The lambda owns its copy of the handler, so a new start cannot exchange it. If this object
    // is destroyed before the event is delivered, the client goes too and the call is dropped.
    QMetaObject::invokeMethod(
        FAsync_Client.get(), [ende] { if (ende) ende(); }, Qt::QueuedConnection);
}

// Opens a window for a series of LadeUndEntpackeExecute calls. They use it and leave it open until
// LadeUndEntpackeEnde.
void TWebSS::LadeUndEntpackeInit(const QString& was, std::int64_t gesamt)
{
    FortschrittWinCtrl_LadeUndEntpacke = createProgressWindow();
    FortschrittWinCtrl_LadeUndEntpacke->InitMitGesamt(hauptSkalForm(), was, QString(), QString(),
                                                     QStringLiteral("Gesamt"), QString(), 100,
                                                     gesamt, false, false);
    FortschrittWinCtrl_LadeUndEntpacke->Execute();
}

void TWebSS::LadeUndEntpackeFortschritt(std::int64_t gesamt)
{
    // Does nothing without an open window, so it may be called outside a series.
    if (!FortschrittWinCtrl_LadeUndEntpacke)
        return;
    if (QProgressBar* bar = FortschrittWinCtrl_LadeUndEntpacke->getProgressGesamt())
        bar->setValue(ladeBarWert(gesamt));
}

void TWebSS::LadeUndEntpackeEnde()
{
    FortschrittWinCtrl_LadeUndEntpacke.reset();
}

// Downloads the archive with ReadFile, then unpacks it with zipEntpacken, both shown in one
// progress window. Each failure sets fehler for the protocol and answers false; the downloaded
// archive is not removed here.
bool TWebSS::LadeUndEntpackeExecute(const QString& FileOnNet, const QString& LocalFilename,
                                    const QString& Zielordner, const QString& was,
                                    std::int64_t ladebytes)
{
    programmTraceOhneGeheimnisse(QStringLiteral("TWebSS.LadeUndEntpackeExecute in ") + FileOnNet, 1);
    // Decided before a window is made, because afterwards both cases look alike. Only a window
    // opened by this call is closed at the end.
    const bool eigenesFenster = !FortschrittWinCtrl_LadeUndEntpacke;
    const QString ladeText = QStringLiteral("Lade:") + QLatin1Char(' ') + was;
    bool ok = false;
    try {
        if (eigenesFenster) {
            FortschrittWinCtrl_LadeUndEntpacke = createProgressWindow();
            FortschrittWinCtrl_LadeUndEntpacke->InitMitGesamt(
                hauptSkalForm(), ladeText, QString(), QString(), QStringLiteral("Gesamt"),
                QString(), ladebytes, 0, false, false);
            FortschrittWinCtrl_LadeUndEntpacke->Execute();
        }
        // Refers to the window held by the member, so LadeUndEntpackeEnde must not run until this
        // block is left.
        ProgressWindow& fenster = *FortschrittWinCtrl_LadeUndEntpacke;
        // The updates below pass the overall bar's present value back in, so a change of text or
        // file keeps the overall position.
        auto gesamtPos = [&fenster]() -> qint64 {
            const QProgressBar* bar = fenster.getProgressGesamt();
            return bar ? bar->value() : 0;
        };
        bool abbruch = false;
        if (!eigenesFenster)
            fenster.UpdateAnzeigeMitGesamt(ladeText, QString(), QStringLiteral("Gesamt"),
                                           QString(), 0, gesamtPos(), abbruch,
                                           ladeBarWert(ladebytes), 0);
        // Rounded up to thousands of bytes, so a small size does not turn into 0, which stands for
        // unknown: 1 gives 1, 1500 gives 2. Sizes of 0 or less stay 0.
        const std::int32_t asize =
            ladebytes > 0 ? static_cast<std::int32_t>(std::min<std::int64_t>(
                                (ladebytes + 999) / 1000, INT32_MAX))
                          : 0;
        const bool geladen =
            ReadFile(FileOnNet, LocalFilename, false, QString(), 0, QString(), true,
                     fenster.GetLabelAnzEinzeln(), fenster.getProgressEinzeln(),
                     fenster.getProgressGesamt(), asize, {}, false);

        // A relative target lies below the suite's data folder; without one
        // known there is no place for it.
        QString ziel = Zielordner;
        // An absolute target is used as given. A relative one without a known data folder becomes
        // empty and ends below as an error, instead of landing in the current working directory.
        if (QDir::isRelativePath(ziel)) {
            const QString basis = setupsView().orvalisPfadDaten();
            ziel = basis.isEmpty() ? QString() : QDir(basis).filePath(ziel);
        }
        const QString datei = QFileInfo(LocalFilename).fileName();
        QString fehler;
        if (!geladen) {
            fehler = QStringLiteral("nicht geladen");
        } else if (ziel.isEmpty()) {
            fehler = QStringLiteral("kein Zielordner");
        } else {
            fenster.UpdateAnzeigeMitGesamt(QStringLiteral("Entpacke:") + QLatin1Char(' ') + datei,
                                           QString(), QStringLiteral("Gesamt"), QString(), 0,
                                           gesamtPos(), abbruch, 0, 0);
            alttotalposition = 0;
            const EntpackFortschritt fortschritt = [&](std::int64_t fertig, std::int64_t gesamt,
                                                      const QString& eintrag) {
                // Skips small steps: after an update at 65536, a call with 100000 is only 34464
                // further and passes silently, while 131072 is shown. The last call, with fertig
                // equal to gesamt, is shown in any case. A skipped call answers true, so a cancel
                // takes effect at the next shown step.
                if (fertig - alttotalposition < kLadeEntpackSchritt && fertig < gesamt)
                    return true;
                alttotalposition = fertig;
                bool abbrechen = false;
                // Counted in kB so that large archives fit the bar. An archive under 1024 bytes
                // would give a maximum of 0, which Qt shows as a busy bar without position, hence
                // at least 1.
                fenster.UpdateAnzeigeMitGesamt(
                    QStringLiteral("Entpacke:") + QLatin1Char(' ') + datei,
                    QString::number(fertig / 1024) + QLatin1Char(' ') + QStringLiteral("von")
                        + QLatin1Char(' ') + QString::number(gesamt / 1024)
                        + QStringLiteral(" kB -> ") + eintrag,
                    QStringLiteral("Gesamt"), QString(), fertig / 1024, gesamtPos(), abbrechen,
                    ladeBarWert(std::max<std::int64_t>(gesamt / 1024, 1)), 0);
                return !abbrechen;
            };
            ok = zipEntpacken(LocalFilename, ziel, entpackGrenzen, fortschritt, fehler);
            if (ok)
                fenster.UpdateAnzeigeMitGesamt(QStringLiteral("Fertig:") + QLatin1Char(' ') + datei,
                                               QString(), QStringLiteral("Gesamt"), QString(), 0,
                                               gesamtPos(), abbruch, 0, 0);
        }
        ssProt(QStringLiteral("LadeUndEntpacke ")
                   + (ok ? QStringLiteral("ok ") : QStringLiteral("nicht ok (") + fehler
                                                       + QStringLiteral(") "))
                   + LocalFilename + QStringLiteral(" -> ") + ziel,
               false);
    } catch (...) {
        ok = false;
    }
    if (eigenesFenster)
        FortschrittWinCtrl_LadeUndEntpacke.reset();
    programmTraceOhneGeheimnisse(QStringLiteral("TWebSS.LadeUndEntpackeExecute out ") + FileOnNet, 2);
    return ok;
}

bool TWebSS::IsOnline() const
{
    // The desktop's network service knows best; where it cannot tell, an
    // interface that is up with an address beyond the machine itself
    // counts as a connection.
    if (QCoreApplication::instance()
        && (QNetworkInformation::instance() || QNetworkInformation::loadDefaultBackend())) {
        switch (QNetworkInformation::instance()->reachability()) {
        // Site, a network without confirmed internet access, counts as online; Local, this machine
        // only, does not.
        case QNetworkInformation::Reachability::Online:
        case QNetworkInformation::Reachability::Site:
            return true;
        case QNetworkInformation::Reachability::Disconnected:
        case QNetworkInformation::Reachability::Local:
            return false;
        // Leaves the switch and lets the interfaces decide, as when no network backend could be
        // loaded.
        case QNetworkInformation::Reachability::Unknown:
            break;
        }
    }
    const auto schnittstellen = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& s : schnittstellen) {
        const auto f = s.flags();
        if (!f.testFlag(QNetworkInterface::IsUp) || !f.testFlag(QNetworkInterface::IsRunning)
            || f.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const auto eintraege = s.addressEntries();
        for (const QNetworkAddressEntry& e : eintraege) {
            const QHostAddress a = e.ip();
            // Link-local addresses such as 169.254.x.x or fe80:: exist without any router or
            // address server, so they prove no connection.
            if (!a.isLoopback() && !a.isLinkLocal() && !a.isNull())
                return true;
        }
    }
    return false;
}

std::int64_t TWebSS::Go2InternetWin(const QString& ACommandLine, std::int32_t AWidth,
                                    std::int32_t AHeight)
{
    // Another program's window is placed and sized by the window manager
    // here; the size is kept for the protocol only.
    QStringList teile = QProcess::splitCommand(ACommandLine);
    if (teile.isEmpty())
        return 0;
    const QString programm = teile.takeFirst();
    qint64 pid = 0;
    // The program runs on independently when this one ends. Its process id is the return value,
    // and 0 means an empty command line or a failed start.
    const bool gestartet = QProcess::startDetached(programm, teile, QString(), &pid);
    ssProt(QStringLiteral("Go2InternetWin ") + programm + QStringLiteral(" (")
               + QString::number(AWidth) + QLatin1Char('x') + QString::number(AHeight)
               + QStringLiteral(") ") + (gestartet ? QString::number(pid) : QStringLiteral("0")),
           false);
    return gestartet ? pid : 0;
}

} // namespace melvok
