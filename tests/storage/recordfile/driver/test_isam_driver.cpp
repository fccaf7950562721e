/*
 * Exercises the record driver from its error stack up to opening, walking, changing and rebuilding
 * files. In the fixture tests neu() registers a driver, setze() fills its WorkBuffer, an IFD call
 * works on that buffer, and the outcome is read from the buffer, WorkRefNr, MaxErrorClass and
 * entry 1 of ifdStack(). Ordinary misses leave class 1 behind, while misuse and serious errors
 * throw EDBError. Engine, error stack and hooks belong to the whole process, so a test must not
 * leave its own state in them. A driver name has to be given up with drivers.clear() before it is
 * registered again.
 */
#include "isamtestutil.h"
#include "gepackt.h"

#include "storage/recordfile/driver/isamerror.h"

#include <QFile>
#include <cstddef>
#include <QFileInfo>

using namespace melvok;
using namespace melvok::isamtest;

namespace {

TEST(IsamFehlerStapel, KlassenUndNummern)
{
    struct Fall {
        int32_t code, klasse, nummer;
    };
    // The larger codes carry their number in the low 12 bits: 24592 is 0x6010 and gives 16, 28770
    // is 0x7062 and gives 98. The 10xxx codes are their own number, and their class differs from
    // code to code. 40000 stands for a code without a class of its own and gets 99.
    const Fall faelle[] = {{12289, 1, 1}, {24592, 4, 16}, {28770, 1, 98}, {40000, 99, 40000 & 0xFFF},
                           {10070, 4, 10070}, {10230, 1, 10230}, {10335, 2, 10335}, {0, 0, 0}};
    for (const auto& f : faelle) {
        EXPECT_EQ(IsamErrorClass(f.code), f.klasse) << f.code;
        EXPECT_EQ(IFDErrorNumber(f.code), f.nummer) << f.code;
    }
}

TEST(IsamFehlerStapel, BehaeltDieErstenDreiUndDenLetzten)
{
    DebugStack st;
    st.InitErrorEnv();
    for (int i = 1; i <= 5; ++i)
        st.PushError(nullptr, -1, 12288 + i, 0, 0, i);
    // The stack has four places, counted from 1. Pushes 1 to 3 keep theirs and later ones share
    // the fourth, so 12293 from push 5 has replaced 12292 from push 4. The first causes survive a
    // long chain of follow-up errors.
    EXPECT_EQ(st.NrOfErrorsPending(), 4);
    EXPECT_EQ(st.GetErrorEntry(3).Error, 12291);
    EXPECT_EQ(st.GetErrorEntry(4).Error, 12293);
    // Indexes outside 1 to 4 give an entry with error 0.
    EXPECT_EQ(st.GetErrorEntry(0).Error, 0);
    EXPECT_EQ(st.GetErrorEntry(5).Error, 0);

    st.InitErrorEnv();
    st.PushError(nullptr, -1, 12289, 0, 0, 1);
    // Class 4 after class 1 raises the maximum and moves its index to 2. MaxErrorClass is read
    // without naming a stack although st is local, which is why the environment is cleared again
    // at the end.
    st.PushError(nullptr, -1, 24592, 0, 0, 1);
    EXPECT_EQ(MaxErrorClass, 4);
    EXPECT_EQ(st.GetMaxErrorIndex(), 2);
    st.InitErrorEnv();
}

TEST(IsamFehlerStapel, DumpSchreibtNurSchwereFehlerUndDieFehlschluesselMarke)
{
    QTemporaryDir d;
    DebugStack st;
    st.SetErrorFileName(d.path() + QStringLiteral("/dump.txt"));
    st.InitErrorEnv();
    st.PushError(nullptr, -1, 16400, 0, 0, 1); // class 2
    // Class 2 is too low for a dump, so not even an empty file may appear.
    st.ErrorDump(false, true);
    EXPECT_FALSE(QFileInfo::exists(st.GetErrorFileName()));
    // The mark alone is enough to make a dump: the file gets its header and the PosErrorDeleteKey
    // text, but no "Err:" line for the class 2 entry.
    st.PosErrorDelKey = true;
    st.ErrorDump(false, true);
    QFile f(st.GetErrorFileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    EXPECT_TRUE(inhalt.contains("*->  "));
    EXPECT_TRUE(inhalt.contains("PosErrorDeleteKey"));
    EXPECT_FALSE(inhalt.contains("Err:"));
    st.InitErrorEnv();
}

TEST(IsamFehlerStapel, DatenbankfehlerText)
{
    const EDBError e(4, QStringLiteral("10070"), QStringLiteral("XVKK"));
    EXPECT_EQ(e.Meldung, QStringLiteral("Datenbankfehler 4(10070) XVKK"));
}

using IsamTreiberTest = IsamFixture;

TEST_F(IsamTreiberTest, SchreibenLesenUndWandern)
{
    IFDriver& d = neu(QStringLiteral("XVT1"));
    int n = 0;
    // The calls go in unsorted while Nummer counts up, so the two keys give different orders: key
    // 1 runs AA1A, DL1ABC, OE3X and key 2 runs DL1ABC, AA1A, OE3X.
    for (const char* c : {"DL1ABC", "AA1A", "OE3X"}) {
        setze(d, isamRec(c, 1, ++n));
        d.IFDAddRec();
        ASSERT_EQ(MaxErrorClass, 0);
    }
    EXPECT_EQ(d.IFDUsedRecs(), 3);
    d.IFDFirstRec(1);
    EXPECT_EQ(call(d), "AA1A");
    d.IFDNextRec(1);
    EXPECT_EQ(call(d), "DL1ABC");
    d.IFDNextRec(1);
    EXPECT_EQ(call(d), "OE3X");
    const int32_t ref = d.WorkRefNr;
    // Stepping past the last record is a class 1 result that keeps the position: reference number
    // and buffer still belong to OE3X, so a caller can go on from there.
    d.IFDNextRec(1);
    EXPECT_EQ(MaxErrorClass, 1);
    EXPECT_EQ(d.WorkRefNr, ref);
    EXPECT_EQ(call(d), "OE3X");

    // Another key than the last read first positions on the current record.
    d.IFDPrevRec(2);
    // OE3X has number 3 in group 1, so its predecessor by key 2 is number 2, AA1A. By key 1 it
    // would have been DL1ABC.
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(call(d), "AA1A");

    // The exact search needs the key as isamTestKey builds it, padded with blanks to 12.
    d.IFDFindRec(1, "AA1A        ");
    EXPECT_EQ(call(d), "AA1A");
    // The search for "E" needs no exact match and lands on the next higher key: DL1ABC sorts
    // before "E", OE3X after it.
    d.IFDSearchRec(1, "E");
    EXPECT_EQ(call(d), "OE3X");
    d.IFDLastRec(1);
    EXPECT_EQ(call(d), "OE3X");
}

TEST_F(IsamTreiberTest, OhneAktuellenSatzUndGeloeschterSatz)
{
    IFDriver& d = neu(QStringLiteral("XVT2"));
    // Stepping needs a current record, and a new driver has none. The throw must also end the
    // active-function state, or later calls would find the driver layer still busy.
    EXPECT_THROW(d.IFDNextRec(1), EDBError);
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 28715);
    EXPECT_FALSE(IFDFunctionActive());

    setze(d, isamRec("A", 1, 1));
    d.IFDAddRec();
    setze(d, isamRec("B", 1, 2));
    d.IFDAddRec();
    const int32_t refB = d.WorkRefNr;
    d.IFDFirstRec(1);
    const uint16_t aktiv = d.ActiveKeyNr;
    // After the delete the driver moves on by the given rule: removing A lands on B, and removing
    // B finds no successor, which gives class 1 and the reference number -1.
    d.IFDDeleteRec(IPNextRec);
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(call(d), "B");
    d.IFDDeleteRec(IPNextRec);
    EXPECT_EQ(MaxErrorClass, 1);
    EXPECT_EQ(d.WorkRefNr, -1);
    // Reading a deleted record by its number fails with 12289, and the active key stays the one
    // set by IFDFirstRec(1).
    d.IFDGetRecByRefNr(refB);
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 12289);
    EXPECT_EQ(MaxErrorClass, 1);
    EXPECT_EQ(d.ActiveKeyNr, aktiv);
    EXPECT_EQ(d.IFDUsedRecs(), 0);
}

TEST_F(IsamTreiberTest, AutowerteJePraefix)
{
    IFDriver& d = neu(QStringLiteral("XVT3"));
    // The auto value is named by its address inside WorkBuffer, which works because setze() copies
    // each record into that same buffer. It must match the tail of key 2, whose ten bytes are five
    // for Gruppe and five for Nummer.
    d.IFDSetAutoKey(2, d.WorkBuffer + offsetof(TIsamTestRec, Nummer));
    ASSERT_EQ(MaxErrorClass, 0);
    struct Fall {
        const char* call;
        int gruppe, erwartet;
    };
    // Numbers count within a group: C opens group 2 at 1, and D continues group 1 at 3 although C
    // came in between.
    for (const Fall& f : {Fall{"A", 1, 1}, Fall{"B", 1, 2}, Fall{"C", 2, 1}, Fall{"D", 1, 3}}) {
        setze(d, isamRec(f.call, f.gruppe));
        d.IFDAddRec();
        ASSERT_EQ(MaxErrorClass, 0);
        // Nummer sits at the unaligned offset 21 of a packed struct and EXPECT_EQ takes
        // references, so the value goes through wert first.
        EXPECT_EQ(wert(lies(d).Nummer), wert(f.erwartet)) << f.call;
    }
    // A field that is not the key's last five bytes is refused.
    EXPECT_THROW(d.IFDSetAutoKey(2, d.WorkBuffer + offsetof(TIsamTestRec, Gruppe)), EDBError);
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 28726);
}

TEST_F(IsamTreiberTest, AutowertUeberlaufSchreibtNichts)
{
    IFDriver& d = neu(QStringLiteral("XVT4"));
    // This record is stored before the auto key is set and so brings its own number, the largest a
    // 32-bit signed integer holds. The next number in group 7 would overflow.
    setze(d, isamRec("A", 7, 2147483647));
    d.IFDAddRec();
    ASSERT_EQ(MaxErrorClass, 0);
    d.IFDSetAutoKey(2, d.WorkBuffer + offsetof(TIsamTestRec, Nummer));
    setze(d, isamRec("B", 7));
    EXPECT_THROW(d.IFDAddRec(), EDBError);
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 24592);
    // The count of 1 shows that the failed add left no record behind.
    EXPECT_EQ(d.IFDUsedRecs(), 1);
}

TEST_F(IsamTreiberTest, AenderungMitDoppeltemSchluesselSchreibtNichts)
{
    IFDriver& d = neu(QStringLiteral("XVT5"));
    setze(d, isamRec("A", 1, 1));
    d.IFDAddRec();
    setze(d, isamRec("B", 1, 2));
    d.IFDAddRec();
    const int32_t refB = d.WorkRefNr;
    // The call changes (key 1) and the number collides with A (key 2).
    TIsamTestRec neuB = isamRec("ZZ", 1, 1);
    // setze() changes the buffer but not the current position, so IFDChangeRec still aims at B.
    setze(d, neuB);
    d.IFDChangeRec();
    EXPECT_EQ(MaxErrorClass, 1);
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 10230);
    // Key 1 could have changed to ZZ without a clash, but the collision on key 2 must stop the
    // whole change. Both indexes keep two entries, B is still found and ZZ is not.
    EXPECT_EQ(d.IFDUsedKeys(1), 2);
    EXPECT_EQ(d.IFDUsedKeys(2), 2);
    d.IFDGetRecByRefNr(refB);
    EXPECT_EQ(call(d), "B");
    d.IFDFindRec(1, "B           ");
    EXPECT_EQ(MaxErrorClass, 0);
    d.IFDFindRec(1, "ZZ          ");
    EXPECT_EQ(MaxErrorClass, 1);

    // An unchanged record writes nothing and succeeds; a real change does.
    d.IFDGetRecByRefNr(refB);
    d.IFDChangeRec();
    EXPECT_EQ(MaxErrorClass, 0);
    // With its own number 2 the record collides with nothing, so the new call goes through and the
    // record keeps its reference number.
    setze(d, isamRec("ZZ", 1, 2));
    d.IFDChangeRec();
    EXPECT_EQ(MaxErrorClass, 0);
    d.IFDFindRec(1, "ZZ          ");
    EXPECT_EQ(d.WorkRefNr, refB);
}

TEST_F(IsamTreiberTest, ElfteOeffnungSchliesstDieAeltesteDatei)
{
    // Save mode makes three handles a block: ten fit into 31.
    std::vector<IFDriver*> d;
    // neu() only registers the drivers; handles are taken when a file is opened.
    for (int i = 0; i < 11; ++i)
        d.push_back(&neu(QStringLiteral("XVR%1").arg(i), true, true));
    for (int i = 0; i < 10; ++i) {
        d[size_t(i)]->IFDOpenFile();
        ASSERT_EQ(MaxErrorClass, 0) << i;
    }
    EXPECT_EQ(IFDRingHandlesInUse(), 30);
    // With d[0] moved up, d[1] is the one unused longest. Opening d[10] would need 33 handles, so
    // d[1] is closed and the count stays at 30.
    d[0]->IFDOpenFile(); // only moves it to the most recently used place
    d[10]->IFDOpenFile();
    EXPECT_TRUE(IFDRingHasDriver(d[0]));
    EXPECT_FALSE(IFDRingHasDriver(d[1]));
    EXPECT_TRUE(IFDRingHasDriver(d[10]));
    EXPECT_EQ(IFDRingHandlesInUse(), 30);
    // The closed file opens again when it is used.
    setze(*d[1], isamRec("X"));
    d[1]->IFDAddRec();
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_TRUE(IFDRingHasDriver(d[1]));
}

TEST_F(IsamTreiberTest, FehlendeDateiErzeugenOderNicht)
{
    IFDriver& a = neu(QStringLiteral("XVM1"), true);
    a.IFDOpenFile();
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(fragen.back(), IUFileNotExist);
    EXPECT_TRUE(QFileInfo::exists(ordner + QStringLiteral("XVM1.DAT")));

    // The fixture's hook reads antwort at the moment of the question, so this acts on the next
    // missing file. A refused question gives 12328, while createOnFail false gives 12323.
    antwort = false;
    IFDriver& b = neu(QStringLiteral("XVM2"), true);
    b.IFDOpenFile();
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 12328);
    IFDriver& c = neu(QStringLiteral("XVM3"), false);
    c.IFDOpenFile();
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 12323);
    EXPECT_EQ(MaxErrorClass, 1);
    EXPECT_FALSE(IFDRingHasDriver(&c));
}

TEST_F(IsamTreiberTest, InitPruefungen)
{
    IFDriver& a = neu(QStringLiteral("XVI1"));
    (void)a;
    IFDriver b;
    // The name differs from XVI1 only in letter case and the path is another one, yet registration
    // fails: names must be unique regardless of case.
    EXPECT_THROW(b.Init(nullptr, QStringLiteral("xvi1"), ordner + QStringLiteral("X"), false, false, false, true, 33,
                        0, nullptr, 33, nullptr, 0),
                 EDBError);
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 28728);

    // 21 bytes register, but no file opens with them; 22 do.
    IFDriver c;
    ASSERT_TRUE(c.Init(nullptr, QStringLiteral("XVI21"), ordner + QStringLiteral("XVI21"), false, false, false, true,
                       21, 0, nullptr, 21, nullptr, 0));
    EXPECT_THROW(c.IFDOpenFile(), EDBError);
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 28682);
    IFDriver e;
    ASSERT_TRUE(e.Init(nullptr, QStringLiteral("XVI22"), ordner + QStringLiteral("XVI22"), false, false, false, true,
                       22, 0, nullptr, 22, nullptr, 0));
    e.IFDOpenFile();
    EXPECT_EQ(MaxErrorClass, 0);
}

TEST_F(IsamTreiberTest, FalscheSatzlaengeUndDefekterIndex)
{
    {
        IFDriver& a = neu(QStringLiteral("XVL"));
        setze(a, isamRec("A"));
        a.IFDAddRec();
        // Destroying the driver closes the file and frees the name XVL, which the next neu() uses
        // again.
        drivers.clear();
    }
    IFDriver& b = neu(QStringLiteral("XVL"), true, false, 34);
    EXPECT_THROW(b.IFDOpenFile(), EDBError);
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 24591);
    // The file holds records of 33 bytes and the driver expects 34. The failed open must leave
    // nothing half open.
    EXPECT_FALSE(b.istOffen());
    drivers.clear();

    // A lost index is rebuilt after the question, with progress reports.
    ASSERT_TRUE(QFile::remove(ordner + QStringLiteral("XVL.IX")));
    IFDriver& c = neu(QStringLiteral("XVL"));
    std::vector<ReXCallType> meldungen;
    // The callback has to be set before the first access, because IFDFirstRec opens the file and
    // so triggers the rebuild.
    c.IFDSetReXUserProc([&](const QString&, ReXCallType t, std::uint16_t, std::int32_t, std::int32_t, const void*,
                            std::uint16_t) { meldungen.push_back(t); });
    c.IFDFirstRec(1);
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(call(c), "A");
    ASSERT_FALSE(meldungen.empty());
    EXPECT_EQ(meldungen.front(), ReXFirst);
    EXPECT_EQ(meldungen.back(), ReXFinal);
}

TEST_F(IsamTreiberTest, LeereDatWirdAusAltErsetztUndNamenOhneGrossschreibung)
{
    {
        IFDriver& a = neu(QStringLiteral("XVA"));
        setze(a, isamRec("A"));
        a.IFDAddRec();
        drivers.clear();
    }
    ASSERT_TRUE(QFile::rename(ordner + QStringLiteral("XVA.DAT"), ordner + QStringLiteral("XVA.ALT")));
    // An empty XVA.DAT beside a filled XVA.ALT looks like an interrupted replacement; registering
    // the driver already puts the ALT file in place, before any read.
    QFile leer(ordner + QStringLiteral("XVA.DAT"));
    ASSERT_TRUE(leer.open(QIODevice::WriteOnly));
    leer.close();
    IFDriver& b = neu(QStringLiteral("XVA"));
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("XVA.ALT")));
    b.IFDFirstRec(1);
    EXPECT_EQ(call(b), "A");
    drivers.clear();

    // Files of a system that ignores letter case.
    fragen.clear();
    ASSERT_TRUE(QFile::rename(ordner + QStringLiteral("XVA.DAT"), ordner + QStringLiteral("xva.dat")));
    ASSERT_TRUE(QFile::rename(ordner + QStringLiteral("XVA.IX"), ordner + QStringLiteral("Xva.Ix")));
    // With createOnFail false a missed file would end in an error instead of a new empty one, so
    // reading A proves that the renamed files were found.
    IFDriver& c = neu(QStringLiteral("XVA"), false);
    c.IFDFirstRec(1);
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(call(c), "A");
    EXPECT_TRUE(fragen.empty());
}

TEST_F(IsamTreiberTest, PositionSichernUndWiederherstellen)
{
    IFDriver& d = neu(QStringLiteral("XVP"));
    int n = 0;
    for (const char* c : {"A", "B", "C"}) {
        setze(d, isamRec(c, 1, ++n));
        d.IFDAddRec();
    }
    DStat leer;
    d.IFDClearWorkBuffer();
    IFDriver& e = neu(QStringLiteral("XVP2"));
    // A state saved without a current record restores without error to the same condition,
    // reference number -1.
    e.IFDSaveDriverStatus(1, leer);
    e.IFDRestoreDriverStatus(leer, ISNoAlternativ);
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(e.WorkRefNr, -1);

    d.IFDFindRec(1, "B           ");
    DStat ds;
    d.IFDSaveDriverStatus(1, ds);
    d.IFDDeleteRec(IPNone);
    // The copy keeps the saved state for the second attempt, independent of what the first restore
    // does with ds.
    DStat ds2 = ds;
    d.IFDRestoreDriverStatus(ds, ISNoAlternativ);
    EXPECT_EQ(MaxErrorClass, 1);
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 12351);
    // B is gone, so the forward rule takes its successor C, where ISNoAlternativ gave up with
    // 12351.
    d.IFDRestoreDriverStatus(ds2, ISPreferForward);
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(call(d), "C");
}

TEST_F(IsamTreiberTest, ProzessweiteFehlerBeendenMitCodeUngleichNull)
{
    // A second start goes back to its caller.
    EXPECT_FALSE(IFDEngineStart(2, 160, 32));
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 28744);
    EXPECT_TRUE(ende.codes.empty());

    neu(QStringLiteral("XVS"));
    QString name;
    // Without force a registered driver is enough to refuse the stop, even though its file was
    // never opened. The refusal reports a nonzero code to the hook and leaves the engine running;
    // TearDown then stops it with force.
    IFDSetForceStop(false);
    EXPECT_FALSE(IFDEngineStop(name));
    ASSERT_EQ(ende.codes.size(), 1u);
    EXPECT_NE(ende.codes.front(), 0);
    EXPECT_TRUE(IFDEngineStarted());
}

TEST(IsamEngineStart, ZuWenigeHandlesGehenAnDenAufrufer)
{
    std::vector<int> codes;
    setIsamProgrammEndeHook([&](int c) { codes.push_back(c); });
    // An engine left running would make the start fail with 28744 instead of the code expected
    // here.
    if (IFDEngineStarted()) {
        IFDSetForceStop(true);
        QString n;
        IFDEngineStop(n);
    }
    EXPECT_FALSE(IFDEngineStart(2, 160, 6));
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 28698);
    EXPECT_FALSE(IFDEngineStarted());
    EXPECT_TRUE(codes.empty());
    // The hook refers to the local codes, so it must be gone before the test returns.
    setIsamProgrammEndeHook(nullptr);
    ifdStack().InitErrorEnv();
}

} // namespace
