#pragma once
// The record browser's key state: which key of which table it walks and
// between which keys. The SQL back ends read it to build their statements;
// the string grid's paging over these keys builds on the same object.

#include "core/text/keystr.h"

#include <QByteArray>
#include <cstdint>

namespace melvok {

class TdbTreiber;

// One row of the browser's screen of keys.
struct RowRec {
    QString IKS;             // the row's key, at most 50 characters
    qint64 Ref = 0;          // record reference; 0 or less: an empty row
    int Status = 0;          // 0 readable; -1 unreadable
    bool RowModified = false;
    bool RowBuilt = false;
    QByteArray Row;          // the row's text, cells separated by ";"
};

class TKBrowser {
public:
    // Over the table's driver handle: elements per row, rows, the key to
    // walk and its range. DatS and IsVarRec are accepted and not used.
    TKBrowser(TdbTreiber* ADriver, std::uint16_t NumberOfEltsPerRow, std::uint16_t NumberOfDSRows,
              std::uint16_t AKeyNr, const TKeyStr& LKey_, const TKeyStr& HKey_, bool SaveStat, void* DatS,
              bool IsVarRec);

    std::uint16_t NrOfEltsPerRow = 1;
    std::uint16_t DefNrOfDSRows = 20;
    bool SaveStatus = false;
    std::uint16_t FCurDSRow = 1;
    std::uint16_t FNrOfDSRows = 0;
    std::uint16_t KeyNr = 0;
    TdbTreiber* UsedDriver = nullptr;
    std::uint16_t AllocNrOfDSRows = 250;
    std::uint16_t AllocNrOfEltsPerRow = 1;
    TKeyStr LowKey_;
    TKeyStr HighKey_;
    bool StatusOK = true;
    // A row was taken over: mouse presses in the list are ignored from now on.
    bool SperreNachUebernahme = false;
};

// A key text as a key record and back (one byte per character).
TKeyStr browKeyStr(const QString& text);
QString browKeyText(const TKeyStr& k);

} // namespace melvok
