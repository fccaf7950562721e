/*
 * Splits an ADIF file into a header and records of tagged byte values, and gathers every complaint
 * as text, so that a test can show them together. leseAdif is the entry: it cuts off the header,
 * walks the fields with one byte offset, then checks the values of the closed records against the
 * band and mode tables and the two helpers for digits and locators. Its result carries header,
 * records and messages, so a test should look at the messages before it relies on the records,
 * which are incomplete after an early stop.
 */
#pragma once
// A test-side ADIF reader: it takes every field by its stated length (in
// bytes of the file), never by looking for the next tag, and checks the
// values that ADIF 3 enumerates: BAND, MODE with SUBMODE, QSL_SENT and
// QSL_RCVD, the forms of dates, times, numbers, frequencies and locators,
// and the header's ADIF_VER. It is written from the public ADIF 3
// definition, independently of the writer.

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace melvok::resultstest {

struct AdifFeld {
    QString tag;      // upper case
    QByteArray wert;  // exactly the stated number of bytes
};
using AdifSatz = std::vector<AdifFeld>;

struct AdifDatei {
    QByteArray kopf;
    // Holds only records closed by <EOR>. An <EOR> with no field before it still adds an empty
    // record, so the index counts <EOR> tags.
    std::vector<AdifSatz> saetze;
    QStringList fehler; // every breach of the rules found

    // The first field with the tag wins, and the tag must be given in upper case because the
    // comparison is exact. A missing field and one of length 0 both give an empty string; hat
    // tells them apart. An index past the last record throws from at().
    QString wert(std::size_t satz, const QString& tag) const
    {
        for (const AdifFeld& f : saetze.at(satz))
            if (f.tag == tag)
                return QString::fromLatin1(f.wert);
        return QString();
    }
    bool hat(std::size_t satz, const QString& tag) const
    {
        for (const AdifFeld& f : saetze.at(satz))
            if (f.tag == tag)
                return true;
        return false;
    }
};

inline const QSet<QString>& adifBaender()
{
    // Names are in lower case, so a value has to be lower-cased before the lookup: 20M is found as
    // 20m.
    static const QSet<QString> b{"2190m", "630m", "560m", "160m", "80m", "60m", "40m", "30m", "20m", "17m",
                                 "15m", "12m", "10m", "8m", "6m", "5m", "4m", "2m", "1.25m", "70cm", "33cm",
                                 "23cm", "13cm", "9cm", "6cm", "3cm", "1.25cm", "6mm", "4mm", "2.5mm", "2mm",
                                 "1mm", "submm"};
    return b;
}

// ADIF 3 modes, each with the submodes this checker knows of it.
inline const QMap<QString, QSet<QString>>& adifModi()
{
    // Keys and submodes are in upper case. An empty set means that the mode is known but has no
    // submode here, so any SUBMODE given with it is reported.
    static const QMap<QString, QSet<QString>> m{
        {"AM", {}}, {"ARDOP", {}}, {"ATV", {}}, {"CHIP", {"CHIP64", "CHIP128"}}, {"CLO", {}}, {"CONTESTI", {}},
        {"CW", {"PCW"}}, {"DIGITALVOICE", {}}, {"DOMINO", {}}, {"DYNAMIC", {}}, {"FAX", {}}, {"FM", {}},
        {"FSK441", {}}, {"FT8", {}}, {"HELL", {"FMHELL", "FSKHELL", "HELL80", "HFSK", "PSKHELL"}},
        {"ISCAT", {"ISCAT-A", "ISCAT-B"}}, {"JT4", {"JT4A", "JT4B", "JT4C", "JT4D", "JT4E", "JT4F", "JT4G"}},
        {"JT6M", {}}, {"JT9", {"JT9-1", "JT9-2", "JT9-5", "JT9-10", "JT9-30", "JT9A", "JT9B", "JT9C"}},
        {"JT44", {}}, {"JT65", {"JT65A", "JT65B", "JT65B2", "JT65C", "JT65C2"}},
        {"MFSK", {"FSQCALL", "FST4", "FST4W", "FT4", "JS8", "JTMS", "MFSK4", "MFSK8", "MFSK11", "MFSK16",
                  "MFSK22", "MFSK31", "MFSK32", "MFSK64", "MFSK64L", "MFSK128", "MFSK128L", "Q65"}},
        {"MSK144", {}}, {"MT63", {}}, {"OLIVIA", {"OLIVIA 4/125", "OLIVIA 4/250", "OLIVIA 8/250", "OLIVIA 8/500",
                                                   "OLIVIA 16/500", "OLIVIA 16/1000", "OLIVIA 32/1000"}},
        {"OPERA", {"OPERA-BEACON", "OPERA-QSO"}}, {"PAC", {"PAC2", "PAC3", "PAC4"}}, {"PAX", {"PAX2"}},
        {"PKT", {}}, {"PSK", {"FSK31", "PSK10", "PSK31", "PSK63", "PSK63F", "PSK125", "PSK250", "PSK500",
                              "PSK1000", "PSKAM10", "PSKAM31", "PSKAM50", "PSKFEC31", "QPSK31", "QPSK63",
                              "QPSK125", "QPSK250", "QPSK500", "SIM31"}},
        {"PSK2K", {}}, {"Q15", {}}, {"QRA64", {"QRA64A", "QRA64B", "QRA64C", "QRA64D", "QRA64E"}},
        {"ROS", {"ROS-EME", "ROS-HF", "ROS-MF"}}, {"RTTY", {"ASCI"}}, {"RTTYM", {}},
        {"SSB", {"LSB", "USB"}}, {"SSTV", {}}, {"T10", {}}, {"THOR", {}}, {"THRB", {"THRBX"}},
        {"TOR", {"AMTORFEC", "GTOR"}}, {"V4", {}}, {"VOICE", {}}, {"WINMOR", {}}, {"WSPR", {}}};
    return m;
}

// Both limits are inclusive, and a sign, point or blank fails. With min 1 an empty string fails
// too.
inline bool adifZiffern(const QString& s, int min, int max)
{
    if (s.size() < min || s.size() > max)
        return false;
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

// A Maidenhead locator as ADIF takes it in GRIDSQUARE and MY_GRIDSQUARE:
// two letters A-R, two digits, then optionally two letters A-X and two
// more digits (2, 4, 6 or 8 characters, any case).
inline bool adifLocator(const QString& s)
{
    const QString l = s.toUpper();
    // An empty string fails here, so a caller that allows an empty locator must test for that
    // first.
    if (l.size() != 2 && l.size() != 4 && l.size() != 6 && l.size() != 8)
        return false;
    // For JN58AA, positions 0 and 1 (J, N) are tested against A-R, 2 and 3 (5, 8) against 0-9, and
    // 4 and 5 (A, A) against A-X. Positions 6 and 7 are digits again.
    for (qsizetype i = 0; i < l.size(); ++i) {
        const QChar c = l[i];
        bool ok;
        if (i < 2)
            ok = c >= u'A' && c <= u'R';
        else if (i < 4 || i >= 6)
            ok = c >= u'0' && c <= u'9';
        else
            ok = c >= u'A' && c <= u'X';
        if (!ok)
            return false;
    }
    return true;
}

// Reads a whole ADIF file and checks it.
inline AdifDatei leseAdif(const QByteArray& d)
{
    // Offset of the first byte not yet read; each step below moves it past what it has consumed.
    AdifDatei a;
    qsizetype p = 0;
    // The header: text up to <EOH> when the file does not start with a tag.
    if (!d.startsWith('<')) {
        // Upper-casing allows <eoh> as well and keeps the byte positions, so the index found in
        // the copy also fits d.
        const qsizetype eoh = d.toUpper().indexOf("<EOH>");
        if (eoh < 0) {
            a.fehler << QStringLiteral("header without <EOH>");
            return a;
        }
        a.kopf = d.left(eoh);
        p = eoh + 5;
        // The header names the version of ADIF the file is written in.
        const qsizetype ver = a.kopf.toUpper().indexOf("<ADIF_VER:");
        const qsizetype verEnde = ver < 0 ? -1 : a.kopf.indexOf('>', ver);
        // The tag start is 10 bytes long. <ADIF_VER:5>3.1.4 gives length 5, then the version 3.1.4
        // and the parts 3, 1 and 4. A length that is no number becomes 0, which leaves the version
        // empty and is reported below.
        const int verLaenge = verEnde < 0 ? -1 : a.kopf.mid(ver + 10, verEnde - ver - 10).toInt();
        const QString version = verLaenge < 0 ? QString() : QString::fromLatin1(a.kopf.mid(verEnde + 1, verLaenge));
        const QStringList teile = version.split(QLatin1Char('.'));
        if (teile.size() != 3 || teile[0] != u"3" || !adifZiffern(teile[1], 1, 3) || !adifZiffern(teile[2], 1, 3))
            a.fehler << QStringLiteral("header without an ADIF 3 ADIF_VER: ") + version;
    }
    AdifSatz satz;
    while (true) {
        const qsizetype lt = d.indexOf('<', p);
        // Between fields only blanks and line ends are allowed here.
        const QByteArray zwischen = d.mid(p, (lt < 0 ? d.size() : lt) - p);
        // A value longer than its stated length shows up here: <CALL:5>QA1QRP yields QA1QR and
        // leaves P before the next tag. Reading goes on after the message.
        if (!zwischen.trimmed().isEmpty())
            a.fehler << QStringLiteral("text outside a field: ") + QString::fromLatin1(zwischen);
        // The rest of the file has been checked by now, so text after the last tag is reported as
        // well.
        if (lt < 0)
            break;
        const qsizetype gt = d.indexOf('>', lt);
        if (gt < 0) {
            a.fehler << QStringLiteral("unterminated tag");
            break;
        }
        const QString tagText = QString::fromLatin1(d.mid(lt + 1, gt - lt - 1));
        // <QSO_DATE:8:D> gives the name, the length and a data type; the type is accepted without
        // being looked at.
        const QStringList teile = tagText.split(QLatin1Char(':'));
        const QString tag = teile.at(0).toUpper();
        if (tag == QLatin1String("EOR")) {
            a.saetze.push_back(satz);
            satz.clear();
            p = gt + 1;
            continue;
        }
        // Only the tag is skipped, so a value behind it is also reported as text outside a field
        // on the next turn.
        if (teile.size() < 2) {
            a.fehler << QStringLiteral("field without length: ") + tag;
            p = gt + 1;
            continue;
        }
        bool ok = false;
        const int laenge = teile.at(1).toInt(&ok);
        // Without a usable length the start of the next field is unknown, so reading stops. A
        // value may end exactly with the last byte of the file.
        if (!ok || laenge < 0 || gt + 1 + laenge > d.size()) {
            a.fehler << QStringLiteral("bad length: ") + tagText;
            break;
        }
        satz.push_back({tag, d.mid(gt + 1, laenge)});
        // In <BAND:3>20m the closing bracket is at offset 7, the value takes 8 to 10, and reading
        // goes on at 11. A < inside a value is therefore never taken for a tag.
        p = gt + 1 + laenge;
    }
    // These fields are not in saetze, so their values are not checked below.
    if (!satz.empty())
        a.fehler << QStringLiteral("fields after the last <EOR>");

    for (const AdifSatz& s : a.saetze) {
        // Collected over the whole record and compared after it, because SUBMODE may stand before
        // MODE.
        QString mode, submode;
        for (const AdifFeld& f : s) {
            const QString w = QString::fromLatin1(f.wert);
            if (w != w.trimmed())
                a.fehler << f.tag + QStringLiteral(": blanks inside the stated length");
            if (f.tag == QLatin1String("BAND") && !adifBaender().contains(w.toLower()))
                a.fehler << QStringLiteral("BAND not in ADIF: ") + w;
            if (f.tag == QLatin1String("MODE"))
                mode = w.toUpper();
            if (f.tag == QLatin1String("SUBMODE"))
                submode = w.toUpper();
            if (f.tag == QLatin1String("QSL_SENT") && !QStringList({"Y", "N", "R", "Q", "I"}).contains(w.toUpper()))
                a.fehler << QStringLiteral("QSL_SENT not in ADIF: ") + w;
            // Unlike QSL_SENT, this list has no Q, since only a card to be sent can be queued.
            if (f.tag == QLatin1String("QSL_RCVD") && !QStringList({"Y", "N", "R", "I"}).contains(w.toUpper()))
                a.fehler << QStringLiteral("QSL_RCVD not in ADIF: ") + w;
            if ((f.tag == QLatin1String("QSO_DATE") || f.tag == QLatin1String("QSO_DATE_OFF"))
                && !adifZiffern(w, 8, 8))
                a.fehler << f.tag + QStringLiteral(" not YYYYMMDD: ") + w;
            // 1830 and 183000 both pass; five digits do not.
            if ((f.tag == QLatin1String("TIME_ON") || f.tag == QLatin1String("TIME_OFF"))
                && !(adifZiffern(w, 4, 4) || adifZiffern(w, 6, 6)))
                a.fehler << f.tag + QStringLiteral(" not HHMM: ") + w;
            if ((f.tag == QLatin1String("STX") || f.tag == QLatin1String("SRX") || f.tag == QLatin1String("DXCC")
                 || f.tag == QLatin1String("PTS"))
                && !adifZiffern(w, 1, 12))
                a.fehler << f.tag + QStringLiteral(" not a whole number: ") + w;
            if ((f.tag == QLatin1String("GRIDSQUARE") || f.tag == QLatin1String("MY_GRIDSQUARE")) && !w.isEmpty()
                && !adifLocator(w))
                a.fehler << f.tag + QStringLiteral(" not a Maidenhead locator: ") + w;
            // Only the success flag counts. The conversion uses the C locale, so 14.025 passes and
            // 14,025 with a comma is reported.
            if (f.tag == QLatin1String("FREQ")) {
                bool zahl = false;
                w.toDouble(&zahl);
                if (!zahl)
                    a.fehler << QStringLiteral("FREQ not a number: ") + w;
            }
        }
        if (!mode.isEmpty() && !adifModi().contains(mode))
            a.fehler << QStringLiteral("MODE not in ADIF: ") + mode;
        // An unknown or missing mode gives an empty set here, so its submode is reported too. USB
        // passes with SSB but not with CW.
        if (!submode.isEmpty() && !adifModi().value(mode).contains(submode))
            a.fehler << QStringLiteral("SUBMODE ") + submode + QStringLiteral(" not of MODE ") + mode;
    }
    return a;
}

} // namespace melvok::resultstest
