/*
 * Serves entry dialogs through widgets passed in with each call. The object keeps no state, so all
 * dialogs can share the one instance. Reports and frequencies are read with GetValue, changed as
 * text or number and written back with SetValue. Null widgets are tolerated throughout.
 */
#include "contestlog/logfkt/eingcont2alle.h"

#include "refdata/baender.h"
#include "ui/controls/hpedit.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/hpform.h"

#include <QComboBox>


namespace melvok {

Teingcont2alle& eingcont2alle()
{
    static Teingcont2alle objekt;
    return objekt;
}

void Teingcont2alle::autosel(ThpEdit* e)
{
    if (!e)
        return;
    e->setCursorPosition(0);
    e->setSelection(0, 10);
}

bool Teingcont2alle::keydown(ThpForm* form, QWidget* sender, int key)
{
    // Both Qt enter keys and a plain 13 count. From here on the key is reported as consumed, even
    // if no control can take the focus.
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != 13)
        return false;
    if (!form || !sender)
        return true;
    // The window's tab chain: the next control that takes the focus after
    // the sender, else the first one (wrap to the start).
    const std::vector<QWidget*> kette = tabKette(form);
    auto nimmt = [](QWidget* w) {
        return w->isVisibleTo(w->window()) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    };
    QWidget* naechste = nullptr;
    QWidget* erste = nullptr;
    bool hinterSender = false;
    for (QWidget* w : kette) {
        // The sender is matched before the focus test, so it marks the position even when it is
        // disabled itself. It never becomes a target: if it is the only usable control, the focus
        // stays put.
        if (w == sender) {
            hinterSender = true;
            continue;
        }
        if (!nimmt(w))
            continue;
        if (!erste)
            erste = w;
        if (hinterSender) {
            naechste = w;
            break;
        }
    }
    if (!naechste)
        naechste = erste;
    if (naechste)
        naechste->setFocus(Qt::TabFocusReason);
    return true;
}

QString Teingcont2alle::rstFuerMode(bool cw, const QString& rst)
{
    // Only the third character changes, so text behind it keeps its place: "599001" becomes "59
    // 001" outside CW and "599001" again in CW.
    QString s = rst.left(255);
    if (cw) {
        if (s.size() == 2)
            s += QLatin1Char('9');
        else if (s.size() >= 3 && s[2] == QLatin1Char(' '))
            s[2] = QLatin1Char('9');
    } else if (s.size() >= 3 && s[2] == QLatin1Char('9')) {
        s[2] = QLatin1Char(' ');
    }
    return s;
}

void Teingcont2alle::setRST(bool cw, ThpEdit* rsts, ThpEdit* rstr)
{
    for (ThpEdit* e : {rsts, rstr}) {
        if (!e)
            continue;
        QString s;
        e->GetValue(s);
        e->SetValue(rstFuerMode(cw, s));
    }
}

void Teingcont2alle::eFreq2Combobox(QComboBox* band, ThpEdit* freq, bool& combobandinchange)
{
    if (!band || !freq || !oBaender)
        return;
    const QChar b = oBaender->BandName2Code(band->currentText());
    QString ft;
    freq->GetValue(ft);
    double f = ft.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    f = oBaender->FreqGrenzen(f, false, false);
    const QChar fb = oBaender->Freq2Code(f);
    if (fb.isNull() || fb == QLatin1Char(' ')) {
        f = oBaender->Code2Freq(b, QChar());
    } else if (fb != b) {
        // setCurrentIndex signals at once; the flag is up meanwhile so that the caller's change
        // handler can recognise this switch.
        combobandinchange = true;
        for (int i = 0; i < band->count(); ++i)
            if (oBaender->BandName2Code(band->itemText(i)) == fb)
                band->setCurrentIndex(i);
        combobandinchange = false;
    }
    freq->SetValue(float(f));
}

} // namespace melvok
