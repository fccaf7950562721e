// The set-up controller: one run of the window, the view record filled from
// the stored data and written back, the exchange-field rules, the category
// choice and the small services the window calls.
#include "shell/eingcontctrl.h"

#include "contest/definitions/contestcodes.h"
#include "contest/definitions/contestfkt.h"
#include "contest/tables/dbcontest.h"
#include "core/dates/hpdates.h"
#include "core/hooks.h"
#include "core/services/programmfkt.h"
#include "core/text/hpstrings.h"
#include "refdata/dbprefix.h"
#include "settings/setuplade.h"
#include "storage/sqlite/sqlitedriver.h"
#include "settings/setups.h"
#include "shell/logplatz.h"

#include <QDir>
#include <QHash>
#include <QPalette>
#include <QWidget>

#include <exception>
#include <optional>

namespace melvok {

namespace {

TEingContStdFormFabrik& eingContFormFabrik()
{
    static TEingContStdFormFabrik fabrik;
    return fabrik;
}

// A stored flag: the table object keeps true as 255.
ByteBool eingContFlag(bool b) { return b ? ByteBool(255) : ByteBool(0); }

char16_t eingContTyp(const TContestKopf& kopf) { return char16_t(static_cast<unsigned char>(kopf.typ)); }

QString eingContOhneBlanks(QString s) { return s.remove(QLatin1Char(' ')); }

// The six continent codes an IOTA reference begins with.
bool eingContBeginntMitKontinent(const QString& s)
{
    static const QStringList kontinente{QStringLiteral("EU"), QStringLiteral("AF"), QStringLiteral("AS"),
                                        QStringLiteral("NA"), QStringLiteral("SA"), QStringLiteral("OC")};
    return kontinente.contains(s.left(2));
}

// The contests whose station continent and entity the header keeps:
// WWDX (2), WAEDC (3), EUDX (4), WPX (5), YOTA (11) and Holyland.
bool eingContMitKontinentUndLand(char16_t typ)
{
    return typ == u'\x02' || typ == u'\x03' || typ == u'\x04' || typ == u'\x05' || typ == u'\x0b' || typ == u'H';
}

QString eingContDatumText(std::int32_t tag)
{
    return tag < 1 ? QString() : ToDates::DateToDateString(tag, QStringLiteral("dd.mm.yyyy"));
}

// A contest definition's time of day ("hh:mm:ss", a few "hh:mm").
std::int32_t eingContDefZeit(const QString& s)
{
    return ToDates::TimeStringToTime(s, s.size() <= 5 ? QStringLiteral("hh:mm") : QStringLiteral("hh:mm:ss"));
}

ToSetupEigDaten eingContEigDaten() { return oSetups ? *oSetups->getEigDaten() : ToSetupEigDaten{}; }

// The own call as the log keeps, shows and writes it: in capitals, like
// every call the log stores, whatever case it was typed (or stored) in,
// without blanks around it. The header and the settings' own call are set
// from it, and the log window's title, the files and their proposed names
// read those two.
QString eingContEigenerCall(const QString& call) { return call.trimmed().toUpper(); }

// The own locator as the log keeps, sends and compares it: in capitals,
// without the blanks around it, whatever case it was typed or stored in.
QString eingContEigenerLocator(const QString& loc) { return loc.trimmed().toUpper(); }

// The locator of a sent exchange ("59U13/JN68", "599001/JN68AB"): its
// last part behind the report that has a locator's shape (the locator
// follows the DOK, which may have one too); empty when none.
QString eingContGesendeterLocator(const QString& rsts)
{
    const QStringList teile = rsts.mid(3).split(QLatin1Char('/'));
    for (auto t = teile.crbegin(); t != teile.crend(); ++t) {
        const QString loc = t->trimmed().toUpper();
        if (eingContIstLocator(loc))
            return loc;
    }
    return QString();
}

} // namespace

QString eingContEigenerDOK(const QString& dok) { return eingContOhneBlanks(dok).toUpper(); }

void installEingContStdForm(TEingContStdFormFabrik fabrik) { eingContFormFabrik() = std::move(fabrik); }

// --- Prefix of the own call --------------------------------------------------------

TEingContPrefixDaten eingContPrefixHeute(const QString& call)
{
    TEingContPrefixDaten d;
    // Without a data folder the prefix table would be made in the current
    // folder: there is nothing to ask then.
    if (call.trimmed().isEmpty() || setupsView().getDirs()[DirDaten].isEmpty())
        return d;
    TdbPrefix tabelle(ePrefix, eTreiberSQLite);
    if (tabelle.FindePrefixHeute(call.trimmed(), false, nullptr, nullptr, nullptr, 1) != 0)
        return d;
    d.kontinent = tabelle.Continent().trimmed();
    d.dxcc = tabelle.DXCC().trimmed();
    d.waz = tabelle.WAZ().trimmed();
    d.itu = tabelle.ITU().trimmed();
    return d;
}

// --- The controller ----------------------------------------------------------------

TEingContStdCtrl::TEingContStdCtrl(char16_t contesttyp, TdbContest& dbContestKopf, TdbContest& dbContestKopfZus,
                                   TContestRec& aktContestRec)
    : contesttyp(contesttyp), m_dbKopf(dbContestKopf), m_dbKopfZus(dbContestKopfZus), m_contestRec(aktContestRec)
{
}

bool TEingContStdCtrl::execute(std::uint8_t ewie, bool ebeimEnde)
{
    const TraceKlammer trace("TEingContStdCtrl.execute");
    wie = ewie;
    beimEnde = ebeimEnde;
    bool result = false;

    if (!eingContFormFabrik()) {
        programmTrace(QStringLiteral("TEingContStdCtrl.execute: no set-up window"), 0);
        return false;
    }
    std::unique_ptr<TEingContStdAnsicht> form = eingContFormFabrik()(*this, wie, beimEnde);
    if (!form)
        return false;
    Form = form.get();

    TEingContStdCtrlRec r;
    TEingContStdCtrlZusatzRec rz;
    InitDatenRec(r);
    form->DatenInForm(r);
    // After the fill: its DOK write has put the window's DOK into the
    // header, so a new log's district answer follows the DOK shown.
    InitDatenRecZusatz(rz);
    form->DatenInFormZusatz(rz);

    // The window that follows a closing which could not store the log
    // (the closing has said so, with the reason) fails its save alike on
    // the same full disk: one close, one message.
    const bool schliessenGesagt = beimEnde && gespeichertInArbeit();
    QString fehler;
    bool gespeichert = true;
    int mr = 0;
    try {
        mr = form->ShowTransparentModal();
        result = mr == 1;
        if (mr == 1 || mr == 6) {
            form->DatenAusForm(r);
            form->DatenAusFormZusatz(rz);
            // One message for a save that fails, with the database's
            // reason of its first failed write below.
            const TDBFehlerSammlung speichern;
            gespeichert = SpeichereAlles(r, rz);
            if (!gespeichert && speichern.anzahl > 0)
                fehler = speichern.ersterText;
        }
    } catch (const std::exception& e) {
        gespeichert = false;
        fehler = QString::fromLocal8Bit(e.what());
    } catch (...) {
        gespeichert = false;
    }
    // Left without a save: the run's edit copies (the DOK, the hand-made
    // dates, the district answer the window put there) go, and the log's
    // header, supplement and definition are taken from the disk again.
    if (mr != 1 && mr != 6)
        VerwerfeEingaben();
    // A header that was not stored must not be started: the log window
    // would open on data that are not on disk.
    if (!gespeichert) {
        if (schliessenGesagt)
            programmTrace(QStringLiteral("TEingContStdCtrl.execute: not stored after the closing: ") + fehler, 0);
        else
            zeigeSpeicherFehler(fehler, mr == 1 ? QString::fromUtf8("Das Log „%1“ kann nicht gestartet werden.")
                                                      .arg(r.eName_s.trimmed())
                                                : QString());
        result = false;
    }

    GibDatenRecFrei(r);
    Form = nullptr;
    return result;
}

void TEingContStdCtrl::VerwerfeEingaben()
{
    TContestKopf kopf{};
    m_dbKopf.getRecKopf(kopf);
    // A new log that was never stored has nothing on disk to go back to.
    if (kopf.Nummer < 1)
        return;
    if (!m_dbKopf.FindByRef(kopf.Nummer))
        return;
    if (!m_dbKopfZus.FindeNr(kopf.Nummer))
        m_dbKopfZus.Clear();
    if (oContestFkt)
        oContestFkt->InitContestRec(m_contestRec, m_dbKopf, contesttyp, false, 1);
}

bool TEingContStdCtrl::gespeichertInArbeit() const
{
    TContestKopf kopf{};
    m_dbKopf.getRecKopf(kopf);
    if (kopf.Nummer < 1)
        return false;
    // The header as the disk holds it: the one in memory may carry what a
    // failed write left in it.
    TdbContest gespeichert(eContestKopf, 0, eTreiberSQLite);
    return gespeichert.FindeNr(kopf.Nummer) && gespeichert.neuRecContestKopf._InArbeit != 0;
}

bool TEingContStdCtrl::PlatzZumStarten(const QString& name) const
{
    const QString grund = zuWenigPlatzFuerEinLog();
    if (grund.isEmpty())
        return true;
    userDialogs().hpFehler(QString::fromUtf8("Das Log „%1“ kann nicht gestartet werden; die Eingaben bleiben stehen.")
                               .arg(name.trimmed())
                           + QStringLiteral("\n\n") + grund);
    return false;
}

void TEingContStdCtrl::zeigeSpeicherFehler(const QString& grund, const QString& wasNicht) const
{
    QString text = QString::fromUtf8("Die Contest-Daten konnten nicht gespeichert werden.");
    if (!wasNicht.isEmpty())
        text = wasNicht + QStringLiteral("\r\n") + text;
    if (!m_stationsdateiFehler.isEmpty())
        text += QStringLiteral("\r\n")
                + QString::fromUtf8("Die Datei \"%1\" für den Stationstext kann nicht geschrieben werden; "
                                    "die Contest-Daten bleiben, wie sie waren.")
                      .arg(QDir::toNativeSeparators(m_stationsdateiFehler));
    if (!grund.isEmpty())
        text += QStringLiteral("\r\n") + grund;
    userDialogs().hpFehler(text);
}

bool TEingContStdCtrl::SpeichereAlles(const TEingContStdCtrlRec& r, const TEingContStdCtrlZusatzRec& rz)
{
    m_stationsdateiFehler.clear();
    TContestKopf kopf{};
    m_dbKopf.getRecKopf(kopf);
    TContestKopfZus zus{};
    m_dbKopfZus.getRecKopfZus(zus);
    const bool kopfNeu = kopf.Nummer == 0;
    const bool zusNeu = zus.Nummer == 0;
    // The save sets the settings in memory as it goes (the own station,
    // the call, the contest settings, the UTC offset); a save that fails
    // puts them back, so the program does not run on values the log and
    // the stored settings do not hold.
    const bool utcAutoVorher = UTCAutomatisch;
    const std::int32_t utcVersatzVorher = UTCVersatzStunden;
    std::optional<ToSetupEigDaten> eigVorher;
    std::optional<ToSetupContest> contestVorher;
    hpstring<17> callVorher{};
    if (oSetups) {
        eigVorher = *oSetups->getEigDaten();
        contestVorher = *oSetups->getContest();
        callVorher = oSetups->GlobCall_;
    }
    auto einstellungenZurueck = [&] {
        UTCAutomatisch = utcAutoVorher;
        UTCVersatzStunden = utcVersatzVorher;
        if (oSetups && eigVorher && contestVorher) {
            oSetups->setEigDaten(*eigVorher);
            oSetups->setContest(*contestVorher);
            oSetups->GlobCall_ = callVorher;
        }
    };
    // Header and supplement lie in one database: one batch holds both.
    TdbTransaktion batch(m_dbKopf);
    if (!batch.gestartet())
        return false;
    // The save turns the run's wie to 1 (a later save changes the row it
    // added): a save that fails added none, so a later one adds it.
    const std::uint8_t wieVorher = wie;
    auto nichtGespeichert = [&] {
        batch.rollback();
        neueNummernZurueck(kopfNeu, zusNeu);
        einstellungenZurueck();
        wie = wieVorher;
    };
    bool ok = false;
    try {
        ok = SpeichereDatenRec(r) && SpeichereDatenRecZusatz(rz) && batch.commit();
    } catch (...) {
        nichtGespeichert();
        throw;
    }
    if (!ok) {
        nichtGespeichert();
        return false;
    }
    // The own station's name and address entered here live in the settings,
    // a database of their own: store them now, not only when the program
    // ends, so a crash or a power cut during the contest does not take them.
    // A store that fails says so itself; the log's data are on disk anyway.
    if (!SpeichereSetupsInDB())
        programmTrace(QStringLiteral("TEingContStdCtrl.SpeichereAlles: settings not stored"), 0);
    return true;
}

std::int32_t TEingContStdCtrl::getDBRef() { return std::int32_t(m_dbKopf.getWorkRefNr()); }

void TEingContStdCtrl::GibDatenRecFrei(TEingContStdCtrlRec& r)
{
    r.eTeilnahmeart_ts.reset();
    r.tsukwbaender.reset();
}

bool TEingContStdCtrl::istLDK(char typ) const
{
    return typ == 'A' || m_contestRec.MultiSet.contains(eMultiLDK);
}

// --- InitDatenRec ------------------------------------------------------------------

void TEingContStdCtrl::InitDatenRec(TEingContStdCtrlRec& r)
{
    const TraceKlammer trace("TEingContStdCtrl.InitDatenRec");
    r = TEingContStdCtrlRec{};
    const ToSetupEigDaten eig = eingContEigDaten();
    const TContestRec& c = m_contestRec;

    // 1. The header: a new one preset from the own station, or the current.
    TContestKopf kopf{};
    if (wie == 0) {
        m_dbKopf.Clear();
        m_dbKopfZus.Clear();
        m_dbKopf.getRecKopf(kopf);
        kopf.MLOC = eingContEigenerLocator(eig.EigLoc.str()).left(6);
        kopf.Call = (oSetups ? oSetups->GetGlobCall(false, false) : setupsView().globCall()).trimmed().left(12);
        kopf.EinMann = eingContFlag(true);
        kopf.PunktepKm = 1;
        kopf.typ = char(contesttyp);
        kopf.DatumAuto = eingContFlag(true);
        kopf.ZeitAuto = eingContFlag(true);
        kopf.Kategorie = 'D';
        if (contesttyp != u'0')
            kopf.stdInsideDL_ukwExchangeTyp = 1;
    } else {
        m_dbKopf.getRecKopf(kopf);
    }

    // 2. The contest period from the definition where the header has none.
    // A stored log's end time of 0 is midnight, which the operator typed:
    // it is kept and shown as 00:00 (only a new log's 0 is none).
    const bool gespeichert = wie != 0 && kopf.Nummer >= 1;
    if (kopf.DatumVon == 0 && !c.DatumVon.isEmpty())
        kopf.DatumVon = ToDates::DateStringToDate(c.DatumVon.str(), QStringLiteral("dd.mm.yyyy"));
    if (kopf.DatumBis == 0 && !c.Datumbis.isEmpty())
        kopf.DatumBis = ToDates::DateStringToDate(c.Datumbis.str(), QStringLiteral("dd.mm.yyyy"));
    if ((kopf.ZeitVon == -1 || wie == 0) && !c.zeitvon.isEmpty())
        kopf.ZeitVon = eingContDefZeit(c.zeitvon.str());
    if ((gespeichert ? kopf.ZeitBis < 0 : kopf.ZeitBis == 0) && !c.zeitbis.isEmpty())
        kopf.ZeitBis = eingContDefZeit(c.zeitbis.str());
    m_dbKopf.setRec(kopf);
    m_dbKopf.getRecKopf(kopf);

    TContestKopfZus zus{};
    m_dbKopfZus.getRecKopfZus(zus);

    // 3. The fields.
    r.eCall_s = eingContEigenerCall(kopf.Call.str());
    r.eCall_e = true;
    r.eSWL_s = eig.SWLNr;
    r.eName_s = kopf.Name.str();
    r.ecname_s = eig.Name_;
    r.estrasse_s = eig.VStrasse.str();
    const QString ort = eig.VOrt.str();
    const int blank = ort.indexOf(QLatin1Char(' '));
    if (blank >= 0) {
        r.eplz_s = ort.left(blank);
        r.eort_s = ort.mid(blank + 1);
    } else {
        r.eort_s = ort;
    }
    r.eLand_s = eig.VLand.str();
    r.eemail_s = eig.VEMail.str();
    bool kopfGeaendert = false;
    r.eLoc_s = ladeLocator(kopf, kopfGeaendert);
    r.edok_s = ladeDOK(kopf, kopfGeaendert);
    if (kopfGeaendert) {
        m_dbKopf.setRec(kopf);
        m_dbKopf.getRecKopf(kopf);
    }
    r.leDOK_s = dokBeschriftung();

    r.edatumvon_s = eingContDatumText(kopf.DatumVon);
    r.ezeitvon_s = ToDates::TimeToTimeString(kopf.ZeitVon, QStringLiteral("hh:mm"));
    r.edatumbis_s = eingContDatumText(kopf.DatumBis);
    r.ezeitbis_s = kopf.ZeitBis < (gespeichert ? 0 : 1) ? QString()
                                                        : ToDates::TimeToTimeString(kopf.ZeitBis, QStringLiteral("hh:mm"));
    r.eqslw_s = kopf.kqslw ? QString(QChar::fromLatin1(kopf.kqslw)) : QString();
    r.eqslr_s = kopf.kqslr ? QString(QChar::fromLatin1(kopf.kqslr)) : QString();
    r.edatumauto_c = kopf.DatumAuto != 0;
    r.ezeitauto_c = kopf.ZeitAuto != 0;
    r.eaktrsts_c = kopf.RSTs_vorgeben == 0;
    r.eaktrstr_c = kopf.RSTr_vorgeben == 0;
    r.eBandauto_c = c.ZeitBandAuto && kopf.stdBandauto_ukwmultityp != 0;
    r.eDatumauto_e = kopf.nurCall == 0;
    r.ezeitauto_e = kopf.nurCall == 0;
    r.ebandauto_e = kopf.nurCall == 0;
    r.ebandauto_v = c.ZeitBandAuto && c.BandBisZeit[1].band[1] != 0;
    r.eaktrsts_e = true;
    r.eaktrstr_e = true;
    r.cPrefixmenue_c = kopf.MitPrefixMenue != 0;
    r.crstsnichtsperren_c = kopf.NutzeZus ? zus.stdshowRSTs != 0 : kopf.stdeigenbau_ukwrstsnichtsperren != 0;
    r.cdoppelqso_c = kopf.doppelqso < 2;
    r.clfdnummerauto_c = true;
    r.groupProgramm_notv = false;
    if (wie != 0) {
        r.rZeitUTC_c = UTCVersatzStunden == 0;
        r.rZeitOrt_c = !r.rZeitUTC_c;
    }
    r.grouputc_notv = false;
    r.btnstart_s = QStringLiteral("Contest starten");

    QStringList kategorien;
    for (int i = 1; i <= c.Kategorien.size(); ++i) {
        const QString s = c.Kategorien[i].s.str();
        if (!s.isEmpty())
            kategorien << s;
    }
    r.eTeilnahmeart_e = kopf.Teilnahmeart == 0;
    if (kopf.Teilnahmeart == 0)
        r.eTeilnahmeart_i = kategorien.size() == 1 ? 0 : -1;
    else
        r.eTeilnahmeart_i = int(kopf.Teilnahmeart) - 1;
    r.eTeilnahmeart_ts = kategorien;
    r.tsukwbaender = QStringList();

    r.grouputc_e = true;
    r.rzeitort_e = true;
    r.rzeitutc_e = true;
    r.clfdnummerauto_v = true;
    r.moduslive = 0;
    r.btnStart_v = !beimEnde;
    r.nmeldungenunterdruecken_b = !(oSetups && oSetups->getContest()->MeldungenUnterdruecken);

    // 4. An existing log: does it hold QSOs?
    r.btnDruck_v = false;
    if (wie != 0 && kopf.Nummer >= 1) {
        TdbContest qsos(kopf.QSOStruktur != 0 ? eContestQSOVar : eContestQSO, kopf.Nummer, eTreiberSQLite);
        if (qsos.Zaehle({}, QStringLiteral("*")) > 0) {
            r.btnstart_s = QString::fromUtf8("Contest-Log öffnen");
            r.btnDruck_v = true;
        }
    }

    // 5. The summary figures.
    fuelleZahlen(r, kopf);
}

// --- SpeichereDatenRec ---------------------------------------------------------------

bool TEingContStdCtrl::SpeichereDatenRec(const TEingContStdCtrlRec& r)
{
    const TraceKlammer trace("TEingContStdCtrl.SpeichereDatenRec");

    // 1. Name, call and the header's exchange value.
    TContestKopf kopf{};
    m_dbKopf.getRecKopf(kopf);
    // Blanks around the name would follow it into the window title, the
    // notes file's name and the list's search by name.
    QString name = r.eName_s.trimmed();
    if (!name.isEmpty() && name[0] >= QLatin1Char('a') && name[0] <= QLatin1Char('z'))
        name[0] = name[0].toUpper();
    kopf.Name = name;
    kopf.Call = eingContEigenerCall(r.eCall_s);
    if (oSetups)
        oSetups->GlobCall_ = kopf.Call.str();
    speichereDOK(r.edok_s, kopf);

    // 2. The own station. The locator is the log's own, as the DOK is: its
    // header keeps it, and the station keeps it too, for the next new log.
    ToSetupEigDaten eig = eingContEigDaten();
    const QString loc = eingContEigenerLocator(r.eLoc_s);
    eig.EigLoc = loc;
    kopf.MLOC = loc.left(6);
    eig.SWLNr = r.eSWL_s;
    eig.Name_ = r.ecname_s;
    eig.VOrt = r.eplz_s + QLatin1Char(' ') + r.eort_s;
    eig.VStrasse = r.estrasse_s;
    eig.VLand = r.eLand_s;
    if (eingContTyp(kopf) != u'0') {
        const QString ort = eig.VOrt.str();
        const int blank = ort.indexOf(QLatin1Char(' '));
        kopf.stdPLZ_ukwmodevorgabe = blank >= 0 ? ort.left(blank) : ort;
    }
    speichereEigenenDOK(r.edok_s, kopf, eig);
    eig.VEMail = r.eemail_s;
    if (oSetups)
        oSetups->setEigDaten(eig);

    // 3. Period, switches and category.
    kopf.DatumVon = ToDates::DateStringToDate(r.edatumvon_s, QStringLiteral("dd.mm.yyyy"));
    kopf.ZeitVon = ToDates::TimeStringToTime(r.ezeitvon_s, QStringLiteral("hh:mm"));
    kopf.DatumBis = ToDates::DateStringToDate(r.edatumbis_s, QStringLiteral("dd.mm.yyyy"));
    kopf.ZeitBis = ToDates::TimeStringToTime(r.ezeitbis_s, QStringLiteral("hh:mm"));
    kopf.Kategorie = 'D';
    kopf.ZeitAuto = eingContFlag(r.ezeitauto_c);
    kopf.DatumAuto = eingContFlag(r.edatumauto_c);
    if (eingContTyp(kopf) != u'0')
        kopf.stdBandauto_ukwmultityp = r.eBandauto_c ? 1 : 0;
    kopf.RSTr_vorgeben = eingContFlag(!r.eaktrstr_c);
    kopf.RSTs_vorgeben = eingContFlag(!r.eaktrsts_c);
    kopf.MitPrefixMenue = eingContFlag(r.cPrefixmenue_c);
    kopf.kqslw = r.eqslw_s.isEmpty() ? 0 : char(r.eqslw_s[0].toLatin1());
    kopf.kqslr = r.eqslr_s.isEmpty() ? 0 : char(r.eqslr_s[0].toLatin1());
    kopf.Teilnahmeart = std::uint8_t(r.eTeilnahmeart_i + 1);

    // 4. The UTC offset: 0 on a computer that runs on UTC, else the whole
    // hours of its time zone. UTC itself is always read from the clock.
    // The choice is the settings' switch too: with the offset following
    // the time zone the settings would store (and load) the zone's hours,
    // and after a restart the computer would no longer run on UTC.
    if (r.rZeitUTC_c) {
        UTCAutomatisch = false;
        UTCVersatzStunden = 0;
    } else {
        if (r.rZeitOrt_c)
            UTCAutomatisch = true;
        UTCVersatzStunden = m_contestRec.UTCVersatz;
    }

    // 5. The station's continent and entity.
    const char16_t typ = eingContTyp(kopf);
    if (typ == u'\x07' || eingContMitKontinentUndLand(typ)) {
        const TEingContPrefixDaten p =
            eingContPrefixHeute(oSetups ? oSetups->GetGlobCall(false, false) : kopf.Call.str());
        kopf.ODXLoc = p.kontinent;
        if (typ != u'\x07')
            kopf.ANT = p.dxcc;
    }

    // 6. Duplicates and the locked reports.
    m_dbKopf.setRec(kopf);
    m_dbKopf.getRecKopf(kopf);
    kopf.doppelqso = r.cdoppelqso_c ? 1 : 2;
    if (kopf.NutzeZus == 0)
        kopf.stdeigenbau_ukwrstsnichtsperren = eingContFlag(r.crstsnichtsperren_c);
    m_dbKopf.setRec(kopf);

    // 7. Store header and supplement, in one batch: a new log gets both
    // rows or neither.
    if (!speichereKopfUndZusatz(kopf, r.crstsnichtsperren_c))
        return false;

    // 8. Contest settings.
    if (oSetups) {
        ToSetupContest cs = *oSetups->getContest();
        if (r.clfdnummerauto_c) {
            cs.NaechsteLfdNr = 0;
        } else {
            bool ok = false;
            const int n = r.elfdnummer_s.trimmed().toInt(&ok);
            cs.NaechsteLfdNr = (ok && n >= 0 && n <= 9999) ? n : 0;
        }
        cs.ModusLive = r.moduslive;
        cs.MeldungenUnterdruecken = !r.nmeldungenunterdruecken_b;
        oSetups->setContest(cs);
    }

    // 9. The definition follows the stored header.
    wie = 1;
    if (oContestFkt)
        oContestFkt->InitContestRec(m_contestRec, m_dbKopf, contesttyp, true, 1);
    StartMitLive = r.moduslive;
    return true;
}

void TEingContStdCtrl::neueNummernZurueck(bool kopfNeu, bool zusNeu)
{
    if (kopfNeu) {
        TContestKopf kopf{};
        m_dbKopf.getRecKopf(kopf);
        kopf.Nummer = 0;
        m_dbKopf.setRec(kopf);
    }
    if (zusNeu) {
        TContestKopfZus zus{};
        m_dbKopfZus.getRecKopfZus(zus);
        zus.Nummer = 0;
        m_dbKopfZus.setRec(zus);
    }
}

bool TEingContStdCtrl::speichereKopfUndZusatz(TContestKopf kopf, bool rstsNichtSperren)
{
    TdbTransaktion batch(m_dbKopf);
    if (!batch.gestartet())
        return false;
    TContestKopfZus zus{};
    if (wie != 0) {
        if (kopf.Nummer >= 1) {
            // Written onto its own row only.
            if (!m_dbKopf.FindByRef(kopf.Nummer))
                return false;
            m_dbKopf.setRec(kopf);
            if (!m_dbKopf.Change(eDBChangeStd))
                return false;
        } else {
            m_dbKopf.Clear();
        }
        m_dbKopfZus.getRecKopfZus(zus);
        zus.stdshowRSTs = eingContFlag(rstsNichtSperren);
        m_dbKopfZus.setRec(zus);
        if (zus.Nummer >= 1) {
            if (!m_dbKopfZus.FindeNr(zus.Nummer))
                return false;
            m_dbKopfZus.setRec(zus);
            if (!m_dbKopfZus.Change(eDBChangeStd))
                return false;
        } else {
            m_dbKopfZus.Clear();
        }
        return batch.commit();
    }

    const bool kopfNeu = kopf.Nummer == 0;
    m_dbKopfZus.getRecKopfZus(zus);
    const bool zusNeu = zus.Nummer == 0;
    bool ok = !kopfNeu || m_dbKopf.Add(eDBAddStd);
    if (ok && zusNeu) {
        m_dbKopf.getRecKopf(kopf);
        zus.Nummer = kopf.Nummer;
        zus.stdshowRSTs = eingContFlag(rstsNichtSperren);
        m_dbKopfZus.setRec(zus);
        ok = m_dbKopfZus.Add(eDBAddStd);
    }
    ok = ok && batch.commit();
    if (!ok) {
        batch.rollback();
        // Nothing of the new log was stored: a later save adds it again.
        neueNummernZurueck(kopfNeu, zusNeu);
    }
    return ok;
}

// --- Exchange field rules ------------------------------------------------------------

QString TEingContStdCtrl::dokBeschriftung() const
{
    QString s = QStringLiteral("DOK");
    if (m_contestRec.MultiSet.contains(eMultiArea))
        s = QStringLiteral("Area");
    if (m_contestRec.MultiSet.contains(eMultiLDK))
        s = QStringLiteral("LDK");
    switch (contesttyp) {
    case u'A': s = QStringLiteral("LDK"); break;
    case u'\x07': s = QStringLiteral("ITU/HQ"); break;
    case u'\x02': s = QStringLiteral("CQ-Z."); break;
    case u'\x04': s = QStringLiteral("EUR"); break;
    case u'\x0f': s = QStringLiteral("State US,VE,XE"); break;
    case u'\x15': s = QStringLiteral("IOTA"); break;
    default: break;
    }
    return s;
}

QString TEingContStdCtrl::ladeDOK(TContestKopf& kopf, bool& kopfGeaendert)
{
    const ToSetupEigDaten eig = eingContEigDaten();
    const char16_t typ = eingContTyp(kopf);
    QString dok = istLDK(kopf.typ) ? kopf.LDK.str() : eingContOhneBlanks(kopf.DOK.str());

    if (typ == u'4' || istLDK(kopf.typ))
        return eig.VLDK.str();
    if (typ == u'\x07') {
        if (dok.isEmpty()) {
            const TEingContPrefixDaten p = eingContPrefixHeute(oSetups ? oSetups->GetGlobCall(false, false) : kopf.Call.str());
            dok = p.itu;
            kopf.ODXLoc = p.kontinent;
            kopfGeaendert = true;
        }
        return dok;
    }
    if (typ == u'\x02') {
        if (dok.isEmpty()) {
            const TEingContPrefixDaten p = eingContPrefixHeute(oSetups ? oSetups->GetGlobCall(false, false) : kopf.Call.str());
            dok = p.waz;
            kopf.ODXLoc = p.kontinent;
            kopf.ANT = p.dxcc;
            kopfGeaendert = true;
        }
        return dok;
    }
    if (eingContMitKontinentUndLand(typ)) {
        const TEingContPrefixDaten p = eingContPrefixHeute(oSetups ? oSetups->GetGlobCall(false, false) : kopf.Call.str());
        kopf.ODXLoc = p.kontinent;
        kopf.ANT = p.dxcc;
        kopfGeaendert = true;
        return dok;
    }
    if (typ == u'\x15') {
        const QString iota = eig.VExCall[3].str();
        return eingContBeginntMitKontinent(iota) ? iota : QString();
    }
    // The DOK a log was made with is part of its exchange: every QSO sent
    // it (NM where it has none), and its points and repeats were judged by
    // it. A stored log keeps it, an empty one too; the own station's DOK
    // fills only a new log.
    const bool neu = wie == 0 || kopf.Nummer < 1;
    return eingContEigenerDOK(dok.isEmpty() && neu ? eig.VDOK.str() : dok);
}

QString TEingContStdCtrl::ladeLocator(TContestKopf& kopf, bool& kopfGeaendert) const
{
    const QString eigener = eingContEigenerLocator(kopf.MLOC.str());
    if (!eigener.isEmpty())
        return eigener;
    const QString station = eingContEigenerLocator(eingContEigDaten().EigLoc.str());
    if (wie == 0 || kopf.Nummer < 1)
        return station;
    // A log stored without one, in a category that sends none (an HF or a
    // listener's log), keeps none: the station's locator is another log's.
    if (kopf.Teilnahmeart != 0 && !ContestSendetLocator(m_contestRec))
        return QString();
    // A log stored by an older version keeps no locator of its own: it is
    // the one its QSOs were sent with (the one most of them sent, the
    // first of equals), so that the log goes on sending what it sent. The
    // station's locator stands for it where it lies in that square. The
    // edit copy takes it, so the log window's exchange follows it.
    TdbContest qsos(kopf.QSOStruktur != 0 ? eContestQSOVar : eContestQSO, kopf.Nummer, eTreiberSQLite);
    QStringList reihe;
    QHash<QString, int> anzahl;
    for (bool da = qsos.Erste(qsos.getHauptKeyNr(), eDBLimitAll); da; da = qsos.Naechste(false, true)) {
        const QString loc = eingContGesendeterLocator(qsos.clRSTs());
        if (loc.isEmpty())
            continue;
        if (!anzahl.contains(loc))
            reihe << loc;
        ++anzahl[loc];
    }
    QString gesendet;
    for (const QString& loc : reihe)
        if (gesendet.isEmpty() || anzahl.value(loc) > anzahl.value(gesendet))
            gesendet = loc;
    if (gesendet.isEmpty())
        return station;
    const QString loc = station.startsWith(gesendet) && eingContIstLocator(station) ? station : gesendet;
    kopf.MLOC = loc.left(6);
    kopfGeaendert = true;
    return loc;
}

void TEingContStdCtrl::speichereDOK(const QString& wert, TContestKopf& kopf) const
{
    if (istLDK(kopf.typ))
        kopf.LDK = wert.left(3);
    else if (eingContTyp(kopf) == u'\x15')
        kopf.ANT = QString(wert).remove(QLatin1Char('-'));
    else
        kopf.DOK = eingContEigenerDOK(wert);
}

void TEingContStdCtrl::speichereEigenenDOK(const QString& wert, const TContestKopf& kopf, ToSetupEigDaten& eig) const
{
    const char16_t typ = eingContTyp(kopf);
    if (typ == u'4' || istLDK(kopf.typ)) {
        eig.VLDK = wert.left(3);
    } else if (typ == u'\x15') {
        const QString iota = QString(wert).remove(QLatin1Char('-'));
        if (eingContBeginntMitKontinent(iota))
            eig.VExCall[3] = iota;
    } else if (typ == u'\x07' || typ == u'\x02' || typ == u'\x04') {
        // zones and the continent belong to the log, not to the own data
    } else {
        eig.VDOK = eingContEigenerDOK(wert);
    }
}

// --- Category choice and services ------------------------------------------------------

void TEingContStdCtrl::Anpassung_nach_AuswahlTeilnahmeArt(int i, QString& dok, QString& datumvon, QString& datumbis,
                                                           QString& zeitvon, QString& zeitbis,
                                                           bool teilnahmeclicksperre)
{
    const TraceKlammer trace("TEingContStdCtrl.Anpassung_nach_AuswahlTeilnahmeArt");
    const TContestRec& c = m_contestRec;

    if (contesttyp == u'W' && c.SWLMode && !teilnahmeclicksperre)
        userDialogs().hpHinweis(QStringLiteral("WAG-Contest"), QStringLiteral("SWL-Mode"),
                                QString::fromUtf8("Bei diesem Contest können SWL-QSOs geloggt werden. Die "
                                                  "Multiplikator-Berechnung erfolgt jedoch nicht mit dem Programm, "
                                                  "sondern durch die Auswertesoftware des Veranstalters."),
                                false);
    if (contesttyp == u'J' && i == 4 && !teilnahmeclicksperre) {
        const TContestCodeZeile* zeile = contestCodeZeile(u'J');
        userDialogs().hpHinweis(zeile ? QString::fromUtf8(zeile->name) : QStringLiteral("Hamburg Contest"),
                                QStringLiteral("Vorbereitung"),
                                QString::fromUtf8("Legen Sie für jedes gewünschte Band bereits vor dem Contest ein "
                                                  "eigenes Log an."),
                                false);
    }

    // A category tied to a time slot presets the period, except the parts
    // the operator typed by hand (the bits of DatumZeitFest).
    if (i >= 0 && i + 1 <= c.Kategorien.size()) {
        const int n = c.Kategorien[i + 1].BandBisZeitRef;
        if (n >= 1 && n <= c.BandBisZeit.size()) {
            const TBandBisZeit slot = c.BandBisZeit[n];
            TContestKopf kopf{};
            m_dbKopf.getRecKopf(kopf);
            const std::uint8_t fest = kopf.DatumZeitFest;
            if (!(fest & 1))
                datumvon = slot.Datumvon.str();
            if (!(fest & 2))
                datumbis = slot.Datumbis.isEmpty() ? slot.Datumvon.str() : slot.Datumbis.str();
            if (!(fest & 4))
                zeitvon = slot.zeitvon.str();
            if (!(fest & 8))
                zeitbis = slot.zeitbis.str();
        }
    }

    if (contesttyp == u'\x07')
        dok = i == -1 ? QStringLiteral("ITU/HQ") : i == 7 ? QStringLiteral("IARU-HQ") : QStringLiteral("ITU");
}

void TEingContStdCtrl::zeigecontestregeln(std::uint8_t teilnahmeart)
{
    if (oContestFkt)
        (void)oContestFkt->ZeigeContestRegeln(contesttyp, teilnahmeart, false);
}

void TEingContStdCtrl::HinweisWebabfrage()
{
    if (webhinweis)
        return;
    if (oContestFkt)
        oContestFkt->HinweisWebAbfrage();
    webhinweis = true;
}

void TEingContStdCtrl::getDOKBezeichnung(const QString& call, QString& result) const
{
    result = oContestFkt ? oContestFkt->getDOKBezeichnung(call) : QStringLiteral("Gebiet");
}

bool TEingContStdCtrl::SpeichernUndInit()
{
    if (!Form)
        return false;
    TEingContStdCtrlRec r;
    TEingContStdCtrlZusatzRec rz;
    Form->DatenAusForm(r);
    Form->DatenAusFormZusatz(rz);
    QString fehler;
    bool ok = false;
    {
        // One message for a save that fails, with the database's reason of
        // its first failed write below.
        const TDBFehlerSammlung speichern;
        try {
            ok = SpeichereAlles(r, rz);
        } catch (const std::exception& e) {
            fehler = QString::fromLocal8Bit(e.what());
        }
        if (!ok && fehler.isEmpty())
            fehler = speichern.ersterText;
    }
    GibDatenRecFrei(r);
    if (!ok) {
        // The window keeps what was typed: filled again, it would show the
        // stored values (and the settings the failed save put back), and
        // the operator's changes would be gone.
        zeigeSpeicherFehler(fehler, QString::fromUtf8("Es wird nichts gedruckt oder exportiert; die Eingaben "
                                                      "bleiben im Fenster stehen."));
        return false;
    }
    InitDatenRec(r);
    InitDatenRecZusatz(rz);
    Form->DatenInForm(r);
    Form->DatenInFormZusatz(rz);
    GibDatenRecFrei(r);
    return true;
}

void TEingContStdCtrl::AddFehler(QWidget* c, const QString& s, bool abbruch)
{
    Fehler.push_back(TFehlerRec{c, s, abbruch});
}

bool TEingContStdCtrl::ZeigeFehler()
{
    if (Fehler.empty())
        return false;
    QStringList namen;
    bool abbruch = false;
    for (const TFehlerRec& f : Fehler) {
        namen << f.s;
        abbruch = abbruch || f.abbruch;
        if (f.c) {
            // The missing entry stands out until the window refills it.
            QPalette pal = f.c->palette();
            pal.setColor(QPalette::Base, QColor(255, 200, 200));
            f.c->setPalette(pal);
        }
    }
    userDialogs().hpAchtung(QStringLiteral("Eingabe in folgende Felder notwendig:") + QStringLiteral("\r\n")
                            + namen.join(QStringLiteral(", ")));
    return abbruch;
}

// --- The module object's run ---------------------------------------------------------------

bool eingContStdAusfuehren(char16_t contesttyp, std::uint8_t wie, bool beimEnde, TdbContest& dbContestKopf,
                           TdbContest& dbContestKopfZus, TContestRec& aktContestRec, std::int32_t& dbRef,
                           std::uint8_t& startMitLive)
{
    TEingContStdCtrl ctrl(contesttyp, dbContestKopf, dbContestKopfZus, aktContestRec);
    const bool gestartet = ctrl.execute(wie, beimEnde);
    if (gestartet) {
        dbRef = ctrl.getDBRef();
        startMitLive = ctrl.StartMitLive;
    }
    return gestartet;
}

} // namespace melvok
