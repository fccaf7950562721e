// Button pictures by kind, the small buttons of the edit controls, the
// restyling of a container's buttons, and a panel of picture buttons.
#include "forms_fixture.h"
#include "formsdoubles.h"

#include "ui/forms/bitbtnkind.h"
#include "ui/forms/formbauer.h"

#include <QDir>
#include <QPainter>

namespace melvok {
namespace {

using ButtonBildFixture = FormsFixture;

QImage bildVon(const QString& name) { return TBildressourcenFkt::Allg()->Bild(name).toImage(); }

TEST(BitBtnKind, OrderAndTable)
{
    EXPECT_EQ(BitBtnKindName(0), QStringLiteral("bkCustom"));
    EXPECT_EQ(BitBtnKindName(bkKUebernahme), QStringLiteral("bkKUebernahme"));
    EXPECT_EQ(int(bkKUebernahme), 112);
    EXPECT_EQ(int(bkGOK), 150);
    EXPECT_EQ(BitBtnKindName(217), QStringLiteral("bkGOptionenLE"));
    EXPECT_TRUE(BitBtnKindName(218).isEmpty());
    const auto tabelle = BitBtnKindTabelle();
    ASSERT_EQ(tabelle.size(), 190u);
    // Every kind at most once; 28 kinds without a row.
    int ohne = 0;
    for (int k = 0; k < kBitBtnKindAnzahl; ++k) {
        const TBitBtnKindBild* z = BitBtnKindZeile(ThpBitBtnKind(k));
        if (!z)
            ++ohne;
        else
            EXPECT_EQ(int(z->kind), k);
    }
    EXPECT_EQ(ohne, 28);
    EXPECT_EQ(BitBtnKindZeile(bkAbort), nullptr);
    EXPECT_EQ(BitBtnKindZeile(bkGSpeichernUnter), nullptr);
}

TEST_F(ButtonBildFixture, EveryPictureTheTableNamesIsInTheStoreAtItsSize)
{
    TFormBildressourcen* s = TBildressourcenFkt::Allg();
    QStringList namen;
    for (const TBitBtnKindBild& z : BitBtnKindTabelle())
        namen << QString::fromLatin1(z.bild);
    // The pictures the edit controls' buttons and the date and time kinds ask for.
    namen << QStringLiteral("imgbtndoc14") << QStringLiteral("imgbtninternet14") << QStringLiteral("imgbtnkalender15")
          << QStringLiteral("imgbtnuhr15");
    for (const QString& n : namen) {
        EXPECT_TRUE(s->HatBild(n)) << n.toStdString();
        const QPixmap p = s->Bild(n, 1.0);
        EXPECT_FALSE(p.isNull()) << n.toStdString();
        // Not empty: some pixel is drawn.
        const QImage b = p.toImage();
        bool gemalt = false;
        for (int y = 0; y < b.height() && !gemalt; ++y)
            for (int x = 0; x < b.width() && !gemalt; ++x)
                gemalt = qAlpha(b.pixel(x, y)) > 0;
        EXPECT_TRUE(gemalt) << n.toStdString();
    }
    // Two digits give the size, also after a key name with digits.
    EXPECT_EQ(s->Groesse(QStringLiteral("imgbtnf832")), QSize(32, 32));
    EXPECT_EQ(s->Groesse(QStringLiteral("imgbtnF1124")), QSize(24, 24));
    EXPECT_EQ(s->Groesse(QStringLiteral("imgbtnhakenblau1_24")), QSize(24, 24));
    EXPECT_EQ(s->Groesse(QStringLiteral("imgbtnstrichrotpng")), QSize(31, 4));
    EXPECT_EQ(s->Groesse(QStringLiteral("imgleuchtpunktrotpng15")), QSize(15, 15));

    // A sheet of every table picture for review.
    const int spalten = 12, zelle = 40;
    QImage blatt(spalten * zelle, int((namen.size() + spalten - 1) / spalten) * zelle, QImage::Format_RGB32);
    blatt.fill(Qt::white);
    QPainter p(&blatt);
    for (int i = 0; i < namen.size(); ++i) {
        const QPixmap b = s->Bild(namen[i], 1.0);
        p.drawPixmap((i % spalten) * zelle + (zelle - b.width()) / 2, (i / spalten) * zelle + (zelle - b.height()) / 2,
                     b);
    }
    p.end();
    const QString ordner = QStringLiteral(MELVOK_BINARY_DIR) + QStringLiteral("/bilder");
    QDir().mkpath(ordner);
    EXPECT_TRUE(blatt.save(ordner + QStringLiteral("/knopfbilder.png")));
}

TEST_F(ButtonBildFixture, PictureByEffectiveKind)
{
    struct Fall {
        ThpBitBtnKind kind, kindXv5;
        const char* bild; // nullptr: the button keeps its picture
    };
    const Fall faelle[] = {
        {bkOK, bkCustom, "imgbtnok24"},           // hpKind when hpKindXv5 is bkCustom
        {bkCancel, bkGOK, "imgbtnok32"},          // hpKindXv5 wins over hpKind
        {bkCustom, bkYes, "imgbtnok24"},          // yes: the OK picture
        {bkCustom, bkNo, "imgbtnabbrechen24"},    // no: the cancel picture
        {bkCustom, bkHome, "imgbtnclose24"},      // home: the close picture
        {bkCustom, bkGHome, "imgbtnclose32"},
        {bkCustom, bkKDatum, "imgbtnkalender15"},
        {bkCustom, bkKUhrzeit, "imgbtnuhr15"},
        {bkCustom, bkGCallbook, "imgbtnf832"},
        {bkCustom, bkLupe, "imgLupe24"},
        {bkAbort, bkCustom, nullptr},             // no row: unchanged
        {bkCustom, bkGSpeichernUnter, nullptr},
        {bkCustom, bkCustom, nullptr},
    };
    for (const Fall& fall : faelle) {
        TestBitBtn b(nullptr, fall.kind, fall.kindXv5);
        b.setText(QStringLiteral("&Startseite?"));
        const QPixmap vorher = TBildressourcenFkt::Allg()->Bild(QStringLiteral("imgbtnneu24"));
        b.SetImageNormal(vorher);
        ToLayout->AnpassungEinButtonXv5(&b, false, nullptr);
        const std::string name = (BitBtnKindName(fall.kind) + QLatin1Char('/') + BitBtnKindName(fall.kindXv5)).toStdString();
        if (fall.bild) {
            EXPECT_EQ(b.bildGesetzt, 2) << name;
            EXPECT_EQ(b.bildNormal.toImage(), bildVon(QString::fromLatin1(fall.bild))) << name;
        } else {
            EXPECT_EQ(b.bildGesetzt, 1) << name;
            EXPECT_EQ(b.bildNormal.cacheKey(), vorher.cacheKey()) << name;
        }
        EXPECT_EQ(b.text(), QStringLiteral("&Startseite?")) << name; // the caption stays
    }
    ToLayout->AnpassungEinButtonXv5(nullptr, false, nullptr); // nothing happens
}

TEST_F(ButtonBildFixture, WindowAndContainerWalksWithTheEditButtons)
{
    ThpForm f;
    auto* panel = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("panel"), QRect(0, 0, 300, 100));
    auto* ok = erzeugeKomponente<TestBitBtn>(&f, panel, QStringLiteral("btnOK"), QRect(0, 0, 80, 25));
    ok->kind_ = bkOK;
    auto* edit = erzeugeKomponente<TestEdit>(&f, panel, QStringLiteral("edit"), QRect(0, 30, 100, 20));
    edit->doc = new TestBitBtn(edit, bkCustom, bkKDocAuswahl);
    edit->execute = new TestBitBtn(edit, bkCustom, bkKUebernahme);
    edit->auswahl = new TestBitBtn(edit, bkCustom, bkKOption);
    auto* hole = erzeugeKomponente<TestHole>(&f, panel, QStringLiteral("hole"), QRect(0, 60, 100, 20));
    auto* datum = erzeugeKomponente<TestDatum>(&f, panel, QStringLiteral("datum"), QRect(100, 60, 100, 20));

    // The font and size pass gives every button of the window its picture.
    ToLayout->FormXv4(&f, true, false, nullptr);
    EXPECT_EQ(ok->bildNormal.toImage(), bildVon(QStringLiteral("imgbtnok24")));
    EXPECT_EQ(edit->doc->bildNormal.toImage(), bildVon(QStringLiteral("imgbtndocoeffnen14")));
    EXPECT_EQ(edit->execute->bildNormal.toImage(), bildVon(QStringLiteral("imgbtnUebernahme15")));
    EXPECT_EQ(edit->auswahl->bildNormal.toImage(), bildVon(QStringLiteral("imgbtnoptionen15")));
    EXPECT_EQ(hole->knopf->bildNormal.toImage(), bildVon(QStringLiteral("imgbtnsuche24")));
    EXPECT_EQ(datum->knopf->bildNormal.toImage(), bildVon(QStringLiteral("imgbtnkalender15")));

    // The same edit in a container walked directly: the run button shows
    // the document picture, or the web picture without a document button.
    ToLayout->AnpassungButtonsXv5(panel, &f);
    EXPECT_EQ(edit->execute->bildNormal.toImage(), bildVon(QStringLiteral("imgbtndoc14")));
    edit->doc = nullptr;
    ToLayout->AnpassungButtonsXv5(panel, &f);
    EXPECT_EQ(edit->execute->bildNormal.toImage(), bildVon(QStringLiteral("imgbtninternet14")));

    // A container walk takes its direct children only.
    auto* innen = new TPanel(panel);
    auto* tief = new TestBitBtn(innen, bkNeu);
    ToLayout->AnpassungButtonsXv5(panel, &f);
    EXPECT_EQ(tief->bildGesetzt, 0);
}

TEST_F(ButtonBildFixture, ChangebtnReachesNestedPanelsAndChoosesAReadableFontColour)
{
    ThpForm f;
    auto* aussen = new TPanel(&f);
    setzeFarbe(aussen, 0x202020); // dark
    auto* a = new TestBitBtn(aussen);
    auto* mitte = new TPanel(aussen);
    setzeFarbe(mitte, 0xF0F0F0); // light
    auto* b = new TestBitBtn(mitte);
    auto* kein = new QWidget(mitte); // not a panel
    auto* c = new TestBitBtn(kein);
    setzeSchriftfarbe(c, 0x0000FF);

    ToLayout->changebtn(&f, aussen, 32, false, 0);
    EXPECT_EQ(schriftfarbe(a), clWhite);
    EXPECT_EQ(schriftfarbe(b), clBlack);
    EXPECT_EQ(schriftfarbe(c), TColor(0x0000FF)); // no reference colour: left alone
    EXPECT_EQ(c->untergrund, eButtonUntergrund__None);

    // With the pattern: the lightened layout background decides, for every
    // button at any depth; the background kind and the font size follow.
    lay().Hintergrund_gc = 0x000000; // 30 % toward white is still dark
    ToLayout->changebtn(&f, aussen, 32, true, 14);
    for (TestBitBtn* btn : {a, b, c}) {
        EXPECT_EQ(schriftfarbe(btn), clWhite);
        EXPECT_EQ(btn->untergrund, eButtonUntergrund_AllePSeitenhell);
        EXPECT_EQ(btn->font().pointSize(), 14);
    }
    lay().Hintergrund_gc = 0xFFFFFF;
    ToLayout->changebtn(&f, aussen, 32, true, 0);
    EXPECT_EQ(schriftfarbe(c), clBlack);
    EXPECT_EQ(c->font().pointSize(), 14); // fontsize 0 leaves it
}

TEST(CheckImagenameRechts, CollectionListAndVirtualList)
{
    QPixmap bild(8, 8);
    bild.fill(Qt::red);
    TBildListe sammlung(8, 8);
    sammlung.Add(QStringLiteral("Schalter\\ok"), bild);
    sammlung.Add(QStringLiteral("reset"), bild);
    TBildListe liste(8, 8);
    EXPECT_EQ(ToLayoutBasis::CheckImagenameRechts(nullptr, &liste, false, QStringLiteral("reset")), QString());
    EXPECT_EQ(ToLayoutBasis::CheckImagenameRechts(&sammlung, &liste, false, QStringLiteral("fehlt")), QString());
    EXPECT_EQ(ToLayoutBasis::CheckImagenameRechts(&sammlung, nullptr, false, QStringLiteral("reset")), QString());
    EXPECT_EQ(ToLayoutBasis::CheckImagenameRechts(&sammlung, &liste, false, QStringLiteral("reset")),
              QStringLiteral("reset"));
    // The part after "\" counts when the collection holds only that.
    EXPECT_EQ(ToLayoutBasis::CheckImagenameRechts(&sammlung, &liste, false, QStringLiteral("X\\reset")),
              QStringLiteral("X\\reset"));
    // A virtual list takes the picture on demand.
    EXPECT_EQ(ToLayoutBasis::CheckImagenameRechts(&sammlung, &liste, true, QStringLiteral("Schalter\\ok")),
              QStringLiteral("Schalter\\ok"));
    EXPECT_EQ(liste.IndexOf(QStringLiteral("Schalter\\ok")), 0);
    EXPECT_EQ(ToLayoutBasis::CheckImagenameRechts(&sammlung, &liste, true, QStringLiteral("Y\\reset")),
              QStringLiteral("reset"));
    EXPECT_EQ(liste.Count(), 2);
    EXPECT_EQ(ToLayoutBasis::CheckImagenameRechts(&sammlung, &liste, true, QStringLiteral("Z\\reset")),
              QStringLiteral("reset")); // already there: nothing added
    EXPECT_EQ(liste.Count(), 2);
}

// A panel of picture buttons as a window shows them, at 9 and 12 points.
TEST_F(ButtonBildFixture, PanelOfPictureButtonsAtNineAndTwelvePoints)
{
    const QString ordner = QStringLiteral(MELVOK_BINARY_DIR) + QStringLiteral("/fenster");
    QDir().mkpath(ordner);
    struct Knopf {
        ThpBitBtnKind kind;
        const char* text;
    };
    const Knopf knoepfe[] = {{bkOK, "OK"}, {bkCancel, "Abbrechen"}, {bkHelp, "&Hilfe"}, {bkNeu, "&Neu"},
                             {bkAendern, "&Ändern"}, {bkLoeschen, "&Löschen"}, {bkDruck, "&Drucken"},
                             {bkSuche, "&Suche"}, {bkGExport, "&Export"}, {bkGEinlesen, "&Einlesen"},
                             {bkGSpeichern, "&Speichern"}, {bkGOption, "&Optionen"}, {bkGHTML, "&HTML"},
                             {bkGKarte, "&Karte"}, {bkGStatistik, "&Statistik"}, {bkHome, "&Schließen"}};
    for (int punkte : {9, 12}) {
        lay().FontSize = punkte;
        ThpForm f;
        f.BorderStyle = bsDialog;
        f.resize(560, 200);
        auto* panel = erzeugeKomponente<TPanel>(&f, nullptr, QStringLiteral("panelAllgemein"), QRect(0, 0, 560, 200),
                                                alClient);
        std::vector<TestBitBtn*> liste;
        int i = 0;
        for (const Knopf& k : knoepfe) {
            auto* b = erzeugeKomponente<TestBitBtn>(&f, panel, QStringLiteral("btn%1").arg(i),
                                                    QRect(8 + (i % 4) * 136, 8 + (i / 4) * 44, 128, 38));
            b->kind_ = k.kind;
            b->setText(QString::fromUtf8(k.text));
            liste.push_back(b);
            ++i;
        }
        ToLayout->FormLayout(&f, false, false);
        f.show();
        for (size_t j = 0; j < liste.size(); ++j) {
            TestBitBtn* b = liste[j];
            EXPECT_FALSE(b->bildNormal.isNull()) << j;
            // Picture and caption fit the button; no two buttons overlap.
            EXPECT_LE(b->sizeHint().width(), b->width()) << punkte << " " << b->text().toStdString();
            EXPECT_LE(b->sizeHint().height(), b->height()) << punkte << " " << b->text().toStdString();
            EXPECT_TRUE(panel->rect().contains(b->geometry())) << j;
            for (size_t k = j + 1; k < liste.size(); ++k)
                EXPECT_FALSE(b->geometry().intersects(liste[k]->geometry())) << j << " " << k;
        }
        EXPECT_TRUE(f.grab().save(ordner + QStringLiteral("/knopfpanel_%1pt.png").arg(punkte)));
    }
}

} // namespace
} // namespace melvok
