#pragma once
// ThpBrowDBListeCtrl, the back end that shows an SQLite table as a painted
// list: one panel per record in a panel grid, fed by the DB grid's paged
// data set over the same statement, with a row of column headers above it
// and a count query for the proportional bar. Owners paint their rows with
// the toolkit below (VorbereitungPaintPanel, PaintPanelVorTextout, DoText,
// DoText2, GetTextLinks). Every browser on SQLite builds and sizes one; it
// shows in the list views 1 to 3.
//
// Data, query and positioning: hpbrowdbliste.cpp; navigation and sizing:
// hpbrowdblistenav.cpp; header, drawing, hint and repaints:
// hpbrowdblistepaint.cpp.

#include "ui/browser/browdaten.h"
#include "ui/browser/browsql.h"
#include "ui/browser/hpbrow.h"
#include "ui/browser/hpbrowdbabfrage.h"
#include "ui/controls/mausgrids.h"

#include <QFontMetrics>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPainter;
class QTimer;

namespace melvok {

class ThpBrowDBListeCtrl;

// One painted grid panel: its index, its record, whether it was the
// focused one, and the texts drawn in it ("text{left,width};" each).
struct TZellenArrayCtrl {
    int index = 0;
    qint64 hrowID = 0;
    bool mark = false;
    QString text;
};

// A cached thumbnail (the thumbnail view is a newer-look view).
struct TBitmapArrayCtrl {
    int nr = 0;
    QString s;
    QImage tb;
};

// One header section.
struct TdbListeUeberschrift {
    bool aktiv = false;
    QString caption;
    QString pfeilcaption; // "   ▼" current key, "   ▽" another sortable key, "" none
    int width = 0;
    double fontsize = 1.0;
    int marginsleft = 0;
    int marginsright = 0;
    QString schluessel;      // key number, or two joined by "-"
    int schluesselindex = -1; // -1 not looked up, -2 none found
};

// One field of an owner's row.
struct TBrowDBListeFelderRec {
    QString Feldname;
    QString OptAnzeigeName;
    QString MinAnzeigeName;
    QString Wert;
    int globcindex = 0; // above 0: the entry is used
    int minZeichen = 0;
    int optzeichen = 0;
    int maxzeichen = 0;
    QString key;
    int aktwidth = 0;
    int minwidth = 0;
    int optwidth = 0;
    int optAnzWidth = 0;
    int durchgang = 0;
    bool rechtsbuendig_ = false;
    bool mittig = false;
    bool fettschrift = false;
    QString hint;
    QString Zusatz;

    bool operator==(const TBrowDBListeFelderRec& o) const = default;
};
using TarrBrowDBListeFelder = std::array<TBrowDBListeFelderRec, 100>;
using PDBListeUeberschriftProc = std::function<void()>;
// Header sections may be dragged when this answers True.
using TSectionDragEvent = std::function<bool(int vonIndex, int nachIndex)>;

// --- The arithmetic of the painted list, without a window ----------------------------

// A 10-character date with "." as its 6th character ("12.03.2025") as
// dd.mm.yy; any other text unchanged.
QString browListeDatumKurz(const QString& s);
// The text a one-line cell shows in width w: a date too wide in its short
// form; a right-aligned number too wide first without trailing zeros (at
// most three), then without a trailing separator, then without decimals.
QString browListeEinzeilig(const QString& s, int w, const QFontMetrics& fm, bool rechtsbuendig);
// The item height of a list view before the common steps, design units
// (rounded, halves to even).
int browListeItemHoehe(enumbrLayoutInhalt layout, int h, int spacing, bool engeZeilen);
// The gap between fields: the largest 2·z·k (k = 5..1) with which the
// fields fit; else the free space shared by n, at least z.
struct TBrowListeAbstand {
    int abstand = 0;
    bool passt = false;
};
TBrowListeAbstand browListeAbstand(int summe, int n, int z, int frei);

// The header control: owner-drawn sections in a row.
class ThpBrowListeKopf : public QWidget {
public:
    explicit ThpBrowListeKopf(QWidget* parent);
    struct Abschnitt {
        QString text;
        int width = 0;
    };
    QVector<Abschnitt> Sections;
    int SectionAn(int x) const;
    QRect SectionRect(int i) const;
    std::function<void(QPainter& p, int index, const QRect& r)> OnDrawSection;
    std::function<void(int index)> OnSectionClick;
    std::function<void(int x, int y)> OnMouseMove;
    std::function<void()> OnMouseLeave;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
};

// The panel grid as the painted list uses it: paints each panel through
// its panel event (painter translated and clipped to the panel) and passes
// mouse, key and wheel events on.
class ThpBrowDBListeGrid : public ThpPaintDBCtrlGrid {
public:
    explicit ThpBrowDBListeGrid(QWidget* owner);
    std::function<void(QPainter& p, int index)> OnPaintPanel;
    std::function<int()> FokusPanel; // the panel of the current record, -1 none
    std::function<void(int button, unsigned shift, int x, int y)> OnMouseDown;
    std::function<void(int button, unsigned shift, int x, int y)> OnMouseUp;
    std::function<void(unsigned shift, int x, int y)> OnMouseMoveG;
    std::function<void(int& key, unsigned shift)> OnKeyDown;
    std::function<void(int& key, unsigned shift)> OnKeyUp;
    std::function<void()> OnDblClick;
    std::function<void(int delta, bool& handled)> OnWheel;
    std::function<void()> OnEnter;
    std::function<void()> OnLeave;
    std::function<void()> OnGroesse; // after a size change
    int PanelCount() const { return qMax(1, ColCount) * qMax(1, RowCount); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

class ThpBrowDBListeCtrl : public ThpBrowDBAbfrage {
public:
    explicit ThpBrowDBListeCtrl(ThpBrow* aowner); // Init
    ~ThpBrowDBListeCtrl();                      // Destroy
    ThpBrowDBListeCtrl(const ThpBrowDBListeCtrl&) = delete;
    ThpBrowDBListeCtrl& operator=(const ThpBrowDBListeCtrl&) = delete;

    std::vector<TBitmapArrayCtrl> arrBitmap;
    int arrBitmapwidth = 0;
    int arrBitmapheight = 0;
    int arrBitmappheight = 0;
    qint64 lastrow = 0;
    bool nutzecache = false;
    bool MitColorSpalte = false;
    int AktListeItemWidth = 0;
    std::vector<TZellenArrayCtrl> arrZellen;
    std::array<TdbListeUeberschrift, 101> Ueberschriften{};
    TColor rectbrushcolorallg1 = 0, rectpencolorallg1 = 0, slinepencolorallg1 = 0, wlinepencolorallg1 = 0,
           fontcolorallg1 = 0;
    TColor rectbrushcolorallg2 = 0, rectpencolorallg2 = 0, slinepencolorallg2 = 0, wlinepencolorallg2 = 0,
           fontcolorallg2 = 0;
    TColor rectbrushcolorcurrent = 0, rectpencolorcurrent = 0, slinepencolorcurrent = 0, wlinepencolorcurrent = 0,
           fontcolorcurrent = 0;
    TColor rectbrushcolormouseover = 0, rectpencolormouseover = 0, slinepencolormouseover = 0,
           wlinepencolormouseover = 0, fontcolormouseover = 0;
    TColor rectbrushcolormark = 0, rectpencolormark = 0, slinepencolormark = 0, wlinepencolormark = 0,
           fontcolormark = 0;
    bool liniens = false;
    bool linienw = false;
    bool colorsuebergeben = false;
    double LiRowheightfaktor = 0;
    double RowheightScale = 0;
    int DefaultrowheightUnskaliert = 0;
    bool inreinit = false;
    ThpPaintPanel* DBListeHeaderPanelInner = nullptr;
    bool CellcountsInitialisiert = false;
    bool SpaltenverschiebenErlaubt_b = false;
    QString AnpassungUeberschriften_s;
    int AnpassungUeberschriften_nr = 0;
    int AnpassungUeberschriften_FontSize = 0;
    int AnpassungUeberschriften_breite = 0;
    TColor AnpassungUeberschriften_color = 0;
    TColor aktcolorspalte = 0, colorspalte = 0, colorspaltemarkiert = 0, colorspaltemouseover = 0;
    int aktspalte = 0;
    int DBListeFelderFesterPlatzAmAnfang = 0;
    QWidget* ActiveControlVorMouseOver = nullptr; // not used
    ThpBrowListeKopf* HeaderControl = nullptr;
    int HeaderMouseOverLastIndex = 0;
    int HeaderMouseOverIndex = 0;
    QLabel* HeaderTestLabel = nullptr;
    std::uint8_t unterdrueckeinvalidaterect = 0;
    QTimer* TimerHint = nullptr;
    QLabel* tlHintTest = nullptr;
    int aktindexzellen = -1;
    bool iniProcessPostCommand = false;
    int dbcount = 0;
    QTimer* timerinvalidate = nullptr;
    bool headpanelklein = false;
    int AktListeItemHeight = 0;
    int FilterCount = 0;
    TBrowDBDaten* DataSourceDB = nullptr; // the grid's data (owned below)
    ThpBrowDBListeGrid* DBControl = nullptr;
    bool DisableControls_ = false;
    bool bookmarkvergleichgesperrt = false;
    bool adifbrow = false;
    bool clusterbrow = false;
    bool inMousedown = false;
    bool statechangenichtbeachten = false;
    int lastMouseX = -1;
    int lastMouseY = -1;
    int lastHintX = 0;
    int lastHintY = 0;
    QString aktitemtext;
    std::vector<TZellenArrayCtrl> arrMarkierung;
    TColor footerpanelcolor = 0;
    TColor griduntergrundcolor = 0;
    enumPaintPanelMuster footerpanelmuster = ePaintPNone;
    PDBListeUeberschriftProc OnGetueberschrift;
    PDBListeUeberschriftProc OnGetColors;
    TarrBrowDBListeFelder DBListeFelder{};
    TarrBrowDBListeFelder DBListeFelderAlt{};
    int DBListeFelderGeswidth = 0;
    int DBListeFelderAbstand = 0;
    int DBListeFelderGesanz = 0;
    int DBListeFelderZWidth = 0;
    int linksstart = 0;
    int Alltextwidth = 0;
    TSectionDragEvent HeaderDragDrop;
    int LastIndexMouseover = -1;
    bool LastResultLocate = false;
    bool Headpanelschriftklein = false;
    qint64 HintRef = 0;

    // The owner's row painter; without one the default painter prepares
    // the panel and draws nothing more.
    TPaintPanelEvent OnPaintPanel;
    // The painter of the panel being drawn, translated to its top left.
    QPainter* Canvas = nullptr;
    // The timers' intervals (ms); tests may shorten them.
    int HintIntervall = 1000;

    // --- Construction and data source ---------------------------------------------
    void InitBrow();
    void InitDataSource(bool reinit);
    void ReinitFields();
    TBrowDBDaten* GetDataSet();

    // --- Query and position -------------------------------------------------------
    void SetHeaderFooterPrim(const QString& AHeader, const QString& AFooter, bool start, const TCol2key& col2key,
                             const TbrFormat& brFormat, const QString& sFelder, bool updateerzwingen,
                             bool aktualisierebrowser);
    void SetAndUpdateBrowserEx(const TKeyStr& NewKeyStr, qint64 NewRef, enumBrowRefMode RefMode, bool updateerzwingen);
    void SetHeaderFooterPrim2(bool start, const TKeyStr& NewKeyStr, qint64 NewRef, enumBrowRefMode RefMode,
                              bool updateerzwingen, bool aktualisieren);
    void SetDataQuery(bool updateerzwingen, const TKeyStr& NewKeyStr, qint64 NewRef, enumBrowRefMode RefMode);
    void SetDataQueryPrim(const QString& sordert, const QString& sorderq, bool orderstandard,
                          const TSqlBedingung& swhere, const QString& fdheader, bool updateerzwingen,
                          const TKeyStr& NewKeyStr, qint64 NewRef, enumBrowRefMode RefMode);
    void EnableControls_();
    bool refresh_Position(bool neueinlesen);
    void refresh_Position2();
    qint64 GetCurrentDatRef();
    // True when there is no current record.
    bool GetCurrentRec();
    QString GetFeldWert(const QString& Feldname);
    int GridSelectAll() { return 0; }
    void UmschaltungEditMode(bool anaus) { (void)anaus; }
    bool GetEditorModus() const { return false; }
    void DataSourceDataChange();
    void FDQueryBeforeOpen();
    void BrowGridFDQueryCalcFields(TBrowDBDaten& DataSet);
    // The statement of the last new query and its count query.
    const TSqlBedingung& letzteAbfrage() const { return m_abfrage; }
    const TSqlBedingung& letzteZaehlung() const { return m_zaehlung; }
    // The record of grid panel index (-1: none) and a field of it.
    int ZeileVonPanel(int index) const;
    QVariant PanelWert(int index, const QString& feld) const;
    // A field of the panel being painted (the owner's row painter reads here).
    QVariant FeldWert(const QString& feld) const;

    // --- Navigation (hpbrowdblistenav.cpp) --------------------------------------------
    void FirstPage();
    void LastPage();
    void PageDown();
    void PageUp();
    void PageLeft();
    void PageRight();
    void LineDown();
    void LineUp();
    bool iProcessPostCommand(TShiftState BS, std::uint16_t BK, bool Status);
    void OnScroll(QObject* Sender, TScrollCode ScrollCode, int& ScrollPos);
    void Reinit_();
    void ResizeBrow();
    void SetDefaultRowHeightFaktor(int h_unskaliert, double FScale, double Rowheightfaktor);
    void SetHeaderFontName(const QString& fname);
    bool ListeNachLinks();
    bool ListeNachRechts();
    void ListeNachLinksClick();
    void ListeNachRechtsClick();
    void SetLinksRechtsVisible();
    void SpaltenVerschoben();
    void HeaderPanelResize();
    // Visible panel rows and columns of the grid.
    int SichtbareZeilen() const;
    int SichtbareSpalten() const;

    // --- Drawing (hpbrowdblistepaint.cpp) ---------------------------------------------
    bool VorbereitungPaintPanel(bool standard, int Index, qint64& aref, TColor& markcolor, int& GState, QRect& brect,
                                int& topz1, int& topz2, int& topzm);
    bool PaintPanelVorTextout(qint64 aref, int GState, TColor markcolor, const QRect& brect, int aktabstand, int index);
    void DoText(const QString& s, int& left, int prozent, int maxwidth, bool fett, bool ohneWirkung, bool zweizeilig,
                int abstand, bool rechtsbuendig, bool mittig);
    void DoText2(const QString& s1, const QString& s2, int& left, int prozent, int maxwidth, bool fett1, bool fett2,
                 bool ohneWirkung, TColor color);
    int GetTextLinks(int prozent, int maxwidth);
    void DoBild(const QImage& tb, int& left, int prozent, int maxwidth);
    void DoBildText(const QImage& tb, const QString& s, int& left, int prozent, int maxwidth, bool fett,
                    bool ohneWirkung);
    void AddArrZellenText(const QString& s);
    void AnpassungUeberschriften();
    void SetDBListeHeaderPanelGroesse(bool gross, bool& resized);
    void SetDBListeColor(const std::array<TColor, 25>& farben, bool aliniens, bool alinienw, bool colorspalte_);
    void BerechneDBListeFeldBreiten(int FesterPlatzAmAnfang, int& abstand, bool mitcanvas);
    bool IstAktSpalte(int i) const;
    int GetSortIndexZuSpalte(int i);
    qint64 getRefFromXY(int x, int y);
    void BrowGridMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void BrowGridMouseMove(QObject* Sender, TShiftState Shift, int X, int Y);
    void BrowGridMouseActivate();
    void ErstelleArrMarkierungImBereich(int maxleft, int maxtop, int maxright, int maxbottom, int aktleft, int akttop,
                                        int aktright, int aktbottom);
    void GetText(int x, qint64 ref, QString& text);
    void ShowHint(bool vis);
    void Redraw(int wann);
    void Neuzeichnen();
    void BrowListeOnPaintPanel(QWidget* grid, int index);
    void HeaderDrawSection(QPainter& p, int index, const QRect& r);
    void HeaderSectionClick(int index);
    void HeaderMouseMove(int x, int y);
    void HeaderMouseLeave();
    void HeaderSectionEndDrag();
    void timerinvalidatetimer();
    void TimerHintTimer();
    void SpaltenverschiebenErlaubt();

private:
    void Protokoll(const QString& schritt) const;
    void ZeigeFenster();
    // Scaled design width / height through the browser's form.
    int W(int v) const;
    int H(int v) const;
    int XHoehe() const;
    void LoescheUeberschrift(int i);
    void UeberschriftenAnwenden();
    QColor TextFarbe() const;
    void ZeichneZeile(QPainter& p, int index);
    std::unique_ptr<TBrowDBDaten> m_daten;
    TSqlBedingung m_abfrage;
    TSqlBedingung m_zaehlung;
    int m_malZeile = -1;     // window row of the panel being painted
    QColor m_brush = Qt::white;
    int m_topz1 = 0, m_topz2 = 0, m_topzm = 0, m_zeilenhoehe = 0, m_zweitehoehe = 0;
    bool m_baueKopf = false;
};

} // namespace melvok
