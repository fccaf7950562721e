// The set-up window's required-field checks: the ordered checks of the
// header entries and the checks of the contest's extra questions.
#include "shell/eingcontctrl.h"

#include "contest/definitions/contestfkt.h"
#include "contest/tables/dbcontest.h"
#include "core/dates/hpdates.h"
#include "core/hooks.h"
#include "refdata/locator.h"
#include "ui/controls/meldungen.h"

#include <memory>

namespace melvok {

namespace {

const QString& eingContCheckUeberschrift()
{
    static const QString ueberschrift = QString::fromUtf8("Eingabedaten unvollständig!");
    return oMessages ? oMessages->caEingabe : ueberschrift;
}

// A warning with the input heading.
void eingContCheckAchtung(const QString& text)
{
    if (oMessages)
        oMessages->hpAchtung(eingContCheckUeberschrift(), text);
    else
        userDialogs().hpAchtung(text);
}

bool eingContCheckFrage(const QString& caption, const QString& ueberschrift, const QString& frage, bool vorgabe)
{
    return oMessages ? oMessages->hpJaNeinFrage(caption, ueberschrift, frage, vorgabe)
                     : userDialogs().hpJaNeinFrage(caption, ueberschrift, frage, vorgabe);
}

// A date or a time of the period that reads as one (an empty one is the
// emptiness checks' concern).
bool eingContDatumLiest(const QString& s)
{
    return ToDates::DateStringToDate(s, QStringLiteral("dd.mm.yyyy")) >= 1;
}
// A time of day reads from 00:00 to 23:59 (the date service takes 60
// minutes as a full hour, which a typed period must not); an empty one
// (only the field's colon) is left as ever.
bool eingContZeitLiest(const QString& s)
{
    const QString t = QString(s).remove(QLatin1Char(' '));
    if (t.isEmpty() || t == QLatin1String(":"))
        return true;
    const QStringList teile = t.split(QLatin1Char(':'));
    if (teile.size() != 2 || teile[0].isEmpty() || teile[1].size() != 2)
        return false;
    bool okH = false, okM = false;
    const int h = teile[0].toInt(&okH);
    const int m = teile[1].toInt(&okM);
    return okH && okM && h >= 0 && h <= 23 && m >= 0 && m <= 59
           && ToDates::TimeStringToTime(s, QStringLiteral("hh:mm")) >= 0;
}

} // namespace

bool eingContIstLocator(const QString& loc)
{
    const QString l = loc.toUpper();
    return (l.size() == 4 || l.size() == 6) && ToLocator::CheckLocPrim(l);
}

bool TEingContStdCtrl::LocatorNoetig(const TEingContStdCtrlRec& r) const
{
    // The definition as the header last filled it: a log stored with a
    // category that sends the locator is asked for it as ever; a listener's
    // log sends none and is asked by no button.
    if (ContestSendetLocator(m_contestRec))
        return true;
    // The category chosen in the window, which the header holds only once
    // it is stored: a new 2 m or 70 cm log must not start without the
    // locator its QSOs send.
    if (r.eTeilnahmeart_i < 0 || !oContestFkt)
        return false;
    TContestKopf kopf{};
    m_dbKopf.getRecKopf(kopf);
    kopf.Teilnahmeart = std::uint8_t(r.eTeilnahmeart_i + 1);
    auto gewaehlt = std::make_unique<TContestRec>();
    oContestFkt->InitContestRecKopf(*gewaehlt, kopf, contesttyp, wie);
    return ContestSendetLocator(*gewaehlt);
}

bool TEingContStdCtrl::CheckEingabe(const TEingContStdCtrlRec& r, const TEingContStdCtrlZusatzRec& rz,
                                    bool VonDruck, bool VonStart, bool BeimEnde)
{
    Fehler.clear();
    const TContestRec& c = m_contestRec;
    const char16_t t = contesttyp;

    // A failed check: the field marked (where it has a mark) and focused,
    // then the warning.
    auto fehltText = [this](const char* feld, const QString& text) {
        if (Form)
            Form->MarkiereFeld(QString::fromLatin1(feld), true, true);
        eingContCheckAchtung(text);
        return false;
    };
    auto fehlt = [&fehltText](const char* feld, const char* text) { return fehltText(feld, QString::fromUtf8(text)); };
    // A date or time of the period that does not read: it would be stored as
    // none, and the log's period would be gone.
    auto liestNicht = [&fehltText](const char* feld, const char* bezeichnung, const QString& wert, bool zeit) {
        return fehltText(feld, (zeit ? QString::fromUtf8("„%1“ ist keine Uhrzeit (Feld „%2“): bitte als hh:mm "
                                                         "von 00:00 bis 23:59 eingeben.")
                                     : QString::fromUtf8("„%1“ ist kein Datum (Feld „%2“): bitte einen Tag, den es "
                                                         "gibt, als TT.MM.JJJJ eingeben."))
                                   .arg(wert.trimmed(), QString::fromUtf8(bezeichnung)));
    };
    // A question: "Nein" marks and focuses the field and stops.
    auto trotzdem = [this](const char* feld, const QString& caption, const QString& ueberschrift, const char* frage,
                           bool vorgabe, bool markieren) {
        if (eingContCheckFrage(caption, ueberschrift, QString::fromUtf8(frage), vorgabe))
            return true;
        if (Form)
            Form->MarkiereFeld(QString::fromLatin1(feld), markieren, true);
        return false;
    };
    const QString contestangaben = QStringLiteral("Contestangaben");

    if (r.eName_s.isEmpty())
        return fehlt("eName", "Eingabe eines Contest-Namens notwendig.");
    if (r.eplz_s.isEmpty())
        return fehlt("ePLZ", "Angabe der Postleitzahl notwendig.");
    if (r.ecname_s.isEmpty() && t == u'\x17')
        return fehlt("ecname", "Angabe des Namens notwendig.");
    if (r.eort_s.isEmpty())
        return fehlt("eOrt", "Angabe des Ortes notwendig.");
    if (r.eemail_s.isEmpty()
        && (c.Drucken.contains(eDruckMenueELogListe) || c.Drucken.contains(eDruckMenueCabrillo)
            || c.Drucken.contains(11)))
        return fehlt("eEMail", "Angabe der EMail-Adresse notwendig.");
    if (r.eLoc_s.isEmpty() && LocatorNoetig(r))
        return fehlt("eLoc", "Angabe des Standortlocators notwendig.");
    // The log sends it with every QSO and writes it into its files.
    if (!r.eLoc_s.isEmpty() && !eingContIstLocator(r.eLoc_s.trimmed()) && LocatorNoetig(r))
        return fehltText("eLoc", QString::fromUtf8("„%1“ ist kein Standortlocator (Feld „LOC“): bitte den Locator mit "
                                                   "4 oder 6 Zeichen eingeben, z. B. JN68 oder JN68AB.")
                                     .arg(r.eLoc_s.trimmed()));
    const bool schweiz = t == u'z' || t == u'\x10';
    if (r.edok_s.isEmpty() && !c.MultiSet.contains(eMultiArea) && !c.MultiSet.contains(eMultiLDK) && !schweiz
        && !BeimEnde && c.MultiSet.contains(eMultiDOK)
        && !trotzdem("eDOK", contestangaben, QString(), "Kein DOK angegeben. Trotzdem weiter?", false, true))
        return false;
    if (r.edok_s.isEmpty() && schweiz && rz.rZusatz21_c && !BeimEnde
        && !trotzdem("eDOK", contestangaben, QString(), "Kein Kanton angegeben. Trotzdem weiter?", false, true))
        return false;
    if (r.edok_s.isEmpty() && (t == u'A' || c.MultiSet.contains(eMultiLDK))
        && !trotzdem("eDOK", contestangaben, QString(), "Kein LDK angegeben. Trotzdem weiter?", false, true))
        return false;
    if (r.eCall_s.isEmpty() && r.eSWL_s.isEmpty())
        return fehlt("eCall_", "Eingabe des Rufzeichens notwendig.");
    if (VonDruck && r.ecname_s.isEmpty())
        return fehlt("ecname", "Eingabe des Namens notwendig.");
    if (VonDruck && r.estrasse_s.isEmpty())
        return fehlt("eStrasse", "Eingabe der Straße notwendig.");
    if (r.edatumvon_s.isEmpty())
        return fehlt("eDatumvon", "Eingabe eines Contest-Datums notwendig.");
    if (!eingContDatumLiest(r.edatumvon_s))
        return liestNicht("eDatumvon", "Datum, von", r.edatumvon_s, false);
    if (r.edatumbis_s.isEmpty())
        return fehlt("eDatumbis", "Eingabe eines Contest-Datums notwendig.");
    if (!eingContDatumLiest(r.edatumbis_s))
        return liestNicht("eDatumbis", "Datum, bis", r.edatumbis_s, false);
    if (!eingContZeitLiest(r.ezeitvon_s))
        return liestNicht("eZeitvon", "UTC, von", r.ezeitvon_s, true);
    if (!eingContZeitLiest(r.ezeitbis_s))
        return liestNicht("eZeitbis", "UTC, bis", r.ezeitbis_s, true);
    if (!r.rZeitOrt_c && !r.rZeitUTC_c)
        return fehlt("grouputc", "Es wurde nicht bestimmt, ob der Computer mit Ortszeit läuft.");
    if (r.eTeilnahmeart_i == -1 && r.eTeilnahmeart_e && t != u'0') {
        if (Form) {
            Form->MarkiereFeld(QStringLiteral("groupteilnahmeart"), true, false);
            Form->MarkiereFeld(QStringLiteral("eteilnahmeart"), false, true);
        }
        eingContCheckAchtung(QStringLiteral("Sie haben keine Teilnahmeart angegeben."));
        return false;
    }
    if (VonStart && t == u'p') {
        // The stored category, not the one picked in the window.
        TContestKopf kopf{};
        m_dbKopf.getRecKopf(kopf);
        if (kopf.Teilnahmeart != 0 && kopf.Teilnahmeart != 4 && kopf.ODXLoc.isEmpty()
            && !trotzdem("eJahre", QStringLiteral("Contest"), eingContCheckUeberschrift(),
                         "Sie haben keine DSW- bzw. Paddel-Nummer eingegeben. Trotzdem fortsetzen?", true, false))
            return false;
    }
    return true;
}

bool TEingContStdCtrl::CheckEingabeZusatz(const TEingContStdCtrlRec& r, const TEingContStdCtrlZusatzRec& rz)
{
    (void)r;
    struct Regel {
        const char* text;
        bool blockiert;
        bool stationstext;
    };
    Regel regel{nullptr, false, false};
    const char* alter = "Sie haben keine Angabe über Ihr Lebensalter getätigt.";
    const char* station = "Sie haben keine Angaben zur Station getätigt.";
    switch (contesttyp) {
    case u'\x0a':
        regel = {"Sie haben nicht das Jahr angegeben, seit dem Sie erstmalig eine halbautomatische Taste "
                 "gemeistert haben.",
                 false, false};
        break;
    case u'\x0b':
    case u'.':
    case u'q': regel = {alter, false, false}; break;
    case u'P': regel = {"Sie haben keine Angabe über Ihr DARC-Alter getätigt.", true, false}; break;
    case u'4': regel = {"Sie haben keine Angabe über die RTC-Mitgliedschaft getätigt.", false, false}; break;
    case u'6': regel = {"Sie haben keine Angabe über die HSC-Mitgliedschaft getätigt.", false, false}; break;
    case u'7': regel = {"Sie haben keine Angabe über die DIG-Mitgliedschaft getätigt.", false, false}; break;
    case u'f':
    case u'w': regel = {"Sie haben keine Angabe über die AGCW-Mitgliedschaft getätigt.", false, false}; break;
    case u'i': regel = {"Sie haben keine Angabe über die Naval-Mitgliedschaft getätigt.", false, false}; break;
    case u'm': regel = {"Sie haben keine Teilnehmernummer eingegeben.", false, false}; break;
    case u'\x14': regel = {"Sie haben keinen RST-Vorgabetext eingegeben.", true, true}; break;
    case u'E': regel = {"Sie haben keine Angaben zu Schule und Alter getätigt.", true, true}; break;
    case u'b':
    case u'j':
    case u'v': regel = {station, true, true}; break;
    default: return true;
    }
    const QString& wert = regel.stationstext ? rz.memogroupzusatz3_s : rz.ejahre_s;
    const bool leer = wert.isEmpty() || (contesttyp == u'\x0b' && wert == QLatin1String("99"));
    if (!leer)
        return true;
    eingContCheckAchtung(QString::fromUtf8(regel.text));
    if (Form)
        Form->MarkiereFeld(regel.stationstext ? QStringLiteral("memogroupzusatz3") : QStringLiteral("eJahre"), false,
                           true);
    return !regel.blockiert;
}

} // namespace melvok
