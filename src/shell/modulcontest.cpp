// The module object: the current contest log and the windows of its life.
#include "shell/modulcontest.h"

#include "contest/definitions/contestfkt.h"
#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "storage/sqlite/sqlitedriver.h"
#include "shell/contestbrow.h"
#include "ui/forms/hpform.h"

#include <QApplication>
#include <QWidget>

namespace melvok {

TXVModulContestFkt* oModulContestFkt = nullptr;
QString ModulContestBefehl;
QString ModulContestCaptionVorsatz;

namespace {

ContestLogFabrik& logFabrik()
{
    static ContestLogFabrik f;
    return f;
}

EinrichtungsLauf& einrichtungsLauf()
{
    static EinrichtungsLauf l;
    return l;
}

// The window takes the calling form's place: left 0, top 0 maximised when
// that one is maximised, else its state and bounds.
void uebernimmLage(QWidget* fenster, const QWidget* vonForm)
{
    if (!fenster || !vonForm)
        return;
    if (vonForm->isMaximized()) {
        fenster->move(0, 0);
        fenster->setWindowState(fenster->windowState() | Qt::WindowMaximized);
        return;
    }
    fenster->setWindowState(vonForm->windowState());
    fenster->setGeometry(vonForm->geometry());
}

} // namespace

void installContestLogFabrik(ContestLogFabrik fabrik) { logFabrik() = std::move(fabrik); }
void installEinrichtungsLauf(EinrichtungsLauf lauf) { einrichtungsLauf() = std::move(lauf); }

TXVModulContestFkt::TXVModulContestFkt() = default;

TXVModulContestFkt::~TXVModulContestFkt()
{
    ContestLogStd.reset();
    FreigebenKopfTabellen();
}

bool TXVModulContestFkt::ErzeugeKopfTabellen()
{
    const bool neu = !aktdbContestKopf;
    if (!aktdbContestKopf) {
        aktdbContestKopf = std::make_unique<TdbContest>(eContestKopf, 0, eTreiberSQLite);
        aktdbContestKopf->Clear();
    }
    if (!aktdbContestKopfZus) {
        aktdbContestKopfZus = std::make_unique<TdbContest>(eContestKopfZus, 0, eTreiberSQLite);
        aktdbContestKopfZus->Clear();
    }
    return neu;
}

void TXVModulContestFkt::FreigebenKopfTabellen()
{
    aktdbContestKopfZus.reset();
    aktdbContestKopf.reset();
}

std::int32_t TXVModulContestFkt::aktKopfNummer() const
{
    if (!aktdbContestKopf)
        return 0;
    TContestKopf kopf{};
    aktdbContestKopf->getRecKopf(kopf);
    return kopf.Nummer;
}

void TXVModulContestFkt::SetAktContest(std::int32_t Nr, const TContestRec& contestRec)
{
    const QString nr = QString::number(Nr);
    programmTrace(QStringLiteral("TXVModulContestFkt.SetAktContest in (Nr:") + nr + QLatin1Char(')'), 1);
    ErzeugeKopfTabellen();
    aktcontestnr = Nr;
    if (!aktdbContestKopf->FindeNr(Nr))
        aktdbContestKopf->Clear();
    if (!aktdbContestKopfZus->FindeNr(Nr))
        aktdbContestKopfZus->Clear();
    if (&contestRec != &AktContestRec)
        AktContestRec = contestRec;
    programmTrace(QStringLiteral("TXVModulContestFkt.SetAktContest out (Nr:") + nr + QLatin1Char(')'), 2);
}

std::int64_t TXVModulContestFkt::ZeigeKonfigurationsfensterConteste(char16_t ContestTyp, std::uint8_t ewie,
                                                                     bool ende)
{
    const QString text = QStringLiteral("TXVModulContestFkt.ZeigeKonfigurationsfensterConteste %1 (wie/Nr:")
                         + QString::number(ewie) + QLatin1Char('/') + QString::number(aktKopfNummer())
                         + QLatin1Char(')');
    programmTrace(text.arg(QStringLiteral("in")), 1);
    std::int64_t erg = 0;
    // The generic VHF/UHF type has no set-up window in this program.
    if (ContestTyp != u'0')
        erg = DoEingabeContestStd(ewie, ende, ContestTyp);
    programmTrace(text.arg(QStringLiteral("out")), 2);
    return erg;
}

std::int64_t TXVModulContestFkt::DoEingabeContestStd(std::uint8_t wie, bool beimEnde, char16_t contesttyp)
{
    const QString text = QStringLiteral("TXVModulContestFkt.DoEingabeContestStd %1 (wie/Nr:") + QString::number(wie)
                         + QLatin1Char('/') + QString::number(aktKopfNummer()) + QLatin1Char(')');
    programmTrace(text.arg(QStringLiteral("in")), 1);
    ErzeugeKopfTabellen();
    if (oContestFkt) {
        // The header takes what the definition derives. A write that fails
        // here is not said: the set-up window's fill makes the same write
        // and says its failure once (and not at all right after the log
        // window's closing, which has said that the log could not be
        // stored). The header stays as stored.
        const TDBFehlerSammlung kopfSchreiben;
        oContestFkt->InitContestRec(AktContestRec, *aktdbContestKopf, contesttyp, wie != 0, wie);
        if (kopfSchreiben.anzahl > 0)
            programmTrace(QStringLiteral("TXVModulContestFkt.DoEingabeContestStd: ") + kopfSchreiben.ersterText, 0);
    }
    // The set-up window shows the header's totals and writes them into
    // the files it makes: after a crash they are counted first.
    if (!AuswertungNachholen(beimEnde))
        programmTrace(QStringLiteral("TXVModulContestFkt.DoEingabeContestStd: Auswertung nicht gespeichert"), 0);
    std::int64_t erg = 0;
    std::int64_t ref = 0;
    std::uint8_t live = startmitlive;
    if (einrichtungsLauf() && einrichtungsLauf()(contesttyp, wie, beimEnde, ref, live)) {
        erg = ref;
        startmitlive = live;
    }
    programmTrace(text.arg(QStringLiteral("out")), 2);
    return erg;
}

bool TXVModulContestFkt::ZeigeContLog(QWidget* VonForm)
{
    const QString text = QStringLiteral("TXVModulContestFkt.ZeigeContLog %1 (Nr:") + QString::number(aktKopfNummer())
                         + QLatin1Char(')');
    programmTrace(text.arg(QStringLiteral("in")), 1);
    const bool gestartet = ZeigeContLogWennErlaubt(VonForm);
    programmTrace(text.arg(QStringLiteral("out")), 2);
    return gestartet;
}

bool TXVModulContestFkt::ZeigeContLogWennErlaubt(QWidget* VonForm)
{
    if (!aktdbContestKopf)
        return true;
    TContestKopf kopf{};
    aktdbContestKopf->getRecKopf(kopf);
    if (kopf.typ == '0')
        return true;
    return ZeigeContLogFenster(VonForm);
}

bool TXVModulContestFkt::ZeigeContLogFenster(QWidget* VonForm)
{
    // Only one log window at a time: a second request while one is shown
    // would free the first under its own modal run.
    if (!logFabrik() || ContestLogStd)
        return true;
    ContestLogStd = logFabrik()(0);
    if (!ContestLogStd)
        return true;
    // A log whose opening could not store (the disk filled while the
    // set-up window was open) would take QSOs it cannot keep: the window
    // is freed unseen, before its close handling could run, and the start
    // is refused in one message with the reason.
    if (const QString grund = ContestLogStd->oeffnenFehler(); !grund.isEmpty()) {
        ContestLogStd.reset();
        TContestKopf kopf{};
        if (aktdbContestKopf)
            aktdbContestKopf->getRecKopf(kopf);
        userDialogs().hpFehler(QString::fromUtf8("Das Log „%1“ kann nicht gestartet werden; es bleibt, wie es war.")
                                   .arg(kopf.Name.str().trimmed())
                               + QStringLiteral("\n\n") + grund);
        return false;
    }
    ContestLogStd->setVonForm(VonForm);
    if (ThpForm* f = ContestLogStd->form()) {
        uebernimmLage(f, VonForm);
        ContestLogStd->preeingabe(0, false);
        f->ShowTransparentModal(nullptr);
    }
    ContestLogStd.reset();
    return true;
}

bool TXVModulContestFkt::AuswertungNachholen(bool nachSchliessen)
{
    if (ContestLogStd || !logFabrik() || !aktdbContestKopf)
        return true;
    TContestKopf kopf{};
    aktdbContestKopf->getRecKopf(kopf);
    if (kopf.Nummer <= 0 || kopf._InArbeit == 0)
        return true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = false;
    QString meldung;
    {
        // The failed writes of the recount are collected, not said one by
        // one: the operator gets one story.
        const TDBFehlerSammlung sammlung;
        std::unique_ptr<IContestLogStd> log = logFabrik()(0);
        // A window that could not rebuild the log at its opening keeps the
        // reason: that is the recount's failure.
        const QString oeffnen = log ? log->oeffnenFehler() : QString();
        ok = log && oeffnen.isEmpty() && log->SpeichereAuswertung();
        log.reset();
        const QString text = QString::fromUtf8("Die Summen des Logs konnten nicht gespeichert werden; es "
                                               "bleibt in Arbeit und wird beim nächsten Öffnen neu aufgebaut.");
        meldung = oeffnen.isEmpty() ? sammlung.meldung(text) : text + QStringLiteral("\n\n") + oeffnen;
    }
    QApplication::restoreOverrideCursor();
    if (!ok && !nachSchliessen)
        userDialogs().hpFehler(meldung);
    return ok;
}

void TXVModulContestFkt::ZeigeContestbrow(QWidget* vonform, char16_t welcher, int eNebenFkt,
                                          const QString& sNebenFktParam)
{
    (void)eNebenFkt;
    (void)sNebenFktParam;
    ZeigeContestbrowFenster(vonform, welcher);
}

void TXVModulContestFkt::ZeigeContestbrowFenster(QWidget* vonform, char16_t welcher)
{
    auto fenster = TContestBrow::initDirekt(nullptr, welcher);
    if (!fenster)
        return;
    ContestBrow = fenster.get();
    fenster->initMitDaten(welcher, 0);
    fenster->VonForm = vonform;
    uebernimmLage(fenster.get(), vonform);
    fenster->ShowTransparentModal(nullptr);
    fenster.reset();
    ContestBrow = nullptr;
}

void TXVModulContestFkt::ContestLogStd_browAendernClick(QWidget* brow)
{
    programmTrace(QStringLiteral("TXVModulContestFkt.ContestLogStd_browAendernClick in"), 1);
    if (ContestLogStd) {
        ContestLogStd->browAendernClick(brow);
        ContestLogStd->UpdateBrowLogbuch();
    }
    programmTrace(QStringLiteral("TXVModulContestFkt.ContestLogStd_browAendernClick out"), 2);
}

void TXVModulContestFkt::ContestLogStd_LoeschenPrim(QWidget* browprim)
{
    if (ContestLogStd)
        ContestLogStd->LoeschenPrim(browprim);
}

void TXVModulContestFkt::ImportEinQSOADIF(const QString& s)
{
    if (!ContestLogStd)
        return;
    std::int32_t f1 = 0, f2 = 0, f3 = 0, f4 = 0;
    ContestLogStd->ImportEinQSOADIF(s, true, true, f1, f2, f3, f4);
}

bool TXVModulContestFkt::IstContestLogStd(const QWidget* f) const
{
    // The log window is the one this object shows; no other exists.
    return f && ContestLogStd && ContestLogStd->form() == f;
}

bool TXVModulContestFkt::ContlogAktiv(const QWidget* f) const
{
    return IstContestLogStd(f) && ContestLogStd->aktiv();
}

QString TXVModulContestFkt::NebenFunktionen()
{
    ModulContestBefehl = QStringLiteral("#") + QStringLiteral("Conteste aufrufen");
    ModulContestCaptionVorsatz = QString::fromUtf8("Contest öffnen : ");
    QString erg;
    erg.chop(1);
    return erg;
}

QString TXVModulContestFkt::NebenKeywords() const
{
    QString erg = QStringLiteral("\"Kontest\",");
    erg.chop(1);
    return erg;
}

} // namespace melvok
