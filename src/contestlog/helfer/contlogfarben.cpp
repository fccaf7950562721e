// The colours of the entry form's field labels: red for the field that has
// the focus, maroon for the field under the mouse, teal otherwise.
#include "contestlog/helfer/contlogfenster.h"

#include "ui/forms/formbauer.h"
#include "ui/forms/grafik.h"
#include "ui/forms/hpform.h"

#include <QLabel>

namespace melvok {

namespace {

// TColor keeps red in the lowest byte and blue in the highest of the three: 0x0000FF is full red,
// 0x808000 is half blue plus half green.
constexpr TColor kFarbeMaroon = 0x000080;
constexpr TColor kFarbeRot = 0x0000FF;
constexpr TColor kFarbeTeal = 0x808000;

// Labels whose Tag is 9999 or more keep their colour.
bool farbeFrei(const QLabel* l) { return tag(l) < 9999; }

// The field that has the focus in the scaling form of aktivForm.
QWidget* aktivesFeld(ThpForm* aktivForm)
{
    ThpForm* f = aktivForm ? aktivForm->GetSkalForm() : nullptr;
    return f ? f->focusWidget() : nullptr;
}

QList<QLabel*> feldLabels(QWidget* in) { return in ? in->findChildren<QLabel*>() : QList<QLabel*>{}; }

TColor kontrastFarbe(QWidget* panel)
{
    return oGrafik ? oGrafik->GetColorSchwarzWeiss_gc(panel) : TColor(0);
}

} // namespace

// Only labels with a buddy that are maroon or red now go back to teal; a label in another colour
// is not touched. The three setters below run this first, so that an earlier mark is gone before a
// new one is set.
void TContLogFenster::Reseteffekte(ThpForm* OwnerForm, ThpForm* aktivForm)
{
    QWidget* aktiv = aktivesFeld(aktivForm);
    for (QLabel* l : feldLabels(OwnerForm)) {
        if (!l->buddy() || !farbeFrei(l))
            continue;
        const TColor c = schriftfarbe(l);
        // With no focused field aktiv is null and differs from each buddy left here, so the
        // focused field's exception falls away and red goes back to teal as well.
        if ((c == kFarbeMaroon || c == kFarbeRot) && l->buddy() != aktiv)
            setzeSchriftfarbe(l, kFarbeTeal);
    }
}

void TContLogFenster::SetRedAktControl(ThpForm* OwnerForm, ThpForm* aktivForm, QObject* sender)
{
    Reseteffekte(OwnerForm, aktivForm);
    for (QLabel* l : feldLabels(OwnerForm))
        if (sender && l->buddy() == sender && farbeFrei(l))
            setzeSchriftfarbe(l, kFarbeRot);
}

void TContLogFenster::SetMaroonMouseControl(ThpForm* OwnerForm, ThpForm* aktivForm, QObject* sender)
{
    Reseteffekte(OwnerForm, aktivForm);
    // The focused field's label stays red under the mouse; maroon would hide where typing goes.
    if (!sender || sender == aktivesFeld(aktivForm))
        return;
    for (QLabel* l : feldLabels(OwnerForm))
        if (l->buddy() == sender && farbeFrei(l))
            setzeSchriftfarbe(l, kFarbeMaroon);
}

void TContLogFenster::SetMaroonMouseLabel(ThpForm* OwnerForm, ThpForm* aktivForm, QObject* sender)
{
    Reseteffekte(OwnerForm, aktivForm);
    auto* l = qobject_cast<QLabel*>(sender);
    // A null sender or one that is no label ends here, after the reset has been done. A label
    // without a buddy can still turn maroon.
    if (!l || !farbeFrei(l) || (l->buddy() && l->buddy() == aktivesFeld(aktivForm)))
        return;
    setzeSchriftfarbe(l, kFarbeMaroon);
}

// Unlike the setters above, this returns labels to the panel's contrast colour, not to teal, and
// goes by red itself instead of asking for the focus.
void TContLogFenster::SetLabelColorEditMouseEnter(QWidget* paneleingabe, QObject* Sender)
{
    const TColor kontrast = kontrastFarbe(paneleingabe);
    for (QLabel* l : feldLabels(paneleingabe)) {
        if (!farbeFrei(l))
            continue;
        const TColor c = schriftfarbe(l);
        if (Sender && l->buddy() == Sender) {
            if (c != kFarbeRot)
                setzeSchriftfarbe(l, kFarbeMaroon);
        } else if (c == kFarbeMaroon) {
            // Clears a mark whose leave event has not come: when the mouse goes from field A to
            // field B, A's maroon label takes the contrast colour while B's turns maroon.
            setzeSchriftfarbe(l, kontrast);
        }
    }
}

// Touches only the sender's label, and whatever its colour was, it ends in the contrast colour
// unless it is red.
void TContLogFenster::SetLabelColorEditMouseLeave(QWidget* paneleingabe, QObject* Sender)
{
    const TColor kontrast = kontrastFarbe(paneleingabe);
    for (QLabel* l : feldLabels(paneleingabe))
        if (Sender && l->buddy() == Sender && farbeFrei(l) && schriftfarbe(l) != kFarbeRot)
            setzeSchriftfarbe(l, kontrast);
}

void TContLogFenster::SetLabelColorMouseEnter(QWidget* paneleingabe, QObject* Sender)
{
    // The newer window look colours the label under the mouse; this
    // program has only the classic look.
    (void)paneleingabe;
    (void)Sender;
}

void TContLogFenster::SetLabelColorMouseLeave(QWidget* paneleingabe, QObject* Sender)
{
    auto* l = qobject_cast<QLabel*>(Sender);
    if (l && l->buddy() && farbeFrei(l) && schriftfarbe(l) != kFarbeRot)
        setzeSchriftfarbe(l, kontrastFarbe(paneleingabe));
}

} // namespace melvok
