// Routines of the results object that are written with the cover sheet and
// the contest formats; until then they write nothing.
#include "results/allerout.h"

namespace melvok {

// Gives the cover sheet routines and the list routines for STF, Cabrillo and EDI bodies that
// return at once, so that code calling them links and runs. No state of the results object is read
// or changed here, and nothing reaches the printer. Arguments passed by reference keep the values
// the caller gave them, so a caller has to set them before the call and can't take them as
// results.
void TAlleRout::Deckblatt_Get_GesODX_Loc_DXCC(std::int32_t&, std::int32_t&, std::int32_t&, QString&, TdbContest&, TdbContest&) {}
void TAlleRout::Deckblatt_Vorbereitung_VFDBTage(QString&, TdbContest&, TdbContest&) {}
void TAlleRout::Deckblatt_Vorbereitung_Naval(TArrLongint255&, TArrLongint255&, TArrLongint255&, TdbContest&, TdbContest&) {}
void TAlleRout::Deckblatt_Drucke_Adresse() {}
void TAlleRout::Deckblatt_Drucke_Titel(const TContestRec&) {}
void TAlleRout::Deckblatt_Drucke_Nummern(const TContestRec&, TdbContest&) {}
void TAlleRout::Deckblatt_Drucke_Teilnahmeart(const QString*, const TContestRec&, TdbContest&) {}
void TAlleRout::Deckblatt_Drucke_KopfWeitere(const TContestRec&, TdbContest&) {}
void TAlleRout::Deckblatt_DruckeWertungszeitraum(const TZeitraumVonBis&) {}
void TAlleRout::Deckblatt_DruckeTabelle_Titelzeile(const TContestRec&) {}
void TAlleRout::Deckblatt_DruckeTabelle_Bandzeile(int, const TContestRec&, const TArrLongint255&, const TArrLongint255&, const TArrLongint255&, const TArrLongint255&, const TArrLongint255&, const TArrLongint255&, TdbContest&, TdbContest&) {}
void TAlleRout::Deckblatt_DruckeLinie(const TContestRec&) {}
void TAlleRout::Deckblatt_DruckeSummenzeile(const TContestRec&) {}
void TAlleRout::Deckblatt_DruckeEndergebnis(const TContestRec&, TdbContest&, TdbContest&, TdbContest&) {}
void TAlleRout::Deckblatt_DruckeZusatz(const TContestRec&, std::int32_t, std::int32_t, const QString&, const QString&, const QString&, const QString&, const QString&, const QString&, TdbContest&) {}
void TAlleRout::Deckblatt_DruckeErklaerung(const TContestRec&, TdbContest&) {}
void TAlleRout::Liste_DruckeKopf_STF(const TContestRec&, TdbContest&, TdbContest&) {}
// The line routines for STF, Cabrillo and EDI return a null QString, for which isEmpty() is true.
// A caller that writes the returned text without testing it would write an empty text for a QSO.
QString TAlleRout::Liste_GetZeile_STF(const TContestRec&, TdbContest&, TdbContest&) { return QString(); }
void TAlleRout::Liste_DruckeEnde_STF(const TContestRec&, TdbContest&) {}
void TAlleRout::Liste_DruckeKopf_Cabrillo(const TContestRec&, TdbContest&, TdbContest&, TdbContest&) {}
QString TAlleRout::Liste_GetZeile_Cabrillo(const TContestRec&, TdbContest&, TdbContest&) { return QString(); }
void TAlleRout::Liste_DruckeEnde_Cabrillo(const TContestRec&, TdbContest&) {}
// The last parameter is a reference to a bool; it keeps whatever the caller put in.
void TAlleRout::Liste_DruckeKopf_EDI(const TContestRec&, TdbContest&, TdbContest&, char16_t, int, const QString&, const QString&, const QString&, const QString&, const QString&, bool&) {}
QString TAlleRout::Liste_GetZeile_EDI(const TContestRec&, TdbContest&, TdbContest&, bool) { return QString(); }

} // namespace melvok
