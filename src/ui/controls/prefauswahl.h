#pragma once
// TPrefAuswahl, the DXCC choice dialog "Auswahl DXCC": when a prefix look-up
// lands on a choice group that the QSO's own data cannot settle, the
// operator picks one candidate row, by click and OK, double click, or the
// arrow keys and Enter. TPrefAuswahl::AuswahlDXCC is the real choice behind
// the prefix look-up's hook; installAuswahlDXCCDialog() puts it there.

#include "refdata/prefixwahl.h"
#include "ui/forms/hpform.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;

namespace melvok {

class ThpBitBtn;
class ThpPanel;
class TdbPrefix;

class TPrefAuswahl : public ThpForm {
public:
    // init: the QSO's data (aDXCC is not used by the dialog); a date of 0
    // is today in UTC. Builds the window and its candidate table.
    TPrefAuswahl(const QString& aPref, const QString& aCall, const QString& aName, const QString& aQTH,
                 const QString& aDXCC, std::int32_t aDatum);
    // Destroy: frees ErgebnisPref, then the window.
    ~TPrefAuswahl() override;

    // The real choice (see installAuswahlDXCCDialog): settles the entity
    // without asking where it can, else asks; a choice made for a call is
    // kept as an own prefix. True when an entity was settled.
    static bool AuswahlDXCC(TdbPrefix& dbPrefix, const QString& aCall, const QString& aName, const QString& aQTH,
                            const QString& aDXCC, std::int32_t aDatum, bool aOhneDatum);

    // --- Components ----------------------------------------------------------
    ThpPanel* Panel1 = nullptr;
    QLabel* ltext3 = nullptr;
    QLabel* ltext1 = nullptr;
    QLabel* lQSO1 = nullptr;
    QLabel* lQSO2 = nullptr;
    ThpPanel* ptab = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    ThpBitBtn* btnEndexv4 = nullptr;
    ThpBitBtn* btnabbruchxv4 = nullptr;

    // --- Fields -----------------------------------------------------------------
    PrefArray PA;
    QPointer<ThpPanel> ptab2;
    QString pref, call, pname, qth;
    std::int32_t datum = 0;
    // The row panels: the header first, then one per candidate.
    std::vector<QPointer<ThpPanel>> panelUG;
    // The row taken, resolved for the date; made when a row is taken.
    std::unique_ptr<TdbPrefix> ErgebnisPref;
    // The table's units: the width of "8" and the height of "X" times 1.1,
    // in the window's font, as the table was built with them.
    int zeichenBreite = 0;
    int zeilenHoehe = 0;

    // --- Handlers --------------------------------------------------------------
    void FormCreate();
    void FormResize();
    void FormKeyDown(int key);
    void Edit1KeyDown(int key);
    void btnEndexv3Click();
    void btnAbbruchKeyDown(int key) { FormKeyDown(key); }
    void ZeileClick(QObject* Sender);
    void ZeileDblClick(QObject* Sender);

    // The candidate row selected (its Nr; 0 the header), -1 for none.
    int gewaehlteZeile() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void baueKomponenten();
    void ordneKopf();
    void baueTabelle();
    // Selects row panel k of panelUG (0 the header).
    void waehle(int k);
};

// Set while the dialog exists.
extern TPrefAuswahl* PrefAuswahl;

// Puts the dialog behind the prefix look-up's DXCC choice; until then the
// look-up takes the group's first candidate without asking.
void installAuswahlDXCCDialog();

} // namespace melvok
