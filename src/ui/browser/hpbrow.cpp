/*
 * Builds the panel of a record list, with its header, footer, scroll bars and grids, and routes
 * paging, keys, scrolling and repositioning to one of three grid back ends. getBrowTyp picks the
 * back end from the driver type, the current view and the editor mode, and the forwarding methods
 * ask it again on each call, so a changed view takes effect at once. InitBrowser has to run, or
 * ConnectLowBrowser to hand over an engine, before PBrowser can supply rows. Small bridge classes
 * give the command and layout helpers their access to the panel. Input handlers run through
 * geschuetzt, which reports whether the handler came to its end.
 */
#include "ui/browser/hpbrow.h"

#include "core/services/programmfkt.h"
#include "core/text/hpstrings.h"
#include "storage/recordfile/driver/ifdriver.h"
#include "storage/table/dbbase.h"
#include "ui/browser/browbefehle.h"
#include "ui/browser/browrechnen.h"
#include "ui/browser/browsql.h"
#include "ui/browser/hpbrowdbgrid.h"
#include "ui/browser/hpbrowdbliste.h"
#include "ui/browser/hpbrowstringgrid.h"
#include "ui/browser/hpbrowmarken.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/mausgrids.h"
#include "ui/controls/controls_globals.h"
#include "ui/controls/meldungen.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "ui/forms/vcldocklayout.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

namespace melvok {

// Static, so the lists of the running program share it: once btnFooterEditClick has shown the
// direct-entry notice in one list, the others do not show it again.
bool ThpBrow::s_direkteingabeGefragt = false;

namespace {

// Takes no keyboard focus, so clicking one of these buttons leaves the focus in the list or the
// search field. The parent owns the button. With sichtbar false it is hidden explicitly, which
// keeps it from appearing together with its parent until someone shows it.
QToolButton* hbKnopf(QWidget* parent, const char* name, const QString& hint, bool flach, bool sichtbar)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setAutoRaise(flach);
    b->setHidden(!sichtbar);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// Carries over Shift, Alt and Ctrl and drops the other modifiers. Qt also flags keypad keys, and
// without this filter a plain keypad digit would fail the test for Shift == 0 in SuchfeldKeyDown.
TShiftState browShiftState(Qt::KeyboardModifiers m)
{
    TShiftState s = 0;
    if (m & Qt::ShiftModifier)
        s |= ssShift;
    if (m & Qt::AltModifier)
        s |= ssAlt;
    if (m & Qt::ControlModifier)
        s |= ssCtrl;
    return s;
}

// The virtual key of a Qt key (letters and digits keep their codes).
std::uint16_t browVirtualKey(int qtKey)
{
    // Qt codes such as Key_Return lie far above 16 bits, so they have to be mapped one by one and
    // cannot simply be cast.
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Space: return 32;
    default: break;
    }
    // Relies on Qt numbering F1 to F24 without gaps: F1 gives 112, F5 gives 112 + 4 = 116 and F24
    // gives 135.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return std::uint16_t(112 + (qtKey - Qt::Key_F1));
    // Qt reports a letter key by its upper-case code whether or not Shift is held, so typing a or
    // A both arrive as 65. The case of the letter is lost here.
    if ((qtKey >= '0' && qtKey <= '9') || (qtKey >= 'A' && qtKey <= 'Z'))
        return std::uint16_t(qtKey);
    // Zero stands for a key without a counterpart. keyPressEvent and eventFilter rely on that
    // value to leave such a key to Qt.
    return 0;
}

namespace {

// Translates the slider actions of Qt into the scroll codes of the back ends. Dragging the slider
// arrives as SliderMove and becomes scTrack. The end of a drag has no action of its own and is
// reported by the sliderReleased connection instead.
TScrollCode hbScrollCode(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return scLineDown;
    case QAbstractSlider::SliderSingleStepSub: return scLineUp;
    case QAbstractSlider::SliderPageStepAdd: return scPageDown;
    case QAbstractSlider::SliderPageStepSub: return scPageUp;
    case QAbstractSlider::SliderToMinimum: return scTop;
    case QAbstractSlider::SliderToMaximum: return scBottom;
    case QAbstractSlider::SliderMove: return scTrack;
    default: return scPosition;
    }
}

} // namespace

// What the commands' delete flow needs of the browser.
class ThpBrowBefehlBruecke : public IBrowBefehlZiel {
public:
    // Keeps a plain reference, which is sound because the browser itself owns the bridge through
    // m_befehlZiel and so outlives it.
    explicit ThpBrowBefehlBruecke(ThpBrow& b) : m_b(b) {}
    QObject* BrowSender() override { return &m_b; }
    bool HatPageEngine() const override { return bool(m_b.PBrowser); }
    bool iAktueller() const override { return m_b.iAktueller(); }
    int GetCurrentDatRef() const override { return int(m_b.GetCurrentDatRef()); }
    bool BackendProcessPostCommand(Qt::KeyboardModifiers BS, int BK, bool Status) override
    {
        // The command object speaks in Qt modifiers and Qt keys, the back ends in TShiftState and
        // virtual keys. A Qt key that browVirtualKey does not know arrives there as 0.
        return m_b.iProcessPostCommand(browShiftState(BS), browVirtualKey(BK), Status);
    }
    bool LoescheRef(int ref) override
    {
        TdbTreiber* drv = m_b.PBrowser ? m_b.PBrowser->UsedDriver : nullptr;
        // The list stands afterwards where the record stood in its order.
        m_key = m_b.getBrowTyp() == eBrowTypDBGrid ? browKeyText(m_b.GetCurrentKeyStr()) : QString();
        // The chain stops at the first failure: without a driver, with a ref of 0 or less, or with
        // a ref that trFindByRef does not find, trLoesche is not called and the result is false.
        // The key had to be read before this line, while the row still existed.
        return drv && ref > 0 && drv->trFindByRef(ref) && drv->trLoesche(true, m_b.PBrowser->KeyNr, {});
    }
    void ZeigeArbeitssatz() override
    {
        TdbTreiber* drv = m_b.PBrowser ? m_b.PBrowser->UsedDriver : nullptr;
        if (!drv)
            return;
        // With a key kept by LoescheRef the list goes to that place in the order and passes 0 as
        // the ref, because the record that had the key is gone. Without one, the key and ref of
        // the driver's work record give the place.
        if (!m_key.isEmpty())
            m_b.SetAndUpdateBrowserEx(m_key, 0, eBrowRefExakt, true);
        else
            m_b.SetAndUpdateBrowserEx(drv->trBuildkeywithnumber(m_b.PBrowser->KeyNr), drv->trGetWorkRefNr(),
                                      eBrowRefExakt, true);
        // The key serves one repositioning. If it stayed, a later call that follows no deletion
        // would jump back to the place of the deleted record.
        m_key.clear();
        m_b.UpdateBrowserScreen();
        m_b.update();
    }

private:
    ThpBrow& m_b;
    // Written by LoescheRef and used up by ZeigeArbeitssatz. Empty means that the place is taken
    // from the driver's work record, as in the views other than the data grid.
    QString m_key;
};

// What the footer layout needs of the panel.
class ThpBrowLayoutBruecke : public IBrowLayoutZiel {
public:
    explicit ThpBrowLayoutBruecke(ThpBrow& b) : m_b(b) {}
    QWidget* Panel() override { return &m_b; }
    IhpBrow& Liste() override { return m_b; }
    // The browser itself passes as the set of footer parts, so a widget that the layout enters
    // there is the same member that the code of the browser tests and uses.
    TBrowFussTeile& Teile() override { return m_b; }
    // Lets the layout run its button handlers under the same protection as the panel's own. The
    // result is false when the handler did not finish.
    bool Geschuetzt(const std::function<void()>& handler) override { return m_b.geschuetzt(handler); }
    void Trace(const QString& s, int level) const override
    {
        if (oProgrammFkt)
            oProgrammFkt->SQLMonitor(s, level);
    }
    bool KeinResize() const override { return m_b.keinresize; }
    TBildListe* NavBilder() const override { return m_b.ImageListHR; }
    bool MitSuche() const override { return m_b.MitSuche; }
    // The wish is read from the event: an assigned FOnBrowTextausZelle handler is what asks for
    // this part of the footer.
    bool TextausZelleGewollt() const override { return bool(m_b.FOnBrowTextausZelle); }
    bool SortlistVorgabeSichtbar() const override { return m_b.tssortlistvisible; }
    int SortIndex() const override { return m_b.tssortlistindex; }
    QString SortEintrag(int i) const override { return m_b.SortListItems(i); }
    int SortEintraege() const override { return m_b.SortListItemsCount(); }
    void SortSchalterAnpassen() override
    {
        // AnpassungSortlistSchalter takes its argument by reference and needs a variable. The
        // value it leaves there is dropped.
        int index = 0;
        m_b.AnpassungSortlistSchalter(index);
    }
    void ListeLinksRechtsAnpassen() override
    {
        if (m_b.BrowDBListeCtrl)
            m_b.BrowDBListeCtrl->SetLinksRechtsVisible();
    }
    void NavKlick(TBrowNavKnopf knopf, QObject* sender) override
    {
        // Hands the buttons of the layout to the same click methods that the fixed footer buttons
        // and the menu entries use, so a change to one of these methods affects both ways of
        // navigating.
        switch (knopf) {
        case TBrowNavKnopf::Dateianfang:
            m_b.DateianfangOnClick(sender);
            break;
        case TBrowNavKnopf::VorigeSeite:
            m_b.VorigeSeiteOnClick(sender);
            break;
        case TBrowNavKnopf::VorigerDatensatz:
            m_b.VorigerDatensatzOnClick(sender);
            break;
        case TBrowNavKnopf::NaechsterDatensatz:
            m_b.NaechsterDatensatzOnClick(sender);
            break;
        case TBrowNavKnopf::NaechsteSeite:
            m_b.NaechsteSeiteOnClick(sender);
            break;
        case TBrowNavKnopf::Dateiende:
            m_b.DateiendeOnClick(sender);
            break;
        }
    }
    void SuchfeldGedrueckt(QObject* feld, const QMouseEvent& e) override
    {
        // Buttons other than right and middle are reported as the left one, which includes extra
        // side buttons of a mouse.
        const TMouseButton knopf = e.button() == Qt::RightButton    ? mbRight
                                   : e.button() == Qt::MiddleButton ? mbMiddle
                                                                    : mbLeft;
        const QPoint p = e.position().toPoint();
        m_b.SuchfeldMouseDown(feld, knopf, browShiftState(e.modifiers()), p.x(), p.y());
    }
    void EditKnopfKlick(QObject* sender) override { m_b.btnFooterEditClick(sender); }
    void SucheZuruecksetzen() override
    {
        // Clearing a filled field emits textChanged and so runs SuchfeldOnChange. The short
        // interval is set after that, because setInterval on a running QTimer starts the wait anew
        // with the new length.
        if (m_b.eFooterSuchFeld)
            m_b.eFooterSuchFeld->clear();
        if (m_b.suchfeldtimer)
            m_b.suchfeldtimer->setInterval(m_b.SuchfeldIntervallKurz);
    }

private:
    ThpBrow& m_b;
};

void ThpBrow::InitFooterElemente(bool increate)
{
    (void)increate;
    m_layout->InitFooterElemente();
}

void ThpBrow::AnpassungPanels()
{
    m_layout->AnpassungPanels();
}

void ThpBrow::iLoeschen_Datensatz()
{
    // Has to be a reference: the handlers are written into the command object that runs the
    // deletion a few lines below, and a copy would leave it without them.
    auto& e = m_befehle->events;
    // The handlers are copied again at each deletion, so a handler assigned since the last one
    // takes effect. Each wrapper drops the sender, which the browser's own events do not take. An
    // unset event is passed on as null and not as an empty wrapper, so the command object can
    // still tell that there is no handler.
    e.OnBefore_Loesch = FOnBefore_Loesch ? std::function<bool(QObject*)>([f = FOnBefore_Loesch](QObject*) { return f(); })
                                         : nullptr;
    e.OnLoesch_Feld = FOnLoesch_Feld ? std::function<QString(QObject*)>([f = FOnLoesch_Feld](QObject*) { return f(); })
                                     : nullptr;
    e.OnDatensatz_Loeschen = FOnDatensatz_Loeschen
                                 ? std::function<bool(QObject*)>([f = FOnDatensatz_Loeschen](QObject*) { return f(); })
                                 : nullptr;
    m_befehle->iLoeschen_Datensatz();
}

void ThpBrow::Trace(const QString& s, int level) const
{
    // The service object may not exist, for instance while a list is built early, and the message
    // is then dropped. This makes Trace usable from the constructor on.
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(s, level);
}

// The order counts. Each bridge is made before the helper that receives it by reference, and the
// grid controllers for the data grid and the string grid exist before ErstelleKinder, which calls
// InitBrow on both of them.
ThpBrow::ThpBrow(QWidget* AOwner) : ThpPaintPanel(AOwner)
{
    Trace(QStringLiteral("ThpBrow.create in ") + objectName(), 1);
    FScale = 1;
    // A starting value that lets getBrowTyp give an answer before a table is known. InitBrowser
    // replaces it with the driver type of the table.
    BrowTreiberTyp = eTreiberSQLite;
    BrowDBGridCtrl = std::make_unique<ThpBrowDBGridCtrl>(this);
    // A plain owning pointer, unlike the controller above it, and therefore deleted by hand in the
    // destructor.
    BrowStringGridCtrl = new ThpBrowStringGridCtrl(this);
    m_befehlZiel = std::make_unique<ThpBrowBefehlBruecke>(*this);
    m_befehle = std::make_unique<TBrowBefehle>(*m_befehlZiel);
    m_layoutZiel = std::make_unique<ThpBrowLayoutBruecke>(*this);
    m_layout = std::make_unique<ThpBrowLayout>(*m_layoutZiel);
    m_markenZiel = std::make_unique<ThpBrowSelectBruecke>(*this);
    m_marken = std::make_unique<ThpBrowSelect>(*m_markenZiel);
    // Only a second way to reach the object that m_marken owns. The destructor sets it to null
    // before it frees that object, so the methods that test Browinternselect do nothing from then
    // on.
    Browinternselect = m_marken.get();
    // Both images belong to the panel and have no Qt parent, so the destructor has to delete them.
    FBitmap = new QImage();
    vbitmap = new QImage();
    Trace(QStringLiteral("ThpBrow.create 1"), 0);
    BevelOuter = bvNone;
    BevelInner = bvNone;
    ErstelleKinder();
    Trace(QStringLiteral("ThpBrow.create 2"), 0);
    Trace(QStringLiteral("ThpBrow.create out ") + objectName(), 2);
}

// Called once from the constructor. The order in which the widgets are made is part of the layout,
// because the loop at the end docks them in the order of creation. Moving a block can therefore
// change which edge or strip a widget gets.
void ThpBrow::ErstelleKinder()
{
    // Lets the panel take the focus by click and by Tab. Without a focus policy it would not
    // receive the key presses that keyPressEvent turns into list commands.
    setFocusPolicy(Qt::StrongFocus);

    paneltrennerlinks = new ThpPanel(this);
    paneltrennerlinks->setObjectName(QStringLiteral("paneltrennerlinks"));
    paneltrennerlinks->setFixedWidth(1);
    setAlign(paneltrennerlinks, alLeft);
    paneltrennerlinks->setStyleSheet(QStringLiteral("background-color: red"));
    paneltrennerlinks->hide();

    HeadPanel = new ThpMousePanel(this);
    HeadPanel->setObjectName(QStringLiteral("HeadPanel"));
    HeadPanel->BevelOuter = bvNone;
    setAlign(HeadPanel, alTop);
    // Set before the caption and the footer are built, since both copy these two handlers. Leaving
    // any of the three panels then ends in BrowGridOnMouseLeave, which takes back the hint and the
    // row highlight.
    HeadPanel->OnMouseEnter = [this](QObject* s) { geschuetzt([&] { BrowGridOnMouseEnter(s); }); };
    HeadPanel->OnMouseLeave = [this](QObject* s) { geschuetzt([&] { BrowGridOnMouseLeave(s); }); };

    auto* caption = new ThpPaintPanel(HeadPanel);
    caption->setObjectName(QStringLiteral("CaptionPanel"));
    caption->BevelOuter = bvNone;
    caption->setFixedHeight(15);
    setAlign(caption, alTop);
    caption->OnMouseEnter = HeadPanel->OnMouseEnter;
    caption->OnMouseLeave = HeadPanel->OnMouseLeave;
    CaptionPanel = caption;

    Closebutton = hbKnopf(caption, "Closebutton", QStringLiteral("Schließen der Liste"), false, false);
    Closebutton->setFixedSize(14, 14);
    Closebutton->setText(QStringLiteral("×"));
    // Passing this as the context object ties the connection to the life of the panel: when the
    // panel goes, Qt drops the connection and the lambda cannot run on a dead object. The other
    // connections here do the same.
    QObject::connect(Closebutton, &QToolButton::clicked, this, [this]() {
        geschuetzt([&] { CloseButtonClick(Closebutton); });
    });

    auto* footer = new ThpPaintPanel(this);
    footer->setObjectName(QStringLiteral("FooterPanel"));
    footer->BevelOuter = bvNone;
    footer->BevelInner = bvNone;
    setAlign(footer, alBottom);
    footer->OnMouseEnter = HeadPanel->OnMouseEnter;
    footer->OnMouseLeave = HeadPanel->OnMouseLeave;
    FooterPanel = footer;

    auto* sortLabel = new QLabel(QStringLiteral("Sortierung:"), footer);
    sortLabel->setObjectName(QStringLiteral("SortLabel"));
    // The label is given its real size now because the position of tlfootersortlist_alt is worked
    // out from its width further down. Before this call the width would still be the default of a
    // fresh widget.
    sortLabel->adjustSize();
    sortLabel->move(2, 5);
    SortLabel = sortLabel;

    imgFootersucheneu = new ThpMouseImage(footer);
    imgFootersucheneu->setObjectName(QStringLiteral("imgFootersucheneu"));
    imgFootersucheneu->setFixedSize(20, 20);
    imgFootersucheneu->setAlignment(Qt::AlignCenter);
    imgFootersucheneu->setToolTip(QStringLiteral("Suche"));
    imgFootersucheneu->hide();

    // The row of footer buttons at the right edge. Its buttons lie side by side without margin or
    // spacing, and the layout gives no room to those that are hidden.
    pFooterpanelButtons = new QWidget(footer);
    pFooterpanelButtons->setObjectName(QStringLiteral("pFooterpanelButtons"));
    auto* stapel = new QHBoxLayout(pFooterpanelButtons);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);
    setAlign(pFooterpanelButtons, alRight);
    // The order of the calls is the order of the buttons from left to right. A button starts
    // hidden, so adding one here does not show it yet. The expanding size policy makes the visible
    // ones share the space of the strip.
    auto stapelKnopf = [&](const char* name, const QString& hint) {
        QToolButton* b = hbKnopf(pFooterpanelButtons, name, hint, true, false);
        b->setCursor(Qt::PointingHandCursor);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        stapel->addWidget(b);
        return b;
    };
    btnFooterbrowmax = stapelKnopf("btnFooterbrowmax", QStringLiteral("Liste maximieren und wieder normal darstellen"));
    btnFooterbrowmax->setCheckable(true);

    menbrowweitere = new QMenu(this);
    menbrowweitere->setObjectName(QStringLiteral("menbrowweitere"));
    // Makes the footer button and the menu entry for one view. The button goes straight to
    // ChangebrLayout with its view, while the entry passes through AnsichtChange, which gets the
    // action itself as its argument.
    auto ansichtPaar = [&](const char* knopf, const char* menue, const QString& text, const QString& hint,
                           enumbrLayoutInhalt v, QAction*& item) {
        QToolButton* b = stapelKnopf(knopf, hint);
        b->setCheckable(true);
        // item refers to the member of the browser, so this assignment fills for example
        // menbrLayoutListe. It has to come before the connect below, whose lambda copies the
        // pointer as it stands at that moment.
        item = new QAction(text, this);
        item->setObjectName(QString::fromLatin1(menue));
        item->setCheckable(true);
        QObject::connect(b, &QToolButton::clicked, this, [this, v]() {
            geschuetzt([&] { ChangebrLayout(v, 0, 0, false); });
        });
        QObject::connect(item, &QAction::triggered, this, [this, item]() { geschuetzt([&] { AnsichtChange(item); }); });
        return b;
    };
    btnFooterbrLayoutListe = ansichtPaar("btnFooterbrLayoutListe", "menbrLayoutListe", QStringLiteral("Ansicht: Liste"),
                                         QStringLiteral("Ansicht als ") + brLayoutListe1Name
                                             + QStringLiteral(" mit automatischen Spaltenbreiten"),
                                         ebrLayoutListe1, menbrLayoutListe);
    btnFooterbrLayoutDetails = ansichtPaar("btnFooterbrLayoutDetails", "menbrLayoutDetails",
                                           QStringLiteral("Ansicht: Tabelle"),
                                           QStringLiteral("Ansicht als Tabelle mit änderbaren Spaltenbreiten"),
                                           ebrLayoutLang, menbrLayoutDetails);
    btnFooterbrLayoutKurz = ansichtPaar("btnFooterbrLayoutKurz", "menbrLayoutKurz", QStringLiteral("Ansicht: kurze Liste"),
                                        QStringLiteral("Ansicht als Liste mit verkürzter Darstellung"), ebrLayoutKurz,
                                        menbrLayoutKurz);
    btnFooterbrLayoutIcons = ansichtPaar("btnFooterbrLayoutIcons", "menbrLayoutIcons",
                                         QStringLiteral("Ansicht: Miniaturbilder"),
                                         QStringLiteral("Ansicht als Miniaturbilder"), ebrLayoutIcons, menbrLayoutIcons);
    // The clicks of this button and the next one are connected further down, once the controller
    // of the painted list has been made.
    btnFooternachlinks = stapelKnopf("btnFooternachlinks", QStringLiteral("Inhalt links anzeigen"));
    btnFooternachrechts = stapelKnopf("btnFooternachrechts", QStringLiteral("rechts mehr anzeigen"));
    btnFooterSeiteHoch = stapelKnopf("btnFooterSeiteHoch", QStringLiteral("eine Seite hoch"));
    btnFooterSeiteRunter = stapelKnopf("btnFooterSeiteRunter", QStringLiteral("eine Seite runter"));
    btnFooternachoben = stapelKnopf("btnFooternachoben", QStringLiteral("zum ersten Datensatz"));
    btnFooternachunten = stapelKnopf("btnFooternachunten", QStringLiteral("zum letzten Datensatz"));
    QObject::connect(btnFooterSeiteHoch, &QToolButton::clicked, this, [this]() {
        geschuetzt([&] { VorigeSeiteOnClick(btnFooterSeiteHoch); });
    });
    QObject::connect(btnFooterSeiteRunter, &QToolButton::clicked, this,
                     [this]() { geschuetzt([&] { NaechsteSeiteOnClick(btnFooterSeiteRunter); }); });
    QObject::connect(btnFooternachoben, &QToolButton::clicked, this, [this]() {
        geschuetzt([&] { DateianfangOnClick(btnFooternachoben); });
    });
    QObject::connect(btnFooternachunten, &QToolButton::clicked, this, [this]() {
        geschuetzt([&] { DateiendeOnClick(btnFooternachunten); });
    });
    // These entries do the same as the two footer buttons for the first and last record, but pass
    // the menu as the sender.
    QAction* erster = menbrowweitere->addAction(QStringLiteral("zu erstem Datensatz springen"));
    QAction* letzter = menbrowweitere->addAction(QStringLiteral("zu letztem Datensatz springen"));
    QObject::connect(erster, &QAction::triggered, this, [this]() {
        geschuetzt([&] { DateianfangOnClick(menbrowweitere); });
    });
    QObject::connect(letzter, &QAction::triggered, this, [this]() {
        geschuetzt([&] { DateiendeOnClick(menbrowweitere); });
    });
    menbrowweitere->addSeparator();
    // The actions were created by ansichtPaar above and belong to the panel. The order in the menu
    // is set here and differs from the order of the footer buttons.
    menbrowweitere->addAction(menbrLayoutKurz);
    menbrowweitere->addAction(menbrLayoutDetails);
    menbrowweitere->addAction(menbrLayoutListe);
    menbrowweitere->addAction(menbrLayoutIcons);
    btnFooterbrowweitere = stapelKnopf("btnFooterbrowweitere", QStringLiteral("Ansichtseinstellungen"));
    btnFooterbrowweitere->setText(QStringLiteral("▼"));

    tlfootersortlist_alt = new QLabel(footer);
    tlfootersortlist_alt->setObjectName(QStringLiteral("tlfootersortlist_alt"));
    // Placed 7 pixels behind the sort label: with a label 60 pixels wide it starts at x = 67.
    tlfootersortlist_alt->move(sortLabel->width() + 7, 2);
    tlfootersortlist_alt->resize(80, tlfootersortlist_alt->sizeHint().height());
    tlfootersortlist_alt->hide();

    eFooterSuchFeld = new ThpEdit(footer);
    eFooterSuchFeld->setObjectName(QStringLiteral("eFooterSuchFeld"));
    eFooterSuchFeld->clear();
    eFooterSuchFeld->setGeometry(0, 2, 80, eFooterSuchFeld->sizeHint().height());
    // Lets eventFilter see the key presses before the field handles them, so that keys such as the
    // arrows can move the list while the cursor stays in the search field.
    eFooterSuchFeld->installEventFilter(this);
    // Programmatic changes come through here too, since textChanged is also emitted by setText and
    // clear. ResetBrow sets Suchfelddontchange around its setText for that reason.
    QObject::connect(eFooterSuchFeld, &QLineEdit::textChanged, this, [this]() {
        geschuetzt([&] { SuchfeldOnChange(eFooterSuchFeld); });
    });

    Closebutton2 = hbKnopf(footer, "Closebutton2", QStringLiteral("Schließen der Liste"), false, false);
    Closebutton2->setFixedSize(60, 15);
    Closebutton2->setText(QStringLiteral("Schließen"));
    QObject::connect(Closebutton2, &QToolButton::clicked, this, [this]() {
        geschuetzt([&] { CloseButtonClick(Closebutton2); });
    });

    auto* grund = new ThpPaintPanel(this);
    grund->setObjectName(QStringLiteral("GridUntergrund"));
    grund->BevelOuter = bvNone;
    // Takes the space that the docked strips leave over, so it is made after them and is docked
    // last of the panel's children.
    setAlign(grund, alClient);
    GridUntergrund = grund;

    // The back ends' grids, between the grid area and its scroll bars.
    BrowDBGridCtrl->InitBrow();
    // Owned through a plain pointer and deleted in the destructor. This controller is made here
    // and not in the constructor, so code that can run earlier has to test the pointer.
    BrowDBListeCtrl = new ThpBrowDBListeCtrl(this);
    BrowDBListeCtrl->InitBrow();
    QObject::connect(btnFooternachlinks, &QToolButton::clicked, this, [this]() {
        geschuetzt([this] {
            if (BrowDBListeCtrl)
                BrowDBListeCtrl->ListeNachLinksClick();
        });
    });
    QObject::connect(btnFooternachrechts, &QToolButton::clicked, this, [this]() {
        geschuetzt([this] {
            if (BrowDBListeCtrl)
                BrowDBListeCtrl->ListeNachRechtsClick();
        });
    });
    BrowStringGridCtrl->InitBrow();

    VertScrollBar = new QScrollBar(Qt::Vertical, grund);
    VertScrollBar->setObjectName(QStringLiteral("VertScrollBar"));
    VertScrollBar->setFocusPolicy(Qt::NoFocus);
    VertScrollBar->setRange(0, 63);
    VertScrollBar->setSingleStep(1);
    VertScrollBar->setPageStep(1);
    VertScrollBar->setFixedWidth(VertScrollBar->sizeHint().width());
    setAlign(VertScrollBar, alRight);
    QObject::connect(VertScrollBar, &QScrollBar::actionTriggered, this, [this](int action) {
        if (action == QAbstractSlider::SliderNoAction)
            return;
        geschuetzt([this, action] {
            // Qt emits actionTriggered when sliderPosition already holds the new place but value
            // does not yet, so value would give the position before the scroll. The local variable
            // is needed because the scroll methods take the position by reference.
            int pos = VertScrollBar->sliderPosition();
            VertScrollBarOnScroll(VertScrollBar, hbScrollCode(action), pos);
        });
    });
    // Dragging reports scTrack again and again. This adds the scEndScroll for the moment the
    // slider is let go.
    QObject::connect(VertScrollBar, &QScrollBar::sliderReleased, this, [this]() {
        geschuetzt([this] {
            int pos = VertScrollBar->sliderPosition();
            VertScrollBarOnScroll(VertScrollBar, scEndScroll, pos);
        });
    });

    // Unlike the vertical bar this one goes straight to ScrollBarOnScroll, without the delay that
    // VertScrollBarOnScroll applies to the data grid and without a message for the end of a drag.
    HorizScrollBar = new QScrollBar(Qt::Horizontal, grund);
    HorizScrollBar->setObjectName(QStringLiteral("HorizScrollBar"));
    HorizScrollBar->setFocusPolicy(Qt::NoFocus);
    HorizScrollBar->setRange(0, 63);
    HorizScrollBar->setSingleStep(1);
    HorizScrollBar->setPageStep(1);
    HorizScrollBar->setFixedHeight(HorizScrollBar->sizeHint().height());
    setAlign(HorizScrollBar, alBottom);
    QObject::connect(HorizScrollBar, &QScrollBar::actionTriggered, this, [this](int action) {
        if (action == QAbstractSlider::SliderNoAction)
            return;
        geschuetzt([this, action] {
            int pos = HorizScrollBar->sliderPosition();
            ScrollBarOnScroll(HorizScrollBar, hbScrollCode(action), pos);
        });
    });

    // The footer: one and a half lines of the sort label, plus 4.
    footerpanelheight = int(sortLabel->sizeHint().height() * 1.5) + 4;
    // With a label hint 15 pixels high the height is int(22.5) + 4 = 26, the fraction being cut
    // off.
    footer->setFixedHeight(footerpanelheight);
    HeadPanel->setFixedHeight(caption->height());

    // The docked children, in the order they were made.
    for (QWidget* eltern : {static_cast<QWidget*>(HeadPanel), static_cast<QWidget*>(grund), static_cast<QWidget*>(this)}) {
        VclDockLayout* l = dockLayout(eltern);
        // children() holds objects in the order of creation. The cast leaves out objects that are
        // not widgets, such as the actions, and the property test leaves out widgets that are not
        // docked, such as the menu menbrowweitere, which is a child of the panel as well.
        for (QObject* o : eltern->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w->property("Align").isValid())
                l->addWidget(w);
    }
}

ThpBrow::~ThpBrow()
{
    // The timers go first. Their callbacks use the panel and the grid controllers, and a timeout
    // must not arrive while those are being taken down.
    delete suchfeldtimer;
    suchfeldtimer = nullptr;
    delete scrollvtimer;
    scrollvtimer = nullptr;
    // Set before the remaining steps, so code called by them can see that the list is closing. The
    // settings are saved and the data released by Entf_brDats while the engine and the grid
    // controllers still exist.
    InClose = true;
    speicher_in_registry();
    Entf_brDats();
    PBrowser.reset();
    delete FBitmap;
    delete vbitmap;
    Browinternselect = nullptr;
    m_marken.reset();
    // The controllers are deleted here in the body, before the base class deletes the child
    // widgets, so they are gone before the grids they refer to. The pointers are set to null
    // because the forwarding methods test them.
    delete BrowDBListeCtrl;
    BrowDBListeCtrl = nullptr;
    BrowDBGridCtrl.reset();
    delete BrowStringGridCtrl;
    BrowStringGridCtrl = nullptr;
}

// --- Hooks with their defaults -----------------------------------------------------

void ThpBrow::LastPage()
{
    // Paging is switched off while the list is in editor mode. Otherwise the active back end gets
    // the call, and the string grid is asked for separately because neither of the two type tests
    // below covers it. The other paging methods follow the same pattern.
    if (GetEditorModus())
        return;
    if (auto* sg = StringGridAktiv())
        sg->LastPage();
    if (getBrowTyp() == eBrowTypDBGrid && BrowDBGridCtrl)
        BrowDBGridCtrl->LastPage();
    else if (getBrowTyp() == eBrowTypDBliste && BrowDBListeCtrl)
        BrowDBListeCtrl->LastPage();
}

void ThpBrow::PageDown()
{
    if (GetEditorModus())
        return;
    if (auto* sg = StringGridAktiv())
        sg->PageDown();
    if (getBrowTyp() == eBrowTypDBGrid && BrowDBGridCtrl)
        BrowDBGridCtrl->PageDown();
    else if (getBrowTyp() == eBrowTypDBliste && BrowDBListeCtrl)
        BrowDBListeCtrl->PageDown();
}

void ThpBrow::PageUp()
{
    if (GetEditorModus())
        return;
    if (auto* sg = StringGridAktiv())
        sg->PageUp();
    if (getBrowTyp() == eBrowTypDBGrid && BrowDBGridCtrl)
        BrowDBGridCtrl->PageUp();
    else if (getBrowTyp() == eBrowTypDBliste && BrowDBListeCtrl)
        BrowDBListeCtrl->PageUp();
}

void ThpBrow::FirstPage()
{
    if (GetEditorModus())
        return;
    if (auto* sg = StringGridAktiv())
        sg->FirstPage();
    if (getBrowTyp() == eBrowTypDBGrid && BrowDBGridCtrl)
        BrowDBGridCtrl->FirstPage();
    else if (getBrowTyp() == eBrowTypDBliste && BrowDBListeCtrl)
        BrowDBListeCtrl->FirstPage();
}

void ThpBrow::LineDown()
{
    if (GetEditorModus())
        return;
    // Raised before the row moves, so the handler still sees the old row. The page methods do not
    // raise this event, only the two line methods do.
    if (FOnBrowScroll)
        FOnBrowScroll();
    if (auto* sg = StringGridAktiv())
        sg->Linedown();
    if (getBrowTyp() == eBrowTypDBGrid && BrowDBGridCtrl)
        BrowDBGridCtrl->LineDown();
    else if (getBrowTyp() == eBrowTypDBliste && BrowDBListeCtrl)
        BrowDBListeCtrl->LineDown();
}

void ThpBrow::LineUp()
{
    if (GetEditorModus())
        return;
    if (FOnBrowScroll)
        FOnBrowScroll();
    if (auto* sg = StringGridAktiv())
        sg->LineUp();
    if (getBrowTyp() == eBrowTypDBGrid && BrowDBGridCtrl)
        BrowDBGridCtrl->LineUp();
    else if (getBrowTyp() == eBrowTypDBliste && BrowDBListeCtrl)
        BrowDBListeCtrl->LineUp();
}

bool ThpBrow::BrowAbfrage(int i)
{
    (void)i;
    return false;
}

// True means that the active back end has used the key. KeyDown turns that into Key = 0. In
// contrast to the paging methods this returns after the first match, since one answer is needed.
bool ThpBrow::iProcessPostCommand(TShiftState BS, std::uint16_t BK, bool Status)
{
    if (auto* sg = StringGridAktiv())
        return sg->iProcessPostCommand(BS, BK, Status);
    if (getBrowTyp() == eBrowTypDBGrid && BrowDBGridCtrl)
        return BrowDBGridCtrl->iProcessPostCommand(BS, BK, Status);
    if (getBrowTyp() == eBrowTypDBliste && BrowDBListeCtrl)
        return BrowDBListeCtrl->iProcessPostCommand(BS, BK, Status);
    return false;
}

// Gate for calls into the page engine: it must exist, its setup must be finished, and no driver
// function may be running. The last condition can change from call to call, so the answer should
// not be stored.
bool ThpBrow::CanCallLowBrowser()
{
    return PBrowser && lwFInitDone && !IFDFunctionActive();
}

void ThpBrow::CloseBrow(QObject* Sender, bool& CanClose)
{
    (void)Sender;
    CanClose = true;
    // The question appears only when CloseFrage was set, and the flag is cleared below whatever
    // the answer is. Without the message service there is nobody to ask and closing is allowed.
    if (CloseFrage) {
        const QString frage = QStringLiteral("Modul \"") + Caption + QStringLiteral("\" beenden");
        CanClose = oMessages ? oMessages->hpJaNeinFrage(QStringLiteral("Beenden"), QString(), frage, true) : true;
    }
    CloseFrage = false;
}

bool ThpBrow::ProcessPostCommand()
{
    // The handler is not called before there is a page engine, so it can rely on PBrowser being
    // set.
    if (FOnProcessPostCommand && PBrowser)
        return FOnProcessPostCommand();
    return false;
}

void ThpBrow::DoOnEscape() {}

bool ThpBrow::Init_brDats()
{
    // Without a handler the preparation counts as successful, so a list that needs no data setup
    // can leave the event unassigned.
    return FOnInit_brDats ? FOnInit_brDats() : true;
}

void ThpBrow::Entf_brDats()
{
    if (FOnEntf_brDats)
        FOnEntf_brDats();
}

// The result tells whether a handler was there to set up the function keys, not whether it did so
// successfully.
bool ThpBrow::Init_F_Tasten()
{
    if (!FOnInit_F_Tasten)
        return false;
    FOnInit_F_Tasten();
    return true;
}

void ThpBrow::Wechsle_Sortierung(bool aktualisierebrowser)
{
    Trace(QStringLiteral("ThpBrow.Wechsle_Sortierung in"), 1);
    // Stored the other way round and read by SetHeaderFooter, which the handler can call from
    // within the event. The flag is how the wish for no refresh gets past a handler that takes no
    // arguments. It applies only during this one call.
    keineAktualisierung_bei_wechslesortierung = !aktualisierebrowser;
    if (FOnSetHeaderFooter) {
        Trace(QStringLiteral("ThpBrow.OnSetHeaderFooter in"), 1);
        FOnSetHeaderFooter();
        Trace(QStringLiteral("ThpBrow.OnSetHeaderFooter out"), 2);
    }
    keineAktualisierung_bei_wechslesortierung = false;
    Trace(QStringLiteral("ThpBrow.Wechsle_Sortierung out"), 2);
}

void ThpBrow::Weitere_Befehle()
{
    if (FOnWeitere_Befehle)
        FOnWeitere_Befehle();
}

bool ThpBrow::Before_Loesch()
{
    // No handler means no objection, so the deletion may go on.
    return FOnBefore_Loesch ? FOnBefore_Loesch() : true;
}

QString ThpBrow::Loesch_Feld()
{
    return FOnLoesch_Feld ? FOnLoesch_Feld() : QStringLiteral("Datensatz");
}

bool ThpBrow::Datensatz_Loeschen()
{
    if (FOnDatensatz_Loeschen)
        return FOnDatensatz_Loeschen();
    // Without a handler the record is deleted through the driver under the current key. Without an
    // engine or a driver nothing is deleted and the result is false.
    if (!PBrowser || !PBrowser->UsedDriver)
        return false;
    return PBrowser->UsedDriver->trLoesche(true, PBrowser->KeyNr, {});
}

bool ThpBrow::Such_Eingabe()
{
    return FOnSuch_Eingabe ? FOnSuch_Eingabe() : false;
}

// Gives the key number of a sort entry and, in LKey and HKey, the bounds that belong to it as
// text. Both are emptied first, so the caller gets no old bounds when there is no handler. The
// result is 0 in that case.
int ThpBrow::SortList2Key(int i, QString& LKey, QString& HKey)
{
    LKey.clear();
    HKey.clear();
    if (!FOnSortList2Key)
        return 0;
    TKeyStr lo, hi;
    const int r = FOnSortList2Key(i, lo, hi);
    LKey = browKeyText(lo);
    HKey = browKeyText(hi);
    return r;
}

void ThpBrow::AddSelectRow_Current(int mode)
{
    if (Browinternselect)
        Browinternselect->BrowAddSelectRow_Current(mode);
}

int ThpBrow::RefAnZelleDBGrid(int arow)
{
    return m_markenZiel ? m_markenZiel->RefAnZelle(1, arow) : 0;
}

void ThpBrow::internselect_LoescheAlleMarker()
{
    if (Browinternselect)
        Browinternselect->internselect_LoescheAlleMarker();
}

void ThpBrow::internselect_ZeichneImg(TGrafikCanvas& canvas, const QRect& rect)
{
    if (Browinternselect)
        Browinternselect->ZeichneImg(canvas, rect);
}

TKeyStr ThpBrow::SuchFeld2KeyStr()
{
    // A handler may build the search key in its own way, for example for a key made of several
    // columns. Otherwise the text of the field goes through ansiGross first, as
    // SetAndUpdateBrowser does with the search mark.
    if (FonSuchFeld2KeyStr)
        return FonSuchFeld2KeyStr();
    return browKeyStr(eFooterSuchFeld ? ansiGross(eFooterSuchFeld->text()) : QString());
}

// --- Initialisation ------------------------------------------------------------

bool ThpBrow::InitBrowser(int browID, TdbBase* idbFeld, std::uint16_t iStKey, void* iBrWorkP, bool iVarRec,
                          const TKeyStr& iLowKey_, const TKeyStr& iHighkey_, bool aMitSuche, ThpForm* aSkalForm,
                          bool reinitfields, bool aMitMax, bool aMitHochrunter, bool KeinTestbrlayout)
{
    (void)iBrWorkP;
    // Runs in a fixed order: settings and view first, then the visibility of the grids, the page
    // engine, the data sources, and last the header, sort list and view list. Exceptions from the
    // engine on are caught and end in a message and the result false. The method can run again on
    // the same object, since the old engine is dropped on the way.
    Trace(QStringLiteral("ThpBrow.InitBrowser in"), 1);
    inInitBrowser = true;
    bool result = false;
    MitSuche = aMitSuche;
    MitMax = aMitMax;
    MitHochrunter = aMitHochrunter;
    BrowID = browID;
    SkalForm = aSkalForm;
    // A null table keeps the one from an earlier call, so a list can be opened again without
    // naming its table. The driver type is read anew in both cases because getBrowTyp depends on
    // it.
    if (idbFeld) {
        BrowTreiberTyp = idbFeld->getTreiberTyp();
        dbFeld = idbFeld;
    } else if (dbFeld) {
        BrowTreiberTyp = dbFeld->getTreiberTyp();
    }
    lese_aus_registry();
    if (!KeinTestbrlayout) {
        // The current view must be one of the offered ones.
        static const char* namen[] = {"Details", "Liste", "Miniaturansicht"};
        // The first three views index namen by their enum value, so those values have to stay
        // within 0 to 2 and in the order of the array. The list views have names of their own.
        auto name = [&](enumbrLayoutInhalt v) -> QString {
            switch (v) {
            case ebrLayoutLang:
            case ebrLayoutKurz:
            case ebrLayoutIcons: return QString::fromLatin1(namen[v]);
            case ebrLayoutListe1: return brLayoutListe1Name;
            case ebrLayoutListe2: return brLayoutListe2Name;
            case ebrLayoutListe3: return brLayoutListe3Name;
            }
            return QString();
        };
        // The entries of an existing menu take the place of tsAnsicht, so the check is made
        // against what the user can really choose.
        QStringList angeboten = tsAnsicht;
        if (AnsichtMenu) {
            angeboten.clear();
            for (QAction* a : AnsichtMenu->actions())
                angeboten << a->text();
        }
        // Without a menu, the first list view is also accepted when only the entry Details is
        // offered.
        const bool da = angeboten.contains(name(brLayout))
                        || (!AnsichtMenu && brLayout == ebrLayoutListe1 && angeboten.contains(QStringLiteral("Details")));
        if (da) {
            SetbrLayout(brLayout);
        } else if (!angeboten.isEmpty()) {
            // Falls back to the view whose name equals the first offered entry. If no view has
            // that name, brLayout stays as it was.
            for (int v = ebrLayoutLang; v <= ebrLayoutListe3; ++v)
                if (!name(enumbrLayoutInhalt(v)).isEmpty() && name(enumbrLayoutInhalt(v)) == angeboten.first()) {
                    SetbrLayout(enumbrLayoutInhalt(v));
                    break;
                }
        }
    }
    // Read after the view has been settled, since SetbrLayout can change the answer. The rest of
    // the method works with this one value.
    const enumBrowTyp typ = getBrowTyp();
    if (BrowDBGridCtrl && BrowDBGridCtrl->DBControl)
        BrowDBGridCtrl->DBControl->setVisible(typ == eBrowTypDBGrid && !GetEditorModus() && !forceeditormodus);
    if (BrowDBListeCtrl && BrowDBListeCtrl->DBControl) {
        // The painted list and its header show in the list views only.
        const bool liste = typ == eBrowTypDBliste && !GetEditorModus() && !forceeditormodus;
        BrowDBListeCtrl->DBControl->setVisible(liste);
        if (DBListeHeaderPanel)
            DBListeHeaderPanel->setVisible(liste);
    }
    if (BrowStringGridCtrl && BrowStringGridCtrl->DBControl)
        BrowStringGridCtrl->DBControl->setVisible(typ == eBrowTypStringgrid);

    QString fehler;
    try {
        // From here on failures are raised as exceptions or end up as one, so there is a single
        // place below that reports them.
        if (!Init_brDats())
            Entf_brDats();
        TdbTreiber* drv = dbFeld ? dbFeld->getDB() : nullptr;
        if (!drv)
            Entf_brDats();
        // The old engine goes first and lwFInitDone is cleared with it. CanCallLowBrowser then
        // answers no until the new engine has been set up, which keeps callers out of a half-built
        // one.
        PBrowser.reset();
        lwFInitDone = false;
        if (!dbFeld || !drv) {
            Entf_brDats();
            // Caught below in this same method, where the text becomes the detail of the error
            // message.
            throw std::runtime_error("Die Liste hat keine Tabelle");
        }
        PBrowser = std::make_unique<TKBrowser>(drv, 1, 250, iStKey, iLowKey_, iHighkey_, false, nullptr, iVarRec);
        if (BrowTreiberTyp == eTreiberSQLite) {
            BrowDBGridCtrl->InitDataSource(reinitfields);
            // Every list on SQLite prepares and sizes its painted list.
            BrowDBListeCtrl->InitDataSource(reinitfields);
            BrowDBListeCtrl->Reinit_();
        }
        if (!lwFInitDone) {
            // Set before Reinit, because methods guarded by CanCallLowBrowser would refuse to work
            // during it otherwise.
            lwFInitDone = true;
            Reinit();
        }
        CloseFrage = false;
        if (typ != eBrowTypDBliste)
            Reinit();
        if (typ != eBrowTypDBliste)
            Reinit();
        update();
        // Lets the FOnSetHeaderFooter handler set the columns. With StartOhneAktualisierung set
        // the back end is told not to refresh its rows yet.
        Wechsle_Sortierung(!StartOhneAktualisierung);
        // While the sort list is filled, SetHeaderFooter returns at once, so the columns just set
        // are not set again for each step. The lock is released on an exception too, as otherwise
        // later calls would go on being ignored.
        sperreheaderfooter = true;
        try {
            InitSortList();
        } catch (...) {
            sperreheaderfooter = false;
            throw;
        }
        sperreheaderfooter = false;
        InitAnsicht();
        // With fewer than two views there is nothing to choose between.
        if (tsAnsicht.size() < 2)
            SetAnsichtEnabled(false);
        if (tsAnsicht.size() == 1)
            SetAnsichtItem(QString());
        if (eFooterSuchFeld)
            eFooterSuchFeld->clear();
        SetSortlistItemIndex(-1);
        result = true;
        // The painted list shows without this bar, while the data grid and the string grid use it.
        // The horizontal bar below belongs to the string grid alone.
        if (VertScrollBar)
            VertScrollBar->setVisible(typ != eBrowTypDBliste);
        if (HorizScrollBar)
            HorizScrollBar->setVisible(typ == eBrowTypStringgrid);
    } catch (const std::exception& e) {
        // Kept as text until after the handlers, where an empty one can still be replaced by the
        // last error of the data set.
        fehler = QString::fromUtf8(e.what());
        result = false;
    } catch (...) {
        fehler = QStringLiteral("Unbekannter Fehler");
        result = false;
    }
    if (!result) {
        // A list that could not be opened says so instead of staying empty.
        if (fehler.isEmpty() && BrowDBGridCtrl && BrowDBGridCtrl->GetDataSet())
            fehler = BrowDBGridCtrl->GetDataSet()->lastError();
        zeigeDBFehlermeldung(QString::fromUtf8("Die Liste konnte nicht geöffnet werden."), fehler);
    }
    // Reached after a failure as well, like the resetting of the flags below, so a failed opening
    // does not leave the list marked as being initialised.
    GridSetFontSettingsX(QString(), 0, QFont::Normal, false);
    Trace(QStringLiteral("ThpBrow.InitBrowser out"), 2);
    inInitBrowser = false;
    // The wish to start without a refresh holds for one opening and has to be set again before the
    // next.
    StartOhneAktualisierung = false;
    return result;
}

bool ThpBrow::ConnectLowBrowser(TKBrowser* ABrowser, const QString& AHeader, const QString& AFooter)
{
    if (!ABrowser)
        return false;
    // The panel takes over the engine and deletes the one it had, so the caller must not delete
    // ABrowser afterwards. A null pointer is refused above and leaves the present engine in place.
    PBrowser.reset(ABrowser);
    lwHeader = AHeader;
    lwFooter = AFooter;
    lwFInitDone = true;
    Reinit();
    return true;
}

void ThpBrow::ChangeTreiber(TdbTreiber* iTreiber)
{
    // Only the driver is exchanged. The key number and the bounds of the engine stay, and no rows
    // are read again here.
    if (PBrowser)
        PBrowser->UsedDriver = iTreiber;
}

void ThpBrow::SperreNachUebernahme()
{
    if (PBrowser)
        PBrowser->SperreNachUebernahme = true;
}

// The order of the tests decides. ISAM goes to the string grid whatever the view is. Next the
// short view, the icons and the editor mode choose between painted list and string grid, so editor
// mode wins over ebrLayoutLang. On SQLite, ebrLayoutLang without editor mode gives the data grid
// and ebrLayoutListe1 the painted list.
enumBrowTyp ThpBrow::getBrowTyp() const
{
    if (BrowTreiberTyp == eTreiberIsam)
        return eBrowTypStringgrid;
    if (brLayout == ebrLayoutKurz || brLayout == ebrLayoutIcons || GetEditorModus() || forceeditormodus)
        return NeuesLayout() ? eBrowTypDBliste : eBrowTypStringgrid;
    if (brLayout == ebrLayoutLang)
        return eBrowTypDBGrid;
    return eBrowTypDBliste;
}

// --- Header and footer -------------------------------------------------------------

void ThpBrow::SetHeaderFooter(const QString& AHeader, const QString& AFooter, const TCol2key& col2key,
                              const TbrFormat& aBrFormat, const QString& sFelder)
{
    // Set by InitBrowser while the sort list is filled. Header, footer and columns then stay as
    // they are.
    if (sperreheaderfooter)
        return;
    // Only the short view gets the shortened header. The stored text is not touched, so the full
    // header can be passed again after a change of view.
    const QString header = brLayout == ebrLayoutKurz ? browKurzHeader(AHeader) : AHeader;
    SetHeaderFooterPrim(header, AFooter, true, col2key, aBrFormat, sFelder, false,
                        !keineAktualisierung_bei_wechslesortierung);
    // Outside the painted list the changed columns need a Reinit, which in turn needs a driver.
    // Before the engine exists this step is left out.
    if (PBrowser && PBrowser->UsedDriver && getBrowTyp() != eBrowTypDBliste)
        Reinit();
}

void ThpBrow::SetHeaderFooterPrim(const QString& AHeader, const QString& AFooter, bool Start,
                                  const TCol2key& col2key, const TbrFormat& aBrFormat, const QString& sFelder,
                                  bool updateerzwingen, bool aktualisierebrowser)
{
    if (auto* sg = StringGridAktiv())
        sg->SetHeaderFooterPrim(AHeader, AFooter, Start, col2key, aBrFormat, sFelder);
    if (getBrowTyp() == eBrowTypDBGrid && BrowDBGridCtrl)
        BrowDBGridCtrl->SetHeaderFooterPrim(AHeader, AFooter, Start, col2key, aBrFormat, sFelder, updateerzwingen,
                                            aktualisierebrowser);
    else if (getBrowTyp() == eBrowTypDBliste && BrowDBListeCtrl)
        BrowDBListeCtrl->SetHeaderFooterPrim(AHeader, AFooter, Start, col2key, aBrFormat, sFelder, updateerzwingen,
                                             aktualisierebrowser);
}

// --- Positioning --------------------------------------------------------------------

void ThpBrow::SetAndUpdateBrowser(qint64 NewRef, enumBrowRefMode RefMode, bool updateerzwingen,
                                  const QString& aSuchmarkierung)
{
    // Goes to a record by its ref, or refreshes around the current row when NewRef is 0 or less.
    // It works out the key and the mode and leaves the move itself to SetAndUpdateBrowserEx.
    if (!PBrowser)
        return;
    Trace(QStringLiteral("ThpBrow.SetAndUpdateBrowser in"), 1);
    Suchmarkierung = ansiGross(aSuchmarkierung);
    if (TdbTreiber* drv = PBrowser->UsedDriver) {
        if (NewRef > 0) {
            QString key;
            // The key is cut to 50 characters. If the ref is not found, the key stays empty and
            // the back end has to go by the ref and the mode.
            if (drv->trFindByRef(NewRef))
                key = drv->trBuildkeywithnumber(PBrowser->KeyNr).left(50);
            SetAndUpdateBrowserEx(key, NewRef, RefMode, updateerzwingen);
        } else {
            qint64 ref = 0;
            // Staying exactly on the current row makes sense only if there is one. An empty list,
            // for example, has none, and the mode then drops to eBrowRefNone.
            if (RefMode == eBrowRefExakt && !GetRef(ref))
                RefMode = eBrowRefNone;
            SetAndUpdateBrowserEx(QString(), 0, RefMode, updateerzwingen);
        }
    }
    Trace(QStringLiteral("ThpBrow.SetAndUpdateBrowser out"), 2);
}

void ThpBrow::SetAndUpdateBrowserEx(const QString& NewKeyStr, qint64 NewRef, enumBrowRefMode RefMode,
                                    bool updateerzwingen)
{
    Trace(QStringLiteral("ThpBrow.SetAndUpdateBrowserEx in"), 1);
    // The panels are laid out once, after the update: what the update
    // changes (counts, the sort entry) shows in the footer, and a change of
    // size or font lays them out when it happens.
    if (auto* sg = StringGridAktiv()) {
        // The update method of the string grid has no mode parameter, so the first and the last
        // record are reached through its page methods.
        if (RefMode == eBrowRefErste)
            sg->FirstPage();
        else if (RefMode == eBrowRefLetzte)
            sg->LastPage();
        else
            sg->SetAndUpdateBrowserEx(NewKeyStr, NewRef);
    }
    if (getBrowTyp() == eBrowTypDBGrid && BrowDBGridCtrl)
        BrowDBGridCtrl->SetAndUpdateBrowserEx(browKeyStr(NewKeyStr), NewRef, RefMode, updateerzwingen);
    else if (getBrowTyp() == eBrowTypDBliste && BrowDBListeCtrl)
        BrowDBListeCtrl->SetAndUpdateBrowserEx(browKeyStr(NewKeyStr), NewRef, RefMode, updateerzwingen);
    ResizePrim();
    Trace(QStringLiteral("ThpBrow.SetAndUpdateBrowserEx out"), 2);
}

void ThpBrow::SetKeyNr(std::uint16_t Value, bool mitanpassungSchalter)
{
    // The key is written only to an engine that is ready. The sort menu below is brought in line
    // with Value in either case.
    if (CanCallLowBrowser())
        PBrowser->KeyNr = Value;
    // Querying the sort entries calls foreign handlers, which may set the key number themselves.
    // insetkeynr stops such a nested call from starting the search through the entries again.
    if (mitanpassungSchalter && !insetkeynr) {
        insetkeynr = true;
        if (SortlistMenu && !SortlistMenu->actions().isEmpty()) {
            // The old value is restored instead of false, because the flag may already have been
            // set by a caller further up. While it is set, SortList2Key is meant as a mere
            // question about the entry.
            const bool alt = SortList2KeyOhneAction;
            SortList2KeyOhneAction = true;
            for (int i = 0; i < tsSortList.size(); ++i) {
                QString lo, hi;
                // The first match wins: with entries that give the keys 1, 3 and 3, a Value of 3
                // selects index 1. Without a match the selected entry stays as it was.
                if (SortList2Key(i, lo, hi) == Value) {
                    tssortlistindex = i;
                    int index = 0;
                    AnpassungSortlistSchalter(index);
                    break;
                }
            }
            SortList2KeyOhneAction = alt;
        }
        insetkeynr = false;
        // Runs whether or not an entry matched, and also without a sort menu. insetkeynr is
        // already cleared at this point.
        UpdateNachSetKeyNr();
    }
}

int ThpBrow::GetCurrentKeyNr() const
{
    // Zero means that there is no engine, so callers should not take it for a key.
    return PBrowser ? PBrowser->KeyNr : 0;
}

void ThpBrow::SetLowHighKey(const TKeyStr& ALowKey_, const TKeyStr& AHighKey_)
{
    if (!CanCallLowBrowser())
        return;
    // Only stores the bounds. The rows shown change with the next update, which is why ResetBrow
    // calls SetAndUpdateBrowser after this.
    PBrowser->LowKey_ = ALowKey_;
    PBrowser->HighKey_ = AHighKey_;
}

void ThpBrow::ResetBrow(std::uint8_t sortlistindex, std::uint8_t KeyNr, const QString& Lkey, const QString& HKey,
                        bool aktualisierebrowser, bool resetkeys, enumBrowRefMode RefMode)
{
    (void)RefMode;
    Trace(QStringLiteral("ThpBrow.ResetBrow in"), 1);
    // A key number above 0 has priority, and sortlistindex counts only without one. SetKeyNr finds
    // the matching sort entry by itself.
    if (KeyNr > 0)
        SetKeyNr(KeyNr, true);
    else
        SetSortlistItemIndex(sortlistindex);
    Trace(QStringLiteral("ThpBrow.ResetBrow 1"), 0);
    // One bound is enough to make a range. The empty one is passed on as an empty key.
    const bool bereich = !Lkey.isEmpty() || !HKey.isEmpty();
    if (bereich)
        SetLowHighKey(browKeyStr(Lkey), browKeyStr(HKey));
    // The text the user typed is kept over the change of the sort order and put back with
    // Suchfelddontchange set, since setText emits textChanged and would look like new typing.
    const QString such = eFooterSuchFeld ? eFooterSuchFeld->text() : QString();
    SortListChangePrim(nullptr, true, resetkeys, aktualisierebrowser, KeyNr);
    if (eFooterSuchFeld) {
        Suchfelddontchange = true;
        eFooterSuchFeld->setText(such);
        Suchfelddontchange = false;
    }
    Trace(QStringLiteral("ThpBrow.ResetBrow 2"), 0);
    if (bereich) {
        // Set a second time because the change of the sort entry in between can put its own bounds
        // in place. Ref 0 with the exact mode then keeps the current row, if there is one.
        SetLowHighKey(browKeyStr(Lkey), browKeyStr(HKey));
        SetAndUpdateBrowser(0, eBrowRefExakt, true, QString());
    }
    UpdateBrowserScreen();
    Trace(QStringLiteral("ThpBrow.ResetBrow out"), 2);
}

// Leaves the mode with the back end of the current view, under naechsterRefMode. The string grid
// has no such field, so the call has no effect there.
void ThpBrow::SetRefMode(enumBrowRefMode i)
{
    if (BrowDBGridCtrl && getBrowTyp() == eBrowTypDBGrid)
        BrowDBGridCtrl->naechsterRefMode = i;
    else if (BrowDBListeCtrl && getBrowTyp() == eBrowTypDBliste)
        BrowDBListeCtrl->naechsterRefMode = i;
}

// Zero means that a readable row is current, which is the value iAktueller tests for. Other values
// mean that there is none. The answer of the painted list is reduced to 0 or 1.
int ThpBrow::GetCurrentRec()
{
    if (auto* sg = StringGridAktiv())
        return sg->GetCurrentRec();
    if (getBrowTyp() == eBrowTypDBGrid && BrowDBGridCtrl)
        return BrowDBGridCtrl->GetCurrentRec();
    if (getBrowTyp() == eBrowTypDBliste && BrowDBListeCtrl)
        return BrowDBListeCtrl->GetCurrentRec() ? 1 : 0;
    return 5; // no page engine of the string grid yet: no readable row
}

bool ThpBrow::iAktueller()
{
    if (!PBrowser || !PBrowser->UsedDriver)
        return false;
    // The count of records is asked only of drivers other than SQLite. For SQLite the back end
    // alone decides whether there is a current row.
    if (BrowTreiberTyp != eTreiberSQLite && PBrowser->UsedDriver->trUsedRecs() < 1)
        return false;
    return GetCurrentRec() == 0;
}

// True means that a row is current. The string grid takes the ref from the driver's work record,
// the other two from their own current row. That row can differ from the work record.
bool ThpBrow::GetRef(qint64& refnr)
{
    refnr = 0;
    if (!iAktueller() || !PBrowser->UsedDriver)
        return false;
    if (getBrowTyp() == eBrowTypStringgrid)
        refnr = PBrowser->UsedDriver->trGetWorkRefNr();
    else
        refnr = GetCurrentDatRef();
    return true;
}

bool ThpBrow::GetKeyAndRef(TKeyStr& keystr_, qint64& refnr)
{
    // Both results are emptied first, so a false leaves no values from an earlier row behind.
    keystr_ = TKeyStr();
    refnr = 0;
    if (!iAktueller())
        return false;
    TdbTreiber* drv = PBrowser->UsedDriver;
    // Key and ref come from the same work record of the driver and therefore belong together.
    keystr_ = browKeyStr(drv->trBuildkeywithnumber(PBrowser->KeyNr));
    refnr = drv->trGetWorkRefNr();
    return true;
}

// Zero means no current record, or that the engine may not be called at the moment.
qint64 ThpBrow::GetCurrentDatRef()
{
    if (!CanCallLowBrowser())
        return 0;
    if (StringGridAktiv())
        return PBrowser->GetCurrentDatRef_();
    if (getBrowTyp() == eBrowTypDBGrid && BrowDBGridCtrl)
        return BrowDBGridCtrl->GetCurrentDatRef();
    if (getBrowTyp() == eBrowTypDBliste && BrowDBListeCtrl)
        return BrowDBListeCtrl->GetCurrentDatRef();
    return 0;
}

TKeyStr ThpBrow::GetCurrentKeyStr()
{
    if (!CanCallLowBrowser())
        return TKeyStr();
    if (StringGridAktiv())
        return browKeyStr(PBrowser->GetCurrentKeyStr());
    TBrowDBDaten* d = GetDataSet();
    // The steps below read the column names from the SQLite driver and the values from the data
    // set, so both have to be there and a row has to be current. An empty key is the answer
    // otherwise.
    if (!d || d->aktIndex() < 0 || !PBrowser->UsedDriver || !PBrowser->UsedDriver->SqLiteTreiber)
        return TKeyStr();
    // The key of the current row, its columns joined as the driver joins them.
    QStringList teile;
    // The columns are taken in the order of the key. A key of name and number with the values
    // Meier and 17 becomes Meier||17.
    for (const auto& s : PBrowser->UsedDriver->SqLiteTreiber->keySpalten(PBrowser->KeyNr))
        teile << d->fieldValue(s.name).toString();
    return browKeyStr(teile.join(QStringLiteral("||")));
}

int ThpBrow::FilterCount()
{
    return GetFilterCount();
}

void ThpBrow::UpdateBrowserScreen()
{
    // Only the string grid redraws a page of its own.
    if (auto* sg = StringGridAktiv())
        sg->UpdateBrowserScreen();
}

void ThpBrow::SetEditorModus(bool Value)
{
    if (!Value)
        return;
    // The button may not have been built yet, and the click below needs it.
    if (!btnFooterEdit)
        InitFooterElemente(false);
    if (btnFooterEdit) {
        btnFooterEdit->setCheckable(true);
        // A click on a checkable button toggles it, so one that was already checked would end up
        // unchecked. Setting the state afterwards makes it checked in both cases, while click
        // still raises the signal as a user's click does.
        btnFooterEdit->click();
        btnFooterEdit->setChecked(true);
    }
}

QString ThpBrow::brFS(const QString& s, std::uint8_t b)
{
    (void)b;
    // Cuts off characters up to code 32 at both ends, so tabs and line breaks go as well as
    // spaces. A tab followed by Ort and two spaces gives Ort. Text in the middle is not touched,
    // and a string of nothing but blanks gives an empty one.
    int a = 0, e = int(s.size());
    while (a < e && (s.at(a).unicode() <= 32))
        ++a;
    while (e > a && (s.at(e - 1).unicode() <= 32))
        --e;
    return s.mid(a, e - a);
}

void ThpBrow::setfooterpanelvisible(bool b)
{
    if (FooterPanel)
        FooterPanel->setVisible(b);
    // Showing or hiding the footer changes the room for the grid, so the layout is worked out
    // again.
    ResizePrim();
}

void ThpBrow::AnsichtNeuOnClick()
{
    // The view button is never built in this look.
}

void ThpBrow::UpdateNachSuche()
{
    if (FOnUpdateNachSuche)
        FOnUpdateNachSuche();
}

void ThpBrow::UpdateNachSetKeyNr()
{
    if (FOnUpdateNachSetKeyNr)
        FOnUpdateNachSetKeyNr();
}

// --- Events of the grids and bars ----------------------------------------------------

void ThpBrow::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    // Key is set to 0 as the sign that the list has used it. The event methods below read it to
    // decide whether Qt may pass the key on.
    if (iProcessPostCommand(Shift, Key, false))
        Key = 0;
}

void ThpBrow::BrowGridOnKeyDown(QObject* Sender, std::uint16_t& Key, TShiftState Shift)
{
    (void)Sender;
    // Stays set until the key is released, so it covers the whole time a key is held down, repeats
    // included.
    inkeydown = true;
    Trace(QStringLiteral("ThpBrow.BrowGridOnKeyDown ") + QString::number(Key), 0);
    KeyDown(Key, Shift);
}

void ThpBrow::BrowGridOnKeyUp(QObject* Sender, std::uint16_t& Key, TShiftState Shift)
{
    (void)Sender;
    (void)Shift;
    inkeydown = false;
    Trace(QStringLiteral("ThpBrow.BrowGridOnKeyUp ") + QString::number(Key), 0);
}

void ThpBrow::BrowGridOnDoubleClick(QObject* Sender)
{
    (void)Sender;
    // A double click on empty space or in an empty list has no row to act on and is ignored.
    if (FOnBrowDoppelKlick && iAktueller())
        FOnBrowDoppelKlick();
}

void ThpBrow::BrowGridMouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    (void)Sender;
    (void)Button;
    (void)Shift;
    (void)X;
    (void)Y;
    Trace(QStringLiteral("ThpBrow.BrowGridMouseUp in"), 11);
    if (Browinternselect) {
        Browinternselect->LoescheImg();
        // Shift and a click: the range from the anchor.
        if (getBrowTyp() == eBrowTypDBGrid && (Shift & ssShift)) {
            int acol = -1, arow = -1;
            GridMouseToCell(X, Y, acol, arow);
            // The row starts at -1 and row 0 is the header, so neither a click beside the rows nor
            // one on the header marks anything. Buttons other than the right one count as the
            // left.
            if (arow >= 1)
                Browinternselect->MarkiereAktuelleZeile(arow, acol,
                                                        Button == mbRight ? Qt::RightButton : Qt::LeftButton,
                                                        Qt::ShiftModifier);
        }
    }
    Trace(QStringLiteral("ThpBrow.BrowGridMouseUp out"), 12);
}

void ThpBrow::BrowGridMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Trace(QStringLiteral("ThpBrow.BrowGridMouseDown in"), 11);
    if (auto* sg = StringGridAktiv())
        sg->BrowGridMouseDown(Sender, Button, Shift, X, Y);
    if (getBrowTyp() == eBrowTypDBGrid && BrowDBGridCtrl)
        BrowDBGridCtrl->BrowGridMouseDown(Sender, Button, Shift, X, Y);
    else if (getBrowTyp() == eBrowTypDBliste && BrowDBListeCtrl)
        BrowDBListeCtrl->BrowGridMouseDown(Sender, Button, Shift, X, Y);
    Trace(QStringLiteral("ThpBrow.BrowGridMouseDown out"), 12);
}

void ThpBrow::BrowGridMouseMove(QObject* Sender, TShiftState Shift, int X, int Y)
{
    if (auto* sg = StringGridAktiv())
        sg->BrowGridMouseMove(Sender, Shift, X, Y);
    if (getBrowTyp() == eBrowTypDBGrid && BrowDBGridCtrl)
        BrowDBGridCtrl->BrowGridMouseMove(Sender, Shift, X, Y);
    else if (getBrowTyp() == eBrowTypDBliste && BrowDBListeCtrl)
        BrowDBListeCtrl->BrowGridMouseMove(Sender, Shift, X, Y);
}

void ThpBrow::BrowGridOnMouseEnter(QObject* Sender)
{
    (void)Sender;
}

void ThpBrow::BrowGridOnMouseLeave(QObject* Sender)
{
    (void)Sender;
    // Forgets the cell of the last hint, so that entering the same cell again counts as a new one.
    HintLastRowCol = TbrRowCol();
    ShowHint(false);
    if (BrowDBGridCtrl && BrowDBGridCtrl->DBControl && BrowDBGridCtrl->DBControl->MouseRow >= 0) {
        // The old row is kept because MouseRow has to be -1 before the row is redrawn. Drawn in
        // the other order it would still count as the row under the mouse.
        const int alt = BrowDBGridCtrl->DBControl->MouseRow;
        BrowDBGridCtrl->DBControl->MouseRow = -1;
        BrowDBGridCtrl->DBControl->InvalidateRowGrid(alt);
    }
}

void ThpBrow::SuchfeldKeyDown(QObject* Sender, std::uint16_t& Key, TShiftState Shift)
{
    (void)Sender;
    // Pressed without a modifier, Delete (46), digits and letters belong to the field. Others,
    // such as Down (40), are offered to the list first. Shift with a letter is offered as well,
    // but still reaches the field if the list leaves Key unchanged.
    const bool bleibt = Shift == 0
                        && (Key == 46 || (Key >= 48 && Key <= 57) || (Key >= 65 && Key <= 90) || (Key >= 97 && Key <= 122));
    if (!bleibt)
        KeyDown(Key, Shift);
}

void ThpBrow::ScrollBarOnScroll(QObject* Sender, TScrollCode code, int& position)
{
    if (auto* sg = StringGridAktiv())
        sg->OnScroll(Sender, code, position);
    if (getBrowTyp() == eBrowTypDBGrid && BrowDBGridCtrl)
        BrowDBGridCtrl->OnScroll(Sender, code, position);
    else if (getBrowTyp() == eBrowTypDBliste && BrowDBListeCtrl)
        BrowDBListeCtrl->OnScroll(Sender, code, position);
}

void ThpBrow::VertScrollBarOnScroll(QObject* Sender, TScrollCode code, int& position)
{
    const enumBrowTyp typ = getBrowTyp();
    // The painted list and the string grid scroll at once. Only the data grid takes the delayed
    // way below.
    if (typ == eBrowTypDBliste && BrowDBListeCtrl)
        BrowDBListeCtrl->OnScroll(Sender, code, position);
    if (auto* sg = StringGridAktiv())
        sg->OnScroll(Sender, code, position);
    if (typ == eBrowTypDBGrid && BrowDBGridCtrl) {
        // Scrolls of the data grid come in bursts: only the last one within
        // the interval runs, an end of scrolling as a track to its place.
        ScrollVScrollCode = code == scEndScroll ? scTrack : code;
        // Overwritten by each further scroll until the timer fires, so the steps in between are
        // lost on purpose.
        ScrollVScrollPos = position;
        // Made at the first scroll of the data grid and kept afterwards. It has no parent, so the
        // destructor deletes it.
        if (!scrollvtimer) {
            scrollvtimer = new QTimer();
            scrollvtimer->setSingleShot(true);
            QObject::connect(scrollvtimer, &QTimer::timeout, this, [this]() {
                scrollvtimer->stop();
                geschuetzt([this] {
                    int pos = ScrollVScrollPos;
                    // The view can have changed while the timer was waiting, so the back end is
                    // checked once more before it is called.
                    if (BrowDBGridCtrl && getBrowTyp() == eBrowTypDBGrid)
                        BrowDBGridCtrl->OnScroll(VertScrollBar, ScrollVScrollCode, pos);
                });
            });
        }
        // Each scroll starts the wait again. Three scrolls to 10, 20 and 30 that follow each other
        // faster than ScrollVIntervall give one OnScroll with 30.
        scrollvtimer->stop();
        scrollvtimer->setInterval(ScrollVIntervall);
        scrollvtimer->start();
    }
    (void)Sender;
}

void ThpBrow::CloseButtonClick(QObject* Sender)
{
    if (FOnBrowCloseBtnKlick)
        FOnBrowCloseBtnKlick(Sender);
}

void ThpBrow::btnFooterEditClick(QObject* Sender)
{
    (void)Sender;
    if (!s_direkteingabeGefragt) {
        // Set before the message is shown, so a second click cannot bring it up again while it is
        // open. The switch to the table view follows whether or not there is a message service.
        s_direkteingabeGefragt = true;
        if (oMessages)
            oMessages->hpWeiter(QStringLiteral("Direkteingabe"), QString(),
                                QStringLiteral("Bei Eingabe direkt in die Tabellenfelder führt das Programm keine "
                                               "Überprüfungen auf Fehleingaben durch."),
                                false);
    }
    ChangebrLayout(ebrLayoutLang, 1, 0, false);
}

// --- Qt events -------------------------------------------------------------------

void ThpBrow::paintEvent(QPaintEvent* e)
{
    // Only under the string grid does the panel paint (its rows come with
    // that back end); over the data grid it draws nothing.
    if (getBrowTyp() == eBrowTypStringgrid)
        ThpPaintPanel::paintEvent(e);
    else
        e->accept();
}

void ThpBrow::resizeEvent(QResizeEvent* e)
{
    ThpPaintPanel::resizeEvent(e);
    geschuetzt([this] {
        ResizePrim();
        // The window of rows depends on the height of the grid, which ResizePrim has to settle
        // first. Before the engine exists there are no rows to show, though resize events already
        // arrive then.
        if (BrowDBGridCtrl && PBrowser)
            BrowDBGridCtrl->ZeigeFenster();
    });
}

void ThpBrow::keyPressEvent(QKeyEvent* e)
{
    std::uint16_t key = browVirtualKey(e->key());
    // geschuetzt gives false when the handler did not finish. The key then counts as used, so that
    // it does not cause the same error again in a parent widget.
    if (key != 0 && !geschuetzt([&] { KeyDown(key, browShiftState(e->modifiers())); }))
        key = 0; // shown once, not passed on
    // Key is 0 both for an unknown key and for a used one. The second look at the original key
    // tells them apart: a used key ends here, an unknown or unused one goes to the base class.
    if (key == 0 && browVirtualKey(e->key()) != 0)
        e->accept();
    else
        ThpPaintPanel::keyPressEvent(e);
}

void ThpBrow::wheelEvent(QWheelEvent* e)
{
    bool handled = false;
    // Negative means the wheel was turned towards the user, which moves down. A purely horizontal
    // wheel gives 0, so handled stays false and Qt passes the event to the parent.
    const int d = e->angleDelta().y();
    geschuetzt([&] {
        if (d < 0)
            BrowMouseWheelDown(this, browShiftState(e->modifiers()), e->position().toPoint(), handled);
        else if (d > 0)
            BrowMouseWheelUp(this, browShiftState(e->modifiers()), e->position().toPoint(), handled);
    });
    e->setAccepted(handled);
}

bool ThpBrow::eventFilter(QObject* o, QEvent* e)
{
    if (o == eFooterSuchFeld && e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        std::uint16_t key = browVirtualKey(ke->key());
        // Kept because key is set to 0 when the list uses it, and the comparison below needs the
        // value from before.
        const std::uint16_t vorher = key;
        // Letters typed in lower case are the same keys.
        if (vorher == 0)
            return ThpPaintPanel::eventFilter(o, e);
        if (!geschuetzt([&] { SuchfeldKeyDown(eFooterSuchFeld, key, browShiftState(ke->modifiers())); }))
            key = 0; // shown once, not passed on
        if (key == 0 && vorher != 0)
            return true; // the list took it
    }
    return ThpPaintPanel::eventFilter(o, e);
}

ThpForm* ThpBrow::fensterForm() const
{
    // Null when the window of the panel is of another type, for example when the panel stands in a
    // plain widget. guarded receives that null in geschuetzt.
    return dynamic_cast<ThpForm*>(window());
}

bool ThpBrow::geschuetzt(const std::function<void()>& handler)
{
    // Set only behind the handler, so it stays false if the handler leaves by an exception that
    // guarded takes care of. The callers for keys use this to treat a failed key as used.
    bool durch = false;
    guarded(fensterForm(), [&] {
        handler();
        durch = true;
    });
    return durch;
}

QWidget* ThpBrow::DBListeControl() const
{
    // Null as long as there is no controller, which includes the time before ErstelleKinder has
    // made it.
    return BrowDBListeCtrl ? static_cast<QWidget*>(BrowDBListeCtrl->DBControl) : nullptr;
}

QWidget* ThpBrow::DBControl() const
{
    return BrowDBGridCtrl ? static_cast<QWidget*>(BrowDBGridCtrl->DBControl) : nullptr;
}

} // namespace melvok
