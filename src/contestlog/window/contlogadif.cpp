// The log window's ADIF import: the run over a chosen file and the import
// of one record through the window's own entry row, checks and save.
#include "contestlog/window/contlogstd.h"

#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/adifimport/adifimportregeln.h"
#include "contestlog/adifimport/contadifimport.h"
#include "contestlog/speichern/qsospeichern.h"
#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "refdata/dbcall.h"
#include "refdata/dbprefix.h"
#include "refdata/baender.h"
#include "refdata/modi.h"
#include "settings/setups.h"
#include "storage/sqlite/sqlitedriver.h"
#include "storage/table/dbbase.h"
#include "ui/browser/hpbrow.h"
#include "ui/controls/hpdatum.h"
#include "ui/controls/fortschritt.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/meldungen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace melvok {

namespace {

// Collects the message dialogs of the checks while a run feeds records
// through the entry row: no window opens per record; each hint goes into
// the closing notice with the record it was given for. Questions are
// answered No (nothing is taken over that the operator did not confirm),
// notices OK.
class AdifImportSammler : public TAntwortGeber {
public:
    AdifImportSammler() : m_vorher(antwortGeber()) { installAntwortGeber(this); }
    ~AdifImportSammler() override { installAntwortGeber(m_vorher); }
    AdifImportSammler(const AdifImportSammler&) = delete;
    AdifImportSammler& operator=(const AdifImportSammler&) = delete;

    // The record the run works on now (named in a hint given for it).
    void satz(const AdifSatz* s, const QStringList* felder)
    {
        m_satz = s;
        m_felder = felder;
    }

    std::optional<int> Antwort(const TDialogAnfrage& anfrage) override
    {
        ++anzahl;
        if (hinweise.size() < kAdifHinweiseGenannt) {
            QString text = anfrage.text.trimmed().isEmpty() ? anfrage.ueberschrift : anfrage.text;
            text = text.simplified(); // the dialog's line breaks in one line
            hinweise << (m_satz ? adifSatzName(*m_satz, m_felder) + QStringLiteral(": ") + text : text);
        }
        if (anfrage.art.startsWith(QLatin1String("hpJaNein")))
            return mrNo;
        return mrOk;
    }
    std::int32_t anzahl = 0;
    QStringList hinweise;

private:
    TAntwortGeber* m_vorher;
    const AdifSatz* m_satz = nullptr;
    const QStringList* m_felder = nullptr;
};

// A run writes the entry row's fields for every record, and a line edit
// lays its shown text out (shapes it) on every write. Nothing is painted
// while a run lasts, so the fields show no text (no echo) until its end:
// their texts, signals and caret stay as with any write; the run's end
// gives each field back its echo and input hints, which lays the text out
// once.
class AdifLaufOhneLayout {
public:
    explicit AdifLaufOhneLayout(QWidget& fenster)
    {
        const QList<QLineEdit*> felder = fenster.findChildren<QLineEdit*>();
        m_felder.reserve(felder.size());
        for (QLineEdit* e : felder) {
            if (e->echoMode() != QLineEdit::Normal)
                continue;
            m_felder.push_back({QPointer<QLineEdit>(e), e->inputMethodHints()});
            e->setEchoMode(QLineEdit::NoEcho);
        }
    }
    ~AdifLaufOhneLayout()
    {
        for (const Feld& f : m_felder) {
            if (!f.e)
                continue;
            f.e->setEchoMode(QLineEdit::Normal);
            f.e->setInputMethodHints(f.hinweise);
        }
    }
    AdifLaufOhneLayout(const AdifLaufOhneLayout&) = delete;
    AdifLaufOhneLayout& operator=(const AdifLaufOhneLayout&) = delete;

private:
    struct Feld {
        QPointer<QLineEdit> e;
        Qt::InputMethodHints hinweise;
    };
    std::vector<Feld> m_felder;
};

// How far a run got, in a progress window of its own: "N von M
// Datensätze" and a bar. The run pumps no events between records, so no
// input can reach the log window mid-run; the window is shown and drawn
// before the run's batch begins, and during the run its widgets are
// repainted directly, at most about every 100 ms and once at the end. It
// closes when the run has ended, before the run says anything: a message
// window must not open over a progress that no longer moves.
class TAdifLaufAnzeige {
public:
    TAdifLaufAnzeige(QWidget* fenster, int gesamt) : m_gesamt(gesamt)
    {
        m_ctrl.emplace();
        m_ctrl->Init(fenster, QStringLiteral("ADIF-Import"), adifFortschrittText(0, gesamt), gesamt, false, false,
                     false);
        (void)m_ctrl->Execute();
        // The window system maps and exposes the new window only through
        // its events: they are taken now, without the user's input, while
        // no batch is open. Bounded, so a window manager that never maps
        // it cannot hold the import.
        QElapsedTimer warte;
        warte.start();
        do {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        } while (m_ctrl->FortschrittWinForm && m_ctrl->FortschrittWinForm->windowHandle()
                 && !m_ctrl->FortschrittWinForm->windowHandle()->isExposed() && warte.elapsed() < 500);
        m_uhr.start();
    }
    TAdifLaufAnzeige(const TAdifLaufAnzeige&) = delete;
    TAdifLaufAnzeige& operator=(const TAdifLaufAnzeige&) = delete;

    void zeige(int gelesen)
    {
        if (!m_ctrl || (gelesen < m_gesamt && m_uhr.elapsed() < 100))
            return;
        m_uhr.restart();
        bool abbruch = false;
        m_ctrl->UpdateAnzeige(adifFortschrittText(gelesen, m_gesamt), gelesen, abbruch, 0);
    }
    // The controller going closes its window.
    void schliesse() { m_ctrl.reset(); }

private:
    std::optional<TFortschrittWinCtrl> m_ctrl;
    const int m_gesamt;
    QElapsedTimer m_uhr;
};

void adifSetzeText(ThpEdit* e, const QString& text)
{
    if (e && e->text() != text)
        e->setText(text);
}

// The record's frequency in the form the frequency field writes its number
// in: the row's readers take the field as a number only, and the call checks
// end by writing the buffer's frequency back in that form. The field gets
// its final text in one write, with the field's precision.
QString adifFreqFeldText(const ThpEdit& e, const QString& f)
{
    const double wert = f.isEmpty() ? 0 : ThpEdit::LeseZahl(f);
    if (!(wert > 0))
        return f;
    const std::optional<QString> form = e.RealText(static_cast<float>(wert));
    return form ? *form : f;
}

constexpr bool adifCodeGut(QChar c) { return !c.isNull() && c != QLatin1Char(' '); }

} // namespace

void TContestLogStd::ImportEinQSOADIF(const QString& s, bool modebandcheck, bool datumzeitcheck,
                                      std::int32_t& fehler1, std::int32_t& fehler2, std::int32_t& fehler3,
                                      std::int32_t& fehler4)
{
    const std::optional<AdifSatz> satz = leseAdifSatz(s);
    if (!satz || satz->isEmpty())
        return;
    // A refused record is counted by its reason in the caller's counters
    // (which the caller reports), under the four classic reasons: a mode
    // too long counts as mode, a band the log lacks as band, a date or time
    // that is none as time, a call that is no call as call.
    TAdifImportZaehler z;
    (void)ImportEinQSOADIF(*satz, modebandcheck, datumzeitcheck, z, nullptr);
    fehler1 += z.modefalsch + z.modelang;
    fehler2 += z.bandfalsch + z.bandfremd;
    fehler3 += z.zeitfalsch + z.zeitungueltig;
    fehler4 += z.callfalsch + z.keincall + z.ohnecall + z.ohnecall2 + z.distriktfalsch;
}

bool TContestLogStd::ImportEinQSOADIF(const AdifSatz& satz, bool modebandcheck, bool datumzeitcheck,
                                      TAdifImportZaehler& z, const QStringList* tsadiffelder, bool eigenerExport)
{
    if (!sitzung().dbcontestQSO())
        return false;
    const TContestRec& rec = AktContestRec();
    // The record's fields are asked for several times (with the row's text
    // as default, then without): each is looked up in the record once, and
    // the row's text is read only where the answer depends on it.
    TAdifSatzWerte werte(satz, tsadiffelder, eigenerExport);
    auto wert = [&](const QString& name, const QString& vorgabe = QString()) { return werte.wert(name, vorgabe); };
    auto wertOderText = [&](const QString& name, const ThpEdit* e) {
        return werte.wertOder(name, [e] { return e->text(); });
    };
    // A refused record leaves nothing of its own in the row: the next one
    // starts from the row as a save would have left it.
    auto abgelehnt = [&](std::int32_t& zaehler) {
        ++zaehler;
        NimmNeueMultiesZurueck();
        preeingabe(0, nullptr);
        return false;
    };

    // 1.
    sitzung().vergissDoppelFrei();
    auto doppelFreiEnde = qScopeGuard([this] { sitzung().vergissDoppelFrei(); });
    wagcallchecked = true;
    GetLastCommand = 0;
    const bool vorbereiten = sitzung().nimmZeileVorbereiten();

    // 2. Mode. One longer than the log's mode field would be stored cut
    // ("DIGITAL" as "DIGITA"): it is refused, as the typed row refuses it.
    const QString mode = wertOderText(QStringLiteral("MODE"), emode);
    if (mode.size() > kModeLaenge)
        return abgelehnt(z.modelang);
    if (!adifimport::PruefeMode(rec, modebandcheck, mode))
        return abgelehnt(z.modefalsch);

    // 3. Call: a text that is no call ("DM5UV/<BAN", blanks) is refused
    // here; a record without one is refused by the whole-QSO test (15).
    {
        const QString call = wert(QStringLiteral("CALL"));
        if (!call.isEmpty() && !adifIstCall(call))
            return abgelehnt(z.keincall);
    }

    // 4. Band and frequency: the record's own, never the row's. FREQ
    // decides the band where it reads as a number (a text that is no number
    // counts as missing), else BAND; a record without either, or whose band
    // the program does not know, is refused, and so is one on a band the
    // log does not have (its contest's bands, narrowed by its category): the
    // log could not score it. The typed row offers these bands alone.
    if (!oBaender)
        return abgelehnt(z.bandfalsch);
    const QString bandSatz = wert(QStringLiteral("BAND"));
    const QString freqSatz = wert(QStringLiteral("FREQ"));
    std::optional<double> fMHz = freqSatz.isEmpty() ? std::nullopt : adifimport::StrToFreq(freqSatz);
    if (fMHz && !(*fMHz > 0))
        fMHz.reset();
    QChar code;
    if (fMHz) {
        code = oBaender->Freq2Code(*fMHz);
        if (!adifCodeGut(code))
            return abgelehnt(z.bandfalsch); // a frequency on no band
    } else if (!bandSatz.isEmpty()) {
        code = sitzung().laufBandCode(bandSatz);
    }
    if (!adifCodeGut(code))
        return abgelehnt(z.bandfalsch);
    if (!adifBandImLog(rec, code))
        return abgelehnt(z.bandfremd);
    // A record without a frequency is on its band's default.
    QString f;
    if (fMHz) {
        f = freqSatz;
    } else {
        const TLogSitzung::TLaufBandFreq nominal = sitzung().laufBandNominal(bandSatz, mode);
        if (nominal.freq > 0) {
            f = nominal.text;
        } else {
            const double d = oBaender->Code2Freq(code, oModi ? oModi->GetModeCode(mode) : QChar());
            f = d > 0 ? QString::number(d, 'g', 10) : QString();
        }
    }
    f.replace(QLatin1Char('.'), QLatin1Char(','));
    const char satzBand = code.toLatin1();

    // The row was prepared for the band and mode of the QSO before. A QSO
    // on another band or in another mode is typed after the operator
    // changed them, and its serials per band and per mode, the multipliers
    // it is judged against and its totals belong to its own band and mode:
    // the row is prepared anew for them, as after a save there.
    // Inside a run the save left this preparation to the next record.
    sitzung().dbcontestQSO()->Clear();
    (void)sitzung().dbcontestQSO()->setclMode(mode);
    const hpstring6 satzMode(sitzung().dbcontestQSO()->clMode());
    // The record's frequency (f) goes into the field below whatever the
    // preparation would show there.
    sitzung().setzeSatzFolgt(true, true);
    sitzung().setzeLaufCallLeer(false);
    auto freqFolgtEnde = qScopeGuard([this] {
        sitzung().setzeSatzFolgt(false, false);
        sitzung().setzeLaufCallLeer(false);
    });
    if (satzBand != aktBand() || satzMode.str() != aktMode().str()) {
        // A stored QSO's values are worked values: nothing to take back.
        if (!vorbereiten)
            NimmNeueMultiesZurueck();
        sitzung().setzeBandUndMode(satzBand, satzMode);
        lastfreq = 0;
        preeingabe(0, nullptr);
        wagcallchecked = true;
    } else if (vorbereiten) {
        preeingabe(0, nullptr);
        wagcallchecked = true;
    }
    freqFolgtEnde.dismiss();
    sitzung().setzeSatzFolgt(false, false);
    // The call field as the preparation left it: empty when it skipped
    // writing the empty call there.
    const QString callVorher = sitzung().nimmLaufCallLeer() ? QString() : eCall->text();
    sitzung().dbcontestQSO()->Clear();
    adifSetzeText(emode, mode);
    (void)sitzung().dbcontestQSO()->setclMode(emode->text());
    // The call checks (10) write the frequency back in the field's form:
    // the text goes in in that form at once.
    adifSetzeText(eFreq, adifFreqFeldText(*eFreq, f));
    (void)sitzung().dbcontestQSO()->setclBandcode(aktBand());

    // 5. Call into the row.
    CallChangeSperre = true;
    adifSetzeText(eCall, wert(QStringLiteral("CALL"), callVorher));
    CallChangeSperre = false;
    const bool mitCall = !eCall->text().trimmed().isEmpty();
    // A listener log's second call: the partner the heard station worked,
    // which the export writes as WKD. A record without one takes the row's,
    // as any value it lacks; without either it is refused (15).
    const bool swl = rec.SWLMode;
    if (swl)
        adifSetzeText(eCall2, wertOderText(QStringLiteral("WKD"), eCall2));
    // A listener log's own export is read as it writes the listener's
    // fields (13, 14); any other file as the fields' tags say.
    const bool swlExport = swl && werte.eigenerExport();

    // 6. Date and time.
    auto setzeDatumZeit = [&] {
        const QString d = wertOderText(QStringLiteral("QSO_DATE"), eDatumT);
        const QString t = wertOderText(QStringLiteral("TIME_ON"), ezeitT);
        adifSetzeText(eDatumD, d);
        adifSetzeText(eDatumT, d);
        adifSetzeText(eZeitD, t);
        adifSetzeText(ezeitT, t);
    };
    setzeDatumZeit();

    // 7.
    if (!adifimport::PruefeDatumZeit(rec, datumzeitcheck, eDatumT->text(), ezeitT->text()))
        return abgelehnt(z.zeitfalsch);

    // The file's values of the received exchange fields, each found by
    // the field's kind (a DOK field takes the file's DOK, never its
    // serial), whatever order the tags stand in.
    // A DOK is judged by the DOK check of the log's contest, which the
    // header's code decides.
    QChar dokCode;
    if (TdbContest* kopf = KopfTabelle()) {
        TContestKopf k{};
        kopf->getRecKopf(k);
        dokCode = QChar::fromLatin1(k.typ);
    }
    // Parts of the file's exchange texts no field takes, for the closing
    // notice.
    QStringList zuordnungsHinweise;
    // A listener log's rows change roles: the heard station's report and
    // exchange (the received ones, of the received kinds) stand in the
    // sent row, the partner's report in the received row. Its export
    // writes the heard station's as RST_SENT (whole, or the report alone
    // with its exchange in DARC_DOK and GRIDSQUARE): the received side
    // reads RST_SENT, as the dialog's assignment names it, for its report
    // text.
    ThpEdit* empf[3] = {swlExport ? eRSTs2 : eRSTr2, swlExport ? eRSTs3 : eRSTr3, swlExport ? eRSTs4 : eRSTr4};
    std::optional<QStringList> gehoertFelder;
    std::optional<TAdifSatzWerte> gehoert;
    if (swlExport) {
        gehoertFelder.emplace(QStringList{QStringLiteral("RST_RCVD (") + werte.tag(QStringLiteral("RST_SENT"))
                                          + QLatin1Char(')')});
        if (tsadiffelder)
            *gehoertFelder << *tsadiffelder;
        gehoert.emplace(satz, &*gehoertFelder, eigenerExport);
    }
    const std::array<std::int32_t, 3> arten{rec.ZweitRSTr, rec.DrittRSTr, rec.ViertRSTr};
    const std::array<QString, 3> captions{rec.RST2caption.str().trimmed().toUpper(),
                                          rec.RST3caption.str().trimmed().toUpper(),
                                          rec.RST4caption.str().trimmed().toUpper()};
    const std::array<TAdifEmpfWert, 3> empfDatei
        = adifEmpfangsWerte(gehoert ? *gehoert : werte, arten, captions, dokCode, &zuordnungsHinweise);
    auto istLoc = [&](std::size_t i) { return arten[i] == eRSTLoc4 || arten[i] == eRSTLoc6; };
    // A locator goes into its field whole, as the file gives it and as the
    // typed row keeps it: the row counts distance and beam from its first
    // six characters and the multiplier from the square where the contest
    // says so, and the lists and exports show it as stored.
    // 8. Locator fields (the call check (10) reckons the distance from them).
    RSTChangeSperre = true;
    eRSTr2->Leeren();
    for (int i = 0; i < 3; ++i)
        if (istLoc(size_t(i)) && !empfDatei[size_t(i)].wert.isEmpty())
            adifSetzeText(empf[i], empfDatei[size_t(i)].wert);
    RSTChangeSperre = false;

    // 9.
    sitzung().setzeBandUndMode(sitzung().dbcontestQSO()->clBandcode(), hpstring6(sitzung().dbcontestQSO()->clMode()));

    // 10. The checks of leaving the call field (wagPost_Edit), each once:
    // the call test and the values the call tables hold for the call. The
    // multiplier judgement and the whole-QSO test follow once the exchange
    // is in (15); beam and distance only label the row, which the save
    // clears.
    if (aktiv) {
        // Nothing is written to the call tables until the save: the call
        // test and the call's values read one look-up of the call there.
        std::optional<TContLogAlle::TCallSucheEinmal> callSuche;
        if (TContLogAlle* r = contlogalle())
            callSuche.emplace(*r);
        EditorInQSO();
        PruefeCall();
        (void)TrageCallWerteEin();
        QSOinEditor();
    }

    // 11.
    setzeDatumZeit();

    // 12.
    namechangesperre = true;
    adifSetzeText(eName, wertOderText(QStringLiteral("NAME"), eName));
    adifSetzeText(eQTH, wertOderText(QStringLiteral("QTH"), eQTH));
    namechangesperre = false;
    // The file's name and QTH are the station's, also where the row does
    // not show the fields (then the QSO takes what the call look-up found,
    // which the file's values replace here).
    if (const QString n = wert(QStringLiteral("NAME")); !n.isEmpty()) {
        enamemanuell = true;
        wagCallname = n;
    }
    if (const QString q = wert(QStringLiteral("QTH")); !q.isEmpty()) {
        eqthmanuell = true;
        wagCallQTH = q;
    }

    RSTChangeSperre = true;
    // 13. Sent report and exchange. Each sent field takes the file's value
    // of its kind, split by the sent kinds as the received side is; a
    // field the file gives none of its kind keeps what the row holds, the
    // contest's preset (the own DOK, the own locator): a serial of the file
    // never replaces the own DOK.
    {
        const QString rs = wert(QStringLiteral("RST_SENT"));
        if (const qsizetype n = adifRapportLaenge(rs, wert(QStringLiteral("MODE"))); n > 0)
            adifSetzeText(eRSTs1, rs.left(n));
        else
            adifSetzeText(eRSTs1, wertOderText(QStringLiteral("RST_SENT"), eRSTs1));
        // (A listener's sent row takes the heard station's exchange below.)
        const std::array<QString, 3> sendeDatei
            = swlExport ? std::array<QString, 3>{}
                  : adifSendeWerte(werte, {rec.ZweitRSTs, rec.DrittRSTs, rec.ViertRSTs}, dokCode,
                                   &zuordnungsHinweise, &captions);
        ThpEdit* gesendet[3] = {eRSTs2, eRSTs3, eRSTs4};
        for (std::size_t i = 0; i < 3; ++i)
            if (!sendeDatei[i].isEmpty())
                adifSetzeText(gesendet[i], sendeDatei[i]);
    }
    // 14. Received report and exchange. What the file says for each field
    // is found in the file alone; the row's value (what the call database
    // remembers, which the call check (10) filled in) stays only where the
    // file says nothing. Filled the other way round, a station's remembered
    // DOK or locator would replace the one it really sent, and with it a
    // multiplier only that record held.
    {
        const QString rr = wert(QStringLiteral("RST_RCVD"));
        if (swlExport) // the partner's report; his exchange is not in the file
            adifSetzeText(eRSTr1, wertOderText(QStringLiteral("RSTWKD"), eRSTr1));
        else if (const qsizetype n = adifRapportLaenge(rr, wert(QStringLiteral("MODE"))); n > 0)
            adifSetzeText(eRSTr1, rr.left(n)); // the exchange behind it is in empfDatei
        else
            adifSetzeText(eRSTr1, wertOderText(QStringLiteral("RST_RCVD"), eRSTr1));
        for (int i = 0; i < 3; ++i) {
            if (!empfDatei[size_t(i)].wert.isEmpty())
                adifSetzeText(empf[i], empfDatei[size_t(i)].wert);
            else if (!empfDatei[size_t(i)].roh.isEmpty())
                empf[i]->Leeren(); // the file's value was refused and named: the remembered one is not the one sent
        }
    }
    RSTChangeSperre = false;

    // 15. The multiplier judgement, the whole-QSO check and the save, on
    // the row as it stands now: as when the operator leaves the exchange
    // field, the row goes into the buffer first, so a multiplier that came
    // in the exchange (a DOK, a locator) is judged and marked like a typed
    // one.
    EditorInQSO();
    // A date or time that is no whole date or time (the row reads none
    // from it) would be refused by the whole-QSO test below as if the call
    // were the fault: it gets its own reason.
    {
        const std::int32_t zeit = sitzung().dbcontestQSO()->clZeit();
        if (sitzung().dbcontestQSO()->clDatum() <= 0 || zeit < 0 || zeit >= 86400)
            return abgelehnt(z.zeitungueltig);
    }
    // A DOK of the file that the rules refuse (a number, a youth DOK, one
    // of a single letter) stays in the exchange as received, so the lists
    // and exports show what the station was logged with and nothing of
    // the file is lost; it is counted as no multiplier, as when typed; the
    // remembered DOK does not take its place (it may not be the one sent).
    // The closing notice names it, and a DOK that lost a blank inside
    // ("B 01", which the keyboard could not have typed into the field),
    // so the operator can mend the QSO.
    // (Only a German station's DOK is judged: what another one sends in
    // the DOK field is no DOK, as when typed.)
    // A locator of the file that the rules refuse (not a locator's shape,
    // too short) is kept the same way: as received in the exchange, with
    // no locator, no distance and no multiplier. The row leaves the
    // buffer's locator as it was when its field holds one it refuses: a
    // locator the buffer took on an earlier read of the row (the
    // remembered one the call check showed) would be stored, counted and
    // exported as the one the station sent, so it is cleared here. It is
    // named as the DOK is, and so is a locator of a broken length that
    // went in cut (adifLocatorHinweis). A US state the rules do not know
    // counts as none and is named too.
    // A part of an exchange text that no field takes is named too: the
    // split never pushes it into a field of another kind.
    QStringList wertHinweise = zuordnungsHinweise;
    for (std::size_t i = 0; i < 3; ++i) {
        if (empfDatei[i].wert.isEmpty())
            continue;
        TdbContest* q = sitzung().dbcontestQSO();
        if (istLoc(i)) {
            if (q && !adifLocatorGenommen(empfDatei[i].wert)) {
                (void)q->setclLOC(QString());
                (void)q->setclkm(0);
            }
            if (const QString h = adifLocatorHinweis(empfDatei[i].wert); !h.isEmpty())
                wertHinweise << h;
            continue;
        }
        if (arten[i] == eRSTUSStaat) {
            if (const QString h = adifWertHinweis(QStringLiteral("US-Staat"), empfDatei[i],
                                                  !TContLogAlle::USStaatok(empfDatei[i].wert).isEmpty());
                !h.isEmpty())
                wertHinweise << h;
            continue;
        }
        if (arten[i] != eRSTDOK) {
            // A field that takes a DOK by its caption ("lfd.Nr. / DOK")
            // stores it without a blank inside, as a DOK field does.
            if (empfDatei[i].roh != empfDatei[i].wert)
                wertHinweise << adifWertHinweis(QStringLiteral("DOK"), empfDatei[i], true);
            continue;
        }
        TContLogAlle* regeln = contlogalle();
        TdbContest* kopf = KopfTabelle();
        if (!regeln || !kopf || !q || !regeln->IstDLCall(q->clCALL(), *kopf))
            continue;
        const QString h
            = adifWertHinweis(QStringLiteral("DOK"), empfDatei[i], q->clDOK().trimmed() == empfDatei[i].wert);
        if (!h.isEmpty())
            wertHinweise << h;
    }
    CheckMulti();
    // A refusal is counted under the reason the test gives: a duplicate is
    // one reason of several. A call the call check (10) refused as a
    // duplicate is gone from the row by now, which the test then finds
    // without a call.
    TPruefeQSOGrund grund = TPruefeQSOGrund::Keiner;
    if (!PruefeQSO(&grund)) {
        switch (grund) {
        case TPruefeQSOGrund::Doppelt: return abgelehnt(z.callfalsch);
        case TPruefeQSOGrund::Call:
            if (!mitCall)
                return abgelehnt(z.ohnecall);
            return abgelehnt(sitzung().dbcontestQSO()->clCALL().trimmed().isEmpty() ? z.callfalsch : z.keincall);
        case TPruefeQSOGrund::ZweitesCall: return abgelehnt(z.ohnecall2);
        case TPruefeQSOGrund::DatumZeit: return abgelehnt(z.zeitungueltig);
        case TPruefeQSOGrund::Distrikt: return abgelehnt(z.distriktfalsch);
        case TPruefeQSOGrund::Keiner: break; // the test could not run
        }
        return abgelehnt(z.nichtgespeichert);
    }
    btnSpeichernaClick(btnadifimport);
    const bool gespeichert = letzteSpeicherAntwort().erledigt;
    if (gespeichert)
        for (const QString& h : wertHinweise) {
            ++z.wertefalsch;
            if (z.werte.size() < kAdifHinweiseGenannt)
                z.werte << adifSatzName(satz, tsadiffelder) + QStringLiteral(": ") + h;
        }
    if (!gespeichert) {
        // A refused write (the save said so): as a refused record, the row
        // keeps nothing of it, the multipliers it was judged to bring least.
        ++z.nichtgespeichert;
        NimmNeueMultiesZurueck();
        preeingabe(0, nullptr);
    }
    return gespeichert;
}

namespace {

// The state of the window while a run feeds records through its row: the
// clock and the call-change timer stand still, the save takes the run's road
// (adifImportLaeuft), the call database learns in the run's own batch
// (importCalls points at it) and the row moves to each record's band and
// mode. The object sets all of it up and hands all of it back in its
// destructor, whatever ends the run: after an exception (the run's log
// batch is rolled back by then) the log's figures and the row are those of
// the log as stored, the operator's band and mode, and the protocol lines
// of the run's records are dropped with them.
class TAdifImportLauf {
public:
    explicit TAdifImportLauf(TContestLogStd& w)
        : m_w(w), m_uhrLief(w.timerzeit && w.timerzeit->isActive()), m_altCallchange(w.MitTimerCallchange),
          m_protVorher(w.sitzung().tfprot()), m_bandVorher(w.aktBand()), m_modeVorher(w.aktMode()), m_emodeVorher(w.emode->text()),
          m_freqVorher(w.lastfreq), m_altDatumVorher(w.AltDatum), m_altzeitVorher(w.altzeit),
          m_naechsteLfdNrVorher(oSetups ? oSetups->getContest()->NaechsteLfdNr : 0),
          m_ausnahmen(std::uncaught_exceptions())
    {
        {
            // What the call database learns of the run is one batch of its
            // own, stored only when the log's batch is: a durable commit
            // per record would cost more than the record itself. A call
            // database that cannot be opened (a full disk) opens no window
            // of its own: the run says what failed once, at its end.
            const TDBFehlerSammlung oeffnen;
            m_calls.emplace(eCallCB, eTreiberSQLite, eDBFlushNein);
            m_callLauf.emplace(*m_calls);
            m_callGrund = oeffnen.ersterText;
        }
        if (w.timerzeit)
            w.timerzeit->stop();
        w.MitTimerCallchange = false;
        w.sitzung().beginneImport(m_callLauf->gestartet() ? &*m_calls : nullptr);
    }
    ~TAdifImportLauf()
    {
        TContestLogStd& w = m_w;
        // Before the call database's batch and table go (members, after
        // this body).
        w.sitzung().importSaetzeLaufen(false);
        w.sitzung().beendeImport();
        if (std::uncaught_exceptions() > m_ausnahmen) {
            // A record's steps lock the row's change handlers while they
            // write it.
            w.CallChangeSperre = false;
            w.RSTChangeSperre = false;
            w.namechangesperre = false;
            // The lines of a run whose batch was not stored, and what its
            // saves spent.
            if (!m_logGespeichert) {
                w.sitzung().setzeProtokollZeilen(m_protVorher);
                vorgabenZurueck();
            }
            w.sitzung().setzeBandUndMode(m_bandVorher, m_modeVorher);
            w.lastfreq = m_freqVorher;
            // The figures are those of the log as stored (the run put its
            // snapshot back, or its batch was stored): the multiplier
            // lists and the row follow them, and nothing is written, so the
            // log and its header stay as the failed run left them. A
            // failure here must not replace the run's own error (which the
            // guarded handler reports): it is traced, and the next save or
            // recount puts them right.
            try {
                adifSetzeText(w.emode, m_emodeVorher);
                w.AktualisiereMultiesUndPunkteImEditor(false);
                w.preeingabe(0, nullptr);
            } catch (...) {
                if (oProgrammFkt)
                    oProgrammFkt->SQLMonitor(
                        QStringLiteral("ADIF import: the row could not be prepared after the failed run"), 0);
            }
        }
        w.MitTimerCallchange = m_altCallchange;
        if (m_uhrLief && w.timerzeit)
            w.timerzeit->start();
    }
    TAdifImportLauf(const TAdifImportLauf&) = delete;
    TAdifImportLauf& operator=(const TAdifImportLauf&) = delete;

    // The run's records are fed now.
    void beginne() { m_w.sitzung().importSaetzeLaufen(true); }
    // The last record is through: the save takes its own road again.
    void laufEnde()
    {
        m_w.sitzung().importSaetzeLaufen(false);
    }
    // The run's end, its log batch answered: the run's look-ups are dropped
    // and, when the log's batch was stored, what the call database learnt;
    // when it was not, the call database's batch is undone now, so that the
    // run's failure is told with no batch open on any database.
    // False when the log's records were stored but the call database did
    // not store what it learnt of them (traced here, counted by the caller).
    [[nodiscard]] bool beende(bool logGespeichert)
    {
        m_logGespeichert = logGespeichert;
        m_w.sitzung().beendeImport();
        if (!logGespeichert) {
            if (m_callLauf->gestartet())
                m_callLauf->rollback();
            return true;
        }
        if (m_callLauf->gestartet() && !m_callLauf->commit()) {
            if (oProgrammFkt)
                oProgrammFkt->SQLMonitor(
                    QStringLiteral("ADIF import: the call database did not store what the run learnt"), 0);
            return false;
        }
        return true;
    }
    // The operator goes on logging where he was before the import: his
    // radio did not follow the file's bands and modes.
    void bandUndModeZurueck()
    {
        TContestLogStd& w = m_w;
        if (w.aktBand() != m_bandVorher || w.aktMode().str() != m_modeVorher.str())
            w.NimmNeueMultiesZurueck();
        w.sitzung().setzeBandUndMode(m_bandVorher, m_modeVorher);
        w.lastfreq = m_freqVorher;
        adifSetzeText(w.emode, m_emodeVorher);
    }
    const QStringList& protVorher() const { return m_protVorher; }
    // Why the call database could not be opened for the run (empty: it
    // could).
    const QString& callGrund() const { return m_callGrund; }
    // A run of which nothing is stored spent nothing: the preset serial
    // waits for the next stored QSO, and the row carries over the date and
    // time it carried before, not those of a rolled-back record.
    void vorgabenZurueck()
    {
        m_w.AltDatum = m_altDatumVorher;
        m_w.altzeit = m_altzeitVorher;
        if (oSetups && oSetups->getContest()->NaechsteLfdNr != m_naechsteLfdNrVorher) {
            ToSetupContest c = *oSetups->getContest();
            c.NaechsteLfdNr = m_naechsteLfdNrVorher;
            oSetups->setContest(c);
        }
    }

private:
    TContestLogStd& m_w;
    const bool m_uhrLief;
    const bool m_altCallchange;
    const QStringList m_protVorher;
    const char m_bandVorher;
    const hpstring6 m_modeVorher;
    const QString m_emodeVorher;
    const float m_freqVorher;
    const std::int32_t m_altDatumVorher;
    const std::int32_t m_altzeitVorher;
    const std::int32_t m_naechsteLfdNrVorher;
    const int m_ausnahmen;
    bool m_logGespeichert = false;
    QString m_callGrund;
    std::optional<TdbCall> m_calls;
    std::optional<TdbTransaktion> m_callLauf;
};

} // namespace

TAdifImportZaehler TContestLogStd::ImportiereAdifSaetze(const std::vector<AdifSatz>& saetze, bool modebandcheck,
                                                        bool datumzeitcheck, const QStringList* tsadiffelder,
                                                        bool eigenerExport)
{
    TAdifImportZaehler z;
    if (!sitzung().dbcontestQSO())
        return z;
    TAdifImportLauf laufZustand(*this);
    const QStringList& protVorher = laufZustand.protVorher();
    bool logGespeichert = false;
    // A failure of the run as a whole is no hint of the record the run was
    // on: it is told as an error once the run's hint collector has gone and
    // the row is ready again, with the database's own reason.
    QString laufFehler;
    {
        AdifImportSammler sammler;
        // The reference tables (prefixes and the like) are read several
        // times a record: one read transaction for the run spares each
        // look-up the locking it would do alone. A write there would end it
        // and start its own batch as usual.
        if (TContLogAlle* r = contlogalle())
            r->oeffneCallTabellen();
        TdbPrefix praefixe(ePrefix, eTreiberSQLite);
        TdbLesen referenzLesen(praefixe);
        AdifLaufOhneLayout ohneLayout(*this);
        laufZustand.beginne();
        // The log's database may take no batch now (another program writes
        // to it, or it cannot be written): nothing is read then. Its reason
        // goes into the run's own message (the data layer's window is held
        // back).
        std::optional<TDBFehlerSammlung> beginnGrund(std::in_place);
        TdbTransaktion lauf(*sitzung().dbcontestQSO());
        if (!lauf.gestartet())
            laufFehler = beginnGrund->meldung(
                QString::fromUtf8("Der Import konnte nicht beginnen: die Datenbank des Logs nimmt zurzeit keine "
                                  "Änderungen an. Es wurde nichts importiert."));
        beginnGrund.reset();
        if (lauf.gestartet()) {
            // The figures as the log holds them before the run: a refused
            // commit puts them back (each record's save raised them).
            const std::unique_ptr<TLogSitzung::Stand> standVorher =
                sitzung().sichereStand(TLogSitzung::Umfang::MitMultiListen);
            // A record that throws ends the run, and its batch is rolled
            // back: the figures, serials, multiplier lists and lines of the
            // records saved before it go with it, before anything reads
            // them again.
            auto zahlenBeiAusnahme = qScopeGuard([&] {
                z.gespeichert = 0;
                sitzung().setzeProtokollZeilen(protVorher);
                sitzung().stelleWiederHer(*standVorher);
            });
            for (const AdifSatz& s : saetze) {
                sammler.satz(&s, tsadiffelder);
                ++z.gelesen;
                if (ImportEinQSOADIF(s, modebandcheck, datumzeitcheck, z, tsadiffelder, eigenerExport))
                    ++z.gespeichert;
                if (adifFortschritt)
                    adifFortschritt(z.gelesen);
            }
            laufZustand.laufEnde();
            // The marks the records left: a run clears them once, here
            // (as its last record's save or refusal did before).
            if (z.gelesen > 0)
                sitzung().loescheMultiMarken();
            // The run's protocol lines and what the call database learns of
            // it are written after the commit: marked in the same
            // transaction, they are caught up at the next opening should the
            // program end before.
            if (z.gespeichert > 0 && !sitzung().merkeLaufVor(protVorher) && oProgrammFkt)
                oProgrammFkt->SQLMonitor(QStringLiteral("ADIF import: the run's protocol lines are not marked"), 0);
            {
                const TDBFehlerSammlung commitGrund;
                logGespeichert = lauf.commit();
                if (!logGespeichert)
                    laufFehler = commitGrund.meldung(QStringLiteral("Der Import konnte nicht gespeichert werden."));
            }
            zahlenBeiAusnahme.dismiss();
            if (!logGespeichert) {
                // Nothing of the run is stored: the counts, the preset
                // serial and the row follow the log as it is.
                z.gespeichert = 0;
                sitzung().setzeProtokollZeilen(protVorher);
                sitzung().stelleWiederHer(*standVorher);
                laufZustand.vorgabenZurueck();
                AktualisiereMultiesUndPunkteImEditor(false);
                preeingabe(0, nullptr);
            }
        }
        laufZustand.laufEnde();
        z.meldungen = sammler.anzahl;
        z.hinweise = sammler.hinweise;
    }
    z.gescheitert = !logGespeichert;
    if (z.gescheitert) {
        // The file's values it names are those of stored QSOs: none are.
        z.wertefalsch = 0;
        z.werte.clear();
    }
    {
        // Without the log's commit nothing of the run is learnt either. The
        // closing notice counts the stored QSOs the call database did not
        // take, with the database's reason (its commit's, else its open's)
        // below: the run's one window.
        const TDBFehlerSammlung callGrund;
        const bool gelernt = laufZustand.beende(logGespeichert);
        if (logGespeichert && gelernt)
            sitzung().laufGelernt();
        z.nichtgelernt = !logGespeichert ? 0 : gelernt ? sitzung().laufNichtGelernt() : z.gespeichert;
        if (z.nichtgelernt > 0)
            z.callGrund = callGrund.anzahl > 0 ? callGrund.ersterText : laufZustand.callGrund();
    }
    // The run is over: what shows its progress goes before anything is said.
    if (adifLaufFertig)
        adifLaufFertig();
    // The rolling protocol once, with the lines of every stored record.
    // The writer only traces a file it could not write: the closing notice
    // tells it once for the run (the QSOs are stored, the lines kept for
    // the next save).
    if (sitzung().tfprot().size() > protVorher.size()) {
        const QStringList neu = sitzung().tfprot().mid(protVorher.size());
        sitzung().setzeProtokollZeilen(protVorher);
        if (!sitzung().schreibeProtokollZeilen(neu, protokollPfad(), false))
            z.protokollFehler =
                protokollNichtGeschrieben(protokollPfad(), int(neu.size()), sitzung().protokollGrund());
    }
    if (BrowLogbuch)
        BrowLogbuch->SetAndUpdateBrowser(0, eBrowRefLetzte, true, QString());
    // The row is prepared for the operator's band and mode, now with its
    // labels, colours, multiplier display, score panel and focus: the run
    // showed none of them per record.
    laufZustand.bandUndModeZurueck();
    preeingabe(0, nullptr);
    eFreqChange(eFreq);
    // The run put its new multipliers into the grid unarranged; lay the grid
    // out now rather than leave it squeezed until the arrange timer runs.
    timeranordnenTimer();
    if (!laufFehler.isEmpty())
        userDialogs().hpFehler(laufFehler);
    return z;
}

void TContestLogStd::btnadifimportClick()
{
    guarded(this, [this] {
        TContestAdifimportCtrl ctrl(this, AktContestRec());
        if (!ctrl.Execute())
            return;
        const AdifDatei& datei = *ctrl.tsadifdatei;
        if (datei.saetze.empty()) {
            if (oMessages)
                oMessages->hpHinweis(QString(), QString(), adifKeineSaetzeMeldung(), false);
            return;
        }
        const QStringList felder = ctrl.tsadiffelder;
        // The progress window closes as the run ends, before the run's own
        // error messages and the closing notice.
        TAdifLaufAnzeige anzeige(this, int(datei.saetze.size()));
        TAdifImportZaehler z;
        {
            const std::function<void(int)> vorher = adifFortschritt;
            const std::function<void()> fertigVorher = adifLaufFertig;
            adifFortschritt = [&](int gelesen) {
                if (vorher)
                    vorher(gelesen);
                anzeige.zeige(gelesen);
            };
            adifLaufFertig = [&] {
                if (fertigVorher)
                    fertigVorher();
                anzeige.schliesse();
            };
            auto fortschrittZurueck = qScopeGuard([&] {
                adifFortschritt = vorher;
                adifLaufFertig = fertigVorher;
            });
            z = ImportiereAdifSaetze(datei.saetze, ctrl.modebandcheck, ctrl.datumzeitcheck, &felder,
                                     datei.vomEigenenExport());
        }
        anzeige.schliesse();
        // A run that failed as a whole has said so, with its reason and
        // that nothing was stored: one act, one window.
        if (z.gescheitert)
            return;
        // The records the reader dropped, each named, so the operator knows
        // which QSOs to type.
        adifVerworfeneZaehlen(datei, &felder, z);
        // The notice is the run's one window: an error where a part of the
        // stored QSOs' keeping failed (their protocol lines).
        if (!oMessages)
            return;
        if (z.protokollFehler.isEmpty())
            oMessages->hpHinweis(QString(), QString(), adifImportMeldung(z), false);
        else
            oMessages->hpFehler(adifImportMeldung(z));
    });
}

} // namespace melvok
