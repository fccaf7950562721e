#pragma once
// The imports of the reference data: the prefix files "xv6prefix.csv" and
// "xv6prefixs.csv" replace the main and the special prefix table, and the
// call file "xv6callupd.csv" merges changed records into the call
// background data. The update service of the program shell derives from
// TUpdateFktImport (downloads, archives, settings) and calls these two
// imports with the files it fetched; the program start fills an empty
// prefix table from the default data shipped beside the executable.
//
// Every file is read and checked whole before a table is touched. A line
// that cannot be taken (bytes that are not text, wrong column count, a key
// field longer than its column) is left out and reported with its number;
// the sound lines are imported. A file that cannot be read, or in which not
// one line is sound, changes nothing.

#include "storage/table/dbfkt.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <cstdint>
#include <functional>

namespace melvok {

// One reported line of an import.
struct TImportMeldung {
    QString datei;
    int zeile = 0; // from 1; 0 for the file as a whole
    QString text;
};

struct TImportErgebnis {
    bool vorhanden = false;   // the (first) file existed
    bool fehler = false;      // refused or failed: the tables hold what they held before
    QString fehlerText;       // why, when fehler
    int zeilen = 0;           // lines read (all files)
    int uebernommen = 0;      // rows written
    int uebersprungen = 0;    // lines left out by the format's own rules (empty key, markers)
    QList<TImportMeldung> meldungen; // lines left out because they are broken, rows refused by the table
    int abgelehnt = 0;        // rows the table refused (also among meldungen)
    QString abgelehntGrund;   // the table's answer to the first of them
    bool ohnePlatz = false;   // fehler because the disk of the tables had too little room
    QString fehlerDatei;      // when fehler: the file it concerns (one read, or the database written)
    QString datenbankMeldung; // when the database refused: its own words
    std::int64_t platzNoetig = 0; // when ohnePlatz and measured: the bytes the import needed
    // Every report as "file, line n: text", for a message window or the trace.
    QStringList texte() const;
};

// --- Readers (no table access) ------------------------------------------------------------

// A text file's lines: the bytes decoded as Windows-1252, or with byte-order
// mark detection (UTF-8, UTF-16) when mitBOM; line ends \n, \r\n or \r.
QStringList importZeilen(const QByteArray& bytes, bool mitBOM);

// The fields of one line of the prefix file (28 columns), of the special
// file (11 columns) and of the call file (16 fields, as the formats read
// them), or the reason the line is broken.
struct TImportZeile {
    int zeile = 0;
    QStringList felder; // felder[0] is column 1
};
struct TImportGelesen {
    QVector<TImportZeile> zeilen; // sound lines with a key
    int gelesen = 0;
    int uebersprungen = 0;
    QList<TImportMeldung> meldungen;
};
TImportGelesen liesPrefixDatei(const QByteArray& bytes, const QString& datei);
TImportGelesen liesSpecialDatei(const QByteArray& bytes, const QString& datei);
TImportGelesen liesCallDatei(const QByteArray& bytes, const QString& datei);

// What the call import shows while it runs. Each part may be empty (no
// label, no bar); pumpe paints the progress. It runs inside the import's
// write batch, so it must not take user input: the default processes the
// application's events without it (QEventLoop::ExcludeUserInputEvents).
struct TCallImportAnzeige {
    std::function<void(const QString&)> label;
    std::function<void(int)> balkenPosition;
    std::function<void(int)> balkenMaximum;
    std::function<void()> pumpe;
};

class TUpdateFktImport {
public:
    TUpdateFktImport() = default;
    virtual ~TUpdateFktImport() = default;

    static const QString kPrefixDatei;  // "xv6prefix.csv"
    static const QString kSpecialDatei; // "xv6prefixs.csv"
    static const QString kCallDatei;    // "xv6callupd.csv"

    // Replaces the main and the special prefix table with the rows of the
    // two files in ordner, in one transaction. Nothing happens when
    // "xv6prefix.csv" is not there; a missing, unreadable or wholly broken
    // "xv6prefixs.csv" refuses the import and both tables stay as they were.
    // fortschritt, when given, hears the rows written of all rows of both
    // files: 0 before the first, then every few hundred and the last.
    // A disk with too little room for the commit and the move of its log
    // into the database file refuses the import before the commit
    // (ohnePlatz), as does the database's answer that its disk is full,
    // at the commit or before, whatever room the disk shows once the rows
    // are undone. An import undone after its rows were begun leaves no log
    // of them behind.
    using TImportFortschritt = std::function<void(int geschrieben, int gesamt)>;
    TImportErgebnis ImportierePrefixDateien(const QString& ordner, const TImportFortschritt& fortschritt = {});

    // Merges "xv6callupd.csv" from ordner into the call background data,
    // record by record, in one transaction. neuesterStempel receives the
    // newest change time stamp of the file (compared as text) once the
    // import is committed; erwartet is the announced count for the
    // progress text. anzeige may be null.
    TImportErgebnis ImportiereCallDatei(const QString& ordner, TCallImportAnzeige* anzeige,
                                        QString& neuesterStempel, int erwartet);

    // The locator value that an empty locator field clears in a stored
    // record (a placeholder for "unknown"); empty for none.
    QString PlatzhalterLocator = QStringLiteral("AA00AA");
    // Field-1 texts of the heading and footer lines of the published
    // member list the call file is built from; such lines are skipped.
    QStringList CallMarker{QStringLiteral("Der  Vorstand"), QStringLiteral("Diese  Liste"),
                           QStringLiteral("Nachdruck  ode"), QStringLiteral("Offizielle  Mi")};
};

// The folder of the default prefix data shipped beside the executable
// (the executable's folder, its "data" subfolder, "../data" or
// "../share/melvok", the first holding "xv6prefix.csv"); empty when none.
QString StandardPrefixDatenOrdner();

// The room the first import of the default prefix data needs at its
// peak, on the disk of the prefix database. Measured on a tmpfs with the
// data built from the country file (xv6prefix.csv 629 KB, xv6prefixs.csv
// 844 KB), sampling the files' blocks while the program's first start ran:
// the committed log (13,204,632 bytes) stands whole while its pages move
// into the database file (12,861,440 bytes), beside the shared-memory file,
// 25,488 KiB at the peak. With a margin for country files that grow: 28 MiB.
inline constexpr std::int64_t kPlatzFuerPrefixImport = std::int64_t(28) * 1024 * 1024;

// At program start: when the main prefix table of the current data folder
// has no row, fills both prefix tables from the default data in quellOrdner
// (empty: StandardPrefixDatenOrdner()) through the same import. True when
// the table had rows or was filled; the import's result goes to ergebnis.
// A disk with less room than kPlatzFuerPrefixImport, or one that fills
// during the import, leaves the tables empty and is said once as a full
// disk of the data layer (naming the prefix data, the room it needs, and
// what is free, or that the disk ran full while it read them in), so the
// start ends; no log of the undone import stays behind. Another failure
// is the caller's to say, with the reason and the file in ergebnis.
bool FuelleLeerePrefixTabellen(const QString& quellOrdner = {}, TImportErgebnis* ergebnis = nullptr);

// What the start needs beyond opening its databases: the room of the
// prefix import when the main prefix table of the data folder has no row
// (read without writing) and default data is there to import; none else.
// Installed in the data layer's start check by installRefdataGlobals().
ToDBFkt::TStartZusatz PrefixImportStartZusatz(const QString& quellOrdner = {});

} // namespace melvok
