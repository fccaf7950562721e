// ThpWebbrow, the web view panel without a browser engine.
#include "ui/controls/hpwebbrow.h"

#include "services/network/weboop.h"
#include "core/text/hpstrings.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/hpform.h"
#include "ui/forms/layoutbasis.h"
#include "ui/forms/verlauf.h"
#include "ui/forms/winskal.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace melvok {

namespace {

// Docks w in parent's dock layout.
void docke(QWidget* w, QWidget* parent, TAlign a)
{
    setAlign(w, a);
    dockLayout(parent)->addWidget(w);
}

// A null widget, or one whose layout is not a VclDockLayout, is passed over, so callers need no
// test of their own.
void neuAusrichtenIn(QWidget* w)
{
    if (auto* l = w ? dynamic_cast<VclDockLayout*>(w->layout()) : nullptr)
        l->neuAusrichten();
}

// A panel of the control: no caption, no bevels.
template <class T>
T* panel(QWidget* parent, const QString& name)
{
    auto* p = new T(parent);
    p->setObjectName(name);
    p->BevelOuter = bvNone;
    p->BevelInner = bvNone;
    return p;
}

// Looks at the owner and its direct parent, no further up. With nullptr as the result the
// constructor leaves out the adaptation of the buttons to the form.
ThpForm* programmForm(QWidget* owner)
{
    if (auto* f = qobject_cast<ThpForm*>(owner))
        return f;
    if (owner)
        if (auto* f = qobject_cast<ThpForm*>(owner->parentWidget()))
            return f;
    return nullptr;
}

} // namespace

// --- TShape ------------------------------------------------------------------------------

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::paintEvent(QPaintEvent* e)
{
    (void)e;
    QPainter p(this);
    p.setPen(QPen(TColorToQColor(PenColor), 1));
    if (BrushClear)
        p.setBrush(Qt::NoBrush);
    else
        p.setBrush(TColorToQColor(BrushColor));
    // A one-pixel pen covers one pixel more than the rectangle's size in each direction, hence the
    // - 1. A shape of 100 x 1 thus draws a rectangle of 99 x 0, a single line.
    p.drawRect(QRect(0, 0, width() - 1, height() - 1));
}

void TShape::mousePressEvent(QMouseEvent* e)
{
    QWidget::mousePressEvent(e);
    // Called for whichever mouse button was pressed; the shape itself is the sender.
    if (OnMouseDown)
        OnMouseDown(this);
}

// --- Construction ------------------------------------------------------------------------

int ThpWebbrow::S(int v) const { return oWinskal ? oWinskal->Screen2Wertalt(true, v, nullptr) : v; }

// Builds one toolbar button inside buttonzeile2, which must exist by then. The width is a design
// value scaled by S. Each button is docked to the left here; the place it finally gets among its
// neighbours is settled by ButtonReihenfolge, not by the order of the calls.
ThpBitBtn* ThpWebbrow::knopf(const QString& name, const QString& hint, ThpBitBtnKind kind,
                             ThpBitBtnKind kindXv5, int tabOrder, int breite)
{
    auto* b = new ThpBitBtn(buttonzeile2);
    b->setObjectName(name);
    b->SethpKind(kind);
    b->SethpKindXv5(kindXv5);
    b->SetLayout(blGlyphTop);
    b->setToolTip(hint);
    b->resize(S(breite), S(22));
    setzeTabOrder(b, tabOrder);
    docke(b, buttonzeile2, alLeft);
    return b;
}

// Builds the control from the outside in, each holder before the widgets docked in it. Event
// filters and resize handlers are attached along the way, so they can be called while later
// members are not yet created; FreigabeWebbrowser and panelbuttonswebbrowserResize test for that.
// Zeige at the end puts the wanted states into effect.
ThpWebbrow::ThpWebbrow(QWidget* owner) : ThpPanel(owner)
{
    BevelOuter = bvNone;
    BevelInner = bvNone;
    if (owner)
        setzeFarbe(this, farbe(owner));

    // The line above the toolbar (it sorts above the toolbar at the bottom).
    shapebuttonswebbrowser = new TShape(this);
    shapebuttonswebbrowser->setObjectName(QStringLiteral("shapebuttonswebbrowser"));
    shapebuttonswebbrowser->setGeometry(0, 0, 100, 1);
    shapebuttonswebbrowser->BrushColor = 12632256;
    shapebuttonswebbrowser->PenColor = 12632256;
    shapebuttonswebbrowser->hide();
    docke(shapebuttonswebbrowser, this, alBottom);

    // The toolbar with its two rows and the address holder.
    panelbuttonswebbrowser = panel<ThpPaintPanel>(this, QStringLiteral("panelbuttonswebbrowser"));
    // The y of 1000 serves as a sort key: both this panel and the line at y 0 dock to the bottom,
    // and the greater y puts the toolbar beneath the line.
    panelbuttonswebbrowser->setGeometry(0, 1000, 100, S(22));
    setzeFarbe(panelbuttonswebbrowser, farbe(this));
    panelbuttonswebbrowser->OnResize = [this](QObject*) { panelbuttonswebbrowserResize(); };
    docke(panelbuttonswebbrowser, this, alBottom);
    buttonzeile1 = panel<ThpPaintPanel>(panelbuttonswebbrowser, QStringLiteral("buttonzeile1"));
    buttonzeile1->setGeometry(0, 0, 100, S(22));
    // The first row stays hidden until panelbuttonswebbrowserResize finds too little width for the
    // address box beside the buttons.
    buttonzeile1->hide();
    docke(buttonzeile1, panelbuttonswebbrowser, alTop);
    buttonzeile2 = panel<ThpPaintPanel>(panelbuttonswebbrowser, QStringLiteral("buttonzeile2"));
    buttonzeile2->setGeometry(0, 0, 100, S(22));
    docke(buttonzeile2, panelbuttonswebbrowser, alBottom);
    panelewebbrowser = panel<ThpPaintPanel>(buttonzeile2, QStringLiteral("panelewebbrowser"));
    panelewebbrowser->setGeometry(S(188), 0, S(229), S(22));
    setzeTabOrder(panelewebbrowser, 1);
    docke(panelewebbrowser, buttonzeile2, alNone);

    // The design widths given here (22, 32 for the favourites, 25 for the settings) appear again
    // in AnpassungnachZoom. A width changed in one place must be changed in the other, or the
    // button jumps to another size at the next zoom.
    btnwebbrowserzurueck = knopf(QStringLiteral("btnwebbrowserzurueck"), QStringLiteral("Zurück"), bkKZurueck,
                                 bkCustom, 1, 22);
    btnwebbrowservorwaerts = knopf(QStringLiteral("btnwebbrowservorwaerts"), QStringLiteral("Vorwärts"),
                                   bkKVorwaerts, bkCustom, 3, 22);
    btnwebbrowserabbruch = knopf(QStringLiteral("btnwebbrowserabbruch"), QStringLiteral("Abbrechen"), bkKAbbruch,
                                 bkCustom, 0, 22);
    BtnWebbrowserSchliessenUnten = knopf(QStringLiteral("BtnWebbrowserSchliessenUnten"),
                                         QStringLiteral("Browser schliessen"), bkKSchliessen, bkKClose, 0, 22);
    // knopf has docked the button to the left; this moves it to the right-hand group, where
    // ButtonReihenfolge keeps it outermost. The Zeige call at the end of the constructor lays the
    // row out again.
    setAlign(BtnWebbrowserSchliessenUnten, alRight);
    btnwebbrowserreset = knopf(QStringLiteral("btnwebbrowserreset"), QStringLiteral("Aktualisieren"), bkKReset,
                               bkCustom, 2, 22);
    btnwebbrowserfavoriten = knopf(QStringLiteral("btnwebbrowserfavoriten"), QStringLiteral("Favoriten"), bkKFAV,
                                   bkCustom, 6, 32);
    btnwebbrowserextern = knopf(QStringLiteral("btnwebbrowserextern"),
                                QStringLiteral("großes Webbrowserfenster öffnen"), bkKOption, bkKZoom, 7, 22);
    btnwebbrowsereinstellungen = knopf(QStringLiteral("btnwebbrowsereinstellungen"),
                                       QStringLiteral("Webbrowser-Einstellungen"), bkKOption, bkCustom, 5, 25);
    btnwebbrowseredit = knopf(QStringLiteral("btnwebbrowseredit"),
                              QStringLiteral("Webbrowser zur Dateneingabe freigeben"), bkKEditUp, bkCustom, 7, 22);

    // Back, forward, stop and refresh release the page for input; with no
    // page loaded they have nothing to move through.
    for (ThpBitBtn* b : {btnwebbrowserzurueck, btnwebbrowservorwaerts, btnwebbrowserabbruch, btnwebbrowserreset})
        b->OnClick = [this] { FreigabeWebbrowser(true); };
    // Shared by the lower close button and the one in the caption bar. The control does not close
    // itself: it passes itself to the handler, and without a handler the click has no effect.
    auto schliessen = [this] {
        if (onBtnObenschliessenClick)
            onBtnObenschliessenClick(this);
    };
    BtnWebbrowserSchliessenUnten->OnClick = schliessen;
    btnwebbrowserextern->OnClick = [this] { ShowWebbrowExtern(); };
    btnwebbrowsereinstellungen->OnClick = [this] {
        if (onBtnEinstellungenClick)
            onBtnEinstellungenClick(this);
    };
    btnwebbrowseredit->OnClick = [this] { btnwebbrowsereditClick(btnwebbrowseredit); };

    // The address box.
    ewebbrowser = new QComboBox(panelewebbrowser);
    ewebbrowser->setObjectName(QStringLiteral("ewebbrowser"));
    ewebbrowser->setEditable(true);
    // Enter must not add the typed text to the drop-down list; eventFilter takes that key for
    // navigating.
    ewebbrowser->setInsertPolicy(QComboBox::NoInsert);
    ewebbrowser->setGeometry(S(188), 0, S(229), S(18));
    setzeTabOrder(ewebbrowser, 4);
    QFont schrift(QStringLiteral("Arial"));
    // QFont accepts only point sizes above zero, so a setting of 0 or less becomes 1. Without
    // oSetups the size is 9, the same rule as in AnpassungnachZoom.
    schrift.setPointSize(std::max(oSetups ? oSetups->GetFontsize() : 9, 1));
    schrift.setWeight(QFont::Normal);
    setzeEigeneSchrift(ewebbrowser, schrift);
    docke(ewebbrowser, panelewebbrowser, alNone);
    ewebbrowser->installEventFilter(this);
    // The text part of an editable combo box is a widget of its own with its own mouse events.
    // Filtering the box alone would miss clicks into the text.
    ewebbrowser->lineEdit()->installEventFilter(this);

    // The caption bar.
    panelwebbrowseroben = panel<ThpPaintPanel>(this, QStringLiteral("panelwebbrowseroben"));
    panelwebbrowseroben->setGeometry(0, 0, 100, S(22));
    setzeFarbe(panelwebbrowseroben, 255);
    setzeTabOrder(panelwebbrowseroben, 1);
    panelwebbrowseroben->OnResize = [this](QObject*) { panelwebbrowserobenResize(); };
    docke(panelwebbrowseroben, this, alTop);
    GradientWebbrowserCaption = new TVerlauf(panelwebbrowseroben);
    GradientWebbrowserCaption->setObjectName(QStringLiteral("GradientWebbrowserCaption"));
    GradientWebbrowserCaption->setCursor(Qt::PointingHandCursor);
    GradientWebbrowserCaption->SetBuffered(true);
    GradientWebbrowserCaption->SetStartColor(8388608);
    GradientWebbrowserCaption->SetEndColor(16711680);
    GradientWebbrowserCaption->SetStyle(gsVertical);
    // Clicks on the gradient arrive through eventFilter, as do those on the two labels.
    GradientWebbrowserCaption->installEventFilter(this);
    docke(GradientWebbrowserCaption, panelwebbrowseroben, alClient);
    lCaptionWebbrowser = new QLabel(QStringLiteral("Webbrowser"), panelwebbrowseroben);
    lCaptionWebbrowser->setObjectName(QStringLiteral("lCaptionWebbrowser"));
    lCaptionWebbrowser->setGeometry(S(8), S(3), S(108), S(16));
    QFont titel(QStringLiteral("Arial"));
    titel.setPixelSize(13);
    titel.setWeight(QFont::Normal);
    setzeEigeneSchrift(lCaptionWebbrowser, titel);
    setzeSchriftfarbe(lCaptionWebbrowser, 65535);
    lCaptionWebbrowser->setCursor(Qt::PointingHandCursor);
    lCaptionWebbrowser->installEventFilter(this);
    docke(lCaptionWebbrowser, panelwebbrowseroben, alNone);
    // Created after the gradient and the title, so it lies above them; the clear brush lets both
    // show through. While it is visible it takes the clicks on the caption and releases the page.
    // The close button and the activation label follow later, which keeps them above the shape and
    // clickable.
    ShapeWebbrowserCaption = new TShape(panelwebbrowseroben);
    ShapeWebbrowserCaption->setObjectName(QStringLiteral("ShapeWebbrowserCaption"));
    ShapeWebbrowserCaption->BrushClear = true;
    ShapeWebbrowserCaption->PenColor = 255;
    ShapeWebbrowserCaption->setCursor(Qt::PointingHandCursor);
    ShapeWebbrowserCaption->OnMouseDown = [this](QObject*) { FreigabeWebbrowser(true); };
    docke(ShapeWebbrowserCaption, panelwebbrowseroben, alClient);
    btnWebbrowserObenschliessen = new ThpBitBtn(panelwebbrowseroben);
    btnWebbrowserObenschliessen->setObjectName(QStringLiteral("btnWebbrowserObenschliessen"));
    btnWebbrowserObenschliessen->setToolTip(QStringLiteral("Webbrowser schließen"));
    btnWebbrowserObenschliessen->SethpKind(bkKSchliessen);
    btnWebbrowserObenschliessen->SethpKindXv5(bkKClose);
    btnWebbrowserObenschliessen->setGeometry(0, S(3), S(16), S(16));
    btnWebbrowserObenschliessen->OnClick = schliessen;
    docke(btnWebbrowserObenschliessen, panelwebbrowseroben, alNone);
    lwebbrowseraktivieren = new QLabel(QStringLiteral("aktivieren"), panelwebbrowseroben);
    lwebbrowseraktivieren->setObjectName(QStringLiteral("lwebbrowseraktivieren"));
    // Small enough to end left of the caption's close button.
    QFont unterstrichen(QStringLiteral("Arial"));
    unterstrichen.setPixelSize(11);
    unterstrichen.setUnderline(true);
    setzeEigeneSchrift(lwebbrowseraktivieren, unterstrichen);
    setzeSchriftfarbe(lwebbrowseraktivieren, clWhite);
    // Sized after the font is set, since the size follows from the text in that font. The x of 0
    // is provisional: panelwebbrowserobenResize places the label from the right edge.
    lwebbrowseraktivieren->adjustSize();
    lwebbrowseraktivieren->move(0, S(5));
    lwebbrowseraktivieren->setCursor(Qt::PointingHandCursor);
    lwebbrowseraktivieren->installEventFilter(this);
    docke(lwebbrowseraktivieren, panelwebbrowseroben, alNone);

    // Needs both a form and ToLayout; if either is absent the buttons keep the kinds they were
    // created with.
    if (ThpForm* f = programmForm(owner); f && ToLayout) {
        ToLayout->AnpassungButtonsXv5(panelwebbrowseroben, f);
        ToLayout->AnpassungButtonsXv5(panelbuttonswebbrowser, f);
        ToLayout->AnpassungButtonsXv5(buttonzeile2, f);
    }

    // The page area: an empty panel, no engine shows pages in it.
    panelwebbrowseruntergrund = panel<ThpPanel>(this, QStringLiteral("panelwebbrowseruntergrund"));
    setzeFarbe(panelwebbrowseruntergrund, farbe(this));
    setzeTabOrder(panelwebbrowseruntergrund, 2);
    docke(panelwebbrowseruntergrund, this, alClient);
    paneltrennerlinks = panel<ThpPanel>(panelwebbrowseruntergrund, QStringLiteral("paneltrennerlinks"));
    // One pixel wide at the left of the page area; the height of 10 is provisional, as docking to
    // the left stretches it.
    paneltrennerlinks->resize(1, 10);
    docke(paneltrennerlinks, panelwebbrowseruntergrund, alLeft);

    // Must stay last: Zeige reaches through the pointers of the buttons, the address box and the
    // toolbar without testing them.
    Zeige();
}

// --- Wanted states -----------------------------------------------------------------------

void ThpWebbrow::Zeige()
{
    struct Element {
        QWidget* w;
        bool sichtbar;
        bool aktiv;
    };
    // One table pairs each widget with its wanted visibility and enabled state, and the whole
    // table is applied on every call. A state set directly on one of these widgets therefore lasts
    // only until the next Zeige. The stop button has a fixed false, so it stays hidden whatever
    // its flag says.
    for (const Element& e : {Element{btnwebbrowseredit, FbtnWebbrowserEditvisible, FbtnWebbrowserEditenabled},
                             Element{btnwebbrowserextern, FbtnWebbrowserExternvisible, FbtnWebbrowserExternenabled},
                             Element{btnwebbrowsereinstellungen, FbtnWebbrowsereinstellungenvisible,
                                     FbtnWebbrowsereinstellungenenabled},
                             Element{btnwebbrowserfavoriten, FbtnWebbrowserFavoritenvisible,
                                     FbtnWebbrowserFavoritenenabled},
                             Element{btnwebbrowserzurueck, FbtnWebbrowserzurueckvisible, FbtnWebbrowserzurueckenabled},
                             Element{btnwebbrowservorwaerts, FbtnWebbrowserVorwaertsvisible,
                                     FbtnWebbrowserVorwaertsenabled},
                             Element{btnwebbrowserabbruch, false, FbtnWebbrowserAbbruchenabled},
                             Element{BtnWebbrowserSchliessenUnten, FBtnWebbrowserSchliessenUntenvisible,
                                     FBtnWebbrowserSchliessenUntenenabled},
                             Element{btnwebbrowserreset, FbtnWebbrowserResetvisible, FbtnWebbrowserResetenabled},
                             Element{ewebbrowser, FeWebbrowservisible, FeWebbrowserenabled}}) {
        e.w->setVisible(e.sichtbar);
        e.w->setEnabled(e.aktiv);
    }
    panelbuttonswebbrowser->setVisible(Fpanelbuttonswebbrowservisible);
    // Ordered after the visibility is set, then the control is docked again as a whole, because
    // showing or hiding the toolbar changes the room left for the page area.
    ButtonReihenfolge();
    neuAusrichtenIn(this);
}

void ThpWebbrow::ButtonReihenfolge()
{
    // Docking follows the x position, so a widget gets in front by standing one pixel left of the
    // leftmost left-docked sibling. With siblings at 0 and 22, a button at 44 moves to -1, and the
    // next one treated moves to -2. These positions only express the order; the layout pass at the
    // end of the method replaces them with real ones.
    auto ganzLinks = [this](QWidget* w) {
        int x = w->x();
        for (QObject* o : buttonzeile2->children())
            if (auto* k = qobject_cast<QWidget*>(o); k && k != w && align(k) == alLeft)
                x = std::min(x, k->x() - 1);
        w->move(x, w->y());
    };
    // Each to the far left in turn: back ends up first, release last.
    for (QWidget* w : {static_cast<QWidget*>(btnwebbrowseredit), static_cast<QWidget*>(btnwebbrowserextern),
                       static_cast<QWidget*>(btnwebbrowsereinstellungen),
                       static_cast<QWidget*>(btnwebbrowserfavoriten), static_cast<QWidget*>(btnwebbrowserreset),
                       static_cast<QWidget*>(btnwebbrowserabbruch), static_cast<QWidget*>(btnwebbrowservorwaerts),
                       static_cast<QWidget*>(btnwebbrowserzurueck)})
        ganzLinks(w);
    // The lower close button to the far right.
    int rechts = BtnWebbrowserSchliessenUnten->x() + BtnWebbrowserSchliessenUnten->width();
    // The mirror image for the right side: the button's right edge goes one pixel past the
    // furthest right-docked sibling. If a sibling ends at 420, the close button is moved to end at
    // 421. With no such sibling it stays where it is.
    for (QObject* o : buttonzeile2->children())
        if (auto* k = qobject_cast<QWidget*>(o); k && k != BtnWebbrowserSchliessenUnten && align(k) == alRight)
            rechts = std::max(rechts, k->x() + k->width() + 1);
    BtnWebbrowserSchliessenUnten->move(rechts - BtnWebbrowserSchliessenUnten->width(),
                                       BtnWebbrowserSchliessenUnten->y());
    neuAusrichtenIn(buttonzeile2);
}

// --- Properties --------------------------------------------------------------------------

QMenu* ThpWebbrow::Getpopupfavoriten() const { return btnwebbrowserfavoriten->hpMenue(); }
void ThpWebbrow::Setpopupfavoriten(QMenu* m) { btnwebbrowserfavoriten->SethpMenue(m); }

// The getters ask the widget for its state, while the setter stores the wanted flag and lets Zeige
// apply it. Read the flag, not the getter, when the wanted state is needed.
bool ThpWebbrow::ShowButtons() const { return istVisible(panelbuttonswebbrowser); }
void ThpWebbrow::SetShowButtons(bool b)
{
    Fpanelbuttonswebbrowservisible = b;
    Zeige();
}

bool ThpWebbrow::ShowTitel() const { return istVisible(panelwebbrowseroben); }
void ThpWebbrow::SetShowTitel(bool b)
{
    // The caption bar is not in Zeige's table, so it is switched directly. The outer layout then
    // has to run again to hand its height to the page area or take it back.
    panelwebbrowseroben->setVisible(b);
    neuAusrichtenIn(this);
}

bool ThpWebbrow::ShowBtnSchliessen() const { return istVisible(btnWebbrowserObenschliessen); }
void ThpWebbrow::SetShowBtnSchliessen(bool b)
{
    btnWebbrowserObenschliessen->setVisible(b);
    // The resize handler leaves a hidden close button where it was, so a button shown again has to
    // be placed now for the bar's present width.
    panelwebbrowserobenResize();
}

bool ThpWebbrow::ShowBtnEinstellungen() const { return istVisible(btnwebbrowsereinstellungen); }
void ThpWebbrow::SetShowBtnEinstellungen(bool b)
{
    // The flag must be written before Zeige runs, because Zeige reads it to set the widget; the
    // same holds for the setters below that follow this pattern.
    FbtnWebbrowsereinstellungenvisible = b;
    Zeige();
}
bool ThpWebbrow::ShowBtnFavoriten() const { return istVisible(btnwebbrowserfavoriten); }
void ThpWebbrow::SetShowBtnFavoriten(bool b)
{
    FbtnWebbrowserFavoritenvisible = b;
    Zeige();
}
bool ThpWebbrow::ShowBtnEdit() const { return istVisible(btnwebbrowseredit); }
void ThpWebbrow::SetShowBtnEdit(bool b)
{
    FbtnWebbrowserEditvisible = b;
    Zeige();
}
bool ThpWebbrow::ShowBtnReset() const { return istVisible(btnwebbrowserreset); }
void ThpWebbrow::SetShowBtnReset(bool b)
{
    FbtnWebbrowserResetvisible = b;
    Zeige();
}
bool ThpWebbrow::ShowBtnVorwaerts() const { return istVisible(btnwebbrowservorwaerts); }
void ThpWebbrow::SetShowBtnVorwaerts(bool b)
{
    FbtnWebbrowserVorwaertsvisible = b;
    Zeige();
}
bool ThpWebbrow::ShowBtnzurueck() const { return istVisible(btnwebbrowserzurueck); }
void ThpWebbrow::SetShowBtnzurueck(bool b)
{
    FbtnWebbrowserzurueckvisible = b;
    Zeige();
}
bool ThpWebbrow::ShoweWebbrowser() const { return istVisible(ewebbrowser); }
void ThpWebbrow::SetShoweWebbrowser(bool b)
{
    FeWebbrowservisible = b;
    Zeige();
}
bool ThpWebbrow::ShowBtnExtern() const { return istVisible(btnwebbrowserextern); }
void ThpWebbrow::SetShowBtnExtern(bool b)
{
    FbtnWebbrowserExternvisible = b;
    Zeige();
}
bool ThpWebbrow::ShowBtnSchliessenUnten() const { return istVisible(BtnWebbrowserSchliessenUnten); }
void ThpWebbrow::SetShowBtnSchliessenUnten(bool b)
{
    FBtnWebbrowserSchliessenUntenvisible = b;
    Zeige();
}
bool ThpWebbrow::ShowBtnAbbruch() const { return istVisible(btnwebbrowserabbruch); }
void ThpWebbrow::SetShowBtnAbbruch(bool b)
{
    (void)b;
    // The argument is ignored: the stop button cannot be made visible through this property, in
    // line with the fixed false in Zeige.
    FbtnWebbrowserAbbruchvisible = false;
    Zeige();
}

bool ThpWebbrow::EnableBtnEinstellungen() const { return istEnabled(btnwebbrowsereinstellungen); }
void ThpWebbrow::SetEnableBtnEinstellungen(bool b) { btnwebbrowsereinstellungen->setEnabled(b); }
bool ThpWebbrow::EnableBtnFavoriten() const { return istEnabled(btnwebbrowserfavoriten); }
void ThpWebbrow::SetEnableBtnFavoriten(bool b)
{
    FbtnWebbrowserFavoritenenabled = b;
    Zeige();
}
bool ThpWebbrow::EnableBtnEdit() const { return istEnabled(btnwebbrowseredit); }
void ThpWebbrow::SetEnableBtnEdit(bool b)
{
    FbtnWebbrowserEditenabled = b;
    Zeige();
}
bool ThpWebbrow::EnableBtnReset() const { return istEnabled(btnwebbrowserreset); }
void ThpWebbrow::SetEnableBtnReset(bool b)
{
    FbtnWebbrowserResetenabled = b;
    Zeige();
}
bool ThpWebbrow::EnableBtnAbbruch() const { return istEnabled(btnwebbrowserabbruch); }
void ThpWebbrow::SetEnableBtnAbbruch(bool b)
{
    // Has no visible effect while the button is hidden, but the state is kept and applied to it.
    FbtnWebbrowserAbbruchenabled = b;
    Zeige();
}
bool ThpWebbrow::EnableBtnSchliessenUnten() const { return istEnabled(BtnWebbrowserSchliessenUnten); }
void ThpWebbrow::SetEnableBtnSchliessenUnten(bool b)
{
    FBtnWebbrowserSchliessenUntenenabled = b;
    Zeige();
}
bool ThpWebbrow::EnableBtnVorwaerts() const { return istEnabled(btnwebbrowservorwaerts); }
void ThpWebbrow::SetEnableBtnVorwaerts(bool b)
{
    FbtnWebbrowserVorwaertsenabled = b;
    Zeige();
}
bool ThpWebbrow::EnableBtnzurueck() const { return istEnabled(btnwebbrowserzurueck); }
void ThpWebbrow::SetEnableBtnzurueck(bool b)
{
    FbtnWebbrowserzurueckenabled = b;
    Zeige();
}
bool ThpWebbrow::EnableeWebbrowser() const { return istEnabled(ewebbrowser); }
void ThpWebbrow::SetEnableeWebbrowser(bool b)
{
    FeWebbrowserenabled = b;
    Zeige();
}

// --- Operations ----------------------------------------------------------------------------

void ThpWebbrow::NavigateTo(const QString& pfad)
{
    // Keeps the address exactly as it was given; cleaning and completing it below work on a copy.
    navurl = pfad;
    QString adresse = oStrings ? oStrings->EntferneStrichNull(pfad) : pfad;
    if (adresse.startsWith(QLatin1String("www.")))
        adresse.prepend(QStringLiteral("http://"));
    // Without oWebSS nothing is opened, though navurl has already been updated. The address box is
    // not touched either; setURL does that.
    if (oWebSS)
        oWebSS->Go2Internet(adresse);
}

void ThpWebbrow::FreigabeWebbrowser(bool frei)
{
    // The address box sends events here as soon as its filters are installed, and the constructor
    // creates the page panel only after that.
    if (!panelwebbrowseruntergrund)
        return;
    // Releasing means enabling the page panel. The release button shows the state, and the handler
    // is called on every request, even when the state has not changed; a handler that must react
    // to changes alone has to compare for itself.
    panelwebbrowseruntergrund->setEnabled(frei);
    btnwebbrowseredit->SethpnichtTransparent(frei);
    if (onFreigabeWebbrowser)
        onFreigabeWebbrowser(frei);
}

void ThpWebbrow::btnwebbrowsereditClick(QObject* sender)
{
    (void)sender;
    FreigabeWebbrowser(true);
}

void ThpWebbrow::setTitle(const QString& s) { lCaptionWebbrowser->setText(s); }
// Changes the shown text without navigating. getURL returns whatever stands in the box, including
// text typed but not yet confirmed with Enter.
void ThpWebbrow::setURL(const QString& s) { ewebbrowser->setEditText(s); }
QString ThpWebbrow::getURL() const { return ewebbrowser->currentText(); }
QLabel* ThpWebbrow::GetCaptionLabel() const { return lCaptionWebbrowser; }
ThpPaintPanel* ThpWebbrow::GetCaptionPanel() const { return panelwebbrowseroben; }

void ThpWebbrow::AktiviereEdit(ThpForm* f)
{
    if (!f || !f->GetSkalForm())
        return;
    // isVisibleTo tests for hidden widgets between the box and its window, so the answer can be
    // true before the window itself is shown. The focus gained here passes through eventFilter,
    // which releases the page as a click would.
    if (ewebbrowser->isVisibleTo(window()) && ewebbrowser->isEnabled())
        ewebbrowser->setFocus(Qt::OtherFocusReason);
}

void ThpWebbrow::ShowFavoriten(QObject* sender)
{
    FreigabeWebbrowser(true);
    // A favourite carries its address in the status tip of its menu action. A sender that is no
    // QAction, or one with an empty status tip, just releases the page.
    if (auto* a = qobject_cast<QAction*>(sender); a && !a->statusTip().isEmpty())
        NavigateTo(a->statusTip());
}

void ThpWebbrow::AnpassungTitel(TColor panelColor, TColor labelColor, TColor gradColor1, TColor gradColor2,
                                TColor btnPanelColor, bool btnSchliessenAktiv, bool neuesLayout,
                                enumPaintPanelMuster muster)
{
    setzeFarbe(panelwebbrowseroben, panelColor);
    panelwebbrowseroben->Muster = muster;
    GradientWebbrowserCaption->SetStartColor(gradColor1);
    GradientWebbrowserCaption->SetEndColor(gradColor2);
    setzeSchriftfarbe(lCaptionWebbrowser, labelColor);
    btnWebbrowserObenschliessen->SethpDeaktiviert(!btnSchliessenAktiv);
    // The new layout keeps the shape as a border in the panel's colour and colours the separator
    // and the activation label to match. The old one hides the shape and runs the gradient
    // horizontally; clicks then reach the gradient and the title, where eventFilter handles them.
    if (neuesLayout) {
        ShapeWebbrowserCaption->PenColor = panelColor;
        ShapeWebbrowserCaption->update();
        setzeFarbe(paneltrennerlinks, panelColor);
        setzeSchriftfarbe(lwebbrowseraktivieren, labelColor);
        // The toolbar takes its colour from this method once: the flag is cleared here, so later
        // calls leave the toolbar's colour alone.
        if (m_toolbarParentColor) {
            setzeFarbe(panelbuttonswebbrowser, btnPanelColor);
            m_toolbarParentColor = false;
        }
    } else {
        ShapeWebbrowserCaption->hide();
        GradientWebbrowserCaption->SetStyle(gsHorizontal);
    }
}

void ThpWebbrow::AnpassungnachZoom()
{
    ThpForm* f = qobject_cast<ThpForm*>(window());
    // Design values are scaled by the form's font factors, widths and heights separately. If the
    // window is not a ThpForm, they are used as they are.
    auto w = [f](int v) { return f ? f->Wert2ScreenX(v, eFontFaktorWidth) : v; };
    auto h = [f](int v) { return f ? f->Wert2ScreenX(v, eFontFaktorHeight) : v; };
    for (QWidget* p : {static_cast<QWidget*>(panelbuttonswebbrowser), static_cast<QWidget*>(buttonzeile1),
                       static_cast<QWidget*>(buttonzeile2)})
        p->resize(p->width(), h(22));
    for (ThpBitBtn* b : {btnwebbrowserzurueck, btnwebbrowservorwaerts, btnwebbrowserabbruch,
                         BtnWebbrowserSchliessenUnten, btnwebbrowserreset, btnwebbrowserextern, btnwebbrowseredit})
        b->resize(w(22), b->height());
    btnwebbrowserfavoriten->resize(w(32), btnwebbrowserfavoriten->height());
    btnwebbrowsereinstellungen->resize(w(25), btnwebbrowsereinstellungen->height());
    btnWebbrowserObenschliessen->resize(w(20), btnWebbrowserObenschliessen->height());
    panelewebbrowser->move(w(188), panelewebbrowser->y());
    // The width is a starting value; panelbuttonswebbrowserResize below fits the box to its
    // holder.
    ewebbrowser->setGeometry(w(188), ewebbrowser->y(), w(229), h(18));
    lCaptionWebbrowser->setGeometry(w(8), h(3), w(108), h(16));
    const int groesse = std::max(oSetups ? oSetups->GetFontsize() : 9, 1);
    setzeSchriftGroesse(ewebbrowser, groesse);
    // Called directly, because the resizing above need not fire the toolbar's OnResize: a size
    // that stays the same produces no event. It has to follow the new font and button widths,
    // since it computes from both.
    panelbuttonswebbrowserResize();
    neuAusrichtenIn(buttonzeile2);
    neuAusrichtenIn(this);
}

// --- Resize handlers ---------------------------------------------------------------------------

void ThpWebbrow::panelbuttonswebbrowserResize()
{
    // The method resizes the toolbar whose OnResize calls it, so without the flag it would enter
    // itself again. The second test covers calls from the constructor before the address box
    // exists.
    if (inButtonsresize || !ewebbrowser)
        return;
    inButtonsresize = true;
    ButtonReihenfolge();
    ewebbrowser->move(8, ewebbrowser->y());
    // The box is at least as high as its font's text needs (a larger font
    // setting would cut the address off at the top and bottom).
    ewebbrowser->resize(ewebbrowser->width(),
                        std::max(S(18), QFontMetrics(ewebbrowser->font()).height() + 4));
    // Room kept free at the right: the lower close button and 8 pixels of gap, or 10 pixels when
    // the button is not shown.
    const int abzug = istVisible(BtnWebbrowserSchliessenUnten) ? BtnWebbrowserSchliessenUnten->width() + 8 : 10;
    // With a toolbar 400 wide, the holder at 188 and a close button of 22, this leaves 400 - 188 -
    // 30 = 182, enough for one row. At a width of 300 it leaves 82, and the box moves to the first
    // row. A negative result also ends there.
    const int halter = panelbuttonswebbrowser->width() - panelewebbrowser->x() - abzug;
    panelewebbrowser->resize(halter, panelewebbrowser->height());
    ewebbrowser->resize(halter, ewebbrowser->height());
    if (ewebbrowser->width() > 99) {
        // One row. The box stays inside its holder (8 pixels each side), so
        // its drop-down button is not cut off at the holder's edge.
        if (ewebbrowser->parentWidget() != panelewebbrowser) {
            ewebbrowser->setParent(panelewebbrowser);
            dockLayout(panelewebbrowser)->addWidget(ewebbrowser);
            ewebbrowser->show();
        }
        // In the example of 182 the box becomes 166 wide. The lower limit of 0 keeps the width
        // from turning negative.
        ewebbrowser->setGeometry(8, ewebbrowser->y(), std::max(halter - 16, 0), ewebbrowser->height());
        buttonzeile1->hide();
        // The toolbar shrinks back to the height of one row. buttonzeile1 supplies that height
        // even while hidden.
        panelbuttonswebbrowser->resize(panelbuttonswebbrowser->width(), buttonzeile1->height());
        buttonzeile2->resize(buttonzeile2->width(), buttonzeile1->height());
    } else {
        // Two rows: the address box gets the first row to itself.
        if (ewebbrowser->parentWidget() != buttonzeile1) {
            ewebbrowser->setParent(buttonzeile1);
            dockLayout(buttonzeile1)->addWidget(ewebbrowser);
            // setParent hides a widget, so the wanted visibility has to be applied again after the
            // move to the other row.
            ewebbrowser->setVisible(FeWebbrowservisible);
        }
        // The row shown and docked first: a hidden row keeps an old width.
        buttonzeile1->show();
        panelbuttonswebbrowser->resize(panelbuttonswebbrowser->width(),
                                       buttonzeile1->height() + buttonzeile2->height());
        // This pass gives buttonzeile1 its present width, which the next statement reads. Without
        // it the box would be measured against the old one. A row of 300 gives a box of 284.
        neuAusrichtenIn(panelbuttonswebbrowser);
        ewebbrowser->setGeometry(8, ewebbrowser->y(), std::max(buttonzeile1->width() - 16, 0),
                                 ewebbrowser->height());
    }
    // From the inside out: first the rows in the toolbar, then the whole control, whose page area
    // gains or loses the toolbar's change in height.
    neuAusrichtenIn(panelbuttonswebbrowser);
    neuAusrichtenIn(this);
    // Cleared only after the last layout pass, as those passes can resize the toolbar too. Any
    // return added above would have to clear it as well, or the toolbar would never adapt again.
    inButtonsresize = false;
}

void ThpWebbrow::panelwebbrowserobenResize()
{
    const int breite = panelwebbrowseroben->width();
    // With a bar 300 wide, a button of 16 goes to x 282, leaving 2 pixels at the edge, and the
    // activation label to 230. The label's distance of 70 does not depend on whether the button is
    // shown.
    if (istVisible(btnWebbrowserObenschliessen))
        btnWebbrowserObenschliessen->move(breite - btnWebbrowserObenschliessen->width() - 2,
                                          btnWebbrowserObenschliessen->y());
    lwebbrowseraktivieren->move(breite - 70, lwebbrowseraktivieren->y());
}

bool ThpWebbrow::eventFilter(QObject* o, QEvent* e)
{
    const bool adressfeld = o == ewebbrowser || o == ewebbrowser->lineEdit();
    if (adressfeld) {
        // The page is released as soon as the user turns to the address box. The event is not
        // consumed, so the box still places its cursor or opens its list.
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::FocusIn) {
            FreigabeWebbrowser(true);
        } else if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                NavigateTo(ewebbrowser->currentText());
                // Returning true keeps Enter from the box and from its parents, where it could set
                // off something else, such as a dialog's default button.
                return true; // the key press is swallowed
            }
        }
    } else if ((o == GradientWebbrowserCaption || o == lCaptionWebbrowser || o == lwebbrowseraktivieren)
               && e->type() == QEvent::MouseButtonRelease) {
        // These three react when the button is released, while the shape above the caption reacts
        // when it is pressed. The event goes on to the base class either way.
        FreigabeWebbrowser(true);
    }
    return ThpPanel::eventFilter(o, e);
}

} // namespace melvok
