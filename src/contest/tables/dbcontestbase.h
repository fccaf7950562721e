#pragma once
// TdbContestBase: the table object over one contest table (log headers,
// supplements, one log's QSO table in fixed or variable records, the
// temporary QSO table or the old-format import table). It keeps a read copy
// and an edit copy of the current record of its kind; Add and Change write
// the edit copy. The cl*/setcl* accessors read and write one QSO field of
// the edit copy whatever shape the log stores.
//
// A variable QSO keeps its fields in a 2,000-byte tagged block. A setter
// whose entry does not fit (or whose block is damaged) answers false and
// leaves the record unchanged; the field is then remembered as dropped, and
// Add and Change refuse to store the QSO until it was written successfully
// or the edit copy was replaced, so no QSO is ever stored short of a field
// while the save answers success.

#include "contest/tables/contestrec.h"
#include "contest/tables/dbcontestdat.h"
#include "storage/table/dbbase.h"

#include <QString>
#include <bitset>
#include <vector>

namespace melvok {

class TdbContestBase : public TdbBase {
public:
    // Opens the table of kind Typ for log number Nr (the QSO and import
    // tables; the other kinds keep Nr only). A failed open leaves an object
    // whose getDB() is nullptr and whose operations answer false.
    TdbContestBase(enumContest Typ, int Nr, enumTreiberTyp TreiberTyp);
    ~TdbContestBase() override;

    enumContest Typ;
    bool mitopendb = false;
    int LogNummer = 0;
    TContestKopf iRecContestKopf{};
    TContestKopf neuRecContestKopf{};
    TContestKopfZus iRecContestKopfZus{};
    TContestKopfZus neuRecContestKopfZus{};
    TContLog iRecContestQSO{};
    TContLog neuRecContestQSO{};
    TContLogVar iRecContestQSOVar{};
    TContLogVar neuRecContestQSOVar{};
    TContLog99 iRecContestQSO99{};
    TContLog99 neuRecContestQSO99{};

    TdbTreiber* getDB() override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    QString getHauptKeyStr() override;
    std::uint8_t getHauptKeyNr() override;

    enumContest GetTyp() const { return Typ; }
    int GetLogNummer() const { return LogNummer; }

    [[nodiscard]] bool Change(enumDBChangeTyp Fast);
    // A QSO just added, written again from its edit copy (its points,
    // padded serials): what FindByRef(ref) followed by Change(Fast) stores
    // and leaves in the copies when the edit copy is put back between them
    // (setRec__ for a variable QSO, which forgets refused entries), but
    // without reading the row back into the copies, as long as the driver
    // still holds the row as the add wrote it (inside the batch, nothing
    // written since). nichtDirekt: that is not known, nothing was done, and
    // the caller takes FindByRef and Change. On a refusal the read copy is
    // the row as read, as after the plain way.
    enum class Eingefuegt { nichtDirekt, geaendert, abgelehnt };
    [[nodiscard]] Eingefuegt AendereEingefuegte(qint64 ref, enumDBChangeTyp Fast);
    [[nodiscard]] bool Add(enumDBAddTyp Fast);
    // A QSO added as one of a run that refills the log: the same row as Add
    // stores, written through the run's one statement (see
    // TSqLiteDriver::AddReihe); with nummer above 0 the QSO keeps that
    // number. False for a kind other than a QSO's, or when the table cannot
    // take a run (kannReihe).
    [[nodiscard]] bool AddInReihe(std::int32_t nummer);
    bool kannReihe();
    void Clear();

    // Copies of the edit copy; the caller's record stays untouched when the
    // object's kind does not use that record.
    void getRecKopf(TContestKopf& r) const;
    void getRecKopfZus(TContestKopfZus& r) const;
    void getRecQSO__(TContLog& r) const;
    void getRecQSOVar__(TContLogVar& r) const;
    void getRecQSO99_(TContLog99& r) const;
    // Set the edit and the read copy when the kind uses that record.
    void setRec(const TContestKopf& T);
    void setRec(const TContestKopfZus& T);
    void setRec__(const TContLog& T);
    void setRec__(const TContLogVar& T);
    void setRec_(const TContLog99& T);

    // Fields of the variable edit copy whose last write was dropped (block
    // full or damaged), by tag; empty when every write was stored.
    std::vector<int> verworfeneFelder() const;
    bool hatVerworfeneFelder() const { return m_verworfen.any(); }

    // --- QSO fields ---------------------------------------------------------
    // Getters give 0, an empty text, byte 0 or false for a kind without the
    // field. Setters answer false only when a variable record's entry did
    // not fit or could not be written; they change nothing for a kind
    // without the field (old-format fields marked read-only included).
    std::int32_t clNummer() const;
    bool setclNummer(std::int32_t v);
    QString clCALL() const;
    bool setclCALL(const QString& s);
    QString clLOC() const;
    bool setclLOC(const QString& s);
    std::int32_t clDatum() const;
    bool setclDatum(std::int32_t v);
    std::int32_t clZeit() const;
    bool setclZeit(std::int32_t v);
    QString clMode() const;
    bool setclMode(const QString& s);
    QString clRSTs() const;
    bool setclRSTs(const QString& s);
    QString clRSTr() const;
    bool setclRSTr(const QString& s);
    QString clmulti2() const;
    bool setclmulti2(const QString& s);
    std::int32_t clkm() const;
    bool setclkm(std::int32_t v);
    QString clPrefix() const;
    bool setclPrefix(const QString& s);
    QString clDXCC() const;
    bool setclDXCC(const QString& s);
    QString clName() const;
    bool setclName(const QString& s);
    QString clQTH() const;
    bool setclQTH(const QString& s);
    std::uint8_t clselektiert() const;
    bool setclselektiert(std::uint8_t v);
    QString clWAZ() const;
    bool setclWAZ(const QString& s);
    QString clUSStaat() const;
    bool setclUSStaat(const QString& s);
    QString clITU() const;
    bool setclITU(const QString& s);
    QString clCont() const;
    bool setclCont(const QString& s);
    QString clDOK() const;
    // distrikt '\x01' leaves the district letter as it is; any other value
    // (byte 0 included) is stored as the district letter.
    bool setclDOK(const QString& s, char distrikt);
    QString clLDK() const;
    bool setclLDK(const QString& s);
    char clBandcode() const;
    bool setclBandcode(char c);
    std::int32_t clNrAufBand() const;
    bool setclNrAufBand(std::int32_t v);
    std::uint16_t clPkt() const;
    bool setclPkt(std::uint16_t v);
    char clQSLr() const;
    bool setclQSLr(char c);
    QString clMulti3() const;
    bool setclMulti3(const QString& s);
    QString clCall2() const;
    bool setclCall2(const QString& s);
    QString clMulti() const;
    bool setclMulti(const QString& s);
    std::int32_t clwagBandNrIntern_alt() const;
    bool setclwagBandNrIntern_alt(std::int32_t v);
    bool clDXCCfest() const;
    bool setclDXCCfest(bool b);
    char clZuBand_alt() const;
    bool setclZuBand_alt(char c);
    std::int32_t cllfdNummer() const;
    bool setcllfdNummer(std::int32_t v);
    char clDistrikt() const;
    bool setclDistrikt(char c);
    char clSDOK() const;
    bool setclSDOK(char c);
    bool clWAE() const;
    bool setclWAE(bool b);
    char clqsls() const;
    bool setclqsls(char c);
    double clfreq() const;
    bool setclfreq(double d);
    std::uint16_t clNrAufMode() const;
    bool setclNrAufMode(std::uint16_t v);
    bool clistdoppelt() const;
    bool setclistdoppelt(bool b);

    // The edited QSO record as bytes (a variable record up to its used
    // length), and back: a whole-log pass holds the log's QSOs this way
    // instead of in a second table. Nothing for other record kinds.
    QByteArray qsoBild() const;
    void setzeQsoBild(const QByteArray& bild);

    // The locator as stored: "0" becomes "O" in positions 1, 2, 5, 6 and
    // "O" becomes "0" in positions 3 and 4.
    static QString mendeLocator(const QString& s);

protected:
    bool istFix() const { return Typ == eContestQSO || Typ == eContestQSOTemp; }
    bool istVar() const { return Typ == eContestQSOVar || Typ == eContestQSOVarTemp; }
    bool ist99() const { return Typ == eContestQSO99; }

private:
    int recSize() const;
    const void* neuRec() const;
    void* neuRec();
    void* iRec();
    int schreibLaenge(const char* work) const;
    void setzeKopiePaar(const void* quelle);
    // After a QSO's add: its number is the row id the write gave; the
    // record and its edit copy take it.
    void nimmNeueNummer();

    QString liesTag(std::uint8_t tag) const;
    bool schreibTag(std::uint8_t tag, QStringView v, bool trim = true);
    std::int32_t liesTagZahl(std::uint8_t tag) const;
    bool schreibTagZahl(std::uint8_t tag, std::int64_t v, int breite);
    char liesTagZeichen(std::uint8_t tag) const;
    bool schreibTagZeichen(std::uint8_t tag, char c);
    bool liesTagFlag(std::uint8_t tag) const;
    bool schreibTagFlag(std::uint8_t tag, bool b);

    std::bitset<kContLogTagMax + 1> m_verworfen;
};

} // namespace melvok
