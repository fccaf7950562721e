/*
 * Fetches a URL into a file, a byte array or a text and returns only when the transfer has ended.
 * The public methods check the address, fill an InetAuftrag with lambdas that store bytes and show
 * progress, and pass it to inetFuehreAus. That function runs the request in a local event loop and
 * calls the lambdas as headers and blocks arrive. The InetErgebnis it returns decides what is
 * kept: only a complete 2xx body is committed to the file or handed to the caller. The static
 * methods hold the client and request settings.
 */
#include "services/network/getinetsys.h"
#include "core/services/files/textdatei.h"

#include "core/services/programmfkt.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QHostAddress>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QProgressBar>
#include <QSaveFile>

#include <cmath>

namespace melvok {

TInetSS* oInetSS = nullptr;

namespace {

constexpr std::int32_t kInetStandardZeitlimit = 60000;
constexpr std::int32_t kInetQrzZeitlimit = 50000;
constexpr std::int32_t kInetPostZeitlimit = 10000;
// Upper bound for one call of schreibe. If 2500 bytes are waiting, they are passed on as 1024,
// 1024 and 452, with a progress report after each.
constexpr qint64 kInetLeseBlock = 1024;

// The system's proxy settings, except for the machine itself: a loopback
// address never goes through a proxy.
class InetProxyFabrik : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        const QString host = query.peerHostName();
        const QHostAddress adresse(host);
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
            || (!adresse.isNull() && adresse.isLoopback()))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

// One request, what to do with its bytes, and what came of it.
struct InetAuftrag {
    QUrl url;
    QByteArray methode = "GET";
    QByteArray daten;
    QList<QPair<QByteArray, QByteArray>> kopfzeilen;
    std::int32_t zeitlimit = kInetStandardZeitlimit;
    bool mitEingaben = false; // user input is handled during the transfer
    // Borrowed, not owned: the callback must live until inetFuehreAus returns.
    const FInternetStatusCallBack* rueckruf = nullptr;
    // Takes each block; false stops the transfer (the target cannot be written).
    std::function<bool(const char*, qint64)> schreibe;
    // Both antwort and block may stay empty and are tested before use. schreibe is called without
    // a test, so every request must set it.
    std::function<void(const QByteArray& laengenText)> antwort;
    std::function<void(qint64 gesamt)> block;
};

// The defaults are also the answer for an invalid address. geoeffnet and vollstaendig are separate
// because a 404 page is an answer of the server but not a usable body.
struct InetErgebnis {
    bool geoeffnet = false;   // the server answered
    bool vollstaendig = false; // 2xx, no error, length as announced
    int status = 0;
    qint64 gesamt = 0;
    qint64 letzterBlock = 0;
};

void inetMelde(const InetAuftrag& a, enumInetStatus status, std::int64_t info)
{
    // Two tests, because the pointer is null when a request sets no callback, and the function
    // behind it is empty when the caller passed none.
    if (a.rueckruf && *a.rueckruf)
        (*a.rueckruf)(status, info);
}

// The announced length, when the server sent a plain number.
qint64 inetAngekuendigteLaenge(const QNetworkReply* reply)
{
    // Missing, unreadable and negative lengths all become -1, which keeps them apart from an
    // announced length of 0, where an empty body is the complete one.
    if (!reply->hasRawHeader("Content-Length"))
        return -1;
    bool ok = false;
    const qint64 n = reply->rawHeader("Content-Length").trimmed().toLongLong(&ok);
    return ok && n >= 0 ? n : -1;
}

// Makes an asynchronous request look synchronous: the handlers below run inside loop.exec(), so
// capturing local variables and the caller's lambdas by reference holds until the return. Other
// events of this thread run meanwhile, and with mitEingaben also user input, so callers must
// expect their own code to be entered again.
InetErgebnis inetFuehreAus(const InetAuftrag& a)
{
    InetErgebnis erg;
    if (!a.url.isValid())
        return erg;

    QNetworkAccessManager manager;
    TInetSS::richteClientEin(manager);
    QNetworkRequest request = TInetSS::anfrage(a.url, a.zeitlimit);
    for (const auto& [name, wert] : a.kopfzeilen)
        request.setRawHeader(name, wert);

    inetMelde(a, eInetStatusAnfrage, 0);
    QNetworkReply* reply = a.methode == "POST" ? manager.post(request, a.daten)
                                               : manager.get(request);
    bool schreibfehler = false;
    bool kopfGelesen = false;
    // Called on every header change and before every read, but kopfGelesen lets only the first
    // final answer through, so the callback and a.antwort see the headers once.
    auto liesKopf = [&] {
        if (kopfGelesen)
            return;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // The headers of a redirect are not the answer.
        if (!status.isValid()
            || reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid())
            return;
        kopfGelesen = true;
        erg.geoeffnet = true;
        erg.status = status.toInt();
        inetMelde(a, eInetStatusAntwort, erg.status);
        if (a.antwort)
            a.antwort(reply->rawHeader("Content-Length"));
    };
    auto liesDaten = [&] {
        liesKopf();
        char puffer[kInetLeseBlock];
        while (!schreibfehler && reply->bytesAvailable() > 0) {
            const qint64 n = reply->read(puffer, kInetLeseBlock);
            if (n <= 0)
                break;
            // Counted before it is stored, so after a failed write the sum includes the refused
            // block. schreibfehler keeps such a transfer from counting as complete.
            erg.gesamt += n;
            erg.letzterBlock = n;
            if (!a.schreibe(puffer, n)) {
                schreibfehler = true;
                reply->abort();
                break;
            }
            if (a.block)
                a.block(erg.gesamt);
            inetMelde(a, eInetStatusDaten, erg.gesamt);
        }
    };

    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, liesKopf);
    QObject::connect(reply, &QIODevice::readyRead, &loop, liesDaten);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that is already finished has sent its signal, and a quit before exec() has no
    // effect, so the loop would then wait for an end that has already passed.
    if (!reply->isFinished())
        loop.exec(a.mitEingaben ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);

    if (!reply->isFinished()) {
        // The loop was left from outside (the program is quitting).
        QObject::disconnect(reply, nullptr, &loop, nullptr);
        // The handlers are disconnected first, so the abort cannot call them. It leaves a cancel
        // error on the reply, which keeps vollstaendig false below even though the reply now
        // counts as finished.
        reply->abort();
    } else {
        // Picks up bytes still waiting in the reply when it finished; without this the sum could
        // fall short of Content-Length. It also reads the headers if no earlier signal did.
        liesDaten();
        // After a finished transfer this is 0; a block size remains only when the loop was left
        // early.
        erg.letzterBlock = 0;
        erg.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }
    const qint64 laenge = inetAngekuendigteLaenge(reply);
    const QString schema = reply->url().scheme();
    // All conditions must hold together. With status 200 and an announced length of 5000, a body
    // of 4096 bytes is incomplete; without an announced length any size passes. The scheme is
    // checked on the reply's URL, which is the last one after redirects.
    erg.vollstaendig = reply->isFinished() && !schreibfehler
                       && reply->error() == QNetworkReply::NoError && erg.status >= 200
                       && erg.status < 300 && (laenge < 0 || laenge == erg.gesamt)
                       && (schema == QLatin1String("https") || schema == QLatin1String("http"));
    // Sent after failures too, so a watcher sees an end for each request that was started. An
    // invalid address returned earlier and reports nothing.
    inetMelde(a, eInetStatusEnde, erg.gesamt);
    QObject::disconnect(reply, nullptr, &loop, nullptr);
    delete reply;
    return erg;
}

// The expected size while the server has not told it: asize thousands of
// bytes, 10 thousand when asize is 0.
qint64 inetErwartet(std::int32_t asize)
{
    // Widened to 64 bits before multiplying, so a large asize does not overflow: 250 gives 250000.
    return static_cast<qint64>(asize == 0 ? 10 : asize) * 1000;
}

// Content-Length read as the string object's tolerant number reading does:
// 0 for a text with a comma or one that is no whole number.
qint64 inetLaengeAusText(const QByteArray& text)
{
    if (text.isEmpty() || text.contains(','))
        return 0;
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// The expected size from the announced length; without one, 100,000 bytes
// give the progress bar something to fill.
void inetErwartungSetzen(qint64& erwartet, const QByteArray& laengenText)
{
    // A length that is missing, unreadable or 0 keeps the estimate made from asize, for example
    // 10000 for asize 0. The 100000 applies only when that estimate is not positive, and it keeps
    // the later percentage from dividing by zero.
    const qint64 laenge = inetLaengeAusText(laengenText);
    if (laenge > 0)
        erwartet = laenge;
    if (erwartet <= 0)
        erwartet = 100000;
}

} // namespace

QUrl TInetSS::pruefeAdresse(const QString& fileURL)
{
    const QString text = fileURL.trimmed();
    if (text.isEmpty())
        return {};
    QUrl url(text, QUrl::StrictMode);
    QString schema = url.scheme().toLower();
    // "host:port/path" parses with the host as scheme; only a real scheme
    // is followed by "//".
    if (schema.isEmpty() || !text.contains(QLatin1String("://"))) {
        url = QUrl(QStringLiteral("https://") + text, QUrl::StrictMode);
        schema = url.scheme();
    }
    if (!url.isValid() || url.host().isEmpty())
        return {};
    if (schema != QLatin1String("http") && schema != QLatin1String("https"))
        return {};
    return url;
}

std::int32_t TInetSS::zeitlimit(const QString& fileURL, std::int32_t mittimeout)
{
    std::int32_t ms = mittimeout > 0 ? mittimeout : kInetStandardZeitlimit;
    // Looks at the whole address, path and query included, and overrides even a time the caller
    // gave: with 5000 passed, a match still gives 50000.
    if (fileURL.toLower().contains(QLatin1String("qrz")))
        ms = kInetQrzZeitlimit;
    return ms;
}

QString TInetSS::agentName()
{
    const QString pfad = QCoreApplication::applicationFilePath();
    const QString name = QFileInfo(pfad).fileName();
    return name.isEmpty() ? QStringLiteral("melvok") : name;
}

void TInetSS::richteClientEin(QNetworkAccessManager& manager)
{
    // The manager takes ownership of the factory, so each client needs a new one.
    manager.setProxyFactory(new InetProxyFabrik);
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QNetworkRequest TInetSS::anfrage(const QUrl& url, std::int32_t zeitlimit)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, agentName());
    // Bodies come as they are stored, so Content-Length counts what we get.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // The time starts again whenever bytes move, so a slow but steady transfer may last longer
    // than this. Pass a positive value: 0 switches the limit off.
    request.setTransferTimeout(zeitlimit);
    return request;
}

bool TInetSS::_GetInetFile(const QString& fileURL, const QString& FileName, bool weboeffnen,
                           std::int32_t mittimeout, const QString& FortschrittVorCaption,
                           QLabel* lFortschritt, QProgressBar* FortschrittEinzeln,
                           QProgressBar* FortschrittGesamt, std::int32_t asize,
                           bool mitprocessmessages, const FInternetStatusCallBack& StatusCallback)
{
    // Both ways of opening bypass any cache; connections are reused by the
    // network layer on its own.
    (void)weboeffnen;
    // Only the newer look's kilobyte text would consult it, and that is off.
    (void)mitprocessmessages;

    programmTraceOhneGeheimnisse(QStringLiteral("TInetSS._GetInetFile in ") + fileURL, 1);
    // The caller's controls may go away while the windows keep working.
    QPointer<QLabel> label(lFortschritt);
    QPointer<QProgressBar> einzeln(FortschrittEinzeln);
    QPointer<QProgressBar> gesamtBar(FortschrittGesamt);

    qint64 erwartet = inetErwartet(asize);
    if (label)
        label->clear();
    if (einzeln) {
        einzeln->setRange(0, 100);
        einzeln->setValue(0);
    }
    programmTraceOhneGeheimnisse(QStringLiteral("TInetSS._GetInetFile 1 ") + QString::number(StatusCallback ? 1 : 0),
                                 0);

    bool result = false;
    InetErgebnis erg;
    const QUrl url = pruefeAdresse(fileURL);
    // Opened before the request, so a target that cannot be written costs no transfer. Unless it
    // is committed, the temporary file is dropped when ziel goes out of scope.
    QSaveFile ziel(FileName);
    if (url.isValid() && !FileName.isEmpty() && ziel.open(QIODevice::WriteOnly)) {
        qint64 vorher = 0;
        InetAuftrag a;
        a.url = url;
        a.zeitlimit = zeitlimit(fileURL, mittimeout);
        a.mitEingaben = label != nullptr;
        a.rueckruf = &StatusCallback;
        a.schreibe = [&ziel](const char* d, qint64 n) { return ziel.write(d, n) == n; };
        a.antwort = [&](const QByteArray& laengenText) {
            if (einzeln)
                einzeln->setMaximum(100);
            inetErwartungSetzen(erwartet, laengenText);
        };
        a.block = [&](qint64 gesamt) {
            // Raising the estimate keeps the percentage at 100 or below when more arrives than
            // expected. With erwartet 1000, 125 bytes are 12.5 percent and show as 12, while 135
            // bytes are 13.5 and show as 14.
            if (gesamt > erwartet)
                erwartet = gesamt;
            if (einzeln) // halves go to the even neighbour
                einzeln->setValue(static_cast<int>(
                    std::nearbyint(static_cast<double>(gesamt) * 100.0 / erwartet)));
            // Adds only the bytes new since the last block, so one overall bar can run on across
            // several files.
            if (gesamtBar)
                gesamtBar->setValue(gesamtBar->value() + static_cast<int>(gesamt - vorher));
            if (label)
                label->setText(FortschrittVorCaption + QLatin1Char(' ') + QString::number(gesamt)
                               + QStringLiteral(" von ") + QString::number(erwartet)
                               + QStringLiteral(" Byte"));
            vorher = gesamt;
        };
        erg = inetFuehreAus(a);
        programmTraceOhneGeheimnisse(QStringLiteral("TInetSS._GetInetFile hurl ") + QString::number(erg.status), 0);
        if (erg.vollstaendig)
            result = saveFileAbschliessen(ziel);
        else
            ziel.cancelWriting();
        if (erg.geoeffnet)
            ssProt(QStringLiteral("getinetsys ") + QString::number(erg.gesamt)
                       + QStringLiteral(" von ") + QString::number(erwartet)
                       + QStringLiteral(" Byte (") + QString::number(erg.letzterBlock)
                       + QLatin1Char(')'),
                   false);
    }
    // Full means that bytes arrived, not that the download succeeded; only the return value tells
    // that.
    if (einzeln)
        einzeln->setValue(erg.gesamt > 0 ? einzeln->maximum() : 0);
    if (result)
        result = QFileInfo::exists(FileName);
    programmTraceOhneGeheimnisse(QStringLiteral("TInetSS._GetInetFile out ") + fileURL, 2);
    return result;
}

bool TInetSS::GetInetMem(const QString& fileURL, QByteArray& TMem, bool weboeffnen,
                         std::int32_t mittimeout, QLabel* lFortschritt, QProgressBar* Fortschritt,
                         std::int32_t asize, const FInternetStatusCallBack& StatusCallback)
{
    (void)weboeffnen;
    programmTraceOhneGeheimnisse(QStringLiteral("TInetSS.GetInetMem in ") + fileURL, 1);
    QPointer<QLabel> label(lFortschritt);
    QPointer<QProgressBar> bar(Fortschritt);
    qint64 erwartet = inetErwartet(asize);
    // Sets the range anew on each call because erwartet can grow. Both values are capped at
    // INT32_MAX, the most a progress bar can hold.
    auto setzeBar = [&](qint64 pos) {
        if (!bar)
            return;
        bar->setRange(0, static_cast<int>(std::min<qint64>(erwartet, INT32_MAX)));
        bar->setValue(static_cast<int>(std::min<qint64>(pos, INT32_MAX)));
    };
    setzeBar(0);

    QByteArray body;
    InetAuftrag a;
    a.url = pruefeAdresse(fileURL);
    a.zeitlimit = zeitlimit(fileURL, mittimeout);
    a.mitEingaben = true;
    a.rueckruf = &StatusCallback;
    // Collected apart from TMem, so a failed transfer leaves the caller's array as it was. TMem
    // must outlive the call, during which user input is handled.
    a.schreibe = [&body](const char* d, qint64 n) {
        body.append(d, n);
        return true;
    };
    a.antwort = [&](const QByteArray& laengenText) {
        inetErwartungSetzen(erwartet, laengenText);
    };
    a.block = [&](qint64 gesamt) {
        if (gesamt > erwartet)
            erwartet = gesamt;
        setzeBar(gesamt);
        if (label)
            label->setText(QString::number(gesamt) + QStringLiteral(" von ")
                           + QString::number(erwartet) + QStringLiteral(" Byte"));
    };
    const InetErgebnis erg = inetFuehreAus(a);
    if (erg.vollstaendig)
        TMem.append(body);
    programmTraceOhneGeheimnisse(QStringLiteral("TInetSS.GetInetMem out ") + fileURL, 2);
    return erg.vollstaendig;
}

QString TInetSS::InetPost(const QString& Fileonnet, const QString& localfile,
                          const QByteArray& AData, QByteArray* TMem, std::int32_t Mittimeout)
{
    programmTraceOhneGeheimnisse(QStringLiteral("TInetSS.InetPost in ") + Fileonnet, 1);
    QByteArray body;
    InetAuftrag a;
    a.url = pruefeAdresse(Fileonnet);
    // The qrz rule of zeitlimit() does not apply here; without a time from the caller the limit is
    // 10 seconds.
    a.zeitlimit = Mittimeout > 0 ? Mittimeout : kInetPostZeitlimit;
    a.mitEingaben = true;
    if (!AData.isEmpty()) {
        a.methode = "POST";
        a.daten = AData;
    }
    a.kopfzeilen = {{"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"}};
    a.schreibe = [&body](const char* d, qint64 n) {
        body.append(d, n);
        return true;
    };
    const InetErgebnis erg = inetFuehreAus(a);
    QString text;
    if (erg.vollstaendig) {
        text = QString::fromUtf8(body);
        // A file name takes precedence, and TMem then stays untouched. The returned text speaks
        // for the transfer alone, not for the saving.
        if (!localfile.isEmpty()) {
            QSaveFile f(localfile);
            if (f.open(QIODevice::WriteOnly) && f.write(body) == body.size())
                saveFileAbschliessen(f);
        } else if (TMem) {
            TMem->append(body);
        }
    }
    programmTraceOhneGeheimnisse(QStringLiteral("TInetSS.InetPost out ") + Fileonnet, 2);
    return text;
}

} // namespace melvok
