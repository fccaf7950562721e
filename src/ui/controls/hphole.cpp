// ThpHole: the look-up edit.
#include "ui/controls/hphole.h"

#include "ui/controls/hpbitbtn.h"
#include "ui/forms/hpform.h"

#include <QKeyEvent>

#include <cmath>

namespace melvok {

// Joins a text edit and a button into one control: a button click and Alt+Down both end in the
// inherited double-click handler, with the button repainted before and after. Text, focus and
// click notifications repaint the button too, while a resize places it again and reserves text
// margin for it.
ThpHole::ThpHole(QWidget* owner) : ThpEdit(owner)
{
    SetDataType(dtString);
    setMaxLength(10);
    setText(QString());
    FBtn = neuerFeldButton("HPBHOLE", 2, bkCustom);
    FBtn->SetLayout(blGlyphLeft);
    FBtn->resize(18, FBtn->height());
    FBtn->move(FBtn->x(), 0);
    FBtn->setToolTip(toolTip());
    FBtn->show();
    FBtn->OnClick = [this] {
        holeRepaint();
        holeAusloesen(FBtn.data());
        holeRepaint();
    };
    OnResize = [this](QObject*) { holeLayout(); };
    OnChange = [this](QObject*) { holeRepaint(); };
    OnEnter = [this](QObject*) { holeRepaint(); };
    OnExit = [this](QObject*) { holeRepaint(); };
    OnClick = [this](QObject*) { holeRepaint(); };
    resize(18 + 75, 23);
    holeLayout();
}

IhpBitBtn* ThpHole::btn() const { return FBtn.data(); }

void ThpHole::holeRepaint()
{
    if (FBtn)
        FBtn->update();
}

void ThpHole::holeAusloesen(QObject* sender)
{
    // Without a double-click handler nothing happens.
    if (OnDblClick)
        guarded(fensterForm(), [&] { OnDblClick(sender); });
}

void ThpHole::holeLayout()
{
    if (!FBtn)
        return;
    QFont f = FBtn->font();
    // A font sized in pixels reports -1 points, which the check below filters out; 10 points give
    // 8.
    const int schrift = int(std::lrint(font().pointSizeF() * 0.8));
    if (schrift > 0)
        f.setPointSize(schrift);
    FBtn->setFont(f);
    // At the initial 93 by 23 the 18 wide button starts at 72 and the text margin becomes 21.
    FBtn->setGeometry(width() - FBtn->width() - 3, 0, FBtn->width(), height() - 3);
    QMargins m = textMargins();
    m.setRight(FBtn->width() + 3);
    setTextMargins(m);
}

void ThpHole::keyPressEvent(QKeyEvent* e)
{
    // Down on the number pad carries KeypadModifier, so it is masked out; a further modifier
    // besides Alt still fails the comparison.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (e->key() == Qt::Key_Down && mods == Qt::AltModifier) {
        holeRepaint();
        holeAusloesen(this);
        holeRepaint();
        e->accept();
        return;
    }
    ThpEdit::keyPressEvent(e);
}

void ThpHole::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange && FBtn) {
        const bool an = !testAttribute(Qt::WA_Disabled);
        // Equality means disagreement: the attribute says disabled, the flag enabled.
        if (FBtn->testAttribute(Qt::WA_Disabled) == an)
            FBtn->setEnabled(an);
    }
    ThpEdit::changeEvent(e);
}

} // namespace melvok
