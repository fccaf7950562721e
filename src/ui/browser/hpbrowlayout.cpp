// The record browser's footer: its controls and their layout. The
// arithmetic of the footer is a pure function (browfooter.h); here the
// controls are measured, the function asked and its answer applied.
#include "ui/browser/hpbrowlayout.h"

#include "core/services/statistikentype.h"
#include "settings/setups.h"
#include "ui/browser/browfooter.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/hppanel.h"
#include "ui/forms/bildressourcen.h"
#include "ui/forms/controls.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/hpform.h"
#include "ui/forms/layoutbasis.h"
#include "ui/forms/vcldocklayout.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

// The footer's pictures are compiled into this static library; their
// resource joins the program's glyphs before the picture store reads its
// names (outside any namespace).
static int registriereBrowserFooterBilder()
{
    // The macro declares a function of the resource in the global namespace, so it has to stay in
    // a function outside melvok. Without the call the linker may drop the resource of a static
    // library.
    Q_INIT_RESOURCE(browserfooter);
    return 1;
}
// The initialisation is the purpose: it runs the registration before main. The value itself is not
// read, hence maybe_unused.
[[maybe_unused]] static const int g_browserFooterBilderRegistriert = registriereBrowserFooterBilder();

namespace melvok {

namespace {

// Marks a quick-search field the footer layout hid (not its owner).
constexpr const char* kHblFeldWeicht = "hblFeldWeicht";

QPixmap hblBild(const QString& name, int breite, int hoehe)
{
    return TBildressourcenFkt::Allg()->Bild(name, breite, hoehe);
}

// A click on a footer picture opens the sort menu.
class HblBildKlick : public QObject {
public:
    // The picture is the parent of the filter, which is therefore deleted with it. The target is
    // held by reference and must live longer than the picture.
    HblBildKlick(QWidget* w, IBrowLayoutZiel& ziel) : QObject(w), m_ziel(ziel) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            m_ziel.Geschuetzt([this] { m_ziel.Liste().SortListNeuOnClick(); });
        // The click is not consumed; the label still gets the event.
        return QObject::eventFilter(o, e);
    }

private:
    IBrowLayoutZiel& m_ziel;
};

// A mouse press in the quick-search field goes to the list.
class HblSuchfeldKlick : public QObject {
public:
    HblSuchfeldKlick(QWidget* feld, IBrowLayoutZiel& ziel) : QObject(feld), m_ziel(ziel)
    {
        // InitFooterElemente looks for a child of this name to see whether the field already has
        // its filter. Renaming it in one place would install a further filter at every footer
        // layout.
        setObjectName(QStringLiteral("HblSuchfeldKlick"));
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // An event filter runs before the widget, so the list learns of the press, with whichever
        // button, before the field handles it. The event then goes on to the field as usual.
        if (e->type() == QEvent::MouseButtonPress) {
            const auto* me = static_cast<QMouseEvent*>(e);
            m_ziel.Geschuetzt([&] { m_ziel.SuchfeldGedrueckt(o, *me); });
        }
        return QObject::eventFilter(o, e);
    }

private:
    IBrowLayoutZiel& m_ziel;
};

// The label at the size of its text, as adjustSize gives it; measured
// again only when the text, the font or the spacing changed since the last
// measure, as the footer is laid out on every move of the list.
void hblLabelAnpassen(QLabel* l, TBrowLabelMass& mass)
{
    const QFont& f = l->font();
    // Two equal fonts can differ in which properties were set explicitly and which are inherited,
    // so the resolve mask is compared as well. The first call finds gemessen false and measures.
    if (mass.gemessen && mass.text == l->text() && mass.font == f && mass.font.resolveMask() == f.resolveMask()
        && mass.wortUmbruch == l->wordWrap() && mass.rand == l->margin() && mass.einzug == l->indent()) {
        // The footer layout gives labels other geometries after measuring, so the remembered size
        // has to be restored even when the text is unchanged.
        if (l->size() != mass.groesse)
            l->resize(mass.groesse);
        return;
    }
    l->adjustSize();
    // Recorded after adjustSize, so that l->size() is the new size; the last value marks the entry
    // as filled.
    mass = {l->text(), f, l->wordWrap(), l->margin(), l->indent(), l->size(), true};
}

// Without a scaling form the value is used as pixels, unchanged.
int hblSkal(IhpBrow& liste, int value, enumFontFaktor faktor)
{
    ThpForm* f = liste.GetSkalForm();
    return f ? f->Wert2ScreenX(value, faktor) : value;
}

} // namespace

// --- Footer elements -----------------------------------------------------------

void ThpBrowLayout::InitFooterElemente()
{
    // AnpassungPanels calls this method at each pass. It builds only what is still missing,
    // recognised by null pointers, so repeated calls are harmless and a search field added later
    // still gets its filter. The widgets have Qt parents, which delete them; the pointers are kept
    // in Teile and in the list.
    IhpBrow& li = m_ziel.Liste();
    TBrowFussTeile& t = m_ziel.Teile();
    QWidget* fuss = li.FooterPanel;
    if (!fuss)
        return;
    // 1. The navigation bar.
    if (!t.ToolbarFooterHR) {
        t.ToolbarFooterHR = new QToolBar(fuss);
        QToolBar* leiste = t.ToolbarFooterHR;
        leiste->setObjectName(QStringLiteral("ToolbarFooterHR"));
        leiste->setMovable(false);
        leiste->setFloatable(false);
        leiste->setToolButtonStyle(Qt::ToolButtonIconOnly);
        leiste->setIconSize(QSize(10, 10));
        leiste->setContentsMargins(0, 0, 0, 0);
        leiste->setStyleSheet(QStringLiteral("QToolBar { border: none; spacing: 0px; padding: 0px; }"));
        struct Knopf {
            const char* hinweis;
            const char* bild; // the picture when the panel's list has none
            TBrowNavKnopf knopf;
        };
        // The order fixes three things at once: the place in the bar, the number in the object
        // name and the index into the picture list of the panel. A new entry must fit all three,
        // and the loop's count of 6 with them.
        static const Knopf knoepfe[] = {
            {"Dateianfang", "BTNENDH", TBrowNavKnopf::Dateianfang},
            {"vorige Seite", "BTNSEITEH", TBrowNavKnopf::VorigeSeite},
            {"voriger Datensatz", "BTNEINSH", TBrowNavKnopf::VorigerDatensatz},
            {"n\u00e4chster Datensatz", "BTNEINSR", TBrowNavKnopf::NaechsterDatensatz},
            {"n\u00e4chste Seite", "BTNSEITER", TBrowNavKnopf::NaechsteSeite},
            {"Dateiende", "BTNENDR", TBrowNavKnopf::Dateiende},
        };
        TBildListe* bilder = m_ziel.NavBilder();
        for (int i = 0; i < 6; ++i) {
            const Knopf& k = knoepfe[i];
            auto* b = new QToolButton(leiste);
            b->setObjectName(QStringLiteral("ToolbarFooterHRButton%1").arg(i + 1));
            b->setToolTip(UebersetzeText(QString::fromUtf8(k.hinweis)));
            b->setFixedSize(15, 15);
            b->setIconSize(QSize(10, 10));
            b->setAutoRaise(false);
            b->setFocusPolicy(Qt::NoFocus);
            // The panel's own list may be missing or shorter than the table. With four pictures
            // the buttons 0 to 3 take theirs from it, and 4 and 5 the named picture from the
            // store.
            if (bilder && i < bilder->Count())
                b->setIcon(QIcon(bilder->Bild(i)));
            else
                b->setIcon(QIcon(hblBild(QString::fromLatin1(k.bild), 10, 10)));
            // The panel as context ends the connection when it is destroyed. The lambda also uses
            // this layout object, which must exist as long as the buttons can be clicked. The
            // button's meaning is copied, so the loop variable is not needed later.
            QObject::connect(b, &QToolButton::clicked, m_ziel.Panel(), [this, b, knopf = k.knopf] {
                m_ziel.Geschuetzt([&] { m_ziel.NavKlick(knopf, b); });
            });
            leiste->addWidget(b);
        }
        leiste->adjustSize();
        // The width comes from the buttons, the height is fixed at 19. The place is a first one, 4
        // pixels from the right edge: in a footer 400 wide a bar of 90 starts at 306.
        // AnpassungPanels moves it afterwards.
        leiste->resize(leiste->sizeHint().width(), 19);
        leiste->move(fuss->contentsRect().width() - leiste->width() - 4, 2);
        leiste->show();
    }
    // The right edge of the old sort text, or 0 if there is none; the two pictures start 5 pixels
    // beyond it until the first layout.
    const int messRechts = t.tlfootersortlist_alt ? t.tlfootersortlist_alt->x() + t.tlfootersortlist_alt->width() : 0;
    // 2. The quick-search picture.
    if (!t.ImageFooterSchnellsuche_alt) {
        auto* l = new QLabel(fuss);
        l->setObjectName(QStringLiteral("ImageFooterSchnellsuche_alt"));
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setPixmap(hblBild(QStringLiteral("SCHNELLSUCHE"), 16, 16));
        // The label takes its size from the first picture; the one set after it does not change
        // that size, which AnpassungPanels later measures.
        l->adjustSize();
        l->move(messRechts + 5, 5);
        l->setPixmap(hblBild(QStringLiteral("SCHNELLSUCHEXV42"), 16, 16));
        l->show();
        t.ImageFooterSchnellsuche_alt = l;
    }
    // 3. The sort picture: a click opens the sort menu.
    if (!t.ImageFooterSortierung_alt) {
        auto* l = new QLabel(fuss);
        l->setObjectName(QStringLiteral("ImageFooterSortierung_alt"));
        l->hide();
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setPixmap(hblBild(QStringLiteral("SORTIERUNGXV4"), 16, 16));
        l->adjustSize();
        l->move(messRechts + 5, 5);
        // The filter belongs to the label through its parent, so nobody has to remove it.
        l->installEventFilter(new HblBildKlick(l, m_ziel));
        l->show();
        t.ImageFooterSortierung_alt = l;
    }
    // 4. The sort selector: a panel with the button that shows the entry.
    if (!li.btnFooterSortListNeu) {
        // Panel and button are tested separately: a panel that already exists is used again when
        // only the button is missing.
        if (!t.btnFooterSortListNeuUG) {
            t.btnFooterSortListNeuUG = new ThpPaintPanel(fuss);
            ThpPaintPanel* ug = t.btnFooterSortListNeuUG;
            ug->setObjectName(QStringLiteral("btnFooterSortListNeuUG"));
            ug->BevelOuter = bvNone;
            ug->BevelInner = bvNone;
            ug->BorderWidth = 0;
            ug->setFrameStyle(QFrame::NoFrame);
            ug->ParentBackground = true;
        }
        auto* b = new ThpBitBtn(t.btnFooterSortListNeuUG);
        b->setObjectName(QStringLiteral("btnFooterSortListNeu"));
        QFont f = b->font();
        if (oSetups)
            f.setFamilies({oSetups->GetFontName()});
        // RemFontX with 1.0 gives one base font size for this control. The lower limit of 1 keeps
        // the value valid for setPointSize.
        if (li.GetSkalForm())
            f.setPointSize(std::max(1, li.GetSkalForm()->RemFontX(1.0, b)));
        setzeEigeneSchrift(b, f);
        b->move(0, 0);
        // The list holds the button and Teile holds the panel around it. The layout needs both, as
        // it sizes the panel by the button.
        li.btnFooterSortListNeu = b;
        t.btnFooterSortListNeuUG->setVisible(m_ziel.SortlistVorgabeSichtbar());
        m_ziel.SortSchalterAnpassen();
    }
    // The quick-search field's mouse-down (bound once).
    if (t.eFooterSuchFeld && !t.eFooterSuchFeld->findChild<QObject*>(QStringLiteral("HblSuchfeldKlick"),
                                                                      Qt::FindDirectChildrenOnly))
        t.eFooterSuchFeld->installEventFilter(new HblSuchfeldKlick(t.eFooterSuchFeld, m_ziel));
    // 5. The sort label's accelerator focuses the sort button.
    if (auto* ziel = dynamic_cast<QWidget*>(li.btnFooterSortListNeu); li.SortLabel && li.SortLabel->buddy() != ziel)
        li.SortLabel->setBuddy(ziel);
    // 6. The edit-mode button, for owners that take texts out of cells.
    if (!t.btnFooterEdit && m_ziel.TextausZelleGewollt() && li.brLayout == ebrLayoutLang) {
        // Made only in the long layout, but not removed when brLayout changes later; from then on
        // AnpassungPanels decides whether it shows.
        t.btnFooterEdit = new QToolButton(fuss);
        QToolButton* edit = t.btnFooterEdit;
        edit->setObjectName(QStringLiteral("btnFooterEdit"));
        edit->setGeometry(20, 1, 30, 20);
        edit->setAutoRaise(true);
        edit->setCheckable(true); // group 1 with all up allowed: a toggle
        edit->setIcon(QIcon(hblBild(QStringLiteral("BTNEDIT"), 16, 16)));
        edit->setToolTip(UebersetzeText(QStringLiteral("direktes Editieren in der Liste")));
        QObject::connect(edit, &QToolButton::clicked, m_ziel.Panel(), [this, edit] {
            m_ziel.Geschuetzt([this, edit] { m_ziel.EditKnopfKlick(edit); });
        });
        edit->setVisible(m_ziel.TextausZelleGewollt());
    }
    // 7. The search extras, built hidden; the classic footer keeps them so.
    if (m_ziel.MitSuche() && !t.shapefootersucheklein) {
        // The frame is the guard for this whole block: once it exists, none of the search extras
        // is built again. A new extra therefore belongs inside the block.
        auto* rahmen = new QFrame(fuss);
        rahmen->setObjectName(QStringLiteral("shapefootersucheklein"));
        rahmen->setStyleSheet(QStringLiteral("QFrame { border: 1px solid #808080; background: white; }"));
        rahmen->hide();
        t.shapefootersucheklein = rahmen;
        // Builds a hidden button of 20 by 20 units, scaled by the form. The parent is a parameter
        // because the closing button sits in the info panel, the others in the footer.
        auto knopf = [&](const char* name, const char* hinweis, QWidget* parent) {
            auto* b = new QToolButton(parent);
            b->setObjectName(QString::fromLatin1(name));
            b->setAutoRaise(true);
            b->resize(hblSkal(li, 20, eFontFaktorWidth), hblSkal(li, 20, eFontFaktorHeight));
            b->setToolTip(UebersetzeText(QString::fromUtf8(hinweis)));
            b->hide();
            return b;
        };
        t.btnfootersuchereset = knopf("btnfootersuchereset", "Suche beenden und alle Eintr\u00e4ge anzeigen", fuss);
        QObject::connect(t.btnfootersuchereset, &QToolButton::clicked, m_ziel.Panel(), [this] {
            m_ziel.Geschuetzt([this] { m_ziel.SucheZuruecksetzen(); });
        });
        t.lFootersucheanzahl = new QLabel(fuss);
        QLabel* anzahl = t.lFootersucheanzahl;
        anzahl->setObjectName(QStringLiteral("lFootersucheanzahl"));
        anzahl->setAlignment(Qt::AlignCenter);
        QFont fett = anzahl->font();
        fett.setBold(true);
        setzeEigeneSchrift(anzahl, fett);
        anzahl->setToolTip(UebersetzeText(QStringLiteral("Anzahl der gefundenen Eintr\u00e4ge")));
        anzahl->hide();
        t.btnFootersucheinfo = knopf("btnFootersucheinfo", "wichtige Informationen zur Suchfunktion", fuss);
        // A child of the whole panel and not of the footer, since Qt clips children to their
        // parent and the footer is only a strip.
        t.pFootersucheinfo = new ThpPaintPanel(m_ziel.Panel());
        t.pFootersucheinfo->setObjectName(QStringLiteral("pFootersucheinfo"));
        t.pFootersucheinfo->hide();
        t.lFootersucheinfotext = new QLabel(t.pFootersucheinfo);
        t.lFootersucheinfotext->setObjectName(QStringLiteral("lFootersucheinfotext"));
        t.lFootersucheinfotext->setWordWrap(true);
        t.lFootersucheinfodatenschutz =
            new QLabel(UebersetzeText(QStringLiteral("Lernfunktion im Datenschutz freigeben")), t.pFootersucheinfo);
        QLabel* datenschutz = t.lFootersucheinfodatenschutz;
        datenschutz->setObjectName(QStringLiteral("lFootersucheinfodatenschutz"));
        QFont unter = datenschutz->font();
        unter.setUnderline(true);
        setzeEigeneSchrift(datenschutz, unter);
        datenschutz->setCursor(Qt::PointingHandCursor);
        datenschutz->hide();
        t.btnFootersucheinfoschliessen =
            knopf("btnFootersucheinfoschliessen", "Infofenster schlie\u00dfen", t.pFootersucheinfo);
    }
}

// --- Footer layout --------------------------------------------------------------

void ThpBrowLayout::AnpassungPanels()
{
    // Lays out the footer in one pass: set the fonts, create missing controls, measure, let
    // browFooterAnpassung decide and apply its answer. The order matters, as sizes depend on fonts
    // and texts, and the decision depends on the sizes.
    IhpBrow& li = m_ziel.Liste();
    TBrowFussTeile& t = m_ziel.Teile();
    QWidget* panel = m_ziel.Panel();
    ThpForm* skal = li.GetSkalForm();
    // Without a scaling form no measure can be converted, so nothing is laid out. m_inAnpassung
    // stops calls that come back in while this pass changes fonts and sizes; they would work on
    // half-applied values.
    if (!skal || m_inAnpassung || m_ziel.KeinResize() || !li.FooterPanel)
        return;
    m_ziel.Trace(QStringLiteral("ThpBrow.AnpassungPanels in "), 1);
    // The destructor clears the flag and writes the closing trace on every way out, including an
    // exception. A flag left set would block all later layouts.
    struct Ende {
        ThpBrowLayout* l;
        ~Ende()
        {
            l->m_inAnpassung = false;
            l->m_ziel.Trace(QStringLiteral("ThpBrow.AnpassungPanels out "), 2);
        }
    } ende{this};
    m_inAnpassung = true;
    // W and H turn design units into screen pixels. They are passed on to browFooterAnpassung, so
    // that it can scale its own distances without knowing the form.
    const auto W = [skal](int v) { return skal->Wert2ScreenX(v, false, eFontFaktorWidth); };
    const auto H = [skal](int v) { return skal->Wert2ScreenX(v, false, eFontFaktorHeight); };
    const QRect cr = li.FooterPanel->contentsRect();

    // 1. Fonts.
    if (oSetups) {
        // Starts from the panel's present font, so that properties not set here are kept.
        QFont f = panel->font();
        f.setFamilies({oSetups->GetFontName()});
        if (ToLayout)
            ToLayout->CheckStyleKontrast(f, true);
        f.setPointSize(std::max(1, skal->RemFontX(1.0, panel)));
        // The panel's font is set before the footer controls are created and before it is copied
        // to label and search field below.
        setzeEigeneSchrift(panel, f);
    }
    InitFooterElemente();
    m_ziel.ListeLinksRechtsAnpassen();
    if (t.ImageFooterSortierung_alt)
        t.ImageFooterSortierung_alt->move(W(5), H(9));
    const QFont panelFont = panel->font();
    if (li.SortLabel)
        setzeEigeneSchrift(li.SortLabel, panelFont);
    if (t.eFooterSuchFeld)
        setzeEigeneSchrift(t.eFooterSuchFeld, panelFont);
    if (auto* b = dynamic_cast<QWidget*>(li.btnFooterSortListNeu)) {
        QFont f = panelFont;
        // The sort button gets its size from RemFontX for the button itself, not the size worked
        // out for the panel.
        f.setPointSize(std::max(1, skal->RemFontX(1.0, b)));
        setzeEigeneSchrift(b, f);
    }

    // 2. Measures.
    TBrowFooterMasse m;
    // From here on the present state is collected in m. For a missing control the fields keep
    // their defaults, so the calculation needs no pointers.
    m.CW = cr.width();
    m.CH = cr.height();
    if (li.SortLabel) {
        // Font before measure: the label's width depends on the font assigned above.
        hblLabelAnpassen(li.SortLabel, t.sortLabelMass);
        m.wSL = li.SortLabel->width();
        m.hSL = li.SortLabel->height();
    }
    if (t.ImageFooterSortierung_alt) {
        m.wSI = t.ImageFooterSortierung_alt->width();
        m.hSI = t.ImageFooterSortierung_alt->height();
    }
    if (t.tlfootersortlist_alt) {
        setzeParentFont(t.tlfootersortlist_alt);
        // The selected index can lie outside the list, for example -1 with no choice made. The
        // general text then stands in, so that the label still has a height to measure.
        const int sel = m_ziel.SortIndex();
        t.tlfootersortlist_alt->setText(sel >= 0 && sel < li.tsSortList.size() ? m_ziel.SortEintrag(sel)
                                                                              : QStringLiteral("Sortieren nach: "));
        hblLabelAnpassen(t.tlfootersortlist_alt, t.sortListMass);
        m.hMess = t.tlfootersortlist_alt->height();
    }
    auto* sortKnopf = dynamic_cast<ThpBitBtn*>(li.btnFooterSortListNeu);
    ThpPaintPanel* ug = t.btnFooterSortListNeuUG;
    if (ug && sortKnopf) {
        // The selector's panel takes the button's width (its auto size).
        ug->resize(sortKnopf->width(), ug->height());
        // Stays at its default when panel or button is missing; the selector is placed further
        // down only for a width above 0.
        m.wSP = ug->width();
    }
    if (t.ImageFooterSchnellsuche_alt) {
        m.wQI = t.ImageFooterSchnellsuche_alt->width();
        m.hQI = t.ImageFooterSchnellsuche_alt->height();
    }
    if (t.ToolbarFooterHR) {
        m.wTB = t.ToolbarFooterHR->width();
        m.hTB = t.ToolbarFooterHR->height();
    }
    ThpEdit* feld = t.eFooterSuchFeld;
    if (feld)
        m.hSF = feld->height();
    if (t.btnFooterEdit) {
        m.editVorhanden = true;
        m.wEdit = t.btnFooterEdit->width();
        m.hEdit = t.btnFooterEdit->height();
    }
    // Whether the button exists and whether the owner wants it are passed separately, since a
    // button made earlier may no longer be wanted.
    m.editGewollt = m_ziel.TextausZelleGewollt();
    m.sortEintraege = m_ziel.SortEintraege();
    // isHidden and not isVisible: the footer can be laid out before the window is shown, when
    // nothing counts as visible yet. What matters is whether the panel itself was hidden.
    m.sortSelectorSichtbar = ug && !ug->isHidden();
    // A field the last pass hid for the second close button is the
    // layout's to show again; one the owner hid stays hidden.
    if (feld && feld->property(kHblFeldWeicht).toBool()) {
        // The mark is cleared and the field shown before its visibility is read, so each pass
        // decides afresh whether there is room. Otherwise a field hidden once would stay away
        // after the list was widened.
        feld->setProperty(kHblFeldWeicht, false);
        feld->show();
    }
    m.suchfeldSichtbar = feld && !feld->isHidden();
    m.obrand = li.footerpanelobrand;

    // Works on measures only and touches no widget. Everything up to here must be complete in m;
    // everything after it only carries out the answer in l.
    const TBrowFooterLage l = browFooterAnpassung(m, W, H);

    // 3 - 7 decided; 8. apply.
    if (t.ImageFooterSortierung_alt) {
        t.ImageFooterSortierung_alt->move(l.sortBild.topLeft());
        t.ImageFooterSortierung_alt->setVisible(l.sortBildSichtbar);
    }
    if (t.btnFooterEdit) {
        t.btnFooterEdit->move(l.edit.topLeft());
        t.btnFooterEdit->setVisible(l.editSichtbar);
    }
    // Kept at the right edge of the caption: a caption of 300 and a button of 20 give x 280. Its
    // height in the caption is not changed.
    if (li.CaptionPanel && t.Closebutton)
        t.Closebutton->move(li.CaptionPanel->width() - t.Closebutton->width(), t.Closebutton->y());
    if (t.Closebutton2) {
        if (l.close2Sichtbar) {
            // The layout sets the width (the button may be made at a fixed size).
            t.Closebutton2->setFixedWidth(l.close2.width());
            t.Closebutton2->move(l.close2.x(), l.close2.y());
            // Lifted above the other footer controls, which could otherwise cover it.
            t.Closebutton2->raise();
        }
        t.Closebutton2->setVisible(l.close2Sichtbar);
    }

    // The list keeps the height as a number too, so it has to be updated together with the panel.
    li.footerpanelheight = l.FH;
    li.FooterPanel->setFixedHeight(l.FH);
    // A new footer height changes the space left for its docked neighbours, so they are aligned at
    // once. Panels with another kind of layout are left to Qt.
    if (auto* dock = dynamic_cast<VclDockLayout*>(panel->layout()))
        dock->neuAusrichten();
    if (ug) {
        // The background pattern is taken over at each pass, so the selector follows a footer
        // whose pattern has changed.
        if (auto* fp = dynamic_cast<ThpPaintPanel*>(li.FooterPanel.data()))
            ug->Muster = fp->Muster;
        if (m.wSP > 0) {
            ug->setGeometry(l.sortSelector);
            // The button keeps its own width, from which the panel was sized before, and takes
            // over only the height; changing the width here would alter the next measurement.
            if (sortKnopf)
                sortKnopf->setGeometry(0, 0, sortKnopf->width(), ug->contentsRect().height());
        }
    }
    if (li.SortLabel) {
        li.SortLabel->setVisible(l.sortLabelSichtbar);
        // A label that is hidden or has no width is not given the calculated rectangle; it goes to
        // the left edge at its old height.
        if (l.sortLabelSichtbar && m.wSL > 0)
            li.SortLabel->setGeometry(l.sortLabel);
        else
            li.SortLabel->move(0, li.SortLabel->y());
    }
    if (feld && l.suchfeldWeicht) {
        // The mark set with the hiding tells the next pass that the layout did it and not the
        // owner.
        feld->hide();
        feld->setProperty(kHblFeldWeicht, true);
    }
    if (feld && !feld->isHidden() && l.suchfeld.width() > 0) {
        feld->setGeometry(l.suchfeld);
    } else {
        // Without a placed search field its frame and buttons would stand alone in the footer, so
        // they go with it. The casts give the list one common pointer type.
        for (QWidget* w : {t.shapefootersucheklein, static_cast<QWidget*>(t.btnfootersuchereset),
                           static_cast<QWidget*>(t.btnFootersucheinfo)})
            if (w)
                w->hide();
    }
    if (t.ToolbarFooterHR) {
        t.ToolbarFooterHR->setVisible(l.navSichtbar);
        // The rectangle is applied only to a bar that shows and has a measured width; a hidden one
        // keeps its last place.
        if (l.navSichtbar && m.wTB > 0) {
            t.ToolbarFooterHR->setGeometry(l.nav);
            if (t.btnFooterEdit)
                t.btnFooterEdit->move(t.btnFooterEdit->x(), l.edit.y());
        }
    }
    if (t.ImageFooterSchnellsuche_alt) {
        t.ImageFooterSchnellsuche_alt->setVisible(l.suchBildSichtbar);
        // Visibility is set in either case, the place only for a picture that shows and has a
        // width.
        if (l.suchBildSichtbar && m.wQI > 0)
            t.ImageFooterSchnellsuche_alt->setGeometry(l.suchBild);
    }
}

} // namespace melvok
