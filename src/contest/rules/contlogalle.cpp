#include "contest/rules/contlogalle.h"

#include "contest/definitions/clubstationen.h"
#include "contest/definitions/contestfkt.h"
#include "contest/tables/dbcontest.h"
#include "core/services/programmfkt.h"
#include "core/text/hpstrings.h"
#include "refdata/dbcall.h"
#include "refdata/dbprefix.h"
#include "refdata/locator.h"
#include "refdata/modi.h"
#include "refdata/prefix.h"
#include "settings/setups.h"
#include "storage/sqlite/dbfenstersammeln.h"
#include "storage/sqlite/freierplatz.h"
#include "storage/sqlite/sqlitedriver.h"
#include "storage/sqlite/sqlitedriverliste.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cmath>
#include <cstring>

namespace melvok {

namespace {

constexpr int contlogCursorFenster = 8;

QChar contlogKopfCode(TdbContest& kopf)
{
    TContestKopf k{};
    kopf.getRecKopf(k);
    return QChar::fromLatin1(k.typ);
}

} // namespace

TContLogAlle::TContLogAlle(enumContest QSOTyp, int LogNummer)
    : m_qsoTyp(QSOTyp), m_logNummer(LogNummer)
{
}

TContLogAlle::~TContLogAlle() = default;

// --- Helpers -----------------------------------------------------------------

TContLogRegeln TContLogAlle::regelnAus(const TContestRec& rec)
{
    TContLogRegeln r;
    for (int e = 0; e < 256; ++e)
        if (rec.MultiSet.contains(e))
            r.MultiSet.set(std::size_t(e));
    r.MultiPro = rec.MultiPro;
    r.MultiProAbweichendMulti4 = rec.MultiProAbweichendMulti4;
    r.cMultiName = rec.cMultiName.str();
    r.cmulti2name = rec.cmulti2name.str();
    r.cmulti3name = rec.cmulti3name.str();
    r.ZweitRSTr = rec.ZweitRSTr;
    r.DrittRSTr = rec.DrittRSTr;
    r.ViertRSTr = rec.ViertRSTr;
    r.Callbegrenzung = rec.Callbegrenzung;
    for (int i = 1; i <= 100; ++i) {
        r.DOKMultiErlaubtArray << rec.DOKMultiErlaubtArray[i].str();
        r.CallMultiErlaubtArray << rec.CallMultiErlaubtArray[i].str();
    }
    r.DOKMultiNichtErlaubt = rec.DOKMultiNichtErlaubt.str();
    for (int i = 1; i <= 26; ++i)
        r.DistriktMultiErlaubtArray[std::size_t(i - 1)] = QChar(rec.DistriktMultiErlaubtArray[i]);
    r.AlleSDOKalsMulti = rec.AlleSDOKalsMulti;
    r.KennwortInRSTrMulti = rec.KennwortInRSTrMulti.str();
    return r;
}

const TContLogRegeln& TContLogAlle::regeln(const TContestRec& rec)
{
    // The record changes only when a log is opened or its category changes;
    // converting it again costs a few hundred text look-ups.
    if (!m_regelnGueltig || std::memcmp(&rec, &m_regelnQuelle, sizeof rec) != 0) {
        m_regelnQuelle = rec;
        m_regeln = regelnAus(rec);
        m_regelnGueltig = true;
    }
    return m_regeln;
}

TContLogQSOWerte TContLogAlle::qsoWerte(const TdbContest& db)
{
    TContLogQSOWerte q;
    q.call = db.clCALL();
    q.dxcc = db.clDXCC();
    q.cont = db.clCont();
    q.dok = db.clDOK();
    q.loc = db.clLOC();
    q.call2 = db.clCall2();
    q.mode = db.clMode();
    q.rstr = db.clRSTr();
    q.multi = db.clMulti();
    q.multi2 = db.clmulti2();
    q.prefix = db.clPrefix();
    q.wazUSStaat = db.clWAZ();
    q.bandcode = QChar::fromLatin1(db.clBandcode());
    q.modeCode = oModi ? oModi->GetModeCode(q.mode) : QChar();
    q.zuBandAlt = QChar::fromLatin1(db.clZuBand_alt());
    q.istdoppelt = db.clistdoppelt();
    q.datum = db.clDatum();
    q.zeit = db.clZeit();
    return q;
}

TContLogMultiKontext TContLogAlle::kontext(const TContestRec& rec, TdbContest& dbContestKopf)
{
    TContestKopf kopf{};
    dbContestKopf.getRecKopf(kopf);
    TContLogMultiKontext k;
    k.code = QChar::fromLatin1(kopf.typ);
    k.regeln = &regeln(rec);
    k.kopfDOK = kopf.DOK.str().toUpper();
    k.kopfEigenbau = kopf.stdeigenbau_ukwrstsnichtsperren != 0;
    k.dlTeilnehmer = [kopf] { return ContestDLTeilnehmer(kopf); };
    k.dxccHeute = [](const QString& call, QString& dxcc) {
        const PrefixMenueSchalter menueAus;
        TdbPrefix p(ePrefix, eTreiberSQLite);
        if (p.FindePrefixHeute(call, false, nullptr, nullptr, nullptr, 1) != 0)
            return false;
        dxcc = p.DXCC();
        return true;
    };
    k.inDSWListe = [this](const QString& w) { return inDSWListe(w); };
    // The special-event and club station calls of codes '.' and 'p': the
    // operator's lists from this year's rules, empty until entered.
    k.sonderCallsPunkt = ClubStationen(ClubStationsListe::StayHomeSonder);
    k.clubCallsDSW = ClubStationen(ClubStationsListe::DSW);
    return k;
}

namespace {
// Whether the kept cursor c still serves wie: same kind and log, and an open
// connection that is the one wie uses now (the data layer may reconnect).
bool contlogCursorGilt(const std::unique_ptr<TdbContest>& c, TdbContest& wie)
{
    const auto verbindung = [](TdbContest& t) -> SqlDb* {
        TdbTreiber* d = t.getDB();
        return d && d->SqLiteTreiber ? d->SqLiteTreiber->connection() : nullptr;
    };
    if (!c || c->GetTyp() != wie.GetTyp() || c->GetLogNummer() != wie.GetLogNummer())
        return false;
    SqlDb* eigene = verbindung(*c);
    SqlDb* seine = verbindung(wie);
    return eigene && eigene->isOpen() && (!seine || seine == eigene);
}
} // namespace

TdbContest& TContLogAlle::qsoCursor(TdbContest& wie)
{
    // A cursor whose connection was closed or replaced (the data layer
    // reconnected) is opened again on the connection the caller uses now.
    if (!contlogCursorGilt(m_qsoCursor, wie)) {
        m_qsoCursor.reset();
        m_qsoCursor = std::make_unique<TdbContest>(wie.GetTyp(), wie.GetLogNummer(), eTreiberSQLite);
        // The look-ups read the few QSOs of one call or one value: small
        // windows, so a look-up never loads rows it does not walk.
        m_qsoCursor->SetCacheLimit(contlogCursorFenster);
    }
    return *m_qsoCursor;
}

TdbContest& TContLogAlle::serienCursor(std::size_t welcher, TdbContest& wie)
{
    std::unique_ptr<TdbContest>& c = m_serienCursor.at(welcher);
    if (!contlogCursorGilt(c, wie)) {
        c.reset();
        c = std::make_unique<TdbContest>(wie.GetTyp(), wie.GetLogNummer(), eTreiberSQLite);
        c->SetCacheLimit(1);
        c->NurRecordLesen(true);
    }
    return *c;
}

TdbCall& TContLogAlle::callTabelle(int art)
{
    std::unique_ptr<TdbCall>& t = art == eCallHG ? m_callHG : m_callCB;
    // A cursor whose connection was closed (the data layer closes before it
    // reconnects) is opened again on the connection in use now.
    const TdbTreiber* d = t ? t->getDB() : nullptr;
    const SqlDb* c = d && d->SqLiteTreiber ? d->SqLiteTreiber->connection() : nullptr;
    if (!c || !c->isOpen()) {
        t.reset();
        t = std::make_unique<TdbCall>(enumCall(art), eTreiberSQLite, eDBFlushNein);
        (art == eCallHG ? m_hgGesucht : m_cbGesucht) = {};
    }
    return *t;
}

void TContLogAlle::oeffneCallTabellen()
{
    for (const int art : {int(eCallCB), int(eCallHG)})
        callTabelleNutzen(art, [&] { (void)callTabelle(art); });
}

TdbCall* TContLogAlle::findeInCallTabelle(int art, const QString& basis)
{
    // No call, nothing to find: the table is not even opened (a row left
    // empty, the focus leaving it on the way to "Beenden").
    if (basis.trimmed().isEmpty())
        return nullptr;
    // A look-up only fills in what the call database knows of the station.
    // One that cannot open or read the table finds nothing and shows none
    // of the data layer's windows: they would open for every call typed
    // (a window in the middle of typing, or while the focus moves to a
    // button, also takes the click or the key that follows it). What
    // failed is said once a run, below.
    TdbCall* gefunden = nullptr;
    callTabelleNutzen(art, [&] { gefunden = sucheInCallTabelle(art, basis); });
    return gefunden;
}

void TContLogAlle::callTabelleNutzen(int art, const std::function<void()>& nutzen)
{
    const bool imAkt = TDBFehlerSammlung::aktiv() != nullptr;
    QString grund;
    {
        const TDBFensterSammeln fenster;
        const TDBFehlerSammlung stumm;
        nutzen();
        if (stumm.anzahl > 0)
            grund = stumm.ersterText;
    }
    if (!grund.isEmpty())
        callDatenbankNichtLesbar(art, grund, imAkt);
}

TdbCall* TContLogAlle::sucheInCallTabelle(int art, const QString& basis)
{
    TdbCall& t = callTabelle(art);
    TCallGesucht& g = art == eCallHG ? m_hgGesucht : m_cbGesucht;
    if (m_callSucheEinmal > 0 && g.gueltig && g.basis == basis)
        return g.gefunden ? &t : nullptr;
    // A miss leaves nothing the callers read: they take the table's
    // record only when the call was found.
    const bool gefunden = art == eCallHG && hgBekanntLeer(t) ? false : t.FindeCall(basis, true);
    g = {m_callSucheEinmal > 0, basis, gefunden};
    return gefunden ? &t : nullptr;
}

namespace {

// The call databases' files this run has said cannot be read.
QSet<QString>& callDatenbankenGesagt()
{
    static QSet<QString> gesagt;
    return gesagt;
}

QString callDatenbankDatei(int art)
{
    // The callbook lies in the operator's own call database, the
    // background data beside the reference data (ToDatCall's groups).
    return ToSQLiteDriverListe::DateiVoll(art == eCallHG ? eTreiberTabDaten : eTreiberTabUserCalls);
}

} // namespace

bool TContLogAlle::callDatenbankNichtLesbarGesagt(int art)
{
    return callDatenbankenGesagt().contains(callDatenbankDatei(art));
}

void TContLogAlle::callDatenbankNichtLesbar(int art, const QString& grund, bool imAkt)
{
    programmTrace(QStringLiteral("TContLogAlle: call look-up failed: ") + grund, 0);
    const QString datei = callDatenbankDatei(art);
    // An open on a disk without room (bytes or file entries) fails for
    // want of room, not for a damaged database (the data layer decides
    // alike which open it says so of): the act that writes there tells the
    // full disk, once.
    const QString ordner = QFileInfo(datei).absolutePath();
    if (imAkt || datei.isEmpty()
        || !platzMeldungBeimOeffnen(datei, freierPlatz(ordner), freieDateien(ordner)).isEmpty())
        return;
    if (callDatenbankenGesagt().contains(datei))
        return;
    callDatenbankenGesagt().insert(datei);
    userDialogs().hpFehler(
        QString::fromUtf8("Die Call-Datenbank „%1“ kann nicht gelesen werden. Name, QTH und DOK werden bei der "
                          "Eingabe nicht aus ihr ergänzt und von gespeicherten QSOs nicht in sie übernommen, "
                          "solange das so ist; das Log selbst ist davon nicht berührt. Diese Meldung erscheint in "
                          "diesem Programmlauf nur einmal.")
            .arg(QDir::toNativeSeparators(datei))
        + QStringLiteral("\r\n\r\n") + grund);
}

bool TContLogAlle::hgBekanntLeer(TdbCall& t)
{
    TdbTreiber* d = t.getDB();
    TSqLiteDriver* s = d ? d->SqLiteTreiber : nullptr;
    SqlDb* c = s ? s->connection() : nullptr;
    if (!c || !c->isOpen())
        return false;
    THGLeer& m = m_hgLeer;
    const bool inTransaktion = c->inTransaction();
    const bool gleich = m.verbindung == c && m.zustand == c->zustand() && m.aenderungen == c->totalChanges();
    // A table known to hold rows is searched anyway: whatever changed since
    // cannot make that search wrong, so it needs no further test.
    if (gleich && !m.leer)
        return false;
    if (gleich && m.inTransaktion && inTransaktion)
        return true;
    static const QString kDatenVersion = QStringLiteral("PRAGMA data_version");
    bool ok = false;
    const qint64 version = c->scalar(kDatenVersion, {}, &ok).toLongLong();
    if (!ok) {
        m = {};
        return false;
    }
    if (gleich && !m.inTransaktion && m.datenVersion == version)
        return true;
    m = {};
    const quint64 zustand = c->zustand();
    const qint64 aenderungen = c->totalChanges();
    const QVariant v =
        c->scalar(QStringLiteral("SELECT EXISTS(SELECT 1 FROM ") + s->TabelleName + QLatin1Char(')'), {}, &ok);
    // The version is read before the rows: a commit of another connection
    // in between shows as a new version at the next look-up.
    if (!ok || c->zustand() != zustand || c->totalChanges() != aenderungen || c->inTransaction() != inTransaktion)
        return false;
    m = {c, zustand, aenderungen, version, inTransaktion, v.toInt() == 0};
    return m.leer;
}

TdbPrefix& TContLogAlle::prefixTabelle()
{
    const TdbTreiber* d = m_prefix ? m_prefix->getDB() : nullptr;
    const SqlDb* c = d && d->SqLiteTreiber ? d->SqLiteTreiber->connection() : nullptr;
    if (!c || !c->isOpen()) {
        m_prefix.reset();
        m_prefix = std::make_unique<TdbPrefix>(ePrefix, eTreiberSQLite);
    }
    return *m_prefix;
}

// --- Field checks ---------------------------------------------------------

bool TContLogAlle::IstDLCall(const QString& s, TdbContest& dbContestKopf) const
{
    return contlogIstDLCall(s, contlogKopfCode(dbContestKopf));
}

bool TContLogAlle::DOKokalle(const QString& s, TdbContest& dbContestKopf) const
{
    return contlogDOKokalle(s, contlogKopfCode(dbContestKopf));
}

bool TContLogAlle::DOKok(const QString& s, TdbContest& dbContestKopf) const
{
    return contlogDOKok(s, contlogKopfCode(dbContestKopf));
}

QString TContLogAlle::GetDistriktBuchstabe(const QString& s, const TContestRec& Contestrec)
{
    return contlogDistriktBuchstabe(s, Contestrec.MultiSet.contains(multielement::DistriktFrei));
}

QString contlogEntfernungsLocator(const QString& loc) { return loc.size() > 6 ? loc.left(6) : loc; }

int TContLogAlle::GetContEntf(const QString& Loc, TdbContest& /*dbContestKopf*/) const
{
    if (!oLocator)
        return 0;
    const QString eig = oSetups ? oSetups->getEigDaten()->EigLoc.str() : QString();
    double km = 0;
    double grad = 0;
    if (!oLocator->LocLoc2Entf(eig, contlogEntfernungsLocator(Loc), km, grad))
        return 0;
    return int(std::lround(km));
}

bool TContLogAlle::GetWerteStd(TdbContest& dbContestQSO, TdbContest& dbContestKopf,
                               const TContestRec& contestrec, const TBerechnePunkteFunc& f)
{
    bool ok = true;
    if (!dbContestQSO.clDXCCfest()) {
        TContestKopf kopf{};
        dbContestKopf.getRecKopf(kopf);
        const QChar code = QChar::fromLatin1(kopf.typ);
        const QString call = dbContestQSO.clCALL();
        bool menue = kopf.MitPrefixMenue != 0;
        if (!prefixmenuecall.isEmpty() && call.startsWith(prefixmenuecall))
            menue = false;
        prefixmenuecall = call;

        bool gefunden;
        if (warprefmenue) {
            // The operator chose an entity for this QSO already: keep that
            // choice rather than looking the call up (and asking) again.
            gefunden = m_letztGefunden;
        } else {
            const PrefixMenueSchalter schalter(menue);
            TdbPrefix& p = prefixTabelle();
            gefunden = p.FindePrefix(call, dbContestQSO.clDatum(), nullptr, warprefmenue, nullptr, nullptr,
                                     nullptr, 1) == 0;
            m_letztGefunden = gefunden;
            m_letztDXCC = gefunden ? p.DXCC() : QString();
            m_letztCont = gefunden ? p.Continent() : QString();
            m_letztWAE = gefunden ? p.WAE() : QString();
        }
        const auto& ms = contestrec.MultiSet;
        const bool el1 = ms.contains(multielement::Prefix);
        const bool el22 = ms.contains(multielement::DLPrefix);
        if (!gefunden && !el1 && !el22) {
            dbContestQSO.setclDXCC(QString());
            dbContestQSO.setclCont(QString());
            dbContestQSO.setclWAE(false);
            if (call.size() > 2)
                ok = false;
        } else {
            static const QStringList bereichsDXCC = {"K", "VK", "VE", "ZL", "ZS", "JA", "PY", "RA-EU", "RA-AS"};
            bool speichern = true;
            if (ms.contains(multielement::DXCC) && code == QChar(3) && bereichsDXCC.contains(m_letztDXCC)) {
                dbContestQSO.setclDXCC(m_letztDXCC + ToPrefix::HolePrefixAusCall(call, true).right(1));
                speichern = false;
            } else if (dbContestQSO.clDXCC() == m_letztDXCC && !el1 && !el22) {
                speichern = false;
            }
            if (speichern) {
                if (ms.contains(multielement::WAE)) {
                    dbContestQSO.setclDXCC(m_letztWAE.isEmpty() ? m_letztDXCC : m_letztWAE);
                } else if (el1 || el22) {
                    if (!call.isEmpty()) {
                        const QString pref = ToPrefix::HolePrefixAusCall(call, code != u'!');
                        dbContestQSO.setclPrefix(pref);
                        if (ms.contains(multielement::DXCC))
                            dbContestQSO.setclDXCC(pref);
                    }
                    if (el22) {
                        dbContestQSO.setclDXCC(m_letztDXCC);
                        if (m_letztDXCC != u"DL")
                            dbContestQSO.setclPrefix(QString());
                    }
                } else {
                    dbContestQSO.setclDXCC(m_letztDXCC);
                }
            }
            dbContestQSO.setclCont(m_letztCont);
            dbContestQSO.setclWAE(!m_letztWAE.trimmed().isEmpty());
        }
    }
    if (ok && f)
        dbContestQSO.setclPkt(std::uint16_t(f(contestrec, dbContestKopf, dbContestQSO, nullptr, nullptr, nullptr, nullptr)));
    return ok;
}

// --- Entry-window helpers that need no window -------------------------------

void TContLogAlle::lQSLsClick(char& aktqsls, QString& caption)
{
    static const char ja[] = "JSYjsy";
    aktqsls = (aktqsls != 0 && std::strchr(ja, aktqsls)) ? 'N' : 'Y';
    caption = aktqsls == 'N' ? QStringLiteral("&QSL senden: nein") : QStringLiteral("&QSL senden: ja");
}

std::uint8_t BandSlot(char bandcode, std::uint8_t MultiPro, QChar contesttyp, bool perMulti)
{
    return contlogBandSlot(QChar::fromLatin1(bandcode), MultiPro, contesttyp, perMulti);
}

} // namespace melvok
