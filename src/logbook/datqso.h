#pragma once
// ToDatQSO: the table definition object of the logbook tables of every
// project (the kinds of enumQSO).

#include "logbook/logbuchrec.h"
#include "storage/table/datbase.h"

#include <QString>

namespace melvok {

class TdbProject;

class ToDatQSO : public ToDatBase {
public:
    // The kind of a project's table for a view: the logbook program
    // "ORVALIS" (exactly, case-sensitive) selects the legacy kinds.
    static enumQSO getEnumQSO(TdbProject* dbProjectFest, enumLbWas eLbWas);
    // The fixed name part of a kind (no project number); empty for
    // eQSOLXv3_2, eQSOImportA98 and eQSOLB6.
    static QString GetDatName(enumQSO was);
};

} // namespace melvok
