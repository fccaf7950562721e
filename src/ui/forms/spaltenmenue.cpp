// The popup menu with column breaks.
#include "ui/forms/spaltenmenue.h"

#include <QGridLayout>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>

namespace melvok {

namespace {
constexpr const char* kBarBreak = "mbBarBreak";
}

void setzeBarBreak(QAction* a, bool an) { a->setProperty(kBarBreak, an); }
bool barBreak(const QAction* a) { return a && a->property(kBarBreak).toBool(); }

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
        if (barBreak(a) && zeile > 0) {
            ++spalte;
            zeile = 0;
        }
        auto* b = new QToolButton(raster);
        b->setText(a->text());
        b->setCheckable(a->isCheckable());
        b->setChecked(a->isChecked());
        b->setEnabled(a->isEnabled());
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setStyleSheet(QStringLiteral("QToolButton { text-align: left; padding: 2px 12px; }"));
        const QPointer<QAction> ziel(a);
        connect(b, &QToolButton::clicked, this, [this, ziel] {
            // A hidden item is disabled: show the items again first.
            hide();
            zeigen();
            if (ziel)
                ziel->trigger();
        });
        gitter->addWidget(b, zeile++, spalte);
    }
    m_raster = new QWidgetAction(this);
    m_raster->setDefaultWidget(raster);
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

void TSpaltenMenue::zeigen()
{
    for (const auto& a : m_versteckt)
        if (a)
            a->setVisible(true);
    m_versteckt.clear();
}

} // namespace melvok
