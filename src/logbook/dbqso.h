#pragma once
// TdbQSO: the table object through which the program reads one logbook
// table of a project: logical sort keys resolved to key numbers of the open
// table, positioning by key, the searches by one field, by record number
// and the searches that find one QSO by call, date and start time.

#include "logbook/dbqsobase.h"
#include "storage/sqlite/sqlitedb.h"

namespace melvok {

enum enumSchluessel : std::uint8_t {
    eKAll, eKDatum, eKCall, eKDOK, eKDXCC, eKWAE, eKState, eKLoc, eKCounty, eKCQZ, eKCont, eKIOTA,
    eKDxccQSLrBCMCDatum, eKDxccQSLrMCBCDatum, eKSpecial, eKLDK, eKITU, eKLog1, eKLog2, eKLog3, eKLog4, eKLog5,
    eKLog6, eKLog7, eKLog8, eKLog9, eKLog10, eKDatumESC, eKSelQTH
};

class TdbQSO : public TdbQSOBase {
public:
    TdbQSO(TdbProject* dbProjectFest, enumQSO Typ, enumDBFlushMode flush, const QString& DName,
           enumTreiberTyp TreiberTyp, bool keinTest);
    // The project's table of a view (its kind by ToDatQSO::getEnumQSO).
    TdbQSO(TdbProject* dbProjectFest, enumLbWas eLbWas, enumDBFlushMode flush, enumTreiberTyp TreiberTyp);

    enumDBFlushMode flush;
    enumLbWas eLbWas = eLbLog;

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

} // namespace melvok
