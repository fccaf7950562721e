#pragma once
// TdbProjectBase: the table object of the project tables. One object serves
// one record kind; it keeps a read copy (as last read or written) and an
// edit copy (what accessors change) of its record. Only the pair of its own
// kind is allocated.
//
// The several hundred plain settings of the records are served by one
// accessor table (projectaccess.cpp): getBool/getInt/getStr/... by the
// accessor's name, with the kind guard, the negated fields, the widths and
// the evaluation-to-project delegation applied from the table. Accessors
// that other parts of the program call, and those with logic of their own,
// are also members under their own names.

#include "settings/projectrec.h"
#include "storage/table/dbbase.h"

#include <QChar>
#include <QString>
#include <memory>

namespace melvok {

class TdbProject;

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

    // --- Table-driven accessors (projectaccess.cpp) -------------------------
    // name is the getter's or the setter's name. A name the table does not
    // know reads the empty value and stores nothing.
    bool getBool(const QString& name);
    void setBool(const QString& name, bool b);
    std::int32_t getInt(const QString& name);
    void setInt(const QString& name, std::int32_t i);
    double getDouble(const QString& name);
    void setDouble(const QString& name, double d);
    QString getStr(const QString& name);
    void setStr(const QString& name, const QString& s);
    QChar getChar(const QString& name);
    void setChar(const QString& name, QChar c);
    // Whether the table knows the name.
    static bool kenntAccessor(const QString& name);

    // --- Named accessors that other units call -------------------------------
    std::int32_t Prefposx() { return getInt(QStringLiteral("Prefposx")); }
    std::int32_t PrefPosy() { return getInt(QStringLiteral("PrefPosy")); }
    void setPrefposx(std::int32_t i) { setInt(QStringLiteral("Prefposx"), i); }
    void setPrefPosy(std::int32_t i) { setInt(QStringLiteral("PrefPosy"), i); }
    QString DXCCSetupQSLr() { return getStr(QStringLiteral("DXCCSetupQSLr")); }
    std::int32_t RefLBProject() { return getInt(QStringLiteral("RefLBProject")); }
    std::int32_t LogbuchAnzahl() { return getInt(QStringLiteral("LogbuchAnzahl")); }
    std::int32_t QSOAnzahl() { return getInt(QStringLiteral("QSOAnzahl")); }
    void setLogbuchAnzahl(std::int32_t i) { setInt(QStringLiteral("LogbuchAnzahl"), i); }
    void setQSOAnzahl(std::int32_t i) { setInt(QStringLiteral("QSOAnzahl"), i); }
    QString LogbuchProgramm() { return getStr(QStringLiteral("LogbuchProgramm")); }
    std::uint8_t DateiTyp() { return std::uint8_t(getInt(QStringLiteral("DateiTyp"))); }
    QString ImportDatei() { return getStr(QStringLiteral("ImportDatei")); }
    QString Gruppe() { return getStr(QStringLiteral("Gruppe")); }
    void setGruppe(const QString& s) { setStr(QStringLiteral("setGruppe"), s); }
    std::int32_t RefNotiz() { return getInt(QStringLiteral("RefNotiz")); }
    void setRefNotiz(std::int32_t i) { setInt(QStringLiteral("setRefNotiz"), i); }
    std::int32_t lfdNummer() { return getInt(QStringLiteral("lfdNummer")); }
    void setlfdNummer(std::int32_t i) { setInt(QStringLiteral("setlfdNummer"), i); }
    std::int32_t LBlockgroesse() { return getInt(QStringLiteral("LBlockgroesse")); }
    // Values outside 0..block size are refused (the record keeps its value).
    void setLBlockgroesse(std::int32_t i);
    bool LEScaleFelder() { return getBool(QStringLiteral("LEScaleFelder")); }
    bool LEScaleListe() { return getBool(QStringLiteral("LEScaleListe")); }
    bool LEScaleAndere() { return getBool(QStringLiteral("LEScaleAndere")); }
    bool LEScaleSpeichern() { return getBool(QStringLiteral("LEScaleSpeichern")); }
    void setLEScaleFelder(bool b) { setBool(QStringLiteral("setLEScaleFelder"), b); }
    void setLEScaleListe(bool b) { setBool(QStringLiteral("setLEScaleListe"), b); }
    void setLEScaleAndere(bool b) { setBool(QStringLiteral("setLEScaleAndere"), b); }
    void setLEScaleSpeichern(bool b) { setBool(QStringLiteral("setLEScaleSpeichern"), b); }
    // Percent; a stored 0 reads as 100.
    std::int16_t LEScaleI();
    void setLEScaleI(std::int16_t i);
    void setExportart(std::uint8_t b) { setInt(QStringLiteral("setExportart"), b); }
    void setAbgleichnachimport(bool b) { setBool(QStringLiteral("setAbgleichnachimport"), b); }
    void setStab2page(std::uint8_t b) { setInt(QStringLiteral("setStab2page"), b); }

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
    // The per-mode switches and bytes: "splittervh_unten", "LEEingabeunten",
    // "externauto", "externclusternichtschliessen".
    std::uint8_t getModeByte(const QString& name, enumLELayoutMode lbmode);
    void setModeByte(const QString& name, std::uint8_t b, enumLELayoutMode lbmode);
    // Splitter arrays by name ("splitterrechts1" ... "splitteruntenv3").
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
    bool setAuswahlSpalte(int index, std::int16_t wert) { return setSpalte(1, index, wert); }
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
    int kindOffset(const void* def) const;
};

} // namespace melvok
