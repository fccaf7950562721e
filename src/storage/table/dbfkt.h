#pragma once
// ToDBFkt: starts and stops the data layer as a whole.

#include "storage/table/dbtreiber.h"

#include <QString>
#include <functional>

namespace melvok {

// What the record-file engine asks the user about.
enum IFDUserMsgType : std::uint8_t {
    IUNone, IULockViolation, IULockRec, IULockFile, IURecDeleted, IUIndexDefect, IUFileNotExist,
    IUDriveNotReady, IUNoPathOrDriveNotReady
};

class ToDBFkt {
public:
    ToDBFkt();
    ~ToDBFkt();
    ToDBFkt(const ToDBFkt&) = delete;
    ToDBFkt& operator=(const ToDBFkt&) = delete;

    // The do-nothing handle: opening a table on it creates nothing (result 1).
    TdbTreiber* DummyTreiber = nullptr;

    // True when the data layer is ready; false only when the error reporter
    // cannot be installed.
    bool Initialisiere_Datenbanken();
    // Closes the record-file engine and every SQLite connection; openfilename
    // receives the file of a record-file driver still registered, else empty.
    void Schliesse_Datenbanken(QString& openfilename);
    // The record-file engine's question; true means yes.
    bool DBJaNeinFrage(const QString& DrName, IFDUserMsgType Msg);
    // The question text shown for a kind (empty for the kinds never asked).
    static QString frageText(const QString& DrName, IFDUserMsgType Msg);

    bool engineGestartet() const { return m_engineGestartet; }

    // Installed by the record-file engine's layer: the error reporter, the
    // start (which ends the program itself when it fails), the error file
    // name and the stop, which answers the file of a driver still open.
    std::function<bool()> installiereFehlerbericht;
    std::function<void(const QString& name)> setzeFehlerdatei;
    std::function<void()> engineStart;
    std::function<void(std::function<bool(const QString&, IFDUserMsgType)>)> setzeJaNeinFrage;
    std::function<QString()> engineStop;

private:
    bool m_engineGestartet = false;
};

extern ToDBFkt* oDBFkt;

} // namespace melvok
