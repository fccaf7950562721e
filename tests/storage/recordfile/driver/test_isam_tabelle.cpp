// Table objects on the ISAM driver over legacy record files written byte by
// byte: key counts and key walks, write-through, file-block locks, the
// engine's error class across reloads and the re-find on a shared driver.

#include "isamtestutil.h"

#include "../engine/isam_fixture.h"
#include "storage/recordfile/driver/isamtabelle.h"
#include "storage/table/datbase.h"
#include "storage/table/dbbase.h"

#include <algorithm>
#include <deque>
#include <string>
#include <utility>

using namespace melvok;
using namespace melvok::isamtest;

namespace {

// A family over the test layout; its main key is key 2 (Gruppe, Nummer).
class TdbIsamTabTest : public TdbBase {
public:
    // Keeps a reference to the caller's pointer variable, not a copy of its value, so getDB() sees
    // whatever that variable holds at the time of the call. The variable must therefore outlive
    // this object and stay at its address.
    explicit TdbIsamTabTest(TdbTreiber*& tr) : TdbBase(eTreiberIsam), m_tr(tr) {}
    // Gives null both for an empty handle and for one of another driver type, so callers have one
    // case to check.
    TdbTreiber* getDB() override { return m_tr && m_tr->trCheckTreiberTyp(eTreiberIsam) ? m_tr : nullptr; }
    void reload_(bool updateNeuRec, bool, bool) override
    {
        ++reloads;
        // A family's reload may itself run driver operations, which reset the
        // engine's error class.
        if (reloadMitTreiberAufruf && m_tr)
            m_tr->trUsedRecs();
        // With no current record the pointer is null and iRec keeps its earlier contents; neuRec
        // follows iRec only when updateNeuRec is set.
        if (char* p = getPRec(false)) {
            std::memcpy(&iRec, p, sizeof iRec);
            if (updateNeuRec)
                neuRec = iRec;
        }
    }
    QString getHauptKeyStr() override
    {
        // The key is built from this object's own iRec, not from the engine's current record, so
        // it still names the object's record after another object has moved a shared engine.
        return KeyBytesToText(isamTestKey(reinterpret_cast<const char*>(&iRec), 2));
    }
    std::uint8_t getHauptKeyNr() override { return 2; }
    // Takes CallLen characters, so the result carries no padding: "AA1A" here, but "AA1A" filled
    // with blanks to 12 characters as key 1.
    QByteArray call() const { return QByteArray(iRec.Call, iRec.CallLen); }

    TIsamTestRec iRec{}, neuRec{};
    int reloads = 0;
    bool reloadMitTreiberAufruf = false;

private:
    TdbTreiber*& m_tr;
};

// A family without any back end (as an SQLite object sees the ISAM calls).
class TdbOhneIsam : public TdbBase {
public:
    TdbOhneIsam() : TdbBase(eTreiberSQLite) {}
    TdbTreiber* getDB() override { return &leer; }
    // Default constructed and never opened in this class; getDB() hands out its address, so the
    // calls under test meet a handle that is not null but has no ISAM engine.
    TdbTreiber leer;
};

class IsamTabelleTest : public IsamFixture {
protected:
    void TearDown() override
    {
        // The handles are closed through def, which opened them, and then deleted, all before the
        // base fixture is torn down. The loop variable is a reference, so SchliesseTreiber works
        // on the stored pointer itself.
        for (TdbTreiber*& t : offen) {
            def.SchliesseTreiber(eTreiberIsam, t, nullptr, true);
            delete t;
        }
        offen.clear();
        IsamFixture::TearDown();
    }

    // Legacy files ordner + name (".DAT", ".IX") holding the calls given,
    // Gruppe 1 and Nummer 1, 2, ... in the order given.
    void altdatei(const QString& name, const std::vector<const char*>& calls)
    {
        std::vector<isamfix::Bytes> saetze;
        isamfix::FixKey k1{12, true, {}, {}};
        isamfix::FixKey k2{10, false, {}, {}};
        int32_t ref = 0;
        for (const char* c : calls) {
            // The raised ref serves as Nummer and as the record reference in both keys, so the
            // second call given gets Nummer 2 and reference 2.
            const TIsamTestRec r = isamRec(c, 1, ++ref);
            const auto* p = reinterpret_cast<const std::uint8_t*>(&r);
            saetze.emplace_back(p, p + sizeof r);
            k1.entries.emplace_back(isamTestKey(reinterpret_cast<const char*>(&r), 1).toStdString(), ref);
            k2.entries.emplace_back(isamTestKey(reinterpret_cast<const char*>(&r), 2).toStdString(), ref);
        }
        // Entries were appended in record order but a key walk needs key order; unsorted,
        // kSechsCalls would start with OE3X instead of AA1A.
        std::sort(k1.entries.begin(), k1.entries.end());
        std::sort(k2.entries.begin(), k2.entries.end());
        const std::string base = (ordner + name).toStdString();
        // The 2 is the key count and must match the number of keys handed to makeIndexFile. A
        // failing ASSERT leaves just this helper, so the calling test would go on.
        ASSERT_TRUE(isamfix::writeFile(base + ".DAT", isamfix::makeDataFile(int32_t(sizeof(TIsamTestRec)), 2, saetze)));
        ASSERT_TRUE(isamfix::writeFile(base + ".IX", isamfix::makeIndexFile({k1, k2})));
    }

    // Opens the table name through the table layer; the handle stays open
    // until the test ends.
    TdbTreiber*& oeffne(const QString& name, bool netz = false)
    {
        TTreiberOeffnung o = isamTestOeffnung(keys, name, ordner + name, netz);
        // The empty slot is made first and then filled by the open call. Appending to a deque
        // leaves references to existing elements valid, which the table objects rely on when a
        // test opens a second table.
        offen.push_back(nullptr);
        TdbTreiber*& tr = offen.back();
        const std::uint8_t r = def.initTreiberIsam(tr, o);
        EXPECT_NE(r, eOeffnenFehler);
        return tr;
    }
    // Both steps are unchecked: tr must not be null and must hold a TIsamTreiber.
    static IFDriver& drvVon(TdbTreiber* tr) { return static_cast<TIsamTreiber*>(tr->IsamTreiber.get())->drv(); }

    ToDatBase def;
    ToKeys keys;
    std::deque<TdbTreiber*> offen;
};

// Not in key order, so a record's reference differs from its place in key 1: AA1A is record 3 but
// the first key.
const std::vector<const char*> kSechsCalls{"OE3X", "DL1ABC", "AA1A", "G4XYZ", "DK2AB", "W1AW"};

TEST_F(IsamTabelleTest, AltdateiLesenUndSchluesselZaehlen)
{
    altdatei(QStringLiteral("XVTAB"), kSechsCalls);
    TdbIsamTabTest t(oeffne(QStringLiteral("XVTAB")));
    ASSERT_NE(t.getDB(), nullptr);
    EXPECT_EQ(t.UsedRecs(), 6);

    ASSERT_TRUE(t.Erste(1, eDBLimitAll));
    EXPECT_EQ(t.call(), "AA1A");
    ASSERT_TRUE(t.Naechste(true, true));
    EXPECT_EQ(t.call(), "DK2AB");

    struct Fall {
        int keynr;
        QString lowkey;
        int anzahl;
    };
    const Fall faelle[] = {
        {1, QString(), 6},                   // all keys
        {0, QString(), 6},                   // 0: the main key
        {1, QStringLiteral("DL"), 4},        // DL1ABC, G4XYZ, OE3X, W1AW
        {1, QStringLiteral("DL1ABC      "), 4}, // an existing key counts itself
        {1, QStringLiteral("ZZ"), 0},        // no key at or after lowkey
        {2, QString(), 6},
    };
    // For "DL" the two keys AA1A and DK2AB sort before the start value, which leaves 6 - 2 = 4.
    // The third argument has no influence on the counts expected.
    for (const Fall& f : faelle)
        EXPECT_EQ(t.ZaehleKeys(f.keynr, f.lowkey, QStringLiteral("not used")), f.anzahl)
            << f.keynr << " " << f.lowkey.toStdString();
    // Counting moves no record: the object's record is still there to walk on.
    ASSERT_TRUE(t.Naechste(true, true));
    // The walk stood on DK2AB before the counts, so the next key is DL1ABC; a count that moved the
    // position would show up here.
    EXPECT_EQ(t.call(), "DL1ABC");
}

TEST_F(IsamTabelleTest, ZaehleKeysLeereTabelleUndFremdeSperre)
{
    altdatei(QStringLiteral("XVLEER"), {});
    TdbIsamTabTest leer(oeffne(QStringLiteral("XVLEER"), true));
    EXPECT_EQ(leer.ZaehleKeys(1, QString(), QString()), 0);
    EXPECT_FALSE(drvVon(leer.getDB()).biFileBlockIsLocked(true)) << "released also when the search fails";

    altdatei(QStringLiteral("XVNETZ"), kSechsCalls);
    TdbIsamTabTest t(oeffne(QStringLiteral("XVNETZ"), true));
    IFDriver& d = drvVon(t.getDB());
    // Covers the search that finds nothing in a filled table, next to the empty table above and
    // the successful count below; the lock must be gone after each.
    EXPECT_EQ(t.ZaehleKeys(1, QStringLiteral("ZZ"), QString()), 0);
    EXPECT_FALSE(d.biFileBlockIsLocked(true));
    EXPECT_EQ(t.ZaehleKeys(1, QString(), QString()), 6);
    EXPECT_FALSE(d.biFileBlockIsLocked(true));

    // A lock the caller took stays with the caller.
    t.LockFileBlock();
    ASSERT_TRUE(d.biFileBlockIsLocked(true));
    EXPECT_EQ(t.ZaehleKeys(1, QString(), QString()), 6);
    EXPECT_TRUE(d.biFileBlockIsLocked(true));
    t.UnLockFileBlock();
    EXPECT_FALSE(d.biFileBlockIsLocked(true));

    t.ReadLockFileBlock();
    EXPECT_TRUE(d.biFileBlockIsReadLocked(true));
    t.UnLockFileBlock();
    EXPECT_FALSE(d.biFileBlockIsReadLocked(true));
}

TEST_F(IsamTabelleTest, SchluesselWandern)
{
    altdatei(QStringLiteral("XVKEYS"), kSechsCalls);
    TdbIsamTabTest t(oeffne(QStringLiteral("XVKEYS")));
    // Start value that no record has, so a reference left unwritten by ErsteKey would show in the
    // first pair.
    qint64 ref = -5;
    QString key;
    ASSERT_TRUE(t.ErsteKey(1, ref, key));
    std::vector<std::pair<QString, qint64>> gelesen{{key, ref}};
    while (t.NaechsteKey(1, ref, key))
        gelesen.emplace_back(key, ref);
    // Keys come back at their full 12 characters, each with the reference from the order of
    // writing: OE3X was written first and has 1.
    const std::vector<std::pair<QString, qint64>> erwartet{
        {QStringLiteral("AA1A        "), 3}, {QStringLiteral("DK2AB       "), 5}, {QStringLiteral("DL1ABC      "), 2},
        {QStringLiteral("G4XYZ       "), 4}, {QStringLiteral("OE3X        "), 1}, {QStringLiteral("W1AW        "), 6}};
    EXPECT_EQ(gelesen, erwartet);
    // After the last key the caller's key and reference stay.
    EXPECT_EQ(key, QStringLiteral("W1AW        "));
    EXPECT_EQ(ref, 6);

    altdatei(QStringLiteral("XVKLEER"), {});
    TdbIsamTabTest leer(oeffne(QStringLiteral("XVKLEER")));
    ref = 77;
    key = QStringLiteral("unverändert");
    EXPECT_FALSE(leer.ErsteKey(1, ref, key)) << "an empty key has no first key";
    EXPECT_EQ(ref, 77);
    EXPECT_EQ(key, QStringLiteral("unverändert"));

    // Without an ISAM driver: ErsteKey false, NaechsteKey true, nothing changes.
    TdbOhneIsam ohne;
    EXPECT_FALSE(ohne.ErsteKey(1, ref, key));
    // True without a driver means a walk has to be guarded by the result of ErsteKey; looping on
    // NaechsteKey alone would not end here.
    EXPECT_TRUE(ohne.NaechsteKey(1, ref, key));
    EXPECT_EQ(ref, 77);
    EXPECT_EQ(key, QStringLiteral("unverändert"));
}

TEST_F(IsamTabelleTest, SchreibDurchgriffSchalten)
{
    altdatei(QStringLiteral("XVFLUSH"), {"DL1ABC"});
    TdbIsamTabTest t(oeffne(QStringLiteral("XVFLUSH")));
    EXPECT_EQ(t.getFlushPrim(), eDBFlushNein);
    // The result tells whether the setting changed, not whether it is on: switching off what is
    // off gives false, and so does switching on twice below.
    EXPECT_FALSE(t.setFlushPrim(nullptr, eDBFlushNein)) << "already off";
    EXPECT_TRUE(t.setFlushPrim(nullptr, eDBFlushJa));
    EXPECT_EQ(t.getFlushPrim(), eDBFlushJa);
    // Checks the engine itself: the call with nullptr reached the object's own driver.
    EXPECT_TRUE(drvVon(t.getDB()).IFDGetFlushAfterWrite_());
    EXPECT_FALSE(t.setFlushPrim(t.getDB(), eDBFlushJa));
    EXPECT_TRUE(t.setFlushPrim(t.getDB(), eDBFlushNein));
    EXPECT_EQ(t.getFlushPrim(t.getDB()), eDBFlushNein);

    TdbOhneIsam ohne;
    // With no ISAM engine the setting reads as on and cannot be switched.
    EXPECT_EQ(ohne.getFlushPrim(), eDBFlushJa);
    EXPECT_FALSE(ohne.setFlushPrim(nullptr, eDBFlushNein));
    EXPECT_EQ(ohne.ZaehleKeys(1, QString(), QString()), 0);
    ohne.LockFileBlock(); // nothing to lock, no crash
    ohne.UnLockFileBlock();
}

TEST_F(IsamTabelleTest, FehlerklasseUeberDasNachladen)
{
    altdatei(QStringLiteral("XVKLAS"), {"DL1ABC", "OE3X"});
    TdbIsamTabTest t(oeffne(QStringLiteral("XVKLAS")));
    t.reloadMitTreiberAufruf = true;
    EXPECT_FALSE(t.Finde(QStringLiteral("ZZ9ZZ       "), 1, true, eDBLimit1));
    EXPECT_EQ(MaxErrorClass, 1) << "the reload's own driver call must not hide the failed find";
    EXPECT_TRUE(t.Finde(QStringLiteral("OE3X        "), 1, true, eDBLimit1));
    EXPECT_EQ(MaxErrorClass, 0);
    // OE3X is the last key of the two, so there is no next record and the class must be 1 again
    // after the successful find.
    EXPECT_FALSE(t.Naechste(false, true));
    EXPECT_EQ(MaxErrorClass, 1);
    EXPECT_FALSE(t.Search(QStringLiteral("ZZ"), 1, eDBLimit1, false));
    EXPECT_EQ(MaxErrorClass, 1);
    ASSERT_TRUE(t.Erste(1, eDBLimitAll));
    EXPECT_FALSE(t.Vorige());
    EXPECT_EQ(MaxErrorClass, 1);
}

TEST_F(IsamTabelleTest, LoescheAufGeteiltemTreiberTrifftDenEigenenSatz)
{
    altdatei(QStringLiteral("XVTEIL"), {"DL1ABC", "OE3X", "W1AW"});
    TdbIsamTabTest a(oeffne(QStringLiteral("XVTEIL")));
    TdbIsamTabTest b(oeffne(QStringLiteral("XVTEIL")));
    // Two handles, one engine: without this the rest of the test would prove nothing about
    // sharing.
    ASSERT_EQ(a.getDB()->IsamTreiber, b.getDB()->IsamTreiber);
    ASSERT_TRUE(a.Finde(QStringLiteral("OE3X        "), 1, true, eDBLimit1));
    ASSERT_TRUE(b.Erste(1, eDBLimitAll)); // moves the shared engine to DL1ABC
    // The engine now stands on DL1ABC while a still holds OE3X, so the delete has to go back to
    // a's record first.
    ASSERT_TRUE(a.Loesche());
    EXPECT_EQ(a.ZaehleKeys(1, QString(), QString()), 2);
    // The count of 2 would also fit a wrong delete; these two finds show that OE3X went and DL1ABC
    // stayed.
    EXPECT_FALSE(b.Finde(QStringLiteral("OE3X        "), 1, true, eDBLimit1));
    EXPECT_TRUE(b.Finde(QStringLiteral("DL1ABC      "), 1, true, eDBLimit1));
}

} // namespace
