/*
 * Remembers where the controls of a container stood and how large their fonts were, puts them back
 * there, and enlarges them by given factors. Noting writes one text line per control, in values
 * freed of the form's current scale, then sorts the lines and indexes them by control name.
 * Resetting reads those lines back and converts them to the scale in force at that moment.
 * Enlarging multiplies the current geometry, not the noted one, so repeated calls add up unless a
 * reset comes between them. Multiplier cells are kept in one separate record and follow the same
 * steps.
 */
#include "contestlog/window/fontscalectrl.h"

#include "contestlog/logfkt/logfkt.h"
#include "contestlog/sitzung/multizellen.h"
#include "settings/projectbase.h"
#include "settings/setups.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/grafik.h"
#include "ui/forms/hpform.h"
#include "ui/forms/vcldocklayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace melvok {

namespace {

// Labels, edits and rich edits carry a noted font size.
bool fontScaleMitSchrift(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

bool fontScaleIstEdit(const QWidget* w) { return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w); }

bool fontScaleIstRichEdit(const QWidget* w) { return qobject_cast<const QTextEdit*>(w) != nullptr; }

bool fontScaleAusgelassen(const QWidget* w, const TFontScaleAuswahl& wie)
{
    // An unnamed control has no record that could be found again, so this option limits a pass to
    // controls with a name.
    if (wie.nurBenannt && w->objectName().isEmpty())
        return true;
    return std::find(wie.ausgelassen.begin(), wie.ausgelassen.end(), w) != wie.ausgelassen.end();
}

bool fontScaleFestOben(const QWidget* w, const TFontScaleAuswahl& wie)
{
    // Only the top edge is exempt for these controls; height, width and font are still handled.
    return std::find(wie.festOben.begin(), wie.festOben.end(), w) != wie.festOben.end();
}

int fontScaleGroesse(const QWidget* w)
{
    // Qt reports -1 for both sizes when a font was set in pixels, so the result can be negative
    // and callers test for a positive size before using it.
    const int p = w->font().pointSize();
    return p > 0 ? p : int(std::lround(w->font().pointSizeF()));
}

// A label that sizes itself to its text (every label of the entry area
// except those marked AutoSize false, such as the multiplier cells, and
// wrapped texts) is at least as wide and high as its text in its font, so
// nothing is cut when the font grows.
void fontScaleTextGroesse(QWidget* w)
{
    auto* l = qobject_cast<QLabel*>(w);
    if (!l || l->wordWrap() || l->text().isEmpty())
        return;
    // A label without the property counts as sizing itself; only an explicit false keeps its size
    // fixed.
    const QVariant auto_ = l->property("AutoSize");
    if (auto_.isValid() && !auto_.toBool())
        return;
    const QSize t = l->sizeHint();
    l->resize(std::max(l->width(), t.width()), std::max(l->height(), t.height()));
}

} // namespace

TFontScaleCtrl::TFontScaleCtrl(ThpForm* form) : LEContestForm(form) {}

int TFontScaleCtrl::S(int v) const
{
    // S turns a noted value into screen pixels and D does the reverse. Both must use the same
    // factor, or a noted place would not come back. Without a form values pass unchanged.
    return LEContestForm ? LEContestForm->Wert2ScreenX(v, eFontFaktorHeight) : v;
}

int TFontScaleCtrl::D(int v) const
{
    return LEContestForm ? LEContestForm->Screen2WertX(v, eFontFaktorHeight) : v;
}

int TFontScaleCtrl::SFont(int v) const
{
    // Fonts have a factor of their own, so a font size must go through SFont and DFont, never
    // through S and D.
    return LEContestForm ? LEContestForm->Wert2ScreenX(v, eFontfaktorSchrift) : v;
}

int TFontScaleCtrl::DFont(int v) const
{
    return LEContestForm ? LEContestForm->Screen2WertX(v, eFontfaktorSchrift) : v;
}

std::vector<QWidget*> TFontScaleCtrl::kinder(const QWidget* container) const
{
    std::vector<QWidget*> ergebnis;
    if (!container)
        return ergebnis;
    // A scroll box's controls stand on its content.
    if (auto* sa = qobject_cast<const QScrollArea*>(container)) {
        if (QWidget* inhalt = sa->widget())
            for (QObject* o : inhalt->children())
                if (auto* w = qobject_cast<QWidget*>(o); w && w->parentWidget() == inhalt)
                    ergebnis.push_back(w);
        return ergebnis;
    }
    // Without a form only scroll areas yield children. For other containers the form's component
    // list decides, so a child widget that is not listed there is neither noted nor scaled.
    if (!LEContestForm)
        return ergebnis;
    for (const QPointer<QWidget>& c : LEContestForm->components())
        if (c && c->parentWidget() == container)
            ergebnis.push_back(c.data());
    return ergebnis;
}

void TFontScaleCtrl::setzeZellen(QWidget* inhalt, TMultiZellen* zellen)
{
    m_zellenInhalt = inhalt;
    m_zellen = zellen;
}

TMultiZellen* TFontScaleCtrl::zellenIn(const QWidget* container) const
{
    auto* sa = qobject_cast<const QScrollArea*>(container);
    // The cells belong to the one scroll area whose content was given to setzeZellen; for other
    // containers, and while there are no cells, the answer is null.
    if (!m_zellen || m_zellen->leer() || !sa || !m_zellenInhalt || sa->widget() != m_zellenInhalt)
        return nullptr;
    return m_zellen;
}

// --- Noting -------------------------------------------------------------------------------

void TFontScaleCtrl::NotiereEinWC(QWidget* container)
{
    // A further call adds its lines to those already noted, so several containers can share the
    // list. To note the same container afresh, reinit() has to come first, or its old lines stay
    // in the list.
    if (!tsorigpos)
        tsorigpos.emplace();
    notierePrim(container);
    // Sorted once complete, case-insensitive as the records are looked up.
    std::sort(tsorigpos->begin(), tsorigpos->end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Sorting moves lines noted by earlier calls too, so the old positions are void and the whole
    // index is rebuilt.
    m_index.clear();
    for (int i = 0; i < tsorigpos->size(); ++i) {
        const QString& z = (*tsorigpos)[i];
        // Cuts the name out between the leading dash and the first semicolon: in
        // "-edCall;40;21;8;120;9" the semicolon is at 7, so six characters from position 1 give
        // "edCall".
        m_index.insert(z.mid(1, z.indexOf(QLatin1Char(';')) - 1), i);
    }
}

void TFontScaleCtrl::notierePrim(QWidget* container)
{
    for (QWidget* w : kinder(container)) {
        // The field order is name, top, height, left, width, font size, and satz() reads it by
        // position, so both must change together. A control without a noted font leaves the last
        // field empty.
        QString z = QLatin1Char('-') + w->objectName() + QLatin1Char(';') + QString::number(D(w->y()))
                    + QLatin1Char(';') + QString::number(D(w->height())) + QLatin1Char(';')
                    + QString::number(D(w->x())) + QLatin1Char(';') + QString::number(D(w->width()))
                    + QLatin1Char(';');
        if (fontScaleMitSchrift(w))
            z += QString::number(DFont(fontScaleGroesse(w)));
        tsorigpos->append(z);
        if (!fontScaleIstEdit(w))
            notierePrim(w);
    }
    // All cells share one height, width and font size, so a single record is enough for them; it
    // stays out of the text list.
    if (const TMultiZellen* z = zellenIn(container)) {
        Satz s;
        s.hoehe = D(z->hoehe);
        s.breite = D(z->breite);
        s.schrift = DFont(z->punkte);
        s.mitSchrift = true;
        m_zellenSatz = s;
    }
}

void TFontScaleCtrl::reinit()
{
    tsorigpos.reset();
    m_index.clear();
    m_zellenSatz.reset();
}

std::optional<TFontScaleCtrl::Satz> TFontScaleCtrl::satz(const QWidget* c) const
{
    // No record is found before noting, after reinit() or for an unnamed control; callers then
    // leave the geometry as it is.
    if (!tsorigpos || !c || c->objectName().isEmpty())
        return std::nullopt;
    const auto it = m_index.constFind(c->objectName());
    if (it == m_index.constEnd())
        return std::nullopt;
    const QString& z = (*tsorigpos)[it.value()];
    // The line found must be that control's own.
    if (!z.startsWith(QLatin1Char('-') + c->objectName() + QLatin1Char(';')))
        return std::nullopt;
    const QStringList f = z.split(QLatin1Char(';'));
    // An unreadable number reads as 0.
    auto zahl = [&](int i) { return i < f.size() ? f[i].toInt() : 0; };
    Satz s;
    s.oben = zahl(1);
    s.hoehe = zahl(2);
    s.links = zahl(3);
    s.breite = zahl(4);
    // The trailing semicolon makes a sixth field in every line, so it is its being empty, not its
    // absence, that marks a control without font.
    s.mitSchrift = f.size() > 5 && !f[5].isEmpty();
    s.schrift = zahl(5);
    return s;
}

bool TFontScaleCtrl::getGeaendert(const QWidget* c) const
{
    const std::optional<Satz> s = satz(c);
    // Only the height is compared, at the current scale; a control without a record counts as
    // changed.
    return !s || c->height() != S(s->hoehe);
}

// --- Reset and scale ---------------------------------------------------------------------

void TFontScaleCtrl::ResetEinWC(QWidget* container, const TFontScaleAuswahl& wie)
{
    for (QWidget* w : kinder(container)) {
        // The test stands before the recursion, so leaving out a container leaves out everything
        // inside it as well.
        if (fontScaleAusgelassen(w, wie))
            continue;
        if (const std::optional<Satz> s = satz(w)) {
            const int oben = fontScaleFestOben(w, wie) ? w->y() : S(s->oben);
            if (align(w) == alClient)
                ; // the dock gives it the rest of its parent
            else if (wie.linksBreite)
                w->setGeometry(S(s->links), oben, S(s->breite), S(s->hoehe));
            else
                w->setGeometry(w->x(), oben, w->width(), S(s->hoehe));
            // Rich edits get their font back even when the selection excludes fonts, matching
            // SetEinWC, which enlarges them under the same condition.
            if ((wie.schrift || fontScaleIstRichEdit(w)) && s->mitSchrift && s->schrift > 0) {
                if (fontScaleGroesse(w) != SFont(s->schrift))
                    setzeSchriftGroesse(w, SFont(s->schrift));
                // Back at its noted font a label takes its noted width
                // again, or what its text needs now when that is more.
                if (!wie.linksBreite && qobject_cast<QLabel*>(w)) {
                    // fontScaleTextGroesse can only enlarge, so the noted width must be set first.
                    // Otherwise a label noted at 60 and grown to 90 would stay at 90 after its
                    // font shrank.
                    w->resize(S(s->breite), w->height());
                    fontScaleTextGroesse(w);
                }
            }
        }
        // Reached also for a control without a record, so the named controls inside an unnamed
        // container are still put back.
        if (!fontScaleIstEdit(w))
            ResetEinWC(w, wie);
    }
    // The cells as each cell label was put back: a cell keeps its width
    // whatever its text.
    if (TMultiZellen* z = zellenIn(container); z && m_zellenSatz) {
        const Satz& s = *m_zellenSatz;
        z->hoehe = S(s.hoehe);
        if (wie.linksBreite)
            z->breite = S(s.breite);
        if (wie.schrift && s.schrift > 0) {
            z->punkte = std::max(1, SFont(s.schrift));
            // Going back to the noted font restores the width too, even when the selection leaves
            // out left and width.
            z->breite = S(s.breite);
        }
    }
}

void TFontScaleCtrl::SetEinWC(QWidget* container, const TFontScaleAuswahl& wie, double breiteFaktor,
                              double hoeheFaktor)
{
    // The factors are increments, with 0 meaning no change: a hoeheFaktor of 0.4 gives 1.4, and a
    // height of 21 becomes 29 because 29.4 is cut off.
    const double a = 1.0 + hoeheFaktor;
    const double b = 1.0 + breiteFaktor;
    for (QWidget* w : kinder(container)) {
        if (fontScaleAusgelassen(w, wie))
            continue;
        QRect g = w->geometry();
        if (!fontScaleFestOben(w, wie))
            g.moveTop(int(std::trunc(g.y() * a)));
        // Pictures keep their height.
        const bool bild = !qobject_cast<QLabel*>(w) ? false : !static_cast<QLabel*>(w)->pixmap().isNull();
        if (!bild)
            g.setHeight(int(std::trunc(g.height() * a)));
        if (wie.linksBreite) {
            g.moveLeft(int(std::trunc(g.x() * b)));
            g.setWidth(int(std::trunc(g.width() * b)));
        }
        // A control docked as alClient keeps its geometry here, but its font and the controls
        // inside it are still enlarged.
        if (align(w) != alClient)
            w->setGeometry(g);
        if ((wie.schrift || fontScaleIstRichEdit(w)) && fontScaleMitSchrift(w)) {
            const int neu = RoundGerade(fontScaleGroesse(w) * a);
            // A font set in pixels reports a negative size and is left alone by the test for a
            // positive result.
            if (neu > 0 && neu != fontScaleGroesse(w))
                setzeSchriftGroesse(w, neu);
            // Has to follow setGeometry, which could otherwise set a label narrower than its text
            // again.
            fontScaleTextGroesse(w);
        }
        if (!fontScaleIstEdit(w))
            SetEinWC(w, wie, breiteFaktor, hoeheFaktor);
    }
    if (TMultiZellen* z = zellenIn(container)) {
        z->hoehe = int(std::trunc(z->hoehe * a));
        if (wie.linksBreite)
            z->breite = int(std::trunc(z->breite * b));
        if (wie.schrift) {
            const int neu = RoundGerade(z->punkte * a);
            if (neu > 0)
                z->punkte = neu;
        }
    }
}

// --- Sizes and factors --------------------------------------------------------------------

int TFontScaleCtrl::getFSize(int quelle, int basis, TdbProjectBase* project, bool edit)
{
    // The percentage counts only while its source exists and has field scaling switched on;
    // otherwise 100 applies. A basis of 0 picks the default, so an edit at 150 percent gets 15
    // from 10. A percentage of 0 or less returns the basis itself.
    int p = 100;
    if (quelle == 0) {
        const ToSetupLayout* lay = oSetups ? oSetups->getLayout() : nullptr;
        p = lay && lay->ContScaleFelder ? lay->ContScalei : 100;
    } else if (quelle == 1) {
        p = project && project->LEScaleFelder() ? project->LEScaleI() : 100;
    }
    if (basis == 0)
        basis = edit ? 10 : 9;
    if (p <= 0)
        return basis;
    return RoundGerade(double(p) * basis / 100.0);
}

double TFontScaleCtrl::getAfaktor(int groesse)
{
    if (groesse <= 10)
        return 0;
    // Each point above 10 adds 0.08: size 15 gives 0.4 and size 20 gives 0.8. Sizes up to 10 give
    // 0, so nothing is ever made smaller through this value.
    return (groesse - 10) * 0.8 / 10.0;
}

bool TFontScaleCtrl::Einstellung(int kind, TdbProjectBase* project)
{
    return logFkt().ZeigeFontScaleEinstellung(kind, project, LEContestForm);
}

} // namespace melvok
