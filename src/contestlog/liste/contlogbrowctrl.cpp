// The controller of the lists of a contest log's QSOs.
#include "contestlog/liste/contlogbrowctrl.h"

#include "contest/rules/ansatzpunkte.h"
#include "contest/rules/contlogalle.h"
#include "contestlog/helfer/contlogfenster.h"
#include "core/dates/hpdates.h"
#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "core/services/statistikentype.h"
#include "core/text/cp1252.h"
#include "refdata/baender.h"
#include "shell/modulcontest.h"
#include "storage/sqlite/sqlitedriver.h"
#include "storage/table/dbtreiber.h"
#include "ui/browser/browdaten.h"
#include "ui/browser/hpbrow.h"

#include <exception>

namespace melvok {

namespace {

// Pads only: leftJustified does not cut, so a text longer than n keeps its full length and widens
// its column.
QString lbPad(const QString& s, int n) { return s.leftJustified(n, QLatin1Char(' ')); }
QString lbBlanks(int n) { return QString(n, QLatin1Char(' ')); }

// The contest code of the beginners' 10 m contest, whose list shows the
// distance.
constexpr char16_t kTyp10mEinsteiger = 23;

// Writes three decimals with a comma; ganz counts the places before it, and the 4 added covers the
// comma and decimals. With ganz 5, 14.025 becomes "14,025" behind three blanks, nine characters in
// all. A longer number is not cut.
QString lbFreq(double f, int ganz)
{
    return QString::number(f, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')).rightJustified(ganz + 4);
}

// Stands in one shared empty record while there is no contest module, so callers need no null
// check. They get a reference and must only read it: a write would change the live record, or the
// empty one for later callers.
TContestRec& lbRec()
{
    static TContestRec leer{};
    return oModulContestFkt ? oModulContestFkt->AktContestRec : leer;
}

// Null without a contest module or without its header table, so each caller has to test the
// result. The pointer is borrowed; the module keeps ownership.
TdbContest* lbKopf() { return oModulContestFkt ? oModulContestFkt->aktdbContestKopf.get() : nullptr; }

bool lbEnglisch() { return SprachText(QStringLiteral("d"), QStringLiteral("e")) == QLatin1String("e"); }

} // namespace

// --- Texts ----------------------------------------------------------------------------

QString LogBrowKopfAllgemein(const TContestRec& rec, char16_t contesttyp, bool englisch)
{
    // The headings double as field names: DoBrowGetCalcField compares them, trimmed, with its own
    // literals. Renaming one here without changing it there leaves its column empty. The padding
    // only sets the width.
    QStringList p;
    p << lbPad(englisch ? QStringLiteral("No") : QStringLiteral("Nr"), 3);
    p << lbPad(englisch ? QStringLiteral("  Date") : QStringLiteral(" Datum"), 10);
    p << lbPad(QStringLiteral(" UTC"), 5);
    p << lbPad(QStringLiteral(" Call"), 9);
    p << lbPad(QStringLiteral("Band"), 5);
    p << lbPad(QStringLiteral("Mode"), 5);
    p << lbPad(QStringLiteral(" RSTsent"), 14);
    // A listener's log has two stations per row, so the second call and its report take the place
    // of "RSTrcvd".
    if (rec.SWLMode) {
        p << lbPad(QStringLiteral(" Call2"), 7);
        p << lbPad(QStringLiteral(" RSTsent2"), 9);
    } else {
        p << lbPad(QStringLiteral(" RSTrcvd"), 14);
    }
    // The contest names its own multiplier columns, and an empty name gets none.
    // DoBrowGetCalcField tests the fixed headings first, so a multiplier named like one of them,
    // say "QTH", would show that field instead.
    for (const TContestText& t : {rec.cMultiName, rec.cmulti2name, rec.cmulti3name})
        if (!t.isEmpty())
            p << lbPad(t.str(), 6);
    if (contesttyp == kTyp10mEinsteiger)
        p << lbPad(QStringLiteral("km"), 4);
    p << lbPad(QStringLiteral("Pkt"), 3);
    p << lbPad(QStringLiteral("sQr"), 3);
    if (!rec.SWLMode) {
        p << lbPad(QStringLiteral("Name"), 10);
        p << lbPad(QStringLiteral("QTH"), 10);
        p << QStringLiteral("Freq.");
    }
    p << lbBlanks(200);
    return p.join(QLatin1Char(';'));
}

QString LogBrowFeldlisteAllgemein()
{
    return QStringLiteral("UTC:ZeitS;") + QStringLiteral("Datum") + QStringLiteral(":DatumS;Mode.:Mode;Distrikt:District");
}

QString LogBrowKopfUKW(int keyNr, std::uint8_t ukwMultiTyp, bool englisch, QString& fuss)
{
    // breite is the total width including the vor leading blanks: "Nr" with 2 and 5 gives two
    // blanks, "Nr" and one blank.
    auto stueck = [](const QString& s, int vor, int breite) { return lbPad(lbBlanks(vor) + s, breite); };
    const QString N = stueck(englisch ? QStringLiteral("No") : QStringLiteral("Nr"), 2, 5);
    const QString D = stueck(englisch ? QStringLiteral("Date") : QStringLiteral("Datum"), englisch ? 2 : 1, 8);
    const QString U = stueck(QStringLiteral("UTC"), 1, 5);
    const QString C = stueck(QStringLiteral("Call"), 5, 14);
    const QString S = stueck(QStringLiteral("RSTsent"), 0, 7);
    const QString R = stueck(QStringLiteral("RSTrcvd"), 0, 7);
    const QString L = stueck(QStringLiteral("Loc"), 2, 6);
    const QString M = ukwMultiTyp == 0   ? stueck(QStringLiteral("DOK"), 0, 6)
                      : ukwMultiTyp == 4 ? stueck(QStringLiteral("Gebiet"), 0, 9)
                                         : stueck(QStringLiteral("Multi"), 0, 8);
    const QString P = stueck(englisch ? QStringLiteral("Score") : QStringLiteral("Punkte"), englisch ? 2 : 1, 8);
    const QString F = stueck(QStringLiteral("Freq."), 1, 10);
    QStringList teile;
    // The column sorted by moves up behind the number: the call for key 2, the locator for key 3.
    // Keys 1 and 4 share one column order and differ only in the footer. An unknown key clears the
    // footer and returns a blank header, so no old footer text stays behind.
    switch (keyNr) {
    case 1:
        teile = {N, D, U, C, S, R, L, M, P, F};
        fuss = englisch ? QStringLiteral("Date ") : QStringLiteral("Datum ");
        break;
    case 2:
        teile = {N, C, D, U, S, R, L, M, P, F};
        fuss = QStringLiteral("CALL ");
        break;
    case 3:
        teile = {N, L, D, U, C, S, R, M, P, F};
        fuss = QStringLiteral("Locator ");
        break;
    case 4:
        teile = {N, D, U, C, S, R, L, M, P, F};
        fuss = englisch ? QStringLiteral("Number ") : QStringLiteral("Nummer ");
        break;
    default:
        fuss.clear();
        return lbBlanks(100);
    }
    // The separator puts a blank before each following heading, so whoever splits this header has
    // to trim the names, as DoBrowBuildRow does.
    teile << lbBlanks(100);
    return teile.join(QStringLiteral("; "));
}

QString LogBrowFeldlisteUKW()
{
    return QStringLiteral("Datum") + QStringLiteral(":DatumS;UTC:ZeitS;RSTrcvd:RSTr;RSTsent:RSTs");
}

QString LogBrowRSTZelle(const QString& rst, bool swl, char16_t contesttyp, bool empfangen)
{
    // Sets the report apart from the exchange after three characters: "599012" becomes "599 012".
    // A two-character report gets a trailing blank, "59 ". A listener's text stays in one piece.
    QString s = swl ? rst : rst.left(3) + QLatin1Char(' ') + rst.mid(3);
    // The slash goes only after the split, because it still counts among the first three
    // characters: "59/123" becomes "59/ 123" and then "59 123". Removing it first would give "591
    // 23".
    if (empfangen && contesttyp == u'z')
        s.remove(QLatin1Char('/'));
    return s;
}

QString LogBrowQSLZelle(char gesendet, char empfangen)
{
    // The result is three characters wide in each case, matching the "sQr" heading: the sent mark,
    // a blank, the received mark. A zero character stands for no mark and becomes a blank, so sent
    // only gives the mark and two blanks.
    QString s = gesendet ? QString(QChar(gesendet)) : QStringLiteral(" ");
    s += empfangen ? QStringLiteral(" ") + QChar(empfangen) : QStringLiteral("  ");
    return s;
}

QString LogBrowPunkteZelle(const TContestRec& rec, char bandcode, std::uint16_t punkte)
{
    // Only a band the log scores on adds points to its totals; the points a
    // QSO on another band carries (stored by an older version, or before the
    // log's set-up dropped the band) count nowhere.
    const bool gewertet = logBandPosition(rec, char16_t(static_cast<unsigned char>(bandcode))) > 0;
    // The cast through unsigned char above matters for codes from 128 up: where char is signed,
    // 0xE4 would otherwise widen to 0xFFE4 and match no band. An unscored band shows "0", not an
    // empty cell.
    return QString::number(gewertet ? punkte : 0);
}

// --- The controller ---------------------------------------------------------------------

TContestLogBrowCtrl::TContestLogBrowCtrl(ThpBrow* Brow, char16_t typ, ThpForm* skalForm, char aktBand,
                                         TdbContest* qso, std::uint8_t korrektur)
    : TDatenBrowCtrl(Brow, false, qso, skalForm, ebrLayoutLang)
{
    (void)aktBand;
    (void)korrektur;
    // Without a QSO table there is no contlogalle, which is why DoBrowGetCalcField tests it before
    // use.
    if (qso)
        contlogalle = std::make_unique<TContLogAlle>(qso->GetTyp(), qso->GetLogNummer());
    contesttyp = typ;
    // Kept as a plain pointer that this destructor does not free. The table must outlive the use
    // of the lists, since zeilenTabelle takes its type and log number from it.
    dbContestQSO = qso;
    if (brow)
        brow->InitAnsichtDirekt({ebrLayoutLang}, ebrLayoutLang);
}

TContestLogBrowCtrl::~TContestLogBrowCtrl()
{
    try {
        // The table's own failure window is held back as well: the widths
        // are not worth a message while the log closes.
        const TDBFehlerSammlung sammlung;
        // Widths can be saved only while both the header table and the browser still exist; with
        // either gone, the step is skipped.
        if (TdbContest* kopf = lbKopf(); kopf && brow)
            TContLogFenster::speicherLogSpalten(brow, 0, *kopf, true);
        // Failures the table reports without throwing end up here, and just the first text is
        // traced. Thrown ones go to the handlers below.
        if (sammlung.anzahl > 0 && oProgrammFkt)
            oProgrammFkt->SQLMonitor(QStringLiteral("Log list: column widths not saved: ") + sammlung.ersterText, 0);
    } catch (const std::exception& e) {
        // A destructor must not throw, and the widths are a convenience:
        // the log closes all the same; the failure goes to the trace.
        if (oProgrammFkt)
            oProgrammFkt->SQLMonitor(QStringLiteral("Log list: column widths not saved: ")
                                         + QString::fromLocal8Bit(e.what()),
                                     0);
    } catch (...) {
        // As above, for a failure that is no standard exception.
        if (oProgrammFkt)
            oProgrammFkt->SQLMonitor(QStringLiteral("Log list: column widths not saved"), 0);
    }
    dbContestQSObuildrow.reset();
    contlogalle.reset();
}

TdbContest& TContestLogBrowCtrl::zeilenTabelle()
{
    // Opened on first use as a second table object on the same log, so that moving to a row for
    // display leaves dbContestQSO where it stands.
    if (!dbContestQSObuildrow && dbContestQSO)
        dbContestQSObuildrow =
            std::make_unique<TdbContest>(dbContestQSO->GetTyp(), dbContestQSO->GetLogNummer(), eTreiberSQLite);
    // Needs dbContestQSO to be set, or there is no object to return. Both row methods check that
    // before they call.
    return *dbContestQSObuildrow;
}

void TContestLogBrowCtrl::DoBrowSetHeaderFooter()
{
    if (!brow)
        return;
    const bool en = lbEnglisch();
    if (ukw()) {
        TContestKopf k{};
        // Without a header table k keeps its initial values, and the heading is built from those.
        if (TdbContest* kopf = lbKopf())
            kopf->getRecKopf(k);
        QString fuss;
        // Built in a statement of its own because the call also fills fuss. Inside the argument
        // list below, the order of evaluation would be open and fuss could be read too early. The
        // header follows the current key, so it has to be set again after a change of sorting.
        const QString kopfText = LogBrowKopfUKW(brow->GetCurrentKeyNr(), k.stdBandauto_ukwmultityp, en, fuss);
        brow->SetHeaderFooter(kopfText, fuss, TCol2key{}, TbrFormat{}, LogBrowFeldlisteUKW());
        return;
    }
    brow->SetHeaderFooter(LogBrowKopfAllgemein(lbRec(), contesttyp, en), QString(), TCol2key{}, TbrFormat{},
                          LogBrowFeldlisteAllgemein());
}

void TContestLogBrowCtrl::DoBrowInitSortList()
{
    if (!brow)
        return;
    // Cleared first, so that a repeated call does not list the entries twice.
    brow->Sortlistitemsclear();
    // The order is binding: DoBrowSortList2Key turns position i into key i + 1, so "Datum" is key
    // 1, "Call" key 2 and "Locator" key 3, as LogBrowKopfUKW expects.
    if (ukw())
        for (const char* s : {"Datum", "Call", "Locator"})
            brow->SortlistItemsadd(QString::fromLatin1(s), QString());
}

int TContestLogBrowCtrl::DoBrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey)
{
    // Other lists have no sort entries and stay on key 1; the caller's LKey and HKey are left
    // untouched.
    if (!ukw())
        return 1;
    // Position 2 is "Locator". The two keys span the locator grid from AA to RR99XX; blanks sort
    // below digits and letters, so the lower key also lies below a short locator such as "AA00".
    if (i == 2) {
        LKey = browKeyStr(QStringLiteral("AA    "));
        HKey = browKeyStr(QStringLiteral("RR99XX"));
    } else {
        LKey = TKeyStr();
        HKey = TKeyStr();
    }
    return i + 1;
}

void TContestLogBrowCtrl::DoBrowGetCalcField(const QString& Fieldname, TdbContest& qso, QString& s,
                                             TdbContest* kopf)
{
    // A name that no branch below knows therefore gives an empty cell, as does the blank filler
    // column at the end of the headers.
    s.clear();
    const TContestRec& rec = lbRec();
    if (ukw()) {
        TContestKopf k{};
        if (kopf)
            kopf->getRecKopf(k);
        // Widened to 64 bits before multiplying, so a long distance cannot overflow. With 2 points
        // per km, 350 km gives "700" right-aligned in seven places.
        if (Fieldname == QLatin1String("Punkte"))
            s = QString::number(std::int64_t(k.PunktepKm) * qso.clkm()).rightJustified(7);
        else if (Fieldname == QLatin1String("Freq."))
            s = lbFreq(qso.clfreq(), 11);
        else if (Fieldname == QLatin1String("Nr"))
            s = QString::number(qso.cllfdNummer()).rightJustified(4);
        else if (Fieldname == QLatin1String("DOK")) {
            const QString dok = qso.clDOK();
            if (k.stdBandauto_ukwmultityp == 1)
                s = dok.startsWith(QStringLiteral("ADL")) ? dok : QString();
            else if (k.stdBandauto_ukwmultityp == 3)
                s = TContLogAlle::IstKanton(dok) ? dok : QString();
            else
                s = dok;
        }
        // Leaves before the general branches, which share names such as "Nr" and "Freq." but pad
        // them to other widths.
        return;
    }
    if (Fieldname == QLatin1String("Band"))
        s = oBaender ? oBaender->Code2BandName(QChar(qso.clBandcode()), false) : QString();
    else if (Fieldname == QLatin1String("RSTsent")) {
        // A listener's log stores the first station's exchange as the
        // received one and the second station's as the sent one; each
        // stands beside its own call, "RSTsent" beside "Call" and
        // "RSTsent2" beside "Call2", as the E-Log list writes them.
        s = rec.SWLMode ? LogBrowRSTZelle(qso.clRSTr(), true, contesttyp, true)
                        : LogBrowRSTZelle(qso.clRSTs(), false, contesttyp, false);
    } else if (Fieldname == QLatin1String("RSTsent2")) {
        // In a log that is not a listener's, the cell stays empty.
        if (rec.SWLMode)
            s = LogBrowRSTZelle(qso.clRSTs(), true, contesttyp, false);
    } else if (Fieldname == QLatin1String("RSTrcvd"))
        s = LogBrowRSTZelle(qso.clRSTr(), rec.SWLMode, contesttyp, true);
    else if (Fieldname == QLatin1String("Pkt"))
        s = LogBrowPunkteZelle(rec, qso.clBandcode(), qso.clPkt());
    else if (Fieldname == QLatin1String("sQr"))
        s = LogBrowQSLZelle(qso.clqsls(), qso.clQSLr());
    else if (Fieldname == QLatin1String("Nr") || Fieldname == QLatin1String("No"))
        s = QString::number(qso.cllfdNummer()).rightJustified(6);
    else if (Fieldname == QLatin1String("Name"))
        s = qso.clName();
    else if (Fieldname == QLatin1String("QTH"))
        s = qso.clQTH();
    else if (Fieldname == QLatin1String("Freq."))
        s = lbFreq(qso.clfreq(), 5);
    else if (Fieldname == QLatin1String("Date"))
        s = ToDates::DateToDateString(qso.clDatum(), QStringLiteral("dd.mm.yyyy"));
    else if (Fieldname == QLatin1String("km"))
        s = QString::number(qso.clkm());
    else if (!rec.cMultiName.isEmpty() && Fieldname == rec.cMultiName.str().trimmed())
        s = qso.clMulti().isEmpty() ? QStringLiteral(" ") : qso.clMulti();
    else if (!rec.cmulti2name.isEmpty() && Fieldname == rec.cmulti2name.str().trimmed())
        s = qso.clmulti2().isEmpty() ? QStringLiteral(" ") : qso.clmulti2();
    else if (!rec.cmulti3name.isEmpty() && Fieldname == rec.cmulti3name.str().trimmed()) {
        // In this contest the third multiplier is the call itself, shown only when
        // CallMultiErlaubt accepts it for this log. Without contlogalle or a header table the
        // question cannot be asked, and the cell is blank.
        if (contesttyp == u'k')
            s = contlogalle && kopf && contlogalle->CallMultiErlaubt(qso.clCALL(), rec, *kopf) ? qso.clCALL()
                                                                                                : QStringLiteral(" ");
        else
            s = qso.clMulti3().isEmpty() ? QStringLiteral(" ") : qso.clMulti3();
    }
}

void TContestLogBrowCtrl::DoBrowCalcFieldsLog(TBrowDBDaten& DataSet)
{
    if (!dbContestQSO)
        return;
    TdbContest& db = zeilenTabelle();
    try {
        // The window read every column of the row: its record is taken
        // from there, not read once more per shown row. A row of another
        // table or one that lacks a column is read by its row id.
        const SqlZeile* zeile = DataSet.feldZeile();
        // Compared by table name, because the values in zeile may fill the record only if they
        // come from the same table. A missing driver also counts as a foreign row and leads to the
        // read by row id.
        const TdbTreiber* treiber = db.getDB();
        const bool eigeneTabelle = zeile && treiber && treiber->SqLiteTreiber
                                   && DataSet.tabelle().compare(treiber->SqLiteTreiber->TabelleName,
                                                                Qt::CaseInsensitive)
                                          == 0;
        if (!eigeneTabelle || !db.ausZeile(DataSet.spaltenNamen(), *zeile)) {
            // A missing or unreadable id converts to 0. Then, or when the row is not found, the
            // method returns before any cell is set, so values of the previously loaded record do
            // not appear in this row.
            const qint64 ref = DataSet.fieldValue(QStringLiteral("hrowID")).toLongLong();
            if (ref <= 0 || !db.FindByRef(ref))
                return;
        }
        TdbContest* kopf = lbKopf();
        const QStringList& calc = DataSet.calcFieldNames();
        // Values are stored by position, so i has to follow the order of calcFieldNames; an
        // unknown name still writes an empty text to its place.
        for (int i = 0; i < calc.size(); ++i) {
            QString s;
            DoBrowGetCalcField(calc[i].trimmed(), db, s, kopf);
            DataSet.setCalcValueAt(i, s);
        }
    } catch (const std::exception& e) {
        // The failure is shown here and goes no further up to the browser. Cells set before it
        // keep their values. The table name is added only if the driver can supply it.
        QString tabelle;
        if (db.getDB() && db.getDB()->SqLiteTreiber)
            tabelle = db.getDB()->SqLiteTreiber->TabelleName;
        userDialogs().showMessage(tabelle + QLatin1Char(' ') + QString::fromUtf8(e.what()));
    }
}

void TContestLogBrowCtrl::DoBrowBuildRow(RowRec& RR)
{
    // The data grid of these lists fills its cells itself; the row text
    // serves the string grid.
    if (!brow || brow->getBrowTyp() == eBrowTypDBliste || !dbContestQSO)
        return;
    TdbContest& db = zeilenTabelle();
    if (!db.FindByRef(RR.Ref))
        return;
    QStringList zellen;
    TdbContest* kopf = lbKopf();
    // The header decides the cells and their order, so the row text stays in step with whatever
    // columns it currently names.
    for (const QString& c : brow->lwHeader.split(QLatin1Char(';'))) {
        const QString name = c.trimmed();
        QString s;
        // A date of 0 or less means none and becomes eight blanks, the width of "dd.mm.yy", to
        // keep the following cells aligned.
        if (name == QLatin1String("Datum") || name == QLatin1String("Date"))
            s = db.clDatum() > 0 ? ToDates::DateToDateString(db.clDatum(), QStringLiteral("dd.mm.yy")) : lbBlanks(8);
        else if (name == QLatin1String("UTC"))
            s = db.clZeit() >= 0 ? QStringLiteral("%1:%2")
                                       .arg(db.clZeit() / 3600, 2, 10, QLatin1Char('0'))
                                       .arg(db.clZeit() / 60 % 60, 2, 10, QLatin1Char('0'))
                                 : lbBlanks(5);
        else if (name == QLatin1String("Call"))
            s = db.clCALL();
        else if (name == QLatin1String("Mode"))
            s = db.clMode();
        else if (name == QLatin1String("Loc"))
            s = db.clLOC();
        else
            DoBrowGetCalcField(name, db, s, kopf);
        zellen << s;
    }
    // Uses the same "; " separator as the header from LogBrowKopfUKW. In code page 1252 each
    // character takes one byte, so padded widths hold in the byte text too.
    RR.Row = toCp1252(zellen.join(QStringLiteral("; ")));
}

} // namespace melvok
