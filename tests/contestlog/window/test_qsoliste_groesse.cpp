// The QSO list window ("Korrektur", F12) opened from the log window: its
// first opening shows all the list's columns; the bounds the operator gave
// it are kept for the next opening.
#include "../checks/contlogfenster_fixture.h"

#include "contest/rules/contlogalle.h"
#include "contestlog/korrektur/korrekturstd.h"
#include "ui/browser/hpbrow.h"

#include <QHeaderView>
#include <QScreen>
#include <QTableView>

namespace melvok::contestlogtest {
namespace {

using QSOListeGroesse = ContLogFensterTest;

TEST_F(QSOListeGroesse, OpensWideEnoughForAllColumnsAndKeepsTheOperatorsBounds)
{
    for (int groesse : {9, 12}) {
        SCOPED_TRACE(groesse);
        fenster.reset();
        schrift(groesse);
        neuerLog();
        for (int i = 0; i < 8; ++i)
            ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("DL%1AAA").arg(i + 1), 'e', QStringLiteral("CW"),
                                           QStringLiteral("DL"), 1000 + i * 60));
        {
            // Serial numbers as the save gives them (the list's order).
            TdbContest q(qsoTyp, logNr, eTreiberSQLite);
            int lfd = 0;
            for (bool da = q.Erste(4, eDBLimitCache); da; da = q.Naechste(false, true)) {
                (void)q.setcllfdNummer(++lfd);
                ASSERT_TRUE(q.Change(eDBChangeStd));
            }
        }
        oeffne();
        ModalTreiber t([&](ThpForm& f) {
            auto& k = dynamic_cast<TKorrekturstd&>(f);
            auto* grid = qobject_cast<QTableView*>(k.Brow->GetDBControl());
            ASSERT_NE(grid, nullptr);
            QApplication::processEvents();
            EXPECT_TRUE(f.grab().save(bild(QStringLiteral("qso_liste_groesse_%1pt.png").arg(groesse))));
            // Every column within the grid's viewport, none cut; a screen
            // narrower than the list gives the window its whole width.
            const int spalten = grid->horizontalHeader()->length();
            const QRect platz = f.screen()->availableGeometry();
            if (f.width() < platz.width())
                EXPECT_GE(grid->viewport()->width(), spalten) << f.width() << "x" << f.height();
            else
                EXPECT_EQ(f.width(), platz.width()) << spalten;
            // More than the handful of rows of the design size.
            EXPECT_GE(f.height(), std::min(300, platz.height())) << f.width() << "x" << f.height();
            // The operator's own bounds, kept on closing.
            f.resize(700, 400);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
        QTest::keyClick(fenster->eCall, Qt::Key_F12);
        EXPECT_EQ(t.laeufe, 1);
        // Opened again, the kept bounds win.
        ModalTreiber wieder([&](ThpForm& f) {
            EXPECT_EQ(f.size(), QSize(700, 400));
            QTest::keyClick(&f, Qt::Key_Escape);
        });
        QTest::keyClick(fenster->eCall, Qt::Key_F12);
        EXPECT_EQ(wieder.laeufe, 1);
    }
}

} // namespace
} // namespace melvok::contestlogtest
