#pragma once
// TContestBrowCtrl: the controller behind the main window's list of contest
// logs. It does the window's half of the start-up work on the data (the
// settings record, the active project, the prefix table, the header tables
// in the module object, the contest definition), carries out the commands
// on a log (new, change and start, delete) through the module object,
// supplies the list's row texts, headings, sort list and calculated date
// columns, and at the end stores the settings and closes the data layer.
//
// It derives from the generic list controller TDatenBrowCtrl: the main
// window binds its list's events to it, and it binds the list to the log
// headers of its contest type.

#include "contest/tables/contestrec.h"
#include "contest/tables/dbcontest.h"
#include "storage/sqlite/sqlitedb.h"
#include "ui/browser/datenbrowctrl.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace melvok {

class TBrowDBDaten;
class ThpForm;

// --- Texts of the list, as pure functions ------------------------------------

// The key number and range the list starts on for a contest type: from #2
// on key 1 ("Typ,Name") with the type code as one-character low and high
// key; below #2 key 3 (all logs by number) with empty keys.
int ContestBrowKeyBereich(char16_t contesttyp, QString& LKey, QString& HKey);
// The sort entries of the list, in order: "Name", "Datum".
QStringList ContestBrowSortListe();
// Sort entry i to its key number (i + 1) and the type's one-character range.
int ContestBrowSortList2Key(char16_t contesttyp, int i, QString& LKey, QString& HKey);
// What a quick search with text (upper-cased) keeps of the type's logs
// under key 1 ("Typ,Name") or 2 ("Typ,DatumVon"): the key range and a
// filter. The type stays the key's first part (trenner separates the
// parts): by name the names that begin with the text, in either letter
// case; by date the logs whose start date, as the list shows it
// ("dd.mm.yyyy"), begins with the text. An empty text gives the type's
// whole range and no filter.
struct ContestBrowSuche {
    QString low, high;
    TSqlBedingung filter;
};
ContestBrowSuche ContestBrowSuchBereich(char16_t contesttyp, int keyNr, const QString& text, const QString& trenner);
// A date cell: "dd.mm.yyyy" and three blanks, 13 blanks for no date.
QString ContestBrowDatumZelle(std::int32_t datum);
// The row text of a header for a key number; False (row left as it was)
// for a key without a row layout.
bool ContestBrowZeilenText(const TContestKopf& kopf, int keyNr, QString& zeile);
// Heading and footer of the string grid for a key number; False (no
// captions, no footer) for any other key. The heading is padded to 255.
bool ContestBrowUeberschrift(int keyNr, QString& ueberschrift, QString& fuss);
// The field list handed to the list with the heading.
QString ContestBrowFeldliste();
// A calculated date column of the data grid: "Datum (von)"/"Date (from)"
// and "Datum (bis)"/"Date (to)" as "dd.mm.yyyy"; empty for other names.
QString ContestBrowCalcFeld(const QString& Fieldname, const TContestKopf& kopf);
// The painted list's heading description for a key number (for the
// painted-list view, which the main window does not offer).
QString ContestBrowListeUeberschrift(int keyNr);

// The prefix-table error of the start, shown only when the table stays
// empty after the default data was offered: that the prefix file was not
// found or is empty, with grund (why) below where given; or, with datei,
// that the prefix data in that file, which is there, could not be read in,
// with the file and grund below.
QString ContestBrowPrefixFehlerText(const QString& datei = {}, const QString& grund = {});
// The version notice before a new log (caption and heading, text).
QString ContestBrowVersionsText(const QString& fensterCaption);
// The main window's line on newer versions: the web portal of the setting
// "Webportal", or the setting's name while it is empty.
QString ContestBrowHinweisUpdateText();

class TContestBrowCtrl : public TDatenBrowCtrl {
public:
    // Init: the data half of the start-up (settings record, project,
    // settings load, prefix table, header tables, contest definition, the
    // row-reading table), then binds the list Brow to the logs of type
    // welcher and shows it on its last row. Brow may be nullptr: then only
    // the data work runs.
    TContestBrowCtrl(ThpBrow* Brow, char16_t welcher, ThpForm* form, ThpForm* SkalForm);
    // Destroy: frees the tables, stores the settings and closes the data
    // layer for the whole program.
    ~TContestBrowCtrl() override;

    // --- Fields ------------------------------------------------------------
    std::unique_ptr<TdbContest> dbContestbuildrow;
    char16_t contesttyp = 0;
    char16_t suchetyp = 0; // not used by this program
    ThpForm* Form = nullptr;

    // --- Commands on a log -------------------------------------------------
    // The log window for log aref. False when the log could not be
    // started there (said in one message): no summary follows then.
    bool Start(std::int64_t aref, bool neu);
    // A new log through the set-up window; with mitMeldung the version
    // notice first, the first time in a program run only. A disk without
    // room for a log (logplatz.h) is said instead, with no set-up window.
    std::int64_t Neu(bool mitMeldung);
    // The version notice, when this program run has not shown it yet.
    // The main window shows it as it opens, so that "Neu" later goes
    // straight to the set-up window: a notice opening after the click
    // would take the keys the operator types for the set-up window.
    void VersionsHinweis();
    bool Aendern(std::int64_t aref);
    void NachContest();
    // Asks twice, then deletes the whole log. False when the operator
    // declined or the log was not deleted (a failure is reported).
    [[nodiscard]] bool Loesche(std::int64_t aRef);
    void ResetContestTyp(char16_t c);
    void InitSuchBegriffe(char16_t contesttyp) { (void)contesttyp; }

    // --- The list's hooks ------------------------------------------------------
    void DoBrowSuche(TSuchManager* manager, bool flag) override;
    void DoBrowBuildRow(RowRec& RR) override;
    void DoBrowSetHeaderFooter() override;
    void DoBrowInitSortList() override;
    int DoBrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey) override;
    // The quick search of the type's logs by name or date
    // (ContestBrowSuchBereich); under other keys the browser's own.
    bool DoOnSuchfeldchange(const QString& ss) override;
    // The calculated date columns of the data grid's row being read.
    void DoBrowCalcFieldsBrow(TBrowDBDaten& DataSet);
    QString DoBrowGetCalcField(const QString& Fieldname, TdbContest& dbContestKopf);
    // The row text of the header with record reference ref under the list's
    // key, read through the row table (the module's header table is never
    // moved). False when the record is gone or the key has no row layout.
    bool ZeilenTextVonRef(std::int64_t ref, QString& zeile);

    // --- The list's state ---------------------------------------------------------
    // The record reference of the list's current row; 0 for none.
    std::int64_t GetCurrentDatRef() const;
    // The list's current key number; 0 without a list.
    int GetCurrentKeyNr() const;
    // Positions the list: on the header ref (eBrowRefExakt), or with ref 0
    // on its last row (eBrowRefLetzte).
    void SetAndUpdateBrowser(std::int64_t ref);
};

} // namespace melvok
