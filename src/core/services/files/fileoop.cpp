/*
 * Handles files in four shapes behind one object: text lines, fixed-length records, a list of
 * lines held in memory, and a byte stream. open() picks the shape by filetyp; text, records and
 * streams then work on m_datei, while a list lives in ts and reaches the disk only when it is
 * saved. The object's names go through dateiSystemPfad first, and an empty result means that no
 * file is touched. A file created anew is written through QSaveFile and takes its name at close(),
 * which is why the date, rename and delete methods close first.
 */
#include "core/services/files/fileoop.h"

#include "core/hooks.h"
#include "core/services/files/textdatei.h"
#include "core/text/cp1252.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace melvok {
namespace {

QByteArray fileoopUtf8Bom() { return QByteArrayLiteral("\xEF\xBB\xBF"); }

// Splits decoded text into lines at CR LF, CR or LF; a final line end does
// not start another line.
QStringList fileoopZeilenVon(const QString& text)
{
    QStringList zeilen;
    QString aktuell;
    // True while characters have been read since the last line end. "a\r\n\r\nb" gives "a", "" and
    // "b", while "a\n" gives only "a" and an empty text gives no line at all.
    bool offen = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            zeilen.append(aktuell);
            aktuell.clear();
            offen = false;
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            aktuell += c;
            offen = true;
        }
    }
    if (offen)
        zeilen.append(aktuell);
    return zeilen;
}

// Plain ASCII answers false because both encodings read it alike. The single byte 0xE4 is no
// complete UTF-8 sequence, so such a line stays Windows-1252; the pair 0xC3 0xA4 is one and
// answers true.
bool fileoopIstUtf8MitHohenBytes(const QByteArray& b)
{
    bool hoch = false;
    for (char c : b) {
        if (static_cast<unsigned char>(c) >= 128) {
            hoch = true;
            break;
        }
    }
    if (!hoch)
        return false;
    // Stateless makes a sequence cut off at the end count as an error. decode() only returns a
    // proxy: the conversion to QString runs the decoder, and without it hasError() would have
    // nothing to report.
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(dec.decode(b));
    return !dec.hasError();
}

// Packs a time into the DOS form: date in the high 16 bits, time in the low 16, seconds halved.
// 2024-05-17 13:45:30 gives 44, 5, 17 packed to 22705 and 13, 45, 15 packed to 28079. From 2044 on
// the top bit is set and the result is negative, so callers compare with -1 and not with "less
// than zero". -1 itself would mean month 15, so it cannot be a real date.
std::int32_t fileoopDosZeit(const QDateTime& dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    if (d.year() < 1980 || d.year() > 2107)
        return -1;
    const std::uint32_t datum = (std::uint32_t(d.year() - 1980) << 9) | (std::uint32_t(d.month()) << 5)
                                | std::uint32_t(d.day());
    const std::uint32_t zeit = (std::uint32_t(t.hour()) << 11) | (std::uint32_t(t.minute()) << 5)
                               | std::uint32_t(t.second() / 2);
    return static_cast<std::int32_t>((datum << 16) | zeit);
}

// The reverse of fileoopDosZeit, exact to two seconds. Fields are not checked here: 0 gives month
// 0 and day 0, hence an invalid QDateTime, which setFileDate tests for.
QDateTime fileoopAusDosZeit(std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    const std::uint32_t datum = u >> 16;
    const std::uint32_t zeit = u & 0xFFFF;
    const QDate d(int(datum >> 9) + 1980, int((datum >> 5) & 0x0F), int(datum & 0x1F));
    const QTime t(int(zeit >> 11), int((zeit >> 5) & 0x3F), int(zeit & 0x1F) * 2);
    return QDateTime(d, t);
}

// Day zero of Delphi's TDateTime, whose whole part counts days from here: 1900-01-01 is day 2.
const QDateTime& fileoopDelphiNull()
{
    static const QDateTime null(QDate(1899, 12, 30), QTime(0, 0));
    return null;
}

// The file at pfad opened in modus; nullptr when it does not open. Datei
// is QSaveFile for a file written anew, which appears only whole. One of
// the program's live databases is never opened for writing.
template <typename Datei>
std::unique_ptr<QFileDevice> fileoopGeoeffnet(const QString& pfad, QIODevice::OpenMode modus)
{
    // ReadWrite contains the WriteOnly bit, so this covers changing in place and appending as well
    // as creating anew. The test must come before the open, since even opening and closing such a
    // file disturbs SQLite's locks.
    if (modus.testFlag(QIODevice::WriteOnly) && istOffeneDatenbank(pfad))
        return nullptr;
    auto datei = std::make_unique<Datei>(pfad);
    if (!datei->open(modus))
        return nullptr;
    return datei;
}

} // namespace

// Turns a stored name into a path for the file system. With the prefix "/daten", "log\a.txt"
// becomes "/daten/log/a.txt"; an absolute name only gets its backslashes turned. Empty means that
// the name cannot be resolved, and callers must test for it.
QString dateiSystemPfad(const QString& pfad)
{
    if (pfad.isEmpty())
        return {};
    QString p = pfad;
    p.replace(u'\\', u'/');
    if (QDir::isAbsolutePath(p))
        return p;
    QString ordner = isamPathPrefix();
    if (ordner.isEmpty())
        return {}; // never the process's current folder
    ordner.replace(u'\\', u'/');
    if (!ordner.endsWith(u'/'))
        ordner += u'/';
    return ordner + p;
}

// Copies in blocks of 64 KiB into a QSaveFile, so a file already at nach stays untouched until the
// copy is complete. Every failure before that point leaves it as it was.
bool kopiereDateiErsetzend(const QString& von, const QString& nach)
{
    if (von.isEmpty() || nach.isEmpty())
        return false;
    QFile quelle(von);
    if (!quelle.open(QIODevice::ReadOnly))
        return false;
    QSaveFile ziel(nach);
    if (!ziel.open(QIODevice::WriteOnly))
        return false;
    ziel.setPermissions(quelle.permissions());
    char puffer[65536];
    while (true) {
        const qint64 n = quelle.read(puffer, sizeof puffer);
        if (n < 0) {
            ziel.cancelWriting();
            return false;
        }
        if (n == 0)
            break;
        if (ziel.write(puffer, n) != n) {
            ziel.cancelWriting();
            return false;
        }
    }
    if (!saveFileAbschliessen(ziel))
        return false;
    // The modification time is set after the new file has its final name, through a second handle.
    // If that fails the copy still counts as done, because its content is whole.
    QFile kopie(nach);
    if (kopie.open(QIODevice::ReadWrite))
        kopie.setFileTime(quelle.fileTime(QFileDevice::FileModificationTime),
                          QFileDevice::FileModificationTime);
    return true;
}

bool verschiebeDateiErsetzend(const QString& von, const QString& nach)
{
    if (von.isEmpty() || nach.isEmpty())
        return false;
    // On one file system rename() replaces an existing target in a single step, so no moment
    // exists without a file under the new name.
    if (std::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) == 0)
        return true;
    // Only a target on another file system is worth a copy; after any other error both files are
    // left alone. The source is removed only when the copy succeeded, and if that removal fails
    // the answer is false although the target is already there.
    if (errno != EXDEV)
        return false;
    // Another file system: copy so that the target appears whole, then
    // remove the source.
    return kopiereDateiErsetzend(von, nach) && QFile::remove(von);
}

TFileSS::TFileSS(const QString& fname_, enumFileTyp filetyp_, bool neuerstellen_, bool readonly_,
                 std::int32_t recordsize_)
    : fname(fname_), filetyp(filetyp_), readonly(readonly_), neuerstellen(neuerstellen_),
      recordsize(recordsize_)
{
}

// Nothing is saved for a list still open here: its changes are dropped. A file being created anew
// is finished as in any other close; call verwerfen() first to discard it.
TFileSS::~TFileSS() { close(false); }

// neuerstellen alone decides the direction: a new file is write-only, an existing one read-only.
// Writing to an existing text goes through open_append().
bool TFileSS::oeffneText()
{
    const QString pfad = dateiSystemPfad(fname);
    if (pfad.isEmpty())
        return false;
    m_datei = neuerstellen ? fileoopGeoeffnet<QSaveFile>(pfad, QIODevice::WriteOnly)
                           : fileoopGeoeffnet<QFile>(pfad, QIODevice::ReadOnly);
    return m_datei != nullptr;
}

// readonly takes precedence over neuerstellen, so a read-only object never replaces the file.
bool TFileSS::oeffneSatzdatei()
{
    const QString pfad = dateiSystemPfad(fname);
    if (pfad.isEmpty())
        return false;
    if (!readonly && neuerstellen) {
        m_datei = fileoopGeoeffnet<QSaveFile>(pfad, QIODevice::WriteOnly);
        return m_datei != nullptr;
    }
    // An existing file only: opening must not create one.
    if (!QFileInfo(pfad).isFile())
        return false;
    m_datei = fileoopGeoeffnet<QFile>(pfad, readonly ? QIODevice::ReadOnly : QIODevice::ReadWrite);
    return m_datei != nullptr;
}

// The second attempt of oeffneListe. It splits differently from fileoopZeilenVon: "a\r\nb" gives
// "a\r" and "b". Bytes that are not valid UTF-8 do not make it fail; only a file that cannot be
// opened does.
bool TFileSS::leseListeUtf8(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = datei.readAll();
    // Taken before the byte-order mark is removed, so xsize is the size on disk.
    xsize = bytes.size();
    if (bytes.startsWith(fileoopUtf8Bom()))
        bytes.remove(0, 3);
    const QString text = QString::fromUtf8(bytes);
    // Only a line feed ends a line; a carriage return stays in the line.
    QString aktuell;
    for (QChar c : text) {
        if (c == u'\n') {
            ts->append(aktuell);
            aktuell.clear();
        } else {
            aktuell += c;
        }
    }
    if (!aktuell.isEmpty())
        ts->append(aktuell);
    return true;
}

// Loads the whole file into ts and remembers its encoding, so that speichereListe writes it back
// in the same one. The byte-order mark decides; without one the bytes are read as Windows-1252.
bool TFileSS::oeffneListe()
{
    ts.emplace();
    listeindex = 0;
    // Also the encoding of a list whose file does not exist yet, when it is saved for the first
    // time.
    m_listKodierung = ListKodierung::Ansi;
    const QString pfad = dateiSystemPfad(fname);
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return true; // a missing file is an empty list
    QFile datei(pfad);
    if (datei.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = datei.readAll();
        if (bytes.startsWith(fileoopUtf8Bom())) {
            QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString text = dec.decode(bytes.mid(3));
            // A decoding error leaves this branch without a return and ends at the UTF-8 attempt
            // below.
            if (!dec.hasError()) {
                m_listKodierung = ListKodierung::Utf8Bom;
                *ts = fileoopZeilenVon(text);
                return true;
            }
        } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
            const bool le = bytes.startsWith("\xFF\xFE");
            QStringDecoder dec(le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                               QStringDecoder::Flag::Stateless);
            const QString text = dec.decode(bytes.mid(2));
            if (!dec.hasError()) {
                m_listKodierung = le ? ListKodierung::Utf16Le : ListKodierung::Utf16Be;
                *ts = fileoopZeilenVon(text);
                return true;
            }
        } else {
            *ts = fileoopZeilenVon(fromCp1252(bytes));
            return true;
        }
    }
    // The line loader could not read it: read it once more as UTF-8.
    ts->clear();
    return leseListeUtf8(pfad);
}

// Tried in this order: read-only, created anew, existing file for reading and writing. If the file
// is missing and neither flag is set, m_datei stays null and the open fails, so no file is created
// by accident.
bool TFileSS::oeffneStrom()
{
    const QString pfad = dateiSystemPfad(fname);
    if (pfad.isEmpty())
        return false;
    if (readonly)
        m_datei = fileoopGeoeffnet<QFile>(pfad, QIODevice::ReadOnly);
    else if (neuerstellen)
        m_datei = fileoopGeoeffnet<QSaveFile>(pfad, QIODevice::WriteOnly);
    else if (QFileInfo(pfad).isFile())
        m_datei = fileoopGeoeffnet<QFile>(pfad, QIODevice::ReadWrite);
    return m_datei != nullptr;
}

bool TFileSS::open()
{
    // Opening twice is harmless: the position and the loaded list stay as they are.
    if (isopen)
        return true;
    bool ok = false;
    switch (filetyp) {
    case eFileText: ok = oeffneText(); break;
    case eFileFile: ok = oeffneSatzdatei(); break;
    case eFileListe: ok = oeffneListe(); break;
    case eFileStream: ok = oeffneStrom(); break;
    // eFileXText ends here too. It has no open state; LeseUndBearbeiteZeilen opens its files
    // itself.
    default: ok = false; break;
    }
    isopen = ok;
    return ok;
}

// For text only, and regardless of readonly and neuerstellen. It uses QFile, not QSaveFile, so the
// lines go straight into the existing file and verwerfen() cannot take them back.
bool TFileSS::open_append()
{
    if (isopen)
        return true;
    if (filetyp != eFileText)
        return false;
    const QString pfad = dateiSystemPfad(fname);
    if (pfad.isEmpty())
        return false;
    // Append never empties an existing file; a missing one is created.
    m_datei = fileoopGeoeffnet<QFile>(pfad, QIODevice::WriteOnly | QIODevice::Append);
    isopen = m_datei != nullptr;
    return isopen;
}

// Finishes m_datei and tells whether everything written arrived. Without an open file there is
// nothing to lose, so the answer is true.
bool TFileSS::schliesseDatei()
{
    if (!m_datei)
        return true;
    bool ok = true;
    if (auto* sf = dynamic_cast<QSaveFile*>(m_datei.get())) {
        ok = saveFileAbschliessen(*sf);
    } else {
        // close() returns no result, so buffered bytes are flushed first; a full disk would
        // otherwise go unnoticed.
        if (m_datei->isWritable())
            ok = m_datei->flush();
        m_datei->close();
    }
    m_datei.reset();
    return ok;
}

// Writes ts in the encoding found at loading, with a line end after every line including the last.
// "a" and "b" make 6 bytes as Windows-1252, and 14 as UTF-16 with its mark.
bool TFileSS::speichereListe()
{
    const QString pfad = dateiSystemPfad(fname);
    if (pfad.isEmpty())
        return false;
    QByteArray bytes;
    switch (m_listKodierung) {
    case ListKodierung::Ansi:
        for (const QString& z : *ts)
            bytes += toCp1252(z) + "\r\n";
        break;
    case ListKodierung::Utf8Bom:
        bytes = fileoopUtf8Bom();
        for (const QString& z : *ts)
            bytes += z.toUtf8() + "\r\n";
        break;
    case ListKodierung::Utf16Le:
    case ListKodierung::Utf16Be: {
        const bool le = m_listKodierung == ListKodierung::Utf16Le;
        // The encoder puts the byte-order mark in front itself, so the lines are joined first and
        // encoded in one go.
        QStringEncoder enc(le ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                           QStringEncoder::Flag::WriteBom);
        QString alles;
        for (const QString& z : *ts)
            alles += z + QStringLiteral("\r\n");
        bytes = enc.encode(alles);
        break;
    }
    }
    QSaveFile datei(pfad);
    if (datei.open(QIODevice::WriteOnly) && datei.write(bytes) == bytes.size() && saveFileAbschliessen(datei))
        return true;
    // The line saver failed: write the lines as UTF-8 without a byte-order
    // mark, each followed by a line feed.
    QSaveFile ersatz(pfad);
    if (!ersatz.open(QIODevice::WriteOnly))
        return false;
    QByteArray utf8;
    for (const QString& z : *ts)
        utf8 += z.toUtf8() + '\n';
    return ersatz.write(utf8) == utf8.size() && saveFileAbschliessen(ersatz);
}

// save matters for lists only; the other types are finished either way. The object counts as
// closed afterwards even when the answer is false, and a list that could not be saved is gone from
// memory.
bool TFileSS::close(bool save)
{
    if (!isopen)
        return true;
    bool ok = true;
    switch (filetyp) {
    case eFileListe:
        if (ts && !fname.isEmpty() && save)
            ok = speichereListe();
        ts.reset();
        break;
    default:
        ok = schliesseDatei();
        break;
    }
    isopen = false;
    return ok;
}

// Drops a file being created anew, so that whatever stood under its name before remains. For a
// file opened in place this is a plain close: bytes already written stay.
void TFileSS::verwerfen()
{
    if (auto* sf = dynamic_cast<QSaveFile*>(m_datei.get())) {
        sf->cancelWriting();
        m_datei.reset();
        isopen = false;
        return;
    }
    close(false);
}

// Text and records are first finished under their own name and then moved, and fname keeps the old
// name. A list is written directly to the new name, which fname takes over, and its old file is
// not touched. A stream is closed and renamed.
bool TFileSS::closeAs(const QString& neuerName)
{
    if (!isopen)
        return false;
    const QString ziel = dateiSystemPfad(neuerName);
    switch (filetyp) {
    case eFileText:
    case eFileFile: {
        if (!close(false))
            return false; // nothing whole to put under the new name
        const QString quelle = dateiSystemPfad(fname);
        return !ziel.isEmpty() && verschiebeDateiErsetzend(quelle, ziel);
    }
    case eFileListe: {
        fname = neuerName;
        const bool ok = ts && !ziel.isEmpty() && speichereListe();
        ts.reset();
        isopen = false;
        return ok;
    }
    case eFileStream:
        close(false);
        return renameTo(neuerName);
    default:
        close(false);
        return false;
    }
}

bool TFileSS::reset()
{
    if (!isopen)
        return false;
    switch (filetyp) {
    case eFileText: {
        // Back to the first line, for reading.
        if (!schliesseDatei()) {
            isopen = false;
            return false;
        }
        // neuerstellen is switched off for this one open. With it set, oeffneText would start a
        // new empty file instead of reading back the one just finished. The old value returns
        // afterwards for later opens.
        const bool warNeu = neuerstellen;
        neuerstellen = false;
        const bool ok = oeffneText();
        neuerstellen = warNeu;
        isopen = ok;
        return ok;
    }
    case eFileFile:
        if (readonly)
            return false;
        if (dynamic_cast<QSaveFile*>(m_datei.get()))
            return false; // a file being created anew has no start to go back to
        return m_datei && m_datei->seek(0);
    case eFileListe:
        listeindex = 0;
        return false;
    case eFileStream:
        if (m_datei)
            m_datei->seek(0);
        return false;
    default:
        return false;
    }
}

// Opens the file on demand, unlike GetLn. True means that at least one unit was read, so a short
// read near the end still succeeds and nread tells how much of buf is filled.
bool TFileSS::GetBuf(void* buf, std::uint16_t w, std::int64_t& nread)
{
    nread = 0;
    if (!isopen && !open())
        return false;
    if (!m_datei || !m_datei->isReadable())
        return false;
    switch (filetyp) {
    case eFileFile: {
        // w and nread count bytes when readonly, otherwise records. With records of 128 bytes, w =
        // 2 and 200 bytes left, read() delivers 200 and nread becomes 1: an incomplete record is
        // not counted. buf must hold w units.
        const qint64 einheit = readonly ? 1 : satzLaenge();
        const qint64 n = m_datei->read(static_cast<char*>(buf), qint64(w) * einheit);
        if (n < 0)
            return false;
        nread = n / einheit;
        return nread > 0;
    }
    case eFileStream: {
        const qint64 n = m_datei->read(static_cast<char*>(buf), w);
        if (n < 0)
            return false;
        nread = n;
        return n > 0;
    }
    default:
        return false;
    }
}

bool TFileSS::GetBuf(void* buf, std::uint16_t w)
{
    std::int64_t nread = 0;
    return GetBuf(buf, w, nread);
}

// w counts records for a record file and bytes for a stream, whereas GetBuf counts bytes for
// readonly records. A partial write answers false, but its bytes may already be in the file.
bool TFileSS::SetBuf(const void* buf, std::uint16_t w)
{
    if (!isopen && !open())
        return false;
    if (readonly || !m_datei || !m_datei->isWritable())
        return false;
    switch (filetyp) {
    case eFileFile: {
        const qint64 bytes = qint64(w) * satzLaenge();
        return m_datei->write(static_cast<const char*>(buf), bytes) == bytes;
    }
    case eFileStream:
        return m_datei->write(static_cast<const char*>(buf), w) == qint64(w);
    default:
        return false;
    }
}

// Accepts LF, CR LF and a lone CR as line end. At the end of the file it answers true with an
// empty line, so a reading loop has to ask Ende() to tell that from a blank line.
bool TFileSS::leseTextZeile(QByteArray& zeile)
{
    zeile.clear();
    char c = 0;
    while (m_datei->getChar(&c)) {
        if (c == '\n')
            return true;
        if (c == '\r') {
            char n = 0;
            // Only looks at the next byte: after a lone CR it belongs to the following line and
            // must not be consumed.
            if (m_datei->peek(&n, 1) == 1 && n == '\n')
                m_datei->getChar(&n);
            return true;
        }
        zeile.append(c);
    }
    return true; // at the end: what was there (possibly nothing)
}

bool TFileSS::GetLn(QString& s, std::int32_t lineindex, bool mitutf8)
{
    s.clear();
    if (!isopen)
        return false;
    switch (filetyp) {
    case eFileText: {
        if (!m_datei || !m_datei->isReadable())
            return false;
        QByteArray zeile;
        if (!leseTextZeile(zeile))
            return false;
        // Decided line by line, so one file may mix UTF-8 and Windows-1252 lines.
        s = mitutf8 && fileoopIstUtf8MitHohenBytes(zeile) ? QString::fromUtf8(zeile)
                                                         : fromCp1252(zeile);
        return true;
    }
    case eFileListe: {
        const std::int32_t i = lineindex == -1 ? listeindex : lineindex;
        if (!ts || i < 0 || i >= ts->size())
            return false;
        s = ts->at(i);
        listeindex = i + 1;
        return true;
    }
    default:
        return false;
    }
}

QString TFileSS::GetLn(std::int32_t lineindex, bool mitutf8)
{
    QString s;
    return GetLn(s, lineindex, mitutf8) ? s : QString();
}

// Text is written at the current position and ignores lineindex. In a list, -1 appends and 0 to
// size - 1 replaces; an index equal to the size is refused. List changes stay in memory until
// close(true) or closeAs().
bool TFileSS::SetLn(const QString& s, std::int32_t lineindex, bool nobreak)
{
    if (!isopen)
        return false;
    switch (filetyp) {
    case eFileText: {
        if (!m_datei || !m_datei->isWritable())
            return false;
        QByteArray bytes = toCp1252(s);
        if (!nobreak)
            bytes += "\r\n";
        return m_datei->write(bytes) == bytes.size();
    }
    case eFileListe:
        if (!ts)
            return false;
        if (lineindex == -1) {
            ts->append(s);
            return true;
        }
        if (lineindex >= 0 && lineindex < ts->size()) {
            (*ts)[lineindex] = s;
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Rewrites a file line by line through f. The source is read completely and closed before the
// target is opened, so both names may be the same. The result is UTF-8 without a byte-order mark,
// with LF line ends whatever the source had.
bool TFileSS::LeseUndBearbeiteZeilen(const TFileSSBearbeiteZeile& f, const QString& neuname)
{
    if (filetyp != eFileXText)
        return false;
    const QString quelle = dateiSystemPfad(fname);
    const QString ziel = dateiSystemPfad(neuname);
    if (quelle.isEmpty() || ziel.isEmpty())
        return false;
    QFile ein(quelle);
    if (!ein.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = ein.readAll();
    xsize = bytes.size();
    ein.close();
    if (bytes.startsWith(fileoopUtf8Bom()))
        bytes.remove(0, 3);
    const QStringList zeilen = fileoopZeilenVon(QString::fromUtf8(bytes));

    QSaveFile aus(ziel);
    if (!aus.open(QIODevice::WriteOnly))
        return false;
    fname = neuname;
    std::int64_t pos = 0;
    std::int64_t nr = 0;
    for (QString zeile : zeilen) {
        ++nr;
        // Characters up to the end of this line as it was read, without line ends: "abc" and "de"
        // give 3 and then 5. nr starts at 1.
        pos += zeile.size();
        bool speichern = true;
        bool abbruch = false;
        if (f)
            f(nr, pos, zeile, speichern, abbruch);
        // The line at which f stops is not written, but the lines before it are still saved as the
        // new file.
        if (abbruch)
            break;
        if (speichern) {
            const QByteArray b = zeile.toUtf8() + '\n';
            if (aus.write(b) != b.size()) {
                aus.cancelWriting();
                return false;
            }
        }
    }
    return saveFileAbschliessen(aus);
}

// Asks the disk, not m_datei: while a file is being created anew this is the size of the previous
// file, or 0 when there was none.
std::int64_t TFileSS::size() const
{
    const QFileInfo info(dateiSystemPfad(fname));
    return info.isFile() ? info.size() : 0;
}

bool TFileSS::Delete()
{
    close(false);
    const QString pfad = dateiSystemPfad(fname);
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return false;
    return QFile::remove(pfad);
}

// The same name answers true at once, without closing or looking for the file. Otherwise the
// object is closed, unsaved list changes are lost, and fname changes only after the move
// succeeded.
bool TFileSS::renameTo(const QString& fname_neu)
{
    if (fname_neu == fname)
        return true;
    if (fname_neu.isEmpty())
        return false;
    close(false);
    const QString alt = dateiSystemPfad(fname);
    const QString neu = dateiSystemPfad(fname_neu);
    if (alt.isEmpty() || neu.isEmpty() || !QFileInfo(alt).isFile())
        return false;
    // One step: a file with the new name is replaced, never lost first.
    if (!verschiebeDateiErsetzend(alt, neu))
        return false;
    fname = fname_neu;
    return true;
}

// pos counts bytes when readonly, otherwise records: with records of 128 bytes, 3 means byte 384.
// A record file being created anew cannot jump, so it only confirms that pos is where writing
// already stands.
bool TFileSS::seek(std::int32_t pos)
{
    if (!isopen || !m_datei || pos < 0)
        return false;
    switch (filetyp) {
    case eFileFile:
        if (dynamic_cast<QSaveFile*>(m_datei.get()))
            return m_datei->pos() == qint64(pos) * satzLaenge(); // written in sequence only
        return m_datei->seek(readonly ? qint64(pos) : qint64(pos) * satzLaenge());
    case eFileStream:
        m_datei->seek(pos);
        return false;
    default:
        return false;
    }
}

bool TFileSS::Ende()
{
    if (!isopen)
        return true;
    switch (filetyp) {
    case eFileText:
        return !m_datei || !m_datei->isReadable() || m_datei->atEnd();
    case eFileFile:
        // A readonly record file never reports its end here; its reader stops when GetBuf answers
        // false.
        if (readonly)
            return false;
        return !m_datei || !m_datei->isReadable() || m_datei->atEnd();
    case eFileListe:
        return !ts || listeindex == ts->size();
    case eFileStream:
        return !m_datei || m_datei->pos() >= m_datei->size() - 1;
    default:
        return true;
    }
}

bool TFileSS::Exists() const
{
    if (fname.isEmpty())
        return false;
    const QString pfad = dateiSystemPfad(fname);
    return !pfad.isEmpty() && QFileInfo(pfad).isFile();
}

// Closes first, so that pending data is on file before the time is read; the caller has to open
// again. -1 stands for a missing or unreadable file and for years outside 1980 to 2107.
std::int32_t TFileSS::getFileDate()
{
    close(false);
    const QFileInfo info(dateiSystemPfad(fname));
    if (!info.isFile() || !info.isReadable())
        return -1;
    return fileoopDosZeit(info.lastModified());
}

// The file is closed before its time is set, because a later write would change the time again. An
// impossible date leaves the file as it is.
void TFileSS::setFileDate(std::int32_t d)
{
    close(false);
    const QString pfad = dateiSystemPfad(fname);
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return;
    const QDateTime zeit = fileoopAusDosZeit(d);
    if (!zeit.isValid())
        return;
    QFile datei(pfad);
    if (datei.open(QIODevice::ReadWrite))
        datei.setFileTime(zeit, QFileDevice::FileModificationTime);
}

// Days since fileoopDelphiNull with the time of day as fraction: noon on 1980-01-01 is 29221.5.
// The value goes through the DOS form, so seconds are even.
double TFileSS::getFileDateDT()
{
    const std::int32_t dos = getFileDate();
    if (dos == -1)
        return -1.0;
    const QDateTime zeit = fileoopAusDosZeit(dos);
    return double(fileoopDelphiNull().date().daysTo(zeit.date()))
           + zeit.time().msecsSinceStartOfDay() / 86400000.0;
}

void TFileSS::setFileDateDT(double d)
{
    const qint64 tage = static_cast<qint64>(d < 0 ? d - 1 : d);
    const double bruch = d - double(tage);
    const QDate datum = fileoopDelphiNull().date().addDays(tage);
    // Adding 0.5 rounds to the nearest millisecond: a fraction of 0.5 becomes 43200000, which is
    // 12:00.
    const QTime zeit = QTime(0, 0).addMSecs(static_cast<int>(bruch * 86400000.0 + 0.5));
    // A date outside 1980 to 2107 becomes -1 here, which setFileDate unpacks to month 15 and
    // ignores.
    setFileDate(fileoopDosZeit(QDateTime(datum, zeit)));
}

} // namespace melvok
