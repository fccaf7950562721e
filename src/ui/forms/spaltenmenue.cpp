// The popup menu with column breaks.
#include "ui/forms/spaltenmenue.h"

#include <QGridLayout>
#include <QTimer>
#include <QPainter>
#include <QPushButton>
#include <QWidgetAction>

namespace melvok {

namespace {
// Name of the dynamic property through which setzeBarBreak and barBreak share the mark.
constexpr const char* kBarBreak = "mbBarBreak";

// The mark of a ticked item (a dot, as menus show radio items), and an
// empty one of the same size so every caption starts at the same place.
QIcon markierung(bool an, const QColor& farbe)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    if (an) {
        QPainter m(&p);
        m.setRenderHint(QPainter::Antialiasing);
        m.setPen(Qt::NoPen);
        m.setBrush(farbe);
        m.drawEllipse(QPointF(8, 8), 3.5, 3.5);
    }
    return QIcon(p);
}
} // namespace

void setzeBarBreak(QAction* a, bool an) { a->setProperty(kBarBreak, an); }
bool barBreak(const QAction* a) { return a && a->property(kBarBreak).toBool(); }

// Returns the number of items per column: five items with a break on the fourth give 3 and 2. A
// break on the first item opens no extra column. Visibility is ignored and the grid action
// skipped, so the open menu counts like the closed one.
std::vector<int> MenueSpalten(const QMenu* m)
{
    std::vector<int> spalten;
    for (QAction* a : m->actions()) {
        if (qobject_cast<QWidgetAction*>(a))
            continue;
        if (spalten.empty() || (barBreak(a) && spalten.back() > 0))
            spalten.push_back(0);
        ++spalten.back();
    }
    return spalten;
}

TSpaltenMenue::TSpaltenMenue(QWidget* parent) : QMenu(parent)
{
    connect(this, &QMenu::aboutToShow, this, [this] { anordnen(); });
    // After the click that closed the menu has finished with its button.
    connect(this, &QMenu::aboutToHide, this, [this] { QTimer::singleShot(0, this, [this] { aufloesen(); }); });
}

void TSpaltenMenue::anordnen()
{
    // The grid of an earlier showing may still be there; until it is dissolved the items are
    // hidden and the loop below would miss them.
    aufloesen();
    std::vector<QAction*> eintraege;
    bool mitUmbruch = false;
    for (QAction* a : actions())
        if (!qobject_cast<QWidgetAction*>(a) && a->isVisible()) {
            eintraege.push_back(a);
            mitUmbruch = mitUmbruch || barBreak(a);
        }
    if (!mitUmbruch)
        return;

    auto* raster = new QWidget(this);
    auto* gitter = new QGridLayout(raster);
    gitter->setContentsMargins(2, 2, 2, 2);
    gitter->setSpacing(0);
    int spalte = 0, zeile = 0;
    for (QAction* a : eintraege) {
        if (a->isSeparator())
            continue;
        // The row test keeps a break on the first item from leaving an empty column.
        if (barBreak(a) && zeile > 0) {
            ++spalte;
            zeile = 0;
        }
        auto* b = new QPushButton(raster);
        b->setFlat(true);
        b->setText(a->text());
        b->setCheckable(a->isCheckable());
        b->setChecked(a->isChecked());
        b->setEnabled(a->isEnabled());
        b->setIcon(markierung(a->isChecked(), palette().color(QPalette::Text)));
        b->setFocusPolicy(Qt::TabFocus);
        b->setStyleSheet(QStringLiteral(
            "QPushButton { text-align: left; padding: 3px 16px 3px 4px; border: none; background: transparent; }"
            "QPushButton:hover, QPushButton:focus { background: palette(highlight); color: palette(highlighted-text); }"));
        // Guarded because the action could be gone by the time it is triggered.
        const QPointer<QAction> ziel(a);
        connect(b, &QPushButton::clicked, this, [this, ziel] {
            // A hidden item is disabled: show the items again first.
            hide();
            zeigen();
            if (ziel)
                ziel->trigger();
        });
        gitter->addWidget(b, zeile++, spalte);
    }
    // The action takes ownership of raster, so deleting it also deletes the buttons.
    m_raster = new QWidgetAction(this);
    m_raster->setDefaultWidget(raster);
    // Done after the buttons are built, as they copy the enabled state that hiding takes away.
    // Only items hidden here are remembered, so those hidden by others stay hidden.
    for (QAction* a : eintraege) {
        a->setVisible(false);
        m_versteckt.emplace_back(a);
    }
    addAction(m_raster);
}

void TSpaltenMenue::aufloesen()
{
    if (m_raster) {
        removeAction(m_raster);
        delete m_raster;
    }
    zeigen();
}

// Empties the list as well, so the deferred call after a click finds nothing left to show.
void TSpaltenMenue::zeigen()
{
    for (const auto& a : m_versteckt)
        if (a)
            a->setVisible(true);
    m_versteckt.clear();
}

} // namespace melvok
