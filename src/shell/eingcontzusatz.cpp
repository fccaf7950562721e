// The extra questions of some contests: which spare controls of the set-up
// window appear for a contest type, filled from the header fields that
// contest keeps its answer in, and the way back; the station text files.
#include "shell/eingcontctrl.h"

#include "contest/definitions/contestfkt.h"
#include "contest/tables/dbcontest.h"
#include "core/dates/hpdates.h"
#include "core/hooks.h"
#include "core/services/files/textdatei.h"
#include "core/text/cp1252.h"
#include "core/text/hpstrings.h"

#include <QFile>
#include <QRegularExpression>

#include <limits>

namespace melvok {

namespace {

// The number group of a contest: its length, its second caption line and
// the text that stands for "no value" (N = -1).
struct EingContZahlFrage {
    char16_t typ;
    int laenge;
    const char* zeile2;
    const char* ohneWert;
};

constexpr EingContZahlFrage kEingContZahlFragen[] = {
    {u'\x0a', 2, "BUG seit:", "XX"},
    {u'\x0b', 2, "Lebensalter:", "99"},
    {u'.', 2, "Lebensalter:", "99"},
    {u'P', 2, "Lebensalter:", "XX"},
    {u'q', 2, "Lebensalter:", "XX"},
    {u'4', 4, "RTC-Nr:", "0"},
    {u'6', 8, "HSC-Nr:", "NM"},
    {u'7', 4, "DIG-Nr:", "0"},
    {u'f', 4, "AGCW-Nr:", "0"},
    {u'w', 4, "AGCW-Nr:", "0"},
    {u'k', 5, "QCWA-Nr:", "0"},
    {u'm', 5, "Teilnehmer-Nr:", "0"},
};

const EingContZahlFrage* eingContZahlFrage(char16_t typ)
{
    for (const EingContZahlFrage& f : kEingContZahlFragen)
        if (f.typ == typ)
            return &f;
    return nullptr;
}

// The leading digits of a text; 0 when it starts with no digit. A number
// too large for the field stops at the largest one it holds.
std::int32_t eingContFuehrendeZahl(const QString& s)
{
    qint64 n = 0;
    for (const QChar ch : s) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            break;
        n = n * 10 + (ch.unicode() - u'0');
        if (n > std::numeric_limits<std::int32_t>::max())
            return std::numeric_limits<std::int32_t>::max();
    }
    return std::int32_t(n);
}

QString eingContNull2(std::int32_t n)
{
    return oStrings ? oStrings->NullStr(n, 2) : QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// The name of a contest's station text file; empty for the others.
QString eingContStationsName(char16_t typ)
{
    switch (typ) {
    case u'\x14': return QStringLiteral("mountainday");
    case u'E': return QStringLiteral("eurotag");
    case u'b': return QStringLiteral("OQRP");
    case u'j': return QStringLiteral("mssprint");
    case u'v': return QStringLiteral("mrr");
    default: return {};
    }
}

// The Bayern-Ost DOKs that count as district U without beginning with U.
bool eingContDistriktU(const QString& dokText)
{
    // A DOK is read in capitals and without blanks, however it was typed.
    const QString dok = eingContEigenerDOK(dokText);
    static const QStringList weitere{QStringLiteral("Z16"), QStringLiteral("Z44"),  QStringLiteral("Z64"),
                                     QStringLiteral("Z76"), QStringLiteral("BBT"),  QStringLiteral("DB0"),
                                     QStringLiteral("DVU"), QStringLiteral("YLU"),  QStringLiteral("NOTU"),
                                     QStringLiteral("AJWU"), QStringLiteral("50U")};
    return !dok.isEmpty() && (dok.startsWith(QLatin1Char('U')) || weitere.contains(dok));
}

ByteBool eingContZusFlag(bool b) { return b ? ByteBool(255) : ByteBool(0); }

// A yes/no question in its own group, answered as the header last stored it.
void eingContJaNeinFrage(TEingContStdCtrlZusatzRec& r, const QString& gruppe, const QString& frage,
                         const TContestKopf& kopf)
{
    r.GroupFrage_v = true;
    r.GroupFrage_s = gruppe;
    r.label4_s = frage;
    r.eHMja_v = r.eHMnein_v = true;
    r.eHMja_c = kopf.stdeigenbau_ukwrstsnichtsperren != 0;
    r.eHMnein_c = !r.eHMja_c;
}

// The group with the free text kept in the contest's station file.
void eingContTextGruppe(TEingContStdCtrlZusatzRec& r, const QString& titel, const QString& datei)
{
    r.GroupZusatz3_v = true;
    r.GroupZusatz3_s = titel;
    r.memogroupzusatz3_datei = datei;
}

} // namespace

// --- Station text files ----------------------------------------------------------------

QString eingContStationsdatei(const QString& name, std::int32_t lognummer)
{
    const QString nummer = oStrings ? oStrings->Str(lognummer, 6) : QString::number(lognummer).rightJustified(6);
    return isamPathPrefix() + name + nummer + QStringLiteral(".STN");
}

QString eingContStationstextLesen(const QString& datei)
{
    QFile f(datei);
    if (datei.isEmpty() || !f.exists() || !f.open(QIODevice::ReadOnly))
        return {};
    QStringList zeilen = fromCp1252(f.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // A line break at the end closes the last line; it opens no new one.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen.join(QStringLiteral("\r\n"));
}

bool eingContStationstextSchreiben(const QString& datei, const QString& text)
{
    QStringList zeilen = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return ersetzeTextDatei(datei, zeilen);
}

QString TEingContStdCtrl::stationsdatei(const TContestKopf& kopf) const
{
    const QString name = eingContStationsName(contesttyp);
    return name.isEmpty() || isamPathPrefix().isEmpty() ? QString() : eingContStationsdatei(name, kopf.Nummer);
}

// --- InitDatenRecZusatz -------------------------------------------------------------------

void TEingContStdCtrl::InitDatenRecZusatz(TEingContStdCtrlZusatzRec& r, bool dokGeaendert)
{
    r = TEingContStdCtrlZusatzRec{};
    TContestKopf kopf{};
    m_dbKopf.getRecKopf(kopf);
    const std::int32_t N = kopf.ODX;
    const QString L = kopf.ODXLoc.str();

    if (const EingContZahlFrage* f = eingContZahlFrage(contesttyp)) {
        r.GroupZusatz_v = true;
        r.ejahre_zlaenge = f->laenge;
        r.label16_s = QString::fromUtf8(f->zeile2);
        const QString ohneWert = QString::fromUtf8(f->ohneWert);
        switch (contesttyp) {
        case u'\x0a': case u'.': case u'P': case u'q':
            r.ejahre_s = N == -1 ? ohneWert : eingContNull2(N);
            break;
        case u'\x0b':
            r.ejahre_s = N >= 4 ? eingContNull2(N) : ohneWert;
            break;
        default:
            r.ejahre_s = N == -1 ? ohneWert : QString::number(N);
            break;
        }
        return;
    }

    switch (contesttyp) {
    case u'i':
    case u'p':
        r.GroupZusatz_v = true;
        r.ejahre_zlaenge = 6;
        r.label15_s = contesttyp == u'i' ? QString::fromUtf8("Naval Club-Kürzel und Nr:")
                                         : QStringLiteral("DSW oder Paddel-Nr:");
        r.label16_s = QStringLiteral("(max.6 Zeichen)");
        r.ejahre_s = L;
        break;
    case u'W':
        r.GroupboxDatum_v = true;
        r.eLizDatum_s = N >= 1 ? ToDates::DateToDateString(N, QStringLiteral("dd.mm.yyyy")) : QString();
        break;
    case u'Y':
        r.GroupZusatz2_v = true;
        r.rZusatz21_s = QStringLiteral("VFDB");
        r.rZusatz22_s = QString::fromUtf8("Gäste");
        r.rZusatz23_s = QStringLiteral("SWL");
        r.rZusatz21_c = N == 0;
        r.rZusatz22_c = N == 1;
        r.rZusatz23_c = N == 2;
        break;
    case u'\x10':
    case u'z':
        r.GroupZusatz2_v = true;
        r.rZusatz21_s = QStringLiteral("Teilnehmer in Schweiz");
        r.rZusatz22_s = QStringLiteral("Teilnehmer im Ausland");
        r.rZusatz21_c = N == 0;
        r.rZusatz22_c = N == 1;
        r.MitDOK = true;
        r.leDOK_s = QStringLiteral("Kanton");
        break;
    case u'U':
        // A DOK of district U sets the answer of a new log, or of one whose
        // DOK the operator changed; nothing here clears it. Filling the
        // window never rewrites a stored log's answer: its claimed score
        // would change without any change of QSOs or header.
        if ((dokGeaendert || kopf.Nummer == 0) && eingContDistriktU(kopf.DOK.str())) {
            kopf.stdeigenbau_ukwrstsnichtsperren = eingContZusFlag(true);
            m_dbKopf.setRec(kopf);
        }
        eingContJaNeinFrage(r, QStringLiteral("Distrikt"), QStringLiteral("Teilnehmer aus Distrikt U?"), kopf);
        break;
    case u'Z':
        eingContJaNeinFrage(r, QStringLiteral("IPARC"), QStringLiteral("IPARC-Mitglied ?"), kopf);
        break;
    case u'\x14':
    case u'E':
        eingContTextGruppe(r, contesttyp == u'E' ? QStringLiteral("Schule und Alter") : QStringLiteral("Vorgabetext"),
                           stationsdatei(kopf));
        break;
    case u'b':
        eingContTextGruppe(r, QStringLiteral("Station"), stationsdatei(kopf));
        r.checkboxgroupzusatz3_v = true;
        r.checkboxgroupzusatz3_2_v = true;
        r.checkboxgroupzusatz3_c = N == 2;
        r.checkboxgroupzusatz3_2_c = N == 3;
        break;
    case u'j':
        eingContTextGruppe(r, QStringLiteral("Station"), stationsdatei(kopf));
        r.mitRST = true;
        r.crstsnichtsperren_c = true;
        break;
    case u'v':
        eingContTextGruppe(r, QStringLiteral("RIG"), stationsdatei(kopf));
        r.lgroupzusatz3_v = true;
        r.egroupzusatz3_v = true;
        r.lgroupzusatz3_s = QStringLiteral("MRR-Nr:");
        r.egroupzusatz3_s = L;
        break;
    case u'\x15':
        r.lhinweiscabrillo_v = true;
        break;
    default:
        break;
    }
}

// --- SpeichereDatenRecZusatz -----------------------------------------------------------------

bool TEingContStdCtrl::SpeichereDatenRecZusatz(const TEingContStdCtrlZusatzRec& r)
{
    TContestKopf kopf{};
    m_dbKopf.getRecKopf(kopf);

    if (const EingContZahlFrage* f = eingContZahlFrage(contesttyp); f && contesttyp != u'w') {
        const QString text = r.ejahre_s;
        const bool ohneWert = text == QString::fromUtf8(f->ohneWert)
                              || (contesttyp == u'6' && text == QStringLiteral("0"));
        if (ohneWert) {
            kopf.ODX = -1;
        } else {
            kopf.ODX = eingContFuehrendeZahl(text);
            if (contesttyp == u'\x0a' && kopf.ODX > 99)
                kopf.ODX /= 100; // a year typed in four digits
        }
    } else {
        switch (contesttyp) {
        case u'w': {
            const QString text = r.ejahre_s;
            kopf.ODX = (text == QStringLiteral("NM") || text == QStringLiteral("0") || text.isEmpty())
                           ? -1
                           : eingContFuehrendeZahl(text);
            break;
        }
        case u'i':
        case u'p':
            kopf.ODXLoc = r.ejahre_s;
            break;
        case u'v':
            kopf.ODXLoc = r.egroupzusatz3_s;
            break;
        case u'W':
            kopf.ODX = ToDates::DateStringToDate(r.eLizDatum_s, QStringLiteral("dd.mm.yyyy"));
            break;
        case u'Y':
            if (r.rZusatz21_c)
                kopf.ODX = 0;
            else if (r.rZusatz22_c)
                kopf.ODX = 1;
            else if (r.rZusatz23_c)
                kopf.ODX = 2;
            break;
        case u'\x10':
        case u'z':
            if (r.rZusatz21_c)
                kopf.ODX = 0;
            else if (r.rZusatz22_c)
                kopf.ODX = 1;
            break;
        case u'U':
        case u'Z':
            kopf.stdeigenbau_ukwrstsnichtsperren = eingContZusFlag(r.eHMja_c);
            break;
        case u'b':
            kopf.ODX = r.checkboxgroupzusatz3_2_c ? 3 : r.checkboxgroupzusatz3_c ? 2 : 0;
            break;
        default:
            break;
        }
    }

    m_dbKopf.setRec(kopf);
    m_dbKopf.getRecKopf(kopf);
    if (kopf.Nummer < 1) {
        m_dbKopf.Clear();
    } else {
        if (!m_dbKopf.FindByRef(kopf.Nummer))
            return false;
        m_dbKopf.setRec(kopf);
        if (!m_dbKopf.Change(eDBChangeStd))
            return false;
        const char16_t typ = char16_t(static_cast<unsigned char>(kopf.typ));
        if (typ == u'b' || typ == u'j' || typ == u'E' || typ == u'v' || typ == u'\x14') {
            const QString datei = stationsdatei(kopf);
            // The operator's station text must not get lost unnoticed. It
            // is written (temporary file, renamed over the old one) while
            // the caller's batch is still open, so a file that cannot be
            // written leaves the tables as they were too.
            if (datei.isEmpty() || !eingContStationstextSchreiben(datei, r.memogroupzusatz3_s)) {
                m_stationsdateiFehler = datei.isEmpty() ? eingContStationsName(contesttyp) : datei;
                return false;
            }
        }
    }
    if (oContestFkt)
        oContestFkt->InitContestRec(m_contestRec, m_dbKopf, contesttyp, true, 1);
    return true;
}

} // namespace melvok
