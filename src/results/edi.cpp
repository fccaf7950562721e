// The EDI REG1TEST file: counting, the participant dialog's values, the
// header sections and the QSO records.
#include "results/edi.h"

#include "contest/definitions/contestfkt.h"
#include "contest/definitions/contesttype.h"
#include "contest/rules/contlogregeln.h"
#include "contest/tables/dbcontest.h"
#include "core/dates/hpdates.h"
#include "core/services/files/textdatei.h"
#include "core/text/cp1252.h"
#include "refdata/baender.h"
#include "results/allerout.h"
#include "results/formatteile.h"
#include "settings/setups.h"
#include "ui/controls/meldungen.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace melvok {

namespace {

// The function-local static is built on first use, so a dialog can be installed at any time, even
// during static initialisation. Until then it holds an empty function, which ediDialog tests
// before calling.
UhfTeilnehmerDialog& uhfDialog()
{
    static UhfTeilnehmerDialog d;
    return d;
}

// Whether a QSO's DOK field is a valid exchange under the log's multiplier
// kind (kinds 0 and 4 check nothing).
bool ediDokGueltig(const QString& dok, std::uint8_t multityp, char typ)
{
    const QString d = dok.trimmed();
    // A blank field is refused before the kind is looked at, so even the kinds without a check
    // accept only a field with some text. ediZeile relies on this to leave the exchange empty.
    if (d.isEmpty())
        return false;
    switch (multityp) {
    case 1: return d.startsWith(u"ADL");
    case 2: return contlogDOKokalle(d, QChar::fromLatin1(typ));
    case 3: return contlogIstKanton(d);
    default: return true;
    }
}

QString ediDatum(std::int32_t d) { return ToDates::DateToDateString(d, QStringLiteral("yyyymmdd")); }

// One report and number pair: characters 1-3 and 4-7, each cut before a
// "/" (the exchange after it is a field of its own).
QString ediPaar(const QString& feld)
{
    // Works on fixed columns: "599012/A05" gives "599" and "012/", the second is cut to "012", and
    // the result is "599;012". An empty field still yields ";", so the record keeps its number of
    // columns.
    auto teil = [](QString s) {
        const qsizetype p = s.indexOf(QLatin1Char('/'));
        if (p >= 0)
            s = s.left(p);
        return s.trimmed();
    };
    return teil(feld.left(3)) + QLatin1Char(';') + teil(feld.mid(3, 4));
}

// A missing or unreadable file gives an empty list, which fails the six-line test in
// ediDialogWerte, so the first export simply starts from the defaults.
QStringList liesEditemp()
{
    QFile f(ediTempDatei());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // "\r\n" has to stand first in the pattern; otherwise each Windows line end would count as two
    // breaks and the number of lines would no longer be six.
    QStringList z = fromCp1252(f.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // A line end after the last value makes split return one empty piece too many. Only that one
    // is dropped, so an empty sixth value before it survives.
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

} // namespace

QStringList uhfSektionen()
{
    // The order matters: ediDialogWerte uses opKlasse as an index into this list, 0 being "SINGLE"
    // and 5 the empty entry, which stands for no section.
    return {QStringLiteral("SINGLE"), QStringLiteral("MULTI"), QStringLiteral("Checklog"), QStringLiteral("LOW POWER"),
            QStringLiteral("6 HOURS"), QString()};
}

void installUhfTeilnehmerDialog(UhfTeilnehmerDialog dialog) { uhfDialog() = std::move(dialog); }

QString ediTempDatei()
{
    // Without settings or with an empty folder the bare file name remains, which is then relative
    // to the working directory. The slash is added only where the folder lacks one.
    QString ordner = oSetups ? oSetups->DirTemp() : QString();
    if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    return ordner + QStringLiteral("editemp.txt");
}

// An unknown or empty mode answers 0, and ediZeile writes that 0 into the record. The numbers 3
// and 4 are never returned.
int ediModeNummer(const QString& mode)
{
    if (mode == u"SSB") return 1;
    if (mode == u"CW") return 2;
    if (mode == u"AM") return 5;
    if (mode == u"FM") return 6;
    static const char* const kDigital[] = {"RTTY", "DIGITAL", "FT4", "FT8", "MGM", "FSK441", "ISCAT", "JT65", "PSK"};
    for (const char* d : kDigital)
        if (mode == QLatin1String(d))
            return 7;
    if (mode == u"SSTV") return 8;
    if (mode == u"ATV") return 9;
    return 0;
}

QString ediBandDatei(const QString& datei, char16_t band)
{
    const QFileInfo fi(datei);
    // The frequency name is preferred; the band name only steps in when the code has none. A
    // decimal comma becomes a dot, so a name "1,3 GHz" turns "mai.edi" into "mai 1.3 GHz.edi".
    QString name = oBaender->BandCode2Freqname(QChar(band));
    if (name.isEmpty())
        name = oBaender->Code2BandName(QChar(band), true);
    name.replace(QLatin1Char(','), QLatin1Char('.'));
    const QString suffix = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
    // suffix includes its dot, so cutting its length leaves the path and stem: "mai.edi" less 4
    // characters is "mai". Only the part after the last dot counts as extension, so "a.b.edi"
    // keeps "a.b".
    const QString stamm = fi.suffix().isEmpty() ? datei : datei.left(datei.size() - suffix.size());
    return stamm + QLatin1Char(' ') + name + suffix;
}

TEdiZaehlungen ediZaehlungen(TdbContest& dbKopf, TdbContest& dbQSO, const std::function<void()>& jedesQSO)
{
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    const char typ = kopf.typ;
    const std::uint8_t multityp = kopf.stdBandauto_ukwmultityp;
    TEdiZaehlungen r;
    // Adds one QSO to one set of counts. The walk calls it twice per QSO, for the whole log and
    // for the band, so both follow the same rules.
    auto zaehle = [&](TEdiZaehlung& z, char bc, const QString& dxcc, const QString& loc, const QString& dok,
                      std::int32_t d, std::uint16_t pkt, std::int32_t wert, const QString& call) {
        ++z.anzahl;
        z.dxccs.insert(dxcc);
        // Only the first four characters count, so JO62QM and JO62AA are one locator square. The
        // squares carry no band code: in the whole-log counts, a square worked on two bands counts
        // once.
        if (!loc.trimmed().isEmpty())
            z.locs.insert(loc.left(4));
        // The band code in front makes the same DOK on two bands two exchanges in the whole-log
        // counts. Under kinds 0 and 4 the set stays empty.
        if (multityp != 0 && multityp != 4 && ediDokGueltig(dok, multityp, typ))
            z.exchanges.insert(QChar::fromLatin1(bc) + dok.trimmed());
        // QSOs without a date leave the range alone. 0 in ersterTag means no dated QSO yet; the
        // first one sets both ends, so either both days are set or neither.
        if (d > 0) {
            if (z.ersterTag == 0 || d < z.ersterTag) z.ersterTag = d;
            if (d > z.letzterTag) z.letzterTag = d;
        }
        z.punkte += pkt;
        // The first of equal values stays.
        if (wert > z.bester) {
            z.bester = wert;
            z.odx = call + QLatin1Char(';') + loc + QLatin1Char(';') + QString::number(wert);
        }
    };
    // The walk moves the current record of dbQSO, so it must be finished before the caller starts
    // its own pass for the records.
    for (bool ok = dbQSO.Erste(1, eDBLimitCache); ok; ok = dbQSO.Naechste(false, true)) {
        const char bc = dbQSO.clBandcode();
        const QString dxcc = dbQSO.clDXCC(), loc = dbQSO.clLOC(), dok = dbQSO.clDOK(), call = dbQSO.clCALL();
        const std::int32_t d = dbQSO.clDatum();
        const std::uint16_t pkt = dbQSO.clPkt();
        // Decides what "best" means: points for type '0', kilometres for the other types. The sum
        // punkte takes the points in either case.
        const std::int32_t wert = typ == '0' ? std::int32_t(pkt) : dbQSO.clkm();
        zaehle(r.alle, bc, dxcc, loc, dok, d, pkt, wert, call);
        // The index operator creates a band's counts at its first QSO, so jeBand holds just the
        // bands worked. The cast through unsigned char keeps a code above 127 from being
        // sign-extended into a different key.
        zaehle(r.jeBand[char16_t(static_cast<unsigned char>(bc))], bc, dxcc, loc, dok, d, pkt, wert, call);
        if (jedesQSO)
            jedesQSO();
    }
    return r;
}

TEdiZaehlung ediZaehlung(TdbContest& dbKopf, TdbContest& dbQSO, char16_t band)
{
    // The whole log is walked even for one band. A band without QSOs gets zero counts instead of
    // an error, and its header then announces 0 records.
    TEdiZaehlungen z = ediZaehlungen(dbKopf, dbQSO);
    if (band == 0)
        return z.alle;
    const auto it = z.jeBand.find(band);
    return it == z.jeBand.end() ? TEdiZaehlung{} : it->second;
}

// The values are laid in layers and a later one wins: log header and own address, then the
// category, then the remembered values, then vorgaben for type '0', and last the requested band.
// Moving a block changes which source prevails.
TUhfTeilnehmerWerte ediDialogWerte(const TContestRec& rec, TdbContest& dbKopf, char16_t band,
                                   const TEdiVorgaben& vorgaben)
{
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    const ToSetupEigDaten eig = *oSetups->getEigDaten();
    const char typ = kopf.typ;
    const std::uint8_t multityp = kopf.stdBandauto_ukwmultityp;
    TUhfTeilnehmerWerte w;
    w.checkDOK = multityp > 0;
    switch (kopf.stdInsideDL_ukwExchangeTyp) {
    case 1: w.checkDOKCaption = QString::fromUtf8("evtl. eingetragene ADL-Nr in Datei übernehmen (wenn in Ausschreibung verlangt)"); break;
    case 3: w.checkDOKCaption = QString::fromUtf8("evtl. eingetragenen Kanton in Datei übernehmen (wenn in Ausschreibung verlangt)"); break;
    case 4: w.checkDOKCaption = QString::fromUtf8("evtl. eingetragenes Gebiet in Datei übernehmen (wenn in Ausschreibung verlangt)"); break;
    default: w.checkDOKCaption = QString::fromUtf8("evtl. eingetragenen DOK in Datei übernehmen (wenn in Ausschreibung verlangt)"); break;
    }
    w.psectItems = typ == '8' ? QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")} : uhfSektionen();
    w.caption = rec.Progname.str();
    w.pcall = kopf.Call.str();
    w.ploc = ContestEigenerLocator(kopf, rec);
    w.rname = eig.Name_;
    const formatteile::TOrtTeile ort = formatteile::zerlegeOrt(eig.VOrt.str());
    w.rpoco = ort.plz;
    w.rcity = ort.ort;
    w.radr1 = eig.VStrasse.str();
    // An empty country keeps the dialog's "DL".
    if (!eig.VLand.str().isEmpty())
        w.rcoun = eig.VLand.str();
    w.remail = eig.VEMail.str();
    w.padr1 = eig.VStrasse.str();
    w.padr2 = eig.VOrt.str();
    w.pclub2 = eig.VDOK.str();
    // The bounds keep Teilnahmeart a usable index into Kategorien; any other value leaves section
    // and band unset here. The first letter of the category text becomes the section. When the
    // text names both bands, 70cm wins because it is tested last.
    if (kopf.Teilnahmeart > 0 && kopf.Teilnahmeart <= 20) {
        const QString kat = rec.Kategorien[kopf.Teilnahmeart].s.str();
        if (!kat.isEmpty())
            w.psect = kat.left(1);
        if (kat.contains(u"2m"))
            w.pband = oBaender->BandCode2Freqname(QLatin1Char('k'));
        if (kat.contains(u"70cm"))
            w.pband = oBaender->BandCode2Freqname(QLatin1Char('l'));
    }
    const QStringList temp = liesEditemp();
    // The lines have no labels, so their order must match the list ediDialog writes. Any other
    // number of lines drops the whole file, and the values set above remain.
    if (temp.size() == 6) {
        w.pclub1 = temp[0];
        w.pclub2 = temp[1];
        w.remail = temp[2];
        w.rpower = temp[3];
        w.rtrx = temp[4];
        w.rant = temp[5];
    }
    if (typ == 'e')
        w.checkDOK = true;
    // The log's own values replace the remembered DOK, power and equipment here; the club in
    // pclub1 and the e-mail address still come from the remembered ones. An opKlasse outside the
    // list leaves psect as it was.
    if (typ == '0') {
        w.pclub2 = vorgaben.dok;
        w.pband = band != 0 ? oBaender->BandCode2Freqname(QChar(band)) : vorgaben.bandText;
        w.rpower = vorgaben.pwr;
        w.rtrx = vorgaben.trx;
        w.rant = vorgaben.ant;
        if (vorgaben.opKlasse >= 0 && vorgaben.opKlasse < w.psectItems.size())
            w.psect = w.psectItems[vorgaben.opKlasse];
    }
    // A file for one band names that band, whatever the category says.
    if (band != 0 && typ != '0')
        w.pband = oBaender->BandCode2Freqname(QChar(band));

    return w;
}

bool ediDialog(TUhfTeilnehmerWerte& w, TdbContest& dbKopf)
{
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    // With no dialog installed w stays as prepared and the answer counts as cancelled.
    const bool ok = uhfDialog() ? uhfDialog()(w) : false;
    if (ok && w.cspeichern) {
        // Starts from a copy of the stored data, so the fields the dialog does not offer are kept.
        // Each changed value is cut to 50 characters; postcode and town go back into the single
        // VOrt field that zerlegeOrt splits.
        ToSetupEigDaten neu = *oSetups->getEigDaten();
        neu.VStrasse = w.radr1.left(50);
        neu.Name_ = w.rname.left(50);
        neu.VEMail = w.remail.left(50);
        neu.VOrt = (w.rpoco + QLatin1Char(' ') + w.rcity).left(50);
        oSetups->setEigDaten(neu);
    }
    // The values offered next time: a file that cannot be written is told
    // once, with the file system's reason; the export goes on, the operator
    // only types them again.
    const QString merken = ediTempDatei();
    QString grund;
    // This runs whatever the dialog answered, and the order of the six values is the one
    // ediDialogWerte reads back by position.
    if (!ersetzeTextDatei(merken, {w.pclub1, w.pclub2, w.remail, w.rpower, w.rtrx, w.rant}, DateiZugriff::Standard,
                          &grund)
        && oMessages)
        oMessages->hpFehler(dateiNichtGeschriebenMeldung(
            merken, grund, QString::fromUtf8("Der Export geht weiter; die Angaben werden beim nächsten Mal nicht "
                                             "vorgeschlagen.")));
    // The answer is the DOK flag and not whether OK was pressed: it is true only for type '0' with
    // OK and the box ticked. ediKopf writes the header in either case.
    return ok && kopf.typ == '0' && w.checkDOK;
}

void ediKopfSchreiben(TErgebnisZeilen& ziel, TErgebnisSummen& summen, const TContestRec& rec, TdbContest& dbKopf,
                      const TEdiZaehlung& zaehlung, const TUhfTeilnehmerWerte& w)
{
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    const char typ = kopf.typ;
    const std::uint8_t multityp = kopf.stdBandauto_ukwmultityp;
    // For type '0' the total comes from the counts, and the caller's summen is changed. For the
    // other types pktges must already be filled in, as both CQSOP and the score are taken from it.
    if (typ == '0')
        summen.pktges = zaehlung.punkte;
    // The header sections.
    const std::int32_t von = kopf.DatumVon, bis = kopf.DatumBis;
    QString tdate;
    // The header's dates are used only if both are set; otherwise the first and last day of the
    // counted QSOs stand in, and a log without any date gets "0;0".
    if (von >= 1 && bis >= 1)
        tdate = ediDatum(von) + QLatin1Char(';') + ediDatum(bis);
    else if (zaehlung.ersterTag > 0)
        tdate = ediDatum(zaehlung.ersterTag) + QLatin1Char(';') + ediDatum(zaehlung.letzterTag);
    else
        tdate = QStringLiteral("0;0");
    QString rcall = kopf.Call.str();
    const qsizetype strich = rcall.indexOf(QLatin1Char('/'));
    // A suffix goes, so DL1ABC/P becomes DL1ABC. The limit of 3 spares a short prefix: in
    // DL/HB9XYZ the slash is at index 2 and the call stays whole.
    if (strich >= 3)
        rcall = rcall.left(strich);
    // Type '0' multiplies by the locator squares under kind 1 and by the exchanges under kind 2:
    // 1200 points with 15 squares make 18000. Otherwise the score is the plain total. The factors
    // are widened to 64 bits before multiplying.
    std::int64_t score = summen.pktges;
    if (typ == '0' && multityp == 1)
        score = std::int64_t(summen.pktges) * std::int64_t(zaehlung.locs.size());
    else if (typ == '0' && multityp == 2)
        score = std::int64_t(summen.pktges) * std::int64_t(zaehlung.exchanges.size());

    ziel.zeile(QStringLiteral("[REG1TEST;1]"));
    ziel.zeile(QStringLiteral("TName=") + (typ == '0' ? kopf.Name.str() : rec.Druckcaption.str()));
    ziel.zeile(QStringLiteral("TDate=") + tdate);
    ziel.zeile(QStringLiteral("PCall=") + w.pcall);
    ziel.zeile(QStringLiteral("PWWLo=") + w.ploc);
    ziel.zeile(QStringLiteral("PExch="));
    ziel.zeile(QStringLiteral("PAdr1=") + w.padr1);
    ziel.zeile(QStringLiteral("PAdr2=") + w.padr2);
    ziel.zeile(QStringLiteral("PSect=") + w.psect);
    ziel.zeile(QStringLiteral("PBand=") + w.pband);
    ziel.zeile(QStringLiteral("PClub=") + (w.pclub2.isEmpty() ? w.pclub1 : w.pclub2));
    ziel.zeile(QStringLiteral("RName=") + w.rname);
    ziel.zeile(QStringLiteral("RCall=") + rcall);
    ziel.zeile(QStringLiteral("RAdr1=") + w.radr1);
    ziel.zeile(QStringLiteral("RAdr2=") + w.radr2);
    ziel.zeile(QStringLiteral("RPoCo=") + w.rpoco);
    ziel.zeile(QStringLiteral("RCity=") + w.rcity);
    ziel.zeile(QStringLiteral("RCoun=") + w.rcoun);
    ziel.zeile(QStringLiteral("RPhon="));
    ziel.zeile(QStringLiteral("RHBBS=") + w.remail);
    ziel.zeile(QStringLiteral("MOpe1=") + w.mope1);
    ziel.zeile(QStringLiteral("MOpe2=") + w.mope2);
    ziel.zeile(QStringLiteral("STXEq=") + kopf.TRX.str());
    ziel.zeile(QStringLiteral("SPowe=") + w.rpower);
    ziel.zeile(QStringLiteral("SRXEq=") + w.rtrx);
    ziel.zeile(QStringLiteral("SAnte=") + w.rant);
    ziel.zeile(typ == '0' ? QStringLiteral("SAntH=") + QString::number(kopf.HoeheGrund) + QLatin1Char(';')
                                + QString::number(kopf.HoeheNN)
                          : QStringLiteral("SAntH=0;0"));
    ziel.zeile(QStringLiteral("CQSOs=") + QString::number(zaehlung.anzahl) + QStringLiteral(";1"));
    ziel.zeile(QStringLiteral("CQSOP=") + QString::number(summen.pktges));
    ziel.zeile(QStringLiteral("CWWLs=") + QString::number(zaehlung.locs.size()) + QStringLiteral(";0;1"));
    ziel.zeile(QStringLiteral("CWWLB=0"));
    ziel.zeile(QStringLiteral("CExcs=") + QString::number(zaehlung.exchanges.size()) + QStringLiteral(";0;1"));
    ziel.zeile(QStringLiteral("CExcB="));
    ziel.zeile(QStringLiteral("CDXCs=") + QString::number(zaehlung.dxccs.size()) + QStringLiteral(";0;1"));
    ziel.zeile(QStringLiteral("CDXCB=0"));
    ziel.zeile(QStringLiteral("CToSc=") + QString::number(score));
    ziel.zeile(QStringLiteral("CODXC=") + zaehlung.odx);
    ziel.zeile(QStringLiteral("[Remarks]"));
    // No remarks: the section stays empty (an empty line is no remark).
    if (!w.rremarks.trimmed().isEmpty())
        for (const QString& z : w.rremarks.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
            ziel.zeile(z);
    // This number comes from the counts for the chosen band, so the caller has to write records
    // for exactly those QSOs to match it.
    ziel.zeile(QStringLiteral("[QSORecords;") + QString::number(zaehlung.anzahl) + QLatin1Char(']'));

}

void ediKopf(TErgebnisZeilen& ziel, TErgebnisSummen& summen, const TContestRec& rec, TdbContest& dbKopf,
             TdbContest& dbQSO, char16_t band, const TEdiVorgaben& vorgaben, bool& mitDok)
{
    // Counting comes first and needs nothing from the dialog. The dialog then edits w in place, so
    // the header shows what the operator left there, and mitDok is settled before the first record
    // is built.
    const TEdiZaehlung zaehlung = ediZaehlung(dbKopf, dbQSO, band);
    TUhfTeilnehmerWerte w = ediDialogWerte(rec, dbKopf, band, vorgaben);
    mitDok = ediDialog(w, dbKopf);
    ediKopfSchreiben(ziel, summen, rec, dbKopf, zaehlung, w);
}

// Formats the record dbQSO currently stands on and does not move it; the caller does the walking.
QString ediZeile(const TContestRec& /*rec*/, TdbContest& dbKopf, TdbContest& dbQSO, bool mitDok)
{
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    const char typ = kopf.typ;
    const QChar s(QLatin1Char(';'));
    const QString rstr = dbQSO.clRSTr();

    QString austausch;
    // Type 'e' takes the exchange from the DOK field alone and ignores mitDok. The second trim
    // removes a blank left at the end by the cut to 8 characters.
    if (typ == 'e') {
        const QString dok = dbQSO.clDOK();
        if (ediDokGueltig(dok, kopf.stdBandauto_ukwmultityp, typ))
            austausch = dok.trimmed().left(8).trimmed();
    } else {
        // Elsewhere the exchange is what follows the first "/" of the received report:
        // "599012/A05" gives "A05". Type '8' also stops at a second "/", so "599012/A05/X" gives
        // "A05" too, while the other types keep the rest.
        const qsizetype p = rstr.indexOf(QLatin1Char('/'));
        if (p >= 0) {
            austausch = rstr.mid(p + 1);
            if (typ == '8') {
                const qsizetype q = austausch.indexOf(QLatin1Char('/'));
                if (q >= 0)
                    austausch = austausch.left(q);
            }
        }
        // With nothing after the slash, a valid DOK field stands in, except for type '8', which
        // uses the report alone.
        if (austausch.trimmed().isEmpty() && typ != '8') {
            const QString dok = dbQSO.clDOK();
            austausch = ediDokGueltig(dok, kopf.stdBandauto_ukwmultityp, typ) ? dok : QString();
        }
        // Must come after the fallback, so that without the flag neither source reaches the
        // record. Type '8' keeps its exchange regardless.
        if (!mitDok && typ != '8')
            austausch.clear();
        austausch = austausch.trimmed();
    }

    const std::int32_t datum = dbQSO.clDatum();
    // Each ediPaar fills two columns, so there are eleven up to the value, and the closing ";;;;"
    // adds four empty ones to make fifteen. The value is points for type 'e' and kilometres for
    // the others, type '0' included.
    const QString z = formatteile::datumText(datum, 0, true) + s
                      + formatteile::zeitHHMM(dbQSO.clZeit()) + s + dbQSO.clCALL().trimmed()
                      + s + QString::number(ediModeNummer(dbQSO.clMode())) + s + ediPaar(dbQSO.clRSTs()) + s
                      + ediPaar(rstr) + s + austausch + s + dbQSO.clLOC().left(6).trimmed() + s
                      + QString::number(typ == 'e' ? std::int32_t(dbQSO.clPkt()) : dbQSO.clkm())
                      + QStringLiteral(";;;;");
    return formatteile::ohneNullStrich(z);
}

} // namespace melvok
