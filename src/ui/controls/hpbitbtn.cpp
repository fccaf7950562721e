// ThpBitBtn and its glyph.
#include "ui/controls/hpbitbtn.h"

#include "ui/forms/bildressourcen.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/hpform.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

// The controls' pictures are compiled into this static library; their
// resource joins the forms' glyphs under the same prefix, registered before
// the picture store reads its names (outside any namespace).
static int registriereControlsBilder()
{
    // A static library's resource does not register itself, and the macro's reference to the
    // generated symbol also keeps the linker from dropping it.
    Q_INIT_RESOURCE(controls);
    return 1;
}
[[maybe_unused]] static const int g_controlsBilderRegistriert = registriereControlsBilder();

namespace melvok {

namespace {

constexpr int kSplitBreite = 17;    // the arrow part of a split button
constexpr int kMenueTreffer = 13;   // a press this near the right edge hits the menu
constexpr int kPfeilAbzugMenue = 12;
constexpr TColor kGrauText = 0x808080;

// The top and left strips stop one pixel short, so the top right and bottom left corners belong to
// the second colour. For a 10 by 5 rectangle at 0,0 the top strip covers x 0 to 8, and the right
// column x = 9 runs the full height.
void kante(QPainter& p, const QRect& r, const QColor& obenLinks, const QColor& untenRechts)
{
    if (r.width() < 2 || r.height() < 2)
        return;
    p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), obenLinks);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), obenLinks);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), untenRechts);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), untenRechts);
}

} // namespace

// --- TButtonGlyph ---------------------------------------------------------------------

void TButtonGlyph::SetGlyph(const QPixmap& bild)
{
    FOriginal = bild;
    const QSize s = bild.deviceIndependentSize().toSize();
    // A 64x16 bitmap gives 4 cells, while 80x16 would give 5 and so counts as one picture. A width
    // that is no whole multiple, or an empty bitmap, leaves the earlier count standing; the caller
    // then sets it with SetNumGlyphs.
    if (s.height() > 0 && s.width() % s.height() == 0) {
        const int n = s.width() / s.height();
        FNumGlyphs = n < 5 ? std::max(n, 1) : 1;
    }
}

QSize TButtonGlyph::ZellGroesse() const
{
    if (FOriginal.isNull())
        return {};
    const QSize s = FOriginal.deviceIndependentSize().toSize();
    // The division is sound because FNumGlyphs starts at 1 and both setters keep it at 1 or more.
    return QSize(s.width() / FNumGlyphs, s.height());
}

QPixmap TButtonGlyph::Zelle(TButtonState state) const
{
    if (FOriginal.isNull())
        return {};
    int index = int(state);
    // The enumerator doubles as the cell number: bsUp 0, bsDisabled 1, bsDown 2, bsExclusive 3.
    // With two cells bsDown (2) has no cell and falls back to cell 0. The nested call for bsUp
    // ends at once, since index 0 lies below any count.
    if (index >= FNumGlyphs) {
        if (state == bsDisabled) {
            QStyleOption opt;
            const QPixmap hoch = Zelle(bsUp);
            return QApplication::style()->generatedIconPixmap(QIcon::Disabled, hoch, &opt);
        }
        index = 0;
    }
    const double dpr = FOriginal.devicePixelRatio();
    const QSize z = ZellGroesse();
    // copy() works in device pixels while ZellGroesse() is logical, hence the factor. At a ratio
    // of 2 with 16 pixel cells, cell 1 is cut from x = 32 with a size of 32x32.
    QPixmap zelle = FOriginal.copy(QRect(QPoint(int(index * z.width() * dpr), 0), z * dpr));
    zelle.setDevicePixelRatio(dpr);
    return zelle;
}

// --- ThpBitBtn ---------------------------------------------------------------------------

ThpBitBtn::ThpBitBtn(QWidget* owner) : QPushButton(owner)
{
    (void)g_controlsBilderRegistriert;
    resize(width(), 35);
    // The modal result is the button's own: set here, the builder's helper
    // only stores a value in it and the click below applies it.
    setAutoDefault(false);
    // Both roles live in dynamic properties, not in fields, so ModalResult() and Cancel() see
    // whatever was last stored there, also when it was written by property name.
    setProperty("ModalResult", mrNone);
    setProperty("Cancel", false);
    setAttribute(Qt::WA_Hover);
    // Without tracking, Qt sends move events only while a mouse button is held, and mouseMoveEvent
    // could not switch on the hot look.
    setMouseTracking(true);
    // Mouse, keyboard and programmatic clicks all arrive through this signal. The one direct call
    // to Click() is in mousePressEvent, for the menu part.
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

ThpBitBtn::~ThpBitBtn() = default;

void ThpBitBtn::SethpKind(ThpBitBtnKind k, bool ausRessource)
{
    // The same kind again is a no-op, unless a glyph set by hand has replaced the built-in one;
    // then the preset runs again and restores it.
    if (k == FhpKind && !FModifiedGlyph)
        return;
    // bkCustom has nothing to preset: caption, roles, modal result and glyph stay as the previous
    // kind or the caller left them.
    if (k == bkCustom) {
        FhpKind = k;
        update();
        return;
    }
    const TBitBtnKindDaten* d = BitBtnKindDatenZeile(k);
    // Only kinds with a built-in picture are button kinds; the others
    // serve as picture kinds (hpKindXv5) and leave the button as it is.
    if (!d)
        return;
    // Both roles are written for each preset kind, also with false, so changing from bkOK to
    // bkCancel takes the default role away again.
    SetDefault(k == bkOK || k == bkYes || k == bkUebernahme);
    SetCancel(k == bkCancel || k == bkNo);
    // A caption is kept only if ausRessource is set and the text is not empty. A design button
    // without text still gets the preset, and a call from code replaces whatever is there.
    if (d->caption && !(ausRessource && !text().isEmpty()))
        setText(QString::fromUtf8(d->caption));
    // The picture kind follows the first preset only; once it is something other than bkCustom,
    // later kinds leave it alone.
    if (FhpKindXv5 == bkCustom)
        FhpKindXv5 = k;
    SetModalResult(d->modalResult);
    // The built-in picture: the kind's glyph and its greyed twin side by side.
    {
        // Without a store, or if it has no such picture, the old glyph stays, but the kind and its
        // roles are still taken over.
        if (TFormBildressourcen* store = TBildressourcenFkt::Allg()) {
            const int g = BitBtnKindBildGroesse(k);
            const QPixmap normal = store->Bild(QString::fromLatin1(d->bild), g, g);
            if (!normal.isNull()) {
                QStyleOption opt;
                const QPixmap grau = QApplication::style()->generatedIconPixmap(QIcon::Disabled, normal, &opt);
                const double dpr = normal.devicePixelRatio();
                // The pixmap is sized in device pixels, while the painter below works in logical
                // ones. With g = 16 and a ratio of 2 it is 64x32 pixels, and the grey twin drawn
                // at logical x = 16 starts at pixel 32.
                QPixmap beide(normal.width() * 2, normal.height());
                beide.setDevicePixelRatio(dpr);
                beide.fill(Qt::transparent);
                QPainter p(&beide);
                p.drawPixmap(0, 0, normal);
                p.drawPixmap(g, 0, grau);
                // The painter has to let go of the pixmap before the glyph takes it over.
                p.end();
                FGlyph.SetGlyph(beide);
                // Set explicitly because SetGlyph finds two cells by itself only if the picture is
                // square.
                FGlyph.SetNumGlyphs(2);
            }
        }
    }
    // The glyph was filled through FGlyph and not through the button's own SetGlyph, which would
    // raise this flag. While the flag is set, hpKind() answers bkCustom whatever FhpKind holds.
    FModifiedGlyph = false;
    FhpKind = k;
    update();
}

void ThpBitBtn::SetDefault(bool d) { setzeDefault(this, d); }
void ThpBitBtn::SetCancel(bool c) { setzeCancel(this, c); }
bool ThpBitBtn::Cancel() const { return property("Cancel").toBool(); }
void ThpBitBtn::SetModalResult(int mr) { setProperty("ModalResult", mr); }
int ThpBitBtn::ModalResult() const { return property("ModalResult").toInt(); }

QPixmap ThpBitBtn::AbgeleitetesDisabled(const QPixmap& normal, bool palettenBild)
{
    if (normal.isNull())
        return {};
    if (palettenBild)
        return normal; // a palette picture keeps its look
    // This format is not premultiplied, so alpha can be changed without touching the colours, and
    // each pixel is one QRgb, as the cast below needs. An alpha of 255 becomes 85, and 0 stays 0.
    QImage bild = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < bild.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < bild.width(); ++x)
            zeile[x] = qRgba(qRed(zeile[x]), qGreen(zeile[x]), qBlue(zeile[x]), qAlpha(zeile[x]) / 3);
    }
    QPixmap ergebnis = QPixmap::fromImage(bild);
    // The image's pixels went into a new pixmap; the ratio is set again so that it keeps the
    // logical size of the normal picture.
    ergebnis.setDevicePixelRatio(normal.devicePixelRatio());
    return ergebnis;
}

void ThpBitBtn::SetImageNormal(const QPixmap& bild)
{
    fImageNormal = bild;
    // A picture given as a pixmap counts as one without palette. The flag is kept because
    // changeEvent derives the disabled picture again later.
    fImageNormalPalette = false;
    fImageDisabled = AbgeleitetesDisabled(bild);
    update();
}

void ThpBitBtn::SetImageNormal(const QImage& bild)
{
    // Read before the picture turns into a pixmap, which has no palette.
    const bool palette = bild.format() == QImage::Format_Indexed8;
    // This overload clears the palette flag and derives a faded picture, so the flag and the
    // disabled picture must be set after it, not before.
    SetImageNormal(QPixmap::fromImage(bild));
    fImageNormalPalette = palette;
    fImageDisabled = AbgeleitetesDisabled(fImageNormal, palette);
}

void ThpBitBtn::SetImageDown(const QPixmap& bild)
{
    FImageDown = bild;
    update();
}

void ThpBitBtn::SetImageOver(const QPixmap& bild)
{
    fImageOver = bild;
    update();
}

void ThpBitBtn::SetGlyph(const QPixmap& bild)
{
    FGlyph.SetGlyph(bild);
    FModifiedGlyph = true;
    update();
}

void ThpBitBtn::SetNumGlyphs(int n)
{
    // Values above 4 are cut here, before the comparison, so asking for 9 on a four-cell glyph
    // does not repaint. Values below 1 are raised by the glyph itself.
    n = std::min(n, 4);
    if (n == FGlyph.NumGlyphs())
        return;
    FGlyph.SetNumGlyphs(n);
    update();
}

// The body of a plain setter. The return leaves the setter itself, so an unchanged value causes no
// repaint.
#define MELVOK_SETTER(name, feld)                                                                                      \
    if (feld == name)                                                                                                  \
        return;                                                                                                        \
    feld = name;                                                                                                       \
    update();

void ThpBitBtn::SetLayout(TButtonLayout l) { MELVOK_SETTER(l, FLayout) }
void ThpBitBtn::SetSpacing(int s) { MELVOK_SETTER(s, FSpacing) }
void ThpBitBtn::SetStyle(TButtonStyle s) { MELVOK_SETTER(s, FStyle) }
void ThpBitBtn::SethpDeaktiviert(bool d) { MELVOK_SETTER(d, FhpDeaktiviert) }
void ThpBitBtn::SethpnichtTransparent(bool b) { MELVOK_SETTER(b, FhpnTransparent) }
void ThpBitBtn::SethpnichtTransparentColor(TColor c) { MELVOK_SETTER(c, FhpnTransparentColor) }
void ThpBitBtn::SethpnichtTransparentRahmenColor(TColor c) { MELVOK_SETTER(c, FhpnTransparentRahmenColor) }
void ThpBitBtn::SethpnichtFlat(bool b) { MELVOK_SETTER(b, FhpnFlat) }
void ThpBitBtn::SethpFlatround(bool b) { MELVOK_SETTER(b, FhpFlatround) }
void ThpBitBtn::SethpVirtSchrift(bool b) { MELVOK_SETTER(b, FhpVirtSchrift) }
void ThpBitBtn::Setzeigehauptuntergrund_startseiten(enumButtonUntergrund u) { MELVOK_SETTER(u, Fzeigehauptuntergrund) }

#undef MELVOK_SETTER

void ThpBitBtn::SetMargin(int m)
{
    if (m < -1 || m == FMargin)
        return;
    FMargin = m;
    update();
}

void ThpBitBtn::SethpMenue(QMenu* m)
{
    // Held in a QPointer: the button does not own the menu, and if the menu is deleted elsewhere
    // the pointer turns null and the button behaves as one without a menu.
    FhpMenue = m;
    update();
}

void ThpBitBtn::SethpautoWidth(int p)
{
    try {
        int w = 0;
        const QFont f = font();
        // The last paintEvent left the caption's width and the font it belongs to. While family
        // and height still match, that width is reused: 60 measured plus p = 10 gives 70, and with
        // the picture left and the default spacing of 4 the button becomes 98 wide.
        if (p >= 1 && hpTextWidth >= 2 && hpTextwidthFontName == f.family()
            && hpTextwidthFontHeight == QFontMetrics(f).height()) {
            w = p + hpTextWidth;
        } else if (p < 1) {
            w = 0;
        } else {
            // The whole caption in the window's font.
            QWidget* fenster = window();
            const QFontMetrics fm(fenster ? fenster->font() : f);
            QString zeilen = text();
            zeilen.replace(QLatin1Char('|'), QLatin1Char('\n'));
            // The huge rectangle keeps the text from being confined, so only the line breaks
            // count, and the mnemonic flag keeps the "&" out of the width.
            w = fm.boundingRect(QRect(0, 0, 10000, 10000), Qt::TextShowMnemonic, zeilen).width() + p;
        }
        if (FLayout == blGlyphLeft)
            w += FSpacing + 24;
        if (w != width()) {
            resize(w, height());
            update();
        }
    } catch (...) {
        // The width stays as it was.
    }
}

bool ThpBitBtn::IsFocused() const
{
    if (hasFocus())
        return true;
    if (!isDefault())
        return false;
    // The default button gives its look up to another focused button.
    const QWidget* fokus = window() ? window()->focusWidget() : nullptr;
    // Only another push button takes the look away. With the focus in an edit field the default
    // button keeps it, so the user still sees what Enter will press.
    return !(fokus && fokus != this && qobject_cast<const QPushButton*>(fokus));
}

void ThpBitBtn::Click()
{
    // A handler may run an event loop of its own, for instance in a dialog; a second click
    // arriving meanwhile is dropped.
    if (inclick)
        return;
    inclick = true;
    // Clears the flag on each way out, the early returns and an exception included. Otherwise the
    // button would ignore all further clicks.
    struct Zurueck {
        bool& b;
        ~Zurueck() { b = false; }
    } zurueck{inclick};
    // The button comes up before anything else happens, so it does not stay drawn pressed while a
    // handler is busy.
    if (isDown())
        setDown(false);
    FButtonState = istEnabled(this) ? bsUp : bsDisabled;
    auto* f = qobject_cast<ThpForm*>(window());
    // No help contexts exist in this program: bkHelp clicks normally.
    if (FhpKind == bkClose && f) {
        // Closing replaces the rest: neither the modal result nor OnClick is used. If the window
        // is not a ThpForm, a bkClose button goes on like any other.
        f->close();
        return;
    }
    // A split button reaches this only after a press in its arrow part; a click by keyboard leaves
    // the flag unset and runs OnClick. Without a handler any click opens the menu.
    if (FhpMenue && (hpMouseDownInMenue || !OnClick)) {
        hpMouseDownInMenue = false;
        update();
        // popup() returns at once, so inclick is free again while the menu is still open.
        FhpMenue->popup(mapToGlobal(QPoint(0, height())));
        return;
    }
    const int mr = ModalResult();
    // The result is applied first, and OnClick still runs afterwards, so a handler on a button
    // with a modal result finds the form already told to finish.
    if (mr != mrNone && f && (f->imModalLauf() || f->isModal()))
        f->done(mr);
    if (OnClick)
        guarded(f, OnClick);
}

// --- Mouse ----------------------------------------------------------------------------------

void ThpBitBtn::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && istEnabled(this)) {
        const int x = e->position().toPoint().x();
        // With a handler only the right edge counts: at a width of 100 these are x = 88 to 99.
        // Without one the whole button opens the menu, already on press and not on release.
        if (FhpMenue && (!OnClick || (width() - kMenueTreffer < x && x < width()))) {
            // Must be set before Click(), which reads it to tell the menu from the handler. The
            // base class does not see this press, so the release brings no second click through
            // the signal.
            hpMouseDownInMenue = true;
            FButtonState = bsDown;
            Click();
            e->accept();
            return;
        }
        // Clears a leftover from an earlier menu press, so the click that follows the release goes
        // to the handler.
        hpMouseDownInMenue = false;
        FButtonState = bsDown;
    }
    QPushButton::mousePressEvent(e);
}

void ThpBitBtn::mouseReleaseEvent(QMouseEvent* e)
{
    // Done before the base class, whose release handling emits clicked and so runs Click().
    if (FButtonState == bsDown)
        FButtonState = bsUp;
    QPushButton::mouseReleaseEvent(e);
}

void ThpBitBtn::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A double click counts as a second press.
    mousePressEvent(e);
}

void ThpBitBtn::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // Catches up on a hot look that enterEvent did not give, for example when the button was
    // enabled with the pointer already over it. During a press the look stays as it is.
    if (p.x() >= 0 && p.x() < width() && p.y() >= 0 && p.y() <= height() && !fMouseOverControl
        && FButtonState != bsDown) {
        fMouseOverControl = true;
        MMouse = true;
        update();
    }
    QPushButton::mouseMoveEvent(e);
}

void ThpBitBtn::enterEvent(QEnterEvent* e)
{
    QPushButton::enterEvent(e);
    MMouse = true;
    FMouseInControl = true;
    update();
    if (istEnabled(this)) {
        // The handler runs before the hot flag is set, so IsMouseOver() may still be false inside
        // it.
        if (OnMouseEnter)
            OnMouseEnter(this);
        fMouseOverControl = true;
        // Unlike update(), this paints at once and does not wait for the event loop.
        repaint();
    }
}

void ThpBitBtn::leaveEvent(QEvent* e)
{
    QPushButton::leaveEvent(e);
    MMouse = false;
    FMouseInControl = false;
    update();
    if (istEnabled(this)) {
        if (OnMouseLeave)
            OnMouseLeave(this);
        fMouseOverControl = false;
        repaint();
    }
}

void ThpBitBtn::changeEvent(QEvent* e)
{
    QPushButton::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) {
        // Derived afresh on each disabling, with the remembered palette flag, since the pixmap
        // alone could not tell.
        if (!istEnabled(this))
            fImageDisabled = AbgeleitetesDisabled(fImageNormal, fImageNormalPalette);
        FButtonState = istEnabled(this) ? bsUp : bsDisabled;
        update();
    }
}

// --- Painting ---------------------------------------------------------------------------------

TButtonState ThpBitBtn::malZustand() const
{
    // The order decides. A really disabled button is never shown down; FhpDeaktiviert comes last
    // because it only greys the look: the widget stays enabled, takes presses and then shows as
    // down.
    if (!isEnabled())
        return bsDisabled;
    if (isDown())
        return bsDown;
    return FhpDeaktiviert ? bsDisabled : bsUp;
}

void ThpBitBtn::zeichnePfeil(QPainter& p, const QRect& R, bool gedrueckt)
{
    if (OhnePfeil)
        return;
    QColor farbe = palette().color(QPalette::ButtonText);
    int x = 0, y = 0;
    if (istSplitButton()) {
        // QRect::right() is the last pixel inside, hence the + 1. At a width of 100 the arrow
        // spans x = 87 to 95, centred in the split part from 83 to 99.
        x = R.right() + 1 - 13;
        y = R.top() + R.height() / 2 - 2;
    } else {
        if (fMouseOverControl || gedrueckt) {
            // Only pure black or white text colours get a hot variant; any other colour stays the
            // same under the mouse.
            if (farbe == Qt::black)
                farbe = Qt::blue;
            else if (farbe == Qt::white)
                farbe = TColorToQColor(0xC0C0C0);
        }
        x = R.right() + 1 - 16;
        y = Pfeilzentriert ? (height() - 5) / 2 + R.top() : R.top() + 6;
    }
    // Five rows of 9, 7, 5, 3 and 1 pixels, each moved in by one, make a triangle pointing down.
    for (int i = 0; i < 5; ++i)
        p.fillRect(QRect(x + i, y + i, 9 - 2 * i, 1), farbe);
}

void ThpBitBtn::zeichneRahmenUndPfeil(QPainter& p, const QRect& R, bool gedrueckt, bool zweiterGang)
{
    const bool mitMenue = FhpMenue || (zweiterGang && OhnePfeil);
    const QColor hell = palette().color(QPalette::Light), dunkel = palette().color(QPalette::Dark);
    auto teile = [&](const QColor& a, const QColor& b) {
        // A split button gets two separate edges: at a width of 100 one around x = 0 to 82 and one
        // around the arrow part from 83 to 99.
        if (istSplitButton()) {
            kante(p, R.adjusted(0, 0, -kSplitBreite, 0), a, b);
            kante(p, QRect(R.right() + 1 - kSplitBreite, R.top(), kSplitBreite, R.height()), a, b);
        } else {
            kante(p, R, a, b);
        }
    };
    // hpwardown is left behind by a pressed drawing. It makes the next unpressed one draw the
    // raised edge once, even if the button is neither hot nor set to show its edge, and is then
    // used up.
    if (!gedrueckt && (fMouseOverControl || FhpnFlat || hpwardown)) {
        hpwardown = false;
        if (!hpFlatBeiMouseover)
            teile(hell, dunkel);
        if (mitMenue)
            zeichnePfeil(p, R, gedrueckt);
    } else if (gedrueckt) {
        // Swapping the two colours is what makes the edge look sunken. hpFlatBeiMouseover drops
        // the edge here too, but not the arrow.
        if (!hpFlatBeiMouseover)
            teile(dunkel, hell);
        if (mitMenue)
            zeichnePfeil(p, R, gedrueckt);
        hpwardown = true;
    } else if (FhpMenue && !OhnePfeil) {
        zeichnePfeil(p, R, gedrueckt);
    }
}

// Paints from back to front: background, frame, round plate, picture, caption, frame again, focus
// rectangle. R is shrunk and shifted on the way and serves only the contents after that; the
// second frame and the focus rectangle start again from rect().
void ThpBitBtn::paintEvent(QPaintEvent* e)
{
    (void)e;
    if (!isEnabled())
        MMouse = false;
    QPainter p(this);
    QRect R = rect();
    const bool gedrueckt = isDown();
    const TButtonState zustand = malZustand();

    // Background.
    QColor pinsel = palette().color(QPalette::Button);
    // Unless set opaque, the button takes its parent's window colour and so seems to have no
    // background of its own.
    if (!FhpnTransparent && parentWidget())
        pinsel = parentWidget()->palette().color(QPalette::Window);
    QColor stift = pinsel;
    int stiftBreite = 1;
    // 0 means that no colour is set, here as for the background colour below.
    if (FhpnTransparentRahmenColor != 0) {
        stift = TColorToQColor(FhpnTransparentRahmenColor);
        stiftBreite = 2;
    }
    if (FhpnTransparent && FhpnTransparentColor != 0)
        pinsel = TColorToQColor(FhpnTransparentColor);
    // With any other setting the area is not filled, and what already lies beneath stays visible.
    if (Fzeigehauptuntergrund == eButtonUntergrund__None)
        p.fillRect(R, pinsel);
    if (FhpnTransparentRahmenColor != 0) {
        p.setPen(QPen(stift, stiftBreite));
        p.setBrush(Qt::NoBrush);
        p.drawRect(R.adjusted(1, 1, -1, -1));
        p.drawRect(R.adjusted(2, 2, -2, -2));
    }

    zeichneRahmenUndPfeil(p, R, gedrueckt, false);

    QColor textFarbe = palette().color(QPalette::ButtonText);
    if (FhpFlatround) {
        const bool aus = !isEnabled();
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(aus ? QColor(238, 238, 238) : TColorToQColor(sapcolor));
        p.setPen(aus ? TColorToQColor(0xC0C0C0) : TColorToQColor(sapcolorRahmen));
        // The half pixels put the one pixel line on pixel centres, so antialiasing does not smear
        // its straight parts: at a width of 100 it runs from 1.5 to 98.5.
        p.drawRoundedRect(QRectF(1.5, 1.5, width() - 3, height() - 3), 3, 3);
        // Switched off again so that it does not affect the drawing that follows.
        p.setRenderHint(QPainter::Antialiasing, false);
        if (aus)
            textFarbe = TColorToQColor(0xC0C0C0);
    }

    const bool standard = IsFocused();
    if (standard)
        R.adjust(1, 1, -1, -1);
    if (gedrueckt)
        R.translate(1, 1);

    // The picture of the state.
    QPixmap bild;
    if (!FhpVirtSchrift) {
        // The order matters: pressed wins over hot, and hot over disabled. So a button greyed only
        // by FhpDeaktiviert shows its hot or normal picture while the mouse is over it. A pressed
        // button without a down picture falls through to the next cases.
        if (gedrueckt && !FImageDown.isNull())
            bild = FImageDown;
        else if (fMouseOverControl && isEnabled())
            bild = !fImageOver.isNull() ? fImageOver : fImageNormal;
        else if (zustand == bsDisabled)
            bild = !fImageDisabled.isNull() ? fImageDisabled : fImageNormal;
        else
            bild = fImageNormal;
    }
    QPixmap glyphZelle;
    if (bild.isNull() && !FhpVirtSchrift)
        glyphZelle = FGlyph.Zelle(zustand);
    // The glyph's cell sets the space even when a picture is shown in its place; the picture's own
    // size counts only without a glyph. The drawing below centres it: a 16 pixel picture in a 24
    // pixel cell is moved by 4.
    QSize zelle = FGlyph.ZellGroesse();
    if (FhpVirtSchrift)
        zelle = QSize();
    else if (zelle.isEmpty() && !bild.isNull())
        zelle = bild.deviceIndependentSize().toSize();

    QFont schrift = font();
    // Made bold before the layout, which must measure with the same font that later draws the
    // caption.
    if (standard)
        schrift.setBold(true);
    const bool mitPfeil = FhpMenue && !OhnePfeil;
    // The width kept free for the arrow: 17 for a split button, 12 for a plain menu button, 0
    // without an arrow.
    const int abzug = mitPfeil ? (istSplitButton() ? kSplitBreite : kPfeilAbzugMenue) : 0;
    const TGlyphPlatz platz = GlyphLayout(R, zelle, text(), QFontMetrics(schrift), FLayout, FMargin, FSpacing, abzug,
                                          layoutDirection() == Qt::RightToLeft, hpKeinWordbreak);
    if (!bild.isNull()) {
        const QSize b = bild.deviceIndependentSize().toSize();
        p.drawPixmap(platz.bild + QPoint((zelle.width() - b.width()) / 2, (zelle.height() - b.height()) / 2), bild);
    } else if (!glyphZelle.isNull()) {
        p.drawPixmap(platz.bild, glyphZelle);
    }
    if (!platz.zeilen.isEmpty()) {
        p.setFont(schrift);
        // Goes by the drawn state, so FhpDeaktiviert greys the caption as well.
        p.setPen(zustand == bsDisabled ? TColorToQColor(kGrauText) : textFarbe);
        const int flags = Qt::TextShowMnemonic | Qt::AlignHCenter | Qt::AlignVCenter
                          | (hpKeinWordbreak ? 0 : int(Qt::TextWordWrap));
        p.drawText(platz.text, flags, platz.zeilen);
    }

    // The second pass is needed because the round plate covers the first frame. It takes the full
    // rectangle, so the frame does not move with the pressed contents.
    zeichneRahmenUndPfeil(p, rect(), gedrueckt, true);

    // Kept for SethpautoWidth, which reuses this width while the font's family and height are
    // unchanged.
    hpTextWidth = platz.text.width();
    hpTextwidthFontName = font().family();
    hpTextwidthFontHeight = QFontMetrics(font()).height();
    hpTextwidthFontPPI = logicalDpiX();

    // The default button may look focused without having the focus; the dotted rectangle appears
    // only with the real one.
    if (standard && hasFocus()) {
        QRect fokus = rect().adjusted(4, 4, -4, -4);
        // Keeps the rectangle out of the arrow part: at a width of 100 its right edge moves from
        // 95 to 78.
        if (istSplitButton())
            fokus.setRight(fokus.right() - kSplitBreite);
        QStyleOptionFocusRect opt;
        opt.initFrom(this);
        opt.rect = fokus;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
    }
}

QSize ThpBitBtn::sizeHint() const
{
    QFont schrift = font();
    // Measured in bold, as paintEvent draws the caption of a focused or default button, so the
    // hint still fits when the look changes.
    schrift.setBold(true);
    const QFontMetrics fm(schrift);
    QString zeilen = text();
    zeilen.replace(QLatin1Char('|'), QLatin1Char('\n'));
    const QRect t = zeilen.isEmpty() ? QRect() : fm.boundingRect(QRect(0, 0, 10000, 10000), Qt::TextShowMnemonic, zeilen);
    QSize z = FGlyph.ZellGroesse();
    if (z.isEmpty())
        z = fImageNormal.deviceIndependentSize().toSize();
    const bool waagerecht = FLayout == blGlyphLeft || FLayout == blGlyphRight;
    // The gap counts only between a picture and a caption that both exist, and a negative spacing
    // counts as 0.
    const int abstand = (t.width() > 0 && z.width() > 0) ? std::max(FSpacing, 0) : 0;
    const int pfeil = FhpMenue && !OhnePfeil ? (istSplitButton() ? kSplitBreite : kPfeilAbzugMenue) : 0;
    // A 16x16 glyph left of a 50x15 caption with spacing 4 gives 16 + 4 + 50 + 8 = 78 by 18, and
    // 90 by 18 with a plain menu arrow. With the glyph above the caption the same parts give 58 by
    // 37.
    if (waagerecht)
        return QSize(z.width() + abstand + t.width() + 8 + pfeil, std::max(z.height(), t.height()) + 2);
    return QSize(std::max(z.width(), t.width()) + 8 + pfeil, z.height() + abstand + t.height() + 2);
}

ThpBitBtn* erzeugeKnopf(ThpForm* f, QWidget* parent, const QString& name, const QRect& r, ThpBitBtnKind art,
                        const QString& text, int modalResult)
{
    auto* b = erzeugeKomponente<ThpBitBtn>(f, parent, name, r);
    // The kind comes first because it presets caption and modal result. The two calls after it
    // replace both, also with an empty text or mrNone.
    b->SethpKind(art);
    b->setText(text);
    b->SetModalResult(modalResult);
    return b;
}

} // namespace melvok
