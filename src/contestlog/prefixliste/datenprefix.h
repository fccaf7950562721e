#pragma once
// The prefix list: the main prefix table in the list window, in three views
// (long list, short list, thumbnails), sorted by DXCC or by entity name,
// to pick an entity (the QSO change dialog) or to delete entries.

#include "ui/browser/datenbrowctrl.h"
#include "ui/browser/datenliste.h"
#include "ui/forms/layoutbasis.h"

#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class QPainter;

namespace melvok {

class TdbPrefix;
class TBrowDBDaten;

class TDatenPrefixBrowCtrl : public TDatenBrowCtrl {
public:
    // Init: views, identity, calculated fields, starts on Keynr.
    TDatenPrefixBrowCtrl(ThpBrow* brow, bool Uebernahme, const QString& VonLoc, int Keynr, bool Karte,
                         TdbBase* dbFeld, ThpForm* Skalform, enumbrLayoutInhalt ebrLayout, bool klein);
    ~TDatenPrefixBrowCtrl() override;

    void reinit(int Keynr);
    QString DoBrowGetCalcField(const QString& Fieldname, TdbPrefix& dbPrefix);
    void DoBrowCalcFields(TBrowDBDaten& DataSet);
    void DoBrowBuildRow(RowRec& RR) override;
    void DoBrowSetHeaderFooter() override;
    void DoBrowInitSortList() override;
    int DoBrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey) override;
    TKeyStr DoBrowSuchFeld2KeyStr() override;
    // The long list's cell drawing: with flags in lists on, the first
    // column gets the grid's cell colour, a red cross when its text begins
    // with "-", and the focus rectangle.
    void PrefixBrowOnDrawColumnCell(QPainter& Canvas, QObject* Sender, const QRect& Rect, int DataCol,
                                    const QString& Column, const QString& Text, TGridDrawState State);

    // The texts of one entry (the view decides some of them).
    QString prefixText(TdbPrefix& p, enumbrLayoutInhalt ansicht) const;
    static QString dxccText(TdbPrefix& p, enumbrLayoutInhalt ansicht);
    static QString deutsch(TdbPrefix& p);
    static QString nameText(TdbPrefix& p, enumbrLayoutInhalt ansicht);
    static QString bisText(TdbPrefix& p);
    static QString adifText(TdbPrefix& p);
    // Heading and distance from the own locator; empty without a locator.
    static void richtungEntfernung(TdbPrefix& p, QString& richtung, QString& entfernung);
    // The key's low key: "A" for 7, "H" + separator + "1" for 14.
    QString lowKey(int Keynr) const;
    int aktKey() const;

    QString VonLoc;
    bool AufKarteWin = false;
    bool klein = false;

private:
    TdbPrefix& zeilenTabelle();
    std::unique_ptr<TdbPrefix> dbPrefixBuildrow;
};

class TDatenPrefixListeCtrl : public TDatenListeCtrl {
public:
    // Init: the main prefix table, the list's short name "liPref", the
    // caption "Präfix".
    TDatenPrefixListeCtrl(QWidget* AOwner, bool MitUebernahme, const QString& VonLoc, int Keynr, bool Karte,
                          QWidget* Aufpanel, bool klein);
    void ErstelleBrowCtrl() override;
    TDatenPrefixBrowCtrl* prefixBrowCtrl() const { return static_cast<TDatenPrefixBrowCtrl*>(BrowCtrl.get()); }

    QString VonLoc;
    int Keynr = 14;
    bool Karte = false;
};

class TDatenPrefixFkt : public TDatenFkt {
public:
    using TDatenFkt::Aendern;
    using TDatenFkt::Loeschen;
    using TDatenFkt::Neu;
    bool Aendern(qint64, QObject*) override { return false; }
    bool Neu(qint64&, QObject*) override { return false; }
    bool Loeschen(const QStringList& TS) override;
    bool Open() override { return true; }
    void Close() override {}

    // Opens the list for a pick: modal without panel (HoleRef is the
    // entry taken over, else 0); with a panel a toggle that shows the list
    // in it or closes it.
    void HolePrefixPrefix(const QString& vloc, QWidget* AufPanel, QWidget* RefControl,
                          const TDatenNotifyEvent& FktUebernahme, bool klein);
    QString HolePrefixPrefixErgebnis(QString& dxcc);
    void BeendeHolePrefixPrefix();
    void ExportAlle() {}

    qint64 HoleRef = 0;
    std::unique_ptr<TDatenPrefixListeCtrl> PrefixListeCtrl;
};

// The one function object of the prefix list.
TDatenPrefixFkt& datenPrefixFkt();

} // namespace melvok
