/*
 * Carries out a data update in two stages that share one run record. InfoLaden fetches the
 * information text and lets Werte and CallListe flag packages; LadeDateien then handles just the
 * packages whose flag and size are set, so it has to come second. LadeDateien hands a Lauf to
 * LadePaket, EntpackePaket and LadeCallDaten, whose stop flag, once set, holds for the rest of the
 * run. New update days and the call stamp are written into the run record, not into the settings.
 * The methods at the end pass panel calls on to the controller while one exists.
 */
#include "shell/updatefkt.h"

#include "core/dates/hpdates.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "services/network/weboop.h"
#include "core/services/programmfkt.h"
#include "core/text/hpstrings.h"
#include "settings/setups.h"
#include "shell/updatezipform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QUrl>

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

namespace melvok {

// Null until the slot registered in installUpdateGlobals creates the service, and null again once
// that slot has deleted it.
TUpdateFkt* oUpdateFkt = nullptr;

namespace {

// Serves both as the last part of the download address and as the file name in the update folder.
const QString kUpdInfoDatei = QStringLiteral("updinfoxv6-.txt");
const QString kUpdCallListe = QStringLiteral("xv6calll.txt");
// CallListe passes this to Werte as the line identifier. It must stay in upper case, because Werte
// converts only the record's Infoname before comparing; the two have to agree or the call package
// is never flagged.
const QString kUpdCallKennung = QStringLiteral("XV6CALLUPD");

void updWebProt(const QString& s)
{
    if (oWebSS)
        oWebSS->ssProt(s, false);
}

// Text that is empty, not a number or outside the 32-bit range gives 0. For a package size that
// means "not offered", since Werte switches off a package of size 0.
std::int32_t updGanzzahl(const QString& s)
{
    bool ok = false;
    const std::int32_t v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Field n (from 1) of a ';'-separated line, quotes and surrounding blanks removed.
QString updCsvFeld(const QString& zeile, int n)
{
    if (oStrings)
        return oStrings->FindeWertCSV(n, zeile, true);
    // section() counts from 0, so field 1 is section 0. A field beyond the end of the line comes
    // back empty.
    return zeile.section(QLatin1Char(';'), n - 1, n - 1).trimmed();
}

// A file that cannot be opened gives the same empty list as an empty file, so callers cannot tell
// the two apart.
QStringList updLeseZeilen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList z = importZeilen(f.readAll(), true);
    // A final line end gives no extra line.
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

// Moves the file von onto nach by one rename, which replaces a file there
// at once: nach is never removed first, so a rename that fails leaves both
// files as they were.
bool updErsetzeDurch(const QString& von, const QString& nach)
{
    // A missing source is an ordinary case and leaves no trace entry: LadePaket meets it whenever
    // no earlier archive exists.
    if (!QFileInfo(von).isFile())
        return false;
    std::error_code ec;
    // QFile::rename refuses an existing target, which is why the standard library call is used.
    // The overload with an error code reports failure instead of throwing. A rename cannot cross
    // file systems, so both paths must lie on the same one or the result is false.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(von).toStdString()),
                            std::filesystem::path(QFile::encodeName(nach).toStdString()), ec);
    if (ec) {
        programmTrace(
            QStringLiteral("updErsetzeDurch %1 -> %2: %3").arg(von, nach, QString::fromStdString(ec.message())), 0);
        return false;
    }
    return true;
}

// A copy of the data file datei under the backup name sicherung: written
// beside it under a temporary name and renamed over it, so an earlier
// backup stays until the new one is complete. True when there is no such
// data file.
bool updSichere(const QString& datei, const QString& sicherung)
{
    if (!QFileInfo(datei).isFile())
        return true;
    const QString neu = sicherung + QStringLiteral(".neu");
    // QFile::copy does not overwrite, so a ".neu" file left by an interrupted run would make every
    // later backup fail.
    QFile::remove(neu);
    if (!QFile::copy(datei, neu))
        return false;
    if (!updErsetzeDurch(neu, sicherung)) {
        // The earlier backup is still in place here; only the unfinished new copy is dropped.
        QFile::remove(neu);
        return false;
    }
    return true;
}

} // namespace

// What one LadeDateien run shares with its steps.
struct TUpdateFkt::Lauf {
    // Both folders come from updateOrdner and end in a separator unless empty, so file names are
    // appended directly.
    QString upd;
    QString temp;
    // Handed by reference to the progress receiver, which can set it during any report. Nothing in
    // the run sets it back to false.
    bool abbruch = false;
    // This and the other plain pointers refer to arguments of LadeDateien or members of the
    // service, so a Lauf must not outlive that call.
    const PFortschrittUpdateForm* fortschritt = nullptr;
    // The caller's progress widgets: its window may close while a download
    // runs its event loop, so they are held guarded.
    QPointer<QLabel> label;
    QPointer<QProgressBar> bar;
    std::int32_t* FNewCount = nullptr;
    const TZipTickHandler* tick = nullptr;
    const TZipProgressHandler* progress = nullptr;
    const std::function<bool()>* stopAbfrage = nullptr;
    // Whether the run is to stop before its next download.
    bool stop()
    {
        // The query is asked only while the flag is still false. After the first yes the answer is
        // kept, even if the query would later say no.
        if (!abbruch && stopAbfrage && *stopAbfrage && (*stopAbfrage)())
            abbruch = true;
        return abbruch;
    }
    void melde(enumUpdateFormFortschritt m, const QString& s)
    {
        if (fortschritt && *fortschritt)
            (*fortschritt)(m, s, abbruch);
    }
};

TUpdateFkt::TUpdateFkt() = default;
TUpdateFkt::~TUpdateFkt() = default;

bool TUpdateFkt::istCallStempel(const QString& s)
{
    // Checks the form only: a month of 99 passes, while a "T" in place of the blank between date
    // and time does not. The expression is static so that it is compiled once.
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    return form.match(s).hasMatch();
}

namespace {
QString updServerEinstellung()
{
    // Without a settings object the result is the same as for an empty setting.
    return oSetups ? oSetups->getExtern()->Web.UpdateServer.trimmed() : QString();
}
} // namespace

// The base of the download addresses without a trailing slash, or empty when the setting is
// missing or refused. Callers append paths that begin with "/", so an ending of "//" has to lose
// both slashes. The setting is read anew on each call, so a change takes effect at once.
QString TUpdateFkt::DomainHTTPS()
{
    QString wert = updServerEinstellung();
    if (wert.isEmpty())
        return {};
    while (wert.endsWith(QLatin1Char('/')))
        wert.chop(1);
    // Only an https address with a host and nothing else is taken: every
    // download of the update is code or data the program trusts.
    const QUrl url(wert, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() || url.hasQuery()
        || url.hasFragment() || !url.userInfo().isEmpty())
        return {};
    return wert;
}

QString TUpdateFkt::ServerName()
{
    const QString d = DomainHTTPS();
    return d.isEmpty() ? QString() : QUrl(d).host();
}

// Meant to be called after DomainHTTPS returned empty. That result does not give the reason, so
// the setting is read again here to tell a missing address from a refused one.
void TUpdateFkt::adresseAbgelehnt()
{
    const QString wert = updServerEinstellung();
    if (wert.isEmpty()) {
        programmTrace(QStringLiteral("TUpdateFkt: kein Update-Server eingestellt"), 0);
        userDialogs().hpFehler(webAdresseFehltText(WebAdresse::UpdateServer));
        return;
    }
    programmTrace(QStringLiteral("TUpdateFkt: Serveradresse abgelehnt: ") + wert, 0);
    userDialogs().hpFehler(QStringLiteral("Die Adresse des Update-Servers (Einstellung \"")
                           + webAdresseName(WebAdresse::UpdateServer)
                           + QStringLiteral("\") ist keine sichere https-Adresse.") + QStringLiteral("\r\n") + wert);
}

// The short form is the bare file name, the long form the download address. Without an accepted
// server the long form begins with "/download/", which Lade turns down for lack of the https
// prefix.
QString TUpdateFkt::InfoTXTDatei(bool lang) const
{
    if (!lang)
        return kUpdInfoDatei;
    return DomainHTTPS() + QStringLiteral("/download/") + kUpdInfoDatei;
}

bool TUpdateFkt::Lade(const QString& url, const QString& datei, std::int32_t kb, QLabel* label,
                      QProgressBar* bar) const
{
    // Only the download service fetches, and only over https.
    if (!url.startsWith(QLatin1String("https://")))
        return false;
    // Stands in when the global download service does not exist, so the update can also run
    // without it.
    TWebSS lokal;
    TWebSS& web = oWebSS ? *oWebSS : lokal;
    return web.ReadFile(url, datei, false, {}, Zeitlimit, {}, false, label, bar, nullptr, kb, {}, false);
}

// --- Reading the update information ------------------------------------------------------

void TUpdateFkt::Werte(TUpdateRec& P, const QString& f1, const QString& datum, const QString& groesse) const
{
    // Only the record's side is converted to upper case, so f1 must already arrive that way. A
    // line for another package leaves this part of the record untouched.
    if (f1 == P.Infoname.toUpper()) {
        P.size = updGanzzahl(groesse);
        P.aktuellesDatum = datum;
        // With a stored day of 45000, an offered day of 45001 is newer and 45000 is not. An
        // unreadable date counts as -1, so it flags the package only if there is no stored day or
        // days are ignored. When the offer is not newer, checked is left alone rather than
        // cleared, which relies on the record being cleared before the run.
        const bool neuer =
            LetztesDatumIgnorieren || P.letztesDatum <= 0 || leseUpdateDatum(datum) > P.letztesDatum;
        if (neuer) {
            P.checked = true;
            P.Status = QStringLiteral("laden");
        }
        P.enabled = true;
        // Size 0 overrides the flagging just done: the package is neither loaded nor shown as
        // offered.
        if (P.size == 0) {
            P.checked = false;
            P.enabled = false;
            P.Status.clear();
        }
    }
    // A short-information line carries its text in the third field, where a package line has the
    // size. The identifier must not be empty, or lines without one would match records that have
    // no KurzInfoname.
    if (!f1.isEmpty() && f1 == P.KurzInfoname.toUpper())
        P.KurzInfo = groesse;
}

// Asks the server how many call records changed since the last stamp and feeds the answer to Werte
// as if it were a package line. The size is therefore derived from a record count.
void TUpdateFkt::CallListe(TUpdateCtrlRec& R, const QString& updOrdner, const QString& datum,
                           const QString& groesse, QLabel* lanzbyte, QProgressBar* progress)
{
    TUpdateRec& C = R.U.UCall;
    C.anz = 0;
    // The values of the information line are the fallback: they reach Werte unchanged when the
    // download fails or its answer holds no usable line.
    QString d = datum, g = groesse;
    const QString stempel = oSetups ? oSetups->getWeitere()->Upd.UpdLetztCallHGAendDatum : QString();
    // The stamp goes to the server only in its one form, percent-encoded.
    const QString lDatum = istCallStempel(stempel)
                               ? QString::fromLatin1(QUrl::toPercentEncoding(stempel))
                               : QString();
    const QString datei = updOrdner + kUpdCallListe;
    const bool geladen = Lade(DomainHTTPS() + QStringLiteral("/getCalldaten.htm?f=d&lDatum=") + lDatum, datei,
                              10000, lanzbyte, progress);
    // A list of an earlier run must not stand in for a failed download.
    if (geladen) {
        for (const QString& z : updLeseZeilen(datei)) {
            // A "<" marks markup, such as an HTML page sent instead of the list, which would
            // otherwise be read as a count of 0.
            if (z.isEmpty() || z.contains(QLatin1Char('<')))
                continue;
            C.anz = updGanzzahl(updCsvFeld(z, 1));
            // The size is a tenth of the count, but at least 1 as soon as there is a record. 240
            // records give 24; 3 records give 0 after rounding and are raised to 1, since Werte
            // would switch the package off at 0. No records stay at 0. With several usable lines
            // the last one counts.
            const std::int32_t zehntel = std::int32_t(std::rint(double(C.anz) / 10.0));
            g = QString::number(zehntel == 0 && C.anz > 0 ? 1 : zehntel);
            // Only the first ten characters, the date part, are used and brought into the form
            // that aktuellesDatum holds.
            d = ToDates::DateToDateString(
                ToDates::DateStringToDate(updCsvFeld(z, 2).left(10), QStringLiteral("yyyy-mm-dd")),
                QStringLiteral("dd.mm.yyyy"));
        }
    }
    Werte(C, kUpdCallKennung, d, g);
    // Has to follow Werte, which may just have set the flag. Only the flag is taken back; enabled
    // stays, so the package still counts as offered.
    if (oSetups && oSetups->getWeitere()->Upd.KeineCallDaten)
        C.checked = false;
}

// Success means that the information file was fetched and held at least one line, not that a
// package was flagged. Errors are shown to the user before false is returned.
bool TUpdateFkt::InfoLaden(TUpdateCtrlRec& R, const QString& DatenDir, QLabel* lanzbyte, QProgressBar* progress)
{
    programmTrace(QStringLiteral("TUpdateFkt.InfoLaden in"), 1);
    // The destructor writes the closing trace entry on every way out, including the early returns.
    struct Aus {
        ~Aus() { programmTrace(QStringLiteral("TUpdateFkt.InfoLaden out"), 2); }
    } aus;
    const QString upd = updateOrdner(DatenDir, oSetups ? oSetups->getDirs()->Dir[DirUpdate] : QString());
    if (!upd.isEmpty() && !QDir().mkpath(upd)) {
        userDialogs().hpFehler(QStringLiteral("Fehler beim Erstellen des Ordners") + QLatin1Char('\r') + upd);
        return false;
    }
    // Checked before the download so that the user hears about the setting rather than about a
    // file that could not be loaded.
    if (DomainHTTPS().isEmpty()) {
        adresseAbgelehnt();
        return false;
    }
    programmTrace(QStringLiteral("TUpdateFkt.InfoLaden 1"), 0);
    const bool ok = Lade(InfoTXTDatei(true), upd + kUpdInfoDatei, 0, lanzbyte, progress);
    programmTrace(QStringLiteral("TUpdateFkt.InfoLaden 2"), 0);
    const QString fehler =
        QStringLiteral("Die Datei konnte nicht geladen werden.") + QStringLiteral(" (") + kUpdInfoDatei + QLatin1Char(')');
    if (!ok) {
        userDialogs().hpFehler(fehler);
        return false;
    }
    if (lanzbyte)
        lanzbyte->clear();
    const QStringList zeilen = updLeseZeilen(upd + kUpdInfoDatei);
    if (zeilen.isEmpty())
        userDialogs().hpFehler(fehler);
    for (const QString& z : zeilen) {
        // Split at the first two ';'; field 3 runs to the third ';' or the end.
        const qsizetype a = z.indexOf(QLatin1Char(';'));
        // "A;B;C;D" gives A, B and C. "A;B" gives A and B with an empty third field, and a line
        // without ";" leaves all three empty, so it matches no identifier that is set.
        const QString f1 = a < 0 ? QString() : z.left(a);
        const qsizetype b = a < 0 ? -1 : z.indexOf(QLatin1Char(';'), a + 1);
        const QString f2 = a < 0 ? QString() : (b < 0 ? z.mid(a + 1) : z.mid(a + 1, b - a - 1));
        const QString rest = b < 0 ? QString() : z.mid(b + 1);
        const qsizetype c = rest.indexOf(QLatin1Char(';'));
        const QString f3 = c < 0 ? rest : rest.left(c);
        // Every line is offered to the prefix record, and Werte ignores those that do not match.
        // The call identifier is compared exactly as stored, and its line triggers a second
        // download inside CallListe.
        Werte(R.U.UPrefix, f1, f2, f3);
        if (f1 == R.U.UCall.Infoname && !f1.isEmpty())
            CallListe(R, upd, f2, f3, lanzbyte, progress);
    }
    return !zeilen.isEmpty();
}

// --- Loading ----------------------------------------------------------------------------------

bool TUpdateFkt::LadePaket(Lauf& l, TUpdateRec& P, std::int64_t minBytes)
{
    updWebProt(QStringLiteral("Upd LP"));
    // Asked before any file is moved, so a stop leaves an earlier archive where it was.
    if (l.stop()) {
        l.melde(eUpdateFLadeAbbruch, P.Localname);
        return false;
    }
    const QString ziel = l.upd + P.Localname;
    QDir().mkpath(l.temp);
    // The name is cut at its first dot: "abc.def.zip" becomes "abc.zalt". After a successful
    // download this copy stays in the temporary folder until a later run replaces it.
    const QString beiseite = l.temp + P.Localname.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".zalt");
    // Moving the old archive away ensures that it cannot pass for the new download. False also
    // covers the case that there was none, and then zurueck has nothing to do.
    const bool weggelegt = updErsetzeDurch(ziel, beiseite);
    auto zurueck = [&] {
        // Over whatever the failed download left at the target.
        if (weggelegt && !updErsetzeDurch(beiseite, ziel))
            programmTrace(QStringLiteral("TUpdateFkt.LadePaket: das alte Archiv bleibt in ") + beiseite, 0);
    };
    l.melde(eUpdateFLadeStart, P.Localname);
    updWebProt(QStringLiteral("Upd LP1"));
    const bool ok = !P.Webname.isEmpty() && Lade(P.Webname, ziel, P.size, l.label, l.bar);
    updWebProt(QStringLiteral("Upd LP2 ") + (ok ? QStringLiteral("ja") : QStringLiteral("nein")));
    if (!ok) {
        l.melde(eUpdateFLadeNichtOK, P.Localname);
        zurueck();
        return false;
    }
    l.melde(eUpdateFLadeEnde, P.Localname);
    // Catches a short answer that arrived in place of the package. The program packages ask for
    // 3000 bytes; the others pass 0, which turns this test off.
    if (QFileInfo(ziel).size() < minBytes) {
        l.melde(eUpdateFLadeNichtOK, P.Localname);
        // The short file goes first, so that it does not remain as the archive when there is no
        // old one to put back.
        QFile::remove(ziel);
        zurueck();
        userDialogs().hpFehler(QStringLiteral("Die Datei konnte nicht geladen werden.") + QStringLiteral(" (")
                               + P.Localname + QLatin1Char(')') + QStringLiteral("\r\n")
                               + QStringLiteral("Nehmen Sie mit der Hotline Kontakt auf."));
        return false;
    }
    return true;
}

namespace {

struct UpdArchivInhalt {
    QHash<QString, std::int64_t> groessen; // checked path -> unpacked size
    std::int64_t gesamt = 0;
    std::int32_t dateien = 0;
};

// Reads the archive's table of contents and refuses entries that unpack to
// far more than they take packed.
bool updPruefeArchiv(const QString& archiv, std::int32_t maxVerhaeltnis, UpdArchivInhalt& inhalt, QString& fehler)
{
    // Only the table of contents is read; nothing is unpacked. On success inhalt holds the sizes
    // and totals from which EntpackePaket works out its percentages; on failure its contents are
    // incomplete and fehler holds the text for the user.
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(archiv).constData(), ZIP_RDONLY, &err);
    if (!za) {
        fehler = QStringLiteral("Das Archiv kann nicht gelesen werden.");
        return false;
    }
    const zip_int64_t n = zip_get_num_entries(za, 0);
    bool gut = true;
    for (zip_int64_t i = 0; i < n && gut; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0) {
            fehler = QStringLiteral("Das Archiv kann nicht gelesen werden.");
            gut = false;
            break;
        }
        const QString name = QString::fromUtf8(st.name ? st.name : "");
        const std::int64_t groesse = std::int64_t(st.size);
        // The division drops the remainder: with a limit of 100, 1009 bytes from 10 packed give
        // 100 and pass, while 1010 give 101 and are refused. Testing for a packed size of 0 first
        // refuses content that comes from nothing and prevents a division by zero. Stored entries
        // are exempt because they are not compressed.
        if (groesse > 0 && st.comp_method != ZIP_CM_STORE
            && (st.comp_size == 0 || groesse / std::int64_t(st.comp_size) > maxVerhaeltnis)) {
            fehler = QStringLiteral("Eintrag zu stark gepackt: \"%1\"").arg(name);
            gut = false;
            break;
        }
        // A name ending in "/" is a folder and counts neither as a file nor towards the total. The
        // key is the path from zipEintragPfad, because the progress callback looks sizes up by the
        // entry name it receives.
        if (!name.endsWith(QLatin1Char('/'))) {
            inhalt.groessen.insert(zipEintragPfad(name), groesse);
            inhalt.gesamt += groesse;
            ++inhalt.dateien;
        }
    }
    // Closes the archive without writing to it. The loop leaves by break rather than return so
    // that this line is always reached.
    zip_discard(za);
    return gut;
}

} // namespace

// Backs up the package's data files, checks the archive and unpacks it while reporting to the
// message window. False means a failure the user has already been told about, and it makes
// LadeDateien end. A stopped run therefore returns true here, and true alone does not prove that
// anything was unpacked.
bool TUpdateFkt::EntpackePaket(Lauf& l, TUpdateRec& P)
{
    if (l.abbruch)
        return true;
    // The empty base folder leaves a relative or empty entry as it is, so the following test can
    // recognise it.
    const QString zielordner = updateOrdner(QString(), P.Zielordner);
    // A package without a folder of its own would unpack into whatever the
    // current folder is: refused.
    if (!QDir::isAbsolutePath(zielordner)) {
        l.melde(eUpdateFExpandNichtOK, P.Localname);
        userDialogs().hpFehler(QStringLiteral("Das Archiv konnte nicht entpackt werden.") + QStringLiteral(" (")
                               + P.Localname + QLatin1Char(')') + QStringLiteral("\r\n")
                               + QStringLiteral("Kein Zielordner."));
        return false;
    }
    QDir().mkpath(zielordner);
    const QString z = P.Zielname;
    if (!z.isEmpty()) {
        // Each data file gets a backup of its own name in the temporary
        // folder. The files stay in place: the archive replaces each one it
        // holds by a rename, so a failed unpacking leaves them as they
        // were. Without a backup nothing is unpacked.
        QDir().mkpath(l.temp);
        // For a Zielname "abc" this backs up abc.DAT as abc.DALT, abc.DB as abc.DBALT and abc.CSV
        // as abc.CALT. A file that does not exist is skipped without an error.
        for (const auto& [endung, sicherung] : {std::pair{".DAT", ".DALT"}, std::pair{".DB", ".DBALT"},
                                                std::pair{".CSV", ".CALT"}}) {
            const QString datei = l.upd + z + QString::fromLatin1(endung);
            const QString ziel = l.temp + z + QString::fromLatin1(sicherung);
            if (!updSichere(datei, ziel)) {
                l.melde(eUpdateFExpandNichtOK, P.Localname);
                userDialogs().hpFehler(QStringLiteral("Das Archiv konnte nicht entpackt werden.")
                                       + QStringLiteral(" (") + P.Localname + QLatin1Char(')')
                                       + QStringLiteral("\r\n")
                                       + QString::fromUtf8("Die Sicherung \"%1\" von \"%2\" kann nicht angelegt "
                                                           "werden; die Daten bleiben unverändert.")
                                             .arg(QDir::toNativeSeparators(ziel), QDir::toNativeSeparators(datei)));
                return false;
            }
        }
        // Removed without a backup, and only after all three backups have succeeded.
        QFile::remove(l.upd + z + QStringLiteral(".IX"));
    }
    const QString archiv = l.upd + P.Localname;

    l.melde(eUPdateFExpandStart, P.Localname);
    if (l.FNewCount)
        *l.FNewCount = 0;
    auto fenster = std::make_unique<TZipMsgform>(hauptSkalForm());
    fenster->show();
    // A borrowed pointer for the handlers; fenster remains the owner.
    m_zipMsg = fenster.get();
    // Builds a fresh record for each report, so fields the caller does not fill keep their zero
    // defaults. Does nothing when no handler was given.
    auto fortschritt = [&](TZMProgressType t, auto&& fuellen) {
        TZMProgressDetails d;
        d.Order = t;
        fuellen(d);
        if (l.progress && *l.progress)
            (*l.progress)(m_zipMsg, d);
    };

    QString fehler;
    UpdArchivInhalt inhalt;
    // The whole table of contents is checked before the first entry is written, so a refused
    // archive changes nothing in the target folder.
    bool ok = updPruefeArchiv(archiv, MaxVerhaeltnis, inhalt, fehler);
    if (ok) {
        // The totals go out before the first entry, so the receiver knows the full extent when
        // percentages start to arrive.
        fortschritt(TotalFiles2Process, [&](TZMProgressDetails& d) { d.TotalCount = inhalt.dateien; });
        fortschritt(TotalSize2Process, [&](TZMProgressDetails& d) { d.TotalSize = inhalt.gesamt; });
        QString aktuell;
        std::int64_t vorher = 0; // bytes of the entries before the current one
        ok = zipEntpacken(
            archiv, zielordner, Grenzen,
            [&](std::int64_t fertig, std::int64_t gesamt, const QString& eintrag) {
                // A change of name is the only sign that a new entry has begun. The size of the
                // finished entry is then added to vorher, because fertig counts through the whole
                // archive.
                if (eintrag != aktuell) {
                    if (!aktuell.isEmpty())
                        vorher += inhalt.groessen.value(aktuell);
                    aktuell = eintrag;
                    fortschritt(NewFile, [&](TZMProgressDetails& d) { d.ItemName = eintrag; });
                }
                const std::int64_t eigen = inhalt.groessen.value(eintrag);
                fortschritt(ProgressUpdate, [&](TZMProgressDetails& d) {
                    d.ItemName = eintrag;
                    // With entries of 100 and 300 bytes and fertig at 250, the second entry is at
                    // (250 - 100) * 100 / 300 = 50 percent and the archive at 250 * 100 / 400 =
                    // 62. Empty entries count as 100 percent, which also avoids dividing by zero.
                    d.ItemPerCent = eigen > 0 ? std::int32_t(std::clamp<std::int64_t>((fertig - vorher) * 100 / eigen, 0, 100)) : 100;
                    d.TotalPerCent = gesamt > 0 ? std::int32_t(fertig * 100 / gesamt) : 100;
                });
                if (l.tick && *l.tick)
                    (*l.tick)(m_zipMsg);
                return true;
            },
            fehler);
        fortschritt(EndOfBatch, [](TZMProgressDetails&) {});
    }
    // Cleared before the window is destroyed, so the member never points to a deleted window.
    m_zipMsg = nullptr;
    fenster.reset();
    // Reported after a failure too, in which case eUpdateFExpandNichtOK follows. A receiver must
    // not take this step alone as success.
    l.melde(eUpdateFExpandEnde, P.Localname);

    if (!ok) {
        l.melde(eUpdateFExpandNichtOK, P.Localname);
        programmTrace(QStringLiteral("TUpdateFkt.EntpackePaket: ") + fehler, 0);
        userDialogs().hpFehler(QStringLiteral("Das Archiv konnte nicht entpackt werden.") + QStringLiteral(" (")
                               + P.Localname + QLatin1Char(')') + QStringLiteral("\r\n") + fehler);
    }
    return ok;
}

// Downloads the changed call records and imports them. The day, the stamp and the removal of the
// file follow only after a successful import; any earlier exit leaves the stored values alone, so
// the same records are asked for again.
bool TUpdateFkt::LadeCallDaten(Lauf& l, TUpdateCtrlRec& R)
{
    TUpdateRec& C = R.U.UCall;
    if (l.stop()) {
        l.melde(eUpdateFLadeAbbruch, C.Localname);
        return false;
    }
    l.melde(eUpdateFLadeStart, C.Localname);
    const QString stempel = oSetups ? oSetups->getWeitere()->Upd.UpdLetztCallHGAendDatum : QString();
    const QString lDatum =
        istCallStempel(stempel) ? QString::fromLatin1(QUrl::toPercentEncoding(stempel)) : QString();
    const QString datei = l.upd + kCallDatei;
    const bool geladen = Lade(DomainHTTPS() + QStringLiteral("/getCalldaten.htm?f=ac&reg=Contest&lDatum=") + lDatum,
                              datei, 10000, l.label, l.bar);
    if (!geladen) {
        // Nothing new came: the day stays, so the next run asks again.
        l.melde(eUpdateFLadeNichtOK, C.Localname);
        return false;
    }
    l.melde(eUpdateFLadeEnde, C.Localname);
    if (l.bar) {
        l.bar->setValue(0);
        l.bar->setMaximum(1000);
        l.bar->setMaximum(C.anz);
    }
    l.melde(eUpdateFUpdateStart, C.Localname);
    // The import runs in one write batch: its progress is painted directly,
    // and no event, input least of all, is taken before the batch ends.
    TCallImportAnzeige anzeige;
    // The callbacks hold copies of the guarded pointers and test them on each call, since a widget
    // may be gone by the time the import reports.
    if (l.label)
        anzeige.label = [lab = l.label](const QString& s) {
            if (lab)
                lab->setText(s);
        };
    if (l.bar) {
        anzeige.balkenPosition = [b = l.bar](int v) {
            if (b)
                b->setValue(v);
        };
        anzeige.balkenMaximum = [b = l.bar](int v) {
            if (b)
                b->setMaximum(v);
        };
    }
    // repaint() draws at once without going through the event loop, so the display moves although
    // no events are handled.
    anzeige.pumpe = [lab = l.label, b = l.bar] {
        if (lab)
            lab->repaint();
        if (b)
            b->repaint();
    };
    QString neuester;
    const TImportErgebnis e = ImportiereCallDatei(l.upd, &anzeige, neuester, C.anz);
    l.melde(eUpdateFUpdateEnde, C.Localname);
    // A missing file is treated like a failed import, and the downloaded file is left in the
    // folder.
    if (e.fehler || !e.vorhanden) {
        userDialogs().hpFehler(QStringLiteral("Die Calldaten konnten nicht übernommen werden.")
                               + QStringLiteral("\r\n") + e.fehlerText);
        return false;
    }
    // Without the date service the day becomes 0, which Werte reads as "never updated", so the
    // package is offered for loading again.
    C.letztesDatum = oDates ? oDates->Today() : 0;
    // Only a stamp of the expected form is passed on, as any other would be left out of the next
    // request.
    if (istCallStempel(neuester))
        R.lCallHGaendDatum_s = neuester;
    // Imported: a later failed download must not bring this file in again.
    QFile::remove(datei);
    return true;
}

// Works through the program packages, the call data, the prefix data and the help, in that order.
// False comes only from a failed unpacking and skips whatever would follow. True does not mean
// that every package arrived: a failed download leaves that package's letztesDatum as it was.
bool TUpdateFkt::LadeDateien(TUpdateCtrlRec& R, const QString& DatenDir,
                             const PFortschrittUpdateForm& OnUpdateFortschritt, QLabel* lAnzByte,
                             QProgressBar* progress, std::int32_t& FNewCount, bool& autostartnotwendig,
                             const TZipTickHandler& ZipMasterTick, const TZipProgressHandler& zipmasterprogress,
                             std::int32_t& exeneugroesse)
{
    (void)exeneugroesse;
    UpdateFehler = false;
    Lauf l;
    const ToSetupDirs* dirs = oSetups ? oSetups->getDirs() : nullptr;
    l.upd = updateOrdner(DatenDir, dirs ? dirs->Dir[DirUpdate] : QString());
    l.temp = updateOrdner(DatenDir, dirs ? dirs->Dir[DirTemp] : QString());
    l.fortschritt = &OnUpdateFortschritt;
    l.label = lAnzByte;
    l.bar = progress;
    l.FNewCount = &FNewCount;
    l.tick = &ZipMasterTick;
    l.progress = &zipmasterprogress;
    // The address of the member is kept, not a copy, so a query set while the run is going on is
    // used from then on.
    l.stopAbfrage = &AbbruchAngefordert;
    if (DomainHTTPS().isEmpty()) {
        adresseAbgelehnt();
        return true; // nothing was loaded; the days stay as they were
    }
    const std::int32_t heute = oDates ? oDates->Today() : 0;

    for (TUpdateRec* p : {&R.U.UProgramm, &R.U.UBeta}) {
        // Both conditions are needed, since a caller can set the flag on a record whose size is
        // still 0.
        if (!p->checked || p->size <= 0)
            continue;
        l.melde(eUpdateFUpdateStart, p->Localname);
        // A program package is only stored, never run or unpacked here.
        if (LadePaket(l, *p, 3000)) {
            p->letztesDatum = heute;
            // Only ever set here, never cleared; the caller has to give it its starting value.
            autostartnotwendig = true;
            l.melde(eUpdateFUpdateEnde, p->Localname);
        }
    }
    // The setting is read again, so a call package flagged after InfoLaden is still left out.
    const bool keineCall = oSetups && oSetups->getWeitere()->Upd.KeineCallDaten;
    if (R.U.UCall.checked && R.U.UCall.size > 0 && !keineCall)
        (void)LadeCallDaten(l, R);

    TUpdateRec& P = R.U.UPrefix;
    if (P.checked && P.size >= 1 && LadePaket(l, P, 0)) {
        if (!EntpackePaket(l, P))
            return false;
        // EntpackePaket also returns true for a stopped run, and then there is nothing new to
        // import.
        if (!l.abbruch) {
            l.melde(eUpdateFUpdateStart, P.Localname);
            // The import is given the update folder, not P.Zielordner, so both must name the same
            // folder for the unpacked files to be found. The backups in EntpackePaket are taken
            // from the update folder as well.
            const TImportErgebnis e = ImportierePrefixDateien(l.upd);
            l.melde(eUpdateFUpdateEnde, P.Localname);
            // The day counts only for data that are in the tables.
            if (e.vorhanden && !e.fehler)
                P.letztesDatum = heute;
            else
                userDialogs().hpFehler(QStringLiteral("Die Präfixdaten konnten nicht übernommen werden.")
                                       + QStringLiteral("\r\n")
                                       + (e.vorhanden ? e.fehlerText
                                                      : kPrefixDatei + QStringLiteral(" fehlt im Archiv.")));
        }
    }
    TUpdateRec& H = R.U.UHilfe;
    if (H.checked && H.size >= 1 && LadePaket(l, H, 0)) {
        if (!EntpackePaket(l, H))
            return false;
        H.letztesDatum = heute;
        l.melde(eUpdateFUpdateEnde, H.Localname);
    }
    return true;
}

bool TUpdateFkt::StartSupportCenter()
{
    // The suite's support-centre updater is a program of another platform
    // that would run with raised rights; nothing is started.
    programmTrace(QStringLiteral("Update Suppcenter nicht gestartet"), 0);
    updWebProt(QStringLiteral("Update Suppcenter nicht gestartet"));
    return false;
}

// --- Forwarders ---------------------------------------------------------------------------

bool TUpdateFkt::StartUpdate(QObject* aowner, bool schnellschalter)
{
    // Only one controller exists at a time; a further start is refused until EntferneWennVohanden
    // has removed it.
    if (UpdateCtrl)
        return false;
    UpdateCtrl = TUpdateCtrl::Init(aowner, schnellschalter);
    return UpdateCtrl->Execute();
}

bool TUpdateFkt::EntferneWennVohanden()
{
    if (!UpdateCtrl)
        return false;
    // The controller is made inactive while it still exists, then released. The result tells
    // whether there was one to remove.
    UpdateCtrl->SetAktiv(false);
    UpdateCtrl.reset();
    return true;
}

// Without a controller this and the following forwarders do nothing or answer null or false, so
// callers need not test for one.
QWidget* TUpdateFkt::GetPanel() const { return UpdateCtrl ? UpdateCtrl->GetPanel() : nullptr; }
void TUpdateFkt::ResizePanelButtons()
{
    if (UpdateCtrl)
        UpdateCtrl->ResizePanelButtons();
}
void TUpdateFkt::afterdpichange()
{
    if (UpdateCtrl)
        UpdateCtrl->afterdpichange();
}
bool TUpdateFkt::BehandleKey(QObject* Sender, int& Key, int Shift)
{
    return UpdateCtrl ? UpdateCtrl->BehandleKey(Sender, Key, Shift) : false;
}
void TUpdateFkt::SetAktiv(bool b)
{
    if (UpdateCtrl)
        UpdateCtrl->SetAktiv(b);
}
bool TUpdateFkt::GetAktiv() const { return UpdateCtrl ? UpdateCtrl->GetAktiv() : false; }

void installUpdateGlobals()
{
    // Registers how the service is made and removed. The pointer is reset after the delete so that
    // later tests for null do not meet a deleted object.
    setGlobalSlot(
        GlobalId::UpdateFkt, [] { oUpdateFkt = new TUpdateFkt; },
        [] {
            delete oUpdateFkt;
            oUpdateFkt = nullptr;
        });
}

} // namespace melvok
