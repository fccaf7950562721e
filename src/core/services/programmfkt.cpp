#include "core/services/programmfkt.h"

#include "core/hooks.h"
#include "core/services/files/textdatei.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

namespace melvok {

TProgrammFkt* oProgrammFkt = nullptr;
std::int32_t ProtokollStatus = 0;

namespace {

constexpr qsizetype kMonitorZeileMax = 500;

QString monitorZeitstempel(const QTime& t)
{
    // Hour in two places with a leading blank, then mm:ss:zzz.
    return QString::number(t.hour()).rightJustified(2, u' ') + u':'
           + QString::number(t.minute()).rightJustified(2, u'0') + u':'
           + QString::number(t.second()).rightJustified(2, u'0') + u':'
           + QString::number(t.msec()).rightJustified(3, u'0');
}

QString trimBlanksTrace(const QString& s)
{
    qsizetype a = 0;
    qsizetype e = s.size();
    while (a < e && s.at(a) == u' ')
        ++a;
    while (e > a && s.at(e - 1) == u' ')
        --e;
    return s.mid(a, e - a);
}

} // namespace

QString traceOhneGeheimnisse(const QString& s)
{
    // Quick exit for the common trace text: nothing that looks like a URL
    // or a secret.
    static const QRegularExpression geheimWort(
        QStringLiteral("://|pass|pwd|kennwort|token|secret|api.?key"),
        QRegularExpression::CaseInsensitiveOption);
    if (!s.contains(geheimWort))
        return s;

    // scheme://[user[:password]@]host/path[?query][#fragment]
    static const QRegularExpression url(
        QStringLiteral(R"(([A-Za-z][A-Za-z0-9+.\-]*://)(?:[^\s/?#@]*@)?([^\s?#]*)(?:\?[^\s#]*)?(?:#\S*)?)"));
    QString r = s;
    r.replace(url, QStringLiteral("\\1\\2"));

    // name=value and name: value, with the value plain or quoted.
    static const QRegularExpression wert(
        QStringLiteral(R"(\b(passwor[dt]|passwd|pass|pwd|kennwort|token|secret|api[_\-]?key)(\s*[=:]\s*)("[^"]*"|'[^']*'|[^\s;&,)]+))"),
        QRegularExpression::CaseInsensitiveOption);
    r.replace(wert, QStringLiteral("\\1\\2***"));
    return r;
}

// --- SQL monitor line writer ---------------------------------------------

QString TSQLMonitorSchreiber::speicherPfad()
{
    const QString& ordner = isamPathPrefix();
    if (ordner.isEmpty())
        return {};
    return ordner + QStringLiteral("SQLMonitor.txt");
}

void TSQLMonitorSchreiber::SQLMonitorSchreibeZeile(const QString& s, std::int32_t einaus)
{
    if (!anzeige || !sichtbar)
        return;

    QString text = traceOhneGeheimnisse(trimBlanksTrace(s));
    const QTime jetzt = uhr ? uhr() : QTime::currentTime();

    if (einruecken) {
        if (!sammeln && schrift != QLatin1String("Courier New"))
            schrift = QStringLiteral("Courier New");
        if (einaus == 2)
            einrueckung.chop(2); // chop() of an empty text leaves it empty
        text.prepend(einrueckung);
    } else if (!sammeln && schrift != QLatin1String("Arial")) {
        schrift = QStringLiteral("Arial");
    }

    QString zeile = monitorZeitstempel(jetzt) + QStringLiteral("   ") + text;
    if (einruecken)
        zeile.truncate(kMonitorZeileMax);

    if (sammeln)
        gesammelt += QStringLiteral("\r\n") + zeile;
    else
        zeilen.prepend(zeile);

    if (einruecken && einaus == 1)
        einrueckung += QStringLiteral("  ");

    if (speichern) {
        // A trace may show what was done to the logs: owner-only file.
        ersetzeTextDatei(speicherPfad(), zeilen, DateiZugriff::NurBesitzer);
    }
}

// --- TProgrammFkt ---------------------------------------------------------

void TProgrammFkt::schreibeMonitorZeile(const QString& s, std::int32_t einaus)
{
    m_monitor->SQLMonitorSchreibeZeile(s, einaus);
}

bool TProgrammFkt::SQLMonitorGetSetAnzeige(bool b)
{
    if (!m_monitor)
        return false;
    const bool alt = m_monitor->anzeige;
    m_monitor->anzeige = b;
    return alt;
}

QWidget* TProgrammFkt::GetHauptSkalForm() const { return hauptSkalForm(); }

// --- File trace -------------------------------------------------------------

void ProtokollZeile(const QString& s)
{
    if (!setupsView().exists())
        return;
    // The working folder the program start set; without it there is no
    // place for the file, and nothing is decided yet.
    const QString& ordner = isamPathPrefix();
    if (ordner.isEmpty())
        return;
    const QString pfad = ordner + QStringLiteral("protokoll.dat");

    if (ProtokollStatus == 0) {
        // An existing file switches the trace on for this run, which starts
        // it afresh.
        if (QFile::exists(pfad)) {
            ProtokollStatus = 1;
            QFile::remove(pfad);
        } else {
            ProtokollStatus = 2;
        }
    }
    if (ProtokollStatus != 1)
        return;

    const QDateTime jetzt = QDateTime::currentDateTime();
    const QString zeile = u' ' + jetzt.date().toString(QStringLiteral("dd.MM")) + u' '
                          + jetzt.time().toString(QStringLiteral("hh:mm:ss")) + u' '
                          + traceOhneGeheimnisse(s);
    haengeTextZeileAn(pfad, zeile, DateiZugriff::NurBesitzer);
}

} // namespace melvok
