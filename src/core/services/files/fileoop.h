#pragma once
// TFileSS: the program's handle on one file, by kind: text lines in
// Windows-1252 with CR LF, fixed-size records, a list of lines held in
// memory, a UTF-8 line filter, or a byte stream. Opens nothing until asked;
// every operation reports success as a Boolean and lets no error escape.
//
// A file created anew (text, record and stream kinds) is written to a
// temporary file and takes the place of the old one when it is closed, so a
// crash never leaves half a file where a good one stood.
//
// Stored paths may use '\' or '/'; the file system is reached through
// dateiSystemPfad(), which turns them into '/' paths and resolves relative
// ones against the working folder the program set at start.

#include "core/services/ssobject.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QFileDevice;

namespace melvok {

enum enumFileTyp : std::uint8_t { eFileText, eFileFile, eFileListe, eFileXText, eFileStream };

// The line callback of LeseUndBearbeiteZeilen: linenr counts from 1, filepos
// is the number of characters of all lines read so far including this one
// (line ends not counted). s may be changed; speichern False drops the
// line; abbruch True stops at once without writing the line.
using TFileSSBearbeiteZeile = std::function<void(std::int64_t linenr, std::int64_t filepos,
                                                 QString& s, bool& speichern, bool& abbruch)>;

// A stored path as the file system takes it: '\' becomes '/'; a relative
// path is taken in the working folder (isamPathPrefix()), and is empty
// (no file) while that folder is not set.
QString dateiSystemPfad(const QString& pfad);

// Moves a file to a new path, replacing a file there in one step; across
// file systems by a copy that lands atomically, then the source is removed.
bool verschiebeDateiErsetzend(const QString& von, const QString& nach);

// Copies a file; the copy replaces the target in one step when it is whole
// and takes the source's last-write time.
bool kopiereDateiErsetzend(const QString& von, const QString& nach);

class TFileSS : public Tssobject {
public:
    TFileSS(const QString& fname, enumFileTyp filetyp, bool neuerstellen, bool readonly,
            std::int32_t recordsize);
    // Closes without saving a list.
    ~TFileSS() override;

    bool open();
    // Text kind only: open for writing at the end, creating a missing file.
    bool open_append();
    // False when what was written did not land: a file created anew could
    // not take the old one's place (the old file then stays as it was), a
    // list asked to be saved could not be saved, or buffered lines could
    // not be written out.
    bool close(bool save);
    // Closes a file that is being created anew without putting it in
    // place: a file that stood under the name before stays as it was.
    void verwerfen();
    bool closeAs(const QString& neuerName);
    bool reset();

    // Reads at most w units (records; bytes for a read-only record file or
    // a stream); opens on demand.
    bool GetBuf(void* buf, std::uint16_t w, std::int64_t& nread);
    bool GetBuf(void* buf, std::uint16_t w);
    bool SetBuf(const void* buf, std::uint16_t w);

    // lineindex -1: the next line. With mitutf8, a line whose bytes are
    // valid UTF-8 with at least one byte above 127 is read as UTF-8.
    bool GetLn(QString& s, std::int32_t lineindex = -1, bool mitutf8 = false);
    QString GetLn(std::int32_t lineindex, bool mitutf8);
    // Text kind: writes s and, unless nobreak, CR LF. List kind: -1 appends,
    // another index replaces an existing line.
    bool SetLn(const QString& s, std::int32_t lineindex = -1, bool nobreak = false);

    bool LeseUndBearbeiteZeilen(const TFileSSBearbeiteZeile& f, const QString& neuname);

    std::int64_t size() const;
    bool Delete();
    bool renameTo(const QString& fname_neu);
    bool seek(std::int32_t pos);
    bool Ende();
    bool Exists() const;

    // The last-write time as a packed DOS date and time (local time; two
    // seconds resolution); -1 when the file cannot be read.
    std::int32_t getFileDate();
    void setFileDate(std::int32_t d);
    // The same as days since 30 December 1899 with the time as fraction;
    // -1 when the file cannot be read.
    double getFileDateDT();
    void setFileDateDT(double d);

    QString GetFileName() const { return fname; }

    QString fname;
    enumFileTyp filetyp;
    bool readonly;
    bool neuerstellen;
    bool isopen = false;
    std::int32_t recordsize;
    std::int32_t listeindex = 0;
    std::int64_t xsize = 0;

private:
    enum class ListKodierung { Ansi, Utf8Bom, Utf16Le, Utf16Be };

    std::int32_t satzLaenge() const { return recordsize > 0 ? recordsize : 128; }
    bool oeffneText();
    bool oeffneSatzdatei();
    bool oeffneListe();
    bool oeffneStrom();
    bool leseListeUtf8(const QString& pfad);
    bool speichereListe();
    bool leseTextZeile(QByteArray& zeile);
    bool schliesseDatei();

    std::unique_ptr<QFileDevice> m_datei;
    std::optional<QStringList> ts;
    ListKodierung m_listKodierung = ListKodierung::Ansi;
};

} // namespace melvok
