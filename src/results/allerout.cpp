// The output engine of the results object: job, target, printer and file,
// the line primitives, the end of a job, and the log totals.
#include "results/allerout.h"

#include "contest/rules/ansatzpunkte.h"
#include "core/hooks.h"

#include "contest/tables/dbcontest.h"
#include "core/services/files/textdatei.h"
#include "services/printing/printoop.h"
#include "core/text/cp1252.h"
#include "refdata/baender.h"
#include "results/qsopuffer.h"
#include "results/toolsfkt.h"
#include "refdata/dbprefix.h"
#include "storage/sqlite/sqlitedb.h"
#include "storage/sqlite/sqlitedriver.h"
#include "storage/table/dbtreiber.h"
#include "settings/setups.h"
#include "ui/controls/meldungen.h"
#include "ui/controls/sysdialogs.h"

#include <QFileInfo>
#include <QSaveFile>

#include <exception>

namespace melvok {

TAlleRout* oAlleRout = nullptr;

namespace {

// The state of the database a prefix table reads: its connection (none
// when closed) and that connection's transaction steps and changed rows.
TAlleRout::PrefixStand arPrefixStand(TdbPrefix& t)
{
    TdbTreiber* d = t.getDB();
    const SqlDb* db = d && d->SqLiteTreiber ? d->SqLiteTreiber->connection() : nullptr;
    if (!db || !db->isOpen())
        return {};
    return {db, db->zustand(), db->totalChanges()};
}

// The buffered bytes of the export file go out in blocks of this size.
constexpr qsizetype kDateiBlock = 1 << 16;

enumPrinterContest zielDesJobs(enumDruckContest job)
{
    switch (job) {
    case eDruckContest_PapierDeckblatt:
    case eDruckContest_PapierDuplikatListe:
    case eDruckContest_PapierMultiListe:
    case eDruckContest_PapierBandliste:
    case eDruckContest_PapierListe:
    case eDruckContest_PapierKomplett: return ePrinterContest_Papier;
    case eDruckContest_STF: return ePrinterContest_STF;
    case eDruckContest_ADIF: return ePrinterContest_ADIF;
    case eDruckContest_Cabrillo: return ePrinterContest_Cabrillo;
    case eDruckContest_CSV: return ePrinterContest_CSV;
    case eDruckContest_EDI: return ePrinterContest_EDI;
    case eDruckContest_CSV_UKW: return ePrinterContest_CSV_UKW;
    default: return ePrinterContest_ELog; // 6, 7, 11, 12, 14, 16
    }
}

TPrinterSS* druckerDienst() { return oPrintSS ? oPrintSS->drucker.get() : nullptr; }

QString dateiAnzeige() { return QStringLiteral("Dateiausgabe") + QStringLiteral(":"); }

} // namespace

TAlleRout::TAlleRout() = default;

TAlleRout::~TAlleRout()
{
    if (m_datei)
        m_datei->cancelWriting();
}

// --- Job and target ----------------------------------------------------------------

bool TAlleRout::InitDrucker(enumDruckContest job)
{
    printerpixelsperinch = 1;
    linksrand = 1;
    lineheight = 1;
    wasdrucken = job;
    Drucker = zielDesJobs(job);
    m_logNichtGelesen = false;
    m_leseFehlerText.clear();
    behaltenerLauf.reset();
    // Every job looks its entity numbers up afresh: the prefix table may
    // have been updated since the last one.
    vergissADIFNummern();
    if (Drucker == ePrinterContest_Papier) {
        TPrinterSS* p = druckerDienst();
        if (!p || !p->DoPrintDialog())
            return false;
        m_schriftGroesse = 9;
        if (job == eDruckContest_PapierBandliste || job == eDruckContest_PapierListe)
            m_schriftGroesse = 8;
        else if (job == eDruckContest_PapierMultiListe)
            m_schriftGroesse = 10;
        druckerSchrift(0);
        if (!p->BegindocPrim(QStringLiteral("Contest-Log"))) {
            if (oMessages && !p->ZielVerweigert())
                oMessages->hpFehler(QStringLiteral("Der Druck konnte nicht gestartet werden."));
            return false;
        }
        m_druckt = true;
        druckerSchrift(0);
        printerpixelsperinch = p->getLogpixelsX();
        linksrand = std::int32_t(printerpixelsperinch * 1.4 / 2.54);
        lineheight = std::int32_t(p->textheight(QStringLiteral("XygW")) * 1.1);
    }
    SetTopXY();
    return true;
}

bool TAlleRout::InitDatei(enumDruckContest job, TdbContest& dbKopf, const TContestRec& rec, char16_t band)
{
    QString bandText;
    if (band != 0 && oBaender)
        bandText = QLatin1Char(' ') + oBaender->BandCode2Freqname(QChar(band));

    QString art;
    QString ext;
    switch (job) {
    case eDruckContest_ELogDeckblatt: art = QStringLiteral("E-Log - Deckblattdatei"); ext = QStringLiteral("SUM"); break;
    case eDruckContest_EListe: art = QStringLiteral("E-Log - Liste"); ext = QStringLiteral("ALL"); break;
    case eDruckContest_EBandliste: art = QStringLiteral("E-Log - Bandliste"); ext = QStringLiteral("BND"); break;
    case eDruckContest_EMultiListe: art = QStringLiteral("E-Log - Multicheckliste"); ext = QStringLiteral("MUL"); break;
    case eDruckContest_EGesamt: art = QStringLiteral("E-Log - Gesamtdatei"); ext = QStringLiteral("TXT"); break;
    case eDruckContest_STF: art = QStringLiteral("STF - Datei"); ext = QStringLiteral("STF"); break;
    case eDruckContest_Cabrillo: art = QStringLiteral("Cabrillo - Datei"); ext = QStringLiteral("CBR"); break;
    case eDruckContest_ADIF: art = QStringLiteral("ADIF - Datei"); ext = QStringLiteral("ADI"); break;
    case eDruckContest_CSV:
    case eDruckContest_CSV_UKW: art = QStringLiteral("CSV - Datei"); ext = QStringLiteral("CSV"); break;
    case eDruckContest_EDI: art = QStringLiteral("EDI - Datei"); ext = QStringLiteral("EDI"); break;
    default: return true; // paper jobs and job 16 open no file
    }

    QString dateiCall = oSetups ? oSetups->GetGlobCall(false, true).replace(QLatin1Char('/'), QLatin1Char('_'))
                                : QString();
    // A listener without an own call is known by his listener number, as
    // his files name him: the name is made from it in the call's file form.
    if (dateiCall.isEmpty() && rec.SWLMode && oSetups) {
        dateiCall = oSetups->getEigDaten()->SWLNr.trimmed();
        for (QChar& c : dateiCall)
            if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
                c = QLatin1Char('_');
    }
    const QString vorschlagSonst = dateiCall + bandText + QLatin1Char('.') + ext;

    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    QString dateiTeil;
    // A category beyond the definition's 20 has no file part: the plain
    // proposal is taken then.
    const int kat = kopf.Teilnahmeart;
    if (kat >= 1 && kat <= 20)
        dateiTeil = rec.Kategorien[kat].sdatei.str();
    const QString eigenerCall = oSetups ? oSetups->GetGlobCall(false, false).trimmed() : QString();
    QString vorschlag;
    if (!eigenerCall.isEmpty() && dateiTeil.contains(eigenerCall)) {
        vorschlag = dateiTeil + QLatin1Char('.') + ext;
    } else if (kat >= 1 && kat <= 20) {
        QString teil;
        if (!dateiTeil.isEmpty()) {
            teil = dateiTeil;
            teil.remove(QLatin1Char(':'));
            teil.replace(QLatin1Char('.'), QLatin1Char('-'));
            teil.replace(QLatin1Char('/'), QLatin1Char('_'));
            teil.replace(QLatin1Char('\\'), QLatin1Char('_'));
            teil.replace(QLatin1Char(','), QLatin1Char('_'));
            teil.prepend(QLatin1Char('-'));
        }
        vorschlag = dateiCall + teil + QLatin1Char('.') + ext;
    } else {
        vorschlag = vorschlagSonst;
    }
    // The notice names the file the dialog then proposes.
    if (!englisch && oMessages)
        oMessages->hpHinweis(QString(), QStringLiteral("Dateiausgabe") + QStringLiteral(":"),
                             QStringLiteral("Geben Sie im folgenden Dialog an, wohin die Datei gespeichert werden soll")
                                 + QStringLiteral(": ") + art + QLatin1Char(' ') + vorschlag,
                             false);
    const QString filter = art + QStringLiteral("(*.") + ext + QStringLiteral(")|") + vorschlagSonst;
    const QString antwort =
        oSysDialogs ? oSysDialogs->GetSaveDateiname(QString(), QString(), vorschlag, filter, ext) : QString();
    if (antwort.isEmpty())
        return false;

    if (m_datei)
        m_datei->cancelWriting();
    m_puffer.clear();
    m_schreibFehler = false;
    m_fehlerGemeldet = false;
    bool verweigert = false;
    if (!oeffneZielDatei(antwort, verweigert)) {
        if (verweigert)
            return false;
        DateiName = antwort;
        if (oMessages)
            oMessages->hpFehler(QStringLiteral("Die Datei konnte nicht erstellt werden") + QStringLiteral(": ")
                                + DateiName);
        return false;
    }
    DateiName = antwort;
    return true;
}

bool TAlleRout::oeffneZielDatei(const QString& name, bool& verweigert)
{
    m_datei.reset();
    verweigert = verweigereOffeneDatenbank(name);
    if (verweigert)
        return false;
    m_datei = std::make_unique<QSaveFile>(name);
    if (!m_datei->open(QIODevice::WriteOnly)) {
        m_datei.reset();
        return false;
    }
    return true;
}

void TAlleRout::SetTopXY()
{
    aktpixy = std::int32_t(printerpixelsperinch * 1 / 2.54);
    aktpixx = linksrand;
}

bool TAlleRout::TestSeitenende()
{
    if (istDateiZiel())
        return false;
    aktpixx = linksrand;
    TPrinterSS* p = druckerDienst();
    if (!p || !m_druckt)
        return false;
    if (p->getPageHeight() < aktpixy + 2 * lineheight) {
        p->newpage();
        return true;
    }
    return false;
}

int TAlleRout::seitenNummer() const
{
    TPrinterSS* p = druckerDienst();
    return p ? p->getPageNumber() : 0;
}

void TAlleRout::NeueSeite()
{
    TPrinterSS* p = druckerDienst();
    if (Drucker == ePrinterContest_Papier && p && m_druckt) {
        p->newpage();
        SetTopXY();
    }
}

// --- Lines ---------------------------------------------------------------------------

void TAlleRout::StrOut(const QString& text, bool neuzeile, bool linefeed)
{
    if (neuzeile)
        aktpixx = linksrand;
    switch (Drucker) {
    case ePrinterContest_Papier: {
        TPrinterSS* p = druckerDienst();
        if (p && m_druckt)
            p->textout(aktpixx, aktpixy, text);
        break;
    }
    case ePrinterContest_STF:
    case ePrinterContest_Cabrillo: schreibeDateiZeile(text.toUpper()); break;
    case ePrinterContest_ELog: schreibeDateiZeile(QStringLiteral("     ") + text); break;
    default: schreibeDateiZeile(text); break;
    }
    if (linefeed)
        aktpixy += lineheight;
}

QString TAlleRout::FS(const QString& text, int width) const
{
    if (Drucker == ePrinterContest_ADIF || Drucker == ePrinterContest_CSV || Drucker == ePrinterContest_CSV_UKW)
        return text.trimmed();
    const int w = std::clamp(width, 0, 255);
    return text.left(w).leftJustified(w, QLatin1Char(' '));
}

void TAlleRout::druckerSchrift(std::uint8_t stil)
{
    if (TPrinterSS* p = druckerDienst())
        p->setFontParam(QStringLiteral("Courier New"), m_schriftGroesse, stil, Qt::black);
}

void TAlleRout::setBold()
{
    if (Drucker == ePrinterContest_Papier)
        druckerSchrift(fsBold);
}

void TAlleRout::setBoldUnderline()
{
    if (Drucker == ePrinterContest_Papier)
        druckerSchrift(fsBold | fsUnderline);
}

void TAlleRout::setNormal()
{
    if (Drucker == ePrinterContest_Papier)
        druckerSchrift(0);
}

// --- The export file -------------------------------------------------------------------

void TAlleRout::schreibeDateiZeile(const QString& zeile)
{
    if (!m_datei)
        return;
    haengeCp1252An(m_puffer, zeile);
    m_puffer += "\r\n";
    // A block that fails is remembered and refuses the file at its end.
    if (m_puffer.size() >= kDateiBlock)
        (void)puffereAus();
}

bool TAlleRout::puffereAus()
{
    if (!m_datei || m_puffer.isEmpty())
        return true;
    if (!m_schreibFehler && !schreibeGanz(*m_datei, m_puffer, &m_schreibFehlerText))
        m_schreibFehler = true;
    // Emptied, its storage kept for the next block: no allocation per block.
    m_puffer.resize(0);
    return !m_schreibFehler;
}

bool TAlleRout::dateiAbschliessen()
{
    if (!m_datei)
        return !m_schreibFehler && !m_logNichtGelesen;
    (void)puffereAus(); // its failure is the write error checked next
    bool ok = false;
    // A file short of lines never replaces the one that stood there.
    if (m_schreibFehler || m_logNichtGelesen)
        m_datei->cancelWriting();
    // The file system's words for a failure at the end, taken before the
    // temporary file is dropped (its own words would stand there then).
    QString grund;
    const bool abgeschlossen = saveFileAbschliessen(*m_datei, &grund);
    if (!abgeschlossen && !m_schreibFehler && !m_logNichtGelesen)
        m_schreibFehlerText = grund.isEmpty() ? m_datei->errorString() : grund;
    ok = abgeschlossen && !m_schreibFehler && !m_logNichtGelesen;
    m_datei.reset();
    if (!ok)
        m_schreibFehler = true;
    return ok;
}

void TAlleRout::meldeSchreibfehler()
{
    if (m_fehlerGemeldet)
        return;
    m_fehlerGemeldet = true;
    if (!oMessages)
        return;
    if (m_logNichtGelesen)
        oMessages->hpFehler(QStringLiteral("Das Log konnte nicht vollst\u00e4ndig gelesen werden; die Datei wurde nicht "
                                           "geschrieben")
                            + QStringLiteral(": ") + DateiName
                            + (m_leseFehlerText.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + m_leseFehlerText));
    else
        oMessages->hpFehler(dateiNichtGeschriebenMeldung(DateiName, m_schreibFehlerText));
}

QString dateiNichtGeschriebenMeldung(const QString& datei, const QString& grund, const QString& bleibt)
{
    QString text = QStringLiteral("Die Datei konnte nicht geschrieben werden: ") + datei + QStringLiteral("\r\n")
                   + QStringLiteral("Eine Datei, die dort schon stand, bleibt unver\u00e4ndert.");
    if (!bleibt.isEmpty())
        text += QLatin1Char(' ') + bleibt;
    if (!grund.isEmpty())
        text += QStringLiteral("\r\n\r\n") + grund;
    return text;
}

bool TAlleRout::leseFehlerUebernehmen(const QString& text)
{
    if (!istDateiZiel() || !m_logNichtGelesen || m_fehlerGemeldet)
        return false;
    if (m_leseFehlerText.isEmpty())
        m_leseFehlerText = text;
    return true;
}

void TAlleRout::FertigMeldung()
{
    // The file is put in place before the operator is told it was made.
    if (!dateiAbschliessen()) {
        meldeSchreibfehler();
        return;
    }
    if (oMessages)
        oMessages->hpHinweis(QString(), dateiAnzeige(),
                             QStringLiteral("Datei wurde erstellt") + QStringLiteral(": ") + DateiName, false);
}

void TAlleRout::Entferne_Drucker()
{
    behaltenerLauf.reset();
    if (Drucker != ePrinterContest_Papier)
        return;
    TPrinterSS* p = druckerDienst();
    if (p && m_druckt) {
        setNormal();
        p->Enddoc();
    }
    m_druckt = false;
}

void TAlleRout::Entferne_Datei(const TContestRec& rec)
{
    vergissADIFNummern();
    if (std::uncaught_exceptions() > 0) {
        if (!m_datei)
            return;
        // The job broke off: the half-written file never replaces the target.
        m_datei->cancelWriting();
        m_datei->commit();
        m_datei.reset();
        m_puffer.clear();
        return;
    }
    if (m_datei && !dateiAbschliessen()) {
        meldeSchreibfehler();
        return;
    }
    // The summary, list and export files the organisers receive are shown
    // for a last look, to print, save elsewhere or send by e-mail.
    const bool zeigen = wasdrucken == eDruckContest_ELogDeckblatt || wasdrucken == eDruckContest_EListe
                        || wasdrucken == eDruckContest_STF || wasdrucken == eDruckContest_Cabrillo
                        || wasdrucken == eDruckContest_EDI;
    if (!zeigen || m_schreibFehler || DateiName.isEmpty() || !QFileInfo::exists(DateiName) || !oToolsFkt)
        return;
    const QString hinweis = rec.CabrilloHinweis.str();
    QString text;
    oToolsFkt->EingabeMemo(QStringLiteral("Contest-Log"), nullptr, text, DateiName, true, true, true, QString(),
                           nullptr,
                           hinweis.isEmpty() ? QString() : QStringLiteral("Bitte beachten:") + QLatin1Char('\n') + hinweis);
}

// --- Totals ------------------------------------------------------------------------------

void TAlleRout::Deckblatt_ZaehleGesamt(const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbKopfZus)
{
    TContestKopf k{};
    dbKopf.getRecKopf(k);
    TContestKopfZus z{};
    if (k.NutzeZus)
        dbKopfZus.getRecKopfZus(z);
    // QSOs, points and multipliers by the one rule of the contest model, so
    // the cover sheet and the export headers claim what the score panel and
    // the set-up window show.
    const TLogSumme summe = logSumme(rec, k.typ, logBandZahlen(k, z));
    qsoges = std::int32_t(summe.qso);
    pktges = std::int32_t(summe.punkte);
    multges = std::int32_t(summe.multis);
    zcmultiges = zcmulti2ges = zcmulti3ges = 0;
    if (!k.NutzeZus) {
        // The header's own counters of band positions 1 to 7.
        for (int i = 0; i < 5; ++i) {
            zcmultiges += k.zcmultiKopf1[i];
            zcmulti2ges += k.zcmultiKopf2[i];
        }
        zcmultiges += k.zcmultiKopf1_6 + k.zcmultiKopf1_7;
        zcmulti2ges += k.zcmultiKopf2_6 + k.zcmultiKopf2_7;
        if (k.typ == '0')
            pktges = k.GesKm * std::int32_t(k.PunktepKm);
        return;
    }
    for (int i = 0; i < 100; ++i) {
        zcmultiges += z.datzuscmulti1[i];
        zcmulti2ges += z.datzuscmulti2[i];
        zcmulti3ges += z.datzuscmulti3[i];
    }
}

bool TAlleRout::inzeit(std::int32_t zeit, std::int32_t datum, const TZeitraumVonBis& z)
{
    auto einer = [&](std::int32_t s, std::int32_t e, std::int32_t ds, std::int32_t de) {
        if (s == 0)
            return true;
        if (ds == 0)
            return s <= zeit && zeit <= e;
        if (datum < ds || (datum == ds && zeit < s) || datum > de || (datum == de && zeit > e))
            return false;
        return true;
    };
    bool ja = einer(z.zv1, z.zb1, z.dv1, z.db1);
    if (!ja && z.zv2 > 0)
        ja = einer(z.zv2, z.zb2, z.dv2, z.db2);
    if (!ja && z.zv3 > 0)
        ja = einer(z.zv3, z.zb3, z.dv3, z.db3);
    if (!ja && z.zv4 > 0)
        ja = einer(z.zv4, z.zb4, z.dv4, z.db4);
    return ja;
}

void TAlleRout::Deckblatt_ZaehlePunkte_im_Wertungszeitraum(const TContestRec& rec, const TZeitraumVonBis& z,
                                                           TdbContest& dbQSO)
{
    // A QSO on a band the log does not score on counts here no more than in
    // the log's totals.
    std::int32_t summe = 0;
    for (bool da = dbQSO.Erste(1, eDBLimitCache); da; da = dbQSO.Naechste(false, true))
        if (inzeit(dbQSO.clZeit(), dbQSO.clDatum(), z)
            && logBandPosition(rec, char16_t(static_cast<unsigned char>(dbQSO.clBandcode()))) > 0)
            summe += dbQSO.clPkt();
    pktges = summe;
}

// --- Entity numbers ---------------------------------------------------------------------

QString TAlleRout::adifNummer(const QString& dxcc)
{
    const auto it = m_adifNummern.constFind(dxcc);
    if (it != m_adifNummern.constEnd())
        return *it;
    // A table kept from a line before answers while its database is as it
    // was then: open, and nothing written or begun on it since (a prefix
    // update, a new data folder), so the rows it remembers still hold.
    // Within one job the table stays as it is.
    if (m_prefix && m_prefixPruefen && arPrefixStand(*m_prefix) != m_prefixStand)
        m_prefix.reset();
    m_prefixPruefen = false;
    if (!m_prefix)
        m_prefix = std::make_unique<TdbPrefix>(ePrefix, eTreiberSQLite);
    const QString nr = m_prefix->_FindeADIFNr(dxcc).trimmed();
    m_prefixStand = arPrefixStand(*m_prefix);
    m_adifNummern.insert(dxcc, nr);
    return nr;
}

void TAlleRout::vergissADIFNummern()
{
    vergissADIFNummernWerte();
    m_prefix.reset();
}

void TAlleRout::vergissADIFNummernWerte()
{
    m_adifNummern.clear();
    m_adifModi.clear();
    m_prefixPruefen = true;
}

} // namespace melvok
