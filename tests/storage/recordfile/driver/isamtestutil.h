#pragma once
// A small record layout for the record driver's tests, with a key builder,
// and a fixture that starts the driver layer in a temporary folder.

#include "core/hooks.h"
#include "core/text/keystr.h"
#include "storage/recordfile/driver/ifdriver.h"
#include "storage/table/datbase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace melvok::isamtest {

#pragma pack(push, 1)
struct TIsamTestRec {
    std::int32_t Loesch;   // the engine's deletion mark, 0 in a live record
    std::uint8_t CallLen;
    char Call[12];
    std::int32_t Gruppe;
    std::int32_t Nummer;   // auto value under the prefix Gruppe
    char Bem[8];
};
#pragma pack(pop)
static_assert(sizeof(TIsamTestRec) == 33);

inline TIsamTestRec isamRec(const char* call, int gruppe = 1, int nummer = 0)
{
    TIsamTestRec r{};
    r.CallLen = std::uint8_t(std::strlen(call));
    std::memcpy(r.Call, call, r.CallLen);
    r.Gruppe = gruppe;
    r.Nummer = nummer;
    return r;
}

// Key 1: the call padded to 12 (duplicates); key 2: Gruppe, Nummer as number
// keys (no duplicates; Nummer is the auto value).
inline QByteArray isamTestKey(const char* p, std::uint16_t k)
{
    TIsamTestRec r;
    std::memcpy(&r, p, sizeof r);
    if (k == 1) {
        QByteArray c(r.Call, std::min<int>(r.CallLen, 12));
        return c.leftJustified(12, ' ');
    }
    return LongIntToKey(r.Gruppe) + LongIntToKey(r.Nummer);
}

// How the table layer opens a file of test records at datei: the keys above,
// set up in keys, which must outlive the opened table.
inline TTreiberOeffnung isamTestOeffnung(ToKeys& keys, const QString& name, const QString& datei, bool netz)
{
    keys = ToKeys();
    keys.add(12, true, QString());
    keys.add(10, false, QString());
    TTreiberOeffnung o;
    o.SizeRec = o.SizeVarRec = int(sizeof(TIsamTestRec));
    o.DatName = name;
    o.DateiName = datei;
    o.AnzKey = 2;
    o.KeyFunc = isamTestKey;
    o.Netz = netz;
    o.arrKey = &keys;
    return o;
}

struct IsamEndeSammler {
    std::vector<int> codes;
};

class IsamFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ordner = dir.path() + QLatin1Char('/');
        setIsamPathPrefix(QString());
        setIsamProgrammEndeHook([this](int c) { ende.codes.push_back(c); });
        SetDefaultYesNoRequest([this](const QString&, IFDUserMsgType m) {
            fragen.push_back(m);
            return antwort;
        });
        IFDSetRetryDelayBase(1);
        if (!IFDEngineStarted()) {
            ASSERT_TRUE(IFDEngineStart(2, 160, 32));
        }
        ifdStack().SetErrorFileName(ordner + QStringLiteral("IFDErr.Dmp"));
    }
    void TearDown() override
    {
        drivers.clear();
        IFDSetForceStop(true);
        QString name;
        IFDEngineStop(name);
        SetDefaultYesNoRequest(DefaultYesNoRequest);
        setIsamProgrammEndeHook(nullptr);
        // Nothing of these tests stays pending for a later program end.
        ifdStack().InitErrorEnv();
        ifdStack().PosErrorDelKey = false;
    }
    // A driver over ordner + name with the test layout.
    IFDriver& neu(const QString& name, bool createOnFail = true, bool save = false, int datslen = 33)
    {
        auto d = std::make_unique<IFDriver>();
        const bool ok = d->InitEMS(nullptr, name, ordner + name, save, false, false, createOnFail,
                                   std::uint16_t(datslen), 2, nullptr, std::uint16_t(datslen), isamTestKey, 0);
        EXPECT_TRUE(ok);
        d->IFDDefineKey(1, 12, true);
        d->IFDDefineKey(2, 10, false);
        drivers.push_back(std::move(d));
        return *drivers.back();
    }
    static void setze(IFDriver& d, const TIsamTestRec& r) { std::memcpy(d.WorkBuffer, &r, sizeof r); }
    static TIsamTestRec lies(IFDriver& d)
    {
        TIsamTestRec r;
        std::memcpy(&r, d.WorkBuffer, sizeof r);
        return r;
    }
    static QByteArray call(IFDriver& d)
    {
        const TIsamTestRec r = lies(d);
        return QByteArray(r.Call, r.CallLen);
    }

    QTemporaryDir dir;
    QString ordner;
    IsamEndeSammler ende;
    std::vector<IFDUserMsgType> fragen;
    bool antwort = true;
    std::vector<std::unique_ptr<IFDriver>> drivers;
};

} // namespace melvok::isamtest
