#pragma once
// The record-to-column mappings of the logbook tables. The record travels
// whole in the "Rec" blob; on the way into the table a mapping fills the
// key columns that the SQLite indexes sort on, on the way out it restores
// the few record fields that live only in columns (the record number, the
// fields of the fixed keys). The native and award mappings hold the
// project the table is opened for.

#include "logbook/logbuchrec.h"
#include "storage/sqlite/sqlitedriver.h"

namespace melvok {

class TdbProject;

// The cores, callable without a driver: InBuffer True copies columns into
// the record, False fills the columns from the record.
void LogbuchFelderZuordnenPrim(TdbProject* p, char* WorkBuffer, TSqliteFelder& Felder, bool InBuffer,
                               enumLbWas eLbWas);
void DXAWFelderZuordnenPrim(TdbProject* p, char* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, enumLbWas eLbWas);

// The mappings as the table layer calls them: the native ones for a view
// of project p's logbook, the award ones (eLbDXAW or eLbUndo) for p's.
FelderZuordnenProc LogbuchFelderZuordnen(TdbProject* p, enumLbWas eLbWas);
FelderZuordnenProc DXAWFelderZuordnen(TdbProject* p, enumLbWas eLbWas);
void A2000FelderZuordnen(char* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver& SQLTreiber);
void QSLviaFelderZuordnen(char* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver& SQLTreiber);
void LogNotizFelderZuordnen(char* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver& SQLTreiber);

} // namespace melvok
