/*
 * Tests the way from an old record file to an SQLite table, and the services around the driver:
 * index progress messages, error report and engine start. In the conversion tests altdatei()
 * writes an old file through the driver and closes it, then oeffne() opens the table of that name,
 * which copies the records if the table is empty. The result shows in wurdekonvertiert (1 copied,
 * 2 no old file found, 0 not converted), in the row count and in whether the old files moved to
 * XVOLD. Dialogs and progress windows are replaced by recorders the tests can count.
 */
#include "isamtestutil.h"

#include "aufzeichnendedialoge.h"
#include "core/services/statistikentype.h"
#include "storage/recordfile/driver/indexaufbau.h"
#include "storage/recordfile/driver/isamtabelle.h"
#include "storage/recordfile/driver/fehlerbericht.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/table/datbase.h"
#include "storage/table/dbfkt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>

using namespace melvok;
using namespace melvok::isamtest;

namespace {

// Fills the key columns from a raw record when a row is written. The other direction does nothing
// here, and the Rec column is not set by this function.
void konvZuordnen(char* buf, TSqliteFelder& f, bool inBuffer, TSqLiteDriver&)
{
    if (inBuffer)
        return;
    TIsamTestRec r;
    std::memcpy(&r, buf, sizeof r);
    f.SetWert(QStringLiteral("Call"), QString::fromLatin1(r.Call, r.CallLen));
    f.SetWert(QStringLiteral("Nummer"), QString::number(r.Nummer));
}

// Counts through pointers into the fixture, because the window belongs to whoever asked for it and
// may be destroyed before the test looks at the numbers.
struct KonvFortschritt : ProgressWindow {
    int* erzeugt;
    int* updates;
    KonvFortschritt(int* e, int* u) : erzeugt(e), updates(u) { ++*erzeugt; }
    void UpdateAnzeige(const QString&, qint64, bool&, qint64) override { ++*updates; }
};

// Table definition that knows both sides of the conversion: columns and keys of the SQLite table,
// and the key set of the old file. Both sets are members because their addresses are handed over
// on opening, so the object has to outlive its open drivers.
class ToDatKonvTest : public ToDatBase {
public:
    QStringList spalten{QStringLiteral("Call:string[12]:KEY"), QStringLiteral("Nummer:longint:KEY"),
                        QStringLiteral("Rec:BLOB:")};
    ToKeys keys, keysIsam;
    ToDatKonvTest()
    {
        keys.add(20, true, QStringLiteral("Call,Nummer"));
        // These lengths must agree with what isamTestKey returns: 12 for the padded call with
        // duplicates, 10 for the two number keys without.
        keysIsam.add(12, true, QString());
        keysIsam.add(10, false, QString());
    }
    // Fills both pointers, which the caller owns afterwards. The table name is the part after the
    // last slash, so ".../XVK100" gives "XVK100"; without a slash lastIndexOf returns -1 and the
    // whole path is the name.
    std::uint8_t oeffne(TdbTreiber*& local, TdbTreiber*& geteilt, const QString& pfad,
                        enumDBKonvertTyp art = eTreiberKonvertStd)
    {
        return initTreiber(eTreiberSQLite, geteilt, int(sizeof(TIsamTestRec)), int(sizeof(TIsamTestRec)),
                           pfad.mid(pfad.lastIndexOf(QLatin1Char('/')) + 1), pfad, 2, isamTestKey, false,
                           eTreiberTabUserContest, art, spalten, konvZuordnen, local, nullptr, &keys, &keysIsam);
    }
};

class IsamKonvertTest : public IsamFixture {
protected:
    void SetUp() override
    {
        IsamFixture::SetUp();
        // The driver list is global. One that already exists is used as it is, and eigeneListe
        // makes sure that TearDown deletes just the list created here.
        if (!oSQLiteDriverListe) {
            oSQLiteDriverListe = new ToSQLiteDriverListe;
            eigeneListe = true;
        }
        installUserDialogs(&dialoge);
        installProgressWindowFactory(
            [this] { return std::unique_ptr<ProgressWindow>(new KonvFortschritt(&fensterErzeugt, &fensterUpdates)); });
    }
    // Takes things down in reverse: the table first, then the connections, then the list they
    // belong to, and the engine last. The dialog recorder and the counters are fixture members, so
    // their hooks must be removed before the fixture goes away.
    void TearDown() override
    {
        schliesse();
        oSQLiteDriverListe->SchliesseConnections(false, false);
        if (eigeneListe) {
            delete oSQLiteDriverListe;
            oSQLiteDriverListe = nullptr;
        }
        installUserDialogs(nullptr);
        installProgressWindowFactory({});
        IsamFixture::TearDown();
    }
    // A legacy file ordner + name with n records.
    void altdatei(const QString& name, int n)
    {
        IFDriver& d = neu(name);
        for (int i = 0; i < n; ++i) {
            // Record i = 7 becomes call "C0007" with number 8, so calls and numbers rise together
            // and no key occurs twice.
            setze(d, isamRec(QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')).toLatin1().constData(), 1, i + 1));
            d.IFDAddRec();
            ASSERT_EQ(MaxErrorClass, 0);
        }
        // Closes the file and frees its name, so that the conversion can open it.
        drivers.clear();
    }
    std::uint8_t oeffne(const QString& name, enumDBKonvertTyp art = eTreiberKonvertStd)
    {
        // The previous table must be closed first, since both pointers are about to be filled
        // anew.
        schliesse();
        return def.oeffne(local, geteilt, ordner + name, art);
    }
    // Can be called before anything was opened and more than once: local guards the close,
    // deleting null does nothing, and both pointers return to null.
    void schliesse()
    {
        if (local)
            def.SchliesseTreiber(eTreiberSQLite, geteilt, local, true);
        delete local;
        local = nullptr;
        delete geteilt;
        geteilt = nullptr;
    }
    // Needs an open table; local is not checked.
    int zeilen() { return local->SqLiteTreiber->zaehle({}, QStringLiteral("*")); }
    bool inXvold(const QString& datei) { return QFileInfo::exists(ordner + QStringLiteral("XVOLD/") + datei); }

    bool eigeneListe = false;
    testsupport::AufzeichnendeDialoge dialoge;
    int fensterErzeugt = 0;
    int fensterUpdates = 0;
    ToDatKonvTest def;
    TdbTreiber* local = nullptr;
    TdbTreiber* geteilt = nullptr;
};

TEST_F(IsamKonvertTest, HundertOhneFensterHundertEinsMitFenster)
{
    // 100 records are the last count without a progress window, 101 the first with one. The single
    // update for 101 records shows that the display does not follow each record.
    altdatei(QStringLiteral("XVK100"), 100);
    ASSERT_EQ(oeffne(QStringLiteral("XVK100")), eOeffnenNeu);
    EXPECT_EQ(local->wurdekonvertiert, 1);
    EXPECT_EQ(zeilen(), 100);
    EXPECT_EQ(fensterErzeugt, 0);
    EXPECT_TRUE(inXvold(QStringLiteral("XVK100.DAT")));
    EXPECT_TRUE(inXvold(QStringLiteral("XVK100.IX")));
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("XVK100.DAT")));

    altdatei(QStringLiteral("XVK101"), 101);
    ASSERT_EQ(oeffne(QStringLiteral("XVK101")), eOeffnenNeu);
    EXPECT_EQ(zeilen(), 101);
    EXPECT_EQ(fensterErzeugt, 1);
    EXPECT_EQ(fensterUpdates, 1);

    // Opening again converts nothing: the table has rows.
    altdatei(QStringLiteral("XVK101"), 3);
    ASSERT_EQ(oeffne(QStringLiteral("XVK101")), eOeffnenNeu);
    EXPECT_EQ(zeilen(), 101);
    EXPECT_EQ(local->wurdekonvertiert, 0);
    EXPECT_TRUE(QFileInfo::exists(ordner + QStringLiteral("XVK101.DAT")));
}

TEST_F(IsamKonvertTest, OhneAltdateiUndNamensregeln)
{
    ASSERT_EQ(oeffne(QStringLiteral("XVKNIX")), eOeffnenNeu);
    EXPECT_EQ(local->wurdekonvertiert, 2);
    EXPECT_FALSE(QDir(ordner + QStringLiteral("XVOLD")).exists());

    struct Fall {
        QString tabelle, altdatei;
        bool erwartet;
    };
    // Each case pairs the table to open with an old file under a different name. ABC6 accepts
    // ABC7, and LB60ABC accepts LB70ABC although the plain 6-to-7 rule is closed to names with LB.
    // XV6IOTA takes over a file from XV5IOTA.
    const Fall faelle[] = {
        {QStringLiteral("ABC6"), QStringLiteral("ABC7"), true},
        {QStringLiteral("LB60ABC"), QStringLiteral("LB70ABC"), true},
        {QStringLiteral("LB6ABC"), QStringLiteral("LB7ABC"), false}, // no 6-to-7 for names with LB
        {QStringLiteral("XV6IOTA"), QStringLiteral("XV5IOTA"), true},
    };
    for (const Fall& f : faelle) {
        altdatei(f.altdatei, 5);
        ASSERT_EQ(oeffne(f.tabelle), eOeffnenNeu) << f.tabelle.toStdString();
        EXPECT_EQ(zeilen(), f.erwartet ? 5 : 0) << f.tabelle.toStdString();
        EXPECT_EQ(local->wurdekonvertiert, f.erwartet ? 1 : 2) << f.tabelle.toStdString();
    }
    EXPECT_TRUE(inXvold(QStringLiteral("ABC7.DAT")));
    EXPECT_TRUE(inXvold(QStringLiteral("ABC7.IX")));
    // A file found under the 7 name is archived under that name, and the refused LB7ABC stays
    // where it was.
    EXPECT_TRUE(inXvold(QStringLiteral("LB70ABC.DAT")));
    EXPECT_TRUE(QFileInfo::exists(ordner + QStringLiteral("LB7ABC.DAT")));
    // XV5IOTA is different: its file is archived under the new table name, not under the one it
    // was found by.
    EXPECT_TRUE(inXvold(QStringLiteral("XV6IOTA.DAT")));
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("XV5IOTA.DAT")));
}

TEST_F(IsamKonvertTest, AltdateiInKleinbuchstaben)
{
    altdatei(QStringLiteral("XVKLEIN"), 4);
    ASSERT_TRUE(QFile::rename(ordner + QStringLiteral("XVKLEIN.DAT"), ordner + QStringLiteral("xvklein.dat")));
    ASSERT_TRUE(QFile::rename(ordner + QStringLiteral("XVKLEIN.IX"), ordner + QStringLiteral("xvklein.ix")));
    ASSERT_EQ(oeffne(QStringLiteral("XVKLEIN")), eOeffnenNeu);
    EXPECT_EQ(local->wurdekonvertiert, 1);
    EXPECT_EQ(zeilen(), 4);
    // The files are counted, not named, because the letter case they have after the move is not
    // what matters here.
    EXPECT_TRUE(QDir(ordner + QStringLiteral("XVOLD")).entryList(QDir::Files).size() == 2);
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("XVKLEIN.DAT")));
}

TEST_F(IsamKonvertTest, DefekteAltdateiWirdZurueckgerolltUndBleibtLiegen)
{
    // A data file of another record length: it cannot be opened.
    {
        IFDriver& d = neu(QStringLiteral("XVKDEF"), true, false, 34);
        setze(d, isamRec("A", 1, 1));
        d.IFDAddRec();
        ASSERT_EQ(MaxErrorClass, 0);
        drivers.clear();
    }
    // Opening the table still succeeds when the conversion fails. The user gets an empty table,
    // one message that names it, and the untouched old file.
    ASSERT_EQ(oeffne(QStringLiteral("XVKDEF")), eOeffnenNeu);
    EXPECT_EQ(zeilen(), 0);
    EXPECT_EQ(local->wurdekonvertiert, 0);
    EXPECT_TRUE(QFileInfo::exists(ordner + QStringLiteral("XVKDEF.DAT")));
    EXPECT_FALSE(inXvold(QStringLiteral("XVKDEF.DAT")));
    ASSERT_EQ(dialoge.texte.size(), 1);
    EXPECT_TRUE(dialoge.texte.front().contains(QStringLiteral("XVKDEF")));

    // An index that misses records: the copy is incomplete and rolled back.
    altdatei(QStringLiteral("XVKIX"), 20);
    {
        IFDriver& d = neu(QStringLiteral("XVKIX"));
        d.IFDFirstRec(1);
        const std::string k = isamTestKey(d.WorkBuffer, 1).toStdString();
        // Removes the index entry beneath the driver, so the data record stays. Key 1 then leads
        // to 19 records while the data file holds 20, and that difference must undo the copy
        // instead of losing a record silently.
        BTDeleteKey(d.FileBlockPtr, 1, k, d.WorkRefNr);
        ASSERT_TRUE(BTStatusOK());
        drivers.clear();
    }
    // The first half of the test left a message here, so the count below would be off by one.
    dialoge.texte.clear();
    ASSERT_EQ(oeffne(QStringLiteral("XVKIX")), eOeffnenNeu);
    EXPECT_EQ(zeilen(), 0);
    EXPECT_TRUE(QFileInfo::exists(ordner + QStringLiteral("XVKIX.DAT")));
    EXPECT_EQ(dialoge.texte.size(), 1);
}

TEST_F(IsamKonvertTest, GemeinsamerTreiberUndFreigabe)
{
    altdatei(QStringLiteral("XVKG"), 2);
    ToDatKonvTest def2;
    TdbTreiber* a = nullptr;
    TdbTreiber* b = nullptr;
    TTreiberOeffnung o;
    o.SizeRec = o.SizeVarRec = int(sizeof(TIsamTestRec));
    o.DatName = QStringLiteral("XVKG");
    o.DateiName = ordner + QStringLiteral("XVKG");
    o.AnzKey = 2;
    o.KeyFunc = isamTestKey;
    o.arrKey = &def2.keysIsam;
    EXPECT_EQ(def2.initTreiberIsam(a, o), eOeffnenNeu);
    // The second open under the same name returns the driver that is already open, so both
    // wrappers share one object.
    EXPECT_EQ(def2.initTreiberIsam(b, o), eOeffnenSchonOffen);
    auto* t = static_cast<TIsamTreiber*>(a->IsamTreiber.get());
    EXPECT_EQ(a->IsamTreiber, b->IsamTreiber);
    // ifdAnzahl counts the additional users: two opens give 1. Closing b lowers it to 0 and keeps
    // the driver registered, and closing a removes it.
    EXPECT_EQ(t->drv().ifdAnzahl, 1);
    EXPECT_TRUE(a->trErste(1, eDBLimitAll, {}));
    EXPECT_EQ(a->trZaehle(1, {}, QString()), 2);
    def2.SchliesseTreiber(eTreiberIsam, b, nullptr, false);
    // t may still be read here because a holds the driver open; after the next close it must not
    // be used.
    EXPECT_EQ(t->drv().ifdAnzahl, 0);
    EXPECT_NE(IFDFindDriverByName(QStringLiteral("XVKG")), nullptr);
    def2.SchliesseTreiber(eTreiberIsam, a, nullptr, false);
    EXPECT_EQ(IFDFindDriverByName(QStringLiteral("XVKG")), nullptr);
    delete a;
    delete b;
}

TEST(IsamIndexAufbau, MeldungenUndStarttext)
{
    QObject w;
    struct Empfaenger : QObject {
        std::vector<std::pair<std::intptr_t, std::intptr_t>> ev;
        // Records the message and returns false, so the event also reaches the window itself.
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Type(WM_INDEXAUFBAU)) {
                auto* m = static_cast<TIndexAufbauEvent*>(e);
                ev.emplace_back(m->wParam, m->lParam);
            }
            return false;
        }
    } r;
    // Without a window nothing is sent.
    w.installEventFilter(&r);
    IndexAufbauMeldung(QStringLiteral("XVKK"), ReXPerform, 1, 7, 0, nullptr, 0);
    EXPECT_TRUE(r.ev.empty());
    // The windows come from the walk the services install.
    installFensterListe([&w] { return QList<QObject*>{&w}; });
    // Resets the window list on leaving the test, also when an ASSERT returns early. The list
    // refers to the local w, and zurueck is declared after w and r, so it is destroyed before
    // them.
    struct Zurueck {
        ~Zurueck() { installFensterListe({}); }
    } zurueck;
    IndexAufbauMeldung(QStringLiteral("XVKK"), ReXFirst, 0, 0, 0, nullptr, 0);
    ASSERT_EQ(r.ev.size(), 1u);
    // lParam carries the address of a text with its length in the first byte: 25 characters for "
    // Indexaufbau Datei: XVKK ", blanks at both ends included.
    const auto* text = reinterpret_cast<const unsigned char*>(r.ev[0].second);
    EXPECT_EQ(text[0], 25);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(text + 1), text[0]), QByteArray(" Indexaufbau Datei: XVKK "));
    // Progress is thinned out: 0, 499 and 1000 pass with their value, 500, 999 and 1500 send
    // nothing, and 12000 arrives as 2000.
    for (int n : {0, 499, 500, 999, 1000, 1500, 12000})
        IndexAufbauMeldung(QStringLiteral("XVKK"), ReXPerform, 1, n, 0, nullptr, 0);
    IndexAufbauMeldung(QStringLiteral("XVKK"), ReXFinal, 0, 0, 0, nullptr, 0);
    // wParam tells the phase: 1 start, 2 progress, 3 end. The seven progress calls leave four
    // messages.
    std::vector<std::pair<std::intptr_t, std::intptr_t>> soll{
        {1, r.ev[0].second}, {2, 0}, {2, 499}, {2, 1000}, {2, 2000}, {3, 0}};
    EXPECT_EQ(r.ev, soll);
    // After the end the text is empty again, so a receiver has to read it while the rebuild is
    // running.
    EXPECT_EQ(indexAufbauText()[0], 0);
}

TEST(IsamFehlerbericht, MeldungUndDateiNurFuerSchwereFehler)
{
    QTemporaryDir d;
    testsupport::AufzeichnendeDialoge dlg;
    installUserDialogs(&dlg);
    // The data folder is a process-wide setting, and the report is written there under the bare
    // file name. The old path is kept and put back at the end.
    const QString altPfad = setupsView().orvalisPfadDaten();
    setupsView().setOrvalisPfadDaten(d.path() + QLatin1Char('/'));
    SpecialDebugStack st;
    st.SetErrorFileName(QStringLiteral("IFD.ERR"));
    st.InitErrorEnv();
    st.PushError(nullptr, -1, 16400, 0, 0, 1); // class 2
    st.ErrorDump(true, true);
    EXPECT_TRUE(dlg.texte.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(d.path() + QStringLiteral("/IFD.ERR")));

    st.InitErrorEnv();
    st.PushError(nullptr, -1, 28770 - 28770 + 12289, 0, 0, 1);
    // The second argument sets the class directly, where -1 derives it from the code: 12289 alone
    // is class 1, here it counts as 4.
    st.PushError(nullptr, 4, 12289, 0, 0, 1);
    st.PushError(nullptr, -1, 10070, 0, 0, 1);
    st.ErrorDump(true, true);
    // Three errors produce one message, and it names error 1, not the 10070 pushed last.
    ASSERT_EQ(dlg.texte.size(), 1);
    EXPECT_TRUE(dlg.texte.front().contains(QStringLiteral("code: 1\r")) ||
                dlg.texte.front().contains(QStringLiteral("Fehlercode: 1\r")));
    QFile f(d.path() + QStringLiteral("/IFD.ERR"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> z = f.readAll().split('\n');
    // The elements are compared whole, up to the trailing \r, so "Err: 1" does not match the line
    // for 10070. Two lines for 12289 and one for 10070 make three; the class 1 entry is listed too
    // once a serious error causes the file.
    EXPECT_EQ(z.count("     - Err: 1\r") + z.count("     - Err: 10070\r"), 3);
    EXPECT_TRUE(z.at(1).startsWith("*->  "));
    st.InitErrorEnv();
    setupsView().setOrvalisPfadDaten(altPfad);
    installUserDialogs(nullptr);

    // Language 0 changes the opening of the text, while the restart hint stays German.
    GlobSprache = 0;
    const QString en = SpecialDebugStack::meldungText(10070);
    EXPECT_TRUE(en.startsWith(QStringLiteral("errorcode: 10070\rThe program will be cancled. ")));
    EXPECT_TRUE(en.contains(QStringLiteral(" Beim Neustart des Programms")));
    GlobSprache = 1;
    EXPECT_TRUE(SpecialDebugStack::meldungText(10140).startsWith(QStringLiteral("Datenbankzugriff verweigert!\r")));
}

TEST(IsamDatenbankStart, StartUndSchlussUeberDenStarter)
{
    // A second start would be refused, so an engine left by an earlier test is stopped first.
    if (IFDEngineStarted()) {
        IFDSetForceStop(true);
        QString n;
        IFDEngineStop(n);
    }
    ToDBFkt f;
    installIsamDatenbankFkt(f);
    ASSERT_TRUE(f.Initialisiere_Datenbanken());
    EXPECT_TRUE(IFDEngineStarted());
    EXPECT_EQ(ifdStack().GetErrorFileName(), QStringLiteral("IFD.ERR"));
    // Starting also replaces the process-wide error stack with the reporting one. Stopping the
    // engine does not undo that; entferneIsamFehlerbericht does.
    EXPECT_NE(dynamic_cast<SpecialDebugStack*>(&ifdStack()), nullptr);
    // Prefilled so that the empty result proves the close has written to it.
    QString offen = QStringLiteral("x");
    f.Schliesse_Datenbanken(offen);
    EXPECT_TRUE(offen.isEmpty());
    EXPECT_FALSE(IFDEngineStarted());
    entferneIsamFehlerbericht();
    EXPECT_EQ(dynamic_cast<SpecialDebugStack*>(&ifdStack()), nullptr);
}

} // namespace

namespace {

// Damaged legacy files of many kinds: the conversion never crashes; it
// either copies every record the engine can read and keeps the old files in
// XVOLD, or copies nothing, says so and leaves the files where they are.
TEST_F(IsamKonvertTest, BeschaedigteAltdateienStuerzenNichtAb)
{
    // The fixed seed gives the same damage on every run, so a failing case can be repeated by its
    // number. The low bits of such a generator repeat after a short period, hence the shift by 8.
    std::uint32_t zufall = 12345;
    auto naechste = [&] {
        zufall = zufall * 1103515245u + 12345u;
        return zufall >> 8;
    };
    for (int fall = 0; fall < 24; ++fall) {
        const QString name = QStringLiteral("XVZ%1").arg(fall);
        altdatei(name, 150);
        // Odd cases damage the index, even ones the data file. Every third case cuts the file
        // short, the others overwrite bytes at random places, from 4 in case 1 to 70 in case 23.
        const QString datei = ordner + name + (fall % 2 ? QStringLiteral(".IX") : QStringLiteral(".DAT"));
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray b = f.readAll();
        if (fall % 3 == 0) {
            b.truncate(int(naechste() % std::uint32_t(b.size())));
        } else {
            for (int i = 0; i < 1 + fall * 3; ++i)
                b[int(naechste() % std::uint32_t(b.size()))] = char(naechste());
        }
        // Reading left the position at the end of the file, and the damaged content may be
        // shorter, so the file is emptied and written from the start.
        f.resize(0);
        f.seek(0);
        f.write(b);
        f.close();
        dialoge.texte.clear();
        ASSERT_EQ(oeffne(name), eOeffnenNeu) << fall;
        const int n = zeilen();
        if (local->wurdekonvertiert == 1) {
            // What the engine could still read (after rebuilding a damaged
            // index) went over whole; the old files are kept in XVOLD.
            EXPECT_GT(n, 0) << fall;
            EXPECT_LE(n, 150) << fall;
            EXPECT_TRUE(inXvold(name + QStringLiteral(".DAT"))) << fall;
        } else {
            EXPECT_EQ(n, 0) << fall;
            EXPECT_TRUE(QFileInfo::exists(ordner + name + QStringLiteral(".DAT"))) << fall;
            EXPECT_EQ(dialoge.texte.size(), 1) << fall;
        }
        // Errors of this round must not remain pending for the next one.
        ifdStack().InitErrorEnv();
    }
}

} // namespace
