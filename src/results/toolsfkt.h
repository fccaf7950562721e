#pragma once
// The small tool dialogs behind one facade, TToolsFkt: the one-line input
// (TToolsZeileEing...) and the question what to do with QSOs that already
// stand in a target log (TToolsFrageEinfuegen...). Each dialog is the
// window triad: a form built in code, a controller that moves a plain
// record into and out of it, and what the facade calls.

#include "ui/forms/hpform.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>

class QLabel;
class QPushButton;

namespace melvok {

class ThpBitBtn;
class ThpEdit;
class TZDVonBis;

// --- Line input --------------------------------------------------------------

struct TToolsZeileEingCtrlRec {
    QString caption_s;
    QString lcaption_s;
    QString ezeile_s;
    QString lUntereingabe_s;
    bool mitschalteremail_b = false;
    int maxzeichen_i = 0;
    QString CallFuerEMail_s;
    QString auswahlkennung_s;
};

class TToolsZeileEingCtrl;

class TToolsZeileEingForm : public ThpForm {
public:
    explicit TToolsZeileEingForm(QWidget* owner, TToolsZeileEingCtrl* ctrl);

    QLabel* lcaption = nullptr;
    ThpEdit* eZeile = nullptr;
    QLabel* lUntereingabe = nullptr;
    QWidget* Panel1 = nullptr;
    ThpBitBtn* btnemail = nullptr;
    ThpBitBtn* btnOK = nullptr;
    ThpBitBtn* btnabbruch = nullptr;

private:
    TToolsZeileEingCtrl* m_ctrl;
};

class TToolsZeileEingCtrl {
public:
    void Init(QWidget* aowner, const QString& caption, const QString& aufforderung, const QString& text,
              const QString& SchalterEMailDatei, int maxZeichen, const QString& AuswahlKennung);
    // True after OK: text then holds the input.
    bool Execute();
    void EMailDatei();
    void AddKeyerCh(QChar ch) { keyers += ch; }
    void SendeKeyer() {}
    // The pick list's file: the data folder, the list's name and ".txt".
    static QString auswahlDatei(const QString& kennung);

    QWidget* aowner = nullptr;
    QString caption;
    QString aufforderung;
    QString SchalterEMailDatei;
    QString keyers;
    int maxzeichen = 0;
    QString auswahlkennung;
    QString text;
    bool SendeZeichenKeyer = false;
    std::uint8_t KeyerSchema = 0;
    QString lUntereingabetext; // not used

private:
    void DatenInForm(TToolsZeileEingForm& f, const TToolsZeileEingCtrlRec& r);
    void DatenAusForm(TToolsZeileEingForm& f, TToolsZeileEingCtrlRec& r);
};

class TToolsZeileEingFkt {
public:
    // Opens the address with the default program (mail for an address with @).
    void SendeEMail(const QString& Adresse);
    void SendeKeyer(const QString& s, std::uint8_t keyerschema) { (void)s; (void)keyerschema; }
};

// --- Insert question -----------------------------------------------------------

struct TToolsFrageEinfuegenCtrlRec {
    QString l1_s;
};

class TToolsFrageEinfuegenForm : public ThpForm {
public:
    explicit TToolsFrageEinfuegenForm(QWidget* owner);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    // The seven answers, in the order of their results 1 to 7.
    ThpBitBtn* knoepfe[7] = {};
    // The number of the button pressed; 0 while none was.
    int gewaehlt = 0;
};

class TToolsFrageEinfuegenCtrl {
public:
    void Init(QWidget* owner, const QString& frage);
    // The number of the button pressed (1..7), 0 when closed otherwise.
    int Execute();

    QWidget* aowner = nullptr;
    QString Frage;
    TToolsFrageEinfuegenCtrlRec rec;
};

// --- Facade ----------------------------------------------------------------------

class TToolsFkt {
public:
    // The line input with text as preset; True after OK (text then holds the
    // input), False after cancel or when the run failed.
    bool EingabeZeile(const QString& caption, const QString& aufforderung, QString& text, const QString& EMaildatei,
                      bool SendeZeichenKeyer, std::uint8_t KeyerSchema, int maxZeichen, const QString& AuswahlKennung);
    // The insert question: 1..7 for the button pressed, 0 otherwise.
    int FrageEinfuegen(const QString& Frage);
    // The notes editor; after OK lines (when given) and text take the
    // edited text. Position: the window's bounds in and out (right and
    // bottom inclusive), or none.
    bool EingabeMemo(const QString& caption, QStringList* lines, QString& text, const QString& Dateiname,
                     bool MitSpeichern, bool MitDrucken, bool MitEMail, const QString& EMailAdresse, QRect* Position,
                     const QString& hinweistext);
    // The print settings dialog on the printer service; True after OK.
    // A margin of 0 or below is not offered, a font size of 0 or below
    // keeps the font fixed, colour 0 keeps the service's colour.
    bool DoDruckDialog(int Nr, int linksr, int rechtsr, int obrand, int untrand, std::uint8_t oquer,
                       const QString& afname, int afsize, int afcolor, std::uint8_t afstyle);
    // The list printing dialog over the rows the iterator walks; True when
    // the list was printed.
    bool DoListeDruck(int Nr, TZDVonBis* ZDVonBis);
    // The locator calculator; text gets the locator found when the
    // window is left with the take-over button.
    void ZeigeKalkloc(QString& text);
    // No dialog controller is kept between calls in this program.
    void EntfernePreloads() {}
    void EntferneKalkloc() {}
};

extern TToolsFkt* oToolsFkt;
extern TToolsZeileEingFkt* oToolsZeileEingFkt;

} // namespace melvok
