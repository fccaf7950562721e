// The data half of saving a QSO: serial texts, the whole-QSO test, the one
// transaction of the store, the protocol file and what the call database
// learns.
#include "contestlog/speichern/qsospeichern.h"

#include "contest/definitions/contesttype.h"
#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "core/hooks.h"
#include "core/services/files/anhangdatei.h"
#include "core/services/files/textdatei.h"
#include "core/services/programmfkt.h"
#include "core/services/statistikentype.h"
#include "core/text/zeichen.h"
#include "refdata/dbcall.h"
#include "refdata/prefix.h"
#include "storage/sqlite/dbfenstersammeln.h"
#include "storage/sqlite/freierplatz.h"
#include "storage/sqlite/sqlitedb.h"
#include "storage/sqlite/sqlitedriver.h"
#include "storage/table/dbtreiber.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace melvok {

namespace {

void speichernTrace(const QString& s, int level)
{
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(s, level);
}

// A backup of ONE typed QSO (the table object's edit copies), to put the
// entry back after a failed store; not a buffer of log records.
struct QSOEingabeSicherung {
    TContLog fix{};
    TContLogVar var{};
    TContLog99 rec99{};
    explicit QSOEingabeSicherung(const TdbContest& q)
        : fix(q.neuRecContestQSO), var(q.neuRecContestQSOVar), rec99(q.neuRecContestQSO99)
    {
    }
    // Through the record setters, so a value the failed attempt could not
    // take no longer blocks the next write.
    void zurueck(TdbContest& q) const
    {
        q.neuRecContestQSO = fix;
        q.neuRecContestQSO99 = rec99;
        const TContLogVar lesen = q.iRecContestQSOVar;
        q.setRec__(var);
        q.iRecContestQSOVar = lesen;
    }
};

// Whether a stored QSO has the date and time of the edit copy: only then can
// the add have been refused for its key.
bool zeitBelegt(TdbContest& qso)
{
    TdbContest zweit(qso.GetTyp(), qso.GetLogNummer(), eTreiberSQLite);
    return zweit.Zaehle(TSqlBedingung(QStringLiteral("(Datum=?) AND (Zeit=?)"), {qso.clDatum(), qso.clZeit()}),
                        QStringLiteral("*"))
           > 0;
}

// The first failure the tables reported while schritt ran; empty when none.
template <class Schritt>
QString gesammelt(Schritt&& schritt)
{
    const TDBFehlerSammlung sammlung;
    schritt();
    return sammlung.anzahl > 0 ? sammlung.ersterText : QString();
}

} // namespace

QString speicherFehler(const QString& was)
{
    return SprachText(QString::fromUtf8("Das QSO wurde nicht gespeichert (%1). Die Eingabe bleibt stehen."),
                      QStringLiteral("The QSO was not saved (%1). The entry stays as typed."))
        .arg(was);
}

// --- Serial texts ------------------------------------------------------------------

bool istLfdNrArt(std::int32_t art) { return art == eRSTLfdNr || art == eRSTLfdNrMode || art == eRSTLfdNrBand; }

QString fuelleEmpfangeneLfdNr(const QString& t, bool lfdNr000)
{
    if (!t.isEmpty() && t != QLatin1String("NM") && zeichen::nurZiffern(t))
        return t.rightJustified(3, QLatin1Char('0'));
    return lfdNr000 ? QStringLiteral("000") : t;
}

QString fuelleLfdNrTeil(const QString& t)
{
    const QString s = t.trimmed();
    if ((s.size() == 1 || s.size() == 2) && zeichen::nurZiffern(s))
        return s.rightJustified(3, QLatin1Char('0'));
    return s;
}

QString fuelleLfdNrInRST(const QString& rst, std::int32_t kind2, std::int32_t kind3)
{
    if (!istLfdNrArt(kind2) && !istLfdNrArt(kind3))
        return rst;
    QString s1, s2, s3, s4;
    contlogZerlegeRST(rst, s1, s2, s3, s4);
    if (istLfdNrArt(kind2))
        s2 = fuelleLfdNrTeil(s2);
    else
        s3 = fuelleLfdNrTeil(s3);
    return contlogErstelleRST(s1, s2, s3, s4);
}

QString normalisiereFeld4(const QString& s)
{
    QString t = s;
    if (t.contains(QLatin1Char('-')) && !t.contains(QLatin1Char('/')))
        t[t.indexOf(QLatin1Char('-'))] = QLatin1Char('/');
    if (t.contains(QLatin1Char('+')) && !t.contains(QLatin1Char('/')))
        t[t.indexOf(QLatin1Char('+'))] = QLatin1Char('/');
    for (int i = 0; i < t.size(); ++i) {
        if (!t[i].isDigit())
            continue;
        if (i == 0)
            return QLatin1Char('/') + t;
        if (t.left(i).contains(QLatin1Char('/')))
            return t;
        return t.left(i) + QLatin1Char('/') + t.mid(i);
    }
    return t;
}

// --- The whole-QSO test ---------------------------------------------------------------

TPruefeQSOErgebnis pruefeQSODaten(TdbContest& qso, const TContestRec& rec, TContLogAlle& regeln,
                                  const TPruefeQSOEingabe& e)
{
    TPruefeQSOErgebnis erg;
    const QString call = qso.clCALL();
    const std::int32_t zeit = qso.clZeit();
    // Midnight is a valid QSO time; the day has 86,400 seconds.
    const bool datumZeitOk = qso.clDatum() > 0 && zeit >= 0 && zeit < 86400;
    bool r = datumZeitOk && TContLogAlle::Callok(call) == 0;
    // A refusal keeps the reason of the test that made it.
    auto grund = [&](TPruefeQSOGrund g) {
        if (!r && erg.grund == TPruefeQSOGrund::Keiner)
            erg.grund = g;
    };
    grund(datumZeitOk ? TPruefeQSOGrund::Call : TPruefeQSOGrund::DatumZeit);
    if (r && rec.SWLMode)
        r = !qso.clCall2().trimmed().isEmpty();
    grund(TPruefeQSOGrund::ZweitesCall);
    QString kurz;
    auto code = [&](std::uint8_t a) {
        if (a == 2 || a == 3)
            erg.doppelt = true;
        else if (a == 1)
            r = false;
    };
    auto boolTest = [&](bool frei) {
        if (!frei)
            r = false;
    };
    if (r && !e.callBandModeFrei)
        code(regeln._prim_Check_CallBandMode_nvorhanden(call, e.aktBand, e.aktMode, rec, qso, kurz));
    if (r)
        code(regeln._prim_Check_CallBand_nvorhanden(call, e.aktBand, rec, qso, e.typ, kurz));
    if (r)
        boolTest(regeln._prim_Check_CallModeCWSSBDigi_nvorhanden(call, e.aktMode, rec, qso, kurz));
    if (r && rec.Callbegrenzung == CallSpecial)
        boolTest(regeln._prim_Check_CallSpecial_VFDBTage_nvorhanden(call, e.aktBand, qso.clDatum(), rec, qso, e.typ,
                                                                   kurz));
    if (r)
        code(regeln._prim_Check_CallDoppelt_nvorhanden(call, rec, qso, kurz));
    grund(TPruefeQSOGrund::Doppelt);
    if (!r && !kurz.isEmpty()) {
        QString k = kurz;
        k.replace(QStringLiteral("\r\n"), QStringLiteral(":"));
        k.replace(QLatin1Char('\n'), QLatin1Char(':'));
        k.replace(QLatin1Char('\r'), QLatin1Char(':'));
        erg.partnerText = QStringLiteral("SCHON GEARBEITET: ") + k;
    }
    if (r && (!rec.DOKErlaubtArray[1].isEmpty() || rec.DistriktErlaubtArray[1] != 0)) {
        const QString dok = qso.clDOK().trimmed();
        bool dokPasst = false;
        const bool dokListe = !rec.DOKErlaubtArray[1].isEmpty();
        if (dokListe) {
            for (int i = 1; i <= 100; ++i) {
                const QString d = rec.DOKErlaubtArray[i].str();
                if (!d.isEmpty() && d == dok) {
                    dokPasst = true;
                    break;
                }
            }
            r = dokPasst;
        }
        const char16_t erster = rec.DistriktErlaubtArray[1];
        if (erster != 0 && (!dokListe || !dokPasst)) {
            r = false;
            for (int i = 1; i <= 26; ++i) {
                const char16_t b = rec.DistriktErlaubtArray[i];
                if (b != 0 && !dok.isEmpty() && dok.at(0) == QChar(b)) {
                    r = true;
                    break;
                }
            }
        }
        if (!r && !dok.isEmpty())
            erg.distriktHinweis = QString::fromUtf8("Station muß aus Distrikt ") + QChar(erster)
                                  + QStringLiteral(" sein. Bitte Kontestregeln beachten.");
    }
    grund(TPruefeQSOGrund::Distrikt);
    erg.ok = r;
    return erg;
}

// --- The store ----------------------------------------------------------------------------

TQSOSpeichernErgebnis speichereQSOTransaktion(TdbContest& qso, const TQSOSpeichernAuftrag& a)
{
    TQSOSpeichernErgebnis erg;
    const QSOEingabeSicherung vorher(qso);
    // The tables' own failure windows are held back, those of a database
    // file that cannot be opened too: the store answers once, with what
    // failed and the first failure of that step (the database's reason, a
    // full disk) below it.
    const TDBFensterSammeln fenster;
    std::optional<TdbTransaktion> batch;
    auto scheitern = [&](const QString& was, const QString& grund) {
        if (batch)
            batch->rollback();
        vorher.zurueck(qso);
        erg.ok = false;
        erg.fehler = grund.isEmpty() ? speicherFehler(was) : speicherFehler(was) + QStringLiteral("\n\n") + grund;
        speichernTrace(QStringLiteral("QSO save failed: ") + was + QLatin1Char(' ') + grund, 0);
        return erg;
    };
    // Each step runs under a collection of its own: a step whose tables
    // reported a failure has failed, whatever it answered, and its first
    // failure is the reason given.
    QString grund = gesammelt([&] { batch.emplace(qso); });
    if (!batch->gestartet() || !grund.isEmpty())
        return scheitern(SprachText(QStringLiteral("Datenbank belegt"), QStringLiteral("database busy")), grund);

    (void)qso.setcllfdNummer(a.lfdNummer);
    (void)qso.setclNrAufBand(a.nrAufBand);
    (void)qso.setclNrAufMode(std::uint16_t(a.nrAufMode));
    (void)qso.setclqsls(a.qsls);

    bool ok = false;
    grund = gesammelt([&] { ok = qso.Add(eDBAddStd); });
    // Only a taken key is worth another second; any other refusal is final.
    // A time check that cannot read does not know whether the key was
    // taken: it ends the save with its own reason.
    while (!ok && erg.zeitVersatz < 10) {
        bool belegt = false;
        if (const QString pruefung = gesammelt([&] { belegt = zeitBelegt(qso); }); !pruefung.isEmpty())
            return scheitern(SprachText(QString::fromUtf8("Zeitprüfung nicht lesbar"),
                                        QStringLiteral("time check not readable")),
                             pruefung);
        if (!belegt)
            break;
        ++erg.zeitVersatz;
        (void)qso.setclZeit(qso.clZeit() + 1);
        grund = gesammelt([&] { ok = qso.Add(eDBAddStd); });
    }
    if (!ok || !grund.isEmpty())
        return scheitern(SprachText(QString::fromUtf8("Hinzufügen abgelehnt"), QStringLiteral("add refused")), grund);
    erg.ref = qso.getWorkRefNr();

    // Points worked out from a read that failed (the prefix, spare or log
    // table the rule reads) are no score: the save fails whole, as a failed
    // write does. The row keeps what was typed and the one message gives
    // the reason; the log's totals never take points nobody could work
    // out, where a QSO stored with them would stay wrong until a recount.
    grund = gesammelt([&] { erg.pkt = a.punkte ? a.punkte() : 0; });
    if (!grund.isEmpty())
        return scheitern(SprachText(QStringLiteral("Punkte nicht ermittelbar"), QStringLiteral("points not known")),
                         grund);
    (void)qso.setclPkt(std::uint16_t(std::clamp(erg.pkt, 0, 65535)));
    (void)qso.setclRSTs(fuelleLfdNrInRST(qso.clRSTs(), a.sendArt2, a.sendArt3));
    (void)qso.setclRSTr(fuelleLfdNrInRST(qso.clRSTr(), a.empfArt2, a.empfArt3));

    // The change writes the record the add made (points, padded serials,
    // clock values), whatever the points rule did with the cursor. The row
    // is read as stored first: the change then writes only the columns
    // that differ from it, not every column and every index again. While
    // the row is still as the add wrote it, the change stands on it without
    // reading it back into the copies.
    bool gefunden = true;
    bool geaendert = false;
    grund = gesammelt([&] {
        if (a.uhrSchritt)
            a.uhrSchritt();
        const TdbContestBase::Eingefuegt direkt = qso.AendereEingefuegte(erg.ref, eDBChangeStd);
        geaendert = direkt == TdbContestBase::Eingefuegt::geaendert;
        if (direkt == TdbContestBase::Eingefuegt::nichtDirekt) {
            const QSOEingabeSicherung fertig(qso);
            gefunden = qso.FindByRef(erg.ref);
            if (!gefunden)
                return;
            fertig.zurueck(qso);
            geaendert = qso.Change(eDBChangeStd);
        }
    });
    if (!gefunden)
        return scheitern(
            SprachText(QStringLiteral("neuer Datensatz nicht gefunden"), QStringLiteral("new record lost")), grund);
    if (!geaendert || !grund.isEmpty())
        return scheitern(SprachText(QString::fromUtf8("Ändern abgelehnt"), QStringLiteral("change refused")), grund);
    bool gespeichert = false;
    grund = gesammelt([&] { gespeichert = batch->commit(); });
    if (!gespeichert)
        return scheitern(SprachText(QStringLiteral("Speichern abgelehnt"), QStringLiteral("commit refused")), grund);
    erg.ok = true;
    return erg;
}

// --- After the commit -------------------------------------------------------------------

QString protokollPfad() { return setupsView().getDirs()[DirContest] + QStringLiteral("Prot.adi"); }

QString protokollNichtGeschrieben(const QString& pfad, int anzahl, const QString& grund)
{
    const QString qsos = anzahl == 1 ? QStringLiteral("Das QSO ist") : QStringLiteral("Die %1 QSOs sind").arg(anzahl);
    return qsos
           + QString::fromUtf8(" im Log gespeichert, aber das Protokoll „%1“ konnte nicht geschrieben werden. "
                               "Die fehlenden Zeilen werden mit dem nächsten gespeicherten QSO oder beim nächsten "
                               "Öffnen eines Logs nachgetragen.")
                 .arg(QDir::toNativeSeparators(pfad))
           + (grund.isEmpty() ? QString() : QStringLiteral("\n\n") + grund);
}

QString nachSpeichernNichtGetan(const QString& call, const QString& pfad, const std::optional<TSchrittFehler>& protokoll,
                                const std::optional<TSchrittFehler>& callDatenbank)
{
    if (!callDatenbank)
        return protokoll ? protokollNichtGeschrieben(pfad, 1, protokoll->grund) : QString();
    if (!protokoll)
        return QString::fromUtf8("Das QSO mit %1 ist gespeichert, aber die Call-Datenbank konnte Name, QTH und DOK "
                                 "des Rufzeichens nicht übernehmen.")
                   .arg(call)
               + (callDatenbank->grund.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + callDatenbank->grund);
    QString text = QString::fromUtf8("Das QSO mit %1 ist im Log gespeichert, aber das Protokoll „%2“ konnte nicht "
                                     "geschrieben werden, und die Call-Datenbank konnte Name, QTH und DOK des "
                                     "Rufzeichens nicht übernehmen. Die fehlenden Zeilen des Protokolls werden mit dem "
                                     "nächsten gespeicherten QSO oder beim nächsten Öffnen eines Logs nachgetragen.")
                       .arg(call, QDir::toNativeSeparators(pfad));
    if (protokoll->ohnePlatz && callDatenbank->ohnePlatz) {
        // One disk without room: its reason once, in the file system's
        // words, and which room it lacks where that is file entries (the
        // system words both alike).
        QString grund = protokoll->grund;
        if (freieDateien(QFileInfo(pfad).absolutePath()) == 0)
            grund += QString::fromUtf8(" (kein Dateieintrag mehr frei)");
        return text + QStringLiteral("\n\n") + QString::fromUtf8("Beides aus demselben Grund: ") + grund;
    }
    if (!protokoll->grund.isEmpty())
        text += QStringLiteral("\n\n") + QString::fromUtf8("Protokoll: ") + protokoll->grund;
    if (!callDatenbank->grund.isEmpty())
        text += QStringLiteral("\n\n") + QString::fromUtf8("Call-Datenbank: ") + callDatenbank->grund;
    return text;
}

QString protokollFehltBeimSchliessen(const QString& pfad, int anzahl, const QString& grund, bool vorgemerkt)
{
    const QString zeilen = anzahl == 1 ? QStringLiteral("eine Zeile") : QStringLiteral("%1 Zeilen").arg(anzahl);
    return QString::fromUtf8("Dem Protokoll „%1“ fehlen noch %2 gespeicherter QSOs: die Datei konnte nicht "
                             "geschrieben werden. ")
               .arg(QDir::toNativeSeparators(pfad), zeilen)
           + (vorgemerkt ? QString::fromUtf8("Sie werden beim nächsten Öffnen eines Logs nachgetragen.")
                         : QString::fromUtf8("Sie konnten auch in der Datenbank nicht vorgemerkt werden und "
                                             "fehlen im Protokoll."))
           + (grund.isEmpty() ? QString() : QStringLiteral("\n\n") + grund);
}

bool schreibeProtokoll(QStringList& zeilen, bool& aufPlatte, const QStringList& neu, const QString& pfad,
                       TAnhangDatei* anhang, QString* grund)
{
    zeilen.append(neu);
    // Lines whose sync failed may be missing on disk: the file is written
    // whole.
    if (anhang && anhang->syncFehlschlagAbholen())
        aufPlatte = false;
    if (aufPlatte) {
        aufPlatte = anhang ? anhang->haengeAn(pfad, neu, grund) : haengeTextZeilenDauerhaftAn(pfad, neu, grund);
    } else {
        if (anhang) {
            // The old file's pending sync ends before the file is replaced;
            // the new file holds every line, whatever that sync answered.
            anhang->schliesse();
            (void)anhang->syncFehlschlagAbholen();
        }
        aufPlatte = ersetzeTextDatei(pfad, zeilen, DateiZugriff::Standard, grund);
    }
    if (!aufPlatte)
        speichernTrace(
            QStringLiteral("Prot.adi not written: ") + pfad + (grund ? QStringLiteral(": ") + *grund : QString()), 0);
    return aufPlatte;
}

namespace {

// The mark's table; it exists only while lines are missing.
QString protokollMarkeTabelle() { return QStringLiteral("XVPROTFEHLT"); }

SqlDb* protokollMarkeVerbindung(TdbContest& log)
{
    TdbTreiber* db = log.getDB();
    return db && db->SqLiteTreiber ? db->SqLiteTreiber->connection() : nullptr;
}

// Whether the mark's table tabelle exists on con (a connection, or none).
bool markeDa(SqlDb* con, const QString& tabelle)
{
    return con
           && con->scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?"), {tabelle})
                  .isValid();
}

// Writes a mark's table in one batch of the log's database: with nothing
// to mark (keine) it is dropped; else it is made with spalten where it is
// missing, emptied first where ersetzen, and zeilen writes its rows. A step
// that fails writes nothing and is traced after was; false then.
template <class Zeilen>
bool schreibeMarke(TdbContest& log, const QString& tabelle, bool keine, const QString& spalten, bool ersetzen,
                   const QString& was, Zeilen&& zeilen)
{
    SqlDb* con = protokollMarkeVerbindung(log);
    if (!con)
        return false;
    if (keine)
        return con->exec(QStringLiteral("DROP TABLE IF EXISTS ") + tabelle) >= 0;
    if (!con->begin())
        return false;
    const bool ok = con->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + tabelle + QStringLiteral(" (")
                              + spalten + QLatin1Char(')'))
                        >= 0
                    && (!ersetzen || con->exec(QStringLiteral("DELETE FROM ") + tabelle) >= 0) && zeilen(*con);
    if (!ok) {
        speichernTrace(was + con->lastError(), 0);
        con->rollback();
        return false;
    }
    return con->commit();
}

} // namespace

bool merkeFehlendeProtokollZeilen(TdbContest& log, const QStringList& zeilen)
{
    const QString tabelle = protokollMarkeTabelle();
    return schreibeMarke(log, tabelle, zeilen.isEmpty(), QStringLiteral("Nr INTEGER PRIMARY KEY, Zeile TEXT NOT NULL"),
                         true, QStringLiteral("Prot.adi: missing lines not marked: "), [&](SqlDb& con) {
                             const QString einfuegen =
                                 QStringLiteral("INSERT INTO ") + tabelle + QStringLiteral(" (Nr, Zeile) VALUES (?, ?)");
                             for (qsizetype i = 0; i < zeilen.size(); ++i)
                                 if (con.exec(einfuegen, {qint64(i + 1), zeilen[i]}) != 1)
                                     return false;
                             return true;
                         });
}

QStringList leseFehlendeProtokollZeilen(TdbContest& log)
{
    SqlDb* con = protokollMarkeVerbindung(log);
    const QString tabelle = protokollMarkeTabelle();
    QStringList zeilen;
    if (!markeDa(con, tabelle))
        return zeilen;
    QVector<SqlZeile> gelesen;
    if (!con->rows(QStringLiteral("SELECT Zeile FROM ") + tabelle + QStringLiteral(" ORDER BY Nr"), {}, gelesen))
        speichernTrace(QStringLiteral("Prot.adi: missing lines not read: ") + con->lastError(), 0);
    for (const SqlZeile& z : gelesen)
        if (!z.isEmpty())
            zeilen << z.front().toString();
    return zeilen;
}

namespace {

// The mark of what the call database has still to learn; it exists only
// while a run's stored QSOs wait for it.
QString lernMarkeTabelle() { return QStringLiteral("XVLERNENFEHLT"); }

} // namespace

bool merkeLernAuftraege(TdbContest& log, const std::vector<TCallLernAuftrag>& auftraege)
{
    const QString tabelle = lernMarkeTabelle();
    // Appended after what an earlier run left waiting.
    return schreibeMarke(log, tabelle, auftraege.empty(),
                         QStringLiteral("Nr INTEGER PRIMARY KEY, Typ INTEGER, Call TEXT, Dok TEXT, Rstr2 TEXT, "
                                        "Rstr3 TEXT, Rstr4 TEXT, Name TEXT, Qth TEXT"),
                         false, QStringLiteral("call database: what it is to learn not marked: "), [&](SqlDb& con) {
                             const QString einfuegen = QStringLiteral("INSERT INTO ") + tabelle
                                                       + QStringLiteral(" (Typ, Call, Dok, Rstr2, Rstr3, Rstr4, Name, "
                                                                        "Qth) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
                             for (const TCallLernAuftrag& a : auftraege)
                                 if (con.exec(einfuegen, {int(a.typ), a.call, a.dok, a.rstr2, a.rstr3, a.rstr4, a.name,
                                                          a.qth})
                                     != 1)
                                     return false;
                             return true;
                         });
}

std::vector<TCallLernAuftrag> leseLernAuftraege(TdbContest& log)
{
    SqlDb* con = protokollMarkeVerbindung(log);
    const QString tabelle = lernMarkeTabelle();
    std::vector<TCallLernAuftrag> auftraege;
    if (!markeDa(con, tabelle))
        return auftraege;
    QVector<SqlZeile> gelesen;
    if (!con->rows(QStringLiteral("SELECT Typ, Call, Dok, Rstr2, Rstr3, Rstr4, Name, Qth FROM ") + tabelle
                       + QStringLiteral(" ORDER BY Nr"),
                   {}, gelesen))
        speichernTrace(QStringLiteral("call database: what it is to learn not read: ") + con->lastError(), 0);
    for (const SqlZeile& z : gelesen) {
        if (z.size() < 8)
            continue;
        TCallLernAuftrag a;
        a.typ = char16_t(z[0].toInt());
        a.call = z[1].toString();
        a.dok = z[2].toString();
        a.rstr2 = z[3].toString();
        a.rstr3 = z[4].toString();
        a.rstr4 = z[5].toString();
        a.name = z[6].toString();
        a.qth = z[7].toString();
        auftraege.push_back(std::move(a));
    }
    return auftraege;
}

bool lerneAusQSO(TContLogAlle& regeln, const TCallLernAuftrag& a, TdbCall* calls)
{
    const QString call = a.call.trimmed();
    if (call.size() <= 2)
        return true;
    const QString basis = oPrefix ? oPrefix->CallAusCall(call) : call;
    TCallLernen w;
    w.DOK = a.dok.trimmed();
    w.DOKalsLDK = a.typ == u'A';
    if (a.typ == u'7')
        w.DIG = a.rstr2.trimmed();
    if (a.typ == u'f')
        w.AGCW = a.rstr3.trimmed();
    if (a.typ == u'w')
        w.AGCW = a.rstr4.trimmed();
    if (a.typ == u'i' && a.rstr2.startsWith(QLatin1Char('M')))
        w.MF = a.rstr2.mid(2).trimmed();
    w.Name = a.name.trimmed();
    w.QTH = a.qth.trimmed();
    bool ok = true;
    if (calls) {
        ok = calls->LerneCall(basis, w);
    } else {
        TdbCall cb(eCallCB, eTreiberSQLite, eDBFlushNein);
        ok = cb.LerneCall(basis, w);
    }
    struct Liste {
        char16_t typ;
        const char* datei;
        int spalte;
        std::uint8_t nr;
        const QString* wert;
    };
    const Liste listen[] = {{u'k', "qcwa.csv", 3, 1, &a.rstr2}, {u'6', "hsc.csv", 3, 1, &a.rstr2},
                            {u'i', "naval.csv", 3, 1, &a.rstr2}, {u'n', "ibfd.csv", 3, 1, &a.rstr2},
                            {u'v', "mrr.csv", 2, 1, &a.rstr2},   {u'v', "mrr-rig.csv", 2, 2, &a.rstr3}};
    for (const Liste& l : listen)
        if (l.typ == a.typ && !l.wert->trimmed().isEmpty())
            regeln.open_und_add_zu_Datei(l.wert->trimmed(), QString::fromLatin1(l.datei), call, l.spalte, l.nr);
    if (!ok)
        speichernTrace(QStringLiteral("call database did not learn ") + basis, 0);
    return ok;
}

} // namespace melvok
