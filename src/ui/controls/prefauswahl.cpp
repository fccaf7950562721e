// The DXCC choice dialog and the choice behind the prefix look-up.
#include "ui/controls/prefauswahl.h"

#include "core/dates/hpdates.h"
#include "core/services/statistikentype.h"
#include "refdata/dbprefix.h"
#include "refdata/prefix.h"
#include "settings/project.h"
#include "settings/projecte.h"
#include "settings/setups.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hppanel.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/layoutbasis.h"
#include "ui/forms/winskal.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace melvok {

TPrefAuswahl* PrefAuswahl = nullptr;

namespace {

// The colour of the selected row.
constexpr TColor kPaNavy = 0x800000; // RGB 0, 0, 128

// The header's captions and their character columns (from 1).
struct PaSpalte {
    const char* text;
    int spalte;
};
constexpr PaSpalte kPaKopf[] = {{"Nr", 2}, {"DXCC", 6}, {"CQ", 14}, {"ITU", 17}, {"Land", 21}, {"Bemerkung", 46}};

QStringList paZeilenTexte(const PrefArrayEl& el)
{
    return {QString::number(el.Nr).rightJustified(2), el.dxcc, el.waz, el.itu, el.Country, el.Bemerk};
}

// A label as wide and high as its one line of text.
void paAutoGroesse(QLabel* l)
{
    const QFontMetrics fm(l->font());
    l->resize(fm.horizontalAdvance(l->text()) + 1, fm.height());
}

} // namespace

TPrefAuswahl::TPrefAuswahl(const QString& aPref, const QString& aCall, const QString& aName, const QString& aQTH,
                           const QString& aDXCC, std::int32_t aDatum)
    : ThpForm(nullptr, false)
{
    (void)aDXCC;
    pref = aPref;
    call = aCall;
    pname = aName;
    qth = aQTH;
    datum = aDatum != 0 ? aDatum : (oDates ? oDates->TodayUTC() : 0);
    PrefAuswahl = this;
    baueKomponenten();
    // The QSO's lines are in place before FormCreate lays the window out,
    // so the header sizes to the texts it shows.
    if (!call.isEmpty()) {
        lQSO1->setText(call + QStringLiteral("  ") + ToDates::DateToDateString(datum, PicDatum));
        lQSO2->setText(pname + QStringLiteral("  ") + qth);
        ltext3->setVisible(false);
    } else {
        lQSO1->setText(aPref);
        ltext1->setVisible(false);
    }
    guarded(this, [this] { FormCreate(); });
}

TPrefAuswahl::~TPrefAuswahl()
{
    ErgebnisPref.reset();
    if (PrefAuswahl == this)
        PrefAuswahl = nullptr;
}

void TPrefAuswahl::baueKomponenten()
{
    setObjectName(QStringLiteral("PrefAuswahl"));
    setWindowTitle(QStringLiteral("Auswahl DXCC"));
    BorderStyle = bsDialog;
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setzeEigeneSchrift(this, QFont(QStringLiteral("Arial"), 9));
    setzeClientGroesse(this, 498, 214);

    Panel1 = erzeugeKomponente<ThpPanel>(this, nullptr, QStringLiteral("Panel1"), QRect(5, 5, 488, 80));
    Panel1->BevelInner = bvRaised;
    Panel1->BevelOuter = bvLowered;
    auto text = [this](const QString& name, const QString& t) {
        auto* l = erzeugeKomponente<QLabel>(this, Panel1, name, QRect(4, 4, 480, 30));
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setText(t);
        return l;
    };
    ltext3 = text(QStringLiteral("ltext3"),
                  QStringLiteral("Für den Präfix stehen mehrere DXCC zur Auswahl. Durch Doppelklick auf einen der "
                                 "unteren Einträge wird dem Präfix ein DXCC zugeordnet."));
    ltext1 = text(QStringLiteral("ltext1"),
                  QStringLiteral("Für das aktuelle Rufzeichen stehen mehrere DXCC zur Auswahl. Durch Doppelklick auf "
                                 "einen der unteren Einträge wird dem QSO ein DXCC zugeordnet."));
    QFont fett(QStringLiteral("Arial"), 9);
    fett.setBold(true);
    lQSO1 = erzeugeKomponente<QLabel>(this, Panel1, QStringLiteral("lQSO1"), QRect(4, 40, 480, 16));
    lQSO2 = erzeugeKomponente<QLabel>(this, Panel1, QStringLiteral("lQSO2"), QRect(4, 58, 480, 16));
    for (QLabel* l : {lQSO1, lQSO2}) {
        l->setTextFormat(Qt::PlainText);
        setzeEigeneSchrift(l, fett);
    }

    ptab = erzeugeKomponente<ThpPanel>(this, nullptr, QStringLiteral("ptab"), QRect(5, 90, 488, 60));
    ptab->BevelInner = bvRaised;
    ptab->BevelOuter = bvLowered;

    // Only holds the keyboard focus for the arrow keys.
    Edit1 = erzeugeKomponente<QLineEdit>(this, nullptr, QStringLiteral("Edit1"), QRect(0, 0, 1, 1));
    Edit1->setFrame(false);
    Edit1->installEventFilter(this);

    Label1 = erzeugeKomponente<QLabel>(this, nullptr, QStringLiteral("Label1"), QRect(8, 170, 200, 15));
    Label1->setText(QStringLiteral("Sie können auch die Pfeiltasten "));
    Label3 = erzeugeKomponente<QLabel>(this, nullptr, QStringLiteral("Label3"), QRect(8, 185, 200, 15));
    Label3->setText(QStringLiteral("<hoch> und <runter> nutzen."));
    for (QLabel* l : {Label1, Label3})
        l->setTextFormat(Qt::PlainText);

    btnEndexv4 = erzeugeKomponente<ThpBitBtn>(this, nullptr, QStringLiteral("btnEndexv4"), QRect(300, 176, 100, 32));
    btnEndexv4->SethpKind(bkUebernahme);
    // The take sets the OK result itself: a click with nothing taken (the
    // header selected) must not close the dialog.
    btnEndexv4->SetModalResult(mrNone);
    btnEndexv4->SetDefault(false);
    btnEndexv4->setEnabled(false);
    btnEndexv4->OnClick = [this] { btnEndexv3Click(); };
    btnabbruchxv4 =
        erzeugeKomponente<ThpBitBtn>(this, nullptr, QStringLiteral("btnabbruchxv4"), QRect(404, 176, 88, 32));
    btnabbruchxv4->setText(QStringLiteral("&Abbrechen"));
    btnabbruchxv4->SethpKind(bkCancel, true);

    setzeTabOrder(Edit1, 0);
    verketteTabOrder(this);
}

void TPrefAuswahl::FormCreate()
{
    PA = PrefArray{};
    if (oSetups)
        setzeFarbe(ptab, oSetups->getLayout()->HGColorEingFenster_gc);
    FuellePrefArray(PA, pref, datum);
    // Scaled from Skal10, then the font and size pass. No visual style is
    // ever in use, so the panels keep the plain look.
    erzeugungsMuster(this, false, true);
    baueTabelle();
    FormResize();
}

void TPrefAuswahl::ordneKopf()
{
    const int rand = 4;
    const int breite = Panel1->width() - 2 * rand;
    int y = rand;
    for (QLabel* l : {ltext3, ltext1}) {
        if (!istVisible(l))
            continue;
        l->setGeometry(rand, y, breite, l->heightForWidth(breite));
        y += l->height();
    }
    y += rand;
    for (QLabel* l : {lQSO1, lQSO2}) {
        if (l->text().isEmpty()) {
            l->setGeometry(rand, y, breite, 0);
            continue;
        }
        l->setGeometry(rand, y, breite, l->heightForWidth(breite));
        y += l->height();
    }
    Panel1->resize(Panel1->width(), y + rand);
    ptab->move(ptab->x(), Panel1->y() + Panel1->height() + Wert2ScreenX(5, eFontFaktorHeight));
}

void TPrefAuswahl::baueTabelle()
{
    auto W = [this](int i) { return Wert2ScreenX(i, eFontFaktorWidth); };
    auto H = [this](int i) { return Wert2ScreenX(i, eFontFaktorHeight); };
    const QFontMetrics fm(font());
    // The classic toolkit's text height is the font's line height,
    // whatever the character.
    const int u = fm.horizontalAdvance(QStringLiteral("8"));
    const int h = int(std::lround(fm.height() * 1.1));
    zeichenBreite = u;
    zeilenHoehe = h;

    delete ptab2;
    ptab2 = erzeugeKomponente<ThpPanel>(this, ptab, QStringLiteral("ptab2"), ptab->rect(), alClient);
    ptab2->BevelOuter = bvNone;
    ptab2->BevelInner = bvNone;
    setzeFarbe(ptab2, farbe(ptab));
    panelUG.clear();

    // A remark wider than its column widens the window, so no row is cut.
    int zeilenBreite = 0;
    std::vector<QStringList> zeilen;
    for (const PrefArrayEl& el : PA)
        if (!el.dxcc.isEmpty())
            zeilen.push_back(paZeilenTexte(el));
    QStringList kopf;
    for (const PaSpalte& s : kPaKopf)
        kopf << UebersetzeText(QString::fromLatin1(s.text));
    // The columns' left edges; an entity name longer than its column
    // pushes the remark column right rather than running into it.
    std::array<int, 6> spalteX{};
    for (int c = 0; c < 6; ++c)
        spalteX[std::size_t(c)] = (kPaKopf[c].spalte - 1) * u;
    int landBreite = fm.horizontalAdvance(kopf[4]);
    for (const QStringList& z : zeilen)
        landBreite = std::max(landBreite, fm.horizontalAdvance(z[4]));
    spalteX[5] = std::max(spalteX[5], spalteX[4] + landBreite + u);
    for (const QStringList& z : zeilen)
        for (int c = 0; c < z.size(); ++c)
            zeilenBreite = std::max(zeilenBreite, spalteX[std::size_t(c)] + fm.horizontalAdvance(z[c]) + u);
    for (int c = 0; c < kopf.size(); ++c)
        zeilenBreite = std::max(zeilenBreite, spalteX[std::size_t(c)] + fm.horizontalAdvance(kopf[c]) + u);
    const int noetig = zeilenBreite + W(20) + W(16);
    if (width() < noetig)
        setzeClientGroesse(this, noetig, height());

    const int cw = width();
    ptab->resize(cw - W(10), ptab->height());
    // The header's labels narrow the table to the client width less 16 and
    // give the header panel the same width; done before the rows are made,
    // so the header texts wrap once at their final width.
    ptab->resize(cw - W(16), ptab->height());
    Panel1->resize(ptab->width(), Panel1->height());
    ordneKopf();

    int ch = H(50) + ptab->y() + btnEndexv4->height() + H(20) + H(8);
    int th = H(10) + h;

    auto zeile = [&](int k, int nr, const QStringList& texte) {
        ch += h;
        th += h;
        auto* p = erzeugeKomponente<ThpPanel>(this, ptab2, QStringLiteral("PrefZeile%1").arg(k),
                                              QRect(W(10), H(10) + h * (k - 1), ptab->width() - W(20), h));
        p->BevelOuter = bvNone;
        p->BevelInner = bvNone;
        setzeFarbe(p, farbe(ptab2));
        setTag(p, nr);
        p->installEventFilter(this);
        panelUG.emplace_back(p);
        for (int c = 0; c < texte.size(); ++c) {
            auto* l = erzeugeKomponente<QLabel>(this, p, QStringLiteral("PrefZeile%1_%2").arg(k).arg(c),
                                                QRect(spalteX[std::size_t(c)], H(2), 10, h));
            l->setTextFormat(Qt::PlainText);
            l->setText(texte[c]);
            paAutoGroesse(l);
            // Two pixels down, unless the line would then reach out of
            // its row (a row is only a tenth higher than a line).
            l->move(l->x(), std::max(0, std::min(H(2), h - l->height())));
            setzeSchriftfarbe(l, clBlack);
            setTag(l, nr);
            l->installEventFilter(this);
        }
    };
    zeile(1, 0, kopf);
    int k = 1;
    for (const PrefArrayEl& el : PA)
        if (!el.dxcc.isEmpty())
            zeile(++k, el.Nr, paZeilenTexte(el));
    for (const auto& p : panelUG)
        p->resize(ptab->width() - W(20), p->height());
    ptab->resize(ptab->width(), th);
    setzeClientGroesse(this, cw, ch);
}

void TPrefAuswahl::FormResize()
{
    if (!btnEndexv4 || !btnabbruchxv4)
        return;
    const int rand = Wert2ScreenX(4, eFontFaktorHeight);
    for (ThpBitBtn* b : {btnEndexv4, btnabbruchxv4})
        b->resize(std::max(b->width(), b->sizeHint().width()), std::max(b->height(), b->sizeHint().height()));
    btnEndexv4->move(btnEndexv4->x(), height() - btnEndexv4->height() - rand);
    btnabbruchxv4->move(btnabbruchxv4->x(), btnEndexv4->y());
    // The buttons keep to the right edge, the hint to the left one.
    btnabbruchxv4->move(width() - btnabbruchxv4->width() - Wert2ScreenX(6, eFontFaktorWidth), btnabbruchxv4->y());
    btnEndexv4->move(btnabbruchxv4->x() - btnEndexv4->width() - rand, btnEndexv4->y());
    Label1->move(Label1->x(), btnabbruchxv4->y());
    paAutoGroesse(Label1);
    paAutoGroesse(Label3);
    Label3->move(Label3->x(), Label1->y() + Label1->height());
    Edit1->move(Label1->x(), Label3->y() + Label3->height() - 1);
}

void TPrefAuswahl::resizeEvent(QResizeEvent* e)
{
    ThpForm::resizeEvent(e);
    guarded(this, [this] { FormResize(); });
}

void TPrefAuswahl::waehle(int k)
{
    if (k < 0 || k >= int(panelUG.size()) || !ptab2)
        return;
    for (int i = 0; i < int(panelUG.size()); ++i) {
        ThpPanel* p = panelUG[std::size_t(i)];
        if (!p)
            continue;
        const bool gewaehlt = i == k;
        setzeFarbe(p, gewaehlt ? kPaNavy : farbe(ptab2));
        for (QLabel* l : p->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            setzeSchriftfarbe(l, gewaehlt ? clWhite : clBlack);
    }
    btnEndexv4->setEnabled(true);
    btnEndexv4->SetDefault(true);
}

int TPrefAuswahl::gewaehlteZeile() const
{
    for (const auto& p : panelUG)
        if (p && farbe(p) == kPaNavy)
            return tag(p);
    return -1;
}

void TPrefAuswahl::ZeileClick(QObject* Sender)
{
    auto* w = qobject_cast<QWidget*>(Sender);
    if (!w)
        return;
    QWidget* panel = dynamic_cast<ThpPanel*>(w) ? w : w->parentWidget();
    for (int i = 0; i < int(panelUG.size()); ++i)
        if (panelUG[std::size_t(i)] == panel)
            waehle(i);
}

void TPrefAuswahl::ZeileDblClick(QObject* Sender)
{
    ZeileClick(Sender);
    const int t = tag(Sender);
    if (t == 0)
        return;
    auto erg = std::make_unique<TdbPrefix>(ePrefix);
    // A row the walk no longer reaches (the table changed meanwhile) is not
    // taken; the dialog stays open.
    if (!NimmGruppenZeile(*erg, pref, t, datum))
        return;
    ErgebnisPref = std::move(erg);
    setModalResult(mrOk);
}

void TPrefAuswahl::btnEndexv3Click()
{
    for (const auto& p : panelUG)
        if (p && farbe(p) == kPaNavy) {
            ZeileDblClick(p);
            return;
        }
}

void TPrefAuswahl::FormKeyDown(int key)
{
    if (key == Qt::Key_Escape)
        setModalResult(mrCancel);
}

void TPrefAuswahl::Edit1KeyDown(int key)
{
    const int n = int(panelUG.size()) - 1; // candidate rows; panelUG[0] is the header
    if (n < 1 || (key != Qt::Key_Down && key != Qt::Key_Up))
        return;
    int sel = -1;
    for (int i = 0; i < int(panelUG.size()); ++i)
        if (panelUG[std::size_t(i)] && farbe(panelUG[std::size_t(i)]) == kPaNavy)
            sel = i;
    int neu;
    if (key == Qt::Key_Down)
        neu = (sel < 1 || sel >= n) ? 1 : sel + 1;
    else
        neu = (sel <= 1) ? n : sel - 1;
    waehle(neu);
}

bool TPrefAuswahl::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        if (o != Edit1 && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            guarded(this, [this, o] { ZeileClick(o); });
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (o != Edit1 && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            guarded(this, [this, o] { ZeileDblClick(o); });
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (o == Edit1) {
            // The window sees the keys first.
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Escape) {
                guarded(this, [this, key] { FormKeyDown(key); });
                return true;
            }
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                guarded(this, [this, key] { Edit1KeyDown(key); });
                return true;
            }
        }
        break;
    default:
        break;
    }
    return ThpForm::eventFilter(o, e);
}

void TPrefAuswahl::showEvent(QShowEvent* e)
{
    ThpForm::showEvent(e);
    Edit1->setFocus();
}

// --- The choice -------------------------------------------------------------------

bool TPrefAuswahl::AuswahlDXCC(TdbPrefix& dbPrefix, const QString& aCall, const QString& aName, const QString& aQTH,
                               const QString& aDXCC, std::int32_t aDatum, bool aOhneDatum)
{
    const QString pref = dbPrefix.Prefix();
    if (const auto ohneFrage = AuswahlDXCCOhneFrage(dbPrefix, pref, aDXCC, aDatum))
        return *ohneFrage;

    std::unique_ptr<TPrefAuswahl> dlg;
    {
        // Nothing the dialog's creation does may open a second one; the
        // switch is on again afterwards, whatever happens.
        struct MenueWiederAn {
            ~MenueWiederAn()
            {
                if (oPrefix)
                    oPrefix->GlobPrefixMenue = true;
            }
        } wiederAn;
        oPrefix->GlobPrefixMenue = false;
        dlg = std::make_unique<TPrefAuswahl>(pref, aCall, aName, aQTH, aDXCC, aDatum);
    }

    int k = 0;
    int erster = 0;
    int i = ZaehleKandidaten(dlg->PA, k, erster);
    if (aOhneDatum && k > i)
        i = k;

    TdbProject* projekt = oProjecte ? oProjecte->getAktProject() : nullptr;
    if (projekt && projekt->Prefposx() > 0)
        dlg->move(projekt->Prefposx(), projekt->PrefPosy());

    bool antwort = false;
    bool ausDialog = false;
    if (i == 1) {
        // One candidate: taken without asking. A walk that no longer
        // reaches it settles nothing.
        antwort = NimmGruppenZeile(dbPrefix, pref, erster, aDatum);
    } else if (i > 1) {
        antwort = dlg->ShowTransparentModal(nullptr) == mrOk;
        if (antwort && dlg->ErgebnisPref) {
            dbPrefix.SetRecPrefixP(dlg->ErgebnisPref->GetRecPrefixP());
            ausDialog = true;
        }
    }

    // Without a stored project there is no record to keep the place in.
    if (projekt && projekt->autore() != 0) {
        projekt->setPrefposx(dlg->x());
        projekt->setPrefPosy(dlg->y());
        (void)projekt->Change(eDBChangeStd, QStringLiteral("PrefAuswahl")); // a failed write is reported by the table layer
    }
    dlg.reset();

    if (!antwort)
        dbPrefix.Clear();
    else if (ausDialog)
        (void)SpeichereEigenPrefix(dbPrefix, aCall); // False also when the call is short or already kept
    return antwort;
}

void installAuswahlDXCCDialog() { installAuswahlDXCC(&TPrefAuswahl::AuswahlDXCC); }

} // namespace melvok
