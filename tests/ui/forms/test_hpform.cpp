// The base window: dock layout, keys and results, the modal run, guarded().
#include "forms_fixture.h"
#include "formstest.h"
#include "aufzeichnendedialoge.h"

#include "core/hooks.h"
#include "storage/recordfile/driver/isamerror.h"
#include "ui/forms/formbauer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace melvok {
namespace {

using HpFormFixture = FormsFixture;

// The expected rectangles come from taking each docked strip off the remaining area: top and
// bottom panels first, then the left one, and the client panel gets what is left.
TEST_F(HpFormFixture, DockOrderSizesAndHiddenChildren)
{
    ThpForm f;
    f.resize(300, 400);
    auto* erst = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("erst"), QRect(0, 100, 50, 30), alTop);
    auto* zweit = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("zweit"), QRect(0, 0, 50, 20), alTop);
    auto* unten = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("unten"), QRect(0, 0, 50, 40), alBottom);
    auto* links = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("links"), QRect(0, 0, 60, 10), alLeft);
    auto* rest = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("rest"), QRect(0, 0, 1, 1), alClient);
    // In a 300 x 400 window this label ends 10 pixels from the right and 10 from the bottom, the
    // distances the anchors must keep later.
    auto* anker = erzeugeKomponente<QLabel>(&f, nullptr, QStringLiteral("anker"), QRect(250, 370, 40, 20));
    setAnchors(anker, akRight | akBottom);
    // The layout is run by hand so that the geometry can be checked without showing the window or
    // waiting for events.
    dockLayout(&f)->neuAusrichten();

    // Created second with Top 0: above the one created first with Top 100.
    EXPECT_EQ(zweit->geometry(), QRect(0, 0, 300, 20));
    EXPECT_EQ(erst->geometry(), QRect(0, 20, 300, 30));
    EXPECT_EQ(unten->geometry(), QRect(0, 360, 300, 40));
    // The top panels use 20 + 30 and the bottom one 40, so 400 - 90 = 310 pixels of height remain,
    // starting at 50.
    EXPECT_EQ(links->geometry(), QRect(0, 50, 60, 310));
    EXPECT_EQ(rest->geometry(), QRect(60, 50, 240, 310));

    // A hidden child takes no room; a resized one keeps its size.
    zweit->hide();
    // Changes the size the layout has to respect: the panel was created 30 high and must now come
    // out 45 high, not 30.
    erst->resize(erst->width(), 45);
    f.resize(400, 500);
    dockLayout(&f)->neuAusrichten();
    EXPECT_EQ(erst->geometry(), QRect(0, 0, 400, 45));
    // Height 500 - 45 - 40 = 415, width 400 - 60 = 340; the hidden panel's 20 pixels go to the
    // client area.
    EXPECT_EQ(rest->geometry(), QRect(60, 45, 340, 415));
    // Anchored right and bottom: the same distance to those edges.
    EXPECT_EQ(anker->geometry(), QRect(350, 470, 40, 20));
}

TEST_F(HpFormFixture, SplitterResizesTheControlBeforeItDownToMinSize)
{
    ThpForm f;
    f.resize(300, 300);
    auto* oben = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("oben"), QRect(0, 0, 10, 100), alTop);
    auto* s = erzeugeKomponente<TSplitter>(&f, nullptr, QStringLiteral("Splitter1"), QRect(0, 100, 10, 4), alTop);
    erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("rest"), QRect(), alClient);
    dockLayout(&f)->neuAusrichten();
    // The splitter finds its control by position: it sits at 100, exactly where the panel above it
    // ends.
    ASSERT_EQ(s->gesteuertesControl(), oben);
    // A positive distance moves the splitter down, so the panel grows from 100 to 130 and the
    // splitter's top follows its lower edge.
    s->verschiebe(30);
    EXPECT_EQ(oben->height(), 130);
    EXPECT_EQ(s->y(), 130);
    s->MinSize = 50;
    // 130 - 500 would be negative; the height stops at MinSize instead.
    s->verschiebe(-500);
    EXPECT_EQ(oben->height(), 50);
}

// A dialog with an OK button (default) and optionally a cancel button.
struct KnopfDialog {
    ThpForm f;
    QPushButton* ok = nullptr;
    QPushButton* abbrechen = nullptr;
    explicit KnopfDialog(bool mitAbbrechen)
    {
        f.setObjectName(QStringLiteral("KnopfDialog"));
        f.resize(200, 100);
        ok = erzeugeKomponente<QPushButton>(&f, nullptr, QStringLiteral("btnOK"), QRect(10, 60, 80, 25));
        ok->setText(QStringLiteral("OK"));
        // The default button is the one Return presses, even when the key goes to the form itself,
        // as the tests below send it.
        setzeDefault(ok, true);
        // Gives the button the value that ends the modal run when it is pressed, so no click
        // handler is needed.
        setzeModalResult(&f, ok, mrOk);
        if (mitAbbrechen) {
            abbrechen = erzeugeKomponente<QPushButton>(&f, nullptr, QStringLiteral("btnAbbrechen"),
                                                       QRect(100, 60, 80, 25));
            abbrechen->setText(QStringLiteral("Abbrechen"));
            setzeCancel(abbrechen, true);
            setzeModalResult(&f, abbrechen, mrCancel);
        }
    }
};

TEST_F(HpFormFixture, KeysAndModalResults)
{
    {
        KnopfDialog d(true);
        // The driver has to exist before ShowTransparentModal(), which returns only when the run
        // has ended; its callback acts on the form during the run.
        ModalTreiber treiber([](ThpForm& f) { QTest::keyClick(&f, Qt::Key_Escape); });
        EXPECT_EQ(d.f.ShowTransparentModal(nullptr), mrCancel);
    }
    {
        KnopfDialog d(true);
        ModalTreiber treiber([](ThpForm& f) { QTest::keyClick(&f, Qt::Key_Return); });
        EXPECT_EQ(d.f.ShowTransparentModal(nullptr), mrOk);
    }
    {
        // Esc without a visible, enabled cancel button: nothing; the window stays.
        KnopfDialog d(true);
        // With its cancel button disabled the form must ignore Esc, although the button is still
        // there and still marked as cancel.
        d.abbrechen->setEnabled(false);
        bool nochOffen = false;
        ModalTreiber treiber([&](ThpForm& f) {
            QTest::keyClick(&f, Qt::Key_Escape);
            // Noted before done() closes the window, since afterwards it would be hidden in either
            // case.
            nochOffen = f.isVisible();
            f.done(42); // own values pass unchanged
        });
        EXPECT_EQ(d.f.ShowTransparentModal(nullptr), 42);
        EXPECT_TRUE(nochOffen);
    }
    {
        // The close box gives 2.
        KnopfDialog d(false);
        ModalTreiber treiber([](ThpForm& f) { f.close(); });
        EXPECT_EQ(d.f.ShowTransparentModal(nullptr), mrCancel);
    }
}

// A question with a text field, a check box and three buttons whose
// captions underline J, N and H (the last one disabled), and a button
// with a plain ampersand.
struct ZugriffsDialog {
    ThpForm f;
    QLineEdit* eingabe;
    QCheckBox* merken;
    QPushButton* ja;
    QPushButton* nein;
    ZugriffsDialog()
    {
        f.setObjectName(QStringLiteral("ZugriffsDialog"));
        f.resize(320, 120);
        eingabe = erzeugeKomponente<QLineEdit>(&f, nullptr, QStringLiteral("eingabe"), QRect(10, 10, 120, 22));
        merken = erzeugeKomponente<QCheckBox>(&f, nullptr, QStringLiteral("merken"), QRect(140, 10, 120, 22));
        merken->setText(QStringLiteral("&Merken"));
        ja = erzeugeKomponente<QPushButton>(&f, nullptr, QStringLiteral("ja"), QRect(10, 80, 70, 25));
        ja->setText(QStringLiteral("&Ja"));
        setzeModalResult(&f, ja, mrYes);
        nein = erzeugeKomponente<QPushButton>(&f, nullptr, QStringLiteral("nein"), QRect(90, 80, 70, 25));
        nein->setText(QStringLiteral("&Nein"));
        setzeModalResult(&f, nein, mrNo);
        auto* hilfe = erzeugeKomponente<QPushButton>(&f, nullptr, QStringLiteral("hilfe"), QRect(170, 80, 70, 25));
        hilfe->setText(QStringLiteral("&Hilfe"));
        // 40 and 41 are used for no other outcome: if the disabled button or the plain ampersand
        // reacted by mistake, the result would differ from the expected 42.
        setzeModalResult(&f, hilfe, 40);
        hilfe->setEnabled(false);
        auto* tabelle = erzeugeKomponente<QPushButton>(&f, nullptr, QStringLiteral("tabelle"),
                                                       QRect(250, 80, 60, 25));
        // A doubled ampersand is Qt's way to show a literal one, so T is not underlined and gets
        // no shortcut.
        tabelle->setText(QStringLiteral("&&Tabelle"));
        setzeModalResult(&f, tabelle, 41);
    }
};

// Each case builds a fresh dialog, puts the focus on one control, sends one key during the modal
// run and compares three things: the result, the tick and the text. Plain J with the focus in the
// text field, for example, leaves the window open with "j" typed, and the callback then ends the
// run with 42. The same field with Alt+N ends it with mrNo and stays empty.
TEST_F(HpFormFixture, UnderlinedLettersWorkWithoutAltWhileTheFocusTakesNoText)
{
    // These values index the array ziele in the callback, so both must keep the same order.
    enum Fokus { aufJa, aufNein, aufMerken, aufEingabe };
    struct Fall {
        const char* name;
        Fokus fokus;
        Qt::Key taste;
        Qt::KeyboardModifiers mods;
        int erwartet; // 0: the window stays open
        bool merkenDanach;
        const char* eingabeDanach;
    };
    const Fall faelle[] = {
        {"button J", aufNein, Qt::Key_J, Qt::NoModifier, mrYes, false, ""},
        {"check box N", aufMerken, Qt::Key_N, Qt::NoModifier, mrNo, false, ""},
        {"button M ticks the box", aufJa, Qt::Key_M, Qt::NoModifier, 0, true, ""},
        {"text field types the letter", aufEingabe, Qt::Key_J, Qt::NoModifier, 0, false, "j"},
        {"text field with Alt", aufEingabe, Qt::Key_N, Qt::AltModifier, mrNo, false, ""},
        {"button with Alt", aufJa, Qt::Key_N, Qt::AltModifier, mrNo, false, ""},
        {"disabled button", aufJa, Qt::Key_H, Qt::NoModifier, 0, false, ""},
        {"plain ampersand", aufJa, Qt::Key_T, Qt::NoModifier, 0, false, ""},
        {"no underlined letter", aufNein, Qt::Key_X, Qt::NoModifier, 0, false, ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // New for every case, so a tick or typed letter from one case cannot reach the next.
        ZugriffsDialog d;
        bool offen = false, merken = false;
        QString eingabe;
        ModalTreiber treiber([&](ThpForm& f) {
            QWidget* ziele[] = {d.ja, d.nein, d.merken, d.eingabe};
            QWidget* ziel = ziele[fall.fokus];
            ziel->setFocus();
            QTest::keyClick(ziel, fall.taste, fall.mods);
            // Only cases that should close the window wait, for at most a second; the others are
            // read straight away and would otherwise use up the full time.
            if (fall.erwartet) // with Alt the toolkit presses the button after its short animation
                (void)QTest::qWaitFor([&] { return !f.isVisible(); }, 1000);
            // The state is copied out before done(42), so that offen tells whether the key itself
            // closed the window.
            offen = f.isVisible();
            merken = d.merken->isChecked();
            eingabe = d.eingabe->text();
            // Without this the run would never end in the cases where the key leaves the window
            // open.
            if (offen)
                f.done(42);
        });
        // An expected 0 stands for "still open", and then the callback's own 42 is what comes
        // back.
        EXPECT_EQ(d.f.ShowTransparentModal(nullptr), fall.erwartet ? fall.erwartet : 42);
        EXPECT_EQ(offen, fall.erwartet == 0);
        EXPECT_EQ(merken, fall.merkenDanach);
        EXPECT_EQ(eingabe, QString::fromLatin1(fall.eingabeDanach));
    }
}

TEST_F(HpFormFixture, ADatabaseErrorInAHandlerIsShownOnceAndEndsTheRunWithZero)
{
    testsupport::AufzeichnendeDialoge dialoge;
    installUserDialogs(&dialoge);
    KnopfDialog d(false);
    // Takes the button's own result away, so that pressing it runs the handler without also ending
    // the run with mrOk.
    setzeModalResult(&d.f, d.ok, mrNone);
    // The exception is thrown inside a click handler during the modal run. It must not escape from
    // ShowTransparentModal(): its text is reported once and the run ends with 0.
    verbinde(&d.f, d.ok, [] { throw EDBError(3, QStringLiteral("Tabelle gesperrt"), QStringLiteral("LOG")); });
    // Return reaches the handler through the default button.
    ModalTreiber treiber([](ThpForm& f) { QTest::keyClick(&f, Qt::Key_Return); });
    EXPECT_EQ(d.f.ShowTransparentModal(nullptr), 0);
    ASSERT_EQ(dialoge.fehler.size(), 1);
    EXPECT_TRUE(dialoge.fehler[0].contains(QStringLiteral("Tabelle gesperrt")));
    installUserDialogs(nullptr);
}

TEST_F(HpFormFixture, AFailedModalRunAnswersZeroAndShowsItsErrorOnce)
{
    testsupport::AufzeichnendeDialoge dialoge;
    installUserDialogs(&dialoge);
    KnopfDialog d(false);
    // Replaces the modal run itself, so the failure comes from the run and not from a handler. The
    // replacement applies to every form until it is reset at the end of the test.
    installModalRunner([](ThpForm&) -> int { throw std::runtime_error("kein Fenster"); });
    EXPECT_EQ(d.f.ShowTransparentModal(nullptr), 0);
    // The running mark has to be cleared on the exception path too, not just after a normal end.
    EXPECT_FALSE(d.f.imModalLauf());
    EXPECT_EQ(dialoge.fehler, QStringList{QStringLiteral("kein Fenster")});

    // An error window whose own run fails too: the first failure is shown,
    // the nested one answers 0 without another window.
    KnopfDialog fehlerFenster(false);
    // Starts at -1 so that the 0 expected below proves the nested call really took place.
    int antwort = -1;
    // Drops the message of the first part, which would otherwise make the count below 2.
    dialoge.leeren();
    // Runs while the first error is being shown. The chain is: the run of d fails, its error is
    // reported, this hook starts a second form, whose run fails as well, and that second failure
    // adds no report.
    dialoge.beimAufruf = [&](const testsupport::DialogAufruf&) {
        antwort = fehlerFenster.f.ShowTransparentModal(nullptr);
    };
    EXPECT_EQ(d.f.ShowTransparentModal(nullptr), 0);
    EXPECT_EQ(dialoge.fehler.size(), 1);
    EXPECT_EQ(antwort, 0);
    // An empty function takes the throwing runner out again, so later tests get a normal modal
    // run.
    installModalRunner({});
    // The recorder is a local object, so the global pointer to it is cleared before it goes out of
    // scope.
    installUserDialogs(nullptr);
}

TEST_F(HpFormFixture, RelativeFontSizesFollowTheLayoutFont)
{
    lay().FontSize = 12;
    ThpForm f;
    EXPECT_EQ(f.RemFontX(1.5, nullptr), 18);
    EXPECT_EQ(f.RemFontX(1.1, nullptr), 13); // 13.2
    // The same form is asked again after the change, so the size has to be worked out from the
    // layout's current font and not from the one at construction.
    lay().FontSize = 9;
    EXPECT_EQ(f.RemFontX(1.5, nullptr), 14); // 13.5 to even
}

TEST_F(HpFormFixture, ScriptedAnswersAreRecorded)
{
    // Constructing the script also makes it the current answer source; nothing else installs it.
    SkriptAntworten antworten({mrYes});
    ASSERT_EQ(antwortGeber(), &antworten);
    EXPECT_EQ(antwortGeber()->Antwort({QStringLiteral("hpJaNeinFrage"), {}, {}, QStringLiteral("Weiter?")}), mrYes);
    // The single scripted answer went to the first request, yet this one still gets mrOk, and it
    // is recorded like the first.
    EXPECT_EQ(antwortGeber()->Antwort({QStringLiteral("hpHinweis"), {}, {}, {}}), mrOk);
    ASSERT_EQ(antworten.anfragen.size(), 2u);
    EXPECT_EQ(antworten.anfragen[0].text, QStringLiteral("Weiter?"));
}

TEST_F(HpFormFixture, TabOrderShiftsSiblings)
{
    ThpForm f;
    auto* p = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("p"), QRect(0, 0, 100, 100));
    auto* a = erzeugeKomponente<QPushButton>(&f, p, QStringLiteral("a"), QRect(0, 0, 10, 10));
    auto* b = erzeugeKomponente<QPushButton>(&f, p, QStringLiteral("b"), QRect(0, 20, 10, 10));
    auto* c = erzeugeKomponente<QPushButton>(&f, p, QStringLiteral("c"), QRect(0, 40, 10, 10));
    // Without an explicit order the position follows creation, so the third button has index 2.
    EXPECT_EQ(tabOrder(c), 2);
    // Moving c to the front pushes a from 0 to 1 and b from 1 to 2, so the indexes stay without
    // gaps or duplicates.
    setzeTabOrder(c, 0);
    EXPECT_EQ(tabOrder(c), 0);
    EXPECT_EQ(tabOrder(a), 1);
    EXPECT_EQ(tabOrder(b), 2);
    // The indexes alone are not the focus chain; this call carries them over, and the chain then
    // lists the buttons without their panel.
    verketteTabOrder(&f);
    EXPECT_EQ(tabKette(&f), (std::vector<QWidget*>{c, a, b}));
}

// A text colour set on a control stays its own: set again unchanged, it is
// still kept when the parent's colour changes later, also where it first
// came from the parent.
TEST_F(HpFormFixture, TextColourSetAgainStaysTheControlsOwn)
{
    ThpForm f;
    auto* p = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("p"), QRect(0, 0, 100, 100));
    auto* eigen = erzeugeKomponente<QLabel>(&f, p, QStringLiteral("eigen"), QRect(0, 0, 50, 20));
    auto* geerbt = erzeugeKomponente<QLabel>(&f, p, QStringLiteral("geerbt"), QRect(0, 30, 50, 20));
    setzeSchriftfarbe(eigen, 0x0000FF);
    // The repeat is deliberate: setting an unchanged value must not turn the colour back into an
    // inherited one.
    setzeSchriftfarbe(eigen, 0x0000FF);
    setzeSchriftfarbe(p, 0x00FF00);
    // Confirms that the label really has its colour from the parent before the same value is set
    // on it directly.
    ASSERT_EQ(schriftfarbe(geerbt), TColor(0x00FF00));
    // Nothing changes visibly here, but from now on the colour belongs to the label: the parent's
    // next change to 0xFF0000 must leave it at 0x00FF00.
    setzeSchriftfarbe(geerbt, 0x00FF00);
    setzeSchriftfarbe(p, 0xFF0000);
    EXPECT_EQ(schriftfarbe(eigen), TColor(0x0000FF));
    EXPECT_EQ(schriftfarbe(geerbt), TColor(0x00FF00));
    setzeSchriftfarbe(eigen, 0x000080);
    EXPECT_EQ(schriftfarbe(eigen), TColor(0x000080));
    // Setting a text colour must not paint over the disabled state, which has to stay
    // distinguishable from the active one.
    EXPECT_NE(eigen->palette().color(QPalette::Disabled, QPalette::WindowText),
              eigen->palette().color(QPalette::Active, QPalette::WindowText));
}

} // namespace
} // namespace melvok
