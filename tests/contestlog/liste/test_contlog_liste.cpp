// The log list's texts and the entry-window helpers for focus and keys.
#include "contestlog/helfer/contlogfenster.h"
#include "contestlog/liste/contlogbrowctrl.h"
#include "ui/controls/hpedit.h"
#include "ui/forms/formbauer.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>
#include <gtest/gtest.h>

namespace melvok {
namespace {

// Zeroing the whole record gives each test the same start: no multiplier captions and listener
// mode off, so a test sets just the fields it is about.
TContestRec leererRec()
{
    TContestRec r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    return r;
}

// Splits at the bare semicolon, so a column keeps its padding blanks and the tests can compare
// exact widths.
QStringList spalten(const QString& kopf) { return kopf.split(QLatin1Char(';')); }

TEST(LogListe, MultiplierCaptionsMakeColumnsPaddedToSix)
{
    TContestRec r = leererRec();
    // The heading without captions is the baseline: the three captions set next must add exactly
    // three columns to it.
    QStringList ohne = spalten(LogBrowKopfAllgemein(r, u's', false));
    r.cMultiName = "DXCC";
    r.cmulti2name = "DOK";
    r.cmulti3name = "Zone";
    QStringList mit = spalten(LogBrowKopfAllgemein(r, u's', false));
    ASSERT_EQ(mit.size(), ohne.size() + 3);
    // indexOf gives -1 for a missing column, which the + 1 turns into 0; the check for > 0
    // therefore stops the test before a wrong column is indexed.
    const int erste = int(mit.indexOf(QStringLiteral(" RSTrcvd      "))) + 1;
    ASSERT_GT(erste, 0);
    // Four letters and two blanks make the six; DOK below gets three blanks.
    EXPECT_EQ(mit[erste], QStringLiteral("DXCC  "));
    EXPECT_EQ(mit[erste + 1], QStringLiteral("DOK   "));
    EXPECT_EQ(mit[erste + 2], QStringLiteral("Zone  "));
    EXPECT_EQ(mit[0], QStringLiteral("Nr "));
    EXPECT_EQ(mit.last(), QString(200, QLatin1Char(' ')));
    EXPECT_EQ(spalten(LogBrowKopfAllgemein(r, u's', true))[0], QStringLiteral("No "));
}

// In listener mode the second call's column stands in for the received exchange, and the frequency
// column goes as well.
TEST(LogListe, ListenerModeShowsTheSecondCallInsteadOfTheReceivedExchange)
{
    TContestRec r = leererRec();
    r.SWLMode = true;
    const QStringList s = spalten(LogBrowKopfAllgemein(r, u's', false));
    EXPECT_TRUE(s.contains(QStringLiteral(" Call2 ")));
    EXPECT_FALSE(s.contains(QStringLiteral(" RSTrcvd      ")));
    EXPECT_FALSE(s.contains(QStringLiteral("Freq.")));
}

TEST(LogListe, ExchangeAndQSLCells)
{
    // A blank goes in after the third character, 599|01, unless the second argument is true, which
    // leaves the text whole.
    EXPECT_EQ(LogBrowRSTZelle(QStringLiteral("59901"), false, u's', false), QStringLiteral("599 01"));
    EXPECT_EQ(LogBrowRSTZelle(QStringLiteral("59901"), true, u's', false), QStringLiteral("59901"));
    // With the last argument true the slash itself becomes the blank; with false it counts as the
    // third character and stays, giving "59/ 12".
    EXPECT_EQ(LogBrowRSTZelle(QStringLiteral("59/12"), false, u'z', true), QStringLiteral("59 12"));
    EXPECT_EQ(LogBrowRSTZelle(QStringLiteral("59/12"), false, u'z', false), QStringLiteral("59/ 12"));
    // The cell is three characters wide: the first flag stands at the left, the second at the
    // right, and a zero flag leaves its place blank.
    EXPECT_EQ(LogBrowQSLZelle('Y', 0), QStringLiteral("Y  "));
    EXPECT_EQ(LogBrowQSLZelle(0, 'Y'), QStringLiteral("  Y"));
}

TEST(LogListe, VHFLayoutFollowsTheKey)
{
    QString fuss;
    const QStringList k3 = LogBrowKopfUKW(3, 0, false, fuss).split(QStringLiteral("; "));
    EXPECT_EQ(fuss, QStringLiteral("Locator "));
    ASSERT_GE(k3.size(), 3);
    EXPECT_EQ(k3[1].trimmed(), QStringLiteral("Loc")) << "the locator right after the serial";
    EXPECT_EQ(k3[7].trimmed(), QStringLiteral("DOK"));
    // fuss still holds "Locator " from the call before, so finding it empty afterwards shows that
    // the function clears it for a key without a layout.
    const QString leer = LogBrowKopfUKW(7, 0, false, fuss);
    EXPECT_TRUE(leer.trimmed().isEmpty());
    EXPECT_TRUE(fuss.isEmpty());
    EXPECT_EQ(LogBrowKopfUKW(1, 4, true, fuss).split(QStringLiteral("; "))[7].trimmed(), QStringLiteral("Gebiet"));
}

// The entry panel of a window with four edits in tab order 0, 1, 1, 3 and
// one hidden.
class Eingabe : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.resize(400, 200);
        panel = new QWidget(&form);
        for (int i = 0; i < 4; ++i) {
            e[i] = new ThpEdit(panel);
            e[i]->setObjectName(QStringLiteral("e%1").arg(i));
        }
        setzeTabOrder(e[0], 0);
        setzeTabOrder(e[1], 1);
        setzeTabOrder(e[2], 2);
        setzeTabOrder(e[3], 3);
        // Qt gives the keyboard focus only to visible widgets, so the form has to be shown and its
        // events handled before a test sets the focus.
        form.show();
        QApplication::processEvents();
    }
    // Owns the panel, and through it the edits, as Qt children; nothing here is deleted by hand.
    QWidget form;
    QWidget* panel = nullptr;
    ThpEdit* e[4] = {};
};

TEST_F(Eingabe, NextFieldInTabOrderWrapsAndSkipsWhatCannotTakeTheFocus)
{
    e[2]->hide();
    e[0]->setFocus();
    TContLogFenster::eCallKeyDownPrim(e[0], &form, panel, nullptr, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), e[1]);
    TContLogFenster::eCallKeyDownPrim(e[1], &form, panel, nullptr, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), e[3]) << "the hidden field is skipped";
    TContLogFenster::eCallKeyDownPrim(e[3], &form, panel, nullptr, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), e[0]) << "after the last the first";
}

TEST_F(Eingabe, EnterAfterTheLastExchangeFieldGoesToTimeThenDate)
{
    // e0 received field 2, e1 received field 3 (hidden), e2 time, e3 date.
    e[1]->hide();
    // With e1 hidden, e0 is the last exchange field on show, so Enter there leads to the time.
    // True means that the helper moved the focus itself.
    EXPECT_TRUE(TContLogFenster::NaechstesEingabeFeld(e[0], nullptr, e[1], e[0], nullptr, false, nullptr, e[2], e[3]));
    EXPECT_EQ(QApplication::focusWidget(), e[2]);
    EXPECT_TRUE(TContLogFenster::NaechstesEingabeFeld(e[2], nullptr, e[1], e[0], nullptr, false, nullptr, e[2], e[3]));
    EXPECT_EQ(QApplication::focusWidget(), e[3]);
    // With the QTH field shown the exchange field goes on in tab order.
    ThpEdit qth(panel);
    // A child made after its parent was shown stays hidden until it is shown itself.
    qth.show();
    // False leaves the step to the caller; only Enter in the QTH field then leads to the time.
    EXPECT_FALSE(TContLogFenster::NaechstesEingabeFeld(e[0], nullptr, e[1], e[0], nullptr, false, &qth, e[2], e[3]));
    EXPECT_TRUE(TContLogFenster::NaechstesEingabeFeld(&qth, nullptr, e[1], e[0], nullptr, false, &qth, e[2], e[3]));
    EXPECT_EQ(QApplication::focusWidget(), e[2]);
}

TEST_F(Eingabe, HashAppendsPortableOnceInTheCallFieldOnly)
{
    // Just this edit gets the call field's name; e1 keeps the one from SetUp and serves as the
    // other field.
    e[0]->setObjectName(QStringLiteral("eCall"));
    e[0]->setText(QStringLiteral("QA1QRP/P"));
    QChar k(u'#');
    TContLogFenster::CallKeyPress(e[0], k, &form);
    EXPECT_EQ(e[0]->text(), QStringLiteral("QA1QRP/P/p")) << "a different case does not count";
    // The key is passed by reference and set to null once it is used up, so the # is not typed as
    // well; k must be filled again before each further call.
    EXPECT_TRUE(k.isNull());
    k = QChar(u'#');
    TContLogFenster::CallKeyPress(e[0], k, &form);
    EXPECT_EQ(e[0]->text(), QStringLiteral("QA1QRP/P/p"));
    k = QChar(u'#');
    TContLogFenster::CallKeyPress(e[1], k, &form);
    EXPECT_EQ(k, QChar(u'#')) << "other fields take the key as typed";
}

TEST_F(Eingabe, NameQTHToggleAndNoteFileName)
{
    QLabel leFreq(panel), leName(panel), leQTH(panel), lCallName(panel);
    // Starts from the state with the QTH field hidden, so the first call switches the name and QTH
    // fields on and the second switches them off.
    e[3]->hide();
    TContLogFenster::NameqthChangeVis(&leFreq, &leName, &leQTH, e[0], e[1], e[3], &lCallName);
    EXPECT_TRUE(e[3]->isVisibleTo(&form));
    EXPECT_TRUE(e[1]->isVisibleTo(&form));
    EXPECT_FALSE(lCallName.isVisibleTo(&form));
    TContLogFenster::NameqthChangeVis(&leFreq, &leName, &leQTH, e[0], e[1], e[3], &lCallName);
    EXPECT_FALSE(e[3]->isVisibleTo(&form));
    EXPECT_FALSE(e[0]->isVisibleTo(&form));
    EXPECT_TRUE(lCallName.isVisibleTo(&form));
    // The slash and the umlaut are dropped, while letters, digits, blank, minus, plus and
    // underscore stay; .TXT is appended.
    EXPECT_EQ(TContLogFenster::NotizDateiname(QString::fromUtf8("CQ-WW 2026/Ä+x_1")), QStringLiteral("CQ-WW 2026+x_1.TXT"));
}

} // namespace
} // namespace melvok
