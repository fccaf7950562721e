// The data update: the package table, the reading of the update
// information and the call list, loading and unpacking over the download
// service from a local https server, and the main window's two commands.
#include "aufzeichnendedialoge.h"
#include "core/dates/dateclock.h"
#include "core/dates/hpdates.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "core/hooks.h"
#include "services/network/weboop.h"
#include "core/text/cp1252.h"
#include "core/text/hpstrings.h"
#include "globals_setzen.h"
#include "refdata/dbcall.h"
#include "refdata/dbprefix.h"
#include "refdata/refdata_globals.h"
#include "settings/settings_globals.h"
#include "settings/setuplade.h"
#include "settings/setups.h"
#include "shell/updatebuttons.h"
#include "shell/updatectrl.h"
#include "shell/updatefkt.h"
#include "shell/updatezipform.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/storage_globals.h"
#include "updateserver.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <zip.h>

#include <sys/stat.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

using namespace melvok;
using namespace melvok::updatetest;

namespace {

// The main window as the commands see it.
struct TestFenster : TUpdateFenster {
    // Index-aligned with abgleichBeiCaption: entry i of that list is the value inAbgleich had when
    // caption i was set. Tests compare both lists to show that a command keeps the flag raised
    // through all its captions.
    QStringList captions;
    QList<bool> abgleichBeiCaption;
    bool inAbgleich = false;
    bool abbruch = false;
    // Runs synchronously inside SetzeKnopfCaption, so a test can step into the middle of a
    // command: swap a server answer, raise abbruch or start a second command before the first one
    // goes on.
    std::function<void(const QString&)> beiCaption;
    void SetzeKnopfCaption(TUpdateKnopf, const QString& c) override
    {
        captions << c;
        abgleichBeiCaption << inAbgleich;
        // Called last, after both lists have grown, so a hook already finds its own caption
        // recorded. An empty function is skipped, since calling it would throw.
        if (beiCaption)
            beiCaption(c);
    }
    void SetzeInAbgleich(bool b) override { inAbgleich = b; }
    bool AbbruchAngefordert() const override { return abbruch; }
};

// One entry of a test archive. With link set, daten holds the target path of the symbolic link
// instead of file content; with ungepackt set, the bytes are stored uncompressed, so packed and
// unpacked size are equal.
struct ZipEintrag {
    QString name;
    QByteArray daten;
    bool link = false;
    bool ungepackt = false;
};

// A ZIP archive built with libzip.
QByteArray zipArchiv(const QString& pfad, const std::vector<ZipEintrag>& eintraege)
{
    int err = 0;
    // ZIP_TRUNCATE drops what an archive of the same path held, so loops can build every case
    // under the one name "bau.zip" without entries of the case before.
    zip_t* za = zip_open(QFile::encodeName(pfad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za)
        return {};
    for (const ZipEintrag& e : eintraege) {
        // The final 0 tells libzip not to free the buffer. The bytes still belong to eintraege,
        // which therefore has to stay alive and unchanged until zip_close has run.
        zip_source_t* q = zip_source_buffer(za, e.daten.constData(), zip_uint64_t(e.daten.size()), 0);
        const zip_int64_t i = zip_file_add(za, e.name.toUtf8().constData(), q, ZIP_FL_ENC_UTF_8);
        // For a Unix entry the upper 16 bits of the external attributes hold the file mode.
        // S_IFLNK | 0777 is 0xA1FF, so the value written is 0xA1FF0000, which marks the entry as a
        // symbolic link.
        if (e.link)
            zip_file_set_external_attributes(za, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFLNK | 0777) << 16);
        if (e.ungepackt)
            zip_set_file_compression(za, zip_uint64_t(i), ZIP_CM_STORE, 0);
    }
    zip_close(za); // the buffers are read here
    QFile f(pfad);
    // Empty bytes stand for an archive that could not be created or read back; no assertion is
    // raised here, so a test sees such a failure only through its own later checks.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Ends the last line with a line break too: {"a", "b"} becomes "a\r\nb\r\n". An empty list still
// gives "\r\n", two bytes, so a truly empty body has to be set on the server directly.
QByteArray crlf(const QStringList& z) { return toCp1252(z.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); }

const QString kInfoPfad = QStringLiteral("/download/updinfoxv6-.txt");
const QString kZipPfad = QStringLiteral("/download/xv6prefix-.zip");
// One path serves two requests that differ only in their query: f=d asks for the list with count
// and date, f=ac for the call records. The test server answers by path, so tests exchange the
// content between reading and loading.
const QString kListePfad = QStringLiteral("/getCalldaten.htm");
// A prefix line (28 columns) and a line of "xv6prefixs.csv" for the entity "XX".
const QString kPrefixZeile = QStringLiteral("XX;XX;;14;28;EU;Atlantis;;JO51AA;;;;;;;;;;;;;;;;;;;J");
const QString kSonderZeile = QStringLiteral("XX0ABC;XX;14;28;EU;Sonder");

// Fixture for the update tests. SetUp points folders, settings, clock, dialogs and server address
// at a temporary world; a test then puts answers on the server, lets lesen() fill a record, hands
// it to laden() or presses a button, and checks settings, files, tables and recorded messages. The
// globals live for the whole suite, so whatever a test changes in them must be set again in SetUp
// or detached in TearDown.
class UpdateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::installiereGlobals({
            installCoreGlobals, installServicesGlobals, installStorageGlobals, installSettingsGlobals, installRefdataGlobals,
            installUpdateGlobals
        });
    }
    static void TearDownTestSuite() { freeGlobals(); }

    void SetUp() override
    {
        // A fatal assertion in SetUp keeps the test body from running, but TearDown is still
        // called, so TearDown must cope with a setup that stopped halfway.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.isListening());
        ASSERT_NE(oUpdateFkt, nullptr);
        // The trailing slash matters: paths below are built by plain appending, as in daten +
        // "update/".
        daten = dir.path() + QStringLiteral("/daten/");
        QDir().mkpath(daten);
        // A working directory apart from the data folder. If an update resolved the relative
        // "update/" against the current directory, a folder cwd/update would appear, which the
        // prefix button test looks for.
        QDir().mkpath(dir.path() + QStringLiteral("/cwd"));
        vorherCwd = QDir::currentPath();
        QDir::setCurrent(dir.path() + QStringLiteral("/cwd"));
        freigebeSetups();
        erzeugeSetups();
        ToSetupDirs d;
        d[DirDaten] = daten;
        d[DirEinstellungen] = daten;
        // Update and help folder are given relative on purpose, the temporary one absolute. The
        // package table test expects the relative ones below the data folder, as daten + "update/"
        // and daten + "hilfe/".
        d[DirUpdate] = QStringLiteral("update/");
        d[DirTemp] = daten + QStringLiteral("tmp/");
        d[DirHilfe] = QStringLiteral("hilfe/");
        oSetups->setDirs(d);
        ToSetupExtern ext = *oSetups->getExtern();
        ext.Programme.OrvalisPfadDaten = daten;
        oSetups->setExtern(ext);
        // The commands announce themselves with a prompt before they load. Answering it with yes
        // lets them run through; the texts are collected in meldungen.weiter.
        meldungen.weiterAntwort = true;
        installUserDialogs(&meldungen);
        // A fixed day keeps heute() the same between an import and the check after it, even when
        // the real clock passes midnight. It lies after the 01.06.2025 that most answers offer, so
        // a day written by an update differs from the offered one.
        uhr = std::make_unique<FixedDateClock>(QDate(2025, 6, 14), QTime(12, 0), QTimeZone::utc());
        // Handed over as a raw pointer: uhr keeps the ownership, so TearDown has to detach the
        // clock before the fixture is destroyed.
        oDates->setClock(uhr.get());
        oStrings->setRegistryOrdner(dir.path() + QStringLiteral("/reg"), dir.path() + QStringLiteral("/regm"));
        // Must follow setRegistryOrdner, because the address is written to the registry store and
        // would otherwise land in the store in force before.
        setzeServer(server.basis());
        oWebSS->resetLastURL();
        oUpdateFkt->Zeitlimit = 0;
        // oUpdateFkt outlives the single test. One test lowers maxEintragBytes to 4000 and another
        // sets a time limit, so both are put back here, the caps from a freshly built TUpdateFkt.
        oUpdateFkt->Grenzen = TUpdateFkt().Grenzen;
        // Held in an optional so that a test can take the trust in the server's certificate away
        // for one reading and create it again afterwards.
        vertrauen.emplace();

        // The entity of the own country, before any update.
        TdbPrefix t(ePrefix, eTreiberSQLite);
        // The row added here gives the table content from before the update.
        // PrefixDayOnlyAfterItsImport looks up DL1ABC to show that it survives an import that
        // brings nothing.
        ASSERT_NE(t.getDB(), nullptr);
        t.Clear();
        t.SetPrefix(QStringLiteral("DL"));
        t.SetDXCC(QStringLiteral("DL"));
        t.SetIstPref(QLatin1Char('J'));
        ASSERT_TRUE(t.Add(eDBAddStd));
    }
    void TearDown() override
    {
        vertrauen.reset();
        // The connections are closed while the temporary folder still exists; dir removes it only
        // when the fixture itself is destroyed, after TearDown.
        oSQLiteDriverListe->SchliesseConnections(false, false);
        // Clock and dialogs are members of the fixture, but the globals hold plain pointers to
        // them. Both are detached here, otherwise the globals would point to destroyed objects
        // between two tests.
        oDates->setClock(nullptr);
        installUserDialogs(nullptr);
        oStrings->setRegistryOrdner({}, {});
        // Leaves the temporary folder before it is removed; some platforms refuse to delete the
        // current directory of a running process.
        QDir::setCurrent(vorherCwd);
    }

    // The setting "UpdateServer" as the settings load reads it.
    static void setzeServer(const QString& s)
    {
        // Writes the stored value and then loads it, so the checks of the settings load apply to
        // the test addresses as well. A failing ASSERT leaves only this helper; the calling test
        // goes on.
        ASSERT_TRUE(oStrings->SchreibeRegistryStringPrim(webAdressenGruppe(), webAdresseName(WebAdresse::UpdateServer),
                                                         s, 0));
        oSetups->LadeWebAdressen();
    }
    QString upd() const { return daten + QStringLiteral("update/"); }
    static std::int32_t tag(const char* s) { return ToDates::DateStringToDate(QString::fromLatin1(s), QStringLiteral("dd.mm.yyyy")); }
    static std::int32_t heute() { return oDates->Today(); }
    static void setzeUpd(const std::function<void(ToSetupWeitereUpd&)>& f)
    {
        // Changes go into a copy of the current settings that is then set as a whole, so fields
        // that f does not touch keep their values. Passing a function lets each test name just the
        // fields it cares about.
        ToSetupWeitere w = *oSetups->getWeitere();
        f(w.Upd);
        oSetups->setWeitere(w);
    }
    static const ToSetupWeitereUpd& updSettings() { return oSetups->getWeitere()->Upd; }
    // Each line is "identifier;date;size", for example "XV6PREFIX-;01.06.2025;120". A later call
    // replaces the earlier answer.
    void info(const QStringList& zeilen) { server.inhalt(kInfoPfad, crlf(zeilen)); }
    void datei(const QString& pfad, const QByteArray& inhalt) const
    {
        // Creates missing parent folders first. A test also uses this to block a name: writing
        // "tmp/xv6prefix.DBALT/drin" turns the backup's file name into a folder that is not empty.
        QDir().mkpath(QFileInfo(pfad).path());
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    static QByteArray lies(const QString& pfad)
    {
        QFile f(pfad);
        // A missing file gives a marker text instead of empty bytes, so a comparison tells "not
        // there" from "there but empty".
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
    // A prefix archive with both data files.
    QByteArray prefixArchiv(const QString& zeile = kPrefixZeile)
    {
        // The bytes are returned, not the path, so the server's content does not depend on
        // "bau.zip" and the file may be overwritten by the next archive.
        return zipArchiv(dir.path() + QStringLiteral("/bau.zip"),
                         {{QStringLiteral("xv6prefix.csv"), crlf({zeile})},
                          {QStringLiteral("xv6prefixs.csv"), crlf({kSonderZeile})}});
    }
    static std::uint8_t loese(const QString& call, QString* dxcc = nullptr)
    {
        // Looks the call up with a new table object each time, so no row left in an earlier object
        // can answer. The tests take 0 as resolved, with the entity in dxcc, and 1 as unknown.
        TdbPrefix t(ePrefix, eTreiberSQLite);
        const std::uint8_t r = t.FindePrefixHeute(call, false, nullptr, nullptr, nullptr, 1);
        if (dxcc)
            *dxcc = t.DXCC();
        return r;
    }
    // Reads the information once, as the controller does.
    TUpdateCtrlRec lesen()
    {
        // The return value of InfoLaden is dropped on purpose; tests judge a reading by the flags
        // in the record and by the recorded error messages. The controller ends with this
        // function, only the record is passed on.
        TUpdateCtrlRec R;
        auto c = TUpdateCtrl::Init(nullptr, false);
        (void)c->InfoLaden(R, nullptr, nullptr);
        return R;
    }
    // Loads what R flags; the notifications in order.
    QList<QPair<enumUpdateFormFortschritt, QString>> laden(TUpdateCtrlRec& R, bool* ok = nullptr,
                                                            std::function<bool(enumUpdateFormFortschritt)> stop = {})
    {
        QList<QPair<enumUpdateFormFortschritt, QString>> m;
        auto c = TUpdateCtrl::Init(nullptr, false);
        // Set by hand because this is a new controller on which FuelleUpdateRecs has not been
        // called; the package table test shows that call filling DatenDir.
        c->DatenDir = daten;
        const bool r = c->LadeDateien(
            R,
            [&](enumUpdateFormFortschritt mode, const QString& s, bool& abbruch) {
                // Recorded before stop is asked, so the list also holds the notification at which
                // the test requested the stop. abbruch is only ever raised here, not taken back.
                m.append({mode, s});
                if (stop && stop(mode))
                    abbruch = true;
            },
            nullptr, nullptr, nullptr);
        if (ok)
            *ok = r;
        return m;
    }

    // Declared first and so destroyed last: server, trust, dialogs and clock are gone before the
    // folder is deleted.
    QTemporaryDir dir;
    QString daten, vorherCwd;
    UpdateServer server;
    std::optional<UpdateServer::Vertrauen> vertrauen;
    testsupport::AufzeichnendeDialoge meldungen;
    std::unique_ptr<FixedDateClock> uhr;
};

const QString kNichtGeladen = QStringLiteral("Die Datei konnte nicht geladen werden. (updinfoxv6-.txt)");

// Fills the table twice, once for each value of NutzeCartova, which changes the identifier of the
// DXCC photos between "XV6BC" and "XV6B" while the other checked values stay the same.
TEST_F(UpdateTest, PackageTableHoldsElevenPackagesWithTheirDaysAndAddresses)
{
    // A negative stored day counts as no update and comes out as 0, whereas 1234 passes through
    // unchanged.
    setzeUpd([](ToSetupWeitereUpd& u) {
        u.UpdLetztPrefix = -5;
        u.UpdLetztCall = 1234;
    });
    for (bool cartova : {true, false}) {
        ToSetupExtern ext = *oSetups->getExtern();
        ext.Programme.NutzeCartova = cartova;
        oSetups->setExtern(ext);
        TUpdateCtrlRec R;
        R.U.UPrefix.checked = true; // the fill starts from a cleared record
        auto c = TUpdateCtrl::Init(nullptr, false);
        c->FuelleUpdateRecs(R);
        EXPECT_EQ(R.U.UDXCCFotos.Infoname, cartova ? "XV6BC" : "XV6B");
        EXPECT_EQ(R.U.alle().size(), 11u);
        EXPECT_FALSE(R.U.UPrefix.checked);
        EXPECT_EQ(R.U.UPrefix.Webname, server.basis() + "/download/xv6prefix-.zip");
        EXPECT_EQ(R.U.UPrefix.Zielordner, upd());
        EXPECT_EQ(R.U.UHilfe.Zielordner, daten + "hilfe/");
        EXPECT_EQ(R.U.UDOK.Zielname, "xv6dokupd");
        EXPECT_TRUE(R.U.UQSLM.Webname.isEmpty()); // nothing here uses the manager list
        EXPECT_EQ(R.U.UPrefix.letztesDatum, 0);
        EXPECT_EQ(R.U.UCall.letztesDatum, 1234);
        EXPECT_EQ(c->DatenDir, daten);
        // A package may have no address at all, as the manager list above; one that has an address
        // must lie below the configured server.
        for (TUpdateRec* p : R.U.alle())
            EXPECT_TRUE(p->Webname.isEmpty() || p->Webname.startsWith(server.basis() + "/")) << p->Webname.toStdString();
    }
    EXPECT_EQ(TUpdateCtrl::InfoDatei(), server.basis() + "/download/updinfoxv6-.htm");
    EXPECT_EQ(TUpdateCtrl::TippsDatei(), server.basis() + "/download/updinfotipps-.htm");
}

// Separates two results of a reading: enabled means the package is offered at all, checked means
// it is newer than the last update and will be loaded. An offer dated 01.06.2025 is enabled but
// not checked when the last update was on that day, and both when it was on 31.05.2025; with size
// 0 it is neither.
TEST_F(UpdateTest, InformationFileFlagsOnlyNewerOfferedPackages)
{
    struct Fall {
        const char* name;
        QStringList zeilen;
        const char* letzt; // last prefix update, "" for none
        bool checked, enabled;
        int size;
        // Only the empty file counts as a failed download with a message; a file whose lines are
        // unusable is read without complaint and just flags nothing.
        bool fehler;
    };
    const std::vector<Fall> faelle = {
        {"empty file", {}, "", false, false, 0, true},
        {"size 0", {"XV6PREFIX-;01.06.2025;0"}, "", false, false, 0, false},
        {"lower-case identifier", {"xv6prefix-;01.06.2025;120"}, "", false, false, 0, false},
        {"line without separator", {"XV6PREFIX-"}, "", false, false, 0, false},
        {"same day as the last update", {"XV6PREFIX-;01.06.2025;120"}, "01.06.2025", false, true, 120, false},
        {"newer", {"XV6PREFIX-;01.06.2025;120;x"}, "31.05.2025", true, true, 120, false},
        {"never updated", {"OTHER;01.01.2030;5", "XV6PREFIX-;01.01.2001;7"}, "", true, true, 7, false},
        {"date as yyyy-mm-dd", {"XV6PREFIX-;2025-06-01;120"}, "31.05.2025", true, true, 120, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        meldungen.fehler.clear();
        oWebSS->resetLastURL();
        // Tests the first character: an empty string stores 0, meaning never updated, in which
        // case even an offer from 2001 is taken as newer.
        setzeUpd([&](ToSetupWeitereUpd& u) { u.UpdLetztPrefix = *f.letzt ? tag(f.letzt) : 0; });
        // crlf() of an empty list would send a line break, so the empty body is set directly.
        if (f.zeilen.isEmpty())
            server.inhalt(kInfoPfad, {});
        else
            info(f.zeilen);
        const TUpdateCtrlRec R = lesen();
        EXPECT_EQ(R.U.UPrefix.checked, f.checked);
        EXPECT_EQ(R.U.UPrefix.enabled, f.enabled);
        EXPECT_EQ(R.U.UPrefix.size, f.size);
        EXPECT_EQ(R.U.UPrefix.Status, f.checked ? "laden" : "");
        EXPECT_EQ(meldungen.fehler, f.fehler ? QStringList{kNichtGeladen} : QStringList{});
    }
}

// A reading that fails flags nothing, and a file an earlier run left in the
// update folder does not stand in for it.
TEST_F(UpdateTest, FailedInformationDownloadsFlagNothing)
{
    struct Fall {
        const char* name;
        Antwort antwort;
        bool vertraut = true;
    };
    const std::vector<Fall> faelle = {
        {"404", {Antwort::NichtDa, {}, 0}},
        {"500 with an HTML page", {Antwort::Fehler500, {}, 0}},
        {"cut body", {Antwort::Abgeschnitten, crlf({"XV6PREFIX-;01.06.2025;120"}), 0}},
        {"slow answer", {Antwort::Langsam, crlf({"XV6PREFIX-;01.06.2025;120"}), 3000}},
        {"certificate not trusted", {Antwort::Inhalt, crlf({"XV6PREFIX-;01.06.2025;120"}), 0}, false},
    };
    // Well below the 3000 that the slow answer waits, so that case ends by the time limit and not
    // with its valid content.
    oUpdateFkt->Zeitlimit = 300;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        meldungen.fehler.clear();
        oWebSS->resetLastURL();
        // The file left behind offers a newer package. If a failed download fell back on it, the
        // prefix package would come out checked and enabled.
        datei(upd() + "updinfoxv6-.txt", crlf({"XV6PREFIX-;01.06.2025;120"}));
        server.setze(kInfoPfad, f.antwort);
        // Without the trust the connection to the server is refused although the answer itself
        // would be valid. It is restored right after the reading, so the next case starts from the
        // normal state.
        if (!f.vertraut)
            vertrauen.reset();
        const TUpdateCtrlRec R = lesen();
        vertrauen.emplace();
        EXPECT_FALSE(R.U.UPrefix.checked);
        EXPECT_FALSE(R.U.UPrefix.enabled);
        EXPECT_EQ(meldungen.fehler, QStringList{kNichtGeladen});
    }
}

// An accepted address is normalised, its trailing slash removed. Another scheme, a user name or a
// query makes the whole address count as not set, so DomainHTTPS() is empty and no request goes
// out.
TEST_F(UpdateTest, BaseAddressIsASettingTakenOnlyAsHttps)
{
    struct Fall {
        QString wert;
        QString basis; // empty: refused
    };
    const QString hp = server.basis().mid(8);
    const std::vector<Fall> faelle = {
        {"https://" + hp + "/", "https://" + hp},
        {"http://" + hp, {}},
        {"ftp://" + hp, {}},
        {"https://user@" + hp, {}},
        {"https://" + hp + "/?x=1", {}},
    };
    info({"XV6PREFIX-;01.06.2025;120"});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert.toStdString());
        meldungen.fehler.clear();
        oWebSS->resetLastURL();
        setzeServer(f.wert);
        EXPECT_EQ(oUpdateFkt->DomainHTTPS(), f.basis);
        // Comparing the request count before and after tells "refused without asking" apart from
        // "asked and got nothing usable", which would leave the same flags.
        const int vorher = server.anfragen(kInfoPfad);
        const TUpdateCtrlRec R = lesen();
        EXPECT_EQ(R.U.UPrefix.checked, !f.basis.isEmpty());
        EXPECT_EQ(server.anfragen(kInfoPfad), vorher + (f.basis.isEmpty() ? 0 : 1));
        if (f.basis.isEmpty()) {
            ASSERT_EQ(meldungen.fehler.size(), 1);
            EXPECT_TRUE(meldungen.fehler[0].contains("https"));
        }
    }
    // The commands refuse before they announce anything.
    meldungen.leeren();
    setzeServer("http://" + hp);
    TestFenster f;
    const int vorher = server.anfragen(kInfoPfad);
    EXPECT_FALSE(btnprefixupdateClick(f));
    EXPECT_EQ(meldungen.fehler.size(), 1);
    EXPECT_TRUE(meldungen.weiter.isEmpty());
    EXPECT_EQ(server.anfragen(kInfoPfad), vorher);

}

// Both files are on offer at the server, so if nothing is loaded, that is due to the missing
// setting and not to a missing answer.
TEST_F(UpdateTest, WithoutAServerSetTheCommandSaysWhichSettingAndDownloadsNothing)
{
    info({"XV6PREFIX-;01.06.2025;120"});
    server.inhalt(QStringLiteral("/download/xv6prefix-.zip"), prefixArchiv());
    setzeServer(QString());
    EXPECT_TRUE(oUpdateFkt->DomainHTTPS().isEmpty());
    EXPECT_TRUE(oUpdateFkt->ServerName().isEmpty());
    meldungen.leeren();
    TestFenster f;
    // Counts the requests for any path, not only the ones this test expects, so a request to an
    // unforeseen address would show as well.
    const qsizetype vorher = server.ziele.size();
    EXPECT_FALSE(btnprefixupdateClick(f));
    EXPECT_FALSE(btncallupdateClick(f));
    // One message for each command, naming the setting and where it goes;
    // nothing announced, nothing asked of any server, nothing stored.
    ASSERT_EQ(meldungen.aufrufe.size(), 2u);
    ASSERT_EQ(meldungen.fehler.size(), 2);
    for (const QString& m : meldungen.fehler) {
        EXPECT_TRUE(m.contains(QStringLiteral("\"UpdateServer\""))) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("[Adressen]"))) << m.toStdString();
    }
    EXPECT_TRUE(meldungen.weiter.isEmpty());
    EXPECT_EQ(server.ziele.size(), vorher);
    EXPECT_FALSE(QFileInfo::exists(upd() + QStringLiteral("updinfoxv6-.txt")));
    EXPECT_FALSE(QFileInfo::exists(upd() + QStringLiteral("xv6prefix-.zip")));
    EXPECT_EQ(updSettings().UpdLetztPrefix, 0);

    // The information page of the update window says the same instead of
    // opening anything.
    meldungen.leeren();
    QStringList geoeffnet;
    // Replaces the function that would open a browser by one that records the address. It is put
    // back before the assertions, because a failing ASSERT would otherwise leave a function in the
    // global that refers to the local list.
    auto oeffnerVorher = std::exchange(oWebSS->adresseOeffnen, [&](const QUrl& u) {
        geoeffnet << u.toString();
        return true;
    });
    auto c = TUpdateCtrl::Init(nullptr, false);
    c->InfoGross();
    oWebSS->adresseOeffnen = std::move(oeffnerVorher);
    EXPECT_TRUE(geoeffnet.isEmpty());
    ASSERT_EQ(meldungen.fehler.size(), 1);
    EXPECT_TRUE(meldungen.fehler[0].contains(QStringLiteral("\"UpdateServer\"")));
}

// The list refines what the information file says about the call data: its last usable line gives
// count and date, and the size is derived from the count. Without a usable line the information
// file's 77 and 01.06.2025 stay, with a count of 0.
TEST_F(UpdateTest, CallListGivesCountSizeAndDate)
{
    struct Fall {
        const char* name;
        std::optional<QStringList> liste; // nullopt: the list is not there (404)
        int anz;
        const char* size;
        const char* datum;
    };
    // The expected sizes fit a tenth of the count, halves rounded to the even neighbour, but at
    // least 1: 25 gives 2.5 and so 2, 35 gives 3.5 and so 4, and 5 gives 1 instead of 0.
    const std::vector<Fall> faelle = {
        {"count 5", QStringList{"5;2024-11-02 10:00:00"}, 5, "1", "02.11.2024"},
        {"count 25", QStringList{"", "25;2024-11-02 10:00:00"}, 25, "2", "02.11.2024"},
        {"count 35, last line wins", QStringList{"7;2024-01-01 00:00:00", "35;2024-11-03 10:00:00"}, 35, "4",
         "03.11.2024"},
        {"error page lines skipped", QStringList{"<html>5;2024-11-02 10:00:00</html>", "<p>"}, 0, "77", "01.06.2025"},
        {"list not there, an old list in the folder", std::nullopt, 0, "77", "01.06.2025"},
    };
    info({"XV6CALLUPD;01.06.2025;77"});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        oWebSS->resetLastURL();
        // An old list with a count of 999 lies in the update folder in every case. Seeing 999 in a
        // result would mean that the local file had been used in place of the answer.
        datei(upd() + "xv6calll.txt", crlf({"999;2024-12-24 10:00:00"}));
        if (f.liste)
            server.inhalt(kListePfad, crlf(*f.liste));
        else
            server.setze(kListePfad, {Antwort::NichtDa, {}, 0});
        const TUpdateCtrlRec R = lesen();
        EXPECT_EQ(R.U.UCall.anz, f.anz);
        EXPECT_EQ(R.U.UCall.size, QString::fromLatin1(f.size).toInt());
        EXPECT_EQ(R.U.UCall.aktuellesDatum, f.datum);
        EXPECT_TRUE(R.U.UCall.checked);
    }

    // The stored stamp goes out percent-encoded, and only in its one form.
    server.inhalt(kListePfad, crlf({"5;2024-11-02 10:00:00"}));
    // A stamp of the form "yyyy-mm-dd hh:mm:ss" is sent with the space as %20 and the colons as
    // %3A. Any other text is left out, since "x&f=ac&reg=Alle" would add parameters of its own to
    // the request.
    for (const auto& [stempel, erwartet] :
         std::vector<std::pair<QString, QString>>{{"2024-10-31 23:59:59", "lDatum=2024-10-31%2023%3A59%3A59"},
                                                  {"x&f=ac&reg=Alle", "lDatum="},
                                                  {"", "lDatum="}}) {
        oWebSS->resetLastURL();
        // The init capture gives the structured binding a name of its own, because C++17 does not
        // allow a lambda to capture the binding directly.
        setzeUpd([&stempel = stempel](ToSetupWeitereUpd& u) { u.UpdLetztCallHGAendDatum = stempel; });
        (void)lesen();
        EXPECT_EQ(server.ziele.last(), kListePfad + "?f=d&" + erwartet) << stempel.toStdString();
    }

    oWebSS->resetLastURL();
    // This setting keeps the call data on offer but no longer preselects them: enabled stays true
    // and checked becomes false.
    setzeUpd([](ToSetupWeitereUpd& u) { u.KeineCallDaten = true; });
    const TUpdateCtrlRec R = lesen();
    EXPECT_TRUE(R.U.UCall.enabled);
    EXPECT_FALSE(R.U.UCall.checked);
}

// Loading: the call data are imported, the prefix archive unpacked and
// imported, and the days and the stamp written back.
TEST_F(UpdateTest, LoadingImportsCallDataAndThePrefixArchive)
{
    info({"XV6CALLUPD;01.06.2025;1", "XV6PREFIX-;01.06.2025;2"});
    server.inhalt(kListePfad, crlf({"1;2024-11-02 10:00:00"}));
    server.inhalt(QStringLiteral("/download/xv6prefix-.zip"), prefixArchiv());
    // A value other than 0 beforehand, so that the reset to 0 after loading can be seen.
    setzeUpd([](ToSetupWeitereUpd& u) { u.UpdExeNeuGroesse = 77; });
    TUpdateCtrlRec R = lesen();
    ASSERT_TRUE(R.U.UCall.checked);
    ASSERT_TRUE(R.U.UPrefix.checked);
    // The data request answers the same path with the call records.
    server.inhalt(kListePfad, crlf({"DL1XYZ;Hans;;;;;;;;;;;;;;2024-11-02 10:00:00"}));
    bool ok = false;
    const auto m = laden(R, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(meldungen.fehler.isEmpty()) << meldungen.fehler.join('\n').toStdString();
    // The archive being the last request shows that the call data are fetched before the prefix
    // package.
    EXPECT_EQ(server.ziele.last(), kZipPfad);
    EXPECT_TRUE(server.ziele.contains(kListePfad + "?f=ac&reg=Contest&lDatum="));

    TdbCall c(eCallHG, eTreiberSQLite, eDBFlushNein);
    EXPECT_TRUE(c.FindeCall(QStringLiteral("DL1XYZ")));
    EXPECT_FALSE(QFile::exists(upd() + "xv6callupd.csv"));
    QString dxcc;
    EXPECT_EQ(loese(QStringLiteral("XX1ABC"), &dxcc), 0);
    EXPECT_EQ(dxcc, "XX");
    EXPECT_EQ(updSettings().UpdLetztPrefix, heute());
    EXPECT_EQ(updSettings().UpdLetztCall, heute());
    // This stamp comes from the last field of the imported record; the next request sends it as
    // lDatum.
    EXPECT_EQ(updSettings().UpdLetztCallHGAendDatum, "2024-11-02 10:00:00");
    EXPECT_EQ(updSettings().UpdExeNeuGroesse, 0);
    // The call data arrive as plain records and skip the unpacking step, so they give four
    // notifications and the archive six.
    const QList<enumUpdateFormFortschritt> erwartet = {
        eUpdateFLadeStart,   eUpdateFLadeEnde,    eUpdateFUpdateStart, eUpdateFUpdateEnde, // call data
        eUpdateFLadeStart,   eUpdateFLadeEnde,    eUPdateFExpandStart, eUpdateFExpandEnde, // prefix archive
        eUpdateFUpdateStart, eUpdateFUpdateEnde};
    QList<enumUpdateFormFortschritt> gesehen;
    for (const auto& p : m)
        gesehen << p.first;
    EXPECT_EQ(gesehen, erwartet);
    // The notifications name the package, so "xv6callupd-.zip" appears here although the records
    // came from the list's path and were kept as "xv6callupd.csv".
    EXPECT_EQ(m.first().second, "xv6callupd-.zip");
    EXPECT_EQ(m.last().second, "xv6prefix-.zip");
}

// The call import writes in one batch. Its progress is painted straight
// into the caller's widgets, and no event runs before the batch ends: a
// timer due at its start runs after it, and so would any input.
TEST_F(UpdateTest, CallImportPaintsItsProgressAndRunsNoEventInItsBatch)
{
    info({"XV6CALLUPD;01.06.2025;1"});
    server.inhalt(kListePfad, crlf({"250;2024-11-02 10:00:00"}));
    TUpdateCtrlRec R = lesen();
    ASSERT_TRUE(R.U.UCall.checked);
    QStringList zeilen;
    // Padding to three digits gives 250 different calls, from DA000XY to DA249XY; finding the last
    // one shows that the batch was written to its end.
    for (int i = 0; i < 250; ++i)
        zeilen << QStringLiteral("DA%1XY;Hans;;;;;;;;;;;;;;2024-11-02 10:00:00").arg(i, 3, 10, QLatin1Char('0'));
    server.inhalt(kListePfad, crlf(zeilen));

    // Counts the paint events of the label while the import runs. The flag is reached through a
    // pointer, because the test changes it after the filter is installed; returning false lets the
    // label still paint itself.
    struct Maler : QObject {
        const bool* imImport = nullptr;
        int gemalt = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && *imImport)
                ++gemalt;
            return false;
        }
    };
    QWidget fenster;
    auto* label = new QLabel(&fenster);
    auto* bar = new QProgressBar(&fenster);
    label->setGeometry(0, 0, 300, 20);
    bar->setGeometry(0, 30, 300, 20);
    fenster.show();
    // Widgets not yet on screen get no paint events, so the count below would stay 0 without this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    bool imImport = false;
    Maler maler;
    maler.imImport = &imImport;
    label->installEventFilter(&maler);
    int ereignisseImImport = 0;
    bool zeitgeberLief = false;

    auto c = TUpdateCtrl::Init(nullptr, false);
    c->DatenDir = daten;
    const bool ok = c->LadeDateien(
        R,
        [&](enumUpdateFormFortschritt mode, const QString&, bool&) {
            // The zero timer is due at once but needs an event loop to fire. Any processing of
            // events inside the batch would run it while imImport is still true and raise the
            // counter; otherwise it fires in the qWaitFor at the end.
            if (mode == eUpdateFUpdateStart) {
                imImport = true;
                QTimer::singleShot(0, [&] {
                    zeitgeberLief = true;
                    if (imImport)
                        ++ereignisseImImport;
                });
            } else if (mode == eUpdateFUpdateEnde) {
                imImport = false;
            }
        },
        label, bar, nullptr);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(meldungen.fehler.isEmpty()) << meldungen.fehler.join('\n').toStdString();
    TdbCall t(eCallHG, eTreiberSQLite, eDBFlushNein);
    EXPECT_TRUE(t.FindeCall(QStringLiteral("DA249XY")));
    // For 250 records the expected minimum is one painting at the start, one at 100 and one at
    // 200.
    EXPECT_GE(maler.gemalt, 3) << "painted at the start and every hundred records";
    EXPECT_EQ(label->text(), QStringLiteral("250 von 250"));
    EXPECT_EQ(bar->value(), 250);
    // Without this check the zero below could also mean that the timer had not run at all.
    EXPECT_TRUE(QTest::qWaitFor([&] { return zeitgeberLief; }, 2000));
    EXPECT_EQ(ereignisseImImport, 0);
}

TEST_F(UpdateTest, FailedDownloadsLeaveDaysAndPutTheOldArchiveBack)
{
    info({"XV6CALLUPD;01.06.2025;1", "XV6PREFIX-;01.06.2025;2"});
    server.inhalt(kListePfad, crlf({"1;2024-11-02 10:00:00"}));
    setzeUpd([](ToSetupWeitereUpd& u) { u.UpdLetztCallHGAendDatum = "2024-01-01 00:00:00"; });
    const std::vector<std::pair<const char*, Antwort::Art>> faelle = {{"500", Antwort::Fehler500},
                                                                       {"cut body", Antwort::Abgeschnitten}};
    for (const auto& [name, art] : faelle) {
        SCOPED_TRACE(name);
        oWebSS->resetLastURL();
        // In the second round the list path still gives the failure set in the first. The call
        // package is flagged all the same, because the line of the information file is enough for
        // that.
        TUpdateCtrlRec R = lesen();
        datei(upd() + "xv6prefix-.zip", "altes Archiv");
        // An earlier call file that a failed download must not bring in.
        datei(upd() + "xv6callupd.csv", crlf({"DL9ALT;Alt;;;;;;;;;;;;;;2024-12-01 00:00:00"}));
        server.setze(kZipPfad, {art, prefixArchiv(), 0});
        server.setze(kListePfad, {art, crlf({"DL1XYZ;Hans;;;;;;;;;;;;;;2024-11-02 10:00:00"}), 0});
        bool ok = false;
        const auto m = laden(R, &ok);
        // A failed download does not make the whole loading fail; it is reported by its
        // eUpdateFLadeNichtOK notification, without an error dialog, and the next package is
        // tried. A failed unpacking, in contrast, returns false.
        EXPECT_TRUE(ok);
        // The archive of the earlier run must be back under its name with its old content, also
        // after a cut body that had already delivered some bytes.
        EXPECT_EQ(lies(upd() + "xv6prefix-.zip"), "altes Archiv");
        EXPECT_EQ(m.count(qMakePair(eUpdateFLadeNichtOK, QStringLiteral("xv6prefix-.zip"))), 1);
        EXPECT_EQ(m.count(qMakePair(eUpdateFLadeNichtOK, QStringLiteral("xv6callupd-.zip"))), 1);
        TdbCall c(eCallHG, eTreiberSQLite, eDBFlushNein);
        EXPECT_FALSE(c.FindeCall(QStringLiteral("DL9ALT")));
        EXPECT_EQ(updSettings().UpdLetztPrefix, 0);
        EXPECT_EQ(updSettings().UpdLetztCall, 0);
        EXPECT_EQ(updSettings().UpdLetztCallHGAendDatum, "2024-01-01 00:00:00");
        EXPECT_TRUE(meldungen.fehler.isEmpty());
        // The data request carries the stored stamp percent-encoded.
        EXPECT_TRUE(server.ziele.contains(kListePfad + "?f=ac&reg=Contest&lDatum=2024-01-01%2000%3A00%3A00"));
    }
}

// Data files that a package replaces: each gets a backup of its own name
// (".DAT" and ".DB" no longer share one), and they stay in place until the
// archive replaces them, so an update that fails keeps the old files and
// both backups; a backup that cannot be made stops the package first.
TEST_F(UpdateTest, DataFilesKeepTheirPlaceAndEachGetsItsOwnBackup)
{
    const QString tmp = daten + QStringLiteral("tmp/");
    info({"XV6PREFIX-;01.06.2025;2"});
    server.inhalt(kZipPfad, prefixArchiv());
    struct Fall {
        const char* name;
        const char* imWeg; // a folder (with a file in it) in the way, or nothing
        bool ok;
        const char* grund;
    };
    // The failures first: the prefix table shows what was imported.
    const Fall faelle[] = {
        {"backup cannot be made", "tmp/xv6prefix.DBALT", false, "xv6prefix.DBALT"},
        {"unpacking fails", "update/xv6prefixs.csv", false, "steht im Weg"},
        {"unpacked", nullptr, true, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        meldungen.leeren();
        oWebSS->resetLastURL();
        // Both folders are removed, so a blocking folder or a backup from the case before cannot
        // influence this one.
        QDir(upd()).removeRecursively();
        QDir(tmp).removeRecursively();
        datei(upd() + "xv6prefix.DAT", "dat alt");
        datei(upd() + "xv6prefix.DB", "db alt");
        // A backup from an earlier update. It must be replaced by the current file, so "dat davor"
        // becomes "dat alt" once the backups are made.
        datei(tmp + "xv6prefix.DALT", "dat davor");
        if (f.imWeg)
            datei(daten + QString::fromLatin1(f.imWeg) + "/drin", "x");
        setzeUpd([](ToSetupWeitereUpd& u) { u.UpdLetztPrefix = 0; });
        TUpdateCtrlRec R = lesen();
        ASSERT_TRUE(R.U.UPrefix.checked);
        // Set between reading and loading so that the package counts as replacing the files named
        // xv6prefix; their backups are what this test is about.
        R.U.UPrefix.Zielname = QStringLiteral("xv6prefix");
        bool ok = false;
        (void)laden(R, &ok);
        EXPECT_EQ(ok, f.ok);
        // Holds for the successful case too: the archive contains only the two csv files, so
        // nothing overwrites the .DAT and .DB files.
        EXPECT_EQ(lies(upd() + "xv6prefix.DAT"), "dat alt");
        EXPECT_EQ(lies(upd() + "xv6prefix.DB"), "db alt");
        if (f.ok) {
            EXPECT_TRUE(meldungen.fehler.isEmpty()) << meldungen.fehler.join('\n').toStdString();
            EXPECT_EQ(lies(tmp + "xv6prefix.DALT"), "dat alt");
            EXPECT_EQ(lies(tmp + "xv6prefix.DBALT"), "db alt");
            EXPECT_EQ(loese(QStringLiteral("XX1ABC")), 0);
            continue;
        }
        ASSERT_EQ(meldungen.fehler.size(), 1);
        EXPECT_TRUE(meldungen.fehler[0].contains(QString::fromUtf8(f.grund))) << meldungen.fehler[0].toStdString();
        EXPECT_EQ(loese(QStringLiteral("XX1ABC")), 1) << "nothing imported";
        // The two failures stop at different points. A blocked backup ends the package before
        // unpacking, so no csv file exists; a blocked unpacking comes later, when both backups
        // have already been written.
        if (QString::fromLatin1(f.imWeg).startsWith("tmp/")) {
            EXPECT_FALSE(QFile::exists(upd() + "xv6prefix.csv")) << "nothing unpacked";
            EXPECT_TRUE(QFile::exists(tmp + "xv6prefix.DBALT/drin")) << "the folder in the way stays";
        } else {
            EXPECT_EQ(lies(tmp + "xv6prefix.DALT"), "dat alt");
            EXPECT_EQ(lies(tmp + "xv6prefix.DBALT"), "db alt");
        }
    }
}

// The prefix day is written only for data that reached the tables.
TEST_F(UpdateTest, PrefixDayOnlyAfterItsImport)
{
    info({"XV6PREFIX-;01.06.2025;2"});
    server.inhalt(kZipPfad, zipArchiv(dir.path() + "/bau.zip", {{"liesmich.txt", "kein Präfix"}}));
    TUpdateCtrlRec R = lesen();
    bool ok = false;
    (void)laden(R, &ok);
    // An archive without the data file does not fail the loading as a whole. The import reports
    // one message and only the day of this package stays unwritten.
    EXPECT_TRUE(ok);
    EXPECT_EQ(meldungen.fehler, QStringList{"Die Präfixdaten konnten nicht übernommen werden.\r\n"
                                            "xv6prefix.csv fehlt im Archiv."});
    EXPECT_EQ(updSettings().UpdLetztPrefix, 0);
    EXPECT_EQ(loese(QStringLiteral("DL1ABC")), 0); // the old rows stay
}

TEST_F(UpdateTest, StopRequestBeforeADownloadLoadsAndUnpacksNothing)
{
    info({"XV6CALLUPD;01.06.2025;1", "XV6PREFIX-;01.06.2025;2"});
    server.inhalt(kListePfad, crlf({"1;2024-11-02 10:00:00"}));
    server.inhalt(kZipPfad, prefixArchiv());
    TUpdateCtrlRec R = lesen();
    server.inhalt(kListePfad, crlf({"DL1XYZ;Hans;;;;;;;;;;;;;;2024-11-02 10:00:00"}));
    // Asked to stop once the call data are in.
    const auto m = laden(R, nullptr, [](enumUpdateFormFortschritt mode) { return mode == eUpdateFUpdateEnde; });
    // The first eUpdateFUpdateEnde belongs to the call data, so the stop takes effect before the
    // prefix archive is requested. The run then ends with eUpdateFLadeAbbruch naming the package
    // that was not loaded.
    EXPECT_EQ(m.last(), qMakePair(eUpdateFLadeAbbruch, QStringLiteral("xv6prefix-.zip")));
    EXPECT_EQ(server.anfragen(kZipPfad), 0);
    EXPECT_FALSE(QFile::exists(upd() + "xv6prefix.csv"));
    EXPECT_EQ(updSettings().UpdLetztPrefix, 0);
    // What was finished before the stop counts: the call data are imported and keep their day.
    EXPECT_EQ(updSettings().UpdLetztCall, heute());
}

TEST_F(UpdateTest, PrefixButtonLoadsImportsAndStoresTheSettings)
{
    info({"XV6PREFIX-;01.06.2025;2"});
    server.inhalt(kZipPfad, prefixArchiv());
    // The last update lies a month before the offered 01.06.2025, so the button finds newer data,
    // and the old value differs from the day written at the end.
    setzeUpd([](ToSetupWeitereUpd& u) { u.UpdLetztPrefix = tag("01.05.2025"); });
    EXPECT_EQ(loese(QStringLiteral("XX1ABC")), 1);

    TestFenster f;
    EXPECT_TRUE(btnprefixupdateClick(f));
    EXPECT_EQ(meldungen.weiter, QStringList{"Contest|Update Präfix-Datei|Das Programm lädt jetzt von 127.0.0.1 "
                                            "ein Update der Präfix-Datei."});
    EXPECT_EQ(f.captions, (QStringList{"Lade Daten ...", "Speichere Daten ...", "Präfixdatei ist aktuell",
                                       "Präfixdatei ist aktuell"}));
    // The flag is up at the first caption and still at the last one; it falls only after the final
    // caption.
    EXPECT_EQ(f.abgleichBeiCaption, (QList<bool>{true, true, true, true}));
    EXPECT_FALSE(f.inAbgleich);
    EXPECT_EQ(meldungen.hinweise, QStringList{"Contest|Update Präfix-Datei|Update beendet."});
    EXPECT_TRUE(meldungen.fehler.isEmpty()) << meldungen.fehler.join('\n').toStdString();
    // The second reading, too, used the data folder.
    EXPECT_FALSE(QDir(QDir::currentPath() + "/update").exists());
    // A call resolves from the new data at once.
    QString dxcc;
    EXPECT_EQ(loese(QStringLiteral("XX1ABC"), &dxcc), 0);
    EXPECT_EQ(dxcc, "XX");
    // The archive is gone from the update folder, the data files stay.
    EXPECT_FALSE(QFile::exists(upd() + "xv6prefix-.zip"));
    EXPECT_TRUE(QFile::exists(upd() + "xv6prefix.csv"));
    // Stored: a reload of the settings gives the new day.
    setzeUpd([](ToSetupWeitereUpd& u) { u.UpdLetztPrefix = 0; });
    // Had the command changed the settings only in memory, the 0 set just before would have wiped
    // out the day and the load could not bring it back.
    LadeSetupsAusDB();
    EXPECT_EQ(updSettings().UpdLetztPrefix, heute());
}

// A run with nothing to load still ends in an ordinary hint and the "ist aktuell" caption. This
// holds when the readings fail too: two readings give two error messages, flag nothing and so
// count as no new update.
TEST_F(UpdateTest, ButtonsWithoutNewerDataSayNoUpdate)
{
    struct Fall {
        const char* name;
        bool prefix;
        bool infoDa;
        QStringList fehler;
    };
    const std::vector<Fall> faelle = {
        {"prefix of the last update day", true, true, {}},
        {"call data of the last update day", false, true, {}},
        {"both readings fail", true, false, {kNichtGeladen, kNichtGeladen}},
    };
    setzeUpd([&](ToSetupWeitereUpd& u) {
        u.UpdLetztPrefix = tag("01.06.2025");
        // The day of the list answer, not the 01.06.2025 of the information file. With the latter
        // as the date offered, the call data would be newer and the button would load them.
        u.UpdLetztCall = tag("02.11.2024");
    });
    server.inhalt(kListePfad, crlf({"5;2024-11-02 10:00:00"}));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        meldungen.leeren();
        oWebSS->resetLastURL();
        if (f.infoDa)
            info({"XV6PREFIX-;01.06.2025;2", "XV6CALLUPD;01.06.2025;1"});
        else
            server.setze(kInfoPfad, {Antwort::NichtDa, {}, 0});
        TestFenster fenster;
        EXPECT_FALSE(f.prefix ? btnprefixupdateClick(fenster) : btncallupdateClick(fenster));
        const QString ueberschrift = f.prefix ? "Update Präfix-Datei" : "Update Call-Datei";
        EXPECT_EQ(meldungen.hinweise, QStringList{"Contest|" + ueberschrift + "|Kein neues Update vorhanden."});
        EXPECT_EQ(fenster.captions.last(), f.prefix ? "Präfixdatei ist aktuell" : "Calldatei ist aktuell");
        EXPECT_FALSE(fenster.captions.contains("Speichere Daten ..."));
        EXPECT_EQ(meldungen.fehler, f.fehler);
        EXPECT_EQ(server.anfragen(kZipPfad), 0);
    }
}

TEST_F(UpdateTest, CallButtonImportsAndRemovesTheFile)
{
    info({"XV6CALLUPD;01.06.2025;1"});
    server.inhalt(kListePfad, crlf({"1;2024-11-02 10:00:00"}));
    TestFenster f;
    // The call-list and the call-data request share their page: the data
    // answer takes over once the information is read.
    f.beiCaption = [&](const QString& c) {
        if (c == "Speichere Daten ...")
            server.inhalt(kListePfad, crlf({"DL1XYZ;Hans;;;;;;;;;;;;;;2024-11-02 10:00:00"}));
    };
    EXPECT_TRUE(btncallupdateClick(f));
    ASSERT_EQ(meldungen.weiter.size(), 1);
    EXPECT_TRUE(meldungen.weiter[0].startsWith("Contest|Update Call-Datei|Das Programm lädt jetzt von 127.0.0.1 ein "
                                               "Update der Call-Datei. Dieser Vorgang kann einige Minuten dauern.\r\n\r\n"
                                               "Anmerkung: "));
    EXPECT_EQ(f.captions.last(), "Calldatei ist aktuell");
    EXPECT_EQ(meldungen.hinweise, QStringList{"Contest|Update Call-Datei|Update beendet."});
    EXPECT_FALSE(QFile::exists(upd() + "xv6callupd.csv"));
    TdbCall c(eCallHG, eTreiberSQLite, eDBFlushNein);
    EXPECT_TRUE(c.FindeCall(QStringLiteral("DL1XYZ")));
    EXPECT_EQ(updSettings().UpdLetztCall, heute());
    EXPECT_EQ(updSettings().UpdLetztCallHGAendDatum, "2024-11-02 10:00:00");
}

TEST_F(UpdateTest, CancelRequestStopsTheRunBeforeItsNextDownload)
{
    info({"XV6CALLUPD;01.06.2025;1", "XV6PREFIX-;01.06.2025;2"});
    server.inhalt(kListePfad, crlf({"1;2024-11-02 10:00:00"}));
    server.inhalt(kZipPfad, prefixArchiv());
    TestFenster f, zweites;
    // Starts as true, so the false checked at the end can only come from the second command having
    // been called and turned away.
    bool zweiterLauf = true;
    f.beiCaption = [&](const QString& c) {
        if (c != "Speichere Daten ...")
            return;
        // A second command while this one runs does not start.
        zweiterLauf = btncallupdateClick(zweites);
        f.abbruch = true;
    };
    // The baseline is taken before the run, so the check below counts just the requests of this
    // command.
    const int listen = server.anfragen(kListePfad);
    (void)btnprefixupdateClick(f);
    EXPECT_EQ(server.anfragen(kZipPfad), 0);
    EXPECT_EQ(server.anfragen(kListePfad), listen + 2); // the two readings' lists, no data request
    EXPECT_EQ(meldungen.hinweise, QStringList{"Contest|Update Präfix-Datei|Update abgebrochen."});
    EXPECT_FALSE(zweiterLauf);
    EXPECT_TRUE(zweites.captions.isEmpty());
    // One announcement in total: the second command was refused before its prompt.
    EXPECT_EQ(meldungen.weiter.size(), 1);
    EXPECT_EQ(updSettings().UpdLetztPrefix, 0);
    EXPECT_EQ(updSettings().UpdLetztCall, 0);
    EXPECT_FALSE(f.inAbgleich);
}

// An archive that would write outside its folder, a link, or an entry above
// the size or packing caps is refused before anything is written; the run
// reports it, the caption goes back and no day is written.
TEST_F(UpdateTest, UnsafeArchivesAreRefusedAndTheRunEndsWithoutDates)
{
    // A valid prefix line, so an archive is not refused for its data. In the first two cases this
    // good entry comes before the bad one, and yet xv6prefix.csv must not appear: the archive is
    // refused as a whole.
    const QByteArray csv = crlf({kPrefixZeile});
    struct Fall {
        const char* name;
        std::vector<ZipEintrag> eintraege;
        const char* grund; // words of the reason given
    };
    const std::vector<Fall> faelle = {
        {"parent folder", {{"xv6prefix.csv", csv}, {"../boese.csv", "x"}}, ""},
        {"absolute path", {{"xv6prefix.csv", csv}, {dir.path() + "/boese.csv", "x"}}, ""},
        {"symbolic link", {{"xv6prefix.csv", "/etc/passwd", true}}, ""},
        {"entry above the size cap", {{"xv6prefix.csv", QByteArray(5000, 'a'), false, true}}, "zu groß"},
        {"entry above the packing cap", {{"xv6prefix.csv", QByteArray(1 << 20, '\0')}}, "zu stark gepackt"},
    };
    // The 5000 bytes stored unpacked exceed this cap with no packing involved. The 1048576 zero
    // bytes exceed it as well, but the expected reason is the packing, so that cap must be the one
    // reported.
    oUpdateFkt->Grenzen.maxEintragBytes = 4000;
    setzeUpd([](ToSetupWeitereUpd& u) { u.UpdLetztPrefix = tag("01.05.2025"); });
    info({"XV6PREFIX-;01.06.2025;2"});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        meldungen.leeren();
        oWebSS->resetLastURL();
        server.inhalt(kZipPfad, zipArchiv(dir.path() + "/bau.zip", f.eintraege));
        TestFenster fenster;
        EXPECT_FALSE(btnprefixupdateClick(fenster));
        ASSERT_EQ(meldungen.fehler.size(), 1);
        EXPECT_TRUE(meldungen.fehler[0].startsWith("Das Archiv konnte nicht entpackt werden. (xv6prefix-.zip)\r\n"));
        EXPECT_TRUE(meldungen.fehler[0].contains(QString::fromUtf8(f.grund))) << meldungen.fehler[0].toStdString();
        EXPECT_TRUE(meldungen.hinweise.isEmpty());
        // The caption returns to the offer to update instead of claiming that the data are
        // current.
        EXPECT_EQ(fenster.captions.last(), "Präfixdatei aktualisieren");
        EXPECT_FALSE(fenster.inAbgleich);
        EXPECT_EQ(updSettings().UpdLetztPrefix, tag("01.05.2025"));
        EXPECT_FALSE(QFile::exists(upd() + "xv6prefix.csv"));
        // The two places where an entry could have escaped to: "../boese.csv" seen from the update
        // folder is the data folder, and the absolute name points to the temporary folder above
        // it.
        EXPECT_FALSE(QFile::exists(daten + "boese.csv"));
        EXPECT_FALSE(QFile::exists(dir.path() + "/boese.csv"));
        EXPECT_EQ(loese(QStringLiteral("XX1ABC")), 1);
    }
}

// Drives the window through the controller's callback as an unpacking would, from the totals over
// the single file to the end of the batch, and reads the widgets after each step.
TEST_F(UpdateTest, ArchiveWindowShowsFileBarsAndPanels)
{
    TZipMsgform w;
    QStringList namen;
    for (const auto& c : w.components())
        namen << c->objectName();
    EXPECT_EQ(namen, (QStringList{"FileBeingZipped", "ProgressBar1", "ProgressBar2", "StatusBar1"}));
    EXPECT_EQ(w.windowTitle(), "Zip Messages");

    auto c = TUpdateCtrl::Init(nullptr, false);
    auto progress = [&](TZMProgressType t, auto&& fuellen) {
        TZMProgressDetails d;
        d.Order = t | 0x80; // only the low 7 bits name the type
        fuellen(d);
        c->ZipMasterProgress(&w, d);
    };
    // 5 * 1024 + 1023 bytes are one short of 6 Kb, so the expected "5 Kb" shows that the size is
    // rounded down.
    progress(TotalSize2Process, [](TZMProgressDetails& d) { d.TotalSize = 5 * 1024 + 1023; });
    progress(TotalFiles2Process, [](TZMProgressDetails& d) { d.TotalCount = 2; });
    EXPECT_EQ(w.StatusBar1->PanelText(0), "Total size: 5 Kb");
    EXPECT_EQ(w.StatusBar1->PanelText(1), "2 files");
    EXPECT_EQ(w.ProgressBar2->value(), 1);
    progress(NewFile, [](TZMProgressDetails& d) { d.ItemName = "xv6prefix.csv"; });
    EXPECT_EQ(w.FileBeingZipped->text(), "xv6prefix.csv");
    progress(ProgressUpdate, [](TZMProgressDetails& d) {
        d.ItemPerCent = 40;
        d.TotalPerCent = 20;
    });
    EXPECT_EQ(w.ProgressBar1->value(), 40);
    EXPECT_EQ(w.ProgressBar2->value(), 20);
    w.show();
    QDir().mkpath(MELVOK_BINARY_DIR "/grabs");
    EXPECT_TRUE(w.grab().save(MELVOK_BINARY_DIR "/grabs/update_zipmsgform.png"));
    // The end of one file leaves its name standing; only the end of the batch clears the name and
    // both panels.
    progress(EndOfItem, [](TZMProgressDetails&) {});
    EXPECT_EQ(w.FileBeingZipped->text(), "xv6prefix.csv");
    progress(EndOfBatch, [](TZMProgressDetails&) {});
    EXPECT_EQ(w.FileBeingZipped->text(), "");
    EXPECT_EQ(w.StatusBar1->PanelText(0), "");
    EXPECT_EQ(w.StatusBar1->PanelText(1), "");

    // The tick: every eighth shows the count, which wraps at 128.
    QStringList gezeigt;
    // 136 ticks are 128 plus 8, just enough to pass the wrap: the shown count goes from 120 to 0
    // and then to 8, which is also the value left in FNewCount.
    for (int i = 0; i < 136; ++i) {
        c->ZipMasterTick(&w);
        // Keeps only changes of the panel. The first entry is the empty text left by EndOfBatch,
        // as the first seven ticks show nothing.
        if (gezeigt.isEmpty() || gezeigt.last() != w.StatusBar1->PanelText(0))
            gezeigt << w.StatusBar1->PanelText(0);
    }
    EXPECT_EQ(gezeigt.mid(0, 3), (QStringList{"", "8", "16"}));
    EXPECT_EQ(gezeigt.mid(gezeigt.size() - 3), (QStringList{"120", "0", "8"}));
    c->ZipMasterTick(nullptr); // no window: nothing counts
    EXPECT_EQ(c->FNewCount, 8);
}

// Covers the life of the controller held in UpdateCtrl: without one there is nothing to remove and
// no panel, StartUpdate creates it, and EntferneWennVohanden removes it and reports true.
TEST_F(UpdateTest, SupportCentreStartsNothingAndForwardersNeedAController)
{
    EXPECT_FALSE(oUpdateFkt->StartSupportCenter());
    EXPECT_FALSE(oUpdateFkt->EntferneWennVohanden());
    EXPECT_EQ(oUpdateFkt->GetPanel(), nullptr);
    // Returns false although a controller exists afterwards, so the result does not tell whether
    // one was created; UpdateCtrl does.
    EXPECT_FALSE(oUpdateFkt->StartUpdate(nullptr, false));
    ASSERT_NE(oUpdateFkt->UpdateCtrl, nullptr);
    EXPECT_FALSE(oUpdateFkt->StartUpdate(nullptr, false)); // one at a time
    EXPECT_FALSE(oUpdateFkt->GetAktiv());
    EXPECT_TRUE(oUpdateFkt->EntferneWennVohanden());
    EXPECT_EQ(oUpdateFkt->UpdateCtrl, nullptr);
    // With false the bare file name comes back, with true the full download address on the
    // configured server.
    EXPECT_EQ(oUpdateFkt->InfoTXTDatei(false), "updinfoxv6-.txt");
    EXPECT_EQ(oUpdateFkt->InfoTXTDatei(true), server.basis() + "/download/updinfoxv6-.txt");
}

} // namespace
