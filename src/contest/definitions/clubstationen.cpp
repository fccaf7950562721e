// The organisers' club-station lists: one slot a list, empty until the
// operator enters the calls of this year's rules.
#include "contest/definitions/clubstationen.h"

#include <QMutex>
#include <QMutexLocker>

#include <array>
#include <iterator>

namespace melvok {

namespace {

// The slot count follows kAlleClubStationsListen, twelve at present. A new enumerator must also go
// into that array, in declaration order, or it gets no slot of its own here.
constexpr std::size_t kClubStationsListenAnzahl = std::size(kAlleClubStationsListen);

struct ClubStationsSpeicher {
    QMutex sperre;
    std::array<QStringList, kClubStationsListenAnzahl> listen;
};

// The lists are read while a log is scored and replaced from the settings;
// the lock keeps a reader from seeing a list half replaced.
ClubStationsSpeicher& clubStationsSpeicher()
{
    // Built on the first call, and C++ makes that construction thread-safe, so code running before
    // main may use the lists too.
    static ClubStationsSpeicher speicher;
    return speicher;
}

std::size_t clubStationsIndex(ClubStationsListe liste)
{
    // The enumerator's value is the slot number: DTC is 0, StayHomeSonder 11. This holds as long
    // as the enumerators carry no explicit values.
    const auto i = static_cast<std::size_t>(liste);
    Q_ASSERT(i < kClubStationsListenAnzahl);
    // With assertions compiled out, a value out of range lands on slot 0 instead of outside the
    // array.
    return i < kClubStationsListenAnzahl ? i : 0;
}

} // namespace

QString ClubStationsListenName(ClubStationsListe liste)
{
    // Without a default branch the compiler can warn when a new enumerator has no name yet.
    switch (liste) {
    case ClubStationsListe::DTC: return QStringLiteral("DTC");
    case ClubStationsListe::DTCContest: return QStringLiteral("DTCContest");
    case ClubStationsListe::QCWA: return QStringLiteral("QCWA");
    case ClubStationsListe::VFDB1: return QStringLiteral("VFDB1");
    case ClubStationsListe::VFDB2: return QStringLiteral("VFDB2");
    case ClubStationsListe::WN: return QStringLiteral("WN");
    case ClubStationsListe::RheinlandPfalzAbende: return QStringLiteral("RheinlandPfalzAbende");
    case ClubStationsListe::RheinlandPfalzWoche: return QStringLiteral("RheinlandPfalzWoche");
    case ClubStationsListe::DLPX: return QStringLiteral("DLPX");
    case ClubStationsListe::SchwabenBonus: return QStringLiteral("SchwabenBonus");
    case ClubStationsListe::DSW: return QStringLiteral("DSW");
    case ClubStationsListe::StayHomeSonder: return QStringLiteral("StayHomeSonder");
    }
    return {};
}

QStringList ClubStationen(ClubStationsListe liste)
{
    ClubStationsSpeicher& s = clubStationsSpeicher();
    QMutexLocker lock(&s.sperre);
    // The result is a copy made under the lock, so callers can walk through it unlocked while
    // setClubStationen replaces the list.
    return s.listen[clubStationsIndex(liste)];
}

void setClubStationen(ClubStationsListe liste, const QStringList& calls)
{
    // The cleaned list is built before the lock is taken; readers wait only for the assignment.
    // The entries " abc ", "ABC" and "" leave the single entry "ABC".
    QStringList sauber;
    for (const QString& c : calls) {
        const QString call = c.trimmed().toUpper();
        if (!call.isEmpty() && !sauber.contains(call))
            sauber << call;
    }
    ClubStationsSpeicher& s = clubStationsSpeicher();
    QMutexLocker lock(&s.sperre);
    s.listen[clubStationsIndex(liste)] = sauber;
}

bool IstClubStation(ClubStationsListe liste, const QString& call)
{
    if (call.isEmpty())
        return false;
    ClubStationsSpeicher& s = clubStationsSpeicher();
    QMutexLocker lock(&s.sperre);
    // The comparison is exact and the stored calls are in upper case; the argument is not
    // normalised here, so it has to arrive trimmed and in upper case.
    return s.listen[clubStationsIndex(liste)].contains(call);
}

void ClubStationenEintragen(TDOKArray& ziel, ClubStationsListe liste, int ab)
{
    const QStringList calls = ClubStationen(liste);
    int i = 1;
    // The source counts from 0, the target from 1: with ab = 1 a list of three calls puts its
    // second and third into entries 1 and 2. A negative ab counts as 0.
    for (qsizetype n = qMax(ab, 0); n < calls.size() && i <= ziel.size(); ++n)
        ziel[i++] = calls[n];
}

void ClubStationenCallMultisPruefen(TContestRec& r, char16_t contesttyp)
{
    // Left unset on purpose: each case assigns it, and the default branch returns before it is
    // read.
    ClubStationsListe liste;
    switch (contesttyp) {
    case u'!': liste = ClubStationsListe::DLPX; break;
    case u'D': liste = ClubStationsListe::DTCContest; break;
    case u'k': liste = ClubStationsListe::QCWA; break;
    case u'R': liste = ClubStationsListe::RheinlandPfalzAbende; break;
    case u'h': liste = ClubStationsListe::RheinlandPfalzWoche; break;
    default: return;
    }
    // Only the call multiplier is taken out; the other multiplier kinds of the contest stay in the
    // set.
    if (ClubStationen(liste).isEmpty())
        r.MultiSet.exclude(eMultiCall);
}

} // namespace melvok
