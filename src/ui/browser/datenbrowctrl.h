#pragma once
// TDatenBrowCtrl: the base of the list controllers that stand behind one
// list window's record browser. The window's form binds the browser's
// events to its own methods, which call the matching virtual operations
// here; the controllers of the main window's log list, the log window's
// QSO list and the prefix list derive from it. The generic list window
// calls its before- and after-hooks around adding, changing and deleting.

#include "core/text/keystr.h"
#include "ui/browser/kbrowser.h"
#include "ui/forms/controls.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;

namespace melvok {

class TdbBase;
class ThpBrow;
class ThpForm;
// The search rule manager of the search panel (subsystem 10); only the new
// look runs a search through it.
class TSuchManager;

class TDatenBrowCtrl {
public:
    // Init: keeps browser, table, scaling form and Uebernahme, switches the
    // grids' default drawing off and takes the browser's quick-search
    // changes (DoOnSuchfeldchange). The view argument has no effect.
    TDatenBrowCtrl(ThpBrow* Brow, bool Uebernahme, TdbBase* dbFeld, ThpForm* SkalForm, enumbrLayoutInhalt ebrLayout);
    // The browser belongs to the form and outlives the controller: it no
    // longer calls into this object.
    virtual ~TDatenBrowCtrl();
    TDatenBrowCtrl(const TDatenBrowCtrl&) = delete;
    TDatenBrowCtrl& operator=(const TDatenBrowCtrl&) = delete;

    // --- Fields -------------------------------------------------------------
    bool inDrawFlaggeInZelle = false;
    int ID = 0; // 0: the browser's BrowID
    TdbBase* browdbFeld = nullptr;
    QPointer<ThpBrow> brow;
    ThpForm* SkalForm = nullptr;
    // The search panel above the list belongs to the new look; this
    // program never creates it.
    QWidget* panelsuchetop = nullptr;
    std::function<void(QObject* Sender)> DoNachBtnSuche;
    bool Uebernahme = false;

    // --- Virtual operations ---------------------------------------------------
    // The painted list's heading, row panel and colours (bound only in the
    // new look, which this program never switches on).
    virtual void DoBrowDrawDBListeUeberschrift() {}
    virtual void DoBrowDrawDBListePanel(QWidget* grid, int index) { (void)grid; (void)index; }
    virtual void DoBrowDBListeColors() {}
    virtual void DoBrowSuche(TSuchManager* manager, bool flag) { (void)manager; (void)flag; }
    // The browser's quick search changed: the browser searches itself
    // (answer False) after the search-done event.
    virtual bool DoOnSuchfeldchange(const QString& ss);
    virtual void DoBrowBuildRow(RowRec& RR) { (void)RR; }
    virtual void DoBrowSetHeaderFooter() {}
    virtual void DoBrowInitSortList() {}
    // Key number and key range of sort entry i; 1 unless a controller maps.
    virtual int DoBrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey);
    virtual void Zeilendruck() {}
    // The quick-search text, upper-cased, as key.
    virtual TKeyStr DoBrowSuchFeld2KeyStr();
    virtual void DoBrowTextausZelle(QObject* Sender, int ACol, int ARow, const QString& Value)
    {
        (void)Sender;
        (void)ACol;
        (void)ARow;
        (void)Value;
    }
    virtual bool DoBrowTextSelectCell(QObject* Sender, int ACol, int ARow, const QString& Header)
    {
        (void)Sender;
        (void)ACol;
        (void)ARow;
        (void)Header;
        return false;
    }

    // --- Record operations around adding, changing and deleting ------------------
    bool GetRef(qint64& aref);
    // The references of the records to delete, as decimal text: the current
    // row's. False when the list has no current record.
    bool VorLoeschen(QStringList& TS);
    // After a delete that succeeded the list keeps its place.
    void NachLoeschen(bool ok);
    bool VorAendern(qint64& aref);
    // After a change, a new record or a search that succeeded the list
    // stands on the record aref.
    void NachAendern(bool ok, qint64 aref);
    bool VorNeu() { return true; }
    void NachNeu(bool ok, qint64 aref) { NachAendern(ok, aref); }
    bool VorSuche() { return true; }
    void NachSuche(bool ok, qint64 aref) { NachAendern(ok, aref); }
    // The browser collects its column layout.
    void SchreibeSpalten();

    // Rebuilds the sort list keeping the selected entry and re-sorts.
    void UpdateBrow();
    // Row height from the settings again, then a refresh. Log, LE and the
    // project have no effect.
    void AktualisiereListenVonRechts(bool MitSpalten, bool Log, bool LE, bool Update);

private:
    void Trace(const QString& s, int level) const;
};

} // namespace melvok
