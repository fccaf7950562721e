// The message windows.
#include "ui/controls/meldungsfenster.h"

#include "services/network/weboop.h"
#include "ui/controls/meldungen.h"
#include "ui/forms/bildressourcen.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/layoutbasis.h"
#include "ui/forms/vcldocklayout.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace melvok {

namespace {

// The window pictures (our own glyphs).
const QString kBildFrage = QStringLiteral("imgdlgfrage64");
const QString kBildHinweis = QStringLiteral("imgdlginfo64");
const QString kBildAchtung = QStringLiteral("imgdlgachtung60");
const QString kBildFehler = QStringLiteral("imgdlgfehler60");

// A label that sizes itself to its text (one line per line break).
void autoGroesse(QLabel* l)
{
    // The label's font must be set before this runs, because the size comes from its metrics.
    const QFontMetrics fm(l->font());
    if (l->text().isEmpty()) {
        // An empty text keeps the height of one line, so sums that add the label's height to its
        // position still hold; only its width drops to nothing.
        l->resize(0, fm.height());
        return;
    }
    // The huge rectangle and the missing word-wrap flag let only the text's own line breaks start
    // a new line. The width is that of the longest line, which the callers then compare with their
    // wrap limit.
    const QRect r = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::TextExpandTabs, l->text());
    l->resize(r.width(), r.height());
}

// The first x past the widget, in its parent's coordinates: x 128 and width 300 give 428.
// QRect::right() would give one less.
int rechterRand(const QWidget* w) { return w->x() + w->width(); }

} // namespace

// --- TBevel ----------------------------------------------------------------------------

TBevel::TBevel(QWidget* parent) : QFrame(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

// The frame's own painting is not called, so the two one-pixel lines are all that shows. With the
// height of 2 given by macheBevel they fill the widget: shadow at y 0, highlight at y 1.
void TBevel::paintEvent(QPaintEvent* e)
{
    (void)e;
    QPainter p(this);
    const int y = height() - 2;
    p.fillRect(QRect(0, y, width(), 1), TColorToQColor(clBtnShadow));
    p.fillRect(QRect(0, y + 1, width(), 1), TColorToQColor(clBtnHighlight));
}

// --- The family's parts -----------------------------------------------------------------

TMeldungFormBasis::TMeldungFormBasis(QWidget* owner) : ThpForm(owner) {}

QString TMeldungFormBasis::AnzeigeText(const QString& s)
{
    QString t = s;
    // The pair goes first. Were single carriage returns replaced first, "\r\n" would become two
    // line feeds and show an empty line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// Counts the breaks that AnzeigeText leaves in the shown text, but works on the raw one:
// "a\r\nb\nc" gives 2, as the line feed after the carriage return is passed over and the lone one
// counts.
int TMeldungFormBasis::ZeilenUmbrueche(const QString& s)
{
    // A carriage return counts once, also before its line feed; a line
    // feed alone counts as well, so texts of either convention size alike.
    int n = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\r'))
            ++n;
        else if (s[i] == QLatin1Char('\n') && (i == 0 || s[i - 1] != QLatin1Char('\r')))
            ++n;
    }
    return n;
}

// Goes first in each constructor, since machePanels takes its rectangles from the client size set
// here. Replacing the window flags hides a window that is already shown, so this belongs before
// the first show.
void TMeldungFormBasis::fensterDesign(const QString& caption, int clientBreite, int clientHoehe, bool obenAuf)
{
    setWindowTitle(caption);
    BorderStyle = bsDialog;
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (obenAuf)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setzeEigeneSchrift(this, QFont(QStringLiteral("Arial"), 9));
    setzeClientGroesse(this, clientBreite, clientHoehe);
}

void TMeldungFormBasis::machePanels(const QString& panel1Name)
{
    Panel1 = erzeugeKomponente<ThpPanel>(this, nullptr, panel1Name, rect(), alClient);
    Panel1->BevelOuter = bvNone;
    setzeEigeneSchrift(Panel1, QFont(QStringLiteral("Arial"), 9));
    // The strip is a child of Panel1, not of the window, and takes the lowest 66 pixels: a client
    // height of 198 puts its top at 132. inhaltsHoehe therefore adds the strip's height to the
    // content.
    Panel2 = erzeugeKomponente<ThpPanel>(this, Panel1, QStringLiteral("Panel2"), QRect(0, height() - 66, width(), 66),
                                         alBottom);
    Panel2->BevelOuter = bvNone;
    // Panel2Resize is virtual, so each window places its own buttons. It uses the bevel and the
    // buttons without a null check, so they must exist whenever this handler runs.
    Panel2->OnResize = [this](QObject*) { guarded(this, [this] { Panel2Resize(); }); };
}

void TMeldungFormBasis::macheBevel()
{
    Bevel1 = erzeugeKomponente<TBevel>(this, Panel2, QStringLiteral("Bevel1"), QRect(0, 20, Panel2->width(), 2));
}

// Needs Panel2 as the parent, so machePanels comes before it. The x in the rectangle is only a
// start value, as Panel2Resize moves the button; its y and size are not touched there.
ThpBitBtn* TMeldungFormBasis::macheKnopf(const QString& name, ThpBitBtnKind kind, const QRect& r,
                                         const QString& caption)
{
    auto* b = erzeugeKomponente<ThpBitBtn>(this, Panel2, name, r);
    if (!caption.isEmpty())
        b->setText(caption);
    b->SethpKind(kind, true);
    return b;
}

// Only the empty box is made here; the pixmap follows in erzeugt. The box matters twice: its
// shorter side sets the picture's size, and its bottom edge is the least content height above the
// strip.
void TMeldungFormBasis::macheBild(const QRect& r)
{
    Image1 = erzeugeKomponente<QLabel>(this, Panel1, QStringLiteral("Image1"), r);
    Image1->setAlignment(Qt::AlignCenter);
}

void TMeldungFormBasis::macheUeberschrift(const QString& text, bool statisch)
{
    Label1 = erzeugeKomponente<QLabel>(this, Panel1, QStringLiteral("Label1"), QRect(128, 16, 10, 16));
    // Plain text keeps characters such as "<" in a message literal, where Qt's automatic format
    // could read them as markup.
    Label1->setTextFormat(Qt::PlainText);
    // A font height of 13 pixels is 9.75 points at 96 dpi; kept in points
    // so the font pass can grow it.
    QFont f(QStringLiteral("Arial"));
    // The size has a fraction, which the integer setPointSize could not take.
    f.setPointSizeF(9.75);
    f.setBold(true);
    setzeEigeneSchrift(Label1, f);
    Label1->setText(text);
    // A QLabel normally takes no focus. This policy lets Tab reach the heading, and erzeugt later
    // reads it to decide where the button strip comes in the tab order.
    if (statisch)
        Label1->setFocusPolicy(Qt::StrongFocus);
}

// Has to follow macheUeberschrift, because the focusable form puts Label1 into the tab order ahead
// of Label2. The 10 by 15 box is a placeholder until groesseNachText measures the text.
void TMeldungFormBasis::macheText(bool statisch)
{
    Label2 = erzeugeKomponente<QLabel>(this, Panel1, QStringLiteral("Label2"), QRect(128, 48, 10, 15));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (statisch) {
        Label2->setFocusPolicy(Qt::StrongFocus);
        setzeTabOrder(Label1, 0);
        setzeTabOrder(Label2, 1);
    }
}

// Made hidden; the notice's DatenInForm decides whether it shows. Its right edge, 16 + 185 = 201,
// enters KnopfZeilenBreite only while it is not hidden.
void TMeldungFormBasis::macheCheck()
{
    ccheck = erzeugeKomponente<QCheckBox>(this, Panel2, QStringLiteral("ccheck"), QRect(16, 40, 185, 17));
    ccheck->setText(QStringLiteral("Meldung nicht mehr anzeigen"));
    ccheck->setVisible(false);
}

void TMeldungFormBasis::macheVirtualImage()
{
    // Only the newer window look shows it.
    VirtualImage1 = erzeugeKomponente<QLabel>(this, Panel1, QStringLiteral("VirtualImage1"), QRect(24, 16, 64, 64));
    VirtualImage1->setVisible(false);
}

// Closes each constructor, after all components exist and m_bildName is set: it hands Panel1 on as
// client element, chains the tab order over the finished children and loads the picture.
void TMeldungFormBasis::erzeugt()
{
    erzeugungsMuster(this, false, true);
    Form_ClientElement = Panel1;
    if (Label1 && Label1->focusPolicy() == Qt::StrongFocus) // the static texts first, then the strip
        setzeTabOrder(Panel2, 2);
    verketteTabOrder(this);
    if (!m_bildName.isEmpty())
        setzeBild(m_bildName);
}

// The name is kept even when there is no picture box. Without a resource store the box stays as it
// is.
void TMeldungFormBasis::setzeBild(const QString& name)
{
    m_bildName = name;
    if (!Image1)
        return;
    // The picture is asked for as a square of the box's shorter side, so it fits whole: a box of
    // 60 by 61 asks for 60 by 60.
    if (TFormBildressourcen* store = TBildressourcenFkt::Allg())
        Image1->setPixmap(store->Bild(name, std::min(Image1->width(), Image1->height()),
                                      std::min(Image1->width(), Image1->height())));
}

// An empty caption or heading leaves the one already standing, usually the default from the
// constructor. The text is replaced in any case, also by an empty one. Call this before
// groesseNachText, which measures the labels and reads the break count stored here.
void TMeldungFormBasis::setzeTexte(const QString& caption, const QString& ueberschrift, const QString& text)
{
    if (!caption.isEmpty())
        setWindowTitle(caption);
    if (!ueberschrift.isEmpty())
        Label1->setText(ueberschrift);
    Label2->setText(AnzeigeText(text));
    // Kept as a property on the label so that groesseNachText and FormShow can both read it
    // without the raw text. A label without the property reads as 0 breaks.
    Label2->setProperty("Umbrueche", ZeilenUmbrueche(text));
}

int TMeldungFormBasis::inhaltsHoehe() const
{
    const int streifen = Panel2->height();
    const QWidget* text = textKasten();
    // The lower of the two bottom edges decides. Text at y 48 with height 100 ends at 148, a
    // picture at y 16 with height 64 at 80; with a strip of 66 the result is 214.
    return std::max(text->y() + text->height() + streifen, Image1->y() + Image1->height() + streifen);
}

QWidget* TMeldungFormBasis::textKasten() const
{
    // While the text scrolls, Label2's position is relative to the scroll area's viewport, so only
    // the area's own box can be used for sums in Panel1.
    return TextRolle ? static_cast<QWidget*>(TextRolle) : static_cast<QWidget*>(Label2);
}

// Undoes rolleTextBeiBedarf and does nothing when the text is not scrolling. Both sizing routines
// start with it, so that they measure Label2 in Panel1's coordinates and at its full height.
void TMeldungFormBasis::textAusRolle()
{
    if (!TextRolle)
        return;
    const QPoint ort = TextRolle->pos();
    // takeWidget hands ownership of Label2 back. Without it, deleting the scroll area would delete
    // the label too and leave Label2 dangling.
    QWidget* text = TextRolle->takeWidget();
    text->setParent(Panel1);
    text->move(ort);
    // Changing the parent hides a widget, so it has to be shown again.
    text->show();
    // The member is cleared before the area is destroyed, so textKasten cannot meet a pointer to a
    // dead widget.
    delete std::exchange(TextRolle, nullptr);
}

int TMeldungFormBasis::rolleTextBeiBedarf(int H, int zuschlag, int& breite)
{
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return H;
    const int platz = s->availableGeometry().height() - rahmenHoehe();
    // Example: 700 pixels free and a frame of 30 leave 670. A content height of 900 with 10 extra
    // is 240 too tall. A text of 786 is cut to 546, and at y 48 with a strip of 66 the new content
    // is 660, which with the 10 fills the 670 exactly.
    const int ueber = H + zuschlag - platz;
    if (ueber <= 0)
        return H;
    // The text keeps a few lines at least, however small the screen.
    const int textHoehe = std::max(Label2->height() - ueber, std::min(Label2->height(), Hh(60)));
    // A text already at or below the minimum cannot give up height, so no scroll area is made and
    // the height stays, even if it exceeds the screen.
    if (textHoehe >= Label2->height())
        return H;
    // Read before setWidget, which makes Label2 a child of the area and moves it to the area's
    // origin.
    const QRect kasten = Label2->geometry();
    auto* rolle = new QScrollArea(Panel1);
    rolle->setObjectName(QStringLiteral("TextRolle"));
    rolle->setFrameShape(QFrame::NoFrame);
    rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Label2 keeps the size worked out for it; a resizable widget would be fitted to the viewport
    // and lose its full height.
    rolle->setWidgetResizable(false);
    rolle->viewport()->setAutoFillBackground(false);
    rolle->setWidget(Label2);
    const int leiste = rolle->verticalScrollBar()->sizeHint().width();
    // The scroll bar's width is added to the text's, so the bar stands beside the lines and does
    // not cover their ends.
    rolle->setGeometry(kasten.x(), kasten.y(), kasten.width() + leiste, textHoehe);
    rolle->show();
    TextRolle = rolle;
    // The caller's width grows here, so it must size the panel and the window only after this
    // call.
    breite = std::max(breite, rechterRand(rolle) + W(20));
    return inhaltsHoehe();
}

// Sizes the window from its contents. Everything that affects the width has to be settled before:
// the texts, the check box's visibility and the buttons. The order inside counts too: measure,
// wrap, limit to the screen, resize, realign, place the buttons, centre.
void TMeldungFormBasis::groesseNachText(const TGroessenRegel& regel, int mindestBreite)
{
    textAusRolle();
    // An earlier call may have left wrapping on; the text is first measured unwrapped to see
    // whether it needs wrapping at all.
    Label2->setWordWrap(false);
    autoGroesse(Label1);
    autoGroesse(Label2);
    // The heading counts in every window, the screen-reader ones too: a
    // heading wider than the text would otherwise be cut at the edge.
    int breite = std::max({rechterRand(Label2) + W(20), W(mindestBreite), rechterRand(Label1) + W(20),
                           KnopfZeilenBreite()});
    if (breite > W(600)) {
        Label2->setWordWrap(true);
        // Integer division plus one estimates the wrapped lines, and each break adds another. At
        // scale 1 a text 1500 wide with 2 breaks gives (2 + 1) * 15 + 2 * 15 = 75, and the default
        // addition of 40 makes it 115.
        int h = (Label2->width() / W(580) + 1) * Hh(15) + Hh(15) * Label2->property("Umbrueche").toInt();
        h += Hh(regel.wrapZuschlag);
        // The estimate counts 15 pixels a line; a larger font keeps its
        // text readable with the height the lines need.
        h = std::max(h, Label2->heightForWidth(W(580)));
        Label2->resize(W(580), h);
        // The wrapped text now sets the width: 128 + 580 + 20 = 728 at scale 1.
        breite = rechterRand(Label2) + W(20);
    }
    const int H = rolleTextBeiBedarf(inhaltsHoehe(), regel.clientZuschlag, breite);
    Panel1->resize(breite, H);
    setzeClientGroesse(this, breite, H + regel.clientZuschlag);
    // The window's children are aligned first, then Panel1's, because the strip's width follows
    // from Panel1's. Panel2Resize reads that width and so comes after both.
    dockLayout(this)->neuAusrichten();
    dockLayout(Panel1)->neuAusrichten();
    Panel2Resize();
    zentriere();
}

int TMeldungFormBasis::rahmenHoehe()
{
    // A window not yet shown has no frame: a title bar's height is kept.
    return std::max(frameGeometry().height() - geometry().height(),
                    Hh(captionHeight + 8));
}

void TMeldungFormBasis::zentriere()
{
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect frei = s->availableGeometry();
    // QWidget::move places the frame, while width() and height() are those of the client area,
    // which is why the next step makes room for the frame.
    QPoint ort = frei.center() - QPoint(width() / 2, height() / 2);
    // The window's position is its frame's: a window as tall as the free
    // area, with its frame, starts at its top.
    ort.setY(std::max(std::min(ort.y(), frei.bottom() + 1 - height() - rahmenHoehe()), frei.top()));
    move(ort);
}

void TMeldungFormBasis::Panel2Resize()
{
    const int C = Panel2->contentsRect().width();
    // Centres the single button: a strip of 446 and a button of 105 give 223 - 52 = 171. Windows
    // with more buttons override this together with KnopfZeilenBreite, and the two must agree on
    // the gaps.
    hpBitBtn1->move(C / 2 - hpBitBtn1->width() / 2, hpBitBtn1->y());
    Bevel1->resize(C, Bevel1->height());
}

int TMeldungFormBasis::KnopfZeilenBreite() const
{
    int breite = hpBitBtn1->width() + 2 * 8;
    // isHidden is asked, not isVisible, because the sizing also runs before the window is shown,
    // when isVisible is false for every child. The button is centred, so the box's room counts on
    // both sides: 2 * (201 + 8) + 105 = 523, which puts the button at 261 - 52 = 209, 8 past the
    // box.
    if (ccheck && !ccheck->isHidden()) // the check box left of the centred button
        breite = std::max(breite, 2 * (ccheck->x() + ccheck->width() + 8) + hpBitBtn1->width());
    return breite;
}

void TMeldungFormBasis::keyPressEvent(QKeyEvent* e)
{
    // Esc together with a modifier, and any Esc in a window that leaves escSchliesst off, goes on
    // to ThpForm.
    if (escSchliesst && e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        guarded(this, [this] {
            if (QAbstractButton* b = cancelButton())
                b->click();
            else
                done(mrCancel);
        });
        return;
    }
    ThpForm::keyPressEvent(e);
}

// --- Question ---------------------------------------------------------------------------

TJaNeinFrageForm::TJaNeinFrageForm(QWidget* owner, TJaNeinFrageWinCtrl* ctrl)
    : TJaNeinFrageForm(owner, ctrl, false)
{
}

TJaNeinFrageForm::TJaNeinFrageForm(QWidget* owner, TJaNeinFrageWinCtrl* ctrl, bool blinde)
    : TMeldungFormBasis(owner), Ctrl(ctrl), m_blinde(blinde)
{
    setObjectName(blinde ? QStringLiteral("JaNeinFrageFormBlinde") : QStringLiteral("JaNeinFrageForm"));
    // The order of the calls matters: the size comes before the panels, the panels before the
    // children placed in them, and the picture's name and the Cancel button's visibility before
    // erzeugt.
    fensterDesign(QStringLiteral("Abfrage"), blinde ? 442 : 440, blinde ? 197 : 204, true);
    machePanels(blinde ? QStringLiteral("Panel1") : QStringLiteral("panel1"));
    macheBevel();
    // The pictures sit beside the captions: above them they would not fit
    // the 35 pixels of the design's height.
    hpBitBtn1 = macheKnopf(QStringLiteral("hpBitBtn1"), bkYes, QRect(124, 25, 81, 35));
    hpBitBtn1->OnClick = [this] { setModalResult(mrYes); };
    hpBitBtn2 = macheKnopf(QStringLiteral("hpBitBtn2"), bkNo, QRect(237, 25, 81, 35));
    macheBild(QRect(24, 16, 64, 64));
    macheUeberschrift(QStringLiteral("Abfrage:"), blinde);
    macheText(blinde);
    hpBitBtn3 = macheKnopf(QStringLiteral("hpBitBtn3"), bkCancel, QRect(324, 25, 116, 35));
    hpBitBtn3->setVisible(false);
    if (!blinde)
        macheVirtualImage();
    m_bildName = kBildFrage;
    // The create handler: the controller's Cancel switch.
    hpBitBtn3->setVisible(Ctrl && Ctrl->mitcancel);
    erzeugt();
}

void TJaNeinFrageForm::DatenInForm(const TJaNeinFrageWinRec& R)
{
    // The defaults are written back for empty fields, so a window filled a second time does not
    // keep the previous question's caption or heading. setzeTexte alone would keep them.
    setWindowTitle(R.caption_text.isEmpty() ? QStringLiteral("Abfrage") : R.caption_text);
    Label1->setText(R.ueberschrift_text.isEmpty() ? QStringLiteral("Abfrage:") : R.ueberschrift_text);
    setzeTexte(QString(), QString(), R.frage_text);
    TGroessenRegel regel;
    groesseNachText(regel, 320);
    hpBitBtn1->SetDefault(R.vorgabe);
    // Without the preset for Yes, the No button becomes the default and also takes the focus, so a
    // hasty Enter answers No.
    if (!R.vorgabe) {
        hpBitBtn2->SetDefault(true);
        hpBitBtn2->setFocus();
    }
}

// Sizes the window again at each show, starting from the label sizes DatenInForm left and not
// measuring the text anew. The extra client height is captionHeight here instead of 10, so the
// need for scrolling is decided again.
void TJaNeinFrageForm::FormShow()
{
    textAusRolle();
    int breite = std::max(rechterRand(Label2) + W(20), W(320));
    if (istVisible(hpBitBtn3))
        breite = std::max(breite, W(420));
    // A heading wider than the question widens the window, so it is never
    // cut at the window's edge; so do buttons grown with the font.
    breite = std::max({breite, rechterRand(Label1) + W(20), KnopfZeilenBreite()});
    if (breite > W(600)) {
        Label2->setWordWrap(true);
        int h = (Label2->width() / W(580) + 1) * Hh(15) + Hh(15) * Label2->property("Umbrueche").toInt() + Hh(40);
        // A text wrapped by DatenInForm is now 580 wide, so the estimate above sees only 580 / 580
        // + 1 = 2 lines plus the breaks. Without the larger old height a long text would be cut.
        h = std::max(h, Label2->height()); // the taller first estimate stays
        Label2->resize(W(580), h);
        breite = rechterRand(Label2) + W(20);
    }
    const int H = rolleTextBeiBedarf(inhaltsHoehe(), captionHeight, breite);
    Panel1->resize(breite, H);
    setzeClientGroesse(this, breite, H + captionHeight);
    dockLayout(this)->neuAusrichten();
    dockLayout(Panel1)->neuAusrichten();
    Panel2Resize();
    UnterdrueckeFlackern(false);
    RescaleZweiterMonitor();
}

void TJaNeinFrageForm::showEvent(QShowEvent* e)
{
    TMeldungFormBasis::showEvent(e);
    // The screen-reader window keeps the size from its DatenInForm. A window can get several show
    // events, which FormShow allows for by first taking the text out of its scroll area.
    if (!m_blinde)
        guarded(this, [this] { FormShow(); });
}

void TJaNeinFrageForm::keyPressEvent(QKeyEvent* e)
{
    // Esc ends the question with mrCancel even when no Cancel button shows, so callers must expect
    // that result from a plain yes/no question. In the screen-reader window the key goes on to
    // ThpForm, as escSchliesst stays off here.
    if (!m_blinde && e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        setModalResult(mrCancel);
        return;
    }
    TMeldungFormBasis::keyPressEvent(e);
}

int TJaNeinFrageForm::KnopfZeilenBreite() const
{
    const int ja = hpBitBtn1->width(), nein = hpBitBtn2->width(), abbruch = hpBitBtn3->width();
    // No stands in the centre, so the wider of its neighbours counts on both sides: 81 + 2 * (116
    // + 5 + 8) = 339.
    if (istVisible(hpBitBtn3))
        return nein + 2 * (std::max(ja, abbruch) + 5 + 8);
    // Two buttons stand either side of the middle, No 6 to the right and Yes 5 to the left: 2 *
    // (max(81 + 6, 81 + 5) + 8) = 190.
    return 2 * (std::max(nein + 6, ja + 5) + 8);
}

void TJaNeinFrageForm::Panel2Resize()
{
    const int C = Panel2->contentsRect().width();
    if (istVisible(hpBitBtn3)) {
        // With a strip of 440 and widths 81, 81 and 116, No goes to 179, Yes to 179 - 81 - 5 = 93
        // and Cancel to 179 + 81 + 5 = 265.
        const int nein = (C - hpBitBtn2->width()) / 2;
        hpBitBtn2->move(nein, hpBitBtn2->y());
        hpBitBtn1->move(nein - hpBitBtn1->width() - 5, hpBitBtn1->y());
        hpBitBtn3->move(nein + hpBitBtn2->width() + 5, hpBitBtn3->y());
    } else {
        hpBitBtn2->move(C / 2 + 6, hpBitBtn2->y());
        hpBitBtn1->move(C / 2 - hpBitBtn1->width() - 5, hpBitBtn1->y());
    }
    Bevel1->resize(C, Bevel1->height());
}

TJaNeinFrageFormBlinde::TJaNeinFrageFormBlinde(QWidget* owner, TJaNeinFrageWinCtrl* ctrl)
    : TJaNeinFrageForm(owner, ctrl, true)
{
}

void TJaNeinFrageFormBlinde::DatenInForm(const TJaNeinFrageWinRec& R)
{
    setzeTexte(R.caption_text, R.ueberschrift_text, R.frage_text);
    TGroessenRegel regel;
    // FormShow does not run for this window, so the wider minimum for three buttons has to be
    // applied here.
    groesseNachText(regel, istVisible(hpBitBtn3) ? 420 : 320);
    hpBitBtn1->SetDefault(R.vorgabe);
    if (!R.vorgabe) {
        hpBitBtn2->SetDefault(true);
        hpBitBtn2->setFocus();
    }
}

// --- Notices ---------------------------------------------------------------------------------

THinweisForm::THinweisForm(QWidget* owner, THinweisWinCtrl* ctrl) : THinweisForm(owner, ctrl, Art::normal) {}

THinweisForm::THinweisForm(QWidget* owner, THinweisWinCtrl* ctrl, Art art)
    : TMeldungFormBasis(owner), Ctrl(ctrl), m_art(art)
{
    const bool blinde = art == Art::blinde;
    setObjectName(art == Art::normal ? QStringLiteral("HinweisForm")
                  : blinde          ? QStringLiteral("HinweisFormBlinde")
                                    : QStringLiteral("HinweisFormNichtOnTop"));
    // The window stays on top in two of the three kinds; nichtOnTop leaves the flag out.
    fensterDesign(QStringLiteral("Hinweis"), 446, 198, art != Art::nichtOnTop);
    machePanels(QStringLiteral("Panel1"));
    macheBevel();
    hpBitBtn1 = macheKnopf(QStringLiteral("hpBitBtn1"), bkClose, QRect(232, 25, 105, 35));
    if (art == Art::normal)
        hpBitBtn1->OnClick = [this] { setModalResult(mrCancel); };
    macheBild(QRect(24, 16, 64, 64));
    macheUeberschrift(QStringLiteral("Hinweis:"), blinde);
    macheText(blinde);
    macheCheck();
    if (art == Art::normal)
        macheVirtualImage();
    m_bildName = kBildHinweis;
    // The not-on-top notice has no key handling and no cancel role.
    if (art != Art::nichtOnTop) {
        escSchliesst = true;
        hpBitBtn1->SetCancel(true);
    }
    erzeugt();
}

void THinweisForm::DatenInForm(const THinweisWinRec& R)
{
    setzeTexte(R.caption_text, R.ueberschrift_text, R.hinweis_text);
    // Set before the sizing, because KnopfZeilenBreite makes room for the check box only when it
    // is not hidden.
    ccheck->setVisible(R.check_visible);
    TGroessenRegel regel;
    regel.clientZuschlag = m_art == Art::normal ? captionHeight + 10 : 10;
    // The button's kind changes before groesseNachText too, so a width changed along with it is
    // counted and the button is centred anew.
    if (R.weiter) {
        hpBitBtn1->SethpKind(bkWeiter);
        hpBitBtn1->SethpKindXv5(bkWeiter);
        if (ToLayout)
            ToLayout->AnpassungButtonsXv5(this, GetSkalForm());
    }
    groesseNachText(regel, 320);
}

// Only the check mark is written; the record's other fields stay as they were. DatenInForm does
// not read check_checked, so the mark does not carry a value coming in.
void THinweisForm::DatenAusForm(THinweisWinRec& R) const { R.check_checked = ccheck->isChecked(); }

THinweisFormBlinde::THinweisFormBlinde(QWidget* owner, THinweisWinCtrl* ctrl) : THinweisForm(owner, ctrl, Art::blinde)
{
}

THinweisFormNichtOnTop::THinweisFormNichtOnTop(QWidget* owner, THinweisWinCtrl* ctrl)
    : THinweisForm(owner, ctrl, Art::nichtOnTop)
{
}

// --- Warning ------------------------------------------------------------------------------------

TAchtungForm::TAchtungForm(QWidget* owner, TAchtungWinCtrl* ctrl) : TAchtungForm(owner, ctrl, false) {}

TAchtungForm::TAchtungForm(QWidget* owner, TAchtungWinCtrl* ctrl, bool blinde)
    : TMeldungFormBasis(owner), Ctrl(ctrl), m_blinde(blinde)
{
    setObjectName(blinde ? QStringLiteral("AchtungFormBlinde") : QStringLiteral("AchtungForm"));
    fensterDesign(QStringLiteral("Achtung"), 446, 198, !blinde);
    machePanels(QStringLiteral("Panel1"));
    macheBevel();
    hpBitBtn1 = macheKnopf(QStringLiteral("hpBitBtn1"), bkWeiter, QRect(184, 25, 105, 35));
    macheBild(QRect(24, 16, 60, 61));
    macheUeberschrift(QStringLiteral("Achtung:"), blinde);
    macheText(blinde);
    if (!blinde)
        macheVirtualImage();
    m_bildName = kBildAchtung;
    // Both settings work together: this one makes keyPressEvent handle Esc, and the cancel role
    // lets it find the button to click.
    escSchliesst = true;
    hpBitBtn1->SetCancel(true);
    erzeugt();
}

void TAchtungForm::DatenInForm(const TAchtungWinRec& R)
{
    // The record has no caption, so the empty string keeps the title from the constructor.
    setzeTexte(QString(), R.ueberschrift_text, R.hinweis_text);
    TGroessenRegel regel;
    groesseNachText(regel, 320);
}

TAchtungFormBlinde::TAchtungFormBlinde(QWidget* owner, TAchtungWinCtrl* ctrl) : TAchtungForm(owner, ctrl, true) {}

// --- Errors ---------------------------------------------------------------------------------------

TFehlerForm::TFehlerForm(QWidget* owner, TFehlerWinCtrl* ctrl) : TFehlerForm(owner, ctrl, false) {}

TFehlerForm::TFehlerForm(QWidget* owner, TFehlerWinCtrl* ctrl, bool blinde)
    : TMeldungFormBasis(owner), Ctrl(ctrl), m_blinde(blinde)
{
    setObjectName(blinde ? QStringLiteral("FehlerFormBlinde") : QStringLiteral("FehlerForm"));
    fensterDesign(QStringLiteral("Fehler"), 446, 198, !blinde);
    machePanels(QStringLiteral("Panel1"));
    macheBevel();
    // The "&" makes A the button's Alt shortcut. Unlike the warning, this window leaves
    // escSchliesst off, so Esc is left to ThpForm.
    hpBitBtn1 = macheKnopf(QStringLiteral("hpBitBtn1"), bkCancel, QRect(184, 25, 113, 35), QStringLiteral("&Abbrechen"));
    macheBild(QRect(24, 16, 60, 61));
    macheUeberschrift(QStringLiteral("Fehlermeldung:"), blinde);
    macheText(blinde);
    if (!blinde)
        macheVirtualImage();
    m_bildName = kBildFehler;
    erzeugt();
}

void TFehlerForm::DatenInForm(const TFehlerWinRec& R)
{
    setzeTexte(QString(), QString(), R.hinweis_text);
    TGroessenRegel regel;
    if (m_blinde)
        regel.wrapZuschlag = 20;
    groesseNachText(regel, 320);
}

TFehlerFormBlinde::TFehlerFormBlinde(QWidget* owner, TFehlerWinCtrl* ctrl) : TFehlerForm(owner, ctrl, true) {}

TFehlerInfoForm::TFehlerInfoForm(QWidget* owner, TFehlerInfoWinCtrl* ctrl) : TMeldungFormBasis(owner), Ctrl(ctrl)
{
    setObjectName(QStringLiteral("FehlerInfoForm"));
    fensterDesign(QStringLiteral("Fehler"), 446, 198, false);
    machePanels(QStringLiteral("Panel1"));
    macheBevel();
    hpBitBtn1 = macheKnopf(QStringLiteral("hpBitBtn1"), bkCancel, QRect(40, 25, 113, 35), QStringLiteral("&Abbrechen"));
    hpBitBtn2 = macheKnopf(QStringLiteral("hpBitBtn2"), bkGAmpelgelb, QRect(176, 24, 265, 35));
    // The handler sets no modal result, so only the other button is meant to end the window from
    // the strip.
    hpBitBtn2->OnClick = [this] { hpBitBtn2Click(); };
    macheBild(QRect(24, 16, 60, 61));
    macheUeberschrift(QStringLiteral("Fehlermeldung:"), false);
    macheText(false);
    macheVirtualImage();
    m_bildName = kBildFehler;
    erzeugt();
}

void TFehlerInfoForm::DatenInForm(const TFehlerInfoWinRec& R)
{
    setzeTexte(QString(), QString(), R.hinweis_text);
    hpBitBtn2->setText(R.btnInfo_text);
    // Stored in the system's 8-bit encoding and decoded the same way on the click. Characters that
    // encoding cannot hold are lost here.
    infoziel = R.Infoziel_text.toLocal8Bit();
    TGroessenRegel regel;
    regel.wrapZuschlag = 20;
    groesseNachText(regel, 320);
}

int TFehlerInfoForm::KnopfZeilenBreite() const
{
    // The Cancel button centred in the room left of the information button.
    return 2 * (hpBitBtn1->width() + 8) + hpBitBtn2->width() + 5;
}

void TFehlerInfoForm::hpBitBtn2Click()
{
    // Without the web object the click does nothing.
    if (oWebSS)
        oWebSS->Go2Internet(QString::fromLocal8Bit(infoziel));
}

void TFehlerInfoForm::Panel2Resize()
{
    const int C = Panel2->contentsRect().width();
    // The information button keeps 5 pixels from the right edge and Cancel is centred in what
    // remains: a strip of 512 gives 512 - 265 - 5 = 242 for the one and 121 - 56 = 65 for the
    // other.
    const int info = C - hpBitBtn2->width() - 5;
    hpBitBtn2->move(info, hpBitBtn2->y());
    hpBitBtn1->move(info / 2 - hpBitBtn1->width() / 2, hpBitBtn1->y());
    Bevel1->resize(C, Bevel1->height());
}

} // namespace melvok
