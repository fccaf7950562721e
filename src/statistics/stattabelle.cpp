/*
 * Builds the statistics panel: a strip of 22 tabs, a line with names, a drawing area and a bottom
 * bar that opens and closes and holds the legend and the buttons. The constructor makes the
 * control tree from design sizes; later the layout pass, started by a resize of the drawing area
 * or by ScaleWin, applies the sizes again. A layout pass or a change of tab clears statgezeichnet,
 * which marks the drawing as outdated. Several events are handed on through handler fields that
 * may stay empty.
 */
#include "statistics/stattabelle.h"

#include "ui/forms/formbauer.h"
#include "ui/forms/hpform.h"
#include "ui/forms/layoutbasis.h"
#include "ui/forms/winskal.h"

#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>

#include <tuple>
#include <utility>

namespace melvok {

namespace {

// The tabs in their order: component name and caption.
struct TStatReiter {
    const char* name;
    const char* caption;
};
// The position counts: the constructor assigns the pages to the ptab members by index, so a row
// moved or inserted here needs the same change there. The name becomes the page's object name,
// which setactivepagename compares exactly, upper and lower case included.
constexpr std::array<TStatReiter, 22> kReiter = {{
    {"ptabCall", "Call"}, {"ptabDXCC", "DXCC"}, {"ptabDOK", "DOK/Gebiet1"}, {"ptabWAE", "WAE"},
    {"ptabCQ", "WAZ"}, {"ptabIOTA", "IOTA"}, {"ptabUSStaat", "State"}, {"ptabLocator", "Locator"},
    {"ptabSpecial", "Special"}, {"ptabCounty", "County"}, {"ptabLDK", "LDK/Gebiet2"}, {"ptabITU", "ITU"},
    {"ptabLog1", "Log1"}, {"ptabLog2", "Log2"}, {"ptabLog3", "Log3"}, {"ptabLog4", "Log4"},
    {"ptabLog5", "Log5"}, {"ptabLog6", "Log6"}, {"ptabLog7", "Log7"}, {"ptabLog8", "Log8"},
    {"ptabLog9", "Log9"}, {"ptabLog10", "Log10"},
}};

// The legends' places in design pixels: the full legend's label and box,
// the compact label's left and text and the compact box's left.
struct TLegendePlatz {
    // The ending of the component names: "gearbeitet" gives llegendegearbeitet and
    // plegendegearbeitet, and with a "k" appended the pair of the compact legend.
    const char* name;
    int labelLinks, labelOben, boxLinks, boxOben;
    const char* kurz;
    int kurzLinks, kurzBoxLinks;
};
// The full legend stands in three columns of two rows, 88 design pixels apart (boxes at 8, 96 and
// 184). The compact one is a single row with a step of 60 (boxes at 2, 62, 122 and so on). Row 0
// is the green entry, and the others are red.
constexpr std::array<TLegendePlatz, 6> kLegende = {{
    {"gearbeitet", 24, 2, 8, 4, "gearb.", 18, 2},
    {"bestaetigt1", 24, 16, 8, 20, "best.", 78, 62},
    {"bestaetigt2", 112, 2, 96, 4, "best.", 138, 122},
    {"bestaetigt3", 112, 16, 96, 20, "best.", 198, 182},
    {"bestaetigt4", 200, 2, 184, 4, "best.", 258, 242},
    {"bestaetigt5", 200, 16, 184, 20, "best.", 318, 302},
}};
// Where the constructor puts the lower full-legend boxes; the layout pass
// moves them to their place above.
constexpr int kLegendeBoxUntenAnfang = 18;

const TColor kGearbeitetFarbe = RGBColor(0, 128, 0);
const TColor kBestaetigtFarbe = RGBColor(255, 0, 0);

void neuAusrichten(QWidget* w)
{
    // A widget without a layout, or with one of another kind, is left alone: the cast gives null
    // for both.
    if (auto* l = dynamic_cast<VclDockLayout*>(w->layout()))
        l->neuAusrichten();
}

// A label sized to its text (AutoSize).
void autoGroesse(QLabel* l)
{
    // The width is measured with the label's current font, so the font must be set before this
    // call. An empty text still gets a width of 1.
    const QFontMetrics fm(l->font());
    l->resize(std::max(fm.horizontalAdvance(l->text()), 1), fm.height());
}

// The label's own font with another size, sized to its text again.
void labelSchrift(QLabel* l, int punkte)
{
    setzeSchriftGroesse(l, punkte);
    autoGroesse(l);
}

} // namespace

// --- Building -----------------------------------------------------------------------------

template <class T, class... A>
T* ThpStatTabelle::erzeuge(QWidget* parent, const QString& name, const QRect& design, TAlign a, A&&... extra)
{
    // Takes design pixels and scales them here. The extra arguments follow the parent in the
    // constructor call of T, as the shape of a bevel does.
    auto* w = new T(parent, std::forward<A>(extra)...);
    w->setObjectName(name);
    w->setGeometry(breite(design.x()), hoehe(design.y()), breite(design.width()), hoehe(design.height()));
    setAlign(w, a);
    dockLayout(parent)->addWidget(w);
    m_components.emplace_back(w);
    return w;
}

ThpBitBtn* ThpStatTabelle::erzeugeKnopf(QWidget* parent, const QString& name, const QRect& design,
                                       const QString& caption, ThpBitBtnKind kind, ThpBitBtnKind kindXv5)
{
    auto* b = erzeuge<ThpBitBtn>(parent, name, design, alRight);
    b->setText(caption);
    b->SethpKindXv5(kindXv5);
    b->SethpKind(kind, true); // a caption given here stays
    b->SetLayout(blGlyphTop);
    return b;
}

// The cast gives null for an owner that is not a ThpForm; m_skalForm is then null in the scaling
// calls and in guarded.
ThpStatTabelle::ThpStatTabelle(QWidget* aowner) : ThpPanel(aowner), m_skalForm(qobject_cast<ThpForm*>(aowner))
{
    // Docked in the owner as the window base docks its controls (an owner
    // with a layout of another kind places the panel itself).
    if (aowner && (!aowner->layout() || dynamic_cast<VclDockLayout*>(aowner->layout())))
        dockLayout(aowner)->addWidget(this);
    BevelOuter = bvNone;
    BevelInner = bvNone;
    // Parent colour: the panel keeps the palette it inherits. No visual
    // style is ever applied in this program.
    setzeEigeneSchrift(this, QFont(QStringLiteral("Arial"), schrift(iFontSize2)));
    Anzzeichen = 3;
    FScale = 1.0;
    eTyp = eStatTabLE;
    // The source of the global mouse position is a replaceable function; PaintImageMouseLeave asks
    // it, and falls back to QCursor when it is empty.
    MausPosition = [] { return QCursor::pos(); };

    // A panel that has no width yet counts as 1 wide, which keeps b - 1, the left edge of
    // lLogname, from becoming negative.
    const int b = std::max(width(), 1);
    pcStat = erzeuge<statpanel::TPageControl>(this, QStringLiteral("pcStat"), QRect(0, 0, b, 25), alTop);
    pcStat->Style = statpanel::tsFlatButtons;
    pcStat->SetTabHeight(hoehe(20));
    pcStat->OnChange = [this](QObject* s) { guarded(m_skalForm, [this, s] { pcStatChange(s); }); };

    panelobensname = erzeuge<ThpPanel>(this, QStringLiteral("panelobensname"), QRect(0, 25, b, 17), alTop);
    panelobensname->BevelOuter = bvNone;
    lStatsname = erzeuge<QLabel>(panelobensname, QStringLiteral("lStatsname"), QRect(0, 0, b, 15), alClient);
    lStatsname->setAlignment(Qt::AlignCenter);
    lStatsname->setContentsMargins(breite(5), 0, 0, 0);
    setzeSchriftGroesse(lStatsname, schrift(10));
    lLogname = erzeuge<QLabel>(panelobensname, QStringLiteral("lLogname"), QRect(b - 1, 0, 1, 15), alRight);
    lLogname->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setzeSchriftGroesse(lLogname, schrift(10));

    paintpanel = erzeuge<ThpPanel>(this, QStringLiteral("paintpanel"), QRect(0, 42, b, 100), alClient);
    paintpanel->BevelOuter = bvNone;
    paintpanel->OnResize = [this](QObject* s) { guarded(m_skalForm, [this, s] { paintpanelresize(s); }); };
    PaintImage = erzeuge<statpanel::ThpMouseImage>(paintpanel, QStringLiteral("PaintImage"), QRect(0, 0, b, 100),
                                                   alClient);
    PaintImage->OnMouseEnter = [this](QObject* s) { guarded(m_skalForm, [this, s] { PaintImageMouseEnter(s); }); };
    PaintImage->OnMouseLeave = [this](QObject* s) { guarded(m_skalForm, [this, s] { PaintImageMouseLeave(s); }); };

    std::array<statpanel::TTabSheet*, 22> seiten{};
    for (std::size_t i = 0; i < kReiter.size(); ++i) {
        // The page's constructor already adds its tab, so the caption can be set right after it.
        // OnChange is connected by now but stays silent, because the page control treats a tab
        // added this way as a change made by the program.
        auto* s = new statpanel::TTabSheet(pcStat);
        s->setObjectName(QString::fromLatin1(kReiter[i].name));
        s->SetCaption(QString::fromLatin1(kReiter[i].caption));
        m_components.emplace_back(s);
        seiten[i] = s;
    }
    ptabCall = seiten[0], ptabDXCC = seiten[1], pTabDOK = seiten[2], pTabWAE = seiten[3], pTabCQ = seiten[4];
    ptabIOTA = seiten[5], pTabUSStaat = seiten[6], pTabLocator = seiten[7], pTabSpecial = seiten[8];
    pTabCounty = seiten[9], pTabLDK = seiten[10], pTabITU = seiten[11];
    pTabLog1 = seiten[12], pTabLog2 = seiten[13], pTabLog3 = seiten[14], pTabLog4 = seiten[15];
    pTabLog5 = seiten[16], pTabLog6 = seiten[17], pTabLog7 = seiten[18], pTabLog8 = seiten[19];
    pTabLog9 = seiten[20], pTabLog10 = seiten[21];

    // The bottom bar opens upwards from the bottom edge.
    panelStatUnten = erzeuge<ThpHorizSplitView>(this, QStringLiteral("panelStatUnten"), QRect(0, 142, b, 55),
                                                alBottom);
    panelStatUnten->SetPlacement(hsvpBottom);
    panelStatUnten->SetOpenedHeight(hoehe(55));
    // The bar starts at its opened height, so that the panel begins with the bar unfolded.
    panelStatUnten->SetHeight(panelStatUnten->OpenedHeight());
    panelStatUnten->OnOpening = [this](QObject* s) { guarded(m_skalForm, [this, s] { panelStatUntenOpening(s); }); };
    panelStatUnten->OnOpened = [this](QObject* s) { guarded(m_skalForm, [this, s] { panelStatUntenOpened(s); }); };
    panelStatUnten->OnClosing = [this](QObject* s) { guarded(m_skalForm, [this, s] { panelStatUntenClosing(s); }); };
    panelStatUnten->OnClosed = [this](QObject* s) { guarded(m_skalForm, [this, s] { panelStatUntenClosed(s); }); };

    beveluntenstat = erzeuge<statpanel::TBevel>(panelStatUnten, QStringLiteral("beveluntenstat"),
                                                QRect(0, 10, 300, 2), alNone, statpanel::bsBottomLine);
    beveluntenstat->hide();
    // This panel is the full content of the bar, with the legend docked on its left and the
    // buttons on its right; panelstatuntenmin further down is the compact content. The opening and
    // closing handlers hide both while the bar moves and show this one once it is open.
    panelbuttonsStatXv4 = erzeuge<TPanel>(panelStatUnten, QStringLiteral("panelbuttonsStatXv4"),
                                          QRect(0, 0, 406, 55), alRight);
    panelstatuntenrandlinks = erzeuge<statpanel::TBevel>(panelbuttonsStatXv4, QStringLiteral("panelstatuntenrandlinks"),
                                                         QRect(0, 0, 3, 53), alLeft, statpanel::bsLeftLine);
    panelstatuntenrandlinks->hide();
    panellegendeP = erzeuge<ThpMousePanel>(panelbuttonsStatXv4, QStringLiteral("panellegendeP"),
                                           QRect(0, 0, 217, 55), alLeft);
    panellegendeP->BevelOuter = bvNone;
    panellegendeP->hide();
    // One entry of the key: its caption, then the colour square beside it.
    auto legendeEintrag = [this](QWidget* parent, std::size_t i, const QString& name, const QRect& labelDesign,
                                 const QString& text, const QRect& boxDesign) {
        auto* l = erzeuge<QLabel>(parent, QStringLiteral("llegende") + name, labelDesign, alNone);
        l->setText(text);
        l->setAttribute(Qt::WA_TranslucentBackground);
        autoGroesse(l);
        auto* box = erzeuge<ThpPanel>(parent, QStringLiteral("plegende") + name, boxDesign, alNone);
        box->BevelOuter = bvNone;
        setzeFarbe(box, i == 0 ? kGearbeitetFarbe : kBestaetigtFarbe);
        return std::pair<QLabel*, ThpPanel*>{l, box};
    };
    for (std::size_t i = 0; i < kLegende.size(); ++i) {
        const TLegendePlatz& p = kLegende[i];
        const QString wort = i == 0 ? QStringLiteral("gearbeitet") : QStringLiteral("bestätigt");
        // Label and box of one entry share the same index in both arrays, and layoutPass uses that
        // index to find their row in kLegende.
        std::tie(m_legende[i], m_legendeBox[i]) =
            legendeEintrag(panellegendeP, i, QLatin1String(p.name), QRect(p.labelLinks, p.labelOben, 10, 13),
                           QStringLiteral("= ") + wort,
                           QRect(p.boxLinks, p.boxOben == 4 ? 4 : kLegendeBoxUntenAnfang, 10, 10));
    }
    // The named members point to the same widgets as the arrays; they are a second way to reach
    // them, not further labels.
    llegendegearbeitet = m_legende[0], llegendebestaetigt1 = m_legende[1], llegendebestaetigt2 = m_legende[2];
    llegendebestaetigt3 = m_legende[3], llegendebestaetigt4 = m_legende[4], llegendebestaetigt5 = m_legende[5];
    plegendegearbeitet = m_legendeBox[0], plegendebestaetigt1 = m_legendeBox[1];
    plegendebestaetigt2 = m_legendeBox[2], plegendebestaetigt3 = m_legendeBox[3];
    plegendebestaetigt4 = m_legendeBox[4], plegendebestaetigt5 = m_legendeBox[5];

    llegendeeinstellungen = erzeuge<QLabel>(panellegendeP, QStringLiteral("llegendeeinstellungen"),
                                            QRect(8, 40, 10, 13), alNone);
    llegendeeinstellungen->setText(QStringLiteral("Farben"));
    {
        QFont f = llegendeeinstellungen->font();
        f.setUnderline(true);
        f.setPointSize(schrift(8));
        setzeEigeneSchrift(llegendeeinstellungen, f);
    }
    setzeSchriftfarbe(llegendeeinstellungen, RGBColor(0, 0, 255));
    llegendeeinstellungen->setCursor(Qt::PointingHandCursor);
    // Comes after the text and the font, because the label takes its size from both.
    autoGroesse(llegendeeinstellungen);

    panelbuttonsStatrechtsXv4 = erzeuge<TPanel>(panelbuttonsStatXv4, QStringLiteral("panelbuttonsStatrechtsXv4"),
                                                QRect(0, 0, 440, 55), alRight);
    btnLogListeXv4 = erzeugeKnopf(panelbuttonsStatrechtsXv4, QStringLiteral("btnLogListeXv4"), QRect(0, 0, 100, 55),
                                  QStringLiteral("Log alle"), bkAendern, bkListe);
    setzeEigeneSchrift(btnLogListeXv4, btnLogListeXv4->font());
    btnLogListeXv4->SethpautoWidth(breite(16));
    btnLogListeXv4->OnClick = [this] { btnLogListeXv3Click(btnLogListeXv4); };
    btnstatlisteXv4 = erzeugeKnopf(panelbuttonsStatrechtsXv4, QStringLiteral("btnstatlisteXv4"), QRect(100, 0, 100, 55),
                                   QStringLiteral("Log Bnd/Mod"), bkAendern, bkListe);
    btnstatlisteXv4->SethpautoWidth(breite(16));
    btnstatlisteXv4->hide();
    btnstatlisteXv4->OnClick = [this] { btnstatlisteXv3Click(btnstatlisteXv4); };
    // The filter sits on this button, the options button and the compact bar, and eventFilter
    // tests for the same three. A further control that is to report mouse presses needs an entry
    // in both places.
    btnstatlisteXv4->installEventFilter(this);
    btnStatSetupXv4 = erzeugeKnopf(panelbuttonsStatrechtsXv4, QStringLiteral("btnStatSetupXv4"),
                                   QRect(200, 0, 100, 55), QStringLiteral("Optionen"), bkOption, bkOption);
    setzeEigeneSchrift(btnStatSetupXv4, btnStatSetupXv4->font());
    btnStatSetupXv4->SethpautoWidth(breite(16));
    btnStatSetupXv4->installEventFilter(this);
    btnStatObenschliessen = erzeugeKnopf(panelbuttonsStatrechtsXv4, QStringLiteral("btnStatObenschliessen"),
                                         QRect(300, 0, 68, 55), QString(), bkGClose, bkKClose);
    btnStatObenschliessen->setText(QString()); // no caption, only the picture
    btnStatObenschliessen->setToolTip(QStringLiteral("Statistik schließen"));
    // A click here only raises the callback and carries no modal result, unlike btnEndexv4, which
    // is given mrCancel.
    btnStatObenschliessen->SetModalResult(mrNone);
    btnStatObenschliessen->hide();
    btnStatObenschliessen->OnClick = [this] {
        if (onbtnStatObenschliessenClick)
            onbtnStatObenschliessenClick(btnStatObenschliessen);
    };

    panelstatuntenmin = erzeuge<TPanel>(panelStatUnten, QStringLiteral("panelstatuntenmin"), QRect(0, 1, 406, 17),
                                        alTop);
    setzeEigeneSchrift(panelstatuntenmin, panelstatuntenmin->font());
    panelstatuntenmin->hide();
    panelstatuntenmin->installEventFilter(this);
    // The compact entries stand in one row, so the table supplies only their left edges; the tops
    // are 2 for the labels and 4 for the boxes, here as in layoutPass.
    for (std::size_t i = 0; i < kLegende.size(); ++i) {
        const TLegendePlatz& p = kLegende[i];
        std::tie(m_kompakt[i], m_kompaktBox[i]) =
            legendeEintrag(panelstatuntenmin, i, QString::fromLatin1(p.name) + QLatin1Char('k'),
                           QRect(p.kurzLinks, 2, 10, 13), QString::fromUtf8(p.kurz), QRect(p.kurzBoxLinks, 4, 10, 10));
    }
    llegendegearbeitetk = m_kompakt[0], llegendebestaetigt1k = m_kompakt[1], llegendebestaetigt2k = m_kompakt[2];
    llegendebestaetigt3k = m_kompakt[3], llegendebestaetigt4k = m_kompakt[4], llegendebestaetigt5k = m_kompakt[5];
    plegendegearbeitetk = m_kompaktBox[0], plegendebestaetigt1k = m_kompaktBox[1];
    plegendebestaetigt2k = m_kompaktBox[2], plegendebestaetigt3k = m_kompaktBox[3];
    plegendebestaetigt4k = m_kompaktBox[4], plegendebestaetigt5k = m_kompaktBox[5];

    btnStatBtnMax = erzeuge<ThpBitBtn>(panelstatuntenmin, QStringLiteral("btnStatBtnMax"), QRect(301, 0, 105, 17),
                                       alRight);
    btnStatBtnMax->setText(QStringLiteral("Einstellungen"));
    btnStatBtnMax->SethpKindXv5(bkKOption);
    btnStatBtnMax->SethpKind(bkKOption, true);
    btnStatBtnMax->setToolTip(QStringLiteral("Einstellungen"));
    setzeSchriftGroesse(btnStatBtnMax, schrift(iFontSize));
    btnStatBtnMax->OnClick = [this] {
        if (onbtnStatBtnMaxClick)
            onbtnStatBtnMaxClick(btnStatBtnMax);
    };

    paneluntenstattrenner = erzeuge<ThpPanel>(panelStatUnten, QStringLiteral("paneluntenstattrenner"),
                                              QRect(0, 0, 406, 1), alTop);
    paneluntenstattrenner->BevelOuter = bvNone;
    paneluntenstattrenner->hide();

    btnEndexv4 = erzeuge<ThpBitBtn>(panelbuttonsStatrechtsXv4, QStringLiteral("btnEndexv4"), QRect(368, 0, 70, 55),
                                    alRight);
    btnEndexv4->SethpKindXv5(bkClose);
    btnEndexv4->SethpKind(bkClose); // its caption comes from the kind
    btnEndexv4->SetLayout(blGlyphTop);
    btnEndexv4->SethpautoWidth(breite(16));
    btnEndexv4->SetModalResult(mrCancel);
    btnEndexv4->SetCancel(true);
    btnEndexv4->SetDefault(true);
    btnEndexv4->OnClick = [this] {
        if (onbtnEndeXv4Click)
            onbtnEndeXv4Click(btnEndexv4);
    };

    // The button floats over the picture: it is a sibling of PaintImage, made later and therefore
    // stacked above it, and alNone gives it no edge to dock to. It stays hidden until the mouse
    // enters the picture.
    btnaktbandmode = erzeuge<ThpBitBtn>(paintpanel, QStringLiteral("btnAktBandMode"), QRect(10, 10, 10, 10), alNone);
    btnaktbandmode->hide();
    btnaktbandmode->SethpnichtTransparent(true);
    btnaktbandmode->SethpnichtTransparentColor(RGBColor(128, 0, 128));
    btnaktbandmode->setCursor(Qt::PointingHandCursor);

    // Has to come last, because it reads all five buttons of the right-hand bar and btnEndexv4 is
    // made only just above.
    rechteLeisteAnpassen();
}

ThpStatTabelle::~ThpStatTabelle() = default;

// --- Sizes -----------------------------------------------------------------------------------

int ThpStatTabelle::hoehe(int v) const
{
    // Heights and widths go through the same function and differ only in the factor they ask for.
    // Without oWinskal the design value is used as it is.
    return oWinskal ? oWinskal->Wert2ScreenX(v, m_skalForm, false, eFontFaktorHeight, nullptr) : v;
}

int ThpStatTabelle::breite(int v) const
{
    return oWinskal ? oWinskal->Wert2ScreenX(v, m_skalForm, false, eFontFaktorWidth, nullptr) : v;
}

int ThpStatTabelle::schrift(int v) const
{
    // Expects an unscaled font size. setifontsize therefore stores iFontSize and iFontSize2 as
    // they were passed and scales them at each use; storing the result would scale it again in the
    // next pass.
    return oWinskal ? oWinskal->Wert2ScreenX(v, m_skalForm, true, eFontFaktorFont, this) : v;
}

void ThpStatTabelle::setzeGroesse(QWidget* w, int x, int y, int b, int h)
{
    w->setGeometry(breite(x), hoehe(y), breite(b), hoehe(h));
}

// The right-hand button bar is as wide as its visible buttons, which
// stand in their fixed order from left to right ("Log alle", "Log
// Bnd/Mod", "Optionen", close, end) whatever widths they took since.
void ThpStatTabelle::rechteLeisteAnpassen()
{
    // Example: visible buttons 90, 80 and 70 wide are placed at 0, 90 and 170, and the bar becomes
    // 240 wide. A hidden button is skipped and leaves no gap.
    int summe = 0;
    for (ThpBitBtn* b : {btnLogListeXv4, btnstatlisteXv4, btnStatSetupXv4, btnStatObenschliessen, btnEndexv4}) {
        if (!istVisible(b))
            continue;
        b->move(summe, b->y());
        summe += b->width();
    }
    panelbuttonsStatrechtsXv4->resize(summe, panelbuttonsStatrechtsXv4->height());
    // The outer panel is aligned first, because it places the bar by its new width; the buttons
    // inside the bar follow.
    neuAusrichten(panelbuttonsStatXv4);
    neuAusrichten(panelbuttonsStatrechtsXv4);
}

// --- Layout pass --------------------------------------------------------------------------

void ThpStatTabelle::paintpanelresize(QObject* Sender)
{
    (void)Sender;
    if (m_imLayout)
        return; // the pass's own size changes bring no second pass
    m_imLayout = true;
    // The destructor clears the flag on every way out, also when layoutPass throws. A flag left
    // set would block all later passes.
    struct Ende {
        bool& b;
        ~Ende() { b = false; }
    } ende{m_imLayout};
    layoutPass();
}

void ThpStatTabelle::layoutPass()
{
    // While keinresize is set nothing is touched, so statgezeichnet also keeps its value and the
    // present drawing still counts as valid.
    if (keinresize)
        return;
    statgezeichnet = false;
    // The resize handler of the drawing area is connected before the constructor makes the bottom
    // bar, so this pointer is tested before the pass goes on.
    if (!panelStatUnten)
        return;
    // The pass opens the bar to 63 design pixels, more than the 55 it is built with.
    panelStatUnten->SetOpenedHeight(hoehe(63));
    panelStatUnten->SetHeight(panelStatUnten->OpenedHeight());

    pcStat->SetTabHeight(hoehe(20));
    // The tab row takes 20 of these 25 design pixels, which leaves the pages a strip of 5. They
    // serve as tabs only; the statistic has its own area in paintpanel.
    pcStat->resize(pcStat->width(), hoehe(25));
    panelobensname->resize(panelobensname->width(), hoehe(17));
    for (QLabel* l : {lStatsname, lLogname}) {
        l->resize(l->width(), hoehe(15));
        setzeSchriftGroesse(l, schrift(10));
    }

    panellegendeP->resize(breite(217), panellegendeP->height());

    llegendeeinstellungen->move(breite(8), hoehe(40));
    labelSchrift(llegendeeinstellungen, schrift(8));
    for (ThpBitBtn* b : {btnLogListeXv4, btnstatlisteXv4, btnStatSetupXv4}) {
        setzeSchriftGroesse(b, schrift(9));
        b->SethpautoWidth(breite(16));
    }

    panelstatuntenmin->resize(panelstatuntenmin->width(), hoehe(17));

    // The labels are only moved, as their size follows their text, while the boxes get both a
    // place and a size of 10 by 10. The table numbers stay unscaled up to the calls that apply
    // them, so repeated passes do not add up.
    for (std::size_t i = 0; i < kLegende.size(); ++i) {
        const TLegendePlatz& p = kLegende[i];
        m_kompakt[i]->move(breite(p.kurzLinks), hoehe(2));
        labelSchrift(m_kompakt[i], schrift(iFontSize));
        setzeGroesse(m_kompaktBox[i], p.kurzBoxLinks, 4, 10, 10);
        m_legende[i]->move(breite(p.labelLinks), hoehe(p.labelOben));
        setzeGroesse(m_legendeBox[i], p.boxLinks, p.boxOben, 10, 10);
    }

    btnStatBtnMax->resize(breite(105), btnStatBtnMax->height());
    setzeSchriftGroesse(btnStatBtnMax, schrift(iFontSize));
    btnEndexv4->move(breite(368), btnEndexv4->y());
    btnEndexv4->SethpautoWidth(breite(16));
    setzeGroesse(btnaktbandmode, 10, 10, 10, 10);

    ZeilenRand = AllRand = Panelrand = hoehe(2);

    // The panel is docked to the right and would cover only its own width there. Stretched to the
    // width of the bar it lets the legend stand at the far left and the buttons at the far right.
    panelbuttonsStatXv4->resize(panelStatUnten->width(), panelbuttonsStatXv4->height());
    beveluntenstat->resize(panelStatUnten->width(), beveluntenstat->height());

    // Needs the new button widths from above, because it adds them up. The alignments after it go
    // from the inner panels to the whole panel, which comes last so that it sees the heights set
    // in this pass.
    rechteLeisteAnpassen();
    neuAusrichten(panelstatuntenmin);
    neuAusrichten(panelStatUnten);
    neuAusrichten(panelobensname);
    neuAusrichten(this);
}

// --- Operations ---------------------------------------------------------------------------

void ThpStatTabelle::setifontsize(int i, int i2, const QString& btnfont, TColor btncolor, TFontStyles btnstyle)
{
    // A size of 0 keeps the stored one, for i2 as well; the fonts are applied again in either
    // case.
    if (i != 0)
        iFontSize = i;
    for (std::size_t n = 0; n < kLegende.size(); ++n) {
        // The legends are one size smaller than the buttons: with i = 9 they get schrift(8) and
        // the buttons schrift(9).
        labelSchrift(m_legende[n], schrift(iFontSize - 1));
        labelSchrift(m_kompakt[n], schrift(iFontSize - 1));
    }
    for (ThpBitBtn* b : {btnStatBtnMax, btnStatSetupXv4, btnstatlisteXv4, btnLogListeXv4})
        setzeSchriftGroesse(b, schrift(iFontSize));

    if (i2 != 0)
        iFontSize2 = i2;
    setzeSchriftGroesse(this, schrift(iFontSize2));

    for (ThpBitBtn* b : {btnStatBtnMax, btnEndexv4, btnStatSetupXv4, btnstatlisteXv4, btnLogListeXv4}) {
        // Starting from the button's current font keeps its size, while the family, the four style
        // flags and the colour are replaced. A style missing from btnstyle is switched off.
        QFont f = b->font();
        f.setFamilies({btnfont});
        f.setBold((btnstyle & fsBold) != 0);
        f.setItalic((btnstyle & fsItalic) != 0);
        f.setUnderline((btnstyle & fsUnderline) != 0);
        f.setStrikeOut((btnstyle & fsStrikeOut) != 0);
        setzeEigeneSchrift(b, f);
        setzeSchriftfarbe(b, btncolor);
    }
    pcStat->SetTabHeight(hoehe(20));
}

void ThpStatTabelle::pcStatChange(QObject* Sender)
{
    (void)Sender;
    statgezeichnet = false;
}

QString ThpStatTabelle::getactivepagename() const
{
    // Without a current tab there is no active page, and the result is an empty text.
    const statpanel::TTabSheet* s = pcStat->ActivePage();
    return s ? s->objectName() : QString();
}

void ThpStatTabelle::setactivepagename(const QString& s)
{
    for (int i = 0; i < pcStat->PageCount(); ++i) {
        if (pcStat->Pages(i)->objectName() == s) {
            pcStat->SetActivePage(pcStat->Pages(i));
            break;
        }
    }
    // SetActivePage raises no OnChange, so the handler is called by hand to mark the drawing as
    // outdated. This happens as well when no page has the name and the active one stays.
    pcStatChange(pcStat);
}

void ThpStatTabelle::SetColor(TColor Buttons, TColor BlauColor_gc, TColor GrauColor_gc)
{
    // For all three colours 0 means "leave as it is", so pure black, which has that value, cannot
    // be set through this method.
    if (Buttons != 0)
        setzeFarbe(panelStatUnten, Buttons); // no longer the parent's colour
    if (BlauColor_gc != 0)
        this->BlauColor_gc =
            ToLayout ? ToLayout->ColorSwitch_gc(BlauColor_gc, QStringLiteral("Panel"), QStringLiteral("Hintergrund"))
                     : BlauColor_gc;
    TColor grau = GrauColor_gc;
    // With themes in use the grey passed in is replaced by one computed from the member
    // BlauColor_gc, not from the parameter of the same name. The blue must therefore be stored
    // first; if 0 was passed for it, the grey follows the blue stored earlier.
    if (ToLayout && ToLayout->UseThemes() && oGrafik)
        grau = oGrafik->GetColorProzent_gc(this->BlauColor_gc, 30);
    if (grau != 0)
        this->GrauColor_gc = grau;
}

void ThpStatTabelle::SeteTyp(enumStatTab eTyp)
{
    // This type only hides the tabs and the line of names and returns before the assignment, so
    // the member eTyp keeps its earlier value.
    if (eTyp == eStatTabEule) {
        pcStat->hide();
        panelobensname->hide();
        neuAusrichten(this);
        return;
    }
    this->eTyp = eTyp;
}

void ThpStatTabelle::HideSetup()
{
    if (!btnStatSetupXv4)
        return;
    btnStatSetupXv4->hide();
    btnLogListeXv4->setText(QStringLiteral("alle Log-Einträge"));
    // The button keeps the width it measured for its old caption until it
    // paints again: measured afresh, the new caption is not cut off.
    btnLogListeXv4->hpTextWidth = 0;
    btnLogListeXv4->SethpautoWidth(10);
    // Closes the gap left by the hidden button and takes in the new width of the first one.
    rechteLeisteAnpassen();
}

void ThpStatTabelle::ScaleWin(double ascale)
{
    FScale = ascale;
    // Goes through paintpanelresize and not straight to layoutPass, so that the guard against a
    // nested pass holds. Called during a running pass, it only stores the scale.
    paintpanelresize(this);
}

void ThpStatTabelle::AnimationEnter(bool btnMax) { panelStatUnten->Open(btnMax); }

void ThpStatTabelle::AnimationLeave(bool sofort) { panelStatUnten->Close(sofort); }

void ThpStatTabelle::SetAnimationsZeiten(int startVerzoegerung, int schrittIntervall)
{
    panelStatUnten->SetStartVerzoegerung(startVerzoegerung);
    panelStatUnten->SetAnimationDelay(schrittIntervall);
}

// --- The bottom bar -----------------------------------------------------------------------

void ThpStatTabelle::panelStatUntenOpening(QObject* Sender)
{
    (void)Sender;
    // Both contents stay hidden while the bar moves; panelStatUntenOpened brings the buttons back
    // at the end.
    panelstatuntenmin->hide();
    panelbuttonsStatXv4->hide();
    neuAusrichten(panelStatUnten);
}

void ThpStatTabelle::panelStatUntenOpened(QObject* Sender)
{
    (void)Sender;
    panelstatuntenmin->hide();
    panelbuttonsStatXv4->show();
    // Buttons may have been hidden or resized while the bar was closed, so the bar on the right is
    // measured again before the alignment.
    rechteLeisteAnpassen();
    neuAusrichten(panelStatUnten);
}

void ThpStatTabelle::panelStatUntenClosing(QObject* Sender)
{
    (void)Sender;
    panelstatuntenmin->hide();
    panelbuttonsStatXv4->hide();
    neuAusrichten(panelStatUnten);
}

void ThpStatTabelle::panelStatUntenClosed(QObject* Sender)
{
    (void)Sender;
    panelbuttonsStatXv4->hide();
    neuAusrichten(panelStatUnten);
}

// --- The hover button ----------------------------------------------------------------------

void ThpStatTabelle::PaintImageMouseEnter(QObject* Sender)
{
    // isHidden reads the button's own flag, so the result does not depend on whether the panel
    // around it is on screen.
    if (btnaktbandmode->isHidden())
        btnaktbandmode->show();
    if (OnMouseEnter)
        OnMouseEnter(Sender);
}

void ThpStatTabelle::PaintImageMouseLeave(QObject* Sender)
{
    // The button lies on top of the picture, so moving the mouse onto it also makes the picture
    // report a leave. Hiding it at once would take it away from under the mouse before it could be
    // clicked.
    if (istVisible(btnaktbandmode)) {
        // Onto the button itself keeps it; anywhere else hides it.
        const QPoint p = btnaktbandmode->mapFromGlobal(MausPosition ? MausPosition() : QCursor::pos());
        // The position is relative to the button and the limits run from 1 to its width and height
        // inclusive. On a button 10 wide, x = 10 still keeps it, while x = 0 hides it.
        if (!(p.x() >= 1 && p.x() <= btnaktbandmode->width() && p.y() >= 1 && p.y() <= btnaktbandmode->height()))
            btnaktbandmode->hide();
    }
    // Raised for each leave, also when the mouse only moved onto the button and the button stays.
    if (OnMouseLeave)
        OnMouseLeave(Sender);
}

// --- Mouse down ---------------------------------------------------------------------------

bool ThpStatTabelle::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress
        && (o == btnstatlisteXv4 || o == btnStatSetupXv4 || o == panelstatuntenmin) && onMousedown) {
        auto* m = static_cast<QMouseEvent*>(e);
        // The coordinates passed on are relative to the control that was pressed, not to this
        // panel.
        const QPoint p = m->position().toPoint();
        guarded(m_skalForm, [&] { onMousedown(o, m->button(), m->modifiers(), p.x(), p.y()); });
    }
    // The press is reported but not consumed here: the base class decides, so a button can still
    // react to its click.
    return ThpPanel::eventFilter(o, e);
}

} // namespace melvok
