/*
 * Holds the program's settings in one global object, gives them their defaults, and hands selected
 * values to the lower layers. erzeugeSetups() creates the object, whose constructor runs the group
 * resets, and then installs a view through which other layers read it. The view keeps no data of
 * its own: its methods look at oSetups on each call and return a fixed fallback while that pointer
 * is null. Stored values arrive later, through InitSetupAllg() for the settings records and
 * LadeWebAdressen() for the outside addresses. freigebeSetups() undoes the setup at the end.
 */
#include "settings/setups.h"

#include "core/text/hpstrings.h"
#include "services/screen/screenoop.h"
#include "settings/setuplade.h"

namespace melvok {

ToSetups* oSetups = nullptr;

namespace {

// Built on the first call and then the same object each time, so freigebeSetups() can compare its
// address with that of the installed view.
TSetupsViewImpl& setupsViewImpl()
{
    static TSetupsViewImpl view;
    return view;
}

// The default QSL kinds: name, confirmed, to send, sent, received, colour.
struct SetupQslVorgabe {
    const char* name;
    // A 0 stands for "no code" and becomes a null QChar in setupCode(). LotW, for example, starts
    // without a code for "to send".
    char b, v, s, e;
    TColor farbe;
};
constexpr SetupQslVorgabe kSetupQslVorgaben[3] = {
    {"Papier", 'J', 'J', 'S', 'Y', 0x0220BCFF},
    {"LotW", 'L', 0, 'L', 'Y', 0x0220BCFF},
    {"EQSL", 'E', 0, 'E', 0, 0x0220BCFF},
};

QChar setupCode(char c) { return c ? QChar(QLatin1Char(c)) : QChar(); }

// Expects codes to be one of q's own code arrays, since index i must mean the same kind in both.
// The name is compared without regard to case; if several kinds match, the last one wins. With no
// match, as with the three default kinds, the result is a null QChar.
QChar qslCodeFuerEMail(const ToSetupQSL& q, const std::array<QChar, 5>& codes)
{
    QChar r;
    for (size_t i = 0; i < 5; ++i)
        if (q.QSLart[i].str().toUpper() == QLatin1String("EMAIL"))
            r = codes[i];
    return r;
}

} // namespace

ToSetups::ToSetups()
{
    // These loose fields are set here and not in ResetSetupAllg(), so a later reset leaves them as
    // they are. The colour 0x0220BCFF reads from the low byte up as red 255, green 188, blue 32,
    // with the palette mark 0x02 on top.
    FarbeStatEmpfang_gc = 0x0220BCFF;
    FarbeStatBestaetigt_gc = 0x021DCD1D;
    _GlobDOKDXCC = QStringLiteral("DL");
    globBrowColorxv5_gc = 0xE9E9E9;
    ResetSetupAllg();
}

void ToSetups::ResetSetupAllg()
{
    ResetLayout();
    ResetAllgExtern();
    ResetAllgDirs();
    ResetAllgQSL();
    ResetAllgWeitere();
    ResetAllgZusatzfelder();
    ResetAllgEigDaten();
    ResetAllgAnimation();
}

void ToSetups::ResetLayout()
{
    // The fresh struct has to come first, because it sets the whole group back to zero, false or
    // empty; the lines after it add only the defaults that differ.
    Layout = ToSetupLayout{};
    Layout.ZeigeDictora = true;
    Layout.FontName_ = QStringLiteral("Arial");
    Layout.FontSize = 9;
    resetLayoutFarben();
}

void ToSetups::resetLayoutFarben()
{
    Layout.ListenColor1 = 0xEFFFFF;
    Layout.Listencolor2 = 0xFFFFFF;
    Layout.ListenSchriftColor = 0;
    Layout.UeberschriftColorKlassisch_gc = 0x00FFFF;
    Layout.HGColorEingFenster_gc = 0x02F7D2C0;
    Layout.SchriftColor = 0xFFFFFF;
    Layout.Hintergrund_gc = 0x02CF9F7F;
    Layout.MenueColor_gc = 0x02A66C50;
    Layout.EingCaptionPanelColor_gc = 0x0055BFFF;
    Layout.EingPanelColor_gc = 0xFFFFFF;
    Layout.EingSchriftColor_gc = 0;
    Layout.SchalterColor_gc = 0x00AADFFF;
}

void ToSetups::ResetAllgExtern()
{
    // clear() fills the stored bytes with zeros before dropping them. It must run before the
    // assignment below, which leaves only new, empty password objects to work on.
    Extern.Callbook.QRZcom_pw.clear();
    Extern.Web.ftpPasswort.clear();
    Extern = ToSetupExtern{};
    Extern.Web.asynchron = true;
    // Plain HTTP would let anyone on the way change the reference data and
    // update packages the program downloads.
    Extern.Web.https_alle = true;
    // The servers, pages and mail address stay empty: none is anyone's
    // default (see LadeWebAdressen).
}

QString& ToSetupExternWeb::adresse(WebAdresse a)
{
    switch (a) {
    case WebAdresse::UpdateServer: return UpdateServer;
    case WebAdresse::FTPServer: return ftpServer;
    case WebAdresse::FTPBenutzer: return ftpBenutzer;
    case WebAdresse::Webportal: return Webportal;
    case WebAdresse::Downloadseite: return Downloadseite;
    case WebAdresse::Programmseite: return Programmseite;
    case WebAdresse::Mailadresse: return Mailadresse;
    case WebAdresse::LDKDiplom: return LDKDiplom;
    }
    return Webportal;
}

const QString& ToSetupExternWeb::adresse(WebAdresse a) const
{
    // The non-const overload only selects a field and writes nothing, so the cast changes no data
    // and the mapping stays in one place.
    return const_cast<ToSetupExternWeb*>(this)->adresse(a);
}

void ToSetups::LadeWebAdressen()
{
    for (WebAdresse a : kAlleWebAdressen) {
        QString wert;
        // An address that cannot be read ends up empty instead of keeping its earlier value,
        // because the field is assigned in either case.
        if (!oStrings || !oStrings->LeseRegistryStringPrim(webAdressenGruppe(), webAdresseName(a), wert))
            wert.clear();
        Extern.Web.adresse(a) = wert.trimmed();
    }
}

QString ToSetups::DomainHTTPS(bool https, bool onlinelog)
{
    (void)https;
    (void)onlinelog;
    QString d = oSetups ? oSetups->Extern.Web.Webportal.trimmed() : QString();
    // Blanks are trimmed first, as a trailing one would hide the slash. The loop removes repeated
    // slashes too: "host//" becomes "host", and "/" alone ends as an empty text, which stops the
    // loop.
    while (d.endsWith(QLatin1Char('/')))
        d.chop(1);
    return d;
}

void ToSetups::ResetAllgExternCallbook()
{
    Extern.Callbook.QRZcom_pw.clear();
    Extern.Callbook = ToSetupExternCallBook{};
}

void ToSetups::ResetAllgDirs() { Dirs = ToSetupDirs{}; }

void ToSetups::setDirs(const ToSetupDirs& T)
{
    Dirs = T;
    // An empty folder means "not set" and stays empty; a slash added to it would turn it into the
    // root folder.
    for (QString& ordner : Dirs.Dir)
        if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
}

void ToSetups::ResetAllgContest() { Contest = ToSetupContest{}; }

void ToSetups::ResetAllgQSL()
{
    QSL = ToSetupQSL{};
    // Only the first three of the five kinds get defaults. Kinds 4 and 5 keep an empty name, null
    // codes and colour 0.
    for (size_t i = 0; i < 3; ++i) {
        const SetupQslVorgabe& v = kSetupQslVorgaben[i];
        QSL.QSLart[i] = v.name;
        QSL.QSLbestaetigt[i] = setupCode(v.b);
        QSL.QSLversenden[i] = setupCode(v.v);
        QSL.QSLgesendet[i] = setupCode(v.s);
        QSL.QSLempfangen[i] = setupCode(v.e);
        QSL.QSLfarbe_gc[i] = v.farbe;
    }
    QSL.BestaetigtZeichen = QStringLiteral("JjYyV");
    QSL.LastQSLsentExport = QLatin1Char('S');
    QSL.QSLsentAutoQSL = QLatin1Char('A');
    QSL.LastQSLsentDruck = QLatin1Char('S');
}

void ToSetups::ResetAllgWeitere()
{
    Weitere = ToSetupWeitere{};
    Weitere.GrossKlein = 4;
    Weitere.AnzNachkomma = 4;
    Weitere.FrageEnde = true;
    Weitere.ZahlRechts = true;
    Weitere.MonthKalender = true;
    Weitere.ImportArt = 3;
    Weitere.DOK = QStringLiteral("DOK");
    Weitere.DOKLang = QStringLiteral("DOK/Gebiet1");
    Weitere.LDK = QStringLiteral("LDK");
    Weitere.LDKLang = QStringLiteral("LDK/Gebiet2");
}

void ToSetups::ResetAllgZusatzfelder()
{
    Zusatzfelder = ToSetupZusatzfelder{};
    for (int i = 0; i < 10; ++i) {
        Zusatzfelder.M[size_t(i)].Name = QStringLiteral("M%1").arg(i + 1);
        Zusatzfelder.L[size_t(i)].Name = QStringLiteral("L%1").arg(i + 1);
        // Indexes 0 to 5 are visible, so M1 to M6 and L1 to L6 are shown at first and 7 to 10 are
        // hidden.
        Zusatzfelder.M[size_t(i)].vis = i < 6;
        Zusatzfelder.L[size_t(i)].vis = i < 6;
    }
}

void ToSetups::ResetAllgEigDaten()
{
    EigDaten = ToSetupEigDaten{};
    // Change these three together, as the coordinates are the centre of the locator square. For
    // JO40HD the longitude is 0 + 8 + 7 * 5/60 + 2.5/60 = 8.625, and the latitude is 50 + 0 + 3 *
    // 2.5/60 + 1.25/60 = 50.145833.
    EigDaten.EigLoc = kDefaultEigLoc;
    EigDaten.eigBreite = kDefaultEigBreite;
    EigDaten.eigLaenge = kDefaultEigLaenge;
}

void ToSetups::ResetAllgAnimation()
{
    Animation = ToSetupAnimation{};
    Animation.AnimPos = true;
    Animation.AnimFlagge = true;
    Animation.StartMusik = true;
    Animation.Flaggenlist = true;
    Animation.HauptfensterWegbeiLE = true;
    Animation.GlobusZeigen = true;
    Animation.LEListesofortaktualisieren = true;
    Animation.SatGrayline = true;
    Animation.MitSchatten = true;
    Animation.CWSpeed = 1;
}

void ToSetups::InitSetupAllg(bool erzwingen, enumSetup was)
{
    // Other kinds of record load nothing here, even when erzwingen is set.
    if (was == eSetupXv && (!SetupAllg.initialisiert || erzwingen))
        LadeSetupsAusDB();
}

QString ToSetups::GetGlobCall(bool lang, bool unterstrich, const void* dbProject) const
{
    (void)lang;
    (void)dbProject;
    QString s = ohneRandSteuerzeichen(GlobCall_.str());
    if (unterstrich) {
        // Works on the copy, so GlobCall_ keeps its slashes. Each character is replaced one for
        // one: "XX0XX/P" becomes "XX0XX_P", which no longer reads as a folder and a file.
        for (QChar& c : s)
            if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
                c = QLatin1Char('_');
    }
    return s;
}

QChar ToSetups::QSLversendenEMail() const { return qslCodeFuerEMail(QSL, QSL.QSLversenden); }

QChar ToSetups::QSLgesendetEMail() const { return qslCodeFuerEMail(QSL, QSL.QSLgesendet); }

QString ToSetups::GetFontNameUI() const { return oScreenSS ? oScreenSS->FontUI_6 : QString(); }

QString ToSetups::GetFontName() const
{
    return Layout.FontName_.isEmpty() ? GetFontNameUI() : Layout.FontName_;
}

QString ToSetups::GetFontNameLight() const
{
    // Falls back to the layout font and not to the UI font, so unlike GetFontName() this can be
    // empty even when a UI font is known.
    if (oScreenSS && !oScreenSS->FontLight.isEmpty())
        return oScreenSS->FontLight;
    return Layout.FontName_;
}

// --- The lower layers' view ----------------------------------------------------

bool TSetupsViewImpl::XV7Fkt(enumXV7Fkt e) const { return oSetups ? oSetups->XV7Fkt(e) : false; }

SetupDirsView TSetupsViewImpl::getDirs() const
{
    return oSetups ? oSetups->Dirs.Dir : SetupDirsView{};
}

QString TSetupsViewImpl::orvalisPfadDaten() const
{
    return oSetups ? oSetups->Extern.Programme.OrvalisPfadDaten : QString();
}

void TSetupsViewImpl::setOrvalisPfadDaten(const QString& path)
{
    if (!oSetups)
        return;
    // setExtern() replaces the whole group, so the change starts from a full copy; a new struct
    // would wipe the callbook, web and other program settings.
    ToSetupExtern e = *oSetups->getExtern();
    e.Programme.OrvalisPfadDaten = path;
    oSetups->setExtern(e);
}

// Without a settings object the answer is true, the same as the default in ResetAllgExtern().
bool TSetupsViewImpl::httpsAlle() const { return oSetups ? oSetups->Extern.Web.https_alle : true; }

QString TSetupsViewImpl::ftpServer() const { return webAdresse(WebAdresse::FTPServer); }

QString TSetupsViewImpl::webAdresse(WebAdresse a) const
{
    return oSetups ? oSetups->Extern.Web.adresse(a).trimmed() : QString();
}

QString TSetupsViewImpl::ftpBenutzer() const { return webAdresse(WebAdresse::FTPBenutzer); }

QString TSetupsViewImpl::ftpPasswort() const
{
    // Latin-1 turns each byte into exactly one character, so bytes that are not valid UTF-8 are
    // kept too.
    return oSetups ? QString::fromLatin1(oSetups->Extern.Web.ftpPasswort.bytes()) : QString();
}

bool TSetupsViewImpl::mitNull() const { return oSetups ? oSetups->Weitere.MitNull : false; }

// The fallback 4 matches the default in ResetAllgWeitere(); keep the two equal.
int TSetupsViewImpl::anzNachkomma() const { return oSetups ? oSetups->Weitere.AnzNachkomma : 4; }

bool TSetupsViewImpl::datenbankenSchnellSchliessen() const
{
    return oSetups ? oSetups->Weitere.Upd.Datenbankenschnellschliessen : false;
}

QString TSetupsViewImpl::eigLoc() const { return oSetups ? oSetups->EigDaten.EigLoc.str() : QString(); }

QString TSetupsViewImpl::eigName() const { return oSetups ? oSetups->EigDaten.Name_ : QString(); }

QString TSetupsViewImpl::globCall() const { return oSetups ? oSetups->GetGlobCall(false, false) : QString(); }

QString TSetupsViewImpl::globCallDatei() const { return oSetups ? oSetups->GetGlobCall(true, true) : QString(); }

QString TSetupsViewImpl::eigOrt() const { return oSetups ? oSetups->EigDaten.VOrt.str() : QString(); }

void erzeugeSetups()
{
    // The pointer is overwritten without a delete, so a second call needs freigebeSetups() before
    // it. The view is installed only once the object is complete.
    oSetups = new ToSetups;
    installSetupsView(&setupsViewImpl());
}

void freigebeSetups()
{
    // Removes the view only if it is still this one; a view installed by someone else in the
    // meantime stays in place.
    if (&setupsView() == &setupsViewImpl())
        installSetupsView(nullptr);
    delete oSetups;
    // With the pointer back at null, anyone still holding the view gets its fallbacks instead of
    // reaching the deleted object.
    oSetups = nullptr;
}

} // namespace melvok
