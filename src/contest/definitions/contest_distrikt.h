#pragma once
// What the definition blocks of the German district contests share: filling
// the DOK and district lists from entry 1, the district print set, and the
// locator as a further exchange part.

#include "contest/definitions/contest_austausch.h"
#include "contest/definitions/contestcodes.h"

#include <QStringList>

#include <initializer_list>

namespace melvok {

// The club and special stations that count as call multipliers in the
// Rheinland-Pfalz evenings (false) and week (true): the operator's lists in
// clubstationen.h, empty until this year's calls are entered. The record
// has room for 100 calls.
QStringList RheinlandPfalzCallMultis(bool aktivitaetswoche);
void setRheinlandPfalzCallMultis(bool aktivitaetswoche, const QStringList& calls);

} // namespace melvok

namespace melvok::distrikt {

// Fills a DOK list from entry 1; the entries after the given ones stay empty.
inline void doksSetzen(TDOKArray& liste, std::initializer_list<const char*> doks)
{
    int i = 1;
    for (const char* d : doks)
        liste[i++] = d;
}

// Fills a district list from element 1.
inline void distrikteSetzen(TDistriktArray& liste, std::initializer_list<char16_t> distrikte)
{
    int i = 1;
    for (char16_t d : distrikte)
        liste[i++] = d;
}

// The DOKs and districts that earn the contest's bonus points are also the
// ones that count as multipliers: both lists hold the same entries.
inline void punktelistenAlsMultilisten(TContestRec& r)
{
    r.DOKMultiErlaubtArray = r.DOKPunkteArray;
    r.DistriktMultiErlaubtArray = r.DistriktPunkteArray;
}

// E-Log cover sheet and QSO list, ADIF, paper cover sheet and QSO list, Cabrillo.
inline void distriktDrucksatz(TContestRec& r)
{
    r.Drucken.set({eDruckMenueELogDeckblatt, eDruckMenueELogListe, eDruckMenueADIF, eDruckMenuePapierDeckblatt,
                   eDruckMenuePapierListe, eDruckMenueCabrillo});
}

// What every district block sets first: the edition's title texts, the help
// context, the evaluation switch off and all 20 category rows cleared.
inline void distriktGrundwerte(TContestBlockKontext& k)
{
    k.editionsTitel();
    k.r.Hilfeindex = 500010401;
    k.r.SchalterAuswertungSichtbar = false;
    k.kategorienLeeren();
}

} // namespace melvok::distrikt
