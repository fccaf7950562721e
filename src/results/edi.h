#pragma once
// The EDI file of a VHF/UHF contest log in the REG1TEST form: the header
// sections (after the participant dialog "VHF/UHF-Contest") and one record
// per QSO. A REG1TEST file holds one band.

#include "results/ergebnisziel.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace melvok {

class TdbContest;
struct TContestRec;

// The values of the participant dialog, as it shows them and hands them
// back. Lists carry their items and the chosen or typed text.
struct TUhfTeilnehmerWerte {
    QString caption;
    QString pcall, ploc, padr1, padr2;
    QStringList psectItems;
    QString psect;
    QString pband;                  // a frequency name of the band list
    QString pclub1 = QStringLiteral("DARC");
    QString pclub2;                 // DOK
    QString remail;
    QString rname, radr1, radr2, rpoco, rcity;
    QString rcoun = QStringLiteral("DL");
    bool cspeichern = false;
    QString rpower, rtrx, rant;
    QString mope1, mope2;
    QString rremarks;
    bool checkDOK = false;
    QString checkDOKCaption;
};
// The sections offered by default.
QStringList uhfSektionen();

// The values a generic VHF/UHF log (contest code '0') brings from its header.
struct TEdiVorgaben {
    QString dok, bandText, pwr, trx, ant;
    int opKlasse = 0;
};

// Shows the participant dialog modally; True when closed with OK. Tests and
// the results library install the window; without one the values stay and
// the answer is False.
using UhfTeilnehmerDialog = std::function<bool(TUhfTeilnehmerWerte&)>;
void installUhfTeilnehmerDialog(UhfTeilnehmerDialog dialog);

// "editemp.txt" in the temporary folder of the settings.
QString ediTempDatei();

// The counts of the header over the QSOs of one band (or the whole log).
struct TEdiZaehlung {
    std::int32_t anzahl = 0;
    std::int64_t punkte = 0;
    std::set<QString> dxccs, locs, exchanges;
    std::int32_t ersterTag = 0, letzterTag = 0;
    std::int32_t bester = 0;      // points (generic VHF log) or km of the best QSO
    QString odx;                  // call;locator;value of the best QSO
};
// One walk: the counts of the whole log and of every band code.
struct TEdiZaehlungen {
    TEdiZaehlung alle;
    std::map<char16_t, TEdiZaehlung> jeBand;
};
// jedesQSO, when given, is called at every QSO of the walk (its record read).
TEdiZaehlungen ediZaehlungen(TdbContest& dbKopf, TdbContest& dbQSO, const std::function<void()>& jedesQSO = {});
TEdiZaehlung ediZaehlung(TdbContest& dbKopf, TdbContest& dbQSO, char16_t band);
// The participant dialog's values before it shows, for band (0: all).
TUhfTeilnehmerWerte ediDialogWerte(const TContestRec& rec, TdbContest& dbKopf, char16_t band,
                                   const TEdiVorgaben& vorgaben);
// Shows the dialog, keeps what it says (own address when asked,
// "editemp.txt"); answers the DOK flag.
bool ediDialog(TUhfTeilnehmerWerte& w, TdbContest& dbKopf);
// The header sections from the counts and the dialog's values.
void ediKopfSchreiben(TErgebnisZeilen& ziel, TErgebnisSummen& summen, const TContestRec& rec, TdbContest& dbKopf,
                      const TEdiZaehlung& zaehlung, const TUhfTeilnehmerWerte& w);

// The header of the file for band (0: the whole log): counts, asks, writes
// the sections up to "[QSORecords;n]" and keeps the six remembered values.
// mitDok answers whether the records carry the received exchange.
void ediKopf(TErgebnisZeilen& ziel, TErgebnisSummen& summen, const TContestRec& rec, TdbContest& dbKopf,
             TdbContest& dbQSO, char16_t band, const TEdiVorgaben& vorgaben, bool& mitDok);
QString ediZeile(const TContestRec& rec, TdbContest& dbKopf, TdbContest& dbQSO, bool mitDok);

// The file of one band when a log worked several: the chosen name with a
// blank and the band's frequency name before the extension.
QString ediBandDatei(const QString& datei, char16_t band);

// The EDI mode number of a stored mode text (exact comparison).
int ediModeNummer(const QString& mode);

} // namespace melvok
