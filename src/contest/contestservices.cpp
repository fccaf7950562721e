// The small services around a contest: list caption and logo, rules, the
// note file, deleting a log, the supplement row, the German-station test,
// the label of the DOK field and the hint windows.
#include "contest/definitions/contestfkt.h"

#include "contest/definitions/contestcodes.h"
#include "contest/contestservices.h"
#include "contest/tables/dbcontest.h"
#include "core/dates/hpdates.h"
#include "core/hooks.h"
#include "core/services/files/textdatei.h"
#include "core/services/programmfkt.h"
#include "core/services/statistikentype.h"
#include "services/network/weboop.h"
#include "storage/sqlite/sqlitedriver.h"
#include "core/text/cp1252.h"
#include "refdata/prefix.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace melvok {

namespace {

ContestUmfeld* gContestUmfeld = nullptr;

QString contestDatenOrdner()
{
    return setupsView().getDirs()[DirContest];
}

// The rules of the DIG-QSO-Party depend on the category: short contests,
// the VHF party, otherwise the HF party. Addresses are configuration.
const char* const kDIGRegelnKurzconteste = "https://www.darc.de/der-club/referate/conteste/";
const char* const kDIGRegelnUKWParty = "https://www.darc.de/der-club/referate/conteste/";
const char* const kDIGRegelnKWParty = "https://www.darc.de/der-club/referate/conteste/";
// A contest without an address or a rules file of its own.
const char* const kContestRegelnStandardDatei = "MVPR.RTF";

bool contestIstDokument(const QString& datei)
{
    return datei.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}

} // namespace

ContestUmfeld& contestUmfeld()
{
    static ContestUmfeld ruhig;
    return gContestUmfeld ? *gContestUmfeld : ruhig;
}

void installContestUmfeld(ContestUmfeld* umfeld) { gContestUmfeld = umfeld; }

void TContestFkt::GetListeCaptionLinksImg(char16_t contesttyp, QString& caption, QString& img, QString& imgxv7,
                                          bool mitbild)
{
    (void)mitbild;
    caption.clear();
    img.clear();
    imgxv7.clear();
    const TContestCodeZeile* zeile = contestCodeZeile(contesttyp);
    if (!zeile || contesttyp == u'0')
        return;
    caption = QString::fromUtf8(zeile->listeCaption);
    const QString logo = QString::fromUtf8(zeile->logo);
    if (!logo.isEmpty())
        // The MS sprint's picture is named without a folder.
        img = contesttyp == u'j' ? logo : contestDatenOrdner() + logo;
}

QString TContestFkt::ZeigeContestRegeln(char16_t contesttyp, std::uint8_t teilnahmeart, bool nurdatei)
{
    const TContestCodeZeile* zeile = contestCodeZeile(contesttyp);
    QString adresse;
    QString lokaleDatei;
    if (zeile) {
        adresse = QString::fromUtf8(zeile->regelAdresse);
        const QString datei = QString::fromUtf8(zeile->regelDatei);
        if (!datei.isEmpty()) {
            // A rules document in the data folder is opened like a web page.
            if (contestIstDokument(datei))
                adresse = contestDatenOrdner() + datei;
            else
                lokaleDatei = contestDatenOrdner() + datei;
        }
    }
    if (contesttyp == u'7') {
        if (teilnahmeart == 5 || teilnahmeart == 6)
            adresse = QString::fromUtf8(kDIGRegelnKurzconteste);
        else if (teilnahmeart == 3 || teilnahmeart == 4)
            adresse = QString::fromUtf8(kDIGRegelnUKWParty);
        else
            adresse = QString::fromUtf8(kDIGRegelnKWParty);
    }
    if (lokaleDatei.isEmpty())
        lokaleDatei = contestDatenOrdner() + QString::fromUtf8(kContestRegelnStandardDatei);

    if (nurdatei)
        return adresse.isEmpty() ? lokaleDatei : adresse;

    if (!adresse.isEmpty()) {
        if (oWebSS)
            oWebSS->Go2Internet(adresse);
    } else if (QFileInfo::exists(lokaleDatei)) {
        QRect fenster;
        contestUmfeld().EingabeMemo(QStringLiteral("Contestregeln"), fenster, lokaleDatei);
    } else {
        // Rather than an empty editor on a file that is not there.
        userDialogs().hpHinweis(QStringLiteral("Contest"), QStringLiteral("Contestregeln"),
                                QString::fromUtf8("Für diesen Contest sind keine Regeln hinterlegt."), false);
    }
    return {};
}

void TContestFkt::ZeigeContestNotiz(const QString& Dateiname, TdbContestBase& dbContestKopf,
                                    TdbContestBase& dbContestQSO)
{
    // The note file lives in the temporary folder; only a plain file name
    // is taken from the caller, so no note is written elsewhere.
    const QString name = QFileInfo(Dateiname).fileName();
    if (name.isEmpty() || name == QStringLiteral("..") || name == QStringLiteral("."))
        return;
    const QString pfad = setupsView().getDirs()[DirTemp] + name;

    QStringList zeilen;
    QFile f(pfad);
    if (f.exists() && f.open(QIODevice::ReadOnly)) {
        const QByteArray inhalt = f.readAll();
        f.close();
        QString text = fromCp1252(inhalt);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        zeilen = text.split(QLatin1Char('\n'));
        if (!zeilen.isEmpty() && zeilen.last().isEmpty())
            zeilen.removeLast();
    }

    const QString datum = oDates ? oDates->TodayStringUTC(QStringLiteral("dd.mm.yyyy")) : QString();
    const QString zeit = oDates ? oDates->CurrentTimeStringUTC(QStringLiteral("hh:mm")) : QString();
    const QString call = dbContestQSO.clCALL().leftJustified(10, QLatin1Char(' '), true);
    zeilen.prepend(datum + QLatin1Char(' ') + zeit + QLatin1Char(' ') + call + QStringLiteral(" > "));
    QString grund;
    if (!ersetzeTextDatei(pfad, zeilen, DateiZugriff::Standard, &grund)) {
        // A note that stood opens as it was, without its new line (its
        // editor's save says what fails then). One that could not even be
        // made is said here, once, with the file system's reason, rather
        // than as an editor that cannot read it.
        programmTrace(QStringLiteral("TContestFkt.ZeigeContestNotiz: not written: ") + pfad + QLatin1Char(' ') + grund,
                      0);
        if (!QFileInfo::exists(pfad)) {
            userDialogs().hpFehler(QString::fromUtf8("Die Notiz konnte nicht angelegt werden: ")
                                   + QDir::toNativeSeparators(pfad)
                                   + (grund.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + grund));
            return;
        }
    }

    TContestKopf kopf{};
    dbContestKopf.getRecKopf(kopf);
    QRect fenster;
    if (kopf.notizwidth > 0)
        fenster = QRect(kopf.notizleft, kopf.notiztop, kopf.notizwidth, kopf.notizheight);
    contestUmfeld().EingabeMemo(QStringLiteral("Notiz"), fenster, pfad);

    if (fenster.isValid()) {
        kopf.notizleft = std::int16_t(fenster.left());
        kopf.notiztop = std::int16_t(fenster.top());
        kopf.notizwidth = std::int16_t(fenster.right() - fenster.left() + 1);
        kopf.notizheight = std::int16_t(fenster.bottom() - fenster.top() + 1);
        dbContestKopf.setRec(kopf);
        if (kopf.Nummer > 0) {
            // The window place only: not worth a window of its own when it
            // cannot be stored (a full disk, where the editor has said what
            // it could not write); traced.
            const TDBFehlerSammlung platz;
            if (!dbContestKopf.Change(eDBChangeStd) || platz.anzahl > 0)
                programmTrace(QStringLiteral("TContestFkt.ZeigeContestNotiz: window place not stored: ")
                                  + platz.ersterText,
                              0);
        }
    }
}

bool TContestFkt::LoescheContest(TdbContest& dbContestKopf, TdbContest& dbContestKopfZus, qint64 Ref)
{
    if (!dbContestKopf.FindByRef(Ref))
        return false;
    TContestKopf kopf{};
    dbContestKopf.getRecKopf(kopf);
    const QString name = kopf.Name.str();

    const QString frage1 = (QStringLiteral("Logbuch ") + name).left(33) + QString::fromUtf8(" löschen?");
    if (!userDialogs().hpJaNeinFrage(QString::fromUtf8("Löschen"), QStringLiteral("Sicherheitsabfrage"), frage1, false))
        return false;
    const QString frage2 = (QStringLiteral("Komplettes Logbuch ") + name).left(44)
                           + QString::fromUtf8(" unwiederbringlich löschen?");
    if (!userDialogs().hpJaNeinFrage(QString::fromUtf8("Löschen"), QStringLiteral("Sicherheitsabfrage"), frage2, false))
        return false;

    // The deletion removes what there is: a log without a supplement row
    // (one that could not be added) is deleted all the same.
    if (!TestKopfZus(Ref, dbContestKopf, dbContestKopfZus) && oProgrammFkt)
        oProgrammFkt->SQLMonitor(QStringLiteral("TContestFkt.LoescheContest: kein Zusatzsatz zu ") + name, 0);
    const bool geloescht = LoescheContestLog(dbContestKopf, dbContestKopfZus, Ref);
    if (!geloescht)
        userDialogs().hpFehler(LogNichtGeloeschtText(name));
    dbContestKopf.Erste(dbContestKopf.getHauptKeyNr(), eDBLimit1);
    return geloescht;
}

bool TContestFkt::TestKopfZus(qint64 Ref, TdbContest& dbContestKopf, TdbContest& dbContestKopfZus)
{
    if (Ref > 0 && !dbContestKopf.FindByRef(Ref))
        return false;
    TContestKopf kopf{};
    dbContestKopf.getRecKopf(kopf);
    // No header, no supplement: a row for number 0 would belong to no log.
    if (kopf.Nummer <= 0)
        return false;
    if (dbContestKopfZus.FindeNr(kopf.Nummer))
        return true;
    dbContestKopfZus.Clear();
    TContestKopfZus zus{};
    dbContestKopfZus.getRecKopfZus(zus);
    zus.Nummer = kopf.Nummer;
    dbContestKopfZus.setRec(zus);
    if (dbContestKopfZus.Add(eDBAddStd))
        return true;
    // Reported by the table layer. The table object must not hold the row
    // that was not stored as if it were the log's.
    dbContestKopfZus.Clear();
    return false;
}

QString LogNichtGeloeschtText(const QString& name)
{
    return SprachText(
        QString::fromUtf8("Das Logbuch %1 konnte nicht gelöscht werden; es bleibt vollständig erhalten.").arg(name),
        QStringLiteral("The log %1 could not be deleted; it is kept as it was.").arg(name));
}

bool ContestDLTeilnehmer(const TContestKopf& kopf)
{
    const QString call = kopf.Call.str();
    if (call.isEmpty())
        return false;
    if (call.size() >= 2 && call[0] == QLatin1Char('D')) {
        const QChar c = call[1];
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('H')) || (c >= QLatin1Char('J') && c <= QLatin1Char('R')))
            return true;
    }
    // An own DOK stored in small letters is the DOK in capitals.
    const QString dok = kopf.DOK.str().toUpper();
    return dok.size() == 3 && dok[0] >= QLatin1Char('A') && dok[0] <= QLatin1Char('Z') && dok[1].isDigit()
           && dok[1].unicode() < 128 && dok[2].isDigit() && dok[2].unicode() < 128;
}

QString ContestEigenerLocator(const TContestKopf& kopf)
{
    const QString loc = kopf.MLOC.str().trimmed();
    return (loc.isEmpty() ? setupsView().eigLoc().trimmed() : loc).toUpper();
}

QString ContestEigenerLocator(const TContestKopf& kopf, const TContestRec& rec)
{
    if (kopf.MLOC.str().trimmed().isEmpty() && kopf.Teilnahmeart != 0 && !ContestSendetLocator(rec))
        return QString();
    return ContestEigenerLocator(kopf);
}

bool ContestSendetLocator(const TContestRec& rec)
{
    const auto istLoc = [](auto art) { return art == eRSTLoc4 || art == eRSTLoc6; };
    return (istLoc(rec.ZweitRSTs) || istLoc(rec.DrittRSTs)) && !rec.SWLMode;
}

bool TContestFkt::DLTeilnehmer(TdbContestBase& dbContestKopf) const
{
    TContestKopf kopf{};
    dbContestKopf.getRecKopf(kopf);
    return ContestDLTeilnehmer(kopf);
}

QString TContestFkt::getDOKBezeichnung(const QString& call) const
{
    const QString basis = oPrefix ? oPrefix->CallAusCall(call) : call;
    QString dxcc;
    QString kontinent;
    bool gefunden = false;
    if (!basis.isEmpty()) {
        // The look-up must not ask the operator to choose an entity.
        const PrefixMenueSchalter menueAus;
        gefunden = contestUmfeld().FindePrefixHeute(basis, dxcc, kontinent);
    }
    if (gefunden) {
        if (dxcc == QStringLiteral("HB9"))
            return QStringLiteral("Kanton");
        if (dxcc == QStringLiteral("OE"))
            return QStringLiteral("ADL");
        if (dxcc == QStringLiteral("DL"))
            return QStringLiteral("DOK");
    }
    return QStringLiteral("Gebiet");
}

void TContestFkt::HinweisLfdNrAuto()
{
    userDialogs().hpHinweis(
        QStringLiteral("Contest"), QStringLiteral("lfd.Nummer"),
        QString::fromUtf8("Die hier eingetragene lfd.Nummer wird bis zum Beenden des Contestes bei jedem weiteren "
                          "QSO automatisch hochgezählt.\r\nWenn man QSOs nachträgt, entfernt man zum Eintragen der "
                          "lfd.Nummer besser weiter oben den Haken bei \"RST sent mit 59(9) fest vorgeben\"."),
        false);
}

void TContestFkt::HinweisWebAbfrage()
{
    userDialogs().hpHinweis(
        QStringLiteral("Contest"), QStringLiteral("Webabfrage"),
        QString::fromUtf8("Die Abfrage von Webdaten kann u.U. zu Verzögerungen bei der QSO-Eingabe führen."), false);
}

void TContestFkt::HinweisDirektAbfrage()
{
    userDialogs().hpHinweis(
        QStringLiteral("Contest"), QStringLiteral("QSOs sofort versenden"),
        QString::fromUtf8("Das Versenden der QSOs kann u.U. zu Verzögerungen bei der QSO-Eingabe führen."), false);
}

void TContestFkt::InfoFensterProgramme() { contestUmfeld().InfoFensterProgramme(); }

void TContestFkt::AufrufInternet()
{
    // The portal is a setting; an empty one is named, not guessed.
    if (oWebSS)
        oWebSS->Go2Adresse(WebAdresse::Webportal);
}

} // namespace melvok
