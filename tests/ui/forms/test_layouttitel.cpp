// The title band of the main window, the bottom button bar of the list
// windows and the gradient control they are made of.
#include "forms_fixture.h"
#include "formsdoubles.h"

#include "ui/forms/formbauer.h"
#include "ui/forms/verlauf.h"

#include <QDir>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

namespace melvok {
namespace {

using TitelFixture = FormsFixture;

// Direct children only, in the order Qt keeps them, which is the order of creation as long as none
// is raised or lowered. The tests rely on it when they pick bands by index.
std::vector<QWidget*> kinder(QWidget* w)
{
    std::vector<QWidget*> l;
    for (QObject* o : w->children())
        if (auto* k = qobject_cast<QWidget*>(o))
            l.push_back(k);
    return l;
}

// Filters those children by type and keeps their order. The dynamic_cast also accepts classes
// derived from T.
template <class T>
std::vector<T*> kinderVom(QWidget* w)
{
    std::vector<T*> l;
    for (QWidget* k : kinder(w))
        if (auto* t = dynamic_cast<T*>(k))
            l.push_back(t);
    return l;
}

TEST_F(TitelFixture, GradientControlPaintsBetweenItsColoursAndKeepsItsBuffer)
{
    QWidget w;
    w.resize(60, 40);
    auto* v = new TVerlauf(&w);
    v->setGeometry(0, 0, 60, 40);
    v->SetStartColor(RGBColor(255, 0, 0));
    v->SetEndColor(RGBColor(0, 0, 255));
    v->SetStyle(gsVertical);
    v->SetBuffered(true);
    // Allows 8 steps per colour channel, because a gradient painted in steps need not hit the
    // exact end colour on its first and last row.
    const auto nahe = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8
               && std::abs(a.blue() - b.blue()) <= 8;
    };
    QImage a = v->grab().toImage();
    // Read after the first grab. How many paintings that took does not matter, only that the
    // second grab adds none.
    const int gezeichnet = v->Zeichnungen();
    const QImage b = v->grab().toImage();
    EXPECT_EQ(v->Zeichnungen(), gezeichnet); // the second grab comes from the buffer
    EXPECT_EQ(a, b);
    EXPECT_TRUE(nahe(a.pixelColor(30, 0), QColor(255, 0, 0))) << a.pixelColor(30, 0).name().toStdString();
    EXPECT_TRUE(nahe(a.pixelColor(30, 39), QColor(0, 0, 255)));
    // Row 20 is the middle of 40, so red has fallen from 255 to about 128 and blue has risen to
    // the same value.
    EXPECT_TRUE(nahe(a.pixelColor(30, 20), QColor(128, 0, 128)));
    // A new colour must make the buffer invalid. If it did not, the next grab would still show the
    // blue end.
    v->SetEndColor(RGBColor(0, 255, 0));
    a = v->grab().toImage();
    EXPECT_GT(v->Zeichnungen(), gezeichnet);
    EXPECT_TRUE(nahe(a.pixelColor(30, 39), QColor(0, 255, 0)));
    // Horizontal: left to right.
    v->SetStyle(gsHorizontal);
    // The same holds for a change of direction. Now the columns 0 and 59 carry the two end
    // colours, and the row no longer matters.
    a = v->grab().toImage();
    EXPECT_TRUE(nahe(a.pixelColor(0, 20), QColor(255, 0, 0)));
    EXPECT_TRUE(nahe(a.pixelColor(59, 20), QColor(0, 255, 0)));
}

// A window with a title panel; sub: a sub-panel whose first control is a
// label (mitLabel) or a button; lCaption1: a label of that name.
struct TitelFenster {
    ThpForm f;
    TPanel* oben;
    TPanel* unter = nullptr;
    QLabel* lCaption1 = nullptr;
    TitelFenster(bool sub, bool mitLabel, const QString& caption1)
    {
        f.setWindowTitle(QStringLiteral("Fenstertitel"));
        setzeClientGroesse(&f, 500, 200);
        // Null and empty are different cases here. A null caption makes no label, while an empty
        // one makes a label without text, which the title search has to pass over.
        if (!caption1.isNull()) {
            lCaption1 = erzeugeKomponente<QLabel>(&f, nullptr, QStringLiteral("lCaption1"), QRect(0, 100, 80, 16));
            lCaption1->setText(caption1);
        }
        oben = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("PanelDXOben"), QRect(0, 0, 500, 60), alTop);
        if (sub) {
            // The sub-panel goes into oben and not onto the form, since the title search looks at
            // the content of the panel it is given.
            unter = erzeugeKomponente<TPanel>(&f, oben, QStringLiteral("pUnter"), QRect(0, 0, 200, 30), alLeft);
            if (mitLabel)
                erzeugeKomponente<QLabel>(&f, unter, QStringLiteral("lUnter"), QRect(0, 0, 90, 16))
                    ->setText(QStringLiteral("Aus dem Unterpanel"));
            else
                erzeugeKomponente<QPushButton>(&f, unter, QStringLiteral("bUnter"), QRect(0, 0, 90, 16));
        }
    }
};

TEST_F(TitelFixture, TitleTextComesFromSubPanelThenLCaption1ThenCaption)
{
    struct Fall {
        bool sub, mitLabel;
        QString caption1, erwartet;
    };
    // The cases go down the order of the search. A label in the sub-panel wins over lCaption1;
    // with a button there lCaption1 is used; and where that label is missing or empty the window
    // caption is taken.
    const Fall faelle[] = {
        {true, true, QStringLiteral("Aus lCaption1"), QStringLiteral("Aus dem Unterpanel")},
        {true, false, QStringLiteral("Aus lCaption1"), QStringLiteral("Aus lCaption1")},
        {true, false, QString(), QStringLiteral("Fenstertitel")},
        {false, false, QStringLiteral(""), QStringLiteral("Fenstertitel")},
    };
    for (const Fall& c : faelle) {
        TitelFenster t(c.sub, c.mitLabel, c.caption1);
        ToLayout->ErstelleTitelGradientenXv5(&t.f, t.oben, false, false, true, false, false);
        ASSERT_NE(ToLayout->LastGradientLabel, nullptr);
        EXPECT_EQ(ToLayout->LastGradientLabel->text(), c.erwartet);
        // The caption moves into the band and is removed from the window, whichever source the
        // text came from.
        EXPECT_TRUE(t.f.windowTitle().isEmpty());
        EXPECT_EQ(ToLayout->LastGradientPanel, t.oben);
        EXPECT_EQ(t.f.Form_CaptionElement, t.oben);
        // Earlier content of the panel is hidden.
        if (t.unter) {
            EXPECT_TRUE(t.unter->isHidden());
        }
    }
}

TEST_F(TitelFixture, BandLayoutColoursAndFont)
{
    lay().EingCaptionPanelColor_gc = RGBColor(40, 80, 160);
    lay().FontSize = 9;
    TitelFenster t(false, false, QString());
    ToLayout->ErstelleTitelGradientenXv5(&t.f, t.oben, false, false, true, true, false);
    // The panel was built 60 high; the call sets it to 40 whatever it had before.
    EXPECT_EQ(t.oben->height(), 40);
    EXPECT_EQ(align(t.oben), alTop);
    const auto verlaeufe = kinderVom<TVerlauf>(t.oben);
    // Stops on another count, as the lines below read the entries 0 and 1.
    ASSERT_EQ(verlaeufe.size(), 2u);
    ToGrafik g;
    const TColor c = RGBColor(40, 80, 160);
    // The upper band takes 13 of the 40 rows and the lower one, aligned to the client area, fills
    // what is left.
    EXPECT_EQ(verlaeufe[0]->height(), 13);
    // The gradient runs between two shades of the caption colour, at 80 on top and at 25 below.
    EXPECT_EQ(verlaeufe[0]->StartColor(), g.GetColorProzent_gc(c, 80));
    EXPECT_EQ(verlaeufe[0]->EndColor(), g.GetColorProzent_gc(c, 25));
    EXPECT_EQ(verlaeufe[0]->Style(), gsVertical);
    EXPECT_TRUE(verlaeufe[0]->Buffered());
    EXPECT_EQ(align(verlaeufe[1]), alClient);
    // The lower band is of one colour.
    EXPECT_EQ(verlaeufe[1]->StartColor(), verlaeufe[1]->EndColor());
    EXPECT_EQ(verlaeufe[1]->EndColor(), g.GetColorProzent_gc(c, 40));
    QLabel* l = ToLayout->LastGradientLabel;
    // The label's name is "lCaption1l" followed by the name of the panel, so it is not the same as
    // that of a window's own lCaption1.
    EXPECT_EQ(l->objectName(), QStringLiteral("lCaption1lPanelDXOben"));
    // In a panel handed in by the caller the text starts at 16; in a panel the call makes itself
    // it starts at 20, as checked further down.
    EXPECT_EQ(l->pos(), QPoint(16, 8));
    EXPECT_EQ(l->font().pointSize(), 14); // 9 x 1.5 = 13.5, to the even 14
    EXPECT_FALSE(l->font().bold());
    // The label reads fully on the band.
    EXPECT_GE(l->width(), QFontMetrics(l->font()).horizontalAdvance(l->text()));
    // The lower edge of the label may pass the band by 2, which leaves room for fonts with taller
    // lines.
    EXPECT_LE(l->geometry().bottom(), t.oben->height() + 2);

    // Without a panel a new one is made; its label sits at 20.
    ThpForm f2;
    f2.setWindowTitle(QStringLiteral("Neu"));
    ToLayout->ErstelleTitelGradientenXv5(&f2, nullptr, false, false, true, false, false);
    ASSERT_NE(ToLayout->LastGradientPanel, nullptr);
    EXPECT_EQ(ToLayout->LastGradientPanel->parentWidget(), &f2);
    EXPECT_EQ(ToLayout->LastGradientLabel->pos(), QPoint(20, 8));
    // The new panel case gives the label no name at all, so it can only be found through
    // LastGradientLabel.
    EXPECT_TRUE(ToLayout->LastGradientLabel->objectName().isEmpty());
}

TEST_F(TitelFixture, TextColourOnWhiteAndNavyAndWhiteCaptionColour)
{
    lay().EingCaptionPanelColor_gc = clWhite;
    TitelFenster t(false, false, QString());
    // The panel's own colour must be set before the call, because the text colour is chosen from
    // it.
    setzeFarbe(t.oben, clWhite);
    ToLayout->ErstelleTitelGradientenXv5(&t.f, t.oben, false, false, true, false, false);
    EXPECT_EQ(schriftfarbe(ToLayout->LastGradientLabel), ToGrafik().GetColorProzent_gc(0, 10));
    EXPECT_NE(schriftfarbe(ToLayout->LastGradientLabel), clBlack); // a dark grey
    for (TVerlauf* v : kinderVom<TVerlauf>(t.oben)) {
        EXPECT_EQ(v->StartColor(), clWhite);
        EXPECT_EQ(v->EndColor(), clWhite);
    }
    // The caption colour is still white from above; only the colour of the panel has changed.
    // White text therefore shows that the panel decides and not the caption colour.
    TitelFenster n(false, false, QString());
    setzeFarbe(n.oben, RGBColor(0, 0, 128));
    ToLayout->ErstelleTitelGradientenXv5(&n.f, n.oben, false, false, true, false, false);
    EXPECT_EQ(schriftfarbe(ToLayout->LastGradientLabel), clWhite);
}

TEST_F(TitelFixture, SecondCallHidesTheFirstBand)
{
    TitelFenster t(false, false, QString());
    ToLayout->ErstelleTitelGradientenXv5(&t.f, t.oben, false, false, true, false, false);
    QLabel* erstes = ToLayout->LastGradientLabel;
    // The first call has emptied the window caption, so a new one is needed for the second band to
    // have a text.
    t.f.setWindowTitle(QStringLiteral("Zweiter Titel"));
    ToLayout->ErstelleTitelGradientenXv5(&t.f, t.oben, false, false, true, false, false);
    QLabel* zweites = ToLayout->LastGradientLabel;
    // The first label is hidden but not deleted, so both exist at once and their addresses must
    // differ.
    ASSERT_NE(erstes, zweites);
    EXPECT_TRUE(erstes->isHidden());
    EXPECT_FALSE(zweites->isHidden());
    EXPECT_EQ(zweites->text(), QStringLiteral("Zweiter Titel"));
    const auto v = kinderVom<TVerlauf>(t.oben);
    // Two bands from each call. The old pair comes first in the list of children and must be
    // hidden, the new pair follows and must be shown.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_TRUE(v[0]->isHidden() && v[1]->isHidden());
    EXPECT_FALSE(v[2]->isHidden() || v[3]->isHidden());
}

TEST_F(TitelFixture, LastBandPointersClearWhenTheirWindowIsFreed)
{
    {
        TitelFenster t(false, false, QString());
        ToLayout->ErstelleTitelGradientenXv5(&t.f, t.oben, false, false, true, false, false);
        // The pointer must be set while the window lives, or the null found after the block would
        // prove nothing. The window is freed at the closing brace.
        EXPECT_NE(ToLayout->LastGradientPanel, nullptr);
    }
    EXPECT_EQ(ToLayout->LastGradientPanel, nullptr);
    EXPECT_EQ(ToLayout->LastGradientLabel, nullptr);
}

// --- Bottom button bar -------------------------------------------------------------

// A window laid out like the main window: title panel, a list in the
// pattern panel, and the bottom panel with bevels and the button bar.
struct HauptFenster {
    ThpForm f;
    TPanel* PanelDXOben;
    TMusterPanel* panelContest;
    TMusterPanel* PanelUnten;
    QFrame* bevelunten;
    QFrame* bevelunten2;
    TMusterPanel* panelbuttonsXv4;
    std::vector<TestBitBtn*> knoepfe;
    // The height is handed on to FormLayoutXv5 as the wanted height of the bottom panel; with 0
    // none is asked for and the layout chooses by screen. The whole layout has run once when the
    // constructor returns.
    explicit HauptFenster(int hoehe = 0)
    {
        f.setWindowTitle(QStringLiteral("Contest-Logs"));
        // The height of 460 is exactly the title panel of 40, the list of 300 and the bottom panel
        // of 120.
        setzeClientGroesse(&f, 760, 460);
        PanelDXOben = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("PanelDXOben"), QRect(0, 0, 760, 40),
                                                alTop);
        PanelUnten = erzeugeKomponente<TMusterPanel>(&f, nullptr, QStringLiteral("PanelUnten"),
                                                     QRect(0, 340, 760, 120), alBottom);
        bevelunten = erzeugeKomponente<QFrame>(&f, PanelUnten, QStringLiteral("bevelunten"), QRect(0, 0, 760, 2));
        bevelunten2 = erzeugeKomponente<QFrame>(&f, PanelUnten, QStringLiteral("bevelunten2"), QRect(0, 4, 760, 2));
        panelbuttonsXv4 = erzeugeKomponente<TMusterPanel>(&f, PanelUnten, QStringLiteral("panelbuttonsXv4"),
                                                          QRect(0, 32, 760, 75));
        // Anchored left, top and right, the bar follows the width of the window while a change in
        // the height of PanelUnten does not move it.
        setAnchors(panelbuttonsXv4, akLeft | akTop | akRight);
        const std::pair<const char*, ThpBitBtnKind> k[] = {
            {"&Neu", bkGNeu}, {"Ä&ndern", bkGAendern}, {"&Löschen", bkGLoeschen}, {"&Drucken", bkGDruck},
            {"&Schließen", bkGClose}};
        int x = 8;
        for (const auto& [text, kind] : k) {
            // The object name is the caption without its accelerator sign, so "&Neu" gives Neu.
            // The caption set below keeps the sign.
            auto* b = erzeugeKomponente<TestBitBtn>(&f, panelbuttonsXv4, QString::fromUtf8(text).remove('&'),
                                                    QRect(x, 4, 110, 36));
            // The kind is set before the layout runs, so the layout finds finished buttons.
            b->kindXv5_ = kind;
            b->setText(QString::fromUtf8(text));
            knoepfe.push_back(b);
            // A button of 110 and a gap of 8. The fifth one starts at 480 and ends at 590, well
            // inside the bar of 760.
            x += 118;
        }
        panelContest = erzeugeKomponente<TMusterPanel>(&f, nullptr, QStringLiteral("panelContest"),
                                                       QRect(0, 40, 760, 300), alClient);
        auto* liste = erzeugeKomponente<QTableWidget>(&f, panelContest, QStringLiteral("liste"),
                                                      QRect(0, 0, 760, 300), alClient);
        liste->setColumnCount(3);
        liste->setRowCount(4);
        liste->setHorizontalHeaderLabels({QStringLiteral("Contest"), QStringLiteral("Datum"),
                                          QStringLiteral("QSOs")});
        for (int r = 0; r < 4; ++r)
            liste->setItem(r, 0, new QTableWidgetItem(QStringLiteral("Contest %1").arg(r + 1)));
        erzeugungsMuster(&f, false);
        // Comes last because it moves, hides and recolours the panels created above and takes
        // pointers to them.
        ToLayout->FormLayoutXv5(bevelunten, bevelunten2, PanelUnten, panelbuttonsXv4, hoehe, panelContest,
                                PanelDXOben, &f, true, true, false);
    }
    TVerlauf* streifen() const
    {
        const auto v = kinderVom<TVerlauf>(PanelUnten);
        // Anything but exactly one strip gives null, so a second strip makes the tests fail just
        // like a missing one.
        return v.size() == 1 ? v.front() : nullptr;
    }
    TMusterPanel* abstand() const
    {
        // The bar is a pattern panel in the same parent, so it is left out by its address; the
        // first other one is the spacer.
        for (TMusterPanel* p : kinderVom<TMusterPanel>(PanelUnten))
            if (p != panelbuttonsXv4)
                return p;
        return nullptr;
    }
};

TEST_F(TitelFixture, BottomBarHeightsByScreen)
{
    struct Fall {
        const char* name;
        int screenH;
        int dpi;
        int anfrage;
        int panel, barTop, barHoehe, spacer, strip;
    };
    // In several cases the bar takes all the room below its top: 80 - 10 gives 70, 121 - 32 gives
    // 89, 130 - 10 gives 120 and 140 - 32 gives 108. On the high screen without a wish it keeps
    // the 32 and 75 it was built with.
    const Fall faelle[] = {
        {"hoher Schirm", 1080, 96, 0, 120, 32, 75, 30, 2},
        {"800 Pixel", 800, 96, 0, 80, 10, 70, 8, 2},
        {"160 verlangt", 1080, 96, 160, 160, 10, 115, 30, 2},
        // 121 stays at 32 unscaled and counts as reduced; 130 goes compact.
        {"121 verlangt", 1080, 96, 121, 121, 32, 89, 30, 2},
        {"130 verlangt", 1080, 96, 130, 130, 10, 120, 30, 2},
        // 170 on a small screen becomes 140, the bar below the spacer.
        {"170 eng", 800, 96, 170, 140, 32, 108, 8, 2},
        // 144 dpi: scaled, so tight even on a high screen: S(80) = 120,
        // compact top S(10) = 15, height 120 - 15; spacer S(8) = 12.
        {"144 dpi", 1600, 144, 0, 120, 15, 105, 12, 3},
    };
    for (const Fall& c : faelle) {
        umgebung->screenH = c.screenH;
        umgebung->dpi = c.dpi;
        umgebung->modus = c.dpi == 96 ? eSkalModeWin10 : eSkalModeWin7;
        // The environment has to stand before the window is built, since the constructor already
        // runs the layout and reads screen and scaling.
        setzeUmgebung();
        // A new window for each case, so that no height from the case before is carried on.
        HauptFenster h(c.anfrage);
        EXPECT_EQ(h.PanelUnten->height(), c.panel) << c.name;
        EXPECT_EQ(h.panelbuttonsXv4->y(), c.barTop) << c.name;
        EXPECT_EQ(h.panelbuttonsXv4->height(), c.barHoehe) << c.name;
        // Checked with ASSERT because the pointer is used right below and is null when the strip
        // is missing or doubled.
        ASSERT_NE(h.streifen(), nullptr) << c.name;
        ASSERT_NE(h.abstand(), nullptr) << c.name;
        EXPECT_EQ(h.abstand()->height(), c.spacer) << c.name;
        EXPECT_EQ(h.streifen()->height(), c.strip) << c.name;
        // Spacer above the strip, both at the top of the bottom panel.
        EXPECT_EQ(h.abstand()->y(), 0) << c.name;
        // The strip begins where the spacer ends, so its top equals the spacer's height: 30 on a
        // high screen, 8 on a small one.
        EXPECT_EQ(h.streifen()->y(), c.spacer) << c.name;
        EXPECT_EQ(h.streifen()->Style(), gsHorizontal);
        EXPECT_EQ(h.streifen()->StartColor(), clWhite);
        // The two old bevel lines are hidden, as spacer and strip take their place at the top of
        // the panel.
        EXPECT_TRUE(h.bevelunten->isHidden() && h.bevelunten2->isHidden()) << c.name;
        EXPECT_EQ(h.panelContest->Muster(), ePaintPSeiten);
        EXPECT_EQ(h.PanelUnten->Muster(), ePaintPSeitenHell);
        EXPECT_EQ(h.panelbuttonsXv4->Muster(), ePaintPSeitenHell);
        EXPECT_EQ(h.abstand()->Muster(), ePaintPSeiten);
        // The bar's buttons got the light page background.
        for (TestBitBtn* b : h.knoepfe)
            EXPECT_EQ(b->zeigehauptuntergrund_startseiten(), eButtonUntergrund_AllePSeitenhell);
        // The title band followed.
        EXPECT_EQ(ToLayout->LastGradientPanel, h.PanelDXOben);
        EXPECT_EQ(ToLayout->LastGradientLabel->text(), QStringLiteral("Contest-Logs"));
    }
}

TEST_F(TitelFixture, SecondCallMakesNoSecondStrip)
{
    // The constructor has already made the first call, so the one below is the second on the same
    // window.
    HauptFenster h;
    ToLayout->FormLayoutXv5(h.bevelunten, h.bevelunten2, h.PanelUnten, h.panelbuttonsXv4, 0, h.panelContest,
                            h.PanelDXOben, &h.f, true, true, false);
    EXPECT_EQ(kinderVom<TVerlauf>(h.PanelUnten).size(), 1u);
    EXPECT_EQ(kinderVom<TMusterPanel>(h.PanelUnten).size(), 2u); // the bar and one spacer
    // The height must not change either; a layout that shrank or grew the panel at each call would
    // be seen here.
    EXPECT_EQ(h.PanelUnten->height(), 120);
}

TEST_F(TitelFixture, MissingPanelsSkipTheirSteps)
{
    ThpForm f;
    // Declared after the form, so it is destroyed first and takes itself out of the form's
    // children, which keeps the form from deleting it.
    TPanel unten(&f);
    unten.resize(300, 100);
    // The bar is null here. Its step is left out, but the panel still gets the height asked for.
    ToLayout->AnpassungPanelUnten(&f, 120, &unten, nullptr);
    EXPECT_EQ(unten.height(), 120);
    // With the form as the only object given, the steps for the bottom panel have nothing to work
    // on. The title band is still made, in a new panel of its own.
    ToLayout->FormLayoutXv5(nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr, &f, true, true, false);
    EXPECT_NE(ToLayout->LastGradientPanel, nullptr); // the title band alone
}

TEST_F(TitelFixture, MainLikeWindowIsGrabbedAt96And144DpiAndOnASmallScreen)
{
    const QString ordner = QStringLiteral(MELVOK_BINARY_DIR) + QStringLiteral("/fenster");
    QDir().mkpath(ordner);
    struct Fall {
        const char* datei;
        int dpi, screenH;
    };
    // Three environments: normal size, scaling by half as much again on a high screen, and a low
    // screen at normal size. The file name doubles as the name of the case in a failure message.
    for (const Fall& c : {Fall{"hauptfenster_96dpi", 96, 1080}, Fall{"hauptfenster_144dpi", 144, 1600},
                          Fall{"hauptfenster_800px", 96, 800}}) {
        umgebung->screenH = c.screenH;
        umgebung->dpi = c.dpi;
        umgebung->modus = c.dpi == 96 ? eSkalModeWin10 : eSkalModeWin7;
        setzeUmgebung();
        HauptFenster h;
        h.f.show();
        // The window must be shown before visibility, positions and the picture are checked.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&h.f));
        QLabel* titel = ToLayout->LastGradientLabel;
        ASSERT_NE(titel, nullptr);
        EXPECT_TRUE(titel->isVisible());
        // Nothing cut off: the title reads whole inside its band, the
        // buttons sit inside the bar and the bar inside the window.
        EXPECT_GE(titel->width(), QFontMetrics(titel->font()).horizontalAdvance(titel->text())) << c.datei;
        EXPECT_LE(titel->geometry().bottom(), h.PanelDXOben->height()) << c.datei;
        const QRect fenster = h.f.rect();
        // The bar lies in PanelUnten, so its own position counts from that panel. It is mapped to
        // the form before it is compared with the form's rectangle.
        const QRect bar(h.panelbuttonsXv4->mapTo(&h.f, QPoint(0, 0)), h.panelbuttonsXv4->size());
        EXPECT_TRUE(fenster.contains(bar)) << c.datei;
        // The buttons are direct children of the bar, so their positions already fit its rectangle
        // and need no mapping.
        for (TestBitBtn* b : h.knoepfe)
            EXPECT_TRUE(h.panelbuttonsXv4->rect().contains(b->geometry())) << c.datei;
        const QImage bild = h.f.grab().toImage();
        EXPECT_TRUE(bild.save(ordner + QStringLiteral("/%1.png").arg(QLatin1String(c.datei))));
        // The band is painted: its top and its bottom differ in colour.
        const QPoint band = h.PanelDXOben->mapTo(&h.f, QPoint(h.PanelDXOben->width() - 5, 0));
        // The grabbed picture is in device pixels while the positions are logical ones, so each
        // coordinate is multiplied by the ratio. At 96 dpi row 2 lies in the upper band of 13 and
        // row 30 in the lower one, which must differ in colour.
        const qreal dpr = bild.devicePixelRatio();
        EXPECT_NE(bild.pixelColor(int(band.x() * dpr), int((band.y() + 2) * dpr)),
                  bild.pixelColor(int(band.x() * dpr), int((band.y() + 30) * dpr)))
            << c.datei;
        // Hidden before the next round changes the environment and builds another window.
        h.f.hide();
    }
}

} // namespace
} // namespace melvok
