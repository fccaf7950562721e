// Printing a list control as a table, its range iterator and its dialog.
#include "results/listedruck.h"

#include "core/dates/hpdates.h"
#include "services/printing/printoop.h"
#include "services/screen/screenoop.h"
#include "core/services/statistikentype.h"
#include "core/text/cp1252.h"
#include "core/text/hpstrings.h"
#include "logbook/dbqso.h"
#include "results/toolsfkt.h"
#include "settings/setups.h"
#include "storage/table/dbbase.h"
#include "ui/browser/browselect.h"
#include "ui/browser/hpbrow.h"
#include "ui/browser/hpbrowdbgrid.h"
#include "ui/browser/hpbrowstringgrid.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpdatum.h"
#include "ui/controls/fortschritt.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/hppanel.h"
#include "ui/controls/kleinectrls.h"
#include "ui/controls/mausgrids.h"
#include "ui/controls/meldungen.h"
#include "ui/forms/formbauer.h"

#include <QApplication>
#include <QLabel>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace melvok {

// Prints the detail view of a list as a table on the printer service. The dialog's controller
// fills the form from a row iterator, writes the entered limits back into it and hands it to the
// print function. That function draws the page head and then loops: the iterator's first row, a
// check of each row, the next row. The check itself moves on past a row it skips, while after a
// printed row the loop does so. Progress runs back through a callback into the form, which pumps
// its cancel button there and answers with a stop flag that ends the loop.
TToolsListeDruckFkt* oToolsListeDruckFkt = nullptr;

namespace {

// Shared by the dialog's date texts, their check and the reading of logbook dates in Check, so the
// three must stay on one pattern.
const QString ldDatumBild = QStringLiteral("dd.mm.yyyy");

// Without the string service the key reads as empty, which the callers take as "no key limit".
QString ldKeyText(const TKeyStr& k) { return oStrings ? oStrings->KeyStr2Str(k) : QString(); }

// The grid of the list's detail view: the data grid, or on record-file
// tables the string grid (its title row holds the captions). Grid column
// i (from 1) is the i-th field of a row text.
struct TListeSpalten {
    QTableView* dbGrid = nullptr;
    ThpMouseGrid* stringGrid = nullptr;

    // At most one of the two pointers is set. With neither grid there, the methods below answer 0
    // columns, width 0, an empty caption and 9 points, so a caller needs no test of its own.
    explicit TListeSpalten(ThpBrow& b)
    {
        if (b.getBrowTyp() == eBrowTypDBGrid && b.BrowDBGridCtrl)
            dbGrid = b.BrowDBGridCtrl->DBControl;
        else if (b.BrowStringGridCtrl)
            stringGrid = b.BrowStringGridCtrl->DBControl;
    }
    // Fixed columns of the string grid are row heads and not fields, so they do not count: 6
    // columns with 1 fixed give 5.
    int anzahl() const
    {
        if (dbGrid)
            return dbGrid->model() ? dbGrid->model()->columnCount() : 0;
        return stringGrid ? std::max(0, stringGrid->ColCount() - stringGrid->FixedCols()) : 0;
    }
    // Takes i from 1. The data grid counts from 0, hence i - 1; the string grid also skips its
    // fixed columns, so with one fixed column field 1 is grid column 1.
    int breite(int i) const
    {
        if (dbGrid)
            return dbGrid->columnWidth(i - 1);
        return stringGrid ? stringGrid->ColWidths(stringGrid->FixedCols() + i - 1) : 0;
    }
    QString titel(int i) const
    {
        if (dbGrid)
            return dbGrid->model() ? dbGrid->model()->headerData(i - 1, Qt::Horizontal).toString().trimmed()
                                   : QString();
        return stringGrid ? stringGrid->Cells(stringGrid->FixedCols() + i - 1, 0).trimmed() : QString();
    }
    // Qt answers -1 points for a font that was set in pixels. The 9 stands in then, and also keeps
    // the divisor in DruckeListe above zero.
    double schriftgroesse() const
    {
        const QWidget* g = dbGrid ? static_cast<const QWidget*>(dbGrid) : stringGrid;
        const double pt = g ? g->font().pointSizeF() : 0;
        return pt > 0 ? pt : 9;
    }
};

// The printer's hook for a page head belongs to whoever prints: this
// printout breaks its pages itself and gives the hook back at its end.
class TKopfHakenPause {
public:
    // The hook is cleared explicitly because moving from an object does not promise to leave it
    // empty.
    explicit TKopfHakenPause(TPrintSS& p) : m_p(p), m_alt(std::move(p.onPrintKopf)) { m_p.onPrintKopf = nullptr; }
    // Being a destructor, this also gives the hook back when an exception leaves the printout.
    ~TKopfHakenPause() { m_p.onPrintKopf = std::move(m_alt); }
    TKopfHakenPause(const TKopfHakenPause&) = delete;
    TKopfHakenPause& operator=(const TKopfHakenPause&) = delete;

private:
    TPrintSS& m_p;
    TonPrintKopf m_alt;
};

void ldHinweis(const QString& ueberschrift, const QString& text)
{
    if (oMessages)
        oMessages->hpHinweis(QStringLiteral("Drucken"), ueberschrift, text, false);
}

} // namespace

// --- Range iterator -------------------------------------------------------------------------

TZDVonBis::TZDVonBis() = default;

// The destructor still calls the list, so the list has to outlive the iterator.
TZDVonBis::~TZDVonBis()
{
    if (brow)
        brow->UpdateBrowserScreen();
}

// A derived class has to override this for a string range when PVBConst is 0: the empty answer
// compares below any from-value, so Check would skip all unmarked rows.
void TZDVonBis::ZeilenWertStr(qint64 ref, QString& s)
{
    (void)ref;
    s.clear();
}

std::int32_t TZDVonBis::ZeilenWertLong(qint64 ref)
{
    (void)ref;
    return 0;
}

// As with the other two defaults, 0 lies below any from-date that is set, so a date range on a
// table other than the logbook needs an override.
std::int32_t TZDVonBis::ZeilenWertDatum(qint64 ref)
{
    (void)ref;
    return 0;
}

// Sets where the rows come from, not the from/to values or their kind; those are fields the caller
// fills. Without a browser object behind the list, LKey and HKey keep what they held.
void TZDVonBis::Init(ThpBrow* abrow, TdbProject* aproject, TdbBase* atable, const QString& header)
{
    brow = abrow;
    dbProject = aproject;
    dbObject = atable;
    browheader = header;
    MitSelect = brow && brow->Browinternselect && brow->Browinternselect->markiert();
    // The list shows only its key range; the printout keeps to it.
    if (brow && brow->PBrowser) {
        LKey = brow->PBrowser->LowKey_;
        HKey = brow->PBrowser->HighKey_;
    }
}

// For logbook rows this is null until Erste has opened the table. The pointer is borrowed; dbQSO
// stays the owner. The list's own table is the last resort, when no table was given.
TdbBase* TZDVonBis::zeilenTabelle() const
{
    if (PVBConst != 0)
        return dbQSO.get();
    if (dbObject)
        return dbObject;
    return brow ? brow->dbFeld : nullptr;
}

// The marks live in the list's table, but the row values are read from dbObject or dbQSO, so both
// are loaded with the same reference number. False means the record could not be loaded there, and
// Erste and Naechste then try the next mark.
bool TZDVonBis::folgeMarkierung()
{
    TdbBase* liste = brow ? brow->dbFeld : nullptr;
    if (!liste)
        return false;
    const qint64 ref = liste->getWorkRefNr();
    if (dbObject && dbObject != liste && !dbObject->reloadRef(ref))
        return false;
    if (dbQSO && !dbQSO->reloadRef(ref))
        return false;
    return true;
}

// Opens the logbook table if it is needed, then stands on the first marked row or on the first row
// of the key. It has to run before Naechste and Check, since it sets up dbQSO and GKN. The logbook
// comes before the marks because folgeMarkierung reloads records in it.
bool TZDVonBis::Erste()
{
    if (PVBConst != 0) {
        // Closes the table of an earlier run before a new one is opened; assigning alone would
        // build the new one while the old was still open. It also leaves dbQSO null when there is
        // no project.
        dbQSO.reset();
        if (!dbProject)
            return false;
        dbQSO = std::make_unique<TdbQSO>(dbProject, eLbLog, eDBFlushNein, eTreiberSQLite);
    }
    if (MitSelect) {
        ThpBrowSelect* marken = brow ? brow->Browinternselect : nullptr;
        if (!marken)
            return false;
        // A marked record that is gone is passed over.
        for (bool da = marken->erste(); da; da = marken->naechste())
            if (marken->getDBFeld() && folgeMarkierung())
                return true;
        return false;
    }
    // The walk follows the key the list is sorted by at this moment, whatever GKN held before.
    // Without a list the preset GKN stays.
    if (brow)
        GKN = brow->GetCurrentKeyNr();
    if (GKN == 19 && PVBConst == 59)
        GKN = 1;
    TdbBase* t = zeilenTabelle();
    // zeilenTabelle could still answer the list's own table here, but Naechste steps through
    // dbObject, so a walk without dbObject is refused at the start.
    if (!t || (PVBConst == 0 && !dbObject))
        return false;
    bool gefunden = PVBConst != 0 ? dbQSO->Erste(GKN, eDBLimitCache, sqlzusatz) : t->Erste(GKN, eDBLimitCache);
    // Without the jump the walk begins at the first row and Check skips what lies before the
    // from-value: the same rows are printed, with more reading.
    if (!gefunden || !VonSprung)
        return gefunden;
    // The jump only saves reading the rows before the from-value; an empty
    // from-value starts at the first row anyway.
    const bool isam = t->getTreiberTyp() == eTreiberIsam;
    // The key range of the list decides how the search text is built below: with a low key the
    // from-value is the second part of a composite key.
    const QString lk = ldKeyText(LKey);
    QString wert;
    // Turns the from-value into the text form it has in the key, which differs between the two
    // table drivers. If no case sets it, wert stays empty.
    switch (VBTyp) {
    case eVonBisString:
        if (!VStr.isEmpty())
            wert = oStrings ? oStrings->PadCut(VStr, Laenge, isam) : VStr;
        break;
    case eVonBisLong:
        if (Vlong != 0)
            wert = oStrings ? oStrings->int2link(Vlong, isam) : QString::number(Vlong);
        break;
    case eVonBisDate:
        if (VDate > 0)
            wert = !isam && lk.isEmpty() ? ToDates::DateToDateString(VDate, QStringLiteral("yyyymmdd"))
                                         : ToDates::DateToSortString(VDate, isam);
        break;
    case eVonBisNone: break;
    }
    // The first row was already found above, so the walk simply starts there.
    if (wert.isEmpty())
        return true;
    // The search has to land inside the list's key range. With low key "A" and from-value "M" it
    // looks for "A", the table's separator, then "M"; "M" alone would be compared with the first
    // key part.
    if (!lk.isEmpty())
        wert = lk + t->sqlTrenner() + wert;
    // The result of the search is the answer of Erste: if it finds no row, the printout consists
    // of the page head.
    return t->SearchPrim(wert, GKN, eDBLimitCache, false);
}

// Has to take the same branch as Erste, which chose between marks, logbook and dbObject. A mark
// whose record is gone is passed over, so false means that no usable row is left.
bool TZDVonBis::Naechste()
{
    if (MitSelect) {
        ThpBrowSelect* marken = brow ? brow->Browinternselect : nullptr;
        if (!marken)
            return false;
        while (marken->naechste())
            if (marken->getDBFeld() && folgeMarkierung())
                return true;
        return false;
    }
    if (PVBConst != 0)
        return dbQSO && dbQSO->Naechste(false, true);
    return dbObject && dbObject->Naechste(false, true);
}

// Judges the current row and fills RR with its text. A row outside the range is also left behind:
// the answer eZDWeiter means the next row is already current, so a caller that then called
// Naechste would lose one. After eZDDrucken the caller moves on itself.
int TZDVonBis::Check(RowRec& RR)
{
    TdbBase* t = zeilenTabelle();
    // The row's values describe the current row: its reference goes to
    // the value operations.
    const qint64 ref = t ? t->getWorkRefNr() : 0;
    bool imBereich = true;
    bool anhalten = false;
    // Marked rows were picked by hand, so neither the key range nor the from/to values apply to
    // them.
    if (!MitSelect) {
        const QString key = t ? t->getCurrentKeyStr(GKN) : QString();
        const QString hk = ldKeyText(HKey);
        const QString lk = ldKeyText(LKey);
        // Compares just as many characters as the high key has, so longer keys with that beginning
        // still belong: with "AB", the key "ABZ" passes and "AC" stops. Stopping rather than
        // skipping relies on rows coming in ascending key order. RR stays unfilled on this way
        // out.
        if (!hk.isEmpty() && QString::compare(key.left(hk.size()), hk) > 0)
            return eZDAbbruch;
        // Here the whole key is compared, since a key that continues the low key sorts after it. A
        // row below is skipped, not a reason to stop, because higher keys may follow.
        if (!lk.isEmpty() && QString::compare(key, lk) < 0)
            imBereich = false;
        switch (VBTyp) {
        case eVonBisString: {
            QString w;
            if (PVBConst != 0)
                w = dbQSO->LbGet(PVBConst);
            else
                ZeilenWertStr(ref, w);
            // Both sides are trimmed, so padding does not decide. The comparison is by whole text
            // and case-sensitive, not by prefix: with the to-value "DL", the value "DL" is printed
            // but "DL1" already lies beyond it.
            w = w.trimmed();
            const QString von = VStr.trimmed();
            const QString bis = BStr.trimmed();
            if (!von.isEmpty() && QString::compare(w, von) < 0)
                imBereich = false;
            if (!bis.isEmpty() && QString::compare(w, bis) > 0) {
                imBereich = false;
                // Ending at the first value past the limit fits a walk sorted by that value. With
                // BisAbbruch off the row is skipped and the walk goes on, as later rows may lie
                // inside again.
                anhalten = BisAbbruch;
            }
            break;
        }
        case eVonBisLong: {
            const std::int32_t w = PVBConst != 0 ? dbQSO->getAutore() : ZeilenWertLong(ref);
            if (Vlong != 0 && w < Vlong)
                imBereich = false;
            if (BLong != 0 && w > BLong) {
                imBereich = false;
                anhalten = BisAbbruch;
            }
            break;
        }
        case eVonBisDate: {
            const std::int32_t w = PVBConst != 0
                                       ? ToDates::DateStringToDate(dbQSO->LbGet(PVBConst).trimmed(), ldDatumBild)
                                       : ZeilenWertDatum(ref);
            if (VDate > 0 && w < VDate)
                imBereich = false;
            if (BDate > 0 && w > BDate) {
                imBereich = false;
                anhalten = BisAbbruch;
            }
            break;
        }
        case eVonBisNone: break;
        }
    }
    // The text is built before Naechste below changes the current record; otherwise the progress
    // line would show the following row in place of the skipped one.
    RR = RowRec();
    RR.Ref = ref;
    browBuildRowText(brow, RR);
    if (MitSelect || imBereich)
        return eZDDrucken;
    // Tested before the move, so a walk that is ending does not read another record.
    if (anhalten)
        return eZDAbbruch;
    return Naechste() ? eZDWeiter : eZDKeinWeiter;
}

// --- Printing ----------------------------------------------------------------------------

bool TToolsListeDruckFkt::DruckeListe(TZDVonBis& ZDVonBis, const TListeDruckFortschritt& fortschritt, bool senkrecht)
{
    ThpBrow* brow = ZDVonBis.brow;
    if (!brow || brow->brLayout != ebrLayoutLang) {
        ldHinweis(QString::fromUtf8("Druck nur in der Detailansicht möglich"),
                  QStringLiteral("Um die Liste auszudrucken, ändern Sie die Ansicht der Liste in \"Details\"."));
        return false;
    }
    // No hint is shown in this case, unlike the other two that answer false.
    if (!oPrintSS)
        return false;
    bool stop = false;
    // The callback gets stop by reference, so a cancel shows up in the local flag right after the
    // call. An empty callback is allowed; the printout then runs through.
    const auto melde = [&](int schritt, const QString& text) {
        if (fortschritt)
            fortschritt(schritt, text, stop);
    };
    melde(0, QString());
    TPrintSS& p = *oPrintSS;
    p.setFontParam(QString(), 0, p.DruckFStyle, p.DruckFColor.isValid() ? p.DruckFColor : QColor(Qt::black));
    const TListeSpalten spalten(*brow);
    const double druckPt = p.drucker->getFont().pointSizeF() > 0 ? p.drucker->getFont().pointSizeF() : p.DruckFSize;
    // Turns screen widths into printer pixels, enlarged by the ratio of printer font to list font.
    // With 9 points on both, 600 dpi and a 96 ppi screen, skala is 600 and a column 96 pixels wide
    // gets 96 * 600 / (96 * 1.1), rounded to 545. The floor of 0.5 limits the font ratio before
    // the resolution is multiplied in.
    double skala = std::max(0.5, druckPt / spalten.schriftgroesse());
    const std::int32_t dpi = p.getAktPrinterLogpixelsX();
    skala *= dpi >= 1 ? dpi : 100;

    // Step 3 is reported on failure too, because step 0 has disabled the form's print button. No
    // hint follows when ZielVerweigert answers true.
    if (!p.BegindocPrim(ZDVonBis.browheader.isEmpty() ? QStringLiteral("Liste") : ZDVonBis.browheader)) {
        melde(3, QString());
        if (!p.drucker->ZielVerweigert())
            ldHinweis(QStringLiteral("Der Druck konnte nicht gestartet werden."),
                      QStringLiteral("Bitte wählen Sie unter \"Einstellungen\" einen Drucker."));
        return false;
    }
    // Stands outside the try block, so the hook stays off until Enddoc has run on either way out.
    TKopfHakenPause kopfhaken(p);
    try {
        const std::int32_t zh = std::int32_t(std::nearbyint(p.getZeilenhoehe(1.1)));
        int erste = 1;
        if (ZDVonBis.PVBConst > 0 && oSetups && oSetups->getAnimation().Flaggenlist)
            erste = 2; // the flag column is not printed
        const int anzahl = std::min(spalten.anzahl(), maxSpalten);
        const double ppi = oScreenSS && oScreenSS->pixelsperinch() > 0 ? oScreenSS->pixelsperinch() : 96;
        // Index 0 stays unused, so that the index equals the grid column counted from 1.
        std::vector<int> breite(std::size_t(std::max(anzahl, 0)) + 1, 0);
        bool eineBreite = false;
        for (int i = 1; i <= anzahl; ++i) {
            breite[std::size_t(i)] = int(std::nearbyint(spalten.breite(i) * skala / (ppi * 1.1)));
            // Columns before erste are not printed, so a width there does not count.
            if (i >= erste && breite[std::size_t(i)] >= 1)
                eineBreite = true;
        }
        // If all printed columns came out as 0, for example because they are hidden, a fixed width
        // still gives readable cells.
        if (!eineBreite)
            std::fill(breite.begin(), breite.end(), 200);

        // Range line for the first page. An open limit leaves its side empty: from "A" without a
        // to-value ends in "A-".
        QString bereich;
        if (!ZDVonBis.VStr.isEmpty() || !ZDVonBis.BStr.isEmpty())
            bereich = ZDVonBis.FrageName + QStringLiteral("  ") + ZDVonBis.VStr + QLatin1Char('-') + ZDVonBis.BStr;

        // One printed line of cells, each clipped to its column, and the
        // vertical lines after the columns.
        const auto zeile = [&](const std::function<QString(int)>& zelle) {
            int x = 0;
            for (int i = erste; i <= anzahl; ++i) {
                // A column takes its width plus 10 pixels. At width 100 the cell is clipped to
                // 108, the vertical line stands at 105 and the next column starts at 110. Both
                // loops have to advance alike, or the lines drift away from the cells.
                const int b = breite[std::size_t(i)];
                const QString s = zelle(i);
                // An empty cell draws nothing but still moves x, so later cells keep their
                // columns.
                if (!s.isEmpty())
                    p.textrectxpix(QRect(x, zh, b + 8, zh), x, zh, s);
                x += b + 10;
            }
            if (senkrecht) {
                x = 0;
                // The lines are placed from the current print position and are one line height
                // tall, so they are drawn before newln moves that position.
                const std::int32_t y = p.getAktYPix();
                for (int i = erste; i <= anzahl; ++i) {
                    const int b = breite[std::size_t(i)];
                    if (b > 0)
                        p.linepix(x + b + 5, y + zh, x + b + 5, y + 2 * zh);
                    x += b + 10;
                }
            }
            p.newln();
        };
        const QString call = oSetups ? oSetups->GetGlobCall(false, false) : QString();
        // Sets the line height and writes page number, title and captions. The range follows on
        // the first page alone. The captions go through zeile, which puts them in the same columns
        // as the rows.
        const auto kopf = [&](bool ersteSeite) {
            p.setlnParam(0, zh);
            p.printPageNumber(true);
            p.textoutxpixln(0, ZDVonBis.browheader + QStringLiteral("  (") + call + QLatin1Char(')'));
            p.textoutxpixln(0, QStringLiteral("  "));
            if (ersteSeite) {
                p.textoutxpixln(0, bereich);
                p.textoutxpixln(0, QStringLiteral("  "));
            }
            zeile([&](int i) { return spalten.titel(i); });
            p.textoutxpixln(0, QStringLiteral("  "));
        };

        kopf(true);
        // Check decides who moves on. For a skipped row it has already stepped, so the continue
        // leaves weiter true and the next pass checks the new row; after a printed row Naechste at
        // the bottom steps.
        for (bool weiter = ZDVonBis.Erste(); weiter && !stop;) {
            RowRec rr;
            const int zustand = ZDVonBis.Check(rr);
            // The row text arrives in code page 1252 and has to be converted before it is shown or
            // split into fields.
            const QString text = fromCp1252(rr.Row);
            if (zustand == eZDWeiter) {
                melde(1, text);
                continue;
            }
            if (zustand == eZDKeinWeiter) {
                melde(1, text);
                break;
            }
            // What is left here is eZDAbbruch. It gets no progress message, as the row text may be
            // unfilled.
            if (zustand != eZDDrucken)
                break;
            melde(2, text);
            // The progress call lets a click on cancel through, so the flag is tested again before
            // this row goes to paper.
            if (stop)
                break;
            // Asked before the row is drawn, so that captions stand above it on a new page.
            if (p.TestNeueSeite(2, true))
                kopf(false);
            zeile([&](int i) { return oStrings ? oStrings->FindeWertCSV(i, text, true) : QString(); });
            weiter = ZDVonBis.Naechste();
        }
    } catch (...) {
        // The job ends with what was printed, so the next one can start.
        p.Enddoc();
        melde(3, QString());
        throw;
    }
    // A stopped printout also comes this way: its job is closed with the rows printed so far, and
    // the answer is true.
    p.Enddoc();
    melde(3, QString());
    return true;
}

// --- Dialog -----------------------------------------------------------------------------------

namespace {

QLabel* ldLabel(ThpForm* f, QWidget* parent, const char* name, const QString& text, const QRect& r)
{
    // Plain text is set because a QLabel otherwise guesses the format: row data containing
    // something like "<b>" would be rendered as markup instead of being shown.
    auto* l = erzeugeKomponente<QLabel>(f, parent, QString::fromLatin1(name), r);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    return l;
}

void ldFarbe(QLabel* l, const QColor& c)
{
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, c);
    l->setPalette(pal);
}

} // namespace

TToolsListeDruckForm::TToolsListeDruckForm(QWidget* owner, TToolsListeDruckCtrl* ctrl) : ThpForm(owner, false), Ctrl(ctrl)
{
    setObjectName(QStringLiteral("ToolsListeDruckForm"));
    BorderStyle = bsDialog;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setzeEigeneSchrift(this, QFont(QStringLiteral("Arial"), 9));
    setWindowTitle(QStringLiteral("ToolsListeDruckForm"));

    panelueberschrift =
        erzeugeKomponente<ThpPanel>(this, nullptr, QStringLiteral("panelueberschrift"), QRect(0, 0, 404, 52), alTop);
    lueberschrift = ldLabel(this, panelueberschrift, "lueberschrift", QStringLiteral("Druckeinstellungen"),
                            QRect(12, 8, 380, 20));
    QFont fett = lueberschrift->font();
    fett.setBold(true);
    lueberschrift->setFont(fett);
    ldruckbereich = ldLabel(this, panelueberschrift, "ldruckbereich", QStringLiteral("Druckbereich"),
                            QRect(12, 28, 380, 18));

    lvon = ldLabel(this, nullptr, "lvon", QStringLiteral("von"), QRect(12, 66, 36, 20));
    eVon = erzeugeKomponente<ThpEdit>(this, nullptr, QStringLiteral("eVon"), QRect(50, 64, 140, 22));
    // Range texts are entered in capitals, and the string comparison in Check distinguishes case.
    eVon->SetCharCase(ecUpperCase);
    // Lies on the same spot as eVon, as dbis does on eBis. DatenInForm shows one of each pair,
    // depending on the kind of range.
    dvon = erzeugeKomponente<ThpDatum>(this, nullptr, QStringLiteral("dvon"), QRect(50, 64, 140, 22));
    lbis = ldLabel(this, nullptr, "lbis", QStringLiteral("bis"), QRect(208, 66, 36, 20));
    eBis = erzeugeKomponente<ThpEdit>(this, nullptr, QStringLiteral("eBis"), QRect(246, 64, 146, 22));
    eBis->SetCharCase(ecUpperCase);
    dbis = erzeugeKomponente<ThpDatum>(this, nullptr, QStringLiteral("dbis"), QRect(246, 64, 146, 22));
    lvon->setBuddy(eVon);
    lbis->setBuddy(eBis);
    lalle = ldLabel(this, nullptr, "lalle", QString(), QRect(12, 66, 380, 20));
    lalle->hide();

    btnEinstellungen = erzeugeKomponente<ThpBitBtn>(this, nullptr, QStringLiteral("btnEinstellungen"),
                                                    QRect(12, 100, 130, 27));
    btnEinstellungen->setText(QStringLiteral("&Einstellungen"));
    btnEinstellungen->SethpnichtFlat(true); // reads as a button among plain labels
    btnEinstellungen->OnClick = [this] { btnEinstellungenClick(); };

    lweitere = ldLabel(this, nullptr, "lweitere", QStringLiteral("weitere"), QRect(12, 140, 380, 18));
    lweitere->setFont(fett);
    eSenkrecht = erzeugeKomponente<ThpCheckBox>(this, nullptr, QStringLiteral("eSenkrecht"), QRect(12, 162, 380, 20));
    eSenkrecht->setText(QStringLiteral("&senkrechte Linien"));
    lmeldung = ldLabel(this, nullptr, "lmeldung", QStringLiteral("wird gedruckt..."), QRect(12, 190, 380, 20));
    lmeldung->hide();

    panelbuttons = erzeugeKomponente<ThpPanel>(this, nullptr, QStringLiteral("panelbuttons"), QRect(0, 218, 404, 46),
                                               alBottom);
    btnDrucken = erzeugeKnopf(this, panelbuttons, QStringLiteral("btnDrucken"), QRect(180, 8, 100, 30),
                              bkDruck, QStringLiteral("&Drucken"), mrNone);
    btnDrucken->SetDefault(true);
    btnDrucken->OnClick = [this] { btnDruckenClick(); };
    // The button stops a printout and otherwise closes: its handler decides.
    btnAbbruch = erzeugeKnopf(this, panelbuttons, QStringLiteral("btnAbbruch"), QRect(290, 8, 100, 30),
                              bkCancel, QStringLiteral("Abbrechen"), mrNone);
    btnAbbruch->OnClick = [this] { btnAbbruchClick(); };
    // The printout runs inside a click handler of this form, so the form must not close under it.
    // An attempt to close counts as a request to cancel instead.
    OnCloseQuery = [this](bool& CanClose) {
        if (Ctrl && Ctrl->InDruck) {
            druckabbruchangefordert = true;
            CanClose = false;
        }
    };
    setzeClientGroesse(this, 404, 264);
    verketteTabOrder(this);
    erzeugungsMuster(this, true, true);
}

void TToolsListeDruckForm::DatenInForm(const TToolsListeDruckCtrlRec& r)
{
    ldruckbereich->setText(r.lDruckBereich_s);
    eVon->setVisible(r.eVon_v);
    eBis->setVisible(r.eBis_v);
    dvon->setVisible(r.dVon_v);
    dbis->setVisible(r.dBis_v);
    lvon->setVisible(r.lVon_v);
    lbis->setVisible(r.lBis_v);
    eVon->SetValue(r.eVon_s);
    eBis->SetValue(r.eBis_s);
    dvon->SetValue(r.dVon_s);
    dbis->SetValue(r.dBis_s);
    lalle->setVisible(r.lalle_v);
    lalle->setText(r.lalle_s);
    eSenkrecht->setChecked(r.eSenkrecht_b);
    // The label belongs to whichever of the two overlapping fields is in use.
    lvon->setBuddy(r.dVon_v ? static_cast<QWidget*>(dvon) : eVon);
    lbis->setBuddy(r.dBis_v ? static_cast<QWidget*>(dbis) : eBis);
    // The first range field takes the focus, else the print button.
    QWidget* fokus = r.eVon_v ? static_cast<QWidget*>(eVon) : r.dVon_v ? static_cast<QWidget*>(dvon) : btnDrucken;
    fokus->setFocus(Qt::OtherFocusReason);
}

void TToolsListeDruckForm::DatenAusForm(TToolsListeDruckCtrlRec& r)
{
    r.lDruckBereich_s = ldruckbereich->text();
    // isHidden tells what was set on the field itself; isVisible would also be false whenever the
    // form around it is not shown.
    r.eVon_v = !eVon->isHidden();
    r.eBis_v = !eBis->isHidden();
    r.dVon_v = !dvon->isHidden();
    r.dBis_v = !dbis->isHidden();
    r.lVon_v = !lvon->isHidden();
    r.lBis_v = !lbis->isHidden();
    eVon->GetValue(r.eVon_s);
    eBis->GetValue(r.eBis_s);
    dvon->GetValue(r.dVon_s);
    dbis->GetValue(r.dBis_s);
    r.lalle_v = !lalle->isHidden();
    r.lalle_s = lalle->text();
    r.eSenkrecht_b = eSenkrecht->isChecked();
}

// Receives the steps of a running printout: 0 locks the print button, 1 and 2 show the row in blue
// or red, 3 restores the form. It runs on the printing call's own stack, so the printout waits
// until it returns.
void TToolsListeDruckForm::Fortschritt(int schritt, const QString& text, bool& stop)
{
    switch (schritt) {
    case 0:
        btnDrucken->setEnabled(false);
        lmeldung->setText(QString());
        lmeldung->show();
        break;
    case 1:
    case 2:
        lmeldung->setText(text);
        ldFarbe(lmeldung, schritt == 1 ? QColor(Qt::blue) : QColor(Qt::red));
        // The cancel button works while the rows go out; any other input is
        // dropped, so nothing else starts in the middle of the printout.
        PumpeMitNurAbbruch(this, btnAbbruch);
        break;
    case 3:
        lmeldung->hide();
        btnDrucken->setEnabled(true);
        break;
    default: break;
    }
    // Read after the pumping above, so a click handled in this call stops the printout with the
    // same row.
    stop = druckabbruchangefordert;
}

void TToolsListeDruckForm::btnDruckenClick()
{
    guarded(this, [this] {
        // Guards against a second start from within the first, whose progress calls process
        // events.
        if (!Ctrl || Ctrl->InDruck)
            return;
        // A cancel request left from an earlier attempt would otherwise stop the new printout at
        // its first progress call.
        druckabbruchangefordert = false;
        TToolsListeDruckCtrlRec r;
        DatenAusForm(r);
        const bool gedruckt = Ctrl->DruckeListe(
            r, [this](int schritt, const QString& text, bool& stop) { Fortschritt(schritt, text, stop); }, this);
        // After a refused value or a job that did not start, the dialog stays open for another
        // try.
        if (gedruckt)
            done(mrOk);
    });
}

// During a printout this just raises the flag, which the next return from Fortschritt passes on.
// Without one it closes the dialog.
void TToolsListeDruckForm::btnAbbruchClick()
{
    guarded(this, [this] {
        druckabbruchangefordert = true;
        if (!Ctrl || !Ctrl->InDruck)
            done(mrCancel);
    });
}

void TToolsListeDruckForm::btnEinstellungenClick()
{
    guarded(this, [this] {
        if (Ctrl && !Ctrl->InDruck)
            Ctrl->DruckDialog();
    });
}

TToolsListeDruckCtrl::~TToolsListeDruckCtrl() { delete Form; }

// The iterator is borrowed and has to live as long as the controller uses it.
void TToolsListeDruckCtrl::InitDirekt(int aNr, TZDVonBis* aZDVonBis)
{
    Nr = aNr;
    ZDVonBis = aZDVonBis;
}

// Fills the dialog record from the iterator, and also adjusts the iterator: range name, length and
// jump flags change here. ZDVonBis must be set, which Execute checks first.
void TToolsListeDruckCtrl::InitDatenRec(TToolsListeDruckCtrlRec& r)
{
    TZDVonBis& z = *ZDVonBis;
    // A second run with the same iterator names the range once.
    const QString vorsatz = SprachText(QStringLiteral("Auswahlbereich"), QStringLiteral("range")) + QStringLiteral(" : ");
    if (!z.FrageName.startsWith(vorsatz))
        z.FrageName = vorsatz + z.FrageName;
    // Ten characters is the length of a date written as dd.mm.yyyy.
    if (z.VBTyp == eVonBisDate)
        z.Laenge = 10;
    r.lDruckBereich_s = z.FrageName;
    r.eVon_v = r.eBis_v = r.dVon_v = r.dBis_v = r.lVon_v = r.lBis_v = true;
    r.lalle_v = false;
    // Without limits to enter there is nothing to jump to or to stop at, so both flags go off and
    // one line of text replaces the fields.
    if (z.VBTyp == eVonBisNone || z.MitSelect) {
        z.VonSprung = false;
        z.BisAbbruch = false;
        r.eVon_v = r.eBis_v = r.dVon_v = r.dBis_v = r.lVon_v = r.lBis_v = false;
        r.lalle_v = true;
        r.lalle_s = z.MitSelect ? QStringLiteral("Druck der selektierten Einträge")
                                : QStringLiteral("Druck der angezeigten Liste");
    } else if (z.VBTyp == eVonBisDate) {
        // A text already in the iterator wins; the day number fills in when there is none. A range
        // preset as numbers thus appears as dates.
        const auto datum = [](const QString& s, std::int32_t d) {
            return s.isEmpty() && d > 0 ? ToDates::DateToDateString(d, ldDatumBild) : s;
        };
        r.dVon_s = datum(z.VStr, z.VDate);
        r.dBis_s = datum(z.BStr, z.BDate);
        r.eVon_v = r.eBis_v = false;
    } else {
        r.eVon_s = z.VStr;
        r.eBis_s = z.BStr;
        r.dVon_v = r.dBis_v = false;
    }
}

bool TToolsListeDruckCtrl::Execute()
{
    if (!ZDVonBis)
        return false;
    // Drops a form that is still there before the pointer is overwritten; deleting null does
    // nothing.
    delete Form;
    Form = new TToolsListeDruckForm(QApplication::activeWindow(), this);
    TToolsListeDruckCtrlRec r;
    InitDatenRec(r);
    // The form goes whatever ends the run; a failure reaches the caller.
    const auto aufraeumen = qScopeGuard([this] {
        delete Form;
        Form = nullptr;
    });
    Form->DatenInForm(r);
    return Form->ShowTransparentModal(nullptr) == mrOk;
}

namespace {

// A from- or to-value that does not read as its kind: the operator is told
// which, and nothing is printed.
bool ldWertLesbar(enumVonBis typ, const QString& text)
{
    const QString t = text.trimmed();
    // A blank field is an open limit, not an error.
    if (t.isEmpty())
        return true;
    // 0 stands for "no date" in the iterator, so just day numbers above it count as readable.
    if (typ == eVonBisDate)
        return ToDates::DateStringToDate(t, ldDatumBild) > 0;
    if (typ == eVonBisLong)
        return oStrings && oStrings->IstZahl(t, true);
    return true;
}

} // namespace

// Both limits are checked before either is written, so a refused entry leaves the iterator as it
// was. Then the texts are stored, converted to the numbers Check compares, and the printout runs
// to its end within this call.
bool TToolsListeDruckCtrl::DruckeListe(const TToolsListeDruckCtrlRec& r, const TListeDruckFortschritt& fortschritt,
                                       TToolsListeDruckForm* form)
{
    (void)form; // the progress goes through fortschritt
    if (!ZDVonBis)
        return false;
    TZDVonBis& z = *ZDVonBis;
    // With all range fields hidden, as for marked rows or a plain list, the limits in the iterator
    // are left alone.
    if (r.eVon_v || r.dVon_v || r.eBis_v || r.dBis_v) {
        const QString von = r.dVon_v ? r.dVon_s : r.eVon_s;
        const QString bis = r.dBis_v ? r.dBis_s : r.eBis_s;
        for (const QString& w : {von, bis})
            if (!ldWertLesbar(z.VBTyp, w)) {
                ldHinweis(z.VBTyp == eVonBisDate ? QStringLiteral("Kein gültiges Datum")
                                                 : QStringLiteral("Keine gültige Zahl"),
                          QStringLiteral("\"") + w.trimmed() + QStringLiteral("\" kann nicht als Bereichsgrenze dienen."));
                return false;
            }
        z.VStr = von.trimmed();
        z.BStr = bis.trimmed();
        if (z.VBTyp == eVonBisDate) {
            // An emptied field has to reset the day number to 0, or the limit of an earlier run
            // would still apply.
            z.VDate = z.VStr.isEmpty() ? 0 : ToDates::DateStringToDate(z.VStr, ldDatumBild);
            z.BDate = z.BStr.isEmpty() ? 0 : ToDates::DateStringToDate(z.BStr, ldDatumBild);
        } else if (z.VBTyp == eVonBisLong) {
            if (!z.VStr.isEmpty())
                z.Vlong = oStrings ? oStrings->StrToInt_(z.VStr) : z.VStr.toInt();
            if (!z.BStr.isEmpty())
                z.BLong = oStrings ? oStrings->StrToInt_(z.BStr) : z.BStr.toInt();
        }
    }
    // The local object serves when no shared one has been set up; it holds no state that would be
    // lost afterwards.
    TToolsListeDruckFkt eigene;
    TToolsListeDruckFkt& fkt = oToolsListeDruckFkt ? *oToolsListeDruckFkt : eigene;
    // While this is set, the form refuses a second start, the settings dialog and closing. It
    // therefore has to be cleared on both ways out, or the dialog could no longer be closed.
    InDruck = true;
    bool ok = false;
    try {
        ok = fkt.DruckeListe(z, fortschritt, r.eSenkrecht_b);
    } catch (...) {
        // The next job may start; the failure goes on to the caller's report.
        InDruck = false;
        throw;
    }
    InDruck = false;
    return ok;
}

// Nr tells the tools facade which printout the settings belong to. Without the facade the answer
// is false.
bool TToolsListeDruckCtrl::DruckDialog()
{
    // Margins 10 mm all round, portrait, the printer's font at 9 points.
    return oToolsFkt && oToolsFkt->DoDruckDialog(Nr, 10, 10, 10, 10, 0, QString(), 9, 0, 0);
}

} // namespace melvok
