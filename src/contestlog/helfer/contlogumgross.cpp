// Widening the entry controls of a wide log window.
#include "contestlog/helfer/contlogfenster.h"

#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"
#include "ui/forms/grafik.h"
#include "ui/forms/controls.h"
#include "ui/forms/vcldocklayout.h"

#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>

namespace melvok {

namespace {

int umgrossWert(double faktor, int v) { return RoundGerade(faktor * v); }

void umgrossKinder(QWidget* c, double faktor)
{
    for (QObject* o : c->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->parentWidget() != c || w->isWindow())
            continue;
        const QRect g = w->geometry();
        // A docked control takes the place its dock gives it.
        const bool frei = align(w) == alNone;
        auto linksBreite = [&] {
            if (frei)
                w->setGeometry(umgrossWert(faktor, g.x()), g.y(), umgrossWert(faktor, g.width()), g.height());
        };
        auto links = [&] {
            if (frei)
                w->move(umgrossWert(faktor, g.x()), g.y());
        };
        if (dynamic_cast<ThpEdit*>(w)) {
            linksBreite();
        } else if (dynamic_cast<ThpBitBtn*>(w)) {
            links();
        } else if (qobject_cast<QGroupBox*>(w)) {
            linksBreite();
            umgrossKinder(w, faktor);
        } else if (qobject_cast<QLabel*>(w)) {
            // Labels and pictures keep their width.
            links();
        } else if (auto* sa = qobject_cast<QScrollArea*>(w)) {
            if (sa->objectName() == QLatin1String("ScrollBoxMulties")) {
                linksBreite();
                if (sa->widget())
                    umgrossKinder(sa->widget(), faktor);
            }
        } else if (dynamic_cast<TPanel*>(w)) {
            linksBreite();
            umgrossKinder(w, faktor);
        }
    }
}

} // namespace

void TContLogFenster::setzeumaufgross(QWidget* c, double faktor)
{
    // Only the classic look widens; the newer one (never on here) lays
    // its entry row out itself.
    if (!c || faktor <= 0)
        return;
    umgrossKinder(c, faktor);
}

} // namespace melvok
