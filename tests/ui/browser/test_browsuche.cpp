// The quick search without the panel: delays, the key range of a typed text
// on SQLite tables, the text comparison, and the search on a record file.
#include "ui/browser/browsuche.h"

#include "../../storage/recordfile/driver/isamtestutil.h"
#include "storage/recordfile/driver/isamtabelle.h"
#include "storage/table/datbase.h"

#include <gtest/gtest.h>

namespace melvok {
namespace {

TEST(BrowSuche, DelayByTextLength)
{
    EXPECT_EQ(browSuchIntervall(QStringLiteral("D")), 700);
    EXPECT_EQ(browSuchIntervall(QStringLiteral("DL1A")), 700);
    EXPECT_EQ(browSuchIntervall(QStringLiteral("DL1AB")), 10);
    EXPECT_EQ(browSuchIntervall(QString()), 10);
    EXPECT_EQ(browSuchIntervall(QStringLiteral("D"), {50, 1}), 50);
}

TEST(BrowSuche, TypedTextGivesATruePrefixRange)
{
    // A text key: every key that begins with the text, also those going on
    // with a character above "z" (umlauts), and nothing else.
    const TBrowSuchBereich b = browSuchBereich(QStringLiteral("M"), false, false);
    EXPECT_EQ(b.low, QStringLiteral("M"));
    for (const char* drin : {"M", "MA", "MZZZZZZZZ", "M\xc3\x9cLLER", "Mzzzzzzzz{"}) {
        const QString k = QString::fromUtf8(drin);
        EXPECT_TRUE(k >= b.low && k <= b.high) << drin;
        // SQLite compares the UTF-8 bytes: the same order.
        EXPECT_LE(k.toUtf8(), b.high.toUtf8()) << drin;
    }
    for (const char* draussen : {"L\xc3\x9c", "N", "m"}) {
        const QString k = QString::fromUtf8(draussen);
        EXPECT_FALSE(k >= b.low && k <= b.high) << draussen;
    }
    // A numeric key with a numeric text: exactly that value.
    const TBrowSuchBereich n = browSuchBereich(QStringLiteral("12"), true, true);
    EXPECT_EQ(n.low, QStringLiteral("12"));
    EXPECT_EQ(n.high, QStringLiteral("12"));
    // Letters on a numeric key: a prefix range as on a text key.
    EXPECT_EQ(browSuchBereich(QStringLiteral("1A"), true, false).high, browPraefixEnde(QStringLiteral("1A")));
    // An emptied field sets no range, on either kind of key.
    for (bool nr : {false, true}) {
        const TBrowSuchBereich e = browSuchBereich(QString(), nr, true);
        EXPECT_TRUE(e.low.isEmpty() && e.high.isEmpty());
    }
}

TEST(BrowSuche, FoundKeyComparedWithTheText)
{
    EXPECT_TRUE(browSuchtextGleich(QStringLiteral("DL"), QStringLiteral("DL"), eTreiberIsam));
    EXPECT_FALSE(browSuchtextGleich(QStringLiteral("D L"), QStringLiteral("DL"), eTreiberIsam));
    EXPECT_TRUE(browSuchtextGleich(QStringLiteral("D l"), QStringLiteral("DL"), eTreiberStr));
    EXPECT_FALSE(browSuchtextGleich(QStringLiteral("DA"), QStringLiteral("DL"), eTreiberStr));
}

class BrowSucheIsam : public isamtest::IsamFixture {
protected:
    void TearDown() override
    {
        if (tr) {
            def.SchliesseTreiber(eTreiberIsam, tr, nullptr, true);
            delete tr;
        }
        IsamFixture::TearDown();
    }
    void oeffne(const std::vector<const char*>& calls)
    {
        keys.add(12, true, QString());
        keys.add(10, false, QString());
        TTreiberOeffnung o;
        o.SizeRec = o.SizeVarRec = int(sizeof(isamtest::TIsamTestRec));
        o.DatName = QStringLiteral("XVSUCH");
        o.DateiName = ordner + o.DatName;
        o.AnzKey = 2;
        o.KeyFunc = isamtest::isamTestKey;
        o.arrKey = &keys;
        ASSERT_NE(def.initTreiberIsam(tr, o), eOeffnenFehler);
        int n = 0;
        for (const char* c : calls) {
            const isamtest::TIsamTestRec r = isamtest::isamRec(c, 1, ++n);
            std::memcpy(tr->IsamRec, &r, sizeof r);
            ASSERT_TRUE(tr->trAdd(eDBAddStd, int(sizeof r)));
        }
    }
    ToDatBase def;
    ToKeys keys;
    TdbTreiber* tr = nullptr;
};

TEST_F(BrowSucheIsam, MovesToTheFirstKeyThatBeginsWithTheText)
{
    oeffne({"DL3", "DA1", "DF2"});
    struct Fall {
        const char* text;
        bool gefunden;
        const char* call;
    };
    const Fall faelle[] = {
        {"DC", true, "DA1"}, // no key begins with DC: the one before DF2
        {"DL", true, "DL3"},
        {"DF2", true, "DF2"},
        {"AA", true, "DA1"}, // before the first key: the first
        {"ZZ", false, ""},   // beyond the last key: nothing moves
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        QString key;
        qint64 ref = -1;
        const bool ok = browSuchfeldSatz(*tr, eTreiberIsam, 1, QString::fromLatin1(f.text), key, ref);
        EXPECT_EQ(ok, f.gefunden);
        if (!f.gefunden) {
            EXPECT_TRUE(key.isEmpty());
            continue;
        }
        EXPECT_EQ(key.trimmed(), QString::fromLatin1(f.call));
        isamtest::TIsamTestRec r;
        std::memcpy(&r, tr->IsamRec, sizeof r);
        EXPECT_EQ(QByteArray(r.Call, r.CallLen), QByteArray(f.call));
        EXPECT_GT(ref, 0);
    }
}

} // namespace
} // namespace melvok
