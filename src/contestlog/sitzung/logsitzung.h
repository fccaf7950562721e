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
#include "contest/tables/contestrec.h"
#include "core/text/hpstring.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace melvok {

class TdbCall;
class TdbContest;
class TdbPrefix;
class TMultiSuchGedaechtnis;

// The values of the QSO in the editor that are new multipliers: entry K
// (1..100) holds the value of multiplier kind K, padded to the kind's width;
// empty = none.
using TNeuMultiesArray = TArray1<hpstring255, 100>;

class TLogSitzung {
public:
    TLogSitzung();
    ~TLogSitzung();
    TLogSitzung(const TLogSitzung&) = delete;
    TLogSitzung& operator=(const TLogSitzung&) = delete;

    // What the session asks of its owner. Unset, the session has no header.
    struct Dienste {
        // The header and supplement tables of the open log (nullptr: none).
        std::function<TdbContest*()> kopfTabelle;
        std::function<TdbContest*()> kopfZusTabelle;
    };
    Dienste dienste;
    TdbContest* kopfTabelle() const { return dienste.kopfTabelle ? dienste.kopfTabelle() : nullptr; }
    TdbContest* kopfZusTabelle() const { return dienste.kopfZusTabelle ? dienste.kopfZusTabelle() : nullptr; }

    // ========================================================================
    // The log's tables.
    // ========================================================================
    // The QSO table; its edit copy is the QSO buffer of the entry row.
    std::unique_ptr<TdbContest> dbcontestQSO;
    // The handle the log list walks.
    std::unique_ptr<TdbContest> dbContestQSOBrow;
    // The spare handle the points rule and the checks read.
    std::unique_ptr<TdbContest> dbContestTempIntern;
    std::unique_ptr<TdbContest> dbContestTempinternCheckMulti;
    // See zaehlTabelle.
    std::unique_ptr<TdbContest> dbContestTempinternMultiPlus;
    // The work table of the multiplier check of the QSO under entry, kept
    // from one check to the next (opening a table object on every letter
    // would cost more than the check).
    std::unique_ptr<TdbContest> dbContestArbeitMulti;
    // The prefix table a rule of the prefix form resolves each QSO in.
    std::unique_ptr<TdbPrefix> dbPrefixTempIntern;
    // The handle on the log's QSO table that the counts and the multiplier
    // searches walk (dbContestTempinternMultiPlus, made on first use).
    TdbContest& zaehlTabelle();

    // ========================================================================
    // Running totals.
    // ========================================================================
    // On the current band: points, multipliers, QSOs of the log, QSOs on
    // the band.
    std::int32_t wagPunkte = 0;
    std::int32_t wagMulti = 0;
    std::int32_t wagQSO = 0;
    std::int32_t wagQSOBand = 0;
    char wagstartband = 0;
    hpstring255 wagBand{};
    // Per band code: points, QSOs, multipliers.
    TArrLongint255 arrPunkte{};
    TArrLongint255 arrQSO{};
    TArrLongint255 arrMulties{};

    // ========================================================================
    // Serials of the QSO under entry: of the log, per mode, per band.
    // ========================================================================
    std::int32_t aktlfdnummer = 0;
    std::int32_t aktnraufmode = 0;
    std::int32_t aktnraufband = 0;

    // ========================================================================
    // Multipliers.
    // ========================================================================
    TNeuMultiesArray NeuMulties{};
    // 1,000 slots per multiplier kind 1..100 (kind K: slots (K-1)*1,000+1 ..
    // K*1,000); 1 MB, so the session lives on the heap.
    TMultiesArray Multies{};
    // The per-band multiplier totals (arrMulties) stand for the log.
    bool MultiesInitialisiert = false;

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
    // Set after a commit that stored the pass's points: the next
    // ZaehleAktMulties takes the totals as they stand instead of recounting
    // every QSO's points.
    bool m_punkteGezaehlt = false;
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

    // ========================================================================
    // An ADIF import run.
    // ========================================================================
    // Set while a run feeds records: the save keeps its protocol line in
    // memory, leaves the list, the score panel and the focus where they are
    // (the run does each once at its end) and the call database learns in
    // the run's own batch (importCalls, not owned).
    bool adifImportLaeuft = false;
    TdbCall* importCalls = nullptr;
    // Stored QSOs of a run the call database did not learn (the closing
    // notice counts them).
    std::int32_t laufNichtGelernt = 0;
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
    TLaufNummern laufNummern;
    // Set by a save inside a run: the row still holds the stored QSO and is
    // prepared when the next record is known (or when the run ends).
    bool laufZeileVorbereiten = false;
    // Set while a run prepares the row for a record whose own frequency is
    // written into the field right after: the band's default is not laid
    // out in the field first.
    bool laufFreqFolgt = false;
    // The same for the record's call: the preparation's empty call is not
    // written into the call field first (a write there costs the most: the
    // field has the focus). laufCallLeer tells the record that the field
    // counts as empty.
    bool laufCallFolgt = false;
    bool laufCallLeer = false;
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
    TLaufBaender laufBaender;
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
    TLaufDoppelFrei laufDoppelFrei;
};

} // namespace melvok
