#pragma once
// The generic list window: one table in a record browser with a row of
// buttons and a command menu for new, change, delete, extended search,
// print, take-over and two extra functions.
//
// TDatenFkt holds the data operations a data kind overrides; the form
// TDatenListeForm shows the list; TDatenListeCtrl, which a data kind
// derives to create its list controller, shows the form modally
// (Execute) or embedded on a panel of another window.

#include "ui/forms/hpform.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QAction;
class QProgressBar;
class QTimer;

namespace melvok {

class TdbBase;
class TDatenBrowCtrl;
class ThpBitBtn;
class ThpBrow;
class ThpPanel;
class ThpPaintPanel;
class TDatenListeCtrl;

// The step of a progress report of an extra function.
enum enumDatenListeFormFortschritt : std::uint8_t {
    eDatenListeFormFInit, eDatenListeFormFProgress, eDatenListeFormFEnd
};
using PFortschrittDatenListeForm = std::function<void(enumDatenListeFormFortschritt mode, int aktuell, int gesamt,
                                                      bool& abbruchangefordert)>;
using TDatenNotifyEvent = std::function<void(QObject* Sender)>;

// Record references are the tables' "hrowID" values, kept 64 bits wide.
class TDatenFkt {
public:
    virtual ~TDatenFkt() = default;

    PFortschrittDatenListeForm OnFortschritt;

    // --- Per data kind (the base does nothing and answers False) --------------
    virtual bool Aendern(qint64 aref, QObject* aowner);
    virtual bool Neu(qint64& aref, QObject* aowner);
    // TS: the references to delete, as decimal text.
    virtual bool Loeschen(const QStringList& TS);
    virtual bool Open() { return false; }
    virtual void Close() {}

    // --- Frames around them, with the list controller's hooks -------------------
    // A negative ref: the list's current record.
    virtual bool Aendern(QObject* aowner, TDatenBrowCtrl* BrowCtrl, qint64 ref);
    virtual bool Neu(QObject* aowner, TDatenBrowCtrl* BrowCtrl);
    // With a list controller the marked rows (or the current one) go.
    virtual bool Loeschen(TDatenBrowCtrl* BrowCtrl, qint64 ref);
    virtual void Suche(TDatenBrowCtrl* BrowCtrl) { (void)BrowCtrl; }
};

class TDatenListeForm : public ThpForm {
public:
    // Init: keeps the mode, the take-over event, the controller, the
    // caption and the large flag, builds the components and runs FormCreate.
    TDatenListeForm(QWidget* aowner, TDatenListeCtrl* Ctrl, bool ModeUebernahme, bool Gross, const QString& caption,
                    TDatenNotifyEvent FktUebernahme);
    ~TDatenListeForm() override;

    // --- Components -----------------------------------------------------------
    ThpPaintPanel* pForm = nullptr;
    ThpPaintPanel* prando = nullptr;
    ThpPaintPanel* prandol = nullptr;
    ThpPaintPanel* prandor = nullptr;
    ThpPaintPanel* prandu = nullptr;
    ThpPaintPanel* prandul = nullptr;
    ThpPaintPanel* prandur = nullptr;
    ThpPaintPanel* prandl = nullptr;
    ThpPaintPanel* prandr = nullptr;
    ThpPaintPanel* pFormInner = nullptr;
    ThpPanel* panelLogCheckTitel = nullptr;
    QLabel* lLogCheckTitel = nullptr;
    ThpPanel* panelCaptions = nullptr;
    ThpPanel* panelCaption = nullptr;
    ThpPanel* panelCaption1 = nullptr;
    QLabel* lCaption1 = nullptr;
    ThpPanel* panelrandlinks = nullptr;
    ThpPanel* panelrandrechts = nullptr;
    ThpBrow* Brow = nullptr;
    ThpPaintPanel* panelbuttonsxv4 = nullptr;
    ThpPanel* panelschalter = nullptr;
    ThpBitBtn* btnzusatz = nullptr;
    ThpBitBtn* btnSuchexv4 = nullptr;
    ThpBitBtn* btnabbruchxv4 = nullptr;
    ThpBitBtn* btnEndexv4 = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QLabel* lHinweisUnterSchaltern = nullptr;
    QMenu* PopupIOTA = nullptr;
    QAction* menueitemUebernahme = nullptr;
    QAction* MenuItemNeu = nullptr;
    QAction* MenuItemAendern = nullptr;
    QAction* MenuItemLoeschen = nullptr;
    QAction* MenuItemSuche = nullptr;
    QAction* MenuItemDruck = nullptr;
    QAction* menuitemZusatzfunktion1 = nullptr;
    QAction* menuitemZusatzfunktion2 = nullptr;
    QTimer* TimerPreload = nullptr;

    // --- Fields ---------------------------------------------------------------
    bool ModeUebernahme = false;
    TDatenListeCtrl* ctrl = nullptr;
    QString fCaption;
    bool Zusatzfunktionabbruchangefordert = false;
    bool gross = false;
    TDatenNotifyEvent FktUebernahme;
    QPoint pprandl, pprandr, pprando, pprandu, pprandol, pprandor, pprandul, pprandur;
    bool altshadow = false;
    // A double click took a record over; the queued close follows.
    bool uebernahmeErfolgt = false;

    // --- Operations -------------------------------------------------------------
    void OnFortschritt(enumDatenListeFormFortschritt mode, int aktuell, int gesamt, bool& abbruchangefordert);
    void VisibleRand(bool b);
    void SetCBounds(const QRect& cbounds, bool maximized);
    void getCBounds(QRect& cbounds, bool& maximized) const;
    void SetThemaMusterID() {} // acts only in the newer look
    ThpForm* GetSkalForm() override;
    void DoFormAfterMonitorDpiChanged(QObject* Sender, int OldDPI, int NewDPI) override;

    // --- Handlers ---------------------------------------------------------------
    void FormCreate();
    void FormShow();
    void FormResize();
    void pFormResize();
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift);
    void FormCloseQuery(bool& CanClose);
    void TimerPreloadTimer();
    void btnNeuClick();
    void btnAendernClick();
    void btnLoeschenClick();
    void btnSuchexv3Click();
    void MenuItemDruckClick();
    void btnEndexv3Click();
    void btnabbruchxv4Click();
    void btnzusatzClick();
    void menuitemZusatzfunktion1Click();
    void menuitemZusatzfunktion2Click();
    void lHinweisUnterSchalternClick();
    void BrowBrowDoppelKlick();
    void BrowBrowEnter();
    // What stood in for the window message after a double click: runs the
    // take-over event and closes with OK.
    void WMCloseNachDoppelklick();
    // The resize borders: press, move with the left button, release.
    void RandMouseDown(ThpPaintPanel* rand, QPoint global);
    void RandMouseMove(ThpPaintPanel* rand, QPoint global);
    void RandMouseUp();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void baueKomponenten();
    // AusForm, the command, InForm (also after a failure).
    void Befehl(const std::function<void()>& befehl);
    QPoint* pressPunkt(ThpPaintPanel* rand);
};

class TDatenListeCtrl {
public:
    TDatenListeCtrl() = default;
    // Destroy: frees the list controller and the table; an embedded list
    // slides shut and stores its bounds; then the data operations close and
    // the form goes.
    virtual ~TDatenListeCtrl();
    TDatenListeCtrl(const TDatenListeCtrl&) = delete;
    TDatenListeCtrl& operator=(const TDatenListeCtrl&) = delete;

    // --- Fields -------------------------------------------------------------------
    std::unique_ptr<TdbBase> browdbfeld;
    bool MitUebernahme = false;
    QPointer<QWidget> AOwner;
    int HelpIndex = 0;
    QString Caption;
    QPointer<TDatenListeForm> DatenListeForm;
    bool MitNeu = false, MitAendern = false, MitLoeschen = false, MitSuche = false, MitDruck = false;
    bool MitZusatzfunktion1 = false, MitZusatzfunktion2 = false;
    QString Zusatzfunktion1caption, Zusatzfunktion2caption;
    QString ListeKuerzel;
    QPointer<QWidget> aufpanel;
    bool klein = false;
    TDatenFkt* DatenFkt = nullptr;
    std::unique_ptr<TDatenBrowCtrl> BrowCtrl;
    qint64 UebernahmeRef = 0;
    PFortschrittDatenListeForm OnFortschritt;
    bool InZusatzFunktion = false;
    QString HinweisUnterSchaltern;
    QString LinkUnterSchaltern;
    bool Aktiv = false;

    // --- Virtual operations -------------------------------------------------------
    // Creates BrowCtrl over the form's browser; nothing in the base.
    virtual void ErstelleBrowCtrl() {}
    virtual void Init(QWidget* aOwner, bool aMitUebernahme, const QString& Kuerzel, QWidget* AufPanel, bool aklein);
    virtual void PostCreate();
    virtual void PostShow(bool result) { (void)result; }
    virtual bool Neu();
    virtual bool Aendern();
    virtual void Suche();
    virtual bool Loeschen();
    virtual void Drucken();
    virtual bool Uebernahme();
    virtual bool ListeZusatzfunktion1() { return false; }
    virtual bool ListeZusatzfunktion2() { return false; }
    virtual void StartePreloads() {}
    virtual void EntfernePreloads() {}

    // --- Operations ------------------------------------------------------------------
    bool Execute();
    void ErstelleForm(TDatenNotifyEvent Fktuebernahme, bool gross);
    void showform();
    void ErstelleUndShowForm(TDatenNotifyEvent Fktuebernahme, bool gross);
    bool hideform();
    void DestroyForm();
    void LinkUnterSchalternClick();
    ThpPaintPanel* FormPanel() const;
    ThpBrow* FormBrow() const;
    void BrowMaxGeaendert(QObject* Sender);

private:
    void Trace(const QString& schritt) const;
};

} // namespace melvok
