// The prefix list: controller of the list, the list window's controller and
// the function object with pick and delete.
#include "contestlog/prefixliste/datenprefix.h"

#include "core/hooks.h"
#include "core/text/cp1252.h"
#include "core/text/hpstrings.h"
#include "core/services/statistikentype.h"
#include "refdata/dbprefix.h"
#include "refdata/locator.h"
#include "refdata/prefix.h"
#include "settings/setups.h"
#include "ui/browser/browdaten.h"
#include "ui/browser/hpbrow.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/hppanel.h"
#include "ui/forms/grafik.h"
#include "ui/forms/layoutbasis.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace melvok {

namespace {

// Cuts as well as pads, so the result has exactly n characters: "CQ" at 3 becomes "CQ ", a longer
// text loses its end.
QString dpPad(const QString& s, int n) { return s.left(n).leftJustified(n, QLatin1Char(' ')); }

// One switch for the header's extra first column, the number in front of a short row and the
// painting of the flag cell. They have to agree, or the columns shift against each other. Without
// settings it is off.
bool dpFlaggen() { return oSetups && oSetups->getAnimation().Flaggenlist; }

} // namespace

// --- Browser controller ----------------------------------------------------------

TDatenPrefixBrowCtrl::TDatenPrefixBrowCtrl(ThpBrow* b, bool uebernahme, const QString& vonLoc, int Keynr,
                                           bool Karte, TdbBase* dbFeld, ThpForm* Skalform,
                                           enumbrLayoutInhalt ebrLayout, bool aklein)
    : TDatenBrowCtrl(b, uebernahme, dbFeld, Skalform, ebrLayout), VonLoc(vonLoc), AufKarteWin(Karte), klein(aklein)
{
    if (!brow)
        return;
    // A map list without takeover has the long view only; the others can switch between three
    // views and start in the one asked for.
    if (uebernahme || !AufKarteWin)
        brow->InitAnsichtDirekt({ebrLayoutLang, ebrLayoutKurz, ebrLayoutIcons}, ebrLayout);
    else
        brow->InitAnsichtDirekt({ebrLayoutLang}, ebrLayoutLang);
    // Takeover wins over the map: with both set the ID is 52. It must be set before reinit, which
    // passes it to InitBrowser.
    ID = uebernahme ? 52 : (AufKarteWin ? 55 : 51);
    // The prefix colour theme has no picture set in this program: the list
    // keeps the program's list look.
    brow->FOnCalcFields = [this](TBrowDBDaten& d) { DoBrowCalcFields(d); };
    // This callback and the drawing one below capture this, so the destructor has to detach them.
    brow->GridsetOnDrawColumnCell([this](QPainter& c, QObject* s, const QRect& r, int col, const QString& spalte,
                                         const QString& text, TGridDrawState st) {
        PrefixBrowOnDrawColumnCell(c, s, r, col, spalte, text, st);
    });
    // Comes after the callbacks are in place, so the list already has them when it is set up.
    reinit(Keynr);
    brow->SetFDFilter(TSqlBedingung(), false);
    brow->OhneDrag = true;
}

TDatenPrefixBrowCtrl::~TDatenPrefixBrowCtrl()
{
    // The list may live on after its controller; a callback left in place would then run on a
    // freed object.
    if (brow) {
        brow->FOnCalcFields = nullptr;
        brow->FOnDrawColumnCell = nullptr;
    }
}

void TDatenPrefixBrowCtrl::PrefixBrowOnDrawColumnCell(QPainter& Canvas, QObject* Sender, const QRect& Rect,
                                                      int DataCol, const QString& Column, const QString& Text,
                                                      TGridDrawState State)
{
    (void)Column;
    (void)Sender;
    // The narrow first column is the flag's place; an entry no longer valid
    // today carries "-" there and gets a red cross.
    if (!dpFlaggen() || DataCol != 1)
        return;
    const TColor zelle = ToLayout ? ToLayout->ColorSwitch_gc(clWhite, QStringLiteral("Grid"), QStringLiteral("Zelle"))
                                  : clWhite;
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    // The fill also covers whatever was drawn in the cell, so its text acts only as the marker for
    // the cross and is not seen.
    Canvas.fillRect(Rect, TColorToQColor(zelle));
    if (Text.startsWith(QLatin1Char('-'))) {
        Canvas.setPen(QPen(QColor(255, 0, 0), 1, Qt::SolidLine));
        const int l = Rect.left() + 2, t = Rect.top() + 2;
        const int r = Rect.right() - 2, b = Rect.bottom() - 2;
        // With two pixels of margin on each side, a cell less than 5 pixels wide or high gets no
        // cross.
        if (r >= l && b >= t) {
            Canvas.drawLine(l, t, r, b);
            Canvas.drawLine(r, t, l, b);
        }
    }
    if (State & gdFocused) {
        // The classic focus rectangle: a dotted frame just inside the cell
        // (the style's focus frame would tint the cell and the cross).
        Canvas.setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
        Canvas.setBrush(Qt::NoBrush);
        // drawRect with a one pixel pen reaches one pixel past the rectangle's width and height;
        // taking one off keeps the frame inside the cell.
        Canvas.drawRect(Rect.adjusted(0, 0, -1, -1));
    }
}

TdbPrefix& TDatenPrefixBrowCtrl::zeilenTabelle()
{
    // Made on first use and kept for later rows. It is separate from the table the list was given,
    // so looking up a row here does not move that one. Calculated fields and row texts share it,
    // hence each positions it anew before reading.
    if (!dbPrefixBuildrow)
        dbPrefixBuildrow = std::make_unique<TdbPrefix>(ePrefix, eTreiberSQLite);
    return *dbPrefixBuildrow;
}

QString TDatenPrefixBrowCtrl::lowKey(int Keynr) const
{
    // Start of the range for a key: key 7 begins at "A", so entries that sort before it, such as
    // an empty name, stay out. Key 14 is a compound key whose first part is "H", joined to "1" by
    // the table's separator. Other keys have no lower bound.
    if (Keynr == 7)
        return QStringLiteral("A");
    if (Keynr == 14)
        return QStringLiteral("H") + (browdbFeld ? browdbFeld->sqlTrenner() : QStringLiteral("||"))
               + QStringLiteral("1");
    return QString();
}

int TDatenPrefixBrowCtrl::aktKey() const { return brow ? brow->GetCurrentKeyNr() : 0; }

void TDatenPrefixBrowCtrl::reinit(int Keynr)
{
    if (!brow)
        return;
    // Only the lower bound is set; the empty upper key leaves the range open at its end.
    brow->InitBrowser(ID, browdbFeld, std::uint16_t(Keynr), nullptr, false, browKeyStr(lowKey(Keynr)), TKeyStr(),
                      true, SkalForm, false, !klein, true, false);
}

void TDatenPrefixBrowCtrl::DoBrowInitSortList()
{
    brow->Sortlistitemsclear();
    // The order counts: DoBrowSortList2Key turns position 0 into key 14 and any other position
    // into key 7.
    brow->SortlistItemsadd(QStringLiteral("DXCC"), QString());
    brow->SortlistItemsadd(QStringLiteral("Land"), QString());
}

int TDatenPrefixBrowCtrl::DoBrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey)
{
    const int key = i == 0 ? 14 : 7;
    LKey = browKeyStr(lowKey(key));
    HKey = TKeyStr();
    return key;
}

TKeyStr TDatenPrefixBrowCtrl::DoBrowSuchFeld2KeyStr()
{
    // The search text must have the form of the key in use. Under key 14 it gets the same "H" part
    // as lowKey: with "||" as separator, a typed "230" becomes "H||230". Under other keys the
    // upper-cased text is used alone.
    QString s = brow && brow->eFooterSuchFeld ? ansiGross(brow->eFooterSuchFeld->text()) : QString();
    if (aktKey() == 14)
        s = QStringLiteral("H") + (browdbFeld ? browdbFeld->sqlTrenner() : QStringLiteral("||")) + s;
    return browKeyStr(s);
}

QString TDatenPrefixBrowCtrl::prefixText(TdbPrefix& p, enumbrLayoutInhalt ansicht) const
{
    const QString pref = p.Prefix();
    const bool inoff = p.InOff();
    const QChar von = p.VonChar();
    // A digit or capital in VonChar marks a range over the last character of the prefix. "DL" with
    // 'A' gives "DA; L ", and an InOff entry "(DA); L " outside the thumbnails. Without such a
    // character the prefix is shown whole.
    if (von.isDigit() || (von >= QLatin1Char('A') && von <= QLatin1Char('Z'))) {
        QString kopf = pref.left(pref.size() - 1) + von;
        if (inoff && ansicht != ebrLayoutIcons)
            kopf = QLatin1Char('(') + kopf + QLatin1Char(')');
        return kopf + QStringLiteral("; ") + pref.right(1) + QLatin1Char(' ');
    }
    QString s = inoff ? QLatin1Char('(') + pref + QLatin1Char(')') : pref;
    if (ansicht == ebrLayoutLang)
        s += QStringLiteral(";   ");
    return s;
}

QString TDatenPrefixBrowCtrl::dxccText(TdbPrefix& p, enumbrLayoutInhalt ansicht)
{
    const QString d = p.DXCC();
    // An empty DXCC stays empty instead of turning into "()".
    return p.InOff() && !d.isEmpty() && ansicht != ebrLayoutIcons ? QLatin1Char('(') + d + QLatin1Char(')') : d;
}

QString TDatenPrefixBrowCtrl::deutsch(TdbPrefix& p)
{
    return oPrefix ? oPrefix->PrefixDeutsch(p.Country()) : p.Country();
}

QString TDatenPrefixBrowCtrl::nameText(TdbPrefix& p, enumbrLayoutInhalt ansicht)
{
    // An entry that refers to another prefix shows that reference in place of its own names, in
    // every view. Otherwise the long view gives both names, split by a semicolon, and the other
    // views the German one.
    if (!p.wiePref().trimmed().isEmpty())
        return QStringLiteral("wie ") + p.wiePref();
    if (ansicht == ebrLayoutLang)
        return p.Country() + QLatin1Char(';') + deutsch(p);
    return deutsch(p);
}

QString TDatenPrefixBrowCtrl::bisText(TdbPrefix& p)
{
    // The same range as in prefixText, written short: "DL" with 'A' gives "A-L". No start
    // character, no text.
    const QChar von = p.VonChar();
    if (von.isNull() || von == QLatin1Char(' '))
        return QString();
    return QString(von) + QLatin1Char('-') + p.Prefix().right(1);
}

QString TDatenPrefixBrowCtrl::adifText(TdbPrefix& p) { return QString::number(p.ADIFNr()).rightJustified(4); }

void TDatenPrefixBrowCtrl::richtungEntfernung(TdbPrefix& p, QString& richtung, QString& entfernung)
{
    // Cleared first, so an entry without a locator or with a failed calculation shows two empty
    // cells instead of the values of another row.
    richtung.clear();
    entfernung.clear();
    const QString loc = p.Loc().trimmed();
    if (loc.isEmpty() || !oLocator || !oSetups)
        return;
    double entf = 0, beam = 0;
    // A true result means that the calculation failed.
    if (!oLocator->LocLoc2Entf(oSetups->getEigDaten()->EigLoc.str(), loc, entf, beam, QStringLiteral("Prefix")))
        return;
    // Both texts are filled to five characters so that the digits line up: 47.5 becomes " 47,5"
    // and 1234 becomes " 1234".
    richtung = QString::number(beam, 'f', 1).rightJustified(5).replace(QLatin1Char('.'), QLatin1Char(','));
    entfernung = QString::number(entf, 'f', 0).rightJustified(5);
}

QString TDatenPrefixBrowCtrl::DoBrowGetCalcField(const QString& Fieldname, TdbPrefix& p)
{
    QString richtung, entfernung;
    if (Fieldname == QStringLiteral("Land, deutsch"))
        return deutsch(p);
    if (Fieldname == QStringLiteral("Loc"))
        return p.Loc();
    if (Fieldname == QStringLiteral("bis"))
        return bisText(p);
    if (Fieldname == QStringLiteral("Richtung") || Fieldname == QStringLiteral("Entfernung")) {
        richtungEntfernung(p, richtung, entfernung);
        return Fieldname == QStringLiteral("Richtung") ? richtung : entfernung;
    }
    // An unknown name gives an empty text, not an error.
    return QString();
}

void TDatenPrefixBrowCtrl::DoBrowCalcFields(TBrowDBDaten& DataSet)
{
    TdbPrefix& p = zeilenTabelle();
    try {
        // hrowID carries the row's reference. If it is missing or the entry is not found, the
        // calculated cells are left as they are.
        const qint64 ref = DataSet.fieldValue(QStringLiteral("hrowID")).toLongLong();
        if (ref <= 0 || !p.FindByRef(ref))
            return;
        const int key = aktKey();
        // Direction and distance are worked out only under these four keys; under any other key
        // the two cells are not set.
        const bool mitRichtung = key == 2 || key == 7 || key == 13 || key == 14;
        for (const QString& name : DataSet.fieldNames()) {
            if (!DataSet.isCalcField(name))
                continue;
            // The header pads its captions to the column width, "Loc" to seven characters for
            // instance. The comparison therefore needs the trimmed name, while setCalcValue gets
            // the name exactly as the data set gave it.
            const QString n = name.trimmed();
            if (n == QStringLiteral("Land, deutsch") || n == QStringLiteral("Loc") || n == QStringLiteral("bis")
                || (mitRichtung && (n == QStringLiteral("Richtung") || n == QStringLiteral("Entfernung"))))
                DataSet.setCalcValue(name, DoBrowGetCalcField(n, p));
        }
    } catch (const std::exception& e) {
        // A database error while a row is filled ends in a message and does not leave the
        // callback. The table name is added only if a driver is there to ask.
        QString tabelle;
        if (p.getDB() && p.getDB()->SqLiteTreiber)
            tabelle = p.getDB()->SqLiteTreiber->TabelleName;
        userDialogs().hpHinweis(QStringLiteral("Datenbankfehler"), QStringLiteral("Feldzugriff fehlgeschlagen"),
                                tabelle + QLatin1Char(' ') + QString::fromUtf8(e.what()), false);
    }
}

void TDatenPrefixBrowCtrl::DoBrowBuildRow(RowRec& RR)
{
    if (!brow)
        return;
    TdbPrefix& p = zeilenTabelle();
    // Leaving here keeps RowBuilt untouched, so the list does not take the row for finished.
    if (RR.Ref <= 0 || !p.reloadRef(RR.Ref))
        return;
    const enumbrLayoutInhalt ansicht = brow->brLayout;
    const int key = aktKey();
    QString zeile;
    if (ansicht == ebrLayoutIcons) {
        const enumbrLayoutInhalt v = ebrLayoutIcons;
        // A number in brackets is the width of the part before it and is resolved further down.
        // Under key 14 the DXCC text stands in the last place, otherwise the country name.
        zeile = prefixText(p, v) + QStringLiteral("[7]") + dxccText(p, v) + QStringLiteral("[7]") + adifText(p)
                + QStringLiteral("[0]") + deutsch(p) + QStringLiteral("[15]")
                + (key == 14 ? dxccText(p, v) + QStringLiteral("[7]") : p.Country() + QStringLiteral("[15]"));
    } else {
        const enumbrLayoutInhalt v = ebrLayoutKurz;
        // Under key 14 the DXCC text leads in a cell of eight; otherwise the row starts with the
        // name, in line with the sort order.
        zeile = key == 14 ? dxccText(p, v) + QStringLiteral("[8] ") + nameText(p, v) : nameText(p, v);
        if (dpFlaggen()) {
            // The mark "[0]" asks for no width, so the number is followed by just one blank. The
            // "-" of a deleted entry has to be the very first character, as in "- 230 ".
            zeile = adifText(p) + QStringLiteral("[0]") + zeile;
            if (p.IstDeleted())
                zeile = QLatin1Char('-') + zeile;
        }
    }
    // The width marks end a part. The short list shows one text per cell:
    // a part is padded to its mark's width, with at least one blank after
    // it. The thumbnails show the parts one after the other.
    static const QRegularExpression marke(QStringLiteral("\\[(\\d+)\\] ?"));
    if (ansicht == ebrLayoutIcons) {
        zeile.replace(marke, QStringLiteral(" "));
        zeile.remove(QLatin1Char(';'));
    } else {
        QString aus;
        qsizetype pos = 0;
        // Each round takes the text between the last mark and this one. "291[8] " gives "291" and
        // five blanks; a part of nine characters is wider than its mark and grows to ten. The
        // mark's own trailing blank is swallowed by the pattern.
        for (auto it = marke.globalMatch(zeile); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString teil = zeile.mid(pos, m.capturedStart() - pos);
            aus += teil.leftJustified(std::max<qsizetype>(m.captured(1).toInt(), teil.size() + 1), QLatin1Char(' '));
            pos = m.capturedEnd();
        }
        // Text after the last mark is not padded, and a row without marks passes through
        // unchanged.
        zeile = aus + zeile.mid(pos);
    }
    RR.Row = toCp1252(zeile);
    RR.RowBuilt = true;
}

void TDatenPrefixBrowCtrl::DoBrowSetHeaderFooter()
{
    if (!brow)
        return;
    const enumbrLayoutInhalt ansicht = brow->brLayout;
    const int key = aktKey();
    const bool lang = ansicht == ebrLayoutLang;
    // The long view has a narrower country column, since it shows the German name in a column of
    // its own as well.
    const int landBreite = lang ? 21 : 30;
    QStringList teile;
    const QString dxcc = dpPad(QStringLiteral("DXCC"), 4), land = dpPad(QStringLiteral("Land"), landBreite),
                  deutschT = dpPad(QStringLiteral("Land, deutsch"), 20), cq = dpPad(QStringLiteral("CQ"), 3),
                  it = dpPad(QStringLiteral("IT"), 3), co = dpPad(QStringLiteral("Co"), 3),
                  loc = dpPad(QStringLiteral("Loc"), 7);
    // The column the list is sorted by comes first, and the footer below names the same one.
    if (key == 14)
        teile = {dxcc, land, deutschT, cq, it, co, loc, QStringLiteral("Richtung;Entfernung")};
    else
        teile = {land, deutschT, dxcc, cq, it, co, loc, QStringLiteral("Richtung;Entfernung")};
    const QString footer = key == 14 ? QStringLiteral("DXCC") : SprachText(QStringLiteral("Land"), QStringLiteral("Country"));
    QString kopf = teile.join(QLatin1Char(';'));
    if (dpFlaggen())
        kopf = QStringLiteral(" .;") + kopf;
    // Only the long view is a real table and needs the semicolons as column borders. The other
    // views have a single heading text, so the borders are removed there.
    if (lang) {
        kopf += QString(255, QLatin1Char(' '));
    } else {
        kopf.remove(QLatin1Char(';'));
        // The short view drops the column captions altogether. Its "[8]" matches the width mark
        // that DoBrowBuildRow sets after the DXCC text, so change both together.
        if (ansicht == ebrLayoutKurz)
            kopf = key == 14 ? dpPad(QStringLiteral("DXCC[8] / Name"), 40) : footer;
        else
            kopf = dpPad(kopf, 30);
    }
    // The last argument pairs a caption with its table field, so that "CQ" reads WAZ and "." the
    // ADIF number. Calculated columns such as "Richtung" have no pair, as their text comes from
    // DoBrowCalcFields.
    brow->SetHeaderFooter(kopf, footer, TCol2key{}, TbrFormat{},
                          QStringLiteral(".:ADIFNr;CQ:WAZ;IT:ITU;Co:Continent;Land:Country;QSL-Büro:QSLBureau;"));
}

// --- List window controller ----------------------------------------------------------

TDatenPrefixListeCtrl::TDatenPrefixListeCtrl(QWidget* AOwner, bool MitUebernahme, const QString& vonLoc, int keynr,
                                             bool karte, QWidget* Aufpanel, bool aklein)
    : VonLoc(vonLoc), Keynr(keynr), Karte(karte)
{
    // Owned here and made before Init, because ErstelleBrowCtrl hands the bare pointer to the
    // list's controller. It has to live as long as that controller does.
    browdbfeld = std::make_unique<TdbPrefix>(ePrefix, eTreiberSQLite);
    DatenFkt = &datenPrefixFkt();
    HelpIndex = 300060001;
    Caption = QStringLiteral("Präfix");
    Init(AOwner, MitUebernahme, QStringLiteral("liPref"), Aufpanel, aklein);
}

void TDatenPrefixListeCtrl::ErstelleBrowCtrl()
{
    // A fresh window asks for the long view, the one view that every variant of the list offers.
    BrowCtrl = std::make_unique<TDatenPrefixBrowCtrl>(FormBrow(), MitUebernahme, VonLoc, Keynr, Karte,
                                                      browdbfeld.get(), DatenListeForm, ebrLayoutLang, klein);
}

// --- Function object ------------------------------------------------------------------

TDatenPrefixFkt& datenPrefixFkt()
{
    static TDatenPrefixFkt objekt;
    return objekt;
}

bool TDatenPrefixFkt::Loeschen(const QStringList& TS)
{
    if (TS.isEmpty())
        return false;
    TdbPrefix p(ePrefix, eTreiberSQLite);
    // Several entries share one question; a single entry is loaded first so that the question can
    // name its prefix.
    if (TS.size() >= 2) {
        if (!userDialogs().hpJaNeinFrage(QStringLiteral("Löschen"), QStringLiteral("Sicherheitsabfrage"),
                                         QStringLiteral("alle selektierten Einträge löschen?"), true))
            return false;
    } else {
        const QString prefix = p.reloadRef(TS.first().toLongLong()) ? p.Prefix() : QString();
        if (!userDialogs().hpJaNeinFrage(QStringLiteral("Löschen"), QStringLiteral("Sicherheitsabfrage"),
                                         prefix + QStringLiteral(": ") + QStringLiteral("Präfix löschen?"), true))
            return false;
    }
    bool behandelt = false;
    for (const QString& t : TS) {
        // Each entry is loaded before it is deleted, since Loesche works on the current record.
        // One that can't be loaded or deleted is skipped and the rest go on.
        if (p.reloadRef(t.toLongLong()) && p.Loesche())
            behandelt = true;
    }
    // True as soon as one entry is gone: one success out of three is enough.
    return behandelt;
}

void TDatenPrefixFkt::HolePrefixPrefix(const QString& vloc, QWidget* AufPanel, QWidget* RefControl,
                                       const TDatenNotifyEvent& FktUebernahme, bool klein)
{
    if (AufPanel) {
        // A toggle: an open list is closed, else a fresh one opens in the panel.
        auto* panel = dynamic_cast<ThpPanel*>(AufPanel);
        if (AufPanel->isVisible()) {
            if (panel)
                panel->AnimClose();
            else
                AufPanel->hide();
            return;
        }
        // Frees the controller of an earlier call before a new one is built.
        BeendeHolePrefixPrefix();
        PrefixListeCtrl = std::make_unique<TDatenPrefixListeCtrl>(qApp ? QApplication::activeWindow() : nullptr, true,
                                                                  vloc, 14, false, AufPanel, klein);
        // The panel form returns at once; the pick arrives later through FktUebernahme. Without a
        // panel, Execute below waits for the user instead.
        PrefixListeCtrl->ErstelleUndShowForm(FktUebernahme, false);
        if (panel) {
            panel->SetMinHoeheBreite(500, 300);
            panel->AnimOpen(eAnimRichtungNachUnten, RefControl);
        }
        return;
    }
    BeendeHolePrefixPrefix();
    PrefixListeCtrl = std::make_unique<TDatenPrefixListeCtrl>(nullptr, true, vloc, 14, false, nullptr, klein);
    // Reset first, so that a cancelled dialog does not leave the pick of an earlier call behind.
    HoleRef = 0;
    if (PrefixListeCtrl->Execute())
        HoleRef = PrefixListeCtrl->UebernahmeRef;
    // The reference was copied to HoleRef above, because this call destroys the controller that
    // held it.
    BeendeHolePrefixPrefix();
}

QString TDatenPrefixFkt::HolePrefixPrefixErgebnis(QString& dxcc)
{
    dxcc.clear();
    // While a panel list is open, its current row supplies the reference. After the modal form the
    // controller is already gone and HoleRef still holds the pick.
    if (PrefixListeCtrl && PrefixListeCtrl->BrowCtrl)
        (void)PrefixListeCtrl->BrowCtrl->GetRef(HoleRef);
    // Nothing picked: the prefix is empty, and dxcc was already cleared above, so no old value
    // reaches the caller.
    if (HoleRef <= 0)
        return QString();
    TdbPrefix p(ePrefix, eTreiberSQLite);
    if (!p.reloadRef(HoleRef))
        return QString();
    dxcc = p.DXCC();
    return p.Prefix();
}

// Also frees the list's table, which the controller owns. HoleRef stays, so the result can still
// be fetched afterwards.
void TDatenPrefixFkt::BeendeHolePrefixPrefix() { PrefixListeCtrl.reset(); }

} // namespace melvok
