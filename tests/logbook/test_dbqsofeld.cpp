// Field text of the logbook table object: LbSet with its rules for times,
// frequencies and the distance, the field access by layout index and ADIF
// name, the QSL markers and the QSO field reader of the DXCC choice.

#include "logbook_fixture.h"

#include "logbook/datqso.h"
#include "logbook/dbqso.h"
#include "refdata/dbprefix.h"
#include "refdata/locator.h"
#include "refdata/refnum.h"

namespace melvok::logbooktest {
namespace {

// Opens one project and one current-layout log table for each test, with a call and a mode already
// in the edit copy. The tests write with LbSet and read back with LbGet, so the rules show on the
// record in memory; TimeAndFrequencyForms alone saves it. The table object works on the raw
// project pointer, so it has to be built after the project and released before it.
class DbQsoFeldTest : public LogbookFixture {
protected:
    void SetUp() override
    {
        LogbookFixture::SetUp();
        // Cleared before t is built, because opening a log runs this pass, which could change or
        // rewrite records under the test.
        oDatQSO->KorrekturPass = nullptr;
        p = projekt();
        t = std::make_unique<TdbQSO>(p.get(), eQSOLXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
        t->Clear();
        SetQSOStrPrim(p.get(), t.get(), 2, nullptr, eLbLog, QStringLiteral("DL1ABC"));
        SetQSOStrPrim(p.get(), t.get(), 16, nullptr, eLbLog, QStringLiteral("CW"));
    }
    void TearDown() override
    {
        t.reset();
        oDatQSO->KorrekturPass = &LogbuchKorrekturPass;
        LogbookFixture::TearDown();
    }
    bool gleicherSatz(const TLogbuchQy& a) const
    {
        const TLogbuchQy b = t->getRecXv3();
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
    QString km() { return t->LbGet(68); }
    QString erwartetKm(const QString& eig, const QString& geg, bool lang = false)
    {
        double d = 0, beam = 0;
        EXPECT_TRUE(oLocator->LocLoc2Entf(eig, geg, d, beam));
        // The long way is what is left of 40000 km, and rounding comes after the subtraction: for
        // 480.3 the short text is "   480" and the long one " 39520", from 39519.7.
        return QString::number(KmGerundet(lang ? 40000 - d : d)).rightJustified(6, QLatin1Char(' '));
    }

    std::unique_ptr<TdbProject> p;
    std::unique_ptr<TdbQSO> t;
};

TEST_F(DbQsoFeldTest, TimeAndFrequencyForms)
{
    // The text goes into column spalte and the result is read from column lesen. They differ where
    // one column feeds another: a time set through 28 lands in 44, a band set through 17 fills the
    // frequency in 18.
    struct Fall {
        int spalte;
        QString text;
        int lesen;
        QString erwartet;
    };
    // A frequency name of the band table ("145 MHz") gives its frequency.
    const double f2m = oBaender->FreqName2Freq(QStringLiteral("145 MHz"));
    ASSERT_GT(f2m, 0);
    const QString zweiMeter = refnum::floatToStr(f2m);
    // The rows share one record, and later ones overwrite earlier ones. The check after saving
    // relies on this order: "12:36:07" is the last time and the "40m" row the last to touch the
    // frequency.
    const Fall faelle[] = {
        {44, QStringLiteral("12:34"), 44, QStringLiteral("12:34:00")},
        {28, QStringLiteral("12:35"), 44, QStringLiteral("12:35:00")},
        {28, QStringLiteral("12:36:07"), 44, QStringLiteral("12:36:07")},
        {18, QStringLiteral("14.074"), 18, QStringLiteral("14,074")},
        {18, QStringLiteral("145 MHz"), 18, zweiMeter},
        {18, QStringLiteral("145mhz"), 18, zweiMeter},
        {18, QStringLiteral("14 MHz"), 18, refnum::floatToStr(oBaender->FreqName2Freq(QStringLiteral("14 MHz")))},
        // A band name is no frequency name: kept as typed.
        {18, QStringLiteral("20m"), 18, QStringLiteral("20m")},
        {18, QStringLiteral("7,030"), 18, QStringLiteral("7,030")},
        {17, QStringLiteral("40m"), 18, oBaender->BandName2FreqS(QStringLiteral("40m"), QStringLiteral("CW"))},
        {1, QStringLiteral(" 01.02.2020 "), 1, QStringLiteral("01.02.2020")},
        {19, QStringLiteral("Hans"), 19, QStringLiteral("Hans")},
        {19, QString(), 19, QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        EXPECT_TRUE(t->LbSet(f.spalte, f.text));
        EXPECT_EQ(t->LbGet(f.lesen), f.erwartet);
    }
    // Only in the record in use until it is saved.
    ASSERT_TRUE(t->Add(eDBAddStd, false));
    TdbQSO zweiter(p.get(), eQSOLXV3, eDBFlushNein, QString(), eTreiberSQLite, false);
    ASSERT_TRUE(zweiter.FindeNr(t->getAutore()));
    EXPECT_EQ(zweiter.LbGet(44), QStringLiteral("12:36:07"));
    EXPECT_EQ(zweiter.LbGet(18), oBaender->BandName2FreqS(QStringLiteral("40m"), QStringLiteral("CW")));
}

TEST_F(DbQsoFeldTest, DistanceFromTheLocators)
{
    ASSERT_TRUE(t->LbSet(42, QStringLiteral("JO31LL")));
    EXPECT_EQ(km(), QString()) << "no QSO locator yet";
    ASSERT_TRUE(t->LbSet(6, QStringLiteral("JN58TD")));
    const QString kurz = erwartetKm(QStringLiteral("JO31LL"), QStringLiteral("JN58TD"));
    EXPECT_EQ(km(), kurz);

    // The same text again writes nothing but the distance is worked out.
    (void)t->Logbuch_SetQSOStr(68, QString());
    // The direct write above emptied the distance without passing through LbSet, so a distance
    // seen again below must have been worked out by LbSet.
    ASSERT_EQ(km(), QString());
    const TLogbuchQy vorher = t->getRecXv3();
    // Column 19 is empty already: this write must change nothing, and it must not bring the
    // distance back either.
    EXPECT_TRUE(t->LbSet(19, QString()));
    EXPECT_TRUE(gleicherSatz(vorher));
    EXPECT_TRUE(t->LbSet(6, QStringLiteral("JN58TD")));
    EXPECT_EQ(km(), kurz);

    // Long path.
    ASSERT_TRUE(t->LbSet(29, QStringLiteral("via longpath")));
    ASSERT_TRUE(t->LbSet(6, QStringLiteral("JN58TE")));
    EXPECT_EQ(km(), erwartetKm(QStringLiteral("JO31LL"), QStringLiteral("JN58TE"), true));
    // Taken out again, or the later distances would be compared with the short way while the
    // record still asks for the long one.
    ASSERT_TRUE(t->LbSet(29, QString()));

    // "JO51" and an empty locator mean none.
    ASSERT_TRUE(t->LbSet(6, QStringLiteral("JO51")));
    EXPECT_EQ(km(), QString());
    ASSERT_TRUE(t->LbSet(6, QStringLiteral("JN58TD")));
    ASSERT_TRUE(t->LbSet(6, QString()));
    EXPECT_EQ(km(), QString());

    // The prefix locator counts only without a QSO locator and outside DL.
    ASSERT_TRUE(t->LbSet(3, QStringLiteral("DL")));
    ASSERT_TRUE(t->LbSet(49, QStringLiteral("JN58TD")));
    EXPECT_EQ(km(), QString());
    ASSERT_TRUE(t->LbSet(3, QStringLiteral("OE")));
    ASSERT_TRUE(t->LbSet(49, QStringLiteral("JN78")));
    EXPECT_EQ(km(), erwartetKm(QStringLiteral("JO31LL"), QStringLiteral("JN78")));

    // A new own locator measures to the prefix locator; emptied, no distance.
    ASSERT_TRUE(t->LbSet(42, QStringLiteral("JO62QM")));
    EXPECT_EQ(km(), erwartetKm(QStringLiteral("JO62QM"), QStringLiteral("JN78")));
    ASSERT_TRUE(t->LbSet(42, QString()));
    EXPECT_EQ(km(), QString());
}

TEST_F(DbQsoFeldTest, HalfAKilometreGoesToTheEvenNeighbour)
{
    // 2.5, 3.5 and 0.5 are exact in binary, so they are true ties: 2.5 goes down to 2, 3.5 up to
    // 4. 2.49 and 2.51 lie beside the tie and go to the nearer whole number.
    const std::pair<double, std::int32_t> faelle[] = {{2.5, 2}, {3.5, 4}, {2.49, 2}, {2.51, 3}, {7.0, 7}, {0.5, 0}};
    for (const auto& [d, r] : faelle)
        EXPECT_EQ(KmGerundet(d), r) << d;
}

TEST_F(DbQsoFeldTest, FieldsByLayoutIndexAndAdifName)
{
    bool istDatum = false;
    std::int32_t datum = 0;
    ASSERT_TRUE(t->LbSet(1, QStringLiteral("03.04.2021")));
    EXPECT_EQ(t->Logbuch_GetQSOStr(1, QString(), istDatum, datum), QStringLiteral("03.04.2021"));
    EXPECT_TRUE(istDatum);
    EXPECT_EQ(datum, ToDates::DateStringToDate(QStringLiteral("03.04.2021"), QStringLiteral("dd.mm.yyyy")));

    // l is a copy, so the changed label counts only after setLL. Block 1 names column 2, the call,
    // and the lookup finds the name whatever its case.
    TLLogbuch l = p->getLL_();
    l.DBBlock[1].s = "CALL";
    p->setLL(l);
    EXPECT_EQ(t->getADIFPrim(QStringLiteral("call")), QStringLiteral("DL1ABC"));
    EXPECT_EQ(t->getADIFPrim(QStringLiteral("NOSUCH")), QString());

    // The DXCC choice reads the QSO's fields through the logbook.
    ASSERT_TRUE(t->LbSet(20, QStringLiteral("Berlin")));
    EXPECT_EQ(qsoFeldText(*t, 2), QStringLiteral("DL1ABC"));
    EXPECT_EQ(qsoFeldText(*t, 20), QStringLiteral("Berlin"));
}

class QslTest : public DbQsoFeldTest {
protected:
    void SetUp() override
    {
        DbQsoFeldTest::SetUp();
        alt = *oSetups->getQSL();
        ToSetupQSL q = alt;
        // The letter tables are emptied first, so that only the letters set here count: slot 0 has
        // K, V and G, slot 1 is the e-mail kind with M for to be sent and E for sent.
        q.QSLart = {};
        q.QSLbestaetigt.fill(QChar());
        q.QSLversenden.fill(QChar());
        q.QSLgesendet.fill(QChar());
        q.QSLbestaetigt[0] = QLatin1Char('K');
        q.QSLversenden[0] = QLatin1Char('V');
        q.QSLgesendet[0] = QLatin1Char('G');
        q.QSLsentAutoQSL = QLatin1Char('A');
        q.QSLart[1] = "EMAIL";
        q.QSLversenden[1] = QLatin1Char('M');
        q.QSLgesendet[1] = QLatin1Char('E');
        q.BestaetigtZeichen = QStringLiteral("K");
        oSetups->setQSL(q);
    }
    void TearDown() override
    {
        oSetups->setQSL(alt);
        DbQsoFeldTest::TearDown();
    }
    ToSetupQSL alt;
};

TEST_F(QslTest, SettingMarkers)
{
    ASSERT_EQ(oSetups->QSLversendenEMail(), QLatin1Char('M'));
    struct Fall {
        int spalte;
        QString vorher;
        QChar setzen, loeschen;
        bool email;
        QString nachher;
    };
    // A null character means no letter to set, which in column 13 takes the known send letters out
    // ("XG" becomes "X"). In column 12 a blank does that for the confirmed letter ("KX" becomes
    // "X").
    const QChar nichts;
    const QChar K(QLatin1Char('K')), G(QLatin1Char('G')), V(QLatin1Char('V')), A(QLatin1Char('A')),
        E(QLatin1Char('E')), M(QLatin1Char('M')), Q(QLatin1Char('Q')), blank(QLatin1Char(' '));
    // Letters the setup does not know survive, as X does in "XA", where G takes the place of A.
    // With the e-mail flag an unknown letter such as Q is not written at all; without it, "N"
    // becomes "NQ".
    const Fall faelle[] = {
        {12, QStringLiteral("N"), K, nichts, false, QStringLiteral("K")},
        {12, QStringLiteral("X"), K, nichts, false, QStringLiteral("KX")},
        {12, QStringLiteral("K"), K, nichts, false, QStringLiteral("K")},
        {12, QStringLiteral("KX"), blank, nichts, false, QStringLiteral("X")},
        {12, QStringLiteral("K"), blank, nichts, false, QString()},
        {12, QStringLiteral("x"), QLatin1Char('y'), QLatin1Char('x'), false, QStringLiteral("Y")},
        {13, QStringLiteral("V"), G, nichts, false, QStringLiteral("G")},
        {13, QStringLiteral("N"), Q, nichts, false, QStringLiteral("NQ")},
        {13, QStringLiteral("N"), V, nichts, false, QStringLiteral("V")},
        {13, QStringLiteral("XA"), G, nichts, false, QStringLiteral("XG")},
        {13, QStringLiteral("XG"), nichts, nichts, false, QStringLiteral("X")},
        {13, QStringLiteral("M"), E, M, true, QStringLiteral("E")},
        {13, QStringLiteral("XM"), nichts, nichts, true, QStringLiteral("X")},
        {13, QStringLiteral("X"), E, nichts, true, QStringLiteral("EX")},
        {13, QStringLiteral("X"), Q, nichts, true, QStringLiteral("X")},
        {13, QStringLiteral("g"), A, nichts, false, QStringLiteral("A")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE((QString::number(f.spalte) + QLatin1Char(' ') + f.vorher + QLatin1Char('+') + QString(f.setzen))
                         .toStdString());
        ASSERT_TRUE(t->LbSet(f.spalte, f.vorher));
        const TLogbuchQy vorher = t->getRecXv3();
        t->setQSLRS(f.spalte, f.setzen, f.loeschen, f.email);
        EXPECT_EQ(t->LbGet(f.spalte), f.nachher);
        if (f.vorher == f.nachher) {
            EXPECT_TRUE(gleicherSatz(vorher)) << "nothing written";
        }
    }
}

TEST_F(QslTest, TestingMarkers)
{
    ASSERT_TRUE(t->LbSet(13, QStringLiteral("G")));
    // Asked with a null character, the test answers J as soon as a known letter stands in the
    // column, in either case, so "v" counts like "V". Asked for a given letter, it answers that
    // letter in upper case, or null.
    EXPECT_EQ(t->getQSLRS(13, QChar()), QLatin1Char('J'));
    ASSERT_TRUE(t->LbSet(13, QStringLiteral("v")));
    EXPECT_EQ(t->getQSLRS(13, QChar()), QLatin1Char('J'));
    ASSERT_TRUE(t->LbSet(13, QStringLiteral("X")));
    EXPECT_TRUE(t->getQSLRS(13, QChar()).isNull());
    ASSERT_TRUE(t->LbSet(12, QStringLiteral("KX")));
    EXPECT_EQ(t->getQSLRS(12, QLatin1Char('x')), QLatin1Char('X'));
    EXPECT_EQ(t->getQSLRS(12, QChar()), QLatin1Char('J'));
    EXPECT_TRUE(t->getQSLRS(12, QLatin1Char('Z')).isNull());

    TLogbuchQy r = leererQSO();
    SetQSOStrPrim(p.get(), r, 12, nullptr, eLbLog, QStringLiteral("N"));
    // The record passed in is read, not the edit copy: there column 12 still holds "KX" and would
    // answer J. "N" is no confirmation, yet it is found when asked for.
    EXPECT_TRUE(t->getQSLRS_Prim(12, QChar(), &r).isNull());
    EXPECT_EQ(t->getQSLRS_Prim(12, QLatin1Char('n'), &r), QLatin1Char('N'));
}

} // namespace
} // namespace melvok::logbooktest
