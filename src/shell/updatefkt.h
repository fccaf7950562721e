#pragma once
// TUpdateFkt: the update service. It reads the update information file of
// the maker's download server, flags the packages newer than the last
// update recorded in the settings, downloads them, unpacks archives and
// hands the data files to the imports of TUpdateFktImport. One global
// instance, oUpdateFkt (slot UpdateFkt of the start-up list).
//
// Everything goes through the program's download service over https with
// the server's certificate checked; a file is replaced only by a complete
// answer. The base address is a setting (the suite's stored value
// "UpdateServer", else the maker's server) that is refused unless it is an
// https address. Archives are checked before anything is written: no entry
// may leave its folder or be a link, and entries above a size or a
// compression-ratio cap are refused.

#include "services/network/entpacken.h"
#include "refdata/refimport.h"
#include "shell/updatectrl.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QObject;
class QProgressBar;
class QWidget;

namespace melvok {

enum enumNebenFkt : std::uint8_t { eNebenFktKeine };

class TUpdateFkt : public TUpdateFktImport {
public:
    TUpdateFkt();
    ~TUpdateFkt() override;

    std::unique_ptr<TUpdateCtrl> UpdateCtrl;
    bool UpdateFehler = false;
    QString UpdateFehlerDir;
    QString UpdateZielDir;
    bool sprachumschaltung = false;
    bool LetztesDatumIgnorieren = false;
    enumNebenFkt eNebenFkt = eNebenFktKeine;
    QString sNebenFktParam;

    // The longest time without progress of one download, ms (0: the
    // download service's default).
    std::int32_t Zeitlimit = 0;
    // Asked before each download of LadeDateien: true stops the run there,
    // as the progress callback's stop flag does (the main window's cancel
    // request while InAbgleich is set).
    std::function<bool()> AbbruchAngefordert;
    // Set while an update command runs: the downloads let the windows work,
    // and a second command must not start meanwhile.
    bool LaufAktiv = false;
    // Limits for unpacking a package.
    EntpackGrenzen Grenzen{64LL * 1024 * 1024, 256LL * 1024 * 1024, 2000};
    // An entry that unpacks to more than this many times its packed size is
    // refused (data files pack ten to twenty times).
    std::int32_t MaxVerhaeltnis = 200;

    // The base address of the download server (the setting "UpdateServer"
    // of the settings' web group) without a trailing slash; an empty text
    // while it is not set or is not an https address. There is no default
    // server: nothing is downloaded until the operator names one.
    static QString DomainHTTPS();
    // Its host name, for the notices.
    static QString ServerName();
    // Tells the operator, once, why there is no address: the setting is
    // empty (and where to fill it in), or its value was refused.
    static void adresseAbgelehnt();

    QString InfoTXTDatei(bool lang) const;
    static QString BetaDateiname() { return QStringLiteral("xv6stdupdbeta"); }
    static QString UpdateDateiname(bool nurintern) { (void)nurintern; return {}; }
    static QString Kurzinfoname() { return {}; }

    // Reads the information file and the call list into R (see the package
    // rules in updatefkt.cpp). True when the information file was read.
    bool InfoLaden(TUpdateCtrlRec& R, const QString& DatenDir, QLabel* lanzbyte, QProgressBar* progress);
    // Loads, unpacks and imports every flagged package. False when an
    // archive could not be unpacked: that is reported, its data files are
    // put back, and the run ends there.
    bool LadeDateien(TUpdateCtrlRec& R, const QString& DatenDir,
                     const PFortschrittUpdateForm& OnUpdateFortschritt, QLabel* lAnzByte,
                     QProgressBar* progress, std::int32_t& FNewCount, bool& autostartnotwendig,
                     const TZipTickHandler& ZipMasterTick, const TZipProgressHandler& zipmasterprogress,
                     std::int32_t& exeneugroesse);

    // Would start the suite's support-centre updater with raised rights; this
    // program has none, so it starts nothing and only traces. False.
    bool StartSupportCenter();

    // The controller forwarders.
    bool StartUpdate(QObject* aowner, bool schnellschalter);
    bool EntferneWennVohanden();
    QWidget* GetPanel() const;
    void ResizePanelButtons();
    void afterdpichange();
    bool BehandleKey(QObject* Sender, int& Key, int Shift);
    void SetAktiv(bool b);
    bool GetAktiv() const;

    // The message window of the running extraction (nullptr otherwise).
    TZipMsgform* ZipMsgform() const { return m_zipMsg; }

    // The form of a call-data time stamp: "yyyy-mm-dd hh:mm:ss".
    static bool istCallStempel(const QString& s);

private:
    struct Lauf;
    bool LadePaket(Lauf& l, TUpdateRec& P, std::int64_t minBytes);
    bool EntpackePaket(Lauf& l, TUpdateRec& P);
    bool LadeCallDaten(Lauf& l, TUpdateCtrlRec& R);
    void Werte(TUpdateRec& P, const QString& f1, const QString& datum, const QString& groesse) const;
    void CallListe(TUpdateCtrlRec& R, const QString& updOrdner, const QString& datum,
                   const QString& groesse, QLabel* lanzbyte, QProgressBar* progress);
    bool Lade(const QString& url, const QString& datei, std::int32_t kb, QLabel* label,
              QProgressBar* bar) const;

    TZipMsgform* m_zipMsg = nullptr;
};

extern TUpdateFkt* oUpdateFkt;

// Fills the start-up list's slot UpdateFkt.
void installUpdateGlobals();

} // namespace melvok
