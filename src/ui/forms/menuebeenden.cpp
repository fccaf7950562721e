/*
 * Moves the highlight between menu labels by switching their background fill: the sender is filled
 * first, then the window's other menu labels are cleared.
 */
#include "ui/forms/menuebeenden.h"

#include "ui/forms/formbauer.h"
#include "ui/forms/hpform.h"

#include <QLabel>

namespace melvok {

bool istMenueLabel(const QLabel* l)
{
    if (!l)
        return false;
    const int t = tag(l);
    // 0 is divisible by 100 as well, hence the separate test; 200 passes, 98 does not.
    return t != 0 && t % 100 == 0;
}

void MenueBeendenMouseMove(QLabel* sender, QWidget* OwnerForm)
{
    if (sender && tag(sender) != 98)
        sender->setAutoFillBackground(true);
    if (!OwnerForm)
        return;
    auto andere = [sender](QLabel* l) {
        if (l && l != sender && istMenueLabel(l) && l->autoFillBackground())
            l->setAutoFillBackground(false);
    };
    if (auto* f = qobject_cast<ThpForm*>(OwnerForm)) {
        // A deleted component leaves a null pointer, which andere ignores.
        for (const QPointer<QWidget>& w : f->components())
            andere(qobject_cast<QLabel*>(w.data()));
    } else {
        for (QLabel* l : OwnerForm->findChildren<QLabel*>())
            andere(l);
    }
}

} // namespace melvok
