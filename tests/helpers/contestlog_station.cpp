// A station that saves QSOs the way the log window's entry row does, for the
// test that kills it right after a save: it opens the contest tables in the
// folder given as argument, makes a log, and for every line "save <call>"
// on stdin stores one QSO through the save road's transaction, prepares the
// next row, adds the QSO's line to the rolling protocol as the window does
// (the first save writes the file, later ones append, synced on a thread of
// their own) and answers
// "<ok> <log number>" on stdout. It never closes the
// database on its own: the test ends it with SIGKILL.

#include "contest/contest_globals.h"
#include "contest/definitions/contesttype.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/speichern/qsospeichern.h"
#include "core/globals.h"
#include "services/services_globals.h"
#include "core/hooks.h"
#include "core/services/files/anhangdatei.h"
#include "refdata/refdata_globals.h"
#include "storage/storage_globals.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace {

struct StationOrdner : melvok::SetupsView {
    QString ordner;
    bool exists() const override { return true; }
    melvok::SetupDirsView getDirs() const override
    {
        melvok::SetupDirsView d;
        d[melvok::DirContest] = ordner;
        d[melvok::DirTemp] = ordner;
        d[melvok::DirImport] = ordner;
        return d;
    }
};

} // namespace

int main(int argc, char** argv)
{
    using namespace melvok;
    if (argc < 2) {
        std::cerr << "usage: contestlog_station <folder>\n";
        return 2;
    }
    QCoreApplication app(argc, argv);
    StationOrdner ordner;
    ordner.ordner = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    installCoreGlobals();
    installServicesGlobals();
    installStorageGlobals();
    installRefdataGlobals();
    installContestGlobals();
    createGlobals();
    installSetupsView(&ordner);

    TdbContest kopf(eContestKopf, 0, eTreiberSQLite);
    kopf.Clear();
    kopf.neuRecContestKopf.Name = QStringLiteral("Station");
    kopf.neuRecContestKopf.typ = 'D';
    if (!kopf.Add(eDBAddStd)) {
        std::cout << "0 0" << std::endl;
        return 1;
    }
    const int logNr = kopf.neuRecContestKopf.Nummer;
    TdbContest qso(kopf.GetQSOTyp(), logNr, eTreiberSQLite);
    int nr = 0;
    QStringList protokoll;
    bool protokollAufPlatte = false;
    TAnhangDatei protokollAnhang;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string cmd, call;
        in >> cmd >> call;
        if (cmd != "save")
            break;
        qso.Clear();
        (void)qso.setclCALL(QString::fromStdString(call));
        (void)qso.setclDatum(154000);
        (void)qso.setclZeit(45240);
        (void)qso.setclMode(QStringLiteral("CW"));
        (void)qso.setclBandcode('e');
        (void)qso.setclRSTs(QStringLiteral("5991"));
        (void)qso.setclRSTr(QStringLiteral("5991"));
        ++nr;
        TQSOSpeichernAuftrag a;
        a.lfdNummer = nr;
        a.nrAufBand = nr;
        a.nrAufMode = nr;
        a.sendArt2 = eRSTLfdNr;
        a.empfArt2 = eRSTLfdNr;
        a.punkte = [] { return 1; };
        bool ok = speichereQSOTransaktion(qso, a).ok;
        if (ok)
            ok = schreibeProtokoll(protokoll, protokollAufPlatte,
                                   {QStringLiteral("<CALL:%1>%2 <EOR>").arg(call.size()).arg(QString::fromStdString(call))},
                                   protokollPfad(), &protokollAnhang);
        // The row is cleared for the next QSO, as the window does.
        qso.Clear();
        std::cout << (ok ? 1 : 0) << ' ' << logNr << std::endl;
    }
    return 0;
}
