// The base window: dock layout, keys and results, the modal run, guarded().
#include "forms_fixture.h"
#include "formstest.h"

#include "core/hooks.h"
#include "storage/recordfile/driver/isamerror.h"
#include "ui/forms/formbauer.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace melvok {
namespace {

using HpFormFixture = FormsFixture;

TEST_F(HpFormFixture, DockOrderSizesAndHiddenChildren)
{
    ThpForm f;
    f.resize(300, 400);
    auto* erst = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("erst"), QRect(0, 100, 50, 30), alTop);
    auto* zweit = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("zweit"), QRect(0, 0, 50, 20), alTop);
    auto* unten = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("unten"), QRect(0, 0, 50, 40), alBottom);
    auto* links = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("links"), QRect(0, 0, 60, 10), alLeft);
    auto* rest = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("rest"), QRect(0, 0, 1, 1), alClient);
    auto* anker = erzeugeKomponente<QLabel>(&f, nullptr, QStringLiteral("anker"), QRect(250, 370, 40, 20));
    setAnchors(anker, akRight | akBottom);
    dockLayout(&f)->neuAusrichten();

    // Created second with Top 0: above the one created first with Top 100.
    EXPECT_EQ(zweit->geometry(), QRect(0, 0, 300, 20));
    EXPECT_EQ(erst->geometry(), QRect(0, 20, 300, 30));
    EXPECT_EQ(unten->geometry(), QRect(0, 360, 300, 40));
    EXPECT_EQ(links->geometry(), QRect(0, 50, 60, 310));
    EXPECT_EQ(rest->geometry(), QRect(60, 50, 240, 310));

    // A hidden child takes no room; a resized one keeps its size.
    zweit->hide();
    erst->resize(erst->width(), 45);
    f.resize(400, 500);
    dockLayout(&f)->neuAusrichten();
    EXPECT_EQ(erst->geometry(), QRect(0, 0, 400, 45));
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
    ASSERT_EQ(s->gesteuertesControl(), oben);
    s->verschiebe(30);
    EXPECT_EQ(oben->height(), 130);
    EXPECT_EQ(s->y(), 130);
    s->MinSize = 50;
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
        setzeDefault(ok, true);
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
        d.abbrechen->setEnabled(false);
        bool nochOffen = false;
        ModalTreiber treiber([&](ThpForm& f) {
            QTest::keyClick(&f, Qt::Key_Escape);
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

struct ZaehlDialoge : UserDialogs {
    int fehler = 0;
    QString text;
    void hpFehler(const QString& f) override
    {
        ++fehler;
        text = f;
    }
};

TEST_F(HpFormFixture, ADatabaseErrorInAHandlerIsShownOnceAndEndsTheRunWithZero)
{
    ZaehlDialoge dialoge;
    installUserDialogs(&dialoge);
    KnopfDialog d(false);
    setzeModalResult(&d.f, d.ok, mrNone);
    verbinde(&d.f, d.ok, [] { throw EDBError(3, QStringLiteral("Tabelle gesperrt"), QStringLiteral("LOG")); });
    ModalTreiber treiber([](ThpForm& f) { QTest::keyClick(&f, Qt::Key_Return); });
    EXPECT_EQ(d.f.ShowTransparentModal(nullptr), 0);
    EXPECT_EQ(dialoge.fehler, 1);
    EXPECT_TRUE(dialoge.text.contains(QStringLiteral("Tabelle gesperrt")));
    installUserDialogs(nullptr);
}

TEST_F(HpFormFixture, AFailedModalRunAnswersZero)
{
    KnopfDialog d(false);
    installModalRunner([](ThpForm&) -> int { throw std::runtime_error("kein Fenster"); });
    EXPECT_EQ(d.f.ShowTransparentModal(nullptr), 0);
    EXPECT_FALSE(d.f.imModalLauf());
    installModalRunner({});
}

TEST_F(HpFormFixture, RelativeFontSizesFollowTheLayoutFont)
{
    lay().FontSize = 12;
    ThpForm f;
    EXPECT_EQ(f.RemFontX(1.5, nullptr), 18);
    EXPECT_EQ(f.RemFontX(1.1, nullptr), 13); // 13.2
    lay().FontSize = 9;
    EXPECT_EQ(f.RemFontX(1.5, nullptr), 14); // 13.5 to even
}

TEST_F(HpFormFixture, ScriptedAnswersAreRecorded)
{
    SkriptAntworten antworten({mrYes});
    ASSERT_EQ(antwortGeber(), &antworten);
    EXPECT_EQ(antwortGeber()->Antwort({QStringLiteral("hpJaNeinFrage"), {}, {}, QStringLiteral("Weiter?")}), mrYes);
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
    EXPECT_EQ(tabOrder(c), 2);
    setzeTabOrder(c, 0);
    EXPECT_EQ(tabOrder(c), 0);
    EXPECT_EQ(tabOrder(a), 1);
    EXPECT_EQ(tabOrder(b), 2);
    verketteTabOrder(&f);
    EXPECT_EQ(tabKette(&f), (std::vector<QWidget*>{c, a, b}));
}

} // namespace
} // namespace melvok
