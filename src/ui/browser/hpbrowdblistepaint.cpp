// The painted list's drawing side: the header row with sort arrows, the
// toolkit with which owners paint their rows, colour sets, the fitting of
// field widths, the painted cells behind the hint, the mouse over the grid
// and the repaint requests.
#include "ui/browser/hpbrowdbliste.h"

#include "core/services/programmfkt.h"
#include "core/text/hpstrings.h"
#include "settings/setups.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "ui/forms/grafik.h"
#include "ui/forms/layoutbasis.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace melvok {

namespace {

// The three leading blanks keep the arrow off the caption, because HeaderDrawSection sets it
// directly behind the caption's text width. The filled triangle marks the column of the current
// sort key, the outlined one the other sortable columns.
const QString kPfeilAktiv = QStringLiteral("   \u25BC");
const QString kPfeilAnders = QStringLiteral("   \u25BD");

QColor dblFarbe(TColor c)
{
    return TColorToQColor(c);
}

// Lighter or darker by a percentage (positive lightens).
QColor dblHeller(const QColor& c, int prozent)
{
    // The sign of prozent picks the direction in the Qt fallback: 20 becomes lighter(120) and -10
    // becomes darker(110).
    if (oGrafik)
        return TColorToQColor(oGrafik->GetColorProzent_gc(QColorToTColor(c), float(prozent)));
    return prozent >= 0 ? c.lighter(100 + prozent) : c.darker(100 - prozent);
}

// The limit is half of the HSL lightness. Callers use it to choose white or black text and the
// direction in which a shade is moved.
bool dblDunkel(const QColor& c)
{
    return c.lightnessF() < 0.5;
}

} // namespace

// The result depends on the moment of the call: while a row is painted it is the painter's present
// font that counts, otherwise the grid's font, and without a grid Qt's default font.
int ThpBrowDBListeCtrl::XHoehe() const
{
    const QFont f = Canvas ? Canvas->font() : (DBControl ? DBControl->font() : QFont());
    return QFontMetrics(f).height();
}

QColor ThpBrowDBListeCtrl::TextFarbe() const
{
    return Qt::black;
}

// --- Panels ------------------------------------------------------------------------------

void ThpBrowDBListeCtrl::ZeichneZeile(QPainter& p, int index)
{
    Canvas = &p;
    // The record row has to be fixed before the owner's painter runs, and is put back to -1
    // afterwards to say that no row is being painted.
    m_malZeile = ZeileVonPanel(index);
    p.setFont(DBControl->font());
    if (OnPaintPanel)
        OnPaintPanel(DBControl, index);
    else
        BrowListeOnPaintPanel(DBControl, index);
    m_malZeile = -1;
    Canvas = nullptr;
}

void ThpBrowDBListeCtrl::BrowListeOnPaintPanel(QWidget* grid, int index)
{
    (void)grid;
    qint64 aref = 0;
    TColor mark = 0;
    int gstate = 0, t1 = 0, t2 = 0, tm = 0;
    QRect r;
    // The list views draw nothing more: the owner's row painter does.
    VorbereitungPaintPanel(true, index, aref, mark, gstate, r, t1, t2, tm);
}

// Prepares one panel: assigns its cell entry and computes the vertical text positions. On false,
// aref is -1 and GState is 0, while the mark colour, rectangle and top values stay as the caller
// passed them.
bool ThpBrowDBListeCtrl::VorbereitungPaintPanel(bool standard, int Index, qint64& aref, TColor& markcolor,
                                                int& GState, QRect& brect, int& topz1, int& topz2, int& topzm)
{
    (void)standard;
    aref = -1;
    GState = 0;
    if (!DBControl)
        return false;
    const int fokus = DBControl->FokusPanel ? DBControl->FokusPanel() : -1;
    // The last panel ends a round of selective repainting: the collected indexes and the flag that
    // overrides them are dropped. This stands before the early returns, so it also happens when
    // the last panel has no record.
    if (Index >= DBControl->PanelCount() - 1) {
        DBControl->LoescheDrawindexe();
        DBControl->ignorieredrawindex = false;
    }
    if (OnGetueberschrift)
        OnGetueberschrift();
    const int zeile = ZeileVonPanel(Index);
    if (zeile < 0 || !CellcountsInitialisiert || DBControl->isHidden()) {
        Protokoll(zeile < 0 ? QStringLiteral("Panel %1 ohne Datensatz").arg(Index)
                            : QStringLiteral("Panel %1 nicht sichtbar").arg(Index));
        return false;
    }
    aref = m_daten->wert(zeile, m_daten->findField(QStringLiteral("hrowID"))).toLongLong();
    // Entries are looked up by panel here, so a panel that shows another record after scrolling
    // overwrites its old entry instead of gaining a second one.
    auto it = std::find_if(arrZellen.begin(), arrZellen.end(), [Index](const auto& z) { return z.index == Index; });
    if (it == arrZellen.end()) {
        arrZellen.push_back(TZellenArrayCtrl{});
        // push_back may move the vector's storage, so the iterator is taken anew.
        it = arrZellen.end() - 1;
    }
    it->index = Index;
    it->hrowID = aref;
    aktindexzellen = int(it - arrZellen.begin());
    const TColor hl = 0x800000; // the grid highlight: navy
    markcolor = oGrafik ? oGrafik->GetColorProzent_gc(hl, 15) : hl;
    GState = Index == fokus ? 1 : 0;
    brect = QRect(0, 0, DBControl->PanelWidth, DBControl->PanelHeight);
    const int x = XHoehe();
    const int g2 = H(2);
    const int ph = DBControl->PanelHeight;
    // Centres two text lines with the reserve g2. With a panel height of 40, g2 of 2 and a font
    // height of 16 this gives (40 - 2 - 32) / 2 = 3. With a height of 28 it gives -3, which is
    // then halved to -1 so that less of the first line is lost at the top.
    topz1 = (ph - g2 - 2 * x) / 2;
    if (topz1 < 0)
        topz1 /= 2;
    const int spacing = oSetups ? oSetups->getLayout()->zeilenabstandAltUndLog : 0;
    // Line pitch as a share of the font height: a height of 20 gives 22 when a spacing is set and
    // the owner reports narrow rows, otherwise 18.
    m_zeilenhoehe = int(std::nearbyint(x * ((spacing != 0 && owner->BrowHatEngeZeilen()) ? 1.1 : 0.9)));
    topz2 = topz1 + m_zeilenhoehe;
    // Where two lines do not fit and browmax is on, DoText2 moves its second line closer, to 0.6
    // of the font height.
    m_zweitehoehe = (topz1 < 0 && owner->browmax) ? int(std::nearbyint(x * 0.6)) : m_zeilenhoehe;
    // Top of a single centred line. The short layout centres it in the full panel height, the
    // others leave out the reserve g2.
    topzm = owner->brLayout == ebrLayoutKurz ? (ph - x) / 2 : (ph - g2 - x) / 2;
    // DoText, DoText2 and the picture painters place their output by these copies, so this
    // preparation has to run before them for the same panel.
    m_topz1 = topz1;
    m_topz2 = topz2;
    m_topzm = topzm;
    return true;
}

// Selects the row's colours, fills its background and leaves font and pen ready for the field
// painters that follow. Returns whether aref stands for a record. Without a painter nothing is
// changed.
bool ThpBrowDBListeCtrl::PaintPanelVorTextout(qint64 aref, int GState, TColor markcolor, const QRect& brect,
                                              int aktabstand, int index)
{
    (void)aktabstand;
    if (!Canvas)
        return aref >= 0;
    QPainter& p = *Canvas;
    // The headings are laid out from the paint pass, so a changed width, sort key or font size
    // reaches them with the next row. If nothing relevant has changed, the call returns early.
    AnpassungUeberschriften();
    aktspalte = 0;
    // The entry is searched by record this time. If there is none, it is created here, so the
    // field texts have a place to go even without the preparation step.
    auto it = std::find_if(arrZellen.begin(), arrZellen.end(), [aref](const auto& z) { return z.hrowID == aref; });
    if (it == arrZellen.end()) {
        arrZellen.push_back(TZellenArrayCtrl{});
        it = arrZellen.end() - 1;
        it->hrowID = aref;
        it->index = index;
    }
    // The field painters append to this text, so without clearing it would grow with each repaint
    // and GetText would find old fields.
    it->text.clear();
    it->mark = GState & 1;
    aktindexzellen = int(it - arrZellen.begin());
    // Either of the two low bits of GState highlights the row, and so does the owner's internal
    // selection if it contains the record. An empty panel, with aref below 0, is not highlighted.
    const bool markiert = ((GState & 1) || (GState & 2)
                           || (owner->Browinternselect && aref > 0 && owner->internselect == eInternSelectIntern
                               && owner->Browinternselect->istmarkiert_(int(aref))))
                          && aref >= 0;
    QColor brush = Qt::white;
    QColor schrift = TextFarbe();
    if (markiert)
        brush = dblFarbe(markcolor);
    QFont f = DBControl->font();
    if (ToLayout)
        ToLayout->CheckStyleKontrast(f, true);
    p.setFont(f);
    // The callback runs before colorsuebergeben is read, so colours handed over through
    // SetDBListeColor inside it already apply to this row.
    if (OnGetColors)
        OnGetColors();
    // The order is the precedence: a marked row beats the row under the mouse, and that beats the
    // alternating colours, where odd indexes take set 1 and even ones set 2.
    if (colorsuebergeben) {
        if (markiert) {
            brush = dblFarbe(rectbrushcolormark);
            schrift = dblFarbe(fontcolormark);
        } else if (index == LastIndexMouseover) {
            DBControl->hotindex = index;
            brush = dblFarbe(rectbrushcolormouseover);
            schrift = dblFarbe(fontcolormouseover);
        } else if (index % 2 == 1) {
            brush = dblFarbe(rectbrushcolorallg1);
            schrift = dblFarbe(fontcolorallg1);
        } else {
            brush = dblFarbe(rectbrushcolorallg2);
            schrift = dblFarbe(fontcolorallg2);
        }
        if (!MitColorSpalte)
            liniens = true;
    } else if (markiert) {
        // Text on the highlight follows its contrast.
        schrift = dblDunkel(brush) ? Qt::white : Qt::black;
    }
    // DoText compares this colour with the colour sets to find the matching separator colours.
    m_brush = brush;
    p.fillRect(brect, brush);
    p.setPen(schrift);
    // A line under the row is needed just where neighbouring rows share a background; with two
    // alternating colours the change itself separates them. Save and restore keep the text pen set
    // above.
    if (!colorsuebergeben || rectbrushcolorallg1 == rectbrushcolorallg2) {
        p.save();
        p.setPen(colorsuebergeben ? dblFarbe(wlinepencolorallg1) : QColor(0xE0, 0xE0, 0xE0));
        p.drawLine(brect.left(), brect.bottom(), brect.right(), brect.bottom());
        p.restore();
    }
    return aref >= 0;
}

// Each field is stored as its text, a brace with left and width, and a closing semicolon. GetText
// takes this form apart again, so both must change together.
void ThpBrowDBListeCtrl::AddArrZellenText(const QString& s)
{
    if (aktindexzellen >= 0 && aktindexzellen < int(arrZellen.size()))
        arrZellen[std::size_t(aktindexzellen)].text += s + QLatin1Char(';');
}

// The field's share of the panel width, capped by the scaled maximum: 20 percent of 800 is 160,
// but with a scaled maximum of 120 the result is 120.
int ThpBrowDBListeCtrl::GetTextLinks(int prozent, int maxwidth)
{
    const int pw = DBControl ? DBControl->PanelWidth : 0;
    return qMin(W(maxwidth), int(std::nearbyint(prozent * pw / 100.0)));
}

namespace {

// Breaks after hyphens: "- " and "-" both become "- ".
QString dblTrennen(QString t)
{
    // Existing blanks after hyphens are removed first, so the second step does not double them:
    // "A- B-C" becomes "A-B-C" and then "A- B- C".
    t.replace(QStringLiteral("- "), QStringLiteral("-"));
    t.replace(QStringLiteral("-"), QStringLiteral("- "));
    return t;
}

} // namespace

// Paints one field and moves left to the start of the next. A prozent of 100 means that maxwidth
// is a finished pixel width, neither scaled nor limited to a share. Without a painter the text is
// still recorded and left still advances.
void ThpBrowDBListeCtrl::DoText(const QString& s0, int& left, int prozent, int maxwidth, bool fett, bool ohneWirkung,
                                bool zweizeilig, int abstand, bool rechtsbuendig, bool mittig)
{
    (void)ohneWirkung;
    ++aktspalte;
    const QString s = s0.trimmed();
    // The trimmed text is recorded before any shortening, so the hint can show what does not fit
    // into the column.
    AddArrZellenText(s + QLatin1Char('{') + QString::number(left) + QLatin1Char(',') + QString::number(maxwidth)
                     + QLatin1Char('}'));
    // An explicit abstand switches off the built-in gap; it then serves to place the separator
    // behind the field.
    const int gap = abstand > 0 ? 0 : W(10);
    const int pw = DBControl ? DBControl->PanelWidth : 0;
    const int ph = DBControl ? DBControl->PanelHeight : 0;
    int w = prozent == 100 ? maxwidth : qMin(W(maxwidth), int(std::nearbyint(prozent * pw / 100.0)));
    // The field ends at the panel's right edge at the latest. With 25 percent of 800, a large
    // maximum, left at 700 and a gap of 10, w is 100 - 10 = 90, and left ends up at 800.
    w = qMin(w, pw - left) - gap;
    if (Canvas) {
        QPainter& p = *Canvas;
        p.save();
        QFont f = p.font();
        f.setBold(fett);
        p.setFont(f);
        const QFontMetrics fm(f);
        // The text's own room runs from left + gap to left + w; dates and
        // numbers are fitted to that room, so nothing is cut off.
        const int box = qMax(0, w - gap);
        // Two lines need the caller's consent, the large header and a panel of at least 1.8 font
        // heights: with a font height of 16 that means 29 pixels or more.
        const bool zwei = !headpanelklein && ph >= 1.8 * XHoehe() && zweizeilig;
        QString t = s;
        // Ten characters with a dot at index 5 fit a date such as 31.12.2024. It is shortened just
        // when the full form is too wide.
        if (t.size() == 10 && t.at(5) == QLatin1Char('.') && fm.horizontalAdvance(t) > box)
            t = browListeDatumKurz(t);
        // A blank before the year gives the word wrap a place to break: "31.12.24" becomes "31.12.
        // 24".
        if (zwei && t.size() == 8 && t.at(5) == QLatin1Char('.') && fm.horizontalAdvance(t) > box)
            t = t.left(6) + QLatin1Char(' ') + t.mid(6);
        QRect r;
        int flags = Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignTop;
        // Wrapping is chosen if the text is too wide, has a hyphen or blank to break at, and
        // browmax is off. The wrapped text starts at the upper line and may use the panel down to
        // its end.
        if (fm.horizontalAdvance(t) > box && zwei
            && (t.contains(QLatin1Char('-')) || t.contains(QLatin1Char(' '))) && !owner->browmax) {
            t = dblTrennen(t);
            r = QRect(left + gap, m_topz1, box, ph - m_topz1);
            flags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
        } else {
            t = browListeEinzeilig(t, box, fm, rechtsbuendig);
            const int tw = fm.horizontalAdvance(t);
            int x = left + gap;
            // Right-aligned text ends at left + w but starts no further left than the gap allows.
            // With left 100, gap 10, w 90 and a text of 30, x is 160; centred, it would be 130.
            if (rechtsbuendig)
                x = qMax(left + gap, left + w - tw);
            else if (mittig)
                x = left + (w - tw) / 2;
            // The height stops one pixel above the panel's end, which leaves room for the row
            // line.
            r = QRect(x, m_topzm, qMax(0, left + w - x), qMin(fm.height(), ph - 1 - m_topzm));
            // A text still too wide ends in "…" within its column instead of
            // running into the next one.
            if (!rechtsbuendig && !mittig && tw > box)
                t = fm.elidedText(t, Qt::ElideRight, box);
        }
        // Search words paint the text black on yellow.
        bool treffer = false;
        if (!owner->Suchmarkierung.isEmpty()) {
            // Only the text is converted to upper case here, so Suchmarkierung has to arrive in
            // upper case. One matching word is enough to highlight the field.
            const QString gross = ansiGross(t);
            for (const QString& wort : owner->Suchmarkierung.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (gross.contains(wort))
                    treffer = true;
        }
        if (treffer) {
            const QRect belegt = p.boundingRect(r, flags, t);
            // The measured text can be larger than its field; the intersection keeps the yellow
            // out of the neighbouring column.
            p.fillRect(belegt.intersected(r), QColor(0xFF, 0xFF, 0x00));
            p.setPen(Qt::black);
        }
        p.drawText(r, flags, t);
        // Separators.
        if (liniens || linienw) {
            // Half the spacing puts the vertical line midway between this field and the next: with
            // an abstand of 12 it stands 6 pixels behind the field's end.
            const int d = (abstand > 0 ? abstand : gap) / 2;
            QColor spen = colorsuebergeben ? dblFarbe(slinepencolorallg1) : QColor(0xD0, 0xD0, 0xD0);
            QColor wpen = colorsuebergeben ? dblFarbe(wlinepencolorallg1) : QColor(0xD0, 0xD0, 0xD0);
            if (colorsuebergeben) {
                // The row's state is recognised by its background colour. Set 1 is the default,
                // and where several sets share a background the first match in this order decides.
                if (m_brush == dblFarbe(rectbrushcolormouseover)) {
                    spen = dblFarbe(slinepencolormouseover);
                    wpen = dblFarbe(wlinepencolormouseover);
                } else if (m_brush == dblFarbe(rectbrushcolormark)) {
                    spen = dblFarbe(slinepencolormark);
                    wpen = dblFarbe(wlinepencolormark);
                } else if (m_brush == dblFarbe(rectbrushcolorallg2)) {
                    spen = dblFarbe(slinepencolorallg2);
                    wpen = dblFarbe(wlinepencolorallg2);
                }
            }
            const int xl = left + w + d;
            if (liniens && linienw && rectbrushcolorallg1 == rectbrushcolorallg2) {
                p.setPen(spen);
                p.setBrush(Qt::NoBrush);
                // Starting at -1 puts the left and top edges outside the panel, so the frame does
                // not draw a line at the row's beginning.
                p.drawRect(QRect(QPoint(-1, -1), QPoint(xl, ph)));
            } else if (liniens) {
                p.setPen(spen);
                p.drawLine(xl, 0, xl, ph);
            } else {
                p.setPen(wpen);
                p.drawLine(0, ph - 1, pw, ph - 1);
            }
        }
        p.restore();
    }
    // A finished-width field squeezed to 9 pixels or less by the panel's edge still advances by
    // its full width. With a panel of 800, left at 795, no gap and a width of 60, left becomes 855
    // rather than 800.
    left += (prozent == 100 && w <= 9) ? maxwidth : w + gap;
}

// Paints two texts one above the other in one field. Unlike DoText it starts directly at left and
// gives a prozent of 100 no special meaning: the share of the panel and the scaled maximum apply
// here too.
void ThpBrowDBListeCtrl::DoText2(const QString& s1_, const QString& s2_, int& left, int prozent, int maxwidth,
                                 bool fett1, bool fett2, bool ohneWirkung, TColor color)
{
    (void)ohneWirkung;
    ++aktspalte;
    const int gap = W(10);
    const int pw = DBControl ? DBControl->PanelWidth : 0;
    const int ph = DBControl ? DBControl->PanelHeight : 0;
    int w = qMin(W(maxwidth), int(std::nearbyint(prozent * pw / 100.0)));
    w = qMin(w, pw - left) - gap;
    QString s1 = s1_.trimmed();
    QString s2 = s2_.trimmed();
    // Just the first text is recorded, so the hint for this field shows s1.
    AddArrZellenText(s1 + QLatin1Char('{') + QString::number(left) + QLatin1Char(',') + QString::number(maxwidth)
                     + QLatin1Char('}'));
    if (Canvas) {
        QPainter& p = *Canvas;
        p.save();
        // A colour of 0 means no background of its own. Otherwise the fill starts one gap before
        // the text, and the pen follows its contrast.
        if (color != 0) {
            p.fillRect(QRect(left - gap, 0, w, ph), dblFarbe(color));
            p.setPen(dblDunkel(dblFarbe(color)) ? Qt::white : Qt::black);
        }
        const QFontMetrics fm(p.font());
        if (fm.horizontalAdvance(s1) > w)
            s1 = browListeDatumKurz(s1);
        if (fm.horizontalAdvance(s2) > w)
            s2 = browListeDatumKurz(s2);
        // Paints one line with its own search highlight, clipped to its rectangle. The bold
        // setting stays in the painter after the call, which is why each call sets it explicitly;
        // the outer restore brings back the row's font.
        auto zeichne = [&](const QString& t, int top, int hoehe, bool fett, int flags) {
            QFont f = p.font();
            f.setBold(fett);
            p.setFont(f);
            const QRect r(left, top, qMax(0, w), hoehe);
            bool treffer = false;
            const QString gross = ansiGross(t);
            for (const QString& wort : owner->Suchmarkierung.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (gross.contains(wort))
                    treffer = true;
            p.save();
            if (treffer) {
                p.fillRect(p.boundingRect(r, flags, t).intersected(r), QColor(0xFF, 0xFF, 0x00));
                p.setPen(Qt::black);
            }
            p.setClipRect(r);
            p.drawText(r, flags, t);
            p.restore();
        };
        // Without a second text, an overlong first one may wrap across the whole height instead of
        // being cut off at one line.
        if (s2.isEmpty() && fm.horizontalAdvance(s1) > w) {
            zeichne(dblTrennen(s1), m_topz1, ph - m_topz1, fett1, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop);
        } else {
            zeichne(s1, m_topz1, m_zeilenhoehe + 2, fett1, Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignTop);
            // The second line's offset can be smaller than the line height. With a font height of
            // 20 in the tight case it starts 12 pixels below the first, whose rectangle is 20
            // high, so the two overlap.
            zeichne(s2, m_topz1 + m_zweitehoehe, m_zeilenhoehe + 2, fett2,
                    Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignTop);
        }
        if (liniens) {
            p.setPen(colorsuebergeben ? dblFarbe(slinepencolorallg1) : QColor(0xD0, 0xD0, 0xD0));
            p.drawLine(left + w + gap / 2, 0, left + w + gap / 2, ph);
        }
        p.restore();
    }
    left += w + gap;
}

// The picture is drawn in its own size, not fitted to the column. A null picture leaves the column
// blank, but left still advances so the following fields keep their places. Nothing is recorded
// for the hint.
void ThpBrowDBListeCtrl::DoBild(const QImage& tb, int& left, int prozent, int maxwidth)
{
    const int gap = W(10);
    const int pw = DBControl ? DBControl->PanelWidth : 0;
    int w = qMin(W(maxwidth), int(std::nearbyint(prozent * pw / 100.0)));
    w = qMin(w, pw - left) - gap;
    if (Canvas && !tb.isNull())
        Canvas->drawImage(QPoint(left, m_topzm), tb);
    left += w + gap;
}

// The picture sits at the upper line and the text one line pitch below it. Text wider than the
// field is passed through the date shortening first.
void ThpBrowDBListeCtrl::DoBildText(const QImage& tb, const QString& s, int& left, int prozent, int maxwidth,
                                    bool fett, bool ohneWirkung)
{
    (void)ohneWirkung;
    const int gap = W(10);
    const int pw = DBControl ? DBControl->PanelWidth : 0;
    int w = qMin(W(maxwidth), int(std::nearbyint(prozent * pw / 100.0)));
    w = qMin(w, pw - left) - gap;
    if (Canvas) {
        QPainter& p = *Canvas;
        p.save();
        if (!tb.isNull())
            p.drawImage(QPoint(left, m_topz1), tb);
        QFont f = p.font();
        f.setBold(fett);
        p.setFont(f);
        const QFontMetrics fm(f);
        const QString t = fm.horizontalAdvance(s) > w ? browListeDatumKurz(s) : s;
        p.drawText(QRect(left, m_topz1 + m_zeilenhoehe, qMax(0, w), fm.height()), Qt::AlignLeft, t);
        p.restore();
    }
    left += w;
}

// --- Header ---------------------------------------------------------------------------------

void ThpBrowDBListeCtrl::LoescheUeberschrift(int i)
{
    Ueberschriften[std::size_t(i)] = TdbListeUeberschrift{};
}

// Finds the sort list entry that belongs to a heading's key and remembers it in schluesselindex:
// -1 stands for not yet searched, -2 for searched without a match, and 0 or more is the entry.
// Callers test for 0 or more.
int ThpBrowDBListeCtrl::GetSortIndexZuSpalte(int i)
{
    TdbListeUeberschrift& u = Ueberschriften[std::size_t(i)];
    if (!owner->SortlistMenu || u.schluessel.isEmpty())
        return -1;
    if (u.schluesselindex != -1)
        return u.schluesselindex;
    // The number before the first hyphen counts: "12-13" gives 12. The alignment marks "-r" and
    // "-m" have nothing before the hyphen and give 0, which matches no entry.
    const int nr = u.schluessel.section(QLatin1Char('-'), 0, 0).toInt();
    const bool alt = owner->SortList2KeyOhneAction;
    // The flag is raised for the search and then set back to its former value rather than to
    // false, so a caller that had raised it already keeps its setting.
    owner->SortList2KeyOhneAction = true;
    u.schluesselindex = -2;
    for (int k = 0; k < owner->tsSortList.size(); ++k) {
        QString lo, hi;
        if (nr > 0 && owner->SortList2Key(k, lo, hi) == nr) {
            u.schluesselindex = k;
            break;
        }
    }
    owner->SortList2KeyOhneAction = alt;
    return u.schluesselindex;
}

bool ThpBrowDBListeCtrl::IstAktSpalte(int i) const
{
    const QString k = Ueberschriften[std::size_t(i)].schluessel;
    const QString nr = QString::number(owner->GetCurrentKeyNr());
    return k.contains(nr + QLatin1Char('-')) || k == nr || k.contains(QLatin1Char('-') + nr);
}

// Turns the owner's heading text into widths, captions, fonts and sort arrows, then passes them to
// the header. It is called for each painted row, so it remembers what the last layout was based on
// and does nothing while that holds.
void ThpBrowDBListeCtrl::AnpassungUeberschriften()
{
    if (m_baueKopf || !HeaderControl)
        return;
    // Resets the flag on each way out, including the early returns and exceptions. Otherwise one
    // aborted layout would block all later ones.
    struct Waechter {
        bool& b;
        ~Waechter() { b = false; }
    } waechter{m_baueKopf};
    m_baueKopf = true;
    if (owner->brLayout != ebrLayoutListe1) {
        // The thumbnails and the list views 2 and 3 have no sections.
        if (!HeaderControl->Sections.isEmpty()) {
            for (int i = 0; i <= 100; ++i)
                LoescheUeberschrift(i);
            // Forgetting the text makes sure the headings are built again when the owner returns
            // to the first list layout.
            AnpassungUeberschriften_s.clear();
            UeberschriftenAnwenden();
        }
        return;
    }
    const QString text = owner->brLayoutListe1Ueberschrift;
    if (text.isEmpty())
        return;
    const TColor farbe = owner->DBListeHeaderPanel ? QColorToTColor(owner->DBListeHeaderPanel->palette().window().color())
                                                   : 0;
    const int fsize = oSetups ? oSetups->GetFontsize() : 9;
    // These values stand for the last layout. An empty section list also forces a new one.
    if (text == AnpassungUeberschriften_s && AnpassungUeberschriften_nr == owner->GetCurrentKeyNr()
        && AnpassungUeberschriften_breite == owner->width() && AnpassungUeberschriften_color == farbe
        && AnpassungUeberschriften_FontSize == fsize && !HeaderControl->Sections.isEmpty())
        return;
    for (int i = 0; i <= 100; ++i)
        LoescheUeberschrift(i);
    AnpassungUeberschriften_s = text;
    AnpassungUeberschriften_nr = owner->GetCurrentKeyNr();
    AnpassungUeberschriften_breite = owner->width();
    AnpassungUeberschriften_color = farbe;
    AnpassungUeberschriften_FontSize = fsize;
    try {
        // The leading blank marks the format that is read here; BerechneDBListeFeldBreiten writes
        // it. Text without it leaves the headings cleared.
        if (text.startsWith(QLatin1Char(' '))) {
            // Items closed by ";"; a rest after the last ";" is outside the
            // format and is left out.
            QStringList items = text.split(QLatin1Char(';'));
            items.removeLast();
            const int pw = DBControl ? DBControl->PanelWidth : owner->width();
            int uebertrag = 0;
            for (int p = 0; p < items.size() && p <= 100; ++p) {
                // The parts are caption, percentage, width and key, as in "Name,20,150,5-6".
                // Missing parts read as empty, so a missing number becomes 0.
                const QStringList teile = items[p].split(QLatin1Char(','));
                TdbListeUeberschrift& u = Ueberschriften[std::size_t(p)];
                u.caption = teile.value(0);
                const int prozent = teile.value(1).trimmed().toInt();
                const QString breitenAngabe = teile.value(2).trimmed();
                int breite = 0;
                // An asterisk gives a scaled fixed width and ignores the percentage; 100 percent
                // takes the number as finished pixels; otherwise the smaller of share and scaled
                // maximum applies. "Name,20,150" in a panel of 800 gives the smaller of 160 and
                // W(150).
                if (breitenAngabe.startsWith(QLatin1Char('*')))
                    breite = W(breitenAngabe.mid(1).toInt());
                else if (prozent == 100)
                    breite = breitenAngabe.toInt();
                else
                    breite = qMin(int(std::nearbyint(prozent * pw / 100.0)), W(breitenAngabe.toInt()));
                breite -= u.marginsleft + u.marginsright;
                // The first section gives up the header panel's own offset so that the headings
                // stand above their columns.
                if (p == 0) {
                    breite -= owner->DBListeHeaderPanel ? owner->DBListeHeaderPanel->x() : 0;
                    if (DBListeFelderFesterPlatzAmAnfang > 0) {
                        // The section border is moved into the spacing between the columns. What
                        // the first section cannot give is taken from the second: a width of 5
                        // with a spacing of 12 gives 5 - 7 = -2, hence width 0 and 2 pixels less
                        // for the next.
                        breite -= DBListeFelderAbstand / 2 + 1;
                        if (breite < 0) {
                            uebertrag = -breite;
                            breite = 0;
                        }
                    } else {
                        uebertrag = W(10) / 2 - 1;
                    }
                } else if (p == 1) {
                    breite -= uebertrag;
                }
                // This is a factor, not a point size; HeaderDrawSection multiplies it by the base
                // size, so 9 points and 1.3 give 11.7.
                u.fontsize = headpanelklein ? (RowheightScale > 0.1 ? RowheightScale : 1.0)
                                            : (Headpanelschriftklein ? 1.1 : 1.3);
                const QString key = teile.value(3).trimmed();
                if (key != u.schluessel)
                    u.schluesselindex = -1;
                u.schluessel = key;
                const int idx = GetSortIndexZuSpalte(p);
                if (idx >= 0) {
                    // Keeps the flag's old value and puts it back at the end of the block, even if
                    // SortList2Key throws.
                    struct Zurueck {
                        bool& flag;
                        bool alt;
                        ~Zurueck() { flag = alt; }
                    } zurueck{owner->SortList2KeyOhneAction, owner->SortList2KeyOhneAction};
                    owner->SortList2KeyOhneAction = true;
                    QString lo, hi;
                    const int nr = owner->SortList2Key(idx, lo, hi);
                    u.pfeilcaption = nr == owner->GetCurrentKeyNr() ? kPfeilAktiv : kPfeilAnders;
                }
                // Offsets may push a narrow section below zero, so the width stops at 0. The entry
                // still counts as active and keeps its index.
                u.width = qMax(0, breite);
                u.aktiv = true;
            }
        }
    } catch (...) {
        // Laid out from the grid's paint pass, where no window may open:
        // the reason is shown right after it (once; the headings are not
        // laid out again until they change).
        QString grund = QStringLiteral("Unbekannter Fehler");
        // Rethrowing inside the handler gives access to the exception's text by its type; anything
        // not derived from std::exception keeps the general wording.
        try {
            throw;
        } catch (const std::exception& e) {
            grund = QString::fromUtf8(e.what());
        } catch (...) {
        }
        // With owner as context the message is dropped if owner is destroyed first. The reason is
        // captured by value because this function has returned by then.
        QTimer::singleShot(0, owner, [grund] {
            zeigeDBFehlermeldung(
                QString::fromUtf8("Die Spaltenüberschriften der Liste konnten nicht vollständig aufgebaut werden."),
                grund);
        });
    }
    UeberschriftenAnwenden();
}

// Copies the prepared headings into the header control. With no active heading the header is left
// without sections.
void ThpBrowDBListeCtrl::UeberschriftenAnwenden()
{
    if (!HeaderControl)
        return;
    HeaderControl->setEnabled(owner->brLayout != ebrLayoutKurz && owner->brLayout != ebrLayoutIcons);
    QVector<ThpBrowListeKopf::Abschnitt> s;
    int letzte = -1;
    for (int j = 0; j <= 100; ++j)
        if (Ueberschriften[std::size_t(j)].aktiv)
            letzte = j;
    // Inactive entries before the last active one become sections of width 0, so a section's index
    // stays equal to its index in Ueberschriften. Drawing and clicking rely on that.
    for (int j = 0; j <= letzte; ++j) {
        const auto& u = Ueberschriften[std::size_t(j)];
        ThpBrowListeKopf::Abschnitt a;
        a.text = u.caption;
        a.width = u.aktiv ? u.width : 0;
        s << a;
    }
    // The last section reaches across the header.
    if (letzte >= 0) {
        int x = 0;
        for (int j = 0; j < letzte; ++j)
            x += s[j].width;
        // The last section is widened but not reduced: with widths of 100, 150 and 80 in a header
        // of 500 it becomes 250.
        s[letzte].width = qMax(s[letzte].width, HeaderControl->width() - x);
    }
    HeaderControl->Sections = s;
    HeaderControl->update();
}

void ThpBrowDBListeCtrl::HeaderDrawSection(QPainter& p, int index, const QRect& r)
{
    if (index < 0 || index > 100)
        return;
    const TdbListeUeberschrift& u = Ueberschriften[std::size_t(index)];
    // HeaderMouseOverIndex counts from 1, and 0 means that no section is under the mouse.
    const bool hover = HeaderMouseOverIndex == index + 1;
    const QColor grund = owner->DBListeHeaderPanel ? owner->DBListeHeaderPanel->palette().window().color()
                                                   : QColor(0xF0, 0xF0, 0xF0);
    QColor fuell = grund;
    // A sortable section gets the strong hover colour. The others react just when columns may be
    // moved, with a shade slightly off the background.
    if (hover && index != 100) {
        if (u.schluesselindex >= 0)
            fuell = QColor(28, 163, 236);
        else if (SpaltenverschiebenErlaubt_b)
            fuell = dblDunkel(grund) ? dblHeller(grund, 20) : dblHeller(grund, -10);
    }
    p.fillRect(r, fuell);
    QFont f = HeaderControl->font();
    const int basis = oSetups && oSetups->GetFontsize() > 0 ? oSetups->GetFontsize() : 9;
    // Qt needs a point size above 0, hence the lower limit.
    f.setPointSizeF(qMax(1.0, basis * u.fontsize));
    if (ToLayout)
        ToLayout->SetFontKontrast(f, QStringLiteral("-"));
    p.setFont(f);
    p.setPen(dblDunkel(fuell) ? Qt::white : Qt::black);
    const QFontMetrics fm(f);
    const int x = r.left() + W(5);
    p.drawText(QRect(x, r.top(), qMax(0, r.right() - x), r.height()), Qt::AlignVCenter | Qt::AlignLeft, u.caption);
    if (!u.pfeilcaption.isEmpty()) {
        QFont pf = f;
        pf.setPointSizeF(f.pointSizeF() * 0.8);
        p.setFont(pf);
        // The position is measured with the caption's font, not the smaller arrow font, because it
        // depends on where the caption ends.
        const int px = x + fm.horizontalAdvance(u.caption);
        p.drawText(QRect(px, r.top(), qMax(0, r.right() - px), r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   u.pfeilcaption);
    }
    // There is no divider after the first section, after the last one, or before a section without
    // a caption.
    if (index > 0 && index + 1 < HeaderControl->Sections.size()
        && !HeaderControl->Sections[index + 1].text.isEmpty()) {
        p.setPen(dblDunkel(grund) ? dblHeller(grund, 30) : dblHeller(grund, -15));
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    }
}

// Tracks the section under the mouse and repaints on a change of section, so moves within one
// section cost nothing.
void ThpBrowDBListeCtrl::HeaderMouseMove(int x, int y)
{
    (void)y;
    if (!HeaderControl)
        return;
    const int i = HeaderControl->SectionAn(x);
    const int neu = i + 1;
    if (neu == HeaderMouseOverIndex)
        return;
    HeaderMouseOverLastIndex = HeaderMouseOverIndex;
    HeaderMouseOverIndex = neu;
    // After a click, the next three section changes repaint the whole header and leave the cursor
    // as it is; HeaderSectionClick sets this count.
    if (unterdrueckeinvalidaterect > 0) {
        --unterdrueckeinvalidaterect;
        HeaderControl->update();
        return;
    }
    // Otherwise it is enough to repaint the section that was left and the one that was entered.
    if (HeaderMouseOverLastIndex > 0)
        HeaderControl->update(HeaderControl->SectionRect(HeaderMouseOverLastIndex - 1));
    if (neu > 0)
        HeaderControl->update(HeaderControl->SectionRect(neu - 1));
    const bool sortierbar = i >= 0 && i <= 100 && Ueberschriften[std::size_t(i)].schluesselindex >= 0;
    HeaderControl->setCursor(sortierbar ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ThpBrowDBListeCtrl::HeaderMouseLeave()
{
    HeaderMouseOverIndex = 0;
    HeaderMouseOverLastIndex = 0;
    if (HeaderControl)
        HeaderControl->update();
}

// Sorts the list by the clicked column. A heading without a matching sort entry changes nothing in
// the list, but the hover state is cleared all the same.
void ThpBrowDBListeCtrl::HeaderSectionClick(int index)
{
    HeaderMouseOverIndex = 0;
    HeaderMouseOverLastIndex = 0;
    if (index < 0 || index > 100)
        return;
    const int idx = GetSortIndexZuSpalte(index);
    if (idx >= 0) {
        // The index is stored as a manual choice before the reset, so that it is already in place
        // while ResetBrow runs.
        owner->sortlistitemindexmanuell = idx;
        owner->ResetBrow(std::uint8_t(idx), 0, QString(), QString(), true, true, eBrowRefExakt);
    }
    HeaderMouseOverIndex = 0;
    HeaderMouseOverLastIndex = 0;
    unterdrueckeinvalidaterect = 3;
}

// A drag does not change Ueberschriften, so the sections are restored from there. Clearing the
// remembered text makes the next paint pass lay the headings out again.
void ThpBrowDBListeCtrl::HeaderSectionEndDrag()
{
    if (HeaderControl)
        HeaderControl->Sections.clear();
    HeaderMouseOverIndex = 0;
    HeaderMouseOverLastIndex = 0;
    UeberschriftenAnwenden();
    AnpassungUeberschriften_s.clear();
}

void ThpBrowDBListeCtrl::SpaltenverschiebenErlaubt()
{
    SpaltenverschiebenErlaubt_b = true;
}

// Sets the header's height and reports through resized whether it changed. The flag headpanelklein
// is stored even without a header panel, because the heading font and the two-line rule in DoText
// depend on it.
void ThpBrowDBListeCtrl::SetDBListeHeaderPanelGroesse(bool gross, bool& resized)
{
    resized = false;
    headpanelklein = !gross;
    if (!owner->DBListeHeaderPanel)
        return;
    int h = H(40);
    if (!gross) {
        if (DefaultrowheightUnskaliert > 0) {
            // The small header follows the row height: 18 with a factor of 1 gives 27 before
            // scaling by H. Without a default row height, 30 is used.
            double v = DefaultrowheightUnskaliert * 1.5 * LiRowheightfaktor;
            if (RowheightScale > 0.1)
                v *= RowheightScale;
            h = H(int(std::nearbyint(v)));
        } else {
            h = H(30);
        }
    }
    // The grid is resized just on a real change, so repeated calls with the same size cause no new
    // layout.
    if (h != owner->DBListeHeaderPanel->height()) {
        owner->DBListeHeaderPanel->setFixedHeight(qMax(1, h));
        resized = true;
        ResizeBrow();
    }
}

// Takes over a complete colour set. From then on PaintPanelVorTextout uses these colours instead
// of its white default.
void ThpBrowDBListeCtrl::SetDBListeColor(const std::array<TColor, 25>& c, bool aliniens, bool alinienw,
                                         bool colorspalte_)
{
    (void)colorspalte_; // the colour column needs the newer look
    // The order is the array's layout: five groups of five, for set 1, set 2, current, mouse over
    // and mark, each with brush, pen, two line colours and font. So c[15] is the mouse-over brush
    // and c[24] the marked font colour.
    TColor* ziele[25] = {
        &rectbrushcolorallg1,     &rectpencolorallg1,     &slinepencolorallg1,     &wlinepencolorallg1,     &fontcolorallg1,
        &rectbrushcolorallg2,     &rectpencolorallg2,     &slinepencolorallg2,     &wlinepencolorallg2,     &fontcolorallg2,
        &rectbrushcolorcurrent,   &rectpencolorcurrent,   &slinepencolorcurrent,   &wlinepencolorcurrent,   &fontcolorcurrent,
        &rectbrushcolormouseover, &rectpencolormouseover, &slinepencolormouseover, &wlinepencolormouseover, &fontcolormouseover,
        &rectbrushcolormark,      &rectpencolormark,      &slinepencolormark,      &wlinepencolormark,      &fontcolormark};
    for (std::size_t i = 0; i < 25; ++i)
        *ziele[i] = c[i];
    liniens = aliniens;
    linienw = alinienw;
    MitColorSpalte = false;
    colorsuebergeben = true;
}

// --- Width fitting -----------------------------------------------------------------------

void ThpBrowDBListeCtrl::BerechneDBListeFeldBreiten(int FesterPlatzAmAnfang, int& abstand, bool mitcanvas)
{
    DBListeFelderFesterPlatzAmAnfang = FesterPlatzAmAnfang;
    const int W_ = DBControl ? DBControl->PanelWidth : 0;
    int z = 0;
    if (mitcanvas && DBControl)
        z = QFontMetrics(DBControl->font()).horizontalAdvance(QLatin1Char('X'));
    // Without a measured character the last known width is used, and before the first run W(7).
    if (z < 1)
        z = DBListeFelderZWidth >= 1 ? DBListeFelderZWidth : W(7);
    // With the same panel width, character width and fields, the earlier result stays valid and
    // the heading text is not written again.
    if (W_ == DBListeFelderGeswidth && z == DBListeFelderZWidth && DBListeFelder == DBListeFelderAlt
        && DBListeFelderGesanz > 0) {
        abstand = DBListeFelderAbstand;
        return;
    }
    // The first field whose globcindex is not above 0 ends the list; anything behind it is
    // ignored.
    int n = 0;
    while (n < int(DBListeFelder.size()) && DBListeFelder[std::size_t(n)].globcindex > 0)
        ++n;
    if (W_ != DBListeFelderGeswidth || n != DBListeFelderGesanz || z != DBListeFelderZWidth
        || (n > 0 && DBListeFelder[0].optwidth == 0)) {
        for (int i = 0; i < n; ++i) {
            auto& f = DBListeFelder[std::size_t(i)];
            // A field without an optimal length takes its minimum, which makes both widths equal,
            // so it is not narrowed later.
            if (f.optzeichen == 0)
                f.optzeichen = f.minZeichen;
            f.optwidth = f.optzeichen * z;
            f.minwidth = f.minZeichen * z;
            f.aktwidth = f.optwidth;
            f.optAnzWidth = z * int(f.OptAnzeigeName.size());
            f.durchgang = 0;
        }
        DBListeFelderGeswidth = W_;
        DBListeFelderGesanz = n;
        DBListeFelderZWidth = z;
    }
    // Checks the present widths against the room behind the fixed lead and stores the resulting
    // spacing as a side effect, so the spacing belongs to the widths tested last.
    const auto test = [&]() {
        int summe = 0;
        for (int i = 0; i < n; ++i)
            summe += DBListeFelder[std::size_t(i)].aktwidth;
        const TBrowListeAbstand a = browListeAbstand(summe, n, z, W_ - FesterPlatzAmAnfang);
        DBListeFelderAbstand = a.abstand;
        return a.passt;
    };
    bool passt = test();
    // Each round visits the fields from last to first; durchgang notes the round in which a field
    // had its turn. The fields at the end therefore give way first, and the fit is tested after
    // each one.
    for (int j = 1; j <= 100 && !passt && n > 0; ++j) {
        bool verengt = false;
        for (int k = 0; k < n && !passt; ++k) {
            int i = n - 1;
            while (i >= 0 && DBListeFelder[std::size_t(i)].durchgang == j)
                --i;
            if (i < 0)
                break;
            auto& f = DBListeFelder[std::size_t(i)];
            f.durchgang = j;
            // One step is a tenth of the range between optimal and minimal width. From 120 to 60
            // the step is 6, and narrowing stops at 66 because the width must be more than one
            // step above the minimum. A range of 5 or less rounds to 0, and the field keeps its
            // width.
            const int schritt = int(std::nearbyint(0.1 * (f.optwidth - f.minwidth)));
            if (schritt > 0 && f.aktwidth > f.minwidth + schritt) {
                f.aktwidth -= schritt;
                verengt = true;
            }
            passt = test();
        }
        // If a whole round has narrowed nothing, further rounds would not either.
        if (!verengt)
            break;
    }
    if (!passt)
        passt = test();
    abstand = DBListeFelderAbstand;
    // The first heading is blank and covers the fixed lead. Its leading blank is also the format
    // mark that AnpassungUeberschriften looks for.
    QString kopf = QStringLiteral(" ,100,") + QString::number(FesterPlatzAmAnfang) + QLatin1Char(';');
    for (int i = 0; i < n; ++i) {
        const auto& f = DBListeFelder[std::size_t(i)];
        // The short name is used if the full one is wider than the column, provided there is a
        // short name that differs.
        const bool kurz = f.aktwidth < f.optAnzWidth && !f.MinAnzeigeName.isEmpty()
                          && f.MinAnzeigeName != f.OptAnzeigeName;
        // The alignment mark and the sort key share the fourth part, and alignment comes first, so
        // right-aligned and centred fields get a heading without sorting.
        QString extra;
        if (f.rechtsbuendig_)
            extra = QStringLiteral(",-r");
        else if (f.mittig)
            extra = QStringLiteral(",-m");
        else if (!f.key.isEmpty())
            extra = QLatin1Char(',') + f.key;
        // The width is written as finished pixels, hence the 100: a field of 120 with a spacing of
        // 12 and key 5-6 becomes "Name,100,132,5-6;".
        kopf += (kurz ? f.MinAnzeigeName : f.OptAnzeigeName) + QStringLiteral(",100,")
                + QString::number(f.aktwidth + DBListeFelderAbstand) + extra + QLatin1Char(';');
    }
    owner->brLayoutListe1Ueberschrift = kopf;
    DBListeFelderAlt = DBListeFelder;
}

// --- Cells, mouse, hint ---------------------------------------------------------------------

qint64 ThpBrowDBListeCtrl::getRefFromXY(int x, int y)
{
    if (!DBControl || DBControl->PanelWidth < 1 || DBControl->PanelHeight < 1)
        return -1;
    const int spalte = qMax(1, int(std::ceil(double(x) / DBControl->PanelWidth)));
    const int zeile = qMax(1, int(std::ceil(double(y) / DBControl->PanelHeight)));
    const int spalten = qMax(1, DBControl->width() / DBControl->PanelWidth);
    const int zeilen = qMax(1, DBControl->height() / DBControl->PanelHeight);
    // Panels count row by row if Vertikal is set, otherwise column by column. With panels of 200
    // by 50 in a grid 600 wide, the point 250,60 lies in column 2 and row 2, which row by row is
    // index 1 * 3 + 2 - 1 = 4.
    const int index = DBControl->Vertikal ? (zeile - 1) * spalten + spalte - 1 : (spalte - 1) * zeilen + zeile - 1;
    LastIndexMouseover = index;
    // The record the panel shows now; past the last record there is none.
    const int z = ZeileVonPanel(index);
    if (z < 0)
        return -1;
    return m_daten->wert(z, m_daten->findField(QStringLiteral("hrowID"))).toLongLong();
}

// Collects the cells touched by the largest area and marks those that also touch the present one.
// Cells in the list without a mark are those the present area no longer reaches.
void ThpBrowDBListeCtrl::ErstelleArrMarkierungImBereich(int maxleft, int maxtop, int maxright, int maxbottom,
                                                        int aktleft, int akttop, int aktright, int aktbottom)
{
    arrMarkierung.clear();
    if (!DBControl)
        return;
    const QRect maxR(QPoint(maxleft, maxtop), QPoint(maxright, maxbottom));
    const QRect aktR(QPoint(aktleft, akttop), QPoint(aktright, aktbottom));
    for (const auto& z : arrZellen) {
        QRect r;
        DBControl->GetPanelBounds(z.index, r);
        if (r.intersects(maxR)) {
            TZellenArrayCtrl m = z;
            m.mark = r.intersects(aktR);
            arrMarkierung.push_back(m);
        }
    }
}

void ThpBrowDBListeCtrl::BrowGridMouseActivate()
{
    if (DBControl && DBControl->focusPolicy() != Qt::NoFocus)
        DBControl->setFocus(Qt::MouseFocusReason);
}

// A click first updates the selection, then makes the panel's record current and finally opens the
// row menu. In editor mode the selection and the record stay untouched.
void ThpBrowDBListeCtrl::BrowGridMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    (void)Sender;
    if (!owner->PBrowser || owner->PBrowser->SperreNachUebernahme || !DBControl)
        return;
    inMousedown = true;
    if (DBControl->focusPolicy() != Qt::NoFocus)
        DBControl->setFocus(Qt::MouseFocusReason);
    const qint64 ref = getRefFromXY(X, Y);
    ThpBrowSelect* marken = owner->Browinternselect;
    const bool doppel = Shift & ssDouble;
    if (marken && owner->internselect == eInternSelectIntern && !owner->GetEditorModus()) {
        // A plain left click drops the old marks if it hits an unmarked record or an empty place,
        // or if it is a double click. A click on a marked record keeps them, and Ctrl or Alt
        // protects them.
        if (Button == mbLeft && !(Shift & (ssAlt | ssCtrl)) && (ref <= 0 || !marken->istmarkiert_(int(ref)) || doppel))
            marken->LoescheAlleMarker();
        marken->ErstelleImg(X, Y, doppel);
    }
    if (ref >= 0 && !owner->GetEditorModus()) {
        // If the grid handles its context menu through Qt's custom signal, a right click leaves
        // the current record and the marks alone.
        const bool popup = Button == mbRight && DBControl->contextMenuPolicy() == Qt::CustomContextMenu;
        if (!popup) {
            // The click makes the panel's record current.
            const int z = ZeileVonPanel(LastIndexMouseover);
            if (z >= 0)
                m_daten->setAktIndex(z);
            if (marken) {
                Qt::KeyboardModifiers m;
                if (Shift & ssCtrl)
                    m |= Qt::ControlModifier;
                if (Shift & ssAlt)
                    m |= Qt::AltModifier;
                if (Shift & ssShift)
                    m |= Qt::ShiftModifier;
                marken->MarkiereAktuelleZeile(int(ref), 0, Button == mbRight ? Qt::RightButton : Qt::LeftButton, m);
            }
            ZeigeFenster();
            Neuzeichnen();
        }
        if (Button == mbRight && owner->brRowMenue && !owner->brRowMenue->actions().isEmpty())
            owner->brRowMenue->popup(DBControl->mapToGlobal(QPoint(X, Y)));
    }
    inMousedown = false;
}

// With the left button held, a move only extends the selection band; otherwise it drives the hint
// and the hover colour.
void ThpBrowDBListeCtrl::BrowGridMouseMove(QObject* Sender, TShiftState Shift, int X, int Y)
{
    (void)Sender;
    // Mouse events may repeat the same position, and such repeats would keep restarting the hint's
    // wait.
    if (!DBControl || !m_daten->isOpen() || (X == lastMouseX && Y == lastMouseY))
        return;
    lastMouseX = X;
    lastMouseY = Y;
    const bool links = (Shift & ssLeft) || (QGuiApplication::mouseButtons() & Qt::LeftButton);
    ThpBrowSelect* marken = owner->Browinternselect;
    if (links) {
        const qint64 ref = getRefFromXY(X, Y);
        int l = 0, t = 0, r = 0, b = 0;
        if (marken && marken->BandAktiv()) {
            marken->ImgSetBounds(X, Y, l, t, r, b);
            if (ref >= 0) {
                marken->MarkiereUnterMaus(l, t, r, b);
                Neuzeichnen();
            }
        }
        lastrow = ref;
        return;
    }
    // The old index has to be read before getRefFromXY overwrites it; the comparison below needs
    // both.
    const int vorher = LastIndexMouseover;
    const qint64 ref = getRefFromXY(X, Y);
    if (DBControl->rect().contains(X, Y)) {
        // Timer and test label are created on the first move over the grid. The label is kept
        // hidden and out of view.
        if (!TimerHint) {
            TimerHint = new QTimer();
            TimerHint->setSingleShot(true);
            QObject::connect(TimerHint, &QTimer::timeout, owner, [this]() {
                owner->geschuetzt([this] { TimerHintTimer(); });
            });
            tlHintTest = new QLabel(owner);
            tlHintTest->setObjectName(QStringLiteral("tlHintTest"));
            tlHintTest->move(-1000, -1000);
            tlHintTest->hide();
        }
        // A hint belongs to one record, so it disappears as soon as the mouse reaches another.
        if (ref != HintRef)
            ShowHint(false);
        HintRef = ref;
        // Setting the interval of a running timer restarts it, so the hint appears once the mouse
        // has rested for the full interval.
        TimerHint->setInterval(HintIntervall);
        if (!TimerHint->isActive())
            TimerHint->start();
    } else {
        ShowHint(false);
    }
    // Hover colours follow the mouse just while the grid has the focus. The new panel, the
    // previous one and the one last painted as hot are queued, so no old highlight stays behind.
    if (DBControl->hasFocus()) {
        if (LastIndexMouseover != vorher || LastIndexMouseover != DBControl->hotindex) {
            DBControl->AddDrawIndex(LastIndexMouseover);
            if (vorher >= 0)
                DBControl->AddDrawIndex(vorher);
            if (DBControl->hotindex >= 0)
                DBControl->AddDrawIndex(DBControl->hotindex);
            for (int i : {LastIndexMouseover, vorher, DBControl->hotindex}) {
                if (i < 0)
                    continue;
                QRect r;
                DBControl->GetPanelBounds(i, r);
                DBControl->update(r);
            }
            // The hot index changes after the old one has been queued; earlier, its panel would
            // miss the repaint.
            DBControl->hotindex = LastIndexMouseover;
            Redraw(1);
        } else {
            Redraw(2);
        }
    }
    DBControl->setCursor(Qt::ArrowCursor);
}

// Finds the text of the field at x in the record's stored cells and notes its position for the
// hint. The text is empty if the record has no entry or x lies before the first field.
void ThpBrowDBListeCtrl::GetText(int x, qint64 ref, QString& text)
{
    text.clear();
    const auto it = std::find_if(arrZellen.begin(), arrZellen.end(), [ref](const auto& z) { return z.hrowID == ref; });
    if (it == arrZellen.end())
        return;
    for (const QString& item : it->text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Searching from the end finds the appended position even if the field's text contains a
        // brace itself.
        const int auf = int(item.lastIndexOf(QLatin1Char('{')));
        if (auf < 0)
            continue;
        const QStringList pos = item.mid(auf + 1).chopped(1).split(QLatin1Char(','));
        const int l = pos.value(0).toInt();
        // Fields are stored from left to right, so the last one starting at or before x wins: with
        // "Name{10,120};Ort{140,80}" an x of 150 gives "Ort" and 50 gives "Name".
        if (l > x)
            break;
        text = item.left(auf);
        lastHintX = l;
        lastHintY = it->index * (DBControl ? DBControl->PanelHeight : 0);
    }
}

// Hiding works in all layouts, showing just in the first list layout. The timer is stopped in both
// cases, so no pending hint appears afterwards.
void ThpBrowDBListeCtrl::ShowHint(bool vis)
{
    if (TimerHint)
        TimerHint->stop();
    if (!vis || owner->brLayout == ebrLayoutListe1) {
        const bool war = owner->ShowHint(vis);
        // If a hint was really visible, the grid is repainted through the timer with whatever
        // interval it has at that moment.
        if (!vis && war && timerinvalidate)
            timerinvalidate->start();
    }
}

void ThpBrowDBListeCtrl::TimerHintTimer()
{
    ShowHint(true);
}

// Requests a repaint: 0 at once, 1 after 10 ms, other values after 200 ms. The interval also tells
// timerinvalidatetimer which kind of pass is due, so these numbers must match the test there.
void ThpBrowDBListeCtrl::Redraw(int wann)
{
    if (!timerinvalidate)
        return;
    switch (wann) {
    case 0:
        timerinvalidate->setInterval(1);
        timerinvalidatetimer();
        break;
    case 1:
        timerinvalidate->setInterval(10);
        timerinvalidate->start();
        break;
    default:
        timerinvalidate->setInterval(200);
        timerinvalidate->start();
        break;
    }
}

// The short interval paints immediately and starts the later pass; the other intervals end the
// sequence with a normal update.
void ThpBrowDBListeCtrl::timerinvalidatetimer()
{
    if (!timerinvalidate || !DBControl)
        return;
    timerinvalidate->stop();
    if (timerinvalidate->interval() == 10) {
        // A second, complete pass follows after 200 ms.
        timerinvalidate->setInterval(200);
        DBControl->repaint();
        timerinvalidate->start();
    } else {
        // The flag makes this pass ignore the collected panel indexes; VorbereitungPaintPanel
        // takes it back at the last panel.
        DBControl->ignorieredrawindex = true;
        DBControl->update();
    }
}

// Asks Qt for a repaint without the timer. Several requests before the next paint event are merged
// into one.
void ThpBrowDBListeCtrl::Neuzeichnen()
{
    if (DBControl)
        DBControl->update();
}

} // namespace melvok
