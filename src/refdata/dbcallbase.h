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

#define MELVOK_CALLFELD(NAME) \
    QString NAME() const { return Feld(eCF##NAME); } \
    bool Set##NAME(const QString& value) { return SetFeld(eCF##NAME, value); }
    MELVOK_CALLFELD(Loc)
    MELVOK_CALLFELD(DIG)
    MELVOK_CALLFELD(AGCW)
    MELVOK_CALLFELD(ExCall)
    MELVOK_CALLFELD(Kennung)
    MELVOK_CALLFELD(Name)
    MELVOK_CALLFELD(MF)
    MELVOK_CALLFELD(DOK)
    MELVOK_CALLFELD(ExCall2)
    MELVOK_CALLFELD(ExCall3)
    MELVOK_CALLFELD(EMailwww)
    MELVOK_CALLFELD(Mitglied)
    MELVOK_CALLFELD(GebJahr)
    MELVOK_CALLFELD(M1)
    MELVOK_CALLFELD(M2)
    MELVOK_CALLFELD(M3)
    MELVOK_CALLFELD(M4)
    MELVOK_CALLFELD(M5)
    MELVOK_CALLFELD(M6)
    MELVOK_CALLFELD(M7)
    MELVOK_CALLFELD(M8)
    MELVOK_CALLFELD(M9)
    MELVOK_CALLFELD(M10)
    MELVOK_CALLFELD(LDK)
    MELVOK_CALLFELD(QTH)
    MELVOK_CALLFELD(QSLvia)
    MELVOK_CALLFELD(CallBem)
    MELVOK_CALLFELD(Op1)
    MELVOK_CALLFELD(Op2)
    MELVOK_CALLFELD(Op3)
    MELVOK_CALLFELD(Op4)
    MELVOK_CALLFELD(Op5)
    MELVOK_CALLFELD(Op6)
    MELVOK_CALLFELD(Op7)
    MELVOK_CALLFELD(Op8)
    MELVOK_CALLFELD(Op9)
    MELVOK_CALLFELD(Op10)
    MELVOK_CALLFELD(USStaat)
    MELVOK_CALLFELD(USCounty)
    MELVOK_CALLFELD(Zeitzone)
    MELVOK_CALLFELD(IOTA)
    MELVOK_CALLFELD(ITU)
    MELVOK_CALLFELD(CQ)
    MELVOK_CALLFELD(DatenDatum)
    MELVOK_CALLFELD(EMail)
#undef MELVOK_CALLFELD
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
