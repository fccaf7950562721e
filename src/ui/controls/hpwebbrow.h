#pragma once
// ThpWebbrow, the web view panel: a caption bar, a toolbar (back, forward,
// stop, refresh, favourites, settings, large window, release for input and
// a lower close button) with an address box, and the page area.
//
// The program carries no browser engine: the page area stays an empty
// panel and nothing is loaded into it. An address the operator opens (Enter
// in the address box, a favourite) goes to the desktop's default program
// through the web service's Go2Internet.

#include "ui/controls/hppaintpanels.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QMenu;

namespace melvok {

class ThpBitBtn;
class ThpForm;
class TVerlauf;

// A filled or framed rectangle over its whole area (the separator line
// above the toolbar and the frame over the caption bar).
class TShape : public QWidget {
public:
    explicit TShape(QWidget* parent);
    TColor BrushColor = clWhite;
    bool BrushClear = false;
    TColor PenColor = clBlack;
    // Pressed with the mouse.
    TNotifyEvent OnMouseDown;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
};

using TonFreigabeWebbrowser = std::function<void(bool frei)>;
using TonBrowBtnClick = std::function<void(QObject* Sender)>;

class ThpWebbrow : public ThpPanel {
public:
    // Builds the control with its caption bar, toolbar and page area.
    explicit ThpWebbrow(QWidget* owner);

    // --- Published properties -----------------------------------------------
    QMenu* popupfavoriten() const { return Getpopupfavoriten(); }
    QMenu* Getpopupfavoriten() const;
    void Setpopupfavoriten(QMenu* m);
    TonFreigabeWebbrowser onFreigabeWebbrowser;
    TonBrowBtnClick onBtnEinstellungenClick;
    TonBrowBtnClick onBtnObenschliessenClick;

    bool ShowButtons() const;
    void SetShowButtons(bool b);
    bool ShowTitel() const;
    void SetShowTitel(bool b);
    bool ShowBtnSchliessen() const;
    void SetShowBtnSchliessen(bool b);
    bool ShowBtnEinstellungen() const;
    void SetShowBtnEinstellungen(bool b);
    bool ShowBtnFavoriten() const;
    void SetShowBtnFavoriten(bool b);
    bool ShowBtnEdit() const;
    void SetShowBtnEdit(bool b);
    bool ShowBtnReset() const;
    void SetShowBtnReset(bool b);
    bool ShowBtnVorwaerts() const;
    void SetShowBtnVorwaerts(bool b);
    bool ShowBtnzurueck() const;
    void SetShowBtnzurueck(bool b);
    bool ShoweWebbrowser() const;
    void SetShoweWebbrowser(bool b);
    bool ShowBtnExtern() const;
    void SetShowBtnExtern(bool b);
    bool ShowBtnSchliessenUnten() const;
    void SetShowBtnSchliessenUnten(bool b);
    // The stop button stays hidden whatever is asked.
    bool ShowBtnAbbruch() const;
    void SetShowBtnAbbruch(bool b);

    bool EnableBtnEinstellungen() const;
    void SetEnableBtnEinstellungen(bool b);
    bool EnableBtnFavoriten() const;
    void SetEnableBtnFavoriten(bool b);
    bool EnableBtnEdit() const;
    void SetEnableBtnEdit(bool b);
    bool EnableBtnReset() const;
    void SetEnableBtnReset(bool b);
    bool EnableBtnAbbruch() const;
    void SetEnableBtnAbbruch(bool b);
    bool EnableBtnSchliessenUnten() const;
    void SetEnableBtnSchliessenUnten(bool b);
    bool EnableBtnVorwaerts() const;
    void SetEnableBtnVorwaerts(bool b);
    bool EnableBtnzurueck() const;
    void SetEnableBtnzurueck(bool b);
    bool EnableeWebbrowser() const;
    void SetEnableeWebbrowser(bool b);

    // --- Operations -------------------------------------------------------------
    // Opens an address: "http://" goes in front of one that begins with
    // "www."; the desktop's default program shows it.
    void NavigateTo(const QString& pfad);
    // Enables or disables the page area for input and tells the owner.
    void FreigabeWebbrowser(bool frei);
    void btnwebbrowsereditClick(QObject* sender);
    void setTitle(const QString& s);
    void setURL(const QString& s);
    QString getURL() const;
    // Makes the address box the active control of f's scaled form.
    void AktiviereEdit(ThpForm* f);
    // Opens the favourite whose address the menu item carries as its
    // status tip.
    void ShowFavoriten(QObject* sender);
    // Colours the caption bar (see the implementation).
    void AnpassungTitel(TColor panelColor, TColor labelColor, TColor gradColor1, TColor gradColor2,
                        TColor btnPanelColor, bool btnSchliessenAktiv, bool neuesLayout,
                        enumPaintPanelMuster muster);
    // The scaled sizes of the construction again, the address box's font
    // from the settings, then the toolbar layout.
    void AnpassungnachZoom();
    QLabel* GetCaptionLabel() const;
    ThpPaintPanel* GetCaptionPanel() const;
    // No effect in this program.
    void CacheIntern() {}
    void setschalterleisteausblenden() {}
    void Zeigepanelbuttonswebbrowser() {}
    void ShowWebbrowExtern() {}
    void SetEinstellungenMenue() {}
    bool WebbrowExternSichtbar() const { return false; }

    // The toolbar layout (its resize event) and the caption bar's.
    void panelbuttonswebbrowserResize();
    void panelwebbrowserobenResize();

    // --- Fields ------------------------------------------------------------------
    QString altstatustext;
    ThpPaintPanel* panelbuttonswebbrowser = nullptr;
    ThpPaintPanel* buttonzeile1 = nullptr;
    ThpPaintPanel* buttonzeile2 = nullptr;
    ThpPaintPanel* panelewebbrowser = nullptr;
    ThpBitBtn* btnwebbrowserabbruch = nullptr;
    ThpBitBtn* BtnWebbrowserSchliessenUnten = nullptr;
    ThpBitBtn* btnwebbrowserzurueck = nullptr;
    ThpBitBtn* btnwebbrowservorwaerts = nullptr;
    ThpBitBtn* btnwebbrowserreset = nullptr;
    ThpBitBtn* btnwebbrowsereinstellungen = nullptr;
    ThpBitBtn* btnwebbrowserfavoriten = nullptr;
    ThpBitBtn* btnwebbrowseredit = nullptr;
    ThpBitBtn* btnwebbrowserextern = nullptr;
    ThpBitBtn* btnWebbrowserObenschliessen = nullptr;
    ThpPaintPanel* panelwebbrowseroben = nullptr;
    TShape* shapebuttonswebbrowser = nullptr;
    QLabel* lCaptionWebbrowser = nullptr;
    TVerlauf* GradientWebbrowserCaption = nullptr;
    TShape* ShapeWebbrowserCaption = nullptr;
    ThpPanel* panelwebbrowseruntergrund = nullptr;
    QComboBox* ewebbrowser = nullptr;
    ThpPanel* paneltrennerlinks = nullptr;
    QLabel* lwebbrowseraktivieren = nullptr;
    bool inButtonsresize = false;
    // The last address asked for.
    QString navurl;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Every element's visibility and enabled state from the wanted values,
    // then the toolbar order.
    void Zeige();
    void ButtonReihenfolge();
    int S(int v) const;
    ThpBitBtn* knopf(const QString& name, const QString& hint, ThpBitBtnKind kind, ThpBitBtnKind kindXv5,
                     int tabOrder, int breite);

    bool Fpanelbuttonswebbrowservisible = true;
    bool FbtnWebbrowserEditvisible = true;
    bool FbtnWebbrowserExternvisible = false;
    bool FbtnWebbrowsereinstellungenvisible = true;
    bool FbtnWebbrowserFavoritenvisible = true;
    bool FbtnWebbrowserzurueckvisible = true;
    bool FbtnWebbrowserVorwaertsvisible = true;
    bool FbtnWebbrowserAbbruchvisible = false;
    bool FBtnWebbrowserSchliessenUntenvisible = false;
    bool FbtnWebbrowserResetvisible = true;
    bool FeWebbrowservisible = true;

    bool FbtnWebbrowserEditenabled = true;
    bool FbtnWebbrowserExternenabled = false;
    bool FbtnWebbrowsereinstellungenenabled = true;
    bool FbtnWebbrowserFavoritenenabled = true;
    bool FbtnWebbrowserzurueckenabled = true;
    bool FbtnWebbrowserVorwaertsenabled = true;
    bool FbtnWebbrowserAbbruchenabled = true;
    bool FBtnWebbrowserSchliessenUntenenabled = true;
    bool FbtnWebbrowserResetenabled = true;
    bool FeWebbrowserenabled = true;

    // The toolbar still shows its parent's colour.
    bool m_toolbarParentColor = true;
};

} // namespace melvok
