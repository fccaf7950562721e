// The Cabrillo 3.0 file: header, QSO lines, end line.
#include "results/cabrillo.h"

#include "contest/definitions/contesttype.h"
#include "contest/rules/ansatzpunkte.h"
#include "contest/tables/dbcontest.h"
#include "core/dates/hpdates.h"
#include "refdata/baender.h"
#include "refdata/modi.h"
#include "results/deckblatt.h"
#include "results/formatteile.h"
#include "settings/setups.h"

#include <QHash>

#include <cmath>

namespace melvok {

namespace {

using formatteile::pad;

// The contest record's text wins; the preset fills in when that text is empty. The test does not
// trim, so a text of blanks would go out as it is.
QString cabText(const TContestText& t, const char* vorgabe)
{
    const QString s = t.str();
    return s.isEmpty() ? QString::fromUtf8(vorgabe) : s;
}

// For these categories cabrilloKopf multiplies the score by the number of locators worked.
// deckblatt.cpp tests the same type and categories in istIaruLocatorKategorieDb, so a change here
// belongs there too, or cover sheet and Cabrillo header claim different scores.
bool istIaruLocatorKategorie(const TContestKopf& kopf)
{
    switch (kopf.Teilnahmeart) {
    case 4: case 5: case 6: case 9: case 10: return kopf.typ == '\x11';
    default: return false;
    }
}

// Contests whose exchange has a second part that the line shows in its own
// column.
bool cabZweiteilig(char typ, std::uint8_t teilnahmeart, std::int32_t dritt)
{
    return typ == 'J' || typ == '1' || typ == '4' || (typ == 'B' && teilnahmeart >= 3) || dritt != 0;
}

// Steps b to e of one exchange column: placeholders, the two parts, the
// leading "/" dropped.
void cabTeile(QString& rapport, QString& austausch, bool zweiteilig, bool arrl10)
{
    // The placeholders have to be set before the split below: a blank exchange then reaches the
    // branch without a slash as a lone "-" and becomes "-    -", one dash for each part.
    if (rapport.trimmed().isEmpty())
        rapport = QStringLiteral(" - ");
    if (austausch.trimmed().isEmpty())
        austausch = QStringLiteral(" -               ");
    rapport = pad(rapport, 3);
    if (zweiteilig) {
        // With "001/ABC" the line shows "001  ABC", and under arrl10 only "ABC". With "/ABC" the
        // missing first part is shown as a dash, "-    ABC". The replacement takes every slash, so
        // a third part would also be set off by two blanks.
        const qsizetype p = austausch.indexOf(QLatin1Char('/'));
        if (p == 0) {
            austausch = arrl10 ? austausch.mid(1) : QStringLiteral("-    ") + austausch.mid(1);
        } else if (p > 0) {
            if (arrl10)
                austausch = austausch.mid(p + 1);
            else
                austausch.replace(QLatin1Char('/'), QStringLiteral("  "));
        } else {
            // No slash means there is no second part: "123" becomes "123  -". Under arrl10 a
            // non-empty text stays as it is, because that layout shows one part only.
            const QString t = austausch.trimmed();
            if (t.isEmpty() || t == u"-")
                austausch = QStringLiteral("-    -");
            else if (!arrl10)
                austausch += QStringLiteral("  -");
        }
    }
    if (austausch.startsWith(QLatin1Char('/')))
        austausch.remove(0, 1);
}

// The lowest whole kHz inside the band: its lower limit is exclusive.
qint64 bandUntergrenzeKHz(int index)
{
    // Rounding to whole Hz first removes the binary remainder of the product; without it a limit
    // of exactly 7000 kHz could come out a hair lower, and the result would be the excluded limit
    // itself. A limit of 5.3515 gives 5351.5, floored to 5351, plus 1 is 5352; a limit of 7.0
    // gives 7001.
    const double khz = std::round(oBaender->band(index).dFreqMin * 1e6) / 1000.0;
    return qint64(std::floor(khz)) + 1;
}

} // namespace

namespace {
// The Cabrillo modes of the mode texts seen in this export (the header
// empties it, so a changed mode table counts from the next export on).
QHash<QString, QString>& cabModeCache()
{
    // One cache for the whole program, created at the first call. It is handed out by reference
    // because cabrilloMode fills it and cabrilloKopf clears it.
    static QHash<QString, QString> c;
    return c;
}
QString cabrilloModeNeu(const QString& mode);
} // namespace

QString cabrilloMode(const QString& mode)
{
    // The key is the mode text exactly as stored, so spellings that differ in case or blanks get
    // entries of their own. An empty result is cached like any other.
    QHash<QString, QString>& c = cabModeCache();
    const auto it = c.constFind(mode);
    if (it != c.constEnd())
        return *it;
    const QString r = cabrilloModeNeu(mode);
    // The limit keeps odd mode texts from growing the cache without end. Once 256 are stored,
    // further texts are worked out anew at each call, with the same result.
    if (c.size() < 256)
        c.insert(mode, r);
    return r;
}

namespace {
QString cabrilloModeNeu(const QString& mode)
{
    // The mode table decides first, by way of the group of the mode's code. The text itself
    // matters only for telling RTTY from other digital modes and for modes outside the listed
    // groups.
    const QChar code = oModi->GetModeCode(mode);
    switch (oModi->GetModeGruppe(code)) {
    case eModeGruppeCW: return QStringLiteral("CW");
    case eModeGruppeFM: return QStringLiteral("FM");
    case eModeGruppePhone: return QStringLiteral("PH");
    case eModeGruppeDigi:
    case eModeGruppeFT8FT4: {
        const QString t = mode.trimmed().toUpper();
        // Both the code and the text must say RTTY. "RTTY" and "ASCI" count as beginnings, "RY"
        // and "FSK" only as the whole text, so a longer name starting with FSK is written as DG.
        const bool rtty = code == u'e' && (t.startsWith(u"RTTY") || t == u"RY" || t == u"FSK" || t.startsWith(u"ASCI"));
        return rtty ? QStringLiteral("RY") : QStringLiteral("DG");
    }
    default: {
        // Digital modes the mode table does not list (FT8, JT65, ...).
        const QString t = mode.trimmed().toUpper();
        // These are beginnings, not full names: "JT" covers JT65 and JT9 alike. A text that
        // matches none yields an empty string, for which cabrilloZeile prints a dash.
        static const char* const kAnfaenge[] = {"FT4", "FT8", "JT", "PSK", "BPSK", "QPSK", "MFSK", "VARA", "Q65",
                                                "MSK", "FST4", "OLIVIA", "CONTESTIA", "HELL", "MT63", "THROB",
                                                "ISCAT", "MGM", "DIGI", "WSPR"};
        for (const char* a : kAnfaenge)
            if (t.startsWith(QLatin1String(a)))
                return QStringLiteral("DG");
        return QString();
    }
    }
}
} // namespace

QString cabrilloFrequenz(char bandcode, double freqMHz)
{
    const QChar c = QLatin1Char(bandcode);
    switch (bandcode) {
    case 'v': case 'd': case 'f': case 'h': case 'w': case 'r': {
        // The table's Cabrillo names of these bands ("5000", "10000", "630M")
        // are no frequency inside the band: write the QSO's own frequency.
        const int i = oBaender->BandC2Index(c);
        // The QSO's frequency is used only if it maps back to the band it was logged on; 10.118 on
        // its own band gives 10118. A missing frequency or one from another band falls through to
        // the lowest whole kHz of the band.
        if (freqMHz > 0 && oBaender->Freq2Code(freqMHz) == c)
            return QString::number(qint64(std::llround(freqMHz * 1000.0)));
        return QString::number(bandUntergrenzeKHz(i));
    }
    default: return oBaender->Code2CabName(c, true);
    }
}

void cabrilloKopf(TErgebnisZeilen& ziel, TErgebnisSummen& summen, const TContestRec& rec, TdbContest& dbKopf,
                  TdbContest& dbKopfZus, TdbContest& dbQSO)
{
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    TContestKopfZus zus{};
    dbKopfZus.getRecKopfZus(zus);
    const ToSetupEigDaten& eig = *oSetups->getEigDaten();
    const QString call = kopf.Call.str().trimmed();
    const QString meinCall = rec.SWLMode ? formatteile::hoererKennung(call) : call;

    QString contest = rec.CabrilloName.str();
    if (contest.isEmpty())
        contest = kopf.Name.str().trimmed().toUpper();

    // The score is worked out from the multiplier sum as it came in, so this call has to stay
    // ahead of the block that overwrites summen.multges.
    std::int64_t score = beanspruchterScore(rec, summen.pktges, summen.multges, &zus);
    if (istIaruLocatorKategorie(kopf)) {
        // This count walks the whole QSO table and moves its current record, whereas cabrilloZeile
        // prints the current QSO. The caller therefore has to position dbQSO after the header is
        // written. A score of 250 with 12 locators becomes 3000.
        const TDeckblattODX odx = deckblattODXLocDXCC(dbQSO);
        summen.multges = odx.locAnz;
        score *= odx.locAnz;
    }

    cabModeCache().clear();
    ziel.zeile(QStringLiteral("START-OF-LOG: 3.0"));
    ziel.zeile(QStringLiteral("CONTEST: ") + contest);
    ziel.zeile(QStringLiteral("CALLSIGN: ") + meinCall);
    ziel.zeile(QStringLiteral("CATEGORY-OPERATOR: ") + cabText(rec.CabrilloOperator, "SINGLE-OP"));
    ziel.zeile(QStringLiteral("CATEGORY-BAND: ") + cabText(rec.CabrilloBand, "ALL"));
    ziel.zeile(QStringLiteral("CATEGORY-MODE: ") + cabText(rec.CabrilloMode, "MIXED"));
    ziel.zeile(QStringLiteral("CATEGORY-POWER: ") + cabText(rec.CabrilloPower, "HIGH"));
    // The test looks for the letters anywhere in the call, so "/MM" also counts as MOBILE. "/P" is
    // tested first and wins if both occur.
    if (call.contains(u"/P"))
        ziel.zeile(QStringLiteral("CATEGORY-STATION: PORTABLE"));
    else if (call.contains(u"/M"))
        ziel.zeile(QStringLiteral("CATEGORY-STATION: MOBILE"));
    else
        ziel.zeile(QStringLiteral("CATEGORY-STATION: FIXED"));
    ziel.zeile(QStringLiteral("CATEGORY-TRANSMITTER: ")
               + (rec.SWLMode ? QStringLiteral("SWL") : cabText(rec.CabrilloTransmitter, "ONE")));
    // Unlike the categories above, this one has no preset: an empty text leaves the line out.
    if (!rec.CabrilloTime.isEmpty())
        ziel.zeile(QStringLiteral("CATEGORY-TIME: ") + rec.CabrilloTime.str());
    ziel.zeile(QStringLiteral("CATEGORY-ASSISTED: ") + cabText(rec.CabrilloAssi, "NON-ASSISTED"));
    ziel.zeile(QStringLiteral("LOCATION: DX"));
    ziel.zeile(QStringLiteral("CLAIMED-SCORE: ") + QString::number(score));
    ziel.zeile(QStringLiteral("CREATED-BY: ") + rec.Progname.str());
    ziel.zeile(QStringLiteral("NAME: ") + eig.Name_.trimmed());
    if (!kopf.DOK.str().trimmed().isEmpty())
        ziel.zeile(QStringLiteral("CLUB: DARC"));
    ziel.zeile(QStringLiteral("ADDRESS: ") + eig.VStrasse.str().trimmed());
    ziel.zeile(QStringLiteral("ADDRESS: ") + eig.VOrt.str().trimmed());
    const QString land = eig.VLand.str().trimmed();
    ziel.zeile(QStringLiteral("ADDRESS: ") + (land.isEmpty() ? QStringLiteral("Germany") : land));
    ziel.zeile(QStringLiteral("EMAIL: ") + eig.VEMail.str().trimmed());
    ziel.zeile(QStringLiteral("OPERATORS: ") + meinCall);
    QString notiz;
    // The header's ODX field has a different meaning per contest type: a day number for the
    // licence date with 'W', an age in years with type 0x0B. Zero or less counts as not given, and
    // the first SOAPBOX line stays empty.
    if (kopf.typ == 'W' && kopf.ODX > 0)
        notiz = QStringLiteral("LIC.DATE: ") + ToDates::DateToDateString(kopf.ODX, PicDatum);
    else if (kopf.typ == '\x0B' && kopf.ODX > 0)
        notiz = QStringLiteral("AGE: ") + QString::number(kopf.ODX);
    ziel.zeile(QStringLiteral("SOAPBOX: ") + notiz);
    ziel.zeile(QStringLiteral("SOAPBOX: "));
}

QString cabrilloZeile(const TErgebnisSummen& summen, const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbQSO)
{
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    const char typ = kopf.typ;
    const bool arrl10 = typ == '\x0F';
    const bool schmal = arrl10 || typ == 'a';

    const std::int32_t datum = dbQSO.clDatum();
    // The text for a missing date has the ten characters of a full date, which keeps the columns
    // after it in place.
    const QString datumS = datum < 1 ? QStringLiteral("    -  -  ") : formatteile::datumText(datum, '-');
    const QString zeitS = formatteile::zeitHHMM(dbQSO.clZeit());

    const QString qsoCall = dbQSO.clCALL();
    QString call = qsoCall.trimmed().isEmpty() ? QStringLiteral("-") : qsoCall;
    call = pad(call, schmal ? 13 : summen.MaxCall);

    // Sent.
    auto [rapS, ausS] = formatteile::zerlegeRapport(dbQSO.clRSTs());
    // For these two types a station whose call starts with D does not show an empty or purely
    // numeric exchange. It is cleared before cabTeile, which then puts in the dash. The sent side
    // looks at the own call, the received side below at the other station's.
    if ((typ == 'X' || typ == 't') && formatteile::leerOderZiffern(ausS)
        && formatteile::eigenesRufzeichen().startsWith(QLatin1Char('D')))
        ausS.clear();
    cabTeile(rapS, ausS, cabZweiteilig(typ, kopf.Teilnahmeart, rec.DrittRSTs), arrl10);
    QString gesendet = rapS + QLatin1Char(' ') + pad(ausS, schmal ? 6 : 17);

    // Received.
    auto [rapR, ausR] = formatteile::zerlegeRapport(dbQSO.clRSTr());
    if ((typ == 'X' || typ == 't') && formatteile::leerOderZiffern(ausR) && qsoCall.startsWith(QLatin1Char('D')))
        ausR.clear();
    // An empty received exchange gets a value here, "NM" for calls starting with D and "000" for
    // others. After cabTeile it would be too late, as the text would no longer be empty.
    if ((typ == '\x16' || typ == 'W' || typ == 'u') && ausR.trimmed().isEmpty())
        ausR = qsoCall.startsWith(QLatin1Char('D')) ? QStringLiteral("NM") : QStringLiteral("000");
    cabTeile(rapR, ausR, cabZweiteilig(typ, kopf.Teilnahmeart, rec.DrittRSTr), arrl10);
    const QString empfangen = rapR + QLatin1Char(' ') + pad(ausR, schmal ? 6 : 22);

    QString mode = cabrilloMode(dbQSO.clMode());
    if (mode.isEmpty())
        mode = QStringLiteral("- ");
    mode = pad(mode, 2);

    const char bc = dbQSO.clBandcode();
    // The stored frequency counts only on the bands whose table name lies
    // outside the band.
    const bool mitFrequenz = bc == 'v' || bc == 'd' || bc == 'f' || bc == 'h' || bc == 'w' || bc == 'r';
    // The letters tested above must match the case labels in cabrilloFrequenz. A band added only
    // there would arrive with 0.0 and always get the lower band limit.
    QString band = cabrilloFrequenz(bc, mitFrequenz ? dbQSO.clfreq() : 0.0);
    const int bandBreite = typ == 'a' ? 4 : 5;
    // A frequency in kHz is never cut.
    band = band.size() > bandBreite && band.front().isDigit() && band.back().isDigit()
               ? band
               : pad(band, bandBreite);

    // The second call shows in listener logs only.
    const QString call2 = rec.SWLMode ? pad(dbQSO.clCall2(), arrl10 ? 13 : 9) : QString();
    // Just one of the two extra call columns is filled: the own call in an operator's log, the
    // second station heard in a listener's.
    const QString eigen = rec.SWLMode ? QString() : pad(kopf.Call.str(), 13);

    // Type '1' sends the finished call and sent columns through pad once more with widths of its
    // own, so this must follow the general padding and come before the line is joined.
    if (typ == '1') {
        call = pad(call, 13);
        gesendet = pad(gesendet, 15);
    }

    const QChar b(QLatin1Char(' '));
    // An operator's line runs own call, sent, other call, received. A listener's runs station
    // heard, its report, second call, sent.
    QString zeile = rec.SWLMode
                        ? band + b + mode + b + datumS + b + zeitS + b + call + b + empfangen + b + call2 + b + gesendet
                        : band + b + mode + b + datumS + b + zeitS + b + eigen + b + gesendet + b + call + b + empfangen;
    // The second blank makes up for the band column of 4 instead of 5, so mode and date start
    // where they do in other contests. The closing 1 marks a QSO with a multiplier entry, 0 one
    // without.
    if (typ == 'a')
        zeile = QStringLiteral("QSO:  ") + zeile + (dbQSO.clMulti().trimmed().isEmpty() ? QStringLiteral(" 0") : QStringLiteral(" 1"));
    else
        zeile = QStringLiteral("QSO: ") + zeile;
    return formatteile::ohneNullStrich(zeile);
}

void cabrilloEnde(TErgebnisZeilen& ziel) { ziel.zeile(QStringLiteral("END-OF-LOG:")); }

} // namespace melvok
