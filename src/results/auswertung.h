#pragma once
// The two evaluation charts of a contest log, drawn on screen with plain
// child widgets (labels and filled rectangles) on their drawing panel:
// - "Übersicht": the log's QSOs by the membership or licence years in the
//   received exchange, in steps of 1, 5 or 10 years;
// - "Auswertung / Contest-Strategie": QSOs and multipliers per UTC hour of a
//   24-hour contest that starts at 15:00 UTC on the header's start date.
// Both keep their window bounds in the module object between openings.

#include "ui/forms/hpform.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class QLabel;
class QRadioButton;

namespace melvok {

class TdbContest;
class ThpBitBtn;
class ThpPanel;

// --- The arithmetic of the charts ---------------------------------------------------

// The base line of the drawing: the plot runs from y = kAuswB + 30 (top) to
// y = kAuswB + 230 (the zero line), 200 pixels high.
inline constexpr int kAuswB = 20;

// The scale of the y axis for the largest counter: 0 stays 0 (nothing to
// draw), else at least 10 and rounded up to a multiple of 10.
int auswertungSkala(int groessterZaehler);
// The top of a bar of counter c under scale m (m above 0).
int auswertungBalkenOben(int c, int m);

// The counter of a membership value v in steps of schritt (1, 5 or 10): the
// bar whose label holds v ("5-9" holds 5 to 9), 90 for 90 and more; -1 for
// a negative value, which has no bar.
int partyFach(int v, int schritt);
// The value of the received exchange rstr: its characters 4 and 5 as a
// number; "XX" reads as 1, anything else that is no number as 0.
int partyWert(const QString& rstr);

// --- The common frame ---------------------------------------------------------------

// What both charts share: the bottom bar with the OK button (default, closes
// with Cancel), the white drawing panel and the drawing helpers.
class TAuswertungForm : public ThpForm {
public:
    explicit TAuswertungForm(QWidget* owner);

    ThpPanel* Panel1 = nullptr;
    ThpBitBtn* btnOK = nullptr;
    ThpPanel* panelausw = nullptr;

    // A filled rectangle on the drawing panel from left to right and top to
    // bottom, both edges included.
    QWidget* ZeichneRechteck(int left, int top, int right, TColor farbe, int bottom);

    // Esc closes with Cancel (the key is consumed).
    void FormKeyDown(int key);
    virtual void Panel1Resize() = 0;

protected:
    // Builds the bar and the panel; the caller adds its own controls to the
    // bar, then finish() sizes the window and runs the creation pattern.
    void finish();
    void keyPressEvent(QKeyEvent* e) override;

    // Frees everything drawn on the panel.
    void leereZeichnung();
    QLabel* beschriftung(int x, int y, const QString& text, bool fett, TColor farbe);
    // The y axis, its ten ticks and an x axis to xEnde.
    void zeichneAchsen(int xEnde);
    // A bar of counter c under scale m, reaching down to the zero line.
    QWidget* balken(const QString& name, int left, int breite, int c, int m, TColor farbe);
    // The values at the ten y ticks.
    void zeichneYWerte(int m);
    // Lets the window paint what is drawn so far before a long count.
    static void zeichnenLassen();
};

// --- "Übersicht" ---------------------------------------------------------------------

class Tpartyauswertungform : public TAuswertungForm {
public:
    // dbContestQSO is the table to evaluate; the window does not own it and
    // counts through a handle of its own, so the opener's current record
    // stays where it is.
    Tpartyauswertungform(TdbContest& dbContestQSO, QWidget* owner);

    QRadioButton* r1 = nullptr;
    QRadioButton* r5 = nullptr;
    QRadioButton* r10 = nullptr;
    TdbContest& dbContestQSO;

    // The counters of the last drawing: values 0 to 90 (90 and more).
    std::array<int, 91> zaehler{};

    void FormCreate();
    void r1Click();
    void Panel1Resize() override;
    void ZeichneAuswertung();

private:
    int schritt() const;
};

// --- "Auswertung / Contest-Strategie" ------------------------------------------------------

class Twagauswertungform : public TAuswertungForm {
public:
    // Stores both tables, then builds the window, counts and draws.
    static std::unique_ptr<Twagauswertungform> Init(TdbContest& kopf, TdbContest& kopfZus, QWidget* owner);
    Twagauswertungform(TdbContest& kopf, TdbContest& kopfZus, QWidget* owner);

    // The supplement table is kept for the opener's sake; the chart does not
    // read it.
    TdbContest& dbContestKopf;
    TdbContest& dbContestKopfZus;

    // Hour slots 1 to 24 (index 0 unused): slot 1 is 15:00 to 15:59 UTC of
    // the start day, slot 24 14:00 to 14:59 of the next day.
    std::array<int, 25> qsoZaehler{};
    std::array<int, 25> multiZaehler{};
    int frueh = 0;
    bool spaet = false;

    void FormCreate();
    void Panel1Resize() override;
};

// Opens the party chart of a contest that began on datumVon (day number);
// without a start date only a warning shows.
void ZeigePartyAuswertung(std::int32_t datumVon, TdbContest& dbContestQSO, QWidget* owner = nullptr);
// Opens the WAG chart of the header's log; without a start date only a
// warning shows.
void ZeigeWAGAuswertung(TdbContest& dbContestKopf, TdbContest& dbContestKopfZus, QWidget* owner = nullptr);

} // namespace melvok
