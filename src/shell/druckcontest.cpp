// The print menu's jobs and the dispatch of one job to the results service.
#include "shell/druckcontest.h"

#include "contest/tables/dbcontest.h"
#include "core/services/programmfkt.h"
#include "core/services/statistikentype.h"
#include "refdata/baender.h"
#include "shell/eingcontctrl.h"


namespace melvok {

namespace {

// Not owned: the installer keeps the object alive for as long as jobs may run. While it is null, a
// job ends with a trace entry and prints nothing.
TDruckContestErgebnisse* g_druckErgebnisse = nullptr;

bool druckJobMit(enumDruckContest job, std::initializer_list<enumDruckContest> jobs)
{
    for (enumDruckContest j : jobs)
        if (j == job)
            return true;
    return false;
}

// The file jobs: all but the paper jobs and job 16, which writes nothing.
bool druckJobIstDatei(enumDruckContest job)
{
    // druckeContestJob takes its mitFertig flag from this list. A new file job must be added here
    // as well, or its driver runs without the done message at the end.
    return druckJobMit(job, {eDruckContest_ELogDeckblatt, eDruckContest_EListe, eDruckContest_STF, eDruckContest_ADIF,
                             eDruckContest_Cabrillo, eDruckContest_EBandliste, eDruckContest_EGesamt,
                             eDruckContest_CSV, eDruckContest_EMultiListe, eDruckContest_EDI, eDruckContest_CSV_UKW});
}

bool druckEnglisch(char16_t contesttyp, const TContestKopf& kopf)
{
    // Language 0 makes every job English, whatever the contest type. In the other languages only a
    // log that has both type '0' and category 'A' is printed in English.
    if (GlobSprache == 0)
        return true;
    // The generic VHF/UHF logs of category 'A' go to international
    // evaluators.
    return contesttyp == u'0' && kopf.Kategorie == 'A';
}

QString druckCaptionUKW(const TContestKopf& kopf, char16_t band)
{
    QString caption = QStringLiteral("UKW-Contest") + QStringLiteral(": ") + kopf.Name.str();
    // Band 0 stands for no single band. Then, or while the band table oBaender does not exist, the
    // caption stops after the log's name.
    if (band != 0 && oBaender)
        caption += QLatin1Char(' ') + oBaender->BandCode2Freqname(QChar(band));
    return caption;
}

} // namespace

void installDruckContestErgebnisse(TDruckContestErgebnisse* ergebnisse) { g_druckErgebnisse = ergebnisse; }
TDruckContestErgebnisse* druckContestErgebnisse() { return g_druckErgebnisse; }

const std::vector<TDruckMenueEintrag>& druckMenueEintraege()
{
    // Built once on the first call, so the returned reference stays valid for later callers.
    // eDruckContest_PapierKomplett and eDruckContest_CSV_UKW have no entry, although
    // druckeContestJob can run both.
    static const std::vector<TDruckMenueEintrag> eintraege{
        {"DruckCabrillo", "Cabrillo-Datei (empfohlen)", eDruckContest_Cabrillo, false},
        {"DruckSTF", "STF-Datei (empfohlen)", eDruckContest_STF, false},
        {"DruckEDI", "EDI-Datei (empfohlen)", eDruckContest_EDI, false},
        {"ELogGesamtdatei1", "E-Log Gesamtdatei", eDruckContest_EGesamt, true},
        {"DruckELogDeckblatt", "E-Log Deckblatt", eDruckContest_ELogDeckblatt, false},
        {"DruckELogListe", "E-Log QSO-Liste", eDruckContest_EListe, false},
        {"DruckEBandliste", "E-Log Band-Liste", eDruckContest_EBandliste, false},
        {"DruckEMultiliste", "E-Log Multi-Checkliste", eDruckContest_EMultiListe, false},
        {"DruckADIF", "ADIF- Exportdatei der QSO-Liste", eDruckContest_ADIF, true},
        {"DruckCSV", "CSV- Exportdatei der QSO-Liste", eDruckContest_CSV, false},
        {"DruckPapierDeckblatt", "Papierlog - Deckblatt", eDruckContest_PapierDeckblatt, true},
        {"DruckPapierListe", "Papierlog - QSO-Liste", eDruckContest_PapierListe, false},
        {"DruckPapierBandliste", "Papierlog - Band-Liste", eDruckContest_PapierBandliste, false},
        {"DruckPapierMultiListe", "Papierlog - Multi-Checkliste", eDruckContest_PapierMultiListe, false},
    };
    return eintraege;
}

// Looks up the contest definition's set Drucken. druckeContestJob does not ask this itself, so a
// caller that wants the restriction has to check before it starts a job.
bool druckJobErlaubt(const TContestRec& rec, enumDruckContest job)
{
    const TByteSet& d = rec.Drucken;
    switch (job) {
    case eDruckContest_PapierDeckblatt: return d.contains(eDruckMenuePapierDeckblatt);
    case eDruckContest_PapierMultiListe: return d.contains(eDruckMenuePapierMultiListe);
    case eDruckContest_PapierBandliste: return d.contains(eDruckMenuePapierBandliste);
    case eDruckContest_PapierListe: return d.contains(eDruckMenuePapierListe);
    case eDruckContest_ELogDeckblatt: return d.contains(eDruckMenueELogDeckblatt);
    case eDruckContest_EListe: return d.contains(eDruckMenueELogListe);
    case eDruckContest_STF: return d.contains(eDruckMenueSTF);
    case eDruckContest_ADIF: return d.contains(eDruckMenueADIF);
    case eDruckContest_Cabrillo: return d.contains(eDruckMenueCabrillo);
    case eDruckContest_EBandliste: return d.contains(eDruckMenueEBandliste);
    // The combined file needs only one of its two parts to be allowed: a definition with the list
    // but no cover sheet still offers it.
    case eDruckContest_EGesamt: return d.contains(eDruckMenueELogDeckblatt) || d.contains(eDruckMenueELogListe);
    // The CSV export does not depend on the contest definition.
    case eDruckContest_CSV: return true;
    case eDruckContest_EMultiListe: return d.contains(eDruckMenueEMultiliste);
    case eDruckContest_EDI: return d.contains(eDruckMenueEDI);
    default: return false;
    }
}

QString druckMenueCaption(const TDruckMenueEintrag& e, bool erlaubt)
{
    // A job that is not allowed loses the recommendation: "STF-Datei (empfohlen)" becomes
    // "STF-Datei". The other entries read the same either way.
    if (!erlaubt) {
        switch (e.job) {
        case eDruckContest_STF: return QStringLiteral("STF-") + QStringLiteral("Datei");
        case eDruckContest_EDI: return QStringLiteral("EDI-") + QStringLiteral("Datei");
        case eDruckContest_Cabrillo: return QStringLiteral("Cabrillo-") + QStringLiteral("Datei");
        default: break;
        }
    }
    return QString::fromUtf8(e.caption);
}

void druckeContestJob(enumDruckContest job, char16_t ukwband, char16_t contesttyp, TdbContest& dbKopf,
                      TdbContest& dbKopfZus, const TContestRec& rec)
{
    TDruckContestErgebnisse* e = g_druckErgebnisse;
    if (!e) {
        programmTrace(QStringLiteral("DruckeContest: no results service"), 0);
        return;
    }
    TContestKopf kopf{};
    dbKopf.getRecKopf(kopf);
    // A generic VHF/UHF log has no title of its own: the job prints under
    // the log's name (and band). The job works on its own copy, so the
    // current contest definition keeps its caption.
    TContestRec auftrag = rec;
    // Has to come before InitDatei, which already receives auftrag with the caption in it.
    if (contesttyp == u'0')
        auftrag.Druckcaption = druckCaptionUKW(kopf, ukwband);

    if (!e->InitDrucker(job))
        return;
    if (!e->InitDatei(job, dbKopf, ukwband, auftrag))
        return;
    e->setEnglisch(druckEnglisch(contesttyp, kopf));

    // Every file job ends with the done message once its last driver
    // reports the file written (the cover sheet always writes).
    const bool mitFertig = druckJobIstDatei(job);
    const TZeitraumVonBis zeitraum{};
    // Decides which list goes into the combined file: the band list for type 'i', the QSO list for
    // every other type.
    const bool naval = contesttyp == u'i';
    // The end step runs however the drivers end (an error still reaches the
    // window's handler afterwards).
    struct EndSchritt {
        // Holds a reference to auftrag, which is declared earlier in the function and so is
        // destroyed after this object. Keep that order.
        TDruckContestErgebnisse* e;
        const TContestRec& rec;
        // Runs on the normal end and while an exception unwinds; printer first, then file. A
        // destructor is noexcept by default, so an exception leaving either call would end the
        // program.
        ~EndSchritt()
        {
            e->Entferne_Drucker();
            e->Entferne_Datei(rec);
        }
    } ende{e, auftrag};
    {
        // The steps from here on are not exclusive. eDruckContest_PapierKomplett passes through
        // all four in order: cover sheet, multi list, band list, QSO list.
        if (druckJobMit(job, {eDruckContest_PapierDeckblatt, eDruckContest_PapierKomplett,
                              eDruckContest_ELogDeckblatt, eDruckContest_EGesamt})) {
            e->DruckeDeckblatt(auftrag, zeitraum, dbKopf, dbKopfZus);
            if (job == eDruckContest_PapierKomplett)
                e->NeueSeite();
            // The combined file also writes its cover sheet here, but it is not finished yet; its
            // message follows the list step, so it appears once.
            if (job == eDruckContest_ELogDeckblatt)
                e->FertigMeldung();
        }
        // The order of the && terms matters. The job test comes first, so the driver runs only for
        // its own jobs; mitFertig comes last, so paper jobs still print and merely skip the
        // message. A driver that returns True suppresses the message.
        if (druckJobMit(job, {eDruckContest_PapierMultiListe, eDruckContest_PapierKomplett,
                              eDruckContest_EMultiListe})
            && !e->DruckeMultiListe(auftrag, dbKopf) && mitFertig)
            e->FertigMeldung();
        // eDruckContest_EGesamt with type 'i' writes the cover sheet above, then this band list,
        // and skips the QSO list below. With type '0' it skips this step and takes the QSO list.
        if ((druckJobMit(job, {eDruckContest_PapierBandliste, eDruckContest_PapierKomplett,
                               eDruckContest_EBandliste})
             || (job == eDruckContest_EGesamt && naval))
            && !e->DruckeBandListe(auftrag, zeitraum, dbKopf, dbKopfZus) && mitFertig)
            e->FertigMeldung();
        // Each file job reaches just one step that can give its done message, so the message
        // cannot appear twice. A job added to a second step would break that.
        if ((druckJobMit(job, {eDruckContest_PapierListe, eDruckContest_PapierKomplett, eDruckContest_EListe,
                               eDruckContest_STF, eDruckContest_ADIF, eDruckContest_Cabrillo, eDruckContest_CSV,
                               eDruckContest_EDI, eDruckContest_CSV_UKW})
             || (job == eDruckContest_EGesamt && !naval))
            && !e->DruckeQSOListe(auftrag, zeitraum, dbKopf, char16_t(0), false, false, QStringList(), dbKopfZus)
            && mitFertig)
            e->FertigMeldung();
    }
}

void TEingContStdCtrl::DruckeContest(enumDruckContest wasdrucken, char16_t ukwband)
{
    // Hands over the controller's own header tables and contest definition. The definition goes in
    // as const and is copied there, so a print job leaves m_contestRec unchanged.
    druckeContestJob(wasdrucken, ukwband, contesttyp, m_dbKopf, m_dbKopfZus, m_contestRec);
}

} // namespace melvok
