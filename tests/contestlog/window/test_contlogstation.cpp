// The station side of the log window: the evaluation buttons and F11 through
// the chart hooks, the QSL flag, the default buttons that pass Enter on, the
// menu label, the maker's label, the hidden MUF, propagation, map-spot and
// DX-spot controls.
#include "../contlog_fixture.h"

#include "contestlog/ergebnishaken.h"
#include "services/network/weboop.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hppanel.h"
#include "ui/controls/splitview.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/menuebeenden.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QUrl>

#include <algorithm>

namespace melvok::contlogtest {
namespace {

// The tests drive the window by clicks and keys and look at what reaches the outside: chart hooks,
// opened addresses, messages and trace lines. The hooks are program-wide, so this class installs
// recorders and clears them again.
class Station : public ContLogTest {
protected:
    // The installed functions refer to this object or to locals of a test, and the trace writer is
    // such a local too. They are taken out before the base class tears down, so that nothing calls
    // into them later. oWebSS may be absent, hence the check.
    void TearDown() override
    {
        installPartyAuswertung({});
        installWagAuswertung({});
        if (oWebSS)
            oWebSS->adresseOeffnen = {};
        oProgrammFkt->setSQLMonitorSchreiber(nullptr);
        ContLogTest::TearDown();
    }
    // Records what the chart hooks were given.
    void installiereHaken()
    {
        // The address is kept for comparing identity and is not followed afterwards, since the
        // object may be gone once the window closes.
        installPartyAuswertung([this](std::int32_t datumVon, TdbContest& qso) {
            party.push_back({datumVon, &qso});
        });
        installWagAuswertung([this](TdbContest& kopf, TdbContest& zus) {
            wag.push_back({&kopf, &zus});
            // The entry row still holds the call while the chart shows.
            callBeiWag = text(fenster->eCall);
        });
    }
    struct Party {
        std::int32_t datum;
        TdbContest* qso;
    };
    std::vector<Party> party;
    std::vector<std::pair<TdbContest*, TdbContest*>> wag;
    QString callBeiWag;
};

TEST_F(Station, EvaluationButtonOpensTheChartOfTheContestCode)
{
    struct Fall {
        const char* name;
        char16_t typ;
        bool party, wag;
    };
    // The letter P and the digit 5 lead to the party chart, W to the WAG chart, and the value 3 to
    // neither, in which case the click must leave both recorders empty.
    const Fall faelle[] = {
        {"party code P", u'P', true, false},
        {"party code 5", u'5', true, false},
        {"WAG", u'W', false, true},
        {"another code", char16_t(3), false, false},
    };
    installiereHaken();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        party.clear();
        wag.clear();
        // A start date set in the contest head. Finding 45800 again in the hook shows that the
        // date comes from the head of the open contest.
        neuesLog(fall.typ, 0, [](TContestKopf& k) { k.DatumVon = 45800; });
        TContestLogStd& f = oeffne();
        // Shown by hand, because a simulated click needs a visible button and the contest code may
        // leave it hidden.
        f.btnauswertunga->show();
        f.eCall->SetValue("QA1QRP");
        QTest::mouseClick(f.btnauswertunga, Qt::LeftButton);
        // The counts are asserted and not just expected, because the lines below index the first
        // entry.
        ASSERT_EQ(party.size(), fall.party ? 1u : 0u);
        ASSERT_EQ(wag.size(), fall.wag ? 1u : 0u);
        if (fall.party) {
            EXPECT_EQ(party[0].datum, 45800);
            // Pointers are compared: the hook has to receive the session's own table object, and
            // for the WAG chart the two current head objects, not objects of equal content.
            EXPECT_EQ(party[0].qso, f.sitzung().dbContestTempIntern());
        }
        if (fall.wag) {
            EXPECT_EQ(wag[0].first, oModulContestFkt->aktdbContestKopf.get());
            EXPECT_EQ(wag[0].second, oModulContestFkt->aktdbContestKopfZus.get());
            EXPECT_EQ(callBeiWag, QStringLiteral("QA1QRP"));
        }
        // Only the WAG chart clears the row after it.
        EXPECT_EQ(text(f.eCall), fall.wag ? QString() : QStringLiteral("QA1QRP"));
        // The window is closed before the next round creates a new log with another contest code.
        fenster.reset();
    }
}

TEST_F(Station, F11OpensThePartyChartOnlyAndWithoutHooksNothingHappensButATrace)
{
    installiereHaken();
    neuesLog(u'P', 0, [](TContestKopf& k) { k.DatumVon = 45801; });
    TContestLogStd& f = oeffne();
    f.eCall->setFocus();
    // The key is sent to the call field, where the operator types; the chart must open from there
    // without a button.
    QTest::keyClick(f.eCall, Qt::Key_F11);
    ASSERT_EQ(party.size(), 1u);
    EXPECT_EQ(party[0].datum, 45801);
    fenster.reset();

    neuesLog(u'W');
    TContestLogStd& g = oeffne();
    g.eCall->setFocus();
    QTest::keyClick(g.eCall, Qt::Key_F11);
    // The key differs from the button here: in a W contest the button opens the WAG chart, F11
    // opens nothing.
    EXPECT_TRUE(wag.empty());
    fenster.reset();

    // No chart library: the button leaves the row alone and says so.
    installPartyAuswertung({});
    installWagAuswertung({});
    TSQLMonitorSchreiber schreiber;
    schreiber.anzeige = schreiber.sichtbar = true;
    oProgrammFkt->setSQLMonitorSchreiber(&schreiber);
    for (char16_t typ : {u'W', u'P'}) {
        neuesLog(typ);
        TContestLogStd& h = oeffne();
        h.btnauswertungb->show();
        // The second button row needs its panel shown as well, as a child of a hidden panel stays
        // invisible.
        h.panelButtonsb->show();
        h.eCall->SetValue("QA1QRP");
        // Lines from opening the window are dropped, so that the text looked for can come from the
        // click alone.
        schreiber.zeilen.clear();
        QTest::mouseClick(h.btnauswertungb, Qt::LeftButton);
        EXPECT_EQ(text(h.eCall), QStringLiteral("QA1QRP"));
        // The trace names the handler of the first row although the button of the second was
        // clicked: both rows share it. For W the call also stays, since the row is cleared after a
        // chart and not without one.
        EXPECT_TRUE(schreiber.zeilen.join(QLatin1Char('\n')).contains(QStringLiteral("btnauswertungaClick: keine")));
        fenster.reset();
    }
}

TEST_F(Station, QslLabelTogglesTheFlagAndShowsItsKeyLetterUnderlined)
{
    neuesLog(u'W');
    TContestLogStd& f = oeffne();
    struct Fall {
        char vorher, nachher;
        const char* caption;
    };
    // The flag is read loosely and written strictly: 's' and 'j' count as yes and turn to 'N', a
    // blank and 'N' count as no and turn to 'Y'. The caption names the new state.
    for (const Fall& fall : {Fall{'s', 'N', "&QSL senden: nein"}, Fall{' ', 'Y', "&QSL senden: ja"},
                             Fall{'N', 'Y', "&QSL senden: ja"}, Fall{'j', 'N', "&QSL senden: nein"}}) {
        SCOPED_TRACE(fall.vorher);
        f.aktqsls = fall.vorher;
        QTest::mouseClick(f.lQSLs, Qt::LeftButton, {}, QPoint(3, f.lQSLs->height() / 2));
        EXPECT_EQ(f.aktqsls, fall.nachher);
        EXPECT_EQ(f.lQSLs->text(), QString::fromUtf8(fall.caption));
        // The "&" is no character on screen: the label is as wide as the
        // caption without it, so nothing is cut.
        const QString caption = QString::fromUtf8(fall.caption);
        const QFontMetrics fm = f.lQSLs->fontMetrics();
        // Measured with the mnemonic flag the "&" takes no room, while horizontalAdvance() counts
        // it as a character. The hint must equal the first and be smaller than the second.
        EXPECT_EQ(f.lQSLs->sizeHint().width(), fm.size(Qt::TextShowMnemonic, caption).width());
        EXPECT_LT(f.lQSLs->sizeHint().width(), fm.horizontalAdvance(caption));
        EXPECT_GE(f.lQSLs->width(), f.lQSLs->sizeHint().width());
    }
}

TEST_F(Station, DefaultButtonPassesEnterToTheFocusedField)
{
    neuesLog(u'W');
    TContestLogStd& f = oeffne();
    f.activateWindow();
    // Keyboard focus is given to widgets of the active window, so QApplication::focusWidget() says
    // nothing useful before activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // Enter in the call field, typed.
    f.eCall->setFocus();
    QTest::keyClicks(f.eCall, QStringLiteral("QA1QRP"));
    QTest::keyClick(f.eCall, Qt::Key_Return);
    // The field reached by a typed Enter serves as the measure for the buttons below. It must
    // differ from the call field, otherwise a button that does nothing would pass.
    QWidget* nachEnter = QApplication::focusWidget();
    ASSERT_NE(nachEnter, f.eCall);
    // The same through each row's default button.
    for (ThpBitBtn* b : {f.btndefault, f.btndefaultb, f.Button2}) {
        SCOPED_TRACE(b->objectName().toStdString());
        // One pixel each way: the buttons are there to receive Enter as default buttons and not to
        // be seen.
        EXPECT_EQ(b->size(), QSize(1, 1));
        // The focus has moved on in the previous round, so it goes back to the call field before
        // the next click.
        f.eCall->setFocus();
        b->click();
        EXPECT_EQ(QApplication::focusWidget(), nachEnter);
    }
    EXPECT_TRUE(f.btndefault->isDefault());
}

TEST_F(Station, MenuLabelShowsItsBackgroundOnlyWhileTheMouseIsOverIt)
{
    neuesLog(u'W');
    TContestLogStd& f = oeffne();
    EXPECT_FALSE(f.MenueBeenden->autoFillBackground());
    QTest::mouseMove(f.MenueBeenden, QPoint(5, 5));
    // The event is sent directly and handled before sendEvent() returns, so the result does not
    // depend on whether the platform reports the moved mouse.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(f.MenueBeenden, &enter);
    EXPECT_TRUE(f.MenueBeenden->autoFillBackground());
    EXPECT_EQ(farbe(f.MenueBeenden), kMenueLabelHoverFarbe);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f.MenueBeenden, &leave);
    EXPECT_FALSE(f.MenueBeenden->autoFillBackground());

    // The maker's label underlines under the mouse.
    QApplication::sendEvent(f.lCopyright, &enter);
    EXPECT_TRUE(f.lCopyright->font().underline());
    QApplication::sendEvent(f.lCopyright, &leave);
    EXPECT_FALSE(f.lCopyright->font().underline());
}

TEST_F(Station, MufAndPropagationButtonsOpenTheirSetAddressesOnly)
{
    std::vector<QUrl> geoeffnet;
    // Takes the place of the web browser: it notes the address and reports success, so no page is
    // opened during the test.
    oWebSS->adresseOeffnen = [&](const QUrl& u) {
        geoeffnet.push_back(u);
        return true;
    };
    neuesLog(u'W');
    TContestLogStd& f = oeffne();
    ThpBitBtn* knoepfe[] = {f.btnmufa, f.btnMUFb, f.btnPropagation1a, f.btnPropagation1b, f.btnPropagation2a,
                            f.btnPropagation2b};
    for (ThpBitBtn* b : knoepfe) {
        // The buttons are hidden, but click() runs the handler all the same. Without addresses in
        // the settings nothing may be handed on, which the empty list after the loop confirms.
        EXPECT_TRUE(b->isHidden());
        b->click();
    }
    EXPECT_TRUE(geoeffnet.empty());

    // The settings are copied, changed and set as a whole while the window is already open. The
    // second round of clicks therefore shows that the handlers read the address at the click.
    ToSetupContest c = *oSetups->getContest();
    c.MufAdresse = QStringLiteral("https://muf.example.org/karte");
    c.Propagation1Adresse = QStringLiteral("https://prop1.example.org/");
    c.Propagation2Adresse = QStringLiteral("https://prop2.example.org/dx");
    oSetups->setContest(c);
    for (ThpBitBtn* b : knoepfe)
        b->click();
    // Six buttons make six calls in the order of the array: places 0 and 1 are the MUF page, 2 and
    // 3 the first propagation page, 4 and 5 the second.
    ASSERT_EQ(geoeffnet.size(), 6u);
    EXPECT_EQ(geoeffnet[0], QUrl(c.MufAdresse));
    EXPECT_EQ(geoeffnet[1], QUrl(c.MufAdresse));
    EXPECT_EQ(geoeffnet[3], QUrl(c.Propagation1Adresse));
    EXPECT_EQ(geoeffnet[5], QUrl(c.Propagation2Adresse));
}

// The station panel's page where no program takes its address (no web
// browser): one message names the address, so that the operator can open
// it by hand.
TEST_F(Station, APageNoProgramTakesIsSaidOnceNamingTheAddress)
{
    int uebergeben = 0;
    // Reports failure, as if no program had accepted the address. The counter shows that the
    // attempt is not repeated.
    oWebSS->adresseOeffnen = [&](const QUrl&) {
        ++uebergeben;
        return false;
    };
    neuesLog(u'W');
    TContestLogStd& f = oeffne();
    ToSetupContest c = *oSetups->getContest();
    c.MufAdresse = QStringLiteral("https://muf.example.org/karte");
    oSetups->setContest(c);
    // Created after the window is open, so the one recorded request is the message that follows
    // the click.
    SkriptAntworten antworten;
    f.btnmufa->click();
    EXPECT_EQ(uebergeben, 1);
    ASSERT_EQ(antworten.anfragen.size(), 1u);
    EXPECT_EQ(antworten.anfragen[0].art, QStringLiteral("hpFehler"));
    EXPECT_TRUE(antworten.anfragen[0].text.contains(QString::fromUtf8("„https://muf.example.org/karte“")))
        << antworten.anfragen[0].text.toStdString();
}

TEST_F(Station, MapSpotItemsExcludeEachOtherAndClearingChangesNothing)
{
    neuesLog(u'W');
    TContestLogStd& f = oeffne();
    // Fetches the settings anew on each call, so a pair compared below shows what is stored at
    // that moment.
    auto stand = [] { return std::pair{oSetups->getContest()->KarteSpots15min, oSetups->getContest()->KarteSpotsImmer}; };
    f.menContestKarteSpots15min->trigger();
    EXPECT_EQ(stand(), std::pair(true, false));
    // Switching one item on takes the other one back, in the settings and in the check marks.
    f.menContestKarteSpotsImmer->trigger();
    EXPECT_EQ(stand(), std::pair(false, true));
    EXPECT_TRUE(f.menContestKarteSpotsImmer->isChecked());
    EXPECT_FALSE(f.menContestKarteSpots15min->isChecked());
    f.menContestKarteSpotsloeschen->trigger();
    EXPECT_EQ(stand(), std::pair(false, true));
    // Triggering the item that is already set switches it off without bringing the other one back,
    // so neither is left on.
    f.menContestKarteSpotsImmer->trigger();
    EXPECT_EQ(stand(), std::pair(false, false));
    EXPECT_FALSE(f.menContestKarteSpotsImmer->isChecked());
}

TEST_F(Station, DxSpotSwitchesAndEscInTheClusterText)
{
    neuesLog(u'W');
    TContestLogStd& f = oeffne();
    // The panel stays hidden in this program; its handlers work all the same.
    f.panelCluster->show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::mouseClick(f.btnTX, Qt::LeftButton);
    EXPECT_TRUE(f.btnTX->isChecked());
    EXPECT_FALSE(f.panelclustertext->isHidden());
    // The lower panel is as high as the switch row, the text panel if shown, and one more pixel.
    // Hiding the text panel further down therefore has to take its height away again.
    EXPECT_EQ(f.PanelUnten->height(), f.radioDXAlarm->height() + f.panelclustertext->height() + 1);
    f.eclustertext->setFocus();
    QTest::keyClicks(f.eclustertext, QStringLiteral("DX de"));
    QTest::keyClick(f.eclustertext, Qt::Key_Escape);
    // Esc replaces what was typed instead of adding to it, and the cursor goes behind the trailing
    // blank at place 4, ready for further typing.
    EXPECT_EQ(f.eclustertext->text(), QStringLiteral("ESC "));
    EXPECT_EQ(f.eclustertext->cursorPosition(), 4);
    // Esc stayed in the field: the entry row was not cleared by it.
    EXPECT_TRUE(f.isVisible());

    // The menu item and the buttons stand for one choice: triggering it here moves the button
    // state and hides the text panel, and the click on btnMonitor further down moves the menu
    // marks in turn.
    f.menClusterAlarm->trigger();
    EXPECT_TRUE(f.panelclustertext->isHidden());
    EXPECT_TRUE(f.btndxalarm->isChecked());
    EXPECT_FALSE(f.btnTX->isChecked());
    EXPECT_TRUE(f.menClusterAlarm->isChecked());
    EXPECT_FALSE(f.menClusterDXSpots->isChecked());
    EXPECT_EQ(f.PanelUnten->height(), f.radioDXAlarm->height() + 1);
    const int hoehe = f.PanelUnten->height();
    QTest::mouseClick(f.btnMonitor, Qt::LeftButton);
    EXPECT_TRUE(f.menClusterMonitor->isChecked());
    EXPECT_FALSE(f.menClusterAlarm->isChecked());
    EXPECT_EQ(f.PanelUnten->height(), hoehe);
}

TEST_F(Station, KeyerTextButtonsExistOnTheirHiddenPanelAndDoNothing)
{
    neuesLog(u'W');
    TContestLogStd& f = oeffne();
    ASSERT_NE(f.panelkeyer, nullptr);
    EXPECT_TRUE(f.panelkeyer->isHidden());
    const QString callVorher = text(f.eCall);
    for (int i = 1; i <= 11; ++i) {
        // The buttons are found by their numbered names, and the tag repeats the number. A missing
        // one is asserted with its number before it is used.
        auto* b = f.findChild<ThpBitBtn*>(QStringLiteral("btnkeyerf%1").arg(i));
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->parentWidget(), f.panelkeyer);
        EXPECT_EQ(b->text(), QStringLiteral("abc"));
        EXPECT_EQ(tag(b), i);
        EXPECT_FALSE(b->isVisible());
        EXPECT_NE(std::find(f.components().begin(), f.components().end(), b), f.components().end());
        ASSERT_TRUE(b->OnClick);
        // The handler is called directly because the hidden button cannot be clicked with the
        // mouse. Comparing the call field afterwards shows that the handlers leave the entry
        // alone.
        b->OnClick();
    }
    EXPECT_EQ(text(f.eCall), callVorher);
    EXPECT_TRUE(f.isVisible());
}

TEST_F(Station, FrequencyScanSymbolTogglesWithItsNoticeAndTheCaptionEntersTheList)
{
    SkriptAntworten antworten;
    neuesLog(u'W');
    TContestLogStd& f = oeffne();
    // The symbol has to be visible for the simulated clicks, which switch the scan on and then off
    // with one notice each.
    f.imgfreqscan->show();
    QTest::mouseClick(f.imgfreqscan, Qt::LeftButton);
    EXPECT_TRUE(f.freqscan);
    QTest::mouseClick(f.imgfreqscan, Qt::LeftButton);
    EXPECT_FALSE(f.freqscan);
    ASSERT_EQ(antworten.anfragen.size(), 2u);
    EXPECT_EQ(antworten.anfragen[0].art, QStringLiteral("hpWeiter"));
    EXPECT_EQ(antworten.anfragen[0].caption, QStringLiteral("Frequenz-Scan"));
    EXPECT_EQ(antworten.anfragen[0].ueberschrift, QStringLiteral("TRX-Frequenz ändern"));
    EXPECT_EQ(antworten.anfragen[0].text.split(QLatin1Char('\n')).size(), 4);
    EXPECT_TRUE(antworten.anfragen[0].text.startsWith(QStringLiteral("Die Frequenz-Scan-Funktion wurde eingeschaltet.")));
    EXPECT_EQ(antworten.anfragen[1].text, QStringLiteral("Die Frequenz-Scan-Funktion wurde ausgeschaltet."));

    // The list's caption label: the log list takes over, the entry row's
    // buttons give way.
    ASSERT_TRUE(f.btnCleara1->isEnabled());
    QTest::mouseClick(f.lContestCaption, Qt::LeftButton);
    EXPECT_FALSE(f.btnCleara1->isEnabled());
}

TEST_F(Station, SplittersKeepTwoHundredScaledPixelsOnBothSides)
{
    neuesLog(u'W');
    TContestLogStd& f = oeffne();
    // The limits are worked out from the panel's inner width. For 1000 pixels and a splitter of 5,
    // a size of 795 leaves 200 on the other side and is accepted, while 796 leaves 199 and is
    // refused.
    const int links = f.panellogbuch->contentsRect().width();
    const int splitter = f.SplitterDXAlarm->width();
    struct Fall {
        int groesse;
        bool ok;
    };
    for (const Fall& fall : {Fall{199, false}, Fall{200, true}, Fall{links - splitter - 200, true},
                             Fall{links - splitter - 199, false}}) {
        SCOPED_TRACE(fall.groesse);
        // The handler takes its argument by reference, so it gets a variable of its own and not
        // the constant table entry.
        int n = fall.groesse;
        EXPECT_EQ(f.SplitterDXAlarmCanResize(n), fall.ok);
    }
    int n = 150;
    EXPECT_FALSE(f.SplitterKarteCanResize(n));
    n = 250;
    EXPECT_TRUE(f.SplitterKarteCanResize(n));
}

} // namespace
} // namespace melvok::contlogtest
