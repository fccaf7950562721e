// The reference data wired to the settings: the settings load and save
// reach the call parser, the mode table and the prefix table through the
// exchange the reference data installs, and the locator stores the own
// station's position in the settings.
#include "globals_setzen.h"
#include "prefix_fixture.h"

#include "refdata/locator.h"
#include "refdata/modi.h"
#include "refdata/refdata_globals.h"
#include "settings/setupdefs.h"
#include "settings/setuplade.h"
#include "settings/setups.h"
#include "services/services_globals.h"

using namespace melvok;
using namespace melvok::prefixtest;

namespace {

class SetupsAustauschTest : public PrefixDbFixture {
protected:
    static void SetUpTestSuite()
    {
        testsupport::installiereGlobals({installCoreGlobals, installServicesGlobals, installRefdataGlobals});
    }
    static void TearDownTestSuite() { freeGlobals(); }

    void SetUp() override
    {
        // The settings object and its table definitions, made here rather
        // than through the start-up list so other suites keep their list.
        vorherDatSetup = oDatSetup;
        oDatSetup = new ToDatSetup;
        erzeugeSetups();
        PrefixDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(oModi, nullptr);
        modiVorher = *oModi;
        schreibe(ePrefix, {
            {.prefix = "OE", .dxcc = "OE", .country = "Austria"},
            {.prefix = "DL", .dxcc = "DL", .country = "Germany"},
            {.prefix = "X", .dxcc = "X1E", .menue = "1"},
            {.prefix = "X", .dxcc = "X2E", .menue = "2"},
        });
    }
    void TearDown() override
    {
        *oModi = modiVorher;
        PrefixDbFixture::TearDown();
        freigebeSetups();
        delete oDatSetup;
        oDatSetup = vorherDatSetup;
    }

    ToDatSetup* vorherDatSetup = nullptr;
    ToModi modiVorher;
};

TEST_F(SetupsAustauschTest, ExchangeAnswersFromTheParserAndTheModeTable)
{
    SetupsAustausch& a = setupsAustausch();

    // Mode names in, read back from the mode table itself.
    a.ClearModiZus();
    a.AddModiZus(QStringLiteral("PSK63"), 2);
    EXPECT_EQ(oModi->GetModiZus(2), "PSK63");
    a.ClearEinzelModiAlt();
    a.AddEinzelModiAlt(QStringLiteral("OLIVIA"));
    EXPECT_EQ(oModi->AnzEinzelModiAlt(), 1);
    EXPECT_EQ(oModi->GetEinzelModiAlt(0), "OLIVIA");
    const struct {
        enumSetupModeName e;
        QString (*lies)();
    } namen[] = {
        {eSetupModeRTTY, [] { return oModi->getModeRTTY(); }},
        {eSetupModeAMTOR, [] { return oModi->getModeAMTOR(); }},
        {eSetupModePactor, [] { return oModi->getModePactor(); }},
        {eSetupModeFAX, [] { return oModi->getModeFAX(); }},
        {eSetupModeSSTV, [] { return oModi->getModeSSTV(); }},
        {eSetupModeATV, [] { return oModi->getModeATV(); }},
    };
    for (const auto& n : namen) {
        const QString name = QStringLiteral("NAME%1").arg(int(n.e));
        a.setModeName(n.e, name);
        EXPECT_EQ(n.lies(), name) << int(n.e);
        EXPECT_EQ(a.getModeName(n.e), name) << int(n.e);
    }

    // And out: what the mode table holds is what the save gets.
    oModi->AddModiZus(QStringLiteral("JT9"), 12);
    EXPECT_EQ(a.GetModiZus(12), "JT9");
    EXPECT_EQ(a.GetModiZus(2), "PSK63");

    // Call suffixes go into the parser's table, where the split sees them.
    a.setCallSuffix(10, QStringLiteral("QSX"), 0);
    EXPECT_EQ(oPrefix->getCallSuffix(10).C.str(), "QSX");
    std::uint8_t d = 255;
    EXPECT_TRUE(oPrefix->IstCallSuffix(QStringLiteral("QSX"), d));
    EXPECT_EQ(d, 0);
    QString c;
    a.getCallSuffix(1, c, d);
    EXPECT_EQ(c, "A") << "the parser's own first suffix";
    EXPECT_EQ(d, 255);
    a.getCallSuffix(19, c, d);
    EXPECT_EQ(c, QString()) << "no entry beyond 18";
    a.setCallSuffix(0, QStringLiteral("ZZ"), 1);
    for (int i = 1; i <= 18; ++i)
        EXPECT_NE(oPrefix->getCallSuffix(i).C.str(), "ZZ");

    // Without the objects the exchange keeps the values for the save.
    ToModi* modi = oModi;
    oModi = nullptr;
    a.AddModiZus(QStringLiteral("OHNE"), 4);
    EXPECT_EQ(a.GetModiZus(4), "OHNE");
    oModi = modi;
    EXPECT_EQ(oModi->GetModiZus(4), QString());
}

TEST_F(SetupsAustauschTest, SaveAndLoadCarryTheParserAndModeTableThrough)
{
    TCallSuffix cs;
    cs.C = "QSX";
    cs.D = 7;
    oPrefix->setCallSuffix(1, cs);
    cs.C = "AE";
    cs.D = 0;
    oPrefix->setCallSuffix(14, cs);
    oModi->ClearModiZus();
    oModi->AddModiZus(QStringLiteral("PSK63 PSK125"), 5);
    oModi->ClearEinzelModiAlt();
    oModi->AddEinzelModiAlt(QStringLiteral("OLIVIA"));
    oModi->setModeSSTV(QStringLiteral("SSTV-M1"));
    oSetups->GlobCall_ = QStringLiteral("OE1XYZ");

    ASSERT_TRUE(SpeichereSetupsInDB());
    // Forget everything in the objects; the load must bring it back.
    oPrefix->resetCallSuffix();
    oModi->ClearModiZus();
    oModi->ClearEinzelModiAlt();
    oModi->setModeSSTV(QString());
    oSetups->GlobCall_.clear();
    LadeSetupsAusDB();

    EXPECT_EQ(oPrefix->getCallSuffix(1).C.str(), "QSX");
    EXPECT_EQ(oPrefix->getCallSuffix(1).D, 7);
    EXPECT_EQ(oPrefix->getCallSuffix(2).C.str(), "AM") << "the parser's other suffixes were saved too";
    EXPECT_EQ(oPrefix->getCallSuffix(14).C.str(), "AE");
    EXPECT_EQ(oPrefix->getCallSuffix(14).D, 0);
    EXPECT_EQ(oModi->GetModiZus(5), "PSK63 PSK125");
    ASSERT_EQ(oModi->AnzEinzelModiAlt(), 1);
    EXPECT_EQ(oModi->GetEinzelModiAlt(0), "OLIVIA");
    EXPECT_EQ(oModi->getModeSSTV(), "SSTV-M1");

    // The own call's country came from the prefix table.
    EXPECT_EQ(oSetups->_GlobDOKDXCC, "OE");
    EXPECT_EQ(oSetups->getWeitere()->DOK, "ADL");
    EXPECT_EQ(oSetups->getWeitere()->LDK, "Gebiet2");
}

TEST_F(SetupsAustauschTest, OwnCountryLookUpNeverOpensTheChoice)
{
    SetupsAustausch& a = setupsAustausch();
    QString dxcc = QStringLiteral("vorher");
    EXPECT_TRUE(a.FindeDXCC(QStringLiteral("DL1ABC"), dxcc));
    EXPECT_EQ(dxcc, "DL");

    // A call of a choice group: the choice runs with the dialog switch off,
    // and the switch is back afterwards.
    QList<bool> schalterBeiWahl;
    installAuswahlDXCC([&](TdbPrefix& db, const QString&, const QString&, const QString&, const QString&,
                           std::int32_t, bool) {
        schalterBeiWahl << oPrefix->GlobPrefixMenue;
        return db.FindePrefixMenue(QStringLiteral("X"), QStringLiteral("2"));
    });
    oPrefix->GlobPrefixMenue = true;
    EXPECT_TRUE(a.FindeDXCC(QStringLiteral("X5AB"), dxcc));
    EXPECT_EQ(dxcc, "X2E");
    EXPECT_EQ(schalterBeiWahl, QList<bool>{false});
    EXPECT_TRUE(oPrefix->GlobPrefixMenue);

    // Unknown and empty calls find nothing and leave the answer alone.
    dxcc = QStringLiteral("vorher");
    EXPECT_FALSE(a.FindeDXCC(QStringLiteral("ZZ9ZZ"), dxcc));
    EXPECT_FALSE(a.FindeDXCC(QString(), dxcc));
    EXPECT_EQ(dxcc, "vorher");

    // Without the prefix table definitions or a data folder there is
    // nothing to ask.
    ToDatPrefix* dat = oDatPrefix;
    oDatPrefix = nullptr;
    EXPECT_FALSE(a.FindeDXCC(QStringLiteral("DL1ABC"), dxcc));
    oDatPrefix = dat;
    setups.dirs[DirDaten].clear();
    EXPECT_FALSE(a.FindeDXCC(QStringLiteral("DL1ABC"), dxcc));
    EXPECT_EQ(dxcc, "vorher");
}

TEST_F(SetupsAustauschTest, LocatorStoresTheOwnPositionInTheSettings)
{
    ToSetupEigDaten eig = *oSetups->getEigDaten();
    eig.Name_ = QStringLiteral("Erika");
    oSetups->setEigDaten(eig);

    ToLocator loc;
    double lon = 0, lat = 0;
    ASSERT_TRUE(loc.Loc2Grad(QStringLiteral("JN48"), lon, lat));
    EXPECT_TRUE(loc.SetLaengeBreiteSetup(QStringLiteral("JN48")));
    EXPECT_DOUBLE_EQ(oSetups->getEigDaten()->eigLaenge, lon);
    EXPECT_DOUBLE_EQ(oSetups->getEigDaten()->eigBreite, lat);
    EXPECT_NEAR(lon, 9.0417, 1e-3);
    EXPECT_NEAR(lat, 48.5208, 1e-3);
    EXPECT_EQ(oSetups->getEigDaten()->Name_, "Erika") << "the rest of the station data stays";

    // West of Greenwich the longitude is stored east, 0..360.
    EXPECT_TRUE(loc.SetLaengeBreiteSetup(QStringLiteral("FN31pr")));
    EXPECT_GT(oSetups->getEigDaten()->eigLaenge, 180.0);
    EXPECT_GT(oSetups->getEigDaten()->eigBreite, 41.0);

    // An unreadable locator leaves the stored position as it was.
    const double vorherL = oSetups->getEigDaten()->eigLaenge;
    const double vorherB = oSetups->getEigDaten()->eigBreite;
    for (const char* falsch : {"", "J", "JN48Q4", "SN48", "JN48QMX"}) {
        EXPECT_FALSE(loc.SetLaengeBreiteSetup(QString::fromLatin1(falsch))) << falsch;
        EXPECT_EQ(oSetups->getEigDaten()->eigLaenge, vorherL) << falsch;
        EXPECT_EQ(oSetups->getEigDaten()->eigBreite, vorherB) << falsch;
    }
}

} // namespace
