#pragma once
// ToDBFkt: starts and stops the data layer as a whole.

#include "storage/recordfile/driver/ifdtypes.h"
#include "storage/sqlite/freierplatz.h"
#include "storage/table/dbtreiber.h"

#include <QString>
#include <functional>

namespace melvok {


class ToDBFkt {
public:
    ToDBFkt();
    ~ToDBFkt();
    ToDBFkt(const ToDBFkt&) = delete;
    ToDBFkt& operator=(const ToDBFkt&) = delete;

    // The do-nothing handle: opening a table on it creates nothing (result 1).
    TdbTreiber* DummyTreiber = nullptr;

    // True when the data layer is ready; false when the data folder cannot
    // be written or its disk is full, or a settings, logbook or contest database of the
    // operator's is no database, is damaged or cannot be written (shown in
    // one message, nothing written), the error reporter cannot be
    // installed or the record-file engine does not start (the connections
    // are then closed and the caller ends the program).
    bool Initialisiere_Datenbanken();
    // The message for a data folder that cannot be written or whose disk
    // has too little room left to open the databases (freierplatz.h), or
    // for the operator's databases that cannot be used (all of them named, with
    // what the operator can do and the database's words as the detail
    // line); empty when every one can.
    static QString pruefeEigeneDatenbanken();

    // What the start fills beyond opening its databases before its main
    // window shows: the database file it fills and the room that needs
    // (freierplatz.h). Installed by the layer that knows it (the prefix
    // data's first import); without one, or with no bytes, nothing more.
    struct TStartZusatz {
        QString datei;
        TPlatzZusatz platz;
    };
    using TStartZusatzAbfrage = std::function<TStartZusatz()>;
    static void setzeStartZusatz(TStartZusatzAbfrage abfrage);
    // Closes the record-file engine and every SQLite connection; openfilename
    // receives the file of a record-file driver still registered, else empty.
    void Schliesse_Datenbanken(QString& openfilename);
    // The record-file engine's question; true means yes.
    bool DBJaNeinFrage(const QString& DrName, IFDUserMsgType Msg);
    // The question text shown for a kind (empty for the kinds never asked).
    static QString frageText(const QString& DrName, IFDUserMsgType Msg);

    bool engineGestartet() const { return m_engineGestartet; }

    // Installed by the record-file engine's layer: the error reporter, the
    // start (false when it failed; its error is then already reported), the
    // error file name and the stop, which answers the file of a driver
    // still open.
    std::function<bool()> installiereFehlerbericht;
    std::function<void(const QString& name)> setzeFehlerdatei;
    std::function<bool()> engineStart;
    std::function<void(std::function<bool(const QString&, IFDUserMsgType)>)> setzeJaNeinFrage;
    std::function<QString()> engineStop;

private:
    bool m_engineGestartet = false;
};

extern ToDBFkt* oDBFkt;

} // namespace melvok
