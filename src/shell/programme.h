#pragma once
// The maker's windows on its other programs: Twagprogramme, a fixed-size
// dialog with one large picture of the program family, link buttons to web
// pages and a mail address (opened only through the web service) and the
// maker's address line; a second after it opens, Twagprogramme2 shows once
// over it: one picture, a link to the suite's page, a mail link and the
// address line.

#include "ui/forms/hpform.h"

#include <QTimer>

class QLabel;

namespace melvok {

class ThpBitBtn;

class Twagprogramme2 : public ThpForm {
public:
    explicit Twagprogramme2(QWidget* owner);

    QLabel* Image1 = nullptr;
    ThpBitBtn* btnSuite = nullptr;
    ThpBitBtn* btnMail = nullptr;
    QLabel* lAdresse = nullptr;
    ThpBitBtn* btnendeXv4 = nullptr;
};

class Twagprogramme : public ThpForm {
public:
    explicit Twagprogramme(QWidget* owner);

    QLabel* Image1 = nullptr;
    QLabel* lText = nullptr;
    ThpBitBtn* btnLogbuch = nullptr;
    ThpBitBtn* btnContest = nullptr;
    ThpBitBtn* btnMail = nullptr;
    QLabel* lAdresse = nullptr;
    ThpBitBtn* btnendeXv4 = nullptr;
    QTimer Timer1;
    // How often the second window has been shown during this opening.
    int zweitesGezeigt = 0;

    void Timer1Timer();

    // The delay before the second window, for every new window (tests set
    // it to 0).
    static int timerIntervallMs;
};

// The link targets of both windows: the settings "Webportal",
// "Programmseite" and "Mailadresse" of the web group (empty while not set),
// and the maker's line with those of them that are set.
QString ProgrammeWebseite();
QString ProgrammeSuiteWebseite();
QString ProgrammeMailadresse();
QString ProgrammeAdresszeile();

// Opens Twagprogramme modally (behind TContestFkt.InfoFensterProgramme).
void ZeigeWeitereProgramme();

} // namespace melvok
