#pragma once
// TProgrammFkt: the hooks through which the shared units reach the program
// as a whole: the trace (SQLMonitor), the main window, the pictures of a
// side panel and the search requests. Also the file trace "protokoll.dat".
//
// Trace levels passed as einaus:
//   1 entry into a public operation ("Class.Method in"), 2 its exit
//   ("Class.Method out"), 0 a step or single event, 11 and 12 entry and exit
//   of an event handler that may run inside another traced operation.
// Only levels 1 and 2 move the indentation of the monitor.

#include <QString>
#include <QStringList>
#include <QTime>
#include <cstdint>
#include <functional>

class QObject;
class QWidget;

namespace melvok {

// The line writer of the SQL monitor window: its four switches, its visible
// list (newest line first), the indentation and the collected text. A
// monitor window owns one and installs it with
// TProgrammFkt::setSQLMonitorSchreiber(); without one the trace does nothing.
class TSQLMonitorSchreiber {
public:
    // The user's switches.
    bool anzeige = false;    // take trace lines at all
    bool einruecken = false; // indent by nesting, fixed-pitch font, cut at 500
    bool sammeln = false;    // into the collected text instead of the list
    bool speichern = false;  // save the visible list after each line
    // Set by the window: lines are taken only while it is visible.
    bool sichtbar = false;

    QStringList zeilen;      // the visible list, newest at the top
    QString einrueckung;     // two blanks per open level-1 entry
    QString gesammelt;       // collected lines, each after CR LF
    QString schrift;         // font the window shows the list in

    // The clock of the time stamps (local time); replaceable for tests.
    std::function<QTime()> uhr;

    void SQLMonitorSchreibeZeile(const QString& s, std::int32_t einaus);

    // "SQLMonitor.txt" in the working folder; empty while that is not set.
    static QString speicherPfad();
};

class TProgrammFkt {
public:
    TProgrammFkt() = default;
    TProgrammFkt(const TProgrammFkt&) = delete;
    TProgrammFkt& operator=(const TProgrammFkt&) = delete;

    // The trace hook. Returns at once while no monitor is installed; the
    // three Booleans are ignored.
    void SQLMonitor(const QString& s, std::int32_t einaus, bool dummy = false,
                    bool dummy2 = false, bool dummy3 = false)
    {
        (void)dummy; (void)dummy2; (void)dummy3;
        if (m_monitor)
            schreibeMonitorZeile(s, einaus);
    }
    // Lets a call site that builds costly texts skip them while nobody looks.
    bool SQLMonitorAktiv() const { return m_monitor != nullptr; }

    // Without a monitor False; else the display switch's old state, which
    // then becomes b.
    bool SQLMonitorGetSetAnzeige(bool b);

    // The monitor window installs its line writer (nullptr removes it).
    void setSQLMonitorSchreiber(TSQLMonitorSchreiber* schreiber) { m_monitor = schreiber; }
    TSQLMonitorSchreiber* sqlMonitorSchreiber() const { return m_monitor; }

    // The main window, the scaling reference of the program (nullptr while
    // there is none).
    QWidget* GetHauptSkalForm() const;
    // This program has no right-hand side panel: no pictures.
    QObject* imagecollectionrechts() const { return nullptr; }
    // e is the font-factor selector of the forms layer; it is ignored.
    QObject* GetImageListRechts(QWidget* f, std::int32_t i, int e) const
    {
        (void)f; (void)i; (void)e;
        return nullptr;
    }
    QString CheckImagenameRechts(QObject* images, const QString& name) const
    {
        (void)images;
        return name;
    }
    // Called by the search manager for every search with a typed text.
    void SendeSuchabfrage(std::int32_t browid, const QString& suchbegriff, const QString& sql)
    {
        (void)browid; (void)suchbegriff; (void)sql;
    }
    void SchliesseRechtsCtrl() {}

private:
    void schreibeMonitorZeile(const QString& s, std::int32_t einaus);
    TSQLMonitorSchreiber* m_monitor = nullptr;
};

extern TProgrammFkt* oProgrammFkt;

// A line of the trace; nothing while there is no program object (a tool or
// a test that runs without one).
inline void programmTrace(const QString& s, std::int32_t einaus)
{
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(s, einaus);
}

// The "in" and "out" trace lines (levels 1 and 2) of a public operation,
// for as long as the object lives.
class TraceKlammer {
public:
    explicit TraceKlammer(const char* name) : m_name(QString::fromLatin1(name))
    {
        programmTrace(m_name + QStringLiteral(" in"), 1);
    }
    ~TraceKlammer() { programmTrace(m_name + QStringLiteral(" out"), 2); }
    TraceKlammer(const TraceKlammer&) = delete;
    TraceKlammer& operator=(const TraceKlammer&) = delete;

private:
    QString m_name;
};

// --- File trace "protokoll.dat" ------------------------------------------

// State of the run: 0 not yet decided, 1 on, 2 off. Decided once at the
// first effective call of ProtokollZeile().
extern std::int32_t ProtokollStatus;

// Appends " dd.mm hh:mm:ss " + s to "protokoll.dat" in the working folder,
// when that file existed at the first call of the run (it is then started
// afresh). Does nothing before the settings object exists or while the
// working folder is unknown. Never reports a failure.
void ProtokollZeile(const QString& s);

// The text as a trace may keep it: URLs lose their user part, query and
// fragment, and the values of password-like settings become "***".
QString traceOhneGeheimnisse(const QString& s);

// A trace line of the network services: cleaned of secrets first, which is
// done only while a monitor takes the lines.
inline void programmTraceOhneGeheimnisse(const QString& s, std::int32_t einaus)
{
    if (oProgrammFkt && oProgrammFkt->SQLMonitorAktiv())
        oProgrammFkt->SQLMonitor(traceOhneGeheimnisse(s), einaus);
}

} // namespace melvok
