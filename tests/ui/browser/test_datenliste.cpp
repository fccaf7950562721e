// The generic list window as a pick list over a prefix table: modal runs
// driven with keys and clicks, the embedded list on a slide-in panel, and
// the data operations around the list controller.
#include "browfixture.h"

#include "services/network/weboop.h"
#include "core/text/hpstrings.h"
#include "formstest.h"
#include "ui/browser/browselect.h"
#include "ui/browser/datenbrowctrl.h"
#include "ui/browser/datenliste.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hppanel.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/layoutbasis.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QUrl>

namespace melvok::browtest {
namespace {

#pragma pack(push, 1)
// Runs a complete pick list over a small SQLite table of prefixes, from the driver up to the
// window. The fixture opens the table, fills it with 300 rows and hands out list controllers,
// which build their browser in ErstelleBrowCtrl and pass change, new and delete on to a recording
// data object. Modal tests queue their keys and clicks in a ModalTreiber before Execute blocks;
// the others build the form directly or embed it in a slide-in panel. Table, data object and
// registry folders are shared by the controllers of one test, so a controller has to go before the
// fixture does.
struct TPrefDemo {
    std::uint8_t PrefLen;
    char Pref[12];
    std::uint8_t LandLen;
    char Land[40];
    std::int32_t Cq;
};
#pragma pack(pop)
// Packed without gaps the record is 1 + 12 + 1 + 40 + 4 = 58 bytes. The size is handed to the
// driver and the same number of bytes is stored in the Rec column, so padding would change both.
static_assert(sizeof(TPrefDemo) == 58);

// Maps nothing between record and columns, because prefDemoFuellen writes the column values itself
// by SQL.
inline void prefDemoZuordnen(char*, TSqliteFelder&, bool, TSqLiteDriver&) {}

class ToDatPrefDemo : public ToDatBase {
public:
    // Opens the table XVPRDEMO in the given folder and leaves the driver in local. The return
    // value tells how it was opened; SetUp insists on eOeffnenNeu, so a table left over from an
    // earlier run would stop the test there.
    std::uint8_t oeffne(TdbTreiber*& local, const QString& ordner)
    {
        ToKeys keys;
        // Two keys, by prefix and by country with the prefix as tie-breaker, since twelve rows
        // share each country. They correspond to the key numbers 1 and 2 that PrefDemoBrowCtrl
        // gives out.
        keys.add(12, true, QStringLiteral("PREFIX"));
        keys.add(40, true, QStringLiteral("LAND,PREFIX"));
        // The column names must match the INSERT in prefDemoFuellen and the field names in
        // DoBrowSetHeaderFooter; the browser finds its values through them.
        const QStringList spalten{QStringLiteral("PREFIX:string[12]:KEY"), QStringLiteral("LAND:string[40]:KEY"),
                                  QStringLiteral("DXCC:string[6]:"), QStringLiteral("CQ:longint:"),
                                  QStringLiteral("Rec:BLOB:")};
        TdbTreiber* geteilt = nullptr;
        return initTreiber(eTreiberSQLite, geteilt, int(sizeof(TPrefDemo)), int(sizeof(TPrefDemo)),
                           QStringLiteral("XVPRDEMO"), ordner + QStringLiteral("XVPRDEMO"), 2, nullptr, false,
                           eTreiberTabUserContest, eTreiberKonvertNo, spalten, prefDemoZuordnen, local, nullptr, &keys,
                           nullptr);
    }
};

class TdbPrefDemo : public TdbBase {
public:
    TdbPrefDemo() : TdbBase(eTreiberSQLite) {}
    TdbTreiber* getDB() override
    {
        // The null test has to come first: before the table is opened there is no driver to ask
        // for its type. Without a matching driver the caller gets null.
        return TreiberLocal && TreiberLocal->trCheckTreiberTyp(eTreiberSQLite) ? TreiberLocal : nullptr;
    }
    void reload_(bool, bool, bool) override {}
};

// 25 entities, twelve prefixes each: 300 rows.
bool prefDemoFuellen(SqlDb& db)
{
    static const char* const laender[][4] = {
        {"DL", "Deutschland", "230", "14"},     {"OE", "Österreich", "206", "15"},   {"HB", "Schweiz", "287", "14"},
        {"F", "Frankreich", "227", "14"},       {"G", "England", "223", "14"},       {"EA", "Spanien", "281", "14"},
        {"I", "Italien", "248", "15"},          {"OK", "Tschechien", "503", "15"},   {"SP", "Polen", "269", "15"},
        {"PA", "Niederlande", "263", "14"},     {"ON", "Belgien", "209", "14"},      {"OZ", "Dänemark", "221", "14"},
        {"SM", "Schweden", "284", "14"},        {"LA", "Norwegen", "266", "14"},     {"OH", "Finnland", "224", "15"},
        {"YO", "Rumänien", "275", "20"},        {"LZ", "Bulgarien", "212", "20"},    {"HA", "Ungarn", "239", "15"},
        {"S5", "Slowenien", "499", "15"},       {"9A", "Kroatien", "497", "15"},     {"EI", "Irland", "245", "14"},
        {"CT", "Portugal", "272", "14"},        {"SV", "Griechenland", "236", "20"}, {"UR", "Ukraine", "288", "16"},
        {"W", "Vereinigte Staaten von Amerika", "291", "5"}};
    // All rows go into one transaction, so a failed insert leaves the table empty and not half
    // filled.
    if (!db.begin())
        return false;
    for (const auto& l : laender)
        for (int k = 0; k < 12; ++k) {
            // The first of the twelve is the bare prefix, the others append 0 to 10: k = 0 gives
            // DL, k = 1 gives DL0 and k = 11 gives DL10.
            const QString pref = QString::fromUtf8(l[0]) + (k == 0 ? QString() : QString::number(k - 1));
            // The stored record is all zeros. It only supplies a blob of the right length, as the
            // tests look at the columns.
            TPrefDemo rec{};
            if (db.exec(QStringLiteral("INSERT INTO XVPRDEMO (PREFIX,LAND,DXCC,CQ,Rec) VALUES (?,?,?,?,?)"),
                        {pref, QString::fromUtf8(l[1]), QString::fromUtf8(l[2]), QString::fromUtf8(l[3]).toInt(),
                         QByteArray(reinterpret_cast<const char*>(&rec), sizeof rec)})
                != 1) {
                db.rollback();
                return false;
            }
        }
    return db.commit();
}

// The list controller of the prefix list: two sort entries; "leer" points
// the list at a key range without rows.
class PrefDemoBrowCtrl : public TDatenBrowCtrl {
public:
    using TDatenBrowCtrl::TDatenBrowCtrl;
    void DoBrowInitSortList() override
    {
        // Clearing first keeps a second call from listing the two entries twice.
        brow->Sortlistitemsclear();
        brow->SortlistItemsadd(QString::fromUtf8("Präfix"), QString());
        brow->SortlistItemsadd(QStringLiteral("Land"), QString());
    }
    int DoBrowSortList2Key(int i, TKeyStr& lo, TKeyStr& hi) override
    {
        // Equal empty limits leave the list unrestricted. With leer both limits are QQQ, which
        // matches no prefix and no country in the table, so the list is empty although 300 rows
        // exist.
        lo = hi = leer ? browKeyStr(QStringLiteral("QQQ")) : TKeyStr();
        // Entry 1, "Land", maps to key 2; any other index, also one out of range, falls back to
        // the prefix key 1.
        return i == 1 ? 2 : 1;
    }
    void DoBrowSetHeaderFooter() override
    {
        // Only the first two columns get a key number. DXCC and CQ keep the 0 from the
        // initialisation, meaning no sort key belongs to them.
        TCol2key c2k{};
        c2k[0] = 1;
        c2k[1] = 2;
        brow->SetHeaderFooter(QString::fromUtf8("Präfix;Land;DXCC;CQ"), QString(), c2k, TbrFormat{},
                              QString::fromUtf8("Präfix:PREFIX;Land:LAND;DXCC:DXCC;CQ:CQ"));
    }
    bool leer = false;
};

// The prefix data: records what it was asked to delete.
class PrefDemoFkt : public TDatenFkt {
public:
    using TDatenFkt::Loeschen;
    bool Loeschen(const QStringList& TS) override
    {
        // Appends one list per call, so the outer size counts the calls and the inner list holds
        // the references of that call. The table keeps its rows, which lets a test delete twice
        // without the list changing underneath.
        geloescht << TS;
        return true;
    }
    using TDatenFkt::Aendern;
    using TDatenFkt::Neu;
    bool Aendern(qint64 aref, QObject*) override
    {
        geaendert << aref;
        return true;
    }
    bool Neu(qint64& aref, QObject*) override
    {
        // The test chooses the outcome through neuRef: a positive value is reported as the new
        // record, the default 0 as a failure.
        aref = neuRef;
        return neuRef > 0;
    }
    bool Open() override
    {
        ++geoeffnet;
        return true;
    }
    void Close() override { ++geschlossen; }
    QList<QStringList> geloescht;
    QList<qint64> geaendert;
    qint64 neuRef = 0;
    int geoeffnet = 0, geschlossen = 0;
};

class PrefDemoListeCtrl : public TDatenListeCtrl {
public:
    PrefDemoListeCtrl(TdbBase* tab, PrefDemoFkt* fkt, bool leer = false) : m_tab(tab), m_leer(leer)
    {
        // The controller works with the fixture's data object and does not get a copy, so the
        // counters and lists in it can be read after the controller is gone.
        DatenFkt = fkt;
    }
    void ErstelleBrowCtrl() override
    {
        ThpBrow* b = FormBrow();
        auto c = std::make_unique<PrefDemoBrowCtrl>(b, MitUebernahme, m_tab, DatenListeForm, ebrLayoutLang);
        // Has to be set before the browser is initialised below, since the key range is asked for
        // through this object. After the move into BrowCtrl the local pointer is empty.
        c->leer = m_leer;
        BrowCtrl = std::move(c);
        // Columns as wide as their values.
        b->FOnBrowColWidthsEx = [b](int spalte, const QString&) {
            // Columns count from 1, so entry 0 is a filler. With a character width of 7 the
            // country column gets 24 * 7 = 168 pixels; a column outside 1 to 4 gets eight
            // characters.
            static const int zeichen[] = {0, 7, 24, 5, 4};
            return b->brzBreite() * (spalte >= 1 && spalte <= 4 ? zeichen[spalte] : 8);
        };
        const TKeyStr grenze = m_leer ? browKeyStr(QStringLiteral("QQQ")) : TKeyStr();
        // The order counts: InitBrowser opens the list with the same limits as DoBrowSortList2Key,
        // then the view is chosen, and only then is the first row selected. Positioning before a
        // successful InitBrowser has no effect.
        b->InitBrowser(60, m_tab, 1, nullptr, false, grenze, grenze, true, DatenListeForm, false, false, true, false);
        b->internselect = eInternSelectIntern;
        b->InitAnsichtDirekt({ebrLayoutLang}, ebrLayoutLang);
        b->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    }

private:
    TdbBase* m_tab;
    bool m_leer;
};

class DatenListe : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The base comes first because it provides the folder in which the table and both registry
        // files are placed.
        basis.starte();
        ordner = basis.ordner;
        tab = std::make_unique<TdbPrefDemo>();
        ASSERT_EQ(def.oeffne(tab->TreiberLocal, ordner), eOeffnenNeu);
        ASSERT_TRUE(prefDemoFuellen(*tab->TreiberLocal->SqLiteTreiber->connection()));
        // Sends registry reads and writes into the test folder, so stored window bounds neither
        // come from nor reach the real settings.
        oStrings->setRegistryOrdner(ordner + QStringLiteral("reg_benutzer"), ordner + QStringLiteral("reg_maschine"));
    }
    void TearDown() override
    {
        // The table goes while the base it was opened on is still running; only then is the
        // registry folder reset and the base shut down.
        tab.reset();
        oStrings->setRegistryOrdner(QString(), QString());
        basis.beende();
    }
    std::unique_ptr<PrefDemoListeCtrl> liste(bool uebernahme, const QString& kuerzel = QStringLiteral("liPref"),
                                             QWidget* panel = nullptr, bool leer = false, QWidget* owner = nullptr)
    {
        auto c = std::make_unique<PrefDemoListeCtrl>(tab.get(), &fkt, leer);
        // Init comes before the caption and help index, and before any form exists. With a panel
        // the list is meant to be embedded in it; without one it runs as its own window.
        c->Init(owner, uebernahme, kuerzel, panel, false);
        c->Caption = QString::fromUtf8("Präfix");
        c->HelpIndex = 300060001;
        return c;
    }
    static ThpMouseDBGrid* grid(TDatenListeForm& f) { return f.Brow->BrowDBGridCtrl->DBControl; }
    static QPoint zeile(TDatenListeForm& f, int r)
    {
        // Gives the centre of a row's country cell in viewport coordinates. Rows count from 0 and
        // must be on the screen, otherwise the point lies outside the viewport and a click misses.
        return grid(f)->visualRect(grid(f)->model()->index(r, 1)).center();
    }
    QString registry(const QString& name)
    {
        // The result of the read is dropped on purpose: a missing value leaves the string empty,
        // which is how the tests recognise that nothing was written.
        QString s;
        (void)oStrings->LeseRegistryString(QStringLiteral("XV"), QStringLiteral("6"), name, s);
        return s;
    }

    BrowBasis basis;
    QString ordner;
    ToDatPrefDemo def;
    std::unique_ptr<TdbPrefDemo> tab;
    PrefDemoFkt fkt;
};

TEST_F(DatenListe, ShortNameOfTheSmallVariantAndTheControllerDefaults)
{
    struct Fall {
        QString kuerzel;
        bool klein;
        QString erwartet;
    };
    // The small variant appends a k to the short name, so it stores its settings apart from the
    // normal one. An empty name stays empty and does not turn into a lone k.
    const Fall faelle[] = {{QStringLiteral("liPref"), true, QStringLiteral("liPrefk")},
                           {QStringLiteral("liPref"), false, QStringLiteral("liPref")},
                           {QString(), true, QString()}};
    for (const Fall& f : faelle) {
        PrefDemoListeCtrl c(tab.get(), &fkt);
        c.Init(nullptr, true, f.kuerzel, nullptr, f.klein);
        EXPECT_EQ(c.ListeKuerzel, f.erwartet) << f.kuerzel.toStdString() << f.klein;
        EXPECT_TRUE(c.MitNeu && c.MitAendern && c.MitLoeschen && c.MitDruck && c.MitSuche);
        EXPECT_FALSE(c.MitZusatzfunktion1 || c.MitZusatzfunktion2);
    }
    // Three controllers lived and ended in the loop, each opening the data object once and closing
    // it once.
    EXPECT_EQ(fkt.geoeffnet, 3);
    EXPECT_EQ(fkt.geschlossen, 3);
}

TEST_F(DatenListe, DoubleClickTakesOverAndClosesOnceWithOk)
{
    auto c = liste(true);
    qint64 gewaehlt = 0;
    bool zweiterKlickWirkungslos = false;
    // Execute blocks until the window closes, so everything done inside the window is handed over
    // beforehand and runs from within it. An ASSERT in here leaves just the lambda, not the test.
    ModalTreiber t([&](ThpForm& form) {
        auto& f = dynamic_cast<TDatenListeForm&>(form);
        EXPECT_TRUE(f.panelCaptions->isHidden());
        EXPECT_EQ(f.btnabbruchxv4->text(), QStringLiteral("&Abbrechen"));
        QTest::mouseClick(grid(f)->viewport(), Qt::LeftButton, {}, zeile(f, 3));
        ASSERT_TRUE(f.Brow->GetRef(gewaehlt));
        QTest::mouseDClick(grid(f)->viewport(), Qt::LeftButton, {}, zeile(f, 3));
        EXPECT_EQ(c->UebernahmeRef, gewaehlt);
        // The window closes once the double click is over; a click that
        // comes before moves nothing.
        EXPECT_TRUE(f.isVisible());
        QTest::mouseClick(grid(f)->viewport(), Qt::LeftButton, {}, zeile(f, 6));
        qint64 jetzt = 0;
        ASSERT_TRUE(f.Brow->GetRef(jetzt));
        zweiterKlickWirkungslos = jetzt == gewaehlt;
        // A second double click on another row, while the window is waiting to close, must neither
        // take over that row nor close again; the checks after Execute compare the reference with
        // the first choice.
        QTest::mouseDClick(grid(f)->viewport(), Qt::LeftButton, {}, zeile(f, 6));
    });
    EXPECT_TRUE(c->Execute());
    EXPECT_EQ(t.laeufe, 1);
    EXPECT_TRUE(zweiterKlickWirkungslos);
    EXPECT_EQ(c->UebernahmeRef, gewaehlt);
    EXPECT_GT(gewaehlt, 0);
    EXPECT_EQ(c->DatenListeForm, nullptr);
}

TEST_F(DatenListe, KeysPickARowAndEnterTakesItOver)
{
    auto c = liste(true);
    qint64 erwartet = 0;
    ModalTreiber t([&](ThpForm& form) {
        auto& f = dynamic_cast<TDatenListeForm&>(form);
        grid(f)->setFocus();
        // The list opens on its first row, so two steps down reach the third. The reference is
        // read before Return because the form is gone after Execute.
        QTest::keyClick(grid(f), Qt::Key_Down);
        QTest::keyClick(grid(f), Qt::Key_Down);
        ASSERT_TRUE(f.Brow->GetRef(erwartet));
        QTest::keyClick(grid(f), Qt::Key_Return);
    });
    EXPECT_TRUE(c->Execute());
    EXPECT_EQ(c->UebernahmeRef, erwartet);
}

TEST_F(DatenListe, TakeOverWithoutARecordKeepsTheWindowAndEscCancels)
{
    auto c = liste(true, QStringLiteral("liPref"), nullptr, true);
    bool offen = false;
    ModalTreiber t([&](ThpForm& form) {
        auto& f = dynamic_cast<TDatenListeForm&>(form);
        EXPECT_FALSE(f.Brow->iAktueller());
        QTest::mouseClick(f.btnEndexv4, Qt::LeftButton);
        // Lets a posted close run before looking. Without it the window would still be visible
        // even if the button had wrongly asked it to close.
        QCoreApplication::processEvents();
        offen = f.isVisible();
        QTest::keyClick(grid(f), Qt::Key_Escape);
    });
    EXPECT_FALSE(c->Execute());
    EXPECT_TRUE(offen);
    EXPECT_EQ(c->UebernahmeRef, 0);
}

TEST_F(DatenListe, WithoutTakeOverTheButtonCloses)
{
    // Without take-over the list is just for looking and editing: the cancel button turns into a
    // close button, the take-over button and menu entry disappear, and Execute returns false
    // however the window is left.
    auto c = liste(false);
    ModalTreiber t([&](ThpForm& form) {
        auto& f = dynamic_cast<TDatenListeForm&>(form);
        EXPECT_EQ(f.btnabbruchxv4->text(), QString::fromUtf8("Schließen"));
        EXPECT_TRUE(f.btnEndexv4->isHidden());
        EXPECT_FALSE(f.menueitemUebernahme->isVisible());
        EXPECT_FALSE(f.panelCaptions->isHidden());
        EXPECT_EQ(f.lCaption1->text(), QString::fromUtf8("Präfix"));
        // A double click outside take-over takes nothing.
        QTest::mouseDClick(grid(f)->viewport(), Qt::LeftButton, {}, zeile(f, 2));
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.isVisible());
        QTest::keyClick(grid(f), Qt::Key_Escape);
    });
    EXPECT_FALSE(c->Execute());
    EXPECT_EQ(t.laeufe, 1);
    EXPECT_EQ(c->UebernahmeRef, 0);
}

TEST_F(DatenListe, ExtraFunctionsStayHiddenUnlessEnabled)
{
    auto c = liste(true);
    // Builds the form without showing it. That is why the widgets below are asked with isHidden,
    // as isVisible is false for every child of an unshown window; the menu actions carry their own
    // visibility.
    c->ErstelleForm(nullptr, false);
    TDatenListeForm& f = *c->DatenListeForm;
    EXPECT_FALSE(f.menuitemZusatzfunktion1->isVisible());
    EXPECT_FALSE(f.menuitemZusatzfunktion2->isVisible());
    EXPECT_FALSE(c->ListeZusatzfunktion1());
    EXPECT_FALSE(c->ListeZusatzfunktion2());
    c->MitZusatzfunktion2 = true;
    c->Zusatzfunktion2caption = QStringLiteral("Entfernungen berechnen");
    c->MitDruck = false;
    // The form already exists, so the changed switches and the caption reach the menu only through
    // this renewed call.
    c->PostCreate();
    EXPECT_FALSE(f.menuitemZusatzfunktion1->isVisible());
    EXPECT_TRUE(f.menuitemZusatzfunktion2->isVisible());
    EXPECT_EQ(f.menuitemZusatzfunktion2->text(), QStringLiteral("Entfernungen berechnen"));
    EXPECT_FALSE(f.MenuItemDruck->isVisible());
    // The progress of an extra function shows in the bar, which goes at the end.
    bool abbruch = false;
    // Init shows the bar and sets its maximum to 40, a progress step moves the value, and the end
    // hides it. The last argument is written by the form and tells the running function whether to
    // stop.
    f.OnFortschritt(eDatenListeFormFInit, 0, 40, abbruch);
    EXPECT_FALSE(f.ProgressBar->isHidden());
    EXPECT_EQ(f.ProgressBar->maximum(), 40);
    f.OnFortschritt(eDatenListeFormFProgress, 12, 40, abbruch);
    EXPECT_EQ(f.ProgressBar->value(), 12);
    EXPECT_FALSE(abbruch);
    // A close asked for while it runs is a cancel request; the window stays.
    c->InZusatzFunktion = true;
    bool schliessen = true;
    // The refused close is remembered, not lost: abbruch was false after the step at 12 and
    // becomes true with the next progress call, here the final one.
    f.OnCloseQuery(schliessen);
    EXPECT_FALSE(schliessen);
    f.OnFortschritt(eDatenListeFormFEnd, 40, 40, abbruch);
    EXPECT_TRUE(abbruch);
    EXPECT_TRUE(f.ProgressBar->isHidden());
}

TEST_F(DatenListe, DeletingTakesTheThreeMarkedRowsAndClearsTheMarks)
{
    auto c = liste(false);
    ModalTreiber t([&](ThpForm& form) {
        auto& f = dynamic_cast<TDatenListeForm&>(form);
        ThpMouseDBGrid* g = grid(f);
        QStringList refs;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, zeile(f, 1));
        // Row 1 is already marked by the plain click; the other two are added with Ctrl, since
        // another plain click would drop the earlier marks. RefAnZelleDBGrid counts from 1, so
        // model row 4 is its row 5.
        for (int r : {1, 4, 6}) {
            if (r != 1)
                QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier, zeile(f, r));
            refs << QString::number(f.Brow->RefAnZelleDBGrid(r + 1));
        }
        ASSERT_EQ(f.Brow->Browinternselect->anzmarkiert(), 3);
        f.MenuItemLoeschen->trigger();
        // Taking the entry with value yields an empty list if nothing was deleted, so the test
        // fails on the comparison and does not crash. Both sides are sorted because the order of
        // the marks is not part of the promise.
        QStringList erhalten = fkt.geloescht.value(0);
        erhalten.sort();
        refs.sort();
        EXPECT_EQ(erhalten, refs);
        EXPECT_EQ(f.Brow->Browinternselect->anzmarkiert(), 0);
        // Without marks the current row goes.
        qint64 ref = 0;
        ASSERT_TRUE(f.Brow->GetRef(ref));
        f.MenuItemLoeschen->trigger();
        EXPECT_EQ(fkt.geloescht.value(1), QStringList{QString::number(ref)});
        QTest::keyClick(g, Qt::Key_Escape);
    });
    (void)c->Execute();
    EXPECT_EQ(fkt.geloescht.size(), 2);
    // Without a list controller the reference given goes.
    EXPECT_TRUE(fkt.TDatenFkt::Loeschen(nullptr, 17));
    // The overload with a single reference turns 17 into a list of one and ends in the same
    // recording override.
    EXPECT_EQ(fkt.geloescht.last(), QStringList{QStringLiteral("17")});
}

TEST_F(DatenListe, ChangeAndNewGoThroughTheListControllersHooks)
{
    {
        auto leer = liste(false, QStringLiteral("liPref"), nullptr, true);
        leer->ErstelleForm(nullptr, false);
        // Nothing to change on an empty list: the data kind is not asked.
        EXPECT_FALSE(leer->Aendern());
        EXPECT_TRUE(fkt.geaendert.isEmpty());
        EXPECT_FALSE(leer->Loeschen());
        EXPECT_TRUE(fkt.geloescht.isEmpty());
    }
    auto c = liste(false);
    c->ErstelleForm(nullptr, false);
    ThpBrow* b = c->FormBrow();
    // Moves off the first row, so the check would notice if the change were sent for the row the
    // list opened on.
    b->BrowDBGridCtrl->LineDown();
    qint64 aktuell = 0;
    ASSERT_TRUE(b->GetRef(aktuell));
    EXPECT_TRUE(c->Aendern());
    EXPECT_EQ(fkt.geaendert, QList<qint64>{aktuell});
    // A new record: the list then stands on it; a failed one moves nothing.
    qint64 ref = 0;
    EXPECT_FALSE(c->Neu());
    ASSERT_TRUE(b->GetRef(ref));
    EXPECT_EQ(ref, aktuell);
    // One of the 300 filled rows, so the list can really find and stand on the record reported as
    // new.
    fkt.neuRef = 250;
    EXPECT_TRUE(c->Neu());
    ASSERT_TRUE(b->GetRef(ref));
    EXPECT_EQ(ref, 250);
}

// A window with an entry field and the panel the list slides into.
struct PanelFenster {
    PanelFenster()
    {
        host.setObjectName(QStringLiteral("PrefWahl"));
        host.resize(660, 600);
        edit = new QLineEdit(&host);
        edit->setObjectName(QStringLiteral("ePrefix"));
        edit->setGeometry(20, 20, 120, 24);
        panel = new ThpPanel(&host);
        panel->setObjectName(QStringLiteral("panelListe"));
        panel->setGeometry(20, 44, 500, 380);
        // Durations of zero make opening and closing complete at once, so the tests can check the
        // panel right after the call.
        panel->AnimOpenDauer = 0;
        panel->AnimCloseDauer = 0;
        panel->hide();
    }
    // Owns the field and the panel as their Qt parent; the two plain pointers must not be deleted
    // separately.
    ThpForm host;
    QLineEdit* edit = nullptr;
    ThpPanel* panel = nullptr;
};

TEST_F(DatenListe, EmbeddedListStoresItsBoundsWhenItClosesNotMaximised)
{
    struct Fall {
        QString kuerzel;
        bool maximiert;
        bool geschrieben;
    };
    // The cases use different names, so a value stored by the first one cannot pass for one
    // written by a later case.
    const Fall faelle[] = {{QStringLiteral("liPref"), false, true},
                           {QStringLiteral("liMax"), true, false},
                           {QString(), false, false}};
    for (const Fall& fall : faelle) {
        PanelFenster w;
        w.host.show();
        auto c = liste(true, fall.kuerzel, w.panel);
        int uebernommen = 0;
        c->ErstelleUndShowForm([&](QObject*) { ++uebernommen; }, false);
        w.panel->AnimOpen(eAnimRichtungNachUnten, w.edit);
        TDatenListeForm* f = c->DatenListeForm;
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->pForm->parentWidget(), w.panel);
        EXPECT_FALSE(f->prando->isHidden());
        f->SetCBounds(QRect(30, 40, 300, 200), fall.maximiert);
        const QString name = QStringLiteral("Liste") + fall.kuerzel;
        // Destroying the controller closes the embedded list, and that is when the bounds are
        // stored as left, top, width and height. The window w is still alive here, so its panel
        // can be checked afterwards.
        c.reset();
        EXPECT_TRUE(w.panel->isHidden());
        EXPECT_EQ(registry(name), fall.geschrieben ? QStringLiteral("30;40;300;200") : QString())
            << name.toStdString();
    }
}

TEST_F(DatenListe, EmbeddedListEscSlidesThePanelShutAndTheHintLinkOpens)
{
    PanelFenster w;
    w.host.show();
    (void)QTest::qWaitForWindowExposed(&w.host);
    auto c = liste(true, QStringLiteral("liPref"), w.panel);
    c->HinweisUnterSchaltern = QString::fromUtf8("Präfixdaten: Länderliste im Internet");
    c->LinkUnterSchaltern = QStringLiteral("https://www.example.org/laender");
    QList<QUrl> geoeffnet;
    // Replaces the opening of a web address, so the click records the link and starts no browser.
    // The lambda refers to a local list and is therefore taken out again at the end of the test.
    oWebSS->adresseOeffnen = [&](const QUrl& u) {
        geoeffnet << u;
        return true;
    };
    qint64 taken = 0;
    c->ErstelleUndShowForm([&](QObject*) { taken = c->UebernahmeRef; }, false);
    w.panel->AnimOpen(eAnimRichtungNachUnten, w.edit);
    TDatenListeForm& f = *c->DatenListeForm;
    ASSERT_FALSE(f.lHinweisUnterSchaltern->isHidden());
    EXPECT_TRUE(f.lHinweisUnterSchaltern->font().underline());
    QTest::mouseClick(f.lHinweisUnterSchaltern, Qt::LeftButton);
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet[0], QUrl(QStringLiteral("https://www.example.org/laender")));
    // Esc in take-over mode is the cancel button: embedded, the panel shuts.
    grid(f)->setFocus();
    QTest::keyClick(grid(f), Qt::Key_Escape);
    EXPECT_TRUE(w.panel->isHidden());
    EXPECT_EQ(taken, 0);
    oWebSS->adresseOeffnen = nullptr;
}

TEST_F(DatenListe, BordersResizeTheEmbeddedList)
{
    PanelFenster w;
    w.host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.host));
    auto c = liste(true, QStringLiteral("liPref"), w.panel);
    c->ErstelleUndShowForm([](QObject*) {}, false);
    w.panel->AnimOpen(eAnimRichtungNachUnten, w.edit);
    TDatenListeForm& f = *c->DatenListeForm;
    // Drags a border by a given offset. The move event is built by hand so that it carries the
    // held left button, which is what marks it as part of a drag.
    auto ziehe = [](QWidget* rand, QPoint um) {
        const QPoint von(2, 2);
        QTest::mousePress(rand, Qt::LeftButton, {}, von);
        QMouseEvent mv(QEvent::MouseMove, QPointF(von + um), QPointF(rand->mapToGlobal(von + um)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(rand, &mv);
        QTest::mouseRelease(rand, Qt::LeftButton, {}, von + um);
    };
    const bool schatten = w.panel->Shadow();
    const QRect vorher = w.panel->geometry();
    // The drags add up, and each is compared with the starting geometry. From 20,44 with 500 by
    // 380, the right border gives a width of 460, the lower left corner then 30,44 with 450 by
    // 410, and the top border 30,56 with 450 by 398.
    ziehe(f.prandr, QPoint(-40, 0));
    EXPECT_EQ(w.panel->geometry(), vorher.adjusted(0, 0, -40, 0));
    ziehe(f.prandul, QPoint(10, 30));
    EXPECT_EQ(w.panel->geometry(), vorher.adjusted(10, 0, -40, 30));
    ziehe(f.prando, QPoint(0, 12));
    EXPECT_EQ(w.panel->geometry(), vorher.adjusted(10, 12, -40, 30));
    // The list follows its panel, and the shadow is back after each drag.
    EXPECT_EQ(f.pForm->size(), w.panel->size() - QSize(2 * w.panel->BorderWidth, 2 * w.panel->BorderWidth));
    EXPECT_EQ(w.panel->Shadow(), schatten);
}

TEST_F(DatenListe, PicturesOfTheWindowABandAndTheSlideInPanel)
{
    auto& lay = *const_cast<ToSetupLayout*>(oSetups->getLayout());
    const QString ordnerBilder = browBilderOrdner();
    for (int punkte : {9, 12}) {
        // Set in the shared layout before the form is built, so the whole window takes up the font
        // size of this round.
        lay.FontSize = punkte;
        {
            auto c = liste(true);
            c->HinweisUnterSchaltern = QString::fromUtf8("Doppelklick auf eine Zeile übernimmt den Präfix.");
            c->ErstelleForm(nullptr, false);
            TDatenListeForm& f = *c->DatenListeForm;
            f.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
            QTest::mouseClick(grid(f)->viewport(), Qt::LeftButton, {}, zeile(f, 2));
            BrowFenster::timerLaufen();
            EXPECT_TRUE(f.grab().save(ordnerBilder + QStringLiteral("/pickliste_%1pt.png").arg(punkte)));
            // The cells show their values: dark text in a row's "Land" cell.
            {
                // Row 5 is not the clicked row 2, so a selection colour does not disturb the
                // count. More than ten pixels with a grey value below 100 prove that text was
                // really painted, not just held in the model.
                const QRect zelle = grid(f)->visualRect(grid(f)->model()->index(5, 1));
                const QImage bild = grid(f)->viewport()->grab(zelle).toImage();
                int dunkel = 0;
                for (int y = 0; y < bild.height(); ++y)
                    for (int x = 0; x < bild.width(); ++x)
                        dunkel += qGray(bild.pixel(x, y)) < 100 ? 1 : 0;
                EXPECT_GT(dunkel, 10) << grid(f)->model()->index(5, 1).data().toString().toStdString();
            }
            // Every button shows its whole caption, the hint its whole line.
            for (ThpBitBtn* b : {f.btnzusatz, f.btnSuchexv4, f.btnEndexv4, f.btnabbruchxv4}) {
                EXPECT_GE(b->width(), b->sizeHint().width() - 8) << b->objectName().toStdString();
                EXPECT_GE(b->height(), b->sizeHint().height()) << b->objectName().toStdString();
                EXPECT_TRUE(f.panelschalter->rect().contains(b->geometry())) << b->objectName().toStdString();
            }
            EXPECT_GE(f.lHinweisUnterSchaltern->height(), QFontMetrics(f.lHinweisUnterSchaltern->font()).height());
            EXPECT_LE(f.lHinweisUnterSchaltern->geometry().bottom(), f.pFormInner->height());
            // A band dragged over rows 2 to 5: tinted while the button is held.
            ThpMouseDBGrid* g = grid(f);
            const QPoint von = zeile(f, 2) - QPoint(30, 0);
            QTest::mousePress(g->viewport(), Qt::LeftButton, {}, von);
            for (int r : {3, 4, 5}) {
                QMouseEvent mv(QEvent::MouseMove, QPointF(zeile(f, r) + QPoint(40, 0)),
                               g->viewport()->mapToGlobal(QPointF(zeile(f, r) + QPoint(40, 0))), Qt::NoButton,
                               Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(g->viewport(), &mv);
            }
            BrowFenster::timerLaufen();
            // Asked before the button is released: the band exists only during the drag, and the
            // release turns it into marks.
            EXPECT_TRUE(f.Brow->Browinternselect->BandAktiv());
            EXPECT_TRUE(f.grab().save(ordnerBilder + QStringLiteral("/pickliste_band_%1pt.png").arg(punkte)));
            QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, zeile(f, 5) + QPoint(40, 0));
            EXPECT_GE(f.Brow->Browinternselect->anzmarkiert(), 3);
        }
        {
            PanelFenster w;
            w.host.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.host));
            auto c = liste(true, QStringLiteral("liPref"), w.panel, false, &w.host);
            c->ErstelleUndShowForm([](QObject*) {}, false);
            w.panel->AnimOpen(eAnimRichtungNachUnten, w.edit);
            BrowFenster::timerLaufen();
            // The panel opens directly under the field: top 20 and height 24 put the field's last
            // pixel row at 43, so the panel starts at 44.
            EXPECT_EQ(w.panel->y(), w.edit->geometry().bottom() + 1);
            EXPECT_TRUE(w.host.grab().save(ordnerBilder + QStringLiteral("/pickliste_panel_%1pt.png").arg(punkte)));
        }
    }
}

} // namespace
} // namespace melvok::browtest
