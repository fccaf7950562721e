#pragma once
// The kinds of the program's push button and its background kinds. The
// kind stands for the button's function (OK, cancel, new, print, ...); the
// layout object turns it into the button's picture through the kind table.
// The button of the controls layer takes both enumerations from here.

#include <QString>

#include <cstdint>
#include <span>

namespace melvok {

enum ThpBitBtnKind : std::uint8_t {
    bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll, bkWeiter,
    bkZurueck, bkEdit, bkUebernahme, bkDruck, bkNeu, bkAendern, bkLoeschen, bkZusatz, bkSuche, bkStat,
    bkGHelp, bkGClose, bkGDruck, bkGNeu, bkGAendern, bkGLoeschen, bkGSuche, bkGEinlesen, bkOption, bkGOption,
    bkGHistory, bkGAuswahlblau, bkGZF, bkGExport, bkExport, bkGMoveLR, bkGCopyLR, bkGKopie, bkGAmpelgelb,
    bkGAmpelrot, bkGAmpelgruen, bkGListe, bkGTabelle, bkGStatistik, bkGMatrix, bkGStart, bkGDiagramm, bkGHTML,
    bkHTML, bkGKarte, bkGLabel, bkKSchliessen, bkKZurueck, bkKVorwaerts, bkKAbbruch, bkKReset, bkKFAV,
    bkKOption, bkKEditDown, bkKEditUp, bkGAuswahlblauAlle, bkGAuswahlKeine, bkSpeichernAlsDatei,
    bkExportEMail, bkExportWeb, bkGAuswahlrot, bkGAuswahlrotAlle, bkGSpalten, bkGDruckvorschau,
    bkGExportEMail, bkGSat, bkGReset, bkGZurueck, bkGUhrzeit, bkGNotiz, bkGCallbook, bkGLex, bkGSpeichern,
    bkSpeichern, bkKClose, bkKClose12, bkGF11, bkUhrzeit, bkSAT, bkCallbook, bkLabel, bkTabelle, bkF11,
    bkReset, bkKarte, bkNotiz, bkListe, bkGRundeNeu, bkGRundeAendern, bkGRundeAbmelden, bkGRundeAlleabmelden,
    bkGQSLsetzen, bkGweitereFunktionen, bkweitereFunktionen, bkAward, bkGAward, bkGBackup, bkGRestore,
    bkGAutorestore, bkKHilfe, bkKNeu, bkKLoeschen, bkKDatum, bkKUhrzeit, bkKSpeichern, bkKUebernahme,
    bkKAuswahl, bkKDocAuswahl, bkKWeblink, bkGAktivieren, bkAktivieren, bkGhaken1blau, bkhaken1blau,
    bkGhaken1rot, bkhaken1rot, bkGhaken1gruen, bkHaken1gruen, bkGhaken3blau, bkhaken3blau, bkGhaken3rot,
    bkhaken3rot, bkGhaken3gruen, bkHaken3gruen, bkGAbgleich, bkAbgleich, bkHome, bkGHome, bkGArchiv, bkArchiv,
    bkCluster, bkUpload, bkGUpload, bkDownload, bkGDownload, bkInfo, bkGInfo, bkKZoom, bkGKarteWelt,
    bkGKarteEU, bkGStatErweitert, bkDNLog, bkGDNLog, bkGHinzufuegen, bkGOK, bkDateiSuchen, bkGDateiSuchen,
    bkOrdnerSuchen, bkGOrdnerSuchen, bkEinlesen, bkKopie, bkkKopie, bkkPfeilschwarz, bkGNetzwerk, bkGSlide,
    bkSlide, bkkSlide, bkGvor, bkVor, bkkVor, bkGzur, bkZur, bkkZur, bkGPause, bkPause, bkkPause, bkGStop,
    bkStop, bkkStop, bkGLupe, bkLupe, bkqslvaendern, bkqslvansicht32, bkqslvingruppe32, bkqslvausgruppe32,
    bkqslvgruppeneu32, bkqslvloeschen32, bkqslvneu32, bkqslvslide32, bkLeuchtpunktgrau, bkLeuchtpunktGruen,
    bkLeuchtpunktHellgruen, bkLeuchtpunktRot, bkLeuchtstrichgrau, bkLeuchtstrichGruen, bkLeuchtstrichRot,
    bkLeuchtpunktGelb, bkGEQSLFotobox, bkkLupeRechts, bkkOK, bkGQSLsetzens, bkGQSLsetzenr, bkGLeeren, bkGZoom,
    bkGDesigner, bkGMehr, bkGCheckMinus, bkGAuswahlFilter, bkMehr, bkkMehr, bkZoom, bkSpeichernUnter,
    bkGSpeichernUnter, bkStart, bkGCallbookLE, bkGLabelLE, bkGNotizLE, bkGResetLE, bkGSpeichernLE,
    bkGTabelleLE, bkGHilfeLE, bkGOptionenLE
};
inline constexpr int kBitBtnKindAnzahl = 218;
static_assert(int(bkGOptionenLE) + 1 == kBitBtnKindAnzahl);

// The background a button paints under itself; the button only tells none
// from any other value.
enum enumButtonUntergrund : std::uint8_t {
    eButtonUntergrund__None, eButtonUntergrund_HWRestPSeiten, eButtonUntergrund_AllePSeitenhell,
    eButtonUntergrund_HWPseitenhellRestPSeiten, eButtonUntergrund_AllPseiten, eButtonUntergrund_LoescheRahmen,
    eButtonUntergrund_LoescheRahmenP, eButtonUntergrund_PSeitenMODunkel
};

enum TButtonLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// One row of the kind table: the kind and the name of its normal picture.
// The grey twin of a picture is its name plus "g"; the program shows only
// the normal picture.
struct TBitBtnKindBild {
    ThpBitBtnKind kind;
    const char* bild;
};

// The kind table, one row for each kind that has a picture (190 rows); the
// other 28 kinds keep whatever picture their button has.
std::span<const TBitBtnKindBild> BitBtnKindTabelle();
// The row of a kind; nullptr for a kind without one.
const TBitBtnKindBild* BitBtnKindZeile(ThpBitBtnKind kind);
// The kind's name as the program writes it ("bkOK"); empty beyond the range.
QString BitBtnKindName(int kind);

} // namespace melvok
