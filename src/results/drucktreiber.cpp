// The result job drivers: cover sheet, QSO list (every list and export
// format), band list and multiplier check list, each over the results
// object once its job is set up.
#include "results/allerout.h"
#include "results/qsopuffer.h"
#include "results/deckblatt.h"
#include "results/formatteile.h"

#include "contest/tables/dbcontest.h"
#include "refdata/baender.h"
#include "settings/setups.h"
#include "ui/controls/meldungen.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace melvok {

namespace {

TContestKopf kopfVon(TdbContest& dbKopf)
{
    TContestKopf k{};
    dbKopf.getRecKopf(k);
    return k;
}

// Rows a walk of the jobs loads at a time: a whole log is read, and each
// load is one statement more.
constexpr int kJobFenster = 500;

// The log's QSO table, of the kind its header asks for. The jobs read every
// QSO from its record alone: the columns beside it are not read, but for
// the text date that the record of an old log may lack.
std::unique_ptr<TdbContest> qsoTabelle(TdbContest& dbKopf, const TContestKopf& kopf)
{
    auto t = std::make_unique<TdbContest>(dbKopf.GetQSOTyp(), kopf.Nummer, eTreiberSQLite);
    t->NurRecordLesen(true, {QStringLiteral("DatumS")});
    t->SetCacheLimit(kJobFenster);
    return t;
}

char16_t codeVon(char bc) { return char16_t(static_cast<unsigned char>(bc)); }

// Whether every read of the table since vorher (its count of failed reads
// then) succeeded. A walk that ended on a read error ends at a row short of
// the log's end: the job is marked so that its file is dropped.
// A QSO table that could not be opened (reported) is read as failed too,
// never as an empty log.
bool gelesen(TAlleRout& ar, TdbContest& t, int vorher)
{
    if (t.getDB() && t.Lesefehler() == vorher)
        return true;
    ar.logNichtGelesen();
    return false;
}

// What one list run shares between its header, body and end.
struct TListenLauf {
    TAlleRout& ar;
    const TContestRec& rec;
    const TZeitraumVonBis& zeitraum;
    TdbContest& dbKopf;
    TdbContest& dbKopfZus;
    TdbContest& qso;
    const TUKWKopfWerte& ukw;
    const TContestKopf kopf;
    bool alleBaender;
    int lesefehlerVorher = 0;
    // The log's records read by the width pass; the lines are made from
    // them instead of a walk of their own (nullptr: walk).
    TQSOPuffer* puffer = nullptr;
    bool ukwExchange = false;
    bool ediFlag = false;

    void Kopf(char16_t band)
    {
        ar.SetTopXY();
        switch (ar.Drucker) {
        case ePrinterContest_STF: ar.Liste_DruckeKopf_STF(rec, dbKopf, dbKopfZus); break;
        case ePrinterContest_ADIF: ar.Liste_DruckeKopf_ADIF(rec); break;
        case ePrinterContest_Cabrillo: ar.Liste_DruckeKopf_Cabrillo(rec, qso, dbKopf, dbKopfZus); break;
        case ePrinterContest_EDI:
            ar.Liste_DruckeKopf_EDI(rec, dbKopf, qso, band, ukw.opKlasse, ukw.ant, ukw.trx, ukw.pwr, ukw.bandText,
                                    ukw.dok, ediFlag);
            break;
        case ePrinterContest_CSV_UKW: ar.Liste_DruckeKopf_CSV_UKW(rec, dbKopf, ukwExchange); break;
        default: ar.Liste_DruckeKopf_Papier(rec, dbKopf, band); break;
        }
    }

    bool Zeilen(char16_t band)
    {
        const char typ = kopf.typ;
        bool vollrst = true;
        if (ar.Drucker == ePrinterContest_ADIF && typ != 'A' && typ != 19 && oMessages)
            vollrst = oMessages->hpJaNeinFrage(QStringLiteral("Export"), QString(),
                                               QStringLiteral("Von der Kontrollnummer nur RS(T) exportieren?"), true);
        if (ar.TestSeitenende())
            Kopf(band);
        std::int32_t zaehler = 0;
        int laengste = 0;
        const bool nachBand = alleBaender || band != 0;
        auto jedesQSO = [&](auto zeileVon) {
            if (puffer) {
                for (int i = 0; i < puffer->anzahl(); ++i) {
                    puffer->lade(i);
                    zeileVon();
                }
                return;
            }
            for (bool da = qso.Erste(1, eDBLimitCache); da; da = qso.Naechste(false, true))
                zeileVon();
        };
        jedesQSO([&] {
            if (ar.TestSeitenende())
                Kopf(band);
            if (!TAlleRout::inzeit(qso.clZeit(), qso.clDatum(), zeitraum))
                return;
            if (nachBand && codeVon(qso.clBandcode()) != band)
                return;
            ++zaehler;
            QString zeile;
            switch (ar.Drucker) {
            case ePrinterContest_STF: zeile = ar.Liste_GetZeile_STF(rec, dbKopf, qso); break;
            case ePrinterContest_ADIF: zeile = ar.Liste_GetZeile_ADIF(vollrst, rec, dbKopf, qso); break;
            case ePrinterContest_Cabrillo: zeile = ar.Liste_GetZeile_Cabrillo(rec, dbKopf, qso); break;
            case ePrinterContest_EDI: zeile = ar.Liste_GetZeile_EDI(rec, dbKopf, qso, ediFlag); break;
            case ePrinterContest_CSV_UKW: zeile = ar.Liste_GetZeile_CSV_UKW(rec, dbKopf, qso, ukwExchange); break;
            default: zeile = ar.Liste_GetZeile_Papier_ELog_CSV(zaehler, rec, dbKopf, qso); break;
            }
            ar.StrOut(zeile);
            laengste = std::max<int>(laengste, int(zeile.trimmed().size()));
        });
        // A walk that broke off gets no end lines: the job failed.
        if (!gelesen(ar, qso, lesefehlerVorher))
            return false;
        switch (ar.Drucker) {
        case ePrinterContest_STF: ar.Liste_DruckeEnde_STF(rec, dbKopf); break;
        case ePrinterContest_Cabrillo: ar.Liste_DruckeEnde_Cabrillo(rec, dbKopf); break;
        case ePrinterContest_Papier:
        case ePrinterContest_ELog:
            if (!alleBaender) {
                if (ar.TestSeitenende())
                    Kopf(band);
                ar.Liste_DruckeEnde_Papier_ELog(laengste, rec, dbKopf, dbKopfZus);
            }
            break;
        default: break;
        }
        return true;
    }

    // Between two band blocks: a new page on paper, four blank lines in an
    // E-Log file.
    void Leerzeile()
    {
        if (ar.Drucker == ePrinterContest_Papier) {
            ar.NeueSeite();
        } else if (ar.Drucker == ePrinterContest_ELog) {
            for (int i = 0; i < 4; ++i)
                ar.StrOut(QString());
        }
    }
};

} // namespace

bool DruckeDeckblatt(const TContestRec& rec, const TZeitraumVonBis& zeitraum, TdbContest& dbKopf,
                     TdbContest& dbKopfZus)
{
    if (!oAlleRout)
        return false;
    TAlleRout& ar = *oAlleRout;
    ar.SetTopXY();
    const TContestKopf kopf = kopfVon(dbKopf);
    // The E-Log total file writes the QSO list after this sheet (a naval
    // log its band lists instead): the sheet's first walk keeps the records
    // for it, so the job reads the log once. Its order is the list's (key 1).
    std::unique_ptr<TdbContest> eigene = qsoTabelle(dbKopf, kopf);
    std::unique_ptr<TQSOLauf> lauf;
    if (ar.wasdrucken == eDruckContest_EGesamt && kopf.typ != 'i')
        lauf = std::make_unique<TQSOLauf>(std::move(eigene), kopf.Nummer);
    TdbContest* const qso = lauf ? lauf->tabelle.get() : eigene.get();
    const int lesefehler = qso->Lesefehler();
    const TDeckblattODX odxWerte = deckblattODXLocDXCC(
        *qso, lauf ? std::function<void()>([&lauf] { lauf->puffer.merke(); }) : std::function<void()>());
    const std::int32_t anzLoc = odxWerte.locAnz, anzDXCC = odxWerte.dxccAnz;
    const QString odx = odxWerte.odxText;
    QString zdok;
    if (kopf.typ == 'o')
        ar.Deckblatt_Vorbereitung_VFDBTage(zdok, dbKopf, *qso);
    TArrLongint255 qsos{}, multis{}, punkte{}, leer{};
    if (kopf.typ == 'i')
        ar.Deckblatt_Vorbereitung_Naval(qsos, multis, punkte, dbKopf, *qso);
    ar.Deckblatt_Drucke_Adresse();
    ar.Deckblatt_Drucke_Titel(rec);
    ar.Deckblatt_Drucke_Nummern(rec, dbKopf);
    ar.Deckblatt_Drucke_Teilnahmeart(nullptr, rec, dbKopf);
    ar.Deckblatt_Drucke_KopfWeitere(rec, dbKopf);
    ar.Deckblatt_ZaehleGesamt(rec, dbKopf, dbKopfZus);
    const std::int64_t anfaenge = std::int64_t(zeitraum.zv1) + zeitraum.zv2 + zeitraum.zv3 + zeitraum.zv4;
    const std::int64_t enden = std::int64_t(zeitraum.zb1) + zeitraum.zb2 + zeitraum.zb3 + zeitraum.zb4;
    if (anfaenge > 0 && enden > 0) {
        ar.Deckblatt_ZaehlePunkte_im_Wertungszeitraum(rec, zeitraum, *qso);
        ar.Deckblatt_DruckeWertungszeitraum(zeitraum);
    }
    if (rec.MultiPro == 0 || rec.MultiPro == 2 || kopf.typ == 'i') {
        ar.Deckblatt_DruckeTabelle_Titelzeile(rec);
        for (int pos = 1; pos <= 100; ++pos)
            ar.Deckblatt_DruckeTabelle_Bandzeile(pos, rec, qsos, punkte, multis, leer, leer, leer, dbKopf, dbKopfZus);
        ar.Deckblatt_DruckeLinie(rec);
        if (!rec.MultiMalPunkteProBand) {
            ar.Deckblatt_DruckeSummenzeile(rec);
            ar.Deckblatt_DruckeLinie(rec);
        }
    }
    ar.Deckblatt_DruckeEndergebnis(rec, dbKopf, dbKopfZus, *qso);
    ar.Deckblatt_DruckeLinie(rec);
    ar.StrOut(QStringLiteral(" "));
    ar.Deckblatt_DruckeZusatz(rec, anzDXCC, anzLoc, odx, QString(), zdok, QString(), QString(), QString(), dbKopf);
    ar.Deckblatt_DruckeErklaerung(rec, dbKopf);
    // A sheet whose reads failed keeps nothing: the list reads the log
    // itself.
    if (gelesen(ar, *qso, lesefehler))
        ar.behaltenerLauf = std::move(lauf);
    return false;
}

bool DruckeQSOListe(const TContestRec& rec, const TZeitraumVonBis& zeitraum, TdbContest& dbKopf,
                    TdbContest& dbKopfZus, const TUKWKopfWerte& ukw, bool alleBaender, char16_t band)
{
    if (!oAlleRout)
        return true;
    TAlleRout& ar = *oAlleRout;
    ar.Deckblatt_ZaehleGesamt(rec, dbKopf, dbKopfZus);
    const TContestKopf kopf = kopfVon(dbKopf);
    auto qso = qsoTabelle(dbKopf, kopf);
    const int lesefehler = qso->Lesefehler();
    if (zeitraum.zv1 > 0 && zeitraum.zb1 > 0)
        ar.Deckblatt_ZaehlePunkte_im_Wertungszeitraum(rec, zeitraum, *qso);
    // ADIF, EDI and the VHF CSV use no column widths; the other lists
    // measure them in a walk that keeps the records for their lines.
    TQSOPuffer puffer(*qso);
    const bool mitBreiten = ar.Drucker != ePrinterContest_ADIF && ar.Drucker != ePrinterContest_EDI
                            && ar.Drucker != ePrinterContest_CSV_UKW;
    // The cover sheet of this job kept its walk over the same log: the
    // widths and lines come from its records.
    std::unique_ptr<TQSOLauf> behalten = std::move(ar.behaltenerLauf);
    if (behalten && !(mitBreiten && behalten->logNummer == kopf.Nummer))
        behalten.reset();
    if (behalten)
        ar.Liste_GetSpaltenbreiten(rec, *behalten);
    else if (mitBreiten)
        ar.Liste_GetSpaltenbreiten(rec, *qso, [&puffer] { puffer.merke(); });
    if (!gelesen(ar, *qso, lesefehler))
        return true;
    TListenLauf lauf{ar, rec, zeitraum, dbKopf, dbKopfZus, behalten ? *behalten->tabelle : *qso, ukw, kopf,
                     alleBaender, behalten ? behalten->tabelle->Lesefehler() : lesefehler};
    if (behalten)
        lauf.puffer = &behalten->puffer;
    else if (mitBreiten)
        lauf.puffer = &puffer;
    lauf.ukwExchange = kopf.stdInsideDL_ukwExchangeTyp == 3 && kopf.typ == '0';

    bool geschrieben = false;
    if (!alleBaender && band == 0 && ar.Drucker == ePrinterContest_EDI) {
        // A REG1TEST file holds one band: a log with several bands gets one
        // file per band, named after the chosen file and the band.
        const bool nichtGeschrieben = ar.Liste_DruckeEDI_JeBand(rec, zeitraum, dbKopf, *qso, ukw.opKlasse, ukw.ant,
                                                               ukw.trx, ukw.pwr, ukw.bandText, ukw.dok);
        return !gelesen(ar, *qso, lesefehler) || nichtGeschrieben;
    } else if (!alleBaender) {
        lauf.Kopf(band);
        geschrieben = lauf.Zeilen(band);
    } else {
        bool erster = true;
        for (int pos = 1; pos <= 100; ++pos) {
            const char16_t code = rec.BandArray[pos];
            if (code == 0)
                continue;
            if (!erster)
                lauf.Leerzeile();
            erster = false;
            lauf.Kopf(code);
            geschrieben = true;
            if (!lauf.Zeilen(code))
                break;
        }
    }
    // A file whose lines could not all be written was not written.
    return !(geschrieben && ar.dateiOhneFehler());
}

bool DruckeBandListe(const TContestRec& rec, const TZeitraumVonBis& zeitraum, TdbContest& dbKopf,
                     TdbContest& dbKopfZus)
{
    return DruckeQSOListe(rec, zeitraum, dbKopf, dbKopfZus, TUKWKopfWerte{}, true, 0);
}

namespace {

// The multiplier check list: one row per DOK or entity, one cell per band.
struct TMultiListe {
    TAlleRout& ar;
    const TContestRec& rec;
    const TContestKopf& kopf;
    std::array<QString, 256> zellen;

    void Seitenkopf()
    {
        ar.SetTopXY();
        const QString wer = rec.SWLMode ? formatteile::hoererKennung(kopf.Call.str()) : kopf.Call.str();
        QString titel = (rec.Druckcaption.str() + QStringLiteral(" Multiplier Check List   ") + wer)
                            .leftJustified(65, QLatin1Char(' '), true);
        if (ar.Drucker == ePrinterContest_Papier)
            titel += QStringLiteral("Page :") + QString::number(ar.seitenNummer());
        ar.setBold();
        ar.StrOut(titel);
        ar.setNormal();
        ar.StrOut(QStringLiteral(" "));
        ar.StrOut(QStringLiteral(" "));
        QString z = ar.FS(QStringLiteral("Multi"), 8);
        for (int pos = 1; pos <= 100; ++pos) {
            const char16_t code = rec.BandArray[pos];
            if (code != 0)
                z += ar.FS(oBaender ? oBaender->Code2BandName(QChar(code), false) : QString(), 13);
        }
        ar.StrOut(z);
        ar.StrOut(QStringLiteral(" "));
    }

    bool hatCall() const
    {
        for (const QString& z : zellen)
            if (!z.isEmpty())
                return true;
        return false;
    }

    void Zeile(const QString& gruppe)
    {
        if (hatCall()) {
            if (ar.TestSeitenende())
                Seitenkopf();
            QString z = ar.FS(gruppe, 8);
            for (int pos = 1; pos <= 100; ++pos) {
                const char16_t code = rec.BandArray[pos];
                if (code != 0 && code < 256)
                    z += ar.FS(zellen[code], 13);
            }
            ar.StrOut(z);
        }
        for (QString& z : zellen)
            z.clear();
    }

    // Whether a QSO's entity counts as a multiplier of this contest.
    bool zaehlt(const QString& dxcc, const QString& kontinent) const
    {
        if (dxcc == QLatin1String("DL") && !rec.MultiSet.contains(eMultiDXCCDL))
            return false;
        if (rec.MultiSet.contains(eMultiDXCCnurEU) && kontinent != QLatin1String("EU"))
            return false;
        if (rec.MultiSet.contains(eMultiDXCCnichtEU) && kontinent == QLatin1String("EU"))
            return false;
        return true;
    }

    // One group walk: key is the DOK (dok) or the entity.
    void Gruppen(TdbContest& qso, int schluessel, bool dok)
    {
        QString gruppe;
        QString gruppeGanz;
        for (bool da = qso.Erste(schluessel, eDBLimitCache); da; da = qso.Naechste(false, true)) {
            const char bc = qso.clBandcode();
            if (bc == 0 || bc == ' ')
                continue;
            const QString schl = (dok ? qso.clDOK() : qso.clDXCC()).trimmed();
            // An entity that does not count in this contest stays off the
            // list altogether.
            if (!dok && !zaehlt(schl, qso.clCont().trimmed()))
                continue;
            if (schl != gruppeGanz) {
                Zeile(gruppe);
                gruppeGanz = schl;
                gruppe = schl.left(6);
            }
            QString& zelle = zellen[static_cast<unsigned char>(bc)];
            if (!schl.isEmpty() && zelle.isEmpty())
                zelle = qso.clCALL().trimmed().left(12);
        }
        Zeile(gruppe);
    }
};

} // namespace

bool DruckeMultiListe(const TContestRec& rec, TdbContest& dbKopf)
{
    if (!oAlleRout)
        return false;
    const TContestKopf kopf = kopfVon(dbKopf);
    auto qso = qsoTabelle(dbKopf, kopf);
    const int lesefehler = qso->Lesefehler();
    TMultiListe liste{*oAlleRout, rec, kopf, {}};
    liste.Seitenkopf();
    if (rec.MultiSet.contains(eMultiDOK) || rec.MultiSet.contains(eMultiArea) || rec.MultiSet.contains(eMultiLDK))
        liste.Gruppen(*qso, 18, true);
    if (gelesen(*oAlleRout, *qso, lesefehler) && rec.MultiSet.contains(eMultiDXCC))
        liste.Gruppen(*qso, 5, false);
    return !gelesen(*oAlleRout, *qso, lesefehler);
}

} // namespace melvok
