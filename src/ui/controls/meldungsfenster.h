#pragma once
// The message windows: the question (yes/no, yes/no/cancel), the notice,
// the warning, the error and the error with an information button, each
// with its window for the screen-reader layout ("Blinde", heading and text
// are focusable static texts) where it has one, and the notice that does
// not stay on top. Each is built from its component table, filled from
// its controller's record (DatenInForm), sizes itself to its text and
// places its buttons in the strip (Panel2Resize).

#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hppanel.h"
#include "ui/controls/meldungsdaten.h"
#include "ui/forms/hpform.h"

#include <QByteArray>
#include <QFrame>

class QCheckBox;
class QLabel;
class QScrollArea;

namespace melvok {

class TJaNeinFrageWinCtrl;
class THinweisWinCtrl;
class TFehlerWinCtrl;
class TFehlerInfoWinCtrl;
class TAchtungWinCtrl;

// A bevel drawn as a line along its bottom edge.
class TBevel : public QFrame {
public:
    explicit TBevel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
};

// The parts every message window has, and the sizing to its text.
class TMeldungFormBasis : public ThpForm {
public:
    explicit TMeldungFormBasis(QWidget* owner);

    ThpPanel* Panel1 = nullptr; // the main panel (named "panel1" in the question window)
    ThpPanel* Panel2 = nullptr; // the button strip
    TBevel* Bevel1 = nullptr;
    ThpBitBtn* hpBitBtn1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr; // heading
    QLabel* Label2 = nullptr; // text
    QCheckBox* ccheck = nullptr;
    QLabel* VirtualImage1 = nullptr;
    // The text's scroll area, only while the text is taller than the
    // screen leaves room for; the text (Label2) then sits inside it.
    QScrollArea* TextRolle = nullptr;

    // The text as the window shows it (line breaks of any kind as one)
    // and the number of its line breaks.
    static QString AnzeigeText(const QString& s);
    static int ZeilenUmbrueche(const QString& s);

protected:
    // Sizing rules of one window.
    struct TGroessenRegel {
        int wrapZuschlag = 40;   // extra height of a wrapped text
        int clientZuschlag = 10; // the client height beyond the content
        int minBreite = 320;
    };
    // The components of the family, each made in its table's order.
    void machePanels(const QString& panel1Name);
    void macheBevel();
    ThpBitBtn* macheKnopf(const QString& name, ThpBitBtnKind kind, const QRect& r, const QString& caption = {});
    void macheBild(const QRect& r);
    void macheUeberschrift(const QString& text, bool statisch);
    void macheText(bool statisch);
    void macheCheck();
    void macheVirtualImage();
    // The window design: caption, client size, on top, centred.
    void fensterDesign(const QString& caption, int clientBreite, int clientHoehe, bool obenAuf);
    // After the components: the create handler (scaling switch, layout
    // pass, client element) and the tab chain.
    void erzeugt();

    void setzeTexte(const QString& caption, const QString& ueberschrift, const QString& text);
    // The sizing steps: width from the text (and heading), the wrap of a
    // text wider than 600, main panel and client size.
    void groesseNachText(const TGroessenRegel& regel, int mindestBreite);
    // Height of the content: text or picture, plus the strip.
    int inhaltsHoehe() const;
    // The text's box in the main panel: its scroll area, else the text.
    QWidget* textKasten() const;
    // A window of content height H and zuschlag more would reach past the
    // screen's free area: the text then scrolls inside an area short
    // enough that the window, its first lines and its buttons stay on the
    // screen. Answers the content height; breite grows by the scroll bar.
    // textAusRolle puts the text back in the main panel before the window
    // is sized again.
    int rolleTextBeiBedarf(int H, int zuschlag, int& breite);
    void textAusRolle();
    // The height the window system's frame adds to the window.
    int rahmenHoehe();
    void setzeBild(const QString& name);
    void zentriere();
    // Esc as the notice and warning windows handle it: the cancel button,
    // else the window ends with 2.
    bool escSchliesst = false;
    void keyPressEvent(QKeyEvent* e) override;
    virtual void Panel2Resize();
    // The width the strip needs to show its buttons (and the check box)
    // without overlap, with 8 pixels to either edge.
    virtual int KnopfZeilenBreite() const;
    int W(int v) { return Wert2ScreenX(v, false, eFontFaktorWidth); }
    int Hh(int v) { return Wert2ScreenX(v, false, eFontFaktorHeight); }
    QString m_bildName;
};

// --- Question ----------------------------------------------------------------------

class TJaNeinFrageForm : public TMeldungFormBasis {
public:
    // InitDirekt: the controller is stored before the window is built, so
    // the create handler reads its Cancel switch.
    TJaNeinFrageForm(QWidget* owner, TJaNeinFrageWinCtrl* ctrl);
    ThpBitBtn* hpBitBtn2 = nullptr; // No
    ThpBitBtn* hpBitBtn3 = nullptr; // Cancel
    TJaNeinFrageWinCtrl* Ctrl = nullptr;
    virtual void DatenInForm(const TJaNeinFrageWinRec& R);
    void FormShow();

protected:
    TJaNeinFrageForm(QWidget* owner, TJaNeinFrageWinCtrl* ctrl, bool blinde);
    void Panel2Resize() override;
    int KnopfZeilenBreite() const override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool m_blinde = false;
};

class TJaNeinFrageFormBlinde : public TJaNeinFrageForm {
public:
    // Init.
    TJaNeinFrageFormBlinde(QWidget* owner, TJaNeinFrageWinCtrl* ctrl);
    void DatenInForm(const TJaNeinFrageWinRec& R) override;
};

// --- Notices -----------------------------------------------------------------------

class THinweisForm : public TMeldungFormBasis {
public:
    // InitDirekt.
    THinweisForm(QWidget* owner, THinweisWinCtrl* ctrl);
    THinweisWinCtrl* Ctrl = nullptr;
    virtual void DatenInForm(const THinweisWinRec& R);
    void DatenAusForm(THinweisWinRec& R) const;

protected:
    enum class Art { normal, blinde, nichtOnTop };
    THinweisForm(QWidget* owner, THinweisWinCtrl* ctrl, Art art);
    Art m_art = Art::normal;
};

class THinweisFormBlinde : public THinweisForm {
public:
    THinweisFormBlinde(QWidget* owner, THinweisWinCtrl* ctrl);
};

class THinweisFormNichtOnTop : public THinweisForm {
public:
    THinweisFormNichtOnTop(QWidget* owner, THinweisWinCtrl* ctrl);
};

// --- Warning and errors ----------------------------------------------------------------

class TAchtungForm : public TMeldungFormBasis {
public:
    TAchtungForm(QWidget* owner, TAchtungWinCtrl* ctrl);
    TAchtungWinCtrl* Ctrl = nullptr;
    void DatenInForm(const TAchtungWinRec& R);

protected:
    TAchtungForm(QWidget* owner, TAchtungWinCtrl* ctrl, bool blinde);
    bool m_blinde = false;
};

class TAchtungFormBlinde : public TAchtungForm {
public:
    TAchtungFormBlinde(QWidget* owner, TAchtungWinCtrl* ctrl);
};

class TFehlerForm : public TMeldungFormBasis {
public:
    TFehlerForm(QWidget* owner, TFehlerWinCtrl* ctrl);
    TFehlerWinCtrl* Ctrl = nullptr;
    void DatenInForm(const TFehlerWinRec& R);

protected:
    TFehlerForm(QWidget* owner, TFehlerWinCtrl* ctrl, bool blinde);
    bool m_blinde = false;
};

class TFehlerFormBlinde : public TFehlerForm {
public:
    TFehlerFormBlinde(QWidget* owner, TFehlerWinCtrl* ctrl);
};

class TFehlerInfoForm : public TMeldungFormBasis {
public:
    TFehlerInfoForm(QWidget* owner, TFehlerInfoWinCtrl* ctrl);
    ThpBitBtn* hpBitBtn2 = nullptr; // the information button
    TFehlerInfoWinCtrl* Ctrl = nullptr;
    // The target as 8-bit text in the system's code page.
    QByteArray infoziel;
    void DatenInForm(const TFehlerInfoWinRec& R);
    // Opens the target; the window stays open.
    void hpBitBtn2Click();

protected:
    void Panel2Resize() override;
    int KnopfZeilenBreite() const override;
};

} // namespace melvok
