#pragma once
// TLogSitzung: the open contest log as the log window works on it, without
// a widget. It owns the log's QSO table and its further handles, the running
// totals (QSOs, points and multipliers per band), the serials, the
// multiplier lists, the points a renumbering pass scored and the state of an
// ADIF import run. The window reads the entry row into the QSO table's
// buffer and draws what the session holds.
//
// The log's header and supplement belong to the module object: the session
// reaches them through the services its owner installs (see Dienste); without
// them it has no header.

#include "contest/definitions/contesttype.h"
#include "contest/rules/ansatzpunkte.h"
#include "contest/tables/contestrec.h"
#include "contestlog/editor/letzteumwandlung.h"
#include "contestlog/editor/zeilenmerk.h"
#include "contestlog/sitzung/multizellen.h"
#include "contestlog/speichern/qsospeichern.h"
#include "core/services/files/anhangdatei.h"
#include "core/text/hpstring.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace melvok {

class ProgressWindow;
class TContLogAlle;
class TdbCall;
class TdbContest;
class TdbPrefix;
class TMultiSuchGedaechtnis;

// The values of the QSO in the editor that are new multipliers: entry K
// (1..100) holds the value of multiplier kind K, padded to the kind's width;
// empty = none.
using TNeuMultiesArray = TArray1<hpstring255, 100>;
// The multiplier grid of the multiplier area: cells 1..1,000.
using TAllMultiesArray = TArray1<TMultiItem, 1000>;

// The one answer of an act of the session: done, or refused with the
// reason as the operator reads it. A refusal without a reason was said
// already (by the dialog or the step that failed).
struct [[nodiscard]] TSitzungAntwort {
    bool erledigt = false;
    QString grund;

    static TSitzungAntwort fertig() { return {true, {}}; }
    static TSitzungAntwort abgelehnt(QString g = {}) { return {false, std::move(g)}; }
    explicit operator bool() const { return erledigt; }
};

// The words of a delete or a change that did not happen, whatever undid it
// (a write the table refused, a failed renumbering or recount, a batch that
// did not start or commit): the QSO could not be deleted or changed and the
// log stays as it was. The reason (the failed step's own text with the
// database's words) stands below it, when there is one.
QString qsoNichtGeloescht(const QString& grund = QString());
QString qsoNichtGeaendert(const QString& grund = QString());

class TLogSitzung {
public:
    TLogSitzung();
    ~TLogSitzung();
    TLogSitzung(const TLogSitzung&) = delete;
    TLogSitzung& operator=(const TLogSitzung&) = delete;

    // What the session asks of its owner: the open log's header and
    // contest, its rules, and what an act shows of itself (a progress
    // window, the wait cursor, a failure's message). Unset, the session has
    // no header, no rules, and shows nothing.
    struct Dienste {
        // The header and supplement tables of the open log (nullptr: none).
        std::function<TdbContest*()> kopfTabelle;
        std::function<TdbContest*()> kopfZusTabelle;
        // The log's contest definition and its type code.
        std::function<TContestRec&()> contestRec;
        std::function<char16_t()> typ;
        // The rules engine and the points rule of the log.
        std::function<TContLogAlle*()> regelwerk;
        std::function<TBerechnePunkteFunc()> punkteFunktion;
        // A failure the session says itself (the renumbering's), through
        // the owner's messages; unset, it is traced only.
        std::function<void(const QString& text)> meldeFehler;
        // The wait cursor over a long pass: on (true) and off again (false)
        // on every way out.
        std::function<void(bool an)> warten;
        // A renumbering wrote the log's rows again (the list reads them
        // anew).
        std::function<void()> logNeuGeschrieben;
        // A progress window over a long count (caption, steps); none when
        // unset.
        std::function<std::unique_ptr<ProgressWindow>(const QString& caption, qint64 schritte)> fortschritt;
        // Runs a step the session takes on its own (a slice of the points
        // recount after opening) the way the owner runs its handlers; unset,
        // the step runs as it is.
        std::function<void(const std::function<void()>&)> geschuetzt;
        // The points recount after opening has ended: its totals are the
        // session's now (the owner draws them).
        std::function<void()> nachgezaehlt;
        // A value the multiplier judgement announces (its slot's text):
        // new with the QSO under entry, or worked before and hit again.
        std::function<void(const QString& text, bool neu)> multiAnsage;
    };
    Dienste dienste;
    TdbContest* kopfTabelle() const { return dienste.kopfTabelle ? dienste.kopfTabelle() : nullptr; }
    TdbContest* kopfZusTabelle() const { return dienste.kopfZusTabelle ? dienste.kopfZusTabelle() : nullptr; }
    TContLogAlle* regelwerk() const { return dienste.regelwerk ? dienste.regelwerk() : nullptr; }

    // The entry row's band code and mode: the row is scored, numbered and
    // counted on them (the save's band totals, the multipliers of the band,
    // the totals a delete leaves on the row).
    char aktBand() const { return m_aktBand; }
    const hpstring6& aktMode() const { return m_aktMode; }
    void setzeBandUndMode(char band, const hpstring6& mode)
    {
        m_aktBand = band;
        m_aktMode = mode;
    }

    // ========================================================================
    // Acts. Each is one transaction with one answer: what it changed in the
    // session and the log is taken over only when its commit answered true;
    // a refused act, or one that threw, leaves the session's figures and the
    // log as they were before it.
    // ========================================================================
    // What an act's snapshot holds besides the totals, serials, new
    // multipliers and header: the multiplier lists too (1 MB, only for the
    // acts that rebuild them).
    enum class Umfang : std::uint8_t { Zahlen, MitMultiListen };
    // Runs akt inside one batch of the log's connection (taken on tabelle; a
    // level of the caller's batch when one is open). The batch is committed
    // when akt answers done; a batch that does not start or commit answers
    // textNichtGestartet or textNichtGespeichert. On a refusal or an
    // exception the batch is undone and the snapshot put back; an exception
    // goes on to the caller. While the batch is open, a step's failure is
    // kept rather than said (a refusal without a reason answers with it)
    // and a rebuilt log is read into the list only once the batch is
    // committed: nothing shows or reads the log with the act half done.
    // Without tabelle the act's one write is its own batch (it stores all
    // or nothing itself): only the snapshot is kept.
    TSitzungAntwort transaktion(TdbContest* tabelle, Umfang umfang, const QString& textNichtGestartet,
                                const QString& textNichtGespeichert, const std::function<TSitzungAntwort()>& akt);

    // Save: the QSO in the QSO table's buffer added, scored and written with
    // its serials (see speichereQSOTransaktion); the totals of the entry row's band take it.
    // ergebnis, when given, gets the store's own answer.
    TSitzungAntwort speichereQSO(const TQSOSpeichernAuftrag& auftrag, TQSOSpeichernErgebnis* ergebnis = nullptr);
    // The rest of a save once the QSO q is stored: the preset serial is
    // spent, the QSO's protocol line is written (in an import run kept for
    // the run's one write), its new multipliers become worked values, and
    // the call database learns the station's values. The QSO stays stored
    // whatever fails here: what the operator must be told is added to
    // meldungen as each step meets it, so that a later step that throws
    // does not take it along; a call database that fails after the
    // protocol file joins the protocol's text (one save, one message). In
    // an import run the closing notice counts what the call database did
    // not take.
    struct NachSpeichernAuftrag {
        std::optional<QString> protokollZeile; // none: no line writer installed
        std::optional<TCallLernAuftrag> lernen; // none: nothing to learn
    };
    void nachSpeichern(const TdbContest& q, const NachSpeichernAuftrag& auftrag, QStringList& meldungen);
    // Delete: the QSO at ref deleted, the log renumbered, its points and the
    // header's totals counted again; then the totals of aktBand (the entry
    // row's band) follow the log. A failed renumbering, scores that cannot
    // be stored, or a header that cannot take the totals fail the act; its
    // answer carries the message, for the caller to say once the act's
    // transaction has ended.
    TSitzungAntwort loescheQSO(qint64 ref);
    // Change: the QSO in the QSO table's buffer (loaded from the log and
    // changed there by the change dialog, which writes nothing and holds no
    // batch while the operator edits) stored over its row; when dosetze
    // says that numbers, duplicates or multipliers may have moved, the log
    // is renumbered, its points counted again and the header takes the
    // totals. All of it one transaction: a write refused, a batch that does
    // not start or commit, a failed renumbering, scores that cannot be
    // stored, a header that cannot take the totals, or an exception leave
    // the log and the figures as they were (the answer carries the message,
    // as for a delete).
    struct TAenderungsTexte {
        QString belegt;         // the batch did not start
        QString nichtGeaendert; // the QSO's row refused the change
        QString abgelehnt;      // the commit (or the header's totals) refused
    };
    TSitzungAntwort aendereQSO(bool dosetze, const TAenderungsTexte& texte);

    // Recount: the multiplier lists of aktBand (the entry row's band) and
    // their count counted again; while MultiesInitialisiert is false also
    // every QSO's points (unless a pass stored them, m_punkteGezaehlt) and
    // the multipliers of every band. False when the session has no log,
    // header or rules (nothing counted).
    bool zaehleAktMulties();
    // Counts kind art on band (per mode when the contest counts per band and
    // mode) on the counting handle.
    int zaehleBand(std::uint8_t art, char band, bool mitMulties, bool mitZaehlen, ProgressWindow* fortschritt,
                   std::int16_t& m3, std::int16_t& m2, std::int16_t& m1, std::uint16_t& qso);

    // Renumbering: the log's QSOs numbered, judged and written again, as
    // one act; a log it writes again is scored and its header takes the
    // totals in the same transaction.
    TSitzungAntwort nummeriereNeu(bool erzwingen, bool cmultianpassen);
    // The renumbering pass itself (neunummerierung.cpp), inside the
    // caller's batch when one is open: consecutive numbers again (a log
    // with serial exchange keeps its numbers), each QSO judged by the
    // session's multiplier rules against the ones written before it, and
    // with mitPunkten every QSO scored as it is written (see PassPunkte).
    // erzwingen rebuilds even a log whose numbers run without gaps;
    // cmultianpassen lets each QSO take its multiplier as judged now. False
    // when it failed: it has undone its writes and said so (Dienste::
    // meldeFehler), or inside an act kept the text as the act's answer.
    [[nodiscard]] bool neuNummerierungImBatch(bool erzwingen, bool cmultianpassen, bool mitPunkten = false);
    // The header's (or supplement's) totals per band: the points as the
    // session holds them, QSOs and multipliers counted in the log; written
    // as one act (a level of the caller's batch when one is open).
    TSitzungAntwort schreibeKopfSummen();

    // The points recount after opening. A log whose header holds the totals
    // of its last closing (not marked in work, as many QSOs as the log) opens
    // with those totals at once; its QSOs are then scored again in slices
    // while the window shows and the operator types (each slice one batch,
    // a few milliseconds long), and the recount's totals replace the header's
    // when it ends. Every act, the header's totals and the comparison with
    // a fresh recount finish it first, so they always start on recounted
    // figures. A log that is marked in work, or whose header does not
    // match it, is recounted before the window shows, as before.
    // The window sets this before its first count: that count may take the
    // header's totals.
    void setzeOeffnenMitKopfSummen(bool ja) { m_oeffnenMitKopfSummen = ja; }
    // The opening took the header's totals: the log was closed by the
    // window with them, and nothing has changed its QSOs since.
    bool oeffnetMitKopfSummen() const { return m_mitKopfSummen; }
    bool punkteNachzaehlungOffen() const { return m_nachzaehlung != nullptr; }
    // Scores the next QSOs for about budget (all that are left when budget
    // is negative); true when the recount has ended (or none runs).
    bool punkteNachzaehlungSchritt(std::chrono::milliseconds budget);
    void vollendePunkteNachzaehlung();

    // Every QSO's points scored again and the points and QSO totals summed
    // (inside the caller's batch when one is open); false when a score
    // could not be stored. With meldung the failure's text goes there
    // instead of being said (an act says it once its transaction has ended).
    [[nodiscard]] bool zaehlePunkteAlle(QString* meldung = nullptr);
    // Takes the last pass's sums as the points and QSO totals; false
    // (nothing taken) when it did not score.
    bool uebernimmPassPunkte();
    // A delete's or a change's totals after its rebuild, before the header
    // takes them: the pass's sums, else the recount inside the batch (its
    // failure's text into meldung, see zaehlePunkteAlle).
    [[nodiscard]] bool punkteNachNeuaufbau(QString* meldung = nullptr);

    // ========================================================================
    // Figures.
    // ========================================================================
    // The session's totals by the one rule of a log's figures.
    TLogSumme summen() const;
    // The session's totals beside a fresh recount of the stored QSOs (on
    // tables of its own; the recount's writes are undone). gleich when they
    // agree.
    struct TSummenVergleich {
        TLogSumme sitzung;
        TLogSumme neu;
        bool gleich = false;
    };
    TSummenVergleich vergleicheMitNeuzaehlung();

    // ========================================================================
    // The log's tables.
    // ========================================================================
    // Opens the log's tables (typ, log number nr): the QSO table, the
    // list's handle, the spare handle and the prefix table.
    void oeffneTabellen(enumContest typ, int nr);
    // Closes every table of the log.
    void schliesseTabellen();
    // The QSO table; its edit copy is the QSO buffer of the entry row
    // (nullptr while no log is open).
    TdbContest* dbcontestQSO() const { return m_dbcontestQSO.get(); }
    // The handle the log list walks.
    TdbContest* dbContestQSOBrow() const { return m_dbContestQSOBrow.get(); }
    // The spare handle the points rule and the checks read.
    TdbContest* dbContestTempIntern() const { return m_dbContestTempIntern.get(); }
    // The prefix table a rule of the prefix form resolves each QSO in.
    TdbPrefix* dbPrefixTempIntern() const { return m_dbPrefixTempIntern.get(); }
    // The handle the multiplier check of the QSO under entry judges its
    // copy on, and the work table of that check, kept from one check to
    // the next (opening a table object on every letter would cost more than
    // the check); both made on first use. The log must be open.
    TdbContest& pruefMultiTabelle();
    TdbContest& arbeitMultiTabelle();
    // The handle on the log's QSO table that the counts and the multiplier
    // searches walk (made on first use).
    TdbContest& zaehlTabelle();

    // ========================================================================
    // Running totals.
    // ========================================================================
    // On the current band: points, multipliers, QSOs of the log, QSOs on
    // the band; the band of the log's last QSO; the band's name.
    std::int32_t wagPunkte() const { return m_wagPunkte; }
    std::int32_t wagMulti() const { return m_wagMulti; }
    std::int32_t wagQSO() const { return m_wagQSO; }
    std::int32_t wagQSOBand() const { return m_wagQSOBand; }
    char wagstartband() const { return m_wagstartband; }
    const hpstring255& wagBand() const { return m_wagBand; }
    void setzeBandName(const QString& name) { m_wagBand = name; }
    // Per band code: points, QSOs, multipliers.
    const TArrLongint255& arrPunkte() const { return m_arrPunkte; }
    const TArrLongint255& arrQSO() const { return m_arrQSO; }
    const TArrLongint255& arrMulties() const { return m_arrMulties; }
    // Every band's totals zero (a log about to be counted).
    void setzeSummenZurueck();
    // The entry row's band figures (points, QSOs on the band) taken from
    // the totals of its band.
    void bandFolgtLog();

    // ========================================================================
    // Serials of the QSO under entry: of the log, per mode, per band.
    // ========================================================================
    std::int32_t aktlfdnummer() const { return m_aktlfdnummer; }
    std::int32_t aktnraufmode() const { return m_aktnraufmode; }
    std::int32_t aktnraufband() const { return m_aktnraufband; }
    void setzeNummern(std::int32_t lfd, std::int32_t nrAufBand, std::int32_t nrAufMode)
    {
        m_aktlfdnummer = lfd;
        m_aktnraufband = nrAufBand;
        m_aktnraufmode = nrAufMode;
    }

    // ========================================================================
    // Multipliers.
    // ========================================================================
    // The new multipliers of the QSO under entry.
    const TNeuMultiesArray& NeuMulties() const { return m_NeuMulties; }
    // The QSO under entry brought none (its values are the log's now).
    void vergissNeueMulties();
    // The per-band multiplier totals (arrMulties) stand for the log.
    bool MultiesInitialisiert() const { return m_MultiesInitialisiert; }
    // The next count counts the multipliers of every band again; with
    // punkteStehen it takes the points as they stand (they are the log's)
    // instead of scoring every QSO again.
    void zaehleMultisNeu(bool punkteStehen = false);
    // The per-band multiplier totals zero, to be counted again.
    void leereMultiSummen();
    // 1,000 slots per multiplier kind 1..100 (kind K: slots (K-1)*1,000+1 ..
    // K*1,000); 1 MB, so the session lives on the heap.
    TMultiesArray Multies{};
    // The 1,000 multiplier cells (Tag 1000 .. 1999) as data: text, colours
    // and place; the window's one face draws them.
    TMultiZellen multiZellen;
    // The grid laid out anew from the lists: every kind's values merged into
    // one sorted list (allMulties) and, where a value changed since the last
    // layout (every cell with erzwingen), the cells given their text and
    // colours (unterstrichen: coloured text, not a coloured cell; ohneFett:
    // no bold). Answers whether anything changed, the cells that did
    // (indices into multiZellen) and whether any value is marked.
    struct TMultiRasterAntwort {
        bool geaendert = false;
        bool markiert = false;
        std::vector<int> zellen;
    };
    TMultiRasterAntwort ordneMultiRaster(bool erzwingen, bool unterstrichen, bool ohneFett);

    // ========================================================================
    // Judging the multipliers of the QSO under entry (multibewertung.cpp).
    // ========================================================================
    // Judges every kind of the contest's multiplier set for the QSO in
    // dbQSO's buffer and writes the QSO's multiplier columns there (the
    // record is never stored). With nurTest it only answers whether a kind
    // brings a new value and changes nothing else. Otherwise each new value
    // enters Multies (marked new) and NeuMulties, a known one is marked hit
    // again, the counters grow (wagMulti when the QSO is on aktBand, the
    // entry row's band; arrMulties at the band's slot), and it answers
    // false. dbArbeit receives the copy of the QSO the rules engine reads
    // (nullptr: one is made for each kind).
    bool bewerteMulti(TdbContest& dbQSO, bool nurTest, TdbContest* dbArbeit);
    // Judges the QSO in the QSO table's buffer (the entry row as last read
    // into it): what an earlier judgement of the row brought is taken back,
    // every kind is judged on a copy (bewerteMulti) and the buffer takes the
    // QSO's multiplier columns. The row's checks run it as fields are left;
    // the save runs it again whenever the buffer is no longer the QSO that
    // was judged, so a stored QSO carries its marks and the totals take its
    // values, whichever field the operator left last.
    void bewerteEingabe();
    // The buffer is the QSO the last judgement saw, on the log as it stood
    // then (no act since, nothing taken back).
    bool eingabeBewertet() const;
    // Whether a multiplier the log's count finds has no row that carries
    // its mark (the multiplier column a row takes when it brings a value
    // first): a log stored with rows left unmarked. Each counted value of
    // a kind with a column is looked for among the marks of its band (of
    // the log, for a kind counted once per contest); a mark held in one
    // column by another kind's value, where two kinds share a column, makes
    // it answer true as well (the log is judged once more, for nothing).
    bool multiMarkenFehlen();
    // Whether the last renumbering changed a QSO's duplicate mark (and its
    // points with it): the points of the log are then counted again. Read
    // once.
    bool doppelMarkenGeaendert() { return std::exchange(m_doppelMarkenGeaendert, false); }
    // Takes back what the last judgement of the QSO under entry brought
    // (NeuMulties), with the counters of aktBand, so that the next
    // judgement starts from the log without it. The marks go too, except
    // in an import run (it clears them once, at its end).
    void nimmNeueMultiesZurueck();
    // Enters the new value wert (padded to the kind's width) of kind art
    // into its list in its sorted place, marked new (an equal value only
    // takes the mark), announces it and notes it in NeuMulties.
    void trageNeuenMultiEin(std::uint8_t art, const QString& wert);
    // Takes back NeuMulties[art]: its slot goes, the counters of aktBand
    // fall by it.
    void nimmMultiZurueck(std::uint8_t art);
    // Clears the marks a judged QSO left on the multiplier lists.
    void loescheMultiMarken();
    // Slot i (1..1,000) of kind art in Multies.
    TMultiItem& multiSlot(std::uint8_t art, int i) { return Multies[(int(art) - 1) * 1000 + i]; }
    // The keys the look-ups of the judgement read by for the contest's
    // kinds (each over the whole log and within one band).
    static QSet<int> multiSuchSchluessel(const TContestRec& R);
    // A renumbering pass judges every QSO of the log: while it runs the
    // announcements are only noted, and the last one is made when the pass
    // ends.
    void multiAnsageAufschieben(bool an);

    // ========================================================================
    // Points of a renumbering pass.
    // ========================================================================
    // A delete or a change asks its rebuild to score every QSO as it writes
    // it, so that the points recount after the commit need not read and
    // score the log again. The pass scores only where the contest's points
    // rule reads nothing but the QSO itself, the header and the reference
    // tables (every form but the one given the log's spare table): there a
    // QSO's points after the commit are those it had when it was written.
    struct PassPunkte {
        bool da = false; // the last pass scored every QSO
        TArrLongint255 punkte{};
        TArrLongint255 qso{};
        std::int32_t wagqso = 0;
        char startband = 0;
    };
    PassPunkte m_passPunkte;
    // The last renumbering changed a duplicate mark (see doppelMarkenGeaendert).
    bool m_doppelMarkenGeaendert = false;
    // Whether a renumbering keeps the answers of its multiplier look-ups
    // and refills the log with its indexes set aside (made once at the
    // end). Off, it takes every answer from the log and writes each row
    // into every index: the same log, slower (tests compare the two).
    bool neuaufbauSchnell = true;
    // The kept look-up answers while a renumbering pass runs.
    TMultiSuchGedaechtnis* m_suchGedaechtnis = nullptr;

    // ========================================================================
    // The figures as they stand before an act.
    // ========================================================================
    // The totals, the band's counters and the header's records as read.
    // They are taken over only when the act's commit answered true; a
    // failed act puts them back, so the window shows what the log holds.
    struct ZahlenStand {
        std::int32_t wagPunkte = 0, wagMulti = 0, wagQSO = 0, wagQSOBand = 0;
        char wagstartband = 0;
        TArrLongint255 arrPunkte{}, arrQSO{}, arrMulties{};
        bool mitKopf = false, mitZus = false;
        TContestKopf kopf{};
        TContestKopfZus zus{};
    };
    ZahlenStand sichereZahlen();
    void setzeZahlenZurueck(const ZahlenStand& s);
    // An act's snapshot (see transaktion): the figures, serials, new
    // multipliers and, with Umfang::MitMultiListen, the multiplier lists.
    // An ADIF import run takes one before its batch and puts it back when
    // the batch is not stored.
    struct Stand {
        ZahlenStand zahlen;
        std::int32_t lfd = 0, nrAufMode = 0, nrAufBand = 0;
        TNeuMultiesArray neuMulties{};
        bool multiesInitialisiert = false;
        bool punkteGezaehlt = false;
        PassPunkte pass;
        std::unique_ptr<TMultiesArray> multies;
    };
    std::unique_ptr<Stand> sichereStand(Umfang umfang);
    void stelleWiederHer(const Stand& s);

    // ========================================================================
    // An ADIF import run.
    // ========================================================================
    // Set while a run feeds records: the save keeps its protocol line in
    // memory, leaves the list, the score panel and the focus where they are
    // (the run does each once at its end) and the call database learns in
    // the run's own batch (importCalls, not owned).
    bool adifImportLaeuft() const { return m_adifImportLaeuft; }
    TdbCall* importCalls() const { return m_importCalls; }
    // A run starts: its serials, band table, read cache and count of QSOs
    // not learnt start empty; the call database learns into calls (nullptr:
    // each save learns on its own).
    void beginneImport(TdbCall* calls);
    // The run's records are fed (true), or the last one is through (false:
    // the save takes its own road again, no row waits to be prepared).
    void importSaetzeLaufen(bool ja);
    // The run ends: its look-ups and the call database's batch are dropped.
    void beendeImport();
    // Stored QSOs of a run the call database did not learn (the closing
    // notice counts them).
    std::int32_t laufNichtGelernt() const { return m_laufNichtGelernt; }
    void zaehleNichtGelernt() { ++m_laufNichtGelernt; }
    // Set by a save inside a run: the row still holds the stored QSO and is
    // prepared when the next record is known (or when the run ends).
    void merkeZeileVorbereiten() { m_laufZeileVorbereiten = true; }
    // Whether the row waits to be prepared; it no longer does.
    bool nimmZeileVorbereiten() { return std::exchange(m_laufZeileVorbereiten, false); }
    // Set while a run prepares the row for a record whose own frequency
    // (call) is written into the field right after: the band's default (the
    // preparation's empty call) is not written into the field first (a
    // write into the call field costs the most: it has the focus).
    bool laufFreqFolgt() const { return m_laufFreqFolgt; }
    bool laufCallFolgt() const { return m_laufCallFolgt; }
    void setzeSatzFolgt(bool freq, bool call)
    {
        m_laufFreqFolgt = freq;
        m_laufCallFolgt = call;
    }
    // The call field counts as empty for the record (its empty call was
    // not written); nimmLaufCallLeer answers it and clears it.
    void setzeLaufCallLeer(bool leer) { m_laufCallLeer = leer; }
    bool nimmLaufCallLeer() { return std::exchange(m_laufCallLeer, false); }
    // The next serials of a run (of the log, per band, per mode): read from
    // the log once for each band and mode, then raised by each record the
    // run stores, so preparing the next row needs no look-up. The run's own
    // saves are the only writes to the log while it lasts.
    struct TLaufNummern {
        bool lfdBekannt = false;
        int lfd = 1;
        std::vector<std::pair<char, int>> band;
        std::vector<std::pair<QString, int>> mode;
    };
    // What a run keeps of the band table, which stands still while it lasts
    // (its dialog is modal): the nominal frequency of a band name, with the
    // text a record without a frequency gets and that text's value; the
    // band code of a band name.
    struct TLaufBandFreq {
        QString band;
        QString mode;
        double freq = 0;
        QString text;
        std::optional<double> textWert;
    };
    struct TLaufBandCode {
        QString band;
        QChar code;
    };
    struct TLaufBaender {
        std::vector<TLaufBandFreq> freq;
        std::vector<TLaufBandCode> codes;
    };
    // The call test of a run's record that found no earlier QSO of the call
    // on the band and in the mode (valid from that test to the record's
    // whole-QSO test, which then does not look again).
    struct TLaufDoppelFrei {
        bool gueltig = false;
        QString call;
        char band = 0;
        QString mode;
        qint64 ref = 0;
        std::int32_t begrenzung = 0;
    };
    const TLaufDoppelFrei& laufDoppelFrei() const { return m_laufDoppelFrei; }
    void merkeDoppelFrei(TLaufDoppelFrei frei) { m_laufDoppelFrei = std::move(frei); }
    void vergissDoppelFrei() { m_laufDoppelFrei = {}; }
    // The next serials of the row on band in mode (of the log, per band, per
    // mode): from the log, or inside a run from what the run knows.
    void naechsteNummern(char band, const QString& mode, int& lfd, int& nrAufBand, int& nrAufMode);
    // A run's serials raised by the QSO q stored.
    void laufNummernGespeichert(const TdbContest& q);
    // A band name's nominal frequency in mode, and its band code; inside a
    // run each looked up once.
    TLaufBandFreq laufBandNominal(const QString& band, const QString& mode);
    QChar laufBandCode(const QString& band);

    // ========================================================================
    // The entry row's buffer.
    // ========================================================================
    // The last conversions of the entry row's date, time and frequency texts
    // (EditorInQSO) and of the buffer's date and time (QSOinEditor).
    TLetzteUmwandlung<std::int32_t> editorDatumLesen;
    TLetzteUmwandlung<std::int32_t> editorZeitLesen;
    TLetzteUmwandlung<float> editorFreqLesen;
    TLetzteDarstellung<std::int32_t> editorDatumZeigen;
    TLetzteDarstellung<std::int32_t> editorZeitZeigen;
    // The report a prepared row starts with in a mode (preeingabe); a run
    // prepares the row in each of its records' modes in turn.
    TLetzteUmwandlung<QString, 4> editorBerichtImMode;
    // Inside a run EditorInQSO reads the row into the buffer several times
    // for one record while most fields stand still: what it last wrote
    // into the buffer's call, date, time, name, QTH, frequency and reports
    // (a variable record only), the block as that read left it and the
    // mode it read. Emptied when a run starts and ends.
    struct TEditorLeseMerk {
        const void* tabelle = nullptr;
        TZeilenFeldMerk<1> call;
        QString callNormal;
        TZeilenFeldMerk<1> datum, zeit;
        TZeilenFeldMerk<2> name, qth;
        TZeilenFeldMerk<1> freq;
        TZeilenFeldMerk<9, 2> rst;
        std::array<QString, 3> empfWerte;
        TBlockMerk block;
        QString mode;
    };
    TEditorLeseMerk editorLeseMerk;
    // The buffer's DOK was judged with the placeholder call (typed before
    // the call): dropped when the call typed then is not German.
    bool dokMitPlatzhalter() const { return m_dokMitPlatzhalter; }
    void setzeDokMitPlatzhalter(bool ja) { m_dokMitPlatzhalter = ja; }

    // ========================================================================
    // The rolling protocol.
    // ========================================================================
    // The kept lines of the rolling protocol "Prot.adi" (see
    // schneideProtokoll); each save adds its line (see schreibeProtokoll).
    // tfprotAufPlatte: the file holds exactly these lines, so the next save
    // appends its line; the first save of a session writes the cut file.
    // Syncs the protocol lines of the saves off the save road (see
    // schreibeProtokoll): a crash of the machine can lose the lines not yet
    // synced, never the file and never a QSO. Closing the window waits for
    // the pending sync, protokollSyncFrist at most (tests shorten it).
    std::chrono::milliseconds protokollSyncFrist{3000};
    const QStringList& tfprot() const { return m_tfprot; }
    bool tfprotAufPlatte() const { return m_tfprotAufPlatte; }
    TAnhangDatei* tfprotAnhang() const { return m_tfprotAnhang.get(); }
    // The session's protocol: zeilen kept (the file's last week), the first
    // save writes the cut file; syncs go through a file of their own.
    void oeffneProtokoll(QStringList zeilen);
    // What the call database still has to learn is learnt first (see
    // holeLernenNach). The lines the contest database marks as missing from
    // the protocol file (see merkeFehlendeProtokollZeilen), those the kept lines do not
    // hold already, go after the kept lines, in their order, and the file
    // at pfad is written at once: the log may be closed again before its
    // first save. A write that fails again keeps them, and the mark.
    void holeProtokollNach(const QString& pfad);
    // What the call database still has to learn of a run whose QSOs were
    // stored while its own batch was not (see merkeLernAuftraege): learnt
    // now, and the mark taken away (holeProtokollNach runs it first).
    void holeLernenNach();
    // Inside an import run's transaction, before its commit: the run's
    // protocol lines (with those the file lacked before) and what the call
    // database is to learn of its QSOs are marked in the contest database,
    // so that a program that ends after the commit and before the
    // protocol's write or the call database's commit loses none of it (the
    // next opening catches them up). protVorher: the kept lines before the
    // run. False when the database did not take the marks.
    [[nodiscard]] bool merkeLaufVor(const QStringList& protVorher);
    // The call database has stored what the run learnt: its mark goes.
    void laufGelernt();
    // No lines kept, none on the disk.
    void leereProtokoll();
    // A line kept in memory only (a run writes its lines once, at its end).
    void merkeProtokollZeile(const QString& zeile) { m_tfprot.append(zeile); }
    // The kept lines put back (a run whose lines were not stored).
    void setzeProtokollZeilen(QStringList zeilen);
    // neu written to the protocol file at pfad (see schreibeProtokoll), with
    // the session's sync file when mitAnhang; false when the file could not
    // be written: the lines stay kept for the next write, and the contest
    // database marks every line the file lacks, for a later session should
    // this one end first. A write that succeeds takes the mark away.
    [[nodiscard]] bool schreibeProtokollZeilen(const QStringList& neu, const QString& pfad, bool mitAnhang);
    // The kept lines the file lacks (the last ones), the file system's
    // words for the last write that failed, and whether the contest
    // database holds all of those lines for a later session.
    int protokollFehlend() const { return m_tfprotFehlend; }
    const QString& protokollGrund() const { return m_tfprotGrund; }
    bool protokollFehlendVorgemerkt() const { return m_tfprotMarkeVoll; }
    // The sync file handed over (to be waited for or left to finish alone);
    // the session has none then.
    std::unique_ptr<TAnhangDatei> gibProtokollAnhangAb() { return std::move(m_tfprotAnhang); }
    void setzeProtokollAnhang(std::unique_ptr<TAnhangDatei> anhang) { m_tfprotAnhang = std::move(anhang); }

private:
    // ========================================================================
    // The session's state: read through the accessors above, changed by
    // the session's acts.
    // ========================================================================
    friend struct TLogSitzungTestZugang;
    // The log's tables.
    // The QSO table; its edit copy is the QSO buffer of the entry row.
    std::unique_ptr<TdbContest> m_dbcontestQSO;
    // The handle the log list walks.
    std::unique_ptr<TdbContest> m_dbContestQSOBrow;
    // The spare handle the points rule and the checks read.
    std::unique_ptr<TdbContest> m_dbContestTempIntern;
    std::unique_ptr<TdbContest> m_dbContestTempinternCheckMulti;
    // See zaehlTabelle.
    std::unique_ptr<TdbContest> m_dbContestTempinternMultiPlus;
    // The work table of the multiplier check of the QSO under entry, kept
    // from one check to the next (opening a table object on every letter
    // would cost more than the check).
    std::unique_ptr<TdbContest> m_dbContestArbeitMulti;
    // The prefix table a rule of the prefix form resolves each QSO in.
    std::unique_ptr<TdbPrefix> m_dbPrefixTempIntern;
    // Running totals.
    // On the current band: points, multipliers, QSOs of the log, QSOs on
    // the band.
    std::int32_t m_wagPunkte = 0;
    std::int32_t m_wagMulti = 0;
    std::int32_t m_wagQSO = 0;
    std::int32_t m_wagQSOBand = 0;
    char m_wagstartband = 0;
    hpstring255 m_wagBand{};
    // Per band code: points, QSOs, multipliers.
    TArrLongint255 m_arrPunkte{};
    TArrLongint255 m_arrQSO{};
    TArrLongint255 m_arrMulties{};
    // Serials of the QSO under entry.
    std::int32_t m_aktlfdnummer = 0;
    std::int32_t m_aktnraufmode = 0;
    std::int32_t m_aktnraufband = 0;
    // Multipliers.
    TNeuMultiesArray m_NeuMulties{};
    // The per-band multiplier totals (arrMulties) stand for the log.
    bool m_MultiesInitialisiert = false;
    // The buffer's record as the last judgement of the QSO under entry left
    // it (empty: none stands; see eingabeBewertet).
    QByteArray m_bewertetesBild;
    // Set after a commit that stored the pass's points: the next
    // ZaehleAktMulties takes the totals as they stand instead of recounting
    // every QSO's points.
    bool m_punkteGezaehlt = false;
    // The window sets this before its first count: that count may take the
    // header's totals.
    bool m_oeffnenMitKopfSummen = false;
    // The ADIF import run.
    bool m_adifImportLaeuft = false;
    TdbCall* m_importCalls = nullptr;
    // Stored QSOs of a run the call database did not learn (the closing
    // notice counts them).
    std::int32_t m_laufNichtGelernt = 0;
    TLaufNummern m_laufNummern;
    // Set by a save inside a run: the row still holds the stored QSO and is
    // prepared when the next record is known (or when the run ends).
    bool m_laufZeileVorbereiten = false;
    // Set while a run prepares the row for a record whose own frequency is
    // written into the field right after: the band's default is not laid
    // out in the field first.
    bool m_laufFreqFolgt = false;
    // The same for the record's call: the preparation's empty call is not
    // written into the call field first (a write there costs the most: the
    // field has the focus). laufCallLeer tells the record that the field
    // counts as empty.
    bool m_laufCallFolgt = false;
    bool m_laufCallLeer = false;
    TLaufBaender m_laufBaender;
    TLaufDoppelFrei m_laufDoppelFrei;
    // The entry row's buffer.
    bool m_dokMitPlatzhalter = false;
    // The rolling protocol.
    QStringList m_tfprot;
    bool m_tfprotAufPlatte = false;
    std::unique_ptr<TAnhangDatei> m_tfprotAnhang;
    int m_tfprotFehlend = 0;
    QString m_tfprotGrund;
    // The contest database holds a mark (which the next write that succeeds
    // takes away), and the mark holds every line the file lacks.
    bool m_tfprotVorgemerkt = false;
    bool m_tfprotMarkeVoll = true;
    // Brings the contest database's mark in line with the lines the file
    // lacks.
    void merkeProtokollFehlend();
    // The last renumbering wrote the log's rows again (not only judged).
    bool m_neuAufgebaut = false;
    // What the call database learns of the stored QSOs of the import run.
    std::vector<TCallLernAuftrag> m_laufLernen;
    // The store of the QSO in the buffer, inside an act: the totals of the
    // entry row's band take it.
    TSitzungAntwort speichereUndZaehle(const TQSOSpeichernAuftrag& auftrag, TQSOSpeichernErgebnis& erg);
    // The save of a QSO that comes before gezaehlt, the stored QSO that
    // counted for its values: that one becomes the duplicate and the new
    // one counts, in one transaction with the store.
    TSitzungAntwort speichereVorGezaehltem(const TQSOSpeichernAuftrag& auftrag, qint64 gezaehlt,
                                           TQSOSpeichernErgebnis* ergebnis);
    // The multiplier grid's values as the last layout left them
    // (altallMulties) and as they stand now (allMulties): only the cells
    // whose value changed are laid out and drawn again.
    TAllMultiesArray allMulties{};
    TAllMultiesArray altallMulties{};
    char m_aktBand = 0;
    hpstring6 m_aktMode{};
    // The header's totals written as part of the act running (true without
    // a header).
    [[nodiscard]] bool kopfSummenImAkt();
    // Says a failure through the owner (Dienste::meldeFehler); inside an
    // act the first is kept instead and becomes the act's answer, said by
    // its caller once the act's transaction has ended.
    void sageFehler(const QString& text);
    // The rebuilt log is read into the list (Dienste::logNeuGeschrieben):
    // at once, or inside an act once its transaction is committed, so that
    // the list never reads a log half done (before the act's recount has
    // stored the scores) or one that is then rolled back.
    void logNeuGeschriebenMelden();
    // The session's acts open (see transaktion), the failure kept and the
    // list's reading held back while they are.
    int m_aktTiefe = 0;
    QString m_aktFehler;
    bool m_logNeuGeschriebenOffen = false;
    // Takes the header's totals for the points and QSO totals when they
    // stand for the log (see setzeOeffnenMitKopfSummen); false leaves all as it is.
    bool uebernimmKopfSummen();
    struct Nachzaehlung;
    std::unique_ptr<Nachzaehlung> m_nachzaehlung;
    bool m_mitKopfSummen = false;
    void sageMultiAn(const QString& text, bool neu);
    struct MultiAnsage {
        QString text;
        bool neu = false;
        bool offen = false;
    };
    bool m_multiAnsageAufgeschoben = false;
    MultiAnsage m_multiAnsage;

};

} // namespace melvok
