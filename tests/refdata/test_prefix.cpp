// The prefix tables and the resolution of calls on a small fixture database:
// records and columns, the table object, call look-ups (own and special rows,
// ranges, wildcards, choice groups, dates, history, aliases), the DXCC, ADIF
// and QSL-route look-ups, the merged table and the safety of the SQL.
#include "prefix_fixture.h"

#include <cstring>
#include <random>

using namespace melvok;
using namespace melvok::prefixtest;

namespace {

class PrefixLookupTest : public PrefixDbFixture {
protected:
    void SetUp() override
    {
        PrefixDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        schreibe(ePrefix, {
            {.prefix = "QA", .dxcc = "QA", .sel = 'H', .adif = 1},
            {.prefix = "QB", .dxcc = "QB"},
            {.prefix = "QB9", .dxcc = "QB9", .vonChar = '8'},
            {.prefix = "QC~", .dxcc = "QC"},
            {.prefix = "QH", .dxcc = "QH", .dxcc2 = "QA", .dxcc2bis = tag(31, 12, 2025)},
            {.prefix = "QS", .dxcc = "QS", .seit = tag(1, 1, 2030)},
            {.prefix = "X", .dxcc = "X1E", .menue = "1"},
            {.prefix = "X", .dxcc = "X2E", .menue = "2"},
            {.prefix = "Z~X", .dxcc = "ZZ"},
            {.prefix = "WA", .dxcc = "WA", .wiePref = "WB"},
            {.prefix = "WB", .dxcc = "WB"},
            {.prefix = "VA", .dxcc = "VA", .wiePref = "VB"},
            {.prefix = "VB", .dxcc = "VB", .wiePref = "VC"},
            {.prefix = "VC", .dxcc = "VC", .wiePref = "VD"},
            {.prefix = "VD", .dxcc = "VD", .wiePref = "VE"},
            {.prefix = "VE", .dxcc = "VE", .wiePref = "VF"},
            {.prefix = "VF", .dxcc = "VF", .wiePref = "VG"},
            {.prefix = "VG", .dxcc = "VG"},
            {.prefix = "DL", .dxcc = "DL", .country = "Germany", .sel = 'H', .adif = 230},
            {.prefix = "DA", .dxcc = "DL", .country = "Germany"},
            {.prefix = "DL7", .dxcc = "DL", .country = "Germany"},
            {.prefix = "Y2", .dxcc = "Y2", .country = "GDR", .sel = 'D'},
            {.prefix = "K", .dxcc = "K", .country = "USA", .sel = 'H', .adif = 291},
        });
        schreibe(ePrefixSpecial, {
            {.prefix = "QX1ABCDEF", .dxcc = "QXS", .istPref = 'N'},
            // Whole calls that share their first six characters with it.
            {.prefix = "QX1ABC/LH", .dxcc = "QXL", .istPref = 'N'},
            {.prefix = "QX1ABC/P", .dxcc = "QXP", .istPref = 'N'},
            {.prefix = "DL0XYZ", .dxcc = "DL", .istPref = 'N'},
        });
        schreibe(ePrefixEig, {
            {.prefix = "QO", .dxcc = "QOE", .sel = '*'},
            {.prefix = "Q", .dxcc = "QQE", .istPref = 'N'},
        });
    }

    // Resolves a call at 1 June 2024 on the main table with own and special rows.
    std::uint8_t finde(TdbPrefix& t, const QString& call, std::int32_t datum = -1, std::uint8_t eigSpec = 1)
    {
        bool mm = false;
        return t.FindePrefix(call, datum < 0 ? tag(1, 6, 2024) : datum, nullptr, mm, nullptr, nullptr, nullptr,
                             eigSpec);
    }
};

TEST_F(PrefixLookupTest, CallsResolveToTheirRows)
{
    struct Fall {
        const char* call;
        int code;
        const char* prefix;
        const char* dxcc;
    };
    const Fall faelle[] = {
        {"QA1BC", 0, "QA1", "QA"},  // the longest stored prefix, completed by the call's digit
        {"qa1bc", 0, "QA1", "QA"},  // the call is upper-cased
        {"QB8ABC", 0, "QB8", "QB9"}, // range QB8..QB9 of the row QB9
        {"QB7ABC", 0, "QB7", "QB"},  // below the range: the shorter row
        {"QC5AB", 0, "QC5", "QC"},   // wildcard filled in from the call
        {"X-1", 0, "X", "X1E"},      // choice group named: no question
        {"X-2", 0, "X", "X2E"},
        {"QS1AB", 2, nullptr, nullptr}, // valid only from 2030
        {"WA1AB", 0, "WA1", "WB"},   // alias to WB, prefix kept
        {"QH1AB", 0, "QH1", "QA"},   // counted for QA until the end of 2025
        {"ZAB", 1, nullptr, nullptr},   // wildcard rewrites that come round again end
        {"VA1AB", 1, nullptr, nullptr}, // a chain of aliases deeper than five
        {"%", 1, nullptr, nullptr},
        {"Q", 1, nullptr, nullptr},     // one character: never an own row
        {"QO1AB", 0, "QO", "QOE"},      // own prefix before the main table
        {"QX1ABCDEF", 0, "QX1ABC", "QXS"}, // special whole call longer than six characters
        {"QX1ABC/P", 0, "QX1ABC", "QXP"},  // not the first of the calls beginning QX1ABC
        {"QX1ABC/LH", 0, "QX1ABC", "QXL"},
        {"QX1ABC/Q", 1, nullptr, nullptr}, // no such whole call, and QX is no prefix
    };
    int aufrufe = 0;
    installAuswahlDXCC([&](TdbPrefix&, const QString&, const QString&, const QString&, const QString&, std::int32_t,
                           bool) {
        ++aufrufe;
        return false;
    });
    TdbPrefix t(ePrefix);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.call);
        EXPECT_EQ(finde(t, QString::fromLatin1(f.call)), f.code);
        if (f.prefix) {
            EXPECT_EQ(t.Prefix(), QString::fromLatin1(f.prefix));
            EXPECT_EQ(t.DXCC(), QString::fromLatin1(f.dxcc));
        }
    }
    EXPECT_EQ(aufrufe, 0) << "no row of these has an open choice group";

    // The same call after the entity's earlier period: its own entity.
    EXPECT_EQ(finde(t, QStringLiteral("QH1AB"), tag(1, 1, 2026)), 0);
    EXPECT_EQ(t.DXCC(), "QH");
    // Own rows take the remark mark; the ADIF number is that of their DXCC,
    // none for a DXCC the program does not know.
    EXPECT_EQ(finde(t, QStringLiteral("QO1AB")), 0);
    EXPECT_EQ(t.Bemerk(), "E::Bem QO");
    EXPECT_EQ(t.ADIFNr(), 0);
    EXPECT_EQ(finde(t, QStringLiteral("DL0XYZ")), 0);
    EXPECT_EQ(t.Bemerk(), "E::Bem DL0XYZ");
    EXPECT_EQ(t.ADIFNr(), 230);
    // The main table alone does not know QO.
    EXPECT_EQ(finde(t, QStringLiteral("QO1AB"), -1, 0), 1);
}

// A call with a designator behind it is resolved from the designator, and the
// row's prefix is completed from that designator, not from the home call; a
// designator no row knows leaves the call's own entity. Prefix-first forms,
// suffixes that stay with the call and the fixed pairs keep their answer.
TEST_F(PrefixLookupTest, GuestDesignatorBehindTheCallNamesTheEntity)
{
    schreibe(ePrefix, {
        {.prefix = "FR", .dxcc = "FR"},
        {.prefix = "FR/T", .dxcc = "FR/T"},
        {.prefix = "3D2", .dxcc = "3D2"},
        {.prefix = "3D2/C", .dxcc = "3D2/C"},
    });
    struct Fall {
        const char* call;
        const char* prefix;
        const char* dxcc;
    };
    const Fall faelle[] = {
        {"K1ABC/DL7", "DL7", "DL"},
        {"K1ABC/QA7", "QA7", "QA"},
        {"K1ABC/QA", "QA", "QA"},       // two letters stay two letters
        {"K1ABC/QB8", "QB8", "QB9"},    // range of the row QB9
        {"K1ABC/QC5", "QC5", "QC"},     // wildcard filled in from the designator
        {"K1ABC/WA6", "WA6", "WB"},     // alias followed as for any prefix
        {"K1ABC/QA7/P", "QA7", "QA"},
        {"K1ABC/QZ9", "K1", "K"},       // unknown designator: the home call's entity
        {"DL1ABC/Q", "DL1", "DL"},      // a letter that stays with the call
        // Forms that keep today's answer.
        {"QA7/K1ABC", "QA7", "QA"},
        {"QA7/K1ABC/P", "QA7", "QA"},
        {"K1ABC/P", "K1", "K"},
        {"K1ABC/M", "K1", "K"},
        {"K1ABC/MM", "K1", "K"},
        {"K1ABC/AM", "K1", "K"},
        {"K1ABC/QRP", "K1", "K"},
        {"K1ABC/7", "K1", "K"},
        {"FR5AB/T", "FR/T", "FR/T"},
        {"FR5AB/P", "FR5", "FR"},
        {"3D2AB/C", "3D2/C", "3D2/C"},
    };
    TdbPrefix t(ePrefix);
    for (int runde = 0; runde < 2; ++runde) { // the second round answers from the cache
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.call);
            ASSERT_EQ(finde(t, QString::fromLatin1(f.call)), 0);
            EXPECT_EQ(t.Prefix(), QString::fromLatin1(f.prefix));
            EXPECT_EQ(t.DXCC(), QString::fromLatin1(f.dxcc));
            EXPECT_EQ(finde(t, QString::fromLatin1(f.call)), 0);
            EXPECT_EQ(t.DXCC(), QString::fromLatin1(f.dxcc));
        }
    }
}

TEST_F(PrefixLookupTest, ChoiceGroupAsksTheChooser)
{
    TdbPrefix t(ePrefix);
    bool mm = false;
    // The default takes the group's first candidate.
    EXPECT_EQ(t.FindePrefix(QStringLiteral("X5AB"), tag(1, 6, 2024), nullptr, mm, nullptr, nullptr, nullptr, 1), 0);
    EXPECT_EQ(t.DXCC(), "X1E");
    EXPECT_TRUE(mm);

    QStringList gefragt;
    installAuswahlDXCC([&](TdbPrefix& db, const QString&, const QString&, const QString&, const QString&,
                           std::int32_t datum, bool ohneDatum) {
        gefragt << db.Prefix() + QLatin1Char('/') + QString::number(datum) + QLatin1Char('/') + QString::number(ohneDatum);
        return db.FindePrefixMenue(QStringLiteral("X"), QStringLiteral("2"));
    });
    EXPECT_EQ(t.FindePrefix(QStringLiteral("X7CD"), tag(1, 6, 2024), nullptr, mm, nullptr, nullptr, nullptr, 1), 0);
    EXPECT_EQ(t.DXCC(), "X2E");
    EXPECT_EQ(t.Prefix(), "X7");
    EXPECT_TRUE(mm);
    EXPECT_EQ(gefragt, QStringList{QStringLiteral("X/%1/0").arg(tag(1, 6, 2024))});

    // Today's look-up without the dialog leaves the choice to the caller
    // and gives the switch back.
    installAuswahlDXCC({});
    oPrefix->GlobPrefixMenue = true;
    EXPECT_EQ(t.FindePrefixHeute(QStringLiteral("X8EF"), false, nullptr, nullptr, nullptr, 1), 0);
    EXPECT_EQ(t.DXCC(), "X1E");
    EXPECT_TRUE(oPrefix->GlobPrefixMenue);
    EXPECT_EQ(t.FindePrefixHeute(QString(), true, nullptr, nullptr, nullptr, 1), 1);
}

TEST_F(PrefixLookupTest, CacheGivesTheRowItCached)
{
    TdbPrefix t(ePrefix);
    ASSERT_EQ(finde(t, QStringLiteral("QA1BC")), 0);
    ASSERT_TRUE(daten()->exec(QStringLiteral("DELETE FROM XVPREFIX WHERE Prefix = 'QA'")) >= 0);
    ASSERT_TRUE(t.Erste(1, eDBLimit1)); // the cursor moves elsewhere
    ASSERT_NE(t.DXCC(), "QA");
    EXPECT_EQ(finde(t, QStringLiteral("QA1BC")), 0) << "answered from the cache, without the table";
    EXPECT_EQ(t.DXCC(), "QA");
    EXPECT_EQ(t.Prefix(), "QA1");

    // Without a date the cache holds today's date, so the repeat reads the table.
    TdbPrefix u(ePrefix);
    ASSERT_EQ(finde(u, QStringLiteral("QB1AB"), 0), 0);
    ASSERT_TRUE(daten()->exec(QStringLiteral("DELETE FROM XVPREFIX WHERE Prefix = 'QB'")) >= 0);
    EXPECT_EQ(finde(u, QStringLiteral("QB1AB"), 0), 1);

    // The DXCC cache too.
    ASSERT_EQ(t.FindeDXCC(QStringLiteral("DL")), 0);
    ASSERT_TRUE(daten()->exec(QStringLiteral("DELETE FROM XVPREFIX WHERE DXCC = 'DL'")) >= 0);
    ASSERT_TRUE(t.Erste(1, eDBLimit1));
    EXPECT_EQ(t.FindeDXCC(QStringLiteral("DL")), 0);
    EXPECT_EQ(t.DXCC(), "DL");
    EXPECT_EQ(t.Prefix(), "DL");
}

TEST_F(PrefixLookupTest, TypedTextReachesSqliteOnlyAsValues)
{
    TdbPrefix t(ePrefix);
    ASSERT_EQ(finde(t, QStringLiteral("QA1BC")), 0); // every table is open now
    PrefixSqlSammler a, b;
    a.an(daten()->handle());
    b.an(user()->handle());
    const QString boese = QStringLiteral("Q'%_) OR 1=1 --");
    finde(t, boese);
    t.FindeDXCC(boese);
    t.FindePrefixMenue(boese, boese);
    PrefixSqlSammler::aus(daten()->handle());
    PrefixSqlSammler::aus(user()->handle());
    const QStringList alle = a.texte + b.texte;
    ASSERT_FALSE(alle.isEmpty());
    for (const QString& s : alle) {
        EXPECT_FALSE(s.contains(QLatin1String("1=1"))) << s.toStdString();
        EXPECT_FALSE(s.contains(QLatin1String("like"), Qt::CaseInsensitive)) << s.toStdString();
    }
    // An own prefix with a pattern character matches only itself.
    schreibe(ePrefixEig, {{.prefix = "Q%", .dxcc = "PCT"}});
    TdbPrefix e(ePrefixEig);
    EXPECT_FALSE(e.SearchPrefixPrim(QStringLiteral("Q_"), eDBLimit1, false));
    EXPECT_TRUE(e.SearchPrefixPrim(QStringLiteral("Q%"), eDBLimit1, false));
    EXPECT_EQ(e.DXCC(), "PCT");
}

TEST_F(PrefixLookupTest, DxccAdifAndRouteLookups)
{
    TdbPrefix t(ePrefix);
    EXPECT_EQ(t._FindeADIFNr(QStringLiteral("DL ")), "230");
    EXPECT_EQ(t._FindeADIFNr(QStringLiteral("NOPE")), "");

    // Known only to the own table: the own row comes over with its mark.
    ASSERT_EQ(t.FindeDXCC(QStringLiteral("QOE")), 0);
    EXPECT_EQ(t.Prefix(), "QO");
    EXPECT_EQ(t.Bemerk(), "E::Bem QO");

    // A row not yet valid at the date.
    ASSERT_EQ(t.FindeDXCC(QStringLiteral("QS")), 0);
    EXPECT_EQ(t.GetPrefDXCC(tag(1, 6, 2024)), "QS");
    t.GetPref(tag(1, 6, 2024));
    EXPECT_EQ(t.Country(), "not current");
    // An entity with an earlier period moves to it.
    ASSERT_EQ(t.FindeDXCC(QStringLiteral("QH")), 0);
    EXPECT_EQ(t.GetPrefDXCC(tag(1, 6, 2024)), "QA");
    EXPECT_FALSE(t.IstDeleted());

    // QSL route of a US call without a manager; the choice switch comes back.
    oPrefix->GlobPrefixMenue = true;
    EXPECT_EQ(t.GetQSLBureau(QStringLiteral("K4ABC"), QString(), QStringLiteral("K"), true, nullptr, nullptr),
              "K     W4      ");
    EXPECT_EQ(t.GetQSLBureau(QStringLiteral("K4ABC"), QString(), QStringLiteral("K"), false, nullptr, nullptr), "K");
    EXPECT_EQ(t.GetQSLBureau(QStringLiteral("QA1XYZ/P"), QString(), QStringLiteral("QA"), true, nullptr, nullptr),
              "QA    QA1XYZ  ");
    EXPECT_EQ(t.GetQSLBureau(QStringLiteral("QA1XYZ"), QStringLiteral("DL1MGR"), QString(), true, nullptr, nullptr),
              "DL    DL1MGR");
    EXPECT_TRUE(oPrefix->GlobPrefixMenue);
}

TEST_F(PrefixLookupTest, TableErrorIsNotFound)
{
    TdbPrefix t(ePrefix);
    ASSERT_EQ(t.FindeDXCC(QStringLiteral("QA")), 0);
    ASSERT_TRUE(daten()->exec(QStringLiteral("DROP TABLE XVPREFIX")) >= 0);
    EXPECT_EQ(t.FindeDXCC(QStringLiteral("QB")), 1) << "the row still held is no answer";
    // Known to the special table, which still reads.
    EXPECT_EQ(t.FindeDXCC(QStringLiteral("DL")), 0);
    EXPECT_EQ(t._FindeADIFNr(QStringLiteral("QA")), "");
}

TEST_F(PrefixLookupTest, MergedTableLetsOwnPrefixesReplaceTheirRows)
{
    schreibe(ePrefixEig, {{.prefix = "DL", .dxcc = "DLE", .istPref = 'J'}});
    TdbPrefix m(ePrefixAll);
    QStringList prefixe;
    QString dlBemerk;
    for (bool ok = m.Erste(0, eDBLimitAll); ok; ok = m.Naechste(false, true)) {
        prefixe << m.Prefix();
        if (m.Prefix() == QLatin1String("DL"))
            dlBemerk = m.Bemerk() + QLatin1Char('|') + m.DXCC();
    }
    EXPECT_EQ(prefixe.count(QStringLiteral("DL")), 1);
    EXPECT_FALSE(prefixe.contains(QStringLiteral("DL7")));
    EXPECT_FALSE(prefixe.contains(QStringLiteral("DL0XYZ")));
    EXPECT_TRUE(prefixe.contains(QStringLiteral("DA")));
    EXPECT_TRUE(prefixe.contains(QStringLiteral("QX1ABC"))) << "special rows come in";
    EXPECT_TRUE(prefixe.contains(QStringLiteral("QO")));
    EXPECT_EQ(dlBemerk, "E::Bem DL|DLE");
    // The merged table resolves without the own and special tables.
    EXPECT_EQ(finde(m, QStringLiteral("DL1ABC")), 0);
    EXPECT_EQ(m.DXCC(), "DLE");
}

// Whatever is typed into the call field, the look-up answers one of its
// three codes, and a found row names an entity.
TEST_F(PrefixLookupTest, RandomTypedCallsAlwaysAnswer)
{
    installAuswahlDXCC([](TdbPrefix&, const QString&, const QString&, const QString&, const QString&, std::int32_t,
                          bool) { return true; });
    const QString alphabet = QString::fromUtf8("QABCDKLOSVWXZHqax0123456789/-#?~%_ \u00D8\u00DF\u0414") + QChar(0xD800);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> laenge(0, 12), zeichen(0, int(alphabet.size()) - 1);
    TdbPrefix t(ePrefix);
    for (int i = 0; i < 3000; ++i) {
        QString call;
        for (int n = laenge(rng); n > 0; --n) call += alphabet.at(zeichen(rng));
        SCOPED_TRACE(call.toStdString());
        const std::uint8_t r = finde(t, call, i % 3 == 0 ? 0 : tag(1, 6, 2024), std::uint8_t(i % 2));
        ASSERT_LE(r, 2);
        if (r == 0) {
            EXPECT_FALSE(t.DXCC().isEmpty());
        }
    }
}

// A look-up object that has resolved many calls answers each new one as a
// fresh object reading the tables would, also for calls between those it
// probed before, for texts whose order SQLite and Qt see differently, and
// after the table was written.
TEST_F(PrefixLookupTest, KeptProbesAnswerAsTheTableDoes)
{
    installAuswahlDXCC([](TdbPrefix&, const QString&, const QString&, const QString&, const QString&, std::int32_t,
                          bool) { return false; });
    const QString alphabet = QString::fromUtf8("QABCDKLOVWXYZ0123456789/#?~[_qa\u00C4");
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> laenge(1, 8), zeichen(0, int(alphabet.size()) - 1);
    TdbPrefix geteilt(ePrefix);
    auto vergleiche = [&](const QString& call) {
        SCOPED_TRACE(call.toStdString());
        TdbPrefix frisch(ePrefix);
        const std::uint8_t erwartet = finde(frisch, call);
        ASSERT_EQ(finde(geteilt, call), erwartet);
        if (erwartet == 0) {
            EXPECT_EQ(geteilt.Prefix(), frisch.Prefix());
            EXPECT_EQ(geteilt.DXCC(), frisch.DXCC());
            EXPECT_EQ(geteilt.Country(), frisch.Country());
        }
    };
    for (int i = 0; i < 600; ++i) {
        QString call;
        for (int n = laenge(rng); n > 0; --n) call += alphabet.at(zeichen(rng));
        vergleiche(call);
    }
    // A row written where kept probes found none (and one taken away where
    // they found it): the next look-ups read the table again.
    vergleiche(QStringLiteral("QE1AB"));
    vergleiche(QStringLiteral("DL1AB"));
    schreibe(ePrefix, {{.prefix = "QE", .dxcc = "QE"}});
    ASSERT_TRUE(daten()->exec(QStringLiteral("DELETE FROM XVPREFIX WHERE Prefix = 'DL'")) >= 0);
    vergleiche(QStringLiteral("QE2AB"));
    EXPECT_EQ(geteilt.DXCC(), "QE");
    vergleiche(QStringLiteral("DL2AB"));
    EXPECT_EQ(finde(geteilt, QStringLiteral("DL2AB")), 1);
}

// Calls of one prefix after the first ask the main table nothing: the row
// found at or after the first call's texts covers theirs.
TEST_F(PrefixLookupTest, CallsOfOnePrefixReadTheMainTableOnce)
{
    TdbPrefix t(ePrefix);
    ASSERT_EQ(finde(t, QStringLiteral("QA1BC")), 0);
    PrefixSqlSammler sql;
    sql.an(daten()->handle());
    for (const char* c : {"QA2XY", "QA1BD", "QA7ZZZ"}) {
        ASSERT_EQ(finde(t, QString::fromLatin1(c)), 0) << c;
        EXPECT_EQ(t.DXCC(), "QA") << c;
    }
    PrefixSqlSammler::aus(daten()->handle());
    EXPECT_TRUE(sql.texte.filter(QStringLiteral("XVPREFIX")).isEmpty()) << sql.texte.join(QLatin1Char('\n')).toStdString();
}

class PrefixTableTest : public PrefixDbFixture {};

TEST_F(PrefixTableTest, ColumnsAndFields)
{
    schreibe(ePrefix, {{.prefix = "QA", .dxcc = "QA", .country = QString(50, QLatin1Char('c')), .sel = '*'}});
    schreibe(ePrefixEig, {{.prefix = "QO", .dxcc = "QOE", .country = QString(45, QLatin1Char('e')), .sel = '*'}});
    EXPECT_EQ(daten()->scalar(QStringLiteral("SELECT u FROM XVPREFIX")).toString(), "2");
    EXPECT_EQ(daten()->scalar(QStringLiteral("SELECT sel FROM XVPREFIX")).toString(), "*");
    EXPECT_EQ(daten()->scalar(QStringLiteral("SELECT Country FROM XVPREFIX")).toString(), QString(41, QLatin1Char('c')));
    EXPECT_EQ(user()->scalar(QStringLiteral("SELECT u FROM XVPREFEE")).toString(), QString(QChar(2)));
    EXPECT_EQ(user()->scalar(QStringLiteral("SELECT Country FROM XVPREFEE")).toString(), QString(41, QLatin1Char('e')));

    TdbPrefix e(ePrefixEig);
    e.Clear();
    e.SetPrefix(QStringLiteral("QO1ABCDEFG"));
    EXPECT_EQ(e.GetRecPrefixES().Prefix1.str(), "QO1ABC");
    EXPECT_EQ(e.GetRecPrefixES().PrefixZus.str(), "DEFG");
    EXPECT_EQ(e.Prefix(), "QO1ABCDEFG");
    EXPECT_EQ(e.GetRecToPrefix().Prefix.str(), "QO1ABC");
    const TPrefixEig vorher = e.GetRecPrefixES();
    TPrefix p{};
    p.DXCC = "XX";
    e.SetRecPrefixP(p);
    EXPECT_EQ(std::memcmp(&vorher, &e.neuRecPrefixEig, sizeof vorher), 0) << "a main record does not fit an own table";
    ASSERT_TRUE(e.Add(eDBAddStd));
    EXPECT_EQ(e.autore(), user()->scalar(QStringLiteral("SELECT max(hrowID) FROM XVPREFEE")).toInt());

    TdbPrefix m(ePrefix);
    m.SetCountry(QString(50, QLatin1Char('x')));
    EXPECT_EQ(m.Country().size(), 41);
    ASSERT_TRUE(m.FindePrefixPrim(QStringLiteral("QA")));
    m.SetLoc(QStringLiteral("JN58TD"));
    ASSERT_TRUE(m.Change(eDBChangeStd));
    ASSERT_TRUE(m.Erste(0, eDBLimit1));
    EXPECT_EQ(m.Loc(), "JN58TD");
}

TEST_F(PrefixTableTest, OpenWithoutTablesAndKeyStrings)
{
    TdbTreiber* lokal = nullptr;
    EXPECT_TRUE(oDatPrefix->Open(0, lokal, eTreiberSQLite));
    EXPECT_TRUE(oDatPrefix->Open(prefixSet(ePrefixPos) | prefixSet(ePrefixADIFFarbe), lokal, eTreiberSQLite));
    EXPECT_EQ(lokal, nullptr);
    EXPECT_EQ(ToDatPrefix::GetDatName(ePrefixCty), "XVPREFEC");
    EXPECT_EQ(ToDatPrefix::GetDatName(ePrefixPos), "");

    TPrefix r{};
    r.Prefix = "DL";
    r.DXCC = "DL";
    r.Country1 = "Germany";
    r.sel = 'J';
    EXPECT_EQ(ToDatPrefix::keyString(ePrefix, reinterpret_cast<const char*>(&r), 2), QByteArray("DL    DL    "));
    EXPECT_EQ(ToDatPrefix::keyString(ePrefix, reinterpret_cast<const char*>(&r), 7).left(8), QByteArray("GERMANY "));
    EXPECT_EQ(ToDatPrefix::keyString(ePrefix, reinterpret_cast<const char*>(&r), 10), QByteArray("\x01" "DL    ", 7));
    EXPECT_EQ(ToDatPrefix::keyString(ePrefixAll, reinterpret_cast<const char*>(&r), 4),
              ToDatPrefix::keyString(ePrefix, reinterpret_cast<const char*>(&r), 10));
}

} // namespace
