#pragma once
// ToDatContest: the table definitions of the contest tables (log headers
// "XVKK", header supplements "XVKZ", one QSO table "XVLK" + log number per
// log, the in-memory QSO table "XVLKTEMP" and the old-format import table
// "OSMK" + log number), their converters between record and columns, the
// legacy key builders, and the tagged entry block of the variable QSO.
// One global instance, oDatContest.

#include "contest/tables/contestrec.h"
#include "storage/table/datbase.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace melvok {

// The tags of the variable QSO's entries (tag 20 is unused).
enum TContLogTag : std::uint8_t {
    tagNummer = 1, tagCALL = 2, tagLOC = 3, tagDatum = 4, tagZeit = 5, tagMode = 6, tagRSTs = 7, tagRSTr = 8,
    tagcmulti2 = 9, tagkm = 10, tagPrefix = 11, tagDXCC = 12, tagName = 13, tagQTH = 14, tagselektiert = 15,
    tagWAZ_USStaat = 16, tagITU = 17, tagCont = 18, tagDOK = 19, tagBandcode = 21, tagNrAufBand = 22, tagPkt = 23,
    tagQSLr = 24, tagCall2 = 25, tagCMulti = 26, tagwagBandNrIntern_alt = 27, tagDXCCfest = 28, tagZuBand_alt = 29,
    taglfdNummer = 30, tagDistrict = 31, tagSDOK = 32, tagWAE = 33, tagqsls = 34, tagfreq = 35, tagNrAufMode = 36,
    tagistdoppelt = 37
};
constexpr int kContLogTagMax = 37;
// The longest value of one entry (its length byte counts value + 2).
constexpr int kContLogVarWertMax = 253;

class ToDatContest : public ToDatBase {
public:
    ToDatContest();
    ~ToDatContest() override;
    ToDatContest(const ToDatContest&) = delete;
    ToDatContest& operator=(const ToDatContest&) = delete;

    // The shared (legacy-file) handle of each kind, created on first open.
    TdbTreiber* dbTreiberContestKopf = nullptr;
    TdbTreiber* dbTreiberContestKopfZus = nullptr;
    TdbTreiber* dbTreiberContLog = nullptr;
    TdbTreiber* dbTreiberContLogVar = nullptr;
    TdbTreiber* dbTreiberContLogTemp = nullptr;
    TdbTreiber* dbTreiberContLogVarTemp = nullptr;
    TdbTreiber* dbTreiberContLog99 = nullptr;

    // Opens the tables of the kinds in was for log number Nr, in kind order;
    // stops at the first that fails. True when none failed (an empty set too).
    bool Open(enumsetContest was, int Nr, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    void Close(enumsetContest was, bool closekomplett, TdbTreiber* TreiberLocal, enumTreiberTyp TreiberTyp);
    // The handle a table object of kind was works on; nullptr when there is
    // none of that driver kind (or was is outside the kinds).
    TdbTreiber* GetDB(int was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal);
    // "XVKK" and "XVKZ"; empty for every other kind.
    QString GetDatName(int was) const;

    // A log's tables are named by its number in four digits, so only 1..9999
    // name a log: anything else would give a name shared by other logs.
    static bool LogNummerGueltig(int Nr) { return Nr >= 1 && Nr <= 9999; }
    // The table of a kind for a log number; empty when the kind needs a log
    // number and Nr is not a valid one.
    static QString TabellenName(int was, int Nr);

    // The value of the entry with this tag; empty when there is none or the
    // block is damaged before it.
    static QString GetContLogVarFeld(std::uint8_t tag, const TContLogVar& rec, bool trim);
    // The same text in the caller's buffer of kContLogVarWertMax + 2
    // characters, for readers that need no copy of their own (null where
    // the text above is null).
    static QStringView GetContLogVarFeld(std::uint8_t tag, const TContLogVar& rec, bool trim, char16_t* puffer);
    // The entry's value bytes as the block holds them (Windows-1252, not
    // trimmed), for readers that look at plain digits or letters only; null
    // where the text above is null.
    static QByteArrayView GetContLogVarBytes(std::uint8_t tag, const TContLogVar& rec);
    // Writes, replaces or removes (empty value) the entry with this tag. The
    // value is trimmed when asked, ";" becomes "," and it is cut to 253
    // characters. False, with the record unchanged, when the entry does not
    // fit into the 2,000-byte block or the block is damaged.
    static bool SetContLogVarFeld(std::uint8_t tag, QStringView value, TContLogVar& rec, bool trim);

    // Converters between record and columns (in: after a row was read).
    static void ContestKopfFelderZuordnen(char* buf, TSqliteFelder& f, bool InBuffer, TSqLiteDriver& d);
    static void ContestKopfZusFelderZuordnen(char* buf, TSqliteFelder& f, bool InBuffer, TSqLiteDriver& d);
    static void ContLogFelderZuordnen(char* buf, TSqliteFelder& f, bool InBuffer, TSqLiteDriver& d);
    static void ContLogVarFelderZuordnen(char* buf, TSqliteFelder& f, bool InBuffer, TSqLiteDriver& d);
    static void ContLog99FelderZuordnen(char* buf, TSqliteFelder& f, bool InBuffer, TSqLiteDriver& d);

    // Key texts of the legacy record files; an unlisted key gives nothing.
    static QByteArray ContestKopfBuildKey(const char* rec, std::uint16_t KeyNr);
    static QByteArray ContestKopfZusBuildKey(const char* rec, std::uint16_t KeyNr);
    static QByteArray ContLogBuildKey(const char* rec, std::uint16_t KeyNr);
    static QByteArray ContLogTempBuildKey(const char* rec, std::uint16_t KeyNr);
    static QByteArray ContLog99BuildKey(const char* rec, std::uint16_t KeyNr);

    // The declared columns of each table.
    const QStringList& spaltenKopf() const { return m_spaltenKopf; }
    const QStringList& spaltenKopfZus() const { return m_spaltenKopfZus; }
    const QStringList& spaltenQSO() const { return m_spaltenQSO; }
    const QStringList& spalten99() const { return m_spalten99; }

private:
    TdbTreiber*& handle(int was);
    bool oeffneArt(enumContest was, int Nr, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);

    ToKeys m_keysKopf, m_keysKopfZus, m_keysQSO, m_keysTemp, m_keys99;
    QStringList m_spaltenKopf, m_spaltenKopfZus, m_spaltenQSO, m_spalten99;
    TdbTreiber* m_keinHandle = nullptr;
};

extern ToDatContest* oDatContest;

} // namespace melvok
