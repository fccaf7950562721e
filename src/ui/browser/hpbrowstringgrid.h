#pragma once
// ThpBrowStringGridCtrl, the record browser's back end over the page
// engine: a string grid whose cells show the engine's screen rows. It
// serves record-file tables, and SQLite tables in the views "Liste" and
// "Miniaturansicht" and in edit mode. It computes how many rows fit, sizes
// the engine's page to them, writes the rows into the cells, turns keys,
// mouse and the browser's scroll bars into page moves, and supplies the
// engine's four hooks.

#include "ui/browser/hpbrow.h"

#include <cstdint>

namespace melvok {

class ThpMouseGrid;

class ThpBrowStringGridCtrl {
public:
    explicit ThpBrowStringGridCtrl(ThpBrow* aowner); // Init
    ~ThpBrowStringGridCtrl();
    ThpBrowStringGridCtrl(const ThpBrowStringGridCtrl&) = delete;
    ThpBrowStringGridCtrl& operator=(const ThpBrowStringGridCtrl&) = delete;

    ThpBrow* owner = nullptr;
    ThpMouseGrid* DBControl = nullptr;
    std::uint16_t _lwFullPage = 0;
    int _LastLeftCol = 0;
    std::uint16_t _lwFirstRow = 1;
    std::uint16_t _lwFirstCol = 1;
    int ColProPage = 0;
    int RowProPage = 0;
    std::uint16_t lwVertScale = 63;

    void InitBrow();
    void Reinit();
    void ResizeBrow();
    bool BerechneAnzRows(std::uint16_t& FullPage, int& ARowProPage, int& AColProPage, int& AHeight, int& AWidth);

    void FirstPage();
    void LastPage();
    void PageDown();
    void PageUp();
    void Linedown();
    void LineUp();
    void LineRight();
    void LineLeft();
    void PageRight() { LineRight(); }
    void PageLeft() { LineLeft(); }
    void LeftHome();
    void RightHome();
    void UpdateBrowserScreen();
    void SetAndUpdateBrowserEx(const QString& NewKeyStr, qint64 NewRef);
    void MoveToVertPos(int Pos);
    void OnScroll(QObject* Sender, TScrollCode ScrollCode, int& ScrollPos);
    void UpdateVertScrollBar();
    void UpdateHorizScrollbar();
    int GetCurrentRec();
    void SetHeaderFooterPrim(const QString& AHeader, const QString& AFooter, bool start, const TCol2key& col2key,
                             const TbrFormat& brFormat, const QString& sFelder);
    void DisplayRow(int I, bool Inverse);
    void WriteStringOut(const QByteArray& S, int LineNr);
    void InvalidateBrowserScreen(bool komplett);
    // Writes every row of the page into the grid (the panel's repaint).
    void ZeigeSeite();
    bool iProcessPostCommand(TShiftState BS, std::uint16_t BK, bool Status);
    void BrowGridMouseMove(QObject* Sender, TShiftState Shift, int X, int Y);
    void BrowGridMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void BrowGridTopLeftChanged(QObject* Sender);
    void BrowGridOnDrawCell(QPainter& p, const QRect& Rect, int ACol, int ARow, TGridDrawState State);
    // The grid's edit events; they fire only while its editor is in use,
    // which nothing in this program switches on.
    void BrowGridOnTextausZelle(QObject* Sender, int ACol, int ARow, const QString& Value);
    void BrowGridOnTextInZelle(QObject* Sender, int ACol, int ARow, QString& Value);
    void BrowGridOnTextEditMask(QObject* Sender, int ACol, int ARow, QString& Value);
    void BrowGridOnTextSelectCell(QObject* Sender, int ACol, int ARow, bool& CanSelect);

    // The page engine's hooks.
    int BuildRow(RowRec& RR);
    int PerformFilter(RowRec& RR, bool& UseIt);
    int PreCompletePage();
    int PostCompletePage();

    bool isCurRowCol_(std::uint16_t Arow, std::uint16_t ACol) const;
    bool IsMouseOverRowCol_(std::uint16_t Arow, std::uint16_t ACol) const;
    std::uint16_t RowCol2DSRow_(std::uint16_t ARow, std::uint16_t ACol) const;
    TbrRowCol DSRow2RowCol(std::uint16_t DSRow) const;
    bool GetEditorModus() const;

    // Available without a caller: switching in-cell editing, re-reading the
    // current row, the scroll bar's minimum at a key, and the message for
    // the record engine's last error (0 none, 1 a key conflict, 2 others).
    void UmschaltungEditMode(bool anaus);
    void SelektiereCurrentRow(bool weiter);
    void PositioniereVertScrollbar(std::uint8_t keynr, const TKeyStr& aKey_);
    int iDatensatz();

private:
    TKBrowser* pb() const { return owner ? owner->PBrowser.get() : nullptr; }
    bool details() const { return owner->brLayout == ebrLayoutLang || owner->brLayout >= ebrLayoutListe1; }
    bool kurz() const { return owner->brLayout == ebrLayoutKurz; }
    bool icons() const { return owner->brLayout == ebrLayoutIcons; }
    void ZelleFolgt();
    void NachZeilenzug(int linkeSpalte, int obereZeile);
    void BeideBalken();
    void RandSeite(void (TKBrowser::*bauen)(ThpBrow*, bool&));
    bool m_focusBrowser() const;

    QString m_header;
    QString m_footer;
    QString m_felder;
    TCol2key m_col2key{};
    TbrFormat m_format{};
};

} // namespace melvok
