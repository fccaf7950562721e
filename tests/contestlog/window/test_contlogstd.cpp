// The log window's life cycle: the rolling protocol cut at creation, the
// zoom check against the desktop, the close handling that runs once and
// writes the band and mode positions, the module object's factory; the
// closing and a QSO's save on a full disk.
#include "../contlog_fixture.h"

#include "contestlog/ergebnishaken.h"
#include "core/text/cp1252.h"
#include "refdata/dbcall.h"
#include "shell/eingcontform.h"
#include "schreibfehler_vfs.h"
#include "volle_platte.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace melvok::contlogtest {
namespace {

QString protZeile(const QString& call, const QString& datum)
{
    QString z = QStringLiteral("<CALL:%1>%2 ").arg(call.size()).arg(call);
    if (!datum.isEmpty())
        z += QStringLiteral("<QSO_DATE:8>%1 ").arg(datum);
    return z + QStringLiteral("<EOR>");
}

TEST_F(ContLogTest, ProtocolKeepsTheLastSixDaysInFileOrderAndIsNotWrittenAtOpening)
{
    // Local today is 14 June 2025 (the clock runs in UTC).
    const QStringList zeilen{protZeile(QStringLiteral("QA1AA"), QStringLiteral("20250614")),
                             protZeile(QStringLiteral("QA1BB"), QStringLiteral("20250607")),
                             protZeile(QStringLiteral("QA1CC"), QStringLiteral("20250608")),
                             protZeile(QStringLiteral("QA1DD"), QString()),
                             protZeile(QStringLiteral("QA1EE"), QStringLiteral("2025xx08")),
                             protZeile(QStringLiteral("QA1FF"), QStringLiteral("20250613"))};
    const QString pfad = ordner + QStringLiteral("Prot.adi");
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(toCp1252(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    datei.close();
    const QByteArray vorher = [&] {
        QFile d(pfad);
        EXPECT_TRUE(d.open(QIODevice::ReadOnly));
        return d.readAll();
    }();

    EXPECT_EQ(schneideProtokoll(pfad, oDates->Today()), (QStringList{zeilen[0], zeilen[2], zeilen[5]}));
    EXPECT_TRUE(schneideProtokoll(ordner + QStringLiteral("fehlt.adi"), oDates->Today()).isEmpty());

    ASSERT_NO_FATAL_FAILURE(neuesLog(u'W'));
    TContestLogStd& f = oeffne();
    EXPECT_EQ(f.sitzung().tfprot(), (QStringList{zeilen[0], zeilen[2], zeilen[5]}));
    f.close();
    fenster.reset();
    QFile nachher(pfad);
    ASSERT_TRUE(nachher.open(QIODevice::ReadOnly));
    EXPECT_EQ(nachher.readAll(), vorher);
}

TEST_F(ContLogTest, StoredZoomHigherThanTheDesktopGoesBackTo100)
{
    desktop->hoehe = 900;
    struct Fall {
        int zoom;
        int erwartet;
    };
    for (const Fall& fall : {Fall{250, 100}, Fall{200, 200}}) {
        SCOPED_TRACE(fall.zoom);
        ToSetupLayout lay = *oSetups->getLayout();
        lay.ContScaleSpeichern = true;
        lay.ContScalei = fall.zoom;
        oSetups->setLayout(lay);
        ASSERT_NO_FATAL_FAILURE(neuesLog(u'W'));
        oeffne(false);
        EXPECT_EQ(oSetups->getLayout()->ContScalei, fall.erwartet);
        fenster.reset();
    }
    // Without "keep the zoom" every opening starts at 100.
    ToSetupLayout lay = *oSetups->getLayout();
    lay.ContScaleSpeichern = false;
    lay.ContScalei = 150;
    oSetups->setLayout(lay);
    oeffne(false);
    EXPECT_EQ(oSetups->getLayout()->ContScalei, 100);
}

TEST_F(ContLogTest, CloseWritesBandAndModePositionsOnceAndDestroyDoesNotRunItAgain)
{
    // WAEDC: five bands, the window starts on the first.
    std::int32_t nr = 0;
    ASSERT_NO_FATAL_FAILURE(nr = neuesLog(char16_t(3)));
    TContestLogStd& f = oeffne();
    EXPECT_TRUE(f.aktiv);
    f.sitzung().setzeBandUndMode(char(oModulContestFkt->AktContestRec.BandArray[3]), f.aktMode());
    f.close();
    EXPECT_FALSE(f.aktiv);
    {
        TdbContest k(eContestKopf, 0, eTreiberSQLite);
        ASSERT_TRUE(k.FindeNr(nr));
        EXPECT_EQ(k.neuRecContestKopf.stdlastcontestband_ukwmodesperren, 3);
        EXPECT_EQ(k.neuRecContestKopf.stdlastcontestmode_ukwdoksperren, 1);
        // Changed elsewhere after the close: a second close handling at the
        // destruction would write the window's positions over it.
        k.neuRecContestKopf.stdlastcontestband_ukwmodesperren = 5;
        ASSERT_TRUE(k.Change(eDBChangeStd));
    }
    fenster.reset();
    TdbContest k(eContestKopf, 0, eTreiberSQLite);
    ASSERT_TRUE(k.FindeNr(nr));
    EXPECT_EQ(k.neuRecContestKopf.stdlastcontestband_ukwmodesperren, 5);
}

// A protocol sync that hangs (a network folder gone away) does not hold the
// close: the window closes after its time limit and the sync ends later on
// its own.
TEST_F(ContLogTest, CloseDoesNotWaitForAHangingProtocolSync)
{
    ASSERT_NO_FATAL_FAILURE(neuesLog(char16_t(3)));
    TContestLogStd& f = oeffne();
    struct Sync {
        std::mutex m;
        std::condition_variable cv;
        bool laeuft = false;
        bool frei = false;
        bool fertig = false;
    };
    auto s = std::make_shared<Sync>();
    f.sitzung().setzeProtokollAnhang(std::make_unique<TAnhangDatei>([s](int) {
        std::unique_lock<std::mutex> l(s->m);
        s->laeuft = true;
        s->cv.notify_all();
        // Held until the test frees it; a close that waited for it would
        // find it ended after this bound instead of hanging the test.
        s->cv.wait_for(l, std::chrono::seconds(10), [&] { return s->frei; });
        s->fertig = true;
        s->cv.notify_all();
        return true;
    }));
    f.sitzung().protokollSyncFrist = std::chrono::milliseconds(20);
    ASSERT_TRUE(f.sitzung().tfprotAnhang()->haengeAn(ordner + QStringLiteral("Prot.adi"), {protZeile(QStringLiteral("DL1A"), {})}));
    {
        std::unique_lock<std::mutex> l(s->m);
        s->cv.wait(l, [&] { return s->laeuft; });
    }
    f.close();
    EXPECT_FALSE(f.aktiv);
    EXPECT_EQ(f.sitzung().tfprotAnhang(), nullptr);
    std::unique_lock<std::mutex> l(s->m);
    EXPECT_FALSE(s->fertig) << "the close waited for the sync";
    s->frei = true;
    s->cv.notify_all();
    s->cv.wait(l, [&] { return s->fertig; });
    EXPECT_EQ(QFile(ordner + QStringLiteral("Prot.adi")).size(), protZeile(QStringLiteral("DL1A"), {}).size() + 2)
        << "the line is in the file";
}

TEST_F(ContLogTest, CloseKeepsTheBandPositionWhenTheBandIsNotInTheList)
{
    std::int32_t nr = 0;
    ASSERT_NO_FATAL_FAILURE(
        nr = neuesLog(char16_t(3), 0, [](TContestKopf& k) { k.stdlastcontestband_ukwmodesperren = 2; }));
    TContestLogStd& f = oeffne();
    EXPECT_EQ(f.aktBand(), char(oModulContestFkt->AktContestRec.BandArray[2]));
    f.sitzung().setzeBandUndMode('z', f.aktMode());
    f.close();
    TdbContest k(eContestKopf, 0, eTreiberSQLite);
    ASSERT_TRUE(k.FindeNr(nr));
    EXPECT_EQ(k.neuRecContestKopf.stdlastcontestband_ukwmodesperren, 2);
}

TEST_F(ContLogTest, DestroyWithoutCloseRunsTheCloseHandlingAndShowsTheCallingWindow)
{
    std::int32_t nr = 0;
    ASSERT_NO_FATAL_FAILURE(nr = neuesLog(char16_t(3)));
    ThpForm rufer;
    rufer.show();
    TContestLogStd& f = oeffne(false);
    f.VonForm = &rufer;
    f.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(rufer.isHidden());
    f.sitzung().setzeBandUndMode(char(oModulContestFkt->AktContestRec.BandArray[4]), f.aktMode());
    fenster.reset();
    EXPECT_FALSE(rufer.isHidden());
    TdbContest k(eContestKopf, 0, eTreiberSQLite);
    ASSERT_TRUE(k.FindeNr(nr));
    EXPECT_EQ(k.neuRecContestKopf.stdlastcontestband_ukwmodesperren, 4);
}

TEST_F(ContLogTest, ModuleObjectOpensTheLogWindowModallyOverTheCallerAndReturnsToIt)
{
    ASSERT_NO_FATAL_FAILURE(neuesLog(u'W'));
    ThpForm haupt;
    haupt.setObjectName(QStringLiteral("Hauptfenster"));
    haupt.resize(900, 700);
    haupt.show();
    bool gesehen = false;
    bool rufferVersteckt = false;
    QString feld;
    ModalTreiber treiber(
        [&](ThpForm& f) {
            auto* log = dynamic_cast<TContestLogStd*>(&f);
            ASSERT_NE(log, nullptr);
            gesehen = true;
            rufferVersteckt = haupt.isHidden();
            EXPECT_TRUE(log->aktiv);
            EXPECT_TRUE(oModulContestFkt->ContlogAktiv(&f));
            // The operator types a call into the prepared row.
            QTest::keyClicks(log->eCall, QStringLiteral("qa1qrp"));
            feld = log->eCall->text();
            f.close();
        },
        20000);
    oModulContestFkt->ZeigeContLog(&haupt);
    EXPECT_TRUE(gesehen);
    EXPECT_TRUE(rufferVersteckt);
    EXPECT_EQ(feld, QStringLiteral("QA1QRP"));
    EXPECT_FALSE(treiber.zeitUeberschritten);
    EXPECT_FALSE(haupt.isHidden());
    EXPECT_EQ(oModulContestFkt->ContestLogStd, nullptr);
}

// The fixture with its folder on a small disk of its own (a tmpfs, where
// the test may mount one), so that a test can fill it.
class ContLogVollePlatte : public testsupport::AufKleinerPlatte<ContLogTest, 64 * 1024 * 1024> {};

// A log closed on a full disk: its recount and its header cannot be
// stored. The closing says so in one message, with the database's reason
// below it, not once for each write that failed; the log stays marked in
// work, and the next opening rebuilds it.
TEST_F(ContLogVollePlatte, CloseOnAFullDiskSaysItOnceWithTheReason)
{
    std::int32_t nr = 0;
    ASSERT_NO_FATAL_FAILURE(nr = neuesLog(char16_t(3)));
    for (int i = 1; i <= 3; ++i)
        ASSERT_NO_FATAL_FAILURE(speichereQSO(nr, QStringLiteral("QA%1AA").arg(i),
                                             char(oModulContestFkt->AktContestRec.BandArray[1]), QStringLiteral("CW"),
                                             i, i, std::uint16_t(i)));
    TContestLogStd& f = oeffne();
    f.sitzung().setzeBandUndMode(char(oModulContestFkt->AktContestRec.BandArray[3]), f.aktMode());
    ASSERT_TRUE(platte->fuelle());

    SkriptAntworten antworten;
    f.close();
    EXPECT_FALSE(f.aktiv);
    QStringList texte;
    for (const auto& a : antworten.anfragen)
        texte << a.art + QStringLiteral(": ") + a.text;
    texte << dbMeldungen.texte;
    ASSERT_EQ(texte.size(), 1) << texte.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_TRUE(texte[0].contains(QString::fromUtf8("Das Log konnte beim Schließen nicht mit seinen Summen "
                                                    "gespeichert werden")))
        << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains(QStringLiteral("disk is full"))) << texte[0].toStdString();
    dbMeldungen.leeren();

    // The set-up window that follows the closing writes the header and
    // counts the log again, and fails alike: nothing more is said, the
    // closing has told it.
    fenster.reset();
    ASSERT_TRUE(oModulContestFkt->aktdbContestKopf->reloadRef(nr));
    oModulContestFkt->DoEingabeContestStd(1, true, char16_t(3));
    EXPECT_TRUE(antworten.anfragen.size() == 1 && dbMeldungen.texte.isEmpty())
        << dbMeldungen.texte.join(QStringLiteral("\n---\n")).toStdString();
    // Opened another time, it says the failure once, with the reason.
    EXPECT_FALSE(oModulContestFkt->AuswertungNachholen());
    ASSERT_EQ(antworten.anfragen.size(), 2u);
    EXPECT_TRUE(dbMeldungen.texte.isEmpty()) << dbMeldungen.texte.join(QStringLiteral("\n---\n")).toStdString();
    const QString nachgeholt = antworten.anfragen[1].text;
    EXPECT_TRUE(nachgeholt.contains(QString::fromUtf8("Die Summen des Logs konnten nicht gespeichert")))
        << nachgeholt.toStdString();
    EXPECT_TRUE(nachgeholt.contains(QStringLiteral("disk is full"))) << nachgeholt.toStdString();

    // Room again: the header as the disk held it, the log still in work.
    ASSERT_TRUE(platte->leere());
    TdbContest k(eContestKopf, 0, eTreiberSQLite);
    ASSERT_TRUE(k.FindeNr(nr));
    EXPECT_NE(k.neuRecContestKopf.stdlastcontestband_ukwmodesperren, 3);
}

// What the operator was told, in order: the message windows and the data
// layer's own messages.
QStringList gesagt(const SkriptAntworten& antworten, const DBMeldungenDialoge& db)
{
    QStringList texte;
    for (const auto& a : antworten.anfragen)
        texte << a.art + QStringLiteral(": ") + a.text;
    return texte + db.texte;
}

// The operator's way out on a full disk: the row left empty, the focus in
// the call field, a click on "Beenden". The focus leaving the call field
// opened the call database (never opened in this run) for the empty call:
// its open failed with a window of its own, which in the program took the
// click, so that the log window stayed open and a second "Beenden" was
// needed. The closing needs no call database: it is not opened for it, and
// the first click closes the log with the closing's one message; the log
// stays in work.
TEST_F(ContLogVollePlatte, BeendenOnAFullDiskClosesTheLogAtTheFirstClickWithOneMessage)
{
    std::int32_t nr = 0;
    ASSERT_NO_FATAL_FAILURE(nr = neuesLog(char16_t(3)));
    TContestLogStd& f = oeffne();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.eCall->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), f.eCall);
    const QString callDatenbank = ordner + QStringLiteral("usercalls.db");
    ASSERT_FALSE(QFileInfo::exists(callDatenbank)) << "the call database is opened in this run already";
    ASSERT_TRUE(platte->fuelle());

    SkriptAntworten antworten;
    QTest::mouseClick(f.btnbeendena, Qt::LeftButton);
    EXPECT_FALSE(f.aktiv) << "the log window is still open";
    const QStringList texte = gesagt(antworten, dbMeldungen);
    ASSERT_EQ(texte.size(), 1) << texte.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_TRUE(texte[0].contains(QString::fromUtf8("Das Log konnte beim Schließen nicht mit seinen Summen "
                                                    "gespeichert werden; es bleibt in Arbeit")))
        << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains(QStringLiteral("disk is full"))) << texte[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(callDatenbank));
    dbMeldungen.leeren();

    // Room again: the log is still marked in work, for the next opening.
    fenster.reset();
    ASSERT_TRUE(platte->leere());
    TdbContest k(eContestKopf, 0, eTreiberSQLite);
    ASSERT_TRUE(k.FindeNr(nr));
    EXPECT_NE(k.neuRecContestKopf._InArbeit, 0);
}

// A QSO typed after the disk filled, the call database never opened: the
// row's look-ups in the call database find nothing and say nothing, and
// Enter is refused in one message that says what was not done and what
// stays, with the database's reason below it (not the table's window and
// then the save's). The row keeps what was typed; nothing is stored.
TEST_F(ContLogVollePlatte, QSORefusedOnAFullDiskSaysItOnceWithTheReasonAndKeepsTheRow)
{
    TContestLogStd& f = oeffneCallUndDokLog();
    ASSERT_FALSE(HasFailure());
    ASSERT_FALSE(QFileInfo::exists(ordner + QStringLiteral("usercalls.db")));
    ASSERT_TRUE(platte->fuelle());

    SkriptAntworten antworten;
    const auto tippe = [](QWidget* w, const QString& text) {
        w->setFocus();
        QTest::keyClicks(w, text);
    };
    tippe(f.eCall, QStringLiteral("dl3ab"));
    tippe(f.eRSTr2, QStringLiteral("a01"));
    QTest::keyClick(f.eRSTr2, Qt::Key_Return);

    const QStringList texte = gesagt(antworten, dbMeldungen);
    ASSERT_EQ(texte.size(), 1) << texte.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_TRUE(texte[0].startsWith(QStringLiteral("hpFehler: ") + QString::fromUtf8("Das QSO wurde nicht gespeichert")))
        << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains(QStringLiteral("Die Eingabe bleibt stehen."))) << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains(QStringLiteral("\n\nDie Tabelle \""))) << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains(QStringLiteral("disk is full"))) << texte[0].toStdString();
    EXPECT_EQ(f.eCall->text(), QStringLiteral("DL3AB"));
    EXPECT_EQ(f.eRSTr2->text(), QStringLiteral("A01"));
    dbMeldungen.leeren();

    ASSERT_TRUE(platte->leere());
    EXPECT_EQ(f.sitzung().dbcontestQSO()->Zaehle({}, QStringLiteral("*")), 0);
}

// The fixture on a small disk of few file entries (inodes), so that a test
// can use them up while blocks stay free; the log window open on a log whose
// QSOs need only a call and a DOK, and protocol lines of the call alone.
class ContLogOhneEintraege : public testsupport::AufKleinerPlatte<ContLogTest, 64 * 1024 * 1024, 4096> {
protected:
    void SetUp() override
    {
        AufKleinerPlatte::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        installAdifZeile([](bool, const TContestRec&, TdbContest&, TdbContest& q) {
            return QStringLiteral("<CALL:%1>%2 <EOR>").arg(q.clCALL().size()).arg(q.clCALL());
        });
        oeffneCallUndDokLog();
        ASSERT_FALSE(HasFailure());
    }
    void TearDown() override
    {
        installAdifZeile({});
        AufKleinerPlatte::TearDown();
    }
    // Types the call and the DOK and presses Enter: what was said.
    QStringList speichere(const QString& call, const QString& dok)
    {
        antworten.anfragen.clear();
        dbMeldungen.leeren();
        fenster->eCall->setFocus();
        QTest::keyClicks(fenster->eCall, call);
        fenster->eRSTr2->setFocus();
        QTest::keyClicks(fenster->eRSTr2, dok);
        QTest::keyClick(fenster->eRSTr2, Qt::Key_Return);
        return gesagt(antworten, dbMeldungen);
    }
    // The one message of a save that stored the QSO; empty (and a failure)
    // when it said none or more.
    QString eineMeldung(const QString& call, const QString& dok)
    {
        const qint64 vorher = fenster->sitzung().dbcontestQSO()->Zaehle({}, QStringLiteral("*"));
        const QStringList texte = speichere(call, dok);
        EXPECT_EQ(fenster->sitzung().dbcontestQSO()->Zaehle({}, QStringLiteral("*")), vorher + 1) << "not stored";
        EXPECT_TRUE(fenster->eCall->text().isEmpty()) << "the next row is not prepared";
        if (texte.size() == 1 && texte[0].startsWith(QStringLiteral("hpFehler: ")))
            return texte[0].mid(10);
        ADD_FAILURE() << "one error message expected:\n" << texte.join(QStringLiteral("\n---\n")).toStdString();
        return {};
    }
    static QString protokoll()
    {
        QFile prot(protokollPfad());
        return prot.open(QIODevice::ReadOnly) ? QString::fromLatin1(prot.readAll()) : QString();
    }
    // Both steps named in the message, with the station's call.
    static void nenntBeide(const QString& t, const QString& call)
    {
        EXPECT_TRUE(t.startsWith(QString::fromUtf8("Das QSO mit %1 ist im Log gespeichert").arg(call))) << t.toStdString();
        EXPECT_TRUE(t.contains(QDir::toNativeSeparators(protokollPfad()))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("die Call-Datenbank konnte Name, QTH und DOK"))) << t.toStdString();
    }
    SkriptAntworten antworten;
};

// The log open, then the disk's file entries used up: a QSO is still stored
// (the log's files stand), but neither the protocol file nor the call
// database (not opened in this run yet) can make a file. Each save is said
// in one window that names both, with the reason once, and the next row is
// prepared. With room again the next save writes the protocol whole: every
// QSO's line, in the order they were stored, once.
TEST_F(ContLogOhneEintraege, ProtocolAndCallDatabaseWithoutRoomAreOneMessageASave)
{
    ASSERT_FALSE(QFileInfo::exists(ordner + QStringLiteral("usercalls.db")));
    ASSERT_TRUE(platte->fuelleEintraege());
    for (const char* call : {"DL7XYZ", "DL8ABC"}) {
        SCOPED_TRACE(call);
        const QString t = eineMeldung(QLatin1String(call), QStringLiteral("a01"));
        nenntBeide(t, QLatin1String(call));
        EXPECT_EQ(t.count(qt_error_string(ENOSPC)), 1) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("usercalls.db"))) << "the reason twice: " << t.toStdString();
    }

    ASSERT_TRUE(platte->leere());
    const QStringList texte = speichere(QStringLiteral("DL9CDE"), QStringLiteral("a02"));
    EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_EQ(protokoll(), QStringLiteral("<CALL:6>DL7XYZ <EOR>\r\n<CALL:6>DL8ABC <EOR>\r\n<CALL:6>DL9CDE <EOR>\r\n"));
}

// The call database open before the entries ran out, its write answered
// with a full disk: the same want of room as the protocol file's, said once.
TEST_F(ContLogOhneEintraege, ACallDatabaseWriteOnAFullDiskSharesTheProtocolsReason)
{
    std::atomic<bool> scharf = false;
    testsupport::SchreibFehlerVfs vfs([&](const std::string& datei, sqlite3_int64, int) {
        const bool calls = QString::fromStdString(datei).contains(QStringLiteral("usercalls.db"));
        return scharf && calls ? testsupport::SchreibFehlerVfs::Fehler{SQLITE_FULL, ENOSPC}
                               : testsupport::SchreibFehlerVfs::Fehler{};
    });
    ASSERT_TRUE(vfs.bereit());
    TdbCall calls(eCallCB, eTreiberSQLite, eDBFlushNein);
    ASSERT_NE(calls.getDB(), nullptr);
    ASSERT_TRUE(platte->fuelleEintraege());
    scharf = true;
    const QString t = eineMeldung(QStringLiteral("DL7XYZ"), QStringLiteral("a01"));
    scharf = false;
    EXPECT_GT(vfs.abgelehnt(), 0) << "the call database wrote nothing";
    nenntBeide(t, QStringLiteral("DL7XYZ"));
    EXPECT_EQ(t.count(qt_error_string(ENOSPC)), 1) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("database or disk is full"))) << "the reason twice: " << t.toStdString();
}

// Steps that fail for different reasons (a folder stands where the protocol
// file goes; the call database lacks room): still one message, each reason
// under the name of its step.
TEST_F(ContLogOhneEintraege, DifferentReasonsAreEachSaidUnderTheirStepInTheOneMessage)
{
    ASSERT_TRUE(QDir().mkpath(protokollPfad()));
    ASSERT_TRUE(platte->fuelleEintraege());
    const QString t = eineMeldung(QStringLiteral("DL7XYZ"), QStringLiteral("a01"));
    nenntBeide(t, QStringLiteral("DL7XYZ"));
    EXPECT_TRUE(t.contains(QStringLiteral("\n\nProtokoll: Filename refers to a directory"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("\n\nCall-Datenbank: Die Datenbankdatei"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("kein Dateieintrag mehr frei"))) << t.toStdString();
}

// "Contest starten" after the disk filled: the log window cannot make the
// log's QSO table, or (the table there) cannot mark the log in work. The
// window is not shown (the operator would type QSOs it cannot keep): one
// message says that the log cannot be started, with the database's reason,
// and the log stays as it was. With room again the same start opens it.
TEST_F(ContLogVollePlatte, LogWindowThatCannotOpenItsLogIsNotShownAndSaidOnce)
{
    for (const bool tabelleDa : {false, true}) {
        SCOPED_TRACE(tabelleDa);
        ASSERT_TRUE(platte->leere());
        std::int32_t nr = 0;
        ASSERT_NO_FATAL_FAILURE(nr = neuesLog(char16_t(3)));
        if (tabelleDa) {
            ASSERT_NE(TdbContest(oModulContestFkt->aktdbContestKopf->GetQSOTyp(), nr, eTreiberSQLite).getDB(), nullptr);
        }
        ASSERT_TRUE(platte->fuelle());

        SkriptAntworten antworten;
        ModalTreiber treiber([](ThpForm& f) { f.close(); }, 20000);
        EXPECT_FALSE(oModulContestFkt->ZeigeContLog(nullptr));
        EXPECT_EQ(treiber.laeufe, 0) << "the log window was shown";
        EXPECT_EQ(oModulContestFkt->ContestLogStd, nullptr);
        const QStringList texte = gesagt(antworten, dbMeldungen);
        ASSERT_EQ(texte.size(), 1) << texte.join(QStringLiteral("\n---\n")).toStdString();
        EXPECT_TRUE(texte[0].startsWith(QString::fromUtf8("hpFehler: Das Log „Testlog“ kann nicht gestartet werden; "
                                                          "es bleibt, wie es war.\n\nDie Tabelle \"")))
            << texte[0].toStdString();
        EXPECT_TRUE(texte[0].contains(QStringLiteral("disk is full"))) << texte[0].toStdString();
        dbMeldungen.leeren();

        ASSERT_TRUE(platte->leere());
        {
            TdbContest k(eContestKopf, 0, eTreiberSQLite);
            ASSERT_TRUE(k.FindeNr(nr));
            EXPECT_EQ(k.neuRecContestKopf._InArbeit, 0) << "marked in work by a start that was refused";
        }
        antworten.anfragen.clear();
        EXPECT_TRUE(oModulContestFkt->ZeigeContLog(nullptr));
        EXPECT_EQ(treiber.laeufe, 1);
        EXPECT_TRUE(gesagt(antworten, dbMeldungen).isEmpty())
            << gesagt(antworten, dbMeldungen).join(QLatin1Char('\n')).toStdString();
    }
}

// One close, one message: a QSO stored, then the disk fills. The log
// window's "Beenden" says that the log could not be stored; the set-up
// window that follows (as after every log) fails its "Beenden" on the same
// full disk and says nothing more. Where the closing was stored and only
// the set-up window's save fails, that failure is its own and is said.
TEST_F(ContLogVollePlatte, CloseThroughTheLogAndTheSetUpWindowOnAFullDiskIsOneMessage)
{
    ToSetupEigDaten eig = *oSetups->getEigDaten();
    eig.VOrt = "94032 Passau";
    eig.VEMail = "otto@example.org";
    oSetups->setEigDaten(eig);
    installEingContStdFenster();
    struct Fall {
        const char* name;
        bool volleBeimSchliessen; // else the disk fills in the set-up window
        const char* gesagt;
    };
    const Fall faelle[] = {
        {"the closing fails", true, "Das Log konnte beim Schließen nicht mit seinen Summen gespeichert werden"},
        {"the set-up window fails", false, "Die Contest-Daten konnten nicht gespeichert werden."},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ASSERT_TRUE(platte->leere());
        std::int32_t nr = 0;
        ASSERT_NO_FATAL_FAILURE(nr = neuesLog(u'U', 1, [](TContestKopf& k) {
                                    k.RSTr_vorgeben = 0;
                                    k.DatumAuto = 1;
                                    k.ZeitAuto = 1;
                                    k.Call = "DL1ABC";
                                    k.DatumVon = ToDates::DMYtoDate(14, 6, 2025);
                                    k.DatumBis = ToDates::DMYtoDate(14, 6, 2025);
                                }));
        SkriptAntworten antworten({}, mrYes);
        int logLaeufe = 0;
        int setUpLaeufe = 0;
        ModalTreiber treiber(
            [&](ThpForm& tf) {
                if (auto* log = dynamic_cast<TContestLogStd*>(&tf)) {
                    ++logLaeufe;
                    log->timerzeitTimer(nullptr);
                    log->eCall->setFocus();
                    QTest::keyClicks(log->eCall, QStringLiteral("dl3ab"));
                    log->eRSTr2->setFocus();
                    QTest::keyClicks(log->eRSTr2, QStringLiteral("a01"));
                    QTest::keyClick(log->eRSTr2, Qt::Key_Return);
                    EXPECT_EQ(log->sitzung().dbcontestQSO()->Zaehle({}, QStringLiteral("*")), 1);
                    if (fall.volleBeimSchliessen) {
                        EXPECT_TRUE(platte->fuelle());
                    }
                    QTest::mouseClick(log->btnbeendena, Qt::LeftButton);
                    return;
                }
                auto* f = dynamic_cast<TEingContestStdForm*>(&tf);
                ASSERT_NE(f, nullptr);
                ++setUpLaeufe;
                if (!fall.volleBeimSchliessen) {
                    EXPECT_TRUE(platte->fuelle());
                }
                QTest::mouseClick(f->btnOK, Qt::LeftButton);
                EXPECT_FALSE(f->isVisible());
            },
            20000);
        // As the main window runs a log: its window, then the header read
        // again and the set-up window after the contest.
        EXPECT_TRUE(oModulContestFkt->ZeigeContLog(nullptr));
        ASSERT_TRUE(oModulContestFkt->aktdbContestKopf->FindeNr(nr));
        (void)oModulContestFkt->ZeigeKonfigurationsfensterConteste(u'U', 1, true);
        EXPECT_EQ(logLaeufe, 1);
        EXPECT_EQ(setUpLaeufe, 1);
        const QStringList texte = gesagt(antworten, dbMeldungen);
        ASSERT_EQ(texte.size(), 1) << texte.join(QStringLiteral("\n---\n")).toStdString();
        EXPECT_TRUE(texte[0].contains(QString::fromUtf8(fall.gesagt))) << texte[0].toStdString();
        EXPECT_TRUE(texte[0].contains(QStringLiteral("disk is full"))) << texte[0].toStdString();
        dbMeldungen.leeren();
    }
}

TEST_F(ContLogTest, NoLogWindowForTheGenericVhfCode)
{
    ASSERT_NO_FATAL_FAILURE(neuesLog(u'0'));
    int laeufe = 0;
    ModalTreiber treiber([&](ThpForm& f) {
        ++laeufe;
        f.close();
    });
    oModulContestFkt->ZeigeContLog(nullptr);
    EXPECT_EQ(laeufe, 0);
}

} // namespace
} // namespace melvok::contlogtest
