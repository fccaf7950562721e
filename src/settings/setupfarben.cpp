// Colouring a window with the layout colours of the settings.
#include "settings/setuplade.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cmath>

namespace melvok {

const char* const kSetupAboutZeile = "Orvalis \u00a9 2024 Orvalis-Team";
const char* const kSetupRechteinhaber = "Orvalis-Team";

namespace {

QColor setupQColor(TColor c)
{
    // Red sits in the lowest byte and blue in the third, so 0x02CF9F7F becomes red 127, green 159
    // and blue 207. The top byte is dropped.
    const auto u = std::uint32_t(c);
    return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

void setzeSetupHintergrund(QWidget* w, TColor c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, setupQColor(c));
    w->setPalette(p);
    // Qt paints a child widget's Window colour only with auto fill on; without this line the new
    // palette would not show on a panel.
    w->setAutoFillBackground(true);
}

void setzeSetupSchrift(QWidget* w, TColor c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, setupQColor(c));
    w->setPalette(p);
}

// An object without the property yields an invalid QVariant, which toInt turns into 0, so an
// untagged label is treated as ordinary text.
int setupTag(const QObject* o) { return o->property("Tag").toInt(); }

// A panel: a frame that is neither a label nor a scrolling view.
bool istSetupPanel(QObject* o)
{
    // QLabel and QAbstractScrollArea both derive from QFrame, so the first cast alone would accept
    // them too.
    return qobject_cast<QFrame*>(o) && !qobject_cast<QLabel*>(o) && !qobject_cast<QAbstractScrollArea*>(o);
}

void faerbeSetupBrowser(QObject* o, const ToSetupLayout& lay)
{
    if (auto* b = dynamic_cast<SetupFarbBrowser*>(o))
        b->setzeSetupFarben(lay.HGColorEingFenster_gc, GlobListColor2, GlobListSchriftColor);
}

void faerbeSetupLabel(QLabel* l, const ToSetupLayout& lay)
{
    const int tag = setupTag(l);
    if (tag >= -99 && tag <= 99) {
        if (tag == 99)
            setzeSetupSchrift(l, lay.UeberschriftColorKlassisch_gc);
        else if (tag != 98)
            setzeSetupSchrift(l, lay.SchriftColor);
        return;
    }
    if (tag < 100 || tag > 1999)
        return;
    // The width doubles as a marker that a label has been handled: the first pass leaves it at
    // 156, so a second pass neither strips blanks again nor swaps the text. On that first pass
    // four leading blanks become one, for tags that are multiples of 100.
    QString text = l->text();
    if (tag % 100 == 0 && l->width() > 156 && text.startsWith(QLatin1String("    ")))
        text.remove(0, 3);
    if (l->width() > 156) {
        if (text == QLatin1String("Datensicherung (Backup)"))
            text = QStringLiteral("Backup");
        else if (text == QLatin1String("Datensicherung (Restore)"))
            text = QStringLiteral("Restore");
        else if (text == QString::fromUtf8("Logbuch als Liste \u00f6ffnen"))
            text = QStringLiteral("Logbuch als Liste");
    }
    l->setText(text);
    l->resize(156, l->height());
}

// start + (ende - start) * anteil per channel, rounded half to even.
QColor setupMischung(const QColor& start, const QColor& ende, double anteil)
{
    // With a = 255, b = 140 and anteil = 174/255 the channel becomes 255 - 78.47, rounded to 177.
    auto k = [anteil](int a, int b) { return int(std::nearbyint(a + (b - a) * anteil)); };
    return QColor(k(start.red(), ende.red()), k(start.green(), ende.green()), k(start.blue(), ende.blue()));
}

} // namespace

void SetzeFormFarben(QWidget* form, QLabel* bild, QLabel* label, QWidget* control)
{
    // bild, label and control may each be null and are then left out; form and the settings are
    // required.
    if (!form || !oSetups)
        return;
    if (label) {
        label->setText(QString::fromUtf8(kSetupAboutZeile));
        label->resize(QFontMetrics(label->font()).horizontalAdvance(QString::fromUtf8(kSetupRechteinhaber) + QLatin1Char(' ')),
                      label->height());
    }
    const ToSetupLayout lay = *oSetups->getLayout();
    setzeSetupHintergrund(form, lay.Hintergrund_gc);

    // Labels are coloured only as direct children of the form. Panels are followed two levels
    // further down, where a panel changes its background only with tag 99. The static casts hold
    // because istSetupPanel has already found a QFrame.
    for (QObject* o : form->children()) {
        if (auto* l = qobject_cast<QLabel*>(o)) {
            faerbeSetupLabel(l, lay);
            continue;
        }
        if (!istSetupPanel(o))
            continue;
        setzeSetupHintergrund(static_cast<QWidget*>(o), lay.HGColorEingFenster_gc);
        for (QObject* k : o->children()) {
            faerbeSetupBrowser(k, lay);
            if (!istSetupPanel(k))
                continue;
            if (setupTag(k) == 99)
                setzeSetupHintergrund(static_cast<QWidget*>(k), lay.HGColorEingFenster_gc);
            for (QObject* kk : k->children()) {
                faerbeSetupBrowser(kk, lay);
                if (istSetupPanel(kk) && setupTag(kk) == 99)
                    setzeSetupHintergrund(static_cast<QWidget*>(kk), lay.HGColorEingFenster_gc);
            }
        }
    }
    // Menus are drawn by the style here; the screen-reader layout needs no
    // switch for them.

    const QColor dunkel = setupQColor(SetupFarbeProzent(lay.MenueColor_gc, -30));
    if (bild) {
        // The strip is drawn 14 pixels high and stretched by the label to the form's height, which
        // works because each column has a single colour from top to bottom.
        QPixmap pm(170, 14);
        pm.fill(setupQColor(lay.Hintergrund_gc));
        QPainter p(&pm);
        p.fillRect(QRect(16, 0, 140, 14), dunkel);
        const QColor weiss(255, 255, 255);
        const int links[4] = {174, 199, 224, 249};
        for (int i = 0; i < 4; ++i) {
            p.setPen(setupMischung(weiss, dunkel, links[i] / 255.0));
            p.drawLine(16 + i, 0, 16 + i, 13);
        }
        // The scroll-bar colour of the classic system look.
        const QColor rollbalken(200, 200, 200);
        const int rechts[3] = {24, 49, 74};
        for (int i = 0; i < 3; ++i) {
            p.setPen(setupMischung(dunkel, rollbalken, rechts[i] / 255.0));
            p.drawLine(154 + i, 0, 154 + i, 13);
        }
        p.end();
        bild->setScaledContents(true);
        bild->setPixmap(pm);
        bild->resize(170, form->contentsRect().height());
    }
    if (control)
        setzeSetupHintergrund(control, SetupFarbeProzent(lay.MenueColor_gc, -30));
}

} // namespace melvok
