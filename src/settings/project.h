#pragma once
// TdbProject: the project table object the program creates. Beside the
// record transfer of TdbProjectBase it holds the logbook field catalogue
// (global column numbers to captions, ADIF tags, SQL column names, order
// codes, format pictures and positions in older or foreign layouts), the
// sort and match items, look-ups, notes, the set-up of a new project and
// the upgrade passes of the label tables.

#include "settings/projectbase.h"

#include <QStringList>

class QComboBox;

namespace melvok {

class TdbProject : public TdbProjectBase {
public:
    TdbProject(enumProject Typ, int Nr, enumDBFlushMode flush, enumTreiberTyp TreiberTyp);

    enumDBFlushMode flush;
    std::int32_t logitemindex = 0, logVorauswahlitemindex = 0, logAuswahlitemindex = 0,
                 logEingereichtitemindex = 0, logBestaetigtitemindex = 0, logGesperrtitemindex = 0,
                 log2itemindex = 0, qsoitemindex = 0, qso2itemindex = 0;
    std::int32_t savelogitemindex = 0, savelogVorauswahlitemindex = 0, savelogAuswahlitemindex = 0,
                 savelogEingereichtitemindex = 0, savelogBestaetigtitemindex = 0, savelogGesperrtitemindex = 0,
                 savelog2itemindex = 0, saveqsoitemindex = 0, saveqso2itemindex = 0;

    enumDBFlushMode getFlush() const { return flush; }
    void setFlush(enumDBFlushMode b) { flush = b; }

    // --- Writing -------------------------------------------------------------
    using TdbProjectBase::Add;
    using TdbProjectBase::Change;
    [[nodiscard]] bool Add() override { return Add(QString()); }
    [[nodiscard]] bool Add(const QString& vonwo);
    [[nodiscard]] bool Change(enumDBChangeTyp Fast) override { return Change(Fast, QString()); }
    [[nodiscard]] bool Change(enumDBChangeTyp Fast, const QString& vonwo);
    [[nodiscard]] bool Loesche() override;
    void Clear() override;
    bool Naechste(bool mitFindeIntern, bool mitFuelleRec) override;
    void setLogVorgabe(const TLogVorgabe& LV) override;
    bool copyFrom_(TdbBase* d, enumDBcopyWie wie, const QString& vonwo);
    bool getRecLabel(TRecLabel& r) const;
    void setRecLabel(const TRecLabel& r);

    // --- Look-ups ------------------------------------------------------------
    bool FindeNr(std::int32_t i);
    bool FindeGruppeName(const QString& Gruppe, const QString& Name, std::int32_t lfdNummer);
    bool FindeName(const QString& Name) { (void)Name; return false; }

    // --- Notes ---------------------------------------------------------------
    QString getNotiz();
    std::int32_t setNotiz(const QString& s, bool speichern);

    // --- Selected items of the log views -------------------------------------
    std::int32_t getLogitemindex() const { return logitemindex; }
    void setLogitemindex(std::int32_t i) { logitemindex = i; }
    std::int32_t getLog2itemindex() const { return log2itemindex; }
    void setLog2itemindex(std::int32_t i) { log2itemindex = i; }
    std::int32_t getQsoitemindex() const { return qsoitemindex; }
    void setQsoitemindex(std::int32_t i) { qsoitemindex = i; }
    std::int32_t getQso2itemindex() const { return qso2itemindex; }
    void setQso2itemindex(std::int32_t i) { qso2itemindex = i; }
    std::int32_t getLogVorauswahlitemindex() const { return logVorauswahlitemindex; }
    void setLogVorauswahlitemindex(std::int32_t i) { logVorauswahlitemindex = i; }
    std::int32_t getLogAuswahlitemindex() const { return logAuswahlitemindex; }
    void setLogAuswahlitemindex(std::int32_t i) { logAuswahlitemindex = i; }
    std::int32_t getLogEingereichtitemindex() const { return logEingereichtitemindex; }
    void setLogEingereichtitemindex(std::int32_t i) { logEingereichtitemindex = i; }
    std::int32_t getLogBestaetigtitemindex() const { return logBestaetigtitemindex; }
    void setLogBestaetigtitemindex(std::int32_t i) { logBestaetigtitemindex = i; }
    std::int32_t getLogGesperrtitemindex() const { return logGesperrtitemindex; }
    void setLogGesperrtitemindex(std::int32_t i) { logGesperrtitemindex = i; }
    void SaveLogIndexe();
    void ResetLogIndexe();

    // --- Field catalogue -----------------------------------------------------
    QString GlobCNr2Feldname(int GlobCNr, bool logcheck, enumsetProjectFeldOptions e, bool EGB,
                             bool GlobCUmsetzungBeiADIF);
    QString GlobCNr2Feldrang(int GlobCNr, bool logcheck);
    QString getFormatString(int index);
    int GlobCNr2Feldindex(int GlobCNr);
    int SpaltenNr2GlobCNr(int index, enumLbWas eLbWas, bool minus1wennleer);
    bool IstSQLFeld(int index);
    std::uint8_t GlobCNr2Internindex(std::uint8_t Globcnr);
    std::uint8_t getKeyLen(std::uint8_t GlobCNr, bool EGB);
    // The SQL column name of a global column number, checked as a plain SQL
    // name and quoted for use in a statement; empty when the number names no
    // column. Column names only ever come from the catalogue.
    QString SQLSpalte(int GlobCNr, bool logcheck, bool EGB);

    // --- Sort and match items ------------------------------------------------
    void getSortItems(QStringList& ts, QStringList* tsi, bool LC, enumsetProjectFeldOptions e, bool EGB);
    int GlobCNr2SortListIndex(std::uint8_t GlobCNr, bool LC, bool EGB);
    int SortlistIndex2GlobCNr_(int sortlistindex, enumsetProjectFeldOptions e, bool LC, bool EGB);
    int SortlistIndex2KeyNr(int sortlistindex, enumLbWas eLbWas, bool& neuschluessel, bool LC, bool EGB,
                            bool noxv3nichtneu);
    int GlobCNr2KeyNr_(int GlobCNr, enumLbWas eLbWas, bool LC, bool noxv3nichtneu);
    int GlobCNr2KeyNr_neu(int GlobCNr, bool EGB);
    int KeyNr2GlobCNr(std::uint8_t key);
    int Key2SortlistIndex(std::uint8_t key, bool LC, const QStringList& ts, bool EGB);
    QString getSortStringmin(int index);
    void getMatchItems(QStringList& ts, bool LC, enumsetProjectFeldOptions e, bool EGB, bool nurSQLFelder);
    int Matchliste2GlobCNr(int matchfeldnr, bool EGB, bool nurSQLFelder);
    void getMatchItemsFromIndex(QStringList& ts, enumLbWas eLbWas, bool LC, enumsetProjectFeldOptions e);
    // The group-field choice of a list window: the combo box's item index
    // (-1 without a box or without a choice), the item text at index (empty
    // outside the items) and the setting of the index (an index outside the
    // items clears the choice, as the box itself does).
    static int GetGruppenFeldItemIndex(const QComboBox* F);
    static QString GetGruppenFeldCaption(const QComboBox* F, int index);
    static QString GetGruppenFeldCaption(const QStringList& F, int index);
    static void SetGruppenFeldItemIndex(QComboBox* F, int index);

    // --- Set-up and upgrade ----------------------------------------------------
    void InitProjectXV3();
    void InitProjectVonNull();
    void setIndexe_und_Feldnummern();
    enumLEFelderLayout GetLEFelderLayout();
    void SetLEFelderLayout(enumLEFelderLayout e);
    void LoescheSpalten(enumLbWas eLbWas);
    void Korrektur(std::uint8_t Durchgang);

    // The layout of the current logbook definition.
    enum Layout { LayoutEigen, LayoutAlt, LayoutFremd };
    Layout layout() const;

    static QString Kapitalisiere(const QString& s);

private:
    QString fertig(const QString& name, int width, enumsetProjectFeldOptions e) const;
    bool mitFlush(const std::function<bool()>& schreibe);
    void indexeNull();
};

} // namespace melvok
