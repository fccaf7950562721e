// The kind presets of the push button and the picture-and-caption layout.
#include "ui/controls/bitbtndaten.h"

#include "ui/forms/hpform.h"

#include <QFontMetrics>

#include <algorithm>
#include <array>

namespace melvok {

namespace {

// Rows must stay in ascending order of their kind, because BitBtnKindDatenZeile searches the table
// by halves; a row out of order could make lookups miss kinds that are present. The size 65 has to
// match the number of rows: a larger number would append zeroed rows at the end and break that
// order. A "|" in a caption marks a line break, which GlyphLayout turns into a newline. The last
// four rows carry a null caption, which is not the same as the empty text of the bkK rows.
constexpr std::array<TBitBtnKindDaten, 65> kKindDaten{{
    {bkOK, "OK", true, false, mrOk, "HPBBOK"},
    {bkCancel, "Abbrechen", false, true, mrCancel, "HPBBCANCEL"},
    {bkHelp, "&Hilfe", false, false, mrNone, "HPBBHELP"},
    {bkYes, "&Ja", true, false, mrYes, "HPBBYES"},
    {bkNo, "&Nein", false, true, mrNo, "HPBBNO"},
    {bkClose, "&Schließen", false, false, mrNone, "HPBBCLOSE"},
    {bkAbort, "Abbruch", false, false, mrAbort, "HPBBABORT"},
    {bkRetry, "&Wiederholen", false, false, mrRetry, "HPBBRETRY"},
    {bkIgnore, "&Ignorieren", false, false, mrIgnore, "HPBBIGNORE"},
    {bkAll, "&Alles", false, false, mrAll, "HPBBALL"},
    {bkWeiter, "&Weiter", false, false, mrWeiter, "HPBBWEITER"},
    {bkZurueck, "&Zurück", false, false, mrZurueck, "HPBBZURUECK"},
    {bkEdit, "&Eigenschaften", false, false, mrEigenschaften, "HPBBEDIT"},
    {bkUebernahme, "&Übernehmen", true, false, mrOk, "HPBBUEBERNAHME"},
    {bkDruck, "&Drucken", false, false, mrNone, "HPBBDRUCK"},
    {bkNeu, "&Neu", false, false, mrNone, "HPBBNEU"},
    {bkAendern, "&Ändern", false, false, mrNone, "HPBBAENDERN"},
    {bkLoeschen, "&Löschen", false, false, mrNone, "HPBBLOESCHEN"},
    {bkZusatz, "&Zusatz-|funktionen", false, false, mrNone, "HPBBZUSATZ"},
    {bkSuche, "&erweiterte|Suche", false, false, mrNone, "HPBBSUCHE"},
    {bkStat, "&Statistik", false, false, mrNone, "HPBBSTAT"},
    {bkGHelp, "&Hilfe", false, false, mrNone, "HPBBGHELP"},
    {bkGClose, "&Schließen", false, false, mrNone, "HPBBGCLOSE"},
    {bkGDruck, "&Drucken", false, false, mrNone, "HPBBGDRUCK"},
    {bkGNeu, "&Neu", false, false, mrNone, "HPBBGNEU"},
    {bkGAendern, "&Ändern", false, false, mrNone, "HPBBGAENDERN"},
    {bkGLoeschen, "&Löschen", false, false, mrNone, "HPBBGLOESCHEN"},
    {bkGSuche, "&erweiterte Suche", false, false, mrNone, "HPBBGSUCHE"},
    {bkGEinlesen, "&Einlesen", false, false, mrNone, "HPBBGEINLESEN"},
    {bkOption, "&Optionen", false, false, mrNone, "HPBBOPTION"},
    {bkGOption, "&Optionen", false, false, mrNone, "HPBBGOPTION"},
    {bkGHistory, "&History", false, false, mrNone, "HPBBGHISTORY"},
    {bkGAuswahlblau, "&Auswahl", false, false, mrNone, "HPBBGAUSWAHLBLAU"},
    {bkGZF, "&ZF", false, false, mrNone, "HPBBGZF"},
    {bkGExport, "&Export", false, false, mrNone, "HPBBGEXPORT"},
    {bkExport, "&Export", false, false, mrNone, "HPBBEXPORT"},
    {bkGMoveLR, "&Verschieben", false, false, mrNone, "HPBBGMOVELR"},
    {bkGCopyLR, "&Kopieren", false, false, mrNone, "HPBBGCOPYLR"},
    {bkGKopie, "&Kopie", false, false, mrNone, "HPBBGKOPIE"},
    {bkGAmpelgelb, "Warte", false, false, mrNone, "HPBBGAMPELGELB"},
    {bkGAmpelrot, "Stop", false, false, mrNone, "HPBBGAMPELROT"},
    {bkGAmpelgruen, "&QSO auflisten", false, false, mrNone, "HPBBGAMPELGRUEN"},
    {bkGListe, "&Liste", false, false, mrNone, "HPBBGLISTE"},
    {bkGTabelle, "&Tabelle", false, false, mrNone, "HPBBGTABELLE"},
    {bkGStatistik, "&Statistik", false, false, mrNone, "HPBBGSTATISTIK"},
    {bkGMatrix, "&Matrix", false, false, mrNone, "HPBBGMATRIX"},
    {bkGStart, "&Start", false, false, mrNone, "HPBBGSTART"},
    {bkGDiagramm, "&Diagramm", false, false, mrNone, "HPBBGDIAGRAMM"},
    {bkGHTML, "&HTML", false, false, mrNone, "HPBBGHTML"},
    {bkHTML, "&HTML", false, false, mrNone, "HPBBHTML"},
    {bkGKarte, "&Karte", false, false, mrNone, "HPBBGKARTE"},
    {bkGLabel, "&QSL-Label", false, false, mrNone, "HPBBGLABEL"},
    {bkKSchliessen, "", false, false, mrNone, "HPBBKSCHLIESSEN"},
    {bkKZurueck, "", false, false, mrNone, "HPBBKZURUECK"},
    {bkKVorwaerts, "", false, false, mrNone, "HPBBKVORWAERTS"},
    {bkKAbbruch, "", false, false, mrNone, "HPBBKABBRUCH"},
    {bkKReset, "", false, false, mrNone, "HPBBKRESET"},
    {bkKFAV, "", false, false, mrNone, "HPBBKFAV"},
    {bkKOption, "", false, false, mrNone, "HPBBKOPTION"},
    {bkKEditDown, "", false, false, mrNone, "HPBBKEDITDOWN"},
    {bkKEditUp, "", false, false, mrNone, "HPBBKEDITUP"},
    {bkSpeichernAlsDatei, nullptr, false, false, mrNone, "HPBBEXPORT"},
    {bkExportEMail, nullptr, false, false, mrNone, "HPBBEXPORT"},
    {bkExportWeb, nullptr, false, false, mrNone, "HPBBEXPORT"},
    {bkGSpalten, nullptr, false, false, mrNone, "HPBBGOPTION"},
}};

} // namespace

// The span points into the constant table, so it stays valid for the whole run and nothing is
// copied.
std::span<const TBitBtnKindDaten> BitBtnKindDatenTabelle() { return kKindDaten; }

const TBitBtnKindDaten* BitBtnKindDatenZeile(ThpBitBtnKind kind)
{
    // The search yields the first row whose kind is not below the wanted one, which for a kind
    // without a row is its successor or the end.
    const auto it = std::lower_bound(kKindDaten.begin(), kKindDaten.end(), kind,
                                     [](const TBitBtnKindDaten& z, ThpBitBtnKind k) { return z.kind < k; });
    // The end test has to come before the row is read, and the equality test turns a mere
    // successor into nullptr. Callers must therefore expect null.
    return it != kKindDaten.end() && it->kind == kind ? &*it : nullptr;
}

// The size hangs on the prefix of the kind's name, not on a table column, so naming a kind also
// sets its picture size. The comparison is case-sensitive, and a name with neither prefix, even an
// empty one, gets 24.
int BitBtnKindBildGroesse(ThpBitBtnKind kind)
{
    const QString name = BitBtnKindName(kind);
    if (name.startsWith(QLatin1String("bkG")))
        return 32;
    if (name.startsWith(QLatin1String("bkK")))
        return 15;
    return 24;
}

// Works in coordinates relative to the client and shifts both results by its top left corner at
// the end. A margin or spacing of -1 means "work it out". Example: client 100 x 30, picture 24 x
// 24, text 40 x 16, blGlyphLeft, margin -1, spacing 4, no deduction: the margin becomes 33 / 2 =
// 16, so the picture lies at (16, 3) and the text at (44, 7).
TGlyphPlatz GlyphLayout(const QRect& client, QSize bild, const QString& caption, const QFontMetrics& fm,
                        TButtonLayout layout, int margin, int spacing, int pfeilAbzug, bool rechtsNachLinks,
                        bool keinWordbreak)
{
    TGlyphPlatz platz;
    platz.zeilen = caption;
    platz.zeilen.replace(QLatin1Char('|'), QLatin1Char('\n'));
    // Only the two horizontal layouts swap sides; a given margin then counts from the opposite
    // edge.
    if (rechtsNachLinks) {
        if (layout == blGlyphLeft)
            layout = blGlyphRight;
        else if (layout == blGlyphRight)
            layout = blGlyphLeft;
    }
    const bool waagerecht = layout == blGlyphLeft || layout == blGlyphRight;
    // The deduction is taken off the right, so centring and right alignment both leave that strip
    // free.
    const int C = client.width() - pfeilAbzug;
    const int H = client.height();
    // A default-constructed QSize is -1 x -1; it counts here as no picture.
    const int pw = std::max(bild.width(), 0), ph = std::max(bild.height(), 0);
    int tw = 0, th = 0;
    if (!platz.zeilen.isEmpty()) {
        // The wrap width is needed before an automatic margin or spacing can be known, so -1
        // counts as 0 here.
        int box = client.width();
        if (pfeilAbzug > 0)
            box = client.width() - pfeilAbzug;
        else if (waagerecht)
            box -= pw + std::max(margin, 0) + std::max(spacing, 0);
        const int flags = Qt::TextShowMnemonic | (keinWordbreak ? 0 : int(Qt::TextWordWrap));
        // The width of at least 1 keeps the rectangle valid when picture and margins use up the
        // client; the height of 10000 leaves room for wrapped lines.
        const QRect r = fm.boundingRect(QRect(0, 0, std::max(box, 1), 10000), flags, platz.zeilen);
        tw = r.width();
        th = r.height();
    }
    int bx = (C - pw + 1) / 2, by = (H - ph + 1) / 2;
    int tx = (C - tw + 1) / 2, ty = (H - th + 1) / 2;
    // With only one part there is no gap. This must precede the branches below: a spacing of -1
    // becomes 0, so an automatic margin centres the single part instead of using thirds.
    if (tw == 0 || pw == 0)
        spacing = 0;
    const int S = waagerecht ? C : H;
    const int p = waagerecht ? pw : ph;
    const int t = waagerecht ? tw : th;
    // The free space is split into three equal parts: before, between and after. With 100 - 24 -
    // 40 = 36, each gets 12.
    if (margin == -1 && spacing == -1) {
        margin = (S - p - t) / 3;
        spacing = margin;
    } else if (margin == -1) {
        margin = (S - p - spacing - t + 1) / 2;
    } else if (spacing == -1) {
        // With a fixed margin, the text is centred in what remains beyond the picture: (100 - 10 -
        // 24 - 40) / 2 = 13.
        spacing = (S - margin - p - t) / 2;
    }
    int textBreite = tw;
    switch (layout) {
    case blGlyphLeft:
        bx = margin;
        tx = margin + pw + spacing;
        // A text of width 40 starting at 44 in a width of 60 keeps 16; one starting beyond the end
        // gets width 0, never a negative one.
        textBreite = std::clamp(C - tx, 0, tw); // cut where the client ends
        break;
    case blGlyphRight:
        bx = C - margin - pw;
        tx = bx - spacing - tw;
        break;
    case blGlyphTop:
        by = margin;
        ty = margin + ph + spacing;
        break;
    case blGlyphBottom:
        by = H - margin - ph;
        ty = by - spacing - th;
        break;
    }
    platz.bild = QPoint(bx, by) + client.topLeft();
    platz.text = QRect(tx, ty, textBreite, th).translated(client.topLeft());
    return platz;
}

} // namespace melvok
