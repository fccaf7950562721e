// The entry controls' places as the entry form's layout left them.
#include "contestlog/window/eingabeentwurf.h"

#include "ui/forms/controls.h"

#include <QGroupBox>
#include <QScrollArea>

namespace melvok {

void TEingabeEntwurf::notiere(QWidget* panel)
{
    // Later calls return here, because the controls may already stand at widened places by then.
    if (m_notiert)
        return;
    m_notiert = true;
    notiereIn(panel);
}

void TEingabeEntwurf::notiereIn(QWidget* c)
{
    for (QObject* o : c->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // children() also lists objects that are not widgets, and a window's x counts from the
        // screen, not from c, so both are passed over.
        if (!w || w->parentWidget() != c || w->isWindow())
            continue;
        m_plaetze.push_back({w, w->x(), w->width()});
        if (auto* sa = qobject_cast<QScrollArea*>(w)) {
            // The controls are children of the content widget, so their x counts from that
            // content.
            if (sa->widget())
                notiereIn(sa->widget());
        } else if (dynamic_cast<TPanel*>(w) || qobject_cast<QGroupBox*>(w)) {
            notiereIn(w);
        }
    }
}

} // namespace melvok
