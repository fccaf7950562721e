#pragma once
// ThpBrowDBAbfrage, what the data grid and the painted list share as back
// ends over an SQLite table: the statement they ran last (so that it runs
// again only when something in it changed) and how it is forgotten when
// the data source starts afresh.

#include "core/text/keystr.h"
#include "ui/browser/browdaten.h"
#include "ui/browser/browsql.h"
#include "ui/browser/hpbrow.h"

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

    // An order text "a DESC,b" as the paging's order columns.
    static QVector<TBrowDBDaten::OrderSpalte> OrderSpalten(const QString& order);

protected:
    // True while the owner's table can be read through SQLite.
    bool SqlZugriff() const;
    // The statement of the owner's key, range and filter: order without
    // and with the descending switch, bound condition. It is remembered as
    // the last one, and a pending reference mode replaces RefMode.
    void NaechsteAbfrage(const TKeyStr& NewKeyStr, qint64 NewRef, enumBrowRefMode& RefMode, QString& sordert,
                         QString& sorderq, TSqlBedingung& swhere);
    // The data source starts afresh: the last statement, the owner's field
    // and header lists and the computed fields are forgotten and the data
    // set closed. Answers true when the owner's table lies in SQLite; the
    // table name and the computed-fields handler are then taken over.
    bool DatenquelleNeu(TBrowDBDaten& daten, bool reinit, std::function<void(TBrowDBDaten&)> calcFields);
    // The computed fields and the header they were made for are dropped.
    void FelderNeu(TBrowDBDaten& daten);
};

} // namespace melvok
