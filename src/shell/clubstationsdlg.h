#pragma once
// The organisers' club-station call lists as the operator keeps them: a
// small window with one line per list (calls separated by blanks or
// commas), opened from the set-up window beside "Regeln", and the storing
// of the lists with the suite's settings (the settings' registry branch,
// one value per list named after ClubStationsListenName). The program
// start loads them (LadeClubStationsListen) before any log is scored.

#include "ui/forms/hpform.h"

#include <QString>
#include <QStringList>

#include <vector>

class QLabel;

namespace melvok {

class ThpBitBtn;
class ThpEdit;

// The settings key the lists are stored under.
QString clubStationsSchluessel();
// The calls of one entry line: blanks and commas separate them.
QStringList clubStationsZeileLesen(const QString& zeile);
// Reads every stored list into the rules engine's lists (a list without a
// stored value is empty).
void LadeClubStationsListen();
// Stores every list as the rules engine holds it; False when a list could
// not be stored.
[[nodiscard]] bool SpeichereClubStationsListen();

class TClubStationsForm : public ThpForm {
public:
    explicit TClubStationsForm(QWidget* owner = nullptr);

    // The lines from the lists, and the lists from the lines (then stored).
    void DatenInForm();
    [[nodiscard]] bool DatenAusForm();
    void btnOKClick();

    // One label and one line per list, in the lists' order.
    std::vector<QLabel*> lListe;
    std::vector<ThpEdit*> eListe;
    QLabel* lHinweis = nullptr;
    ThpBitBtn* btnOK = nullptr;
    ThpBitBtn* btnAbbruch = nullptr;
};

// Opens the window modally; True when the lists were taken over.
bool ZeigeClubStationsListen(QWidget* owner);

} // namespace melvok
