// The date and time field: stepping, completion on leaving, the calendar
// popup (placement, taking a date, Esc), time mode; and the look-up edit.
// Pictures of a field row with list button, label hint and an open
// calendar at 9 and 12 points are saved for review.
#include "feld_fixture.h"

#include "formstest.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpdatum.h"
#include "ui/controls/hphole.h"
#include "ui/controls/hppanel.h"
#include "ui/forms/formbauer.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

namespace melvok {
namespace {

using DatumFixture = FeldFixture;

// The expected values count on a clock standing at 11.12.2026, 14:30. An empty or unreadable text
// steps from there, so "31.02.2026" (no such day) and up gives 12.12.2026. A readable date steps
// from itself and carries over month and year, and a time wraps at midnight.
TEST_F(DatumFixture, StepperMovesByOneDayOrOneMinute)
{
    struct Fall {
        bool zeit;
        // Goes into PfeilHochFrueher, which swaps the arrows: with it, up on an empty field gives
        // the day before, 10.12.2026, and down on 01.03.2024 gives 02.03.2024.
        bool frueher;
        const char* text;
        bool hoch;
        const char* ergebnis;
    };
    const Fall faelle[] = {
        {false, false, "", true, "12.12.2026"},
        {false, false, "", false, "10.12.2026"},
        {false, false, "kein Datum", true, "12.12.2026"},
        {false, false, "31.02.2026", true, "12.12.2026"},
        {false, false, "31.12.2026", true, "01.01.2027"},
        {false, true, "", true, "10.12.2026"},
        {false, true, "01.03.2024", false, "02.03.2024"},
        {true, false, "23:59", true, "00:00"},
        {true, false, "00:00", false, "23:59"},
        {true, false, "", true, "14:31"},
        {true, false, "25:99", false, "14:29"},
    };
    for (const Fall& f : faelle) {
        // A new field for each row, so that neither the time mode nor the text of one row reaches
        // the next.
        ThpDatum d(nullptr);
        if (f.zeit)
            d.SetZeitStattDatum();
        d.PfeilHochFrueher = f.frueher;
        d.setText(QString::fromUtf8(f.text));
        QTest::mouseClick(f.hoch ? d.UpDown->hoch() : d.UpDown->runter(), Qt::LeftButton);
        EXPECT_EQ(d.text(), QString::fromUtf8(f.ergebnis)) << f.text << " " << f.hoch;
    }
}

// Window for the tests that need focus or placement: the date field at a chosen spot, a second
// edit to move the focus to, and a cancel button whose click count tells whether Esc got through
// to the window. The children are made with f as parent and go with it.
struct DatumFenster {
    ThpForm f;
    ThpDatum* d;
    ThpEdit* anderes;
    ThpBitBtn* abbruch;
    int abbruchKlicks = 0;
    explicit DatumFenster(QPoint wo, QSize groesse = QSize(420, 320))
    {
        f.resize(groesse);
        d = new ThpDatum(&f);
        d->move(wo);
        anderes = new ThpEdit(&f);
        anderes->setGeometry(4, 4, 60, 23);
        abbruch = new ThpBitBtn(&f);
        abbruch->SethpKind(bkCancel);
        abbruch->setGeometry(groesse.width() - 90, groesse.height() - 30, 80, 25);
        // The handler holds this, so a DatumFenster has to stay where it was built.
        abbruch->OnClick = [this] { ++abbruchKlicks; };
        f.addComponent(abbruch);
        f.show();
    }
};

// Completion runs when the focus goes, so each text is read only after the other edit has taken
// it. Missing parts come from the current date: "5" becomes 05.12.2026, and "0102" becomes day 1,
// month 2 of 2026.
TEST_F(DatumFixture, LeavingCompletesTheDateOrTheTime)
{
    DatumFenster w(QPoint(100, 100));
    // Qt gives a widget the real keyboard focus only in an active window; without this wait the
    // leaving, and with it the completion, might not happen.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.f));
    w.d->setFocus();
    QTest::keyClicks(w.d, QStringLiteral("5"));
    w.anderes->setFocus();
    EXPECT_EQ(w.d->text(), QStringLiteral("05.12.2026"));
    w.d->setFocus();
    w.d->selectAll();
    QTest::keyClicks(w.d, QStringLiteral("0102"));
    w.anderes->setFocus();
    EXPECT_EQ(w.d->text(), QStringLiteral("01.02.2026"));
    // Typing stops at 10 characters.
    w.d->setFocus();
    w.d->selectAll();
    QTest::keyClicks(w.d, QStringLiteral("12.05.20245"));
    // The focus is still in the field, so this is the typed text itself: of the eleven characters
    // the last "5" was dropped.
    EXPECT_EQ(w.d->text(), QStringLiteral("12.05.2024"));

    w.d->SetZeitStattDatum();
    EXPECT_EQ(w.d->kalenderButton()->hpKindXv5(), bkKUhrzeit);
    // The date typed before is still in the field after the change of mode and has to be replaced,
    // not added to.
    w.d->selectAll();
    QTest::keyClicks(w.d, QStringLiteral("930"));
    w.anderes->setFocus();
    EXPECT_EQ(w.d->text(), QStringLiteral("09:30"));
}

TEST_F(DatumFixture, CalendarOpensOnTheFieldsDateAndTakesADoubleClickedDate)
{
    DatumFenster w(QPoint(20, 40));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.f));
    w.d->setText(QStringLiteral("03.11.2026"));
    EXPECT_FALSE(w.d->KalenderOderZeitpickerSichtbar());
    QTest::mouseClick(w.d->kalenderButton(), Qt::LeftButton);
    ASSERT_TRUE(w.d->KalenderOderZeitpickerSichtbar());
    // The popup is a child of the window, not of the field, whose small area would clip it. Its
    // geometry is therefore in window coordinates and can be compared with the field's position
    // directly.
    EXPECT_EQ(w.d->CalBG->parentWidget(), &w.f);
    EXPECT_EQ(w.d->GetKalender_()->selectedDate(), QDate(2026, 11, 3));
    EXPECT_EQ(w.d->GetKalender_()->locale().language(), QLocale::German) << "month names in the program's language";
    EXPECT_EQ(w.d->CalBG->geometry().topLeft(), QPoint(20, 40 + w.d->height()));
    // A day clicked in the calendar's table takes the focus there.
    auto* tabelle = w.d->GetKalender_()->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
    // The table is found by an object name internal to Qt; should Qt change it, the test stops
    // here instead of using a null pointer.
    ASSERT_NE(tabelle, nullptr);
    tabelle->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), tabelle);
    // QCalendarWidget sends this signal itself on a double click or Enter; emitting it by hand
    // spares looking up where the day's cell lies.
    emit w.d->GetKalender_()->activated(QDate(2026, 11, 24));
    EXPECT_EQ(w.d->text(), QStringLiteral("24.11.2026"));
    // The field has the focus back with the caret behind the date taken:
    // coming back from its popup is no entering by a key.
    EXPECT_EQ(QApplication::focusWidget(), w.d);
    EXPECT_FALSE(w.d->hasSelectedText());
    // 10 is the length of "24.11.2026", so the caret stands behind the last character.
    EXPECT_EQ(w.d->cursorPosition(), 10);
    EXPECT_FALSE(w.d->KalenderOderZeitpickerSichtbar());
    EXPECT_TRUE(w.d->CalBG->isHidden());
    // A text that is no date opens on today; the button closes it again.
    w.d->setText(QStringLiteral("x"));
    QTest::mouseClick(w.d->kalenderButton(), Qt::LeftButton);
    EXPECT_EQ(w.d->GetKalender_()->selectedDate(), QDate(2026, 12, 11));
    QTest::mouseClick(w.d->kalenderButton(), Qt::LeftButton);
    EXPECT_FALSE(w.d->KalenderOderZeitpickerSichtbar());
    QTest::mouseClick(w.d->kalenderButton(), Qt::LeftButton);
    w.d->HideKalenderOderZeitpicker();
    EXPECT_FALSE(w.d->KalenderOderZeitpickerSichtbar());
    EXPECT_TRUE(w.d->CalBG->isHidden());
}

TEST_F(DatumFixture, CalendarStaysInsideTheWindowAtItsEdges)
{
    {
        // Only 90 pixels are left between the field's left edge and the window's right one, so the
        // calendar has to move left until it ends at that edge.
        DatumFenster w(QPoint(330, 20));
        QTest::mouseClick(w.d->kalenderButton(), Qt::LeftButton);
        const QRect r = w.d->CalBG->geometry();
        // QRect::right() is the last column inside the rectangle, one less than left plus width;
        // hence the + 1.
        EXPECT_EQ(r.right() + 1, w.f.width());
        EXPECT_EQ(r.top(), 20 + w.d->height());
    }
    {
        // The field starts at 280 in a window 320 high, which leaves no room below it, so the
        // calendar has to open above.
        DatumFenster w(QPoint(20, 280));
        QTest::mouseClick(w.d->kalenderButton(), Qt::LeftButton);
        const QRect r = w.d->CalBG->geometry();
        EXPECT_LE(r.bottom(), w.d->y());
        EXPECT_GE(r.top(), 0);
        EXPECT_LE(r.right(), w.f.width());
    }
}

TEST_F(DatumFixture, EscClosesOnlyTheCalendar)
{
    DatumFenster w(QPoint(20, 40));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.f));
    w.d->setFocus();
    QTest::mouseClick(w.d->kalenderButton(), Qt::LeftButton);
    ASSERT_TRUE(w.d->KalenderOderZeitpickerSichtbar());
    QTest::keyClick(w.d, Qt::Key_Escape);
    EXPECT_FALSE(w.d->KalenderOderZeitpickerSichtbar());
    // The open calendar uses up the Esc; had the key gone on to the window, the cancel button
    // would have counted a click.
    EXPECT_EQ(w.abbruchKlicks, 0);

    // Esc inside the calendar itself.
    QTest::mouseClick(w.d->kalenderButton(), Qt::LeftButton);
    auto* tabelle = w.d->GetKalender_()->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(tabelle, nullptr);
    tabelle->setFocus();
    EXPECT_TRUE(w.d->KalenderOderZeitpickerSichtbar()); // moving into it is no leaving
    QTest::keyClick(tabelle, Qt::Key_Escape);
    EXPECT_FALSE(w.d->KalenderOderZeitpickerSichtbar());
    EXPECT_EQ(w.abbruchKlicks, 0);

    // With the calendar closed, Esc is the window's.
    w.d->setFocus();
    QTest::keyClick(w.d, Qt::Key_Escape);
    // Also shows that the zero counts above mean something: in this same window an Esc that is not
    // used up does reach the cancel button.
    EXPECT_EQ(w.abbruchKlicks, 1);
}

TEST_F(DatumFixture, TimePickerTakesTheTime)
{
    DatumFenster w(QPoint(20, 40));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.f));
    w.d->SetZeitStattDatum();
    QTest::mouseClick(w.d->kalenderButton(), Qt::LeftButton);
    // The same button and popup serve both modes; in time mode the time editor shows and the
    // calendar stays hidden.
    ASSERT_FALSE(w.d->ZeitPicker->isHidden());
    EXPECT_TRUE(w.d->GetKalender_()->isHidden());
    w.d->ZeitPicker->setTime(QTime(7, 45));
    w.d->ZeitPicker->setFocus();
    // Return takes the time into the field as hh:mm and closes the popup.
    QTest::keyClick(w.d->ZeitPicker, Qt::Key_Return);
    EXPECT_EQ(w.d->text(), QStringLiteral("07:45"));
    EXPECT_FALSE(w.d->KalenderOderZeitpickerSichtbar());
}

TEST_F(DatumFixture, DisablingTheFieldDisablesItsButtons)
{
    ThpDatum d(nullptr);
    d.setEnabled(false);
    EXPECT_TRUE(d.kalenderButton()->testAttribute(Qt::WA_Disabled));
    EXPECT_TRUE(d.UpDown->testAttribute(Qt::WA_Disabled));
    d.setEnabled(true);
    EXPECT_FALSE(d.kalenderButton()->testAttribute(Qt::WA_Disabled));
    EXPECT_EQ(d.width(), 20 + 14 + 75);
    EXPECT_EQ(d.height(), 23);
    d.HideUpDown();
    EXPECT_TRUE(d.UpDown->isHidden());
}

// --- The look-up edit --------------------------------------------------------------

TEST_F(DatumFixture, LookUpFiresOnAltDownAndItsButtonOnly)
{
    ThpHole h(nullptr);
    EXPECT_EQ(h.width(), 93);
    EXPECT_EQ(h.height(), 23);
    h.show();
    // Without a handler nothing happens.
    QTest::keyClick(&h, Qt::Key_Down, Qt::AltModifier);
    QTest::mouseClick(h.lookupButton(), Qt::LeftButton);
    // Collects who called the handler, in order. Of the five tries below only Alt+Down without
    // further modifiers and the button's click may count.
    std::vector<QObject*> sender;
    h.OnDblClick = [&](QObject* s) { sender.push_back(s); };
    QTest::keyClick(&h, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(&h, Qt::Key_Down);
    QTest::keyClick(&h, Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(&h, Qt::Key_Down, Qt::AltModifier | Qt::ControlModifier);
    QTest::mouseClick(h.lookupButton(), Qt::LeftButton);
    ASSERT_EQ(sender.size(), 2u);
    EXPECT_EQ(sender[0], &h);
    // The handler is given the object that set it off: the field for the key, the button for the
    // click.
    EXPECT_EQ(sender[1], h.lookupButton());
    QTest::keyClicks(&h, QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_EQ(h.text(), QStringLiteral("ABCDEFGHIJ"));
    h.setEnabled(false);
    EXPECT_TRUE(h.lookupButton()->testAttribute(Qt::WA_Disabled));
    // right() is the button's last column: with a width of 93 it is 89, which leaves the columns
    // 90 to 92 free at the field's edge.
    EXPECT_EQ(h.lookupButton()->geometry().right(), h.width() - 4);
}

// A row of fields as the log window has them: a field with its selection
// list, one with a label hint, a look-up edit, and a date field with its
// calendar open; at 9 and 12 points.
TEST_F(DatumFixture, FieldRowPicturesAtNineAndTwelvePoints)
{
    for (int punkte : {9, 12}) {
        // Set before the window and its fields are built, and each size gets a window of its own.
        lay().FontSize = punkte;
        ThpForm f;
        f.setObjectName(QStringLiteral("Feldreihe"));
        f.resize(560, 260);
        auto* panel = erzeugeKomponente<ThpPanel>(&f, nullptr, QStringLiteral("panelFelder"), f.rect(), alClient);
        panel->BevelOuter = bvNone;
        auto* call = erzeugeKomponente<ThpEdit>(&f, panel, QStringLiteral("eCall"), QRect(8, 8, 120, 23));
        auto* name = erzeugeKomponente<ThpEdit>(&f, panel, QStringLiteral("eName"), QRect(136, 8, 120, 23));
        auto* hole = erzeugeKomponente<ThpHole>(&f, panel, QStringLiteral("eHole"), QRect(264, 8, 93, 23));
        auto* datum = erzeugeKomponente<ThpDatum>(&f, panel, QStringLiteral("eDatum"), QRect(365, 8, 109, 23));
        auto* link = erzeugeKomponente<ThpEdit>(&f, panel, QStringLiteral("eWeb"), QRect(8, 40, 180, 23));
        erzeugungsMuster(&f, true);
        call->AddAuswahl(QStringLiteral("DL1ABC"));
        call->SetValue(QStringLiteral("G4XYZ"));
        name->showLabelHint(true, QStringLiteral("&Name"), &f);
        hole->setText(QStringLiteral("DL"));
        link->setText(QStringLiteral("www.example.org"));
        link->ShowBtnExecute(true, false, {}, ecNormal);
        link->ShowBtnDoc(true);
        datum->setText(QStringLiteral("11.12.2026"));
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        // The calendar has to be open before the grab to be in the picture.
        QTest::mouseClick(datum->kalenderButton(), Qt::LeftButton);
        ASSERT_TRUE(datum->KalenderOderZeitpickerSichtbar());
        const QImage bild = f.grab().toImage();
        // Gives feldreihe_9pt.png and feldreihe_12pt.png. Only the saving is checked, not the
        // look; the geometry checks below catch buttons, hint or calendar sticking out.
        EXPECT_TRUE(bild.save(bilderOrdner() + QStringLiteral("/feldreihe_%1pt.png").arg(punkte)));
        // Buttons and hint lie inside their fields; the calendar inside the window.
        for (ThpEdit* e : {static_cast<ThpEdit*>(call), static_cast<ThpEdit*>(link)}) {
            for (QWidget* b : {static_cast<QWidget*>(e->btnAuswahlbox()), static_cast<QWidget*>(e->btnDoc()),
                               static_cast<QWidget*>(e->btnExecute())}) {
                // A field need not have all three buttons; one it lacks comes back as null and is
                // skipped.
                if (b) {
                    // A button's geometry is in its field's coordinates, so it is held against
                    // rect(), which starts at 0,0, and not against the field's own geometry().
                    EXPECT_TRUE(e->rect().contains(b->geometry())) << e->objectName().toStdString();
                }
            }
        }
        EXPECT_TRUE(name->rect().contains(name->labelhint()->geometry()));
        EXPECT_TRUE(f.rect().contains(datum->CalBG->geometry()));
        EXPECT_FALSE(call->btnAuswahlbox()->isHidden());
    }
}

} // namespace
} // namespace melvok
