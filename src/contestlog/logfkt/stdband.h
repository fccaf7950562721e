#pragma once
// "Band": a modal list of the contest's bands.

#include "ui/forms/hpform.h"

class QListWidget;

namespace melvok {

class Tstdband : public ThpForm {
public:
    explicit Tstdband(QWidget* owner);
    // Sized to its list after the names are added.
    void passeAn();
    QListWidget* listband;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace melvok
