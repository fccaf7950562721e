// ToLayoutBasis: the object itself, the helpers for button pictures,
// speed buttons, wheel scrolling and fonts, the system-style switches and
// the hint panel colours.
#include "ui/forms/layoutbasis.h"

#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/hpform.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <typeinfo>

namespace melvok {

// The layout object answers the core's layout-styles hook while it lives.
class TLayoutStylesHook : public LayoutStyles {
public:
    // Keeps a reference, not ownership. The layout object owns the hook through m_stylesHook, so
    // the hook does not outlive the object it refers to.
    explicit TLayoutStylesHook(ToLayoutBasis& l) : m_l(l) {}
    bool SysStylesAus(bool alle) override { return m_l.SysStylesAus(alle); }
    void SysStylesEin(bool ein) override { m_l.SysStylesEin(ein); }

private:
    ToLayoutBasis& m_l;
};

// The hook receives *this while the object is still being built. That works because its
// constructor just stores the reference and calls nothing on it.
ToLayoutBasis::ToLayoutBasis() : m_stylesHook(std::make_unique<TLayoutStylesHook>(*this))
{
    // The core gets a plain pointer; ownership stays with m_stylesHook. The destructor therefore
    // has to take the pointer back.
    installLayoutStyles(m_stylesHook.get());
}

ToLayoutBasis::~ToLayoutBasis()
{
    // Another layout object may have installed its own hook in the meantime, and that one must
    // stay. The comparison is valid here because members are destroyed after the destructor body
    // has run.
    if (&layoutStyles() == m_stylesHook.get())
        installLayoutStyles(nullptr);
}

namespace {

ToGrafik& helferGrafik()
{
    static ToGrafik ersatz;
    return oGrafik ? *oGrafik : ersatz;
}

} // namespace

// --- Button pictures by name ----------------------------------------------------------

void ToLayoutBasis::SetBtnImagesUndName(QWidget* Btn, const QString& imgname, int groesse,
                                        const QString& hotimgname, const QString& pressedimgname,
                                        const QString& selectedimgname, const QString& disabledimgname,
                                        bool titelleiste)
{
    if (!Btn)
        return;
    // Finding a control's window cannot fail here, so the fall-back to
    // the main window is never needed.
    auto* f = qobject_cast<ThpForm*>(Btn->window());
    // Without a ThpForm as its window the button is left untouched, as is a control that does not
    // implement IBildNamenButton.
    if (!f)
        return;
    auto* b = dynamic_cast<IBildNamenButton*>(Btn);
    if (!b)
        return;
    // This list serves to check the names and is not handed to the button. Without oProgrammFkt
    // the names are used as they were passed.
    QObject* liste = oProgrammFkt ? oProgrammFkt->GetImageListRechts(
                                        f, groesse, int(titelleiste ? eFontfaktorSchrift : eFontFaktorHeight))
                                  : nullptr;
    const auto pruefe = [&](const QString& n) {
        return oProgrammFkt ? oProgrammFkt->CheckImagenameRechts(liste, n) : n;
    };
    const QString name = pruefe(imgname);
    // An empty name for one of the four extra states is kept empty and not checked, so it still
    // means that no picture was given. The main name goes through the check in either case.
    const QString hot = hotimgname.isEmpty() ? hotimgname : pruefe(hotimgname);
    const QString pressed = pressedimgname.isEmpty() ? pressedimgname : pruefe(pressedimgname);
    const QString selected = selectedimgname.isEmpty() ? selectedimgname : pruefe(selectedimgname);
    const QString disabled = disabledimgname.isEmpty() ? disabledimgname : pruefe(disabledimgname);
    // The program hook offers no picture list of its own: the button's
    // list is that (absent) list.
    TBildListe* bildliste = nullptr;
    // When the list changes, the names are cleared first. The comparisons below then see empty
    // names and set each non-empty one again for the new list.
    if (b->Images() != bildliste) {
        b->SetImages(bildliste);
        b->SetImageName({});
        b->SetHotImageName({});
        b->SetPressedImageName({});
        b->SetSelectedImageName({});
        b->SetDisabledImageName({});
    }
    // Names are set only where they differ, so repeating the call with the same pictures does not
    // trigger the setters.
    if (b->ImageName() != name)
        b->SetImageName(name);
    if (b->HotImageName() != hot)
        b->SetHotImageName(hot);
    if (b->PressedImageName() != pressed)
        b->SetPressedImageName(pressed);
    if (b->SelectedImageName() != selected)
        b->SetSelectedImageName(selected);
    if (b->DisabledImageName() != disabled)
        b->SetDisabledImageName(disabled);
}

void ToLayoutBasis::KorrekturSpeedButtons(QWidget* w)
{
    if (!w)
        return;
    for (QObject* o : w->children()) {
        auto* k = qobject_cast<QWidget*>(o);
        if (!k || k->isWindow())
            continue;
        // A button whose glass painting is already off is not repainted. Repeated walks, as
        // styleweg makes them, therefore cost no extra drawing.
        if (auto* sb = dynamic_cast<ISpeedButton*>(k); sb && sb->GlassPaint()) {
            sb->SetGlassPaint(false);
            k->update();
        }
        // Descends into buttons and plain widgets alike, since a speed button may sit at any depth
        // below the start widget.
        KorrekturSpeedButtons(k);
    }
}

void ToLayoutBasis::ScrollBoxMouseWheel(QObject* sender, Qt::KeyboardModifiers Shift, int WheelDelta,
                                        const QPoint& MousePos, bool& Handled)
{
    (void)Shift; (void)MousePos;
    auto* box = qobject_cast<QScrollArea*>(sender);
    // The handler must be connected to scroll areas only; another sender, or null, ends in this
    // exception.
    if (!box)
        throw std::bad_cast();
    QScrollBar* bar = box->verticalScrollBar();
    // Reduces the delta to its sign, so one event moves one step however large it is. With value
    // 40, step 20 and delta 120 the bar goes to 20; with delta -240 it goes to 60. The scroll bar
    // itself keeps the value within its range.
    const int richtung = (WheelDelta > 0) - (WheelDelta < 0);
    bar->setValue(bar->value() - richtung * bar->singleStep());
    // Set even if the bar was already at its end, so the event counts as dealt with there too.
    Handled = true;
}

// --- Fonts and styles -----------------------------------------------------------------

void ToLayoutBasis::SetFontKontrast(QFont& f, const QString& fname) const
{
    // Three cases: an empty name keeps the font, "-" stands for the setup's layout font or Arial
    // without a setup, and other text is taken as the family name itself.
    if (fname.isEmpty())
        return;
    if (fname == QLatin1String("-")) {
        f.setFamilies({oSetups ? oSetups->getLayout()->FontName_ : QStringLiteral("Arial")});
        return;
    }
    f.setFamilies({fname});
}

void ToLayoutBasis::SetFontSemibold(QFont& f) const { (void)f; }

// Reached from the core through TLayoutStylesHook. The answer is false for either value of alle.
bool ToLayoutBasis::SysStylesAus(bool alle)
{
    (void)alle;
    return false;
}

void ToLayoutBasis::SysStylesEin(bool ein) { (void)ein; }

// --- Page-switch bars -------------------------------------------------------------------

void ToLayoutBasis::UpdateSeitenschalterXV7(QWidget* panelbuttonsxv4all)
{
    if (!panelbuttonsxv4all)
        return;
    // Looks at direct children only; a bar nested in another widget is not updated.
    for (QObject* o : panelbuttonsxv4all->children())
        if (auto* s = dynamic_cast<ISeitenschalterPanel*>(o))
            s->Update();
}

int ToLayoutBasis::GetHeightSeitenschalterXV7(QWidget* panelbuttonsxv4all)
{
    if (!panelbuttonsxv4all)
        return 0;
    ISeitenschalterPanel* letzte = nullptr;
    for (QObject* o : panelbuttonsxv4all->children())
        if (auto* s = dynamic_cast<ISeitenschalterPanel*>(o))
            letzte = s;
    // The last bar in child order decides, not the tallest: with heights 42 and then 30 the result
    // is 30. With no bar it is 0.
    return letzte ? letzte->getAutoheight() : 0;
}

bool ToLayoutBasis::EnthaeltControl(const QWidget* aparent, const QWidget* c)
{
    if (!aparent || !c)
        return false;
    // Starts at the parent, so a control does not contain itself. The walk ends before a window is
    // compared, so the answer is also false when aparent is the window itself.
    for (const QWidget* w = c->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (w == aparent)
            return true;
    return false;
}

// --- Hint panel ---------------------------------------------------------------------------

void ToLayoutBasis::SetColorHintPanel(ThpForm* f, QWidget* p, double fontfaktor, bool grid)
{
    if (!p)
        return;
    // No style ever recolours a panel or a label here: the classic look
    // and the empty style elements need nothing further.
    if (auto* rahmen = qobject_cast<QFrame*>(p))
        rahmen->setFrameShape(QFrame::NoFrame);
    ToGrafik& g = helferGrafik();
    const TColor hg = oSetups ? oSetups->HintergrundColor_gc(false) : 0;
    TColor panelFarbe;
    // In a grid the background is shifted by 10. Elsewhere the panel turns white if white is the
    // contrast colour of the background, and is otherwise the background shifted by -30.
    if (grid)
        panelFarbe = g.GetColorProzent_gc(hg, 10);
    else
        panelFarbe = g.GetColorSchwarzWeiss_gc(hg, 0) == clWhite ? clWhite : g.GetColorProzent_gc(hg, -30);
    setzeFarbe(p, panelFarbe);
    // Taken from the finished panel colour, because the labels stand on the panel and not on the
    // window background.
    const TColor text = g.GetColorSchwarzWeiss_gc(panelFarbe, 0);
    // With a window its own conversion applies. Without one the setup size is multiplied: 10
    // points with factor 1.2 give 12.
    const int groesse = f ? f->RemFontX(fontfaktor, nullptr)
                          : RoundGerade((oSetups ? oSetups->GetFontsize() : 9) * fontfaktor);
    for (QObject* o : p->children()) {
        auto* l = qobject_cast<QLabel*>(o);
        if (!l)
            continue;
        setzeSchriftfarbe(l, text);
        QFont schrift = l->font();
        // At least 1, because QFont does not accept a point size of 0 or less.
        schrift.setPointSize(std::max(groesse, 1));
        CheckStyleKontrast(schrift, false);
        // Labels with tag 1 become plain bold. The others keep the weight and style they had and
        // change only in size.
        if (tag(l) == 1) {
            schrift.setWeight(QFont::Bold);
            schrift.setItalic(false);
            schrift.setUnderline(false);
            schrift.setStrikeOut(false);
        }
        // The changes were made to a copy of the label's font, so they take effect with this call.
        setzeEigeneSchrift(l, schrift);
    }
}

} // namespace melvok
