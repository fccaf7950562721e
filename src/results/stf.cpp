// The STF1 file: header, QSO lines, end line.
#include "results/stf.h"

#include "contest/definitions/contesttype.h"
#include "contest/rules/ansatzpunkte.h"
#include "contest/tables/dbcontest.h"
#include "core/dates/hpdates.h"
#include "refdata/baender.h"
#include "results/formatteile.h"
#include "settings/setups.h"
#include "shell/eingcontctrl.h"

namespace melvok {

namespace {

using formatteile::pad;

// Builds the text of an STF1 log in three steps that have to run in this order: stfKopf sends the
// header up to the "QsoList" line, stfZeile is called once for each QSO, and stfEnde sends the
// closing line. stfKopf and stfEnde hand their lines to the target themselves, while stfZeile
// returns its line for the caller to write. Both stfKopf and stfZeile read the log's header
// record, and its type letter selects the contest's special lines and columns. The small helpers
// here pad keywords and fill empty columns with dashes, so that blank values still show a sign in
// their place.
QString stfSchluessel(const char* wort) { return pad(QString::fromUtf8(wort), 13); }

// The station description of the contests that keep one: the set-up window
// writes it into the working folder under this name.
QString stfStationsName(char typ)
{
    switch (typ) {
    case 'b': return QStringLiteral("OQRP");
    case 'j': return QStringLiteral("mssprint");
    case 'E': return QStringLiteral("eurotag");
    default: return QString();
    }
}

// The file is found by the contest's station name and the log number. The empty text is caught
// before the split, because splitting an empty string gives a list with one empty entry, and the
// caller tests for an empty list.
QStringList stfStationsZeilen(char typ, std::int32_t nummer)
{
    const QString text = eingContStationstextLesen(eingContStationsdatei(stfStationsName(typ), nummer));
    if (text.isEmpty())
        return {};
    return text.split(QStringLiteral("\r\n"));
}

// Steps a to d of one exchange column (without the contest-specific
// emptying of step a, which the caller does).
QString stfSpalte(QString rapport, QString austausch, bool zweiteilig, int breite)
{
    // The placeholders go in before the exchange is searched for a slash, so a two-part contest
    // also gets its second dash: a blank exchange turns into the single dash and then into "-   -"
    // below.
    if (rapport.trimmed().isEmpty())
        rapport = QStringLiteral(" - ");
    if (austausch.trimmed().isEmpty())
        austausch = QStringLiteral(" -               ");
    rapport = pad(rapport, 3);
    if (zweiteilig) {
        // A two-part exchange gets its first slash turned into a blank: "123/B12" becomes "123
        // B12". With nothing before the slash, "/B12" becomes "-   B12". Without a slash, "123"
        // becomes "123 -", so two parts are there in each case.
        const qsizetype p = austausch.indexOf(QLatin1Char('/'));
        if (p == 0) {
            austausch = QStringLiteral("-   ") + austausch.mid(1);
        } else if (p > 0) {
            austausch[p] = QLatin1Char(' ');
        } else {
            const QString t = austausch.trimmed();
            if (t.isEmpty() || t == u"-")
                austausch = QStringLiteral("-   -");
            else
                austausch += QStringLiteral(" -");
        }
    }
    return rapport + QLatin1Char(' ') + pad(austausch, breite);
}

// Blanks count as empty for the test only; a text with content is returned untouched, with its own
// blanks.
QString strichWennLeer(const QString& s) { return s.trimmed().isEmpty() ? QStringLiteral("-") : s; }

} // namespace

QString stfBand(char bandcode)
{
    // The last letter of the band name is dropped and the rest padded to four characters: "2 m"
    // gives "2   ", and "70 cm" gives "70 c", whose "c" is removed further down.
    QString b = pad(oBaender->Code2BandName(QLatin1Char(bandcode), false).chopped(1), 4);
    // This case has to be caught before the "c" is removed. Otherwise "6 c " would end as "6   ",
    // the same text that "6 m" gives, and the two bands could not be told apart.
    if (b == u"6 c ")
        b = QStringLiteral("5   ");
    // The blank at the end makes up for the removed letter, so the column stays four characters
    // wide.
    const qsizetype c = b.indexOf(QLatin1Char('c'));
    if (c >= 0) {
        b.remove(c, 1);
        b += QLatin1Char(' ');
    }
    return b;
}

// The letters grouped here are tested again in stfZeile: J, G, 1 and B as two-part exchanges, X
// and t for the multiplier and points columns, W and l for layouts of their own. A contest moved
// to another group here needs the same change there, or the names no longer fit the columns.
QString stfQsoOrder(char typ, std::uint8_t teilnahmeart)
{
    const QString k = stfSchluessel("QsoOrder");
    switch (typ) {
    case 'J': case 'G': case '1': case 'B':
        return k + QStringLiteral("Date Time Band Mode Call SRst Sent Sent2 RRst Rcvd Rcvd2");
    case 'X': case 't':
        return k + QStringLiteral("Date Time Band Mode Call SRst Sent RRst Rcvd Mult Mult2 Pts");
    case 'W':
        // Participation kind 9 names two calls, each with a report and an exchange; the other
        // kinds name one call with a sent and a received group.
        return teilnahmeart == 9
                   ? k + QStringLiteral("Date Time Call RRst Rcvd Band Mode Call2 RRst2 Rcvd2 Pts Mult")
                   : k + QStringLiteral("Date Time Call SRst Sent RRst Rcvd Band Mode Pts Mult");
    case 'l':
        return k + QStringLiteral("Date Time Band Mode Call SRst Sent Name QTH RRst Rcvd Name QTH");
    default:
        return k + QStringLiteral("Date Time Band Mode Call SRst Sent RRst Rcvd");
    }
}

void stfKopf(TErgebnisZeilen& ziel, const TErgebnisSummen& summen, const QString& steilnahmeart,
             const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbKopfZus)
{
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    // The additional header record is needed only for the claimed score further down.
    TContestKopfZus zus{};
    dbKopfZus.getRecKopfZus(zus);
    const ToSetupEigDaten& eig = *oSetups->getEigDaten();
    const char typ = kopf.typ;

    ziel.zeile(QStringLiteral("STF1"));
    ziel.zeile(QStringLiteral("#Data written \"") + oDates->TodayString(PicDatum) + QStringLiteral("  ")
               + oDates->CurrentTimeString(QStringLiteral("hh:mm")) + QLatin1Char('"'));
    // The trim takes away the separating blank at the end should the domain text be empty.
    ziel.zeile((QStringLiteral("#STF-Export generated with Ostrel ") + rec.Progname.str() + QLatin1Char(' ')
                + ToSetups::DomainHTTPS(false, false))
                   .trimmed());
    ziel.zeile(QStringLiteral("Header"));
    if (typ == 'X')
        ziel.zeile(stfSchluessel("Contest") + QStringLiteral("DARC-XMAS"));
    else if (typ == 't')
        ziel.zeile(stfSchluessel("Contest") + QStringLiteral("Ostercontest"));
    else
        ziel.zeile(stfSchluessel("Contest") + kopf.Name.str().trimmed());
    const QString call = kopf.Call.str().trimmed();
    // Only MyCall takes the listener form in SWL mode; Operators keeps the plain call of the
    // header.
    ziel.zeile(stfSchluessel("MyCall") + (rec.SWLMode ? formatteile::hoererKennung(call) : call));
    ziel.zeile(stfSchluessel("Operators") + call);
    // A category passed by the caller wins. Only when it is empty is the log's participation kind
    // used as an index into the contest's list.
    QString kategorie = steilnahmeart;
    // A participation kind outside the list leaves the category empty.
    if (kategorie.isEmpty() && kopf.Teilnahmeart >= 1 && kopf.Teilnahmeart <= 20)
        kategorie = rec.Kategorien[kopf.Teilnahmeart].s.str();
    ziel.zeile(stfSchluessel("Category") + kategorie);
    // Town and postcode come from one field of the set-up and are written as two address lines,
    // the town first.
    const formatteile::TOrtTeile ort = formatteile::zerlegeOrt(eig.VOrt.str());
    ziel.zeile(stfSchluessel("MailAddress") + eig.Name_.trimmed());
    ziel.zeile(stfSchluessel("MailAddress") + eig.VStrasse.str().trimmed());
    ziel.zeile(stfSchluessel("MailAddress") + ort.ort);
    ziel.zeile(stfSchluessel("MailAddress") + ort.plz);
    const QString land = eig.VLand.str().trimmed();
    ziel.zeile(stfSchluessel("MailAddress") + (land.isEmpty() ? QStringLiteral("Germany") : land));
    ziel.zeile(stfSchluessel("EMail") + eig.VEMail.str().trimmed());
    ziel.zeile(stfSchluessel("ClaimedQSO") + QString::number(summen.qsoges));
    ziel.zeile(stfSchluessel("ClaimedPts") + QString::number(summen.pktges));
    // Multiplier lines appear only for a contest with a multiplier set, the second and third only
    // above zero: counts of 40, 5 and 0 give ClaimedMult 40 and ClaimedMult2 5, but no
    // ClaimedMult3.
    if (!rec.MultiSet.isEmpty()) {
        ziel.zeile(stfSchluessel("ClaimedMult") + QString::number(summen.zcmultiges));
        if (summen.zcmulti2ges > 0)
            ziel.zeile(stfSchluessel("ClaimedMult2") + QString::number(summen.zcmulti2ges));
        if (summen.zcmulti3ges > 0)
            ziel.zeile(stfSchluessel("ClaimedMult3") + QString::number(summen.zcmulti3ges));
    }
    // The score is worked out from the points and summen.multges, not from the counts printed as
    // ClaimedMult. Type P gets no score line.
    if (typ != 'P')
        ziel.zeile(stfSchluessel("ClaimedScore")
                   + QString::number(beanspruchterScore(rec, summen.pktges, summen.multges, &zus)));
    ziel.zeile(QStringLiteral("Club"));
    ziel.zeile(stfSchluessel("Specific") + kopf.DOK.str());

    if (typ == 'b' || typ == 'j' || typ == 'E') {
        const QStringList zeilen = stfStationsZeilen(typ, kopf.Nummer);
        // These three contests write one line here in either case: an empty one without a station
        // text, otherwise the whole description.
        if (zeilen.isEmpty()) {
            ziel.zeile(QString());
        } else {
            QString z;
            if (typ == 'E') {
                z = QStringLiteral("School and age :  ");
            } else {
                z = stfSchluessel("Equipment");
                if (typ == 'b') {
                    // For type b the ODX field holds a choice about the equipment: 3 and 2 each
                    // add their own sentence, and other values add none.
                    if (kopf.ODX == 3)
                        z += QString::fromUtf8("Im OQRPC habe ich auf dem 80/40/20m-Band mit einem individuellen "
                                               "Unikat teilgenommen.");
                    else if (kopf.ODX == 2)
                        z += QString::fromUtf8("Im OQRPC habe ich auf dem 80/40/20m-Band mit einem von mir "
                                               "selbstgebauten Bausatz teilgenommen.");
                    z += QLatin1Char(' ');
                }
            }
            // The lines of the station file are joined with blanks, since a line break would split
            // the description into several header lines. "A" and "B" end as " A B" behind the
            // lead-in.
            for (const QString& s : zeilen)
                z += QLatin1Char(' ') + s;
            ziel.zeile(z);
        }
    }
    ziel.zeile(QStringLiteral("Power"));
    // For type W the same ODX field holds a date number, the licence date; zero or less means
    // none, and the plain keyword is written.
    if (typ == 'W' && kopf.ODX > 0)
        ziel.zeile(QStringLiteral("Soapbox      Lic.Date: ") + ToDates::DateToDateString(kopf.ODX, PicDatum));
    else
        ziel.zeile(QStringLiteral("Soapbox"));
    ziel.zeile(QStringLiteral("Soapbox"));
    ziel.zeile(stfQsoOrder(typ, kopf.Teilnahmeart));
    ziel.zeile(QStringLiteral("EndHeader"));
    ziel.zeile(QString());
    ziel.zeile(QStringLiteral("QsoList"));
}

// Works on the record the QSO table holds at the call, so the caller has to load it first. The
// header is read afresh for each line, for its type and participation kind.
QString stfZeile(const TErgebnisSummen& summen, const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbQSO)
{
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    const char typ = kopf.typ;
    const bool zweiteilig = typ == 'J' || typ == 'G' || typ == 'B' || typ == '1';
    const bool xmas = typ == 'X' || typ == 't';

    const std::int32_t datum = dbQSO.clDatum();
    // A date below 1 counts as missing and gets an eight-character placeholder, so that the
    // columns behind it do not shift.
    const QString datumS = datum < 1 ? QStringLiteral("    -   ") : formatteile::datumText(datum, 0);
    const QString zeitS = formatteile::zeitHHMM(dbQSO.clZeit());
    const QString qsoCall = dbQSO.clCALL();
    // The call column is as wide as summen.MaxCall, so the sums must be filled before the first
    // line is built, and must not change between lines.
    const QString call = pad(strichWennLeer(qsoCall), summen.MaxCall);

    auto [rapS, ausS] = formatteile::zerlegeRapport(dbQSO.clRSTs());
    // In types X and t an exchange that is blank or digits only is emptied on the side of a
    // station whose call starts with D: the own call decides for the sent side, the logged call
    // for the received side. It has to happen before stfSpalte, which then puts the dash in.
    if (xmas && formatteile::leerOderZiffern(ausS) && formatteile::eigenesRufzeichen().startsWith(QLatin1Char('D')))
        ausS.clear();
    QString gesendet = stfSpalte(rapS, ausS, zweiteilig, 17);
    auto [rapR, ausR] = formatteile::zerlegeRapport(dbQSO.clRSTr());
    if (xmas && formatteile::leerOderZiffern(ausR) && qsoCall.startsWith(QLatin1Char('D')))
        ausR.clear();
    QString empfangen = stfSpalte(rapR, ausR, zweiteilig, 22);

    const QChar b(QLatin1Char(' '));
    if (typ == 'l') {
        const QString dritt = rec.sDrittRSTs.str();
        QString wort = QStringLiteral("-"), rest = QStringLiteral("-");
        if (!dritt.isEmpty()) {
            // The third part of the sent report is split at its first blank into the name and
            // place columns: "Anna Bad Ems" gives "Anna" and "Bad Ems". A single word leaves a
            // dash as the place.
            const qsizetype p = dritt.indexOf(QLatin1Char(' '));
            wort = p < 0 ? dritt : dritt.left(p);
            if (p >= 0)
                rest = dritt.mid(p + 1);
        }
        gesendet += b + pad(wort, 25) + b + pad(rest, 25);
        const QString name = dbQSO.clName(), qth = dbQSO.clQTH();
        QString n = QStringLiteral("-"), q = QStringLiteral("-");
        // With a place in the log, name and place are both taken over. With a name alone the place
        // stays a dash, and with neither both columns keep their dashes.
        if (!qth.trimmed().isEmpty()) {
            n = name;
            q = qth;
        } else if (!name.trimmed().isEmpty()) {
            n = name;
        }
        empfangen += b + pad(n, 25) + b + pad(q, 25);
    }

    const QString modeRoh = dbQSO.clMode();
    const QString mode = pad(modeRoh.trimmed().isEmpty() ? QStringLiteral(" - ") : modeRoh, 6);
    const QString band = stfBand(dbQSO.clBandcode());
    // The second call shows in listener and WAG listener lines only.
    const QString call2 = rec.SWLMode || (typ == 'W' && kopf.Teilnahmeart == 9) ? pad(dbQSO.clCall2(), 9) : QString();
    const QString punkte = b + formatteile::rechts(dbQSO.clPkt(), 3) + QStringLiteral("  ");

    QString zeile;
    // The order of the tests matters: type W with kind 9 has to come before plain W, and the
    // contest layouts come before the listener layout, so a type W log in SWL mode keeps its W
    // columns. The listener layout puts the received group behind the first call and the sent
    // group behind the second.
    if (xmas)
        zeile = datumS + b + zeitS + b + band + b + mode + b + call + b + gesendet + b + empfangen + b
                + pad(strichWennLeer(dbQSO.clMulti()), 9) + b + pad(strichWennLeer(dbQSO.clmulti2()), 5) + b + punkte;
    else if (typ == 'W' && kopf.Teilnahmeart == 9)
        zeile = datumS + b + zeitS + b + call + b + gesendet + b + band + b + mode + b + call2 + b + empfangen + b
                + punkte + b + pad(strichWennLeer(dbQSO.clMulti()), 6);
    else if (typ == 'W')
        zeile = datumS + b + zeitS + b + call + b + gesendet + b + empfangen + b + band + b + mode + b + punkte + b
                + pad(strichWennLeer(dbQSO.clMulti()), 6);
    else if (rec.SWLMode)
        zeile = datumS + b + zeitS + b + band + b + mode + b + call + b + empfangen + b + call2 + b + gesendet;
    else
        zeile = datumS + b + zeitS + b + band + b + mode + b + call + b + gesendet + b + empfangen;
    // The conversion runs over the joined line, so it covers calls and exchanges in one go.
    return formatteile::ohneNullStrich(zeile);
}

// Closes the list that the last header line opened, so it belongs after the last QSO line, also
// when the log has none.
void stfEnde(TErgebnisZeilen& ziel) { ziel.zeile(QStringLiteral("EndQSOList")); }

} // namespace melvok
