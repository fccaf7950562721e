#pragma once
// A small HTTPS server on 127.0.0.1 for the update tests, with answers
// scripted per path. It runs in the test's own thread: the downloads under
// test run a local event loop, which serves the server's sockets too.
//
// Its certificate is the throwaway test certificate for 127.0.0.1 under
// tests/data/ftps (self-signed, made for these tests and trusted by nothing
// else). vertraue() makes the program's downloads trust it until the
// returned guard goes.

#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QTimer>

namespace melvok::updatetest {

inline QString testZertifikat(const char* name)
{
    return QStringLiteral(MELVOK_TEST_DATA_DIR "/ftps/") + QLatin1String(name);
}

// How the server answers one path.
struct Antwort {
    enum Art { Inhalt, NichtDa, Fehler500, Abgeschnitten, Langsam } art = Inhalt;
    QByteArray body;
    int verzoegerungMs = 0; // Langsam: the answer comes this late
};

class UpdateServer : public QTcpServer {
public:
    UpdateServer()
    {
        QFile z(testZertifikat("zertifikat.pem")), k(testZertifikat("schluessel.pem"));
        if (z.open(QIODevice::ReadOnly) && k.open(QIODevice::ReadOnly)) {
            m_conf = QSslConfiguration::defaultConfiguration();
            m_conf.setLocalCertificate(QSslCertificate(z.readAll(), QSsl::Pem));
            m_conf.setPrivateKey(QSslKey(k.readAll(), QSsl::Rsa, QSsl::Pem));
            m_conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        }
        listen(QHostAddress::LocalHost, 0);
    }

    QString basis() const { return QStringLiteral("https://127.0.0.1:%1").arg(serverPort()); }
    void setze(const QString& pfad, Antwort a) { m_antworten.insert(pfad, std::move(a)); }
    void inhalt(const QString& pfad, const QByteArray& body) { setze(pfad, {Antwort::Inhalt, body, 0}); }
    // Requests of a path; every request target with its query, in order.
    int anfragen(const QString& pfad) const { return m_anzahl.value(pfad); }
    QStringList ziele;

    // Trusts the server's certificate for the downloads of the program.
    struct Vertrauen {
        QSslConfiguration vorher = QSslConfiguration::defaultConfiguration();
        Vertrauen()
        {
            QSslConfiguration c = vorher;
            c.addCaCertificates(QSslCertificate::fromPath(testZertifikat("zertifikat.pem")));
            QSslConfiguration::setDefaultConfiguration(c);
        }
        ~Vertrauen() { QSslConfiguration::setDefaultConfiguration(vorher); }
    };

protected:
    void incomingConnection(qintptr handle) override
    {
        auto* s = new QSslSocket(this);
        s->setSocketDescriptor(handle);
        s->setSslConfiguration(m_conf);
        QObject::connect(s, &QSslSocket::readyRead, s, [this, s] { lies(s); });
        QObject::connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QSslSocket::errorOccurred, s, [s] { s->deleteLater(); });
        s->startServerEncryption();
    }

private:
    void lies(QSslSocket* s)
    {
        QByteArray& puffer = m_puffer[s];
        puffer += s->readAll();
        if (!puffer.contains("\r\n\r\n"))
            return;
        const QByteArray ziel = puffer.left(puffer.indexOf("\r\n")).split(' ').value(1);
        m_puffer.remove(s);
        const QString z = QString::fromLatin1(ziel);
        ziele << z;
        const QString pfad = z.section(QLatin1Char('?'), 0, 0);
        ++m_anzahl[pfad];
        antworte(s, m_antworten.value(pfad, Antwort{Antwort::NichtDa, {}, 0}));
    }

    static void sende(QSslSocket* s, const QByteArray& status, const QByteArray& body)
    {
        s->write("HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Length: "
                 + QByteArray::number(body.size()) + "\r\nContent-Type: text/html\r\n\r\n" + body);
        s->disconnectFromHost();
    }

    static void antworte(QSslSocket* s, const Antwort& a)
    {
        switch (a.art) {
        case Antwort::Inhalt:
            sende(s, "200 OK", a.body);
            break;
        case Antwort::NichtDa:
            sende(s, "404 Not Found", "<html><body><h1>404 Not Found</h1></body></html>");
            break;
        case Antwort::Fehler500:
            sende(s, "500 Internal Server Error", "<html><body><h1>500 Internal Server Error</h1></body></html>");
            break;
        case Antwort::Abgeschnitten:
            s->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: "
                     + QByteArray::number(a.body.size()) + "\r\n\r\n" + a.body.left(a.body.size() / 2));
            s->disconnectFromHost();
            break;
        case Antwort::Langsam: {
            QPointer<QSslSocket> p(s);
            const QByteArray body = a.body;
            QTimer::singleShot(a.verzoegerungMs, s, [p, body] {
                if (p)
                    sende(p, "200 OK", body);
            });
            break;
        }
        }
    }

    QSslConfiguration m_conf;
    QHash<QSslSocket*, QByteArray> m_puffer;
    QHash<QString, Antwort> m_antworten;
    QHash<QString, int> m_anzahl;
};

} // namespace melvok::updatetest
