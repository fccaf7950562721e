#pragma once
// Keeps the operator's club-station lists as they were before a test: a
// test sets the lists it needs and this puts the previous ones back.

#include "contest/definitions/clubstationen.h"

#include <QStringList>

#include <array>
#include <iterator>

namespace melvok::contesttest {

class ClubStationenSicherung {
public:
    ClubStationenSicherung()
    {
        for (std::size_t i = 0; i < alt.size(); ++i)
            alt[i] = ClubStationen(kAlleClubStationsListen[i]);
    }
    ~ClubStationenSicherung()
    {
        for (std::size_t i = 0; i < alt.size(); ++i)
            setClubStationen(kAlleClubStationsListen[i], alt[i]);
    }
    ClubStationenSicherung(const ClubStationenSicherung&) = delete;
    ClubStationenSicherung& operator=(const ClubStationenSicherung&) = delete;

private:
    std::array<QStringList, std::size(kAlleClubStationsListen)> alt;
};

} // namespace melvok::contesttest
