/*
 * Gives tests control objects whose behaviour is held in plain public fields. A test fills the
 * fields that serve as answers, hands the object to the code under test as one of the control
 * interfaces, and afterwards reads what the setters left behind. Simple setters keep the last
 * value, while counters and vectors keep a trace of repeated calls. TestBitBtn is also the button
 * that the edit controls hand out. The list control and the grids are not linked by themselves: a
 * test sets the grid widgets on TestBrow and the brow pointer on each grid.
 */
#pragma once
// Doubles of the higher layers' controls as the window foundation sees
// them: the push button, the edit controls with their small buttons, the
// list control and its two grids. They record what the layout object sets.

#include "ui/forms/controls.h"
#include "ui/forms/grafik.h"
#include "ui/forms/hpform.h"

#include <QAction>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QStringList>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace melvok {

// Both kinds are fixed at construction and reported separately, so a test can give a button one
// kind for hpKind() and another for hpKindXv5().
class TestBitBtn : public QPushButton, public IhpBitBtn {
public:
    explicit TestBitBtn(QWidget* p, ThpBitBtnKind kind = bkCustom, ThpBitBtnKind kindXv5 = bkCustom)
        : QPushButton(p), kind_(kind), kindXv5_(kindXv5)
    {
    }
    int Margin() const override { return m_margin; }
    void SetMargin(int m) override { m_margin = m; }
    int hpautoWidth() const override { return m_auto; }
    void SethpautoWidth(int w) override { m_auto = w; }
    ThpBitBtnKind hpKindXv5() const override { return kindXv5_; }
    ThpBitBtnKind hpKind() const override { return kind_; }
    // Besides storing the picture it counts the calls, so setting the same picture twice still
    // shows as two.
    void SetImageNormal(const QPixmap& bild) override
    {
        bildNormal = bild;
        ++bildGesetzt;
        setIcon(bild);
        // The size is taken in device-independent units: a 40x40 pixmap with a device pixel ratio
        // of 2 gives a 20x20 icon, not one of double size.
        setIconSize(bild.deviceIndependentSize().toSize());
    }
    bool hpVirtSchrift() const override { return virtSchrift; }
    enumButtonUntergrund zeigehauptuntergrund_startseiten() const override { return untergrund; }
    void Setzeigehauptuntergrund_startseiten(enumButtonUntergrund u) override { untergrund = u; }
    bool hpDeaktiviert() const override { return deaktiviert; }
    void SethpDeaktiviert(bool d) override { deaktiviert = d; }
    QMenu* hpMenue() const override { return menue; }
    void SethpMenue(QMenu* m) override { menue = m; }

    ThpBitBtnKind kind_;
    ThpBitBtnKind kindXv5_;
    int m_margin = 0;
    int m_auto = 0;
    QPixmap bildNormal;
    int bildGesetzt = 0;
    bool virtSchrift = false;
    enumButtonUntergrund untergrund = eButtonUntergrund__None;
    bool deaktiviert = false;
    QMenu* menue = nullptr;
};

// An edit with its document, run and choice-list buttons (each optional).
class TestEdit : public QWidget, public IhpEdit {
public:
    explicit TestEdit(QWidget* p) : QWidget(p) {}
    IhpBitBtn* btndoc() const override { return doc; }
    IhpBitBtn* btnexecute() const override { return execute; }
    IhpBitBtn* btnauswahlbox() const override { return auswahl; }
    // Null means the edit lacks that button, and the getters pass the null on. A test creates
    // those it needs and assigns them here.
    TestBitBtn* doc = nullptr;
    TestBitBtn* execute = nullptr;
    TestBitBtn* auswahl = nullptr;
};

// The button is created as a child of this widget, so Qt deletes it together with its parent. It
// carries its distinctive kind only in hpKindXv5(); hpKind() stays bkCustom.
class TestHole : public QWidget, public IhpHole {
public:
    explicit TestHole(QWidget* p) : QWidget(p), knopf(new TestBitBtn(this, bkCustom, bkSuche)) {}
    IhpBitBtn* btn() const override { return knopf; }
    TestBitBtn* knopf;
};

class TestDatum : public QWidget, public IhpDatum {
public:
    explicit TestDatum(QWidget* p) : QWidget(p), knopf(new TestBitBtn(this, bkCustom, bkKDatum)) {}
    IhpBitBtn* btn_() const override { return knopf; }
    TestBitBtn* knopf;
};

// The list control: fields of the interface, answers set by the test,
// and a record of the calls.
class TestBrow : public QWidget, public IhpBrow {
public:
    explicit TestBrow(QWidget* p) : QWidget(p) {}
    int GridColCount() const override { return 0; }
    int GridColWidths(int, bool, bool) const override { return 0; }
    void GridSetColwidths(int, int, bool, bool) override {}
    QWidget* DBControl() const override { return dbGrid; }
    QWidget* StringGridControl() const override { return stringGrid; }
    QWidget* DBListeControl() const override { return nullptr; }
    void GridSetDefaultdrawing(bool an) override { defaultDrawing = an; }
    void GridSetBorderstyle(bool mitRahmen) override { rahmen = mitRahmen; }
    void GridSetFontSettingsX(const QString& name, int size, QFont::Weight, bool) override
    {
        fontResets.emplace_back(name, size);
    }
    ThpForm* GetSkalForm() override { return skalForm; }
    // Records the pair and also adds a real menu entry, so SortlistMenu must point to a menu
    // before the first call.
    void SortlistItemsadd2(const QString& caption, const QString& code) override
    {
        sortEintraege.emplace_back(caption, code);
        SortlistMenu->addAction(caption);
    }
    // Only this call copies footerSort and footerAnsicht into the interface's button fields, so a
    // test assigns both beforehand; left null, they arrive as null.
    void InitFooterElemente(bool) override
    {
        ++footerAufbau;
        btnFooterSortListNeu = footerSort;
        btnFooterAnsichtNeu = footerAnsicht;
    }
    // Looks the key up by position and leaves both string arguments untouched. With schluessel {5,
    // 7}, index 1 gives 7 and index 2 gives -1.
    int SortList2Key(int index, QString&, QString&) override
    {
        ++sortList2KeyAufrufe;
        // Stays true only while SortList2KeyOhneAction is set at each call; one call without it
        // makes this false for good. It is also true when no call came, so check
        // sortList2KeyAufrufe with it.
        ohneActionGesehen = ohneActionGesehen && SortList2KeyOhneAction;
        return index < int(schluessel.size()) ? schluessel[size_t(index)] : -1;
    }
    int GetCurrentKeyNr() const override { return aktuellerKey; }
    void SetSortlistItemIndex(int index) override { sortIndex = index; }
    void Wechsle_Sortierung(bool) override { ++umsortiert; }
    int AnsichtItemsCount() const override { return int(tsAnsicht.size()); }
    void SetAnsichtVisible(bool v) override { ansichtSichtbar = v; }
    void SetSortlistVisible(bool v) override { sortSichtbar = v; }
    void AnsichtChange(QAction* item) override { gewaehlteAnsicht = item->text(); }
    void SortListNeuOnClick() override { ++sortKlicks; }
    enumBrowTyp getBrowTyp() const override { return typ; }
    void SetEditorModus(bool an) override { editorModus = an; }
    // Draws nothing; only the rectangles are kept, in call order.
    void internselect_ZeichneImg(TGrafikCanvas& canvas, const QRect& rect) override
    {
        (void)canvas;
        markBilder.push_back(rect);
    }
    void BrowResize() override { ++resizes; }

    QWidget* dbGrid = nullptr;
    QWidget* stringGrid = nullptr;
    ThpForm* skalForm = nullptr;
    IhpBitBtn* footerSort = nullptr;
    IhpBitBtn* footerAnsicht = nullptr;
    std::vector<int> schluessel; // key number of each sort entry
    // Differs from the -1 that SortList2Key() gives past the end, so an unset current key does not
    // match a missing entry.
    int aktuellerKey = -2;
    int sortIndex = -1;
    int sortList2KeyAufrufe = 0;
    bool ohneActionGesehen = true;
    int footerAufbau = 0;
    int umsortiert = 0;
    int sortKlicks = 0;
    int resizes = 0;
    // A setter called with the starting value leaves no trace in these flags; to prove such a
    // call, a test first sets the opposite value.
    bool defaultDrawing = true;
    bool rahmen = true;
    bool ansichtSichtbar = true;
    bool sortSichtbar = false;
    bool editorModus = true;
    enumBrowTyp typ = eBrowTypStringgrid;
    QString gewaehlteAnsicht;
    std::vector<std::pair<QString, QString>> sortEintraege;
    std::vector<std::pair<QString, int>> fontResets;
    std::vector<QRect> markBilder;
};

// A string grid of texts; rows in markiert carry the mark.
class TestStringGrid : public IhpStringGrid {
public:
    // Keys are column first, then row: text stored under {2, 0} is found by Cells(2, 0), not
    // Cells(0, 2). Cells that were never filled read as an empty string.
    QString Cells(int acol, int arow) const override
    {
        const auto it = zellen.find({acol, arow});
        return it == zellen.end() ? QString() : it->second;
    }
    bool ZeileMarkiert(int arow) const override
    {
        return std::find(markiert.begin(), markiert.end(), arow) != markiert.end();
    }
    int FixedCols() const override { return fixedCols; }
    QFont GridFont() const override { return font; }
    IhpBrow* Brow() const override { return brow; }
    std::map<std::pair<int, int>, QString> zellen;
    std::vector<int> markiert;
    int fixedCols = 0;
    QFont font;
    IhpBrow* brow = nullptr;
};

class TestDBGrid : public IhpDBGrid {
public:
    bool IstCtrlGrid() const override { return ctrlGrid; }
    bool DatenAktiv() const override { return aktiv; }
    int SelectedBookmarksCount() const override { return bookmarks; }
    // With bookmarkFehler set it throws before looking at the answer, which lets a test exercise
    // how the caller copes with a failing bookmark query. The answer is independent of the
    // bookmarks count, so a test sets both to agree.
    bool AktuellerDatensatzAusgewaehlt() const override
    {
        if (bookmarkFehler)
            throw std::runtime_error("bookmark");
        return aktuellerAusgewaehlt;
    }
    IhpBrow* Brow() const override { return brow; }
    bool ctrlGrid = false;
    bool aktiv = true;
    int bookmarks = 0;
    bool aktuellerAusgewaehlt = false;
    bool bookmarkFehler = false;
    IhpBrow* brow = nullptr;
};

} // namespace melvok
