// Recount of a whole log, serial numbers of the next QSO, and the member
// lists and DOK entry of the rules engine.
#include "contest/rules/contlogalle.h"
#include "contest/rules/punktelauf.h"

#include "contest/tables/dbcontest.h"
#include "core/hooks.h"
#include "core/services/statistikentype.h"
#include "core/text/cp1252.h"
#include "refdata/dbcall.h"
#include "refdata/dbprefix.h"
#include "refdata/modi.h"
#include "refdata/prefix.h"
#include "settings/setups.h"
#include "storage/sqlite/sqlitedriver.h"
#include "storage/table/dbtreiber.h"
#include "storage/table/fehlersammeln.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>

namespace melvok {

namespace {

// The least time between two updates of a recount's progress display.
constexpr qint64 kZaehlAnzeigeAbstandMs = 100;

// A member-list field as typed, without ";" and control characters.
QString contlogMitgliedWert(const QString& s)
{
    QString t;
    t.reserve(s.size());
    for (QChar c : s)
        if (c != QLatin1Char(';') && c.category() != QChar::Other_Control)
            t.append(c);
    return t;
}

} // namespace

QString contlogBasisCall(const QString& call)
{
    // Capitals, digits, '#' and '-' only: no slashed zero, nothing to
    // raise and no separator, so the split gives the call back as it is.
    // Nearly every call is such a one, and each QSO's checks take its base
    // twice (name and QTH, then DOK and locator).
    const bool schlicht = !call.isEmpty() && std::all_of(call.cbegin(), call.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'#' || u == u'-';
    });
    if (schlicht || !oPrefix)
        return call;
    return oPrefix->CallAusCall(call);
}

// --- Recount -------------------------------------------------------------------

bool TContLogAlle::_prim_Zaehle_und_Punkte_alle(char& wagstartband, const TContestRec* contestRec,
                                                QChar /*contesttyp*/, TArrLongint255& arrPunkte,
                                                TArrLongint255& arrQSO, int& wagqso, TdbContest& dbContestQSO,
                                                TdbContest& dbContestKopf, const TBerechnePunkteFunc& f,
                                                QString* meldung)
{
    TPunkteLauf lauf(contestRec, dbContestQSO, dbContestKopf, f);
    std::unique_ptr<ProgressWindow> fortschritt = createProgressWindow();
    fortschritt->Init(nullptr, QString(), QStringLiteral("Neuberechnung QSO-Punkte"), 500, false, false, false);
    fortschritt->Execute();

    // One transaction: every QSO's new points are stored, or none are (a
    // write refused, a read that failed, a batch that cannot start or
    // commit, an exception). The driver's own messages are held back: the
    // recount says once what happened.
    const TabellenFehlerSammeln sammeln{&dbContestQSO};
    TdbTransaktion batch(dbContestQSO);
    auto melden = [&](int anzahl) {
        if (meldung)
            *meldung = punkteNichtGespeichertText(anzahl, sammeln.ersterFehler());
        else
            punkteNichtGespeichertMelden(anzahl, sammeln.ersterFehler());
    };
    auto ergebnis = [&] {
        arrPunkte = lauf.punkte;
        arrQSO = lauf.qso;
        wagqso = lauf.wagqso;
        wagstartband = lauf.startband;
    };
    if (!batch.gestartet()) {
        fortschritt.reset();
        ergebnis();
        melden(-1);
        return false;
    }
    QElapsedTimer anzeigeUhr;
    // The display is drawn and raised at each update: a few times a second
    // show the walk as well as every tenth QSO did.
    while (!lauf.schritte(10)) {
        if (!anzeigeUhr.isValid() || anzeigeUhr.elapsed() >= kZaehlAnzeigeAbstandMs) {
            anzeigeUhr.start();
            bool abbruch = false;
            fortschritt->UpdateAnzeige(QStringLiteral("Neuberechnung QSO-Punkte"), lauf.anzahl() % 500, abbruch, 0);
        }
    }
    // A walk that ended on a failed read did not see every QSO.
    bool gescheitert = lauf.gescheitert() || sammeln.leseFehler();
    if (gescheitert)
        batch.rollback();
    const bool gespeichert = !gescheitert && batch.commit();
    lauf.batchEnde(gespeichert);
    ergebnis();
    fortschritt.reset();
    if (!gespeichert) {
        // Rolled back: nothing of the recount is stored.
        melden(lauf.anzahl());
        return false;
    }
    return true;
}

void punkteNichtGespeichertMelden(int anzahl, const QString& grund, bool teilweise)
{
    userDialogs().hpFehler(punkteNichtGespeichertText(anzahl, grund, teilweise));
}

QString punkteNichtGespeichertText(int anzahl, const QString& grund, bool teilweise)
{
    QString text;
    if (anzahl < 0)
        text = SprachText(
            QStringLiteral("Die QSO-Punkte konnten nicht neu berechnet werden: das Logbuch ist nicht beschreibbar."),
            QStringLiteral("The QSO points could not be recounted: the log cannot be written."));
    else if (teilweise)
        text = SprachText(QString::fromUtf8("Die neu berechneten QSO-Punkte konnten nicht alle gespeichert werden. "
                                            "Die Summen zeigen die gespeicherten Punkte."),
                          QStringLiteral("Not all recounted QSO points could be stored. The totals show the stored "
                                         "points."));
    else
        text = SprachText(QString::fromUtf8("Die neu berechneten QSO-Punkte konnten nicht gespeichert werden; keines "
                                            "der %1 QSOs wurde geändert. Die Summen zeigen die gespeicherten Punkte.")
                              .arg(anzahl),
                          QStringLiteral("The recounted QSO points could not be stored; none of the %1 QSOs was "
                                         "changed. The totals show the stored points.")
                              .arg(anzahl));
    if (!grund.isEmpty())
        text += QStringLiteral("\r\n") + grund;
    return text;
}

// --- The count of a log's QSOs and multipliers -------------------------------------

int TContLogAlle::zaehleArtAufBand(std::uint8_t art, char band, bool mitMulties, bool mitZaehlen,
                                   const TContestRec& contestRec, TMultiesArray* Multies,
                                   TdbContest& dbContestKopf, TdbContest& dbContestQSO, ProgressWindow* fortschritt,
                                   std::int16_t& m3, std::int16_t& m2, std::int16_t& m1, std::uint16_t& qso)
{
    if (contestRec.MultiPro != 2)
        return _prim_Zaehle_Multi_auf_Band(art, band, qso, m1, m2, m3, mitZaehlen, mitMulties, &contestRec, Multies,
                                           QString(), QString(), dbContestKopf, dbContestQSO, fortschritt);
    int summe = 0;
    for (int i = 1; i <= 100; ++i) {
        const QString mode = contestRec.ModeArray[i].str();
        if (mode.isEmpty())
            continue;
        const QString code = oModi ? QString(oModi->GetModeCode(mode)) : mode.left(1);
        summe += _prim_Zaehle_Multi_auf_Band(art, band, qso, m1, m2, m3, mitZaehlen, mitMulties, &contestRec,
                                             Multies, QString(), code, dbContestKopf, dbContestQSO, fortschritt);
    }
    return summe;
}

TLogZaehlung TContLogAlle::zaehleMultisUndQSOs(const TContestRec& contestRec, TdbContest& dbContestKopf,
                                               TdbContest& dbContestQSO, ProgressWindow* fortschritt)
{
    // The count works on a copy: per band, kind 16's deviating counting
    // mode 1 counts as 0; multipliers once per log take their QSOs band by
    // band.
    TContestRec rec = contestRec;
    TLogZaehlung z;
    auto zaehleAlle = [&](int i, char band, bool nurQSO) {
        std::int16_t m1 = 0, m2 = 0, m3 = 0;
        std::uint16_t qso = 0;
        std::int64_t summe = 0;
        for (std::uint8_t art : kLogZaehlArten) {
            // Only the DXCC walk counts QSOs: the other kinds are left out
            // where the count is wanted alone.
            if (nurQSO && art != 2)
                continue;
            summe += zaehleArtAufBand(art, band, false, true, rec, nullptr, dbContestKopf, dbContestQSO,
                                      fortschritt, m3, m2, m1, qso);
        }
        const std::size_t k = std::size_t(i - 1);
        z.zahlen.qso[k] = qso;
        if (!nurQSO) {
            z.zahlen.multis[k] = summe;
            z.cmulti1[k] = m1;
            z.cmulti2[k] = m2;
            z.cmulti3[k] = m3;
        }
    };
    // Each band of the list once, on its first position.
    auto zaehlt = [&rec](int i) { return logBandPosition(rec, rec.BandArray[i]) == i; };
    if (rec.MultiPro == 0 || rec.MultiPro == 2) {
        if (rec.MultiProAbweichendMulti4 == 1)
            rec.MultiProAbweichendMulti4 = 0;
        for (int i = 1; i <= 100; ++i)
            if (zaehlt(i))
                zaehleAlle(i, char(rec.BandArray[i]), false);
    } else if (rec.MultiPro == 1) {
        zaehleAlle(1, char(rec.BandArray[1]), false);
        rec.MultiPro = 0;
        z.zahlen.qso[0] = 0;
        for (int i = 1; i <= 100; ++i)
            if (zaehlt(i))
                zaehleAlle(i, char(rec.BandArray[i]), true);
    }
    return z;
}

TLogZaehlung TContLogAlle::zaehleLogNeu(const TContestRec& contestRec, TdbContest& dbContestKopf,
                                        TdbContest& dbContestQSO, const TBerechnePunkteFunc& f, bool* ok)
{
    TArrLongint255 punkte{}, qsos{};
    char startband = 0;
    int wagqso = 0;
    const bool gespeichert = _prim_Zaehle_und_Punkte_alle(startband, &contestRec, QChar(), punkte, qsos, wagqso,
                                                          dbContestQSO, dbContestKopf, f);
    if (ok)
        *ok = gespeichert;
    TLogZaehlung z = zaehleMultisUndQSOs(contestRec, dbContestKopf, dbContestQSO, nullptr);
    for (int i = 1; i <= 100; ++i) {
        const char16_t b = contestRec.BandArray[i];
        if (logBandPosition(contestRec, b) == i)
            z.zahlen.punkte[std::size_t(i - 1)] = punkte[int(b)];
    }
    return z;
}

// --- Serial numbers ------------------------------------------------------------

void TContLogAlle::_prim_get_Maxnummern(bool MitMaxNr, char aktband, const QString& aktmode, int& maxnr,
                                        int& NrAufBand, int& NrAufMode, TdbContest& dbContestQSO)
{
    if (MitMaxNr) {
        TdbContest& t = serienCursor(0, dbContestQSO);
        maxnr = t.Letzte(13, eDBLimit1) ? t.cllfdNummer() + 1 : 1;
    }
    // Keys 11 and 24 run in descending order of the serial: the first QSO
    // at or after the highest possible serial is the band's (mode's) last.
    constexpr std::int32_t hoechsteNr = 99999999;
    NrAufBand = 1;
    if (TdbContest& t = serienCursor(1, dbContestQSO);
        t.SearchBCNr_ESC(aktband, hoechsteNr, eDBLimit1, eDBSearchCheckedAlle) && t.clBandcode() == aktband)
        NrAufBand = t.clNrAufBand() + 1;
    NrAufMode = 1;
    if (TdbContest& t = serienCursor(2, dbContestQSO);
        t.SearchModeNr_ESC(aktmode, hoechsteNr, eDBLimit1, eDBSearchCheckedAlle) && t.clMode() == aktmode)
        NrAufMode = t.clNrAufMode() + 1;
}

// --- Member lists ---------------------------------------------------------------

QString TContLogAlle::contestDateiPfad(const QString& Name) const
{
    return setupsView().getDirs()[DirContest] + Name;
}

const QStringList& TContLogAlle::mitgliedsListe(const QString& Name, std::uint8_t Nr)
{
    std::unique_ptr<QStringList>& liste = Nr == 2 ? tsqcwa2 : tsqcwa1;
    if (!liste) {
        liste = std::make_unique<QStringList>();
        // The organisers publish their lists as Windows-1252 text; names
        // with characters such as "Š" or "€" must reach the QSO unchanged.
        QFile datei(contestDateiPfad(Name));
        if (datei.open(QIODevice::ReadOnly)) {
            QString text = fromCp1252(datei.readAll());
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            text.replace(u'\r', u'\n');
            *liste = text.split(u'\n');
            if (!liste->isEmpty() && liste->last().isEmpty())
                liste->removeLast();
        }
    }
    return *liste;
}

bool TContLogAlle::inDSWListe(const QString& wert)
{
    for (const QString& z : mitgliedsListe(QStringLiteral("dsw.csv"), 1))
        if (contlogMitgliedFeld(z, 3) == wert)
            return true;
    return false;
}

void TContLogAlle::open_und_add_zu_Datei(const QString& WertRoh, const QString& Name, const QString& Call,
                                         int Spalte, std::uint8_t Nr)
{
    mitgliedsListe(Name, Nr);
    QStringList& liste = *(Nr == 2 ? tsqcwa2 : tsqcwa1);
    const QString basis = contlogBasisCall(contlogMitgliedWert(Call));
    // A value typed by the operator must stay one field of one line: a ";"
    // would shift the columns and a line break would start a line of its own.
    const QString Wert = contlogMitgliedWert(WertRoh);
    // "naval.csv" is read with the number in field 1 and the call in field
    // 2; lines added in memory take that layout so the look-up finds them.
    const bool naval = Name.compare(QStringLiteral("naval.csv"), Qt::CaseInsensitive) == 0;
    for (const QString& z : liste) {
        if (naval ? z.section(u';', 1, 1) == basis : contlogMitgliedFeld(z, 1) == basis)
            return;
    }
    if (naval) {
        QString nr = Wert;
        if (nr.startsWith(QStringLiteral("MF")))
            nr = nr.mid(2);
        liste.append(nr + u';' + basis);
    } else {
        liste.append(basis + QString(std::max(0, Spalte - 1), u';') + Wert);
    }
}

void TContLogAlle::GetNameQTH(const QString& call, QString& wagcallname, QString& wagcallqth)
{
    wagcallname.clear();
    wagcallqth.clear();
    const QString basis = contlogBasisCall(call);
    TdbCall* cb = findeInCallTabelle(eCallCB, basis);
    if (cb) {
        wagcallname = cb->Name();
        wagcallqth = cb->QTH();
    }
    if (!cb || wagcallname.isEmpty()) {
        if (TdbCall* hg = findeInCallTabelle(eCallHG, basis)) {
            wagcallname = hg->Name();
            wagcallqth = hg->QTH();
        }
    }
}

void TContLogAlle::TrageDOKEin(const TContestRec* ContestRec, TdbContest& dbContestKopf, TdbContest& dbContestQSO,
                               QString& aLoc, const QString& manuellloc, bool enamemanuell, bool eqthmanuell)
{
    aLoc.clear();
    if (!ContestRec)
        return;
    const TContestRec& rec = *ContestRec;
    TContestKopf kopf{};
    dbContestKopf.getRecKopf(kopf);
    const QChar code = QChar::fromLatin1(kopf.typ);
    const QString call = dbContestQSO.clCALL();
    const QString basis = contlogBasisCall(call);

    TdbCall* cb = findeInCallTabelle(eCallCB, basis);
    TdbCall* hg = nullptr;
    bool hgGesucht = false;
    const auto ausHG = [&](auto feld) -> QString {
        if (!hgGesucht) {
            hg = findeInCallTabelle(eCallHG, basis);
            hgGesucht = true;
        }
        return hg ? feld(*hg) : QString();
    };
    const auto cbDannHG = [&](auto feld) -> QString {
        QString s = cb ? feld(*cb) : QString();
        if (s.isEmpty())
            s = ausHG(feld);
        return s;
    };

    const auto schreibe = [&](int art, const QString& wert, bool auchCall2) {
        QString s1, s2, s3, s4;
        contlogZerlegeRST(dbContestQSO.clRSTr(), s1, s2, s3, s4);
        if (rec.ZweitRSTr == art || code == u'W')
            s2 = wert;
        if (rec.DrittRSTr == art)
            s3 = wert;
        if (rec.ViertRSTr == art)
            s4 = wert;
        dbContestQSO.setclRSTr(contlogErstelleRST(s1, s2, s3, s4));
        if (auchCall2)
            dbContestQSO.setclCall2(wert);
    };
    const auto hatArt = [&](int a) { return rec.ZweitRSTr == a || rec.DrittRSTr == a || rec.ViertRSTr == a; };
    const auto hatArt23 = [&](int a) { return rec.ZweitRSTr == a || rec.DrittRSTr == a; };

    // 2. DOK
    if (contlogIstDLCall(call, code) && (hatArt(4) || hatArt(18) || code == u'W')) {
        QString dok = cbDannHG([](TdbCall& c) { return c.DOK(); });
        if ((code == QChar(16) || code == u'!' || code == u'z') && !contlogDOKokalle(dok, code))
            dok.clear();
        // A DOK the operator typed stays: the call tables only fill an
        // empty one (a station that moved keeps its old DOK there).
        QString s1, s2, s3, s4;
        contlogZerlegeRST(dbContestQSO.clRSTr(), s1, s2, s3, s4);
        const bool getippt = (rec.ZweitRSTr == 4 && !s2.trimmed().isEmpty())
                             || (rec.DrittRSTr == 4 && !s3.trimmed().isEmpty())
                             || (rec.ViertRSTr == 4 && !s4.trimmed().isEmpty());
        if (!dok.isEmpty() && !getippt)
            schreibe(4, dok, false);
    }
    // 3. Locator
    if (manuellloc.isEmpty()) {
        aLoc = cbDannHG([](TdbCall& c) { return c.Loc(); });
        if ((hatArt(5) || hatArt(6)) && !aLoc.isEmpty()) {
            schreibe(6, aLoc, false);
            schreibe(5, aLoc.left(4), false);
        }
    }
    // 4.-7.
    if (hatArt23(8) && cb)
        schreibe(8, cb->DOK(), false);
    if (hatArt23(17))
        schreibe(17, cbDannHG([](TdbCall& c) { return c.LDK(); }), false);
    if (hatArt23(20) && !enamemanuell)
        schreibe(20, cbDannHG([](TdbCall& c) { return c.Name(); }), false);
    if (hatArt23(24) && !eqthmanuell && cb)
        schreibe(24, cb->QTH(), false);
    // 8. DIG / AGCW numbers
    if ((rec.ZweitRSTr == 16 && (code == u'7' || code == u'f')) || (rec.DrittRSTr == 16 && code == u'f')) {
        const QString nr = code == u'7' ? cbDannHG([](TdbCall& c) { return c.DIG(); })
                                        : cbDannHG([](TdbCall& c) { return c.AGCW(); });
        schreibe(16, nr, true);
    }
    // 9. Naval number
    if (rec.ZweitRSTr == 19 && code == u'i') {
        const auto mf = [](const QString& roh) -> QString {
            QString s = roh.trimmed();
            if (!s.isEmpty() && s[0].isDigit())
                s = QStringLiteral("MF") + s;
            return (s == u"MF" || s == u"MF0") ? QString() : s;
        };
        QString s = cb ? mf(cb->MF()) : QString();
        if (s.isEmpty())
            s = mf(ausHG([](TdbCall& c) { return c.MF(); }));
        schreibe(19, s, true);
    }
    // 10./11. Zones of today's prefix
    if ((rec.ZweitRSTr == 19 && code == QChar(7)) || (rec.ZweitRSTr == 16 && code == QChar(2))) {
        TdbPrefix p(ePrefix, eTreiberSQLite);
        if (p.FindePrefixHeute(call, false, nullptr, nullptr, nullptr, 1) == 0) {
            if (code == QChar(7))
                schreibe(19, p.ITU(), true);
            else
                schreibe(16, p.WAZ(), true);
        }
    }
    // 12. Member lists
    const auto ausListe = [&](const QString& datei, std::uint8_t nr, int feld) -> QString {
        for (const QString& z : mitgliedsListe(datei, nr))
            if (contlogMitgliedFeld(z, 1) == basis)
                return contlogMitgliedFeld(z, feld);
        return QString();
    };
    if (rec.ZweitRSTr == 19 && code == u'k') {
        const QString w = ausListe(QStringLiteral("qcwa.csv"), 1, 3);
        if (!w.isEmpty() && !w.contains(u"OP"))
            schreibe(19, w, true);
    }
    if (rec.ZweitRSTr == 99 && code == u'6') {
        QString w = ausListe(QStringLiteral("hsc.csv"), 1, 2);
        if (w.contains(u"OP"))
            w.clear();
        schreibe(99, w.isEmpty() ? QStringLiteral("NM") : w, false);
    }
    if (code == u'v') {
        if (rec.ZweitRSTr == 19) {
            const QString w = ausListe(QStringLiteral("mrr.csv"), 1, 2);
            if (!w.isEmpty())
                schreibe(19, w, false);
        }
        if (rec.DrittRSTr == 99) {
            const QString w = ausListe(QStringLiteral("mrr-rig.csv"), 2, 2);
            if (!w.isEmpty())
                schreibe(99, w, false);
        }
    }
    if (rec.ZweitRSTr == 19 && code == u'i') {
        for (const QString& z : mitgliedsListe(QStringLiteral("naval.csv"), 1)) {
            const qsizetype p = z.indexOf(u';');
            if (p < 0)
                continue;
            if (z.mid(p + 1).section(u';', 0, 0) == basis) {
                schreibe(19, QStringLiteral("MF") + z.left(p), false);
                break;
            }
        }
    }
    if (rec.ZweitRSTr == 19 && code == u'p') {
        for (const QString& z : mitgliedsListe(QStringLiteral("dsw.csv"), 1)) {
            if (contlogMitgliedFeld(z, 1) != basis)
                continue;
            const QString w = contlogMitgliedFeld(z, 3);
            if (!w.isEmpty())
                schreibe(19, w, false);
            // A name the operator typed is never replaced.
            const QString name = contlogMitgliedFeld(z, 2);
            if (!name.isEmpty() && !enamemanuell)
                dbContestQSO.setclName(name);
            break;
        }
    }
    if (rec.ZweitRSTr == 16 && code == u'n') {
        const QString w = ausListe(QStringLiteral("ibfd.csv"), 1, 3);
        if (!w.isEmpty() && !w.contains(u"OP"))
            schreibe(16, w, true);
    }
}

} // namespace melvok
