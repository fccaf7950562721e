#pragma once
// TContestBrow: the program's main window. It shows the contest logs of the
// current contest type with the commands on them (new log, start, delete,
// help, close), the contest's title text and picture, two hint lines about
// newer program versions and three buttons at the lower left (call file,
// prefix file, the maker's other programs). It owns the list controller
// TContestBrowCtrl, which does the start-up work on the data and carries
// out the commands through the module object.
//
// The list of logs is the list control Brow (client-aligned in
// panelContest between the header strip and the bottom panel); its events
// go to the window's Brow... handlers, which forward to the controller.

#include "shell/updatebuttons.h"
#include "ui/forms/hpform.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QFrame;
class QLabel;
class QProgressBar;

namespace melvok {

class TBrowDBDaten;
class TContestBrowCtrl;
class ThpBitBtn;
class ThpBrow;
class ThpPanel;
class ThpPaintPanel;
struct RowRec;
struct TKeyStr;

// The main window's help contexts: the window's own (F1) and the start page
// (the help button).
inline constexpr int kHilfeKontextHauptfenster = 310110018;
inline constexpr int kHilfeKontextStart = 1;

class TContestBrow : public ThpForm, public TUpdateFenster {
public:
    // The ordinary creation (the program's main form); the data layer must
    // already run.
    explicit TContestBrow(QWidget* owner, char16_t welcher = u'U');
    ~TContestBrow() override;

    // Host entry: empties the module's ImportDateiname, then the ordinary
    // creation for type welcher.
    static std::unique_ptr<TContestBrow> initDirekt(QWidget* AOwner, char16_t welcher);
    void initMitDaten(char16_t welcher, std::int64_t ContestRef);

    ThpForm* GetSkalForm() override { return this; }

    // --- Components, in creation order -----------------------------------
    ThpPaintPanel* pFormContestBrow = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* imglinks_ = nullptr;
    QLabel* imgtitelsseparat = nullptr;
    QLabel* lworked = nullptr;
    QLabel* MenueBeenden = nullptr;
    QLabel* lCopyright = nullptr;
    QLabel* lhinweisupdate = nullptr;
    QLabel* lhinweisupdate2 = nullptr;
    ThpBitBtn* btncallupdate = nullptr;
    ThpBitBtn* btnprefixupdate = nullptr;
    ThpBitBtn* btnweitereProgs = nullptr;
    ThpPanel* panelabgleich = nullptr;
    QLabel* lbeendet = nullptr;
    QProgressBar* ProgressBar = nullptr;
    ThpPaintPanel* panelContest = nullptr;
    ThpPanel* PanelDXOben = nullptr;
    ThpBrow* Brow = nullptr;
    ThpPaintPanel* PanelUnten = nullptr;
    QFrame* bevelunten = nullptr;
    ThpPaintPanel* panelbuttonsXv4 = nullptr;
    ThpBitBtn* btnHilfeXv4 = nullptr;
    ThpBitBtn* btnNeuxv4 = nullptr;
    ThpBitBtn* btnAendernXv4 = nullptr;
    ThpBitBtn* btnKopiexv4 = nullptr;
    ThpBitBtn* btnLoeschenXv4 = nullptr;
    ThpBitBtn* btnendeXv4 = nullptr;
    QFrame* bevelunten2 = nullptr;
    ThpBitBtn* btninfo = nullptr;

    // --- Fields ---------------------------------------------------------------
    char16_t ContestTyp_ = u'U';
    bool InAbgleich = false;
    bool Abgleichabbruchangefordert = false;
    bool allwindowlocked = false;
    QString lcopyrightcaption;
    char16_t lasthistorycontesttyp = 0; // newer window look only
    std::unique_ptr<QStringList> tscontrollisthistory;
    QPointer<QWidget> VonForm;
    std::unique_ptr<TContestBrowCtrl> ContestBrowCtrl;
    bool keinResize = false;
    bool aktiv = false; // not used by this program
    int eNebenFkt = 0;  // not used by this program
    QString sNebenFktParam;

    // --- Operations -------------------------------------------------------------
    void FormCreate();
    void FormShow();
    void pFormContestBrowResize();
    void PanelUntenResize();
    void ZeigeContestTypTitel(char16_t typ, bool ohneCaption);
    void FormCloseQuery(bool& CanClose);
    void PreFormDestroy();

    void btnNeuxv3Click(bool vomKnopf = true);
    void btnAendernXv3Click();
    void btnLoeschenXv3Click();
    void btnHilfeXv3Click();
    void btnendexv3Click();
    void MenueBeendenClick();
    void btnweitereProgsClick();
    void btnprefixupdateClick();
    void btncallupdateClick();
    // The update commands' view of the window.
    void SetzeKnopfCaption(TUpdateKnopf knopf, const QString& caption) override;
    void SetzeInAbgleich(bool b) override;
    bool AbbruchAngefordert() const override { return Abgleichabbruchangefordert; }
    QObject* UpdateOwner() const override { return const_cast<TContestBrow*>(this); }
    void lCopyrightClick();
    void btnKopiexv3Click() {}
    void btnStartClick();
    // --- The list's events ----------------------------------------------------
    void BrowBuildRow(RowRec& RR);
    void BrowSetHeaderFooter();
    void BrowInitSortList();
    // The key number of sort entry i; 1 without a controller.
    int BrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey);
    void BrowCalcFields(TBrowDBDaten& DataSet);
    // The list reports a double click or Enter.
    void BrowBrowDoppelKlick();
    // The list's own delete asks first: twice, True only for two yes.
    bool BrowBefore_Loesch();
    // The list's own delete itself: the whole log, as "Löschen" deletes
    // it, never the header row alone (see the source).
    bool BrowDatensatz_Loeschen();
    // The list gets or loses the focus: "Starten" is the default button
    // while the list holds it.
    void BrowEnter();
    void BrowExit();
    void DoNachBtnSuche() {}
    // The help command with a context: our help window at its page.
    bool DoOnHelp(int Command, std::int64_t Data, bool& CallHelp);

    // The frame of the list must at least hold 10 units and these buttons.
    int mindestRahmenBreite();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void baueKomponenten();
    int W(int i) { return Wert2ScreenX(i, eFontFaktorWidth); }
    int H(int i) { return Wert2ScreenX(i, eFontFaktorHeight); }
    bool m_beendet = false;
    QMetaObject::Connection m_fokusVerbindung;
    // A button's height as the passes made it, and the picture's own size.
    int m_knopfHoehe = 0;
    QSize m_bildGroesse{100, 100};
};

// The main window variable: the one main window while it exists.
extern TContestBrow* ContestBrow;

} // namespace melvok
