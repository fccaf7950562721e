// The progress window and its controller.
#include "ui/controls/fortschritt.h"

#include "core/dates/hpdates.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/grafik.h"
#include "ui/forms/winskal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace melvok {

namespace {

// Rounding halves to the even neighbour.
int rundeGerade(double d) { return int(std::nearbyint(d)); }

const QColor chartSilber(192, 192, 192);

// The frame lies just inside a w by h area: the last column and row are w - 1 and h - 1, so
// nothing is cut off when the painter's image has exactly that size.
void silberRahmen(QPainter& p, int w, int h)
{
    p.setPen(chartSilber);
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(0, 0, 0, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
}

// While a job's window pumps the event queue, the job runs beneath on the
// stack, often with a write batch open on the very tables it rewrites:
// input for anything but the window's cancel button would start commands in
// the middle of it. Such input is dropped; Esc asks for the cancel. A window
// that opens modally during the pump (a message of the job itself) takes
// its input as usual.
class TNurAbbruchFilter : public QObject {
public:
    // The modal window active before the pump is remembered here, so the filter has to be created
    // before events run. Only a different modal window, opened during the pump, later counts as a
    // message of the job.
    TNurAbbruchFilter(QWidget* fenster, QAbstractButton* abbruch)
        : m_form(fenster), m_abbruch(abbruch), m_modalVorher(QApplication::activeModalWidget())
    {
    }

    // Installed on the application, so it sees events for widgets, window-system windows and
    // shortcuts alike. Returning false passes the event on; returning true drops it.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Anything that is not input, such as paint and timer events, passes first, which keeps
        // windows repainting while the job waits.
        if (!istEingabe(e) || zugelassen(o))
            return false;
        // Mouse and key events reach the QWindow before the widget. Dropping them here would keep
        // them from the cancel button too, so the decision waits until the widget gets them.
        // Shortcut events go to a non-widget object as their final target and so must be judged
        // now.
        if (!o->isWidgetType() && e->type() != QEvent::Shortcut)
            return false; // the window system's windows pass input on to the widgets
        // Esc anywhere, and the close box of the progress window, ask for
        // the cancel.
        const bool abbruchWunsch = (e->type() == QEvent::KeyPress
                                    && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
                                   || (e->type() == QEvent::Close && o == m_form);
        // click() runs the button's handler at once, which sets Abbruchverlangt in the progress
        // window. With a hidden or disabled button, as when MitAbbruch is false, Esc is dropped
        // without effect.
        if (abbruchWunsch && m_abbruch && m_abbruch->isVisible() && m_abbruch->isEnabled())
            m_abbruch->click();
        // Accepting the override makes Qt deliver the key as an ordinary KeyPress, which comes
        // through this filter again; that is where Esc is recognised.
        if (e->type() == QEvent::ShortcutOverride)
            e->accept(); // the key is taken here, so no shortcut fires for it
        // A close event starts out accepted, so swallowing it alone would still let the window
        // close; it must be ignored explicitly.
        if (e->type() == QEvent::Close)
            e->ignore(); // the window stays
        return true;
    }

private:
    static bool istEingabe(const QEvent* e)
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        case QEvent::Close: // the window manager's close box
            // Only a close from the window system counts as input. A close() called by the program
            // is not spontaneous and passes, so code can still shut its own windows during the
            // pump.
            return e->spontaneous();
        default:
            return false;
        }
    }

    // Decides which targets may receive input: the cancel button, and widgets inside a modal
    // window that opened after this filter was created.
    bool zugelassen(QObject* o) const
    {
        QWidget* w = qobject_cast<QWidget*>(o);
        if (!w && o) // a shortcut or an action: its owner
            w = qobject_cast<QWidget*>(o->parent());
        // A target without a widget behind it is not admitted here; window-system windows are let
        // through later, in eventFilter.
        if (!w)
            return false;
        if (m_abbruch && w == m_abbruch)
            return true;
        QWidget* modal = QApplication::activeModalWidget();
        // If the progress window is itself modal and was active before the pump, it equals
        // m_modalVorher, so the rest of it stays blocked. The window() comparison confines the
        // exception to the new modal window's own widgets.
        return modal && modal != m_modalVorher && modal != m_form && w->window() == modal;
    }

    // Guarded pointers, because the events run by the pump may destroy any of these widgets while
    // the filter is still installed.
    QPointer<QWidget> m_form;
    QPointer<QAbstractButton> m_abbruch;
    QPointer<QWidget> m_modalVorher;
};

// Sets a label's text when a new one is given and differs, and repaints it.
void setzeLabel(QLabel* l, const QString& s)
{
    // An empty text means "leave as it is", so an update cannot clear a label. The update for a
    // single bar relies on this and passes empty strings for the three labels it does not serve.
    if (!l || s.isEmpty() || l->text() == s)
        return;
    l->setText(s);
    // repaint() draws at once. A merely scheduled update would wait for the event loop, which does
    // not run while the caller's job is working.
    l->repaint();
}

} // namespace

void TFortschrittBild::paintEvent(QPaintEvent*)
{
    if (Picture.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, Picture);
}

// --- The window -----------------------------------------------------------------------

TFortschrittWinForm::TFortschrittWinForm(QWidget* owner, TFortschrittWinCtrl* ctrl) : ThpForm(owner), Ctrl(ctrl)
{
    setObjectName(QStringLiteral("FortschrittWinForm"));
    setWindowTitle(QStringLiteral("Fortschritt"));
    BorderStyle = bsSingle;
    // No title-bar buttons: the user cannot close the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setzeEigeneSchrift(this, QFont(QStringLiteral("Arial"), 9));
    setzeClientGroesse(this, 385, 166);
    setzeFarbe(this, clWhite);

    // rect() is taken after the client size has been set, so the panel starts out at the full
    // client area.
    Panel1 = erzeugeKomponente<ThpPanel>(this, nullptr, QStringLiteral("Panel1"), rect(), alClient);
    Panel1->BevelOuter = bvNone;
    setzeFarbe(Panel1, clWhite);
    Button1 = erzeugeKomponente<QPushButton>(this, Panel1, QStringLiteral("Button1"), QRect(302, 4, 75, 25));
    Button1->setText(QStringLiteral("Abbrechen"));
    // The click only sets a flag. The job learns of it through the Abbruch argument of its next
    // update and has to stop by itself.
    verbinde(this, Button1, [this] { Button1Click(); });
    fortschritteinzeln = erzeugeKomponente<QProgressBar>(this, Panel1, QStringLiteral("fortschritteinzeln"),
                                                         QRect(8, 32, 369, 16));
    fortschritteinzeln->setTextVisible(false);
    // The chart covers y 64 to 136, the same area in which the labels and the bar for the whole
    // job are placed. The two are alternatives: Init switches the second bar off, InitMitGesamt
    // the chart.
    Image1 = erzeugeKomponente<TFortschrittBild>(this, Panel1, QStringLiteral("Image1"), QRect(8, 64, 297, 73));
    Label1 = erzeugeKomponente<QLabel>(this, Panel1, QStringLiteral("Label1"), QRect(312, 72, 65, 57));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lwaseinzeln = erzeugeKomponente<QLabel>(this, Panel1, QStringLiteral("lwaseinzeln"), QRect(8, 8, 290, 15));
    fortschrittgesamt = erzeugeKomponente<QProgressBar>(this, Panel1, QStringLiteral("fortschrittgesamt"),
                                                        QRect(8, 102, 369, 16));
    fortschrittgesamt->setTextVisible(false);
    lwasgesamt = erzeugeKomponente<QLabel>(this, Panel1, QStringLiteral("lwasgesamt"), QRect(8, 78, 290, 15));
    // The count labels are right-aligned: their right edge stays at 377.
    lanzeinzeln = erzeugeKomponente<QLabel>(this, Panel1, QStringLiteral("lanzeinzeln"), QRect(224, 52, 153, 15));
    lanzeinzeln->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lanzgesamt = erzeugeKomponente<QLabel>(this, Panel1, QStringLiteral("lanzgesamt"), QRect(224, 122, 153, 15));
    lanzgesamt->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The texts come from the job; as plain text, characters such as "<" are shown and not read as
    // markup.
    for (QLabel* l : {Label1, lwaseinzeln, lwasgesamt, lanzeinzeln, lanzgesamt})
        l->setTextFormat(Qt::PlainText);

    // The first two points are the bottom corners of the filled area, the third begins the curve.
    // GrafikSchritt moves the first and appends behind the last, so the vector must never be empty
    // there.
    imgx = 1;
    punkte = {QPointF(Image1->width() - 2, Image1->height() - 2), QPointF(1, Image1->height() - 2),
              QPointF(1, imgy)};
    // Closing frees the window; the controller holds it by a guarded pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    FormCreate();
}

void TFortschrittWinForm::FormCreate()
{
    // Only the scaling switch: this window runs no layout pass.
    if (oWinskal)
        Scaled = oWinskal->Skal10(this, false);
}

// Puts the record into the controls and fixes the window's final shape. Execute calls it before it
// centres and shows the window, since the height may change here.
void TFortschrittWinForm::DatenInForm(const TFortschrittWinRec& R)
{
    if (!R.caption_text.isEmpty())
        setWindowTitle(R.caption_text);
    lwaseinzeln->setText(R.lwaseinzeln_s);
    lwaseinzeln->show();
    lwaseinzeln->repaint();
    lanzeinzeln->setText(R.lanzeinzeln_s);
    lwasgesamt->setText(R.lwasgesamt_s);
    lanzgesamt->setText(R.lanzgesamt_s);
    lwasgesamt->setVisible(R.MitGesamt);
    lanzgesamt->setVisible(R.MitGesamt);

    // A negative maximum becomes 0. With minimum and maximum both 0, QProgressBar shows a busy
    // indicator instead of a share.
    fortschritteinzeln->setMaximum(std::max(R.FortschrittEinzeln_max, 0));
    fortschritteinzeln->setValue(0);
    fortschrittgesamt->setMaximum(std::max(R.FortschrittGesamt_max, 0));
    fortschrittgesamt->setVisible(R.MitGesamt);
    Button1->setVisible(R.MitAbbruch);

    // The chart starts at the bar's left edge and leaves the label's width plus 5 percent free on
    // the right. Unscaled, that is 369 - 68 = 301 pixels, ending just before Label1 at x 312.
    Image1->setGeometry(fortschritteinzeln->x(), Image1->y(),
                        fortschritteinzeln->width() - rundeGerade(Label1->width() * 1.05), Image1->height());
    mitgrafik = R.MitGrafik;
    if (R.MitGrafik) {
        // Created after setGeometry, so the picture has the chart's final size.
        Image1->Picture = QImage(Image1->size(), QImage::Format_ARGB32);
        Image1->Picture.fill(Qt::white);
    } else {
        // With neither chart nor second bar the lower area is empty and the window shrinks by its
        // height, unscaled from 166 to 93. With the second bar the space is still needed.
        if (!R.MitGesamt)
            setzeClientGroesse(this, width(), height() - Image1->height());
        Image1->hide();
        Label1->hide();
    }
}

void TFortschrittWinForm::UpdateAnzeige(const QString& lwaseinzeln_, const QString& lanzeinzeln_,
                                        const QString& lwasgesamt_, const QString& lanzgesamt_,
                                        std::int64_t ProgressposEinzeln, std::int64_t ProgressposGesamt,
                                        bool& Abbruch, std::int32_t NeuprogressmaxEinzeln,
                                        std::int32_t NeuprogressmaxGesamt)
{
    setzeLabel(lwaseinzeln, lwaseinzeln_);
    setzeLabel(lanzeinzeln, lanzeinzeln_);
    setzeLabel(lwasgesamt, lwasgesamt_);
    setzeLabel(lanzgesamt, lanzgesamt_);

    // Zero means "no change" for both values: a position of 0 leaves the bar where it stands, and
    // a maximum of 0 keeps the present one.
    auto balken = [](QProgressBar* b, std::int64_t pos, std::int32_t neumax) {
        // The bars take the low 32 bits of a position.
        if (pos > 0)
            b->setValue(std::int32_t(std::uint32_t(std::uint64_t(pos))));
        if (neumax > 0 && neumax != b->maximum())
            b->setMaximum(neumax);
        b->repaint();
    };
    balken(fortschritteinzeln, ProgressposEinzeln, NeuprogressmaxEinzeln);
    balken(fortschrittgesamt, ProgressposGesamt, NeuprogressmaxGesamt);

    if (mitgrafik)
        GrafikSchritt(ProgressposEinzeln, NeuprogressmaxEinzeln);

    repaint();
    raise();
    // This overwrites the caller's variable, with false too. The flag itself stays set until
    // ResetAbbruch, so after a cancel later updates go on reporting it.
    Abbruch = Abbruchverlangt;
}

// Starts the chart afresh: empty picture, three base points, and the start, last step and last
// label times all set to now. It uses oDates unchecked; GrafikSchritt tests it before calling.
void TFortschrittWinForm::GrafikStart()
{
    const int W = Image1->width();
    const int H = Image1->height();
    if (Image1->Picture.size() != Image1->size())
        Image1->Picture = QImage(Image1->size(), QImage::Format_ARGB32);
    Image1->Picture.fill(Qt::white);
    oDates->GetTime(startzeith, startzeitm, startzeits, startzeitu);
    lastaktzeith = lastaktzeit2h = startzeith;
    lastaktzeitm = lastaktzeit2m = startzeitm;
    lastaktzeits = lastaktzeit2s = startzeits;
    lastaktzeitu = lastaktzeit2u = startzeitu;
    lastprogresspos = 0;
    // On the first start the curve begins at half height, 36 for a height of 73. A restart keeps
    // the height last reached.
    if (imgy == 0)
        imgy = H / 2;
    imgx = 1;
    punkte = {QPointF(W - 2, H - 2), QPointF(1, H - 2), QPointF(1, imgy)};
    QPainter p(&Image1->Picture);
    silberRahmen(p, W, H);
    p.end();
    Image1->repaint();
}

// One chart step: the position gives x, the speed since the last drawn step gives the height. The
// early returns leave the time and position of that last step untouched, so skipped calls add up
// and the next drawn step averages over all of them.
void TFortschrittWinForm::GrafikSchritt(std::int64_t pos, std::int32_t neumax)
{
    if (!oDates)
        return;
    const int W = Image1->width();
    const int H = Image1->height();
    // An all-zero last time means the chart has not been started. Position 0 marks a new run and
    // clears it; either way this call only sets the starting point.
    if ((lastaktzeith == 0 && lastaktzeitm == 0 && lastaktzeits == 0 && lastaktzeitu == 0) || pos == 0) {
        GrafikStart();
        return;
    }
    const int dt = oDates->DiffTimeMS(lastaktzeith, lastaktzeitm, lastaktzeits, lastaktzeitu);
    const int dt2 = oDates->DiffTimeMS(lastaktzeit2h, lastaktzeit2m, lastaktzeit2s, lastaktzeit2u);
    // Steps of 10 ms or less are too short to measure, and the test also keeps dt from being zero
    // in the divisions below.
    if (dt <= 10)
        return;
    const std::int32_t max = neumax != 0 ? neumax : fortschritteinzeln->maximum();
    // Without a maximum there is no x position to draw at.
    if (max <= 0)
        return;
    // Maps 0 to max onto the chart's width less 2 pixels. With W 301, position 500 of 1000 gives
    // 149.5, which rundeGerade turns into pixel 150.
    const double x = double(pos) * (W - 2) / max;
    // Draws only when the curve has moved by more than one pixel, or when it still stands at the
    // left edge. This bounds the number of points and redraws however often the job reports.
    if (!(x - imgx > 1 || imgx <= 1))
        return;

    {
        QPainter p(&Image1->Picture);
        p.setPen(Qt::white);
        p.drawLine(imgx, 10, imgx, H - 20);
    }

    imgx = rundeGerade(x);
    // Speed in positions per millisecond since the last drawn step. On the first step after a
    // start, when the last time still equals the start time, it also becomes the scale skaly.
    const double r = double(pos - lastprogresspos) / dt;
    if (lastaktzeith == startzeith && lastaktzeitm == startzeitm && lastaktzeits == startzeits
        && lastaktzeitu == startzeitu)
        skaly = r;
    if (r > skaly) {
        if (skaly != 0)
            for (QPointF& pt : punkte)
                pt.setY(rundeGerade(r * pt.y() / skaly));
        skaly = r;
    }
    // No progress in the first step gives a speed and scale of 0; the 1 avoids dividing by zero in
    // the next line.
    if (skaly == 0)
        skaly = 1;
    // A speed equal to skaly lands at half height: 73 * 0.5 = 36.5, rounded to 36. The clamp keeps
    // the point inside the picture, and the inner max keeps the range valid for a tiny height.
    imgy = std::clamp(rundeGerade(r / skaly * H * 0.5), 1, std::max(H - 1, 1));
    punkte.emplace_back(imgx, imgy);
    // The first point follows the curve's newest x, so the polygon closes with a vertical edge
    // below the newest point instead of running to the far right corner.
    punkte.front() = QPointF(imgx, H - 1);

    // The whole chart is drawn into a separate bitmap that replaces Picture only when finished,
    // from the full list of points.
    TBitmap32 tb;
    tb.bild = QImage(W, H, QImage::Format_ARGB32);
    tb.bild.fill(Qt::white);
    {
        QPainter p(&tb.bild);
        silberRahmen(p, W, H);
        TGrafikCanvas canvas(p);
        p.end();
        if (oGrafik)
            oGrafik->polygon(canvas, &tb, punkte, int(punkte.size()), 0xFF0000FFu, 0xFFBDD4DDu, true, false, 1);
    }
    {
        // Drawn after the polygon, so the line marking the current position lies on top of the
        // filled area.
        QPainter p(&tb.bild);
        p.setPen(QColor(128, 128, 128));
        p.drawLine(imgx, 10, imgx, H - 2);
    }
    Image1->Picture = tb.bild;
    Image1->repaint();

    // The text changes at most about every 400 ms to stay readable. Example: 50 positions in 20 ms
    // give 50 * 1000 / 20 = 2500 per second. The label's own time is reset only when the text
    // really changes.
    if (dt2 > 400) {
        const QString s = QString::number(rundeGerade(double(pos - lastprogresspos) * 1000.0 / dt))
                          + QStringLiteral(" ") + QStringLiteral("QSOs pro sec");
        if (Label1->text() != s) {
            Label1->setText(s);
            Label1->repaint();
            oDates->GetTime(lastaktzeit2h, lastaktzeit2m, lastaktzeit2s, lastaktzeit2u);
        }
    }
    oDates->GetTime(lastaktzeith, lastaktzeitm, lastaktzeits, lastaktzeitu);
    lastprogresspos = std::int32_t(pos);
}

// --- The controller ----------------------------------------------------------------------

TFortschrittWinCtrl::~TFortschrittWinCtrl() { delete FortschrittWinForm.data(); }

// Only stores the settings; the window is built from them in Execute, so Init or InitMitGesamt has
// to come first.
void TFortschrittWinCtrl::Init(QWidget* aowner_, const QString& Caption, const QString& lwaseinzeln_,
                               qint64 ProgressmaxEinzeln_, bool MitAbbruch_, bool modal_, bool mitgrafik)
{
    aowner = aowner_;
    caption = Caption;
    lwaseinzeln = lwaseinzeln_;
    ProgressmaxEinzeln = ProgressmaxEinzeln_;
    MitAbbruch = MitAbbruch_;
    modal = modal_;
    MitGrafik = mitgrafik;
    MitGesamt = false;
}

void TFortschrittWinCtrl::InitMitGesamt(QWidget* aowner_, const QString& Caption, const QString& lwaseinzeln_,
                                        const QString& lanzeinzeln_, const QString& lwasgesamt_,
                                        const QString& lanzgesamt_, qint64 ProgressmaxEinzeln_,
                                        qint64 ProgressmaxGesamt_, bool MitAbbruch_, bool modal_)
{
    aowner = aowner_;
    caption = Caption;
    lwaseinzeln = lwaseinzeln_;
    lanzeinzeln = lanzeinzeln_;
    lwasgesamt = lwasgesamt_;
    lanzgesamt = lanzgesamt_;
    ProgressmaxEinzeln = ProgressmaxEinzeln_;
    ProgressmaxGesamt = ProgressmaxGesamt_;
    MitAbbruch = MitAbbruch_;
    modal = modal_;
    MitGrafik = false;
    MitGesamt = true;
}

void TFortschrittWinCtrl::DatenInRec(TFortschrittWinRec& R) const
{
    // Starts from a default record, so nothing from an earlier use of R survives.
    R = TFortschrittWinRec();
    R.caption_text = caption;
    R.lwaseinzeln_s = lwaseinzeln;
    R.lwasgesamt_s = lwasgesamt;
    R.lanzeinzeln_s = lanzeinzeln;
    R.lanzgesamt_s = lanzgesamt;
    // Keeps the low 32 bits, as the bars do with positions: 4294967301, which is 2^32 + 5, becomes
    // 5.
    R.FortschrittEinzeln_max = std::int32_t(std::uint32_t(std::uint64_t(ProgressmaxEinzeln)));
    R.FortschrittGesamt_max = std::int32_t(std::uint32_t(std::uint64_t(ProgressmaxGesamt)));
    R.MitAbbruch = MitAbbruch;
    R.MitGrafik = MitGrafik;
    R.MitGesamt = MitGesamt;
}

bool TFortschrittWinCtrl::Execute()
{
    // A window needs the application's windowing; without one it stays
    // quiet, as the lower layers' default does.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return true;
    // A second Execute replaces the window, which also starts with a cleared cancel flag. Deleting
    // a null pointer is harmless, so the first call needs no test.
    delete FortschrittWinForm.data();
    auto* f = new TFortschrittWinForm(aowner, this);
    FortschrittWinForm = f;
    TFortschrittWinRec R;
    DatenInRec(R);
    f->DatenInForm(R);
    // Centres on the screen area free of task bars. With 1920 by 1080 available and a window of
    // 385 by 166, the top left is (959 - 192, 539 - 82) = (767, 457).
    if (QScreen* s = QGuiApplication::primaryScreen())
        f->move(s->availableGeometry().center() - f->rect().center());
    if (modal) {
        f->ShowTransparentModal(aowner);
    } else {
        f->show();
        f->raise();
    }
    return true;
}

void TFortschrittWinCtrl::UpdateAnzeige(const QString& lwaseinzeln_, qint64 ProgressposEinzeln, bool& Abbruch,
                                        qint64 NeuprogressmaxEinzeln)
{
    if (NeuprogressmaxEinzeln > 0)
        ProgressmaxEinzeln = NeuprogressmaxEinzeln;
    // Without a window, before Execute or after it was closed, the update draws nothing and leaves
    // Abbruch as the caller passed it.
    if (FortschrittWinForm)
        FortschrittWinForm->UpdateAnzeige(lwaseinzeln_, QString(), QString(), QString(), ProgressposEinzeln, 0,
                                          Abbruch, std::int32_t(NeuprogressmaxEinzeln), 0);
    // Events are pumped only for a job that can be cancelled. Otherwise the window is kept current
    // solely by the direct repaint() calls, and no other code runs in between.
    if (MitAbbruch)
        PumpeNurAbbruch(Abbruch);
}

void PumpeMitNurAbbruch(QWidget* fenster, QAbstractButton* abbruch)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    if (!qobject_cast<QApplication*>(app)) { // no windows, so no input either
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    // The filter lives on the stack for this one pump, so input is restricted no longer than
    // processEvents() runs.
    TNurAbbruchFilter filter(fenster, abbruch);
    app->installEventFilter(&filter);
    // Filtered: the only input that passes is the cancel (see TNurAbbruchFilter).
    QCoreApplication::processEvents();
    app->removeEventFilter(&filter);
}

void TFortschrittWinCtrl::PumpeNurAbbruch(bool& Abbruch)
{
    // The window is tested again after the pump, because the events just run may have closed it.
    // Abbruch is only ever raised here, not reset.
    PumpeMitNurAbbruch(FortschrittWinForm, FortschrittWinForm ? FortschrittWinForm->Button1 : nullptr);
    // A cancel asked for during this pump is reported by this update.
    if (FortschrittWinForm && FortschrittWinForm->Abbruchverlangt)
        Abbruch = true;
}

void TFortschrittWinCtrl::UpdateAnzeigeMitGesamt(const QString& lwaseinzeln_, const QString& lanzeinzeln_,
                                                 const QString& lwasgesamt_, const QString& lanzgesamt_,
                                                 qint64 ProgressposEinzeln, qint64 ProgressposGesamt, bool& Abbruch,
                                                 qint32 NeuprogressmaxEinzeln, qint32 NeuprogressmaxGesamt)
{
    if (NeuprogressmaxEinzeln > 0)
        ProgressmaxEinzeln = NeuprogressmaxEinzeln;
    if (NeuprogressmaxGesamt > 0)
        ProgressmaxGesamt = NeuprogressmaxGesamt;
    if (FortschrittWinForm)
        FortschrittWinForm->UpdateAnzeige(lwaseinzeln_, lanzeinzeln_, lwasgesamt_, lanzgesamt_, ProgressposEinzeln,
                                          ProgressposGesamt, Abbruch, NeuprogressmaxEinzeln, NeuprogressmaxGesamt);
    if (MitAbbruch)
        PumpeNurAbbruch(Abbruch);
}

// Like the other accessors below, returns nullptr before Execute and once the window is gone.
// Callers must test the result and not keep it beyond the window's life.
QProgressBar* TFortschrittWinCtrl::getProgressEinzeln() const
{
    return FortschrittWinForm ? FortschrittWinForm->fortschritteinzeln : nullptr;
}
QProgressBar* TFortschrittWinCtrl::getProgressGesamt() const
{
    return FortschrittWinForm ? FortschrittWinForm->fortschrittgesamt : nullptr;
}
QLabel* TFortschrittWinCtrl::GetLabelAnzEinzeln() const
{
    return FortschrittWinForm ? FortschrittWinForm->lanzeinzeln : nullptr;
}
QLabel* TFortschrittWinCtrl::GetLabelAnzGesamt() const
{
    return FortschrittWinForm ? FortschrittWinForm->lanzgesamt : nullptr;
}

void TFortschrittWinCtrl::Bringtofront()
{
    if (FortschrittWinForm)
        FortschrittWinForm->raise();
}

void installFortschrittWindow()
{
    // Each call of the factory makes a new controller that belongs to the caller; destroying it
    // also deletes its window. installControlsGlobals clears the factory again on shutdown.
    installProgressWindowFactory([] { return std::make_unique<TFortschrittWinCtrl>(); });
}

} // namespace melvok
