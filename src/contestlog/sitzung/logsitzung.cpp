// The open log's state: its tables, the counting handle and the figures an
// act keeps to put back when it fails.
#include "contestlog/sitzung/logsitzung.h"

#include "contest/definitions/contestpunkte.h"
#include "contest/rules/contlogalle.h"
#include "contest/rules/punktelauf.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/adifimport/adifimportregeln.h"
#include "contestlog/checks/multisuchgedaechtnis.h"
#include "core/hooks.h"
#include "core/services/files/textdatei.h"
#include "core/services/programmfkt.h"
#include "core/services/statistikentype.h"
#include "refdata/baender.h"
#include "refdata/callrec.h"
#include "refdata/dbcall.h"
#include "refdata/dbprefix.h"
#include "settings/setups.h"
#include "storage/sqlite/dbfenstersammeln.h"
#include "storage/sqlite/sqlitedriver.h"
#include "storage/table/fehlersammeln.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace melvok {

// The recount after opening: its walk on a handle of its own (whole rows,
// the points written) and the timer that runs its slices while the event
// loop is idle.
struct TLogSitzung::Nachzaehlung {
    std::unique_ptr<TdbContest> tabelle;
    std::unique_ptr<TPunkteLauf> lauf;
    QTimer timer;
    // A slice that could not store its points has said so; the rest only sums.
    bool gemeldet = false;
};

namespace {

// The time one slice of the recount after opening takes at most: short
// enough that a key typed meanwhile waits no longer than a key does anyway.
constexpr std::chrono::milliseconds kNachzaehlScheibe{12};

} // namespace

TLogSitzung::TLogSitzung() = default;

TLogSitzung::~TLogSitzung() = default;

TdbContest& TLogSitzung::zaehlTabelle()
{
    // The counts walk a handle of their own: the QSO buffer stays where the
    // editor has it.
    // Everything read through it comes from the QSO's record: its walks
    // read the record alone (with the number and the text date an old
    // record may lack), not every column beside it. It writes nothing.
    if (!m_dbContestTempinternMultiPlus) {
        m_dbContestTempinternMultiPlus = std::make_unique<TdbContest>(m_dbcontestQSO->GetTyp(),
                                                                    m_dbcontestQSO->GetLogNummer(), eTreiberSQLite);
        m_dbContestTempinternMultiPlus->NurRecordLesen(true, {QStringLiteral("Nummer"), QStringLiteral("DatumS")});
    }
    return *m_dbContestTempinternMultiPlus;
}

void TLogSitzung::oeffneTabellen(enumContest typ, int nr)
{
    m_dbcontestQSO = std::make_unique<TdbContest>(typ, nr, eTreiberSQLite);
    m_dbContestTempIntern = std::make_unique<TdbContest>(typ, nr, eTreiberSQLite);
    m_dbContestQSOBrow = std::make_unique<TdbContest>(typ, nr, eTreiberSQLite);
    m_dbPrefixTempIntern = std::make_unique<TdbPrefix>(ePrefix, eTreiberSQLite);
}

void TLogSitzung::schliesseTabellen()
{
    m_dbcontestQSO.reset();
    m_dbContestQSOBrow.reset();
    m_dbContestTempIntern.reset();
    m_dbContestTempinternCheckMulti.reset();
    m_dbContestTempinternMultiPlus.reset();
    m_dbContestArbeitMulti.reset();
    m_dbPrefixTempIntern.reset();
}

TdbContest& TLogSitzung::pruefMultiTabelle()
{
    if (!m_dbContestTempinternCheckMulti)
        m_dbContestTempinternCheckMulti = std::make_unique<TdbContest>(m_dbcontestQSO->GetTyp(),
                                                                       m_dbcontestQSO->GetLogNummer(), eTreiberSQLite);
    return *m_dbContestTempinternCheckMulti;
}

TdbContest& TLogSitzung::arbeitMultiTabelle()
{
    if (!m_dbContestArbeitMulti)
        m_dbContestArbeitMulti = std::make_unique<TdbContest>(m_dbcontestQSO->GetTyp(), m_dbcontestQSO->GetLogNummer(),
                                                              eTreiberSQLite);
    return *m_dbContestArbeitMulti;
}

void TLogSitzung::setzeSummenZurueck()
{
    for (int i = 1; i <= 255; ++i) {
        m_arrQSO[i] = 0;
        m_arrPunkte[i] = 0;
        m_arrMulties[i] = 0;
    }
}

void TLogSitzung::vergissNeueMulties()
{
    m_bewertetesBild.clear();
    // An empty entry is all zero already (every write of one zeroes what it
    // leaves): only those that hold a value are written.
    for (int k = 1; k <= 100; ++k)
        if (!m_NeuMulties[k].isEmpty())
            m_NeuMulties[k] = hpstring255{};
}

void TLogSitzung::zaehleMultisNeu(bool punkteStehen)
{
    if (punkteStehen)
        m_punkteGezaehlt = true;
    m_MultiesInitialisiert = false;
}

void TLogSitzung::leereMultiSummen()
{
    for (int i = 1; i <= 255; ++i)
        m_arrMulties[i] = 0;
}

void TLogSitzung::beginneImport(TdbCall* calls)
{
    m_importCalls = calls;
    m_laufLernen.clear();
    m_laufNichtGelernt = 0;
    m_laufNummern = {};
    m_laufBaender = {};
    editorLeseMerk = {};
}

void TLogSitzung::importSaetzeLaufen(bool ja)
{
    m_adifImportLaeuft = ja;
    if (!ja)
        m_laufZeileVorbereiten = false;
}

void TLogSitzung::beendeImport()
{
    m_importCalls = nullptr;
    m_laufNummern = {};
    m_laufBaender = {};
    editorLeseMerk = {};
}

void TLogSitzung::oeffneProtokoll(QStringList zeilen)
{
    m_tfprot = std::move(zeilen);
    m_tfprotAufPlatte = false;
    m_tfprotAnhang = std::make_unique<TAnhangDatei>();
    m_tfprotFehlend = 0;
    m_tfprotGrund.clear();
    m_tfprotVorgemerkt = false;
    m_tfprotMarkeVoll = true;
}

void TLogSitzung::holeProtokollNach(const QString& pfad)
{
    holeLernenNach();
    TdbContest* log = dbcontestQSO();
    const QStringList vorgemerkt = log ? leseFehlendeProtokollZeilen(*log) : QStringList();
    if (vorgemerkt.isEmpty())
        return;
    m_tfprotVorgemerkt = true;
    // A line the file holds already was written after the mark was made
    // (a write whose mark could not be taken away): it is not written twice.
    QSet<QString> da(m_tfprot.cbegin(), m_tfprot.cend());
    for (const QString& z : vorgemerkt) {
        if (da.contains(z))
            continue;
        da.insert(z);
        m_tfprot << z;
        ++m_tfprotFehlend;
    }
    if (m_tfprotFehlend == 0)
        merkeProtokollFehlend();
    else if (!schreibeProtokollZeilen({}, pfad, false))
        programmTrace(QStringLiteral("TLogSitzung: %1 missing protocol lines still not written: ").arg(m_tfprotFehlend)
                          + m_tfprotGrund,
                      0);
}

bool TLogSitzung::merkeLaufVor(const QStringList& protVorher)
{
    TdbContest* log = dbcontestQSO();
    if (!log)
        return false;
    // The lines the file lacked before the run, then the run's own.
    const int vorher = std::min(m_tfprotFehlend, int(protVorher.size()));
    const QStringList fehlend = protVorher.mid(protVorher.size() - vorher) + m_tfprot.mid(protVorher.size());
    bool ok = true;
    if (fehlend.size() > 0) {
        ok = merkeFehlendeProtokollZeilen(*log, fehlend);
        // The next write that succeeds takes the mark away.
        m_tfprotVorgemerkt = m_tfprotVorgemerkt || ok;
    }
    if (!m_laufLernen.empty())
        ok = merkeLernAuftraege(*log, m_laufLernen) && ok;
    return ok;
}

void TLogSitzung::laufGelernt()
{
    TdbContest* log = dbcontestQSO();
    if (!m_laufLernen.empty() && log && !merkeLernAuftraege(*log, {}))
        programmTrace(QStringLiteral("TLogSitzung: the mark of the call database's learning stays"), 0);
    m_laufLernen.clear();
}

void TLogSitzung::holeLernenNach()
{
    TdbContest* log = dbcontestQSO();
    TContLogAlle* regeln = regelwerk();
    if (!log || !regeln)
        return;
    const std::vector<TCallLernAuftrag> auftraege = leseLernAuftraege(*log);
    if (auftraege.empty())
        return;
    bool ok = true;
    {
        const TDBFensterSammeln fenster;
        const TDBFehlerSammlung fehler;
        TdbCall calls(eCallCB, eTreiberSQLite, eDBFlushNein);
        TdbTransaktion batch(calls);
        for (const TCallLernAuftrag& a : auftraege)
            ok = lerneAusQSO(*regeln, a, batch.gestartet() ? &calls : nullptr) && ok;
        ok = (!batch.gestartet() || batch.commit()) && ok && fehler.anzahl == 0;
    }
    if (ok && merkeLernAuftraege(*log, {}))
        return;
    programmTrace(QStringLiteral("TLogSitzung: %1 stations the call database still has to learn").arg(auftraege.size()),
                  0);
}

void TLogSitzung::leereProtokoll()
{
    m_tfprot.clear();
    m_tfprotAufPlatte = false;
    // The contest database keeps its mark for the next session.
    m_tfprotFehlend = 0;
    m_tfprotGrund.clear();
    m_tfprotVorgemerkt = false;
    m_tfprotMarkeVoll = true;
}

void TLogSitzung::setzeProtokollZeilen(QStringList zeilen)
{
    m_tfprot = std::move(zeilen);
    m_tfprotFehlend = std::min(m_tfprotFehlend, int(m_tfprot.size()));
}

bool TLogSitzung::schreibeProtokollZeilen(const QStringList& neu, const QString& pfad, bool mitAnhang)
{
    QString grund;
    const bool ok =
        schreibeProtokoll(m_tfprot, m_tfprotAufPlatte, neu, pfad, mitAnhang ? m_tfprotAnhang.get() : nullptr, &grund);
    // A write that succeeds wrote the whole file (every write after a
    // failure does): nothing is missing any more.
    m_tfprotFehlend = ok ? 0 : std::min(m_tfprotFehlend + int(neu.size()), int(m_tfprot.size()));
    m_tfprotGrund = ok ? QString() : grund;
    merkeProtokollFehlend();
    return ok;
}

void TLogSitzung::merkeProtokollFehlend()
{
    if (m_tfprotFehlend == 0 && !m_tfprotVorgemerkt)
        return;
    TdbContest* log = dbcontestQSO();
    const QStringList fehlend = m_tfprot.mid(m_tfprot.size() - m_tfprotFehlend);
    const bool gemerkt = log && merkeFehlendeProtokollZeilen(*log, fehlend);
    if (gemerkt)
        m_tfprotVorgemerkt = !fehlend.isEmpty();
    else
        programmTrace(QStringLiteral("TLogSitzung: the missing protocol lines are not marked in the database"), 0);
    // A mark left standing with lines the file holds does no harm: the
    // next session finds them in the file and writes none of them again.
    m_tfprotMarkeVoll = gemerkt || fehlend.isEmpty();
}

TLogSitzung::ZahlenStand TLogSitzung::sichereZahlen()
{
    ZahlenStand s;
    s.wagPunkte = m_wagPunkte;
    s.wagMulti = m_wagMulti;
    s.wagQSO = m_wagQSO;
    s.wagQSOBand = m_wagQSOBand;
    s.wagstartband = m_wagstartband;
    s.arrPunkte = m_arrPunkte;
    s.arrQSO = m_arrQSO;
    s.arrMulties = m_arrMulties;
    if (TdbContest* k = kopfTabelle()) {
        s.mitKopf = true;
        k->getRecKopf(s.kopf);
    }
    if (TdbContest* z = kopfZusTabelle()) {
        s.mitZus = true;
        z->getRecKopfZus(s.zus);
    }
    return s;
}

void TLogSitzung::setzeZahlenZurueck(const ZahlenStand& s)
{
    m_wagPunkte = s.wagPunkte;
    m_wagMulti = s.wagMulti;
    m_wagQSO = s.wagQSO;
    m_wagQSOBand = s.wagQSOBand;
    m_wagstartband = s.wagstartband;
    m_arrPunkte = s.arrPunkte;
    m_arrQSO = s.arrQSO;
    m_arrMulties = s.arrMulties;
    // The header's records as read before the act: the rolled back batch
    // took their new totals off the disk, not out of the tables' records.
    if (TdbContest* k = kopfTabelle(); k && s.mitKopf)
        k->setRec(s.kopf);
    if (TdbContest* z = kopfZusTabelle(); z && s.mitZus)
        z->setRec(s.zus);
    m_passPunkte.da = false;
}

// --- Acts -----------------------------------------------------------------------------

std::unique_ptr<TLogSitzung::Stand> TLogSitzung::sichereStand(Umfang umfang)
{
    auto s = std::make_unique<Stand>();
    s->zahlen = sichereZahlen();
    s->lfd = m_aktlfdnummer;
    s->nrAufMode = m_aktnraufmode;
    s->nrAufBand = m_aktnraufband;
    s->neuMulties = m_NeuMulties;
    s->multiesInitialisiert = m_MultiesInitialisiert;
    s->punkteGezaehlt = m_punkteGezaehlt;
    s->pass = m_passPunkte;
    if (umfang == Umfang::MitMultiListen)
        s->multies = std::make_unique<TMultiesArray>(Multies);
    return s;
}

void TLogSitzung::stelleWiederHer(const Stand& s)
{
    setzeZahlenZurueck(s.zahlen);
    m_aktlfdnummer = s.lfd;
    m_aktnraufmode = s.nrAufMode;
    m_aktnraufband = s.nrAufBand;
    m_NeuMulties = s.neuMulties;
    m_MultiesInitialisiert = s.multiesInitialisiert;
    m_punkteGezaehlt = s.punkteGezaehlt;
    m_passPunkte = s.pass;
    if (s.multies)
        Multies = *s.multies;
}

void TLogSitzung::nachSpeichern(const TdbContest& q, const NachSpeichernAuftrag& auftrag, QStringList& meldungen)
{
    const bool lauf = adifImportLaeuft();
    if (lauf)
        laufNummernGespeichert(q);
    // A preset serial served this QSO.
    if (oSetups && oSetups->getContest()->NaechsteLfdNr > 0) {
        ToSetupContest c = *oSetups->getContest();
        c.NaechsteLfdNr = 0;
        oSetups->setContest(c);
    }
    // The protocol file and the call database that fail in one save are
    // said in one message: the protocol's is added at once (a later step
    // that throws must not take it along), and the call database's joins it.
    std::optional<TSchrittFehler> protokollFehler;
    qsizetype protokollMeldung = -1;
    if (auftrag.protokollZeile) {
        if (lauf) {
            // A run writes the file once, after its commit.
            merkeProtokollZeile(*auftrag.protokollZeile);
        } else if (!schreibeProtokollZeilen({*auftrag.protokollZeile}, protokollPfad(), true)) {
            // The writer only traces a file it could not write: the line
            // stays kept and the next save writes the whole file again.
            protokollFehler = TSchrittFehler{protokollGrund(), grundOhnePlatz(protokollGrund())};
            protokollMeldung = meldungen.size();
            meldungen << nachSpeichernNichtGetan(QString(), protokollPfad(), protokollFehler, std::nullopt);
        }
    }
    // The values the QSO brought are worked values now. Their marks show
    // only in the table on screen: a run, which shows none, clears them
    // once at its end.
    vergissNeueMulties();
    if (!lauf)
        loescheMultiMarken();
    TContLogAlle* regeln = regelwerk();
    if (auftrag.lernen && regeln && lauf)
        m_laufLernen.push_back(*auftrag.lernen);
    if (auftrag.lernen && regeln) {
        // The data layer's own windows are held back (they would say "not
        // stored" of a QSO that is), that of a call database that cannot
        // be opened too; their words go below this message.
        QString grund;
        bool ohnePlatz = false;
        bool gelernt = false;
        {
            const TDBFensterSammeln fenster;
            TDBFehlerSammlung dbFehler;
            gelernt = lerneAusQSO(*regeln, *auftrag.lernen, lauf ? importCalls() : nullptr);
            grund = dbFehler.ersterText;
            ohnePlatz = dbFehler.ersterOhnePlatz;
        }
        if (!gelernt || !grund.isEmpty()) {
            if (lauf)
                zaehleNichtGelernt();
            else if (TContLogAlle::callDatenbankNichtLesbarGesagt(eCallCB))
                // Said once already, for every QSO of the run: the call
                // database cannot be read.
                programmTrace(QStringLiteral("TLogSitzung: call database did not learn ") + auftrag.lernen->call
                                  + QLatin1Char(' ') + grund,
                              0);
            else {
                const QString text = nachSpeichernNichtGetan(auftrag.lernen->call, protokollPfad(), protokollFehler,
                                                             TSchrittFehler{grund, ohnePlatz});
                if (protokollMeldung >= 0 && protokollMeldung < meldungen.size())
                    meldungen[protokollMeldung] = text;
                else
                    meldungen << text;
            }
        }
    }
}

TSitzungAntwort TLogSitzung::transaktion(TdbContest* tabelle, Umfang umfang, const QString& textNichtGestartet,
                                         const QString& textNichtGespeichert,
                                         const std::function<TSitzungAntwort()>& akt)
{
    vollendePunkteNachzaehlung();
    // An act may change the log the QSO under entry was judged against.
    m_bewertetesBild.clear();
    const std::unique_ptr<Stand> vorher = sichereStand(umfang);
    if (!tabelle) {
        try {
            TSitzungAntwort a = akt();
            if (!a.erledigt)
                stelleWiederHer(*vorher);
            return a;
        } catch (...) {
            stelleWiederHer(*vorher);
            throw;
        }
    }
    // What a step of the act would say or show meanwhile waits for the
    // outermost act's end: a message window runs its own event loop, and
    // nothing may meet the log with the act's batch still open.
    const bool aeusserstes = m_aktTiefe == 0;
    ++m_aktTiefe;
    struct AktEnde {
        TLogSitzung& s;
        bool aeusserstes;
        bool offen = true;
        // The act is over: what it kept goes with it (taken before, when
        // it is to be said or shown).
        void ende()
        {
            if (!std::exchange(offen, false))
                return;
            --s.m_aktTiefe;
            if (aeusserstes) {
                s.m_aktFehler.clear();
                s.m_logNeuGeschriebenOffen = false;
            }
        }
        ~AktEnde() { ende(); }
    } aktEnde{*this, aeusserstes};
    TSitzungAntwort a;
    try {
        TdbTransaktion batch(*tabelle);
        if (!batch.gestartet()) {
            stelleWiederHer(*vorher);
            return TSitzungAntwort::abgelehnt(textNichtGestartet);
        }
        a = akt();
        if (a.erledigt) {
            if (!batch.commit())
                a = TSitzungAntwort::abgelehnt(textNichtGespeichert);
        } else {
            batch.rollback();
        }
        if (!a.erledigt)
            stelleWiederHer(*vorher);
    } catch (...) {
        // The batch guard has undone the writes on the way out.
        stelleWiederHer(*vorher);
        throw;
    }
    // The act has ended: a step's kept failure is its answer, and a stored
    // rebuild is read into the list now.
    if (aeusserstes && !a.erledigt && a.grund.isEmpty())
        a.grund = m_aktFehler;
    const bool listeLesen = aeusserstes && a.erledigt && m_logNeuGeschriebenOffen;
    aktEnde.ende();
    if (listeLesen && dienste.logNeuGeschrieben)
        dienste.logNeuGeschrieben();
    return a;
}

TSitzungAntwort TLogSitzung::speichereQSO(const TQSOSpeichernAuftrag& auftrag, TQSOSpeichernErgebnis* ergebnis)
{
    if (!m_dbcontestQSO)
        return TSitzungAntwort::abgelehnt();
    TdbContest& q = *m_dbcontestQSO;
    // The QSO is stored as judged: its multiplier columns and the values it
    // brings to the totals are those of the row as it is saved, whichever
    // field was left last (the checks judge the row only as certain fields
    // are left). A judgement that still stands is not made twice. It is the
    // row's, not the act's: a refused save keeps it with the row.
    // A duplicate saved before the stored QSO that counts for its values
    // (a past time typed, an imported record) is the first of its kind in
    // the log's order: it counts, and that QSO becomes the duplicate, as a
    // renumbering judges the log.
    if (q.clistdoppelt() && regelwerk() && dienste.contestRec && dienste.typ)
        if (const qint64 gezaehlt = regelwerk()->gezaehlterNachQSO(dienste.contestRec(), QChar(dienste.typ()), q);
            gezaehlt > 0)
            return speichereVorGezaehltem(auftrag, gezaehlt, ergebnis);
    if (!eingabeBewertet())
        bewerteEingabe();
    // The store is one transaction of its own (it puts the row back when it
    // fails): the act adds the totals once it is committed.
    TQSOSpeichernErgebnis erg;
    TSitzungAntwort a = transaktion(nullptr, Umfang::Zahlen, QString(), QString(),
                                    [&] { return speichereUndZaehle(auftrag, erg); });
    if (ergebnis)
        *ergebnis = erg;
    return a;
}

TSitzungAntwort TLogSitzung::speichereUndZaehle(const TQSOSpeichernAuftrag& auftrag, TQSOSpeichernErgebnis& erg)
{
    TdbContest& q = *m_dbcontestQSO;
    // A refused save says once that the QSO was not saved and the row
    // stays, with the failed step's reason below it (the store holds the
    // tables' own windows back). A read that failed inside it (the points
    // rule's, the time check's) refuses it as a failed write does: no QSO
    // is stored with points worked out from it.
    erg = speichereQSOTransaktion(q, auftrag);
    if (!erg.ok)
        return TSitzungAntwort::abgelehnt(erg.fehler);
    // The totals of the band take the QSO (a QSO that moved from another
    // band is counted by the recount).
    if (q.clZuBand_alt() == 0) {
        m_wagPunkte += erg.pkt;
        m_arrPunkte[std::uint8_t(m_aktBand)] += erg.pkt;
        m_wagQSO += 1;
        m_wagQSOBand += 1;
        m_arrQSO[std::uint8_t(m_aktBand)] += 1;
    }
    return TSitzungAntwort::fertig();
}

TSitzungAntwort TLogSitzung::speichereVorGezaehltem(const TQSOSpeichernAuftrag& auftrag, qint64 gezaehlt,
                                                    TQSOSpeichernErgebnis* ergebnis)
{
    TdbContest& q = *m_dbcontestQSO;
    const QString belegt = speicherFehler(SprachText(QStringLiteral("Datenbank belegt"), QStringLiteral("database busy")));
    const QString nichtGespeichert =
        speicherFehler(SprachText(QStringLiteral("Speichern abgelehnt"), QStringLiteral("commit refused")));
    // The tables' own failure windows are held back: the save answers once,
    // with the first failure's text below its own.
    const TDBFehlerSammlung sammlung;
    TQSOSpeichernErgebnis erg;
    TSitzungAntwort a = transaktion(&q, Umfang::MitMultiListen, belegt, nichtGespeichert, [&] {
        // The QSO that counted so far: a duplicate now, with no points and
        // no multiplier marks (a duplicate brings none).
        TdbContest alt(q.GetTyp(), q.GetLogNummer(), eTreiberSQLite);
        if (!alt.reloadRef(gezaehlt))
            return TSitzungAntwort::abgelehnt(nichtGespeichert);
        const char altBand = alt.clBandcode();
        const int altPunkte = alt.clPkt();
        (void)alt.setclistdoppelt(true);
        (void)alt.setclPkt(0);
        (void)alt.setclMulti(QString());
        (void)alt.setclmulti2(QString());
        if (!alt.Change(eDBChangeStd))
            return TSitzungAntwort::abgelehnt(nichtGespeichert);
        m_arrPunkte[std::uint8_t(altBand)] -= altPunkte;
        if (altBand == m_aktBand)
            m_wagPunkte -= altPunkte;
        // The multiplier lists and counters follow the log without its
        // values; the points stand as just set (unless a recount of every
        // QSO's points is due anyway). An import run judges each record
        // against the log itself and counts once, when it ends.
        nimmNeueMultiesZurueck();
        m_punkteGezaehlt = m_punkteGezaehlt || m_MultiesInitialisiert;
        m_MultiesInitialisiert = false;
        if (!m_adifImportLaeuft && !zaehleAktMulties())
            return TSitzungAntwort::abgelehnt(nichtGespeichert);
        // The new QSO counts: judged against that log, scored and stored.
        (void)q.setclistdoppelt(false);
        bewerteEingabe();
        return speichereUndZaehle(auftrag, erg);
    });
    if (!a) {
        // The row stays as typed: a duplicate, judged again at its next save.
        (void)q.setclistdoppelt(true);
        m_bewertetesBild.clear();
        if (!a.grund.isEmpty())
            a.grund = sammlung.meldung(a.grund);
    }
    if (ergebnis)
        *ergebnis = erg;
    return a;
}

namespace {

QString mitGrund(const QString& text, const QString& grund)
{
    return grund.isEmpty() ? text : text + QStringLiteral("\n\n") + grund;
}

} // namespace

QString qsoNichtGeloescht(const QString& grund)
{
    return mitGrund(QString::fromUtf8("Das QSO konnte nicht gelöscht werden; das Log bleibt, wie es war."), grund);
}

QString qsoNichtGeaendert(const QString& grund)
{
    return mitGrund(QString::fromUtf8("Das QSO konnte nicht geändert werden; das Log bleibt, wie es war."), grund);
}

TSitzungAntwort TLogSitzung::loescheQSO(qint64 ref)
{
    const QString text = qsoNichtGeloescht();
    if (!m_dbcontestQSO)
        return TSitzungAntwort::abgelehnt(text);
    TdbContest& q = *m_dbcontestQSO;
    // The tables' own failure windows are held back: the delete answers
    // once, with the first failure's text below its own.
    const TDBFehlerSammlung sammlung;
    TdbContest batchTab(q.GetTyp(), q.GetLogNummer(), eTreiberSQLite);
    TSitzungAntwort a = transaktion(&batchTab, Umfang::MitMultiListen, text, text, [&] {
        if (!q.reloadRef(ref))
            return TSitzungAntwort::abgelehnt(text);
        if (!q.Loesche())
            return TSitzungAntwort::abgelehnt(text);
        // A failed renumbering has kept its message (with the database's
        // words): it is the reason the delete was undone.
        if (!neuNummerierungImBatch(true, true, true))
            return TSitzungAntwort::abgelehnt(qsoNichtGeloescht(m_aktFehler));
        // The rebuild scored the QSOs it wrote (or they are scored now, in
        // the same batch): the header's totals and the count after the
        // commit take those sums. Scores that cannot be stored fail the
        // delete: a QSO whose score the delete moved would keep the old one.
        QString punkteFehler;
        const bool gezaehlt = punkteNachNeuaufbau(&punkteFehler);
        if (!gezaehlt && !punkteFehler.isEmpty())
            return TSitzungAntwort::abgelehnt(qsoNichtGeloescht(punkteFehler));
        if (!kopfSummenImAkt())
            return TSitzungAntwort::abgelehnt(text);
        bandFolgtLog();
        m_MultiesInitialisiert = false;
        m_punkteGezaehlt = gezaehlt;
        return TSitzungAntwort::fertig();
    });
    if (!a && !a.grund.isEmpty())
        a.grund = sammlung.meldung(a.grund);
    return a;
}

TSitzungAntwort TLogSitzung::aendereQSO(bool dosetze, const TAenderungsTexte& texte)
{
    if (!m_dbcontestQSO || m_dbcontestQSO->getWorkRefNr() <= 0)
        return TSitzungAntwort::abgelehnt(texte.nichtGeaendert);
    TdbContest& q = *m_dbcontestQSO;
    // The tables' own failure windows are held back: the change answers
    // once, with the first failure's text below its own.
    const TDBFehlerSammlung sammlung;
    TdbContest batchTab(q.GetTyp(), q.GetLogNummer(), eTreiberSQLite);
    TSitzungAntwort a = transaktion(&batchTab, Umfang::MitMultiListen, texte.belegt, texte.abgelehnt, [&] {
        if (!q.Change(eDBChangeStd))
            return TSitzungAntwort::abgelehnt(texte.nichtGeaendert);
        bool gezaehlt = false;
        if (dosetze) {
            m_MultiesInitialisiert = false;
            // A failed renumbering, or scores that cannot be stored, undo
            // the change, told as a delete's: the failed step's message is
            // the reason.
            if (!neuNummerierungImBatch(true, true, true))
                return TSitzungAntwort::abgelehnt(qsoNichtGeaendert(m_aktFehler));
            QString punkteFehler;
            gezaehlt = punkteNachNeuaufbau(&punkteFehler);
            if (!gezaehlt && !punkteFehler.isEmpty())
                return TSitzungAntwort::abgelehnt(qsoNichtGeaendert(punkteFehler));
            if (!kopfSummenImAkt())
                return TSitzungAntwort::abgelehnt(texte.abgelehnt);
        }
        // The new multipliers of the entry row are the log's now.
        for (int i = 1; i <= 100; ++i)
            m_NeuMulties[i].clear();
        m_punkteGezaehlt = gezaehlt;
        return TSitzungAntwort::fertig();
    });
    if (!a && !a.grund.isEmpty())
        a.grund = sammlung.meldung(a.grund);
    return a;
}

bool TLogSitzung::kopfSummenImAkt()
{
    // Without a header (a session of no log window) there is nothing to
    // write; a header that cannot take the totals fails the act.
    if (!kopfTabelle())
        return true;
    return bool(schreibeKopfSummen());
}

void TLogSitzung::bandFolgtLog()
{
    if (m_aktBand > 0) {
        m_wagPunkte = m_arrPunkte[int(m_aktBand)];
        m_wagQSOBand = m_arrQSO[int(m_aktBand)];
    }
}

// --- Recount -------------------------------------------------------------------------------

namespace {

bool sitzungBandGueltig(char16_t b) { return b >= u'a' && b <= u'z'; }

// Sets kind 16's deviating counting mode 1 to 0 for a count and puts it
// back at the end of the scope.
class SitzungAbweichung16 {
public:
    explicit SitzungAbweichung16(TContestRec& rec) : m_rec(rec), m_alt(rec.MultiProAbweichendMulti4)
    {
        if (m_alt == 1)
            m_rec.MultiProAbweichendMulti4 = 0;
    }
    ~SitzungAbweichung16() { m_rec.MultiProAbweichendMulti4 = m_alt; }
    SitzungAbweichung16(const SitzungAbweichung16&) = delete;
    SitzungAbweichung16& operator=(const SitzungAbweichung16&) = delete;

private:
    TContestRec& m_rec;
    std::uint8_t m_alt;
};

void sitzungTrace(const QString& s, int level)
{
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(s, level);
}

} // namespace

int TLogSitzung::zaehleBand(std::uint8_t art, char band, bool mitMulties, bool mitZaehlen,
                            ProgressWindow* fortschritt, std::int16_t& m3, std::int16_t& m2, std::int16_t& m1,
                            std::uint16_t& qso)
{
    TContLogAlle* r = regelwerk();
    TdbContest* kopf = kopfTabelle();
    if (!r || !kopf || !m_dbcontestQSO || !dienste.contestRec)
        return 0;
    return r->zaehleArtAufBand(art, band, mitMulties, mitZaehlen, dienste.contestRec(), &Multies, *kopf,
                               zaehlTabelle(), fortschritt, m3, m2, m1, qso);
}

bool TLogSitzung::zaehleAktMulties()
{
    // Once only: the totals a pass stored with its commit stand for this
    // count, any later one scores the log again.
    const bool punkteGezaehlt = std::exchange(m_punkteGezaehlt, false);
    if (!m_dbcontestQSO || !kopfTabelle() || !regelwerk() || !dienste.contestRec)
        return false;
    TContestRec& rec = dienste.contestRec();
    // Only the lists of the kinds counted here are ever filled: clearing
    // those, not the whole array, keeps the count after every save cheap.
    for (std::uint8_t art : kLogZaehlArten)
        TContLogAlle::leereMultiListe(Multies, art);
    m_wagMulti = 0;
    std::int16_t m1 = 0, m2 = 0, m3 = 0;
    std::uint16_t qso = 0;
    if (rec.MultiPro == 2 || m_aktBand != 0) {
        for (std::uint8_t art : kLogZaehlArten) {
            if (art == 16) {
                SitzungAbweichung16 ab(rec);
                m_wagMulti += zaehleBand(art, m_aktBand, true, false, nullptr, m3, m2, m1, qso);
            } else {
                m_wagMulti += zaehleBand(art, m_aktBand, true, false, nullptr, m3, m2, m1, qso);
            }
        }
    }
    if (!m_MultiesInitialisiert) {
        // A recount of every QSO follows: one after opening is not needed.
        m_nachzaehlung.reset();
        if (punkteGezaehlt) {
            // The pass stored its points with its commit.
        } else if (std::exchange(m_oeffnenMitKopfSummen, false) && (m_mitKopfSummen = uebernimmKopfSummen())) {
            // The header's totals show now; the QSOs are scored again while
            // the window shows (see punkteNachzaehlungSchritt).
            m_nachzaehlung = std::make_unique<Nachzaehlung>();
            Nachzaehlung& n = *m_nachzaehlung;
            n.tabelle = std::make_unique<TdbContest>(m_dbcontestQSO->GetTyp(), m_dbcontestQSO->GetLogNummer(),
                                                     eTreiberSQLite);
            n.lauf = std::make_unique<TPunkteLauf>(&rec, *n.tabelle, *kopfTabelle(),
                                                   dienste.punkteFunktion ? dienste.punkteFunktion()
                                                                          : TBerechnePunkteFunc());
            n.timer.setInterval(0);
            QObject::connect(&n.timer, &QTimer::timeout, [this] {
                auto schritt = [this] { punkteNachzaehlungSchritt(kNachzaehlScheibe); };
                if (dienste.geschuetzt)
                    dienste.geschuetzt(schritt);
                else
                    schritt();
            });
            n.timer.start();
        } else if (!zaehlePunkteAlle()) {
            // A recount that could not store the points has told the
            // operator itself (one message); the figures go on with the
            // points as stored.
            sitzungTrace(QStringLiteral("TLogSitzung.zaehleAktMulties: points as stored"), 0);
        }
        m_oeffnenMitKopfSummen = false;
        for (int i = 1; i <= 255; ++i)
            m_arrMulties[i] = 0;
        auto summe = [&](char band) {
            SitzungAbweichung16 ab(rec);
            int s = 0;
            for (std::uint8_t art : kLogZaehlArten)
                s += zaehleBand(art, band, false, false, nullptr, m3, m2, m1, qso);
            return s;
        };
        if (rec.MultiPro == 0 || rec.MultiPro == 2) {
            for (int i = 1; i <= 100; ++i) {
                const char16_t b = rec.BandArray[i];
                if (sitzungBandGueltig(b))
                    m_arrMulties[int(b)] += summe(char(b));
            }
        } else {
            m_arrMulties[1] += summe(char(rec.BandArray[1]));
        }
        m_MultiesInitialisiert = true;
    }
    if (m_aktBand > 0) {
        m_wagPunkte = m_arrPunkte[int(m_aktBand)];
        m_wagQSOBand = m_arrQSO[int(m_aktBand)];
    }
    return true;
}

TSitzungAntwort TLogSitzung::schreibeKopfSummen()
{
    TdbContest* kopfTab = kopfTabelle();
    TdbContest* zusTab = kopfZusTabelle();
    TContLogAlle* regeln = regelwerk();
    if (!kopfTab || !regeln || !m_dbcontestQSO || !dienste.contestRec)
        return TSitzungAntwort::abgelehnt();
    TContestRec& rec = dienste.contestRec();
    const QString text = QStringLiteral("Kopf nicht gespeichert");
    // The header and the supplement are written as one batch (inside the
    // close handling's batch when that runs one); a batch that does not
    // start writes nothing.
    return transaktion(kopfTab, Umfang::Zahlen, text, text, [&] {
        // 1-2.
        TContestKopf kopf{};
        kopfTab->getRecKopf(kopf);
        TContestKopfZus zus{};
        if (zusTab)
            zusTab->getRecKopfZus(zus);
        auto bandPunkte = [&](int i) -> std::int32_t {
            // A band the log scores on, on its first position only.
            const char16_t b = rec.BandArray[i];
            return logBandPosition(rec, b) == i ? m_arrPunkte[int(b)] : 0;
        };
        const bool mitZus = kopf.NutzeZus != 0;
        if (!mitZus) {
            std::fill(std::begin(kopf.wagKopf1), std::end(kopf.wagKopf1), std::uint16_t(0));
            kopf.wagKopf1_6_1 = kopf.wagKopf1_6_2 = kopf.wagKopf1_7_1 = kopf.wagKopf1_7_2 = 0;
            for (int i = 1; i <= 5; ++i)
                kopf.wagKopf2[i - 1] = bandPunkte(i);
            kopf.wagKopf2_6 = bandPunkte(6);
            kopf.wagKopf2_7 = bandPunkte(7);
        } else {
            std::fill(std::begin(zus.datzusQSO), std::end(zus.datzusQSO), 0);
            for (int i = 1; i <= 100; ++i)
                zus.datzusPunkte[i - 1] = bandPunkte(i);
        }

        // 3-6. The engine's count of the band list's positions: the same count
        // a fresh recount of the log takes.
        std::unique_ptr<ProgressWindow> fortschritt =
            dienste.fortschritt ? dienste.fortschritt(QStringLiteral("Neuberechnung"), 500) : nullptr;
        const TLogZaehlung zaehlung = regeln->zaehleMultisUndQSOs(rec, *kopfTab, zaehlTabelle(), fortschritt.get());
        std::array<std::int32_t, 101> multis{}, qsos{};
        std::array<std::int16_t, 101> sp1{}, sp2{}, sp3{};
        for (std::size_t i = 1; i <= 100; ++i) {
            multis[i] = std::int32_t(zaehlung.zahlen.multis[i - 1]);
            qsos[i] = std::int32_t(zaehlung.zahlen.qso[i - 1]);
            sp1[i] = zaehlung.cmulti1[i - 1];
            sp2[i] = zaehlung.cmulti2[i - 1];
            sp3[i] = zaehlung.cmulti3[i - 1];
        }

        // 7.
        if (mitZus) {
            for (int i = 1; i <= 100; ++i) {
                zus.datzusMulti[i - 1] = multis[size_t(i)];
                zus.datzusQSO[i - 1] = qsos[size_t(i)];
                zus.datzuscmulti1[i - 1] = sp1[size_t(i)];
                zus.datzuscmulti2[i - 1] = sp2[size_t(i)];
                zus.datzuscmulti3[i - 1] = sp3[size_t(i)];
            }
        } else {
            for (int i = 1; i <= 5; ++i)
                kopf.wagKopf1[i - 1] = std::uint16_t(qsos[size_t(i)]);
            if (rec.MultiPro == 0 || rec.MultiPro == 2) {
                for (int i = 1; i <= 5; ++i) {
                    kopf.wagKopf1[i + 4] = std::uint16_t(multis[size_t(i)]);
                    kopf.zcmultiKopf1[i - 1] = sp1[size_t(i)];
                    kopf.zcmultiKopf2[i - 1] = sp2[size_t(i)];
                }
                kopf.wagKopf1_6_1 = std::uint16_t(qsos[6]);
                kopf.wagKopf1_6_2 = std::uint16_t(multis[6]);
                kopf.zcmultiKopf1_6 = sp1[6];
                kopf.zcmultiKopf2_6 = sp2[6];
                kopf.wagKopf1_7_1 = std::uint16_t(qsos[7]);
                kopf.wagKopf1_7_2 = std::uint16_t(multis[7]);
                kopf.zcmultiKopf1_7 = sp1[7];
                kopf.zcmultiKopf2_7 = sp2[7];
            } else if (rec.MultiPro == 1) {
                kopf.wagKopf1[5] = std::uint16_t(multis[1]);
                kopf.zcmultiKopf1[0] = sp1[1];
                kopf.zcmultiKopf2[0] = sp2[1];
            }
        }

        // 8.
        fortschritt.reset();
        bool ok = true;
        kopfTab->setRec(kopf);
        kopfTab->getRecKopf(kopf);
        if (kopf.Nummer >= 1)
            ok = kopfTab->Change(eDBChangeStd) && ok;
        else
            kopfTab->Clear();
        if (zusTab) {
            zusTab->setRec(zus);
            zusTab->getRecKopfZus(zus);
            if (zus.Nummer >= 1)
                ok = zusTab->Change(eDBChangeStd) && ok;
            else
                zusTab->Clear();
        }
        return ok ? TSitzungAntwort::fertig() : TSitzungAntwort::abgelehnt(text);
    });
}

TSitzungAntwort TLogSitzung::nummeriereNeu(bool erzwingen, bool cmultianpassen)
{
    const QString text = QStringLiteral("Fehler beim Neuaufbau der Datenbank");
    if (!m_dbcontestQSO)
        return TSitzungAntwort::abgelehnt();
    // The tables' own failure windows are held back: a batch that fails
    // answers once, with the first failure's text below its own.
    const TDBFehlerSammlung sammlung;
    TdbContest batchTab(m_dbcontestQSO->GetTyp(), m_dbcontestQSO->GetLogNummer(), eTreiberSQLite);
    TSitzungAntwort a = transaktion(&batchTab, Umfang::MitMultiListen, text, text, [&] {
        // A failed renumbering has kept its message: it is the answer.
        if (!neuNummerierungImBatch(erzwingen, cmultianpassen, true))
            return TSitzungAntwort::abgelehnt();
        if (!m_neuAufgebaut)
            return TSitzungAntwort::fertig();
        // A rebuilt log stores its scores and the header's totals with its
        // rows, in the same transaction: its marks, points, multipliers
        // and totals are stored together or not at all.
        QString punkteFehler;
        const bool gezaehlt = punkteNachNeuaufbau(&punkteFehler);
        if (!gezaehlt && !punkteFehler.isEmpty())
            return TSitzungAntwort::abgelehnt(punkteFehler);
        if (!kopfSummenImAkt())
            return TSitzungAntwort::abgelehnt(text);
        m_MultiesInitialisiert = false;
        m_punkteGezaehlt = gezaehlt;
        return TSitzungAntwort::fertig();
    });
    if (!a && !a.grund.isEmpty())
        a.grund = sammlung.meldung(a.grund);
    return a;
}

// --- The import run ----------------------------------------------------------------------

TLogSitzung::TLaufBandFreq TLogSitzung::laufBandNominal(const QString& band, const QString& mode)
{
    auto eintrag = [&] {
        TLaufBandFreq e{band, mode, oBaender ? oBaender->BandName2Freq(band, mode) : 0, {}, {}};
        if (e.freq > 0) {
            e.text = QString::number(e.freq, 'g', 10);
            e.textWert = adifimport::StrToFreq(e.text);
        }
        return e;
    };
    if (!m_adifImportLaeuft)
        return eintrag();
    // The few band names of a file are looked up once each.
    for (const TLaufBandFreq& e : m_laufBaender.freq)
        if (e.band == band && e.mode == mode)
            return e;
    m_laufBaender.freq.push_back(eintrag());
    return m_laufBaender.freq.back();
}

QChar TLogSitzung::laufBandCode(const QString& band)
{
    if (!oBaender)
        return {};
    if (!m_adifImportLaeuft)
        return oBaender->BandName2Code(band);
    for (const TLaufBandCode& e : m_laufBaender.codes)
        if (e.band == band)
            return e.code;
    m_laufBaender.codes.push_back({band, oBaender->BandName2Code(band)});
    return m_laufBaender.codes.back().code;
}

void TLogSitzung::naechsteNummern(char band, const QString& mode, int& lfd, int& nrAufBand, int& nrAufMode)
{
    TContLogAlle* r = regelwerk();
    if (!r || !m_dbcontestQSO)
        return;
    if (!m_adifImportLaeuft) {
        r->_prim_get_Maxnummern(true, band, mode, lfd, nrAufBand, nrAufMode, *m_dbcontestQSO);
        return;
    }
    TLaufNummern& n = m_laufNummern;
    auto b = std::find_if(n.band.begin(), n.band.end(), [&](const auto& e) { return e.first == band; });
    auto m = std::find_if(n.mode.begin(), n.mode.end(), [&](const auto& e) { return e.first == mode; });
    if (n.lfdBekannt && b != n.band.end() && m != n.mode.end()) {
        lfd = n.lfd;
        nrAufBand = b->second;
        nrAufMode = m->second;
        return;
    }
    r->_prim_get_Maxnummern(true, band, mode, lfd, nrAufBand, nrAufMode, *m_dbcontestQSO);
    n.lfdBekannt = true;
    n.lfd = lfd;
    if (b != n.band.end())
        b->second = nrAufBand;
    else
        n.band.emplace_back(band, nrAufBand);
    if (m != n.mode.end())
        m->second = nrAufMode;
    else
        n.mode.emplace_back(mode, nrAufMode);
}

void TLogSitzung::laufNummernGespeichert(const TdbContest& q)
{
    TLaufNummern& n = m_laufNummern;
    if (n.lfdBekannt)
        n.lfd = std::max(n.lfd, q.cllfdNummer() + 1);
    for (auto& [band, nr] : n.band)
        if (band == q.clBandcode())
            nr = std::max(nr, q.clNrAufBand() + 1);
    // The log's look-up takes the mode's highest serial only when its mode
    // text is exactly the one asked for; a mode that differs only in case
    // or blanks is read from the log again rather than guessed.
    const QString m = q.clMode();
    for (auto it = n.mode.begin(); it != n.mode.end();) {
        if (it->first == m) {
            it->second = std::max(it->second, int(q.clNrAufMode()) + 1);
            ++it;
        } else if (it->first.trimmed().compare(m.trimmed(), Qt::CaseInsensitive) == 0) {
            it = n.mode.erase(it);
        } else {
            ++it;
        }
    }
}

// --- Points -------------------------------------------------------------------------------

bool TLogSitzung::zaehlePunkteAlle(QString* meldung)
{
    TdbContest* kopf = kopfTabelle();
    TContLogAlle* regeln = regelwerk();
    if (!m_dbcontestQSO || !kopf || !regeln || !dienste.contestRec)
        return false;
    // The points recount writes: it walks a handle of its own that reads
    // whole rows.
    TdbContest tabelle(m_dbcontestQSO->GetTyp(), m_dbcontestQSO->GetLogNummer(), eTreiberSQLite);
    return regeln->_prim_Zaehle_und_Punkte_alle(m_wagstartband, &dienste.contestRec(),
                                                QChar(dienste.typ ? dienste.typ() : char16_t(0)), m_arrPunkte, m_arrQSO,
                                                m_wagQSO, tabelle, *kopf,
                                                dienste.punkteFunktion ? dienste.punkteFunktion()
                                                                       : TBerechnePunkteFunc(),
                                                meldung);
}

bool TLogSitzung::uebernimmKopfSummen()
{
    TdbContest* kopfTab = kopfTabelle();
    if (!kopfTab || !m_dbcontestQSO || !dienste.contestRec)
        return false;
    // The totals a closing stored, and nothing written since: a log marked
    // in work was left open by a program that ended without closing it.
    TContestKopf kopf{};
    kopfTab->getRecKopf(kopf);
    if (kopf.Nummer <= 0 || kopf._InArbeit != 0)
        return false;
    TContestKopfZus zus{};
    if (kopf.NutzeZus) {
        TdbContest* zusTab = kopfZusTabelle();
        if (!zusTab)
            return false;
        zusTab->getRecKopfZus(zus);
        if (zus.Nummer <= 0)
            return false;
    }
    const TContestRec& rec = dienste.contestRec();
    const TLogBandZahlen z = logBandZahlen(kopf, zus);
    TArrLongint255 punkte{}, qsos{};
    std::int64_t qsoSumme = 0;
    for (int i = 1; i <= 100; ++i) {
        const char16_t b = rec.BandArray[i];
        if (logBandPosition(rec, b) != i)
            continue;
        punkte[int(b)] = std::int32_t(z.punkte[std::size_t(i - 1)]);
        qsos[int(b)] = std::int32_t(z.qso[std::size_t(i - 1)]);
        qsoSumme += z.qso[std::size_t(i - 1)];
    }
    // Only a header that counts every QSO of the log: QSOs written since
    // by other means, QSOs on a band the list no longer has, or a count
    // too large for the header's field are recounted at once.
    const int anzahl = m_dbcontestQSO->UsedRecs();
    if (anzahl != qsoSumme)
        return false;
    // The band to start on: the last QSO's, as the recount finds it.
    char startband = 0;
    TdbContest& t = zaehlTabelle();
    if (anzahl > 0) {
        if (!t.Letzte(4, eDBLimit1))
            return false;
        startband = t.clBandcode();
    }
    m_arrPunkte = punkte;
    m_arrQSO = qsos;
    m_wagQSO = anzahl + 1;
    m_wagstartband = startband;
    return true;
}

bool TLogSitzung::punkteNachzaehlungSchritt(std::chrono::milliseconds budget)
{
    if (!m_nachzaehlung)
        return true;
    Nachzaehlung& n = *m_nachzaehlung;
    TPunkteLauf& lauf = *n.lauf;
    // A refused slice is told after the slice, with its batch closed and
    // the session's figures whole: the message's own event loop may run
    // the next slice, or an act that finishes the walk.
    std::optional<std::pair<int, QString>> meldung;
    try {
        // Each slice is one batch: the points of its QSOs are stored, or
        // none of them; a refused slice ends the scoring, the rest of the
        // walk only sums the points as stored.
        const TabellenFehlerSammeln sammeln{n.tabelle.get()};
        TdbTransaktion batch(*n.tabelle);
        if (!batch.gestartet())
            lauf.setzeGescheitert();
        QElapsedTimer uhr;
        uhr.start();
        while (!lauf.schritte(budget.count() < 0 ? -1 : 50) && uhr.elapsed() < budget.count()) {
        }
        const bool gescheitert = lauf.gescheitert() || sammeln.leseFehler();
        if (gescheitert && batch.gestartet())
            batch.rollback();
        const bool gespeichert = !gescheitert && batch.commit();
        lauf.batchEnde(gespeichert);
        if (!gespeichert) {
            lauf.setzeGescheitert();
            if (!std::exchange(n.gemeldet, true))
                meldung.emplace(batch.gestartet() ? lauf.anzahl() : -1, sammeln.ersterFehler());
        }
    } catch (...) {
        // The slice's batch is undone; the next count scores the log anew.
        m_nachzaehlung.reset();
        m_MultiesInitialisiert = false;
        throw;
    }
    const bool ende = lauf.amEnde();
    if (ende) {
        m_arrPunkte = lauf.punkte;
        m_arrQSO = lauf.qso;
        m_wagQSO = lauf.wagqso;
        m_nachzaehlung.reset();
        if (dienste.nachgezaehlt)
            dienste.nachgezaehlt();
    }
    if (meldung)
        punkteNichtGespeichertMelden(meldung->first, meldung->second, true);
    return ende;
}

void TLogSitzung::vollendePunkteNachzaehlung()
{
    while (!punkteNachzaehlungSchritt(std::chrono::milliseconds(-1))) {
    }
}

bool TLogSitzung::uebernimmPassPunkte()
{
    if (!m_passPunkte.da)
        return false;
    m_passPunkte.da = false;
    m_arrPunkte = m_passPunkte.punkte;
    m_arrQSO = m_passPunkte.qso;
    m_wagQSO = m_passPunkte.wagqso;
    m_wagstartband = m_passPunkte.startband;
    return true;
}

bool TLogSitzung::punkteNachNeuaufbau(QString* meldung) { return uebernimmPassPunkte() || zaehlePunkteAlle(meldung); }

// --- Figures ------------------------------------------------------------------------------

TLogSumme TLogSitzung::summen() const
{
    if (!dienste.contestRec)
        return {};
    const TContestRec& rec = dienste.contestRec();
    return logSumme(rec, char(dienste.typ ? dienste.typ() : char16_t(0)),
                    logBandZahlen(rec, m_arrQSO, m_arrPunkte, m_arrMulties));
}

TLogSitzung::TSummenVergleich TLogSitzung::vergleicheMitNeuzaehlung()
{
    vollendePunkteNachzaehlung();
    TSummenVergleich v;
    v.sitzung = summen();
    TdbContest* kopfTab = kopfTabelle();
    if (!m_dbcontestQSO || !kopfTab || !dienste.contestRec)
        return v;
    const enumContest qsoTyp = m_dbcontestQSO->GetTyp();
    const int logNr = m_dbcontestQSO->GetLogNummer();
    TContestKopf kopf{};
    kopfTab->getRecKopf(kopf);
    TdbContest kopfNeu(eContestKopf, 0, eTreiberSQLite);
    if (!kopfNeu.FindeNr(kopf.Nummer))
        return v;
    const TContestRec& rec = dienste.contestRec();
    TContLogAlle regeln(qsoTyp, logNr);
    TdbContest q(qsoTyp, logNr, eTreiberSQLite);
    TdbContest temp(qsoTyp, logNr, eTreiberSQLite);
    TContestPunkteFkt punkte;
    const char16_t typ = dienste.typ ? dienste.typ() : char16_t(0);
    punkte.GetTyp = [typ] { return typ; };
    punkte.dbContestTempIntern = &temp;
    punkte.regelwerk = &regeln;
    // The recount stores every QSO's points again: inside a batch that is
    // undone, so that the check changes nothing.
    TdbTransaktion batch(q);
    const TLogZaehlung neu = regeln.zaehleLogNeu(rec, kopfNeu, q, punkte.alsFunktion());
    batch.rollback();
    v.neu = logSumme(rec, char(typ), neu.zahlen);
    v.gleich = v.neu == v.sitzung;
    return v;
}

} // namespace melvok
