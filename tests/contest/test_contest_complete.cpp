// Completeness of the contest definitions: every code of the code table has
// its definition block and its points rule, except the codes listed below,
// whose families are still to come. A code leaves the list in the same
// change that gives it its block and its rule; '0', the generic VHF/UHF
// contest, keeps the frame's defaults and has no rule of its own for good.
#include "contest/contestcodes.h"
#include "contest/contestpunkte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace melvok::contesttest {

namespace {

// One code a line, so that families can take their codes out independently.
constexpr char16_t kNochOhneBlockUndRegel[] = {
    u'\x08', // FUNK.TAG Kassel Contest
    u'\x0c', // Ausbildungscontest SSB,FM/2m
    u'\x0e', // UKW Sommer Fieldday
    u'\x10', // Weihnachtswettbewerb
    u'\x11', // IARU-Contest (50/70 MHz)
    u'\x12', // IARU-Contest (2 m)
    u'\x13', // Kulturerbe-Contest
    u'\x14', // MountainDay
    u'\x17', // 10m-Einsteigercontest
    u'.', // STAYHOME Contest (COVID-19 RC-EVENT)
    u'0', // UKW-Contest
    u'8', // AGCW - VHF/UHF-Contest
    u'9', // IARU-Region-1-Fieldday
    u'C', // Brandenburg-Berlin-Contest
    u'E', // Europatag der Schulstationen
    u'F', // Aktivitätswettbewerb Franken
    u'G', // Hessencontest
    u'I', // Kurzwellenaktivitätstag des Distriktes Nordsee
    u'J', // Hamburg Contest
    u'K', // Herbst-Contest Köln-Aachen
    u'L', // Aktivitäts-Tage (Ruhrgebietscontest)
    u'N', // Nordic Activity Contest
    u'O', // Aktivitätswochenende SH
    u'Q', // Schwaben-Contest
    u'R', // Rheinland-Pfalz - Aktivitätsabende
    u'S', // Aktivitätswettbewerbe H, S, W
    u'T', // Thüringen-Contest
    u'X', // DARC-Weihnachtscontest
    u'Z', // IPARC-Contest
    u'a', // Nordrhein-Aktivität
    u'c', // Westfalen Nord Aktivitätstag
    u'd', // SAAR-Contest
    u'e', // Nord-Contest
    u'g', // UKW Nordsee-Contest
    u'h', // Rheinland-Pfalz - Aktivitätswoche
    u'j', // MSSprint-Contest
    u'l', // Aktivitätstag des Distriktes Nordsee
    u'm', // Großraum-Mobilwettbewerb 80m
    u't', // DARC-Ostercontest
    u'u', // DARC-Ausbildungscontest
    u'y', // Westfalen Süd Aktivitätstag
};

bool nochOffen(char16_t code)
{
    return std::find(std::begin(kNochOhneBlockUndRegel), std::end(kNochOhneBlockUndRegel), code)
        != std::end(kNochOhneBlockUndRegel);
}

} // namespace

TEST(ContestComplete, EveryCodeHasBlockAndPointsRuleExceptTheOpenList)
{
    for (const TContestCodeZeile& z : contestCodes()) {
        SCOPED_TRACE(QString::fromUtf8(z.name).toStdString());
        const TPunkteRegelZeile* regel = punkteRegelZeile(z.code);
        const bool fertig = z.block != nullptr && regel != nullptr && regel->hatRegel();
        if (nochOffen(z.code)) {
            // A listed code that is done must leave the list.
            EXPECT_FALSE(fertig) << "code " << int(z.code) << " is complete: take it off the open list";
        } else {
            EXPECT_NE(z.block, nullptr) << "code " << int(z.code) << " has no definition block";
            ASSERT_NE(regel, nullptr) << "code " << int(z.code) << " has no row in the points table";
            EXPECT_TRUE(regel->hatRegel()) << "code " << int(z.code) << " has no points rule";
        }
    }
}

TEST(ContestComplete, OpenListHoldsOnlyKnownCodesOnce)
{
    for (char16_t c : kNochOhneBlockUndRegel) {
        EXPECT_NE(contestCodeZeile(c), nullptr) << int(c);
        EXPECT_EQ(std::count(std::begin(kNochOhneBlockUndRegel), std::end(kNochOhneBlockUndRegel), c), 1) << int(c);
    }
}

} // namespace melvok::contesttest
