#pragma once
// Test fixture: the start-up list with the foundation, storage and settings
// objects once per suite; per test a fresh settings object whose settings
// folder is a temporary folder, a collector of the messages shown, and
// helpers that read and write the stored record images directly.

#include "aufzeichnendedialoge.h"
#include "core/dates/hpdates.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "core/hooks.h"
#include "globals_setzen.h"
#include "settings/settings_globals.h"
#include "settings/setupdefs.h"
#include "settings/setuplade.h"
#include "settings/setups.h"
#include "setup_ordner.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/storage_globals.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace melvok::settingstest {

using Bytes = std::vector<unsigned char>;

class SettingsFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::installiereGlobals({installCoreGlobals, installServicesGlobals, installStorageGlobals, installSettingsGlobals});
    }
    static void TearDownTestSuite() { freeGlobals(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ordner = dir.path() + QLatin1Char('/');
        freigebeSetups();
        erzeugeSetups();
        testsupport::setupOrdner(ordner, {DirEinstellungen, DirDaten});
        installUserDialogs(&meldungen);
        UTCVersatzStunden = -2;
        UTCAutomatisch = true;
        LokalVersatzStunden = 0;
        GlobListColor1 = 0xFFFFFF;
        GlobListColor2 = 0xEFFFFF;
        GlobListSchriftColor = 0;
        GlobFontScaleVonWindows = 0;
    }
    void TearDown() override
    {
        oDates->setClock(nullptr);
        installSetupsAustausch(nullptr);
        installUserDialogs(nullptr);
        oSQLiteDriverListe->SchliesseConnection(eTreiberTabUserEinstellungen);
    }

    // Stores a record image as the only record of its table.
    void speichereSatz(enumSetup typ, const Bytes& bild)
    {
        auto t = std::make_unique<TdbSetup>(typ, eTreiberSQLite);
        t->Clear();
        if (typ == eSetupXv) {
            TSetupXv r;
            std::memcpy(&r, bild.data(), sizeof r);
            t->setRec(r);
        } else {
            TSetupXvZus r;
            std::memcpy(&r, bild.data(), sizeof r);
            t->setRec(r);
        }
        ASSERT_TRUE(t->Add());
    }
    // The stored image of the table's first record ("Rec" as SQLite holds it).
    Bytes liesSatz(enumSetup typ)
    {
        SqlDb* db = oSQLiteDriverListe->connection(eTreiberTabUserEinstellungen);
        if (!db)
            return {};
        const QByteArray b =
            db->scalar(QStringLiteral("SELECT Rec FROM ") + ToDatSetup::GetDatName(typ) + QStringLiteral(" ORDER BY hrowID LIMIT 1"))
                .toByteArray();
        return Bytes(b.begin(), b.end());
    }
    int zeilen(enumSetup typ)
    {
        SqlDb* db = oSQLiteDriverListe->connection(eTreiberTabUserEinstellungen);
        return db ? db->scalar(QStringLiteral("SELECT count(*) FROM ") + ToDatSetup::GetDatName(typ)).toInt() : -1;
    }

    QTemporaryDir dir;
    QString ordner;
    testsupport::AufzeichnendeDialoge meldungen;
};

inline Bytes leeresXv() { return Bytes(sizeof(TSetupXv), 0); }
inline Bytes leeresZus() { return Bytes(sizeof(TSetupXvZus), 0); }

inline void setzeI32(Bytes& b, int off, std::uint32_t v) { setupSchreibU32(b.data() + off, v); }
inline void setzeKurz(Bytes& b, int off, const QByteArray& s)
{
    b[size_t(off)] = std::uint8_t(s.size());
    std::memcpy(b.data() + off + 1, s.constData(), size_t(s.size()));
}

} // namespace melvok::settingstest
