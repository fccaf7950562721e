// Internet download against a local HTTP server: what reaches the disk,
// the progress rules, the time-outs and the safe forms.
#include "services/network/getinetsys.h"
#include "core/services/programmfkt.h"
#include "testhttpserver.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace melvok;
using melvok::testing::TestHttpServer;

namespace {

// Every test gets its own server, folder and target path. No target file exists at first, so a
// test that needs old content calls writeOld() itself.
class InetDownload : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test starts without a
        // server.
        ASSERT_TRUE(server.listening());
        ASSERT_TRUE(dir.isValid());
        target = dir.filePath(QStringLiteral("ziel.dat"));
    }
    void writeOld()
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alter Inhalt");
    }
    QByteArray content() const
    {
        QFile f(target);
        // The marker tells a missing target from one that a successful download left empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Wraps the long call with the fixture's target and harmless defaults: five seconds and no
    // controls. Tests that need the status callback call _GetInetFile directly.
    bool get(const QString& url, std::int32_t timeout = 5000, QLabel* label = nullptr,
             QProgressBar* bar = nullptr, QProgressBar* total = nullptr, std::int32_t asize = 0,
             const QString& caption = QStringLiteral("Lade"))
    {
        return inet._GetInetFile(url, target, true, timeout, caption, label, bar, total, asize,
                                 false);
    }

    TestHttpServer server;
    QTemporaryDir dir;
    QString target;
    TInetSS inet;
};

TEST_F(InetDownload, OnlyACompleteSuccessfulAnswerReplacesTheTarget)
{
    struct Case {
        const char* path;
        bool ok;
        QByteArray expected; // what the target holds afterwards
    };
    const QByteArray old("alter Inhalt");
    // Success alone decides, not the number of bytes: an empty but successful answer empties the
    // target, while an error page leaves the old content in place.
    const Case cases[] = {
        {"/ok", true, "Hallo Welt\n"},
        {"/big", true, TestHttpServer::bigBody()},
        {"/noclen", true, TestHttpServer::bigBody().left(2500)},
        {"/empty", true, QByteArray()},
        {"/redirect", true, "Hallo Welt\n"},
        {"/404", false, old},
        {"/500", false, old},
        {"/cut", false, old},
        {"/slow", false, old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The old content is written anew for each case, since a successful one before it has
        // replaced the file.
        writeOld();
        // The short limit of 400 ms lets "/slow" run into its time-out without holding up the
        // test.
        EXPECT_EQ(get(server.url(QString::fromLatin1(c.path)), 400), c.ok);
        EXPECT_EQ(content(), c.expected);
        // No temporary file is left beside the target.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ziel.dat")});
    }
}

TEST_F(InetDownload, FailureCreatesNoFile)
{
    EXPECT_FALSE(get(server.url(QStringLiteral("/404"))));
    EXPECT_FALSE(QFile::exists(target));
    // Nobody listens on this port any more.
    QString unreachable;
    {
        // This server lives just long enough to supply an address. Its destructor gives up the
        // port, and the text of the address stays usable.
        TestHttpServer gone;
        unreachable = gone.url(QStringLiteral("/ok"));
    }
    EXPECT_FALSE(get(unreachable));
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(InetDownload, OnlyHttpAndHttpsAreFetched)
{
    const QString hp = server.hostPort();
    struct Case {
        QString input;
        QString expected; // the address fetched; empty: refused
    };
    // QUrl writes the scheme in small letters, so "HTTPS" comes back as "https". An address
    // without a scheme gets https, also when it carries a port.
    const Case cases[] = {
        {QStringLiteral("http://example.org/a?b=c"), QStringLiteral("http://example.org/a?b=c")},
        {QStringLiteral("HTTPS://example.org/x"), QStringLiteral("https://example.org/x")},
        {QStringLiteral("example.org/liste.txt"), QStringLiteral("https://example.org/liste.txt")},
        {hp + QStringLiteral("/ok"), QStringLiteral("https://") + hp + QStringLiteral("/ok")},
        {QStringLiteral("ftp://example.org/x"), QString()},
        {QStringLiteral("file:///etc/passwd"), QString()},
        {QStringLiteral("javascript:alert(1)"), QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        EXPECT_EQ(TInetSS::pruefeAdresse(c.input).toString(), c.expected);
    }

    writeOld();
    // The file exists at this moment, so the failure comes from the refused scheme and not from a
    // missing source.
    EXPECT_FALSE(get(QStringLiteral("file://") + target));
    // Without a scheme the address is fetched over https, never over http:
    // the plain server cannot answer a TLS handshake, so nothing arrives.
    EXPECT_FALSE(get(hp + QStringLiteral("/ok"), 300));
    // No request arrived at all, which rules out a silent second try over plain http.
    EXPECT_EQ(server.requests(QStringLiteral("/ok")), 0);
    EXPECT_EQ(content(), QByteArray("alter Inhalt"));
}

TEST_F(InetDownload, TimeoutRule)
{
    struct Case {
        const char* url;
        std::int32_t mittimeout;
        std::int32_t expected;
    };
    // Zero and negative values give the default of 60000, and other values are taken as they are.
    // With "qrz" in the address, in either case and even in the query, both 120000 and 0 end at
    // 50000.
    const Case cases[] = {
        {"https://example.org/a", 0, 60000},
        {"https://example.org/a", -5, 60000},
        {"https://example.org/a", 1234, 1234},
        {"https://xmldata.QRZ.com/x", 120000, 50000},
        {"https://example.org/?qrz", 0, 50000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(TInetSS::zeitlimit(QString::fromLatin1(c.url), c.mittimeout), c.expected);
    }
}

TEST_F(InetDownload, ProgressControls)
{
    QLabel label;
    QProgressBar bar;
    QProgressBar total;
    total.setRange(0, 100000);
    // Starting at 7 shows that the total bar is added to and not set: 7 + 5000 = 5007.
    total.setValue(7);

    ASSERT_TRUE(get(server.url(QStringLiteral("/big")), 5000, &label, &bar, &total));
    EXPECT_EQ(label.text(), QStringLiteral("Lade 5000 von 5000 Byte"));
    // The bar counts in percent here, while the label shows bytes.
    EXPECT_EQ(bar.maximum(), 100);
    EXPECT_EQ(bar.value(), 100);
    EXPECT_EQ(total.value(), 5007);
    EXPECT_EQ(total.maximum(), 100000); // the total bar's maximum is the caller's

    // No length from the server: asize 0 expects 10,000 bytes.
    ASSERT_TRUE(get(server.url(QStringLiteral("/noclen")), 5000, &label, &bar, nullptr, 0,
                    QString()));
    EXPECT_EQ(label.text(), QStringLiteral(" 2500 von 10000 Byte")); // empty caption: leading blank
    EXPECT_EQ(bar.value(), 100); // bytes arrived: the bar ends at its maximum
    // asize 10000: ten million bytes expected.
    ASSERT_TRUE(get(server.url(QStringLiteral("/noclen")), 5000, &label, &bar, nullptr, 10000));
    EXPECT_EQ(label.text(), QStringLiteral("Lade 2500 von 10000000 Byte"));

    // An empty body: file empty, the bar back at 0, the label cleared.
    ASSERT_TRUE(get(server.url(QStringLiteral("/empty")), 5000, &label, &bar));
    EXPECT_EQ(bar.value(), 0);
    EXPECT_TRUE(label.text().isEmpty());
    // A failed download: the bar shows whether bytes arrived at all.
    EXPECT_FALSE(get(server.url(QStringLiteral("/404")), 5000, &label, &bar));
    // The error page of the 404 brought bytes, so the bar ends full although the download failed.
    // The refused ftp address below never brings any, and the bar stays at 0.
    EXPECT_EQ(bar.value(), 100);
    EXPECT_FALSE(get(QStringLiteral("ftp://x/y"), 5000, &label, &bar));
    EXPECT_EQ(bar.value(), 0);
}

TEST_F(InetDownload, ControlsThatGoAwayDuringTheTransferAreLeftAlone)
{
    // Label and bar have no parent, so the callback alone deletes them.
    auto* label = new QLabel;
    auto* bar = new QProgressBar;
    int chunks = 0;
    const FInternetStatusCallBack cb = [&](std::uint32_t status, std::int64_t) {
        // Only the first block of data deletes the controls; a second delete would be undefined
        // behaviour. The rest of the transfer then has to manage without them.
        if (status == eInetStatusDaten && ++chunks == 1) {
            delete label;
            delete bar;
        }
    };
    EXPECT_TRUE(inet._GetInetFile(server.url(QStringLiteral("/big")), target, true, 5000,
                                  QStringLiteral("Lade"), label, bar, nullptr, 0, false, cb));
    EXPECT_EQ(content(), TestHttpServer::bigBody());
}

TEST_F(InetDownload, RequestHeadersAndStatusCallback)
{
    std::vector<std::pair<std::uint32_t, std::int64_t>> events;
    const FInternetStatusCallBack cb = [&](std::uint32_t s, std::int64_t info) {
        events.emplace_back(s, info);
    };
    ASSERT_TRUE(inet._GetInetFile(server.url(QStringLiteral("/big")), target, false, 5000,
                                  QString(), nullptr, nullptr, nullptr, 0, false, cb));
    EXPECT_EQ(server.lastHeader("User-Agent"), TInetSS::agentName().toUtf8());
    // With "identity" the server is asked not to compress, so the bytes counted are the bytes of
    // the content.
    EXPECT_EQ(server.lastHeader("Accept-Encoding"), QByteArray("identity"));
    // The check is fatal because the lines below read the second and the last but one entry.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events.front(), std::make_pair(std::uint32_t(eInetStatusAnfrage), std::int64_t(0)));
    EXPECT_EQ(events[1], std::make_pair(std::uint32_t(eInetStatusAntwort), std::int64_t(200)));
    EXPECT_EQ(events.back(), std::make_pair(std::uint32_t(eInetStatusEnde), std::int64_t(5000)));
    // The last message before the end already reports all 5000 bytes, so the count in the end
    // message adds nothing new.
    EXPECT_EQ(events[events.size() - 2].second, 5000);
}

TEST_F(InetDownload, TracesKeepNoQueryString)
{
    TProgrammFkt hook;
    TSQLMonitorSchreiber monitor;
    // The switches are set so that the writer collects the trace text in "gesammelt", which is
    // searched below.
    monitor.anzeige = true;
    monitor.sichtbar = true;
    monitor.sammeln = true;
    hook.setSQLMonitorSchreiber(&monitor);
    TProgrammFkt* old = oProgrammFkt;
    oProgrammFkt = &hook;
    const bool ok = get(server.url(QStringLiteral("/ok?key=geheim123&call=DL1ABC")));
    // The old pointer is put back before anything is checked, because hook and monitor are locals
    // and die with this test.
    oProgrammFkt = old;
    EXPECT_TRUE(ok);
    EXPECT_TRUE(monitor.gesammelt.contains(QStringLiteral("TInetSS._GetInetFile in")));
    EXPECT_TRUE(monitor.gesammelt.contains(QStringLiteral("/ok")));
    // The path may appear in the trace, but the value from the query must not.
    EXPECT_FALSE(monitor.gesammelt.contains(QStringLiteral("geheim123")));
}

TEST_F(InetDownload, IntoMemoryAndFormRequests)
{
    // The buffer starts with text, to show that a download is appended and does not overwrite what
    // is there.
    QByteArray mem("vorher:");
    QProgressBar bar;
    QLabel label;
    EXPECT_TRUE(inet.GetInetMem(server.url(QStringLiteral("/big")), mem, true, 5000, &label, &bar, 0));
    EXPECT_EQ(mem, "vorher:" + TestHttpServer::bigBody());
    // Unlike the download to a file, this bar runs in bytes and not in percent.
    EXPECT_EQ(bar.maximum(), 5000);
    EXPECT_EQ(label.text(), QStringLiteral("5000 von 5000 Byte"));
    EXPECT_FALSE(inet.GetInetMem(server.url(QStringLiteral("/cut")), mem, true, 5000, nullptr,
                                 nullptr, 0));
    // The broken transfer leaves the buffer exactly as it was, without any part of the answer.
    EXPECT_EQ(mem, "vorher:" + TestHttpServer::bigBody());

    QByteArray answer;
    // Data in the third argument makes the request a POST. The answer comes back twice, as the
    // return value and as raw bytes through the pointer.
    EXPECT_EQ(inet.InetPost(server.url(QStringLiteral("/echo")), QString(), "call=DL1ABC&x=1",
                            &answer, 5000),
              QStringLiteral("call=DL1ABC&x=1"));
    EXPECT_EQ(server.lastMethod(), QByteArray("POST"));
    EXPECT_EQ(server.lastHeader("Content-Type"),
              QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
    EXPECT_EQ(answer, QByteArray("call=DL1ABC&x=1"));

    // Without data the same method sends a GET, and a file name as second argument also stores the
    // answer on disk.
    EXPECT_EQ(inet.InetPost(server.url(QStringLiteral("/ok")), target, {}, nullptr, 5000),
              QStringLiteral("Hallo Welt\n"));
    EXPECT_EQ(server.lastMethod(), QByteArray("GET"));
    EXPECT_EQ(content(), QByteArray("Hallo Welt\n"));
    // An error status gives an empty text, so the caller never gets the server's error page as an
    // answer.
    EXPECT_TRUE(inet.InetPost(server.url(QStringLiteral("/500")), QString(), {}, nullptr, 5000)
                    .isEmpty());
}

} // namespace
