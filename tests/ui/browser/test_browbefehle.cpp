// The browser's key commands, the dispatch to the back end and the owner,
// the hook defaults and the delete flow of Del.
#include "../controls/controls_fixture.h"

#include "formstest.h"
#include "ui/browser/browbefehle.h"
#include "ui/controls/meldungen.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <vector>

namespace melvok {
namespace {

// Sends each row through the key table and then through the last-command lookup of three list
// types, so one expected number serves four checks.
TEST(BrowKeyToCommand, KeyTable)
{
    struct Fall {
        const char* name;
        Qt::KeyboardModifiers mods;
        int key;
        std::uint16_t command;
    };
    const Qt::KeyboardModifiers keine = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier,
                                alt = Qt::AltModifier;
    const Fall faelle[] = {
        {"Shift+F1", shift, Qt::Key_F1, 141},
        {"Shift+F4", shift, Qt::Key_F4, 140},
        {"Shift+F2", shift, Qt::Key_F2, 0},
        {"Alt+A", alt, Qt::Key_A, 0},
        {"Ctrl+A", ctrl, Qt::Key_A, 183},
        {"Ctrl+Shift+A", ctrl | shift, Qt::Key_A, 0},
        {"A", keine, Qt::Key_A, 1001},
        {"B", keine, Qt::Key_B, 1002},
        {"C", keine, Qt::Key_C, 0},
        {"D", keine, Qt::Key_D, 1003},
        {"E", keine, Qt::Key_E, 1004},
        {"K", keine, Qt::Key_K, 1010},
        {"Z", keine, Qt::Key_Z, 1025},
        {"J", keine, Qt::Key_J, 0},
        {"digit", keine, Qt::Key_5, 0},
        {"F1", keine, Qt::Key_F1, 0},
        {"F2", keine, Qt::Key_F2, 150},
        {"F10", keine, Qt::Key_F10, 158},
        {"F11", keine, Qt::Key_F11, 0},
        {"Ctrl+F1", ctrl, Qt::Key_F1, 169},
        {"Ctrl+F10", ctrl, Qt::Key_F10, 178},
        {"Ctrl+C", ctrl, Qt::Key_C, 0},
        {"Ctrl+Q", ctrl, Qt::Key_Q, 199},
        {"Ctrl+Down", ctrl, Qt::Key_Down, 0},
        {"Enter", keine, Qt::Key_Return, 3},
        {"keypad Enter", Qt::KeypadModifier, Qt::Key_Enter, 3},
        {"Esc", keine, Qt::Key_Escape, 4},
        {"PgDn", keine, Qt::Key_PageDown, 15},
        {"Home", keine, Qt::Key_Home, 0},
        {"Del", keine, Qt::Key_Delete, 188},
        {"Num+", Qt::KeypadModifier, Qt::Key_Plus, 197},
        {"Num-", Qt::KeypadModifier, Qt::Key_Minus, 198},
        {"plus of the main keyboard", keine, Qt::Key_Plus, 0},
    };
    for (const Fall& f : faelle) {
        // A start value that no row expects: where 0 is expected, the call must really write 0 and
        // not just leave the variable alone.
        std::uint16_t c = 4711;
        BrowKeyToCommand(c, browModifier(f.mods), browTastenCode(f.key, f.mods));
        EXPECT_EQ(c, f.command) << f.name;
        // The string grid leaves the table's command; the data grid and the
        // painted list only 3 for a plain Enter.
        EXPECT_EQ(BrowBackendLastComm(eBrowTypStringgrid, browModifier(f.mods), browTastenCode(f.key, f.mods)),
                  f.command)
            << f.name;
        // Both types reduce the table's result to 3 or 0: Esc, 4 in the table, gives 0 here, while
        // Return and keypad Enter keep 3.
        for (const enumBrowTyp typ : {eBrowTypDBGrid, eBrowTypDBliste})
            EXPECT_EQ(BrowBackendLastComm(typ, browModifier(f.mods), browTastenCode(f.key, f.mods)),
                      f.command == 3 ? 3 : 0)
                << f.name;
    }
}

// A list of rows of which one is highlighted; the table driver's own
// current record is kept apart, as on SQLite it may stand elsewhere.
class FakeBrow : public IBrowBefehlZiel {
public:
    QObject sender;
    bool pageEngine = true;
    std::vector<int> zeilen{11, 12, 13};
    // The reference of the highlighted row, 0 when there is none; iAktueller() depends on that.
    int hervorgehoben = 12;
    // Differs from the highlighted 12 on purpose, so that a delete aimed at the wrong one of the
    // two shows up in the remaining rows.
    int treiberAktuell = 11;
    // Where LoescheRef leaves the list standing. It becomes the highlight only through
    // ZeigeArbeitssatz, so the delete must come first and the display second.
    int arbeitssatz = 0;
    int gezeigt = 0;
    bool backendAntwort = true;
    std::vector<int> backendTasten;

    QObject* BrowSender() override { return &sender; }
    bool HatPageEngine() const override { return pageEngine; }
    bool iAktueller() const override { return hervorgehoben != 0; }
    int GetCurrentDatRef() const override { return hervorgehoben; }
    bool BackendProcessPostCommand(Qt::KeyboardModifiers, int BK, bool) override
    {
        // Recorded before the answer is given, so refused keys appear in the list too.
        backendTasten.push_back(BK);
        return backendAntwort;
    }
    bool LoescheRef(int ref) override
    {
        const auto it = std::find(zeilen.begin(), zeilen.end(), ref);
        if (it == zeilen.end())
            return false;
        // erase() returns the position after the removed row. Deleting 12 from 11, 12, 13 gives
        // 13; deleting the last row gives the end, which must not be dereferenced and becomes 0.
        const auto danach = zeilen.erase(it);
        arbeitssatz = danach != zeilen.end() ? *danach : 0;
        return true;
    }
    void ZeigeArbeitssatz() override
    {
        ++gezeigt;
        hervorgehoben = arbeitssatz;
    }
};

TEST(BrowBefehle, KeysReachTheBackEndOnlyWithAPageEngineAndTheOwnerAfterIt)
{
    FakeBrow brow;
    TBrowBefehle b(brow);
    int key = Qt::Key_F5;
    // The key is passed by reference: 0 afterwards means it was used, an unchanged value that it
    // is still free for others.
    b.KeyDown(key, Qt::NoModifier);
    EXPECT_EQ(key, 0); // used
    brow.backendAntwort = false;
    key = Qt::Key_F6;
    b.KeyDown(key, Qt::NoModifier);
    EXPECT_EQ(key, Qt::Key_F6);
    brow.pageEngine = false;
    brow.backendAntwort = true;
    // The back end would now say yes, so the surviving key and the two-entry record below show
    // that it was not asked at all.
    b.KeyDown(key, Qt::NoModifier);
    EXPECT_EQ(key, Qt::Key_F6);
    EXPECT_EQ(brow.backendTasten, (std::vector<int>{Qt::Key_F5, Qt::Key_F6}));

    // The owner answers only when it has a handler and there is a page engine.
    EXPECT_FALSE(b.ProcessPostCommand());
    // Returns true only for the list's own sender object, which checks the argument along with the
    // result.
    b.events.OnProcessPostCommand = [&](QObject* s) { return s == &brow.sender; };
    EXPECT_FALSE(b.ProcessPostCommand());
    brow.pageEngine = true;
    EXPECT_TRUE(b.ProcessPostCommand());

    b.SetLastCommand(158);
    EXPECT_EQ(b.GetLastCommand(), 158);
}

TEST(BrowBefehle, HookDefaults)
{
    FakeBrow brow;
    TBrowBefehle b(brow);
    EXPECT_TRUE(b.Init_brDats());
    EXPECT_FALSE(b.Init_F_Tasten());
    EXPECT_TRUE(b.Before_Loesch());
    EXPECT_EQ(b.Loesch_Feld(), QStringLiteral("Datensatz"));
    EXPECT_FALSE(b.Such_Eingabe());
    EXPECT_EQ(b.SuchFeld2KeyStr(QStringLiteral("dl1abc")), QStringLiteral("DL1ABC"));
    int fTasten = 0;
    // The handler returns nothing; having one bound is what turns the result from false to true.
    b.events.OnInit_F_Tasten = [&](QObject*) { ++fTasten; };
    // Upper-casing still applies with a handler bound: "dl" comes back as "DL#". As # has no case,
    // this does not settle which of the two steps runs first.
    b.events.OnSuchFeld2KeyStr = [](QObject*, const QString& k) { return k + QStringLiteral("#"); };
    b.events.OnInit_brDats = [](QObject*) { return false; };
    EXPECT_TRUE(b.Init_F_Tasten());
    EXPECT_EQ(fTasten, 1);
    EXPECT_EQ(b.SuchFeld2KeyStr(QStringLiteral("dl")), QStringLiteral("DL#"));
    EXPECT_FALSE(b.Init_brDats());
}

class LoeschFixture : public ControlsFixture {};

TEST_F(LoeschFixture, DelAsksThenDeletesTheHighlightedRowAndShowsTheNextOne)
{
    FakeBrow brow;
    TBrowBefehle b(brow);
    {
        // The block ends the scripted answers before the last part of the test, where the question
        // has to open as a real window. The script answers No first, then Yes.
        SkriptAntworten antworten({mrNo, mrYes});
        b.iLoeschen_Datensatz(); // No: nothing
        EXPECT_EQ(brow.zeilen.size(), 3u);
        // Bound between the two calls, so the first question carries the default text and the
        // second the owner's.
        b.events.OnLoesch_Feld = [](QObject*) { return QStringLiteral("QSO mit DL1ABC"); };
        b.iLoeschen_Datensatz();
        ASSERT_EQ(antworten.anfragen.size(), 2u);
        EXPECT_EQ(antworten.anfragen[0].art, QStringLiteral("hpJaNeinFrage"));
        EXPECT_EQ(antworten.anfragen[0].caption, QStringLiteral("Löschen"));
        EXPECT_EQ(antworten.anfragen[0].ueberschrift, QStringLiteral("Sicherheitsabfrage"));
        EXPECT_EQ(antworten.anfragen[0].text, QStringLiteral("Löschen \"Datensatz\""));
        EXPECT_EQ(antworten.anfragen[1].text, QStringLiteral("Löschen \"QSO mit DL1ABC\""));
    }
    // The highlighted row went, not the driver's current record; the list
    // stands on the row after it.
    EXPECT_EQ(brow.zeilen, (std::vector<int>{11, 13}));
    EXPECT_EQ(brow.treiberAktuell, 11);
    // One display for two questions: the refused delete must not reposition the list.
    EXPECT_EQ(brow.gezeigt, 1);
    EXPECT_EQ(brow.hervorgehoben, 13);

    // Enter in the question answers Yes.
    ModalTreiber t([](ThpForm& f) {
        // The focus may be nowhere or in another window; the key then goes to the form itself.
        QWidget* ziel = QApplication::focusWidget();
        QTest::keyClick(ziel && f.isAncestorOf(ziel) ? ziel : static_cast<QWidget*>(&f), Qt::Key_Return);
    });
    b.iLoeschen_Datensatz();
    EXPECT_EQ(t.laeufe, 1);
    // The highlight stood on 13 after the first delete, so this one takes 13 and leaves 11.
    EXPECT_EQ(brow.zeilen, (std::vector<int>{11}));
}

TEST_F(LoeschFixture, NothingIsAskedOrDeletedWithoutARowOrWhenTheOwnerRefuses)
{
    // With an empty script each question would be answered Yes, so a question asked by mistake
    // would also go on to delete.
    SkriptAntworten antworten({}, mrYes);
    FakeBrow leer;
    leer.zeilen.clear();
    leer.hervorgehoben = 0;
    TBrowBefehle b(leer);
    b.iLoeschen_Datensatz();
    EXPECT_TRUE(antworten.anfragen.empty());

    FakeBrow brow;
    TBrowBefehle c(brow);
    // Returning false stops the flow before the question, hence no recorded request and three rows
    // left.
    c.events.OnBefore_Loesch = [](QObject*) { return false; };
    c.iLoeschen_Datensatz();
    EXPECT_TRUE(antworten.anfragen.empty());
    EXPECT_EQ(brow.zeilen.size(), 3u);

    // An owner that deletes itself does everything: no question, no
    // repositioning here.
    c.events.OnBefore_Loesch = nullptr;
    int eigen = 0;
    // Counts the call and returns true in one expression; true reports the delete as done, and the
    // list's own question, delete and display are skipped.
    c.events.OnDatensatz_Loeschen = [&](QObject*) { return ++eigen > 0; };
    c.iLoeschen_Datensatz();
    EXPECT_EQ(eigen, 1);
    EXPECT_TRUE(antworten.anfragen.empty());
    EXPECT_EQ(brow.zeilen.size(), 3u);
    EXPECT_EQ(brow.gezeigt, 0);
}

} // namespace
} // namespace melvok
