/*
 * Opens, creates and closes the four settings tables and moves one record between table and
 * memory. A TdbSetupBase object picks its table by Typ, has oDatSetup open it when getDB finds no
 * driver, and closes it only if it did that opening itself. The driver sits in a shared member of
 * ToDatSetup on ISAM and in the object's TreiberLocal on SQLite. Each object keeps two images of
 * its record: iRec, as last read or stored, supplies the key, and neuRec is what Change and Add
 * write. Both writers bring iRec up to date only after the driver reports success.
 */
#include "settings/setupdefs.h"

#include "core/hooks.h"
#include "core/text/hpstrings.h"
#include "core/text/keystr.h"
#include "storage/table/dbfkt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melvok {

ToDatSetup* oDatSetup = nullptr;

namespace {

const QStringList& setupSpalten()
{
    static const QStringList s{QStringLiteral("autore:longint:KEY"), QStringLiteral("Rec:BLOB:")};
    return s;
}

// Only the key column travels between row and record; the table layer
// moves the record image through "Rec".
void setupFelderZuordnen(char* buf, TSqliteFelder& f, bool inBuffer, TSqLiteDriver&)
{
    // The record starts with four bytes of dele; autore follows as 32 bits at offset 4, the offset
    // used throughout for the key.
    unsigned char* p = reinterpret_cast<unsigned char*>(buf) + 4;
    if (inBuffer) {
        bool ok = false;
        const std::int32_t n = f.getWert(QStringLiteral("autore")).toInt(&ok);
        // Unreadable text gives record number 0. The casts keep the bit pattern: the bytes FF FF
        // FF FF go out as -1, and -1 comes back as the same four bytes.
        setupSchreibU32(p, std::uint32_t(ok ? n : 0));
        return;
    }
    f.SetWert(QStringLiteral("autore"), QString::number(std::int32_t(setupLiesU32(p))));
}

QByteArray setupKeyBauen(const char* rec, std::uint16_t keyNr)
{
    // The tables have one key, number 1. Another number gives an empty key, and so does a call
    // while oStrings does not exist.
    if (keyNr != 1 || !oStrings)
        return {};
    const auto nr = std::int32_t(setupLiesU32(reinterpret_cast<const unsigned char*>(rec) + 4));
    return KeyTextToBytes(oStrings->int2link(nr, true));
}

// Keeps the working-folder text across an opening, also when it throws.
class SetupArbeitsordnerWache {
public:
    // The text is taken at construction, so the guard has to exist before the opening starts.
    SetupArbeitsordnerWache() : m_alt(isamPathPrefix()) {}
    ~SetupArbeitsordnerWache() { setIsamPathPrefix(m_alt); }
    SetupArbeitsordnerWache(const SetupArbeitsordnerWache&) = delete;
    SetupArbeitsordnerWache& operator=(const SetupArbeitsordnerWache&) = delete;

private:
    QString m_alt;
};

} // namespace

ToDatSetup::ToDatSetup() = default;

ToDatSetup::~ToDatSetup()
{
    delete dbTreiberSetupXv;
    delete dbTreiberSetupXvZus;
    delete dbTreiberSetupQE;
    delete dbTreiberSetupQY;
}

QString ToDatSetup::GetDatName(enumSetup was)
{
    switch (was) {
    case eSetupXv: return QStringLiteral("XVSETUP");
    case eSetupXvZus: return QStringLiteral("XVSETUP2");
    case eSetupQy: return QStringLiteral("QYSETUP");
    case eSetupQe: return QStringLiteral("QESETUP");
    }
    return QString();
}

// This size is the length of every record copy in TdbSetupBase, so it has to match the struct that
// iRec() and neuRec() pick for the same Typ.
int ToDatSetup::RecSize(enumSetup was)
{
    switch (was) {
    case eSetupXv: return int(sizeof(TSetupXv));
    case eSetupXvZus: return int(sizeof(TSetupXvZus));
    case eSetupQy: return int(sizeof(TSetupQy));
    case eSetupQe: return int(sizeof(TSetupQe));
    }
    return 0;
}

// Returns the member itself by reference, so that an opening can store its driver there. Qy leaves
// the switch by break so that every path ends in a valid reference.
TdbTreiber*& ToDatSetup::geteilterTreiber(enumSetup was)
{
    switch (was) {
    case eSetupXv: return dbTreiberSetupXv;
    case eSetupXvZus: return dbTreiberSetupXvZus;
    case eSetupQe: return dbTreiberSetupQE;
    case eSetupQy: break;
    }
    return dbTreiberSetupQY;
}

bool ToDatSetup::bereiteDateiVor(const QString& ordner, QString* angelegt)
{
    if (!ordner.isEmpty() && !QDir().mkpath(ordner))
        return false;
    // The name is appended directly, so ordner has to bring its trailing separator.
    const QString datei = ordner + ToSQLiteDriverListe::GetDateiName(eTreiberTabUserEinstellungen);
    if (QFileInfo::exists(datei))
        return true;
    // O_EXCL: a file that appears meanwhile is left as it is.
    const QByteArray pfad = QFile::encodeName(datei);
    // The umask can only take bits away: with 0277 the 0600 asked for here would become 0400, and
    // fchmod puts it back to 0600.
    const int fd = ::open(pfad.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) {
        // The mode is not subject to the umask's leniency: make it exact.
        ::fchmod(fd, S_IRUSR | S_IWUSR);
        ::close(fd);
        if (angelegt)
            *angelegt = datei;
        return true;
    }
    // Another process may create the file between the exists test and open. That counts as
    // success, but angelegt stays unset, so the caller does not treat the file as its own.
    return errno == EEXIST;
}

std::uint8_t ToDatSetup::oeffneTabelle(enumSetup was, TdbTreiber*& Tr, TdbTreiber*& TreiberLocal,
                                       enumTreiberTyp TreiberTyp)
{
    const QString ordner = setupsView().getDirs()[DirEinstellungen];
    const QString ordnerDaten = setupsView().getDirs()[DirDaten];
    // The two Xv tables go to the settings folder, Qy and Qe to the data folder.
    const bool imSetupOrdner = was == eSetupXv || was == eSetupXvZus;
    const QString dateiName = (imSetupOrdner ? ordner : ordnerDaten) + GetDatName(was);
    QString angelegt;
    if (TreiberTyp == eTreiberSQLite)
        bereiteDateiVor(imSetupOrdner ? ordner : ordnerDaten, &angelegt);
    // A file made here for an open that then failed (a full disk) is taken
    // back while it is still empty: the folder stays as it was.
    const auto zurueck = [&angelegt](std::uint8_t r) {
        // A filled angelegt proves that this call made the file; one that was there before stays,
        // even if it is empty.
        if (r == eOeffnenFehler && !angelegt.isEmpty() && QFileInfo(angelegt).size() == 0)
            QFile::remove(angelegt);
        return r;
    };
    ToKeys keys;
    keys.add(5, false, QStringLiteral("autore AUTOKEY"));
    const int size = RecSize(was);
    auto oeffnen = [&] {
        return initTreiber(TreiberTyp, Tr, size, size, GetDatName(was), dateiName, 1, setupKeyBauen, false,
                           eTreiberTabUserEinstellungen, eTreiberKonvertStd, setupSpalten(), setupFelderZuordnen,
                           TreiberLocal, nullptr, &keys, nullptr);
    };
    if (was == eSetupXv)
        return zurueck(oeffnen());
    // Xv returned above without the guard, so whatever its opening does to the path prefix remains
    // in force. For the other three tables the former prefix comes back on return.
    SetupArbeitsordnerWache wache;
    return zurueck(oeffnen());
}

bool ToDatSetup::Open__(enumsetSetup was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    for (enumSetup e : {eSetupXv, eSetupQe, eSetupQy, eSetupXvZus}) {
        if (!(was & setSetup(e)))
            continue;
        TdbTreiber*& geteilt = geteilterTreiber(e);
        const std::uint8_t r = oeffneTabelle(e, geteilt, TreiberLocal, TreiberTyp);
        if (r == eOeffnenFehler)
            return false;
        if (r == eOeffnenNeu) {
            // The new table's driver is where the back end keeps it: the caller's handle for
            // SQLite, the shared member for ISAM.
            TdbTreiber* t = TreiberTyp == eTreiberSQLite ? TreiberLocal : geteilt;
            // The automatic number is the record's autore, behind dele.
            if (TreiberTyp == eTreiberIsam && t && t->IsamRec)
                SetAutoKey_(t, 1, qint64(4), TreiberTyp);
            InitFlush(t, true, TreiberTyp);
        }
    }
    return true;
}

void ToDatSetup::Close__(enumsetSetup was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    for (enumSetup e : {eSetupXv, eSetupXvZus, eSetupQy, eSetupQe}) {
        if (!(was & setSetup(e)))
            continue;
        TdbTreiber*& geteilt = geteilterTreiber(e);
        // On SQLite only the object's own handle holds a driver.
        TdbTreiber*& tr = (TreiberTyp == eTreiberSQLite && !geteilt) ? TreiberLocal : geteilt;
        SchliesseTreiber(TreiberTyp, tr, TreiberLocal, closekomplett);
    }
}

TdbTreiber* ToDatSetup::GetDB(enumSetup was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal, bool TestTreiber)
{
    (void)TestTreiber;
    TdbTreiber* t = TreiberTyp == eTreiberSQLite ? TreiberLocal : geteilterTreiber(was);
    if (!t || !t->trCheckTreiberTyp(TreiberTyp))
        return nullptr;
    return t;
}

bool ToDatSetup::TestOpen(enumsetSetup was)
{
    if (!oDBFkt)
        return false;
    TdbTreiber* dummy = oDBFkt->DummyTreiber;
    const bool r = Open__(was, dummy, eTreiberSQLite);
    // Closing also follows a failed opening, because tables opened before the failing one are
    // still open.
    Close__(was, false, dummy, eTreiberSQLite);
    return r;
}

// --- The table object ------------------------------------------------------------

TdbSetupBase::TdbSetupBase(enumSetup typ, enumTreiberTyp treiberTyp) : TdbBase(treiberTyp), Typ(typ)
{
    // An ISAM driver opened by an earlier object is found here; then nothing is opened, mitopendb
    // stays false and the destructor leaves the table alone. In a constructor the virtual getDB
    // call reaches this class's version, not an override further down.
    if (!getDB() && oDatSetup)
        mitopendb = oDatSetup->Open__(setSetup(Typ), TreiberLocal, TreiberTyp);
}

TdbSetupBase::~TdbSetupBase()
{
    // oDatSetup may already be gone at this point; its destructor has then deleted the shared
    // drivers.
    if (mitopendb && oDatSetup)
        oDatSetup->Close__(setSetup(Typ), false, TreiberLocal, TreiberTyp);
}

TdbTreiber* TdbSetupBase::getDB()
{
    return oDatSetup ? oDatSetup->GetDB(Typ, TreiberTyp, TreiberLocal, false) : nullptr;
}

unsigned char* TdbSetupBase::iRec()
{
    switch (Typ) {
    case eSetupXv: return reinterpret_cast<unsigned char*>(&iRecSetupXv);
    case eSetupXvZus: return reinterpret_cast<unsigned char*>(&iRecSetupXVZus);
    case eSetupQe: return reinterpret_cast<unsigned char*>(&iRecSetupQE);
    case eSetupQy: break;
    }
    return reinterpret_cast<unsigned char*>(&iRecSetupQY);
}

unsigned char* TdbSetupBase::neuRec()
{
    switch (Typ) {
    case eSetupXv: return reinterpret_cast<unsigned char*>(&neuRecSetupXv);
    case eSetupXvZus: return reinterpret_cast<unsigned char*>(&neuRecSetupXVZus);
    case eSetupQe: return reinterpret_cast<unsigned char*>(&neuRecSetupQE);
    case eSetupQy: break;
    }
    return reinterpret_cast<unsigned char*>(&neuRecSetupQY);
}

void TdbSetupBase::reload_(bool updateNeuRec, bool updateIRec, bool erzwingen)
{
    (void)updateIRec;
    // Without a record image both copies keep their former contents.
    char* p = getPRec(erzwingen);
    if (!p)
        return;
    const size_t n = size_t(ToDatSetup::RecSize(Typ));
    std::memcpy(iRec(), p, n);
    recordBeschaedigt = false;
    TdbTreiber* db = getDB();
    TSqLiteDriver* drv = db ? db->SqLiteTreiber : nullptr;
    // BlobError holds the hrowID of the row whose image came up short; the query below uses it to
    // ask for the stored length.
    if (drv && drv->BlobError != 0) {
        // A short image: keep what was stored, the rest reads as zeros.
        recordBeschaedigt = true;
        bool ok = false;
        const QVariant len = drv->connection()->scalar(
            QStringLiteral("SELECT length(Rec) FROM ") + ToDatSetup::GetDatName(Typ) + QStringLiteral(" WHERE hrowID = ?"),
            {drv->BlobError}, &ok);
        // With 300 bytes stored for a 400 byte record, bytes 300 to 399 are zeroed. A failed query
        // counts as 0 bytes, so the whole image is cleared before the first eight bytes are put
        // back.
        const size_t gelesen = ok ? size_t(qBound<qint64>(0, len.toLongLong(), qint64(n))) : 0;
        std::memset(iRec() + gelesen, 0, n - gelesen);
        // dele and autore come from the row, not from the image.
        std::memcpy(iRec(), p, 8);
    }
    // With updateNeuRec false, unsaved edits in neuRec survive the reload.
    if (updateNeuRec)
        std::memcpy(neuRec(), iRec(), n);
}

QString TdbSetupBase::getHauptKeyStr()
{
    if (!oStrings)
        return QString();
    // The number comes from iRec, not neuRec, so Change looks for the record that was loaded even
    // if autore was altered in the edited copy.
    const auto nr = std::int32_t(setupLiesU32(iRec() + 4));
    return oStrings->link2KeyStr(nr, TreiberTyp == eTreiberIsam);
}

bool TdbSetupBase::Change(enumDBChangeTyp Fast)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    // Find the record again by its key, without touching the copies.
    if (db->trGetWorkRefNr() >= 0 && !db->trFinde(getHauptKeyNr(), getHauptKeyStr(), eDBLimit1, {}))
        return false;
    char* p = db->trGetPRec(false);
    if (!p)
        return false;
    const size_t n = size_t(ToDatSetup::RecSize(Typ));
    std::memcpy(p, neuRec(), n);
    if (!db->trChange(Fast, 0))
        return false;
    // Only a stored change reaches iRec; after a failure it still shows the former state and key.
    std::memcpy(iRec(), neuRec(), n);
    recordBeschaedigt = false;
    return true;
}

bool TdbSetupBase::Add()
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    db->trClear();
    char* p = db->trGetPRec(false);
    if (!p)
        return false;
    const size_t n = size_t(ToDatSetup::RecSize(Typ));
    std::memcpy(p, neuRec(), n);
    if (!db->trAdd(eDBAddStd, 0))
        return false;
    char* w = db->trGetPRec(false);
    // The driver's buffer holds the record number after the add. It has to reach neuRec before the
    // copy to iRec below, or a later Change would search with the old number.
    if (w)
        std::memcpy(neuRec() + 4, w + 4, 4);
    std::memcpy(iRec(), neuRec(), n);
    return true;
}

void TdbSetupBase::Clear()
{
    ClearPrim();
    const size_t n = size_t(ToDatSetup::RecSize(Typ));
    // Only the two images of Typ are cleared, autore included, so the object refers to no stored
    // record afterwards.
    std::memset(iRec(), 0, n);
    std::memset(neuRec(), 0, n);
    recordBeschaedigt = false;
}

void TdbSetupBase::setRec(const TSetupXv& r)
{
    // A record of another type than Typ is ignored without notice. A matching one replaces both
    // images, yet nothing is stored until Change or Add.
    if (Typ == eSetupXv)
        iRecSetupXv = neuRecSetupXv = r;
}

void TdbSetupBase::setRec(const TSetupXvZus& r)
{
    if (Typ == eSetupXvZus)
        iRecSetupXVZus = neuRecSetupXVZus = r;
}

void TdbSetupBase::setRec(const TSetupQe& r)
{
    if (Typ == eSetupQe)
        iRecSetupQE = neuRecSetupQE = r;
}

void TdbSetupBase::setRec(const TSetupQy& r)
{
    if (Typ == eSetupQy)
        iRecSetupQY = neuRecSetupQY = r;
}

} // namespace melvok
