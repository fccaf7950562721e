// The organisers' club-station lists: the program ships none, so until the
// operator enters this year's lists no call scores a club-station bonus and
// no definition fills a call multiplier list.
#include "club_fixture.h"

#include "contest/definitions/clubstationen.h"
#include "contest/definitions/contestblocks.h"
#include "contest/definitions/contestcodes.h"

#include <QSet>

namespace melvok::contesttest {

TEST(ClubStationen, EveryListStartsEmptyAndHasItsOwnName)
{
    QSet<QString> namen;
    for (ClubStationsListe l : kAlleClubStationsListen) {
        const QString name = ClubStationsListenName(l);
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(name.isEmpty());
        namen.insert(name);
        // Tests that set a list put the previous one back, so this is still
        // the state the program starts in.
        EXPECT_TRUE(ClubStationen(l).isEmpty());
        EXPECT_FALSE(IstClubStation(l, QStringLiteral("DL0AA")));
        EXPECT_FALSE(IstClubStation(l, QString()));
    }
    EXPECT_EQ(namen.size(), qsizetype(std::size(kAlleClubStationsListen)));
}

TEST(ClubStationen, ListsAreKeptApart)
{
    ClubStationenSicherung vorher;
    setClubStationen(ClubStationsListe::VFDB2, {QStringLiteral("dl0xx/p")});
    EXPECT_TRUE(IstClubStation(ClubStationsListe::VFDB2, QStringLiteral("DL0XX/P")));
    // A call equals a list entry as a whole only.
    EXPECT_FALSE(IstClubStation(ClubStationsListe::VFDB2, QStringLiteral("DL0XX")));
    EXPECT_FALSE(IstClubStation(ClubStationsListe::VFDB1, QStringLiteral("DL0XX/P")));
    EXPECT_TRUE(ClubStationen(ClubStationsListe::VFDB1).isEmpty());
}

class ClubStationenLeer : public ClubContestTest {
protected:
    void SetUp() override
    {
        ClubContestTest::SetUp();
        for (ClubStationsListe l : kAlleClubStationsListen)
            setClubStationen(l, {});
    }
};

// With the lists as shipped (all empty): the definition of no contest and
// category fills a call multiplier list.
TEST_F(ClubStationenLeer, NoDefinitionFillsCallMultipliers)
{
    for (const TContestCodeZeile& z : contestCodes()) {
        if (!z.block)
            continue;
        for (int art = 0; art <= 20; ++art) {
            TContestKopf kopf{};
            kopf.Teilnahmeart = std::uint8_t(art);
            TContestRec rec;
            oContestFkt->InitContestRecKopf(rec, kopf, z.code, 1);
            for (int i = 1; i <= rec.CallMultiErlaubtArray.size(); ++i)
                EXPECT_TRUE(rec.CallMultiErlaubtArray[i].isEmpty())
                    << z.name << " category " << art << " entry " << i << ": "
                    << rec.CallMultiErlaubtArray[i].str().toStdString();
        }
    }
}


// An empty allowed-calls list means "every call" to the rules engine, so the
// contests whose call multipliers are the organiser's stations count no call
// multipliers until the operator has entered this year's list.
TEST_F(ClubStationenLeer, CallMultipliersWaitForTheOrganisersList)
{
    const struct {
        char16_t code;
        ClubStationsListe liste;
    } faelle[] = {{u'!', ClubStationsListe::DLPX},
                  {u'D', ClubStationsListe::DTCContest},
                  {u'k', ClubStationsListe::QCWA},
                  {u'R', ClubStationsListe::RheinlandPfalzAbende},
                  {u'h', ClubStationsListe::RheinlandPfalzWoche}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(QString(QChar(f.code)).toStdString());
        for (int art = 0; art <= 4; ++art) {
            TContestKopf kopf{};
            kopf.Teilnahmeart = std::uint8_t(art);
            TContestRec leer;
            oContestFkt->InitContestRecKopf(leer, kopf, f.code, 1);
            EXPECT_FALSE(leer.MultiSet.contains(eMultiCall)) << "category " << art;
        }
        ClubStationenSicherung vorher;
        setClubStationen(f.liste, {QStringLiteral("DL0ZZ")});
        TContestKopf kopf{};
        kopf.Teilnahmeart = 1;
        TContestRec mitListe;
        oContestFkt->InitContestRecKopf(mitListe, kopf, f.code, 1);
        EXPECT_TRUE(mitListe.MultiSet.contains(eMultiCall));
        EXPECT_EQ(mitListe.CallMultiErlaubtArray[1].str(), QStringLiteral("DL0ZZ"));
    }
}

// With the lists as shipped, a call that would be one of the organiser's
// stations scores what any other station of its kind scores.
TEST_F(ClubStationenLeer, NoCallScoresTheClubStationBonus)
{
    const struct {
        char code;
        const char* call;
        const char* rstr;
        const char* dok;
        int punkte;     // without a list
        int mitListe;   // once the call is on the contest's list
        ClubStationsListe liste;
    } faelle[] = {
        {'A', "DL0DTC", "599ABC", "", 1, 2, ClubStationsListe::DTC},
        {'k', "DL0QCW", "59", "", 1, 10, ClubStationsListe::QCWA},
        {'Y', "DL0VFD", "59", "A01", 1, 10, ClubStationsListe::VFDB1},
        {'Y', "DL0VFB", "59", "A01", 1, 5, ClubStationsListe::VFDB2},
        {'2', "DL0WN", "59", "A01", 2, 6, ClubStationsListe::WN},    // a German call scores 2
        {'3', "DL0WN", "59", "", 5, 10, ClubStationsListe::WN},      // a German call scores 5
        {'Q', "DM7XY", "59", "T01", 5, 10, ClubStationsListe::SchwabenBonus},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(1, f.code) + " " + f.call);
        legeLogAn(f.code, 1);
        const QString call = QString::fromLatin1(f.call);
        EXPECT_EQ(punkteVon({call, QString::fromLatin1(f.rstr), QString::fromLatin1(f.dok)}), f.punkte);
        // The same QSO once the operator has entered the list (the log is
        // new, so the QSO is no repeat).
        setClubStationen(f.liste, {call});
        legeLogAn(f.code, 1);
        EXPECT_EQ(punkteVon({call, QString::fromLatin1(f.rstr), QString::fromLatin1(f.dok)}), f.mitListe);
        setClubStationen(f.liste, {});
    }

    // The VFDB-Aktivitätstage take the VFDB-Contest's first list without its
    // first station.
    legeLogAn('o', 1);
    EXPECT_EQ(punkteVon({QStringLiteral("DK0FD"), QStringLiteral("59")}), 1);
    setClubStationen(ClubStationsListe::VFDB1, {QStringLiteral("DL0VFD"), QStringLiteral("DK0FD")});
    legeLogAn('o', 1);
    EXPECT_EQ(punkteVon({QStringLiteral("DK0FD"), QStringLiteral("59")}), 2);
    EXPECT_EQ(punkteVon({QStringLiteral("DL0VFD"), QStringLiteral("59")}), 1);
}

} // namespace melvok::contesttest
