#pragma once
// TdbCallBase: the cursor over one call table. It keeps a read copy and an
// edit copy of the current record and offers one getter and one setter per
// field of the call database, whether the field lives in the tagged entry
// block of the background data or the callbook, or in a fixed field of an
// old record. Getters read the edit copy, setters change it; nothing
// reaches the table before Change or Add.

#include "refdata/callrec.h"
#include "storage/table/dbbase.h"

#include <QString>

namespace melvok {

// The fields of the call database (the call and the note apart).
enum enumCallFeld : std::uint8_t {
    eCFLoc, eCFDIG, eCFAGCW, eCFExCall, eCFKennung, eCFName, eCFMF, eCFDOK, eCFExCall2, eCFExCall3,
    eCFGebDatum, eCFEMailwww, eCFMitglied, eCFGebJahr,
    eCFM1, eCFM2, eCFM3, eCFM4, eCFM5, eCFM6, eCFLDK, eCFM7, eCFM8, eCFM9, eCFM10,
    eCFQTH, eCFQSLvia, eCFCallBem,
    eCFOp1, eCFOp2, eCFOp3, eCFOp4, eCFOp5, eCFOp6, eCFOp7, eCFOp8, eCFOp9, eCFOp10,
    eCFUSStaat, eCFUSCounty, eCFZeitzone, eCFIOTA, eCFITU, eCFCQ, eCFDatenDatum, eCFEMail,
    eCFAnzahl
};

class TdbCallBase : public TdbBase {
public:
    // Opens the kind's table on the back end unless a handle is there
    // already (on SQLite every cursor opens its own).
    TdbCallBase(enumCall aTyp, enumTreiberTyp TreiberTyp);
    ~TdbCallBase() override;

    const enumCall Typ;
    // Set when this cursor opened its table and closes it again.
    bool mitopendb = false;

    // Read copies (iRec...) and edit copies (neuRec...), zeroed at start.
    TCallBuchA2000 iRecCBXv2{};
    TCallbuch iRecCB{};
    TCallNotiz iRecCBNotiz{};
    CallXv2Dat iRecHGXv2{};
    TContCallLoc iRecContLoc{};
    CallXv2Dat neuRecHGXv2{};
    TContCallLoc neuRecContLoc{};
    CallDat iRecHG{};
    TCallBuchA2000 neuRecCBXv2{};
    TCallbuch neuRecCB{};
    TCallNotiz neuRecCBNotiz{};
    CallDat neuRecHG{};

    TdbTreiber* getDB() override;
    // Copies the work record into the read copy (and the edit copy); the
    // bytes behind a tagged block's used length are zeroed.
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    QString getHauptKeyStr() override;
    std::uint8_t getHauptKeyNr() override { return 1; }

    // Writes the edit copy over the current record / as a new record; on
    // success the read copy becomes the edit copy. False when the record is
    // gone, there is no table or the table layer refuses.
    [[nodiscard]] virtual bool Change(enumDBChangeTyp Fast);
    [[nodiscard]] virtual bool Add(enumDBAddTyp Fast);
    // Clears the work record and both copies.
    void Clear();
    enumCall getTyp() const { return Typ; }

    // --- Fields -----------------------------------------------------------------
    // A field the kind lacks reads as empty. The setters answer whether the
    // edit copy now holds the value: False when the kind lacks the field, or
    // when a tagged entry does not fit into the record's 2,000-byte block
    // (the edit copy is then unchanged). Fixed fields of the old records
    // take the value cut to their width.
    QString Feld(enumCallFeld f) const;
    bool SetFeld(enumCallFeld f, const QString& value);
    // Whether the kind has the field (for reading / for writing).
    bool HatFeld(enumCallFeld f, bool schreiben) const;

    // The call: upper-cased and cut to the kind's width (14, or 10 for the
    // notes and the old records); eCallContLoc has no call field here.
    QString Call() const;
    bool SetCall(const QString& value);
    // The note text (eCallCBNotiz only), at most 282 characters.
    QString Notiz() const;
    bool SetNotiz(const QString& value);
    int Loc1() const { return 0; }

// One getter and one setter per field, each named for its field.
    QString Loc() const { return Feld(eCFLoc); }
    bool SetLoc(const QString& value) { return SetFeld(eCFLoc, value); }
    QString DIG() const { return Feld(eCFDIG); }
    bool SetDIG(const QString& value) { return SetFeld(eCFDIG, value); }
    QString AGCW() const { return Feld(eCFAGCW); }
    bool SetAGCW(const QString& value) { return SetFeld(eCFAGCW, value); }
    QString ExCall() const { return Feld(eCFExCall); }
    bool SetExCall(const QString& value) { return SetFeld(eCFExCall, value); }
    QString Kennung() const { return Feld(eCFKennung); }
    bool SetKennung(const QString& value) { return SetFeld(eCFKennung, value); }
    QString Name() const { return Feld(eCFName); }
    bool SetName(const QString& value) { return SetFeld(eCFName, value); }
    QString MF() const { return Feld(eCFMF); }
    bool SetMF(const QString& value) { return SetFeld(eCFMF, value); }
    QString DOK() const { return Feld(eCFDOK); }
    bool SetDOK(const QString& value) { return SetFeld(eCFDOK, value); }
    QString ExCall2() const { return Feld(eCFExCall2); }
    bool SetExCall2(const QString& value) { return SetFeld(eCFExCall2, value); }
    QString ExCall3() const { return Feld(eCFExCall3); }
    bool SetExCall3(const QString& value) { return SetFeld(eCFExCall3, value); }
    QString EMailwww() const { return Feld(eCFEMailwww); }
    bool SetEMailwww(const QString& value) { return SetFeld(eCFEMailwww, value); }
    QString Mitglied() const { return Feld(eCFMitglied); }
    bool SetMitglied(const QString& value) { return SetFeld(eCFMitglied, value); }
    QString GebJahr() const { return Feld(eCFGebJahr); }
    bool SetGebJahr(const QString& value) { return SetFeld(eCFGebJahr, value); }
    QString M1() const { return Feld(eCFM1); }
    bool SetM1(const QString& value) { return SetFeld(eCFM1, value); }
    QString M2() const { return Feld(eCFM2); }
    bool SetM2(const QString& value) { return SetFeld(eCFM2, value); }
    QString M3() const { return Feld(eCFM3); }
    bool SetM3(const QString& value) { return SetFeld(eCFM3, value); }
    QString M4() const { return Feld(eCFM4); }
    bool SetM4(const QString& value) { return SetFeld(eCFM4, value); }
    QString M5() const { return Feld(eCFM5); }
    bool SetM5(const QString& value) { return SetFeld(eCFM5, value); }
    QString M6() const { return Feld(eCFM6); }
    bool SetM6(const QString& value) { return SetFeld(eCFM6, value); }
    QString M7() const { return Feld(eCFM7); }
    bool SetM7(const QString& value) { return SetFeld(eCFM7, value); }
    QString M8() const { return Feld(eCFM8); }
    bool SetM8(const QString& value) { return SetFeld(eCFM8, value); }
    QString M9() const { return Feld(eCFM9); }
    bool SetM9(const QString& value) { return SetFeld(eCFM9, value); }
    QString M10() const { return Feld(eCFM10); }
    bool SetM10(const QString& value) { return SetFeld(eCFM10, value); }
    QString LDK() const { return Feld(eCFLDK); }
    bool SetLDK(const QString& value) { return SetFeld(eCFLDK, value); }
    QString QTH() const { return Feld(eCFQTH); }
    bool SetQTH(const QString& value) { return SetFeld(eCFQTH, value); }
    QString QSLvia() const { return Feld(eCFQSLvia); }
    bool SetQSLvia(const QString& value) { return SetFeld(eCFQSLvia, value); }
    QString CallBem() const { return Feld(eCFCallBem); }
    bool SetCallBem(const QString& value) { return SetFeld(eCFCallBem, value); }
    QString Op1() const { return Feld(eCFOp1); }
    bool SetOp1(const QString& value) { return SetFeld(eCFOp1, value); }
    QString Op2() const { return Feld(eCFOp2); }
    bool SetOp2(const QString& value) { return SetFeld(eCFOp2, value); }
    QString Op3() const { return Feld(eCFOp3); }
    bool SetOp3(const QString& value) { return SetFeld(eCFOp3, value); }
    QString Op4() const { return Feld(eCFOp4); }
    bool SetOp4(const QString& value) { return SetFeld(eCFOp4, value); }
    QString Op5() const { return Feld(eCFOp5); }
    bool SetOp5(const QString& value) { return SetFeld(eCFOp5, value); }
    QString Op6() const { return Feld(eCFOp6); }
    bool SetOp6(const QString& value) { return SetFeld(eCFOp6, value); }
    QString Op7() const { return Feld(eCFOp7); }
    bool SetOp7(const QString& value) { return SetFeld(eCFOp7, value); }
    QString Op8() const { return Feld(eCFOp8); }
    bool SetOp8(const QString& value) { return SetFeld(eCFOp8, value); }
    QString Op9() const { return Feld(eCFOp9); }
    bool SetOp9(const QString& value) { return SetFeld(eCFOp9, value); }
    QString Op10() const { return Feld(eCFOp10); }
    bool SetOp10(const QString& value) { return SetFeld(eCFOp10, value); }
    QString USStaat() const { return Feld(eCFUSStaat); }
    bool SetUSStaat(const QString& value) { return SetFeld(eCFUSStaat, value); }
    QString USCounty() const { return Feld(eCFUSCounty); }
    bool SetUSCounty(const QString& value) { return SetFeld(eCFUSCounty, value); }
    QString Zeitzone() const { return Feld(eCFZeitzone); }
    bool SetZeitzone(const QString& value) { return SetFeld(eCFZeitzone, value); }
    QString IOTA() const { return Feld(eCFIOTA); }
    bool SetIOTA(const QString& value) { return SetFeld(eCFIOTA, value); }
    QString ITU() const { return Feld(eCFITU); }
    bool SetITU(const QString& value) { return SetFeld(eCFITU, value); }
    QString CQ() const { return Feld(eCFCQ); }
    bool SetCQ(const QString& value) { return SetFeld(eCFCQ, value); }
    QString DatenDatum() const { return Feld(eCFDatenDatum); }
    bool SetDatenDatum(const QString& value) { return SetFeld(eCFDatenDatum, value); }
    QString EMail() const { return Feld(eCFEMail); }
    bool SetEMail(const QString& value) { return SetFeld(eCFEMail, value); }
    // The birthday; the stored "no birthday" values read as empty.
    QString GebDatum() const;
    bool SetGebDatum(const QString& value) { return SetFeld(eCFGebDatum, value); }

protected:
    bool istHG() const { return Typ == eCallHG || Typ == eCallHG2 || Typ == eCallHGUpd; }
    bool istCB() const { return Typ == eCallCB || Typ == eCallCB2; }
    // The edit copy and the read copy of the kind, with their size.
    char* neuRec();
    char* iRec();
    int recSize() const;
    // The length the table layer writes: the stored length for the records
    // with a tagged block, 0 (the whole record) for the others.
    int schreibLaenge() const;
};

} // namespace melvok
