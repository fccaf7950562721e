// The results object's cover-sheet and contest-format routines: each hands
// its lines to the output engine through the line target of the formats.
#include "results/allerout.h"

#include "contest/tables/dbcontest.h"
#include "core/dates/hpdates.h"
#include "refdata/baender.h"
#include "results/cabrillo.h"
#include "results/deckblatt.h"
#include "results/edi.h"
#include "results/qsopuffer.h"
#include "results/stf.h"

#include <QSaveFile>

#include <map>
#include <vector>

namespace melvok {

namespace {

// Adapter between the format writers and the output engine: the writers know TErgebnisZeilen
// alone, and each text, bold switch and paper question they raise ends at the TAlleRout behind it.
// It keeps a bare reference and no state of its own, so the methods below build one on the stack
// for each call; it must not outlive its TAlleRout.
class TAlleRoutZeilen final : public TErgebnisZeilen {
public:
    explicit TAlleRoutZeilen(TAlleRout& ar) : m_ar(ar) {}
    void zeile(const QString& text) override { m_ar.StrOut(text, true, true); }
    void fett(bool an) override
    {
        if (an)
            m_ar.setBold();
        else
            m_ar.setNormal();
    }
    // Asked of the object at each call, so a writer sees the Drucker value of that moment, not the
    // one at construction.
    bool papier() const override { return m_ar.Drucker == ePrinterContest_Papier; }

private:
    TAlleRout& m_ar;
};

// Takes a copy of the counters. What a writer changes in it stays without effect on the object
// unless summenZurueck carries it back.
TErgebnisSummen summenVon(const TAlleRout& ar)
{
    TErgebnisSummen s;
    s.qsoges = ar.qsoges;
    s.pktges = ar.pktges;
    s.multges = ar.multges;
    s.zcmultiges = ar.zcmultiges;
    s.zcmulti2ges = ar.zcmulti2ges;
    s.zcmulti3ges = ar.zcmulti3ges;
    // Before the widths are measured a call column of 8 stands.
    s.MaxCall = ar.MaxCall > 0 ? ar.MaxCall : 8;
    s.englisch = ar.englisch;
    return s;
}

// Points and multipliers alone go back. Other changes to the copy are dropped, and so the
// substitute call width of 8 does not become the object's MaxCall.
void summenZurueck(TAlleRout& ar, const TErgebnisSummen& s)
{
    ar.pktges = s.pktges;
    ar.multges = s.multges;
}

// A writer that settles the totals: it starts from the output's counters,
// and the points and multipliers it works out go back into them.
template <typename Schreiber>
void mitSummen(TAlleRout& ar, Schreiber&& schreibe)
{
    TAlleRoutZeilen z(ar);
    TErgebnisSummen s = summenVon(ar);
    schreibe(z, s);
    // Runs after the writer has returned: code that reads the totals from ar itself during the
    // call still finds the old values.
    summenZurueck(ar, s);
}

// One period's text: the parts whose value is above 0.
QString zeitraumText(std::int32_t zv, std::int32_t zb, std::int32_t dv, std::int32_t db)
{
    // With all four values set the text reads "date time - date time"; the dash comes with the
    // start time. Four zeros give an empty text, by which Deckblatt_DruckeWertungszeitraum knows
    // an unused period.
    QString t;
    if (dv > 0) t += ToDates::DateToDateString(dv, PicDatum) + QLatin1Char(' ');
    if (zv > 0) t += ToDates::TimeToTimeString(zv, PicZeit) + QStringLiteral(" - ");
    if (db > 0) t += ToDates::DateToDateString(db, PicDatum) + QLatin1Char(' ');
    if (zb > 0) t += ToDates::TimeToTimeString(zb, PicZeit);
    return t;
}

} // namespace

// --- Cover sheet -------------------------------------------------------------------------

void TAlleRout::Deckblatt_Get_GesODX_Loc_DXCC(std::int32_t& bestPunkte, std::int32_t& anzLoc, std::int32_t& anzDXCC,
                                              QString& odxText, TdbContest&, TdbContest& dbQSO)
{
    // One call yields all four results, and all four arguments are overwritten, whatever they held
    // before.
    const TDeckblattODX r = deckblattODXLocDXCC(dbQSO);
    bestPunkte = r.bestPunkte;
    anzLoc = r.locAnz;
    anzDXCC = r.dxccAnz;
    odxText = r.odxText;
}

void TAlleRout::Deckblatt_Vorbereitung_VFDBTage(QString& zdok, TdbContest& dbKopf, TdbContest& dbQSO)
{
    zdok = deckblattZDOK(dbKopf, dbQSO);
}

void TAlleRout::Deckblatt_Vorbereitung_Naval(TArrLongint255& qsos, TArrLongint255& multis, TArrLongint255& punkte,
                                             TdbContest& dbKopf, TdbContest& dbQSO)
{
    deckblattNaval(qsos, multis, punkte, dbKopf, dbQSO);
}

void TAlleRout::Deckblatt_Drucke_Adresse()
{
    TAlleRoutZeilen z(*this);
    deckblattAdresse(z, englisch);
}

void TAlleRout::Deckblatt_Drucke_Titel(const TContestRec& rec)
{
    TAlleRoutZeilen z(*this);
    deckblattTitel(z, rec);
}

void TAlleRout::Deckblatt_Drucke_Nummern(const TContestRec& rec, TdbContest& dbKopf)
{
    TAlleRoutZeilen z(*this);
    deckblattNummern(z, englisch, rec, dbKopf);
}

void TAlleRout::Deckblatt_Drucke_Teilnahmeart(const QString* kategorie, const TContestRec& rec, TdbContest& dbKopf)
{
    TAlleRoutZeilen z(*this);
    deckblattTeilnahmeart(z, englisch, kategorie, rec, dbKopf);
}

void TAlleRout::Deckblatt_Drucke_KopfWeitere(const TContestRec& rec, TdbContest& dbKopf)
{
    TAlleRoutZeilen z(*this);
    deckblattKopfWeitere(z, rec, dbKopf);
}

// Prints one line for each period in use, up to four. The label is 17 characters long and is
// padded to 18; later lines start with 18 blanks instead, so the periods stand below each other.
void TAlleRout::Deckblatt_DruckeWertungszeitraum(const TZeitraumVonBis& zr)
{
    const QString texte[4] = {zeitraumText(zr.zv1, zr.zb1, zr.dv1, zr.db1), zeitraumText(zr.zv2, zr.zb2, zr.dv2, zr.db2),
                              zeitraumText(zr.zv3, zr.zb3, zr.dv3, zr.db3), zeitraumText(zr.zv4, zr.zb4, zr.dv4, zr.db4)};
    bool erster = true;
    for (const QString& t : texte) {
        // An unused period leaves erster as it is, so the label goes to the first period that has
        // text: with period 1 empty and period 2 set, period 2 carries it. With no period set,
        // nothing is printed.
        if (t.isEmpty())
            continue;
        StrOut((erster ? QStringLiteral("Wertungszeitraum:").leftJustified(18) : QString(18, QLatin1Char(' '))) + t);
        erster = false;
    }
}

void TAlleRout::Deckblatt_DruckeTabelle_Titelzeile(const TContestRec& rec)
{
    TAlleRoutZeilen z(*this);
    deckblattTitelzeile(z, englisch, rec);
}

void TAlleRout::Deckblatt_DruckeTabelle_Bandzeile(int pos, const TContestRec& rec, const TArrLongint255& qsos,
                                                  const TArrLongint255& punkte, const TArrLongint255& multis,
                                                  const TArrLongint255&, const TArrLongint255&, const TArrLongint255&,
                                                  TdbContest& dbKopf, TdbContest& dbKopfZus)
{
    TAlleRoutZeilen z(*this);
    // Points come before multipliers here, while Deckblatt_Vorbereitung_Naval has multipliers
    // before points. The arrays share one type, so a swap would compile unnoticed.
    deckblattBandzeile(z, pos, rec, qsos, punkte, multis, dbKopf, dbKopfZus);
}

void TAlleRout::Deckblatt_DruckeLinie(const TContestRec& rec)
{
    TAlleRoutZeilen z(*this);
    deckblattLinie(z, rec);
}

void TAlleRout::Deckblatt_DruckeSummenzeile(const TContestRec& rec)
{
    TAlleRoutZeilen z(*this);
    // Prints from a copy and writes nothing back. It shows the totals as they stand at this
    // moment, so its place before or after Deckblatt_DruckeEndergebnis, which can change points
    // and multipliers, matters.
    deckblattSummenzeile(z, summenVon(*this), rec);
}

void TAlleRout::Deckblatt_DruckeEndergebnis(const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbKopfZus,
                                            TdbContest& dbQSO)
{
    // Goes through mitSummen because the final result may change the totals; later output then
    // starts from the changed points and multipliers.
    mitSummen(*this, [&](TAlleRoutZeilen& z, TErgebnisSummen& s) {
        deckblattEndergebnis(z, s, rec, dbKopf, dbKopfZus, dbQSO);
    });
}

// The DXCC count stands before the locator count, the other way round than in
// Deckblatt_Get_GesODX_Loc_DXCC. Both are plain integers, so the compiler does not catch a mix-up.
void TAlleRout::Deckblatt_DruckeZusatz(const TContestRec& rec, std::int32_t anzDXCC, std::int32_t anzLoc,
                                       const QString& odxText, const QString&, const QString& zdok, const QString&,
                                       const QString&, const QString&, TdbContest& dbKopf)
{
    TAlleRoutZeilen z(*this);
    deckblattZusatz(z, rec, anzDXCC, anzLoc, odxText, zdok, dbKopf);
}

void TAlleRout::Deckblatt_DruckeErklaerung(const TContestRec& rec, TdbContest& dbKopf)
{
    TAlleRoutZeilen z(*this);
    deckblattErklaerung(z, englisch, rec, dbKopf);
}

// --- STF1 ----------------------------------------------------------------------------------

void TAlleRout::Liste_DruckeKopf_STF(const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbKopfZus)
{
    TAlleRoutZeilen z(*this);
    stfKopf(z, summenVon(*this), QString(), rec, dbKopf, dbKopfZus);
}

QString TAlleRout::Liste_GetZeile_STF(const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbQSO)
{
    return stfZeile(summenVon(*this), rec, dbKopf, dbQSO);
}

void TAlleRout::Liste_DruckeEnde_STF(const TContestRec&, TdbContest&)
{
    TAlleRoutZeilen z(*this);
    stfEnde(z);
}

// --- Cabrillo ------------------------------------------------------------------------------

void TAlleRout::Liste_DruckeKopf_Cabrillo(const TContestRec& rec, TdbContest& dbQSO, TdbContest& dbKopf,
                                          TdbContest& dbKopfZus)
{
    mitSummen(*this, [&](TAlleRoutZeilen& z, TErgebnisSummen& s) {
        // This method takes dbQSO first, cabrilloKopf takes it last. All three tables have the
        // same type, so the order must be kept by hand.
        cabrilloKopf(z, s, rec, dbKopf, dbKopfZus, dbQSO);
    });
}

QString TAlleRout::Liste_GetZeile_Cabrillo(const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbQSO)
{
    // Each line takes a fresh copy of the totals, so lines fetched after the header see the points
    // and multipliers it left in the object.
    return cabrilloZeile(summenVon(*this), rec, dbKopf, dbQSO);
}

void TAlleRout::Liste_DruckeEnde_Cabrillo(const TContestRec&, TdbContest&)
{
    TAlleRoutZeilen z(*this);
    cabrilloEnde(z);
}

// --- EDI -----------------------------------------------------------------------------------

void TAlleRout::Liste_DruckeKopf_EDI(const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbQSO, char16_t band,
                                     int opKlasse, const QString& ant, const QString& trx, const QString& pwr,
                                     const QString& bandText, const QString& dok, bool& ediFlag)
{
    // Filled by position, and the order is not that of this method's parameters. Five of the six
    // members are given strings, so a swapped pair would compile and land in the wrong header
    // field.
    const TEdiVorgaben v{dok, bandText, pwr, trx, ant, opKlasse};
    mitSummen(*this, [&](TAlleRoutZeilen& z, TErgebnisSummen& s) {
        ediKopf(z, s, rec, dbKopf, dbQSO, band, v, ediFlag);
    });
}

QString TAlleRout::Liste_GetZeile_EDI(const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbQSO, bool ediFlag)
{
    return ediZeile(rec, dbKopf, dbQSO, ediFlag);
}

// Turns the output to the file of the next band. The first call drops the file of the whole log,
// later calls complete the band file before. False means the job cannot go on; the error has then
// been passed to meldeSchreibfehler.
bool TAlleRout::ediBandDateiOeffnen(const QString& name, bool ersteBand)
{
    if (ersteBand) {
        // The file of the whole log stays unwritten: every band gets its own.
        if (m_datei) {
            // After cancelWriting, commit of a QSaveFile discards the temporary file instead of
            // renaming it, so a file already under the target name keeps its content.
            m_datei->cancelWriting();
            m_datei->commit();
            m_datei.reset();
        }
        // Text still buffered from before must not run into the first band's file.
        m_puffer.clear();
    } else if (!dateiAbschliessen()) {
        meldeSchreibfehler();
        return false;
    }
    bool verweigert = false;
    if (!oeffneZielDatei(name, verweigert)) {
        m_schreibFehler = true;
        // A refused file has been named to the operator already.
        m_fehlerGemeldet = m_fehlerGemeldet || verweigert;
        // On failure DateiName holds the failed name alone, in place of the list of files gathered
        // so far.
        DateiName = name;
        meldeSchreibfehler();
        return false;
    }
    // The done message names every file of the job.
    DateiName = ersteBand ? name : DateiName + QStringLiteral(", ") + name;
    return true;
}

// Writes the EDI log with a file for each band. True means the job failed: a read error in the
// walk, a band file that could not be opened, or a fault reported by dateiOhneFehler.
bool TAlleRout::Liste_DruckeEDI_JeBand(const TContestRec& rec, const TZeitraumVonBis& zeitraum, TdbContest& dbKopf,
                                       TdbContest& dbQSO, int opKlasse, const QString& ant, const QString& trx,
                                       const QString& pwr, const QString& bandText, const QString& dok)
{
    // One walk: the counts of every band, and the records kept for the
    // lines. A walk that ends on a read error ends the job before any file
    // is put in place.
    const int lesefehler = dbQSO.Lesefehler();
    TQSOPuffer puffer(dbQSO);
    TEdiZaehlungen zaehlungen = ediZaehlungen(dbKopf, dbQSO, [&puffer] { puffer.merke(); });
    // Compared with the value from before the walk, so a read error from earlier use of the table
    // does not end this job.
    if (dbQSO.Lesefehler() != lesefehler) {
        logNichtGelesen();
        return true;
    }
    std::vector<char16_t> baender;
    // From the highest band index down; this order decides the order of the files and which band
    // the dialog is filled for. count is used because operator[] would create an entry for a band
    // without QSOs.
    for (int i = oBaender->MaxIndex(); i >= oBaender->MinIndex(); --i) {
        const char16_t c = oBaender->Index2BandCode(i).unicode();
        if (zaehlungen.jeBand.count(c))
            baender.push_back(c);
    }
    const TEdiVorgaben v{dok, bandText, pwr, trx, ant, opKlasse};
    // The dialog once, for the first band; the other files take its values.
    TUhfTeilnehmerWerte w = ediDialogWerte(rec, dbKopf, baender.empty() ? char16_t(0) : baender.front(), v);
    const bool mitDok = ediDialog(w, dbKopf);

    // Then every record, kept from the walk, into the lines of its band.
    std::map<char16_t, QStringList> zeilen;
    // The points of the records each band's file holds.
    std::map<char16_t, std::int64_t> punkte;
    for (int i = 0; i < puffer.anzahl(); ++i) {
        puffer.lade(i);
        // A QSO outside the period gives its band neither a line nor points.
        if (!inzeit(dbQSO.clZeit(), dbQSO.clDatum(), zeitraum))
            continue;
        // The step through unsigned char keeps codes above 127 intact: where char is signed, 0xE4
        // is -28 and would widen to 0xFFE4 instead of 0x00E4, and miss its band's key.
        const char16_t bc = char16_t(static_cast<unsigned char>(dbQSO.clBandcode()));
        zeilen[bc] << Liste_GetZeile_EDI(rec, dbKopf, dbQSO, mitDok);
        punkte[bc] += dbQSO.clPkt();
    }

    TAlleRoutZeilen ziel(*this);
    TErgebnisSummen s = summenVon(*this);
    // Takes the counts by value, so setting anzahl leaves zaehlungen untouched. s and w are
    // captured by reference: the caller must set them for the band before the call.
    auto schreibe = [&](TEdiZaehlung z, const QStringList& z2) {
        SetTopXY();
        // The counts name exactly the records written.
        z.anzahl = std::int32_t(z2.size());
        ediKopfSchreiben(ziel, s, rec, dbKopf, z, w);
        for (const QString& zeile : z2)
            StrOut(zeile);
    };
    // With one band or none, the output stays in the file already open and DateiName is unchanged.
    // Without a band the header is written from the overall counts with 0 records and no lines
    // follow.
    if (baender.size() <= 1) {
        const char16_t b = baender.empty() ? char16_t(0) : baender.front();
        schreibe(b ? zaehlungen.jeBand[b] : zaehlungen.alle, b ? zeilen[b] : QStringList());
        summenZurueck(*this, s);
        return !dateiOhneFehler();
    }
    // The band names are derived from this copy, because ediBandDateiOeffnen turns DateiName into
    // a growing list: after two bands it reads "name1, name2".
    const QString datei = DateiName;
    bool erster = true;
    const TErgebnisSummen ganzesLog = s;
    for (char16_t b : baender) {
        if (!ediBandDateiOeffnen(ediBandDatei(datei, b), erster))
            return true;
        erster = false;
        // The one dialog value that changes from file to file; it must be set before schreibe,
        // which passes w to the header.
        w.pband = oBaender->BandCode2Freqname(QChar(b));
        // A band's file claims that band's points and QSOs, not the whole
        // log's.
        s = ganzesLog;
        // The sum is kept in 64 bits and narrowed here. A band with no QSO in the period gets 0
        // points and an empty list, since operator[] creates the entry.
        s.pktges = std::int32_t(punkte[b]);
        schreibe(zaehlungen.jeBand[b], zeilen[b]);
    }
    // s still holds the last band's points. With bands of 120 and 80 points it would put 80 into
    // the object; the copy from before the loop brings back the whole log's totals.
    s = ganzesLog;
    summenZurueck(*this, s);
    return !dateiOhneFehler();
}

} // namespace melvok
