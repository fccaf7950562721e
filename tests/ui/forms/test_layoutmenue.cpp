// Popup menus drawn by the program: sizes, the item painting, the picture
// table and the QSL squares, and an open menu through the proxy style.
#include "forms_fixture.h"

#include "ui/forms/menuestil.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QTest>

namespace melvok {
namespace {

// Base for the menu tests. SetUp fixes the font size, the colours and the QSL settings on which
// the expected pixels rest; zeichne and miss then send one action through the drawing or measuring
// routine, in the general or the list control's variant, without a menu being opened.
class MenueFixture : public FormsFixture {
protected:
    void SetUp() override
    {
        // The base comes first because the lines below write into the layout and setup objects,
        // which must exist by then.
        FormsFixture::SetUp();
        lay().FontSize = 9;
        lay().EingCaptionPanelColor_gc = RGBColor(40, 80, 160);
        ListeMarkierfarbe = RGBColor(200, 170, 120);
        // getQSL hands out a const pointer, so the constness is cast away to fill in test values.
        auto& q = *const_cast<ToSetupQSL*>(oSetups->getQSL());
        // Letter and colour belong together by index: 1 is J with green, 2 is V with red, 3 is G
        // with blue. The squares test expects exactly these pairs.
        q.QSLbestaetigt[1] = QLatin1Char('J');
        q.QSLversenden[2] = QLatin1Char('V');
        q.QSLgesendet[3] = QLatin1Char('G');
        q.QSLfarbe_gc[1] = RGBColor(0, 160, 0);
        q.QSLfarbe_gc[2] = RGBColor(200, 0, 0);
        q.QSLfarbe_gc[3] = RGBColor(0, 0, 200);
    }
    // One item drawn into a picture of w x h.
    QImage zeichne(QAction& a, bool selected, int w = 220, int h = 22, bool allg = false, bool datum = false)
    {
        QImage bild(w, h, QImage::Format_ARGB32_Premultiplied);
        // Magenta is none of the menu colours, so a spot the drawing routine leaves out cannot
        // pass for background.
        bild.fill(Qt::magenta);
        QPainter p(&bild);
        TGrafikCanvas c(p);
        if (allg)
            ToLayout->GlobPopupDrawItemallg(&a, c, bild.rect(), selected, &f, datum);
        else
            ToLayout->GlobPopupDrawItem(&a, c, bild.rect(), selected, &f);
        return bild;
    }
    void miss(QAction& a, std::int32_t& w, std::int32_t& h, bool allg = false)
    {
        // Nothing is drawn here. The picture of one pixel exists only because a canvas needs a
        // painter and a painter needs a device.
        QImage bild(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&bild);
        TGrafikCanvas c(p);
        if (allg)
            ToLayout->GlobPopupMeasureItemallg(&a, c, w, h, &f);
        else
            ToLayout->GlobPopupMeasureItem(&a, c, w, h, &f);
    }
    // The font the drawing is expected to use, built a second time here so that expected widths
    // and heights come from the same metrics. DejaVu Sans is the fallback for characters the first
    // family lacks.
    QFont menueFont() const
    {
        QFont font;
        font.setFamilies({oSetups->GetFontName(), QStringLiteral("DejaVu Sans")});
        font.setPointSize(9);
        return font;
    }
    // Background of an unselected item, derived from the marking colour set in SetUp; the tests
    // compare against it instead of a fixed number.
    TColor normal() const { return ToGrafik().GetColorProzent_gc(ListeMarkierfarbe, 70); }
    ThpForm f;
};

// The comparison is exact, without tolerance, so the points tested must lie on flat areas and not
// on the smoothed edge of a letter.
bool istFarbe(const QImage& b, int x, int y, TColor c) { return QColorToTColor(b.pixelColor(x, y)) == c; }

// The rows of the picture whose pixels differ from the colour at (x0, y).
int andereZeilen(const QImage& b, int x1, int x2, TColor hinter)
{
    // Rows are counted, not pixels: the inner loop stops at the first pixel that differs. The
    // column x2 itself is no longer looked at.
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = x1; x < x2; ++x)
            if (!istFarbe(b, x, y, hinter)) {
                ++n;
                break;
            }
    return n;
}

TEST_F(MenueFixture, PictureTableLastMatchWins)
{
    // The table shows the rules of the lookup. Case matters, as "Suche" gives 45 and "suche"
    // nothing; a later match beats an earlier one, so "WM-Webbrowser" ends at 37 where "Webbrowser
    // 2" gives 36; and -1 means no picture.
    const std::pair<const char*, int> faelle[] = {
        {"Neu", 0}, {"Ändern / Bearbeiten", 1}, {"Abmelden", 2}, {"erweiterte Suche", 3}, {"Suche", 45},
        {"Fenster \"Optionen\" öffnen", 13}, {"Webbrowser 2", 36}, {"EM2008", 37}, {"WM-Webbrowser", 37},
        {"3.Zusatzfenster unten", 42}, {"E-Mail senden", 44}, {"zurück", 16}, {"Export>", -1}, {"suche", -1},
        {"", -1}, {"QSLr = \" J \"", -1},
    };
    for (const auto& [caption, nummer] : faelle)
        EXPECT_EQ(ToLayoutBasis::MenueBildNummer(QString::fromUtf8(caption)), nummer) << caption;
    // Every number has its glyph in the list, 18 x 15.
    const TBildListe& liste = TBildressourcenFkt::Allg()->ImageListMenuek;
    // Stops the test on a wrong count, since the loops below ask for the entries 0 to 45 by index.
    ASSERT_EQ(liste.Count(), 46);
    for (int i = 0; i < 46; ++i) {
        // The number is padded to two digits, so entry 7 is called imgmenue07.
        EXPECT_EQ(liste.Name(i), QStringLiteral("imgmenue%1").arg(i, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(liste.Bild(i).deviceIndependentSize().toSize(), QSize(18, 15)) << i;
    }
    // A sheet of the glyphs, three times enlarged, for review.
    QImage blatt(8 * 70, 6 * 60, QImage::Format_RGB32);
    blatt.fill(Qt::white);
    QPainter p(&blatt);
    for (int i = 0; i < 46; ++i) {
        // Eight columns and six rows give 48 cells for 46 glyphs. Number 45 lands in column 5 of
        // row 5, at x 350 and y 300.
        const int x = (i % 8) * 70, y = (i / 8) * 60;
        p.drawText(QRect(x, y, 70, 14), Qt::AlignCenter, QString::number(i));
        p.drawPixmap(QRect(x + 8, y + 14, 54, 45), TBildressourcenFkt::Allg()->Bild(liste.Name(i), 54, 45, 1.0));
    }
    // The painter must let go of the picture before it is saved.
    p.end();
    const QString ordner = QStringLiteral(MELVOK_BINARY_DIR) + QStringLiteral("/bilder");
    QDir().mkpath(ordner);
    EXPECT_TRUE(blatt.save(ordner + QStringLiteral("/menueglyphen.png")));
}

TEST_F(MenueFixture, MeasuredSizes)
{
    const QFontMetrics fm(menueFont());
    // A row is 1.3 times the font height, rounded to an even number, so the expected height
    // follows whatever font the machine really offers.
    const int zeile = RoundGerade(1.3 * fm.height());
    struct Fall {
        QString caption;
        bool separator;
        int breite, hoehe;
    };
    const QString lang = QStringLiteral("<h>Einstellungen der ganzen Liste>");
    // Separators, whether flagged or written as a dash, are 5 high. The short caption falls to the
    // minimum width of 120; the long one is 20 before the text, the text itself and 40 after it.
    const Fall faelle[] = {
        {QString(), true, 120, 5},
        {QStringLiteral("-"), false, 120, 5},
        {QStringLiteral("Neu"), false, 120, zeile},
        // "<h>" and ">" count.
        {lang, false, 20 + fm.horizontalAdvance(lang) + 40, zeile},
    };
    for (const Fall& c : faelle) {
        QAction a(c.caption);
        a.setSeparator(c.separator);
        // Both start at 0, so the values compared can only come from the measuring call.
        std::int32_t w = 0, h = 0;
        miss(a, w, h);
        EXPECT_EQ(w, c.breite) << c.caption.toStdString();
        EXPECT_EQ(h, c.hoehe) << c.caption.toStdString();
    }
    // The list control's family: no minimum, no separator rule.
    QAction a(QStringLiteral("Neu"));
    std::int32_t w = 0, h = 0;
    miss(a, w, h, true);
    // In this variant the 40 after the text and the minimum of 120 are both missing, so the width
    // is just 20 plus the text.
    EXPECT_EQ(w, 20 + fm.horizontalAdvance(QStringLiteral("Neu")));
    EXPECT_EQ(h, zeile);
    // At 144 dpi the design values grow by half.
    umgebung->modus = eSkalModeWin7;
    // 144 dpi is 1.5 times 96, so the minimum width of 120 becomes 180 and the separator height 5
    // becomes 7.5.
    umgebung->dpi = 144;
    // The two fields only take effect when the environment is put in place again, so this call
    // follows them.
    setzeUmgebung();
    QAction s(QStringLiteral("-"));
    miss(s, w, h);
    EXPECT_EQ(w, 180);
    EXPECT_EQ(h, 8); // 7.5 to the even 8
}

TEST_F(MenueFixture, SeparatorIsOneGreyLineBesideTheStripe)
{
    QAction a(QStringLiteral("-"));
    const QImage b = zeichne(a, false, 200, 5);
    // Column 100 is searched from top to bottom. Together with the check on row 2 this shows that
    // there is one grey line and that it lies in the middle of the five rows.
    int linien = 0;
    for (int y = 0; y < b.height(); ++y)
        linien += istFarbe(b, 100, y, 0xC0C0C0) ? 1 : 0;
    EXPECT_EQ(linien, 1);
    EXPECT_TRUE(istFarbe(b, 100, 2, 0xC0C0C0));
    EXPECT_TRUE(istFarbe(b, 5, 2, ToGrafik().GetColorProzent_gc(ListeMarkierfarbe, 20))); // the stripe
    // At x 30 the stripe has ended and the normal background begins, but the grey line starts
    // further right still.
    EXPECT_TRUE(istFarbe(b, 30, 2, normal()));
}

TEST_F(MenueFixture, HeadingShowsOnlyItsWordAndIsNeverHighlighted)
{
    QAction h(QStringLiteral("<h>Gruppe"));
    QAction w(QStringLiteral("Gruppe"));
    // The pictures are compared whole, so the marker "<h>" may leave neither a letter nor a gap in
    // front of the word.
    EXPECT_EQ(zeichne(h, false), zeichne(w, false));
    const QImage sel = zeichne(h, true);
    // The point 180, 11 lies right of the short text and at mid height of a row of 22, where only
    // the fill can be seen.
    EXPECT_TRUE(istFarbe(sel, 180, 11, normal())); // no highlight fill
    QAction n(QStringLiteral("Gruppe"));
    EXPECT_FALSE(istFarbe(zeichne(n, true), 180, 11, normal())); // an ordinary item is highlighted
    // Disabled heading: highlight-coloured text on the normal background.
    h.setEnabled(false);
    const QImage d = zeichne(h, false);
    EXPECT_TRUE(istFarbe(d, 180, 11, normal()));
    // One pixel in the pure highlight colour is enough. Smoothed letter edges are blends, so the
    // search covers the whole text area from column 44 instead of trusting one point.
    bool hatHighlight = false;
    for (int x = 44; x < 120 && !hatHighlight; ++x)
        for (int y = 0; y < 22; ++y)
            hatHighlight = hatHighlight || istFarbe(d, x, y, ColorToRGB(clHighlight));
    EXPECT_TRUE(hatHighlight);
}

TEST_F(MenueFixture, DisabledSelectedItemKeepsNormalBackgroundWithTheFrame)
{
    QAction a(QStringLiteral("Drucken"));
    a.setEnabled(false);
    const QImage b = zeichne(a, true);
    EXPECT_TRUE(istFarbe(b, 180, 11, normal()));
    // The frame is the caption colour from SetUp at -20. It is looked for in the corner 0, 0,
    // which belongs to the frame and not to the fill.
    const TColor rahmen = ToGrafik().GetColorProzent_gc(RGBColor(40, 80, 160), -20);
    EXPECT_TRUE(istFarbe(b, 0, 0, rahmen));
    QAction c(QStringLiteral("Drucken"));
    c.setEnabled(false);
    const QImage ba = zeichne(c, true, 220, 22, true);
    // The list variant uses plain white where the general one uses the tinted background; the
    // frame is the same in both.
    EXPECT_TRUE(istFarbe(ba, 180, 11, clWhite));
    EXPECT_TRUE(istFarbe(ba, 0, 0, rahmen));
}

TEST_F(MenueFixture, SubmenuArrowAndNoPicture)
{
    QAction e(QStringLiteral("Export>"));
    QAction x(QStringLiteral("Export"));
    const QImage b = zeichne(e, false);
    const QImage ohne = zeichne(x, false);
    // "Export" has picture 11; "Export>" has none: the picture place stays
    // background while the plain item shows its picture there.
    EXPECT_EQ(andereZeilen(b, 20, 38, normal()), 0);
    // A glyph must touch more than five rows. The limit is loose on purpose of the check, which
    // asks whether a picture is there and not what it looks like.
    EXPECT_GT(andereZeilen(ohne, 20, 38, normal()), 5);
    // The arrow near the right edge: right - 1 - 20.
    EXPECT_GT(andereZeilen(b, 219 - 20, 219, normal()), 3);
    // The counterpart without the sign: columns 199 to 218 stay pure background, so what was found
    // there before really is the arrow and not the text.
    EXPECT_EQ(andereZeilen(ohne, 219 - 20, 219, normal()), 0);
}

TEST_F(MenueFixture, FontShowsTheArrowsAndDateEntriesGetThem)
{
    const QFontMetrics fm(menueFont());
    // If the font lacked these characters, replacement boxes could be drawn instead and the
    // picture comparisons below would say little.
    for (char32_t c : {U'\u25BA', U'\u25B3', U'\u25BD'})
        EXPECT_TRUE(fm.inFontUcs4(c)) << int(c);
    QAction d(QStringLiteral("Datum"));
    QAction mitPfeil(QStringLiteral("Datum \u25B3"));
    // "Datum" alone is drawn as if the upward triangle had been typed after it, and "Datum Esc" as
    // if the downward one stood in place of "Esc".
    EXPECT_EQ(zeichne(d, false), zeichne(mitPfeil, false));
    QAction esc(QStringLiteral("Datum Esc"));
    QAction mitAb(QStringLiteral("Datum \u25BD"));
    EXPECT_EQ(zeichne(esc, false), zeichne(mitAb, false));
    // The two triangles must also look different, or the equalities above could hold with the
    // wrong one drawn.
    EXPECT_NE(zeichne(mitPfeil, false), zeichne(mitAb, false));
    // The list family only with DatumZeichen.
    EXPECT_EQ(zeichne(d, false, 220, 22, true, true), zeichne(mitPfeil, false, 220, 22, true, false));
    // Without the date flag the list variant leaves the caption as it is, so the two pictures
    // differ.
    EXPECT_NE(zeichne(d, false, 220, 22, true, false), zeichne(mitPfeil, false, 220, 22, true, false));
}

TEST_F(MenueFixture, QslSquares)
{
    // Each call draws a fresh unselected item. The points used below are chosen by zone: 20, 9 is
    // on the outer edge, 22, 9 in the gap and 27, 9 inside the inner square.
    const auto quadrat = [&](const QString& caption) { QAction a(caption); return zeichne(a, false); };
    // Square S from (20, 2) to (35, 17); inner square (24, 6) to (31, 13).
    const QImage best = quadrat(QStringLiteral("QSLr = \" J \""));
    // J is the letter set for index 1, so the inside takes that colour while the outer edge is
    // black.
    EXPECT_TRUE(istFarbe(best, 27, 9, RGBColor(0, 160, 0)));
    EXPECT_TRUE(istFarbe(best, 20, 2, clBlack));
    const QImage keine = quadrat(QStringLiteral("QSLr = \" N \""));
    EXPECT_TRUE(istFarbe(keine, 20, 9, clBlack));
    // N matches none of the letters set up. For QSLr that leaves an empty black square, with the
    // background showing inside.
    EXPECT_TRUE(istFarbe(keine, 27, 9, normal()));
    const QImage versenden = quadrat(QStringLiteral("QSLs = \" V \""));
    // V colours the edge itself and leaves the inside empty, the reverse of a confirmed card.
    EXPECT_TRUE(istFarbe(versenden, 20, 9, RGBColor(200, 0, 0)));
    EXPECT_TRUE(istFarbe(versenden, 27, 9, normal()));
    const QImage gesendet = quadrat(QStringLiteral("QSLs = \" G \""));
    EXPECT_TRUE(istFarbe(gesendet, 20, 9, clBlack));
    EXPECT_TRUE(istFarbe(gesendet, 27, 9, RGBColor(0, 0, 200)));
    // The gap between edge and inner square must stay background, which tells a small inner square
    // from one filled right up to the edge.
    EXPECT_TRUE(istFarbe(gesendet, 22, 9, normal()));
    const QImage nichts = quadrat(QStringLiteral("QSLs = \" N \""));
    // The same N means something else for QSLs: here the inside is filled grey instead of left
    // empty.
    EXPECT_TRUE(istFarbe(nichts, 27, 9, 0x808080));
    // An unknown status character draws nothing.
    EXPECT_EQ(andereZeilen(quadrat(QStringLiteral("QSLs = \" X \"")), 20, 38, normal()), 0);
}

TEST_F(MenueFixture, OpenMenuThroughTheProxyStyleIsGrabbed)
{
    f.resize(400, 300);
    auto* m = new QMenu(&f);
    auto* unter = new QMenu(m);
    unter->addAction(QStringLiteral("HTML"));
    unter->addAction(QStringLiteral("Bild exportieren"));
    m->addAction(QStringLiteral("<h>Log"));
    m->addAction(QStringLiteral("Neu"));
    QAction* suche = m->addAction(QStringLiteral("Suche"));
    m->addAction(QStringLiteral("Löschen"))->setEnabled(false);
    QAction* ausw = m->addAction(QStringLiteral("Auswahl"));
    ausw->setCheckable(true);
    ausw->setChecked(true);
    m->addSeparator();
    QAction* exp = m->addAction(QStringLiteral("Export>"));
    // The submenu is attached before the drawing is set up. The later check on the style of unter
    // shows that the call passes from a menu on to its submenus.
    exp->setMenu(unter);
    m->addAction(QStringLiteral("Datum"));
    m->addAction(QStringLiteral("Datum Esc"));
    m->addSeparator();
    m->addAction(QStringLiteral("QSLr = \" J \""));
    m->addAction(QStringLiteral("QSLs = \" V \""));
    m->addAction(QStringLiteral("QSLs = \" G \""));
    m->addAction(QStringLiteral("QSLs = \" N \""));
    setzeMenueZeichnung(m, &f);
    // Without the proxy style the sizes and colours below would be those of the platform style, so
    // the test stops here if it is missing.
    ASSERT_NE(dynamic_cast<TMenueStil*>(m->style()), nullptr);
    ASSERT_NE(dynamic_cast<TMenueStil*>(unter->style()), nullptr);
    m->popup(QPoint(50, 50));
    // The menu has to be really on the screen before item positions and the picture are worth
    // reading.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m));
    m->setActiveAction(suche);
    // A short run of the event loop lets the repaint for the new active item happen before the
    // menu is grabbed.
    QTest::qWait(10);
    const QFontMetrics fm(menueFont());
    const QList<QAction*> liste = m->actions();
    for (QAction* a : liste) {
        const QRect r = m->actionGeometry(a);
        EXPECT_FALSE(r.isEmpty());
        if (a->isSeparator())
            EXPECT_EQ(r.height(), 5);
        else
            EXPECT_EQ(r.height(), RoundGerade(1.3 * fm.height())) << a->text().toStdString();
        // The text fits beside the picture place and the arrow.
        EXPECT_GE(r.width(), 45 + fm.horizontalAdvance(a->text())) << a->text().toStdString();
    }
    // Starts at 1 because each item is compared with the one before it; neighbours in the list
    // must not overlap on the screen.
    for (int i = 1; i < liste.size(); ++i)
        EXPECT_FALSE(m->actionGeometry(liste[i]).intersects(m->actionGeometry(liste[i - 1])));
    const QImage bild = m->grab().toImage();
    const QString ordner = QStringLiteral(MELVOK_BINARY_DIR) + QStringLiteral("/fenster");
    QDir().mkpath(ordner);
    EXPECT_TRUE(bild.save(ordner + QStringLiteral("/popupmenue.png")));
    // Enlarged for review.
    EXPECT_TRUE(bild.scaled(bild.size() * 3).save(ordner + QStringLiteral("/popupmenue_x3.png")));
    // The selected item is highlighted, the heading is not.
    const QRect rs = m->actionGeometry(suche);
    // The fill of a selected item comes from the caption colour at 30, not from the marking colour
    // that gives the normal background.
    const TColor hl = ToGrafik().GetColorProzent_gc(RGBColor(40, 80, 160), 30);
    // Thirty pixels in from the right edge the short caption has long ended, so the fill is seen
    // and not a letter.
    EXPECT_TRUE(istFarbe(bild, rs.right() - 30, rs.center().y(), hl));
    const QRect rh = m->actionGeometry(liste[0]);
    EXPECT_TRUE(istFarbe(bild, rh.right() - 30, rh.center().y(), normal()));
    m->hide();
}

} // namespace
} // namespace melvok
