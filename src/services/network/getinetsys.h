#pragma once
// TInetSS: fetches one URL over HTTP or HTTPS into a file (or into memory),
// showing progress on the caller's bars and label while the windows stay
// responsive. The transport under TWebSS::ReadFile. One global instance,
// oInetSS.
//
// A download is written to a temporary file beside the target and renamed
// over it only when the server answered with a 2xx status and the body is
// complete (its length matches Content-Length where the server gave one).
// An error page, a cut-off transfer or a time-out answer false and leave an
// older file of the target's name untouched.
//
// Only http and https are fetched; an address without a scheme is taken as
// https, redirects never lead from https to http, and certificates are
// always verified.

#include "core/services/ssobject.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>

class QLabel;
class QNetworkAccessManager;
class QNetworkRequest;
class QProgressBar;

namespace melvok {

// What a status callback is told during a transfer.
enum enumInetStatus : std::uint32_t {
    eInetStatusAnfrage = 1, // the request goes out; info 0
    eInetStatusAntwort = 2, // the response headers arrived; info = HTTP status
    eInetStatusDaten = 3,   // a chunk arrived; info = bytes so far
    eInetStatusEnde = 4,    // the transfer ended; info = bytes in all
};
// A caller may pass one to watch a transfer; it runs on the calling thread.
using FInternetStatusCallBack = std::function<void(std::uint32_t Status, std::int64_t info)>;

class TInetSS : public Tssobject {
public:
    TInetSS() = default;

    // Downloads fileURL into FileName. mittimeout in ms (0 or less: 60 s;
    // addresses containing "qrz" always 50 s) is the longest time without
    // any progress. asize is the expected size in thousands of bytes until
    // the server tells the length (0 means 10). With a label, the window
    // keeps handling user input during the transfer; without one only
    // network, timer and paint events run. True when FileName now holds
    // the complete body.
    bool _GetInetFile(const QString& fileURL, const QString& FileName, bool weboeffnen,
                      std::int32_t mittimeout, const QString& FortschrittVorCaption,
                      QLabel* lFortschritt, QProgressBar* FortschrittEinzeln,
                      QProgressBar* FortschrittGesamt, std::int32_t asize,
                      bool mitprocessmessages,
                      const FInternetStatusCallBack& StatusCallback = {});

    // The same transfer into memory: the complete body is appended to TMem.
    bool GetInetMem(const QString& fileURL, QByteArray& TMem, bool weboeffnen,
                    std::int32_t mittimeout, QLabel* lFortschritt, QProgressBar* Fortschritt,
                    std::int32_t asize, const FInternetStatusCallBack& StatusCallback = {});

    // A GET (AData empty) or a form POST (AData as the body). The answer is
    // saved to localfile when one is given, else appended to *TMem when
    // given, and returned as text; empty when the request failed.
    QString InetPost(const QString& Fileonnet, const QString& localfile, const QByteArray& AData,
                     QByteArray* TMem, std::int32_t Mittimeout);

    // The address a transfer would fetch: http and https as they are, no
    // scheme taken as https; an empty URL for every other scheme.
    static QUrl pruefeAdresse(const QString& fileURL);
    // The time-out rule of _GetInetFile.
    static std::int32_t zeitlimit(const QString& fileURL, std::int32_t mittimeout);
    // The name this program gives as its agent.
    static QString agentName();
    // What every transfer of the program shares: the system's proxy
    // settings (never for the machine itself) and redirects that never
    // lead from https to http ...
    static void richteClientEin(QNetworkAccessManager& manager);
    // ... and the request: the agent name, bodies as stored (so the length
    // counts what arrives), never from a cache, and zeitlimit ms as the
    // longest time without progress.
    static QNetworkRequest anfrage(const QUrl& url, std::int32_t zeitlimit);
};

extern TInetSS* oInetSS;

} // namespace melvok
