// The live checks of the log window: the preview while a call is typed,
// the duplicate rules when the call field is left, the band-plan notice.
#include "contlogfenster_fixture.h"
#include "../definitionslog_fixture.h"

#include "services/screen/screenoop.h"
#include "ui/browser/hpbrow.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QListWidget>
#include <QMouseEvent>

namespace melvok::contestlogtest {

namespace {

class ContLogPruefung : public ContLogFensterTest {
protected:
    void SetUp() override
    {
        ContLogFensterTest::SetUp();
        // DXCC multipliers, "DL" among them.
        rec.MultiSet.include(2);
        rec.MultiSet.include(3);
        rec.MultiPro = 0;
    }
    // Leaves the call field the way an operator does: Tab to the next field.
    void verlasseCall()
    {
        fenster->eCall->setFocus();
        QTest::keyClick(fenster->eCall, Qt::Key_Tab);
        QApplication::processEvents();
        if (fenster->eCall->hasFocus())
            fenster->eRSTs1->setFocus();
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(ContLogPruefung, TypingRunsThePreviewPerLetterAndTheMultiplierCheckOnlyOnANewEntity)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    oeffne();
    ASSERT_EQ(fenster->aktBand(), 'b');

    // One character: no prefix values, no preview.
    tippeCall(QStringLiteral("D"));
    EXPECT_TRUE(fenster->sitzung().dbcontestQSO()->clDXCC().isEmpty());
    EXPECT_TRUE(multiSlots(2).isEmpty());

    // The second letter makes the call an entity: the multiplier check runs.
    QTest::keyClicks(fenster->eCall, QStringLiteral("L"));
    EXPECT_EQ(fenster->sitzung().dbcontestQSO()->clDXCC(), QStringLiteral("DL"));
    EXPECT_EQ(multiSlots(2), QStringList{QStringLiteral("DL:1")});
    EXPECT_EQ(fenster->sitzung().wagMulti(), 1);

    // Further letters of the same entity do not judge again: a mark the
    // test takes away stays away, while the preview follows every letter.
    fenster->sitzung().Multies[1000 + 1].si = 0;
    QTest::keyClicks(fenster->eCall, QStringLiteral("1AB"));
    EXPECT_EQ(fenster->sitzung().dbcontestQSO()->clCALL(), QStringLiteral("DL1AB"));
    EXPECT_EQ(multiSlots(2), QStringList{QStringLiteral("DL:0")});

    // Another entity: the first judgement is taken back, the new one made.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(fenster->eCall, Qt::Key_Backspace);
    QTest::keyClicks(fenster->eCall, QStringLiteral("OK1AB"));
    EXPECT_EQ(fenster->sitzung().dbcontestQSO()->clDXCC(), QStringLiteral("OK"));
    EXPECT_EQ(multiSlots(2), QStringList{QStringLiteral("OK:1")});
    EXPECT_EQ(fenster->sitzung().wagMulti(), 1);
    EXPECT_EQ(fenster->sitzung().arrMulties()[int('b')], 1);
}

TEST_F(ContLogPruefung, DuplicateRulesOnLeavingTheCallField)
{
    struct Fall {
        const char* name;
        std::uint8_t regel;
        const char* mode;       // the mode of the window
        bool unterdrueckt;      // MeldungenUnterdruecken
        bool abgelehnt;
        bool markiert;
        const char* gearbeitet = "DL1ABC"; // the call of the QSO in the log
        const char* getippt = "DL1ABC";
    };
    const Fall faelle[] = {
        {"rule 1 refuses", 1, "CW", false, true, false},
        {"rule 1 refuses silently", 1, "CW", true, true, false},
        {"rule 8 marks", 8, "CW", false, false, true},
        {"rule 3 SSB after CW passes", 3, "SSB", false, false, false},
        {"rule 3 CW after CW is refused", 3, "CW", true, true, false},
        {"rule 6 is refused by the day check", 6, "CW", true, true, false},
        // Only the same call is a duplicate, not another one of the same base call.
        {"rule 1 a portable call is another call", 1, "CW", false, false, false, "DL1ABC/P", "DL1ABC"},
        {"rule 1 the call without its suffix is another call", 1, "CW", false, false, false, "DL1ABC", "DL1ABC/P"},
        {"rule 1 refuses a portable call worked before", 1, "CW", true, true, false, "DL1ABC/P", "DL1ABC/P"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        rec.Callbegrenzung = f.regel;
        ASSERT_NO_FATAL_FAILURE(neuerLog());
        contestSetup().MeldungenUnterdruecken = f.unterdrueckt;
        oeffne();
        ASSERT_GT(fenster->sitzung().dbcontestQSO()->clDatum(), 0);
        ASSERT_NO_FATAL_FAILURE(
            logQSO(QString::fromLatin1(f.gearbeitet), 'b', QStringLiteral("CW"), QStringLiteral("DL"), 3600, QString(), 1,
                   fenster->sitzung().dbcontestQSO()->clDatum()));
        dialoge = FensterDialoge{};
        fenster->sitzung().setzeBandUndMode(fenster->aktBand(), hpstring6(QString::fromLatin1(f.mode)));
        tippeCall(QString::fromLatin1(f.getippt));
        verlasseCall();
        const QString partner = fenster->lqsopartner->text();
        if (f.abgelehnt) {
            EXPECT_TRUE(fenster->eCall->text().isEmpty());
            EXPECT_TRUE(fenster->sitzung().dbcontestQSO()->clCALL().isEmpty());
            // The refusal stays readable after the row is cleared, with a
            // beep, whether or not the message windows are suppressed.
            EXPECT_TRUE(partner.startsWith(QStringLiteral("SCHON GEARBEITET: "))) << partner.toStdString();
            EXPECT_FALSE(fenster->lqsopartner->isHidden());
            EXPECT_GE(dialoge.beeps, 1);
            EXPECT_EQ(dialoge.achtung.isEmpty(), f.unterdrueckt);
        } else {
            EXPECT_EQ(fenster->eCall->text(), QString::fromLatin1(f.getippt));
            EXPECT_EQ(fenster->sitzung().dbcontestQSO()->clistdoppelt(), f.markiert);
            EXPECT_EQ(partner.startsWith(QStringLiteral("SCHON GEARBEITET")), f.markiert) << partner.toStdString();
        }
        if (f.markiert) {
            EXPECT_EQ(schriftfarbe(fenster->lqsopartner), TColor(0x0000FF));
            EXPECT_EQ(fenster->sitzung().dbcontestQSO()->clPkt(), 0);
        }
        fenster.reset();
    }
}

TEST_F(ContLogPruefung, BandPlanNoticeShowsOncePerOpening)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    oeffne();
    // 3.7 MHz in CW lies outside the contest's segment of 80 m.
    fenster->eFreq->show();
    fenster->eFreq->SetValue(QStringLiteral("3.7"));
    auto hinweise = [&] {
        int n = 0;
        for (const TDialogAnfrage& a : antworten->anfragen)
            n += a.ueberschrift == QStringLiteral("Frequenzbereich verlassen") ? 1 : 0;
        return n;
    };
    tippeCall(QStringLiteral("DL1ABC"));
    verlasseCall();
    EXPECT_EQ(hinweise(), 1);
    tippeCall(QStringLiteral("X"));
    verlasseCall();
    EXPECT_EQ(hinweise(), 1);
    // A new opening shows it again.
    fenster.reset();
    oeffne();
    fenster->eFreq->show();
    fenster->eFreq->SetValue(QStringLiteral("3.7"));
    tippeCall(QStringLiteral("OK1ABC"));
    verlasseCall();
    EXPECT_EQ(hinweise(), 2);
}

TEST_F(ContLogPruefung, FocusAndMouseColourTheFieldCaptions)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    oeffne();
    fenster->eCall->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(schriftfarbe(fenster->leCall), TColor(0x0000FF));
    // The received report with its caption.
    ThpEdit* feld = fenster->eRSTr1;
    QLabel* caption = fenster->lerstr;
    feld->show();
    caption->show();
    // The mouse over it turns its caption maroon; when it takes the focus,
    // its caption turns red and the call caption back to teal.
    auto maus = [](QWidget* w) {
        QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    maus(feld);
    EXPECT_EQ(schriftfarbe(caption), TColor(0x000080));
    feld->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(schriftfarbe(fenster->leCall), TColor(0x808000));
    EXPECT_EQ(schriftfarbe(caption), TColor(0x0000FF));
    // The mouse over the focused field leaves its caption red.
    maus(feld);
    EXPECT_EQ(schriftfarbe(caption), TColor(0x0000FF));
}

TEST_F(ContLogPruefung, HashCompletesTheCallWithPortableOnce)
{
    ASSERT_NO_FATAL_FAILURE(neuerLog());
    oeffne();
    tippeCall(QStringLiteral("DL1ABC#"));
    EXPECT_EQ(fenster->eCall->text(), QStringLiteral("DL1ABC/p"));
    fenster->eCall->setFocus();
    QTest::keyClick(fenster->eCall, Qt::Key_NumberSign);
    EXPECT_EQ(fenster->eCall->text(), QStringLiteral("DL1ABC/p"));
}

// A Bayern-Ost log on 2 m (report, DOK and the locator): a locator cut short
// (or of no locator's shape) sends the operator back into its field after
// the message with its text selected, as the date and time checks do. The
// locator typed again replaces the wrong one; End keeps it and completes it.
// Either way the QSO is stored with what the station sent, and the row names
// nothing.
class ZeilenPruefungBayernOst : public DefinitionsLogTest {};

TEST_F(ZeilenPruefungBayernOst, ALocatorTypedAgainAfterTheMessageReplacesTheShortOne)
{
    legePraefixAn("DM", "DL", "EU");
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        const char* name;
        const char* zuerst; // the locator typed first
        const char* meldung;
        bool ende; // End pressed before the text is typed
        const char* text;
    } faelle[] = {
        {"typed again", "jo5", "Locator unvollständig", false, "jo50"},
        {"completed behind End", "jo5", "Locator unvollständig", true, "0"},
        {"a wrong one typed again", "zz50", "Fehler bei Locator-Angabe", false, "jo50"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The reports fixed, as a new log has them: Return goes from the
        // call to the DOK.
        ASSERT_NO_FATAL_FAILURE(neuesLogDerDefinition('U', 5, [](TContestKopf& k) { k.RSTs_vorgeben = 0; }));
        oeffne();
        ASSERT_TRUE(fenster->eRSTr3->isVisibleTo(fenster.get()));
        tippeCall(QStringLiteral("dm9tt"));
        QTest::keyClick(fenster->eCall, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), fenster->eRSTr2);
        QTest::keyClicks(fenster->eRSTr2, QStringLiteral("r01"));
        QTest::keyClick(fenster->eRSTr2, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), fenster->eRSTr3);
        antworten->anfragen.clear();
        QTest::keyClicks(fenster->eRSTr3, QString::fromLatin1(fall.zuerst));
        QTest::keyClick(fenster->eRSTr3, Qt::Key_Return);
        ASSERT_EQ(antworten->anfragen.size(), 1u);
        EXPECT_TRUE(antworten->anfragen[0].text.contains(QString::fromUtf8(fall.meldung)))
            << antworten->anfragen[0].text.toStdString();
        ASSERT_EQ(QApplication::focusWidget(), fenster->eRSTr3);
        EXPECT_EQ(fenster->eRSTr3->selectedText().toUpper(), QString::fromLatin1(fall.zuerst).toUpper());

        if (fall.ende)
            QTest::keyClick(fenster->eRSTr3, Qt::Key_End);
        QTest::keyClicks(fenster->eRSTr3, QString::fromLatin1(fall.text));
        EXPECT_EQ(fenster->eRSTr3->text().toUpper(), QStringLiteral("JO50"));
        QTest::keyClick(fenster->eRSTr3, Qt::Key_Return);

        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        ASSERT_TRUE(q.FindeCall(QStringLiteral("DM9TT")));
        EXPECT_EQ(q.clLOC(), QStringLiteral("JO50"));
        EXPECT_TRUE(q.clRSTr().endsWith(QStringLiteral("R01/JO50"))) << q.clRSTr().toStdString();
        // (A hint cut to the label's room is whole in its tooltip.)
        const QString partner = fenster->lqsopartner->text() + fenster->lqsopartner->toolTip();
        EXPECT_FALSE(partner.contains(QStringLiteral("Locator"))) << partner.toStdString();
        EXPECT_EQ(antworten->anfragen.size(), 1u);
        fenster.reset();
    }
}

// The same row with every message in the program's own window, which takes
// the focus while it shows and gives it back to the log window when it
// closes (answered with Return). The field the message sends the operator
// back into shows its text selected once the log window is active again,
// on the road of leaving the field (a wrong locator, a youth DOK) as on the
// road of the row's Return (a locator cut short): the value typed next
// replaces the refused one, is stored, and nothing is named again.
TEST_F(ZeilenPruefungBayernOst, AValueTypedAgainAfterTheMessageWindowReplacesTheRefusedOne)
{
    legePraefixAn("DM", "DL", "EU");
    const struct {
        const char* name;
        const char* dok;     // typed into the DOK field first
        const char* loc;     // typed into the locator field first (none: the DOK is refused)
        const char* meldung; // the one message
    } faelle[] = {
        {"wrong locator", "r01", "zz50", "Fehler bei Locator-Angabe"},
        {"locator cut short", "r01", "jo5", "Locator unvollständig"},
        {"youth DOK", "j12", nullptr, "Fehler bei DOK-Angabe"},
    };
    // Each case in a log of its own; a case that fails stops only itself.
    auto pruefe = [&](const auto& fall) {
        ASSERT_NO_FATAL_FAILURE(neuesLogDerDefinition('U', 5, [](TContestKopf& k) { k.RSTs_vorgeben = 0; }));
        oeffne();
        // No stand-in answers: the windows open.
        antworten.reset();
        MeldungenMitReturn meldungen;
        // Keys go where the focus is; once a message window has closed the
        // log window is made active again, as the window manager does.
        auto tippe = [&](ThpEdit* feld, const QString& text) {
            if (!fenster->isActiveWindow()) {
                fenster->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
            }
            ASSERT_EQ(QApplication::focusWidget(), feld);
            QTest::keyClicks(feld, text);
            QTest::keyClick(feld, Qt::Key_Return);
        };
        tippeCall(QStringLiteral("dm9tt"));
        QTest::keyClick(fenster->eCall, Qt::Key_Return);
        ASSERT_NO_FATAL_FAILURE(tippe(fenster->eRSTr2, QString::fromLatin1(fall.dok)));
        ThpEdit* zurueck = fenster->eRSTr2;
        QString abgelehnt = QString::fromLatin1(fall.dok).toUpper();
        if (fall.loc) {
            ASSERT_NO_FATAL_FAILURE(tippe(fenster->eRSTr3, QString::fromLatin1(fall.loc)));
            zurueck = fenster->eRSTr3;
            abgelehnt = QString::fromLatin1(fall.loc).toUpper();
        }
        ASSERT_EQ(meldungen.texte.size(), 1);
        EXPECT_TRUE(meldungen.texte[0].contains(QString::fromUtf8(fall.meldung))) << meldungen.texte[0].toStdString();
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        ASSERT_EQ(QApplication::focusWidget(), zurueck);
        EXPECT_EQ(zurueck->selectedText().toUpper(), abgelehnt);

        if (fall.loc) {
            ASSERT_NO_FATAL_FAILURE(tippe(fenster->eRSTr3, QStringLiteral("jo50")));
        } else {
            ASSERT_NO_FATAL_FAILURE(tippe(fenster->eRSTr2, QStringLiteral("r01")));
            ASSERT_NO_FATAL_FAILURE(tippe(fenster->eRSTr3, QStringLiteral("jo50")));
        }
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        ASSERT_TRUE(q.FindeCall(QStringLiteral("DM9TT")));
        EXPECT_EQ(q.clLOC(), QStringLiteral("JO50"));
        EXPECT_EQ(q.clDOK().trimmed(), QStringLiteral("R01"));
        EXPECT_TRUE(q.clRSTr().endsWith(QStringLiteral("R01/JO50"))) << q.clRSTr().toStdString();
        EXPECT_EQ(meldungen.texte.size(), 1) << meldungen.texte.join(QStringLiteral("\n")).toStdString();
        EXPECT_FALSE(meldungen.treiber.zeitUeberschritten);
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        pruefe(fall);
        fenster.reset();
    }
}

// A refused value never reaches a stored QSO, whichever way its field is
// left: Tab, Shift+Tab or a click into another field or into the list name
// it in the program's own window, as Return does, and send the operator
// back into the field with its text selected; the value typed next is
// stored, the refused one nowhere.
TEST_F(ZeilenPruefungBayernOst, ARefusedValueLeftAnyWayIsNotStored)
{
    legePraefixAn("DM", "DL", "EU");
    enum class Weg { Tab, ShiftTab, KlickFeld, KlickListe };
    const struct {
        const char* name;
        bool loc; // the locator field, else the DOK field
        const char* falsch;
        const char* meldung;
        Weg weg;
    } faelle[] = {
        {"ZZ41 and Tab", true, "zz41", "Fehler bei Locator-Angabe", Weg::Tab},
        {"ZZ41 and Shift+Tab", true, "zz41", "Fehler bei Locator-Angabe", Weg::ShiftTab},
        {"ZZ41 and a click into the call", true, "zz41", "Fehler bei Locator-Angabe", Weg::KlickFeld},
        {"ZZ41 and a click into the list", true, "zz41", "Fehler bei Locator-Angabe", Weg::KlickListe},
        {"J16 and Tab", false, "j16", "Fehler bei DOK-Angabe", Weg::Tab},
        {"J16 and a click into the locator", false, "j16", "Fehler bei DOK-Angabe", Weg::KlickFeld},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ASSERT_NO_FATAL_FAILURE(neuesLogDerDefinition('U', 5, [](TContestKopf& k) { k.RSTs_vorgeben = 0; }));
        oeffne();
        antworten.reset();
        MeldungenMitReturn meldungen;
        auto aktiv = [&] {
            if (!fenster->isActiveWindow()) {
                fenster->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
            }
        };
        auto tippe = [&](ThpEdit* feld, const QString& text) {
            ASSERT_NO_FATAL_FAILURE(aktiv());
            ASSERT_EQ(QApplication::focusWidget(), feld);
            QTest::keyClicks(feld, text);
            QTest::keyClick(feld, Qt::Key_Return);
        };
        tippeCall(QStringLiteral("dm9tt"));
        QTest::keyClick(fenster->eCall, Qt::Key_Return);
        ThpEdit* feld = fenster->eRSTr2;
        if (fall.loc) {
            ASSERT_NO_FATAL_FAILURE(tippe(fenster->eRSTr2, QStringLiteral("r01")));
            feld = fenster->eRSTr3;
        }
        ASSERT_EQ(QApplication::focusWidget(), feld);
        QTest::keyClicks(feld, QString::fromLatin1(fall.falsch));
        switch (fall.weg) {
        case Weg::Tab: QTest::keyClick(feld, Qt::Key_Tab); break;
        case Weg::ShiftTab: QTest::keyClick(feld, Qt::Key_Backtab, Qt::ShiftModifier); break;
        case Weg::KlickFeld:
            QTest::mouseClick(fall.loc ? fenster->eCall : fenster->eRSTr3, Qt::LeftButton, {}, QPoint(4, 4));
            break;
        case Weg::KlickListe: {
            auto* liste = qobject_cast<QAbstractScrollArea*>(fenster->BrowLogbuch->GetDBControl());
            ASSERT_NE(liste, nullptr);
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
            break;
        }
        }
        QApplication::processEvents();
        ASSERT_EQ(meldungen.texte.size(), 1) << meldungen.texte.join(QStringLiteral("\n")).toStdString();
        EXPECT_TRUE(meldungen.texte[0].contains(QString::fromUtf8(fall.meldung))) << meldungen.texte[0].toStdString();
        ASSERT_NO_FATAL_FAILURE(aktiv());
        ASSERT_EQ(QApplication::focusWidget(), feld);
        EXPECT_EQ(feld->selectedText().toUpper(), QString::fromLatin1(fall.falsch).toUpper());
        {
            TdbContest q(qsoTyp, logNr, eTreiberSQLite);
            EXPECT_FALSE(q.FindeCall(QStringLiteral("DM9TT")));
        }

        // The value typed next replaces the refused one and is stored.
        if (fall.loc) {
            ASSERT_NO_FATAL_FAILURE(tippe(fenster->eRSTr3, QStringLiteral("jo50")));
        } else {
            ASSERT_NO_FATAL_FAILURE(tippe(fenster->eRSTr2, QStringLiteral("r01")));
            ASSERT_NO_FATAL_FAILURE(tippe(fenster->eRSTr3, QStringLiteral("jo50")));
        }
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        ASSERT_TRUE(q.FindeCall(QStringLiteral("DM9TT")));
        EXPECT_EQ(q.clLOC(), QStringLiteral("JO50"));
        EXPECT_EQ(q.clDOK().trimmed(), QStringLiteral("R01"));
        EXPECT_TRUE(q.clRSTr().endsWith(QStringLiteral("R01/JO50"))) << q.clRSTr().toStdString();
        EXPECT_EQ(q.UsedRecs(), 1);
        EXPECT_EQ(meldungen.texte.size(), 1) << meldungen.texte.join(QStringLiteral("\n")).toStdString();
        EXPECT_FALSE(meldungen.treiber.zeitUeberschritten);
        fenster.reset();
    }
}

// A call typed or pasted with blanks or a line break around it is the
// call: they go before a blank inside becomes "/", so the QSO is stored
// under the call with its entity; a blank inside still marks a suffix.
TEST_F(ZeilenPruefungBayernOst, BlanksAroundATypedOrPastedCallAreNoPartOfIt)
{
    const struct {
        const char* getippt;
        bool einfuegen; // pasted from the clipboard, else typed
        const char* call;
    } faelle[] = {
        {" dl8zz ", false, "DL8ZZ"},
        {"dk5pa ", false, "DK5PA"},
        {"  dk5pa\n", true, "DK5PA"},
        {"DL8ZZ P", false, "DL8ZZ/P"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.getippt);
        ASSERT_NO_FATAL_FAILURE(neuesLogDerDefinition('U', 5, [](TContestKopf& k) { k.RSTs_vorgeben = 0; }));
        oeffne();
        fenster->eCall->setFocus();
        if (fall.einfuegen) {
            QApplication::clipboard()->setText(QString::fromLatin1(fall.getippt));
            QTest::keyClick(fenster->eCall, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(fenster->eCall, QString::fromLatin1(fall.getippt));
        }
        QTest::keyClick(fenster->eCall, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), fenster->eRSTr2);
        QTest::keyClicks(fenster->eRSTr2, QStringLiteral("u13"));
        QTest::keyClick(fenster->eRSTr2, Qt::Key_Return);
        QTest::keyClicks(fenster->eRSTr3, QStringLiteral("jo50"));
        QTest::keyClick(fenster->eRSTr3, Qt::Key_Return);
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        ASSERT_EQ(q.UsedRecs(), 1);
        ASSERT_TRUE(q.Erste(4, eDBLimitCache));
        EXPECT_EQ(q.clCALL(), QString::fromLatin1(fall.call));
        EXPECT_EQ(q.clDXCC(), QStringLiteral("DL"));
        EXPECT_EQ(q.clDOK().trimmed(), QStringLiteral("U13"));
        fenster.reset();
    }
}

} // namespace melvok::contestlogtest
