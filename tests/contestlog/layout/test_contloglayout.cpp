// The entry form laid out per contest: band and mode buttons, the current
// band (stored position, time slots), the current mode, the captions of the
// exchange fields, the layout without multipliers, listener logs, the
// automatic date and time; and the window pictures of five contests.
#include "../contlog_fixture.h"

#include "contestlog/layout/zeitfenster.h"
#include "refdata/baender.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hppanel.h"

#include <QListWidget>
#include <QScrollArea>

namespace melvok::contlogtest {
namespace {

// Pixel width of the text in the widget's own font. Because it follows that font, the expectations
// built on it hold at whatever font size the form is using.
int designBreite(QWidget* w, const QString& text)
{
    return QFontMetrics(w->font()).horizontalAdvance(text);
}

// Each half prepares a contest with neuesLog, builds the window with oeffne and drops it with
// fenster.reset(). A reference from oeffne is not used after the reset, so the second window gets
// its own name, g.
TEST_F(ContLogTest, TwoBandsGiveOneWideBandButtonOneBandNone)
{
    // FUNK.TAG Kassel: two bands; the 2 m training contest: one.
    ASSERT_NO_FATAL_FAILURE(neuesLog(char16_t(8)));
    TContestLogStd& f = oeffne();
    // isHidden() asks for the widget's own hidden state. It does not require the parents to be on
    // screen, as isVisible() would.
    EXPECT_FALSE(f.btnBanda1->isHidden());
    EXPECT_TRUE(f.btnBanda2->isHidden());
    EXPECT_EQ(f.btnBanda1->text(), QStringLiteral("Bandwechsel"));
    EXPECT_EQ(f.btnBandb1->text(), QStringLiteral("Bandwechsel"));
    // 2.5 times the width the caption "Band" gives the button.
    ThpBitBtn* modus = f.btnCleara1;
    // What the mode button has beyond its caption is taken as the frame share of a button. If
    // "Band" measured 30 px and this share were 20 px, the wide button would have to be 2.5 * 50 =
    // 125 px, give or take 1 px for rounding.
    const int rand = modus->width() - designBreite(modus, modus->text());
    EXPECT_NEAR(f.btnBanda1->width(), 2.5 * (designBreite(f.btnBanda1, QStringLiteral("Band")) + rand), 1.0);
    EXPECT_EQ(f.listband->count(), 2);
    fenster.reset();

    ASSERT_NO_FATAL_FAILURE(neuesLog(char16_t(0x0c)));
    TContestLogStd& g = oeffne();
    EXPECT_TRUE(g.btnBanda1->isHidden());
    EXPECT_TRUE(g.btnBandb1->isHidden());
    EXPECT_EQ(g.listband->count(), 1);
}

// Checks which band the form opens on. The stored position picks a band from the contest's list,
// and an active time slot overrides it when band by time is on and the slot does not contain that
// band.
TEST_F(ContLogTest, CurrentBandFollowsTheStoredPositionAndTheTimeSlot)
{
    struct Fall {
        const char* name;
        // Counts from 1 into BandArray: 3 selects the third band, 'e'. Position 0 matches no entry
        // and falls back to the first band.
        int position;       // header's last-band position
        bool bandAuto;
        QTime uhrzeit;
        // Band code as the band list holds it: 'b' is 80 m, 'c' is 40 m and 'e' is 20 m.
        char erwartet;
    };
    // Bands 80, 40, 20 m; one slot today 07:00:00-09:00:00 for 80 and 40 m.
    const Fall faelle[] = {
        {"position 0 starts on the first band", 0, false, QTime(8, 0), 'b'},
        {"position 3 without band by time", 3, false, QTime(8, 0), 'e'},
        {"20 m goes to 80 m in the slot", 3, true, QTime(8, 0), 'b'},
        {"40 m stays in the slot", 2, true, QTime(8, 0), 'c'},
        {"at 09:00:00 the slot is off", 3, true, QTime(9, 0), 'e'},
        {"before 07:00:00 the slot is off", 3, true, QTime(6, 59, 59), 'e'},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The clock has to stand at the case's time before the window is built, because the band
        // is read right after opening, without a timer tick.
        stelleUhr(QDate(2025, 6, 14), fall.uhrzeit);
        ASSERT_NO_FATAL_FAILURE(neuesLog(char16_t(3), 0, [&](TContestKopf& k) {
            k.stdlastcontestband_ukwmodesperren = std::uint8_t(fall.position);
            k.stdBandauto_ukwmultityp = fall.bandAuto ? 1 : 0;
        }));
        // The record is changed in place, after neuesLog has set the contest and before oeffne
        // builds the form from it. In another order the form would not see these bands.
        TContestRec& rec = oModulContestFkt->AktContestRec;
        // The array is used from index 1. Clearing the whole list first keeps bands of the contest
        // itself from following the three set below.
        for (int i = 1; i <= 100; ++i)
            rec.BandArray[i] = 0;
        rec.BandArray[1] = u'b';
        rec.BandArray[2] = u'c';
        rec.BandArray[3] = u'e';
        // With all ten slots emptied, slot 1 alone can decide the result.
        for (int s = 1; s <= 10; ++s)
            rec.BandBisZeit[s] = TBandBisZeit{};
        // The same day at both ends makes this a one-day slot, so the times below count. The start
        // time belongs to the slot and the end time does not: 06:59:59 and 09:00:00 both fall
        // outside.
        rec.BandBisZeit[1].Datumvon = "14.06.2025";
        rec.BandBisZeit[1].Datumbis = "14.06.2025";
        rec.BandBisZeit[1].zeitvon = "07:00:00";
        rec.BandBisZeit[1].zeitbis = "09:00:00";
        // The order matters. A band missing from the slot is replaced by the slot's first one, so
        // 'e' becomes 'b', while 'c' is listed and stays.
        rec.BandBisZeit[1].band[1] = u'b';
        rec.BandBisZeit[1].band[2] = u'c';
        TContestLogStd& f = oeffne(false);
        EXPECT_EQ(f.aktBand(), fall.erwartet);
        fenster.reset();
    }
}

// Calls zeitfensterAktiv directly, without a window. It takes the slot, the day as a number and
// the time as seconds since midnight.
TEST_F(ContLogTest, TimeSlotOverSeveralDaysCountsWhateverTheTime)
{
    TBandBisZeit slot{};
    slot.Datumvon = "13.06.2025";
    slot.Datumbis = "15.06.2025";
    slot.zeitvon = "07:00:00";
    slot.zeitbis = "09:00:00";
    // The day goes through the same date conversion the program uses, so that it can be compared
    // with the slot's date strings.
    const std::int32_t heute = ToDates::DateStringToDate(QStringLiteral("14.06.2025"), PicDatum);
    // 20 * 3600 is 20:00, well outside 07:00 to 09:00. The slot is active all the same, because
    // the day lies within a range of several days.
    EXPECT_TRUE(zeitfensterAktiv(slot, heute, 20 * 3600));
    // One day, unreadable time: not active.
    slot.Datumbis = "13.06.2025";
    slot.Datumvon = "14.06.2025";
    slot.Datumbis = "14.06.2025";
    slot.zeitvon = "7 Uhr";
    // Both the day and 08:00 would fit a slot from 07:00 to 09:00, so the unreadable start time is
    // what makes it inactive.
    EXPECT_FALSE(zeitfensterAktiv(slot, heute, 8 * 3600));
    // An empty slot is never active.
    EXPECT_FALSE(zeitfensterAktiv(TBandBisZeit{}, heute, 8 * 3600));
}

// Band by time is on here, but no slot is set up by the test. A clock tick must then leave the
// band chosen at opening alone.
TEST_F(ContLogTest, ClockWithoutAnActiveSlotKeepsTheBand)
{
    stelleUhr(QDate(2025, 6, 14), QTime(8, 0));
    ASSERT_NO_FATAL_FAILURE(neuesLog(char16_t(3), 0, [](TContestKopf& k) {
        k.stdlastcontestband_ukwmodesperren = 2;
        k.stdBandauto_ukwmultityp = 1;
    }));
    TContestLogStd& f = oeffne();
    const char band = f.aktBand();
    // Without a band at all the comparisons below would hold trivially, so the test stops here in
    // that case.
    ASSERT_NE(band, 0);
    // The timer handler is called directly, which gives one tick at a known moment instead of
    // waiting for the real timer.
    f.timerzeitTimer(nullptr);
    EXPECT_EQ(f.aktBand(), band);
    // The band is held in the form, in the contact being entered and in the label. All three have
    // to agree after the tick.
    EXPECT_EQ(f.sitzung().dbcontestQSO()->clBandcode(), band);
    EXPECT_EQ(f.lband->text(), oBaender->Code2BandName(QChar(char16_t(band)), false));
}

// "DIGITAL" in the mode list stands for whatever digital mode the contest names in Digimode. The
// form has to resolve it before it shows the mode or writes it to the contact.
TEST_F(ContLogTest, DigitalModeStartsInTheContestsDigimodeWithTheModeField)
{
    ASSERT_NO_FATAL_FAILURE(neuesLog(u'W'));
    TContestRec& rec = oModulContestFkt->AktContestRec;
    // The first entry is the starting mode. With "DIGITAL" first and Digimode "RTTY", the form
    // opens in RTTY.
    rec.ModeArray[1] = "DIGITAL";
    rec.ModeArray[2] = "CW";
    rec.Digimode = "RTTY";
    TContestLogStd& f = oeffne();
    EXPECT_EQ(f.aktMode().str(), QStringLiteral("RTTY"));
    EXPECT_FALSE(f.emode->isHidden());
    EXPECT_EQ(text(f.emode), QStringLiteral("RTTY"));
    EXPECT_EQ(f.btnModea1->text(), QStringLiteral("Modewechsel"));
    EXPECT_EQ(f.sitzung().dbcontestQSO()->clMode(), QStringLiteral("RTTY"));
    fenster.reset();

    // A plain mode list: no mode field.
    ASSERT_NO_FATAL_FAILURE(neuesLog(u'W'));
    // The second neuesLog brings back the contest's own mode list, so the entries changed above no
    // longer apply.
    TContestLogStd& g = oeffne();
    EXPECT_EQ(g.aktMode().str(), QStringLiteral("CW"));
    EXPECT_TRUE(g.emode->isHidden());
    EXPECT_TRUE(g.btnModea1->isHidden());
}

// The caption of a received field comes from its kind. For one number kind the contest code
// decides as well, which is why three cases share eRSTZahl4 and differ in typ.
TEST_F(ContLogTest, ExchangeCaptionsFollowTheReceivedKinds)
{
    struct Fall {
        const char* name;
        char16_t typ;
        // Kinds of the second and third received field; 0 means that the field is not used.
        std::int32_t zweit, dritt;
        QString erwartet2, erwartet3;
    };
    // Numbering starts at the second received field, so that one reads "&1" and the third "&2".
    // The ampersand makes the digit the shortcut key in Qt. An empty QString() stands for a field
    // without a caption.
    const Fall faelle[] = {
        {"field 3 of kind 5 reads LOC", u'W', eRSTDOK, eRSTLoc4, QStringLiteral("&1 : DOK "), QStringLiteral("&2 : LOC ")},
        {"kind 16 with code '3' reads DIG", u'3', eRSTZahl4, 0, QStringLiteral("&1 : DIG "), QString()},
        {"kind 16 with code 'k' reads QCWA", u'k', eRSTZahl4, 0, QStringLiteral("&1 : QCWA "), QString()},
        {"kind 16 with code 2 reads CQ-Zone", char16_t(2), eRSTZahl4, 0, QStringLiteral("&1 : CQ-Zone "), QString()},
        {"serial and name", char16_t(3), eRSTLfdNr, eRSTName, QStringLiteral("&1 : lfd.Nr. "), QStringLiteral("&2 : Name ")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ASSERT_NO_FATAL_FAILURE(neuesLog(fall.typ));
        TContestRec& rec = oModulContestFkt->AktContestRec;
        rec.ZweitRSTr = fall.zweit;
        rec.DrittRSTr = fall.dritt;
        rec.ViertRSTr = 0;
        // A caption stored in the contest would win over the one derived from the kind, so both
        // are cleared before the window is built.
        rec.RST2caption.clear();
        rec.RST3caption.clear();
        TContestLogStd& f = oeffne(false);
        EXPECT_EQ(f.lRSTr2Name->text(), fall.erwartet2);
        EXPECT_FALSE(f.lRSTr2Name->isHidden());
        EXPECT_EQ(f.lRSTr3Name->text(), fall.erwartet3);
        // The third edit must be hidden exactly when its kind is 0, so one line covers both sorts
        // of case.
        EXPECT_EQ(f.eRSTr3->isHidden(), fall.dritt == 0);
        fenster.reset();
    }
    // The contest's own caption takes precedence.
    ASSERT_NO_FATAL_FAILURE(neuesLog(u'W'));
    oModulContestFkt->AktContestRec.RST2caption = "Kenner";
    TContestLogStd& f = oeffne(false);
    // The contest's own text replaces just the name; the number in front and the trailing space
    // are still added.
    EXPECT_EQ(f.lRSTr2Name->text(), QStringLiteral("&1 : Kenner "));
}

TEST_F(ContLogTest, WithoutMultipliersDateTimeModeAndBandStandOnOneLine)
{
    // The 2 m training contest counts no multipliers.
    ASSERT_NO_FATAL_FAILURE(neuesLog(char16_t(0x0c)));
    ASSERT_TRUE(oModulContestFkt->AktContestRec.MultiSet.isEmpty());
    TContestLogStd& f = oeffne();
    EXPECT_TRUE(f.panelmulties->isHidden());
    EXPECT_FALSE(f.panelMittePunkteStattMulti->isHidden());
    EXPECT_TRUE(f.panelpunktemultiqso->isHidden());
    // The height is counted in rows of 17 design units and then scaled to the font: 9 rows give
    // 153 units here, against 15 rows or 255 units with multipliers.
    EXPECT_EQ(f.panelEingabe->height(), f.Wert2ScreenX(9 * 17, eFontFaktorHeight));
    for (QWidget* w : std::initializer_list<QWidget*>{f.lezeit, f.leMode1, f.leBand1, f.leDatum, f.lMode, f.lband}) {
        // y() is relative to the parent, so equal y values mean one line only if all six widgets
        // stand on the same panel.
        EXPECT_EQ(w->parentWidget(), f.panelMittePunkteStattMulti) << w->objectName().toStdString();
        EXPECT_EQ(w->y(), f.lezeit->y()) << w->objectName().toStdString();
    }
    EXPECT_LT(f.lezeit->x(), f.leMode1->x());
    EXPECT_LT(f.leMode1->x(), f.leBand1->x());
    EXPECT_LT(f.leBand1->x(), f.leDatum->x());
    // The score panel closes the gap of the multiplier block.
    EXPECT_TRUE(f.Label11->isHidden());
    // Label27 takes over the position of the hidden Label11.
    EXPECT_EQ(f.Label27->y(), f.Label11->y());
    fenster.reset();

    // With multipliers: the multiplier area with its 1,000 cells, 15 rows.
    ASSERT_NO_FATAL_FAILURE(neuesLog(u'W'));
    TContestLogStd& g = oeffne();
    EXPECT_FALSE(g.panelmulties->isHidden());
    EXPECT_EQ(g.panelEingabe->height(), g.Wert2ScreenX(15 * 17, eFontFaktorHeight));
    // The test must stop on a wrong size, since the lines below read index 999.
    ASSERT_EQ(g.sitzung().multiZellen.size(), 1000);
    // A cell's tag is its index plus 1000, so index 0 has 1000 and index 999 has 1999.
    EXPECT_EQ(g.sitzung().multiZellen[0].tag, 1000);
    EXPECT_EQ(g.sitzung().multiZellen[999].tag, 1999);
    // Places the cells explicitly, so that the rectangles read below come from a finished
    // arrangement.
    g.OrdneMultiesAn();
    // Cells flow in rows inside the scroll box.
    EXPECT_EQ(g.sitzung().multiZellen[1].platz.y(), g.sitzung().multiZellen[0].platz.y());
    EXPECT_GT(g.sitzung().multiZellen[1].platz.x(), g.sitzung().multiZellen[0].platz.x());
    EXPECT_GT(g.sitzung().multiZellen[999].platz.y(), g.sitzung().multiZellen[0].platz.y());
    EXPECT_LE(g.sitzung().multiZellen[0].platz.x() + g.sitzung().multiZellen[0].platz.width(), g.ScrollBoxMulties->width());
}

TEST_F(ContLogTest, ListenerLogShowsTheSecondCallAndMovesBothReportRows)
{
    // DTC in the listener category.
    ASSERT_NO_FATAL_FAILURE(neuesLog(u'D', 4));
    // Confirms that category 4 really switched this contest to listener mode; without that the
    // expectations below would mean nothing.
    ASSERT_TRUE(oModulContestFkt->AktContestRec.SWLMode);
    TContestLogStd& f = oeffne();
    EXPECT_FALSE(f.eCall2->isHidden());
    EXPECT_FALSE(f.leCall2->isHidden());
    EXPECT_EQ(f.lersts->text(), QStringLiteral("RSTs"));
    EXPECT_EQ(f.lerstr->text(), QStringLiteral("RSTs2"));
    // A listener notes a report for each of the two stations heard. The first report edit
    // therefore stands level with the first call and the second one level with the second call.
    EXPECT_EQ(f.eRSTs1->y(), f.leCall->y());
    EXPECT_EQ(f.eRSTr1->y(), f.eCall2->y());
    EXPECT_EQ(tag(f.eCall2), 6);
    EXPECT_EQ(tag(f.eRSTr4), 10);
    EXPECT_FALSE(f.eRSTs2->isHidden());
    fenster.reset();

    // With the sent report fixed, both report edits give way to labels.
    ASSERT_NO_FATAL_FAILURE(neuesLog(u'D', 4, [](TContestKopf& k) { k.RSTs_vorgeben = 0; }));
    // One header setting is changed, yet both rows have to switch from edit to label.
    TContestLogStd& g = oeffne();
    EXPECT_TRUE(g.eRSTs1->isHidden());
    EXPECT_TRUE(g.eRSTr1->isHidden());
    EXPECT_FALSE(g.lRSTs1->isHidden());
    EXPECT_FALSE(g.lRSTr1->isHidden());
}

// Time and date are switched independently: here the clock drives the time while the date is left
// to the operator. Of each pair of edit and label exactly one is shown.
TEST_F(ContLogTest, AutomaticDateAndTimeShowAsLabelsTypedOnesAsEdits)
{
    ASSERT_NO_FATAL_FAILURE(neuesLog(u'W', 0, [](TContestKopf& k) {
        k.ZeitAuto = 1;
        k.DatumAuto = 0;
    }));
    TContestLogStd& f = oeffne();
    EXPECT_TRUE(f.ezeitT->isHidden());
    EXPECT_FALSE(f.lZeit->isHidden());
    EXPECT_FALSE(f.eDatumT->isHidden());
    EXPECT_TRUE(f.lDatum->isHidden());
    // The clock is set after opening, so the time checked below can only have arrived through the
    // tick.
    stelleUhr(QDate(2025, 6, 14), QTime(10, 11, 12));
    f.timerzeitTimer(nullptr);
    EXPECT_EQ(f.lZeit->text(), QStringLiteral("10:11:12"));
    // The hidden edit is kept up to date too, but without seconds.
    EXPECT_EQ(text(f.ezeitT), QStringLiteral("10:11"));
    // The contact stores seconds since midnight: 36000 + 660 + 12 = 36672.
    EXPECT_EQ(f.sitzung().dbcontestQSO()->clZeit(), 10 * 3600 + 11 * 60 + 12);
    // The date is typed: the clock leaves it.
    EXPECT_EQ(f.sitzung().dbcontestQSO()->clDatum(), -1);

    // Switching to entry afterwards hides the keyer button and keeps the
    // header; back to live shows it and the radio button.
    TContestKopf vorher{};
    // Copy of the header before the mode changes, for the comparison at the end.
    oModulContestFkt->aktdbContestKopf->getRecKopf(vorher);
    // Mode 2 is entry afterwards and mode 1 is live operation.
    f.SchalteInLiveModus(2);
    EXPECT_TRUE(f.btnkeyinga->isHidden());
    f.SchalteInLiveModus(1);
    EXPECT_FALSE(f.btnkeyinga->isHidden());
    EXPECT_FALSE(f.btnCAT->isHidden());
    TContestKopf nachher{};
    oModulContestFkt->aktdbContestKopf->getRecKopf(nachher);
    // Compares the raw bytes, so a change in any header field counts, including fields this test
    // does not name. Both copies start from {} to give them the same starting state.
    EXPECT_EQ(std::memcmp(&vorher, &nachher, sizeof vorher), 0);
}

// Contest 'I' is set against contest 'W' in the default category, where the name and frequency
// edits stay hidden.
TEST_F(ContLogTest, NameAndQthFieldsShowFromTheStartForContestIButNotForListeners)
{
    ASSERT_NO_FATAL_FAILURE(neuesLog(u'I'));
    TContestLogStd& f = oeffne();
    for (QWidget* w : std::initializer_list<QWidget*>{f.eFreq, f.eName, f.eQTH, f.leName})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    fenster.reset();
    ASSERT_NO_FATAL_FAILURE(neuesLog(u'W'));
    TContestLogStd& g = oeffne();
    EXPECT_TRUE(g.eName->isHidden());
    EXPECT_TRUE(g.eFreq->isHidden());
}

// Switches to the classic layout and back on an open window. The layout must give the same result
// when it runs again on widgets that were already placed.
TEST_F(ContLogTest, ViewEntriesStoreTheSettingAndLayTheFormOutAgainInPlace)
{
    // WPX counts its multipliers over all bands: the points block moves up.
    ASSERT_NO_FATAL_FAILURE(neuesLog(char16_t(5)));
    TContestLogStd& f = oeffne();
    EXPECT_TRUE(f.Label11->isHidden());
    // Position and sizes are noted before the first switch. A layout that scaled or moved from the
    // current values instead of the design values would drift away from them.
    const int oben = f.Label27->y();
    const int hoehe = f.panelauswertung->height();
    const int breite = f.btnModea1->width();
    EXPECT_TRUE(f.menueFeldauswahlNeu->isChecked());
    // trigger() runs the menu entry as a click would, so the setting and both check marks can be
    // tested directly afterwards.
    f.menueFeldauswahlKlassisch->trigger();
    EXPECT_TRUE(oSetups->getContest()->altesLayout);
    EXPECT_TRUE(f.menueFeldauswahlKlassisch->isChecked());
    EXPECT_FALSE(f.menueFeldauswahlNeu->isChecked());
    f.menueFeldauswahlNeu->trigger();
    EXPECT_FALSE(oSetups->getContest()->altesLayout);
    EXPECT_EQ(f.Label27->y(), oben);
    EXPECT_EQ(f.panelauswertung->height(), hoehe);
    EXPECT_EQ(f.btnModea1->width(), breite);
    // The cells must not be created a second time when the form is laid out again.
    EXPECT_EQ(f.sitzung().multiZellen.size(), 1000);
}

// With the reports typed (the set-up's "59(9) fest vorgeben" off), each
// report is an edit field beside its caption: no caption, label or other
// field of the row stands on a report field, and the field is wide enough
// for the report it shows, at font sizes 9 and 12 (HF: report and DOK;
// VHF: report, DOK and locator), also with the sent exchange fields shown.
TEST_F(ContLogTest, TypedReportFieldsShowTheirTextBesideTheirCaptions)
{
    // Two sizes, two categories and two states of the sent fields make eight windows, each built
    // from scratch.
    for (int groesse : {9, 12})
        for (const std::uint8_t kategorie : {std::uint8_t(1), std::uint8_t(5)})
            for (const bool gesendeteFelder : {false, true}) {
                SCOPED_TRACE(QStringLiteral("font %1, category %2%3")
                                 .arg(groesse)
                                 .arg(kategorie)
                                 .arg(gesendeteFelder ? QStringLiteral(", sent fields shown") : QString())
                                 .toStdString());
                // The layout set-up is handed out as const, hence the cast. The size has to be set
                // before oeffne, as the form is built with it.
                const_cast<ToSetupLayout*>(oSetups->getLayout())->FontSize = groesse;
                ASSERT_NO_FATAL_FAILURE(neuesLog(
                    u'U', kategorie,
                    [](TContestKopf& k) {
                        k.DOK = "U12";
                        // 1 lets the operator type the report, which gives an edit field; 0 would
                        // fix it.
                        k.RSTs_vorgeben = 1;
                        k.RSTr_vorgeben = 1;
                    },
                    [gesendeteFelder](TContestKopfZus& z) { z.stdshowRSTs = gesendeteFelder ? 1 : 0; }));
                TContestLogStd& f = oeffne();
                f.eCall->SetValue("DL2ABC");
                // Pending layout and paint events have to run first, otherwise positions and
                // widths could be measured too early.
                QCoreApplication::processEvents();
                // Makes sure the variant under test is really on screen before anything is
                // measured.
                ASSERT_EQ(f.eRSTs2->isVisibleTo(&f), gesendeteFelder);
                // Fields and captions may have different parents, so their rectangles are compared
                // in the coordinates of the form.
                const auto rechteck = [&f](QWidget* w) { return QRect(w->mapTo(&f, QPoint(0, 0)), w->size()); };
                for (ThpEdit* feld : {f.eRSTs1, f.eRSTr1}) {
                    SCOPED_TRACE(feld->objectName().toStdString());
                    ASSERT_TRUE(feld->isVisibleTo(&f));
                    const QString text = feld->text();
                    // An empty report would pass the width check below whatever the width. With 20
                    // px of text, for example, the field has to be at least 28 px wide.
                    ASSERT_FALSE(text.trimmed().isEmpty());
                    // The text inside the frame and the edit's margins.
                    EXPECT_GE(feld->width() - 8, QFontMetrics(feld->font()).horizontalAdvance(text))
                        << text.toStdString();
                    for (QWidget* w : f.panelEingabe->findChildren<QWidget*>()) {
                        auto* l = qobject_cast<QLabel*>(w);
                        // Skips the field itself, whatever is not shown, labels without text, and
                        // widgets that are neither label nor edit. Panels must be left out because
                        // a panel holding the field would overlap it by nature.
                        if (w == feld || !w->isVisibleTo(&f) || (l && l->text().isEmpty())
                            || !(l || dynamic_cast<ThpEdit*>(w)))
                            continue;
                        // Neighbours may touch: a label covering x 10 to 29 does not intersect a
                        // field starting at 30.
                        EXPECT_FALSE(rechteck(w).intersects(rechteck(feld)))
                            << w->objectName().toStdString() << " \"" << (l ? l->text().toStdString() : "") << "\"";
                    }
                }
                // The picture name carries only category and size, so the variant with sent fields
                // would write under the same name.
                if (!gesendeteFelder)
                    bild(f, QStringLiteral("contestlog_rapporte_getippt_%1_%2").arg(kategorie).arg(groesse));
                fenster.reset();
            }
}

// Pictures of the window for review: serials, DOK, listener, locator, no
// multipliers, at font size 9 and 12.
TEST_F(ContLogTest, WindowPictures)
{
    // One window to be pictured: the name becomes part of the picture's name, the other two values
    // go to neuesLog.
    struct Bild {
        const char* name;
        char16_t typ;
        std::uint8_t teilnahmeart;
    };
    const Bild bilder[] = {
        {"serien_waedc", char16_t(3), 0},
        {"dok_wag", u'W', 0},
        {"hoerer_dtc", u'D', 4},
        {"locator_nac", u'N', 0},
        {"ohnemulti_ausbildung", char16_t(0x0c), 0},
    };
    // Five contests at two sizes give ten pictures. Their look is not checked here; the test fails
    // if a log cannot be set up.
    for (int groesse : {9, 12}) {
        const_cast<ToSetupLayout*>(oSetups->getLayout())->FontSize = groesse;
        for (const Bild& b : bilder) {
            SCOPED_TRACE(b.name);
            ASSERT_NO_FATAL_FAILURE(neuesLog(b.typ, b.teilnahmeart));
            TContestLogStd& f = oeffne();
            f.eCall->SetValue("QA1QRP");
            // The multiplier cells are arranged and the events processed before the picture is
            // taken, so that it shows the finished form.
            f.OrdneMultiesAn();
            QCoreApplication::processEvents();
            // Gives names such as contestlog_dok_wag_9; the size at the end keeps the two rounds
            // apart.
            bild(f, QStringLiteral("contestlog_%1_%2").arg(QString::fromLatin1(b.name)).arg(groesse));
            fenster.reset();
        }
    }
}

} // namespace
} // namespace melvok::contlogtest
