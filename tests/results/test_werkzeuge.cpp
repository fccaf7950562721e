// The tools facade: the line input and the insert question, driven with
// keys and clicks, with pictures at 9 and 12 points.
#include "bilder_ordner.h"
#include "results/toolsfkt.h"
#include "results_fixture.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"

#include <QLabel>
#include <QTest>

namespace melvok::resultstest {
namespace {

// A dialog opened by the facade holds up its caller until something closes it, so each test sets
// up a ModalTreiber first and then makes the call. The lambda checks and closes the form while
// that call is still waiting.
class WerkzeugeTest : public ResultsTest {
protected:
    // getLayout() hands out a pointer to const, so the cast is what allows the change. It alters
    // the layout held by the setups, so it has to run before the dialog opens.
    static void schrift(int groesse) { const_cast<ToSetupLayout*>(oSetups->getLayout())->FontSize = groesse; }
    // The name must bring its own ending, since save() picks the picture format from it.
    static QString bild(const QString& name) { return testsupport::fensterBilderOrdner(QStringLiteral("results")) + u'/' + name; }
};

TEST_F(WerkzeugeTest, LineInputTakesTheTypedLine)
{
    for (const int groesse : {9, 12}) {
        SCOPED_TRACE(groesse);
        schrift(groesse);
        ModalTreiber treiber([groesse](ThpForm& tf) {
            // A cast to a reference throws std::bad_cast when a different form opens, so a wrong
            // dialog cannot pass unnoticed.
            auto& f = dynamic_cast<TToolsZeileEingForm&>(tf);
            // Title and question are passed empty in the call below, so these two texts are the
            // defaults.
            EXPECT_EQ(f.windowTitle(), QStringLiteral("ORVALIS"));
            EXPECT_EQ(f.lcaption->text(), QStringLiteral("Eingabe Text:"));
            EXPECT_EQ(f.eZeile->text(), QStringLiteral("QA1"));
            EXPECT_TRUE(f.eZeile->hasFocus());
            EXPECT_TRUE(f.btnemail->isHidden());
            // The preset is selected on entry: End keeps it and types on.
            QTest::keyClick(f.eZeile, Qt::Key_End);
            QTest::keyClicks(f.eZeile, QStringLiteral("QRP"));
            EXPECT_TRUE(f.grab().save(bild(QStringLiteral("zeileneingabe_%1.png").arg(groesse))));
            QTest::keyClick(f.eZeile, Qt::Key_Return);
        });
        QString text = QStringLiteral("QA1");
        EXPECT_TRUE(oToolsFkt->EingabeZeile(QString(), QString(), text, QString(), false, 0, 0, QString()));
        EXPECT_EQ(text, QStringLiteral("QA1QRP"));
        // Without this count a lambda that never ran would leave its expectations unchecked and
        // the test green.
        EXPECT_EQ(treiber.laeufe, 1);
    }
}

// Esc and the cancel button answer False and keep the text; the maximum
// length holds; the e-mail button and the keyer hint show when asked.
TEST_F(WerkzeugeTest, LineInputCancelAndLimits)
{
    for (const bool esc : {true, false}) {
        ModalTreiber treiber([esc](ThpForm& tf) {
            auto& f = dynamic_cast<TToolsZeileEingForm&>(tf);
            // Something is typed before cancelling, so that the unchanged "alt" below proves the
            // input was dropped and not merely never made.
            QTest::keyClicks(f.eZeile, QStringLiteral("XYZ"));
            if (esc)
                QTest::keyClick(f.eZeile, Qt::Key_Escape);
            else
                QTest::mouseClick(f.btnabbruch, Qt::LeftButton);
        });
        QString text = QStringLiteral("alt");
        EXPECT_FALSE(oToolsFkt->EingabeZeile(QStringLiteral("Titel"), QStringLiteral("Frage"), text, QString(), false,
                                             0, 0, QString()));
        EXPECT_EQ(text, QStringLiteral("alt"));
        EXPECT_EQ(treiber.laeufe, 1);
    }
    ModalTreiber treiber([](ThpForm& tf) {
        auto& f = dynamic_cast<TToolsZeileEingForm&>(tf);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Titel"));
        EXPECT_FALSE(f.btnemail->isHidden());
        EXPECT_EQ(f.lUntereingabe->text(), QStringLiteral("Betriebszeichen: - = Bindestrich | + = Ende"));
        // Seven letters meet a limit of five: F and G are not taken, and the call hands back
        // "ABCDE".
        QTest::keyClicks(f.eZeile, QStringLiteral("ABCDEFG"));
        QTest::mouseClick(f.btnOK, Qt::LeftButton);
    });
    QString text;
    // The address brings up the e-mail button, the flag after it the keyer hint, and 5 is the
    // length limit. The other tests pass 0 there, and the six characters of "QA1QRP" get through.
    EXPECT_TRUE(oToolsFkt->EingabeZeile(QStringLiteral("Titel"), QStringLiteral("Text"), text,
                                        QStringLiteral("liste@example.org"), true, 0, 5, QString()));
    EXPECT_EQ(text, QStringLiteral("ABCDE"));
}

// The pick list "calls" is read from and saved to calls.txt in the data
// folder.
TEST_F(WerkzeugeTest, LineInputPickList)
{
    const QString datei = QDir(oSetups->DirDaten()).filePath(QStringLiteral("calls.txt"));
    {
        // The inner block destroys the QFile, which flushes and closes it, before the dialog reads
        // the list.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("QA1AA\r\nQA2BB\r\n");
    }
    ModalTreiber treiber([](ThpForm& tf) {
        auto& f = dynamic_cast<TToolsZeileEingForm&>(tf);
        const QStringList eintraege = f.eZeile->AuswahlEintraege();
        EXPECT_TRUE(eintraege.contains(QStringLiteral("QA1AA")));
        EXPECT_TRUE(eintraege.contains(QStringLiteral("QA2BB")));
        // With everything selected, the typed call replaces whatever the line holds instead of
        // being added to it.
        f.eZeile->selectAll();
        QTest::keyClicks(f.eZeile, QStringLiteral("QA3CC"));
        QTest::mouseClick(f.btnOK, Qt::LeftButton);
    });
    QString text;
    EXPECT_TRUE(oToolsFkt->EingabeZeile(QString(), QStringLiteral("Call:"), text, QString(), false, 0, 0,
                                        QStringLiteral("calls")));
    EXPECT_EQ(text, QStringLiteral("QA3CC"));
    // The file is read again only after the dialog has closed. The new call has to be added to the
    // two old ones, not put in their place; their order is left open.
    const QStringList gespeichert = zeilen(lies(datei));
    EXPECT_TRUE(gespeichert.contains(QStringLiteral("QA3CC")));
    EXPECT_TRUE(gespeichert.contains(QStringLiteral("QA1AA")));
    EXPECT_TRUE(gespeichert.contains(QStringLiteral("QA2BB")));
}

TEST_F(WerkzeugeTest, InsertQuestionAnswersTheButtonPressed)
{
    for (const int groesse : {9, 12}) {
        SCOPED_TRACE(groesse);
        schrift(groesse);
        ModalTreiber treiber([groesse](ThpForm& tf) {
            auto& f = dynamic_cast<TToolsFrageEinfuegenForm&>(tf);
            EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Einfügen von QSOs"));
            EXPECT_EQ(f.Label1->text(), QStringLiteral("QA2ABC 12.03.2024 14:05"));
            EXPECT_EQ(f.Label2->text(), QStringLiteral("QSO existiert bereits im Ziellogbuch"));
            EXPECT_EQ(f.knoepfe[5]->text(), QString::fromUtf8("alle hinzufügen"));
            // Every caption fits its button.
            for (ThpBitBtn* b : f.knoepfe)
                EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width()) << b->text().toStdString();
            EXPECT_TRUE(f.grab().save(bild(QStringLiteral("frageeinfuegen_%1.png").arg(groesse))));
            QTest::mouseClick(f.knoepfe[5], Qt::LeftButton);
        });
        // The answer is the button's index plus one: knoepfe[5] gives 6. That leaves 0 free for a
        // dialog closed without a button.
        EXPECT_EQ(oToolsFkt->FrageEinfuegen(QStringLiteral("QA2ABC 12.03.2024 14:05")), 6);
    }
    // Closed without a button: 0.
    ModalTreiber treiber([](ThpForm& f) { f.reject(); });
    EXPECT_EQ(oToolsFkt->FrageEinfuegen(QStringLiteral("?")), 0);
}

} // namespace
} // namespace melvok::resultstest
