#pragma once
// ToSQLiteDriverListe: one SQLite connection per table group, opened on
// first use and closed together when the data layer closes.

#include "storage/sqlite/sqlitedb.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace melvok {

// Which database file a table lives in. The 21 own groups, then the same
// 21 as "Extern1" and as "Extern2", then the three app-data groups and the
// five company groups this program never opens.
enum enumTreiberTabelleGruppe : std::uint8_t {
    eTreiberTabUserTemp, eTreiberTabUserTempMem, eTreiberTabUserDaten, eTreiberTabUserDatenDX,
    eTreiberTabUserLogbuch, eTreiberTabUserCalls, eTreiberTabUserEinstellungen, eTreiberTabUserDiplom,
    eTreiberTabUserDiplom2, eTreiberTabUserImport, eTreiberTabUserStatistik, eTreiberTabUserStatistik2,
    eTreiberTabUserContest, eTreiberTabUserLabel, eTreiberTabDiplom, eTreiberTabContest, eTreiberTabLabel,
    eTreiberTabUpdate, eTreiberTabDaten, eTreiberTabFotos, eTreiberTabUserFotos,

    eTreiberTabUserTempExtern1, eTreiberTabUserTempMemExtern1, eTreiberTabUserDatenExtern1,
    eTreiberTabUserDatenDXExtern1, eTreiberTabUserLogbuchExtern1, eTreiberTabUserCallsExtern1,
    eTreiberTabUserEinstellungenExtern1, eTreiberTabUserDiplomExtern1, eTreiberTabUserDiplom2Extern1,
    eTreiberTabUserImportExtern1, eTreiberTabUserStatistikExtern1, eTreiberTabUserStatistik2Extern1,
    eTreiberTabUserContestExtern1, eTreiberTabUserLabelExtern1, eTreiberTabDiplomExtern1,
    eTreiberTabContestExtern1, eTreiberTabLabelExtern1, eTreiberTabUpdateExtern1, eTreiberTabDatenExtern1,
    eTreiberTabFotosExtern1, eTreiberTabUserFotosExtern1,

    eTreiberTabUserTempExtern2, eTreiberTabUserTempMemExtern2, eTreiberTabUserDatenExtern2,
    eTreiberTabUserDatenDXExtern2, eTreiberTabUserLogbuchExtern2, eTreiberTabUserCallsExtern2,
    eTreiberTabUserEinstellungenExtern2, eTreiberTabUserDiplomExtern2, eTreiberTabUserDiplom2Extern2,
    eTreiberTabUserImportExtern2, eTreiberTabUserStatistikExtern2, eTreiberTabUserStatistik2Extern2,
    eTreiberTabUserContestExtern2, eTreiberTabUserLabelExtern2, eTreiberTabDiplomExtern2,
    eTreiberTabContestExtern2, eTreiberTabLabelExtern2, eTreiberTabUpdateExtern2, eTreiberTabDatenExtern2,
    eTreiberTabFotosExtern2, eTreiberTabUserFotosExtern2,

    eTreiberTabDatenAppCall, eTreiberTabDatenAppCallLoc, eTreiberTabDatenAppDOK,

    eTreiberTabFirma1, eTreiberTabFirma2, eTreiberTabFirma3, eTreiberTabFirmaTemp, eTreiberTabFirmaMem,
    eTreiberTabAnzahl
};
static_assert(eTreiberTabAnzahl == 71);

// What the start check found in a database file.
struct TDatenbankBefund {
    enum Art : std::uint8_t {
        Brauchbar,         // sound, or not there yet (it is made when needed)
        KeinFormat,        // no database at all (its first page is no header)
        Beschaedigt,       // a database whose pages or keys are damaged
        NichtLesbar,       // cannot be read
        Schreibgeschuetzt, // the file or a journal beside it cannot be written
        Unbekannt          // another failure of the open
    };
    Art art = Brauchbar;
    QString pfad;   // the file the finding is about
    QString detail; // SQLite's own words or the check's first finding, for the detail line
};

class ToSQLiteDriverListe {
public:
    ToSQLiteDriverListe() = default;
    ~ToSQLiteDriverListe();
    ToSQLiteDriverListe(const ToSQLiteDriverListe&) = delete;
    ToSQLiteDriverListe& operator=(const ToSQLiteDriverListe&) = delete;

    // The group's connection, opened first when needed; nullptr when its
    // database file cannot be created or opened (said in a message; on a
    // disk without room, one message for all such opens until one succeeds
    // again, and the open leaves no file behind). DateiPfad is the table's legacy file
    // path; its folder holds the database file. A closed connection stays
    // valid as an object for drivers that still hold it, and fails their
    // statements with "no connection".
    std::shared_ptr<SqlDb> InitConnection(enumTreiberTabelleGruppe TreiberTab, const QString& DateiPfad);
    static QString GetDateiName(enumTreiberTabelleGruppe TreiberTab);
    static QString GetDateiPfad(enumTreiberTabelleGruppe TreiberTab);
    // The full path of the group's database file as InitConnection opens it
    // with the settings' folders (a relative folder lies in the working
    // folder); empty for a database in memory or without a working folder.
    static QString DateiVoll(enumTreiberTabelleGruppe TreiberTab);
    // Whether the database file can be used: read as a database, intact
    // (SQLite's quick check: every page read once) and writable, it and the
    // journals beside it. The file is opened read-only and never changed; a
    // file held by another program passes (the regular open waits for it).
    static TDatenbankBefund PruefeDatenbank(const QString& voll);
    // The finding in words for the operator, naming the file; empty when
    // it is usable.
    static QString BefundText(const TDatenbankBefund& befund);
    // The same with SQLite's words as the detail line.
    static QString PruefeDatenbankDatei(const QString& voll);
    // Whether the table tabelle of the database file voll holds a row,
    // read as PruefeDatenbank reads (nothing written, no file made): 1 it
    // does, 0 it does not (no such file or table, or an empty one), -1 the
    // file cannot be read.
    static int HatZeilen(const QString& voll, const QString& tabelle);
    // Whether the program may write the file or folder at pfad. The system
    // answers (access with W_OK), which lets root write whatever the
    // permission bits say (only a read-only mount stops it): tests of a
    // read-only data folder that run as root install their own answer here.
    // An empty function restores the system's.
    using TSchreibPruefung = std::function<bool(const QString& pfad)>;
    static void setzeSchreibPruefung(TSchreibPruefung pruefung);
    static bool Schreibbar(const QString& pfad);
    // Field name of a group's connection, for traces ("FDConnectionUserContest").
    static QString ConnectionName(enumTreiberTabelleGruppe TreiberTab);
    void SchliesseConnection(enumTreiberTabelleGruppe TreiberTab);
    void SchliesseConnections(bool nichtmem, bool nurextern);
    void SchliesseConnectionsUpdate();
    bool ConnectionsGeschlossen() const { return !m_conn[eTreiberTabUserLogbuch]; }

    // The open connection of a group, nullptr when closed.
    SqlDb* connection(enumTreiberTabelleGruppe TreiberTab) const { return m_conn[TreiberTab].get(); }
    // Whether pfad is (under any name) the database file of an open
    // connection or a journal beside it, a journal name that does not
    // stand yet included. Such a file is never opened but through SQLite:
    // closing any other handle on it would free SQLite's locks, and
    // another process could then take the journal away. Asks only stat().
    bool HaeltOffen(const QString& pfad) const;
    // Whether an open failed because the disk of its database had too
    // little room left (freierplatz.h) since the last call; the call
    // starts the watch anew. The program start asks it once its main
    // window is made: such a start ends instead of working without its
    // databases.
    bool nimmPlatzFehlte() { return std::exchange(m_platzFehlte, false); }
    // The same for a write that ran out of room (text says which and what
    // is free): marked for nimmPlatzFehlte, and said as a full disk at an
    // open is, once, or kept for the act that collects its failures.
    void meldePlatzFehlt(const QString& text);

private:
    // A failed open on a disk without room: said in one message (once
    // until an open succeeds again), with the files the open made itself
    // taken back. False when the disk has room: the failure is another.
    bool meldePlatzFehlt(const QString& voll, bool warDa, bool walWarDa, bool shmWarDa);

    std::array<std::shared_ptr<SqlDb>, eTreiberTabAnzahl> m_conn;
    bool m_platzGemeldet = false;
    bool m_platzFehlte = false;
};

extern ToSQLiteDriverListe* oSQLiteDriverListe;

// A failure of the data layer: what failed in the program's words, and the
// database's own words only as the detail line below it.
QString dbMeldungMitDetail(const QString& text, const QString& detail);
// The same shown as an error window.
void zeigeDBFehlermeldung(const QString& text, const QString& detail);

} // namespace melvok
