#pragma once
// TContLogAlle: the rules engine of one open contest log. The log window's
// list controller creates one when the log opens and frees it with the log.
// The engine holds no QSO of its own: it reads and writes the current record
// of the caller's table objects, reads the contest's rules from the
// TContestRec the caller passes, and runs its look-ups on table objects of
// its own, so the caller's current records never move unless an operation
// says so. Its cursor on the log's QSO table stays open between calls: the
// duplicate checks run on every exit of the call field, and opening a table
// object costs more than the look-up itself.
//
// Messages and questions go through userDialogs() (core/hooks.h); with the
// contest setting MeldungenUnterdruecken on, no message is shown and every
// outcome stays the same.

#include "contest/contestservices.h"
#include "contest/definitions/contesttype.h"
#include "contest/rules/ansatzpunkte.h"
#include "contest/rules/contlogregeln.h"
#include "contest/tables/dbcontestdat.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace melvok {

class SqlDb;
class TdbCall;
class TdbContest;
class TdbPrefix;
class ProgressWindow;

// The part of a locator that distance and beam are worked out from: one
// longer than six characters (the extended square "JN58TD12", or a broken
// length "JN58TD1") counts with its subsquare, the most the distance reads.
QString contlogEntfernungsLocator(const QString& loc);

// The base call the duplicate rules, call tables and member lists are keyed
// by: the call split as oPrefix->CallAusCall does (the call itself while
// there is no oPrefix).
QString contlogBasisCall(const QString& call);

// The multiplier kinds in the order every count of a log takes them.
inline constexpr std::array<std::uint8_t, 12> kLogZaehlArten{2, 4, 18, 5, 6, 10, 1, 22, 12, 15, 16, 19};

// What a count of a log's QSOs and multipliers finds on each position of the
// band list (index 0 is position 1): the counters of TLogBandZahlen (the
// points come from a points pass) and the multipliers of each named kind.
struct TLogZaehlung {
    TLogBandZahlen zahlen;
    std::array<std::int16_t, 100> cmulti1{}, cmulti2{}, cmulti3{};
};

class TContLogAlle : public TContLogAlleDienste {
public:
    // Init: the engine of the log whose QSO table has kind QSOTyp and number
    // LogNummer.
    TContLogAlle(enumContest QSOTyp, int LogNummer);
    ~TContLogAlle() override;
    TContLogAlle(const TContLogAlle&) = delete;
    TContLogAlle& operator=(const TContLogAlle&) = delete;

    // --- Field checks ----------------------------------------------------------
    static std::uint8_t Callok(const QString& s) { return contlogCallok(s); }
    bool IstDLCall(const QString& s, TdbContest& dbContestKopf) const;
    bool IstEuropaeischeUnion(const QString& dxcc, bool max) const override
    { return contlogIstEuropaeischeUnion(dxcc, max); }
    static bool IstKanton(const QString& s) { return contlogIstKanton(s); }
    bool DOKokalle(const QString& s, TdbContest& dbContestKopf) const;
    static bool dokokholyland(const QString& s) { return contlogDokokHolyland(s); }
    bool DOKok(const QString& s, TdbContest& dbContestKopf) const;
    static QString GetDistriktBuchstabe(const QString& s, const TContestRec& Contestrec);
    static QString USStaatok(const QString& s) { return contlogUSStaatok(s); }
    static QChar ersterBuchstabe(const QString& s) { return contlogErsterBuchstabe(s); }
    // Prefix, DXCC, continent, WAE mark and points of the QSO under entry
    // (edit buffer only); False when the call's prefix is not found.
    bool GetWerteStd(TdbContest& dbContestQSO, TdbContest& dbContestKopf, const TContestRec& contestrec,
                     const TBerechnePunkteFunc& f);
    int GetContEntf(const QString& Loc, TdbContest& dbContestKopf) const;

    // --- Duplicate rules (outcome 0 none, 1 hard, 2 hint, 3 reported) -----------
    std::uint8_t _prim_Check_CallBandMode_nvorhanden(const QString& Call, char aktBand, const QString& aktMode,
                                                     const TContestRec& contestRec, TdbContest& dbContestQSO,
                                                     QString& meldungkurz);
    std::uint8_t _prim_Check_CallBand_nvorhanden(const QString& Call, char aktBand, const TContestRec& contestRec,
                                                 TdbContest& dbContestQSO, QChar typ, QString& meldungkurz);
    // True when no earlier QSO was found.
    bool _prim_Check_CallModeCWSSBDigi_nvorhanden(const QString& Call, const QString& aMode,
                                                  const TContestRec& contestRec, TdbContest& dbContestQSO,
                                                  QString& Meldungkurz);
    bool _prim_Check_CallSpecial_VFDBTage_nvorhanden(const QString& Call, char aktband, std::int32_t datum,
                                                     const TContestRec& contestRec, TdbContest& dbContestQSO,
                                                     QChar typ, QString& meldungkurz);
    std::uint8_t _prim_Check_CallDoppelt_nvorhanden(const QString& Call, const TContestRec& contestRec,
                                                    TdbContest& dbContestQSO, QString& meldungkurz);
    // Rules 11 to 14 and 16, and rule 6 (same call, band and day).
    std::uint8_t _prim_Check_CallTag_nvorhanden(const QString& Call, std::int32_t datum,
                                                const TContestRec& contestRec, TdbContest& dbContestQSO,
                                                QChar typ, QString& meldungkurz);
    // What the contest's duplicate rule compares of a QSO, as one text: two
    // QSOs with the same text are repeats of one another, the later one a
    // duplicate (the checks above find an earlier QSO of these values in
    // the log). Empty when the rule compares nothing (no rule, or a rule
    // of another contest code).
    static QString doppelSchluessel(const TContestRec& contestRec, QChar typ, const QString& Call, char band,
                                    const QString& mode, std::int32_t datum);
    // The stored QSO that counts for the values of the QSO in dbContestQSO's
    // edit copy (not stored yet) under the contest's duplicate rule, when
    // every stored QSO of those values comes after it in the log's order
    // (date and time): saved now, that QSO is the first of its kind and the
    // one answered becomes its duplicate. Its row reference, or 0: a QSO of
    // those values comes before it (or at its date and time), the rule
    // compares nothing, or the log is in the order of its serials (where a
    // QSO saved now is always the last).
    qint64 gezaehlterNachQSO(const TContestRec& contestRec, QChar typ, TdbContest& dbContestQSO);

    // --- Multiplier tests -------------------------------------------------------
    bool TestMulti(std::uint8_t Multi, const QString& aMulti, const QString& altMulti,
                   const TContestRec* contestRec, const QString& Modi, bool MitZaehlen,
                   TdbContest& dbContestKopf, TdbContest& dbContestQSO);
    static bool CheckMultiNamen(std::uint8_t multi, std::uint8_t Nr, const TContestRec& contestRec);
    int ZusatzMultiPunkte(std::uint8_t multi, TdbContest& dbContest, TdbContest& dbContestKopf,
                          const TContestRec& contestrec);
    bool DOKMultiErlaubt(const QString& s, const TContestRec& contestrec, TdbContest& dbContestKopf);
    bool DistriktMultiErlaubt(const QString& s, const TContestRec& contestrec, TdbContest& dbContestKopf);
    bool CallMultiErlaubt(const QString& s, const TContestRec& contestrec, TdbContest& dbContestKopf);
    static bool TestKennwortInRSTr(const TContestRec& contestRec, TdbContest& dbContestQSO);
    static bool KennwortInRSTr_DaUndNichtErfuellt(const TContestRec& contestRec, TdbContest& dbContestQSO);
    static bool KennwortInRSTr_LeerOderErfuellt(const TContestRec& contestRec, TdbContest& dbContestQSO);

    // --- Recount, serial numbers, exchange ----------------------------------------
    // Recomputes and stores the points of every QSO in one transaction and
    // fills the per-band sums. False when a QSO's points could not be stored
    // (the operator is told; the sums then hold the points as stored). With
    // meldung the telling is the caller's: the text goes there, to be said
    // once the caller's own transaction has ended.
    bool _prim_Zaehle_und_Punkte_alle(char& wagstartband, const TContestRec* contestRec, QChar contesttyp,
                                      TArrLongint255& arrPunkte, TArrLongint255& arrQSO, int& wagqso,
                                      TdbContest& dbContestQSO, TdbContest& dbContestKopf,
                                      const TBerechnePunkteFunc& f, QString* meldung = nullptr);
    // The QSOs and multipliers of every position of the contest's band list,
    // counted from the log's QSOs (dbContestQSO is walked, nothing written;
    // the points are left 0). The count a recount stores in the header.
    TLogZaehlung zaehleMultisUndQSOs(const TContestRec& contestRec, TdbContest& dbContestKopf,
                                     TdbContest& dbContestQSO, ProgressWindow* fortschritt);
    // One band's count of kind art as the log's counts take it: the walk of
    // _prim_Zaehle_Multi_auf_Band, once per mode of the list where
    // multipliers count per band and mode (MultiPro 2).
    int zaehleArtAufBand(std::uint8_t art, char band, bool mitMulties, bool mitZaehlen,
                         const TContestRec& contestRec, TMultiesArray* Multies, TdbContest& dbContestKopf,
                         TdbContest& dbContestQSO, ProgressWindow* fortschritt, std::int16_t& m3,
                         std::int16_t& m2, std::int16_t& m1, std::uint16_t& qso);
    // A fresh recount of the whole log: every QSO's points worked out and
    // stored again (as _prim_Zaehle_und_Punkte_alle), then QSOs and
    // multipliers counted; the counters of the band list's positions. False
    // in ok when points could not be stored.
    TLogZaehlung zaehleLogNeu(const TContestRec& contestRec, TdbContest& dbContestKopf, TdbContest& dbContestQSO,
                              const TBerechnePunkteFunc& f, bool* ok = nullptr);
    void _prim_get_Maxnummern(bool MitMaxNr, char aktband, const QString& aktmode, int& maxnr,
                              int& NrAufBand, int& NrAufMode, TdbContest& dbContestQSO);
    void ZerlegeRST(const QString& s, QString& s1, QString& s2, QString& s3, QString& s4) const override
    { contlogZerlegeRST(s, s1, s2, s3, s4); }
    static QString ErstelleRST(const QString& s1, const QString& s2, const QString& s3, const QString& s4)
    { return contlogErstelleRST(s1, s2, s3, s4); }

    // --- Member lists and DOK entry -------------------------------------------
    void TrageDOKEin(const TContestRec* ContestRec, TdbContest& dbContestKopf, TdbContest& dbContestQSO,
                     QString& aLoc, const QString& manuellloc, bool enamemanuell, bool eqthmanuell);
    void open_und_add_zu_Datei(const QString& Wert, const QString& Name, const QString& Call, int Spalte,
                               std::uint8_t Nr);
    void GetNameQTH(const QString& call, QString& wagcallname, QString& wagcallqth);
    // Whether this run has told the operator that the database of call
    // table art (eCallCB, eCallHG) cannot be read (see findeInCallTabelle):
    // what fails there later for the same reason, the learning of a stored
    // QSO too, is not said again.
    static bool callDatenbankNichtLesbarGesagt(int art);
    // Opens the cursors on the call tables now, making a table that is not
    // there yet: a run of look-ups inside one read transaction (an import)
    // then writes nothing at its first call, which would end it. A call
    // database that cannot be opened is told as a look-up tells it.
    void oeffneCallTabellen();
    // While one lives, nothing is written to the call tables (one QSO's
    // checks, which look its call up in them for the name and QTH and again
    // for the DOK and the locator): each table is searched once for a call
    // and the later look-ups read the record found then. Its end (of the
    // outermost, when nested) forgets the answers.
    class TCallSucheEinmal {
    public:
        explicit TCallSucheEinmal(TContLogAlle& r) : m_r(r) { ++m_r.m_callSucheEinmal; }
        ~TCallSucheEinmal()
        {
            if (--m_r.m_callSucheEinmal == 0)
                m_r.vergissCallSuchen();
        }
        TCallSucheEinmal(const TCallSucheEinmal&) = delete;
        TCallSucheEinmal& operator=(const TCallSucheEinmal&) = delete;

    private:
        TContLogAlle& m_r;
    };
    // For the length of one call test that has just searched the log for
    // the call and found no QSO of it, with nothing written since: the
    // duplicate look-up that wants a QSO of exactly that call on the band
    // and in the mode has nothing to find and reads no rows. A call longer
    // than the call key is always looked up.
    class TCallNichtImLog {
    public:
        TCallNichtImLog(TContLogAlle& r, const QString& call)
            : m_r(r), m_vorher(std::exchange(r.m_callNichtImLog, call))
        {
        }
        ~TCallNichtImLog() { m_r.m_callNichtImLog = std::move(m_vorher); }
        TCallNichtImLog(const TCallNichtImLog&) = delete;
        TCallNichtImLog& operator=(const TCallNichtImLog&) = delete;

    private:
        TContLogAlle& m_r;
        QString m_vorher;
    };
    // Member list Nr (1 or 2), loaded from the contest folder's file Name on
    // first use.
    const QStringList& mitgliedsListe(const QString& Name, std::uint8_t Nr);

    // --- Multiplier counter ---------------------------------------------------
    int _prim_Zaehle_Multi_auf_Band(std::uint8_t multi, char aband, std::uint16_t& qso, std::int16_t& multi1,
                                    std::int16_t& multi2, std::int16_t& multi3, bool mitZaehlen,
                                    bool mitMulties, const TContestRec* contestRec, TMultiesArray* Multies,
                                    const QString& SuchMulti, const QString& Suchmode,
                                    TdbContest& dbContestKopf, TdbContest& dbContestQSO,
                                    ProgressWindow* FortschrittWinCtrl);
    // Empties the list of values the count fills for kind multi: its 1000
    // slots, the only ones of the array a count or a judgement of that kind
    // writes. A window clears the kinds it counts instead of the whole array.
    static void leereMultiListe(TMultiesArray& Multies, std::uint8_t multi);
    // The key the multiplier kind's look-up reads by, within one band
    // (mitBand) or over the whole log; 0 for a kind without a look-up.
    static int MultiSuchSchluessel(std::uint8_t multi, bool mitBand);
    // The same count by stepping every record of the log (no jumps); the
    // reference that the fast walk must agree with.
    int zaehleMultiSchrittweise(std::uint8_t multi, char aband, const TContestRec& contestRec,
                                const QString& Suchmode, TdbContest& dbContestKopf, TdbContest& dbContestQSO);

    // --- Entry-window helpers that need no window -------------------------------
    static void lQSLsClick(char& aktqsls, QString& caption);

    int poskorrx = 0, poskorry = 0, poskorrwidth = 0, poskorrheight = 0;
    QString prefixmenuecall;
    bool warprefmenue = false;

    // The values of the current QSO of a table object, as the rules read them.
    static TContLogQSOWerte qsoWerte(const TdbContest& db);
    // What the engine reads of a contest definition record.
    static TContLogRegeln regelnAus(const TContestRec& rec);

private:
    enumContest m_qsoTyp;
    int m_logNummer;
    std::unique_ptr<QStringList> tsqcwa1;
    std::unique_ptr<QStringList> tsqcwa2;
    // The last prefix record of GetWerteStd, for the repeat after a DXCC
    // choice (the look-up is then not run again).
    QString m_letztDXCC, m_letztCont, m_letztWAE;
    bool m_letztGefunden = false;

    TContestRec m_regelnQuelle{};
    TContLogRegeln m_regeln;
    bool m_regelnGueltig = false;

    const TContLogRegeln& regeln(const TContestRec& rec);
    TContLogMultiKontext kontext(const TContestRec& rec, TdbContest& dbContestKopf);
    // The engine's own cursor on the QSO table of wie (same kind, log and
    // connection), opened on first use and kept until the log changes.
    TdbContest& qsoCursor(TdbContest& wie);
    std::unique_ptr<TdbContest> m_qsoCursor;
    // The serial look-up's cursors, one per search it runs (the last serial,
    // the band's, the mode's): each keeps its statement and column map, and
    // reads the QSO's record alone, which holds the serials.
    TdbContest& serienCursor(std::size_t welcher, TdbContest& wie);
    std::array<std::unique_ptr<TdbContest>, 3> m_serienCursor;
    // The engine's own cursors on the callbook (eCallCB) and background-data
    // (eCallHG) call tables, opened on first use and kept while their
    // connection stays open: the DOK entry and the name look-up run on every
    // entered call. A call look-up always reads the table, so a kept cursor
    // sees what was written since.
    TdbCall& callTabelle(int art);
    std::unique_ptr<TdbCall> m_callCB, m_callHG;
    // The look-up of a call in a call table; inside a TCallSucheEinmal a
    // call searched there before is not searched again (the table's cursor
    // still holds what was found, no one else moves it). The table's cursor
    // standing on the call when found, else nullptr.
    TdbCall* findeInCallTabelle(int art, const QString& basis);
    TdbCall* sucheInCallTabelle(int art, const QString& basis);
    // Runs nutzen on call table art with the data layer's windows held
    // back and its failures collected; what failed is then told as below.
    void callTabelleNutzen(int art, const std::function<void()>& nutzen);
    // A look-up that could not open or read its table (grund: the data
    // layer's words). The call database's file is named once a run, when it
    // is damaged or cannot be read; a disk without room is not said here
    // (the act that writes there says it), nor inside an act that collects
    // its failures (imAkt): that act answers for itself.
    static void callDatenbankNichtLesbar(int art, const QString& grund, bool imAkt);
    struct TCallGesucht {
        bool gueltig = false;
        QString basis;
        bool gefunden = false;
    };
    TCallGesucht m_cbGesucht, m_hgGesucht;
    // Whether the background-data table is known to hold no row, so that a
    // call look-up there has nothing to find and need not run: many
    // stations keep no background data, and then each entered call would
    // search an empty table. The knowledge holds while the table's
    // connection is the same one in the same state (zustand: a connection
    // opened anew, every transaction step and every statement run through
    // exec move it) and has changed no row (totalChanges counts every
    // insert, whatever table or statement), and while no other connection
    // can have added a row: inside the transaction it was learned in (a
    // batch holds the writer lock, a read transaction reads one snapshot;
    // its end, a rollback too, moves zustand), or, learned outside one,
    // while the database's data_version shows no commit of another
    // connection. A table found holding rows is looked up as always.
    bool hgBekanntLeer(TdbCall& t);
    struct THGLeer {
        const SqlDb* verbindung = nullptr;
        quint64 zustand = 0;
        qint64 aenderungen = -1;
        qint64 datenVersion = -1;
        bool inTransaktion = false;
        bool leer = false;
    };
    THGLeer m_hgLeer;
    // The call a TCallNichtImLog vouches for (empty: none).
    QString m_callNichtImLog;
    int m_callSucheEinmal = 0;
    void vergissCallSuchen()
    {
        m_cbGesucht = {};
        m_hgGesucht = {};
    }
    // The engine's own cursor on the prefix table, kept in the same way:
    // the prefix look-up runs on every letter typed into the call field,
    // and opening the table costs far more than the look-up.
    TdbPrefix& prefixTabelle();
    std::unique_ptr<TdbPrefix> m_prefix;
    std::uint8_t doppelMelden(const TContLogDoppelRegel& regel, const QString& Call, TdbContest& frueher,
                              TdbContest& dbContestQSO, QString& meldungkurz) const;
    QString contestDateiPfad(const QString& Name) const;
    bool inDSWListe(const QString& wert);
};

// The band slot of the per-band totals: with perMulti and multipliers
// counted once per contest slot 1, else the band code's ordinal.
std::uint8_t BandSlot(char bandcode, std::uint8_t MultiPro, QChar contesttyp, bool perMulti);

} // namespace melvok
