#include "storage/table/datbase.h"

#include "storage/table/dbfkt.h"

namespace melvok {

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
    if (k >= 1 && k <= MaxIndex)
        r = arr[k - 1];
}

QString sqlSpaltenTyp(const QString& feldtyp)
{
    const QString t = feldtyp.trimmed().toLower();
    if (t == QLatin1String("bytebool") || t == QLatin1String("int") || t == QLatin1String("byte")
        || t == QLatin1String("longint") || t == QLatin1String("smallint"))
        return QStringLiteral("INTEGER");
    if (t == QLatin1String("double") || t == QLatin1String("real") || t == QLatin1String("single"))
        return QStringLiteral("REAL");
    if (t == QLatin1String("ansistring"))
        return QStringLiteral("VARCHAR");
    if (t == QLatin1String("ansichar"))
        return QStringLiteral("VARCHAR(1)");
    if (t == QLatin1String("shortstring") || t == QLatin1String("string"))
        return QStringLiteral("VARCHAR COLLATE NOCASE");
    const int p = t.indexOf(QLatin1String("string["));
    if (p >= 0) {
        const int a = t.indexOf(QLatin1Char('['), p);
        const int e = t.indexOf(QLatin1Char(']'), a);
        bool ok = false;
        const int n = e > a ? t.mid(a + 1, e - a - 1).toInt(&ok) : 0;
        // Only a plain length enters the column type.
        if (ok && n > 0)
            return QStringLiteral("VARCHAR(") + QString::number(n) + QStringLiteral(") COLLATE NOCASE");
    }
    return QStringLiteral("BLOB");
}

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
    o.PZuordnen = PZuordnen;
    o.Zusatzobject = Zusatzobject;
    o.arrKey = arrKey;
    o.arrKeyIsam = arrKeyIsam;

    std::uint8_t result = eOeffnenFehler;
    if (TreiberTyp == eTreiberIsam) {
        result = initTreiberIsam(Tr, o);
    } else if (TreiberTyp == eTreiberSQLite) {
        result = initTreiberSQLite(TrLocal, TreiberTab, DatName, DateiName, SizeRec, sarray, std::move(PZuordnen),
                                   arrKey, SizeRec != SizeVarRec, Zusatzobject);
        if (result == eOeffnenNeu && Konverttyp != eTreiberKonvertNo && !nichtkonvertieren && TrLocal
            && TrLocal->SqLiteTreiber) {
            if (Konverttyp == eTreiberKonvertImmer || TrLocal->SqLiteTreiber->zaehle({}, QStringLiteral("*")) == 0)
                Konvertiere(o, Tr, TrLocal);
        }
    }
    return result;
}

std::uint8_t ToDatBase::initTreiberIsam(TdbTreiber*& Tr, const TTreiberOeffnung& o)
{
    // The record-file driver attaches here once it exists; without it an
    // ISAM table cannot open.
    (void)o;
    if (Tr && (Tr->istDummy || Tr->IsamTreiber))
        return eOeffnenSchonOffen;
    return eOeffnenFehler;
}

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
    for (const auto& s : sarray) {
        QString name, typ, flag;
        if (!zerlegeSpaltenText(s, name, typ, flag) || !felder.add(name, sqlSpaltenTyp(typ), flag)) {
            zeigeDBMeldung(DatName + QStringLiteral(" ung\u00fcltige Spalte: ") + s);
            return eOeffnenFehler;
        }
    }
    if (varrec && !felder.add(QStringLiteral("RecSize"), QStringLiteral("INTEGER"), QString())) {
        zeigeDBMeldung(DatName + QStringLiteral(" zu viele Spalten"));
        return eOeffnenFehler;
    }
    auto drv = std::make_unique<TSqLiteDriver>(sizerec, conn, DatName, felder, std::move(PZuordnen), varrec,
                                               Zusatzobject);
    if (arrKey) {
        for (int k = 1; k <= arrKey->getLen(); ++k) {
            TRecKey key;
            arrKey->get(std::uint8_t(k), key);
            QString sql = key.sql;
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
    Tr->SqLiteTreiber = drv.get();
    Tr->SqLiteDrv = std::move(drv);
    return eOeffnenNeu;
}

void ToDatBase::SetAutoKey_(TdbTreiber* Treiber, int KeyNr, qint64 Wert, enumTreiberTyp TreiberTyp)
{
    (void)Treiber; (void)KeyNr; (void)Wert; (void)TreiberTyp;
}

void ToDatBase::InitFlush(TdbTreiber* Treiber, bool an, enumTreiberTyp TreiberTyp)
{
    (void)Treiber; (void)an; (void)TreiberTyp;
}

bool ToDatBase::DBIstInitialisiert(enumTreiberTyp TreiberTyp) const
{
    if (TreiberTyp != eTreiberIsam)
        return true;
    return oDBFkt && oDBFkt->engineGestartet();
}

void ToDatBase::SchliesseTreiber(enumTreiberTyp TreiberTyp, TdbTreiber*& Tr, TdbTreiber* TrLocal, bool closekomplett)
{
    if (!Tr)
        return;
    if (TreiberTyp == eTreiberIsam || closekomplett) {
        Tr->IsamTreiber.reset();
        Tr->IsamDrv = false;
    }
    if ((TreiberTyp == eTreiberSQLite || closekomplett) && TrLocal && TrLocal->SqLiteTreiber) {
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

void ToDatBase::Konvertiere(const TTreiberOeffnung& o, TdbTreiber*& Tr, TdbTreiber*& TrLocal)
{
    (void)o; (void)Tr; (void)TrLocal;
}

} // namespace melvok
