/*
 * Opens, closes and converts tables on two back ends, the ISAM record driver and SQLite.
 * initTreiber gathers its arguments in a TTreiberOeffnung and hands them to the open routine of
 * the chosen back end. ISAM drivers are found by table name and shared between handles with a
 * count, while a SQLite handle owns a driver of its own on a connection taken from
 * oSQLiteDriverListe. After a SQLite table has been opened, KonvertiereAltdatei may fill it from a
 * legacy record file, using a temporary ISAM driver on Tr as the source and TrLocal as the target.
 * The legacy files are moved only after that driver is released.
 */
#include "storage/table/datbase.h"

#include "storage/table/dbfkt.h"

#include "core/hooks.h"
#include "core/services/files/fileoop.h"
#include "core/services/statistikentype.h"
#include "storage/recordfile/driver/ifdriver.h"
#include "storage/recordfile/driver/indexaufbau.h"
#include "storage/recordfile/driver/isamtabelle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <memory>

namespace melvok {

// Keys are numbered from 1 in the order they are added, so the order of the calls fixes the key
// numbers used for searching. getLen hands the count out in eight bits, so a list has to stay at
// 255 keys or fewer.
void ToKeys::add(std::uint8_t len, bool dup, const QString& sql)
{
    TRecKey k;
    k.len = len;
    k.dup = dup;
    k.sql = sql;
    arr.append(k);
    MaxIndex = int(arr.size());
}

void ToKeys::get(std::uint8_t k, TRecKey& r) const
{
    // Key numbers start at 1 and the vector at 0, so key 1 is arr[0]. Key 0 leaves r as it was,
    // just like a number that is too high.
    if (k >= 1 && k <= MaxIndex)
        r = arr[k - 1];
}

// The comparison ignores case and outer blanks, so " LongInt " gives INTEGER. The exact names are
// tested first and the form with a length last; a type that matches nothing is stored as BLOB.
QString sqlSpaltenTyp(const QString& feldtyp)
{
    const QString t = feldtyp.trimmed().toLower();
    if (t == QLatin1String("bytebool") || t == QLatin1String("int") || t == QLatin1String("byte")
        || t == QLatin1String("longint") || t == QLatin1String("smallint"))
        return QStringLiteral("INTEGER");
    if (t == QLatin1String("double") || t == QLatin1String("real") || t == QLatin1String("single"))
        return QStringLiteral("REAL");
    // Without a COLLATE clause SQLite compares text byte by byte, so ansistring and ansichar
    // columns distinguish upper and lower case. The short string types below are declared NOCASE
    // and do not.
    if (t == QLatin1String("ansistring"))
        return QStringLiteral("VARCHAR");
    if (t == QLatin1String("ansichar"))
        return QStringLiteral("VARCHAR(1)");
    if (t == QLatin1String("shortstring") || t == QLatin1String("string"))
        return QStringLiteral("VARCHAR COLLATE NOCASE");
    // For "string[20]" p is 0, a is 6 and e is 9, so the two characters from position 7 are read
    // and the result is VARCHAR(20) COLLATE NOCASE.
    const int p = t.indexOf(QLatin1String("string["));
    if (p >= 0) {
        const int a = t.indexOf(QLatin1Char('['), p);
        const int e = t.indexOf(QLatin1Char(']'), a);
        bool ok = false;
        // If the closing bracket is missing, e is -1 and ok stays false, so the text falls through
        // to BLOB. A length of 0 or one that is no number ends there too.
        const int n = e > a ? t.mid(a + 1, e - a - 1).toInt(&ok) : 0;
        // Only a plain length enters the column type.
        if (ok && n > 0)
            return QStringLiteral("VARCHAR(") + QString::number(n) + QStringLiteral(") COLLATE NOCASE");
    }
    return QStringLiteral("BLOB");
}

// "Call:string[12]:x" gives the name "Call", the type "string[12]" and the flag "x". Only the
// first two colons split the text; a later one stays in the flag. When false is returned the three
// outputs have not been touched.
bool zerlegeSpaltenText(const QString& s, QString& name, QString& typ, QString& flag)
{
    const int p = s.indexOf(QLatin1Char(':'));
    if (p < 0)
        return false;
    name = s.left(p);
    const QString rest = s.mid(p + 1);
    const int q = rest.indexOf(QLatin1Char(':'));
    if (q < 0) {
        typ = rest;
        flag.clear();
    } else {
        typ = rest.left(q);
        flag = rest.mid(q + 1);
    }
    return true;
}

// For ISAM the driver goes onto Tr. For SQLite it goes onto TrLocal, and Tr is used only if a
// legacy file has to be read. The result describes the opening alone: a conversion that fails
// still leaves eOeffnenNeu.
std::uint8_t ToDatBase::initTreiber(enumTreiberTyp TreiberTyp, TdbTreiber*& Tr, int SizeRec, int SizeVarRec,
                                    const QString& DatName, const QString& DateiName, int AnzKey, FuncBuildKey KeyFunc,
                                    bool Netz, enumTreiberTabelleGruppe TreiberTab, enumDBKonvertTyp Konverttyp,
                                    const QStringList& sarray, FelderZuordnenProc PZuordnen, TdbTreiber*& TrLocal,
                                    void* Zusatzobject, const ToKeys* arrKey, const ToKeys* arrKeyIsam)
{
    TTreiberOeffnung o;
    o.TreiberTyp = TreiberTyp;
    o.SizeRec = SizeRec;
    o.SizeVarRec = SizeVarRec;
    o.DatName = DatName;
    o.DateiName = DateiName;
    o.AnzKey = AnzKey;
    o.KeyFunc = std::move(KeyFunc);
    o.Netz = Netz;
    o.TreiberTab = TreiberTab;
    o.Konverttyp = Konverttyp;
    o.sarray = sarray;
    // This has to be a copy, because PZuordnen itself is moved into the SQLite driver further down
    // while o is still needed for the conversion.
    o.PZuordnen = PZuordnen;
    o.Zusatzobject = Zusatzobject;
    o.arrKey = arrKey;
    o.arrKeyIsam = arrKeyIsam;

    // Stays in force for a driver type that neither branch below handles.
    std::uint8_t result = eOeffnenFehler;
    if (TreiberTyp == eTreiberIsam) {
        result = initTreiberIsam(Tr, o);
    } else if (TreiberTyp == eTreiberSQLite) {
        result = initTreiberSQLite(TrLocal, TreiberTab, DatName, DateiName, SizeRec, sarray, std::move(PZuordnen),
                                   arrKey, SizeRec != SizeVarRec, Zusatzobject);
        if (result == eOeffnenNeu && Konverttyp != eTreiberKonvertNo && !nichtkonvertieren && TrLocal
            && TrLocal->SqLiteTreiber) {
            // eTreiberKonvertImmer converts even when the table holds rows, and Konvertiere then
            // empties it first. The other kinds convert only into an empty table, so rows already
            // there are not joined by a second copy.
            if (Konverttyp == eTreiberKonvertImmer || TrLocal->SqLiteTreiber->istLeer())
                KonvertiereAltdatei(o, Tr, TrLocal);
        }
    }
    return result;
}

// Either joins a driver that is already open under o.DatName or creates one. A handle is made when
// Tr is null and stays with the caller even if the opening fails.
std::uint8_t ToDatBase::initTreiberIsam(TdbTreiber*& Tr, const TTreiberOeffnung& o)
{
    if (!Tr)
        Tr = new TdbTreiber;
    if (Tr->istDummy || Tr->IsamTreiber)
        return eOeffnenSchonOffen;
    // A driver of this name is open already: share it.
    if (IFDEngineStarted()) {
        if (IFDriverPtr d = IFDFindDriverByName(o.DatName)) {
            if (auto t = TIsamTreiber::zuDriver(d)) {
                // The count covers the handles beyond the first. This handle borrows the driver's
                // work buffer, and IsamDrv false marks it as not being the opener, which
                // GibIsamTreiberFrei relies on.
                ++d->ifdAnzahl;
                Tr->IsamTreiber = t;
                Tr->IsamDrv = false;
                Tr->IsamRec = d->WorkBuffer;
                Tr->IsamSize = d->BufferSize;
                return eOeffnenSchonOffen;
            }
        }
    }
    auto t = std::make_shared<TIsamTreiber>();
    // The unique_ptr holds the work record until the driver is open, so a failed opening frees it.
    // At least one byte is allocated, because SizeRec is checked only afterwards.
    auto rec = std::make_unique<char[]>(size_t(std::max(o.SizeRec, 1)));
    std::memset(rec.get(), 0, size_t(std::max(o.SizeRec, 1)));
    bool ok = false;
    try {
        // The range tests must come before InitEMS: the sizes are cut to 16 bits in the call, so
        // 65536 would arrive as 0. Evaluation stops at the first test that fails.
        ok = o.SizeRec > 0 && o.SizeRec <= 65535 && o.SizeVarRec > 0 && o.SizeVarRec <= 65535
             && t->drv().InitEMS(nullptr, o.DatName, o.DateiName, false, o.Netz, o.SizeRec != o.SizeVarRec, true,
                                 std::uint16_t(o.SizeVarRec), std::uint16_t(o.AnzKey), rec.get(),
                                 std::uint16_t(o.SizeRec), o.KeyFunc, 32);
    } catch (const EDBError&) {
        ok = false;
    }
    if (!ok)
        return eOeffnenFehler;
    // The driver is registered only once it is open, so a failed one cannot be found by name and
    // shared.
    TIsamTreiber::anmelden(t);
    Tr->IsamTreiber = t;
    Tr->IsamDrv = true;
    // From here the record is a plain array that GibIsamTreiberFrei must release with delete[].
    Tr->IsamRec = rec.release();
    Tr->IsamSize = o.SizeRec;
    const ToKeys* keys = o.arrKey;
    if (keys) {
        try {
            // Stops at the first error on the stack. AnzKey caps the loop because the driver was
            // created with that number of keys, even if the list is longer.
            for (int k = 1; k <= keys->getLen() && k <= o.AnzKey && MaxErrorClass == 0; ++k) {
                TRecKey key;
                keys->get(std::uint8_t(k), key);
                t->drv().IFDDefineKey(std::uint16_t(k), key.len, key.dup);
            }
            if (MaxErrorClass == 0)
                t->drv().IFDSetReXUserProc(IndexAufbauMeldung);
        } catch (const EDBError&) {
            // The error stays on the error stack; the table is open.
        }
    }
    return eOeffnenNeu;
}

// The last handle to leave destroys the driver and frees the work record, whichever handle that
// is. With an opener and one sharer the count is 1. If the opener leaves first, the count drops to
// 0 and its record pointer is only cleared; the sharer then finds 0, calls Destroy and deletes the
// buffer it had borrowed.
void ToDatBase::GibIsamTreiberFrei(TdbTreiber* Tr)
{
    if (!Tr || !Tr->IsamTreiber)
        return;
    auto* t = static_cast<TIsamTreiber*>(Tr->IsamTreiber.get());
    IFDriver& d = t->drv();
    if (d.ifdAnzahl > 0 && !Tr->IsamDrv) {
        --d.ifdAnzahl;
    } else if (d.ifdAnzahl > 0) {
        // The opening handle goes first while others still share the
        // driver: they keep it and its work record.
        --d.ifdAnzahl;
        Tr->IsamRec = nullptr;
    } else {
        // The record is deleted after Destroy, since the driver was opened on that buffer and may
        // use it until then.
        try {
            d.Destroy();
        } catch (const EDBError&) {
            // Reported on the error stack; the driver object goes anyway.
        }
        delete[] Tr->IsamRec;
        Tr->IsamRec = nullptr;
    }
    // The reference d points into the object held by this pointer, so the reset has to come after
    // its last use.
    Tr->IsamTreiber.reset();
    Tr->IsamDrv = false;
    Tr->IsamRec = nullptr;
    Tr->IsamSize = 0;
}

// The driver is attached to the handle only at the very end. Each error return before that leaves
// Tr without a driver, so a later call can try again.
std::uint8_t ToDatBase::initTreiberSQLite(TdbTreiber*& Tr, enumTreiberTabelleGruppe TreiberTab, const QString& DatName,
                                          const QString& DateiPfad, int sizerec, const QStringList& sarray,
                                          FelderZuordnenProc PZuordnen, const ToKeys* arrKey, bool varrec,
                                          void* Zusatzobject)
{
    if (!Tr)
        Tr = new TdbTreiber;
    if (Tr->istDummy || Tr->SqLiteTreiber)
        return eOeffnenSchonOffen;
    if (!oSQLiteDriverListe)
        return eOeffnenFehler;
    std::shared_ptr<SqlDb> conn = oSQLiteDriverListe->InitConnection(TreiberTab, DateiPfad);
    if (!conn)
        return eOeffnenFehler;
    TSqliteFelder felder;
    // A single column that cannot be split or added ends the whole opening, before the database
    // has been asked to set up the table.
    for (const auto& s : sarray) {
        QString name, typ, flag;
        if (!zerlegeSpaltenText(s, name, typ, flag) || !felder.add(name, sqlSpaltenTyp(typ), flag)) {
            zeigeDBFehlermeldung(QString::fromUtf8("Die Tabelle \"%1\" konnte nicht eingerichtet werden: ungültige "
                                                   "Spalte \"%2\".")
                                     .arg(DatName, s),
                                 QString());
            return eOeffnenFehler;
        }
    }
    // Appended after the declared columns, so that their positions are the same with and without
    // variable records.
    if (varrec && !felder.add(QStringLiteral("RecSize"), QStringLiteral("INTEGER"), QString())) {
        zeigeDBFehlermeldung(
            QString::fromUtf8("Die Tabelle \"%1\" konnte nicht eingerichtet werden: zu viele Spalten.").arg(DatName),
            QString());
        return eOeffnenFehler;
    }
    auto drv = std::make_unique<TSqLiteDriver>(sizerec, conn, DatName, felder, std::move(PZuordnen), varrec,
                                               Zusatzobject);
    if (arrKey) {
        for (int k = 1; k <= arrKey->getLen(); ++k) {
            TRecKey key;
            arrKey->get(std::uint8_t(k), key);
            QString sql = key.sql;
            // "Nummer AUTOKEY" is cut at position 6: "Nummer" becomes both the auto key and the
            // sort key. Text after the marker is dropped, while an entry such as "Ergebnis DESC"
            // is passed on whole.
            const int p = sql.indexOf(QLatin1String(" AUTOKEY"));
            if (p >= 0) {
                sql = sql.left(p);
                drv->setAutokey(sql.trimmed());
            }
            drv->sortkeys << sql;
        }
    }
    if (!drv->InitKeys() || !drv->InitTable(true))
        return eOeffnenFehler;
    // SqLiteTreiber is only a view of the driver that SqLiteDrv owns. It has to be taken before
    // the move, which leaves drv empty.
    Tr->SqLiteTreiber = drv.get();
    Tr->SqLiteDrv = std::move(drv);
    return eOeffnenNeu;
}

void ToDatBase::SetAutoKey_(TdbTreiber* Treiber, int KeyNr, qint64 Wert, enumTreiberTyp TreiberTyp)
{
    // The field takes four bytes and must lie wholly inside the work record: with an IsamSize of
    // 100 the highest offset accepted is 96.
    if (TreiberTyp != eTreiberIsam || !Treiber || !Treiber->IsamTreiber || !Treiber->IsamRec || Wert < 0
        || Wert + 4 > Treiber->IsamSize)
        return;
    static_cast<TIsamTreiber*>(Treiber->IsamTreiber.get())->drv().IFDSetAutoKey(std::uint16_t(KeyNr),
                                                                                 Treiber->IsamRec + Wert);
}

void ToDatBase::InitFlush(TdbTreiber* Treiber, bool an, enumTreiberTyp TreiberTyp)
{
    if (TreiberTyp != eTreiberIsam || !Treiber || !Treiber->IsamTreiber)
        return;
    static_cast<TIsamTreiber*>(Treiber->IsamTreiber.get())->drv().IFDSetFlushAfterWrite_(an);
}

// SQLite needs no engine start of its own, so it counts as ready; ISAM depends on the record
// engine running.
bool ToDatBase::DBIstInitialisiert(enumTreiberTyp TreiberTyp) const
{
    if (TreiberTyp != eTreiberIsam)
        return true;
    return IFDEngineStarted();
}

// Without closekomplett only the driver of the given type is released and the handle itself
// survives for another opening. With it, both back ends are closed and Tr ends up null.
void ToDatBase::SchliesseTreiber(enumTreiberTyp TreiberTyp, TdbTreiber*& Tr, TdbTreiber* TrLocal, bool closekomplett)
{
    if (!Tr)
        return;
    if (TreiberTyp == eTreiberIsam || closekomplett) {
        GibIsamTreiberFrei(Tr);
        while (closekomplett && Tr->IsamTreiber)
            GibIsamTreiberFrei(Tr);
    }
    if ((TreiberTyp == eTreiberSQLite || closekomplett) && TrLocal && TrLocal->SqLiteTreiber) {
        // The view is cleared before its owner, so the handle does not point to a destroyed driver
        // while the destructor runs.
        TrLocal->SqLiteTreiber = nullptr;
        TrLocal->SqLiteDrv.reset();
    }
    if (closekomplett && !Tr->IsamTreiber) {
        if (Tr == TrLocal && TrLocal) {
            // The caller's own handle goes with its object; only the pointer is dropped.
            Tr = nullptr;
            return;
        }
        delete Tr;
        Tr = nullptr;
    }
}

namespace {

// The separator stays on the result, so folder + name gives the path back: "db/XV6IOTA" yields
// "db/". A bare name yields an empty folder.
QString konvOrdner(const QString& pfad)
{
    const int p = std::max(pfad.lastIndexOf(QLatin1Char('/')), pfad.lastIndexOf(QLatin1Char('\\')));
    return p >= 0 ? pfad.left(p + 1) : QString();
}

// Moves a file, replacing a file of the same name in the target folder in
// one step (no window, no question: the old files only go aside).
bool konvVerschiebe(const QString& von, const QString& nach)
{
    const QString quelle = dateiSystemPfad(von);
    const QString ziel = dateiSystemPfad(nach);
    if (quelle.isEmpty() || ziel.isEmpty() || !QFileInfo(quelle).isFile())
        return false;
    return verschiebeDateiErsetzend(quelle, ziel);
}

// Tells a walk that reached the end of its key from one that broke off. Both make the read return
// false; only error class 1 with one of these two codes means that no further key exists.
bool konvEndeDesSchluessels()
{
    if (MaxErrorClass != 1)
        return false;
    const int32_t e = ifdStack().GetErrorEntry(1).Error;
    return e == BTNoNextKey || e == BTNoKeyAtOrAfter;
}

} // namespace

// Sets TrLocal->wurdekonvertiert to 2 when no legacy file is found and to 1 after a complete copy.
// A failed copy leaves the value as it was.
void ToDatBase::KonvertiereAltdatei(const TTreiberOeffnung& o, TdbTreiber*& Tr, TdbTreiber* TrLocal)
{
    const QString folder = konvOrdner(o.DateiName);
    QString name = o.DateiName.mid(folder.size());
    // The older name is tried only when no XV6IOTA.DAT exists, so the rename cannot displace a
    // newer file.
    if (name.compare(QLatin1String("XV6IOTA"), Qt::CaseInsensitive) == 0
        && findeDateiOhneGross(folder, name, QStringLiteral("DAT")).isEmpty()) {
        const QString alt = findeDateiOhneGross(folder, QStringLiteral("XV5IOTA"), QStringLiteral("DAT"));
        if (!alt.isEmpty())
            QFile::rename(alt, folder + name + QStringLiteral(".DAT"));
    }
    QString dat = findeDateiOhneGross(folder, name, QStringLiteral("DAT"));
    if (dat.isEmpty()) {
        // A file of the neighbouring release.
        const QString gross = name.toUpper();
        QString kandidat;
        // A name with LB60 changes only in that part. Otherwise each 6 becomes a 7, so "XV6IOTA"
        // turns into "XV7IOTA". Names that contain LB without 60 get no candidate.
        if (gross.contains(QLatin1String("LB60")))
            kandidat = QString(gross).replace(QLatin1String("LB60"), QLatin1String("LB70"));
        else if (gross.contains(QLatin1Char('6')) && !gross.contains(QLatin1String("LB")))
            kandidat = QString(gross).replace(QLatin1Char('6'), QLatin1Char('7'));
        if (!kandidat.isEmpty()) {
            dat = findeDateiOhneGross(folder, kandidat, QStringLiteral("DAT"));
            // The driver's file name and the later move are both built from name, so it has to
            // follow the file that was really found.
            if (!dat.isEmpty())
                name = kandidat;
        }
    }
    if (dat.isEmpty()) {
        TrLocal->wurdekonvertiert = 2;
        return;
    }
    // The legacy file may have been keyed differently from the SQLite table, so a key list meant
    // for ISAM takes precedence.
    const ToKeys* keys = o.arrKeyIsam ? o.arrKeyIsam : o.arrKey;
    TTreiberOeffnung iso = o;
    iso.DatName = name;
    iso.DateiName = folder + name;
    iso.arrKey = keys;
    iso.AnzKey = keys ? std::min<int>(o.AnzKey, keys->getLen()) : 0;
    // A driver that was already open serves as a source just as well as a new one, so both results
    // are accepted below.
    const std::uint8_t r = initTreiberIsam(Tr, iso);
    bool komplett = false;
    if (r == eOeffnenNeu || r == eOeffnenSchonOffen) {
        int anzahl = 0;
        try {
            anzahl = Tr->trUsedRecs();
        } catch (const EDBError&) {
            anzahl = -1;
        }
        // An empty legacy file needs no copy and counts as complete if no error is pending. A
        // count that threw is -1 and counts as failed.
        if (anzahl > 0)
            komplett = Konvertiere(Tr, TrLocal, o.Konverttyp, o.SizeRec);
        else
            komplett = anzahl == 0 && MaxErrorClass == 0;
        // Released before any file is moved, because the driver still holds the files open until
        // then.
        GibIsamTreiberFrei(Tr);
    }
    if (!komplett) {
        // Nothing half-copied stays, and the legacy files stay where they
        // are, so that the next start can try again.
        userDialogs().showMessage(SprachText(
            QStringLiteral("Die alte Datei ") + dat
                + QStringLiteral(" konnte nicht vollst\u00e4ndig \u00fcbernommen werden. Sie bleibt unver\u00e4ndert."),
            QStringLiteral("The old file ") + dat
                + QStringLiteral(" could not be copied completely. It is left unchanged.")));
        return;
    }
    TrLocal->wurdekonvertiert = 1;
    const QString ziel = folder + QStringLiteral("XVOLD/");
    if (!QDir().mkpath(ziel))
        return;
    // The data file goes first because the search at the top looks for it: if it cannot be moved,
    // the loop ends with the whole set still in place.
    for (const char* ext : {"DAT", "IX", "DIA"}) {
        const QString f = findeDateiOhneGross(folder, name, QLatin1String(ext));
        if (f.isEmpty())
            continue;
        // The name is taken from the path found, so the file keeps its own letter case in the new
        // folder.
        if (!konvVerschiebe(f, ziel + f.mid(folder.size())))
            return;
    }
}

// Walks the source along key 1 and adds each record to the target. For eTreiberKonvertAutokey the
// target's keys are dropped first and rebuilt at the end, also after a failed copy, because
// trErstelleIndexe is called before ok is tested.
bool ToDatBase::Konvertiere(TdbTreiber* source, TdbTreiber* target, enumDBKonvertTyp Konverttyp, int SizeRec)
{
    TSqLiteDriver* sq = target ? target->SqLiteTreiber : nullptr;
    if (!source || !sq || !sq->connection())
        return false;
    const QString tabelle = sq->TabelleName;
    // Record numbers survive only in the bare table: without it, no copy.
    bool ok = Konverttyp != eTreiberKonvertAutokey || target->trLoescheIndexe();
    ok = ok && target->trStartCache(true, true);
    if (ok && Konverttyp == eTreiberKonvertImmer) {
        // Emptied inside the copy's transaction, so a failed copy leaves the
        // rows as they were.
        ok = sq->connection()->exec(QStringLiteral("DELETE FROM ") + tabelle) >= 0;
        // SQLite remembers the highest AUTOINCREMENT number here even after all rows are deleted,
        // so setting it to 0 lets numbering begin at 1 again. The result is ignored, since the
        // table exists only in databases that use AUTOINCREMENT.
        sq->connection()->exec(QStringLiteral("UPDATE SQLITE_SEQUENCE SET SEQ=0 WHERE (NAME=?)"), {tabelle});
    }
    std::unique_ptr<ProgressWindow> fenster;
    qint64 count = 0;
    if (ok) {
        try {
            // A variable record spans one or more slots of the data file,
            // so its records are counted in key 1, which holds each once.
            const auto* isamQuelle = dynamic_cast<TIsamTreiber*>(source->IsamTreiber.get());
            const int gesamt = isamQuelle && isamQuelle->drvKonst().VarRec ? source->trUsedKeys(1) : source->trUsedRecs();
            if (gesamt > 100) {
                fenster = createProgressWindow();
                fenster->Init(hauptSkalForm(), QStringLiteral("Konvertiere ") + tabelle, tabelle, 5000, false, false,
                              false);
                fenster->Execute();
            }
            bool gelesen = source->trErste(1, eDBLimitAll, {});
            while (gelesen) {
                ++count;
                // Clears what the previous record left in the target. The pointer is fetched
                // afresh after this, in each round.
                target->trClear();
                char* ziel = target->trGetPRec(false);
                const char* quelle = source->IsamRec;
                if (!ziel || !quelle) {
                    ok = false;
                    break;
                }
                std::memcpy(ziel, quelle, size_t(SizeRec));
                if (!target->trAdd(eDBAddFast, 0)) {
                    ok = false;
                    break;
                }
                if (fenster && count % 100 == 0) {
                    bool abbruch = false;
                    // The display runs to the 5000 given to Init and then starts over: record 5100
                    // shows as 100.
                    fenster->UpdateAnzeige(tabelle + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')'),
                                           count % 5000, abbruch, 0);
                }
                if (count > 10000000)
                    break;
                // False can mean the end of the key or a read error. The loop does not distinguish
                // them; the check after it does.
                gelesen = source->trNaechste(1);
            }
            // The walk must end at the end of the key, having met every
            // record of the data file; anything else leaves records behind.
            if (ok && count <= 10000000)
                ok = (count == 0 ? MaxErrorClass <= 1 : konvEndeDesSchluessels()) && count == gesamt;
        } catch (const std::exception&) {
            ok = false;
        }
    }
    if (ok) {
        // The commit can fail too, and its result then becomes the result of the conversion.
        ok = target->trEndcache(true);
    } else if (sq->inTransaction) {
        // The rollback goes straight to the connection, so the driver's own transaction flag and
        // its record have to be reset by hand.
        sq->connection()->rollback();
        sq->inTransaction = false;
        sq->Clear();
    }
    // A table left without its keys is no finished conversion: the legacy
    // files then stay where they are.
    if (Konverttyp == eTreiberKonvertAutokey)
        ok = target->trErstelleIndexe() && ok;
    // Closed only now, so the window stays up while the commit and the rebuilding of the keys are
    // running.
    fenster.reset();
    return ok;
}

} // namespace melvok
