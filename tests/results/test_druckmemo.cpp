// The print settings dialog, the notes editor and the locator calculator,
// driven with keys and clicks, with pictures at 9 and 12 points.
#include "bilder_ordner.h"
#include "contest/contestservices.h"
#include "pdfpruefung.h"
#include "core/services/files/textdatei.h"
#include "services/network/weboop.h"
#include "results/druckdialog.h"
#include "results/kalkloc.h"
#include "results/memoeditor.h"
#include "results/toolsfkt.h"
#include "results_fixture.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"
#include "ui/forms/grafik.h"
#include "ui/forms/layoutbasis.h"
#include "ui/forms/menuestil.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <QUrl>

namespace melvok::resultstest {
namespace {

// Fixture for the tests of the modal windows. A window's call returns only when the window closes,
// so each test first sets up a ModalTreiber whose lambda operates the window while the call is
// blocked, and reads results and the run count laeufe afterwards. The lambda has to close its
// window by a button or Esc, or the call would not come back.
class DruckMemoTest : public ResultsTest {
protected:
    // Writes the size straight into the shared layout settings through the const pointer. Call it
    // before the window is opened; the value stays until the next call.
    static void schrift(int groesse) { const_cast<ToSetupLayout*>(oSetups->getLayout())->FontSize = groesse; }
    static QString bild(const QString& name)
    {
        return testsupport::fensterBilderOrdner(QStringLiteral("results")) + u'/' + name;
    }
    // Replaces the field's content by real key events. The selection and Delete come first because
    // keyClicks inserts at the cursor: typing 33 into a field that offers 15 would otherwise mix
    // both numbers.
    static void tippe(ThpEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    // The call the notes editor makes.
    static bool notizDruckDialog() { return oToolsFkt->DoDruckDialog(22, 15, 0, 20, 0, 0, QString(), 0, 0, 0); }
};

// --- Print settings ------------------------------------------------------------------------

TEST_F(DruckMemoTest, PrintSettingsForTheNotesEditor)
{
    for (const int groesse : {9, 12}) {
        SCOPED_TRACE(groesse);
        schrift(groesse);
        // Set up before notizDruckDialog is called, since the lambda runs inside that call.
        ModalTreiber treiber([groesse](ThpForm& tf) {
            auto& f = dynamic_cast<TToolsDruckDialogForm&>(tf);
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Druckabfrage"));
            EXPECT_TRUE(f.elinks->isEnabled());
            EXPECT_TRUE(f.eoben->isEnabled());
            // The notes editor's call passes 15 for the left and 20 for the top margin and 0 for
            // the other two. A margin passed as 0 is not offered: its field and label are
            // disabled.
            EXPECT_FALSE(f.erechts->isEnabled());
            EXPECT_FALSE(f.eunten->isEnabled());
            EXPECT_FALSE(f.lrechts->isEnabled());
            EXPECT_EQ(f.elinks->text().trimmed(), QStringLiteral("15"));
            EXPECT_EQ(f.eoben->text().trimmed(), QStringLiteral("20"));
            // Right and bottom show the service's values.
            EXPECT_EQ(f.erechts->text().trimmed(), QStringLiteral("20"));
            EXPECT_EQ(f.eunten->text().trimmed(), QStringLiteral("20"));
            // The call passes an empty font name, so there is no font to change. With a name
            // given, as in the next test, the button is enabled.
            EXPECT_FALSE(f.lschrift->isEnabled());
            EXPECT_FALSE(f.btnschrift->isEnabled());
            EXPECT_TRUE(f.elinks->hasFocus());
            EXPECT_TRUE(f.grab().save(bild(QStringLiteral("druckabfrage_%1.png").arg(groesse))));
            tippe(f.elinks, QStringLiteral("33"));
            QTest::mouseClick(f.btnabbruchxv4, Qt::LeftButton);
        });
        // A value different from the offered 15, set anew in each pass. Without it the second pass
        // would start with the 15 left by the first and prove nothing about storing at opening.
        oPrintSS->DruckLRandmm = 7;
        EXPECT_FALSE(notizDruckDialog());
        EXPECT_EQ(treiber.laeufe, 1);
        // The offered margins were stored when the dialog opened; the typed
        // 33 was not taken.
        EXPECT_DOUBLE_EQ(oPrintSS->DruckLRandmm, 15);
        EXPECT_DOUBLE_EQ(oPrintSS->DruckORandmm, 20);
    }
    // The same call confirmed with OK: now the typed values replace the 15 and 20 that opening the
    // dialog stored.
    ModalTreiber treiber([](ThpForm& tf) {
        auto& f = dynamic_cast<TToolsDruckDialogForm&>(tf);
        tippe(f.elinks, QStringLiteral("33"));
        tippe(f.eoben, QStringLiteral("12"));
        QTest::mouseClick(f.btnEndexv4, Qt::LeftButton);
    });
    EXPECT_TRUE(notizDruckDialog());
    EXPECT_DOUBLE_EQ(oPrintSS->DruckLRandmm, 33);
    EXPECT_DOUBLE_EQ(oPrintSS->DruckORandmm, 12);
}

TEST_F(DruckMemoTest, PrintSettingsFontTextAndRounding)
{
    // The style is a set of bit flags and each flag adds its word behind the size. Style 0 adds
    // nothing, not even a trailing blank.
    EXPECT_EQ(TToolsDruckDialogCtrl::SchriftText(QStringLiteral("Arial"), 10, fsBold | fsItalic),
              QStringLiteral("Arial  10pt fett kursiv"));
    EXPECT_EQ(TToolsDruckDialogCtrl::SchriftText(QStringLiteral("Arial"), 9, 0), QStringLiteral("Arial  9pt"));
    // A margin not offered shows the service's value in whole millimetres;
    // an offered font is changeable and described with its style.
    oPrintSS->DruckRRandmm = 12.6;
    oPrintSS->DruckURandmm = 12.5; // a half goes to the even neighbour
    ModalTreiber treiber([](ThpForm& tf) {
        auto& f = dynamic_cast<TToolsDruckDialogForm&>(tf);
        EXPECT_EQ(f.erechts->text().trimmed(), QStringLiteral("13"));
        // Rounding halves upwards would show 13 here as well, so this value tells the two kinds of
        // rounding apart. The 12.6 above gives 13 either way.
        EXPECT_EQ(f.eunten->text().trimmed(), QStringLiteral("12"));
        EXPECT_TRUE(f.btnschrift->isEnabled());
        EXPECT_EQ(f.lschrift->text(), QStringLiteral("Arial  10pt fett kursiv"));
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    TToolsDruckDialogCtrl c;
    // Left and top get 10, the right and bottom margins 0. The two zeros make the dialog fall back
    // on the 12.6 and 12.5 set above.
    c.InitDirekt(5, 10, 0, 10, 0, false, QStringLiteral("Arial"), 10, QColor(), fsBold | fsItalic);
    EXPECT_FALSE(c.Execute());
    EXPECT_EQ(treiber.laeufe, 1);
}

// --- Notes editor ----------------------------------------------------------------------------

TEST_F(DruckMemoTest, NotesTextModeAndPosition)
{
    // The text replaces the lines; Bottom 0 leaves the window centred and
    // the bounds come back all the same; OK writes no file.
    for (const int groesse : {9, 12}) {
        SCOPED_TRACE(groesse);
        schrift(groesse);
        ModalTreiber treiber([groesse](ThpForm& tf) {
            auto& f = dynamic_cast<TToolsMemoForm&>(tf);
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Notizen"));
            EXPECT_EQ(f.memo1->toPlainText(), QStringLiteral("neu 1\nneu 2"));
            // An empty file name selects text mode, which works in memo1; richedit1 belongs to
            // file mode. The two are never shown together in these tests.
            EXPECT_TRUE(f.richedit1->isHidden());
            EXPECT_TRUE(f.lhinweistext->isHidden());
            // The third of the three flags in the call below is false, and with it the e-mail
            // button is hidden. The mail tests pass true.
            EXPECT_TRUE(f.bkEMailXv4->isHidden());
            EXPECT_FALSE(f.btndruckxv4->isHidden());
            // Ctrl+End puts the cursor behind the last line, so that the typed text lengthens "neu
            // 2" and does not land at the start.
            QTest::keyClick(f.memo1, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(f.memo1, QStringLiteral(" QRV"));
            EXPECT_TRUE(f.grab().save(bild(QStringLiteral("notizen_%1.png").arg(groesse))));
            QTest::mouseClick(f.btnEndexv4, Qt::LeftButton);
        });
        // One line more than the new text has: if the lines were overwritten one by one and not
        // replaced as a whole, "alt 3" would be left over.
        QStringList zeilen{QStringLiteral("alt 1"), QStringLiteral("alt 2"), QStringLiteral("alt 3")};
        QString text = QStringLiteral("neu 1\r\nneu 2");
        // The rectangle is built from two corners, so it is only 100 - 40 + 1 = 61 wide. A width
        // above 100 and a positive bottom afterwards can therefore only come from the real window.
        QRect pos(QPoint(40, 30), QPoint(100, 0)); // Bottom 0
        // The folder's files before the call, compared with those after it to show that OK in text
        // mode creates none.
        const QStringList vorher = QDir(dir.path()).entryList(QDir::Files);
        EXPECT_TRUE(oToolsFkt->EingabeMemo(QString(), &zeilen, text, QString(), true, true, false, QString(), &pos,
                                           QString()));
        EXPECT_EQ(zeilen, (QStringList{QStringLiteral("neu 1"), QStringLiteral("neu 2 QRV")}));
        // The widget separates lines by a bare line feed; the text handed back has CR LF between
        // the lines and none after the last.
        EXPECT_EQ(text, QStringLiteral("neu 1\r\nneu 2 QRV"));
        EXPECT_GT(pos.bottom(), 0);
        EXPECT_GT(pos.width(), 100);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), vorher);
    }
    // A given position is taken; Esc cancels, keeps the text and still
    // reports where the window was.
    ModalTreiber treiber([](ThpForm& tf) {
        auto& f = dynamic_cast<TToolsMemoForm&>(tf);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Titel"));
        EXPECT_FALSE(f.lhinweistext->isHidden());
        EXPECT_EQ(f.lhinweistext->text(), QStringLiteral("Hinweis"));
        QTest::keyClicks(f.memo1, QStringLiteral("xyz"));
        QTest::keyClick(f.memo1, Qt::Key_Escape);
    });
    QString text = QStringLiteral("bleibt");
    // QRect counts both corners as inside, so right is left + width - 1: 50 + 699 gives a width of
    // 700, and 60 + 499 a height of 500.
    QRect pos(QPoint(50, 60), QPoint(50 + 699, 60 + 499));
    // Null is allowed for the line list: the text then goes in and out through the string alone.
    EXPECT_FALSE(oToolsFkt->EingabeMemo(QStringLiteral("Titel"), nullptr, text, QString(), false, false, false,
                                        QString(), &pos, QStringLiteral("Hinweis")));
    EXPECT_EQ(text, QStringLiteral("bleibt"));
    EXPECT_EQ(pos.width(), 700);
    EXPECT_EQ(pos.height(), 500);
}

// The steps share one file and build on each other: OK without an edit, Cancel after an edit, OK
// after an edit, and last a file that does not exist. The first two must leave the original bytes,
// because the third expects its new line behind them.
TEST_F(DruckMemoTest, NotesFileModeWritesOnlyAChange)
{
    const QString pfad = dir.filePath(QStringLiteral("QA1QRP.CBR"));
    // No final line break and a Windows-1252 umlaut: an unchanged OK must
    // keep these bytes.
    const QByteArray original = "START-OF-LOG: 3.0\r\nNAME: J\xfcrgen\r\nEND-OF-LOG:";
    {
        // The block ends the QFile's life, which flushes and closes it. The editor would otherwise
        // read a file whose bytes may still be in the buffer.
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
    }
    ModalTreiber treiber([](ThpForm& tf) {
        auto& f = dynamic_cast<TToolsMemoForm&>(tf);
        EXPECT_TRUE(f.memo1->isHidden());
        EXPECT_FALSE(f.richedit1->isHidden());
        EXPECT_EQ(f.richedit1->toPlainText(), QString::fromUtf8("START-OF-LOG: 3.0\nNAME: Jürgen\nEND-OF-LOG:"));
        QTest::mouseClick(f.btnEndexv4, Qt::LeftButton);
    });
    QString text;
    EXPECT_TRUE(oToolsFkt->EingabeMemo(QStringLiteral("Contest-Log"), nullptr, text, pfad, true, true, true,
                                       QString(), nullptr, QString()));
    // Compared as bytes, because a rewrite would be invisible in the text: it would only add CR LF
    // behind "END-OF-LOG:", as the edited file below shows.
    EXPECT_EQ(lies(pfad), original);

    // Cancel after an edit writes nothing.
    {
        ModalTreiber t2([](ThpForm& tf) {
            auto& f = dynamic_cast<TToolsMemoForm&>(tf);
            QTest::keyClicks(f.richedit1, QStringLiteral("X"));
            QTest::mouseClick(f.btnabbruchxv4, Qt::LeftButton);
        });
        EXPECT_FALSE(oToolsFkt->EingabeMemo(QStringLiteral("Contest-Log"), nullptr, text, pfad, true, true, true,
                                            QString(), nullptr, QString()));
        EXPECT_EQ(lies(pfad), original);
    }
    // An edit is written back as Windows-1252 lines with CR LF.
    ModalTreiber t3([](ThpForm& tf) {
        auto& f = dynamic_cast<TToolsMemoForm&>(tf);
        // The last line has no line break, so Return at the very end opens a fourth line and
        // leaves the third as it is.
        f.richedit1->moveCursor(QTextCursor::End);
        QTest::keyClick(f.richedit1, Qt::Key_Return);
        f.richedit1->insertPlainText(QString::fromUtf8("Grüße")); // QTest types ASCII only
        QTest::mouseClick(f.btnEndexv4, Qt::LeftButton);
    });
    EXPECT_TRUE(oToolsFkt->EingabeMemo(QStringLiteral("Contest-Log"), nullptr, text, pfad, true, true, true, QString(),
                                       nullptr, QString()));
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows: "\xdfe" would be read as one number. In the file each line ends with CR LF, the
    // last one included.
    EXPECT_EQ(lies(pfad), QByteArray("START-OF-LOG: 3.0\r\nNAME: J\xfcrgen\r\nEND-OF-LOG:\r\nGr\xfc\xdf" "e\r\n"));
    // The returned text differs from the file in its end: there is no line break behind the last
    // line.
    EXPECT_EQ(text, QString::fromUtf8("START-OF-LOG: 3.0\r\nNAME: Jürgen\r\nEND-OF-LOG:\r\nGrüße"));

    // A file that cannot be read: no window, one message that names it, False.
    ModalTreiber t4([](ThpForm& tf) { tf.done(mrOk); });
    // Drops the messages recorded so far, so that the count of one below belongs to this call.
    antworten->anfragen.clear();
    EXPECT_FALSE(oToolsFkt->EingabeMemo(QString(), nullptr, text, dir.filePath(QStringLiteral("fehlt.txt")), false,
                                        false, false, QString(), nullptr, QString()));
    // The driver would have closed a window with mrOk, so a window opened by mistake shows up as a
    // run here and does not block the test.
    EXPECT_EQ(t4.laeufe, 0);
    ASSERT_EQ(antworten->anfragen.size(), 1u);
    EXPECT_EQ(antworten->anfragen[0].art, QStringLiteral("hpFehler"));
    EXPECT_TRUE(antworten->anfragen[0].text.contains(QStringLiteral("fehlt.txt")))
        << antworten->anfragen[0].text.toStdString();
}

// An edited file that cannot be written back is told once and keeps the
// editor open with the operator's text.
TEST_F(DruckMemoTest, NotesFileThatCannotBeWrittenKeepsTheEditorOpen)
{
    const QString pfad = dir.filePath(QStringLiteral("QA1QRP.LOG"));
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("QSO 1\r\n");
    }
    // Filled inside the lambda, since the editor is gone once EingabeMemo returns. The start
    // values make the test fail if the lambda ends early: a failed ASSERT in it leaves only the
    // lambda, not the test.
    bool offenNachOk = false;
    int fehler = -1;
    ModalTreiber treiber([&](ThpForm& tf) {
        auto& f = dynamic_cast<TToolsMemoForm&>(tf);
        // The file's place is taken by a folder: the write must fail.
        ASSERT_TRUE(QFile::remove(pfad));
        // A folder of the same name cannot be opened for writing, whatever rights the user running
        // the test has. The file had been read before this, so only the write is affected.
        ASSERT_TRUE(QDir().mkdir(pfad));
        f.richedit1->moveCursor(QTextCursor::End);
        f.richedit1->insertPlainText(QStringLiteral("QSO 2"));
        antworten->anfragen.clear();
        // The click is handled before mouseClick returns, the attempt to write and its message
        // included. The window's state can therefore be read on the next line.
        QTest::mouseClick(f.btnEndexv4, Qt::LeftButton);
        offenNachOk = f.isVisible();
        fehler = int(antworten->anfragen.size());
        EXPECT_TRUE(f.richedit1->toPlainText().contains(QStringLiteral("QSO 2")));
        // The editor is still open after the failed write and has to be cancelled, which is why
        // the call returns false.
        QTest::mouseClick(f.btnabbruchxv4, Qt::LeftButton);
    });
    QString text;
    EXPECT_FALSE(oToolsFkt->EingabeMemo(QStringLiteral("Contest-Log"), nullptr, text, pfad, true, true, true,
                                        QString(), nullptr, QString()));
    EXPECT_EQ(treiber.laeufe, 1);
    EXPECT_TRUE(offenNachOk);
    EXPECT_EQ(fehler, 1);
    EXPECT_TRUE(gefragt(QStringLiteral("hpFehler"), QStringLiteral("QA1QRP.LOG")));
}

// The editor's right-click menu is drawn and sized by the program's menu
// routines at the window's scale, as its other menus are.
TEST_F(DruckMemoTest, NotesMenuIsDrawnByTheProgramsMenuRoutines)
{
    const QString pfad = dir.filePath(QStringLiteral("NOTIZ.TXT"));
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Notiz\r\n");
    }
    for (int groesse : {9, 12}) {
        schrift(groesse);
        ModalTreiber treiber([&](ThpForm& tf) {
            auto& f = dynamic_cast<TToolsMemoForm&>(tf);
            QMenu* m = f.menue;
            ASSERT_NE(m, nullptr);
            // The signal is emitted directly, with a point inside the editor. The menu opens
            // without blocking, and processEvents lets it be shown and laid out before its item
            // sizes are read.
            emit f.richedit1->customContextMenuRequested(QPoint(20, 20));
            QApplication::processEvents();
            ASSERT_TRUE(m->isVisible());
            QStringList texte;
            for (QAction* a : m->actions()) {
                texte << menueCaption(a);
                // The measuring routine needs a canvas with a live painter, and one pixel is
                // enough because nothing is drawn. The order of declaration matters: the painter
                // must be destroyed before the image it paints on.
                QImage eins(1, 1, QImage::Format_ARGB32_Premultiplied);
                QPainter p(&eins);
                TGrafikCanvas c(p);
                std::int32_t b = 0, h = 0;
                ToLayout->GlobPopupMeasureItem(a, c, b, h, &f);
                // The height must match exactly, but the width only as a minimum: the items of a
                // menu share one column, so a short caption gets the width of the widest.
                EXPECT_EQ(m->actionGeometry(a).height(), h) << texte.last().toStdString();
                // The minimum width of the routines holds for every item.
                EXPECT_GE(m->actionGeometry(a).width(), b) << texte.last().toStdString();
                EXPECT_GE(b, f.Wert2ScreenX(120, eFontFaktorWidth));
            }
            EXPECT_EQ(texte, (QStringList{QString::fromUtf8("zurück"), QStringLiteral("-"),
                                          QStringLiteral("Kopieren"), QStringLiteral("Ausschneiden"),
                                          QString::fromUtf8("Einfügen"), QString::fromUtf8("Rückgängig")}));
            // Index 2 is "Kopieren", as index 1 is the separator. The picture then shows one item
            // highlighted.
            m->setActiveAction(m->actions().at(2));
            QApplication::processEvents();
            EXPECT_TRUE(m->grab().save(bild(QStringLiteral("notizen_menue_%1.png").arg(groesse))));
            m->close();
            QTest::mouseClick(f.btnabbruchxv4, Qt::LeftButton);
        });
        QString text;
        EXPECT_FALSE(oToolsFkt->EingabeMemo(QStringLiteral("Notiz"), nullptr, text, pfad, true, true, true,
                                            QString(), nullptr, QString()));
        EXPECT_EQ(treiber.laeufe, 1);
    }
    // The last pass left the shared layout at 12 points.
    schrift(9);
}

// Printing in text mode leaves MEMO.TMP and prints inside the margins
// confirmed in the print settings.
TEST_F(DruckMemoTest, NotesPrintUsesTheConfirmedMargins)
{
    const QString pdf = dir.filePath(QStringLiteral("notiz.pdf"));
    // Sends the print to a PDF file, which is read back below. It must be set before the print
    // button is clicked.
    oPrintSS->setAusgabeDatei(pdf);
    // One driver serves two windows. The click on the print button opens the print settings inside
    // the editor's own run, so the lambda is entered a second time before the first entry goes on
    // to Cancel. That makes two runs in all.
    ModalTreiber treiber([](ThpForm& tf) {
        if (auto* d = dynamic_cast<TToolsDruckDialogForm*>(&tf)) {
            tippe(d->elinks, QStringLiteral("40"));
            tippe(d->eoben, QStringLiteral("50"));
            QTest::mouseClick(d->btnEndexv4, Qt::LeftButton);
            return;
        }
        auto& f = dynamic_cast<TToolsMemoForm&>(tf);
        QTest::mouseClick(f.btndruckxv4, Qt::LeftButton);
        QTest::mouseClick(f.btnabbruchxv4, Qt::LeftButton);
    });
    QString text = QString::fromUtf8("Notiz für QA1QRP\r\nzweite Zeile");
    // False because the editor is cancelled at the end; printing does not depend on OK.
    EXPECT_FALSE(oToolsFkt->EingabeMemo(QString(), nullptr, text, QString(), true, true, false, QString(), nullptr,
                                        QString()));
    EXPECT_EQ(treiber.laeufe, 2);
    const QString tmp = QDir(oSetups->DirTemp()).filePath(QStringLiteral("MEMO.TMP"));
    // The temporary file has one byte per umlaut and CR LF behind each line, the last one
    // included, although the text passed in ends without one.
    EXPECT_EQ(lies(tmp), QByteArray("Notiz f\xfcr QA1QRP\r\nzweite Zeile\r\n"));
    const QString seite = testhilfe::pdfSeitenText(pdf, 1);
    EXPECT_TRUE(seite.contains(QString::fromUtf8("Notiz für QA1QRP"))) << seite.toStdString();
    EXPECT_TRUE(seite.contains(QStringLiteral("zweite Zeile")));
    const int dpi = 72;
    // The smallest rectangle around everything dark on the page, so its left and top edges show
    // where the print begins. At 72 dpi a pixel is about 0.35 mm: 40 mm lie near pixel 113 and 50
    // mm near pixel 142. The top gets more tolerance because letters begin a little below the
    // upper edge of their line.
    const QRect dunkel = testhilfe::dunklerBereich(testhilfe::pdfSeitenBild(pdf, 1, dpi));
    ASSERT_FALSE(dunkel.isEmpty());
    EXPECT_NEAR(testhilfe::pixelZuMm(dunkel.left(), dpi), 40, 2.5);
    EXPECT_NEAR(testhilfe::pixelZuMm(dunkel.top(), dpi), 50, 4);
    // Ends the redirection, so that later prints through this service do not go to this test's
    // PDF.
    oPrintSS->setAusgabeDatei(QString());
}

// Fixture for sending from the editor. It replaces the web service's hooks for opening an address,
// starting a program and asking for the default mail program, so no real mail program is started
// and each attempt lands in urls.
class MailTest : public DruckMemoTest {
protected:
    void SetUp() override
    {
        DruckMemoTest::SetUp();
        // Takes the plain mail link. Returning true reports that the address was opened; a false
        // would lead to the error message tested further down.
        oWebSS->adresseOeffnen = [this](const QUrl& u) {
            urls << u.toString();
            return true;
        };
        // Takes the program start. Program and arguments are joined by blanks, so an entry from
        // here begins with the program's name and one from adresseOeffnen with "mailto:". The
        // tests tell the two ways apart by that.
        oWebSS->programmStarter = [this](const QString& p, const QStringList& a) {
            urls << p + QLatin1Char(' ') + a.join(QLatin1Char(' '));
            return true;
        };
        // The command of the default mail program decides how an attachment is sent: with this one
        // the start goes through xdg-email, while a thunderbird command is started with its own
        // -compose arguments.
        oWebSS->standardMailAbfrage = [] { return QStringLiteral("evolution %u"); };
    }
    // The e-mail button with the save dialog answering ziel; the line
    // input takes the address.
    bool sende(const QString& ziel)
    {
        // Must be set before the click, as the save dialog answers with this name. The yes and no
        // answers are not set here: the caller gives them with skript beforehand.
        dialoge.dateiName = ziel;
        ModalTreiber treiber([](ThpForm& tf) {
            if (auto* z = dynamic_cast<TToolsZeileEingForm*>(&tf)) {
                EXPECT_EQ(z->windowTitle(), QStringLiteral("Datei mit EMail versenden"));
                QTest::keyClicks(z->eZeile, QStringLiteral("log@example.org"));
                QTest::mouseClick(z->btnOK, Qt::LeftButton);
                return;
            }
            auto& f = dynamic_cast<TToolsMemoForm&>(tf);
            EXPECT_FALSE(f.bkEMailXv4->isHidden());
            // This click runs the whole way of sending, with save dialog, questions and address
            // window, and returns only when it is done. The editor is cancelled after that, so
            // sende returns false even when the mail went out.
            QTest::mouseClick(f.bkEMailXv4, Qt::LeftButton);
            QTest::mouseClick(f.btnabbruchxv4, Qt::LeftButton);
        });
        QString text = QStringLiteral("Zeile 1\r\nZeile 2");
        return oToolsFkt->EingabeMemo(QStringLiteral("Contest-Log"), nullptr, text, QString(), true, true, true,
                                      QString(), nullptr, QString());
    }
    // One entry for each start of a mail. It collects until it is cleared, so a test that sends
    // more than once has to empty it in between.
    QStringList urls;
};

// The attachment way with two yes answers. The call is QA1QRP/P: the mail holds it once with an
// underscore for the slash and once, in the sentence of its text, unchanged.
TEST_F(MailTest, AttachmentMailCarriesTheCallInBothForms)
{
    const QString ziel = dir.filePath(QStringLiteral("mail.txt"));
    skript({mrYes, mrYes}); // send by e-mail? yes; as attachment? yes
    EXPECT_FALSE(sende(ziel));
    EXPECT_EQ(lies(ziel), QByteArray("Zeile 1\r\nZeile 2\r\n"));
    ASSERT_EQ(urls.size(), 1);
    // The percent signs are decoded first, so that the expected parts can be written as plain
    // text.
    const QString url = QUrl::fromPercentEncoding(urls[0].toUtf8());
    EXPECT_TRUE(url.startsWith(QStringLiteral("xdg-email mailto:log@example.org"))) << url.toStdString();
    EXPECT_TRUE(url.contains(QStringLiteral("Datei QA1QRP_P"))) << url.toStdString();
    EXPECT_TRUE(url.contains(QStringLiteral("befindet sich die Datei von QA1QRP/P."))) << url.toStdString();
    EXPECT_TRUE(gefragt(QStringLiteral("hpJaNeinFrage"), QStringLiteral("Datei per EMail versenden?")));
}

TEST_F(MailTest, SimpleMailLinkAndNoMail)
{
    const QString ziel = dir.filePath(QStringLiteral("link.txt"));
    skript({mrYes, mrNo}); // yes to e-mail, no to the attachment way
    sende(ziel);
    ASSERT_EQ(urls.size(), 1);
    const QString url = QUrl::fromPercentEncoding(urls[0].toUtf8());
    EXPECT_TRUE(url.startsWith(QStringLiteral("mailto:log@example.org?subject=Datei von QA1QRP/P&body=")))
        << url.toStdString();
    // The link cannot carry an attachment, so its text ends with the full path of the written
    // file.
    EXPECT_TRUE(url.endsWith(ziel)) << url.toStdString();

    // No to "Datei per EMail versenden?": the file is there, nothing sent.
    urls.clear();
    const QString ziel2 = dir.filePath(QStringLiteral("nein.txt"));
    // One answer only, because after a No the question about the attachment is not asked.
    skript({mrNo});
    dialoge.dateiName = ziel2;
    // This driver expects the editor alone. If the address window opened after all, the cast to a
    // reference would throw, and laeufe would not be 1.
    ModalTreiber treiber([](ThpForm& tf) {
        auto& f = dynamic_cast<TToolsMemoForm&>(tf);
        QTest::mouseClick(f.bkEMailXv4, Qt::LeftButton);
        QTest::mouseClick(f.btnabbruchxv4, Qt::LeftButton);
    });
    QString text = QStringLiteral("Text");
    oToolsFkt->EingabeMemo(QStringLiteral("Contest-Log"), nullptr, text, QString(), true, true, true, QString(),
                           nullptr, QString());
    EXPECT_EQ(treiber.laeufe, 1);
    EXPECT_EQ(lies(ziel2), QByteArray("Text\r\n"));
    EXPECT_TRUE(urls.isEmpty());
}

// Without a mail program neither way of sending starts a mail: one message
// says so, naming the file and its folder, so that the operator can attach
// it by hand; the file is written all the same.
TEST_F(MailTest, AMailProgramThatCannotBeStartedIsSaidOnceWithTheFile)
{
    // Both hooks report failure, replacing those from SetUp, because each way of sending uses a
    // different one of them.
    oWebSS->programmStarter = [](const QString&, const QStringList&) { return false; };
    oWebSS->adresseOeffnen = [](const QUrl&) { return false; };
    struct Fall {
        const char* name;
        std::deque<int> antworten; // send by e-mail?, as attachment?
    };
    for (const Fall& f : {Fall{"anhang", {mrYes, mrYes}}, Fall{"link", {mrYes, mrNo}}}) {
        SCOPED_TRACE(f.name);
        const QString ziel = dir.filePath(QStringLiteral("ohne-%1.txt").arg(QLatin1String(f.name)));
        skript(f.antworten);
        sende(ziel);
        EXPECT_EQ(lies(ziel), QByteArray("Zeile 1\r\nZeile 2\r\n"));
        QStringList fehler;
        // The record also holds the yes/no questions of the sending, so only the entries of the
        // error kind are counted.
        for (const TDialogAnfrage& a : antworten->anfragen)
            if (a.art == QLatin1String("hpFehler"))
                fehler << a.text;
        ASSERT_EQ(fehler.size(), 1) << fehler.join(QStringLiteral("\n---\n")).toStdString();
        EXPECT_TRUE(fehler[0].contains(QString::fromUtf8("„ohne-%1.txt“").arg(QLatin1String(f.name))))
            << fehler[0].toStdString();
        EXPECT_TRUE(fehler[0].contains(QDir::toNativeSeparators(dir.path()))) << fehler[0].toStdString();
    }
}

// A mail sends a copy under the name the operator chose: the editor's own
// file stays its file, and OK afterwards writes the edited text there, as
// after "als Datei speichern", whichever way the mail goes or when none is
// sent.
TEST_F(MailTest, OkAfterAMailWritesTheEditorsOwnFile)
{
    struct Fall {
        const char* name;
        std::deque<int> antworten; // send by e-mail?, as attachment?
        const char* url;           // how the mail starts; empty: none sent
    };
    // The three ways differ in what reaches urls: the attachment way starts a program, the link
    // way opens an address, and without a mail nothing arrives. The file handling checked below
    // must be the same for all three.
    const Fall faelle[] = {
        {"anhang", {mrYes, mrYes}, "thunderbird -compose to='log@example.org',attachment='file://"},
        {"link", {mrYes, mrNo}, "mailto:log@example.org?subject="},
        {"keine", {mrNo}, ""},
    };
    // A mail program that takes the attachment by its name.
    oWebSS->standardMailAbfrage = [] { return QStringLiteral("thunderbird -compose %u"); };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString eigene = dir.filePath(QStringLiteral("QA1QRP-%1.LOG").arg(QLatin1String(f.name)));
        const QString kopie = dir.filePath(QStringLiteral("kopie-%1.txt").arg(QLatin1String(f.name)));
        {
            QFile alt(eigene);
            ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
            ASSERT_EQ(alt.write("QSO 1\r\n"), 7);
        }
        // urls collects over all passes, and the check below wants exactly the one entry of this
        // pass.
        urls.clear();
        skript(f.antworten);
        dialoge.dateiName = kopie;
        ModalTreiber treiber([](ThpForm& tf) {
            if (auto* z = dynamic_cast<TToolsZeileEingForm*>(&tf)) {
                QTest::keyClicks(z->eZeile, QStringLiteral("log@example.org"));
                QTest::mouseClick(z->btnOK, Qt::LeftButton);
                return;
            }
            auto& m = dynamic_cast<TToolsMemoForm&>(tf);
            m.richedit1->moveCursor(QTextCursor::End);
            // The file's final CR LF does not show up as an empty line in the editor: "QSO 1" plus
            // this text makes two lines, not three.
            m.richedit1->insertPlainText(QStringLiteral("\nQSO 2"));
            // The order is the point here: the copy is written by the mail first, and the OK after
            // it must still go to the editor's own file. Were the editor to take over the copy's
            // name, eigene would keep its old single line.
            QTest::mouseClick(m.bkEMailXv4, Qt::LeftButton);
            QTest::mouseClick(m.btnEndexv4, Qt::LeftButton);
        });
        QString text;
        EXPECT_TRUE(oToolsFkt->EingabeMemo(QStringLiteral("Contest-Log"), nullptr, text, eigene, true, true, true,
                                           QString(), nullptr, QString()));
        EXPECT_EQ(lies(kopie), QByteArray("QSO 1\r\nQSO 2\r\n"));
        EXPECT_EQ(lies(eigene), QByteArray("QSO 1\r\nQSO 2\r\n"));
        // An empty string stands for "no mail expected". The pass ends here, because there is no
        // entry whose text could be compared.
        if (*f.url == 0) {
            EXPECT_TRUE(urls.isEmpty());
            continue;
        }
        ASSERT_EQ(urls.size(), 1);
        const QString url = QUrl::fromPercentEncoding(urls[0].toUtf8());
        EXPECT_TRUE(url.startsWith(QLatin1String(f.url))) << url.toStdString();
        // The mail names the copy it sends, never the editor's own file.
        EXPECT_TRUE(url.contains(kopie)) << url.toStdString();
        EXPECT_FALSE(url.contains(eigene)) << url.toStdString();
    }
}

// The contest note and rules file open in the editor through the contest
// services: caption, buttons by caption, the note's window place.
TEST_F(DruckMemoTest, ContestNoteAndRulesOpenInTheEditor)
{
    const QString pfad = dir.filePath(QStringLiteral("notiz.txt"));
    ASSERT_TRUE(ersetzeTextDatei(pfad, {QStringLiteral("eine Notiz")}));
    struct Fall {
        const char* titel;
        bool mitPosition;
    };
    // The caption alone decides whether the window's place is reported back: for "Notiz" it is,
    // for "Contestregeln" the rectangle must stay as it was passed.
    for (const Fall fall : {Fall{"Notiz", true}, Fall{"Contestregeln", false}}) {
        SCOPED_TRACE(fall.titel);
        ModalTreiber treiber([&fall](ThpForm& tf) {
            auto& f = dynamic_cast<TToolsMemoForm&>(tf);
            EXPECT_EQ(f.windowTitle(), QString::fromLatin1(fall.titel));
            EXPECT_TRUE(f.bkEMailXv4->isHidden());
            EXPECT_FALSE(f.btndruckxv4->isHidden());
            EXPECT_FALSE(f.btnSpeichernXv4->isHidden());
            EXPECT_EQ(f.richedit1->toPlainText(), QStringLiteral("eine Notiz"));
            QTest::mouseClick(f.btnEndexv4, Qt::LeftButton);
        });
        QRect fenster(20, 30, 640, 400);
        contestUmfeld().EingabeMemo(QString::fromLatin1(fall.titel), fenster, pfad);
        EXPECT_EQ(treiber.laeufe, 1);
        // Only the size is compared for the note, as the window may come to lie elsewhere on the
        // screen. For the rules not a single value may change.
        if (!fall.mitPosition)
            EXPECT_EQ(fenster, QRect(20, 30, 640, 400));
        else
            EXPECT_EQ(fenster.size(), QSize(640, 400));
    }
}

// A Cabrillo file, once written, opens as "Contest-Log" with the hint.
TEST_F(DruckMemoTest, WrittenExportOpensInTheEditor)
{
    // A fatal failure in the helper leaves only the helper. The macro ends the test as well, so
    // that it does not go on without a log.
    ASSERT_NO_FATAL_FAILURE(legeLogAn('U'));
    rec.CabrilloHinweis = "Nur eine Datei pro Station";
    const QString pfad = zielDatei(QStringLiteral("log.cbr"));
    ModalTreiber treiber([](ThpForm& tf) {
        auto& f = dynamic_cast<TToolsMemoForm&>(tf);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Contest-Log"));
        EXPECT_EQ(f.lhinweistext->text(), QStringLiteral("Bitte beachten:\nNur eine Datei pro Station"));
        EXPECT_FALSE(f.bkEMailXv4->isHidden());
        EXPECT_EQ(f.richedit1->toPlainText(), QStringLiteral("ZEILE"));
        QTest::mouseClick(f.btnEndexv4, Qt::LeftButton);
    });
    // The calls need this order: choose the kind of output, open the file, write, close.
    // Entferne_Datei closes the file and then opens the editor on it, so the driver must already
    // exist and the hint must already stand in rec.
    ASSERT_TRUE(oAlleRout->InitDrucker(eDruckContest_Cabrillo));
    ASSERT_TRUE(oAlleRout->InitDatei(eDruckContest_Cabrillo, *kopf, rec, 0));
    oAlleRout->StrOut(QStringLiteral("Zeile"));
    oAlleRout->Entferne_Datei(rec);
    EXPECT_EQ(treiber.laeufe, 1);
    // The line was written as "Zeile" and comes out in capitals in the Cabrillo file. OK without
    // an edit leaves the bytes alone.
    EXPECT_EQ(lies(pfad), QByteArray("ZEILE\r\n"));
    // A CSV file is closed without the editor.
    zielDatei(QStringLiteral("log.csv"));
    ASSERT_TRUE(oAlleRout->InitDrucker(eDruckContest_CSV));
    ASSERT_TRUE(oAlleRout->InitDatei(eDruckContest_CSV, *kopf, rec, 0));
    oAlleRout->Entferne_Datei(rec);
    // Still the one run from the Cabrillo file: the CSV file opened no further window.
    EXPECT_EQ(treiber.laeufe, 1);
}

// --- Locator calculator ---------------------------------------------------------------------

TEST_F(DruckMemoTest, CalculatorDistanceCoordinatesAndTakeOver)
{
    for (const int groesse : {9, 12}) {
        SCOPED_TRACE(groesse);
        schrift(groesse);
        ModalTreiber treiber([groesse](ThpForm& tf) {
            auto& f = dynamic_cast<TToolsKalklocForm&>(tf);
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Locatorberechnungen"));
            EXPECT_FALSE(f.btnuebernahme->isEnabled());
            // A locator to itself: 0 km, beam 0, no error.
            QTest::keyClicks(f.eLoc1, QStringLiteral("jn58aa"));
            QTest::keyClicks(f.eLoc2, QStringLiteral("JN58AA"));
            QTest::mouseClick(f.btnEntfernung, Qt::LeftButton);
            EXPECT_EQ(f.lQRB->text().trimmed(), QStringLiteral("0"));
            EXPECT_EQ(f.lBeam->text().trimmed(), QStringLiteral("0,00"));
            // A four-character locator is the centre of its subsquare MM.
            QTest::keyClicks(f.eKLoc[0], QStringLiteral("JN58"));
            QTest::mouseClick(f.btnKoordinaten[0], Qt::LeftButton);
            const QStringList kurz{f.lKB[0][0]->text(), f.lKB[0][1]->text(), f.lKB[0][2]->text(),
                                   f.lKL[0][0]->text(), f.lKL[0][1]->text(), f.lKL[0][2]->text(),
                                   f.lKB[0][3]->text(), f.lKL[0][3]->text()};
            // JN58 begins at 48 degrees north and 10 degrees east. M is number 12 counted from A =
            // 0, and a subsquare is 2.5 minutes high and 5 minutes wide: 12 x 2.5 + 1.25 = 31.25
            // minutes, that is 31 min 15 sec, and 12 x 5 + 2.5 = 62.5 minutes, that is one degree
            // more, 2 min and 30 sec.
            EXPECT_EQ(kurz, (QStringList{"48 grd", "31 min", "15 sec", "11 grd", "2 min", "30 sec", "Nord", "Ost"}));
            tippe(f.eKLoc[0], QStringLiteral("JN58MM"));
            QTest::mouseClick(f.btnKoordinaten[0], Qt::LeftButton);
            EXPECT_EQ(f.lKB[0][1]->text(), QStringLiteral("31 min"));
            EXPECT_EQ(f.lKL[0][2]->text(), QStringLiteral("30 sec"));
            // All six inputs 0: an empty locator, take-over enabled.
            QTest::mouseClick(f.btnSuchen[0], Qt::LeftButton);
            EXPECT_TRUE(f.lSLoc[0]->text().isEmpty());
            EXPECT_TRUE(f.btnuebernahme->isEnabled());
            // Back to a real point, in the first notation.
            tippe(f.eSB[0][0], QStringLiteral("48"));
            tippe(f.eSB[0][1], QStringLiteral("31"));
            tippe(f.eSL[0][0], QStringLiteral("11"));
            tippe(f.eSL[0][1], QStringLiteral("2"));
            // Index 1 is east. With west the same numbers would lie in another field, and the
            // result would not begin with JN.
            f.eSLRicht[0]->setCurrentIndex(1);
            QTest::mouseClick(f.btnSuchen[0], Qt::LeftButton);
            // The seconds were left at 0. The point still falls into MM, because 31 / 2.5 and 62 /
            // 5 both give 12.4 and only the whole part 12 counts.
            EXPECT_EQ(f.lSLoc[0]->text(), QStringLiteral("JN58MM"));
            EXPECT_TRUE(f.grab().save(bild(QStringLiteral("locatorberechnungen_%1.png").arg(groesse))));
            QTest::mouseClick(f.btnuebernahme, Qt::LeftButton);
        });
        // A value that must vanish: the take-over button replaces it by the locator found, and
        // Cancel, as the next test shows, empties it.
        QString ergebnis = QStringLiteral("alt");
        oToolsFkt->ZeigeKalkloc(ergebnis);
        EXPECT_EQ(treiber.laeufe, 1);
        EXPECT_EQ(ergebnis, QStringLiteral("JN58MM"));
    }
}

TEST_F(DruckMemoTest, CalculatorNotationsAndMinuteChecks)
{
    ModalTreiber treiber([this](ThpForm& tf) {
        auto& f = dynamic_cast<TToolsKalklocForm&>(tf);
        // "grd (dec)" shows only the third pair of groups.
        f.eGradauswahl->setFocus();
        // Each Down key moves the selection on by one, so two lead from the first notation to the
        // third, whose groups have index 2.
        QTest::keyClick(f.eGradauswahl, Qt::Key_Down);
        QTest::keyClick(f.eGradauswahl, Qt::Key_Down);
        EXPECT_EQ(f.eGradauswahl->currentText(), QStringLiteral("grd (dec)"));
        for (int g = 0; g < 3; ++g) {
            EXPECT_EQ(f.Koordinaten[g]->isVisible(), g == 2) << g;
            EXPECT_EQ(f.Suchen[g]->isVisible(), g == 2) << g;
        }
        EXPECT_TRUE(f.grab().save(bild(QStringLiteral("locatorberechnungen_dec.png"))));
        tippe(f.eKLoc[2], QStringLiteral("JN58MM"));
        QTest::mouseClick(f.btnKoordinaten[2], Qt::LeftButton);
        // The same centre in decimal degrees: 31.25 / 60 = 0.5208 and 2.5 / 60 = 0.0417, shown
        // with three places and a decimal comma.
        EXPECT_EQ(f.lKB[2][0]->text().trimmed(), QStringLiteral("48,521 grd"));
        EXPECT_EQ(f.lKL[2][0]->text().trimmed(), QStringLiteral("11,042 grd"));
        // Notation 2: 60 minutes pass, 60,5 gives the hint.
        QTest::keyClick(f.eGradauswahl, Qt::Key_Up);
        ThpEdit* min = f.eSB[1][1];
        tippe(min, QStringLiteral("60"));
        // The check is called directly and returns whether the entry is accepted. The limit of 60
        // itself is allowed; anything above it is refused with a message.
        EXPECT_TRUE(f.eSBmin2Exit(min));
        EXPECT_FALSE(gefragt(QStringLiteral("hpHinweis"), QStringLiteral("0..60")));
        tippe(min, QStringLiteral("60,5"));
        EXPECT_FALSE(f.eSBmin2Exit(min));
        EXPECT_TRUE(gefragt(QStringLiteral("hpHinweis"), QStringLiteral("Minuten- und Sekundenangaben")));
        // An invalid locator keeps the values shown and reports the error.
        tippe(f.eKLoc[1], QStringLiteral("ZZ99"));
        QTest::mouseClick(f.btnKoordinaten[1], Qt::LeftButton);
        EXPECT_TRUE(gefragt(QStringLiteral("hpFehler"), QStringLiteral("Koordinaten")));
        QTest::mouseClick(f.btnabbruchxv4, Qt::LeftButton);
    });
    QString ergebnis = QStringLiteral("alt");
    oToolsFkt->ZeigeKalkloc(ergebnis);
    EXPECT_TRUE(ergebnis.isEmpty());
}

// The calculation without its window. The three notations describe one point, 48 deg 31 min 15 sec
// north and 11 deg 2 min 30 sec east, and must lead to the same locator. East is passed as 'O'.
TEST_F(DruckMemoTest, CalculatorConversions)
{
    TToolKalkLocFkt k;
    // Decimal minutes split into minutes and seconds; notation 3 passes
    // the degrees with their sign.
    EXPECT_EQ(k.GetLocFromGM(48, 31.25, 'N', 11, 2.5, 'O'), QStringLiteral("JN58MM"));
    EXPECT_EQ(k.GetLocFromG(48.521, 'N', 11.042, 'O'), QStringLiteral("JN58MM"));
    EXPECT_EQ(k.GetLocFromGMS(48, 31, 15, 'N', 11, 2, 30, 'O'), QStringLiteral("JN58MM"));
    int bg = 0, lg = 0;
    double bm = 0, lm = 0;
    QChar br, lr;
    // ASSERT, because the output variables mean nothing after a refusal. FN20 covers 40 to 41
    // degrees north and 74 to 76 degrees west, which gives the 40, the N and the W below.
    ASSERT_TRUE(k.GetKoordinatenGM(QStringLiteral("FN20"), bg, bm, br, lg, lm, lr));
    EXPECT_EQ(bg, 40);
    EXPECT_EQ(br, QLatin1Char('N'));
    EXPECT_EQ(lr, QLatin1Char('W'));
    // Two characters name only a field, which is too coarse for a coordinate, so the call is
    // refused.
    EXPECT_FALSE(k.GetKoordinatenGM(QStringLiteral("ZZ"), bg, bm, br, lg, lm, lr));
}

} // namespace
} // namespace melvok::resultstest
