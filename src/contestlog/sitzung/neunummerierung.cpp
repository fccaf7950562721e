// Renumbering of the log: consecutive QSO numbers again and every QSO's
// multipliers judged anew by the session's own rules. The rebuild empties
// and refills the log's QSO table inside one transaction on the contest
// database: a refill that fails part way is undone whole and the log stays
// as it was.
#include "contestlog/sitzung/logsitzung.h"

#include "contest/definitions/contestpunkte.h"
#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/checks/multisuchgedaechtnis.h"
#include "core/dates/hpdates.h"
#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "refdata/dbprefix.h"
#include "settings/setups.h"
#include "storage/sqlite/sqlitedb.h"
#include "storage/sqlite/sqlitedriver.h"

#include <QSet>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace melvok {

namespace {

// The owner's wait cursor over the pass, given back when it ends: on every
// way out, a throw included.
class NnWarten {
public:
    explicit NnWarten(std::function<void(bool)> warten) : m_warten(std::move(warten))
    {
        if (m_warten)
            m_warten(true);
    }
    ~NnWarten()
    {
        if (m_warten)
            m_warten(false);
    }
    NnWarten(const NnWarten&) = delete;
    NnWarten& operator=(const NnWarten&) = delete;

private:
    std::function<void(bool)> m_warten;
};

void nnTrace(const QString& s, int level)
{
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(s, level);
}

bool nnSerieGetauscht(const TContestRec& r)
{
    return r.ZweitRSTs == eRSTLfdNr || r.DrittRSTs == eRSTLfdNr || r.ViertRSTs == eRSTLfdNr;
}

// Empties the log's QSO table inside the open batch (the table's own
// emptying commits what is open) and starts its numbers at 1 again.
bool nnLeereImBatch(TdbContest& log)
{
    TdbTreiber* db = log.getDB();
    if (!db || !db->SqLiteTreiber)
        return false;
    TSqLiteDriver& t = *db->SqLiteTreiber;
    const std::shared_ptr<SqlDb>& con = t.sharedConnection();
    if (!con)
        return false;
    if (con->exec(QStringLiteral("DELETE FROM ") + t.TabelleName) < 0)
        return false;
    const int r = con->exec(QStringLiteral("UPDATE SQLITE_SEQUENCE SET SEQ=0 WHERE (NAME=?)"), {t.TabelleName});
    if (r < 0 && !con->lastError().contains(QLatin1String("no such table")))
        return false;
    log.Clear();
    return true;
}

// Gives the record just added (alt: its record reference, which is its
// number) the number it had: a log with serial exchange keeps its numbers.
bool nnSetzeNummer(TdbContest& log, std::int32_t alt, std::int32_t neu)
{
    if (alt == neu)
        return true;
    TdbTreiber* db = log.getDB();
    if (!db || !db->SqLiteTreiber || !db->SqLiteTreiber->sharedConnection())
        return false;
    TSqLiteDriver& t = *db->SqLiteTreiber;
    if (t.sharedConnection()->exec(QStringLiteral("UPDATE ") + t.TabelleName
                                       + QStringLiteral(" SET rowid=? WHERE (rowid=?)"),
                                   {neu, alt})
        != 1)
        return false;
    log.setclNummer(neu);
    return true;
}

// The year of the log's contest (its first day), or the clock's year when
// the header has no date.
int nnContestJahr(const TContestKopf& k)
{
    if (k.DatumVon > 0) {
        int d = 0, m = 0, y = 0;
        ToDates::DateToDMY(k.DatumVon, d, m, y);
        if (y > 0)
            return y;
    }
    int d = 0, m = 0, y = 0;
    if (oDates)
        ToDates::DateToDMY(oDates->Today(), d, m, y);
    return y;
}

// Holds the session's kept look-up answers for one pass, keeps its
// multiplier announcement noted instead of made until the pass ends, and
// holds the refill's indexes set aside until they are made again or the
// batch is rolled back.
class NnSchnellerPass {
public:
    NnSchnellerPass(TLogSitzung& s, const TContestRec& r) : m_sitzung(s)
    {
        s.multiAnsageAufschieben(true);
        if (s.neuaufbauSchnell) {
            m_gedaechtnis.emplace(r);
            s.m_suchGedaechtnis = &*m_gedaechtnis;
        }
    }
    ~NnSchnellerPass()
    {
        m_sitzung.multiAnsageAufschieben(false);
        m_sitzung.m_suchGedaechtnis = nullptr;
        if (m_ohneIndexe && m_treiber && m_treiber->sharedConnection())
            m_treiber->sharedConnection()->setzeIndexeAusgesetzt(m_treiber->TabelleName, false);
    }
    NnSchnellerPass(const NnSchnellerPass&) = delete;
    NnSchnellerPass& operator=(const NnSchnellerPass&) = delete;

    void zeileGeschrieben(const TdbContest& zeile)
    {
        if (m_gedaechtnis)
            m_gedaechtnis->zeileGeschrieben(zeile);
    }
    // The log's secondary indexes set aside for the refill, but those the
    // look-ups read by.
    bool indexeAussetzen(TdbContest& log, const TContestRec& r)
    {
        TdbTreiber* db = log.getDB();
        m_treiber = db ? db->SqLiteTreiber : nullptr;
        if (!m_treiber)
            return false;
        m_ohneIndexe = true;
        return m_treiber->IndexeAussetzen(TLogSitzung::multiSuchSchluessel(r));
    }
    bool indexeZurueck()
    {
        if (!m_ohneIndexe)
            return true;
        const bool ok = m_treiber && m_treiber->IndexeZurueck();
        m_ohneIndexe = !ok;
        return ok;
    }

private:
    TLogSitzung& m_sitzung;
    std::optional<TMultiSuchGedaechtnis> m_gedaechtnis;
    TSqLiteDriver* m_treiber = nullptr;
    bool m_ohneIndexe = false;
};

// The multipliers the last QSO brought, forgotten before the next one. Only
// the kinds that hold one are cleared: clearing writes the whole field, and
// a pass does this for every QSO of the log.
void nnVergissNeueMulties(TNeuMultiesArray& neu)
{
    for (int k = 1; k <= 100; ++k)
        if (!neu[k].isEmpty())
            neu[k].clear();
}

// Whether the points rule of the contest code reads nothing of the log
// but the QSO it scores (the rules given the log's spare table look for
// other QSOs, so their scores hang on what else the log holds).
bool nnPunkteNurAusDemQSO(char16_t code)
{
    const TPunkteRegelZeile* zeile = punkteRegelZeile(code);
    return !zeile || zeile->form != enumPunkteForm::MitTemp;
}

// Scores each QSO of a rebuild as it is written, as the points recount
// after the commit would score it there (the same rule, prefix tables that
// keep their answers for the pass), and sums what that recount sums: the
// points and QSOs of each band the contest counts, every QSO for the QSO
// counter, the band of the last QSO.
struct NnPunkte {
    explicit NnPunkte(TBerechnePunkteFunc fkt) : f(std::move(fkt))
    {
        dPrefix.MerkeAlleAufloesungen(true);
        summen.wagqso = 1;
    }
    void werte(const TContestRec& R, TdbContest& kopf, TdbContest& qso)
    {
        const std::uint8_t slot = BandSlot(qso.clBandcode(), 0, QChar(), false);
        if (slot > 0) {
            std::uint16_t p = qso.clPkt();
            if (f)
                p = std::uint16_t(f(R, kopf, qso, &dPrefix, &dbPrefixEig, &dbPrefixSpezial, &dbPrefixCty));
            (void)qso.setclPkt(p);
            summen.punkte[slot] += p;
            summen.qso[slot] += 1;
        }
        ++summen.wagqso;
        summen.startband = qso.clBandcode();
    }

    TBerechnePunkteFunc f;
    TdbPrefix dPrefix{ePrefix, eTreiberSQLite};
    TdbPrefix dbPrefixEig{ePrefixEig, eTreiberSQLite};
    TdbPrefix dbPrefixSpezial{ePrefixSpecial, eTreiberSQLite};
    TdbPrefix dbPrefixCty{ePrefixCty, eTreiberSQLite};
    TLogSitzung::PassPunkte summen;
};

// The duplicate judgement of a walk over the log in the order a renumbering
// writes it: a QSO is a duplicate when one before it has the same values
// under the contest's duplicate rule (TContLogAlle::doppelSchluessel), as
// the entry's checks would have found had the log been typed in this
// order; the first QSO of its kind is the one that counts. A contest whose
// rule compares nothing keeps the marks as they stand.
class NnDoppelUrteil {
public:
    NnDoppelUrteil(const TContestRec& r, char16_t code) : m_rec(r), m_code(code) {}
    bool doppelt(const TdbContest& q)
    {
        const QString k = TContLogAlle::doppelSchluessel(m_rec, QChar(m_code), q.clCALL(), q.clBandcode(),
                                                         q.clMode(), q.clDatum());
        if (k.isEmpty())
            return q.clistdoppelt();
        if (m_gesehen.contains(k))
            return true;
        m_gesehen.insert(k);
        return false;
    }

private:
    const TContestRec& m_rec;
    char16_t m_code;
    QSet<QString> m_gesehen;
};

} // namespace

void TLogSitzung::sageFehler(const QString& text)
{
    if (m_aktTiefe > 0) {
        if (m_aktFehler.isEmpty())
            m_aktFehler = text;
        return;
    }
    if (dienste.meldeFehler)
        dienste.meldeFehler(text);
    else
        nnTrace(text, 1);
}

void TLogSitzung::logNeuGeschriebenMelden()
{
    if (m_aktTiefe > 0)
        m_logNeuGeschriebenOffen = true;
    else if (dienste.logNeuGeschrieben)
        dienste.logNeuGeschrieben();
}

bool TLogSitzung::neuNummerierungImBatch(bool erzwingen, bool cmultianpassen, bool mitPunkten)
{
    nnTrace(QStringLiteral("TLogSitzung.neuNummerierung in"), 1);
    TdbContest* kopfTab = kopfTabelle();
    TContLogAlle* regeln = regelwerk();
    if (!m_dbcontestQSO || !kopfTab || !regeln || !dienste.contestRec || !dienste.typ) {
        nnTrace(QStringLiteral("TLogSitzung.neuNummerierung out"), 2);
        return false;
    }
    TContestRec& R = dienste.contestRec();
    const char16_t code = dienste.typ();
    const TBerechnePunkteFunc punkteFkt = dienste.punkteFunktion ? dienste.punkteFunktion() : TBerechnePunkteFunc();
    const bool serie = nnSerieGetauscht(R);
    TContestKopf kopf{};
    kopfTab->getRecKopf(kopf);
    const enumContest typ = m_dbcontestQSO->GetTyp();
    const int nr = m_dbcontestQSO->GetLogNummer();

    // The log's own handle for the whole pass; its batch is the one
    // transaction (or part of the caller's, a change or a delete).
    TdbContest log(typ, nr, eTreiberSQLite);
    m_passPunkte.da = false;
    m_doppelMarkenGeaendert = false;
    m_neuAufgebaut = false;
    std::memset(static_cast<void*>(&Multies), 0, sizeof Multies);
    // Whether the log holds a QSO is read from the table itself: a count
    // that a fresh handle does not know must never empty the log.
    const bool leer = !log.Erste(4, eDBLimit1);
    const int anzahl = leer ? 0 : std::max(1, log.Zaehle(TSqlBedingung(), QStringLiteral("*")));

    // The tables' own failure windows are held back: the pass reports once,
    // with the first failure's text below its own.
    const TDBFehlerSammlung sammlung;
    TdbTransaktion batch(log);
    if (!batch.gestartet()) {
        sageFehler(sammlung.meldung(QStringLiteral("Fehler beim Neuaufbau der Datenbank")));
        nnTrace(QStringLiteral("TLogSitzung.neuNummerierung out"), 2);
        return false;
    }

    // 2. An empty log with serial exchange: the table is emptied, no more.
    if (serie && leer) {
        if (nnLeereImBatch(log) && batch.commit())
            return true;
        batch.rollback();
        sageFehler(sammlung.meldung(QStringLiteral("Fehler beim Neuaufbau der Datenbank")));
        nnTrace(QStringLiteral("TLogSitzung.neuNummerierung out"), 2);
        return false;
    }

    // The progress window and the wait cursor are the owner's (none when
    // it gives none).
    std::unique_ptr<ProgressWindow> fortschritt =
        dienste.fortschritt ? dienste.fortschritt(QStringLiteral("Neunummerierung"), std::max(anzahl, 1)) : nullptr;
    int schritt = 0;
    auto weiter = [&]() {
        if (++schritt % 10 == 0 && fortschritt) {
            bool abbruch = false;
            fortschritt->UpdateAnzeige(QStringLiteral("Neunummerierung"), schritt % std::max(anzahl, 1), abbruch, 0);
        }
    };
    std::optional<NnWarten> warteCursor;
    auto scheitern = [&](const QString& text) {
        batch.rollback();
        fortschritt.reset();
        warteCursor.reset();
        sageFehler(sammlung.meldung(text));
        nnTrace(QStringLiteral("TLogSitzung.neuNummerierung out"), 2);
        return false;
    };
    warteCursor.emplace(dienste.warten);

    // 4. Contest 19: exchanges normalised; a 0-point QSO that is no
    // duplicate gets 1 point (a duplicate keeps its 0).
    if (code == 19) {
        for (bool da = log.Erste(4, eDBLimitCache); da; da = log.Naechste(false, true)) {
            auto normal = [&](const QString& s) {
                QString t = s;
                t.remove(QStringLiteral("Name "));
                t.remove(QStringLiteral(" QTH "));
                QString s1, s2, s3, s4;
                regeln->ZerlegeRST(t, s1, s2, s3, s4);
                if (oSetups) {
                    s2 = oSetups->FuncGrossKlein(s2);
                    s3 = oSetups->FuncGrossKlein(s3);
                }
                return TContLogAlle::ErstelleRST(s1, s2, s3, s4);
            };
            (void)log.setclRSTs(normal(log.clRSTs()));
            (void)log.setclRSTr(normal(log.clRSTr()));
            if (log.clPkt() == 0 && !log.clistdoppelt())
                (void)log.setclPkt(1);
            if (!log.Change(eDBChangeStd))
                return scheitern(QStringLiteral("Fehler beim Neuaufbau der Datenbank"));
            weiter();
        }
    }

    // 5. Rebuild or not. Contest 'J' keys its 2025 rule to the year of the
    // log's contest, so an old log is not changed by the clock.
    const bool jRegel = code == u'J' && kopf.Teilnahmeart == 4 && nnContestJahr(kopf) == 2025;
    bool neuAufbau = erzwingen || code == 7 || jRegel;
    if (!neuAufbau && !serie) {
        std::int32_t vorige = 0;
        for (bool da = log.Erste(4, eDBLimitCache); da; da = log.Naechste(false, true)) {
            if (log.clNummer() > vorige + 1) {
                neuAufbau = true;
                break;
            }
            vorige = log.clNummer();
        }
    }

    // Both walks below: the QSO's district from its DOK, then its
    // multipliers judged; the marks it held before are the answer.
    auto distriktUndMulti = [this, &R](TdbContest& q, TdbContest& W) {
        const QString ersterMulti = q.clMulti();
        const QString dok = q.clDOK();
        const QString d = dok.trimmed().isEmpty() ? QString() : TContLogAlle::GetDistriktBuchstabe(dok, R);
        (void)q.setclDistrikt(d.isEmpty() ? ' ' : d.at(0).toLatin1());
        (void)bewerteMulti(q, false, &W);
        return ersterMulti;
    };
    bool multisAnpassen = cmultianpassen;
    if (!neuAufbau) {
        // 7. Judged again only: the multiplier table follows the log; no
        // record changes (so no kept answer goes stale). Judged against the
        // whole log, a QSO finds its own value there already (a duplicate
        // brings none), so nothing is new: the counters stay those of the
        // count, but in contest 'L', which counts by this pass from 0.
        // A QSO whose duplicate mark is not the one the contest's rule gives
        // it in the log's order (a log stored by an earlier version, or
        // changed outside the window) makes the pass a rebuild instead,
        // which marks every QSO anew and lets each take its multipliers.
        NnDoppelUrteil urteil(R, code);
        bool markenFalsch = false;
        const TArrLongint255 multiesVorher = m_arrMulties;
        const std::int32_t wagMultiVorher = m_wagMulti;
        NnSchnellerPass pass(*this, R);
        TdbContest W(typ, nr, eTreiberSQLite);
        if (code == u'L')
            for (int i = 1; i <= 255; ++i)
                m_arrMulties[i] = 0;
        const int key = serie ? 4 : 1;
        for (bool da = log.Erste(key, eDBLimitCache); da; da = log.Naechste(false, true)) {
            if (!markenFalsch && urteil.doppelt(log) != log.clistdoppelt())
                markenFalsch = true;
            const QString ersterMulti = distriktUndMulti(log, W);
            (void)log.setclMulti(ersterMulti);
            nnVergissNeueMulties(m_NeuMulties);
            weiter();
        }
        if (code != u'L' || markenFalsch) {
            m_arrMulties = multiesVorher;
            m_wagMulti = wagMultiVorher;
        }
        if (markenFalsch) {
            neuAufbau = true;
            multisAnpassen = true;
        }
    }

    if (neuAufbau) {
        // 6.1-6.2: the log's QSOs in walk order, held as their records (a
        // second table would cost every QSO one more write and read).
        const int key = serie ? 4 : 1;
        const int fehlerVorher = log.Lesefehler();
        std::vector<QByteArray> bilder;
        std::vector<std::int32_t> nummern;
        bilder.reserve(size_t(anzahl));
        nummern.reserve(size_t(anzahl));
        // Only the record image is kept, and a row's read takes nothing else
        // from its columns but the number and the text date: the walk reads
        // those and the record, not every column beside them.
        log.NurRecordLesen(true, {QStringLiteral("Nummer"), QStringLiteral("DatumS")});
        for (bool da = log.Erste(key, eDBLimitCache); da; da = log.Naechste(false, true)) {
            nummern.push_back(log.clNummer());
            bilder.push_back(log.qsoBild());
            weiter();
        }
        log.NurRecordLesen(false);
        // A walk that broke off on a read error would drop the rest of the log.
        if (log.Lesefehler() != fehlerVorher)
            return scheitern(QStringLiteral("Fehler beim Aufbau der temporären Datenbank"));
        std::memset(static_cast<void*>(&Multies), 0, sizeof Multies);

        // 6.6-6.8: the log emptied and written again in that order, each QSO
        // judged against the ones written before it. The indexes the
        // look-ups do not read are set aside (the contest 'J' rule's points
        // may read by any key, so there they stay) and made again, each in
        // one sorted pass, once the log is written.
        NnSchnellerPass pass(*this, R);
        if (neuaufbauSchnell && !jRegel && !pass.indexeAussetzen(log, R))
            return scheitern(QStringLiteral("Fehler beim Neuaufbau der Datenbank"));
        if (!nnLeereImBatch(log))
            return scheitern(QStringLiteral("Fehler beim Neuaufbau der Datenbank"));
        for (int i = 1; i <= 255; ++i)
            m_arrMulties[i] = 0;
        TdbContest W(typ, nr, eTreiberSQLite);
        // The refill's rows go through one statement kept for the pass (the
        // quick pass; the other writes each row as any add does).
        const bool reihe = neuaufbauSchnell && log.kannReihe();
        NnDoppelUrteil urteil(R, code);
        std::optional<NnPunkte> punkte;
        if (mitPunkten && !jRegel && nnPunkteNurAusDemQSO(code))
            punkte.emplace(punkteFkt);
        for (size_t i = 0; i < bilder.size(); ++i) {
            log.Clear();
            log.setzeQsoBild(bilder[i]);
            bilder[i] = QByteArray();
            if (jRegel) {
                (void)log.setclLOC(QString());
                (void)log.setclRSTs(log.clRSTs().section(QLatin1Char('/'), 0, 0));
                (void)log.setclRSTr(log.clRSTr().section(QLatin1Char('/'), 0, 0));
                (void)log.setclBandcode('b');
                if (const TBerechnePunkteFunc& f = punkteFkt)
                    (void)log.setclPkt(std::uint16_t(f(R, *kopfTab, log, nullptr, nullptr, nullptr, nullptr)));
            }
            // Judged against the QSOs written before it: a repeat is a
            // duplicate (no points, no multiplier), the first of its kind
            // counts, whatever its mark said before a change or a delete.
            if (const bool doppelt = urteil.doppelt(log); doppelt != log.clistdoppelt()) {
                (void)log.setclistdoppelt(doppelt);
                if (doppelt)
                    (void)log.setclPkt(0);
                m_doppelMarkenGeaendert = true;
            }
            const QString ersterMulti = distriktUndMulti(log, W);
            if (!multisAnpassen && !(ersterMulti.isEmpty() && (code == u'E' || code == 7)))
                (void)log.setclMulti(ersterMulti);
            nnVergissNeueMulties(m_NeuMulties);
            if (punkte)
                punkte->werte(R, *kopfTab, log);
            // A log with serial exchange keeps its numbers: given with the
            // row where the run can, else set after the add.
            const bool geschrieben = reihe ? log.AddInReihe(serie ? nummern[i] : 0)
                                           : log.Add(eDBAddStd)
                                                 && (!serie
                                                     || nnSetzeNummer(log, std::int32_t(log.getWorkRefNr()),
                                                                      nummern[i]));
            if (!geschrieben)
                return scheitern(QStringLiteral("Fehler beim Neuaufbau der Datenbank"));
            pass.zeileGeschrieben(log);
            weiter();
        }
        if (!pass.indexeZurueck())
            return scheitern(QStringLiteral("Fehler beim Neuaufbau der Datenbank"));
        if (punkte) {
            m_passPunkte = punkte->summen;
            m_passPunkte.da = true;
        }
    }

    // 8.
    if (!batch.commit())
        return scheitern(QStringLiteral("Fehler beim Neuaufbau der Datenbank"));
    m_neuAufgebaut = neuAufbau;
    fortschritt.reset();
    warteCursor.reset();
    if (neuAufbau)
        logNeuGeschriebenMelden();
    nnTrace(QStringLiteral("TLogSitzung.neuNummerierung out"), 2);
    return true;
}

} // namespace melvok
