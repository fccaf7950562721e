#pragma once
// ThpBrow, the list control of every list in the program: a panel that
// shows the records of one table as a paged list ordered by one of its
// keys, between a low and a high key, with a caption bar, a grid area and
// a footer (navigation bar, sort selector, quick search). The panel holds
// what all views share and forwards the drawing and the moves to one of
// its back ends, chosen anew on every call (getBrowTyp).
//
// The footer's controls and their layout are a class of their own,
// ThpBrowLayout (hpbrowlayout.h), which reaches the panel only through
// IBrowLayoutZiel; the panel holds it and keeps the footer's controls as
// its fields (TBrowFussTeile). The sort and view lists, the quick search
// and the view switching live in hpbrowansicht.cpp; construction,
// positioning, events and the grid accessors in hpbrow.cpp; the display
// services in hpbrowdienste.cpp.

#include "storage/sqlite/sqlitedb.h"
#include "storage/table/dbenums.h"
#include "ui/browser/browselect.h"
#include "ui/browser/hpbrowlayout.h"
#include "ui/browser/kbrowser.h"
#include "ui/controls/hppanel.h"
#include "ui/forms/controls.h"
#include "ui/forms/hpform.h"
#include "ui/forms/layoutbasis.h"

#include <QFont>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>

class QAction;
class QLabel;
class QMenu;
class QScrollBar;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;
class QImage;
class QShortcut;

namespace melvok {

class TdbBase;
class ThpForm;
class ThpEdit;
class ThpBitBtn;
class ThpMouseImage;
class ThpBrowDBGridCtrl;
class ThpBrowStringGridCtrl;
class ThpBrowDBListeCtrl;
class ThpBrowSelect;
class TBrowDBDaten;
class TBrowBefehle;
class ThpBrowBefehlBruecke;
class ThpBrowSelectBruecke;
class ThpBrowLayoutBruecke;

using enumsetbrLayoutInhalt = std::set<enumbrLayoutInhalt>;

// How to position when a record is not found exactly.
enum enumBrowRefMode : std::uint8_t { eBrowRefExakt, eBrowRefErste, eBrowRefLetzte, eBrowRefNaechste, eBrowRefNone };


// Column index to key number (0: the column has no key), and the columns'
// one-byte format codes.
using TCol2key = std::array<std::uint8_t, 50>;
using TbrFormat = std::array<std::uint8_t, 50>;

struct TbrRowCol {
    std::uint16_t Row = 0;
    std::uint16_t Col = 0;
};

// The column layout record the panel keeps in memory.
struct TRegArr {
    std::uint8_t aktKey = 0;
    std::uint8_t aktAnsicht = 0;
    std::int32_t KurzBreite = 0;
    // Rows 1..60 (index 0 unused), columns 0..50.
    std::array<std::array<std::int32_t, 51>, 61> Spalten{};
};

// Scroll codes of a scroll bar.
enum TScrollCode : std::uint8_t {
    scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll
};

// Shift state of a key or mouse event: Shift 1, Alt 2, Ctrl 4 (with the
// mouse buttons above).
using TShiftState = std::uint16_t;
enum : TShiftState { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

// The events' method types.
using TBuildRowFunc = std::function<void(RowRec& RR)>;
using TBrowSimpleProc = std::function<void()>;
using TBrowSimpleOProc = std::function<void(QObject* Sender)>;
using TBrowSimpleFunc = std::function<bool()>;
using TBrowGetCaptionStrFunc = std::function<QString()>;
using TBrowGetKeyStrFunc = std::function<TKeyStr()>;
using TBrowGetKeyFunc = std::function<int(int i, TKeyStr& LKey, TKeyStr& HKey)>;
using TBrowIntProc = std::function<void(int i)>;
using TBrowIntFunc = std::function<int(int i)>;
using TBrowIntFunc2 = std::function<int(int i, const QString& caption)>;
using TBrowStringFunc = std::function<bool(const QString& s)>;
using TBrowEditorModusSaveEvent = std::function<void(QObject* Sender, const QString& Header, const QString& value)>;
using TBrowSetEditEvent = std::function<void(QObject* Sender, int ACol, int ARow, const QString& Value)>;
using TBrowGetEditEvent = TBrowSetEditEvent;
using TBrowSelectCell = std::function<bool(QObject* Sender, int ACol, int ARow, const QString& Header)>;
using TBrowPerformFilterFunc = std::function<bool(RowRec& RR, bool& UseIt)>;
using TBrowDrawCellProc = std::function<void(QObject* Sender, int Col, int Row, const QRect& Rect, TGridDrawState State)>;
// Draws over one data-grid cell after the grid's own drawing; the painter,
// the column's field name and the cell's text come along.
using TBrowDrawColumnCellProc = std::function<void(QPainter& Canvas, QObject* Sender, const QRect& Rect, int DataCol,
                                                   const QString& Column, const QString& Text, TGridDrawState State)>;
// Fills the calculated fields of the grid's current row.
using TBrowDataSetProc = std::function<void(TBrowDBDaten& DataSet)>;
using TPaintPanelEvent = std::function<void(QWidget* grid, int index)>;

// The virtual key code of a Qt key; 0 for a key without one.
std::uint16_t browVirtualKey(int qtKey);
// The shift state (ssShift, ssAlt, ssCtrl) of Qt's keyboard modifiers.
TShiftState browShiftState(Qt::KeyboardModifiers m);

class ThpBrow : public ThpPaintPanel, public IhpBrow, public TBrowFussTeile {
public:
    explicit ThpBrow(QWidget* AOwner);
    ~ThpBrow() override;

    // --- Published properties ---------------------------------------------
    bool KeinResizeBeiCreate() const { return keinresize; }
    void SetKeinResizeBeiCreate(bool b) { keinresize = b; }
    int SortlistItemIndex() const;
    void SetSortlistItemIndex(int Value) override;
    int AnsichtItemIndex() const { return FAnsichtItemindex; }
    void SetAnsichtItemIndex(int i) { FAnsichtItemindex = i; }
    QString AnsichtItem() const;
    void SetAnsichtItem(const QString& Value);
    int SuchfelderItemIndex() const { return FSuchfelderItemIndex; }
    void SetSuchfelderItemIndex(int i) { FSuchfelderItemIndex = i; }
    bool SortlistVisible() const;
    void SetSortlistVisible(bool v) override;
    bool SortlistEnabled() const;
    void SetSortlistEnabled(bool v);
    bool AnsichtVisible() const;
    void SetAnsichtVisible(bool v) override;
    bool AnsichtEnabled() const;
    void SetAnsichtEnabled(bool v);

    // --- Declared fields ----------------------------------------------------
    TBildListe* ImageList = nullptr;
    TBildListe* ImageListHR = nullptr;
    bool lwFInitDone = false;

    TBuildRowFunc FOnBuildRow;
    TBrowSimpleProc FOnSetHeaderFooter;
    TBrowSimpleProc FOnBrowDoppelKlick;
    TBrowGetEditEvent FOnBrowTextinZelle;
    TBrowSetEditEvent FOnBrowTextausZelle;
    TBrowEditorModusSaveEvent FOnBrowEditorModusSave;
    TBrowSetEditEvent FonBrowTextEditMask;
    TBrowSelectCell FonBrowTextSelectCell;
    TBrowSimpleOProc FOnBrowCloseBtnKlick;
    TBrowSimpleProc FOnBrowEnter;
    TBrowSimpleProc FOnBrowSuchfeldEnter;
    TBrowSimpleFunc FOnInit_brDats;
    TBrowSimpleProc FOnEntf_brDats;
    TBrowSimpleProc FOnInit_F_Tasten;
    TBrowSimpleProc FOnWeitere_Befehle;
    TBrowSimpleFunc FOnDatensatz_Loeschen;
    TBrowGetCaptionStrFunc FOnLoesch_Feld;
    TBrowSimpleFunc FOnSuch_Eingabe;
    TBrowSimpleFunc FOnBefore_Loesch;
    TBrowSimpleProc FOnInitSortList;
    TBrowSimpleProc FOnInitAnsicht;
    TBrowGetKeyFunc FOnSortList2Key;
    TBrowSimpleFunc FOnProcessPostCommand;
    TBrowIntFunc FOnBrowColWidths;
    TBrowIntFunc2 FOnBrowColWidthsEx;
    TBrowSimpleProc FOnBrowScroll;
    TBrowIntProc FOnAddSelectRow;
    TBrowIntFunc FOnFindeSelectRow;
    TBrowIntFunc FonGetSelectRow;
    TBrowStringFunc FonSuchfeldchange;
    TBrowGetKeyStrFunc FonSuchFeld2KeyStr;
    TBrowPerformFilterFunc FOnPerformFilter;
    TBrowSimpleProc FOnPreCompletePage;
    TBrowSimpleProc FOnPostCompletePage;
    TBrowIntProc FOnInternselect;
    TBrowSimpleProc FOnUpdateNachSuche;
    TBrowSimpleProc FOnUpdateNachSetKeyNr;

    enumTreiberTyp BrowTreiberTyp = eTreiberSQLite;

    TBrowDrawCellProc FOnDrawCell;
    TBrowDataSetProc FOnCalcFields;
    TBrowDrawColumnCellProc FOnDrawColumnCell;
    TBrowSimpleProc FonSetDBListColors;

    QString suchfelds;
    QTimer* suchfeldtimer = nullptr;
    // The quick-search delays (700 ms, 10 ms for an empty text or more than
    // four characters); tests may change them.
    int SuchfeldIntervallLang = 700;
    int SuchfeldIntervallKurz = 10;
    QTimer* scrollvtimer = nullptr;
    TScrollCode ScrollVScrollCode = scEndScroll;
    int ScrollVScrollPos = 0;
    bool inInitBrowser = false;
    bool sperreheaderfooter = false;
    bool forceeditormodus = false;
    int DefRowheight = 0;
    ThpForm* SkalForm = nullptr;
    int FAnsichtItemindex = -1;
    // The SQL filter: a condition with "?" placeholders and its values.
    TSqlBedingung FDFilter;
    int FDLimit = 0;
    QString FDGroupBy;
    bool MitMax = false;
    bool MitHochrunter = false;
    bool btnAnsichtneu_visible = false;
    bool sortlabel_visible = false;

    // More footer components (the search extras, the footer layout's
    // controls and the close buttons are the TBrowFussTeile fields).
    QWidget* pFooterpanelButtons = nullptr;
    QToolButton* btnFooterbrowmax = nullptr;
    QToolButton* btnFooterbrLayoutListe = nullptr;
    QToolButton* btnFooterbrLayoutDetails = nullptr;
    QToolButton* btnFooterbrLayoutKurz = nullptr;
    QToolButton* btnFooterbrLayoutIcons = nullptr;
    QToolButton* btnFooterSeiteHoch = nullptr;
    QToolButton* btnFooterSeiteRunter = nullptr;
    QToolButton* btnFooternachoben = nullptr;
    QToolButton* btnFooternachunten = nullptr;
    QToolButton* btnFooterbrowweitere = nullptr;
    QMenu* menbrowweitere = nullptr;
    QAction* menbrLayoutListe = nullptr;
    QAction* menbrLayoutDetails = nullptr;
    QAction* menbrLayoutKurz = nullptr;
    QAction* menbrLayoutIcons = nullptr;

    bool suchfeldgross = false;
    int FSuchfelderItemIndex = 0;
    ThpPaintPanel* brHintPanel = nullptr;
    QLabel* brHintLabel = nullptr;
    bool insetkeynr = false;
    ThpPanel* FooterPanelTrenner = nullptr;
    bool inkeydown = false;
    bool browmax = false;
    bool MitSuche = false;
    QWidget* ExternSuchpanel = nullptr;
    QString sfootersucheinfotext;
    int BrowID = 0;
    bool Datenzugriff_gesperrt = false;
    double FScale = 1.0;
    bool freeohnespalten = false;
    ThpBrowSelect* Browinternselect = nullptr;
    QImage* FBitmap = nullptr;
    QImage* vbitmap = nullptr;
    TbrRowCol HintLastRowCol;
    QScrollBar* VertScrollBar = nullptr;
    QScrollBar* HorizScrollBar = nullptr;
    ThpMousePanel* HeadPanel = nullptr;
    // CaptionPanel, FooterPanel, GridUntergrund: fields of IhpBrow.
    std::unique_ptr<TKBrowser> PBrowser;
    int tssortlistindex = -1;
    bool tssortlistvisible = false;
    bool cSuchfeldJahrVisible = false;
    QWidget* checkboxFooterSuchfeldSQL = nullptr;
    QWidget* comboboxFooterSuchfeldJahr = nullptr;
    bool CloseFrage = false;
    bool CloseUeber = false;
    bool InClose = false;
    TCol2key brCol2Key{};
    TbrFormat brFormat{};
    TdbBase* dbFeld = nullptr;
    std::uint16_t brLastComm = 0;
    bool OhneDrag = false;
    ThpMouseImage* imgFootersucheneu = nullptr;
    ThpPanel* DBListeHeaderPanel = nullptr;
    QMenu* brRowMenue = nullptr;
    int footerpanelfestheight = 0;
    int sortlistitemindexmanuell = 0;
    bool sperreresize = false;
    enumsetbrLayoutInhalt brLayoutSet;
    enumThemaMusterID brThemaMusterID = eThemaMusterIDNone;
    ThpPanel* paneltrennerlinks = nullptr;
    enumInternSelectType internselect = eInternSelectNone;
    // The three back ends; the string grid and the painted list come with
    // the page engine and the painted list and stay nullptr until then.
    ThpBrowStringGridCtrl* BrowStringGridCtrl = nullptr;
    std::unique_ptr<ThpBrowDBGridCtrl> BrowDBGridCtrl;
    ThpBrowDBListeCtrl* BrowDBListeCtrl = nullptr;
    // The string grid when it is the back end of the current view, else nullptr.
    ThpBrowStringGridCtrl* StringGridAktiv() const
    {
        return getBrowTyp() == eBrowTypStringgrid ? BrowStringGridCtrl : nullptr;
    }
    bool keineAktualisierung_bei_wechslesortierung = false;
    bool Suchfelddontchange = false;
    QString lwHeader;
    QString lwFooter;
    TRegArr RegArr;
    bool TextausZelleChanged = false;
    bool DatumZeichen = false;
    bool StartOhneAktualisierung = false;
    bool brAbgerundet = false;
    QString brLayoutListe1Name;
    QString brLayoutListe2Name;
    QString brLayoutListe3Name;
    // The painted list views: item sizes (design units; width below 1 is
    // one full-width column), the browser widths below which a full-width
    // item takes 3, 2 or 1 more lines (b3, b2, b1), and the header texts.
    int brLayoutListe1ItemWidth = 0;
    int brLayoutListe1ItemHeight = 40;
    int brLayoutListe2ItemWidth = 0;
    int brLayoutListe2ItemHeight = 40;
    int brLayoutListe3ItemWidth = 0;
    int brLayoutListe3ItemHeight = 40;
    std::array<int, 3> brLayoutListe1Breakpoints{};
    std::array<int, 3> brLayoutListe2Breakpoints{};
    std::array<int, 3> brLayoutListe3Breakpoints{};
    QString brLayoutListe1Ueberschrift;
    QString brLayoutListe2Ueberschrift;
    QString brLayoutListe3Ueberschrift;
    bool FilterNoCase = false;
    QString FDHeader;
    QString FDFelder;
    bool sperreafterscroll = false;
    bool sperrecalcfields = false;
    TNotifyEvent OnDoBrowMax;
    TNotifyEvent OnChangebrLayout;
    bool keinresize = false;
    bool BrowWindowLocked = false;
    bool resizeerzwingen = false;
    QToolButton* btnFooternachlinks = nullptr;
    QToolButton* btnFooternachrechts = nullptr;
    QString Suchmarkierung;
    bool suchfeldtimerintervallgross = false;
    bool MinSchalterVisible = false;
    bool SearchDESC = false;

    // --- Virtual operations -------------------------------------------------
    virtual void LastPage();
    virtual void PageDown();
    virtual void PageUp();
    // Answers False, whatever the argument.
    virtual bool BrowAbfrage(int i);
    virtual bool iProcessPostCommand(TShiftState BS, std::uint16_t BK, bool Status);
    virtual void FirstPage();
    virtual void Reinit();
    virtual bool CanCallLowBrowser();
    virtual void CloseBrow(QObject* Sender, bool& CanClose);
    virtual bool ProcessPostCommand();
    virtual void DoOnEscape();
    virtual bool Init_brDats();
    virtual void Entf_brDats();
    virtual bool Init_F_Tasten();
    void Wechsle_Sortierung(bool aktualisierebrowser) override;
    virtual void Weitere_Befehle();
    virtual bool Before_Loesch();
    virtual QString Loesch_Feld();
    virtual bool Datensatz_Loeschen();
    virtual bool Such_Eingabe();
    virtual void InitSortList();
    virtual void InitAnsicht();
    int SortList2Key(int i, QString& LKey, QString& HKey) override;
    virtual void AddSelectRow_Current(int mode);
    virtual TKeyStr SuchFeld2KeyStr();

    // --- Creation and set-up --------------------------------------------------
    bool InitBrowser(int browID, TdbBase* idbFeld, std::uint16_t iStKey, void* iBrWorkP, bool iVarRec,
                     const TKeyStr& iLowKey_, const TKeyStr& iHighkey_, bool aMitSuche, ThpForm* aSkalForm,
                     bool reinitfields, bool aMitMax, bool aMitHochrunter, bool KeinTestbrlayout);
    bool ConnectLowBrowser(TKBrowser* ABrowser, const QString& AHeader, const QString& AFooter);
    void ChangeTreiber(TdbTreiber* iTreiber);
    void SperreNachUebernahme();
    void SetHeaderFooter(const QString& AHeader, const QString& AFooter, const TCol2key& col2key,
                         const TbrFormat& aBrFormat, const QString& sFelder);
    void SetHeaderFooterPrim(const QString& AHeader, const QString& AFooter, bool Start, const TCol2key& col2key,
                             const TbrFormat& aBrFormat, const QString& sFelder, bool updateerzwingen,
                             bool aktualisierebrowser);

    // --- Positioning and state ----------------------------------------------
    void SetAndUpdateBrowser(qint64 NewRef, enumBrowRefMode RefMode, bool updateerzwingen,
                             const QString& aSuchmarkierung);
    void SetAndUpdateBrowserEx(const QString& NewKeyStr, qint64 NewRef, enumBrowRefMode RefMode,
                               bool updateerzwingen);
    void SetKeyNr(std::uint16_t Value, bool mitanpassungSchalter);
    int GetCurrentKeyNr() const override;
    void SetLowHighKey(const TKeyStr& ALowKey_, const TKeyStr& AHighKey_);
    void ResetBrow(std::uint8_t sortlistindex, std::uint8_t KeyNr, const QString& Lkey, const QString& HKey,
                   bool aktualisierebrowser, bool resetkeys, enumBrowRefMode RefMode);
    void SetRefMode(enumBrowRefMode i);
    int GetCurrentRec();
    bool iAktueller();
    bool GetRef(qint64& refnr);
    bool GetKeyAndRef(TKeyStr& keystr_, qint64& refnr);
    qint64 GetCurrentDatRef();
    TKeyStr GetCurrentKeyStr();
    int FilterCount();
    void UpdateBrowserScreen();
    enumBrowTyp getBrowTyp() const override;
    enumTreiberTyp getBrowTreiberTyp() const { return BrowTreiberTyp; }
    QString GetFooter() const { return lwFooter; }
    bool GetEditorModus() const { return false; }
    void SetEditorModus(bool Value) override;
    static QString brFS(const QString& s, std::uint8_t b);
    void setfooterpanelvisible(bool b);
    void SortListNeuOnClick() override;
    void AnsichtNeuOnClick();
    std::uint16_t GetLastCommand() const { return brLastComm; }
    void SetLastCommand(std::uint16_t NeuBef) { brLastComm = NeuBef; }
    // Del in the list: asks (or lets the owner do it all), deletes the
    // highlighted record and stands on the one after it.
    void iLoeschen_Datensatz();
    // The event fired at the end of SetKeyNr and after a quick search.
    void UpdateNachSuche();
    void UpdateNachSetKeyNr();

    // --- Construction's handlers ----------------------------------------------
    void BrowGridOnKeyDown(QObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void BrowGridOnKeyUp(QObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void BrowGridOnDoubleClick(QObject* Sender);
    void BrowGridMouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void BrowGridMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void BrowGridMouseMove(QObject* Sender, TShiftState Shift, int X, int Y);
    void BrowGridOnMouseEnter(QObject* Sender);
    void BrowGridOnMouseLeave(QObject* Sender);
    void SuchfeldKeyDown(QObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void ScrollBarOnScroll(QObject* Sender, TScrollCode code, int& position);
    void VertScrollBarOnScroll(QObject* Sender, TScrollCode code, int& position);
    void CloseButtonClick(QObject* Sender);
    void btnFooterEditClick(QObject* Sender);
    // The panel's own key handling (inherited, then the back end's keys);
    // Key := 0 when a back end consumed it.
    void KeyDown(std::uint16_t& Key, TShiftState Shift);
    // The window the list sits in, and a handler of the list (its buttons,
    // menus, timers, keys, wheel and grids) run inside guarded() for it:
    // a failure is shown once and never crosses the event loop. False when
    // the handler failed (a key it failed on counts as taken).
    ThpForm* fensterForm() const;
    bool geschuetzt(const std::function<void()>& handler);
    // The scroll timer's interval (100 ms); tests may shorten it.
    int ScrollVIntervall = 100;

    // --- Grid accessors ------------------------------------------------------
    void GridSetDefaultdrawing(bool b) override;
    void GridsetOnDrawColumnCell(TBrowDrawColumnCellProc p);
    void GridsetOnDrawDBListeUeberschrift(TBrowSimpleProc p);
    void GridsetOnDrawDBListeColors(TBrowSimpleProc p);
    void GridsetOnDrawDBListePanel(TPaintPanelEvent p);
    void GridSetPopupMenue(QMenu* m);
    int GridColCount() const override;
    int GridColWidths(int index, bool fuerSpeichern, bool formskaliert) const override;
    void GridSetColwidths(int index, int width, bool ausLaden, bool formskaliert) override;
    void GridSetBorderstyle(bool mitRahmen) override;
    int GridFixedCols() const;
    void GridSetFixedCols(int i);
    void GridSetDefaultRowHeightalt(int ZH_skaliert, double SkalFaktor);
    void GridSetDefaultRowHeightFSalt(int i);
    void GridSetFontSettingsalt(const QString& fname, int fsize, double fskal, QFont::Weight weight, bool italic);
    void GridMouseToCell(int x, int y, int& acol, int& arow);

    // --- Display services ---------------------------------------------------------
    TBrowDBDaten* GetDataSet();
    TBrowDBDaten* GetDataTable() { return GetDataSet(); }
    QWidget* GetDBControl();
    int GetFilterCount();
    bool LastResultLocate();
    void lwLineDown();
    void InvalidateBrowserScreen(bool komplett);
    bool RefreshBrow(bool UpdateFallsFehlgeschlagen);
    bool isCurRowCol(std::uint16_t Arow, std::uint16_t ACol);
    bool IsMouseOverRowCol(std::uint16_t Arow, std::uint16_t Acol);
    static bool isCurRowCol(TGridDrawState state);
    static bool IsMouseOverRowCol(TGridDrawState state);
    void SetAfterScroll(TBrowSimpleProc p);
    void SetOnDragOver(std::function<bool(QObject*)> p);
    void SetOnDragDrop(TBrowSimpleOProc p);
    void SetOnDoBrowMax(TNotifyEvent p) { OnDoBrowMax = std::move(p); }
    void SetOnChangebrLayout(TNotifyEvent p) { OnChangebrLayout = std::move(p); }
    void SetOnUpdateNachSuche(TBrowSimpleProc p) { FOnUpdateNachSuche = std::move(p); }
    void SetOnUpdateNachSetKeynr(TBrowSimpleProc p) { FOnUpdateNachSetKeyNr = std::move(p); }
    // The SQL filter: a condition with placeholders and its values, never a
    // text with values in it.
    void SetFDFilter(const TSqlBedingung& Filter, bool NoCase);
    void SetFDLimit(int alimit) { FDLimit = alimit; }
    void SetFDGroupBy(const QString& agroupby) { FDGroupBy = agroupby; }
    const TSqlBedingung& GetFDFilter() const { return FDFilter; }
    int GetFDLimit() const { return FDLimit; }
    QString GetFDGroupBy() const { return FDGroupBy; }
    ThpForm* GetSkalForm() override;
    void ScaleBrow(double ascale);
    void GridSetFontSettingsX(const QString& fname, int fsize, QFont::Weight weight, bool italic) override;
    int brZHoehe();
    int brzBreite();
    double GetRowHeightFaktor() const;
    bool BrowHatEngeZeilen() const { return true; }
    void SetDefRowHeight_() {}
    int SkalWert2ScreenXFont(int value, bool font, enumFontFaktor faktor);
    int SkalWert2ScreenX(int value, enumFontFaktor faktor);
    int SkalRemFontX(const QObject* control, double d);
    void MenuItemallgDrawItem(QAction* Sender, TGrafikCanvas& ACanvas, const QRect& ARect, bool Selected);
    void MenuItemallgMeasureItem(QAction* Sender, TGrafikCanvas& ACanvas, int& Width, int& Height);
    void BrowMouseWheelDown(QObject* Sender, TShiftState Shift, const QPoint& MousePos, bool& Handled);
    void BrowMouseWheelUp(QObject* Sender, TShiftState Shift, const QPoint& MousePos, bool& Handled);
    void BrowMouseWheel(QObject* Sender, TShiftState Shift, int WheelDelta, const QPoint& MousePos, bool& Handled);
    bool ShowHint(bool vis);
    void SetSucheAnzahl(int i);
    void AktivieresuchFeld();
    void Setbrowmax();
    void DoResize();
    void SetbrLayout(enumbrLayoutInhalt value);
    bool NeuesLayout() const { return false; }
    // One line down or up through the active back end (the wheel, the
    // footer's row buttons).
    void LineDown();
    void LineUp();

    // --- Layout (footer: ThpBrowLayout; the rest hpbrowansicht.cpp) ----------------------------------------------
    void InitFooterElemente(bool increate) override;
    void AnpassungPanels();
    void ResizePrim();
    bool TimerResizeEnabled() const { return false; }
    void ChangebrLayout(enumbrLayoutInhalt neubrLayout, std::uint8_t Editmodus, qint64 aid, bool keinTestbrlayout);
    void speicher_in_registry();
    void lese_aus_registry();
    void DateianfangOnClick(QObject* Sender);
    void DateiendeOnClick(QObject* Sender);
    void NaechsteSeiteOnClick(QObject* Sender);
    void VorigeSeiteOnClick(QObject* Sender);
    void VorigerDatensatzOnClick(QObject* Sender);
    void NaechsterDatensatzOnClick(QObject* Sender);
    bool BrowGridOnDragOver(QObject* Sender, QObject* Source, int X, int Y);
    void BrowGridOnEndDrag(QObject* Sender, QObject* Target, int X, int Y);
    void BrowResize() override;

    // --- Sort list and views (hpbrowansicht.cpp) -------------------------------------
    void Sortlistitemsclear();
    void SortlistItemsadd(const QString& s, const QString& i);
    void SortlistItemsadd2(const QString& caption, const QString& code) override;
    int SortListItemsCount() const;
    QString SortListItems(int i) const;
    void SetSortlistItems(int i, const QString& s);
    int ChangeSortlistItems(const QString& sorig, const QString& sneu);
    void AnpassungSortlistSchalter(int& index);
    void SortListChange(QObject* Sender);
    void SortListChangePrim(QObject* sender, bool updatebrowser, bool resetkeys, bool aktualisierebrowser,
                            std::uint8_t KeyNr);
    int GetCol2KeyVis(int acol);
    bool GetCol2CurKeyVis(int acol);
    QString getSortListCaption();
    void Ansichtitemsclear();
    void AnsichtItemsadd(const QString& s);
    int AnsichtItemsCount() const override;
    QString AnsichtItems(int i) const;
    void SetAnsichtItems(int i, const QString& s);
    void InitAnsichtDirekt(const enumsetbrLayoutInhalt& aset, enumbrLayoutInhalt t);
    void AnsichtChange(QAction* Sender) override;

    // --- Quick search (hpbrowansicht.cpp) ----------------------------------------------
    void SuchfeldOnChange(QObject* Sender);
    void SuchfeldTimerOnTimer(QObject* Sender);
    void SuchfeldChangePrim(const QString& ss);
    bool SuchtextGleich(const QString& a, const QString& b);
    void SuchfeldMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void cSuchfeldJahrOnChange(QObject* Sender);

    // --- Marks ---------------------------------------------------------------------
    // The row id of grid row arow (from 1) of the data grid; 0 for none.
    int RefAnZelleDBGrid(int arow);
    void internselect_LoescheAlleMarker();
    void internselect_ZeichneImg(TGrafikCanvas& canvas, const QRect& rect) override;

    // --- IhpBrow ------------------------------------------------------------------
    QWidget* DBControl() const override;
    QWidget* StringGridControl() const override { return nullptr; }
    QWidget* DBListeControl() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ErstelleKinder();
    void Trace(const QString& s, int level) const;
    void NavigationsKlick(const std::function<void()>& schritt);
    // The key text of the current record under the current key number.
    QString AktuellerKeyText(qint64 ref);
    static bool s_direkteingabeGefragt;
    std::unique_ptr<ThpBrowBefehlBruecke> m_befehlZiel;
    std::unique_ptr<ThpBrowSelectBruecke> m_markenZiel;
    std::unique_ptr<ThpBrowLayoutBruecke> m_layoutZiel;
    std::unique_ptr<ThpBrowLayout> m_layout;
    std::unique_ptr<ThpBrowSelect> m_marken;
    std::unique_ptr<TBrowBefehle> m_befehle;
};

} // namespace melvok
