#pragma once
// What the window passes need of the controls of the higher layers, as
// small interfaces: the push button ThpBitBtn, the flat line button
// TSAPBtn, the separator line TSAPLinie, the check-list box and the list
// control ThpBrow implement them. Also the plain panel the windows are
// built from.

#include "settings/setups.h"
#include "ui/forms/bildressourcen.h"
#include "ui/forms/bitbtnkind.h"

#include <QFont>
#include <QFrame>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QLabel;
class QMenu;
class QPixmap;
class QRect;

namespace melvok {

class ThpForm;

// The program's push button (a QPushButton that also implements this).
class IhpBitBtn {
public:
    virtual ~IhpBitBtn() = default;
    virtual int Margin() const = 0;
    virtual void SetMargin(int m) = 0;
    virtual int hpautoWidth() const = 0;
    virtual void SethpautoWidth(int w) = 0;
    // The kind the pictures follow, and the button's own kind.
    virtual ThpBitBtnKind hpKindXv5() const = 0;
    virtual ThpBitBtnKind hpKind() const = 0;
    // Copies the picture as the normal one, derives the disabled one from
    // it and lays the button out again.
    virtual void SetImageNormal(const QPixmap& bild) = 0;
    // Caption only: no picture is drawn.
    virtual bool hpVirtSchrift() const = 0;
    virtual enumButtonUntergrund zeigehauptuntergrund_startseiten() const = 0;
    virtual void Setzeigehauptuntergrund_startseiten(enumButtonUntergrund u) = 0;
    // The greyed-out look; the button stays usable.
    virtual bool hpDeaktiviert() const = 0;
    virtual void SethpDeaktiviert(bool d) = 0;
    // The menu the button drops down below itself.
    virtual QMenu* hpMenue() const = 0;
    virtual void SethpMenue(QMenu* m) = 0;
};

// The small buttons inside the edit controls: the look-up edit's button,
// the date edit's button, and the edit's document, run and choice-list
// buttons (nullptr where the control has none).
class IhpHole {
public:
    virtual ~IhpHole() = default;
    virtual IhpBitBtn* btn() const = 0;
};
class IhpDatum {
public:
    virtual ~IhpDatum() = default;
    virtual IhpBitBtn* btn_() const = 0;
};
class IhpEdit {
public:
    virtual ~IhpEdit() = default;
    virtual IhpBitBtn* btndoc() const = 0;
    virtual IhpBitBtn* btnexecute() const = 0;
    virtual IhpBitBtn* btnauswahlbox() const = 0;
};

// The stack and flow panels of the controls layer: their Color (farbe())
// is what a button on them must read against, as on a TPanel.
class IFarbPanel {
public:
    virtual ~IFarbPanel() = default;
};

// The painted panel ThpPaintPanel: its painting pattern.
class IPaintPanel {
public:
    virtual ~IPaintPanel() = default;
    virtual enumPaintPanelMuster Muster() const = 0;
    virtual void SetMuster(enumPaintPanelMuster m) = 0;
};

// A button that shows its pictures from a picture list by name (the push
// button and the speed button): the list and the five picture names.
class IBildNamenButton {
public:
    virtual ~IBildNamenButton() = default;
    virtual TBildListe* Images() const = 0;
    virtual void SetImages(TBildListe* liste) = 0;
    virtual QString ImageName() const = 0;
    virtual void SetImageName(const QString& n) = 0;
    virtual QString HotImageName() const = 0;
    virtual void SetHotImageName(const QString& n) = 0;
    virtual QString PressedImageName() const = 0;
    virtual void SetPressedImageName(const QString& n) = 0;
    virtual QString SelectedImageName() const = 0;
    virtual void SetSelectedImageName(const QString& n) = 0;
    virtual QString DisabledImageName() const = 0;
    virtual void SetDisabledImageName(const QString& n) = 0;
};

// The flat speed button: whether it still carries the glass-paint state a
// removed style can leave behind (it then paints wrongly until cleared).
class ISpeedButton {
public:
    virtual ~ISpeedButton() = default;
    virtual bool GlassPaint() const = 0;
    virtual void SetGlassPaint(bool an) = 0;
};

// The page-switch bar of a button panel.
class ISeitenschalterPanel {
public:
    virtual ~ISeitenschalterPanel() = default;
    // Re-arranges its flow panels and their buttons (a call during an
    // update is ignored).
    virtual void Update() = 0;
    // The largest flow-panel height after fitting them (0 without any).
    virtual int getAutoheight() = 0;
};

// The flat line button: its drawing colour.
class ISAPBtn {
public:
    virtual ~ISAPBtn() = default;
    virtual TColor sapcolor() const = 0;
    virtual void setSapcolor(TColor c) = 0;
};

// The separator line (the passes set its height).
class ISAPLinie {
public:
    virtual ~ISAPLinie() = default;
};

// A list box with check boxes: its item height.
class ICheckListBox {
public:
    virtual ~ICheckListBox() = default;
    virtual int ItemHeight() const = 0;
    virtual void SetItemHeight(int h) = 0;
};

class TGrafikCanvas;

// The list control's views ("Details", "Liste", "Miniaturansicht" and three
// named list views) and back ends (the list view has no back end).
enum enumbrLayoutInhalt : std::uint8_t {
    ebrLayoutLang, ebrLayoutKurz, ebrLayoutIcons, ebrLayoutListe1, ebrLayoutListe2, ebrLayoutListe3
};
enum enumBrowTyp : std::uint8_t { eBrowTypStringgrid, eBrowTypDBGrid, eBrowTypListView, eBrowTypDBliste };

// The list control ThpBrow as the layout object sees it: the fields it
// reads and sets, and the operations it calls. The control is a QWidget
// that also implements this; its menus are owned by that widget.
class IhpBrow {
public:
    virtual ~IhpBrow() = default;
    virtual int GridColCount() const = 0;
    virtual int GridColWidths(int index, bool fuerSpeichern, bool formskaliert) const = 0;
    virtual void GridSetColwidths(int index, int width, bool ausLaden, bool formskaliert) = 0;
    // The data grid; nullptr when no grid view exists.
    virtual QWidget* DBControl() const = 0;
    // The string grid and the painted list; nullptr where absent.
    virtual QWidget* StringGridControl() const = 0;
    virtual QWidget* DBListeControl() const = 0;

    virtual void GridSetDefaultdrawing(bool an) = 0;
    // Border of both grids (bsNone or bsSingle).
    virtual void GridSetBorderstyle(bool mitRahmen) = 0;
    // Size 0: the layout font size times the font factor.
    virtual void GridSetFontSettingsX(const QString& name, int size, QFont::Weight weight, bool italic) = 0;
    // The window whose scaling applies to the list.
    virtual ThpForm* GetSkalForm() = 0;
    virtual void SortlistItemsadd2(const QString& caption, const QString& code) = 0;
    virtual void InitFooterElemente(bool b) = 0;
    // Key number of sort entry index (and its key range).
    virtual int SortList2Key(int index, QString& lowKey, QString& highKey) = 0;
    virtual int GetCurrentKeyNr() const = 0;
    virtual void SetSortlistItemIndex(int index) = 0;
    virtual void Wechsle_Sortierung(bool aktualisierebrowser) = 0;
    virtual int AnsichtItemsCount() const = 0;
    virtual void SetAnsichtVisible(bool v) = 0;
    virtual void SetSortlistVisible(bool v) = 0;
    // A view menu item was chosen; the sort label was clicked.
    virtual void AnsichtChange(QAction* item) = 0;
    virtual void SortListNeuOnClick() = 0;
    virtual enumBrowTyp getBrowTyp() const = 0;
    virtual void SetEditorModus(bool an) = 0;
    // Draws the list's mark picture for the row into the cell.
    virtual void internselect_ZeichneImg(TGrafikCanvas& canvas, const QRect& rect) = 0;
    // The control's resize handling.
    virtual void BrowResize() = 0;

    // --- Fields -----------------------------------------------------------
    bool xv5layout = false;
    QPointer<QFrame> CaptionPanel;
    QPointer<QFrame> GridUntergrund;
    QPointer<QFrame> FooterPanel;
    QPointer<QLabel> SortLabel;
    QStringList tsSortList;
    bool SortListIstGruppiert = false;
    QPointer<QMenu> SortlistMenu;
    QPointer<QMenu> AnsichtMenu;
    IhpBitBtn* btnFooterSortListNeu = nullptr;
    IhpBitBtn* btnFooterAnsichtNeu = nullptr;
    QStringList tsAnsicht;
    int tsansichtindex = 0;
    bool SortList2KeyOhneAction = false;
    int footerpanelheight = 0;
    int footerpanelobrand = 0;
    enumbrLayoutInhalt brLayout = ebrLayoutLang;
};

// A string grid as the cell painters see it: its cells, its marked rows
// (the list's mark function stores 1 in a row's objects), its font and the
// list control it belongs to (nullptr for a free grid).
class IhpStringGrid {
public:
    virtual ~IhpStringGrid() = default;
    virtual QString Cells(int acol, int arow) const = 0;
    virtual bool ZeileMarkiert(int arow) const = 0;
    virtual int FixedCols() const = 0;
    virtual QFont GridFont() const = 0;
    virtual IhpBrow* Brow() const = 0;
};

// A data grid as its cell painter sees it. A data-aware control grid only
// has its background filled.
class IhpDBGrid {
public:
    virtual ~IhpDBGrid() = default;
    virtual bool IstCtrlGrid() const = 0;
    // The data source's data set is open.
    virtual bool DatenAktiv() const = 0;
    virtual int SelectedBookmarksCount() const = 0;
    // Whether the current record's bookmark is valid and among the
    // selected ones; may throw (the painter then counts it as unmarked).
    virtual bool AktuellerDatensatzAusgewaehlt() const = 0;
    virtual IhpBrow* Brow() const = 0;
};

// A plain panel: a frame with a caption, a colour and docked children.
class TPanel : public QFrame {
public:
    explicit TPanel(QWidget* parent);
    QString Caption;
    // Background filled with the window colour of its palette.
    bool ParentBackground = false;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// A plain panel with a painting pattern, for the panels the layout object
// makes itself (the spacer of the bottom button bar). This program's
// patterns paint nothing of their own, so it looks like a TPanel.
class TMusterPanel : public TPanel, public IPaintPanel {
public:
    explicit TMusterPanel(QWidget* parent) : TPanel(parent) {}
    enumPaintPanelMuster Muster() const override { return m_muster; }
    void SetMuster(enumPaintPanelMuster m) override { m_muster = m; }

private:
    enumPaintPanelMuster m_muster = ePaintPNone;
};

} // namespace melvok
