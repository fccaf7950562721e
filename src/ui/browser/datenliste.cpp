// The generic list window: its data operations, its form and its
// controller.
#include "ui/browser/datenliste.h"

#include "core/services/files/protoop.h"
#include "services/network/weboop.h"
#include "core/services/programmfkt.h"
#include "services/screen/screenoop.h"
#include "core/text/hpstrings.h"
#include "settings/setups.h"
#include "storage/table/dbbase.h"
#include "ui/browser/datenbrowctrl.h"
#include "ui/browser/hpbrow.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hppanel.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/layoutbasis.h"
#include "ui/forms/winskal.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QLayout>
#include <QProgressBar>
#include <QResizeEvent>
#include <QTimer>

#include <exception>

namespace melvok {

// --- Data operations ------------------------------------------------------------------

bool TDatenFkt::Aendern(qint64 aref, QObject* aowner)
{
    (void)aref;
    (void)aowner;
    // This default reports failure, and NachAendern then leaves the list untouched. The defaults
    // of Neu and Loeschen answer the same way.
    return false;
}

bool TDatenFkt::Neu(qint64& aref, QObject* aowner)
{
    (void)aref;
    (void)aowner;
    return false;
}

bool TDatenFkt::Loeschen(const QStringList& TS)
{
    (void)TS;
    return false;
}

// Puts the plain Aendern between the list's two hooks. With a controller, VorAendern overwrites
// aref with the list's current record, so ref counts only in a call without one. If the list has
// no current record, the call ends with false before anything is changed.
bool TDatenFkt::Aendern(QObject* aowner, TDatenBrowCtrl* BrowCtrl, qint64 ref)
{
    // Negative references are folded into one value: -7 and -1 both arrive as -1, while 0 and
    // above pass unchanged.
    qint64 aref = ref >= 0 ? ref : -1;
    if (BrowCtrl && !BrowCtrl->VorAendern(aref))
        return false;
    const bool ok = Aendern(aref, aowner);
    if (BrowCtrl)
        BrowCtrl->NachAendern(ok, aref);
    return ok;
}

// The plain Neu takes aref by reference, so it can hand back the record it created. NachNeu then
// moves the list there if ok is true.
bool TDatenFkt::Neu(QObject* aowner, TDatenBrowCtrl* BrowCtrl)
{
    if (BrowCtrl && !BrowCtrl->VorNeu())
        return false;
    qint64 aref = 0;
    const bool ok = Neu(aref, aowner);
    if (BrowCtrl)
        BrowCtrl->NachNeu(ok, aref);
    return ok;
}

// With a controller the references come from VorLoeschen, which can deliver several marked rows,
// and ref is not used. Without one, ref is the single record to delete.
bool TDatenFkt::Loeschen(TDatenBrowCtrl* BrowCtrl, qint64 ref)
{
    QStringList TS;
    bool ok = false;
    if (!BrowCtrl) {
        TS << QString::number(ref);
        ok = Loeschen(TS);
    } else {
        // With nothing to delete, ok stays false. NachLoeschen is called all the same and returns
        // at once for false.
        if (BrowCtrl->VorLoeschen(TS))
            ok = Loeschen(TS);
        BrowCtrl->NachLoeschen(ok);
    }
    return ok;
}

// --- The form -------------------------------------------------------------------------------

namespace {

// Width in pixels of the resize borders. The design rectangles further down are built on it: 496 -
// 2 * 5 = 486 for the inner panel.
constexpr int kDlRand = 5;

// Lays a window out before it is first shown: the size changes its
// layouts made while it was hidden are delivered, parents first, so the
// list knows how many rows it shows when it first reads its table.
void dlAusstehendeGroessen(QWidget* w)
{
    // The mark is cleared before the event is sent, so Qt does not deliver the same resize a
    // second time when the window is shown. The old size is passed as the invalid QSize(), as
    // there was no earlier one.
    if (w->testAttribute(Qt::WA_PendingResizeEvent)) {
        w->setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent e(w->size(), QSize());
        QApplication::sendEvent(w, &e);
    }
    // The recursion comes after the parent's own event because handling that event can lay out the
    // children and change the sizes they are told. Child windows are left out.
    for (QObject* o : w->children())
        if (auto* k = qobject_cast<QWidget*>(o); k && !k->isWindow())
            dlAusstehendeGroessen(k);
}

ThpPaintPanel* dlPanel(ThpForm* f, QWidget* parent, const char* name, const QRect& r, TAlign a)
{
    auto* p = erzeugeKomponente<ThpPaintPanel>(f, parent, QString::fromLatin1(name), r, a);
    p->BevelOuter = bvNone;
    return p;
}

// A plain panel of the form's frame, without a bevel unless asked for.
ThpPanel* dlFlaeche(ThpForm* f, QWidget* parent, const char* name, const QRect& r, TAlign a,
                    TBevelCut rand = bvNone)
{
    auto* p = erzeugeKomponente<ThpPanel>(f, parent, QString::fromLatin1(name), r, a);
    p->BevelOuter = rand;
    return p;
}

// A heading line: plain text in semi-bold Arial of the given size.
QLabel* dlUeberschrift(ThpForm* f, QWidget* parent, const char* name, const QRect& r, int punkt)
{
    auto* l = erzeugeKomponente<QLabel>(f, parent, QString::fromLatin1(name), r);
    // Keeps a caption that contains markup characters from being read as rich text.
    l->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("Arial"), punkt);
    font.setWeight(QFont::DemiBold);
    setzeEigeneSchrift(l, font);
    return l;
}

} // namespace

// The fields are filled before baueKomponenten and FormCreate run, because FormCreate reads the
// mode, the caption and gross. ErstelleForm creates the list controller only after this
// constructor has returned, so nothing here may count on ctrl->BrowCtrl.
TDatenListeForm::TDatenListeForm(QWidget* aowner, TDatenListeCtrl* Ctrl, bool aModeUebernahme, bool Gross,
                                 const QString& caption, TDatenNotifyEvent aFktUebernahme)
    : ThpForm(aowner, false)
{
    ModeUebernahme = aModeUebernahme;
    FktUebernahme = std::move(aFktUebernahme);
    ctrl = Ctrl;
    fCaption = caption;
    gross = Gross;
    baueKomponenten();
    guarded(this, [this] { FormCreate(); });
    // Key preview: the window sees a key before the control with the focus,
    // also where its list sits embedded in another window.
    qApp->installEventFilter(this);
}

TDatenListeForm::~TDatenListeForm()
{
    // Taken off here rather than left to QObject's destructor, which runs later: until then the
    // application could still call eventFilter on a form whose own part is already gone.
    qApp->removeEventFilter(this);
}

// Builds the whole control tree in code and then wires it. Everything visible hangs below pForm,
// so showform can move the complete content into a host panel with a single setParent. The
// rectangles are design sizes; the alignment given with them decides where a control docks.
void TDatenListeForm::baueKomponenten()
{
    setObjectName(QStringLiteral("DatenListeForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setzeEigeneSchrift(this, QFont(QStringLiteral("Arial"), 9));
    setzeClientGroesse(this, 496, 399);
    setProperty("HelpContext", 300060001);

    pForm = dlPanel(this, nullptr, "pForm", QRect(0, 0, 496, 399), alClient);
    // Bound to pForm and not to the window, because an embedded pForm is resized by its host while
    // the window itself is not shown.
    pForm->OnResize = [this](QObject*) { pFormResize(); };
    // The resize borders of an embedded list, with their corners.
    prando = dlPanel(this, pForm, "prando", QRect(0, 0, 496, kDlRand), alTop);
    // The corners are children of the top and bottom borders, so they appear and vanish with them.
    // The right-hand ones start at 496 - 5 = 491.
    prandol = dlPanel(this, prando, "prandol", QRect(0, 0, kDlRand, kDlRand), alLeft);
    prandor = dlPanel(this, prando, "prandor", QRect(491, 0, kDlRand, kDlRand), alRight);
    prandu = dlPanel(this, pForm, "prandu", QRect(0, 394, 496, kDlRand), alBottom);
    prandul = dlPanel(this, prandu, "prandul", QRect(0, 0, kDlRand, kDlRand), alLeft);
    prandur = dlPanel(this, prandu, "prandur", QRect(491, 0, kDlRand, kDlRand), alRight);
    prandl = dlPanel(this, pForm, "prandl", QRect(0, kDlRand, kDlRand, 389), alLeft);
    prandr = dlPanel(this, pForm, "prandr", QRect(491, kDlRand, kDlRand, 389), alRight);
    const std::pair<ThpPaintPanel*, Qt::CursorShape> raender[] = {
        {prando, Qt::SizeVerCursor},   {prandu, Qt::SizeVerCursor},   {prandl, Qt::SizeHorCursor},
        {prandr, Qt::SizeHorCursor},   {prandol, Qt::SizeFDiagCursor}, {prandur, Qt::SizeFDiagCursor},
        {prandor, Qt::SizeBDiagCursor}, {prandul, Qt::SizeBDiagCursor}};
    for (const auto& [p, cursor] : raender) {
        p->setCursor(cursor);
        p->installEventFilter(this);
    }
    // Hidden at first; showform turns them on for an embedded list. A window of its own has the
    // system's frame for resizing.
    for (ThpPaintPanel* p : {prando, prandu, prandl, prandr})
        p->hide();

    pFormInner = dlPanel(this, pForm, "pFormInner", QRect(kDlRand, kDlRand, 486, 389), alClient);
    panelLogCheckTitel = dlFlaeche(this, pFormInner, "panelLogCheckTitel", QRect(0, 0, 486, 33), alTop);
    lLogCheckTitel = dlUeberschrift(this, panelLogCheckTitel, "lLogCheckTitel", QRect(10, 6, 460, 20), 11);
    panelCaptions = dlFlaeche(this, pFormInner, "panelCaptions", QRect(0, 33, 486, 57), alTop);
    panelCaption = dlFlaeche(this, panelCaptions, "panelCaption", QRect(10, 8, 466, 41), alClient);
    panelCaption1 = dlFlaeche(this, panelCaption, "panelCaption1", QRect(0, 0, 466, 41), alClient, bvLowered);
    lCaption1 = dlUeberschrift(this, panelCaption1, "lCaption1", QRect(8, 10, 440, 20), 10);
    panelrandlinks = dlFlaeche(this, pFormInner, "panelrandlinks", QRect(0, 90, 10, 259), alLeft);
    panelrandrechts = dlFlaeche(this, pFormInner, "panelrandrechts", QRect(476, 90, 10, 259), alRight);
    // The design sizes fit together: top 33 + 57 = 90, height 389 - 90 - 40 = 259, width 486 - 2 *
    // 10 = 466. A change to one panel above has to be carried through to these.
    Brow = erzeugeKomponente<ThpBrow>(this, pFormInner, QStringLiteral("Brow"), QRect(10, 90, 466, 259), alClient);

    panelbuttonsxv4 = dlPanel(this, pFormInner, "panelbuttonsxv4", QRect(0, 349, 486, 40), alBottom);
    panelschalter = dlFlaeche(this, panelbuttonsxv4, "panelschalter", QRect(0, 0, 486, 40), alClient);
    panelschalter->BorderWidth = 4;
    auto knopf = [this](const char* name, const QRect& r, TAlign a, ThpBitBtnKind kind) {
        auto* b = erzeugeKomponente<ThpBitBtn>(this, panelschalter, QString::fromLatin1(name), r, a);
        b->SethpKind(kind, true);
        // Every button runs its handler; none closes the window by itself.
        b->SetModalResult(mrNone);
        return b;
    };
    btnzusatz = knopf("btnzusatz", QRect(4, 4, 40, 32), alLeft, bkZusatz);
    btnSuchexv4 = knopf("btnSuchexv4", QRect(48, 4, 100, 32), alLeft, bkSuche);
    btnabbruchxv4 = knopf("btnabbruchxv4", QRect(382, 4, 100, 32), alRight, bkCancel);
    btnabbruchxv4->setText(QStringLiteral("&Abbrechen"));
    btnEndexv4 = knopf("btnEndexv4", QRect(278, 4, 100, 32), alRight, bkUebernahme);
    btnzusatz->setToolTip(QStringLiteral("weitere Funktionen"));
    ProgressBar = erzeugeKomponente<QProgressBar>(this, panelbuttonsxv4, QStringLiteral("ProgressBar"),
                                                  QRect(0, 28, 486, 12), alBottom);
    ProgressBar->setTextVisible(false);
    ProgressBar->hide();
    lHinweisUnterSchaltern = erzeugeKomponente<QLabel>(this, pFormInner, QStringLiteral("lHinweisUnterSchaltern"),
                                                       QRect(0, 389, 486, 18), alBottom);
    lHinweisUnterSchaltern->setTextFormat(Qt::PlainText);
    lHinweisUnterSchaltern->setAlignment(Qt::AlignCenter);
    lHinweisUnterSchaltern->setWordWrap(true);
    lHinweisUnterSchaltern->hide();
    // A QLabel has no click signal, so eventFilter picks up the mouse release and treats it as the
    // click on the link.
    lHinweisUnterSchaltern->installEventFilter(this);

    PopupIOTA = new QMenu(this);
    PopupIOTA->setObjectName(QStringLiteral("PopupIOTA"));
    auto item = [this](const char* name, const QString& text) {
        QAction* a = PopupIOTA->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    menueitemUebernahme = item("menueitemUebernahme", QString::fromUtf8("Übernehmen"));
    PopupIOTA->addSeparator();
    MenuItemNeu = item("MenuItemNeu", QStringLiteral("Neu"));
    MenuItemAendern = item("MenuItemAendern", QString::fromUtf8("Ändern"));
    MenuItemLoeschen = item("MenuItemLoeschen", QString::fromUtf8("Löschen"));
    PopupIOTA->addSeparator();
    MenuItemSuche = item("MenuItemSuche", QStringLiteral("erweiterte Suche"));
    MenuItemDruck = item("MenuItemDruck", QStringLiteral("Drucken"));
    menuitemZusatzfunktion1 = item("menuitemZusatzfunktion1", QString());
    menuitemZusatzfunktion2 = item("menuitemZusatzfunktion2", QString());
    // Both extra entries have no text yet; PostCreate sets their captions and shows those the
    // controller has switched on.
    menuitemZusatzfunktion1->setVisible(false);
    menuitemZusatzfunktion2->setVisible(false);

    TimerPreload = new QTimer(this);
    TimerPreload->setObjectName(QStringLiteral("TimerPreload"));
    TimerPreload->setInterval(500);
    // The timer would repeat, but TimerPreloadTimer stops it at its first tick, so one start leads
    // to one call of StartePreloads.
    TimerPreload->setSingleShot(false);

    auto an = [this](QAction* a, void (TDatenListeForm::*h)()) {
        // The method pointer h is copied into both lambdas, because the parameter is gone by the
        // time the action is triggered.
        QObject::connect(a, &QAction::triggered, this, [this, h] { guarded(this, [this, h] { (this->*h)(); }); });
    };
    an(menueitemUebernahme, &TDatenListeForm::btnEndexv3Click);
    an(MenuItemNeu, &TDatenListeForm::btnNeuClick);
    an(MenuItemAendern, &TDatenListeForm::btnAendernClick);
    an(MenuItemLoeschen, &TDatenListeForm::btnLoeschenClick);
    an(MenuItemSuche, &TDatenListeForm::btnSuchexv3Click);
    an(MenuItemDruck, &TDatenListeForm::MenuItemDruckClick);
    an(menuitemZusatzfunktion1, &TDatenListeForm::menuitemZusatzfunktion1Click);
    an(menuitemZusatzfunktion2, &TDatenListeForm::menuitemZusatzfunktion2Click);
    btnzusatz->OnClick = [this] { btnzusatzClick(); };
    btnSuchexv4->OnClick = [this] { btnSuchexv3Click(); };
    btnEndexv4->OnClick = [this] { btnEndexv3Click(); };
    btnabbruchxv4->OnClick = [this] { btnabbruchxv4Click(); };
    QObject::connect(TimerPreload, &QTimer::timeout, this, [this] { guarded(this, [this] { TimerPreloadTimer(); }); });
    OnCloseQuery = [this](bool& CanClose) { FormCloseQuery(CanClose); };

    // The browser's events go to the list controller.
    Brow->FOnBuildRow = [this](RowRec& RR) {
        // BrowCtrl is tested at each event, here and in the handlers below. It is created after
        // the form and released before it, so the browser can exist without one.
        if (ctrl && ctrl->BrowCtrl)
            ctrl->BrowCtrl->DoBrowBuildRow(RR);
    };
    Brow->FOnSetHeaderFooter = [this] {
        if (ctrl && ctrl->BrowCtrl)
            ctrl->BrowCtrl->DoBrowSetHeaderFooter();
    };
    Brow->FOnInitSortList = [this] {
        if (ctrl && ctrl->BrowCtrl)
            ctrl->BrowCtrl->DoBrowInitSortList();
    };
    Brow->FOnSortList2Key = [this](int i, TKeyStr& lo, TKeyStr& hi) {
        // The fallback 1 is the same key number the base controller answers.
        return ctrl && ctrl->BrowCtrl ? ctrl->BrowCtrl->DoBrowSortList2Key(i, lo, hi) : 1;
    };
    Brow->FonSuchFeld2KeyStr = [this]() {
        TKeyStr key;
        if (ctrl && ctrl->BrowCtrl)
            key = ctrl->BrowCtrl->DoBrowSuchFeld2KeyStr();
        return key;
    };
    // Deleting goes through the window's command, never the browser's Del.
    Brow->FOnBefore_Loesch = [] { return false; };

    // Comes last because the tab order can be chained only once all controls exist.
    verketteTabOrder(this);
}

// Applies the general look first and the special cases afterwards. The order matters: the steps
// for ModeUebernahme and gross hide panels and rename a button, and a general step run after them
// could undo that.
void TDatenListeForm::FormCreate()
{
    setWindowTitle(fCaption);
    lCaption1->setText(fCaption);
    Brow->GridSetPopupMenue(PopupIOTA);
    if (ToLayout)
        ToLayout->BrowserXv4(Brow);
    panelrandlinks->show();
    panelrandrechts->show();
    erzeugungsMuster(this, true, true);
    if (ToLayout)
        ToLayout->BrowserXv4(Brow);
    // 2.
    panelLogCheckTitel->hide();
    // 3.
    if (ModeUebernahme) {
        // Bound in this mode alone, which is why BrowBrowDoppelKlick does not test ModeUebernahme
        // itself.
        Brow->FOnBrowDoppelKlick = [this] { guarded(this, [this] { BrowBrowDoppelKlick(); }); };
        panelCaptions->hide();
    } else {
        // The new kind is followed by the same SetModalResult(mrNone) as in baueKomponenten, so
        // that this button, too, leaves closing to its handler. The text comes after the kind for
        // the same reason: it has to be the last word.
        btnabbruchxv4->SethpKind(bkClose, true);
        btnabbruchxv4->SetModalResult(mrNone);
        btnabbruchxv4->setText(QString::fromUtf8("Schließen"));
    }
    if (!istVisible(panelCaptions))
        setWindowTitle(fCaption);
    // 4.
    if (gross) {
        // The large form shows its caption in the title line instead of the framed box and does
        // without the button bar; the commands remain available through the popup menu.
        panelLogCheckTitel->show();
        lLogCheckTitel->setText(fCaption);
        panelCaptions->hide();
        panelschalter->hide();
    }
    // 5.
    if (QWidget* grid = Brow->GetDBControl())
        grid->setFocus();
    // Runs at the end because the button widths depend on the final captions, for example the
    // longer or shorter text of the cancel button.
    pFormResize();
}

void TDatenListeForm::FormShow()
{
    UnterdrueckeFlackern(false);
    // Each show starts the 500 ms wait, so preloading begins only after the window has had time to
    // appear.
    TimerPreload->start();
}

void TDatenListeForm::TimerPreloadTimer()
{
    TimerPreload->stop();
    if (ctrl)
        ctrl->StartePreloads();
}

void TDatenListeForm::FormResize()
{
    pForm->update();
}

// Fits the button bar and the hint line to the font and the current width, then has the dock
// layouts place everything again. It is called when pForm is resized and also by hand after
// changes to captions, visibility or the parent.
void TDatenListeForm::pFormResize()
{
    const int h = Wert2ScreenX(40, eFontFaktorHeight);
    // Buttons grow with the font; the bar keeps them whole.
    int knopf = 0;
    // The tallest of the four buttons decides, hidden ones included, so the bar keeps its height
    // when a button is switched on or off.
    for (ThpBitBtn* b : {btnzusatz, btnSuchexv4, btnEndexv4, btnabbruchxv4})
        knopf = std::max(knopf, b->sizeHint().height());
    // With h = 40, a tallest hint of 36 and a border of 4 this is max(40, 36 + 8) = 44; the
    // buttons then get 44 - 8 = 36, exactly their hint.
    const int hoehe = std::max(h, knopf + 2 * panelschalter->BorderWidth);
    if (panelbuttonsxv4->height() != hoehe)
        panelbuttonsxv4->resize(panelbuttonsxv4->width(), hoehe);
    for (ThpBitBtn* b : {btnzusatz, btnSuchexv4, btnEndexv4, btnabbruchxv4}) {
        // The small extra-functions button starts from 40 units, the others from 100. With a
        // scaled minimum of 100 and a hint of 108, a button becomes 108 + 8 = 116 wide.
        const int breite = b == btnzusatz ? std::max(Wert2ScreenX(40, eFontFaktorWidth), b->sizeHint().width())
                                          : std::max(Wert2ScreenX(100, eFontFaktorWidth), b->sizeHint().width() + 8);
        b->resize(breite, hoehe - 2 * panelschalter->BorderWidth);
    }
    if (istVisible(lHinweisUnterSchaltern)) {
        // The label wraps, so its height depends on the width. The width is held at 1 or more for
        // a panel not yet laid out, and the height never drops below one text line plus 4 pixels.
        const int w = std::max(1, pFormInner->width());
        lHinweisUnterSchaltern->resize(w, std::max(lHinweisUnterSchaltern->heightForWidth(w),
                                                   QFontMetrics(lHinweisUnterSchaltern->font()).height() + 4));
    }
    // The sizes above were set directly on the children, so both layouts are told to dock them
    // anew.
    if (auto* l = dynamic_cast<VclDockLayout*>(pFormInner->layout()))
        l->neuAusrichten();
    if (auto* l = dynamic_cast<VclDockLayout*>(panelschalter->layout()))
        l->neuAusrichten();
}

// Handles the keys of the window as a whole. Setting key to 0 is the sign for "used up";
// keyPressEvent and eventFilter both read it to decide whether the key travels on.
void TDatenListeForm::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    (void)shift;
    if (key == Qt::Key_Escape) {
        // In takeover mode Escape goes through the cancel button, whose handler also knows how to
        // close an embedded list. Otherwise the modal result is set directly.
        if (ModeUebernahme)
            btnabbruchxv4->click();
        else
            setModalResult(mrCancel);
        key = 0;
        return;
    }
    // Enter takes the record over only while the takeover button is both the default one and
    // visible. In all other cases key stays as it is and the browser gets the Enter.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ModeUebernahme && btnEndexv4->isDefault()
        && istVisible(btnEndexv4)) {
        btnEndexv4->click();
        key = 0;
    }
    // Other keys reach the browser's own key handling on their way.
}

// Decides whether the window may close. While an extra function runs, the wish is only noted;
// OnFortschritt passes it to the function at its next progress report. Nothing here closes the
// window later by itself, so closing has to be requested again.
void TDatenListeForm::FormCloseQuery(bool& CanClose)
{
    if (ctrl && ctrl->InZusatzFunktion) {
        // The running extra function is asked to stop; the window stays
        // until it has, so the function never works on a freed list.
        Zusatzfunktionabbruchangefordert = true;
        CanClose = false;
        return;
    }
    if (ctrl)
        ctrl->EntfernePreloads();
    CanClose = true;
}

// Runs a list command between AusForm and InForm, which must stay paired. The catch branch calls
// InForm as well and then rethrows the same exception, so a failing command does not leave the
// form in the state set by AusForm.
void TDatenListeForm::Befehl(const std::function<void()>& befehl)
{
    if (ToLayout)
        ToLayout->AusForm(this, Brow);
    try {
        befehl();
    } catch (...) {
        if (ToLayout)
            ToLayout->InForm(this, Brow->GetDBControl());
        throw;
    }
    if (ToLayout)
        ToLayout->InForm(this, Brow->GetDBControl());
}

void TDatenListeForm::btnNeuClick()
{
    // The answer can be dropped: the hooks around the operation have already moved the list to the
    // new record, or left it alone after a failure.
    Befehl([this] { (void)ctrl->Neu(); });
}

void TDatenListeForm::btnAendernClick()
{
    Befehl([this] { (void)ctrl->Aendern(); });
}

void TDatenListeForm::btnLoeschenClick()
{
    Befehl([this] { (void)ctrl->Loeschen(); });
}

void TDatenListeForm::btnSuchexv3Click()
{
    Befehl([this] { ctrl->Suche(); });
}

void TDatenListeForm::MenuItemDruckClick()
{
    Befehl([this] { ctrl->Drucken(); });
}

void TDatenListeForm::btnzusatzClick()
{
    // The point (0, height) is the button's lower left corner, so the menu opens directly beneath
    // it.
    PopupIOTA->popup(btnzusatz->mapToGlobal(QPoint(0, btnzusatz->height())));
}

// Takes the current record over and closes with mrOk, the result Execute tests for.
// ctrl->Uebernahme() stands last in the condition because it writes UebernahmeRef; in the wrong
// mode or after a completed takeover it is not reached and the stored reference stays.
void TDatenListeForm::btnEndexv3Click()
{
    if (!ModeUebernahme || uebernahmeErfolgt || !ctrl || !ctrl->Uebernahme())
        return;
    // Set before the callback runs, so that a second click or Enter arriving during the callback
    // does not take over twice.
    uebernahmeErfolgt = true;
    Brow->SperreNachUebernahme();
    if (FktUebernahme)
        FktUebernahme(this);
    setModalResult(mrOk);
}

// The reference is fetched and the flag set at once, while callback and closing are queued. An
// Enter that comes in between therefore finds the takeover already done. As the form is the
// context object of the queued call, Qt drops the call if the form is deleted first.
void TDatenListeForm::BrowBrowDoppelKlick()
{
    if (uebernahmeErfolgt || !ctrl || !ctrl->Uebernahme())
        return;
    uebernahmeErfolgt = true;
    Brow->SperreNachUebernahme();
    // The window closes after the grid has finished its double click.
    QMetaObject::invokeMethod(
        this, [this] { guarded(this, [this] { WMCloseNachDoppelklick(); }); }, Qt::QueuedConnection);
}

void TDatenListeForm::WMCloseNachDoppelklick()
{
    if (FktUebernahme)
        FktUebernahme(this);
    setModalResult(mrOk);
}

void TDatenListeForm::BrowBrowEnter()
{
    if (ModeUebernahme)
        btnEndexv3Click();
    else
        btnAendernClick();
}

void TDatenListeForm::btnabbruchxv4Click()
{
    // When showform has moved pForm into a host panel, it is the host that has to close, and no
    // modal result is set. In a window of its own pForm's parent is the form.
    if (auto* host = dynamic_cast<ThpPanel*>(pForm->parentWidget()); host && pForm->parentWidget() != this) {
        host->AnimClose();
        return;
    }
    setModalResult(mrCancel);
}

void TDatenListeForm::menuitemZusatzfunktion1Click()
{
    // Bound before the function is started, because it reports its progress through this handler
    // while it is running.
    ctrl->OnFortschritt = [this](enumDatenListeFormFortschritt m, int a, int g, bool& abbruch) {
        OnFortschritt(m, a, g, abbruch);
    };
    (void)ctrl->ListeZusatzfunktion1();
}

void TDatenListeForm::menuitemZusatzfunktion2Click()
{
    ctrl->OnFortschritt = [this](enumDatenListeFormFortschritt m, int a, int g, bool& abbruch) {
        OnFortschritt(m, a, g, abbruch);
    };
    (void)ctrl->ListeZusatzfunktion2();
}

void TDatenListeForm::OnFortschritt(enumDatenListeFormFortschritt mode, int aktuell, int gesamt,
                                    bool& abbruchangefordert)
{
    // The flag is only ever raised here, not lowered, so a stop that abbruchangefordert already
    // carries is kept.
    if (Zusatzfunktionabbruchangefordert)
        abbruchangefordert = true;
    switch (mode) {
    case eDatenListeFormFInit:
        // A negative total is treated as 0. Qt shows the range 0 to 0 as a busy bar without a
        // percentage.
        ProgressBar->setRange(0, std::max(0, gesamt));
        ProgressBar->setValue(0);
        ProgressBar->show();
        break;
    case eDatenListeFormFProgress: ProgressBar->setValue(aktuell); break;
    case eDatenListeFormFEnd:
        // The list is refreshed when the function ends, before the bar disappears, so it shows
        // what the function has left in the table.
        Brow->SetAndUpdateBrowser(0, eBrowRefExakt, true, QString());
        ProgressBar->hide();
        break;
    }
}

void TDatenListeForm::lHinweisUnterSchalternClick()
{
    if (ctrl)
        ctrl->LinkUnterSchalternClick();
}

void TDatenListeForm::VisibleRand(bool b)
{
    // The four sides are enough, as the corner panels are children of the top and bottom ones.
    for (ThpPaintPanel* p : {prando, prandu, prandl, prandr})
        p->setVisible(b);
}

void TDatenListeForm::SetCBounds(const QRect& cbounds, bool maximized)
{
    // The bounds are set before the maximized state, so that they are the size the window goes
    // back to.
    setGeometry(cbounds);
    if (maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TDatenListeForm::getCBounds(QRect& cbounds, bool& maximized) const
{
    cbounds = geometry();
    maximized = isMaximized();
}

// Finds the form whose scaling this window follows. An embedded list with a takeover callback asks
// its host's form first; then come the owner, this window if it is visible, the host, and the main
// scaling form. The last resort is the window itself, so the answer is not null at the end of the
// chain.
ThpForm* TDatenListeForm::GetSkalForm()
{
    QWidget* host = pForm ? pForm->parentWidget() : nullptr;
    auto* hostForm = host && host != this ? dynamic_cast<ThpForm*>(host->window()) : nullptr;
    if (FktUebernahme && hostForm)
        return hostForm->GetSkalForm();
    if (auto* o = dynamic_cast<ThpForm*>(parentWidget())) {
        // A hidden owner is skipped in favour of the form that owns it, if there is one; otherwise
        // the hidden owner is asked after all.
        if (auto* oo = dynamic_cast<ThpForm*>(o->parentWidget()); oo && !o->isVisible())
            return oo->GetSkalForm();
        return o->GetSkalForm();
    }
    if (isVisible())
        return this;
    if (hostForm)
        return hostForm->GetSkalForm();
    if (oProgrammFkt)
        if (auto* h = dynamic_cast<ThpForm*>(oProgrammFkt->GetHauptSkalForm()))
            return h;
    return this;
}

void TDatenListeForm::DoFormAfterMonitorDpiChanged(QObject* Sender, int OldDPI, int NewDPI)
{
    ThpForm::DoFormAfterMonitorDpiChanged(Sender, OldDPI, NewDPI);
    if (ToLayout)
        ToLayout->changebtn(this, panelschalter, 0, false, 0);
}

// Gives the stored mouse position that belongs to a border panel. Null means that the panel is not
// a border, and eventFilter uses exactly that to pick out the panels it treats as handles.
QPoint* TDatenListeForm::pressPunkt(ThpPaintPanel* rand)
{
    if (rand == prandl) return &pprandl;
    if (rand == prandr) return &pprandr;
    if (rand == prando) return &pprando;
    if (rand == prandu) return &pprandu;
    if (rand == prandol) return &pprandol;
    if (rand == prandor) return &pprandor;
    if (rand == prandul) return &pprandul;
    if (rand == prandur) return &pprandur;
    return nullptr;
}

// Starts a drag. The position is kept in global coordinates because the border moves along with
// the mouse, which would shift local ones. The host's shadow is switched off for the drag and its
// earlier state kept in altshadow for RandMouseUp.
void TDatenListeForm::RandMouseDown(ThpPaintPanel* rand, QPoint global)
{
    if (QPoint* p = pressPunkt(rand))
        *p = global;
    if (auto* host = dynamic_cast<ThpPanel*>(pForm->parentWidget()); host && host != static_cast<QWidget*>(this)) {
        altshadow = host->Shadow();
        host->SetShadow(false);
    }
}

// Resizes host and window by the distance since the last event. The press position is moved on
// each time, so dx and dy are small steps and not the distance from the start of the drag.
void TDatenListeForm::RandMouseMove(ThpPaintPanel* rand, QPoint global)
{
    QPoint* p = pressPunkt(rand);
    if (!p || *p == global)
        return;
    const int dx = global.x() - p->x();
    const int dy = global.y() - p->y();
    *p = global;
    QWidget* host = pForm->parentWidget();
    if (!host)
        return;
    // Holds back the browser's own resizing while up to two geometries change; the single
    // ResizePrim at the end then does the work once.
    Brow->sperreresize = true;
    // A corner belongs to two edges: the top left one sets both links and oben, so a diagonal drag
    // changes width and height together.
    const bool links = rand == prandl || rand == prandol || rand == prandul;
    const bool rechts = rand == prandr || rand == prandor || rand == prandur;
    const bool oben = rand == prando || rand == prandol || rand == prandor;
    const bool unten = rand == prandu || rand == prandul || rand == prandur;
    auto veraendert = [&](QRect r) {
        // setLeft keeps the right edge in place: with left 100, width 300 and dx = -10 the result
        // is left 90, width 310. setTop works the same way for the height.
        if (links)
            r.setLeft(r.left() + dx);
        if (rechts)
            r.setWidth(r.width() + dx);
        if (oben)
            r.setTop(r.top() + dy);
        if (unten)
            r.setHeight(r.height() + dy);
        return r;
    };
    const QRect hostNeu = veraendert(host->geometry());
    // For an embedded list the window's own geometry is kept up to date too, although it is not on
    // screen, because the controller's destructor stores that geometry.
    if (host != this)
        host->setGeometry(hostNeu);
    // The left and top edges move the window with the host; the others
    // change the window's own bounds the same way.
    if (links || oben)
        setGeometry(hostNeu);
    else
        setGeometry(veraendert(geometry()));
    Brow->sperreresize = false;
    Brow->ResizePrim();
}

void TDatenListeForm::RandMouseUp()
{
    if (auto* host = dynamic_cast<ThpPanel*>(pForm->parentWidget()); host && host != static_cast<QWidget*>(this))
        host->SetShadow(altshadow);
}

void TDatenListeForm::keyPressEvent(QKeyEvent* e)
{
    int key = e->key();
    FormKeyDown(key, e->modifiers());
    // A key used up by FormKeyDown is accepted and does not reach the base class.
    if (key == 0) {
        e->accept();
        return;
    }
    ThpForm::keyPressEvent(e);
}

void TDatenListeForm::showEvent(QShowEvent* e)
{
    ThpForm::showEvent(e);
    guarded(this, [this] { FormShow(); });
}

void TDatenListeForm::resizeEvent(QResizeEvent* e)
{
    ThpForm::resizeEvent(e);
    FormResize();
}

// Sees the events of the whole application, since the constructor installs it there. It therefore
// has to sort out quickly what concerns this window: keys for its controls, the click on the hint
// label and the mouse on the borders. Returning true ends the delivery, so the filter installed on
// a label or border itself does not handle the same event again.
bool TDatenListeForm::eventFilter(QObject* o, QEvent* e)
{
    // A key sent to the form itself is left to keyPressEvent, otherwise FormKeyDown would run
    // twice for it.
    if (e->type() == QEvent::KeyPress && o != this) {
        auto* w = qobject_cast<QWidget*>(o);
        // pForm is asked separately because in an embedded list it is no longer a child of this
        // form. An open popup menu keeps its keys, so Escape closes the menu and not the list. For
        // objects that are not widgets, w is null and the key passes.
        const bool unserer = w && w->isVisible() && (isAncestorOf(w) || (pForm && pForm->isAncestorOf(w)))
                             && QApplication::activePopupWidget() == nullptr;
        if (unserer) {
            auto* ke = static_cast<QKeyEvent*>(e);
            int key = ke->key();
            bool genommen = false;
            guarded(this, [&] {
                FormKeyDown(key, ke->modifiers());
                genommen = key == 0;
            });
            if (genommen)
                return true;
        }
        return ThpForm::eventFilter(o, e);
    }
    if (o == lHinweisUnterSchaltern && e->type() == QEvent::MouseButtonRelease) {
        guarded(this, [this] { lHinweisUnterSchalternClick(); });
        return true;
    }
    if (auto* rand = dynamic_cast<ThpPaintPanel*>(o); rand && pressPunkt(rand)) {
        // Only the mouse events are mouse events: cast after the type test.
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (auto* me = static_cast<QMouseEvent*>(e); me->button() == Qt::LeftButton)
                RandMouseDown(rand, me->globalPosition().toPoint());
            return true;
        case QEvent::MouseMove:
            if (auto* me = static_cast<QMouseEvent*>(e); me->buttons() & Qt::LeftButton)
                RandMouseMove(rand, me->globalPosition().toPoint());
            return true;
        case QEvent::MouseButtonRelease: RandMouseUp(); return true;
        default: break;
        }
    }
    return ThpForm::eventFilter(o, e);
}

// --- The controller --------------------------------------------------------------------------

void TDatenListeCtrl::Trace(const QString& schritt) const
{
    if (oProtSS)
        oProtSS->ssProt(QStringLiteral("DLCtrl ") + ListeKuerzel + QLatin1Char(' ') + schritt, false);
}

// Prepares the controller before a form exists. The Mit switches are set to true here and read
// later by PostCreate, so they have to be changed between Init and the creation of the form.
void TDatenListeCtrl::Init(QWidget* aOwner, bool aMitUebernahme, const QString& Kuerzel, QWidget* AufPanel,
                           bool aklein)
{
    MitNeu = MitAendern = MitLoeschen = MitDruck = true;
    // The newer look's switch, which would hide the search, is never on.
    MitSuche = true;
    aufpanel = AufPanel;
    klein = aklein;
    AOwner = aOwner;
    ListeKuerzel = Kuerzel;
    // The small variant gets a name of its own, "Log" becoming "Logk", which keeps its stored
    // bounds apart from those of the large list. An empty name stays empty, and then no bounds are
    // stored.
    if (klein && !Kuerzel.isEmpty())
        ListeKuerzel += QLatin1Char('k');
    if (DatenFkt)
        (void)DatenFkt->Open(); // the answer is not used
    MitUebernahme = aMitUebernahme;
}

// Takes things down in order of dependence: the list controller holds a plain pointer to the table
// and goes before it, and the form goes last because its geometry is still read here.
TDatenListeCtrl::~TDatenListeCtrl()
{
    BrowCtrl.reset();
    browdbfeld.reset();
    auto* panel = dynamic_cast<ThpPanel*>(aufpanel.data());
    if (panel && panel->parentWidget()) {
        panel->AnimClose();
        if (DatenListeForm && !DatenListeForm->isMaximized() && !ListeKuerzel.isEmpty() && oStrings) {
            // Written as "left;top;width;height", for example "100;80;496;399". This happens only
            // for a list in a host panel that is not maximized.
            const QRect r = DatenListeForm->geometry();
            const QString wert = QStringLiteral("%1;%2;%3;%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
            (void)oStrings->SchreibeRegistryString(QStringLiteral("XV"), QStringLiteral("6"),
                                                   QStringLiteral("Liste") + ListeKuerzel, wert, 0);
        }
    }
    if (DatenFkt)
        DatenFkt->Close();
    DestroyForm();
}

// Shows the list as a modal window from creation to destruction and answers whether a record was
// taken over. The numbered trace steps show how far a call got.
bool TDatenListeCtrl::Execute()
{
    bool ok = false;
    try {
        Trace(QStringLiteral("1"));
        ErstelleForm(nullptr, false);
        Trace(QStringLiteral("2"));
        ok = DatenListeForm && DatenListeForm->ShowTransparentModal(nullptr) == mrOk;
        Trace(QStringLiteral("3"));
        // Called while the form still exists, so PostShow can read from it; DestroyForm follows on
        // both the normal and the failing path.
        PostShow(ok);
        Trace(QStringLiteral("4"));
    } catch (...) {
        // The window goes; the failure goes on to the caller's handler,
        // which shows it.
        DestroyForm();
        throw;
    }
    Trace(QStringLiteral("5"));
    DestroyForm();
    Trace(QStringLiteral("6"));
    return ok;
}

// Creates the form and its list controller on the first call. Later calls reuse the existing form
// and repeat only the part after that block: hint, theme, list refresh and PostCreate. A callback
// given to such a later call has no effect.
void TDatenListeCtrl::ErstelleForm(TDatenNotifyEvent Fktuebernahme, bool gross)
{
    if (!DatenListeForm) {
        Trace(QStringLiteral("7"));
        // Noted before the std::move in the next statement, after which Fktuebernahme can no
        // longer be relied on.
        const bool mitEvent = bool(Fktuebernahme);
        DatenListeForm = new TDatenListeForm(AOwner, this, MitUebernahme, gross, Caption, std::move(Fktuebernahme));
        Trace(QStringLiteral("8"));
        if (QLayout* l = DatenListeForm->layout())
            l->activate();
        // Comes before ErstelleBrowCtrl, so the browser has its real size when the controller
        // starts to work with it.
        dlAusstehendeGroessen(DatenListeForm);
        ErstelleBrowCtrl();
        Trace(QStringLiteral("9"));
        if (mitEvent && BrowCtrl && BrowCtrl->panelsuchetop) {
            // The flat embedded look of a list with a search panel above it.
            Trace(QStringLiteral("10"));
            ThpBrow* b = DatenListeForm->Brow;
            if (ToLayout)
                ToLayout->BrowserXv4(b);
            b->SetOnDoBrowMax([this](QObject* s) { BrowMaxGeaendert(s); });
            if (oSetups && oSetups->getLayout()->BrowUebernahmeMax)
                b->Setbrowmax();
        }
    }
    Trace(QStringLiteral("11"));
    Trace(QStringLiteral("12"));
    TDatenListeForm* f = DatenListeForm;
    if (!HinweisUnterSchaltern.isEmpty()) {
        f->lHinweisUnterSchaltern->setText(HinweisUnterSchaltern);
        f->lHinweisUnterSchaltern->show();
        if (!LinkUnterSchaltern.isEmpty()) {
            QFont fnt = f->lHinweisUnterSchaltern->font();
            fnt.setUnderline(true);
            setzeEigeneSchrift(f->lHinweisUnterSchaltern, fnt);
            // TColor keeps blue in the highest of its three bytes and red in the lowest, the
            // reverse of the usual web notation.
            setzeSchriftfarbe(f->lHinweisUnterSchaltern, TColor(0xFF0000)); // blue
            f->lHinweisUnterSchaltern->setCursor(Qt::PointingHandCursor);
        }
    }
    f->SetThemaMusterID();
    Trace(QStringLiteral("13"));
    if (BrowCtrl) {
        // Builds the sort list and sorts by it, which calls back into the list controller through
        // the events bound in baueKomponenten; BrowCtrl must therefore already be in place.
        BrowCtrl->UpdateBrow();
        if (oWinskal && oWinskal->vergroessert(f))
            (void)f->Brow->RefreshBrow(false);
    }
    PostCreate();
    // Follows PostCreate, which may have changed what is visible in the button bar.
    f->pFormResize();
    Trace(QStringLiteral("14"));
    Aktiv = true;
}

// Carries the controller's switches over to the buttons and menu entries. Button and menu entry
// for the same command hang on the same switch, so they appear and disappear together.
void TDatenListeCtrl::PostCreate()
{
    TDatenListeForm* f = DatenListeForm;
    if (!f)
        return;
    f->setProperty("HelpContext", HelpIndex);
    f->btnSuchexv4->setVisible(MitSuche);
    f->btnEndexv4->setVisible(MitUebernahme);
    f->menueitemUebernahme->setVisible(MitUebernahme);
    f->MenuItemNeu->setVisible(MitNeu);
    f->MenuItemAendern->setVisible(MitAendern);
    f->MenuItemLoeschen->setVisible(MitLoeschen);
    f->MenuItemSuche->setVisible(MitSuche);
    f->MenuItemDruck->setVisible(MitDruck);
    f->menuitemZusatzfunktion1->setVisible(MitZusatzfunktion1);
    f->menuitemZusatzfunktion2->setVisible(MitZusatzfunktion2);
    f->menuitemZusatzfunktion1->setText(Zusatzfunktion1caption);
    f->menuitemZusatzfunktion2->setText(Zusatzfunktion2caption);
}

// Brings the created form to the screen, either by moving its content into the host panel aufpanel
// or as a window of its own. It expects ErstelleForm to have run and does nothing without a form.
void TDatenListeCtrl::showform()
{
    TDatenListeForm* f = DatenListeForm;
    if (!f)
        return;
    QWidget* host = aufpanel;
    if (host) {
        // setParent hides the widget in Qt, hence the explicit show further down. From here on
        // pForm is not deleted with the form; DestroyForm has to take care of it.
        f->pForm->setParent(host);
        dockLayout(host)->addWidget(f->pForm);
        if (ToLayout && ToLayout->UseThemes())
            setzeFarbe(host, ToLayout->ColorSwitch_gc(farbe(host), QStringLiteral("Panel"), QStringLiteral("Hintergrund")));
        f->VisibleRand(true);
    }
    Aktiv = true;
    if (host) {
        host->resize(f->Brow->width(), f->Brow->height());
        f->pForm->show();
    } else {
        // A window of its own: the list keeps 50 pixels to either side.
        ThpForm* skal = oProgrammFkt ? dynamic_cast<ThpForm*>(oProgrammFkt->GetHauptSkalForm()) : nullptr;
        // Scaled by the main form if there is one, else by the list's own form.
        const int rand = (skal ? skal : f)->Wert2ScreenX(50, eFontFaktorWidth);
        f->panelrandlinks->resize(rand, f->panelrandlinks->height());
        f->panelrandrechts->resize(rand, f->panelrandrechts->height());
        f->show();
    }
    f->pFormResize();
    // The flag is set just around this one call, so later resizes follow the browser's normal
    // rules again.
    f->Brow->resizeerzwingen = true;
    f->Brow->ResizePrim();
    f->Brow->resizeerzwingen = false;
}

// Creates and shows the form while the host's parent is locked against drawing. The unlock stands
// on both paths, because an exception would otherwise leave that window locked; gesperrt makes
// sure that only a lock obtained here is released.
void TDatenListeCtrl::ErstelleUndShowForm(TDatenNotifyEvent Fktuebernahme, bool gross)
{
    QWidget* eltern = aufpanel ? aufpanel->parentWidget() : nullptr;
    const bool gesperrt = eltern && oScreenSS && oScreenSS->Lockwindow(eltern, QStringLiteral("DatenListe"));
    try {
        ErstelleForm(std::move(Fktuebernahme), gross);
        showform();
    } catch (...) {
        if (gesperrt)
            oScreenSS->Unlockwindow(eltern, QStringLiteral("DatenListe"));
        throw;
    }
    if (gesperrt)
        oScreenSS->Unlockwindow(eltern, QStringLiteral("DatenListe"));
}

// Changes just the Aktiv flag and touches no window. The answer is true for the call that cleared
// it and false for a repeated one.
bool TDatenListeCtrl::hideform()
{
    if (!Aktiv)
        return false;
    Aktiv = false;
    return true;
}

// Can be called repeatedly: without a form it ends after releasing the list controller, which
// happens first because that object unhooks itself from the form's browser.
void TDatenListeCtrl::DestroyForm()
{
    BrowCtrl.reset();
    if (!DatenListeForm)
        return;
    TDatenListeForm* f = DatenListeForm;
    // Cleared before the deletion, so code that runs while the form is being destroyed finds no
    // form through this controller.
    DatenListeForm = nullptr;
    // An embedded list's panel lives in the host: it goes with the form.
    if (f->pForm && f->pForm->parentWidget() != f)
        delete f->pForm;
    delete f;
}

void TDatenListeCtrl::LinkUnterSchalternClick()
{
    if (!LinkUnterSchaltern.isEmpty() && oWebSS)
        oWebSS->Go2Internet(LinkUnterSchaltern);
}

ThpPaintPanel* TDatenListeCtrl::FormPanel() const
{
    return DatenListeForm ? DatenListeForm->pForm : nullptr;
}

ThpBrow* TDatenListeCtrl::FormBrow() const
{
    return DatenListeForm ? DatenListeForm->Brow : nullptr;
}

void TDatenListeCtrl::BrowMaxGeaendert(QObject* Sender)
{
    (void)Sender;
    // Remembers in the settings whether the list was maximized; ErstelleForm consults that setting
    // when it builds the embedded look.
    if (oSetups && DatenListeForm)
        oSetups->Layout.BrowUebernahmeMax = DatenListeForm->Brow->browmax;
}

bool TDatenListeCtrl::Neu()
{
    return DatenFkt && DatenFkt->Neu(AOwner.data(), BrowCtrl.get());
}

bool TDatenListeCtrl::Aendern()
{
    // -1 stands for "no particular record": the list's current one is then fetched by VorAendern.
    return DatenFkt && DatenFkt->Aendern(AOwner.data(), BrowCtrl.get(), -1);
}

void TDatenListeCtrl::Suche()
{
    if (DatenFkt)
        DatenFkt->Suche(BrowCtrl.get());
}

bool TDatenListeCtrl::Loeschen()
{
    return DatenFkt && DatenFkt->Loeschen(BrowCtrl.get(), -1);
}

void TDatenListeCtrl::Drucken()
{
    if (BrowCtrl)
        BrowCtrl->Zeilendruck();
}

bool TDatenListeCtrl::Uebernahme()
{
    // Stores the current record's reference in UebernahmeRef, where it remains after the form has
    // gone. With a controller but no record, GetRef sets it to 0 and the answer is false.
    return BrowCtrl && BrowCtrl->GetRef(UebernahmeRef);
}

} // namespace melvok
