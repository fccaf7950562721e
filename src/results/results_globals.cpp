#include "results/results_globals.h"

#include "contestlog/ergebnishaken.h"
#include "core/globals.h"
#include "contest/contestumfeld_prefix.h"
#include "results/allerout.h"
#include "results/auswertung.h"
#include "results/kalkloc.h"
#include "results/listedruck.h"
#include "results/memoeditor.h"
#include "results/toolsfkt.h"
#include "results/uhfteilnehmer.h"
#include "shell/druckcontest.h"
#include "shell/programme.h"
#include "storage/sqlite/sqlitedriver.h"
#include "core/hooks.h"

#include <functional>

namespace melvok {

namespace {

// One failure, one message: the data layer's windows are held back while a
// job reads the log. A read that ends a walk over the log is said by the
// job's own message (its file was not written), which carries the data
// layer's text (table, file, the database's reason); any other failure is
// said here, once, in the data layer's words.
void mitEinerDBMeldung(const std::function<void()>& job)
{
    QString text;
    {
        TDBFehlerSammlung sammlung;
        job();
        if (sammlung.anzahl == 0)
            return;
        text = sammlung.ersterText;
    }
    if (oAlleRout && oAlleRout->leseFehlerUebernehmen(text))
        return;
    userDialogs().hpFehler(text);
}

// The set-up window's print and export jobs over the results object. The
// dispatch passes the VHF header values as one list (DOK, band text, power,
// transmitter, antenna) and the operator class as a flag (several
// operators); the cover sheet answers nothing, as it always writes.
class TDruckAdapter final : public TDruckContestErgebnisse {
public:
    bool InitDrucker(enumDruckContest job) override { return oAlleRout->InitDrucker(job); }
    bool InitDatei(enumDruckContest job, TdbContest& dbKopf, char16_t band, const TContestRec& rec) override
    {
        return oAlleRout->InitDatei(job, dbKopf, rec, band);
    }
    void setEnglisch(bool englisch) override { oAlleRout->englisch = englisch; }
    void FertigMeldung() override { oAlleRout->FertigMeldung(); }
    void NeueSeite() override { oAlleRout->NeueSeite(); }
    void Entferne_Drucker() override { oAlleRout->Entferne_Drucker(); }
    void Entferne_Datei(const TContestRec& rec) override { oAlleRout->Entferne_Datei(rec); }
    void DruckeDeckblatt(const TContestRec& rec, const TZeitraumVonBis& zeitraum, TdbContest& dbKopf,
                         TdbContest& dbKopfZus) override
    {
        mitEinerDBMeldung([&] { melvok::DruckeDeckblatt(rec, zeitraum, dbKopf, dbKopfZus); });
    }
    bool DruckeQSOListe(const TContestRec& rec, const TZeitraumVonBis& zeitraum, TdbContest& dbKopf, char16_t band,
                        bool alleBaender, bool flag, const QStringList& ukwTexte, TdbContest& dbKopfZus) override
    {
        TUKWKopfWerte ukw;
        ukw.dok = ukwTexte.value(0);
        ukw.bandText = ukwTexte.value(1);
        ukw.pwr = ukwTexte.value(2);
        ukw.trx = ukwTexte.value(3);
        ukw.ant = ukwTexte.value(4);
        ukw.opKlasse = flag ? 1 : 0;
        bool ok = false;
        mitEinerDBMeldung([&] { ok = melvok::DruckeQSOListe(rec, zeitraum, dbKopf, dbKopfZus, ukw, alleBaender, band); });
        return ok;
    }
    bool DruckeBandListe(const TContestRec& rec, const TZeitraumVonBis& zeitraum, TdbContest& dbKopf,
                         TdbContest& dbKopfZus) override
    {
        bool ok = false;
        mitEinerDBMeldung([&] { ok = melvok::DruckeBandListe(rec, zeitraum, dbKopf, dbKopfZus); });
        return ok;
    }
    bool DruckeMultiListe(const TContestRec& rec, TdbContest& dbKopf) override
    {
        bool ok = false;
        mitEinerDBMeldung([&] { ok = melvok::DruckeMultiListe(rec, dbKopf); });
        return ok;
    }
};

TDruckAdapter g_druckAdapter;

// The contest services' neighbours once the results are there: the shell's
// prefix look-up and other-programs window as before, and the notes editor
// for the contest note and the rules file. The hook carries no flags, so
// the caption decides: the note keeps its window place, the rules file
// takes none; both offer print and save, neither e-mail.
class TResultsUmfeld final : public TContestUmfeldPrefix {
public:
    void InfoFensterProgramme() override { ZeigeWeitereProgramme(); }
    void EingabeMemo(const QString& titel, QRect& fenster, const QString& dateiname) override
    {
        if (!oToolsFkt)
            return;
        const bool mitPosition = titel == QStringLiteral("Notiz");
        QString text;
        oToolsFkt->EingabeMemo(titel, nullptr, text, dateiname, true, true, false, QString(),
                               mitPosition ? &fenster : nullptr, QString());
    }
};

TResultsUmfeld g_umfeld;

} // namespace

void installResultsGlobals()
{
    installContestUmfeld(&g_umfeld);
    setGlobalSlot(GlobalId::Tools,
                  [] {
                      oToolsZeileEingFkt = new TToolsZeileEingFkt;
                      oToolsListeDruckFkt = new TToolsListeDruckFkt;
                      oToolKalkLocFkt = new TToolKalkLocFkt;
                      oToolsFkt = new TToolsFkt;
                      oToolsMemoFkt = new TToolsMemoFkt;
                  },
                  [] {
                      delete oToolsMemoFkt;
                      oToolsMemoFkt = nullptr;
                      if (oToolsFkt)
                          oToolsFkt->EntfernePreloads();
                      delete oToolsFkt;
                      oToolsFkt = nullptr;
                      delete oToolKalkLocFkt;
                      oToolKalkLocFkt = nullptr;
                      delete oToolsListeDruckFkt;
                      oToolsListeDruckFkt = nullptr;
                      delete oToolsZeileEingFkt;
                      oToolsZeileEingFkt = nullptr;
                  });
    setGlobalSlot(GlobalId::AlleRout,
                  [] {
                      oAlleRout = new TAlleRout;
                      installDruckContestErgebnisse(&g_druckAdapter);
                      installUhfTeilnehmerDialog([](TUhfTeilnehmerWerte& w) { return ZeigeUhfTeilnehmer(w); });
                      // The log window's protocol line: one record, its entity
                      // number looked up afresh, in the prefix table kept open
                      // from the line before.
                      installAdifZeile([](bool vollrst, const TContestRec& rec, TdbContest& kopf, TdbContest& qso) {
                          if (!oAlleRout)
                              return QString();
                          const QString z = oAlleRout->Liste_GetZeile_ADIF(vollrst, rec, kopf, qso);
                          oAlleRout->vergissADIFNummernWerte();
                          return z;
                      });
                      // F11 and the evaluation buttons of the log window.
                      installPartyAuswertung([](std::int32_t datumVon, TdbContest& qso) {
                          ZeigePartyAuswertung(datumVon, qso);
                      });
                      installWagAuswertung([](TdbContest& kopf, TdbContest& kopfZus) {
                          ZeigeWAGAuswertung(kopf, kopfZus);
                      });
                  },
                  [] {
                      installWagAuswertung({});
                      installPartyAuswertung({});
                      installAdifZeile({});
                      installDruckContestErgebnisse(nullptr);
                      installUhfTeilnehmerDialog({});
                      delete oAlleRout;
                      oAlleRout = nullptr;
                  });
}

} // namespace melvok
