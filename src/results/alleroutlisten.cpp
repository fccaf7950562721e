// The QSO lists of a contest log: on paper, in E-Log files, as CSV and as
// CSV for VHF logs.
#include "results/allerout.h"

#include "contest/tables/dbcontest.h"
#include "core/dates/hpdates.h"
#include "refdata/baender.h"
#include "results/formatteile.h"
#include "results/qsopuffer.h"
#include "settings/setups.h"

namespace melvok {

namespace {

// Builds the text of the QSO lists: a heading, one line per QSO and a closing total.
// Liste_GetSpaltenbreiten runs first, because the heading and line routines take their column
// widths from the Max... members it sets. The heading and the end go out through StrOut, while the
// line routines return their text to the caller. Drucker decides between blank-separated columns
// and semicolon-separated values. The free functions here turn dates, times and numbers into text
// for both kinds, and the two CSV_UKW routines form a separate, narrower format with a Swiss
// variant.
QString rechtsBuendig(const QString& s, int breite) { return s.rightJustified(breite, QLatin1Char(' ')); }
QString zahlRechts(qint64 n, int breite) { return rechtsBuendig(QString::number(n), breite); }

// Pads to two digits but doesn't cut: 7 gives "07", 123 stays "123".
QString zwei(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

// The 5th of March 2024 becomes "05.03.2024" in CSV and "050324" on paper. A date of zero or below
// means none: CSV gets an empty value, paper gets six blanks so that the columns behind it stay in
// place.
QString listenDatum(std::int32_t datum, bool csv)
{
    if (datum <= 0)
        return csv ? QString() : QStringLiteral("      ");
    int t = 0, m = 0, j = 0;
    ToDates::DateToDMY(datum, t, m, j);
    if (csv)
        return zwei(t) + QLatin1Char('.') + zwei(m) + QLatin1Char('.') + QString::number(j).rightJustified(4, QLatin1Char('0'));
    return zwei(t) + zwei(m) + zwei(j % 100);
}

// The time counts seconds: 50700 gives 14 hours and 5 minutes, so "14:05" in CSV and "1405"
// elsewhere. Negative values are raised to 0, and the hour wraps at 24.
QString listenZeit(std::int32_t zeit, bool csv)
{
    const int s = std::max<std::int32_t>(zeit, 0);
    return zwei(s / 3600 % 24) + (csv ? QStringLiteral(":") : QString()) + zwei(s / 60 % 60);
}

// Counts decimal digits by repeated division. Zero counts as one digit, so a list whose QSOs all
// score nothing still has a points column.
int ziffern(std::uint32_t n)
{
    int z = 1;
    while (n >= 10) {
        n /= 10;
        ++z;
    }
    return z;
}

// A call without its "/" suffix.
QString ohneSuffix(const QString& call)
{
    // The cut is made at the first slash: "CALL/P" gives "CALL".
    const qsizetype p = call.indexOf(QLatin1Char('/'));
    return p >= 0 ? call.left(p) : call;
}

} // namespace

// Drops the last character of the name from the band table. Without a band table the name is
// empty, and chop leaves an empty string as it is.
QString TAlleRout::listenBandName(char16_t band)
{
    QString n = oBaender ? oBaender->Code2BandName(QChar(band), false) : QString();
    n.chop(1);
    return n;
}

// Quotes a value as soon as one character would break the line apart; other values pass unchanged.
// Inner quotes are doubled before the outer pair is added, otherwise the outer pair would be
// doubled too. The value a;"b" becomes "a;""b""".
QString TAlleRout::csvWert(const QString& s)
{
    for (QChar c : s) {
        if (c == QLatin1Char(';') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            QString q = s;
            q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            return QLatin1Char('"') + q + QLatin1Char('"');
        }
    }
    return s;
}

// Measures by walking the table itself, which leaves dbQSO past its last record. jedesQSO may be
// empty; if given, it runs on the same record right after the measuring, so a caller can do its
// own counting without a second pass.
void TAlleRout::Liste_GetSpaltenbreiten(const TContestRec& rec, TdbContest& dbQSO,
                                        const std::function<void()>& jedesQSO)
{
    spaltenbreitenMessen(rec, dbQSO, [&](const std::function<void()>& miss) {
        for (bool da = dbQSO.Erste(1, eDBLimitCache); da; da = dbQSO.Naechste(false, true)) {
            miss();
            if (jedesQSO)
                jedesQSO();
        }
    });
}

// Measures from the buffered QSOs instead of reading the table again. The measuring step reads
// through lauf.tabelle, so lade(i) has to come before miss().
void TAlleRout::Liste_GetSpaltenbreiten(const TContestRec& rec, TQSOLauf& lauf)
{
    spaltenbreitenMessen(rec, *lauf.tabelle, [&](const std::function<void()>& miss) {
        for (int i = 0; i < lauf.puffer.anzahl(); ++i) {
            lauf.puffer.lade(i);
            miss();
        }
    });
}

// The caller supplies the walk as lauf, and this method supplies the measuring step that the walk
// calls once per QSO. The maxima are collected in locals and turned into column widths after the
// walk, so with no QSO at all the minimum widths and the heading texts decide.
void TAlleRout::spaltenbreitenMessen(const TContestRec& rec, TdbContest& dbQSO,
                                     const std::function<void(const std::function<void()>&)>& lauf)
{
    int rsts = 0, rstr = 0, call = 0, multi1 = 0, multi2 = 0, multi3 = 0;
    std::uint32_t pkt = 0;
    const bool mitDritter = !rec.cmulti3name.isEmpty();
    lauf([&] {
        rsts = std::max<int>(rsts, int(dbQSO.clRSTs().trimmed().size()));
        rstr = std::max<int>(rstr, int(dbQSO.clRSTr().trimmed().size()));
        call = std::max<int>(call, int(dbQSO.clCALL().trimmed().size()));
        pkt = std::max<std::uint32_t>(pkt, dbQSO.clPkt());
        multi1 = std::max<int>(multi1, int(dbQSO.clMulti().trimmed().size()));
        multi2 = std::max<int>(multi2, int(dbQSO.clmulti2().trimmed().size()));
        if (mitDritter)
            multi3 = std::max<int>(multi3, int(dbQSO.clMulti3().trimmed().size()));
    });
    // Two places are added to the longest value, with a lower limit: 5 characters give 9, 8 give
    // 10. The line routine subtracts 4 from these widths for the text behind the report, so the
    // lower limit of 9 leaves it at least 5 places.
    MaxRSTs = std::max(rsts + 2, 9);
    MaxRSTr = std::max(rstr + 2, 9);
    MaxCall = std::max(call + 2, 8);
    // The width follows from the largest points of a single QSO, not from the sum: 12 points need
    // 2 places.
    MaxPkt = ziffern(pkt);
    // The heading or the longest value decides, whichever is wider: a name of 4 characters over
    // values of 6 gives 8.
    MaxCMulti = std::max<int>(int(rec.cMultiName.str().size()), multi1) + 2;
    MaxCMulti2 = std::max<int>(int(rec.cmulti2name.str().size()), multi2) + 2;
    MaxCMulti3 = std::max<int>(int(rec.cmulti3name.str().size()), multi3) + 2;
}

// Writes the title, which CSV does without, and the column headings. The order of the columns and
// the conditions for the optional ones must match Liste_GetZeile_Papier_ELog_CSV, or values end up
// under the wrong heading. The column widths must have been measured before.
void TAlleRout::Liste_DruckeKopf_Papier(const TContestRec& rec, TdbContest& dbKopf, char16_t band)
{
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    const bool csv = Drucker == ePrinterContest_CSV;
    const QString sep = csv ? QStringLiteral(";") : QStringLiteral(" ");
    const char typ = kopf.typ;

    if (!csv) {
        QString titel = rec.Druckcaption.str();
        if (band != 0)
            titel += QStringLiteral("  -  ") + QStringLiteral("Band-Log") + QLatin1Char(' ')
                     + (oBaender ? oBaender->Code2BandName(QChar(band), false) : QString());
        else
            titel += QStringLiteral("  -  ") + QStringLiteral("QSO-Liste");
        if (rec.SWLMode)
            titel += QStringLiteral("     SWL : ") + formatteile::hoererKennung(kopf.Call.str());
        else
            titel += QStringLiteral("     CALL: ") + kopf.Call.str();
        // Pads and also cuts to 77 characters, so a long caption can't push the page number to the
        // right.
        titel = titel.leftJustified(77, QLatin1Char(' '), true);
        if (Drucker == ePrinterContest_Papier)
            titel += QStringLiteral("Page :") + QString::number(seitenNummer());
        setBold();
        StrOut(titel);
        setNormal();
        StrOut(QStringLiteral(" "));
    }

    auto f = [&](const QString& s, int w) { return FS(s, w); };
    QString z;
    // CSV has no running number. The five places plus the separator match the number column of the
    // line routine.
    if (!csv)
        z += QStringLiteral("Nr   ") + sep;
    z += f(QStringLiteral("DATE  "), 6) + sep + f(QStringLiteral("UTC "), 4) + sep + f(QStringLiteral("CALL "), MaxCall)
         + sep + f(QStringLiteral("BAND"), 4) + sep + f(QStringLiteral("MODE  "), 6) + sep;
    const QString sent = typ == 'E' ? (csv ? QStringLiteral("SENT") : QStringLiteral("SENT  "))
                                    : f(QStringLiteral("SENT  "), MaxRSTs);
    if (rec.SWLMode)
        z += sent + sep + f(QStringLiteral("CALL2    "), 9) + sep + f(QStringLiteral("SENT2 "), MaxRSTr) + sep;
    else
        z += sent + sep + f(QStringLiteral("RCVD  "), MaxRSTr) + sep;
    // A multiplier column exists when the contest gives it a name; the line routine makes the same
    // test.
    if (!rec.cMultiName.isEmpty())
        z += f(rec.cMultiName.str(), MaxCMulti) + sep;
    if (!rec.cmulti2name.isEmpty())
        z += f(rec.cmulti2name.str(), MaxCMulti2) + sep;
    if (!rec.cmulti3name.isEmpty())
        z += f(rec.cmulti3name.str(), MaxCMulti3) + sep;
    if (typ == 23)
        z += f(QStringLiteral("   km "), 6) + sep;
    // "Pkt" needs three places. For a narrower column "P" is used, so the heading doesn't become
    // wider than the numbers below it.
    const QString pkt = rechtsBuendig(MaxPkt < 3 ? QStringLiteral("P") : QStringLiteral("Pkt"), MaxPkt);
    z += csv ? pkt.trimmed() : pkt;
    if (typ == 'I' || typ == 'l')
        z += (csv ? sep : QStringLiteral(" ")) + QStringLiteral("Name/QTH");
    else if (typ == '0')
        z += (csv ? sep : QStringLiteral(" ")) + QStringLiteral("Loc");
    StrOut(z);
}

// Returns the line without writing it. lfdnr appears on paper and in E-Log lists, not in CSV. A
// change to the order of the columns here needs the same change in Liste_DruckeKopf_Papier.
QString TAlleRout::Liste_GetZeile_Papier_ELog_CSV(std::int32_t lfdnr, const TContestRec& rec, TdbContest& dbKopf,
                                                  TdbContest& dbQSO)
{
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    const bool csv = Drucker == ePrinterContest_CSV;
    const QChar sep = csv ? QLatin1Char(';') : QLatin1Char(' ');
    const char typ = kopf.typ;
    // A value of a CSV line is trimmed and quoted where it must be.
    auto wert = [&](const QString& s) { return csv ? csvWert(s.trimmed()) : s; };

    QString z;
    z.reserve(160);
    const QString datum = listenDatum(dbQSO.clDatum(), csv);
    if (csv)
        z += datum;
    else
        z += zahlRechts(lfdnr, 5) + QLatin1Char(' ') + datum.leftJustified(6, QLatin1Char(' '), true);
    z += sep;
    z += listenZeit(dbQSO.clZeit(), csv);
    z += sep;

    const QString rsts = dbQSO.clRSTs();
    const QString rstr = dbQSO.clRSTr();
    QString sent;
    QString rcvd;
    // The first three characters are the report, the rest is the exchange, and a blank is put
    // between them. For typ 'E' the received exchange is appended uncut. Otherwise up to 17
    // characters are taken, and 3 + 1 + (width - 4) adds up to the full column.
    if (typ == 'E') {
        sent = FS(rsts.left(3), 3) + QLatin1Char(' ');
        rcvd = FS(rstr.left(3), 3) + QLatin1Char(' ') + rstr.mid(3);
    } else {
        sent = FS(rsts.left(3), 3) + QLatin1Char(' ') + FS(rsts.mid(3, 17), MaxRSTs - 4);
        rcvd = FS(rstr.left(3), 3) + QLatin1Char(' ') + FS(rstr.mid(3, 17), MaxRSTr - 4);
    }
    // The cast to unsigned char keeps codes above 127 in one byte. Where char is signed, the byte
    // 0xE4 would otherwise widen to 0xFFE4 and match no such band code.
    QString band = listenBandName(char16_t(static_cast<unsigned char>(dbQSO.clBandcode())));
    band = csv ? band.trimmed() : FS(band, 4);
    // The "c" is taken out and a blank is added at the end, so the length stays the same: "70c "
    // becomes "70  ". In CSV, wert trims that blank away again.
    const qsizetype c = band.indexOf(QLatin1Char('c'));
    if (c >= 0) {
        band.remove(c, 1);
        band += QLatin1Char(' ');
    }
    const QString call = FS(dbQSO.clCALL(), MaxCall);
    const QString mode = FS(dbQSO.clMode(), 6);
    // In SWL mode the RSTr field comes first, then the second call, then the RSTs field.
    if (rec.SWLMode) {
        z += wert(call) + sep + wert(band) + sep + wert(mode) + sep + wert(rcvd) + sep + wert(FS(dbQSO.clCall2(), 9))
             + sep + wert(sent) + sep;
    } else {
        z += wert(call) + sep + wert(band) + sep + wert(mode) + sep + wert(sent) + sep + wert(rcvd) + sep;
    }
    // A multiplier column holds what the QSO brought as new. The QSO list's
    // "Loc" column shows the stored locator itself, whole, on every QSO, as
    // the ADIF file writes it; the CSV file's "Loc" column gives the same.
    auto multiSpalte = [&](const TContestText& name, const QString& feld, int breite) {
        if (csv && name.str().trimmed().compare(QLatin1String("Loc"), Qt::CaseInsensitive) == 0)
            return wert(dbQSO.clLOC()) + sep;
        return wert(FS(feld, breite)) + sep;
    };
    if (!rec.cMultiName.isEmpty())
        z += multiSpalte(rec.cMultiName, dbQSO.clMulti(), MaxCMulti);
    if (!rec.cmulti2name.isEmpty())
        z += multiSpalte(rec.cmulti2name, dbQSO.clmulti2(), MaxCMulti2);
    if (!rec.cmulti3name.isEmpty()) {
        QString dritter = dbQSO.clMulti3();
        if (typ == 'k') {
            // QCWA: the call counts when it stands in the contest's call list
            // (or the list is empty).
            const QString ohne = ohneSuffix(dbQSO.clCALL().trimmed());
            bool leer = true;
            bool drin = false;
            // Entries 1 to 100 are looked at, and empty ones are skipped wherever they stand. leer
            // stays true when none is filled.
            for (int i = 1; i <= 100; ++i) {
                const QString e = rec.CallMultiErlaubtArray[i].str();
                if (e.isEmpty())
                    continue;
                leer = false;
                if (e == ohne) {
                    drin = true;
                    break;
                }
            }
            // Read as (leer || drin): the column shows the call with its suffix, although the
            // comparison was made without it.
            dritter = leer || drin ? dbQSO.clCALL() : QString();
        }
        z += multiSpalte(rec.cmulti3name, dritter, MaxCMulti3);
    }
    // Five places and a blank fill the six places of the km heading.
    if (typ == 23)
        z += zahlRechts(dbQSO.clkm(), 5) + QLatin1Char(' ') + sep;
    const QString pkt = zahlRechts(dbQSO.clPkt(), MaxPkt);
    z += csv ? pkt.trimmed() : pkt;
    if (typ == 'I' || typ == 'l') {
        const QString name = dbQSO.clName().trimmed();
        // The name decides whether this column is written; a QTH without a name adds nothing. With
        // both, the value reads name/QTH.
        if (!name.isEmpty()) {
            QString nq = name;
            const QString qth = dbQSO.clQTH().trimmed();
            if (!qth.isEmpty())
                nq += QLatin1Char('/') + qth;
            z += sep + wert(nq);
        }
    } else if (typ == '0') {
        z += sep + wert(dbQSO.clLOC());
    }
    // Done last, on the finished line, so that it reaches all columns at once. One character
    // replaces one, and the widths hold.
    z.replace(QChar(0x00D8), QLatin1Char('0'));
    return z;
}

// Writes the result below the list, right-aligned to MaxZeilenlaenge. It relies on pktges, multges
// and the three multiplier totals having been summed up beforehand.
void TAlleRout::Liste_DruckeEnde_Papier_ELog(int MaxZeilenlaenge, const TContestRec& rec, TdbContest& dbKopf,
                                             TdbContest& dbKopfZus)
{
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    auto rechts = [&](const QString& s) { return s.size() >= MaxZeilenlaenge ? s : rechtsBuendig(s, MaxZeilenlaenge); };
    const QString punkte = QStringLiteral(" ") + QStringLiteral("Punkte");
    StrOut(QStringLiteral(" "));
    // These contests get a single total in place of the "multipliers x points" line.
    if (rec.MultiSet.isEmpty() || rec.MultiMalPunkteProBand || rec.nMultiMal || rec.MultiSindPunkte) {
        qint64 summe = pktges;
        if (rec.MultiMalPunkteProBand) {
            TContestKopfZus zus{};
            dbKopfZus.getRecKopfZus(zus);
            summe = 0;
            // Each band's multipliers are multiplied by its own points and then added: 3 x 20 and
            // 2 x 10 give 80. The cast comes before the multiplication so that the product is
            // formed in 64 bits.
            for (int i = 0; i < 100; ++i)
                summe += qint64(zus.datzusMulti[i]) * zus.datzusPunkte[i];
        } else if (rec.MultiSindPunkte) {
            summe = multges;
        }
        StrOut(rechts(zahlRechts(summe, 7) + punkte));
    } else {
        QStringList zahlen;
        // Totals of zero are left out of the bracket: 12, 7 and 0 give two numbers joined by one
        // plus sign.
        for (std::int32_t n : {zcmultiges, zcmulti2ges, zcmulti3ges})
            if (n > 0)
                zahlen << zahlRechts(n, 5);
        const QString klammer = zahlen.isEmpty() ? QString()
                                                 : QStringLiteral("(") + zahlen.join(QStringLiteral(" + ")) + QStringLiteral(")");
        StrOut(rechts(klammer + QStringLiteral(" x ") + zahlRechts(pktges, 7)));
        StrOut(QStringLiteral(" "));
        // Without a multiplier the points stand as the result instead of becoming zero.
        const qint64 produkt = multges > 0 ? qint64(pktges) * multges : pktges;
        StrOut(rechts(zahlRechts(produkt, 7) + punkte));
    }
    if (kopf.typ == '5')
        StrOut(rechts(zahlRechts(multges, 5) + QStringLiteral(" ") + QStringLiteral("PLZ-Bereiche")));
}

void TAlleRout::Liste_DruckeKopf_CSV_UKW(const TContestRec& rec, TdbContest& dbKopf, bool schweiz)
{
    (void)rec;
    // The ordinary VHF file starts directly with its QSO lines; the Swiss one first gets a line
    // with call and locator.
    if (!schweiz)
        return;
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    StrOut(kopf.Call.str() + QStringLiteral("   ") + kopf.ODXLoc.str());
}

// The ordinary line has 12 values, the Swiss one 9: there the report and its exchange share one
// value, sent as well as received, and the locator is left out.
QString TAlleRout::Liste_GetZeile_CSV_UKW(const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbQSO,
                                          bool schweiz)
{
    (void)rec;
    (void)dbKopf;
    auto paar = [&](const QString& rst) {
        // "599012" gives "599;012", or "599012" in the Swiss form. At most four characters of
        // exchange are taken, and one slash left at the end is removed: "599012/" gives the same
        // result.
        QString p = csvWert(rst.left(3)) + (schweiz ? QString() : QStringLiteral(";")) + csvWert(rst.mid(3, 4));
        if (p.endsWith(QLatin1Char('/')))
            p.chop(1);
        return p;
    };
    QStringList f;
    f << listenDatum(dbQSO.clDatum(), true) << listenZeit(dbQSO.clZeit(), true) << csvWert(dbQSO.clCALL().trimmed())
      << csvWert(oBaender ? oBaender->BandCode2Freqname(QChar(QLatin1Char(dbQSO.clBandcode()))) : QString())
      << csvWert(dbQSO.clMode().trimmed()) << paar(dbQSO.clRSTs()) << paar(dbQSO.clRSTr());
    if (!schweiz)
        f << csvWert(dbQSO.clLOC().trimmed());
    f << QString::number(dbQSO.clkm()) << csvWert(dbQSO.clDOK().trimmed());
    QString z = f.join(QLatin1Char(';'));
    z.replace(QChar(0x00D8), QLatin1Char('0'));
    return z;
}

} // namespace melvok
