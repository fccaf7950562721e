// Relations between two legacy record files, written byte by byte: a master
// table whose records carry an auto number, and a dependent table whose
// Gruppe field (and, as secondary link, Nummer field) names a master by it.
#include "isamtestutil.h"

#include "../engine/isam_fixture.h"

#include "gepackt.h"

#include <algorithm>
#include <cstddef>

using namespace melvok;
using namespace melvok::isamtest;

namespace {

// The address of a field of a record in a driver's work buffer: the record
// is packed, so no reference to the field may be formed.
void* feld(TIsamTestRec* r, std::size_t offset) { return reinterpret_cast<char*>(r) + offset; }

// Master: key 1 the call (duplicates), key 2 the number key of Nummer.
QByteArray meisterKey(const char* p, std::uint16_t k)
{
    TIsamTestRec r;
    std::memcpy(&r, p, sizeof r);
    if (k == 1)
        return QByteArray(r.Call, std::min<int>(r.CallLen, 12)).leftJustified(12, ' ');
    return LongIntToKey(r.Nummer);
}

// Dependent: key 1 the call, key 2 the number key of Gruppe (the master's
// number), key 3 that of Nummer (the secondary link), both with duplicates.
QByteArray kindKey(const char* p, std::uint16_t k)
{
    TIsamTestRec r;
    std::memcpy(&r, p, sizeof r);
    if (k == 1)
        return QByteArray(r.Call, std::min<int>(r.CallLen, 12)).leftJustified(12, ' ');
    return LongIntToKey(k == 2 ? r.Gruppe : r.Nummer);
}

class IsamRelationTest : public IsamFixture {
protected:
    struct Satz {
        const char* call;
        int gruppe, nummer;
    };

    // Legacy files ordner + name holding the records given, with the keys
    // the key builder makes (lengths and duplicate flags as given).
    void altdatei(const QString& name, const std::vector<Satz>& saetze, FuncBuildKey key,
                  const std::vector<std::pair<int, bool>>& keys)
    {
        std::vector<isamfix::Bytes> daten;
        std::vector<isamfix::FixKey> fk;
        for (const auto& [len, dup] : keys)
            fk.push_back(isamfix::FixKey{len, dup, {}, {}});
        int32_t ref = 0;
        for (const Satz& s : saetze) {
            const TIsamTestRec r = isamRec(s.call, s.gruppe, s.nummer);
            const auto* p = reinterpret_cast<const std::uint8_t*>(&r);
            daten.emplace_back(p, p + sizeof r);
            ++ref;
            for (size_t k = 0; k < keys.size(); ++k)
                fk[k].entries.emplace_back(key(reinterpret_cast<const char*>(&r), uint16_t(k + 1)).toStdString(), ref);
        }
        for (auto& k : fk)
            std::sort(k.entries.begin(), k.entries.end());
        const std::string base = (ordner + name).toStdString();
        ASSERT_TRUE(isamfix::writeFile(base + ".DAT",
                                       isamfix::makeDataFile(int32_t(sizeof(TIsamTestRec)), int32_t(keys.size()), daten)));
        ASSERT_TRUE(isamfix::writeFile(base + ".IX", isamfix::makeIndexFile(fk)));
    }

    IFDriver& treiber(const QString& name, FuncBuildKey key, const std::vector<std::pair<int, bool>>& keys)
    {
        auto d = std::make_unique<IFDriver>();
        EXPECT_TRUE(d->InitEMS(nullptr, name, ordner + name, false, false, false, false, 33, uint16_t(keys.size()),
                               nullptr, 33, key, 0));
        for (size_t k = 0; k < keys.size(); ++k)
            d->IFDDefineKey(uint16_t(k + 1), uint8_t(keys[k].first), keys[k].second);
        drivers.push_back(std::move(d));
        return *drivers.back();
    }

    void SetUp() override
    {
        IsamFixture::SetUp();
        altdatei(QStringLiteral("MEISTER"), {{"M1", 0, 1}, {"M2", 0, 2}, {"M3", 0, 3}}, meisterKey,
                 {{12, true}, {5, false}});
        // K9 names a master that does not exist: legacy files may hold one.
        altdatei(QStringLiteral("KIND"), {{"K1", 1, 2}, {"K2", 1, 0}, {"K3", 3, 0}, {"K9", 9, 0}}, kindKey,
                 {{12, true}, {5, true}, {5, true}});
        m = &treiber(QStringLiteral("MEISTER"), meisterKey, {{12, true}, {5, false}});
        k = &treiber(QStringLiteral("KIND"), kindKey, {{12, true}, {5, true}, {5, true}});
        kr = reinterpret_cast<TIsamTestRec*>(k->WorkBuffer);
    }
    void TearDown() override
    {
        // Relations first, so the masters can go.
        for (auto& d : drivers)
            d->RelationList.clear();
        IsamFixture::TearDown();
    }

    IFDriver* m = nullptr;
    IFDriver* k = nullptr;
    TIsamTestRec* kr = nullptr;
};

TEST_F(IsamRelationTest, ReadingADependentReadsItsMasterAndTheSecondaryLink)
{
    k->IFDSetRelationDriver(m, 2, feld(kr, offsetof(TIsamTestRec, Gruppe)), 2, true);
    ASSERT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(k->IFDGetRelationKeyNr(m), 2);
    EXPECT_EQ(k->IFDGetDerivedKeyNr(m), 2);

    k->IFDFindRec(1, "K1          ");
    ASSERT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(call(*m), "M1") << "the master of K1 was read with it";
    EXPECT_EQ(m->IFDGetLastLinkOp(), LinkOk);
    EXPECT_TRUE(k->IFDCheckLinkOk(m, false));

    // The secondary link lands in the dependent's link buffer; the master's
    // current record stays M1.
    TIsamTestRec zweit{};
    k->IFDSetSecondaryRelation(m, feld(kr, offsetof(TIsamTestRec, Nummer)), 3);
    k->IFDSetSecondaryLinkBuffer(reinterpret_cast<char*>(&zweit), sizeof zweit);
    k->IFDFindRec(1, "K1          ");
    ASSERT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(QByteArray(zweit.Call, zweit.CallLen), "M2");
    EXPECT_EQ(call(*m), "M1");
    EXPECT_TRUE(k->IFDCheckLinkOk(m, true));

    // A dependent without master is still read; the link result tells.
    k->IFDFindRec(1, "K9          ");
    EXPECT_EQ(MaxErrorClass, 0) << "a missing master does not fail the read";
    EXPECT_EQ(call(*k), "K9");
    EXPECT_EQ(m->IFDGetLastLinkOp(), LinkFailed);
    EXPECT_EQ(IFDWorstLinkResult(), LinkFailed);
    EXPECT_FALSE(k->IFDCheckLinkOk(m, false));

    // Without automatic reading the master stays; IFDGetRelations reads it once.
    k->IFDSetRelationDriverLinkOption(m, false);
    k->IFDFindRec(1, "K3          ");
    EXPECT_EQ(call(*m), "M1");
    EXPECT_EQ(m->IFDGetLastLinkOp(), LinkUnDef);
    k->IFDGetRelations();
    EXPECT_EQ(call(*m), "M3");
    EXPECT_EQ(m->IFDGetLastLinkOp(), LinkOk);

    // Walking the dependents reads each one's master.
    k->IFDSetRelationDriverLinkOption(m, true);
    k->IFDFirstRec(2);
    std::vector<QByteArray> meister;
    while (MaxErrorClass == 0) {
        meister.push_back(m->IFDGetLastLinkOp() == LinkOk ? call(*m) : QByteArray("-"));
        k->IFDNextRec(2);
    }
    EXPECT_EQ(meister, (std::vector<QByteArray>{"M1", "M1", "M3", "-"}));
}

TEST_F(IsamRelationTest, MasterChecksOnAddAndChangeAndDependentChecksOnDelete)
{
    k->IFDSetRelationDriver(m, 2, feld(kr, offsetof(TIsamTestRec, Gruppe)), 2, false);
    k->IFDSetSecondaryRelation(m, feld(kr, offsetof(TIsamTestRec, Nummer)), 3);
    k->IFDSetCheckRelations(true);
    m->IFDSetCheckDepExOnDelete(true);
    ASSERT_EQ(MaxErrorClass, 0);
    EXPECT_TRUE(m->IFDGetCheckDepExOnDelete());

    setze(*k, isamRec("K7", 7));
    k->IFDAddRec();
    EXPECT_EQ(MaxErrorClass, 1);
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 12372);
    EXPECT_EQ(k->IFDUsedRecs(), 4) << "a dependent without master is not added";
    setze(*k, isamRec("K5", 3, 2));
    k->IFDAddRec();
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(k->IFDUsedRecs(), 5);

    k->IFDFindRec(1, "K1          ");
    kr->Gruppe = 8;
    k->IFDChangeRec();
    EXPECT_EQ(MaxErrorClass, 1);
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 12372);
    k->IFDFindRec(1, "K1          ");
    EXPECT_EQ(wert(lies(*k).Gruppe), 1) << "the change was not written";

    // M1 has dependents by Gruppe, M2 only through K1's secondary link.
    for (const char* c : {"M1          ", "M2          "}) {
        m->IFDFindRec(1, c);
        EXPECT_EQ(m->IFDDependentExist(), k) << c;
        m->IFDDeleteRec(IPNone);
        EXPECT_EQ(MaxErrorClass, 1) << c;
        EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 12353) << c;
    }
    EXPECT_EQ(m->IFDUsedRecs(), 3);
    // Once K3 and K5 are gone, M3 may go.
    for (const char* c : {"K3          ", "K5          "}) {
        k->IFDFindRec(1, c);
        k->IFDDeleteRec(IPNone);
        ASSERT_EQ(MaxErrorClass, 0);
    }
    m->IFDFindRec(1, "M3          ");
    EXPECT_EQ(m->IFDDependentExist(), nullptr);
    m->IFDDeleteRec(IPNone);
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(m->IFDUsedRecs(), 2);

    // A master stays registered while a relation names it.
    EXPECT_THROW(m->Destroy(), EDBError);
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 28723);
    EXPECT_TRUE(IFDriver::IstGueltig(m));
    k->IFDRemoveRelationDriver(m);
    m->Destroy();
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_FALSE(IFDriver::IstGueltig(m));
}

TEST_F(IsamRelationTest, DefinitionsAreCheckedAndTheListIsWalked)
{
    IFDriver& dritte = treiber(QStringLiteral("DRITTE"), meisterKey, {{12, true}, {5, false}});
    auto* dr = reinterpret_cast<TIsamTestRec*>(dritte.WorkBuffer);
    int32_t draussen = 0;
    struct Fall {
        const char* was;
        std::function<void()> op;
        int32_t code;
    };
    auto* mr = reinterpret_cast<TIsamTestRec*>(m->WorkBuffer);
    k->IFDSetRelationDriver(m, 2, feld(kr, offsetof(TIsamTestRec, Gruppe)), 2, true);
    m->IFDSetRelationDriver(&dritte, 2, feld(mr, offsetof(TIsamTestRec, Gruppe)), 0, true);
    ASSERT_EQ(MaxErrorClass, 0);
    const Fall faelle[] = {
        {"itself", [&] { k->IFDSetRelationDriver(k, 2, feld(kr, offsetof(TIsamTestRec, Nummer)), 0, false); }, 28734},
        {"twice", [&] { k->IFDSetRelationDriver(m, 2, feld(kr, offsetof(TIsamTestRec, Nummer)), 0, false); }, 28719},
        {"master key with duplicates", [&] { k->IFDSetRelationDriver(&dritte, 1, feld(kr, offsetof(TIsamTestRec, Nummer)), 0, false); }, 28758},
        {"derived field taken", [&] { k->IFDSetRelationDriver(&dritte, 2, feld(kr, offsetof(TIsamTestRec, Gruppe)), 0, false); }, 28768},
        {"derived key taken", [&] { k->IFDSetRelationDriver(&dritte, 2, feld(kr, offsetof(TIsamTestRec, Nummer)), 2, false); }, 28769},
        {"field outside the record", [&] { k->IFDSetRelationDriver(&dritte, 2, draussen, 0, false); }, 28711},
        {"field not the end of its key", [&] { k->IFDSetRelationDriver(&dritte, 2, feld(kr, offsetof(TIsamTestRec, Nummer)), 1, false); }, 28729},
        {"automatic cycle", [&] { dritte.IFDSetRelationDriver(m, 2, feld(dr, offsetof(TIsamTestRec, Gruppe)), 0, true); }, 28720},
    };
    for (const Fall& f : faelle) {
        EXPECT_THROW(f.op(), EDBError) << f.was;
        EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, f.code) << f.was;
    }
    // The cycle refused, the relation stays off the list; without automatic
    // reading it may stand, and cannot be switched to automatic.
    EXPECT_EQ(dritte.IFDGetNextRelationDriver(nullptr), nullptr);
    dritte.IFDSetRelationDriver(m, 2, feld(dr, offsetof(TIsamTestRec, Gruppe)), 0, false);
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_THROW(dritte.IFDSetRelationDriverLinkOption(m, true), EDBError);
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 28720);
    dritte.IFDRemoveRelationDriver(m);
    m->IFDRemoveRelationDriver(&dritte);
    ASSERT_EQ(MaxErrorClass, 0);

    // A chain: k -> dritte -> m through the masters.
    k->IFDRemoveRelationDriver(m);
    k->IFDSetRelationDriver(&dritte, 2, feld(kr, offsetof(TIsamTestRec, Gruppe)), 2, true);
    dritte.IFDSetRelationDriver(m, 2, feld(dr, offsetof(TIsamTestRec, Gruppe)), 0, true);
    ASSERT_EQ(MaxErrorClass, 0);
    EXPECT_TRUE(k->IFDIsRelated(m));
    EXPECT_FALSE(m->IFDIsRelated(k));
    EXPECT_TRUE(m->IFDIsRootDriver());
    EXPECT_FALSE(k->IFDIsRootDriver());
    EXPECT_EQ(m->IFDGetNextDependentDriver(nullptr), &dritte);
    EXPECT_EQ(m->IFDGetNextDependentDriver(&dritte), nullptr);
    EXPECT_EQ(k->IFDGetNextRelationDriver(nullptr), &dritte);
    EXPECT_EQ(k->IFDGetNextRelationDriver(&dritte), nullptr);
    k->IFDCutAutoRelation(m);
    EXPECT_FALSE(dritte.IFDGetRelationDriverLinkOption(m)) << "cut in the master's own relation";
    k->IFDSetLinkOptionByte(&dritte, 0x5A);
    EXPECT_EQ(k->IFDGetLinkOptionByte(&dritte), 0x5A);
    RelationDescRec r;
    k->IFDGetRelationDescrRec(&dritte, r);
    EXPECT_EQ(r.DerivedKey, &kr->Gruppe);
    EXPECT_EQ(r.LinkOptionByte, 0x5A);

    // An unknown relation is class 1 and comes back quietly.
    EXPECT_EQ(k->IFDGetRelationKeyNr(m), 0);
    EXPECT_EQ(MaxErrorClass, 1);
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 12338);
    // Dependents without derived key number block the delete check.
    EXPECT_THROW(m->IFDSetCheckDepExOnDelete(true), EDBError);
    EXPECT_EQ(ifdStack().GetErrorEntry(1).Error, 28751);
}

} // namespace
