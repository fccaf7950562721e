#pragma once
// ThpSysDialogs: the system's file, folder, font and colour dialogs behind
// calls that take and return plain strings and values. The dialogs
// themselves come from a small provider interface: the program uses Qt's
// standard dialogs, tests script the answers so no dialog ever opens.

#include "core/text/fontstil.h"
#include "ui/forms/grafik.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <cstdint>

class QPrinter;
class QWidget;

namespace melvok {

class ThpForm;

// What a file dialog is asked to show.
struct TDateiDialogAnfrage {
    bool speichern = false;
    QString titel;
    QString startOrdner;
    QString startName;     // the preset file name (with or without folder)
    QString filter;        // in Qt's form: "text (p1 p2);;text2 (p3)"
    QString defaultExt;
    bool mussExistieren = false;
};

class ISysDialogAnbieter {
public:
    virtual ~ISysDialogAnbieter() = default;
    // True when confirmed: name is the chosen file's full name, filterIndex
    // the index of the chosen filter.
    virtual bool Datei(const TDateiDialogAnfrage& a, QString& name, int& filterIndex) = 0;
    // start is empty when no folder is preselected.
    virtual bool Ordner(const QString& titel, const QString& start, QString& gewaehlt) = 0;
    // font and colour in and out; the size in screen points.
    virtual bool Schrift(QWidget* owner, QFont& font, QColor& farbe, bool mitFarbe) = 0;
    virtual bool Farbe(QColor& c) = 0;
    // The printer choice for this printer (printer, copies, or a PDF file).
    virtual bool Drucker(QPrinter& printer) = 0;
};

// The installed provider (Qt's standard dialogs when none is installed).
ISysDialogAnbieter& sysDialogAnbieter();
void installSysDialogAnbieter(ISysDialogAnbieter* anbieter); // the caller keeps ownership

// From the first call on, every file model of the program's windows, the
// ones inside Qt's own dialogs included, names files by their names alone:
// naming one by its content opens and closes it, and closing any handle on
// a live database frees SQLite's locks on it. Installed once at start (with
// the system dialogs) and removed with them.
void installDateiModellWaechter();
void entferneDateiModellWaechter();

// "text|p1;p2|text2|p3" → "text (p1 p2);;text2 (p3)".
QString QtFilter(const QString& paarFilter);

class ThpSysDialogs {
public:
    bool SelectDirectory(const QString& caption, QString& neudir);
    QString GetOpenDateiname(const QString& Frage, const QString& VorgabeDir, const QString& Filter,
                             const QString& Testname, QString& ErgebnisNurDir, QString& ErgebnisNurName);
    QString GetOpenDateiname(const QString& Frage, const QString& Filter, const QString& Testname);
    QString GetSaveDateiname(const QString& Frage, const QString& VorgabeDir, const QString& VorgabeName,
                             const QString& Filter, const QString& Ext);
    bool GetOpenBildname(QString& bildname, bool mitEMF);
    bool GetSaveBildname(QString& bildname, bool& jpg);
    // fontsize in design points.
    bool GetSchrift(QString& fontname, int& fontsize, TFontStyles& fontstyle, TColor& fontcolor, ThpForm* skalform,
                    bool MitFarbe);
    bool GetFarbe(TColor& c);

private:
    bool SystemDateiDialog(TDateiDialogAnfrage a, QString& dateiname, int* filterIndex = nullptr);
};

extern ThpSysDialogs* oSysDialogs;

} // namespace melvok
