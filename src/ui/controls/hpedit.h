#pragma once
// ThpEdit, the program's one-line entry field: a line edit that knows the
// type of the value it holds. Callers write a typed value and read one
// back; numbers become text through a picture mask and text becomes a
// number by the field's reading rule. Slashed zeros for call fields, enter
// and exit hooks, and the extras created on first use: a selection list of
// earlier entries with its drop-down button, a document button, a link or
// action button, a grey label hint while the field is empty, and the
// completion of short date and time input.
//
// The members are defined in two files:
//   hpedit.cpp        values, masks, reading rules, the event plumbing
//   hpeditextras.cpp  selection list, side buttons, label hint, completion

#include "core/text/hpstring.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/forms/controls.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QComboBox>
#include <QLabel>

namespace melvok {

class ThpBitBtn;
class ThpForm;

enum hpeditdatatype : std::uint8_t {
    dtString, dtInteger, dtWord, dtByte, dtChar, dtLongint, dtReal, dtSingle, dtDouble, dtExtended
};

// The legacy 6-byte real: byte 0 the base-2 exponent biased by 129 (0: the
// value 0), bytes 1..5 a 39-bit fraction below an implicit leading 1 (least
// significant byte first), the top bit of byte 5 the sign.
struct TReal48 {
    std::array<std::uint8_t, 6> b{};
    // Values beyond the format's range saturate at its largest magnitude;
    // values too small for it become 0.
    static TReal48 fromDouble(double v);
    double toDouble() const;
    bool operator==(const TReal48&) const = default;
};
static_assert(sizeof(TReal48) == 6);

// Character case of a field (the side buttons set it on creation).
enum TEditCharCase : std::uint8_t { ecNormal, ecUpperCase, ecLowerCase };

// Encoding of a selection list file, kept to write it back in the same form.
enum class AuswahlKodierung : std::uint8_t { Ansi, Utf8Bom, Utf16LeBom, Utf16BeBom };

using TEditEvent = std::function<void(QObject* Sender)>;
// Key down: the key may be set to 0 to swallow it.
using TEditKeyEvent = std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)>;
// Key press: the character may be set to NUL to swallow it.
using TEditKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;

// The document button asks for a file through this seam: the answer is
// the chosen file, empty when the user cancelled. The program installs the
// system file-open dialog; without it the question is answered "cancelled".
using TDokumentWahl = std::function<QString(QWidget* parent)>;
void setzeEditDokumentWahl(TDokumentWahl wahl);

class ThpEdit : public QLineEdit, public IhpEdit {
public:
    explicit ThpEdit(QWidget* owner);
    ~ThpEdit() override;

    // --- Properties -------------------------------------------------------
    hpeditdatatype DataType() const { return FDataType; }
    void SetDataType(hpeditdatatype t) { FDataType = t; }
    const QString& PictureMask() const { return FPictureMask; }
    // Stores the mask with every "9" replaced by "#".
    void SetPictureMask(const QString& mask);
    std::int32_t Tag2() const { return FTag2; }
    void SetTag2(std::int32_t t) { FTag2 = t; }
    Qt::Alignment Alignment() const { return fAlignment; }
    // Qt::AlignLeft, AlignHCenter or AlignRight.
    void SetAlignment(Qt::Alignment a);
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase c);

    // --- Writing values -----------------------------------------------------
    // Text, whatever the data type (slashed zeros, then the selection list).
    void SetValue(const QString& s);
    void SetValue(const char* s) { SetValue(QString::fromUtf8(s)); }
    template <int N> void SetValue(const hpstring<N>& s) { SetValue(s.str()); }
    // One character; NUL empties the field.
    void SetValue(QChar c);
    void SetValue(char c);
    // Numbers, read as the field's data type (the caller passes the type
    // the field holds); a dtChar field changes nothing.
    void SetValue(std::uint8_t v);
    void SetValue(std::uint16_t v);
    void SetValue(std::int32_t v);
    void SetValue(const TReal48& v);
    void SetValue(long double v);
    void SetValue(double v);
    void SetValue(float v);
    // Empties the field as clear() does. An empty field without undo or
    // redo steps and without the focus is left alone: clear() would change
    // nothing of it (no text, caret, step or signal), only cost Qt's work.
    void Leeren();
    // The text a write of the real number v puts into a dtReal or dtSingle
    // field (its picture mask, trimmed); nothing for the other types, whose
    // writes keep a cache or take no real number.
    std::optional<QString> RealText(long double v) const;

    // --- Reading values (each answers 0) ------------------------------------
    // The text, slashed zeros turned back into "0" when MitNull is on.
    std::int16_t GetValue(QString& s) const;
    template <int N> std::int16_t GetValue(hpstring<N>& s) const
    {
        QString t;
        GetValue(t);
        s = t.left(N);
        return 0;
    }
    // The first character after blanks (and NULs) at both ends; NUL when none.
    std::int16_t GetValue(QChar& c) const;
    std::int16_t GetValue(char& c) const;
    std::int16_t GetValueX(QString& s) const { return GetValue(s); }
    std::int16_t GetValueX(QChar& c) const { return GetValue(c); }
    std::int16_t GetValueX(char& c) const { return GetValue(c); }
    template <int N> std::int16_t GetValueX(hpstring<N>& s) const { return GetValue(s); }
    // Typed values by the field's data type.
    std::int16_t GetValueX(std::uint8_t& v) const;
    std::int16_t GetValueX(std::uint16_t& v) const;
    std::int16_t GetValueX(std::int32_t& v) const;
    std::int16_t GetValueX(TReal48& v);
    std::int16_t GetValueX(long double& v);
    std::int16_t GetValueX(double& v);
    std::int16_t GetValueX(float& v);

    // The real types' reading rule on a text (0 when it does not read).
    static double LeseZahl(const QString& text);
    // The same rule without the short way for the usual texts.
    static double LeseZahlAllgemein(const QString& text);
    // The integer types' reading: a whole decimal or hexadecimal number of
    // 32 bits, 0 otherwise; blanks around it do no harm.
    static std::int32_t LeseGanzzahl(const QString& text);

    // Whether a field entered for this reason shows its whole text
    // selected, so that typing replaces it: entered by a key (Tab,
    // Shift+Tab, a shortcut) or by the program's own move. A click places
    // the caret where it was clicked; coming back from a popup, a menu or
    // with the window brought to the front again restores the field as it
    // was left.
    static bool MarkiertBeimEintritt(Qt::FocusReason grund);

    // --- Hooks and layout ---------------------------------------------------
    virtual void eonenter(QObject* Sender);
    virtual void eonexit(QObject* Sender);
    // Installs eonenter and eonexit where no handler is assigned.
    void InitEnterExit();
    // Lays out the drop-down list, the buttons and the label hint.
    void Anpassung();
    void SetEditParent(QWidget* neu);

    // --- Extras (hpeditextras.cpp) ------------------------------------------
    // Complete a short date or time in the field. Given a place, it gets
    // the field's value afterwards, as GetValue reads it.
    void KorrekturDatumEingabe(QString* danach = nullptr);
    void KorrekturZeitEingabe(QString* danach = nullptr);
    void AddAuswahl(const QString& s);
    void ClearAuswahl();
    void LoadAuswahl(const QString& s, int dropdowncount, bool sorted);
    void SaveAuswahl(const QString& s);
    void LoadAuswahlListe_(const QString& s);
    void SaveAuswahlListe(bool aut, QString& s) const;
    void ShowBtnDoc(bool vis);
    void ShowBtnExecute(bool vis, bool executeextern, const TEditEvent& onexecute, TEditCharCase acharcase);
    void showLabelHint(bool v, const QString& caption, ThpForm* labelhintform);
    void AktualisiereLabelHint();
    void eonchange(QObject* Sender);
    void eonclick(QObject* Sender);
    // The selection list's entries, top first (empty without a list).
    QStringList AuswahlEintraege() const;
    QComboBox* auswahlbox() const { return FAuswahlbox; }
    QLabel* labelhint() const { return FLabelhint; }

    // --- IhpEdit ------------------------------------------------------------
    IhpBitBtn* btndoc() const override;
    IhpBitBtn* btnexecute() const override;
    IhpBitBtn* btnauswahlbox() const override;
    ThpBitBtn* btnDoc() const { return FBtnDoc; }
    ThpBitBtn* btnExecute() const { return FBtnExecute; }
    ThpBitBtn* btnAuswahlbox() const { return FBtnAuswahlbox; }

    // --- Events (the classic toolkit's handlers) ----------------------------
    TEditEvent OnEnter, OnExit, OnChange, OnClick, OnDblClick, OnResize;
    TEditKeyEvent OnKeyDown;
    TEditKeyPressEvent OnKeyPress;
    // Fired by nothing in this program.
    TEditEvent onEntsperren;

    // --- Public fields -------------------------------------------------------
    QString labelhint_;
    bool labelhintvisible = false;
    bool MitNull = false;
    bool LeerErlaubt = false;
    // Read only by the newer look, which is off.
    bool OhneEditMargins = false;

protected:
    // The focus back to the field after a value was taken from its own
    // popup (selection list, calendar, time picker).
    void zurueckAusPopup();
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

    // Creates a side button of the field (no caption, no tab stop, hand
    // cursor, top 0) with a picture of the store.
    ThpBitBtn* neuerFeldButton(const char* bildName, int glyphen, ThpBitBtnKind kind);
    // The scaled width of a design width.
    static int skaliert(int breite);
    // Sets the text as the numeric writers do: the mask's text, trimmed.
    void schreibeZahl(long double v, bool ganzzahl);
    void trace(const char* op, int einaus) const;
    // The window the field sits in (its handlers run guarded for it).
    ThpForm* fensterForm() const;

private:
    // True when the text was left as it stood (it was t already).
    bool setzeTextWennAnders(const QString& t);
    // The field shows t, and a set text would change nothing of it (caret,
    // selection, undo steps, modified flag).
    bool stehtSchon(const QString& t) const;
    // The caret at the end of a text of n characters, no selection, no undo
    // or redo steps, not modified: what a set text of the same text keeps.
    bool unberuehrt(qsizetype n) const;
    // A completion that turned the text just read (gelesen) into neu would
    // change nothing by its SetValue: the same text, no slashed zeros to
    // write, no selection list to update or clear, nothing a set text resets.
    bool KorrekturAendertNichts(const QString& gelesen, const QString& neu) const;
    // The completions' write of the completed text (plain path).
    void schreibeKorrektur(const QString& neu, QString* danach);
    void bereiteFeldVor(bool mitTastenHandler);
    void aktualisiereAuswahlButton();
    void auswahlButtonKlick();
    void dokButtonKlick();
    void executeButtonKlick();
    void repaintButtons();
    void defaultMaske(bool ganzzahl);
    static QString vorgabeMaske(hpeditdatatype typ, bool ganzzahl);
    // A real number's text through a mask, trimmed. The mask's text depends
    // on the value and the mask alone: the last few are kept.
    QString realForm(double v, const QString& maske) const;
    QString realMaske() const;

    hpeditdatatype FDataType = dtString;
    QString FPictureMask;
    std::int32_t FTag2 = 0;
    // The write cache of dtExtended and dtDouble: the value last written or
    // read, its mask, and the text the field showed for it.
    long double altextended = 0;
    double altdouble = 0;
    QString altpicturemask;
    QString alttext;
    bool start = false;
    struct RealForm {
        std::uint64_t bits;
        QString maske;
        QString text;
    };
    mutable std::vector<RealForm> realFormen;
    Qt::Alignment fAlignment = Qt::AlignLeft;
    TEditCharCase FCharCase = ecNormal;

    QPointer<QComboBox> FAuswahlbox;
    AuswahlKodierung FAuswahlKodierung = AuswahlKodierung::Ansi;
    QPointer<ThpBitBtn> FBtnAuswahlbox;
    QPointer<ThpBitBtn> FBtnDoc;
    QPointer<ThpBitBtn> FBtnExecute;
    bool FExecuteExtern = false;
    TEditEvent FOnExecute;
    QPointer<QLabel> FLabelhint;
    QPointer<ThpForm> Labelhintform;
};

} // namespace melvok
