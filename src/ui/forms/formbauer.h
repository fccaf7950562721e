#pragma once
// Building a window in code: the components of a window are made in the
// order of its component table and kept in ThpForm::components(), named
// with their component names; the helpers read and set what the classic
// toolkit calls Visible, Enabled, ParentFont, Color, Font.Color, Tag and
// TabOrder, and run the creation pattern of every window.

#include "ui/forms/controls.h"
#include "ui/forms/hpform.h"
#include "ui/forms/vcldocklayout.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;
class QPushButton;

namespace melvok {

// Makes a component: a T with parent (the window itself when nullptr),
// its name, its bounds and its dock, added to the parent's dock layout and
// to the window's component list.
template <class T>
T* erzeugeKomponente(ThpForm* f, QWidget* parent, const QString& name, const QRect& bounds, TAlign a = alNone)
{
    QWidget* p = parent ? parent : f;
    auto* w = new T(p);
    w->setObjectName(name);
    w->setGeometry(bounds);
    w->setProperty("Align", int(a));
    dockLayout(p)->addWidget(w);
    f->addComponent(w);
    return w;
}

// --- Properties ------------------------------------------------------------------
inline bool istVisible(const QWidget* w) { return !w->isHidden(); }
inline bool istEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_Disabled); }
inline int tag(const QObject* o) { return o->property("Tag").toInt(); }
inline void setTag(QObject* o, int t) { o->setProperty("Tag", t); }

// ParentFont False: the control keeps a font of its own (fully resolved).
void setzeEigeneSchrift(QWidget* w, const QFont& font);
// ParentFont True: the control follows its parent's font again.
void setzeParentFont(QWidget* w);
inline bool parentFont(const QWidget* w) { return !w->testAttribute(Qt::WA_SetFont); }
// The control's own font with another point size or family.
void setzeSchriftGroesse(QWidget* w, int punkte);
void setzeSchriftName(QWidget* w, const QString& name);

// Color (the background it fills) and Font.Color.
void setzeFarbe(QWidget* w, TColor c);
TColor farbe(const QWidget* w);
void setzeSchriftfarbe(QWidget* w, TColor c);
TColor schriftfarbe(const QWidget* w);

// TabOrder within the control's container: setting it moves the control to
// that place, its siblings shift.
void setzeTabOrder(QWidget* w, int n);
int tabOrder(const QWidget* w);
// The window's controls in tab order: each container's controls by
// TabOrder, a container's own controls right after it.
std::vector<QWidget*> tabKette(QWidget* f);
// Chains the focus order once, by TabOrder; Tab and Shift+Tab of the
// window then follow tabKette().
void verketteTabOrder(ThpForm* f);

// Client size; mitCaption adds the platform caption's height once more
// where a size counts it twice.
void setzeClientGroesse(ThpForm* f, int breite, int hoehe, bool mitCaption = false);

// Buttons: Default, Cancel and ModalResult as the classic toolkit has them.
void setzeDefault(QPushButton* b, bool d);
void setzeCancel(QAbstractButton* b, bool c);
void setzeModalResult(ThpForm* f, QAbstractButton* b, int mr);
// Connects a button's click to a handler, run inside guarded().
void verbinde(ThpForm* f, QAbstractButton* b, std::function<void()> handler);

// The creation pattern of every window: Scaled from Skal10, then the frame
// pass (FormLayout) or the font and size pass alone (FormXv4).
void erzeugungsMuster(ThpForm* f, bool mitFormLayout, bool mitscaleall = true);

} // namespace melvok
