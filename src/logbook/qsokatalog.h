#pragma once
// The catalogue of the logbook table kinds: for each kind its table name,
// folder, database group, record sizes, legacy conversion and key count,
// and the builders of the column and key lists that a table is opened
// with. Column names come only from the project's field catalogue, checked
// as plain SQL names (TdbProject::SQLSpalte).

#include "logbook/logbuchrec.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/table/datbase.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace melvok {

class TdbProject;

// What a table of one kind is opened with.
struct TQSOArtDef {
    const char* DatName;   // fixed part of the table name ("" for none)
    int Ordner;            // folder of the settings (SetupDirIndex), -1: none
    enumTreiberTabelleGruppe Gruppe;
    int SizeRec;           // maximum record size
    int SizeVarRec;        // fixed part (equal: fixed-length record)
    enumDBKonvertTyp Konvert; // eQSOLXV3: eTreiberKonvertStd only for layout type 6
    int AnzKey;            // key count passed; -1: LBIndexe, -2: QSOIndexe
    bool proProject;       // one table per project (slot) or one for the program
};
// nullptr for eQSOImportA98 and eQSOLB6, which have no table.
const TQSOArtDef* QSOArtDef(enumQSO e);

// The table name of a kind for a project number (5 digits, zero-filled);
// eQSOLA2000 is named after the project's import file (without folder and
// extension). Empty for the kinds without a table.
QString QSOTabellenName(enumQSO e, std::int32_t projectNr, const QString& importDatei = QString());

// Kind codes of the native builders: 0 logbook, 6 second logbook handle,
// 1 QSO work table, 2 second QSO work table.
enum : int { eLbKindLog = 0, eLbKindQSO = 1, eLbKindQSO2 = 2, eLbKindLog2 = 6 };

// One column of a native table: its SQL name and its global column.
struct TLbSpalte {
    QString name;
    int GlobCNr = 0;
    bool sortItem = false; // one of the project's sort items (not an extra)
};
// The named columns of a native table of the project, in order (without
// "autore" and "Rec"): layout 9 the sort items, then the nine extra columns
// that are not there yet; layout 6 "Fe1".."Fek"; other layouts the sort
// items. A name that is no plain SQL name, or repeats one (in any letter
// case), gives no column.
QVector<TLbSpalte> LogbuchSpaltenPlan(TdbProject* p);
// The column texts of a native table ("name:string:KEY", ..., "autore",
// "Rec").
QStringList LogbuchSpalten(TdbProject* p, int kindCode);
// The native key list. k is the key count, nichtIsam whether the list is
// for a back end other than ISAM, istQSO whether the kind is a QSO work
// table. On such a back end a key part whose column the table does not
// have is left out (a key keeps its number).
void LogbuchSchluessel(TdbProject* p, const TLLogbuch& LL, int k, ToKeys& keys, int kindCode, bool nichtIsam,
                       bool istQSO);
// The legacy keys 1-16, with mitQSO also 17-19.
void A2000Schluessel(ToKeys& keys, bool mitQSO);

// The fixed column lists and keys.
QStringList AwardSpalten();
QStringList A2000Spalten();
QStringList QSLviaSpalten();
QStringList LogNotizSpalten();
// The award keys, with the ADIF names of columns 3, 15 and 1 of the project.
void AwardSchluessel(TdbProject* p, ToKeys& keys);
void QSLviaSchluessel(ToKeys& keys);
void LogNotizSchluessel(ToKeys& keys);

// A column name of the project's catalogue in a form (eProjectFeldSQL or
// eProjectFeldADIF), without quotes; empty unless it is a plain SQL name.
QString LbSQLName(TdbProject* p, int GlobCNr, std::uint8_t form = eProjectFeldSQL);

} // namespace melvok
