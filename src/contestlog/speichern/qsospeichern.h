#pragma once
// The data half of saving a QSO from the log window's entry row: the serial
// texts of the exchange fields, the whole-QSO test on the tables, the one
// transaction that stores the QSO, the rolling protocol line and what the
// call database and the member lists learn from a stored QSO. None of it
// needs a control: the window feeds it the texts of its fields, and the
// helper process of the tests and the benchmark drive it the same way.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace melvok {

class TAnhangDatei;
class TContLogAlle;
class TdbCall;
class TdbContest;
struct TContestRec;

// --- Serial texts ----------------------------------------------------------------

// Exchange kinds that carry a serial number (overall, within the mode, on
// the band).
bool istLfdNrArt(std::int32_t art);
// A received serial as typed: a number gets leading zeros to 3 digits;
// anything else ("NM", letters, empty) stays, or becomes "000" when the
// contest counts a missing serial as 000 (lfdNr000).
QString fuelleEmpfangeneLfdNr(const QString& t, bool lfdNr000);
// A serial part of a stored exchange: trimmed; a number of 1 or 2 digits
// gets leading zeros to 3 digits; anything else stays as trimmed.
QString fuelleLfdNrTeil(const QString& t);
// The stored exchange rst with its serial part padded: part 2 when kind2 is
// a serial kind, else part 3 when kind3 is one; unchanged otherwise.
QString fuelleLfdNrInRST(const QString& rst, std::int32_t kind2, std::int32_t kind3);
// Received field 4 of the contest that takes power or category after a "/"
// ("100W" -> "/100W", "K-100" -> "K/100"): its first "-" or "+" becomes
// "/" when there is none, and a "/" goes in front of the first digit unless
// one stands before it already.
QString normalisiereFeld4(const QString& s);

// --- The whole-QSO test --------------------------------------------------------------

struct TPruefeQSOEingabe {
    char aktBand = 0;
    // The contest type code.
    QChar typ;
    QString aktMode;
    // Set when the look-up for the same call on this band and in this mode
    // found no earlier QSO a moment ago, with nothing written to the log
    // since: it is not done again.
    bool callBandModeFrei = false;
};
// Why the whole-QSO test refused a QSO: the first of its tests that failed.
enum class TPruefeQSOGrund : std::uint8_t {
    Keiner,      // it passed
    DatumZeit,   // no date, or a time outside the day
    Call,        // no call, or none of a call's shape
    ZweitesCall, // a listener QSO without the second call
    Doppelt,     // a duplicate the contest's rule refuses
    Distrikt,    // a DOK or district the contest does not allow
};
struct TPruefeQSOErgebnis {
    bool ok = false;
    TPruefeQSOGrund grund = TPruefeQSOGrund::Keiner;
    // Set by a duplicate answer that keeps the QSO (hint or report only).
    bool doppelt = false;
    // "SCHON GEARBEITET: ..." after a refusal by a duplicate rule.
    QString partnerText;
    // The district notice (shown by the window), empty when none.
    QString distriktHinweis;
};
// The test of the QSO in the edit copy of qso. A QSO at 00:00:00 passes
// (midnight is a time like any other); only a missing date fails the time
// and date test, and a time outside the day.
TPruefeQSOErgebnis pruefeQSODaten(TdbContest& qso, const TContestRec& rec, TContLogAlle& regeln,
                                  const TPruefeQSOEingabe& e);

// --- The store ----------------------------------------------------------------------

// The words of a save that stored nothing: was failed, the row stays.
QString speicherFehler(const QString& was);

struct TQSOSpeichernAuftrag {
    std::int32_t lfdNummer = 0;
    std::int32_t nrAufBand = 0;
    std::int32_t nrAufMode = 0;
    char qsls = 0;
    // Kinds of sent and received fields 2 and 3 (serial padding).
    std::int32_t sendArt2 = 0, sendArt3 = 0, empfArt2 = 0, empfArt3 = 0;
    // The points of the QSO in the edit copy, after its add.
    std::function<int()> punkte;
    // The clock step before the change (automatic date and time); may be
    // empty.
    std::function<void()> uhrSchritt;
};
struct TQSOSpeichernErgebnis {
    bool ok = false;
    // The operator's text of a failure.
    QString fehler;
    qint64 ref = 0;
    int pkt = 0;
    // Seconds the time was raised because the key was taken.
    int zeitVersatz = 0;
};
// Adds the QSO of qso's edit copy, scores it, pads the serial parts of its
// exchanges and writes it again, all in one transaction on the log's
// database. Only when the commit answered true is the QSO stored; then the
// edit copy holds the stored record. On any failure the transaction is
// rolled back and the edit copy is as it was before the call (the row the
// operator typed is kept). A failed add is retried with the time raised by
// one second (at most ten times) only while a QSO with the same date and
// time is stored, i.e. when the key may have refused it; any other failure
// ends at once. A step whose tables reported a failure has failed, a read
// (the points rule's, the time check's) as much as a write, whatever the
// step answered. No table's failure opens a window of its own meanwhile:
// fehler says what failed, with that step's first failure below it.
[[nodiscard]] TQSOSpeichernErgebnis speichereQSOTransaktion(TdbContest& qso, const TQSOSpeichernAuftrag& a);

// --- After the commit -------------------------------------------------------------

// The rolling protocol "Prot.adi" in the contest folder.
QString protokollPfad();
// Adds the new lines to the kept lines of a window session (zeilen) and to
// the file at pfad. While the file does not hold exactly the kept lines
// (aufPlatte false: the session's first write, or one after a failed write
// or a failed sync) the kept lines and the new ones are written over it
// (temporary file and rename, synced); afterwards each write only appends
// its lines. Without anhang the append is synced to disk before the answer;
// with it the lines are written at once and anhang syncs them on its own
// thread, so the save does not wait for the disk: a crash of the machine can
// then lose the protocol lines not yet synced, never the file, and never a
// QSO (each QSO is committed to the database before its line is written).
// A sync that failed makes the next write write the whole file. False when
// the file could not be written, with the file system's words in grund
// when given: the lines stay kept and the next write writes the whole file
// again.
[[nodiscard]] bool schreibeProtokoll(QStringList& zeilen, bool& aufPlatte, const QStringList& neu, const QString& pfad,
                       TAnhangDatei* anhang = nullptr, QString* grund = nullptr);

// The message for a protocol file that could not be written after anzahl
// QSOs were stored: the QSOs are in the log, their lines are kept and
// written later; grund (the file system's words) below it.
QString protokollNichtGeschrieben(const QString& pfad, int anzahl, const QString& grund);
// A step after a QSO's store that failed: its reason (the file system's or
// the database's words) and whether that reason is a disk without room
// (bytes or file entries).
struct TSchrittFehler {
    QString grund;
    bool ohnePlatz = false;
};
// The one message of a save whose protocol file (at pfad) or call database
// (learning the station call) or both failed; the QSO is stored either way.
// Both failed: both are named in one text, the reason below it once when
// both lacked room (the disk's), else each step's reason under its name.
QString nachSpeichernNichtGetan(const QString& call, const QString& pfad, const std::optional<TSchrittFehler>& protokoll,
                                const std::optional<TSchrittFehler>& callDatenbank);

// The closing's words for anzahl lines the protocol file still lacks, with
// grund below them: vorgemerkt when the contest database holds them for a
// later session (see merkeFehlendeProtokollZeilen).
QString protokollFehltBeimSchliessen(const QString& pfad, int anzahl, const QString& grund, bool vorgemerkt);

// The protocol lines of stored QSOs that the file lacks, kept in the
// contest database that holds log's table (the database of the folder
// beside which the file lies), in their order. The file alone cannot tell
// which QSO's line it lacks, and a session's memory ends with the program:
// so a write that failed leaves the missing lines here, and the next session
// adds them to the file (see TLogSitzung::holeProtokollNach). The mark is
// written only after a failed write and taken away by the next one that
// succeeds: a save on a healthy disk costs nothing more. An empty zeilen
// takes the mark away. False when the database did not take it (the mark
// stays as it was).
[[nodiscard]] bool merkeFehlendeProtokollZeilen(TdbContest& log, const QStringList& zeilen);
// The marked lines, in order; none when there is no mark (or it cannot be
// read).
QStringList leseFehlendeProtokollZeilen(TdbContest& log);

// What the call database learns of a stored QSO (the base call, its DOK,
// name, QTH and club numbers) and the member lists it adds to, by the
// contest type code. name and qth are empty when their fields are hidden.
struct TCallLernAuftrag {
    char16_t typ = 0;
    QString call, dok, rstr2, rstr3, rstr4, name, qth;
};
// What the call database is still to learn of the stored QSOs of an import
// run, kept in the contest database that holds log's table and written in
// the run's own transaction: the call database stores the run's learning in
// a batch of its own after the log's commit, and a program that ends
// between the two leaves the rest here for the next opening (see
// TLogSitzung::holeProtokollNach). auftraege are added to what waits; none
// takes the mark away. False when the database did not take it.
[[nodiscard]] bool merkeLernAuftraege(TdbContest& log, const std::vector<TCallLernAuftrag>& auftraege);
// What waits, in order; none when there is no mark.
std::vector<TCallLernAuftrag> leseLernAuftraege(TdbContest& log);

// False when the call database refused a write (the QSO itself is stored).
// calls is the call table of a run that stores many QSOs in one batch of its
// own (an import); without it a table is opened for this one QSO.
[[nodiscard]] bool lerneAusQSO(TContLogAlle& regeln, const TCallLernAuftrag& a, TdbCall* calls = nullptr);

} // namespace melvok
