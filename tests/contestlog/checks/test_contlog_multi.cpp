// The multipliers of the QSO under entry: new and known values, the
// take-back when the call changes, the special values and the colours of
// the multiplier area.
#include "contlogfenster_fixture.h"

#include "contestlog/window/multiflaeche.h"
#include "ui/controls/hppanel.h"

#include <QCheckBox>
#include <QImage>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace melvok::contestlogtest {

namespace {

class ContLogMulti : public ContLogFensterTest {
protected:
    void SetUp() override
    {
        ContLogFensterTest::SetUp();
        rec.MultiSet.include(2);
        rec.MultiSet.include(3);
        rec.MultiPro = 0;
    }
    QString bildName() const { return fenster->imgeinmulti->property("bild").toString(); }

    // Judges a QSO given by its fields on a handle of the log, as the
    // multiplier check does with the QSO under entry.
    void bewerte(const QString& call, const QString& dxcc, const QString& kont, const QString& dok = QString(),
                 const QString& loc = QString())
    {
        fenster->NimmNeueMultiesZurueck();
        TdbContest t(qsoTyp, logNr, eTreiberSQLite);
        t.Clear();
        (void)t.setclCALL(call);
        (void)t.setclDXCC(dxcc);
        (void)t.setclCont(kont);
        (void)t.setclBandcode(fenster->aktBand());
        (void)t.setclMode(QStringLiteral("CW"));
        (void)t.setclDatum(154000);
        if (!dok.isEmpty())
            (void)t.setclDOK(dok, ' ');
        if (!loc.isEmpty())
            (void)t.setclLOC(loc);
        fenster->sitzung().dbcontestQSO()->Clear();
        fenster->sitzung().dbcontestQSO()->copyFrom(&t, eDBcopyPrim, eDBAddStd);
        fenster->BewerteMulti(*fenster->sitzung().dbcontestQSO(), false, nullptr);
    }
};

} // namespace

TEST_F(ContLogMulti, FirstValueIsNewWithTheRedPictureOrTheGreenOneInverted)
{
    for (bool invers : {false, true}) {
        SCOPED_TRACE(invers);
        contestSetup().Multiinvers = invers;
        ASSERT_NO_FATAL_FAILURE(neuerLog());
        oeffne();
        tippeCall(QStringLiteral("OK1ABC"));
        EXPECT_EQ(multiSlots(2), QStringList{QStringLiteral("OK:1")});
        EXPECT_EQ(fenster->leinmulti->text(), QStringLiteral("neuer Multi:  OK"));
        EXPECT_EQ(bildName(), invers ? QStringLiteral("contest-multigruen") : QStringLiteral("contest-multirot"));
        EXPECT_FALSE(fenster->imgeinmulti->pixmap().isNull());
        EXPECT_EQ(fenster->sitzung().wagMulti(), 1);
        fenster.reset();
    }
}

TEST_F(ContLogMulti, KnownValueOnTheBandIsMarkedWithoutCounting)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("OK2XYZ"), 'b', QStringLiteral("CW"), QStringLiteral("OK"), 3600));
    oeffne();
    EXPECT_EQ(multiSlots(2), QStringList{QStringLiteral("OK:0")});
    EXPECT_EQ(fenster->sitzung().wagMulti(), 1);
    tippeCall(QStringLiteral("OK1ABC"));
    EXPECT_EQ(multiSlots(2), QStringList{QStringLiteral("OK:2")});
    EXPECT_EQ(fenster->leinmulti->text(), QStringLiteral("Multi bereits vorhanden:  OK"));
    EXPECT_EQ(bildName(), QStringLiteral("contest-multigruen"));
    EXPECT_EQ(fenster->sitzung().wagMulti(), 1);
    EXPECT_EQ(fenster->sitzung().arrMulties()[int('b')], 1);
}

TEST_F(ContLogMulti, ValueOfAnotherBandIsNewInItsExistingSlot)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("OK2XYZ"), 'c', QStringLiteral("CW"), QStringLiteral("OK"), 3600));
    oeffne();
    // The window opens on the band of the last QSO; the operator is on 80 m.
    ASSERT_EQ(fenster->aktBand(), 'c');
    fenster->sitzung().setzeBandUndMode('b', fenster->aktMode());
    fenster->preeingabe(0, nullptr);
    EXPECT_TRUE(multiSlots(2).isEmpty());
    EXPECT_EQ(fenster->sitzung().arrMulties()[int('c')], 1);
    // The table holds the value already (as a count of that band leaves it).
    fenster->sitzung().Multies[1000 + 1].s = QStringLiteral("OK      ");
    tippeCall(QStringLiteral("OK1ABC"));
    EXPECT_EQ(multiSlots(2), QStringList{QStringLiteral("OK:1")});
    EXPECT_EQ(fenster->sitzung().wagMulti(), 1);
    EXPECT_EQ(fenster->sitzung().arrMulties()[int('b')], 1);
}

TEST_F(ContLogMulti, ChangingTheCallTakesTheValuesAndCountersBack)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    oeffne();
    tippeCall(QStringLiteral("OK1ABC"));
    EXPECT_EQ(multiSlots(2), QStringList{QStringLiteral("OK:1")});
    fenster->eCall->selectAll();
    QTest::keyClicks(fenster->eCall, QStringLiteral("F5AB"));
    EXPECT_EQ(multiSlots(2), QStringList{QStringLiteral("F:1")});
    EXPECT_EQ(fenster->sitzung().wagMulti(), 1);
    EXPECT_EQ(fenster->sitzung().arrMulties()[int('b')], 1);
    // Emptied: nothing of it stays.
    fenster->eCall->selectAll();
    QTest::keyClick(fenster->eCall, Qt::Key_Backspace);
    EXPECT_TRUE(multiSlots(2).isEmpty());
    EXPECT_EQ(fenster->sitzung().wagMulti(), 0);
    EXPECT_EQ(fenster->sitzung().arrMulties()[int('b')], 0);
}

TEST_F(ContLogMulti, SpecialValues)
{
    // Element 9: DXCC multipliers only in Europe.
    rec.MultiSet.include(9);
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    oeffne();
    tippeCall(QStringLiteral("W1AW"));
    EXPECT_TRUE(multiSlots(2).isEmpty());
    fenster->eCall->selectAll();
    QTest::keyClicks(fenster->eCall, QStringLiteral("OK1ABC"));
    EXPECT_EQ(multiSlots(2), QStringList{QStringLiteral("OK:1")});
    fenster.reset();

    // A six-character locator gives a kind-5 value of four characters.
    rec.MultiSet.clear();
    rec.MultiSet.include(5);
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    oeffne();
    bewerte(QStringLiteral("OK1ABC"), QStringLiteral("OK"), QStringLiteral("EU"), QString(), QStringLiteral("JO70FC"));
    EXPECT_EQ(multiSlots(5), QStringList{QStringLiteral("JO70:1")});
    fenster.reset();

    // The DOK "NM" is never a multiplier; contest 'L' counts every DOK new.
    rec.MultiSet.clear();
    rec.MultiSet.include(4);
    for (char typ : {'U', 'L'}) {
        SCOPED_TRACE(typ);
        ASSERT_NO_FATAL_FAILURE(neuerLog(typ));
        ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("DL2XYZ"), 'b', QStringLiteral("CW"), QStringLiteral("DL"), 3600,
               QStringLiteral("A01")));
        oeffne();
        bewerte(QStringLiteral("DL1ABC"), QStringLiteral("DL"), QStringLiteral("EU"), QStringLiteral("NM"));
        EXPECT_FALSE(multiSlots(4).join(QLatin1Char(' ')).contains(QStringLiteral("NM")));
        EXPECT_TRUE(fenster->sitzung().NeuMulties()[4].isEmpty());
        bewerte(QStringLiteral("DL1ABC"), QStringLiteral("DL"), QStringLiteral("EU"), QStringLiteral("A01"));
        EXPECT_EQ(multiSlots(4), QStringList{typ == 'L' ? QStringLiteral("A01:1") : QStringLiteral("A01:2")});
        fenster.reset();
    }
}

// A contest that counts no kind: the QSO still leaves without multiplier
// values or a third field it does not keep, contest 'Z' still drops the
// entity of a zone QSO, and nothing is counted.
TEST_F(ContLogMulti, WithoutKindsTheQSOIsStillCleared)
{
    rec.MultiSet.clear();
    for (char typ : {'U', 'Z'}) {
        SCOPED_TRACE(typ);
        ASSERT_NO_FATAL_FAILURE(neuerLog(typ));
        oeffne();
        fenster->NimmNeueMultiesZurueck();
        TdbContest& q = *fenster->sitzung().dbcontestQSO();
        q.Clear();
        (void)q.setclCALL(QStringLiteral("OK1ABC"));
        (void)q.setclDXCC(QStringLiteral("OK"));
        (void)q.setclCont(QStringLiteral("EU"));
        (void)q.setclWAZ(QStringLiteral("15"));
        (void)q.setclCall2(QStringLiteral("0"));
        (void)q.setclMulti(QStringLiteral("OK"));
        (void)q.setclmulti2(QStringLiteral("EU"));
        (void)q.setclBandcode(fenster->aktBand());
        (void)q.setclMode(QStringLiteral("CW"));
        EXPECT_FALSE(fenster->BewerteMulti(q, false, nullptr));
        EXPECT_EQ(q.clMulti(), QString());
        EXPECT_EQ(q.clmulti2(), QString());
        EXPECT_EQ(q.clCall2(), QString());
        EXPECT_EQ(q.clDXCC(), typ == 'Z' ? QString() : QStringLiteral("OK"));
        EXPECT_EQ(q.clCALL(), QStringLiteral("OK1ABC"));
        EXPECT_EQ(fenster->sitzung().wagMulti(), 0);
        EXPECT_TRUE(multiSlots(2).isEmpty());
        fenster.reset();
    }
}

TEST_F(ContLogMulti, OneThousandValuesAndAGreaterOneStoreNothing)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    oeffne();
    for (int i = 1; i <= 1000; ++i)
        fenster->sitzung().Multies[1000 + i].s = QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0'));
    fenster->leinmulti->clear();
    fenster->sitzung().trageNeuenMultiEin(2, QStringLiteral("ZZ      "));
    EXPECT_EQ(fenster->sitzung().Multies[1000 + 1000].s.str(), QStringLiteral("A1000"));
    EXPECT_TRUE(fenster->leinmulti->text().isEmpty());
    // A smaller value goes into its sorted place; the last one is lost.
    fenster->sitzung().trageNeuenMultiEin(2, QStringLiteral("A0001X  "));
    EXPECT_EQ(fenster->sitzung().Multies[1000 + 2].s.str().trimmed(), QStringLiteral("A0001X"));
    EXPECT_EQ(fenster->sitzung().Multies[1000 + 1000].s.str(), QStringLiteral("A0999"));
}

// What the screen shows of the multiplier area after each keystroke is what
// a full repaint of the window draws: every cell a call changes is painted
// again, and only those are needed for that.
TEST_F(ContLogMulti, AreaOnScreenFollowsEachCall)
{
    schrift(9);
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("OK2XYZ"), 'b', QStringLiteral("CW"), QStringLiteral("OK"), 3600));
    ASSERT_NO_FATAL_FAILURE(logQSO(QStringLiteral("W1XYZ"), 'b', QStringLiteral("CW"), QStringLiteral("K"), 3700));
    oeffne();
    fenster->timeranordnenTimer();
    QApplication::processEvents();
    QWidget* flaeche = fenster->ScrollBoxMulties->viewport();
    const QRect bereich(flaeche->mapTo(fenster.get(), QPoint(0, 0)), flaeche->size());
    // The cells the calls mark or move: a new value before the known ones,
    // a known one, a new one after them, and back to none.
    for (const char* call : {"DL1ABC", "OK1ABC", "JA1ABC", "W"}) {
        SCOPED_TRACE(call);
        fenster->eCall->selectAll();
        QTest::keyClick(fenster->eCall, Qt::Key_Backspace);
        tippeCall(QString::fromLatin1(call));
        QApplication::processEvents();
        const QImage schirm =
            fenster->screen()->grabWindow(fenster->winId()).toImage().copy(bereich).convertToFormat(QImage::Format_RGB32);
        const QImage neu = fenster->grab(bereich).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(schirm.size(), neu.size());
        EXPECT_TRUE(schirm == neu);
    }
    // The last call leaves every cell unmarked: grey.
    for (const TMultiZelle& z : fenster->sitzung().multiZellen)
        EXPECT_EQ(z.schriftfarbe, TColor(0x808080)) << z.text.toStdString();
}

// A new value far down the area is scrolled into view (the cells are the
// face's now, not widgets of their own).
TEST_F(ContLogMulti, AreaScrollsToTheLastNewValue)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    oeffne();
    fenster->timeranordnenTimer();
    for (int i = 0; i < 400; ++i)
        fenster->sitzung().trageNeuenMultiEin(2, QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')).leftJustified(8));
    fenster->AktualisiereMultiesUndPunkteImEditor(false);
    QScrollArea* box = fenster->ScrollBoxMulties;
    ASSERT_EQ(box->verticalScrollBar()->value(), 0);
    fenster->ZeigeLetztenMulti();
    EXPECT_GT(box->verticalScrollBar()->value(), 0);
    const TMultiZelle* zelle = nullptr;
    for (const TMultiZelle& z : fenster->sitzung().multiZellen)
        if (z.text.trimmed() == QStringLiteral("A399"))
            zelle = &z;
    ASSERT_TRUE(zelle);
    const QRect imBild = zelle->platz.translated(fenster->ScrollBoxMultiesInhalt->pos());
    EXPECT_TRUE(box->viewport()->rect().contains(imBild)) << imBild.y();
}

TEST_F(ContLogMulti, AreaColoursAndPictures)
{
    for (int groesse : {9, 12}) {
        for (bool unterstrichen : {true, false}) {
            SCOPED_TRACE(groesse * 10 + int(unterstrichen));
            schrift(groesse);
            ASSERT_NO_FATAL_FAILURE(neuerLog());
            ASSERT_NO_FATAL_FAILURE(
                logQSO(QStringLiteral("OK2XYZ"), 'b', QStringLiteral("CW"), QStringLiteral("OK"), 3600));
            ASSERT_NO_FATAL_FAILURE(
                logQSO(QStringLiteral("F5XYZ"), 'b', QStringLiteral("CW"), QStringLiteral("F"), 3700));
            ASSERT_NO_FATAL_FAILURE(
                logQSO(QStringLiteral("W1XYZ"), 'b', QStringLiteral("CW"), QStringLiteral("K"), 3800));
            oeffne();
            // The arrangement of the labels that the window runs two
            // seconds after it opened.
            fenster->timeranordnenTimer();
            if (fenster->checkboxmulti->isChecked() != unterstrichen)
                QTest::mouseClick(fenster->checkboxmulti, Qt::LeftButton, {}, QPoint(4, fenster->checkboxmulti->height() / 2));
            ASSERT_EQ(fenster->checkboxmulti->isChecked(), unterstrichen);
            tippeCall(QStringLiteral("DL1ABC"));
            // The call of a known entity marks it too, in the same table.
            fenster->sitzung().Multies[1000 + 2].si = 2; // "F", after "DL"
            fenster->AktualisiereMultiesUndPunkteImEditor(false);
            const TMultiZelle* neu = nullptr;
            const TMultiZelle* bekannt = nullptr;
            const TMultiZelle* alt = nullptr;
            for (const TMultiZelle& z : fenster->sitzung().multiZellen) {
                const QString t = z.text.trimmed();
                if (t == QStringLiteral("DL"))
                    neu = &z;
                else if (t == QStringLiteral("F"))
                    bekannt = &z;
                else if (t == QStringLiteral("OK"))
                    alt = &z;
            }
            ASSERT_TRUE(neu && bekannt && alt);
            if (unterstrichen) {
                EXPECT_EQ(neu->schriftfarbe, TColor(0x0000FF));
                EXPECT_EQ(bekannt->schriftfarbe, TColor(0x008000));
                EXPECT_FALSE(neu->gefuellt);
                EXPECT_TRUE(fenster->multiFlaeche->schrift(*neu).underline());
            } else {
                EXPECT_EQ(neu->schriftfarbe, TColor(0xFFFFFF));
                EXPECT_EQ(neu->hintergrund, TColor(0x5E5EFF));
                EXPECT_EQ(bekannt->hintergrund, TColor(0x35BE18));
                EXPECT_TRUE(neu->gefuellt);
                EXPECT_FALSE(fenster->multiFlaeche->schrift(*neu).underline());
            }
            EXPECT_TRUE(fenster->multiFlaeche->schrift(*neu).bold());
            EXPECT_EQ(alt->schriftfarbe, TColor(0x808080));
            QApplication::processEvents();
            const QString datei = QStringLiteral("multies_%1_%2.png")
                                      .arg(unterstrichen ? QStringLiteral("unterstrichen") : QStringLiteral("flaechig"))
                                      .arg(groesse);
            EXPECT_TRUE(fenster->panelEingabe->grab().save(bild(datei)));
            fenster.reset();
        }
    }
}

} // namespace melvok::contestlogtest
