#pragma once
// ToVerzeichnisse: where the suite's data folder is, and where each of the
// suite's named folders is (read from the folder file "XVVerzeichnisse.dat"
// of the data folder, whose lines map a key to a path: "DirDaten:Daten/").
// One global instance, oVerzeichnisse.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace melvok {

// The suite's named folders, with their keys in the folder file (see
// ToVerzeichnisse::KennungD / KennungE).
enum enumVerzeichnisse : std::uint8_t {
    eVerzeichnisNichts,
    eVerzeichnisCallbook,
    eVerzeichnisAutobackup,
    eVerzeichnisTagwellPfad,
    eVerzeichnisCartovaPfad,
    eVerzeichnisDaten,
    eVerzeichnisEinstellungen,
    eVerzeichnisLogbuch,
    eVerzeichnisStatistik,
    eVerzeichnisBackup,
    eVerzeichnisHilfe,
    eVerzeichnisContest,
    eVerzeichnisExport,
    eVerzeichnisDiplom,
    eVerzeichnisWAV,
    eVerzeichnisWAV2,
    eVerzeichnisTemp,
    eVerzeichnisEMailQSL,
    eVerzeichnisUpdate,
    eVerzeichnisImport,
    eVerzeichnisHotImport,
    eVerzeichnisQSLFotos,
    eVerzeichnisEQSLKarten,
    eVerzeichnisOPFotos,
    eVerzeichnisETC,
    eVerzeichnisLotW,
    eVerzeichnisCallbook2,
    eVerzeichnisCallbook3,
    eVerzeichnisCallbook4,
    eVerzeichnisCallbook5,
    eVerzeichnisCallbook6,
    eVerzeichnisCallbook7,
    eVerzeichnisCallbook8,
    eVerzeichnisCallbook9,
    eVerzeichnisCallbook10,
    eVerzeichnisLotw_TQSL,
    eVerzeichnisLEFavoriten,
    eVerzeichnisLELetzterFavorit,
    eVerzeichnisExportdxccawardcsv,
    eVerzeichnisExportdxccawardadi,
    eVerzeichnisHTMLDruck2,
    eVerzeichnisHTMLDruck13,
    eVerzeichnisHTMLDruck17,
    eVerzeichnisHTMLDruck18,
    eVerzeichnisL1,
    eVerzeichnisL2,
    eVerzeichnisL3,
    eVerzeichnisL4,
    eVerzeichnisL5,
    eVerzeichnisL6,
    eVerzeichnisL7,
    eVerzeichnisL8,
    eVerzeichnisL9,
    eVerzeichnisL10,
    eVerzeichnisExternADIF1,
    eVerzeichnisExternADIF2,
    eVerzeichnisExternADIF3,
    eVerzeichnisExternADIF4,
    eVerzeichnisExternADIF5,
    eVerzeichnisExternADIF6,
    eVerzeichnisDatensicherungVoll,
    eVerzeichnisDatensicherungAlleLogs,
    eVerzeichnisDatensicherungAktLog,
    eVerzeichnisDatensicherungEinzelnNeu,
    eVerzeichnisDatensicherungEinzelnAlt,
    eVerzeichnisDatensicherungAuto,
};
inline constexpr int enumVerzeichnisseAnzahl = 66;

class ToVerzeichnisse {
public:
    ToVerzeichnisse();
    ToVerzeichnisse(const ToVerzeichnisse&) = delete;
    ToVerzeichnisse& operator=(const ToVerzeichnisse&) = delete;

    // The data folder, ending in a separator. Searches the settings (only
    // with an empty version), the program folder, the stored value
    // "Datenverzeichnis" and the user's documents folder, and asks the user
    // last. With an empty version the folder found is stored in the
    // settings.
    QString GetOrvalisPfadDaten(const QString& aprogdir, const QString& version);

    // Loads the folder file of the settings' data folder: the German one,
    // else the English one. False (and no list) when neither exists.
    bool InitExtern();
    void EntferneExtern();

    bool Finde(enumVerzeichnisse e, QString& verzeichnis) const;
    // The value of the first line for the German key, else for the English
    // key, completed to a full path; verzeichnis keeps its value when no
    // line matches. Always True.
    bool FindePrim(const QString& sKennungD, const QString& sKennungE, QString& verzeichnis) const;

    // The keys of a named folder; the English key is empty where the German
    // one serves both.
    static QString KennungD(enumVerzeichnisse e);
    static QString KennungE(enumVerzeichnisse e);

    // The user's documents folder (without a trailing separator); tests may
    // set another one, an empty text goes back to the system's.
    void setDokumenteOrdner(const QString& ordner) { m_dokumente = ordner; }
    QString dokumenteOrdner() const;

    std::unique_ptr<QStringList> DatVerzeichnisse;
    QString DatXVVerzeichnisseNameD;
    QString DatXVVerzeichnisseNameE;

private:
    QString m_dokumente;
};

extern ToVerzeichnisse* oVerzeichnisse;

} // namespace melvok
