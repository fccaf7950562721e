// The set-up window: its components, the view records in and out, and the
// handlers of its buttons, fields and the print menu.
#include "shell/eingcontform.h"

#include "contest/definitions/contestfkt.h"
#include "contest/tables/dbcontest.h"
#include "core/services/programmfkt.h"
#include "refdata/baender.h"
#include "refdata/dbcall.h"
#include "shell/clubstationsdlg.h"
#include "shell/druckcontest.h"
#include "storage/sqlite/sqlitedriver.h"
#include "ui/controls/hpbitbtn.h"
#include "ui/controls/hpedit.h"
#include "ui/controls/hppanel.h"
#include "ui/controls/meldungen.h"
#include "ui/forms/formbauer.h"
#include "ui/forms/layoutbasis.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <cmath>
#include <utility>

namespace melvok {

namespace {

// The mark of a missing entry: red 255, green 128, blue 128.
constexpr TColor kEingContMarkFarbe = 0x8080FF;

// The function-local static holds one callback shared by every window of this type. It is returned
// by reference, so setzeHilfeAufruf can replace it and btnHilfeClick can call it. Until it is set
// it is an empty std::function, which must be tested before the call.
std::function<void(int)>& eingContHilfeAufruf()
{
    static std::function<void(int)> aufruf;
    return aufruf;
}

// A radio button's check; an auto-exclusive one cannot be unchecked
// directly.
void eingContRadio(QRadioButton* b, bool an)
{
    if (b->isChecked() == an)
        return;
    // Exclusivity is suspended for the change and then put back as it was. While it is off,
    // checking this button does not uncheck its siblings, so callers set each button of a group in
    // turn. setChecked emits no clicked signal, so handlers bound to clicked do not run.
    const bool exklusiv = b->autoExclusive();
    b->setAutoExclusive(false);
    b->setChecked(an);
    b->setAutoExclusive(exklusiv);
}

// Controls of a bold group keep the normal face.
void eingContNormaleSchrift(QWidget* w)
{
    QFont f(QStringLiteral("Arial"), 9);
    // Stated, so the group's bold face is not taken over.
    f.setWeight(QFont::Normal);
    setzeEigeneSchrift(w, f);
}

// GetValue delivers through an out parameter; this wrapper turns it into a return value, so that a
// field can be read inside an expression or assigned straight to a record member.
QString eingContText(const ThpEdit* e)
{
    QString s;
    e->GetValue(s);
    return s;
}

// The window's plain controls: a caption, a check box and a radio button.
// A caption in a bold group keeps the normal face.
QLabel* eingContLabel(ThpForm* f, QWidget* p, const char* name, const char* caption, const QRect& r)
{
    auto* l = erzeugeKomponente<QLabel>(f, p, QString::fromLatin1(name), r);
    l->setText(QString::fromUtf8(caption));
    // Several captions are later replaced by texts from a record. As plain text, characters such
    // as < appear as they stand instead of being read as markup.
    l->setTextFormat(Qt::PlainText);
    // "fett" is a dynamic property of the parent group. It has to be set before the group's
    // children are built, because it is read once, here and in the edit helper of baueKomponenten.
    if (p && p->property("fett").toBool())
        eingContNormaleSchrift(l);
    return l;
}

QCheckBox* eingContCheck(ThpForm* f, QWidget* p, const char* name, const char* caption, const QRect& r)
{
    auto* c = erzeugeKomponente<QCheckBox>(f, p, QString::fromLatin1(name), r);
    c->setText(QString::fromUtf8(caption));
    return c;
}

QRadioButton* eingContRadioKnopf(ThpForm* f, QWidget* p, const char* name, const char* caption, const QRect& r)
{
    auto* b = erzeugeKomponente<QRadioButton>(f, p, QString::fromLatin1(name), r);
    b->setText(QString::fromUtf8(caption));
    return b;
}

// An edit field and the record text it shows. The window fills the fields in
// the order listed: the DOK field first, as its change handler may set the DOK
// caption that the record's own caption then overrides.
struct TEingContTextFeld {
    // Pointers to members let one table serve both directions: DatenInForm writes r.*wert into
    // this->*edit, DatenAusForm reads it back the same way. A field added to a table is therefore
    // filled and collected without further code.
    ThpEdit* TEingContestStdForm::*edit;
    QString TEingContStdCtrlRec::*wert;
};

// eDOK is the last entry, and DatenInForm sets the leDOK caption right after running through this
// table. An entry behind eDOK does no harm, but the caption must stay after the whole loop.
constexpr TEingContTextFeld kEingContTeilnehmerFelder[] = {
    {&TEingContestStdForm::eCall_, &TEingContStdCtrlRec::eCall_s},
    {&TEingContestStdForm::eSWL, &TEingContStdCtrlRec::eSWL_s},
    {&TEingContestStdForm::eName, &TEingContStdCtrlRec::eName_s},
    {&TEingContestStdForm::ecname, &TEingContStdCtrlRec::ecname_s},
    {&TEingContestStdForm::eStrasse, &TEingContStdCtrlRec::estrasse_s},
    {&TEingContestStdForm::ePLZ, &TEingContStdCtrlRec::eplz_s},
    {&TEingContestStdForm::eOrt, &TEingContStdCtrlRec::eort_s},
    {&TEingContestStdForm::eLand, &TEingContStdCtrlRec::eLand_s},
    {&TEingContestStdForm::eEMail, &TEingContStdCtrlRec::eemail_s},
    {&TEingContestStdForm::eLoc, &TEingContStdCtrlRec::eLoc_s},
    {&TEingContestStdForm::eDOK, &TEingContStdCtrlRec::edok_s},
};

// These fields are handled after the participant's fields. On the way out the four date and time
// fields are corrected before this table is read, so the record gets the corrected text.
constexpr TEingContTextFeld kEingContZeitFelder[] = {
    {&TEingContestStdForm::eDatumvon, &TEingContStdCtrlRec::edatumvon_s},
    {&TEingContestStdForm::eZeitvon, &TEingContStdCtrlRec::ezeitvon_s},
    {&TEingContestStdForm::eDatumbis, &TEingContStdCtrlRec::edatumbis_s},
    {&TEingContestStdForm::eZeitbis, &TEingContStdCtrlRec::ezeitbis_s},
    {&TEingContestStdForm::eQSLw, &TEingContStdCtrlRec::eqslw_s},
    {&TEingContestStdForm::eqslr, &TEingContStdCtrlRec::eqslr_s},
};

} // namespace

// --- The radio group ------------------------------------------------------------------

TEingContRadioGroup::TEingContRadioGroup(QWidget* owner) : QGroupBox(owner) {}

// Replaces all choices and leaves none selected, without calling OnClick. The old buttons are
// deleted at once, so this must not run from the clicked signal of one of them. A selection has to
// be set again afterwards, as DatenInForm does with SetItemIndex.
void TEingContRadioGroup::SetItems(const QStringList& items)
{
    for (QRadioButton* b : m_knoepfe)
        delete b;
    m_knoepfe.clear();
    m_items = items;
    m_index = -1;
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setObjectName(objectName() + QString::number(i));
        // The index is captured by value, so each button keeps its own number. clicked comes from
        // the operator and not from setChecked, so the checks made by SetItemIndex do not come
        // back here. A click on the choice already selected is ignored.
        connect(b, &QRadioButton::clicked, this, [this, i] {
            if (m_index == i)
                return;
            m_index = i;
            if (OnClick)
                OnClick();
        });
        // A child added to a parent that is already on screen stays hidden until it is shown
        // explicitly. The list can be replaced while the window is open.
        b->show();
        m_knoepfe.push_back(b);
    }
    ordne();
}

void TEingContRadioGroup::SetItemIndex(int i)
{
    // An index outside the list counts as "no choice" and is not an error: with three items, 3 or
    // -5 both become -1.
    if (i < -1 || i >= int(m_knoepfe.size()))
        i = -1;
    // The index is stored before OnClick runs, because the handler reads it back through
    // ItemIndex. Unlike a click, this calls OnClick even when the index has not changed, so a
    // caller that only fills the window must lock the handler.
    m_index = i;
    for (int k = 0; k < int(m_knoepfe.size()); ++k)
        eingContRadio(m_knoepfe[size_t(k)], k == i);
    // Taking the choice away clicks nothing.
    if (i >= 0 && OnClick)
        OnClick();
}

void TEingContRadioGroup::SetColumns(int c)
{
    // At least one column, since ordne divides by this number.
    m_columns = std::max(1, c);
    ordne();
}

void TEingContRadioGroup::resizeEvent(QResizeEvent* e)
{
    QGroupBox::resizeEvent(e);
    ordne();
}

// The row height and the room taken by the title both depend on the font, so a new font needs a
// new layout even when the size of the group stays the same.
void TEingContRadioGroup::changeEvent(QEvent* e)
{
    QGroupBox::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        ordne();
}

// The choices fill the client area row by row down each column, evenly
// spaced as the classic radio group spaces them.
void TEingContRadioGroup::ordne()
{
    if (m_knoepfe.empty())
        return;
    const QFontMetrics fm(font());
    // Below the title, which the frame leaves room for.
    const int oben = contentsRect().top() + 2;
    const int rand = 8;
    // Rounded up, so the last column may be shorter. With 9 choices in 2 columns this gives (9 +
    // 1) / 2 = 5 rows; choice 7 then lands in column 7 / 5 = 1, row 7 % 5 = 2.
    const int zeilen = (int(m_knoepfe.size()) + m_columns - 1) / m_columns;
    const int hoehe = std::max(1, contentsRect().bottom() - oben - 2);
    // The height is shared out among the rows, but a row never gets smaller than one line of text
    // plus 2. In a group that is too low the rows run past the frame rather than over each other.
    const int zeile = std::max(fm.height() + 2, hoehe / std::max(1, zeilen));
    // At a width of 364 and two columns this is (364 - 16) / 2 = 174: the second column starts at
    // 8 + 174 = 182 and each button is 172 wide.
    const int spalte = (width() - 2 * rand) / m_columns;
    for (int k = 0; k < int(m_knoepfe.size()); ++k) {
        const int c = k / zeilen;
        const int z = k % zeilen;
        m_knoepfe[size_t(k)]->setGeometry(rand + c * spalte, oben + z * zeile, spalte - 2, fm.height() + 2);
    }
}

// --- Building -------------------------------------------------------------------------

TEingContestStdForm::TEingContestStdForm(std::uint8_t ewie, TEingContStdCtrl& ctrl, bool beimEnde, QWidget* owner)
    : ThpForm(owner, false), wie(ewie), BeimEnde(beimEnde), Ctrl(ctrl)
{
    // The order matters: verbindeHandler dereferences the controls built here, and FormCreate
    // moves them, scales them and records their positions.
    baueKomponenten();
    verbindeHandler();
    guarded(this, [this] { FormCreate(); });
}

TEingContestStdForm::~TEingContestStdForm() = default;

// Builds all controls in design units; FormCreate scales them afterwards. The object names are
// more than labels: MarkiereFeld finds a control by its exact name, including upper and lower
// case. The event filter is installed at the very end, so that it reaches each control built
// before.
void TEingContestStdForm::baueKomponenten()
{
    setObjectName(QStringLiteral("EingContestStdForm"));
    BorderStyle = bsDialog;
    AutoSize = true;
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Arial 8; the font pass gives the window the configured size.
    setzeEigeneSchrift(this, QFont(QStringLiteral("Arial"), 8));
    setzeFarbe(this, clBtnFace);

    auto* f = this;
    Panel1 = erzeugeKomponente<ThpPanel>(f, nullptr, QStringLiteral("Panel1"), QRect(0, 0, 992, 544));
    Panel1->BevelOuter = bvNone;

    auto gruppe = [&](const char* name, const char* caption, const QRect& r, bool fett = false) {
        auto* g = erzeugeKomponente<QGroupBox>(f, Panel1, QString::fromLatin1(name), r);
        g->setTitle(QString::fromUtf8(caption));
        if (fett) {
            QFont ff(QStringLiteral("Arial"), 9);
            ff.setBold(true);
            setzeEigeneSchrift(g, ff);
        }
        return g;
    };
    // A length of 0 leaves the field's own limit in place. In a group marked "fett" the field gets
    // the normal face back.
    auto edit = [&](QWidget* p, const char* name, const QRect& r, int laenge) {
        auto* e = erzeugeKomponente<ThpEdit>(f, p, QString::fromLatin1(name), r);
        if (laenge > 0)
            e->setMaxLength(laenge);
        if (p && p->property("fett").toBool())
            eingContNormaleSchrift(e);
        return e;
    };

    // Contest: name, period, rules.
    groupallgemein = gruppe("groupallgemein", "Angaben zum Contest", QRect(8, 6, 360, 104), true);
    // The bold font from the helper and this property belong together, but the property is set by
    // hand. It has to come before the first label or field of the group, as each of them looks at
    // it while it is being built.
    groupallgemein->setProperty("fett", true);
    lName = eingContLabel(f, groupallgemein, "lName", "Contestname:", QRect(10, 24, 78, 15));
    eName = edit(groupallgemein, "eName", QRect(90, 21, 262, 21), 25);
    lDatumvon = eingContLabel(f, groupallgemein, "lDatumvon", "Datum, von", QRect(10, 50, 70, 15));
    eDatumvon = edit(groupallgemein, "eDatumvon", QRect(90, 47, 80, 21), 10);
    lDatumbis = eingContLabel(f, groupallgemein, "lDatumbis", "bis", QRect(174, 50, 20, 15));
    eDatumbis = edit(groupallgemein, "eDatumbis", QRect(196, 47, 80, 21), 10);
    lZeitvon = eingContLabel(f, groupallgemein, "lZeitvon", "UTC, von", QRect(10, 76, 70, 15));
    eZeitvon = edit(groupallgemein, "eZeitvon", QRect(90, 73, 50, 21), 5);
    lZeitbis = eingContLabel(f, groupallgemein, "lZeitbis", "bis", QRect(174, 76, 20, 15));
    eZeitbis = edit(groupallgemein, "eZeitbis", QRect(196, 73, 50, 21), 5);
    for (ThpEdit* e : {eDatumvon, eDatumbis})
        e->SetPictureMask(QStringLiteral("DD.MM.YYYY"));
    for (ThpEdit* e : {eZeitvon, eZeitbis})
        e->SetPictureMask(QStringLiteral("HH:MM"));
    btnregeln = erzeugeKomponente<ThpBitBtn>(f, groupallgemein, QStringLiteral("btnregeln"),
                                             QRect(282, 46, 70, 23));
    btnregeln->setText(QStringLiteral("Regeln"));
    // Beside "Regeln": the organisers' club-station lists of this year.
    btnClubStationen = erzeugeKomponente<ThpBitBtn>(f, groupallgemein, QStringLiteral("btnClubStationen"),
                                                    QRect(252, 72, 100, 23));
    btnClubStationen->setText(QStringLiteral("Club-Stationen"));
    for (ThpBitBtn* b : {btnregeln, btnClubStationen})
        eingContNormaleSchrift(b);

    // The participant.
    groupteilnehmer = gruppe("groupteilnehmer", "Contest- Teilnehmer", QRect(8, 114, 360, 196));
    lCall = eingContLabel(f, groupteilnehmer, "lCall", "Call:", QRect(10, 22, 60, 15));
    eCall_ = edit(groupteilnehmer, "eCall_", QRect(72, 19, 100, 21), 12);
    lCallsuffix = eingContLabel(f, groupteilnehmer, "lCallsuffix", "/", QRect(175, 22, 8, 15));
    eCallSuffix = edit(groupteilnehmer, "eCallSuffix", QRect(184, 19, 60, 21), 12);
    lSWL = eingContLabel(f, groupteilnehmer, "lSWL", "SWL-Nr.", QRect(196, 22, 50, 15));
    eSWL = edit(groupteilnehmer, "eSWL", QRect(250, 19, 102, 21), 14);
    leDOK = eingContLabel(f, groupteilnehmer, "leDOK", "DOK", QRect(10, 46, 60, 15));
    eDOK = edit(groupteilnehmer, "eDOK", QRect(72, 43, 100, 21), 0);
    lLoc = eingContLabel(f, groupteilnehmer, "lLoc", "LOC", QRect(196, 46, 50, 15));
    eLoc = edit(groupteilnehmer, "eLoc", QRect(250, 43, 70, 21), 6);
    lcname = eingContLabel(f, groupteilnehmer, "lcname", "Name", QRect(10, 70, 60, 15));
    ecname = edit(groupteilnehmer, "ecname", QRect(72, 67, 280, 21), 0);
    lStrasse = eingContLabel(f, groupteilnehmer, "lStrasse", "Straße", QRect(10, 94, 60, 15));
    eStrasse = edit(groupteilnehmer, "eStrasse", QRect(72, 91, 280, 21), 0);
    lLand = eingContLabel(f, groupteilnehmer, "lLand", "Land", QRect(10, 118, 60, 15));
    eLand = edit(groupteilnehmer, "eLand", QRect(72, 115, 280, 21), 0);
    lPLZ = eingContLabel(f, groupteilnehmer, "lPLZ", "PLZ+Ort", QRect(10, 142, 60, 15));
    ePLZ = edit(groupteilnehmer, "ePLZ", QRect(72, 139, 70, 21), 10);
    eOrt = edit(groupteilnehmer, "eOrt", QRect(146, 139, 206, 21), 0);
    lEMail = eingContLabel(f, groupteilnehmer, "lEMail", "eMail", QRect(10, 166, 60, 15));
    eEMail = edit(groupteilnehmer, "eEMail", QRect(72, 163, 280, 21), 0);
    // The suffix field covers x 184 to 244 and so lies over the SWL caption, which begins at 196.
    // Both suffix controls start hidden, and DatenInForm shows them when the record asks for it.
    eCallSuffix->setVisible(false);
    lCallsuffix->setVisible(false);
    // Tab order in the group: call, SWL number, DOK, locator, name, street,
    // country, postcode, place, e-mail, call suffix.
    {
        int n = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{eCall_, eSWL, eDOK, eLoc, ecname, eStrasse, eLand, ePLZ,
                                                          eOrt, eEMail, eCallSuffix})
            setzeTabOrder(w, n++);
    }

    // The category.
    groupteilnahmeart = gruppe("groupteilnahmeart", "Teilnahme", QRect(376, 6, 380, 194));
    eteilnahmeart = erzeugeKomponente<TEingContRadioGroup>(f, groupteilnahmeart, QStringLiteral("eteilnahmeart"),
                                                           QRect(8, 16, 364, 142));
    eteilnahmeart->setTitle(QStringLiteral("Teilnahmeart   "));
    lHinweisCabrillo =
        eingContLabel(f, groupteilnahmeart, "lHinweisCabrillo",
                      "Die Klassen werden nach dem Contest bei der Erstellung der Cabrillo-Datei genauer "
                      "festgelegt.",
                      QRect(8, 160, 364, 30));
    lHinweisCabrillo->setWordWrap(true);
    // Shown or hidden later by DatenInFormZusatz, according to the supplementary record.
    lHinweisCabrillo->setVisible(false);

    // Program options.
    groupProgramm = gruppe("groupProgramm", "Programm- Einstellungen", QRect(376, 204, 380, 230));
    edatumauto = eingContCheck(f, groupProgramm, "edatumauto", "Datum automatisch setzen", QRect(10, 18, 250, 17));
    ezeitauto = eingContCheck(f, groupProgramm, "ezeitauto", "Zeit automatisch setzen", QRect(10, 36, 250, 17));
    eaktrsts = eingContCheck(f, groupProgramm, "eaktrsts", "RST sent mit 59(9) fest vorgeben", QRect(10, 54, 250, 17));
    eaktrstr = eingContCheck(f, groupProgramm, "eaktrstr", "RST rcvd mit 59(9) fest vorgeben", QRect(10, 72, 250, 17));
    eBandauto = eingContCheck(f, groupProgramm, "eBandauto", "Band automatisch entsprechend der Zeit setzen",
                              QRect(10, 90, 362, 17));
    lQSL = eingContLabel(f, groupProgramm, "lQSL", "Vorgaben für QSL-Druck:", QRect(12, 113, 140, 15));
    lQSLw = eingContLabel(f, groupProgramm, "lQSLw", "QSL s", QRect(160, 113, 34, 15));
    eQSLw = edit(groupProgramm, "eQSLw", QRect(196, 110, 22, 21), 1);
    lqslr = eingContLabel(f, groupProgramm, "lqslr", "QSL r", QRect(232, 113, 34, 15));
    eqslr = edit(groupProgramm, "eqslr", QRect(268, 110, 22, 21), 1);
    crstsnichtsperren =
        eingContCheck(f, groupProgramm, "crstsnichtsperren", "RSTs nicht sperren", QRect(10, 134, 250, 17));
    cPrefixmenue =
        eingContCheck(f, groupProgramm, "cPrefixmenue", "Menüabfrage, wenn für eine Station mehrere DXCC möglich sind",
                      QRect(10, 152, 362, 17));
    // Three boxes that never show share one row.
    cdoppelqso_ = eingContCheck(f, groupProgramm, "cdoppelqso_", "nicht gewertete Doppel-QSO in Log eintragen",
                                QRect(10, 170, 362, 17));
    cwebabfrageLoc =
        eingContCheck(f, groupProgramm, "cwebabfrageLoc", "Abfrage im Web für Loc/Beam", QRect(10, 170, 180, 17));
    cwebabfrageName =
        eingContCheck(f, groupProgramm, "cwebabfrageName", "Abfrage auch für Name, QTH", QRect(190, 170, 180, 17));
    // All three start hidden. DatenInForm sets the visibility of the two web boxes from the
    // record; for cdoppelqso_ it sets only the check.
    for (QWidget* w : std::initializer_list<QWidget*>{cdoppelqso_, cwebabfrageLoc, cwebabfrageName})
        w->setVisible(false);
    clfdnummerauto =
        eingContCheck(f, groupProgramm, "clfdnummerauto", "nächste lfd.Nummer automatisch", QRect(10, 170, 220, 17));
    elfdNummer = edit(groupProgramm, "elfdNummer", QRect(236, 168, 44, 21), 4);
    elfdNummer->SetDataType(dtInteger);
    // The visibility of this field follows the check box beside it: clfdnummerautoClick shows it
    // when the box is visible and not checked.
    elfdNummer->setVisible(false);
    cnMeldungenUnterdrucken =
        eingContCheck(f, groupProgramm, "cnMeldungenUnterdrucken",
                      "bei Doppel-QSO Meldungsfenster anzeigen  (sonst nur Hinweis)", QRect(10, 190, 362, 17));
    for (ThpEdit* e : {eQSLw, eqslr})
        e->SetDataType(dtChar);

    // The computer's clock.
    grouputc = gruppe("grouputc", "Computerzeit", QRect(376, 438, 380, 60));
    rZeitOrt = eingContRadioKnopf(f, grouputc, "rZeitOrt", "Computer läuft mit Ortszeit", QRect(10, 18, 300, 17));
    rZeitUTC = eingContRadioKnopf(f, grouputc, "rZeitUTC", "Computer läuft mit UTC-Zeit", QRect(10, 36, 300, 17));

    baueAuswertung();
    baueZusatz();

    MemoImportDatei = erzeugeKomponente<QPlainTextEdit>(f, Panel1, QStringLiteral("MemoImportDatei"),
                                                        QRect(8, 444, 360, 50));
    MemoImportDatei->setReadOnly(true);
    MemoImportDatei->setVisible(false);

    // The buttons.
    auto knopf = [&](const char* name, const char* caption, const QRect& r, ThpBitBtnKind kind) {
        auto* b = erzeugeKomponente<ThpBitBtn>(f, Panel1, QString::fromLatin1(name), r);
        b->setText(QString::fromUtf8(caption));
        b->SethpKind(kind, true);
        // Only the handlers close the window: their checks come first.
        b->SetModalResult(mrNone);
        b->SetDefault(false);
        return b;
    };
    btnDruck = knopf("btnDruck", "Drucken / E-Log", QRect(376, 506, 124, 30), bkDruck);
    btnstart = knopf("btnstart", "Contest starten", QRect(508, 506, 124, 30), bkStart);
    btnHilfe = knopf("btnHilfe", "Hilfe", QRect(640, 506, 90, 30), bkHelp);
    btnOK = knopf("btnOK", "Beenden", QRect(738, 506, 116, 30), bkOK);
    btnAbbruch = knopf("btnAbbruch", "Abbrechen", QRect(862, 506, 122, 30), bkCancel);
    // This button is the exception to the rule above: it has no handler and closes the window
    // directly with mrCancel, so nothing is checked, read or saved.
    btnAbbruch->SetModalResult(mrCancel);
    btnAbbruch->SetCancel(true);
    // Start is the default button for the ordinary case. FormCreate hands this role to btnOK when
    // the window is opened with BeimEnde.
    btnstart->SetDefault(true);
    // Our own glyphs where the kind brings none.
    if (TFormBildressourcen* bilder = TBildressourcenFkt::Allg()) {
        const std::pair<ThpBitBtn*, const char*> glyphen[] = {
            {btnstart, "imgmenue14"}, {btnregeln, "imgbtnlex32"}, {btnClubStationen, "imgbtnlisteneu24"}};
        for (const auto& [b, name] : glyphen) {
            const QPixmap bild = bilder->Bild(QString::fromLatin1(name), 16, 16);
            // An image that is not found leaves the button as its kind made it.
            if (!bild.isNull())
                b->SetImageNormal(bild);
        }
    }

    druckMenueAufbauen();
    setzeClientGroesse(this, Panel1->width(), Panel1->height());
    verketteTabOrder(this);
    // Runs after the last control has been built, because the filter catches Esc and the first
    // focus only for controls it is installed on. The choices that SetItems creates later are not
    // among them; Esc pressed there arrives through keyPressEvent.
    for (const auto& c : components())
        if (c)
            c->installEventFilter(this);
}

// Builds the score table: seven rows each for QSOs, multipliers and points, plus the totals below.
// The row labels start empty. ZeigeBandZeilen gives them their band names and visibility,
// ordneAuswertung their values and final places.
void TEingContestStdForm::baueAuswertung()
{
    GroupAuswertung = erzeugeKomponente<QGroupBox>(this, Panel1, QStringLiteral("GroupAuswertung"),
                                                   QRect(764, 6, 220, 360));
    GroupAuswertung->setTitle(QStringLiteral("Auswertung"));
    QFont fett(QStringLiteral("Arial"), 9);
    fett.setBold(true);
    setzeEigeneSchrift(GroupAuswertung, fett);
    auto label = [&](const QString& name, const QString& caption, const QRect& r, bool rechts = false) {
        auto* l = erzeugeKomponente<QLabel>(this, GroupAuswertung, name, r);
        l->setText(caption);
        l->setTextFormat(Qt::PlainText);
        eingContNormaleSchrift(l);
        if (rechts)
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    const int zeile = 15;
    lQSOBand = label(QStringLiteral("lQSOBand"), QStringLiteral("Band"), QRect(8, 20, 46, 15));
    lQSOQSO = label(QStringLiteral("lQSOQSO"), QStringLiteral("QSO"), QRect(56, 20, 44, 15), true);
    lMultiBand = label(QStringLiteral("lMultiBand"), QStringLiteral("Band"), QRect(116, 20, 46, 15));
    lMultiMulti = label(QStringLiteral("lMultiMulti"), QStringLiteral("Multi"), QRect(164, 20, 46, 15), true);
    for (int r = 0; r < 7; ++r) {
        // The rows lie 15 units apart: row 0 at 38, row 6 at 38 + 90 = 128. The points rows
        // further down use the same step from 158, so their last one is at 248.
        const int y = 38 + r * zeile;
        lQSO[size_t(r)] = label(QStringLiteral("lQSO%1").arg(r + 1), QString(), QRect(8, y, 46, 15));
        leQSO[size_t(r)] = label(QStringLiteral("leQSO%1").arg(r + 1), QString(), QRect(56, y, 44, 15), true);
        lMulti[size_t(r)] = label(QStringLiteral("lMulti%1").arg(r + 1), QString(), QRect(116, y, 46, 15));
        leMulti[size_t(r)] = label(QStringLiteral("leMulti%1").arg(r + 1), QString(), QRect(164, y, 46, 15), true);
    }
    lPunkteBand = label(QStringLiteral("lPunkteBand"), QStringLiteral("Band"), QRect(116, 140, 46, 15));
    lPunktePunkte = label(QStringLiteral("lPunktePunkte"), QStringLiteral("Punkte"), QRect(158, 140, 52, 15), true);
    // The irregular spelling is deliberate data: names are compared case-sensitively, so
    // "lpunkte7" and "lPunkte7" would be two different controls.
    static const char* const kPunkteNamen[7] = {"lPunkte1", "lPunkte2", "lPunkte3", "lPunkte4",
                                               "lPunkte5", "lPunkte6", "lpunkte7"};
    static const char* const kePunkteNamen[7] = {"lePunkte1", "lePunkte2", "lepunkte3", "lePunkte4",
                                                "lePunkte5", "lePunkte6", "lepunkte7"};
    for (int r = 0; r < 7; ++r) {
        const int y = 158 + r * zeile;
        lPunkte[size_t(r)] = label(QString::fromLatin1(kPunkteNamen[r]), QString(), QRect(116, y, 46, 15));
        lePunkte[size_t(r)] = label(QString::fromLatin1(kePunkteNamen[r]), QString(), QRect(158, y, 52, 15), true);
    }
    lCaptionTotal = label(QStringLiteral("lCaptionTotal"), QStringLiteral("Gesamt:"), QRect(8, 272, 204, 15));
    lQSOtotal = label(QStringLiteral("lQSOtotal"), QString(), QRect(8, 288, 204, 15));
    lMultitotal = label(QStringLiteral("lMultitotal"), QString(), QRect(8, 304, 204, 15));
    lpunktetotal = label(QStringLiteral("lpunktetotal"), QString(), QRect(8, 320, 204, 15));
    lpunktegesamt = label(QStringLiteral("lpunktegesamt"), QString(), QRect(8, 338, 204, 16));
    // The label helper has just given this one the normal face, so the bold face for the grand
    // total has to be set after it.
    setzeEigeneSchrift(lpunktegesamt, fett);
    // Collects the two headings and the fourteen row labels of the points table, 16 in all.
    // FormCreate notes the position of each one, and ordneAuswertung moves them as one block.
    m_punkteSpalte = {lPunkteBand, lPunktePunkte};
    for (int r = 0; r < 7; ++r) {
        m_punkteSpalte.push_back(lPunkte[size_t(r)]);
        m_punkteSpalte.push_back(lePunkte[size_t(r)]);
    }
}

void TEingContestStdForm::baueZusatz()
{
    auto* f = this;
    // The five groups built here share this one place and differ only in height. They start
    // hidden, and DatenInFormZusatz shows what the record asks for. The tallest ends at 314 + 124
    // = 438, just above the import memo at 444; a taller group would run into it.
    const QRect platz(8, 314, 360, 124);
    auto gruppe = [&](const char* name, const char* caption, int hoehe) {
        auto* g = erzeugeKomponente<QGroupBox>(f, Panel1, QString::fromLatin1(name),
                                               QRect(platz.x(), platz.y(), platz.width(), hoehe));
        g->setTitle(QString::fromUtf8(caption));
        g->setVisible(false);
        return g;
    };

    GroupFrage = gruppe("GroupFrage", "Party-Frage", 66);
    // Captions left empty here are filled from the record by DatenInFormZusatz.
    Label4 = eingContLabel(f, GroupFrage, "Label4", "", QRect(10, 20, 340, 15));
    eHMja = eingContRadioKnopf(f, GroupFrage, "eHMja", "ja", QRect(10, 40, 60, 17));
    eHMnein = eingContRadioKnopf(f, GroupFrage, "eHMnein", "nein", QRect(80, 40, 60, 17));

    groupZusatz = gruppe("groupZusatz", "Zusatzangaben", 66);
    Label15 = eingContLabel(f, groupZusatz, "Label15", "", QRect(10, 20, 200, 15));
    Label16 = eingContLabel(f, groupZusatz, "Label16", "", QRect(10, 40, 140, 15));
    eJahre = erzeugeKomponente<ThpEdit>(f, groupZusatz, QStringLiteral("eJahre"), QRect(156, 37, 80, 21));

    GroupZusatz2 = gruppe("GroupZusatz2", "Wertungsgruppe", 100);
    rZusatz21 = eingContRadioKnopf(f, GroupZusatz2, "rZusatz21", "", QRect(10, 20, 250, 17));
    rZusatz22 = eingContRadioKnopf(f, GroupZusatz2, "rZusatz22", "", QRect(10, 38, 250, 17));
    rZusatz23 = eingContRadioKnopf(f, GroupZusatz2, "rZusatz23", "", QRect(10, 56, 250, 17));
    Label12 = eingContLabel(f, GroupZusatz2, "Label12", "SWL nutzen bitte die Excel-", QRect(190, 56, 160, 15));
    Label13 = eingContLabel(f, GroupZusatz2, "Label13", "datei des Ausschreibers.", QRect(190, 72, 160, 15));
    // The two hint labels begin at x 190, inside the width of rZusatz23 on the same row. Each of
    // the three has its own visibility flag in the record.
    for (QWidget* w : std::initializer_list<QWidget*>{rZusatz23, Label12, Label13})
        w->setVisible(false);

    groupzusatz3 = gruppe("groupzusatz3", "Station", 124);
    memogroupzusatz3 = erzeugeKomponente<QPlainTextEdit>(f, groupzusatz3, QStringLiteral("memogroupzusatz3"),
                                                         QRect(10, 18, 340, 56));
    checkboxgroupzusatz3 = eingContCheck(f, groupzusatz3, "checkboxgroupzusatz3", "selbstgebauter Bausatz",
                                         QRect(10, 78, 170, 17));
    checkboxgroupzusatz3_2 = eingContCheck(f, groupzusatz3, "checkboxgroupzusatz3_2", "individuelles Unikat",
                                           QRect(184, 78, 166, 17));
    lgroupzusatz3 = eingContLabel(f, groupzusatz3, "lgroupzusatz3", "", QRect(10, 101, 80, 15));
    egroupzusatz3 = erzeugeKomponente<ThpEdit>(f, groupzusatz3, QStringLiteral("egroupzusatz3"), QRect(94, 98, 80, 21));
    egroupzusatz3->setMaxLength(6);

    groupboxdatum = gruppe("groupboxdatum", "Lizenzdatum", 50);
    eLizDatum = erzeugeKomponente<ThpEdit>(f, groupboxdatum, QStringLiteral("eLizDatum"), QRect(10, 20, 80, 21));
    eLizDatum->setMaxLength(10);
}

// Builds the print menu from the table of druckMenueEintraege. The name in the table becomes the
// object name of the action, and it is the key by which druckAktion and btnDruckClick find the
// action again.
void TEingContestStdForm::druckMenueAufbauen()
{
    druckwagpopup = new QMenu(this);
    druckwagpopup->setObjectName(QStringLiteral("druckwagpopup"));
    for (const TDruckMenueEintrag& e : druckMenueEintraege()) {
        if (e.trennerDavor)
            druckwagpopup->addSeparator();
        QAction* a = druckwagpopup->addAction(QString::fromUtf8(e.caption));
        a->setObjectName(QString::fromLatin1(e.name));
        // Copied out of the loop entry, so that the handler owns the job number and does not
        // depend on the table entry when it runs later.
        const enumDruckContest job = e.job;
        connect(a, &QAction::triggered, this, [this, job] { guarded(this, [this, job] { DruckMenueClick(job); }); });
    }
}

// Goes from the job to its table entry and from there by name to the action. The result is null
// for a job that is not in the table, so callers have to test it.
QAction* TEingContestStdForm::druckAktion(enumDruckContest job) const
{
    for (const TDruckMenueEintrag& e : druckMenueEintraege())
        if (e.job == job)
            return druckwagpopup->findChild<QAction*>(QString::fromLatin1(e.name));
    return nullptr;
}

void TEingContestStdForm::verbindeHandler()
{
    // The three closing or printing actions all go through btnOKClick, which tells them apart by
    // the button passed to it. The result is not needed here: on a failed check the window simply
    // stays open.
    btnOK->OnClick = [this] { (void)btnOKClick(btnOK); };
    btnstart->OnClick = [this] { btnstartClick(); };
    btnDruck->OnClick = [this] { btnDruckClick(); };
    btnHilfe->OnClick = [this] { btnHilfeClick(); };
    btnregeln->OnClick = [this] { btnregelnClick(); };
    btnClubStationen->OnClick = [this] { btnClubStationenClick(); };
    // OnClick also fires when SetItemIndex selects a choice from code, not only on a click by the
    // operator. That is why DatenInForm sets teilnahmeclicksperre around its own selection.
    eteilnahmeart->OnClick = [this] { guarded(this, [this] { eteilnahmeartClick(); }); };
    connect(clfdnummerauto, &QCheckBox::clicked, this, [this] { guarded(this, [this] { clfdnummerautoClick(); }); });
    connect(cwebabfrageName, &QCheckBox::clicked, this,
            [this] { guarded(this, [this] { cwebabfrageNameClick(); }); });
    for (ThpEdit* e : {eQSLw, eqslr, elfdNummer})
        e->OnClick = [this, e](QObject*) { FeldKlickAllesMarkieren(e); };
    for (QRadioButton* b : {rZeitOrt, rZeitUTC})
        connect(b, &QRadioButton::clicked, this, [this] { guarded(this, [this] { rZeitOrtClick(); }); });
    for (ThpEdit* e : {eName, eDatumvon, eDatumbis, eOrt, ePLZ, eEMail, eStrasse, ecname})
        e->OnChange = [this, e](QObject*) { FeldChange(e); };
    eDOK->OnChange = [this](QObject*) { eDOKChange(); };
    // The call and its suffix are treated as one entry: a change in either field takes the mark
    // off eCall_. The next loop works the same way, with eLoc as the field that is reset.
    for (ThpEdit* e : {eCall_, eCallSuffix})
        e->OnChange = [this](QObject*) { FeldChange(eCall_); };
    for (ThpEdit* e : {eLoc, egroupzusatz3})
        e->OnChange = [this](QObject*) { FeldChange(eLoc); };
    for (ThpEdit* e : {eCall_, eCallSuffix})
        e->OnExit = [this](QObject*) { eCall_Exit(); };
    // Each date or time field has its own remembered text, stored on entry and compared on exit.
    // The number passed on exit, 0 to 3, is the bit that records a change to that field in the
    // header.
    eDatumvon->OnEnter = [this](QObject*) { DatumZeitEnter(eDatumvon, datumvonenter); };
    eDatumbis->OnEnter = [this](QObject*) { DatumZeitEnter(eDatumbis, datumbisenter); };
    eZeitvon->OnEnter = [this](QObject*) { DatumZeitEnter(eZeitvon, zeitvonenter); };
    eZeitbis->OnEnter = [this](QObject*) { DatumZeitEnter(eZeitbis, zeitbisenter); };
    eDatumvon->OnExit = [this](QObject*) { DatumZeitExit(eDatumvon, datumvonenter, 0, false); };
    eDatumbis->OnExit = [this](QObject*) { DatumZeitExit(eDatumbis, datumbisenter, 1, false); };
    eZeitvon->OnExit = [this](QObject*) { DatumZeitExit(eZeitvon, zeitvonenter, 2, true); };
    eZeitbis->OnExit = [this](QObject*) { DatumZeitExit(eZeitbis, zeitbisenter, 3, true); };
}

void TEingContestStdForm::setzeHilfeAufruf(std::function<void(int)> aufruf)
{
    eingContHilfeAufruf() = std::move(aufruf);
}

// --- Creation and show ------------------------------------------------------------------

void TEingContestStdForm::FormCreate()
{
    // Prepares the window in a fixed order: band rows, title, buttons for the mode, the closer
    // layout for the party, then the font pass, and last the recording of positions. Moves in
    // design units have to come before the font pass, and recorded positions after it.
    ZeigeBandZeilen();
    const TContestRec& c = Ctrl.contestRec();
    const QString druck = QLatin1Char('"') + c.Druckcaption.str() + QLatin1Char('"');
    setWindowTitle(druck + QStringLiteral("  ") + QStringLiteral("Contest-Konfiguration"));
    // With BeimEnde the window offers no start and no cancel button; btnOK becomes the default
    // button and the title is reduced to the contest's caption.
    if (BeimEnde) {
        setzeDefault(btnstart, false);
        setzeDefault(btnOK, true);
        btnstart->setVisible(false);
        btnAbbruch->setVisible(false);
        setWindowTitle(druck);
    }
    if (Ctrl.contesttyp == u'P') {
        // The party has few categories: the window closes up (design units,
        // before the font pass grows the window).
        auto hoeher = [](QWidget* w, int d) { w->resize(w->width(), w->height() - d); };
        auto hoch = [](QWidget* w, int d) { w->move(w->x(), w->y() - d); };
        hoeher(groupteilnahmeart, 50);
        hoeher(eteilnahmeart, 50);
        // The panel loses 90 units and the button row moves up by the same 90: the panel goes from
        // 544 to 454, the buttons from 506 to 416. The margin of 8 under the 30-unit buttons stays
        // as it was.
        hoeher(Panel1, 90);
        hoch(groupProgramm, 70);
        hoeher(groupProgramm, 20);
        hoch(grouputc, 90);
        for (QWidget* b : std::initializer_list<QWidget*>{btnDruck, btnstart, btnHilfe, btnOK, btnAbbruch})
            hoch(b, 90);
        // The note under the categories follows the shorter choice.
        hoch(lHinweisCabrillo, 50);
        setzeClientGroesse(this, Panel1->width(), Panel1->height());
    }
    erzeugungsMuster(this, true, true);
    // "Beenden" takes the font size the window gives it; the other buttons
    // take it over.
    const int groesse = RemFontX(1, btnOK);
    // A size of zero or less leaves the buttons with the font they already have.
    if (groesse > 0)
        for (ThpBitBtn* b : {btnOK, btnDruck, btnstart, btnHilfe, btnAbbruch})
            setzeSchriftGroesse(b, groesse);
    // The client area is set again because the font pass may have changed the size of the panel.
    setzeClientGroesse(this, Panel1->width(), Panel1->height());
    // These are the positions after scaling, the starting point for every call of ordneAuswertung.
    // Taken any earlier they would still be design units, and the totals would jump to wrong
    // places on the first fill.
    m_lage.captionTotal = lCaptionTotal->y();
    m_lage.qsoTotal = lQSOtotal->y();
    m_lage.multiTotal = lMultitotal->y();
    m_lage.punkteTotal = lpunktetotal->y();
    m_lage.punkteGesamt = lpunktegesamt->y();
    m_lage.gruppe = GroupAuswertung->height();
    // The points labels keep their starting height as a property on the label itself, which
    // ordneAuswertung reads back before it shifts them.
    for (QLabel* l : m_punkteSpalte)
        l->setProperty("eingContY", l->y());
    if (BeimEnde)
        btnOK->setFocus();
}

void TEingContestStdForm::FormShow() { UnterdrueckeFlackern(false); }

void TEingContestStdForm::showEvent(QShowEvent* e)
{
    // Armed before the base class shows the window, since the first focus event can arrive as part
    // of showing. eventFilter uses the flag up once, so each new showing selects the text of the
    // first field again.
    m_ersterFokus = true;
    ThpForm::showEvent(e);
    guarded(this, [this] { FormShow(); });
    // The focus is set once more here, because the choice made in FormCreate can be changed while
    // the window is being shown.
    if (BeimEnde)
        btnOK->setFocus();
}

int TEingContestStdForm::ShowTransparentModal() { return ThpForm::ShowTransparentModal(nullptr); }

// --- Records in and out ------------------------------------------------------------------

void TEingContestStdForm::DatenInForm(const TEingContStdCtrlRec& r)
{
    // Marks that the window is being filled from a record; eDOKChange passes this on, so that a
    // fill can be told from typing. The small struct restores the former value on every way out,
    // also on an exception, and a fill inside a fill does not end the outer one.
    const bool altFuellen = std::exchange(imFuellen, true);
    struct Zurueck {
        bool& f;
        bool alt;
        ~Zurueck() { f = alt; }
    } zurueck{imFuellen, altFuellen};
    // Decides from the contest record which band rows are visible. It has to run before
    // ordneAuswertung, which can hide single rows but never shows one.
    ZeigeBandZeilen();
    for (const TEingContTextFeld& t : kEingContTeilnehmerFelder)
        (this->*t.edit)->SetValue(r.*t.wert);
    leDOK->setText(r.leDOK_s);
    for (const TEingContTextFeld& t : kEingContZeitFelder)
        (this->*t.edit)->SetValue(r.*t.wert);
    eCall_->setEnabled(r.eCall_e);
    eCall_->setReadOnly(!r.eCall_e);
    edatumauto->setChecked(r.edatumauto_c);
    ezeitauto->setChecked(r.ezeitauto_c);
    eaktrsts->setChecked(r.eaktrsts_c);
    eaktrstr->setChecked(r.eaktrstr_c);
    edatumauto->setEnabled(r.eDatumauto_e);
    ezeitauto->setEnabled(r.ezeitauto_e);
    eBandauto->setEnabled(r.ebandauto_e);
    eaktrsts->setEnabled(r.eaktrsts_e);
    eaktrstr->setEnabled(r.eaktrstr_e);
    eBandauto->setChecked(r.eBandauto_c);
    eBandauto->setVisible(r.ebandauto_v);
    cPrefixmenue->setChecked(r.cPrefixmenue_c);
    crstsnichtsperren->setChecked(r.crstsnichtsperren_c);
    cdoppelqso_->setChecked(r.cdoppelqso_c);
    cnMeldungenUnterdrucken->setChecked(r.nmeldungenunterdruecken_b);
    cnMeldungenUnterdrucken->setVisible(true);
    {
        // While the lock is set, cwebabfrageNameClick does not call HinweisWebabfrage. The former
        // value is restored instead of false, so a lock set further out stays in force.
        const bool alt = cwebabfragenamesperre;
        cwebabfragenamesperre = true;
        cwebabfrageLoc->setChecked(r.cwebabfrageLoc_c);
        cwebabfrageName->setChecked(r.cwebabfrageName_c);
        cwebabfragenamesperre = alt;
    }
    {
        // setChecked emits no clicked signal, so the handler is called by hand to show or hide the
        // number field. The lock keeps it from bringing up its hint during a fill.
        const bool alt = sperrelfdhinweis;
        sperrelfdhinweis = true;
        clfdnummerauto->setChecked(r.clfdnummerauto_c);
        clfdnummerautoClick();
        sperrelfdhinweis = alt;
    }
    // The "_notv" members are stored negated: true means hidden. DatenAusForm negates them in the
    // same way on the way back.
    groupProgramm->setVisible(!r.groupProgramm_notv);
    eingContRadio(rZeitOrt, r.rZeitOrt_c);
    eingContRadio(rZeitUTC, r.rZeitUTC_c);
    grouputc->setVisible(!r.grouputc_notv);
    MemoImportDatei->setVisible(r.memoimportdatei_v);
    if (r.memoimportdatei_v)
        MemoImportDatei->move(r.memoimportdatei_left, r.memoimportdatei_top);
    // The file is read as Latin-1. If no name is given or the file cannot be opened, the memo
    // keeps the text it has.
    if (!r.memoimportdatei_datei.isEmpty()) {
        QFile datei(r.memoimportdatei_datei);
        if (datei.open(QIODevice::ReadOnly))
            MemoImportDatei->setPlainText(QString::fromLatin1(datei.readAll()));
    }
    if (!r.btnstart_s.isEmpty())
        btnstart->setText(r.btnstart_s);
    eCallSuffix->setVisible(r.eCallSuffix_v);
    lCallsuffix->setVisible(r.lCallSuffix_v);
    eCallSuffix->SetValue(r.eCallsuffix_s);
    {
        // SetItemIndex calls eteilnahmeartClick. With the lock set, that handler skips
        // btnOKClick(nullptr), so a mere fill does not set wie to 1 while the window is only half
        // filled. The lock is also passed on to Anpassung_nach_AuswahlTeilnahmeArt.
        const bool alt = teilnahmeclicksperre;
        teilnahmeclicksperre = true;
        eteilnahmeart->setEnabled(r.eTeilnahmeart_e);
        // The list comes before the index, since SetItems clears the selection. A record without a
        // list gives an empty group, and any index then becomes -1.
        eteilnahmeart->SetItems(r.eTeilnahmeart_ts.value_or(QStringList()));
        // Up to 7 choices stand in one column; from 8 on there are two, for example 8 choices as
        // two columns of 4.
        eteilnahmeart->SetColumns(eteilnahmeart->Items().size() > 7 ? 2 : 1);
        eteilnahmeart->SetItemIndex(r.eTeilnahmeart_i);
        teilnahmeclicksperre = alt;
    }
    cwebabfrageLoc->setVisible(r.cwebabfrageLoc_v);
    cwebabfrageName->setVisible(r.cwebabfrageName_v);
    grouputc->setEnabled(r.grouputc_e);
    rZeitOrt->setEnabled(r.rzeitort_e);
    rZeitUTC->setEnabled(r.rzeitutc_e);
    elfdNummer->SetValue(r.elfdnummer_s);
    // Has to come after the selection above: its handler calls ZeigeBandZeilen, which would show
    // again the QSO or points rows that are hidden here.
    ordneAuswertung(r);
}

// Fills in the score texts and arranges the table for the record's flags. It first puts every
// movable label back to its recorded position and then applies the shifts, so the result depends
// only on the record and not on earlier calls.
void TEingContestStdForm::ordneAuswertung(const TEingContStdCtrlRec& r)
{
    for (int i = 0; i < 7; ++i) {
        leQSO[size_t(i)]->setText(r.leQSO_s[size_t(i)]);
        leMulti[size_t(i)]->setText(r.leMulti_s[size_t(i)]);
        lePunkte[size_t(i)]->setText(r.lePunkte_s[size_t(i)]);
    }
    // Without multipliers the columns are only greyed; hiding them is governed by
    // KeineMultisProBand further down and by ZeigeBandZeilen.
    const bool multis = !r.KeineMultis;
    for (QWidget* w : std::initializer_list<QWidget*>{lMultiBand, lMultiMulti})
        w->setEnabled(multis);
    for (int i = 0; i < 7; ++i) {
        lMulti[size_t(i)]->setEnabled(multis);
        leMulti[size_t(i)]->setEnabled(multis);
    }
    // The totals from their places in the design, so a second fill moves
    // nothing twice.
    lCaptionTotal->move(lCaptionTotal->x(), m_lage.captionTotal);
    lQSOtotal->move(lQSOtotal->x(), m_lage.qsoTotal);
    lMultitotal->move(lMultitotal->x(), m_lage.multiTotal);
    lpunktetotal->move(lpunktetotal->x(), m_lage.punkteTotal);
    lpunktegesamt->move(lpunktegesamt->x(), m_lage.punkteGesamt);
    GroupAuswertung->resize(GroupAuswertung->width(), m_lage.gruppe);
    for (QLabel* l : m_punkteSpalte)
        l->move(l->x(), l->property("eingContY").toInt());
    // The two remaining totals move one line down and are centred: in design units the heading
    // goes from 272 to 288 and the QSO total from 288 to 304. Positions come from m_lage, so they
    // are already scaled.
    if (r.KeineMultis) {
        const int breite = GroupAuswertung->contentsRect().width() - 10;
        lCaptionTotal->setGeometry(5, m_lage.qsoTotal, breite, lCaptionTotal->height());
        lQSOtotal->setGeometry(5, m_lage.multiTotal, breite, lQSOtotal->height());
        for (QLabel* l : {lCaptionTotal, lQSOtotal})
            l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    const bool punkte = !r.KeinePunkte;
    for (QWidget* w : std::initializer_list<QWidget*>{lPunkteBand, lPunktePunkte})
        w->setVisible(punkte);
    const bool qsos = !r.KeineQSOs;
    for (QWidget* w : std::initializer_list<QWidget*>{lQSOBand, lQSOQSO})
        w->setVisible(qsos);
    // Rows are only ever hidden here. Showing them is left to ZeigeBandZeilen, which knows which
    // rows have a band at all.
    if (!punkte || !qsos)
        for (int i = 0; i < 7; ++i) {
            if (!punkte) {
                lPunkte[size_t(i)]->setVisible(false);
                lePunkte[size_t(i)]->setVisible(false);
            }
            if (!qsos) {
                lQSO[size_t(i)]->setVisible(false);
                leQSO[size_t(i)]->setVisible(false);
            }
        }
    lQSOtotal->setText(r.lQSOtotal_s);
    lMultitotal->setText(r.lMultitotal_s);
    lpunktetotal->setText(r.lpunktetotal_s);
    lpunktegesamt->setText(r.lpunktegesamt_s);
    lpunktetotal->setVisible(r.lpunktetotal_v);
    lpunktegesamt->setVisible(r.lpunktegesamt_v);
    // The points table moves up into the place of the multiplier table: 120 units take its heading
    // from 140 to 20 and its first row from 158 to 38, level with the QSO rows. The totals and the
    // lower edge follow by 95, so the group shrinks from 360 to 265 design units.
    if (r.KeineMultisProBand) {
        // A unit grows with the window's font as the design did.
        const double faktor = Form_xv4gewachsen && Form_SkalFaktorFontHeight > 0 ? Form_SkalFaktorFontHeight : 1.0;
        auto einheit = [&](int v) { return int(std::lround(Wert2ScreenX(v, eFontFaktorHeight) * faktor)); };
        lMultiBand->setVisible(false);
        lMultiMulti->setVisible(false);
        for (QLabel* l : m_punkteSpalte)
            l->move(l->x(), l->y() - einheit(120));
        for (QLabel* l : {lCaptionTotal, lQSOtotal, lMultitotal, lpunktetotal, lpunktegesamt})
            l->move(l->x(), l->y() - einheit(95));
        GroupAuswertung->resize(GroupAuswertung->width(), GroupAuswertung->height() - einheit(95));
    } else {
        lMultiBand->setVisible(true);
        lMultiMulti->setVisible(true);
    }
}

// The counterpart of DatenInForm. Scores, totals, the list of choices and the name of the import
// file are not read back; those members of r keep what they held. Reading is not free of effects,
// because the date and time fields are corrected first.
void TEingContestStdForm::DatenAusForm(TEingContStdCtrlRec& r)
{
    // The corrections change the text in the fields themselves, so they have to run before the
    // tables are read.
    for (ThpEdit* e : {eDatumvon, eDatumbis})
        e->KorrekturDatumEingabe();
    for (ThpEdit* e : {eZeitvon, eZeitbis})
        e->KorrekturZeitEingabe();
    for (const TEingContTextFeld& t : kEingContTeilnehmerFelder)
        r.*t.wert = eingContText(this->*t.edit);
    r.leDOK_s = leDOK->text();
    for (const TEingContTextFeld& t : kEingContZeitFelder)
        r.*t.wert = eingContText(this->*t.edit);
    r.eCall_e = istEnabled(eCall_);
    r.edatumauto_c = edatumauto->isChecked();
    r.ezeitauto_c = ezeitauto->isChecked();
    r.eaktrsts_c = eaktrsts->isChecked();
    r.eaktrstr_c = eaktrstr->isChecked();
    r.eDatumauto_e = istEnabled(edatumauto);
    r.ezeitauto_e = istEnabled(ezeitauto);
    r.ebandauto_e = istEnabled(eBandauto);
    r.eaktrsts_e = istEnabled(eaktrsts);
    r.eaktrstr_e = istEnabled(eaktrstr);
    r.eBandauto_c = eBandauto->isChecked();
    r.ebandauto_v = istVisible(eBandauto);
    r.cPrefixmenue_c = cPrefixmenue->isChecked();
    r.crstsnichtsperren_c = crstsnichtsperren->isChecked();
    r.cdoppelqso_c = cdoppelqso_->isChecked();
    r.nmeldungenunterdruecken_b = cnMeldungenUnterdrucken->isChecked();
    r.cwebabfrageLoc_c = cwebabfrageLoc->isChecked();
    r.cwebabfrageName_c = cwebabfrageName->isChecked();
    r.clfdnummerauto_c = clfdnummerauto->isChecked();
    r.clfdnummerauto_v = istVisible(clfdnummerauto);
    r.groupProgramm_notv = !istVisible(groupProgramm);
    r.rZeitOrt_c = rZeitOrt->isChecked();
    r.rZeitUTC_c = rZeitUTC->isChecked();
    r.grouputc_notv = !istVisible(grouputc);
    r.memoimportdatei_v = istVisible(MemoImportDatei);
    r.memoimportdatei_left = MemoImportDatei->x();
    r.memoimportdatei_top = MemoImportDatei->y();
    r.btnstart_s = btnstart->text();
    r.eCallSuffix_v = istVisible(eCallSuffix);
    r.lCallSuffix_v = istVisible(lCallsuffix);
    r.eCallsuffix_s = eingContText(eCallSuffix);
    r.eTeilnahmeart_e = istEnabled(eteilnahmeart);
    r.eTeilnahmeart_i = eteilnahmeart->ItemIndex();
    r.cwebabfrageLoc_v = istVisible(cwebabfrageLoc);
    r.cwebabfrageName_v = istVisible(cwebabfrageName);
    r.grouputc_e = istEnabled(grouputc);
    r.rzeitort_e = istEnabled(rZeitOrt);
    r.rzeitutc_e = istEnabled(rZeitUTC);
    r.elfdnummer_s = eingContText(elfdNummer);
}

// Fills the supplementary groups. It runs again while the window is in use: for contest type U,
// each change of the DOK field brings a new record through here, so it must cope with controls
// that are already filled.
void TEingContestStdForm::DatenInFormZusatz(const TEingContStdCtrlZusatzRec& r)
{
    GroupFrage->setVisible(r.GroupFrage_v);
    GroupFrage->setTitle(r.GroupFrage_s);
    eHMja->setVisible(r.eHMja_v);
    eHMnein->setVisible(r.eHMnein_v);
    eingContRadio(eHMja, r.eHMja_c);
    eingContRadio(eHMnein, r.eHMnein_c);
    groupZusatz->setVisible(r.GroupZusatz_v);
    Label4->setText(r.label4_s);
    Label15->setText(r.label15_s);
    Label16->setText(r.label16_s);
    // The limit is set before the value, because a line edit cuts text to the limit in force. A
    // length of 0 keeps the present limit.
    if (r.ejahre_zlaenge > 0)
        eJahre->setMaxLength(r.ejahre_zlaenge);
    eJahre->SetValue(r.ejahre_s);
    groupzusatz3->setVisible(r.GroupZusatz3_v);
    groupzusatz3->setTitle(r.GroupZusatz3_s);
    // The file name has no control of its own. It is kept in the window so that DatenAusFormZusatz
    // can return it unchanged.
    memogroupzusatz3_datei = r.memogroupzusatz3_datei;
    if (!r.memogroupzusatz3_datei.isEmpty() && QFile::exists(r.memogroupzusatz3_datei))
        memogroupzusatz3->setPlainText(eingContStationstextLesen(r.memogroupzusatz3_datei));
    // A text in the record wins over the text from the file: the file is loaded first and then
    // overwritten. If both are missing, the memo keeps its present contents.
    if (!r.memogroupzusatz3_s.isEmpty())
        memogroupzusatz3->setPlainText(r.memogroupzusatz3_s);
    // The RST boxes also belong to the main record. Without mitRST this record says nothing about
    // them, and the state set by DatenInForm stands. MitDOK does the same for the DOK caption
    // below.
    if (r.mitRST) {
        eaktrsts->setVisible(r.eaktrsts_v);
        eaktrstr->setVisible(r.eaktrstr_v);
        crstsnichtsperren->setVisible(r.crstsnichtsperren_v);
        eaktrsts->setChecked(r.eaktrsts_c);
        eaktrstr->setChecked(r.eaktrstr_c);
        crstsnichtsperren->setChecked(r.crstsnichtsperren_c);
    }
    GroupZusatz2->setVisible(r.GroupZusatz2_v);
    eingContRadio(rZusatz21, r.rZusatz21_c);
    eingContRadio(rZusatz22, r.rZusatz22_c);
    eingContRadio(rZusatz23, r.rZusatz23_c);
    groupboxdatum->setVisible(r.GroupboxDatum_v);
    eLizDatum->SetValue(r.eLizDatum_s);
    checkboxgroupzusatz3->setVisible(r.checkboxgroupzusatz3_v);
    checkboxgroupzusatz3->setChecked(r.checkboxgroupzusatz3_c);
    checkboxgroupzusatz3_2->setVisible(r.checkboxgroupzusatz3_2_v);
    checkboxgroupzusatz3_2->setChecked(r.checkboxgroupzusatz3_2_c);
    lgroupzusatz3->setVisible(r.lgroupzusatz3_v);
    egroupzusatz3->setVisible(r.egroupzusatz3_v);
    lgroupzusatz3->setText(r.lgroupzusatz3_s);
    egroupzusatz3->SetValue(r.egroupzusatz3_s);
    rZusatz23->setVisible(r.rZusatz23_v);
    Label12->setVisible(r.label12_v);
    Label13->setVisible(r.label13_v);
    rZusatz21->setText(r.rZusatz21_s);
    rZusatz22->setText(r.rZusatz22_s);
    rZusatz23->setText(r.rZusatz23_s);
    if (r.MitDOK)
        leDOK->setText(r.leDOK_s);
    lHinweisCabrillo->setVisible(r.lhinweiscabrillo_v);
}

// The counterpart of DatenInFormZusatz. mitRST and MitDOK are read here and not written: they must
// already be set in r, as they decide whether the RST boxes and the DOK caption are collected.
void TEingContestStdForm::DatenAusFormZusatz(TEingContStdCtrlZusatzRec& r)
{
    r.GroupFrage_v = istVisible(GroupFrage);
    r.GroupFrage_s = GroupFrage->title();
    r.eHMja_v = istVisible(eHMja);
    r.eHMnein_v = istVisible(eHMnein);
    r.eHMja_c = eHMja->isChecked();
    r.eHMnein_c = eHMnein->isChecked();
    r.GroupZusatz_v = istVisible(groupZusatz);
    r.label4_s = Label4->text();
    r.label15_s = Label15->text();
    r.label16_s = Label16->text();
    r.ejahre_zlaenge = eJahre->maxLength();
    r.ejahre_s = eingContText(eJahre);
    r.GroupZusatz3_v = istVisible(groupzusatz3);
    r.GroupZusatz3_s = groupzusatz3->title();
    r.memogroupzusatz3_datei = memogroupzusatz3_datei;
    r.memogroupzusatz3_s = memogroupzusatz3->toPlainText();
    if (r.mitRST) {
        r.eaktrsts_v = istVisible(eaktrsts);
        r.eaktrstr_v = istVisible(eaktrstr);
        r.crstsnichtsperren_v = istVisible(crstsnichtsperren);
        r.eaktrsts_c = eaktrsts->isChecked();
        r.eaktrstr_c = eaktrstr->isChecked();
        r.crstsnichtsperren_c = crstsnichtsperren->isChecked();
    }
    r.GroupZusatz2_v = istVisible(GroupZusatz2);
    r.rZusatz21_c = rZusatz21->isChecked();
    r.rZusatz22_c = rZusatz22->isChecked();
    r.rZusatz23_c = rZusatz23->isChecked();
    r.GroupboxDatum_v = istVisible(groupboxdatum);
    r.eLizDatum_s = eingContText(eLizDatum);
    r.checkboxgroupzusatz3_v = istVisible(checkboxgroupzusatz3);
    r.checkboxgroupzusatz3_c = checkboxgroupzusatz3->isChecked();
    r.checkboxgroupzusatz3_2_v = istVisible(checkboxgroupzusatz3_2);
    r.checkboxgroupzusatz3_2_c = checkboxgroupzusatz3_2->isChecked();
    r.lgroupzusatz3_v = istVisible(lgroupzusatz3);
    r.egroupzusatz3_v = istVisible(egroupzusatz3);
    r.lgroupzusatz3_s = lgroupzusatz3->text();
    r.egroupzusatz3_s = eingContText(egroupzusatz3);
    r.rZusatz23_v = istVisible(rZusatz23);
    r.label12_v = istVisible(Label12);
    r.label13_v = istVisible(Label13);
    r.rZusatz21_s = rZusatz21->text();
    r.rZusatz22_s = rZusatz22->text();
    r.rZusatz23_s = rZusatz23->text();
    if (r.MitDOK)
        r.leDOK_s = leDOK->text();
    r.lhinweiscabrillo_v = istVisible(lHinweisCabrillo);
}

// --- Marks ---------------------------------------------------------------------------------

void TEingContestStdForm::MarkiereFeld(const QString& name, bool markieren, bool fokus)
{
    // The search takes the first control whose object name matches exactly. An unknown name is
    // ignored without a message.
    QWidget* w = nullptr;
    for (const auto& c : components())
        if (c && c->objectName() == name) {
            w = c.data();
            break;
        }
    if (!w)
        return;
    if (markieren) {
        // Both roles are coloured because they serve different controls: Base is the background of
        // an edit field, Window that of a group, which also needs the automatic fill to show it. A
        // call with markieren false removes nothing; the mark is taken away by FeldChange.
        QPalette p = w->palette();
        const QColor rot = TColorToQColor(kEingContMarkFarbe);
        p.setColor(QPalette::Base, rot);
        p.setColor(QPalette::Window, rot);
        w->setPalette(p);
        w->setAutoFillBackground(true);
        w->setProperty("Color", int(kEingContMarkFarbe));
    }
    // isVisibleTo asks whether the control would be visible once the window is shown, so the focus
    // can also be set before the window appears. Disabled or hidden controls are marked but get no
    // focus.
    if (fokus && istEnabled(w) && w->isVisibleTo(this)) {
        // A group takes no focus itself: its first control that does.
        QWidget* ziel = w;
        if (w->focusPolicy() == Qt::NoFocus)
            for (QWidget* k : w->findChildren<QWidget*>())
                if (k->focusPolicy() != Qt::NoFocus && istEnabled(k) && !k->isHidden()) {
                    ziel = k;
                    break;
                }
        ziel->setFocus();
    }
}

void TEingContestStdForm::FeldChange(QWidget* w)
{
    // The window colour again: the mark of a failed check goes.
    w->setPalette(QPalette());
    w->setAutoFillBackground(false);
    w->setProperty("Color", QVariant());
}

// --- Handlers --------------------------------------------------------------------------------

bool TEingContestStdForm::eventFilter(QObject* o, QEvent* e)
{
    // The window sees Esc before any of its controls (and its cancel
    // button) does.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        guarded(this, [this] { FormKeyDown(Qt::Key_Escape); });
        // Swallowing the key keeps the dialog from closing itself on Esc, so the question in
        // FormKeyDown decides alone.
        return true;
    }
    // The flag is cleared by the first focus event after showing, whatever control receives it. If
    // that is a button, no later field has its text selected by this branch.
    if (e->type() == QEvent::FocusIn && std::exchange(m_ersterFokus, false)) {
        // The field that has the focus as the window opens is entered as
        // one entered by a key: its text selected, so typing replaces it
        // (the line edit selects by itself only for the keys).
        auto* edit = qobject_cast<QLineEdit*>(o);
        // Only focus that comes from the activation of the window is handled here. Fields with an
        // input mask are left out and keep their cursor position.
        if (edit && static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason
            && edit->inputMask().isEmpty())
            edit->selectAll();
    }
    return ThpForm::eventFilter(o, e);
}

void TEingContestStdForm::keyPressEvent(QKeyEvent* e)
{
    // Catches an Esc that did not pass through eventFilter, for example from the choices that
    // SetItems creates after the filters were installed.
    if (e->key() == Qt::Key_Escape) {
        guarded(this, [this] { FormKeyDown(Qt::Key_Escape); });
        e->accept();
        return;
    }
    ThpForm::keyPressEvent(e);
}

void TEingContestStdForm::FormKeyDown(int key)
{
    if (key != Qt::Key_Escape)
        return;
    // Three answers, three ways: Yes goes through btnOK with all its checks, No closes with
    // mrCancel, and anything else leaves the window open. Without oMessages the question counts as
    // cancelled, so the window stays open.
    const int antwort = oMessages ? oMessages->hpJaNeinAbbruchFrage(QStringLiteral("Contest"), QString(),
                                                                    QString::fromUtf8("Änderungen übernehmen?"), false)
                                  : mrCancel;
    if (antwort == mrYes)
        btnOK->Click();
    else if (antwort == mrNo)
        done(mrCancel);
}

// The common path behind "Beenden", "Contest starten", printing and a change of category. It reads
// the window, checks it, refreshes the contest record and closes where the button asks for that.
// False means that a step refused and the window stays open. With a null Sender there are no
// checks and no closing, only the corrections, wie and the refresh.
bool TEingContestStdForm::btnOKClick(QObject* Sender)
{
    TEingContStdCtrlRec r;
    TEingContStdCtrlZusatzRec rz;
    DatenAusForm(r);
    DatenAusFormZusatz(rz);
    if (Sender) {
        if (!Ctrl.CheckEingabe(r, rz, Sender == btnDruck, Sender == btnstart, BeimEnde))
            return false;
        if (!Ctrl.CheckEingabeZusatz(r, rz))
            return false;
    }
    // A start on a disk that filled while the window was open: refused
    // here, with the window and what was typed kept.
    if (Sender == btnstart && !Ctrl.PlatzZumStarten(r.eName_s))
        return false;
    // Set only once the checks have passed, and before AktualisiereContestRec, which hands it to
    // InitContestRec.
    wie = 1;
    // The job writes the stored header: what the window shows is stored
    // first, so the file carries it. Where that fails (the save has said
    // so), nothing is printed or written: the file would carry values the
    // window no longer shows.
    if (Sender == btnDruck && !Ctrl.SpeichernUndInit())
        return false;
    AktualisiereContestRec();
    // The result tells the caller which way the window was left: mrOk for a start, mrYes for
    // "Beenden". For printing and for a null Sender the window remains open.
    if (Sender == btnstart)
        done(mrOk);
    else if (Sender == btnOK)
        done(mrYes);
    return true;
}

void TEingContestStdForm::btnstartClick() { (void)btnOKClick(btnstart); }

// The menu opens only after the entries have been checked and saved, since the job works from the
// stored header. Which jobs are allowed is asked anew on each click, because the contest record
// can change with the category.
void TEingContestStdForm::btnDruckClick()
{
    if (!btnOKClick(btnDruck))
        return;
    const TContestRec& c = Ctrl.contestRec();
    for (const TDruckMenueEintrag& e : druckMenueEintraege()) {
        QAction* a = druckwagpopup->findChild<QAction*>(QString::fromLatin1(e.name));
        if (!a)
            continue;
        const bool erlaubt = druckJobErlaubt(c, e.job);
        a->setEnabled(erlaubt);
        a->setText(druckMenueCaption(e, erlaubt));
    }
    // popup returns at once without waiting for a choice. The job starts later, when the chosen
    // action triggers DruckMenueClick.
    druckwagpopup->popup(btnDruck->mapToGlobal(QPoint(0, 0)));
}

void TEingContestStdForm::DruckMenueClick(enumDruckContest job)
{
    // The notice for ADIF is information only: its answer is discarded, and the job runs in either
    // case.
    if (job == eDruckContest_ADIF && oMessages)
        (void)oMessages->hpWeiter(QStringLiteral("Contest"), QStringLiteral("Exportdatei"),
                                  QString::fromUtf8("Achtung: Bitte die Ausschreibung beachten, ob ADIF-Dateien "
                                                    "erwünscht sind und akzeptiert werden."),
                                  false);
    Ctrl.DruckeContest(job, char16_t(0));
}

void TEingContestStdForm::btnHilfeClick()
{
    // Without a callback set through setzeHilfeAufruf the button does nothing.
    if (eingContHilfeAufruf())
        eingContHilfeAufruf()(1);
}

void TEingContestStdForm::btnregelnClick()
{
    // The rules are asked for with a number counted from 1: the first category gives 1, and no
    // selection (-1) gives 0.
    Ctrl.zeigecontestregeln(std::uint8_t(eteilnahmeart->ItemIndex() + 1));
}

void TEingContestStdForm::btnClubStationenClick() { (void)ZeigeClubStationsListen(this); }

// Carries a new category through the window: refresh the contest record, let the controller adapt
// the DOK caption and the four dates and times, then show the result. The record is refreshed
// first, so that the adaptation works with the values of the new category.
void TEingContestStdForm::eteilnahmeartClick()
{
    // With a null Sender nothing is checked, so the operator can switch categories while other
    // fields are still incomplete. During a fill from a record even this is skipped.
    if (!teilnahmeclicksperre)
        (void)btnOKClick(nullptr);
    FeldChange(groupteilnahmeart);
    AktualisiereContestRec();
    QString dok = leDOK->text();
    QString datumvon = eingContText(eDatumvon);
    QString datumbis = eingContText(eDatumbis);
    QString zeitvon = eingContText(eZeitvon);
    QString zeitbis = eingContText(eZeitbis);
    Ctrl.Anpassung_nach_AuswahlTeilnahmeArt(eteilnahmeart->ItemIndex(), dok, datumvon, datumbis, zeitvon, zeitbis,
                                            teilnahmeclicksperre);
    // Called a second time, after AktualisiereContestRec already did so, so that the rows also
    // follow what the adaptation may have changed in the contest record.
    ZeigeBandZeilen();
    leDOK->setText(dok);
    eDatumvon->SetValue(datumvon);
    eDatumbis->SetValue(datumbis);
    eZeitvon->SetValue(zeitvon);
    eZeitbis->SetValue(zeitbis);
}

void TEingContestStdForm::clfdnummerautoClick()
{
    // The start number is entered by hand only when automatic numbering is offered but switched
    // off. If the check box itself is hidden, the field is hidden too.
    const bool zeigen = !clfdnummerauto->isChecked() && istVisible(clfdnummerauto);
    // Read before the visibility changes. The hint thus comes only when the field goes from hidden
    // to visible, not on a repeated call with the same state.
    const bool war = istVisible(elfdNummer);
    elfdNummer->setVisible(zeigen);
    if (zeigen && !war && !sperrelfdhinweis && oContestFkt)
        oContestFkt->HinweisLfdNrAuto();
}

void TEingContestStdForm::cwebabfrageNameClick()
{
    if (!cwebabfragenamesperre)
        Ctrl.HinweisWebabfrage();
}

// Ten characters are more than any of the connected fields can hold (1, 1 and 4), so the selection
// covers the whole text and typing replaces it.
void TEingContestStdForm::FeldKlickAllesMarkieren(ThpEdit* e) { e->setSelection(0, 10); }

void TEingContestStdForm::rZeitOrtClick() { FeldChange(grouputc); }

void TEingContestStdForm::eDOKChange()
{
    FeldChange(eDOK);
    // Only in contest type U does the DOK decide about supplementary fields. For other types the
    // change just removes the mark.
    if (Ctrl.contesttyp != u'U')
        return;
    TContestKopf kopf{};
    // Reads the whole header, changes one member and writes it back, so the other members keep
    // their values. It goes through the same edit copy that InitDatenRecZusatz and the later save
    // work with.
    Ctrl.dbKopf().getRecKopf(kopf);
    // The DOK as it will be stored: " u05" answers the district question
    // as U05 does.
    kopf.DOK = eingContEigenerDOK(eingContText(eDOK)).left(6);
    Ctrl.dbKopf().setRec(kopf);
    TEingContStdCtrlZusatzRec rz;
    // The second argument is true when the operator types and false when DatenInForm is filling
    // the field. The record that comes back may bring its own DOK caption, which DatenInForm then
    // replaces with the one of its main record.
    Ctrl.InitDatenRecZusatz(rz, !imFuellen);
    DatenInFormZusatz(rz);
}

// Proposes a membership number from the call database when the call field is left, for contest
// types 7, f and w only. It stops without a change if the header's ODX is not 0, the call is empty
// or the call is not found.
void TEingContestStdForm::eCall_Exit()
{
    const char16_t t = Ctrl.contesttyp;
    if (t != u'7' && t != u'f' && t != u'w')
        return;
    TContestKopf kopf{};
    Ctrl.dbKopf().getRecKopf(kopf);
    if (kopf.ODX != 0)
        return;
    const QString call = eingContText(eCall_).trimmed();
    if (call.isEmpty())
        return;
    TdbCall calls(eCallHG, eTreiberSQLite, eDBFlushNein);
    if (!calls.FindeCall(call))
        return;
    // Type 7 uses the DIG number, f and w the AGCW number. An empty entry or "NM" becomes "0".
    QString nr = t == u'7' ? calls.DIG().trimmed() : calls.AGCW().trimmed();
    if (nr.isEmpty() || nr == QLatin1String("NM"))
        nr = QStringLiteral("0");
    // Only a field that still shows "0" is filled, so a number entered by hand survives. With "0"
    // in the field and "1234" in the database the field becomes "1234"; with "77" in the field it
    // stays "77".
    if (eingContText(eJahre).trimmed() == QLatin1String("0"))
        eJahre->SetValue(nr);
}

void TEingContestStdForm::DatumZeitEnter(ThpEdit* e, QString& merker) { merker = eingContText(e); }

void TEingContestStdForm::DatumZeitExit(ThpEdit* e, const QString& merker, int bit, bool zeit)
{
    // The correction comes before the comparison, so it is the corrected text that is measured
    // against the text noted on entry.
    if (zeit)
        e->KorrekturZeitEingabe();
    else
        e->KorrekturDatumEingabe();
    if (eingContText(e) == merker)
        return;
    TContestKopf kopf{};
    Ctrl.dbKopf().getRecKopf(kopf);
    // Bits are only added: if bit 0 is set already and the start time is changed (bit 2), the
    // value goes from 1 to 1 | 4 = 5. A field left with the same text sets no bit.
    kopf.DatumZeitFest = std::uint8_t(kopf.DatumZeitFest | (1u << bit));
    Ctrl.dbKopf().setRec(kopf);
}

void TEingContestStdForm::AktualisiereContestRec()
{
    // The header's edit copy takes what the definition derives from the
    // window's answers, the stored header nothing: what the window shows or
    // the operator types reaches the log only with a save ("Beenden",
    // "Contest starten", "Drucken / E-Log"), so a run left with "Abbrechen"
    // leaves the log's exchange and score as they were.
    if (oContestFkt)
        oContestFkt->InitContestRec(Ctrl.contestRec(), Ctrl.dbKopf(), Ctrl.contesttyp, false, wie);
    // The band list and the multiplier settings of the contest record may be different now, so
    // names and visibility of the rows are worked out again.
    ZeigeBandZeilen();
}

int TEingContestStdForm::BandIndexZuZeile(int r) { return Ctrl.BandIndexZuZeile(r); }

// Sets name and visibility of the seven score rows from the contest record; the values themselves
// are not touched. Rows are counted from 1, the label arrays from 0.
void TEingContestStdForm::ZeigeBandZeilen()
{
    const TContestRec& c = Ctrl.contestRec();
    for (int r = 1; r <= 7; ++r) {
        const int b = BandIndexZuZeile(r);
        // An index outside 1 to 100 gives code 0, which means "no band": the row is hidden and
        // BandArray is not read outside that range.
        const char16_t code = b >= 1 && b <= 100 ? c.BandArray[b] : char16_t(0);
        const bool band = code != 0;
        // Without oBaender the names stay empty, but the rows are still shown, as visibility
        // depends on the code alone.
        const QString name = band && oBaender ? oBaender->Code2BandName(QChar(code), true) : QString();
        const size_t i = size_t(r - 1);
        for (QLabel* l : {lQSO[i], leQSO[i]})
            l->setVisible(band);
        lQSO[i]->setText(name);
        // Multipliers per band are shown only for MultiPro 0 or 2. If the multipliers are the
        // points (MultiSindPunkte), both the multiplier and the points rows disappear and only the
        // QSO rows remain.
        const bool multi = (c.MultiPro == 0 || c.MultiPro == 2) && !c.MultiSindPunkte && band;
        for (QLabel* l : {lMulti[i], leMulti[i]})
            l->setVisible(multi);
        lMulti[i]->setText(name);
        const bool punkte = band && !c.MultiSindPunkte;
        for (QLabel* l : {lPunkte[i], lePunkte[i]})
            l->setVisible(punkte);
        lPunkte[i]->setText(name);
    }
}

// --- Installation ------------------------------------------------------------------------------

void installEingContStdFenster()
{
    // Registers how the window is made, so that the controller can create it through the
    // TEingContStdAnsicht interface without knowing this class. Note the order of arguments: the
    // factory gets the controller first, the constructor wie first. The window is handed over in a
    // unique_ptr, so the receiver owns it.
    installEingContStdForm([](TEingContStdCtrl& ctrl, std::uint8_t wie, bool beimEnde) {
        return std::unique_ptr<TEingContStdAnsicht>(new TEingContestStdForm(wie, ctrl, beimEnde));
    });
    LadeClubStationsListen();
}

} // namespace melvok
