// Web and mail service: download reuse slots, opening addresses, mail
// links, the mail program, encoders and the FTP download.
#include "aufzeichnendedialoge.h"
#include "core/hooks.h"
#include "core/services/ssobject.h"
#include "services/network/weboop.h"
#include "core/text/hpstrings.h"
#include "testhttpserver.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace melvok;
using melvok::testing::TestHttpServer;

namespace {

// A window with a native handle that records the download messages.
class MessageWindow : public QWidget {
public:
    // winId() makes Qt create the native window at once, although the widget is never shown.
    MessageWindow() { (void)winId(); }
    std::vector<std::uint32_t> wParams;

protected:
    // Takes every event of the message type out of normal handling but records only the download
    // message. The tests below expect 1 in wParam after a successful download and 0 after a failed
    // one.
    bool event(QEvent* e) override
    {
        if (e->type() == TssMeldungEvent::eventType()) {
            auto* m = static_cast<TssMeldungEvent*>(e);
            if (m->meldung() == ssMeldungDownloadFertig)
                wParams.push_back(m->wParam());
            return true;
        }
        return QWidget::event(e);
    }
};

class WebReadFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listening());
        ASSERT_TRUE(dir.isValid());
    }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    static QByteArray content(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Calls ReadFile with fixed values for what these tests do not vary: caches names a file to
    // copy from, force asks for a fresh download.
    bool read(const QString& url, const QString& target, bool force = false,
              const QString& caches = {})
    {
        const bool r = web.ReadFile(url, target, false, caches, 2000, QString(), false, nullptr,
                                    nullptr, nullptr, 0, {}, force);
        // The completion message is posted, not sent. Delivering it here means wParams is up to
        // date when the caller compares it.
        QCoreApplication::sendPostedEvents();
        return r;
    }

    TestHttpServer server;
    QTemporaryDir dir;
    TWebSS web;
    MessageWindow window;
};

TEST_F(WebReadFile, ReuseSlotScenario)
{
    const QString ok = server.url(QStringLiteral("/ok"));
    // The steps build on each other through the shared service, server and window, so their order
    // matters and both counters are running totals, not values for one step.
    struct Step {
        const char* label;
        QString url;
        const char* target;
        bool force;
        bool result;
        int requests;                     // requests to the server so far
        std::vector<std::uint32_t> posts; // messages posted so far
    };
    // The service remembers the last URL with its file. A repeat leaves the server count at 1,
    // even when the target changes from a.txt to b.txt. Forcing raises it to 2 and the failure to
    // 3. The failure also clears the memory, so the last step, which would otherwise be a repeat,
    // raises it to 4. In the letter case step the path is put back to "/ok", so only the part
    // before it differs.
    const Step steps[] = {
        {"first download", ok, "a.txt", false, true, 1, {1}},
        {"same URL, same target: nothing fetched", ok, "a.txt", false, true, 1, {1}},
        {"letter case of the URL is ignored", ok.toUpper().replace(QStringLiteral("/OK"), QStringLiteral("/ok")),
         "a.txt", false, true, 1, {1}},
        {"same URL, other target: the file moves", ok, "b.txt", false, true, 1, {1}},
        {"forced: downloaded again", ok, "b.txt", true, true, 2, {1, 1}},
        {"failed download", server.url(QStringLiteral("/404")), "c.txt", false, false, 3, {1, 1, 0}},
        {"the slot is empty now: downloaded again", ok, "b.txt", false, true, 4, {1, 1, 0, 1}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        EXPECT_EQ(read(s.url, file(s.target), s.force), s.result);
        EXPECT_EQ(server.requestsTotal(), s.requests);
        EXPECT_EQ(window.wParams, s.posts);
    }
    EXPECT_FALSE(QFile::exists(file("a.txt"))); // moved to b.txt
    EXPECT_EQ(content(file("b.txt")), QByteArray("Hallo Welt\n"));
    EXPECT_FALSE(QFile::exists(file("c.txt")));
    // After a success the field names the file that holds the answer, which here is the target of
    // the last step.
    EXPECT_EQ(web.lastinetfile, file("b.txt"));
}

TEST_F(WebReadFile, CallDataSlotIsSetOnlyAfterSuccess)
{
    // The "qrz" in the address is what sends this download to the second slot, which has its own
    // pair of fields for address and file.
    const QString qrz = server.url(QStringLiteral("/ok?qrz=1"));
    ASSERT_TRUE(read(qrz, file("q.xml")));
    EXPECT_EQ(web.lastinetfileqrz, file("q.xml"));
    // Served from the second slot even when a fresh download is asked for.
    EXPECT_TRUE(read(qrz, file("q.xml"), true));
    EXPECT_EQ(server.requestsTotal(), 1);

    const QString bad = server.url(QStringLiteral("/404?qrz=1"));
    // The failed address must not be remembered. If it were, the second call below would be
    // answered from the slot and report a success without a file.
    EXPECT_FALSE(read(bad, file("bad.xml")));
    EXPECT_NE(web.lastineturlqrz, bad.toLower());
    // A failed call-data download is tried again, not served from a slot.
    EXPECT_FALSE(read(bad, file("bad.xml")));
    // Counted for this path alone, so the earlier successful download does not enter into it.
    EXPECT_EQ(server.requests(QStringLiteral("/404")), 2);
    EXPECT_FALSE(QFile::exists(file("bad.xml")));
}

TEST_F(WebReadFile, CopyInsteadOfDownload)
{
    const QString src = file("kopie.src");
    {
        QFile f(src);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("aus der Kopie");
    }
    const QString url = server.url(QStringLiteral("/ok"));
    // With a source file given, the target is made by copying: the server is not asked and no
    // completion message is posted.
    EXPECT_TRUE(read(url, file("t.txt"), false, src));
    EXPECT_EQ(content(file("t.txt")), QByteArray("aus der Kopie"));
    EXPECT_EQ(server.requestsTotal(), 0);
    EXPECT_TRUE(window.wParams.empty());
    // The copy has also filled the reuse slot, so the same address and target succeed without a
    // source and still without a request.
    EXPECT_TRUE(read(url, file("t.txt")));
    EXPECT_EQ(server.requestsTotal(), 0);

    // A copy that cannot be made is no success: the download runs.
    EXPECT_TRUE(read(server.url(QStringLiteral("/big")), file("u.txt"), false,
                     file("missing.src")));
    EXPECT_EQ(server.requestsTotal(), 1);
    // Compares the whole body, to show that the file came from the server after the copy had
    // failed.
    EXPECT_EQ(content(file("u.txt")), TestHttpServer::bigBody());
}

TEST_F(WebReadFile, SmallDownloadHelpers)
{
    // The two helpers report in opposite ways: UrlDownloadFile gives 0 for success and 1 for
    // failure, LadeDateiSynchron gives true for success.
    EXPECT_EQ(web.UrlDownloadFile(server.url(QStringLiteral("/ok")), file("u.txt")), 0);
    EXPECT_EQ(web.UrlDownloadFile(server.url(QStringLiteral("/500")), file("v.txt")), 1);
    EXPECT_TRUE(web.LadeDateiSynchron(server.url(QStringLiteral("/ok")), file("w.txt")));
    EXPECT_FALSE(web.LadeDateiSynchron(server.url(QStringLiteral("/404")), file("x.txt")));
    EXPECT_FALSE(QFile::exists(file("x.txt")));
}

TEST(WebGo2Internet, OpensOnlyWebMailAndFolders)
{
    QTemporaryDir dir;
    TWebSS web;
    ToStrings strings; // slashed zeros become digits through the string object
    // The string object is reached through a global pointer. The old one is kept and put back at
    // the end, because the local object does not outlive this test.
    ToStrings* oldStrings = std::exchange(oStrings, &strings);
    QList<QUrl> opened;
    // Replaces the hand-over to the desktop, so nothing is really opened and each address can be
    // compared.
    web.adresseOeffnen = [&](const QUrl& u) {
        opened << u;
        return true;
    };
    struct Case {
        QString input;
        QString expected; // empty: nothing opened
    };
    const Case cases[] = {
        {QStringLiteral("dl1abc@darc.de"), QStringLiteral("mailto:dl1abc@darc.de")},
        {QStringLiteral("DL\u00D8ABC@darc.de"), QStringLiteral("mailto:DL0ABC@darc.de")},
        {QStringLiteral("MailTo:x@y.de"), QStringLiteral("mailto:x@y.de")},
        {QStringLiteral("https://example.org/u@v"), QStringLiteral("https://example.org/u@v")},
        {QStringLiteral("http://example.org/a?b=1"), QStringLiteral("http://example.org/a?b=1")},
        {QStringLiteral("www.darc.de/contest"), QStringLiteral("https://www.darc.de/contest")},
        {QStringLiteral("http://example.org/\u00D8"), QStringLiteral("http://example.org/0")},
        {dir.path(), QUrl::fromLocalFile(dir.path()).toString()},
        {QStringLiteral("/bin/sh"), QString()},
        {QStringLiteral("file:///bin/sh"), QString()},
        {QStringLiteral("ftp://example.org/x"), QString()},
        {QStringLiteral("javascript:alert(1)"), QString()},
        {QStringLiteral("C:\\Programme\\x.exe"), QString()},
        {QStringLiteral("xterm"), QString()},
        {QStringLiteral("../secret.txt"), QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        // Emptied for each case, so an address from the case before cannot pass for this one.
        opened.clear();
        web.Go2Internet(c.input);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(opened.isEmpty());
        } else {
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened.first().toString(), c.expected);
        }
    }
    // Has to happen before the local string object is destroyed, or the global pointer would be
    // left dangling.
    oStrings = oldStrings;
}

// What no program took (the desktop refused the hand-over: no web browser,
// no mail program, no file manager), and a document that is never handed
// over, is said once, naming the address, the mail address, the folder or
// the file, so that the operator can open it by hand. What a program took,
// and an empty text, say nothing.
TEST(WebGo2Internet, WhatNoProgramTookIsSaidOnceNamingIt)
{
    QTemporaryDir dir;
    testsupport::AufzeichnendeDialoge dialoge;
    // The recorder takes the place of the real dialogs, so a message is stored and does not block
    // the test.
    installUserDialogs(&dialoge);
    TWebSS web;
    bool nimmt = false;
    int uebergeben = 0;
    web.adresseOeffnen = [&](const QUrl&) {
        ++uebergeben;
        return nimmt;
    };
    // The file is never created. It stands for a document that is refused before the desktop is
    // asked, so its case expects a message but no hand-over.
    const QString dokument = dir.filePath(QStringLiteral("WSA_2024.pdf"));
    struct Fall {
        QString text;
        bool nimmt;
        QString genannt; // empty: nothing said
        bool uebergeben;
    };
    const Fall faelle[] = {
        {QStringLiteral("https://www.darc.de/der-club/distrikte/u/"), false,
         QString::fromUtf8("„https://www.darc.de/der-club/distrikte/u/“"), true},
        {QStringLiteral("www.darc.de/contest"), false, QString::fromUtf8("„https://www.darc.de/contest“"), true},
        {QStringLiteral("dl1abc@darc.de"), false, QString::fromUtf8("„dl1abc@darc.de“"), true},
        {dir.path(), false, QString::fromUtf8("„%1“").arg(QDir::toNativeSeparators(dir.path())), true},
        {dokument, false, QString::fromUtf8("„%1“").arg(QDir::toNativeSeparators(dokument)), false},
        {QStringLiteral("https://www.darc.de/"), true, QString(), true},
        {QString(), false, QString(), false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        dialoge.leeren();
        nimmt = f.nimmt;
        uebergeben = 0;
        // The result tells whether a program took the address, so it follows the hook's answer and
        // is false where nothing was handed over.
        EXPECT_EQ(web.Go2Internet(f.text), f.nimmt);
        EXPECT_EQ(uebergeben, f.uebergeben ? 1 : 0);
        if (f.genannt.isEmpty()) {
            // The text after << is evaluated only when the check fails, that is when the list has
            // an element, so the index is valid.
            EXPECT_TRUE(dialoge.aufrufe.empty()) << dialoge.aufrufe[0].text.toStdString();
            continue;
        }
        ASSERT_EQ(dialoge.aufrufe.size(), 1u);
        EXPECT_EQ(dialoge.aufrufe[0].art, QStringLiteral("hpFehler"));
        EXPECT_TRUE(dialoge.aufrufe[0].text.contains(f.genannt)) << dialoge.aufrufe[0].text.toStdString();
        EXPECT_TRUE(dialoge.aufrufe[0].text.contains(QStringLiteral("von Hand"))) << dialoge.aufrufe[0].text.toStdString();
    }
    // The recorder is a local object, so it is taken out again before it goes out of scope.
    installUserDialogs(nullptr);
}

TEST(WebGo2Adresse, OpensASetAddressAndNamesTheSettingOfAnEmptyOne)
{
    // Knows two addresses and returns an empty string for the rest, which is how an address that
    // is not set looks to the service.
    struct Adressen : SetupsView {
        QString webAdresse(WebAdresse a) const override
        {
            if (a == WebAdresse::Webportal)
                return QStringLiteral("https://example.org/portal");
            if (a == WebAdresse::Mailadresse)
                return QStringLiteral("info@example.org");
            return {};
        }
    } adressen;
    installSetupsView(&adressen);
    testsupport::AufzeichnendeDialoge dialoge;
    installUserDialogs(&dialoge);
    TWebSS web;
    QStringList opened;
    web.adresseOeffnen = [&](const QUrl& u) {
        opened << u.toString();
        return true;
    };
    EXPECT_TRUE(web.Go2Adresse(WebAdresse::Webportal));
    EXPECT_TRUE(web.Go2Adresse(WebAdresse::Mailadresse));
    // The plain mail address from the settings comes out with "mailto:" in front, so it takes the
    // same route as one that was typed in.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("https://example.org/portal"),
                                   QStringLiteral("mailto:info@example.org")}));
    EXPECT_TRUE(dialoge.aufrufe.empty());

    // Not set: nothing opens, and one notice names the setting and where
    // it goes.
    for (WebAdresse a : {WebAdresse::Programmseite, WebAdresse::LDKDiplom, WebAdresse::Downloadseite}) {
        SCOPED_TRACE(webAdresseName(a).toStdString());
        dialoge.leeren();
        opened.clear();
        EXPECT_FALSE(web.Go2Adresse(a));
        EXPECT_TRUE(opened.isEmpty());
        ASSERT_EQ(dialoge.aufrufe.size(), 1u);
        // An address that is not set gives a notice, while a desktop that refuses an address gives
        // an error (hpFehler in the test above).
        EXPECT_EQ(dialoge.aufrufe[0].art, QStringLiteral("hpHinweis"));
        EXPECT_TRUE(dialoge.aufrufe[0].text.contains(QLatin1Char('"') + webAdresseName(a) + QLatin1Char('"')));
        EXPECT_TRUE(dialoge.aufrufe[0].text.contains(QStringLiteral("[Adressen]")));
        EXPECT_TRUE(dialoge.aufrufe[0].text.contains(QStringLiteral("keine Adresse eingestellt")));
    }
    // Both objects are local, so the installed pointers are cleared while the objects still exist.
    installUserDialogs(nullptr);
    installSetupsView(nullptr);
}

TEST(WebMail, MailLinksArePercentEncoded)
{
    struct Case {
        const char* to;
        const char* subject;
        const char* body;
        const char* expected;
    };
    // The first part that is present gets "?" and the next one "&", so without a subject the body
    // starts with "?". In the values & = # + would be read as part of the link and become %26 %3D
    // %23 %2B; a blank is %20 and not +, a line break %0A, and the umlaut its two UTF-8 bytes. A
    // "?" in the mail address becomes %3F, so the "bcc" behind it stays part of the address and
    // starts no field.
    const Case cases[] = {
        {"a@b.de", "Test", "Hallo", "mailto:a@b.de?subject=Test&Body=Hallo"},
        {"a@b.de", "", "Hallo", "mailto:a@b.de?Body=Hallo"},
        {"a@b.de", "Log", "", "mailto:a@b.de?subject=Log"},
        {"a@b.de", "", "", "mailto:a@b.de"},
        {"a@b.de", "a&b=c#d+e f", "Zeile1\nZeile 2 \xC3\xA4",
         "mailto:a@b.de?subject=a%26b%3Dc%23d%2Be%20f&Body=Zeile1%0AZeile%202%20%C3%A4"},
        {"a@b.de?bcc=x@y.de", "s", "", "mailto:a@b.de%3Fbcc=x@y.de?subject=s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(TWebSS::mailUrl(QString::fromUtf8(c.to), QString::fromUtf8(c.subject),
                                  QString::fromUtf8(c.body)),
                  QString::fromUtf8(c.expected));
    }
}

class WebSendMail : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The answer the recorder gives to the question whether to go on.
        dialogs.weiterAntwort = true;
        installUserDialogs(&dialogs);
        // The name has a comma and a blank on purpose: Thunderbird's compose argument separates
        // its fields by commas.
        attachment = dir.filePath(QStringLiteral("log, DL1ABC.cbr"));
        QFile f(attachment);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // No program is really started. The hook keeps the program and its arguments apart, as
        // they would be passed on, and answers with startOk, so a test can also play a failed
        // start.
        web.programmStarter = [this](const QString& p, const QStringList& a) {
            program = p;
            args = a;
            return startOk;
        };
    }
    void TearDown() override
    {
        // The checks below run after each test of this fixture and cover all the notices and hints
        // it produced. The recorder is a member, so it is uninstalled first.
        installUserDialogs(nullptr);
        // Notices come without caption and heading; the hint beside the
        // mail window under its own; neither offers the check box.
        for (const auto& a : dialogs.aufrufeVon({QStringLiteral("hpHinweis")})) {
            EXPECT_TRUE(a.caption.isEmpty());
            EXPECT_TRUE(a.ueberschrift.isEmpty());
            EXPECT_FALSE(a.schalter);
        }
        for (const auto& a : dialogs.aufrufeVon({QStringLiteral("hpWeiter")})) {
            EXPECT_EQ(a.caption, QStringLiteral("E-Mail"));
            EXPECT_EQ(a.ueberschrift, QStringLiteral("Datei versenden"));
            EXPECT_FALSE(a.schalter);
        }
    }
    QStringList hinweise() const { return dialogs.texteVon(QStringLiteral("hpHinweis")); }
    QStringList weiter() const { return dialogs.texteVon(QStringLiteral("hpWeiter")); }
    // Fixes the recipient and the text "Anbei"; a test varies the attachment, the subject and the
    // ordner switch.
    bool send(const QString& att, const QString& subject = QStringLiteral("Log"),
              bool ordner = false)
    {
        return web.SendMail(subject, QStringLiteral("Anbei"), {}, {}, {},
                            QStringLiteral("test@example.org"), att, {}, {}, {}, false, ordner,
                            false);
    }

    QTemporaryDir dir;
    testsupport::AufzeichnendeDialoge dialogs;
    TWebSS web;
    QString attachment;
    QString program;
    QStringList args;
    bool startOk = true;
};

TEST_F(WebSendMail, MissingAttachmentStartsNothing)
{
    web.standardMailAbfrage = [] { return QStringLiteral("evolution %u"); };
    // The mail program is known here, so the missing file alone is what stops the call.
    EXPECT_FALSE(send(dir.filePath(QStringLiteral("fehlt.txt"))));
    ASSERT_EQ(hinweise().size(), 1);
    EXPECT_EQ(hinweise().first(),
              QStringLiteral("Datei nicht gefunden \"") + dir.filePath(QStringLiteral("fehlt.txt"))
                  + QLatin1Char('"'));
    // The starter hook would have filled this field, so an empty one shows that no program was
    // started.
    EXPECT_TRUE(program.isEmpty());
}

TEST_F(WebSendMail, DesktopMailProgramGetsTheLinkAsOneArgument)
{
    web.standardMailAbfrage = [] { return QStringLiteral("evolution %u"); };
    // The subject holds characters that a shell would act on. They arrive encoded within the one
    // argument: ";" as %3B and the blanks as %20, while "~" may stay as it is.
    EXPECT_TRUE(send(attachment, QStringLiteral("Log; rm -rf ~"), true));
    // The desktop names evolution, yet xdg-email is what gets started; it is given the link and
    // passes it on.
    EXPECT_EQ(program, QStringLiteral("xdg-email"));
    EXPECT_EQ(args, QStringList{QStringLiteral(
                        "mailto:test@example.org?subject=Log%3B%20rm%20-rf%20~&Body=Anbei")});
    ASSERT_EQ(weiter().size(), 1);
    EXPECT_TRUE(weiter().first().contains(QStringLiteral("\r\nGleichzeitig mit dem EMail-Fenster")));
    // A mail link carries no file, so the attachment is put on the clipboard as a file address,
    // from where the operator can paste it into the mail.
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->urls().size(), 1);
    EXPECT_EQ(clip->urls().first().toLocalFile(), attachment);

    startOk = false;
    // With a start that fails the call has to report false, even though nothing was wrong with the
    // mail itself.
    EXPECT_FALSE(send(QString()));
    EXPECT_EQ(weiter().size(), 1); // no attachment: no hint
}

TEST_F(WebSendMail, ThunderbirdGetsTheAttachmentDirectly)
{
    // The desktop's entry is a command line. Its program part is used as it stands and the
    // placeholder %u is dropped, since the mail goes in through "-compose".
    web.standardMailAbfrage = [] { return QStringLiteral("/usr/lib/thunderbird/thunderbird %u"); };
    // In the compose argument each value stands between apostrophes. This subject would end its
    // own value and add a second attachment, so each apostrophe has to come out as the typographic
    // one, U+2019, and the text stays one subject.
    EXPECT_TRUE(send(attachment, QStringLiteral("It's',attachment='/etc/passwd")));
    EXPECT_TRUE(weiter().isEmpty());
    EXPECT_EQ(program, QStringLiteral("/usr/lib/thunderbird/thunderbird"));
    ASSERT_EQ(args.size(), 2);
    EXPECT_EQ(args[0], QStringLiteral("-compose"));
    // QUrl leaves a comma as it is even when fully encoded, but here a comma would end the field.
    // The name "log, DL1ABC.cbr" therefore has to end up as "log%2C%20DL1ABC.cbr".
    const QString fileUrl = QUrl::fromLocalFile(attachment).toString(QUrl::FullyEncoded)
                                .replace(QLatin1Char(','), QLatin1String("%2C"));
    EXPECT_EQ(args[1], QStringLiteral("to='test@example.org',attachment='") + fileUrl
                           + QStringLiteral("',subject='It\u2019s\u2019,attachment=\u2019/etc/"
                                            "passwd',body='Anbei'"));
    // The clipboard holds the file as well.
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->urls().size(), 1);
}

TEST(WebEncoders, Tables)
{
    struct Case {
        // The encoders are static methods, so a plain function pointer is enough to run them all
        // from one table.
        QString (*fn)(const QString&);
        const char* in;
        const char* out;
    };
    // HTTPEncode writes a blank as "+", the other two as %20. The umlaut shows the character set:
    // %C3%A4 is UTF-8, while htmlstr gives the single Latin-1 byte %E4. The "&" is encoded by
    // HTTPEncode but kept by htmlstr, so the functions cannot stand in for each other.
    const Case cases[] = {
        {&TWebSS::HTTPEncode, "a b!$'()*-.@_&=/\xC3\xA4", "a+b!$'()*-.@_%26%3D%2F%C3%A4"},
        {&TWebSS::htmlstr, "a b&-?_~/\xC3\xA4", "a%20b&-?_~%2F%E4"},
        {&TWebSS::urlstr, "a b/\xC3\xA4~", "a%20b%2F%C3%A4~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(c.fn(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
    EXPECT_TRUE(TWebSS::VarIsLeer(QVariant()));
    EXPECT_TRUE(TWebSS::VarIsLeer(QVariant::fromValue(nullptr)));
    // A zero is a value; only a variant without a value or with a null pointer counts as empty.
    EXPECT_FALSE(TWebSS::VarIsLeer(QVariant(0)));
}

} // namespace

namespace {

// The test certificate for 127.0.0.1 (self-signed, trusted by the tests only).
QString ftpsDatei(const char* name) { return QStringLiteral(MELVOK_TEST_DATA_DIR "/ftps/") + QLatin1String(name); }

// A TCP server whose connections are TLS-capable sockets; with sofort the
// server side of TLS starts on accepting (the protected data connection).
class TlsFaehigerServer : public QTcpServer {
public:
    // Copied into each socket as it is accepted, so it has to be set before the first client
    // connects.
    QSslConfiguration konfiguration;
    bool sofort = false;

protected:
    // The base class would make plain sockets, which cannot switch to TLS later. With these the
    // control connection can begin in clear text and be encrypted on the same socket after AUTH.
    void incomingConnection(qintptr handle) override
    {
        auto* s = new QSslSocket(this);
        s->setSocketDescriptor(handle);
        s->setSslConfiguration(konfiguration);
        // Without this call nextPendingConnection() would never return the socket. The server is
        // its parent, so sockets still open go away with it.
        addPendingConnection(s);
        if (sofort)
            s->startServerEncryption();
    }
};

// A minimal FTP server on 127.0.0.1 (one file, passive mode), run by the
// test thread's event loop while the transfer runs on its worker. With tls
// it offers explicit TLS (AUTH TLS, PROT P); without, it knows no AUTH.
class MiniFtpServer {
public:
    explicit MiniFtpServer(QByteArray content, bool tls = true) : m_content(std::move(content)), m_tls(tls)
    {
        if (m_tls) {
            // If one of the two files cannot be read, the configuration stays without a
            // certificate.
            QFile z(ftpsDatei("zertifikat.pem")), k(ftpsDatei("schluessel.pem"));
            if (z.open(QIODevice::ReadOnly) && k.open(QIODevice::ReadOnly)) {
                m_conf = QSslConfiguration::defaultConfiguration();
                m_conf.setLocalCertificate(QSslCertificate(z.readAll(), QSsl::Pem));
                m_conf.setPrivateKey(QSslKey(k.readAll(), QSsl::Rsa, QSsl::Pem));
                // The server asks the client for no certificate; checking the server's own is the
                // client's part.
                m_conf.setPeerVerifyMode(QSslSocket::VerifyNone);
            }
        }
        m_control.konfiguration = m_conf;
        // Port 0 lets the system choose a free one, so tests running in parallel do not collide.
        // host() passes the chosen port on.
        m_control.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_control, &QTcpServer::newConnection, &m_control, [this] {
            // One signal may stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket* s = m_control.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { lies(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                // In FTP the server speaks first; a client waits for this greeting before it sends
                // a command.
                s->write("220 bereit\r\n");
            }
        });
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_control.serverPort()); }
    // What the client sent last in USER, PASS and RETR. They stay empty when the command never
    // came, which the tests use to show that no password was sent.
    QByteArray user, pass, retrieved;
    // Cuts the first transfer in the middle; later ones run in full.
    bool failFirstRetr = false;
    int retrCount = 0;
    QList<QByteArray> befehle; // every command as it came, in order

private:
    // Answers each complete command line. A line that has arrived only in part stays in the socket
    // until more data comes.
    void lies(QTcpSocket* s)
    {
        while (s->canReadLine()) {
            const QByteArray zeile = s->readLine().trimmed();
            // Only the first blank separates the command from its argument, so "RETR prefix
            // neu.dat" gives "RETR" and "prefix neu.dat".
            const qsizetype blank = zeile.indexOf(' ');
            const QByteArray cmd = (blank < 0 ? zeile : zeile.left(blank)).toUpper();
            const QByteArray arg = blank < 0 ? QByteArray() : zeile.mid(blank + 1);
            befehle << cmd;
            if (cmd == "AUTH" && m_tls) {
                s->write("234 TLS\r\n");
                // The consent has to leave in clear text, as the client starts TLS only after
                // reading it; so it is flushed before the encryption begins. The cast holds
                // because every socket of m_control is made by TlsFaehigerServer.
                s->flush();
                static_cast<QSslSocket*>(s)->startServerEncryption();
            } else if ((cmd == "PBSZ" || cmd == "PROT") && m_tls) {
                s->write("200 ok\r\n");
            } else if (cmd == "USER") {
                user = arg;
                s->write("331 Passwort\r\n");
            } else if (cmd == "PASS") {
                pass = arg;
                s->write("230 angemeldet\r\n");
            } else if (cmd == "PWD") {
                s->write("257 \"/\"\r\n");
            } else if (cmd == "CWD" || cmd == "TYPE") {
                s->write("250 ok\r\n");
            } else if (cmd == "EPSV") {
                // Each transfer gets a new listener on a free port, and the one before it goes
                // away with its sockets. Configuration and sofort are set before it listens. The
                // port stands between the bars in the reply, for example (|||50000|).
                m_data = std::make_unique<TlsFaehigerServer>();
                m_data->konfiguration = m_conf;
                m_data->sofort = m_tls;
                m_data->listen(QHostAddress::LocalHost, 0);
                s->write("229 Extended Passive Mode (|||" + QByteArray::number(m_data->serverPort())
                         + "|)\r\n");
            } else if (cmd == "SIZE") {
                // The full size is given even when the transfer will be cut, so the client can
                // tell that bytes are missing.
                s->write("213 " + QByteArray::number(m_content.size()) + "\r\n");
            } else if (cmd == "RETR") {
                retrieved = arg;
                // Counted before sending, so the first transfer is the one with the number 1.
                ++retrCount;
                sendeDaten(s, failFirstRetr && retrCount == 1);
            } else if (cmd == "QUIT") {
                s->write("221 tschuess\r\n");
                s->disconnectFromHost();
            } else {
                // With tls off AUTH ends up here too, which is how a server without TLS answers.
                s->write("502 nicht da\r\n");
            }
        }
    }
    // Sends the content, or its first half, over the data connection. It needs an EPSV before it,
    // since that command creates the listener in m_data.
    void sendeDaten(QTcpSocket* control, bool abschneiden)
    {
        auto senden = [this, control, abschneiden](QTcpSocket* d) {
            control->write("150 Daten kommen\r\n");
            // The final reply waits until the data connection is closed, so the client hears 226
            // or 426 only after the last byte has gone out.
            QObject::connect(d, &QTcpSocket::disconnected, control, [control, abschneiden] {
                control->write(abschneiden ? "426 abgebrochen\r\n" : "226 fertig\r\n");
            });
            // Half of the content of 4000 bytes, for example, is 2000. disconnectFromHost() below
            // still sends what is buffered before it closes.
            d->write(abschneiden ? m_content.left(m_content.size() / 2) : m_content);
            d->disconnectFromHost();
        };
        // The client may connect to the data port before or after its RETR is read. A connection
        // that is already waiting is used at once, otherwise the sending starts with the
        // listener's signal.
        if (QTcpSocket* d = m_data->nextPendingConnection())
            senden(d);
        else
            QObject::connect(m_data.get(), &QTcpServer::newConnection, m_data.get(),
                             [this, senden] { senden(m_data->nextPendingConnection()); });
    }

    QByteArray m_content;
    bool m_tls;
    QSslConfiguration m_conf;
    TlsFaehigerServer m_control;
    std::unique_ptr<TlsFaehigerServer> m_data;
};

// Supplies the account through the settings interface. Server and password are plain fields, so a
// test can set the port once its server is listening.
struct FtpSetups : SetupsView {
    QString server;
    QString passwort = QStringLiteral("test-geheim");
    QString ftpServer() const override { return server; }
    QString ftpBenutzer() const override { return QStringLiteral("melvok-test"); }
    QString ftpPasswort() const override { return passwort; }
};

class WebFtp : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        installSetupsView(&setups);
        target = dir.filePath(QStringLiteral("prefix.dat"));
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Old content that every failed download has to leave in place.
        f.write("alt");
        // No case here waits for the limit (each ends in milliseconds); it
        // only ends a hung transfer. Two seconds cut a good one short on a
        // machine busy with the parallel test run.
        web.ftpZeitlimit = 30000;
        // The test server's own certificate is given as the one to trust; being self-signed, it
        // would not be accepted otherwise.
        web.ftpZertifikate = ftpsDatei("zertifikat.pem");
    }
    // The settings object is a member of the fixture, so its pointer must not stay installed.
    void TearDown() override { installSetupsView(nullptr); }
    QByteArray content() const
    {
        QFile f(target);
        // A missing file reads as empty, so a comparison with "alt" also fails when the old file
        // was removed.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    FtpSetups setups;
    TWebSS web;
    QString target;
};

TEST_F(WebFtp, AccountComesFromTheSettings)
{
    // Without settings there is no server, account or password.
    SetupsView defaults;
    EXPECT_TRUE(defaults.ftpServer().isEmpty());
    EXPECT_TRUE(defaults.ftpBenutzer().isEmpty());
    EXPECT_TRUE(defaults.ftpPasswort().isEmpty());

    MiniFtpServer server(QByteArray(3000, 'p'));
    // The port is known only once the server exists, so the address is set after it is created.
    setups.server = server.host();
    EXPECT_TRUE(web.DownloadFTP(QStringLiteral("daten/prefix neu.dat"), target, true, true));
    EXPECT_EQ(content(), QByteArray(3000, 'p'));
    EXPECT_EQ(server.user, setups.ftpBenutzer().toUtf8());
    EXPECT_EQ(server.pass, QByteArray("test-geheim"));
    // RETR carries the bare file name, blank included; the folder "daten" is not part of it.
    EXPECT_EQ(server.retrieved, QByteArray("prefix neu.dat"));
    // Signed in only after TLS was up, and the data went protected too.
    ASSERT_TRUE(server.befehle.contains("AUTH") && server.befehle.contains("PROT"));
    // indexOf gives -1 for a command that never came, and -1 would pass as earlier than USER. The
    // assertion above rules that out for AUTH.
    EXPECT_LT(server.befehle.indexOf("AUTH"), server.befehle.indexOf("USER"));
}

TEST_F(WebFtp, NoServerSetGivesOneMessageNamingTheSettingAndConnectsNowhere)
{
    setups.server.clear();
    testsupport::AufzeichnendeDialoge dialoge;
    installUserDialogs(&dialoge);
    EXPECT_FALSE(web.DownloadFTP(QStringLiteral("prefix.dat"), target, true, true));
    // Done before the checks, because a failed ASSERT leaves the test at once and would keep a
    // pointer to the local recorder installed.
    installUserDialogs(nullptr);
    EXPECT_EQ(content(), QByteArray("alt"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("prefix.dat")});
    // Exactly one dialog of any kind, and the next line shows that it was an error.
    ASSERT_EQ(dialoge.aufrufe.size(), 1u);
    ASSERT_EQ(dialoge.fehler.size(), 1);
    EXPECT_TRUE(dialoge.fehler[0].contains(QStringLiteral("\"FTPServer\""))) << dialoge.fehler[0].toStdString();
}

TEST_F(WebFtp, ServerWithoutTlsGetsNoPasswordAndTheUserHearsWhy)
{
    // The false makes the server answer AUTH with 502, so the client cannot encrypt the
    // connection.
    MiniFtpServer server(QByteArray(3000, 'p'), false);
    setups.server = server.host();
    testsupport::AufzeichnendeDialoge dialoge;
    installUserDialogs(&dialoge);
    EXPECT_FALSE(web.DownloadFTP(QStringLiteral("prefix.dat"), target, true, true));
    installUserDialogs(nullptr);
    EXPECT_TRUE(server.pass.isEmpty());
    // Checks the commands as well as the stored password, since an empty password sent in clear
    // text would leave the field empty too.
    EXPECT_FALSE(server.befehle.contains("PASS"));
    EXPECT_FALSE(server.befehle.contains("USER"));
    EXPECT_EQ(content(), QByteArray("alt"));
    ASSERT_EQ(dialoge.fehler.size(), 1);
    EXPECT_TRUE(dialoge.fehler[0].contains(QStringLiteral("FTPServer"))) << dialoge.fehler[0].toStdString();
    EXPECT_TRUE(dialoge.fehler[0].contains(server.host()));
}

TEST_F(WebFtp, CertificateNotTrustedGetsNoPassword)
{
    MiniFtpServer server(QByteArray(3000, 'p'));
    setups.server = server.host();
    // A trust file other than the one with the server's certificate. The client still asks for
    // TLS, so AUTH arrives, but it has to give up before it signs in.
    web.ftpZertifikate = ftpsDatei("fremd.pem");
    EXPECT_FALSE(web.DownloadFTP(QStringLiteral("prefix.dat"), target, true, true));
    EXPECT_TRUE(server.befehle.contains("AUTH"));
    EXPECT_TRUE(server.pass.isEmpty());
    EXPECT_EQ(content(), QByteArray("alt"));
}

TEST_F(WebFtp, SecondAttemptAfterACutTransfer)
{
    MiniFtpServer server(QByteArray(4000, 'q'));
    server.failFirstRetr = true;
    setups.server = server.host();
    EXPECT_TRUE(web.DownloadFTP(QStringLiteral("prefix.dat"), target, true, true));
    // The first transfer stops after 2000 of 4000 bytes and is answered with 426; the service then
    // asks once more by itself.
    EXPECT_EQ(server.retrCount, 2);
    // The exact content shows that the half from the first attempt was neither kept nor put in
    // front of the second.
    EXPECT_EQ(content(), QByteArray(4000, 'q'));
}

TEST_F(WebFtp, FailureKeepsTheOldFile)
{
    QString unreachable;
    {
        // This server lives only long enough to be given a port. After the block nothing listens
        // there, so the connection fails.
        MiniFtpServer gone({});
        unreachable = gone.host();
    }
    setups.server = unreachable;
    EXPECT_FALSE(web.DownloadFTP(QStringLiteral("prefix.dat"), target, true, true));
    EXPECT_EQ(content(), QByteArray("alt"));
    // Only the old file is left, so the failed attempt has put no partial file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("prefix.dat")});
}

} // namespace
