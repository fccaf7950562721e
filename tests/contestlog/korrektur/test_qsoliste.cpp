// The QSO list window in its three modes, the small call search over it,
// the band picker, and the prefix list's questions, keys and views.
#include "../checks/contlogfenster_fixture.h"

#include "contestlog/korrektur/contesteingabestd2.h"
#include "contestlog/korrektur/korrekturstd.h"
#include "contestlog/window/contlogmodul.h"
#include "contestlog/logfkt/eingcont2alle.h"
#include "contestlog/logfkt/logfkt.h"
#include "contestlog/logfkt/stdband.h"
#include "contestlog/prefixliste/datenprefix.h"
#include "ui/browser/datenliste.h"
#include "ui/browser/hpbrow.h"
#include "ui/browser/hpbrowdbgrid.h"
#include "ui/controls/mausgrids.h"
#include "ui/browser/kbrowser.h"
#include "core/text/cp1252.h"

#include <QListWidget>
#include <QPainter>
#include <QTableView>

#include <algorithm>
#include <cstdlib>

namespace melvok::contestlogtest {

namespace {

using ListeDialoge = JaNeinDialoge;

// Opens the QSO list, its call search and band picker, and the prefix list from the log window,
// and checks what each shows and which key and range it stands on. The windows are modal, so a
// ModalTreiber is set up before the call that opens them; its callback notes what it sees, acts,
// and closes the window so that the call returns. The notes are then compared with the expected
// sequence, which checks contents and order together. Yes/No questions go to ldialoge, which gives
// prepared answers and keeps the texts. The prefix tests inherit this set-up.
class QSOListe : public ContLogFensterTest {
protected:
    void SetUp() override
    {
        ContLogFensterTest::SetUp();
        // Installed after the base set-up, so that nothing set there can take the place of these
        // prepared answers.
        installUserDialogs(&ldialoge);
    }
    // Three QSOs are on band 'e' and one on 'c'. QA1QRP/P is logged last, has the latest time and
    // is on 'e', so it is the last entry of the whole log and of that band alike. The list needs
    // no open window yet.
    void vierQSOs()
    {
        ASSERT_NO_FATAL_FAILURE(
            logQSO(QStringLiteral("DL1AAA"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 1000));
        ASSERT_NO_FATAL_FAILURE(
            logQSO(QStringLiteral("QA1QRP"), 'c', QStringLiteral("CW"), QStringLiteral("DL"), 2000));
        ASSERT_NO_FATAL_FAILURE(
            logQSO(QStringLiteral("OK1BBB"), 'e', QStringLiteral("CW"), QStringLiteral("OK"), 3000));
        ASSERT_NO_FATAL_FAILURE(
            logQSO(QStringLiteral("QA1QRP/P"), 'e', QStringLiteral("CW"), QStringLiteral("DL"), 4000));
        // Serial numbers as the save gives them (the correction list's order).
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        int lfd = 0;
        // Walks the log by key 4 and numbers the records 1 to 4. Each one is written before the
        // step to the next.
        for (bool da = q.Erste(4, eDBLimitCache); da; da = q.Naechste(false, true)) {
            (void)q.setcllfdNummer(++lfd);
            ASSERT_TRUE(q.Change(eDBChangeStd));
        }
    }
    // Loads the list's current reference through an object of its own, with the type and log
    // number of the list's record, so the list's own record is not moved. Gives an empty string if
    // nothing is stored under the reference; b must be a list of QSOs.
    static QString aktCall(ThpBrow* b)
    {
        TdbContest q(dynamic_cast<TdbContest*>(b->dbFeld)->GetTyp(),
                     dynamic_cast<TdbContest*>(b->dbFeld)->GetLogNummer(), eTreiberSQLite);
        return q.reloadRef(b->GetCurrentDatRef()) ? q.clCALL() : QString();
    }
    // Each row of a list as the texts of the columns titled so, joined by "|".
    static QStringList zeilen(ThpBrow* b, const QStringList& titel)
    {
        const QAbstractItemModel* m = b->BrowDBGridCtrl->DBControl->model();
        QList<int> spalten;
        // The titles form the outer loop, so the cells come out in the order of titel and not in
        // the order of the list's columns.
        for (const QString& t : titel)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->headerData(c, Qt::Horizontal).toString().trimmed() == t)
                    spalten << c;
        // A title that is missing or occurs twice makes the counts differ. The test is marked as
        // failed, but the rows are still returned for the later comparison.
        EXPECT_EQ(spalten.size(), titel.size()) << titel.join(QLatin1Char(',')).toStdString();
        QStringList r;
        for (int z = 0; z < m->rowCount(); ++z) {
            QStringList zelle;
            for (int c : spalten)
                zelle << m->data(m->index(z, c)).toString().trimmed();
            r << zelle.join(QLatin1Char('|'));
        }
        return r;
    }
    // ja holds the answers to give and fragen the questions asked, each as one text with its parts
    // joined by "|".
    ListeDialoge ldialoge;
};

TEST_F(QSOListe, ModesOpenOnTheLastQSOAndTheBandLogAfterEsc)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    vierQSOs();
    oeffne();
    struct Fall {
        const char* name;
        ThpBitBtn* knopf;
        int key;
        QString letzter;
        QString titelAnfang;
    };
    // One driver serves the windows of the three calls below, so the notes form a single sequence,
    // and a window too many or in the wrong order shows as well.
    QStringList gesehen;
    ModalTreiber t([&](ThpForm& f) {
        gesehen << f.objectName();
        if (f.objectName() == QStringLiteral("stdband")) {
            // The picker starts on the window's band; Esc still lists it.
            auto& b = dynamic_cast<Tstdband&>(f);
            EXPECT_EQ(b.windowTitle(), QStringLiteral("Band"));
            EXPECT_EQ(b.listband->currentItem() ? b.listband->currentItem()->text() : QString(), QStringLiteral("20 m"));
            QTest::keyClick(&f, Qt::Key_Escape);
            return;
        }
        if (f.objectName() == QStringLiteral("SucheQE_")) {
            QTest::keyClick(&f, Qt::Key_Escape);
            return;
        }
        auto& k = dynamic_cast<TKorrekturstd&>(f);
        // Noted before any key is sent: the sort key and the QSO the list stands on when it opens.
        gesehen << QString::number(k.Brow->GetCurrentKeyNr()) << aktCall(k.Brow);
        if (k._was == 2)
            gesehen << k.windowTitle().left(10);
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    // The picker reads its first choice from the window's band, so the band has to be set before
    // the lists are opened; 'e' is what appears there as 20 m.
    fenster->sitzung().setzeBandUndMode('e', fenster->aktMode());
    QTest::mouseClick(fenster->btnKorrektura, Qt::LeftButton);
    QTest::mouseClick(fenster->btnCallsuchea1, Qt::LeftButton);
    // The band log's button sits in the lower row, live in list mode.
    fenster->zeigeQSOListe(2);
    // Three openings: the correction list on key 13, the search closed with Esc and then the call
    // list on key 2, and the picker closed with Esc and then the band log on key 8. All three
    // stand on QA1QRP/P.
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("Korrekturstd"), QStringLiteral("13"), QStringLiteral("QA1QRP/P"),
                                    QStringLiteral("SucheQE_"), QStringLiteral("Korrekturstd"), QStringLiteral("2"),
                                    QStringLiteral("QA1QRP/P"), QStringLiteral("stdband"),
                                    QStringLiteral("Korrekturstd"), QStringLiteral("8"), QStringLiteral("QA1QRP/P"),
                                    QStringLiteral("Band - Log")}));
}

// A listener log: each heard station's exchange stands beside its own call
// (the first station's is stored as the received one), in the log window's
// list and in the QSO list window alike.
TEST_F(QSOListe, ListenerLogShowsEachStationsExchangeBesideItsCall)
{
    rec.SWLMode = true;
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    // The two calls of a row are different stations with different exchanges, so a swap of the
    // sent and received columns cannot go unnoticed.
    struct Gehoert {
        const char* call;
        const char* austausch; // stored as received
        const char* call2;
        const char* austausch2; // stored as sent
    };
    const Gehoert gehoert[] = {
        {"DL2AAA", "59 U05/JN68CD", "DK3BBB", "59 C01/JN58AA"},
        {"OK1BBB", "599 001", "DL1AAA", "599 U07"},
    };
    int zeit = 1000;
    for (const Gehoert& g : gehoert) {
        // The time is raised before it is used, so the QSOs get 2000 and 3000 and the list has a
        // definite order.
        ASSERT_NO_FATAL_FAILURE(logQSO(QString::fromLatin1(g.call), 'e', QStringLiteral("CW"), QStringLiteral("DL"),
                                       zeit += 1000));
    }
    // Both stations' exchanges and the serial numbers as the save gives them.
    TdbContest q(qsoTyp, logNr, eTreiberSQLite);
    int lfd = 0;
    // The records are matched with the table by call, not by position, so the order of the walk
    // does not decide which exchange a QSO gets. They are numbered 1 and 2 on the way.
    for (bool da = q.Erste(4, eDBLimitCache); da; da = q.Naechste(false, true))
        for (const Gehoert& g : gehoert)
            if (q.clCALL() == QLatin1String(g.call)) {
                (void)q.setcllfdNummer(++lfd);
                (void)q.setclRSTr(QString::fromLatin1(g.austausch));
                (void)q.setclRSTs(QString::fromLatin1(g.austausch2));
                (void)q.setclCall2(QString::fromLatin1(g.call2));
                ASSERT_TRUE(q.Change(eDBChangeStd));
            }
    const QStringList titel{QStringLiteral("Call"), QStringLiteral("RSTsent"), QStringLiteral("Call2"),
                            QStringLiteral("RSTsent2")};
    QStringList erwartet;
    for (const Gehoert& g : gehoert)
        erwartet << QStringList{QString::fromLatin1(g.call), QString::fromLatin1(g.austausch),
                                QString::fromLatin1(g.call2), QString::fromLatin1(g.austausch2)}
                        .join(QLatin1Char('|'));
    ASSERT_NO_FATAL_FAILURE(oeffne());
    EXPECT_EQ(zeilen(fenster->BrowLogbuch, titel), erwartet) << "the log window's list";
    QStringList liste;
    // The rows are copied out while the window is open, since its list must not be used once the
    // call has returned; the comparison then runs on the copy.
    ModalTreiber t([&](ThpForm& f) {
        liste = zeilen(dynamic_cast<TKorrekturstd&>(f).Brow, titel);
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    QTest::mouseClick(fenster->btnKorrektura, Qt::LeftButton);
    EXPECT_EQ(t.laeufe, 1);
    EXPECT_EQ(liste, erwartet) << "the QSO list window";
}

TEST_F(QSOListe, PicturesAtBothFontSizes)
{
    neuerLog();
    vierQSOs();
    for (int groesse : {9, 12}) {
        // A window keeps the font it was built with, so the old one goes first, then the size is
        // set, and a new one is opened.
        fenster.reset();
        schrift(groesse);
        oeffne();
        ModalTreiber t([&](ThpForm& f) {
            EXPECT_TRUE(f.grab().save(bild(QStringLiteral("qso_liste_%1pt.png").arg(groesse))));
            QTest::keyClick(&f, Qt::Key_Escape);
        });
        fenster->zeigeQSOListe(0);
        EXPECT_EQ(t.laeufe, 1);
    }
}

TEST_F(QSOListe, KeysAndButtonsOpenTheListInItsKinds)
{
    neuerLog();
    vierQSOs();
    oeffne();
    fenster->sitzung().setzeBandUndMode('e', fenster->aktMode());
    // Every window the driver sees: the list as kind/band, the others by name.
    QStringList gesehen;
    ModalTreiber t([&](ThpForm& f) {
        // The pointer cast gives null for another kind of window, which is then noted by its name.
        // One callback can thus serve the picker, the search and the list.
        if (auto* k = dynamic_cast<TKorrekturstd*>(&f)) {
            // A band of 0 is written as the digit 0, because a null character in the text could
            // not be read in a failure message. The correction list over the whole log becomes
            // "0/0" and the band log of 'e' becomes "2/e".
            gesehen << QStringLiteral("%1/%2").arg(k->_was).arg(k->_aktband ? QChar::fromLatin1(k->_aktband) : QChar(u'0'));
            // The band log's range: the band chosen, or the window's band.
            if (k->_was == 2)
                gesehen << browKeyText(k->Brow->PBrowser->LowKey_) + QLatin1Char('-')
                               + browKeyText(k->Brow->PBrowser->HighKey_);
        } else
            gesehen << f.objectName();
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    struct Fall {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mod;
        QStringList erwartet;
        bool zeileLeer; // the entry row cleared afterwards
    };
    // F12 and Alt+W open the list directly and clear the entry row. The two F4 cases pass through
    // the search and leave the typed call, and F3 does nothing in entry mode.
    const Fall faelle[] = {
        {"F12: correction list", Qt::Key_F12, Qt::NoModifier, {QStringLiteral("0/0")}, true},
        {"Alt+W: correction list", Qt::Key_W, Qt::AltModifier, {QStringLiteral("0/0")}, true},
        {"F4: call search", Qt::Key_F4, Qt::NoModifier, {QStringLiteral("SucheQE_"), QStringLiteral("1/0")}, false},
        {"Alt+F4: call search, the window stays", Qt::Key_F4, Qt::AltModifier,
         {QStringLiteral("SucheQE_"), QStringLiteral("1/0")}, false},
        {"F3: nothing", Qt::Key_F3, Qt::NoModifier, {}, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        gesehen.clear();
        // Back in the log window after the list window closed.
        QApplication::setActiveWindow(fenster.get());
        fenster->eCall->setFocus();
        // The call left by the pass before is selected so that the new keys replace it; otherwise
        // the field would hold OK1XYZ twice.
        fenster->eCall->selectAll();
        QTest::keyClicks(fenster->eCall, QStringLiteral("OK1XYZ"));
        QTest::keyClick(fenster->eCall, fall.key, fall.mod);
        EXPECT_EQ(gesehen, fall.erwartet);
        EXPECT_EQ(fenster->eCall->text().isEmpty(), fall.zeileLeer) << fenster->eCall->text().toStdString();
        // Matters most for Alt+F4, which on many desktops closes the window; here it has to be
        // taken as the call search.
        EXPECT_TRUE(fenster->isVisible());
    }

    // "Bandlog [F3]" sits in the lower row, live in list mode (F5): the
    // picker, then the band log of the window's band; the row is cleared.
    gesehen.clear();
    // The F3 case has left OK1XYZ in the field, so it is emptied before the change to list mode.
    fenster->eCall->clear();
    QApplication::setActiveWindow(fenster.get());
    fenster->eCall->setFocus();
    QTest::keyClick(fenster->eCall, Qt::Key_F5);
    // Fatal, because a click on a disabled button does nothing, and the comparison below would
    // then fail without showing why.
    ASSERT_TRUE(fenster->btnBandliste->isEnabled());
    QTest::mouseClick(fenster->btnBandliste, Qt::LeftButton);
    // The low and the high end of the range are both 'e', so the list is limited to exactly this
    // band and not to the bands from 'e' on.
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("stdband"), QStringLiteral("2/e"), QStringLiteral("e-e")}));
    EXPECT_TRUE(fenster->eCall->text().isEmpty());

    // A band outside the contest's list: the picker has no choice, Esc
    // lists the window's band.
    gesehen.clear();
    fenster->sitzung().setzeBandUndMode('k', fenster->aktMode());
    QApplication::setActiveWindow(fenster.get());
    fenster->eCall->setFocus();
    QTest::keyClick(fenster->eCall, Qt::Key_F5);
    QTest::mouseClick(fenster->btnBandliste, Qt::LeftButton);
    // The window's band is used although the picker cannot offer it: the range is k-k, not the
    // first band of the contest's list and not the whole log.
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("stdband"), QStringLiteral("2/k"), QStringLiteral("k-k")}));
}

// Moving the focus from the entry row into the list would drop a typed call. The cases check that
// the question comes just when there is something to lose, and that No restores the entry.
TEST_F(QSOListe, EnteringTheListWithACallTypedAsksFirst)
{
    neuerLog();
    vierQSOs();
    oeffne();
    QWidget* grid = fenster->BrowLogbuch->GetDBControl();
    ASSERT_NE(grid, nullptr);
    struct Fall {
        const char* name;
        const char* call;
        std::deque<bool> ja;
        int fragen;
        bool listenModus;    // "Leer" off: the list's rows are live
        const char* bleibt;  // the call field afterwards
    };
    const Fall faelle[] = {
        {"no call: straight to the list", "", {}, 0, true, ""},
        {"call typed, No: back to the call", "OK1XYZ", {false}, 1, false, "OK1XYZ"},
        {"call typed, Yes: entry dropped", "OK1XYZ", {true}, 1, true, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The entry panel takes the click: entry mode, the row prepared.
        QTest::mouseClick(fenster->panelEingabe, Qt::LeftButton, {}, QPoint(2, 2));
        // This button is live in entry mode and off in list mode, so the test uses it to read the
        // mode, here at the start and below after the focus change.
        ASSERT_TRUE(fenster->btnCleara1->isEnabled());
        fenster->eCall->setFocus();
        QTest::keyClicks(fenster->eCall, QString::fromLatin1(f.call));
        ldialoge.fragen.clear();
        ldialoge.ja = f.ja;
        // Given as a mouse focus, as when the list is clicked. The events are run before the
        // checks, so that whatever the change has queued is done.
        grid->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        // Fatal, since the first question is indexed next. In the case without a call the count is
        // 0 and that block is skipped.
        ASSERT_EQ(ldialoge.fragen.size(), f.fragen);
        if (f.fragen) {
            EXPECT_EQ(ldialoge.fragen[0], QStringLiteral("Contest|Eingabe beenden?|"
                                                         "Eingabe verwerfen und in die QSO-Liste wechseln?"));
        }
        EXPECT_EQ(!fenster->btnCleara1->isEnabled(), f.listenModus);
        EXPECT_EQ(fenster->eCall->text(), QString::fromLatin1(f.bleibt));
        if (!f.listenModus) {
            EXPECT_TRUE(fenster->eCall->hasFocus());
        }
    }
}

// The list is opened twice. The first time it is moved and a QSO is opened from it; the second
// time it has to appear where it was left.
TEST_F(QSOListe, EnterInTheListOpensTheChangeDialogAndThePlaceIsKept)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    vierQSOs();
    oeffne();
    QStringList gesehen;
    QRect lage;
    int lauf = 0;
    ModalTreiber t([&](ThpForm& f) {
        gesehen << f.objectName();
        // This branch runs while the callback for the list is still waiting in FOnBrowEnter(), so
        // the callback is entered a second time. It returns before lauf is raised, which therefore
        // counts just the list windows.
        if (f.objectName() == QStringLiteral("ContestEingabeStd2Form")) {
            auto& d = dynamic_cast<TContestEingabeStd2Form&>(f);
            gesehen << d.eCall->text();
            QTest::keyClick(&f, Qt::Key_Escape);
            return;
        }
        auto& k = dynamic_cast<TKorrekturstd&>(f);
        if (++lauf == 1) {
            // An uneven shift of 13 and 17 pixels, so that the new place cannot match the default
            // one by chance. The geometry is read back rather than calculated, in case the window
            // did not take it exactly.
            k.setGeometry(k.geometry().translated(13, 17));
            lage = k.geometry();
            ASSERT_TRUE(k.Brow->FOnBrowEnter);
            k.Brow->FOnBrowEnter();
        } else {
            EXPECT_EQ(k.geometry().topLeft(), lage.topLeft());
        }
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    // The list reaches the log window through the module object, as in the program.
    TContestLogStd* f = fenster.get();
    oModulContestFkt->ContestLogStd = std::make_unique<TContestLogStdModul>(std::move(fenster));
    QTest::mouseClick(f->btnKorrektura, Qt::LeftButton);
    QTest::mouseClick(f->btnKorrektura, Qt::LeftButton);
    oModulContestFkt->ContestLogStd.reset();
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("Korrekturstd"), QStringLiteral("ContestEingabeStd2Form"),
                                    QStringLiteral("QA1QRP/P"), QStringLiteral("Korrekturstd")}));
}

// The typed text is turned into a key range instead of a single call. The range starts at the bare
// call, so a prefix such as dl/ and a suffix such as /p must be gone from it, and lower case must
// have become upper case.
TEST_F(QSOListe, SmallSearchSetsKeyAndRangeAsValues)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    vierQSOs();
    oeffne();
    ThpBrow* b = fenster->BrowLogbuch;
    struct Fall {
        const char* getippt;
        QString call;
    };
    // A portable suffix is no prefix: both stand on the first QSO of the range.
    const Fall faelle[] = {{"qa1qrp", QStringLiteral("QA1QRP")}, {"qa1qrp/p", QStringLiteral("QA1QRP")},
                           {"dl/qa1qrp", QStringLiteral("QA1QRP")}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.getippt);
        ModalTreiber t([&](ThpForm& f) {
            auto& s = dynamic_cast<TSucheQE_&>(f);
            EXPECT_EQ(s.windowTitle(), QStringLiteral("Suche"));
            QTest::keyClicks(s.eSuche, QString::fromLatin1(fall.getippt));
            QTest::mouseClick(s.btnendexv4, Qt::LeftButton);
        });
        logFkt().ZeigeSucheKlein(b, nullptr, true);
        EXPECT_EQ(b->GetCurrentKeyNr(), 6);
        ASSERT_TRUE(b->PBrowser);
        EXPECT_EQ(browKeyText(b->PBrowser->LowKey_), QStringLiteral("QA1QRP"));
        // The end is the call with six Z added. QA1QRP and QA1QRP/P both lie inside, as "/" sorts
        // before "Z", while OK1BBB and DL1AAA lie outside.
        EXPECT_EQ(browKeyText(b->PBrowser->HighKey_), QStringLiteral("QA1QRPZZZZZZ"));
        EXPECT_EQ(aktCall(b), fall.call);
    }
    // A quote in the call stays a value: the list still answers.
    ModalTreiber t([&](ThpForm& f) {
        auto& s = dynamic_cast<TSucheQE_&>(f);
        QTest::keyClicks(s.eSuche, QStringLiteral("x' OR 1=1 --"));
        // Closed with Return this time, so the key is tried as well as the button of the cases
        // above.
        QTest::keyClick(&f, Qt::Key_Return);
    });
    logFkt().ZeigeSucheKlein(b, nullptr, true);
    EXPECT_TRUE(aktCall(b).isEmpty());
}

// Tests the function by itself, without a window or a log, which is why it does not use the
// fixture.
TEST(Eingcont2alle, ReportByMode)
{
    struct Fall {
        bool cw;
        const char* ein;
        const char* aus;
    };
    // For CW a two-digit report gets a third digit, 59 to 599, also after a trailing blank, while
    // a lone 5 is still being typed and stays. Otherwise a third digit is replaced by a blank, 579
    // to "57 ", so the length is kept; 5NN is no such number and passes unchanged.
    const Fall faelle[] = {{true, "5", "5"}, {true, "59", "599"}, {true, "59 ", "599"}, {false, "5NN", "5NN"},
                           {false, "579", "57 "}, {false, "59", "59"}};
    for (const Fall& f : faelle)
        EXPECT_EQ(Teingcont2alle::rstFuerMode(f.cw, QString::fromLatin1(f.ein)), QString::fromLatin1(f.aus))
            << f.cw << f.ein;
}

// Adds nothing to its base; it gives the prefix tests a suite name of their own and lets them use
// ldialoge.
class PrefixListe : public QSOListe {};

TEST_F(PrefixListe, DeleteQuestionsKeysAndViews)
{
    TdbPrefix p(ePrefix, eTreiberSQLite);
    // The references are gathered in a first walk and the entries changed in a second loop, so no
    // record is rewritten while the walk still depends on it.
    QStringList refs;
    for (bool da = p.Erste(1, eDBLimitCache); da; da = p.Naechste(false, true))
        refs << QString::number(p.getWorkRefNr());
    // Three are needed at least: the first must survive the No and be picked at the end, and the
    // next two are deleted together.
    ASSERT_GE(refs.size(), 3);
    for (const QString& r : refs) {
        // Entries of today's list carry the selection mark "H".
        ASSERT_TRUE(p.reloadRef(r.toLongLong()));
        p.SetSel(QLatin1Char('H'));
        ASSERT_TRUE(p.Change(eDBChangeStd));
    }

    // One entry: asked with its prefix; No deletes nothing.
    ASSERT_TRUE(p.reloadRef(refs[0].toLongLong()));
    const QString erster = p.Prefix();
    const QString ersterDxcc = p.DXCC();
    ldialoge.ja = {false};
    // The answer No has to reach the caller as false, and the entry must still load, which is
    // checked again after the second deletion.
    EXPECT_FALSE(datenPrefixFkt().Loeschen(QStringList{refs[0]}));
    ASSERT_EQ(ldialoge.fragen.size(), 1);
    EXPECT_EQ(ldialoge.fragen[0], QStringLiteral("Löschen|Sicherheitsabfrage|") + erster
                                      + QStringLiteral(": Präfix löschen?"));
    // Several: one question for all; Yes deletes them.
    ldialoge.fragen.clear();
    ldialoge.ja = {true};
    EXPECT_TRUE(datenPrefixFkt().Loeschen(QStringList{refs[1], refs[2]}));
    EXPECT_EQ(ldialoge.fragen,
              QStringList{QStringLiteral("Löschen|Sicherheitsabfrage|alle selektierten Einträge löschen?")});
    EXPECT_FALSE(p.reloadRef(refs[1].toLongLong()));
    EXPECT_TRUE(p.reloadRef(refs[0].toLongLong()));

    // The three views at both font sizes, each in a list made at that size.
    for (int groesse : {9, 12}) {
        schrift(groesse);
        ModalTreiber tb([&](ThpForm& f) {
            auto& l = dynamic_cast<TDatenListeForm&>(f);
            // The names and the views are matched by index, so a change in one array needs the
            // same change in the other.
            const QString namen[] = {QStringLiteral("lang"), QStringLiteral("kurz"), QStringLiteral("icons")};
            const enumbrLayoutInhalt ansichten[] = {ebrLayoutLang, ebrLayoutKurz, ebrLayoutIcons};
            for (int i = 0; i < 3; ++i) {
                l.Brow->ChangebrLayout(ansichten[i], 0, 0, true);
                QApplication::processEvents();
                if (ansichten[i] == ebrLayoutKurz) {
                    // One text per cell: the DXCC padded to its column, the
                    // name after it, in the list's code page.
                    RowRec rr;
                    // Just the reference is filled in; the control builds the row's text for it,
                    // which can then be examined without reading the screen.
                    rr.Ref = refs[0].toLongLong();
                    datenPrefixFkt().PrefixListeCtrl->prefixBrowCtrl()->DoBrowBuildRow(rr);
                    const QString zeile = fromCp1252(rr.Row);
                    EXPECT_FALSE(zeile.contains(QLatin1Char(';'))) << zeile.toStdString();
                    // leftJustified() pads but does not cut: a DXCC of two characters is followed
                    // by six blanks, which keeps the names below each other.
                    EXPECT_TRUE(zeile.contains(ersterDxcc.leftJustified(8, QLatin1Char(' ')))) << zeile.toStdString();
                }
                EXPECT_TRUE(f.grab().save(bild(QStringLiteral("praefixliste_%1_%2pt.png").arg(namen[i]).arg(groesse))));
            }
            QTest::keyClick(&f, Qt::Key_Escape);
        });
        datenPrefixFkt().HolePrefixPrefix(QString(), nullptr, nullptr, {}, false);
        EXPECT_EQ(tb.laeufe, 1);
    }
    // Back to the smaller size, so that the list for the pick is not built with the font of the
    // last picture.
    schrift(9);

    // The pick runs the list modally; keys, quick search and the pick.
    QStringList gesehen;
    ModalTreiber t([&](ThpForm& f) {
        ASSERT_NE(dynamic_cast<TDatenListeForm*>(&f), nullptr) << f.objectName().toStdString();
        auto& l = dynamic_cast<TDatenListeForm&>(f);
        auto* ctrl = datenPrefixFkt().PrefixListeCtrl->prefixBrowCtrl();
        ThpBrow* b = l.Brow;
        gesehen << QString::number(b->GetCurrentKeyNr()) << browKeyText(b->PBrowser->LowKey_);
        TKeyStr lo, hi;
        // Entry 1 of the sort list leads to key 7 starting at "A", and entry 0 back to key 14
        // starting at "H||1", the place where the list opened.
        gesehen << QString::number(ctrl->DoBrowSortList2Key(1, lo, hi)) << browKeyText(lo);
        gesehen << QString::number(ctrl->DoBrowSortList2Key(0, lo, hi)) << browKeyText(lo);
        ASSERT_NE(b->eFooterSuchFeld, nullptr);
        b->eFooterSuchFeld->setText(QStringLiteral("dl"));
        gesehen << browKeyText(ctrl->DoBrowSuchFeld2KeyStr());
        b->ChangebrLayout(ebrLayoutLang, 0, 0, true);
        // The list is put on a known entry before Return is pressed, so the pick can be compared
        // with the prefix read at the beginning.
        b->SetAndUpdateBrowser(refs[0].toLongLong(), eBrowRefExakt, true, QString());
        QApplication::processEvents();
        QWidget* g = b->GetDBControl();
        ASSERT_NE(g, nullptr);
        g->setFocus();
        qint64 ref = 0;
        EXPECT_TRUE(b->GetRef(ref));
        EXPECT_EQ(ref, refs[0].toLongLong());
        QTest::keyClick(g, Qt::Key_Return);
    });
    datenPrefixFkt().HolePrefixPrefix(QString(), nullptr, nullptr, {}, false);
    QString dxcc;
    // The result is fetched after the modal call has returned. The prefix is the return value and
    // the DXCC comes back through the parameter.
    const QString pref = datenPrefixFkt().HolePrefixPrefixErgebnis(dxcc);
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("14"), QStringLiteral("H||1"), QStringLiteral("7"),
                                    QStringLiteral("A"), QStringLiteral("14"), QStringLiteral("H||1"),
                                    QStringLiteral("H||DL")}));
    EXPECT_EQ(pref, erster);
    EXPECT_FALSE(dxcc.isEmpty());
}

TEST_F(PrefixListe, FirstColumnCrossesAnEntryNoLongerValidAndTheSearchIgnoresTheLocale)
{
    // An entry whose flag cell begins with "-".
    TdbPrefix p(ePrefix, eTreiberSQLite);
    ASSERT_TRUE(p.Erste(1, eDBLimitCache));
    const qint64 ref = p.getWorkRefNr();
    p.SetSel(QLatin1Char('H'));
    // A number of 0 has no negative form and would show no "-", so at least 1 is taken: 0 becomes
    // -1, and 12 or -12 becomes -12.
    p.SetADIFNr(-std::max(1, std::abs(p.ADIFNr())));
    ASSERT_TRUE(p.Change(eDBChangeStd));
    // A default-constructed QLocale is a copy of the current default, so it has to be made before
    // the Turkish one is set. It is put back after the list is closed, as the setting holds for
    // the whole process.
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));

    const QColor rot(255, 0, 0);
    QString suche;
    ModalTreiber t([&](ThpForm& f) {
        auto& l = dynamic_cast<TDatenListeForm&>(f);
        ThpBrow* b = l.Brow;
        auto* ctrl = datenPrefixFkt().PrefixListeCtrl->prefixBrowCtrl();
        // The quick search keys the program's upper case, not the locale's
        // dotted capital I.
        ASSERT_NE(b->eFooterSuchFeld, nullptr);
        b->eFooterSuchFeld->setText(QStringLiteral("i"));
        suche = browKeyText(ctrl->DoBrowSuchFeld2KeyStr());

        b->ChangebrLayout(ebrLayoutLang, 0, 0, true);
        b->SetAndUpdateBrowser(ref, eBrowRefExakt, true, QString());
        QApplication::processEvents();
        auto* g = qobject_cast<QTableView*>(b->GetDBControl());
        ASSERT_NE(g, nullptr);
        int zeile = -1;
        // Takes the first row whose flag cell begins with "-". The row is searched for because the
        // list's order decides where the changed entry stands.
        for (int r = 0; r < g->model()->rowCount() && zeile < 0; ++r)
            if (g->model()->index(r, 0).data().toString().trimmed().startsWith(QLatin1Char('-')))
                zeile = r;
        ASSERT_GE(zeile, 0);
        const QRect z = g->visualRect(g->model()->index(zeile, 0));
        // With more than 8 pixels each way, the points two pixels inside the corners and the one
        // in the middle of the top edge stay apart.
        ASSERT_GT(z.width(), 8);
        ASSERT_GT(z.height(), 8);
        // The viewport is grabbed and not the whole table, since visualRect() gives viewport
        // coordinates; the headers would shift the points.
        const QImage aufnahme = g->viewport()->grab().toImage();
        // The cross from corner to corner, two pixels inside the cell.
        for (const QPoint& ecke : {QPoint(z.left() + 2, z.top() + 2), QPoint(z.right() - 2, z.bottom() - 2),
                                   QPoint(z.right() - 2, z.top() + 2), QPoint(z.left() + 2, z.bottom() - 2)})
            EXPECT_EQ(aufnahme.pixelColor(ecke), rot) << ecke.x() << "," << ecke.y();
        // Between the arms the grid's cell colour, over the current row's look.
        EXPECT_EQ(aufnahme.pixelColor(z.center().x(), z.top() + 2), QColor(Qt::white));
        EXPECT_TRUE(f.grab().save(bild(QStringLiteral("praefixliste_kreuz.png"))));

        // Without flags in lists nothing is drawn over the cell.
        ToSetupAnimation a = oSetups->getAnimation();
        a.Flaggenlist = false;
        oSetups->setAnimation(a);
        // The drawing routine is called directly on a plain gray image. The value "-12" would call
        // for a cross if flags were on, so a single changed pixel shows that the setting was
        // ignored.
        QImage leer(40, 20, QImage::Format_ARGB32);
        leer.fill(Qt::gray);
        {
            // The inner block ends the painter before the pixels are read, as an image should not
            // be examined while a painter is still active on it.
            QPainter pn(&leer);
            ctrl->PrefixBrowOnDrawColumnCell(pn, g, leer.rect(), 1, QStringLiteral("ADIFNr"),
                                             QStringLiteral("-12"), gdFocused);
        }
        for (int y = 0; y < leer.height(); ++y)
            for (int x = 0; x < leer.width(); ++x)
                ASSERT_EQ(leer.pixelColor(x, y), QColor(Qt::gray)) << x << "," << y;
        // The setting belongs to the shared oSetups object, so it is switched on again for
        // whatever runs after this.
        a.Flaggenlist = true;
        oSetups->setAnimation(a);
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    datenPrefixFkt().HolePrefixPrefix(QString(), nullptr, nullptr, {}, false);
    QLocale::setDefault(vorher);
    EXPECT_EQ(t.laeufe, 1);
    EXPECT_EQ(suche, QStringLiteral("H||I"));
}

} // namespace

} // namespace melvok::contestlogtest
