#include "refdata/refimport.h"

#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "core/text/cp1252.h"
#include "core/text/hpstrings.h"
#include "refdata/datprefix.h"
#include "refdata/dbcall.h"
#include "refdata/dbcalldat.h"
#include "refdata/dbprefix.h"
#include "refdata/prefix.h"
#include "storage/sqlite/freierplatz.h"
#include "storage/sqlite/sqlitedb.h"
#include "storage/sqlite/sqlitedriver.h"
#include "storage/sqlite/sqlitedriverliste.h"
#include "storage/table/fehlersammeln.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <memory>
#include <optional>

namespace melvok {

const QString TUpdateFktImport::kPrefixDatei = QStringLiteral("xv6prefix.csv");
const QString TUpdateFktImport::kSpecialDatei = QStringLiteral("xv6prefixs.csv");
const QString TUpdateFktImport::kCallDatei = QStringLiteral("xv6callupd.csv");

QStringList TImportErgebnis::texte() const
{
    QStringList t;
    if (fehler && !fehlerText.isEmpty())
        t << fehlerText;
    for (const auto& m : meldungen)
        t << (m.zeile > 0 ? QStringLiteral("%1, Zeile %2: %3").arg(m.datei).arg(m.zeile).arg(m.text)
                          : QStringLiteral("%1: %2").arg(m.datei, m.text));
    return t;
}

namespace {

// Widths of the key columns: a longer value would be cut by the setter
// and land on another key, so such a line is refused, not cut.
constexpr int kRiPrefixBreite = 6;
constexpr int kRiSpecialBreite = 14;
constexpr int kRiDXCCBreite = 6;
constexpr int kRiCallBreite = 14;

// The printable characters of the formats; control characters (also the
// five bytes Windows-1252 leaves undefined) and undecodable bytes are not text.
bool riIstText(const QString& z)
{
    for (QChar c : z) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t') || u == 0x7F || (u >= 0x80 && u <= 0x9F) || u == 0xFFFD)
            return false;
    }
    return true;
}

// The number of columns that carry something (trailing empty ones do not
// count): the fields of a line split at ';' outside double quotes. Only
// the count is needed (the values come from the CSV field reader), so the
// fields are looked at in place: the import counts the columns of every
// line it reads.
int riBenutzteSpalten(QStringView z)
{
    int n = 0, feld = 0;
    qsizetype anfang = 0;
    bool inQuote = false;
    for (qsizetype i = 0; i <= z.size(); ++i) {
        if (i < z.size()) {
            const QChar c = z.at(i);
            if (c == u'"')
                inQuote = !inQuote;
            if (c != u';' || inQuote)
                continue;
        }
        ++feld;
        if (!z.sliced(anfang, i - anfang).trimmed().isEmpty())
            n = feld;
        anfang = i + 1;
    }
    return n;
}

QString riFeld(int spalte, const QString& z) { return oStrings->FindeWertCSV(spalte, z, true); }

void riMelde(TImportGelesen& g, const QString& datei, int zeile, const QString& text)
{
    g.meldungen.append(TImportMeldung{datei, zeile, text});
}

// Shared frame of the two prefix readers.
TImportGelesen riLiesPrefixArt(const QByteArray& bytes, const QString& datei, bool mitBOM, int spalten,
                               int mindestSpalten, int prefixBreite)
{
    TImportGelesen g;
    const QStringList zeilen = importZeilen(bytes, mitBOM);
    for (int i = 0; i < zeilen.size(); ++i) {
        const QString& z = zeilen.at(i);
        const int nr = i + 1;
        if (z.trimmed().isEmpty())
            continue;
        ++g.gelesen;
        if (!riIstText(z)) {
            riMelde(g, datei, nr, QStringLiteral("enthält Zeichen, die kein Text sind"));
            continue;
        }
        const QString pref = riFeld(1, z);
        if (pref.isEmpty()) {
            ++g.uebersprungen;
            continue;
        }
        const int n = riBenutzteSpalten(z);
        if (n > spalten) {
            riMelde(g, datei, nr, QStringLiteral("%1 Spalten, erwartet höchstens %2").arg(n).arg(spalten));
            continue;
        }
        if (n < mindestSpalten) {
            riMelde(g, datei, nr, QStringLiteral("%1 Spalten, erwartet mindestens %2").arg(n).arg(mindestSpalten));
            continue;
        }
        if (pref.size() > prefixBreite) {
            riMelde(g, datei, nr, QStringLiteral("Prefix \"%1\" länger als %2 Zeichen").arg(pref.left(40)).arg(prefixBreite));
            continue;
        }
        const QString dxcc = riFeld(2, z);
        if (dxcc.size() > kRiDXCCBreite) {
            riMelde(g, datei, nr, QStringLiteral("DXCC \"%1\" länger als %2 Zeichen").arg(dxcc.left(40)).arg(kRiDXCCBreite));
            continue;
        }
        TImportZeile r;
        r.zeile = nr;
        r.felder.reserve(spalten);
        for (int s = 1; s <= spalten; ++s)
            r.felder << riFeld(s, z);
        g.zeilen.append(std::move(r));
    }
    return g;
}

std::int32_t riInt(const QString& s) { return oStrings->StrToInt_(s); }
double riFloat(const QString& s) { return oStrings->StrToFloat(s); }
QChar riErstes(const QString& s) { return s.isEmpty() ? QChar() : s.at(0); }
QString riOhneBlanks(const QString& s)
{
    QString r = s;
    r.remove(QLatin1Char(' '));
    return r;
}

// The file's bytes; false with a reason when it cannot be read.
bool riLiesDatei(const QString& pfad, QByteArray& bytes, QString& fehler)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        fehler = QStringLiteral("%1 kann nicht gelesen werden: %2").arg(QFileInfo(pfad).fileName(), f.errorString());
        return false;
    }
    bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        fehler = QStringLiteral("%1 kann nicht gelesen werden: %2").arg(QFileInfo(pfad).fileName(), f.errorString());
        return false;
    }
    return true;
}

// A file with lines but not one sound row is taken as broken as a whole.
bool riGanzDefekt(const TImportGelesen& g) { return g.zeilen.isEmpty() && !g.meldungen.isEmpty(); }

void riTrace(const QString& s)
{
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(s, 0);
}

// The import's progress is shown while its write batch is open: without a
// pump of the caller's own, windows repaint, but no input is taken, so no
// click can start another write in the middle of the batch.
void riPumpe(TCallImportAnzeige* a)
{
    if (a && a->pumpe)
        a->pumpe();
    else if (a && QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

QStringList importZeilen(const QByteArray& bytes, bool mitBOM)
{
    QString text;
    if (mitBOM && bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder d(QStringDecoder::Utf8);
        text = d(bytes.mid(3));
    } else if (mitBOM && (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))) {
        QStringDecoder d(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        text = d(bytes.mid(2));
    } else {
        text = fromCp1252(bytes);
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList z = text.split(QLatin1Char('\n'));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

TImportGelesen liesPrefixDatei(const QByteArray& bytes, const QString& datei)
{
    // Columns up to the ADIF number are what a usable row needs at least.
    return riLiesPrefixArt(bytes, datei, false, 28, 7, kRiPrefixBreite);
}

TImportGelesen liesSpecialDatei(const QByteArray& bytes, const QString& datei)
{
    return riLiesPrefixArt(bytes, datei, true, 11, 6, kRiSpecialBreite);
}

TImportGelesen liesCallDatei(const QByteArray& bytes, const QString& datei)
{
    TImportGelesen g;
    const QStringList zeilen = importZeilen(bytes, true);
    for (int i = 0; i < zeilen.size(); ++i) {
        const QString& z = zeilen.at(i);
        const int nr = i + 1;
        if (z.trimmed().isEmpty())
            continue;
        ++g.gelesen;
        if (!riIstText(z)) {
            riMelde(g, datei, nr, QStringLiteral("enthält Zeichen, die kein Text sind"));
            continue;
        }
        const QString call = riFeld(1, z);
        if (call.isEmpty()) {
            ++g.uebersprungen;
            continue;
        }
        const QStringList plain = z.split(QLatin1Char(';'));
        int benutzt = int(plain.size());
        while (benutzt > 0 && plain.at(benutzt - 1).trimmed().isEmpty())
            --benutzt;
        if (benutzt > 16) {
            riMelde(g, datei, nr, QStringLiteral("%1 Felder, erwartet höchstens 16").arg(benutzt));
            continue;
        }
        TImportZeile r;
        r.zeile = nr;
        r.felder << call;
        for (int s = 2; s <= 15; ++s)
            r.felder << (s <= plain.size() ? plain.at(s - 1) : QString());
        r.felder << riFeld(16, z);
        g.zeilen.append(std::move(r));
    }
    return g;
}

// --- Prefix import -------------------------------------------------------------------------

namespace {

void riSchreibePrefixZeile(TdbPrefix& t, const QStringList& f)
{
    t.Clear();
    TPrefix rec = t.GetRecPrefixP();
    rec.globusx = std::uint8_t(riInt(f[9]));
    rec.globusy = std::uint8_t(riInt(f[10]));
    rec.gLaenge = float(riFloat(f[14]));
    rec.Breite = float(riFloat(f[16]));
    rec.ZeitZ = std::int16_t(riInt(f[21]));
    t.SetRecPrefixP(rec);
    t.SetPrefix(f[0]);
    t.SetDXCC(f[1]);
    t.SetMenue(f[2]);
    t.SetWAZ(f[3]);
    t.SetITU(f[4]);
    t.SetContinent(f[5]);
    t.SetCountry(f[6]);
    t.SetQSLBureau(f[7]);
    t.SetLoc(f[8]);
    t.SetSeit(riInt(f[11]));
    t.SetBis(riInt(f[12]));
    t.SetDXCC2Bis(riInt(f[13]));
    t.SetDXCC2(f[15]);
    if (!f[17].isEmpty())
        t.SetVonChar(riErstes(f[17]));
    t.SetADIFNr(riInt(f[18]));
    t.SetwiePref(f[19]);
    t.SetInOff(f[20] == QLatin1String("+"));
    t.SetBemerk(f[22]);
    t.SetDXCC3Bis(riInt(f[23]));
    t.SetDXCC3(f[24]);
    t.SetWAE(f[25]);
    if (!f[26].isEmpty())
        t.SetSel(riErstes(f[26]));
    if (!f[27].isEmpty())
        t.SetIstPref(riErstes(f[27]));
}

void riSchreibeSpecialZeile(TdbPrefix& t, const QStringList& f)
{
    t.Clear();
    t.SetPrefix(f[0]);
    t.SetDXCC(f[1]);
    t.SetWAZ(f[2]);
    t.SetITU(f[3]);
    t.SetContinent(f[4]);
    t.SetCountry(f[5]);
    t.SetLoc(f[6]);
    if (!f[8].isEmpty())
        t.SetIstPref(riErstes(f[8]));
    t.SetBemerk(f[9]);
    t.SetWAE(f[10]);
}

// Empties the table and adds the rows; rows the table refuses are reported.
// schritt, when given, hears each row written.
bool riErsetze(TdbPrefix& t, const TImportGelesen& g, const QString& datei,
               void (*schreibe)(TdbPrefix&, const QStringList&), TImportErgebnis& e,
               const std::function<void()>& schritt)
{
    if (!t.LeereTabelle(false) || !t.StartCache(true, true))
        return false;
    // A table that refuses rows refuses them all alike: the refusals are
    // counted and reported once with the result, not one window a row.
    {
        const TabellenFehlerSammeln sammeln{&t};
        for (const auto& z : g.zeilen) {
            schreibe(t, z.felder);
            if (t.Add(eDBAddFastChecked)) {
                ++e.uebernommen;
            } else {
                ++e.abgelehnt;
                e.meldungen.append(TImportMeldung{datei, z.zeile, QStringLiteral("von der Tabelle nicht angenommen")});
            }
            if (schritt)
                schritt();
        }
        if (e.abgelehntGrund.isEmpty())
            e.abgelehntGrund = sammeln.ersterFehler();
    }
    return t.EndCache(true);
}

// An import undone after its rows were begun: the log cut back, which
// holds only the undone rows' pages then; on a disk without room it would
// keep the disk full until the program ends.
void riLogZurueck(SqlDb& con)
{
    if (!con.logLeeren())
        programmTrace(QStringLiteral("Prefix-Import abgebrochen: Log nicht geleert: ") + con.lastError(), 0);
}

// The database file of the main prefix table (both prefix tables live in it).
QString riPrefixDatei() { return ToSQLiteDriverListe::DateiVoll(ToDatPrefix::Gruppe(ePrefix)); }

// The prefix database's connection, nullptr while it is not open.
const SqlDb* riPrefixVerbindung()
{
    return oSQLiteDriverListe ? oSQLiteDriverListe->connection(ToDatPrefix::Gruppe(ePrefix)) : nullptr;
}

// The database's answers so far that its disk is full, on that connection;
// 0 while it is not open (a connection opened later counts from 0).
quint64 riVollAntworten()
{
    const SqlDb* con = riPrefixVerbindung();
    return con ? con->platteVollAntworten() : 0;
}

// Prefix tables that cannot be opened (a first start makes them), said in
// e once: the data layer's kept failure below, and whether the database
// answered since vollVorher that its disk is full.
void riNichtOffen(TImportErgebnis& e, const TDBFehlerSammlung& sammlung, quint64 vollVorher)
{
    const SqlDb* con = riPrefixVerbindung();
    e.fehler = true;
    e.uebernommen = 0;
    e.fehlerText = sammlung.meldung(QString::fromUtf8("Die Präfixtabellen lassen sich nicht öffnen."));
    e.fehlerDatei = riPrefixDatei();
    e.ohnePlatz = con && con->platteVollAntworten() != vollVorher;
    e.datenbankMeldung = con ? con->lastError() : QString();
}

// "of the prefix data", "of the call file": whose rows were refused.
QString riAbgelehntText(const TImportErgebnis& e, const QString& wessen = QString::fromUtf8("der Präfixdaten"))
{
    return QString::fromUtf8("%1 Zeilen %2 wurden von der Tabelle nicht angenommen (%3).")
        .arg(e.abgelehnt)
        .arg(wessen, e.abgelehntGrund);
}

} // namespace

TImportErgebnis TUpdateFktImport::ImportierePrefixDateien(const QString& ordnerIn,
                                                          const TImportFortschritt& fortschritt)
{
    TImportErgebnis e;
    const QString ordner = ordnerIn.isEmpty() || ordnerIn.endsWith(QLatin1Char('/')) ? ordnerIn : ordnerIn + QLatin1Char('/');
    const QString pfadP = ordner + kPrefixDatei;
    const QString pfadS = ordner + kSpecialDatei;
    if (!QFileInfo::exists(pfadP))
        return e;
    e.vorhanden = true;
    auto abbruch = [&e](const QString& text, const QString& datei) {
        e.fehler = true;
        e.fehlerText = text;
        e.fehlerDatei = datei;
        e.uebernommen = 0;
        return e;
    };

    // Both files are read and checked before either table is touched.
    QByteArray bytesP, bytesS;
    QString fehler;
    if (!riLiesDatei(pfadP, bytesP, fehler))
        return abbruch(fehler, pfadP);
    if (!QFileInfo::exists(pfadS))
        return abbruch(QString::fromUtf8("%1 fehlt; die Präfixtabellen bleiben unverändert").arg(kSpecialDatei), pfadS);
    if (!riLiesDatei(pfadS, bytesS, fehler))
        return abbruch(fehler, pfadS);
    const TImportGelesen gP = liesPrefixDatei(bytesP, kPrefixDatei);
    const TImportGelesen gS = liesSpecialDatei(bytesS, kSpecialDatei);
    e.zeilen = gP.gelesen + gS.gelesen;
    e.uebersprungen = gP.uebersprungen + gS.uebersprungen;
    e.meldungen = gP.meldungen + gS.meldungen;
    const QString keineZeile = QString::fromUtf8("%1 enthält keine gültige Zeile; die Präfixtabellen bleiben unverändert");
    if (gP.zeilen.isEmpty())
        return abbruch(keineZeile.arg(kPrefixDatei), pfadP);
    if (riGanzDefekt(gS))
        return abbruch(keineZeile.arg(kSpecialDatei), pfadS);

    // The database's failures from here on are said once, by the result,
    // not each in a window of its own (a first start makes the tables
    // here); its answers that the disk is full are counted from here.
    const quint64 vollVorher = riVollAntworten();
    TDBFehlerSammlung sammlung;
    TdbPrefix haupt(ePrefix, eTreiberSQLite);
    TdbPrefix spezial(ePrefixSpecial, eTreiberSQLite);
    TdbTreiber* dbH = haupt.getDB();
    TdbTreiber* dbS = spezial.getDB();
    if (!dbH || !dbS || !dbH->SqLiteTreiber || !dbS->SqLiteTreiber) {
        riNichtOffen(e, sammlung, vollVorher);
        return e;
    }
    SqlDb* conH = dbH->SqLiteTreiber->connection();
    SqlDb* conS = dbS->SqLiteTreiber->connection();
    if (!conH || conH != conS)
        return abbruch(QString::fromUtf8("Die Präfixtabellen liegen nicht in einer Datenbank"), riPrefixDatei());
    const QString datenbank = conH->path();

    // The rows of both files, written: reported every few hundred rows
    // (each report paints, and the fill writes tens of thousands).
    const int gesamt = int(gP.zeilen.size() + gS.zeilen.size());
    int geschrieben = 0;
    std::function<void()> schritt;
    if (fortschritt) {
        schritt = [&] {
            ++geschrieben;
            if (geschrieben % 256 == 0 || geschrieben == gesamt)
                fortschritt(geschrieben, gesamt);
        };
        fortschritt(0, gesamt);
    }

    // What the log holds from before moves into the file first, while
    // there is room: an import undone for want of room then leaves a log
    // of nothing but its own undone pages, which can be cut back whole.
    if (!conH->inTransaction() && !conH->logLeeren())
        programmTrace(QStringLiteral("Prefix-Import: Log vorher nicht geleert: ") + conH->lastError(), 0);
    // Whether the database answered that its disk is full decides: the
    // room the disk shows once the rows are undone and the log is cut back
    // (or once another program gave its room back) says nothing of why the
    // import failed.
    const auto datenbankFehler = [&](const QString& text, const QString& grund) {
        e.ohnePlatz = conH->platteVollAntworten() != vollVorher;
        e.datenbankMeldung = grund;
        return abbruch(text, datenbank);
    };
    // One transaction around both replacements: either both tables hold
    // the new rows or both keep the old ones.
    if (!conH->begin())
        return datenbankFehler(QString::fromUtf8("Die Präfixtabellen sind gesperrt: %1").arg(conH->lastError()),
                               conH->lastError());
    bool ok = riErsetze(haupt, gP, kPrefixDatei, &riSchreibePrefixZeile, e, schritt);
    // A main table that took none of its rows would leave the program
    // without prefixes: the old rows stay instead.
    const bool hauptLeer = ok && e.uebernommen == 0;
    ok = ok && !hauptLeer && riErsetze(spezial, gS, kSpecialDatei, &riSchreibeSpecialZeile, e, schritt);
    if (!ok) {
        const QString grund = e.abgelehnt > 0 ? e.abgelehntGrund : conH->lastError();
        const QString text = e.abgelehnt > 0        ? riAbgelehntText(e)
                             : sammlung.anzahl > 0 ? sammlung.ersterText
                                                   : grund;
        conH->rollback();
        riLogZurueck(*conH);
        return datenbankFehler(
            QString::fromUtf8("Import der Präfixdaten abgebrochen, die Tabellen bleiben unverändert: %1").arg(text),
            grund);
    }
    // Stored into the log, the rows must still move into the database
    // file; on a disk without room for both the log would stay, as large
    // as the tables, with the disk full.
    const std::int64_t braucht = conH->platzBisGespeichert();
    const std::int64_t frei = freierPlatz(QFileInfo(conH->path()).absolutePath());
    if (braucht > 0 && frei >= 0 && frei < braucht) {
        conH->rollback();
        riLogZurueck(*conH);
        e.ohnePlatz = true;
        e.platzNoetig = braucht;
        return abbruch(QString::fromUtf8("Import der Präfixdaten abgebrochen, die Tabellen bleiben unverändert: "
                                         "auf dem Datenträger sind %1 KB frei, das Speichern braucht bis zu %2 KB")
                           .arg(frei / 1024)
                           .arg(braucht / 1024),
                       datenbank);
    }
    if (!conH->commit()) {
        const QString grund = conH->lastError();
        riLogZurueck(*conH);
        return datenbankFehler(QString::fromUtf8("Import der Präfixdaten nicht gespeichert: %1").arg(grund), grund);
    }
    haupt.LeereCache();
    spezial.LeereCache();
    // The country search keeps a list of the old rows: build it anew.
    if (oPrefix)
        oPrefix->CountryListeVerwerfen();
    // Stored, but without the rows the table refused: said once.
    if (e.abgelehnt > 0)
        userDialogs().hpFehler(riAbgelehntText(e) + QStringLiteral("\r\n")
                               + QString::fromUtf8("Die übrigen %1 Zeilen sind übernommen.").arg(e.uebernommen));
    return e;
}

// --- Call import ---------------------------------------------------------------------------

namespace {

void riFuelleCall(TdbCall& t, const QStringList& f, const QString& platzhalter, QString& neuester)
{
    t.SetCall(riOhneBlanks(f[0]).toUpper());
    if (!f[1].isEmpty() && f[1] != t.Name())
        t.SetName(f[1]);
    t.SetDOK(riOhneBlanks(f[2]).toUpper());
    const QString loc = f[3].toUpper();
    if (loc == QLatin1String("-"))
        t.SetLoc(QString());
    else if (!loc.isEmpty())
        t.SetLoc(loc);
    else if (!platzhalter.isEmpty() && t.Loc() == platzhalter)
        t.SetLoc(QString());
    t.SetGebDatum(f[4]);
    if (!f[5].isEmpty())
        t.SetAGCW(f[5]);
    if (!f[6].isEmpty())
        t.SetDIG(f[6]);
    else if (t.DIG() == QLatin1String("EPC"))
        t.SetDIG(QString());
    // Field 8 is not part of the format's data.
    if (!f[8].isEmpty())
        t.SetMF(f[8]);
    if (!f[9].isEmpty())
        t.SetExCall(f[9].toUpper());
    if (!f[10].isEmpty())
        t.SetExCall2(f[10].toUpper());
    if (!f[11].isEmpty())
        t.SetExCall3(f[11].toUpper());
    if (!f[12].isEmpty())
        t.SetEMailwww(f[12]);
    if (!f[13].isEmpty())
        t.SetMitglied(f[13]);
    if (!f[14].isEmpty() && f[14] != t.QTH())
        t.SetQTH(f[14]);
    if (f[15].compare(neuester) > 0)
        neuester = f[15];
    t.SetKennung(QString());
}

} // namespace

TImportErgebnis TUpdateFktImport::ImportiereCallDatei(const QString& ordnerIn, TCallImportAnzeige* anzeige,
                                                      QString& neuesterStempel, int erwartet)
{
    TImportErgebnis e;
    const QString ordner = ordnerIn.isEmpty() || ordnerIn.endsWith(QLatin1Char('/')) ? ordnerIn : ordnerIn + QLatin1Char('/');
    const QString pfad = ordner + kCallDatei;
    if (!QFileInfo::exists(pfad))
        return e;
    e.vorhanden = true;
    QByteArray bytes;
    QString fehler;
    if (!riLiesDatei(pfad, bytes, fehler)) {
        e.fehler = true;
        e.fehlerText = fehler;
        return e;
    }
    TImportGelesen g = liesCallDatei(bytes, kCallDatei);
    e.zeilen = g.gelesen;
    e.uebersprungen = g.uebersprungen;
    e.meldungen = g.meldungen;
    if (riGanzDefekt(g)) {
        e.fehler = true;
        e.fehlerText = QStringLiteral("%1 enthält keine gültige Zeile; die Call-Daten bleiben unverändert").arg(kCallDatei);
        return e;
    }

    TdbCall t(eCallHG, eTreiberSQLite, eDBFlushNein);
    TdbTreiber* db = t.getDB();
    if (!db || !db->SqLiteTreiber) {
        e.fehler = true;
        e.fehlerText = QStringLiteral("Die Call-Daten lassen sich nicht öffnen");
        return e;
    }
    TSqLiteDriver& drv = *db->SqLiteTreiber;
    // Slot 0 looks up, slot 1 changes, slot 2 adds: each keeps its prepared
    // statement across all lines.
    drv.InitQuery(1);
    drv.InitQuery(2);
    drv.setAktFDQuery(0);

    QString neuester;
    int anzahl = 0;
    const bool balken = anzeige && anzeige->balkenPosition;
    const bool label = anzeige && anzeige->label;
    if (balken)
        anzeige->balkenPosition(0);
    if (label)
        anzeige->label(QStringLiteral("Initialisiere Datenbank ..."));
    riPumpe(anzeige);
    // Refused rows are counted and said once, after the import, as the
    // prefix import does; a batch that cannot start or be stored is said
    // once by the caller, with the database's reason.
    TabellenFehlerSammeln sammeln{&t};
    auto mitGrund = [&sammeln](const QString& text) {
        const QString grund = sammeln.nimmFehler();
        return grund.isEmpty() ? text : text + QStringLiteral(": ") + grund;
    };
    if (!t.StartCache(true, false)) {
        e.fehler = true;
        e.fehlerText = mitGrund(QStringLiteral("Die Call-Daten sind gesperrt"));
        return e;
    }
    for (const auto& z : g.zeilen) {
        const QString& call = z.felder[0];
        const bool marker = call.contains(QLatin1Char('<')) || CallMarker.contains(call);
        const QString gespeichert = riOhneBlanks(call).toUpper();
        if (marker) {
            ++e.uebersprungen;
        } else if (gespeichert.size() > kRiCallBreite) {
            // Cut to its column it would merge into another station's record.
            e.meldungen.append(TImportMeldung{kCallDatei, z.zeile,
                                              QStringLiteral("Call \"%1\" länger als %2 Zeichen").arg(gespeichert.left(40)).arg(kRiCallBreite)});
        } else {
            drv.setAktFDQuery(0);
            bool geschrieben;
            if (t.FindeCall(call)) {
                riFuelleCall(t, z.felder, PlatzhalterLocator, neuester);
                drv.setAktFDQuery(1);
                geschrieben = t.Change(eDBChangeFastChecked);
            } else {
                t.Clear();
                riFuelleCall(t, z.felder, PlatzhalterLocator, neuester);
                drv.setAktFDQuery(2);
                geschrieben = t.Add(eDBAddFastChecked);
            }
            if (geschrieben) {
                ++e.uebernommen;
            } else {
                ++e.abgelehnt;
                if (const QString grund = sammeln.nimmFehler(); !grund.isEmpty() && e.abgelehntGrund.isEmpty())
                    e.abgelehntGrund = grund;
                e.meldungen.append(TImportMeldung{kCallDatei, z.zeile, QStringLiteral("von der Tabelle nicht angenommen")});
            }
            ++anzahl;
        }
        drv.setAktFDQuery(0);
        if (anzahl > 0 && anzahl % 100 == 0 && balken) {
            anzeige->balkenPosition(anzahl);
            if (label)
                anzeige->label(QStringLiteral("%1 von %2").arg(anzahl).arg(erwartet));
            riPumpe(anzeige);
        }
    }
    if (balken) {
        anzeige->balkenPosition(anzahl);
        if (label)
            anzeige->label(anzahl < erwartet ? QStringLiteral("%1 von %1").arg(erwartet)
                                             : QStringLiteral("%1 von %2").arg(anzahl).arg(erwartet));
    }
    riTrace(QStringLiteral("TUpdateFkt.EndeCache am Ende"));
    (void)sammeln.nimmFehler(); // answers to reads between rows: not the commit's
    if (!t.EndCache(true)) {
        // The batch is rolled back: the time stamp must not claim these records.
        e.fehler = true;
        e.fehlerText = mitGrund(QStringLiteral("Import der Call-Daten nicht gespeichert"));
        e.uebernommen = 0;
        return e;
    }
    neuesterStempel = neuester;
    // Stored, but without the rows the table refused: said once.
    if (e.abgelehnt > 0)
        userDialogs().hpFehler(riAbgelehntText(e, QStringLiteral("der Call-Datei")) + QStringLiteral("\r\n")
                               + QString::fromUtf8("Die übrigen %1 Zeilen sind übernommen.").arg(e.uebernommen));
    return e;
}

// --- Default data ----------------------------------------------------------------------------

QString StandardPrefixDatenOrdner()
{
    if (!QCoreApplication::instance())
        return {};
    const QDir exe(QCoreApplication::applicationDirPath());
    for (const QString& rel : {QStringLiteral("."), QStringLiteral("data"), QStringLiteral("../data"),
                               QStringLiteral("../share/melvok")}) {
        const QString o = QDir::cleanPath(exe.absoluteFilePath(rel));
        if (QFileInfo::exists(o + QLatin1Char('/') + TUpdateFktImport::kPrefixDatei))
            return o + QLatin1Char('/');
    }
    return {};
}

namespace {

// The default data imported under the progress window, which paints
// itself before the work begins and at each step, taking no input.
TImportErgebnis riImportiereMitFenster(const QString& quelle)
{
    // The first start fills the tables for a few seconds: a window says
    // so meanwhile (the program's progress window where one is installed).
    std::unique_ptr<ProgressWindow> fenster = createProgressWindow();
    fenster->Init(nullptr, QString::fromUtf8("Präfixdaten"),
                  QString::fromUtf8("Die Präfixdaten werden zum ersten Mal eingelesen …"), 1, false, false, false);
    fenster->Execute();
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    bool abbruch = false;
    qint64 zeilen = 1;
    TUpdateFktImport imp;
    const TImportErgebnis e = imp.ImportierePrefixDateien(quelle, [&](int geschrieben, int gesamt) {
        zeilen = std::max(gesamt, 1);
        fenster->UpdateAnzeige(QString(), geschrieben, abbruch, zeilen);
    });
    fenster->UpdateAnzeige(e.fehler ? QString() : QString::fromUtf8("Die Präfixdaten sind eingelesen."), zeilen,
                           abbruch, 0);
    return e;
}

// The prefix data's import that found too little room, said as the data
// layer says a full disk (once; the start then ends): the folder, the one
// figure of the room the import needs, and what is free (frei bytes; below
// zero unknown). Free room that is not less than the need was measured
// after the disk ran full and the undone import gave its room back: then
// the disk is said to have run full while the data was read in.
QString riOhnePlatzText(const QString& ordner, std::int64_t frei, std::int64_t braucht)
{
    const QString wo = QDir::toNativeSeparators(QDir::cleanPath(ordner));
    QString wie;
    if (frei >= 0 && frei < braucht)
        wie = QString::fromUtf8("auf dem Datenträger des Datenordners \"%1\" %2")
                  .arg(wo, frei < 1024 ? QString::fromUtf8("ist kein Platz mehr frei (0 KB)")
                                       : QString::fromUtf8("ist zu wenig Platz frei: %1 KB").arg(frei / 1024));
    else
        wie = QString::fromUtf8("der Datenträger des Datenordners \"%1\" ist beim Einlesen voll gelaufen%2")
                  .arg(wo, frei < 0 ? QString() : QString::fromUtf8(" (jetzt sind %1 KB frei)").arg(frei / 1024));
    return QString::fromUtf8("Die Präfixdaten können nicht eingelesen werden: %1, das erste Einlesen der "
                             "Präfixdaten braucht mindestens %2 KB. Die Präfixtabellen bleiben leer.")
               .arg(wie)
               .arg(braucht / 1024)
           + QStringLiteral("\r\n\r\n")
           + QString::fromUtf8("Das Programm wird beendet. Schaffen Sie Platz und starten Sie Melvok neu.");
}

// The folder of the prefix database.
QString riPrefixOrdner()
{
    const QString datei = riPrefixDatei();
    return datei.isEmpty() ? QString() : QFileInfo(datei).absolutePath();
}

// Said once as the data layer says a full disk, with the room free (frei,
// or asked now when below zero); the database's own words, where it
// answered, below.
void riMeldeOhnePlatz(TImportErgebnis& e, std::int64_t frei = -1)
{
    const QString ordner = riPrefixOrdner();
    if (frei < 0)
        frei = freierPlatz(ordner);
    e.fehler = true;
    e.ohnePlatz = true;
    e.uebernommen = 0;
    e.fehlerText = dbMeldungMitDetail(riOhnePlatzText(ordner, frei, std::max(kPlatzFuerPrefixImport, e.platzNoetig)),
                                      e.datenbankMeldung);
    if (oSQLiteDriverListe)
        oSQLiteDriverListe->meldePlatzFehlt(e.fehlerText);
    else
        userDialogs().hpFehler(e.fehlerText);
}

} // namespace

bool FuelleLeerePrefixTabellen(const QString& quellOrdner, TImportErgebnis* ergebnis)
{
    const QString quelle = quellOrdner.isEmpty() ? StandardPrefixDatenOrdner() : quellOrdner;
    TImportErgebnis e;
    {
        // A main table that cannot be made or opened is said once, by the
        // result, as the import says its own failures.
        const quint64 vollVorher = riVollAntworten();
        std::optional<TDBFehlerSammlung> sammlung(std::in_place);
        TdbPrefix haupt(ePrefix, eTreiberSQLite);
        if (!haupt.getDB()) {
            riNichtOffen(e, *sammlung, vollVorher);
            e.vorhanden = !quelle.isEmpty() && QFileInfo::exists(QDir(quelle).filePath(TUpdateFktImport::kPrefixDatei));
        }
        sammlung.reset();
        if (!e.fehler && haupt.Erste(1, eDBLimit1))
            return true;
    }
    if (e.fehler) {
        if (e.ohnePlatz)
            riMeldeOhnePlatz(e);
    } else if (quelle.isEmpty()) {
        e.fehler = true;
        e.fehlerText = QString::fromUtf8("Keine Präfixdaten beim Programm gefunden");
    } else if (const std::int64_t frei = freierPlatz(riPrefixOrdner()); frei >= 0 && frei < kPlatzFuerPrefixImport) {
        // The start checked this room; a disk that filled since is not
        // filled to the last block by an import that cannot end.
        riMeldeOhnePlatz(e, frei);
    } else {
        e = riImportiereMitFenster(quelle);
        if (e.ohnePlatz)
            riMeldeOhnePlatz(e);
        else if (!e.vorhanden) {
            e.fehler = true;
            e.fehlerText = QStringLiteral("%1 fehlt in %2").arg(TUpdateFktImport::kPrefixDatei, quelle);
            e.fehlerDatei = QDir(quelle).filePath(TUpdateFktImport::kPrefixDatei);
        }
    }
    if (ergebnis)
        *ergebnis = e;
    return !e.fehler;
}

ToDBFkt::TStartZusatz PrefixImportStartZusatz(const QString& quellOrdner)
{
    const QString datei = riPrefixDatei();
    if (datei.isEmpty() || ToSQLiteDriverListe::HatZeilen(datei, ToDatPrefix::GetDatName(ePrefix)) != 0)
        return {};
    const QString quelle = quellOrdner.isEmpty() ? StandardPrefixDatenOrdner() : quellOrdner;
    if (quelle.isEmpty() || !QFileInfo::exists(QDir(quelle).filePath(TUpdateFktImport::kPrefixDatei)))
        return {};
    return {datei, {kPlatzFuerPrefixImport, QString::fromUtf8("das erste Einlesen der Präfixdaten")}};
}

} // namespace melvok
