/*
 * Splits a modal dialog into a controller that talks to the printer service and a form that shows
 * and returns values, with a plain record carrying them between the two. A caller sets the offered
 * values with InitDirekt or InitMitDaten and then calls Execute, which creates the form, runs it
 * and deletes it. While it is open, its change buttons call back into the controller through Ctrl.
 * Printer and font choices reach the service at once, edited margins only on OK.
 */
#pragma once
// The print settings dialog "Druckabfrage": printer, page margins in
// millimetres and the print font, checked and changed on the printer
// service (oPrintSS) just before something is printed.

#include "core/text/fontstil.h"
#include "ui/forms/hpform.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>

class QLabel;
class QWidget;

namespace melvok {

class ThpBitBtn;
class ThpEdit;

// The _i values are margins in whole millimetres, the _en flags say whether the matching control
// can be edited. All flags start as false, so a control stays disabled until its flag is set.
struct TToolsDruckDialogCtrlRec {
    std::int32_t elinks_i = 0, eoben_i = 0, eunten_i = 0, erechts_i = 0;
    bool elinks_en = false, eoben_en = false, eunten_en = false, erechts_en = false;
    bool schrift_en = false;
    QString ldrucker_s;
    QString lschrift_s;
};

class TToolsDruckDialogCtrl;

class TToolsDruckDialogForm : public ThpForm {
public:
    TToolsDruckDialogForm(QWidget* owner, TToolsDruckDialogCtrl* ctrl);

    void DatenInForm(const TToolsDruckDialogCtrlRec& r);
    void DatenAusForm(TToolsDruckDialogCtrlRec& r);
    void SAPBtn1Click();
    void btnschriftClick();
    void btnEndexv3Click();

private:
    void mitSystemDialog(const std::function<void(TToolsDruckDialogCtrlRec&)>& dialog);

public:

    // Not owned: the controller creates and deletes the form. The change buttons test it for null
    // before calling.
    TToolsDruckDialogCtrl* Ctrl = nullptr;
    QLabel* lueberschrift = nullptr;
    QLabel* lunterschrift = nullptr;
    QLabel* ldrucker = nullptr;
    ThpBitBtn* SAPBtn1 = nullptr;
    QLabel* lraender = nullptr;
    QLabel* llinks = nullptr;
    QLabel* lrechts = nullptr;
    QLabel* loben = nullptr;
    QLabel* lunten = nullptr;
    ThpEdit* elinks = nullptr;
    ThpEdit* erechts = nullptr;
    ThpEdit* eoben = nullptr;
    ThpEdit* eunten = nullptr;
    QLabel* lschriftTitel = nullptr;
    QLabel* lschrift = nullptr;
    ThpBitBtn* btnschrift = nullptr;
    QWidget* panelbuttonsxv4 = nullptr;
    ThpBitBtn* btnabbruchxv4 = nullptr;
    ThpBitBtn* btnEndexv4 = nullptr;
};

class TToolsDruckDialogCtrl {
public:
    ~TToolsDruckDialogCtrl();
    void InitDirekt(std::int32_t Nr, std::int32_t linksr, std::int32_t rechtsr, std::int32_t obrand,
                    std::int32_t untrand, bool oquer, const QString& afname, std::int32_t afsize, const QColor& afcolor,
                    TFontStyles afstyle);
    void InitMitDaten(std::int32_t Nr, std::int32_t linksr, std::int32_t rechtsr, std::int32_t obrand,
                      std::int32_t untrand, bool oquer, const QString& afname, std::int32_t afsize,
                      const QColor& afcolor, TFontStyles afstyle)
    {
        InitDirekt(Nr, linksr, rechtsr, obrand, untrand, oquer, afname, afsize, afcolor, afstyle);
    }
    // True when the dialog was closed with OK.
    bool Execute();
    bool DruckerDialog(TToolsDruckDialogCtrlRec& r);
    bool SchriftDialog(TToolsDruckDialogCtrlRec& r);
    // Name, two blanks, size and "pt", then " fett" and " kursiv" as the
    // style holds them.
    static QString SchriftText(const QString& name, std::int32_t size, TFontStyles style);

    std::int32_t Nr = 0;
    // Offered margins in millimetres; 0 or less keeps the service's margin and leaves its field
    // disabled.
    std::int32_t linksr = 0, rechtsr = 0, obrand = 0, untrand = 0;
    bool oquer = false;
    QString afname;
    // 0 or less keeps the service's size and disables the font button.
    std::int32_t afsize = 0;
    QColor afcolor; // invalid: keep the service's colour
    TFontStyles afstyle = 0;
    // Owned; created and cleared by Execute, and passed to the font dialog while it is open.
    TToolsDruckDialogForm* Form = nullptr;
    std::int32_t setupid = 0;

private:
    // Dereferences oPrintSS without a test of its own, so it may run only after the check in
    // Execute.
    void InitDatenRec(TToolsDruckDialogCtrlRec& r);
};

} // namespace melvok
