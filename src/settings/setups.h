#pragma once
// ToSetups: the in-memory copy of the suite's settings, one global object
// oSetups. Ten groups with their defaults, a few loose fields, and the
// switches of the newer window look (off in this program).
//
// The groups are filled with defaults when the object is created; the
// settings load (setuplade.h) copies the two stored settings records into
// them and the save copies them back.

#include "core/hooks.h"
#include "core/text/hpstring.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <array>
#include <cstdint>

class QWidget;

namespace melvok {

// A 32-bit Windows colour: low byte red, then green, then blue; a top byte
// of 0x02 marks a palette-relative colour, drawn like the plain colour.
using TColor = std::int32_t;

// A password or similar secret as stored bytes. It has no text form and no
// stream operator, so it cannot end up in a trace, a message or a log by
// accident; it is handed on as it is.
class TGeheimnis {
public:
    TGeheimnis() = default;
    explicit TGeheimnis(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    const QByteArray& bytes() const { return m_bytes; }
    bool isEmpty() const { return m_bytes.isEmpty(); }
    void clear() { m_bytes.fill('\0'); m_bytes.clear(); }
    bool operator==(const TGeheimnis& o) const { return m_bytes == o.m_bytes; }

private:
    QByteArray m_bytes;
};

struct ToSetupAllg {
    bool initialisiert = false;
    std::int32_t setupid = 0;
};

// Column widths of list windows, indexed from 1 by (key number * 10 +
// column); index i lives in element i - 1.
struct ToSetupLayoutSpalten {
    std::array<std::uint16_t, 100> ClusterKleinSpalten{};
    std::array<std::uint16_t, 100> ClusterGrossSpalten{};
    std::array<std::uint16_t, 200> WAGSpalten{};
    std::array<std::uint16_t, 130> WAGKorrSpalten{};
    std::array<std::uint16_t, 100> ClusterWAGSpalten{};
    std::array<std::uint16_t, 200> XMASSpalten{};
    std::array<std::uint16_t, 52> LabelLinksSpalten{};
    std::array<std::uint16_t, 52> LabelRechtsSpalten{};
    // Column numbers in display order; a first entry 0 means no order stored.
    std::array<std::uint8_t, 52> LabelLinksSpaltenIndexe{};
    std::array<std::uint8_t, 52> LabelRechtsSpaltenIndexe{};
};

struct ToSetupLayoutWeitere {
    std::int32_t clusterSplitter1 = 0;
    std::int32_t clusterSplitterobenunten = 0;
    bool GlobusZeigen = false;
};

struct ToSetupLayout {
    bool Blinde = false;
    TColor UeberschriftColorKlassisch_gc = 0;
    TColor HGColorEingFenster_gc = 0;
    TColor SchriftColor = 0;
    TColor Hintergrund_gc = 0;
    TColor MenueColor_gc = 0;
    TColor EingCaptionPanelColor_gc = 0;
    TColor EingPanelColor_gc = 0;
    TColor EingSchriftColor_gc = 0;
    TColor SchalterColor_gc = 0;
    TColor Spaltencolor = 0;
    bool spaltenhervorheben = false;
    bool zeilenabstandgrossAllg = false;
    std::int32_t zeilenabstandAltUndLog = 0;
    bool ZeigeLBName = false;
    bool ZeigeDictora = false;
    std::int32_t HauptWinTopNormal = 0;
    std::int32_t HauptWinLeftNormal = 0;
    std::int32_t HauptWinTopMax = 0;
    std::int32_t HauptWinLeftMax = 0;
    std::int32_t HauptWinState = 0;
    std::int32_t HauptWinWidth = 0;
    std::int32_t HauptWinHeight = 0;
    QString Bildname;
    bool EigBild = false;
    TColor ListenColor1 = 0;
    TColor Listencolor2 = 0;
    QString Farbschema;
    TColor HintergrundStd_gc = 0;
    std::int32_t ContScalei = 0;
    bool ContScaleFelder = false;
    bool ContScaleListe = false;
    bool ContScaleAndere = false;
    bool ContScaleSpeichern = false;
    TColor ListenSchriftColor = 0;
    QString FontName_;
    std::int32_t FontSize = 0;
    std::uint8_t Schnellstartleiste = 0;
    ToSetupLayoutSpalten spalten;
    ToSetupLayoutWeitere weitere;
    bool MitSpaltenColorAllg = false;
    TColor SpaltenColor_ = 0;
    std::array<TColor, 3> ColorKarten{};
    std::array<TColor, 3> ColorQSL{};
    std::array<TColor, 3> ColorWeitere{};
    std::array<TColor, 3> ColorQSO{};
    bool MitSpaltenColorLog = false;
    std::uint8_t Layoutxv5_intern = 0;
    bool BrowUebernahmeMax = false;
    bool Kontrast = false;
    bool Nacht_KontrastSchwaecher = false;
    bool LE_FontskalSchalter = false;
    bool Listen_Fett = false;
    bool Liste_SeiteHochrunter = false;
    bool DBListe_HintLabel = false;
};

struct ToSetupExternCallBook {
    std::array<QString, 4> CallbookPfad;  // callbooks 2 to 5
    std::array<QString, 4> CallbookName;  // callbooks 2 to 5
    std::array<bool, 4> CallbookParse{};  // callbooks 2 to 5
    std::array<bool, 4> CallbookWeb{};    // callbooks 2 to 5
    QString QRZcom_user;
    TGeheimnis QRZcom_pw;
    std::uint8_t CallbookAF8 = 0;
    QString CallbookReihenfolge;
    bool CallBookImmerUeberschreiben = false;
    QString CallbookPfad1;                // the main callbook path ("CallbookPfad")
    bool QRZscroll = false;
};

struct ToSetupExternWeb {
    bool https_alle = false;
    bool asynchron = false;
    // Every outside address of the program, one place: read by
    // LadeWebAdressen() from the registry group webAdressenGruppe() under
    // the names webAdresseName() gives (core/hooks.h). All are empty by
    // default; nothing is fetched, opened or mailed until the operator
    // fills one in.
    // The FTP server for files not offered over the web: host (with ":port"
    // when not 21), account and password (no password is built in or read).
    QString ftpServer;
    QString ftpBenutzer;
    TGeheimnis ftpPasswort;
    QString UpdateServer;
    QString Webportal;
    QString Downloadseite;
    QString Programmseite;
    QString Mailadresse;
    QString LDKDiplom;

    // The field of an address setting.
    QString& adresse(WebAdresse a);
    const QString& adresse(WebAdresse a) const;
};

struct ToSetupExternProgramme {
    QString TagwellPfadProg;
    QString TagwellPfadDaten;
    QString CartovaPfadProg;
    QString CartovaPfadDaten;
    QString OrvalisPfadProg;
    QString OrvalisPfadDaten;
    bool NutzeTagwell = false;
    bool NutzeCartova = false;
    bool NutzeCartova3 = false;
    QString LotWTQSLPfad;
};

struct ToSetupExtern {
    ToSetupExternCallBook Callbook;
    ToSetupExternWeb Web;
    ToSetupExternProgramme Programme;
    bool Contest_QSOdirektsenden = false;
};

// Twenty folder texts by position (SetupDirIndex in core/hooks.h names
// them). A non-empty folder ends with a path separator.
struct ToSetupDirs {
    std::array<QString, 20> Dir;
    QString& operator[](SetupDirIndex i) { return Dir[size_t(i)]; }
    const QString& operator[](SetupDirIndex i) const { return Dir[size_t(i)]; }
};

struct ToSetupWeitereUpd {
    std::int32_t UpdLetztUpd_ = 0;
    std::int32_t UpdLetztUpdBeta = 0;
    std::int32_t UpdLetztCall = 0;
    std::int32_t UpdLetztPrefix = 0;
    std::int32_t UpdLetztIOTA = 0;
    std::int32_t UpdLetztDOK = 0;
    std::int32_t UpdLetztLDK = 0;
    std::int32_t UpdLetztSAT = 0;
    std::int32_t UpdLetztQSLM = 0;
    std::int32_t UpdLetztHilfe = 0;
    std::int32_t UpdLetztDXCCFotos = 0;
    std::int32_t UpdLetztBildertausch = 0;
    QString UpdLetztCallHGAendDatum;
    bool KeineCallDaten = false;
    std::int32_t UpdExeNeuGroesse = 0;
    bool KeinNeustart = false;
    bool Datenbankenschnellschliessen = false;
};

// Import switches of one confirmation service.
struct ToSetupImportSchalter {
    bool eqslssetzen = false;
    bool neqslrsetzen = false;
    bool eqslutcsetzen = false;
    bool eqslaendern = false;
    QChar eqslsc;
    QChar eqslrc;
    bool neqslrsttausch = false;
};

struct ToSetupWeitere {
    std::uint8_t GrossKlein = 0;
    std::uint8_t AnzNachkomma = 0;
    bool CallInQSO = false;
    bool FrageEnde = false;
    std::uint8_t KalenderSeitebeiStart = 0;
    std::uint8_t ClustertabbeiStart = 0;
    bool ZahlRechts = false;
    bool MitNull = false;
    bool NullZeit = false;
    bool DatumESC = false;
    bool StartInfo = false;
    QString StartInfoDatum;
    bool ZeigeKalender = false;
    bool MonthKalender = false;
    QString ImportPfad;
    std::uint8_t ImportArt = 0;
    QString ImportDatei;
    QString DOK, DOKLang, LDK, LDKLang;
    QString DokImportdatei;
    std::uint8_t DokImportart = 0;
    std::uint8_t DokImportfeld = 0;
    QString LdkImportdatei;
    std::uint8_t LdkImportart = 0;
    std::uint8_t LdkImportfeld = 0;
    bool SucheLDKFuzzy = false;
    bool SucheIOTAFuzzy = false;
    bool SucheCallEditFuzzy = false;
    bool SuchePrefixFuzzy = false;
    std::array<std::uint8_t, 30> ExportdialogEinstellungcsv{};
    QByteArray HTMLdialogEinstellung = QByteArray(20400, '\0');
    std::int32_t ProjectNr = 0;
    std::uint8_t lbwahlSortierung = 0;
    ToSetupImportSchalter eqslImport;
    ToSetupImportSchalter lotwImport;
    ToSetupImportSchalter OnlineLogImport;
    std::int32_t lexLeft = 0, lexTop = 0, lexHeight = 0, lexWidth = 0;
    std::uint8_t lexState = 0;
    // Search filters 1 to 4 ("only" and "not") in elements 0 to 3.
    std::array<std::int8_t, 4> AuswFeldnur{};
    std::array<std::int8_t, 4> AuswOpnur{};
    std::array<hpstring20, 4> AuswWertnur{};
    std::array<std::int8_t, 4> AuswFeldnicht{};
    std::array<std::int8_t, 4> AuswOpnicht{};
    std::array<hpstring20, 4> AuswWertnicht{};
    hpstring255 hgdatenImportdatei{};
    std::uint8_t hgdatenImportart = 0;
    std::uint8_t hgdatenImportfeld = 0;
    QByteArray DruckdialogEinstellung = QByteArray(6250, '\0');
    ToSetupWeitereUpd Upd;
    std::uint8_t BandgrenzenIARU = 0;
    bool Callfett = false;
    bool Update_KeineCalldaten = false;
    bool letzteSuchbegriffe_anzeigen = false;
    bool iSuchesenden = false;
};

struct ToSetupContest {
    TColor KarteFestland_gc = 0;
    TColor KarteWasser_gc = 0;
    TColor KarteLocator_gc = 0;
    bool KarteSpots15min = false;
    bool KarteSpotsImmer = false;
    bool KarteLocFett = false;
    bool KarteWassertransparent = false;
    std::int32_t NaechsteLfdNr = 0;
    bool DXAlarm = false;
    bool Statistik = false;
    bool Karte = false;
    std::uint8_t ModusLive = 0;
    bool altesLayout = false;
    bool Multiinvers = false;
    std::int32_t StatWidth = 0, KarteWidth = 0, LogWidth = 0, RechtsWidthUKW = 0, RechtsWidthStd = 0;
    bool AuswahlZuerst = false;
    bool MeldungenUnterdruecken = false;
    bool ListeMitNameQTH = false;
    bool ListeMitFreq = false;
    // The pages the hidden MUF and propagation buttons of the log window
    // open; empty opens nothing. Not part of the stored record.
    QString MufAdresse;
    QString Propagation1Adresse;
    QString Propagation2Adresse;
};

struct ToSetupZusatzfelderRec {
    QString Name;
    QString Liste;
    bool auto_ = false; // "auto" in the stored records
    bool vis = false;
    std::uint8_t schreibweise = 0;
    bool doc = false;
    bool link = false;
};

// The additional fields M1..M10 and L1..L10 in elements 0 to 9.
struct ToSetupZusatzfelder {
    std::array<ToSetupZusatzfelderRec, 10> M;
    std::array<ToSetupZusatzfelderRec, 10> L;
};

// QSL kinds 1 to 5 in elements 0 to 4; a null QChar is "no code".
struct ToSetupQSL {
    std::array<hpstring20, 5> QSLart{};
    std::array<QChar, 5> QSLbestaetigt;
    std::array<QChar, 5> QSLversenden;
    std::array<QChar, 5> QSLgesendet;
    std::array<QChar, 5> QSLempfangen;
    std::array<TColor, 5> QSLfarbe_gc{};
    QString BestaetigtZeichen;
    std::array<bool, 19> AutoQSLFelder{};
    std::array<bool, 7> AutoQSLModi{};
    std::array<bool, 17> AutoQSLBaender{};
    bool AutoQSLQSOEing = false;
    bool AutoQSLImport = false;
    bool AutoQSLNfuerkeine = false;
    bool AutoQSLFrage = false;
    bool AutoQSL_neues_Call = false;
    bool AutoQSL_nicht_gearbeitet = false;
    bool AutoQSL_nicht_im_band_gearbeitet = false;
    bool AutoQSL_nicht_im_band_bestaetigt = false;
    bool AutoQSL_nicht_in_bandmode_gearbeitet = false;
    bool AutoQSL_nicht_in_bandmode_bestaetigt = false;
    QChar LastQSLsentExport;
    QChar QSLsentAutoQSL;
    QChar LastQSLsentDruck;
    QString sQSLversendenDruck;
    bool EMailProg6 = false;
};

struct ToSetupEigDaten {
    hpstring255 EigLoc{};
    double eigBreite = 0;
    double eigLaenge = 0;
    hpstring255 CallPrefix{};
    QString Name_;
    QString SWLNr;
    hpstring14 VRufzeichen{};
    hpstring50 VStrasse{};
    hpstring50 VOrt{};
    hpstring50 VLand{};
    hpstring10 VDOK{};
    hpstring2 VWAZ{};
    hpstring2 VITU{};
    hpstring50 VEMail{};
    hpstring100 Vwww{};
    hpstring14 VQSLManager{};
    std::array<hpstring14, 4> VExCall{};   // VExCall1..4
    std::array<hpstring20, 5> VMitglied{}; // VMitglied1..5
    std::array<hpstring25, 3> VStation{};  // VStation1..3
    hpstring3 VLDK{};
};

struct ToSetupAnimation {
    bool AnimPos = false;
    bool AnimFlagge = false;
    bool CWTon = false;
    std::uint8_t CWSpeed = 0;
    bool StartMusik = false;
    bool StartCW = false;
    bool Flaggenlist = false;
    bool GlobusAnimieren = false;
    bool HauptfensterWegbeiLE = false;
    bool keineFlaggenDatenedit = false;
    bool GlobusZeigen = false;
    bool LEListesofortaktualisieren = false;
    bool SatGrayline = false;
    bool LEVerzoegerung = false;
    bool StartmitEditor = false;
    bool MitSchatten = false;
    bool nSuchfeldSQL = false;
};

using PoSetupLayout = const ToSetupLayout*;
using PoSetupExtern = const ToSetupExtern*;
using PoSetupDirs = const ToSetupDirs*;
using PoSetupQSL = const ToSetupQSL*;
using PoSetupContest = const ToSetupContest*;
using PoSetupWeitere = const ToSetupWeitere*;
using PoSetupZusatzfelder = const ToSetupZusatzfelder*;
using PoSetupEigDaten = const ToSetupEigDaten*;

enum enumQY7Fkt { eQY7FktP6, eQY7FktaltOhneQY, eQY7FktMitQY };

// Kind of settings record (the bit of each in enumsetSetup is 1 << kind).
enum enumSetup : std::uint8_t { eSetupXv = 0, eSetupXvZus = 1, eSetupQy = 2, eSetupQe = 3 };
using enumsetSetup = std::uint8_t;
constexpr enumsetSetup setSetup(enumSetup e) { return enumsetSetup(1u << e); }

// The default own locator and the centre of that square.
inline constexpr const char* kDefaultEigLoc = "JO40HD";
inline constexpr double kDefaultEigBreite = 50.145833;
inline constexpr double kDefaultEigLaenge = 8.625;

class ToSetups {
public:
    ToSetups();
    ToSetups(const ToSetups&) = delete;
    ToSetups& operator=(const ToSetups&) = delete;

    ToSetupLayout Layout;
    ToSetupExtern Extern;
    ToSetupDirs Dirs;
    ToSetupWeitere Weitere;
    ToSetupContest Contest;
    ToSetupZusatzfelder Zusatzfelder;
    ToSetupQSL QSL;
    ToSetupEigDaten EigDaten;
    ToSetupAnimation Animation;
    ToSetupAllg SetupAllg;
    TColor FarbeStatEmpfang_gc = 0;
    TColor FarbeStatBestaetigt_gc = 0;
    hpstring<17> GlobCall_{};
    QString _GlobDOKDXCC;
    TColor globBrowColorxv5_gc = 0;
    bool keinflackern = false;
    bool xv7erlaubt = false;
    bool contestxv7erlaubt = false;

    // --- Reset ---------------------------------------------------------------
    void ResetSetupAllg();
    void ResetLayout();
    void resetLayoutFarben();
    void ResetAllgExtern();
    void ResetAllgExternCallbook();
    void ResetAllgDirs();
    void ResetAllgContest();
    void ResetAllgQSL();
    void ResetAllgWeitere();
    void ResetAllgZusatzfelder();
    void ResetAllgEigDaten();
    void ResetAllgAnimation();
    // Runs the settings load for eSetupXv when not yet loaded or when forced.
    void InitSetupAllg(bool erzwingen, enumSetup was);

    // --- Groups ------------------------------------------------------------------
    ToSetupAllg getSetupAllg() const { return SetupAllg; }
    PoSetupLayout getLayout() const { return &Layout; }
    void setLayout(const ToSetupLayout& T) { Layout = T; }
    PoSetupExtern getExtern() const { return &Extern; }
    void setExtern(const ToSetupExtern& T) { Extern = T; }
    PoSetupDirs getDirs() const { return &Dirs; }
    // Every reader puts a file name straight after a folder, so a folder is
    // kept with its closing separator: without it "/data/logs" + "x.db"
    // would land beside the folder, as "/data/logsx.db".
    void setDirs(const ToSetupDirs& T);
    PoSetupQSL getQSL() const { return &QSL; }
    void setQSL(const ToSetupQSL& T) { QSL = T; }
    PoSetupContest getContest() const { return &Contest; }
    void setContest(const ToSetupContest& T) { Contest = T; }
    PoSetupWeitere getWeitere() const { return &Weitere; }
    void setWeitere(const ToSetupWeitere& T) { Weitere = T; }
    ToSetupZusatzfelder getZusatzfelder() const { return Zusatzfelder; }
    PoSetupZusatzfelder getZusatzfelderP() const { return &Zusatzfelder; }
    void setZusatzfelder(const ToSetupZusatzfelder& T) { Zusatzfelder = T; }
    PoSetupEigDaten getEigDaten() const { return &EigDaten; }
    void setEigDaten(const ToSetupEigDaten& T) { EigDaten = T; }
    ToSetupAnimation getAnimation() const { return Animation; }
    void setAnimation(const ToSetupAnimation& T) { Animation = T; }

    // --- Derived values ------------------------------------------------------------
    QString DirDaten() const { return Dirs[melvok::DirDaten]; }
    QString DirTemp() const { return Dirs[melvok::DirTemp]; }
    // The own call without surrounding blanks and control characters; with
    // unterstrich in its file-name form ("/", "\" and ":" become "_").
    // lang and dbProject are not used: the call is the same for every project.
    QString GetGlobCall(bool lang, bool unterstrich, const void* dbProject = nullptr) const;
    // No case conversion is applied in this program, whatever the mode.
    QString FuncGrossKlein(const QString& s) const { return FuncGrossKleinPrim(s, Weitere.GrossKlein); }
    static QString FuncGrossKleinPrim(const QString& s, std::uint8_t wie) { (void)wie; return s; }
    TColor HintergrundColor_gc(bool hauptseite) const { (void)hauptseite; return Layout.Hintergrund_gc; }
    QChar QSLversendenEMail() const;
    QChar QSLgesendetEMail() const;
    // The suite's web site (the setting "Webportal") without a trailing
    // slash; empty while it is not set. Exports name it after the program.
    static QString DomainHTTPS(bool https, bool onlinelog);
    // Reads the address settings of the web group from the registry group
    // "Adressen"; a setting that is not stored there is empty.
    void LadeWebAdressen();
    std::int32_t GetFontsize() const { return Layout.FontSize; }
    QString GetFontName() const;
    QString GetFontNameUI() const;
    QString GetFontNameSemiBold() const { return Layout.FontName_; }
    QString GetFontNameLight() const;
    bool GetFontBold() const { return false; }
    double getFontSkalFaktor() const { return 1.0; }
    bool XV7Fkt(enumXV7Fkt e) const { (void)e; return xv7erlaubt; }
    bool QY7Fkt(enumQY7Fkt e) const { (void)e; return xv7erlaubt; }
};

extern ToSetups* oSetups;

// The settings interface of the lower layers (core/hooks.h) served by
// oSetups. Installed when the object is created, removed when it is freed.
class TSetupsViewImpl final : public SetupsView {
public:
    bool exists() const override { return oSetups != nullptr; }
    bool XV7Fkt(enumXV7Fkt e) const override;
    SetupDirsView getDirs() const override;
    QString orvalisPfadDaten() const override;
    void setOrvalisPfadDaten(const QString& path) override;
    bool httpsAlle() const override;
    QString ftpServer() const override;
    QString ftpBenutzer() const override;
    QString ftpPasswort() const override;
    QString webAdresse(WebAdresse a) const override;
    bool mitNull() const override;
    int anzNachkomma() const override;
    bool datenbankenSchnellSchliessen() const override;
    QString eigLoc() const override;
    QString eigName() const override;
    QString globCall() const override;
    QString globCallDatei() const override;
    QString eigOrt() const override;
};

void erzeugeSetups();
void freigebeSetups();

} // namespace melvok
