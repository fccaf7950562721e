#pragma once
// TdbProjectBase: the table object of the project tables. One object serves
// one record kind; it keeps a read copy (as last read or written) and an
// edit copy (what accessors change) of its record. Only the pair of its own
// kind is allocated.
//
// The several hundred plain settings of the records have one getter and
// one setter each, made from the compile-time accessor list
// (projectaccessors.h); the same list answers look-ups by name. Accessors
// with logic of their own are written out.

#include "settings/projectaccessors.h"
#include "settings/projectrec.h"
#include "storage/table/dbbase.h"

#include <QChar>
#include <QString>
#include <memory>
#include <span>

namespace melvok {

class TdbProject;

// Whether the band table uses a band, by its band code. The reference data
// installs its band table's answer; without it every band counts as used,
// which is what the band table answers for every band. nullptr goes back
// to that.
using ProjectMitband = bool (*)(QChar bandcode);
void installProjectMitband(ProjectMitband f);

// The rows of the accessor list, for checks.
std::span<const ProjaccDef> projaccZeilen();

class TdbProjectBase : public TdbBase {
public:
    TdbProjectBase(enumProject Typ, int Nr, enumTreiberTyp TreiberTyp);
    ~TdbProjectBase() override;

    enumProject Typ;
    bool mitopendb = false;
    TLBFelderXV3_100 LBFelderIntern{};

    // The copies of the object's kind (nullptr for the other kinds).
    std::unique_ptr<TRecProject> iRecProject, neuRecProject;
    std::unique_ptr<TAuswertung> iRecAuswertung, neuRecAuswertung;
    std::unique_ptr<TRecLabel> iRecLabel, neuRecLabel;
    std::unique_ptr<TRecLabelNotiz> iRecNotiz, neuRecNotiz;

    // --- Table binding and record transfer ---------------------------------
    TdbTreiber* getDB() override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    QString getHauptKeyStr() override;
    std::uint8_t getHauptKeyNr() override { return 1; }
    [[nodiscard]] virtual bool Change(enumDBChangeTyp Fast);
    [[nodiscard]] virtual bool Add();
    virtual void Clear();
    virtual void setLogVorgabe(const TLogVorgabe& LV);
    enumProject GetTyp() const { return Typ; }

    // The stored length of the edit copy (the write length of Change and
    // Add; 0 for an evaluation), or -1 when its length field claims more
    // than its block.
    int schreibLaenge() const;

    // --- Common record content ---------------------------------------------
    std::int32_t autore() const;
    QString Name() const;
    void setName(const QString& s);
    QString Bemerkung() const;
    void setBemerkung(const QString& s);
    TLLogbuch* getLLP();
    const TLLogbuch* getLLP() const;
    // A copy of the logbook definition; all zero for kinds without one.
    TLLogbuch getLL_() const;
    void setLL(const TLLogbuch& LL);
    TLogVorgabe* getLogVorgabeP();
    TLogBuchA2000* getLogVorgabePL();
    void getLogVorgabe_(TLogVorgabe& LV);
    bool SWLMode();

    // --- Field descriptors -------------------------------------------------
    TLBFeld* getLBFeldP(int index, bool EGB);
    TLBFeld getLBFeld(int index, bool EGB);
    TLBFelderXV3_100* getLBFelderP(bool EGB);
    TLBFelderXV3_100 getLBFelder(bool EGB);
    void PackLBFelder(TLBFelderXV3_100& aLBFelder);
    void setLBFelder(const TLBFelderXV3_100& f);
    int LBFeldVon() const;
    int LBFeldBis() const;
    int GlobCNr2LBIndex(int GlobCNr, bool EGB);

    // --- The plain accessors (projectaccessors.h, projectaccess.cpp) ---------
    // One getter and one setter for every row of the accessor list, under
    // the row's names: the kind guard, the negated fields, the widths and the
    // evaluation-to-project delegation of the row apply.
#define MELVOK_PA_DEKL(g, s, T, C, w, p, e, l, f) \
    C g();                                         \
    void s(C v);
#define MELVOK_PA_DEKL_R(g, T, C, w, p, e, l, f) C g();
    MELVOK_PROJACC_LISTE(MELVOK_PA_DEKL)
    MELVOK_PROJACC_NURLESEN(MELVOK_PA_DEKL_R)
#undef MELVOK_PA_DEKL
#undef MELVOK_PA_DEKL_R

    // The same accessors by the getter's or the setter's name, for callers
    // that hold the name as data. A name the list does not know, or that
    // names an accessor of another type, is reported (message and protocol)
    // and answered with the empty value; *gefunden, when given, tells the
    // caller whether the name was known. The setters answer the same.
    bool getBool(const QString& name, bool* gefunden = nullptr);
    bool setBool(const QString& name, bool b);
    std::int32_t getInt(const QString& name, bool* gefunden = nullptr);
    bool setInt(const QString& name, std::int32_t i);
    double getDouble(const QString& name, bool* gefunden = nullptr);
    bool setDouble(const QString& name, double d);
    QString getStr(const QString& name, bool* gefunden = nullptr);
    bool setStr(const QString& name, const QString& s);
    QChar getChar(const QString& name, bool* gefunden = nullptr);
    bool setChar(const QString& name, QChar c);
    // Whether the list knows the name (as a getter or a setter).
    static bool kenntAccessor(const QString& name);

    // Values outside 0..block size are refused (the record keeps its value).
    void setLBlockgroesse(std::int32_t i);
    // Percent; a stored 0 reads as 100.
    std::int16_t LEScaleI();
    void setLEScaleI(std::int16_t i);

    // --- Accessors with logic of their own (projectaccess.cpp) ---------------
    QString SNotiz() const;
    void setSNotiz(const QString& s);
    enumLELayoutMode aktlbmode();
    void setaktlbmode(enumLELayoutMode e);
    enumLEFenster LEAnzeige(int bereich, enumLELayoutMode lbmode);
    void setLEAnzeige(int bereich, enumLEFenster fenster, enumLELayoutMode lbmode);
    enumLEFenster LEAnzeigeUnten1(enumLELayoutMode m) { return LEAnzeige(0, m); }
    enumLEFenster LEAnzeigeUnten2(enumLELayoutMode m) { return LEAnzeige(1, m); }
    enumLEFenster LEAnzeigeUnten3(enumLELayoutMode m) { return LEAnzeige(2, m); }
    enumLEFenster LEAnzeigerechts1(enumLELayoutMode m) { return LEAnzeige(3, m); }
    enumLEFenster LEAnzeigerechts2(enumLELayoutMode m) { return LEAnzeige(4, m); }
    void setLEAnzeigeUnten1(enumLEFenster f, enumLELayoutMode m) { setLEAnzeige(0, f, m); }
    void setLEAnzeigeUnten2(enumLEFenster f, enumLELayoutMode m) { setLEAnzeige(1, f, m); }
    void setLEAnzeigeUnten3(enumLEFenster f, enumLELayoutMode m) { setLEAnzeige(2, f, m); }
    void setLEAnzeigerechts1(enumLEFenster f, enumLELayoutMode m) { setLEAnzeige(3, f, m); }
    void setLEAnzeigerechts2(enumLEFenster f, enumLELayoutMode m) { setLEAnzeige(4, f, m); }
    bool LEFenstereng(enumLELayoutMode lbmode);
    void setLEFenstereng(bool b, enumLELayoutMode lbmode);
    // The per-mode switches and bytes of the layout modes Std, Papier and
    // XPress; another lbmode reads the empty value and stores nothing.
    bool splittervh_unten(enumLELayoutMode lbmode);
    void setSplittervh_unten(bool b, enumLELayoutMode lbmode);
    bool LEEingabeunten(enumLELayoutMode lbmode);
    void setLEEingabeunten(bool b, enumLELayoutMode lbmode);
    std::uint8_t externauto(enumLELayoutMode lbmode);
    void setexternauto(std::uint8_t b, enumLELayoutMode lbmode);
    std::uint8_t externclusternichtschliessen(enumLELayoutMode lbmode);
    void setexternclusternichtschliessen(std::uint8_t b, enumLELayoutMode lbmode);
    // The same by name ("splittervh_unten", "LEEingabeunten", "externauto",
    // "externclusternichtschliessen"), as the stored byte; an unknown name
    // is reported and reads 0.
    std::uint8_t getModeByte(const QString& name, enumLELayoutMode lbmode);
    void setModeByte(const QString& name, std::uint8_t b, enumLELayoutMode lbmode);
    // Splitter positions by window (1..20 by the stored window code), only
    // in layout mode Std; the setters store the low 16 bits of wert.
    std::uint16_t getSplitterrechts1(enumLEFenster fenster, enumLELayoutMode lbmode);
    std::uint16_t getSplitterrechts2(enumLEFenster fenster, enumLELayoutMode lbmode);
    std::uint16_t getSplitterrechtsv1(enumLEFenster fenster, enumLELayoutMode lbmode);
    std::uint16_t getSplitterrechtsv2(enumLEFenster fenster, enumLELayoutMode lbmode);
    std::uint16_t getsplitterunten1(enumLEFenster fenster, enumLELayoutMode lbmode);
    std::uint16_t getsplitterunten2(enumLEFenster fenster, enumLELayoutMode lbmode);
    std::uint16_t getsplitterunten3(enumLEFenster fenster, enumLELayoutMode lbmode);
    std::uint16_t getsplitteruntenv1(enumLEFenster fenster, enumLELayoutMode lbmode);
    std::uint16_t getsplitteruntenv2(enumLEFenster fenster, enumLELayoutMode lbmode);
    std::uint16_t getsplitteruntenv3(enumLEFenster fenster, enumLELayoutMode lbmode);
    void setsplitterrechts1(int wert, enumLEFenster fenster, enumLELayoutMode lbmode);
    void setsplitterrechts2(int wert, enumLEFenster fenster, enumLELayoutMode lbmode);
    void setsplitterrechtsv1(int wert, enumLEFenster fenster, enumLELayoutMode lbmode);
    void setsplitterrechtsv2(int wert, enumLEFenster fenster, enumLELayoutMode lbmode);
    void setsplitterunten1(int wert, enumLEFenster fenster, enumLELayoutMode lbmode);
    void setsplitterunten2(int wert, enumLEFenster fenster, enumLELayoutMode lbmode);
    void setsplitterunten3(int wert, enumLEFenster fenster, enumLELayoutMode lbmode);
    void setsplitteruntenv1(int wert, enumLEFenster fenster, enumLELayoutMode lbmode);
    void setsplitteruntenv2(int wert, enumLEFenster fenster, enumLELayoutMode lbmode);
    void setsplitteruntenv3(int wert, enumLEFenster fenster, enumLELayoutMode lbmode);
    // The same by the array's name ("splitterrechts1" ... "splitteruntenv3");
    // an unknown name is reported and reads 0.
    std::uint16_t getSplitter(const QString& feld, enumLEFenster fenster, enumLELayoutMode lbmode);
    void setSplitter(const QString& feld, int wert, enumLEFenster fenster, enumLELayoutMode lbmode);
    std::uint16_t getsplitterobenunten_(enumLELayoutMode lbmode);
    void setsplitterobenunten_(int wert, enumLELayoutMode lbmode);
    QString getStabEinzelModi(int index);
    void setStabEinzelModi(int index, const QString& s);
    QString getStatalleEinzelModi(int index);
    void setStatalleEinzelModi(int index, const QString& s);
    QString exportnachadresse();
    void setExportnachAdresse(const QString& s);
    QString drucker();
    void setdrucker(const QString& s);
    QString ExternADIFStationCall(std::uint8_t Nr);
    void setExternADIFStationCall(std::uint8_t Nr, const QString& s);
    QString webdbcall(enumExternWebdb e);
    void setwebdbcall(enumExternWebdb e, const QString& s);
    QString webdbpasswort(enumExternWebdb e);
    void setwebdbpasswort(enumExternWebdb e, const QString& s);
    QString webdbspezial(enumExternWebdb e);
    void setwebdbspezial(enumExternWebdb e, const QString& s);
    QString webdbqsosince(enumExternWebdb e);
    void setwebdbqsosince(enumExternWebdb e, const QString& s);
    std::int32_t webdbletztdatum(enumExternWebdb e);
    void setwebdbletztdatum(enumExternWebdb e, std::int32_t i);
    QString webdbexportnicht_(enumExternWebdb e);
    void setwebdbexportnicht_(enumExternWebdb e, const QString& s);
    QChar webdbexportsent(enumExternWebdb e);
    void setwebdbexportsent(enumExternWebdb e, QChar c);
    enumWebdbauto webdbauto(enumExternWebdb e);
    void setwebdbauto(enumExternWebdb e, enumWebdbauto a);
    bool webdbprogrammende(enumExternWebdb e, int wo);
    void setwebdbProgrammende(enumExternWebdb e, int wo, bool b);
    std::uint8_t webdbprogrammendeWann(enumExternWebdb e, int wo);
    void setwebdbProgrammendeWann(enumExternWebdb e, int wo, int b);
    // Evaluation list arrays: liste 0..4 = Vorauswahl, Auswahl, Eingereicht,
    // Bestaetigt, Gesperrt.
    bool getSpaltenIndexe(int liste, TarrByteMaxDBBlock& a);
    void setSpaltenIndexe(int liste, const TarrByteMaxDBBlock& a);
    bool getSpalten(int liste, TarrSmallIntMaxDBBlock& a);
    void setSpalten(int liste, const TarrSmallIntMaxDBBlock& a);
    // Entry index (1..52) of a width array; True when it changed.
    bool setSpalte(int liste, int index, std::int16_t wert);
    // The five lists under their own names. The getters leave the result
    // unchanged (and answer False) for kinds other than the evaluation.
    bool VorauswahlSpaltenIndexe(TarrByteMaxDBBlock& a) { return getSpaltenIndexe(0, a); }
    bool AuswahlSpaltenIndexe(TarrByteMaxDBBlock& a) { return getSpaltenIndexe(1, a); }
    bool EingereichtSpaltenIndexe(TarrByteMaxDBBlock& a) { return getSpaltenIndexe(2, a); }
    bool BestaetigtSpaltenIndexe(TarrByteMaxDBBlock& a) { return getSpaltenIndexe(3, a); }
    bool GesperrtSpaltenIndexe(TarrByteMaxDBBlock& a) { return getSpaltenIndexe(4, a); }
    void setVorauswahlSpaltenIndexe(const TarrByteMaxDBBlock& a) { setSpaltenIndexe(0, a); }
    void setAuswahlSpaltenIndexe(const TarrByteMaxDBBlock& a) { setSpaltenIndexe(1, a); }
    void setEingereichtSpaltenIndexe(const TarrByteMaxDBBlock& a) { setSpaltenIndexe(2, a); }
    void setBestaetigtSpaltenIndexe(const TarrByteMaxDBBlock& a) { setSpaltenIndexe(3, a); }
    void setGesperrtSpaltenIndexe(const TarrByteMaxDBBlock& a) { setSpaltenIndexe(4, a); }
    bool VorauswahlSpalten_(TarrSmallIntMaxDBBlock& a) { return getSpalten(0, a); }
    bool AuswahlSpalten_(TarrSmallIntMaxDBBlock& a) { return getSpalten(1, a); }
    bool EingereichtSpalten_(TarrSmallIntMaxDBBlock& a) { return getSpalten(2, a); }
    bool BestaetigtSpalten_(TarrSmallIntMaxDBBlock& a) { return getSpalten(3, a); }
    bool GesperrtSpalten_(TarrSmallIntMaxDBBlock& a) { return getSpalten(4, a); }
    void setVorauswahlSpalten(const TarrSmallIntMaxDBBlock& a) { setSpalten(0, a); }
    void setAuswahlSpalten_(const TarrSmallIntMaxDBBlock& a) { setSpalten(1, a); }
    void setEingereichtSpalten_(const TarrSmallIntMaxDBBlock& a) { setSpalten(2, a); }
    void setBestaetigtSpalten_(const TarrSmallIntMaxDBBlock& a) { setSpalten(3, a); }
    void setGesperrtSpalten_(const TarrSmallIntMaxDBBlock& a) { setSpalten(4, a); }
    bool setVorauswahlSpalte_(int index, std::int16_t wert) { return setSpalte(0, index, wert); }
    bool setAuswahlSpalte(int index, std::int16_t wert) { return setSpalte(1, index, wert); }
    bool setEingereichtSpalte(int index, std::int16_t wert) { return setSpalte(2, index, wert); }
    bool setBestaetigtSpalte(int index, std::int16_t wert) { return setSpalte(3, index, wert); }
    bool setGesperrtSpalte(int index, std::int16_t wert) { return setSpalte(4, index, wert); }
    bool QSOFelderFavoriten(TarrByteMaxDBBlock& a);
    void setQSOFelderFavoriten(const TarrByteMaxDBBlock& a);
    bool getLBB(char* block60000);
    void setLBB(const char* block60000);
    void clearLBB();
    bool AutoCheck() const { return false; }
    void setAutoCheck(bool) {}

    static std::uint8_t LEFenster2byte(enumLEFenster e);
    static enumLEFenster Byte2LEFenster(std::uint8_t b);

protected:
    // The edit copy's bytes of the object's kind (nullptr for kinds > 11).
    char* neuBytes();
    const char* neuBytes() const;
    int recGroesse() const;
    // The current logbook project, for accessors that an evaluation hands on.
    TdbProjectBase* aktProjectFuerAuswertung() const;
    void meldeFehler(const QString& text) const;

private:
    int kindOffset(const ProjaccDef& d) const;
    // The plain accessors' work: read (with the evaluation's delegation when
    // deleg is set) and write one row.
    bool paBool(const ProjaccDef& d, bool deleg);
    std::int32_t paInt(const ProjaccDef& d, bool deleg);
    double paDouble(const ProjaccDef& d);
    QString paStr(const ProjaccDef& d, bool deleg);
    QChar paChar(const ProjaccDef& d);
    void paSetBool(const ProjaccDef& d, bool b);
    void paSetInt(const ProjaccDef& d, std::int32_t i);
    void paSetDouble(const ProjaccDef& d, double v);
    void paSetStr(const ProjaccDef& d, const QString& s);
    void paSetChar(const ProjaccDef& d, QChar c);
    const ProjaccDef* paFinde(const QString& name, bool* gefunden, const char* art) const;
    template <typename C>
    C paHole(const ProjaccDef& d);
    template <typename C>
    void paSetze(const ProjaccDef& d, C v);
};

} // namespace melvok
