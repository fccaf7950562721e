/*
 * Runs one of two updates, of the prefix data or the call data, from the button click to the
 * closing message. Both click functions lead into updateLauf, which reads the update information
 * through a TUpdateCtrl and then again through its service, compares the server's day with the
 * stored one and, when it is later, closes the table, loads the data and stores the settings. The
 * run's state sits in the service (LaufAktiv, AbbruchAngefordert) and in the window's InAbgleich
 * flag; guard objects clear it on the way out.
 */
#include "shell/updatebuttons.h"

#include "core/hooks.h"
#include "refdata/datprefix.h"
#include "refdata/dbcalldat.h"
#include "settings/setuplade.h"
#include "settings/setups.h"
#include "shell/updatectrl.h"
#include "shell/updatefkt.h"

#include <QFile>

namespace melvok {

namespace {

struct UpdKnopfdaten {
    QString ueberschrift;
    QString ansage;
    QString aktuell;
};

// Tests for Prefix alone, as updateLauf and updateKnopfCaption do: a further TUpdateKnopf value
// would be treated as Call in all three places.
UpdKnopfdaten updKnopfdaten(TUpdateKnopf k, const QString& server)
{
    if (k == TUpdateKnopf::Prefix)
        return {QStringLiteral("Update Präfix-Datei"),
                QStringLiteral("Das Programm lädt jetzt von ") + server
                    + QStringLiteral(" ein Update der Präfix-Datei."),
                QStringLiteral("Präfixdatei ist aktuell")};
    return {QStringLiteral("Update Call-Datei"),
            QStringLiteral("Das Programm lädt jetzt von ") + server
                + QStringLiteral(" ein Update der Call-Datei. Dieser Vorgang kann einige Minuten dauern.")
                + QStringLiteral("\r\n\r\n")
                + QStringLiteral("Anmerkung: Um diese Datei und die Downloadzeit nicht übermäßig groß zu "
                                 "gestalten, enthält diese Call-Datei nur Rufzeichen der aktivsten OM/YL."),
            QStringLiteral("Calldatei ist aktuell")};
}

// InAbgleich for the length of a run.
struct UpdAbgleich {
    TUpdateFenster& f;
    explicit UpdAbgleich(TUpdateFenster& fenster) : f(fenster) { f.SetzeInAbgleich(true); }
    // Clearing the flag in the destructor covers the early return after a failed load too; a flag
    // left set would keep the window from closing.
    ~UpdAbgleich() { f.SetzeInAbgleich(false); }
};

bool updateLauf(TUpdateFenster& fenster, TUpdateKnopf knopf)
{
    // Without a secure server address there is nothing to ask for.
    if (TUpdateFkt::DomainHTTPS().isEmpty()) {
        TUpdateFkt::adresseAbgelehnt();
        return false;
    }
    auto ctrl = TUpdateCtrl::Init(fenster.UpdateOwner(), false);
    TUpdateFkt& dienst = ctrl->updateDienst();
    // This return has to stand before abfrage is made: its destructor would otherwise clear the
    // flag and the cancel hook of the run already under way.
    if (dienst.LaufAktiv)
        return false;
    const UpdKnopfdaten t = updKnopfdaten(knopf, TUpdateFkt::ServerName());
    const QString caption = QStringLiteral("Contest");
    userDialogs().hpWeiter(caption, t.ueberschrift, t.ansage, false);

    UpdAbgleich abgleich(fenster);
    struct Abfrage {
        TUpdateFkt& d;
        // abfrage is declared after ctrl and so destroyed before it. That order matters because
        // dienst may belong to the controller, and because the hook refers to fenster and must not
        // outlast this call.
        ~Abfrage()
        {
            d.AbbruchAngefordert = nullptr;
            d.LaufAktiv = false;
        }
    } abfrage{dienst};
    dienst.LaufAktiv = true;
    dienst.AbbruchAngefordert = [&fenster] { return fenster.AbbruchAngefordert(); };
    TUpdateCtrlRec R;
    (void)ctrl->InfoLaden(R, nullptr, nullptr);
    fenster.SetzeKnopfCaption(knopf, QStringLiteral("Lade Daten ..."));
    // The second reading works on the first one's results, in the same
    // data folder.
    (void)dienst.InfoLaden(R, ctrl->DatenDir, nullptr, nullptr);

    const bool prefix = knopf == TUpdateKnopf::Prefix;
    const TUpdateRec& paket = prefix ? R.U.UPrefix : R.U.UCall;
    const ToSetupWeitereUpd upd = oSetups ? oSetups->getWeitere()->Upd : ToSetupWeitereUpd{};
    // The day as the settings hold it; the record's letztesDatum has negative days raised to 0 by
    // the controller.
    const std::int32_t letzt = prefix ? upd.UpdLetztPrefix : upd.UpdLetztCall;
    bool gespeichert = false;
    // The server's day comes as text and is turned into a day number first. Only a strictly later
    // day loads: with 45000 stored, 45001 starts the update and 45000 ends in the message that
    // there is none.
    if (leseUpdateDatum(paket.aktuellesDatum) > letzt) {
        // The update rewrites these tables: nobody may hold them open.
        TdbTreiber* dummy = nullptr;
        if (prefix && oDatPrefix)
            oDatPrefix->Close(125, true, dummy, eTreiberSQLite);
        if (!prefix && oDatCall)
            (void)oDatCall->Close(19, true, eTreiberSQLite, dummy);
        fenster.SetzeKnopfCaption(knopf, QStringLiteral("Speichere Daten ..."));
        bool abgebrochen = false;
        // Only notes a cancel for the closing message; a cancelled run can still come back from
        // LadeDateien as true.
        const PFortschrittUpdateForm fortschritt = [&](enumUpdateFormFortschritt m, const QString&, bool&) {
            if (m == eUpdateFLadeAbbruch)
                abgebrochen = true;
        };
        // On success the controller has already put the new days into oSetups, so
        // SpeichereSetupsInDB further down has them to store.
        if (!ctrl->LadeDateien(R, fortschritt, nullptr, nullptr, nullptr)) {
            // Reported by the service; the settings keep their days.
            fenster.SetzeKnopfCaption(knopf, updateKnopfCaption(knopf));
            return false;
        }
        // What a run leaves in the update folder.
        const QString updOrdner = updateOrdner(ctrl->DatenDir, oSetups ? oSetups->getDirs()->Dir[DirUpdate] : QString());
        // The prefix archive is named as FuelleUpdateRecs names it, in the same folder, so both
        // places have to change together. A file that is not there does no harm, as the result is
        // not looked at.
        QFile::remove(updOrdner + (prefix ? QStringLiteral("xv6prefix-.zip") : QStringLiteral("xv6callupd.csv")));
        fenster.SetzeKnopfCaption(knopf, t.aktuell);
        userDialogs().hpHinweis(caption, t.ueberschrift,
                                abgebrochen ? QStringLiteral("Update abgebrochen.") : QStringLiteral("Update beendet."),
                                false);
        // A failed store tells the user itself.
        gespeichert = SpeichereSetupsInDB();
    } else {
        userDialogs().hpHinweis(caption, t.ueberschrift, QStringLiteral("Kein neues Update vorhanden."), false);
    }
    fenster.SetzeKnopfCaption(knopf, t.aktuell);
    // Still false when there was nothing newer, so the caller cannot tell that from a failed
    // store.
    return gespeichert;
}

} // namespace

QString updateKnopfCaption(TUpdateKnopf knopf)
{
    return knopf == TUpdateKnopf::Prefix ? QStringLiteral("Präfixdatei aktualisieren")
                                         : QStringLiteral("Calldatei aktualisieren");
}

bool btnprefixupdateClick(TUpdateFenster& fenster) { return updateLauf(fenster, TUpdateKnopf::Prefix); }
bool btncallupdateClick(TUpdateFenster& fenster) { return updateLauf(fenster, TUpdateKnopf::Call); }

} // namespace melvok
