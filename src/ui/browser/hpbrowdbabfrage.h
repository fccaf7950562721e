#pragma once
// ThpBrowDBAbfrage, what the data grid and the painted list share as back
// ends over an SQLite table: the statement they ran last (so that it runs
// again only when something in it changed) and how it is forgotten when
// the data source starts afresh.

#include "ui/browser/browdaten.h"
#include "ui/browser/browsql.h"

#include <functional>

namespace melvok {

class ThpBrow;

class ThpBrowDBAbfrage {
public:
    explicit ThpBrowDBAbfrage(ThpBrow* aowner) : owner(aowner) {}

    ThpBrow* owner = nullptr;
    QString altsqltext;
    int altlimit = 0;
    QString altgroupby;
    int FDAnzCalcFields = 0;
    QString FDCalcFields;
    bool warbeforeopen = false;
    bool inqueryopen = false;
    bool lastdataquery_orderstandard = true;
    QString lastdataquery_sordert;
    QString lastdataquery_sorderq;
    TSqlBedingung lastdataquery_swhere;
    QString lastdataquery_fdheader;
    TKeyStr lastdataquery_NewKeyStr;
    qint64 lastdataquery_NewRef = 0;
    enumBrowRefMode lastdataquery_RefMode = eBrowRefExakt;
    QString QTableName;
    QString altFDHeader;
    enumBrowRefMode naechsterRefMode = eBrowRefExakt;

protected:
    // The data source starts afresh: the last statement, the owner's field
    // and header lists and the computed fields are forgotten and the data
    // set closed. Answers true when the owner's table lies in SQLite; the
    // table name and the computed-fields handler are then taken over.
    bool DatenquelleNeu(TBrowDBDaten& daten, bool reinit, std::function<void(TBrowDBDaten&)> calcFields);
    // The computed fields and the header they were made for are dropped.
    void FelderNeu(TBrowDBDaten& daten);
};

} // namespace melvok
