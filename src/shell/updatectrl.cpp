/*
 * Prepares the update packages and carries their dates from the settings to the update service and
 * back. InfoLaden fills a TUpdateCtrlRec from oSetups and lets the service add what the server
 * says; LadeDateien then takes the same record and, on success, writes its days into the settings.
 * InfoLaden has to come first, as it also sets the DatenDir both steps use. The two free functions
 * resolve folders and read dates for the button code as well, and the ZipMaster methods show the
 * unpacking in a TZipMsgform.
 */
#include "shell/updatectrl.h"

#include "core/dates/hpdates.h"
#include "services/network/weboop.h"
#include "settings/setups.h"
#include "shell/updatefkt.h"
#include "shell/updatezipform.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>

namespace melvok {

// Gives a folder with forward slashes and one at its end, so callers can append a file name
// directly. With DatenDir "C:\Daten" the entry "Update" becomes "C:/Daten/Update/", while "D:\Upd"
// becomes "D:/Upd/". The result is empty only when both parts are.
QString updateOrdner(const QString& DatenDir, const QString& eintrag)
{
    QString e = eintrag;
    // Has to come before the test for "//", which is how a network name such as "\\server\share"
    // is recognised.
    e.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString r;
    // An entry with a drive colon or a network name counts as absolute too,
    // as the stored settings of the suite may hold them.
    if (QDir::isAbsolutePath(e) || e.contains(QLatin1Char(':')) || e.startsWith(QLatin1String("//"))) {
        r = e;
    } else {
        QString d = DatenDir;
        d.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!d.isEmpty() && !d.endsWith(QLatin1Char('/')))
            d += QLatin1Char('/');
        r = d + e;
    }
    if (!r.isEmpty() && !r.endsWith(QLatin1Char('/')))
        r += QLatin1Char('/');
    return r;
}

// Tries dd.mm.yyyy first and yyyy-mm-dd only when that fails and the text has the ISO shape: in
// "2024-03-05" position 4 holds a dash, in "05.03.2024" a digit. A negative result means the date
// could not be read.
std::int32_t leseUpdateDatum(const QString& s)
{
    const std::int32_t d = ToDates::DateStringToDate(s, QStringLiteral("dd.mm.yyyy"));
    if (d >= 0 || s.size() != 10 || s.at(4) != QLatin1Char('-'))
        return d;
    return ToDates::DateStringToDate(s, QStringLiteral("yyyy-mm-dd"));
}

// --- The controller ----------------------------------------------------------------------

std::unique_ptr<TUpdateCtrl> TUpdateCtrl::Init(QObject* aowner, bool schnellschalter)
{
    std::unique_ptr<TUpdateCtrl> c(new TUpdateCtrl);
    c->aowner = aowner;
    c->schnellschalter = schnellschalter;
    return c;
}

TUpdateCtrl::TUpdateCtrl() = default;

TUpdateCtrl::~TUpdateCtrl()
{
    // Deleting a null pointer does nothing, so a controller that never had a form needs no check.
    delete Form.data();
}

// Prefers the global service and otherwise makes one of its own at the first call. That one is
// kept, so reading and loading share its state, but it dies with the controller: do not hold the
// reference longer.
TUpdateFkt& TUpdateCtrl::updateDienst()
{
    if (oUpdateFkt)
        return *oUpdateFkt;
    if (!m_ersatz)
        m_ersatz = std::make_unique<TUpdateFkt>();
    return *m_ersatz;
}

bool TUpdateCtrl::InfoLaden(TUpdateCtrlRec& R, QLabel* lanzbyte, QProgressBar* progress)
{
    R = TUpdateCtrlRec{};
    // Also sets DatenDir from the settings, so it has to run before the service call below.
    FuelleUpdateRecs(R);
    // A run starts from fresh information: the download service would hand
    // back the file of an earlier run when that was its last download.
    if (oWebSS)
        oWebSS->resetLastURL();
    return updateDienst().InfoLaden(R, DatenDir, lanzbyte, progress);
}

bool TUpdateCtrl::LadeDateien(TUpdateCtrlRec& R, const PFortschrittUpdateForm& OnUpdateFortschritt,
                              QLabel* lanzbyte, QProgressBar* progress, QProgressBar* zipprogress)
{
    (void)zipprogress;
    // The two callbacks hold this, so the controller has to stay alive for the whole call.
    // ZipMasterTick counts in the same FNewCount that is passed here.
    const bool ok = updateDienst().LadeDateien(
        R, DatenDir, OnUpdateFortschritt, lanzbyte, progress, FNewCount, autostart,
        [this](TZipMsgform* f) { ZipMasterTick(f); },
        [this](TZipMsgform* f, const TZMProgressDetails& d) { ZipMasterProgress(f, d); }, R.exeneugroesse);
    // After a failure the settings keep their old days, so the next run still finds the server's
    // data newer and tries again.
    if (ok)
        SpeichereUpdateDaten(R);
    return ok;
}

// Builds each record afresh, so whatever R held is lost. The addresses start with DomainHTTPS();
// when that is empty they are bare paths, which is why updateLauf checks it before it makes a
// controller.
void TUpdateCtrl::FuelleUpdateRecs(TUpdateCtrlRec& R)
{
    R = TUpdateCtrlRec{};
    const QString base = TUpdateFkt::DomainHTTPS();
    const QString download = base + QStringLiteral("/download/");
    ToSetupDirs dirs;
    ToSetupWeitereUpd upd;
    bool cartova = false;
    // Without settings the days and folder entries keep their defaults, and DatenDir stays as it
    // was.
    if (oSetups) {
        dirs = *oSetups->getDirs();
        upd = oSetups->getWeitere()->Upd;
        cartova = oSetups->getExtern()->Programme.NutzeCartova;
        DatenDir = oSetups->getExtern()->Programme.OrvalisPfadDaten;
    }
    const QString updOrdner = updateOrdner(DatenDir, dirs[DirUpdate]);
    const QString hilfeOrdner = updateOrdner(DatenDir, dirs[DirHilfe]);
    // A negative stored day counts as 0, that is, as never updated.
    auto tag = [](std::int32_t d) { return d > 0 ? d : 0; };
    auto paket = [&](TUpdateRec& p, const QString& info, const QString& local, const QString& ziel,
                     const QString& ordner, std::int32_t letzt) {
        p.Infoname = info;
        p.Localname = local;
        // A package without a local file name gets no address either, as the DXCC pictures below
        // show.
        p.Webname = local.isEmpty() ? QString() : download + local;
        p.Zielname = ziel;
        p.Zielordner = ordner;
        p.letztesDatum = tag(letzt);
    };
    TUpdateRecs& U = R.U;
    paket(U.UPrefix, QStringLiteral("XV6PREFIX-"), QStringLiteral("xv6prefix-.zip"), {}, updOrdner,
          upd.UpdLetztPrefix);

    const QString prog = TUpdateFkt::UpdateDateiname(false);
    // Date and time to the second, 12 digits, name a folder of its own for each program download,
    // so that one does not land among the files of another.
    const QString jetzt = oDates ? oDates->TodayString(QStringLiteral("yymmdd"))
                                       + oDates->CurrentTimeString(QStringLiteral("hhmmss"))
                                 : QString();
    paket(U.UProgramm, prog, prog + QStringLiteral(".zip"), {}, updOrdner + jetzt + QLatin1Char('/'),
          upd.UpdLetztUpd_);
    // Replaces the address paket has just built: the program and the beta come through the
    // getdownload page, not from the download folder, so this has to follow the paket call.
    U.UProgramm.Webname =
        base + QStringLiteral("/getdownload.htm?dl=") + prog + QStringLiteral(".zip&xv6=1");
    U.UProgramm.KurzInfoname = TUpdateFkt::Kurzinfoname();

    const QString beta = TUpdateFkt::BetaDateiname();
    paket(U.UBeta, beta, beta + QStringLiteral(".zip"), {}, {}, upd.UpdLetztUpdBeta);
    U.UBeta.Webname = base + QStringLiteral("/getdownload.htm?dl=") + beta + QStringLiteral(".zip&xv6=1");

    paket(U.UHilfe, QStringLiteral("PROGHILFEXV6"), QStringLiteral("proghilfexv6.zip"), {}, hilfeOrdner,
          upd.UpdLetztHilfe);
    paket(U.UCall, QStringLiteral("XV6CALLUPD"), QStringLiteral("xv6callupd-.zip"), {}, {},
          upd.UpdLetztCall);
    paket(U.UIOTA, QStringLiteral("XV6IOTAUPD-"), QStringLiteral("xv6iotaupd-.zip"),
          QStringLiteral("xv6iotaupd"), updOrdner, upd.UpdLetztIOTA);
    paket(U.UDOK, QStringLiteral("XV6DOKUPD-"), QStringLiteral("xv6dokupd-.zip"), QStringLiteral("xv6dokupd"),
          updOrdner, upd.UpdLetztDOK);
    paket(U.ULDK, QStringLiteral("XV6LDKUPD-"), QStringLiteral("xv6ldkupd-.zip"), QStringLiteral("xv6ldkupd"),
          updOrdner, upd.UpdLetztLDK);
    // The QSL-manager list would come from an outside provider; nothing here
    // uses it, so it has no address.
    paket(U.UQSLM, QStringLiteral("QSLMGR"), QStringLiteral("mgr.dbf"), QStringLiteral("mgr.dbf"), updOrdner,
          upd.UpdLetztQSLM);
    U.UQSLM.Webname.clear();
    paket(U.UDXCCFotos, cartova ? QStringLiteral("XV6BC") : QStringLiteral("XV6B"), {}, {}, sDirDaten,
          upd.UpdLetztDXCCFotos);
}

// Works on a copy of the whole settings group, so fields not named here survive setWeitere. The
// days of all packages are written, not just of the one loaded; the others go back as the record
// holds them, a stored -1 thus as 0.
void TUpdateCtrl::SpeichereUpdateDaten(const TUpdateCtrlRec& R)
{
    if (!oSetups)
        return;
    ToSetupWeitere w = *oSetups->getWeitere();
    const TUpdateRecs& U = R.U;
    w.Upd.UpdLetztUpd_ = U.UProgramm.letztesDatum;
    w.Upd.UpdLetztUpdBeta = U.UBeta.letztesDatum;
    w.Upd.UpdLetztHilfe = U.UHilfe.letztesDatum;
    w.Upd.UpdLetztPrefix = U.UPrefix.letztesDatum;
    w.Upd.UpdLetztCall = U.UCall.letztesDatum;
    w.Upd.UpdLetztIOTA = U.UIOTA.letztesDatum;
    w.Upd.UpdLetztDOK = U.UDOK.letztesDatum;
    w.Upd.UpdLetztLDK = U.ULDK.letztesDatum;
    w.Upd.UpdLetztQSLM = U.UQSLM.letztesDatum;
    w.Upd.UpdLetztDXCCFotos = U.UDXCCFotos.letztesDatum;
    // An empty text means the run brought no such date; the stored one then stays.
    if (!R.lCallHGaendDatum_s.isEmpty())
        w.Upd.UpdLetztCallHGAendDatum = R.lCallHGaendDatum_s;
    w.Upd.UpdExeNeuGroesse = R.exeneugroesse;
    oSetups->setWeitere(w);
}

// Valid only with a base address, which InfoGross checks before it calls this.
QString TUpdateCtrl::InfoDatei()
{
    return TUpdateFkt::DomainHTTPS() + QStringLiteral("/download/updinfoxv6-.htm");
}

QString TUpdateCtrl::TippsDatei()
{
    return TUpdateFkt::DomainHTTPS() + QStringLiteral("/download/updinfotipps-.htm");
}

void TUpdateCtrl::InfoGross()
{
    // Without a valid base address there is no page to open: say why.
    if (TUpdateFkt::DomainHTTPS().isEmpty()) {
        TUpdateFkt::adresseAbgelehnt();
        return;
    }
    if (oWebSS)
        oWebSS->Go2Internet(InfoDatei());
}

void TUpdateCtrl::InstallHinweis()
{
    // The installation notes have no address in this program.
}

void TUpdateCtrl::ZipMasterProgress(TZipMsgform* fenster, const TZMProgressDetails& d)
{
    if (!fenster)
        return;
    // Only the low seven bits choose the case: an Order of 0x82 is handled like 0x02.
    switch (TZMProgressType(d.Order & 0x7F)) {
    case NewFile:
        fenster->FileBeingZipped->setText(d.ItemName);
        fenster->ProgressBar1->setValue(1);
        break;
    case ProgressUpdate:
        fenster->ProgressBar1->setValue(d.ItemPerCent);
        fenster->ProgressBar2->setValue(d.TotalPerCent);
        break;
    case EndOfBatch:
        fenster->FileBeingZipped->clear();
        fenster->ProgressBar1->setValue(1);
        fenster->StatusBar1->SetPanelText(0, {});
        fenster->StatusBar1->SetPanelText(1, {});
        fenster->ProgressBar2->setValue(1);
        break;
    case TotalFiles2Process:
        fenster->StatusBar1->SetPanelText(1, QString::number(d.TotalCount) + QStringLiteral(" files"));
        break;
    case TotalSize2Process:
        fenster->StatusBar1->SetPanelText(0, QStringLiteral("Total size: ") + QString::number(d.TotalSize / 1024)
                                                 + QStringLiteral(" Kb"));
        fenster->ProgressBar2->setValue(1);
        // ProgressUpdate sets plain percentages, and a QProgressBar ignores values outside its
        // range, so both bars have to reach 100.
        fenster->ProgressBar1->setMaximum(100);
        fenster->ProgressBar2->setMaximum(100);
        break;
    default:
        break;
    }
}

// Shows a sign of life in panel 0, the one that also carries the total size. Only each eighth tick
// writes, and the count wraps at 128: the panel reads 8, 16 and so on to 120, then 0. Ticks
// without a window are not counted.
void TUpdateCtrl::ZipMasterTick(TZipMsgform* fenster)
{
    if (!fenster)
        return;
    ++FNewCount;
    if (FNewCount % 8 == 0) {
        FNewCount %= 128;
        if (fenster->StatusBar1)
            fenster->StatusBar1->SetPanelText(0, QString::number(FNewCount));
    }
}

} // namespace melvok
