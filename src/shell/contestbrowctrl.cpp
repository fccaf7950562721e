// The controller of the main window's list of contest logs.
#include "shell/contestbrowctrl.h"

#include "contest/definitions/contestfkt.h"
#include "contest/tables/dbcontest.h"
#include "core/dates/hpdates.h"
#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "core/services/statistikentype.h"
#include "core/text/cp1252.h"
#include "core/text/hpstrings.h"
#include "refdata/dbprefix.h"
#include "refdata/refimport.h"
#include "settings/projecte.h"
#include "settings/setupdefs.h"
#include "settings/setuplade.h"
#include "shell/logplatz.h"
#include "shell/modulcontest.h"
#include "storage/sqlite/sqlitedriver.h"
#include "storage/table/dbfkt.h"
#include "storage/table/dbtreiber.h"
#include "ui/browser/browdaten.h"
#include "ui/browser/browsuche.h"
#include "ui/browser/hpbrow.h"
#include "ui/forms/hpform.h"

#include <QDir>

#include <exception>
#include <limits>

namespace melvok {

namespace {

QString ctrlPad(const QString& s, int n) { return s.leftJustified(n, QLatin1Char(' '), true); }

// Where newer versions of the program are offered: the setting
// "Downloadseite" of the web group; empty until the operator names it.
QString cbDownloadseite()
{
    return setupsView().webAdresse(WebAdresse::Downloadseite);
}

} // namespace

// --- Texts of the list ---------------------------------------------------------

int ContestBrowKeyBereich(char16_t contesttyp, QString& LKey, QString& HKey)
{
    if (contesttyp >= u'\x02') {
        LKey = QString(QChar(contesttyp));
        HKey = LKey;
        return 1;
    }
    LKey.clear();
    HKey.clear();
    return 3;
}

QStringList ContestBrowSortListe() { return {QStringLiteral("Name"), QStringLiteral("Datum")}; }

int ContestBrowSortList2Key(char16_t contesttyp, int i, QString& LKey, QString& HKey)
{
    LKey = QString(QChar(contesttyp));
    HKey = LKey;
    return i + 1;
}

ContestBrowSuche ContestBrowSuchBereich(char16_t contesttyp, int keyNr, const QString& text, const QString& trenner)
{
    const QString typ{QChar(contesttyp)};
    ContestBrowSuche r{typ, typ, {}};
    if (text.isEmpty())
        return r;
    if (keyNr == 2) {
        // The logs with a start date; of them those whose date, written as
        // the list writes it, begins with the text. Day 0 of the stored
        // day count is 1 January 1600.
        r.low = typ + trenner + QStringLiteral("1");
        r.high = typ + trenner + QString::number(std::numeric_limits<std::int32_t>::max());
        r.filter = TSqlBedingung(QStringLiteral("substr(strftime('%d.%m.%Y', julianday('1600-01-01') + DatumVon), 1, ?)"
                                                " = ?"),
                                 {QVariant(int(text.size())), QVariant(text)});
        return r;
    }
    // The name column compares without regard to letter case.
    r.low = typ + trenner + text;
    r.high = browPraefixEnde(r.low);
    return r;
}

QString ContestBrowDatumZelle(std::int32_t datum)
{
    if (datum <= 0)
        return QString(13, QLatin1Char(' '));
    return ToDates::DateToDateString(datum, QStringLiteral("dd.mm.yyyy")) + QStringLiteral("   ");
}

bool ContestBrowZeilenText(const TContestKopf& kopf, int keyNr, QString& zeile)
{
    const QString name = (kopf.Name.str() + QLatin1Char(' ')).left(26);
    const QString von = ContestBrowDatumZelle(kopf.DatumVon);
    const QString bis = ContestBrowDatumZelle(kopf.DatumBis);
    const QString nr = QString::number(kopf.Nummer).rightJustified(6) + QLatin1Char(' ');
    const QChar t(QLatin1Char(';'));
    switch (keyNr) {
    case 1:
    case 5:
        zeile = QLatin1Char(' ') + name + t + von + t + bis;
        return true;
    case 2:
        zeile = QLatin1Char(' ') + von + t + name + t + bis;
        return true;
    case 3:
        zeile = QLatin1Char(' ') + nr + t + von + t + name + t + bis;
        return true;
    default:
        return false;
    }
}

bool ContestBrowUeberschrift(int keyNr, QString& ueberschrift, QString& fuss)
{
    const QString name = ctrlPad(QStringLiteral(" Name"), 26);
    const QString von = ctrlPad(SprachText(QStringLiteral("Datum (von)"), QStringLiteral("Date (from)")), 13);
    const QString bis = ctrlPad(SprachText(QStringLiteral("Datum (bis)"), QStringLiteral(" Date (to) ")), 13);
    const QString nr = SprachText(QStringLiteral("Nr     "), QStringLiteral("No     "));
    const QChar t(QLatin1Char(';'));
    QString kopf;
    switch (keyNr) {
    case 1:
    case 5:
        kopf = name + t + von + t + bis;
        fuss = QStringLiteral("Name");
        break;
    case 2:
        kopf = von + t + name + t + bis;
        fuss = SprachText(QStringLiteral("Datum"), QStringLiteral("Date"));
        break;
    case 3:
        kopf = nr + t + von + t + name + t + bis;
        fuss = SprachText(QStringLiteral("interne Nummer"), QStringLiteral("internal number"));
        break;
    default:
        ueberschrift.clear();
        fuss.clear();
        return false;
    }
    ueberschrift = (QLatin1Char(' ') + kopf + QString(200, QLatin1Char(' '))).left(255);
    return true;
}

QString ContestBrowFeldliste() { return QStringLiteral("Nr") + QStringLiteral(":Nummer;No:Nummer;Date:Datum;"); }

QString ContestBrowCalcFeld(const QString& Fieldname, const TContestKopf& kopf)
{
    const QString bild = QStringLiteral("dd.mm.yyyy");
    if (Fieldname == QLatin1String("Datum (bis)") || Fieldname == QLatin1String("Date (to)"))
        return ToDates::DateToDateString(kopf.DatumBis, bild);
    if (Fieldname == QLatin1String("Datum (von)") || Fieldname == QLatin1String("Date (from)"))
        return ToDates::DateToDateString(kopf.DatumVon, bild);
    return {};
}

QString ContestBrowListeUeberschrift(int keyNr)
{
    if (keyNr == 3)
        return QStringLiteral(" ,4,50;") + QStringLiteral("Contest-Log") + QStringLiteral(",50,300,1;")
               + QStringLiteral("Datum (von)") + QStringLiteral(",25,120,2-3;") + QStringLiteral("Datum (bis)")
               + QStringLiteral(",25,120;") + QStringLiteral("Name des Contestes") + QStringLiteral(",50,1000;");
    return QStringLiteral(" ,4,50;") + QStringLiteral("Contest-Log") + QStringLiteral(",50,500,1;")
           + QStringLiteral("Datum (von)") + QStringLiteral(",25,150,2;") + QStringLiteral("Datum (bis)")
           + QStringLiteral(",100,1000;");
}

QString ContestBrowPrefixFehlerText(const QString& datei, const QString& grund)
{
    const QString laden = QString::fromUtf8("\"Präfixdatei aktualisieren\" im Hauptfenster vom Update-Server der "
                                            "Einstellung \"%1\".")
                              .arg(webAdresseName(WebAdresse::UpdateServer));
    const QString unten = grund.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + grund;
    if (!datei.isEmpty())
        return QString::fromUtf8("Achtung: Die Präfixdaten konnten nicht eingelesen werden. Ohne sie kann das "
                                 "Programm nicht korrekt arbeiten! Die aktuellen Präfixdaten lädt ")
               + laden + QStringLiteral("\r\n\r\n")
               + QString::fromUtf8("Datei: \"%1\"").arg(QDir::toNativeSeparators(datei)) + unten;
    return QString::fromUtf8("Achtung: Die Präfixdatei konnte nicht gefunden werden bzw. ist leer.")
           + QLatin1Char(' ') + QStringLiteral("Ohne diese Datei kann das Programm nicht korrekt arbeiten!")
           + QString::fromUtf8(" Die aktuelle Präfixdatei lädt ") + laden + unten;
}

QString ContestBrowVersionsText(const QString& fensterCaption)
{
    // The notice names the setting that holds the download page, and the
    // page itself only when the operator has set one.
    const QString name = webAdresseName(WebAdresse::Downloadseite);
    const QString seite = cbDownloadseite();
    const QString wo =
        seite.isEmpty()
            ? QString::fromUtf8("im Downloadbereich, dessen Adresse Sie in der Einstellung \"%1\" "
                                "(Abschnitt [%2] der Datei %3) eintragen")
                  .arg(name, webAdressenGruppe(),
                       oStrings ? oStrings->registryDateiBenutzer() : QStringLiteral("registry.ini"))
            : QString::fromUtf8("im Downloadbereich %1 (Einstellung \"%2\")").arg(seite, name);
    const QString woEn = seite.isEmpty()
                             ? QStringLiteral("on the download page named by the setting \"%1\"").arg(name)
                             : QStringLiteral("on the download page %1 (setting \"%2\")").arg(seite, name);
    return SprachText(
        QString::fromUtf8("Bitte prüfen Sie vor dem Contest, ob Sie die neueste Version dieses Programms "
                          "verwenden. Neue Versionen finden Sie %1.\r\n\r\nAktuell installiert: ")
                .arg(wo)
            + fensterCaption,
        QStringLiteral("Please check before the contest whether you use the newest version of this program. "
                       "New versions are offered %1.")
            .arg(woEn));
}

QString ContestBrowHinweisUpdateText()
{
    const QString portal = setupsView().webAdresse(WebAdresse::Webportal);
    return QString::fromUtf8("Informieren Sie sich vor dem Contestzeitpunkt über aktualisierte Versionen dieses "
                             "Programms auf dem Internetportal ")
           + (portal.isEmpty() ? QString::fromUtf8("der Einstellung \"%1\"").arg(webAdresseName(WebAdresse::Webportal))
                               : portal);
}

// --- The controller ------------------------------------------------------------

// The base is made first, without its table: the module's header table,
// which the list shows, exists only after step 6 (step 9 hands it over).
TContestBrowCtrl::TContestBrowCtrl(ThpBrow* Brow, char16_t welcher, ThpForm* form, ThpForm* skalForm)
    : TDatenBrowCtrl(Brow, false, nullptr, skalForm, ebrLayoutLang)
{
    // 1.
    contesttyp = welcher;
    Form = form;

    // 2. The settings record; an empty table gets an empty one.
    std::int32_t gespeichert = 0;
    {
        TdbSetup setup(eSetupXv, eTreiberSQLite);
        if (!setup.Erste(1, eDBLimit1)) {
            setup.Clear();
            if (!setup.Add())
                programmTrace(QStringLiteral("TContestBrowCtrl.Init: empty settings record not added"), 0);
        }
        gespeichert = setup.getRecXV().ProjectNr();
    }
    // 3. The active project.
    std::int32_t projekt = gespeichert;
    if (oProjecte)
        projekt = oProjecte->AktProjectBeimStart(gespeichert);
    // 4. The project back into the settings, then the whole settings load.
    {
        TdbSetup setup(eSetupXv, eTreiberSQLite);
        if (setup.Erste(1, eDBLimit1)) {
            TSetupXv r = setup.getRecXV();
            r.setProjectNr(projekt);
            setup.setRec(r);
            if (!setup.Change(eDBChangeStd))
                programmTrace(QStringLiteral("TContestBrowCtrl.Init: project number not stored"), 0);
        }
    }
    LadeSetupsAusDB();

    // 5. The prefix table: an empty one is first filled from the default
    // data shipped with the program; the error shows only when that fails.
    // The table itself is asked afterwards: an import whose rows were all
    // refused leaves it as empty as before.
    TImportErgebnis import;
    bool praefixDa = FuelleLeerePrefixTabellen(QString(), &import);
    if (praefixDa) {
        TdbPrefix p(ePrefix);
        praefixDa = p.getDB() && p.Erste(1, eDBLimit1);
    }
    // One message, with the reason the import gave (a table that refused
    // its rows: how many) and, where the file is there, the file it
    // concerns. A disk that ran out of room was said by the data layer,
    // and the start ends on it.
    if (!praefixDa && !import.ohnePlatz) {
        const bool gelesen = import.fehler && import.vorhanden && !import.fehlerDatei.isEmpty();
        userDialogs().hpFehler(ContestBrowPrefixFehlerText(gelesen ? import.fehlerDatei : QString(),
                                                           import.fehler ? import.fehlerText : QString()));
    }

    // 6. The header tables in the module object; 7. the contest definition.
    if (oModulContestFkt) {
        oModulContestFkt->ErzeugeKopfTabellen();
        if (oContestFkt)
            oContestFkt->InitContestRec(oModulContestFkt->AktContestRec, *oModulContestFkt->aktdbContestKopf,
                                        contesttyp, false, 1);
    }
    // 8. The table that reads the row being drawn.
    dbContestbuildrow = std::make_unique<TdbContest>(eContestKopf, 0, eTreiberSQLite);

    // 9. The base's table: the module's header table.
    TdbContest* kopf = oModulContestFkt ? oModulContestFkt->aktdbContestKopf.get() : nullptr;
    browdbFeld = kopf;
    // 10. The key range.
    QString lowKey, highKey;
    const int keyNr = ContestBrowKeyBereich(contesttyp, lowKey, highKey);
    if (!brow || !kopf)
        return;
    // 11. The list over the headers whose key begins with the low key.
    brow->InitBrowser(48, kopf, std::uint16_t(keyNr), nullptr, false, browKeyStr(lowKey), browKeyStr(highKey), true,
                      SkalForm, false, false, true, false);
    // 12. Only the detail view.
    brow->InitAnsichtDirekt({ebrLayoutLang}, ebrLayoutLang);
    // 13. The last row.
    brow->SetAndUpdateBrowser(0, eBrowRefLetzte, true, QString());
}

TContestBrowCtrl::~TContestBrowCtrl()
{
    dbContestbuildrow.reset();
    if (oModulContestFkt)
        oModulContestFkt->FreigebenKopfTabellen();
    // The settings the operator changed are kept unless the store fails;
    // a failure is reported (by the store itself, or here for an error
    // raised on the way), never dropped silently.
    try {
        if (!SpeichereSetupsInDB())
            programmTrace(QStringLiteral("TContestBrowCtrl.Destroy: settings not stored"), 0);
    } catch (const std::exception& e) {
        userDialogs().hpFehler(
            SprachText(QString::fromUtf8("Die Einstellungen konnten nicht gespeichert werden: "),
                       QStringLiteral("The settings could not be saved: "))
            + QString::fromUtf8(e.what()));
    }
    try {
        QString offen;
        if (oDBFkt)
            oDBFkt->Schliesse_Datenbanken(offen);
    } catch (...) {
        // The data layer is going down with the program; nothing to keep.
    }
}

std::int64_t TContestBrowCtrl::GetCurrentDatRef() const
{
    if (!brow || !brow->iAktueller())
        return 0;
    return brow->GetCurrentDatRef();
}

int TContestBrowCtrl::GetCurrentKeyNr() const { return brow ? brow->GetCurrentKeyNr() : 0; }

void TContestBrowCtrl::SetAndUpdateBrowser(std::int64_t ref)
{
    if (brow)
        brow->SetAndUpdateBrowser(ref, ref > 0 ? eBrowRefExakt : eBrowRefLetzte, true, QString());
}

bool TContestBrowCtrl::Start(std::int64_t aref, bool neu)
{
    if (!oModulContestFkt || !oModulContestFkt->aktdbContestKopf)
        return false;
    TXVModulContestFkt& m = *oModulContestFkt;
    programmTrace(QStringLiteral("TContestBrowCtrl.Start in (aref/neu:") + QString::number(aref) + QLatin1Char('/')
                      + (neu ? QStringLiteral("ja") : QStringLiteral("nein")) + QLatin1Char(')'),
                  1);
    m.aktdbContestKopf->reloadRef(aref);
    // A supplement row that cannot be added was reported by the table
    // layer; the log runs on the supplement's defaults then.
    if (oContestFkt && !oContestFkt->TestKopfZus(aref, *m.aktdbContestKopf, *m.aktdbContestKopfZus))
        programmTrace(QStringLiteral("TContestBrowCtrl.Start: no supplement row"), 0);
    m.SetAktContest(m.aktKopfNummer(), m.AktContestRec);
    const bool gestartet = m.ZeigeContLog(Form);
    // The log may have been deleted while its window was open.
    if (!m.aktdbContestKopf->FindByRef(aref))
        m.aktdbContestKopf->Clear();
    if (!m.aktdbContestKopfZus->FindeNr(m.aktKopfNummer()))
        m.aktdbContestKopfZus->Clear();
    programmTrace(QStringLiteral("TContestBrowCtrl.Start out (Nr:") + QString::number(m.aktKopfNummer())
                      + QLatin1Char(')'),
                  2);
    return gestartet;
}

std::int64_t TContestBrowCtrl::Neu(bool mitMeldung)
{
    programmTrace(QStringLiteral("TContestBrowCtrl.Neu in"), 1);
    std::int64_t erg = 0;
    // A new log on a disk without room for it would be typed in full and
    // lost at "Contest starten": the disk is asked first, and a refusal is
    // one message with no set-up window.
    if (const QString grund = zuWenigPlatzFuerEinLog(); !grund.isEmpty()) {
        userDialogs().hpFehler(QString::fromUtf8("Ein neues Log kann nicht angelegt werden.") + QStringLiteral("\n\n")
                               + grund);
    } else {
        if (mitMeldung)
            VersionsHinweis();
        if (oModulContestFkt)
            erg = oModulContestFkt->ZeigeKonfigurationsfensterConteste(contesttyp, 0, false);
    }
    programmTrace(QStringLiteral("TContestBrowCtrl.Neu out"), 2);
    return erg;
}

void TContestBrowCtrl::VersionsHinweis()
{
    // The notice asks for the newest version before the contest: once a
    // program run is enough.
    if (oModulContestFkt && oModulContestFkt->versionsHinweisGezeigt)
        return;
    if (oModulContestFkt)
        oModulContestFkt->versionsHinweisGezeigt = true;
    userDialogs().hpHinweis(QStringLiteral("Contest"),
                            SprachText(QString::fromUtf8("Versionsprüfung"), QStringLiteral("Version")),
                            ContestBrowVersionsText(Form ? Form->windowTitle() : QString()), false);
}

bool TContestBrowCtrl::Aendern(std::int64_t aref)
{
    programmTrace(QStringLiteral("TContestBrowCtrl.Aendern in (aref:") + QString::number(aref) + QLatin1Char(')'), 1);
    if (!oModulContestFkt || !oModulContestFkt->aktdbContestKopf)
        return false;
    TXVModulContestFkt& m = *oModulContestFkt;
    TContestKopf kopf{};
    char16_t typ = 0;
    {
        // What the start writes before any window: a supplement row where
        // the log has none, the header with what the definition derives,
        // and the log's QSO table when it is not there yet (the set-up
        // window counts it, the log window writes into it). Where that
        // fails (a full disk) the log cannot be worked: one message says
        // so, with the first failure's text below it, instead of one window
        // for each table and a set-up window that could store nothing.
        const TDBFehlerSammlung vorbereiten;
        if (oContestFkt && !oContestFkt->TestKopfZus(aref, *m.aktdbContestKopf, *m.aktdbContestKopfZus))
            programmTrace(QStringLiteral("TContestBrowCtrl.Aendern: no supplement row"), 0);
        m.aktdbContestKopf->getRecKopf(kopf);
        typ = char16_t(static_cast<unsigned char>(kopf.typ));
        if (oContestFkt)
            oContestFkt->InitContestRec(m.AktContestRec, *m.aktdbContestKopf, typ, true, 1);
        // (Opening the log's QSO table makes it where it is missing.)
        if (kopf.Nummer >= 1) {
            const TdbContest qsos(m.aktdbContestKopf->GetQSOTyp(), kopf.Nummer, eTreiberSQLite);
        }
        if (vorbereiten.anzahl > 0) {
            programmTrace(QStringLiteral("TContestBrowCtrl.Aendern: not started: ") + vorbereiten.ersterText, 0);
            userDialogs().hpFehler(vorbereiten.meldung(
                QString::fromUtf8("Das Log „%1“ kann nicht gestartet werden; es bleibt, wie es war.")
                    .arg(kopf.Name.str().trimmed())));
            return false;
        }
    }
    const std::int64_t e = m.ZeigeKonfigurationsfensterConteste(typ, 1, false);
    programmTrace(QStringLiteral("TContestBrowCtrl.Aendern out (Nr:") + QString::number(m.aktKopfNummer())
                      + QLatin1Char(')'),
                  2);
    return e > 0;
}

void TContestBrowCtrl::NachContest()
{
    if (!oModulContestFkt || !oModulContestFkt->aktdbContestKopf)
        return;
    TXVModulContestFkt& m = *oModulContestFkt;
    const QString text =
        QStringLiteral("TContestBrowCtrl.NachContest %1 (Nr:") + QString::number(m.aktKopfNummer()) + QLatin1Char(')');
    programmTrace(text.arg(QStringLiteral("in")), 1);
    TContestKopf kopf{};
    m.aktdbContestKopf->getRecKopf(kopf);
    m.ZeigeKonfigurationsfensterConteste(char16_t(static_cast<unsigned char>(kopf.typ)), 1, true);
    programmTrace(text.arg(QStringLiteral("out")), 2);
}

bool TContestBrowCtrl::Loesche(std::int64_t aRef)
{
    if (!oModulContestFkt || !oModulContestFkt->aktdbContestKopf || !oContestFkt)
        return false;
    return oContestFkt->LoescheContest(*oModulContestFkt->aktdbContestKopf, *oModulContestFkt->aktdbContestKopfZus,
                                       aRef);
}

void TContestBrowCtrl::ResetContestTyp(char16_t c)
{
    const char16_t alt = contesttyp;
    contesttyp = c;
    if (oModulContestFkt && oModulContestFkt->aktdbContestKopf && oContestFkt)
        oContestFkt->InitContestRec(oModulContestFkt->AktContestRec, *oModulContestFkt->aktdbContestKopf, c, false,
                                    1);
    QString lowKey, highKey;
    const int keyNr = ContestBrowKeyBereich(contesttyp, lowKey, highKey);
    if (alt == c || !brow || !browdbFeld)
        return;
    brow->InitBrowser(48, browdbFeld, std::uint16_t(keyNr), nullptr, false, browKeyStr(lowKey), browKeyStr(highKey),
                      true, SkalForm, false, true, true, false);
    const std::int64_t ref = oModulContestFkt && oModulContestFkt->aktdbContestKopf
                                 ? oModulContestFkt->aktdbContestKopf->getWorkRefNr()
                                 : 0;
    brow->SetAndUpdateBrowser(ref, eBrowRefLetzte, true, QString());
}

// --- The list's hooks -------------------------------------------------------------

void TContestBrowCtrl::DoBrowSuche(TSuchManager* manager, bool flag)
{
    (void)manager;
    (void)flag;
    if (DoNachBtnSuche)
        DoNachBtnSuche(nullptr);
}

bool TContestBrowCtrl::ZeilenTextVonRef(std::int64_t ref, QString& zeile)
{
    if (!dbContestbuildrow)
        dbContestbuildrow = std::make_unique<TdbContest>(eContestKopf, 0, eTreiberSQLite);
    if (!dbContestbuildrow->FindByRef(ref))
        return false;
    TContestKopf kopf{};
    dbContestbuildrow->getRecKopf(kopf);
    return ContestBrowZeilenText(kopf, GetCurrentKeyNr(), zeile);
}

void TContestBrowCtrl::DoBrowBuildRow(RowRec& RR)
{
    // The painted list reads its rows from a data set of its own; it is
    // not offered by this window, and its rows are left as they are.
    if (!brow || brow->getBrowTyp() == eBrowTypDBliste)
        return;
    QString zeile;
    if (ZeilenTextVonRef(RR.Ref, zeile))
        RR.Row = toCp1252(zeile);
}

void TContestBrowCtrl::DoBrowSetHeaderFooter()
{
    if (!brow || !brow->PBrowser || !brow->PBrowser->UsedDriver)
        return;
    QString kopf, fuss;
    if (!ContestBrowUeberschrift(GetCurrentKeyNr(), kopf, fuss))
        kopf = QString(201, QLatin1Char(' ')); // no captions: the leading blank and the padding
    brow->SetHeaderFooter(kopf, fuss, TCol2key{}, TbrFormat{}, ContestBrowFeldliste());
}

void TContestBrowCtrl::DoBrowInitSortList()
{
    if (!brow)
        return;
    brow->Sortlistitemsclear();
    for (const QString& s : ContestBrowSortListe())
        brow->SortlistItemsadd(s, QString());
}

int TContestBrowCtrl::DoBrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey)
{
    QString l, h;
    const int key = ContestBrowSortList2Key(contesttyp, i, l, h);
    LKey = browKeyStr(l);
    HKey = browKeyStr(h);
    // A picked order empties the search field without a search: the date
    // search's filter goes with the text it came from.
    if (brow && !brow->SortList2KeyOhneAction)
        brow->SetFDFilter(TSqlBedingung(), false);
    return key;
}

bool TContestBrowCtrl::DoOnSuchfeldchange(const QString& ss)
{
    const int keyNr = GetCurrentKeyNr();
    if (!brow || !browdbFeld || contesttyp < u'\x02' || (keyNr != 1 && keyNr != 2))
        return TDatenBrowCtrl::DoOnSuchfeldchange(ss);
    programmTrace(QStringLiteral("TContestBrowCtrl.DoOnSuchfeldchange in (%1)").arg(ss), 1);
    brow->suchfeldtimerintervallgross = false;
    const ContestBrowSuche s = ContestBrowSuchBereich(contesttyp, keyNr, ss, browdbFeld->sqlTrenner());
    brow->SetFDFilter(s.filter, false);
    brow->SetLowHighKey(browKeyStr(s.low), browKeyStr(s.high));
    brow->SetAndUpdateBrowser(0, eBrowRefErste, true, QString());
    brow->UpdateNachSuche();
    programmTrace(QStringLiteral("TContestBrowCtrl.DoOnSuchfeldchange out"), 2);
    return true;
}

void TContestBrowCtrl::DoBrowCalcFieldsBrow(TBrowDBDaten& DataSet)
{
    static const char* const felder[] = {"Datum (bis)", "Date (to)", "Datum (von)", "Date (from)"};
    if (!dbContestbuildrow)
        dbContestbuildrow = std::make_unique<TdbContest>(eContestKopf, 0, eTreiberSQLite);
    TdbContest& db = *dbContestbuildrow;
    try {
        // The row table reads the row being calculated, by its row id.
        const qint64 ref = DataSet.fieldValue(QStringLiteral("hrowID")).toLongLong();
        if (ref <= 0 || !db.FindByRef(ref))
            return;
        for (const char* f : felder) {
            const QString name = QString::fromLatin1(f);
            if (DataSet.isCalcField(name))
                DataSet.setCalcValue(name, DoBrowGetCalcField(name, db));
        }
    } catch (const std::exception& e) {
        // The row stays without its dates; the operator learns why.
        QString tabelle;
        if (db.getDB() && db.getDB()->SqLiteTreiber)
            tabelle = db.getDB()->SqLiteTreiber->TabelleName;
        userDialogs().showMessage(tabelle + QLatin1Char(' ') + QString::fromUtf8(e.what()));
    }
}

QString TContestBrowCtrl::DoBrowGetCalcField(const QString& Fieldname, TdbContest& dbContestKopf)
{
    TContestKopf kopf{};
    dbContestKopf.getRecKopf(kopf);
    return ContestBrowCalcFeld(Fieldname, kopf);
}

} // namespace melvok
