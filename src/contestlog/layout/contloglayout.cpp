// The entry form laid out for the contest of the open log: captions,
// colours, visible exchange fields, the grid of the entry row (columns C of
// 8 and rows R of 17 design pixels), the band and mode lists with the
// current band and mode, the multiplier area and the score panel's
// arrangement; and the flow layout of the multiplier labels.
#include "contestlog/window/contlogstd.h"

#include "contest/tables/dbcontest.h"
#include "contestlog/layout/zeitfenster.h"
#include "contestlog/window/multiflaeche.h"
#include "core/dates/hpdates.h"
#include "core/services/programmfkt.h"
#include "core/services/statistikentype.h"
#include "core/text/hpstrings.h"
#include "refdata/baender.h"
#include "settings/setuplade.h"
#include "settings/setups.h"
#include "ui/browser/hpbrow.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpdatum.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/hppanel.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/grafik.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

namespace melvok {

namespace {

// The grid is counted in these units before scaling: the call field at column 7, one row plus 3
// down and 10 columns wide stands at x 56, y 20 with a width of 80 design pixels.
constexpr int kSpalte = 8;  // C, design pixels
constexpr int kZeile = 17;  // R, design pixels
// The colour values carry blue in the high byte and red in the low one, so 0x0000FF is red and
// 0xFF0000 blue, the reverse of the usual web notation.
constexpr TColor kLayoutTeal = 0x808000;
constexpr TColor kLayoutNavy = 0x800000;
constexpr TColor kLayoutRot = 0x0000FF;
constexpr TColor kLayoutBlau = 0xFF0000;

void layoutTrace(const QString& s, int level)
{
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(s, level);
}

// Starts from the font the widget has now and changes only its weight, so family and size from an
// earlier font pass stay.
void layoutSchrift(QWidget* w, TColor farbe, bool fett)
{
    QFont f = w->font();
    f.setBold(fett);
    setzeEigeneSchrift(w, f);
    setzeSchriftfarbe(w, farbe);
}

// The cast through unsigned char keeps a code above 127 from being sign extended where char is
// signed: the byte 0xE4 must become U+00E4, not U+FFE4. Code 0 marks an empty band slot and gives
// an empty name.
QString layoutBandName(char code)
{
    if (!oBaender || code == 0)
        return QString();
    return oBaender->Code2BandName(QChar(char16_t(static_cast<unsigned char>(code))), false);
}

// Scrolls the multiplier area sa (its content inhalt) to one cell as it
// scrolls to a control: not at all when the cell is in view, else so that
// 50 pixels around it are.
void zeigeMultiZelle(QScrollArea* sa, const QWidget* inhalt, const TMultiZelle& zelle)
{
    // The content widget moves up and left as the area scrolls, so its negated position is the
    // visible corner: content at (0, -120) in a viewport 200 high shows the rows 120 to 319.
    const QRect sichtbar(-inhalt->pos(), sa->viewport()->size());
    QRect r = zelle.platz;
    if (sichtbar.contains(r))
        return;
    r.adjust(-50, -50, 50, 50);
    // Handles one axis. A target longer than the view is centred, one past the far edge is brought
    // to that edge, one before the near edge becomes the start. With rows 120 to 319 in view, a
    // cell at 330 to 348 grows to 280 to 398 and the bar goes to 398 - 200 + 1 = 199. The margin
    // may reach past the content; the scroll bar limits the value to its own range.
    auto rolle = [](QScrollBar* bar, int anfang, int ende, int mitte, int sichtAnfang, int sichtEnde, int sicht) {
        if (ende - anfang + 1 > sicht)
            bar->setValue(mitte - sicht / 2);
        else if (ende > sichtEnde)
            bar->setValue(ende - sicht + 1);
        else if (anfang < sichtAnfang)
            bar->setValue(anfang);
    };
    rolle(sa->horizontalScrollBar(), r.left(), r.right(), r.center().x(), sichtbar.left(), sichtbar.right(),
          sa->viewport()->width());
    rolle(sa->verticalScrollBar(), r.top(), r.bottom(), r.center().y(), sichtbar.top(), sichtbar.bottom(),
          sa->viewport()->height());
}

} // namespace

// --- Band by time slot ------------------------------------------------------------------

bool zeitfensterAktiv(const TBandBisZeit& slot, std::int32_t heuteUTC, std::int32_t jetztUTC)
{
    // An empty end date makes a slot of one day, which is then tested against its start date and
    // both times.
    const QString von = slot.Datumvon.str();
    const QString bis = slot.Datumbis.str();
    // A slot over several days counts whatever the time.
    if (!bis.isEmpty() && von != bis)
        return true;
    const std::int32_t zvon = ToDates::TimeStringToTime(slot.zeitvon.str(), PicZeit);
    const std::int32_t zbis = ToDates::TimeStringToTime(slot.zeitbis.str(), PicZeit);
    const std::int32_t tag = ToDates::DateStringToDate(von, PicDatum);
    // Times may be 0, which is midnight, so only negative values are refused there, while a date
    // must be above 0. A slot that cannot be read is simply not active.
    if (zvon < 0 || zbis < 0 || tag <= 0)
        return false;
    // The start belongs to the slot and the end does not: of two slots 12:00 to 14:00 and 14:00 to
    // 16:00 only the second holds at 14:00. An end that is not after the start matches no time.
    return jetztUTC >= zvon && jetztUTC < zbis && tag == heuteUTC;
}

// The first active slot in array order decides and later ones are not looked at. If it lists the
// current band, that band stays; otherwise its first band is taken. With bands A, B and C in the
// slot, C stays C and D becomes A. gefunden tells an active slot whose first band is empty from no
// active slot at all, since both return 0.
char bandNachZeitfenster(const TContestRec& rec, char aktBand, std::int32_t heuteUTC, std::int32_t jetztUTC,
                         bool& gefunden)
{
    gefunden = false;
    for (int s = 1; s <= 10; ++s) {
        const TBandBisZeit& slot = rec.BandBisZeit[s];
        if (!zeitfensterAktiv(slot, heuteUTC, jetztUTC))
            continue;
        gefunden = true;
        for (int b = 1; b <= 10; ++b)
            if (aktBand != 0 && char(slot.band[b]) == aktBand)
                return aktBand;
        return char(slot.band[1]);
    }
    return 0;
}

// --- The layout ---------------------------------------------------------------------------

void TContestLogStd::InitContLog(bool increate, bool changed)
{
    // The new-look switch never changes in this program, so the zoom is
    // not reset around the layout.
    (void)changed;
    InitContLogPrim(increate);
}

// Not a pure getter: it also hides eDatumD, so that eDatumT is the one date field in use.
// GetZeitEdit does the same for the time.
ThpEdit* TContestLogStd::GetDatumEdit()
{
    eDatumD->hide();
    return eDatumT;
}

ThpEdit* TContestLogStd::GetZeitEdit()
{
    eZeitD->hide();
    return ezeitT;
}

// With increate the whole form is laid out: texts and colours, band and mode, grid, captions,
// multiplier cells and score panel, in this order, since later steps read positions, texts and
// hidden states left by earlier ones. Without it only the Name/QTH button, date and time and the
// choice of visible exchange fields are renewed, and every control keeps its place.
void TContestLogStd::InitContLogPrim(bool increate)
{
    altcontestxv7 = false;
    GridMulties->hide();
    layoutTrace(QStringLiteral("TContestLogStd.InitContLogPrim in"), 1);
    // The destructor does the closing work on each way out, the early return without increate and
    // an exception included. It starts the timer for timeranordnen, so the multiplier cells are
    // arranged after the layout and not in the middle of it, and marks the layout as done.
    struct Ende {
        TContestLogStd* f;
        ~Ende()
        {
            f->timeranordnen->start();
            f->InitContLogPrimok = true;
            layoutTrace(QStringLiteral("TContestLogStd.InitContLogPrim out"), 2);
        }
    } ende{this};

    const TContestRec& rec = AktContestRec();
    // Zeroed first, so that without a header table the stored band and mode positions read 0 and
    // the contest's first band and mode apply.
    TContestKopf kopf{};
    if (TdbContest* k = KopfTabelle())
        k->getRecKopf(kopf);
    const char16_t typ = GetTyp();
    const bool swl = rec.SWLMode;
    const int C = kSpalte;
    const int R = kZeile;
    auto sx = [this](int v) { return Wert2ScreenX(v, eFontFaktorWidth); };
    auto sy = [this](int v) { return Wert2ScreenX(v, eFontFaktorHeight); };
    // Places a control at a design position (column units and offsets
    // already added up), optionally with a width.
    auto setze = [&](QWidget* w, int links, int oben, int breite = -1) {
        // Both axes go through the same scaling function with their own factor. Only position and
        // width are set here; the height stays what the control already has.
        w->move(sx(links), sy(oben));
        if (breite > 0)
            w->resize(sx(breite), w->height());
    };
    auto setzeLinks = [&](QWidget* w, int links) { w->move(sx(links), w->y()); };

    if (increate) {
        // Caption and colours.
        const QString eigen = oSetups ? oSetups->GetGlobCall(false, false) : QString();
        setWindowTitle(eigen + QStringLiteral("  ") + SprachText(QStringLiteral("Contest-Logbuch"), QStringLiteral("Contest-Logbook"))
                       + QStringLiteral(" : ") + kopf.Name.str());
        lContestCaption->setText(QStringLiteral("Contest-Logbuch"));
        setzeSchriftfarbe(lContestCaption, clWhite);
        if (oSetups) {
            const ToSetupLayout* lay = oSetups->getLayout();
            setzeFarbe(this, oSetups->HintergrundColor_gc(false));
            SetzeFormFarben(this, nullptr, lCopyright, panellinks);
            for (QWidget* w : std::initializer_list<QWidget*>{PanelUnten, panelObenUntergrund, panelContLog, pFormContlogStd})
                setzeFarbe(w, lay->HGColorEingFenster_gc);
            setzeFarbe(panelauswertung, lay->MenueColor_gc);
        }
        setzeFarbe(panelEingabe, clBtnFace);
        setzeSchriftfarbe(lNummer, kLayoutRot);
        setzeSchriftfarbe(lbeam, kLayoutBlau);
        setzeSchriftfarbe(lqrb, kLayoutBlau);
        if (BrowLogbuch && BrowLogbuch->SortLabel)
            BrowLogbuch->SortLabel->hide();
        panelMittePunkteStattMulti->hide();

        // Entry panel and button bars.
        setAlign(panelButtonsa, alTop);
        setAlign(panelButtonsb, alTop);
        setAlign(panelEingabe, alBottom);
        // The colours are handed down: the first bar copies the panel behind it and the second
        // copies the first, so the upper panel must have its colour before these two lines.
        setzeFarbe(panelButtonsa, farbe(panelObenUntergrund));
        setzeFarbe(panelButtonsb, farbe(panelButtonsa));
        setzeFarbe(panelButtonsC, clWhite);
        // The radio button stands on the entry panel (made there).
        btnCAT->resize(sx(78), sy(32));
        btnCAT->SethpnichtFlat(true);
        btnCAT->SetLayout(blGlyphBottom);
        btnModea1->setText(QStringLiteral("Mode"));
        btnModeb1->setText(QStringLiteral("Mode"));
        btnBanda1->setText(QStringLiteral("Band"));
        btnBandb1->setText(QStringLiteral("Band"));
        // The button captions are set before this loop because the width is measured from them.
        for (ThpPanel* bar : {panelButtonsa, panelButtonsb}) {
            for (QObject* o : bar->children()) {
                auto* b = dynamic_cast<ThpBitBtn*>(o);
                // The rows' 1-pixel default buttons stay as they are.
                if (!b || b->parentWidget() != bar || b == btndefault || b == btndefaultb)
                    continue;
                // The font size comes before the width for the same reason; a result of 0 or less
                // leaves the font alone.
                const int groesse = RemFontX(1, b);
                if (groesse > 0)
                    setzeSchriftGroesse(b, groesse);
                b->SethpnichtTransparent(true);
                // Without pictures the raised edge shows them as buttons.
                b->SethpnichtFlat(true);
                b->SetMargin(0);
                b->SetSpacing(0);
                b->SetLayout(blGlyphBottom);
                // Room for the picture beside the text. Unscaled, a caption 40 pixels wide gives a
                // button of 40 + 10 + 20 = 70, and for the two key buttons 102.
                const int zusatz = sx(20) + ((b == btnkeyinga || b == btnkeyingb) ? sx(32) : 0);
                b->resize(QFontMetrics(b->font()).horizontalAdvance(b->text()) + sx(10) + zusatz, b->height());
            }
        }
        if (oGrafik) {
            // Derived from the bar's present background, so it has to follow the colouring above.
            const TColor kontrast = oGrafik->GetColorSchwarzWeiss_gc(panelButtonsa);
            for (ThpBitBtn* b : {btnSchriftkleina, btnSchriftgrossa, btnSchrifteinstellunga, btnSchriftkleinb,
                                 btnSchriftgrossb, btnSchrifteinstellungb})
                setzeSchriftfarbe(b, kontrast);
        }

        // Label fonts: captions teal and bold, values navy and bold.
        for (QLabel* l : {leCall, leCall2, lersts, lerstr, leFreq, leName, leQTH, leMode1, leMode2, leBand1, leBand2,
                          leDatum, lezeit, leNummer, lRSTr2Name, lRSTr3Name, lRSTr4Name, lRSTs2Name_, lrsts3Name_,
                          lRSTs4Name_, lRSTsName, lenter, lebeam, leqrb, leDXCCland, lqsopartner, lQSLs, leqso_,
                          lemulti_, lePunkte_})
            layoutSchrift(l, kLayoutTeal, true);
        for (QLabel* l : {lRSTs1, lRSTs2_, lrsts3_, lrsts4_, lRSTr1, lRSTr2_, lrstr3, lrstr4, lMode, lband, lDatum,
                          lZeit, lcallname, lDXCCLand, lqso_, lmulti_, lPunkte_})
            layoutSchrift(l, kLayoutNavy, true);
        layoutSchrift(lNummer, kLayoutRot, true);
        // Labels size themselves to their text in the font the window's font
        // pass gave them (the multiplier labels and wrapped texts keep theirs).
        for (const QPointer<QWidget>& w : components()) {
            // Runs after the bold fonts are set, because bold text is wider and a label sized
            // earlier would cut it. A component that has been deleted reads as null here and is
            // passed over. Aligned labels are left to their layout.
            auto* l = qobject_cast<QLabel*>(w.data());
            if (l && !l->wordWrap() && l != lCopyright && align(l) == alNone)
                l->adjustSize();
        }
        layoutSchrift(lbeam, kLayoutBlau, true);
        layoutSchrift(lqrb, kLayoutBlau, true);
        leNummer->setText(QStringLiteral("QSO"));
        leNummer->adjustSize();
        lNummer->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Emptied on each full layout: the caption block further down takes any text found in the
        // received labels as a caption and puts a number in front, so a leftover would be numbered
        // a second time.
        for (QLabel* l : {lRSTr2Name, lRSTr3Name, lRSTr4Name, lRSTs2Name_, lrsts3Name_, lRSTs4Name_, lRSTsName})
            l->clear();
        for (QWidget* w : std::initializer_list<QWidget*>{shTrenner1, lRSTr2Name, lRSTr3Name, lRSTr4Name, lRSTs2Name_,
                                                          lrsts3Name_, lRSTs4Name_, lRSTsName, leMode2, leBand2,
                                                          imgLegende_eng, lDXCCLand, leDXCCland, shTrenner2,
                                                          panelrechtsmulties, peinmulti})
            w->hide();
        for (QWidget* w : std::initializer_list<QWidget*>{imgLegende_deu, checkboxmulti, lePunkte_, lPunkte_, lemulti_,
                                                          lmulti_, leqso_, lqso_})
            w->show();
        // isHidden asks for the control's own flag. isVisible would also be false as long as the
        // window itself is not shown, which would spoil the decisions made here and below while
        // the form is being created.
        lMultiMulti->setVisible(!Label24->isHidden());
        panelmulties->setVisible(!rec.MultiSet.isEmpty());
        panelpunktemultiqso->setVisible(panelmulties->isHidden());
        setAlign(panelrechtsauswertung, alTop);
        panelrechtsauswertung->setContentsMargins(0, sy(30), 0, 0);

        // Slashed zeros, the Enter hint, buttons of the contest.
        const bool mitNull = oSetups && oSetups->getWeitere()->MitNull;
        for (ThpEdit* e : {eCall, eCall2, eRSTr1, eRSTs1})
            e->MitNull = mitNull;
        EnterStr = SprachText(QStringLiteral("<ET> = speichern"), QStringLiteral("<CR> = save"));
        lenter->setText(EnterStr);
        lenter->adjustSize();
        btnauswertunga->setVisible(rec.SchalterAuswertungSichtbar);
        btnauswertungb->setVisible(rec.SchalterAuswertungSichtbar);
        btnLDKDiplom->setVisible(typ == u'A');
        timerzeitTimer(nullptr);
        btnweitere->show();
        // Each button is placed from the right edge of the one before it, so the order from left
        // to right must stay.
        btnAendern->move(sx(1), btnAendern->y());
        btnLoeschen->move(btnAendern->x() + btnAendern->width() + sx(8), btnAendern->y());
        btnBandliste->move(btnLoeschen->x() + btnLoeschen->width() + sx(8), btnAendern->y());
        lCopyright->setText(rec.copyrightcaption.str());

        // The own call, three times for the lettering's shadow.
        QString eigen2 = oSetups ? oSetups->GetGlobCall(false, false) : QString();
        if (mitNull && oStrings)
            eigen2 = oStrings->DoStrichNull(eigen2);
        const TColor farben[3] = {clWhite, TColor(48924245), TColor(49595564)};
        QLabel* a[3] = {lglobcall1a, lglobcall2a, lglobcall3a};
        QLabel* b[3] = {lglobcall1b, lglobcall2b, lglobcall3b};
        // The two labels of each index get the same text and colour. The mask drops the top byte,
        // which is 2 in the second and third colour number, and leaves the three colour bytes.
        for (int i = 0; i < 3; ++i) {
            a[i]->setText(eigen2);
            a[i]->adjustSize();
            setzeSchriftfarbe(a[i], farben[i] & 0xFFFFFF);
            b[i]->setText(eigen2);
            b[i]->adjustSize();
            setzeSchriftfarbe(b[i], farben[i] & 0xFFFFFF);
        }

        // Bands.
        listband->clear();
        // Empty slots are skipped, so a list row is not a slot number: with slots 1 and 3 filled
        // the rows are 0 and 1. The count then decides on the button: hidden below two bands, a
        // wide one named for the switch at exactly two, the plain one above that.
        int anzBaender = 0;
        for (int i = 1; i <= 100; ++i) {
            const char c = char(rec.BandArray[i]);
            if (c == 0)
                continue;
            listband->addItem(layoutBandName(c));
            ++anzBaender;
        }
        btnBanda1->setVisible(anzBaender >= 2);
        btnBandb1->setVisible(anzBaender >= 2);
        btnBanda2->hide();
        btnBandb2->hide();
        if (anzBaender == 2) {
            // The second button copies the finished width of the first, so both bars match: 40
            // pixels become 100 on each.
            btnBanda1->resize(int(std::lround(btnBanda1->width() * 2.5)), btnBanda1->height());
            btnBanda1->setText(QStringLiteral("Bandwechsel"));
            btnBandb1->resize(btnBanda1->width(), btnBandb1->height());
            btnBandb1->setText(QStringLiteral("Bandwechsel"));
        }
        // The starting band is found in three steps, each overriding the one before: the first
        // slot, the slot remembered in the log header, the band of an active time slot. The
        // current mode is handed through unchanged each time, as the session takes both together.
        sitzung().setzeBandUndMode(char(rec.BandArray[1]), aktMode());
        const int bandPos = kopf.stdlastcontestband_ukwmodesperren;
        // The header holds a slot number from 1 to 100, not a list row. The range test comes first
        // because the number is used as an index; 0, a number out of range or a slot that is empty
        // by now keeps the first band.
        if (bandPos >= 1 && bandPos <= 100 && rec.BandArray[bandPos] != 0)
            sitzung().setzeBandUndMode(char(rec.BandArray[bandPos]), aktMode());
        if (kopf.stdBandauto_ukwmultityp != 0 && oDates) {
            bool gefunden = false;
            const char ziel = bandNachZeitfenster(rec, aktBand(), oDates->TodayUTC(), oDates->CurrentTimeUTC(), gefunden);
            if (gefunden && ziel != 0)
                sitzung().setzeBandUndMode(ziel, aktMode());
        }

        // Modes.
        listmode->clear();
        int anzModes = 0;
        // Compares whole entries of the contest's mode array, so the array is asked for DIGITAL or
        // MGM itself and not for the digital mode that stands in for it.
        auto modeVorhanden = [&](const QString& m) {
            for (int i = 1; i <= 100; ++i)
                if (!rec.ModeArray[i].isEmpty() && rec.ModeArray[i].str() == m)
                    return true;
            return false;
        };
        for (int i = 1; i <= 100; ++i) {
            if (rec.ModeArray[i].isEmpty())
                continue;
            listmode->addItem(rec.ModeArray[i].str());
            ++anzModes;
        }
        btnModea1->setVisible(anzModes >= 2);
        btnModeb1->setVisible(anzModes >= 2);
        if (anzModes == 2) {
            btnModea1->resize(int(std::lround(btnModea1->width() * 2.5)), btnModea1->height());
            btnModea1->setText(QStringLiteral("Modewechsel"));
            btnModeb1->resize(btnModea1->width(), btnModeb1->height());
            btnModeb1->setText(QStringLiteral("Modewechsel"));
        }
        // Chosen like the band: the first slot, then the slot remembered in the header if it is in
        // range and filled.
        QString mode = rec.ModeArray[1].str();
        const int modePos = kopf.stdlastcontestmode_ukwdoksperren;
        if (modePos >= 1 && modePos <= 100 && !rec.ModeArray[modePos].isEmpty())
            mode = rec.ModeArray[modePos].str();
        const QString digimode = rec.Digimode.str();
        // The current mode stands for the contest's digital entry: the mode
        // field shows, so the operator sees and can change the digital mode
        // (whatever the number of modes; the digital mode may already be
        // the contest's Digimode here).
        const bool ausDigital = mode == QStringLiteral("DIGITAL") || mode == QStringLiteral("MGM");
        // The two general entries are replaced by the contest's Digimode. Without one, DIGITAL
        // becomes DIGI while MGM stays MGM. With Digimode RTTY both turn into RTTY; an ordinary
        // entry such as CW passes through.
        if (mode == QStringLiteral("DIGITAL")) {
            mode = QStringLiteral("DIGI");
            if (!digimode.isEmpty())
                mode = digimode;
        } else if (mode == QStringLiteral("MGM") && !digimode.isEmpty()) {
            mode = digimode;
        }
        sitzung().setzeBandUndMode(aktBand(), hpstring6(mode));
        // Filled from the session and not from the local text, so the field shows the mode as the
        // session holds it.
        emode->SetValue(aktMode().str());
        emode->hide();
        const QString m = aktMode().str();
        // The field shows if the current mode came from DIGITAL or MGM, or if the contest offers
        // one of them and it is either the only mode or matches the current general name. In a
        // contest with CW and DIGITAL and CW as current mode it stays hidden.
        if (ausDigital || ((m == QStringLiteral("DIGI") || anzModes == 1) && modeVorhanden(QStringLiteral("DIGITAL")))
            || ((m == QStringLiteral("MGM") || anzModes == 1) && modeVorhanden(QStringLiteral("MGM"))))
            emode->show();
    }

    // Always: the Name/QTH button, automatic date and time.
    btnNameqtha->setVisible(!(rec.ZweitRSTr == eRSTName || rec.DrittRSTr == eRSTName || rec.DrittRSTr == eRSTQTH));
    DatumZeitAuto();

    if (increate) {
        // The grid of the entry row.
        setze(lenter, 68 * C, 4 - 3);
        setze(leNummer, 69 * C, R + 6);
        lNummer->adjustSize();
        // Empty until the score refresh writes the serial; it keeps a
        // line's height so the labels placed from it stand right.
        lNummer->resize(std::max(lNummer->width(), lNummer->fontMetrics().horizontalAdvance(QStringLiteral("0000"))),
                        std::max(lNummer->height(), lNummer->fontMetrics().height()));
        setzeLinks(lNummer, 73 * C);
        {
            // The serial's lower edge is meant to stand 10 above that of its caption, but not in
            // the Enter hint. Unscaled, with a hint at y 1 and 13 high, a caption at 23 and 13
            // high and a serial 24 high: 23 + 13 - 24 - 10 = 2 lies above the limit 19, so 9 is
            // tried, and the visible hint then pushes it to 14.
            int oben = leNummer->y() + leNummer->height() - lNummer->height() - sy(10);
            const int grenze = int(std::lround(lenter->y() + 0.9 * lenter->height() + sy(6)));
            if (oben < grenze)
                oben = int(std::lround(lenter->y() + 0.9 * lenter->height() - sy(4)));
            // Never over the Enter hint, which at larger fonts reaches past
            // the serial's column.
            if (!lenter->isHidden() && !lenter->text().isEmpty())
                oben = std::max(oben, lenter->y() + lenter->height());
            lNummer->move(lNummer->x(), oben);
        }
        // Captions stand 3 design pixels lower than the top of their field, 23 against 20 in the
        // first row. Half rows use whole number division: 6 * R + R / 2 is 102 + 8 = 110.
        setze(leCall, 1 * C, R + 6);
        setze(eCall, 7 * C, R + 3, 10 * C);
        // The second call and the frequency share one place in the third row. The second call
        // belongs to the listener log, and the frequency is shown further down only outside it, so
        // the two do not print over each other.
        setze(leCall2, 1 * C, 3 * R);
        setze(eCall2, 7 * C, 3 * R - 3, 12 * C);
        setze(lersts, 20 * C, R + 6);
        setze(eRSTs1, 20 * C, R + 3, 4 * C);
        setze(eRSTs2, 24 * C, R + 3, 5 * C);
        setze(eRSTs3, 30 * C, R + 3, 5 * C);
        setze(eRSTs4, 36 * C, R + 3, 5 * C);
        setze(lRSTs1, 26 * C, R + 6);
        setze(lRSTs2_, 29 * C, R + 6);
        setze(lerstr, 45 * C, R + 6);
        setze(eRSTr1, 50 * C, R + 3, 4 * C);
        setze(eRSTr2, 54 * C, R + 3, 6 * C);
        setze(eRSTr3, 60 * C, R + 3, 6 * C);
        setze(eRSTr4, 67 * C, R + 3, 8 * C);
        setze(lRSTr1, 51 * C, R + 6);
        setze(lRSTr2_, 54 * C, R + 6);
        setze(leFreq, 1 * C, 3 * R);
        setze(eFreq, 7 * C, 3 * R - 3, 10 * C);
        setze(leName, 20 * C, 3 * R);
        setze(eName, 24 * C, 3 * R - 3, 14 * C);
        setze(leQTH, 45 * C, 3 * R);
        setze(eQTH, 50 * C, 3 * R - 3, 12 * C);
        setze(leMode1, 1 * C, 5 * R);
        setze(lMode, 7 * C, 5 * R);
        setze(leBand1, 1 * C, 6 * R + R / 2);
        setze(lband, 7 * C, 6 * R + R / 2);
        setze(leDatum, 1 * C, 8 * R);
        setze(lDatum, 7 * C, 8 * R);
        setze(eDatumT, 7 * C, 8 * R - 3, 10 * C);
        setze(lezeit, 1 * C, 9 * R + R / 2);
        setze(lZeit, 7 * C, 9 * R + R / 2);
        setze(ezeitT, 7 * C, 9 * R + R / 2 - 3, 10 * C);
        lQSLs->adjustSize();
        lQSLs->move(lezeit->x(), lezeit->y() + sy(R + R / 2));
        // In design pixels this is x 152, y 90, 456 wide and 136 high. The panel's lower edge
        // later places the score panel and the legend, and its top places the panel used without
        // multipliers.
        panelmulties->setGeometry(sx(19 * C), sy(5 * R + R / 3), sx(57 * C), sy(8 * R));
        panelEingabe->resize(panelEingabe->width(), sy(15 * R));
        leCall2->setVisible(swl);
        eCall2->setVisible(swl);

        if (swl) {
            // Listener log: the sent row on the call line, the received
            // row on the second-call line.
            const int obenA = leCall->y();
            // A field and the fixed label that can replace it get the same column, as eRSTs1 and
            // lRSTs1 do at 27; the visibility block below shows one or the other.
            for (auto [w, spalte] : {std::pair<QWidget*, int>{lersts, 20}, {eRSTs1, 27}, {lRSTs1, 27}, {eRSTs2, 31},
                                     {lRSTs2_, 31}, {eRSTs3, 40}, {eRSTs4, 48}})
                w->move(sx(spalte * C), obenA);
            const int obenB = eCall2->y();
            for (auto [w, spalte] : {std::pair<QWidget*, int>{lerstr, 20}, {eRSTr1, 27}, {lRSTr1, 27}, {eRSTr2, 31},
                                     {lRSTr2_, 31}, {eRSTr3, 40}, {eRSTr4, 48}})
                w->move(sx(spalte * C), obenB);
            eRSTr1->resize(eRSTs1->width(), eRSTr1->height());
            // All received fields take the width of the second sent one, so the two rows line up
            // column under column.
            for (ThpEdit* e : {eRSTr2, eRSTr3, eRSTr4})
                e->resize(eRSTs2->width(), e->height());
            lersts->setText(QStringLiteral("RSTs"));
            lerstr->setText(QStringLiteral("RSTs2"));
            lersts->adjustSize();
            lerstr->adjustSize();
            int t = 2;
            // Sets the order in which the operator types: sent report and exchange, second call,
            // received report and exchange. The nine fields get the tags 2 to 10 and the tab
            // places 1 to 9.
            for (QWidget* w : std::initializer_list<QWidget*>{eRSTs1, eRSTs2, eRSTs3, eRSTs4, eCall2, eRSTr1, eRSTr2,
                                                              eRSTr3, eRSTr4}) {
                setTag(w, t);
                setzeTabOrder(w, t - 1);
                ++t;
            }
        }
    }

    // Always: which report and exchange fields show.
    {
        // Each pair starts from a default and is then corrected by the contest's settings, so the
        // order of the steps decides. The block sets every state anew, whatever an earlier run
        // left, which lets it run without a full layout.
        eRSTs1->show();
        lRSTs1->hide();
        if (!RSTsVorgeben()) {
            eRSTs1->hide();
            lRSTs1->show();
        }
        eRSTs2->hide();
        eRSTs3->hide();
        eRSTs4->hide();
        lRSTs2_->show();
        for (QLabel* l : {lRSTr1, lRSTr2_, lrstr3, lrstr4})
            l->hide();
        if (swl) {
            // A listener log types the reports of both stations, so the first two sent fields show
            // whatever the exchange kinds say; the third and fourth still depend on their kind.
            eRSTs1->show();
            eRSTs2->show();
            lRSTs1->hide();
            lRSTs2_->hide();
            eRSTs3->setVisible(rec.DrittRSTs != 0);
            eRSTs4->setVisible(rec.ViertRSTs != 0);
        }
        // Outside a listener log the sent exchange can be typed only if RSTsZeigen allows it;
        // otherwise the fields stay hidden and one label stands for them.
        const bool zeigen = swl || RSTsZeigen();
        if (rec.ZweitRSTs != 0 && zeigen)
            eRSTs2->show();
        if (rec.DrittRSTs != 0 && zeigen)
            eRSTs3->show();
        if (rec.ViertRSTs != 0 && zeigen)
            eRSTs4->show();
        // Exactly one of the field and the label shows. The caption follows: with the label the
        // joined caption lRSTsName, with the fields one caption for each visible field.
        lRSTs2_->setVisible(eRSTs2->isHidden());
        lRSTsName->setVisible(eRSTs2->isHidden());
        lRSTs2Name_->setVisible(!eRSTs2->isHidden());
        lrsts3Name_->setVisible(!eRSTs3->isHidden());
        lRSTs4Name_->setVisible(!eRSTs4->isHidden());
        eRSTr2->setVisible(rec.ZweitRSTr != 0 || !rec.sZweitRSTs.isEmpty());
        eRSTr3->setVisible(rec.DrittRSTr != 0);
        eRSTr4->setVisible(rec.ViertRSTr != 0);
        lRSTr2_->setVisible(eRSTr2->isHidden());
        lrstr3->setVisible(eRSTr3->isHidden());
        lrstr4->setVisible(eRSTr4->isHidden());
        eRSTr1->show();
        lRSTr1->hide();
        if (!RSTrVorgeben()) {
            eRSTr1->hide();
            lRSTr1->show();
        }
        // Has to stay last: it takes back the report fields that the listener branch and the
        // received part above have just shown, and puts the fixed labels in their place on both
        // rows.
        if (swl && !RSTsVorgeben()) {
            eRSTs1->hide();
            eRSTr1->hide();
            lRSTs1->show();
            lRSTr1->show();
        }
    }

    // A refresh ends here. Everything below computes places and sizes from the full grid, and some
    // of it from the control's present size.
    if (!increate)
        return;

    // A typed sent report stands beside its caption, as the received one
    // does, not under it: near the fixed report's label, the sent exchange
    // (its label, or its fields where they show) behind it.
    if (!swl && !eRSTs1->isHidden()) {
        // Unscaled, a caption at 160 and 30 wide puts the report at 194 instead of 192. With a
        // width of 32 it ends at 226: the exchange label at 232 is far enough away and stays,
        // while the field at 192 moves to 228.
        eRSTs1->move(std::max(sx(24 * C), lersts->x() + lersts->width() + sx(4)), eRSTs1->y());
        const int dahinter = eRSTs1->x() + eRSTs1->width();
        if (!lRSTs2_->isHidden() && lRSTs2_->x() < dahinter + sx(4))
            lRSTs2_->move(dahinter + sx(4), lRSTs2_->y());
        if (!eRSTs2->isHidden() && eRSTs2->x() < dahinter + sx(2))
            eRSTs2->move(dahinter + sx(2), eRSTs2->y());
    }

    // The sent exchange fields follow the received ones.
    if (!eRSTr2->isHidden() && eRSTr3->isHidden())
        eRSTr2->resize(sx(9 * C), eRSTr2->height());
    // A second exchange field without a third beside it has the room of both and grows to 9
    // columns, 72 design pixels.
    if (!eRSTs2->isHidden() && eRSTs3->isHidden())
        eRSTs2->resize(sx(9 * C), eRSTs2->height());
    // From here the sent fields copy the widths of their received partners. Each is placed from
    // the right edge of the one before, so second, third and fourth must be done in this order.
    // The listener log keeps its fixed columns instead.
    if (!swl) {
        if (!eRSTs2->isHidden() && !eRSTr2->isHidden())
            eRSTs2->resize(eRSTr2->width(), eRSTs2->height());
        if (!eRSTs3->isHidden()) {
            eRSTs3->move(eRSTs2->x() + eRSTs2->width() + sx(2), eRSTs3->y());
            eRSTs3->resize(eRSTr3->width(), eRSTs3->height());
        }
        if (!eRSTs4->isHidden()) {
            eRSTs4->move(eRSTs3->x() + eRSTs3->width() + sx(2), eRSTs4->y());
            eRSTs4->resize(eRSTr4->width(), eRSTs4->height());
        }
    }

    // Captions of the exchange fields by their received kind.
    {
        // The captions depend on the received kinds only; the sent fields get the same words. The
        // arrays bring received field, sent field and both captions of an exchange part under one
        // index.
        const std::int32_t arten[3] = {rec.ZweitRSTr, rec.DrittRSTr, rec.ViertRSTr};
        const QString eigene[3] = {rec.RST2caption.str(), rec.RST3caption.str(), rec.RST4caption.str()};
        ThpEdit* empf[3] = {eRSTr2, eRSTr3, eRSTr4};
        ThpEdit* send[3] = {eRSTs2, eRSTs3, eRSTs4};
        QLabel* nameR[3] = {lRSTr2Name, lRSTr3Name, lRSTr4Name};
        QLabel* nameS[3] = {lRSTs2Name_, lrsts3Name_, lRSTs4Name_};
        QString gesetzt[3];
        // Writes the caption only if its condition holds and the received field shows. Several
        // calls may match for one field and the last one wins, so the order of the calls below is
        // a ranking. In a listener log the caption goes above the sent row, since both rows share
        // their columns.
        auto setzeRSTName = [&](int i, bool bedingung, const QString& caption) {
            if (!bedingung || empf[i]->isHidden())
                return;
            gesetzt[i] = caption;
            nameR[i]->setText(caption + QLatin1Char(' '));
            nameR[i]->adjustSize();
            QWidget* ueber = swl ? static_cast<QWidget*>(send[i]) : static_cast<QWidget*>(empf[i]);
            nameR[i]->move(empf[i]->x(), ueber->y() - sy(2) - nameR[i]->height());
            nameR[i]->show();
            nameS[i]->setText(caption + QLatin1Char(' '));
            nameS[i]->adjustSize();
        };
        for (int i = 0; i < 3; ++i) {
            const std::int32_t k = arten[i];
            setzeRSTName(i, k == 7 || k == 11 || k == 13, QStringLiteral("lfd.Nr."));
            setzeRSTName(i, k == 4, QStringLiteral("DOK"));
            setzeRSTName(i, k == 8, QStringLiteral("Area"));
            setzeRSTName(i, k == 1 || k == 22, QString::fromUtf8("Präfix"));
            setzeRSTName(i, k == 17, QStringLiteral("LDK"));
            setzeRSTName(i, k == 5 || k == 6, QStringLiteral("LOC"));
            setzeRSTName(i, k == 12, QStringLiteral("US-Staat"));
            setzeRSTName(i, k == 15, QStringLiteral("PLZ"));
            setzeRSTName(i, k == 20, QStringLiteral("Name"));
            setzeRSTName(i, k == 24, QStringLiteral("QTH"));
            // Kind 16 always gets a caption: DIG unless the contest type names another one.
            if (k == 16) {
                QString c = QStringLiteral("DIG");
                if (typ == u'f' || typ == u'w')
                    c = QStringLiteral("AGCW");
                else if (typ == u'k')
                    c = QStringLiteral("QCWA");
                else if (typ == u'n')
                    c = QStringLiteral("IBFD");
                else if (typ == u'p')
                    c = QStringLiteral("DSW/Paddel");
                else if (typ == char16_t(2))
                    c = QStringLiteral("CQ-Zone");
                setzeRSTName(i, true, c);
            }
            // Kind 19 has no general caption. For a contest type not listed here the text stays
            // empty and the label is left untouched.
            if (k == 19) {
                QString c;
                if (typ == u'i')
                    c = QStringLiteral("Naval");
                else if (typ == u'k')
                    c = QStringLiteral("QCWA");
                else if (typ == u'p')
                    c = QStringLiteral("DSW/Paddel");
                else if (typ == char16_t(7))
                    c = QStringLiteral("ITU/HQ");
                else if (typ == char16_t(4))
                    c = QStringLiteral("EUR");
                if (!c.isEmpty())
                    setzeRSTName(i, true, c);
            }
            // The contest's own caption comes last and so replaces whatever the kind has set.
            setzeRSTName(i, !eigene[i].isEmpty(), eigene[i]);
            // Puts the field's number in front, turning DOK into &2 : DOK for the second part. The
            // sent captions were filled before and stay without the number, which the joined
            // caption below relies on.
            if (!nameR[i]->text().trimmed().isEmpty()) {
                nameR[i]->setText(QStringLiteral("&%1 : ").arg(i + 1) + nameR[i]->text());
                nameR[i]->adjustSize();
            }
        }
        // Joins the sent captions for the single label, for example lfd.Nr. / DOK. The third and
        // fourth part are added by their received kind, even if that part has no caption text.
        QString s = nameS[0]->text().trimmed();
        if (rec.DrittRSTr != 0)
            s += QStringLiteral(" / ") + nameS[1]->text().trimmed();
        if (rec.ViertRSTr != 0)
            s += QStringLiteral(" / ") + nameS[2]->text().trimmed();
        lRSTsName->setText(s + QLatin1Char(' '));
        lRSTsName->adjustSize();
        lRSTsName->move(lRSTs2_->x(), lRSTs2_->y() - sy(2) - lRSTsName->height());
        for (int i = 0; i < 3; ++i) {
            // Placed from the sent fields as they stand now, so this has to follow the moves and
            // widths set above.
            nameS[i]->move(send[i]->x(), send[i]->y() - sy(2) - nameS[i]->height());
            nameR[i]->setTextFormat(Qt::AutoText);
            // In a listener log the received captions stand above the sent
            // fields already; the sent ones would print over them.
            if (swl)
                nameS[i]->hide();
        }
        // A caption wider than its column is cut at the next caption rather
        // than printed over it.
        for (int i = 0; i < 2; ++i) {
            if (nameR[i]->isHidden())
                continue;
            for (int j = i + 1; j < 3; ++j) {
                if (nameR[j]->isHidden() || nameR[j]->y() != nameR[i]->y())
                    continue;
                // Unscaled, a caption at 432 and 60 wide with the next one at 480 is cut to 480 -
                // 432 - 2 = 46.
                const int frei = nameR[j]->x() - nameR[i]->x() - sx(2);
                if (frei > 0 && nameR[i]->width() > frei)
                    nameR[i]->resize(frei, nameR[i]->height());
                // Only the nearest visible caption on the same line limits the width; those
                // further right lie beyond it.
                break;
            }
        }
    }

    // Score captions of the entry area.
    {
        // Needs the current band, so it stands after the band was chosen. The multiplier caption
        // names the band only with MultiPro 0 or 2; the other two always do.
        const QString bandName = layoutBandName(aktBand());
        leqso_->setText(QStringLiteral("QSO ") + bandName);
        QString multi = (typ == u'5' || typ == u'P') ? QString::fromUtf8("Präfixe ") : QStringLiteral("Multi ");
        if (rec.MultiPro == 0 || rec.MultiPro == 2)
            multi += bandName;
        lemulti_->setText(multi);
        lePunkte_->setText(SprachText(QStringLiteral("Punkte "), QStringLiteral("Score ")) + bandName);
        for (QLabel* l : {leqso_, lemulti_, lePunkte_})
            l->adjustSize();
    }

    // Multiplier area.
    imgLegende_deu->move(leCall->x(), imgLegende_deu->y());
    imgLegende_eng->move(leCall->x(), imgLegende_eng->y());
    // The cells and the face that draws them are made once. A later full layout finds cells and
    // keeps them, together with the size and font they were made with.
    if (sitzung().multiZellen.leer()) {
        ScrollBoxMulties->setUpdatesEnabled(false);
        // Cells are 3 columns wide, 4 for the contest types H, k and p, and 5 if calls count as
        // multipliers, which overrides the type: 24, 32 or 40 design pixels.
        int breite = 3 * C;
        if (typ == u'H' || typ == u'k' || typ == u'p')
            breite = 4 * C;
        if (rec.MultiSet.contains(eMultiCall))
            breite = 5 * C;
        QFont schrift = font();
        // At least 1, because QFont refuses a point size of 0 or less.
        const int punkte = std::max(1, MultFontFaktor(8, eFontFaktorFont));
        schrift.setPointSize(punkte);
        // A cell keeps its width when its font grows.
        sitzung().multiZellen.erzeuge(sx(breite), sy(R + 2), punkte, !(typ == u'H' || typ == u'k' || typ == u'p'),
                            ColorToRGB(farbe(panelEingabe)));
        multiFlaeche = new TMultiFlaeche(ScrollBoxMultiesInhalt, sitzung().multiZellen, schrift);
        multiFlaeche->show();
        ScrollBoxMulties->setUpdatesEnabled(true);
    }

    // Layout without multipliers: date, time, mode and band on one line.
    if (rec.MultiSet.isEmpty()) {
        // Takes over the place of the multiplier panel; hiding that panel afterwards does not
        // change its geometry, so its y can still be read.
        panelMittePunkteStattMulti->setGeometry(sx(6 * C), panelmulties->y(), sx(64 * C), sy(2 * R));
        panelMittePunkteStattMulti->show();
        panelmulties->hide();
        QWidget* p = panelMittePunkteStattMulti;
        for (QWidget* w : std::initializer_list<QWidget*>{lezeit, ezeitT, lZeit, leMode1, lMode, emode, leBand1, lband,
                                                          leDatum, eDatumT, lDatum}) {
            // setParent hides a widget, so its state is noted before and set again after. Without
            // that, the choice between fixed labels and fields made above would be lost.
            const bool sichtbar = !w->isHidden();
            w->setParent(p);
            w->setVisible(sichtbar);
        }
        // Positions now count from the new panel and no longer from the entry panel, which is why
        // each moved control is placed again. Fields stand 3 above their labels, at 8 against 11.
        const int lo = sy(R - 6);
        const int eo = sy(R - 9);
        lezeit->move(sx(1 * C), lo);
        ezeitT->setGeometry(sx(6 * C), eo, sx(10 * C), ezeitT->height());
        lZeit->move(sx(6 * C), lo);
        leMode1->move(sx(20 * C), lo);
        lMode->move(sx(26 * C), lo);
        emode->move(sx(26 * C), eo);
        leBand1->move(sx(34 * C), lo);
        lband->move(sx(39 * C), lo);
        leDatum->move(sx(48 * C), lo);
        eDatumT->setGeometry(sx(54 * C), eo, sx(9 * C), eDatumT->height());
        lDatum->move(sx(54 * C), lo);
        panelpunktemultiqso->hide();
        // Nothing to mark without multipliers: no legend, no check box.
        imgLegende_deu->hide();
        checkboxmulti->hide();
        // The area for multipliers is not needed, so the entry panel shrinks from 15 to 9 rows,
        // 255 to 153 design pixels. The upper panel takes its height from this further down.
        panelEingabe->resize(panelEingabe->width(), sy(9 * R));
        lQSLs->move(p->x() + sx(1 * C), p->y() + p->height() + sy(R / 2));
    }

    // Name of the station above the call field.
    lqsopartner->adjustSize();
    // Both labels share the place above the call field, so one must be hidden whenever the other
    // shows; the layout begins with lqsopartner.
    lqsopartner->move(eCall->x(), eCall->y() - lqsopartner->height());
    lcallname->move(eCall->x(), eCall->y() - lcallname->height());
    lcallname->hide();
    lqsopartner->show();

    // The multipliers of the log; the count may name the band to start on.
    ZaehleAktMulties();
    // 0 means the count names no band. If it names another one, the first count was made for the
    // wrong band and has to be repeated after the switch.
    if (sitzung().wagstartband() != 0 && sitzung().wagstartband() != aktBand()) {
        sitzung().setzeBandUndMode(sitzung().wagstartband(), aktMode());
        ZaehleAktMulties();
    }

    // Score panel arrangement.
    const bool mitMulti = !rec.MultiSet.isEmpty();
    // Moves relative to the present place, so each run would shift the labels by another 115. The
    // flag m_auswertungAngeordnet lets the arrangement below happen only once for this form.
    auto hoch = [&](QWidget* w, int d) { w->move(w->x(), w->y() - sy(d)); };
    if (m_auswertungAngeordnet) {
        // Arranged at the first layout already.
    } else if (mitMulti && rec.MultiPro != 0 && rec.MultiPro != 2) {
        Label11->hide();
        Label24->hide();
        // Two labels drop out at the top, and everything in this list moves up by the same
        // distance that the panel loses in height, which keeps the gap at the bottom.
        std::vector<QWidget*> nachOben{Label27, Label30_, Label22, ltotalqso, ltotalmulti, ltotalpunkte, ltotal};
        for (int n = 0; n < 7; ++n) {
            nachOben.push_back(lPunkteZeile[size_t(n)]);
            nachOben.push_back(lePunkteZeile[size_t(n)]);
        }
        for (QWidget* w : nachOben)
            hoch(w, 115);
        panelauswertung->resize(panelauswertung->width(), panelauswertung->height() - sy(115));
    } else if (!mitMulti) {
        Label11->hide();
        Label24->hide();
        for (int n = 0; n < 7; ++n) {
            lMultiZeile[size_t(n)]->hide();
            leMultiZeile[size_t(n)]->hide();
        }
        // The totals take their heights from the point rows 1 to 4, so they must be moved before
        // the loop below lifts those rows to the places of the hidden multiplier rows.
        Label27->move(Label27->x(), Label11->y());
        Label30_->move(Label30_->x(), Label24->y());
        Label22->move(Label22->x(), lPunkteZeile[1]->y());
        ltotalqso->move(ltotalqso->x(), lPunkteZeile[2]->y());
        ltotalmulti->move(ltotalmulti->x(), lPunkteZeile[3]->y());
        ltotalpunkte->move(ltotalpunkte->x(), lPunkteZeile[4]->y());
        // Shortened only if the panel is high enough: from 300 pixels with a label of 13 it goes
        // to 170, and one of 140 scaled pixels or less is left alone.
        if (panelauswertung->height() > sy(140))
            panelauswertung->resize(panelauswertung->width(),
                                    panelauswertung->height() - 10 * ltotalpunkte->height());
        for (int n = 0; n < 7; ++n) {
            lePunkteZeile[size_t(n)]->move(lePunkteZeile[size_t(n)]->x(), leMultiZeile[size_t(n)]->y());
            lPunkteZeile[size_t(n)]->move(lPunkteZeile[size_t(n)]->x(), lMultiZeile[size_t(n)]->y());
        }
        for (QLabel* l : {Label22, ltotalqso}) {
            l->setGeometry(sx(5), l->y(), panelauswertung->contentsRect().width() - sx(10), l->height());
            l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        }
    }

    m_auswertungAngeordnet = true;

    // Final geometry.
    if (!eRSTr4->isHidden() && !swl) {
        // The fourth received field covers the columns 67 to 75, where the serial and its caption
        // stand in the first row. So the Enter hint goes, and the serial moves down to the
        // frequency row in a smaller font.
        for (QLabel* l : {lNummer, lbeam}) {
            QFont fl = l->font();
            fl.setPointSize(std::max(1, MultFontFaktor(11, eFontFaktorFont)));
            setzeEigeneSchrift(l, fl);
            l->adjustSize();
            // Measured again in the new font; room for four digits and one line stays reserved
            // while the labels are empty.
            l->resize(std::max(l->width(), l->fontMetrics().horizontalAdvance(QStringLiteral("0000"))),
                      std::max(l->height(), l->fontMetrics().height()));
        }
        lenter->hide();
        leNummer->move(leNummer->x(), leFreq->y());
        lNummer->move(lNummer->x(), leNummer->y() + leNummer->height() - lNummer->height());
    }
    // The beam row under the serial; never over the "QSO" caption, whose
    // row the serial's 0.9 height reaches with the larger font sizes.
    lbeam->move(lNummer->x(), std::max(int(std::lround(lNummer->y() + 0.9 * lNummer->height())),
                                       leNummer->y() + leNummer->height() + sy(2)));
    lebeam->move(leNummer->x(), lbeam->y());
    lbeam->clear();
    lqrb->clear();
    // These controls use the row of the second call, so they are not shown in a listener log.
    const bool nameQthZeigen = (typ == u'I' || typ == u'l') && !swl;
    if (nameQthZeigen)
        for (QWidget* w : std::initializer_list<QWidget*>{leFreq, eFreq, leName, eName, leQTH, eQTH})
            w->show();
    // Set only now, because the place of lMode depends on whether the contest has multipliers.
    if (!emode->isHidden())
        emode->move(lMode->x(), lMode->y() - sy(4));
    // Follows every change to the height of the entry panel above, and counts one button bar, not
    // both.
    panelObenUntergrund->resize(panelObenUntergrund->width(), panelEingabe->height() + panelButtonsa->height());
    {
        const int unten = panelmulties->y() + panelmulties->height();
        // Half of the space left under the multiplier panel, never negative. Unscaled, a panel
        // ending at 226 in an entry panel 255 high leaves 14, so the score panel starts at 240.
        const int frei = std::max(0, (panelEingabe->height() - unten) / 2);
        panelpunktemultiqso->move(panelmulties->x() + (panelmulties->width() - panelpunktemultiqso->width()) / 2,
                                  unten + frei);
        // The legend 10 above that panel, the check box under the legend;
        // both kept inside the entry panel.
        const int hoehe = imgLegende_deu->height() + checkboxmulti->height();
        // The lower limit wins if the room is short: with the score panel at 240 and a legend and
        // check box 40 high together, 230 would run out of the entry panel, so they start at 255 -
        // 40 - 2 = 213.
        const int oben = std::min(panelpunktemultiqso->y() - sy(10), panelEingabe->height() - hoehe - sy(2));
        imgLegende_deu->move(imgLegende_deu->x(), oben);
        imgLegende_eng->move(imgLegende_eng->x(), oben);
        checkboxmulti->move(imgLegende_deu->x(), oben + imgLegende_deu->height());
    }
}

// Stops its timer first, so one start gives one arrangement. The figures are refreshed after the
// cells have their places.
void TContestLogStd::timeranordnenTimer()
{
    timeranordnen->stop();
    OrdneMultiesAn();
    AktualisiereMultiesUndPunkteImEditor(false);
}

void TContestLogStd::OrdneMultiesAn()
{
    // Without cells there is no face either, as InitContLogPrim makes both together, so this test
    // also guards multiFlaeche below.
    if (sitzung().multiZellen.leer())
        return;
    // The rows follow the scroll box's present width (its dock may still
    // owe it a widening or a zoom).
    if (QLayout* l = panelmulties->layout())
        l->activate();
    ScrollBoxMulties->setUpdatesEnabled(false);
    const int schritt = Wert2ScreenX(4, eFontFaktorWidth);
    const int maxB = Wert2ScreenX(int(std::lround(100 * LEScaleAlle)), true, eFontFaktorWidth);
    const int minB = Wert2ScreenX(int(std::lround(50 * LEScaleAlle)), true, eFontFaktorWidth);
    // With all factors at 1 a cell of 24 becomes 50 wide and one of 120 becomes 100. std::clamp
    // needs a lower bound that is not above the upper one, which the std::min makes sure of.
    const int w = std::clamp(sitzung().multiZellen.breite, std::min(minB, maxB), maxB);
    // The rows stand 2 apart: the cells' own height stays what the font
    // pass gave, so arranging again (after every resize) never grows them.
    const int h = sitzung().multiZellen.hoehe + Wert2ScreenX(2, eFontFaktorHeight);
    // The limit for a row lies 20 design pixels inside the box: a box of 456 leaves 436.
    const int grenze = ScrollBoxMulties->width() - Wert2ScreenX(20, eFontFaktorWidth);
    const int hoehe = sitzung().multiZellen.ordneAn(schritt, w, h, grenze);
    // The height comes back from the arrangement and gives the content its size, and with it the
    // range for scrolling. The width is kept at 1 or more in case the box is narrower than the
    // margin.
    ScrollBoxMultiesInhalt->resize(std::max(grenze, 1), hoehe);
    // Scaling may have moved the face: it covers the area.
    multiFlaeche->setGeometry(ScrollBoxMultiesInhalt->rect());
    multiFlaeche->update();
    ScrollBoxMulties->setUpdatesEnabled(true);
}

// Only notes the text and starts the timer; ZeigeLetztenMulti looks the text up later. A newer
// call overwrites the text, so the last multiplier is the one that counts.
void TContestLogStd::MerkeLetztenMulti(const QString& text)
{
    lastmulti = text;
    TimerMultiInScrollboxsichtbar->start();
}

void TContestLogStd::ZeigeLetztenMulti()
{
    // The lookup uses at most the first 8 characters when it falls back on left: ABCDEFGHIJ is
    // searched as ABCDEFGH, and the cell's text must match this exactly.
    const QString wert = oStrings ? oStrings->strBis(lastmulti, 8) : lastmulti.left(8);
    // Runs through all cells without stopping at a hit, so with equal texts the last cell decides
    // where the area ends up. Without a match nothing scrolls.
    for (const TMultiZelle& z : sitzung().multiZellen)
        if (z.text == wert)
            zeigeMultiZelle(ScrollBoxMulties, ScrollBoxMultiesInhalt, z);
}

} // namespace melvok
