#pragma once
// ThpDatum, the date field ("dd.mm.yyyy") or, in time mode, the time field
// ("hh:mm"): a typed edit field with an up/down stepper (one day or one
// minute) and a calendar button inside its right end. The button opens a
// month calendar (or a time picker) in a popup panel below the field;
// leaving the field completes a partly typed date (or time).
//
// The calendar view of the newer look is not built (classic look only):
// CalendarView stays empty and GetKalender_ answers the month calendar.

#include "core/dates/hpdates.h"
#include "ui/controls/hpedit.h"

#include <QFrame>

class QCalendarWidget;
class QTimeEdit;
class QToolButton;

namespace melvok {

// The small up/down stepper.
class TUpDown : public QWidget {
public:
    explicit TUpDown(QWidget* parent);
    int Min = 0;
    int Max = 32767;
    int Position = 15000;
    // up true: the upper arrow was clicked.
    std::function<void(bool up)> OnClick;
    QToolButton* hoch() const { return m_hoch; }
    QToolButton* runter() const { return m_runter; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QToolButton* m_hoch;
    QToolButton* m_runter;
};

class ThpDatum : public ThpEdit, public IhpDatum {
public:
    explicit ThpDatum(QWidget* owner);
    ~ThpDatum() override;

    void eonenter(QObject* Sender) override;
    void eonexit(QObject* Sender) override;
    void HideKalenderOderZeitpicker();
    bool KalenderOderZeitpickerSichtbar() const;
    QCalendarWidget* GetKalender_() const { return Calendar_; }
    void SetZeitStattDatum();
    void HideUpDown();

    // One step of the stepper (next: the upper arrow unless
    // PfeilHochFrueher swaps them).
    void Schritt(bool hoch);
    // The calendar button's click: opens or closes the popup.
    void KalenderKlick();

    IhpBitBtn* btn_() const override;
    ThpBitBtn* kalenderButton() const { return FBtn; }

    // --- Fields -------------------------------------------------------------
    TUpDown* UpDown = nullptr;
    bool erstaufruf = true;
    // A fixed container for the popup; nullptr: the field's container.
    QPointer<QWidget> calbgparent;
    bool ZeitStattDatum = false;
    TDateTime clickdatum = 0;
    QCalendarWidget* Calendar_ = nullptr;
    // The newer look's calendar: not built.
    QWidget* CalendarView = nullptr;
    QTimeEdit* ZeitPicker = nullptr;
    bool PfeilHochFrueher = false;
    QFrame* CalBG = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void datumLayout();
    void datumRepaint();
    void datumTaste(int& key);
    void nimmDatum(QDate d);
    void nimmZeit();
    bool imPopup(const QWidget* w) const;
    void filtereTasten(QWidget* w);

    QPointer<ThpBitBtn> FBtn;
    QPointer<QFrame> FCalBG;
};

} // namespace melvok
