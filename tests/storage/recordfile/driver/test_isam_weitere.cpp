// The record driver's further operations: reads in reference order, key
// walks over different keys, counts, single key changes, auto values on
// request, record locks and read-only mode, a caller's record comparison,
// key names, utility levels on the error stack and the memory mode.
#include "isamtestutil.h"

#include "storage/recordfile/engine/btree_p.h"
#include "../engine/isam_fixture.h"

using namespace melvok;
using namespace melvok::isamtest;

namespace {

using IsamWeitereTest = IsamFixture;

// Drives IFDriver against small record files and checks what a caller sees afterwards: the current
// record in the work buffer, the error class and the codes on the error stack. This helper fills a
// file by placing a record in the work buffer, from which the add takes it, with numbers counted
// from 1 on every call. The tests then move by reference or by key, change entries or switch
// modes, and check the driver, the file or both. A failure shows either as a thrown EDBError or as
// an error class alone. Steps within a test build on one another, so their order matters.
void neueSaetze(IFDriver& d, const std::vector<const char*>& calls, int gruppe = 1)
{
    int n = 0;
    for (const char* c : calls) {
        const TIsamTestRec r = isamRec(c, gruppe, ++n);
        std::memcpy(d.WorkBuffer, &r, sizeof r);
        d.IFDAddRec();
        ASSERT_EQ(MaxErrorClass, 0) << c;
    }
}

// Pads to the 12 bytes defined for key 1, so "B" becomes "B" and 11 blanks. A longer text would
// stay longer, as leftJustified does not cut here.
IFDKeyStr callKey(const char* c) { return QByteArray(c).leftJustified(12, ' ').toStdString(); }

TEST_F(IsamWeitereTest, ReadsInReferenceOrderSkipDeletedSlots)
{
    IFDriver& d = neu(QStringLiteral("SEQU"));
    EXPECT_THROW(d.IFDGetNextSequRec(), EDBError) << "no current record";
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 28742);
    neueSaetze(d, {"A", "B", "C", "D"});
    // The four adds filled slots 1 to 4 in order, so deleting B leaves a gap at slot 2 with used
    // slots on both sides.
    d.IFDFindRec(1, callKey("B"));
    d.IFDDeleteRec(IPNone);
    ASSERT_EQ(MaxErrorClass, 0);
    // Gives the driver a position in key 1, so that the check after the loop can show that moving
    // by slot does not disturb it.
    d.IFDFindRec(1, callKey("C"));
    const uint16_t aktiv = d.ActiveKeyNr;

    // One move and its expected outcome. A klasse of 1 means nothing was found, and call then
    // names the record that has to stay current.
    struct Schritt {
        const char* was;
        std::function<void()> op;
        int klasse;
        const char* call; // expected current record
    };
    // The rows form one walk: each starts from the record the row before left current. With slot 2
    // free, direction 1 from slot 2 gives slot 3 (C), direction -1 gives slot 1 (A), and 99 with
    // -1 falls back to the highest slot, 4 (D).
    const Schritt schritte[] = {
        {"first", [&] { d.IFDGetFirstSequRec(); }, 0, "A"},
        {"next skips the deleted slot", [&] { d.IFDGetNextSequRec(); }, 0, "C"},
        {"next", [&] { d.IFDGetNextSequRec(); }, 0, "D"},
        {"next past the end", [&] { d.IFDGetNextSequRec(); }, 1, "D"},
        {"previous", [&] { d.IFDGetPrevSequRec(); }, 0, "C"},
        {"previous skips the deleted slot", [&] { d.IFDGetPrevSequRec(); }, 0, "A"},
        {"previous before the start", [&] { d.IFDGetPrevSequRec(); }, 1, "A"},
        {"last", [&] { d.IFDGetLastSequRec(); }, 0, "D"},
        {"a deleted slot itself", [&] { d.IFDGetSequRec(2, 0); }, 1, "D"},
        {"forward from a deleted slot", [&] { d.IFDGetSequRec(2, 1); }, 0, "C"},
        {"backward from a deleted slot", [&] { d.IFDGetSequRec(2, -1); }, 0, "A"},
        {"backward from beyond the file", [&] { d.IFDGetSequRec(99, -1); }, 0, "D"},
    };
    for (const Schritt& s : schritte) {
        s.op();
        EXPECT_EQ(MaxErrorClass, s.klasse) << s.was;
        if (s.klasse == 1) {
            EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 12357) << s.was;
        }
        EXPECT_EQ(call(d), s.call) << s.was;
    }
    EXPECT_EQ(d.ActiveKeyNr, aktiv) << "reads in reference order leave the key position";

    // A position saved by reference on a record deleted since.
    d.IFDGetSequRec(3, 0);
    // The status is taken while C in slot 3 still exists. Deleting C afterwards leaves slots 1 and
    // 4 as the used ones, so a restore has to find a neighbour or fail.
    DStat ds;
    d.IFDSaveDriverStatus(0, ds);
    d.IFDDeleteRec(IPNone);
    // A restore writes into the status it is given, as the check of SaveSRefNr at the end shows.
    // Every attempt therefore works on its own copy of ds.
    DStat exakt = ds;
    d.IFDRestoreDriverStatus(exakt, ISNoAlternativ);
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 12351);
    DStat vor = ds;
    d.IFDRestoreDriverStatus(vor, ISPreferForward);
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(call(d), "D");
    DStat zurueck = ds;
    // Going back from slot 3 passes slot 2, which is free as well, and ends at slot 1. The status
    // then carries that new reference.
    d.IFDRestoreDriverStatus(zurueck, ISOnlyBackward);
    EXPECT_EQ(call(d), "A");
    EXPECT_EQ(zurueck.SaveSRefNr, 1);
}

TEST_F(IsamWeitereTest, DifferentKeyWalksCountsAndReadsByKeyAndReference)
{
    IFDriver& d = neu(QStringLiteral("DIFF"));
    neueSaetze(d, {"AA", "AA", "BB", "CC", "CC", "CC", "DD"});
    int32_t ref = 0;
    IFDKeyStr key = callKey("AA");
    // Starts at the first AA and has to step over the second one. The plain next key would be AA
    // again.
    d.IFDNextDiffKey(1, ref, key);
    EXPECT_EQ(key, callKey("BB"));
    key = callKey("CC");
    d.IFDPrevDiffKey(1, ref, key);
    EXPECT_EQ(key, callKey("BB"));

    struct Zaehlung {
        const char *von, *bis;
        int32_t max, erwartet;
    };
    // AA to CC covers 2 + 1 + 3 = 6 entries, and a maximum of 4 ends the count at 4. From "B" to
    // "C" only BB counts, because the padded "C" sorts before "CC". An empty range gives 0, a
    // reversed one -1.
    for (const Zaehlung& z : {Zaehlung{"AA", "CC", 100, 6}, Zaehlung{"AA", "CC", 4, 4}, Zaehlung{"B", "C", 100, 1},
                              Zaehlung{"E", "F", 100, 0}, Zaehlung{"CC", "AA", 100, -1}})
        EXPECT_EQ(d.IFDCountKeys(1, z.von, callKey(z.bis), z.max), z.erwartet) << z.von << ".." << z.bis;

    // The second AA by its key and reference.
    key = callKey("AA");
    // Equal keys are told apart by their references. Reference 0 lies below every real one, so the
    // search lands on the first AA.
    ref = 0;
    d.IFDSearchKeyandRef(1, ref, key);
    ASSERT_EQ(MaxErrorClass, 0);
    const int32_t erstesAA = ref;
    int32_t zweitesAA = 0;
    IFDKeyStr k2 = key;
    // The step goes on from the entry the search found and returns the second AA's reference in
    // zweitesAA. The 0 passed in is no starting point, or the first AA would come back.
    d.IFDNextKey(1, zweitesAA, k2);
    key = callKey("AA");
    ref = zweitesAA;
    // Key and reference together pick this one duplicate, where a find by key alone could not tell
    // the two apart.
    d.IFDFindKeyAndRefRec(1, ref, key, 0);
    ASSERT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(d.WorkRefNr, zweitesAA);
    EXPECT_NE(erstesAA, zweitesAA);
    EXPECT_EQ(d.IFDGetLastUserKey(), callKey("AA"));
    d.IFDNextDiffRec(1, ref, key);
    EXPECT_EQ(call(d), "BB");
    key = callKey("CC");
    d.IFDPrevDiffRec(1, ref, key);
    EXPECT_EQ(call(d), "BB");
    // No record has the key "C", so the search moves on to the next higher entry, the first CC.
    key = callKey("C");
    d.IFDSearchKeyAndRefRec(1, ref, key);
    EXPECT_EQ(call(d), "CC");

    // A leading part of a key is enough here: "C" matches CC. "E" lies behind the last key DD and
    // leaves a not-found on the stack.
    EXPECT_TRUE(d.IFDSubKeyExists(1, "C"));
    EXPECT_FALSE(d.IFDSubKeyExists(1, "E"));
    EXPECT_EQ(MaxErrorClass, 1);
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 12292);
}

TEST_F(IsamWeitereTest, SingleKeyChangesAndAutoValuesOnRequest)
{
    IFDriver& d = neu(QStringLiteral("SCHL"));
    neueSaetze(d, {"A", "B", "C"});
    const int32_t ref = d.WorkRefNr;
    const int32_t vorher = d.IFDUsedKeys(1);
    // Changes the index alone. Record 3 then has two entries in key 1, its own C and ZZ, and the
    // count goes from 3 to 4.
    d.IFDAddKey(1, ref, callKey("ZZ"));
    EXPECT_EQ(d.IFDUsedKeys(1), vorher + 1);
    d.IFDChangeKey(1, ref, callKey("ZZ"), callKey("YY"));
    ASSERT_EQ(MaxErrorClass, 0);
    int32_t r = 0;
    d.IFDFindKey(1, r, callKey("YY"));
    EXPECT_EQ(r, ref);
    EXPECT_FALSE(d.IFDKeyExists(1, ref, callKey("ZZ")));
    d.IFDDeleteKey(1, ref, callKey("YY"));
    EXPECT_EQ(d.IFDUsedKeys(1), vorher);
    // The records themselves stay, so key 2 keeps its three entries, which the auto values below
    // are worked out from.
    d.IFDDeleteAllKeys(1);
    EXPECT_EQ(d.IFDUsedKeys(1), 0);
    EXPECT_EQ(d.IFDUsedKeys(2), 3) << "other keys stay";

    // Under Gruppe 1 the numbers 1..3 are taken; Gruppe 5 has none.
    EXPECT_EQ(d.IFDCreateAutoKey(2, LongIntToKey(1).toStdString(), 10, 5), 10) << "3 + 5 raised to the initial value";
    // The highest number is still 3, so 3 + 5 = 8. The 10 returned before was not entered in the
    // key and does not count.
    EXPECT_EQ(d.IFDCreateAutoKey(2, LongIntToKey(1).toStdString(), 1, 5), 8);
    // With no number in the group yet, the initial value 7 is returned and the step is not added.
    EXPECT_EQ(d.IFDCreateAutoKey(2, LongIntToKey(5).toStdString(), 7, 1), 7);
    // An initial value of 0 and a step of 0 are both refused, each with its own code.
    EXPECT_THROW(d.IFDCreateAutoKey(2, {}, 0, 1), EDBError);
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 28746);
    EXPECT_THROW(d.IFDCreateAutoKey(2, {}, 1, 0), EDBError);
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 28747);
}

TEST_F(IsamWeitereTest, RecordLocksReadOnlyModeAndKeyNames)
{
    auto owned = std::make_unique<IFDriver>();
    IFDriver& d = *owned;
    ASSERT_TRUE(d.InitEMS(nullptr, QStringLiteral("NETZ"), ordner + QStringLiteral("NETZ"), false, true, false, true,
                          33, 2, nullptr, 33, isamTestKey, 0));
    d.IFDDefineKey(1, 12, true);
    d.IFDDefineKey(2, 10, false);
    // The fixture takes over ownership. The reference d stays valid because the driver on the heap
    // does not move with its pointer.
    drivers.push_back(std::move(owned));
    neueSaetze(d, {"A", "B"});
    const int32_t ref = d.WorkRefNr;

    d.IFDLockRec(ref);
    ASSERT_EQ(MaxErrorClass, 0);
    EXPECT_THROW(d.IFDSetReadOnlyMode(true, false), EDBError) << "a record lock is held";
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 28765);
    d.IFDUnlockRec(ref);
    // Locks the record once more so that the release of all locks has something to do. A lock left
    // over would make the switch below fail with 28765.
    d.IFDLockRec(ref);
    d.IFDUnLockAllRecs();
    d.IFDSetReadOnlyMode(true, false);
    ASSERT_EQ(MaxErrorClass, 0);
    EXPECT_TRUE(d.ReadOnly);
    d.IFDFirstRec(1);
    EXPECT_EQ(call(d), "A") << "reading goes on";
    setze(d, isamRec("C", 1, 9));
    // The refused add may throw or just set the error class. The test accepts both and checks the
    // class afterwards.
    try {
        d.IFDAddRec();
    } catch (const EDBError&) {
    }
    EXPECT_NE(MaxErrorClass, 0);
    d.IFDSetReadOnlyMode(false, false);
    EXPECT_EQ(d.IFDUsedRecs(), 2) << "nothing written while read-only";

    // Names belong to single keys: key 2 has none and gives an empty text, while key 3 is not
    // defined and is refused.
    d.IFDSetKeyName(1, QStringLiteral("Rufzeichen"));
    EXPECT_EQ(d.IFDGetKeyName(1), "Rufzeichen");
    EXPECT_EQ(d.IFDGetKeyName(2), "");
    EXPECT_THROW(d.IFDSetKeyName(3, QStringLiteral("x")), EDBError);
    // Still the key from reading the first record. Neither the refused add nor the switch back to
    // writing has replaced it.
    EXPECT_EQ(d.IFDGetLastUserKey(), callKey("A"));
    // Key number 0 stands for no active key, so there is no last key to return either.
    d.IFDSetActiveKeyNr(0);
    EXPECT_EQ(d.IFDGetLastUserKey(), "");
    EXPECT_EQ(d.IFDGetActiveKeyNr(), 0);
}

// On a shared block a change that leaves every key alone rewrites the
// record under its record lock alone; it used to fail for want of the block
// lock.
TEST_F(IsamWeitereTest, SharedChangeWithoutKeyChangeIsWritten)
{
    auto owned = std::make_unique<IFDriver>();
    IFDriver& d = *owned;
    ASSERT_TRUE(d.InitEMS(nullptr, QStringLiteral("GETEILT"), ordner + QStringLiteral("GETEILT"), false, true, false,
                          true, 33, 2, nullptr, 33, isamTestKey, 0));
    d.IFDDefineKey(1, 12, true);
    d.IFDDefineKey(2, 10, false);
    drivers.push_back(std::move(owned));
    neueSaetze(d, {"A"});
    d.IFDFindRec(1, callKey("A"));
    // Writes three bytes without an end mark, straight into the work buffer, from which the change
    // takes the record.
    std::memcpy(reinterpret_cast<TIsamTestRec*>(d.WorkBuffer)->Bem, "neu", 3);
    d.IFDChangeRec();
    EXPECT_EQ(MaxErrorClass, 0);
    // Reads the record again, since the work buffer would hold "neu" even if nothing had been
    // written.
    d.IFDFindRec(1, callKey("A"));
    EXPECT_EQ(QByteArray(lies(d).Bem, 3), "neu");
    EXPECT_FALSE(BTAnyRecIsLocked(d.FileBlockPtr)) << "the record lock is given back";
}

TEST_F(IsamWeitereTest, ACallersComparisonDecidesWhatIsAChange)
{
    IFDriver& v = neu(QStringLiteral("VERGL"));
    neueSaetze(v, {"A"});
    // A comparison that ignores the remark: a changed remark alone is no change.
    v.IFDSetUserCompare([](const char* a, uint16_t la, const char* b, uint16_t) {
        // Compares the bytes in front of Bem, or fewer if the first record is shorter. True means
        // equal, and the change is then dropped.
        return std::memcmp(a, b, std::min<size_t>(la, offsetof(TIsamTestRec, Bem))) == 0;
    });
    v.IFDFindRec(1, callKey("A"));
    std::memcpy(reinterpret_cast<TIsamTestRec*>(v.WorkBuffer)->Bem, "neu", 3);
    v.IFDChangeRec();
    v.IFDFindRec(1, callKey("A"));
    EXPECT_EQ(lies(v).Bem[0], 0) << "the caller's comparison saw no change";
    v.IFDResetUserCompare();
    // The read above put the stored remark back in the work buffer, so the same edit is made
    // again, this time under the driver's own comparison.
    std::memcpy(reinterpret_cast<TIsamTestRec*>(v.WorkBuffer)->Bem, "neu", 3);
    v.IFDChangeRec();
    v.IFDFindRec(1, callKey("A"));
    EXPECT_EQ(QByteArray(lies(v).Bem, 3), "neu");
}

TEST_F(IsamWeitereTest, MemoryModeReadsThroughAViewAndKeepsNoWrites)
{
    IFDriver& d = neu(QStringLiteral("SPEICHER"));
    neueSaetze(d, {"A", "B", "C"});
    d.IFDFindRec(1, callKey("X"));
    ASSERT_EQ(MaxErrorClass, 1) << "a not-found before the switch does not stop it";
    EXPECT_FALSE(d.WechselZuMem()) << "the former Net";
    ASSERT_EQ(MaxErrorClass, 0);
    ASSERT_TRUE(d.MitMem);
    ASSERT_NE(d.FileBlockPtr, nullptr);
    EXPECT_NE(d.FileBlockPtr->DatF.MapPointer, nullptr);
    d.IFDLastRec(1);
    EXPECT_EQ(call(d), "C");
    // A write in memory is seen by the next read, but never reaches the file.
    setze(d, isamRec("D", 1, 4));
    d.IFDAddRec();
    ASSERT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(d.FileBlockPtr->DatF.MapPointer, nullptr) << "the view shows the file, not the write";
    d.IFDLastRec(1);
    EXPECT_EQ(call(d), "D");
    // Going back to the file drops what was written in memory: D is gone, and three records
    // remain.
    d.WechselZuFile(false, true);
    EXPECT_FALSE(d.MitMem);
    EXPECT_EQ(d.IFDUsedRecs(), 3);
    d.IFDLastRec(1);
    EXPECT_EQ(call(d), "C");
}

// Turns the remark around on disk: what is written is converted, what is
// read comes back as it was.
void bemDrehen(void* p, uint16_t n, bool nachLesen, void* ctx)
{
    // The context is an array of two counters, element 0 for reads and element 1 for writes.
    auto* zaehler = static_cast<int*>(ctx);
    ++zaehler[nachLesen ? 0 : 1];
    char* bem = static_cast<char*>(p) + offsetof(TIsamTestRec, Bem);
    // A piece shorter than a whole record is left alone, as Bem might not lie fully inside it.
    // Reversing twice restores the bytes, so the same code serves both directions.
    if (n >= sizeof(TIsamTestRec))
        std::reverse(bem, bem + sizeof(TIsamTestRec::Bem));
}

TEST_F(IsamWeitereTest, ConversionHookSeesEveryRecordReadAndWritten)
{
    IFDriver& d = neu(QStringLiteral("WANDEL"));
    neueSaetze(d, {"A"});
    int zaehler[2] = {0, 0};
    // Set after A was written, so the counters start with the record that follows.
    BTSetCharConvert(d.FileBlockPtr, bemDrehen, zaehler, true);
    TIsamTestRec r = isamRec("B", 1, 7);
    std::memcpy(r.Bem, "12345678", 8);
    setze(d, r);
    d.IFDAddRec();
    ASSERT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(QByteArray(lies(d).Bem, 8), "12345678") << "the caller's record is not changed by the write";
    EXPECT_EQ(zaehler[1], 1);
    d.IFDFindRec(1, callKey("B"));
    EXPECT_EQ(QByteArray(lies(d).Bem, 8), "12345678");
    EXPECT_EQ(zaehler[0], 1);
    // Closes the file before its bytes are read past the driver.
    d.IFDCloseFile();
    const isamfix::Bytes dat = isamfix::readFile((ordner + QStringLiteral("WANDEL.DAT")).toStdString());
    ASSERT_GE(dat.size(), 3 * sizeof(TIsamTestRec));
    // Slot 0 is the header and A lies in slot 1, so B begins at twice the record length.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(dat.data()) + 2 * sizeof(TIsamTestRec) + offsetof(TIsamTestRec, Bem), 8),
              "87654321")
        << "stored converted";
    // Reopening installs the hook that does nothing.
    d.IFDFindRec(1, callKey("B"));
    EXPECT_EQ(QByteArray(lies(d).Bem, 8), "87654321");
}

TEST_F(IsamWeitereTest, TraceHookRunsOnlyWhileTheSwitchIsOn)
{
    IFDriver& d = neu(QStringLiteral("SPUR"));
    neueSaetze(d, {"A"});
    // Static, so that the lambda below can use it without a capture. It outlives a run of the test
    // and is therefore cleared first.
    static std::vector<FunctionType> ereignisse;
    ereignisse.clear();
    ifdStack().SetTracer([](DebugStack&, FunctionType f, IFDriverPtr) { ereignisse.push_back(f); });
    d.IFDFirstRec(1);
    EXPECT_TRUE(ereignisse.empty()) << "the switch is off at start";
    IFDSetTraceSwitch(true);
    d.IFDFirstRec(1);
    // The switch and the tracer are reset before the checks, because a failing ASSERT would leave
    // the test without doing so.
    IFDSetTraceSwitch(false);
    ifdStack().SetTracer(nullptr);
    ASSERT_GE(ereignisse.size(), 4u);
    // The whole call is framed by InitF and ExitF, and the inner calls have to open and close in
    // equal numbers.
    EXPECT_EQ(ereignisse.front(), InitF);
    EXPECT_EQ(ereignisse.back(), ExitF);
    EXPECT_EQ(std::count(ereignisse.begin(), ereignisse.end(), InitSubF),
              std::count(ereignisse.begin(), ereignisse.end(), ExitSubF));
}

TEST(IsamFehlerStapel, UtilityLevelsMarkTheirEntriesAndTheDump)
{
    DebugStack s;
    UtErList aussen, innen;
    s.InitUtility(nullptr, aussen, 7, 0);
    s.InitUtility(nullptr, innen, 9, 1);
    EXPECT_TRUE(s.UtilityAktiv());
    // The entry gets the number of the innermost open level, 9 and not 7.
    s.PushUtilityError(nullptr, -1, 24592, 2, 3, 1);
    EXPECT_EQ(s.GetErrorEntry(1).UTNumber, 9);
    const QStringList z = s.dumpZeilen();
    ASSERT_GE(z.size(), 4);
    // The dump lists the innermost level first. The level opened with 1 appears in brackets, the
    // one opened with 0 without.
    EXPECT_EQ(z[0], "     [Utility  9]");
    EXPECT_EQ(z[1], "     Utility  7");
    EXPECT_TRUE(z[2].contains(QStringLiteral("MP: 9/"))) << z[2].toStdString();
    EXPECT_EQ(z.last(), "     - [AA: $]");
    s.ExitUtility();
    s.ExitUtility();
    EXPECT_FALSE(s.UtilityAktiv());
    // Leaving the levels does not remove the error entry, but its line is no longer bracketed.
    EXPECT_EQ(s.dumpZeilen().last(), "     - AA: $");
    s.InitErrorEnv();
    EXPECT_EQ(IFDVersionTag(), "05.53");
}

} // namespace
