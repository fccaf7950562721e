// The club-station lists: entry window and storing with the settings.
#include "shell/clubstationsdlg.h"

#include "contest/definitions/clubstationen.h"
#include "core/text/hpstrings.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/meldungen.h"
#include "ui/forms/formbauer.h"

#include <QLabel>
#include <QRegularExpression>

#include <iterator>

namespace melvok {

// Keeps the club-station call lists in step between three places: the lists in memory, one
// registry value per list, and one edit line per list in a modal window. Loading and the window's
// OK both split text with the same parser, and storing and filling the window both join the calls
// with one blank, so what is written reads back alike. The order of kAlleClubStationsListen ties
// the edit lines to their lists.
QString clubStationsSchluessel() { return QStringLiteral("Software\\Ostrel\\Orvalis\\Contest\\ClubStationen"); }

QStringList clubStationsZeileLesen(const QString& zeile)
{
    static const QRegularExpression trenner(QStringLiteral("[\\s,]+"));
    // A run of separators counts as one and empty parts are dropped, so "A1, B2 ," gives A1 and
    // B2, and a blank line gives an empty list.
    return zeile.split(trenner, Qt::SkipEmptyParts);
}

void LadeClubStationsListen()
{
    // Without the settings object the lists in memory stay as they are; they are not emptied.
    if (!oStrings)
        return;
    for (ClubStationsListe liste : kAlleClubStationsListen) {
        // An emptied list is stored as an empty value, which reads as none.
        QString wert;
        if (!oStrings->LeseRegistryStringPrim(clubStationsSchluessel(), ClubStationsListenName(liste), wert))
            wert.clear();
        setClubStationen(liste, clubStationsZeileLesen(wert));
    }
}

bool SpeichereClubStationsListen()
{
    if (!oStrings)
        return false;
    bool ok = true;
    // The write stands left of the &&, so one failed list does not keep the later ones from being
    // written.
    for (ClubStationsListe liste : kAlleClubStationsListen)
        ok = oStrings->SchreibeRegistryStringPrim(clubStationsSchluessel(), ClubStationsListenName(liste),
                                                  ClubStationen(liste).join(QLatin1Char(' ')), 0)
             && ok;
    return ok;
}

TClubStationsForm::TClubStationsForm(QWidget* owner) : ThpForm(owner, false)
{
    setObjectName(QStringLiteral("ClubStationsForm"));
    setWindowTitle(QStringLiteral("Club-Stationen der Veranstalter"));
    BorderStyle = bsDialog;
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setzeEigeneSchrift(this, QFont(QStringLiteral("Arial"), 9));

    const int zeilen = int(std::size(kAlleClubStationsListen));
    const int zeilenHoehe = 25;
    const int oben = 48;
    lHinweis = erzeugeKomponente<QLabel>(this, nullptr, QStringLiteral("lHinweis"), QRect(8, 6, 484, 36));
    lHinweis->setWordWrap(true);
    lHinweis->setText(QString::fromUtf8("Rufzeichen aus der diesjährigen Ausschreibung, getrennt durch Leerzeichen "
                                        "oder Kommas. Eine leere Zeile leert die Liste."));
    for (int i = 0; i < zeilen; ++i) {
        const QString name = ClubStationsListenName(kAlleClubStationsListen[i]);
        auto* l = erzeugeKomponente<QLabel>(this, nullptr, QStringLiteral("l") + name,
                                            QRect(8, oben + i * zeilenHoehe + 3, 140, 15));
        l->setText(name);
        auto* e = erzeugeKomponente<ThpEdit>(this, nullptr, QStringLiteral("e") + name,
                                             QRect(150, oben + i * zeilenHoehe, 342, 21));
        l->setBuddy(e);
        lListe.push_back(l);
        eListe.push_back(e);
    }
    // The button row follows the number of lists: four lines would put it at 48 + 4 * 25 + 8 = 156
    // and make the window 194 high.
    const int unten = oben + zeilen * zeilenHoehe + 8;
    // The lists are taken over first; the click then closes with OK.
    btnOK = erzeugeKnopf(this, nullptr, QStringLiteral("btnOK"), QRect(292, unten, 96, 30),
                         bkOK, QStringLiteral("OK"), mrNone);
    btnOK->OnClick = [this] { btnOKClick(); };
    btnAbbruch = erzeugeKomponente<ThpBitBtn>(this, nullptr, QStringLiteral("btnAbbruch"),
                                              QRect(396, unten, 96, 30));
    btnAbbruch->SethpKind(bkCancel);
    btnAbbruch->setText(QStringLiteral("Abbrechen"));
    setzeClientGroesse(this, 500, unten + 38);
    verketteTabOrder(this);
    erzeugungsMuster(this, false, true);
    // Needs eListe complete, so it comes after the loop that creates the lines.
    DatenInForm();
}

void TClubStationsForm::DatenInForm()
{
    for (std::size_t i = 0; i < eListe.size(); ++i)
        eListe[i]->SetValue(ClubStationen(kAlleClubStationsListen[i]).join(QLatin1Char(' ')));
}

bool TClubStationsForm::DatenAusForm()
{
    for (std::size_t i = 0; i < eListe.size(); ++i) {
        QString zeile;
        eListe[i]->GetValue(zeile);
        // Each list changes in memory before anything is stored, so a failed store still leaves
        // the new calls in use.
        setClubStationen(kAlleClubStationsListen[i], clubStationsZeileLesen(zeile));
    }
    return SpeichereClubStationsListen();
}

void TClubStationsForm::btnOKClick()
{
    if (!DatenAusForm() && oMessages)
        oMessages->hpFehler(QStringLiteral("Die Club-Stationen konnten nicht gespeichert werden."));
    // The window closes with mrOk even after a failed store, because the lists in memory have been
    // taken over by then.
    done(mrOk);
}

bool ZeigeClubStationsListen(QWidget* owner)
{
    TClubStationsForm f(owner);
    // Lists change only through btnOKClick, so leaving the window by "Abbrechen" keeps them
    // untouched.
    return f.ShowTransparentModal(owner) == mrOk;
}

} // namespace melvok
