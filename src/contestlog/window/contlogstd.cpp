// The log window's life cycle: creation, showing, closing and destruction.
#include "contestlog/window/contlogstd.h"

#include "contest/rules/contlogalle.h"
#include "contestlog/helfer/contlogfenster.h"
#include "contestlog/speichern/qsospeichern.h"
#include "contestlog/window/fontscalectrl.h"
#include "contestlog/window/zeichensperre.h"
#include "contest/tables/dbcontest.h"
#include "core/dates/hpdates.h"
#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "services/screen/screenoop.h"
#include "services/network/weboop.h"
#include "core/text/cp1252.h"
#include "core/text/hpstrings.h"
#include "refdata/dbprefix.h"
#include "settings/setups.h"
#include "storage/sqlite/sqlitedriver.h"
#include "ui/browser/hpbrow.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/hppanel.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/layoutbasis.h"
#include "ui/forms/winskal.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QShowEvent>
#include <QScopeGuard>
#include <QTimer>

#include <exception>
#include <optional>
#include <thread>
#include <utility>

namespace melvok {

namespace {

void contlogStdTrace(const QString& s, int level)
{
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(s, level);
}

} // namespace

QStringList schneideProtokoll(const QString& pfad, std::int32_t heute)
{
    QStringList behalten;
    QFile datei(pfad);
    if (!datei.exists() || !datei.open(QIODevice::ReadOnly))
        return behalten;
    const QByteArray inhalt = datei.readAll();
    const QList<QByteArray> zeilen = inhalt.split('\n');
    for (int i = 0; i < zeilen.size(); ++i) {
        QByteArray z = zeilen[i];
        if (z.endsWith('\r'))
            z.chop(1);
        // The empty remainder after the last line break is no line.
        if (z.isEmpty() && i == zeilen.size() - 1)
            continue;
        const QString zeile = fromCp1252(z);
        const QString datum = oStrings ? oStrings->FindeWertADIFs(QStringLiteral("QSO_DATE"), zeile, QString())
                                       : QString();
        if (datum.isEmpty())
            continue;
        const std::int32_t tag = ToDates::DateStringToDate(datum, QStringLiteral("yyyymmdd"));
        if (tag <= 0)
            continue;
        if (tag > heute - 7)
            behalten << zeile;
    }
    return behalten;
}

// --- Construction ---------------------------------------------------------------------

TContestLogStd::TContestLogStd(QWidget* AOwner, std::uint8_t aStartMitLive) : ThpForm(AOwner)
{
    contlogStdTrace(QStringLiteral("TContestLogStd.InitDirekt in"), 1);
    // The session reaches the log's header through the module object, as
    // the window does.
    TLogSitzung::Dienste& d = sitzung().dienste;
    d.kopfTabelle = [this] { return KopfTabelle(); };
    d.kopfZusTabelle = [this] { return KopfZusTabelle(); };
    d.contestRec = [this]() -> TContestRec& { return AktContestRec(); };
    d.typ = [this] { return GetTyp(); };
    d.regelwerk = [this] { return contlogalle(); };
    d.punkteFunktion = [this] { return BerechnePunkteFunc(); };
    // A long pass shows a progress window over this one and the wait
    // cursor; its failure is said as the window says its own; a rebuilt
    // log is read into the list again.
    d.meldeFehler = [this](const QString& text) { meldeFehler(text); };
    d.warten = [](bool an) {
        if (an)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    d.logNeuGeschrieben = [this] {
        if (BrowLogbuch)
            (void)BrowLogbuch->RefreshBrow(false);
    };
    d.fortschritt = [this](const QString& caption, qint64 schritte) {
        std::unique_ptr<ProgressWindow> f = createProgressWindow();
        f->Init(this, caption, QString(), schritte, false, false, false);
        return f;
    };
    d.geschuetzt = [this](const std::function<void()>& schritt) { guarded(this, schritt); };
    // The points recount after opening ended: the band's figures and the
    // score panel show its totals.
    d.nachgezaehlt = [this] {
        TLogSitzung& s = sitzung();
        s.bandFolgtLog();
        ZeigePunktestand();
        lPunkte_->setText(QString::number(s.wagPunkte()));
        lqso_->setText(QString::number(s.wagQSOBand()));
        for (QLabel* l : {lPunkte_, lqso_})
            l->adjustSize();
    };
    LEScaleAlle = 1.0;
    StartMitLive = aStartMitLive;
    // Without "keep the contest zoom" every opening starts at 100 %.
    if (oSetups && !oSetups->getLayout()->ContScaleSpeichern) {
        ToSetupLayout lay = *oSetups->getLayout();
        lay.ContScalei = 100;
        oSetups->setLayout(lay);
    }
    baueKomponenten();
    verbindeHandler();
    verbindeLivePruefung();
    verbindeSpeicherWeg();
    verbindeKorrektur();
    verbindeListenwechsel();
    verbindeSkalierung();
    verbindeStation();
    guarded(this, [this] { FormCreate(); });
    // The font-size panels show, with a right margin of 10.
    for (ThpPanel* p : {panelSchriftgroessea, panelSchriftgroesseb}) {
        p->show();
        p->setContentsMargins(0, 0, Wert2ScreenX(10, eFontFaktorWidth), 0);
    }
    contlogStdTrace(QStringLiteral("TContestLogStd.InitDirekt out"), 2);
}

TContestLogStd::~TContestLogStd()
{
    // The close handling and the freeing of the owned objects, once.
    FormDestroy();
    delete FontScaleCtrl;
    FontScaleCtrl = nullptr;
    // The event filters call into this window. The base class still hides
    // the children when it goes, which sends them events: the filters go
    // first, while this window is whole.
    for (QObject* o : findChildren<QObject*>(QLatin1String(kFilterName), Qt::FindDirectChildrenOnly))
        delete o;
}

std::unique_ptr<TContestLogStd> TContestLogStd::initDirekt(QWidget* AOwner, std::uint8_t aStartMitLive)
{
    return std::make_unique<TContestLogStd>(AOwner, aStartMitLive);
}

TContestRec& TContestLogStd::AktContestRec()
{
    static TContestRec leer{};
    return oModulContestFkt ? oModulContestFkt->AktContestRec : leer;
}

TdbContest* TContestLogStd::KopfTabelle()
{
    return oModulContestFkt ? oModulContestFkt->aktdbContestKopf.get() : nullptr;
}

TdbContest* TContestLogStd::KopfZusTabelle()
{
    return oModulContestFkt ? oModulContestFkt->aktdbContestKopfZus.get() : nullptr;
}

void TContestLogStd::FormCreate()
{
    QString grund;
    QString* const sammlerVorher = std::exchange(m_fehlerSammler, &grund);
    const auto sammlerZurueck = qScopeGuard([&] { m_fehlerSammler = sammlerVorher; });
    const TDBFehlerSammlung sammlung;
    OeffneLog(sammlung);
    if (!grund.isEmpty())
        oeffnenFehler = grund;
    else if (sammlung.anzahl > 0)
        oeffnenFehler = sammlung.ersterText;
    if (!oeffnenFehler.isEmpty())
        contlogStdTrace(QStringLiteral("TContestLogStd.FormCreate: Log nicht geoeffnet: ") + oeffnenFehler, 0);
}

void TContestLogStd::OeffneLog(const TDBFehlerSammlung& sammlung)
{
    if (oWinskal)
        Scaled = oWinskal->Skal10(this, true);
    // Propagation and MUF show only in the newer look.
    for (ThpBitBtn* b : {btnmufa, btnMUFb, btnPropagation1a, btnPropagation2a, btnPropagation1b, btnPropagation2b})
        b->hide();
    if (CallChangeSperre) {
        eCall->clear();
        lDXCCLand->clear();
    }
    CallChangeSperre = false;

    // A stored zoom that would make the entry area higher than the whole
    // desktop goes back to 100 %.
    if (oSetups && oWinskal) {
        const ToSetupLayout* lay = oSetups->getLayout();
        const double hoehe = double(lay->ContScalei) * 393.0 / 100.0;
        if (hoehe > double(oWinskal->umgebung().DesktopHeight())) {
            ToSetupLayout neu = *lay;
            neu.ContScalei = 100;
            oSetups->setLayout(neu);
        }
    }
    setAlign(panellogbuch, alClient);

    // The log's QSO table and its further handles.
    TContestKopf kopf{};
    enumContest qsoTyp = eContestQSO;
    if (TdbContest* k = KopfTabelle()) {
        k->getRecKopf(kopf);
        qsoTyp = k->GetQSOTyp();
    }
    sitzung().oeffneTabellen(qsoTyp, kopf.Nummer);
    // Tables that could not be opened (or made) end the opening here: the
    // list and the rebuild would only fail on them again.
    if (sammlung.anzahl > 0)
        return;

    // The log list controller with the window's rules engine, and the list
    // on the last QSO.
    ErzeugeBrowCtrlLog();
    PunkteFkt.GetTyp = [this] { return GetTyp(); };
    PunkteFkt.dbContestTempIntern = sitzung().dbContestTempIntern();
    PunkteFkt.regelwerk = contlogalle();
    // A rule of the prefix form resolves each saved or changed QSO in the
    // window's prefix table, opened once for the log.
    PunkteFkt.prefixTabelle = sitzung().dbPrefixTempIntern();

    AltDatum = -1;
    altzeit = -1;
    sitzung().setzeSummenZurueck();
    radioDXAlarm->hide();

    // The layout engine styles the window and the list.
    keinresize = true;
    if (ToLayout)
        formskaliert = ToLayout->FormXv4(this, true, true, nullptr);
    keinresize = false;
    if (ToLayout && BrowLogbuch) {
        ToLayout->BrowserXv4(BrowLogbuch);
        BrowLogbuch->SetSortlistVisible(false);
        ToLayout->styleweg(this);
    }
    panelButtonsb->hide();
    panelButtonsC->hide();

    // The rolling protocol, cut to the last week (written at the first save,
    // or now when an earlier session left lines of stored QSOs missing).
    const QString ordner = setupsView().getDirs()[DirContest];
    sitzung().oeffneProtokoll(schneideProtokoll(ordner + QStringLiteral("Prot.adi"), oDates ? oDates->Today() : 0));
    sitzung().holeProtokollNach(ordner + QStringLiteral("Prot.adi"));

    // A log whose rows lack the multiplier marks their values give them (a
    // QSO saved without its judgement) is rebuilt with every QSO judged and
    // marked anew, so its lists and files show each row's multipliers. Its
    // points and totals stay what they were: the count reads the values.
    if (sitzung().multiMarkenFehlen())
        NeuNummerierung(true, true);
    // A log closed with its totals opens with them; its points are scored
    // again while the window shows. (Not when that rebuild gave QSOs other
    // duplicate marks: the totals are then not the log's.)
    sitzung().setzeOeffnenMitKopfSummen(!sitzung().doppelMarkenGeaendert());
    EinstellungenAnwenden(true);

    // A log the window did not close with its totals (left open by a
    // program that ended without closing it, changed outside the window,
    // or kept by an older version) is renumbered, which numbers and judges
    // every QSO and stores its multiplier values anew. A log closed with
    // its totals was renumbered and judged by that closing: rebuilding it
    // at every opening would rewrite every QSO for nothing.
    if (!sitzung().oeffnetMitKopfSummen())
        NeuNummerierung(false, false);
    // That renumbering gave QSOs the duplicate marks the contest's rule
    // gives them (a log changed outside the window): their points are
    // scored again when the window counts.
    if (sitzung().doppelMarkenGeaendert())
        sitzung().zaehleMultisNeu();
    sitzung().dbcontestQSO()->Clear();
    sitzung().dbcontestQSO()->setclDatum(-1);
    sitzung().dbcontestQSO()->setclZeit(-1);
    // From now on QSOs are stored without the header's totals, which the
    // closing stores: a program that ends without closing leaves the mark.
    if (!markiereInArbeit(true))
        contlogStdTrace(QStringLiteral("TContestLogStd.FormCreate: Kopf nicht markiert"), 0);
}

bool TContestLogStd::markiereInArbeit(bool inArbeit)
{
    TdbContest* kopfTab = KopfTabelle();
    if (!kopfTab)
        return false;
    TContestKopf kopf{};
    kopfTab->getRecKopf(kopf);
    if (kopf.Nummer <= 0)
        return true;
    const std::uint8_t wert = inArbeit ? 1 : 0;
    if (kopf._InArbeit == wert)
        return true;
    kopf._InArbeit = wert;
    kopfTab->setRec(kopf);
    return kopfTab->Change(eDBChangeStd);
}

bool TContestLogStd::SpeichereAuswertung()
{
    TdbContest* kopfTab = KopfTabelle();
    if (!kopfTab)
        return false;
    TdbTransaktion batch(*kopfTab);
    if (!batch.gestartet())
        return false;
    // The mark goes only with the totals stored.
    if (!BerechneAlleMultiesUndAnzQSO() || !markiereInArbeit(false)) {
        batch.rollback();
        return false;
    }
    return batch.commit();
}

// --- Showing --------------------------------------------------------------------------

void TContestLogStd::showEvent(QShowEvent* e)
{
    ThpForm::showEvent(e);
    if (!e->spontaneous() && !m_showGelaufen) {
        m_showGelaufen = true;
        guarded(this, [this] { FormShow(); });
    }
}

void TContestLogStd::FormShow()
{
    DoOnFormShow();
    UnterdrueckeFlackern(false);
}

void TContestLogStd::DoOnFormShow()
{
    aktiv = true;
    contlogStdTrace(QStringLiteral("TContestLogStd.DoOnFormShow in"), 1);
    {
        TContLogZeichenSperre sperre(*this, pFormContlogStd, QStringLiteral("pformcontestlogStd"));
        pFormContlogStd->forcewechsel = true;
        pFormContlogStd->update();
        pFormContlogStdResize();
        // Of the pending events only the layout requests run here: input or
        // timers run inside the show would act on a window not yet open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // A window wider than 800 design pixels widens the entry controls.
        verbreitereEingabe();
        checkboxmulti->move(imgLegende_deu->x(), checkboxmulti->y());
        if (VonForm)
            VonForm->hide();
        ScaleCont();
    }
    // The multiplier cells stand in their rows from the start (the timer
    // arranges them again after every zoom).
    OrdneMultiesAn();
    AktualisiereMultiesUndPunkteImEditor(false);
    preeingabe(0, nullptr);
    contlogStdTrace(QStringLiteral("TContestLogStd.DoOnFormShow out"), 2);
    if (oModulContestFkt && !oModulContestFkt->ImportDateiname.isEmpty())
        TimerImportBeiShow->start();
}

// --- Closing --------------------------------------------------------------------------

void TContestLogStd::gibProtokollSyncFrei()
{
    if (!sitzung().tfprotAnhang())
        return;
    if (sitzung().tfprotAnhang()->warteHoechstens(sitzung().protokollSyncFrist)) {
        if (sitzung().tfprotAnhang()->syncFehlschlagAbholen())
            contlogStdTrace(QStringLiteral("TContestLogStd: Prot.adi nicht auf die Platte gebracht"), 0);
        (void)sitzung().gibProtokollAnhangAb();
        return;
    }
    // A hanging disk or network folder does not hold the window: the QSOs
    // are in the database either way. The sync ends (and the file closes)
    // on a thread of its own.
    contlogStdTrace(QStringLiteral("TContestLogStd: Prot.adi nach %1 ms nicht auf der Platte, das Fenster schliesst")
                        .arg(sitzung().protokollSyncFrist.count()),
                    0);
    std::thread([anhang = sitzung().gibProtokollAnhangAb()]() mutable { anhang.reset(); }).detach();
}

void TContestLogStd::closeEvent(QCloseEvent* e)
{
    // The close query (OnCloseQuery, bound to FormCloseQuery) runs in the
    // base window's close handling.
    ThpForm::closeEvent(e);
}

void TContestLogStd::FormCloseQuery(bool& CanClose)
{
    CanClose = true;
    if (aktiv)
        DoFormCloseOderHide(true);
}

void TContestLogStd::DoFormCloseOderHide(bool mitneuberechnung)
{
    aktiv = false;
    // The protocol lines of the session are on disk before the window goes,
    // unless the disk keeps the sync too long.
    gibProtokollSyncFrei();
    // Lines the protocol file still lacks get one more try; what it still
    // lacks is said with the closing's message, once.
    QString protokollHinweis;
    if (sitzung().protokollFehlend() > 0 && !sitzung().schreibeProtokollZeilen({}, protokollPfad(), false))
        protokollHinweis = protokollFehltBeimSchliessen(protokollPfad(), sitzung().protokollFehlend(),
                                                        sitzung().protokollGrund(),
                                                        sitzung().protokollFehlendVorgemerkt());
    for (QTimer* t : {TimerCallChange, timeranordnen, TimerMultiInScrollboxsichtbar, TimerImportBeiShow,
                      TimerUpdatealles, TimerShowDXAlarm})
        t->stop();

    TdbContest* kopfTab = KopfTabelle();
    if (kopfTab) {
        // The tables' own failure windows are held back: the closing says
        // one message, with the first failure's text below its own.
        const TDBFehlerSammlung sammlung;
        // Band and mode positions, the recount, the column widths, the header
        // and the supplement are written as one batch.
        TdbTransaktion batch(*kopfTab);
        const TContestRec& rec = AktContestRec();
        TContestKopf kopf{};
        kopfTab->getRecKopf(kopf);
        // The records held stay what the disk holds: a closing that is not
        // stored, on any way out, puts them back as read.
        bool gespeichert = false;
        TdbContest* const zusGehalten = KopfZusTabelle();
        TContestKopfZus zusGelesen{};
        if (zusGehalten)
            zusGehalten->getRecKopfZus(zusGelesen);
        const auto gehaltenZurueck = qScopeGuard([&, kopfGelesen = kopf] {
            if (gespeichert)
                return;
            kopfTab->setRec(kopfGelesen);
            if (zusGehalten)
                zusGehalten->setRec(zusGelesen);
        });
        for (int i = 1; i <= 100; ++i) {
            if (aktBand() != 0 && char(rec.BandArray[i]) == aktBand())
                kopf.stdlastcontestband_ukwmodesperren = std::uint8_t(i);
            if (!aktMode().isEmpty() && rec.ModeArray[i].str() == aktMode().str())
                kopf.stdlastcontestmode_ukwdoksperren = std::uint8_t(i);
        }
        kopfTab->setRec(kopf);
        // The log counts as closed with its totals only when its recount and
        // its renumbering are stored: otherwise it stays marked in work, and
        // the next opening rebuilds it. A step that failed (or threw) has
        // undone its own writes; the rest of the closing is stored.
        std::optional<TSitzungAntwort> beendet;
        if (mitneuberechnung && batch.gestartet()) {
            try {
                beendet = BeendeContest();
            } catch (const std::exception& e) {
                beendet = TSitzungAntwort::abgelehnt(QString::fromLocal8Bit(e.what()));
            }
        }
        if (BrowLogbuch)
            TContLogFenster::speicherLogSpalten(BrowLogbuch, 0, *kopfTab, formskaliert);
        bool ok = batch.gestartet();
        kopfTab->getRecKopf(kopf);
        if (beendet && beendet->erledigt && kopf._InArbeit != 0) {
            kopf._InArbeit = 0;
            kopfTab->setRec(kopf);
        }
        if (kopf.Nummer <= 0)
            kopfTab->Clear();
        else if (!kopfTab->Change(eDBChangeStd))
            ok = false;
        if (TdbContest* zusTab = KopfZusTabelle()) {
            TContestKopfZus zus{};
            zusTab->getRecKopfZus(zus);
            if (zus.Nummer <= 0)
                zusTab->Clear();
            else if (!zusTab->Change(eDBChangeStd))
                ok = false;
        }
        if (!ok)
            batch.rollback();
        gespeichert = ok && batch.commit();
        if (!gespeichert)
            contlogStdTrace(QStringLiteral("TContestLogStd.DoFormCloseOderHide: Kopf nicht gespeichert"), 0);
        // One message for the closing, with the reason of its first failure.
        if (!gespeichert || (mitneuberechnung && (!beendet || !beendet->erledigt))) {
            QString grund = beendet && !beendet->erledigt ? beendet->grund : QString();
            if (grund.isEmpty())
                grund = sammlung.meldung(QStringLiteral("Kopf nicht gespeichert"));
            userDialogs().hpFehler(
                QString::fromUtf8("Das Log konnte beim Schließen nicht mit seinen Summen gespeichert werden; es "
                                  "bleibt in Arbeit und wird beim nächsten Öffnen neu aufgebaut.")
                + (grund.isEmpty() ? QString() : QStringLiteral("\n\n") + grund)
                + (protokollHinweis.isEmpty() ? QString()
                                              : QStringLiteral("\n\n") + std::exchange(protokollHinweis, {})));
        }
    }
    if (!protokollHinweis.isEmpty())
        userDialogs().hpFehler(protokollHinweis);
    if (BrowLogbuch)
        BrowLogbuch->speicher_in_registry();
    // The widths of the panels that show.
    if (oSetups) {
        ToSetupContest c = *oSetups->getContest();
        if (!paneluntenrechtsStat->isHidden())
            c.StatWidth = paneluntenrechtsStat->width();
        if (!paneluntenrechtsKarte->isHidden())
            c.KarteWidth = paneluntenrechtsKarte->width();
        if (!panelCluster->isHidden())
            c.LogWidth = panellogbuch->width();
        if (!panelrechts->isHidden())
            c.RechtsWidthStd = panelrechts->width();
        oSetups->setContest(c);
    }
}

TSitzungAntwort TContestLogStd::BeendeContest()
{
    // The steps' own failure windows are held back: the closing says one.
    QString grund;
    QString* const sammlerVorher = std::exchange(m_fehlerSammler, &grund);
    const auto sammlerZurueck = qScopeGuard([&] { m_fehlerSammler = sammlerVorher; });
    const TDBFehlerSammlung sammlung;
    if (!BerechneAlleMultiesUndAnzQSO())
        return TSitzungAntwort::abgelehnt(sammlung.meldung(QStringLiteral("Kopf nicht gespeichert")));
    if (!NeuNummerierung(false, false))
        return TSitzungAntwort::abgelehnt(grund.isEmpty() ? QStringLiteral("Fehler beim Neuaufbau der Datenbank")
                                                          : grund);
    // The renumbering gave QSOs the duplicate marks the contest's rule
    // gives them (their points with them): the header takes the totals of
    // the log as it is now.
    if (sitzung().doppelMarkenGeaendert()) {
        sitzung().zaehleMultisNeu();
        ZaehleAktMulties();
        if (!BerechneAlleMultiesUndAnzQSO())
            return TSitzungAntwort::abgelehnt(sammlung.meldung(QStringLiteral("Kopf nicht gespeichert")));
    }
    return TSitzungAntwort::fertig();
}

// --- Destruction ----------------------------------------------------------------------

void TContestLogStd::FormDestroy() { PreFormDestroy(); }

void TContestLogStd::PreFormDestroy()
{
    if (aktiv)
        guarded(this, [this] { DoFormCloseOderHide(true); });
    aktiv = false;
    for (QTimer* t : {timerzeit, TimerCAT, TimerCATUeberwachung, TimerHintClustershape})
        if (t)
            t->stop();
    sitzung().leereProtokoll();
    // Waits (for a while at most) for the sync of the last protocol lines.
    gibProtokollSyncFrei();
    if (VonForm) {
        VonForm->show();
        VonForm = nullptr;
    }
    FreigebenBrowCtrlLog();
    PunkteFkt.prefixTabelle = nullptr;
    sitzung().schliesseTabellen();
    PunkteFkt.dbContestTempIntern = nullptr;
    PunkteFkt.regelwerk = nullptr;
}

// --- Settings and small operations ------------------------------------------------------

void TContestLogStd::InitMitDaten(std::uint8_t aStartMitLive)
{
    sitzung().zaehleMultisNeu();
    sitzung().leereMultiSummen();
    StartMitLive = aStartMitLive;
    EinstellungenAnwenden(false);
}

void TContestLogStd::EinstellungenAnwenden(bool increate)
{
    InitContLog(increate, false);
    if (increate)
        AktualisiereMultiesUndPunkteImEditor(true);
    const bool alt = oSetups && oSetups->getContest()->altesLayout;
    menueFeldauswahlNeu->setChecked(!alt);
    menueFeldauswahlKlassisch->setChecked(alt);
}

ThpForm* TContestLogStd::GetEingabeForm()
{
    if (pFormContlogStd && pFormContlogStd->parentWidget() == this)
        return this;
    return GetSkalForm();
}

void TContestLogStd::ResetListe()
{
    if (BrowLogbuch)
        BrowLogbuch->Wechsle_Sortierung(true);
}

void TContestLogStd::BrowLogbuchAfterScroll(QObject* DataSet) { (void)DataSet; }

void TContestLogStd::TimerUpdateallesTimer() { TimerUpdatealles->stop(); }

void TContestLogStd::TimerShowDXAlarmTimer() { TimerShowDXAlarm->stop(); }

void TContestLogStd::TimerCATUeberwachungTimer() { TimerCAT->stop(); }

void TContestLogStd::btnLDKDiplomClick()
{
    // The award's page on the maker's web portal.
    if (oWebSS)
        oWebSS->Go2Adresse(WebAdresse::LDKDiplom);
}

// --- Events ---------------------------------------------------------------------------

bool TContestLogStd::eventFilter(QObject* o, QEvent* e)
{
    // The input method asks the focused field about its state after each
    // change of its text (a run of the ADIF import writes the call field
    // twice a record). None of the window's handlers reacts to such a
    // question, and the field answers it alone.
    if (e->type() == QEvent::InputMethodQuery)
        return ThpForm::eventFilter(o, e);
    bool verbraucht = false;
    guarded(this, [&] {
        verbraucht = ereignisTasten(o, e) || ereignisLive(o, e);
        // A click into a report selects it whole (after the field's own
        // handling of the click, which would place the caret).
        if (!verbraucht && e->type() == QEvent::MouseButtonRelease) {
            if (o == panelEingabe)
                panelEingabeClick();
            else if (o == eRSTs1)
                eRSTs1MouseDown(o);
            else if (o == eRSTr1)
                eRSTr1MouseDown(o);
        }
    });
    if (verbraucht)
        return true;
    return ThpForm::eventFilter(o, e);
}

void TContestLogStd::verbindeHandler()
{
    // The window sees the events of its entry controls first.
    for (QWidget* w : std::initializer_list<QWidget*>{eCall, eRSTs1, eRSTs2, eRSTs3, eRSTs4, eRSTr1, eRSTr2, eRSTr3,
                                                      eRSTr4, eCall2, eFreq, eName, eQTH, ezeitT, eDatumT, emode,
                                                      listband, listmode})
        w->installEventFilter(this);
    OnCloseQuery = [this](bool& CanClose) { FormCloseQuery(CanClose); };
    btnadifimport->OnClick = [this] { btnadifimportClick(); };
    eName->OnChange = [this](QObject* s) { guarded(this, [&] { eNameChange(s); }); };
    emode->OnChange = [this](QObject* s) { guarded(this, [&] { emodeChange(s); }); };
    eFreq->OnChange = [this](QObject* s) { guarded(this, [&] { eFreqChange(s); }); };
    for (ThpEdit* e : {eRSTr1, eRSTr2, eRSTr3, eRSTr4})
        e->OnKeyPress = [this](QObject* s, QChar& k) { guarded(this, [&] { eRSTr3KeyPress(s, k); }); };
    connect(timerzeit, &QTimer::timeout, this, [this] { guarded(this, [this] { timerzeitTimer(timerzeit); }); });
    connect(timeranordnen, &QTimer::timeout, this, [this] { guarded(this, [this] { timeranordnenTimer(); }); });
    connect(TimerCATUeberwachung, &QTimer::timeout, this,
            [this] { guarded(this, [this] { TimerCATUeberwachungTimer(); }); });
    connect(TimerUpdatealles, &QTimer::timeout, this, [this] { guarded(this, [this] { TimerUpdateallesTimer(); }); });
    connect(TimerShowDXAlarm, &QTimer::timeout, this, [this] { guarded(this, [this] { TimerShowDXAlarmTimer(); }); });
    connect(TimerImportBeiShow, &QTimer::timeout, this, [this] { guarded(this, [this] { TimerImportBeiShowTimer(); }); });
    connect(menueFeldauswahlLive, &QAction::triggered, this, [this] { guarded(this, [this] { menueFeldauswahlLiveClick(); }); });
    connect(menueFeldauswahlNachtrag, &QAction::triggered, this,
            [this] { guarded(this, [this] { menueFeldauswahlNachtragClick(); }); });
    connect(menueFeldauswahlManuell, &QAction::triggered, this,
            [this] { guarded(this, [this] { menueFeldauswahlManuellClick(); }); });
    connect(menueFeldauswahlNeu, &QAction::triggered, this, [this] { guarded(this, [this] { menueFeldauswahlNeuClick(); }); });
    connect(menueFeldauswahlKlassisch, &QAction::triggered, this,
            [this] { guarded(this, [this] { menueFeldauswahlKlassischClick(); }); });
    btnLDKDiplom->OnClick = [this] { guarded(this, [this] { btnLDKDiplomClick(); }); };
}

} // namespace melvok
