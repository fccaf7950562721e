#pragma once
// TdbContest: the contest table object that callers create, with the
// look-ups of the rules engine, the log window, the evaluations and the
// exports: headers by number and contest type, QSOs by call, band, DXCC
// entity, zone, prefix, DOK, district, locator, serial number, mode and day.
//
// Every value reaches SQLite as a bound parameter. Prefix matches (LIKE)
// escape '%', '_' and '\' in the value, so only the value's own text is
// matched as a prefix.

#include "contest/tables/dbcontestbase.h"

#include <optional>

namespace melvok {

class TdbContest : public TdbContestBase {
public:
    TdbContest(enumContest Typ, int Nr, enumTreiberTyp TreiberTyp) : TdbContestBase(Typ, Nr, TreiberTyp) {}

    // --- Finds ---------------------------------------------------------------
    bool FindeNr(std::int32_t Nr);
    bool FindeCall(const QString& Call);
    bool FindeBCNr(char bc, std::int32_t Nr);
    bool FindeBCCallMode(char bc, const QString& call, const QString& mode);
    bool FindeDOK(const QString& dok);

    // The keys the value searches read by: over the whole log, and within
    // one band (the band first in the key).
    enum SuchSchluessel : int {
        kSchluesselCall = 2,
        kSchluesselLoc = 3,
        kSchluesselDXCC = 5,
        kSchluesselBandCall = 9,
        kSchluesselBandDXCC = 10,
        kSchluesselBandDistrikt = 14,
        kSchluesselDistrikt = 16,
        kSchluesselDOK = 18,
        kSchluesselCall2 = 20,
        kSchluesselBandDOK = 21,
        kSchluesselBandPrefix = 22,
        kSchluesselBandLoc = 23,
        kSchluesselBandWAZ_USStaat = 25,
        kSchluesselWAZ_USStaat = 26,
        kSchluesselBandCall2 = 27,
        kSchluesselPrefix = 28,
    };

    // --- Searches ------------------------------------------------------------
    bool SearchCall(const QString& Call, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchDXCC(const QString& DXCC, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchWAZ_USStaat(const QString& WAZ_USStaat, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchCall2(const QString& Call2, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchLoc(const QString& Loc, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchPrefix(const QString& Prefix, enumDBLimitTyp dbLimit, enumDBSearch gleich, bool nurDL);
    bool SearchDOK(const QString& dok, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchDistrikt(const QString& distrikt, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchBCNr(char bc, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchBCNr_ESC(char bc, std::int32_t Nr, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchBCINr_ESC(char bc, std::int32_t Nr, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchModeNr_ESC(const QString& Mode, std::int32_t Nr, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchContestTyp(const QString& contesttyp);

    // Band searches: an empty value positions on the band's first QSO.
    bool SearchBCCall(char bc, const QString& Call, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchBCSDOK(char bc, const QString& sdok, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchBCDistrict(char bc, char district, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchBCDistrikt(char bc, const QString& Distrikt, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchBCDXCC(char bc, const QString& DXCC, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchBCWAZ_USStaat(char bc, const QString& WAZ_USStaat, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchBCCall2(char bc, const QString& Call2, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchBCLoc(char bc, const QString& Loc, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchBCDOK(char bc, const QString& DOK, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    // The first QSO (on band bc when mitBand, else in the whole log) whose DOK
    // comes at or after dok in the DOK key's order, the DOK compared whole in
    // whichever layout the log's records keep it.
    bool SearchDOKAb(char bc, bool mitBand, const QString& dok, enumDBLimitTyp dbLimit);
    bool SearchBCPrefix(char bc, const QString& Prefix, enumDBLimitTyp dbLimit, enumDBSearch gleich, bool nurDL);

    // Whether the log holds a QSO of this call on this day (and band and
    // mode, when given: bc byte 0 and an empty mode mean any).
    bool SearchCallTag(const QString& call, std::int32_t datum, char bc, const QString& mode);

    // --- Copies ----------------------------------------------------------------
    bool copyFrom(TdbBase* d, enumDBcopyWie wie, enumDBAddTyp Fast);
    // Hands db2 and zusatz to the table layer's SQL copy (false on the
    // legacy driver).
    [[nodiscard]] bool CopyAddSQL(TdbContest& db2, const QString& zusatz);

    // --- Header helpers ---------------------------------------------------------
    QString GetKopfBand(bool mitLeerzeichen) const;
    static void SetKopfBand(TContestKopf& akopf, const QString& s);
    enumContest GetQSOTyp() const;
    enumContest GetQSOTypTemp() const;

    // The condition of the last look-up (SQL with "?" plus values), for
    // traces and tests.
    const TSqlBedingung& letzteBedingung() const { return m_letzteBedingung; }

    bool CopyVorbereitet = false;

    // "(column=?)" and "(column like ? ESCAPE '\')" with the value bound.
    static TSqlBedingung gleichBedingung(const QString& spalte, const QString& wert);
    static TSqlBedingung anfangBedingung(const QString& spalte, const QString& anfang);

private:
    bool sucheMit(const QString& was, int key, enumDBLimitTyp dbLimit, enumDBSearch modus, const TSqlBedingung& zusatz);
    // The exact look-up of the key parts (joined with the driver's separator)
    // on SQLite; nullopt where the look-up must run as a search.
    std::optional<bool> gleichSuche(const QStringList& teile, int key, enumDBLimitTyp dbLimit, enumDBSearch modus,
                                    const TSqlBedingung& exakt);
    // The search on one column whose key holds the value's first breite
    // characters: exact where it can be, else on the key with teilModus;
    // asked for equal values, only rows whose column holds the value count.
    bool spaltenSuche(const QString& spalte, const QString& wert, int breite, int key, enumDBLimitTyp dbLimit,
                      enumDBSearch gleich, enumDBSearch teilModus);
    // The descending key of a band and a number column: the first QSO of
    // the band at or below Nr, highest first.
    bool bandNrAbwaerts(char bc, std::int32_t Nr, int key, const char* nrSpalte, enumDBLimitTyp dbLimit,
                        enumDBSearch gleich);
    // A DOK as the values of the columns DOK1 and DOK2 of this log's shape,
    // and the condition that matches exactly that DOK.
    QStringList dokTeile(const QString& dok) const;
    TSqlBedingung dokBedingung(const QString& dok) const;
    bool bandSuche(char bc, const QString& wert, int key, enumDBLimitTyp dbLimit, enumDBSearch gleich,
                   const TSqlBedingung& exakt, enumDBSearch modus, const TSqlBedingung& dlZusatz = {},
                   const QStringList& gleichTeile = {});
    QString teil(const QString& s, int breite) const;
    QString nummer(std::int32_t n) const;
    QString band(char bc) const;

    TSqlBedingung m_letzteBedingung;
};

// Deletes one whole contest log without asking: its QSO table is emptied,
// its supplement row (when it has one) and its header row (reference Ref)
// are deleted, all in one batch that is stored whole or not at all. A log
// is never left as a header without QSOs or as QSOs without a header.
// False when the header is not found or the batch did not go through
// (nothing is changed then). dbContestKopf stands on no row afterwards
// that the caller may rely on; callers re-position it.
[[nodiscard]] bool LoescheContestLog(TdbContest& dbContestKopf, TdbContest& dbContestKopfZus, qint64 Ref);

} // namespace melvok
