// The entry field's extras: the selection list and its file, the document,
// link and action buttons, the label hint, date and time completion.
#include "feld_fixture.h"

#include "services/network/weboop.h"
#include "core/text/cp1252.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QAbstractItemView>

#include <functional>

namespace melvok {
namespace {

using ExtrasFixture = FeldFixture;

// A file that cannot be opened reads as an empty array, just like an empty file. Where the
// difference matters, the test asks QFile::exists instead.
QByteArray liesDatei(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file is closed when f leaves scope, so the bytes are written before the caller loads them.
// The ASSERT ends only this helper; the calling test runs on.
void schreibeDatei(const QString& pfad, const QByteArray& b)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// The counts trace as follows: two spellings of DL1ABC and E3 to E21 make 2 + 19 = 21 entries, one
// more than the list holds. DL1ABC, added first, drops out, and the lower-case spelling becomes
// the last of the twenty.
TEST_F(ExtrasFixture, SelectionListKeepsTwentyNewestFirst)
{
    ThpEdit e(nullptr);
    e.resize(150, 23);
    // Blank text is refused while LeerErlaubt is off, so not even the combo box is created.
    e.AddAuswahl(QStringLiteral("   "));
    EXPECT_EQ(e.auswahlbox(), nullptr);
    e.AddAuswahl(QStringLiteral("DL1ABC"));
    ASSERT_NE(e.auswahlbox(), nullptr);
    // One entry offers no choice: the button comes only with the second.
    EXPECT_EQ(e.btnAuswahlbox(), nullptr);
    // Entries compare with case, so this spelling is a second entry and not a repeat of the first.
    e.AddAuswahl(QStringLiteral("dl1abc"));
    ASSERT_NE(e.btnAuswahlbox(), nullptr);
    EXPECT_FALSE(e.btnAuswahlbox()->isHidden());
    EXPECT_EQ(e.AuswahlEintraege(), (QStringList{"dl1abc", "DL1ABC"}));
    // The loop starts at 3 so that i equals the number of entries added so far.
    for (int i = 3; i <= 21; ++i)
        e.AddAuswahl(QStringLiteral("E%1").arg(i));
    const QStringList l = e.AuswahlEintraege();
    ASSERT_EQ(l.size(), 20);
    EXPECT_EQ(l.first(), QStringLiteral("E21"));
    EXPECT_EQ(l.last(), QStringLiteral("dl1abc")); // the oldest went
    // E5 is already in the list. It moves to the front instead of being added again, so the size
    // stays at 20 and nothing falls off the end.
    e.AddAuswahl(QStringLiteral("E5"));
    EXPECT_EQ(e.AuswahlEintraege().size(), 20);
    EXPECT_EQ(e.AuswahlEintraege().first(), QStringLiteral("E5"));
    EXPECT_EQ(e.AuswahlEintraege().count(QStringLiteral("E5")), 1);
    EXPECT_EQ(e.auswahlbox()->currentText(), QStringLiteral("E5"));

    // Writing text adds it; an empty text without LeerErlaubt drops list
    // and button.
    e.SetValue(QStringLiteral("G4XYZ"));
    EXPECT_EQ(e.AuswahlEintraege().first(), QStringLiteral("G4XYZ"));
    e.SetValue(QString());
    EXPECT_EQ(e.auswahlbox(), nullptr);
    EXPECT_EQ(e.btnAuswahlbox(), nullptr);

    // With LeerErlaubt an empty entry counts like any other.
    ThpEdit l2(nullptr);
    l2.LeerErlaubt = true;
    l2.AddAuswahl(QString());
    l2.AddAuswahl(QStringLiteral("x"));
    EXPECT_EQ(l2.AuswahlEintraege(), (QStringList{"x", ""}));
    QString s = QStringLiteral("bleibt");
    // With false the list is not written and the caller's string keeps its content.
    l2.SaveAuswahlListe(false, s);
    EXPECT_EQ(s, QStringLiteral("bleibt"));
    // The parts are added one after the other, each at the front, so "a;b;c" ends up reversed
    // ahead of the older entries: c, b, a, x and the empty one. In the saved string the empty
    // entry is what follows the last semicolon.
    l2.LoadAuswahlListe_(QStringLiteral("a;b;c"));
    l2.SaveAuswahlListe(true, s);
    EXPECT_EQ(s, QStringLiteral("c;b;a;x;"));
}

// The button and the combo box take turns: opening the list hides the button and shows the box,
// and closing it swaps them back. The window has to be active first, as the field cannot take the
// focus otherwise.
TEST_F(ExtrasFixture, DropDownButtonOpensTheListAndAChoiceFillsTheField)
{
    ThpForm f;
    auto* e = new ThpEdit(&f);
    e->setGeometry(10, 10, 160, 23);
    f.resize(200, 60);
    e->AddAuswahl(QStringLiteral("eins"));
    e->AddAuswahl(QStringLiteral("zwei"));
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    e->setFocus();
    QTest::mouseClick(e->btnAuswahlbox(), Qt::LeftButton);
    EXPECT_TRUE(e->auswahlbox()->view()->isVisible());
    EXPECT_FALSE(e->auswahlbox()->isHidden());
    EXPECT_TRUE(e->btnAuswahlbox()->isHidden());
    // The signal is emitted by hand in place of a click in the popup, so the test does not depend
    // on where the entry is drawn. Closing the popup is then a step of its own.
    emit e->auswahlbox()->textActivated(QStringLiteral("eins"));
    e->auswahlbox()->hidePopup();
    EXPECT_EQ(e->text(), QStringLiteral("eins"));
    EXPECT_TRUE(e->auswahlbox()->isHidden());
    EXPECT_FALSE(e->btnAuswahlbox()->isHidden());
    // Disabling the field disables its button.
    e->setEnabled(false);
    EXPECT_TRUE(e->btnAuswahlbox()->testAttribute(Qt::WA_Disabled));
}

// Loading a file keeps its line order, unlike LoadAuswahlListe_, which reverses it. Encoding and
// length are remembered from the load, so a save gives the file back in the form it had.
TEST_F(ExtrasFixture, SelectionListFileKeepsItsEncodingAndLength)
{
    const QString ansi = ordner.filePath(QStringLiteral("orte.txt"));
    QByteArray zeilen;
    // 25 lines are more than the usual twenty. The loaded length becomes the limit, so adding
    // "Köln" pushes out only "Münster 25".
    for (int i = 1; i <= 25; ++i)
        zeilen += toCp1252(QStringLiteral("Münster %1\r\n").arg(i));
    schreibeDatei(ansi, zeilen);
    ThpEdit e(nullptr);
    // The 8 is the number of rows the opened list shows, not a limit on its entries. Loading also
    // switches LeerErlaubt on.
    e.LoadAuswahl(ansi, 8, false);
    EXPECT_TRUE(e.LeerErlaubt);
    ASSERT_EQ(e.AuswahlEintraege().size(), 25);
    EXPECT_EQ(e.AuswahlEintraege().first(), QStringLiteral("Münster 1"));
    EXPECT_EQ(e.auswahlbox()->maxVisibleItems(), 8);
    e.AddAuswahl(QStringLiteral("Köln"));
    EXPECT_EQ(e.AuswahlEintraege().size(), 25);
    EXPECT_EQ(e.AuswahlEintraege().last(), QStringLiteral("Münster 24"));
    e.SaveAuswahl(ansi);
    const QByteArray geschrieben = liesDatei(ansi);
    // The expected bytes are built with toCp1252, so an umlaut written as two UTF-8 bytes would
    // fail here.
    EXPECT_TRUE(geschrieben.startsWith(toCp1252(QStringLiteral("Köln\r\nMünster 1\r\n"))));
    // The folder holds nothing but the list itself, so saving must not leave a temporary or backup
    // file beside it.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList{"orte.txt"});

    // Files with a byte-order mark are read and written back in it.
    const QString utf8 = ordner.filePath(QStringLiteral("u8.txt"));
    // The omega has no place in code page 1252. It survives the round trip only if the file is
    // read and written as UTF-8.
    schreibeDatei(utf8, QByteArray("\xEF\xBB\xBF") + QStringLiteral("Ärger\r\nΩ\r\n").toUtf8());
    ThpEdit u(nullptr);
    u.LoadAuswahl(utf8, 8, false);
    EXPECT_EQ(u.AuswahlEintraege(), (QStringList{"Ärger", "Ω"}));
    u.SaveAuswahl(utf8);
    EXPECT_EQ(liesDatei(utf8), QByteArray("\xEF\xBB\xBF") + QStringLiteral("Ärger\r\nΩ\r\n").toUtf8());

    const QString utf16 = ordner.filePath(QStringLiteral("u16.txt"));
    const QString text16 = QStringLiteral("Zoë\r\n");
    // The mark FF FE stands for little-endian UTF-16, so the loop below appends the low byte of
    // each character before the high one.
    QByteArray b16("\xFF\xFE");
    for (QChar c : text16) {
        b16.append(char(c.unicode() & 0xFF));
        b16.append(char(c.unicode() >> 8));
    }
    schreibeDatei(utf16, b16);
    ThpEdit w(nullptr);
    w.LoadAuswahl(utf16, 8, false);
    EXPECT_EQ(w.AuswahlEintraege(), QStringList{"Zoë"});
    w.SaveAuswahl(utf16);
    EXPECT_EQ(liesDatei(utf16), b16);

    // A missing file leaves the list; a list of one blank entry writes nothing.
    ThpEdit leer(nullptr);
    leer.LoadAuswahl(ordner.filePath(QStringLiteral("fehlt.txt")), 8, false);
    EXPECT_EQ(leer.auswahlbox(), nullptr);
    leer.LeerErlaubt = true;
    // A single space counts as blank but is a real entry here because LeerErlaubt is on. It is the
    // list's only entry, and so no file appears.
    leer.AddAuswahl(QStringLiteral(" "));
    leer.SaveAuswahl(ordner.filePath(QStringLiteral("blank.txt")));
    EXPECT_FALSE(QFile::exists(ordner.filePath(QStringLiteral("blank.txt"))));
    // With a second entry the list is worth writing, and the blank one goes out with it as a line
    // holding one space.
    leer.AddAuswahl(QStringLiteral("a"));
    leer.SaveAuswahl(ordner.filePath(QStringLiteral("blank.txt")));
    EXPECT_EQ(liesDatei(ordner.filePath(QStringLiteral("blank.txt"))), QByteArray("a\r\n \r\n"));
}

// The link button hands the text to the web service, which opens web and
// mail addresses only; a bare "www." address becomes https.
TEST_F(ExtrasFixture, LinkButtonOpensOnlyWebAndMailAddresses)
{
    std::vector<QUrl> geoeffnet;
    // The web service's opener is replaced by one that only records the address, so no browser or
    // mail program starts. Returning true reports the address as opened.
    oWebSS->adresseOeffnen = [&](const QUrl& u) {
        geoeffnet.push_back(u);
        return true;
    };
    ThpEdit e(nullptr);
    e.resize(160, 23);
    // With false as second argument and no callback, a click opens the field's text; the action
    // button in the next test passes true and a callback.
    e.ShowBtnExecute(true, false, {}, ecNormal);
    ASSERT_NE(e.btnExecute(), nullptr);
    EXPECT_EQ(e.btnExecute()->toolTip(), QStringLiteral("Dokument oder Webseite öffnen"));
    // Taken before the clicks to show afterwards that opening an address does not change the
    // working directory.
    const QString vorher = QDir::currentPath();
    struct Fall {
        const char* text;
        // A null url means that the click must open nothing.
        const char* url;
    };
    // A bare mail address gets "mailto:" in front, and a slashed zero inside a host name is read
    // back as a plain 0. A local path, a command line and an empty text are no addresses and must
    // not reach the opener.
    const Fall faelle[] = {
        {"www.example.org", "https://www.example.org"},
        {"DL1ABC@example.org", "mailto:DL1ABC@example.org"},
        {"https://dØk.example.org/a", "https://d0k.example.org/a"},
        {"/usr/bin/xterm", nullptr},
        {"rm -rf x", nullptr},
        {"", nullptr},
    };
    for (const Fall& f : faelle) {
        // Cleared for each case so that the count below belongs to this click alone.
        geoeffnet.clear();
        e.setText(QString::fromUtf8(f.text));
        QTest::mouseClick(e.btnExecute(), Qt::LeftButton);
        if (f.url) {
            ASSERT_EQ(geoeffnet.size(), 1u) << f.text;
            EXPECT_EQ(geoeffnet[0].toString(), QString::fromUtf8(f.url));
        } else {
            EXPECT_TRUE(geoeffnet.empty()) << f.text;
        }
    }
    EXPECT_EQ(QDir::currentPath(), vorher);
    e.ShowBtnExecute(false, false, {}, ecNormal);
    EXPECT_EQ(e.btnExecute(), nullptr);
}

TEST_F(ExtrasFixture, ActionAndDocumentButtons)
{
    ThpEdit e(nullptr);
    e.resize(160, 23);
    e.show();
    QObject* sender = nullptr;
    // ecUpperCase turns typed letters into capitals, which the next lines check through real key
    // presses.
    e.ShowBtnExecute(true, true, [&](QObject* s) { sender = s; }, ecUpperCase);
    QTest::keyClicks(&e, QStringLiteral("dl1abc"));
    EXPECT_EQ(e.text(), QStringLiteral("DL1ABC"));
    // A key press hides the button; leaving shows it again.
    EXPECT_TRUE(e.btnExecute()->isHidden());
    // The leave handler is called directly, which spares the test a second widget to move the
    // focus to.
    e.eonexit(&e);
    EXPECT_FALSE(e.btnExecute()->isHidden());
    QTest::mouseClick(e.btnExecute(), Qt::LeftButton);
    // The callback receives the button as its sender, not the field the button belongs to.
    EXPECT_EQ(sender, e.btnExecute());

    // The document button: without a file dialog installed the question is
    // answered "cancelled" and the text stays. (The system dialogs install
    // theirs when they are made; this test takes it away.)
    setzeEditDokumentWahl({});
    e.ShowBtnDoc(true);
    ASSERT_NE(e.btnDoc(), nullptr);
    EXPECT_EQ(e.btnDoc()->toolTip(), QStringLiteral("Dokument suchen"));
    // QRect::right() is the last pixel inside the button, so a limit of x - 3 leaves at least two
    // free pixels between the two buttons.
    EXPECT_LE(e.btnDoc()->geometry().right(), e.btnExecute()->x() - 3);
    QTest::mouseClick(e.btnDoc(), Qt::LeftButton);
    EXPECT_EQ(e.text(), QStringLiteral("DL1ABC"));
    setzeEditDokumentWahl([](QWidget*) { return QStringLiteral("/tmp/log.adi"); });
    QTest::mouseClick(e.btnDoc(), Qt::LeftButton);
    // The chooser is set through a free function and not on the field, so it would outlast e. It
    // is taken away again before the checks.
    setzeEditDokumentWahl({});
    EXPECT_EQ(e.text(), QStringLiteral("/tmp/log.adi"));
    e.ShowBtnDoc(false);
    EXPECT_EQ(e.btnDoc(), nullptr);
}

TEST_F(ExtrasFixture, LabelHintShowsWhileTheFieldIsEmpty)
{
    ThpForm f;
    auto* e = new ThpEdit(&f);
    auto* anderes = new ThpEdit(&f);
    e->setGeometry(10, 10, 160, 23);
    anderes->setGeometry(10, 40, 160, 23);
    f.resize(200, 80);
    // The ampersand marks a keyboard shortcut in Qt labels; the hint drops it and shows the plain
    // word.
    e->showLabelHint(true, QStringLiteral("&Rufzeichen"), &f);
    ASSERT_NE(e->labelhint(), nullptr);
    EXPECT_EQ(e->labelhint()->text(), QStringLiteral("Rufzeichen"));
    EXPECT_FALSE(e->labelhint()->isHidden());
    EXPECT_EQ(e->labelhint()->font().pointSizeF(), e->font().pointSizeF() - 1);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // The focus goes to the other field first, so that the next line is a real change of focus and
    // the enter handling runs.
    anderes->setFocus();
    e->setFocus();
    EXPECT_TRUE(e->labelhint()->isHidden());
    // While the hint is hidden by the focus, its text remains reachable as the tool tip.
    EXPECT_EQ(e->toolTip(), QStringLiteral("Rufzeichen"));
    QTest::keyClicks(e, QStringLiteral("x"));
    EXPECT_TRUE(e->labelhint()->isHidden());
    // Deleting the last character brings the hint back even though the field still has the focus:
    // the change of text decides here, not the focus.
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_FALSE(e->labelhint()->isHidden());
    e->setEnabled(false);
    EXPECT_TRUE(e->labelhint()->isHidden());
    // Enabled again first, so that the hidden label below results from switching the hint off and
    // not from the disabled state.
    e->setEnabled(true);
    e->showLabelHint(false, QString(), nullptr);
    EXPECT_TRUE(e->labelhint()->isHidden());
    EXPECT_FALSE(e->labelhintvisible);
}

TEST_F(ExtrasFixture, DateAndTimeCompletionUseTodayOfTheClock)
{
    // Missing parts come from the clock, which stands at 11.12.2026 here: "0" gives that day, "5"
    // the fifth of its month. 45 is no day, so it splits into 4 May. In "12524" and "12575" the
    // last two digits are the year, 24 going to 2024 and 75 to 1975. Commas serve as points, and
    // an empty text stays empty.
    const std::pair<const char*, const char*> daten[] = {
        {"0", "11.12.2026"}, {"5", "05.12.2026"}, {"45", "04.05.2026"}, {"1205", "12.05.2026"},
        {"12524", "12.05.2024"}, {"12575", "12.05.1975"}, {"1205202", "12.05.2022"},
        {"12,05,24", "12.05.2024"}, {"", ""},
    };
    ThpEdit e(nullptr);
    for (const auto& [ein, aus] : daten) {
        e.setText(QString::fromUtf8(ein));
        e.KorrekturDatumEingabe();
        EXPECT_EQ(e.text(), QString::fromUtf8(aus)) << ein;
    }
    // A point between the figures is taken as a colon and a one-digit hour gets its zero, so "930"
    // becomes 09:30. A comma only turns into a point: "12,30" ends as "12.30".
    const std::pair<const char*, const char*> zeiten[] = {
        {"1230", "12:30"}, {"9:30", "09:30"}, {"9.30", "09:30"}, {"930", "09:30"}, {"12,30", "12.30"},
    };
    for (const auto& [ein, aus] : zeiten) {
        e.setText(QString::fromUtf8(ein));
        e.KorrekturZeitEingabe();
        EXPECT_EQ(e.text(), QString::fromUtf8(aus)) << ein;
    }
    // Slashed zeros are read back and written again.
    e.MitNull = true;
    // The text is read as 105, that is day 10 and month 5, completed to 10.05.2026 and written
    // with each zero slashed.
    e.setText(QStringLiteral("1Ø5"));
    e.KorrekturDatumEingabe();
    EXPECT_EQ(e.text(), QStringLiteral("1Ø.Ø5.2Ø26"));
}

// A completion that finds nothing to complete may leave the field alone.
// Whatever the field's state, it must end as the plain read and write of
// the completed text leaves it: the same text, caret, selection, undo and
// redo steps, modified flag, list, margins and change signals; and the
// value it hands back is the one read afterwards.
TEST_F(ExtrasFixture, CompletionLeavesTheFieldAsItsPlainWriteWould)
{
    struct Fall {
        const char* name;
        const char* text;
        // Runs after the text is set and brings the field into the state the case is about.
        std::function<void(ThpEdit&)> vorher;
    };
    const auto nichts = [](ThpEdit&) {};
    // Completion reads the first 255 characters only (of a field that
    // takes more than its usual 255).
    const QString lang = QStringLiteral("1205") + QString(260, u' ') + QStringLiteral("9");
    // Each case goes through both completions, so the dates also meet the time completion and the
    // times the date completion.
    const Fall faelle[] = {
        {"longer than 255 characters", "", [&lang](ThpEdit& e) {
             // The limit has to be raised before the text is set, or QLineEdit would cut it. The
             // text has 4 + 260 + 1 = 265 characters, so the final 9 lies beyond the 255 that
             // completion reads.
             e.setMaxLength(400);
             e.setText(lang);
         }},
        {"complete date", "12.05.2024", nichts},
        {"complete time", "12:30", nichts},
        {"short date", "1205", nichts},
        {"short time", "930", nichts},
        {"blank at the end", "12.05.2024 ", nichts},
        {"comma", "12,05,2024", nichts},
        {"empty", "", nichts},
        {"empty, empty allowed", "", [](ThpEdit& e) { e.LeerErlaubt = true; }},
        {"empty with right margin", "", [](ThpEdit& e) { e.setTextMargins(0, 0, 7, 0); }},
        {"caret inside", "12.05.2024", [](ThpEdit& e) { e.setCursorPosition(2); }},
        {"selection", "12:30", [](ThpEdit& e) { e.setSelection(0, 2); }},
        {"modified", "12.05.2024", [](ThpEdit& e) { e.setModified(true); }},
        {"undo step", "12.05.202", [](ThpEdit& e) { e.insert(QStringLiteral("4")); }},
        {"redo step", "12:30", [](ThpEdit& e) {
             // Inserting and undoing leaves the text as it was but keeps a step to redo, which a
             // rewrite of the field could lose.
             e.insert(QStringLiteral("x"));
             e.undo();
         }},
        {"slashed zeros", "12.Ø5.2Ø24", [](ThpEdit& e) { e.MitNull = true; }},
        {"slashed zeros in a time", "12:3Ø", [](ThpEdit& e) { e.MitNull = true; }},
        {"selection list", "12.05.2024", [](ThpEdit& e) {
             // Newest first, the list reads 01.01.2025, 12.05.2024, 12:30. The field's own text is
             // not at the front, so a write has to move it there even though the text itself does
             // not change.
             e.AddAuswahl(QStringLiteral("12:30"));
             e.AddAuswahl(QStringLiteral("12.05.2024"));
             e.AddAuswahl(QStringLiteral("01.01.2025"));
         }},
    };
    for (const bool datum : {true, false}) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.name) + (datum ? " (date)" : " (time)"));
            // Both fields are prepared alike. kurz then runs the completion under test, while
            // schlicht does the plain read, complete and write that serves as the measure.
            ThpEdit kurz(nullptr), schlicht(nullptr);
            for (ThpEdit* e : {&kurz, &schlicht}) {
                // The text comes first because setText clears the undo history, the selection and
                // the modified flag that vorher may set up.
                e->setText(QString::fromUtf8(f.text));
                f.vorher(*e);
            }
            // The spies start after the preparation, so they count only the signals of the
            // completion itself.
            QSignalSpy textKurz(&kurz, &QLineEdit::textChanged), textSchlicht(&schlicht, &QLineEdit::textChanged);
            QSignalSpy caretKurz(&kurz, &QLineEdit::cursorPositionChanged),
                caretSchlicht(&schlicht, &QLineEdit::cursorPositionChanged);
            // A starting value no case produces: with an empty string, a completion that never
            // hands its value back would pass the empty cases.
            QString danach = QStringLiteral("unset");
            QString t;
            schlicht.GetValue(t);
            if (datum) {
                kurz.KorrekturDatumEingabe(&danach);
                // left(255) repeats the cut the completion makes, so that the long text is
                // completed from the same characters on both sides.
                schlicht.SetValue(oDates->VervollstaendigeDatum(t.left(255), false));
            } else {
                kurz.KorrekturZeitEingabe(&danach);
                schlicht.SetValue(ToDates::VervollstaendigeUhrzeit(t.left(255)));
            }
            QString gelesen;
            schlicht.GetValue(gelesen);
            EXPECT_EQ(danach, gelesen);
            EXPECT_EQ(kurz.text(), schlicht.text());
            EXPECT_EQ(kurz.cursorPosition(), schlicht.cursorPosition());
            EXPECT_EQ(kurz.hasSelectedText(), schlicht.hasSelectedText());
            EXPECT_EQ(kurz.isUndoAvailable(), schlicht.isUndoAvailable());
            EXPECT_EQ(kurz.isRedoAvailable(), schlicht.isRedoAvailable());
            EXPECT_EQ(kurz.isModified(), schlicht.isModified());
            EXPECT_EQ(kurz.textMargins(), schlicht.textMargins());
            EXPECT_EQ(kurz.AuswahlEintraege(), schlicht.AuswahlEintraege());
            // -2 stands for a field without a list, as currentIndex() already uses -1 for a list
            // with nothing chosen.
            EXPECT_EQ(kurz.auswahlbox() ? kurz.auswahlbox()->currentIndex() : -2,
                      schlicht.auswahlbox() ? schlicht.auswahlbox()->currentIndex() : -2);
            EXPECT_EQ(textKurz.count(), textSchlicht.count());
            EXPECT_EQ(caretKurz.count(), caretSchlicht.count());
        }
    }
    // Without the date object a date is read and left as it is.
    ThpEdit e(nullptr);
    e.setText(QStringLiteral("5"));
    // oDates is shared by the whole program, so the pointer is kept and put back right after the
    // call, before anything is checked.
    ToDates* dates = oDates;
    oDates = nullptr;
    QString danach;
    e.KorrekturDatumEingabe(&danach);
    oDates = dates;
    EXPECT_EQ(danach, QStringLiteral("5"));
    EXPECT_EQ(e.text(), QStringLiteral("5"));
}

// An emptied field without a selection list, side buttons or label hint
// still gets a right text margin taken back, as the list's layout does.
TEST_F(ExtrasFixture, EmptyingAFieldTakesBackARightMarginWithoutAList)
{
    ThpEdit e(nullptr);
    // Three pixels on the left and nine on the right: only the right margin may go, so the left
    // one shows that the margins are not simply reset.
    e.setTextMargins(3, 0, 9, 0);
    e.SetValue(QString());
    EXPECT_EQ(e.textMargins(), QMargins(3, 0, 0, 0));
    // The second round starts without a right margin and must change nothing.
    e.setTextMargins(3, 0, 0, 0);
    e.SetValue(QString());
    EXPECT_EQ(e.textMargins(), QMargins(3, 0, 0, 0));
}

} // namespace
} // namespace melvok
