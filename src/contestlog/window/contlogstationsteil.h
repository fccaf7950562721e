#pragma once
// The station side of the log window that this program does not have: the
// cluster and its DX alarm, the spots on the map, the CW keyer, the CAT
// switch and the statistics menu (and the newer look's handlers of the
// entry row). Their controls are made and stay hidden,
// their handlers do nothing. The log window (TContestLogStd) inherits both,
// so they stay the window's own members; the handlers the program does
// have, and the wiring, are the window's (window/contlogstation.cpp).

class QAction;
class QLabel;
class QMenu;
class QObject;

namespace melvok {

class ThpBitBtn;
class ThpEdit;
class ThpPanel;

class TContLogStationsteil {
public:
    // Handlers without effect in this program.
    void menContestKarte500Click() {}
    void menContestKarteEinstellungenClick() {}
    void menContestKarteLocatorClick() {}
    void menContestKarteMausradClick() {}
    void MenuItemClusterDXLeerenClick() {}
    void btnStartClick() {}
    void btnStopClick() {}
    void btndxeinstellung_altClick() {}
    void btnClustertextsendenClick() {}
    void radioDXAlarmClick() {}
    void BrowClusterBuildRow() {}
    void BrowClusterInitSortList() {}
    void BrowClusterSetHeaderFooter() {}
    void BrowClusterExit() {}
    void BrowClusterBrowDoppelKlick() {}
    int BrowClusterSortList2Key() { return 0; }
    void panelbuttonsdxalarmResize() {}
    void panelbuttonslogResize() {}
    void btnCATanClick() {}
    void btnkeyingaClick() {}
    void btnkeyingbClick() {}
    void btnCWTexteClick() {}
    void btnkeyerf1Click(QObject* Sender) { (void)Sender; }
    void AktualisiereCWKeyer() {}
    void btnStatistikMenueClick() {}
    // The entry row's hover handlers and the mode caption's click act only
    // in the newer window look, which this program does not build.
    void eCallMouseEnter(QObject* Sender) { (void)Sender; }
    void eCallMouseLeave(QObject* Sender) { (void)Sender; }
    void leCallMouseEnter(QObject* Sender) { (void)Sender; }
    void leCallMouseLeave(QObject* Sender) { (void)Sender; }
    void leMode1Click() {}

    // Controls that stay hidden in this program.
    ThpBitBtn *btndefault = nullptr, *btndefaultb = nullptr, *Button2 = nullptr;
    QLabel* imgfreqscan = nullptr;
    QMenu* PopupContestKarte = nullptr;
    QAction *menContestKarteSpots15min = nullptr, *menContestKarteSpotsImmer = nullptr,
            *menContestKarteSpotsloeschen = nullptr;
    ThpBitBtn *btnDXSpot = nullptr, *btnMonitor = nullptr, *btndxalarm = nullptr, *btnTX = nullptr;
    QMenu* PopupClusterschalter = nullptr;
    QAction *menClusterDXSpots = nullptr, *menClusterMonitor = nullptr, *menClusterAlarm = nullptr;
    ThpPanel* panelclustertext = nullptr;
    ThpEdit* eclustertext = nullptr;
    ThpPanel* panelHintClustershape = nullptr;
    // The CW keyer's text buttons btnkeyerf1 to btnkeyerf11 (tags 1 to 11)
    // on their panel, which this program never shows.
    ThpPanel* panelkeyer = nullptr;
    ThpBitBtn* btnkeyerf[11] = {};

protected:
    TContLogStationsteil() = default;
    ~TContLogStationsteil() = default;
    TContLogStationsteil(const TContLogStationsteil&) = delete;
    TContLogStationsteil& operator=(const TContLogStationsteil&) = delete;
};

} // namespace melvok
