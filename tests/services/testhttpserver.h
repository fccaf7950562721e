/*
 * Answers HTTP requests with canned replies and remembers the latest request, so that a test can
 * check both what its client received and what it sent. Bytes from each connection gather in a
 * buffer per socket until the headers and the announced body are complete; then the request is
 * recorded and counted, and a reply is chosen by path. Replies end by closing the connection, so a
 * client needs a new connection for its next request. Sockets, timers and state all belong to one
 * thread, without locks, and nothing is served while that thread runs no event loop.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for the download tests. It runs in the
// test's own thread: the downloads under test run a local event loop, which
// serves the server's sockets too.
//
// Paths: /ok (200, short text), /big (200, 5000 bytes), /noclen (200,
// 2500 bytes without Content-Length), /empty (200, no body), /404 and /500
// (HTML error pages), /cut (announces 100 bytes, sends 50, closes), /slow
// (answers after 3 s), /redirect (302 to /ok), /echo (returns the request
// body), /langsam (200, slowBody() in blocks of 1000 bytes every 20 ms),
// and any path given a body with setBody(). Any query string is ignored
// for routing.

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace melvok::testing {

class TestHttpServer {
public:
    TestHttpServer()
    {
        // Port 0 lets the system choose a free port, so servers in parallel test runs do not
        // collide. Check listening() before using url(), because a failed listen only shows there.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One signal may stand for several waiting connections, so the loop takes them until
            // none is left.
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { lies(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }

    bool listening() const { return m_server.isListening(); }
    QString url(const QString& path) const
    {
        // The path is filled in last, so a percent sequence in it, such as %20, is not taken for a
        // place marker.
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    QString hostPort() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }
    int requests(const QString& path) const { return m_requests.value(path); }
    int requestsTotal() const
    {
        int n = 0;
        for (int v : m_requests)
            n += v;
        return n;
    }
    // Header names are stored in lower case, so the look-up ignores case. A header that was not
    // sent gives an empty array.
    QByteArray lastHeader(const QByteArray& name) const { return m_lastHeaders.value(name.toLower()); }
    QByteArray lastBody() const { return m_lastBody; }
    QByteArray lastMethod() const { return m_lastMethod; }

    // Serves body under path (200, with its length).
    void setBody(const QByteArray& path, const QByteArray& body) { m_bodies.insert(path, body); }

    static QByteArray slowBody()
    {
        QByteArray b;
        // The pattern repeats every 251 bytes, which does not divide the block size of 1000, so a
        // lost or repeated block shows up in a comparison.
        for (int i = 0; i < 20000; ++i)
            b.append(static_cast<char>(i * 7 % 251));
        return b;
    }

    static QByteArray bigBody()
    {
        QByteArray b;
        for (int i = 0; i < 5000; ++i)
            b.append(static_cast<char>('a' + i % 26));
        return b;
    }

private:
    void lies(QTcpSocket* s)
    {
        // This reference points into the hash and dies with the remove() below, so everything
        // needed from it is copied out first.
        QByteArray& puffer = m_puffer[s];
        puffer += s->readAll();
        const qsizetype kopfEnde = puffer.indexOf("\r\n\r\n");
        if (kopfEnde < 0)
            return;
        const QList<QByteArray> zeilen = puffer.left(kopfEnde).split('\n');
        QHash<QByteArray, QByteArray> kopf;
        for (qsizetype i = 1; i < zeilen.size(); ++i) {
            const QByteArray z = zeilen[i].trimmed();
            const qsizetype c = z.indexOf(':');
            if (c > 0)
                kopf.insert(z.left(c).trimmed().toLower(), z.mid(c + 1).trimmed());
        }
        const qsizetype laenge = kopf.value("content-length", "0").toLongLong();
        // The 4 is the blank-line marker CR LF CR LF. With the marker at 120 and a length of 10,
        // the request is complete at 134 bytes; until then the next readyRead adds more.
        if (puffer.size() < kopfEnde + 4 + laenge)
            return;
        const QList<QByteArray> teile = zeilen.first().trimmed().split(' ');
        m_lastMethod = teile.value(0);
        QByteArray pfad = teile.value(1);
        const qsizetype q = pfad.indexOf('?');
        if (q >= 0)
            pfad.truncate(q);
        m_lastHeaders = kopf;
        m_lastBody = puffer.mid(kopfEnde + 4, laenge);
        m_puffer.remove(s);
        // Counted before the answer goes out and without the query: /ok?x=1 counts as /ok, and
        // /slow counts at once.
        ++m_requests[QString::fromLatin1(pfad)];
        antworte(s, pfad);
    }

    // Each line in extra must bring its own CR LF. Without a length the client can tell the end of
    // the body only by the close. disconnectFromHost() still sends what was written before it
    // closes.
    static void sende(QTcpSocket* s, const QByteArray& status, const QByteArray& body,
                      const QByteArray& extra = {}, bool mitLaenge = true)
    {
        QByteArray r = "HTTP/1.1 " + status + "\r\nConnection: close\r\n";
        if (mitLaenge)
            r += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        r += "Content-Type: text/html\r\n" + extra + "\r\n" + body;
        s->write(r);
        s->disconnectFromHost();
    }

    void antworte(QTcpSocket* s, const QByteArray& pfad)
    {
        // Bodies from setBody() come first, so they can also replace a built-in path such as /ok.
        if (m_bodies.contains(pfad)) {
            sende(s, "200 OK", m_bodies.value(pfad));
        } else if (pfad == "/langsam") {
            s->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: "
                     + QByteArray::number(slowBody().size()) + "\r\n\r\n");
            // As a child of the socket, the timer ends with it when the client breaks off.
            auto* takt = new QTimer(s);
            QObject::connect(takt, &QTimer::timeout, s, [s, takt] {
                // The property does not exist at the first tick and reads as 0. With 20000 bytes
                // the twentieth tick starts at 19000, sends the last block and closes.
                const qsizetype gesendet = takt->property("gesendet").toLongLong();
                s->write(slowBody().mid(gesendet, 1000));
                takt->setProperty("gesendet", gesendet + 1000);
                if (gesendet + 1000 >= slowBody().size()) {
                    takt->stop();
                    s->disconnectFromHost();
                }
            });
            takt->start(20);
        } else if (pfad == "/ok") {
            sende(s, "200 OK", "Hallo Welt\n");
        } else if (pfad == "/big") {
            sende(s, "200 OK", bigBody());
        } else if (pfad == "/noclen") {
            sende(s, "200 OK", bigBody().left(2500), {}, false);
        } else if (pfad == "/empty") {
            sende(s, "200 OK", {});
        } else if (pfad == "/500") {
            sende(s, "500 Internal Server Error",
                  "<html><body><h1>500 Internal Server Error</h1></body></html>");
        } else if (pfad == "/cut") {
            s->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 100\r\n\r\n");
            s->write(QByteArray(50, 'c'));
            s->disconnectFromHost();
        } else if (pfad == "/slow") {
            QPointer<QTcpSocket> p(s);
            // The socket is the context object, so the delayed answer is dropped if the client has
            // gone by then.
            QTimer::singleShot(3000, s, [p] {
                if (p)
                    sende(p, "200 OK", "spaet\n");
            });
        } else if (pfad == "/redirect") {
            sende(s, "302 Found", {}, "Location: /ok\r\n");
        } else if (pfad == "/echo") {
            sende(s, "200 OK", m_lastBody);
        } else {
            sende(s, "404 Not Found", "<html><body><h1>404 Not Found</h1></body></html>");
        }
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_puffer;
    QHash<QString, int> m_requests;
    QHash<QByteArray, QByteArray> m_lastHeaders;
    QHash<QByteArray, QByteArray> m_bodies;
    QByteArray m_lastBody;
    QByteArray m_lastMethod;
};

} // namespace melvok::testing
