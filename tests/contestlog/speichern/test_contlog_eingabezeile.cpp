// The typed entry row as the operator meets it: what an empty or a midnight
// time does on Enter, a DOK typed before the call, the field messages that
// wait until the field is left, a band the log does not score, a mode too
// long for the QSO, and Enter repeated while a save runs.
#include "fenster_speichern_fixture.h"

#include "contestlog/ergebnishaken.h"
#include "refdata/baender.h"
#include "ui/controls/hpedit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

namespace melvok::contestlogtest {
namespace {

// The dialog requests whose text holds part.
int anfragenMit(const SkriptAntworten& a, const QString& part)
{
    return int(std::count_if(a.anfragen.begin(), a.anfragen.end(),
                             [&](const TDialogAnfrage& r) { return r.text.contains(part); }));
}

// The field emptied and typed anew, as the operator overtypes it.
void ueberschreibe(QWidget* w, const QString& text)
{
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
    QTest::keyClicks(w, text);
}

// The last exchange field of the row shown: Enter there asks for the save.
ThpEdit* letztesAustauschFeld(TContestLogStd& f)
{
    for (ThpEdit* e : {f.eRSTr4, f.eRSTr3})
        if (e->isVisibleTo(&f))
            return e;
    return f.eRSTr2;
}

// Date and time typed: an empty time refuses the save with a message that
// names the time and the caret in the time field (it used to be stored as
// 00:00 without a word); a typed midnight, short or long, is stored as 0.
TEST_F(FensterSpeichernTest, EmptyTimeIsRefusedByNameAndATypedMidnightSaves)
{
    oeffne('s', false);
    ThpEdit* datum = fenster->GetDatumEdit();
    ThpEdit* zeit = fenster->GetZeitEdit();
    ASSERT_TRUE(zeit->isVisibleTo(fenster.get()));
    auto zeile = [&](const QString& call, const QString& zeitText) {
        ueberschreibe(fenster->eCall, call);
        ueberschreibe(fenster->eRSTr2, QStringLiteral("12"));
        ueberschreibe(zeit, zeitText);
        ueberschreibe(datum, QStringLiteral("13.12.2026"));
        QTest::keyClick(datum, Qt::Key_Return);
    };
    zeile(QStringLiteral("dl1ab"), QString());
    EXPECT_EQ(anzahlQSOs(), 0);
    EXPECT_EQ(anfragenMit(*antworten, QStringLiteral("Zeit fehlt")), 1);
    EXPECT_EQ(QApplication::focusWidget(), zeit);
    EXPECT_EQ(fenster->eCall->text().toUpper(), QStringLiteral("DL1AB")) << "the row stays as typed";

    for (const auto& [call, text] : {std::pair{"DL1AB", "00:00"}, std::pair{"DL2CD", "00:00:00"}}) {
        antworten->anfragen.clear();
        zeile(QString::fromLatin1(call), QString::fromLatin1(text));
        EXPECT_EQ(anfragenMit(*antworten, QStringLiteral("fehlt")), 0) << text;
        const std::unique_ptr<TdbContest> q = offeneQSOTabelle();
        ASSERT_TRUE(q->FindeCall(QString::fromLatin1(call))) << text;
        EXPECT_EQ(q->clZeit(), 0) << text;
    }
    EXPECT_EQ(anzahlQSOs(), 2);
}

// Live logging, just after a clear and before the clock's first tick: the
// row holds no date; Enter is refused with a message naming the date.
TEST_F(FensterSpeichernTest, DateNotYetSetAfterAClearIsNamedOnEnter)
{
    oeffne('s');
    fenster->btnCleara1Click(nullptr);
    ASSERT_TRUE(fenster->GetDatumEdit()->text().trimmed().isEmpty()) << "no date before the clock's tick";
    tippe(fenster->eCall, QStringLiteral("qa1qrp"));
    tippe(fenster->eRSTr2, QStringLiteral("12"));
    ThpEdit* letztes = letztesAustauschFeld(*fenster);
    letztes->setFocus();
    QTest::keyClick(letztes, Qt::Key_Return);
    EXPECT_EQ(anzahlQSOs(), 0);
    EXPECT_EQ(anfragenMit(*antworten, QStringLiteral("Datum fehlt")), 1);
    // The clock's tick gives the row its date: the same Enter stores it.
    fenster->timerzeitTimer(nullptr);
    antworten->anfragen.clear();
    letztes->setFocus();
    QTest::keyClick(letztes, Qt::Key_Return);
    EXPECT_EQ(anzahlQSOs(), 1);
    EXPECT_EQ(anfragenMit(*antworten, QStringLiteral("fehlt")), 0);
}

// Bayern-Ost, HF: a DOK typed while the call is still empty is judged as a
// German station's and shows as a new multiplier.
TEST_F(FensterSpeichernTest, DOKTypedBeforeTheCallShowsItsMultiplierState)
{
    oeffne('U', true, 1);
    fenster->timerzeitTimer(nullptr);
    ASSERT_TRUE(fenster->eCall->text().isEmpty());
    tippe(fenster->eRSTr2, QStringLiteral("a01"));
    EXPECT_EQ(fenster->leinmulti->text(), QStringLiteral("neuer Multi:  A01"));
    EXPECT_TRUE(fenster->eCall->text().isEmpty()) << "the placeholder call never shows";
    EXPECT_TRUE(fenster->sitzung().dbcontestQSO()->clCALL().isEmpty());
    EXPECT_EQ(fenster->sitzung().dbcontestQSO()->clDOK().trimmed(), QStringLiteral("A01"));

    // The call typed then: a German one keeps the DOK, a foreign one has
    // none.
    tippe(fenster->eCall, QStringLiteral("dl3ab"));
    fenster->EditorInQSO();
    EXPECT_EQ(fenster->sitzung().dbcontestQSO()->clDOK().trimmed(), QStringLiteral("A01"));
    ueberschreibe(fenster->eCall, QStringLiteral("ok1abc"));
    fenster->EditorInQSO();
    EXPECT_TRUE(fenster->sitzung().dbcontestQSO()->clDOK().trimmed().isEmpty()) << fenster->sitzung().dbcontestQSO()->clDOK().toStdString();
}

// A locator slip typed key by key: no message while typing (it would take
// the next keys), all keys in the field; leaving the field names the fault,
// Enter on it as well, and then stores nothing and keeps the caret there.
TEST_F(FensterSpeichernTest, LocatorFaultIsNamedWhenTheFieldIsLeftNotWhileTyping)
{
    oeffne('U', true, 5); // 2 m: received field 3 is the locator
    fenster->timerzeitTimer(nullptr);
    ThpEdit* loc = fenster->eRSTr3;
    ASSERT_TRUE(loc->isVisibleTo(fenster.get()));
    tippe(fenster->eCall, QStringLiteral("dl2ab"));
    tippe(fenster->eRSTr2, QStringLiteral("u05"));
    antworten->anfragen.clear();
    tippe(loc, QStringLiteral("ZZ99"));
    EXPECT_EQ(antworten->anfragen.size(), 0u) << "no message while typing";
    EXPECT_EQ(loc->text(), QStringLiteral("ZZ99"));

    fenster->eCall->setFocus();
    EXPECT_EQ(anfragenMit(*antworten, QStringLiteral("Fehler bei Locator-Angabe")), 1);

    antworten->anfragen.clear();
    loc->setFocus();
    QTest::keyClick(loc, Qt::Key_Return);
    EXPECT_EQ(anfragenMit(*antworten, QStringLiteral("Fehler bei Locator-Angabe")), 1);
    EXPECT_EQ(anzahlQSOs(), 0);
    EXPECT_EQ(QApplication::focusWidget(), loc);

    // Mended in place, the same Enter stores the QSO without a word.
    antworten->anfragen.clear();
    loc->selectAll();
    QTest::keyClicks(loc, QStringLiteral("JN58"));
    QTest::keyClick(loc, Qt::Key_Return);
    EXPECT_EQ(anfragenMit(*antworten, QStringLiteral("Locator")), 0);
    EXPECT_EQ(anzahlQSOs(), 1);
}

// A band the log does not score, reached by a typed frequency: Enter
// refuses the QSO with a message naming the band.
TEST_F(FensterSpeichernTest, BandTheLogDoesNotScoreIsRefusedByName)
{
    oeffne('U', true, 4); // 2 m only
    fenster->timerzeitTimer(nullptr);
    const TContestRec& rec = fenster->AktContestRec();
    ASSERT_EQ(rec.anzahlBaender(), 1);
    const char eigen = char(rec.BandArray[1]);
    const char fremd = oBaender->BandName2Code(QStringLiteral("70 cm")).toLatin1();
    ASSERT_NE(fremd, eigen);
    // What the frequency field does with a frequency of another band.
    fenster->WechsleBand(fremd, false);
    fenster->QSOinEditor();
    tippe(fenster->eCall, QStringLiteral("dl2ab"));
    tippe(fenster->eRSTr2, QStringLiteral("u05"));
    ThpEdit* letztes = letztesAustauschFeld(*fenster);
    if (letztes != fenster->eRSTr2)
        tippe(letztes, QStringLiteral("JN58"));
    letztes->setFocus();
    QTest::keyClick(letztes, Qt::Key_Return);
    EXPECT_EQ(fenster->aktBand(), fremd);
    EXPECT_EQ(anzahlQSOs(), 0);
    const QString name = oBaender->Code2BandName(QChar::fromLatin1(fremd), false).trimmed();
    ASSERT_EQ(antworten->anfragen.size(), 1u);
    EXPECT_TRUE(antworten->anfragen.back().text.contains(name)) << antworten->anfragen.back().text.toStdString();
    EXPECT_EQ(fenster->eCall->text().toUpper(), QStringLiteral("DL2AB")) << "the row stays as typed";

    // On the log's band the same row is stored.
    antworten->anfragen.clear();
    fenster->WechsleBand(eigen, false);
    fenster->QSOinEditor();
    letztes->setFocus();
    QTest::keyClick(letztes, Qt::Key_Return);
    EXPECT_EQ(anzahlQSOs(), 1);
}

// Enter repeated while the save runs (a keyboard repeat, a keyer macro):
// the keys waiting do not store the QSO a second time. (Bayern-Ost keeps a
// repeat on band and mode, with no points: the whole-QSO test lets the
// second save through.)
TEST_F(FensterSpeichernTest, TwoEntersPostedDuringOneSaveStoreOneQSO)
{
    oeffne('U', true, 1);
    fenster->timerzeitTimer(nullptr);
    int gepostet = 0;
    installAdifZeile([&](bool, const TContestRec&, TdbContest&, TdbContest& q) {
        // Written once the QSO is stored, before the next row is prepared.
        // The operator's keys go to the row's last field, where the
        // first Enter asked for the save.
        if (gepostet == 0) {
            ThpEdit* w = letztesAustauschFeld(*fenster);
            w->setFocus();
            for (int i = 0; i < 2; ++i) {
                QApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
                QApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
                ++gepostet;
            }
        }
        return QStringLiteral("<CALL:%1>%2 <EOR>").arg(q.clCALL().size()).arg(q.clCALL());
    });
    tippe(fenster->eCall, QStringLiteral("dl3ab"));
    tippe(fenster->eRSTr2, QStringLiteral("b12"));
    ThpEdit* letztes = letztesAustauschFeld(*fenster);
    letztes->setFocus();
    QTest::keyClick(letztes, Qt::Key_Return);
    QApplication::processEvents();
    installAdifZeile({});
    EXPECT_GT(gepostet, 0);
    EXPECT_EQ(anzahlQSOs(), 1);
    EXPECT_TRUE(fenster->eCall->text().isEmpty());
}

// A mode longer than the QSO's mode field is never stored cut: the list's
// "DIGITAL" without a sub-mode becomes the digital entry "DIGI" with its
// field open for the sub-mode; a longer mode is refused with a message and
// the mode stays.
TEST_F(FensterSpeichernTest, ModeTooLongForTheQSOIsNeverCut)
{
    oeffne('o'); // SSB, CW, FM, DIGITAL
    fenster->eCall->setFocus();
    QTest::keyClick(fenster->eCall, Qt::Key_F7);
    ASSERT_TRUE(fenster->listmode->isVisible());
    const auto treffer = fenster->listmode->findItems(QStringLiteral("DIGITAL"), Qt::MatchExactly);
    ASSERT_EQ(treffer.size(), 1);
    fenster->listmode->setCurrentItem(treffer.first());
    QTest::keyClick(fenster->listmode, Qt::Key_Return);
    EXPECT_EQ(fenster->aktMode().str(), QStringLiteral("DIGI"));
    ASSERT_TRUE(fenster->emode->isVisible());
    EXPECT_EQ(fenster->emode->text(), QStringLiteral("DIGI"));

    // A stored QSO takes the mode whole.
    tippe(fenster->eCall, QStringLiteral("qa1qrp"));
    tippe(fenster->eRSTr2, QStringLiteral("12"));
    fenster->btnSpeichernaClick(nullptr);
    const std::unique_ptr<TdbContest> q = offeneQSOTabelle();
    ASSERT_TRUE(q->FindeCall(QStringLiteral("QA1QRP")));
    EXPECT_EQ(q->clMode(), QStringLiteral("DIGI"));

    antworten->anfragen.clear();
    fenster->WechsleMode(QStringLiteral("DIGITAL"));
    EXPECT_EQ(fenster->aktMode().str(), QStringLiteral("DIGI")) << "refused, not cut";
    EXPECT_EQ(anfragenMit(*antworten, QStringLiteral("DIGITAL")), 1);
}

} // namespace
} // namespace melvok::contestlogtest
