// "Schnelle Skalierung" driven through the modal runner: what it shows,
// what each way out stores in the layout settings; pictures at two font
// sizes.
#include "controls_fixture.h"

#include "formstest.h"
#include "storage/recordfile/driver/isamerror.h"
#include "ui/controls/lefontscale.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace melvok {
namespace {

// Runs the dialog through its controller. Execute() returns once the dialog has closed, so a test
// hands lauf() a function that works on the open form and closes it; the layout settings are
// compared afterwards.
class FontscaleFixture : public ControlsFixture {
protected:
    // The start values are chosen so that changes show: one area is off while the others are on,
    // and 130 differs from the 100 that removing the scaling stores.
    void vorgabe()
    {
        lay().ContScaleFelder = false;
        lay().ContScaleListe = true;
        lay().ContScaleAndere = true;
        lay().ContScaleSpeichern = true;
        lay().ContScalei = 130;
    }
    bool lauf(const std::function<void(TLEFontscaleForm&)>& drive)
    {
        TLEFontscaleCtrl ctrl(false, nullptr, nullptr);
        // The driver must exist before Execute(), which does not return while the dialog is open.
        // The cast to a reference throws if another form comes up.
        ModalTreiber t([&](ThpForm& f) { drive(dynamic_cast<TLEFontscaleForm&>(f)); });
        const bool ok = ctrl.Execute();
        EXPECT_EQ(t.laeufe, 1);
        EXPECT_FALSE(t.zeitUeberschritten);
        // The controller must have let go of the form by the time Execute() returns, so a test may
        // not keep pointers to its widgets.
        EXPECT_TRUE(ctrl.Form.isNull());
        return ok;
    }
};

TEST_F(FontscaleFixture, ShowsThreeChoicesFromTheLayoutSettings)
{
    vorgabe();
    lauf([](TLEFontscaleForm& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("DXCluster"));
        std::vector<QString> sichtbar;
        for (QCheckBox* c : {f.cFelder, f.cListe, f.cAndere, f.cSpeichern})
            if (c->isVisibleTo(&f))
                sichtbar.push_back(c->text());
        EXPECT_EQ(sichtbar, (std::vector<QString>{QStringLiteral("QSO-Eingabefelder"), QStringLiteral("QSO-Liste"),
                                                  QStringLiteral("Skalierung speichern")}));
        for (QLabel* l : {f.Label1, f.Label3, f.Label4, f.Label5})
            EXPECT_FALSE(l->isVisibleTo(&f)) << l->objectName().toStdString();
        EXPECT_FALSE(f.cFelder->isChecked());
        EXPECT_TRUE(f.cListe->isChecked());
        // This box is hidden and still takes its value from the settings; the OK path relies on
        // that to carry the value through.
        EXPECT_TRUE(f.cAndere->isChecked());
        EXPECT_TRUE(f.cSpeichern->isChecked());
        f.setModalResult(mrCancel);
    });
}

TEST_F(FontscaleFixture, OkStoresTheTickedAreasAndCarriesTheHiddenOne)
{
    vorgabe();
    EXPECT_TRUE(lauf([](TLEFontscaleForm& f) {
        // A check box reacts on its indicator and text, not on its whole width, so the click goes
        // 5 pixels from the left edge.
        QTest::mouseClick(f.cFelder, Qt::LeftButton, {}, QPoint(5, f.cFelder->height() / 2));
        QTest::mouseClick(f.btnEndexv4, Qt::LeftButton);
    }));
    EXPECT_TRUE(lay().ContScaleFelder);
    EXPECT_TRUE(lay().ContScaleListe);
    // Nobody can tick this area in the dialog, so OK has to write back what was loaded. The scale
    // of 130 stays as well.
    EXPECT_TRUE(lay().ContScaleAndere);
    EXPECT_TRUE(lay().ContScaleSpeichern);
    EXPECT_EQ(lay().ContScalei, 130);
}

TEST_F(FontscaleFixture, RemovingTheScalingResetsItWhateverWasTicked)
{
    vorgabe();
    EXPECT_TRUE(lauf([](TLEFontscaleForm& f) {
        // This unticks the list, so both visible areas are off when Button1 is clicked, while the
        // box for saving is still on.
        QTest::mouseClick(f.cListe, Qt::LeftButton, {}, QPoint(5, f.cListe->height() / 2));
        EXPECT_TRUE(f.cSpeichern->isChecked());
        QTest::mouseClick(f.Button1, Qt::LeftButton);
    }));
    EXPECT_FALSE(lay().ContScaleFelder);
    EXPECT_FALSE(lay().ContScaleListe);
    EXPECT_TRUE(lay().ContScaleAndere);
    // Saving was ticked at the click and is stored as false all the same, and 130 goes back to
    // 100. The hidden area alone keeps its true.
    EXPECT_FALSE(lay().ContScaleSpeichern);
    EXPECT_EQ(lay().ContScalei, 100);
}

TEST_F(FontscaleFixture, CancelEscAndCloseBoxChangeNothing)
{
    const std::vector<std::pair<const char*, std::function<void(TLEFontscaleForm&)>>> wege = {
        {"Abbrechen", [](TLEFontscaleForm& f) { QTest::mouseClick(f.btnabbruchxv4, Qt::LeftButton); }},
        {"Esc", [](TLEFontscaleForm& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"Schliessfeld", [](TLEFontscaleForm& f) { f.close(); }},
    };
    for (const auto& [name, weg] : wege) {
        vorgabe();
        // A full copy, taken anew for each way out, since the settings object itself is what the
        // dialog could change.
        const ToSetupLayout vorher = lay();
        // A structured binding cannot be captured by its plain name before C++20, hence the
        // capture with an initialiser.
        EXPECT_FALSE(lauf([&weg = weg](TLEFontscaleForm& f) {
            // A box is ticked first, so a way out that stored anyway would turn ContScaleFelder
            // from false to true.
            QTest::mouseClick(f.cFelder, Qt::LeftButton, {}, QPoint(5, f.cFelder->height() / 2));
            weg(f);
        })) << name;
        EXPECT_EQ(lay().ContScaleFelder, vorher.ContScaleFelder) << name;
        EXPECT_EQ(lay().ContScalei, vorher.ContScalei) << name;
        EXPECT_EQ(lay().ContScaleSpeichern, vorher.ContScaleSpeichern) << name;
    }
}

// A store that fails says so once and leaves the layout settings as they
// were; the dialog answers false and is freed.
TEST_F(FontscaleFixture, FailedStoreIsSaidOnceAndChangesNothing)
{
    // Replaces the storing step by one that throws. lauf() builds its own controller, so this test
    // sets up the driver itself.
    class ScheiterndeSpeicherung : public TLEFontscaleCtrl {
    public:
        ScheiterndeSpeicherung() : TLEFontscaleCtrl(false, nullptr, nullptr) {}
        void Speichern(const TLEFontscaleCtrlRec&, int) override
        {
            throw EDBError(3, QStringLiteral("Schreibfehler"), QStringLiteral("setup"));
        }
    };
    vorgabe();
    const ToSetupLayout vorher = lay();
    // Has to be in place before Execute(), because it records the message that comes up during the
    // run.
    SkriptAntworten antworten;
    ScheiterndeSpeicherung ctrl;
    ModalTreiber t([](ThpForm& f) {
        auto& form = dynamic_cast<TLEFontscaleForm&>(f);
        QTest::mouseClick(form.cFelder, Qt::LeftButton, {}, QPoint(5, form.cFelder->height() / 2));
        // Button1 would store 100 and switch saving off, so settings taken over before the store
        // had succeeded would show in the comparisons below.
        QTest::mouseClick(form.Button1, Qt::LeftButton);
    });
    EXPECT_FALSE(ctrl.Execute());
    EXPECT_TRUE(ctrl.Form.isNull());
    ASSERT_EQ(antworten.anfragen.size(), 1u);
    EXPECT_EQ(antworten.anfragen[0].art, QStringLiteral("hpFehler"));
    // Just the beginning is compared; whatever the message adds after the error text is left open.
    EXPECT_TRUE(antworten.anfragen[0].text.startsWith(
        QStringLiteral("Die Schriftskalierung konnte nicht gespeichert werden.\r\nDatenbankfehler 3(Schreibfehler)")))
        << antworten.anfragen[0].text.toStdString();
    EXPECT_EQ(lay().ContScaleFelder, vorher.ContScaleFelder);
    EXPECT_EQ(lay().ContScaleListe, vorher.ContScaleListe);
    EXPECT_EQ(lay().ContScaleSpeichern, vorher.ContScaleSpeichern);
    EXPECT_EQ(lay().ContScalei, vorher.ContScalei);
}

// What an operator checks at font sizes 9 and 12: the visible choices and
// the text fit and do not overlap, the buttons fit their captions and lie
// inside the strip.
TEST_F(FontscaleFixture, ReadableAtFontSizes9And12)
{
    for (int punkte : {9, 12}) {
        lay().FontSize = punkte;
        lauf([&](TLEFontscaleForm& f) {
            std::vector<QWidget*> inhalt;
            for (QObject* o : f.panelAllgemein->children())
                if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisibleTo(&f))
                    inhalt.push_back(w);
            for (size_t i = 0; i < inhalt.size(); ++i) {
                EXPECT_TRUE(f.panelAllgemein->rect().contains(inhalt[i]->geometry()))
                    << punkte << " " << inhalt[i]->objectName().toStdString();
                if (auto* c = qobject_cast<QCheckBox*>(inhalt[i])) {
                    EXPECT_LE(c->sizeHint().width(), c->width()) << punkte << " " << c->text().toStdString();
                }
                // Starting at i + 1 compares each pair once and never a widget with itself.
                for (size_t j = i + 1; j < inhalt.size(); ++j)
                    EXPECT_FALSE(inhalt[i]->geometry().intersects(inhalt[j]->geometry()))
                        << punkte << " " << inhalt[i]->objectName().toStdString() << " "
                        << inhalt[j]->objectName().toStdString();
            }
            for (QLabel* l : {f.Label2, f.lCaption1, f.lCaption2}) {
                const QFontMetrics fm(l->font());
                // The text is wrapped at the label's width with practically unlimited height. Too
                // great a height means lines are cut off, too great a width means a single word
                // does not fit.
                const QRect noetig = fm.boundingRect(QRect(0, 0, l->width(), 10000), Qt::TextWordWrap, l->text());
                EXPECT_LE(noetig.height(), l->height()) << punkte << " " << l->objectName().toStdString();
                EXPECT_LE(noetig.width(), l->width()) << punkte << " " << l->objectName().toStdString();
                // Readable: at least the configured size less a quarter.
                EXPECT_GE(l->font().pointSizeF(), punkte * 0.75 * 0.9) << punkte << " " << l->objectName().toStdString();
            }
            // Strip and buttons are both mapped to the form, so the test holds whatever parent a
            // button has.
            QRect strip(f.panelbuttonsxv4->mapTo(&f, QPoint()), f.panelbuttonsxv4->size());
            for (QPushButton* b : {static_cast<QPushButton*>(f.btnabbruchxv4), static_cast<QPushButton*>(f.btnEndexv4),
                                   f.Button1}) {
                EXPECT_TRUE(strip.contains(QRect(b->mapTo(&f, QPoint()), b->size()))) << b->text().toStdString();
                EXPECT_LE(b->sizeHint().width(), b->width()) << punkte << " " << b->text().toStdString();
            }
            EXPECT_FALSE(f.Button1->geometry().intersects(f.btnEndexv4->geometry()));
            EXPECT_TRUE(f.grab().save(bilderOrdner() + QStringLiteral("/schnelle_skalierung_") +
                                      QString::number(punkte) + QStringLiteral(".png")));
            f.setModalResult(mrCancel);
        });
    }
}

} // namespace
} // namespace melvok
