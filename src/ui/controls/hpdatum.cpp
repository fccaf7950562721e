// ThpDatum: the date and time field.
#include "ui/controls/hpdatum.h"
#include "core/services/statistikentype.h"

#include "ui/controls/hpbitbtn.h"
#include "ui/forms/bildressourcen.h"
#include "ui/forms/hpform.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLocale>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimeEdit>
#include <QToolButton>

#include <algorithm>

namespace melvok {

namespace {

// Builds a text field for a date or, once switched, a time of day, with step arrows and a popup
// picker inside one edit control. The constructor hangs its handlers on the hooks that ThpEdit
// calls for focus, keys, clicks and resizing, so most work starts there. Steps and picks read and
// write the text through GetValue and SetValue, and ZeitStattDatum decides which of the two forms
// applies. The popup frame may live under another parent than the field, which is why focus, key
// and destruction handling ask for it separately.
const QString hpdPicDatum = QStringLiteral("dd.mm.yyyy");
const QString hpdPicZeit = QStringLiteral("hh:mm");
constexpr int hpdUpDownBreite = 14;

} // namespace

// --- The stepper -------------------------------------------------------------

TUpDown::TUpDown(QWidget* parent) : QWidget(parent)
{
    m_hoch = new QToolButton(this);
    m_runter = new QToolButton(this);
    m_hoch->setArrowType(Qt::UpArrow);
    m_runter->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {m_hoch, m_runter}) {
        // Without focus of their own the arrows leave the caret in the field, so a step does not
        // count as leaving it and sets off no completion of the text.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        b->setAutoRepeat(true);
        b->setIconSize(QSize(7, 7));
    }
    connect(m_hoch, &QToolButton::clicked, this, [this] {
        if (OnClick)
            OnClick(true);
    });
    connect(m_runter, &QToolButton::clicked, this, [this] {
        if (OnClick)
            OnClick(false);
    });
    setFocusPolicy(Qt::NoFocus);
}

void TUpDown::resizeEvent(QResizeEvent*)
{
    // The lower arrow takes the odd pixel: a height of 19 gives 9 above and 10 below.
    const int h = height() / 2;
    m_hoch->setGeometry(0, 0, width(), h);
    m_runter->setGeometry(0, h, width(), height() - h);
}

// --- The field -------------------------------------------------------------------

ThpDatum::ThpDatum(QWidget* owner) : ThpEdit(owner)
{
    OnResize = [this](QObject*) { datumLayout(); };
    OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) { datumTaste(key); };
    // The local key is 0 for other characters too, so c is tested again before it is cleared. A
    // cleared c tells ThpEdit::keyPressEvent that the character is used up.
    OnKeyPress = [this](QObject*, QChar& c) {
        int key = c == QChar(27) ? int(Qt::Key_Escape) : 0;
        datumTaste(key);
        if (key == 0 && c == QChar(27))
            c = QChar();
    };
    OnClick = [this](QObject*) {
        HideKalenderOderZeitpicker();
        datumRepaint();
    };
    OnEnter = [this](QObject* s) { eonenter(s); };
    OnExit = [this](QObject* s) { eonexit(s); };
    erstaufruf = true;
    SetDataType(dtString);
    setText(QString());
    setMaxLength(10);

    UpDown = new TUpDown(this);
    UpDown->setFixedWidth(hpdUpDownBreite);
    UpDown->move(UpDown->x(), 0);
    UpDown->OnClick = [this](bool hoch) { guarded(fensterForm(), [&] { Schritt(hoch); }); };

    FBtn = neuerFeldButton("HPBDATUM", 1, bkKDatum);
    FBtn->SetLayout(blGlyphTop);
    FBtn->SetMargin(-1);
    FBtn->resize(20, FBtn->height());
    FBtn->OnClick = [this] { KalenderKlick(); };
    FBtn->show();

    CalBG = new QFrame(this);
    // FCalBG watches the same frame as CalBG but turns null when the frame is destroyed, which can
    // happen through its container before the field goes.
    FCalBG = CalBG;
    CalBG->hide();
    CalBG->setFrameShape(QFrame::Box);
    CalBG->setLineWidth(1);
    CalBG->setAutoFillBackground(true);
    CalBG->move(0, 23);

    resize(20 + hpdUpDownBreite + 75, 23);

    Calendar_ = new QCalendarWidget(CalBG);
    Calendar_->hide();
    Calendar_->setFirstDayOfWeek(Qt::Monday);
    // Month and day names in the program's language, not the machine's.
    Calendar_->setLocale(QLocale(GlobSprache == 1 ? QLocale::German : QLocale::English));
    Calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar_->setGridVisible(false);
    Calendar_->setFont(QApplication::font());
    {
        QPalette p = Calendar_->palette();
        p.setColor(QPalette::Base, QColor(0xF4, 0xF4, 0xF4));
        Calendar_->setPalette(p);
    }
    // Qt sends activated on a double click or on Return, so moving about the calendar writes
    // nothing to the field yet.
    connect(Calendar_, &QCalendarWidget::activated, this, [this](QDate d) {
        guarded(fensterForm(), [&] { nimmDatum(d); });
    });
    filtereTasten(Calendar_);

    ZeitPicker = new QTimeEdit(CalBG);
    ZeitPicker->hide();
    ZeitPicker->setDisplayFormat(QStringLiteral("HH:mm"));
    ZeitPicker->setFixedHeight(23);
    filtereTasten(ZeitPicker);

    // The field lost the focus when it went into the popup, so no focusOutEvent of its own can do
    // this. A null neu, when no widget takes the focus, closes the popup too.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* alt, QWidget* neu) {
        // The focus leaving the popup for another control closes it.
        if (alt && imPopup(alt) && !imPopup(neu) && neu != this && KalenderOderZeitpickerSichtbar())
            HideKalenderOderZeitpicker();
    });

    datumLayout();
    if (oDates)
        clickdatum = ToDates::DateToDateTime(oDates->Today());
}

// A frame that is still the field's child is left to Qt's own deletion of children. A null FCalBG
// means that its container has already deleted it.
ThpDatum::~ThpDatum()
{
    // The popup may have moved to a container of the field: it goes with it.
    if (FCalBG && FCalBG->parentWidget() != this)
        delete FCalBG.data();
}

IhpBitBtn* ThpDatum::btn_() const { return FBtn.data(); }

// Keys and clicks arrive at the inner widgets, not at the picker as a whole, so the filter sits on
// each descendant. Children created after this call are not covered.
void ThpDatum::filtereTasten(QWidget* w)
{
    w->installEventFilter(this);
    for (QWidget* k : w->findChildren<QWidget*>())
        k->installEventFilter(this);
}

bool ThpDatum::imPopup(const QWidget* w) const
{
    for (; w; w = w->parentWidget())
        if (w == CalBG)
            return true;
    return false;
}

// With a width of 109, a height of 23 and no scaling, the button starts at 109 - 20 - 4 = 85 and
// the 14 wide stepper at 71, both 19 high.
void ThpDatum::datumLayout()
{
    const int h = height() - 4;
    const int bw = skaliert(20);
    if (FBtn)
        FBtn->setGeometry(width() - bw - 4, 2, bw, h);
    if (UpDown && FBtn)
        UpDown->setGeometry(FBtn->x() - UpDown->width(), 2, UpDown->width(), h);
    QMargins m = textMargins();
    // The text ends where the leftmost visible part begins: a margin of 109 - 71 = 38 with the
    // stepper, 109 - 85 = 24 without. isHidden is also right before the window is shown, when
    // isVisible would still be false.
    m.setRight(FBtn ? width() - (UpDown && !UpDown->isHidden() ? UpDown->x() : FBtn->x()) : 0);
    setTextMargins(m);
}

void ThpDatum::datumRepaint()
{
    if (FBtn)
        FBtn->update();
    if (UpDown)
        UpDown->update();
}

// Setting key to 0 reports it as used up to the caller. Esc is taken only while the popup is open;
// otherwise it keeps its usual effect.
void ThpDatum::datumTaste(int& key)
{
    if (key == Qt::Key_Escape && KalenderOderZeitpickerSichtbar()) {
        HideKalenderOderZeitpicker();
        key = 0;
    }
    datumRepaint();
}

void ThpDatum::Schritt(bool hoch)
{
    // The two flags work as an exclusive or: the upper arrow goes forward by default and backward
    // when PfeilHochFrueher is set.
    const bool naechster = hoch != PfeilHochFrueher;
    QString t;
    GetValue(t);
    if (!ZeitStattDatum) {
        // An empty or unreadable date is replaced by today before the step, so the first upward
        // click gives tomorrow, not today.
        std::int32_t j = ToDates::DateStringToDate(t, hpdPicDatum);
        if (j == UngueltigesDatum && oDates)
            j = oDates->Today();
        j = ToDates::IncDate(j, naechster ? 1 : -1, 0, 0);
        SetValue(ToDates::DateToDateString(j, hpdPicDatum));
    } else {
        // A blank field holds no time (as a blank one holds no date): the
        // step starts from now, not from midnight.
        std::int32_t z = t.trimmed().isEmpty() ? UngueltigeZeit : ToDates::TimeStringToTime(t, hpdPicZeit);
        std::uint8_t h = 0, m = 0, s = 0;
        if (z != UngueltigeZeit)
            ToDates::TimeToHMS(z, h, m, s);
        if (z == UngueltigeZeit || !ToDates::ValidTime(h, m, s))
            z = oDates ? oDates->CurrentTime() : 0;
        z = naechster ? ToDates::IncTime(z, 0, 1, 0) : ToDates::DecTime(z, 0, 1, 0);
        SetValue(ToDates::TimeToTimeString(z, hpdPicZeit));
    }
}

void ThpDatum::KalenderKlick()
{
    QWidget* popup = ZeitStattDatum ? static_cast<QWidget*>(ZeitPicker) : static_cast<QWidget*>(Calendar_);
    // 1. The popup's container: the fixed one, else the field's container,
    // or a higher one where that is too low for the calendar.
    if (calbgparent) {
        // The popup is a child widget and is clipped by its container. This one must be an
        // ancestor of the field, because mapTo below converts the position only to ancestors.
        if (CalBG->parentWidget() != calbgparent)
            CalBG->setParent(calbgparent);
    } else if (parentWidget()) {
        if (CalBG->parentWidget() != parentWidget())
            CalBG->setParent(parentWidget());
        // Climbs at most six levels and stops at the first container as high as the popup, or at
        // the top.
        for (int i = 0; i < 6; ++i) {
            QWidget* c = CalBG->parentWidget();
            if (c->height() < popup->sizeHint().height() && c->parentWidget())
                CalBG->setParent(c->parentWidget());
            else
                break;
        }
    }
    QWidget* c = CalBG->parentWidget();
    // 2. Colour and place: the field's lower-left corner.
    QPalette pal = CalBG->palette();
    pal.setColor(QPalette::Window, c->palette().color(QPalette::Window));
    CalBG->setPalette(pal);
    QPoint p = c == this ? QPoint(0, height()) : mapTo(c, QPoint(0, height()));
    // 3. Measure and fit into the container.
    // The calendar reads in the field's size of type.
    if (popup->isHidden())
        popup->setFont(font());
    // Asked only after the font is set, since the hint depends on it.
    QSize sz = popup->sizeHint();
    if (popup == Calendar_) {
        // The calendar's own size hint leaves the day-name columns too narrow
        // for the longer German short names at larger fonts ("Mo." elided).
        const QFontMetrics fm(popup->font());
        int breitester = 0;
        for (int tag = 1; tag <= 7; ++tag)
            breitester = std::max(breitester, fm.horizontalAdvance(popup->locale().dayName(tag, QLocale::ShortFormat)));
        // Seven columns, each with the widest name, two blanks and 4 pixels: a name of 20 and a
        // blank of 4 need 7 * 32 = 224. A larger size hint stays.
        sz.setWidth(std::max(sz.width(), 7 * (breitester + 2 * fm.horizontalAdvance(QLatin1Char(' ')) + 4)));
    }
    const int pw = sz.width() + 2;
    const int ph = sz.height() + 2;
    if (!ZeitStattDatum && p.x() + pw > c->width())
        p.setX(c->width() - pw);
    // No room below puts the popup above and beside the field. With the field's top at 300, its
    // height 23 and a popup of 180, y goes from 323 to 323 - 226 = 97. x moves right by one field
    // width, or to one width left of its start if that overruns the edge.
    if (p.y() + ph > c->height()) {
        p.setY(p.y() - (2 * height() + sz.height()));
        p.setX(p.x() + width());
        if (p.x() + pw > c->width())
            p.setX(p.x() - 2 * width());
    }
    // In a container that is too small the upper left corner stays visible and the overhang falls
    // to the right and below.
    p.setX(std::max(0, p.x()));
    p.setY(std::max(0, p.y()));
    CalBG->setGeometry(p.x(), p.y(), pw, ph);
    popup->setGeometry(1, 1, sz.width(), sz.height());
    // 4. Toggle.
    const bool zeigen = popup->isHidden();
    if (zeigen && !ZeitStattDatum && Calendar_) {
        // 5. The calendar opens on the field's date, else today.
        QString t;
        GetValue(t);
        std::int32_t j = ToDates::DateStringToDate(t, hpdPicDatum);
        if (j == UngueltigesDatum && oDates)
            j = oDates->Today();
        int d = 0, m = 0, y = 0;
        ToDates::DateToDMY(j, d, m, y);
        // Selecting by program does not send activated, so opening the calendar leaves the field's
        // text alone.
        Calendar_->setSelectedDate(QDate(y, m, d));
    }
    // The toggle goes by the picker's own hidden flag, which a change of the frame's parent does
    // not touch; the frame itself is hidden by such a move and must be shown again.
    popup->setVisible(zeigen);
    CalBG->setVisible(zeigen);
    if (zeigen)
        CalBG->raise();
    erstaufruf = false;
}

void ThpDatum::HideKalenderOderZeitpicker()
{
    // KalenderOderZeitpickerSichtbar looks at the pickers, not at the frame, so hiding the frame
    // alone would still count as open.
    if (Calendar_)
        Calendar_->hide();
    if (ZeitPicker)
        ZeitPicker->hide();
    if (CalBG)
        CalBG->hide();
}

bool ThpDatum::KalenderOderZeitpickerSichtbar() const
{
    return (Calendar_ && !Calendar_->isHidden()) || (ZeitPicker && !ZeitPicker->isHidden());
}

void ThpDatum::SetZeitStattDatum()
{
    ZeitStattDatum = true;
    if (FBtn) {
        FBtn->SethpKindXv5(bkKUhrzeit);
        FBtn->SetSpacing(0);
        if (TFormBildressourcen* store = TBildressourcenFkt::Allg()) {
            const QPixmap uhr = store->Bild(QStringLiteral("HPBUHRZEIT"), 12, 12);
            // The glyph is replaced only if the store has the picture; otherwise the button keeps
            // what its kind gave it.
            if (!uhr.isNull())
                FBtn->SetGlyph(uhr);
        }
    }
}

void ThpDatum::HideUpDown()
{
    if (UpDown)
        UpDown->hide();
    // Hiding the stepper does not resize the field, so the layout is run by hand to give its room
    // to the text.
    datumLayout();
}

void ThpDatum::nimmDatum(QDate d)
{
    SetValue(ToDates::DMYtoDateString(hpdPicDatum, d.day(), d.month(), d.year()));
    if (oDates)
        clickdatum = ToDates::DateToDateTime(ToDates::DMYtoDate(d.day(), d.month(), d.year()));
    // The popup closes before the focus returns. zurueckAusPopup then removes the selection that
    // entering the field makes, so the next key does not overwrite the picked value.
    HideKalenderOderZeitpicker();
    zurueckAusPopup();
}

void ThpDatum::nimmZeit()
{
    const QTime t = ZeitPicker->time();
    SetValue(ToDates::TimeToTimeString(
        ToDates::HMStoTime(std::uint8_t(t.hour()), std::uint8_t(t.minute()), 0), hpdPicZeit));
    HideKalenderOderZeitpicker();
    zurueckAusPopup();
}

bool ThpDatum::eventFilter(QObject* o, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !imPopup(w))
        return ThpEdit::eventFilter(o, e);
    if (e->type() == QEvent::KeyPress) {
        // The popup's keys go to the field's key handlers first: Esc closes
        // the popup there and goes no further.
        auto* k = static_cast<QKeyEvent*>(e);
        // OnKeyDown may set this copy to 0, which ends the event here. In date mode Return passes
        // on to the calendar, which answers with activated.
        int key = k->key();
        if (OnKeyDown)
            guarded(fensterForm(), [&] { OnKeyDown(this, key, k->modifiers()); });
        if (key == 0)
            return true;
        if (ZeitStattDatum && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            guarded(fensterForm(), [&] { nimmZeit(); });
            return true;
        }
        // Keeps Esc inside the popup even where no handler has used it up.
        if (key == Qt::Key_Escape)
            return true;
    } else if (e->type() == QEvent::MouseButtonDblClick && ZeitStattDatum && imPopup(w)
               && (w == ZeitPicker || w->parentWidget() == ZeitPicker)) {
        guarded(fensterForm(), [&] { nimmZeit(); });
        return true;
    }
    return ThpEdit::eventFilter(o, e);
}

void ThpDatum::focusOutEvent(QFocusEvent* e)
{
    // Moving into the popup is no leaving of the field.
    if (imPopup(QApplication::focusWidget())) {
        // Calls QLineEdit directly to pass over ThpEdit's version, which would run OnExit,
        // complete the half-typed text and close the popup just entered.
        QLineEdit::focusOutEvent(e);
        return;
    }
    ThpEdit::focusOutEvent(e);
}

void ThpDatum::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange) {
        const bool an = !testAttribute(Qt::WA_Disabled);
        // WA_Disabled is the opposite of enabled, so equality means that the button disagrees with
        // the field; only then is it switched.
        if (FBtn && FBtn->testAttribute(Qt::WA_Disabled) == an)
            FBtn->setEnabled(an);
        if (UpDown && UpDown->testAttribute(Qt::WA_Disabled) == an)
            UpDown->setEnabled(an);
    }
    ThpEdit::changeEvent(e);
}

void ThpDatum::eonenter(QObject* Sender)
{
    ThpEdit::eonenter(Sender);
    // Coming back from the popup also ends here, so the field never holds the focus with a popup
    // left over from before.
    HideKalenderOderZeitpicker();
    datumRepaint();
}

// Runs through OnExit, so a move into the popup does not reach it.
void ThpDatum::eonexit(QObject* Sender)
{
    ThpEdit::eonexit(Sender);
    // Time mode completes by the time rule: a partly typed time is no date.
    if (ZeitStattDatum)
        KorrekturZeitEingabe();
    else
        KorrekturDatumEingabe();
    HideKalenderOderZeitpicker();
    datumRepaint();
}

} // namespace melvok
