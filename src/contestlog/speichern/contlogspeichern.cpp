// The log window's save road: the whole-QSO test and the save of the QSO in
// the entry row. The store itself is one transaction (qsospeichern.cpp);
// what follows it here — totals, protocol line, call database, member
// lists, score panel, list and the next row — runs only after its commit
// answered true.
#include "contestlog/window/contlogstd.h"

#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/ergebnishaken.h"
#include "contestlog/helfer/contlogfenster.h"
#include "contestlog/speichern/qsospeichern.h"
#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "ui/browser/hpbrow.h"
#include "ui/controls/hpedit.h"

#include <QLabel>
#include <QScopeGuard>

#include <utility>

namespace melvok {

namespace {

void speicherwegTrace(const QString& s, int level)
{
    if (oProgrammFkt)
        oProgrammFkt->SQLMonitor(s, level);
}

} // namespace

bool TContestLogStd::PruefeQSO(TPruefeQSOGrund* grund)
{
    TContLogAlle* regeln = contlogalle();
    if (!regeln || !sitzung().dbcontestQSO())
        return false;
    const TContestRec& rec = AktContestRec();
    TPruefeQSOEingabe e{aktBand(), QChar(GetTyp()), aktMode().str()};
    const TLogSitzung::TLaufDoppelFrei& frei = sitzung().laufDoppelFrei();
    e.callBandModeFrei = sitzung().adifImportLaeuft() && frei.gueltig && frei.call == sitzung().dbcontestQSO()->clCALL()
                         && frei.band == aktBand() && frei.mode == e.aktMode && frei.ref == sitzung().dbcontestQSO()->getWorkRefNr()
                         && frei.begrenzung == rec.Callbegrenzung;
    const TPruefeQSOErgebnis erg = pruefeQSODaten(*sitzung().dbcontestQSO(), rec, *regeln, e);
    if (grund)
        *grund = erg.grund;
    if (erg.doppelt)
        (void)sitzung().dbcontestQSO()->setclistdoppelt(true);
    if (!erg.partnerText.isEmpty() && lqsopartner) {
        lqsopartner->setText(erg.partnerText);
        lqsopartner->adjustSize();
        lqsopartner->show();
    }
    if (!erg.distriktHinweis.isEmpty())
        userDialogs().hpHinweis(QStringLiteral("Contest"), QStringLiteral("DOK-Check"), erg.distriktHinweis, false);
    return erg.ok;
}

void TContestLogStd::btnSpeichernaClick(QObject* Sender)
{
    // A save runs to the next row before another starts: a nested event
    // loop on the way (a message) would otherwise store the row again.
    // Until the store answers, the save has stored nothing.
    m_letzteSpeicherAntwort = TSitzungAntwort::abgelehnt();
    if (!sitzung().dbcontestQSO() || speichernLaeuft)
        return;
    speichernLaeuft = true;
    const struct SpeichernEnde {
        bool& laeuft;
        ~SpeichernEnde() { laeuft = false; }
    } speichernEnde{speichernLaeuft};
    speicherwegTrace(QStringLiteral("TContestLogStd.btnSpeichernaClick in"), 1);
    TdbContest& q = *sitzung().dbcontestQSO();
    // Read, not copied: the contest's record changes only when the operator
    // picks another contest, never while a QSO is stored.
    const TContestRec& rec = AktContestRec();
    const char16_t typ = GetTyp();
    const bool ausImport = Sender != nullptr && Sender == btnadifimport;

    // 2-6. The received exchange fields as they will be stored; the typed
    // texts come back when the store fails.
    const QString vorR2 = eRSTr2->text(), vorR3 = eRSTr3->text(), vorR4 = eRSTr4->text();
    RSTChangeSperre = true;
    if (typ == u'q')
        eRSTr4->setText(normalisiereFeld4(eRSTr4->text()));
    if (rec.ZweitRSTr == eRSTLfdNr)
        eRSTr2->setText(fuelleEmpfangeneLfdNr(eRSTr2->text(), rec.LfdNr000));
    if (rec.DrittRSTr == eRSTLfdNr)
        eRSTr3->setText(fuelleEmpfangeneLfdNr(eRSTr3->text(), rec.LfdNr000));
    RSTChangeSperre = false;

    // 7-9. The callers ran the whole-QSO test with its messages; here it
    // only marks a duplicate and carries date and time on.
    // The import saves a row only after the test passed on it, duplicate
    // mark included: it is not run a second time.
    EditorInQSO();
    // What the rules did not take as typed is said again for the stored
    // QSO, with its call, once the next row is prepared (a run's closing
    // notice names it instead).
    const QStringList wertHinweise = ausImport || sitzung().adifImportLaeuft() ? QStringList() : ZeilenWertHinweise();
    const QString wertHinweisCall = q.clCALL();
    bool pruefOk = ausImport;
    if (TContLogAlle* regeln = contlogalle(); regeln && !ausImport) {
        const TPruefeQSOErgebnis p = pruefeQSODaten(q, rec, *regeln, {aktBand(), QChar(typ), aktMode().str()});
        if (p.doppelt)
            (void)q.setclistdoppelt(true);
        pruefOk = p.ok;
    }
    // The session's save judges the row's multipliers again where the row
    // changed since its last judgement (a duplicate mark set by the test
    // above among it: a duplicate brings no multiplier).
    const std::int32_t datum = q.clDatum(), zeit = q.clZeit();
    lastfreq = float(q.clfreq());

    // 10-16. One transaction: add, points, serial padding, clock, change.
    TQSOSpeichernAuftrag a;
    a.lfdNummer = sitzung().aktlfdnummer();
    a.nrAufBand = sitzung().aktnraufband();
    a.nrAufMode = sitzung().aktnraufmode();
    a.qsls = aktqsls;
    a.sendArt2 = rec.ZweitRSTs;
    a.sendArt3 = rec.DrittRSTs;
    a.empfArt2 = rec.ZweitRSTr;
    a.empfArt3 = rec.DrittRSTr;
    TdbContest* kopf = KopfTabelle();
    a.punkte = [&] { return kopf ? PunkteFkt.BerechnePunkte(rec, *kopf, q) : 0; };
    if (!ausImport)
        a.uhrSchritt = [&] {
            TContLogFenster::alleZeitTimer(q, nullptr, nullptr, nullptr, nullptr, datumauto, zeitauto);
        };
    // The session stores the QSO and its totals take it, as one act.
    const TSitzungAntwort antwort = sitzung().speichereQSO(a);
    m_letzteSpeicherAntwort = antwort;
    if (!antwort) {
        // Nothing is stored: the row stays as the operator typed it.
        RSTChangeSperre = true;
        eRSTr2->setText(vorR2);
        eRSTr3->setText(vorR3);
        eRSTr4->setText(vorR4);
        RSTChangeSperre = false;
        userDialogs().hpFehler(antwort.grund);
        speicherwegTrace(QStringLiteral("TContestLogStd.btnSpeichernaClick out (not stored)"), 2);
        return;
    }

    // Whatever fails from here on (the protocol line, the call database's
    // learning, the list), the QSO is stored: the row is prepared anew on
    // the way out, so that no second Enter stores it again. An import run
    // prepares it when the run ends.
    bool altSperre = false;
    bool listeGesperrt = false;
    bool zeileBereit = false;
    // What the operator must be told of the work after the store is told
    // once the next row is ready: no message's event loop runs while the
    // row holds the QSO. Each text leaves the list as it is shown, so a
    // step that throws after one was collected (or a message window that
    // throws) neither loses the others nor shows one twice.
    QStringList meldungen;
    const auto zeigeMeldungen = [&] {
        while (!meldungen.isEmpty())
            userDialogs().hpFehler(meldungen.takeFirst());
    };
    auto zeileNachFehler = qScopeGuard([&] {
        if (!zeileBereit && !sitzung().adifImportLaeuft()) {
            // The failure goes on to the caller; a second one here must not
            // replace it. Without a prepared row the call at least goes:
            // the whole-QSO test refuses a row without one.
            try {
                preeingabe(0, nullptr);
            } catch (...) {
                speicherwegTrace(QStringLiteral("TContestLogStd.btnSpeichernaClick: next row not prepared"), 0);
                const bool sperre = std::exchange(CallChangeSperre, true);
                eCall->clear();
                CallChangeSperre = sperre;
                (void)q.setclCALL(QString());
            }
        }
        if (listeGesperrt && BrowLogbuch)
            BrowLogbuch->sperreafterscroll = altSperre;
        // On the way out of a failure: what was collected before it is
        // said, ahead of the failure's own message; a second failure here
        // must not replace the first.
        try {
            zeigeMeldungen();
        } catch (...) {
            speicherwegTrace(QStringLiteral("TContestLogStd.btnSpeichernaClick: messages of the save not shown"), 0);
        }
    });

    if (pruefOk) {
        AltDatum = datum;
        altzeit = zeit;
    }
    // 1, 14, 17. The rest of the save is the session's: the preset serial,
    // the protocol line of the record as stored, the worked multipliers and
    // what the call database learns (the row's received fields, and name
    // and QTH where the row shows them).
    TLogSitzung::NachSpeichernAuftrag nach;
    if (const AdifZeileHaken& zeile = adifZeile(); zeile && kopf) {
        nach.protokollZeile = zeile(true, rec, *kopf, q);
    } else {
        static bool gemeldet = false;
        if (!gemeldet)
            speicherwegTrace(QStringLiteral("Prot.adi: no ADIF line writer installed, no protocol line written"), 0);
        gemeldet = true;
    }
    {
        TCallLernAuftrag l;
        l.typ = typ;
        l.call = q.clCALL();
        l.dok = q.clDOK();
        l.rstr2 = eRSTr2->text();
        l.rstr3 = eRSTr3->text();
        l.rstr4 = eRSTr4->text();
        if (eName->isVisibleTo(this) && eName->isEnabled())
            l.name = eName->text();
        if (eQTH->isVisibleTo(this) && eQTH->isEnabled())
            l.qth = eQTH->text();
        nach.lernen = std::move(l);
    }
    sitzung().nachSpeichern(q, nach, meldungen);
    // 18-21. The score panel shows the new totals once, when the next row
    // is prepared (preeingabe counts and shows them).
    // An import run moves the list once, at its end.
    if (BrowLogbuch && !sitzung().adifImportLaeuft()) {
        altSperre = BrowLogbuch->sperreafterscroll;
        BrowLogbuch->sperreafterscroll = true;
        listeGesperrt = true;
        BrowLogbuch->SetAndUpdateBrowser(0, eBrowRefLetzte, true, QString());
    }
    // No input is taken between the store and the next row: a key waiting
    // (Enter repeated) would store the row still holding this QSO again.
    // The list repaints when control returns to the event loop.
    // An import run prepares the row for its next record, on that record's
    // band and mode, once.
    if (sitzung().adifImportLaeuft())
        sitzung().merkeZeileVorbereiten();
    else
        preeingabe(0, nullptr);
    zeileBereit = true;
    if (std::exchange(listeGesperrt, false) && BrowLogbuch)
        BrowLogbuch->sperreafterscroll = altSperre;
    if (!wertHinweise.isEmpty())
        zeigeWertHinweis(wertHinweise, wertHinweisCall);
    zeigeMeldungen();
    speicherwegTrace(QStringLiteral("TContestLogStd.btnSpeichernaClick out"), 2);
}

} // namespace melvok
