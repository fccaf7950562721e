// The drop-shadow strips and their fade.
#include "ui/controls/hpshadow.h"

#include "ui/forms/grafik.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cstdlib>

namespace melvok {

namespace {

// The provider lives in a function-local static, built on the first call, so a caller running
// during static initialisation already finds it constructed. It starts empty, which systemSchatten
// takes as the default.
TSystemSchattenGeber& schattenGeber()
{
    static TSystemSchattenGeber geber;
    return geber;
}

} // namespace

// Adding 255, half the divisor of 510, rounds to the nearest step: white gives 240, grey 61 gives
// 57 and grey 62 gives 58, the first grey that SchattenAbdunkeln darkens.
int SchattenLuminanz(QRgb farbe)
{
    // 0..240 scale, rounded as the system's conversion rounds.
    const int r = qRed(farbe), g = qGreen(farbe), b = qBlue(farbe);
    const int cmax = std::max({r, g, b}), cmin = std::min({r, g, b});
    return ((cmax + cmin) * 240 + 255) / (2 * 255);
}

std::optional<double> SchattenFaktor(TControlSide side, int i, int j, int w, int h)
{
    // The sign of a is dropped at the end, so the distance from zero is the strength. In a right
    // strip 4 wide, a row from 4 down runs from -58 at the panel (factor 0.39) to -13 at the outer
    // column (0.09). The top rows add up to 40: pixel (0, 0) gets -18, or 0.12.
    int a = 0;
    if (side == csRight) {
        // A diagonal start at the top: the strip begins below the corner.
        if (j > i)
            return std::nullopt;
        a = 15 * j - 58 + (i <= w ? 10 * (w - i) : 0);
    } else {
        if (j < i || j > w - 1 - i)
            return std::nullopt;
        if (j <= h)
            a = 15 * i - 58 + 10 * (h - j);
        else if (j < w - h)
            a = 15 * i - 58;
        else
            a = 15 * (i + j - h - w) + 62; // the right end fades out
    }
    return double(float(std::abs(a)) / 150.0f);
}

void SchattenAbdunkeln(QImage& bild, TControlSide side)
{
    if (bild.isNull())
        return;
    // The loop below reads each line as 32-bit QRgb values, so an image in another format has to
    // be converted first.
    if (bild.format() != QImage::Format_RGB32 && bild.format() != QImage::Format_ARGB32)
        bild = bild.convertToFormat(QImage::Format_RGB32);
    const int w = bild.width(), h = bild.height();
    // The last conversion is kept: a strip is mostly one colour.
    QRgb letzte = 0;
    int letzteLum = SchattenLuminanz(0);
    for (int i = 0; i < h; ++i) {
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(i));
        for (int j = 0; j < w; ++j) {
            const QRgb c = zeile[j];
            if (c != letzte) {
                letzte = c;
                letzteLum = SchattenLuminanz(c);
            }
            if (letzteLum < 58)
                continue;
            const auto f = SchattenFaktor(side, i, j, w, h);
            if (!f)
                continue;
            // Mixing with black leaves k * (1 - f): 255 at a factor of 58/150 loses 99 and becomes
            // 156.
            auto mische = [&](int k) { return std::clamp(k + RoundGerade(*f * double(0 - k)), 0, 255); };
            zeile[j] = qRgba(mische(qRed(c)), mische(qGreen(c)), mische(qBlue(c)), qAlpha(c));
        }
    }
}

void installSystemSchattenGeber(TSystemSchattenGeber geber) { schattenGeber() = std::move(geber); }

// The provider is asked anew on each call, and its nullopt is passed on, not replaced by the
// default.
std::optional<bool> systemSchatten()
{
    if (schattenGeber())
        return schattenGeber()();
    return true;
}

// --- ThpShadowWindow -----------------------------------------------------------

ThpShadowWindow::ThpShadowWindow() : QWidget(nullptr)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

// The new strip has no parent, so it belongs to the caller until SetControl puts it into a window.
// The side must be known before SetControl, which chooses the edge by it; SetSide itself moves
// nothing.
ThpShadowWindow* ThpShadowWindow::CreateShadow(TControlSide side)
{
    auto* s = new ThpShadowWindow();
    s->SetSide(side);
    return s;
}

// Cut while the members still exist: the handler writes FControl, and QObject would drop the
// connection only after they are gone.
ThpShadowWindow::~ThpShadowWindow() { QObject::disconnect(m_freigabe); }

void ThpShadowWindow::SetControl(QWidget* c)
{
    QObject::disconnect(m_freigabe);
    FControl = c;
    if (!c)
        return;
    // When the control goes, the strip forgets it and hides.
    m_freigabe = QObject::connect(c, &QObject::destroyed, this, [this] {
        FControl = nullptr;
        hide();
    });
    // A control inside a window: the strip lies over that window.
    QWidget* fenster = c->isWindow() ? nullptr : c->window();
    if (parentWidget() != fenster) {
        if (fenster)
            setParent(fenster, Qt::Widget);
        else
            setParent(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                   Qt::WindowDoesNotAcceptFocus);
    }
    const QPoint o = c->isWindow() ? c->pos() : c->mapToGlobal(QPoint(0, 0));
    // Hidden before SetBounds, which captures only for a hidden strip; otherwise the old picture
    // would stay.
    hide();
    if (FSide == csRight) {
        if (c->height() <= 4)
            return;
        // For a control of 200 x 100 at (10, 20) this is (210, 24) with 4 x 96; the bottom strip
        // is (14, 120) with 200 x 4. They meet at y 120 without overlapping, so no pixel is
        // darkened twice.
        SetBounds(o.x() + c->width(), o.y() + 4, 4, c->height() - 4);
    } else {
        if (c->width() <= 4)
            return;
        // Reaches 4 pixels past the right edge and so covers the corner.
        SetBounds(o.x() + 4, o.y() + c->height(), c->width(), 4);
    }
    show();
    raise();
}

void ThpShadowWindow::SetBounds(int left, int top, int width, int height)
{
    const QPoint lage = parentWidget() ? parentWidget()->mapFromGlobal(QPoint(left, top)) : QPoint(left, top);
    setGeometry(QRect(lage, QSize(width, height)));
    if (isHidden())
        Erfasse();
}

void ThpShadowWindow::Erfasse()
{
    const QSize groesse = size();
    if (groesse.isEmpty()) {
        FDesktop = QImage();
        return;
    }
    FDesktop = QImage(groesse, QImage::Format_RGB32);
    QWidget* unter = parentWidget();
    // The fill remains wherever the strip reaches past the window, because only the overlapping
    // part is drawn over it.
    FDesktop.fill(unter ? unter->palette().color(QPalette::Window) : QColor(Qt::white));
    QPainter p(&FDesktop);
    if (unter) {
        // The window as it looks beneath the strip (the strip is hidden, so
        // it stays out of the picture).
        const QRect teil = geometry().intersected(unter->rect());
        if (!teil.isEmpty())
            p.drawPixmap(QRect(teil.topLeft() - pos(), teil.size()), unter->grab(teil));
    } else if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect g = geometry();
        p.drawPixmap(QRect(QPoint(0, 0), groesse), s->grabWindow(0, g.x(), g.y(), g.width(), g.height()));
    }
    // The painter must let go of the image before its pixels are changed directly.
    p.end();
    SchattenAbdunkeln(FDesktop, FSide);
    update();
}

void ThpShadowWindow::paintEvent(QPaintEvent* e)
{
    (void)e;
    QPainter p(this);
    if (!FDesktop.isNull())
        p.drawImage(rect(), FDesktop);
}

} // namespace melvok
