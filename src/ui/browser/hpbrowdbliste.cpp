// The painted list's data side: construction, the data source, the query
// over the DB grid's statement builder and paged data set, the count query,
// positioning and refreshing; and the two small controls it is drawn with.
#include "ui/browser/hpbrowdbliste.h"

#include "core/services/programmfkt.h"
#include "settings/setups.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/table/dbbase.h"
#include "ui/browser/browrechnen.h"
#include "ui/forms/vcldocklayout.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

namespace melvok {

// --- Arithmetic ---------------------------------------------------------------------

QString browListeDatumKurz(const QString& s)
{
    // Only the length and the dot at index 5 are checked, so "31.12.2024" becomes "31.12." plus
    // "24", that is "31.12.24". Text of another length or shape comes back unchanged.
    if (s.size() == 10 && s.at(5) == QLatin1Char('.'))
        return s.left(6) + s.right(2);
    return s;
}

namespace {

// Without a dot or comma the answer is false, so browListeEinzeilig leaves a plain whole number
// such as "1200" alone: cutting digits off it would show a different value. Any letter, blank or
// currency sign also makes it false.
bool dblZahlMitTrenner(const QString& s)
{
    if (!(s.contains(QLatin1Char('.')) || s.contains(QLatin1Char(','))))
        return false;
    for (const QChar c : s)
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('-')
              || c == QLatin1Char('+')))
            return false;
    return true;
}

bool dblTrenner(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char(',');
}

} // namespace

// Shortens text to the pixel width w where that is possible. A date that is too wide loses its
// century, whatever the alignment. After that only right-aligned numbers with a separator are cut;
// other text comes back in full even when it is wider than w, so the caller has to cope with the
// overhang.
QString browListeEinzeilig(const QString& s, int w, const QFontMetrics& fm, bool rechtsbuendig)
{
    QString t = s;
    if (t.size() == 10 && t.at(5) == QLatin1Char('.') && fm.horizontalAdvance(t) > w)
        return browListeDatumKurz(t);
    if (!rechtsbuendig || !dblZahlMitTrenner(t))
        return t;
    int nullen = 0;
    // The text is measured again after each cut, so no more is removed than needed. "1234,500"
    // goes to "1234,50", then "1234,5", then "1234"; if even that is too wide, the loop ends
    // through the break below, because no separator is left to cut at.
    while (fm.horizontalAdvance(t) > w && !t.isEmpty()) {
        // At most three zeros go one by one, then the rest behind the separator goes in one piece.
        // The test for a separator protects the digits of the whole number: "100,00" shrinks to
        // "100" and keeps its own zeros.
        if (nullen < 3 && t.endsWith(QLatin1Char('0')) && (t.contains(QLatin1Char('.')) || t.contains(QLatin1Char(',')))) {
            t.chop(1);
            ++nullen;
        } else if (dblTrenner(t.back())) {
            t.chop(1);
        } else {
            const int pos = int(qMax(t.lastIndexOf(QLatin1Char('.')), t.lastIndexOf(QLatin1Char(','))));
            if (pos < 0)
                break;
            t = t.left(pos);
        }
    }
    // The loop may stop as soon as the width fits, with a bare separator at the end: "12,0" may
    // fit as "12,", which is shown as "12".
    while (!t.isEmpty() && dblTrenner(t.back()))
        t.chop(1);
    return t;
}

// Row height per layout. ebrLayoutKurz and ebrLayoutIcons have fixed heights and ignore h;
// ebrLayoutLang returns h untouched; the list layouts scale h by the spacing. A spacing other than
// 0, 2 or 3 counts as normal, so it gives 40 for ebrLayoutKurz and factor 1.0 for the lists.
int browListeItemHoehe(enumbrLayoutInhalt layout, int h, int spacing, bool engeZeilen)
{
    double f = 1.0;
    switch (layout) {
    case ebrLayoutKurz:
        return spacing == 0 ? 30 : spacing == 2 ? 50 : spacing == 3 ? 70 : 40;
    case ebrLayoutIcons: return 220;
    case ebrLayoutListe1:
        // engeZeilen matters only here, at spacing 0. With h = 100 the row is 85 high when it is
        // set and 64 (63.75 rounded) when it is not.
        if (spacing == 0)
            f = engeZeilen ? 0.85 : 0.85 * 0.75;
        else if (spacing == 2)
            f = 1.2;
        else if (spacing == 3)
            f = 1.6;
        break;
    case ebrLayoutListe2:
    case ebrLayoutListe3:
        f = spacing == 0 ? 0.85 : spacing == 2 ? 1.2 : spacing == 3 ? 1.6 : 1.0;
        break;
    case ebrLayoutLang: return h;
    }
    return int(std::nearbyint(h * f));
}

// Spreads the free width over n columns. It tries gaps of 2 * z * k from k = 5 downwards and takes
// the first that fits. With summe 300, n 4, z 5 and frei 440, k = 5 needs 500 and k = 4 needs 460,
// while k = 3 needs 420, so the gap is 30 and passt is true.
TBrowListeAbstand browListeAbstand(int summe, int n, int z, int frei)
{
    TBrowListeAbstand r;
    // No columns gives the default result; this also keeps the division by n below from running
    // with zero.
    if (n <= 0)
        return r;
    for (int k = 5; k >= 1; --k) {
        if (summe + n * 2 * z * k <= frei) {
            r.abstand = 2 * z * k;
            r.passt = true;
            return r;
        }
    }
    // Not even the smallest step fits, so the remaining width is shared out, but never less than z
    // per column. With the numbers above and frei 330 that is 30 / 4, rounded to 8. If the columns
    // are already wider than frei the quotient is negative and z is used. passt is not set on this
    // way.
    r.abstand = qMax(z, int(std::nearbyint(double(frei - summe) / n)));
    return r;
}

// --- Header control ------------------------------------------------------------------

ThpBrowListeKopf::ThpBrowListeKopf(QWidget* parent) : QWidget(parent)
{
    // Without tracking Qt reports moves only while a button is held, and OnMouseMove would miss
    // plain hovering.
    setMouseTracking(true);
}

// The left edge is the sum of the widths before section i, so a changed width moves all sections
// behind it without further bookkeeping. An index outside Sections gives an empty rectangle.
QRect ThpBrowListeKopf::SectionRect(int i) const
{
    int x = 0;
    for (int k = 0; k < Sections.size(); ++k) {
        if (k == i)
            return QRect(x, 0, Sections[k].width, height());
        x += Sections[k].width;
    }
    return QRect();
}

// The counterpart of SectionRect, with half-open ranges: for widths 50 and 30, x = 49 is section 0
// and x = 50 is section 1. From x = 80 on, and for a negative x, the result is -1. A section of
// width 0 is never hit.
int ThpBrowListeKopf::SectionAn(int x) const
{
    int l = 0;
    for (int k = 0; k < Sections.size(); ++k) {
        if (x >= l && x < l + Sections[k].width)
            return k;
        l += Sections[k].width;
    }
    return -1;
}

void ThpBrowListeKopf::paintEvent(QPaintEvent* e)
{
    (void)e;
    QPainter p(this);
    for (int k = 0; k < Sections.size(); ++k) {
        const QRect r = SectionRect(k);
        // The plain text is the fallback while no draw handler is set, which is also the state
        // after the back end has gone and cleared its handlers.
        if (OnDrawSection)
            OnDrawSection(p, k, r);
        else
            p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, Sections[k].text);
    }
}

void ThpBrowListeKopf::mouseMoveEvent(QMouseEvent* e)
{
    if (OnMouseMove)
        OnMouseMove(e->position().toPoint().x(), e->position().toPoint().y());
}

void ThpBrowListeKopf::mouseReleaseEvent(QMouseEvent* e)
{
    // The section under the release position counts, and a release beside the sections reports
    // nothing.
    if (e->button() == Qt::LeftButton && OnSectionClick) {
        const int i = SectionAn(e->position().toPoint().x());
        if (i >= 0)
            OnSectionClick(i);
    }
}

void ThpBrowListeKopf::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    if (OnMouseLeave)
        OnMouseLeave();
}

// --- Panel grid ------------------------------------------------------------------------

namespace {

// InitBrow casts these numbers to TMouseButton, so they have to match the order of that enum. Any
// button other than right or middle is reported as 0, the left one.
int dblKnopf(Qt::MouseButton b)
{
    return b == Qt::RightButton ? 1 : b == Qt::MiddleButton ? 2 : 0;
}

} // namespace

ThpBrowDBListeGrid::ThpBrowDBListeGrid(QWidget* owner) : ThpPaintDBCtrlGrid(owner)
{
    setMouseTracking(true);
    // Strong focus lets the grid take the keyboard by click and by Tab; without focus the key
    // handlers below get no events.
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background with this attribute, so paintEvent has to cover the whole
    // region itself. Its white fill does that and must stay as long as the attribute is set.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ThpBrowDBListeGrid::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(e->rect(), Qt::white);
    // Runs on each paint, ahead of the panels, and gets no painter. InitBrow binds it to
    // AnpassungUeberschriften.
    if (OnDrawueberschrift)
        OnDrawueberschrift();
    // Qt keeps what lies outside the region to paint: a panel is drawn
    // when the region touches it, which is the selective repaint.
    for (int i = 0; i < PanelCount(); ++i) {
        QRect r;
        GetPanelBounds(i, r);
        if (!e->region().intersects(r))
            continue;
        // Each panel is painted in its own coordinates, with (0, 0) at its top left corner, and
        // clipped so that it can't run into its neighbours. Without save and restore the
        // translations would add up from panel to panel.
        p.save();
        p.translate(r.topLeft());
        p.setClipRect(QRect(0, 0, r.width(), r.height()));
        if (OnPaintPanel)
            OnPaintPanel(p, i);
        p.restore();
    }
}

void ThpBrowDBListeGrid::mousePressEvent(QMouseEvent* e)
{
    if (OnMouseDown)
        OnMouseDown(dblKnopf(e->button()), browShiftState(e->modifiers()), e->position().toPoint().x(),
                    e->position().toPoint().y());
}

void ThpBrowDBListeGrid::mouseReleaseEvent(QMouseEvent* e)
{
    if (OnMouseUp)
        OnMouseUp(dblKnopf(e->button()), browShiftState(e->modifiers()), e->position().toPoint().x(),
                  e->position().toPoint().y());
}

void ThpBrowDBListeGrid::mouseMoveEvent(QMouseEvent* e)
{
    // The held left button travels with the shift state (ssLeft).
    const unsigned knopf = (e->buttons() & Qt::LeftButton) ? unsigned(ssLeft) : 0u;
    if (OnMouseMoveG)
        OnMouseMoveG(browShiftState(e->modifiers()) | knopf, e->position().toPoint().x(), e->position().toPoint().y());
}

void ThpBrowDBListeGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Qt sends the double click in place of the second press. It is therefore passed on first as a
    // press marked with ssDouble and only then as OnDblClick, so the press handler sees both
    // clicks.
    if (OnMouseDown)
        OnMouseDown(dblKnopf(e->button()), browShiftState(e->modifiers()) | ssDouble, e->position().toPoint().x(),
                    e->position().toPoint().y());
    if (OnDblClick)
        OnDblClick();
}

void ThpBrowDBListeGrid::keyPressEvent(QKeyEvent* e)
{
    // Esc goes on to the browser and its window; every other key the list
    // knows ends here, so that the browser does not see it twice.
    if (e->key() == Qt::Key_Escape || browVirtualKey(e->key()) == 0) {
        QWidget::keyPressEvent(e);
        return;
    }
    int key = e->key();
    if (OnKeyDown)
        OnKeyDown(key, browShiftState(e->modifiers()));
    e->accept();
}

void ThpBrowDBListeGrid::keyReleaseEvent(QKeyEvent* e)
{
    // Unlike a key press, a release goes on to the base class in each case, also when OnKeyUp has
    // dealt with it.
    int key = e->key();
    if (OnKeyUp)
        OnKeyUp(key, browShiftState(e->modifiers()));
    QWidget::keyReleaseEvent(e);
}

void ThpBrowDBListeGrid::wheelEvent(QWheelEvent* e)
{
    // An event that stays unhandled is marked as ignored, and Qt then offers it to the parent
    // widget. That covers purely horizontal scrolling too, where the y delta is 0 and OnWheel is
    // not asked.
    bool handled = false;
    if (OnWheel && e->angleDelta().y() != 0)
        OnWheel(e->angleDelta().y(), handled);
    e->setAccepted(handled);
}

void ThpBrowDBListeGrid::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    if (isEnabled() && OnEnter)
        OnEnter();
}

void ThpBrowDBListeGrid::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    if (isEnabled() && OnLeave)
        OnLeave();
}

void ThpBrowDBListeGrid::resizeEvent(QResizeEvent* e)
{
    // The base class takes in the new size first, so that OnGroesse works on a grid that has
    // already followed it.
    ThpPaintDBCtrlGrid::resizeEvent(e);
    if (OnGroesse)
        OnGroesse();
}

// --- The back end: construction -------------------------------------------------------

ThpBrowDBListeCtrl::ThpBrowDBListeCtrl(ThpBrow* aowner) : ThpBrowDBAbfrage(aowner), m_daten(std::make_unique<TBrowDBDaten>())
{
    Protokoll(QStringLiteral("ThpBrowDBListeCtrl.Init in"));
    MitColorSpalte = false; // the colour column needs the newer look
    // A borrowed pointer: the data set belongs to m_daten and lives as long as this object.
    DataSourceDB = m_daten.get();
    // The timer is a child of the owner, but its handler captures this object. The destructor
    // therefore deletes it itself and doesn't leave it to the owner. It is only set up here, not
    // started.
    timerinvalidate = new QTimer(owner);
    timerinvalidate->setInterval(50);
    timerinvalidate->setSingleShot(false);
    QObject::connect(timerinvalidate, &QTimer::timeout, owner, [this]() {
        owner->geschuetzt([this] { timerinvalidatetimer(); });
    });
    Protokoll(QStringLiteral("ThpBrowDBListeCtrl.Init out"));
}

ThpBrowDBListeCtrl::~ThpBrowDBListeCtrl()
{
    // From here on DataSourceDataChange returns at once, so nothing moves the scroll bar during
    // the teardown. The owner must still be alive in this destructor, since its header panel is
    // reached through it below.
    statechangenichtbeachten = true;
    delete timerinvalidate;
    delete TimerHint;
    // The grid and the header stay with the browser until it goes; they
    // must not call back into this object any more.
    if (DBControl) {
        DBControl->OnPaintPanel = nullptr;
        DBControl->FokusPanel = nullptr;
        DBControl->OnMouseDown = nullptr;
        DBControl->OnMouseUp = nullptr;
        DBControl->OnMouseMoveG = nullptr;
        DBControl->OnKeyDown = nullptr;
        DBControl->OnKeyUp = nullptr;
        DBControl->OnDblClick = nullptr;
        DBControl->OnWheel = nullptr;
        DBControl->OnEnter = nullptr;
        DBControl->OnLeave = nullptr;
        DBControl->OnGroesse = nullptr;
        DBControl->OnDrawueberschrift = nullptr;
        DBControl->BrowDBListeCtrl = nullptr;
    }
    if (owner->DBListeHeaderPanel)
        owner->DBListeHeaderPanel->OnResize = nullptr;
    if (HeaderControl) {
        HeaderControl->OnDrawSection = nullptr;
        HeaderControl->OnSectionClick = nullptr;
        HeaderControl->OnMouseMove = nullptr;
        HeaderControl->OnMouseLeave = nullptr;
    }
    arrBitmap.clear();
    arrZellen.clear();
    arrMarkierung.clear();
}

void ThpBrowDBListeCtrl::Protokoll(const QString& schritt) const
{
    // Without the program services object nothing is logged, so this may be called from any stage,
    // including the constructor.
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(QStringLiteral("browliste - ***************** ") + schritt + QStringLiteral(" - ")
                                     + QTableName,
                                 0);
}

// W and H share the owner's conversion and differ only in the font factor: the width factor here,
// the height factor in H.
int ThpBrowDBListeCtrl::W(int v) const
{
    return owner->SkalWert2ScreenX(v, eFontFaktorWidth);
}

int ThpBrowDBListeCtrl::H(int v) const
{
    return owner->SkalWert2ScreenX(v, eFontFaktorHeight);
}

// Builds the grid and the header, both hidden at first, and connects them to this object. The
// widgets belong to their Qt parents, while the handlers capture this object. Each handler set
// here is cleared again in the destructor, and a new one has to be added there as well, or the
// widget could call into a destroyed object.
void ThpBrowDBListeCtrl::InitBrow()
{
    DBControl = new ThpBrowDBListeGrid(owner->GridUntergrund);
    DBControl->setObjectName(QStringLiteral("DBListeControl"));
    DBControl->BrowDBListeCtrl = this;
    setAlign(DBControl, alClient);
    DBControl->RowCount = 20;
    DBControl->Vertikal = true;
    DBControl->hide();
    DBControl->OnDrawueberschrift = [this]() { AnpassungUeberschriften(); };
    DBControl->OnPaintPanel = [this](QPainter& p, int index) { ZeichneZeile(p, index); };
    DBControl->FokusPanel = [this]() {
        // Turns the current row into a panel number, the reverse of ZeileVonPanel: row 12 with row
        // 5 at the top is panel 7. A closed data set or a missing current row gives -1, meaning no
        // panel has the focus.
        if (!m_daten->isOpen() || m_daten->aktIndex() < 0)
            return -1;
        return m_daten->aktIndex() - m_daten->obenIndex();
    };
    DBControl->OnMouseDown = [this](int b, unsigned sh, int x, int y) {
        owner->geschuetzt([&] {
            BrowGridMouseActivate();
            owner->BrowGridMouseDown(DBControl, TMouseButton(b), TShiftState(sh), x, y);
        });
    };
    DBControl->OnMouseMoveG = [this](unsigned sh, int x, int y) {
        owner->geschuetzt([&] {
            owner->BrowGridMouseMove(DBControl, TShiftState(sh), x, y);
        });
    };
    DBControl->OnMouseUp = [this](int b, unsigned sh, int x, int y) {
        owner->geschuetzt([&] {
            owner->BrowGridMouseUp(DBControl, TMouseButton(b), TShiftState(sh), x, y);
        });
    };
    DBControl->OnKeyDown = [this](int& key, unsigned sh) {
        const bool durch = owner->geschuetzt([&] {
            // The browser works with virtual key codes, so the Qt key is translated into a local
            // copy first. A handler that uses up the key sets vk to 0, and this is handed back by
            // setting key to 0. A key without a virtual code leaves the lambda early and stays as
            // it is.
            std::uint16_t vk = browVirtualKey(key);
            if (vk == 0)
                return;
            owner->BrowGridOnKeyDown(DBControl, vk, TShiftState(sh));
            if (vk == 0)
                key = 0;
        });
        if (!durch)
            key = 0; // shown once, not passed on
    };
    DBControl->OnKeyUp = [this](int& key, unsigned sh) {
        owner->geschuetzt([&] {
            std::uint16_t vk = browVirtualKey(key);
            owner->BrowGridOnKeyUp(DBControl, vk, TShiftState(sh));
        });
    };
    DBControl->OnDblClick = [this]() { owner->geschuetzt([&] { owner->BrowGridOnDoubleClick(DBControl); }); };
    DBControl->OnWheel = [this](int delta, bool& handled) {
        owner->geschuetzt([&] {
            // The browser gets no shift state and no mouse position here, only the delta; it
            // answers through handled, which decides in wheelEvent whether the event goes on to
            // the parent.
            owner->BrowMouseWheel(DBControl, 0, delta, QPoint(), handled);
        });
    };
    DBControl->OnEnter = [this]() { owner->geschuetzt([&] { owner->BrowGridOnMouseEnter(DBControl); }); };
    DBControl->OnLeave = [this]() {
        owner->geschuetzt([&] {
            owner->BrowGridOnMouseLeave(DBControl);
            // No panel stays hot once the mouse has left the list.
            if (LastIndexMouseover >= 0 || DBControl->hotindex >= 0) {
                LastIndexMouseover = -1;
                DBControl->hotindex = -1;
                DBControl->update();
            }
        });
    };
    // The panels follow the grid's size (the bar beside it comes and goes).
    DBControl->OnGroesse = [this]() {
        owner->geschuetzt([&] {
            // A resize can also arrive while the list is being set up again or while no PBrowser
            // is attached; the panels are not laid out then.
            if (!inreinit && owner->PBrowser)
                ResizeBrow();
        });
    };

    // The colours come from the layout object if there is one; without it both fall back to white.
    footerpanelcolor = ToLayout ? ToLayout->XV7GridFooterpanelColor(false) : clWhite;
    footerpanelmuster = ePaintPNone;
    griduntergrundcolor = ToLayout ? ToLayout->XV7GridCaptionpanelColor(false) : clWhite;

    auto* kopf = new ThpPaintPanel(owner->GridUntergrund);
    kopf->setObjectName(QStringLiteral("DBListeHeaderPanel"));
    kopf->BevelOuter = bvNone;
    kopf->BevelInner = bvNone;
    setAlign(kopf, alTop);
    kopf->setFixedHeight(40);
    kopf->hide();
    owner->DBListeHeaderPanel = kopf;
    if (!HeaderControl) {
        DBListeHeaderPanelInner = new ThpPaintPanel(kopf);
        DBListeHeaderPanelInner->setObjectName(QStringLiteral("DBListeHeaderPanelInner"));
        DBListeHeaderPanelInner->BevelOuter = bvNone;
        DBListeHeaderPanelInner->BevelInner = bvNone;
        // The inner panel gets a plain geometry and no place in a layout, so it doesn't follow
        // kopf by itself. Size changes of kopf are reported through its OnResize to
        // HeaderPanelResize.
        DBListeHeaderPanelInner->setGeometry(0, 0, kopf->width(), kopf->height());
        HeaderControl = new ThpBrowListeKopf(DBListeHeaderPanelInner);
        HeaderControl->setObjectName(QStringLiteral("HeaderControl"));
        setAlign(HeaderControl, alClient);
        dockLayout(DBListeHeaderPanelInner)->addWidget(HeaderControl);
        HeaderControl->OnDrawSection = [this](QPainter& p, int i, const QRect& r) { HeaderDrawSection(p, i, r); };
        HeaderControl->OnSectionClick = [this](int i) { owner->geschuetzt([&] { HeaderSectionClick(i); }); };
        HeaderControl->OnMouseMove = [this](int x, int y) { owner->geschuetzt([&] { HeaderMouseMove(x, y); }); };
        HeaderControl->OnMouseLeave = [this]() { owner->geschuetzt([&] { HeaderMouseLeave(); }); };
    }
    kopf->OnResize = [this](QObject*) { owner->geschuetzt([&] { HeaderPanelResize(); }); };
    HeaderTestLabel = new QLabel(kopf);
    HeaderTestLabel->setObjectName(QStringLiteral("HeaderTestLabel"));
    HeaderTestLabel->hide();
}

void ThpBrowDBListeCtrl::InitDataSource(bool reinit)
{
    Protokoll(QStringLiteral("InitDataSource"));
    // The callback fills the calculated fields of fetched rows. It may capture this object because
    // m_daten belongs to the same object.
    DatenquelleNeu(*m_daten, reinit, [this](TBrowDBDaten& d) { BrowGridFDQueryCalcFields(d); });
}

void ThpBrowDBListeCtrl::ReinitFields()
{
    FelderNeu(*m_daten);
}

TBrowDBDaten* ThpBrowDBListeCtrl::GetDataSet()
{
    // Null until InitBrow has created the grid, so callers have to test the result. The data set
    // stays owned by this object.
    return DBControl ? m_daten.get() : nullptr;
}

// --- Query ------------------------------------------------------------------------------

void ThpBrowDBListeCtrl::SetHeaderFooterPrim(const QString& AHeader, const QString& AFooter, bool start,
                                             const TCol2key& col2key, const TbrFormat& brFormat,
                                             const QString& sFelder, bool updateerzwingen, bool aktualisierebrowser)
{
    // Header, format and field list must be stored before the query runs, because SetDataQuery and
    // FDQueryBeforeOpen read them back from the owner. The current key and reference are taken
    // before the reload, so that the same row is looked for afterwards. Without a driver only the
    // footer and the heading below are brought up to date.
    if (owner->PBrowser && owner->PBrowser->UsedDriver) {
        owner->brCol2Key = col2key;
        owner->brFormat = brFormat;
        owner->lwHeader = AHeader;
        if (DBControl) {
            QString felder = sFelder;
            felder.remove(QLatin1Char(' '));
            owner->FDFelder = felder;
            owner->FDHeader = owner->lwHeader;
            SetHeaderFooterPrim2(start, owner->GetCurrentKeyStr(), GetCurrentDatRef(), eBrowRefExakt,
                                 updateerzwingen, aktualisierebrowser);
        }
    }
    // A footer made of the single character 254 is treated like an empty one and stored as an
    // empty string.
    owner->lwFooter = (AFooter.isEmpty() || AFooter == QString(QChar(254))) ? QString() : AFooter;
    if (OnGetueberschrift)
        OnGetueberschrift();
}

void ThpBrowDBListeCtrl::SetHeaderFooterPrim2(bool start, const TKeyStr& NewKeyStr, qint64 NewRef,
                                              enumBrowRefMode RefMode, bool updateerzwingen, bool aktualisieren)
{
    (void)start;
    if (!DBControl)
        return;
    // SetDataQueryPrim reports the errors inside its own try block itself, so this catch is for
    // the steps around it, such as building the condition in NaechsteAbfrage.
    if (aktualisieren) {
        try {
            SetDataQuery(updateerzwingen, NewKeyStr, NewRef, RefMode);
        } catch (const std::exception& e) {
            // The list stays as it was; the operator learns why.
            zeigeDBFehlermeldung(QString::fromUtf8("Die Liste konnte nicht neu gelesen werden; sie zeigt den "
                                                   "vorigen Stand."),
                                 QString::fromUtf8(e.what()));
        }
    }
}

void ThpBrowDBListeCtrl::SetAndUpdateBrowserEx(const TKeyStr& NewKeyStr, qint64 NewRef, enumBrowRefMode RefMode,
                                               bool updateerzwingen)
{
    // The marks are dropped before the new query. With StartOhneAktualisierung set no data is
    // read, but the list is still redrawn.
    owner->internselect_LoescheAlleMarker();
    SetHeaderFooterPrim2(true, NewKeyStr, NewRef, RefMode, updateerzwingen, !owner->StartOhneAktualisierung);
    Redraw(0);
}

void ThpBrowDBListeCtrl::SetDataQuery(bool updateerzwingen, const TKeyStr& NewKeyStr, qint64 NewRef,
                                      enumBrowRefMode RefMode)
{
    if (!SqlZugriff())
        return;
    ShowHint(false);
    QString sordert, sorderq;
    TSqlBedingung swhere;
    // Fills the two order strings and the condition through references; the call below passes them
    // on unchanged.
    NaechsteAbfrage(NewKeyStr, NewRef, RefMode, sordert, sorderq, swhere);
    SetDataQueryPrim(sordert, sorderq, true, swhere, owner->FDHeader, updateerzwingen, NewKeyStr, NewRef, RefMode);
}

void ThpBrowDBListeCtrl::EnableControls_()
{
    if (!DBControl)
        return;
    // Repeats the last query with its remembered arguments. DisableControls_ stands in the place
    // of updateerzwingen: if the statement is still the same, a preceding lock forces the rows to
    // be read again. It must therefore be reset only after the call.
    SetDataQueryPrim(lastdataquery_sordert, lastdataquery_sorderq, lastdataquery_orderstandard, lastdataquery_swhere,
                     lastdataquery_fdheader, DisableControls_, lastdataquery_NewKeyStr, lastdataquery_NewRef,
                     lastdataquery_RefMode);
    DisableControls_ = false;
}

// Works in three steps: decide whether the query differs from the last one, if so close, count and
// open again, then move to the wanted row. Errors are shown to the operator and not thrown on, so
// a caller can't tell from this call that the reading failed.
void ThpBrowDBListeCtrl::SetDataQueryPrim(const QString& sordert, const QString& sorderq, bool orderstandard,
                                          const TSqlBedingung& swhere, const QString& fdheader, bool updateerzwingen,
                                          const TKeyStr& NewKeyStr, qint64 NewRef, enumBrowRefMode RefMode)
{
    (void)sordert;
    Protokoll(QStringLiteral("ThpBrowDBListeCtrl.SetDataQueryPrim in"));
    owner->sperrecalcfields = false;
    // The old lock is kept and put back at the end, because this method can run inside a caller
    // that has already locked. The restoring lines stand behind the catch, so they are reached
    // after a reported error too.
    const bool altSperre = owner->sperreafterscroll;
    owner->sperreafterscroll = true;
    TdbTreiber* drv = owner->PBrowser ? owner->PBrowser->UsedDriver : nullptr;
    try {
        if (!drv || !drv->SqLiteTreiber)
            throw std::runtime_error("Die Tabelle der Liste liegt nicht in SQLite");
        // The values belong to the statement: another value is another query.
        QString werteText;
        for (const QVariant& v : swhere.werte)
            werteText += QLatin1Char('|') + v.toString();
        const QString sqltext = sorderq + swhere.sql + werteText;
        // The header takes part in the comparison because the calculated fields are derived from
        // it; limit and grouping do so because they aren't contained in sqltext.
        const bool unveraendert = m_daten->isOpen() && sqltext == altsqltext && altFDHeader == fdheader
                                  && owner->FDLimit == altlimit && owner->FDGroupBy == altgroupby;
        bool neu = false;
        if (!unveraendert) {
            m_daten->close();
            arrZellen.clear();
            owner->sperrecalcfields = true;
            // Remembered before the opening has succeeded, which does no harm: after a failure the
            // data set is closed, so the isOpen test above makes the next call try again.
            altsqltext = sqltext;
            altlimit = owner->FDLimit;
            altgroupby = owner->FDGroupBy;
            neu = true;
            TBrowAbfrage a;
            a.tabelle = QTableName;
            a.order = sorderq;
            a.where = swhere;
            a.groupBy = owner->FDGroupBy;
            a.limit = owner->FDLimit;
            a.orderStandard = orderstandard;
            QString fehler;
            if (!browSelectBauen(a, m_abfrage, &fehler))
                throw std::runtime_error(fehler.toStdString());
            // The count of what the statement shows: a row limit or a
            // grouping bounds it, so those are counted over the statement
            // itself (a plain count(*) beside them counts the whole table
            // or the first group).
            const QString klausel = m_abfrage.sql.mid(int(QStringLiteral("select * ").size()));
            // klausel is the statement without its first nine characters, so "select * from T"
            // leaves "from T" and the count becomes "select count(*) from T". This holds only
            // while browSelectBauen starts its statement with exactly "select * ".
            if (a.limit == 0 && a.groupBy.trimmed().isEmpty())
                m_zaehlung = TSqlBedingung(QStringLiteral("select count(*) ") + klausel, m_abfrage.werte);
            else
                m_zaehlung = TSqlBedingung(QStringLiteral("select count(*) from (") + m_abfrage.sql
                                               + QLatin1Char(')'),
                                           m_abfrage.werte);
            // A count that fails or gives null leaves 0 and doesn't stop the opening. FilterCount
            // is then 0 as well, and DataSourceDataChange leaves the scroll bar alone.
            dbcount = 0;
            bool ok = false;
            const QVariant n = drv->SqLiteTreiber->connection()->scalar(m_zaehlung.sql, m_zaehlung.werte, &ok);
            if (ok && !n.isNull())
                dbcount = n.toInt();
            // The limit is given to the data set as an argument of its own, so the order text is
            // built here with limit 0.
            m_daten->setQuelle(drv->SqLiteTreiber->connection(), QTableName,
                               OrderSpalten(browOrderMitLimit(QTableName, sorderq, 0, orderstandard)), swhere,
                               owner->FDGroupBy, owner->FDLimit);
            // The window holds two screens of rows plus two: 20 panels, also assumed without a
            // grid, make 42 rows. Both sizes are set before the open call.
            const int panels = DBControl ? DBControl->PanelCount() : 20;
            m_daten->setSichtbar(panels);
            m_daten->setFensterGroesse(2 * panels + 2);
            warbeforeopen = false;
            if (oProgrammFkt)
                oProgrammFkt->SQLMonitor(QStringLiteral("DB open ") + QTableName, 0);
            if (!m_daten->open(false))
                throw std::runtime_error(m_daten->lastError().toStdString());
            // Despite its name FDQueryBeforeOpen runs after the opening here. The flag was cleared
            // above and is set by that method, so the fields are not set up a second time if it
            // has already run.
            if (!warbeforeopen && altFDHeader != fdheader)
                FDQueryBeforeOpen();
            FilterCount = dbcount;
        }
        altFDHeader = fdheader;
        bool aufgefrischt = false;
        // A query that was just opened holds fresh rows, so only an unchanged one needs to be read
        // again.
        if (!neu && updateerzwingen) {
            refresh_Position(true);
            aufgefrischt = true;
        }
        const bool felder = !m_daten->fieldNames().isEmpty();
        const QString keyText = browKeyText(NewKeyStr);
        // The target is chosen in a fixed order: a reference of at least 1 wins, then a key text,
        // and with neither of them RefMode alone decides. Without fields there is nothing to move
        // in.
        if (NewRef >= 1 && felder) {
            const qint64 akt = GetCurrentDatRef();
            const bool eineZeile = neu && FilterCount == 1;
            // Saves a needless move: after a refresh that already stands on NewRef all four parts
            // are false and the row stays. An unchanged list that was not refreshed is positioned
            // in any case.
            if (akt != NewRef || (!neu && !aufgefrischt) || (neu && RefMode == eBrowRefErste) || eineZeile) {
                switch (RefMode) {
                case eBrowRefErste: m_daten->first(); break;
                case eBrowRefLetzte: m_daten->last(); break;
                case eBrowRefExakt:
                case eBrowRefNaechste: LastResultLocate = m_daten->locate(NewRef); break;
                case eBrowRefNone: break;
                }
            }
        } else if (!keyText.isEmpty() && felder) {
            switch (RefMode) {
            case eBrowRefErste: m_daten->first(); break;
            case eBrowRefLetzte: m_daten->last(); break;
            case eBrowRefNone: break;
            case eBrowRefExakt:
            case eBrowRefNaechste:
                // Searches only if the current row has another key or there is no current row. The
                // key text is split at "||" into one value per part, so "A||17" searches with "A"
                // and "17".
                if (owner->GetCurrentKeyStr() != NewKeyStr || m_daten->aktIndex() < 0) {
                    QVariantList werte;
                    for (const QString& t : keyText.split(QStringLiteral("||")))
                        werte << t;
                    m_daten->findNearest(werte);
                }
                break;
            }
        } else if (felder) {
            // Without a target, exact means the first row and next means the last one.
            switch (RefMode) {
            case eBrowRefExakt:
            case eBrowRefErste: m_daten->first(); break;
            case eBrowRefLetzte:
            case eBrowRefNaechste: m_daten->last(); break;
            case eBrowRefNone: break;
            }
        }
    } catch (const std::exception& e) {
        zeigeDBFehlermeldung(QString::fromUtf8("Die Liste der Tabelle \"%1\" konnte nicht gelesen oder nicht auf "
                                               "den gesuchten Eintrag gestellt werden.")
                                 .arg(QTableName),
                             QString::fromUtf8(e.what()));
    }
    // Reached with and without an error, so neither lock can stay on, and the grid is repainted
    // with whatever the data set now holds.
    owner->sperrecalcfields = false;
    owner->sperreafterscroll = altSperre;
    ZeigeFenster();
    Protokoll(QStringLiteral("ThpBrowDBListeCtrl.SetDataQueryPrim out"));
}

void ThpBrowDBListeCtrl::FDQueryBeforeOpen()
{
    // inqueryopen stops the method from entering itself again. An unchanged header needs no new
    // fields, which is why altFDHeader may be overwritten only after this test.
    if (inqueryopen || altFDHeader == owner->FDHeader)
        return;
    inqueryopen = true;
    try {
        altFDHeader = owner->FDHeader;
        // Cuts the list to the stored fields. Otherwise calculated fields of the previous header
        // would pass for stored columns and would be missing after clearCalcFields.
        const QStringList gespeichert = m_daten->fieldNames().mid(0, m_daten->storedFieldCount());
        QStringList calc;
        browSpaltenAusHeader(owner->FDHeader, owner->FDFelder, gespeichert, &calc);
        m_daten->clearCalcFields();
        FDAnzCalcFields = 0;
        FDCalcFields.clear();
        for (const QString& c : calc) {
            // A field the data set refuses is left out of both the count and the list. Each
            // accepted name gets a semicolon in front, so two fields a and b give ";a;b" and a
            // count of 2.
            if (!m_daten->addCalcField(c))
                continue;
            ++FDAnzCalcFields;
            FDCalcFields += QLatin1Char(';') + c;
        }
    } catch (...) {
        // The caller shows why the fields could not be set up.
        inqueryopen = false;
        throw;
    }
    warbeforeopen = true;
    inqueryopen = false;
}

void ThpBrowDBListeCtrl::BrowGridFDQueryCalcFields(TBrowDBDaten& DataSet)
{
    // Each fetched row is filled once, as it arrives (the data set keeps
    // the values), so no cursor move needs to hold this back.
    if (owner->FOnCalcFields)
        owner->FOnCalcFields(DataSet);
}

void ThpBrowDBListeCtrl::ZeigeFenster()
{
    if (!DBControl)
        return;
    // The scroll bar is moved first; update() then only requests a repaint, and Qt merges several
    // requests into one.
    DataSourceDataChange();
    DBControl->update();
}

bool ThpBrowDBListeCtrl::refresh_Position(bool neueinlesen)
{
    // Keeps the cursor on its row across a reload. The result tells whether the same reference is
    // current again, so it turns false when the row has disappeared from the list.
    const bool altSperre = owner->sperreafterscroll;
    owner->sperreafterscroll = true;
    bool result = true;
    try {
        if (!m_daten->isOpen()) {
            // With fewer than two loaded rows there is no position to defend, so the rows are read
            // again even if neueinlesen is false.
            result = true;
        } else if (m_daten->zeilen().size() < 2) {
            m_daten->refresh();
        } else {
            // Has to be read before the refresh, which may put the cursor on another row.
            const qint64 h = GetCurrentDatRef();
            if (neueinlesen)
                m_daten->refresh();
            if (GetCurrentDatRef() != h)
                m_daten->locate(h);
            result = GetCurrentDatRef() == h;
        }
    } catch (const std::exception& e) {
        zeigeDBFehlermeldung(QString::fromUtf8("Die Liste konnte nicht neu eingelesen werden."),
                             QString::fromUtf8(e.what()));
    }
    owner->sperreafterscroll = altSperre;
    ZeigeFenster();
    return result;
}

void ThpBrowDBListeCtrl::refresh_Position2()
{
    // The plain variant: it doesn't restore the row, sets no scroll lock and lets exceptions
    // through to the caller.
    m_daten->refresh();
    ZeigeFenster();
}

qint64 ThpBrowDBListeCtrl::GetCurrentDatRef()
{
    // 0 stands for "no reference": closed data, no hrowID field, no current row or a value that is
    // not a number. It matches SetDataQueryPrim, which searches by reference only from 1 upwards.
    if (!m_daten->isOpen() || !m_daten->hasField(QStringLiteral("hrowID")) || m_daten->aktIndex() < 0)
        return 0;
    bool ok = false;
    const qint64 r = m_daten->fieldValue(QStringLiteral("hrowID")).toLongLong(&ok);
    return ok ? r : 0;
}

bool ThpBrowDBListeCtrl::GetCurrentRec()
{
    // Mind the sense of the result: true means that there is no usable current record, false that
    // a row with a positive reference is current.
    if (!m_daten->isOpen() || m_daten->fieldNames().isEmpty() || m_daten->aktIndex() < 0)
        return true;
    return GetCurrentDatRef() <= 0;
}

QString ThpBrowDBListeCtrl::GetFeldWert(const QString& Feldname)
{
    // An unknown field, a missing row and an empty value all give an empty string, so the caller
    // can't tell them apart.
    if (!m_daten->hasField(Feldname) || m_daten->aktIndex() < 0)
        return QString();
    return m_daten->fieldValue(Feldname).toString();
}

void ThpBrowDBListeCtrl::DataSourceDataChange()
{
    if (statechangenichtbeachten || !owner->VertScrollBar || FilterCount <= 0 || !m_daten->isOpen())
        return;
    // Translates the record number into the range of the bar, with FilterCount as the total. A
    // negative result means the bar stays where it is.
    const int pos = browScrollPosition(int(m_daten->recNo()), owner->VertScrollBar->maximum(), FilterCount);
    if (pos >= 0)
        owner->VertScrollBar->setValue(pos);
}

int ThpBrowDBListeCtrl::ZeileVonPanel(int index) const
{
    if (!m_daten->isOpen() || index < 0)
        return -1;
    // Counts within the loaded rows, not within the whole table: with row 5 at the top, panel 3
    // shows row 8. If only rows 0 to 7 are loaded the panel is empty and the result is -1.
    const int z = m_daten->obenIndex() + index;
    return z < m_daten->zeilen().size() ? z : -1;
}

QVariant ThpBrowDBListeCtrl::PanelWert(int index, const QString& feld) const
{
    const int z = ZeileVonPanel(index);
    // An empty panel gives an invalid QVariant, which a caller can tell from a stored empty text.
    if (z < 0)
        return QVariant();
    return m_daten->wert(z, m_daten->findField(feld));
}

QVariant ThpBrowDBListeCtrl::FeldWert(const QString& feld) const
{
    // Reads from the row in m_malZeile and not from the current one, so the cursor doesn't have to
    // move for it. A negative value means no row is set.
    if (m_malZeile < 0)
        return QVariant();
    return m_daten->wert(m_malZeile, m_daten->findField(feld));
}

} // namespace melvok
