#pragma once
// ThpHole, the look-up edit: a short text field (10 characters) with a
// look-up button at its right edge. The button, or Alt+Down in the field,
// fires the field's double-click event, through which the owner runs its
// look-up.

#include "ui/controls/hpedit.h"

namespace melvok {

class ThpHole : public ThpEdit, public IhpHole {
public:
    explicit ThpHole(QWidget* owner);

    IhpBitBtn* btn() const override;
    ThpBitBtn* lookupButton() const { return FBtn; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void holeLayout();
    void holeRepaint();
    void holeAusloesen(QObject* sender);

    QPointer<ThpBitBtn> FBtn;
};

} // namespace melvok
