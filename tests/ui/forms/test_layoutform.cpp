// The frame pass, the font and size pass, and the sample dialog.
#include "forms_fixture.h"
#include "formsdoubles.h"
#include "formstest.h"

#include "core/services/programmfkt.h"
#include "ui/forms/formbauer.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace melvok {
namespace {

using LayoutFormFixture = FormsFixture;

// A widget that only stores the colour it is given. FormLayout reaches it through ISAPBtn, and
// since m_farbe starts at 0, finding SchalterColor_gc in it afterwards proves that the pass called
// setSapcolor.
class TestSapBtn : public QWidget, public ISAPBtn {
public:
    explicit TestSapBtn(QWidget* p) : QWidget(p) {}
    TColor sapcolor() const override { return m_farbe; }
    void setSapcolor(TColor c) override { m_farbe = c; }
    TColor m_farbe = 0;
};

class TestCheckListe : public QWidget, public ICheckListBox {
public:
    explicit TestCheckListe(QWidget* p) : QWidget(p) {}
    int ItemHeight() const override { return m_hoehe; }
    void SetItemHeight(int h) override { m_hoehe = h; }
    int m_hoehe = 15;
};

// Overrides nothing: it exists so that the size pass meets an ISAPLinie, whose height is brought
// to 1 and not scaled, as 3 * 12 / 9 would give 4.
class TestLinie : public QWidget, public ISAPLinie {
public:
    explicit TestLinie(QWidget* p) : QWidget(p) {}
};

// Runs the size pass at 12 points over controls laid out for 9, so geometry grows by the factor
// 12/9, while the button margin, the line and the window width follow rules of their own.
TEST_F(LayoutFormFixture, FontAndSizePassAtTwelvePoints)
{
    lay().FontSize = 12;
    ThpForm f;
    f.BorderStyle = bsSizeable;
    f.resize(2000, 300);
    auto* l = erzeugeKomponente<QLabel>(&f, nullptr, QStringLiteral("lName"), QRect(10, 10, 40, 15));
    auto* eigen = erzeugeKomponente<QLabel>(&f, nullptr, QStringLiteral("lEigen"), QRect(10, 30, 40, 15));
    setzeSchriftGroesse(eigen, 9);
    auto* btn = erzeugeKomponente<TestBitBtn>(&f, nullptr, QStringLiteral("btnOK"), QRect(10, 50, 75, 25));
    btn->m_margin = 4;
    setzeSchriftGroesse(btn, 9);
    auto* linie = erzeugeKomponente<TestLinie>(&f, nullptr, QStringLiteral("Linie1"), QRect(0, 90, 100, 3));
    auto* liste = erzeugeKomponente<TestCheckListe>(&f, nullptr, QStringLiteral("clb"), QRect(0, 100, 100, 60));

    EXPECT_TRUE(ToLayout->FormXv4(&f, true, false, nullptr) == false); // mitscaleall False: False
    EXPECT_EQ(l->width(), 53);             // 40 * 12/9
    EXPECT_EQ(l->x(), 13);
    EXPECT_EQ(l->font().pointSize(), 12);   // the window's 12 points
    EXPECT_EQ(eigen->font().pointSize(), 12); // own 9 points times 12/9
    EXPECT_EQ(btn->m_margin, 9);           // (12 - 9) * 3
    EXPECT_EQ(linie->height(), 1);
    EXPECT_EQ(liste->m_hoehe, 20);         // 15 * 12/9
    // A sizeable window wider than the desktop is cut to the desktop width less 50, here 1920 -
    // 50; the 2000 set above is large enough to exceed that.
    EXPECT_EQ(f.width(), 1870);            // the desktop less 50

    // A second run grows nothing again.
    ToLayout->FormXv4(&f, true, false, nullptr);
    // Scaling twice would give 53 * 12 / 9 = 70 for the width, 16 points for the font and 26 for
    // the row height, so the pass must notice that the form has already been through it.
    EXPECT_EQ(l->width(), 53);
    EXPECT_EQ(eigen->font().pointSize(), 12);
    EXPECT_EQ(liste->m_hoehe, 20);
}

TEST_F(LayoutFormFixture, FontAndSizePassAtNinePointsChangesNoSize)
{
    ThpForm f;
    f.BorderStyle = bsDialog;
    f.resize(2000, 300);
    auto* l = erzeugeKomponente<QLabel>(&f, nullptr, QStringLiteral("lName"), QRect(10, 10, 40, 15));
    auto* btn = erzeugeKomponente<TestBitBtn>(&f, nullptr, QStringLiteral("btnOK"), QRect(10, 50, 75, 25));
    btn->m_margin = 4;
    ToLayout->FormXv4(&f, true, false, nullptr);
    EXPECT_EQ(l->geometry(), QRect(10, 10, 40, 15));
    // The margin rule seen at 12 points would give (9 - 9) * 3 = 0 here; at nine points it is not
    // applied and the 4 stays.
    EXPECT_EQ(btn->m_margin, 4);
    EXPECT_EQ(f.width(), 2000); // a dialog border keeps its width
    EXPECT_EQ(f.font().pointSize(), 9);
}

// The frame pass gives panels their roles by object name, then colours them, docks the button bar
// and orders the tabs. The panels here are alike except for name and parent, so a difference in
// the result has to come from those or from the order of creation.
TEST_F(LayoutFormFixture, FramePassByName)
{
    lay().EingPanelColor_gc = 0xC0C0C0;
    lay().EingCaptionPanelColor_gc = 0x000080;
    lay().SchalterColor_gc = 0x123456;
    ThpForm f;
    // Two panels share this name: the earlier one is still coloured as a body, though only the
    // later one ends up in Form_ClientElement.
    auto* body1 = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("panelAllgemein"), QRect(0, 0, 10, 10));
    auto* body2 = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("panelAllgemein"), QRect(0, 0, 10, 10));
    auto* falsch = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("PanelAllgemein"), QRect(0, 0, 10, 10));
    auto* cap2 = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("panelCaption2"), QRect(0, 0, 10, 10));
    auto* cap1 = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("panelCaption1"), QRect(0, 0, 10, 10));
    auto* lcap = erzeugeKomponente<QLabel>(&f, cap1, QStringLiteral("lCaption1"), QRect(0, 0, 10, 10));
    // The mixed-case and upper-case spellings check that the button bars, unlike panelAllgemein,
    // are matched without regard to case. The XV3 bar is hidden and the XV4 bar becomes the bottom
    // element.
    auto* xv3 = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("PanelButtonsXV3"), QRect(0, 0, 10, 10));
    auto* xv4 = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("PANELBUTTONSXV4"), QRect(0, 0, 10, 10));
    auto* innen = erzeugeKomponente<TPanel>(&f, body2, QStringLiteral("panelInnen"), QRect(0, 0, 10, 10));
    // a is created before ok, so creation order alone would give it tab position 0. The default
    // flag on ok has to move that button in front, even two panels deep.
    auto* a = erzeugeKomponente<QPushButton>(&f, innen, QStringLiteral("a"), QRect(0, 0, 10, 10));
    auto* ok = erzeugeKomponente<QPushButton>(&f, innen, QStringLiteral("ok"), QRect(0, 0, 10, 10));
    setzeDefault(ok, true);
    auto* sap = erzeugeKomponente<TestSapBtn>(&f, nullptr, QStringLiteral("sap"), QRect(0, 0, 10, 10));

    ToLayout->FormLayout(&f, false, true);

    EXPECT_EQ(f.Form_ClientElement, body2); // the later one wins
    EXPECT_EQ(farbe(body1), 0xC0C0C0);
    EXPECT_NE(farbe(falsch), 0xC0C0C0);     // names are compared with case
    // The second caption takes the body colour darkened by 10 percent, and its text is the black
    // or white that contrasts with this darker shade, not with the body colour itself.
    const TColor dunkler = oGrafik->GetColorProzent_gc(0xC0C0C0, -10);
    EXPECT_EQ(farbe(cap2), dunkler);
    EXPECT_EQ(schriftfarbe(cap2), oGrafik->GetColorSchwarzWeiss_gc(dunkler, 0));
    EXPECT_EQ(farbe(cap1), 0x000080);
    EXPECT_EQ(f.Form_CaptionElement, cap1);
    EXPECT_EQ(schriftfarbe(lcap), clWhite);
    EXPECT_TRUE(xv3->isHidden());           // these two compare lower case
    EXPECT_EQ(f.Form_BottomElement, xv4);
    EXPECT_EQ(align(xv4), alBottom);
    EXPECT_FALSE(parentFont(xv4));
    EXPECT_EQ(tabOrder(ok), 0);             // the default button, though nested
    EXPECT_EQ(tabOrder(a), 1);
    EXPECT_EQ(sap->m_farbe, 0x123456);
}

// The pass colours the text of the window and its body; a disabled control
// shows it greyed (a stored choice that cannot change must look so), an
// enabled one shows the pass's colour.
TEST_F(LayoutFormFixture, ADisabledControlShowsItsTextGreyed)
{
    lay().EingPanelColor_gc = 0xC0C0C0;
    lay().EingSchriftColor_gc = 0x800000;
    ThpForm f;
    auto* body = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("panelAllgemein"), QRect(0, 0, 200, 100));
    auto* gruppe = erzeugeKomponente<QGroupBox>(&f, body, QStringLiteral("groupKategorie"), QRect(0, 0, 180, 80));
    auto* frei = erzeugeKomponente<QRadioButton>(&f, gruppe, QStringLiteral("frei"), QRect(5, 20, 100, 20));
    auto* gesperrt = erzeugeKomponente<QRadioButton>(&f, gruppe, QStringLiteral("gesperrt"), QRect(5, 45, 100, 20));
    auto* formLabel = erzeugeKomponente<QLabel>(&f, nullptr, QStringLiteral("formLabel"), QRect(0, 0, 10, 10));
    gruppe->setTitle(QStringLiteral("Kategorie"));
    frei->setText(QStringLiteral("Einzelbetrieb"));
    gesperrt->setText(QStringLiteral("Mehrmann"));
    gesperrt->setEnabled(false);
    formLabel->setEnabled(false);

    ToLayout->FormLayout(&f, false, true);
    const QString ordner = QStringLiteral(MELVOK_BINARY_DIR) + QStringLiteral("/fenster");
    QDir().mkpath(ordner);
    f.resize(200, 100);
    EXPECT_TRUE(f.grab().save(ordner + QStringLiteral("/gesperrte_wahl.png")));


    // Dark blue text on the silver body: disabled, the colour halfway between.
    const QColor schrift = TColorToQColor(0x800000);
    // TColor 0x800000 has blue in its top byte, so the text is (0x00, 0x00, 0x80) and the body
    // (0xC0, 0xC0, 0xC0); the mean per channel is (0x60, 0x60, 0xA0).
    const QColor grau((0x00 + 0xC0) / 2, (0x00 + 0xC0) / 2, (0x80 + 0xC0) / 2);
    EXPECT_EQ(schriftfarbe(body), 0x800000);
    for (const QPalette::ColorRole rolle : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        SCOPED_TRACE(int(rolle));
        EXPECT_EQ(frei->palette().color(QPalette::Active, rolle), schrift);
        EXPECT_EQ(frei->palette().color(QPalette::Inactive, rolle), schrift);
        // Without a group argument the palette answers for the widget's present state, which is
        // Disabled for gesperrt; frei is asked for Active and Inactive by name.
        EXPECT_EQ(gesperrt->palette().color(rolle), grau);
        // On the form itself, halfway to the form's background.
        const QColor formText = formLabel->palette().color(QPalette::Active, rolle);
        const QColor formGrund = f.palette().color(QPalette::Active, QPalette::Window);
        EXPECT_EQ(formLabel->palette().color(rolle),
                  QColor((formText.red() + formGrund.red()) / 2, (formText.green() + formGrund.green()) / 2,
                         (formText.blue() + formGrund.blue()) / 2));
        EXPECT_NE(formLabel->palette().color(rolle), formText);
    }
    // And so it is drawn: the darkest point of the disabled caption (right of
    // the round box) is the grey, where the enabled one's is the text colour.
    const QImage bild = f.grab().toImage();
    // Returns the darkest pixel of w in the grabbed form. mapTo turns the widget's own coordinates
    // into those of the picture, and the first 20 columns are left out so that the round box
    // cannot win. The start value is white, so a darker pixel replaces it.
    auto dunkelster = [&](QWidget* w) {
        const QRect r(w->mapTo(&f, QPoint(20, 0)), QSize(w->width() - 20, w->height()));
        QColor d = Qt::white;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (bild.pixelColor(x, y).lightness() < d.lightness())
                    d = bild.pixelColor(x, y);
        return d;
    };
    // Antialiased edges are blended with the silver body and so are lighter than the text colour;
    // the darkest pixel is the pure text colour as long as one pixel is fully covered.
    EXPECT_EQ(dunkelster(gesperrt), grau);
    EXPECT_EQ(dunkelster(frei), schrift);
}

TEST_F(LayoutFormFixture, PassesTraceTheirEntryAndExit)
{
    TSQLMonitorSchreiber monitor;
    monitor.anzeige = monitor.sichtbar = true;
    oProgrammFkt->setSQLMonitorSchreiber(&monitor);
    ThpForm f;
    f.setObjectName(QStringLiteral("TestForm"));
    ToLayout->FormLayout(&f, false, true);
    // The monitor lives on this function's stack while oProgrammFkt is a global, so the pointer is
    // taken back before the monitor goes out of scope.
    oProgrammFkt->setSQLMonitorSchreiber(nullptr);
    const QString alle = monitor.zeilen.join(QLatin1Char('\n'));
    // Only FormLayout is called, yet the lines of FormXv4 and AnpassungPixelsPerInch must appear
    // too, since FormLayout leads to both. The check is for presence, not for order.
    for (const char* s : {"ToLayoutBasis.FormLayout in", "ToLayoutBasis.FormLayout out",
                          "ToLayoutBasis.FormXv4 in (TestForm)", "ToLayoutBasis.FormXv4 out",
                          "ToLayoutBasis.AnpassungPixelsPerInch in TestForm"})
        EXPECT_TRUE(alle.contains(QLatin1String(s))) << s;
}

// --- The sample dialog -----------------------------------------------------------------

struct BeispielDialog {
    ThpForm f;
    QPushButton* ok = nullptr;
    QPushButton* abbrechen = nullptr;
    QLabel* lCaption1 = nullptr;
    BeispielDialog()
    {
        f.setObjectName(QStringLiteral("BeispielDialog"));
        f.setWindowTitle(QStringLiteral("Beispiel"));
        f.BorderStyle = bsDialog;
        // The rows add up to 200: 30 and 22 for the captions, 40 for the button bar, and the
        // remaining 108 for the body, which is aligned alClient.
        setzeClientGroesse(&f, 360, 200);
        auto* p1 = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("panelCaption1"), QRect(0, 0, 360, 30), alTop);
        lCaption1 = erzeugeKomponente<QLabel>(&f, p1, QStringLiteral("lCaption1"), QRect(8, 6, 300, 18));
        lCaption1->setText(QStringLiteral("Kontaktdaten \u00fcbernehmen"));
        QFont fett = lCaption1->font();
        fett.setBold(true);
        setzeEigeneSchrift(lCaption1, fett);
        auto* p2 = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("panelCaption2"), QRect(0, 30, 360, 22), alTop);
        auto* l2 = erzeugeKomponente<QLabel>(&f, p2, QStringLiteral("lCaption2"), QRect(8, 3, 340, 16));
        l2->setText(QStringLiteral("Die Daten der Station werden in das Log geschrieben."));
        auto* body = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("panelAllgemein"), QRect(0, 52, 360, 100), alClient);
        auto* l3 = erzeugeKomponente<QLabel>(&f, body, QStringLiteral("lFrage"), QRect(12, 14, 330, 40));
        l3->setWordWrap(true);
        l3->setText(QStringLiteral("Sollen Rufzeichen, Name und Locator \u00fcbernommen werden?"));
        auto* leiste = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("panelbuttonsxv4"), QRect(0, 160, 360, 40), alBottom);
        ok = erzeugeKomponente<QPushButton>(&f, leiste, QStringLiteral("btnOK"), QRect(180, 8, 80, 25));
        ok->setText(QStringLiteral("OK"));
        setzeDefault(ok, true);
        setzeModalResult(&f, ok, mrOk);
        abbrechen = erzeugeKomponente<QPushButton>(&f, leiste, QStringLiteral("btnAbbrechen"), QRect(270, 8, 80, 25));
        abbrechen->setText(QStringLiteral("Abbrechen"));
        setzeCancel(abbrechen, true);
        setzeModalResult(&f, abbrechen, mrCancel);
        // Both buttons hang on the right edge: should the bar grow wider, they move together and
        // keep the 10 pixels between them (180 + 80 = 260, the next starts at 270).
        setAnchors(ok, akTop | akRight);
        setAnchors(abbrechen, akTop | akRight);
        erzeugungsMuster(&f, true);
        verketteTabOrder(&f);
    }
};

TEST_F(LayoutFormFixture, SampleDialogRunsThroughTheRunnerAndIsGrabbedAtNineAndTwelvePoints)
{
    const QString ordner = QStringLiteral(MELVOK_BINARY_DIR) + QStringLiteral("/fenster");
    QDir().mkpath(ordner);
    for (int punkte : {9, 12}) {
        // The size is set before the dialog is built, and each round builds a new one, as a form
        // that has been through the size pass does not scale again.
        lay().FontSize = punkte;
        BeispielDialog d;
        // The checks sit in a callback; this flag catches the case where the callback is not run
        // and the test would otherwise pass without having checked anything.
        bool geprueft = false;
        ModalTreiber treiber([&](ThpForm& f) {
            // Nothing cut off: each text fits its label, the buttons sit in the window.
            for (QLabel* l : {d.lCaption1}) {
                const QFontMetrics fm(l->font());
                EXPECT_LE(fm.horizontalAdvance(l->text()), l->width()) << punkte;
                EXPECT_LE(fm.height(), l->height()) << punkte;
            }
            const QRect fenster = f.rect();
            // A button's own geometry is relative to the bar, so mapTo brings it into window
            // coordinates first. The overlap check below can use geometry() directly, as both
            // buttons have the bar as parent.
            for (QWidget* b : {static_cast<QWidget*>(d.ok), static_cast<QWidget*>(d.abbrechen)})
                EXPECT_TRUE(fenster.contains(QRect(b->mapTo(&f, QPoint(0, 0)), b->size()))) << punkte;
            EXPECT_FALSE(d.ok->geometry().intersects(d.abbrechen->geometry()));
            const QFontMetrics bm(d.abbrechen->font());
            EXPECT_LT(bm.horizontalAdvance(d.abbrechen->text()), d.abbrechen->width()) << punkte;
            EXPECT_TRUE(f.grab().save(ordner + QStringLiteral("/beispieldialog_%1pt.png").arg(punkte)));
            geprueft = true;
            // Return presses the default button, whose mrOk ends the modal call that is waiting
            // below. It comes last because the measurements and the grab need the dialog open.
            QTest::keyClick(&f, Qt::Key_Return);
        });
        EXPECT_EQ(d.f.ShowTransparentModal(nullptr), mrOk);
        EXPECT_TRUE(geprueft);
        EXPECT_EQ(d.f.font().pointSize(), punkte);
    }
}

} // namespace
} // namespace melvok
