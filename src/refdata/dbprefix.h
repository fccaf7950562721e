#pragma once
// The prefix table objects: TdbPrefixBase is a cursor over one table of the
// prefix family with a read copy and an edit copy of the current row and a
// getter and setter per field; TdbPrefix adds the look-ups that resolve a
// call at a date to its entity, zones, continent and locator, the look-ups
// by DXCC prefix, ADIF number and WAE entity, and the QSL route.

#include "refdata/datprefix.h"
#include "refdata/prefixrec.h"
#include "storage/table/dbbase.h"

#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>

namespace melvok {

class TdbQSO; // logbook QSO cursor (logbook subsystem); only handed through

class TdbPrefixBase : public TdbBase {
public:
    TdbPrefixBase(enumPrefix Typ, enumTreiberTyp TreiberTyp);
    ~TdbPrefixBase() override;

    enumPrefix Typ;
    bool mitopendb = false;
    TPrefix iRecPrefix{};
    TPrefixEig iRecPrefixEig{};
    TPrefixCty iRecPrefixCty{};
    TPrefixPos iRecPrefixPos{};
    TADIF iRecADIF{};
    TPrefix neuRecPrefix{};
    TPrefixEig neuRecPrefixEig{};
    TPrefixCty neuRecPrefixCty{};
    TPrefixPos neuRecPrefixPos{};
    TADIF neuRecADIF{};

    TdbTreiber* getDB() override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    bool Erste(int index, enumDBLimitTyp dbLimit, const TSqlBedingung& SQLZusatz = {}) override;
    QString getHauptKeyStr() override;
    std::uint8_t getHauptKeyNr() override;

    enumPrefix GetTyp() const { return Typ; }
    [[nodiscard]] bool Change(enumDBChangeTyp Fast);
    [[nodiscard]] bool Add(enumDBAddTyp Fast);
    void Clear();

    // --- Fields of the edit copy -------------------------------------------------
    QString Prefix() const;         void SetPrefix(const QString& s);
    QString DXCC() const;           void SetDXCC(const QString& s);
    QString DXCC2() const;          void SetDXCC2(const QString& s);
    QString DXCC3() const;          void SetDXCC3(const QString& s);
    QString wiePref() const;        void SetwiePref(const QString& s);
    QString WAE() const;            void SetWAE(const QString& s);
    QString Menue() const;          void SetMenue(const QString& s);
    QString WAZ() const;            void SetWAZ(const QString& s);
    QString ITU() const;            void SetITU(const QString& s);
    QString Continent() const;      void SetContinent(const QString& s);
    QString Country() const;        void SetCountry(const QString& s);
    QString Loc() const;            void SetLoc(const QString& s);
    QString QSLBureau() const;      void SetQSLBureau(const QString& s);
    QString Bemerk() const;         void SetBemerk(const QString& s);
    QChar VonChar() const;          void SetVonChar(QChar c);
    QChar Sel() const;              void SetSel(QChar c);
    QChar IstPref() const;          void SetIstPref(QChar c);
    bool InOff() const;             void SetInOff(bool b);
    std::int32_t seit() const;      void SetSeit(std::int32_t d);
    std::int32_t bis() const;       void SetBis(std::int32_t d);
    std::int32_t DXCC2bis() const;  void SetDXCC2Bis(std::int32_t d);
    std::int32_t DXCC3bis() const;  void SetDXCC3Bis(std::int32_t d);
    int ADIFNr() const;             void SetADIFNr(int i);
    std::int32_t autore() const;    void setAutore(std::int32_t i);
    std::int32_t Nummer() const;
    std::uint8_t Farbe() const;     void SetFarbe(std::uint8_t b);
    std::int32_t PosOffsetX() const; void SetPosOffsetX(std::int32_t i);
    std::int32_t PosOffsetY() const; void SetPosOffsetY(std::int32_t i);
    std::int32_t Groesse() const;   void SetGroesse(std::int32_t i);
    double Long() const;            void SetLong(double d);
    double Lat() const;             void SetLat(double d);

protected:
    bool istM() const { return Typ == ePrefix || Typ == ePrefixAll; }
    bool istE() const { return Typ == ePrefixEig || Typ == ePrefixSpecial; }
    // The edit copy's record image of the kind, nullptr for kinds above 6.
    char* neuRecBytes();
    char* iRecBytes();
    int recGroesse() const;
};

// The DXCC choice of a look-up that lands on a row of a choice group. It
// gets the table positioned on the group's row and the QSO's call, name,
// QTH and DXCC (empty without a QSO), the date and whether the look-up had
// no date of its own; it leaves the table on the chosen row (resolved for
// the date) and answers whether an entity was settled. The choice dialog
// installs the real one; the default settles without asking (see
// standardAuswahlDXCC).
using AuswahlDXCCFunc = std::function<bool(class TdbPrefix& dbPrefix, const QString& aCall, const QString& aName,
                                           const QString& aQTH, const QString& aDXCC, std::int32_t aDatum,
                                           bool aOhneDatum)>;
void installAuswahlDXCC(AuswahlDXCCFunc f); // an empty function restores the default
bool AuswahlDXCC(TdbPrefix& dbPrefix, const QString& aCall, const QString& aName, const QString& aQTH,
                 const QString& aDXCC, std::int32_t aDatum, bool aOhneDatum);
// The default: the QSO's own DXCC when it is one of the candidates;
// otherwise, with the choice switch off, the group stays unsettled on its
// row "-" or "1"; with it on, the first candidate of the group is taken.
bool standardAuswahlDXCC(TdbPrefix& dbPrefix, const QString& aCall, const QString& aName, const QString& aQTH,
                         const QString& aDXCC, std::int32_t aDatum, bool aOhneDatum);

// The logbook fields the choice hands on; the logbook installs the reader.
using QsoFeldLeser = std::function<QString(TdbQSO& qso, int globaleSpalte)>;
void installQsoFeldLeser(QsoFeldLeser f);
// The installed reader's text of a field; empty without a reader.
QString qsoFeldText(TdbQSO& qso, int globaleSpalte);

class TdbPrefix : public TdbPrefixBase {
public:
    TdbPrefix(enumPrefix Typ, enumTreiberTyp TreiberTyp = eTreiberSQLite);
    ~TdbPrefix() override;

    // --- Whole records ------------------------------------------------------------
    void SetRecPrefixP(const TPrefix& r);
    void SetRecPrefixES(const TPrefixEig& r);
    void SetRecPrefixCty(const TPrefixCty& r);
    TPrefix GetRecPrefixP() const { return neuRecPrefix; }
    TPrefixEig GetRecPrefixES() const { return neuRecPrefixEig; }
    TPrefixCty GetRecPrefixCty() const { return neuRecPrefixCty; }
    TPrefix GetRecToPrefix() const;
    void CopyToEig(TdbPrefix& dbPrefixEig) const;
    void CopyFromEig(const TdbPrefix& dbPrefixEig);
    void CopyFromCty(const TdbPrefix& dbPrefixCty);

    // Corrections of the legacy back end (entity renames in the own and special tables).
    void Korrektur();

    // --- Resolving a call -------------------------------------------------------------
    // 0 found, 1 not found, 2 found but not valid at the date.
    std::uint8_t FindePrefix(const QString& Call, std::int32_t Datum, TdbQSO* qso, bool& MMenue,
                             TdbPrefix* dbPrefixEig, TdbPrefix* dbPrefixSpec, TdbPrefix* dbPrefixCty,
                             std::uint8_t MitEigSpec);
    std::uint8_t FindePrefixHeute(const QString& Call, bool Menue, TdbPrefix* dbPrefixEig, TdbPrefix* dbPrefixSpec,
                                  TdbPrefix* dbPrefixCty, std::uint8_t MitEigSpec);
    // 'E' own table, 'S' special table, 0 none.
    char FindePrefixEigSpec(const QString& Call, std::int32_t Datum, TdbPrefix* dbPrefixEig,
                            TdbPrefix* dbPrefixSpec, TdbPrefix* dbPrefixCty, std::uint8_t MitEigSpec);

    // --- Primitive look-ups -----------------------------------------------------------
    bool FindePrefixPrim(const QString& pref);
    bool SearchPrefixPrim(const QString& pref, enumDBLimitTyp dbLimit, bool auchnachfolgende,
                          enumDBSearch gleich = eDBSearchAlle);
    bool FindePrefixMenue(const QString& prefix, const QString& menue);
    bool SearchPrefixMenue(const QString& prefix, const QString& menue, enumDBLimitTyp dbLimit,
                           enumDBSearch gleich = eDBSearchAlle);
    bool FindeDXCCPrefix(const QString& dxcc, const QString& prefix);
    bool SearchDXCC(const QString& dxcc, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool FindeHauptDXCC(const QString& dxcc);
    bool SearchHauptDXCC(const QString& dxcc, enumDBLimitTyp dbLimit, enumDBSearch gleich = eDBSearchAlle);
    bool SearchWiePref(const QString& wiepref, enumDBLimitTyp dbLimit, enumDBSearch gleich = eDBSearchAlle);
    bool FindeWAEPrim(const QString& wae);
    bool SearchWAEPrim(const QString& wae, enumDBLimitTyp dbLimit, enumDBSearch gleich = eDBSearchAlle);
    bool SearchUPrefixPrim(const QString& pref, enumDBLimitTyp dbLimit, enumDBSearch gleich = eDBSearchAlle);
    bool FindeCountry(const QString& country, bool genau);
    bool SearchCountry(const QString& country);
    bool FindeNr(const QString& s);
    bool FindeAutore(std::int32_t i);
    bool FindeADIF(int i);
    bool SearchADIF(int i);

    // --- DXCC, ADIF and QSL route -----------------------------------------------------
    std::uint8_t FindeDXCC(const QString& aDXCC, bool CacheErlaubt = true);
    void GetPref(std::int32_t Dat);
    QString GetPrefDXCC(std::int32_t Dat);
    QString _FindeADIFNr(const QString& amDXCC);
    QString GetQSLBureau(const QString& acall, const QString& aqslvia, const QString& adxcc, bool FuerSortierung,
                         TdbPrefix* dbPrefixEig, TdbPrefix* dbPrefixSpec);
    bool IstDeleted();
    bool FindeWAE(const QString& wae);

    // Clears the one-entry result cache.
    void LeereCache();
    // While on, FindePrefix keeps the result of every call it resolved, so a
    // pass over a whole log (a recount) resolves each distinct call once.
    // Only for passes in which the prefix tables do not change; off drops
    // the kept results.
    void MerkeAlleAufloesungen(bool an);

    // Rounds one SuchePrefix may take before it gives up (a guard against
    // tables whose wildcards would send the search round in a circle).
    static constexpr int kMaxSuchRunden = 64;

private:
    struct Zaehler {
        int suche = 0;
        int historie = 0;
    };
    std::uint8_t SuchePrefix(const QString& text, std::int32_t Datum, Zaehler& z, TdbQSO* qso,
                             bool& auswahl, bool ohneDatum);
    // Normal mode: w gets the wildcard of the matching row (0 for none).
    bool PruefePrefix(const QString& src, QChar& w);
    bool PruefePrefixDXCC(const QString& src);
    std::uint8_t PruefeDXCCHistorie(const QString& T, QString& ebenenText, std::int32_t D, Zaehler& z,
                                    TdbQSO* qso, bool& auswahl, bool F, bool ohneDatum);
    bool WaehleDXCC(std::int32_t D, TdbQSO* qso, bool ohneDatum);
    bool eigeneSuche(TdbPrefix& T, const QString& C);
    // The resolver's probes of the table (art 'S': the first row from pref
    // on, 'B': the first row beginning with pref, 'F': the row of pref),
    // answered from the kept probes while the table's database is unchanged:
    // a call typed letter by letter probes the same shorter texts each time.
    bool probe(char art, const QString& pref);
    TdbPrefix* internesObjekt(enumPrefix art);
    // Positions on the first row of key index that meets the condition.
    bool positioniere(int index, const TSqlBedingung& bedingung, enumDBLimitTyp dbLimit);
    // The key's first column of the prefix: "Prefix" or "Prefix1".
    QString prefixSpalte() const;

    // One-entry result cache. A hit gives back the row it cached.
    struct Cache {
        QString fkt; // "FP", "FD", "FDM", "FDP"; empty = no entry
        QString call;
        std::int32_t datum = 0;
        std::uint8_t eigSpec = 0;
        bool pMenue = false;
        QString dxcc, prefix, menue;
        int resultI = 0;
        bool resultB = false;
        bool mMenue = false;
        QByteArray iRec, neuRec;
    } m_cache;
    void merkeCache(const QString& fkt);
    void nimmCacheZeile();
    // FindePrefix results of the pass, by call, date and kind of search.
    std::unique_ptr<QHash<QString, Cache>> m_aufloesungen;
    // The kept probes, with the state of the database they were read in.
    struct Probe {
        bool gefunden = false;
        QByteArray iRec, neuRec;
    };
    // One map per kind of probe ('B', 'F', 'S'): the probed text alone is
    // the key, so a look-up builds no key text.
    std::array<QHash<QString, Probe>, 3> m_proben;
    // The "at or after" probes of the main tables again, in key order, with
    // the prefix of the row each found (empty when none): that row is also
    // the first at or after every text between the probed one and its
    // prefix, as no row lies between. Kept for texts whose order is the
    // same in SQLite's case-blind comparison and in QString's (printable
    // ASCII without small letters) and dropped with the probes.
    struct ProbeAb {
        QString bis;
        Probe probe;
    };
    std::map<QString, ProbeAb> m_probenAb;
    // Answers an "at or after" probe from m_probenAb (true, found set) or
    // tells that none covers the text.
    bool probeAusBereich(const QString& pref, bool& gefunden);
    const void* m_probenDb = nullptr;
    quint64 m_probenZustand = 0;
    qint64 m_probenAenderungen = -1;

    std::unique_ptr<TdbPrefix> dbInternEig, dbInternSpecial, dbInternCty;
};

} // namespace melvok
