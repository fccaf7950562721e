/*
 * Declares a modal calculator in three layers. A button in the window has rechne collect all
 * fields into a TToolsKalklocCtrlRec, hands the record to one step of the controller and shows it
 * again afterwards. The controller formats texts and messages and leaves the conversion to
 * TToolKalkLocFkt, which calls oLocator. The last locator found stays in the controller after the
 * window is gone.
 */
#pragma once
// The locator calculator "Locatorberechnungen": distance and beam between
// two locators, the coordinates of a locator in three notations and the
// locator of given coordinates, all over the locator routines (oLocator).

#include "ui/forms/hpform.h"

#include <QChar>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;

namespace melvok {

class ThpBitBtn;
class ThpEdit;

// Holds no data; the methods go in two directions, locator to coordinates and back, once for each
// notation. The first kind returns false when there is no result, the second an empty string when
// oLocator is missing.
class TToolKalkLocFkt {
public:
    // Degrees without sign; directions 'N'/'S' and 'W'/'O' (or 'E').
    bool GetKoordinatenGMS(const QString& loc, int& bg, int& bm, int& bs, QChar& br, int& lg, int& lm, int& ls,
                           QChar& lr) const;
    bool GetKoordinatenGM(const QString& loc, int& bg, double& bm, QChar& br, int& lg, double& lm, QChar& lr) const;
    bool GetKoordinatenG(const QString& loc, double& b, QChar& br, double& l, QChar& lr) const;
    QString GetLocFromGMS(int bg, int bm, int bs, QChar br, int lg, int lm, int ls, QChar lr) const;
    QString GetLocFromGM(int bg, double bm, QChar br, int lg, double lm, QChar lr) const;
    QString GetLocFromG(double b, QChar br, double l, QChar lr) const;
};

extern TToolKalkLocFkt* oToolKalkLocFkt;

// Everything the window shows, as one value. The endings tell the type: _s text, _i whole number,
// _d decimal number. The digit 1 to 3 before the ending is the notation, except in eLoc1_s and
// eLoc2_s, the two ends of the distance, and loc1_s.
struct TToolsKalklocCtrlRec {
    QString eLoc1_s, eLoc2_s, lQRB_s, lBeam_s;
    QString eKLoc1_s, lKBgrad1_s, lKBmin1_s, lKBsec1_s, lKLgrad1_s, lKLmin1_s, lKLsec1_s, llricht1_s, lbricht1_s;
    QString eKLoc2_s, lKBgrad2_s, lKBmin2_s, lKLgrad2_s, lKLmin2_s, llricht2_s, lbricht2_s;
    QString eKLoc3_s, lKBgrad3_s, lKLgrad3_s, llricht3_s, lbricht3_s;
    int esbgrad1_i = 0, esbmin1_i = 0, esbsec1_i = 0, eslgrad1_i = 0, eslmin1_i = 0, eslsec1_i = 0;
    int eSBRicht1_i = 0, eSLRicht1_i = 0;
    QString lsloc1_s;
    int esbgrad2_i = 0;
    double esbmin2_d = 0;
    int eslgrad2_i = 0;
    double eslmin2_d = 0;
    int eSBRicht2_i = 0, eSLRicht2_i = 0;
    QString lsloc2_s, lsloc3_s;
    double esbgrad3_d = 0, eslgrad3_d = 0;
    int eSBRicht3_i = 0, eSLRicht3_i = 0;
    // The locator last converted to coordinates; it has no field on the form, so it is lost when
    // rechne drops its record.
    QString loc1_s;
};

class TToolsKalklocCtrl;

class TToolsKalklocForm : public ThpForm {
public:
    TToolsKalklocForm(QWidget* owner, TToolsKalklocCtrl* ctrl);
    void DatenInForm(const TToolsKalklocCtrlRec& r);
    void DatenAusForm(TToolsKalklocCtrlRec& r);
    void eGradauswahlChange();
    // False (with the hint shown) for minutes or seconds outside 0..60.
    bool eSBmin2Exit(ThpEdit* feld);

    // Not owned: the controller owns the form. With null the buttons do nothing.
    TToolsKalklocCtrl* Ctrl = nullptr;
    ThpEdit *eLoc1 = nullptr, *eLoc2 = nullptr;
    QLabel *lQRB = nullptr, *lBeam = nullptr;
    ThpBitBtn* btnEntfernung = nullptr;
    QComboBox* eGradauswahl = nullptr;
    // In all arrays the first index is the notation, 0 to 2.
    QGroupBox* Koordinaten[3] = {};
    QGroupBox* Suchen[3] = {};
    ThpEdit* eKLoc[3] = {};
    ThpBitBtn* btnKoordinaten[3] = {};
    ThpBitBtn* btnSuchen[3] = {};
    // Shown latitude and longitude: degrees, minutes, seconds, direction.
    QLabel* lKB[3][4] = {};
    QLabel* lKL[3][4] = {};
    // Inputs: degrees, minutes, seconds (groups 2 and 3 use fewer).
    ThpEdit* eSB[3][3] = {};
    ThpEdit* eSL[3][3] = {};
    QComboBox* eSBRicht[3] = {};
    QComboBox* eSLRicht[3] = {};
    QLabel* lSLoc[3] = {};
    QWidget* panelbuttonsxv4 = nullptr;
    ThpBitBtn* btnabbruchxv4 = nullptr;
    ThpBitBtn* btnuebernahme = nullptr;

private:
    void rechne(const std::function<void(TToolsKalklocCtrlRec&)>& schritt, bool suche);
};

class TToolsKalklocCtrl {
public:
    ~TToolsKalklocCtrl();
    void InitDirekt(QWidget* aufpanel_) { aufpanel = aufpanel_; }
    bool Execute();
    void BerechneEntfernung(TToolsKalklocCtrlRec& r);
    void Koordinaten1(TToolsKalklocCtrlRec& r);
    void Koordinaten2(TToolsKalklocCtrlRec& r);
    void Koordinaten3(TToolsKalklocCtrlRec& r);
    void GetLoc1(TToolsKalklocCtrlRec& r);
    void GetLoc2(TToolsKalklocCtrlRec& r);
    void GetLoc3(TToolsKalklocCtrlRec& r);
    QString GetErgebnis() const { return suebernahme; }

    // Exists only while Execute runs and is null otherwise.
    TToolsKalklocForm* Form = nullptr;
    // Written by the three GetLoc steps, also with an empty text when there was no input.
    QString suebernahme;
    int setupID = 0;
    bool aktiv = false;
    QWidget* aufpanel = nullptr;

private:
    void ErstelleForm();
    void DestroyForm();
};

} // namespace melvok
