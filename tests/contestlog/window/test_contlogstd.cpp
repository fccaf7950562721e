// The log window's life cycle: the rolling protocol cut at creation, the
// zoom check against the desktop, the close handling that runs once and
// writes the band and mode positions, the module object's factory.
#include "../contlog_fixture.h"

#include "core/text/cp1252.h"

#include <QFile>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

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
