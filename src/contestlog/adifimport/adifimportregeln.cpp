// The ADIF import's window-free rules.
#include "contestlog/adifimport/adifimportregeln.h"

#include "contest/rules/contlogalle.h"
#include "contest/rules/contlogregeln.h"
#include "core/dates/hpdates.h"
#include "refdata/baender.h"
#include "refdata/locator.h"
#include "refdata/prefix.h"

#include <algorithm>
#include <cstring>
#include <charconv>
#include <vector>

namespace melvok {

namespace {

// True when trimmed() and toUpper() would give the text back unchanged:
// plain ASCII, no lower-case letter, no blank at either end. What a record
// holds nearly always is, and then no text is built or searched again.
bool adifSchonGrossUndGetrimmt(QStringView t)
{
    if (t.isEmpty())
        return true;
    auto leer = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    if (leer(t.front().unicode()) || leer(t.back().unicode()))
        return false;
    // Four characters at a time (a hostile file may hold long texts): a lane
    // of 0x80 or more, or one from 'a' to 'z' (x + 0x1F reaches 0x80 from
    // 'a' on, x + 0x05 from '{' on; no lane below 0x80 carries into the next).
    constexpr std::uint64_t kHoch = 0xFF80FF80FF80FF80u, kBit = 0x0080008000800080u;
    const char16_t* p = reinterpret_cast<const char16_t*>(t.utf16());
    const char16_t* const ende = p + t.size();
    for (; ende - p >= 4; p += 4) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        if ((w & kHoch) != 0 || ((w + 0x001F001F001F001Fu) & ~(w + 0x0005000500050005u) & kBit) != 0)
            return false;
    }
    for (; p < ende; ++p)
        if (*p >= 0x80 || (*p >= u'a' && *p <= u'z'))
            return false;
    return true;
}

// name equals the upper-case ASCII word (any case, as Qt's comparison
// ignoring case); a name with other than ASCII takes Qt's comparison.
bool adifNameIst(const QString& name, QLatin1String wort)
{
    if (name.size() != wort.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char16_t u = name.at(i).unicode();
        if (u >= 0x80)
            return name.compare(wort, Qt::CaseInsensitive) == 0;
        if (u >= u'a' && u <= u'z')
            u = char16_t(u - (u'a' - u'A'));
        if (u != char16_t(wort.at(i).unicode()))
            return false;
    }
    return true;
}

} // namespace

namespace {

// Nothing but ASCII: its toUpper() is the ASCII upper case, and a record's
// items are found ignoring the case of ASCII letters, so the text finds
// the same item as its upper-case form.
bool adifNurAscii(QStringView t)
{
    char16_t oder = 0;
    for (const QChar c : t)
        oder |= c.unicode();
    return oder < 0x80;
}

constexpr char16_t adifGrossBuchstabe(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

// The comparison AdifSatz::feld finds an item by: equal apart from the
// case of ASCII letters.
bool adifTagGleich(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (adifGrossBuchstabe(a[i].unicode()) != adifGrossBuchstabe(b[i].unicode()))
            return false;
    return true;
}

// Length and upper-case first letter of a name, each cut to a byte: two
// names equal apart from ASCII case have the same one.
std::uint16_t adifKennung(QStringView n)
{
    const unsigned erster = n.isEmpty() ? 0u : unsigned(adifGrossBuchstabe(n.front().unicode()));
    return std::uint16_t(((unsigned(n.size()) & 0xFFu) << 8) | (erster & 0xFFu));
}

// adifImportRohwert with the record's item found by finde (a tag in, the
// item or nullptr out, as AdifSatz::feld).
template <class Finde>
std::optional<QString> adifRohwertMit(const QString& name, const QStringList* felder, Finde&& finde)
{
    if (name.isEmpty())
        return std::nullopt;
    const AdifFeld* f = nullptr;
    if (!felder && adifNurAscii(name)) {
        // The name is the tag; its upper-case form is not built.
        f = finde(QStringView(name));
    } else {
        const QString tag = adifImportTag(name, felder);
        if (tag.isEmpty())
            return std::nullopt;
        f = finde(QStringView(tag));
    }
    if (!f)
        return QString();
    if (adifSchonGrossUndGetrimmt(f->wert))
        return f->wert;
    return f->wert.trimmed().toUpper();
}

} // namespace

QString adifImportTag(const QString& name, const QStringList* felder)
{
    const QString gross = adifSchonGrossUndGetrimmt(name) ? name : name.toUpper();
    if (felder) {
        for (const QString& eintrag : *felder) {
            if (!eintrag.startsWith(gross))
                continue;
            // The entry's own name must end where the name asked for
            // ends: "SRX" must not take the entry "SRX_STRING".
            if (eintrag.size() > gross.size() && eintrag.at(gross.size()) != QLatin1Char(' '))
                continue;
            const qsizetype auf = eintrag.indexOf(QLatin1Char('('));
            // A log field left unassigned reads the tag of its own name,
            // as without the list: an assignment of some fields never
            // leaves the others (the call, the mode, the band) empty.
            if (auf < 0)
                break;
            const qsizetype zu = eintrag.indexOf(QLatin1Char(')'), auf + 1);
            return eintrag.mid(auf + 1, zu < 0 ? -1 : zu - auf - 1).trimmed().toUpper();
        }
    }
    return gross;
}

std::optional<QString> adifImportRohwert(const AdifSatz& satz, const QString& name, const QStringList* felder)
{
    return adifRohwertMit(name, felder, [&satz](QStringView tag) { return satz.feld(tag); });
}

QString adifImportWertAus(const std::optional<QString>& rohwert, const QString& name, const QString& vorgabe)
{
    if (!rohwert)
        return {};
    QString wert = *rohwert;
    if (wert.isEmpty() && !vorgabe.isEmpty())
        wert = vorgabe.toUpper();
    // (The lengths first: most names are neither, and a comparison that
    // ignores case costs more than the rest of this.)
    if (adifNameIst(name, QLatin1String("QSO_DATE"))) {
        // The year keeps all its digits: 19980105 is 05.01.1998.
        const qsizetype n = wert.size();
        if (n == 8 || n == 6) {
            const qsizetype jahr = n - 4; // 4 or 2 digits at the front
            // dd.mm. and the year, written in place.
            const QChar* w = wert.constData();
            QString d(jahr + 6, Qt::Uninitialized);
            QChar* p = d.data();
            p[0] = w[n - 2];
            p[1] = w[n - 1];
            p[2] = QLatin1Char('.');
            p[3] = w[jahr];
            p[4] = w[jahr + 1];
            p[5] = QLatin1Char('.');
            std::copy(w, w + jahr, p + 6);
            return d;
        }
    } else if (adifNameIst(name, QLatin1String("TIME_ON"))) {
        if (wert.size() == 6 || wert.size() == 4) {
            const QChar* w = wert.constData();
            const QChar z[5] = {w[0], w[1], QLatin1Char(':'), w[2], w[3]};
            return QString(z, 5);
        }
    }
    return wert;
}

TAdifSatzWerte::TAdifSatzWerte(const AdifSatz& satz, const QStringList* felder, bool eigenerExport)
    : m_satz(satz), m_felder(felder), m_eigenerExport(eigenerExport)
{
    m_gelesen.reserve(16);
    m_mitKennung = satz.felder.size() <= m_kennung.size();
    if (m_mitKennung)
        for (const AdifFeld& f : satz.felder)
            m_kennung[m_kennungen++] = adifKennung(f.name);
}

const AdifFeld* TAdifSatzWerte::feld(QStringView tag) const
{
    if (!m_mitKennung)
        return m_satz.feld(tag);
    const std::uint16_t k = adifKennung(tag);
    const std::uint16_t* kennung = m_kennung.data();
    const AdifFeld* felder = m_satz.felder.data();
    for (std::size_t i = 0, n = m_kennungen; i < n; ++i)
        if (kennung[i] == k && adifTagGleich(felder[i].name, tag))
            return felder + i;
    return nullptr;
}

std::size_t TAdifSatzWerte::neu(const QString& name)
{
    const qsizetype n = name.size();
    Gelesen g{name, adifRohwertMit(name, m_felder, [this](QStringView tag) { return feld(tag); }), std::nullopt,
              (n == 8 && adifNameIst(name, QLatin1String("QSO_DATE")))
                  || (n == 7 && adifNameIst(name, QLatin1String("TIME_ON")))};
    // The program's own export writes an empty report as its three blank
    // places in front of the exchange ("   C12", "   "; no earlier one wrote
    // a leading blank): a report text keeps them, so that it reads by
    // position as an empty report and the exchange behind it.
    if (m_eigenerExport && g.roh && n == 8
        && (adifNameIst(name, QLatin1String("RST_SENT")) || adifNameIst(name, QLatin1String("RST_RCVD"))))
        if (const AdifFeld* f = feld(adifImportTag(name, m_felder));
            f && f->wert.size() >= 3 && QStringView(f->wert).left(3).trimmed().isEmpty())
            g.roh = QStringLiteral("   ") + QStringView(f->wert).mid(3).trimmed().toString().toUpper();
    // A value the record has (or a field that stays empty) does not depend
    // on the default: it is kept in its final form.
    if (!g.roh || !g.roh->isEmpty())
        g.fertig = aus(g, QString());
    m_gelesen.push_back(std::move(g));
    return m_gelesen.size() - 1;
}

QString TAdifSatzWerte::aus(const Gelesen& g, const QString& vorgabe)
{
    if (g.form)
        return adifImportWertAus(g.roh, g.name, vorgabe);
    // adifImportWertAus without the date and time forms.
    if (!g.roh)
        return {};
    if (g.roh->isEmpty() && !vorgabe.isEmpty())
        return vorgabe.toUpper();
    return *g.roh;
}

QString adifimport::HoleADIFWert(const AdifSatz& satz, const QString& name, const QString& vorgabe, const QStringList* felder)
{
    return adifImportWertAus(adifImportRohwert(satz, name, felder), name, vorgabe);
}

std::optional<double> adifimport::StrToFreq(const QString& text)
{
    // A plain decimal number (digits and at most one decimal sign, what a
    // frequency is) is read without building texts; both readings give the
    // correctly rounded value. Anything else takes Qt's reading.
    {
        const QStringView v = QStringView(text).trimmed();
        char zeichen[64];
        bool schlicht = !v.isEmpty() && v.size() <= qsizetype(sizeof zeichen);
        int dezimalZeichen = 0;
        for (qsizetype i = 0; schlicht && i < v.size(); ++i) {
            const char16_t c = v[i].unicode();
            if (c >= u'0' && c <= u'9') {
                zeichen[i] = char(c);
            } else if ((c == u'.' || c == u',') && dezimalZeichen++ == 0) {
                zeichen[i] = '.';
            } else {
                schlicht = false;
            }
        }
        if (schlicht) {
            double f = 0;
            const char* ende = zeichen + v.size();
            const std::from_chars_result r = std::from_chars(zeichen, ende, f);
            if (r.ec == std::errc() && r.ptr == ende)
                return f;
        }
    }
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double f = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return f;
}

bool adifimport::PruefeMode(const TContestRec& rec, bool an, const QString& mode)
{
    if (!an)
        return true;
    if (mode.isEmpty())
        return false;
    bool digital = false;
    for (int i = 1; i <= 100; ++i) {
        const QString m = rec.ModeArray[i].str();
        if (m.isEmpty())
            continue;
        if (m == mode)
            return true;
        if (m == QLatin1String("DIGITAL") || m == QLatin1String("MGM"))
            digital = true;
    }
    static const QStringList analog{QStringLiteral("CW"), QStringLiteral("SSB"), QStringLiteral("FM"),
                                    QStringLiteral("AM")};
    return digital && !analog.contains(mode);
}

bool adifimport::PruefeBand(const TContestRec& rec, bool an, const QString& band, const QString& freq)
{
    if (!an)
        return true;
    if (!oBaender)
        return false;
    const std::optional<double> f = freq.isEmpty() ? std::nullopt : StrToFreq(freq);
    return PruefeBandCodes(rec, f ? std::optional<QChar>(oBaender->Freq2Code(*f)) : std::nullopt, band);
}

bool adifimport::PruefeBandCodes(const TContestRec& rec, const std::optional<QChar>& freqCode, const QString& band)
{
    if (!oBaender)
        return false;
    const QChar bandCode = band.isEmpty() ? QChar() : oBaender->BandName2Code(band);
    for (int i = 1; i <= 100; ++i) {
        const QChar c(rec.BandArray[i]);
        if (c.isNull())
            continue;
        if (freqCode && *freqCode == c)
            return true;
        if (!band.isEmpty()
            && (bandCode == c || band == oBaender->Code2BandName(c, true) || band == oBaender->Code2BandName(c, false)))
            return true;
    }
    return false;
}

bool adifBandImLog(const TContestRec& rec, QChar code)
{
    if (code.isNull() || code == QLatin1Char(' '))
        return false;
    bool liste = false;
    for (int i = 1; i <= 100; ++i) {
        const char16_t c = rec.BandArray[i];
        if (c == 0)
            continue;
        if (c == code.unicode())
            return true;
        liste = true;
    }
    return !liste;
}

bool adifIstCall(const QString& call)
{
    if (call.isEmpty())
        return false;
    if (!oPrefix)
        return !call.contains(QLatin1Char(' ')) && !call.contains(QLatin1Char('<'));
    QString ergebnis;
    return oPrefix->strTest(eStrCall, call, ergebnis, false) != 0;
}

namespace {
std::int32_t adifSekunden(const QString& zeit)
{
    if (zeit.isEmpty())
        return -1;
    return ToDates::TimeStringToTime(zeit, zeit.size() > 5 ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm"));
}
} // namespace

bool adifimport::PruefeDatumZeit(const TContestRec& rec, bool an, const QString& datum, const QString& zeit)
{
    if (!an)
        return true;
    const QString von = rec.DatumVon.str().trimmed(), bis = rec.Datumbis.str().trimmed();
    if (von.isEmpty() && bis.isEmpty())
        return true;
    QString d = datum;
    if (d.size() == 8)
        d.insert(6, QStringLiteral("20"));
    const std::int32_t tag = ToDates::DateStringToDate(d, PicDatum);
    const std::int32_t t = adifSekunden(zeit);
    if (tag < 0 || t < 0)
        return false;
    if (!von.isEmpty()) {
        const std::int32_t start = ToDates::DateStringToDate(von, PicDatum);
        if (tag < start)
            return false;
        const std::int32_t startZeit = adifSekunden(rec.zeitvon.str().trimmed());
        if (tag == start && startZeit >= 0 && t < startZeit)
            return false;
    }
    if (!bis.isEmpty()) {
        const std::int32_t ende = ToDates::DateStringToDate(bis, PicDatum);
        if (tag > ende)
            return false;
        const std::int32_t endeZeit = adifSekunden(rec.zeitbis.str().trimmed());
        if (tag == ende && endeZeit >= 0 && t > endeZeit)
            return false;
    }
    return true;
}

QStringList adifImportTags(const AdifDatei& datei)
{
    static const QStringList nie{QStringLiteral("EOR"),          QStringLiteral("QSO_DATE_OFF"),
                                 QStringLiteral("TIME_OFF"),     QStringLiteral("STATION_CALLSIGN"),
                                 QStringLiteral("MY_GRIDSQUARE"), QStringLiteral("COMMENT")};
    QStringList tags;
    for (const QString& n : datei.namen())
        if (!nie.contains(n) && !tags.contains(n))
            tags.append(n);
    return tags;
}

namespace {

// The first of n cases named, each on a line of its own with the indent
// given, and the rest counted.
void adifGenannteZeilen(QString& s, std::int32_t n, const QStringList& genannt, const QString& einzug)
{
    const QString nl = QStringLiteral("\r\n");
    for (const QString& h : genannt)
        s += nl + einzug + h;
    if (n > genannt.size() && !genannt.isEmpty())
        s += nl + einzug + QString::fromUtf8("… und ") + QString::number(n - genannt.size())
             + QStringLiteral(" weitere");
}

} // namespace

QString adifVerworfenName(const AdifVerworfen& v, const QStringList* felder)
{
    QStringList qsos;
    AdifSatz qso;
    auto fertig = [&] {
        if (!qso.felder.empty())
            qsos << adifSatzName(qso, felder);
        qso.felder.clear();
    };
    for (const AdifFeld& f : v.felder) {
        if ((f.name == u"CALL" || f.name == u"QSO_DATE" || f.name == u"TIME_ON") && qso.hat(f.name))
            fertig();
        qso.felder.push_back(f);
    }
    fertig();
    return qsos.isEmpty() ? QStringLiteral("(ohne Call)") : qsos.join(QStringLiteral(" und "));
}

void adifVerworfeneZaehlen(const AdifDatei& datei, const QStringList* felder, TAdifImportZaehler& z)
{
    z.verworfen = datei.verworfeneSaetze;
    qsizetype genannt = 0;
    for (std::size_t i = 0; i < kAdifBrueche; ++i) {
        z.brueche[i] = datei.brueche[i];
        z.bruchNamen[i].clear();
    }
    for (const AdifVerworfen& v : datei.verworfene)
        if (genannt < kAdifHinweiseGenannt) {
            z.bruchNamen[std::size_t(v.grund)] << adifVerworfenName(v, felder);
            ++genannt;
        }
}

QString adifVerworfeneMeldung(const TAdifImportZaehler& z)
{
    if (z.verworfen <= 0)
        return {};
    static const char* const gruende[kAdifBrueche] = {
        "mit fehlerhaftem Feld",
        "mit einem Wert, der in das nächste Feld reicht",
        "mit Text zwischen den Feldern",
        "mit doppeltem CALL, QSO_DATE oder TIME_ON (fehlendes <EOR>)",
        "ohne <EOR> am Dateiende",
    };
    QString s = QString::number(z.verworfen) + QStringLiteral(" fehlerhafte Datensätze übersprungen");
    for (std::size_t i = 0; i < kAdifBrueche; ++i) {
        if (z.brueche[i] <= 0)
            continue;
        s += QStringLiteral("\r\n   davon ") + QString::number(z.brueche[i]) + QLatin1Char(' ')
             + QString::fromUtf8(gruende[i]);
        adifGenannteZeilen(s, z.brueche[i], z.bruchNamen[i], QStringLiteral("      "));
    }
    return s;
}

QString adifImportMeldung(const TAdifImportZaehler& z)
{
    const QString nl = QStringLiteral("\r\n");
    QString s = QString::number(z.gespeichert) + QStringLiteral(" Datensätze importiert") + nl
                + QString::number(z.gelesen) + QStringLiteral(" Datensätze gelesen");
    if (z.gescheitert)
        s += nl + QStringLiteral("Der Import ist gescheitert; es wurde nichts gespeichert.");
    auto zeile = [&](std::int32_t n, const QString& grund) {
        if (n > 0)
            s += nl + QString::number(n) + QLatin1Char(' ') + grund;
    };
    zeile(z.callfalsch, QStringLiteral("Calls doppelt"));
    zeile(z.keincall, QStringLiteral("ungültige Rufzeichen"));
    zeile(z.ohnecall, QStringLiteral("Datensätze ohne Call"));
    zeile(z.ohnecall2, QStringLiteral("Datensätze ohne zweites Call (SWL)"));
    zeile(z.distriktfalsch, QString::fromUtf8("DOK- oder Distriktangaben, die der Contest nicht zulässt"));
    zeile(z.bandfalsch, QStringLiteral("fehlende oder falsche Bandangaben"));
    zeile(z.bandfremd, QStringLiteral("Bänder außerhalb der Bänder des Logs"));
    zeile(z.modefalsch, QStringLiteral("fehlende oder falsche Modeangaben"));
    zeile(z.modelang, QString::fromUtf8("Modeangaben länger als das Feld des Logs"));
    zeile(z.zeitfalsch, QStringLiteral("fehlende oder falsche Zeitangaben"));
    zeile(z.zeitungueltig, QString::fromUtf8("ungültige Datums- oder Zeitangaben"));
    zeile(z.nichtgespeichert, QStringLiteral("Datensätze nicht gespeichert"));
    if (z.verworfen > 0)
        s += nl + adifVerworfeneMeldung(z);
    // A count with the first of its cases named below it, the rest counted.
    auto zeileMitListe = [&](std::int32_t n, const QString& grund, const QStringList& genannt) {
        zeile(n, grund);
        adifGenannteZeilen(s, n, genannt, QStringLiteral("   "));
    };
    zeileMitListe(z.meldungen, QStringLiteral("Hinweise der Prüfungen"), z.hinweise);
    zeileMitListe(z.wertefalsch, QStringLiteral("Angaben der Datei nicht wie gegeben gewertet"), z.werte);
    zeile(z.nichtgelernt, QString::fromUtf8("gespeicherte QSOs nicht in die Call-Datenbank übernommen"));
    if (z.nichtgelernt > 0 && !z.callGrund.isEmpty())
        s += nl + nl + z.callGrund;
    if (!z.protokollFehler.isEmpty())
        s += nl + nl + z.protokollFehler;
    return s;
}

bool adifLocatorGenommen(const QString& loc) { return loc.size() >= 4 && ToLocator::CheckLocPrim(loc); }

QString adifLocatorHinweis(const QString& loc)
{
    const QString was = QStringLiteral("Locator");
    if (!adifLocatorGenommen(loc))
        return adifWertHinweis(was, {loc, loc}, false);
    // The row counts the first six characters only: of a locator of a
    // length of none (a seventh character alone) the operator is told what
    // counted, as that may not be the one sent.
    const qsizetype n = loc.size();
    if (n == 4 || n == 6 || (n == 8 && loc.at(6).isDigit() && loc.at(7).isDigit()))
        return {};
    return adifWertHinweis(was, {loc.left(6), loc}, true);
}

QString adifWertHinweis(const QString& was, const TAdifEmpfWert& wert, bool genommen)
{
    if (!genommen)
        return was + QLatin1Char(' ')
               + (wert.roh.contains(QLatin1Char(' ')) ? QString::fromUtf8("„%1“").arg(wert.roh) : wert.roh)
               + QStringLiteral(" nicht gewertet");
    if (wert.roh != wert.wert)
        return QString::fromUtf8("%1 „%2“ als %3 gewertet").arg(was, wert.roh, wert.wert);
    return {};
}

QString adifSatzName(const AdifSatz& satz, const QStringList* felder)
{
    QStringList teile;
    for (const char* name : {"CALL", "QSO_DATE", "TIME_ON"}) {
        const QString w = adifimport::HoleADIFWert(satz, QString::fromLatin1(name), QString(), felder);
        if (!w.isEmpty())
            teile << w;
    }
    return teile.isEmpty() ? QStringLiteral("(ohne Call)") : teile.join(QLatin1Char(' '));
}

qsizetype adifRapportLaenge(const QString& rst, const QString& mode)
{
    const bool fonie = rst.size() > 3 && contlogModeGruppe(mode) == 1
                       && !std::all_of(rst.begin(), rst.begin() + 3, [](QChar c) { return c >= u'0' && c <= u'9'; });
    const qsizetype n = fonie || (rst.size() > 2 && (rst[2] == QLatin1Char(' ') || rst[2] == QLatin1Char('/'))) ? 2 : 3;
    return rst.size() > n ? n : 0;
}

QString adifFortschrittText(int gelesen, int gesamt)
{
    return QStringLiteral("%1 von %2 Datensätze").arg(gelesen).arg(gesamt);
}

QString adifKeineSaetzeMeldung() { return QStringLiteral("Keine ADIF-Datensätze gefunden"); }

} // namespace melvok
