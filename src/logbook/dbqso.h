#pragma once
// TdbQSO: the table object through which the program reads one logbook
// table of a project: logical sort keys resolved to key numbers of the open
// table, positioning by key, the searches by one field, by record number
// and the searches that find one QSO by call, date and start time.

#include "logbook/dbqsobase.h"
#include "storage/sqlite/sqlitedb.h"

#include <QChar>

namespace melvok {

enum enumSchluessel : std::uint8_t {
    eKAll, eKDatum, eKCall, eKDOK, eKDXCC, eKWAE, eKState, eKLoc, eKCounty, eKCQZ, eKCont, eKIOTA,
    eKDxccQSLrBCMCDatum, eKDxccQSLrMCBCDatum, eKSpecial, eKLDK, eKITU, eKLog1, eKLog2, eKLog3, eKLog4, eKLog5,
    eKLog6, eKLog7, eKLog8, eKLog9, eKLog10, eKDatumESC, eKSelQTH
};

class TdbCall;

class TdbQSO : public TdbQSOBase {
public:
    TdbQSO(TdbProject* dbProjectFest, enumQSO Typ, enumDBFlushMode flush, const QString& DName,
           enumTreiberTyp TreiberTyp, bool keinTest);
    // The project's table of a role. A temporary project has only its QSO
    // table: every role becomes eLbQSO there. The log roles open the
    // logbook, eLbQSO2 and eLbExpQSO2 the second QSO table, eLbDXAW and
    // eLbUndo their tables, every other role the QSO table (the legacy
    // kinds for the logbook program "ORVALIS").
    TdbQSO(TdbProject* dbProjectFest, enumLbWas eLbWas, enumDBFlushMode flush, const QString& DName,
           enumTreiberTyp TreiberTyp, bool keinTest);
    TdbQSO(TdbProject* dbProjectFest, enumLbWas eLbWas, enumDBFlushMode flush, enumTreiberTyp TreiberTyp)
        : TdbQSO(dbProjectFest, eLbWas, flush, QString(), TreiberTyp, false)
    {
    }

    enumDBFlushMode flush;
    enumLbWas eLbWas = eLbLog;

    // --- Writes and the project's record counts ----------------------------
    // The project keeps the record counts of its logbook (LogbuchAnzahl)
    // and its QSO table (QSOAnzahl), which the lists show without counting.
    // This class is their only writer: adding, deleting, emptying, counting
    // and copying keep them in step for the counting table kinds. The log
    // roles (eLbLog, eLbExpLog, eLbLog2, eLbLogLCS, eLbQsoEing, eLbLabelLog)
    // keep LogbuchAnzahl; eLbQSO2, eLbExpQSO2, eLbDXAW and eLbUndo keep no
    // count; every other role keeps QSOAnzahl.

    // The stored count of the table (logbook and QSO kinds), the table's
    // record count (legacy, award and undo kinds), else 0.
    int getAnzQSO();
    enumProject getProjectTyp() const;
    enumLbWas getLbWas() const { return eLbWas; }
    void setFlush(enumDBFlushMode e) { flush = e; }
    enumDBFlushMode getFlush() const { return flush; }

    // Every write runs with this object's flush mode on its driver (an ISAM
    // driver has the switch) and gives the driver its mode back.
    using TdbQSOBase::Add;
    // Adds the edit copy; the count goes up by one, and with
    // MitProjectChange the project is saved.
    [[nodiscard]] bool Add(enumDBAddTyp Fast, bool MitProjectChange);
    [[nodiscard]] bool Change(enumDBChangeTyp Fast) override;
    // Deletes the current record; the count goes down (never below 0) and
    // the project is saved.
    [[nodiscard]] bool Loesche() override;
    // The same without saving the project.
    [[nodiscard]] bool LoescheSchnell();
    // Empties (loeschen: drops) the table; the count becomes 0 and the
    // project is saved.
    [[nodiscard]] bool LeereTabelle(bool loeschen) override;
    // The number of records (with sqlzusatz: those it holds, distinct "*"
    // or a column). Without sqlzusatz the count becomes the project's count
    // and the project is saved.
    int Zaehle(const TSqlBedingung& sqlzusatz, const QString& distinct) override;
    // Copies the current record of d into this table (eDBcopyAdd,
    // eDBcopyAddFastChecked), over this table's current record
    // (eDBcopyChange) or only into this object's copies (eDBcopyPrim). Two
    // QSO tables on SQLite with eDBcopyAdd and schnell copy the row by SQL.
    bool CopyFrom(TdbBase* d, enumDBcopyWie wie, bool schnell, const QString& Zusatz, bool MitProjectChange);
    // Copies db2's current row by SQL in the mode that the two roles give.
    bool CopyAddSQL(TdbQSO& db2, const QString& zusatz);

    // --- Correction pass of a current-layout logbook -------------------------
    // Empties the DXCC "Z6" of QSOs before 21 January 2018 and, when the
    // table's derived columns were never filled (column 45 empty throughout,
    // or with erzwingen fewer than the calls), rewrites every record.
    void Korrektur(bool erzwingen);
    // Rewrites every record unchanged in one transaction, so that the table
    // stores the columns it derives from each record. True when the rewrite
    // was committed; a failed write or commit rolls all of it back.
    bool PostNeueFelder();
    // The data check's message is shown once per program run.
    static bool datenpruefungGemeldet();
    static void setDatenpruefungGemeldet(bool b);

    // --- Field text by column number -----------------------------------------
    QString LbGet(int Wert, TdbCall* dbCall = nullptr, TdbCall* dbCallNotiz = nullptr);
    // Writes column Wert into the record in use (the caller saves with
    // Change or Add) and keeps the related fields in step: start time forms,
    // band and frequency names to a frequency, and the distance in km from
    // the locators (column 68). True when the field holds the text.
    bool LbSet(int Wert, const QString& s, TdbCall* dbCall = nullptr);
    QString Logbuch_GetQSOStr(int index, const QString& FormatString, bool& IstDatum, std::int32_t& IstDatumWert,
                              TdbCall* dbCall = nullptr, TdbCall* dbCallNotiz = nullptr);
    bool Logbuch_SetQSOStr(int index, const QString& qsostr, TdbCall* dbCall = nullptr);
    // The layout field whose name is the ADIF name wert (ignoring case).
    QString getADIFPrim(const QString& wert);
    // The text view of the legacy record (field index 1..53): pictures for
    // date and time (empty: "dd.mm.yyyy", "hh:mm"); frequencies with the
    // settings' decimals; call-book fields of the call part.
    QString getQSOA2000(int index, const QString& FormatString, bool& istdatum, std::int32_t& IstDatumWert);

    // --- QSL markers (column 12 received, 13 sent) -----------------------------
    // With check: check (upper-cased) when the field holds it. Without: 'J'
    // when column 12 holds a confirmed marker, or column 13 the to-send
    // marker or a sent marker. Otherwise QChar(0).
    QChar getQSLRS(int Wert, QChar check);
    QChar getQSLRS_Prim(int Wert, QChar check, const TLogbuchQy* pc);
    // Sets the marker csetzen (QChar(0) or blank: removes the marker that
    // stands), replacing the markers it stands for, removes cloeschen and
    // writes the field back with LbSet.
    void setQSLRS(int Wert, QChar csetzen, QChar cloeschen, bool EMail);

    // The key number of a logical key in this table; 0 when it has none.
    // A foreign layout that lacks the key gets it: the field goes into the
    // definition's key list (saved with the project) and its index is built
    // on the open table.
    std::uint8_t Schluessel2key(enumSchluessel e);

    using TdbBase::Erste;
    using TdbBase::Letzte;
    bool Erste(enumSchluessel e, enumDBLimitTyp dbLimit, const TSqlBedingung& SQLZusatz = {});
    bool Letzte(enumSchluessel e, enumDBLimitTyp dbLimit);
    bool Search_(enumSchluessel e, const QString& Wert, enumDBLimitTyp dbLimit, enumDBSearch gleich,
                 const TSqlBedingung& sqlzusatz = {});
    bool Search2_(enumSchluessel e, const QString& Wert, enumDBLimitTyp dbLimit, enumDBSearch gleich,
                  const TSqlBedingung& sqlzusatz = {});

    bool SearchCall_(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const TSqlBedingung& sqlzusatz = {});
    bool SearchCall2(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const TSqlBedingung& sqlzusatz = {});
    bool SearchDXCC(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const TSqlBedingung& sqlzusatz = {});
    bool SearchDOK(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const TSqlBedingung& sqlzusatz = {});
    bool SearchLDK(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const TSqlBedingung& sqlzusatz = {});
    bool SearchIOTA(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const TSqlBedingung& sqlzusatz = {});
    bool SearchLoc(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const TSqlBedingung& sqlzusatz = {});
    bool SearchMLoc(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const TSqlBedingung& sqlzusatz = {});
    bool SearchState(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const TSqlBedingung& sqlzusatz = {});
    bool SearchCounty(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const TSqlBedingung& sqlzusatz = {});
    // Dates as day numbers.
    bool SearchDatum(std::int32_t von, std::int32_t bis, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool FindeNr(std::int32_t i);
    bool SearchAbNr(std::int32_t nr, enumDBLimitTyp dbLimit);

    bool SearchCallDatumUTC(const QString& call, std::int32_t datum, std::int32_t utc, enumDBLimitTyp dbLimit,
                            enumDBSearch gleich);
    // datum as "dd.mm.yyyy".
    bool SearchCallDatum(const QString& call, const QString& datum, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    // datum "dd.mm.yyyy", utc "hh:mm" or "hh:mm:ss". At 00:00 a QSO stored
    // without a start time is found too.
    bool FindeCallDatumUTC(const QString& call, const QString& datum, const QString& utc);
    bool FindeCallDatumUTC(const QString& call, std::int32_t datum, std::int32_t utc);
    // A QSO of the call at the date and time (as the log shows them), with
    // mode (when given) and band, first at the minute, then within mindiff
    // minutes either side (across midnight too).
    bool SearchCallDatumUTCminuteModeBand(const QString& call, const QString& datum, const QString& utc,
                                          const QString& mode, const QString& band, enumDBLimitTyp dbLimit,
                                          int mindiff);
    bool SearchCallDatumUTCminuteModeBand_alt(const QString& call, const QString& datum, const QString& utc,
                                              const QString& mode, const QString& band, enumDBLimitTyp dbLimit);

private:
    enum Zaehlgruppe { ZgLog, ZgQSO, ZgKeine };
    Zaehlgruppe zaehlgruppe() const;
    bool hatProjektAnzahl() const;
    // Runs a write with the object's flush mode on the driver; False
    // without a driver.
    template <typename F> bool mitFlush(F schreibe);
    // The project's count of this object's group: +1, -1 (not below 0) or
    // set to wert; then, with speichern, the project is saved.
    void anzahlPlus(int delta);
    void anzahlSetzen(int wert);
    bool zaehltMit() const;
    // The project's count of this object's group; -1 when it keeps none.
    std::int32_t anzahl() const;
    // Sets the group's count to wert and saves the project, only when the
    // count changes. False when the save failed: the count is put back.
    bool anzahlSpeichern(int wert, enumDBChangeTyp Fast, const QString& vonwo);
    // Saves the project; with mitObjektFlush under this object's flush mode.
    bool projektSpeichern(enumDBChangeTyp Fast, const QString& vonwo, bool mitObjektFlush);
    // A write and the project count that follows it (+1, -1) as one act:
    // with speichern the row and the stored count change together or
    // neither does (in memory the count then keeps its old value too).
    template <typename F> bool mitProjektAnzahl(F schreibe, int delta, bool speichern);
    // The project's table lies in this table's database.
    bool projektInGleicherDatenbank();
    void distanzRegeln(int G, const QString& s, TdbCall* dbCall);
    void distanzSchreiben(const QString& eigLoc, const QString& gegLoc, TdbCall* dbCall);
    QChar qslStatus(int Wert, QChar check, const QString& text) const;

    bool istQsoArt() const;
    bool isam() const { return TreiberTyp == eTreiberIsam; }
    QString padCut(const QString& s, int n) const;
    QString basisCall(const QString& s) const;
    bool feldSuche(enumSchluessel e, const QString& s, int breite, enumDBLimitTyp dbLimit, enumDBSearch gleich,
                   const TSqlBedingung& sqlzusatz);
    bool minutenPass(const QString& call, const QString& datum, const QString& utc, const QString& mode,
                     const QString& band, enumDBLimitTyp dbLimit, int m);
    std::uint8_t fremdSchluessel(const QString& adifName);
};

// The correction pass of a current-layout logbook, as the table set runs it
// when it opens a project's logbook (installed as ToDatQSO::KorrekturPass).
void LogbuchKorrekturPass(TdbProject* project, enumTreiberTyp TreiberTyp);

// A distance in km rounded to a whole number, a half to the even neighbour.
std::int32_t KmGerundet(double km);

} // namespace melvok
