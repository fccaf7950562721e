// The layout helpers: button picture names, speed buttons, wheel
// scrolling, contrast fonts, the system-style switches, the page-switch
// bars, the ancestor test and the hint panel colours.
#include "forms_fixture.h"

#include "core/hooks.h"
#include "ui/forms/formbauer.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <typeinfo>

namespace melvok {
namespace {

using HelferFixture = FormsFixture;

// A button with a picture list and five names; counts the writes.
class TestBildButton : public QPushButton, public IBildNamenButton {
public:
    // The parent is passed straight to QPushButton, so the tests create the button with new and
    // leave its deletion to the window.
    explicit TestBildButton(QWidget* p) : QPushButton(p) {}
    TBildListe* Images() const override { return liste; }
    // The counter goes up on each call, even for an equal value, so a caller that rewrites what is
    // already there shows up in schreibungen.
    void SetImages(TBildListe* l) override { liste = l; ++schreibungen; }
    QString ImageName() const override { return namen[0]; }
    void SetImageName(const QString& n) override { setze(0, n); }
    QString HotImageName() const override { return namen[1]; }
    void SetHotImageName(const QString& n) override { setze(1, n); }
    QString PressedImageName() const override { return namen[2]; }
    void SetPressedImageName(const QString& n) override { setze(2, n); }
    QString SelectedImageName() const override { return namen[3]; }
    void SetSelectedImageName(const QString& n) override { setze(3, n); }
    QString DisabledImageName() const override { return namen[4]; }
    void SetDisabledImageName(const QString& n) override { setze(4, n); }
    // The five name setters meet here. The index is 0 for normal, 1 hot, 2 pressed, 3 selected and
    // 4 disabled, the order the getters read. It is not range checked, so a caller must stay
    // within 0 to 4.
    void setze(int i, const QString& n)
    {
        namen[size_t(i)] = n;
        ++schreibungen;
    }
    TBildListe* liste = nullptr;
    std::array<QString, 5> namen;
    int schreibungen = 0;
};

// A speed button that starts with the glass state on, so a false found later proves that
// SetGlassPaint was called on it.
class TestSpeedButton : public QToolButton, public ISpeedButton {
public:
    explicit TestSpeedButton(QWidget* p) : QToolButton(p) {}
    bool GlassPaint() const override { return glas; }
    void SetGlassPaint(bool an) override { glas = an; }
    bool glas = true;
};

// A page-switch bar with a height fixed by the test and a counter for Update. The height is
// returned as given and has nothing to do with the widget's real size.
class TestSeitenschalter : public QWidget, public ISeitenschalterPanel {
public:
    TestSeitenschalter(QWidget* p, int h) : QWidget(p), hoehe(h) {}
    void Update() override { ++updates; }
    int getAutoheight() override { return hoehe; }
    int hoehe;
    int updates = 0;
};

TEST_F(HelferFixture, ButtonPictureNamesOnlyOnAProgramWindowAndOnlyWhenChanged)
{
    // A plain QDialog is no ThpForm, so the call has to leave the button alone: the old name stays
    // and no setter runs.
    QDialog fremd;
    auto* b = new TestBildButton(&fremd);
    b->namen[0] = QStringLiteral("alt");
    ToLayout->SetBtnImagesUndName(b, QStringLiteral("Schalter\\KalenderKlein"), 15, {}, {}, {}, {}, false);
    EXPECT_EQ(b->namen[0], QStringLiteral("alt"));
    EXPECT_EQ(b->schreibungen, 0);

    ThpForm f;
    auto* c = new TestBildButton(&f);
    ToLayout->SetBtnImagesUndName(c, QStringLiteral("Schalter\\KalenderKlein"), 15, QStringLiteral("Brow\\hot"), {},
                                  {}, QStringLiteral("Brow\\aus"), false);
    EXPECT_EQ(c->ImageName(), QStringLiteral("Schalter\\KalenderKlein"));
    EXPECT_EQ(c->HotImageName(), QStringLiteral("Brow\\hot"));
    EXPECT_TRUE(c->PressedImageName().isEmpty());
    EXPECT_EQ(c->DisabledImageName(), QStringLiteral("Brow\\aus"));
    EXPECT_EQ(c->Images(), nullptr); // the program offers no picture list
    // The count after the first call is only a baseline. The same call repeated must add nothing
    // to it, which shows that names are compared before they are written.
    const int nachErstem = c->schreibungen;
    ToLayout->SetBtnImagesUndName(c, QStringLiteral("Schalter\\KalenderKlein"), 15, QStringLiteral("Brow\\hot"), {},
                                  {}, QStringLiteral("Brow\\aus"), false);
    EXPECT_EQ(c->schreibungen, nachErstem);
    // A button with another list loses its names before the new ones.
    TBildListe andere(15, 15);
    // The list is set directly on the member, past SetImages, so the counter stays untouched and
    // the button merely looks as if it came from elsewhere. The call must then put the list back
    // to null and drop the hot and disabled names.
    c->liste = &andere;
    ToLayout->SetBtnImagesUndName(c, QStringLiteral("neu"), 15, {}, {}, {}, {}, true);
    EXPECT_EQ(c->Images(), nullptr);
    EXPECT_EQ(c->ImageName(), QStringLiteral("neu"));
    EXPECT_TRUE(c->HotImageName().isEmpty() && c->DisabledImageName().isEmpty());
    // A null button is allowed and must simply return; the test passes if nothing crashes.
    ToLayout->SetBtnImagesUndName(nullptr, QStringLiteral("x"), 15, {}, {}, {}, {}, false);
}

TEST_F(HelferFixture, SpeedButtonsLoseTheGlassStateAtAnyDepthAlsoThroughStyleweg)
{
    ThpForm f;
    TPanel* p = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("p"), QRect(0, 0, 100, 40));
    TPanel* q = erzeugeKomponente<TPanel>(&f, p, QStringLiteral("q"), QRect(0, 0, 100, 40));
    auto* tief = erzeugeKomponente<TestSpeedButton>(&f, q, QStringLiteral("sb1"), QRect(0, 0, 20, 20));
    auto* flach = erzeugeKomponente<TestSpeedButton>(&f, &f, QStringLiteral("sb2"), QRect(0, 0, 20, 20));
    // The call starts at p. The button tief lies two levels down, in q inside p, and is reached;
    // flach sits on the form beside p and keeps its glass state.
    ToLayout->KorrekturSpeedButtons(p);
    EXPECT_FALSE(tief->glas);
    EXPECT_TRUE(flach->glas);
    // Switched on again so that the next check sees the work of styleweg and not what is left from
    // the call before. Starting at the form, it reaches both buttons.
    tief->glas = true;
    ToLayout->styleweg(&f);
    EXPECT_FALSE(tief->glas);
    EXPECT_FALSE(flach->glas);
}

TEST_F(HelferFixture, WheelScrollsOneIncrementWhateverTheDelta)
{
    QScrollArea box;
    box.resize(100, 100);
    auto* inhalt = new QWidget;
    // Content of 2000 in a box of 100 gives the bar a long range. With short content the values
    // below would be clamped and the steps could not be told apart.
    inhalt->resize(80, 2000);
    box.setWidget(inhalt);
    box.show();
    QScrollBar* bar = box.verticalScrollBar();
    bar->setSingleStep(20);
    bar->setValue(100);
    struct Fall {
        int delta, erwartet;
    };
    // The cases build on each other, starting at 100 with a step of 20: -120 goes to 120, -360 is
    // still one step to 140, 0 stays at 140, 120 goes back to 120 and 480 back to 100. Only the
    // sign of the delta counts, so the order of the cases must not change.
    for (const Fall& c : {Fall{-120, 120}, Fall{-360, 140}, Fall{0, 140}, Fall{120, 120}, Fall{480, 100}}) {
        bool handled = false;
        ToLayout->ScrollBoxMouseWheel(&box, Qt::NoModifier, c.delta, QPoint(), handled);
        EXPECT_TRUE(handled) << c.delta;
        EXPECT_EQ(bar->value(), c.erwartet) << c.delta;
    }
    QWidget kein;
    bool handled = false;
    // A widget that is no scroll box ends in std::bad_cast, and handled keeps the value the caller
    // gave it.
    EXPECT_THROW(ToLayout->ScrollBoxMouseWheel(&kein, Qt::NoModifier, -120, QPoint(), handled), std::bad_cast);
    EXPECT_FALSE(handled);
}

TEST_F(HelferFixture, ContrastFontNameAndTheNewerLookSwitches)
{
    lay().FontName_ = QStringLiteral("Liberation Serif");
    QFont font(QStringLiteral("Liberation Mono"));
    ToLayout->SetFontKontrast(font, QString());
    EXPECT_EQ(font.family(), QStringLiteral("Liberation Mono"));
    // A single dash stands for the program's own font, here FontName_. An empty name leaves the
    // font as it is, and other text is taken as the family itself.
    ToLayout->SetFontKontrast(font, QStringLiteral("-"));
    EXPECT_EQ(font.family(), QStringLiteral("Liberation Serif"));
    ToLayout->SetFontKontrast(font, QStringLiteral("Arial"));
    EXPECT_EQ(font.family(), QStringLiteral("Arial"));
    // The copy lets the whole font be compared, so a change of weight or size would be noticed as
    // well as one of family.
    const QFont vorher = font;
    ToLayout->SetFontSemibold(font);
    ToLayout->CheckStyleKontrast(font, true);
    EXPECT_EQ(font, vorher);

    // The core hook answers through the layout object; off, nothing moves.
    EXPECT_FALSE(layoutStyles().SysStylesAus(true));
    EXPECT_FALSE(layoutStyles().SysStylesAus(false));
    layoutStyles().SysStylesEin(true);
    EXPECT_FALSE(ToLayout->SysStylesAus(false));
    LayoutStyles* ueberLayout = &layoutStyles();
    // Installing null brings back the built-in default. Its address is kept, since that is how the
    // end of the test recognises that the hook is gone.
    installLayoutStyles(nullptr);
    LayoutStyles* vorgabe = &layoutStyles();
    EXPECT_NE(ueberLayout, vorgabe);
    // The layout object has to be the installed hook again before it is deleted, or the last check
    // would hold without its destructor doing anything.
    installLayoutStyles(ueberLayout);
    // Freed, the layout object takes its hook away again.
    delete ToLayout;
    // The pointer is shared with the other tests' code and would dangle after the delete; as null
    // it can be deleted again without harm.
    ToLayout = nullptr;
    EXPECT_EQ(&layoutStyles(), vorgabe);
}

TEST_F(HelferFixture, PageSwitchBarsAndAncestors)
{
    ThpForm f;
    QWidget panel(&f);
    EXPECT_EQ(ToLayout->GetHeightSeitenschalterXV7(&panel), 0);
    auto* a = new TestSeitenschalter(&panel, 30);
    // A child that is no bar stands between the two, so both calls must skip it and go on to the
    // next one.
    new QLabel(&panel);
    auto* b = new TestSeitenschalter(&panel, 44);
    ToLayout->UpdateSeitenschalterXV7(&panel);
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(b->updates, 1);
    // The result is 44, not the sum 74. The taller bar is also the later one here, so the order in
    // which they are created matters to what this check shows.
    EXPECT_EQ(ToLayout->GetHeightSeitenschalterXV7(&panel), 44);
    EXPECT_EQ(ToLayout->GetHeightSeitenschalterXV7(nullptr), 0);

    auto* knopf = new QPushButton(&panel);
    QWidget innen(&panel);
    auto* tief = new QPushButton(&innen);
    EXPECT_TRUE(ToLayoutBasis::EnthaeltControl(&panel, knopf));
    EXPECT_TRUE(ToLayoutBasis::EnthaeltControl(&panel, tief));
    // The form is not accepted as an ancestor, although knopf lies in it through panel. The lines
    // around it fix the other rules: any depth below a panel counts, while the control itself, a
    // sibling and null do not.
    EXPECT_FALSE(ToLayoutBasis::EnthaeltControl(&f, knopf));
    EXPECT_FALSE(ToLayoutBasis::EnthaeltControl(knopf, knopf));
    EXPECT_FALSE(ToLayoutBasis::EnthaeltControl(&innen, knopf));
    EXPECT_FALSE(ToLayoutBasis::EnthaeltControl(nullptr, knopf));
}

TEST_F(HelferFixture, HintPanelColoursAndLabels)
{
    lay().FontSize = 9;
    ToGrafik g;
    struct Fall {
        TColor hintergrund;
        bool grid;
        TColor panel;
    };
    // Each case names the panel colour expected for a background: black turns to white, white to
    // its shade at -30, and a coloured background with grid set to its shade at 10.
    const Fall faelle[] = {
        {clBlack, false, clWhite},
        {clWhite, false, g.GetColorProzent_gc(clWhite, -30)},
        {RGBColor(40, 40, 90), true, g.GetColorProzent_gc(RGBColor(40, 40, 90), 10)},
    };
    for (const Fall& c : faelle) {
        lay().Hintergrund_gc = c.hintergrund;
        ThpForm f;
        TPanel* p = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("pHinweis"), QRect(0, 0, 200, 40));
        auto* normal = erzeugeKomponente<QLabel>(&f, p, QStringLiteral("l1"), QRect(0, 0, 90, 16));
        auto* fett = erzeugeKomponente<QLabel>(&f, p, QStringLiteral("l2"), QRect(0, 20, 90, 16));
        // Tag 1 is what marks a label as bold for SetColorHintPanel; the other label keeps the
        // default tag.
        setTag(fett, 1);
        QFont kursiv = normal->font();
        kursiv.setItalic(true);
        // Both labels start out italic. That makes the difference visible: the tagged one loses
        // italic when it becomes bold, the other one keeps it.
        setzeEigeneSchrift(normal, kursiv);
        setzeEigeneSchrift(fett, kursiv);
        ToLayout->SetColorHintPanel(&f, p, 1.5, c.grid);
        EXPECT_EQ(farbe(p), c.panel);
        // The text colour is chosen from the finished panel colour and not from the window
        // background, so text and panel always belong together.
        const TColor text = g.GetColorSchwarzWeiss_gc(c.panel, 0);
        for (QLabel* l : {normal, fett}) {
            EXPECT_EQ(schriftfarbe(l), text);
            EXPECT_EQ(l->font().pointSize(), 14); // 9 x 1.5, to the even 14
        }
        EXPECT_TRUE(fett->font().bold());
        EXPECT_FALSE(fett->font().italic()); // bold alone
        EXPECT_FALSE(normal->font().bold());
        EXPECT_TRUE(normal->font().italic());
    }
    EXPECT_EQ(g.GetColorSchwarzWeiss_gc(clWhite, 0), clBlack); // black text on the white panel
}

} // namespace
} // namespace melvok
