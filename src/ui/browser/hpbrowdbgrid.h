#pragma once
// ThpBrowDBGridCtrl, the back end that shows an SQLite table in the
// browser's "Details" view: a hot-tracking data grid over TBrowDBDaten.
// It builds the statement from the browser's sort key, key range, filter,
// group-by and row limit and runs it again only when one of them or the
// column list changed; otherwise it only positions.

#include "ui/browser/browdaten.h"
#include "ui/browser/browsql.h"
#include "ui/browser/hpbrow.h"
#include "ui/browser/hpbrowdbabfrage.h"

#include <QAbstractTableModel>

#include <memory>
#include <set>

class QTimer;

namespace melvok {

class ThpMouseDBGrid;

// The grid's model: the data set's window of rows, in the header's columns.
class TBrowDBModell : public QAbstractTableModel {
public:
    explicit TBrowDBModell(QObject* parent) : QAbstractTableModel(parent) {}
    void setDaten(TBrowDBDaten* d) { m_daten = d; }
    // The grid's own marks, by row id; a marked row answers true for this role.
    static constexpr int MarkiertRolle = Qt::UserRole + 1;
    void setSelektion(const std::set<int>* s) { m_selektion = s; }
    void setSpalten(const QVector<TBrowSpalte>& s);
    const QVector<TBrowSpalte>& spalten() const { return m_spalten; }
    // The window changed: the view reads it again.
    void neuGelesen();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    TBrowDBDaten* m_daten = nullptr;
    const std::set<int>* m_selektion = nullptr;
    QVector<TBrowSpalte> m_spalten;
    QVector<int> m_feld; // data-set field of each column, -1 none
};

class ThpBrowDBGridCtrl : public ThpBrowDBAbfrage {
public:
    explicit ThpBrowDBGridCtrl(ThpBrow* aowner); // Init
    ~ThpBrowDBGridCtrl();                      // Destroy
    ThpBrowDBGridCtrl(const ThpBrowDBGridCtrl&) = delete;
    ThpBrowDBGridCtrl& operator=(const ThpBrowDBGridCtrl&) = delete;

    int FilterCount = 0;
    TBrowDBModell* DataSourceDB = nullptr;
    ThpMouseDBGrid* DBControl = nullptr;
    bool DisableControls_ = false;
    bool bookmarkvergleichgesperrt = false;
    bool inMousedown = false;
    bool statechangenichtbeachten = false;
    bool LastResultLocate = false;
    // The rows the grid itself has marked, by row id.
    std::set<int> Selektion;
    // The owner's after-scroll handler (quiet while sperreafterscroll).
    std::function<void()> OnAfterScroll;

    void InitBrow();
    void InitDataSource(bool reinit);
    void ReinitFields();
    void SetHeaderFooterPrim(const QString& AHeader, const QString& AFooter, bool start, const TCol2key& col2key,
                             const TbrFormat& brFormat, const QString& sFelder, bool updateerzwingen,
                             bool aktualisierebrowser);
    void SetHeaderFooterPrim2(bool start, const TKeyStr& NewKeyStr, qint64 NewRef, enumBrowRefMode RefMode,
                              bool updateerzwingen, bool aktualisierebrowser);
    void SetAndUpdateBrowserEx(const TKeyStr& NewKeyStr, qint64 NewRef, enumBrowRefMode RefMode, bool updateerzwingen);
    void SetDataQuery(bool updateerzwingen, const TKeyStr& NewKeyStr, qint64 NewRef, enumBrowRefMode RefMode);
    void SetDataQueryPrim(const QString& sordert, const QString& sorderq, bool orderstandard,
                          const TSqlBedingung& swhere, const QString& fdheader, bool updateerzwingen,
                          const TKeyStr& NewKeyStr, qint64 NewRef, enumBrowRefMode RefMode);
    void EnableControls_();
    bool refresh_Position(bool neueinlesen);
    void refresh_Position2();
    qint64 GetCurrentDatRef();
    int GetCurrentRec();
    TBrowDBDaten* GetDataSet();
    QString GetFeldWert(const QString& Feldname);
    int GridResetColwidths();
    // The default widths, the last column filling the grid.
    void SpaltenBreitenSetzen();
    int GridSelectAll();
    void FirstPage();
    void LastPage();
    void PageDown();
    void PageUp();
    void LineDown();
    void LineUp();
    bool iProcessPostCommand(TShiftState BS, std::uint16_t BK, bool Status);
    void OnScroll(QObject* Sender, TScrollCode ScrollCode, int& ScrollPos);
    void BrowGridMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void BrowGridMouseMove(QObject* Sender, TShiftState Shift, int X, int Y);
    void BrowGridOnDrawColumnCell(QPainter& p, const QRect& Rect, int DataCol, int row, const QString& Text,
                                  TGridDrawState State);
    void BrowGridFDQueryCalcFields(TBrowDBDaten& DataSet);
    static bool isCurRowCol_(TGridDrawState state) { return state & (gdSelected | gdRowSelected); }
    static bool IsMouseOverRowCol_(TGridDrawState state) { return state & gdHotTrack; }
    bool GetEditorModus() const { return false; }
    void UmschaltungEditMode(bool anaus) { (void)anaus; }
    void Reinit();
    void DataSourceDataChange();
    void DataSourceStateChange() {}
    void FDQueryBeforeOpen();
    // Waits ms milliseconds; the grid waits 0 (see the source).
    void Wartezeit(int ms);
    void ProtokollDBGrid(const QString& text, const QString& table);

    // The grid's screen: rows that fit below the titles.
    int SichtbareZeilen() const;
    // Puts the data set's window into the grid and the current row on it.
    void ZeigeFenster();
    // The grid's rows area took a new size: the window is read on until the
    // screen is full, the current row kept on it.
    void GridGroesseGeaendert();
    // The proportional bar follows the current row (counted off the
    // paging path: a zero timer runs it after the move).
    void BalkenNachziehen();
    int BalkenIntervall = 0;

private:
    std::unique_ptr<TBrowDBDaten> m_daten;
    QTimer* m_balkenTimer = nullptr;
    bool m_abfrageGelaufen = false;
    bool m_inGroesse = false;
    // The last column's own width before it was widened to fill the grid
    // (0: not widened); a resize widens it anew from there.
    int m_letzteBasis = 0;
    void LetzteSpalteFuellen();
    quint64 m_gezeigt = ~quint64(0); // the window stand the grid shows
};

} // namespace melvok
