#pragma once
// A popup menu whose items can start a new column.
//
// Qt menus have no column break (they only wrap into columns when the
// screen is too short). The classic break stays a flag of the menu item
// (mbBarBreak, kept on its QAction), and TSpaltenMenue shows the columns
// itself: when it opens and one of its items carries the flag, the items
// are shown as one grid of flat buttons in a single widget item, a new
// column at every flagged item; each button stands for its item (text,
// check mark, enabled state) and a click closes the menu and triggers the
// item as a menu click would. The items stay the menu's actions, in order;
// they are only hidden while the grid shows them and come back when the
// menu closes. A menu without a flagged item is an ordinary menu. The view
// menu and the sort menu of the list control are built this way.

#include <QMenu>
#include <QPointer>
#include <QWidgetAction>

#include <vector>


namespace melvok {

// The column-break flag of a menu item.
void setzeBarBreak(QAction* a, bool an);
bool barBreak(const QAction* a);

// Item counts of the columns the flags give (the grid item not counted).
std::vector<int> MenueSpalten(const QMenu* m);

class TSpaltenMenue : public QMenu {
public:
    explicit TSpaltenMenue(QWidget* parent);
    // The grid item while the menu shows columns; nullptr otherwise.
    QWidgetAction* Raster() const { return m_raster; }

private:
    void anordnen();
    void aufloesen();
    void zeigen();
    QPointer<QWidgetAction> m_raster;
    std::vector<QPointer<QAction>> m_versteckt;
};

} // namespace melvok
