// The entry-window helpers of the contest log windows for keys and focus,
// the log list's set-up and column widths, and the windows and files the
// entry area opens.
#include "contest/definitions/contestfkt.h"
#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/helfer/contlogfenster.h"
#include "core/services/programmfkt.h"
#include "settings/setups.h"
#include "shell/hilfe.h"
#include "ui/browser/hpbrow.h"
#include "ui/controls/hpedit.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/hpform.h"
#include "ui/forms/winskal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QHeaderView>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QToolBar>

#include <algorithm>

#include <cmath>
#include <cstring>
#include <map>

namespace melvok {

namespace {

// Whether w can take the focus now (shown within its window and enabled).
bool kannFokus(const QWidget* w)
{
    return w && w->isEnabled() && (w->isVisible() || (w->window() && w->isVisibleTo(w->window())));
}

// The row's move after Return: the field is entered as by Tab, so it shows
// what it holds selected and the operator's typing replaces it.
bool fokussiere(QWidget* w)
{
    if (!kannFokus(w))
        return false;
    w->setFocus(Qt::TabFocusReason);
    return true;
}

bool tabHalt(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; }

// The stored width slot i (1..20) of the header's column table.
std::int16_t kopfSpalte(const TContestKopf& k, int i)
{
    std::int16_t v = 0;
    std::memcpy(&v, k.KopfSpalten_ + 2 * (i - 1), sizeof v);
    return v;
}

void fensterTrace(const QString& s, int level)
{
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(s, level);
}


// The rows the QSO list shows at least when it opens without kept bounds.
constexpr int kKorrekturZeilen = 20;

// The QSO list window opened without kept bounds: wide enough for all the
// list's columns and tall enough for a page of rows, within the screen
// (the window's design size cuts the columns after the mode).
void korrekturGroesseFuerListe(ThpForm* f)
{
    auto* brow = f->findChild<ThpBrow*>();
    auto* grid = brow ? qobject_cast<QTableView*>(brow->GetDBControl()) : nullptr;
    if (!grid)
        return;
    int spalten = 0;
    for (int i = 0; i < brow->GridColCount(); ++i)
        if (!grid->isColumnHidden(i))
            spalten += brow->GridColWidths(i, false, false);
    if (spalten <= 0)
        return;
    // What the window has around the grid's viewport: frames, the row
    // header, the scroll bar, the list's header and footer.
    const int rand = 2 * grid->frameWidth() + (grid->verticalHeader()->isHidden() ? 0 : grid->verticalHeader()->width())
                     + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    const int aussenBreite = std::max(0, f->width() - grid->width());
    const int aussenHoehe = std::max(0, f->height() - grid->height());
    const int zeile = std::max(1, grid->verticalHeader()->defaultSectionSize());
    const int kopf = grid->horizontalHeader()->isHidden() ? 0 : grid->horizontalHeader()->sizeHint().height();
    int breite = std::max(f->width(), spalten + rand + aussenBreite);
    int hoehe = std::max(f->height(), kopf + kKorrekturZeilen * zeile + 2 * grid->frameWidth()
                                          + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + aussenHoehe);
    if (const QScreen* s = f->screen()) {
        const QRect platz = s->availableGeometry();
        breite = std::min(breite, platz.width());
        hoehe = std::min(hoehe, platz.height());
    }
    f->resize(breite, hoehe);
}
} // namespace

// --- Keys and focus ----------------------------------------------------------------

bool TContLogFenster::NaechstesEingabeFeld(QWidget* sender, ThpEdit* eRSTr4, ThpEdit* eRSTr3, ThpEdit* eRSTr2,
                                           ThpEdit* eRSTr1, bool swlmode, ThpEdit* eqth, QWidget* ezeit,
                                           QWidget* edatum)
{
    if (!sender)
        return false;
    auto versteckt = [](const QWidget* w) { return w && !w->isVisibleTo(w->window()); };
    if (!eqth || versteckt(eqth)) {
        if (!swlmode && sender == eRSTr4)
            return fokussiere(ezeit);
        if (!swlmode && sender == eRSTr3 && versteckt(eRSTr4))
            return fokussiere(ezeit);
        if (!swlmode && sender == eRSTr2 && versteckt(eRSTr3))
            return fokussiere(ezeit);
        if (swlmode && sender == eRSTr1)
            return fokussiere(ezeit);
    } else if (sender == eqth) {
        return fokussiere(ezeit);
    }
    if (sender == ezeit && ezeit)
        return fokussiere(edatum);
    return false;
}

void TContLogFenster::eCallKeyDownPrim(QObject* Sender, QWidget* OwnerForm, QWidget* paneleingabe, QWidget* panel2,
                                       ThpEdit* eMode)
{
    if (!OwnerForm || !paneleingabe)
        return;
    auto imSatz = [&](const ThpEdit* e) {
        return e->parentWidget() == paneleingabe && kannFokus(e) && tabHalt(e);
    };
    const bool modeAussen = eMode && kannFokus(eMode) && eMode->parentWidget() != paneleingabe;
    // Tab orders, once each, in order.
    std::map<int, int> ordnungen;
    const QList<ThpEdit*> edits = OwnerForm->findChildren<ThpEdit*>();
    for (ThpEdit* e : edits)
        if (imSatz(e))
            ordnungen[tabOrder(e)] = 0;
    if (modeAussen)
        ordnungen[tabOrder(eMode)] = 0;
    if (ordnungen.empty())
        return;
    auto* sender = dynamic_cast<ThpEdit*>(Sender);
    if (!sender)
        return;
    int ziel = 0;
    const bool senderImSatz = imSatz(sender) || (modeAussen && sender == eMode);
    if (senderImSatz && ordnungen.count(tabOrder(sender))) {
        auto it = ordnungen.upper_bound(tabOrder(sender));
        ziel = it == ordnungen.end() ? ordnungen.begin()->first : it->first;
    } else if (panel2 && sender->parentWidget() == panel2) {
        ziel = ordnungen.begin()->first;
    } else {
        return;
    }
    if (modeAussen && tabOrder(eMode) == ziel) {
        eMode->setFocus(Qt::TabFocusReason);
        return;
    }
    for (ThpEdit* e : edits)
        if (imSatz(e) && tabOrder(e) == ziel) {
            e->setFocus(Qt::TabFocusReason);
            return;
        }
}

void TContLogFenster::btnDefaultClick_(QWidget* aktivform)
{
    QWidget* f = QApplication::focusWidget();
    if (!f || !aktivform || (f != aktivform && !aktivform->isAncestorOf(f)))
        return;
    if (dynamic_cast<ThpEdit*>(f) || qobject_cast<QListWidget*>(f)) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(f, &enter);
    }
}

void TContLogFenster::CallKeyPress(ThpEdit* Sender, QChar& Key, QWidget* AktivForm)
{
    if (!Sender)
        return;
    if (Key == QLatin1Char('0') && Sender->MitNull && oSetups && oSetups->getWeitere()->MitNull)
        Key = QChar(0x00D8);
    if (Key == QLatin1Char('#') && Sender->objectName() == QLatin1String("eCall")) {
        if (!Sender->text().contains(QStringLiteral("/p")))
            Sender->setText(Sender->text() + QStringLiteral("/p"));
        Sender->setCursorPosition(int(Sender->text().size()));
        // The "#" is not typed: it completes the call as Enter would.
        Key = QChar();
        btnDefaultClick_(AktivForm);
    }
}

void TContLogFenster::NameqthChangeVis(QLabel* leFreq, QLabel* leName, QLabel* leQTH, ThpEdit* eFreq,
                                       ThpEdit* eName, ThpEdit* eQTH, QLabel* lCallName)
{
    if (!eQTH)
        return;
    const bool an = !eQTH->isVisibleTo(eQTH->window());
    eQTH->setVisible(an);
    for (QWidget* w : std::initializer_list<QWidget*>{leName, eName, leQTH, leFreq, eFreq})
        if (w)
            w->setVisible(an);
    if (lCallName)
        lCallName->setVisible(!an);
}

// --- The log list ------------------------------------------------------------------------

void TContLogFenster::InitBrowLayout(ThpBrow* brow, int browID, TdbContest& dbContestQSO, ThpForm* SkalForm)
{
    (void)browID; // the log list always has its own number
    if (!brow)
        return;
    // On SQLite the list needs no key range: the whole log is listed.
    brow->InitBrowser(47, &dbContestQSO, 1, nullptr, false, TKeyStr(), TKeyStr(), false, SkalForm, false, true, true,
                      false);
    brow->setFocusPolicy(Qt::ClickFocus);
    if (QWidget* g = brow->DBControl())
        g->setFocusPolicy(Qt::ClickFocus);
    for (QWidget* w : std::initializer_list<QWidget*>{brow->eFooterSuchFeld, brow->checkboxFooterSuchfeldSQL,
                                                      brow->ImageFooterSchnellsuche_alt, brow->ToolbarFooterHR})
        if (w)
            w->hide();
    brow->SetSortlistVisible(false);
    if (oSetups) {
        const TColor c = oSetups->getLayout()->HGColorEingFenster_gc;
        if (brow->CaptionPanel)
            setzeFarbe(brow->CaptionPanel, c);
        if (brow->FooterPanel)
            setzeFarbe(brow->FooterPanel, c);
    }
    brow->OhneDrag = true;
    setAlign(brow, alClient);
}

void TContLogFenster::speicherLogSpalten(ThpBrow* brow, char16_t contesttyp, TdbContest& dbContestKopf,
                                         bool formskaliert)
{
    if (!brow)
        return;
    // Only code 0 keeps its widths in the log header; the window passes 0.
    if (contesttyp != 0)
        return;
    // Only the widths change: the rest of the header is taken as stored
    // now, so a change made elsewhere since the log was opened stays.
    const qint64 ref = dbContestKopf.getWorkRefNr();
    if (ref > 0 && !dbContestKopf.FindByRef(ref))
        return;
    TContestKopf k{};
    dbContestKopf.getRecKopf(k);
    const int n = std::min(brow->GridColCount(), 20);
    for (int i = 1; i <= n; ++i) {
        const std::int16_t w =
            std::int16_t(std::clamp(brow->GridColWidths(brow->GridFixedCols() + i - 1, true, formskaliert), 0, 32767));
        std::memcpy(dbContestKopf.neuRecContestKopf.KopfSpalten_ + 2 * (i - 1), &w, sizeof w);
    }
    if (k.Nummer <= 0) {
        dbContestKopf.Clear();
        return;
    }
    if (!dbContestKopf.Change(eDBChangeStd))
        fensterTrace(QStringLiteral("log list: column widths not stored"), 0);
}

int TContLogFenster::GetLogSpalten(int i, ThpBrow* brow, char16_t contesttyp, TdbContest& dbContestKopf,
                                   bool formskaliert)
{
    // Widths of columns beyond the 20 stored slots are not kept.
    if (contesttyp != 0 || i < 1 || i > 20)
        return 100;
    TContestKopf k{};
    dbContestKopf.getRecKopf(k);
    int w = kopfSpalte(k, i);
    ThpForm* f = brow ? brow->GetSkalForm() : nullptr;
    if (oWinskal && f)
        w = oWinskal->Wert2Screenalt(formskaliert, w, f);
    const double skal = oSetups ? oSetups->getFontSkalFaktor() : 1.0;
    const double fscale = brow && brow->FScale > 0 ? brow->FScale : 1.0;
    const int r = int(std::lround(double(w) * skal * fscale));
    return r <= 1 ? 100 : r;
}

int TContLogFenster::GridResetColwidths(ThpBrow* owner)
{
    if (!owner)
        return 0;
    const QStringList captions = owner->lwHeader.split(QLatin1Char(';'));
    const int zeichen = owner->brzBreite();
    int summe = 5;
    QString spur = QStringLiteral("GRC ") + QString::number(owner->BrowID) + QLatin1Char(':');
    for (int c = 0; c < captions.size() && c < owner->GridColCount(); ++c) {
        int b = zeichen * int(captions[c].size() + 1);
        if (owner->FOnBrowColWidths)
            if (const int a = owner->FOnBrowColWidths(c + 1); a != 0)
                b = a;
        owner->GridSetColwidths(owner->GridFixedCols() + c, b, false, false);
        summe += b + 1;
        spur += QString::number(b) + QLatin1Char(';');
    }
    fensterTrace(spur, 3);
    return summe;
}

// --- Windows and files ----------------------------------------------------------------------

void TContLogFenster::ShowKorrekturWindow(ThpForm* KorrForm, TdbContest& dbContestKopf, TContLogAlle& regeln)
{
    if (!KorrForm)
        return;
    const qint64 ref = dbContestKopf.getWorkRefNr();
    if (regeln.poskorrwidth > 0)
        KorrForm->setGeometry(regeln.poskorrx, regeln.poskorry, regeln.poskorrwidth, regeln.poskorrheight);
    else
        korrekturGroesseFuerListe(KorrForm);
    KorrForm->ShowTransparentModal(nullptr);
    const QRect g = KorrForm->geometry();
    regeln.poskorrx = g.x();
    regeln.poskorry = g.y();
    regeln.poskorrwidth = g.width();
    regeln.poskorrheight = g.height();
    (void)dbContestKopf.reloadRef(ref);
}

QString TContLogFenster::NotizDateiname(const QString& logName)
{
    QString s;
    for (QChar c : logName) {
        const char16_t u = c.unicode();
        const bool ok = u == u' ' || u == u'+' || u == u'-' || u == u'_' || (u >= u'0' && u <= u'9')
                        || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        if (ok)
            s.append(c);
    }
    return s + QStringLiteral(".TXT");
}

bool TContLogFenster::btnNotizClick(TdbContest& dbContestKopf, TdbContest& dbContestQSO)
{
    bool r = false;
    if (dbContestQSO.clCALL().isEmpty()) {
        (void)dbContestQSO.Letzte(13, eDBLimit1);
        r = true;
    }
    const qint64 ref = dbContestKopf.getWorkRefNr();
    TContestKopf k{};
    dbContestKopf.getRecKopf(k);
    if (oContestFkt)
        oContestFkt->ZeigeContestNotiz(NotizDateiname(k.Name.str()), dbContestKopf, dbContestQSO);
    (void)dbContestKopf.FindByRef(ref);
    return r;
}

void TContLogFenster::btnHilfeClick(int Nr, QWidget* owner)
{
    (void)Nr;
    ZeigeHilfe(0, owner);
}

} // namespace melvok
