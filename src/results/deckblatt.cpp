// The cover sheet: its lines from the log's header, supplement, QSOs and the
// own station data.
#include "results/deckblatt.h"

#include "contest/definitions/contestfkt.h"
#include "contest/rules/ansatzpunkte.h"
#include "contest/tables/dbcontest.h"
#include "core/dates/hpdates.h"
#include "core/services/statistikentype.h"
#include "refdata/baender.h"
#include "results/formatteile.h"
#include "settings/setups.h"
#include "shell/eingcontctrl.h"

#include <set>

namespace melvok {

namespace {

using formatteile::pad;
using formatteile::rechts;

// The left margin of the band table; heading, band lines, rule, sum and final score all start with
// it so that they line up.
const QString kZehn = QString(10, QLatin1Char(' '));
const QString kLeer = QStringLiteral(" ");

QString dbText(const char* utf8) { return QString::fromUtf8(utf8); }

// The walk over all QSOs of the table in the order of key.
template <typename F>
void jedesQSO(TdbContest& dbQSO, int key, F f)
{
    // Each step makes another QSO the table's current record, and f reads its fields from there. f
    // must therefore not move the table itself, and a caller finds the former current record gone
    // afterwards. With an empty table Erste fails and f is not called.
    for (bool da = dbQSO.Erste(key, eDBLimitCache); da; da = dbQSO.Naechste(false, true))
        f();
}

// Holds the same type and categories as the test in cabrillo.cpp that multiplies the Cabrillo
// score; the two have to change together.
bool istIaruLocatorKategorieDb(const TContestKopf& kopf)
{
    if (kopf.typ != '\x11')
        return false;
    switch (kopf.Teilnahmeart) {
    case 4: case 5: case 6: case 9: case 10: return true;
    default: return false;
    }
}

// The header's own counters of band positions 1 to 7: QSOs, multipliers,
// points, first and second additional multiplier.
struct TKopfZaehler {
    // The zeros are what kopfZaehler returns for a position outside 1 to 7. The order of the
    // fields matters, because that function fills them by position.
    std::int32_t qso = 0, multi = 0, punkte = 0, cm1 = 0, cm2 = 0;
};
TKopfZaehler kopfZaehler(const TContestKopf& k, int pos)
{
    // The first array holds two runs of five: QSOs at 0 to 4 and multipliers at 5 to 9. Position 3
    // thus reads its QSOs from index 2 and its multipliers from index 7. Positions 6 and 7 lie in
    // single fields of the record, hence the separate cases below.
    if (pos >= 1 && pos <= 5)
        return {k.wagKopf1[pos - 1], k.wagKopf1[pos + 4], k.wagKopf2[pos - 1], k.zcmultiKopf1[pos - 1],
                k.zcmultiKopf2[pos - 1]};
    if (pos == 6)
        return {k.wagKopf1_6_1, k.wagKopf1_6_2, k.wagKopf2_6, k.zcmultiKopf1_6, k.zcmultiKopf2_6};
    if (pos == 7)
        return {k.wagKopf1_7_1, k.wagKopf1_7_2, k.wagKopf2_7, k.zcmultiKopf1_7, k.zcmultiKopf2_7};
    return {};
}

QString heute() { return oDates->TodayString(PicDatum); }

} // namespace

QString deckblattStationsdatei(char typ, std::int32_t nummer)
{
    QString name;
    // Only these three contest types keep a station text. The list matches the condition in
    // deckblattZusatz that reads it; a type added there alone would ask for a file with an empty
    // name.
    switch (typ) {
    case 'b': name = QStringLiteral("OQRP"); break;
    case 'j': name = QStringLiteral("mssprint"); break;
    case 'E': name = QStringLiteral("eurotag"); break;
    default: return QString();
    }
    return eingContStationsdatei(name, nummer);
}

TDeckblattODX deckblattODXLocDXCC(TdbContest& dbQSO, const std::function<void()>& beiJedem)
{
    TDeckblattODX r;
    std::set<QString> locs, dxccs;
    bool erstes = true;
    jedesQSO(dbQSO, 1, [&] {
        dxccs.insert(dbQSO.clDXCC());
        // Four characters are the large square, so JO62QM and JO62AA count once. The sets drop
        // repeats, and their sizes are the counts returned at the end.
        locs.insert(dbQSO.clLOC().left(4));
        const std::int32_t pkt = dbQSO.clPkt();
        // The flag makes the first QSO the best one whatever its points, even 0, so odxText is
        // filled as soon as the log has a QSO. After that only a higher value replaces it: among
        // equal QSOs the earliest in key order stays.
        if (erstes || pkt > r.bestPunkte) {
            r.bestPunkte = pkt;
            r.odxText = dbQSO.clCALL() + QLatin1Char(';') + dbQSO.clLOC() + QLatin1Char(';') + QString::number(pkt);
            erstes = false;
        }
        // The callback is optional and runs once per QSO, after that QSO has been counted.
        if (beiJedem)
            beiJedem();
    });
    r.locAnz = std::int32_t(locs.size());
    r.dxccAnz = std::int32_t(dxccs.size());
    return r;
}

QString deckblattZDOK(TdbContest& dbKopf, TdbContest& dbQSO)
{
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    QString z;
    if (kopf.typ != 'o')
        return z;
    // The order of the list is the order of table key 19, as nothing is sorted here. QSOs without
    // a multiplier add nothing, and each entry brings its own blank, so the text ends with one.
    jedesQSO(dbQSO, 19, [&] {
        const QString m = dbQSO.clMulti();
        if (!m.isEmpty())
            z += m + QLatin1Char(' ');
    });
    return z;
}

void deckblattNaval(TArrLongint255& qsos, TArrLongint255& multis, TArrLongint255& punkte, TdbContest& dbKopf,
                    TdbContest& dbQSO)
{
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    if (kopf.typ != 'i')
        return;
    // The counters are added to what the arrays already hold and are not cleared first, so the
    // caller must pass them in zeroed. Calling this twice on the same arrays would double the
    // numbers.
    jedesQSO(dbQSO, 1, [&] {
        // The band code itself is the array index: band 'v' counts at index 118. The cast keeps
        // codes above 127 from turning negative where char is signed, and code 0 has no counter.
        const int bc = static_cast<unsigned char>(dbQSO.clBandcode());
        if (bc < 1 || bc > 255)
            return;
        qsos[bc] += 1;
        punkte[bc] += dbQSO.clPkt();
        // The multiplier count is the number of QSOs with a multiplier entry, not of different
        // multipliers.
        if (!dbQSO.clMulti().isEmpty())
            multis[bc] += 1;
    });
}

void deckblattAdresse(TErgebnisZeilen& ziel, bool englisch)
{
    const ToSetupEigDaten& eig = *oSetups->getEigDaten();
    for (int i = 0; i < 3; ++i)
        ziel.zeile(kLeer);
    ziel.fett(true);
    ziel.zeile(pad(QStringLiteral("Name:"), 12) + eig.Name_);
    ziel.zeile(pad(englisch ? QStringLiteral("Address:") : QStringLiteral("Anschrift:"), 12)
               + eig.VStrasse.str().trimmed());
    // The English sheet has no label for the town; twelve blanks put it under the street, in the
    // column of the other values.
    ziel.zeile((englisch ? QString(12, QLatin1Char(' ')) : pad(QStringLiteral("Ort:"), 12)) + eig.VOrt.str().trimmed());
    ziel.zeile(kLeer);
    ziel.fett(false);
    // The German sheet writes a blank line in place of the country, so the address block has the
    // same height in both languages.
    ziel.zeile(englisch ? pad(QStringLiteral("Country:"), 12) + eig.VLand.str().trimmed() : kLeer);
    ziel.zeile(kLeer);
}

void deckblattTitel(TErgebnisZeilen& ziel, const TContestRec& rec)
{
    const QString t = rec.Druckcaption.str();
    ziel.fett(true);
    // Centres the title on 60 columns: a title of 20 characters gets (60 - 20) / 2 = 20 blanks in
    // front. From 60 characters on it starts at the left edge, since the number of blanks would
    // otherwise be negative.
    ziel.zeile(t.size() >= 60 ? t : QString(int((60 - t.size()) / 2), QLatin1Char(' ')) + t);
    ziel.fett(false);
    ziel.zeile(kLeer);
}

void deckblattNummern(TErgebnisZeilen& ziel, bool englisch, const TContestRec& rec, TdbContest& dbKopf)
{
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    const char typ = kopf.typ;
    const QString swl = formatteile::hoererKennung(kopf.Call.str());
    QString z;
    if (englisch) {
        z = rec.SWLMode ? pad(QStringLiteral("SWL:"), 10) + pad(swl, 20)
                        : pad(QStringLiteral("Callsign:"), 10) + pad(kopf.Call.str(), 20);
    } else {
        z = rec.SWLMode ? pad(QStringLiteral("SWL:"), 6) + pad(swl, 20)
                        : pad(QStringLiteral("Call:"), 6) + pad(kopf.Call.str(), 13);
        // The three branches each add 18 columns in front of the locator. Types without a DOK get
        // blanks of that width, the sum of the label's 5 and the value's 13.
        if (typ == 'A')
            z += pad(QStringLiteral("LDK:"), 5) + pad(kopf.LDK.str(), 13);
        else if (typ == '\x07' || typ == '\x02' || typ == '\x04' || typ == '\x0F' || typ == '\x15')
            z += QString(18, QLatin1Char(' '));
        else
            z += pad(QStringLiteral("DOK:"), 5) + pad(kopf.DOK.str(), 13);
    }
    const QString loc = ContestEigenerLocator(kopf, rec);
    if (!loc.isEmpty())
        z += pad(QStringLiteral("Loc:"), 5) + pad(loc, 9);
    auto nummer = [&](const char* wort) {
        z += QString::fromUtf8(wort);
        // The number is filled up to four digits: 37 prints as "0037", while 12345 stays whole.
        // With 0 or less only the label appears, leaving room to see that no number is entered.
        if (kopf.ODX > 0)
            z += QString::number(kopf.ODX).rightJustified(4, QLatin1Char('0'));
    };
    if (typ == '7')
        nummer("DIG: ");
    else if (typ == '4')
        nummer("RTC: ");
    else if (typ == 'm')
        nummer("Teiln.-Nr: ");
    else if (typ == '0')
        z += QStringLiteral("Band: ") + dbKopf.GetKopfBand(true);
    // Bold is left on when this method returns. deckblattKopfWeitere switches it off again in each
    // of its cases, so it has to be called later on the same sheet.
    ziel.fett(true);
    ziel.zeile(z);
    ziel.zeile(QString());
}

void deckblattTeilnahmeart(TErgebnisZeilen& ziel, bool englisch, const QString* kategorie, const TContestRec& rec,
                           TdbContest& dbKopf)
{
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    // A category text passed in takes precedence over the number in the header. If there is
    // neither, an empty line stands in, so the method writes two lines either way and the sheet
    // below does not shift.
    if (kopf.Teilnahmeart != 0 || (kategorie && !kategorie->isEmpty())) {
        QString text;
        if (kategorie && !kategorie->isEmpty())
            text = *kategorie;
        else if (kopf.Teilnahmeart <= 20)
            text = rec.Kategorien[kopf.Teilnahmeart].s.str();
        // A participation kind beyond the list shows its number.
        else
            text = QString::number(kopf.Teilnahmeart);
        ziel.zeile((englisch ? pad(QStringLiteral("Category:"), 10) : pad(QStringLiteral("Teilnahmeart:"), 14)) + text);
    } else {
        ziel.zeile(QString());
    }
    ziel.zeile(QString());
}

void deckblattKopfWeitere(TErgebnisZeilen& ziel, const TContestRec& /*rec*/, TdbContest& dbKopf)
{
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    // For 'P', 'Z' and 'Y' the extra line is still printed in the bold type left on by
    // deckblattNummern, and bold ends after it. Type '0' ends it first, because its long list is
    // meant to be plain.
    switch (kopf.typ) {
    case 'P':
        // Here ODX holds the age, and -1 stands for an age given as "XX".
        ziel.zeile(QStringLiteral("Lebensalter: ") + (kopf.ODX == -1 ? QStringLiteral("XX") : QString::number(kopf.ODX)));
        ziel.fett(false);
        ziel.zeile(kLeer);
        return;
    case 'Z':
        ziel.zeile(QStringLiteral("IPARC-Mitglied: ")
                   + (kopf.stdeigenbau_ukwrstsnichtsperren ? QStringLiteral("Ja") : QStringLiteral("Nein")));
        ziel.fett(false);
        ziel.zeile(kLeer);
        return;
    case 'Y': {
        // A group number other than 0, 1 or 2 leaves the text empty, so the label is printed
        // alone.
        QString g;
        if (kopf.ODX == 0) g = QStringLiteral("VFDB");
        else if (kopf.ODX == 1) g = dbText("Gäste");
        else if (kopf.ODX == 2) g = QStringLiteral("SWL");
        ziel.zeile(QStringLiteral("Wertungsgruppe: ") + g);
        ziel.fett(false);
        ziel.zeile(kLeer);
        return;
    }
    case '0': {
        ziel.fett(false);
        // Picks the German or English label through SprachText, as this method gets no language
        // parameter. The labels of both languages are 21 characters long, which keeps the values
        // in one column.
        auto sp = [](const char* de, const char* en) { return SprachText(dbText(de), dbText(en)); };
        const QString strich(75, QLatin1Char('-'));
        ziel.zeile(sp("Einmann/Mehrmann   : ", "one/several op.s   : ")
                   + (kopf.EinMann ? QStringLiteral("E") : QStringLiteral("M")));
        ziel.zeile(sp("Punkte pro km      : ", "points per km      : ") + QString::number(kopf.PunktepKm));
        ziel.zeile(strich);
        ziel.zeile(sp("Angaben zur Station:", "station : "));
        ziel.zeile(strich);
        ziel.zeile(QStringLiteral("TRX                : ") + kopf.TRX.str());
        ziel.zeile(QStringLiteral("PWR                : ") + kopf.PWR.str());
        ziel.zeile(QStringLiteral("ANT                : ") + kopf.ANT.str());
        ziel.zeile(sp("Höhe über Grund    : ", "Height             : ") + QString::number(kopf.HoeheGrund)
                   + QStringLiteral(" mtr"));
        ziel.zeile(sp("Höhe über NN       : ", "NN                 : ") + QString::number(kopf.HoeheNN)
                   + QStringLiteral(" mtr"));
        ziel.zeile(strich);
        if (kopf.stdBandauto_ukwmultityp == 0 || kopf.stdBandauto_ukwmultityp == 4)
            ziel.zeile(sp("Gearb.Größtfelder  : ", "worked squares     : ") + QString::number(kopf.GrossFDOKAnz));
        ziel.zeile(sp("Gearb.Länder       : ", "worked countries   : ") + QString::number(kopf.Laender));
        ziel.zeile(sp("Punkte pro QSO     : ", "points per QSO     : ") + QString::number(kopf.PunktepQSO));
        ziel.zeile(sp("Gültige Verbind.   : ", "valid QSO          : ") + QString::number(kopf.Verbindg));
        ziel.zeile(QStringLiteral("ODX                : ") + QString::number(kopf.ODX));
        // The cast comes before the multiplication, so the product is formed in 64 bits: 10 points
        // per km and 300,000,000 km give 3,000,000,000, more than 32 signed bits hold. This line
        // is the score of type '0', for which deckblattEndergebnis prints nothing.
        ziel.zeile(sp("Gesamtpunktzahl    : ", "points             : ")
                   + QString::number(qint64(kopf.PunktepKm) * kopf.GesKm));
        return;
    }
    default:
        // The numbers line switched bold on; the sheet goes on in plain type.
        ziel.fett(false);
        return;
    }
}

void deckblattTitelzeile(TErgebnisZeilen& ziel, bool englisch, const TContestRec& rec)
{
    // The QSO and points headings are nine characters wide, like the numbers from zahl2 in the
    // band lines. The multiplier names are right-justified but not cut, so a long name pushes the
    // headings after it to the right.
    QString z = kZehn + pad(QStringLiteral("Band"), 8) + QStringLiteral("    QSO  ")
                + (englisch ? QStringLiteral(" Points  ") : QStringLiteral(" Punkte  "))
                + rec.cMultiName.str().rightJustified(8) + rec.cmulti2name.str().rightJustified(10)
                + rec.cmulti3name.str().rightJustified(10);
    if (rec.MultiMalPunkteProBand)
        z += QStringLiteral("    Gesamt");
    ziel.zeile(z);
}

void deckblattBandzeile(TErgebnisZeilen& ziel, int pos, const TContestRec& rec, const TArrLongint255& qsos,
                        const TArrLongint255& punkte, const TArrLongint255& multis, TdbContest& dbKopf,
                        TdbContest& dbKopfZus)
{
    // Positions count from 1, and the check comes before BandArray is read. A position whose entry
    // is 0 has no band and produces no line at all.
    if (pos < 1 || pos > 100)
        return;
    const char16_t bc = rec.BandArray[pos];
    if (bc == 0)
        return;
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    // Seven digits and two or three blanks make up one column. deckblattSummenzeile builds the
    // same widths by hand, so a change here must be repeated there or the sums leave their
    // columns.
    auto zahl2 = [](qint64 n) { return rechts(n, 7) + QStringLiteral("  "); };
    auto zahl3 = [](qint64 n) { return rechts(n, 7) + QStringLiteral("   "); };
    QString z = kZehn + pad(oBaender->Code2BandName(QChar(bc), false), 8);
    if (kopf.NutzeZus) {
        TContestKopfZus zus{};
        dbKopfZus.getRecKopfZus(zus);
        // For type 'i' the numbers come from the arrays that deckblattNaval fills, so it has to
        // run before the band lines are written. They are indexed by band code, not by position; a
        // code beyond 255 has no counter and shows zeros.
        if (kopf.typ == 'i') {
            const int c = bc <= 255 ? int(bc) : 0;
            z += zahl2(c ? qsos[c] : 0) + zahl2(c ? punkte[c] : 0) + zahl3(c ? multis[c] : 0);
        } else {
            z += zahl2(zus.datzusQSO[pos - 1]) + zahl2(zus.datzusPunkte[pos - 1]);
            // A multiplier column appears only if the contest names that multiplier. The sum line
            // applies the same test, which keeps the columns of both in step.
            if (!rec.cMultiName.isEmpty()) z += zahl3(zus.datzuscmulti1[pos - 1]);
            if (!rec.cmulti2name.isEmpty()) z += zahl3(zus.datzuscmulti2[pos - 1]);
            if (!rec.cmulti3name.isEmpty()) z += zahl3(zus.datzuscmulti3[pos - 1]);
            // The band's own result, multipliers times points: 20 and 350 give 7000. The cast
            // makes the product 64 bits wide before it can overflow.
            if (rec.MultiMalPunkteProBand)
                z += QStringLiteral("  ") + rechts(qint64(zus.datzusMulti[pos - 1]) * zus.datzusPunkte[pos - 1], 6);
        }
    } else if (pos <= 7) {
        // Without the supplement the counters come from the header record, which is read here for
        // two additional multipliers only.
        const TKopfZaehler k = kopfZaehler(kopf, pos);
        z += zahl2(k.qso) + zahl2(k.punkte);
        if (!rec.cMultiName.isEmpty()) z += zahl3(k.cm1);
        if (!rec.cmulti2name.isEmpty()) z += zahl3(k.cm2);
    } else {
        // The header counts seven band positions only.
        z = kZehn;
    }
    ziel.zeile(z);
}

void deckblattLinie(TErgebnisZeilen& ziel, const TContestRec& rec)
{
    // The rule is eight characters longer when the band lines carry a result column at their end.
    ziel.zeile(kZehn + QString(rec.MultiMalPunkteProBand ? 55 : 47, QLatin1Char('_')));
}

void deckblattSummenzeile(TErgebnisZeilen& ziel, const TErgebnisSummen& s, const TContestRec& rec)
{
    QString z = kZehn + pad(QStringLiteral("Summe"), 8) + rechts(s.qsoges, 7) + QStringLiteral("  ")
                + rechts(s.pktges, 7) + QStringLiteral("  ");
    if (!rec.cMultiName.isEmpty()) z += rechts(s.zcmultiges, 7) + QStringLiteral("   ");
    if (!rec.cmulti2name.isEmpty()) z += rechts(s.zcmulti2ges, 7) + QStringLiteral("   ");
    if (!rec.cmulti3name.isEmpty()) z += rechts(s.zcmulti3ges, 7) + QStringLiteral("   ");
    ziel.zeile(z);
}

QString deckblattEndergebnisText(TErgebnisSummen& s, const TContestRec& rec, const TContestKopf& kopf,
                                 const TContestKopfZus& zus, TdbContest* dbQSO)
{
    const bool ohneMultis = rec.MultiSet.isEmpty();
    // T must be taken before the next statement, which may replace s.multges by the claimed
    // number. s is the caller's object, so the changed count remains visible there after the
    // return.
    const std::int64_t T = beanspruchterScore(rec, s.pktges, s.multges, &zus);
    if (!ohneMultis && !rec.nMultiMal && !rec.MultiSindPunkte && !rec.MultiMalPunkteProBand)
        s.multges = std::int32_t(beanspruchteMultis(s.pktges, s.multges, true));

    // The label follows s.englisch, the words after the numbers follow the program language in
    // GlobSprache.
    const QString L = s.englisch ? QStringLiteral("Final Score:") : QStringLiteral("Endergebnis:");
    const bool de = GlobSprache == 1;
    const QString xWort = de ? QStringLiteral(" Punkte x ") : QStringLiteral(" Points x ");
    const QString schraegWort = de ? QStringLiteral(" Punkte /  ") : QStringLiteral(" Points /  ");
    const QString lueckeWort = de ? QStringLiteral(" Punkte   ") : QStringLiteral(" Points   ");
    const QString klammerWort = de ? QStringLiteral(" Punkte (") : QStringLiteral(" Points (");
    const QString P = de ? QStringLiteral(" Punkte") : QStringLiteral("  Points");
    const QString pkt = QString::number(s.pktges);
    const QString a = L + QStringLiteral("  ");

    // The order of the cases from here on matters, since the first that fits returns. With results
    // per band there is no single pair of factors to show, so the total stands alone.
    if (rec.MultiMalPunkteProBand)
        return a + rechts(T, 6);
    if (ohneMultis && istIaruLocatorKategorieDb(kopf)) {
        // The locator count takes the place of the multipliers: 250 points and 12 squares print
        // 3000. Counting walks the QSO table and moves its current record. Without a table the
        // count is 0, and so is the product.
        s.multges = dbQSO ? deckblattODXLocDXCC(*dbQSO).locAnz : 0;
        return a + pkt + xWort + QString::number(s.multges) + QStringLiteral(" Large Loc Square = ")
               + QString::number(qint64(s.pktges) * s.multges) + P;
    }
    if (ohneMultis)
        return a + pkt + P;
    // Here points and multipliers are shown side by side and are not multiplied with each other.
    if (rec.nMultiMal) {
        if (kopf.typ == '5')
            return a + pkt + schraegWort + QString::number(s.multges) + QStringLiteral(" PLZ-Bereiche");
        if (kopf.typ == 'P')
            return a + pkt + lueckeWort + QString::number(s.multges) + dbText(" Präfixe");
        // Writes the points with one decimal: 1234 becomes "123,4". The remainder of a negative
        // number is negative in C++, so abs keeps a second minus sign from appearing after the
        // comma: -1234 gives "-123,4".
        const QString zehntel = (QString::number(s.pktges / 10) + QLatin1Char(',')
                                 + QString::number(std::abs(s.pktges % 10))).rightJustified(7);
        return a + zehntel + klammerWort + QString::number(s.multges) + QStringLiteral(" Multi) = ") + pkt + P;
    }
    if (rec.MultiSindPunkte)
        return a + QString::number(s.multges) + P;
    return a + pkt + xWort + QString::number(s.multges) + QStringLiteral(" Multi = ") + QString::number(T) + P;
}

void deckblattEndergebnis(TErgebnisZeilen& ziel, TErgebnisSummen& summen, const TContestRec& rec,
                          TdbContest& dbKopf, TdbContest& dbKopfZus, TdbContest& dbQSO)
{
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    // The sheet of type '0' already shows its total among the lines of deckblattKopfWeitere.
    if (kopf.typ == '0')
        return;
    TContestKopfZus zus{};
    dbKopfZus.getRecKopfZus(zus);
    ziel.zeile(kLeer);
    // The call may change summen.multges, so code that reads the sums after this point sees the
    // claimed multipliers or the locator count.
    ziel.zeile(kZehn + deckblattEndergebnisText(summen, rec, kopf, zus, &dbQSO));
}

void deckblattZusatz(TErgebnisZeilen& ziel, const TContestRec& /*rec*/, std::int32_t anzDXCC, std::int32_t anzLoc,
                     const QString& odxText, const QString& zdok, TdbContest& dbKopf)
{
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    const char typ = kopf.typ;
    // The counts and the ODX text are passed in and not worked out here; deckblattODXLocDXCC
    // collects values of this kind, with call, locator and points separated by semicolons.
    if (typ == '8') {
        ziel.zeile(kZehn + QStringLiteral("Anzahl gearbeiteter DXCC: ") + QString::number(anzDXCC));
        ziel.zeile(kZehn + QStringLiteral("Anzahl gearbeiteter Loc : ") + QString::number(anzLoc));
        ziel.zeile(kZehn + QStringLiteral("ODX                     : ") + odxText);
        ziel.zeile(kLeer);
    }
    // For this type ODX tells what equipment was used: 2 is a kit, 3 a design of one's own. Other
    // values print no statement.
    if (typ == 'b' && (kopf.ODX == 2 || kopf.ODX == 3)) {
        ziel.zeile(QStringLiteral("Im OQRPC habe ich auf dem 80/40/20m-Band"));
        ziel.zeile(kopf.ODX == 2 ? QStringLiteral("mit einem von mir selbstgebauten Bausatz teilgenommen.")
                                 : QStringLiteral("mit einem individuellen Unikat teilgenommen."));
        ziel.zeile(kLeer);
    }
    if (typ == 'b' || typ == 'j' || typ == 'E') {
        const QString text = eingContStationstextLesen(deckblattStationsdatei(typ, kopf.Nummer));
        if (!text.isEmpty()) {
            ziel.zeile(kLeer);
            ziel.zeile(typ == 'E' ? QStringLiteral("Angaben zu Schule und Alter sowie RIA-Nummer (wenn vorhanden):")
                                  : QStringLiteral("Angaben zur Station:"));
            // The text is split at CR LF pairs only, so a lone line feed would stay inside one
            // output line. Blank lines within the text are kept.
            for (const QString& z : text.split(QStringLiteral("\r\n")))
                ziel.zeile(z);
        }
        ziel.zeile(kLeer);
    }
    if (typ == 'o') {
        ziel.zeile(QStringLiteral("Z-DOK: ") + zdok);
        ziel.zeile(kLeer);
    }
}

void deckblattErklaerung(TErgebnisZeilen& ziel, bool englisch, const TContestRec& rec, TdbContest& dbKopf)
{
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    const ToSetupEigDaten& eig = *oSetups->getEigDaten();
    const bool papier = ziel.papier();
    const QString call = kopf.Call.str().trimmed();
    const QString swl = formatteile::hoererKennung(call);
    // City, date, call and signature are collected in z for as long as they fit on the line.
    // umbruch writes what is there and starts again with the piece that did not fit.
    QString z;
    // Writes the line built so far and a blank line; the next line starts.
    auto umbruch = [&](const QString& weiter) {
        ziel.zeile(z);
        ziel.zeile(kLeer);
        z = weiter;
    };
    if (englisch) {
        ziel.zeile(QStringLiteral("I affirm that I have observed all rules of "));
        ziel.zeile(rec.Druckcaption.str() + QLatin1Char('.'));
        ziel.zeile(kLeer);
        z = QStringLiteral(" City:") + eig.VOrt.str().trimmed();
        // The 16 is the six characters of " Date " plus ten for the date, so the date stays on the
        // line only if the whole remains under 80 columns.
        if (z.size() + 16 < 80)
            z += QStringLiteral(" Date ") + heute();
        else
            umbruch(QStringLiteral("Date ") + heute());
        if (rec.SWLMode) {
            if (z.size() + 6 + swl.size() < 80)
                z += QStringLiteral(" SWL  ") + swl;
            else
                umbruch(QStringLiteral(" SWL  ") + swl);
        } else {
            if (z.size() + 6 + call.size() < 80)
                z += QStringLiteral(" Call ") + call;
            else
                umbruch(QStringLiteral(" Call ") + call);
        }
        // The signature field is for paper only; in other output its text is empty, while the line
        // itself is still written.
        const QString unterschrift = papier ? QStringLiteral("Sign _______________") : QString();
        // The condition means that z is shorter than 50, so the signature can start at column 50.
        // Its 20 characters then end at 70. A longer line is written first, and the signature
        // follows after two blank lines.
        if (z.size() + 20 < 70) {
            z = pad(z, 50) + unterschrift;
        } else {
            ziel.zeile(z);
            ziel.zeile(kLeer);
            ziel.zeile(kLeer);
            z = unterschrift;
        }
        ziel.fett(true);
        ziel.zeile(z);
        ziel.fett(false);
        ziel.zeile(kLeer);
        ziel.zeile(kLeer);
        // Trimming removes the blank before the web address when the setting names none.
        ziel.zeile((QStringLiteral("Printed with ORVALIS ") + ToSetups::DomainHTTPS(false, false)).trimmed());
        return;
    }
    ziel.zeile(dbText("Ich erkläre, dass ich die Regeln für \"") + rec.Druckcaption.str() + QLatin1Char('"'));
    ziel.zeile(QStringLiteral("beachtet und die Lizenzbestimmungen meines Landes eingehalten habe."));
    ziel.zeile(QStringLiteral("Die Angaben des Logs entsprechen der Wahrheit."));
    ziel.zeile(kLeer);
    z = QStringLiteral("Ort: ") + eig.VOrt.str().trimmed();
    if (z.size() + 18 < 80)
        z += QStringLiteral("     Datum: ") + heute();
    else
        umbruch(QStringLiteral("Datum: ") + heute());
    // A listener's log (the contest's listener categories) signs with the
    // listener number, an operator's with the call: the category numbers
    // differ from contest to contest (in the Bayern-Ost-Contest 4 is B 40 m).
    if (rec.SWLMode) {
        if (z.size() + 6 + swl.size() < 80)
            z += QStringLiteral("     SWL :") + swl;
        else
            umbruch(QStringLiteral("SWL :") + swl);
    } else {
        if (z.size() + 9 + call.size() < 80)
            z += QStringLiteral("   Call: ") + call;
        else
            umbruch(QStringLiteral(" Call: ") + call);
    }
    const QString unterschrift = papier ? QStringLiteral("Unterschrift _______________") : QString();
    // True while z is shorter than 43, the column at which the signature starts. Otherwise umbruch
    // writes the line, and the signature gets one of its own.
    if (z.size() + 27 < 70)
        z = pad(z, 43) + unterschrift;
    else
        umbruch(unterschrift);
    ziel.zeile(z);
    if (papier)
        ziel.zeile(kLeer);
    // The program's web site only when the setting names one.
    const QString seite = ToSetups::DomainHTTPS(false, false);
    ziel.zeile(QStringLiteral("Dieses Contest-Log wurde mit ") + rec.Progname.str() + QStringLiteral(" erstellt")
               + (seite.isEmpty() ? QString() : QStringLiteral(" (") + seite + QLatin1Char(')')));
    ziel.zeile(kLeer);
    ziel.zeile(kLeer);
    ziel.zeile(kLeer);
}

} // namespace melvok
