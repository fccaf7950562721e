// The message object and its windows, driven through the modal runner
// with keys and clicks; pictures of each window saved for review.
#include "controls_fixture.h"

#include "core/hooks.h"
#include "services/network/weboop.h"
#include "formstest.h"
#include "ui/controls/meldungen.h"
#include "ui/controls/meldungsfenster.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <stdexcept>

namespace melvok {
namespace {

// The helpers work on an open window, so the tests call them from the callback of a ModalTreiber,
// while the message call is still waiting for its answer.
class MeldungFixture : public ControlsFixture {
protected:
    // The key goes to the focused control, as a user's key does.
    static void taste(ThpForm& f, Qt::Key k)
    {
        // Without a focused control inside the form the key goes to the form itself. isAncestorOf
        // is false for the form too, so a focused form also ends in that branch.
        QWidget* ziel = QApplication::focusWidget();
        QTest::keyClick(ziel && f.isAncestorOf(ziel) ? ziel : static_cast<QWidget*>(&f), k);
    }
    // The name comes without folder and extension. It must differ between calls, as two windows
    // saved under one name would share one file.
    static void speichere(ThpForm& f, const QString& name)
    {
        EXPECT_TRUE(f.grab().save(bilderOrdner() + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
    // What an operator checks on a window: every shown text fits its
    // label, the buttons lie inside the strip and do not overlap, and
    // nothing leaves the window.
    static void pruefeLesbar(TMeldungFormBasis& f)
    {
        // Everything is compared in the form's own coordinates, so label positions are mapped to
        // the form first.
        const QRect fenster = f.rect();
        for (QLabel* l : {f.Label1, f.Label2}) {
            const QFontMetrics fm(l->font());
            // The label's width is the limit for wrapping, while the height of 100000 is
            // practically unlimited; the result is the room the text really needs. The flags must
            // follow the label's wordWrap, or a wrapped text would be measured as one long line.
            const QRect noetig = fm.boundingRect(QRect(0, 0, l->width(), 100000),
                                                 Qt::TextExpandTabs | (l->wordWrap() ? Qt::TextWordWrap : 0),
                                                 l->text());
            EXPECT_LE(noetig.width(), l->width()) << l->objectName().toStdString();
            EXPECT_LE(noetig.height(), l->height()) << l->objectName().toStdString();
            EXPECT_TRUE(fenster.contains(QRect(l->mapTo(&f, QPoint()), l->size()))) << l->objectName().toStdString();
        }
        std::vector<QWidget*> teile;
        // Bevel1 is left out because it runs across the whole strip and would count as overlapping
        // the buttons. Hidden buttons keep a geometry too, so just the visible ones are collected.
        for (QObject* o : f.Panel2->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible() && w != f.Bevel1)
                teile.push_back(w);
        for (size_t i = 0; i < teile.size(); ++i) {
            EXPECT_TRUE(f.Panel2->rect().contains(teile[i]->geometry())) << teile[i]->objectName().toStdString();
            // Starting at i + 1 compares each pair once and no widget with itself.
            for (size_t j = i + 1; j < teile.size(); ++j)
                EXPECT_FALSE(teile[i]->geometry().intersects(teile[j]->geometry()))
                    << teile[i]->objectName().toStdString() << " " << teile[j]->objectName().toStdString();
            // A size hint larger than the button means its caption is cut. Widgets of other types
            // are checked for place and overlap alone.
            if (auto* b = dynamic_cast<ThpBitBtn*>(teile[i])) {
                EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
                EXPECT_LE(b->sizeHint().height(), b->height()) << b->text().toStdString();
            }
        }
        EXPECT_FALSE(f.Image1->pixmap().isNull());
    }
};

TEST_F(MeldungFixture, EnterAnswersThePresetAnswer)
{
    // The driver is created anew for each preset, so its run count starts again and must be 1
    // after one question.
    for (bool vorgabe : {false, true}) {
        bool nein = false;
        ModalTreiber t([&](ThpForm& f) {
            auto& q = dynamic_cast<TJaNeinFrageForm&>(f);
            // The focus is read before the key is sent, because Return answers through the focused
            // button. Preset false puts it on hpBitBtn2, preset true does not.
            nein = QApplication::focusWidget() == q.hpBitBtn2;
            taste(f, Qt::Key_Return);
        });
        EXPECT_EQ(oMessages->hpJaNeinFrage(QString(), QString(), QStringLiteral("Log schließen?"), vorgabe), vorgabe);
        EXPECT_EQ(nein, !vorgabe);
        EXPECT_EQ(t.laeufe, 1);
    }
}

TEST_F(MeldungFixture, EscCloseBoxAndScreenReaderEsc)
{
    struct Fall {
        bool blinde;
        bool schliessfeld;
        int erwartet;
    };
    // Esc in the three-way question means Cancel in the normal layout but No in the screen-reader
    // layout. The close box gives Cancel in both, so the two ways of leaving must not be merged
    // into one.
    for (const Fall fall : {Fall{false, false, mrCancel}, Fall{false, true, mrCancel}, Fall{true, false, mrNo},
                            Fall{true, true, mrCancel}}) {
        // The layout is chosen when the question is asked, so the setting has to be in place
        // before the call.
        lay().Blinde = fall.blinde;
        QString klasse;
        ModalTreiber t([&](ThpForm& f) {
            klasse = f.objectName();
            if (fall.schliessfeld)
                f.close();
            else
                taste(f, Qt::Key_Escape);
        });
        EXPECT_EQ(oMessages->hpJaNeinAbbruchFrage(QString(), QString(), QStringLiteral("Speichern?"), true),
                  fall.erwartet)
            << fall.blinde << fall.schliessfeld;
        EXPECT_EQ(klasse, fall.blinde ? QStringLiteral("JaNeinFrageFormBlinde") : QStringLiteral("JaNeinFrageForm"));
        // The question without Cancel has just two answers: Esc gives false in both layouts,
        // although the preset is true.
        ModalTreiber t2([&](ThpForm& f) { taste(f, Qt::Key_Escape); });
        EXPECT_FALSE(oMessages->hpJaNeinFrage(QString(), QString(), QStringLiteral("Speichern?"), true));
    }
}

TEST_F(MeldungFixture, ButtonsAnswerAndAFailedRunGivesZero)
{
    ModalTreiber t([&](ThpForm& f) {
        auto& q = dynamic_cast<TJaNeinFrageForm&>(f);
        QTest::mouseClick(q.hpBitBtn3, Qt::LeftButton);
    });
    EXPECT_EQ(oMessages->hpJaNeinAbbruchFrage(QString(), QString(), QStringLiteral("?"), false), mrCancel);
    {
        // A driver created later takes over from the one still alive: the outer one would click
        // hpBitBtn3 and give mrCancel, yet the answer here is mrYes.
        ModalTreiber ja([&](ThpForm& f) {
            QTest::mouseClick(dynamic_cast<TJaNeinFrageForm&>(f).hpBitBtn1, Qt::LeftButton);
        });
        EXPECT_EQ(oMessages->hpJaNeinAbbruchFrage(QString(), QString(), QStringLiteral("?"), false), mrYes);
    }
    {
        // The access keys of the captions answer too.
        ModalTreiber alt([&](ThpForm& f) { QTest::keyClick(&f, Qt::Key_N, Qt::AltModifier); });
        EXPECT_EQ(oMessages->hpJaNeinAbbruchFrage(QString(), QString(), QStringLiteral("?"), true), mrNo);
    }
    {
        // The focus on a button takes no text: J and N answer without Alt.
        ModalTreiber ohneAlt([&](ThpForm& f) {
            auto& q = dynamic_cast<TJaNeinFrageForm&>(f);
            // The focus is put on the opposite button on purpose: N pressed on Yes must give No,
            // and J pressed on No must give Yes. The letter decides, not the button that receives
            // it.
            q.hpBitBtn1->setFocus();
            QTest::keyClick(q.hpBitBtn1, Qt::Key_N);
        });
        EXPECT_EQ(oMessages->hpJaNeinAbbruchFrage(QString(), QString(), QStringLiteral("?"), true), mrNo);
        ModalTreiber ja([&](ThpForm& f) {
            auto& q = dynamic_cast<TJaNeinFrageForm&>(f);
            q.hpBitBtn2->setFocus();
            QTest::keyClick(q.hpBitBtn2, Qt::Key_J);
        });
        EXPECT_TRUE(oMessages->hpJaNeinFrage(QString(), QString(), QStringLiteral("?"), false));
    }
    // The exception must not reach the caller. The three-way question then returns 0, which is
    // none of its regular answers, and the yes/no question returns false even with a preset of
    // true. Callers must therefore not take every result other than No or Cancel for a Yes.
    installModalRunner([](ThpForm&) -> int { throw std::runtime_error("Lauf gescheitert"); });
    EXPECT_EQ(oMessages->hpJaNeinAbbruchFrage(QString(), QString(), QStringLiteral("?"), true), 0);
    EXPECT_FALSE(oMessages->hpJaNeinFrage(QString(), QString(), QStringLiteral("?"), true));
    // The throwing runner is taken out again so that no later window meets it.
    installModalRunner({});
}

TEST_F(MeldungFixture, QuestionSizesFromItsTextAndPlacesItsButtons)
{
    struct Fall {
        const char* name;
        QString text;
        bool mitCancel;
    };
    const QString lang = QStringLiteral("Die Verbindung zum Cluster wurde unterbrochen und die Liste der Spots ist "
                                        "nicht mehr aktuell; soll sie neu geladen werden?");
    const Fall faelle[] = {{"kurz", QStringLiteral("Log schließen?"), false},
                           {"abbruch", QStringLiteral("Log schließen?"), true},
                           {"umbruch", lang + QStringLiteral("\r\nDas dauert einen Moment."), false}};
    for (const Fall& fall : faelle) {
        bool geprueft = false;
        ModalTreiber t([&](ThpForm& f) {
            auto& q = dynamic_cast<TJaNeinFrageForm&>(f);
            // The width is measured on the display form of the text and without wrapping, so tw is
            // the width of its widest line.
            const QFontMetrics fm(q.Label2->font());
            const int tw = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, TMeldungFormBasis::AnzeigeText(fall.text))
                               .width();
            int breite = 0, textHoehe = q.Label2->height();
            // The text wraps once tw exceeds 452, because 128 + 452 + 20 is exactly 600.
            if (128 + tw + 20 > 600) {
                // Wrapped at 580: a line of 15 per 580 and per carriage return, plus 40.
                textHoehe = (tw / 580 + 1) * 15 + 15 * 1 + 40;
                EXPECT_EQ(q.Label2->height(), textHoehe);
                EXPECT_EQ(q.Label2->width(), 580);
                EXPECT_TRUE(q.Label2->wordWrap());
                breite = 128 + 580 + 20;
            } else {
                // A short text does not set the window's width: it is 320, or 420 where the third
                // button needs room. The label still takes the plain text width.
                breite = fall.mitCancel ? 420 : 320;
                EXPECT_EQ(q.Label2->width(), tw);
            }
            EXPECT_EQ(f.width(), breite) << fall.name;
            // The second term is a floor of 146. The text decides the height only when it is
            // taller than 32: a height of 15 gives 129 and the floor wins, a height of 85 gives
            // 199.
            const int H = std::max(48 + textHoehe + 66, 16 + 64 + 66);
            EXPECT_EQ(f.height(), H + captionHeight) << fall.name;
            // Placement in the strip.
            const int C = q.Panel2->width();
            EXPECT_EQ(C, breite);
            // With Cancel, No sits in the middle and the others 5 beside it: C = 420 puts No at
            // 169, Yes at 83 and Cancel at 255.
            if (fall.mitCancel) {
                const int nein = (C - 81) / 2;
                EXPECT_EQ(q.hpBitBtn2->x(), nein);
                EXPECT_EQ(q.hpBitBtn1->x(), nein - 81 - 5);
                EXPECT_EQ(q.hpBitBtn3->x(), nein + 81 + 5);
            } else {
                // Without Cancel the pair stands around the middle: C = 320 puts No at 166 and Yes
                // at 74. Yes ends at 155, which leaves a gap of 11.
                EXPECT_EQ(q.hpBitBtn2->x(), C / 2 + 6);
                EXPECT_EQ(q.hpBitBtn1->x(), C / 2 - 81 - 5);
                EXPECT_TRUE(q.hpBitBtn3->isHidden());
            }
            EXPECT_EQ(q.Bevel1->width(), C);
            pruefeLesbar(q);
            speichere(f, QStringLiteral("frage_%1").arg(QLatin1String(fall.name)));
            // The checks above run inside the callback, so a window that never opened would pass
            // unnoticed without this flag.
            geprueft = true;
            taste(f, Qt::Key_Escape);
        });
        if (fall.mitCancel)
            (void)oMessages->hpJaNeinAbbruchFrage(QString(), QString(), fall.text, true);
        else
            (void)oMessages->hpJaNeinFrage(QString(), QString(), fall.text, true);
        EXPECT_TRUE(geprueft) << fall.name;
    }
}

TEST_F(MeldungFixture, EmptyTextsGiveTheDefaultCaptionsAndHeadings)
{
    struct Gesehen {
        QString caption, ueberschrift, knopf;
    };
    std::vector<Gesehen> gesehen;
    // One driver serves all the calls below. It notes what each window shows and closes it, so the
    // entries stand in the order of the calls.
    ModalTreiber t([&](ThpForm& f) {
        auto& m = dynamic_cast<TMeldungFormBasis&>(f);
        gesehen.push_back({f.windowTitle(), m.Label1->text(), m.hpBitBtn1->text()});
        f.close();
    });
    (void)oMessages->hpJaNeinFrage(QString(), QString(), QStringLiteral("?"), true);
    (void)oMessages->hpHinweis(QString(), QString(), QStringLiteral("Text"), false);
    // hpFertig uses its first text as the heading, not as the window title: with "Export" the
    // title is still "Hinweis". Left empty, the heading falls back to "Hinweis:".
    oMessages->hpFertig(QString(), QStringLiteral("Fertig"));
    oMessages->hpFertig(QStringLiteral("Export"), QStringLiteral("Fertig"));
    (void)oMessages->hpWeiter(QStringLiteral("Import"), QStringLiteral("Schritt 1:"), QStringLiteral("Text"), false);
    oMessages->hpAchtung(QString(), QStringLiteral("Text"));
    oMessages->hpFehler(QStringLiteral("Datei fehlt"));
    oMessages->hpFehlerInfo(QStringLiteral("Datei fehlt"), QStringLiteral("Hilfe im Netz"),
                            QStringLiteral("https://example.org"));
    // The rows must keep the order of the calls above, as they are compared by position.
    const std::vector<Gesehen> erwartet = {
        {"Abfrage", "Abfrage:", "&Ja"},           {"Hinweis", "Hinweis:", "&Schließen"},
        {"Hinweis", "Hinweis:", "&Schließen"},    {"Hinweis", "Export", "&Schließen"},
        {"Import", "Schritt 1:", "&Weiter"},      {"Achtung", "Achtung:", "&Weiter"},
        {"Fehler", "Fehlermeldung:", "&Abbrechen"}, {"Fehler", "Fehlermeldung:", "&Abbrechen"}};
    // This has to stop the test on a mismatch, because the loop indexes both vectors with the same
    // i.
    ASSERT_EQ(gesehen.size(), erwartet.size());
    for (size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ(gesehen[i].caption, erwartet[i].caption) << i;
        EXPECT_EQ(gesehen[i].ueberschrift, erwartet[i].ueberschrift) << i;
        EXPECT_EQ(gesehen[i].knopf, erwartet[i].knopf) << i;
    }
}

TEST_F(MeldungFixture, ScreenReaderLayoutForEveryCallButTheErrorWithInformation)
{
    lay().Blinde = true;
    std::vector<QString> klassen;
    ModalTreiber t([&](ThpForm& f) {
        // The object name tells the layouts apart, as each screen-reader window carries its own
        // name ending in "Blinde".
        klassen.push_back(f.objectName());
        f.close();
    });
    (void)oMessages->hpJaNeinFrage(QString(), QString(), QStringLiteral("?"), true);
    (void)oMessages->hpJaNeinAbbruchFrage(QString(), QString(), QStringLiteral("?"), true);
    (void)oMessages->hpHinweis(QString(), QString(), QStringLiteral("Text"), false);
    (void)oMessages->hpWeiter(QString(), QString(), QStringLiteral("Text"), false);
    oMessages->hpFertig(QString(), QStringLiteral("Text"));
    oMessages->hpAchtung(QString(), QStringLiteral("Text"));
    oMessages->hpFehler(QStringLiteral("Text"));
    oMessages->hpFehlerInfo(QStringLiteral("Text"), QStringLiteral("Info"), QStringLiteral("https://example.org"));
    // hpHinweis, hpWeiter and hpFertig share one window class, hence the three equal names.
    // hpFehlerInfo keeps its normal window even with the screen-reader setting on.
    const std::vector<QString> erwartet = {
        "JaNeinFrageFormBlinde", "JaNeinFrageFormBlinde", "HinweisFormBlinde", "HinweisFormBlinde",
        "HinweisFormBlinde",     "AchtungFormBlinde",     "FehlerFormBlinde",  "FehlerInfoForm"};
    EXPECT_EQ(klassen, erwartet);
}

TEST_F(MeldungFixture, ScreenReaderTextsComeFirstInTheTabChain)
{
    lay().Blinde = true;
    std::vector<QString> kette;
    ModalTreiber t([&](ThpForm& f) {
        // The focus is noted before each Tab, so the first entry is the control that has it when
        // the window opens. That is Label1 and not the preset button, so the screen reader starts
        // with the text.
        for (int i = 0; i < 4; ++i) {
            QWidget* w = QApplication::focusWidget();
            // A lost focus is recorded as an empty name, so it shows up in the comparison instead
            // of crashing the callback.
            kette.push_back(w ? w->objectName() : QString());
            QTest::keyClick(w ? w : static_cast<QWidget*>(&f), Qt::Key_Tab);
        }
        f.close();
    });
    (void)oMessages->hpJaNeinFrage(QString(), QString(), QStringLiteral("Speichern?"), true);
    EXPECT_EQ(kette, (std::vector<QString>{"Label1", "Label2", "hpBitBtn1", "hpBitBtn2"}));
}

TEST_F(MeldungFixture, NoticeAnswersItsCheckBoxHoweverItClosed)
{
    enum Weg { taste_esc, knopf, schliessfeld };
    // Two settings of the box times three ways of closing make six windows. The answer depends on
    // the box alone: ticked gives true by Esc, button or close box, and a notice without the box
    // gives false.
    for (bool check : {false, true})
        for (Weg weg : {taste_esc, knopf, schliessfeld}) {
            bool sichtbar = true;
            ModalTreiber t([&](ThpForm& f) {
                auto& h = dynamic_cast<THinweisForm&>(f);
                sichtbar = h.ccheck->isVisible();
                // The click goes to the left edge at half height, onto the box itself. A check box
                // does not react over its whole rectangle, so a click in the middle could miss a
                // short caption.
                if (sichtbar)
                    QTest::mouseClick(h.ccheck, Qt::LeftButton, {}, QPoint(4, h.ccheck->height() / 2));
                if (weg == taste_esc)
                    taste(f, Qt::Key_Escape);
                else if (weg == knopf)
                    QTest::mouseClick(h.hpBitBtn1, Qt::LeftButton);
                else
                    f.close();
            });
            EXPECT_EQ(oMessages->hpHinweis(QString(), QString(), QStringLiteral("Neue Version"), check), check)
                << check << " " << weg;
            EXPECT_EQ(sichtbar, check);
            // This makes sure the chosen way of closing ended the run and not the driver's time
            // limit.
            EXPECT_FALSE(t.zeitUeberschritten);
        }
    // The continue notice ends its run with its button too.
    ModalTreiber w([&](ThpForm& f) { QTest::mouseClick(dynamic_cast<THinweisForm&>(f).hpBitBtn1, Qt::LeftButton); });
    EXPECT_FALSE(oMessages->hpWeiter(QString(), QString(), QStringLiteral("Weiter?"), false));
    EXPECT_EQ(w.laeufe, 1);
    // Esc closes it as well, ticked box and all.
    ModalTreiber esc([&](ThpForm& f) {
        auto& h = dynamic_cast<THinweisForm&>(f);
        // The box is ticked before Esc, so the true below shows that Esc keeps the tick and does
        // not count as a refusal.
        h.ccheck->setChecked(true);
        taste(f, Qt::Key_Escape);
    });
    EXPECT_TRUE(oMessages->hpWeiter(QString(), QString(), QStringLiteral("Weiter?"), true));
    EXPECT_FALSE(esc.zeitUeberschritten);
}

TEST_F(MeldungFixture, NoticeSizesFromItsTextAndCentresItsButton)
{
    bool geprueft = false;
    ModalTreiber t([&](ThpForm& f) {
        auto& h = dynamic_cast<THinweisForm&>(f);
        EXPECT_EQ(f.width(), 320);
        // This is the height rule of the question, with 146 as its floor. The notice then comes
        // out 10 taller than a question with the same text height.
        const int H = std::max(48 + h.Label2->height() + 66, 16 + 64 + 66);
        // Twice the caption where the window height adds it twice, plus 10.
        EXPECT_EQ(f.height(), H + captionHeight + 10);
        const int C = h.Panel2->width();
        // Both halves are rounded down separately: C = 320 with a button of 81 gives 160 - 40 =
        // 120, while (320 - 81) / 2 would give 119. The test has to calculate in the same way as
        // the window.
        EXPECT_EQ(h.hpBitBtn1->x(), C / 2 - h.hpBitBtn1->width() / 2);
        geprueft = true;
        f.close();
    });
    (void)oMessages->hpHinweis(QString(), QString(), QStringLiteral("Kurz."), false);
    EXPECT_TRUE(geprueft);
}

// A notice taller than the screen (the closing notice of a long import)
// scrolls its text inside the window: the window stays within the screen's
// free area, its first lines show, and its button can be reached and ends
// it. A short notice has no scroll area.
TEST_F(MeldungFixture, LongTextScrollsInsideAWindowThatFitsTheScreen)
{
    // The 150 lines are joined with carriage returns, so the height grows with their number and
    // not through wrapping alone.
    QStringList zeilen;
    for (int i = 1; i <= 150; ++i)
        zeilen << QStringLiteral("Datensatz %1: Locator „JN58TD1“ als JN58TD gewertet").arg(i);
    const QString lang = zeilen.join(QStringLiteral("\r\n"));
    enum class Art { hinweis, fehler, frage };
    for (Art art : {Art::hinweis, Art::fehler, Art::frage}) {
        SCOPED_TRACE(int(art));
        bool geprueft = false;
        ModalTreiber t([&](ThpForm& f) {
            auto& m = dynamic_cast<TMeldungFormBasis&>(f);
            const QRect frei = f.screen()->availableGeometry();
            // A failed ASSERT in here leaves just the callback, not the test. geprueft then stays
            // false and is reported after the run. The first one guards the premise: on a very
            // tall screen the text might fit, and nothing below would be tested.
            ASSERT_GT(QFontMetrics(m.Label2->font()).height() * 150, frei.height()) << "the text is taller than the screen";
            ASSERT_NE(m.TextRolle, nullptr);
            EXPECT_TRUE(frei.contains(f.frameGeometry())) << "window " << f.frameGeometry().y() << "+"
                                                          << f.frameGeometry().height() << " on " << frei.height();
            // The frame geometry includes a title bar only where the platform draws one. The room
            // for it is therefore demanded separately, scaled with the font factor for heights.
            EXPECT_LE(f.height() + f.Wert2ScreenX(captionHeight + 8, false, eFontFaktorHeight), frei.height())
                << "room is kept for the title bar";
            // The text whole in its label, its first line at the top of the
            // visible area, the rest reached by scrolling.
            EXPECT_EQ(m.Label2->parentWidget(), m.TextRolle->viewport());
            EXPECT_EQ(m.TextRolle->verticalScrollBar()->value(), 0);
            // The range ends exactly with the last line: a label of 2400 in a viewport of 700
            // scrolls by 1700. A smaller maximum would hide the end of the text, a larger one
            // would show empty space.
            EXPECT_EQ(m.TextRolle->verticalScrollBar()->maximum(),
                      m.Label2->height() - m.TextRolle->viewport()->height());
            const QRect noetig = QFontMetrics(m.Label2->font())
                                     .boundingRect(QRect(0, 0, m.Label2->width(), 100000),
                                                   Qt::TextExpandTabs | (m.Label2->wordWrap() ? Qt::TextWordWrap : 0),
                                                   m.Label2->text());
            EXPECT_LE(noetig.height(), m.Label2->height());
            EXPECT_LE(noetig.width(), m.Label2->width());
            // The scroll area and the button may have different parents, so all rectangles are
            // brought to global coordinates before they are compared.
            const QRect rolle(m.TextRolle->mapToGlobal(QPoint()), m.TextRolle->size());
            EXPECT_TRUE(QRect(f.mapToGlobal(QPoint()), f.size()).contains(rolle));
            const QRect knopf(m.hpBitBtn1->mapToGlobal(QPoint()), m.hpBitBtn1->size());
            EXPECT_TRUE(frei.contains(knopf)) << "the button is on the screen";
            EXPECT_TRUE(QRect(f.mapToGlobal(QPoint()), f.size()).contains(knopf));
            // The button lies outside the scroll area, so it stays in reach whatever part of the
            // text is showing.
            EXPECT_FALSE(rolle.intersects(knopf));
            EXPECT_TRUE(m.hpBitBtn1->isVisible());
            speichere(f, QStringLiteral("lang_%1").arg(int(art)));
            geprueft = true;
            QTest::mouseClick(m.hpBitBtn1, Qt::LeftButton);
        });
        switch (art) {
        case Art::hinweis:
            (void)oMessages->hpHinweis(QStringLiteral("Import"), QStringLiteral("Import beendet:"), lang, false);
            break;
        case Art::fehler:
            oMessages->hpFehler(lang);
            break;
        case Art::frage:
            // The preset is No, so true can come only from the click on the Yes button.
            EXPECT_TRUE(oMessages->hpJaNeinFrage(QString(), QString(), lang, false)) << "its Yes button answers";
            break;
        }
        EXPECT_TRUE(geprueft);
        EXPECT_EQ(t.laeufe, 1);
        EXPECT_FALSE(t.zeitUeberschritten);
    }
    ModalTreiber kurz([&](ThpForm& f) {
        // TextRolle exists only for a text that has to scroll; code that uses it must expect null.
        EXPECT_EQ(dynamic_cast<TMeldungFormBasis&>(f).TextRolle, nullptr);
        f.close();
    });
    (void)oMessages->hpHinweis(QString(), QString(), QStringLiteral("Kurz."), false);
    EXPECT_EQ(kurz.laeufe, 1);
}

TEST_F(MeldungFixture, NotOnTopNoticeIgnoresEscAndShowsWithoutModality)
{
    THinweisWinCtrl ctrl(QString(), QString(), QStringLiteral("Hintergrund"), false, false);
    // This call returns while the window is still open, so the test works on the form directly and
    // needs no driver.
    EXPECT_TRUE(ctrl.Execute(false, true));
    ASSERT_TRUE(ctrl.FormNonModal);
    // The controller owns the form and the raw pointer is borrowed. It stays valid after close(),
    // which hides the form without deleting it; the second Execute shows the same object again.
    ThpForm* f = ctrl.FormNonModal.get();
    EXPECT_EQ(f->objectName(), QStringLiteral("HinweisFormNichtOnTop"));
    EXPECT_FALSE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    f->close(); // closing only hides it
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(ctrl.Execute(false, true));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(ctrl.FormNonModal.get(), f);
}

TEST_F(MeldungFixture, InformationButtonOpensItsTargetEachPressAndStaysOpen)
{
    std::vector<QUrl> geoeffnet;
    // The replacement catches the addresses, so no browser starts. It refers to the local vector
    // and must not outlive it, which is why it is cleared at the end.
    oWebSS->adresseOeffnen = [&](const QUrl& u) {
        geoeffnet.push_back(u);
        return true;
    };
    bool offen = false;
    ModalTreiber t([&](ThpForm& f) {
        auto& info = dynamic_cast<TFehlerInfoForm&>(f);
        EXPECT_EQ(info.hpBitBtn2->text(), QStringLiteral("Hilfe im Netz"));
        // Two presses must give two openings, so the button neither closes the window nor disables
        // itself after the first.
        QTest::mouseClick(info.hpBitBtn2, Qt::LeftButton);
        QTest::mouseClick(info.hpBitBtn2, Qt::LeftButton);
        // This is read before Esc is sent, since afterwards the window is closed in any case.
        offen = f.isVisible();
        // The information button right, Cancel centred in the room left of it.
        const int C = info.Panel2->width();
        EXPECT_EQ(info.hpBitBtn2->x(), C - info.hpBitBtn2->width() - 5);
        // The centre is that of the room left of the information button, not of the strip: with
        // that button at 200 and Cancel 80 wide, Cancel stands at 100 - 40 = 60.
        EXPECT_EQ(info.hpBitBtn1->x(), info.hpBitBtn2->x() / 2 - info.hpBitBtn1->width() / 2);
        pruefeLesbar(info);
        speichere(f, QStringLiteral("fehlerinfo"));
        taste(f, Qt::Key_Escape);
    });
    oMessages->hpFehlerInfo(QStringLiteral("Die Liste konnte nicht geladen werden."), QStringLiteral("Hilfe im Netz"),
                            QStringLiteral("https://example.org/hilfe"));
    EXPECT_TRUE(offen);
    ASSERT_EQ(geoeffnet.size(), 2u);
    EXPECT_EQ(geoeffnet[0], QUrl(QStringLiteral("https://example.org/hilfe")));
    oWebSS->adresseOeffnen = nullptr;
}

TEST_F(MeldungFixture, AnswerProviderRecordsAndAnswersWithoutAWindow)
{
    // The answers are used in the order of the calls: mrNo gives false, mrCancel is passed on and
    // mrYes counts as a ticked box. The last mrYes still gives false, as that notice has no box to
    // tick.
    SkriptAntworten antworten({mrNo, mrCancel, mrYes, mrYes});
    // The driver is here to count: its runs must stay at 0. Should a window open after all, it
    // closes it, so the test does not hang.
    ModalTreiber t([](ThpForm& f) { f.close(); });
    EXPECT_FALSE(oMessages->hpJaNeinFrage(QStringLiteral("C"), QStringLiteral("U"), QStringLiteral("F"), true));
    EXPECT_EQ(oMessages->hpJaNeinAbbruchFrage(QString(), QString(), QStringLiteral("F2"), true), mrCancel);
    EXPECT_TRUE(oMessages->hpHinweis(QString(), QString(), QStringLiteral("H"), true));
    EXPECT_FALSE(oMessages->hpHinweis(QString(), QString(), QStringLiteral("H"), false));
    oMessages->hpFehler(QStringLiteral("E"));
    EXPECT_EQ(t.laeufe, 0);
    // Calls without an answer are recorded too, so hpFehler is the fifth request although just
    // four answers were given.
    ASSERT_EQ(antworten.anfragen.size(), 5u);
    EXPECT_EQ(antworten.anfragen[0].art, QStringLiteral("hpJaNeinFrage"));
    EXPECT_EQ(antworten.anfragen[0].caption, QStringLiteral("C"));
    EXPECT_EQ(antworten.anfragen[0].ueberschrift, QStringLiteral("U"));
    EXPECT_EQ(antworten.anfragen[0].text, QStringLiteral("F"));
    EXPECT_EQ(antworten.anfragen[4].art, QStringLiteral("hpFehler"));
}

TEST_F(MeldungFixture, TheHookOfTheLowerLayersShowsTheRealWindows)
{
    std::vector<QString> klassen;
    ModalTreiber t([&](ThpForm& f) {
        klassen.push_back(f.objectName());
        // Return both answers the question with its preset Yes and closes the three notices, so
        // one callback is enough for all four windows.
        taste(f, Qt::Key_Return);
    });
    EXPECT_TRUE(userDialogs().hpJaNeinFrage(QString(), QString(), QStringLiteral("Weiter?"), true));
    userDialogs().hpFehler(QStringLiteral("Fehler"));
    userDialogs().hpAchtung(QStringLiteral("Doppelt"));
    userDialogs().showMessage(QStringLiteral("Datenbank"));
    EXPECT_EQ(klassen, (std::vector<QString>{"JaNeinFrageForm", "FehlerForm", "AchtungForm", "HinweisForm"}));
    // Once the object is gone the quiet defaults answer again.
    freeGlobals();
    EXPECT_TRUE(userDialogs().hpJaNeinFrage(QString(), QString(), QStringLiteral("?"), true));
    EXPECT_EQ(t.laeufe, 4);
    createGlobals();
}

TEST_F(MeldungFixture, PositionedQuestionOpensAtItsPlace)
{
    QPoint ort;
    ModalTreiber t([&](ThpForm& f) {
        // The position is copied while the window is open and compared after the call. Return
        // answers true here, so this question is preset to Yes.
        ort = f.pos();
        taste(f, Qt::Key_Return);
    });
    EXPECT_TRUE(oMessages->hpJaNeinFragePos(QStringLiteral("Löschen?"), 40, 50));
    EXPECT_EQ(ort, QPoint(40, 50));
}

TEST_F(MeldungFixture, LongHeadingWidensTheQuestionInsteadOfBeingCut)
{
    int breite = 0;
    ModalTreiber t([&](ThpForm& f) {
        auto& q = dynamic_cast<TJaNeinFrageForm&>(f);
        breite = f.width();
        // The heading sets the width here: a heading at 128 that is 400 wide gives 128 + 400 + 20
        // = 548. The short text alone would leave the window at 320, which the last check rules
        // out.
        EXPECT_EQ(breite, q.Label1->x() + q.Label1->width() + 20);
        pruefeLesbar(q);
        taste(f, Qt::Key_Escape);
    });
    (void)oMessages->hpJaNeinFrage(QString(), QStringLiteral("Die Einstellungen des Wettbewerbs wurden geändert:"),
                                   QStringLiteral("Speichern?"), true);
    EXPECT_GT(breite, 320);
}

// Pictures of every window for review, at 9 and 12 points: short, wrapped,
// with Cancel, with the check box, the screen-reader layout.
TEST_F(MeldungFixture, WindowsAtNineAndTwelvePoints)
{
    const QString lang = QStringLiteral(
        "Die Datei mit den Rufzeichen konnte nicht gelesen werden, weil sie von einem anderen Programm geöffnet "
        "ist.\r\nSchließen Sie das andere Programm und versuchen Sie es noch einmal.");
    for (int punkte : {9, 12}) {
        // Font size and layout are set before the calls, as the windows take them up when they are
        // built.
        lay().FontSize = punkte;
        for (bool blinde : {false, true}) {
            lay().Blinde = blinde;
            const QString p = QStringLiteral("_%1pt%2").arg(punkte).arg(blinde ? QStringLiteral("_blinde") : QString());
            int n = 0;
            // The names belong to the nine calls below by position, so a new call needs its name
            // at the same place. Two sizes and two layouts make 36 pictures, such as
            // frage_kurz_9pt and frage_kurz_12pt_blinde.
            QStringList namen = {"frage_kurz", "frage_umbruch", "frage_abbruch", "hinweis_check", "hinweis_umbruch",
                                 "weiter", "achtung", "fehler", "fehler_umbruch"};
            ModalTreiber t([&](ThpForm& f) {
                auto& m = dynamic_cast<TMeldungFormBasis&>(f);
                pruefeLesbar(m);
                // value() returns an empty string past the end of the list, so an extra window
                // does no harm here and is found by the count at the end.
                speichere(f, namen.value(n++) + p);
                f.close();
            });
            (void)oMessages->hpJaNeinFrage(QString(), QString(), QStringLiteral("Das Log schließen?"), false);
            (void)oMessages->hpJaNeinFrage(QStringLiteral("Rufzeichen"), QString(), lang, true);
            (void)oMessages->hpJaNeinAbbruchFrage(QString(), QStringLiteral("Änderungen speichern?"),
                                                  QStringLiteral("Die Station wurde geändert."), true);
            (void)oMessages->hpHinweis(QString(), QString(), QStringLiteral("Es gibt eine neue Version."), true);
            (void)oMessages->hpHinweis(QStringLiteral("Import"), QStringLiteral("Import beendet:"), lang, false);
            (void)oMessages->hpWeiter(QString(), QStringLiteral("Schritt 1 von 3:"),
                                      QStringLiteral("Die Daten werden geprüft."), false);
            oMessages->hpAchtung(oMessages->caEingabe, QStringLiteral("Das Rufzeichen fehlt."));
            oMessages->hpFehler(QStringLiteral("Die Datenbank ist gesperrt."));
            oMessages->hpFehler(lang + QStringLiteral("\r\nFehlercode 17"));
            // A missing window shows here as well: its picture would be absent and the later ones
            // would carry the wrong names.
            EXPECT_EQ(n, namen.size());
        }
    }
}

} // namespace
} // namespace melvok
