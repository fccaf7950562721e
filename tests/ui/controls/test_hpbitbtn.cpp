// The picture button: its kinds, the layout of picture and caption, the
// menu and split button, the automatic width, the derived disabled
// picture; and a gallery of buttons at 9 and 12 points.
#include "controls_fixture.h"

#include "formstest.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hppanel.h"
#include "ui/forms/bildressourcen.h"
#include "ui/forms/formbauer.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QTest>

namespace melvok {
namespace {

using ButtonFixture = ControlsFixture;

// Each row is applied to a fresh button whose caption, default role, cancel role, modal result and
// picture are then read back. The later blocks cover the cases a row can't show: a kind that
// brings no caption, a value that is no button kind, and a glyph that replaces the kind's own.
TEST_F(ButtonFixture, KindPresetsCaptionRolesResultAndPicture)
{
    // The values a button must report after SethpKind; bild is the edge length in pixels of one
    // square picture cell, not of the whole glyph strip.
    struct Fall {
        ThpBitBtnKind kind;
        const char* caption;
        bool standard, abbruch;
        int mr;
        int bild;
    };
    // The empty caption of bkKEditUp is a real expectation: that kind clears the caption, unlike
    // bkSpeichernAlsDatei below, which leaves it alone.
    const Fall faelle[] = {
        {bkOK, "OK", true, false, mrOk, 24},
        {bkNo, "&Nein", false, true, mrNo, 24},
        {bkCancel, "Abbrechen", false, true, mrCancel, 24},
        {bkYes, "&Ja", true, false, mrYes, 24},
        {bkUebernahme, "&Übernehmen", true, false, mrOk, 24},
        {bkWeiter, "&Weiter", false, false, 15, 24},
        {bkEdit, "&Eigenschaften", false, false, 17, 24},
        {bkAll, "&Alles", false, false, 12, 24},
        {bkGAmpelgelb, "Warte", false, false, mrNone, 32},
        {bkKEditUp, "", false, false, mrNone, 15},
    };
    for (const Fall& f : faelle) {
        ThpBitBtn b(nullptr);
        // Without a caption set beforehand, the bkKEditUp row would pass even if SethpKind never
        // touched the text.
        b.setText(QStringLiteral("vorher"));
        b.SethpKind(f.kind);
        EXPECT_EQ(b.text(), QString::fromUtf8(f.caption)) << int(f.kind);
        EXPECT_EQ(b.Default(), f.standard) << int(f.kind);
        EXPECT_EQ(b.Cancel(), f.abbruch) << int(f.kind);
        EXPECT_EQ(b.ModalResult(), f.mr) << int(f.kind);
        EXPECT_EQ(b.hpKind(), f.kind);
        EXPECT_EQ(b.hpKindXv5(), f.kind);
        // A kind brings a strip of two cells, so ZellGroesse is that of one cell; for a 24 pixel
        // kind the strip holds two cells of 24 by 24.
        EXPECT_EQ(b.Glyph().NumGlyphs(), 2);
        EXPECT_EQ(b.Glyph().ZellGroesse(), QSize(f.bild, f.bild)) << int(f.kind);
    }
    // A kind without a caption leaves the button's.
    ThpBitBtn b(nullptr);
    b.setText(QStringLiteral("Als Datei"));
    b.SethpKind(bkSpeichernAlsDatei);
    EXPECT_EQ(b.text(), QStringLiteral("Als Datei"));
    EXPECT_FALSE(b.Glyph().Glyph().isNull());
    // A picture-only kind is no button kind: the button stays as it was.
    b.SethpKind(bkGAuswahlblauAlle);
    EXPECT_EQ(b.hpKind(), bkSpeichernAlsDatei);
    // bkOK's picture is the store's "HPBBOK".
    const QPixmap ok = TBildressourcenFkt::Allg()->Bild(QStringLiteral("HPBBOK"), 24, 24);
    ThpBitBtn okKnopf(nullptr);
    okKnopf.SethpKind(bkOK);
    // Compared as images, because QPixmap has no comparison of its contents.
    EXPECT_EQ(okKnopf.Glyph().Zelle(bsUp).toImage(), ok.toImage());
    EXPECT_STREQ(BitBtnKindDatenZeile(bkOK)->bild, "HPBBOK");
    // A glyph set by hand makes the kind read bkCustom.
    okKnopf.SetGlyph(ok);
    EXPECT_EQ(okKnopf.hpKind(), bkCustom);
    // The store's picture is 24 by 24, as wide as it is high, so it counts as a single cell and
    // the two cells of the kind are gone.
    EXPECT_EQ(okKnopf.Glyph().NumGlyphs(), 1);
}

// Walks the whole kind table and looks up each row's picture name in the store, so a misspelt name
// or a missing picture fails here with that name in the message.
TEST_F(ButtonFixture, EveryKindPictureExistsInTheStore)
{
    int zeilen = 0;
    for (const TBitBtnKindDaten& d : BitBtnKindDatenTabelle()) {
        EXPECT_TRUE(TBildressourcenFkt::Allg()->HatBild(QString::fromLatin1(d.bild))) << d.bild;
        ++zeilen;
    }
    // The count guards against rows lost or added unnoticed; whoever adds a kind with a row has to
    // raise it.
    EXPECT_EQ(zeilen, 65);
    // The lookup returns null for a kind without a row, so its result may be dereferenced directly
    // only for kinds known to have one, such as bkOK.
    EXPECT_EQ(BitBtnKindDatenZeile(bkCustom), nullptr);
    EXPECT_EQ(BitBtnKindDatenZeile(bkGAuswahlblauAlle), nullptr);
    for (const char* n : {"imgdlgfrage64", "imgdlginfo64", "imgdlgachtung60", "imgdlgfehler60"})
        EXPECT_TRUE(TBildressourcenFkt::Allg()->HatBild(QString::fromLatin1(n))) << n;
}

// The second argument of SethpKind decides about the caption alone: with true the text and its
// mnemonic stay, while the cancel role and mrCancel are still set. Without it the preset
// "Abbrechen" replaces the text and the mnemonic is lost.
TEST_F(ButtonFixture, FormSetCancelKeepsItsCaptionARuntimeKindDoesNot)
{
    ThpBitBtn aus(nullptr);
    aus.setText(QStringLiteral("&Abbrechen"));
    aus.SethpKind(bkCancel, true);
    EXPECT_EQ(aus.text(), QStringLiteral("&Abbrechen"));
    EXPECT_TRUE(aus.Cancel());
    EXPECT_EQ(aus.ModalResult(), mrCancel);
    ThpBitBtn laufzeit(nullptr);
    laufzeit.setText(QStringLiteral("&Abbrechen"));
    laufzeit.SethpKind(bkCancel);
    EXPECT_EQ(laufzeit.text(), QStringLiteral("Abbrechen"));
}

// Calls the layout function directly, without a button or any painting. The expected values are
// computed from the same font metrics the function receives, so they don't depend on which font
// the machine really supplies. A margin of -1 asks for centring.
TEST_F(ButtonFixture, GlyphLayoutPlacesPictureAndCaption)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(9);
    const QFontMetrics fm(f);
    const QRect client(0, 0, 105, 35);
    const QString t = QStringLiteral("&Weiter");
    // Beside a picture the caption may use only what is left of the width: 105 - 24 - 4 = 77
    // pixels; a longer one would wrap.
    const QRect tr = fm.boundingRect(QRect(0, 0, 105 - 24 - 4, 10000), Qt::TextShowMnemonic | Qt::TextWordWrap, t);
    const int tw = tr.width(), th = tr.height();
    // Left, margin -1: picture and caption centred as one block.
    TGlyphPlatz p = GlyphLayout(client, QSize(24, 24), t, fm, blGlyphLeft, -1, 4, 0, false, false);
    // The added 1 rounds an odd remainder up. With a caption 40 wide, (77 - 40 + 1) / 2 gives 19,
    // so the picture starts at x 19 and the caption at 19 + 24 + 4 = 47.
    const int margin = (105 - 24 - 4 - tw + 1) / 2;
    EXPECT_EQ(p.bild, QPoint(margin, (35 - 24 + 1) / 2));
    EXPECT_EQ(p.text, QRect(margin + 24 + 4, (35 - th + 1) / 2, tw, th));
    // A caption too long for the button is cut at its edge.
    const QString lang = QStringLiteral("Ausgesprochenlang");
    p = GlyphLayout(QRect(0, 0, 60, 35), QSize(24, 24), lang, fm, blGlyphLeft, 2, 4, 0, false, true);
    // QRect::right() is the last column inside the rectangle, so a button 60 wide ends at 59.
    EXPECT_EQ(p.text.right(), 59);
    // Right: picture at the right margin, caption before it.
    p = GlyphLayout(client, QSize(24, 24), t, fm, blGlyphRight, 3, 4, 0, false, false);
    // Measured back from the right edge: the picture starts at 78, and the caption ends 4 pixels
    // before it.
    EXPECT_EQ(p.bild.x(), 105 - 3 - 24);
    EXPECT_EQ(p.text.x(), 105 - 3 - 24 - 4 - tw);
    // Right to left reading swaps it back.
    EXPECT_EQ(GlyphLayout(client, QSize(24, 24), t, fm, blGlyphRight, 3, 4, 0, true, false).bild.x(), 3);
    // Top, margin and spacing -1: the free height in three.
    const QRect hoch(10, 20, 81, 80);
    // With the picture above it the caption has the full width of 81 to itself, so its height must
    // be measured anew; it may wrap differently than beside the picture.
    const int thHoch = fm.boundingRect(QRect(0, 0, 81, 10000), Qt::TextShowMnemonic | Qt::TextWordWrap, t).height();
    p = GlyphLayout(hoch, QSize(24, 24), t, fm, blGlyphTop, -1, -1, 0, false, false);
    // The gaps above the picture, between picture and caption, and below are equal. For a caption
    // 14 high each is (80 - 24 - 14) / 3 = 14, which puts the picture at y 34 and the caption at y
    // 72. The rectangle's origin of 10, 20 is part of the result.
    const int drittel = (80 - 24 - thHoch) / 3;
    EXPECT_EQ(p.bild, QPoint(10 + (81 - 24 + 1) / 2, 20 + drittel));
    EXPECT_EQ(p.text.y(), 20 + drittel + 24 + drittel);
    // Bottom with a fixed margin; a menu arrow takes 12 from the width.
    p = GlyphLayout(hoch, QSize(24, 24), t, fm, blGlyphBottom, 2, 4, 12, false, false);
    // The 12 pixels for the arrow come off before centring: 10 + (81 - 12 - 24 + 1) / 2 = 33,
    // against 39 without an arrow. The fixed margin counts from the lower edge, which gives y 74.
    EXPECT_EQ(p.bild, QPoint(10 + (81 - 12 - 24 + 1) / 2, 20 + 80 - 2 - 24));
    // No picture: the spacing counts as 0.
    p = GlyphLayout(client, QSize(), t, fm, blGlyphLeft, -1, 4, 0, false, false);
    // The caption is centred in the full 105 pixels. If the spacing of 4 still counted, it would
    // sit off centre.
    EXPECT_EQ(p.text.x(), (105 - fm.boundingRect(QRect(0, 0, 105, 10000), Qt::TextShowMnemonic | Qt::TextWordWrap, t)
                                     .width() + 1) / 2);
}

// The bar stays in the text that text() returns; only the layout's zeilen has it turned into a
// line break. Code that compares or stores captions therefore sees the bar.
TEST_F(ButtonFixture, BarBreaksTheCaptionIntoTwoLines)
{
    ThpBitBtn b(nullptr);
    b.SethpKind(bkZusatz);
    EXPECT_EQ(b.text(), QStringLiteral("&Zusatz-|funktionen"));
    const QFontMetrics fm(b.font());
    const TGlyphPlatz p = GlyphLayout(QRect(0, 0, 200, 50), QSize(24, 24), b.text(), fm, blGlyphLeft, -1, 4, 0,
                                      false, false);
    EXPECT_EQ(p.zeilen, QStringLiteral("&Zusatz-\nfunktionen"));
    EXPECT_EQ(p.text.height(), 2 * fm.height());
    EXPECT_GE(p.text.width(), fm.horizontalAdvance(QStringLiteral("funktionen")));
}

// A shown window with one button, 120 by 35 pixels, that has a menu but no click handler. Whether
// it acts as a split button is left to each test, which decides it by setting OnClick or not.
class MenueKnopf : public ButtonFixture {
protected:
    void SetUp() override
    {
        ButtonFixture::SetUp();
        fenster.resize(300, 100);
        b = new ThpBitBtn(&fenster);
        b->setGeometry(10, 10, 120, 35);
        b->setText(QStringLiteral("&Sortierung"));
        menue = new QMenu(&fenster);
        menue->addAction(QStringLiteral("Call"));
        b->SethpMenue(menue);
        fenster.show();
        // If this assertion fails, the test body is skipped but TearDown still runs; menue is
        // already set by then, so hiding it there works.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    }
    void TearDown() override
    {
        // An open menu would otherwise still be showing when the base class frees the globals,
        // since the window that owns it is destroyed only after TearDown.
        menue->hide();
        ButtonFixture::TearDown();
    }
    QWidget fenster;
    // Both pointers belong to the window through Qt's parent relation and are deleted with it;
    // they must not be deleted here.
    ThpBitBtn* b = nullptr;
    QMenu* menue = nullptr;
};

TEST_F(MenueKnopf, SplitButtonOpensItsMenuOnlyInTheRightThirteenPixels)
{
    int klicks = 0;
    // Setting a click handler on a button that has a menu is what makes it a split button.
    b->OnClick = [&] { ++klicks; };
    EXPECT_TRUE(b->istSplitButton());
    // The button is 120 wide, so the menu's strip covers x 107 to 119: 106 is an ordinary click,
    // 108 below opens the menu.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(120 - 14, 17)); // just outside
    EXPECT_EQ(klicks, 1);
    EXPECT_FALSE(menue->isVisible());
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(120 - 12, 17));
    // The count stays at 1: a click in the strip goes to the menu and does not reach OnClick as
    // well.
    EXPECT_EQ(klicks, 1);
    EXPECT_TRUE(menue->isVisible());
    // It drops from the button's lower left corner.
    EXPECT_EQ(menue->pos(), b->mapToGlobal(QPoint(0, b->height())));
}

TEST_F(MenueKnopf, MenuButtonWithoutClickHandlerOpensOnAnyPress)
{
    EXPECT_FALSE(b->istSplitButton());
    // Far from the right edge, and checked before the release: without a handler the press alone
    // opens the menu, wherever it lands.
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(menue->isVisible());
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
}

// SethpautoWidth sets the width to caption plus the given extra plus, with the picture on the
// left, spacing and 24 pixels for the picture. The 24 are counted here although the button was
// given no picture.
TEST_F(ButtonFixture, AutoWidthFollowsTheCaptionAndThePictureOnTheLeft)
{
    QWidget fenster;
    ThpBitBtn b(&fenster);
    b.resize(200, 35);
    b.SethpautoWidth(0);
    EXPECT_EQ(b.width(), 4 + 24);
    b.SetSpacing(10);
    b.SethpautoWidth(-3);
    // The negative extra takes nothing off: the width is 34, not 31.
    EXPECT_EQ(b.width(), 10 + 24);
    // Not painted yet: the whole caption in the window's font.
    b.setText(QStringLiteral("&Drucken"));
    b.SethpautoWidth(6);
    const QFontMetrics fm(fenster.font());
    // The huge rectangle keeps the caption on one line, and the mnemonic flag keeps the ampersand
    // from being measured as a character.
    const int tw = fm.boundingRect(QRect(0, 0, 10000, 10000), Qt::TextShowMnemonic, QStringLiteral("&Drucken")).width();
    EXPECT_EQ(b.width(), tw + 6 + 10 + 24);
    // Another layout adds nothing for the picture.
    b.SetLayout(blGlyphTop);
    b.SethpautoWidth(6);
    EXPECT_EQ(b.width(), tw + 6);
}

TEST_F(ButtonFixture, DisabledButtonShowsItsNormalPictureAtAThirdOfItsOpacity)
{
    QImage rot(24, 24, QImage::Format_ARGB32);
    rot.fill(QColor(255, 0, 0, 255));
    QWidget fenster;
    fenster.setAutoFillBackground(true);
    QPalette pal = fenster.palette();
    pal.setColor(QPalette::Window, Qt::white);
    fenster.setPalette(pal);
    ThpBitBtn b(&fenster);
    b.setGeometry(0, 0, 40, 40);
    b.SetImageNormal(QPixmap::fromImage(rot));
    // No disabled picture was set; it is derived from the normal one by dividing its alpha by
    // three, 255 / 3 = 85.
    EXPECT_EQ(qAlpha(b.ImageDisabled().toImage().pixel(5, 5)), 255 / 3);
    b.setEnabled(false);
    // The window is grabbed rather than the button, so that the half-transparent picture lies over
    // the window's white. Green and blue then come to 255 - 85 = 170; the tolerance of 2 absorbs
    // rounding in the blending.
    const QImage bild = fenster.grab(QRect(0, 0, 40, 40)).toImage();
    // The picture is centred: its middle pixel is red over white at 85/255.
    const QColor mitte = bild.pixelColor(20, 20);
    EXPECT_EQ(mitte.red(), 255);
    EXPECT_NEAR(mitte.green(), 255 - 85, 2);
    EXPECT_NEAR(mitte.blue(), 255 - 85, 2);
    // Enabled it is the full picture.
    b.setEnabled(true);
    EXPECT_EQ(fenster.grab(QRect(0, 0, 40, 40)).toImage().pixelColor(20, 20), QColor(255, 0, 0));
}

// What decides is how the picture is handed over. As an indexed QImage it keeps its palette format
// and is not faded when disabled; the same pixels passed as a QPixmap are treated as an ordinary
// picture and drop to a third of their alpha.
TEST_F(ButtonFixture, ADisabledButtonKeepsAPalettePicturesLook)
{
    QImage palette(24, 24, QImage::Format_Indexed8);
    palette.setColorTable({qRgba(255, 0, 0, 255)});
    // For an indexed image fill takes an index into the colour table, so 0 means the table's only
    // entry, opaque red.
    palette.fill(0);
    QWidget fenster;
    fenster.setAutoFillBackground(true);
    QPalette pal = fenster.palette();
    pal.setColor(QPalette::Window, Qt::white);
    fenster.setPalette(pal);
    ThpBitBtn b(&fenster);
    b.setGeometry(0, 0, 40, 40);
    b.SetImageNormal(palette);
    b.setEnabled(false);
    EXPECT_EQ(qAlpha(b.ImageDisabled().toImage().pixel(5, 5)), 255);
    EXPECT_EQ(fenster.grab(QRect(0, 0, 40, 40)).toImage().pixelColor(20, 20), QColor(255, 0, 0));

    // The same picture given as a pixmap is no palette picture: it fades,
    // also when the button is disabled again.
    b.setEnabled(true);
    b.SetImageNormal(QPixmap::fromImage(palette));
    b.setEnabled(false);
    EXPECT_EQ(qAlpha(b.ImageDisabled().toImage().pixel(5, 5)), 255 / 3);
    // And a palette picture stays whole across enabling and disabling.
    b.setEnabled(true);
    b.SetImageNormal(palette);
    b.setEnabled(false);
    // The second round shows that the disabled picture is still whole after the button has been
    // enabled in between.
    b.setEnabled(true);
    b.setEnabled(false);
    EXPECT_EQ(qAlpha(b.ImageDisabled().toImage().pixel(5, 5)), 255);
}

TEST_F(ButtonFixture, PictureOfTheStateAndTheMenuArrows)
{
    // One plain colour per state lets a single pixel tell which picture was drawn. The 24 pixel
    // picture is centred in the 60 by 40 button and covers x 18 to 41 and y 8 to 31, so the middle
    // at 30, 20 lies well inside.
    auto einfarbig = [](QColor c) {
        QImage i(24, 24, QImage::Format_ARGB32);
        i.fill(c);
        return QPixmap::fromImage(i);
    };
    QWidget fenster;
    fenster.resize(200, 100);
    ThpBitBtn b(&fenster);
    b.setGeometry(0, 0, 60, 40);
    b.SetImageNormal(einfarbig(Qt::red));
    b.SetImageOver(einfarbig(Qt::green));
    b.SetImageDown(einfarbig(Qt::blue));
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    auto mitte = [&] { return b.grab().toImage().pixelColor(30, 20); };
    QEvent hinaus(QEvent::Leave); // wherever the pointer of the test screen is
    QCoreApplication::sendEvent(&b, &hinaus);
    EXPECT_FALSE(b.IsMouseOver());
    EXPECT_EQ(mitte(), QColor(Qt::red));
    QEnterEvent hinein(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&b, &hinein);
    EXPECT_TRUE(b.IsMouseOver());
    EXPECT_EQ(mitte(), QColor(Qt::green));
    b.setDown(true);
    // The pointer still counts as over the button here, so this also shows that the pressed
    // picture wins over the hover picture.
    EXPECT_EQ(mitte(), QColor(Qt::blue)); // pressed moves the picture by one pixel, still inside
    b.setDown(false);
    QCoreApplication::sendEvent(&b, &hinaus);
    EXPECT_EQ(mitte(), QColor(Qt::red));
    // Caption only: no picture at all.
    b.SethpVirtSchrift(true);
    EXPECT_NE(mitte(), QColor(Qt::red));
    b.SethpVirtSchrift(false);

    // A menu button's arrow: five lines from 16 pixels before the right
    // edge, 6 below the top; a split button's 13 before it, about the middle.
    QMenu menue;
    b.SetImageNormal(QPixmap());
    b.SethpMenue(&menue);
    const QColor schrift = b.palette().color(QPalette::ButtonText);
    QImage bild = b.grab().toImage();
    for (int i = 0; i < 5; ++i) {
        // Line i starts at 44 + i and is 9 - 2 * i pixels wide, which makes widths of 9, 7, 5, 3
        // and 1: a triangle pointing down. Its first line runs from x 44 to 52, its last is the
        // single pixel at 48. Both ends of each line are checked.
        EXPECT_EQ(bild.pixelColor(60 - 16 + i, 6 + i), schrift) << i;
        EXPECT_EQ(bild.pixelColor(60 - 16 + i + 9 - 2 * i - 1, 6 + i), schrift) << i;
    }
    // Even an empty handler turns the menu button into a split button, and the arrow moves: it now
    // starts at x 47 and fills rows 18 to 22.
    b.OnClick = [] {};
    bild = b.grab().toImage();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bild.pixelColor(60 - 13 + i, 20 - 2 + i), schrift) << i;
    b.OhnePfeil = true;
    b.update();
    EXPECT_NE(b.grab().toImage().pixelColor(60 - 13, 18), schrift);
}

// The cell count comes from width divided by height: 96 by 24 gives 4 cells. 144 by 24 would give
// 6, more than the limit of 4, and is taken as one single picture. A count set by hand is cut to
// 4, and a margin below -1 becomes -1, the value for centring.
TEST_F(ButtonFixture, GlyphBitmapCountsItsCells)
{
    ThpBitBtn b(nullptr);
    QPixmap vier(96, 24);
    vier.fill(Qt::gray);
    b.SetGlyph(vier);
    EXPECT_EQ(b.Glyph().NumGlyphs(), 4);
    EXPECT_EQ(b.Glyph().ZellGroesse(), QSize(24, 24));
    QPixmap sechs(144, 24);
    sechs.fill(Qt::gray);
    b.SetGlyph(sechs);
    EXPECT_EQ(b.Glyph().NumGlyphs(), 1);
    b.SetNumGlyphs(9);
    EXPECT_EQ(b.Glyph().NumGlyphs(), 4);
    b.SetMargin(-5);
    EXPECT_EQ(b.Margin(), -1);
}

TEST_F(ButtonFixture, CloseKindClosesItsWindowAndModalResultsEndTheRun)
{
    ThpForm f;
    f.resize(200, 80);
    auto* zu = erzeugeKomponente<ThpBitBtn>(&f, nullptr, QStringLiteral("zu"), QRect(10, 10, 90, 35));
    zu->SethpKind(bkClose);
    auto* ja = erzeugeKomponente<ThpBitBtn>(&f, nullptr, QStringLiteral("ja"), QRect(100, 10, 90, 35));
    ja->SethpKind(bkYes);
    int handler = 0;
    zu->OnClick = [&] { ++handler; };
    {
        // The driver has to exist before the modal call, which returns only once the window is
        // closed. The braces end it before the next run installs its own.
        ModalTreiber t([&](ThpForm&) { QTest::mouseClick(zu, Qt::LeftButton); });
        EXPECT_EQ(f.ShowTransparentModal(nullptr), mrCancel);
    }
    // A button of the close kind ends the window itself with mrCancel and does not call its
    // OnClick.
    EXPECT_EQ(handler, 0);
    {
        ModalTreiber t([&](ThpForm&) { QTest::mouseClick(ja, Qt::LeftButton); });
        EXPECT_EQ(f.ShowTransparentModal(nullptr), mrYes);
    }
}

// A window of buttons of every kind with a caption and of the looks, at 9
// and 12 points, saved for review.
TEST_F(ButtonFixture, GalleryAtNineAndTwelvePoints)
{
    for (int punkte : {9, 12}) {
        // Set before the form and its buttons are made, so that they are built with this size.
        lay().FontSize = punkte;
        ThpForm f;
        f.setObjectName(QStringLiteral("Galerie"));
        f.BorderStyle = bsDialog;
        const int spalten = 6;
        std::vector<ThpBitBtn*> knoepfe;
        // Room for 12 rows of 6, which is 72 buttons, and the nine added after the table need a
        // place too. More than 63 captioned kinds would run past the panel and fail the
        // containment check below.
        f.resize(spalten * 150 + 8, 12 * 44 + 8);
        auto* panel = erzeugeKomponente<ThpPanel>(&f, nullptr, QStringLiteral("panelAllgemein"), f.rect(), alClient);
        panel->BevelOuter = bvNone;
        int i = 0;
        // Places the buttons row by row in cells of 150 by 44: number 7 lands in column 1 of row
        // 1, at 154, 48. Buttons are 6 and 4 pixels smaller than their cells, so neighbours don't
        // touch.
        auto neu = [&](ThpBitBtnKind k) {
            auto* b = erzeugeKomponente<ThpBitBtn>(&f, panel, QStringLiteral("b%1").arg(i),
                                                   QRect(4 + (i % spalten) * 150, 4 + (i / spalten) * 44, 144, 40));
            b->SethpKind(k);
            b->SethpnichtFlat(true);
            knoepfe.push_back(b);
            ++i;
            return b;
        };
        for (const TBitBtnKindDaten& d : BitBtnKindDatenTabelle())
            if (d.caption && *d.caption)
                neu(d.kind);
        // The looks: greyed out, disabled, round, opaque with a frame, a
        // menu button, a split button, flat, picture on top.
        neu(bkDruck)->SethpDeaktiviert(true);
        neu(bkLoeschen)->setEnabled(false);
        neu(bkNeu)->SethpFlatround(true);
        ThpBitBtn* opak = neu(bkAendern);
        opak->SethpnichtTransparent(true);
        opak->SethpnichtTransparentColor(0xF0E0D0);
        opak->SethpnichtTransparentRahmenColor(0x808080);
        auto* menue = new QMenu(&f);
        menue->addAction(QStringLiteral("eins"));
        neu(bkOption)->SethpMenue(menue);
        ThpBitBtn* split = neu(bkExport);
        split->SethpMenue(menue);
        split->OnClick = [] {};
        neu(bkStat)->SethpnichtFlat(false);
        neu(bkHelp)->SetLayout(blGlyphTop);
        neu(bkKSchliessen);
        // Runs after the last button is created and before the window is shown; the picture checks
        // at the end rely on this pass.
        erzeugungsMuster(&f, true);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        const QImage bild = f.grab().toImage();
        EXPECT_TRUE(bild.save(bilderOrdner() + QStringLiteral("/knopfgalerie_%1pt.png").arg(punkte)));
        for (size_t j = 0; j < knoepfe.size(); ++j) {
            ThpBitBtn* b = knoepfe[j];
            EXPECT_TRUE(panel->rect().contains(b->geometry())) << j;
            // Caption and picture fit the button.
            if (b->Layout() == blGlyphLeft) {
                EXPECT_LE(b->sizeHint().width(), b->width()) << punkte << " " << b->text().toStdString();
                EXPECT_LE(b->sizeHint().height(), b->height()) << punkte << " " << b->text().toStdString();
            }
            // Starting at j + 1 compares each pair once and keeps a button from being tested
            // against itself.
            for (size_t k = j + 1; k < knoepfe.size(); ++k)
                EXPECT_FALSE(b->geometry().intersects(knoepfe[k]->geometry()));
        }
        EXPECT_GT(knoepfe.front()->hpTextWidth, 1);
        // The layout pass gave the buttons their pictures by kind.
        EXPECT_FALSE(knoepfe.front()->ImageNormal().isNull());
        EXPECT_FALSE(knoepfe.front()->ImageDisabled().isNull());
    }
}

} // namespace
} // namespace melvok
