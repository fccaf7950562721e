// The entry-window helpers: automatic date and time, the button panels
// while the log list has the focus, and the old-style open and close.
#include "../contlog_fixture.h"

#include "contestlog/helfer/contlogfenster.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hppanel.h"

namespace melvok::contlogtest {
namespace {

// Exercises static helpers of the entry window by passing the record, panels, labels and buffers
// in as arguments. Each test first creates its own log through the fixture. The panel test also
// opens the real form, because it checks that form's buttons, while the other two need no window.
// The last test works on the module's shared header and supplement buffers, so its steps depend on
// the state the earlier ones leave there.
TEST_F(ContLogTest, AutomaticDateAndTimeWriteOnlyWhatIsSwitchedOn)
{
    std::int32_t nr = 0;
    ASSERT_NO_FATAL_FAILURE(nr = neuesLog(u'W'));
    TdbContest q(eContestQSO, nr, eTreiberSQLite);
    q.Clear();
    // Midnight is stored as 0, so -1 is the starting value that shows whether the helper wrote
    // anything.
    q.setclDatum(-1);
    q.setclZeit(-1);
    ThpEdit datum(nullptr), zeit(nullptr);
    QLabel lDatum, lZeit;
    stelleUhr(QDate(2025, 6, 14), QTime(7, 8, 9));

    TContLogFenster::alleZeitTimer(q, &datum, &zeit, &lDatum, &lZeit, false, false);
    EXPECT_EQ(q.clDatum(), -1);
    EXPECT_EQ(q.clZeit(), -1);
    EXPECT_TRUE(datum.text().isEmpty());
    EXPECT_TRUE(lZeit.text().isEmpty());

    TContLogFenster::alleZeitTimer(q, &datum, &zeit, &lDatum, &lZeit, true, true);
    EXPECT_EQ(q.clDatum(), oDates->TodayUTC());
    // The record keeps the time as seconds since midnight, here 25689. The edit shows it without
    // seconds, the label with them.
    EXPECT_EQ(q.clZeit(), 7 * 3600 + 8 * 60 + 9);
    EXPECT_EQ(datum.text(), QStringLiteral("14.06.2025"));
    EXPECT_EQ(lDatum.text(), QStringLiteral("14.06.2025"));
    EXPECT_EQ(zeit.text(), QStringLiteral("07:08"));
    EXPECT_EQ(lZeit.text(), QStringLiteral("07:08:09"));
}

TEST_F(ContLogTest, ButtonPanelsFollowWhetherTheEntryOrTheListIsActive)
{
    ASSERT_NO_FATAL_FAILURE(neuesLog(u'W'));
    TContestLogStd& f = oeffne();
    QLabel caption;
    // True means the entry is active, false that the list has the focus.
    auto zustand = [&](bool en) {
        TContLogFenster::EnableButtonsOben(en, f.panelButtonsa, f.panelButtonsb, f.PanelUnten, f.panelLog, &caption,
                                           nullptr, QString(), nullptr);
    };
    zustand(false);
    EXPECT_FALSE(f.btnCleara1->isEnabled());
    EXPECT_TRUE(f.btnAendern->isEnabled());
    EXPECT_EQ(farbe(f.panelLog), TColor(0x0000FF));
    zustand(true);
    EXPECT_TRUE(f.btnCleara1->isEnabled());
    EXPECT_FALSE(f.btnAendern->isEnabled());
    EXPECT_EQ(farbe(f.panelLog), TColor(0x800000));
    EXPECT_EQ(schriftfarbe(&caption), clWhite);
}

TEST_F(ContLogTest, OldStyleCloseWritesHeaderAndSupplementOrClearsThem)
{
    std::int32_t nr = 0;
    ASSERT_NO_FATAL_FAILURE(nr = neuesLog(u'W'));
    std::unique_ptr<TdbContest> q;
    ASSERT_TRUE(TContLogFenster::OeffneDateien_alt(q, eContestQSO, nr));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->GetLogNummer(), nr);

    TdbContest& kopf = *oModulContestFkt->aktdbContestKopf;
    TdbContest& zus = *oModulContestFkt->aktdbContestKopfZus;
    // The new name exists only in the shared buffer until the close writes it.
    kopf.neuRecContestKopf.Name = "Umbenannt";
    EXPECT_TRUE(TContLogFenster::SchliesseDateien_alt(q, kopf, zus));
    EXPECT_EQ(q, nullptr);
    // A separate table object reads the header back, so the check sees what was stored and not the
    // buffer.
    TdbContest t(eContestKopf, 0, eTreiberSQLite);
    ASSERT_TRUE(t.FindeNr(nr));
    EXPECT_EQ(t.neuRecContestKopf.Name.str(), QStringLiteral("Umbenannt"));

    // Without a record (number 0) the buffers are cleared, nothing written.
    kopf.Clear();
    kopf.neuRecContestKopf.Name = "Niemand";
    zus.Clear();
    // The first close reset the pointer, so the log has to be opened again.
    ASSERT_TRUE(TContLogFenster::OeffneDateien_alt(q, eContestQSO, nr));
    EXPECT_TRUE(TContLogFenster::SchliesseDateien_alt(q, kopf, zus));
    EXPECT_TRUE(kopf.neuRecContestKopf.Name.isEmpty());
    // Still one header: "Niemand" was not added as a second.
    EXPECT_EQ(t.Zaehle({}, QStringLiteral("*")), 1);
}

} // namespace
} // namespace melvok::contlogtest
