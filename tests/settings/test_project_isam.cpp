// Project tables on their legacy record files: reading and adding through
// the ISAM driver (shared driver, auto number, variable records, write-through
// per object) and the conversion of a legacy project table into SQLite.

#include "../storage/recordfile/engine/isam_fixture.h"

#include "project_fixture.h"

#include "core/text/hpstrings.h"
#include "core/text/keystr.h"
#include "storage/recordfile/driver/ifdriver.h"
#include "storage/recordfile/driver/isamtabelle.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>

using namespace melvok;
using namespace melvok::projecttest;

namespace {

// One row of source data for a hand-written legacy table. The number is given here and not
// assigned by the driver, and the texts are UTF-8.
struct AltProjekt {
    std::int32_t autore;
    const char* name;
    const char* bemerkung;
    const char* importDatei;
};

// Runs the project tests on record files: it starts the engine, writes old tables byte by byte and
// opens them through the ISAM driver. Program-end codes are collected during the test and must be
// none at the end.
class ProjectIsamTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        setIsamPathPrefix(QString());
        setIsamProgrammEndeHook([this](int c) { endeCodes.push_back(c); });
        // An engine that is already running is kept, and a failed start ends the set-up at once.
        if (!IFDEngineStarted()) {
            ASSERT_TRUE(IFDEngineStart(2, 160, 32));
        }
        ifdStack().SetErrorFileName(ordner + QStringLiteral("IFDErr.Dmp"));
    }
    void TearDown() override
    {
        // Forced stopping is switched on just around the engine stop, so that it does not carry
        // over into the next test.
        IFDSetForceStop(true);
        QString name;
        IFDEngineStop(name);
        IFDSetForceStop(false);
        // The hook holds this fixture's address and must be gone before the object is.
        setIsamProgrammEndeHook(nullptr);
        ifdStack().InitErrorEnv();
        ProjectFixture::TearDown();
        EXPECT_TRUE(endeCodes.empty());
    }

    // A legacy project table ordner + name: variable records of 14,699 bytes
    // in slots of 14,699 (a head and one continuation section each), keys as
    // the project table's key builder makes them.
    void altTabelle(const QString& name, enumProject art, int anzKeys, const std::vector<AltProjekt>& projekte)
    {
        constexpr int L = kProjectFest;
        std::vector<isamfix::Bytes> saetze;
        std::vector<isamfix::FixKey> keys;
        // The lengths of keys 1 to 4, of which a table uses the first anzKeys: four for
        // eProjectProject and two for eProjectProjectXv2.
        const int laengen[] = {5, 20, 8, 20};
        for (int k = 0; k < anzKeys; ++k)
            keys.push_back({laengen[k], k > 0, {}, {}});
        for (const AltProjekt& a : projekte) {
            auto r = std::make_unique<TRecProject>();
            // Zeroing the whole record first gives the fields that are not set below a defined
            // content in the file.
            std::memset(r.get(), 0, sizeof(TRecProject));
            r->autore = a.autore;
            r->Name = QString::fromUtf8(a.name);
            r->Bemerkung = QString::fromUtf8(a.bemerkung);
            r->LL.ImportDatei = QString::fromUtf8(a.importDatei);
            const auto* p = reinterpret_cast<const std::uint8_t*>(r.get());
            const int n = projectSpeicherLaenge(*r);
            ASSERT_EQ(n, kProjectFest);
            // Head: L-6 bytes, the used count and the next section's slot.
            const auto kopf = std::int32_t(saetze.size() + 1);
            isamfix::Bytes h(size_t(L), 0);
            std::memcpy(h.data(), p, size_t(L - 6));
            // With L = 14,699 the head carries 14,693 bytes of data, then the count at 14,693 and
            // the four-byte slot number at 14,695, which ends exactly at the slot's end.
            isamfix::put16(h, size_t(L - 6), std::int16_t(L - 6));
            isamfix::put32(h, size_t(L - 4), kopf + 1);
            isamfix::Bytes f(size_t(L), 0);
            // The continuation starts with a marker byte, then holds the last 14,699 - 14,693 = 6
            // bytes of the record and their count. Its final four bytes stay 0, so no further
            // section follows.
            f[0] = 1;
            std::memcpy(f.data() + 1, p + (L - 6), size_t(n - (L - 6)));
            isamfix::put16(f, size_t(L - 6), std::int16_t(n - (L - 6)));
            saetze.push_back(h);
            saetze.push_back(f);
            // Keys point at the head's slot. Slots count from 1 and each record takes two, so the
            // heads of three records lie in 1, 3 and 5.
            for (int k = 1; k <= anzKeys; ++k)
                keys[size_t(k - 1)].entries.emplace_back(
                    ToDatProject::BuildKey(art, reinterpret_cast<const char*>(p), k).toStdString(), kopf);
        }
        // The records arrive in number order, so the entries of the other keys need sorting before
        // the index is written.
        for (auto& k : keys)
            std::sort(k.entries.begin(), k.entries.end());
        const std::string base = (ordner + name).toStdString();
        ASSERT_TRUE(isamfix::writeFile(base + ".DAT", isamfix::makeDataFile(L, anzKeys, saetze)));
        ASSERT_TRUE(isamfix::writeFile(base + ".IX", isamfix::makeIndexFile(keys)));
    }
    std::unique_ptr<TdbProject> isam(enumProject art, enumDBFlushMode f = eDBFlushNein)
    {
        return std::make_unique<TdbProject>(art, 0, f, eTreiberIsam);
    }
    static IFDriver& drvVon(TdbBase& b)
    {
        // The cast is unchecked and holds just for tables opened with the ISAM driver, as isam()
        // does.
        return static_cast<TIsamTreiber*>(b.getDB()->IsamTreiber.get())->drv();
    }

    std::vector<int> endeCodes;
    // The numbers leave a gap after 2, so the next one must be 6, not 3 or 4. By name the order is
    // CQ WW, Fieldday, Urlaub, which differs from the order by number.
    const std::vector<AltProjekt> kDrei{{1, "CQ WW", "Contest im Herbst", "CQWW2023.ADI"},
                                        {2, "Urlaub", "Portabel EA8", "EA8.ADI"},
                                        {5, "Fieldday", "", "FD.ADI"}};
};

TEST_F(ProjectIsamTest, AltdateiLesenUndHinzufuegen)
{
    altTabelle(QStringLiteral("XV6PRO"), eProjectProject, 4, kDrei);
    auto p = isam(eProjectProject);
    ASSERT_NE(p->getDB(), nullptr);
    EXPECT_EQ(p->getTreiberTyp(), eTreiberIsam);
    // Records of 14,699 bytes take two slots each.
    EXPECT_EQ(p->UsedRecs(), 6);
    EXPECT_EQ(p->ZaehleKeys(1, QString(), QString()), 3);

    // The open leaves the shared driver on project 1.
    p->reload_(true, true, false);
    EXPECT_EQ(p->autore(), 1);
    EXPECT_EQ(p->Name(), QStringLiteral("CQ WW"));

    ASSERT_TRUE(p->Erste(2, eDBLimitAll)); // by name
    EXPECT_EQ(p->Name(), QStringLiteral("CQ WW"));
    ASSERT_TRUE(p->Naechste(true, true));
    EXPECT_EQ(p->Name(), QStringLiteral("Fieldday"));
    EXPECT_EQ(p->autore(), 5);
    EXPECT_EQ(p->getLL_().ImportDatei.str(), QStringLiteral("FD.ADI"));
    ASSERT_TRUE(p->Naechste(true, true));
    EXPECT_EQ(p->Bemerkung(), QStringLiteral("Portabel EA8"));
    // Counts from F to the open end: Fieldday and Urlaub.
    EXPECT_EQ(p->ZaehleKeys(2, QStringLiteral("F"), QString()), 2);

    // A second object shares the driver; its add takes the next auto number.
    auto q = isam(eProjectProject);
    ASSERT_EQ(q->getDB(), p->getDB());
    EXPECT_EQ(drvVon(*q).ifdAnzahl, 0) << "both objects use the definition's one handle";
    q->Clear();
    q->setName(QStringLiteral("DARC 10m"));
    q->setBemerkung(QStringLiteral("Januar"));
    ASSERT_TRUE(q->Add(QStringLiteral("test")));
    EXPECT_EQ(q->autore(), 6);
    EXPECT_EQ(p->ZaehleKeys(1, QString(), QString()), 4);

    // p still stands on its own record and walks on from it.
    ASSERT_TRUE(p->Vorige());
    EXPECT_EQ(p->Name(), QStringLiteral("Fieldday"));

    // The added record reads back whole, also after a fresh open.
    q.reset();
    p.reset();
    auto r = isam(eProjectProject);
    ASSERT_TRUE(r->Finde(oStrings->int2link(6, true), 1, true, eDBLimit1));
    EXPECT_EQ(r->Name(), QStringLiteral("DARC 10m"));
    EXPECT_EQ(r->Bemerkung(), QStringLiteral("Januar"));
    qint64 ref = 0;
    QString key;
    ASSERT_TRUE(r->ErsteKey(1, ref, key));
    // ErsteKey has already delivered one key, so counting starts at 1 and ends at 3 + 1 = 4.
    int n = 1;
    while (r->NaechsteKey(1, ref, key))
        ++n;
    EXPECT_EQ(n, 4);
}

TEST_F(ProjectIsamTest, SchreibDurchgriffNurFuerDenSchreibvorgang)
{
    altTabelle(QStringLiteral("XV6PRO"), eProjectProject, 4, kDrei);
    // The reader opens first and sets the shared driver to buffered. The writer's own mode must
    // hold for its add alone.
    auto leser = isam(eProjectProject, eDBFlushNein);
    auto schreiber = isam(eProjectProject, eDBFlushJa);
    ASSERT_EQ(leser->getFlushPrim(), eDBFlushNein);
    schreiber->Clear();
    schreiber->setName(QStringLiteral("Neu"));
    ASSERT_TRUE(schreiber->Add(QStringLiteral("test")));
    EXPECT_EQ(leser->getFlushPrim(), eDBFlushNein) << "the shared driver gets its own mode back";
    // And the other way round.
    ASSERT_TRUE(leser->setFlushPrim(nullptr, eDBFlushJa));
    auto puffernd = isam(eProjectProject, eDBFlushNein);
    puffernd->Clear();
    puffernd->setName(QStringLiteral("Gepuffert"));
    ASSERT_TRUE(puffernd->Add(QStringLiteral("test")));
    EXPECT_EQ(leser->getFlushPrim(), eDBFlushJa);
}

TEST_F(ProjectIsamTest, AltdateiWirdNachSqliteKonvertiert)
{
    altTabelle(QStringLiteral("XVPRO"), eProjectProjectXv2, 2, kDrei);
    auto p = neu(eProjectProjectXv2);
    ASSERT_NE(p->getDB(), nullptr);
    EXPECT_EQ(p->wurdeKonvertiert(), 1);
    // SQLite counts rows, so the three projects give 3 here, not the 6 slots they took in the
    // record file.
    EXPECT_EQ(p->UsedRecs(), 3);
    EXPECT_TRUE(QFileInfo::exists(ordner + QStringLiteral("XVOLD/XVPRO.DAT")));
    EXPECT_TRUE(QFileInfo::exists(ordner + QStringLiteral("XVOLD/XVPRO.IX")));
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("XVPRO.DAT")));

    ASSERT_TRUE(p->Finde(QStringLiteral("5"), 1, true, eDBLimit1));
    EXPECT_EQ(p->Name(), QStringLiteral("Fieldday"));
    EXPECT_EQ(p->getLL_().ImportDatei.str(), QStringLiteral("FD.ADI"));

    // The converted table goes on numbering after its highest number.
    p->Clear();
    p->setName(QStringLiteral("Nach der Umstellung"));
    ASSERT_TRUE(p->Add(QStringLiteral("test")));
    EXPECT_EQ(p->autore(), 6);

    // Opening again does not convert again.
    p.reset();
    // Closing the connections makes the next object open the database afresh, so the conversion
    // check really runs again.
    oSQLiteDriverListe->SchliesseConnections(false, false);
    auto q = neu(eProjectProjectXv2);
    EXPECT_EQ(q->wurdeKonvertiert(), 0) << "a table with rows is not converted";
    // Three converted rows and the one added above.
    EXPECT_EQ(q->UsedRecs(), 4);
}

} // namespace
