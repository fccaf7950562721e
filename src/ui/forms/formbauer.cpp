// The window builder's helpers.
#include "ui/forms/formbauer.h"

#include "ui/forms/layoutbasis.h"
#include "ui/forms/winskal.h"

#include <QAbstractButton>
#include <QPushButton>

#include <algorithm>
#include <map>

namespace melvok {

void setzeEigeneSchrift(QWidget* w, const QFont& font)
{
    QFont voll = font.resolve(w->font());
    voll.setResolveMask(QFont::AllPropertiesResolved);
    // Already the widget's own font: setting it again would only make the
    // widget and its children resolve and measure anew.
    const QFont& jetzt = w->font();
    if (w->testAttribute(Qt::WA_SetFont) && jetzt.resolveMask() == voll.resolveMask() && jetzt == voll)
        return;
    w->setFont(voll);
}

void setzeParentFont(QWidget* w) { w->setFont(QFont()); }

void setzeSchriftGroesse(QWidget* w, int punkte)
{
    QFont f = w->font();
    f.setPointSize(std::max(punkte, 1));
    setzeEigeneSchrift(w, f);
}

void setzeSchriftName(QWidget* w, const QString& name)
{
    QFont f = w->font();
    f.setFamilies({name});
    setzeEigeneSchrift(w, f);
}

void setzeFarbe(QWidget* w, TColor c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, TColorToQColor(c));
    w->setPalette(p);
    w->setAutoFillBackground(true);
    w->setProperty("Color", c);
}

TColor farbe(const QWidget* w)
{
    const QVariant v = w->property("Color");
    return v.isValid() ? TColor(v.toInt()) : QColorToTColor(w->palette().color(QPalette::Window));
}

void setzeSchriftfarbe(QWidget* w, TColor c)
{
    const QPalette& alt = w->palette();
    const QColor q = TColorToQColor(c);
    // A disabled control (and every disabled child that inherits this
    // palette) must still look disabled: its text is the colour halfway to
    // the background, as the classic grey text is on a grey face. The
    // style's own disabled grey would vanish on a silver panel.
    const QColor hinter = alt.color(QPalette::Active, QPalette::Window);
    const QColor grau((q.red() + hinter.red()) / 2, (q.green() + hinter.green()) / 2,
                      (q.blue() + hinter.blue()) / 2);
    static constexpr QPalette::ColorRole kRollen[] = {QPalette::WindowText, QPalette::Text, QPalette::ButtonText};
    // The entry row sets its label colours on every keystroke and save; a
    // palette set again unchanged still costs Qt a full resolve against the
    // parent's, so colours already set on the widget itself are left alone.
    auto steht = [&](QPalette::ColorGroup g, QPalette::ColorRole r, const QColor& f) {
        const QBrush& b = alt.brush(g, r);
        return alt.isBrushSet(g, r) && b.style() == Qt::SolidPattern && b.color() == f && b.transform().isIdentity();
    };
    if (w->testAttribute(Qt::WA_SetPalette)) {
        bool gleich = true;
        for (const QPalette::ColorRole r : kRollen)
            gleich = gleich && steht(QPalette::Active, r, q) && steht(QPalette::Inactive, r, q)
                     && steht(QPalette::Disabled, r, grau);
        if (gleich)
            return;
    }
    QPalette p = alt;
    for (const QPalette::ColorRole r : kRollen) {
        p.setColor(QPalette::Active, r, q);
        p.setColor(QPalette::Inactive, r, q);
        p.setColor(QPalette::Disabled, r, grau);
    }
    w->setPalette(p);
}

TColor schriftfarbe(const QWidget* w) { return QColorToTColor(w->palette().color(QPalette::WindowText)); }

// --- Tab order -----------------------------------------------------------------------

namespace {

// The container's controls that take part in its tab order, by TabOrder
// (controls without one follow in creation order).
std::vector<QWidget*> tabListe(QWidget* container)
{
    std::vector<QWidget*> liste;
    for (QObject* o : container->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            liste.push_back(w);
    std::stable_sort(liste.begin(), liste.end(), [](QWidget* a, QWidget* b) {
        const QVariant ta = a->property("TabOrder"), tb = b->property("TabOrder");
        const int ia = ta.isValid() ? ta.toInt() : 1 << 20;
        const int ib = tb.isValid() ? tb.toInt() : 1 << 20;
        return ia < ib;
    });
    return liste;
}

} // namespace

void setzeTabOrder(QWidget* w, int n)
{
    QWidget* container = w->parentWidget();
    if (!container)
        return;
    std::vector<QWidget*> liste = tabListe(container);
    liste.erase(std::remove(liste.begin(), liste.end(), w), liste.end());
    n = std::clamp(n, 0, int(liste.size()));
    liste.insert(liste.begin() + n, w);
    for (size_t i = 0; i < liste.size(); ++i)
        liste[i]->setProperty("TabOrder", int(i));
}

int tabOrder(const QWidget* w)
{
    const QVariant v = w->property("TabOrder");
    if (v.isValid())
        return v.toInt();
    if (!w->parentWidget())
        return -1;
    const std::vector<QWidget*> liste = tabListe(w->parentWidget());
    return int(std::find(liste.begin(), liste.end(), w) - liste.begin());
}

std::vector<QWidget*> tabKette(QWidget* f)
{
    // Depth first: a container's controls in their tab order, each
    // container's own controls right after it.
    std::vector<QWidget*> kette;
    std::function<void(QWidget*)> gehe = [&](QWidget* c) {
        for (QWidget* w : tabListe(c)) {
            if (w->focusPolicy() & Qt::TabFocus)
                kette.push_back(w);
            gehe(w);
        }
    };
    gehe(f);
    return kette;
}

void verketteTabOrder(ThpForm* f)
{
    const std::vector<QWidget*> kette = tabKette(f);
    for (size_t i = 1; i < kette.size(); ++i)
        QWidget::setTabOrder(kette[i - 1], kette[i]);
    f->setProperty("TabKetteGebaut", true);
}

void setzeClientGroesse(ThpForm* f, int breite, int hoehe, bool mitCaption)
{
    f->resize(breite, hoehe + (mitCaption ? captionHeight : 0));
}

// --- Buttons -------------------------------------------------------------------------

void setzeDefault(QPushButton* b, bool d)
{
    b->setDefault(d);
    b->setAutoDefault(d);
}

void setzeCancel(QAbstractButton* b, bool c) { b->setProperty("Cancel", c); }

void setzeModalResult(ThpForm* f, QAbstractButton* b, int mr)
{
    const bool schonVerbunden = b->property("ModalResult").isValid();
    b->setProperty("ModalResult", mr);
    if (schonVerbunden)
        return;
    QObject::connect(b, &QAbstractButton::clicked, f, [f, b] {
        const int ergebnis = b->property("ModalResult").toInt();
        if (ergebnis != mrNone)
            f->done(ergebnis);
    });
}

void verbinde(ThpForm* f, QAbstractButton* b, std::function<void()> handler)
{
    QObject::connect(b, &QAbstractButton::clicked, f, [f, h = std::move(handler)] { guarded(f, h); });
}

void erzeugungsMuster(ThpForm* f, bool mitFormLayout, bool mitscaleall)
{
    if (oWinskal)
        f->Scaled = oWinskal->Skal10(f, false);
    if (!ToLayout)
        return;
    if (mitFormLayout)
        ToLayout->FormLayout(f, mitscaleall, true);
    else
        ToLayout->FormXv4(f, true, mitscaleall, nullptr);
}

} // namespace melvok
