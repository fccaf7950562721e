// The program's main window.
#include "shell/contestbrow.h"

#include "contest/definitions/contestfkt.h"
#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "core/services/statistikentype.h"
#include "settings/setups.h"
#include "shell/contestbrowctrl.h"
#include "shell/hilfe.h"
#include "shell/modulcontest.h"
#include "shell/shell_globals.h"
#include "ui/browser/browdaten.h"
#include "ui/browser/hpbrow.h"
#include "ui/browser/hpbrowdbgrid.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hppanel.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/menuebeenden.h"
#include "ui/forms/layoutbasis.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QSvgRenderer>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace melvok {

TContestBrow* ContestBrow = nullptr;

namespace {

// The red of a highlighted menu label.
constexpr TColor kBrNavy = 0x800000;
constexpr TColor kBrHellgrau = 0xE9E9E9;
constexpr TColor kBrGelb = 0x00FFFF;
constexpr TColor kBrSilber = 0xC0C0C0;
// The flat buttons on the strip (colours as 0xBBGGRR).
constexpr TColor kBrStreifen = 0x4F2A16;
constexpr TColor kBrStreifenRahmen = 0x9F7F5F;

// The decorative strip on the left edge, drawn for this program.
QPixmap brStreifen(int breite, int hoehe)
{
    QPixmap p(std::max(1, breite), std::max(1, hoehe));
    p.fill(Qt::transparent);
    registriereShellRessourcen();
    QSvgRenderer r(QStringLiteral(":/shell/bilder/streifen.svg"));
    QPainter g(&p);
    r.render(&g);
    return p;
}

} // namespace

TContestBrow::TContestBrow(QWidget* owner, char16_t welcher) : ThpForm(owner, true)
{
    ContestTyp_ = welcher;
    baueKomponenten();
    guarded(this, [this] { FormCreate(); });
}

TContestBrow::~TContestBrow()
{
    // The base's destructor hides the window, which moves the focus: this
    // window no longer listens by then.
    QObject::disconnect(m_fokusVerbindung);
    // FormDestroy: the end work once more; it then finds no controller.
    PreFormDestroy();
    if (ContestBrow == this)
        ContestBrow = nullptr;
    if (hauptSkalForm() == this)
        setHauptSkalForm(nullptr);
}

std::unique_ptr<TContestBrow> TContestBrow::initDirekt(QWidget* AOwner, char16_t welcher)
{
    programmTrace(QStringLiteral("TContestBrow.initDirekt in"), 1);
    if (oModulContestFkt)
        oModulContestFkt->ImportDateiname.clear();
    auto f = std::make_unique<TContestBrow>(AOwner, welcher);
    programmTrace(QStringLiteral("TContestBrow.initDirekt out"), 2);
    return f;
}

void TContestBrow::initMitDaten(char16_t welcher, std::int64_t ContestRef)
{
    if (oModulContestFkt)
        oModulContestFkt->ImportDateiname.clear();
    ContestTyp_ = welcher;
    if (ContestRef > 0 && ContestBrowCtrl)
        ContestBrowCtrl->SetAndUpdateBrowser(ContestRef);
}

void TContestBrow::baueKomponenten()
{
    setObjectName(QStringLiteral("ContestBrow"));
    setWindowTitle(QStringLiteral("Contest - Modul"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setzeEigeneSchrift(this, QFont(QStringLiteral("Arial"), 9));
    setzeClientGroesse(this, 1205, 699);
    setMinimumSize(800, 600);
    setProperty("HelpContext", kHilfeKontextHauptfenster);

    pFormContestBrow = erzeugeKomponente<ThpPaintPanel>(this, nullptr, QStringLiteral("pFormContestBrow"),
                                                        QRect(0, 0, 1205, 699), alClient);
    pFormContestBrow->BevelOuter = bvNone;
    QWidget* p = pFormContestBrow;

    auto label = [this](QWidget* eltern, const QString& name, const QRect& r, const QString& text) {
        auto* l = erzeugeKomponente<QLabel>(this, eltern, name, r);
        l->setTextFormat(Qt::PlainText);
        l->setText(text);
        return l;
    };
    Image2 = label(p, QStringLiteral("Image2"), QRect(0, 0, 170, 699), QString());
    Image2->setScaledContents(true);
    imglinks_ = label(p, QStringLiteral("imglinks_"), QRect(100, 120, 100, 100), QString());
    imglinks_->hide();
    imgtitelsseparat = label(p, QStringLiteral("imgtitelsseparat"), QRect(300, 48, 600, 50), QString());
    {
        // 43 pixels at 96 dpi, as points so the font pass can scale it.
        QFont f(QStringLiteral("Arial"), 32);
        setzeEigeneSchrift(imgtitelsseparat, f);
        setzeSchriftfarbe(imgtitelsseparat, clWhite);
    }
    lworked = label(p, QStringLiteral("lworked"), QRect(300, 100, 600, 20), QString());
    lworked->hide();
    MenueBeenden = label(p, QStringLiteral("MenueBeenden"), QRect(8, 10, 120, 20), QString());
    setTag(MenueBeenden, 800);
    {
        QFont f(QStringLiteral("Arial"), 10);
        f.setBold(true);
        f.setItalic(true);
        setzeEigeneSchrift(MenueBeenden, f);
        setzeSchriftfarbe(MenueBeenden, clWhite);
        // The background it shows while the mouse is over it.
        setzeFarbe(MenueBeenden, kMenueLabelHoverFarbe);
        MenueBeenden->setAutoFillBackground(false);
        MenueBeenden->setCursor(Qt::PointingHandCursor);
        MenueBeenden->setMouseTracking(true);
        MenueBeenden->installEventFilter(this);
    }
    lCopyright = label(p, QStringLiteral("lCopyright"), QRect(8, 520, 160, 60), QString());
    setTag(lCopyright, 98);
    lCopyright->setWordWrap(true);
    lCopyright->setCursor(Qt::PointingHandCursor);
    setzeSchriftfarbe(lCopyright, kBrSilber);
    lCopyright->setMouseTracking(true);
    lCopyright->installEventFilter(this);
    Image2->setMouseTracking(true);
    Image2->installEventFilter(this);
    lhinweisupdate = label(p, QStringLiteral("lhinweisupdate"), QRect(200, 650, 900, 18),
                           ContestBrowHinweisUpdateText());
    setzeSchriftfarbe(lhinweisupdate, clWhite);
    // The program here is no set of EXE files: the hint names what the
    // operator swaps as program files.
    lhinweisupdate2 = label(p, QStringLiteral("lhinweisupdate2"), QRect(200, 668, 900, 18),
                            QStringLiteral("Installieren Sie neue Versionen immer in ein neues leeres Verzeichnis "
                                           "oder tauschen Sie nur die Programmdateien aus."));
    auto flach = [this, p](const QString& name, int top, const QString& text) {
        auto* b = erzeugeKomponente<ThpBitBtn>(this, p, name, QRect(8, top, 160, 24));
        b->setText(text);
        // Flat on the dark strip: its own dark face, white caption.
        b->SethpnichtTransparent(true);
        b->SethpnichtTransparentColor(kBrStreifen);
        b->SethpnichtTransparentRahmenColor(kBrStreifenRahmen);
        b->hpKeinWordbreak = true;
        b->hide();
        return b;
    };
    btncallupdate = flach(QStringLiteral("btncallupdate"), 670, QStringLiteral("Calldatei aktualisieren"));
    btnprefixupdate = flach(QStringLiteral("btnprefixupdate"), 641, QString::fromUtf8("Präfixdatei aktualisieren"));
    btnweitereProgs = flach(QStringLiteral("btnweitereProgs"), 612, QStringLiteral("weitere AFU-Pogramme"));
    btncallupdate->OnClick = [this] { btncallupdateClick(); };
    btnprefixupdate->OnClick = [this] { btnprefixupdateClick(); };
    btnweitereProgs->OnClick = [this] { btnweitereProgsClick(); };

    panelabgleich = erzeugeKomponente<ThpPanel>(this, p, QStringLiteral("panelabgleich"), QRect(0, 660, 1205, 39),
                                                alBottom);
    panelabgleich->hide();
    lbeendet = label(panelabgleich, QStringLiteral("lbeendet"), QRect(8, 4, 300, 16), QString());
    ProgressBar = erzeugeKomponente<QProgressBar>(this, panelabgleich, QStringLiteral("ProgressBar"),
                                                  QRect(8, 20, 600, 14));

    panelContest = erzeugeKomponente<ThpPaintPanel>(this, p, QStringLiteral("panelContest"),
                                                    QRect(330, 130, 815, 509));
    panelContest->BevelOuter = bvNone;
    PanelDXOben = erzeugeKomponente<ThpPanel>(this, panelContest, QStringLiteral("PanelDXOben"),
                                              QRect(0, 0, 815, 24), alTop);
    PanelDXOben->Caption = QStringLiteral("Liste der Conteste");
    setzeFarbe(PanelDXOben, kBrNavy);
    setzeSchriftfarbe(PanelDXOben, clWhite);
    PanelDXOben->hide();
    Brow = erzeugeKomponente<ThpBrow>(this, panelContest, QStringLiteral("Brow"), QRect(0, 24, 815, 440), alClient);
    Brow->FOnBuildRow = [this](RowRec& RR) { BrowBuildRow(RR); };
    Brow->FOnSetHeaderFooter = [this] { BrowSetHeaderFooter(); };
    Brow->FOnInitSortList = [this] { BrowInitSortList(); };
    Brow->FOnSortList2Key = [this](int i, TKeyStr& lo, TKeyStr& hi) { return BrowSortList2Key(i, lo, hi); };
    Brow->FOnBrowDoppelKlick = [this] { guarded(this, [this] { BrowBrowDoppelKlick(); }); };
    Brow->FOnBefore_Loesch = [this] {
        bool ja = false;
        guarded(this, [&] { ja = BrowBefore_Loesch(); });
        return ja;
    };
    Brow->FOnDatensatz_Loeschen = [this] {
        bool ok = false;
        guarded(this, [&] { ok = BrowDatensatz_Loeschen(); });
        return ok;
    };
    // OnEnter and OnExit of the list: the focus moving into it or out of it.
    m_fokusVerbindung = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* alt, QWidget* neu) {
        auto inListe = [this](QWidget* w) { return w && Brow && (w == Brow || Brow->isAncestorOf(w)); };
        if (inListe(neu) && !inListe(alt))
            BrowEnter();
        else if (inListe(alt) && !inListe(neu) && neu && neu->window() == this)
            BrowExit();
    });
    PanelUnten = erzeugeKomponente<ThpPaintPanel>(this, panelContest, QStringLiteral("PanelUnten"),
                                                  QRect(0, 464, 815, 45), alBottom);
    PanelUnten->BevelOuter = bvNone;
    bevelunten = erzeugeKomponente<QFrame>(this, PanelUnten, QStringLiteral("bevelunten"), QRect(0, 0, 815, 2));
    bevelunten->setFrameShape(QFrame::HLine);
    bevelunten->setFrameShadow(QFrame::Sunken);
    panelbuttonsXv4 = erzeugeKomponente<ThpPaintPanel>(this, PanelUnten, QStringLiteral("panelbuttonsXv4"),
                                                       QRect(30, 2, 785, 38));
    panelbuttonsXv4->BevelOuter = bvNone;
    auto knopf = [this](const QString& name, ThpBitBtnKind kind, const QString& text) {
        auto* b = erzeugeKomponente<ThpBitBtn>(this, panelbuttonsXv4, name, QRect(0, 2, 100, 34), alLeft);
        b->SethpKind(kind, false);
        if (!text.isEmpty())
            b->setText(text);
        b->SetModalResult(mrNone);
        return b;
    };
    btnHilfeXv4 = knopf(QStringLiteral("btnHilfeXv4"), bkGHelp, QStringLiteral("&Hilfe"));
    btnNeuxv4 = knopf(QStringLiteral("btnNeuxv4"), bkGNeu, QStringLiteral("&Neu"));
    btnAendernXv4 = knopf(QStringLiteral("btnAendernXv4"), bkGStart, QStringLiteral("&Starten"));
    btnKopiexv4 = knopf(QStringLiteral("btnKopiexv4"), bkGExport, QStringLiteral("in aktives Haupt-Log kopieren"));
    btnLoeschenXv4 = knopf(QStringLiteral("btnLoeschenXv4"), bkGLoeschen, QString::fromUtf8("&Löschen"));
    btnendeXv4 = knopf(QStringLiteral("btnendeXv4"), bkGClose, QString::fromUtf8("Schl&ießen"));
    btnendeXv4->SetCancel(false);
    bevelunten2 = erzeugeKomponente<QFrame>(this, PanelUnten, QStringLiteral("bevelunten2"), QRect(0, 41, 815, 2));
    bevelunten2->setFrameShape(QFrame::HLine);
    bevelunten2->setFrameShadow(QFrame::Sunken);
    btninfo = erzeugeKomponente<ThpBitBtn>(this, p, QStringLiteral("btninfo"), QRect(8, 100, 120, 24));
    btninfo->setText(QStringLiteral("Contest-Infos"));
    btninfo->hide();
    btninfo->OnClick = [this] { btnNeuxv3Click(true); };

    btnHilfeXv4->OnClick = [this] { btnHilfeXv3Click(); };
    btnNeuxv4->OnClick = [this] { btnNeuxv3Click(true); };
    btnAendernXv4->OnClick = [this] { btnAendernXv3Click(); };
    btnKopiexv4->OnClick = [this] { btnKopiexv3Click(); };
    btnLoeschenXv4->OnClick = [this] { btnLoeschenXv3Click(); };
    btnendeXv4->OnClick = [this] { btnendexv3Click(); };
    PanelUnten->OnResize = [this](QObject*) { PanelUntenResize(); };
    OnCloseQuery = [this](bool& CanClose) { FormCloseQuery(CanClose); };
    verketteTabOrder(this);
}

void TContestBrow::FormCreate()
{
    // 1.
    programmTrace(QStringLiteral("TContestBrow.FormCreate in"), 1);
    // 3. The edition's type, caption and about text; the title.
    if (oContestFkt) {
        QString caption;
        oContestFkt->InitTypCaptionTitelImg(ContestTyp_, caption, lcopyrightcaption);
        if (!caption.isEmpty())
            setWindowTitle(caption);
    }
    const QString about = lcopyrightcaption;
    ZeigeContestTypTitel(ContestTyp_, false);
    lcopyrightcaption = about;
    // 4. Colours; the working folder was set by the program start.
    const TColor hintergrund = oSetups ? oSetups->getLayout()->Hintergrund_gc : clBtnFace;
    setzeFarbe(this, hintergrund);
    // 5. The data layer runs already (the program start ends at once when it
    // does not start, before any window).
    // 6.
    MenueBeenden->setText(SprachText(QStringLiteral("    Beenden"), QStringLiteral("    Finish")));
    btnKopiexv4->hide();
    Brow->FOnCalcFields = [this](TBrowDBDaten& d) { BrowCalcFields(d); };
    erzeugungsMuster(this, false, true);
    // 7. The controller: the data half of the start, then the list on the
    // logs of the type.
    ContestBrowCtrl = std::make_unique<TContestBrowCtrl>(Brow, ContestTyp_, this, this);
    // 8. The sort list anew (the list's events reach the controller only
    // now); the list starts on "Datum", ordered by start date, on its last
    // row: the newest log.
    ContestBrowCtrl->UpdateBrow();
    Brow->SetSortlistItemIndex(1);
    Brow->SortListChangePrim(nullptr, true, true, true, 0);
    ContestBrowCtrl->SetAndUpdateBrowser(0);
    ContestBrowCtrl->DoNachBtnSuche = [this](QObject*) { DoNachBtnSuche(); };
    // The title from the contest definition of the module.
    if (oModulContestFkt)
        imgtitelsseparat->setText(oModulContestFkt->AktContestRec.imgtitelcaption.str());
    // 9. Styling.
    for (QWidget* w : {static_cast<QWidget*>(pFormContestBrow), static_cast<QWidget*>(panelContest),
                       static_cast<QWidget*>(PanelUnten), static_cast<QWidget*>(panelbuttonsXv4)})
        setzeFarbe(w, hintergrund);
    Image2->setPixmap(brStreifen(170, 699));
    // The list in the classic look: no drag, the sort selector shown, the
    // columns collected only when asked, caption and footer in the list
    // colour, no grid border, the head 20 units high.
    Brow->OhneDrag = true;
    if (ToLayout)
        ToLayout->BrowserXv4(Brow);
    Brow->SetSortlistVisible(true);
    Brow->freeohnespalten = true;
    const TColor listenFarbe = oSetups ? oSetups->globBrowColorxv5_gc : clBtnFace;
    for (QWidget* w : {static_cast<QWidget*>(Brow->CaptionPanel), static_cast<QWidget*>(Brow->FooterPanel),
                       static_cast<QWidget*>(Brow->HeadPanel)})
        if (w)
            setzeFarbe(w, listenFarbe);
    Brow->GridSetBorderstyle(false);
    if (Brow->HeadPanel)
        Brow->HeadPanel->setFixedHeight(H(20));
    if (Brow->CaptionPanel)
        Brow->CaptionPanel->setFixedHeight(H(20));
    const TColor schrift = oGrafik ? oGrafik->GetColorSchwarzWeiss_gc(hintergrund, 0) : clBlack;
    for (ThpBitBtn* b : {btnHilfeXv4, btnNeuxv4, btnAendernXv4, btnKopiexv4, btnLoeschenXv4, btnendeXv4})
        setzeSchriftfarbe(b, schrift);
    if (ToLayout)
        ToLayout->AnpassungButtonsXv5(panelbuttonsXv4, this);
    for (ThpBitBtn* b : {btnHilfeXv4, btnNeuxv4, btnAendernXv4, btnKopiexv4, btnLoeschenXv4, btnendeXv4})
        b->resize(std::max(W(90), b->sizeHint().width() + W(8)), std::max(H(34), b->sizeHint().height()));
    m_knopfHoehe = btnHilfeXv4->height();
    PanelUnten->resize(PanelUnten->width(), m_knopfHoehe + H(6));
    // 10.
    panelbuttonsXv4->move(W(30), H(2));
    panelbuttonsXv4->show();
    PanelDXOben->hide();
    lCopyright->setText(lcopyrightcaption);
    for (QWidget* w : {static_cast<QWidget*>(btnweitereProgs), static_cast<QWidget*>(btnprefixupdate),
                       static_cast<QWidget*>(btncallupdate), static_cast<QWidget*>(lhinweisupdate),
                       static_cast<QWidget*>(lhinweisupdate2)})
        w->show();
    for (ThpBitBtn* b : {btnweitereProgs, btnprefixupdate, btncallupdate})
        setzeSchriftfarbe(b, clWhite);
    setzeSchriftfarbe(lhinweisupdate2, kBrGelb);
    // The list's grid takes the focus, so Enter there reaches "Starten".
    if (QWidget* grid = Brow->DBControl())
        grid->setFocus();
    BrowEnter();
    programmTrace(QStringLiteral("TContestBrow.FormCreate out"), 2);
    // 11. (the first "Neu" with no log at all) runs when the window shows.
}

void TContestBrow::ZeigeContestTypTitel(char16_t typ, bool ohneCaption)
{
    // 1.
    lworked->hide();
    imglinks_->hide();
    lworked->clear();
    imgtitelsseparat->clear();
    lcopyrightcaption.clear();
    // 2.
    if (oContestFkt) {
        QString caption;
        oContestFkt->InitTypCaptionTitelImg(typ, caption, lcopyrightcaption);
        if (!ohneCaption)
            setWindowTitle(caption);
    }
    // 3.
    QString listeCaption, bild, bildxv7;
    if (oContestFkt)
        oContestFkt->GetListeCaptionLinksImg(typ, listeCaption, bild, bildxv7, true);
    // 4.
    if (!ohneCaption && !listeCaption.isEmpty()) {
        lworked->setText(listeCaption);
        QFont f = lworked->font();
        f.setPointSize(std::max(1, RemFontX(1.2, lworked)));
        setzeEigeneSchrift(lworked, f);
        setzeSchriftfarbe(lworked, kBrHellgrau);
        lworked->adjustSize();
        lworked->show();
    }
    // 5. A missing picture file shows no picture.
    if (!bild.isEmpty() && QFileInfo::exists(bild)) {
        QPixmap pm(bild);
        if (!pm.isNull()) {
            const int keyNr = Brow ? Brow->GetCurrentKeyNr() : 0;
            if (keyNr != 3) {
                imglinks_->resize(pm.deviceIndependentSize().toSize());
                m_bildGroesse = imglinks_->size();
            }
            imglinks_->setPixmap(pm);
            imglinks_->show();
        }
    }
    imglinks_->setScaledContents(true);
}

void TContestBrow::pFormContestBrowResize()
{
    if (keinResize || !panelContest)
        return;
    programmTrace(QStringLiteral("TContestBrow.pFormContestBrowResize in"), 1);
    const bool eigenesSperren = !allwindowlocked;
    if (eigenesSperren) {
        allwindowlocked = true;
        pFormContestBrow->setUpdatesEnabled(false);
    }
    const int cw = pFormContestBrow->width();
    const int ch = pFormContestBrow->height();
    // 1. The picture sizes itself (a quarter of the panel for key 3), so a
    // picture made smaller for a narrow window grows back.
    if (Brow && Brow->GetCurrentKeyNr() == 3 && !imglinks_->pixmap().isNull())
        imglinks_->resize(cw / 4, cw / 4);
    else
        imglinks_->resize(m_bildGroesse);
    // 2. Title and list caption.
    imgtitelsseparat->adjustSize();
    imgtitelsseparat->move(imgtitelsseparat->x(), 48);
    lworked->move(lworked->x(), imgtitelsseparat->y() + imgtitelsseparat->height());
    // 3. The frame's top and height.
    const int unterTitel = lworked->isHidden() ? imgtitelsseparat->y() + imgtitelsseparat->height()
                                               : lworked->y() + lworked->height();
    const int top = unterTitel + 10;
    const int hoehe = ch - top - 60;
    // 4. Left of the picture and of the frame, the frame's width.
    int left, breite;
    if (cw > W(900)) {
        imglinks_->move(W(100), imglinks_->y());
        left = imglinks_->x() + imglinks_->width() + W(30);
        breite = cw - left - W(60);
    } else {
        imglinks_->move(W(32), imglinks_->y());
        left = imglinks_->x() + imglinks_->width() + W(10);
        breite = cw - left - W(30);
    }
    // 5. Never narrower than the buttons.
    const int mindest = mindestRahmenBreite();
    if (breite < mindest) {
        breite = mindest;
        left = cw - breite - W(10);
    }
    // 6.
    panelContest->setGeometry(left, top, breite, std::max(0, hoehe));
    // 7. Title and list caption centred over the frame.
    imgtitelsseparat->move(left + (breite - imgtitelsseparat->width()) / 2, imgtitelsseparat->y());
    lworked->adjustSize();
    lworked->move(left + (breite - lworked->width()) / 2, lworked->y());
    setzeSchriftfarbe(lworked, kBrHellgrau);
    // 8. A picture wider than the room left of the frame shrinks.
    if (left < imglinks_->x() + imglinks_->width() + W(20) && imglinks_->width() > 0) {
        const double faktor = double(left - imglinks_->x() - W(20)) / imglinks_->width();
        imglinks_->resize(std::max(0, int(std::lround(imglinks_->width() * faktor))),
                          std::max(0, int(std::lround(imglinks_->height() * faktor))));
    }
    // 9. The picture's height within the frame.
    imglinks_->move(imglinks_->x(), top + H(20));
    const int rahmenUnten = top + std::max(0, hoehe);
    if (imglinks_->y() + imglinks_->height() + H(20) > rahmenUnten) {
        imglinks_->move(imglinks_->x(), rahmenUnten - imglinks_->height());
        if (imglinks_->y() < H(50)) {
            imglinks_->move(imglinks_->x(), H(50));
            imglinks_->resize(imglinks_->width(), std::max(0, rahmenUnten - H(50)));
        }
    }
    // 10. The buttons and hints at the bottom. The left column keeps clear
    // of a frame that comes close (narrow windows). A flat button is as wide
    // as the widest caption needs (at least 160 units) where there is room,
    // and takes its caption on two lines where there is not.
    int flachText = W(160);
    for (ThpBitBtn* b : {btncallupdate, btnprefixupdate, btnweitereProgs})
        flachText = std::max(flachText, QFontMetrics(b->font()).horizontalAdvance(b->text()) + W(12));
    for (ThpBitBtn* b : {btncallupdate, btnprefixupdate, btnweitereProgs}) {
        const QFontMetrics fm(b->font());
        const int breite = std::min(flachText, std::max(W(40), left - b->x() - W(4)));
        const int zeile = std::max(H(24), fm.height() + H(8));
        b->hpKeinWordbreak = fm.horizontalAdvance(b->text()) + W(12) <= breite;
        b->resize(breite, b->hpKeinWordbreak ? zeile : zeile + fm.lineSpacing());
    }
    lCopyright->resize(std::max(W(40), std::min(W(160), left - lCopyright->x() - W(4))), lCopyright->height());
    setzeSchriftfarbe(lhinweisupdate2, kBrGelb);
    btncallupdate->move(btncallupdate->x(), ch - btncallupdate->height() - H(5));
    btnprefixupdate->move(btnprefixupdate->x(), btncallupdate->y() - btnprefixupdate->height() - H(5));
    btnweitereProgs->move(btnweitereProgs->x(), btnprefixupdate->y() - btnweitereProgs->height() - H(5));
    const int hinweisLinks = Image2->x() + Image2->width() + W(30);
    // One line each; a window too narrow for a line shortens it with "…"
    // and keeps the whole text as the tooltip.
    for (QLabel* l : {lhinweisupdate, lhinweisupdate2}) {
        if (!l->property("Volltext").isValid())
            l->setProperty("Volltext", l->text());
        const QString voll = l->property("Volltext").toString();
        const int b = std::max(1, cw - hinweisLinks - W(30));
        const QString kurz = QFontMetrics(l->font()).elidedText(voll, Qt::ElideRight, b);
        l->setText(kurz);
        l->setToolTip(kurz == voll ? QString() : voll);
        l->resize(b, l->sizeHint().height());
    }
    // The two hint lines end on the line of the call-file button.
    lhinweisupdate2->move(hinweisLinks, btncallupdate->y() + btncallupdate->height() - lhinweisupdate2->height());
    lhinweisupdate->move(hinweisLinks, lhinweisupdate2->y() - lhinweisupdate->height());
    lCopyright->resize(lCopyright->width(), lCopyright->heightForWidth(lCopyright->width()));
    lCopyright->move(lCopyright->x(), btnweitereProgs->y() - H(10) - lCopyright->height());
    lCopyright->show();
    Image2->setGeometry(0, 0, Image2->width(), ch);
    // 11.
    if (eigenesSperren) {
        pFormContestBrow->setUpdatesEnabled(true);
        allwindowlocked = false;
    }
    programmTrace(QStringLiteral("TContestBrow.pFormContestBrowResize paint"), 0);
    pFormContestBrow->update();
    programmTrace(QStringLiteral("TContestBrow.pFormContestBrowResize out"), 2);
}

int TContestBrow::mindestRahmenBreite()
{
    int summe = W(10);
    for (ThpBitBtn* b : {btnHilfeXv4, btnNeuxv4, btnAendernXv4, btnLoeschenXv4, btnendeXv4})
        summe += b->width();
    return summe;
}

void TContestBrow::PanelUntenResize()
{
    // Bevel, button row, bevel: the panel is 6 units higher than a button.
    const int w = PanelUnten->width();
    const int h = PanelUnten->height();
    bevelunten->setGeometry(0, 0, w, 2);
    bevelunten2->setGeometry(0, h - 2, w, 2);
    const int knopf = m_knopfHoehe > 0 ? m_knopfHoehe : btnHilfeXv4->height();
    panelbuttonsXv4->setGeometry(0, H(2), w, std::min(knopf, std::max(0, h - H(2) - 2)));
}

void TContestBrow::FormShow()
{
    if (VonForm)
        VonForm->hide();
    pFormContestBrowResize();
}

void TContestBrow::showEvent(QShowEvent* e)
{
    ThpForm::showEvent(e);
    guarded(this, [this] { FormShow(); });
    // The version notice comes as the window opens, before the operator
    // types into any window: shown after a click on "Neu" it would open
    // while the operator types the new log's name, take those keys, and
    // close on the first blank. 11. No log at all: the set-up window of a
    // first log opens right after it.
    if (!property("ErsterNeuGelaufen").toBool()) {
        setProperty("ErsterNeuGelaufen", true);
        const bool ersterLog = oModulContestFkt && oModulContestFkt->aktdbContestKopf
                               && oModulContestFkt->aktdbContestKopf->UsedRecs() == 0;
        QMetaObject::invokeMethod(
            this,
            [this, ersterLog] {
                guarded(this, [this, ersterLog] {
                    if (ContestBrowCtrl)
                        ContestBrowCtrl->VersionsHinweis();
                    if (ersterLog)
                        btnNeuxv3Click(true);
                });
            },
            Qt::QueuedConnection);
    }
}

void TContestBrow::resizeEvent(QResizeEvent* e)
{
    ThpForm::resizeEvent(e);
    // The dock layout sizes the main panel first.
    if (layout())
        layout()->activate();
    guarded(this, [this] { pFormContestBrowResize(); });
}

// --- Commands ----------------------------------------------------------------------

void TContestBrow::btnNeuxv3Click(bool vomKnopf)
{
    if (!ContestBrowCtrl)
        return;
    const std::int64_t ref = ContestBrowCtrl->Neu(vomKnopf);
    ContestBrowCtrl->SetAndUpdateBrowser(0);
    if (ref > 0) {
        ContestBrowCtrl->SetAndUpdateBrowser(ref);
        if (ContestBrowCtrl->Start(ref, true))
            ContestBrowCtrl->NachContest();
    }
}

void TContestBrow::btnAendernXv3Click()
{
    if (!ContestBrowCtrl)
        return;
    // The column layout is collected even though the list keeps it free.
    const bool frei = Brow->freeohnespalten;
    Brow->freeohnespalten = false;
    Brow->speicher_in_registry();
    Brow->freeohnespalten = frei;
    const std::int64_t ref = ContestBrowCtrl->GetCurrentDatRef();
    if (ref == 0)
        return;
    const bool gestartet = ContestBrowCtrl->Aendern(ref);
    ContestBrowCtrl->SetAndUpdateBrowser(ref);
    if (gestartet) {
        if (ContestBrowCtrl->Start(ref, false))
            ContestBrowCtrl->NachContest();
    }
}

void TContestBrow::BrowBrowDoppelKlick()
{
    if (ContestBrowCtrl && ContestBrowCtrl->GetCurrentDatRef() != 0)
        btnAendernXv3Click();
}

void TContestBrow::btnStartClick()
{
    if (ContestBrowCtrl && ContestBrowCtrl->GetCurrentDatRef() != 0)
        (void)ContestBrowCtrl->Start(ContestBrowCtrl->GetCurrentDatRef(), false);
}

void TContestBrow::btnLoeschenXv3Click()
{
    if (!ContestBrowCtrl)
        return;
    const std::int64_t ref = ContestBrowCtrl->GetCurrentDatRef();
    if (ref == 0)
        return;
    if (!ContestBrowCtrl->Loesche(ref)) {
        // Kept (declined, or the deletion failed and was reported): the
        // list shows it as it is and stays on it.
        Brow->SetAndUpdateBrowser(ref, eBrowRefExakt, true, QString());
        return;
    }
    // Reference 0: at the last row for key 3, else where the list stands.
    Brow->SetAndUpdateBrowser(0, ContestBrowCtrl->GetCurrentKeyNr() == 3 ? eBrowRefLetzte : eBrowRefExakt, true,
                              QString());
}

bool TContestBrow::BrowBefore_Loesch()
{
    if (!ContestBrowCtrl)
        return false;
    const std::int64_t ref = ContestBrowCtrl->GetCurrentDatRef();
    if (ref == 0)
        return false;
    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    if (!kopf.FindByRef(ref))
        return false;
    TContestKopf k{};
    kopf.getRecKopf(k);
    const QString name = k.Name.str();
    const QString caption = QString::fromUtf8("Löschen");
    const QString kopfzeile = QStringLiteral("Sicherheitsabfrage");
    return userDialogs().hpJaNeinFrage(caption, kopfzeile,
                                       QString::fromUtf8("Logbuch löschen") + QLatin1Char(':') + name
                                           + QStringLiteral(" ?"),
                                       false)
           && userDialogs().hpJaNeinFrage(caption, kopfzeile,
                                          QString::fromUtf8("Komplettes Logbuch unwiederbringlich löschen")
                                              + QLatin1Char(':') + name + QStringLiteral(" ?"),
                                          false);
}

bool TContestBrow::BrowDatensatz_Loeschen()
{
    // Deleting the header row alone would leave the log's QSO table and
    // supplement behind: the whole log goes, in one batch, as "Löschen"
    // deletes it (the questions were asked before).
    if (!ContestBrowCtrl || !oModulContestFkt || !oModulContestFkt->aktdbContestKopf)
        return false;
    const std::int64_t ref = ContestBrowCtrl->GetCurrentDatRef();
    if (ref == 0)
        return false;
    TContestKopf k{};
    {
        TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
        if (kopf.FindByRef(ref))
            kopf.getRecKopf(k);
    }
    const bool ok =
        LoescheContestLog(*oModulContestFkt->aktdbContestKopf, *oModulContestFkt->aktdbContestKopfZus, ref);
    if (!ok) {
        const QString name = k.Name.str();
        userDialogs().hpFehler(LogNichtGeloeschtText(name));
    }
    Brow->SetAndUpdateBrowser(0, ContestBrowCtrl->GetCurrentKeyNr() == 3 ? eBrowRefLetzte : eBrowRefExakt, true,
                              QString());
    return ok;
}

void TContestBrow::BrowBuildRow(RowRec& RR)
{
    if (ContestBrowCtrl)
        ContestBrowCtrl->DoBrowBuildRow(RR);
}

void TContestBrow::BrowSetHeaderFooter()
{
    if (ContestBrowCtrl)
        ContestBrowCtrl->DoBrowSetHeaderFooter();
}

void TContestBrow::BrowInitSortList()
{
    if (ContestBrowCtrl)
        ContestBrowCtrl->DoBrowInitSortList();
}

int TContestBrow::BrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey)
{
    return ContestBrowCtrl ? ContestBrowCtrl->DoBrowSortList2Key(i, LKey, HKey) : 1;
}

void TContestBrow::BrowCalcFields(TBrowDBDaten& DataSet)
{
    if (ContestBrowCtrl)
        ContestBrowCtrl->DoBrowCalcFieldsBrow(DataSet);
}

void TContestBrow::BrowEnter() { btnAendernXv4->SetDefault(true); }

void TContestBrow::BrowExit() { btnAendernXv4->SetDefault(false); }

void TContestBrow::btnHilfeXv3Click()
{
    bool callHelp = true;
    DoOnHelp(1, kHilfeKontextStart, callHelp);
}

bool TContestBrow::DoOnHelp(int Command, std::int64_t Data, bool& CallHelp)
{
    // The help command with a context: our own help window, no outside
    // program. Other help commands are not used by this program.
    if (Command == 1) {
        ZeigeHilfe(int(Data), this);
        CallHelp = false;
        return true;
    }
    return false;
}

void TContestBrow::btnendexv3Click() { close(); }
void TContestBrow::MenueBeendenClick() { close(); }

void TContestBrow::btnweitereProgsClick()
{
    if (oContestFkt)
        oContestFkt->InfoFensterProgramme();
}

void TContestBrow::lCopyrightClick()
{
    if (oContestFkt)
        oContestFkt->AufrufInternet();
}

// --- Keys, mouse, end -----------------------------------------------------------------

void TContestBrow::keyPressEvent(QKeyEvent* e)
{
    const bool ohne = e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier;
    if (ohne && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_F10)) {
        e->accept();
        btnAendernXv4->Click();
        return;
    }
    if (ohne && e->key() == Qt::Key_Escape) {
        e->accept();
        // During an update run Esc asks the run to stop, as closing does.
        if (InAbgleich) {
            Abgleichabbruchangefordert = true;
            return;
        }
        bool ja = false;
        guarded(this, [&] {
            ja = userDialogs().hpJaNeinFrage(QStringLiteral("Beenden"), QString(),
                                             QStringLiteral("Programm beenden?"), false);
        });
        if (ja)
            close();
        return;
    }
    if (ohne && e->key() == Qt::Key_F1) {
        e->accept();
        int kontext = kHilfeKontextHauptfenster;
        for (QWidget* w = focusWidget(); w && w != this; w = w->parentWidget())
            if (w->property("HelpContext").toInt() > 0) {
                kontext = w->property("HelpContext").toInt();
                break;
            }
        bool callHelp = true;
        guarded(this, [&] { DoOnHelp(1, kontext, callHelp); });
        return;
    }
    // Any other key goes to the key handling of the list.
    std::uint16_t key = browVirtualKey(e->key());
    if (key != 0 && Brow) {
        TShiftState shift = 0;
        if (e->modifiers() & Qt::ShiftModifier)
            shift |= ssShift;
        if (e->modifiers() & Qt::AltModifier)
            shift |= ssAlt;
        if (e->modifiers() & Qt::ControlModifier)
            shift |= ssCtrl;
        guarded(this, [&] { Brow->KeyDown(key, shift); });
        if (key == 0) {
            e->accept();
            return;
        }
    }
    ThpForm::keyPressEvent(e);
}

bool TContestBrow::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == MenueBeenden)
            guarded(this, [this] { MenueBeendenClick(); });
        else if (o == lCopyright)
            guarded(this, [this] { lCopyrightClick(); });
    } else if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
        if (o == MenueBeenden) {
            // A menu label under the mouse shows its red background.
            MenueBeendenMouseMove(MenueBeenden, this);
        } else if (o == lCopyright) {
            QFont f = lCopyright->font();
            f.setUnderline(true);
            setzeEigeneSchrift(lCopyright, f);
        } else if (o == Image2) {
            QFont f = lCopyright->font();
            f.setUnderline(false);
            setzeEigeneSchrift(lCopyright, f);
            MenueBeendenMouseMove(nullptr, this);
        }
    } else if (e->type() == QEvent::Leave && o == MenueBeenden) {
        MenueBeendenMouseMove(nullptr, this);
    }
    return ThpForm::eventFilter(o, e);
}

void TContestBrow::btnprefixupdateClick()
{
    guarded(this, [this] { melvok::btnprefixupdateClick(*this); });
}

void TContestBrow::btncallupdateClick()
{
    guarded(this, [this] { melvok::btncallupdateClick(*this); });
}

void TContestBrow::SetzeKnopfCaption(TUpdateKnopf knopf, const QString& caption)
{
    ThpBitBtn* b = knopf == TUpdateKnopf::Prefix ? btnprefixupdate : btncallupdate;
    if (b)
        b->setText(caption);
}

void TContestBrow::SetzeInAbgleich(bool b)
{
    InAbgleich = b;
    // A new run starts without an old stop request.
    if (b)
        Abgleichabbruchangefordert = false;
}

void TContestBrow::FormCloseQuery(bool& CanClose)
{
    // An update run pumps messages while it works; closing under it would
    // free the data layer it uses. It is asked to stop instead.
    if (InAbgleich) {
        CanClose = false;
        Abgleichabbruchangefordert = true;
        return;
    }
    CanClose = true;
    PreFormDestroy();
}

void TContestBrow::PreFormDestroy()
{
    if (m_beendet)
        return;
    if (ContestBrowCtrl)
        ContestBrowCtrl->SchreibeSpalten();
    GlobSprache = 1;
    if (ContestBrowCtrl) {
        m_beendet = true;
        // The list lets go of its rows and table before the data layer
        // closes under it (a pending redraw would read a closed file).
        Brow->Datenzugriff_gesperrt = true;
        if (TBrowDBDaten* d = Brow->GetDataSet()) {
            d->close();
            Brow->BrowDBGridCtrl->ZeigeFenster();
        }
        Brow->PBrowser.reset();
        Brow->dbFeld = nullptr;
        ContestBrowCtrl.reset();
    }
    tscontrollisthistory.reset();
    if (VonForm)
        VonForm->show();
}

} // namespace melvok
