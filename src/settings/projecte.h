#pragma once
// ToProjecte: the current logbook project and the current label layout of
// the suite, the default table of the 100 logbook field descriptors every
// project falls back on, and list helpers over the project table.

#include "settings/projectrec.h"

#include <QString>
#include <QStringList>

namespace melvok {

class TdbBase;
class TdbProject;

class ToProjecte {
public:
    ToProjecte();
    ~ToProjecte();
    ToProjecte(const ToProjecte&) = delete;
    ToProjecte& operator=(const ToProjecte&) = delete;

    TdbProject* aktProject = nullptr;
    TdbProject* aktLabel = nullptr;
    TdbProject* dbProjectIntern = nullptr;
    std::int32_t GlobAktProject = 0;
    TLBFelderXV3_100 XV3LBFelder{};
    // Lent by the legacy conversion to the QSO-record converter.
    TdbBase* IsamProject = nullptr;

    // Writes default descriptors: all 56 with nr 0, else only entry nr.
    static void InitProjectXV3(std::uint8_t nr, TLBFelderXV3_100& LBFelder, enumProject eProj);

    TdbProject* getAktProject();
    bool setAktProject(std::int32_t Nr, bool altspeichern);
    void reloadAktProject(std::int32_t Nr);
    void AktProjectNil() { aktProject = nullptr; }
    void closeAktProject();
    TdbProject* getAktLabel();
    bool setAktLabel(const QString& Gruppe, const QString& Name);
    void closeAktLabel();
    void ReopenAktLabel();
    void EntferneTreiber();
    void getListeLogs(QStringList& Liste, int& Listeindex, std::uint8_t sort);
    static void verkuerzeListeLogs(QStringList& Liste);
    QString GetXVLogName(const QString& importdatei);

    // Start of the contest module: makes the project with the stored number
    // (from the settings record, 0 or less when none) current; when there is
    // no such project, the first project of the table (none: a cleared
    // record, number 0). Returns the number to store back in the settings.
    std::int32_t AktProjectBeimStart(std::int32_t gespeicherteNr);

private:
    // "LB70" → "LB60" in the current label's logbook file name; True when
    // the record changed.
    bool repariereLB70(TdbProject& p);
};

extern ToProjecte* oProjecte;

} // namespace melvok
