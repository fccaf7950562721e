#pragma once
// TAlleRout: the results object. Every printout and export of a contest
// log goes through it: it knows the current job and its output target, the
// English flag, the print position on the page or the open export file,
// the log totals and the column widths of the lists. A line goes either to
// the printer canvas (paper) or, as one text line in Windows-1252 with
// CR LF, into the export file.
//
// The export file is written beside its target and put in place only when
// every byte landed, so a failed or aborted export never leaves half a file
// where the last good one stood. One global instance, oAlleRout.

#include "contest/definitions/contesttype.h"
#include "shell/druckcontest.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class QSaveFile;

namespace melvok {

class TdbContest;
class TdbPrefix;
struct TQSOLauf;

// The message of a file that was not written (an export, the notes
// editor's save): the file named, the file that stood there kept (a new
// one is put in place only whole), what else stays as it was (bleibt, when
// given), and the file system's reason (grund) below.
QString dateiNichtGeschriebenMeldung(const QString& datei, const QString& grund, const QString& bleibt = {});

class TAlleRout {
public:
    TAlleRout();
    ~TAlleRout();
    TAlleRout(const TAlleRout&) = delete;
    TAlleRout& operator=(const TAlleRout&) = delete;

    // --- Fields ----------------------------------------------------------------
    std::int32_t aktpixx = 0;   // print position, printer pixels
    std::int32_t aktpixy = 0;
    std::int32_t lineheight = 0;
    double printerpixelsperinch = 0;
    std::int32_t linksrand = 0;
    enumDruckContest wasdrucken = eDruckContest_PapierDeckblatt;
    QString DateiName;          // the export file the operator chose
    std::int32_t zcmultiges = 0, zcmulti2ges = 0, zcmulti3ges = 0;
    std::int32_t multges = 0, pktges = 0, qsoges = 0;
    std::int32_t MaxRSTs = 0, MaxRSTr = 0, MaxCall = 0, MaxPkt = 0;
    std::int32_t MaxCMulti = 0, MaxCMulti2 = 0, MaxCMulti3 = 0;
    enumPrinterContest Drucker = ePrinterContest_Papier;
    bool englisch = false;

    // --- Output engine -----------------------------------------------------------
    // The target of the job; on paper the print dialog. False only when the
    // operator cancels the print dialog (or the print job cannot start).
    [[nodiscard]] bool InitDrucker(enumDruckContest job);
    // For a file job: the save dialog and the file. True for a job without
    // a file; False when cancelled (DateiName stays) or not created.
    [[nodiscard]] bool InitDatei(enumDruckContest job, TdbContest& dbKopf, const TContestRec& rec, char16_t band);
    void SetTopXY();
    // On paper: True when a new page was started (fewer than two lines left).
    bool TestSeitenende();
    void StrOut(const QString& text, bool neuzeile = true, bool linefeed = true);
    // A field of a list line: trimmed for ADIF, CSV and VHF CSV, otherwise
    // cut or filled with blanks to width.
    QString FS(const QString& text, int width) const;
    void setBold();
    void setBoldUnderline();
    void setNormal();
    // A new printer page (paper only).
    void NeueSeite();
    void Entferne_Drucker();
    // Ends a file job: the file is put in place (a write error is reported).
    void Entferne_Datei(const TContestRec& rec);
    // The done message; a file that could not be written all through is
    // reported instead, and then no done message follows.
    void FertigMeldung();

    // The printer's current page number (paper jobs).
    int seitenNummer() const;
    // True while an export file is open.
    bool dateiOffen() const { return m_datei != nullptr; }
    // False once a line of the open file could not be written, or once the
    // log could not be read all through for the job.
    bool dateiOhneFehler() const { return !m_schreibFehler && !m_logNichtGelesen; }
    // A walk over the log for the current job ended on a read error (the
    // data layer has reported it): the job's file is dropped at its end and
    // the operator told so, never the done message.
    void logNichtGelesen() { m_logNichtGelesen = true; }
    bool logGelesen() const { return !m_logNichtGelesen; }
    // The data layer's text of the failure that ended a walk over the log
    // (its own window held back): True when the job's message, that its file
    // was not written, is still to come and will carry it; False when the
    // caller must report it (a paper job, a log read through, a message
    // already given).
    [[nodiscard]] bool leseFehlerUebernehmen(const QString& text);

    // --- Totals and scoring periods ---------------------------------------------
    void Deckblatt_ZaehleGesamt(const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbKopfZus);
    static bool inzeit(std::int32_t zeit, std::int32_t datum, const TZeitraumVonBis& z);
    void Deckblatt_ZaehlePunkte_im_Wertungszeitraum(const TContestRec& rec, const TZeitraumVonBis& z, TdbContest& dbQSO);

    // --- Cover sheet (written with the cover sheet and the contest formats) ------
    void Deckblatt_Get_GesODX_Loc_DXCC(std::int32_t& bestPunkte, std::int32_t& anzLoc, std::int32_t& anzDXCC,
                                       QString& odxText, TdbContest& dbKopf, TdbContest& dbQSO);
    void Deckblatt_Vorbereitung_VFDBTage(QString& zdok, TdbContest& dbKopf, TdbContest& dbQSO);
    void Deckblatt_Vorbereitung_Naval(TArrLongint255& qsos, TArrLongint255& multis, TArrLongint255& punkte,
                                      TdbContest& dbKopf, TdbContest& dbQSO);
    void Deckblatt_Drucke_Adresse();
    void Deckblatt_Drucke_Titel(const TContestRec& rec);
    void Deckblatt_Drucke_Nummern(const TContestRec& rec, TdbContest& dbKopf);
    void Deckblatt_Drucke_Teilnahmeart(const QString* kategorie, const TContestRec& rec, TdbContest& dbKopf);
    void Deckblatt_Drucke_KopfWeitere(const TContestRec& rec, TdbContest& dbKopf);
    void Deckblatt_DruckeWertungszeitraum(const TZeitraumVonBis& z);
    void Deckblatt_DruckeTabelle_Titelzeile(const TContestRec& rec);
    void Deckblatt_DruckeTabelle_Bandzeile(int pos, const TContestRec& rec, const TArrLongint255& qsos,
                                           const TArrLongint255& punkte, const TArrLongint255& multis,
                                           const TArrLongint255& weitere1, const TArrLongint255& weitere2,
                                           const TArrLongint255& weitere3, TdbContest& dbKopf,
                                           TdbContest& dbKopfZus);
    void Deckblatt_DruckeLinie(const TContestRec& rec);
    void Deckblatt_DruckeSummenzeile(const TContestRec& rec);
    void Deckblatt_DruckeEndergebnis(const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbKopfZus,
                                     TdbContest& dbQSO);
    void Deckblatt_DruckeZusatz(const TContestRec& rec, std::int32_t anzDXCC, std::int32_t anzLoc,
                                const QString& odxText, const QString& distrikt, const QString& zdok,
                                const QString& weiter1, const QString& weiter2, const QString& weiter3,
                                TdbContest& dbKopf);
    void Deckblatt_DruckeErklaerung(const TContestRec& rec, TdbContest& dbKopf);

    // --- Contest formats (written with the cover sheet and the contest formats) ---
    void Liste_DruckeKopf_STF(const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbKopfZus);
    QString Liste_GetZeile_STF(const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbQSO);
    void Liste_DruckeEnde_STF(const TContestRec& rec, TdbContest& dbKopf);
    void Liste_DruckeKopf_Cabrillo(const TContestRec& rec, TdbContest& dbQSO, TdbContest& dbKopf,
                                   TdbContest& dbKopfZus);
    QString Liste_GetZeile_Cabrillo(const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbQSO);
    void Liste_DruckeEnde_Cabrillo(const TContestRec& rec, TdbContest& dbKopf);
    // The VHF header values: DOK, band text, power, transmitter, antenna and
    // the operator class (0 one operator, 1 several); ediFlag is set by the
    // header and read by the lines.
    void Liste_DruckeKopf_EDI(const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbQSO, char16_t band,
                              int opKlasse, const QString& ant, const QString& trx, const QString& pwr,
                              const QString& bandText, const QString& dok, bool& ediFlag);
    QString Liste_GetZeile_EDI(const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbQSO, bool ediFlag);

    // --- EDI files per band (written with the contest formats) ---------------------
    // A REG1TEST file holds one band: an export of a log with several bands
    // writes one file per band. Opens name as the export file of the next
    // band: for the first band the file of the whole log is dropped unwritten,
    // otherwise the previous band's file is put in place first. False when a
    // file could not be made or put in place (reported).
    [[nodiscard]] bool ediBandDateiOeffnen(const QString& name, bool ersteBand);
    // The EDI export of the whole log (band 0): one file per band worked
    // (the chosen file itself when there is one band), the participant
    // dialog once; one walk over the log. False when every file was written.
    bool Liste_DruckeEDI_JeBand(const TContestRec& rec, const TZeitraumVonBis& zeitraum, TdbContest& dbKopf,
                                TdbContest& dbQSO, int opKlasse, const QString& ant, const QString& trx,
                                const QString& pwr, const QString& bandText, const QString& dok);

    // --- ADIF ----------------------------------------------------------------------
    void Liste_DruckeKopf_ADIF(const TContestRec& rec);
    // The first of the header's lines (the ADIF version and "<EOH>" follow).
    static QString Liste_KopfZeile_ADIF(const TContestRec& rec);
    // The ADIF record of the current QSO of dbQSO, one line; writes nothing.
    QString Liste_GetZeile_ADIF(bool vollrst, const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbQSO);
    // The ADIF entity number of a DXCC prefix (empty when unknown), looked up
    // once per prefix within a job.
    QString adifNummer(const QString& dxcc);
    // The ADIF mode and submode of a mode text, looked up once per text.
    QString adifModus(const QString& mode, QString& submode);
    // Forgets the looked-up entity numbers and modes and frees the prefix
    // table.
    void vergissADIFNummern();
    // Forgets the looked-up entity numbers and modes but keeps the prefix
    // table open: the next look-up reads the table again through it while
    // its database shows no change since (else through the table opened
    // anew). Opening the table costs many times the look-up, and it runs a
    // statement on the connection the log window's prefix look-ups share,
    // which drops every look-up they remembered: a run of records (an
    // import) would open it, and lose them, for every record.
    void vergissADIFNummernWerte();

    // --- Paper, E-Log and CSV lists ------------------------------------------------
    // The column widths of the lists from every QSO of the log; jedesQSO,
    // when given, is called at each of them (its record read).
    void Liste_GetSpaltenbreiten(const TContestRec& rec, TdbContest& dbQSO,
                                 const std::function<void()>& jedesQSO = {});
    // The same widths from the records of a walk kept before.
    void Liste_GetSpaltenbreiten(const TContestRec& rec, TQSOLauf& lauf);
    // The cover sheet's walk kept for the QSO list of the same job; every
    // job starts without one.
    std::unique_ptr<TQSOLauf> behaltenerLauf;
    void Liste_DruckeKopf_Papier(const TContestRec& rec, TdbContest& dbKopf, char16_t band);
    QString Liste_GetZeile_Papier_ELog_CSV(std::int32_t lfdnr, const TContestRec& rec, TdbContest& dbKopf,
                                           TdbContest& dbQSO);
    void Liste_DruckeEnde_Papier_ELog(int MaxZeilenlaenge, const TContestRec& rec, TdbContest& dbKopf,
                                      TdbContest& dbKopfZus);
    void Liste_DruckeKopf_CSV_UKW(const TContestRec& rec, TdbContest& dbKopf, bool schweiz);
    QString Liste_GetZeile_CSV_UKW(const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbQSO, bool schweiz);

    // The band's name in the lists ("20", "70", "1.25"), not yet padded.
    static QString listenBandName(char16_t band);
    // A CSV value: quoted with doubled quotes when it holds ";", '"', CR or
    // LF, so no value can shift the columns.
    static QString csvWert(const QString& s);

    // The state of a prefix table's database: its connection and that
    // connection's transaction steps and changed rows.
    struct PrefixStand {
        const void* db = nullptr;
        quint64 zustand = 0;
        qint64 aenderungen = -1;
        bool operator==(const PrefixStand&) const = default;
    };

private:
    bool istDateiZiel() const { return Drucker != ePrinterContest_Papier; }
    void schreibeDateiZeile(const QString& zeile);
    [[nodiscard]] bool puffereAus();
    // Puts the file in place; False (with the file dropped) on a write error.
    [[nodiscard]] bool dateiAbschliessen();
    void meldeSchreibfehler();
    // Every file of a job is made here (m_datei): written whole and put in
    // place only at its end. A name that is one of the program's live
    // databases is refused (the operator told, verweigert set); False also
    // when the file cannot be made (the caller reports that).
    [[nodiscard]] bool oeffneZielDatei(const QString& name, bool& verweigert);
    void druckerSchrift(std::uint8_t stil);
    // Measures the list columns over the records lauf visits: it calls its
    // argument at each of them (the record read).
    void spaltenbreitenMessen(const TContestRec& rec, TdbContest& dbQSO,
                              const std::function<void(const std::function<void()>&)>& lauf);

    std::unique_ptr<QSaveFile> m_datei;
    QByteArray m_puffer;
    bool m_schreibFehler = false;
    // The file system's words for the first write that failed (no space
    // left, file too large), for the message's detail line.
    QString m_schreibFehlerText;
    bool m_logNichtGelesen = false;
    QString m_leseFehlerText;
    bool m_fehlerGemeldet = false;
    bool m_druckt = false;
    int m_schriftGroesse = 9;
    QHash<QString, QString> m_adifNummern;
    QHash<QString, std::pair<QString, QString>> m_adifModi;
    std::unique_ptr<TdbPrefix> m_prefix;
    // The state of the prefix table's database after its last look-up, and
    // whether the next look-up asks whether it is still so (after the
    // numbers were forgotten with the table kept).
    PrefixStand m_prefixStand;
    bool m_prefixPruefen = false;
};

extern TAlleRout* oAlleRout;

// --- The result job drivers ---------------------------------------------------
// They answer False when the output was written completely.
bool DruckeDeckblatt(const TContestRec& rec, const TZeitraumVonBis& zeitraum, TdbContest& dbKopf,
                     TdbContest& dbKopfZus);
// The VHF header values travel in ukw (DOK, band text, power, transmitter,
// antenna; empty for other logs) with the operator class opKlasse.
struct TUKWKopfWerte {
    QString dok, bandText, pwr, trx, ant;
    int opKlasse = 0;
};
bool DruckeQSOListe(const TContestRec& rec, const TZeitraumVonBis& zeitraum, TdbContest& dbKopf,
                    TdbContest& dbKopfZus, const TUKWKopfWerte& ukw, bool alleBaender, char16_t band);
bool DruckeMultiListe(const TContestRec& rec, TdbContest& dbKopf);
bool DruckeBandListe(const TContestRec& rec, const TZeitraumVonBis& zeitraum, TdbContest& dbKopf,
                     TdbContest& dbKopfZus);

} // namespace melvok
