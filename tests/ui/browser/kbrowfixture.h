#pragma once
// Record-file tables for the page engine and the string grid: legacy files
// written byte by byte (a call key with duplicates, and a unique number
// key), opened through the table layer, with a table object a browser can
// take; next to them the SQLite log table of browfixture.h.

#include "browfixture.h"

#include "../../storage/recordfile/driver/isamtestutil.h"
#include "../../storage/recordfile/engine/isam_fixture.h"
#include "storage/recordfile/driver/isamerror.h"
#include "storage/recordfile/driver/isamtabelle.h"
#include "ui/browser/kbrowser.h"

#include <algorithm>
#include <deque>
#include <string>

namespace melvok::browtest {

using isamtest::TIsamTestRec;

// The table object of a record-file table (key 1 the call, key 2 the number).
class TdbIsamBrow : public TdbBase {
public:
    explicit TdbIsamBrow(TdbTreiber* tr) : TdbBase(eTreiberIsam), m_tr(tr) {}
    TdbTreiber* getDB() override { return m_tr && m_tr->trCheckTreiberTyp(eTreiberIsam) ? m_tr : nullptr; }
    void reload_(bool, bool, bool) override {}
    std::uint8_t getHauptKeyNr() override { return 2; }

private:
    TdbTreiber* m_tr;
};

// The record in the driver's work buffer as a row text: call;group;number;remark.
inline QByteArray kbZeilenText(TdbTreiber* tr)
{
    TIsamTestRec r{};
    if (char* p = tr->trGetPRec(false))
        std::memcpy(&r, p, sizeof r);
    return QByteArray(r.Call, r.CallLen) + ';' + QByteArray::number(r.Gruppe) + ';' + QByteArray::number(r.Nummer)
           + ';' + QByteArray(r.Bem, int(strnlen(r.Bem, sizeof r.Bem)));
}

class KBrowBasis {
public:
    void starte()
    {
        ASSERT_TRUE(isamDir.isValid());
        isamOrdner = isamDir.path() + QLatin1Char('/');
        setIsamPathPrefix(QString());
        SetDefaultYesNoRequest([this](const QString&, IFDUserMsgType m) {
            fragen.push_back(m);
            return false;
        });
        IFDSetRetryDelayBase(1);
        if (!IFDEngineStarted()) {
            ASSERT_TRUE(IFDEngineStart(2, 160, 32));
        }
        ifdStack().SetErrorFileName(isamOrdner + QStringLiteral("IFDErr.Dmp"));
    }
    void beende()
    {
        for (TdbTreiber*& t : offen) {
            def.SchliesseTreiber(eTreiberIsam, t, nullptr, true);
            delete t;
        }
        offen.clear();
        IFDSetForceStop(true);
        QString name;
        IFDEngineStop(name);
        SetDefaultYesNoRequest(DefaultYesNoRequest);
        ifdStack().InitErrorEnv();
    }

    // Legacy files holding the calls given, numbers 1, 2, ... in the order given.
    void dateien(const QString& name, const std::vector<std::string>& calls)
    {
        std::vector<isamfix::Bytes> saetze;
        isamfix::FixKey k1{12, true, {}, {}};
        isamfix::FixKey k2{10, false, {}, {}};
        int32_t ref = 0;
        for (const std::string& c : calls) {
            const TIsamTestRec r = isamtest::isamRec(c.c_str(), 1, ++ref);
            const auto* p = reinterpret_cast<const std::uint8_t*>(&r);
            saetze.emplace_back(p, p + sizeof r);
            k1.entries.emplace_back(isamtest::isamTestKey(reinterpret_cast<const char*>(&r), 1).toStdString(), ref);
            k2.entries.emplace_back(isamtest::isamTestKey(reinterpret_cast<const char*>(&r), 2).toStdString(), ref);
        }
        std::sort(k1.entries.begin(), k1.entries.end());
        std::sort(k2.entries.begin(), k2.entries.end());
        const std::string base = (isamOrdner + name).toStdString();
        ASSERT_TRUE(isamfix::writeFile(base + ".DAT", isamfix::makeDataFile(int32_t(sizeof(TIsamTestRec)), 2, saetze)));
        ASSERT_TRUE(isamfix::writeFile(base + ".IX", isamfix::makeIndexFile({k1, k2})));
    }

    TdbTreiber* oeffne(const QString& name, bool netz = false)
    {
        TTreiberOeffnung o = isamtest::isamTestOeffnung(keys, name, isamOrdner + name, netz);
        offen.push_back(nullptr);
        TdbTreiber*& tr = offen.back();
        EXPECT_NE(def.initTreiberIsam(tr, o), eOeffnenFehler);
        return tr;
    }
    static IFDriver& drvVon(TdbTreiber* tr) { return static_cast<TIsamTreiber*>(tr->IsamTreiber.get())->drv(); }

    // Calls "<prefix>NNNN" for n records, in a shuffled order of adding.
    static std::vector<std::string> rufzeichen(int n, const char* prefix = "DL")
    {
        std::vector<std::string> r;
        for (int i = 0; i < n; ++i) {
            const int k = int((qint64(i) * 7919) % n);
            r.push_back(prefix + QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0')).toStdString());
        }
        return r;
    }

    QTemporaryDir isamDir;
    QString isamOrdner;
    ToDatBase def;
    ToKeys keys;
    std::deque<TdbTreiber*> offen;
    std::vector<IFDUserMsgType> fragen;
};

} // namespace melvok::browtest
