#pragma once
// The organisers' club and special stations that several contests score
// higher or count as call multipliers, kept in one place.
//
// The program ships no calls here: the organisers publish these lists with
// each year's rules, and they change. A call guessed in advance may belong to
// somebody else's station, and a log would then score points and multipliers
// that the organiser will not accept. Every list starts empty; the operator
// enters this year's calls from the organiser's rules (setClubStationen), and
// until then no call gets the club-station bonus and no call multiplier list
// is filled from here.

#include "contest/definitions/contesttype.h"

#include <QString>
#include <QStringList>

namespace melvok {

enum class ClubStationsListe {
    DTC,                  // Deutscher Telegraphie-Contest: the organising clubs' stations (2 points)
    DTCContest,           // DTC-Contest: the organiser's club stations (call multipliers)
    QCWA,                 // QCWA-Party: the club's stations (call multipliers, 10 points)
    VFDB1,                // VFDB-Contest, first list (10 points); the VFDB-Aktivitätstage
                          // score it without its first station (2 points)
    VFDB2,                // VFDB-Contest, second list (5 points)
    WN,                   // WNQAC and WNC: the organiser's club station (6 and 10 points)
    RheinlandPfalzAbende, // Rheinland-Pfalz Aktivitätsabende: call multipliers
    RheinlandPfalzWoche,  // Rheinland-Pfalz Aktivitätswoche: call multipliers
    DLPX,                 // DLPX: the organiser's club and special stations (call multipliers)
    SchwabenBonus,        // Schwaben-Contest: the two bonus stations (10 points)
    DSW,                  // DSW-Kurzcontest: the organiser's club stations (multiplier weight 9)
    StayHomeSonder,       // STAYHOME contest: the special-event calls accepted as call multipliers
};

// Every list, in declaration order (for a settings page or a table test).
inline constexpr ClubStationsListe kAlleClubStationsListen[] = {
    ClubStationsListe::DTC,           ClubStationsListe::DTCContest,
    ClubStationsListe::QCWA,          ClubStationsListe::VFDB1,
    ClubStationsListe::VFDB2,         ClubStationsListe::WN,
    ClubStationsListe::RheinlandPfalzAbende, ClubStationsListe::RheinlandPfalzWoche,
    ClubStationsListe::DLPX,          ClubStationsListe::SchwabenBonus,
    ClubStationsListe::DSW,           ClubStationsListe::StayHomeSonder,
};

// A short stable name of the list ("DTC", "VFDB1", ...), for storing it in
// the settings.
QString ClubStationsListenName(ClubStationsListe liste);

// The list as the operator entered it (empty until then).
QStringList ClubStationen(ClubStationsListe liste);

// Replaces the list. Calls are taken trimmed and in upper case; empty
// entries and repeats are left out, the order is kept.
void setClubStationen(ClubStationsListe liste, const QStringList& calls);

// Whether the call equals, as a whole, one of the list's calls (a portable
// suffix makes it another call).
bool IstClubStation(ClubStationsListe liste, const QString& call);

// Fills a call multiplier list from entry 1 with the list's calls, at most
// as many as it has room for; the entries after them stay as they are.
// ab: the number of leading calls of the list to leave out.
void ClubStationenEintragen(TDOKArray& ziel, ClubStationsListe liste, int ab = 0);

// For the contests whose call multipliers are the organiser's stations:
// while the operator has not entered this year's list, the contest counts
// no call multipliers. An empty allowed-calls list means "every call" to the
// rules engine, so without this every new call would count as a multiplier
// and the claimed score would be far too high. Run after the contest's block.
void ClubStationenCallMultisPruefen(TContestRec& r, char16_t contesttyp);

} // namespace melvok
