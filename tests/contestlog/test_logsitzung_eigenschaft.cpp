// Random sequences of the log window's acts over logs of real contest
// definitions (a DOK contest, its VHF category with locators, a country and
// area contest, a contest with serials): typed saves (new calls, duplicates,
// new multipliers, calls that count none), changes of a stored QSO, deletes,
// renumbering, ADIF records imported (refused ones among them), the
// closing recount and the log closed and opened again, with failures at
// random points (a trigger on the log's QSO table, a refused commit, an
// exception thrown at a write inside the act). After every act the
// window's totals are those of a fresh recount of the stored log; an act
// that a failure made fail leaves the log, its header and the totals
// exactly as before and tells the operator; a closing stores the header's
// totals with the log marked closed, or leaves it in work when it failed,
// and the next opening rebuilds it. A failure names its seed
// (MELVOK_EIGENSCHAFT_SEED runs one seed of one's own) and the acts up to
// it.
#include "definitionslog_fixture.h"
#include "log_helfer.h"
#include "schreibausnahme.h"

#include "contest/definitions/contestfkt.h"
#include "contest/definitions/contestpunkte.h"
#include "contest/rules/ansatzpunkte.h"
#include "contest/rules/contlogalle.h"
#include "contestlog/adifimport/adifimportregeln.h"
#include "contestlog/korrektur/contesteingabestd2.h"
#include "contestlog/ergebnishaken.h"
#include "contestlog/speichern/qsospeichern.h"
#include "core/dates/dateclock.h"
#include "core/dates/hpdates.h"
#include "core/text/adifleser.h"
#include "refdata/dbcall.h"
#include "storage/sqlite/sqlitedb.h"
#include "storage/sqlite/sqlitedriver.h"
#include "storage/table/dbbase.h"
#include "ui/browser/hpbrow.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QTimeZone>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace melvok::contestlogtest {
namespace {

// One QSO as the operator types it: the call and the received exchange
// fields 2 and 3.
struct Zeile {
    QString call;
    QString feld2;
    QString feld3;
};

// The figures of a log: the counters of the band list's positions and
// their sums by the one rule.
struct Zahlen {
    TLogBandZahlen band;
    TLogSumme summe;
};

std::string text(const TLogSumme& s)
{
    return std::to_string(s.qso) + " QSO, " + std::to_string(s.punkte) + " points, " + std::to_string(s.multis)
           + " multipliers, " + std::to_string(s.score) + " claimed";
}

std::string text(const TLogBandZahlen& z)
{
    std::string t;
    for (std::size_t i = 0; i < 100; ++i)
        if (z.qso[i] || z.punkte[i] || z.multis[i])
            t += " [" + std::to_string(i + 1) + ": " + std::to_string(z.qso[i]) + " QSO " + std::to_string(z.punkte[i])
                 + " P " + std::to_string(z.multis[i]) + " M]";
    return t.empty() ? std::string(" none") : t;
}

// Where two states of the log differ: each line that differs, shortened
// to its first difference.
std::string unterschied(const std::string& vorher, const std::string& nachher)
{
    const QStringList a = QString::fromStdString(vorher).split(QLatin1Char('\n'));
    const QStringList b = QString::fromStdString(nachher).split(QLatin1Char('\n'));
    std::string t;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString x = a.value(i), y = b.value(i);
        if (x == y)
            continue;
        qsizetype p = 0;
        while (p < x.size() && p < y.size() && x[p] == y[p])
            ++p;
        const qsizetype von = std::max<qsizetype>(0, std::min(p - 30, std::min(x.size(), y.size()) - 30));
        t += "line " + std::to_string(i) + " at " + std::to_string(p) + ":\n  before " + x.mid(von, 90).toStdString()
             + "\n  after  " + y.mid(von, 90).toStdString() + "\n";
    }
    return t;
}

std::int64_t ersteZahl(const QString& text)
{
    static const QRegularExpression zahl(QStringLiteral("-?\\d+"));
    const QRegularExpressionMatch m = zahl.match(text);
    return m.hasMatch() ? m.captured(0).toLongLong() : -1;
}

// Refused writes on the log's connection. A trigger on the QSO table
// raises an abort for the rows it names; it first calls a function of the
// test's own, whose count survives the rollback the abort causes, so the
// test knows whether the failure met the act. A commit hook refuses the
// next commit instead.
class Fehlerstelle {
public:
    explicit Fehlerstelle(TdbContest& qsos)
        : m_con(qsos.getDB()->SqLiteTreiber->sharedConnection())
        , m_db(qsos.getDB()->SqLiteTreiber->connection()->handle())
        , m_tabelle(qsos.getDB()->SqLiteTreiber->TabelleName)
    {
        EXPECT_EQ(sqlite3_create_function(m_db, "fehlstelle_getroffen", 0, SQLITE_UTF8, this, &getroffenFn, nullptr,
                                          nullptr),
                  SQLITE_OK);
    }
    ~Fehlerstelle()
    {
        loese();
        sqlite3_create_function(m_db, "fehlstelle_getroffen", 0, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr);
    }
    Fehlerstelle(const Fehlerstelle&) = delete;
    Fehlerstelle& operator=(const Fehlerstelle&) = delete;

    // A trigger: wann is BEFORE INSERT, BEFORE UPDATE or BEFORE DELETE,
    // bedingung the WHEN clause (empty: every row). loese() ends it and its
    // count.
    void trigger(const QString& wann, const QString& bedingung)
    {
        loese();
        const QString sql = QStringLiteral("CREATE TRIGGER fehlstelle ") + wann + QStringLiteral(" ON ") + m_tabelle
                            + (bedingung.isEmpty() ? QString() : QStringLiteral(" WHEN ") + bedingung)
                            + QStringLiteral(" BEGIN SELECT fehlstelle_getroffen(); "
                                             "SELECT RAISE(ABORT, 'Platte voll'); END");
        ASSERT_GE(m_con->exec(sql), 0) << sql.toStdString();
        m_trigger = true;
        m_getroffen = 0;
    }
    void commitVerweigern()
    {
        loese();
        sqlite3_commit_hook(m_db, &commitFn, this);
        m_hook = true;
        m_getroffen = 0;
    }
    void loese()
    {
        if (m_trigger)
            (void)m_con->exec(QStringLiteral("DROP TRIGGER IF EXISTS fehlstelle"));
        if (m_hook)
            sqlite3_commit_hook(m_db, nullptr, nullptr);
        m_trigger = m_hook = false;
        m_getroffen = 0;
    }
    int getroffen() const { return m_getroffen; }
    const QString& tabelle() const { return m_tabelle; }
    SqlDb& con() { return *m_con; }

private:
    static void getroffenFn(sqlite3_context* ctx, int, sqlite3_value**)
    {
        ++static_cast<Fehlerstelle*>(sqlite3_user_data(ctx))->m_getroffen;
        sqlite3_result_int(ctx, 1);
    }
    static int commitFn(void* ctx)
    {
        auto* self = static_cast<Fehlerstelle*>(ctx);
        // The first commit only: what the act tries after is its own.
        if (self->m_getroffen > 0)
            return 0;
        ++self->m_getroffen;
        return 1;
    }
    std::shared_ptr<SqlDb> m_con;
    sqlite3* m_db;
    QString m_tabelle;
    bool m_trigger = false;
    bool m_hook = false;
    int m_getroffen = 0;
};

// What one contest's sequence draws from.
struct Contest {
    const char* name;
    const char* kurz; // the test's name
    char typ;
    std::uint8_t kategorie;
    // Calls worked with their exchange; a few give no multiplier, a few
    // repeat another's multiplier.
    std::vector<Zeile> stationen;
    // The values of field 2 and 3 a change draws from.
    std::vector<QString> feld2;
    std::vector<QString> feld3;
    const char* fremdesBand; // a band the log does not score on
    std::uint32_t seed;
};

class LogsitzungEigenschaft : public DefinitionsLogTest {
protected:
    // A new log of the contest's own definition (code typ, category
    // kategorie), open in the window, with the failure point on its QSO
    // table.
    void oeffneMitFehlerstelle(char typ, std::uint8_t kategorie)
    {
        fehler.reset();
        fenster.reset();
        ASSERT_NO_FATAL_FAILURE(neuesLogDerDefinition(typ, kategorie));
        ASSERT_NO_FATAL_FAILURE(oeffne());
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        fehler = std::make_unique<Fehlerstelle>(q);
    }
    void TearDown() override
    {
        naht.reset();
        fehler.reset();
        DefinitionsLogTest::TearDown();
    }
    void stelleUhr(int sekunden) { stelleUhrAuf(sekunden); }

    // --- The acts, each in one place (the window's functions today) -------

    // The call typed, then Enter walks the row as an operator walks it; in
    // the exchange fields the value is typed over what the window offers.
    // A refused write stops the walk. A row left unsaved is cleared.
    void aktSpeichern(const Zeile& z)
    {
        ASSERT_NO_FATAL_FAILURE(gehZeileDurch(z.call, z.feld2, z.feld3, 8, [&] { return getroffen() == 0; }));
        if (!fenster->eCall->text().isEmpty())
            fenster->btnCleara1Click(nullptr);
    }
    void aktBand(char band) { fenster->WechsleBand(band, false); }
    // QSO nr changed through the log list: call, band (an entry of the
    // dialog's band list) and exchange field 2, each when given.
    void aktAendern(std::int32_t nr, const std::optional<QString>& call, std::optional<int> bandEintrag,
                    const std::optional<QString>& feld2)
    {
        ASSERT_NO_FATAL_FAILURE(stelleListeAuf(nr));
        ModalTreiber t([&](ThpForm& form) {
            auto& d = dynamic_cast<TContestEingabeStd2Form&>(form);
            if (call)
                d.eCall->SetValue(*call);
            if (bandEintrag && *bandEintrag < d.comboband->count())
                d.comboband->setCurrentIndex(*bandEintrag);
            if (feld2)
                d.eRSTr2->SetValue(*feld2);
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        alsHandler([&] { fenster->browAendernClick(fenster->BrowLogbuch); });
        EXPECT_EQ(t.laeufe, 1);
    }
    // QSO nr deleted from the log list; lfdWieder answers whether its serial
    // is used again (when the window asks).
    void aktLoeschen(std::int32_t nr, bool lfdWieder)
    {
        ASSERT_NO_FATAL_FAILURE(stelleListeAuf(nr));
        jaDialoge.ja = {true, lfdWieder};
        alsHandler([&] { fenster->LoeschenPrim(fenster->BrowLogbuch); });
        jaDialoge.ja.clear();
    }
    void aktNeuNummerierung(bool erzwingen, bool multisAnpassen)
    {
        alsHandler([&] { (void)fenster->NeuNummerierung(erzwingen, multisAnpassen); });
    }
    TAdifImportZaehler aktImport(const std::vector<AdifSatz>& saetze)
    {
        TAdifImportZaehler z;
        alsHandler([&] { z = fenster->ImportiereAdifSaetze(saetze, true, true, nullptr); });
        return z;
    }
    // The closing recount: the totals stored in the header.
    void aktZaehlen()
    {
        alsHandler([&] { (void)fenster->BerechneAlleMultiesUndAnzQSO(); });
    }
    // The acts run as the window's handlers run them: an exception is told
    // the operator and crosses nothing.
    void alsHandler(const std::function<void()>& akt) { guarded(fenster.get(), akt); }
    // The failures an act met: a refused write, or an exception thrown at
    // one.
    int getroffen() const { return fehler->getroffen() + (naht ? naht->getroffen() : 0); }
    // The figures the window holds.
    Zahlen fensterZahlen()
    {
        const TContestRec& r = fenster->AktContestRec();
        Zahlen z;
        z.band = logBandZahlen(r, fenster->sitzung().arrQSO(), fenster->sitzung().arrPunkte(), fenster->sitzung().arrMulties());
        z.summe = logSumme(r, char(static_cast<unsigned char>(gespeicherterKopf(logNr).typ)), z.band);
        return z;
    }
    // The score panel's four figures (the multipliers 0 in a contest
    // without).
    TLogSumme panel()
    {
        const bool mitMultis = !fenster->AktContestRec().MultiSet.isEmpty();
        return {ersteZahl(fenster->ltotalqso->text()), ersteZahl(fenster->ltotalpunkte->text()),
                mitMultis ? ersteZahl(fenster->ltotalmulti->text()) : 0, ersteZahl(fenster->ltotal->text())};
    }

    // --- What the acts are judged by --------------------------------------

    void stelleListeAuf(std::int32_t nummer)
    {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        ASSERT_TRUE(findeQSONr(q, nummer)) << "QSO " << nummer;
        fenster->BrowLogbuch->SetAndUpdateBrowser(q.getWorkRefNr(), eBrowRefExakt, true, QString());
        QApplication::processEvents();
        ASSERT_EQ(fenster->BrowLogbuch->GetCurrentDatRef(), q.getWorkRefNr());
    }
    std::vector<std::int32_t> qsoNummern() const
    {
        std::vector<std::int32_t> n;
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        for (bool da = q.Erste(4, eDBLimitCache); da; da = q.Naechste(false, true))
            n.push_back(q.clNummer());
        return n;
    }
    std::vector<qint64> zeilenIds()
    {
        QVector<SqlZeile> zeilen;
        EXPECT_TRUE(fehler->con().rows(QStringLiteral("SELECT rowid FROM ") + fehler->tabelle(), {}, zeilen));
        std::vector<qint64> ids;
        for (const SqlZeile& z : zeilen)
            ids.push_back(z.value(0).toLongLong());
        return ids;
    }

    // Every row of a table as text, in rowid order.
    static QString tabellenText(SqlDb& con, const QString& tabelle, const QString& bedingung = QString())
    {
        QVector<SqlZeile> zeilen;
        const QString sql = QStringLiteral("SELECT * FROM ") + tabelle
                            + (bedingung.isEmpty() ? QString() : QStringLiteral(" WHERE ") + bedingung)
                            + QStringLiteral(" ORDER BY rowid");
        EXPECT_TRUE(con.rows(sql, {}, zeilen)) << sql.toStdString() << ": " << con.lastError().toStdString();
        QStringList l;
        for (const SqlZeile& z : zeilen) {
            QStringList felder;
            for (const QVariant& v : z)
                felder << (v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                                                                : v.toString());
            l << felder.join(QLatin1Char('|'));
        }
        return l.join(QLatin1Char('\n'));
    }

    // The log as it stands: its QSO table, the stored headers and supplements,
    // the header the window holds and the window's totals and panel.
    std::string stand()
    {
        QString s = tabellenText(fehler->con(), fehler->tabelle());
        TdbContest k(eContestKopf, 0, eTreiberSQLite);
        TdbContest zus(eContestKopfZus, 0, eTreiberSQLite);
        s += QStringLiteral("\nheader:\n")
             + tabellenText(*k.getDB()->SqLiteTreiber->sharedConnection(), k.getDB()->SqLiteTreiber->TabelleName);
        s += QStringLiteral("\nsupplement:\n")
             + tabellenText(*zus.getDB()->SqLiteTreiber->sharedConnection(), zus.getDB()->SqLiteTreiber->TabelleName);
        TContestKopf gehalten{};
        fenster->KopfTabelle()->getRecKopf(gehalten);
        s += QStringLiteral("\nheld header:");
        for (int i = 0; i < 10; ++i)
            s += QStringLiteral(" %1/%2").arg(gehalten.wagKopf1[i]).arg(i < 5 ? gehalten.wagKopf2[i] : 0);
        if (TdbContest* zusTab = fenster->KopfZusTabelle()) {
            TContestKopfZus z{};
            zusTab->getRecKopfZus(z);
            s += QStringLiteral("\nheld supplement:");
            for (int i = 0; i < 10; ++i)
                s += QStringLiteral(" %1/%2/%3").arg(z.datzusQSO[i]).arg(z.datzusPunkte[i]).arg(z.datzusMulti[i]);
        }
        s += QStringLiteral("\ntotals: QSO %1 points %2 multipliers %3 band QSOs %4")
                 .arg(fenster->sitzung().wagQSO())
                 .arg(fenster->sitzung().wagPunkte())
                 .arg(fenster->sitzung().wagMulti())
                 .arg(fenster->sitzung().wagQSOBand());
        for (int i = 1; i <= 255; ++i)
            if (fenster->sitzung().arrPunkte()[i] != 0 || fenster->sitzung().arrQSO()[i] != 0 || fenster->sitzung().arrMulties()[i] != 0)
                s += QStringLiteral("\nband %1: %2 points, %3 QSOs, %4 multipliers")
                         .arg(i)
                         .arg(fenster->sitzung().arrPunkte()[i])
                         .arg(fenster->sitzung().arrQSO()[i])
                         .arg(fenster->sitzung().arrMulties()[i]);
        s += QStringLiteral("\npanel: ") + fenster->ltotalqso->text() + QLatin1Char(' ') + fenster->ltotalpunkte->text()
             + QLatin1Char(' ') + fenster->ltotalmulti->text() + QLatin1Char(' ') + fenster->ltotal->text();
        return s.toStdString();
    }

    // A fresh recount of the stored log on tables of its own, inside a
    // batch that is undone: the recount stores nothing.
    Zahlen neuGezaehlt()
    {
        TdbContest kopfNeu(eContestKopf, 0, eTreiberSQLite);
        EXPECT_TRUE(kopfNeu.FindeNr(logNr));
        TContestKopf k{};
        kopfNeu.getRecKopf(k);
        TContLogAlle regeln(qsoTyp, logNr);
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        TdbContest temp(qsoTyp, logNr, eTreiberSQLite);
        TContestPunkteFkt punkte;
        const char16_t typ = char16_t(static_cast<unsigned char>(k.typ));
        punkte.GetTyp = [typ] { return typ; };
        punkte.dbContestTempIntern = &temp;
        punkte.regelwerk = &regeln;
        TdbTransaktion nichts(q);
        EXPECT_TRUE(nichts.gestartet());
        const TLogZaehlung neu = regeln.zaehleLogNeu(rec, kopfNeu, q, punkte.alsFunktion());
        nichts.rollback();
        return {neu.zahlen, logSumme(rec, k.typ, neu.zahlen)};
    }
    // The figures the stored header and supplement hold.
    Zahlen kopfZahlen()
    {
        const TContestKopf k = gespeicherterKopf(logNr);
        TdbContest zus(eContestKopfZus, 0, eTreiberSQLite);
        TContestKopfZus kz{};
        if (zus.FindeNr(logNr))
            zus.getRecKopfZus(kz);
        const TLogBandZahlen z = logBandZahlen(k, kz);
        return {z, logSumme(rec, k.typ, z)};
    }

    // The window's figures, the panel's and (after the closing recount) the
    // header's against the fresh recount.
    void pruefeZahlen(bool mitKopf)
    {
        const Zahlen soll = neuGezaehlt();
        const Zahlen ist = fensterZahlen();
        SCOPED_TRACE([&] {
            // The log's QSOs as the failure's context.
            std::string t = "QSOs (number, call, band, mode, exchange, points, duplicate):\n";
            TdbContest q(qsoTyp, logNr, eTreiberSQLite);
            for (bool da = q.Erste(4, eDBLimitCache); da; da = q.Naechste(false, true))
                t += "  " + std::to_string(q.clNummer()) + " " + q.clCALL().toStdString() + " "
                     + std::string(1, q.clBandcode()) + " " + q.clMode().toStdString() + " "
                     + q.clRSTr().trimmed().toStdString() + " " + std::to_string(q.clPkt()) + " "
                     + (q.clistdoppelt() ? "dup" : "") + "\n";
            return t;
        }());
        EXPECT_EQ(ist.summe, soll.summe) << "window " << text(ist.summe) << " / recount " << text(soll.summe);
        EXPECT_EQ(ist.band.qso, soll.band.qso) << "window" << text(ist.band) << "\nrecount" << text(soll.band);
        EXPECT_EQ(ist.band.punkte, soll.band.punkte) << "window" << text(ist.band) << "\nrecount" << text(soll.band);
        EXPECT_EQ(ist.band.multis, soll.band.multis) << "window" << text(ist.band) << "\nrecount" << text(soll.band);
        EXPECT_EQ(panel(), soll.summe) << "panel " << text(panel()) << " / recount " << text(soll.summe);
        // The entry row's figures of the current band (the row is empty
        // after every act: no judged value counts yet).
        const TContestRec& r = fenster->AktContestRec();
        if (const int b = fenster->aktBand(); b > 0) {
            EXPECT_EQ(fenster->sitzung().wagPunkte(), fenster->sitzung().arrPunkte()[b]) << "points of the current band";
            EXPECT_EQ(fenster->sitzung().wagQSOBand(), fenster->sitzung().arrQSO()[b]) << "QSOs of the current band";
            if (r.MultiPro == 0) {
                EXPECT_EQ(fenster->sitzung().wagMulti(), fenster->sitzung().arrMulties()[b]) << "multipliers of the current band";
            }
        }
        if (mitKopf) {
            const Zahlen kopf = kopfZahlen();
            EXPECT_EQ(kopf.summe, soll.summe) << "header " << text(kopf.summe) << " / recount " << text(soll.summe);
        }
    }

    static std::optional<AdifSatz> adif(const QString& call, const QString& datum, const QString& zeit,
                                        const QString& band, const QString& mode, const Zeile& z)
    {
        auto feld = [](const char* name, const QString& wert) {
            return wert.isEmpty() ? QString()
                                  : QStringLiteral("<%1:%2>%3 ").arg(QLatin1String(name)).arg(wert.size()).arg(wert);
        };
        const QString t = feld("CALL", call) + feld("QSO_DATE", datum) + feld("TIME_ON", zeit) + feld("BAND", band)
                          + feld("MODE", mode) + feld("RST_SENT", QStringLiteral("599"))
                          + feld("RST_RCVD", QStringLiteral("599")) + feld("SRX_STRING", z.feld2)
                          + feld("GRIDSQUARE", z.feld3) + QStringLiteral("<EOR>");
        return leseAdifSatz(t);
    }

    void laufe(const Contest& c, int akte);

    std::unique_ptr<Fehlerstelle> fehler;
    // The exception armed for the act (see laufe).
    std::optional<SchreibAusnahme> naht;
    // Whether an import run gets an exception armed too.
    bool ausnahmeImImport = true;
};

// The seed of a contest's run: its own, or the one MELVOK_EIGENSCHAFT_SEED
// names.
std::uint32_t seedFuer(const Contest& c)
{
    if (const char* s = std::getenv("MELVOK_EIGENSCHAFT_SEED"))
        return std::uint32_t(std::strtoul(s, nullptr, 10));
    return c.seed;
}

void LogsitzungEigenschaft::laufe(const Contest& c, int akte)
{
    const std::uint32_t seed = seedFuer(c);
    SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
    std::mt19937 zufall(seed);
    auto wuerfel = [&](std::uint32_t n) { return int(zufall() % n); };
    auto los = [&](int prozent) { return wuerfel(100) < prozent; };

    ASSERT_NO_FATAL_FAILURE(oeffneMitFehlerstelle(c.typ, c.kategorie));
    const TContestRec& r = fenster->AktContestRec();
    std::vector<char> baender;
    for (int i = 1; i <= 100; ++i)
        if (r.BandArray[i] >= u'a' && r.BandArray[i] <= u'z' && logBandPosition(r, r.BandArray[i]) == i)
            baender.push_back(char(r.BandArray[i]));
    ASSERT_FALSE(baender.empty());
    const QString mode = r.ModeArray[1].str();
    int sekunde = 0;
    std::vector<std::string> protokoll;
    ASSERT_NO_FATAL_FAILURE(pruefeZahlen(false));

    for (int akt = 0; akt < akte; ++akt) {
        sekunde += 15 + wuerfel(40);
        stelleUhr(sekunde);
        std::vector<std::int32_t> nummern = qsoNummern();

        // The failure, at random: none mostly.
        std::string fehlerText;
        std::optional<int> ausnahmeBei;
        switch (nummern.empty() ? wuerfel(8) : wuerfel(16)) {
        case 0: {
            fehler->trigger(QStringLiteral("BEFORE INSERT"), QString());
            fehlerText = "every insert refused";
            break;
        }
        case 1: {
            const Zeile& s = c.stationen[std::size_t(wuerfel(std::uint32_t(c.stationen.size())))];
            fehler->trigger(QStringLiteral("BEFORE INSERT"), QStringLiteral("NEW.Call LIKE '%1%'").arg(s.call));
            fehlerText = "inserts of " + s.call.toStdString() + " refused";
            break;
        }
        case 2:
            fehler->commitVerweigern();
            fehlerText = "the next commit refused";
            break;
        case 3: {
            const std::vector<qint64> ids = zeilenIds();
            if (ids.empty())
                break;
            const qint64 id = ids[std::size_t(wuerfel(std::uint32_t(ids.size())))];
            fehler->trigger(QStringLiteral("BEFORE UPDATE"), QStringLiteral("OLD.rowid = %1").arg(id));
            fehlerText = "updates of row " + std::to_string(id) + " refused";
            break;
        }
        case 4:
            fehler->trigger(QStringLiteral("BEFORE DELETE"), QString());
            fehlerText = "deletes refused";
            break;
        case 5:
        case 6:
            // At one of the act's writes: the first ones mostly, any of a
            // rebuild's now and then.
            ausnahmeBei = 1 + wuerfel(std::uint32_t(4 + (los(50) ? 0 : 2 * nummern.size())));
            fehlerText = "an exception at write " + std::to_string(*ausnahmeBei);
            break;
        default:
            break;
        }
        const bool mitFehler = !fehlerText.empty();
        const std::string vorher = stand();
        const qsizetype meldungenVorher = jaDialoge.fehler.size();

        // The act.
        std::string aktText;
        bool zaehlenAkt = false;
        int wahl = wuerfel(100);
        if (nummern.empty() && wahl >= 55 && wahl < 83)
            wahl = 0;
        bool schliessenAkt = false;
        if (ausnahmeBei) {
            if (wahl >= 45 && wahl < 55 && !ausnahmeImImport)
                fehlerText += " (not armed in an import)";
            else
                naht.emplace(*ausnahmeBei, &fehler->con());
        }
        if (wahl < 45) {
            // A typed save: a station of the pool (a duplicate once it is
            // in the log).
            const Zeile& s = c.stationen[std::size_t(wuerfel(std::uint32_t(c.stationen.size())))];
            aktText += "typed " + s.call.toStdString() + " " + s.feld2.toStdString() + " " + s.feld3.toStdString();
            ASSERT_NO_FATAL_FAILURE(aktSpeichern(s));
        } else if (wahl < 55) {
            // ADIF records: of the log's bands, refused ones among them.
            std::vector<AdifSatz> saetze;
            const int anzahl = mitFehler ? 1 : 1 + wuerfel(3);
            for (int i = 0; i < anzahl; ++i) {
                const Zeile& s = c.stationen[std::size_t(wuerfel(std::uint32_t(c.stationen.size())))];
                const QDateTime t = start.addSecs(sekunde - wuerfel(600));
                QString call = s.call;
                QString datum = t.date().toString(QStringLiteral("yyyyMMdd"));
                QString zeit = t.time().toString(QStringLiteral("hhmmss"));
                QString band = oBaender->Code2BandName(QChar(baender[std::size_t(wuerfel(std::uint32_t(baender.size())))]), false);
                std::string art = "record";
                switch (wuerfel(10)) {
                case 0:
                    band = QStringLiteral("99CM");
                    art = "record of an unknown band";
                    break;
                case 1:
                    band = QString::fromLatin1(c.fremdesBand);
                    art = "record of a band the log lacks";
                    break;
                case 2:
                    call = QStringLiteral("12345");
                    art = "record without a call";
                    break;
                case 3:
                    zeit = QStringLiteral("256100");
                    art = "record of a bad time";
                    break;
                case 4:
                    datum = t.date().addYears(-3).toString(QStringLiteral("yyyyMMdd"));
                    art = "record outside the contest";
                    break;
                default:
                    break;
                }
                const std::optional<AdifSatz> a = adif(call, datum, zeit, band, mode, s);
                ASSERT_TRUE(a);
                saetze.push_back(*a);
                aktText += (i ? ", " : "imported ") + art + " " + call.toStdString() + " " + band.toStdString() + " "
                           + zeit.toStdString() + " " + s.feld2.toStdString();
            }
            const TAdifImportZaehler z = aktImport(saetze);
            if (!naht || !naht->getroffen()) {
                EXPECT_EQ(z.gelesen, anzahl);
            }
        } else if (wahl < 75) {
            // A stored QSO changed: its call, band or exchange.
            const std::int32_t nr = nummern[std::size_t(wuerfel(std::uint32_t(nummern.size())))];
            std::optional<QString> call;
            std::optional<int> band;
            std::optional<QString> feld2;
            switch (wuerfel(3)) {
            case 0:
                call = c.stationen[std::size_t(wuerfel(std::uint32_t(c.stationen.size())))].call;
                break;
            case 1:
                band = wuerfel(8);
                break;
            default:
                feld2 = c.feld2[std::size_t(wuerfel(std::uint32_t(c.feld2.size())))];
                break;
            }
            aktText = "QSO " + std::to_string(nr) + " changed:" + (call ? " call " + call->toStdString() : "")
                      + (band ? " band entry " + std::to_string(*band) : "")
                      + (feld2 ? " field 2 " + feld2->toStdString() : "");
            ASSERT_NO_FATAL_FAILURE(aktAendern(nr, call, band, feld2));
        } else if (wahl < 83) {
            const std::int32_t nr = nummern[std::size_t(wuerfel(std::uint32_t(nummern.size())))];
            const bool lfdWieder = los(50);
            aktText = "QSO " + std::to_string(nr) + " deleted" + (lfdWieder ? " (serial used again)" : "");
            ASSERT_NO_FATAL_FAILURE(aktLoeschen(nr, lfdWieder));
        } else if (wahl < 90) {
            // Another band of the log for the entry row (a band change
            // writes nothing: a failure set up for it is not met).
            const char b = baender[std::size_t(wuerfel(std::uint32_t(baender.size())))];
            aktText = std::string("band ") + b;
            aktBand(b);
        } else if (wahl < 95) {
            const bool erzwingen = los(50);
            const bool multis = los(50);
            aktText = std::string("renumbered") + (erzwingen ? ", forced" : "") + (multis ? ", multipliers" : "");
            aktNeuNummerierung(erzwingen, multis);
        } else if (wahl < 98) {
            aktText = "closing recount";
            zaehlenAkt = true;
            aktZaehlen();
        } else {
            // The window closes (its recount and renumbering) and the log
            // is opened again below, its failure point released.
            aktText = "closed and opened again";
            schliessenAkt = true;
            fenster.reset();
        }
        const int getroffen = this->getroffen();
        // The closing's writes are its batch; the list writes its column
        // widths once more as the window goes, alone (and passes a failure
        // there over to the trace).
        const bool schliessenGescheitert =
            fehler->getroffen() > 0 || (naht && naht->getroffen() > 0 && naht->imStapel());
        naht.reset();
        fehler->loese();
        QApplication::processEvents();

        protokoll.push_back(std::to_string(akt) + ": " + aktText
                            + (mitFehler ? " [" + fehlerText + (getroffen ? ", met" : ", not met") + "]" : ""));
        SCOPED_TRACE("acts:\n" + [&] {
            std::string t;
            for (const std::string& p : protokoll)
                t += p + "\n";
            return t;
        }());
        if (schliessenAkt) {
            // Closed with its totals, or left in work with one message.
            const TContestKopf k = gespeicherterKopf(logNr);
            if (schliessenGescheitert) {
                EXPECT_EQ(k._InArbeit, 1) << "a failed closing marked the log closed";
                EXPECT_EQ(jaDialoge.fehler.size(), meldungenVorher + 1) << "a failed closing says it once";
            } else {
                EXPECT_EQ(k._InArbeit, 0);
                EXPECT_EQ(jaDialoge.fehler.size(), meldungenVorher);
                const Zahlen soll = neuGezaehlt();
                const Zahlen kopf = kopfZahlen();
                EXPECT_EQ(kopf.summe, soll.summe) << "header " << text(kopf.summe) << " / recount " << text(soll.summe);
                EXPECT_EQ(kopf.band.qso, soll.band.qso) << "header" << text(kopf.band) << "\nrecount" << text(soll.band);
            }
            ASSERT_NO_FATAL_FAILURE(oeffne());
            {
                fehler.reset();
                TdbContest q(qsoTyp, logNr, eTreiberSQLite);
                fehler = std::make_unique<Fehlerstelle>(q);
            }
            if (schliessenGescheitert) {
                EXPECT_FALSE(fenster->sitzung().oeffnetMitKopfSummen()) << "a log left in work is rebuilt";
            }
            EXPECT_EQ(gespeicherterKopf(logNr)._InArbeit, 1) << "marked while the window has the log";
        } else if (getroffen > 0) {
            // A failed act: everything as before, and the operator told.
            const std::string nachher = stand();
            EXPECT_TRUE(nachher == vorher) << "a failed act changed the log or its figures:\n"
                                           << unterschied(vorher, nachher);
            EXPECT_GT(jaDialoge.fehler.size(), meldungenVorher) << "a failed act said nothing";
        }
        ASSERT_NO_FATAL_FAILURE(pruefeZahlen(zaehlenAkt && getroffen == 0));
        if (::testing::Test::HasFailure())
            return;
    }
}

// The contests the sequences run over, each with its fixed seed.
const std::vector<Contest>& contests()
{
    static const std::vector<Contest> c = {
        {"Bayern-Ost, A 80m-KW (DOK)",
         "DOK",
         'U',
         1,
         {{QStringLiteral("DL2AB"), QStringLiteral("U05"), {}},
          {QStringLiteral("DL3CD"), QStringLiteral("B14"), {}},
          {QStringLiteral("DK4EF"), QStringLiteral("U05"), {}},
          {QStringLiteral("DL5GH"), QStringLiteral("C25"), {}},
          {QStringLiteral("OE1ABC"), {}, {}},
          {QStringLiteral("OK1XY"), {}, {}},
          {QStringLiteral("DL6IJ"), QStringLiteral("P07"), {}},
          {QStringLiteral("DK7KL"), QStringLiteral("U22"), {}}},
         {QStringLiteral("U05"), QStringLiteral("B14"), QStringLiteral("Z99"), QStringLiteral("U22")},
         {},
         "40M",
         11},
        {"Bayern-Ost, C 2m - VHF (locators)",
         "VHFLocators",
         'U',
         5,
         {{QStringLiteral("DL2AB"), QStringLiteral("U05"), QStringLiteral("JN69")},
          {QStringLiteral("DL3CD"), QStringLiteral("B14"), QStringLiteral("JO50")},
          {QStringLiteral("OE1ABC"), {}, QStringLiteral("JN78")},
          {QStringLiteral("DL4EF"), QStringLiteral("U05"), QStringLiteral("JN58")},
          {QStringLiteral("OK1XY"), {}, QStringLiteral("JO60")},
          {QStringLiteral("DK5GH"), QStringLiteral("P07"), QStringLiteral("JN69")}},
         {QStringLiteral("U05"), QStringLiteral("B14"), QStringLiteral("P07")},
         {QStringLiteral("JN69"), QStringLiteral("JO40")},
         "70CM",
         101},
        {"Holyland, all bands CW (countries and areas)",
         "CountriesAndAreas",
         'H',
         3,
         {{QStringLiteral("4X1AB"), QStringLiteral("TA15"), {}},
          {QStringLiteral("4X4CD"), QStringLiteral("JS22"), {}},
          {QStringLiteral("DL3CD"), {}, {}},
          {QStringLiteral("OE1ABC"), {}, {}},
          {QStringLiteral("SP1XY"), {}, {}},
          {QStringLiteral("OK1AB"), {}, {}},
          {QStringLiteral("DK2EF"), {}, {}}},
         {QStringLiteral("TA15"), QStringLiteral("JS22"), QString()},
         {},
         "2M",
         107},
        {"QRP-Party (serials)",
         "Serials",
         's',
         1,
         {{QStringLiteral("DL2AB"), QStringLiteral("1"), {}},
          {QStringLiteral("OK1CD"), QStringLiteral("2"), {}},
          {QStringLiteral("OE1ABC"), QStringLiteral("3"), {}},
          {QStringLiteral("SP1XY"), QStringLiteral("4"), {}},
          {QStringLiteral("F5GH"), QStringLiteral("5"), {}},
          {QStringLiteral("DK7IJ"), QStringLiteral("6"), {}}},
         {QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("3")},
         {},
         "2M",
         44},
    };
    return c;
}

class LogsitzungJeContest : public LogsitzungEigenschaft, public ::testing::WithParamInterface<int> {};

TEST_P(LogsitzungJeContest, TotalsFollowTheLogThroughRandomActsAndFailures)
{
    ASSERT_NO_FATAL_FAILURE(laufe(contests()[std::size_t(GetParam())], 100));
}

INSTANTIATE_TEST_SUITE_P(Contests, LogsitzungJeContest, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(contests()[std::size_t(i.param)].kurz);
                         });

} // namespace
} // namespace melvok::contestlogtest

namespace melvok::contestlogtest {
namespace {

// Found by the sequence above (seed 11): a row whose typed DOK was judged a
// new multiplier, cleared with Esc after its save was refused, took the
// multiplier back from the band's figure twice: the row's preparation had
// counted the band's multipliers from the log already.
TEST_F(LogsitzungEigenschaft, ClearingARowWithANewMultiplierKeepsTheBandFigure)
{
    for (const bool verweigert : {false, true}) {
        SCOPED_TRACE(verweigert ? "save refused, then Esc" : "Esc before the save");
        ASSERT_NO_FATAL_FAILURE(oeffneMitFehlerstelle('U', 1));
        ASSERT_NO_FATAL_FAILURE(aktSpeichern({QStringLiteral("DL3CD"), QStringLiteral("B14"), {}}));
        const int b = fenster->aktBand();
        ASSERT_GT(b, 0);
        const std::int32_t multisVorher = fenster->sitzung().wagMulti();
        ASSERT_GT(multisVorher, 0);
        EXPECT_EQ(fenster->sitzung().arrMulties()[b], multisVorher);

        stelleUhr(60);
        fenster->timerzeitTimer(nullptr);
        tippeCall(QStringLiteral("DL2AB"));
        for (int i = 0; i < 8 && QApplication::focusWidget() != fenster->eRSTr2; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), fenster->eRSTr2);
        QTest::keyClicks(fenster->eRSTr2, QStringLiteral("U05"));
        if (verweigert) {
            fehler->trigger(QStringLiteral("BEFORE INSERT"), QString());
            QTest::keyClick(fenster->eRSTr2, Qt::Key_Return);
            EXPECT_EQ(fehler->getroffen(), 1);
            fehler->loese();
            EXPECT_EQ(fenster->eCall->text(), QStringLiteral("DL2AB")) << "the refused row stays";
        } else {
            QTest::keyClick(fenster->eRSTr2, Qt::Key_Tab);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(fenster->eCall->text().isEmpty());
        EXPECT_EQ(fenster->sitzung().wagMulti(), multisVorher);
        EXPECT_EQ(fenster->sitzung().arrMulties()[b], multisVorher);
        EXPECT_EQ(fenster->lmulti_->text(), QString::number(multisVorher));
        EXPECT_EQ(qsoNummern().size(), 1u);
    }
}

// Found by the sequence above (seed 22): a delete through the log list's
// command (the correction list's road, through the module object) emptied
// the entry row's buffer without preparing the row again, and the next QSO
// typed was stored without band and mode, counted by the window and by no
// recount.
TEST_F(LogsitzungEigenschaft, AQSOTypedAfterADeleteKeepsTheRowsBandAndMode)
{
    ASSERT_NO_FATAL_FAILURE(oeffneMitFehlerstelle('U', 5));
    ASSERT_NO_FATAL_FAILURE(aktSpeichern({QStringLiteral("DL3CD"), QStringLiteral("B14"), QStringLiteral("JO50")}));
    stelleUhr(60);
    ASSERT_NO_FATAL_FAILURE(aktSpeichern({QStringLiteral("DK5GH"), QStringLiteral("P07"), QStringLiteral("JN69")}));
    ASSERT_EQ(qsoNummern().size(), 2u);
    const char band = fenster->aktBand();
    const QString mode = fenster->aktMode().str();
    ASSERT_NE(band, 0);

    ASSERT_NO_FATAL_FAILURE(aktLoeschen(1, false));
    ASSERT_EQ(qsoNummern().size(), 1u);
    stelleUhr(120);
    ASSERT_NO_FATAL_FAILURE(aktSpeichern({QStringLiteral("DL2AB"), QStringLiteral("U05"), QStringLiteral("JN69")}));
    TdbContest q(qsoTyp, logNr, eTreiberSQLite);
    ASSERT_TRUE(q.FindeCall(QStringLiteral("DL2AB")));
    EXPECT_EQ(q.clBandcode(), band);
    EXPECT_EQ(q.clMode().trimmed(), mode.trimmed());
    ASSERT_NO_FATAL_FAILURE(pruefeZahlen(false));
    EXPECT_EQ(fensterZahlen().summe.qso, 2);
}

// Found by the sequence above (seed 22 of the VHF contest, where a delete
// left a duplicate whose first QSO was gone): a value that only a
// duplicate holds (a mistyped exchange, say) counted once in the log's
// count, while the judgement of a QSO under entry passed duplicates over;
// a later QSO bringing the same value was judged a new multiplier and the
// window counted it on top of the count. A duplicate brings no multiplier:
// neither the count nor the judgement takes its value, so the value counts
// once, with the QSO that is no duplicate.
TEST_F(LogsitzungEigenschaft, AValueOnlyADuplicateHoldsIsNotCountedTwice)
{
    ASSERT_NO_FATAL_FAILURE(oeffneMitFehlerstelle('U', 1));
    // Typed, then imported (the import judges the record before its
    // whole-QSO test marks it a duplicate); the multipliers the log has
    // gained since the first QSO.
    struct Schritt {
        Zeile zeile;
        bool import;
        std::int64_t dazu;
    };
    const Schritt schritte[] = {{{QStringLiteral("DL2AB"), QStringLiteral("U05"), {}}, false, 0},
                                {{QStringLiteral("DL2AB"), QStringLiteral("U22"), {}}, false, 0},
                                {{QStringLiteral("DK7KL"), QStringLiteral("U22"), {}}, false, 1},
                                {{QStringLiteral("DK7KL"), QStringLiteral("U30"), {}}, true, 1},
                                {{QStringLiteral("DL3CD"), QStringLiteral("U30"), {}}, true, 2}};
    const QString band = oBaender->Code2BandName(QChar(fenster->aktBand()), false);
    const QString mode = fenster->AktContestRec().ModeArray[1].str();
    std::int64_t erste = 0;
    int sekunde = 0;
    for (const Schritt& s : schritte) {
        SCOPED_TRACE((s.import ? "imported " : "typed ") + s.zeile.call.toStdString() + " "
                     + s.zeile.feld2.toStdString());
        stelleUhr(sekunde += 60);
        if (s.import) {
            const QDateTime t = start.addSecs(sekunde - 30);
            const std::optional<AdifSatz> a = adif(s.zeile.call, t.date().toString(QStringLiteral("yyyyMMdd")),
                                                   t.time().toString(QStringLiteral("hhmmss")), band, mode, s.zeile);
            ASSERT_TRUE(a);
            EXPECT_EQ(aktImport({*a}).gespeichert, 1);
        } else {
            ASSERT_NO_FATAL_FAILURE(aktSpeichern(s.zeile));
        }
        ASSERT_NO_FATAL_FAILURE(pruefeZahlen(false));
        if (&s == schritte)
            erste = fensterZahlen().summe.multis;
        EXPECT_EQ(fensterZahlen().summe.multis, erste + s.dazu);
    }
    EXPECT_EQ(qsoNummern().size(), 5u);
}

// The call of a row changed while the caret waits in the exchange (as a
// call taken from a list puts it there): the row is judged before anything
// tests the new call, and only the save finds it a duplicate. It is stored
// as one and keeps no multiplier it was judged to bring.
TEST_F(LogsitzungEigenschaft, ARowTheSaveFindsADuplicateKeepsNoMultiplier)
{
    ASSERT_NO_FATAL_FAILURE(oeffneMitFehlerstelle('U', 1));
    stelleUhr(60);
    ASSERT_NO_FATAL_FAILURE(aktSpeichern({QStringLiteral("DL2AB"), QStringLiteral("U05"), {}}));
    const std::int64_t multis = fensterZahlen().summe.multis;

    stelleUhr(120);
    fenster->timerzeitTimer(nullptr);
    tippeCall(QStringLiteral("DK7KL"));
    for (int i = 0; i < 8 && QApplication::focusWidget() != fenster->eRSTr2; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), fenster->eRSTr2);
    QTest::keyClicks(fenster->eRSTr2, QStringLiteral("U22"));
    fenster->eCall->setText(QStringLiteral("DL2AB"));
    QTest::keyClick(fenster->eRSTr2, Qt::Key_Return);
    ASSERT_EQ(qsoNummern().size(), 2u) << "the row is stored";
    TdbContest q(qsoTyp, logNr, eTreiberSQLite);
    ASSERT_TRUE(findeQSONr(q, 2));
    EXPECT_EQ(q.clCALL(), QStringLiteral("DL2AB"));
    EXPECT_TRUE(q.clistdoppelt());
    EXPECT_TRUE(q.clMulti().trimmed().isEmpty()) << q.clMulti().toStdString();
    ASSERT_NO_FATAL_FAILURE(pruefeZahlen(false));
    EXPECT_EQ(fensterZahlen().summe.multis, multis);
}

// Found by the sequence above (seed 6): an import run whose commit was
// refused stored nothing, yet the window kept the run's QSOs and points in
// its totals (and wrote them into the header).
TEST_F(LogsitzungEigenschaft, AnImportWhoseCommitIsRefusedLeavesTheTotals)
{
    ASSERT_NO_FATAL_FAILURE(oeffneMitFehlerstelle('U', 1));
    ASSERT_NO_FATAL_FAILURE(aktSpeichern({QStringLiteral("DL3CD"), QStringLiteral("B14"), {}}));
    const QString band = oBaender->Code2BandName(QChar(fenster->aktBand()), false);
    const QString mode = fenster->AktContestRec().ModeArray[1].str();
    std::vector<AdifSatz> saetze;
    int minute = 40;
    for (const Zeile& z : {Zeile{QStringLiteral("DL2AB"), QStringLiteral("U05"), {}},
                           Zeile{QStringLiteral("DK7KL"), QStringLiteral("U22"), {}}}) {
        const QDateTime t = start.addSecs(60 * minute++);
        const std::optional<AdifSatz> a = adif(z.call, t.date().toString(QStringLiteral("yyyyMMdd")),
                                               t.time().toString(QStringLiteral("hhmmss")), band, mode, z);
        ASSERT_TRUE(a);
        saetze.push_back(*a);
    }
    stelleUhr(50 * 60);
    const std::string vorher = stand();
    const qsizetype meldungenVorher = jaDialoge.fehler.size();
    fehler->commitVerweigern();
    const TAdifImportZaehler z = aktImport(saetze);
    EXPECT_EQ(fehler->getroffen(), 1);
    fehler->loese();
    EXPECT_EQ(z.gespeichert, 0);
    EXPECT_GT(jaDialoge.fehler.size(), meldungenVorher);
    const std::string nachher = stand();
    EXPECT_TRUE(nachher == vorher) << unterschied(vorher, nachher);
    ASSERT_NO_FATAL_FAILURE(pruefeZahlen(false));

    // The same records stored afterwards count as usual.
    EXPECT_EQ(aktImport(saetze).gespeichert, 2);
    ASSERT_NO_FATAL_FAILURE(pruefeZahlen(false));
    EXPECT_EQ(fensterZahlen().summe.qso, 3);
}

// Found by the sequence above (seed 10): a record whose save was refused
// (its write, not its checks) left the multiplier it was judged to bring in
// the band's counters when it was the run's last record.
TEST_F(LogsitzungEigenschaft, ARecordWhoseSaveIsRefusedBringsNoMultiplier)
{
    ASSERT_NO_FATAL_FAILURE(oeffneMitFehlerstelle('U', 1));
    ASSERT_NO_FATAL_FAILURE(aktSpeichern({QStringLiteral("DL3CD"), QStringLiteral("B14"), {}}));
    const QString band = oBaender->Code2BandName(QChar(fenster->aktBand()), false);
    const QString mode = fenster->AktContestRec().ModeArray[1].str();
    const Zeile neu{QStringLiteral("DK7KL"), QStringLiteral("U22"), {}};
    const QDateTime t = start.addSecs(40 * 60);
    const std::optional<AdifSatz> a = adif(neu.call, t.date().toString(QStringLiteral("yyyyMMdd")),
                                           t.time().toString(QStringLiteral("hhmmss")), band, mode, neu);
    ASSERT_TRUE(a);
    stelleUhr(50 * 60);
    const std::string vorher = stand();
    fehler->trigger(QStringLiteral("BEFORE INSERT"), QString());
    const TAdifImportZaehler z = aktImport({*a});
    EXPECT_EQ(fehler->getroffen(), 1);
    fehler->loese();
    EXPECT_EQ(z.gespeichert, 0);
    const std::string nachher = stand();
    EXPECT_TRUE(nachher == vorher) << unterschied(vorher, nachher);
    ASSERT_NO_FATAL_FAILURE(pruefeZahlen(false));
}

// Found by the sequence above (seed 11, and seed 33 for the closing
// recount): a forced renumbering rebuilt the multiplier counters from its
// own judging of every QSO, duplicates included, and kept them; a refused
// renumbering left them half rebuilt; a closing recount whose commit was
// refused kept the unstored totals in the header record the window holds.
TEST_F(LogsitzungEigenschaft, RenumberingAndClosingRecountKeepTheFigures)
{
    ASSERT_NO_FATAL_FAILURE(oeffneMitFehlerstelle('U', 1));
    const Zeile zeilen[] = {{QStringLiteral("DL3CD"), QStringLiteral("B14"), {}},
                            {QStringLiteral("DL2AB"), QStringLiteral("U05"), {}},
                            {QStringLiteral("DL2AB"), QStringLiteral("U22"), {}},
                            {QStringLiteral("DL3CD"), QStringLiteral("C25"), {}}};
    int sekunde = 0;
    for (const Zeile& z : zeilen) {
        stelleUhr(sekunde += 60);
        ASSERT_NO_FATAL_FAILURE(aktSpeichern(z));
    }
    ASSERT_EQ(qsoNummern().size(), 4u);
    ASSERT_NO_FATAL_FAILURE(pruefeZahlen(false));

    for (const bool erzwingen : {false, true}) {
        SCOPED_TRACE(erzwingen ? "forced" : "not forced");
        aktNeuNummerierung(erzwingen, false);
        ASSERT_NO_FATAL_FAILURE(pruefeZahlen(false));
        const std::string vorher = stand();
        fehler->commitVerweigern();
        aktNeuNummerierung(erzwingen, true);
        EXPECT_EQ(fehler->getroffen(), 1);
        fehler->loese();
        const std::string nachher = stand();
        EXPECT_TRUE(nachher == vorher) << unterschied(vorher, nachher);
        ASSERT_NO_FATAL_FAILURE(pruefeZahlen(false));
    }

    aktZaehlen();
    ASSERT_NO_FATAL_FAILURE(pruefeZahlen(true));
    stelleUhr(sekunde += 60);
    ASSERT_NO_FATAL_FAILURE(aktSpeichern({QStringLiteral("DK7KL"), QStringLiteral("P07"), {}}));
    const std::string vorher = stand();
    fehler->commitVerweigern();
    aktZaehlen();
    EXPECT_EQ(fehler->getroffen(), 1);
    fehler->loese();
    const std::string nachher = stand();
    EXPECT_TRUE(nachher == vorher) << unterschied(vorher, nachher);
    ASSERT_NO_FATAL_FAILURE(pruefeZahlen(false));
}


// Every category of the Bayern-Ost-Contest (six operating, six listener),
// with the two report boxes ticked (the reports fixed, their fields
// hidden) and unticked, the time typed by hand: five QSOs typed with Return
// only. A listener types the heard station's report, DOK and locator on
// the call line and the station it worked with its report on the line
// below; Return from that report goes to the time field, past the second
// station's DOK field. After every save the panel and the window's
// figures are a fresh recount's, the multiplier grid holds the band's
// values, and the stored row carries its multiplier marks.
struct GehoerteZeile {
    QString call, rst, dok, loc, call2, rst2;
};

class MultiMarkenTest : public LogsitzungEigenschaft {
protected:
    // The log of category kategorie, the reports fixed (boxes ticked) or
    // typed, date and time typed by hand.
    void oeffneKategorie(std::uint8_t kategorie, bool festeBerichte)
    {
        fehler.reset();
        fenster.reset();
        ASSERT_NO_FATAL_FAILURE(neuesLogDerDefinition('U', kategorie, [festeBerichte](TContestKopf& k) {
            k.RSTs_vorgeben = festeBerichte ? 0 : 1;
            k.RSTr_vorgeben = festeBerichte ? 0 : 1;
            k.DatumAuto = 0;
            k.ZeitAuto = 0;
        }));
        ASSERT_NO_FATAL_FAILURE(oeffne());
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        fehler = std::make_unique<Fehlerstelle>(q);
    }
    // The row typed field by field, each closed with Return, until the
    // save has emptied the row.
    void tippeZeile(const GehoerteZeile& z)
    {
        const bool swl = fenster->AktContestRec().SWLMode;
        auto wert = [&](QWidget* w) -> std::optional<QString> {
            // Date and time typed by hand: the clock's.
            if (w == fenster->GetZeitEdit())
                return oDates->clock().nowUtc().toString(QStringLiteral("hh:mm"));
            if (w == fenster->GetDatumEdit())
                return oDates->clock().nowUtc().toString(QStringLiteral("dd.MM.yyyy"));
            if (swl) {
                if (w == fenster->eRSTs1)
                    return z.rst;
                if (w == fenster->eRSTs2)
                    return z.dok;
                if (w == fenster->eRSTs3)
                    return z.loc;
                if (w == fenster->eCall2)
                    return z.call2;
                if (w == fenster->eRSTr1)
                    return z.rst2;
                return std::nullopt;
            }
            if (w == fenster->eRSTr1)
                return z.rst;
            if (w == fenster->eRSTr2)
                return z.dok;
            if (w == fenster->eRSTr3)
                return z.loc;
            return std::nullopt;
        };
        ASSERT_NO_FATAL_FAILURE(gehZeileDurch(z.call, wert, 16));
        ASSERT_TRUE(fenster->eCall->text().isEmpty()) << "not saved: " << z.call.toStdString();
    }
    // The marks of the QSO numbered nr: its DOK and locator columns.
    std::pair<std::string, std::string> marken(std::int32_t nr)
    {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        EXPECT_TRUE(findeQSONr(q, nr)) << "QSO " << nr;
        return {q.clMulti().trimmed().toStdString(), q.clmulti2().trimmed().toStdString()};
    }
    // The marks each of the QSOs typed must carry: every one brings its
    // DOK and, where the category counts them, its locator field.
    static std::pair<std::string, std::string> sollMarken(const GehoerteZeile& z, bool mitLoc)
    {
        return {z.dok.toStdString(), mitLoc ? z.loc.left(4).toStdString() : std::string()};
    }
    static const std::vector<GehoerteZeile>& zeilen()
    {
        static const std::vector<GehoerteZeile> z = {
            {QStringLiteral("DK1AA"), QStringLiteral("57"), QStringLiteral("U14"), QStringLiteral("JN68CD"),
             QStringLiteral("DL5BB"), QStringLiteral("55")},
            {QStringLiteral("DL3CC"), QStringLiteral("59"), QStringLiteral("B22"), QStringLiteral("JO41AB"),
             QStringLiteral("DK7DD"), QStringLiteral("57")},
            {QStringLiteral("OK1MN"), QStringLiteral("55"), QString(), QStringLiteral("JN79EF"),
             QStringLiteral("DL9EE"), QStringLiteral("59")},
            {QStringLiteral("DL7II"), QStringLiteral("57"), QStringLiteral("P07"), QStringLiteral("JO62KK"),
             QStringLiteral("DK8JJ"), QStringLiteral("55")},
            {QStringLiteral("DK2XX"), QStringLiteral("59"), QStringLiteral("C05"), QStringLiteral("JN58AA"),
             QStringLiteral("DL3YY"), QStringLiteral("57")},
        };
        return z;
    }
    // The clock of QSO i: the 40 m categories log in their band's hour.
    static int sekunde(std::uint8_t kategorie, int i)
    {
        const bool vierzig = kategorie == 2 || kategorie == 4 || kategorie == 8 || kategorie == 10;
        return (vierzig ? 2 * 3600 : 0) + 60 * i;
    }
    static bool mitLoc(std::uint8_t kategorie)
    {
        return kategorie == 5 || kategorie == 6 || kategorie == 11 || kategorie == 12;
    }
    // The grid's values (DOKs, locators) without their marks, in order.
    QStringList raster() const
    {
        QStringList l;
        for (std::uint8_t art : {std::uint8_t(4), std::uint8_t(5)})
            for (const QString& m : multiSlots(art))
                l << m.section(QLatin1Char(':'), 0, 0);
        return l;
    }
};

TEST_F(MultiMarkenTest, EverySavedQSOIsCountedAndMarkedInEveryCategory)
{
    for (std::uint8_t kategorie = 1; kategorie <= 12; ++kategorie) {
        for (const bool fest : {false, true}) {
            SCOPED_TRACE("category " + std::to_string(kategorie) + (fest ? ", reports fixed" : ", reports typed"));
            ASSERT_NO_FATAL_FAILURE(oeffneKategorie(kategorie, fest));
            QStringList doks, locs;
            for (int i = 0; i < int(zeilen().size()); ++i) {
                const GehoerteZeile& z = zeilen()[std::size_t(i)];
                SCOPED_TRACE(z.call.toStdString());
                stelleUhr(sekunde(kategorie, i));
                ASSERT_NO_FATAL_FAILURE(tippeZeile(z));
                ASSERT_EQ(qsoNummern().size(), std::size_t(i + 1));
                ASSERT_NO_FATAL_FAILURE(pruefeZahlen(false));
                EXPECT_EQ(marken(i + 1), sollMarken(z, mitLoc(kategorie)));
                // The grid holds the values worked so far, sorted by kind.
                if (!z.dok.isEmpty())
                    doks << z.dok;
                if (mitLoc(kategorie))
                    locs << z.loc.left(4);
                doks.sort();
                locs.sort();
                EXPECT_EQ(raster(), doks + locs);
            }
        }
    }
}

// A listener log whose rows were stored without their marks (saved before
// the save judged every QSO) gets them when it is opened: every row that
// brings a value first carries it, and the figures stay the recount's.
TEST_F(MultiMarkenTest, AListenerLogStoredWithoutMarksGetsThemWhenOpened)
{
    ASSERT_NO_FATAL_FAILURE(oeffneKategorie(11, false));
    for (int i = 0; i < int(zeilen().size()); ++i) {
        stelleUhr(sekunde(11, i));
        ASSERT_NO_FATAL_FAILURE(tippeZeile(zeilen()[std::size_t(i)]));
    }
    // Closed with its totals, then its marks taken away.
    fehler.reset();
    fenster.reset();
    {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        for (bool da = q.Erste(4, eDBLimitCache); da; da = q.Naechste(false, true)) {
            (void)q.setclMulti(QString());
            (void)q.setclmulti2(QString());
            ASSERT_TRUE(q.Change(eDBChangeStd));
        }
    }
    for (int i = 0; i < int(zeilen().size()); ++i)
        ASSERT_EQ(marken(i + 1), std::make_pair(std::string(), std::string()));

    ASSERT_NO_FATAL_FAILURE(oeffne());
    {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        fehler = std::make_unique<Fehlerstelle>(q);
    }
    for (int i = 0; i < int(zeilen().size()); ++i)
        EXPECT_EQ(marken(i + 1), sollMarken(zeilen()[std::size_t(i)], true)) << "QSO " << i + 1;
    ASSERT_NO_FATAL_FAILURE(pruefeZahlen(false));
    // A log whose marks stand is not rebuilt at the next opening: its rows
    // stay where they are.
    const std::vector<qint64> zeilenVorher = zeilenIds();
    fehler.reset();
    fenster.reset();
    ASSERT_NO_FATAL_FAILURE(oeffne());
    {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        fehler = std::make_unique<Fehlerstelle>(q);
    }
    EXPECT_EQ(zeilenIds(), zeilenVorher);
    EXPECT_TRUE(fenster->sitzung().oeffnetMitKopfSummen());
}

// After a change or a delete every QSO is judged as in a log typed in the
// shape the log now has: a call changed into one worked before on the band
// and mode is a duplicate (marked, no point, no multiplier) and counts again
// when changed back; deleting the first QSO of a call makes its repeat the
// counted one, with its point and its multipliers, and a third stays the
// duplicate. The rows, the window's figures, the panel and the header are
// those of that log typed so, in the 2 m category and its listener
// category.
class DoppelNachKorrekturTest : public MultiMarkenTest {
protected:
    // The rows of the log as the lists and files show them: call, duplicate
    // mark, points and multiplier marks, in number order.
    std::vector<std::string> zeilenStand() const
    {
        std::vector<std::string> l;
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        for (bool da = q.Erste(4, eDBLimitCache); da; da = q.Naechste(false, true))
            l.push_back(QStringLiteral("%1 %2 P%3 %4/%5")
                            .arg(q.clCALL(), q.clistdoppelt() ? QStringLiteral("dup") : QStringLiteral("-"))
                            .arg(q.clPkt())
                            .arg(q.clMulti().trimmed(), q.clmulti2().trimmed())
                            .toStdString());
        return l;
    }
    struct Stand {
        std::vector<std::string> zeilen;
        TLogSumme summe;
    };
    Stand stand() { return {zeilenStand(), fensterZahlen().summe}; }
    // A log of the category typed with rows, a minute apart.
    void tippeLog(std::uint8_t kategorie, const std::vector<GehoerteZeile>& rows)
    {
        ASSERT_NO_FATAL_FAILURE(oeffneKategorie(kategorie, false));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            stelleUhr(sekunde(kategorie, int(i)));
            ASSERT_NO_FATAL_FAILURE(tippeZeile(rows[i]));
        }
    }
    // The same log typed as rows: its rows and figures.
    Stand getippt(std::uint8_t kategorie, const std::vector<GehoerteZeile>& rows)
    {
        EXPECT_NO_FATAL_FAILURE(tippeLog(kategorie, rows));
        return stand();
    }
    void pruefeWieGetippt(const Stand& soll)
    {
        const Stand ist = stand();
        EXPECT_EQ(ist.zeilen, soll.zeilen);
        EXPECT_EQ(ist.summe, soll.summe) << "log " << text(ist.summe) << " / typed " << text(soll.summe);
        ASSERT_NO_FATAL_FAILURE(pruefeZahlen(true));
    }
    static GehoerteZeile mitCall(GehoerteZeile z, const QString& call)
    {
        z.call = call;
        return z;
    }
};

TEST_F(DoppelNachKorrekturTest, ACallChangedIntoAWorkedOneIsADuplicateUntilChangedBack)
{
    for (const std::uint8_t kategorie : {std::uint8_t(5), std::uint8_t(11)}) {
        SCOPED_TRACE("category " + std::to_string(kategorie));
        const GehoerteZeile a = zeilen()[0], b = zeilen()[1], c = zeilen()[3];
        const Stand alsDoppel = getippt(kategorie, {a, b, mitCall(c, a.call)});
        ASSERT_NE(alsDoppel.zeilen.at(2).find(" dup P0 /"), std::string::npos) << alsDoppel.zeilen.at(2);
        const Stand ohne = getippt(kategorie, {a, b, c});

        ASSERT_NO_FATAL_FAILURE(tippeLog(kategorie, {a, b, c}));
        ASSERT_NO_FATAL_FAILURE(aktAendern(3, a.call, std::nullopt, std::nullopt));
        {
            SCOPED_TRACE("changed into the call of QSO 1");
            ASSERT_NO_FATAL_FAILURE(pruefeWieGetippt(alsDoppel));
        }
        ASSERT_NO_FATAL_FAILURE(aktAendern(3, c.call, std::nullopt, std::nullopt));
        {
            SCOPED_TRACE("changed back");
            ASSERT_NO_FATAL_FAILURE(pruefeWieGetippt(ohne));
        }
    }
}

TEST_F(DoppelNachKorrekturTest, DeletingTheFirstQSOOfACallMakesItsRepeatTheCountedOne)
{
    for (const std::uint8_t kategorie : {std::uint8_t(5), std::uint8_t(11)}) {
        SCOPED_TRACE("category " + std::to_string(kategorie));
        const GehoerteZeile a = zeilen()[0], b = zeilen()[1];
        // Heard or worked again with another second station and report.
        GehoerteZeile a2 = a, a3 = a;
        a2.call2 = zeilen()[2].call2;
        a2.rst = a3.rst2 = QStringLiteral("55");
        a3.call2 = zeilen()[4].call2;
        const Stand soll = getippt(kategorie, {b, a2, a3});
        ASSERT_NE(soll.zeilen.at(1).find(" - P1 "), std::string::npos) << soll.zeilen.at(1);

        ASSERT_NO_FATAL_FAILURE(tippeLog(kategorie, {a, b, a2, a3}));
        ASSERT_NE(zeilenStand().at(2).find(" dup P0 /"), std::string::npos) << zeilenStand().at(2);
        ASSERT_NO_FATAL_FAILURE(aktLoeschen(1, false));
        ASSERT_NO_FATAL_FAILURE(pruefeWieGetippt(soll));
    }
}

// A log whose rows hold other duplicate marks than the rule gives them (its
// repeat counted, its first QSO a duplicate: a log stored by an earlier
// version) is judged by the closing's renumbering, or by the opening's when
// it was changed outside the window (left in work): from then on its rows
// and figures are those of the log typed so.
TEST_F(DoppelNachKorrekturTest, ALogStoredWithOtherMarksIsJudgedByTheRenumbering)
{
    const GehoerteZeile a = zeilen()[0], b = zeilen()[1];
    GehoerteZeile a2 = a;
    a2.call2 = zeilen()[2].call2;
    const Stand soll = getippt(11, {a, b, a2});
    auto andereMarken = [&] {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        for (const auto& [nr, doppelt] : {std::pair{1, true}, std::pair{3, false}}) {
            ASSERT_TRUE(findeQSONr(q, nr));
            (void)q.setclistdoppelt(doppelt);
            (void)q.setclPkt(doppelt ? 0 : 1);
            ASSERT_TRUE(q.Change(eDBChangeStd));
        }
    };
    for (const bool imFenster : {true, false}) {
        SCOPED_TRACE(imFenster ? "closed by the window" : "changed outside the window");
        ASSERT_NO_FATAL_FAILURE(tippeLog(11, {a, b, a2}));
        if (imFenster) {
            ASSERT_NO_FATAL_FAILURE(andereMarken());
        }
        alsHandler([&] { (void)fenster->BeendeContest(); });
        fehler.reset();
        fenster.reset();
        if (!imFenster) {
            ASSERT_NO_FATAL_FAILURE(andereMarken());
            aendereGespeichertenKopf(logNr, [](TContestKopf& k) { k._InArbeit = 1; });
        }
        ASSERT_NO_FATAL_FAILURE(oeffne());
        {
            TdbContest q(qsoTyp, logNr, eTreiberSQLite);
            fehler = std::make_unique<Fehlerstelle>(q);
        }
        EXPECT_EQ(fenster->sitzung().oeffnetMitKopfSummen(), imFenster);
        ASSERT_NO_FATAL_FAILURE(pruefeWieGetippt(soll));
    }
}

// A QSO saved before the QSO that counts for its call, band and mode (typed
// with a past time, or imported) is the first of its kind in the log's
// order: it counts at once and the later one becomes the duplicate, as the
// closing's and the opening's renumbering judge it. The rows and figures
// are those of the log typed in time order, and stay so through the
// closing and the next opening (panel, header and a fresh recount alike).
TEST_F(DoppelNachKorrekturTest, AQSOSavedBeforeTheCountedOneOfItsCallCountsAtOnce)
{
    const GehoerteZeile spaet{QStringLiteral("DL1XYZ"), QStringLiteral("59"), QStringLiteral("A01"),
                              QStringLiteral("JN58AB"), {}, {}};
    const GehoerteZeile frueh{QStringLiteral("DL1XYZ"), QStringLiteral("59"), QStringLiteral("U05"),
                              QStringLiteral("JN59CD"), {}, {}};
    const GehoerteZeile andere = zeilen()[1];
    const Stand zeitfolge = getippt(5, {frueh, andere, spaet});
    ASSERT_EQ(zeitfolge.zeilen.at(2), "DL1XYZ dup P0 /");
    // The rows in the order they are saved below: the later QSO, the other
    // station, the earlier QSO.
    const Stand soll{{zeitfolge.zeilen[2], zeitfolge.zeilen[1], zeitfolge.zeilen[0]}, zeitfolge.summe};

    auto importiere = [&](const GehoerteZeile& z, int sekunde) {
        const QDateTime t = start.addSecs(sekunde);
        const std::optional<AdifSatz> a =
            adif(z.call, t.date().toString(QStringLiteral("yyyyMMdd")), t.time().toString(QStringLiteral("hhmmss")),
                 oBaender->Code2BandName(QChar(fenster->aktBand()), false), fenster->AktContestRec().ModeArray[1].str(), {z.call, z.dok, z.loc});
        ASSERT_TRUE(a);
        const TAdifImportZaehler n = aktImport({*a});
        EXPECT_EQ(n.gespeichert, 1) << z.call.toStdString();
    };
    for (const bool getipptesLog : {true, false}) {
        SCOPED_TRACE(getipptesLog ? "typed with a past time" : "imported");
        ASSERT_NO_FATAL_FAILURE(oeffneKategorie(5, false));
        const std::vector<std::pair<GehoerteZeile, int>> folge = {{spaet, 40 * 60}, {andere, 45 * 60}, {frueh, 20 * 60}};
        for (const auto& [z, sekunde] : folge) {
            if (getipptesLog) {
                stelleUhr(sekunde);
                ASSERT_NO_FATAL_FAILURE(tippeZeile(z));
            } else {
                stelleUhr(50 * 60);
                ASSERT_NO_FATAL_FAILURE(importiere(z, sekunde));
            }
        }
        EXPECT_EQ(zeilenStand(), soll.zeilen);
        EXPECT_EQ(fensterZahlen().summe, soll.summe) << "log " << text(fensterZahlen().summe);
        ASSERT_NO_FATAL_FAILURE(pruefeZahlen(false));

        // Closed and opened again: nothing moves.
        alsHandler([&] { (void)fenster->BeendeContest(); });
        fehler.reset();
        fenster.reset();
        EXPECT_EQ(zeilenStand(), soll.zeilen);
        EXPECT_EQ(kopfZahlen().summe, soll.summe) << "header " << text(kopfZahlen().summe);
        ASSERT_NO_FATAL_FAILURE(oeffne());
        {
            TdbContest q(qsoTyp, logNr, eTreiberSQLite);
            fehler = std::make_unique<Fehlerstelle>(q);
        }
        ASSERT_NO_FATAL_FAILURE(pruefeWieGetippt(soll));
        EXPECT_EQ(panel(), soll.summe) << "panel " << text(panel());
    }
}

// The opening's renumbering of a log whose stored marks differ from the
// rule (left in work) stores its rows, their points and the header's totals
// in one transaction: a write that fails at any step of it leaves every
// row as it was before, or the whole log rebuilt.
TEST_F(DoppelNachKorrekturTest, TheOpeningsRebuildStoresAllOrNothing)
{
    const GehoerteZeile a = zeilen()[0], b = zeilen()[1];
    GehoerteZeile a2 = a;
    a2.loc = zeilen()[2].loc;
    const Stand neu = getippt(5, {a, b, a2});
    alsHandler([&] { (void)fenster->BeendeContest(); });
    fehler.reset();
    fenster.reset();
    // The first QSO of the call marked as the duplicate, its repeat counted.
    auto andereMarken = [&] {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        for (const auto& [nr, doppelt] : {std::pair{1, true}, std::pair{3, false}}) {
            ASSERT_TRUE(findeQSONr(q, nr));
            (void)q.setclistdoppelt(doppelt);
            (void)q.setclPkt(doppelt ? 0 : 1);
            ASSERT_TRUE(q.Change(eDBChangeStd));
        }
        aendereGespeichertenKopf(logNr, [](TContestKopf& k) { k._InArbeit = 1; });
    };
    ASSERT_NO_FATAL_FAILURE(andereMarken());
    const std::vector<std::string> vorher = zeilenStand();
    ASSERT_NE(vorher, neu.zeilen);
    auto zeilenText = [](const std::vector<std::string>& l) {
        std::string t;
        for (const std::string& z : l)
            t += z + "\n";
        return t;
    };
    // The opening with a failure armed; the rows as it left them (the
    // window's closing would renumber the log once more).
    auto oeffneMit = [&](const std::function<int()>& getroffen) {
        try {
            oeffne();
        } catch (const EDBError&) {
        }
        EXPECT_GE(getroffen(), 1);
        return zeilenStand();
    };
    // A write that throws, at each write of the opening in turn.
    for (int nte = 1;; ++nte) {
        SCOPED_TRACE("exception at write " + std::to_string(nte));
        ASSERT_NO_FATAL_FAILURE(andereMarken());
        std::vector<std::string> ist;
        int getroffen = 0;
        {
            SchreibAusnahme naht(nte);
            try {
                oeffne();
            } catch (const EDBError&) {
            }
            getroffen = naht.getroffen();
            ist = zeilenStand();
        }
        fenster.reset();
        EXPECT_TRUE(ist == vorher || ist == neu.zeilen) << "rows after the failed opening:\n" << zeilenText(ist);
        if (getroffen == 0) {
            EXPECT_EQ(ist, neu.zeilen);
            break;
        }
        ASSERT_LT(nte, 200);
    }
    // A QSO table that refuses every change of a row, or every new row,
    // while the window opens: the log stays as it was.
    for (const char* wann : {"BEFORE UPDATE", "BEFORE INSERT"}) {
        SCOPED_TRACE(wann);
        ASSERT_NO_FATAL_FAILURE(andereMarken());
        std::vector<std::string> ist;
        {
            TdbContest q(qsoTyp, logNr, eTreiberSQLite);
            Fehlerstelle stelle(q);
            ASSERT_NO_FATAL_FAILURE(stelle.trigger(QString::fromLatin1(wann), QString()));
            ist = oeffneMit([&] { return stelle.getroffen(); });
        }
        fenster.reset();
        EXPECT_EQ(ist, vorher) << zeilenText(ist);
    }
    // Opened once more: the figures are those of the log typed so.
    ASSERT_NO_FATAL_FAILURE(oeffne());
    {
        TdbContest q(qsoTyp, logNr, eTreiberSQLite);
        fehler = std::make_unique<Fehlerstelle>(q);
    }
    ASSERT_NO_FATAL_FAILURE(pruefeWieGetippt(neu));
}

// An import run that ends right after its commit (the program killed before
// it wrote the rolling protocol) keeps every stored QSO's line: the next
// opening writes the lines the run marked in its own transaction, after
// the lines the file held. The same records imported without the break
// leave the same file.
TEST_F(DoppelNachKorrekturTest, AnImportBrokenAfterItsCommitLosesNoProtocolLine)
{
    auto protokoll = [] {
        QFile f(protokollPfad());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };
    // The protocol line as the results library writes it, in short: the
    // opening keeps the lines of the last week by their date.
    installAdifZeile([](bool, const TContestRec&, TdbContest&, TdbContest& q) {
        return QStringLiteral("<CALL:%1>%2 <QSO_DATE:8>%3 <EOR>")
            .arg(q.clCALL().size())
            .arg(q.clCALL(), ToDates::DateToDateString(q.clDatum(), QStringLiteral("yyyymmdd")));
    });
    const auto ohneZeile = qScopeGuard([] { installAdifZeile({}); });
    ASSERT_NO_FATAL_FAILURE(oeffneKategorie(5, false));
    stelleUhr(30 * 60);
    ASSERT_NO_FATAL_FAILURE(tippeZeile(zeilen()[0]));
    ASSERT_EQ(protokoll().count(QStringLiteral("<EOR>")), 1) << protokoll().toStdString();
    std::vector<AdifSatz> saetze;
    for (int i = 1; i < int(zeilen().size()); ++i) {
        const GehoerteZeile& z = zeilen()[std::size_t(i)];
        const QDateTime t = start.addSecs(35 * 60 + 60 * i);
        const std::optional<AdifSatz> s =
            adif(z.call, t.date().toString(QStringLiteral("yyyyMMdd")), t.time().toString(QStringLiteral("hhmmss")),
                 oBaender->Code2BandName(QChar(fenster->aktBand()), false), fenster->AktContestRec().ModeArray[1].str(), {z.call, z.dok, z.loc});
        ASSERT_TRUE(s);
        saetze.push_back(*s);
    }
    stelleUhr(50 * 60);
    struct ProgrammEnde {};
    fenster->adifLaufFertig = [] { throw ProgrammEnde{}; };
    try {
        (void)fenster->ImportiereAdifSaetze(saetze, true, true, nullptr);
        ADD_FAILURE() << "the run went on after its commit";
    } catch (const ProgrammEnde&) {
    }
    fenster->adifLaufFertig = {};
    ASSERT_EQ(qsoNummern().size(), zeilen().size()) << "the run's QSOs are stored";
    EXPECT_EQ(protokoll().count(QStringLiteral("<EOR>")), 1) << "the run wrote no line before it ended:\n"
                                                             << protokoll().toStdString();
    fehler.reset();
    fenster.reset();
    ASSERT_NO_FATAL_FAILURE(oeffne());
    const QString nachher = protokoll();
    EXPECT_EQ(nachher.count(QStringLiteral("<EOR>")), int(zeilen().size())) << nachher.toStdString();
    for (const GehoerteZeile& z : zeilen())
        EXPECT_TRUE(nachher.contains(QStringLiteral("<CALL:%1>%2").arg(z.call.size()).arg(z.call)))
            << z.call.toStdString();
    // Opened again: written once, not twice.
    fenster.reset();
    ASSERT_NO_FATAL_FAILURE(oeffne());
    EXPECT_EQ(protokoll(), nachher);
}

// An import run whose call database does not store what it learnt (its
// commit refused after the log's) leaves the stations marked in the log's
// own transaction: the next opening teaches them the call database.
TEST_F(DoppelNachKorrekturTest, AnImportWhoseCallDatabaseMissesItsCommitTeachesItAtTheNextOpening)
{
    ASSERT_NO_FATAL_FAILURE(oeffneKategorie(5, false));
    std::vector<AdifSatz> saetze;
    for (int i = 1; i < int(zeilen().size()); ++i) {
        const GehoerteZeile& z = zeilen()[std::size_t(i)];
        const QDateTime t = start.addSecs(35 * 60 + 60 * i);
        const std::optional<AdifSatz> s =
            adif(z.call, t.date().toString(QStringLiteral("yyyyMMdd")), t.time().toString(QStringLiteral("hhmmss")),
                 oBaender->Code2BandName(QChar(fenster->aktBand()), false), fenster->AktContestRec().ModeArray[1].str(),
                 {z.call, z.dok, z.loc});
        ASSERT_TRUE(s);
        saetze.push_back(*s);
    }
    auto bekannt = [] {
        int n = 0;
        TdbCall calls(eCallCB, eTreiberSQLite, eDBFlushNein);
        for (int i = 1; i < int(zeilen().size()); ++i)
            n += calls.FindeCall(zeilen()[std::size_t(i)].call) ? 1 : 0;
        return n;
    };
    ASSERT_EQ(bekannt(), 0);
    stelleUhr(50 * 60);
    {
        TdbCall calls(eCallCB, eTreiberSQLite, eDBFlushNein);
        sqlite3* db = calls.getDB()->SqLiteTreiber->connection()->handle();
        int verweigert = 0;
        sqlite3_commit_hook(
            db,
            [](void* n) {
                ++*static_cast<int*>(n);
                return 1;
            },
            &verweigert);
        const TAdifImportZaehler z = aktImport(saetze);
        sqlite3_commit_hook(db, nullptr, nullptr);
        EXPECT_GE(verweigert, 1);
        EXPECT_EQ(z.gespeichert, int(saetze.size()));
        EXPECT_EQ(z.nichtgelernt, int(saetze.size()));
    }
    ASSERT_EQ(qsoNummern().size(), saetze.size());
    EXPECT_EQ(bekannt(), 0);
    fehler.reset();
    fenster.reset();
    ASSERT_NO_FATAL_FAILURE(oeffne());
    EXPECT_EQ(bekannt(), int(saetze.size()));
}

} // namespace
} // namespace melvok::contestlogtest
