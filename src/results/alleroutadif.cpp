// ADIF records of a contest log: the file header and the record of one QSO
// (the export file and the log window's rolling protocol).
#include "results/allerout.h"

#include "contest/definitions/contestfkt.h"
#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "core/dates/hpdates.h"
#include "core/text/adifleser.h"
#include "core/text/zeichen.h"
#include "refdata/baender.h"
#include "refdata/locator.h"
#include "refdata/modi.h"
#include "settings/setups.h"

namespace melvok {

namespace {

// The header's field of the ADIF version the records follow (the
// locators' lengths, FT4 as a submode of MFSK).
constexpr QStringView kAdifVersionFeld = u"<ADIF_VER:5>3.1.4";

void zahlAnhaengen(QString& z, qint64 n)
{
    char16_t puffer[24];
    int i = 24;
    const bool negativ = n < 0;
    quint64 u = negativ ? quint64(-(n + 1)) + 1 : quint64(n);
    do {
        puffer[--i] = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u > 0);
    if (negativ)
        puffer[--i] = u'-';
    z.append(QStringView(puffer + i, 24 - i));
}

// One field: "<TAG:n>value " with the trimmed value.
void adifFeld(QString& z, QLatin1StringView tag, QStringView wert)
{
    const QStringView w = wert.trimmed();
    z += QLatin1Char('<');
    z += tag;
    z += QLatin1Char(':');
    zahlAnhaengen(z, w.size());
    z += QLatin1Char('>');
    z += w;
    z += QLatin1Char(' ');
}

// A report text (RST_SENT, RST_RCVD, or its first three characters alone).
// An empty report keeps its three blank places in front of the exchange
// ("   C12", or "   " alone): read by position, the exchange behind it is
// no report, and the report comes back empty. Any other text is written
// trimmed, as every field is.
void adifRapportFeld(QString& z, QLatin1StringView tag, const QString& rst)
{
    if (rst.size() < 3 || !QStringView(rst).left(3).trimmed().isEmpty()) {
        adifFeld(z, tag, rst);
        return;
    }
    qsizetype n = rst.size();
    while (n > 3 && rst[n - 1] == QLatin1Char(' '))
        --n;
    z += QLatin1Char('<');
    z += tag;
    z += QLatin1Char(':');
    zahlAnhaengen(z, n);
    z += QLatin1Char('>');
    z += QStringView(rst).left(n);
    z += QLatin1Char(' ');
}

void zweiStellen(char16_t* p, int n)
{
    p[0] = char16_t(u'0' + n / 10 % 10);
    p[1] = char16_t(u'0' + n % 10);
}

QString adifDatum(std::int32_t datum)
{
    int t = 0, m = 0, j = 0;
    ToDates::DateToDMY(datum, t, m, j);
    char16_t p[8];
    zweiStellen(p, j / 100);
    zweiStellen(p + 2, j % 100);
    zweiStellen(p + 4, m);
    zweiStellen(p + 6, t);
    return QString(reinterpret_cast<const QChar*>(p), 8);
}

QString adifZeit(std::int32_t zeit)
{
    const int s = std::max<std::int32_t>(zeit, 0);
    char16_t p[4];
    zweiStellen(p, s / 3600 % 24);
    zweiStellen(p + 2, s / 60 % 60);
    return QString(reinterpret_cast<const QChar*>(p), 4);
}

// The exchange behind the report (ADIF's STX and SRX are whole numbers:
// digits only): the number part as STX (SRX) when it is
// one, the whole exchange as STX_STRING (SRX_STRING) when it is more.
void adifAustausch(QString& z, const QString& austausch, QLatin1StringView zahlTag, QLatin1StringView textTag)
{
    const qsizetype strich = austausch.indexOf(QLatin1Char('/'));
    if (strich >= 0) {
        const QString teil = austausch.left(strich).trimmed();
        if (zeichen::nurZiffern(teil))
            adifFeld(z, zahlTag, teil);
        adifFeld(z, textTag, austausch);
    } else if (zeichen::nurZiffern(austausch.trimmed())) {
        adifFeld(z, zahlTag, austausch);
    } else {
        adifFeld(z, textTag, austausch);
    }
}

// A QSL character as ADIF has it: J (ja) and S (sent) are Y; a value
// outside ADIF's list is left out (empty answer).
QString adifQSL(char c, bool gesendet)
{
    const QChar q = QChar(QLatin1Char(c)).toUpper();
    if (q == QLatin1Char('J') || q == QLatin1Char('S') || q == QLatin1Char('Y'))
        return QStringLiteral("Y");
    const QString erlaubt = gesendet ? QStringLiteral("NRQI") : QStringLiteral("NRI");
    if (erlaubt.contains(q))
        return QString(q);
    return QString();
}

// The locator of GRIDSQUARE and MY_GRIDSQUARE, which ADIF takes of 2, 4, 6
// or 8 characters (the extended square's two digits last). A locator of
// those lengths is written as it stands, in capitals. One of another length
// (typed so, "JN58TD1", and stored as typed) is written as the part the log
// counts it as: its first six characters (contlogEntfernungsLocator), read
// as the log reads a locator; of an odd length, the square or field it
// lies in. Where the log reads no locator, the field stays empty. The
// exchange text keeps what was typed. (A slashed zero is a zero here too.)
QString adifLocator(const QString& loc)
{
    const QString l = loc.trimmed().toUpper().replace(QChar(0x00D8), QLatin1Char('0'));
    const auto ziffer = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (l.size() == 8 && ToLocator::CheckLocPrim(l) && ziffer(l[6]) && ziffer(l[7]))
        return l;
    QString gewertet = contlogEntfernungsLocator(l);
    if (ToLocator::Vervollstaendige(gewertet).isEmpty())
        return QString();
    if (gewertet.size() % 2 != 0)
        gewertet.chop(1);
    return gewertet;
}

bool istFTMode(const QString& m)
{
    return m == QLatin1String("FT8") || m == QLatin1String("FT4") || m == QLatin1String("MFSK");
}

} // namespace

QString TAlleRout::adifModus(const QString& mode, QString& submode)
{
    auto it = m_adifModi.constFind(mode);
    if (it == m_adifModi.constEnd()) {
        QString sub;
        const QString m = ToModi::ModeErsetzung(mode, sub);
        it = m_adifModi.insert(mode, {m, sub});
    }
    submode = it->second;
    return it->first;
}

QString TAlleRout::Liste_KopfZeile_ADIF(const TContestRec& rec)
{
    // (The import knows a file of ours by these words and reads its exchange
    // as written here.)
    return (kAdifEigenerExportKopf.toString() + QLatin1Char(' ') + rec.Progname.str() + QLatin1Char(' ')
            + ToSetups::DomainHTTPS(true, false))
        .trimmed();
}

void TAlleRout::Liste_DruckeKopf_ADIF(const TContestRec& rec)
{
    StrOut(Liste_KopfZeile_ADIF(rec));
    StrOut(kAdifVersionFeld.toString());
    StrOut(QStringLiteral("<EOH>"));
}

QString TAlleRout::Liste_GetZeile_ADIF(bool vollrst, const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbQSO)
{
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    const char16_t typ = char16_t(static_cast<unsigned char>(kopf.typ));
    QString z;
    z.reserve(400);

    const QString mode = dbQSO.clMode();
    const bool ft = istFTMode(mode);
    if (ft)
        vollrst = false;

    const std::int32_t datum = dbQSO.clDatum();
    const std::int32_t zeit = dbQSO.clZeit();
    if (datum > 0) {
        const QString d = adifDatum(datum);
        adifFeld(z, QLatin1StringView("QSO_DATE"), d);
        if (ft)
            adifFeld(z, QLatin1StringView("QSO_DATE_OFF"), d);
    }
    const QString t = adifZeit(zeit);
    adifFeld(z, QLatin1StringView("TIME_ON"), t);
    if (ft)
        adifFeld(z, QLatin1StringView("TIME_OFF"), t);
    adifFeld(z, QLatin1StringView("CALL"), dbQSO.clCALL());

    const QString rsts = dbQSO.clRSTs();
    const QString rstr = dbQSO.clRSTr();
    if (rec.SWLMode) {
        adifFeld(z, QLatin1StringView("RST_SENT"), vollrst ? rstr.left(3) : rstr);
        adifFeld(z, QLatin1StringView("WKD"), dbQSO.clCall2());
        adifFeld(z, QLatin1StringView("RSTWKD"), rsts.left(3));
    } else if (!vollrst) {
        adifRapportFeld(z, QLatin1StringView("RST_SENT"), rsts);
        adifRapportFeld(z, QLatin1StringView("RST_RCVD"), rstr);
    } else {
        adifRapportFeld(z, QLatin1StringView("RST_SENT"), rsts.left(3));
        adifRapportFeld(z, QLatin1StringView("RST_RCVD"), rstr.left(3));
        if (rsts.size() > 3)
            adifAustausch(z, rsts.mid(3), QLatin1StringView("STX"), QLatin1StringView("STX_STRING"));
        if (rstr.size() > 3 && typ != 19)
            adifAustausch(z, rstr.mid(3), QLatin1StringView("SRX"), QLatin1StringView("SRX_STRING"));
    }
    if (typ == u'A' && rstr.size() > 3)
        adifFeld(z, QLatin1StringView("LDK"), rstr.mid(3));

    // Band.
    QString band = oBaender ? oBaender->Code2BandName(QChar(QLatin1Char(dbQSO.clBandcode())), true)
                            : QStringLiteral("???");
    if (band == QLatin1String("???") && typ == u'0' && oBaender) {
        const QString freqName = dbKopf.GetKopfBand(true);
        const QString name = oBaender->FreqName2BandName(freqName);
        if (!name.isEmpty()) {
            band = name;
            const QString adif = oBaender->Freq2BandName(name, eBandnameADIF);
            if (!adif.isEmpty())
                band = adif;
        }
    }
    const qsizetype blank = band.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        band.remove(blank, 1);
    adifFeld(z, QLatin1StringView("BAND"), band);

    // Mode: ADIF's mode and, where the log keeps a submode, the submode.
    const QString modeTrim = mode.trimmed();
    if (modeTrim == QLatin1String("PR")) {
        adifFeld(z, QLatin1StringView("MODE"), QStringLiteral("PKT"));
    } else if (mode == QLatin1String("MFSK")) {
        adifFeld(z, QLatin1StringView("MODE"), mode);
        adifFeld(z, QLatin1StringView("SUBMODE"), QStringLiteral("FT4"));
    } else {
        QString sub;
        const QString adifMode = adifModus(modeTrim, sub);
        if (adifMode == QLatin1String("SSB") && (sub == QLatin1String("USB") || sub == QLatin1String("LSB"))) {
            adifFeld(z, QLatin1StringView("MODE"), adifMode);
            adifFeld(z, QLatin1StringView("SUBMODE"), sub);
        } else if (adifMode == QLatin1String("MFSK") && sub == QLatin1String("FT4")) {
            adifFeld(z, QLatin1StringView("MODE"), adifMode);
            adifFeld(z, QLatin1StringView("SUBMODE"), sub);
        } else {
            adifFeld(z, QLatin1StringView("MODE"), mode);
        }
    }
    adifFeld(z, QLatin1StringView("PTS"), QString::number(dbQSO.clPkt()));

    const QLatin1StringView dokTag = rec.MultiSet.contains(eMultiArea)  ? QLatin1StringView("AREA")
                                     : rec.MultiSet.contains(eMultiLDK) ? QLatin1StringView("LDK")
                                                                        : QLatin1StringView("DARC_DOK");
    adifFeld(z, dokTag, dbQSO.clDOK());
    adifFeld(z, QLatin1StringView("GRIDSQUARE"), adifLocator(dbQSO.clLOC()));
    const QString dxcc = dbQSO.clDXCC().trimmed();
    if (!dxcc.isEmpty()) {
        adifFeld(z, QLatin1StringView("DXCC"), adifNummer(dxcc));
        adifFeld(z, QLatin1StringView("DXCC_PFX"), dxcc);
    }
    const double freq = dbQSO.clfreq();
    if (freq > 0)
        adifFeld(z, QLatin1StringView("FREQ"), QString::number(freq, 'f', 4));
    if (typ != u'0') {
        const QString name = dbQSO.clName();
        if (!name.trimmed().isEmpty())
            adifFeld(z, QLatin1StringView("NAME"), name);
        const QString qth = dbQSO.clQTH();
        if (!qth.trimmed().isEmpty())
            adifFeld(z, QLatin1StringView("QTH"), qth);
    }
    const char qsls = dbQSO.clqsls();
    if (qsls != 0 && qsls != ' ') {
        const QString q = adifQSL(qsls, true);
        if (!q.isEmpty())
            adifFeld(z, QLatin1StringView("QSL_SENT"), q);
    }
    const char qslr = dbQSO.clQSLr();
    if (qslr != 0 && qslr != ' ') {
        const QString q = adifQSL(qslr, false);
        if (!q.isEmpty())
            adifFeld(z, QLatin1StringView("QSL_RCVD"), q);
    }
    // The station's real call: ADIF keeps "/" in a call.
    adifFeld(z, QLatin1StringView("STATION_CALLSIGN"), oSetups ? oSetups->GetGlobCall(false, false) : QString());
    // The log's own locator: the one its QSOs were sent with.
    adifFeld(z, QLatin1StringView("MY_GRIDSQUARE"), adifLocator(ContestEigenerLocator(kopf, rec)));
    z += QStringLiteral("<EOR>");
    z.replace(QChar(0x00D8), QLatin1Char('0'));
    return z;
}

} // namespace melvok
