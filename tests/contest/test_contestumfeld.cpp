// The contest services' prefix look-up of today answers from the main
// prefix table once the contest library has started.
#include "contest_fixture.h"

#include "contest/definitions/contestfkt.h"
#include "contest/contestservices.h"
#include "core/dates/dateclock.h"
#include "core/dates/hpdates.h"
#include "refdata/dbprefix.h"
#include "refdata/prefix.h"

#include <QTimeZone>

namespace melvok::contesttest {
namespace {

// The contest folders and the data folder the prefix tables live in.
struct UmfeldOrdner : ContestOrdner {
    SetupDirsView getDirs() const override
    {
        SetupDirsView d = ContestOrdner::getDirs();
        d[DirDaten] = ordner;
        return d;
    }
};

class ContestUmfeldTest : public ContestTest {
protected:
    void SetUp() override
    {
        ContestTest::SetUp();
        // Other suites of this program put the quiet services back when they
        // end; the library's start installs the real one again.
        installContestGlobals();
        ordner.ordner = view.ordner;
        installSetupsView(&ordner);
        uhr.setNowUtc(QDateTime(QDate(2024, 6, 1), QTime(12, 0), QTimeZone::utc()));
        oDates->setClock(&uhr);
        ASSERT_NE(oPrefix, nullptr);
        ASSERT_NE(oContestFkt, nullptr);
        struct Zeile {
            const char* prefix;
            const char* dxcc;
            const char* kontinent;
            std::int32_t bis;
        };
        const Zeile zeilen[] = {
            {"OE", "OE", "EU", 0},
            {"HB", "HB9", "EU", 0},
            {"K", "K", "NA", 0},
            {"QV", "QV", "OC", ToDates::DMYtoDate(31, 12, 2020)}, // no longer valid today
        };
        TdbPrefix t(ePrefix, eTreiberSQLite);
        ASSERT_NE(t.getDB(), nullptr);
        for (const Zeile& z : zeilen) {
            t.Clear();
            t.SetPrefix(QString::fromLatin1(z.prefix));
            t.SetDXCC(QString::fromLatin1(z.dxcc));
            t.SetContinent(QString::fromLatin1(z.kontinent));
            t.SetCountry(QStringLiteral("Land ") + QString::fromLatin1(z.dxcc));
            t.SetIstPref(QLatin1Char('J'));
            t.SetBis(z.bis);
            ASSERT_TRUE(t.Add(eDBAddStd)) << z.prefix;
        }
    }
    void TearDown() override
    {
        oDates->setClock(nullptr);
        ContestTest::TearDown();
    }

    UmfeldOrdner ordner;
    FixedDateClock uhr;
};

TEST_F(ContestUmfeldTest, TodaysPrefixComesFromTheMainTable)
{
    struct Fall {
        const char* call;
        bool gefunden;
        const char* dxcc;
        const char* kontinent;
    };
    const Fall faelle[] = {
        {"OE3ABC", true, "OE", "EU"},
        {"K1XX", true, "K", "NA"},
        {"QV1AB", false, "", ""}, // the row ended before today
        {"ZZ9ZZ", false, "", ""},
        {"", false, "", ""},
    };
    oPrefix->GlobPrefixMenue = true;
    for (const Fall& f : faelle) {
        QString dxcc = QStringLiteral("-");
        QString kontinent = QStringLiteral("-");
        EXPECT_EQ(contestUmfeld().FindePrefixHeute(QString::fromLatin1(f.call), dxcc, kontinent), f.gefunden)
            << f.call;
        if (f.gefunden) {
            EXPECT_EQ(dxcc, QString::fromLatin1(f.dxcc)) << f.call;
            EXPECT_EQ(kontinent, QString::fromLatin1(f.kontinent)) << f.call;
        }
    }
    EXPECT_TRUE(oPrefix->GlobPrefixMenue) << "the choice switch is back after each look-up";
    EXPECT_TRUE(meldungen.texte.isEmpty()) << meldungen.texte.join(QLatin1Char('|')).toStdString();

    // The area caption of the contest services asks through the same look-up.
    EXPECT_EQ(oContestFkt->getDOKBezeichnung(QStringLiteral("OE3ABC/P")), "ADL");
    EXPECT_EQ(oContestFkt->getDOKBezeichnung(QStringLiteral("HB9XY")), "Kanton");
    EXPECT_EQ(oContestFkt->getDOKBezeichnung(QStringLiteral("K1XX")), "Gebiet");

    // Without a data folder nothing is looked up (and no table is made in
    // the current folder).
    installSetupsView(&view);
    QString dxcc, kontinent;
    EXPECT_FALSE(contestUmfeld().FindePrefixHeute(QStringLiteral("OE3ABC"), dxcc, kontinent));
}

} // namespace
} // namespace melvok::contesttest
