#pragma once
// TContestLogBrowCtrl: the controller behind every list of the QSOs of the
// current contest log (the log window's list and the QSO list window). It
// fills in what the list asks of its owner — column layout, calculated
// columns, sort lists, row texts — and owns the rules engine of the log
// window that uses it. The column widths go into the log header when it is
// freed.

#include "contest/definitions/contesttype.h"
#include "contest/tables/dbcontest.h"
#include "ui/browser/datenbrowctrl.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace melvok {

class TBrowDBDaten;
class TContLogAlle;
class ThpBrow;
class ThpForm;

// --- The list's texts, as pure functions ----------------------------------------------

// The header of the general layout (every contest type but '0'): the
// texts joined by ";". englisch chooses the English captions.
QString LogBrowKopfAllgemein(const TContestRec& rec, char16_t contesttyp, bool englisch);
// The field map of the general layout.
QString LogBrowFeldlisteAllgemein();
// Header and footer of the VHF layout for the list's key number; a key
// other than 1..4 gives a header of blanks and no footer.
QString LogBrowKopfUKW(int keyNr, std::uint8_t ukwMultiTyp, bool englisch, QString& fuss);
QString LogBrowFeldlisteUKW();
// An exchange cell: outside listener mode the report, a blank, the rest;
// contest 'z' drops every "/" from the received exchange.
QString LogBrowRSTZelle(const QString& rst, bool swl, char16_t contesttyp, bool empfangen);
// The QSL cell: the sent flag or a blank, then a blank and the received
// flag, or two blanks.
QString LogBrowQSLZelle(char gesendet, char empfangen);
// The points cell: the QSO's stored points, 0 on a band the log does not
// score (the QSO adds no point there).
QString LogBrowPunkteZelle(const TContestRec& rec, char bandcode, std::uint16_t punkte);

class TContestLogBrowCtrl : public TDatenBrowCtrl {
public:
    // Init: the rules engine of the log of qso, then the list over qso in
    // its detail view. aktBand and korrektur are accepted and not used.
    TContestLogBrowCtrl(ThpBrow* Brow, char16_t contesttyp, ThpForm* SkalForm, char aktBand, TdbContest* qso,
                        std::uint8_t korrektur);
    // Destroy: the column widths into the log header; any error is dropped.
    ~TContestLogBrowCtrl() override;

    std::unique_ptr<TdbContest> dbContestQSObuildrow;
    char16_t contesttyp = 0;
    TdbContest* dbContestQSO = nullptr;
    std::unique_ptr<TContLogAlle> contlogalle;

    void DoBrowSetHeaderFooter() override;
    void DoBrowInitSortList() override;
    int DoBrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey) override;
    void DoBrowBuildRow(RowRec& RR) override;
    // The calculated columns of the data set's current row.
    void DoBrowCalcFieldsLog(TBrowDBDaten& DataSet);
    // The text of calculated column Fieldname for the QSO in qso.
    void DoBrowGetCalcField(const QString& Fieldname, TdbContest& qso, QString& s, TdbContest* kopf);

private:
    bool ukw() const { return contesttyp == u'0'; }
    TdbContest& zeilenTabelle();
};

} // namespace melvok
