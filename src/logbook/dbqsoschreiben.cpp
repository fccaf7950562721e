// TdbQSO: the writes with the project's record counts, recounting,
// copying, and the correction pass of a current-layout logbook.

#include "logbook/dbqso.h"
#include "logbook/lbfeldalt.h"

#include "core/dates/hpdates.h"
#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "logbook/qsokatalog.h"
#include "logbook/qsomatch.h"
#include "settings/project.h"
#include "settings/setups.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <cstring>

namespace melvok {

namespace {

bool& dqsDatenpruefungGemeldet()
{
    static bool gemeldet = false;
    return gemeldet;
}

// The window system may paint and run timers while the rewrite goes on,
// but takes no input: no window can be closed, and no command started,
// that would work on the table under the rewrite.
void dqsFensterPumpe()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool dqsIstQsoRolle(enumLbWas w) { return w == eLbQSO || w == eLbQSO2; }
bool dqsIstEBG(enumLbWas w) { return w == eLbFiEingereicht || w == eLbFiBestaetigt || w == eLbFiGesperrt; }
bool dqsIstAuswahl(enumLbWas w) { return w == eLbFiVorauswahl || w == eLbFiAuswahl; }

} // namespace

void LogbuchKorrekturPass(TdbProject* project, enumTreiberTyp TreiberTyp)
{
    TdbQSO q(project, eQSOLXV3, eDBFlushNein, QString(), TreiberTyp, false);
    q.Korrektur(false);
}

bool TdbQSO::datenpruefungGemeldet() { return dqsDatenpruefungGemeldet(); }
void TdbQSO::setDatenpruefungGemeldet(bool b) { dqsDatenpruefungGemeldet() = b; }

// --- Counts ----------------------------------------------------------------------------

TdbQSO::Zaehlgruppe TdbQSO::zaehlgruppe() const
{
    switch (eLbWas) {
    // eLbLogLCS opens the logbook; it counts with the logbook in every
    // operation, so adding and deleting through it stay in balance.
    case eLbLog: case eLbExpLog: case eLbLog2: case eLbLogLCS: case eLbQsoEing: case eLbLabelLog: return ZgLog;
    case eLbQSO2: case eLbExpQSO2: case eLbDXAW: case eLbUndo: return ZgKeine;
    default: return ZgQSO;
    }
}

bool TdbQSO::hatProjektAnzahl() const
{
    switch (Typ) {
    case eQSOLXV3: case eQSOQXV3: case eQSOLXv3_2: case eQSOLDXAW: case eQSOLUndo: case eQSOLB6: case eQSOQXv3_2:
        return true;
    default: return false;
    }
}

bool TdbQSO::zaehltMit() const { return dbProjectFest && hatProjektAnzahl(); }

void TdbQSO::anzahlPlus(int delta)
{
    if (!zaehltMit())
        return;
    const Zaehlgruppe g = zaehlgruppe();
    if (g == ZgKeine)
        return;
    const std::int32_t alt = g == ZgLog ? dbProjectFest->LogbuchAnzahl() : dbProjectFest->QSOAnzahl();
    // A delete never takes a count below 0.
    if (delta < 0 && alt <= 0)
        return;
    if (g == ZgLog)
        dbProjectFest->setLogbuchAnzahl(alt + delta);
    else
        dbProjectFest->setQSOAnzahl(alt + delta);
}

void TdbQSO::anzahlSetzen(int wert)
{
    if (!zaehltMit())
        return;
    switch (zaehlgruppe()) {
    case ZgLog: dbProjectFest->setLogbuchAnzahl(wert); break;
    case ZgQSO: dbProjectFest->setQSOAnzahl(wert); break;
    case ZgKeine: break;
    }
}

std::int32_t TdbQSO::anzahl() const
{
    if (!zaehltMit())
        return -1;
    switch (zaehlgruppe()) {
    case ZgLog: return dbProjectFest->LogbuchAnzahl();
    case ZgQSO: return dbProjectFest->QSOAnzahl();
    case ZgKeine: break;
    }
    return -1;
}

bool TdbQSO::anzahlSpeichern(int wert, enumDBChangeTyp Fast, const QString& vonwo)
{
    const std::int32_t alt = anzahl();
    if (alt < 0 || alt == wert)
        return true; // no count, or the stored one holds already
    anzahlSetzen(wert);
    if (projektSpeichern(Fast, vonwo, false))
        return true;
    // Reported by the project table; memory keeps what is stored, so the
    // next count tries again.
    anzahlSetzen(alt);
    return false;
}

bool TdbQSO::projektSpeichern(enumDBChangeTyp Fast, const QString& vonwo, bool mitObjektFlush)
{
    if (!mitObjektFlush)
        return dbProjectFest->Change(Fast, vonwo);
    const enumDBFlushMode vorher = dbProjectFest->getFlush();
    dbProjectFest->setFlush(flush);
    const bool r = dbProjectFest->Change(Fast, vonwo);
    dbProjectFest->setFlush(vorher);
    // A failed save was reported by the project table; the count stays in
    // the project object and the next recount stores the table's figure.
    return r;
}

template <typename F> bool TdbQSO::mitFlush(F schreibe)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    const enumDBFlushMode vorher = getFlushPrim(db);
    (void)setFlushPrim(db, flush);
    const bool r = schreibe();
    (void)setFlushPrim(db, vorher);
    return r;
}

int TdbQSO::getAnzQSO()
{
    switch (Typ) {
    case eQSOLXV3: case eQSOLXv3_2: return dbProjectFest ? dbProjectFest->LogbuchAnzahl() : 0;
    case eQSOQXV3: case eQSOQXv3_2: return dbProjectFest ? dbProjectFest->QSOAnzahl() : 0;
    case eQSOLA2000: case eQSOLDXAW: case eQSOLUndo: case eQSOQA2000: return UsedRecs();
    default: return 0;
    }
}

enumProject TdbQSO::getProjectTyp() const { return dbProjectFest ? dbProjectFest->GetTyp() : eProjectProject; }

// --- Writes ----------------------------------------------------------------------------

bool TdbQSO::projektInGleicherDatenbank()
{
    TdbTreiber* q = getDB();
    TdbTreiber* p = dbProjectFest ? dbProjectFest->getDB() : nullptr;
    return q && p && q->SqLiteTreiber && p->SqLiteTreiber && q->SqLiteTreiber->connection()
           && q->SqLiteTreiber->connection() == p->SqLiteTreiber->connection();
}

template <typename F> bool TdbQSO::mitProjektAnzahl(F schreibe, int delta, bool speichern)
{
    if (!zaehltMit())
        return schreibe();
    if (!speichern) {
        // The caller saves the project later (a batch of its own).
        const bool r = schreibe();
        if (r)
            anzahlPlus(delta);
        return r;
    }
    const std::int32_t altLog = dbProjectFest->LogbuchAnzahl();
    const std::int32_t altQso = dbProjectFest->QSOAnzahl();
    auto zaehlerZurueck = [&] {
        dbProjectFest->setLogbuchAnzahl(altLog);
        dbProjectFest->setQSOAnzahl(altQso);
    };
    TdbTreiber* db = getDB();
    if (!db || !db->SqLiteTreiber) {
        // A record file cannot undo a write: the row first, then its count,
        // each answer checked.
        if (!schreibe())
            return false;
        anzahlPlus(delta);
        if (!projektSpeichern(eDBChangeFast, QString(), true)) {
            zaehlerZurueck();
            return false;
        }
        return true;
    }
    // The logbook and its project lie in one database: one batch holds the
    // row and the count. A project elsewhere (the QSO work table) is saved
    // inside the batch too, and put back should the batch not be stored.
    const bool gemeinsam = projektInGleicherDatenbank();
    TdbTransaktion batch(*this);
    if (!batch.gestartet())
        return false;
    if (!schreibe())
        return false; // the guard undoes the batch
    anzahlPlus(delta);
    if (!projektSpeichern(eDBChangeFast, QString(), true)) {
        // Reported by the project table; the row goes with the batch.
        zaehlerZurueck();
        return false;
    }
    if (!batch.commit()) {
        zaehlerZurueck();
        // The project was stored outside the batch: its count goes back
        // too. A failure there is reported by the project table; the next
        // recount stores the table's figure.
        if (!gemeinsam && !projektSpeichern(eDBChangeFast, QStringLiteral("TdbQSO: Zaehler zurueck"), true)
            && oProgrammFkt)
            oProgrammFkt->SQLMonitor(QStringLiteral("TdbQSO: project count not put back"), 0);
        return false;
    }
    return true;
}

bool TdbQSO::Add(enumDBAddTyp Fast, bool MitProjectChange)
{
    return mitProjektAnzahl([&] { return mitFlush([&] { return TdbQSOBase::Add(Fast); }); }, 1, MitProjectChange);
}

bool TdbQSO::Change(enumDBChangeTyp Fast)
{
    return mitFlush([&] { return TdbQSOBase::Change(Fast); });
}

bool TdbQSO::Loesche()
{
    return mitProjektAnzahl([&] { return mitFlush([&] { return TdbBase::Loesche(); }); }, -1, true);
}

bool TdbQSO::LoescheSchnell()
{
    const bool r = mitFlush([&] { return TdbBase::Loesche(); });
    if (r)
        anzahlPlus(-1);
    return r;
}

bool TdbQSO::LeereTabelle(bool loeschen)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    const QString vonwo = QStringLiteral("TdbQSO.LeereTabelle");
    // The emptying and the count of none are one act where the project lies
    // in the logbook's database: one batch, opened on the project's table
    // (emptying ends a batch of this table's own, so none of it may be open).
    if (anzahl() > 0 && db->SqLiteTreiber && !db->SqLiteTreiber->inTransaction && projektInGleicherDatenbank()) {
        TdbTransaktion batch(*dbProjectFest);
        if (!batch.gestartet())
            return false; // reported by the project table; nothing emptied
        const std::int32_t alt = anzahl();
        // A table that cannot be emptied (the driver reported it) keeps
        // its rows, and so its count; so does one whose count cannot be
        // stored: the guard undoes the batch.
        const bool r = TdbBase::LeereTabelle(loeschen) && anzahlSpeichern(0, eDBChangeStd, vonwo);
        Clear();
        if (!r)
            return false;
        if (!batch.commit()) {
            anzahlSetzen(alt);
            return false;
        }
        return true;
    }
    // Elsewhere (the project in another database, a table without a count)
    // the emptying is stored first and its count after it.
    const bool r = TdbBase::LeereTabelle(loeschen);
    Clear();
    if (r)
        (void)anzahlSpeichern(0, eDBChangeStd, vonwo);
    return r;
}

int TdbQSO::Zaehle(const TSqlBedingung& sqlzusatz, const QString& distinct)
{
    TdbTreiber* db = getDB();
    if (!db)
        return 0;
    const int fehlerVorher = db->SqLiteTreiber ? db->SqLiteTreiber->lesefehler() : 0;
    const int n = TdbBase::Zaehle(sqlzusatz, distinct);
    // The whole table's count is the project's; a count that failed (0,
    // reported by the driver) is not, and a count that did not change is
    // not written again.
    const bool gelesen = !db->SqLiteTreiber || db->SqLiteTreiber->lesefehler() == fehlerVorher;
    if (sqlzusatz.isEmpty() && gelesen)
        (void)anzahlSpeichern(n, eDBChangeFast, QStringLiteral("TdbQSO.Zaehle"));
    return n;
}

// --- Copies ----------------------------------------------------------------------------

bool TdbQSO::CopyFrom(TdbBase* d, enumDBcopyWie wie, bool schnell, const QString& Zusatz, bool MitProjectChange)
{
    if (!dbProjectFest || !d)
        return false;
    auto* dq = dynamic_cast<TdbQSO*>(d);
    if (wie == eDBcopyAdd && dq && schnell && TreiberTyp == eTreiberSQLite && d->TreiberTyp == eTreiberSQLite) {
        const bool r = CopyAddSQL(*dq, Zusatz);
        if (r && zaehltMit()) {
            anzahlPlus(1);
            if (MitProjectChange)
                (void)projektSpeichern(eDBChangeFast, QString(), true);
        }
        return r;
    }
    auto* quelle = dynamic_cast<TdbQSOBase*>(d);
    if (!quelle)
        return false;
    const TLLogbuch* ll = dbProjectFest->getLLP();
    const std::uint8_t dateiTyp = ll ? ll->DateiTyp : 0;
    if (dateiTyp == 5) {
        const TLogBuchA2000 a = quelle->getRecA2000();
        Clear();
        setRec(a);
    } else {
        const std::int32_t autore = getAutore();
        // Taken before the clear: d may be this object.
        TLogbuchQy r = quelle->getRecXv3();
        if (wie == eDBcopyAdd)
            Clear();
        if (TreiberTyp == eTreiberSQLite && d->TreiberTyp == eTreiberIsam) {
            TdbTreiber* db = getDB();
            char* w = db ? db->trGetPRec(false) : nullptr;
            if (!w)
                return false;
            std::memcpy(w, &r, sizeof r);
            const std::int32_t l = r.LBLaenge < 0 ? 0 : (r.LBLaenge > kLBBlock ? kLBBlock : r.LBLaenge);
            return db->trAdd(eDBAddStd, l + kLogbuchQyKopf);
        }
        const bool eigeneNr = dateiTyp == 9 && (Typ == eQSOQXV3 || Typ == eQSOQXv3_2 || Typ == eQSOLDXAW);
        if (!eigeneNr)
            r.autore = autore;
        switch (dateiTyp) {
        case 1: r.LBLaenge = ll->Satzlaenge; break;
        case 2: case 3: r.LBLaenge = std::int32_t(r.LB[0]) + 1; break;
        case 6:
            // The used length covers the label texts up to the last one that
            // holds anything: an empty text (length byte 0) before others
            // must not end the record, or the texts after it would be lost.
            r.LBLaenge = LBLabelLaenge(r);
            break;
        default: break;
        }
        setRec(r);
    }
    switch (wie) {
    case eDBcopyAdd: return schnell ? Add(eDBAddFast, false) : Add(eDBAddStd, true);
    case eDBcopyAddFastChecked: return Add(eDBAddFastChecked, false);
    case eDBcopyChange: return Change(schnell ? eDBChangeFast : eDBChangeStd);
    case eDBcopyPrim: return true;
    }
    return false;
}

bool TdbQSO::CopyAddSQL(TdbQSO& db2, const QString& zusatz)
{
    if (TreiberTyp != eTreiberSQLite || db2.TreiberTyp != eTreiberSQLite)
        return false;
    QString wer;
    const enumLbWas b = db2.eLbWas;
    if (dqsIstQsoRolle(eLbWas))
        wer = QStringLiteral("QSO");
    if (dqsIstEBG(eLbWas) && b == eLbFiGesamt)
        wer = QStringLiteral("LOG2DIPEBG");
    if (dqsIstEBG(eLbWas) && dqsIstAuswahl(b))
        wer = QStringLiteral("DIP2DIPEBG");
    if (dqsIstAuswahl(eLbWas) && b == eLbFiGesamt)
        wer = QStringLiteral("LOG2DIP");
    if (dqsIstAuswahl(eLbWas) && dqsIstEBG(b))
        wer = QStringLiteral("DIPEBG2DIP");
    return CopyAddSQLPrim(db2, wer, zusatz);
}

// --- Correction pass -------------------------------------------------------------------

void TdbQSO::Korrektur(bool erzwingen)
{
    if (oSetups && oSetups->getWeitere()->Upd.Datenbankenschnellschliessen)
        return;
    if (Typ != eQSOLXV3 || !dbProjectFest)
        return;

    // The DXCC "Z6" was given before 21 January 2018 by mistake: those
    // QSOs lose their DXCC. The search looks only at QSOs before that day
    // (in whatever order the key sorts them) and passes over a QSO that
    // could not be saved, which would otherwise be found again for ever.
    const QString dmy = QStringLiteral("dd.mm.yyyy");
    const std::int32_t grenze = ToDates::DateStringToDate(QStringLiteral("21.01.2018"), dmy);
    TSqlBedingung vorGrenze;
    if (oMatchQSO)
        vorGrenze = oMatchQSO->ErstelleSQL(1, eMatchKleinerAls, QStringLiteral("20180121"), dbProjectFest, false);
    QVariantList uebergangen;
    int geaendert = 0;
    for (;;) {
        TSqlBedingung w = vorGrenze;
        for (const QVariant& nr : uebergangen) {
            if (!w.isEmpty())
                w.append(QStringLiteral(" AND "));
            w.append(QStringLiteral("(hrowID <> ?)"), {nr});
        }
        if (!SearchDXCC(QStringLiteral("Z6"), eDBLimit1, eDBSearchCheckedGleich, w))
            break;
        if (LbGet(3) != QLatin1String("Z6"))
            break;
        if (ToDates::DateStringToDate(LbGet(1), dmy) >= grenze)
            break;
        const std::int32_t nr = getAutore();
        if (LbSet(3, QString()) && Change(eDBChangeFast)) {
            ++geaendert;
        } else {
            // The driver reported the failed write; the QSO keeps its DXCC.
            uebergangen << nr;
        }
    }
    if (geaendert > 0)
        userDialogs().hpHinweis(QStringLiteral("ORVALIS"), QStringLiteral("Logbuch ") + dbProjectFest->Name(),
                                QStringLiteral("Z6: Die DXCC-Zuordnung wurde im aktuellen Log geändert. Bauen Sie "
                                               "über den Menüpunkt \"Statistik\" die Statistik neu auf."),
                                false);

    // The data check: a log whose derived columns were never stored (or,
    // forced, where fewer hold them than hold a call) is rewritten.
    const int N = Zaehle(TSqlBedingung(), QStringLiteral("*"));
    if (N == 0)
        return;
    TdbTreiber* db = getDB();
    auto nichtLeer = [&](int spalte) {
        // A field without a column in the table cannot be checked: it
        // counts as filled throughout (asking would only report an error).
        const QString name = LbSQLName(dbProjectFest, spalte);
        if (name.isEmpty() || !db || (db->SqLiteTreiber && db->SqLiteTreiber->Felder.indexOf(name) <= 0))
            return N;
        const TSqlBedingung b = oMatchQSO ? oMatchQSO->ErstelleSQL(spalte, eMatchNichtLeer, QString(),
                                                                   dbProjectFest, false, eStrNoTest)
                                          : TSqlBedingung();
        return b.isEmpty() ? N : Zaehle(b, QStringLiteral("*"));
    };
    const int A = nichtLeer(47);
    const int B = nichtLeer(45);
    const int C = erzwingen ? nichtLeer(2) : B;
    if (B != 0 && B == C)
        return;
    if (!datenpruefungGemeldet()) {
        const QString text =
            (A <= 0 ? QStringLiteral("Die Überprüfung findet nach dem letzten Update einmalig für jedes Logbuch statt.")
                    : QStringLiteral("Diese Wiederholungs-Überprüfung findet jetzt noch einmal für jedes Logbuch statt."))
            + QLatin1Char('\n')
            + QStringLiteral("Falls dabei Fehler gemeldet werden, nehmen Sie bitte mit der Hotline Kontakt auf.");
        userDialogs().hpWeiter(QStringLiteral("Datenüberprüfung"), QStringLiteral("Das aktuelle Logbuch wird jetzt geprüft."),
                               text, false);
        setDatenpruefungGemeldet(true);
    }
    if (!PostNeueFelder()) {
        // Rolled back and reported; the next open checks the log again.
    }
}

bool TdbQSO::PostNeueFelder()
{
    if (!dbProjectFest)
        return false;
    TdbQSO Q(dbProjectFest, Typ, eDBFlushNein, QString(), eTreiberSQLite, false);
    TdbTreiber* db = Q.getDB();
    if (!db || !db->SqLiteTreiber)
        return false;
    TSqLiteDriver& drv = *db->SqLiteTreiber;
    drv.InitQuery(1);
    const int n = Q.getAnzQSO();
    std::unique_ptr<ProgressWindow> fenster = createProgressWindow();
    fenster->Init(nullptr, QStringLiteral("Überprüfe Logbuch ") + dbProjectFest->Name() + QStringLiteral(" ..."),
                  QString(), n, false, false, false);
    fenster->Execute();

    // Inside a batch of another object on this driver the rewrite becomes
    // part of it, and that batch's owner commits or rolls back.
    TdbTransaktion batch(Q);
    if (!batch.gestartet())
        return false; // reported by the driver
    const int vorherQuery = drv.getAktFDQuery();
    drv.setAktFDQuery(0);
    bool ok = true;
    int anzahl = 0;
    bool weiter = Q.Erste(eKAll, eDBLimitAll);
    while (weiter) {
        ++anzahl;
        if (anzahl % 1000 == 0) {
            bool abbruch = false;
            fenster->UpdateAnzeige(QString(), anzahl, abbruch, n);
            dqsFensterPumpe();
            drv.setAktFDQuery(0);
        }
        // The walk keeps its result on query 0 while the write re-finds
        // and stores the record through query 1.
        drv.setAktFDQuery(1);
        const bool geschrieben = Q.Change(eDBChangeFast);
        drv.setAktFDQuery(0);
        if (!geschrieben) {
            ok = false;
            break;
        }
        weiter = Q.Naechste(false, true);
    }
    drv.setAktFDQuery(vorherQuery);
    // A failed write was reported by the driver: nothing of the rewrite
    // stays (the guard undoes its batch); a failed commit is rolled back
    // and reported.
    return ok && batch.commit();
}

} // namespace melvok
